// Logarithms, powers and roots (with the fixed exponent and degree forms), pow_bound, and the
// highest common factor and lowest common multiple of two operands.
//
// A lower bound of -9223372036854775807 also admits the most negative value, which wrapping
// arithmetic makes: bounds hold for it, and folds that read a fixed value skip such a bound.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "assertion.h"
#include "combinations.h"
#include "expr_error.h"
#include "expr_helpers.h"
#include "expr_main_functions.h"
#include "expr_main_rewrite.h"
#include "expr_utils.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "messages.h"
#include "number_theory.h"

using namespace main_rewrite;

namespace {

const char* const INVALID_LOGARITHM = "Invalid logarithm.";
const char* const INVALID_POWER = "Invalid power.";
const char* const INVALID_ROOT = "Invalid root.";

constexpr int64_t MOST_NEGATIVE = std::numeric_limits<int64_t>::min();

bool admits_most_negative(const Value_Range& r) { return r.lower_ <= -INTEGER_BOUND; }

// (a ; (b ; value)), optimised again.
Expr_Ptr then_both(Expr_Ptr a, Expr_Ptr b, Expr_Ptr value) {
  return optimise_expression(make_sequence_then_constant(std::move(a), std::move(b), std::move(value)));
}

// (a ; (b ; the value computed now)), or the error that computing it raises.
template <class Compute>
Expr_Ptr then_both_folded(Expr_Ptr a, Expr_Ptr b, Compute compute) {
  Expr_Ptr value;
  try {
    value = constant(compute());
  } catch (const std::runtime_error& error) {
    value = new_error_expr(error.what());
  }
  return then_both(std::move(a), std::move(b), std::move(value));
}

// The logarithms: a base below 2 or an argument below 1 throughout fails, the class's shortcut
// gives a value known from the bounds, two fixed operands fold.
template <class Node, class Shortcut>
Expr_Ptr optimise_logarithm(Node& node, Expr_Ptr& ptr, Shortcut shortcut) {
  const Value_Range b = range_of(*node.expr1_);
  const Value_Range x = range_of(*node.expr2_);
  if (b.upper_ < 2 || x.upper_ <= 0)
    return then_both(std::move(node.expr1_), std::move(node.expr2_), new_error_expr(INVALID_LOGARITHM));
  if (const std::optional<int64_t> value = shortcut(b, x))
    return then_both(std::move(node.expr1_), std::move(node.expr2_), constant(*value));
  if (!b.fixed() || !x.fixed()) return optimise_de(std::move(ptr));
  return then_both_folded(std::move(node.expr1_), std::move(node.expr2_), [&] { return Node::compute(b.upper_, x.upper_); });
}

using Root_Kernel = int64_t (*)(int64_t, int64_t);

// K(k, x) at a lower end of x that may stand for the most negative value.
int64_t root_at_lower_end(Root_Kernel root, int64_t k, int64_t x_lower) {
  if (x_lower > -INTEGER_BOUND) return root(k, x_lower);
  return std::max(root(k, MOST_NEGATIVE), -INTEGER_BOUND);
}

// The rules R-U and R-L: the bounds of a root over a range of degrees and radicands.
Value_Range root_range(Root_Kernel root, const Value_Range& k, const Value_Range& x) {
  int64_t upper = INTEGER_BOUND;
  if (x.upper_ >= 0) {
    if (k.lower_ >= 1)
      upper = root(k.lower_, x.upper_);
    else if (k.upper_ >= 1)
      upper = x.upper_;
  } else if (k.upper_ >= 1) {
    if (k.upper_ % 2 != 0)
      upper = root(k.upper_, x.upper_);
    else if (k.lower_ < k.upper_)
      upper = root(k.upper_ - 1, x.upper_);
  }
  int64_t lower = -INTEGER_BOUND;
  if (k.upper_ >= 1) {
    const int64_t d = std::max<int64_t>(k.lower_, 1);
    if (x.lower_ >= 0)
      lower = root(k.upper_, x.lower_);
    else if (d % 2 != 0)
      lower = root_at_lower_end(root, d, x.lower_);
    else if (d < k.upper_)
      lower = root_at_lower_end(root, d + 1, x.lower_);
    else
      lower = x.upper_ < 0 ? -INTEGER_BOUND : 0;
  }
  return {lower, upper};
}

// The fixed-degree forms: root(q, x) over x's range.
Value_Range fixed_root_range(Root_Kernel root, int64_t q, const Value_Range& x) {
  if (q < 1) return UNBOUNDED_RANGE;
  const bool even = q % 2 == 0;
  const int64_t upper = x.upper_ < 0 && even ? INTEGER_BOUND : root(q, x.upper_);
  int64_t lower = 0;
  if (x.lower_ < 0 && even)
    lower = x.upper_ < 0 ? -INTEGER_BOUND : 0;
  else
    lower = root_at_lower_end(root, q, x.lower_);
  return {lower, upper};
}

// The steps that root and xroot share; Square and Fixed are the classes the upper variant
// names in their place.
template <class Square, class Fixed, class Node>
Expr_Ptr optimise_root(Node& node, Expr_Ptr& ptr) {
  const Value_Range k = range_of(*node.expr1_);
  const Value_Range x = range_of(*node.expr2_);
  if (k.upper_ < 1) return then_both(std::move(node.expr1_), std::move(node.expr2_), new_error_expr(INVALID_ROOT));
  if (!k.fixed()) return optimise_de(std::move(ptr));
  if (k.lower_ == 1) return then(std::move(node.expr1_), std::move(node.expr2_));
  // The square root fails with a message of its own: only a radicand that never fails takes it.
  if (k.lower_ == 2 && x.lower_ >= 0) return then(std::move(node.expr1_), make_node<Square>(std::move(node.expr2_)));
  return then(std::move(node.expr1_), make_node<Fixed>(std::move(node.expr2_), k.lower_));
}

template <class Cube, class Square, class Node>
Expr_Ptr optimise_fixed_root(Node& node, Expr_Ptr& ptr) {
  const int64_t q = node.number_;
  const Value_Range x = range_of(*node.expr_);
  if (q < 1) return optimise_nse(std::move(ptr));
  if (q == 3) return optimise_expression(make_node<Cube>(std::move(node.expr_)));
  if (q == 2 && x.lower_ >= 0) return optimise_expression(make_node<Square>(std::move(node.expr_)));
  if (q == 1) return std::move(node.expr_);
  if (q % 2 != 0 && x.fixed() && x.lower_ == 1) return std::move(node.expr_);
  if (q % 2 == 0) {
    if (x.lower_ >= 0 && x.upper_ <= 1) return std::move(node.expr_);
    if (x.upper_ < 0) return fail_with(std::move(node.expr_), INVALID_ROOT);
  }
  if (!x.fixed() || admits_most_negative(x)) return optimise_nse(std::move(ptr));
  return then(std::move(node.expr_), constant(Node::compute(x.lower_, q)));
}

// ---- hcf and lcm ----

uint64_t common_factor_of(int64_t a, int64_t b) { return gcd_unsigned(magnitude(a), magnitude(b)); }

// |a| / g * |b| when it fits, else nothing (either operand the most negative value never fits).
bool common_multiple_of(int64_t a, int64_t b, int64_t& result) {
  if (a == 0 || b == 0) {
    result = 0;
    return true;
  }
  const uint64_t x = magnitude(a);
  const uint64_t y = magnitude(b);
  const uint64_t reduced = x / gcd_unsigned(x, y);
  if (reduced > static_cast<uint64_t>(INTEGER_BOUND) / y) return false;
  result = static_cast<int64_t>(reduced * y);
  return true;
}

int64_t largest_magnitude(const Value_Range& r) { return std::max(r.upper_, -r.lower_); }

bool holds_zero(const Value_Range& r) { return r.lower_ <= 0 && r.upper_ >= 0; }

// The rewrites that lcm and xlcm share (steps 1 to 4); nothing when none applies. The absolute
// value wraps for the most negative value, whose multiple never fits: it is not used then.
template <class Node>
Expr_Ptr optimise_multiple_by_unit(Node& node) {
  const Value_Range a = range_of(*node.expr1_);
  const Value_Range b = range_of(*node.expr2_);
  const auto unit = [](const Value_Range& r) { return r.fixed() && (r.lower_ == 1 || r.lower_ == -1); };
  if (unit(a) && !admits_most_negative(b))
    return then(std::move(node.expr1_), make_node<Abs_Function>(std::move(node.expr2_)));
  if (always_zero(a)) return return_first(std::move(node.expr1_), std::move(node.expr2_));
  if (unit(b) && !admits_most_negative(a))
    return return_first(make_node<Abs_Function>(std::move(node.expr1_)), std::move(node.expr2_));
  if (always_zero(b)) return then(std::move(node.expr1_), std::move(node.expr2_));
  return nullptr;
}

template <class Node>
std::ostream& print_pair_function(const Node& node, std::ostream& out) {
  print_typed_operand(out, Print_Item(Node::name, true));
  out << Node::opening;
  node.expr1_->print(out) << ',';
  return node.expr2_->print(out) << Node::closing;
}

template <class Node>
void put_in_canonical_order(Node& node) {
  if (operands_exchange(*node.expr1_, *node.expr2_)) std::swap(node.expr1_, node.expr2_);
}

}  // namespace

