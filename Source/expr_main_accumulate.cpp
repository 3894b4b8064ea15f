// Accumulate (@) with its own exact-mode counting, the repeatable-summand rewrite and the
// sequence lifting of its Number form; maximum (?>) and minimum (?<).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "combinations.h"
#include "expr_helpers.h"
#include "expr_main_operators.h"
#include "expr_main_rewrite.h"
#include "expr_main_wide.h"
#include "expr_utils.h"
#include "messages.h"

using namespace main_rewrite;
using namespace main_wide;

int64_t count_accumulated_passes(Expression& body, uint64_t passes, int64_t& capacity, bool elementary) {
  int64_t result = 1;
  for (uint64_t k = 0; k < passes; ++k) {
    const int64_t count = body.count_outcomes(capacity, elementary);
    result = checked_multiply(result, count, TOO_LARGE);
    if (count == 1) break;  // the capacity stays as it is in every later pass
  }
  return result;
}

void prepare_accumulated_passes(Expression& body, uint64_t passes, int64_t& iteration, int64_t& number) {
  for (uint64_t k = 0; k < passes; ++k) body.prepare_exact(iteration, number);
}

namespace {

// Effects that must not happen when a count of 0 leaves the summand unevaluated.
constexpr Property_Word CONDITIONAL_EFFECTS = 0xc95fee;

bool contains_zero(const Value_Range& r) { return r.lower_ <= 0 && r.upper_ >= 0; }

}  // namespace

Value_Range accumulated_range(const Value_Range& count, const Value_Range& summand) {
  return product_range(low_value(count.lower_), count.upper_, low_value(summand.lower_), summand.upper_);
}

// ---- a@b --------------------------------------------------------------------------------------

int64_t Accumulate_Expr::evaluate() {
  return accumulate_sum(expr1_->evaluate(), [this] { return expr2_->evaluate(); });
}

int64_t Accumulate_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  const int64_t count = expr1_->evaluate_exact(iteration, number);
  return accumulate_sum(count, [&] { return expr2_->evaluate_exact(iteration, number); });
}

// A count that may vary takes its own outcomes; the summand must then have a single one, since
// the number of its passes would change the enumeration. A count whose bounds fix it is taken
// at that value, evaluated or not, so that a count that may only fail or has effects is counted
// as its rewrite into the Number form would be.
int64_t Accumulate_Expr::count_outcomes(int64_t& capacity, bool elementary) {
  const Value_Range count = range_of(*expr1_);
  if (expr1_->flags() != 0 && !count.fixed()) {
    if (expr2_->count_outcomes(capacity, elementary) != 1) throw_operator_exact_mode_error("@", true);
    return expr1_->count_outcomes(capacity, elementary);
  }
  if (expr1_->flags() == 0) return count_accumulated_passes(*expr2_, magnitude(expr1_->evaluate()), capacity, elementary);
  const int64_t own = expr1_->count_outcomes(capacity, elementary);
  return checked_multiply(own, count_accumulated_passes(*expr2_, magnitude(count.lower_), capacity, elementary), TOO_LARGE);
}

void Accumulate_Expr::prepare_exact(int64_t& iteration, int64_t& number) {
  expr1_->prepare_exact(iteration, number);
  const Value_Range count = range_of(*expr1_);
  if (expr1_->flags() == 0)
    prepare_accumulated_passes(*expr2_, magnitude(expr1_->evaluate()), iteration, number);
  else if (count.fixed())
    prepare_accumulated_passes(*expr2_, magnitude(count.lower_), iteration, number);
}

bool Accumulate_Expr::always_evaluates(size_t index) const {
  return index == 0 || never_zero(range_of(*expr1_));
}

bool Accumulate_Expr::never_returns() const {
  if (expr1_->never_returns()) return true;
  if (contains_zero(range_of(*expr1_))) return false;
  return expr2_->never_returns();
}

// The sum of |c| values in [lb, ub], negated for a negative c, lies between c * lb and c * ub.
Value_Range Accumulate_Expr::value_range() const { return accumulated_range(range_of(*expr1_), range_of(*expr2_)); }

std::ostream& Accumulate_Expr::print(std::ostream& out) const {
  return main_detail::print_binary(out, *expr1_, "@", *expr2_, false);
}

Expr_Ptr Accumulate_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  if (a.fixed()) {
    if (a.lower_ == 0) return std::move(expr1_);
    return then(std::move(expr1_), make_node<Number_Accumulate_Expr>(std::move(expr2_), a.lower_));
  }
  if (contains_zero(a) && (expr2_->flags() & CONDITIONAL_EFFECTS) != 0) return optimise_de(std::move(ptr));
  if (!is_repeatable(*expr2_)) return optimise_de(std::move(ptr));
  return optimise_expression(make_node<Multiply_Expr>(std::move(expr1_), std::move(expr2_)));
}

// ---- n@x --------------------------------------------------------------------------------------

