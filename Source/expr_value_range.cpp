// Reductions of a window [i, i + j) of a list: evaluation, bounds, property bits and the rewrites
// that settle a window known before evaluation.
#include <algorithm>
#include <ostream>
#include <type_traits>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_main_wide.h"
#include "expr_sequence.h"
#include "expr_value.h"
#include "kernels.h"
#include "kernels_range.h"
#include "reserve_limit.h"

namespace {

constexpr const char* INVALID_LIST_RANGE = "Invalid list range.";

// The list's bounds over its whole length.
struct Element_Bounds {
  int64_t lower_;
  int64_t upper_;
};

Element_Bounds whole_list_bounds(const List_Expression& list) {
  const List_Window whole{0, list.size()};
  return {window_lower_bound(list, whole), window_upper_bound(list, whole)};
}

// The product of any number of factors from 0 to n in [lower, upper]; the empty product is 1.
Value_Range range_product_bounds(int64_t lower, int64_t upper, int64_t n) {
  const int64_t m = lower <= -INTEGER_BOUND ? INTEGER_BOUND : -lower;
  int64_t high = 0;
  if (upper >= m) high = std::max<int64_t>(1, power_with_infinity(upper, n));
  else if (n % 2 == 0) high = power_with_infinity(m, n);
  else high = multiply_with_infinity(std::max<int64_t>(upper, 1), power_with_infinity(m, n - 1));
  int64_t low = 0;
  if (lower >= 0) low = lower > 0 ? 1 : 0;
  else if (upper > m) low = -multiply_with_infinity(m, power_with_infinity(upper, n - 1));
  else if (n % 2 == 1) low = -power_with_infinity(m, n);
  else low = -multiply_with_infinity(std::max<int64_t>(upper, 1), power_with_infinity(m, n - 1));
  return {low, high};
}

// The bounds of Whole's reduction over any window of up to n elements of the list, the empty
// window included.
template <class Whole, int64_t empty>
Value_Range range_reduction_bounds(const List_Expression& list) {
  const size_t size = list.size();
  if (size == 0) return UNBOUNDED_RANGE;
  const int64_t n = static_cast<int64_t>(size);
  const Element_Bounds e = whole_list_bounds(list);
  if constexpr (std::is_same_v<Whole, Max_Value>) {
    return {-INTEGER_BOUND, e.upper_};
  } else if constexpr (std::is_same_v<Whole, Min_Value>) {
    return {e.lower_, INTEGER_BOUND};
  } else if constexpr (std::is_same_v<Whole, Count_Diff_Value> || std::is_same_v<Whole, Count_Value>) {
    return {0, n};
  } else if constexpr (std::is_same_v<Whole, Sum_Value>) {
    // The sum wraps: exact in 128 bits, none when it may leave the integer range.
    const main_wide::Wide low = main_wide::low_value(e.lower_) * n, high = main_wide::Wide{e.upper_} * n;
    return main_wide::wrapped_range(std::min<main_wide::Wide>(0, low), std::max<main_wide::Wide>(0, high));
  } else if constexpr (std::is_same_v<Whole, Product_Value>) {
    return range_product_bounds(e.lower_, e.upper_, n);
  } else if constexpr (std::is_same_v<Whole, Hcf_Value>) {
    // The most negative element yields itself, as abs does.
    if (e.lower_ <= -INTEGER_BOUND) return {-INTEGER_BOUND, INTEGER_BOUND};
    return {0, std::max(-e.lower_, e.upper_)};
  } else if constexpr (std::is_same_v<Whole, Lcm_Value>) {
    // 1 joins the bounds: the empty window yields it even when every element is 0.
    const int64_t high = std::max(product_upper_bound(e.lower_, e.upper_, n), -product_lower_bound(e.lower_, e.upper_, n));
    return {0, std::max<int64_t>(high, 1)};
  } else {
    static_assert(empty == 0 || empty == 1);
    return {0, 1};
  }
}

// Column 4 of the rewrites: a window that is never empty and whose candidate elements lie in
// [lower, upper] yields a value known before evaluation, or none (false).
template <class Whole>
bool settled_by_elements(int64_t lower, int64_t upper, int64_t& value) {
  const bool no_zero = lower > 0 || upper < 0;
  const bool all_zero = lower == 0 && upper == 0;
  if constexpr (std::is_same_v<Whole, Max_Value> || std::is_same_v<Whole, Min_Value>) {
    value = lower;
    return single_value(lower, upper);
  } else if constexpr (std::is_same_v<Whole, Count_Diff_Value>) {
    value = 1;
    return single_value(lower, upper);
  } else if constexpr (std::is_same_v<Whole, Any_Value> || std::is_same_v<Whole, All_Value>) {
    value = no_zero ? 1 : 0;
    return no_zero || all_zero;
  } else if constexpr (std::is_same_v<Whole, None_Value>) {
    value = all_zero ? 1 : 0;
    return no_zero || all_zero;
  } else if constexpr (std::is_same_v<Whole, Count_Value>) {
    value = 0;
    return all_zero;
  } else {
    (void)no_zero;
    (void)all_zero;
    return false;
  }
}

}  // namespace

template <class Derived, class Whole>
int64_t Range_Reduction<Derived, Whole>::evaluate() {
  std::vector<int64_t>& values = scratch_.values();
  if (!evaluate_list_range(*this->expr1_, *this->expr2_, *this->list_, values)) return Derived::empty_value;
  return Whole::compute(values);
}

