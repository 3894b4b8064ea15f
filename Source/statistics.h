// Statistical functions shared by the report, the output codes and the result-reading terms:
// weighted means and deviations from exact sums, confidence intervals, medians and modes of the
// distribution, test texts and the regularised incomplete gamma ratios.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "results.h"

// An interval [low, high].
using Interval = std::pair<double, double>;

// S1 / n; 0 when n is 0.
double weighted_mean(int64_t n, const Multi_Word_Integer& s1);
// Standard deviation of weighted results from n = sum of w, W2 = sum of w*w, S1 = sum of w*x and
// S2 = sum of w*x*x; of the whole population in exact mode.
double weighted_std_dev(int64_t n, const Multi_Word_Integer& w2, const Multi_Word_Integer& s1,
                        const Multi_Word_Integer& s2);
// Standard deviation of the mean; 0 in exact mode or for fewer than two results.
double std_dev_of_mean(int64_t n, const Multi_Word_Integer& w2, const Multi_Word_Integer& s1,
                       const Multi_Word_Integer& s2);
// The normal confidence interval of the mean.
Interval mean_interval(int64_t n, const Multi_Word_Integer& w2, const Multi_Word_Integer& s1,
                       const Multi_Word_Integer& s2);
Interval normal_interval(double mean, double deviation);
// total / count; 0 when the count is 0.
double ratio_or_zero(double count, double total);
// Agresti-Coull interval of s successes (weight) in n, k being the evaluations with a success.
Interval proportion_interval(int64_t n, int64_t s, int64_t k);
// One bound of the binomial confidence interval at level x (a fraction) for j successes in i trials.
double binomial_confidence_bound(double x, int64_t i, int64_t j, bool upper);
// The two middle values of the distribution for a total of a (the caller removes the outside
// weights); equal unless a is even and the halfway point falls between two values.
std::pair<int64_t, int64_t> middle_values(int64_t a, const Distribution& distribution);
// The point halfway between low and high (low <= high), as a whole part rounded down and a half,
// without overflow for any 64-bit values.
struct Midpoint {
  int64_t whole = 0;
  bool half = false;
  double value() const { return static_cast<double>(whole) + (half ? 0.5 : 0.0); }
};
Midpoint midpoint(int64_t low, int64_t high);
// The largest weight of any value; out receives every value with that weight, in increasing order.
int64_t collect_modes(const Distribution& distribution, std::vector<int64_t>& out);
// Texts stating the outcome of a normal or a chi-squared test.
std::string normal_test_level(double x);
std::string chi_squared_level(double degrees_of_freedom, double value);
// Mean and standard deviation of the circular lag sum of n results in random order; false when
// the deviation is not available.
bool serial_correlation_moments(int64_t n, const Multi_Word_Integer& t1, const Multi_Word_Integer& t2, double t3,
                                double t4, double& mean, double& deviation);
// P(a, x) and Q(a, x) = 1 - P, the regularised incomplete gamma ratios, for a > 0 and x >= 0.
std::pair<double, double> incomplete_gamma_ratios(double a, double x);
// Gamma(x) / (sqrt(2 pi / x) (x / e)^x).
double gamma_star(double x);
