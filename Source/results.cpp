// The results store: recording of integer, error, void, list and real results, the evaluation
// weight, the run numbers and the exact-mode consistency check.
#include "results.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "assertion.h"
#include "options.h"
#include "output_format.h"
#include "output_streams.h"
#include "random_pool.h"
#include "real_arithmetic.h"
#include "report.h"

namespace {

// The element at index, the vector first grown (with zeros) to hold it.
template <class T>
T& element_at(std::vector<T>& values, uint64_t index) {
  if (values.size() <= index) values.resize(static_cast<size_t>(index) + 1, T{});
  return values[static_cast<size_t>(index)];
}

}  // namespace

void Results::clear() {
  main_may_fail_ = false;
  weighted_ = false;
  eval_values_.clear();
  evaluation_weight_ = 1;
  prepare_exact_requested = false;
  pool_used_ = false;
  weights_set_ = false;
  pooled_evaluations_ = evaluations_ = positive_evaluations_ = total_weight_ = 0;
  true_count_ = false_count_ = true_weight_ = false_weight_ = 0;
  error_weight_ = error_count_ = void_weight_ = void_count_ = 0;
  weighted_sum_ = weighted_square_sum_ = square_weight_sum_ = Multi_Word_Integer();
  cube_sum_ = fourth_power_sum_ = 0;
  minimum_ = INFINITE;
  maximum_ = NONE;
  minimum_evaluation_ = maximum_evaluation_ = NONE;
  loose_lower_bound_ = NONE;
  loose_upper_bound_ = INFINITE;
  real_evaluations_ = real_count_ = real_weight_ = 0;
  real_square_weight_sum_ = real_cube_weight_sum_ = 0;
  real_means_.clear();
  real_square_deviations_.clear();
  real_third_moment_ = 0;
  real_maximum_ = -1.7976931348623157e308;
  real_minimum_ = 1.7976931348623157e308;
  real_maximum_evaluation_ = real_minimum_evaluation_ = NONE;
  current_is_integer_ = false;
  current_value_ = 0;
  current_message_.clear();
  distribution_.clear();
  error_messages_.clear();
  below_weight_ = below_count_ = above_weight_ = above_count_ = 0;
  distribution_cumulative_ = distribution_reversed_ = false;
  real_histogram_.clear();
  real_histogram_cumulative_ = real_histogram_reversed_ = false;
  burst_value_ = burst_repeats_ = 0;
  bursts_.clear();
  zero_bursts_.clear();
  list_results_.clear();
  longest_list_ = 0;
  element_counts_.clear();
  list_weight_ = list_count_ = 0;
  list_square_weight_sum_ = Multi_Word_Integer();
  first_values_.clear();
  recent_values_.clear();
  planned_evaluations_ = planned_weight_ = requested_results_ = 0;
  lag_products_.clear();
  pending_list_count_ = 0;
  pending_reals_.clear();
  list_evaluation_weight_ = 0;
  current_error_ = current_void_ = current_is_error_ = false;
  pool_gcd_ = 0;
  results_restored_ = false;
}

int64_t Results::multiply_weight(int64_t a, int64_t b) {
  if (a < 0 || b <= 0) throw Finish_Error("Invalid weight.");
  if (a == 0) return evaluation_weight_ = 0;
  if (a == b) return evaluation_weight_;
  int64_t g = gcd_signed(a, b);
  int64_t divisor = b / g;
  if (evaluation_weight_ % divisor != 0) throw Finish_Error("Invalid weight.");
  evaluation_weight_ /= divisor;
  try {
    evaluation_weight_ = checked_multiply(evaluation_weight_, a / g, "Invalid multiplication.");
  } catch (const std::runtime_error&) {
    throw Finish_Error("Invalid weight.");
  }
  return evaluation_weight_;
}

bool Results::keeps_distribution() {
  using namespace Parameters;
  return result_distribution_read() || histogram_written() || histogram || cumulative || rcumulative || graph_written() ||
         table_written() || table || table_plus || !quantiles.empty() || quantile_written() || test_written() || chi || ks ||
         cover_written() || cover || statistics_plus;
}

