// Reductions of a whole list to one value: maxima and minima, sums and products.
#include <algorithm>
#include <memory>

#include "combinations.h"
#include "expr_constant.h"
#include "expr_range.h"
#include "expr_value.h"
#include "expr_main_wide.h"
#include "kernels.h"
#include "expr_base_integer.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"
#include "messages.h"

namespace {

// 1 when the extreme value that better(a, b) prefers occurs exactly once; 1 for fewer than two.
template <class Better>
int64_t unique_extreme(const std::vector<int64_t>& values, Better better) {
  if (values.size() < 2) return 1;
  int64_t best = values.front();
  int64_t count = 1;
  for (size_t k = 1; k < values.size(); ++k) {
    if (better(values[k], best)) {
      best = values[k];
      count = 1;
    } else if (values[k] == best) {
      ++count;
    }
  }
  return count == 1 ? 1 : 0;
}

// The product of values[0 .. end): 0 when one of them is 0, else the checked product.
int64_t checked_product(const std::vector<int64_t>& values, size_t end) {
  const auto last = values.begin() + static_cast<std::ptrdiff_t>(end);
  if (std::find(values.begin(), last, 0) != last) return 0;
  int64_t product = 1;
  for (auto it = values.begin(); it != last; ++it) product = checked_multiply(product, *it, INVALID_PRODUCT);
  return product;
}

// Adds the per-element bounds, which are sharper than n times the whole-list bound.
template <class Bound>
int64_t sum_of_element_bounds(const List_Expression& list, Bound bound) {
  int64_t total = 0;
  for (size_t k = 0, n = list.size(); k < n; ++k) total = add_with_infinity(total, bound(k));
  return total;
}

int64_t sum_upper_bound(const List_Expression& list) {
  return sum_of_element_bounds(list, [&](size_t k) { return list.upper_bound(k, k + 1); });
}

int64_t sum_lower_bound(const List_Expression& list) {
  return sum_of_element_bounds(list, [&](size_t k) { return list.lower_bound(k, k + 1); });
}

}  // namespace

// ---- Maxima and minima ----------------------------------------------------------------------

int64_t Max_Value::compute(std::vector<int64_t>& values) {
  if (values.empty()) throw_invalid_list_length();
  return *std::max_element(values.begin(), values.end());
}

int64_t Max_Value::upper_bound() const { return window_upper_bound(*list_, whole_list()); }

// The greatest of the per-element lower bounds.
int64_t Max_Value::lower_bound() const {
  int64_t bound = -INTEGER_BOUND;
  for (size_t k = 0, n = list_->size(); k < n; ++k) bound = std::max(bound, list_->lower_bound(k, k + 1));
  return bound;
}

int64_t Min_Value::compute(std::vector<int64_t>& values) {
  if (values.empty()) throw_invalid_list_length();
  return *std::min_element(values.begin(), values.end());
}

// The least of the per-element upper bounds.
int64_t Min_Value::upper_bound() const {
  int64_t bound = INTEGER_BOUND;
  for (size_t k = 0, n = list_->size(); k < n; ++k) bound = std::min(bound, list_->upper_bound(k, k + 1));
  return bound;
}

int64_t Min_Value::lower_bound() const { return window_lower_bound(*list_, whole_list()); }

namespace {

// The rewrites shared by max, min, the sums and product: a one-element list becomes first(v);
// a list whose elements are all known to be k is handed to known(list, n, k).
template <class Known>
Expr_Ptr rewrite_reduction(List_Ptr& list, Known known) {
  const size_t n = list->size();
  if (n == 1) return optimise_first_of(std::move(list));
  if (n > 1) {
    const int64_t lower = list->lower_bound(0, n);
    const int64_t upper = list->upper_bound(0, n);
    if (single_value(lower, upper)) return known(list, n, lower);
  }
  return nullptr;
}

Expr_Ptr extreme_of_known(List_Ptr& list, size_t, int64_t value) {
  return optimise_list_then_constant(std::move(list), value);
}

// unique_max and unique_min: one element is unique; known equal elements repeat the extreme.
Expr_Ptr rewrite_unique_extreme(List_Ptr& list) {
  const size_t n = list->size();
  if (n == 1) return optimise_list_then_constant(std::move(list), 1);
  if (n > 1 && list->is_uniform()) return optimise_list_then_constant(std::move(list), 0);
  return nullptr;
}

}  // namespace