// ---- The fixed-number template ----

template <class Derived, class Base>
Property_Word Fixed_Number_Function<Derived, Base>::flags() const {
  const Property_Word word = Base::flags();
  return Derived::fails(range_of(*this->expr_), this->number_) ? word | FLAG_MAY_FAIL : word;
}

template <class Derived, class Base>
Property_Word Fixed_Number_Function<Derived, Base>::static_flags() const {
  const Property_Word word = Base::static_flags();
  return Derived::fails_statically(this->number_) ? word | FLAG_MAY_FAIL : word;
}

template <class Derived, class Base>
std::ostream& Fixed_Number_Function<Derived, Base>::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item(Derived::name, true));
  out << '(';
  if constexpr (std::is_same_v<Base, Single_Number_Expression>) {
    this->expr_->print(out) << ',' << this->number_;
  } else {
    out << this->number_ << ',';
    this->expr_->print(out);
  }
  return out << ')';
}

template class Fixed_Number_Function<Pow_Number_Function, Single_Number_Expression>;
template class Fixed_Number_Function<Number_Root_Function, Number_Single_Expression>;
template class Fixed_Number_Function<Number_Upper_Root_Function, Number_Single_Expression>;

// ---- Logarithms ----

int64_t Log_Function::compute(int64_t b, int64_t x) { return integer_log(b, x, INVALID_LOGARITHM); }
bool Log_Function::fails(const Value_Range& b, const Value_Range& x) { return b.lower_ < 2 || x.lower_ <= 0; }

