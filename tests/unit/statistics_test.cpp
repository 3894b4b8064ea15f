// Tests of the statistical functions: deviations from exact sums, intervals, median and modes,
// test texts, serial correlation moments and the incomplete gamma ratios.
#include "statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "real_arithmetic.h"
#include "results_test_support.h"

namespace {

struct Sums {
  int64_t n = 0;
  Multi_Word_Integer w2, s1, s2;
};

Sums sums_of(std::initializer_list<std::pair<int64_t, int64_t>> weighted_values) {
  Sums sums;
  for (auto [x, w] : weighted_values) {
    sums.n += w;
    sums.w2.add_square(w);
    sums.s1.add_product(x, w);
    sums.s2.add_square_product(x, w);
  }
  return sums;
}

TEST(Statistics, StandardDeviationOfSampleAndOfPopulation) {
  const Sums sums = sums_of({{1, 1}, {2, 1}, {3, 1}});
  EXPECT_DOUBLE_EQ(weighted_mean(sums.n, sums.s1), 2);
  EXPECT_DOUBLE_EQ(weighted_std_dev(sums.n, sums.w2, sums.s1, sums.s2), 1);
  EXPECT_DOUBLE_EQ(std_dev_of_mean(sums.n, sums.w2, sums.s1, sums.s2), 1 / std::sqrt(3.0));
  {
    Scoped_Setting exact(Parameters::exact, true);
    EXPECT_DOUBLE_EQ(weighted_std_dev(sums.n, sums.w2, sums.s1, sums.s2), std::sqrt(2.0 / 3));
    EXPECT_EQ(std_dev_of_mean(sums.n, sums.w2, sums.s1, sums.s2), 0);
    const Sums one = sums_of({{4, 1}});
    EXPECT_EQ(weighted_std_dev(one.n, one.w2, one.s1, one.s2), 0);
  }
  const Sums one = sums_of({{4, 1}});
  EXPECT_EQ(weighted_std_dev(one.n, one.w2, one.s1, one.s2), 0);
  EXPECT_EQ(weighted_mean(0, Multi_Word_Integer()), 0);
}

TEST(Statistics, DependentWeightsAreRepeatCounts) {
  Scoped_Setting dependent(Parameters::dependent, true);
  // 1 twice and 3 twice, as two results of weight 2: D = 4*20 - 64 = 16, n*n - W2 = 8.
  const Sums sums = sums_of({{1, 2}, {3, 2}});
  EXPECT_DOUBLE_EQ(weighted_std_dev(sums.n, sums.w2, sums.s1, sums.s2), std::sqrt(2.0));
  // Effective sample size 16 / 8 = 2: sqrt(16 / 1) / 4.
  EXPECT_DOUBLE_EQ(std_dev_of_mean(sums.n, sums.w2, sums.s1, sums.s2), 1);
}

TEST(Statistics, ExactSumsAvoidCancellation) {
  // Large values with a small spread lose everything in doubles.
  const int64_t big = 3000000000000000000;
  const Sums sums = sums_of({{big, 1}, {big + 1, 1}, {big + 2, 1}});
  EXPECT_DOUBLE_EQ(weighted_std_dev(sums.n, sums.w2, sums.s1, sums.s2), 1);
}

TEST(Statistics, MeanIntervalUsesTheConfidenceQuantile) {
  const Sums sums = sums_of({{1, 1}, {2, 1}, {3, 1}});
  const Interval interval = mean_interval(sums.n, sums.w2, sums.s1, sums.s2);
  const double half = Parameters::confidence_z / std::sqrt(3.0);
  EXPECT_DOUBLE_EQ(interval.first, 2 - half);
  EXPECT_DOUBLE_EQ(interval.second, 2 + half);
  EXPECT_EQ(normal_interval(5, 0), (Interval{5, 5}));
  EXPECT_EQ(ratio_or_zero(0, 7), 0);
  EXPECT_EQ(ratio_or_zero(4, 6), 1.5);
}

TEST(Statistics, ProportionIntervalIsClampedToZeroAndOne) {
  EXPECT_EQ(proportion_interval(0, 0, 0), (Interval{0, 1}));
  EXPECT_EQ(proportion_interval(10, 10, 10).second, 1);
  EXPECT_EQ(proportion_interval(10, 0, 0).first, 0);
  const double z = Parameters::confidence_z;
  const double e = z * std::sqrt(0.25 / (100 + z * z));
  const Interval half = proportion_interval(100, 50, 50);
  EXPECT_DOUBLE_EQ(half.first, 0.5 - e);
  EXPECT_DOUBLE_EQ(half.second, 0.5 + e);
  // Dependent: 50 successes of weight 5 in 10 evaluations are 10 trials with 10 successes in 20.
  Scoped_Setting dependent(Parameters::dependent, true);
  const Interval repeated = proportion_interval(100, 50, 10);
  const double e20 = z * std::sqrt(0.25 / (20 + z * z));
  EXPECT_DOUBLE_EQ(repeated.second, 0.5 + e20);
}

TEST(Statistics, BinomialConfidenceBound) {
  const double z = gauss_inverse_cdf(0.975);
  const double p = (5 + z * z / 2) / (10 + z * z);
  const double e = z * std::sqrt(p * (1 - p) / (10 + z * z));
  EXPECT_DOUBLE_EQ(binomial_confidence_bound(0.95, 10, 5, true), p + e);
  EXPECT_DOUBLE_EQ(binomial_confidence_bound(0.95, 10, 5, false), p - e);
  struct Case {
    double level;
    int64_t trials, successes;
  };
  for (const Case& c : {Case{1, 10, 5}, Case{0, 10, 5}, Case{0.9, 0, 0}, Case{0.9, 3, 4}, Case{0.9, 3, -1}}) {
    try {
      binomial_confidence_bound(c.level, c.trials, c.successes, true);
      ADD_FAILURE() << c.level << " " << c.trials << " " << c.successes;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Invalid confidence interval.");
    }
  }
}

Distribution distribution_of(std::initializer_list<std::pair<int64_t, int64_t>> weights) {
  Distribution map;
  for (auto [value, weight] : weights) map[value] = {weight, 1};
  return map;
}

TEST(Statistics, MiddleValues) {
  using Pair = std::pair<int64_t, int64_t>;
  EXPECT_EQ(middle_values(4, distribution_of({{1, 1}, {2, 1}, {3, 1}, {4, 1}})), Pair(2, 3));
  EXPECT_EQ(middle_values(3, distribution_of({{1, 1}, {2, 1}, {3, 1}})), Pair(2, 2));
  EXPECT_EQ(middle_values(4, distribution_of({{1, 1}, {2, 2}, {9, 1}})), Pair(2, 2));
  EXPECT_EQ(middle_values(6, distribution_of({{-3, 3}, {10, 3}})), Pair(-3, 10));
  // A total that the weights do not reach (inconsistent data) gives the greatest value.
  EXPECT_EQ(middle_values(9, distribution_of({{1, 1}, {2, 1}})), Pair(2, 2));
  EXPECT_EQ(middle_values(2, Distribution()), Pair(0, 0));
}

// Halfway points of any two 64-bit values, without overflow.
TEST(Statistics, Midpoints) {
  const int64_t most = INT64_MAX, least = INT64_MIN;
  struct Case {
    int64_t low, high, whole;
    bool half;
  };
  for (const Case& c : {Case{2, 3, 2, true}, Case{-3, 10, 3, true}, Case{-3, 0, -2, true}, Case{-4, -2, -3, false},
                        Case{most, most, most, false}, Case{most - 1, most, most - 1, true},
                        Case{least, most, -1, true}, Case{least, least + 2, least + 1, false},
                        Case{9000000000000000000, 9000000000000000003, 9000000000000000001, true}}) {
    const Midpoint m = midpoint(c.low, c.high);
    EXPECT_EQ(m.whole, c.whole) << c.low << " " << c.high;
    EXPECT_EQ(m.half, c.half) << c.low << " " << c.high;
  }
  EXPECT_EQ(midpoint(-3, 0).value(), -1.5);
}

TEST(Statistics, ModesAreEveryValueWithTheLargestWeight) {
  std::vector<int64_t> modes{99};
  EXPECT_EQ(collect_modes(distribution_of({{1, 2}, {2, 3}, {5, 3}}), modes), 3);
  EXPECT_EQ(modes, (std::vector<int64_t>{2, 5}));
}

TEST(Statistics, TestTexts) {
  EXPECT_EQ(normal_test_level(0), "Rejected at 0% level");
  EXPECT_EQ(normal_test_level(-4), "Accept level 6.33425e-05");
  EXPECT_EQ(normal_test_level(1), "Rejected at 68.2689% level");
  EXPECT_EQ(chi_squared_level(1, 0), "Hypothesis rejection level = 0%");
  EXPECT_EQ(chi_squared_level(2, 2 * std::log(2.0)), "Hypothesis rejection level = 50%");
  EXPECT_EQ(chi_squared_level(2, 40), "Hypothesis accept level    = 2.06115e-09");
}

TEST(Statistics, SerialCorrelationMomentsMatchAllOrders) {
  // Over the 24 orders of 1, 2, 3, 5 the circular lag-one sum has mean 82/3 and variance 56/9.
  Multi_Word_Integer t1, t2;
  for (int64_t x : {1, 2, 3, 5}) {
    t1.add_int64(x);
    t2.add_square(x);
  }
  double mean = 0, deviation = 0;
  EXPECT_TRUE(serial_correlation_moments(4, t1, t2, 161, 723, mean, deviation));
  EXPECT_NEAR(mean, 82.0 / 3, 1e-12);
  EXPECT_NEAR(deviation, std::sqrt(56.0 / 9), 1e-12);
  EXPECT_FALSE(serial_correlation_moments(2, t1, t2, 161, 723, mean, deviation));
  EXPECT_FALSE(serial_correlation_moments(1, t1, t2, 161, 723, mean, deviation));
}

TEST(Statistics, IncompleteGammaSpecialArguments) {
  EXPECT_EQ(incomplete_gamma_ratios(0, 0), (std::pair<double, double>{0.5, 0.5}));
  EXPECT_EQ(incomplete_gamma_ratios(0, 3), (std::pair<double, double>{1, 0}));
  EXPECT_EQ(incomplete_gamma_ratios(3, 0), (std::pair<double, double>{0, 1}));
  for (double x : {1e-8, 0.1, 0.9, 1.0, 3.0, 30.0, 700.0}) {
    const auto [p, q] = incomplete_gamma_ratios(1, x);
    EXPECT_NEAR(p, -std::expm1(-x), 1e-15 * std::max(1.0, p)) << x;
    EXPECT_NEAR(q, std::exp(-x), 1e-13 * std::exp(-x)) << x;
  }
}

TEST(Statistics, IncompleteGammaMatchesReferenceValuesInEveryBranch) {
  struct Case {
    double a, x, p, q;
  };
  const Case cases[] = {
      {30, 33, 0.72269862906859283, 0.27730137093140717},       // Temme, x > a
      {1000, 990, 0.37952137853796392, 0.62047862146203606},    // Temme, x < a
      {50, 49.9, 0.51317036303232777, 0.48682963696767226},     // Temme, close to a
      {0.5, 0.3, 0.56142197391900017, 0.43857802608099988},     // Q series
      {0.1, 0.01, 0.66262125995447985, 0.33737874004552021},    // Q series, small x
      {0.5, 5, 0.9984345977419975, 0.0015654022580025497},      // continued fraction
      {3, 2.5, 0.45618688411667047, 0.54381311588332952},       // P series
      {26, 21, 0.16229900935932082, 0.83770099064067919},       // P series, a > 25 far from x
      {100, 150, 0.99999407545966457, 5.9245403354839158e-6},   // continued fraction, large a
      {2, 1e-05, 4.9999666667916669e-11, 0.99999999995000033},  // P series, tiny x
  };
  for (const Case& c : cases) {
    const auto [p, q] = incomplete_gamma_ratios(c.a, c.x);
    EXPECT_NEAR(p, c.p, 1e-13 * c.p) << c.a << ", " << c.x;
    EXPECT_NEAR(q, c.q, 1e-13 * c.q) << c.a << ", " << c.x;
  }
}

TEST(Statistics, GammaStar) {
  EXPECT_NEAR(gamma_star(0.5), 1.1658219907985623, 1e-15);
  EXPECT_NEAR(gamma_star(5), 1.0167839858278083, 1e-15);
  EXPECT_NEAR(gamma_star(20), 1.0041750108677647, 1e-15);
  EXPECT_NEAR(gamma_star(1e-3), 12.708492464364074, 1e-12);
  EXPECT_EQ(gamma_star(1e18), 1);
}

}  // namespace
