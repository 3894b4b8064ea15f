// Order statistics and sums of the largest or smallest elements of a list, by selection.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_main_wide.h"
#include "expr_sequence.h"
#include "expr_value.h"
#include "messages.h"
#include "number_theory.h"
#include "reserve_limit.h"

namespace {

// The element of ascending (descending) rank m, the rank reduced modulo the length.
int64_t select_rank(std::vector<int64_t>& values, int64_t rank, bool descending) {
  const size_t m = static_cast<size_t>(checked_modulus(rank, static_cast<int64_t>(values.size()), INVALID_MODULUS));
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(m);
  if (descending) std::nth_element(values.begin(), at, values.end(), std::greater<int64_t>());
  else std::nth_element(values.begin(), at, values.end());
  return *at;
}

// The wrapped sum of the k largest (smallest) elements; k = n skips the selection.
int64_t sum_of_extremes(std::vector<int64_t>& values, size_t k, bool largest) {
  if (k > values.size()) throw std::runtime_error(INVALID_COUNT);
  if (k > 0 && k < values.size()) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(k - 1);
    if (largest) std::nth_element(values.begin(), at, values.end(), std::greater<int64_t>());
    else std::nth_element(values.begin(), at, values.end());
  }
  uint64_t total = 0;
  for (size_t p = 0; p < k; ++p) total += static_cast<uint64_t>(values[p]);
  return static_cast<int64_t>(total);
}

bool known_list_value(const List_Expression& list, int64_t& value) {
  const size_t n = list.size();
  if (n == 0) return false;
  value = list.lower_bound(0, n);
  return value == list.upper_bound(0, n);
}

bool known_operand(const Expression& operand, int64_t& value) {
  value = operand.lower_bound();
  return value == operand.upper_bound();
}

Expr_Ptr optimise_operand_then(Expr_Ptr operand, Expr_Ptr value) {
  return optimise_expression(std::make_unique<Expr_Expr>(std::move(operand), std::move(value)));
}

// The exact range of sums of k elements in [lower, upper] with k in [from, to]: wrapped, so
// none when it leaves the integer range.
Value_Range extreme_sum_range(int64_t from, int64_t to, int64_t lower, int64_t upper) {
  if (from > to) return {0, 0};
  const main_wide::Wide l = main_wide::low_value(lower), u = upper;
  return main_wide::wrapped_range(std::min(from * l, to * l), std::max(from * u, to * u));
}

// The count's possible values within [0, n].
Value_Range valid_counts(const Expression& count, size_t n) {
  const int64_t length = static_cast<int64_t>(n);
  return {std::max<int64_t>(count.lower_bound(), 0), std::min<int64_t>(count.upper_bound(), length)};
}

Value_Range extreme_sum_range(int64_t from, int64_t to, const List_Expression& list) {
  const List_Window whole{0, list.size()};
  return extreme_sum_range(from, to, window_lower_bound(list, whole), window_upper_bound(list, whole));
}

Value_Range list_extreme_sum_range(const Expression& count, const List_Expression& list) {
  const Value_Range k = valid_counts(count, list.size());
  return extreme_sum_range(k.lower_, k.upper_, list);
}

}  // namespace

// ---- order and rorder -----------------------------------------------------------------------

template <class Derived>
int64_t Rank_Value<Derived>::evaluate() {
  const int64_t rank = this->expr_->evaluate();
  return select_rank(this->scratch_.fill(*this->list_, {0, this->list_->size()}), rank, Derived::descending);
}

template <class Derived>
int64_t Rank_Value<Derived>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const int64_t rank = this->expr_->evaluate_exact(iteration, number);
  const List_Window whole{0, this->list_->size()};
  return select_rank(this->scratch_.fill_exact(*this->list_, whole, whole, iteration, number), rank, Derived::descending);
}

template <class Derived>
Any_Expression Rank_Value<Derived>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(List_Ptr(std::make_unique<Expr_List_Expr>(std::move(this->expr_), std::move(this->list_))));
}

template <class Derived>
Expr_Ptr Rank_Value<Derived>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 0) return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
  if (n == 1) return optimise_operand_then(std::move(this->expr_), std::make_unique<First_Value>(std::move(this->list_)));
  int64_t value = 0;
  if (known_list_value(*this->list_, value))
    return optimise_operand_then(std::move(this->expr_), std::make_unique<List_Expr_Expr>(
                                                             std::move(this->list_), std::make_unique<Constant_Expr>(value)));
  if (known_operand(*this->expr_, value)) {
    // Descending rank j is ascending rank n - 1 - (j mod n), that is ~j mod n.
    const int64_t rank = checked_modulus(Derived::descending ? ~value : value, static_cast<int64_t>(n), INVALID_MODULUS);
    return optimise_operand_then(std::move(this->expr_), std::make_unique<Order_Number_Value>(std::move(this->list_), rank));
  }
  return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
}

template class Rank_Value<Order_Value>;
template class Rank_Value<Rorder_Value>;

int64_t Order_Number_Value::evaluate() { return select_rank(scratch_.fill(*list_, {0, list_->size()}), number_, false); }

int64_t Order_Number_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const List_Window whole{0, list_->size()};
  return select_rank(scratch_.fill_exact(*list_, whole, whole, iteration, number), number_, false);
}

void Order_Number_Value::reserve() {
  list_->reserve(0, list_->size());
  reserve_values(scratch_, list_->size());
}

Any_Expression Order_Number_Value::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(list_));
}

