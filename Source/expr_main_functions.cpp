// The one- and two-operand integer built-ins: what they share (evaluation, flags, printing,
// discarded values), and sign, squares, triangles, roots and the bit functions.
//
// A lower bound of -9223372036854775807 also admits the most negative value, which wrapping
// arithmetic makes; the bounds and folds below hold for it too.
#include "expr_main_functions.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "assertion.h"
#include "expr_error.h"
#include "expr_helpers.h"
#include "expr_main_rewrite.h"
#include "expr_main_operators.h"
#include "expr_utils.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "messages.h"
#include "number_theory.h"
#include "options.h"
#include "utilities.h"

using namespace main_rewrite;

// ---- Shared templates ----

template <class Derived>
Property_Word Unary_Function<Derived>::flags() const {
  const Property_Word word = Single_Expression::flags();
  if (Derived::static_failure == Static_Failure::NEVER) return word;
  return Derived::fails(range_of(*this->expr_)) ? word | FLAG_MAY_FAIL : word;
}

template <class Derived>
Property_Word Unary_Function<Derived>::static_flags() const {
  const Property_Word word = Single_Expression::static_flags();
  switch (Derived::static_failure) {
    case Static_Failure::NEVER: return word;
    case Static_Failure::ALWAYS: return word | FLAG_MAY_FAIL;
    case Static_Failure::SAME_TEST: break;
  }
  return Derived::fails(range_of(*this->expr_)) ? word | FLAG_MAY_FAIL : word;
}

template <class Derived>
std::ostream& Unary_Function<Derived>::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item(Derived::name, std::is_same_v<Derived, Single_Sign_Function>));
  out << '(';
  return this->expr_->print(out) << ')';
}

template <class Derived>
Any_Expression Unary_Function<Derived>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // A node that may fail on its operand's range stays whole.
  if (Derived::discarded == Discarded::NODE || Derived::fails(range_of(*this->expr_))) return Any_Expression(std::move(ptr));
  switch (Derived::discarded) {
    case Discarded::NODE: return Any_Expression(std::move(ptr));
    case Discarded::OPERAND_EFFECTS: return ::side_effects(std::move(this->expr_));
    case Discarded::OPERAND: break;
  }
  return Any_Expression(std::move(this->expr_));
}

template <class Derived>
Property_Word Binary_Function<Derived>::flags() const {
  const Property_Word word = Double_Expression::flags();
  return Derived::fails(range_of(*this->expr1_), range_of(*this->expr2_)) ? word | FLAG_MAY_FAIL : word;
}

template <class Derived>
Property_Word Binary_Function<Derived>::static_flags() const {
  const Property_Word word = Double_Expression::static_flags();
  switch (Derived::static_failure) {
    case Static_Failure::NEVER: return word;
    case Static_Failure::ALWAYS: return word | FLAG_MAY_FAIL;
    case Static_Failure::SAME_TEST: break;
  }
  return Derived::fails(range_of(*this->expr1_), range_of(*this->expr2_)) ? word | FLAG_MAY_FAIL : word;
}

template <class Derived>
std::ostream& Binary_Function<Derived>::print(std::ostream& out) const {
  out << Derived::name << '(';
  this->expr1_->print(out) << ',';
  return this->expr2_->print(out) << ')';
}

template class Unary_Function<Iterations_Function>;
template class Unary_Function<Is_Boolean_Function>;
template class Unary_Function<Single_Sign_Function>;
template class Unary_Function<Square_Function>;
template class Unary_Function<Triangle_Function>;
template class Unary_Function<Triroot_Function>;
template class Unary_Function<Sqrt_Function>;
template class Unary_Function<Upper_Sqrt_Function>;
template class Unary_Function<Cbrt_Function>;
template class Unary_Function<Upper_Cbrt_Function>;
template class Unary_Function<Bitwise_Mask_Function>;
template class Unary_Function<Bitwise_Count_Function>;
template class Unary_Function<Bitwise_Most_Function>;
template class Unary_Function<Factorial_Function>;
template class Unary_Function<Subfactorial_Function>;
template class Unary_Function<Semifactorial_Function>;
template class Unary_Function<Is_Prime_Function>;
template class Unary_Function<Prime_Function>;
template class Unary_Function<Number_Primes_Function>;
template class Unary_Function<Prime_Factor_Function>;
template class Unary_Function<Number_Multi_Function>;
template class Binary_Function<Double_Sign_Function>;
template class Binary_Function<Bitwise_Reverse>;
template class Binary_Function<Number_Partitions_Function>;
template class Binary_Function<Exact_Partitions_Function>;
template class Binary_Function<Pair_Function>;
template class Binary_Function<Permut_Function>;
template class Binary_Function<Combin_Function>;
template class Binary_Function<Ballot_Function>;
template class Unary_Function<Permut_Bound_Function>;
template class Unary_Function<Combin_Bound_Function>;
template class Unary_Function<Catalan_Function>;
template class Binary_Function<Log_Function>;
template class Binary_Function<Upper_Log_Function>;
template class Binary_Function<Pow_Function>;
template class Binary_Function<Root_Function>;
template class Binary_Function<Upper_Root_Function>;
template class Binary_Function<Hcf_Function>;
template class Binary_Function<Lcm_Function>;
template class Binary_Function<Can_Lcm_Function>;
template class Unary_Function<Power_Bound_Function>;

