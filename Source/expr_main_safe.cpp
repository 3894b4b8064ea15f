// The safe arithmetic operators: checked values, saturating bounds, and the rewrites that drop
// the check where the operands' bounds prove that the result stays in range.
//
// The range tests are exact, in 128 bits. An operand whose lower bound is -9223372036854775807
// may hold the most negative value (a plain operator can wrap to it), for which every check
// fails; the tests count it, so a check is dropped only where no operand value could fail it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "expr_error.h"
#include "expr_main_operators.h"
#include "expr_main_rewrite.h"
#include "expr_main_wide.h"
#include "expr_utils.h"
#include "messages.h"

using namespace main_rewrite;
using namespace main_wide;

namespace {

int64_t checked(Wide value, const char* message) {
  if (!in_range(value)) throw std::runtime_error(message);
  return static_cast<int64_t>(value);
}

// The exact range of an operand's values.
struct Wide_Range {
  Wide lo;
  Wide hi;
};

Wide_Range wide(const Value_Range& r) { return {low_value(r.lower_), Wide{r.upper_}}; }
bool fits(const Wide_Range& r) { return in_range(r.lo) && in_range(r.hi); }

Wide_Range sum(const Wide_Range& a, const Wide_Range& b) { return {a.lo + b.lo, a.hi + b.hi}; }
Wide_Range difference(const Wide_Range& a, const Wide_Range& b) { return {a.lo - b.hi, a.hi - b.lo}; }
Wide_Range distance(const Wide_Range& a, const Wide_Range& b) {
  Wide_Range d = difference(a, b);
  absolute_range(d.lo, d.hi);
  return d;
}
Wide_Range product(const Wide_Range& a, const Wide_Range& b) {
  Wide_Range p{0, 0};
  product_corners(a.lo, a.hi, b.lo, b.hi, p.lo, p.hi);
  return p;
}
Wide_Range number(int64_t n) { return {n, n}; }

Value_Range saturated(const Wide_Range& r) { return saturated_range(r.lo, r.hi); }

// (x ; the value of op(c, n)), or (x ; the error) when it fails.
template <class Op>
Expr_Ptr known_value(Expr_Ptr x, int64_t c, int64_t n, const char* message) {
  Expr_Ptr value;
  try {
    value = constant(Op::compute(c, n));
  } catch (const std::runtime_error&) {
    value = new_error_expr(message);
  }
  return then(std::move(x), std::move(value));
}

// The order verdict of the two operands of safe_sub and safe_diff, which cannot exchange them:
// positive when the fixed operand may be evaluated on the other side of the other one.
bool fixed_may_move(const Expression& a, const Expression& b) { return operands_exchange(a, b); }

}  // namespace

// ---- Values ----

int64_t Safe_Add_Op::compute(int64_t a, int64_t b) { return checked(Wide{a} + b, INVALID_ADDITION); }
int64_t Safe_Subtract_Op::compute(int64_t a, int64_t b) { return checked(Wide{a} - b, INVALID_ADDITION); }
int64_t Safe_Difference_Op::compute(int64_t a, int64_t b) {
  const int64_t d = checked(Wide{a} - b, INVALID_ADDITION);
  return d < 0 ? -d : d;
}
int64_t Safe_Multiply_Op::compute(int64_t a, int64_t b) { return checked(Wide{a} * b, INVALID_MULTIPLICATION); }

// ---- Bounds: those of the exact result, saturated ----

Value_Range Safe_Add_Expr::value_range() const {
  return saturated(sum(wide(range_of(*expr1_)), wide(range_of(*expr2_))));
}
Value_Range Safe_Add_Number_Expr::value_range() const { return saturated(sum(wide(range_of(*expr_)), number(number_))); }
Value_Range Safe_Subtract_Expr::value_range() const {
  return saturated(difference(wide(range_of(*expr1_)), wide(range_of(*expr2_))));
}
Value_Range Safe_Difference_Expr::value_range() const {
  return saturated(distance(wide(range_of(*expr1_)), wide(range_of(*expr2_))));
}
Value_Range Safe_Difference_Number_Expr::value_range() const {
  return saturated(distance(wide(range_of(*expr_)), number(number_)));
}
Value_Range Safe_Multiply_Expr::value_range() const {
  return saturated(product(wide(range_of(*expr1_)), wide(range_of(*expr2_))));
}
Value_Range Safe_Multiply_Number_Expr::value_range() const {
  return saturated(product(wide(range_of(*expr_)), number(number_)));
}

// ---- Rewrites ----