Value_Range Log_Function::value_range() const {
  const Value_Range b = range_of(*expr1_);
  const Value_Range x = range_of(*expr2_);
  return {log_lower_bound(b.upper_, x.lower_, x.upper_), log_upper_bound(b.lower_, b.upper_, x.upper_)};
}

Expr_Ptr Log_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_logarithm(*this, ptr, [](const Value_Range& b, const Value_Range& x) -> std::optional<int64_t> {
    if (x.lower_ > 0 && b.lower_ > x.upper_) return 0;
    return std::nullopt;
  });
}

int64_t Upper_Log_Function::compute(int64_t b, int64_t x) { return integer_log_upper(b, x, INVALID_LOGARITHM); }
bool Upper_Log_Function::fails(const Value_Range& b, const Value_Range& x) { return Log_Function::fails(b, x); }

Value_Range Upper_Log_Function::value_range() const {
  const Value_Range b = range_of(*expr1_);
  const Value_Range x = range_of(*expr2_);
  return {upper_log_lower_bound(b.upper_, x.lower_, x.upper_), upper_log_upper_bound(b.lower_, b.upper_, x.upper_)};
}

// A base of 1 fails, so the shortcuts need a base of at least 2.
Expr_Ptr Upper_Log_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_logarithm(*this, ptr, [](const Value_Range& b, const Value_Range& x) -> std::optional<int64_t> {
    if (b.lower_ < 2) return std::nullopt;
    if (x.fixed() && x.lower_ == 1) return 0;
    if (x.lower_ >= 2 && x.upper_ <= b.lower_) return 1;
    return std::nullopt;
  });
}

