// The real statistics of the results so far, written once over the rows of their table.
#include "expr_statistics_real.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "expr_io.h"
#include "expr_statistics_print.h"
#include "option_use.h"
#include "options.h"
#include "real_arithmetic.h"
#include "results.h"
#include "state.h"

namespace {

// Use flags a statistic sets when built.
constexpr uint8_t STATISTIC_INTEGER = 1, STATISTIC_CONFIDENCE = 2, STATISTIC_DISTRIBUTION = 4, STATISTIC_BAYES = 8,
                  STATISTIC_LISTS = 16, STATISTIC_RESULTS = 32, STATISTIC_REALS = 64;

struct Result_Statistic_Row {
  bool from_zero;  // lower bound 0 (else none)
  bool to_one;     // upper bound 1 (else none)
  Property_Word bits;
  uint8_t uses;
};

constexpr Result_Statistic_Row result_statistic_rows[27] = {
    {false, false, 0x10, 0},                                                 // total
    {false, false, 0x30, STATISTIC_INTEGER},                                 // mean
    {true, false, 0x30, STATISTIC_INTEGER},                                  // std_dev
    {true, false, 0x30, STATISTIC_INTEGER},                                  // mean_dev
    {false, false, 0x30, STATISTIC_INTEGER | STATISTIC_CONFIDENCE},          // mean_bound
    {false, false, 0x30, STATISTIC_INTEGER | STATISTIC_DISTRIBUTION},        // median
    {false, false, 0x30, STATISTIC_INTEGER | STATISTIC_DISTRIBUTION},        // mode
    {true, true, 0x30, STATISTIC_BAYES},                                     // bayes_mean
    {true, true, 0x30, STATISTIC_BAYES},                                     // bayes_mode
    {true, true, 0x30, STATISTIC_BAYES | STATISTIC_CONFIDENCE},              // bayes_bound
    {false, false, 0x30, STATISTIC_INTEGER},                                 // result_bound
    {false, false, 0x30, STATISTIC_LISTS},                                   // lmean
    {false, false, 0x30, STATISTIC_LISTS},                                   // lmedian
    {false, false, 0x30, STATISTIC_LISTS},                                   // lmode
    {true, false, 0x30, STATISTIC_LISTS},                                    // lstd_dev
    {true, false, 0x30, STATISTIC_LISTS},                                    // lmean_dev
    {false, false, 0x30, STATISTIC_LISTS | STATISTIC_CONFIDENCE},            // lmean_bound
    {false, false, 0x30, STATISTIC_LISTS},                                   // lbound
    {false, false, 0x30, STATISTIC_RESULTS | STATISTIC_DISTRIBUTION},        // results
    {false, false, 0x10, STATISTIC_REALS},                                   // real_total
    {false, false, 0x30, STATISTIC_REALS},                                   // real_mean
    {true, false, 0x30, STATISTIC_REALS},                                    // real_std_dev
    {true, false, 0x30, STATISTIC_REALS},                                    // real_mean_dev
    {false, false, 0x30, STATISTIC_REALS},                                   // real_mean_bound
    {false, false, 0x30, STATISTIC_REALS},                                   // real_max
    {false, false, 0x30, STATISTIC_REALS},                                   // real_min
    {false, false, 0x10, STATISTIC_REALS},                                   // real_skew
};

constexpr int RELATIVE_RESULTS_ROW = 18;

size_t statistic_mean_index() { return static_cast<size_t>(Parameters::real_mean_power_one_index); }

// The value of the statistic of the row from its operands' values.
double result_statistic_value(int row, int64_t i, int64_t j) {
  switch (row) {
    case 0: return Results::results_total();
    case 1: return Results::results_mean();
    case 2: return Results::results_std_dev();
    case 3: return Results::results_mean_dev();
    case 4: return Results::results_mean_bound(i != 0);
    case 5: return Results::results_median();
    case 6: return Results::results_mode(i != 0);
    case 7: return Results::bayes_mean_probability(i != 0);
    case 8: return Results::bayes_mode_probability(i != 0);
    case 9: return Results::bayes_probability_bound(i != 0, j != 0);
    case 10: return Results::results_bound(i != 0);
    case 11: return Results::list_element_mean(i);
    case 12: return Results::list_element_median(i);
    case 13: return Results::list_element_mode(i, j != 0);
    case 14: return Results::list_element_std_dev(i);
    case 15: return Results::list_element_mean_dev(i);
    case 16: return Results::list_element_mean_bound(i, j != 0);
    case 17: return Results::list_element_bound(i, j != 0);
    case 18: return Results::results_proportion(i, j < 0 ? -1 : (j > 0 ? 1 : 0));
    case 19: return Results::real_results_total();
    case 20: return Results::real_results_mean(statistic_mean_index());
    case 21: return Results::real_results_std_dev(statistic_mean_index());
    case 22: return Results::real_results_mean_dev(statistic_mean_index());
    case 23: return Results::real_results_mean_bound(i != 0, statistic_mean_index());
    case 24: return Results::real_maximum_;
    case 25: return Results::real_minimum_;
    default: return Results::real_results_skewness();
  }
}

template <class Base>
inline constexpr bool statistic_has_operands = !std::is_same_v<Base, Real_Null_Expression>;

}  // namespace

