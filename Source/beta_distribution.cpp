// Beta distribution functions: density, cumulative probability, credible interval, variate.
#include "beta_distribution.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combinations.h"
#include "options.h"
#include "random_variates.h"
#include "real_arithmetic.h"

namespace {

// ln C(a + b - 1, b - 1) as the sum of ln((a + b - i) / i) for i = 1 .. min(a, b - 1).
double log_density_coefficient(int64_t a, int64_t b) {
  const double sum = static_cast<double>(a) + static_cast<double>(b);
  double log_coefficient = 0;
  const int64_t terms = std::min(a, b - 1);
  for (int64_t i = 1; i <= terms; ++i) {
    const double id = static_cast<double>(i);
    log_coefficient += std::log((sum - id) / id);
  }
  return log_coefficient;
}

double density_with(int64_t a, int64_t b, double log_coefficient, double x) {
  if (x == 0 || x == 1) return 0;
  const double log_x = real_log(x);
  const double log_y = real_log(1 - x);
  return std::exp(std::log(static_cast<double>(a)) + log_coefficient + static_cast<double>(b - 1) * log_y +
                  static_cast<double>(a - 1) * log_x);
}

struct Log_Coefficient_State {
  double n = -1;
  uint64_t margin = 0;
  uint64_t low = 0;          // the first k kept
  uint64_t next = 1;         // the next i to add
  double running = 0;        // L(next - 1)
  std::vector<double> sums;  // L(low), L(low + 1), ...
};

// The left-to-right partial sums L(k) = sum of ln((n - i + 1) / i) for i = 1 .. k (ln C(n, k)),
// each formed exactly as a fresh left-to-right sum forms it. One forward pass serves every term
// of a call (and later calls with the same n); only the sums from a window around the first
// requested k upwards are kept, and a request below the window restarts the pass lower down.
class Log_Coefficients {
 public:
  Log_Coefficients(double n, uint64_t centre) {
    if (state_.n != n) {
      state_.n = n;
      state_.margin = 64 * (static_cast<uint64_t>(std::sqrt(n)) + 1);
      restart(centre);
    }
  }
  double operator()(uint64_t k) {
    Log_Coefficient_State& s = state_;
    if (k < s.low) restart(k);
    while (s.next <= k) {
      const double i = static_cast<double>(s.next);
      s.running += std::log((s.n - i + 1) / i);
      if (s.next >= s.low) s.sums.push_back(s.running);
      ++s.next;
    }
    return s.sums[k - s.low];
  }

 private:
  static void restart(uint64_t centre) {
    Log_Coefficient_State& s = state_;
    s.low = centre > s.margin ? centre - s.margin : 0;
    s.next = 1;
    s.running = 0;
    s.sums.clear();
    if (s.low == 0) s.sums.push_back(0);
  }
  static inline Log_Coefficient_State state_;
};

// S = ln(e^S + e^t); -infinity for S stands for an empty sum.
double add_log(double s, double t) { return std::max(s, t) + std::log1p(std::exp(-std::fabs(s - t))); }

}  // namespace

double beta_density_log(int64_t a, int64_t b, double x) {
  if (x == 0 || x == 1) return 0;
  return density_with(a, b, log_density_coefficient(a, b), x);
}

double binomial_tail_log(uint64_t a, uint64_t b, double log_p, double log_q) {
  const double n = static_cast<double>(a) + static_cast<double>(b) - 1;
  const double p = std::exp(log_p);
  const double q = std::exp(log_q);
  const double mode = p * static_cast<double>(b) - q * static_cast<double>(a);
  const uint64_t start = mode < 2 ? 0 : static_cast<uint64_t>(mode);
  Log_Coefficients log_coefficient(n, std::min(b - 1 - std::min(start, b - 1), a + start));
  // t_j = j ln p + (b - 1 - j) ln q + ln C(n, a + j); nothing for j beyond b - 1.
  auto term = [&](uint64_t j, double& t) {
    if (j + 1 > b) return false;
    const uint64_t failures = b - 1 - j;
    t = static_cast<double>(j) * log_p + static_cast<double>(failures) * log_q +
        log_coefficient(std::min(failures, a + j));
    return true;
  };
  // Adds t_j; false once a term leaves the sum unchanged.
  double s = -INFINITY;
  auto add = [&](uint64_t j) {
    double t = 0;
    if (!term(j, t)) return true;
    const double next = add_log(s, t);
    if (next == s) return false;
    s = next;
    return true;
  };
  if (mode < 2) {
    term(0, s);
    for (uint64_t j = 1; j + 1 <= b && add(j); ++j) {
    }
  } else {
    double t = 0;
    if (term(start, t)) s = t;
    for (uint64_t j = start + 1; j + 1 <= b && add(j); ++j) {
    }
    for (uint64_t j = start; j > 0 && add(j - 1); --j) {
    }
  }
  return std::exp(static_cast<double>(a) * log_p + s);
}