Expr_Ptr Order_Number_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Number_Single_Value_Expression::optimise(std::move(ptr));
  if (n == 1) return optimise_first_of(std::move(list_));
  int64_t value = 0;
  if (known_list_value(*list_, value)) return optimise_list_then_constant(std::move(list_), value);
  number_ = checked_modulus(number_, static_cast<int64_t>(n), INVALID_MODULUS);
  if (number_ == 0) return optimise_expression(std::make_unique<Min_Value>(std::move(list_)));
  if (static_cast<size_t>(number_) == n - 1) return optimise_expression(std::make_unique<Max_Value>(std::move(list_)));
  return Number_Single_Value_Expression::optimise(std::move(ptr));
}

// ---- sum_max and sum_min --------------------------------------------------------------------

namespace {

// The count, checked against the length before the list is evaluated.
size_t checked_count(int64_t count, size_t n) {
  if (count < 0 || static_cast<uint64_t>(count) > n) throw std::runtime_error(INVALID_COUNT);
  return static_cast<size_t>(count);
}

}  // namespace

template <class Derived>
int64_t Extreme_Sum_Value<Derived>::evaluate() {
  const size_t n = this->list_->size();
  const size_t k = checked_count(this->expr_->evaluate(), n);
  if (k == 0) return 0;
  return sum_of_extremes(this->scratch_.fill(*this->list_, {0, n}), k, Derived::largest);
}

template <class Derived>
int64_t Extreme_Sum_Value<Derived>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const size_t n = this->list_->size();
  const size_t k = checked_count(this->expr_->evaluate_exact(iteration, number), n);
  if (k == 0) {
    skip_list_outcomes(*this->list_, iteration, number);
    return 0;
  }
  return sum_of_extremes(this->scratch_.fill_exact(*this->list_, {0, n}, {0, n}, iteration, number), k, Derived::largest);
}

template <class Derived>
int64_t Extreme_Sum_Value<Derived>::upper_bound() const {
  return list_extreme_sum_range(*this->expr_, *this->list_).upper_;
}

template <class Derived>
int64_t Extreme_Sum_Value<Derived>::lower_bound() const {
  return list_extreme_sum_range(*this->expr_, *this->list_).lower_;
}

template <class Derived>
Property_Word Extreme_Sum_Value<Derived>::flags() const {
  const bool may_fail = this->expr_->lower_bound() < 0 ||
                        this->expr_->upper_bound() > static_cast<int64_t>(this->list_->size());
  return Index_Value<Derived>::flags() | (may_fail ? FLAG_MAY_FAIL : 0);
}

template <class Derived>
Expr_Ptr Extreme_Sum_Value<Derived>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 0) return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
  const int64_t length = static_cast<int64_t>(n);
  const int64_t lower = this->expr_->lower_bound(), upper = this->expr_->upper_bound();
  if (upper < 0 || lower > length)
    return optimise_operand_then(std::move(this->expr_), std::make_unique<Error_Expr>(INVALID_COUNT));
  if (lower == upper && lower == 0) return optimise_operand_then(std::move(this->expr_), std::make_unique<Constant_Expr>(0));
  if (lower == upper && lower == length)
    return optimise_operand_then(std::move(this->expr_), std::make_unique<Sum_Value>(std::move(this->list_)));
  if (lower == upper) {
    using Fixed = std::conditional_t<Derived::largest, Number_Sum_Max_Value, Number_Sum_Min_Value>;
    return optimise_operand_then(std::move(this->expr_), std::make_unique<Fixed>(std::move(this->list_), lower));
  }
  return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
}

template class Extreme_Sum_Value<Sum_Max_Value>;
template class Extreme_Sum_Value<Sum_Min_Value>;

template <class Derived>
int64_t Number_Extreme_Sum_Value<Derived>::evaluate() {
  const size_t k = checked_count(this->number_, this->list_->size());
  return sum_of_extremes(this->scratch_.fill(*this->list_, {0, this->list_->size()}), k, Derived::largest);
}

template <class Derived>
int64_t Number_Extreme_Sum_Value<Derived>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const size_t k = checked_count(this->number_, this->list_->size());
  const List_Window whole{0, this->list_->size()};
  return sum_of_extremes(this->scratch_.fill_exact(*this->list_, whole, whole, iteration, number), k, Derived::largest);
}

template <class Derived>
void Number_Extreme_Sum_Value<Derived>::reserve() {
  this->list_->reserve(0, this->list_->size());
  reserve_values(this->scratch_, this->list_->size());
}

template <class Derived>
void Number_Extreme_Sum_Value<Derived>::check_length(bool required) {
  Fixed_Number_Value<Derived>::check_length(required);
  const size_t n = this->list_->size();
  if (n > 0) checked_count(this->number_, n);
}

template <class Derived>
int64_t Number_Extreme_Sum_Value<Derived>::upper_bound() const {
  return extreme_sum_range(this->number_, this->number_, *this->list_).upper_;
}

template <class Derived>
int64_t Number_Extreme_Sum_Value<Derived>::lower_bound() const {
  return extreme_sum_range(this->number_, this->number_, *this->list_).lower_;
}

template <class Derived>
Expr_Ptr Number_Extreme_Sum_Value<Derived>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  int64_t value = 0;
  if (known_list_value(*this->list_, value))
    return optimise_list_then_constant(
        std::move(this->list_), static_cast<int64_t>(static_cast<uint64_t>(this->number_) * static_cast<uint64_t>(value)));
  return Number_Single_Value_Expression::optimise(std::move(ptr));
}

template class Number_Extreme_Sum_Value<Number_Sum_Max_Value>;
template class Number_Extreme_Sum_Value<Number_Sum_Min_Value>;
