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

// stand-in: replaced when the owning module lands (random-number generators)
namespace standin_m2a {
inline std::int64_t lecuyer_seed1 = 1153374643;
inline std::int64_t lecuyer_seed2 = 1576685468;
inline std::vector<std::int64_t> mersenne_seeds;
}  // namespace standin_m2a

inline void set_lecuyer_seeds(std::vector<std::int64_t>& seeds) {
  seeds.resize(2);
  std::int64_t s1 = seeds[0] % 2147483562, s2 = seeds[1] % 2147483398;
  if (s1 <= 0) s1 += 2147483562;
  if (s2 <= 0) s2 += 2147483398;
  standin_m2a::lecuyer_seed1 = seeds[0] = s1;
  standin_m2a::lecuyer_seed2 = seeds[1] = s2;
}

inline void skip_lecuyer(std::uint64_t n) {
  for (std::uint64_t i = 1; i < n; ++i) {
    std::int64_t& s1 = standin_m2a::lecuyer_seed1;
    std::int64_t& s2 = standin_m2a::lecuyer_seed2;
    s1 = 40014 * (s1 % 53668) - 12211 * (s1 / 53668);
    if (s1 < 0) s1 += 2147483563;
    s2 = 40692 * (s2 % 52774) - 3791 * (s2 / 52774);
    if (s2 < 0) s2 += 2147483399;
  }
}

inline void get_lecuyer_seeds(std::vector<std::int64_t>& seeds) {
  seeds.assign({standin_m2a::lecuyer_seed1, standin_m2a::lecuyer_seed2});
}

inline void set_mersenne_seeds(std::vector<std::int64_t>& seeds, bool /*keep_full_length*/) {
  standin_m2a::mersenne_seeds = seeds;
}