double beta_cdf_log(int64_t a, int64_t b, double x) {
  if (x == 0 || x == 1) return x;
  const double log_x = real_log(x);
  const double log_y = real_log(1 - x);
  if (a < b)
    return std::max(0.0, 1 - binomial_tail_log(static_cast<uint64_t>(b), static_cast<uint64_t>(a), log_y, log_x));
  return std::min(1.0, binomial_tail_log(static_cast<uint64_t>(a), static_cast<uint64_t>(b), log_x, log_y));
}

std::pair<double, double> beta_credible_interval(int64_t a, int64_t b, std::string_view message) {
  if (a < 1 || b < 1) throw_arithmetic_error(message);
  const double alpha = Parameters::confidence_alpha;
  const double ad = static_cast<double>(a);
  const double bd = static_cast<double>(b);
  if (a == 1 && b == 1) return {alpha / 2, 1 - alpha / 2};
  if (b == 1) return {std::pow(alpha, 1 / ad), 1};
  if (a == 1) return {0, 1 - std::pow(alpha, 1 / bd)};
  // Newton's method on F(hi) - F(lo) = 1 - alpha and f(hi) = f(lo), from the score interval.
  const double z = Parameters::confidence_z;
  const double spread = ad + bd - 2 + z * z;
  const double h = (z * z / 2 + (ad - 1)) / spread;
  const double s = std::sqrt(h * (1 - h) / spread);
  double lo = h - z * s;
  double hi = h + z * s;
  auto g = [&](double x) { return (ad - 1) / x - (bd - 1) / (1 - x); };
  const double log_coefficient = log_density_coefficient(a, b);
  for (int step = 0; step < 10; ++step) {
    const double d = g(lo) - g(hi);
    const double e1 = beta_cdf_log(a, b, hi) - beta_cdf_log(a, b, lo) - (1 - alpha);
    const double f_lo = density_with(a, b, log_coefficient, lo);
    const double f_hi = density_with(a, b, log_coefficient, hi);
    const double e2 = f_hi - f_lo;
    const double next_lo = lo + (e2 - e1 * g(hi)) / (f_lo * d);
    const double next_hi = hi + (e2 - e1 * g(lo)) / (f_hi * d);
    const double change = std::max(std::fabs(next_lo - lo), std::fabs(next_hi - hi));
    lo = next_lo;
    hi = next_hi;
    if (change < 2.220446049250313e-15) break;
  }
  return {lo, hi};
}

double random_beta(int64_t a, int64_t b, std::string_view message) {
  if (a < 1 || b < 1) throw_arithmetic_error(message);
  const double ad = static_cast<double>(a);
  const double bd = static_cast<double>(b);
  if (a == 1 && b == 1) return random_uniform_open();
  if (b == 1) return std::pow(random_uniform_open(), 1 / ad);
  if (a == 1) return 1 - std::pow(1 - random_uniform_open(), 1 / bd);
  // Cheng's algorithm BB without exchanging a and b, in floating point throughout.
  const double s = ad + bd;
  const double beta = std::sqrt((s - 2) / (2 * ad * bd - s));
  const double gamma = ad + 1 / beta;
  double w = 0;
  for (;;) {
    const double u1 = random_uniform_open();
    const double u2 = random_uniform_open();
    const double v = beta * std::log(u1 / (1 - u1));
    w = ad * std::exp(v);
    if (std::log(4 * u1 * u1 * u2) <= s * std::log(s / (bd + w)) + gamma * v) break;
  }
  return w / (bd + w);
}
