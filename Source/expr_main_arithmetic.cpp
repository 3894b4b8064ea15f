// The arithmetic operators: values, bounds and rewrites.
//
// The plain operators wrap in 64 bits, so their bounds are computed exactly (in 128 bits) from
// the operands' bounds: when the exact range leaves the 64-bit range the value may wrap to
// anything and the node reports no bounds at all, rather than bounds saturated at the
// infinities that evaluation would not respect. A lower bound of -9223372036854775807 stands for
// no bound and so also for the most negative value.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "expr_constant.h"
#include "expr_main.h"
#include "expr_main_rewrite.h"
#include "expr_main_wide.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "messages.h"
#include "number_theory.h"
#include "optimise_entries.h"
#include "expr_error.h"
#include "expr_utils.h"
#include "standin_return_nodes.h"

namespace {

using namespace main_wide;

int64_t wrap_to_signed(uint64_t value) { return static_cast<int64_t>(value); }

// The bounds of |d| for a wrapping difference d whose exact range is [lo, hi].
Value_Range difference_range(Wide lo, Wide hi) {
  if (lo <= WIDE_MIN || hi > WIDE_MAX) return UNBOUNDED_RANGE;
  absolute_range(lo, hi);
  return {static_cast<int64_t>(lo), static_cast<int64_t>(hi)};
}

// Whether a - b, for a in [a_lo, a_hi] and b in [b_lo, b_hi], never wraps.
bool difference_fits(Wide a_lo, Wide a_hi, Wide b_lo, Wide b_hi) {
  return a_lo - b_hi >= WIDE_MIN && a_hi - b_lo <= WIDE_MAX;
}



// The quotient of a division whose divisor may be -1 while the dividend has no lower bound can
// be the most negative value.
bool quotient_may_wrap(const Value_Range& a, const Value_Range& b) {
  return a.lower_ <= -MAX && b.lower_ <= -1 && b.upper_ >= -1;
}

int64_t floor_quotient(int64_t a, int64_t b) {
  if (b == -1) return wrapping_negate(a);
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// ---- Values ----

int64_t Add_Op::compute(int64_t a, int64_t b) { return wrap_to_signed(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }

int64_t Subtract_Op::compute(int64_t a, int64_t b) {
  return wrap_to_signed(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

int64_t Difference_Op::compute(int64_t a, int64_t b) {
  const int64_t d = Subtract_Op::compute(a, b);
  return d < 0 ? wrapping_negate(d) : d;
}

int64_t Multiply_Op::compute(int64_t a, int64_t b) {
  return wrap_to_signed(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int64_t Divide_Op::compute(int64_t a, int64_t b) {
  if (b == -1) return wrapping_negate(a);
  return checked_divide(a, b, INVALID_DIVISION);
}

int64_t Modulo_Op::compute(int64_t a, int64_t b) { return checked_modulus(a, b, INVALID_MODULUS); }

int64_t Floor_Divide_Op::compute(int64_t a, int64_t b) {
  if (b == 0) throw std::runtime_error(INVALID_DIVISION);
  return floor_quotient(a, b);
}

// ---- Bounds ----

Value_Range Add_Op::range(const Value_Range& a, const Value_Range& b) {
  return wrapped_range(low_value(a.lower_) + low_value(b.lower_), Wide{a.upper_} + b.upper_);
}

Value_Range Add_Expr::value_range() const { return Add_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Add_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return wrapped_range(low_value(x.lower_) + number_, Wide{x.upper_} + number_);
}

Value_Range Subtract_Op::range(const Value_Range& a, const Value_Range& b) {
  return wrapped_range(low_value(a.lower_) - b.upper_, Wide{a.upper_} - low_value(b.lower_));
}

Value_Range Subtract_Expr::value_range() const { return Subtract_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Difference_Op::range(const Value_Range& a, const Value_Range& b) {
  return difference_range(low_value(a.lower_) - b.upper_, Wide{a.upper_} - low_value(b.lower_));
}

Value_Range Difference_Expr::value_range() const { return Difference_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Difference_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return difference_range(low_value(x.lower_) - number_, Wide{x.upper_} - number_);
}

Value_Range Multiply_Op::range(const Value_Range& a, const Value_Range& b) {
  return product_range(low_value(a.lower_), a.upper_, low_value(b.lower_), b.upper_);
}

Value_Range Multiply_Expr::value_range() const { return Multiply_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Multiply_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return product_range(low_value(x.lower_), x.upper_, number_, number_);
}

Value_Range Divide_Op::range(const Value_Range& a, const Value_Range& b) {
  if (quotient_may_wrap(a, b)) return UNBOUNDED_RANGE;
  return {divide_lower_bound(a.lower_, a.upper_, b.lower_, b.upper_),
          divide_upper_bound(a.lower_, a.upper_, b.lower_, b.upper_)};
}

Value_Range Divide_Expr::value_range() const { return Divide_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Divide_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  if (number_ == 0 || quotient_may_wrap(x, {number_, number_})) return UNBOUNDED_RANGE;
  return {divide_number_lower_bound(x.lower_, x.upper_, number_), divide_number_upper_bound(x.lower_, x.upper_, number_)};
}

Value_Range Modulo_Op::range(const Value_Range&, const Value_Range& b) {
  return {0, modulo_upper_bound(b.lower_, b.upper_)};
}

Value_Range Modulo_Expr::value_range() const { return Modulo_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Modulo_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  if (number_ == 0) return UNBOUNDED_RANGE;
  return {modulo_number_lower_bound(x.lower_, x.upper_, number_), modulo_number_upper_bound(x.lower_, x.upper_, number_)};
}

Value_Range Floor_Divide_Expr::value_range() const {
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (quotient_may_wrap(a, b)) return UNBOUNDED_RANGE;
  return {floor_divide_lower_bound(a.lower_, a.upper_, b.lower_, b.upper_),
          floor_divide_upper_bound(a.lower_, a.upper_, b.lower_, b.upper_)};
}

Value_Range Floor_Divide_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  if (number_ == 0 || quotient_may_wrap(x, {number_, number_})) return UNBOUNDED_RANGE;
  return {floor_divide_number_lower_bound(x.lower_, x.upper_, number_),
          floor_divide_number_upper_bound(x.lower_, x.upper_, number_)};
}

// ---- Rewrites ----

namespace {

// Add and multiply: canonical order, then a known operand becomes the Number form.
template <class Number_Form, class Node>
Expr_Ptr optimise_commutative(Node& node, Expr_Ptr ptr) {
  ASSERT(ptr.get() == &node);
  if (operands_exchange(*node.expr1_, *node.expr2_)) std::swap(node.expr1_, node.expr2_);
  const Value_Range a = range_of(*node.expr1_);
  const Value_Range b = range_of(*node.expr2_);
  if (a.fixed())
    return then(std::move(node.expr1_), make_node<Number_Form>(std::move(node.expr2_), a.lower_));
  if (b.fixed())
    return optimise_expression(
        make_return_first(make_node<Number_Form>(std::move(node.expr1_), b.lower_), std::move(node.expr2_)));
  return optimise_de(std::move(ptr));
}

// A known divisor becomes the Number form, the divisor still evaluated after the dividend. A
// divisor that may fail stays where it is when the Number form may fail too (a divisor of 0, or
// -1 with the most negative dividend): that failure would come before the divisor's own, which
// comes first as written.
template <class Number_Form, class Node>
Expr_Ptr optimise_known_divisor(Node& node, Expr_Ptr ptr) {
  const Value_Range b = range_of(*node.expr2_);
  if (b.fixed() && !((b.lower_ == 0 || b.lower_ == -1) && (node.expr2_->flags() & FLAG_MAY_FAIL)))
    return optimise_expression(
        make_return_first(make_node<Number_Form>(std::move(node.expr1_), b.lower_), std::move(node.expr2_)));
  return optimise_de(std::move(ptr));
}

}  // namespace

Expr_Ptr Add_Expr::optimise(Expr_Ptr ptr) { return optimise_commutative<Add_Number_Expr>(*this, std::move(ptr)); }

Expr_Ptr Multiply_Expr::optimise(Expr_Ptr ptr) {
  return optimise_commutative<Multiply_Number_Expr>(*this, std::move(ptr));
}

Expr_Ptr Add_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 0) return std::move(expr_);
  const Value_Range x = range_of(*expr_);
  if (x.fixed()) return then(std::move(expr_), constant(Add_Op::compute(x.lower_, number_)));
  return optimise_sne(std::move(ptr));
}

Expr_Ptr Subtract_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (a.fixed())
    return then(std::move(expr1_),
                make_node<Add_Number_Expr>(make_node<Negate_Expr>(std::move(expr2_)), a.lower_));
  if (b.fixed())
    return optimise_expression(
        make_return_first(make_node<Add_Number_Expr>(std::move(expr1_), wrapping_negate(b.lower_)), std::move(expr2_)));
  return optimise_de(std::move(ptr));
}

Expr_Ptr Difference_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (a.fixed()) return then(std::move(expr1_), make_node<Difference_Number_Expr>(std::move(expr2_), a.lower_));
  if (b.fixed())
    return optimise_expression(make_return_first(
        make_node<Difference_Number_Expr>(std::move(expr1_), b.lower_), std::move(expr2_)));
  // a is never below b: the difference is a - b, unless the subtraction could wrap.
  if (a.lower_ >= b.upper_ && difference_fits(low_value(a.lower_), a.upper_, low_value(b.lower_), b.upper_))
    return optimise_expression(make_node<Subtract_Expr>(std::move(expr1_), std::move(expr2_)));
  return optimise_de(std::move(ptr));
}

Expr_Ptr Difference_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 0) return optimise_expression(make_node<Abs_Function>(std::move(expr_)));
  const Value_Range x = range_of(*expr_);
  if (x.fixed()) return then(std::move(expr_), constant(Difference_Op::compute(x.lower_, number_)));
  const bool fits = difference_fits(low_value(x.lower_), x.upper_, number_, number_);
  if (x.lower_ >= number_ && fits)
    return optimise_expression(make_node<Add_Number_Expr>(std::move(expr_), wrapping_negate(number_)));
  if (x.upper_ <= number_ && fits)
    return optimise_expression(
        make_node<Add_Number_Expr>(make_node<Negate_Expr>(std::move(expr_)), number_));
  return optimise_sne(std::move(ptr));
}

Expr_Ptr Multiply_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == -1) return optimise_expression(make_node<Negate_Expr>(std::move(expr_)));
  if (number_ == 1) return std::move(expr_);
  if (number_ == 0) return then(std::move(expr_), constant(0));
  const Value_Range x = range_of(*expr_);
  if (x.fixed()) return then(std::move(expr_), constant(Multiply_Op::compute(x.lower_, number_)));
  return optimise_sne(std::move(ptr));
}

