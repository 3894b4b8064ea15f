#include "kernels.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "integer_arithmetic.h"
#include "number_theory.h"

namespace {

bool is_infinite(int64_t a) { return a == plus_infinity || a == minus_infinity; }
bool is_odd(int64_t n) { return n % 2 != 0; }
// The largest odd number not above n (n >= 1).
int64_t largest_odd_up_to(int64_t n) { return is_odd(n) ? n : n - 1; }
int64_t mul(int64_t a, int64_t b) { return multiply_with_infinity(a, b); }
int64_t pwr(int64_t a, int64_t n) { return power_with_infinity(a, n); }
int64_t neg(int64_t a) { return -a; }  // bounds never hold the most negative 64-bit value
double rmul(double a, double b) { return real_multiply_with_infinity(a, b); }

template <class Divide>
int64_t divide_number_upper(int64_t x_lo, int64_t x_hi, int64_t k, Divide divide) {
  if (k == 0) return plus_infinity;
  if (x_lo == x_hi) return divide(x_lo, k);
  const int64_t s = k < 0 ? -1 : 1;
  const int64_t from_lo = s * x_lo == plus_infinity ? plus_infinity : divide(x_lo, k);
  if (s * x_hi == plus_infinity) return plus_infinity;
  return std::max(from_lo, divide(x_hi, k));
}

template <class Divide>
int64_t divide_number_lower(int64_t x_lo, int64_t x_hi, int64_t k, Divide divide) {
  if (k == 0) return minus_infinity;
  if (x_lo == x_hi) return divide(x_lo, k);
  const int64_t s = k < 0 ? -1 : 1;
  const int64_t from_lo = s * x_lo == minus_infinity ? minus_infinity : divide(x_lo, k);
  if (s * x_hi == minus_infinity) return minus_infinity;
  return std::min(from_lo, divide(x_hi, k));
}

int64_t truncating(int64_t a, int64_t k) { return a / k; }
int64_t flooring(int64_t a, int64_t k) { return floor_divide(k < 0 ? -a : a, k < 0 ? -k : k); }

// A zero end of a divisor range that does not span zero moves to the nearest non-zero divisor.
void avoid_zero_divisor(int64_t& y_lo, int64_t& y_hi) {
  if (y_lo == 0) y_lo = 1;
  if (y_hi == 0) y_hi = -1;
}

template <class Divide>
int64_t divide_range_upper(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi, Divide divide) {
  if (y_lo == 0 && y_hi == 0) return plus_infinity;
  if (y_lo < 0 && y_hi > 0) return std::max(x_hi, neg(x_lo));
  avoid_zero_divisor(y_lo, y_hi);
  return std::max(divide_number_upper(x_lo, x_hi, y_lo, divide), divide_number_upper(x_lo, x_hi, y_hi, divide));
}

template <class Divide>
int64_t divide_range_lower(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi, Divide divide) {
  if (y_lo == 0 && y_hi == 0) return minus_infinity;
  if (y_lo < 0 && y_hi > 0) return std::min(x_lo, neg(x_hi));
  avoid_zero_divisor(y_lo, y_hi);
  return std::min(divide_number_lower(x_lo, x_hi, y_lo, divide), divide_number_lower(x_lo, x_hi, y_hi, divide));
}

// Square and triangle bounds share a threshold test: beyond it the value is unbounded.
int64_t square_or_infinity(int64_t m) { return m > max_square_argument() ? plus_infinity : m * m; }
int64_t triangle_or_infinity(int64_t m) {
  return m > max_triangle_argument() ? plus_infinity : checked_triangle(m);
}

int64_t real_to_integer_bound(double bound, double (*round)(double)) {
  if (std::isnan(bound)) throw std::logic_error("Invalid real number.");
  if (bound >= 9223372036854775808.0) return plus_infinity;
  if (bound <= -9223372036854775808.0) return minus_infinity;
  return static_cast<int64_t>(round(bound));
}

}  // namespace

// ---- Saturating arithmetic ----