template <int Row, class Base>
void Result_Statistic<Row, Base>::check_and_mark() {
  const uint8_t uses = result_statistic_rows[Row].uses;
  if (uses & STATISTIC_BAYES) {
    if (!Parameters::probability && !Parameters::probability_plus)
      throw std::runtime_error("Missing option probability.");
    Use_Markers::bayes_functions_used = true;
  }
  if (uses & STATISTIC_INTEGER) set_use_flag(USE_INTEGER_STATISTIC);
  if (uses & STATISTIC_CONFIDENCE) set_use_flag(USE_CONFIDENCE_BOUNDS);
  if (uses & STATISTIC_DISTRIBUTION) set_use_flag(USE_RESULT_DISTRIBUTION);
  if (uses & STATISTIC_LISTS) set_use_flag(USE_LIST_STATISTIC);
  if (uses & STATISTIC_RESULTS) set_use_flag(USE_RESULTS_READ);
  if (uses & STATISTIC_REALS) set_use_flag(USE_REAL_STATISTIC);
}

template <int Row, class Base>
double Result_Statistic<Row, Base>::evaluate() {
  int64_t values[2] = {0, 0};
  if constexpr (statistic_has_operands<Base>) {
    size_t count = 0;
    Base::visit_operands(static_cast<Base&>(*this), [&](auto& operand) { values[count++] = operand->evaluate(); });
  }
  return result_statistic_value(Row, values[0], values[1]);
}

template <int Row, class Base>
double Result_Statistic<Row, Base>::evaluate_exact(int64_t&, int64_t&) {
  refuse_in_exact_mode(state_name);
}

template <int Row, class Base>
int64_t Result_Statistic<Row, Base>::count_outcomes(int64_t&, bool) {
  refuse_in_exact_mode(state_name);
}

template <int Row, class Base>
bool Result_Statistic<Row, Base>::is_deterministic() const {
  if constexpr (statistic_has_operands<Base>) return Base::is_deterministic();
  return true;
}

template <int Row, class Base>
double Result_Statistic<Row, Base>::upper_bound() const {
  return result_statistic_rows[Row].to_one ? 1 : REAL_BOUND;
}

template <int Row, class Base>
double Result_Statistic<Row, Base>::lower_bound() const {
  return result_statistic_rows[Row].from_zero ? 0 : -REAL_BOUND;
}

// The proportion fails only where a range leaves results outside it.
template <int Row, class Base>
Property_Word Result_Statistic<Row, Base>::flags() const {
  Property_Word bits = result_statistic_rows[Row].bits;
  if (Row == RELATIVE_RESULTS_ROW && !Parameters::range && !Parameters::range_plus) bits = 0x10;
  return Base::flags() | bits;
}

template <int Row, class Base>
Property_Word Result_Statistic<Row, Base>::static_flags() const {
  return Base::static_flags() | result_statistic_rows[Row].bits;
}

template <int Row, class Base>
std::ostream& Result_Statistic<Row, Base>::print(std::ostream& out) const {
  return print_builtin_call<Base>(out, state_name, static_cast<const Base&>(*this));
}

template class Result_Statistic<0, Real_Null_Expression>;
template class Result_Statistic<1, Real_Null_Expression>;
template class Result_Statistic<2, Real_Null_Expression>;
template class Result_Statistic<3, Real_Null_Expression>;
template class Result_Statistic<4, Real_Expr_Value_Expression>;
template class Result_Statistic<5, Real_Null_Expression>;
template class Result_Statistic<6, Real_Expr_Value_Expression>;
template class Result_Statistic<7, Real_Expr_Value_Expression>;
template class Result_Statistic<8, Real_Expr_Value_Expression>;
template class Result_Statistic<9, Real_Double_Expr_Value_Expression>;
template class Result_Statistic<10, Real_Expr_Value_Expression>;
template class Result_Statistic<11, Real_Expr_Value_Expression>;
template class Result_Statistic<12, Real_Expr_Value_Expression>;
template class Result_Statistic<13, Real_Double_Expr_Value_Expression>;
template class Result_Statistic<14, Real_Expr_Value_Expression>;
template class Result_Statistic<15, Real_Expr_Value_Expression>;
template class Result_Statistic<16, Real_Double_Expr_Value_Expression>;
template class Result_Statistic<17, Real_Double_Expr_Value_Expression>;
template class Result_Statistic<18, Real_Double_Expr_Value_Expression>;
template class Result_Statistic<19, Real_Null_Expression>;
template class Result_Statistic<20, Real_Null_Expression>;
template class Result_Statistic<21, Real_Null_Expression>;
template class Result_Statistic<22, Real_Null_Expression>;
template class Result_Statistic<23, Real_Expr_Value_Expression>;
template class Result_Statistic<24, Real_Null_Expression>;
template class Result_Statistic<25, Real_Null_Expression>;
template class Result_Statistic<26, Real_Null_Expression>;

