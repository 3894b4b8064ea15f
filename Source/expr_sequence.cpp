// The sequence classes: printing of the first operand, the list-with-list sequence, the builders
// and the state-file readers.
#include "expr_sequence.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "combinations.h"
#include "expr_helpers.h"
#include "expr_utils.h"
#include "reserve_limit.h"
#include "state.h"

namespace sequence_detail {

// A first operand of the result's kind prints as itself; another kind prints by the operand
// rule (bare when it is an assignment, else in brackets after its marker).
std::ostream& print_first(std::ostream& out, const Expression& first, char marker, bool same_kind) {
  return same_kind ? first.print(out) : print_operand(out, first, marker);
}

std::ostream& print_first(std::ostream& out, const List_Expression& first, char marker, bool same_kind) {
  return same_kind ? first.print(out) : print_list_operand(out, first, marker);
}

std::ostream& print_first(std::ostream& out, const Real_Expression& first, char marker, bool same_kind) {
  return same_kind ? first.print(out) : print_real_operand(out, first, marker);
}

std::ostream& print_first(std::ostream& out, const String_Expression& first, char marker, bool same_kind) {
  return same_kind ? first.print(out) : print_string_operand(out, first, marker);
}

}  // namespace sequence_detail

// ---- List with list ----

int64_t List_Expr_List_Expr::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const int64_t first_count = list1_->count_outcomes(0, list1_->size(), capacity, elementary);
  const int64_t second_count = list2_->count_outcomes(from, to, capacity, elementary);
  return checked_multiply(first_count, second_count, "Too large for exact mode.");
}

void List_Expr_List_Expr::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  list1_->prepare_exact(0, list1_->size(), iteration, number);
  list2_->prepare_exact(from, to, iteration, number);
}

bool List_Expr_List_Expr::never_returns(bool whole) const {
  return list1_->never_returns(true) || list2_->never_returns(whole);
}

Property_Word List_Expr_List_Expr::flags(size_t from, size_t to) const {
  return list1_->flags(0, list1_->size()) | list2_->flags(from, to);
}

void List_Expr_List_Expr::check_length(size_t length, bool required) {
  list1_->check_length(0, required);
  list2_->check_length(length, required);
}

void List_Expr_List_Expr::reserve(size_t from, size_t to) {
  const size_t n = list1_->size();
  list1_->reserve(0, n);
  list2_->reserve(from, to);
  reserve_values(scratch_.values_, n);
}

// ---- Builders ----

List_Ptr make_list_expr_list_expr(List_Ptr first, List_Ptr second) {
  return make_sequence(std::move(first), std::move(second));
}

String_Ptr make_string_expr_string_expr(String_Ptr first, String_Ptr second) {
  return make_sequence(std::move(first), std::move(second));
}

namespace {

template <class F>
Any_Expression prepend_any(std::unique_ptr<F> first, Any_Expression rest) {
  if (!first) return rest;
  if (rest.expr_) return Any_Expression(make_sequence(std::move(first), std::move(rest.expr_)));
  if (rest.list_) return Any_Expression(make_sequence(std::move(first), std::move(rest.list_)));
  if (rest.real_) return Any_Expression(make_sequence(std::move(first), std::move(rest.real_)));
  ASSERT(rest.string_);
  return Any_Expression(make_sequence(std::move(first), std::move(rest.string_)));
}

}  // namespace

Any_Expression prepend_expression(Expr_Ptr first, Any_Expression rest) {
  return prepend_any(std::move(first), std::move(rest));
}

Any_Expression prepend_list(List_Ptr first, Any_Expression rest) {
  return prepend_any(std::move(first), std::move(rest));
}

Any_Expression prepend_real(Real_Ptr first, Any_Expression rest) {
  return prepend_any(std::move(first), std::move(rest));
}

Any_Expression prepend_string(String_Ptr first, Any_Expression rest) {
  return prepend_any(std::move(first), std::move(rest));
}

Any_Expression join_side_effects(Any_Expression first, Any_Expression rest) {
  if (rest.empty()) return first;
  if (first.expr_) return prepend_any(std::move(first.expr_), std::move(rest));
  if (first.list_) return prepend_any(std::move(first.list_), std::move(rest));
  if (first.real_) return prepend_any(std::move(first.real_), std::move(rest));
  return prepend_any(std::move(first.string_), std::move(rest));
}

// ---- Conversions of a final statement ----

List_Ptr any_to_list(Any_Expression any) {
  if (any.expr_) return make_node<Singleton_List>(std::move(any.expr_));
  if (any.list_) return std::move(any.list_);
  if (any.real_) return make_node<Singleton_List>(make_node<Round_Function>(std::move(any.real_)));
  if (any.string_)
    return make_node<Singleton_List>(make_node<String_Length_Function>(std::move(any.string_)));
  return nullptr;
}

Real_Ptr any_to_real(Any_Expression any) {
  if (any.expr_) return make_node<Make_Real_Function>(std::move(any.expr_));
  if (any.list_) return make_node<Make_Real_Function>(make_node<Eval_Size_Value>(std::move(any.list_)));
  if (any.real_) return std::move(any.real_);
  if (any.string_)
    return make_node<Make_Real_Function>(make_node<String_Length_Function>(std::move(any.string_)));
  return nullptr;
}

String_Ptr any_to_string(Any_Expression any) {
  if (any.expr_) return make_node<Make_String_Function>(std::move(any.expr_));
  if (any.list_)
    return make_node<Make_String_Function>(make_node<Eval_Size_Value>(std::move(any.list_)));
  if (any.real_) return make_node<Real_String_Value_Function>(std::move(any.real_));
  if (any.string_) return std::move(any.string_);
  return nullptr;
}

// ---- State file ----

namespace {

void read_node(std::istream& in, Expr_Ptr& node) { node = read_state_expression(in); }
void read_node(std::istream& in, List_Ptr& node) { node = read_state_list_expression(in); }
void read_node(std::istream& in, Real_Ptr& node) { node = read_state_real_expression(in); }
void read_node(std::istream& in, String_Ptr& node) { node = read_state_string_expression(in); }

// Reads one operand, which every sequence must have.
template <class Ptr>
Ptr read_present(std::istream& in) {
  Ptr node;
  read_node(in, node);
  if (!node) throw std::logic_error(state_file_error_text("Invalid expression."));
  return node;
}

template <class F, class R>
std::unique_ptr<R> read_sequence(std::istream& in) {
  auto first = read_present<std::unique_ptr<F>>(in);
  auto second = read_present<std::unique_ptr<R>>(in);
  return make_sequence(std::move(first), std::move(second));
}

template <class F, class R>
void register_sequence_reader() {
  using Node = typename Sequence_Class<F, R>::type;
  if constexpr (std::is_same_v<R, Expression>)
    register_expr_reader(Node::state_name, &read_sequence<F, R>);
  else if constexpr (std::is_same_v<R, List_Expression>)
    register_list_reader(Node::state_name, &read_sequence<F, R>);
  else if constexpr (std::is_same_v<R, Real_Expression>)
    register_real_reader(Node::state_name, &read_sequence<F, R>);
  else
    register_string_reader(Node::state_name, &read_sequence<F, R>);
}

template <class R>
void register_result_kind() {
  register_sequence_reader<Expression, R>();
  register_sequence_reader<List_Expression, R>();
  register_sequence_reader<Real_Expression, R>();
  register_sequence_reader<String_Expression, R>();
}

}  // namespace

void register_sequence_state_readers() {
  register_result_kind<Expression>();
  register_result_kind<List_Expression>();
  register_result_kind<Real_Expression>();
  register_result_kind<String_Expression>();
}