int64_t add_with_infinity(int64_t a, int64_t b) {
  if (b == 0 || is_infinite(a)) return a;
  if (a == 0 || is_infinite(b)) return b;
  if (a >= 0 && b >= 0) return b < plus_infinity - a ? a + b : plus_infinity;
  if (a < 0 && b <= 0) return b > minus_infinity - a ? a + b : minus_infinity;
  return a + b;
}

int64_t multiply_with_infinity(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  if (a == 1) return b;
  if (b == 1) return a;
  if (a == -1) return neg(b);
  if (b == -1) return neg(a);
  if (magnitude(b) <= static_cast<uint64_t>(plus_infinity) / magnitude(a)) return a * b;
  return (a < 0) == (b < 0) ? plus_infinity : minus_infinity;
}

int64_t multiply_non_negative_with_infinity(int64_t a, int64_t b) {
  if (a == 0) return 0;
  if (b > plus_infinity / a) return plus_infinity;
  return a * b;
}

int64_t power_with_infinity(int64_t a, int64_t n) {
  if (n == 0 || a == 1) return 1;
  if (n < 0 || a == 0) return 0;
  if (a == -1) return is_odd(n) ? -1 : 1;
  const bool negative = a < 0 && is_odd(n);
  const int64_t m = static_cast<int64_t>(magnitude(a));
  int64_t power = m;
  for (int64_t i = 1; i < n; ++i) {
    if (power > plus_infinity / m) return negative ? minus_infinity : plus_infinity;
    power *= m;
  }
  return negative ? -power : power;
}

int64_t divide_with_infinity(int64_t a, int64_t b, bool toward_plus) {
  const int64_t d = toward_plus ? plus_infinity : minus_infinity;
  if (b == 0) return d;
  if ((b < 0 ? neg(a) : a) == d) return d;
  return checked_divide(a, b, "Invalid division.");
}

double real_add_with_infinity(double a, double b) {
  if (a == real_plus_infinity || a == real_minus_infinity || b == 0) return a;
  if (b == real_minus_infinity || a == 0 || b == real_plus_infinity) return b;
  if (a > 0 && b > 0 && b >= real_plus_infinity - a) return real_plus_infinity;
  if (a < 0 && b < 0 && b <= real_minus_infinity - a) return real_minus_infinity;
  return a + b;
}

double real_multiply_with_infinity(double a, double b) {
  if (a == 0 || b == 0) return 0;
  if (std::fabs(b) >= real_plus_infinity / std::fabs(a))
    return (a < 0) != (b < 0) ? real_minus_infinity : real_plus_infinity;
  return a * b;
}

// ---- Products of n factors ----

int64_t bit_fill_bound(int64_t a) { return a <= 0 ? 0 : bit_fill_below(a); }

int64_t product_upper_bound(int64_t lo, int64_t hi, int64_t n) {
  if (hi >= neg(lo)) {
    if (hi == 1 || n == 0) return 1;
    if (hi == 0 || n < 0) return 0;
    if (hi == -1) return is_odd(n) ? -1 : 1;
    return pwr(hi, n);
  }
  if (!is_odd(n)) {
    if (lo == -1 || n == 0) return 1;
    if (lo == 0 || n < 0) return 0;
    return pwr(neg(lo), n);
  }
  if (hi < 0) {
    if (hi == -1) return -1;
    if (n < 0) return 0;
    return pwr(hi, n);  // negative, saturating at minus_infinity
  }
  if (n < 0) return 0;
  const int64_t p = (lo == -1 || n == 1) ? 1 : pwr(neg(lo), n - 1);
  return hi == 0 ? 0 : mul(p, hi);
}

int64_t product_lower_bound(int64_t lo, int64_t hi, int64_t n) {
  if (lo >= 0) {
    if (lo == 1 || n == 0) return 1;
    if (lo == 0 || n < 0) return 0;
    return pwr(lo, n);
  }
  if (hi > 0) {
    if (neg(lo) < hi) {
      if (n == 1) return lo;
      if (n <= 0) return 0;
      return neg(mul(pwr(hi, n - 1), neg(lo)));
    }
    if (is_odd(n)) {
      if (lo == -1) return -1;
      if (n < 0) return 0;
      return neg(pwr(neg(lo), n));
    }
    if (lo == -1) return neg(hi);
    if (n <= 0) return 0;
    return neg(mul(pwr(neg(lo), n - 1), hi));
  }
  if (is_odd(n)) {
    if (lo == -1) return -1;
    if (n < 0) return 0;
    return neg(pwr(neg(lo), n));
  }
  if (hi == -1 || n == 0) return 1;
  if (hi == 0 || n < 0) return 0;
  return pwr(neg(hi), n);
}