int64_t Number_Accumulate_Expr::evaluate() {
  return accumulate_sum(number_, [this] { return expr_->evaluate(); });
}

int64_t Number_Accumulate_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  return accumulate_sum(number_, [&] { return expr_->evaluate_exact(iteration, number); });
}

int64_t Number_Accumulate_Expr::count_outcomes(int64_t& capacity, bool elementary) {
  return count_accumulated_passes(*expr_, magnitude(number_), capacity, elementary);
}

// A negative count evaluates the operand as often as a positive one, so it is prepared as
// often.
void Number_Accumulate_Expr::prepare_exact(int64_t& iteration, int64_t& number) {
  prepare_accumulated_passes(*expr_, magnitude(number_), iteration, number);
}

Value_Range Number_Accumulate_Expr::value_range() const {
  return accumulated_range({number_, number_}, range_of(*expr_));
}

std::ostream& Number_Accumulate_Expr::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("(", true));
  out << number_ << '@';
  return expr_->print(out) << ')';
}

// n@(p ; v) becomes (p ; n@v) when p may run once instead of |n| times.
Expr_Ptr Number_Accumulate_Expr::hoist_sequences(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 0) return ptr;  // the operand is never evaluated: nothing may be lifted out
  return hoist_loop_body_sequence(expr_, std::move(ptr), false);
}

Expr_Ptr Number_Accumulate_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == -1) return optimise_expression(make_node<Negate_Expr>(std::move(expr_)));
  if (number_ == 1) return std::move(expr_);
  if (number_ == 0) return optimise_expression(constant(0));
  if ((expr_->flags() & CONDITIONAL_EFFECTS) != 0 || !is_repeatable(*expr_)) return optimise_nse(std::move(ptr));
  return optimise_expression(make_node<Multiply_Number_Expr>(std::move(expr_), number_));
}

// ---- ?> and ?< --------------------------------------------------------------------------------

namespace {

// For a value that may be the most negative one the comparisons use it, not the bound that
// stands for it.
bool never_below(const Value_Range& x, const Value_Range& y) { return low_value(x.lower_) >= y.upper_; }
bool never_above(const Value_Range& x, const Value_Range& y) { return x.upper_ <= low_value(y.lower_); }

// Canonical order, a known operand gives the Number form, and ranges that decide which operand
// is taken keep both operands' evaluation and yield that one. first_wins(a, b) holds when a is
// always the result.
template <class Number_Form, class Node, class Wins>
Expr_Ptr optimise_limit(Node& node, Expr_Ptr ptr, Wins first_wins) {
  ASSERT(ptr.get() == &node);
  if (Expr_Ptr known = known_operand_form<Number_Form>(node)) return known;
  const Value_Range a = range_of(*node.expr1_);
  const Value_Range b = range_of(*node.expr2_);
  if (first_wins(b, a)) return then(std::move(node.expr1_), std::move(node.expr2_));
  if (first_wins(a, b)) return return_first(std::move(node.expr1_), std::move(node.expr2_));
  return optimise_de(std::move(ptr));
}

template <class Node, class Wins>
Expr_Ptr optimise_limit_number(Node& node, Expr_Ptr ptr, Wins first_wins) {
  ASSERT(ptr.get() == &node);
  const Value_Range x = range_of(*node.expr_);
  const Value_Range n{node.number_, node.number_};
  if (first_wins(x, n)) return std::move(node.expr_);
  if (first_wins(n, x)) return then(std::move(node.expr_), constant(node.number_));
  return optimise_sne(std::move(ptr));
}

}  // namespace

Value_Range Max_Op::range(const Value_Range& a, const Value_Range& b) {
  return {std::max(a.lower_, b.lower_), std::max(a.upper_, b.upper_)};
}

Value_Range Max_Expr::value_range() const { return Max_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Max_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return {std::max(x.lower_, number_), std::max(x.upper_, number_)};
}

Value_Range Min_Op::range(const Value_Range& a, const Value_Range& b) {
  return {std::min(a.lower_, b.lower_), std::min(a.upper_, b.upper_)};
}

Value_Range Min_Expr::value_range() const { return Min_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Min_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return {std::min(x.lower_, number_), std::min(x.upper_, number_)};
}

Expr_Ptr Max_Expr::optimise(Expr_Ptr ptr) { return optimise_limit<Max_Number_Expr>(*this, std::move(ptr), never_below); }
Expr_Ptr Min_Expr::optimise(Expr_Ptr ptr) { return optimise_limit<Min_Number_Expr>(*this, std::move(ptr), never_above); }
Expr_Ptr Max_Number_Expr::optimise(Expr_Ptr ptr) { return optimise_limit_number(*this, std::move(ptr), never_below); }
Expr_Ptr Min_Number_Expr::optimise(Expr_Ptr ptr) { return optimise_limit_number(*this, std::move(ptr), never_above); }
