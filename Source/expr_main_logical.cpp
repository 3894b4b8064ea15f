// The logical operators & ^ |: short-circuit evaluation, the exact-mode digits of an operand
// left out, bounds and rewrites.
#include <memory>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_main_operators.h"
#include "expr_main_rewrite.h"
#include "expr_utils.h"

using namespace main_rewrite;

namespace {

Expr_Ptr boolean(Expr_Ptr x) { return make_node<Boolean_Function>(std::move(x)); }
Expr_Ptr negation(Expr_Ptr x) { return make_node<Not_Expr>(std::move(x)); }

}  // namespace

// ---- a&b and a|b -----------------------------------------------------------------------------

namespace {

// Whether the first operand's range decides the result, or never does.
template <bool is_or>
bool decides(const Value_Range& a) {
  return is_or ? never_zero(a) : always_zero(a);
}
template <bool is_or>
bool passes(const Value_Range& a) {
  return is_or ? always_zero(a) : never_zero(a);
}

}  // namespace

template <class Derived, bool is_or>
int64_t Short_Circuit<Derived, is_or>::evaluate() {
  if ((this->expr1_->evaluate() != 0) == is_or) return is_or;
  return this->expr2_->evaluate() != 0;
}

template <class Derived, bool is_or>
int64_t Short_Circuit<Derived, is_or>::evaluate_exact(int64_t& iteration, int64_t& number) {
  if ((this->expr1_->evaluate_exact(iteration, number) != 0) != is_or)
    return this->expr2_->evaluate_exact(iteration, number) != 0;
  skip_outcomes(*this->expr2_, iteration, number);
  return is_or;
}

template <class Derived, bool is_or>
bool Short_Circuit<Derived, is_or>::is_deterministic() const {
  if (!this->expr1_->is_deterministic()) return false;
  return decides<is_or>(range_of(*this->expr1_)) || this->expr2_->is_deterministic();
}

template <class Derived, bool is_or>
Value_Range Short_Circuit<Derived, is_or>::value_range() const {
  const Value_Range a = range_of(*this->expr1_);
  const Value_Range b = range_of(*this->expr2_);
  if (is_or) return {never_zero(a) || never_zero(b) ? 1 : 0, always_zero(a) && always_zero(b) ? 0 : 1};
  return {never_zero(a) && never_zero(b) ? 1 : 0, always_zero(a) || always_zero(b) ? 0 : 1};
}

template <class Derived, bool is_or>
std::ostream& Short_Circuit<Derived, is_or>::print(std::ostream& out) const {
  return main_detail::print_binary(out, *this->expr1_, is_or ? "|" : "&", *this->expr2_, false);
}

// A first operand that decides gives its result (and: the operand itself, whose value is 0); one
// that never decides gives boolean(b); a flag-free b is evaluated now and either decides or
// leaves boolean(a).
template <class Derived, bool is_or>
Expr_Ptr Short_Circuit<Derived, is_or>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  Expr_Ptr& a = this->expr1_;
  Expr_Ptr& b = this->expr2_;
  const Value_Range ra = range_of(*a);
  if (decides<is_or>(ra)) {
    if (is_or) return then(std::move(a), constant(1));
    return std::move(a);
  }
  if (passes<is_or>(ra)) return then(std::move(a), boolean(std::move(b)));
  if (b->flags() != 0) return optimise_de(std::move(ptr));
  const std::optional<int64_t> value = value_now(*b);
  if (!value) return optimise_de(std::move(ptr));
  if ((*value != 0) == is_or) return then(std::move(a), constant(is_or));
  return optimise_expression(boolean(std::move(a)));
}

template class Short_Circuit<And_Expr, false>;
template class Short_Circuit<Or_Expr, true>;

// ---- a^b --------------------------------------------------------------------------------------

int64_t Xor_Expr::evaluate() {
  const bool a = expr1_->evaluate() != 0;
  return a != (expr2_->evaluate() != 0);
}

int64_t Xor_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  const bool a = expr1_->evaluate_exact(iteration, number) != 0;
  return a != (expr2_->evaluate_exact(iteration, number) != 0);
}

Value_Range Xor_Expr::value_range() const { return {0, 1}; }

std::ostream& Xor_Expr::print(std::ostream& out) const {
  return main_detail::print_binary(out, *expr1_, "^", *expr2_, false);
}

Any_Expression Xor_Expr::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return main_detail::effects_of_both(std::move(expr1_), std::move(expr2_));
}

Expr_Ptr Xor_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (operands_exchange(*expr1_, *expr2_)) std::swap(expr1_, expr2_);
  const Value_Range a = range_of(*expr1_);
  if (always_zero(a)) return then(std::move(expr1_), boolean(std::move(expr2_)));
  if (never_zero(a)) return then(std::move(expr1_), negation(std::move(expr2_)));
  const Value_Range b = range_of(*expr2_);
  if (always_zero(b)) return return_first(boolean(std::move(expr1_)), std::move(expr2_));
  if (b.lower_ <= 0 && b.upper_ >= 0) return optimise_de(std::move(ptr));
  return return_first(negation(std::move(expr1_)), std::move(expr2_));
}
