// Tests of the queries over the results so far: counts, proportions, medians, modes, bounds, the
// Bayes estimates, list-element and real statistics and their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "results.h"
#include "results_test_support.h"
#include "statistics.h"
#include "thrown_message.h"

namespace {

class Results_Query_Test : public Results_Test {
 protected:
  // The distribution is gathered only when something asks for it.
  Scoped_Setting<bool> keep_distribution_{Parameters::histogram, true};

  static void record_list(const std::vector<int64_t>& list, int64_t weight) {
    Results::evaluation_weight_ = weight;
    Results::queue_list_result(list);
    Results::flush_pending_results();
  }
  static void record_real(double x) {
    Results::evaluation_weight_ = 1;
    Results::queue_real_result(x);
    Results::flush_pending_results();
  }
};

constexpr int64_t MOST = std::numeric_limits<int64_t>::max();
constexpr int64_t LEAST = std::numeric_limits<int64_t>::min();

TEST_F(Results_Query_Test, CountsAndProportionsAroundTheKeptRange) {
  Scoped_Setting low(Parameters::range_low, int64_t{1});
  Scoped_Setting high(Parameters::range_high, int64_t{6});
  EXPECT_EQ(Results::results_proportion(3, 0), 0);  // no results yet: 0, not a refusal
  record({0, 3, 9});
  struct Case {
    int64_t a;
    int direction;
    int64_t count;  // -1: refused
  };
  for (const Case& c : {Case{3, 0, 1}, Case{4, 0, 0}, Case{0, 0, -1}, Case{10, 0, -1}, Case{10, -1, 2},
                        Case{2, -1, 1}, Case{0, -1, -1}, Case{5, 1, 1}, Case{3, 1, 2}, Case{7, 1, -1},
                        Case{1, 1, 2}}) {
    SCOPED_TRACE(std::to_string(c.a) + " direction " + std::to_string(c.direction));
    if (c.count < 0) {
      EXPECT_EQ(thrown_message([&] { Results::count_results(c.a, c.direction); }), "Invalid result.");
      continue;
    }
    EXPECT_EQ(Results::count_results(c.a, c.direction), c.count);
    EXPECT_DOUBLE_EQ(Results::results_proportion(c.a, c.direction), c.count / 3.0);
  }
}

TEST_F(Results_Query_Test, OutsideOneSideOnlyRefusesThatSide) {
  Scoped_Setting low(Parameters::range_low, int64_t{1});
  record({1, 2, 2});
  EXPECT_EQ(Results::count_results(0, 0), 0);
  EXPECT_EQ(Results::count_results(0, -1), 0);
  EXPECT_EQ(Results::count_results(2, 1), 2);
}

TEST_F(Results_Query_Test, IntegerQueriesRefuseWithoutResults) {
  for (const auto& query : std::vector<std::function<void()>>{
           [] { Results::results_mean(); }, [] { Results::results_std_dev(); },
           [] { Results::results_mean_dev(); }, [] { Results::results_mean_bound(true); },
           [] { Results::results_median(); }, [] { Results::results_mode(false); },
           [] { Results::results_bound(true); }, [] { Results::bayes_mean_probability(true); },
           [] { Results::bayes_mode_probability(false); }, [] { Results::bayes_probability_bound(true, true); }})
    EXPECT_EQ(thrown_message(query), "No results.");
  EXPECT_EQ(Results::results_total(), 0);
}

// Medians of unit-weight results, including values at the ends of the 64-bit range, whose
// doubled middle value would overflow.
TEST_F(Results_Query_Test, MedianOfAnyValues) {
  struct Case {
    std::vector<int64_t> values;
    double median;
  };
  const Case cases[] = {
      {{7}, 7},
      {{1, 2, 3, 4}, 2.5},
      {{4, 1, 3}, 3},
      {{1, 1, 2, 2}, 1.5},  // the middle falls between the two blocks
      {{1, 2, 2, 3}, 2},    // both middle positions in one block
      {{-3, 0}, -1.5},
      {{9000000000000000000, 9000000000000002048}, 9000000000000001024.0},
      {{MOST, MOST}, static_cast<double>(MOST)},
      {{MOST - 1, MOST}, static_cast<double>(MOST - 1) + 0.5},
      {{-MOST, MOST}, 0},
      {{-MOST, MOST - 1}, -0.5},
      {{-MOST, -MOST + 2}, static_cast<double>(-MOST + 1)},
  };
  for (const Case& c : cases) {
    Results::clear();
    for (int64_t v : c.values) record({v});
    SCOPED_TRACE(std::to_string(c.values.front()) + " .. " + std::to_string(c.values.back()));
    EXPECT_EQ(Results::results_median(), c.median);
  }
}

TEST_F(Results_Query_Test, MedianOfWeightedResultsAndTheKeptRange) {
  record({1}, 2);
  record({3}, 2);
  EXPECT_EQ(Results::results_median(), 2);
  record({3}, 1);
  EXPECT_EQ(Results::results_median(), 3);

  Results::clear();
  Scoped_Setting low(Parameters::range_low, int64_t{3});
  Scoped_Setting high(Parameters::range_high, int64_t{4});
  record({1, 2, 3, 4});
  EXPECT_EQ(thrown_message([] { Results::results_median(); }), "Too many results outside range.");
  record({5});  // 1, 2 | 3, 4 | 5
  EXPECT_EQ(Results::results_median(), 3);
  record({4, 4});  // 1, 2 | 3, 4, 4, 4 | 5: the middle is a 4
  EXPECT_EQ(Results::results_median(), 4);

  // The most negative value lies below even the default kept range.
  Results::clear();
  Scoped_Setting whole_low(Parameters::range_low, -MOST);
  Scoped_Setting whole_high(Parameters::range_high, MOST);
  record({LEAST, 0});
  EXPECT_EQ(thrown_message([] { Results::results_median(); }), "Too many results outside range.");
  record({0});
  EXPECT_EQ(Results::results_median(), 0);
}

TEST_F(Results_Query_Test, ModesAndBoundsFollowTheScaleSign) {
  record({2, 2, 2, 5, 5, 5, 7});
  EXPECT_EQ(Results::results_mode(false), 2);
  EXPECT_EQ(Results::results_mode(true), 5);
  EXPECT_EQ(Results::results_bound(false), 2);
  EXPECT_EQ(Results::results_bound(true), 7);
  {
    Scoped_Setting negative(Parameters::scale_numerator, int64_t{-1});
    EXPECT_EQ(Results::results_mode(false), -5);
    EXPECT_EQ(Results::results_mode(true), -2);
    EXPECT_EQ(Results::results_bound(false), -7);
    EXPECT_EQ(Results::results_bound(true), -2);
  }
  Scoped_Setting numerator(Parameters::scale_numerator, int64_t{3});
  Scoped_Setting denominator(Parameters::scale_denominator, int64_t{2});
  EXPECT_EQ(Results::results_mode(true), 7.5);
  EXPECT_EQ(Results::results_total(), 1.5 * 28);
  EXPECT_EQ(Results::results_mean(), 1.5 * 4);
}

TEST_F(Results_Query_Test, ModeHiddenByTheKeptRange) {
  Scoped_Setting high(Parameters::range_high, int64_t{5});
  record({1, 9, 9});
  EXPECT_EQ(thrown_message([] { Results::results_mode(false); }), "Too many results outside range.");
  record({1});
  EXPECT_EQ(thrown_message([] { Results::results_mode(false); }), "Too many results outside range.");
  record({1});
  EXPECT_EQ(Results::results_mode(true), 1);
}

TEST_F(Results_Query_Test, DeviationsAndMeanBounds) {
  record({1, 2, 3, 4});
  const double sd = std::sqrt(5.0 / 3);
  EXPECT_DOUBLE_EQ(Results::results_std_dev(), sd);
  EXPECT_DOUBLE_EQ(Results::results_mean_dev(), sd / 2);
  const double z = Parameters::confidence_z;
  EXPECT_DOUBLE_EQ(Results::results_mean_bound(true), 2.5 + z * sd / 2);
  EXPECT_DOUBLE_EQ(Results::results_mean_bound(false), 2.5 - z * sd / 2);
  {
    Scoped_Setting negative(Parameters::scale_numerator, int64_t{-2});
    EXPECT_DOUBLE_EQ(Results::results_std_dev(), 2 * sd);
    EXPECT_DOUBLE_EQ(Results::results_mean_bound(true), -2 * (2.5 - z * sd / 2));
  }
  Scoped_Setting exact(Parameters::exact, true);
  EXPECT_EQ(Results::results_mean_dev(), 0);
  EXPECT_EQ(Results::results_mean_bound(true), 2.5);
  EXPECT_DOUBLE_EQ(Results::results_std_dev(), std::sqrt(1.25));
}

TEST_F(Results_Query_Test, ProportionBoundsUnderProbability) {
  Scoped_Setting probability(Parameters::probability, true);
  record({1, 0, 1, 1});
  const Interval interval = proportion_interval(4, 3, 4);
  EXPECT_EQ(Results::results_mean_bound(false), interval.first);
  EXPECT_EQ(Results::results_mean_bound(true), interval.second);
}

TEST_F(Results_Query_Test, BayesEstimates) {
  Scoped_Setting probability(Parameters::probability, true);
  record({1, 1, 0, 1});
  EXPECT_DOUBLE_EQ(Results::bayes_mean_probability(true), 4.0 / 6);
  EXPECT_DOUBLE_EQ(Results::bayes_mean_probability(false), 2.0 / 6);
  EXPECT_DOUBLE_EQ(Results::bayes_mode_probability(true), 0.75);
  const double low = Results::bayes_probability_bound(false, true), high = Results::bayes_probability_bound(true, true);
  EXPECT_LT(low, 0.75);
  EXPECT_GT(high, 0.75);
  // The false side is the mirror image.
  EXPECT_NEAR(Results::bayes_probability_bound(true, false), 1 - low, 1e-9);
  EXPECT_NEAR(Results::bayes_probability_bound(false, false), 1 - high, 1e-9);

  Results::clear();
  Scoped_Setting prior_true(Parameters::bayes_alpha, int64_t{3});  // -bayes 1 2, stored plus one
  Scoped_Setting prior_false(Parameters::bayes_beta, int64_t{2});
  EXPECT_DOUBLE_EQ(Results::bayes_mean_probability(true), 0.6);  // the prior alone answers
  EXPECT_DOUBLE_EQ(Results::bayes_mode_probability(false), 1.0 / 3);
}

// Results other than 0 and 1 count as true once each, so the false count never goes negative.
TEST_F(Results_Query_Test, BayesCountsTrueResultsNotTheirSum) {
  record({5, 0, 7});
  EXPECT_DOUBLE_EQ(Results::bayes_mean_probability(false), 2.0 / 5);
}

TEST_F(Results_Query_Test, LastResultAndErrorMessage) {
  EXPECT_EQ(Results::last_error_message(), "");
  Results::add_error_result("", 1);
  EXPECT_EQ(Results::last_error_message(), "Error.");
  EXPECT_EQ(thrown_message([] { Results::last_result(); }), "");
  EXPECT_THROW(Results::last_result(), std::runtime_error);
  Results::add_error_result("Invalid modulus.", 1);
  EXPECT_EQ(Results::last_error_message(), "Invalid modulus.");
  EXPECT_EQ(thrown_message([] { Results::last_result(); }), "Invalid modulus.");
  record({-4});
  EXPECT_EQ(Results::last_result(), -4);
  EXPECT_EQ(Results::last_error_message(), "");
  Results::add_void_result(1);
  EXPECT_THROW(Results::last_result(), std::runtime_error);
  EXPECT_EQ(Results::last_error_message(), "");
}

TEST_F(Results_Query_Test, LooseBounds) {
  struct Case {
    bool probability;
    int64_t low, high, new_low, new_high;
  };
  for (const Case& c : {Case{false, -3, 8, -3, 8}, Case{true, 0, 0, 0, 0}, Case{true, 0, 5, 0, 1},
                        Case{true, 2, 5, 1, 1}, Case{true, -5, -2, 1, 1}, Case{true, -2, 3, 0, 1}}) {
    Scoped_Setting probability(Parameters::probability, c.probability);
    int64_t low = c.low, high = c.high;
    Results::set_loose_bounds(low, high);
    EXPECT_EQ(low, c.new_low);
    EXPECT_EQ(high, c.new_high);
    EXPECT_EQ(Results::loose_lower_bound_, c.new_low);
    EXPECT_EQ(Results::loose_upper_bound_, c.new_high);
  }
}

TEST_F(Results_Query_Test, ListCountsAndLengths) {
  EXPECT_EQ(thrown_message([] { Results::shortest_list_result_length(); }), "No list results.");
  EXPECT_EQ(thrown_message([] { Results::longest_list_result_length(); }), "No list results.");
  record_list({1, 4}, 1);
  record_list({3}, 3);
  record_list({9, 9, 9}, 2);
  EXPECT_EQ(Results::shortest_list_result_length(), 1);
  EXPECT_EQ(Results::longest_list_result_length(), 3);
  struct Case {
    int64_t a;
    int direction;
    int64_t count;
  };
  for (const Case& c : {Case{0, 1, 6}, Case{0, 0, 0}, Case{1, 0, 3}, Case{2, -1, 4}, Case{2, 1, 3}, Case{4, 1, 0}})
    EXPECT_EQ(Results::count_list_results(c.a, c.direction), c.count) << c.a << " " << c.direction;
  EXPECT_EQ(thrown_message([] { Results::count_list_results(-1, 0); }), "Invalid list results.");
  EXPECT_EQ(Results::list_element_count(0), 3);  // lists, not weights
  EXPECT_EQ(Results::list_element_count(1), 2);
  EXPECT_EQ(Results::list_element_count(3), 0);
  EXPECT_EQ(thrown_message([] { Results::list_element_count(-1); }), "Invalid list results.");
  EXPECT_EQ(Results::list_result_weight({3}), 3);
  EXPECT_EQ(Results::list_result_weight({3, 0}), 0);
}

TEST_F(Results_Query_Test, ListElementStatistics) {
  EXPECT_EQ(thrown_message([] { Results::list_element_mean(0); }), "Invalid list results.");
  record_list({1, 4}, 1);
  record_list({3}, 3);
  EXPECT_DOUBLE_EQ(Results::list_element_mean(0), 2.5);
  EXPECT_DOUBLE_EQ(Results::list_element_mean(1), 4);
  EXPECT_EQ(Results::list_element_median(0), 3);
  EXPECT_EQ(Results::list_element_mode(0, false), 3);
  EXPECT_EQ(Results::list_element_bound(0, false), 1);
  EXPECT_EQ(Results::list_element_bound(0, true), 3);
  for (const auto& query : std::vector<std::function<void()>>{
           [] { Results::list_element_mean(2); }, [] { Results::list_element_median(-1); },
           [] { Results::list_element_std_dev(2); }, [] { Results::list_element_mode(2, true); },
           [] { Results::list_element_bound(2, true); }, [] { Results::list_element_mean_bound(2, true); }})
    EXPECT_EQ(thrown_message(query), "Invalid list results.");
  // Weighted sums of the first elements 1 (w 1) and 3 (w 3): n 4, S1 10, S2 28, W2 10.
  Multi_Word_Integer w2, s1, s2;
  w2.add_int64(10);
  s1.add_int64(10);
  s2.add_int64(28);
  EXPECT_DOUBLE_EQ(Results::list_element_std_dev(0), weighted_std_dev(4, w2, s1, s2));
  EXPECT_DOUBLE_EQ(Results::list_element_mean_bound(0, true), mean_interval(4, w2, s1, s2).second);
}

TEST_F(Results_Query_Test, ListElementMedianOfEvenTotals) {
  for (int64_t v : {4, 2, 3, 1}) record_list({v}, 1);
  EXPECT_EQ(Results::list_element_median(0), 2.5);
  Results::clear();
  record_list({MOST - 2}, 1);
  record_list({MOST}, 1);
  EXPECT_EQ(Results::list_element_median(0), static_cast<double>(MOST - 1));
}

TEST_F(Results_Query_Test, RealResultMeansOfEachPower) {
  Scoped_Setting powers(Parameters::real_mean_powers, std::vector<int64_t>{1, -1, 2, 0});
  Results::size_real_means();
  EXPECT_EQ(thrown_message([] { Results::real_results_mean(0); }), "No real results.");
  EXPECT_EQ(thrown_message([] { Results::real_results_std_dev(0); }), "No real results.");
  EXPECT_EQ(thrown_message([] { Results::real_results_mean_bound(true, 0); }), "No real results.");
  EXPECT_EQ(thrown_message([] { Results::real_results_skewness(); }), "No real results.");
  EXPECT_EQ(Results::real_results_total(), 0);
  record_real(1);
  EXPECT_EQ(Results::real_results_std_dev(0), 0);
  EXPECT_EQ(Results::real_results_mean_bound(true, 0), 1);
  record_real(4);
  EXPECT_DOUBLE_EQ(Results::real_results_mean(0), 2.5);
  EXPECT_DOUBLE_EQ(Results::real_results_mean(1), 1.6);
  EXPECT_DOUBLE_EQ(Results::real_results_mean(2), std::sqrt(8.5));
  EXPECT_DOUBLE_EQ(Results::real_results_mean(3), 2);
  EXPECT_DOUBLE_EQ(Results::real_results_total(), 5);
  EXPECT_DOUBLE_EQ(Results::real_results_std_dev(0), std::sqrt(4.5));
  EXPECT_DOUBLE_EQ(Results::real_results_mean_dev(0), 1.5);
  EXPECT_DOUBLE_EQ(Results::real_results_mean_bound(false, 0), 2.5 - Parameters::confidence_z * 1.5);
  EXPECT_EQ(Results::real_results_skewness(), 0);  // two values: symmetric
}

}  // namespace