// ---- Products of ranges ----

int64_t multiply_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  return k >= 0 ? mul(x_hi, k) : mul(x_lo, k);
}

int64_t multiply_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  return k >= 0 ? mul(x_lo, k) : mul(x_hi, k);
}

int64_t multiply_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi) {
  return std::max(multiply_number_upper_bound(x_lo, x_hi, y_lo), multiply_number_upper_bound(x_lo, x_hi, y_hi));
}

int64_t multiply_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi) {
  return std::min(multiply_number_lower_bound(x_lo, x_hi, y_lo), multiply_number_lower_bound(x_lo, x_hi, y_hi));
}

int64_t loop_sum_upper_bound(int64_t n_lo, int64_t n_hi, int64_t x_lo, int64_t x_hi) {
  if (n_hi <= 0) return multiply_upper_bound(neg(n_hi), neg(n_lo), x_lo, x_hi);
  if (n_lo >= 0) return multiply_upper_bound(n_lo, n_hi, x_lo, x_hi);
  return x_hi > 0 ? mul(std::max(neg(n_lo), n_hi), x_hi) : 0;
}

int64_t loop_sum_lower_bound(int64_t n_lo, int64_t n_hi, int64_t x_lo, int64_t x_hi) {
  if (n_hi <= 0) return multiply_lower_bound(neg(n_hi), neg(n_lo), x_lo, x_hi);
  if (n_lo >= 0) return multiply_lower_bound(n_lo, n_hi, x_lo, x_hi);
  return x_lo < 0 ? mul(std::max(neg(n_lo), n_hi), x_lo) : 0;
}

double real_number_accumulate_upper_bound(double x_lo, double x_hi, double k) {
  return k < 0 ? rmul(x_lo, k) : rmul(x_hi, k);
}

double real_number_accumulate_lower_bound(double x_lo, double x_hi, double k) {
  return k < 0 ? rmul(x_hi, k) : rmul(x_lo, k);
}

double real_multiply_upper_bound(double x_lo, double x_hi, double y_lo, double y_hi) {
  return std::max(real_number_accumulate_upper_bound(x_lo, x_hi, y_lo),
                  real_number_accumulate_upper_bound(x_lo, x_hi, y_hi));
}

double real_multiply_lower_bound(double x_lo, double x_hi, double y_lo, double y_hi) {
  return std::min(real_number_accumulate_lower_bound(x_lo, x_hi, y_lo),
                  real_number_accumulate_lower_bound(x_lo, x_hi, y_hi));
}

// ---- Division ----

int64_t divide_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  return divide_number_upper(x_lo, x_hi, k, truncating);
}

int64_t divide_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  return divide_number_lower(x_lo, x_hi, k, truncating);
}

int64_t divide_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi) {
  return divide_range_upper(x_lo, x_hi, y_lo, y_hi, truncating);
}

int64_t divide_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi) {
  return divide_range_lower(x_lo, x_hi, y_lo, y_hi, truncating);
}

int64_t floor_divide_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  return divide_number_upper(x_lo, x_hi, k, flooring);
}

int64_t floor_divide_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  return divide_number_lower(x_lo, x_hi, k, flooring);
}

int64_t floor_divide_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi) {
  return divide_range_upper(x_lo, x_hi, y_lo, y_hi, flooring);
}

int64_t floor_divide_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi) {
  return divide_range_lower(x_lo, x_hi, y_lo, y_hi, flooring);
}