std::pair<int64_t, int64_t> Results::add_integer_result(int64_t value, int64_t pool_factor) {
  if (Parameters::probability) value = value != 0 ? 1 : 0;
  ++evaluations_;
  current_value_ = value;
  pooled_evaluations_ += pool_factor;
  current_is_integer_ = true;
  current_is_error_ = false;
  if (evaluation_weight_ == 0) return {value, 0};
  if (Parameters::unweight)
    evaluation_weight_ = 1;
  else if (evaluation_weight_ != 1)
    weighted_ = true;
  const int64_t w = evaluation_weight_;

  if (value != 0) {
    ++true_count_;
    true_weight_ += w;
  } else {
    ++false_count_;
    false_weight_ += w;
  }
  ++positive_evaluations_;
  total_weight_ += w;

  if (maximum_evaluation_ < 0 || value > maximum_) {
    maximum_ = value;
    maximum_evaluation_ = recorded_number;
  }
  if (minimum_evaluation_ < 0 || value < minimum_) {
    minimum_ = value;
    minimum_evaluation_ = recorded_number;
  }

  weighted_sum_.add_product(value, w);
  weighted_square_sum_.add_square_product(value, w);
  if (Parameters::dependent) square_weight_sum_.add_square(w);

  if (keeps_distribution()) {
    if (value < Parameters::range_low) {
      below_weight_ += w;
      ++below_count_;
    } else if (value > Parameters::range_high) {
      above_weight_ += w;
      ++above_count_;
    } else {
      Weight_Count& entry = distribution_[value];
      entry.weight += w;
      ++entry.count;
    }
  }

  if (weighted_) return {value, w};
  // Unweighted so far: total_weight_ is the number n of this result, counted from 1.
  const int64_t n = total_weight_;
  const uint64_t lags = Parameters::corr_results;
  if (lags != 0 || correlation_written()) {
    const double x = static_cast<double>(value);
    cube_sum_ += x * x * x;
    fourth_power_sum_ += x * x * x * x;
    if (lags != 0) {
      // The sums grow with the results: distances beyond the number of results so far have
      // nothing to add, so they take no memory however large the setting is.
      const uint64_t number = static_cast<uint64_t>(n);
      const uint64_t reach = std::min(lags, number - 1);
      if (number <= lags) {
        element_at(first_values_, number - 1) = value;
        element_at(recent_values_, number - 1);
      }
      if (lag_products_.size() < reach) lag_products_.resize(reach, 0);
      for (uint64_t d = 1; d <= reach; ++d)
        lag_products_[d - 1] += static_cast<double>(recent_values_[(number - 1 - d) % lags]) * x;
      recent_values_[(number - 1) % lags] = value;
    }
  }
  if (bursts_written() || Parameters::bursts_minus || Parameters::bursts_plus) {
    if (n == 1) {
      burst_value_ = value;
      burst_repeats_ = 0;
    } else if (value == burst_value_) {
      ++burst_repeats_;
    } else {
      std::vector<int64_t>& counts = burst_value_ != 0 ? bursts_ : zero_bursts_;
      const size_t k = static_cast<size_t>(burst_repeats_);
      if (counts.size() <= k) counts.resize(k + 1, 0);
      ++counts[k];
      burst_value_ = value;
      burst_repeats_ = 0;
    }
  }
  return {value, w};
}

int64_t Results::add_error_result(const std::string& message, int64_t pool_factor) {
  if (Parameters::unweight && evaluation_weight_ > 1) evaluation_weight_ = 1;
  current_error_ = true;
  current_is_integer_ = false;
  current_is_error_ = true;
  current_message_ = message;
  ++evaluations_;
  pooled_evaluations_ += pool_factor;
  const int64_t w = evaluation_weight_;
  if (w > 0) {
    ++positive_evaluations_;
    error_weight_ += w;
    ++error_count_;
  }
  if (Parameters::messages || messages_written()) {
    Message_Count& entry = error_messages_[message];
    ++entry.count;
    if (w > 0) ++entry.positive_count;
    entry.weight += w;
  }
  return w;
}