namespace {

// safe_add and safe_mult: canonical order, a known operand gives the Number form, and bounds
// that keep every result in range give the plain operator.
template <class Number_Form, class Plain, class Node, class Combine>
Expr_Ptr optimise_commutative(Node& node, Expr_Ptr ptr, Combine combine) {
  ASSERT(ptr.get() == &node);
  if (Expr_Ptr known = known_operand_form<Number_Form>(node)) return known;
  if (!fits(combine(wide(range_of(*node.expr1_)), wide(range_of(*node.expr2_))))) return optimise_de(std::move(ptr));
  return optimise_expression(make_node<Plain>(std::move(node.expr1_), std::move(node.expr2_)));
}

// The Number forms over an operand that is not fixed: the plain Number form when every result
// is in range.
template <class Plain, class Node, class Combine>
Expr_Ptr optimise_number_form(Node& node, Expr_Ptr ptr, const Value_Range& x, Combine combine) {
  if (!fits(combine(wide(x), number(node.number_)))) return optimise_sne(std::move(ptr));
  return optimise_expression(make_node<Plain>(std::move(node.expr_), node.number_));
}

}  // namespace

Expr_Ptr Safe_Add_Expr::optimise(Expr_Ptr ptr) {
  return optimise_commutative<Safe_Add_Number_Expr, Add_Expr>(*this, std::move(ptr), sum);
}

Expr_Ptr Safe_Multiply_Expr::optimise(Expr_Ptr ptr) {
  return optimise_commutative<Safe_Multiply_Number_Expr, Multiply_Expr>(*this, std::move(ptr), product);
}

Expr_Ptr Safe_Add_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range x = range_of(*expr_);
  if (number_ == 0 && in_range(low_value(x.lower_))) return std::move(expr_);
  if (!x.fixed()) return optimise_number_form<Add_Number_Expr>(*this, std::move(ptr), x, sum);
  return known_value<Safe_Add_Op>(std::move(expr_), x.lower_, number_, INVALID_ADDITION);
}

Expr_Ptr Safe_Difference_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range x = range_of(*expr_);
  if (number_ == 0 && in_range(low_value(x.lower_)))
    return optimise_expression(make_node<Abs_Function>(std::move(expr_)));
  if (!x.fixed()) return optimise_number_form<Difference_Number_Expr>(*this, std::move(ptr), x, difference);
  return known_value<Safe_Difference_Op>(std::move(expr_), x.lower_, number_, INVALID_ADDITION);
}

Expr_Ptr Safe_Multiply_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 0) return then(std::move(expr_), constant(0));
  const Value_Range x = range_of(*expr_);
  if (!x.fixed()) return optimise_number_form<Multiply_Number_Expr>(*this, std::move(ptr), x, product);
  return known_value<Safe_Multiply_Op>(std::move(expr_), x.lower_, number_, INVALID_MULTIPLICATION);
}

Expr_Ptr Safe_Subtract_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  // m - b as m + (-b): the negation would wrap for the most negative b, so b must not hold it.
  if (a.fixed() && in_range(low_value(b.lower_))) {
    const bool b_first = fixed_may_move(*expr1_, *expr2_);
    Expr_Ptr x = make_node<Safe_Add_Number_Expr>(make_node<Negate_Expr>(std::move(expr2_)), a.lower_);
    if (b_first) return return_first(std::move(x), std::move(expr1_));
    return then(std::move(expr1_), std::move(x));
  }
  if (b.fixed() && in_range(low_value(b.lower_))) {
    const bool b_first = fixed_may_move(*expr1_, *expr2_);
    Expr_Ptr x = make_node<Safe_Add_Number_Expr>(std::move(expr1_), -b.lower_);
    if (b_first) return then(std::move(expr2_), std::move(x));
    return return_first(std::move(x), std::move(expr2_));
  }
  if (!fits(difference(wide(a), wide(b)))) return optimise_de(std::move(ptr));
  return optimise_expression(make_node<Subtract_Expr>(std::move(expr1_), std::move(expr2_)));
}

Expr_Ptr Safe_Difference_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (a.fixed() || b.fixed()) {
    const bool b_first = fixed_may_move(*expr1_, *expr2_);
    if (a.fixed()) {
      Expr_Ptr x = make_node<Safe_Difference_Number_Expr>(std::move(expr2_), a.lower_);
      if (b_first) return return_first(std::move(x), std::move(expr1_));
      return then(std::move(expr1_), std::move(x));
    }
    Expr_Ptr x = make_node<Safe_Difference_Number_Expr>(std::move(expr1_), b.lower_);
    if (b_first) return then(std::move(expr2_), std::move(x));
    return return_first(std::move(x), std::move(expr2_));
  }
  if (!fits(difference(wide(a), wide(b)))) return optimise_de(std::move(ptr));
  return optimise_expression(make_node<Difference_Expr>(std::move(expr1_), std::move(expr2_)));
}
