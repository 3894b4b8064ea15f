// Factorials, primes, number_multi and the set-partition counts.
//
// The prime table grows on demand and is kept for the run; so that no call can make it grow
// without end, prime(i) and number_primes(i) stop at the primes below 2^22 (see
// max_prime_index). Partition counts stop at the first overflow, which their kernels detect
// before any deep work, so that they need neither deep recursion nor unbounded tables.
#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "combinatorics.h"
#include "expr_main_functions.h"
#include "expr_error.h"
#include "expr_main_operators.h"
#include "expr_main_rewrite.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "messages.h"
#include "number_theory.h"

using namespace main_rewrite;

namespace {

constexpr int64_t prime_value_limit = int64_t{1} << 22;

// (x ; the value computed now), or (x ; the error that computing it raises).
template <class Compute>
Expr_Ptr fold_now(Expr_Ptr x, Compute compute) {
  try {
    const int64_t value = compute();
    return then(std::move(x), constant(value));
  } catch (const std::runtime_error& error) {
    return fail_with(std::move(x), error.what());
  }
}

// The three factorials share their rewrites: an operand that is always negative fails, one of
// 0 or 1 (or the small range the caller names) takes a cheaper form, a fixed one folds.
template <class Node>
Expr_Ptr optimise_factorial(Node& node, Expr_Ptr& ptr, const char* message, Expr_Ptr (*small)(Expr_Ptr),
                            int64_t small_limit) {
  const Value_Range i = range_of(*node.expr_);
  if (i.upper_ < 0) return fail_with(std::move(node.expr_), message);
  if (i.lower_ >= 0 && i.upper_ <= small_limit) return small(std::move(node.expr_));
  if (!i.fixed()) return optimise_se(std::move(ptr));
  return fold_now(std::move(node.expr_), [&] { return Node::compute(i.upper_); });
}

Expr_Ptr then_one(Expr_Ptr x) { return then(std::move(x), constant(1)); }

// !0 = 1, !1 = 0, !2 = 1.
Expr_Ptr not_one(Expr_Ptr x) { return optimise_expression(make_node<Not_Equal_Number_Expr>(std::move(x), 1)); }

}  // namespace

// prime(295946) = 4194301 is the largest prime below 2^22.
int64_t max_prime_index() { return 295946; }

int64_t max_prime_count_argument() { return prime_value_limit; }

// ---- Factorials ----

int64_t Factorial_Function::compute(int64_t i) { return checked_factorial(i, INVALID_FACTORIAL); }
bool Factorial_Function::fails(const Value_Range&) { return true; }

Value_Range Factorial_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {factorial_lower_bound(i.lower_), factorial_upper_bound(i.upper_)};
}

Expr_Ptr Factorial_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_factorial(*this, ptr, INVALID_FACTORIAL, then_one, 1);
}

int64_t Subfactorial_Function::compute(int64_t i) { return checked_subfactorial(i, INVALID_SUBFACTORIAL); }
bool Subfactorial_Function::fails(const Value_Range&) { return true; }

Value_Range Subfactorial_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {subfactorial_lower_bound(i.lower_), subfactorial_upper_bound(i.upper_)};
}

Expr_Ptr Subfactorial_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_factorial(*this, ptr, INVALID_SUBFACTORIAL, not_one, 2);
}

int64_t Semifactorial_Function::compute(int64_t i) { return checked_semifactorial(i, INVALID_SEMIFACTORIAL); }
bool Semifactorial_Function::fails(const Value_Range&) { return true; }

Value_Range Semifactorial_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {semifactorial_lower_bound(i.lower_), semifactorial_upper_bound(i.upper_)};
}

Expr_Ptr Semifactorial_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_factorial(*this, ptr, INVALID_SEMIFACTORIAL, then_one, 1);
}

// ---- Primes ----

int64_t Is_Prime_Function::compute(int64_t i) { return is_prime(i); }
bool Is_Prime_Function::fails(const Value_Range&) { return false; }
Value_Range Is_Prime_Function::value_range() const { return {0, 1}; }

Expr_Ptr Is_Prime_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // The most negative value and -9223372036854775807 are both not prime.
  const Value_Range i = range_of(*expr_);
  if (!i.fixed()) return optimise_se(std::move(ptr));
  return then(std::move(expr_), constant(compute(i.upper_)));
}

int64_t Prime_Function::compute(int64_t i) {
  if (i < 0 || i > max_prime_index()) throw std::runtime_error(INVALID_NUMBER);
  return nth_prime(i);
}
bool Prime_Function::fails(const Value_Range&) { return true; }
Value_Range Prime_Function::value_range() const { return {2, INTEGER_BOUND}; }

Expr_Ptr Prime_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (range_of(*expr_).upper_ < 0) return fail_with(std::move(expr_), INVALID_NUMBER);
  return optimise_se(std::move(ptr));
}

