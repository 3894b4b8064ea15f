#include "real_arithmetic.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "options.h"
#include "output_streams.h"
#include "expr_root.h"
#include "state.h"
#include "standin_builtin_messages.h"
#include "statistics.h"

namespace {

constexpr std::int64_t largest_integer = std::numeric_limits<std::int64_t>::max();
constexpr double two_to_63 = 9223372036854775808.0;
bool title_printed = false;

[[noreturn]] void throw_invalid_real() { throw std::logic_error("Invalid real number."); }

[[noreturn]] void throw_use_of(const char* name) {
  throw std::runtime_error(invalid_use_of_function_message(name));
}

// Converts a real to an integer after ceiling or floor; |x| beyond 2^63 is a user error.
template <class Rounder>
std::int64_t bounded_to_integer(double x, Rounder round, const char* name) {
  if (std::isnan(x)) throw_invalid_real();
  if (x == two_to_63) return largest_integer;
  if (x == -two_to_63) return -largest_integer;
  if (std::fabs(x) < two_to_63) return static_cast<std::int64_t>(round(x));
  throw_use_of(name);
}

// Evaluates a library function whose failure shows through errno or a non-finite result.
template <class Function>
double errno_checked(double x, Function function, bool& failed) {
  errno = 0;
  const double result = function(x);
  failed = errno != 0 || !std::isfinite(result);
  return result;
}

// The k-th root of b > 0 by the library; a result next to an integer whose k-th power is
// exactly b is taken as that integer (the library's cube root and power may miss it by an ulp).
double positive_root(double b, std::uint64_t k) {
  if (k == 1) return b;
  if (k == 2) return std::sqrt(b);
  double root = k == 3 ? std::cbrt(b) : std::pow(b, 1.0 / static_cast<double>(k));
  const double whole = std::nearbyint(root);
  if (whole >= 2 && whole != root && std::fabs(whole - root) <= whole * 1e-12) {
    double power = whole;
    for (std::uint64_t i = 1; i < k && power <= b; ++i) power *= whole;
    if (power == b) root = whole;
  }
  return root;
}

}  // namespace

void check_real_number(double x, bool allow_infinite) {
  if (std::isnan(x) || (!allow_infinite && std::isinf(x))) throw_invalid_real();
}

void check_real_vector(std::span<const double> values, bool allow_infinite) {
  for (double x : values) check_real_number(x, allow_infinite);
}

bool real_to_bool(double x) {
  if (std::isnan(x)) throw_invalid_real();
  return x != 0;
}