// ---- Powers ----

int64_t Pow_Function::compute(int64_t x, int64_t n) { return checked_power(x, n, INVALID_POWER); }
bool Pow_Function::fails(const Value_Range&, const Value_Range&) { return true; }

Value_Range Pow_Function::value_range() const {
  const Value_Range x = range_of(*expr1_);
  const Value_Range n = range_of(*expr2_);
  return {pow_lower_bound(x.lower_, x.upper_, n.lower_, n.upper_), pow_upper_bound(x.lower_, x.upper_, n.lower_, n.upper_)};
}

Expr_Ptr Pow_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range x = range_of(*expr1_);
  const Value_Range n = range_of(*expr2_);
  if (n.upper_ < 0) return then_both(std::move(expr1_), std::move(expr2_), new_error_expr(INVALID_POWER));
  if (n.fixed())
    return optimise_expression(make_node<Pow_Number_Function>(make_return_first(std::move(expr1_), std::move(expr2_)), n.lower_));
  // A base of 0 or 1 decides the value only where the exponent never fails.
  if (n.lower_ >= 0 && x.fixed() && x.lower_ == 1) return then_both(std::move(expr1_), std::move(expr2_), constant(1));
  if (n.lower_ >= 0 && always_zero(x)) return then(std::move(expr1_), make_node<Not_Expr>(std::move(expr2_)));
  return optimise_de(std::move(ptr));
}

int64_t Pow_Number_Function::compute(int64_t x, int64_t q) { return checked_power(x, q, INVALID_POWER); }
bool Pow_Number_Function::fails(const Value_Range&, int64_t) { return true; }
bool Pow_Number_Function::fails_statically(int64_t) { return true; }

Value_Range Pow_Number_Function::value_range() const {
  const Value_Range x = range_of(*expr_);
  return {pow_number_lower_bound(x.lower_, x.upper_, number_), pow_number_upper_bound(x.lower_, x.upper_, number_)};
}

Expr_Ptr Pow_Number_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range x = range_of(*expr_);
  if (number_ == 1) return std::move(expr_);
  if (number_ == 0) return then(std::move(expr_), constant(1));
  if (!x.fixed()) return optimise_sne(std::move(ptr));
  // Every power from 2 on of -9223372036854775807 and of the most negative value fails alike.
  const int64_t q = number_;
  Expr_Ptr value;
  try {
    value = constant(compute(x.lower_, q));
  } catch (const std::runtime_error& error) {
    value = new_error_expr(error.what());
  }
  return then(std::move(expr_), std::move(value));
}

int64_t Power_Bound_Function::compute(int64_t x) {
  const uint64_t m = magnitude(x);
  if (m < 2) return INTEGER_BOUND;
  const uint64_t limit = static_cast<uint64_t>(INTEGER_BOUND);
  uint64_t product = m;
  int64_t j = 1;
  while (product <= limit / m) {
    product *= m;
    ++j;
  }
  return j;
}
bool Power_Bound_Function::fails(const Value_Range&) { return false; }
Value_Range Power_Bound_Function::value_range() const { return {1, INTEGER_BOUND}; }

