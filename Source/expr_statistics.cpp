// The accessors of the results collected so far, written once over the rows of their table.
#include "expr_statistics.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "assertion.h"
#include "evaluate.h"
#include "expr_io.h"
#include "expr_result_lists.h"
#include "expr_statistics_print.h"
#include "expr_statistics_formulas.h"
#include "expr_statistics_real.h"
#include "output_streams.h"
#include "progress.h"
#include "results.h"
#include "state.h"
#include "utilities.h"

namespace {

constexpr int64_t ACCESSOR_UNBOUNDED = 9223372036854775807;
constexpr int64_t ACCESSOR_OPERAND_BOUND = -1;  // lower bound column: "operand's"
constexpr int64_t ACCESSOR_DEFAULT_BOUND = -2;  // lower bound column: the root's default

// What a discarded value of the accessor keeps.
enum class Accessor_Keeps : uint8_t { nothing, operand_effects, node };

constexpr uint8_t ACCESSOR_RESULTS = 1, ACCESSOR_DISTRIBUTION = 2, ACCESSOR_LISTS = 4, ACCESSOR_REALS = 8,
                  ACCESSOR_INTEGER_STATISTICS = 16;

struct Result_Accessor_Row {
  int64_t lower;            // a bound, or one of the two marks above
  bool exact;               // runs in exact mode (the others are refused there)
  bool operand_statistics;  // affects_statistics as the operands say (else true)
  bool operand_determinism; // is_deterministic as the operands say (else true)
  Property_Word bits;
  uint8_t uses;
  Accessor_Keeps keeps;
};

constexpr Result_Accessor_Row result_accessor_rows[24] = {
    {1, true, true, true, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},                          // full_evals
    {1, true, true, true, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},                          // full_results
    {0, false, false, false, 0x30, ACCESSOR_DISTRIBUTION, Accessor_Keeps::node},                     // results
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},  // result
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},  // max_result
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},  // min_result
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},  // max_number
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},  // min_number
    {0, false, false, false, 0x10, ACCESSOR_RESULTS | ACCESSOR_DISTRIBUTION, Accessor_Keeps::nothing},  // diff_results
    {0, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},                       // number
    {ACCESSOR_OPERAND_BOUND, true, true, true, 0x18, ACCESSOR_RESULTS, Accessor_Keeps::node},        // set_number
    {0, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::operand_effects},               // number_evals
    {0, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},                       // number_results
    {0, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},                       // number_errors
    {0, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},                       // number_void
    {0, false, false, true, 0x10, 0, Accessor_Keeps::operand_effects},                               // lines
    {0, false, false, false, 0x10, ACCESSOR_LISTS, Accessor_Keeps::nothing},                         // lnumber
    {0, false, false, false, 0x10, ACCESSOR_LISTS, Accessor_Keeps::nothing},                         // ldiff
    {ACCESSOR_DEFAULT_BOUND, false, false, true, 0x30, ACCESSOR_LISTS, Accessor_Keeps::operand_effects},  // llength
    {0, false, false, true, 0x10, ACCESSOR_LISTS, Accessor_Keeps::node},                             // lcount
    {0, false, false, false, 0x10, ACCESSOR_REALS, Accessor_Keeps::nothing},                         // number_real
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS | ACCESSOR_INTEGER_STATISTICS,
     Accessor_Keeps::node},                                                                          // total_results
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},  // rmax_number
    {ACCESSOR_DEFAULT_BOUND, false, false, false, 0x10, ACCESSOR_RESULTS, Accessor_Keeps::nothing},  // rmin_number
};

constexpr int RECORDED_NUMBER_ROW = 10;

int accessor_sign(int64_t j) { return j < 0 ? -1 : (j > 0 ? 1 : 0); }

int64_t accessor_count(uint64_t n) { return static_cast<int64_t>(std::min<uint64_t>(n, ACCESSOR_UNBOUNDED)); }

// The value of the accessor of the row from its operands' values.
int64_t result_accessor_value(int row, int64_t i, int64_t j) {
  switch (row) {
    case 0: return evaluations_planned;
    case 1: return Results::requested_results_;
    case 2: return Results::count_results(i, accessor_sign(j));
    case 3: return Results::last_result();
    case 4: return Results::maximum_;
    case 5: return Results::minimum_;
    case 6: return Results::maximum_evaluation_;
    case 7: return Results::minimum_evaluation_;
    case 8: return static_cast<int64_t>(Results::distribution_.size());
    case 9: return current_evaluation_count();
    case 10: recorded_number = i; return i;
    case 11: return i != 0 ? Results::positive_evaluations_ : Results::evaluations_;
    case 12: return Results::total_weight_;
    case 13: return Results::error_weight_;
    case 14: return Results::void_weight_;
    case 15: return accessor_count(i != 0 ? main_lines_ : main_lines_ + other_lines_);
    case 16: return Results::list_weight_;
    case 17: return static_cast<int64_t>(Results::list_results_.size());
    case 18: return i != 0 ? Results::longest_list_result_length() : Results::shortest_list_result_length();
    case 19: return Results::count_list_results(i, accessor_sign(j));
    case 20: return Results::real_weight_;
    // A total beyond 64 bits has no value here (its lowest word would be a wrong one).
    case 21:
      if (!Results::weighted_sum_.fits_int64()) throw std::runtime_error("Invalid result.");
      return Results::weighted_sum_.to_int64();
    case 22: return Results::real_maximum_evaluation_;
    default: return Results::real_minimum_evaluation_;
  }
}

