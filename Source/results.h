// The results store: every evaluation's integer, error or void result with its whole-number
// weight, plus the list and real results handed in by terms during the evaluation.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>
#include <stdexcept>

#include "combinations.h"
#include "evaluate.h"  // recorded_number
#include "expr_root.h"
#include "integer_arithmetic.h"
#include "multi_word.h"
#include "number_theory.h"
#include "rational_arithmetic.h"
#include "utilities.h"

// What the terms of the run read or write of the results: the use flags that their nodes (and
// the output codes) set when they are built. The store gathers a section's data when its
// option is in force or its flag is set.
inline bool results_read() { return use_flag(USE_RESULTS_READ); }
inline bool result_distribution_read() { return use_flag(USE_RESULT_DISTRIBUTION); }
inline bool list_statistics_read() { return use_flag(USE_LIST_STATISTIC); }
inline bool list_results_added() { return use_flag(USE_LIST_RESULTS_ADDED); }
inline bool integer_statistics_read() { return use_flag(USE_INTEGER_STATISTIC); }
inline bool real_statistics_read() { return use_flag(USE_REAL_STATISTIC); }
inline bool real_results_added() { return use_flag(USE_REAL_RESULTS_READ); }
inline bool confidence_bounds_read() { return use_flag(USE_CONFIDENCE_BOUNDS); }
inline bool histogram_written() { return use_flag(USE_WRITE_HISTOGRAM); }
inline bool graph_written() { return use_flag(USE_WRITE_GRAPH); }
inline bool table_written() { return use_flag(USE_WRITE_TABLE); }
inline bool quantile_written() { return use_flag(USE_WRITE_QUANTILES); }
inline bool test_written() { return use_flag(USE_WRITE_TESTS); }
inline bool cover_written() { return use_flag(USE_WRITE_COVER); }
inline bool bursts_written() { return use_flag(USE_WRITE_BURSTS); }
inline bool correlation_written() { return use_flag(USE_WRITE_CORRELATIONS); }
inline bool messages_written() { return use_flag(USE_WRITE_MESSAGES); }
inline bool real_histogram_written() { return use_flag(USE_WRITE_REAL_HISTOGRAM); }
inline bool real_graph_written() { return use_flag(USE_WRITE_REAL_GRAPH); }

// Total weight and number of results of one value (or bin, or list).
struct Weight_Count {
  int64_t weight = 0;
  int64_t count = 0;
};

// Error results of one message.
struct Message_Count {
  int64_t count = 0;
  int64_t positive_count = 0;
  int64_t weight = 0;
};

using Distribution = std::map<int64_t, Weight_Count>;

// The one run-wide results store; all members are static.
class Results {
 public:
  static constexpr int64_t NONE = -9223372036854775807;
  static constexpr int64_t INFINITE = 9223372036854775807;

  // Run plan and switches.
  static inline bool main_may_fail_ = false;
  static inline bool weighted_ = false;
  static inline std::vector<int64_t> eval_values_;
  static inline int64_t evaluation_weight_ = 1;
  static inline bool prepare_exact_requested = false;
  static inline bool pool_used_ = false;
  static inline bool weights_set_ = false;

  // Counters and weight totals.
  static inline int64_t pooled_evaluations_ = 0;
  static inline int64_t evaluations_ = 0;
  static inline int64_t positive_evaluations_ = 0;
  static inline int64_t total_weight_ = 0;
  static inline int64_t true_count_ = 0;
  static inline int64_t false_count_ = 0;
  static inline int64_t true_weight_ = 0;
  static inline int64_t false_weight_ = 0;
  static inline int64_t error_weight_ = 0;
  static inline int64_t error_count_ = 0;
  static inline int64_t void_weight_ = 0;
  static inline int64_t void_count_ = 0;

  // Sums.
  static inline Multi_Word_Integer weighted_sum_;
  static inline Multi_Word_Integer weighted_square_sum_;
  static inline double cube_sum_ = 0;
  static inline double fourth_power_sum_ = 0;
  static inline Multi_Word_Integer square_weight_sum_;

  // Extremes.
  static inline int64_t minimum_ = INFINITE;
  static inline int64_t maximum_ = NONE;
  static inline int64_t minimum_evaluation_ = NONE;
  static inline int64_t maximum_evaluation_ = NONE;
  static inline int64_t loose_lower_bound_ = NONE;
  static inline int64_t loose_upper_bound_ = INFINITE;

  // Real results.
  static inline int64_t real_evaluations_ = 0;
  static inline int64_t real_count_ = 0;
  static inline int64_t real_weight_ = 0;
  static inline double real_square_weight_sum_ = 0;
  static inline double real_cube_weight_sum_ = 0;
  static inline std::vector<double> real_means_;
  static inline std::vector<double> real_square_deviations_;
  static inline double real_third_moment_ = 0;
  static inline double real_maximum_ = -1.7976931348623157e308;
  static inline double real_minimum_ = 1.7976931348623157e308;
  static inline int64_t real_maximum_evaluation_ = NONE;
  static inline int64_t real_minimum_evaluation_ = NONE;

  // The last recorded outcome.
  static inline bool current_is_integer_ = false;
  static inline int64_t current_value_ = 0;
  static inline std::string current_message_;