Expr_Ptr Power_Bound_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range x = range_of(*expr_);
  if (x.lower_ >= -1 && x.upper_ <= 1) return then(std::move(expr_), constant(INTEGER_BOUND));
  return optimise_se(std::move(ptr));
}

// ---- Roots ----

int64_t Root_Function::compute(int64_t k, int64_t x) { return integer_root(k, x); }
bool Root_Function::fails(const Value_Range& k, const Value_Range& x) { return k.lower_ <= 0 || x.lower_ < 0; }
Value_Range Root_Function::value_range() const { return root_range(integer_root, range_of(*expr1_), range_of(*expr2_)); }

Expr_Ptr Root_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_root<Sqrt_Function, Number_Root_Function>(*this, ptr);
}

int64_t Upper_Root_Function::compute(int64_t k, int64_t x) { return integer_root_upper(k, x); }
bool Upper_Root_Function::fails(const Value_Range& k, const Value_Range& x) { return k.lower_ <= 0 || x.lower_ < 0; }

Value_Range Upper_Root_Function::value_range() const {
  return root_range(integer_root_upper, range_of(*expr1_), range_of(*expr2_));
}

Expr_Ptr Upper_Root_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_root<Upper_Sqrt_Function, Number_Upper_Root_Function>(*this, ptr);
}

int64_t Number_Root_Function::compute(int64_t x, int64_t q) { return integer_root(q, x); }
bool Number_Root_Function::fails(const Value_Range& x, int64_t q) { return q < 1 || (q % 2 == 0 && x.lower_ < 0); }
bool Number_Root_Function::fails_statically(int64_t q) { return q < 1 || q % 2 == 0; }
Value_Range Number_Root_Function::value_range() const { return fixed_root_range(integer_root, number_, range_of(*expr_)); }

Expr_Ptr Number_Root_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_fixed_root<Cbrt_Function, Sqrt_Function>(*this, ptr);
}

int64_t Number_Upper_Root_Function::compute(int64_t x, int64_t q) { return integer_root_upper(q, x); }
bool Number_Upper_Root_Function::fails(const Value_Range& x, int64_t q) {
  return q < 1 || (q % 2 == 0 && x.lower_ < 0);
}
bool Number_Upper_Root_Function::fails_statically(int64_t q) { return q < 1 || q % 2 == 0; }

Value_Range Number_Upper_Root_Function::value_range() const {
  return fixed_root_range(integer_root_upper, number_, range_of(*expr_));
}

Expr_Ptr Number_Upper_Root_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_fixed_root<Upper_Cbrt_Function, Upper_Sqrt_Function>(*this, ptr);
}

// ---- Highest common factor ----

// The factor of the most negative value and 0 (or itself) is 2^63, which wraps as the absolute
// value does.
int64_t Hcf_Function::compute(int64_t a, int64_t b) { return static_cast<int64_t>(common_factor_of(a, b)); }
bool Hcf_Function::fails(const Value_Range&, const Value_Range&) { return false; }

Value_Range Hcf_Function::value_range() const {
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  const bool wraps = (admits_most_negative(a) && (holds_zero(b) || admits_most_negative(b))) ||
                     (admits_most_negative(b) && holds_zero(a));
  const int64_t lower = wraps ? -INTEGER_BOUND : (never_zero(a) || never_zero(b) ? 1 : 0);
  return {lower, std::max(largest_magnitude(a), largest_magnitude(b))};
}

std::ostream& Hcf_Function::print(std::ostream& out) const { return print_pair_function(*this, out); }

Any_Expression Hcf_Function::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return main_detail::effects_of_both(std::move(expr1_), std::move(expr2_));
}

