// Tests of a whole list's shape (coprime, sorted, valid weights, permutations) and its bits
// (binary, bitwise and, exclusive or and inclusive or).
#include <stdexcept>

#include "combinatorics.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "kernels_distribution.h"
#include "kernels_list.h"
#include "messages.h"

namespace {

constexpr const char* INVALID_NUMBER_OF_BITS = "Invalid number.";
constexpr const char* INVALID_BINARY_LIST = "Invalid binary list.";

int64_t shape_list_lower(const List_Expression& list) { return window_lower_bound(list, {0, list.size()}); }
int64_t shape_list_upper(const List_Expression& list) { return window_upper_bound(list, {0, list.size()}); }

// Whether the elements' bounds leave room for the values 0 and n - 1 that a permutation holds.
bool may_be_permutation(const List_Expression& list) {
  return shape_list_lower(list) <= 0 && shape_list_upper(list) >= static_cast<int64_t>(list.size()) - 1;
}

Expr_Ptr optimise_not_first(List_Ptr list) {
  return optimise_expression(make_node<Not_Expr>(make_node<First_Value>(std::move(list))));
}

// A one-element permutation test reads "!first(v)"; bounds that exclude a permutation give k.
Expr_Ptr rewrite_permutation_test(List_Ptr& list, int64_t no_permutation) {
  const size_t n = list->size();
  if (n == 0) return nullptr;
  if (n == 1) return optimise_not_first(std::move(list));
  if (!may_be_permutation(*list)) return optimise_list_then_constant(std::move(list), no_permutation);
  return nullptr;
}

// sorted and rsorted: one element is sorted strictly, equal known elements are not.
Expr_Ptr rewrite_order_test(List_Ptr& list) {
  const size_t n = list->size();
  if (n == 1) return optimise_list_then_constant(std::move(list), 1);
  if (n > 1 && list->is_uniform()) return optimise_list_then_constant(std::move(list), -1);
  return nullptr;
}

}  // namespace

// ---- Coprime, sorted, valid weights ---------------------------------------------------------

int64_t Coprime_Value::compute(std::vector<int64_t>& values) const { return pairwise_coprime(values) ? 1 : 0; }
int64_t Coprime_Value::upper_bound() const { return 1; }
int64_t Coprime_Value::lower_bound() const { return 0; }
Expr_Ptr Coprime_Value::rewrite() {
  return list_->size() == 1 ? optimise_list_then_constant(std::move(list_), 1) : nullptr;
}

int64_t Sorted_Value::compute(std::vector<int64_t>& values) const { return is_sorted_values(values); }
int64_t Sorted_Value::upper_bound() const { return 1; }
int64_t Sorted_Value::lower_bound() const { return -1; }
Expr_Ptr Sorted_Value::rewrite() { return rewrite_order_test(list_); }

int64_t Rsorted_Value::compute(std::vector<int64_t>& values) const { return is_rsorted_values(values); }
int64_t Rsorted_Value::upper_bound() const { return 1; }
int64_t Rsorted_Value::lower_bound() const { return -1; }
Expr_Ptr Rsorted_Value::rewrite() { return rewrite_order_test(list_); }

int64_t Is_Distribution_Value::compute(std::vector<int64_t>& values) const { return is_valid_weights(values); }
int64_t Is_Distribution_Value::upper_bound() const { return 1; }
int64_t Is_Distribution_Value::lower_bound() const { return 0; }
Expr_Ptr Is_Distribution_Value::rewrite() {
  if (list_->size() == 0) return nullptr;
  if (shape_list_lower(*list_) > 0) return optimise_list_then_constant(std::move(list_), 1);
  if (shape_list_upper(*list_) <= 0) return optimise_list_then_constant(std::move(list_), 0);
  return nullptr;
}

// ---- Permutations ---------------------------------------------------------------------------

int64_t Permutation_Value::compute(std::vector<int64_t>& values) const { return permutation_sign(values); }
int64_t Permutation_Value::upper_bound() const { return 1; }
int64_t Permutation_Value::lower_bound() const { return -1; }
Expr_Ptr Permutation_Value::rewrite() { return rewrite_permutation_test(list_, 0); }

int64_t Number_Cycles_Value::compute(std::vector<int64_t>& values) const { return count_cycles(values); }
int64_t Number_Cycles_Value::upper_bound() const { return static_cast<int64_t>(list_->size()); }
int64_t Number_Cycles_Value::lower_bound() const { return list_->size() == 0 ? 0 : 1; }
// One element: (first(v) ? error : 1); bounds that exclude a permutation fail after the list.
Expr_Ptr Number_Cycles_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 0) return nullptr;
  if (n == 1)
    return optimise_expression(make_node<Conditional_Expr>(make_node<First_Value>(std::move(list_)),
                                                           make_node<Error_Expr>(INVALID_PERMUTATION),
                                                           make_node<Constant_Expr>(1)));
  if (!may_be_permutation(*list_)) return optimise_list_then_error(std::move(list_), INVALID_PERMUTATION);
  return nullptr;
}

int64_t Cycle_Value::compute(std::vector<int64_t>& values) const { return is_single_cycle(values) ? 1 : 0; }
int64_t Cycle_Value::upper_bound() const { return 1; }
int64_t Cycle_Value::lower_bound() const { return 0; }
Expr_Ptr Cycle_Value::rewrite() { return rewrite_permutation_test(list_, 0); }