namespace {

// Whether the mean-power list holds a power for which a real result must be positive.
bool real_results_must_be_positive() {
  for (const int64_t power : Parameters::real_mean_powers)
    if (power < 1) return true;
  return false;
}

template <class Value>
Value real_result_value(double x) {
  Results::queue_real_result(x);
  if constexpr (std::is_same_v<Value, int64_t>)
    return real_round_to_integer(x);
  else
    return x;
}

template <class Value>
Value real_result_bound(double bound) {
  if constexpr (std::is_same_v<Value, int64_t>)
    return real_round_to_integer(bound);
  else
    return bound;
}

}  // namespace

template <class Base>
Real_Result_Adder<Base>::Real_Result_Adder(Real_Ptr operand) : Node_Of<Real_Result_Adder, Base>(std::move(operand)) {
  set_use_flag(USE_REAL_RESULTS_READ);
}

template <class Base>
Real_Result_Adder<Base>::Real_Result_Adder(const Real_Result_Adder& other) : Node_Of<Real_Result_Adder, Base>(other) {
  set_use_flag(USE_REAL_RESULTS_READ);
}

template <class Base>
auto Real_Result_Adder<Base>::evaluate() -> Value {
  return real_result_value<Value>(this->real_->evaluate());
}

template <class Base>
auto Real_Result_Adder<Base>::evaluate_exact(int64_t& iteration, int64_t& number) -> Value {
  return real_result_value<Value>(this->real_->evaluate_exact(iteration, number));
}

template <class Base>
auto Real_Result_Adder<Base>::upper_bound() const -> Value {
  return real_result_bound<Value>(this->real_->upper_bound());
}

template <class Base>
auto Real_Result_Adder<Base>::lower_bound() const -> Value {
  return real_result_bound<Value>(this->real_->lower_bound());
}

template <class Base>
Property_Word Real_Result_Adder<Base>::flags() const {
  const double lower = this->real_->lower_bound();
  const bool may_fail = real_results_must_be_positive() && !(lower > 0);
  return Base::flags() | 0x18 | (may_fail ? 0x20 : 0);
}

template <class Base>
Property_Word Real_Result_Adder<Base>::static_flags() const {
  return Base::static_flags() | 0x38;
}

template <class Base>
std::ostream& Real_Result_Adder<Base>::print(std::ostream& out) const {
  return print_builtin_call<Base>(out, state_name, static_cast<const Base&>(*this));
}

template class Real_Result_Adder<Real_Value_Expression>;
template class Real_Result_Adder<Single_Real_Expression>;

namespace {

Real_Ptr read_real_result_operand(std::istream& in) {
  Real_Ptr node = read_state_real_expression(in);
  if (!node) throw std::logic_error(state_file_error_text("Invalid expression."));
  return node;
}

Expr_Ptr read_statistic_operand(std::istream& in) {
  Expr_Ptr node = read_state_expression(in);
  if (!node) throw std::logic_error(state_file_error_text("Invalid expression."));
  return node;
}

template <class Node>
struct Statistic_Shape;
template <int Row, class Base>
struct Statistic_Shape<Result_Statistic<Row, Base>> {
  using type = Base;
};

template <class Node>
Real_Ptr read_result_statistic(std::istream& in) {
  using Base = typename Statistic_Shape<Node>::type;
  if constexpr (std::is_same_v<Base, Real_Null_Expression>) {
    return make_node<Node>();
  } else if constexpr (std::is_same_v<Base, Real_Expr_Value_Expression>) {
    return make_node<Node>(read_statistic_operand(in));
  } else {
    Expr_Ptr first = read_statistic_operand(in);
    return make_node<Node>(std::move(first), read_statistic_operand(in));
  }
}

template <class... Nodes>
void register_statistic_nodes() {
  (register_real_reader(Nodes::state_name, &read_result_statistic<Nodes>), ...);
}

}  // namespace

void register_result_statistic_readers() {
  register_statistic_nodes<
      Real_Total, Mean_Function, Standard_Deviation_Function, Mean_Deviation_Function, Mean_Bound_Function,
      Median_Function, Mode_Function, Bayes_Mean_Function, Bayes_Mode_Function, Bayes_Bound_Function,
      Result_Bound_Function, List_Mean_Function, List_Median_Function, List_Mode_Function,
      List_Standard_Deviation_Function, List_Mean_Deviation_Function, List_Mean_Bound_Function,
      List_Result_Bound_Function, Relative_Results_Function, Real_Real_Total, Real_Mean_Function,
      Real_Standard_Deviation_Function, Real_Mean_Deviation_Function, Real_Mean_Bound_Function, Real_Result_Maximum,
      Real_Result_Minimum, Real_Skewness_Function>();
  register_real_reader(Real_Result_Function::state_name,
                       [](std::istream& in) -> Real_Ptr { return make_node<Real_Result_Function>(read_real_result_operand(in)); });
  register_expr_reader(Real_Result_Expr_Function::state_name, [](std::istream& in) -> Expr_Ptr {
    return make_node<Real_Result_Expr_Function>(read_real_result_operand(in));
  });
}
