// Beta(a, b) distribution functions for whole-number a, b >= 1: the density, the cumulative
// probability (as a binomial tail in logarithms), the highest-density credible interval at the
// run's confidence, and Beta variates.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

// The density at x; 0 at x = 0 and x = 1; "Invalid logarithm." outside [0, 1].
double beta_density_log(int64_t a, int64_t b, double x);
// I_x(a, b), clamped to [0, 1]; "Invalid logarithm." outside [0, 1].
double beta_cdf_log(int64_t a, int64_t b, double x);
// P(Binomial(a + b - 1, p) >= a) from ln p and ln q.
double binomial_tail_log(uint64_t a, uint64_t b, double log_p, double log_q);
// The highest-density interval {lower, upper} with coverage 1 - alpha; the message when a or b
// is below 1.
std::pair<double, double> beta_credible_interval(int64_t a, int64_t b, std::string_view message);
// A Beta(a, b) variate from the selected generator; the message when a or b is below 1.
double random_beta(int64_t a, int64_t b, std::string_view message);
