// stand-in: replaced when the owning module lands
// Minimal versions of types and functions that other modules own, with the names and
// signatures those modules will provide.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// stand-in: replaced when the owning module lands (expression roots)
class Finish_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// stand-in: replaced when the owning module lands (expression roots)
class Expression {
 public:
  virtual ~Expression() = default;
  virtual std::uint32_t flags() const { return 0; }
};

// stand-in: replaced when the owning module lands (expression roots)
class String_Expression {
 public:
  virtual ~String_Expression() = default;
  virtual std::uint32_t flags() const { return 0; }
};

// stand-in: replaced when the owning module lands (help keyword expressions)
class Key_Expr {
 public:
  virtual ~Key_Expr() = default;
};

// stand-in: replaced when the owning module lands (checked real arithmetic)
inline double gauss_inverse_cdf(double p) {
  if (!(p > 0 && p < 1)) throw std::runtime_error("Invalid distribution.");
  double a = 2 * std::min(p, 1 - p);
  double lo = 0, hi = 1;
  while (a < std::erfc(hi)) {
    lo = hi;
    hi *= 2;
  }
  double mid = (lo + hi) / 2;
  while (mid != lo && mid != hi) {
    if (a < std::erfc(mid)) lo = mid; else hi = mid;
    mid = (lo + hi) / 2;
  }
  double z = mid * 1.4142135623730951;
  return p < 0.5 ? -z : z;
}

// stand-in: replaced when the owning module lands (checked integer arithmetic)
inline std::int64_t checked_multiply(std::int64_t a, std::int64_t b, const std::string& message) {
  std::int64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result) || result == INT64_MIN) throw std::runtime_error(message);
  return result;
}