int64_t Results::add_void_result(int64_t pool_factor) {
  if (Parameters::unweight && evaluation_weight_ > 1) evaluation_weight_ = 1;
  current_void_ = true;
  current_is_integer_ = false;
  current_is_error_ = false;
  current_message_.clear();
  ++evaluations_;
  pooled_evaluations_ += pool_factor;
  const int64_t w = evaluation_weight_;
  if (w > 0) {
    ++positive_evaluations_;
    void_weight_ += w;
    ++void_count_;
  }
  return w;
}

void Results::queue_real_result(double x) {
  check_real_number(x, false);
  if (x <= 0) {
    for (int64_t power : Parameters::real_mean_powers)
      if (power < 1) throw std::runtime_error("Invalid real result.");
  }
  pending_reals_.push_back(x);
}

void Results::queue_list_prefix(const std::vector<int64_t>& list, size_t n) {
  // The pending slots keep their capacity from one evaluation to the next.
  if (pending_list_count_ == pending_lists_.size()) pending_lists_.emplace_back();
  std::vector<int64_t>& slot = pending_lists_[pending_list_count_++];
  slot.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(n, list.size())));
}

void Results::queue_list_result(const std::vector<int64_t>& list) { queue_list_prefix(list, list.size()); }

void Results::flush_pending_results() {
  if (pending_list_count_ != 0) {
    list_evaluation_weight_ += evaluation_weight_;
    for (size_t i = 0; i < pending_list_count_; ++i) add_list_result(pending_lists_[i]);
    pending_list_count_ = 0;
  }
  for (double x : pending_reals_) add_real_result(x);
  pending_reals_.clear();
}

void Results::add_list_result(const std::vector<int64_t>& list) {
  const int64_t w = evaluation_weight_;
  if (w == 0) return;
  list_weight_ += w;
  ++list_count_;
  if (Parameters::dependent) list_square_weight_sum_.add_square(w);
  const int64_t length = static_cast<int64_t>(list.size());
  longest_list_ = std::max(longest_list_, length);
  if (element_counts_.size() < static_cast<size_t>(longest_list_))
    element_counts_.resize(static_cast<size_t>(longest_list_), 0);
  for (size_t i = 0; i < list.size(); ++i) ++element_counts_[i];
  Weight_Count* entry;
  if (Parameters::probability_plus) {
    // Reused between results, so that a known list costs no allocation.
    static std::vector<int64_t> truth;
    truth.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) truth[i] = list[i] != 0 ? 1 : 0;
    entry = &list_results_[truth];
  } else {
    entry = &list_results_[list];
  }
  entry->weight += w;
  ++entry->count;
}

namespace {

// A real result transformed by a power of the mean-power list.
double transform_by_power(double x, int64_t power) {
  switch (power) {
    case 2:
      return x * x;
    case -1:
      return 1 / x;
    case 0:
      return std::log(x);
    default:
      return x;
  }
}

int64_t clamp_bin(double bin) {
  if (bin >= 9223372036854775807.0) return Results::INFINITE;
  if (bin <= -9223372036854775807.0) return -Results::INFINITE;
  return static_cast<int64_t>(bin);
}

}  // namespace

void Results::add_real_result(double x) {
  ++real_evaluations_;
  const int64_t w = evaluation_weight_;
  if (w == 0) return;
  ++real_count_;
  const double weight = static_cast<double>(w);
  const double w0 = static_cast<double>(real_weight_);
  const double w1 = w0 + weight;
  real_square_weight_sum_ += weight * weight;
  real_cube_weight_sum_ += weight * weight * weight;
  const std::vector<int64_t>& powers = Parameters::real_mean_powers;
  for (size_t k = 0; k < powers.size() && k < real_means_.size(); ++k) {
    const double e = transform_by_power(x, powers[k]);
    const double delta = e - real_means_[k];
    const double m2 = real_square_deviations_[k];
    const double step = weight * delta / w1;
    if (powers[k] == 1) real_third_moment_ += step * (delta * delta * w0 * (w0 - weight) / w1 - 3 * m2);
    real_square_deviations_[k] += delta * step * w0;
    real_means_[k] += step;
  }
  real_weight_ += w;
  if (real_maximum_evaluation_ < 0 || x > real_maximum_) {
    real_maximum_ = x;
    real_maximum_evaluation_ = recorded_number;
  }
  if (real_minimum_evaluation_ < 0 || x < real_minimum_) {
    real_minimum_ = x;
    real_minimum_evaluation_ = recorded_number;
  }
  if (real_histogram_written() || real_graph_written() || Parameters::real_hist || Parameters::real_cum ||
      Parameters::real_rcum) {
    const double bin_size = Parameters::real_bin_width;
    double y = x / std::fabs(bin_size);
    if (Parameters::centre) y += 0.5;
    const int64_t bin = clamp_bin(bin_size < 0 ? std::ceil(y - 1) : std::floor(y));
    Weight_Count& entry = real_histogram_[bin];
    entry.weight += w;
    ++entry.count;
  }
}

