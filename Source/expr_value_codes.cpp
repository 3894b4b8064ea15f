// Codes and counts of a whole list: tuple, number_split, n_ary, number_multi_perm and
// number_multi_comb.
#include <stdexcept>

#include "combinatorics.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_sequence.h"
#include "expr_value.h"
#include "integer_arithmetic.h"
#include "kernels_list.h"
#include "messages.h"

namespace {

constexpr const char* INVALID_PERMUTATION_COUNT = "Invalid permutation.";
constexpr const char* INVALID_DIGITS = "Invalid number.";

// The checked total of the group sizes, then their multinomial count.
int64_t split_count(const std::vector<int64_t>& sizes) {
  int64_t total = 0;
  for (const int64_t size : sizes) total = checked_add(total, size, INVALID_COMBINATION);
  return multinomial_coefficient(total, sizes, INVALID_COMBINATION);
}

}  // namespace

// ---- tuple ----------------------------------------------------------------------------------

int64_t Tuple_Value::compute(std::vector<int64_t>& values) { return tuple_value(values); }

// May fail for a negative element, or when the fold of n copies of the largest element leaves the
// range: the fold grows with every element, so that test is exact.
Property_Word Tuple_Value::flags() const {
  const List_Window whole = whole_list();
  Property_Word word = window_flags(*list_, whole);
  if (whole.size() == 0) return word;
  if (window_lower_bound(*list_, whole) < 0) return word | FLAG_MAY_FAIL;
  const int64_t upper = window_upper_bound(*list_, whole);
  if (upper == 0) return word;
  try {
    int64_t fold = upper;
    for (size_t k = 1; k < whole.size(); ++k) fold = pair_value(fold, upper);
  } catch (const std::runtime_error&) {
    word |= FLAG_MAY_FAIL;
  }
  return word;
}

// ---- number_split ---------------------------------------------------------------------------

int64_t Multinom_Value::compute(std::vector<int64_t>& values) { return split_count(values); }

// Group sizes all known to be a give their count now, or the failure that evaluation gives.
Expr_Ptr Multinom_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n > 0) {
    const int64_t a = window_lower_bound(*list_, whole_list());
    if (a == window_upper_bound(*list_, whole_list()) && a > -INTEGER_BOUND) {
      int64_t count = 0;
      try {
        count = split_count(std::vector<int64_t>(n, a));
      } catch (const std::runtime_error&) {
        return optimise_list_then_error(std::move(list_), INVALID_COMBINATION);
      }
      return optimise_list_then_constant(std::move(list_), count);
    }
  }
  return Single_Value_Expression::optimise(std::move(ptr));
}

// ---- An integer and a list ------------------------------------------------------------------

template <class Derived>
int64_t Counted_List_Value<Derived>::evaluate() {
  const int64_t value = this->expr_->evaluate();
  return Derived::compute(value, this->scratch_.fill(*this->list_, {0, this->list_->size()}));
}

template <class Derived>
int64_t Counted_List_Value<Derived>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const List_Window whole{0, this->list_->size()};
  const int64_t value = this->expr_->evaluate_exact(iteration, number);
  return Derived::compute(value, this->scratch_.fill_exact(*this->list_, whole, whole, iteration, number));
}

template class Counted_List_Value<N_Ary_Value>;
template class Counted_List_Value<Multinom_Permut_Value>;
template class Counted_List_Value<Multinom_Combin_Value>;

// The digits are checked before any is combined; Horner's rule from the most significant.
int64_t N_Ary_Value::compute(int64_t base, std::vector<int64_t>& values) {
  if (base < 2) throw std::runtime_error(INVALID_DIGITS);
  for (const int64_t digit : values)
    if (digit < 0) throw std::runtime_error(INVALID_DIGITS);
  for (const int64_t digit : values)
    if (digit >= base) throw std::runtime_error(INVALID_DIGITS);
  int64_t total = 0;
  for (size_t j = values.size(); j-- > 0;) {
    if (total > (INTEGER_BOUND - values[j]) / base) throw std::runtime_error(INVALID_DIGITS);
    total = total * base + values[j];
  }
  return total;
}

// A base always below 2, or digits that never fit, fail after the operands; one digit that
// always fits is that digit.
Expr_Ptr N_Ary_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
  const List_Window whole{0, n};
  const int64_t base_lo = expr_->lower_bound(), base_hi = expr_->upper_bound();
  const int64_t lower = window_lower_bound(*list_, whole), upper = window_upper_bound(*list_, whole);
  if (base_hi <= 1 || upper < 0 || lower >= base_hi) {
    Expr_Ptr failing = make_node<List_Expr_Expr>(std::move(list_), make_node<Error_Expr>(INVALID_DIGITS));
    return optimise_expression(make_node<Expr_Expr>(std::move(expr_), std::move(failing)));
  }
  if (n == 1 && base_lo >= 2 && lower >= 0 && upper < base_lo)
    return optimise_expression(make_node<Expr_Expr>(std::move(expr_), make_node<First_Value>(std::move(list_))));
  return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
}

int64_t Multinom_Permut_Value::compute(int64_t items, std::vector<int64_t>& values) {
  return count_permutations_of_total(items, values, INVALID_PERMUTATION_COUNT);
}

int64_t Multinom_Combin_Value::compute(int64_t items, std::vector<int64_t>& values) {
  return multinomial_coefficient(items, values, INVALID_COMBINATION);
}