// ---- Rewrite helpers ----

Expr_Ptr main_rewrite::fail_with(Expr_Ptr operand, const char* message) {
  return then(std::move(operand), new_error_expr(message));
}

namespace {


// A lower bound of -9223372036854775807 may stand for the most negative value.
bool may_be_most_negative(const Value_Range& r) { return r.lower_ <= -INTEGER_BOUND; }

}  // namespace

// ---- set_iterations ----

Iterations_Function::Iterations_Function(Expr_Ptr i) : Unary_Function(std::move(i)) { set_use_flag(USE_ITERATIONS); }

Iterations_Function::Iterations_Function(const Iterations_Function& other) : Unary_Function(other) {
  set_use_flag(USE_ITERATIONS);
}

int64_t Iterations_Function::compute(int64_t i) {
  if (i < 2) throw std::runtime_error("Invalid parameter.");
  Parameters::iterations = static_cast<uint64_t>(i);
  return i;
}

Value_Range Iterations_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {std::max<int64_t>(i.lower_, 2), std::max<int64_t>(i.upper_, 2)};
}

// ---- is_boolean and the signs ----

int64_t Is_Boolean_Function::compute(int64_t i) { return i == 0 || i == 1; }
bool Is_Boolean_Function::fails(const Value_Range&) { return false; }
Value_Range Is_Boolean_Function::value_range() const { return {0, 1}; }

Expr_Ptr Is_Boolean_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 0 || i.lower_ >= 2) return then(std::move(expr_), constant(0));
  if (i.lower_ < 0 || i.upper_ >= 2) return optimise_se(std::move(ptr));
  return then(std::move(expr_), constant(1));
}

int64_t Single_Sign_Function::compute(int64_t i) { return sign_of(i); }
bool Single_Sign_Function::fails(const Value_Range&) { return false; }

Value_Range Single_Sign_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {sign_of(i.lower_), sign_of(i.upper_)};
}

Expr_Ptr Single_Sign_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.lower_ > 0) return then(std::move(expr_), constant(1));
  if (i.upper_ < 0) return then(std::move(expr_), constant(-1));
  if (i.lower_ >= -1 && i.upper_ <= 1) return std::move(expr_);
  if (i.lower_ == 0) return optimise_expression(make_node<Boolean_Function>(std::move(expr_)));
  if (i.upper_ == 0)
    return optimise_expression(make_node<Negate_Expr>(make_node<Boolean_Function>(std::move(expr_))));
  return optimise_se(std::move(ptr));
}

int64_t Double_Sign_Function::compute(int64_t i, int64_t j) { return i == 0 ? j : sign_of(i); }
bool Double_Sign_Function::fails(const Value_Range&, const Value_Range&) { return false; }

Value_Range Double_Sign_Function::value_range() const {
  const Value_Range i = range_of(*expr1_);
  const Value_Range j = range_of(*expr2_);
  return {double_sign_lower_bound(i.lower_, i.upper_, j.lower_), double_sign_upper_bound(i.lower_, i.upper_, j.upper_)};
}

Expr_Ptr Double_Sign_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr1_);
  const Value_Range j = range_of(*expr2_);
  if (i.lower_ > 0) return optimise_expression(make_sequence_then_constant(std::move(expr1_), std::move(expr2_), constant(1)));
  if (i.upper_ < 0)
    return optimise_expression(make_sequence_then_constant(std::move(expr1_), std::move(expr2_), constant(-1)));
  if (i.lower_ == 0 && i.upper_ == 0) return then(std::move(expr1_), std::move(expr2_));
  if (j.lower_ == 0 && j.upper_ == 0 && may_exchange_operands(*expr1_, *expr2_))
    return then(std::move(expr2_), make_node<Single_Sign_Function>(std::move(expr1_)));
  return optimise_de(std::move(ptr));
}

