// Statistics of a whole list: positions of extremes, medians, modes, highest common factor and
// lowest common multiple.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "combinations.h"
#include "expr_constant.h"
#include "expr_main.h"
#include "expr_main_wide.h"
#include "expr_sequence.h"
#include "expr_value.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "kernels_list.h"
#include "messages.h"

namespace {

// The list's bounds over the whole list.
int64_t list_upper(const List_Expression& list) { return window_upper_bound(list, {0, list.size()}); }
int64_t list_lower(const List_Expression& list) { return window_lower_bound(list, {0, list.size()}); }

// The highest position of a list of n elements (0 when there is none).
int64_t last_position(const List_Expression& list) {
  const size_t n = list.size();
  return n == 0 ? 0 : static_cast<int64_t>(n) - 1;
}

// Whether every element is known to be one value k (a list with elements only).
bool known_elements(const List_Expression& list, int64_t& k) {
  const size_t n = list.size();
  if (n == 0) return false;
  k = list.lower_bound(0, n);
  return k == list.upper_bound(0, n);
}

bool uniform(const List_Expression& list) { return list.size() > 0 && list.is_uniform(); }

template <class Node>
Expr_Ptr optimise_node_of(List_Ptr list) {
  return optimise_expression(make_node<Node>(std::move(list)));
}

void require_elements(const std::vector<int64_t>& values) {
  if (values.empty()) throw_invalid_list_length();
}

// The position of the first (backward: last) element that better prefers over every other.
template <bool backward, class Better>
int64_t extreme_position(const std::vector<int64_t>& values, Better better) {
  require_elements(values);
  const size_t n = values.size();
  size_t best = backward ? n - 1 : 0;
  for (size_t k = 1; k < n; ++k) {
    const size_t p = backward ? n - 1 - k : k;
    if (better(values[p], values[best])) best = p;
  }
  return static_cast<int64_t>(best);
}

// A uniform list answers at once: its first (backward: last) position.
Expr_Ptr settle_extreme_position(List_Ptr& list, bool backward) {
  if (!uniform(*list)) return nullptr;
  const int64_t position = backward ? last_position(*list) : 0;
  return optimise_list_then_constant(std::move(list), position);
}

// The element at position p once the scratch vector is partly sorted around it.
int64_t select(std::vector<int64_t>& values, size_t p) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(p), values.end());
  return values[p];
}

// The rewrites of median_high, median_low and the modal values: n = 2 becomes two, n = 1 one,
// known elements k become (v;k).
template <class Two, class One>
Expr_Ptr rewrite_middle(List_Ptr& list) {
  const size_t n = list->size();
  if (n == 2) return optimise_node_of<Two>(std::move(list));
  if (n == 1) return optimise_node_of<One>(std::move(list));
  int64_t k = 0;
  if (known_elements(*list, k)) return optimise_list_then_constant(std::move(list), k);
  return nullptr;
}

template <int64_t (*kernel)(const Int_List&)>
int64_t mode_position(const std::vector<int64_t>& values) {
  require_elements(values);
  return kernel(values);
}

template <int64_t (*kernel)(const Int_List&)>
int64_t mode_element(const std::vector<int64_t>& values) {
  return values[static_cast<size_t>(mode_position<kernel>(values))];
}

// Modal values of a list of three or more elements known to be k.
Expr_Ptr settle_known_mode(List_Ptr& list) {
  int64_t k = 0;
  if (list->size() > 2 && known_elements(*list, k)) return optimise_list_then_constant(std::move(list), k);
  return nullptr;
}

}  // namespace

// ---- Positions of maxima and minima ---------------------------------------------------------

int64_t Find_Max_Value::compute(std::vector<int64_t>& values) const {
  return extreme_position<false>(values, std::greater<int64_t>());
}
int64_t Find_Min_Value::compute(std::vector<int64_t>& values) const {
  return extreme_position<false>(values, std::less<int64_t>());
}
int64_t Rfind_Max_Value::compute(std::vector<int64_t>& values) const {
  return extreme_position<true>(values, std::greater<int64_t>());
}
int64_t Rfind_Min_Value::compute(std::vector<int64_t>& values) const {
  return extreme_position<true>(values, std::less<int64_t>());
}

