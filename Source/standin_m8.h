// Minimal versions of services that the results store and the report use from other modules.
// stand-in: replaced when the owning module lands
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// ---- Control flow (node model) ---------------------------------------------------------------
#include "expr_root.h"

// stand-in: replaced when the owning module lands
inline int64_t checked_multiply(int64_t a, int64_t b, const char* message) {
  int64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result) || result == std::numeric_limits<int64_t>::min())
    throw std::runtime_error(message);
  return result;
}

// stand-in: replaced when the owning module lands
inline int64_t checked_add(int64_t a, int64_t b, const char* message) {
  int64_t result = 0;
  if (__builtin_add_overflow(a, b, &result) || result == std::numeric_limits<int64_t>::min())
    throw std::runtime_error(message);
  return result;
}

// stand-in: replaced when the owning module lands
inline int64_t gcd_signed(int64_t a, int64_t b) {
  uint64_t x = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  uint64_t y = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  while (y != 0) {
    uint64_t t = x % y;
    x = y;
    y = t;
  }
  return static_cast<int64_t>(x);
}

// stand-in: replaced when the owning module lands
// Best rational approximation of a/b with denominator at most limit (continued fractions).
inline std::pair<int64_t, int64_t> best_fraction(int64_t a, int64_t b, int64_t limit) {
  if (b < 0) {
    a = -a;
    b = -b;
  }
  int64_t g = gcd_signed(a, b);
  if (g > 1) {
    a /= g;
    b /= g;
  }
  if (b <= limit) return {a, b};
  // Convergents p/q of a/b.
  __int128 p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  __int128 n = a, d = b;
  while (d != 0) {
    __int128 t = n / d;
    if (n % d != 0 && ((n < 0) != (d < 0))) --t;
    __int128 p2 = t * p1 + p0, q2 = t * q1 + q0;
    if (q2 > limit) {
      __int128 k = (limit - q0) / q1;
      __int128 pk = k * p1 + p0, qk = k * q1 + q0;
      // Of the semiconvergent and the last convergent, take the closer one.
      long double target = static_cast<long double>(a) / static_cast<long double>(b);
      long double e1 = std::fabs(static_cast<long double>(p1) / static_cast<long double>(q1) - target);
      long double e2 = std::fabs(static_cast<long double>(pk) / static_cast<long double>(qk) - target);
      if (e2 < e1) return {static_cast<int64_t>(pk), static_cast<int64_t>(qk)};
      return {static_cast<int64_t>(p1), static_cast<int64_t>(q1)};
    }
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    __int128 r = n - t * d;
    n = d;
    d = r;
  }
  return {static_cast<int64_t>(p1), static_cast<int64_t>(q1)};
}

// ---- Multi-word integer ----------------------------------------------------------------------
// stand-in: replaced when the owning module lands (this one is limited to 127 bits)
class Multi_Word_Integer {
 public:
  void add_int64(int64_t a) { value_ += a; }
  void add_product(int64_t a, int64_t b) { value_ += static_cast<__int128>(a) * b; }
  void add_square(int64_t a) { value_ += static_cast<__int128>(a) * a; }
  void add_square_product(int64_t a, int64_t b) { value_ += static_cast<__int128>(a) * a * b; }
  void add(const Multi_Word_Integer& other) { value_ += other.value_; }
  void subtract(const Multi_Word_Integer& other) { value_ += other.value_; }
  void multiply(const Multi_Word_Integer& other) { value_ *= other.value_; }
  void multiply_word(int64_t a) { value_ *= a; }
  bool fits_int64() const {
    return value_ <= std::numeric_limits<int64_t>::max() && value_ >= -std::numeric_limits<int64_t>::max();
  }
  int64_t to_int64() const { return static_cast<int64_t>(value_); }
  double to_double() const { return static_cast<double>(value_); }

 private:
  __int128 value_ = 0;
};

// ---- Rationals -------------------------------------------------------------------------------
// stand-in: replaced when the owning module lands
class Rational {
 public:
  Rational(int64_t num, int64_t den) {
    if (den == 0) throw std::runtime_error("Invalid rational number.");
    if (den < 0) {
      num = -num;
      den = -den;
    }
    int64_t g = gcd_signed(num, den);
    numerator = num / g;
    denominator = den / g;
  }
  Rational& operator+=(const Rational& y) {
    const char* message = "Invalid rational addition.";
    int64_t h = gcd_signed(denominator, y.denominator);
    int64_t n = checked_add(checked_multiply(numerator, y.denominator / h, message),
                            checked_multiply(y.numerator, denominator / h, message), message);
    int64_t d = checked_multiply(denominator, y.denominator / h, message);
    *this = Rational(n, d);
    return *this;
  }
  int64_t numerator = 0;
  int64_t denominator = 1;
};

// ---- Driver, pool and user output ------------------------------------------------------------
// stand-in: replaced when the owning module lands
inline int64_t recorded_number = 0;
// stand-in: replaced when the owning module lands (pool size left unused by the evaluation)
inline int64_t current_pool_size() { return 1; }
// stand-in: replaced when the owning module lands (least common multiple of pool shortages)
inline int64_t minimum_pool_shortage() { return 1; }
// stand-in: replaced when the owning module lands
inline bool write_user_output() { return false; }
// stand-in: replaced when the owning module lands
inline void print_evaluation_state(std::ostream& stream, bool forced) { (void)stream, (void)forced; }