// ---- Squares and triangles ----

int64_t Square_Function::compute(int64_t i) { return checked_square(i); }
bool Square_Function::fails(const Value_Range& i) { return square_upper_bound(i.lower_, i.upper_) == INTEGER_BOUND; }

Value_Range Square_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {square_lower_bound(i.lower_, i.upper_), square_upper_bound(i.lower_, i.upper_)};
}

Expr_Ptr Square_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.lower_ < -1 || i.upper_ > 1) return optimise_se(std::move(ptr));
  return optimise_expression(make_node<Abs_Function>(std::move(expr_)));
}

int64_t Triangle_Function::compute(int64_t i) { return checked_triangle(i); }
bool Triangle_Function::fails(const Value_Range& i) { return triangle_upper_bound(i.lower_, i.upper_) == INTEGER_BOUND; }

Value_Range Triangle_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {triangle_lower_bound(i.lower_, i.upper_), triangle_upper_bound(i.lower_, i.upper_)};
}

Expr_Ptr Triangle_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.lower_ > max_triangle_argument() || i.upper_ < -max_triangle_argument() - 1)
    return fail_with(std::move(expr_), "Invalid triangle.");
  if (i.lower_ < 0 || i.upper_ >= 2) return optimise_se(std::move(ptr));
  return std::move(expr_);
}

int64_t Triroot_Function::compute(int64_t i) { return triangle_root(i, "Invalid function."); }
bool Triroot_Function::fails(const Value_Range& i) { return i.lower_ < 0; }

Value_Range Triroot_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  const int64_t upper = i.upper_ < 0 || i.upper_ == INTEGER_BOUND ? INTEGER_BOUND : compute(i.upper_);
  const int64_t lower = i.lower_ < 0 || i.lower_ == INTEGER_BOUND ? 0 : compute(i.lower_);
  return {lower, upper};
}

Expr_Ptr Triroot_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 0) return fail_with(std::move(expr_), "Invalid function.");
  if (i.upper_ >= 2 || i.lower_ < 0) return optimise_se(std::move(ptr));
  return std::move(expr_);
}

// ---- Roots ----

int64_t Sqrt_Function::compute(int64_t i) { return integer_sqrt(i); }
bool Sqrt_Function::fails(const Value_Range& i) { return i.lower_ < 0; }

Value_Range Sqrt_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {sqrt_lower_bound(i.lower_), sqrt_upper_bound(i.upper_)};
}

Expr_Ptr Sqrt_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 0) return fail_with(std::move(expr_), INVALID_SQRT);
  if (i.lower_ < 0) return optimise_se(std::move(ptr));
  if (i.upper_ <= 3) return optimise_expression(make_node<Boolean_Function>(std::move(expr_)));
  const int64_t root = compute(i.lower_);
  if (root != compute(i.upper_)) return optimise_se(std::move(ptr));
  return then(std::move(expr_), constant(root));
}

int64_t Upper_Sqrt_Function::compute(int64_t i) { return integer_sqrt_upper(i); }
bool Upper_Sqrt_Function::fails(const Value_Range& i) { return i.lower_ < 0; }

Value_Range Upper_Sqrt_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {upper_sqrt_lower_bound(i.lower_), upper_sqrt_upper_bound(i.upper_)};
}

Expr_Ptr Upper_Sqrt_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 0) return fail_with(std::move(expr_), INVALID_SQRT);
  if (i.lower_ < 0) return optimise_se(std::move(ptr));
  if (i.upper_ <= 2) return std::move(expr_);
  const int64_t root = compute(i.lower_);
  if (root != compute(i.upper_)) return optimise_se(std::move(ptr));
  return then(std::move(expr_), constant(root));
}