  // Integer distribution inside the kept range, and what lies outside it.
  static inline Distribution distribution_;
  static inline std::map<std::string, Message_Count> error_messages_;
  static inline int64_t below_weight_ = 0;
  static inline int64_t below_count_ = 0;
  static inline int64_t above_weight_ = 0;
  static inline int64_t above_count_ = 0;
  static inline bool distribution_cumulative_ = false;
  static inline bool distribution_reversed_ = false;
  static inline Distribution real_histogram_;
  static inline bool real_histogram_cumulative_ = false;
  static inline bool real_histogram_reversed_ = false;

  // Bursts.
  static inline int64_t burst_value_ = 0;
  static inline int64_t burst_repeats_ = 0;
  static inline std::vector<int64_t> bursts_;
  static inline std::vector<int64_t> zero_bursts_;

  // List results.
  static inline std::map<std::vector<int64_t>, Weight_Count> list_results_;
  static inline int64_t longest_list_ = 0;
  static inline std::vector<int64_t> element_counts_;
  static inline int64_t list_weight_ = 0;
  static inline int64_t list_count_ = 0;
  static inline Multi_Word_Integer list_square_weight_sum_;

  // Correlation: the first results and a ring of the latest, as many as the distance setting
  // and the results so far allow (lag_products_ below: one sum per distance reached).
  static inline std::vector<int64_t> first_values_;
  static inline std::vector<int64_t> recent_values_;

  // Exact-mode plan.
  static inline int64_t planned_evaluations_ = 0;
  static inline int64_t planned_weight_ = 0;
  static inline int64_t requested_results_ = 0;

  // Not saved in the state file.
  static inline std::vector<double> lag_products_;
  static inline std::vector<std::vector<int64_t>> pending_lists_;
  static inline size_t pending_list_count_ = 0;  // pending_lists_ entries in use (the rest keep capacity)
  static inline std::vector<double> pending_reals_;
  static inline int64_t list_evaluation_weight_ = 0;
  static inline bool current_error_ = false;
  static inline bool current_void_ = false;
  static inline bool current_is_error_ = false;
  static inline int64_t pool_gcd_ = 0;
  static inline bool results_restored_ = false;  // the results so far were read from a state file

  // Puts every member back to its program-start value.
  static void clear();

  // Multiplies the evaluation weight by a/b; "Invalid weight." (Finish_Error) when it would
  // become fractional or negative or overflow.
  static int64_t multiply_weight(int64_t a, int64_t b);

  // Records the evaluation's outcome; returns the value as recorded and its weight.
  static std::pair<int64_t, int64_t> add_integer_result(int64_t value, int64_t pool_factor);
  static int64_t add_error_result(const std::string& message, int64_t pool_factor);
  static int64_t add_void_result(int64_t pool_factor);

  // Results handed in by terms during the evaluation; recorded by flush_pending_results.
  static void queue_real_result(double x);
  static void queue_list_result(const std::vector<int64_t>& list);
  static void queue_list_prefix(const std::vector<int64_t>& list, size_t n);
  static void flush_pending_results();
  static void add_list_result(const std::vector<int64_t>& list);
  static void add_real_result(double x);

  static void size_real_means();
  static void prepare_correlation_sums();

  // Whether the distribution (and the totals outside the kept range) is gathered.
  static bool keeps_distribution();

  // Run numbers and the exact-mode check.
  static void set_exact_plan(int64_t planned_evaluations, int64_t planned_weight);
  static void print_run_numbers(int64_t requested, bool main_may_fail);
  static void print_evaluation_counts(std::ostream& stream, bool previous);
  static bool verify_exact();
  static void print_weight_and_pool(std::ostream& stream);

  // ---- Queries over the results so far --------------------------------------------------------
  // Each answers from the store as it stands, with the run's result scaling; an unanswerable
  // question fails with a std::runtime_error carrying a short message. direction: below 0 at
  // most, 0 equal to, above 0 at least.

  // Integer results.
  static int64_t count_results(int64_t a, int direction);
  static double results_proportion(int64_t a, int direction);
  static double results_total();
  static double results_mean();
  static double results_std_dev();
  static double results_mean_dev();
  static double results_mean_bound(bool high);
  static double results_median();
  static double results_mode(bool high);
  static double results_bound(bool high);
  static double bayes_mean_probability(bool true_side);
  static double bayes_mode_probability(bool true_side);
  static double bayes_probability_bound(bool high, bool true_side);
  static int64_t last_result();
  static std::string last_error_message();
  static void set_loose_bounds(int64_t& low, int64_t& high);

  // List results (i: a position in the lists).
  static int64_t count_list_results(int64_t a, int direction);
  static int64_t list_element_count(int64_t i);
  static int64_t list_result_weight(const std::vector<int64_t>& list);
  static int64_t shortest_list_result_length();
  static int64_t longest_list_result_length();
  static double list_element_mean(int64_t i);
  static double list_element_median(int64_t i);
  static double list_element_std_dev(int64_t i);
  static double list_element_mean_dev(int64_t i);
  static double list_element_mode(int64_t i, bool high);
  static double list_element_mean_bound(int64_t i, bool high);
  static double list_element_bound(int64_t i, bool high);

  // Real results (k: a position in the mean-power list).
  static double real_results_total();
  static double real_results_mean(size_t k);
  static double real_results_std_dev(size_t k);
  static double real_results_mean_dev(size_t k);
  static double real_results_mean_bound(bool high, size_t k);
  static double real_results_skewness();
};