double real_divide_upper_bound(double x_lo, double x_hi, double y_lo, double y_hi) {
  if (x_lo == 0 && x_hi == 0) return 0;
  if (y_lo < 0 && y_hi > 0) return real_plus_infinity;
  if ((x_hi > 0 && y_lo == 0) || (x_lo < 0 && y_hi == 0)) return real_plus_infinity;
  // Saturating quotient of one dividend and one divisor.
  auto quotient = [](double x, double y) {
    const bool positive = (x >= 0 && y > 0) || (x < 0 && y < 0);
    const double ax = std::fabs(x), ay = std::fabs(y);
    if ((ax == real_plus_infinity && positive) || (ay < 1 && ay * real_plus_infinity < ax))
      return positive ? real_plus_infinity : real_minus_infinity;
    return positive ? ax / ay : -(ax / ay);
  };
  // A divisor end of 0 that passed the tests above only lets the quotient fall without limit:
  // it adds nothing to the largest quotient.
  auto at_divisor = [&](double y) {
    if (y == 0) return real_minus_infinity;
    if (x_lo == x_hi) return x_lo / y;
    return std::max(quotient(x_lo, y), quotient(x_hi, y));
  };
  return std::max(at_divisor(y_lo), at_divisor(y_hi));
}

// The least quotient is the negation of the largest quotient of the negated dividend.
double real_divide_lower_bound(double x_lo, double x_hi, double y_lo, double y_hi) {
  if (x_lo == 0 && x_hi == 0) return 0;
  return -real_divide_upper_bound(-x_hi, -x_lo, y_lo, y_hi);
}

// ---- Modulus ----

int64_t modulo_upper_bound(int64_t y_lo, int64_t y_hi) {
  const int64_t m = std::max(static_cast<int64_t>(magnitude(y_lo)), static_cast<int64_t>(magnitude(y_hi)));
  return m == 0 || m == plus_infinity ? plus_infinity : m - 1;
}

int64_t modulo_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  const int64_t m = static_cast<int64_t>(magnitude(k));
  if (x_lo == minus_infinity || x_hi == plus_infinity) return m - 1;
  const int64_t d = checked_modulus(x_hi, k, "Invalid modulus.");
  return x_lo < x_hi - d ? m - 1 : d;
}

int64_t modulo_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  if (x_hi == plus_infinity || x_lo == minus_infinity) return 0;
  // From x_lo the remainders rise from d until the next multiple of |k|; exact arithmetic, since
  // a divisor of +-9223372036854775807 is a number here, not an infinity.
  const int64_t d = checked_modulus(x_lo, k, "Invalid modulus.");
  return static_cast<__int128>(x_hi) < static_cast<__int128>(x_lo) + static_cast<__int128>(magnitude(k)) - d ? d : 0;
}

double real_modulo_upper_bound(double y_lo, double y_hi) {
  const double m = std::max(std::fabs(y_lo), std::fabs(y_hi));
  return m == 0 ? real_plus_infinity : m;
}

// ---- Absolute value and sign ----

int64_t abs_upper_bound(int64_t x_lo, int64_t x_hi) { return std::max(x_hi, neg(x_lo)); }

int64_t abs_lower_bound(int64_t x_lo, int64_t x_hi) { return std::max({x_lo, neg(x_hi), int64_t{0}}); }

int64_t double_sign_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_hi) {
  if (x_hi < 0) return -1;
  if (x_hi > 0) return x_lo > 0 ? 1 : std::max<int64_t>(1, y_hi);
  return x_lo == 0 ? y_hi : std::max<int64_t>(-1, y_hi);
}

int64_t double_sign_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo) {
  if (x_hi < 0) return -1;
  if (x_hi > 0) {
    if (x_lo > 0) return 1;
    return x_lo == 0 ? std::min<int64_t>(1, y_lo) : std::min<int64_t>(-1, y_lo);
  }
  return x_lo == 0 ? y_lo : std::min<int64_t>(-1, y_lo);
}

// ---- Squares, triangles, roots and logarithms ----

int64_t square_upper_bound(int64_t x_lo, int64_t x_hi) {
  return square_or_infinity(x_lo < 0 && x_hi < neg(x_lo) ? neg(x_lo) : x_hi);
}

int64_t square_lower_bound(int64_t x_lo, int64_t x_hi) {
  if (x_lo < 0 && x_hi >= 0) return 0;
  return square_or_infinity(x_hi < 0 ? neg(x_hi) : x_lo);
}