Expr_Ptr Max_Value::rewrite() { return rewrite_reduction(list_, extreme_of_known); }

Expr_Ptr Min_Value::rewrite() { return rewrite_reduction(list_, extreme_of_known); }

int64_t Unique_Max_Value::compute(std::vector<int64_t>& values) const {
  return unique_extreme(values, [](int64_t a, int64_t b) { return a > b; });
}

int64_t Unique_Max_Value::lower_bound() const { return list_->size() == 1 ? 1 : 0; }

Expr_Ptr Unique_Max_Value::rewrite() { return rewrite_unique_extreme(list_); }

int64_t Unique_Min_Value::compute(std::vector<int64_t>& values) const {
  return unique_extreme(values, [](int64_t a, int64_t b) { return a < b; });
}

int64_t Unique_Min_Value::lower_bound() const { return list_->size() == 1 ? 1 : 0; }

Expr_Ptr Unique_Min_Value::rewrite() { return rewrite_unique_extreme(list_); }

// ---- Sums and products ----------------------------------------------------------------------

// Wraps modulo 2^64 and never fails.
int64_t Sum_Value::compute(std::vector<int64_t>& values) {
  uint64_t total = 0;
  for (const int64_t value : values) total += static_cast<uint64_t>(value);
  return static_cast<int64_t>(total);
}

namespace {

// The exact range of the elements' sum; the sum wraps, so its bounds hold for the wrapped value.
Value_Range wrapping_sum_range(const List_Expression& list) {
  main_wide::Wide lo = 0, hi = 0;
  for (size_t k = 0, n = list.size(); k < n; ++k) {
    lo += main_wide::low_value(list.lower_bound(k, k + 1));
    hi += list.upper_bound(k, k + 1);
  }
  return main_wide::wrapped_range(lo, hi);
}

}  // namespace

int64_t Sum_Value::upper_bound() const { return wrapping_sum_range(*list_).upper_; }

int64_t Sum_Value::lower_bound() const { return wrapping_sum_range(*list_).lower_; }

// n equal elements k sum to n * k, wrapping as the sum itself would.
Expr_Ptr Sum_Value::rewrite() {
  return rewrite_reduction(list_, [](List_Ptr& list, size_t n, int64_t value) {
    return optimise_list_then_constant(std::move(list),
                                       static_cast<int64_t>(static_cast<uint64_t>(n) * static_cast<uint64_t>(value)));
  });
}

// The first partial sum that leaves the range fails, even when later elements would return.
int64_t Safe_Sum_Value::compute(std::vector<int64_t>& values) const {
  int64_t total = 0;
  for (const int64_t value : values) total = checked_add(total, value, INVALID_ADDITION);
  return total;
}

int64_t Safe_Sum_Value::upper_bound() const { return sum_upper_bound(*list_); }

int64_t Safe_Sum_Value::lower_bound() const { return sum_lower_bound(*list_); }

// The partial sums of n equal elements k are j * k; the largest in magnitude is n * |k|.
Expr_Ptr Safe_Sum_Value::rewrite() {
  return rewrite_reduction(list_, [](List_Ptr& list, size_t n, int64_t value) {
    if (magnitude(value) > static_cast<uint64_t>(INTEGER_BOUND) / n)
      return optimise_list_then_error(std::move(list), INVALID_ADDITION);
    return optimise_list_then_constant(std::move(list), value * static_cast<int64_t>(n));
  });
}

// 0 when an element is 0, with no multiplication and no failure.
int64_t Product_Value::compute(std::vector<int64_t>& values) { return checked_product(values, values.size()); }