template <class Derived, class Whole>
int64_t Range_Reduction<Derived, Whole>::evaluate_exact(int64_t& iteration, int64_t& number) {
  std::vector<int64_t>& values = scratch_.values();
  if (!evaluate_list_range_exact(*this->expr1_, *this->expr2_, *this->list_, values, iteration, number))
    return Derived::empty_value;
  return Whole::compute(values);
}

template <class Derived, class Whole>
void Range_Reduction<Derived, Whole>::reserve() {
  Double_Mixed_Value_Expression::reserve();
  reserve_values(scratch_, this->list_->size());
}

template <class Derived, class Whole>
int64_t Range_Reduction<Derived, Whole>::upper_bound() const {
  return range_reduction_bounds<Whole, Derived::empty_value>(*this->list_).upper_;
}

template <class Derived, class Whole>
int64_t Range_Reduction<Derived, Whole>::lower_bound() const {
  return range_reduction_bounds<Whole, Derived::empty_value>(*this->list_).lower_;
}

// A length that may be negative may fail; a product or lowest common multiple may overflow.
template <class Derived, class Whole>
Property_Word Range_Reduction<Derived, Whole>::flags() const {
  const bool may_fail = this->expr2_->lower_bound() < 0 || std::is_same_v<Whole, Product_Value> ||
                        std::is_same_v<Whole, Lcm_Value>;
  return Double_Mixed_Value_Expression::flags() | (may_fail ? FLAG_MAY_FAIL : 0);
}

template <class Derived, class Whole>
Property_Word Range_Reduction<Derived, Whole>::static_flags() const {
  return Double_Mixed_Value_Expression::static_flags() | FLAG_MAY_FAIL;
}

template <class Derived, class Whole>
std::ostream& Range_Reduction<Derived, Whole>::print(std::ostream& out) const {
  out << Derived::state_name << '(';
  this->expr1_->print(out) << ',';
  this->expr2_->print(out) << ',';
  return this->list_->print(out) << ')';
}

// The start, the length and the list in a sequence, whose own side effects remain. The node
// keeps itself when it may fail or when its list has effects: the sequence would drop the failure
// and would act on elements outside the window.
template <class Derived, class Whole>
Any_Expression Range_Reduction<Derived, Whole>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if ((flags() & FLAG_MAY_FAIL) != 0 || list_may_have_effects(*this->list_)) return Any_Expression(std::move(ptr));
  List_Ptr inner = make_node<Expr_List_Expr>(std::move(this->expr2_), std::move(this->list_));
  return ::side_effects(List_Ptr(make_node<Expr_List_Expr>(std::move(this->expr1_), std::move(inner))));
}

// Settles a window that is always invalid, always empty (for a length that cannot be negative),
// always the whole list, or never empty with elements that decide the value (for a list without
// effects, since the replacement evaluates elements outside the window). The start and the length
// stay in front for their effects.
template <class Derived, class Whole>
Expr_Ptr Range_Reduction<Derived, Whole>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t size = this->list_->size();
  if (size == 0) return Double_Mixed_Value_Expression::optimise(std::move(ptr));
  const int64_t n = static_cast<int64_t>(size);
  int64_t first_lo = this->expr1_->lower_bound(), first_hi = this->expr1_->upper_bound();
  const int64_t length_lo = this->expr2_->lower_bound(), length_hi = this->expr2_->upper_bound();
  int64_t end_lo = length_lo, end_hi = length_hi;
  const int result = clamp_range_bounds(n, first_lo, first_hi, end_lo, end_hi);
  Expr_Ptr replacement;
  if (result < 0) {
    replacement = make_node<Error_Expr>(INVALID_LIST_RANGE);
  } else if (result == 0 && length_lo >= 0) {
    replacement = make_node<Constant_Expr>(Derived::empty_value);
  } else if (first_hi == 0 && end_lo == n) {
    replacement = make_node<Whole>(std::move(this->list_));
  } else if (first_hi < end_lo && !list_may_have_effects(*this->list_)) {
    const List_Window candidates{static_cast<size_t>(first_lo), static_cast<size_t>(end_hi)};
    int64_t value = 0;
    if (settled_by_elements<Whole>(window_lower_bound(*this->list_, candidates),
                                   window_upper_bound(*this->list_, candidates), value))
      replacement = make_node<List_Expr_Expr>(std::move(this->list_), make_node<Constant_Expr>(value));
  }
  if (!replacement) return Double_Mixed_Value_Expression::optimise(std::move(ptr));
  Expr_Ptr inner = make_node<Expr_Expr>(std::move(this->expr2_), std::move(replacement));
  return optimise_expression(make_node<Expr_Expr>(std::move(this->expr1_), std::move(inner)));
}

template class Range_Reduction<Max_Range_Value, Max_Value>;
template class Range_Reduction<Min_Range_Value, Min_Value>;
template class Range_Reduction<Diff_Range_Value, Count_Diff_Value>;
template class Range_Reduction<Sum_Range_Value, Sum_Value>;
template class Range_Reduction<Product_Range_Value, Product_Value>;
template class Range_Reduction<Hcf_Range_Value, Hcf_Value>;
template class Range_Reduction<Lcm_Range_Value, Lcm_Value>;
template class Range_Reduction<Any_Range_Value, Any_Value>;
template class Range_Reduction<All_Range_Value, All_Value>;
template class Range_Reduction<None_Range_Value, None_Value>;
template class Range_Reduction<Count_Range_Value, Count_Value>;
