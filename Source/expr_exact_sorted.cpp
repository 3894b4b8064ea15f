// The weighted sorted terms: sorted_dz i weight w, sorted_d i weight w, sorted_from v weight w
// and sorted_by v weight w. Sampling draws, sorts and takes the weighted sum; exact mode walks a
// table of the distinct sums with their ways, built once per set of parameters for the run.
#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "combinatorics.h"
#include "expr_exact.h"
#include "expr_helpers.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "options.h"
#include "random_numbers.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Tables of weighted sorted sums.

// The ways of every weighted sum of the b lowest positions (weights w[0..b-1]) when their values
// are the sorted draws from the a lowest values, for b = 0..len(w), built up one value at a time:
// with the a-th value top (of frequency f), the g highest of b positions take top in
// C(b, g) * f^g ways and the other b - g positions come from the a - 1 lowest values.
template <class Top, class Frequency>
Sorted_Sum_Table build_sorted_sum_table(int64_t count, const std::vector<int64_t>& w, Top top, Frequency frequency) {
  const size_t positions = w.size();
  // highest[b][g] = w[b-g] + ... + w[b-1], the weights of the g highest of b positions.
  std::vector<std::vector<int64_t>> highest(positions + 1);
  for (size_t b = 0; b <= positions; ++b) {
    highest[b].assign(b + 1, 0);
    for (size_t g = 1; g <= b; ++g) highest[b][g] = checked_add(highest[b][g - 1], w[b - g], TOO_LARGE);
  }
  // layer[b]: the table of b positions over the values seen so far; none seen: only b = 0.
  std::vector<std::map<int64_t, int64_t>> layer(positions + 1);
  layer[0][0] = 1;
  for (int64_t a = 1; a <= count; ++a) {
    const int64_t value = top(a);
    const int64_t f = frequency(a);
    // Highest b first: layer[b] becomes the new table in place (its own entries are the case
    // g = 0) while the tables of fewer positions it reads are still those of a - 1 values.
    for (size_t b = positions + 1; b-- > 0;) {
      std::map<int64_t, int64_t>& target = layer[b];
      for (size_t g = b; g >= 1; --g) {
        int64_t ways = count_combinations_unsigned(b, g, TOO_LARGE);
        if (f != 1) ways = checked_multiply(ways, checked_power_natural(f, g, TOO_LARGE), TOO_LARGE);
        const int64_t shift = checked_multiply(highest[b][g], value, TOO_LARGE);
        for (const auto& [sum, count_ways] : layer[b - g]) {
          // An entry is made even for no ways (a value of frequency 0 keeps its sums).
          int64_t& slot = target[checked_add(shift, sum, TOO_LARGE)];
          slot = checked_add(slot, checked_multiply(ways, count_ways, TOO_LARGE), TOO_LARGE);
        }
      }
    }
  }
  return Sorted_Sum_Table(layer[positions].begin(), layer[positions].end());
}

// One memo per kind of draw, keyed by the count of values, the position weights and the list
// of values or frequencies; entries live for the whole run.
using Memo_Key = std::tuple<int64_t, std::vector<int64_t>, std::vector<int64_t>>;
using Memo = std::map<Memo_Key, std::shared_ptr<const Sorted_Sum_Table>>;

template <class Kind, class Build>
std::shared_ptr<const Sorted_Sum_Table> memoised(Memo_Key key, Build build) {
  static Memo memo;
  const auto found = memo.find(key);
  if (found != memo.end()) return found->second;
  auto table = std::make_shared<const Sorted_Sum_Table>(build());
  memo.emplace(std::move(key), table);
  return table;
}

struct Random_Kind {};
struct Die_Kind {};
struct Selection_Kind {};
struct Distribution_Kind {};

int64_t unit_frequency(int64_t) { return 1; }

// sum over w[k] > 0 of positive_factor * w[k] plus sum over w[k] < 0 of negative_factor * w[k];
// products and the two partial sums are checked with "Too large for exact mode.", the final
// addition and the partial sums with add_message.
int64_t weighted_bound(const std::vector<int64_t>& w, int64_t positive_factor, int64_t negative_factor,
                       const char* add_message) {
  int64_t positive = 0, negative = 0;
  for (const int64_t weight : w) {
    if (weight > 0) positive = checked_add(positive, checked_multiply(positive_factor, weight, TOO_LARGE), add_message);
    if (weight < 0) negative = checked_add(negative, checked_multiply(negative_factor, weight, TOO_LARGE), add_message);
  }
  return checked_add(positive, negative, add_message);
}