int64_t Number_Primes_Function::compute(int64_t i) {
  if (i <= 1) return 0;
  if (i > max_prime_count_argument()) throw std::runtime_error(INVALID_NUMBER);
  return prime_count_below(i);
}
bool Number_Primes_Function::fails(const Value_Range& i) { return i.upper_ > max_prime_count_argument(); }
Value_Range Number_Primes_Function::value_range() const { return {0, INTEGER_BOUND}; }

Expr_Ptr Number_Primes_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (range_of(*expr_).upper_ <= 1) return then(std::move(expr_), constant(0));
  return optimise_se(std::move(ptr));
}

int64_t Prime_Factor_Function::compute(int64_t i) { return smallest_prime_factor(i); }
bool Prime_Factor_Function::fails(const Value_Range&) { return false; }

Value_Range Prime_Factor_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  return {0, std::max(i.upper_, -i.lower_)};
}

Expr_Ptr Prime_Factor_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.lower_ >= -1 && i.upper_ <= 1) return optimise_expression(make_node<Abs_Function>(std::move(expr_)));
  // The least lower bound may stand for the most negative value, whose factor is 2.
  if (!i.fixed() || i.lower_ <= -INTEGER_BOUND) return optimise_se(std::move(ptr));
  return then(std::move(expr_), constant(compute(i.upper_)));
}

// ---- number_multi ----

int64_t Number_Multi_Function::compute(int64_t i) {
  if (i < 0) throw std::runtime_error(INVALID_NUMBER);
  if (i < 2) return 0;
  const uint64_t u = static_cast<uint64_t>(i);
  return static_cast<int64_t>(std::bit_width(u)) - 1 + std::popcount(u) - 1;
}
bool Number_Multi_Function::fails(const Value_Range& i) { return i.lower_ < 0; }

// The function is not monotonic (7 gives 4, 8 gives 3); at most twice the highest bit position
// of the upper bound, reached by 2^(k+1) - 1.
Value_Range Number_Multi_Function::value_range() const {
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 2) return {0, 0};
  return {0, 2 * (static_cast<int64_t>(std::bit_width(static_cast<uint64_t>(i.upper_))) - 1)};
}

Expr_Ptr Number_Multi_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr_);
  if (i.upper_ < 0) return fail_with(std::move(expr_), INVALID_NUMBER);
  if (i.lower_ >= 0 && i.upper_ <= 1) return then(std::move(expr_), constant(0));
  return optimise_se(std::move(ptr));
}

// ---- Set partitions ----

int64_t Number_Partitions_Function::compute(int64_t i, int64_t j) { return count_set_partitions(i, j, INVALID_PARTITION); }
bool Number_Partitions_Function::fails(const Value_Range&, const Value_Range&) { return true; }
Value_Range Number_Partitions_Function::value_range() const { return {0, INTEGER_BOUND}; }

Expr_Ptr Number_Partitions_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_de(std::move(ptr));
}

int64_t Exact_Partitions_Function::compute(int64_t i, int64_t j) { return stirling_second_kind(i, j, INVALID_PARTITION); }
bool Exact_Partitions_Function::fails(const Value_Range&, const Value_Range&) { return true; }
Value_Range Exact_Partitions_Function::value_range() const { return {0, INTEGER_BOUND}; }

Expr_Ptr Exact_Partitions_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_de(std::move(ptr));
}

// ---- Permutations, combinations, Catalan and ballot numbers ----

namespace {

// The counts of two operands share their rewrites; a fold keeps the kernel's own message. A lower
// bound of -9223372036854775807 may stand for the most negative value, whose count differs, so
// nothing is folded or dropped for it.
template <class Node>
Expr_Ptr optimise_count(Node& node, Expr_Ptr& ptr) {
  const Value_Range n = range_of(*node.expr1_);
  const Value_Range k = range_of(*node.expr2_);
  const bool exact_n = n.lower_ > -INTEGER_BOUND;
  if (k.upper_ < 0 || (n.lower_ >= 0 && n.upper_ < k.lower_))
    return optimise_expression(make_sequence_then_constant(std::move(node.expr1_), std::move(node.expr2_), constant(0)));
  if (k.fixed() && k.lower_ == 1 && exact_n) return return_first(std::move(node.expr1_), std::move(node.expr2_));
  if (k.fixed() && k.lower_ == 0)
    return optimise_expression(make_sequence_then_constant(std::move(node.expr1_), std::move(node.expr2_), constant(1)));
  if (!n.fixed() || !k.fixed() || !exact_n) return optimise_de(std::move(ptr));
  try {
    const int64_t value = Node::compute(n.lower_, k.lower_);
    return optimise_expression(make_sequence_then_constant(std::move(node.expr1_), std::move(node.expr2_), constant(value)));
  } catch (const std::runtime_error& error) {
    return optimise_expression(
        make_sequence_then_constant(std::move(node.expr1_), std::move(node.expr2_), new_error_expr(error.what())));
  }
}

// permut_bound and combin_bound: the operand itself within 1 to the limit, the limit for 0.
template <class Node>
Expr_Ptr optimise_bound(Node& node, Expr_Ptr& ptr, int64_t limit) {
  const Value_Range n = range_of(*node.expr_);
  if (n.upper_ < 0) return fail_with(std::move(node.expr_), INVALID_BOUND);
  if (n.lower_ >= 1 && n.upper_ <= limit) return std::move(node.expr_);
  if (n.lower_ != 0 || !n.fixed()) return optimise_se(std::move(ptr));
  return then(std::move(node.expr_), constant(limit));
}

}  // namespace

