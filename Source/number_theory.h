// Signed division helpers, exact integer roots and logarithms, bit fields, the prime table and
// best rational approximations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "combinations.h"

// ---- Checked division and modulus ----

// Quotient truncated towards zero; a zero divisor throws the message.
inline int64_t checked_divide(int64_t a, int64_t b, std::string_view message) {
  if (b == 0) throw_arithmetic_error(message);
  if (b == std::numeric_limits<int64_t>::min()) return a == b ? 1 : 0;
  if (b < 0) return -(a / -b);
  return a / b;
}

// Modulus in [0, |b|) whatever the signs; a zero divisor throws the message.
inline int64_t checked_modulus(int64_t a, int64_t b, std::string_view message) {
  if (b == 0) throw_arithmetic_error(message);
  const uint64_t divisor = magnitude(b);
  uint64_t r = magnitude(a) % divisor;
  if (a < 0 && r != 0) r = divisor - r;
  return static_cast<int64_t>(r);
}

inline uint64_t checked_remainder_unsigned(uint64_t a, uint64_t b, std::string_view message) {
  if (b == 0) throw_arithmetic_error(message);
  return a % b;
}

// Quotient rounded towards minus infinity; the caller guarantees b != 0.
inline int64_t floor_divide(int64_t a, int64_t b) {
  if (a == 0) return 0;
  if (b < 0) {
    a = -a;
    b = -b;
  }
  if (a >= 0) return a / b;
  return -((-a - 1) / b) - 1;
}

// ---- Squares, triangular numbers and roots ----

int64_t checked_square(int64_t a);
inline constexpr int64_t max_square_argument() { return 3037000499; }
int64_t checked_triangle(int64_t n);
inline constexpr int64_t max_triangle_argument() { return 4294967295; }
int64_t triangle_root(int64_t a, std::string_view message);

int64_t integer_sqrt(int64_t x);
int64_t integer_sqrt_upper(int64_t x);
uint64_t unsigned_sqrt(uint64_t x);
uint64_t exact_sqrt(uint64_t x, std::string_view message);
int64_t integer_cbrt(int64_t a);
int64_t integer_cbrt_upper(int64_t a);
int64_t integer_root(int64_t k, int64_t a);
int64_t integer_root_upper(int64_t k, int64_t a);

// ---- Logarithms ----

int64_t integer_log(int64_t base, int64_t x, std::string_view message);
int64_t integer_log_upper(int64_t base, int64_t x, std::string_view message);
uint64_t integer_log_unsigned(uint64_t base, uint64_t x, std::string_view message);

// ---- Bit fields (bad arguments throw "Invalid number.") ----

int64_t bit_mask(int64_t n);
int64_t bit_shift(int64_t value, int64_t shift, int64_t width);
int64_t bit_rotate(int64_t value, int64_t shift, int64_t width);
int64_t bit_reverse(int64_t value, int64_t width);
int64_t bit_fill_below(int64_t value);

// ---- Primes ----

// The primes found so far, in increasing order; starts as {2, 3, 5, 7}, grows on demand.
std::vector<int64_t>& prime_table();
// Makes the table hold at least n primes.
void extend_prime_table(std::size_t n);
bool is_prime(int64_t a);
int64_t nth_prime(int64_t n);
int64_t prime_index(int64_t a);
int64_t prime_count_below(int64_t a);
std::size_t primes_from(int64_t a, int64_t n);
int64_t smallest_prime_factor(int64_t a);

// ---- Best fractions: {numerator, denominator} with a positive denominator ----

std::pair<int64_t, int64_t> best_fraction(int64_t a, int64_t b, int64_t n);
std::pair<int64_t, int64_t> best_real_fraction(double x, int64_t n);
