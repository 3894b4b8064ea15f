// Variates of the random built-ins over the selected generator or a draw-below function, the
// Gaussian spare with its state-file section, and the cached bounds of the real variates.
#include "random_variates.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "integer_arithmetic.h"
#include "messages.h"
#include "random_func.h"
#include "random_numbers.h"
#include "real_arithmetic.h"
#include "state.h"

namespace {

[[noreturn]] void invalid_distribution() { throw std::runtime_error(INVALID_DISTRIBUTION); }

constexpr double two_to_minus_32 = 1.0 / 4294967296.0;
constexpr double lecuyer_scale = 2147483562.0;
constexpr double smallest_open_uniform = 0x1p-52;
constexpr double largest_open_uniform = 0.9999999999999998;  // 1 - 2^-52

double mersenne_open_value(uint32_t w1, uint32_t w2) { return ((w2 + 0.5) * two_to_minus_32 + w1) * two_to_minus_32; }
double lecuyer_open_value(int32_t z1, int32_t z2) { return ((z2 - 0.5) / lecuyer_scale + (z1 - 1)) / lecuyer_scale; }

// The 64-bit Bernoulli test of 0 < p < 1 on the selected generator (two draws).
bool bernoulli_test(double p) {
  if (!Parameters::use_mersenne_) return lecuyer_bernoulli(p);
  const uint64_t w1 = mersenne_next();
  const uint64_t w2 = mersenne_next();
  return p * 18446744073709551616.0 > static_cast<double>((w1 << 32) | w2);
}

struct Gaussian_Spare {
  bool waiting = false;
  double value = 0;
};
Gaussian_Spare gaussian_spare_;

}  // namespace

// ---- Uniform and Gaussian variates -----------------------------------------------------------

double random_uniform_open() {
  for (;;) {
    double u = 0;
    if (Parameters::use_mersenne_) {
      const uint32_t w1 = mersenne_next();
      u = mersenne_open_value(w1, mersenne_next());
    } else {
      const int32_t z1 = lecuyer_next();
      u = lecuyer_open_value(z1, lecuyer_next());
    }
    if (u >= smallest_open_uniform && u <= largest_open_uniform) return u;
  }
}

namespace {

// The largest value of the uniform formula below 1 with the first draw at its maximum: a
// bisection over the second draw, capped at 1 - 2^-52.
template <typename Value>
double largest_uniform_below_one(int64_t low, int64_t high, Value value) {
  while (low < high) {
    const int64_t middle = low + (high - low + 1) / 2;
    if (value(middle) < 1.0)
      low = middle;
    else
      high = middle - 1;
  }
  return std::fmin(value(low), largest_open_uniform);
}

}  // namespace

double uniform_real_max() {
  static double cached[2] = {0, 0};
  double& bound = cached[Parameters::use_mersenne_ ? 1 : 0];
  if (bound == 0) {
    bound = Parameters::use_mersenne_
                ? largest_uniform_below_one(0, 4294967295, [](int64_t w2) {
                    return mersenne_open_value(4294967295u, static_cast<uint32_t>(w2));
                  })
                : largest_uniform_below_one(1, Lecuyer_Generator::limit, [](int64_t z2) {
                    return lecuyer_open_value(Lecuyer_Generator::limit, static_cast<int32_t>(z2));
                  });
  }
  return bound;
}

double gaussian_deviate() {
  gaussian_spare_.waiting = !gaussian_spare_.waiting;
  if (!gaussian_spare_.waiting) return gaussian_spare_.value;
  double x = 0, y = 0, s = 0;
  do {
    const double u1 = random_uniform_open();
    const double u2 = random_uniform_open();
    x = 2 * u1 - 1;
    y = 2 * u2 - 1;
    s = x * x + y * y;
  } while (!(s < 1));
  const double f = std::sqrt(-2 * std::log(s) / s);
  gaussian_spare_.value = y * f;
  return x * f;
}

double gaussian_bound() {
  static const double bound = std::sqrt(-std::log(2.0) - 2 * std::log(smallest_open_uniform));
  return bound;
}

void write_gaussian_spare(std::ostream& out) {
  write_state_logical(out, gaussian_spare_.waiting);
  if (gaussian_spare_.waiting) write_state_real(out, gaussian_spare_.value);
}

void read_gaussian_spare(std::istream& in) {
  bool waiting = false;
  double value = 0;
  read_state_logical(in, waiting);
  if (waiting) read_state_real(in, value);
  gaussian_spare_ = {waiting, value};
}

bool gaussian_spare_waiting() { return gaussian_spare_.waiting; }
void set_gaussian_spare(bool waiting, double value) { gaussian_spare_ = {waiting, waiting ? value : 0}; }

// ---- Bernoulli and binomial variates -------------------------------------------------------

bool random_bernoulli_real(double p) {
  if (p < 0 || p > 1) invalid_distribution();
  if (p == 0) return false;
  if (p == 1) return true;
  return bernoulli_test(p);
}

