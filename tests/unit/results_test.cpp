// Tests of the results store: weights, recording, the kept range, bursts, correlation, list and
// real results, run numbers and the exact-mode check.
#include "results.h"

#include <gtest/gtest.h>

#include <cmath>

#include "results_test_support.h"

namespace {

using Results_Store_Test = Results_Test;

TEST_F(Results_Store_Test, MultiplyWeightKeepsWholeNumbers) {
  struct Case {
    int64_t weight, a, b, expected;
  };
  for (const Case& c : {Case{4, 3, 6, 2}, Case{3, 4, 3, 4}, Case{7, 0, 5, 0}, Case{5, 2, 2, 5}, Case{6, 5, 3, 10}}) {
    Results::evaluation_weight_ = c.weight;
    EXPECT_EQ(Results::multiply_weight(c.a, c.b), c.expected) << c.weight << " * " << c.a << "/" << c.b;
    EXPECT_EQ(Results::evaluation_weight_, c.expected);
  }
}

TEST_F(Results_Store_Test, MultiplyWeightEndsTheRunWhenTheWeightWouldBeFractional) {
  struct Case {
    int64_t weight, a, b;
  };
  for (const Case& c : {Case{3, 3, 6}, Case{1, 2, 0}, Case{1, -1, 2}, Case{4611686018427387904, 4, 1}}) {
    Results::evaluation_weight_ = c.weight;
    try {
      Results::multiply_weight(c.a, c.b);
      ADD_FAILURE() << "no failure for " << c.weight << " * " << c.a << "/" << c.b;
    } catch (const Finish_Error& error) {
      EXPECT_STREQ(error.what(), "Invalid weight.");
    }
  }
}

TEST_F(Results_Store_Test, IntegerResultsAddUpCountsSumsAndExtremes) {
  recorded_number = 0;
  for (int64_t value : {3, 0, 7, -2, 7}) {
    ++recorded_number;
    Results::evaluation_weight_ = 2;
    const auto [recorded, weight] = Results::add_integer_result(value, 1);
    EXPECT_EQ(recorded, value);
    EXPECT_EQ(weight, 2);
  }
  EXPECT_EQ(Results::evaluations_, 5);
  EXPECT_EQ(Results::total_weight_, 10);
  EXPECT_EQ(Results::true_count_, 4);
  EXPECT_EQ(Results::false_weight_, 2);
  EXPECT_EQ(Results::weighted_sum_.to_int64(), 2 * 15);
  EXPECT_EQ(Results::weighted_square_sum_.to_int64(), 2 * (9 + 49 + 4 + 49));
  EXPECT_EQ(Results::maximum_, 7);
  EXPECT_EQ(Results::maximum_evaluation_, 3);  // the first 7 is kept
  EXPECT_EQ(Results::minimum_, -2);
  EXPECT_EQ(Results::minimum_evaluation_, 4);
  EXPECT_TRUE(Results::weighted_);
  EXPECT_TRUE(Results::distribution_.empty());  // nothing asked for the distribution
  EXPECT_EQ(Results::below_weight_ + Results::above_weight_, 0);
}

TEST_F(Results_Store_Test, WeightZeroResultIsCurrentButCountsNothingElse) {
  record({5}, 0);
  EXPECT_EQ(Results::evaluations_, 1);
  EXPECT_EQ(Results::positive_evaluations_, 0);
  EXPECT_EQ(Results::total_weight_, 0);
  EXPECT_EQ(Results::current_value_, 5);
  EXPECT_TRUE(Results::current_is_integer_);
  EXPECT_EQ(Results::maximum_evaluation_, Results::NONE);
}

TEST_F(Results_Store_Test, UnweightCountsOutcomesOnceButListsKeepTheirWeight) {
  Scoped_Setting unweight(Parameters::unweight, true);
  Results::evaluation_weight_ = 7;
  Results::queue_list_result({1, 2});
  Results::flush_pending_results();
  Results::add_integer_result(4, 1);
  EXPECT_EQ(Results::total_weight_, 1);
  EXPECT_FALSE(Results::weighted_);
  EXPECT_EQ(Results::list_weight_, 7);
  EXPECT_EQ(Results::list_evaluation_weight_, 7);

  Results::evaluation_weight_ = 7;
  EXPECT_EQ(Results::add_error_result("Oops.", 1), 1);
  Results::evaluation_weight_ = 7;
  EXPECT_EQ(Results::add_void_result(1), 1);
  EXPECT_EQ(Results::error_weight_ + Results::void_weight_, 2);
}

TEST_F(Results_Store_Test, KeptRangeSplitsTheDistribution) {
  Scoped_Setting histogram(Parameters::histogram, true);
  Scoped_Setting low(Parameters::range_low, int64_t{1});
  Scoped_Setting high(Parameters::range_high, int64_t{6});
  record({0, 3, 9});
  EXPECT_EQ(Results::below_weight_, 1);
  EXPECT_EQ(Results::above_weight_, 1);
  ASSERT_EQ(Results::distribution_.size(), 1u);
  EXPECT_EQ(Results::distribution_.at(3).weight, 1);
  EXPECT_EQ(Results::distribution_.at(3).count, 1);
}

TEST_F(Results_Store_Test, BurstsCountRunsOfEqualResults) {
  Scoped_Setting bursts(Parameters::bursts_minus, true);
  record({5, 5, 0, 0, 0, 7});
  EXPECT_EQ(Results::bursts_, (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(Results::zero_bursts_, (std::vector<int64_t>{0, 0, 1}));
  EXPECT_EQ(Results::burst_value_, 7);
  EXPECT_EQ(Results::burst_repeats_, 0);
}

TEST_F(Results_Store_Test, CorrelationKeepsFirstValuesAndLagProducts) {
  Scoped_Setting lags(Parameters::corr_results, uint64_t{2});
  Results::prepare_correlation_sums();
  record({1, 2, 3, 4});
  EXPECT_EQ(Results::first_values_, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(Results::lag_products_, (std::vector<double>{1 * 2 + 2 * 3 + 3 * 4, 1 * 3 + 2 * 4}));
  EXPECT_EQ(Results::cube_sum_, 1 + 8 + 27 + 64);
  EXPECT_EQ(Results::fourth_power_sum_, 1 + 16 + 81 + 256);
  record({5}, 2);  // a weight other than 1 stops the correlation data
  EXPECT_EQ(Results::cube_sum_, 1 + 8 + 27 + 64);
}

// The largest distance setting costs nothing up front: the sums grow with the results.
TEST_F(Results_Store_Test, CorrelationSumsGrowWithTheResults) {
  Scoped_Setting lags(Parameters::corr_results, uint64_t{2147483647});
  Results::prepare_correlation_sums();
  EXPECT_LT(Results::recent_values_.capacity() + Results::lag_products_.capacity(), 16u);
  record({1, 2, 3, 4});
  EXPECT_EQ(Results::first_values_, (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(Results::recent_values_, (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(Results::lag_products_, (std::vector<double>{2 + 6 + 12, 3 + 8, 4}));
}

TEST_F(Results_Store_Test, ListResultsUnderProbability) {
  {
    Scoped_Setting probability(Parameters::probability_plus, true);
    Results::queue_list_result({3, 0, -2});
    Results::flush_pending_results();
  }
  {
    Scoped_Setting probability(Parameters::probability, true);
    Results::queue_list_prefix({3, 0, -2, 8}, 3);
    Results::flush_pending_results();
  }
  ASSERT_EQ(Results::list_results_.size(), 2u);
  EXPECT_EQ(Results::list_results_.count({1, 0, 1}), 1u);
  EXPECT_EQ(Results::list_results_.count({3, 0, -2}), 1u);
  EXPECT_EQ(Results::longest_list_, 3);
  EXPECT_EQ(Results::element_counts_, (std::vector<int64_t>{2, 2, 2}));
}

TEST_F(Results_Store_Test, RealResultsAreCheckedAgainstTheMeanPowers) {
  {
    Scoped_Setting powers(Parameters::real_mean_powers, std::vector<int64_t>{1, 0});
    try {
      Results::queue_real_result(0);
      ADD_FAILURE() << "0 accepted with a geometric mean";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Invalid real result.");
    }
    EXPECT_THROW(Results::queue_real_result(std::nan("")), std::logic_error);
    EXPECT_TRUE(Results::pending_reals_.empty());
  }
  Scoped_Setting powers(Parameters::real_mean_powers, std::vector<int64_t>{1, 2});
  Results::queue_real_result(0);
  EXPECT_EQ(Results::pending_reals_.size(), 1u);
}

TEST_F(Results_Store_Test, RealResultsKeepRunningWeightedMoments) {
  Scoped_Setting powers(Parameters::real_mean_powers, std::vector<int64_t>{1, 2, -1});
  Results::size_real_means();
  // 1 with weight 1, 2 with weight 2, 4 with weight 1: mean 9/4.
  for (auto [x, w] : {std::pair{1.0, 1}, std::pair{2.0, 2}, std::pair{4.0, 1}}) {
    Results::evaluation_weight_ = w;
    Results::queue_real_result(x);
    Results::flush_pending_results();
  }
  EXPECT_EQ(Results::real_weight_, 4);
  EXPECT_EQ(Results::real_count_, 3);
  EXPECT_DOUBLE_EQ(Results::real_means_[0], 9.0 / 4);
  EXPECT_DOUBLE_EQ(Results::real_square_deviations_[0], 1.5625 + 2 * 0.0625 + 3.0625);
  EXPECT_DOUBLE_EQ(Results::real_means_[1], (1 + 8 + 16) / 4.0);
  EXPECT_DOUBLE_EQ(Results::real_means_[2], (1 + 1 + 0.25) / 4);
  // Weighted third central moment sum: -1.25^3 + 2 * (-0.25)^3 + 1.75^3.
  EXPECT_NEAR(Results::real_third_moment_, -1.953125 - 0.03125 + 5.359375, 1e-12);
  EXPECT_EQ(Results::real_maximum_, 4);
  EXPECT_EQ(Results::real_minimum_, 1);
}

TEST_F(Results_Store_Test, RealHistogramBins) {
  Scoped_Setting histogram(Parameters::real_hist, true);
  struct Case {
    double bin, x;
    int64_t expected;
  };
  for (const Case& c : {Case{-2, 4, 1}, Case{2, 4, 2}, Case{2, -0.5, -1}, Case{1e-300, 1e300, Results::INFINITE}}) {
    Results::clear();
    Scoped_Setting bin(Parameters::real_bin_width, c.bin);
    Results::add_real_result(c.x);
    ASSERT_EQ(Results::real_histogram_.size(), 1u);
    EXPECT_EQ(Results::real_histogram_.begin()->first, c.expected) << c.x << " in bins of " << c.bin;
  }
}

TEST_F(Results_Store_Test, ErrorMessagesAreKeptOnlyWhenAskedFor) {
  Results::add_error_result("Invalid modulus.", 1);
  EXPECT_TRUE(Results::error_messages_.empty());
  Scoped_Setting messages(Parameters::messages, true);
  Results::evaluation_weight_ = 0;
  Results::add_error_result("Invalid modulus.", 1);
  const Message_Count& entry = Results::error_messages_.at("Invalid modulus.");
  EXPECT_EQ(entry.count, 1);
  EXPECT_EQ(entry.positive_count, 0);
  EXPECT_EQ(Results::error_count_, 1);
  EXPECT_TRUE(Results::current_is_error_);
  EXPECT_EQ(Results::current_message_, "Invalid modulus.");
  Results::add_void_result(1);
  EXPECT_TRUE(Results::current_message_.empty());
  EXPECT_TRUE(Results::current_void_);
}

TEST_F(Results_Store_Test, VerifyExactNeedsEveryPlannedOutcome) {
  Scoped_Setting exact(Parameters::exact, true);
  Results::set_exact_plan(36, 36);
  for (int i = 0; i < 35; ++i) record({i % 6});
  EXPECT_FALSE(Results::verify_exact());
  Results::add_error_result("Invalid modulus.", 1);
  EXPECT_TRUE(Results::verify_exact());
  Results::weights_set_ = true;
  record({1});  // too many, but weights from weight terms skip the check
  EXPECT_TRUE(Results::verify_exact());
  Results::weights_set_ = false;
  EXPECT_FALSE(Results::verify_exact());
}

struct Run_Numbers_Case {
  const char* name;
  bool exact, may_fail, prepare, pool, weights_set;
  const char* expected;
};

TEST_F(Results_Store_Test, RunNumbersLines) {
  Scoped_Setting numbers(Parameters::numbers, true);
  const Run_Numbers_Case cases[] = {
      {"plain", false, false, false, false, false, "Number of results          = 1000\n"},
      {"may fail", false, true, false, false, false,
       "Number of evaluations      = 1000\nMaximum number of results  = 1000\n"},
      {"exact die", true, false, false, false, false, "Number of results          = 6\n"},
      {"exact prepared", true, false, true, false, false,
       "Number of evaluations      = 6\nNumber of results          = 6\n"},
      {"pool", true, false, true, true, false, "Max number of evaluations  = 6\nNumber of results          = 6\n"},
      {"weights", false, false, false, false, true, "Basic number of results    = 1000\n"},
  };
  for (const Run_Numbers_Case& c : cases) {
    Results::clear();
    Scoped_Setting exact(Parameters::exact, c.exact);
    Results::set_exact_plan(6, 6);
    Results::prepare_exact_requested = c.prepare;
    Results::pool_used_ = c.pool;
    Results::weights_set_ = c.weights_set;
    const std::string text = capture_output([&] { Results::print_run_numbers(1000, c.may_fail); });
    EXPECT_EQ(trim_line_ends(text), c.expected) << c.name;
    EXPECT_EQ(Results::requested_results_, c.exact ? 6 : 1000);
  }
}

TEST_F(Results_Store_Test, RunNumbersAfterAPreviousRunShowTheRestoredCounts) {
  Scoped_Setting numbers(Parameters::numbers, true);
  for (int i = 0; i < 500; ++i) record({1});
  Results::prepare_exact_requested = true;
  const std::string text = capture_output([] { Results::print_run_numbers(100, false); });
  EXPECT_EQ(trim_line_ends(text),
            "Previous evaluations       = 500\nPrevious results           = 500\n\n"
            "Number of evaluations      = 100\nNumber of results          = 100\n");
}

TEST_F(Results_Store_Test, EvaluationCountsShowWeightZeroEvaluations) {
  for (int i = 0; i < 8; ++i) record({1});
  record({2, 3}, 0);
  std::ostringstream text;
  Results::print_evaluation_counts(text, false);
  EXPECT_EQ(text.str(),
            "Number of evaluations      = 10\nNo. of weight > 0 evals    = 8\nNumber of results          = 8\n");
}

TEST_F(Results_Store_Test, WeightLineUnderWeights) {
  Scoped_Setting weights(Parameters::weights, true);
  Results::evaluation_weight_ = 3;
  std::ostringstream text;
  Results::print_weight_and_pool(text);
  EXPECT_EQ(text.str(), "Weight = 3\n");
}

}  // namespace