Expr_Ptr Divide_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_known_divisor<Divide_Number_Expr>(*this, std::move(ptr));
}

Expr_Ptr Divide_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == -1) return optimise_expression(make_node<Negate_Expr>(std::move(expr_)));
  if (number_ == 1) return std::move(expr_);
  if (number_ == 0) return then(std::move(expr_), new_error_expr(INVALID_DIVISION));
  const Value_Range x = range_of(*expr_);
  const int64_t q = checked_divide(x.lower_, number_, INVALID_DIVISION);
  if (q == checked_divide(x.upper_, number_, INVALID_DIVISION)) return then(std::move(expr_), constant(q));
  return optimise_sne(std::move(ptr));
}

Expr_Ptr Modulo_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_known_divisor<Modulo_Number_Expr>(*this, std::move(ptr));
}

Expr_Ptr Modulo_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1 || number_ == -1) return then(std::move(expr_), constant(0));
  if (number_ == 0) return then(std::move(expr_), new_error_expr(INVALID_MODULUS));
  if (number_ < 0) number_ = -number_;  // the value does not depend on the divisor's sign
  const Value_Range x = range_of(*expr_);
  if (x.lower_ <= number_ - MAX) return optimise_sne(std::move(ptr));
  const int64_t r = checked_modulus(x.lower_, number_, INVALID_MODULUS);
  const int64_t base = x.lower_ - r;  // the multiple of the divisor at or below the lower bound
  if (Wide{x.upper_} >= Wide{base} + number_) return optimise_sne(std::move(ptr));
  return optimise_expression(make_node<Add_Number_Expr>(std::move(expr_), -base));
}

Expr_Ptr Floor_Divide_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if ((a.lower_ < 0 || b.lower_ < 0) && (a.upper_ > 0 || b.upper_ > 0))
    return optimise_known_divisor<Floor_Divide_Number_Expr>(*this, std::move(ptr));
  // The quotient is never negative: floored and truncated division agree.
  return optimise_expression(make_node<Divide_Expr>(std::move(expr1_), std::move(expr2_)));
}

Expr_Ptr Floor_Divide_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == -1) return optimise_expression(make_node<Negate_Expr>(std::move(expr_)));
  if (number_ == 1) return std::move(expr_);
  if (number_ == 0) return then(std::move(expr_), new_error_expr(INVALID_DIVISION));
  const Value_Range x = range_of(*expr_);
  if ((number_ > 0 && x.lower_ >= 0) || (number_ < 0 && x.upper_ <= 0))
    return optimise_expression(make_node<Divide_Number_Expr>(std::move(expr_), number_));
  const int64_t q = floor_quotient(x.lower_, number_);
  if (q == floor_quotient(x.upper_, number_)) return then(std::move(expr_), constant(q));
  return optimise_sne(std::move(ptr));
}
