// Checked integer helpers: rounded division, powers, factorial-type tables, gcd and lcm forms,
// overflow-free modular arithmetic and binomial coefficients modulo m.
// Every checked helper throws std::runtime_error with the message its caller passes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "combinations.h"

// ---- Factorial-type tables (built at compile time, so no start-up order matters) ----

namespace integer_tables {

constexpr std::array<int64_t, 21> make_factorials() {
  std::array<int64_t, 21> t{};
  t[0] = 1;
  for (int64_t d = 1; d < 21; ++d) t[d] = t[d - 1] * d;
  return t;
}

constexpr std::array<int64_t, 21> make_subfactorials() {
  std::array<int64_t, 21> t{};
  t[0] = 1;
  for (int64_t d = 1; d < 21; ++d) t[d] = d * t[d - 1] + (d % 2 == 0 ? 1 : -1);
  return t;
}

constexpr std::array<int64_t, 34> make_semifactorials() {
  std::array<int64_t, 34> t{};
  t[0] = 1;
  t[1] = 1;
  for (int64_t d = 2; d < 34; ++d) t[d] = d * t[d - 2];
  return t;
}

}  // namespace integer_tables

// n! for n = 0 .. 20, !n (derangements) for n = 0 .. 20, n!! for n = 0 .. 33.
inline constexpr std::array<int64_t, 21> factorial_table = integer_tables::make_factorials();
inline constexpr std::array<int64_t, 21> subfactorial_table = integer_tables::make_subfactorials();
inline constexpr std::array<int64_t, 34> semifactorial_table = integer_tables::make_semifactorials();

int64_t checked_factorial(int64_t n, std::string_view message);
uint64_t checked_factorial_unsigned(uint64_t n, std::string_view message);
int64_t checked_subfactorial(int64_t n, std::string_view message);
uint64_t checked_subfactorial_unsigned(uint64_t n, std::string_view message);
int64_t checked_semifactorial(int64_t n, std::string_view message);
inline constexpr int64_t max_factorial_argument() { return factorial_table.size() - 1; }
inline constexpr int64_t max_subfactorial_argument() { return subfactorial_table.size() - 1; }
inline constexpr int64_t max_semifactorial_argument() { return semifactorial_table.size() - 1; }
inline constexpr int64_t largest_factorial() { return factorial_table.back(); }
// The largest n for which C(n, n/2) fits in a signed 64-bit value (66).
int64_t max_combination_argument();

// ---- Wrapping arithmetic (modulo 2^64) and sign ----

inline int64_t wrap_add(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t wrap_multiply(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
inline int64_t wrapping_negate(int64_t a) { return static_cast<int64_t>(0 - static_cast<uint64_t>(a)); }
inline int64_t sign_of(int64_t x) { return (x > 0) - (x < 0); }

// ---- Rounded division ----

// Quotient rounded half away from zero; b = 0 throws "Invalid division.".
int64_t divide_rounded(int64_t a, int64_t b);
// a * b / q rounded half away from zero without forming the full product.
int64_t multiply_divide_rounded(int64_t a, int64_t b, int64_t q);

// ---- Powers (a negative exponent, or a result out of range, throws the message) ----

int64_t checked_power(int64_t base, int64_t exponent, std::string_view message);
int64_t checked_power_natural(int64_t base, uint64_t exponent, std::string_view message);
uint64_t checked_power_unsigned(uint64_t base, uint64_t exponent, std::string_view message);

// ---- Greatest common divisor and lowest common multiple ----

inline int64_t gcd_signed(int64_t a, int64_t b) {
  while (b != 0) {
    const int64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

inline uint64_t gcd_unsigned(uint64_t a, uint64_t b) {
  while (b != 0) {
    const uint64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

bool pairwise_coprime(const std::vector<int64_t>& list);
int64_t lcm_or_minus_one(int64_t a, int64_t b);
int64_t checked_lcm(int64_t a, int64_t b, std::string_view message);
int64_t lcm_of_range(int64_t a, int64_t b, std::string_view message);
// 0 when the result does not fit.
int64_t lcm_of_elements(const std::vector<int64_t>& list);
int64_t lcm_up_to(int64_t n, std::string_view message);

// ---- Modular arithmetic for m > 0 and non-negative operands ----

int64_t add_mod(int64_t a, int64_t b, int64_t m);
int64_t subtract_mod(int64_t a, int64_t b, int64_t m);
int64_t multiply_mod(int64_t a, int64_t b, int64_t m);
// C(n, k) modulo m for 0 <= k <= n (k = 0 and k = n give 1 unreduced).
int64_t combinations_mod(int64_t n, int64_t k, int64_t m);