int64_t triangle_upper_bound(int64_t x_lo, int64_t x_hi) {
  return triangle_or_infinity(x_lo < 0 && x_hi < neg(x_lo) - 1 ? neg(x_lo) - 1 : x_hi);
}

int64_t triangle_lower_bound(int64_t x_lo, int64_t x_hi) {
  if (x_lo < 0 && x_hi >= 0) return 0;
  return triangle_or_infinity(x_hi < 0 ? neg(x_hi) - 1 : x_lo);
}

int64_t sqrt_upper_bound(int64_t x_hi) {
  return x_hi < 0 || x_hi == plus_infinity ? plus_infinity : integer_sqrt(x_hi);
}

int64_t upper_sqrt_upper_bound(int64_t x_hi) {
  return x_hi < 0 || x_hi == plus_infinity ? plus_infinity : integer_sqrt_upper(x_hi);
}

int64_t sqrt_lower_bound(int64_t x_lo) { return x_lo <= 0 ? 0 : integer_sqrt(x_lo); }

int64_t upper_sqrt_lower_bound(int64_t x_lo) { return x_lo <= 0 ? 0 : integer_sqrt_upper(x_lo); }

int64_t cbrt_bound(int64_t bound) { return is_infinite(bound) ? bound : integer_cbrt(bound); }

int64_t upper_cbrt_bound(int64_t bound) { return is_infinite(bound) ? bound : integer_cbrt_upper(bound); }

namespace {
constexpr char invalid_logarithm[] = "Invalid logarithm.";
}

int64_t log_upper_bound(int64_t b_lo, int64_t b_hi, int64_t x_hi) {
  if (x_hi <= 0 || x_hi == plus_infinity || b_hi < 2) return plus_infinity;
  return integer_log(std::max<int64_t>(b_lo, 2), x_hi, invalid_logarithm);
}

int64_t upper_log_upper_bound(int64_t b_lo, int64_t b_hi, int64_t x_hi) {
  if (x_hi <= 0 || x_hi == plus_infinity || b_hi < 2) return plus_infinity;
  return integer_log_upper(std::max<int64_t>(b_lo, 2), x_hi, invalid_logarithm);
}

int64_t log_lower_bound(int64_t b_hi, int64_t x_lo, int64_t x_hi) {
  if (b_hi < 2 || x_hi <= 0) return 0;
  return integer_log(b_hi, std::max<int64_t>(x_lo, 1), invalid_logarithm);
}

int64_t upper_log_lower_bound(int64_t b_hi, int64_t x_lo, int64_t x_hi) {
  if (b_hi < 2 || x_hi <= 0) return 0;
  return integer_log_upper(b_hi, std::max<int64_t>(x_lo, 1), invalid_logarithm);
}

// ---- Powers ----

int64_t pow_upper_bound(int64_t x_lo, int64_t x_hi, int64_t n_lo, int64_t n_hi) {
  if (n_hi < 0) return plus_infinity;
  if (n_hi == 0) return 1;
  if (x_lo == 0 && x_hi == 0) return n_lo <= 0 ? 1 : 0;
  if (x_hi >= 0) {
    const int64_t r = (x_hi < 2 || n_hi == 1) ? x_hi : pwr(x_hi, n_hi);
    if (r == plus_infinity || x_lo >= neg(x_hi) || (n_lo == n_hi && is_odd(n_hi))) return r;
    return std::max(r, pwr(neg(x_lo), is_odd(n_hi) ? n_hi - 1 : n_hi));
  }
  if (is_odd(n_hi)) {
    if (n_lo < n_hi) return pwr(neg(x_lo), n_hi - 1);
    return neg(pwr(neg(x_hi), std::max<int64_t>(n_lo, 0)));
  }
  if (x_lo >= -1) return 1;  // x_lo = -1 here, since x_hi < 0
  return pwr(neg(x_lo), n_hi);
}

