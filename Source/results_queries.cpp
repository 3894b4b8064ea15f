// Queries over the results so far: the read operations of the results store that the terms over
// the results, the output codes and the run report call while the evaluations run.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "beta_distribution.h"
#include "options.h"
#include "results.h"
#include "statistics.h"

namespace {

[[noreturn]] void refuse_query(const char* message) { throw std::runtime_error(message); }

double scale_ratio(int64_t numerator, int64_t denominator) {
  return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// s, the result scale, and whether its numerator is negative.
double query_result_scale() { return scale_ratio(Parameters::scale_numerator, Parameters::scale_denominator); }
bool result_scale_negative() { return Parameters::scale_numerator < 0; }
bool probability_scale_negative() { return Parameters::pscale_numerator < 0; }

// The end of an interval that a bound query asks for: the upper end when high differs from the
// sign of the scale.
double interval_end(Interval interval, bool high, bool negative) {
  return high != negative ? interval.second : interval.first;
}

void require_integer_results() {
  if (Results::total_weight_ == 0) refuse_query("No results.");
}

// ---- List elements ---------------------------------------------------------------------------

// f, the scale of list elements.
double list_element_scale() {
  if (Parameters::probability_plus)
    return Parameters::percent ? 1 : scale_ratio(Parameters::pscale_numerator, Parameters::pscale_denominator);
  return query_result_scale();
}

bool list_scale_negative() {
  return Parameters::probability_plus ? probability_scale_negative() : result_scale_negative();
}

void check_list_position(int64_t i, bool needs_weight) {
  if (Results::longest_list_ == 0 || i < 0 || i >= Results::longest_list_ ||
      (needs_weight && Results::list_weight_ == 0))
    refuse_query("Invalid list results.");
}

// The elements at position i of the recorded lists, gathered per value (with the number of
// lists), over every entry or only those of weight above 0; refused when none qualifies.
Distribution gather_list_elements(int64_t i, bool positive_only) {
  Distribution values;
  for (const auto& [list, totals] : Results::list_results_) {
    if (static_cast<uint64_t>(i) >= list.size() || (positive_only && totals.weight <= 0)) continue;
    Weight_Count& entry = values[list[static_cast<size_t>(i)]];
    entry.weight += totals.weight;
    ++entry.count;
  }
  if (values.empty()) refuse_query("Invalid list results.");
  return values;
}

// Exact sums over the elements at position i (entries of weight above 0): n = sum of w,
// W2 = sum of w^2, S1 = sum of w x, S2 = sum of w x^2, and the number of distinct lists.
struct List_Element_Sums {
  int64_t n = 0;
  int64_t lists = 0;
  Multi_Word_Integer w2, s1, s2;
};

List_Element_Sums list_element_sums(int64_t i) {
  check_list_position(i, true);
  List_Element_Sums sums;
  for (const auto& [list, totals] : Results::list_results_) {
    if (static_cast<uint64_t>(i) >= list.size() || totals.weight <= 0) continue;
    const int64_t x = list[static_cast<size_t>(i)], w = totals.weight;
    sums.n += w;
    ++sums.lists;
    sums.w2.add_square(w);
    sums.s1.add_product(x, static_cast<uint64_t>(w));
    sums.s2.add_square_product(x, static_cast<uint64_t>(w));
  }
  if (sums.lists == 0) refuse_query("Invalid list results.");
  return sums;
}

// ---- Real results ----------------------------------------------------------------------------

void require_real_weight() {
  if (Results::real_weight_ == 0) refuse_query("No real results.");
}

size_t checked_power_position(size_t k) {
  if (k >= Results::real_means_.size() || k >= Parameters::real_mean_powers.size()) refuse_query("No real results.");
  return k;
}

// 1 - V2 / W^2, the share of the weight that counts as independent under -dependent.
double real_independent_share() {
  const double w = static_cast<double>(Results::real_weight_);
  return 1 - Results::real_square_weight_sum_ / (w * w);
}

// ---- Bayes -----------------------------------------------------------------------------------

// a = true weight + B_true and b = false weight + B_false; "No results." with neither results nor
// prior counts. The weight of true results is counted directly, so that results other than 0
// and 1 cannot make the false count negative.
std::pair<__int128, __int128> bayes_parameters() {
  const __int128 t = Results::true_weight_;
  const __int128 a = t + Parameters::bayes_alpha;
  const __int128 b = Results::total_weight_ - t + Parameters::bayes_beta;
  if (a == 1 && b == 1) refuse_query("No results.");
  return {a, b};
}

}  // namespace

// ---- Integer results -----------------------------------------------------------------------------

int64_t Results::count_results(int64_t a, int direction) {
  const int64_t low = Parameters::range_low, high = Parameters::range_high;
  if (direction == 0) {
    if (a < low) {
      if (below_weight_ != 0) refuse_query("Invalid result.");
      return 0;
    }
    if (a > high) {
      if (above_weight_ != 0) refuse_query("Invalid result.");
      return 0;
    }
    const auto entry = distribution_.find(a);
    return entry == distribution_.end() ? 0 : entry->second.weight;
  }
  if (direction < 0) {
    if (a < low && below_weight_ != 0) refuse_query("Invalid result.");
    int64_t total = below_weight_;
    for (auto entry = distribution_.begin(); entry != distribution_.end() && entry->first <= a; ++entry)
      total += entry->second.weight;
    return total;
  }
  if (a > high && above_weight_ != 0) refuse_query("Invalid result.");
  int64_t total = above_weight_;
  for (auto entry = distribution_.lower_bound(a); entry != distribution_.end(); ++entry) total += entry->second.weight;
  return total;
}

double Results::results_proportion(int64_t a, int direction) {
  if (total_weight_ == 0) return 0;
  return static_cast<double>(count_results(a, direction)) / static_cast<double>(total_weight_);
}

double Results::results_total() { return query_result_scale() * weighted_sum_.to_double(); }

double Results::results_mean() {
  require_integer_results();
  return query_result_scale() * weighted_mean(total_weight_, weighted_sum_);
}

double Results::results_std_dev() {
  require_integer_results();
  return std::abs(query_result_scale()) *
         weighted_std_dev(total_weight_, square_weight_sum_, weighted_sum_, weighted_square_sum_);
}

double Results::results_mean_dev() {
  require_integer_results();
  if (Parameters::exact) return 0;
  return std::abs(query_result_scale()) *
         std_dev_of_mean(total_weight_, square_weight_sum_, weighted_sum_, weighted_square_sum_);
}

double Results::results_mean_bound(bool high) {
  require_integer_results();
  if (Parameters::exact) return query_result_scale() * weighted_mean(total_weight_, weighted_sum_);
  if (Parameters::probability) {
    // Logical results: the weighted sum is the weight of true results.
    const Interval interval = proportion_interval(total_weight_, true_weight_, positive_evaluations_);
    return query_result_scale() * interval_end(interval, high, probability_scale_negative());
  }
  const Interval interval = mean_interval(total_weight_, square_weight_sum_, weighted_sum_, weighted_square_sum_);
  return query_result_scale() * interval_end(interval, high, result_scale_negative());
}

double Results::results_median() {
  require_integer_results();
  const int64_t half = (total_weight_ + 1) / 2;
  if (below_weight_ >= half || above_weight_ >= half) refuse_query("Too many results outside range.");
  const auto [low, high] = middle_values(total_weight_ - 2 * below_weight_, distribution_);
  return query_result_scale() * midpoint(low, high).value();
}

double Results::results_mode(bool high) {
  require_integer_results();
  std::vector<int64_t> modes;
  const int64_t best = collect_modes(distribution_, modes);
  if (below_weight_ >= best || above_weight_ >= best) refuse_query("Too many results outside range.");
  const int64_t value = high == result_scale_negative() ? modes.front() : modes.back();
  return query_result_scale() * static_cast<double>(value);
}

double Results::results_bound(bool high) {
  require_integer_results();
  const int64_t value = high == result_scale_negative() ? minimum_ : maximum_;
  return query_result_scale() * static_cast<double>(value);
}

double Results::bayes_mean_probability(bool true_side) {
  const auto [a, b] = bayes_parameters();
  return static_cast<double>(true_side ? a : b) / static_cast<double>(a + b);
}

double Results::bayes_mode_probability(bool true_side) {
  const auto [a, b] = bayes_parameters();
  return static_cast<double>((true_side ? a : b) - 1) / static_cast<double>(a + b - 2);
}

double Results::bayes_probability_bound(bool high, bool true_side) {
  const auto [a, b] = bayes_parameters();
  if (a > Results::INFINITE || b > Results::INFINITE) refuse_query("Invalid distribution.");
  const int64_t first = static_cast<int64_t>(true_side ? a : b), second = static_cast<int64_t>(true_side ? b : a);
  const Interval interval = beta_credible_interval(first, second, "Invalid distribution.");
  return high ? interval.second : interval.first;
}

int64_t Results::last_result() {
  if (!current_is_integer_) throw std::runtime_error(current_message_);
  return current_value_;
}

std::string Results::last_error_message() {
  if (!current_is_error_) return std::string();
  return current_message_.empty() ? std::string("Error.") : current_message_;
}

void Results::set_loose_bounds(int64_t& low, int64_t& high) {
  if (Parameters::probability) {
    const int64_t logical_low = low > 0 || high < 0 ? 1 : 0;
    const int64_t logical_high = low == 0 && high == 0 ? 0 : 1;
    low = logical_low;
    high = logical_high;
  }
  loose_lower_bound_ = low;
  loose_upper_bound_ = high;
}

// ---- List results --------------------------------------------------------------------------------

int64_t Results::count_list_results(int64_t a, int direction) {
  if (a < 0) refuse_query("Invalid list results.");
  if (a == 0 && direction > 0) return list_weight_;
  int64_t total = 0;
  for (const auto& [list, totals] : list_results_) {
    const int64_t length = static_cast<int64_t>(list.size());
    if (direction == 0 ? length == a : direction < 0 ? length <= a : length >= a) total += totals.weight;
  }
  return total;
}

int64_t Results::list_element_count(int64_t i) {
  if (i < 0) refuse_query("Invalid list results.");
  if (i >= longest_list_ || static_cast<uint64_t>(i) >= element_counts_.size()) return 0;
  return element_counts_[static_cast<size_t>(i)];
}

int64_t Results::list_result_weight(const std::vector<int64_t>& list) {
  const auto entry = list_results_.find(list);
  return entry == list_results_.end() ? 0 : entry->second.weight;
}

int64_t Results::shortest_list_result_length() {
  if (list_results_.empty()) refuse_query("No list results.");
  size_t shortest = list_results_.begin()->first.size();
  for (const auto& entry : list_results_) shortest = std::min(shortest, entry.first.size());
  return static_cast<int64_t>(shortest);
}

int64_t Results::longest_list_result_length() {
  if (list_results_.empty()) refuse_query("No list results.");
  size_t longest = 0;
  for (const auto& entry : list_results_) longest = std::max(longest, entry.first.size());
  return static_cast<int64_t>(longest);
}

double Results::list_element_mean(int64_t i) {
  check_list_position(i, true);
  const Distribution values = gather_list_elements(i, false);
  double sum = 0;
  double weight = 0;
  for (const auto& [value, totals] : values) {
    sum += static_cast<double>(totals.weight) * static_cast<double>(value);
    weight += static_cast<double>(totals.weight);
  }
  if (weight == 0) refuse_query("Invalid list results.");
  return list_element_scale() * (sum / weight);
}

double Results::list_element_median(int64_t i) {
  check_list_position(i, false);
  const Distribution values = gather_list_elements(i, true);
  int64_t total = 0;
  for (const auto& entry : values) total += entry.second.weight;
  const auto [low, high] = middle_values(total, values);
  return list_element_scale() * midpoint(low, high).value();
}

double Results::list_element_std_dev(int64_t i) {
  const List_Element_Sums sums = list_element_sums(i);
  return std::abs(list_element_scale()) * weighted_std_dev(sums.n, sums.w2, sums.s1, sums.s2);
}

double Results::list_element_mean_dev(int64_t i) {
  const List_Element_Sums sums = list_element_sums(i);
  if (Parameters::exact) return 0;
  return std::abs(list_element_scale()) * std_dev_of_mean(sums.n, sums.w2, sums.s1, sums.s2);
}

double Results::list_element_mode(int64_t i, bool high) {
  check_list_position(i, false);
  const Distribution values = gather_list_elements(i, false);
  std::vector<int64_t> modes;
  collect_modes(values, modes);
  const int64_t value = high == result_scale_negative() ? modes.front() : modes.back();
  return list_element_scale() * static_cast<double>(value);
}

double Results::list_element_mean_bound(int64_t i, bool high) {
  if (Parameters::exact) return list_element_mean(i);
  const List_Element_Sums sums = list_element_sums(i);
  Interval interval;
  if (Parameters::probability) {
    // Logical elements: the weighted sum is at most the total weight.
    interval = proportion_interval(sums.n, sums.s1.fits_int64() ? sums.s1.to_int64() : sums.n, sums.lists);
  } else {
    interval = mean_interval(sums.n, sums.w2, sums.s1, sums.s2);
  }
  return list_element_scale() * interval_end(interval, high, list_scale_negative());
}

double Results::list_element_bound(int64_t i, bool high) {
  check_list_position(i, true);
  const Distribution values = gather_list_elements(i, true);
  const int64_t value = high == list_scale_negative() ? values.begin()->first : values.rbegin()->first;
  return list_element_scale() * static_cast<double>(value);
}

// ---- Real results --------------------------------------------------------------------------------

double Results::real_results_total() {
  const size_t k = static_cast<size_t>(Parameters::real_mean_power_one_index);
  if (real_weight_ == 0 || k >= real_means_.size()) return 0;
  return static_cast<double>(real_weight_) * real_means_[k];
}

double Results::real_results_mean(size_t k) {
  require_real_weight();
  const double m = real_means_[checked_power_position(k)];
  switch (Parameters::real_mean_powers[k]) {
    case 2:
      return std::sqrt(m);
    case -1:
      return 1 / m;
    case 0:
      return std::exp(m);
    default:
      return m;
  }
}

double Results::real_results_std_dev(size_t k) {
  require_real_weight();
  const double m2 = real_square_deviations_.at(checked_power_position(k));
  if (real_count_ == 1) return 0;
  const double w = static_cast<double>(real_weight_);
  if (Parameters::dependent) return std::sqrt(m2 * w / real_independent_share()) / w;
  return std::sqrt(m2 / (w - 1));
}

double Results::real_results_mean_dev(size_t k) {
  require_real_weight();
  const double m2 = real_square_deviations_.at(checked_power_position(k));
  if (real_count_ == 1 || Parameters::exact) return 0;
  const double w = static_cast<double>(real_weight_);
  if (Parameters::dependent) return std::sqrt(m2 / real_independent_share()) / w;
  return std::sqrt(m2 / w / (w - 1));
}

double Results::real_results_mean_bound(bool high, size_t k) {
  if (real_evaluations_ == 0) refuse_query("No real results.");
  const double mean = real_results_mean(k);
  if (real_evaluations_ == 1 || Parameters::exact) return mean;
  const double spread = Parameters::confidence_z * real_results_mean_dev(k);
  return high ? mean + spread : mean - spread;
}

double Results::real_results_skewness() {
  if (real_evaluations_ == 0) refuse_query("No real results.");
  const size_t k = static_cast<size_t>(Parameters::real_mean_power_one_index);
  if (k >= real_square_deviations_.size()) refuse_query("No real results.");
  const double m2 = real_square_deviations_[k];
  if (m2 == 0) return 0;
  const double w = static_cast<double>(real_weight_);
  const double d = 2 * real_cube_weight_sum_ - 3 * w * real_square_weight_sum_ + w * w * w;
  if (d <= 0) return 0;
  return (w * w * w / d) * std::sqrt(w / m2) * real_third_moment_ / m2;
}