int64_t draw_sorted(int64_t n) { return random_below_signed(n); }

std::ostream& print_list(std::ostream& out, const char* prefix, const std::vector<int64_t>& values) {
  return print_number_list(out, prefix, values.begin(), values.end(), false);
}

std::vector<int64_t> ascending_copy(const std::vector<int64_t>& values) {
  std::vector<int64_t> sorted(values);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_random(int64_t a, const std::vector<int64_t>& weights) {
  return memoised<Random_Kind>({a, weights, {}}, [&] {
    return build_sorted_sum_table(a, weights, [](int64_t k) { return k - 1; }, unit_frequency);
  });
}

std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_die(int64_t a, const std::vector<int64_t>& weights) {
  return memoised<Die_Kind>({a, weights, {}}, [&] {
    return build_sorted_sum_table(a, weights, [](int64_t k) { return k; }, unit_frequency);
  });
}

std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_selection(const std::vector<int64_t>& values,
                                                                   const std::vector<int64_t>& weights) {
  const int64_t a = static_cast<int64_t>(values.size());
  return memoised<Selection_Kind>({a, weights, values}, [&] {
    return build_sorted_sum_table(
        a, weights, [&](int64_t k) { return values[static_cast<size_t>(k - 1)]; }, unit_frequency);
  });
}

std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_distribution(const std::vector<int64_t>& frequencies,
                                                                      const std::vector<int64_t>& weights) {
  const int64_t a = static_cast<int64_t>(frequencies.size());
  return memoised<Distribution_Kind>({a, weights, frequencies}, [&] {
    return build_sorted_sum_table(
        a, weights, [](int64_t k) { return k - 1; },
        [&](int64_t k) { return frequencies[static_cast<size_t>(k - 1)]; });
  });
}

// ---------------------------------------------------------------------------------------------
// Shared frame.

template <class Derived, class Base>
int64_t Weighted_Sorted<Derived, Base>::weighted_sum(const std::vector<int64_t>& position_weights) {
  std::sort(draws_.begin(), draws_.end());
  // Wrapping arithmetic: every partial sum lies within the checked bounds, so the result is exact.
  uint64_t sum = 0;
  for (size_t k = 0; k < draws_.size(); ++k)
    sum += static_cast<uint64_t>(position_weights[k]) * static_cast<uint64_t>(draws_[k]);
  return static_cast<int64_t>(sum);
}

template <class Derived, class Base>
void Weighted_Sorted<Derived, Base>::build_table(int64_t elementary, std::shared_ptr<const Sorted_Sum_Table> table) {
  this->counts_.elementary_count = elementary;
  table_ = std::move(table);
  this->counts_.distinct_count = static_cast<int64_t>(table_->size());
}

template class Weighted_Sorted<Weighted_Random, Number_Constant_List_Expression>;
template class Weighted_Sorted<Weighted_Die, Number_Constant_List_Expression>;
template class Weighted_Sorted<Weighted_Selection, Constant_List_List_Expression>;
template class Weighted_Sorted<Weighted_Distribution, Constant_List_List_Expression>;

// ---------------------------------------------------------------------------------------------
// sorted_dz i weight w

Weighted_Random::Weighted_Random(int64_t sides, const std::vector<int64_t>& weights) : Weighted_Sorted(sides, weights) {
  const int64_t top = checked_add(sides, -1, TOO_LARGE);
  upper_ = weighted_bound(values_, top, 0, TOO_LARGE);
  lower_ = weighted_bound(values_, 0, top, TOO_LARGE);
  // Not guarded: an overflow ends the construction even when exact mode may fall back.
  if (Parameters::exact)
    build_table(checked_power_natural(sides, values_.size(), TOO_LARGE), sorted_sum_table_random(sides, values_));
  draws_.assign(values_.size(), 0);
}

Expr_Ptr Weighted_Random::clone() const { return clone_number_list_node(number_, values_, make_weighted_random); }

int64_t Weighted_Random::evaluate() {
  for (int64_t& value : draws_) value = draw_sorted(number_);
  return weighted_sum(values_);
}

std::ostream& Weighted_Random::print(std::ostream& out) const {
  return print_list(out << "sorted_dz" << number_, "weight", values_);
}

// ---------------------------------------------------------------------------------------------
// sorted_d i weight w

Weighted_Die::Weighted_Die(int64_t sides, const std::vector<int64_t>& weights) : Weighted_Sorted(sides, weights) {
  upper_ = weighted_bound(values_, sides, 1, TOO_LARGE);
  lower_ = weighted_bound(values_, 1, sides, TOO_LARGE);
  if (Parameters::exact)
    build_table(checked_power_natural(sides, values_.size(), TOO_LARGE), sorted_sum_table_die(sides, values_));
  draws_.assign(values_.size(), 0);
}

Expr_Ptr Weighted_Die::clone() const { return clone_number_list_node(number_, values_, make_weighted_die); }

int64_t Weighted_Die::evaluate() {
  const int64_t i = number_;
  // Faces 1..i, or -1..i for a negative i (-(draw(-i) + 1), written so that -i is never formed).
  for (int64_t& value : draws_) value = i > 1 ? draw_sorted(i) + 1 : i < -1 ? draw_sorted(i) - 1 : i;
  return weighted_sum(values_);
}

std::ostream& Weighted_Die::print(std::ostream& out) const {
  return print_list(out << "sorted_d" << number_, "weight", values_);
}

// ---------------------------------------------------------------------------------------------
// sorted_from v weight w

Weighted_Selection::Weighted_Selection(const std::vector<int64_t>& values, const std::vector<int64_t>& weights)
    : Weighted_Sorted(ascending_copy(values), weights) {
  const std::vector<int64_t>& w = second_values_;
  // Drawing from an empty list is impossible; without positions nothing is drawn.
  if (values_.empty() && !w.empty()) throw std::runtime_error(INVALID_SELECTION);
  const int64_t least = values_.empty() ? 0 : values_.front();
  const int64_t greatest = values_.empty() ? 0 : values_.back();
  upper_ = weighted_bound(w, greatest, least, TOO_LARGE);
  lower_ = weighted_bound(w, least, greatest, TOO_LARGE);
  if (Parameters::exact)
    build_table(checked_power_natural(static_cast<int64_t>(values_.size()), w.size(), TOO_LARGE),
                sorted_sum_table_selection(values_, w));
  draws_.assign(w.size(), 0);
}

Expr_Ptr Weighted_Selection::clone() const { return clone_two_lists_node(values_, second_values_, make_weighted_selection); }

int64_t Weighted_Selection::evaluate() {
  for (int64_t& value : draws_) value = values_[random_below(values_.size())];
  return weighted_sum(second_values_);
}

std::ostream& Weighted_Selection::print(std::ostream& out) const {
  return print_list(print_list(out, "sorted_from", values_), "weight", second_values_);
}

// ---------------------------------------------------------------------------------------------
// sorted_by v weight w

Weighted_Distribution::Weighted_Distribution(const std::vector<int64_t>& frequencies,
                                             const std::vector<int64_t>& weights)
    : Weighted_Sorted(frequencies, weights) {
  const std::vector<int64_t>& v = values_;
  const std::vector<int64_t>& w = second_values_;
  const int64_t top = static_cast<int64_t>(v.size()) - 1;
  upper_ = weighted_bound(w, top, 0, TOO_LARGE);
  lower_ = weighted_bound(w, 0, top, INVALID_ADDITION);
  if (Parameters::exact) {
    int64_t total = 0;
    for (const int64_t f : v) total = checked_add(total, f, TOO_LARGE);
    build_table(checked_power_natural(total, w.size(), TOO_LARGE), sorted_sum_table_distribution(v, w));
  }
  draws_.assign(w.size(), 0);
  // The frequencies are checked only now, after the exact-mode tables.
  bool positive = false;
  for (const int64_t f : v) {
    if (f < 0) throw std::runtime_error(INVALID_DISTRIBUTION);
    positive = positive || f > 0;
  }
  if (!positive) throw std::runtime_error(INVALID_DISTRIBUTION);
  cumulative_.reserve(v.size());
  int64_t running = 0;
  for (const int64_t f : v) cumulative_.push_back(running = checked_add(running, f, INVALID_DISTRIBUTION));
}

Expr_Ptr Weighted_Distribution::clone() const {
  return clone_two_lists_node(values_, second_values_, make_weighted_distribution);
}

int64_t Weighted_Distribution::evaluate() {
  for (int64_t& value : draws_) {
    const int64_t r = draw_sorted(cumulative_.back());
    value = static_cast<int64_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), r) - cumulative_.begin());
  }
  return weighted_sum(second_values_);
}

std::ostream& Weighted_Distribution::print(std::ostream& out) const {
  return print_list(print_list(out, "sorted_by", values_), "weight", second_values_);
}