int64_t Product_Value::upper_bound() const {
  const List_Window whole = whole_list();
  return product_upper_bound(window_lower_bound(*list_, whole), window_upper_bound(*list_, whole),
                             static_cast<int64_t>(whole.size()));
}

int64_t Product_Value::lower_bound() const {
  const List_Window whole = whole_list();
  return product_lower_bound(window_lower_bound(*list_, whole), window_upper_bound(*list_, whole),
                             static_cast<int64_t>(whole.size()));
}

// The checked product refuses the most negative value even alone, so a one-element product
// stands for its element only when the element cannot be that value.
namespace {
bool may_be_most_negative_alone(const List_Expression& list) {
  return list.size() == 1 && list.lower_bound(0, 1) == -INTEGER_BOUND;
}
}  // namespace

// n equal elements k multiply to k to the n-th power, or fail when that leaves the range.
Expr_Ptr Product_Value::rewrite() {
  if (may_be_most_negative_alone(*list_)) return nullptr;
  return rewrite_reduction(list_, [](List_Ptr& list, size_t n, int64_t value) {
    const int64_t power = power_with_infinity(value, static_cast<int64_t>(n));
    if (power == plus_infinity || power == minus_infinity)
      return optimise_list_then_error(std::move(list), INVALID_PRODUCT);
    return optimise_list_then_constant(std::move(list), power);
  });
}

// The product of the elements up to the last one that is not 0; 1 when every element is 0.
int64_t Part_Product_Value::compute(std::vector<int64_t>& values) const {
  size_t end = values.size();
  while (end > 0 && values[end - 1] == 0) --end;
  if (end == 0) return 1;
  return checked_product(values, end);
}

// When elements can be 0 the value may be a product of fewer than n factors or 1. With H >= 1
// such a product is also one of n factors (the rest 1); with H = 0 and L < 0 the extremes of m
// factors grow with m, so the products of n and of n - 1 factors hold them.
int64_t Part_Product_Value::upper_bound() const {
  const List_Window whole = whole_list();
  const int64_t lower = window_lower_bound(*list_, whole);
  const int64_t upper = window_upper_bound(*list_, whole);
  const int64_t n = static_cast<int64_t>(whole.size());
  int64_t bound = product_upper_bound(lower, upper, n);
  if (lower > 0 || upper < 0) return bound;
  if (upper == 0 && lower < 0 && n > 1) bound = std::max(bound, product_upper_bound(lower, upper, n - 1));
  return std::max<int64_t>(bound, 1);
}

int64_t Part_Product_Value::lower_bound() const {
  const List_Window whole = whole_list();
  const int64_t lower = window_lower_bound(*list_, whole);
  const int64_t upper = window_upper_bound(*list_, whole);
  const int64_t n = static_cast<int64_t>(whole.size());
  int64_t bound = product_lower_bound(lower, upper, n);
  if (upper == 0 && lower < 0 && n > 1) bound = std::min(bound, product_lower_bound(lower, upper, n - 1));
  return bound;
}

// One element: the element when it is not 0, else 1. Elements that cannot be 0 leave no final
// run of zeros out: product(v). Elements all known to be 0: 1.
Expr_Ptr Part_Product_Value::rewrite() {
  const size_t n = list_->size();
  if (may_be_most_negative_alone(*list_)) return nullptr;
  if (n == 1)
    return optimise_expression(make_node<Part_Conditional_Expr>(make_node<First_Value>(std::move(list_)),
                                                                       make_node<Constant_Expr>(1)));
  if (n > 1) {
    const int64_t lower = list_->lower_bound(0, n);
    const int64_t upper = list_->upper_bound(0, n);
    if (lower > 0 || upper < 0) return optimise_expression(make_node<Product_Value>(std::move(list_)));
    if (single_value(lower, upper)) return optimise_list_then_constant(std::move(list_), 1);
  }
  return nullptr;
}