namespace {

// The roots of the bounds; only an unbounded end stays unbounded (an upper bound of
// -9223372036854775807 is a value like any other, and so is a lower bound of
// 9223372036854775807).
Value_Range cube_root_range(const Value_Range& i, int64_t (*root)(int64_t)) {
  return {i.lower_ <= -INTEGER_BOUND ? -INTEGER_BOUND : root(i.lower_),
          i.upper_ >= INTEGER_BOUND ? INTEGER_BOUND : root(i.upper_)};
}

// The cube roots: the sign node near 0, else the root when both bounds give the same one (the
// most negative value, which a least lower bound admits, has a root of its own).
template <class Node>
Expr_Ptr optimise_cube_root(Node& node, Expr_Ptr& ptr, int64_t sign_limit) {
  const Value_Range i = range_of(*node.expr_);
  if (i.lower_ >= -sign_limit && i.upper_ <= sign_limit)
    return optimise_expression(make_node<Single_Sign_Function>(std::move(node.expr_)));
  const int64_t root = Node::compute(i.lower_);
  if (may_be_most_negative(i) || root != Node::compute(i.upper_)) return optimise_se(std::move(ptr));
  return then(std::move(node.expr_), constant(root));
}

}  // namespace

int64_t Cbrt_Function::compute(int64_t i) { return integer_cbrt(i); }
bool Cbrt_Function::fails(const Value_Range&) { return false; }

Value_Range Cbrt_Function::value_range() const {
  return cube_root_range(range_of(*expr_), compute);
}

Expr_Ptr Cbrt_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_cube_root(*this, ptr, 7);
}

int64_t Upper_Cbrt_Function::compute(int64_t i) { return integer_cbrt_upper(i); }
bool Upper_Cbrt_Function::fails(const Value_Range&) { return false; }

Value_Range Upper_Cbrt_Function::value_range() const {
  return cube_root_range(range_of(*expr_), compute);
}

Expr_Ptr Upper_Cbrt_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_cube_root(*this, ptr, 1);
}

// ---- Bit functions ----

int64_t Bitwise_Mask_Function::compute(int64_t i) { return bit_mask(i); }
bool Bitwise_Mask_Function::fails(const Value_Range& i) { return i.lower_ < 0 || i.upper_ >= 64; }
Value_Range Bitwise_Mask_Function::value_range() const { return {0, INTEGER_BOUND}; }

Expr_Ptr Bitwise_Mask_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_se(std::move(ptr));
}

int64_t Bitwise_Count_Function::compute(int64_t i) {
  if (i < 0) throw std::runtime_error(INVALID_NUMBER);
  return std::popcount(static_cast<uint64_t>(i));
}
bool Bitwise_Count_Function::fails(const Value_Range& i) { return i.lower_ < 0; }
Value_Range Bitwise_Count_Function::value_range() const { return {0, 63}; }

Expr_Ptr Bitwise_Count_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 0) return fail_with(std::move(expr_), INVALID_NUMBER);
  if (i.lower_ >= 0 && i.upper_ <= 1) return std::move(expr_);
  if (!i.fixed()) return optimise_se(std::move(ptr));
  return then(std::move(expr_), constant(compute(i.upper_)));
}

int64_t Bitwise_Most_Function::compute(int64_t i) {
  if (i < 0) throw std::runtime_error(INVALID_NUMBER);
  return static_cast<int64_t>(std::bit_width(static_cast<uint64_t>(i))) - 1;
}
bool Bitwise_Most_Function::fails(const Value_Range& i) { return i.lower_ < 0; }
Value_Range Bitwise_Most_Function::value_range() const { return {-1, 62}; }

Expr_Ptr Bitwise_Most_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 0) return fail_with(std::move(expr_), INVALID_NUMBER);
  if (i.lower_ >= 0 && i.upper_ <= 2) return optimise_expression(make_node<Add_Number_Expr>(std::move(expr_), -1));
  if (!i.fixed()) return optimise_se(std::move(ptr));
  return then(std::move(expr_), constant(compute(i.upper_)));
}

int64_t Bitwise_Reverse::compute(int64_t i, int64_t j) { return bit_reverse(i, j); }

bool Bitwise_Reverse::fails(const Value_Range& i, const Value_Range& j) {
  return !(i.lower_ >= 0 && j.lower_ >= 0 && j.upper_ < 64);
}

// Below 2 to the power of the larger of i's width and j: every bit of the value lies within
// one of the two.
Value_Range Bitwise_Reverse::value_range() const {
  const Value_Range i = range_of(*expr1_);
  const Value_Range j = range_of(*expr2_);
  const int64_t width = std::clamp<int64_t>(j.upper_, 0, 63);
  const int64_t field = static_cast<int64_t>((uint64_t{1} << width) - 1);
  return {0, std::max(bit_fill_bound(std::max<int64_t>(i.upper_, 0)), field)};
}

Expr_Ptr Bitwise_Reverse::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_de(std::move(ptr));
}