#define TAVREL_POSITION_BOUNDS(Cls)                                            \
  int64_t Cls::upper_bound() const { return last_position(*list_); }           \
  int64_t Cls::lower_bound() const { return 0; }
TAVREL_POSITION_BOUNDS(Find_Max_Value)
TAVREL_POSITION_BOUNDS(Find_Min_Value)
TAVREL_POSITION_BOUNDS(Rfind_Max_Value)
TAVREL_POSITION_BOUNDS(Rfind_Min_Value)
TAVREL_POSITION_BOUNDS(Find_Mode_Value)
TAVREL_POSITION_BOUNDS(Find_Mode_Max_Value)
TAVREL_POSITION_BOUNDS(Find_Mode_Min_Value)
TAVREL_POSITION_BOUNDS(Rfind_Mode_Value)
TAVREL_POSITION_BOUNDS(Rfind_Mode_Max_Value)
TAVREL_POSITION_BOUNDS(Rfind_Mode_Min_Value)
#undef TAVREL_POSITION_BOUNDS

Expr_Ptr Find_Max_Value::rewrite() { return settle_extreme_position(list_, false); }
Expr_Ptr Find_Min_Value::rewrite() { return settle_extreme_position(list_, false); }
Expr_Ptr Rfind_Max_Value::rewrite() { return settle_extreme_position(list_, true); }
Expr_Ptr Rfind_Min_Value::rewrite() { return settle_extreme_position(list_, true); }

// ---- Medians --------------------------------------------------------------------------------

int64_t Median_High_Value::compute(std::vector<int64_t>& values) const {
  require_elements(values);
  return select(values, values.size() / 2);
}

int64_t Median_Low_Value::compute(std::vector<int64_t>& values) const {
  require_elements(values);
  return select(values, (values.size() - 1) / 2);
}

// The lower middle element, then the smallest element after it for an even length.
int64_t Double_Median_Value::compute(std::vector<int64_t>& values) const {
  require_elements(values);
  const size_t n = values.size();
  const size_t p = (n - 1) / 2;
  const uint64_t a = static_cast<uint64_t>(select(values, p));
  const uint64_t b = n % 2 == 1 ? a
                                : static_cast<uint64_t>(*std::min_element(values.begin() + static_cast<std::ptrdiff_t>(p) + 1,
                                                                          values.end()));
  return static_cast<int64_t>(a + b);
}

int64_t Unique_Median_Value::compute(std::vector<int64_t>& values) const { return unique_median(values); }

int64_t Median_High_Value::upper_bound() const { return list_upper(*list_); }
int64_t Median_High_Value::lower_bound() const { return list_lower(*list_); }
int64_t Median_Low_Value::upper_bound() const { return list_upper(*list_); }
int64_t Median_Low_Value::lower_bound() const { return list_lower(*list_); }

namespace {

// The sum of two middle elements wraps: its bounds are exact or none.
Value_Range double_median_range(const List_Expression& list) {
  const main_wide::Wide lo = main_wide::low_value(list_lower(list)), hi = list_upper(list);
  return main_wide::wrapped_range(2 * lo, 2 * hi);
}

}  // namespace

int64_t Double_Median_Value::upper_bound() const { return double_median_range(*list_).upper_; }
int64_t Double_Median_Value::lower_bound() const { return double_median_range(*list_).lower_; }
int64_t Unique_Median_Value::upper_bound() const { return 1; }
int64_t Unique_Median_Value::lower_bound() const { return list_->size() % 2 == 1 ? 1 : 0; }

Expr_Ptr Median_High_Value::rewrite() { return rewrite_middle<Max_Value, First_Value>(list_); }
Expr_Ptr Median_Low_Value::rewrite() { return rewrite_middle<Min_Value, First_Value>(list_); }