bool random_bernoulli(int64_t a, int64_t b, Draw_Below draw) {
  if (a < 0 || b < 1 || a > b) invalid_distribution();
  if (a == 0) return false;
  if (a == b) return true;
  const int64_t g = gcd_signed(a, b);
  return draw(b / g) < a / g;
}

int64_t random_binomial_real(int64_t n, double p) {
  if (p < 0 || p > 1) invalid_distribution();
  if (n == 0 || p == 0) return 0;
  if (p == 1) return n;
  const uint64_t trials = magnitude(n);
  uint64_t count = 0;
  for (uint64_t t = 0; t < trials; ++t)
    if (bernoulli_test(p)) ++count;
  return n < 0 ? -static_cast<int64_t>(count) : static_cast<int64_t>(count);
}

int64_t random_binomial(int64_t n, int64_t a, int64_t b, Draw_Below draw) {
  if (a < 0 || b < 1 || a > b) invalid_distribution();
  if (a == 0 || n == 0) return 0;
  if (a == b) return n;
  const uint64_t count = random_binomial_unsigned(magnitude(n), static_cast<uint64_t>(a), static_cast<uint64_t>(b), draw);
  return n < 0 ? -static_cast<int64_t>(count) : static_cast<int64_t>(count);
}

// The reduced denominator is handed to the draw as a signed value, so it must stay below 2^63.
uint64_t random_binomial_unsigned(uint64_t count, uint64_t a, uint64_t b, Draw_Below draw) {
  if (b == 0 || a > b) invalid_distribution();
  if (a == 0 || count == 0) return 0;
  if (a == b) return count;
  const uint64_t g = gcd_unsigned(a, b);
  const int64_t numerator = static_cast<int64_t>(a / g);
  if (b / g > static_cast<uint64_t>(max_int64)) invalid_distribution();
  const int64_t denominator = static_cast<int64_t>(b / g);
  uint64_t successes = 0;
  for (uint64_t t = 0; t < count; ++t)
    if (draw(denominator) < numerator) ++successes;
  return successes;
}

// ---- Hypergeometric variate --------------------------------------------------------------

int64_t random_hypergeometric(int64_t k, int64_t m, int64_t n, Draw_Below draw) {
  if (k < 0 || k > n || m < 0 || m > n) invalid_distribution();
  if (k == 0 || m == 0) return 0;
  if (k == n) return m;
  int64_t count = 0;
  int64_t left = k;
  for (;;) {
    if (m == n) return count + left;
    const bool marked = draw(n) < m;
    if (marked) ++count;
    if (--left == 0) return count;
    --n;
    if (marked && --m == 0) return count;
  }
}

// ---- Poisson variates ----------------------------------------------------------------------

namespace {

// The first k with u < a S_k (S_k the partial sums of mean^i / i!), or where S stops changing,
// with the sign of the mean; a = exp(-|mean|) must not underflow.
int64_t poisson_inversion(double mean, double u, bool exceed_only) {
  check_real_number(mean, true);  // a NaN mean would never stop
  if (mean == 0) return 0;
  const double magnitude_of_mean = std::fabs(mean);
  const double a = std::exp(-magnitude_of_mean);
  if (a == 0) invalid_distribution();
  if (!exceed_only) {
    u = random_real();
    if (u < a) return 0;
  }
  double term = 1, sum = 1;
  for (int64_t k = 1;; ++k) {
    term = term * magnitude_of_mean / static_cast<double>(k);
    const double next = sum + term;
    if (next == sum || u < a * next) return mean < 0 ? -k : k;
    sum = next;
  }
}

double ratio_mean(int64_t a, int64_t b) {
  if (b == 0) invalid_distribution();
  return static_cast<double>(a) / static_cast<double>(b);
}

}  // namespace

int64_t random_poisson(double mean) { return poisson_inversion(mean, 0, false); }
int64_t random_poisson_ratio(int64_t a, int64_t b) { return random_poisson(ratio_mean(a, b)); }
int64_t poisson_max(double mean) { return poisson_inversion(mean, 1, true); }
int64_t poisson_max_ratio(int64_t a, int64_t b) { return poisson_max(ratio_mean(a, b)); }

// ---- Geometric and negative-exponential variates -----------------------------------------

int64_t random_geometric_real(double p) {
  check_real_number(p, true);  // a NaN would never succeed
  if (p <= 0) invalid_distribution();
  if (p == 1) return 0;
  int64_t failures = 0;
  while (!bernoulli_test(p)) ++failures;
  return failures;
}

int64_t random_geometric(int64_t a, int64_t b) {
  if (a <= 0 || a > b) invalid_distribution();
  if (a == b) return 0;
  int64_t failures = 0;
  while (random_below_signed(b) >= a) ++failures;
  return failures;
}

double negative_exponential_deviate() {
  const double u = random_real();
  return u == 0 ? 0 : -std::log(u);
}

double negative_exponential_max() {
  static double cached[2] = {0, 0};
  double& bound = cached[Parameters::use_mersenne_ ? 1 : 0];
  if (bound == 0) {
    const double smallest = Parameters::use_mersenne_ ? 0x1p-64 : 1 / lecuyer_scale / lecuyer_scale;
    bound = -std::log(smallest);
  }
  return bound;
}