template <class Base, class Self, class F>
void each_accessor_operand(Self& self, F f) {
  if constexpr (!std::is_same_v<Base, Null_Expression>) Base::visit_operands(self, f);
}

}  // namespace

template <int Row, class Base>
void Result_Accessor<Row, Base>::mark_uses() {
  const uint8_t uses = result_accessor_rows[Row].uses;
  if (uses & ACCESSOR_RESULTS) set_use_flag(USE_RESULTS_READ);
  if (uses & ACCESSOR_DISTRIBUTION) set_use_flag(USE_RESULT_DISTRIBUTION);
  if (uses & ACCESSOR_LISTS) set_use_flag(USE_LIST_STATISTIC);
  if (uses & ACCESSOR_REALS) set_use_flag(USE_REAL_STATISTIC);
  if (uses & ACCESSOR_INTEGER_STATISTICS) set_use_flag(USE_INTEGER_STATISTIC);
}

template <int Row, class Base>
int64_t Result_Accessor<Row, Base>::evaluate() {
  int64_t values[2] = {0, 0};
  size_t count = 0;
  each_accessor_operand<Base>(*this, [&](auto& operand) { values[count++] = operand->evaluate(); });
  return result_accessor_value(Row, values[0], values[1]);
}

template <int Row, class Base>
int64_t Result_Accessor<Row, Base>::evaluate_exact(int64_t& iteration, int64_t& number) {
  if constexpr (!result_accessor_rows[Row].exact) refuse_in_exact_mode(state_name);
  int64_t values[2] = {0, 0};
  size_t count = 0;
  each_accessor_operand<Base>(*this, [&](auto& operand) { values[count++] = operand->evaluate_exact(iteration, number); });
  return result_accessor_value(Row, values[0], values[1]);
}

template <int Row, class Base>
int64_t Result_Accessor<Row, Base>::count_outcomes(int64_t& capacity, bool elementary) {
  if constexpr (!result_accessor_rows[Row].exact) refuse_in_exact_mode(state_name);
  return Base::count_outcomes(capacity, elementary);
}

template <int Row, class Base>
bool Result_Accessor<Row, Base>::affects_statistics() const {
  if constexpr (result_accessor_rows[Row].operand_statistics) return Base::affects_statistics();
  return true;
}

template <int Row, class Base>
bool Result_Accessor<Row, Base>::is_deterministic() const {
  if constexpr (result_accessor_rows[Row].operand_determinism && !std::is_same_v<Base, Null_Expression>)
    return Base::is_deterministic();
  return true;
}

template <int Row, class Base>
int64_t Result_Accessor<Row, Base>::upper_bound() const {
  if constexpr (Row == RECORDED_NUMBER_ROW) return this->expr_->upper_bound();
  return ACCESSOR_UNBOUNDED;
}

template <int Row, class Base>
int64_t Result_Accessor<Row, Base>::lower_bound() const {
  constexpr int64_t lower = result_accessor_rows[Row].lower;
  if constexpr (Row == RECORDED_NUMBER_ROW) return this->expr_->lower_bound();
  if constexpr (lower == ACCESSOR_DEFAULT_BOUND) return -ACCESSOR_UNBOUNDED;
  return lower;
}

template <int Row, class Base>
Property_Word Result_Accessor<Row, Base>::flags() const {
  return Base::flags() | result_accessor_rows[Row].bits;
}

template <int Row, class Base>
Property_Word Result_Accessor<Row, Base>::static_flags() const {
  return Base::static_flags() | result_accessor_rows[Row].bits;
}

template <int Row, class Base>
std::ostream& Result_Accessor<Row, Base>::print(std::ostream& out) const {
  return print_builtin_call<Base>(out, state_name, static_cast<const Base&>(*this));
}

template <int Row, class Base>
Any_Expression Result_Accessor<Row, Base>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  constexpr Accessor_Keeps keeps = result_accessor_rows[Row].keeps;
  if constexpr (keeps == Accessor_Keeps::nothing) return Any_Expression();
  if constexpr (keeps == Accessor_Keeps::operand_effects) return ::side_effects(std::move(this->expr_));
  return Any_Expression(std::move(ptr));
}