Expr_Ptr Double_Median_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 2) return optimise_node_of<Sum_Value>(std::move(list_));
  if (n == 1)
    return optimise_expression(make_node<Multiply_Number_Expr>(make_node<First_Value>(std::move(list_)), 2));
  int64_t k = 0;
  if (known_elements(*list_, k))
    return optimise_list_then_constant(std::move(list_), static_cast<int64_t>(2 * static_cast<uint64_t>(k)));
  return nullptr;
}

Expr_Ptr Unique_Median_Value::rewrite() {
  const size_t n = list_->size();
  if (n % 2 == 1 || uniform(*list_)) return optimise_list_then_constant(std::move(list_), 1);
  return nullptr;
}

// ---- Modes ----------------------------------------------------------------------------------

int64_t Count_Mode_Value::compute(std::vector<int64_t>& values) const { return count_modes(values); }
int64_t Unique_Mode_Value::compute(std::vector<int64_t>& values) const { return unique_mode(values); }
int64_t First_Mode_Value::compute(std::vector<int64_t>& values) const { return mode_element<find_first_mode>(values); }
int64_t Last_Mode_Value::compute(std::vector<int64_t>& values) const { return mode_element<find_last_mode>(values); }
int64_t Mode_Max_Value::compute(std::vector<int64_t>& values) const { return mode_element<find_mode_max>(values); }
int64_t Mode_Min_Value::compute(std::vector<int64_t>& values) const { return mode_element<find_mode_min>(values); }
int64_t Find_Mode_Value::compute(std::vector<int64_t>& values) const { return mode_position<find_first_mode>(values); }
int64_t Find_Mode_Max_Value::compute(std::vector<int64_t>& values) const { return mode_position<find_mode_max>(values); }
int64_t Find_Mode_Min_Value::compute(std::vector<int64_t>& values) const { return mode_position<find_mode_min>(values); }
int64_t Rfind_Mode_Value::compute(std::vector<int64_t>& values) const { return mode_position<find_last_mode>(values); }
int64_t Rfind_Mode_Max_Value::compute(std::vector<int64_t>& values) const {
  return mode_position<find_last_mode_max>(values);
}
int64_t Rfind_Mode_Min_Value::compute(std::vector<int64_t>& values) const {
  return mode_position<find_last_mode_min>(values);
}

int64_t Count_Mode_Value::upper_bound() const { return static_cast<int64_t>(list_->size()); }
int64_t Count_Mode_Value::lower_bound() const { return list_->size() == 0 ? 0 : 1; }
int64_t Unique_Mode_Value::upper_bound() const { return 1; }
int64_t Unique_Mode_Value::lower_bound() const { return list_->size() == 1 ? 1 : 0; }

#define TAVREL_ELEMENT_BOUNDS(Cls)                                        \
  int64_t Cls::upper_bound() const { return list_upper(*list_); }        \
  int64_t Cls::lower_bound() const { return list_lower(*list_); }
TAVREL_ELEMENT_BOUNDS(First_Mode_Value)
TAVREL_ELEMENT_BOUNDS(Last_Mode_Value)
TAVREL_ELEMENT_BOUNDS(Mode_Max_Value)
TAVREL_ELEMENT_BOUNDS(Mode_Min_Value)
#undef TAVREL_ELEMENT_BOUNDS

Expr_Ptr Count_Mode_Value::rewrite() {
  if (!uniform(*list_)) return nullptr;
  const int64_t n = static_cast<int64_t>(list_->size());
  return optimise_list_then_constant(std::move(list_), n);
}

Expr_Ptr Unique_Mode_Value::rewrite() {
  return uniform(*list_) ? optimise_list_then_constant(std::move(list_), 1) : nullptr;
}

Expr_Ptr Find_Mode_Value::rewrite() {
  const size_t n = list_->size();
  if (n > 0 && (n <= 2 || uniform(*list_))) return optimise_list_then_constant(std::move(list_), 0);
  return nullptr;
}

Expr_Ptr Find_Mode_Max_Value::rewrite() { return settle_extreme_position(list_, false); }
Expr_Ptr Find_Mode_Min_Value::rewrite() { return settle_extreme_position(list_, false); }

