// pair, clamp, xsign, xdist, cyc_diff, range and xrange.
//
// Bound comparisons read a lower bound of -9223372036854775807 as the most negative value, which
// wrapping arithmetic can produce, so that no rewrite relies on an order that value breaks.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "assertion.h"
#include "expr_main_functions.h"
#include "expr_main_operators.h"
#include "expr_main_rewrite.h"
#include "expr_main_wide.h"
#include "expr_utils.h"
#include "kernels_list.h"
#include "number_theory.h"
#include "standin_builtin_messages.h"
#include "standin_return_nodes.h"

using namespace main_rewrite;
using main_wide::Wide;
using main_wide::low_value;

// ---- Shared template ----

template <class Derived>
std::ostream& Ternary_Function<Derived>::print(std::ostream& out) const {
  out << Derived::name << '(';
  this->expr1_->print(out) << ',';
  this->expr2_->print(out) << ',';
  return this->expr3_->print(out) << ')';
}

template <class Derived>
Any_Expression Ternary_Function<Derived>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if constexpr (std::is_same_v<Derived, Cyclic_Difference_Function>)
    if (static_cast<const Derived*>(this)->may_fail_itself()) return Any_Expression(std::move(ptr));
  return ::side_effects(make_expr_expr(std::move(this->expr1_), make_expr_expr(std::move(this->expr2_), std::move(this->expr3_))));
}

template class Ternary_Function<Clamp_Function>;
template class Ternary_Function<Step_Sign_Function>;
template class Ternary_Function<Step_Distance_Function>;
template class Ternary_Function<Range_Function>;
template class Ternary_Function<Step_Range_Function>;
template class Ternary_Function<Cyclic_Difference_Function>;

namespace {

// What the bounds of i, j and k say of i's place relative to the interval of j and k.
struct Placement {
  bool above;   // i is always above both j and k
  bool below;   // i is always below both
  bool inside;  // i always lies between them, ends included
  bool not_below;  // i is never below the interval (at least both j and k)
  bool not_above;  // i is never above it (at most both)
};

Placement placement(const Expression& i, const Expression& j, const Expression& k) {
  const Value_Range ri = range_of(i);
  const Value_Range rj = range_of(j);
  const Value_Range rk = range_of(k);
  const Wide il = low_value(ri.lower_), jl = low_value(rj.lower_), kl = low_value(rk.lower_);
  const Wide iu = ri.upper_, ju = rj.upper_, ku = rk.upper_;
  Placement p{};
  p.above = il > ju && il > ku;
  p.below = iu < jl && iu < kl;
  p.not_below = il >= ju && il >= ku;
  p.not_above = iu <= jl && iu <= kl;
  p.inside = (il >= ju && kl >= iu) || (jl >= iu && il >= ku);
  return p;
}

int64_t wrapping_difference(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

Expr_Ptr then_three(Expr_Ptr i, Expr_Ptr j, Expr_Ptr k, Expr_Ptr last) {
  return optimise_expression(make_expr_expr(std::move(i), make_sequence_then_constant(std::move(j), std::move(k), std::move(last))));
}

}  // namespace

// ---- pair ----

int64_t Pair_Function::compute(int64_t i, int64_t j) {
  if (i < 0 || j < 0) throw std::runtime_error(invalid_use_of_function_message("pair"));
  return pair_value(i, j);
}

namespace {

// The exact value of pair at the upper bounds (the largest value), or more than
// 9223372036854775807 when it does not fit.
Wide pair_upper(const Value_Range& i, const Value_Range& j) {
  const Wide ui = std::max<int64_t>(i.upper_, 0);
  const Wide uj = std::max<int64_t>(j.upper_, 0);
  const Wide f = ui + uj;
  if (f > max_triangle_argument()) return main_wide::WIDE_MAX + 1;
  return f * (f + 1) / 2 + uj;
}

}  // namespace

// A negative operand fails, and so does a value that does not fit.
bool Pair_Function::fails(const Value_Range& i, const Value_Range& j) {
  return i.lower_ < 0 || j.lower_ < 0 || pair_upper(i, j) > INTEGER_BOUND;
}

Value_Range Pair_Function::value_range() const {
  return {0, static_cast<int64_t>(std::min<Wide>(pair_upper(range_of(*expr1_), range_of(*expr2_)), INTEGER_BOUND))};
}

Expr_Ptr Pair_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_de(std::move(ptr));
}