int64_t Derangement_Value::compute(std::vector<int64_t>& values) const {
  if (has_fixed_point(values)) return 0;
  return permutation_sign(values) != 0 ? 1 : 0;
}
int64_t Derangement_Value::upper_bound() const { return 1; }
int64_t Derangement_Value::lower_bound() const { return 0; }
// The one permutation of one element, {0}, has a fixed point.
Expr_Ptr Derangement_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 0 || (n != 1 && may_be_permutation(*list_))) return nullptr;
  return optimise_list_then_constant(std::move(list_), 0);
}

// ---- Bits -----------------------------------------------------------------------------------

int64_t Binary_Value::compute(std::vector<int64_t>& values) const {
  const size_t bits = std::min<size_t>(values.size(), 63);
  uint64_t total = 0;
  for (size_t i = 0; i < bits; ++i)
    if (values[i] != 0) total |= uint64_t{1} << i;
  for (size_t i = bits; i < values.size(); ++i)
    if (values[i] != 0) throw std::runtime_error(INVALID_BINARY_LIST);
  return static_cast<int64_t>(total);
}

// 2^n - 1, saturating from n = 63 on.
int64_t Binary_Value::upper_bound() const {
  const int64_t n = static_cast<int64_t>(list_->size());
  if (n == 0) return 0;
  const int64_t half = power_with_infinity(2, n - 1);
  return add_with_infinity(half, half - 1);
}

// Elements from position 63 on that may be other than 0 may fail.
Property_Word Binary_Value::flags() const {
  const size_t n = list_->size();
  Property_Word word = window_flags(*list_, {0, n});
  if (n >= 64 && !(list_->lower_bound(63, n) == 0 && list_->upper_bound(63, n) == 0)) word |= FLAG_MAY_FAIL;
  return word;
}

Property_Word Binary_Value::static_flags() const {
  return list_->static_flags() | (list_->size() >= 64 ? FLAG_MAY_FAIL : 0);
}

Expr_Ptr Binary_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 0) return nullptr;
  if (n == 1) return optimise_expression(make_node<Boolean_Function>(make_node<First_Value>(std::move(list_))));
  if (shape_list_lower(*list_) == 0 && shape_list_upper(*list_) == 0)
    return optimise_list_then_constant(std::move(list_), 0);
  if (n >= 64) {
    if (list_->lower_bound(63, n) > 0 || list_->upper_bound(63, n) < 0)
      return optimise_list_then_error(std::move(list_), INVALID_BINARY_LIST);
    return nullptr;
  }
  if (shape_list_lower(*list_) > 0 || shape_list_upper(*list_) < 0)
    return optimise_list_then_constant(std::move(list_), static_cast<int64_t>((uint64_t{1} << n) - 1));
  return nullptr;
}

template <class Derived, Bit_Operation operation>
int64_t Bitwise_Reduction<Derived, operation>::compute(std::vector<int64_t>& values) const {
  if (values.empty()) throw_invalid_list_length();
  int64_t result = values.front();
  for (size_t i = 1; i < values.size(); ++i) {
    const int64_t d = values[i];
    if constexpr (operation == BIT_OR) {
      result |= d;
      if (result < 0) throw std::runtime_error(INVALID_NUMBER_OF_BITS);
    } else {
      if (result < 0 || d < 0) throw std::runtime_error(INVALID_NUMBER_OF_BITS);
      result = operation == BIT_AND ? (result & d) : (result ^ d);
    }
  }
  return result;
}

// One element is yielded unchanged, so its bounds are the element's.
template <class Derived, Bit_Operation operation>
int64_t Bitwise_Reduction<Derived, operation>::upper_bound() const {
  const int64_t upper = shape_list_upper(*this->list_);
  if (this->list_->size() == 1) return upper;
  if constexpr (operation == BIT_AND) return upper > 0 ? upper : 0;
  return bit_fill_bound(upper);
}

template <class Derived, Bit_Operation operation>
int64_t Bitwise_Reduction<Derived, operation>::lower_bound() const {
  const int64_t lower = shape_list_lower(*this->list_);
  if (this->list_->size() == 1) return lower;
  if constexpr (operation == BIT_OR) return lower > 0 ? lower : 0;
  return 0;
}

template <class Derived, Bit_Operation operation>
Property_Word Bitwise_Reduction<Derived, operation>::flags() const {
  const List_Window whole{0, this->list_->size()};
  return window_flags(*this->list_, whole) | (window_lower_bound(*this->list_, whole) < 0 ? FLAG_MAY_FAIL : 0);
}

template <class Derived, Bit_Operation operation>
Property_Word Bitwise_Reduction<Derived, operation>::static_flags() const {
  return this->list_->static_flags() | FLAG_MAY_FAIL;
}

// One element: first(v). Elements all known to be e: e (for bitxor e or 0 by the parity of n),
// or the failure that evaluation gives for a negative e.
template <class Derived, Bit_Operation operation>
Expr_Ptr Bitwise_Reduction<Derived, operation>::rewrite() {
  const size_t n = this->list_->size();
  if (n == 0) return nullptr;
  if (n == 1) return optimise_first_of(std::move(this->list_));
  const int64_t e = shape_list_lower(*this->list_);
  if (e != shape_list_upper(*this->list_)) return nullptr;
  if (e < 0) return optimise_list_then_error(std::move(this->list_), INVALID_NUMBER_OF_BITS);
  return optimise_list_then_constant(std::move(this->list_), operation == BIT_XOR && n % 2 == 0 ? 0 : e);
}

template class Bitwise_Reduction<Bitwise_And_Value, BIT_AND>;
template class Bitwise_Reduction<Bitwise_Xor_Value, BIT_XOR>;
template class Bitwise_Reduction<Bitwise_Or_Value, BIT_OR>;
