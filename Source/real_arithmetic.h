// Checked real arithmetic: the guards that keep reals free of NaN (and, where required, of
// infinities), conversions from reals to 64-bit integers, and the real functions that can fail.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Throws std::logic_error "Invalid real number." for a NaN, or an infinity unless allowed.
void check_real_number(double x, bool allow_infinite = false);
void check_real_vector(std::span<const double> values, bool allow_infinite = false);

bool real_to_bool(double x);
int real_sign(double x);
bool real_is_finite(double x);

// Conversions to 64-bit integers. Ceiling and floor fail beyond 2^63 with the use message of
// "ceil" or "floor"; rounding (half away from zero) saturates at the integer infinities.
std::int64_t real_ceil_to_integer(double x);
std::int64_t real_floor_to_integer(double x);
std::int64_t real_round_to_integer(double x);

double real_divide(double a, double b);    // "Invalid division."
double real_modulus(double a, double b);   // a modulo |b| in [0, |b|); "Invalid modulus."
double real_sqrt(double x);                // "Invalid square root."
double real_log(double x);                 // "Invalid logarithm."

// Functions that report failure as "Invalid use of function <name>.".
double real_tan(double x);
double real_asin(double x);
double real_acos(double x);
double real_sinh(double x);
double real_cosh(double x);
double real_acosh(double x);
double real_atanh(double x);
double real_exp(double x);

// base^exponent; every failure throws std::runtime_error with the caller's message.
double real_pow(double base, double exponent, const std::string& message);
double real_pow_integer(double x, std::int64_t n);  // "Invalid power."
double real_root(std::int64_t n, double x);         // n-th root; "Invalid root."
double real_factorial(double x);                    // Gamma(x + 1); "Invalid factorial."
double log_factorial(double x);                     // ln Gamma(x + 1); "Invalid factorial."

// Standard normal quantile: z with Phi(z) = p; "Invalid distribution." unless 0 < p < 1.
double gauss_inverse_cdf(double p);
// Chi-squared distribution function with k degrees of freedom at x (upper tail when upper).
double chi_square_cdf(double k, double x, bool upper);

// |a - b| <= epsilon * max(1, |a|, |b|) with the run's epsilon.
bool epsilon_equal(double a, double b);

// Upper bound of the length of a printed real under the run's real output options.
std::int64_t real_string_width(bool full);

// Prints the run's title once, as a block of its own; nothing while the title is empty.
void print_header_once();