// ---- clamp ----

int64_t Clamp_Function::compute(int64_t i, int64_t j, int64_t k) { return std::clamp(i, std::min(j, k), std::max(j, k)); }

// The value grows with each operand, so the bounds are the values at the operands' bounds.
Value_Range Clamp_Function::value_range() const {
  const Value_Range i = range_of(*expr1_), j = range_of(*expr2_), k = range_of(*expr3_);
  return {compute(i.lower_, j.lower_, k.lower_), compute(i.upper_, j.upper_, k.upper_)};
}

Expr_Ptr Clamp_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Placement p = placement(*expr1_, *expr2_, *expr3_);
  if (p.not_above) return then(std::move(expr1_), make_node<Min_Expr>(std::move(expr2_), std::move(expr3_)));
  if (p.not_below) return then(std::move(expr1_), make_node<Max_Expr>(std::move(expr2_), std::move(expr3_)));
  if (p.inside) return optimise_expression(make_return_function3(std::move(expr1_), std::move(expr2_), std::move(expr3_)));
  return optimise_te(std::move(ptr));
}

// ---- xsign ----

int64_t Step_Sign_Function::compute(int64_t i, int64_t j, int64_t k) {
  if (i < std::min(j, k)) return -1;
  return i > std::max(j, k) ? 1 : 0;
}

Value_Range Step_Sign_Function::value_range() const { return {-1, 1}; }

Expr_Ptr Step_Sign_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr1_), j = range_of(*expr2_), k = range_of(*expr3_);
  const Wide il = low_value(i.lower_);
  if (il > j.upper_)
    return optimise_expression(make_node<Greater_Expr>(std::move(expr1_), make_expr_expr(std::move(expr2_), std::move(expr3_))));
  if (il > k.upper_)
    return optimise_expression(make_node<Greater_Expr>(std::move(expr1_), make_return_first(std::move(expr2_), std::move(expr3_))));
  if (i.upper_ < low_value(j.lower_))
    return optimise_expression(make_node<Negate_Expr>(
        make_node<Less_Expr>(std::move(expr1_), make_expr_expr(std::move(expr2_), std::move(expr3_)))));
  if (i.upper_ < low_value(k.lower_))
    return optimise_expression(make_node<Negate_Expr>(
        make_node<Less_Expr>(std::move(expr1_), make_return_first(std::move(expr2_), std::move(expr3_)))));
  return optimise_te(std::move(ptr));
}

// ---- xdist ----

int64_t Step_Distance_Function::compute(int64_t i, int64_t j, int64_t k) {
  const int64_t lo = std::min(j, k);
  const int64_t hi = std::max(j, k);
  if (i < lo) return wrapping_difference(i, lo);
  return i > hi ? wrapping_difference(i, hi) : 0;
}

// The exact differences at the ends; no bounds when a difference may wrap.
Value_Range Step_Distance_Function::value_range() const {
  const Value_Range i = range_of(*expr1_), j = range_of(*expr2_), k = range_of(*expr3_);
  const Wide il = low_value(i.lower_), jl = low_value(j.lower_), kl = low_value(k.lower_);
  const Wide iu = i.upper_;
  const Wide least_hi = std::max(jl, kl), least_lo = std::min(jl, kl);
  const Wide most_hi = std::max<Wide>(j.upper_, k.upper_), most_lo = std::min<Wide>(j.upper_, k.upper_);
  const Wide upper = least_hi < iu ? iu - least_hi : (least_lo <= iu ? 0 : iu - least_lo);
  const Wide lower = most_hi < il ? il - most_hi : (most_lo <= il ? 0 : il - most_lo);
  // No difference of any ends may wrap.
  if (iu - least_lo > main_wide::WIDE_MAX || il - most_hi < main_wide::WIDE_MIN) return UNBOUNDED_RANGE;
  return main_wide::wrapped_range(lower, upper);
}

