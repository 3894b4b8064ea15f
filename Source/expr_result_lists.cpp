// list_result, xlist_result and vlcount.
#include "expr_result_lists.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "expr_io.h"
#include "expr_statistics_print.h"
#include "results.h"
#include "state.h"
#include "utilities.h"

namespace {

constexpr int LIST_COUNT_ROW = 2;
constexpr Property_Word LIST_RESULT_ADDED_BITS = 0x18;
constexpr Property_Word LIST_RESULTS_READ_BITS = 0x10;

void mark_list_result_term(int row) {
  set_use_flag(row == LIST_COUNT_ROW ? USE_LIST_STATISTIC : USE_LIST_RESULTS_ADDED);
}

}  // namespace

template <int Row>
List_Result_Term<Row>::List_Result_Term(List_Ptr list) : Node_Of<List_Result_Term, Single_Value_Expression>(std::move(list)) {
  mark_list_result_term(Row);
}

template <int Row>
List_Result_Term<Row>::List_Result_Term(const List_Result_Term& other)
    : Node_Of<List_Result_Term, Single_Value_Expression>(other) {
  mark_list_result_term(Row);
}

// The scratch holds the list's elements: queue or look them up.
template <int Row>
int64_t List_Result_Term<Row>::finish() {
  if constexpr (Row == LIST_COUNT_ROW) return Results::list_result_weight(scratch_);
  if constexpr (Row == 1)
    while (!scratch_.empty() && scratch_.back() == 0) scratch_.pop_back();
  Results::queue_list_result(scratch_);
  return static_cast<int64_t>(scratch_.size());
}

template <int Row>
int64_t List_Result_Term<Row>::evaluate() {
  const size_t n = this->list_->size();
  scratch_.clear();
  this->list_->evaluate(scratch_, 0, n);
  return finish();
}

template <int Row>
int64_t List_Result_Term<Row>::evaluate_exact(int64_t& iteration, int64_t& number) {
  if constexpr (Row == LIST_COUNT_ROW) refuse_in_exact_mode(state_name);
  const size_t n = this->list_->size();
  scratch_.clear();
  this->list_->evaluate_exact(scratch_, 0, n, 0, n, iteration, number);
  return finish();
}

template <int Row>
int64_t List_Result_Term<Row>::count_outcomes(int64_t& capacity, bool elementary) {
  if constexpr (Row == LIST_COUNT_ROW) refuse_in_exact_mode(state_name);
  return Single_Value_Expression::count_outcomes(capacity, elementary);
}

template <int Row>
bool List_Result_Term<Row>::affects_statistics() const {
  return Row == LIST_COUNT_ROW || Single_Value_Expression::affects_statistics();
}

// The adders are never repeatable values.
template <int Row>
bool List_Result_Term<Row>::is_deterministic() const {
  return Row == LIST_COUNT_ROW && Single_Value_Expression::is_deterministic();
}

template <int Row>
int64_t List_Result_Term<Row>::upper_bound() const {
  if constexpr (Row == LIST_COUNT_ROW) return INTEGER_BOUND;
  return static_cast<int64_t>(this->list_->size());
}

template <int Row>
int64_t List_Result_Term<Row>::lower_bound() const {
  if constexpr (Row == 0) return static_cast<int64_t>(this->list_->size());
  return 0;
}

template <int Row>
Property_Word List_Result_Term<Row>::flags() const {
  return Single_Value_Expression::flags() | (Row == LIST_COUNT_ROW ? LIST_RESULTS_READ_BITS : LIST_RESULT_ADDED_BITS);
}

template <int Row>
Property_Word List_Result_Term<Row>::static_flags() const {
  return Single_Value_Expression::static_flags() |
         (Row == LIST_COUNT_ROW ? LIST_RESULTS_READ_BITS : LIST_RESULT_ADDED_BITS);
}

template <int Row>
void List_Result_Term<Row>::reserve() {
  Single_Value_Expression::reserve();
  scratch_.reserve(this->list_->size());
}

template <int Row>
std::ostream& List_Result_Term<Row>::print(std::ostream& out) const {
  return print_builtin_call<Single_Value_Expression>(out, state_name, static_cast<const Single_Value_Expression&>(*this));
}

template class List_Result_Term<0>;
template class List_Result_Term<1>;
template class List_Result_Term<2>;

namespace {

template <class Node>
Expr_Ptr read_list_result_term(std::istream& in) {
  List_Ptr list = read_state_list_expression(in);
  if (!list) throw std::logic_error(state_file_error_text("Invalid expression."));
  return make_node<Node>(std::move(list));
}

}  // namespace

void register_list_result_term_readers() {
  register_expr_reader(List_Add_Value::state_name, &read_list_result_term<List_Add_Value>);
  register_expr_reader(Part_List_Add_Value::state_name, &read_list_result_term<Part_List_Add_Value>);
  register_expr_reader(List_Count_Value::state_name, &read_list_result_term<List_Count_Value>);
}