Expr_Ptr Hcf_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  put_in_canonical_order(*this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  const auto fixed_at = [](const Value_Range& r, int64_t v) { return r.fixed() && r.lower_ == v; };
  if (fixed_at(a, 1) || fixed_at(a, -1)) return then_both(std::move(expr1_), std::move(expr2_), constant(1));
  if (fixed_at(a, 0) || fixed_at(b, -1)) return then(std::move(expr1_), make_node<Abs_Function>(std::move(expr2_)));
  if (fixed_at(b, 1)) return then(std::move(expr1_), std::move(expr2_));
  if (fixed_at(b, 0)) return return_first(make_node<Abs_Function>(std::move(expr1_)), std::move(expr2_));
  if (a.fixed() && b.fixed() && !admits_most_negative(a) && !admits_most_negative(b))
    return then_both(std::move(expr1_), std::move(expr2_), constant(compute(a.lower_, b.lower_)));
  // A fixed negative second operand without effects gives way to its magnitude.
  if (b.fixed() && b.lower_ < 0 && !admits_most_negative(b) && expr2_->flags() == 0) {
    expr2_ = constant(-b.lower_);
    return optimise_expression(std::move(ptr));
  }
  return optimise_de(std::move(ptr));
}

// ---- Lowest common multiples ----

int64_t Lcm_Function::compute(int64_t a, int64_t b) {
  int64_t result = 0;
  if (!common_multiple_of(a, b, result)) throw std::runtime_error(INVALID_LCM);
  return result;
}
bool Lcm_Function::fails(const Value_Range&, const Value_Range&) { return true; }

Value_Range Lcm_Function::value_range() const {
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  const auto smallest_magnitude = [](const Value_Range& r) { return std::min(r.upper_ < 0 ? -r.upper_ : r.upper_, r.lower_ < 0 ? -r.lower_ : r.lower_); };
  const int64_t lower = holds_zero(a) || holds_zero(b) ? 0 : std::max(smallest_magnitude(a), smallest_magnitude(b));
  return {lower, multiply_with_infinity(largest_magnitude(a), largest_magnitude(b))};
}

std::ostream& Lcm_Function::print(std::ostream& out) const { return print_pair_function(*this, out); }

// The multiple is dropped with its value only where it always fits.
Any_Expression Lcm_Function::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (multiply_with_infinity(largest_magnitude(a), largest_magnitude(b)) == INTEGER_BOUND) return Any_Expression(std::move(ptr));
  return main_detail::effects_of_both(std::move(expr1_), std::move(expr2_));
}

Expr_Ptr Lcm_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  put_in_canonical_order(*this);
  if (Expr_Ptr shorter = optimise_multiple_by_unit(*this)) return shorter;
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (!a.fixed() || !b.fixed() || admits_most_negative(a) || admits_most_negative(b)) return optimise_de(std::move(ptr));
  return then_both_folded(std::move(expr1_), std::move(expr2_), [&] { return compute(a.lower_, b.lower_); });
}

int64_t Can_Lcm_Function::compute(int64_t a, int64_t b) {
  int64_t result = 0;
  return common_multiple_of(a, b, result) ? result : -1;
}
bool Can_Lcm_Function::fails(const Value_Range&, const Value_Range&) { return false; }

Value_Range Can_Lcm_Function::value_range() const {
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  return {-1, multiply_with_infinity(largest_magnitude(a), largest_magnitude(b))};
}

std::ostream& Can_Lcm_Function::print(std::ostream& out) const { return print_pair_function(*this, out); }

Any_Expression Can_Lcm_Function::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return main_detail::effects_of_both(std::move(expr1_), std::move(expr2_));
}

Expr_Ptr Can_Lcm_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  put_in_canonical_order(*this);
  if (Expr_Ptr shorter = optimise_multiple_by_unit(*this)) return shorter;
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (!a.fixed() || !b.fixed() || admits_most_negative(a) || admits_most_negative(b)) return optimise_de(std::move(ptr));
  return then_both(std::move(expr1_), std::move(expr2_), constant(compute(a.lower_, b.lower_)));
}