Expr_Ptr Rfind_Mode_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 0 || (n > 2 && !uniform(*list_))) return nullptr;
  // Read before the list is handed on: the order in which arguments are evaluated is open.
  const int64_t position = last_position(*list_);
  return optimise_list_then_constant(std::move(list_), position);
}

Expr_Ptr Rfind_Mode_Max_Value::rewrite() { return settle_extreme_position(list_, true); }
Expr_Ptr Rfind_Mode_Min_Value::rewrite() { return settle_extreme_position(list_, true); }

Expr_Ptr First_Mode_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 1 || n == 2) return optimise_node_of<First_Full_Value>(std::move(list_));
  return settle_known_mode(list_);
}

Expr_Ptr Last_Mode_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 1 || n == 2) return optimise_node_of<Last_Full_Value>(std::move(list_));
  return settle_known_mode(list_);
}

Expr_Ptr Mode_Max_Value::rewrite() { return rewrite_middle<Max_Value, First_Value>(list_); }
Expr_Ptr Mode_Min_Value::rewrite() { return rewrite_middle<Min_Value, First_Value>(list_); }

// ---- Highest common factor and lowest common multiple ---------------------------------------

namespace {

// A one-element list becomes abs(first(v)); known elements k become (v;|k|). lcm keeps a single
// element that may be the most negative value, whose magnitude it refuses and abs keeps.
Expr_Ptr rewrite_factor(List_Ptr& list, bool guard_most_negative) {
  const size_t n = list->size();
  if (n == 1 && !(guard_most_negative && list_lower(*list) <= -INTEGER_BOUND))
    return optimise_expression(make_node<Abs_Function>(make_node<First_Value>(std::move(list))));
  int64_t k = 0;
  if (n > 1 && known_elements(*list, k) && k > -INTEGER_BOUND)
    return optimise_list_then_constant(std::move(list), static_cast<int64_t>(magnitude(k)));
  return nullptr;
}

}  // namespace

// The greatest common divisor of the magnitudes; the magnitude 2^63 of the most negative value
// yields that value, as abs does.
int64_t Hcf_Value::compute(std::vector<int64_t>& values) {
  uint64_t factor = 0;
  for (const int64_t value : values) factor = gcd_unsigned(factor, magnitude(value));
  return static_cast<int64_t>(factor);
}

// 0 once an element is 0 (no later element can fail); a partial result beyond the integer range
// fails.
int64_t Lcm_Value::compute(std::vector<int64_t>& values) {
  uint64_t multiple = 1;
  for (const int64_t value : values) {
    const uint64_t m = magnitude(value);
    if (m == 0) return 0;
    const uint64_t part = multiple / gcd_unsigned(multiple, m);
    if (part > static_cast<uint64_t>(INTEGER_BOUND) / m) throw std::runtime_error(INVALID_LCM);
    multiple = part * m;
  }
  return static_cast<int64_t>(multiple);
}

int64_t Hcf_Value::upper_bound() const {
  const int64_t lower = list_lower(*list_);
  return std::max(list_upper(*list_), lower <= -INTEGER_BOUND ? INTEGER_BOUND : -lower);
}

// No element can be 0 when the bounds exclude it; the most negative value yields itself.
int64_t Hcf_Value::lower_bound() const {
  const int64_t lower = list_lower(*list_), upper = list_upper(*list_);
  if (lower <= -INTEGER_BOUND) return -INTEGER_BOUND;
  return list_->size() > 0 && (lower > 0 || upper < 0) ? 1 : 0;
}

int64_t Lcm_Value::upper_bound() const {
  const int64_t lower = list_lower(*list_), upper = list_upper(*list_);
  const int64_t n = static_cast<int64_t>(list_->size());
  if (n == 0) return 1;
  return std::max(product_upper_bound(lower, upper, n), -product_lower_bound(lower, upper, n));
}

int64_t Lcm_Value::lower_bound() const { return 0; }

Expr_Ptr Hcf_Value::rewrite() { return rewrite_factor(list_, false); }
Expr_Ptr Lcm_Value::rewrite() { return rewrite_factor(list_, true); }