Expr_Ptr Step_Distance_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Placement p = placement(*expr1_, *expr2_, *expr3_);
  // max(i - hi, 0) and min(i - lo, 0) agree with the node only while the difference cannot wrap.
  const Value_Range range = value_range();
  const bool bounded = range.lower_ > -INTEGER_BOUND || range.upper_ < INTEGER_BOUND;
  if (p.not_below && bounded)
    return optimise_expression(make_node<Max_Number_Expr>(
        make_node<Subtract_Expr>(std::move(expr1_), make_node<Max_Expr>(std::move(expr2_), std::move(expr3_))), 0));
  if (p.not_above && bounded)
    return optimise_expression(make_node<Min_Number_Expr>(
        make_node<Subtract_Expr>(std::move(expr1_), make_node<Min_Expr>(std::move(expr2_), std::move(expr3_))), 0));
  if (p.inside) return then_three(std::move(expr1_), std::move(expr2_), std::move(expr3_), constant(0));
  return optimise_te(std::move(ptr));
}

// ---- range and xrange ----

int64_t Range_Function::compute(int64_t i, int64_t j, int64_t k) { return i >= std::min(j, k) && i <= std::max(j, k); }
Value_Range Range_Function::value_range() const { return {0, 1}; }

Expr_Ptr Range_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Placement p = placement(*expr1_, *expr2_, *expr3_);
  if (p.above || p.below) return then_three(std::move(expr1_), std::move(expr2_), std::move(expr3_), constant(0));
  if (p.inside) return then_three(std::move(expr1_), std::move(expr2_), std::move(expr3_), constant(1));
  return optimise_te(std::move(ptr));
}

int64_t Step_Range_Function::compute(int64_t i, int64_t j, int64_t k) { return Range_Function::compute(i, j, k) ? i : 0; }

Value_Range Step_Range_Function::value_range() const {
  const Value_Range i = range_of(*expr1_);
  return {std::min<int64_t>(i.lower_, 0), std::max<int64_t>(i.upper_, 0)};
}

Expr_Ptr Step_Range_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Placement p = placement(*expr1_, *expr2_, *expr3_);
  if (p.above || p.below) return then_three(std::move(expr1_), std::move(expr2_), std::move(expr3_), constant(0));
  if (p.inside) return optimise_expression(make_return_function3(std::move(expr1_), std::move(expr2_), std::move(expr3_)));
  return optimise_te(std::move(ptr));
}

// ---- cyc_diff ----

int64_t Cyclic_Difference_Function::compute(int64_t n, int64_t j, int64_t k) {
  const uint64_t r = static_cast<uint64_t>(checked_modulus(wrapping_difference(j, k), n, "Invalid modulus."));
  const uint64_t size = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  return static_cast<int64_t>(std::min(r, size - r));
}

// At most half the largest cycle; a cycle of the most negative size has 2^63 places.
Value_Range Cyclic_Difference_Function::value_range() const {
  const Value_Range n = range_of(*expr1_);
  const Wide largest = std::max<Wide>(n.upper_, -low_value(n.lower_));
  return {0, static_cast<int64_t>(std::max<Wide>(largest, 0) / 2)};
}

bool Cyclic_Difference_Function::may_fail_itself() const {
  const Value_Range n = range_of(*expr1_);
  return n.lower_ <= 0 && n.upper_ >= 0;
}

Property_Word Cyclic_Difference_Function::flags() const {
  const Property_Word word = Triple_Expression::flags();
  return may_fail_itself() ? word | FLAG_MAY_FAIL : word;
}