int64_t pow_lower_bound(int64_t x_lo, int64_t x_hi, int64_t n_lo, int64_t n_hi) {
  if (n_hi < 0) return minus_infinity;
  if (n_hi == 0) return 1;
  // A power that saturates is unbounded for this lower bound.
  auto unbounded_if_saturated = [](int64_t p) { return p == plus_infinity ? minus_infinity : p; };
  if (x_lo >= 0) {
    if (x_lo == 0) return 0;
    if (n_lo <= 0 || x_lo == 1) return 1;
    return unbounded_if_saturated(pwr(x_lo, n_lo));
  }
  const int64_t odd = largest_odd_up_to(n_hi);
  if (odd < n_lo) {
    if (x_hi == -1) return 1;
    if (x_hi >= 0) return 0;
    return unbounded_if_saturated(pwr(neg(x_hi), n_lo));
  }
  if (x_lo == -1) return -1;
  return neg(pwr(neg(x_lo), odd));
}

int64_t pow_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  if (k < 0) return plus_infinity;
  if (k == 0) return 1;
  if (is_odd(k)) return (x_hi >= -1 && x_hi <= 1) || k == 1 ? x_hi : pwr(x_hi, k);
  const int64_t m = std::max(x_hi, neg(x_lo));
  if (m >= -1 && m <= 1) return m == 0 ? 0 : 1;
  return pwr(static_cast<int64_t>(magnitude(m)), k);
}

int64_t pow_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k) {
  if (k < 0) return minus_infinity;
  if (k == 0) return 1;
  if (is_odd(k)) return (x_lo >= -1 && x_lo <= 1) || k == 1 ? x_lo : pwr(x_lo, k);
  if (x_hi >= 0) {
    if (x_lo <= 0) return 0;
    if (x_lo == 1) return 1;
    return pwr(x_lo, k);
  }
  if (x_hi == -1) return 1;
  return pwr(neg(x_hi), k);
}

// ---- Factorial-type functions ----

int64_t factorial_upper_bound(int64_t x_hi) {
  if (x_hi < 2 || x_hi > max_factorial_argument()) return plus_infinity;
  return checked_factorial(x_hi, "Invalid factorial.");
}

int64_t factorial_lower_bound(int64_t x_lo) {
  if (x_lo < 2 || x_lo > max_factorial_argument()) return 1;
  return checked_factorial(x_lo, "Invalid factorial.");
}

int64_t subfactorial_upper_bound(int64_t x_hi) {
  // !0 = 1 exceeds !1 = 0, so an upper end below 2 does not bound the range.
  if (x_hi < 2 || x_hi > max_subfactorial_argument()) return plus_infinity;
  return checked_subfactorial(x_hi, "Invalid subfactorial.");
}

int64_t subfactorial_lower_bound(int64_t x_lo) {
  if (x_lo < 2 || x_lo > max_subfactorial_argument()) return 0;
  return checked_subfactorial(x_lo, "Invalid subfactorial.");
}

int64_t semifactorial_upper_bound(int64_t x_hi) {
  if (x_hi < 2 || x_hi > max_semifactorial_argument()) return plus_infinity;
  return checked_semifactorial(x_hi, "Invalid semifactorial.");
}

int64_t semifactorial_lower_bound(int64_t x_lo) {
  if (x_lo < 2 || x_lo > max_semifactorial_argument()) return 1;
  return checked_semifactorial(x_lo, "Invalid semifactorial.");
}

// ---- Distances and real-to-integer conversions ----

int64_t distance_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi) {
  auto difference = [](int64_t a, int64_t b) {  // a >= b; saturates at plus_infinity
    const __int128 d = static_cast<__int128>(a) - b;
    return d > plus_infinity ? plus_infinity : static_cast<int64_t>(d);
  };
  if (x_lo >= y_hi) return difference(x_lo, y_hi);
  if (y_lo >= x_hi) return difference(y_lo, x_hi);
  return 0;
}

int64_t ceil_to_integer_bound(double bound) { return real_to_integer_bound(bound, std::ceil); }
int64_t floor_to_integer_bound(double bound) { return real_to_integer_bound(bound, std::floor); }
int64_t round_to_integer_bound(double bound) { return real_to_integer_bound(bound, std::round); }
