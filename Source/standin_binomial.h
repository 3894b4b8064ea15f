// Minimal versions of services that the exact distributions use from modules not written yet:
// binomial coefficients, the binomial draw and the list reader of the state file.
// stand-in: replaced when the owning module lands
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <vector>

#include "combinations.h"
#include "integer_arithmetic.h"
#include "state.h"

// stand-in: replaced when the owning module lands (combinatorial counting)
// C(n, k), generalised for a negative n; 0 when k < 0, or when n >= 0 and k > n; the message
// when the result does not fit.
inline int64_t count_combinations(int64_t n, int64_t k, std::string_view message) {
  if (k < 0 || (n >= 0 && k > n)) return 0;
  if (n >= 0 && n / 2 < k) k = n - k;
  bool negative = false;
  uint64_t c = 1;
  for (int64_t i = 1; i <= k; ++i) {
    const int64_t factor = static_cast<int64_t>(static_cast<uint64_t>(n) - static_cast<uint64_t>(i) + 1);
    if (factor < 0) negative = !negative;
    const uint64_t d = magnitude(factor);
    const uint64_t u = static_cast<uint64_t>(i);
    if (d == 0) return 0;
    if (c <= static_cast<uint64_t>(max_int64) / d) {
      c = c * d / u;
    } else {
      const uint64_t g = gcd_unsigned(d, u);
      c /= u / g;
      if (c > static_cast<uint64_t>(max_int64) / (d / g)) throw_arithmetic_error(message);
      c *= d / g;
    }
  }
  return negative ? -static_cast<int64_t>(c) : static_cast<int64_t>(c);
}

// stand-in: replaced when the owning module lands (combinatorial counting)
inline int64_t count_combinations_unsigned(uint64_t n, uint64_t k, std::string_view message) {
  if (k > n) return 0;
  if (n > static_cast<uint64_t>(max_int64)) {
    // Beyond the signed range only the trivial coefficients fit.
    if (k == 0 || k == n) return 1;
    throw_arithmetic_error(message);
  }
  return count_combinations(static_cast<int64_t>(n), static_cast<int64_t>(k), message);
}

// stand-in: replaced when the owning module lands (random variates)
// Successes in |n| trials of probability a/b with the given draw, the sign of n kept.
inline int64_t random_binomial(int64_t n, int64_t a, int64_t b, int64_t (*draw)(int64_t)) {
  if (a < 0 || b < 1 || a > b) throw std::runtime_error("Invalid distribution.");
  if (a == 0 || n == 0) return 0;
  if (a == b) return n;
  const int64_t g = gcd_signed(a, b);
  a /= g;
  b /= g;
  const uint64_t trials = magnitude(n);
  int64_t count = 0;
  for (uint64_t t = 0; t < trials; ++t)
    if (draw(b) < a) ++count;
  return n < 0 ? -count : count;
}