int real_sign(double x) {
  if (std::isnan(x)) throw_invalid_real();
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

bool real_is_finite(double x) { return std::isfinite(x); }

std::int64_t real_ceil_to_integer(double x) {
  return bounded_to_integer(x, [](double v) { return std::ceil(v); }, "ceil");
}

std::int64_t real_floor_to_integer(double x) {
  return bounded_to_integer(x, [](double v) { return std::floor(v); }, "floor");
}

std::int64_t real_round_to_integer(double x) {
  if (std::isnan(x)) throw_invalid_real();
  if (x <= -two_to_63) return -largest_integer;
  if (x >= two_to_63) return largest_integer;
  return static_cast<std::int64_t>(std::round(x));
}

double real_divide(double a, double b) {
  if (b == 0) throw std::runtime_error("Invalid division.");
  return a / b;
}

double real_modulus(double a, double b) {
  if (b == 0) throw std::runtime_error("Invalid modulus.");
  double r = std::fmod(a, b);
  if (r < 0) r += std::fabs(b);
  return r;
}

double real_sqrt(double x) {
  if (x < 0) throw std::runtime_error("Invalid square root.");
  return std::sqrt(x);
}

double real_log(double x) {
  if (x <= 0) throw std::runtime_error("Invalid logarithm.");
  return std::log(x);
}

double real_tan(double x) {
  bool failed = false;
  const double result = errno_checked(x, [](double v) { return std::tan(v); }, failed);
  if (failed) throw_use_of("tan");
  return result;
}

double real_asin(double x) {
  if (std::fabs(x) > 1) throw_use_of("asin");
  return std::asin(x);
}

double real_acos(double x) {
  if (std::fabs(x) > 1) throw_use_of("acos");
  return std::acos(x);
}

double real_sinh(double x) {
  bool failed = false;
  const double result = errno_checked(x, [](double v) { return std::sinh(v); }, failed);
  if (failed) throw_use_of("sinh");
  return result;
}

double real_cosh(double x) {
  bool failed = false;
  const double result = errno_checked(x, [](double v) { return std::cosh(v); }, failed);
  if (failed) throw_use_of("cosh");
  return result;
}

double real_acosh(double x) {
  if (x < 1) throw_use_of("acosh");
  return std::acosh(x);
}

double real_atanh(double x) {
  if (std::fabs(x) >= 1) throw_use_of("atanh");
  return std::atanh(x);
}

// e^x computed directly; an overflowing result fails (e^x for x < 0 may underflow to 0).
double real_exp(double x) {
  if (x == 0) return 1;
  const double result = std::exp(x);
  if (!std::isfinite(result)) throw_use_of("exp");
  return result;
}

double real_pow(double base, double exponent, const std::string& message) {
  if (base < 0) throw std::runtime_error(message);
  if (base == 0) {
    if (exponent == 0) return 1;
    if (exponent > 0) return 0;
    throw std::runtime_error(message);
  }
  if (base == 1) return 1;
  const double result = std::pow(base, exponent);
  if (!std::isfinite(result)) throw std::runtime_error(message);
  return result;
}

double real_pow_integer(double x, std::int64_t n) {
  if (n == 0) return 1;
  if (x == 0) {
    if (n > 0) return 0;
    throw std::runtime_error("Invalid power.");
  }
  if (x == 1) return 1;
  // The magnitude by the library power; the sign from n's parity, which the conversion of a
  // large n to double could lose.
  double result = std::pow(std::fabs(x), static_cast<double>(n));
  if (!std::isfinite(result)) throw std::runtime_error("Invalid power.");
  if (x < 0 && (n & 1) != 0) result = -result;
  return result;
}

double real_root(std::int64_t n, double x) {
  if (n == 0) throw std::runtime_error("Invalid root.");
  if (x == 0) {
    if (n > 0) return 0;
    throw std::runtime_error("Invalid root.");
  }
  if (x == 1) return 1;
  const bool negative = x < 0;
  if (negative && (n & 1) == 0) throw std::runtime_error("Invalid root.");
  const std::uint64_t k = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  double result = positive_root(std::fabs(x), k);
  if (n < 0) result = 1 / result;
  if (!std::isfinite(result)) throw std::runtime_error("Invalid root.");
  return negative ? -result : result;
}

double real_factorial(double x) {
  bool failed = false;
  const double result = errno_checked(x + 1, [](double v) { return std::tgamma(v); }, failed);
  if (failed) throw std::runtime_error("Invalid factorial.");
  return result;
}

double log_factorial(double x) {
  bool failed = false;
  const double result = errno_checked(x + 1, [](double v) { return std::lgamma(v); }, failed);
  if (failed) throw std::runtime_error("Invalid factorial.");
  return result;
}

// Bisection on erfc until the interval cannot be halved further in double precision.
double gauss_inverse_cdf(double p) {
  if (!(p > 0 && p < 1)) throw std::runtime_error("Invalid distribution.");
  const double a = 2 * std::min(p, 1 - p);
  double lo = 0, hi = 1;
  while (a < std::erfc(hi)) {
    lo = hi;
    hi = 2 * hi;
  }
  double mid = (lo + hi) / 2;
  while (mid != lo && mid != hi) {
    if (a < std::erfc(mid))
      lo = mid;
    else
      hi = mid;
    mid = (lo + hi) / 2;
  }
  const double z = mid * 1.4142135623730951;
  return p < 0.5 ? -z : z;
}

double chi_square_cdf(double k, double x, bool upper) {
  if (k < 0 || x < 0) throw std::runtime_error("Invalid distribution.");
  const auto [lower_ratio, upper_ratio] = incomplete_gamma_ratios(k / 2, x / 2);
  return upper ? upper_ratio : lower_ratio;
}

bool epsilon_equal(double a, double b) {
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= Parameters::epsilon * scale;
}

std::int64_t real_string_width(bool full) {
  if (Parameters::fixed_figures != 0) return largest_integer;
  if (full || Parameters::precision_plus) return 24;
  if (Parameters::precision_figures != 0) {
    const std::uint64_t figures = Parameters::precision_figures;
    return figures > static_cast<std::uint64_t>(largest_integer - 7) ? largest_integer
                                                                      : static_cast<std::int64_t>(figures) + 7;
  }
  return 13;
}

void print_header_once() {
  if (title_printed || Parameters::title_text.empty()) return;
  end_output_block(true);
  write_output(Parameters::title_text, false);
  end_output_block(true);
  title_printed = true;
}