template class Result_Accessor<0, Null_Expression>;
template class Result_Accessor<1, Null_Expression>;
template class Result_Accessor<2, Double_Expression>;
template class Result_Accessor<3, Null_Expression>;
template class Result_Accessor<4, Null_Expression>;
template class Result_Accessor<5, Null_Expression>;
template class Result_Accessor<6, Null_Expression>;
template class Result_Accessor<7, Null_Expression>;
template class Result_Accessor<8, Null_Expression>;
template class Result_Accessor<9, Null_Expression>;
template class Result_Accessor<10, Single_Expression>;
template class Result_Accessor<11, Single_Expression>;
template class Result_Accessor<12, Null_Expression>;
template class Result_Accessor<13, Null_Expression>;
template class Result_Accessor<14, Null_Expression>;
template class Result_Accessor<15, Single_Expression>;
template class Result_Accessor<16, Null_Expression>;
template class Result_Accessor<17, Null_Expression>;
template class Result_Accessor<18, Single_Expression>;
template class Result_Accessor<19, Double_Expression>;
template class Result_Accessor<20, Null_Expression>;
template class Result_Accessor<21, Null_Expression>;
template class Result_Accessor<22, Null_Expression>;
template class Result_Accessor<23, Null_Expression>;

namespace {

Expr_Ptr read_accessor_operand(std::istream& in) {
  Expr_Ptr node = read_state_expression(in);
  if (!node) throw std::logic_error(state_file_error_text("Invalid expression."));
  return node;
}

template <class Node>
Expr_Ptr read_accessor_leaf(std::istream&) {
  return make_node<Node>();
}

template <class Node>
Expr_Ptr read_accessor_single(std::istream& in) {
  return make_node<Node>(read_accessor_operand(in));
}

template <class Node>
Expr_Ptr read_accessor_double(std::istream& in) {
  Expr_Ptr first = read_accessor_operand(in);
  return make_node<Node>(std::move(first), read_accessor_operand(in));
}

}  // namespace

void register_statistics_state_readers() {
  register_expr_reader(Main_Samples::state_name, &read_accessor_leaf<Main_Samples>);
  register_expr_reader(Main_Results::state_name, &read_accessor_leaf<Main_Results>);
  register_expr_reader(Result_Function::state_name, &read_accessor_double<Result_Function>);
  register_expr_reader(Last_Result::state_name, &read_accessor_leaf<Last_Result>);
  register_expr_reader(Maximum_Result::state_name, &read_accessor_leaf<Maximum_Result>);
  register_expr_reader(Minimum_Result::state_name, &read_accessor_leaf<Minimum_Result>);
  register_expr_reader(Maximum_Result_Number::state_name, &read_accessor_leaf<Maximum_Result_Number>);
  register_expr_reader(Minimum_Result_Number::state_name, &read_accessor_leaf<Minimum_Result_Number>);
  register_expr_reader(Different_Results::state_name, &read_accessor_leaf<Different_Results>);
  // The loops over the results and the list-valued results term register here when built.
  register_list_result_term_readers();
  register_expr_reader(Sample_Number::state_name, &read_accessor_leaf<Sample_Number>);
  register_expr_reader(Recorded_Number::state_name, &read_accessor_single<Recorded_Number>);
  register_expr_reader(Number_Samples::state_name, &read_accessor_single<Number_Samples>);
  register_expr_reader(Number_Results::state_name, &read_accessor_leaf<Number_Results>);
  register_expr_reader(Number_Errors::state_name, &read_accessor_leaf<Number_Errors>);
  register_expr_reader(Number_Void::state_name, &read_accessor_leaf<Number_Void>);
  register_expr_reader(Number_Lines::state_name, &read_accessor_single<Number_Lines>);
  register_expr_reader(Number_List_Results::state_name, &read_accessor_leaf<Number_List_Results>);
  register_expr_reader(Different_List_Results::state_name, &read_accessor_leaf<Different_List_Results>);
  register_expr_reader(Length_List_Results::state_name, &read_accessor_single<Length_List_Results>);
  register_expr_reader(Length_Count_Function::state_name, &read_accessor_double<Length_Count_Function>);
  register_expr_reader(Number_Real_Results::state_name, &read_accessor_leaf<Number_Real_Results>);
  register_expr_reader(Total_Function::state_name, &read_accessor_leaf<Total_Function>);
  register_expr_reader(Real_Maximum_Result_Number::state_name, &read_accessor_leaf<Real_Maximum_Result_Number>);
  register_expr_reader(Real_Minimum_Result_Number::state_name, &read_accessor_leaf<Real_Minimum_Result_Number>);
  register_result_statistic_readers();
  register_statistics_formula_readers();
}