void Results::size_real_means() {
  real_means_.resize(Parameters::real_mean_powers.size(), 0);
  real_square_deviations_.resize(Parameters::real_mean_powers.size(), 0);
}

// The sums start empty and grow with the results (add_result), never beyond the setting.
void Results::prepare_correlation_sums() {
  const uint64_t lags = Parameters::corr_results;
  for (std::vector<int64_t>* values : {&first_values_, &recent_values_})
    if (values->size() > lags) values->resize(static_cast<size_t>(lags));
  if (lag_products_.size() > lags) lag_products_.resize(static_cast<size_t>(lags));
}

// ---- Run numbers and the exact-mode check ----------------------------------------------------

void Results::set_exact_plan(int64_t planned_evaluations, int64_t planned_weight) {
  planned_evaluations_ = planned_evaluations;
  planned_weight_ = planned_weight;
}

void Results::print_run_numbers(int64_t requested, bool main_may_fail) {
  main_may_fail_ = main_may_fail;
  if (Parameters::exact) requested = planned_weight_;
  requested_results_ = requested;
  if (!Parameters::numbers && !Parameters::numbers_plus) return;
  print_header_once();
  end_output_block(true);
  std::ostringstream text;
  if (evaluations_ > 0) {
    print_evaluation_counts(text, true);
    text << '\n';
  }
  const int64_t n = Parameters::exact ? planned_evaluations_ : requested_results_;
  if (!Parameters::unweight && (main_may_fail || prepare_exact_requested || n != requested_results_)) {
    text << (pool_used_ ? "Max number of evaluations  = " : "Number of evaluations      = ");
    write_count(text, n);
    text << '\n';
  }
  text << (weights_set_    ? "Basic number of results    = "
           : main_may_fail ? "Maximum number of results  = "
                           : "Number of results          = ");
  write_count(text, Parameters::unweight ? n : requested_results_);
  text << '\n';
  write_output(text.str(), false);
  end_output_block(true);
}

void Results::print_evaluation_counts(std::ostream& stream, bool previous) {
  if (prepare_exact_requested || evaluations_ != total_weight_) {
    stream << (previous ? "Previous evaluations       = " : "Number of evaluations      = ");
    write_count(stream, evaluations_);
    stream << '\n';
  }
  if (evaluations_ != positive_evaluations_) {
    stream << (previous ? "Previous weight > 0 evals  = " : "No. of weight > 0 evals    = ");
    write_count(stream, positive_evaluations_);
    stream << '\n';
  }
  stream << (previous ? "Previous results           = " : "Number of results          = ");
  write_count(stream, total_weight_);
  stream << '\n';
}

bool Results::verify_exact() {
  if (!Parameters::exact || weights_set_) return true;
  if (pooled_evaluations_ != planned_evaluations_) return false;
  const int64_t expected = Parameters::unweight ? planned_evaluations_ : planned_weight_;
  return error_weight_ + total_weight_ + void_weight_ == expected;
}

void Results::print_weight_and_pool(std::ostream& stream) {
  if (Parameters::weights) {
    stream << "Weight = ";
    write_real(stream, static_cast<double>(evaluation_weight_), false);
    stream << '\n';
  }
  if (Parameters::pool_info) stream << "Pool   = " << Random_Pool::size_ << '\n';
}