int64_t Permut_Function::compute(int64_t n, int64_t k) {
  if (k < 0 || static_cast<uint64_t>(k) > static_cast<uint64_t>(n)) return 0;
  int64_t product = 1;
  for (int64_t i = 0; i < k; ++i) {
    if (n < -INTEGER_BOUND + i) throw std::runtime_error("Invalid permutation.");
    product = checked_multiply(product, n - i, "Invalid permutation.");
  }
  return product;
}
bool Permut_Function::fails(const Value_Range&, const Value_Range&) { return true; }
Value_Range Permut_Function::value_range() const { return UNBOUNDED_RANGE; }

Expr_Ptr Permut_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_count(*this, ptr);
}

int64_t Combin_Function::compute(int64_t n, int64_t k) { return count_combinations(n, k, INVALID_COMBINATION); }
bool Combin_Function::fails(const Value_Range&, const Value_Range&) { return true; }
Value_Range Combin_Function::value_range() const { return UNBOUNDED_RANGE; }

Expr_Ptr Combin_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_count(*this, ptr);
}

int64_t Ballot_Function::compute(int64_t i, int64_t j) { return ballot_number(i, j); }
bool Ballot_Function::fails(const Value_Range&, const Value_Range&) { return true; }
Value_Range Ballot_Function::value_range() const { return {1, INTEGER_BOUND}; }

Expr_Ptr Ballot_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range i = range_of(*expr1_);
  const Value_Range j = range_of(*expr2_);
  if (i.upper_ < j.lower_)
    return optimise_expression(
        make_sequence_then_constant(std::move(expr1_), std::move(expr2_), new_error_expr(INVALID_COMBINATION)));
  if (!i.fixed() || !j.fixed() || i.lower_ <= -INTEGER_BOUND || j.lower_ <= -INTEGER_BOUND) return optimise_de(std::move(ptr));
  Expr_Ptr last;
  try {
    last = constant(compute(i.lower_, j.lower_));
  } catch (const std::runtime_error& error) {
    last = new_error_expr(error.what());
  }
  return optimise_expression(make_sequence_then_constant(std::move(expr1_), std::move(expr2_), std::move(last)));
}

int64_t Permut_Bound_Function::compute(int64_t n) {
  if (n < 0) throw std::runtime_error(INVALID_BOUND);
  if (n == 0) return max_factorial_argument();
  if (n <= max_factorial_argument()) return n;
  int64_t product = 1;
  int64_t count = 0;
  for (int64_t factor = n; factor > 0 && INTEGER_BOUND / factor >= product; --factor, ++count) product *= factor;
  return count;
}
bool Permut_Bound_Function::fails(const Value_Range& n) { return n.lower_ < 0; }
Value_Range Permut_Bound_Function::value_range() const { return {1, INTEGER_BOUND}; }

Expr_Ptr Permut_Bound_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_bound(*this, ptr, max_factorial_argument());
}

int64_t Combin_Bound_Function::compute(int64_t n) {
  if (n < 0) throw std::runtime_error(INVALID_BOUND);
  const int64_t limit = max_combination_argument();
  if (n == 0) return limit;
  if (n <= limit) return n;
  int64_t c = 1;
  for (int64_t a = 1; a <= n / 2; ++a) {
    const int64_t m = n - a + 1;
    const int64_t g = gcd_signed(m, a);
    const int64_t rest = c / (a / g);
    if (m / g > INTEGER_BOUND / rest) return a - 1;
    c = (m / g) * rest;
  }
  return n;
}
bool Combin_Bound_Function::fails(const Value_Range& n) { return n.lower_ < 0; }
Value_Range Combin_Bound_Function::value_range() const { return {1, INTEGER_BOUND}; }

Expr_Ptr Combin_Bound_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_bound(*this, ptr, max_combination_argument());
}

int64_t Catalan_Function::compute(int64_t n) { return checked_catalan_number(n); }
bool Catalan_Function::fails(const Value_Range&) { return true; }
Value_Range Catalan_Function::value_range() const { return {1, INTEGER_BOUND}; }

Expr_Ptr Catalan_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range n = range_of(*expr_);
  if (n.upper_ < 0) return fail_with(std::move(expr_), INVALID_COMBINATION);
  if (!n.fixed()) return optimise_se(std::move(ptr));
  return fold_now(std::move(expr_), [&] { return compute(n.upper_); });
}
