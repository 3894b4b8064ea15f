// The integer-valued exact leaves: binomial and hypergeometric counts, dice totals and
// selections. Constructors compute the exact-mode counts and tables only in exact mode.
#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>

#include "combinations.h"
#include "combinatorics.h"
#include "expr_exact.h"
#include "expr_helpers.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "messages.h"
#include "options.h"
#include "random_numbers.h"
#include "random_variates.h"

namespace {

// One draw below |n| from the selected generator.
int64_t draw(int64_t n) { return random_below_signed(n); }

using Draw_Function = int64_t (*)(int64_t);
Draw_Function selected_draw() { return Parameters::use_mersenne_ ? random_below_mersenne : random_below_lecuyer; }

// Wrapping arithmetic for values that are only kept when the parameters are valid.
int64_t wrapping_add(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

std::ostream& print_list_form(std::ostream& out, const char* keyword, const std::vector<int64_t>& values) {
  return print_number_list(out, keyword, values.begin(), values.end(), false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// binom_dist n from m in t

Binomial_Expression::Binomial_Expression(int64_t trials, int64_t favourable, int64_t possible)
    : Exact_Leaf(trials, favourable, possible) {
  const int64_t n = number_, m = second_number_, t = third_number_;
  counts_.single_ = n == 0 || m == 0 || m == t;
  if (Parameters::exact) {
    if (counts_.single_) {
      counts_.elementary_count = 1;
    } else {
      guarded_precomputation([&] { counts_.elementary_count = checked_power(t, n, TOO_LARGE); },
              [&] { counts_.elementary_count = 0; });
    }
    counts_.distinct_count = counts_.elementary_count == 0 ? 0 : counts_.single_ ? 1 : wrapping_add(n, 1);
  }
  if (n < 0 || m < 0 || t <= 0 || m > t) throw std::runtime_error(INVALID_DISTRIBUTION);
}

Expr_Ptr Binomial_Expression::clone() const { return make_binomial_distribution(number_, second_number_, third_number_); }

int64_t Binomial_Expression::evaluate() { return random_binomial(number_, second_number_, third_number_, selected_draw()); }

int64_t Binomial_Expression::upper_bound() const { return second_number_ != 0 ? number_ : 0; }
int64_t Binomial_Expression::lower_bound() const { return second_number_ == third_number_ ? number_ : 0; }

std::ostream& Binomial_Expression::print(std::ostream& out) const {
  return out << "binom_dist" << number_ << "from" << second_number_ << "in" << third_number_;
}

void Binomial_Expression::step_outcome(Exact_Outcome& entry, int64_t) const {
  const int64_t n = number_, m = second_number_, t = third_number_;
  const int64_t k = entry.value == n ? 0 : entry.value + 1;
  entry.value = k;
  int64_t weight = count_combinations(n, k, TOO_LARGE);
  weight = checked_multiply(weight, checked_power(m, k, TOO_LARGE), TOO_LARGE);
  entry.weight = checked_multiply(weight, checked_power(t - m, n - k, TOO_LARGE), TOO_LARGE);
}

int64_t Binomial_Expression::single_value() const { return second_number_ == third_number_ ? number_ : 0; }

// ---------------------------------------------------------------------------------------------
// hyper_dist n from m in t

Hypergeometric_Expression::Hypergeometric_Expression(int64_t draws, int64_t successes, int64_t cards)
    : Exact_Leaf(draws, successes, cards) {
  const int64_t n = number_, m = second_number_, t = third_number_;
  counts_.single_ = m == t || m == 0 || n == t || n == 0;
  lowest_ = std::max<int64_t>(0, wrapping_add(wrapping_add(n, m), -t));
  highest_ = std::min(m, n);
  outcomes_.set_initial_value(lowest_);
  if (Parameters::exact) {
    if (counts_.single_) {
      counts_.elementary_count = 1;
    } else {
      guarded_precomputation([&] { counts_.elementary_count = count_combinations(t, n, TOO_LARGE); },
              [&] { counts_.elementary_count = 0; });
    }
    counts_.distinct_count = counts_.elementary_count == 0 ? 0
                             : counts_.single_             ? 1
                                                           : wrapping_add(highest_ - lowest_, 1);
  }
  if (n < 0 || m < 0 || t <= 0 || n > t || m > t) throw std::runtime_error(INVALID_DISTRIBUTION);
}

Expr_Ptr Hypergeometric_Expression::clone() const {
  return make_hypergeometric_distribution(number_, second_number_, third_number_);
}

int64_t Hypergeometric_Expression::evaluate() {
  const int64_t n = number_, m = second_number_, t = third_number_;
  if (n == 0) return 0;
  if (m == t) return n;
  int64_t successes = m, failures = t - m, sum = 0, drawn = 0;
  while (successes > 0) {
    const bool success = draw(successes + failures) < successes;
    ++drawn;
    if (success) ++sum;
    if (drawn == n) return sum;
    // After the last failure every card still to come is a success.
    if (!success && failures == 1) return sum + n - drawn;
    if (success)
      --successes;
    else
      --failures;
  }
  return sum;
}

std::ostream& Hypergeometric_Expression::print(std::ostream& out) const {
  return out << "hyper_dist" << number_ << "from" << second_number_ << "in" << third_number_;
}

void Hypergeometric_Expression::step_outcome(Exact_Outcome& entry, int64_t) const {
  const int64_t n = number_, m = second_number_, t = third_number_;
  const int64_t k = entry.value == highest_ ? lowest_ : entry.value + 1;
  entry.value = k;
  entry.weight = checked_multiply(count_combinations(m, k, INVALID_COMBINATION),
                                  count_combinations(t - m, n - k, INVALID_COMBINATION), INVALID_COMBINATION);
}

int64_t Hypergeometric_Expression::single_value() const {
  if (second_number_ == third_number_) return number_;
  if (number_ == third_number_) return second_number_;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// total n d m and total n dz m

template <class Derived>
Uniform_Total<Derived>::Uniform_Total(int64_t count, int64_t sides) : Exact_Leaf<Derived, Number_Number_Expression>(count, sides) {
  if (count < 0 || sides <= 0) throw std::runtime_error(INVALID_DISTRIBUTION);
  if (!Parameters::exact) return;
  Exact_Counts& counts = this->counts_;
  guarded_precomputation(
      [&] {
        counts.elementary_count = checked_power(sides, count, TOO_LARGE);
        counts.distinct_count = checked_add(checked_multiply(count, sides - 1, TOO_LARGE), 1, TOO_LARGE);
      },
      [&] { counts.elementary_count = counts.distinct_count = 0; });
}

template <class Derived>
void Uniform_Total<Derived>::step_outcome(Exact_Outcome& entry, int64_t digit) const {
  entry.value = digit;
  entry.weight = count_total_ways(this->number_, this->second_number_, this->counts_.elementary_count, digit);
}

template class Uniform_Total<Dice_Total>;
template class Uniform_Total<Random_Total>;

Expr_Ptr Dice_Total::clone() const { return make_dice_total(number_, second_number_); }

int64_t Dice_Total::evaluate() {
  if (second_number_ == 1) return number_;
  int64_t total = number_;
  for (int64_t k = 0; k < number_; ++k) total += draw(second_number_);
  return total;
}

int64_t Dice_Total::upper_bound() const { return multiply_with_infinity(number_, second_number_); }

std::ostream& Dice_Total::print(std::ostream& out) const { return out << "total" << number_ << 'd' << second_number_; }

Expr_Ptr Random_Total::clone() const { return make_random_total(number_, second_number_); }

int64_t Random_Total::evaluate() {
  int64_t total = 0;
  if (second_number_ == 1) return total;
  for (int64_t k = 0; k < number_; ++k) total += draw(second_number_);
  return total;
}

int64_t Random_Total::upper_bound() const { return multiply_with_infinity(number_, second_number_ - 1); }

std::ostream& Random_Total::print(std::ostream& out) const { return out << "total" << number_ << "dz" << second_number_; }

// ---------------------------------------------------------------------------------------------
// total_d v and total_dz v

namespace {

// Table entries computed at construction; larger totals compute theirs when needed.
constexpr int64_t COMPOSITION_TABLE_LIMIT = int64_t{1} << 16;

std::vector<int64_t> sorted_copy(const std::vector<int64_t>& values) {
  std::vector<int64_t> sorted(values);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Coefficients of the product of (1 - x^v) over the sides, modulo M, for powers up to limit.
std::vector<std::pair<int64_t, int64_t>> signed_subset_sums(const std::vector<int64_t>& sides, int64_t M,
                                                            int64_t limit) {
  std::map<int64_t, int64_t> terms{{0, 1 % M}};
  for (const int64_t v : sides) {
    std::vector<std::pair<int64_t, int64_t>> shifted;
    for (const auto& [sum, coefficient] : terms) {
      if (sum > limit - v) break;
      shifted.emplace_back(sum + v, coefficient);
    }
    for (const auto& [sum, coefficient] : shifted) {
      int64_t& target = terms[sum];
      target = subtract_mod(target, coefficient, M);
    }
  }
  std::vector<std::pair<int64_t, int64_t>> result;
  for (const auto& term : terms)
    if (term.second != 0) result.push_back(term);
  return result;
}

}  // namespace

template <class Derived>
Bounded_Total<Derived>::Bounded_Total(const std::vector<int64_t>& sides)
    : Exact_Leaf<Derived, Constant_List_Expression>(sorted_copy(sides)) {
  const std::vector<int64_t>& v = this->values_;
  for (const int64_t side : v) {
    if (side <= 0 || add_overflows(total_range_, side)) throw std::runtime_error(INVALID_DISTRIBUTION);
    total_range_ += side - 1;
  }
  if (!Parameters::exact) return;
  Exact_Counts& counts = this->counts_;
  try {
    int64_t product = 1;
    for (const int64_t side : v) product = checked_multiply(product, side, "Invalid product.");
    counts.elementary_count = product;
  } catch (const Finish_Error&) {
    throw;
  } catch (const std::runtime_error&) {
    if (Parameters::exact_required) throw std::runtime_error(TOO_LARGE);
    counts.elementary_count = 0;
    return;
  }
  const int64_t M = counts.elementary_count;
  const int64_t n = static_cast<int64_t>(v.size());
  counts.distinct_count = total_range_ + 1;
  const int64_t half = total_range_ / 2;
  composition_table_.resize(static_cast<size_t>(std::min(half + 1, COMPOSITION_TABLE_LIMIT)));
  for (size_t j = 0; j < composition_table_.size(); ++j)
    composition_table_[j] = binomial_mod(static_cast<int64_t>(j) + n - 1, n - 1, M);
  subset_terms_ = signed_subset_sums(v, M, half);
}

template <class Derived>
void Bounded_Total<Derived>::step_outcome(Exact_Outcome& entry, int64_t digit) const {
  entry.value = digit;
  entry.weight = count_bounded_total_ways(subset_terms_, composition_table_, static_cast<int64_t>(this->values_.size()),
                                          this->counts_.elementary_count, total_range_, digit);
}

template class Bounded_Total<Total_Dice>;
template class Bounded_Total<Total_Random>;

Expr_Ptr Total_Dice::clone() const { return clone_constant_list_node(values_, make_total_dice); }

int64_t Total_Dice::evaluate() {
  int64_t total = 0;
  for (const int64_t side : values_)
    total += side > 1 ? static_cast<int64_t>(random_below(static_cast<uint64_t>(side))) + 1 : side;
  return total;
}

int64_t Total_Dice::upper_bound() const {
  return add_with_infinity(total_range_, static_cast<int64_t>(values_.size()));
}

std::ostream& Total_Dice::print(std::ostream& out) const { return print_list_form(out, "total_d", values_); }

Expr_Ptr Total_Random::clone() const { return clone_constant_list_node(values_, make_total_random); }

int64_t Total_Random::evaluate() {
  int64_t total = 0;
  for (const int64_t side : values_) total += static_cast<int64_t>(random_below(static_cast<uint64_t>(side)));
  return total;
}

std::ostream& Total_Random::print(std::ostream& out) const { return print_list_form(out, "total_dz", values_); }

// ---------------------------------------------------------------------------------------------
// selection_from v

Select_From::Select_From(const std::vector<int64_t>& values) : Exact_Leaf(sorted_copy(values)) {
  // An empty list has nothing to select.
  if (values_.empty()) throw std::runtime_error(INVALID_SELECTION);
  if (!Parameters::exact) return;
  counts_.elementary_count = static_cast<int64_t>(values_.size());
  counts_.distinct_count = 1;
  for (size_t k = 1; k < values_.size(); ++k)
    if (values_[k] != values_[k - 1]) ++counts_.distinct_count;
}

Expr_Ptr Select_From::clone() const { return clone_constant_list_node(values_, make_select_from); }

int64_t Select_From::evaluate() { return values_[random_below(values_.size())]; }

std::ostream& Select_From::print(std::ostream& out) const { return print_list_form(out, "selection_from", values_); }

void Select_From::step_outcome(Exact_Outcome& entry, int64_t) const {
  size_t index = static_cast<size_t>(entry.value);
  const int64_t current = values_[index];
  while (index < values_.size() && values_[index] == current) ++index;
  if (index == values_.size()) index = 0;
  size_t end = index;
  while (end < values_.size() && values_[end] == values_[index]) ++end;
  entry.value = static_cast<int64_t>(index);
  entry.weight = static_cast<int64_t>(end - index);
}

// ---------------------------------------------------------------------------------------------
// selection_by w

namespace {

// The weights divided by the greatest common divisor of their magnitudes when it exceeds 1; a
// single weight is its own divisor (so {5} becomes {1} and {-5} stays).
std::vector<int64_t> reduced_weights(const std::vector<int64_t>& weights) {
  std::vector<int64_t> reduced(weights);
  if (reduced.size() == 1) {
    if (reduced[0] > 1) reduced[0] = 1;
    return reduced;
  }
  uint64_t divisor = 0;
  for (const int64_t w : reduced) divisor = gcd_unsigned(divisor, magnitude(w));
  if (divisor > 1 && divisor <= static_cast<uint64_t>(max_int64))
    for (int64_t& w : reduced) w /= static_cast<int64_t>(divisor);
  return reduced;
}

}  // namespace

Select_By::Select_By(const std::vector<int64_t>& weights) : Exact_Leaf(reduced_weights(weights)) {
  bool negative = false;
  for (const int64_t w : values_) {
    if (w < 0) negative = true;
    else total_weight_ = checked_add(total_weight_, w, INVALID_SELECTION);
  }
  if (Parameters::exact) {
    counts_.elementary_count = total_weight_;
    counts_.distinct_count = std::count_if(values_.begin(), values_.end(), [](int64_t w) { return w != 0; });
  }
  if (total_weight_ <= 0 || negative) throw std::runtime_error(INVALID_SELECTION);
}

Expr_Ptr Select_By::clone() const { return clone_constant_list_node(values_, make_select_by); }

int64_t Select_By::evaluate() {
  int64_t r = draw(total_weight_);
  for (size_t k = 0; k < values_.size(); ++k) {
    r -= values_[k];
    if (r < 0) return static_cast<int64_t>(k);
  }
  ASSERT(false);
  return 0;
}

int64_t Select_By::upper_bound() const {
  const auto last = std::find_if(values_.rbegin(), values_.rend(), [](int64_t w) { return w != 0; });
  return static_cast<int64_t>(values_.rend() - last) - 1;
}

int64_t Select_By::lower_bound() const {
  const auto first = std::find_if(values_.begin(), values_.end(), [](int64_t w) { return w != 0; });
  return static_cast<int64_t>(first - values_.begin());
}

std::ostream& Select_By::print(std::ostream& out) const { return print_list_form(out, "selection_by", values_); }

void Select_By::step_outcome(Exact_Outcome& entry, int64_t) const {
  size_t index = static_cast<size_t>(entry.value);
  do {
    index = index + 1 == values_.size() ? 0 : index + 1;
  } while (values_[index] == 0);
  entry.value = static_cast<int64_t>(index);
  entry.weight = values_[index];
}
