// The bit operations: bitand, bitxor and bitor of two operands, bitshift and bitrot of a bit
// field. All fail with "Invalid number." on a negative operand or one that does not fit.
//
// The may-fail bit is honest: rewrites drop operands that cannot fail, so a node whose operands'
// bounds admit a failing value says so.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "expr_error.h"
#include "expr_helpers.h"
#include "expr_main_operators.h"
#include "expr_main_rewrite.h"
#include "kernels.h"
#include "messages.h"
#include "number_theory.h"

using namespace main_rewrite;

namespace {

int64_t combine(const Bitwise_And_Expr*, int64_t a, int64_t b) { return a & b; }
int64_t combine(const Bitwise_Xor_Expr*, int64_t a, int64_t b) { return a ^ b; }
int64_t combine(const Bitwise_Or_Expr*, int64_t a, int64_t b) { return a | b; }

Value_Range bounds(const Bitwise_And_Expr*, const Value_Range& a, const Value_Range& b) {
  return {0, std::max<int64_t>(std::min(a.upper_, b.upper_), 0)};
}
Value_Range bounds(const Bitwise_Xor_Expr*, const Value_Range& a, const Value_Range& b) {
  return {0, bit_fill_bound(std::max(a.upper_, b.upper_))};
}
Value_Range bounds(const Bitwise_Or_Expr*, const Value_Range& a, const Value_Range& b) {
  return {std::max<int64_t>(std::max(a.lower_, b.lower_), 0), bit_fill_bound(std::max(a.upper_, b.upper_))};
}

}  // namespace

template <class Derived>
int64_t Bitwise_Operator<Derived>::compute(int64_t a, int64_t b) {
  if (a < 0 || b < 0) throw std::runtime_error(INVALID_NUMBER);
  return combine(static_cast<const Derived*>(nullptr), a, b);
}

template <class Derived>
Property_Word Bitwise_Operator<Derived>::flags() const {
  const Property_Word word = Double_Expression::flags();
  if (this->expr1_->lower_bound() < 0 || this->expr2_->lower_bound() < 0) return word | FLAG_MAY_FAIL;
  return word;
}

template <class Derived>
Value_Range Bitwise_Operator<Derived>::value_range() const {
  return bounds(static_cast<const Derived*>(nullptr), range_of(*this->expr1_), range_of(*this->expr2_));
}

template <class Derived>
std::ostream& Bitwise_Operator<Derived>::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item(Derived::name, true));
  out << '(';
  this->expr1_->print(out) << ',';
  return this->expr2_->print(out) << ')';
}

template <class Derived>
Expr_Ptr Bitwise_Operator<Derived>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  constexpr bool is_and = std::is_same_v<Derived, Bitwise_And_Expr>;
  Expr_Ptr& a = this->expr1_;
  Expr_Ptr& b = this->expr2_;
  const Value_Range ra = range_of(*a);
  const Value_Range rb = range_of(*b);
  if (ra.upper_ < 0 || rb.upper_ < 0)
    return optimise_expression(make_sequence_then_constant(std::move(a), std::move(b), new_error_expr(INVALID_NUMBER)));
  if (ra.fixed() && ra.lower_ == 0 && rb.lower_ >= 0) {
    if (is_and) return optimise_expression(make_sequence_then_constant(std::move(a), std::move(b), constant(0)));
    return then(std::move(a), std::move(b));
  }
  if (!rb.fixed()) return optimise_de(std::move(ptr));
  if (rb.lower_ == 0 && ra.lower_ >= 0) {
    if (is_and) return optimise_expression(make_sequence_then_constant(std::move(a), std::move(b), constant(0)));
    return return_first(std::move(a), std::move(b));
  }
  if (ra.fixed()) {
    const int64_t w = compute(ra.lower_, rb.lower_);
    return optimise_expression(make_sequence_then_constant(std::move(a), std::move(b), constant(w)));
  }
  return optimise_de(std::move(ptr));
}

template class Bitwise_Operator<Bitwise_And_Expr>;
template class Bitwise_Operator<Bitwise_Xor_Expr>;
template class Bitwise_Operator<Bitwise_Or_Expr>;

// ---- bitshift and bitrot ----------------------------------------------------------------------

namespace {

int64_t field(const Bitwise_Shift_Function*, int64_t i, int64_t j, int64_t k) { return bit_shift(i, j, k); }
int64_t field(const Bitwise_Rotate_Function*, int64_t i, int64_t j, int64_t k) { return bit_rotate(i, j, k); }

}  // namespace

template <class Derived>
int64_t Bit_Field_Function<Derived>::evaluate() {
  const int64_t i = this->expr1_->evaluate();
  const int64_t j = this->expr2_->evaluate();
  return field(static_cast<const Derived*>(nullptr), i, j, this->expr3_->evaluate());
}

template <class Derived>
int64_t Bit_Field_Function<Derived>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const int64_t i = this->expr1_->evaluate_exact(iteration, number);
  const int64_t j = this->expr2_->evaluate_exact(iteration, number);
  return field(static_cast<const Derived*>(nullptr), i, j, this->expr3_->evaluate_exact(iteration, number));
}

// Cannot fail only when i is never negative, every width lies in 0 to 63 and i fits the
// narrowest width.
template <class Derived>
Property_Word Bit_Field_Function<Derived>::flags() const {
  const Property_Word word = Triple_Expression::flags();
  const Value_Range i = range_of(*this->expr1_);
  const Value_Range k = range_of(*this->expr3_);
  const bool fits = i.lower_ >= 0 && k.lower_ >= 0 && k.upper_ <= 63 &&
                    static_cast<uint64_t>(i.upper_) <= (uint64_t{1} << k.lower_) - 1;
  return fits ? word : word | FLAG_MAY_FAIL;
}

template <class Derived>
std::ostream& Bit_Field_Function<Derived>::print(std::ostream& out) const {
  out << Derived::name << '(';
  this->expr1_->print(out) << ',';
  this->expr2_->print(out) << ',';
  return this->expr3_->print(out) << ')';
}

template class Bit_Field_Function<Bitwise_Shift_Function>;
template class Bit_Field_Function<Bitwise_Rotate_Function>;
