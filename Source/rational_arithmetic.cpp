#include "rational_arithmetic.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include "combinations.h"
#include "integer_arithmetic.h"
#include "function_names.h"
#include "messages.h"

namespace {

constexpr char invalid_addition[] = "Invalid rational addition.";
constexpr char invalid_multiplication[] = "Invalid rational multiplication.";
constexpr char invalid_division[] = "Invalid rational division.";
constexpr char invalid_modulus[] = "Invalid rational modulus.";
constexpr char invalid_comparison[] = "Invalid rational comparison.";
constexpr char invalid_power[] = "Invalid rational power.";

// Inside a built-in the failure is reported as the outermost built-in's use message.
[[noreturn]] void fail_rational(const char* message) { throw std::runtime_error(outermost_use_message(message)); }

// The arithmetic is written once over plain pairs; each operation reports success, and the two
// classes turn a failure into an exception or into the null rational.
struct Pair {
  int64_t p;  // numerator
  int64_t q;  // denominator, > 0
};

int64_t abs64(int64_t a) { return a < 0 ? -a : a; }
int64_t gcd(int64_t a, int64_t b) { return gcd_signed(a, b); }

bool mul(int64_t a, int64_t b, int64_t& out) {
  if (multiply_overflows(a, b)) return false;
  out = a * b;
  return true;
}

bool add(int64_t a, int64_t b, int64_t& out) {
  if (add_overflows(a, b)) return false;
  out = a + b;
  return true;
}

bool make(int64_t num, int64_t den, Pair& out) {
  if (den == 0) return false;
  uint64_t un = magnitude(num), ud = magnitude(den);
  const uint64_t g = gcd_unsigned(un, ud);
  un /= g;
  ud /= g;
  if (un > static_cast<uint64_t>(max_int64) || ud > static_cast<uint64_t>(max_int64)) return false;
  const int64_t n = static_cast<int64_t>(un);
  out = {(num < 0) != (den < 0) ? -n : n, static_cast<int64_t>(ud)};
  return true;
}

// Divides both fields by their gcd (the denominator is positive).
Pair reduced(int64_t n, int64_t d) {
  const int64_t g = gcd(abs64(n), d);
  return {n / g, d / g};
}

bool add_pair(Pair& x, const Pair& y) {
  const int64_t h = gcd(x.q, y.q);
  int64_t a, b, n, d;
  if (!mul(x.p, y.q / h, a) || !mul(y.p, x.q / h, b) || !add(a, b, n) || !mul(x.q, y.q / h, d)) return false;
  x = reduced(n, d);
  return true;
}

bool multiply_pair(Pair& x, const Pair& y) {
  if (x.p == 0) return true;
  if (y.p == 0) {
    x = {0, 1};
    return true;
  }
  const int64_t g1 = gcd(abs64(x.p), y.q), g2 = gcd(x.q, abs64(y.p));
  int64_t n, d;
  if (!mul(x.p / g1, y.p / g2, n) || !mul(x.q / g2, y.q / g1, d)) return false;
  x = {n, d};
  return true;
}

bool divide_pair(Pair& x, const Pair& y) {
  if (y.p == 0) return false;
  if (x.p == 0) return true;
  const int64_t g1 = gcd(abs64(x.p), abs64(y.p)), g2 = gcd(x.q, y.q);
  int64_t n, d;
  if (!mul(x.p / g1, y.q / g2, n) || !mul(x.q / g2, abs64(y.p) / g1, d)) return false;
  x = {y.p < 0 ? -n : n, d};
  return true;
}

// The remainder t of x modulo y (or of x modulo the integer y.p when y.q = 1 and the scale is
// q alone). For a negative x the result is |y| - t, signalled by from_top.
bool remainder_pair(const Pair& x, int64_t scaled_numerator, int64_t modulus_scale, int64_t t_denominator,
                    Pair& t, bool& from_top) {
  from_top = false;
  int64_t m;
  if (!mul(x.q, modulus_scale, m)) return false;
  const int64_t rest = scaled_numerator % m;
  if (rest == 0) {
    t = {0, 1};
    return true;
  }
  from_top = x.p < 0;
  return make(rest, t_denominator, t);
}

bool modulus_pair(const Pair& x, const Pair& y, Pair& t, bool& from_top) {
  from_top = false;
  if (y.p == 0) return false;
  if (x.p == 0) {
    t = x;
    return true;
  }
  int64_t scaled, denominator;
  if (!mul(abs64(x.p), y.q, scaled) || !mul(x.q, y.q, denominator)) return false;
  return remainder_pair(x, scaled, abs64(y.p), denominator, t, from_top);
}

bool modulus_integer_pair(const Pair& x, int64_t n, Pair& t, bool& from_top) {
  from_top = false;
  if (n == 0) return false;
  if (x.p == 0) {
    t = x;
    return true;
  }
  return remainder_pair(x, abs64(x.p), abs64(n), x.q, t, from_top);
}

bool add_integer_pair(Pair& x, int64_t n) {
  int64_t nq, sum;
  if (!mul(n, x.q, nq) || !add(x.p, nq, sum)) return false;
  x.p = sum;
  return true;
}

bool multiply_integer_pair(Pair& x, int64_t n) {
  if (n == 0) {
    x = {0, 1};
    return true;
  }
  const int64_t g = gcd(x.q, abs64(n));
  int64_t p;
  if (!mul(x.p, n / g, p)) return false;
  x = {p, x.q / g};
  return true;
}

bool divide_integer_pair(Pair& x, int64_t n) {
  if (n == 0) return false;
  if (x.p == 0) return true;
  const int64_t g = gcd(abs64(x.p), abs64(n));
  int64_t d;
  if (!mul(x.q, abs64(n / g), d)) return false;
  x = {n < 0 ? -(x.p / g) : x.p / g, d};
  return true;
}

bool invert_pair(Pair& x) {
  if (x.p == 0) return false;
  x = x.p < 0 ? Pair{-x.q, -x.p} : Pair{x.q, x.p};
  return true;
}

// base^k by square-and-multiply; 0 when it overflows (a genuine result is never 0 here).
int64_t part_power(int64_t base, uint64_t k) {
  if (base == 1) return 1;
  int64_t result = 0;
  for (;;) {
    if (k & 1) {
      if (result == 0) result = base;
      else if (!mul(result, base, result)) return 0;
    }
    k >>= 1;
    if (k == 0) return result;
    if (!mul(base, base, base)) return 0;
  }
}

bool power_pair(Pair& x, int64_t e) {
  if (e == -1) return invert_pair(x);
  if (e == 1) return true;
  if (e == 0) {
    x = {1, 1};
    return true;
  }
  if (x.p == 0) return e > 0;
  const uint64_t k = magnitude(e);
  const int64_t top = part_power(abs64(x.p), k), bottom = part_power(x.q, k);
  if (top == 0 || bottom == 0) return false;
  int64_t num = e > 0 ? top : bottom;
  const int64_t den = e > 0 ? bottom : top;
  if (x.p < 0 && k % 2 == 1) num = -num;
  return make(num, den, x);
}

enum class Order { less, not_less, undecided };

// u/v < w/z for non-negative fractions with positive denominators.
Order compare_fractions(int64_t u, int64_t v, int64_t w, int64_t z) {
  const int64_t a = u / v, b = w / z;
  if (a != b) return a < b ? Order::less : Order::not_less;
  if (!multiply_overflows(u, z) && !multiply_overflows(v, w)) return u * z < v * w ? Order::less : Order::not_less;
  const double du = static_cast<double>(u) / static_cast<double>(v);
  const double dw = static_cast<double>(w) / static_cast<double>(z);
  if (du != dw) return du < dw ? Order::less : Order::not_less;
  return Order::undecided;
}

Order as_order(bool b) { return b ? Order::less : Order::not_less; }

Order less_pair(const Pair& x, const Pair& y) {
  if (x.p == 0) return as_order(y.p > 0);
  if (y.p == 0) return as_order(x.p < 0);
  if (x.p < 0 && y.p < 0) return compare_fractions(-y.p, y.q, -x.p, x.q);
  if ((x.p < 0) != (y.p < 0)) return as_order(x.p < 0);
  return compare_fractions(x.p, x.q, y.p, y.q);
}

// -1, 0 or 1; 2 when the comparison cannot be decided and strict is set (otherwise an
// undecidable |x| < |y| counts as false).
int compare_pair(const Pair& x, const Pair& y, bool strict) {
  if (x.p == y.p && x.q == y.q) return 0;
  if (x.p == 0) return y.p < 0 ? 1 : -1;
  if (y.p == 0) return x.p > 0 ? 1 : -1;
  if ((x.p < 0) != (y.p < 0)) return x.p < 0 ? -1 : 1;
  const bool negative = x.p < 0;
  const Order order = compare_fractions(abs64(x.p), x.q, abs64(y.p), y.q);
  if (order == Order::undecided && strict) return 2;
  const bool smaller_magnitude = order == Order::less;
  return smaller_magnitude == negative ? 1 : -1;
}

std::string format_pair(int64_t p, int64_t q) {
  std::string text = std::to_string(p);
  if (q != 1) text += "/" + std::to_string(q);
  return text;
}

}  // namespace

// ---- Rational ----

template <class Operation>
Rational& Rational::apply(Operation operation, const char* message) {
  Pair x{numerator_, denominator_};
  if (!operation(x)) fail_rational(message);
  numerator_ = x.p;
  denominator_ = x.q;
  return *this;
}

bool reduce_fraction(int64_t num, int64_t den, int64_t& p, int64_t& q) {
  if (den == 0) return false;
  uint64_t un = magnitude(num), ud = magnitude(den);
  const uint64_t g = gcd_unsigned(un, ud);
  un /= g;
  ud /= g;
  const bool negative = (num < 0) != (den < 0) && un != 0;
  if (ud > static_cast<uint64_t>(max_int64) || un > static_cast<uint64_t>(max_int64) + (negative ? 1 : 0))
    return false;
  p = negative ? static_cast<int64_t>(0 - un) : static_cast<int64_t>(un);
  q = static_cast<int64_t>(ud);
  return true;
}

Rational::Rational(int64_t numerator, int64_t denominator) {
  Pair x{};
  if (!make(numerator, denominator, x)) fail_rational(INVALID_RATIONAL);
  numerator_ = x.p;
  denominator_ = x.q;
}

Rational& Rational::operator+=(const Rational& y) {
  return apply([&](Pair& x) { return add_pair(x, Pair{y.numerator_, y.denominator_}); }, invalid_addition);
}

Rational& Rational::operator*=(const Rational& y) {
  return apply([&](Pair& x) { return multiply_pair(x, Pair{y.numerator_, y.denominator_}); }, invalid_multiplication);
}

Rational& Rational::operator/=(const Rational& y) {
  return apply([&](Pair& x) { return divide_pair(x, Pair{y.numerator_, y.denominator_}); }, invalid_division);
}

Rational& Rational::operator%=(const Rational& y) {
  Pair t{};
  bool from_top = false;
  if (!modulus_pair(Pair{numerator_, denominator_}, Pair{y.numerator_, y.denominator_}, t, from_top))
    fail_rational(invalid_modulus);
  Rational result(t.p, t.q);
  if (from_top) {
    // |y| - t, by the rational addition.
    result = Rational(abs64(y.numerator_), y.denominator_);
    result += Rational(-t.p, t.q);
  }
  return *this = result;
}

Rational& Rational::add_integer(int64_t n) {
  return apply([&](Pair& x) { return add_integer_pair(x, n); }, invalid_addition);
}

Rational& Rational::multiply_integer(int64_t n) {
  return apply([&](Pair& x) { return multiply_integer_pair(x, n); }, invalid_multiplication);
}

Rational& Rational::divide_integer(int64_t n) {
  return apply([&](Pair& x) { return divide_integer_pair(x, n); }, invalid_division);
}

Rational& Rational::modulus_integer(int64_t n) {
  Pair t{};
  bool from_top = false;
  if (!modulus_integer_pair(Pair{numerator_, denominator_}, n, t, from_top)) fail_rational(invalid_modulus);
  Rational result(t.p, t.q);
  if (from_top) {
    result = Rational(-t.p, t.q);
    result.add_integer(abs64(n));
  }
  return *this = result;
}

Rational& Rational::invert() {
  return apply([&](Pair& x) { return invert_pair(x); }, INVALID_RATIONAL);
}

Rational rational_power(const Rational& x, int64_t e) {
  Pair result{x.numerator(), x.denominator()};
  if (!power_pair(result, e)) fail_rational(invalid_power);
  return Rational(result.p, result.q);
}

namespace {

bool decided(Order order) {
  if (order == Order::undecided) fail_rational(invalid_comparison);
  return order == Order::less;
}

}  // namespace

bool rational_less(const Rational& x, const Rational& y) {
  return decided(less_pair(Pair{x.numerator(), x.denominator()}, Pair{y.numerator(), y.denominator()}));
}

bool Rational::less_than_integer(int64_t n) const {
  return decided(less_pair(Pair{numerator_, denominator_}, Pair{n, 1}));
}

bool Rational::greater_than_integer(int64_t n) const {
  return decided(less_pair(Pair{n, 1}, Pair{numerator_, denominator_}));
}

int Rational::compare(const Rational& y) const {
  const int result = compare_pair(Pair{numerator_, denominator_}, Pair{y.numerator_, y.denominator_}, true);
  if (result == 2) fail_rational(invalid_comparison);
  return result;
}

void write_rational(std::ostream& stream, const Rational& x) {
  stream << format_pair(x.numerator(), x.denominator());
}

// ---- Nothrow_Rational ----

template <class Operation>
Nothrow_Rational& Nothrow_Rational::apply(Operation operation) {
  if (is_null()) return *this;
  Pair x{numerator_, denominator_};
  if (!operation(x)) {
    make_null();
  } else {
    numerator_ = x.p;
    denominator_ = x.q;
  }
  return *this;
}

Nothrow_Rational::Nothrow_Rational(int64_t numerator, int64_t denominator) {
  Pair x{};
  if (!make(numerator, denominator, x)) x = {0, 0};
  numerator_ = x.p;
  denominator_ = x.q;
}

Nothrow_Rational& Nothrow_Rational::operator+=(const Nothrow_Rational& y) {
  if (y.is_null()) make_null();
  return apply([&](Pair& x) { return add_pair(x, Pair{y.numerator_, y.denominator_}); });
}

Nothrow_Rational& Nothrow_Rational::operator*=(const Nothrow_Rational& y) {
  if (y.is_null()) make_null();
  return apply([&](Pair& x) { return multiply_pair(x, Pair{y.numerator_, y.denominator_}); });
}

Nothrow_Rational& Nothrow_Rational::operator%=(const Nothrow_Rational& y) {
  Pair t{};
  bool from_top = false;
  if (is_null() || y.is_null() ||
      !modulus_pair(Pair{numerator_, denominator_}, Pair{y.numerator_, y.denominator_}, t, from_top)) {
    make_null();
    return *this;
  }
  const Nothrow_Rational remainder(t.p, t.q);
  return *this = from_top ? nothrow_rational_subtract(Nothrow_Rational(abs64(y.numerator_), y.denominator_), remainder)
                          : remainder;
}

Nothrow_Rational& Nothrow_Rational::add_integer(int64_t n) { return apply([&](Pair& x) { return add_integer_pair(x, n); }); }

Nothrow_Rational& Nothrow_Rational::multiply_integer(int64_t n) { return apply([&](Pair& x) { return multiply_integer_pair(x, n); }); }

Nothrow_Rational& Nothrow_Rational::modulus_integer(int64_t n) {
  Pair t{};
  bool from_top = false;
  if (is_null() || !modulus_integer_pair(Pair{numerator_, denominator_}, n, t, from_top)) {
    make_null();
    return *this;
  }
  const Nothrow_Rational remainder(t.p, t.q);
  return *this = from_top ? nothrow_integer_minus_rational(abs64(n), remainder) : remainder;
}

Nothrow_Rational& Nothrow_Rational::invert() { return apply([&](Pair& x) { return invert_pair(x); }); }

Nothrow_Rational nothrow_rational_power(const Nothrow_Rational& x, int64_t e) {
  Pair result{x.numerator(), x.denominator()};
  if (x.is_null() || !power_pair(result, e)) return Nothrow_Rational::null();
  return Nothrow_Rational(result.p, result.q);
}

Nothrow_Rational nothrow_rational_subtract(const Nothrow_Rational& x, const Nothrow_Rational& y) {
  if (x.is_null() || y.is_null()) return Nothrow_Rational::null();
  Nothrow_Rational result = x;
  return result += Nothrow_Rational(-y.numerator(), y.denominator());
}

Nothrow_Rational nothrow_integer_minus_rational(int64_t n, const Nothrow_Rational& x) {
  if (x.is_null()) return Nothrow_Rational::null();
  int64_t nq, difference;
  if (!mul(n, x.denominator(), nq) || !add(nq, -x.numerator(), difference)) return Nothrow_Rational::null();
  return Nothrow_Rational(difference, x.denominator());
}

bool nothrow_rational_less(const Nothrow_Rational& x, const Nothrow_Rational& y) {
  if (x.is_null()) return !y.is_null();
  if (y.is_null()) return false;
  return less_pair(Pair{x.numerator(), x.denominator()}, Pair{y.numerator(), y.denominator()}) == Order::less;
}

bool Nothrow_Rational::less_than_integer(int64_t n) const {
  return is_null() || less_pair(Pair{numerator_, denominator_}, Pair{n, 1}) == Order::less;
}

bool Nothrow_Rational::greater_than_integer(int64_t n) const {
  return !is_null() && less_pair(Pair{n, 1}, Pair{numerator_, denominator_}) == Order::less;
}

int Nothrow_Rational::compare(const Nothrow_Rational& y) const {
  if (is_null() || y.is_null()) return is_null() == y.is_null() ? 0 : (is_null() ? -1 : 1);
  return compare_pair(Pair{numerator_, denominator_}, Pair{y.numerator_, y.denominator_}, false);
}

void write_nothrow_rational(std::ostream& stream, const Nothrow_Rational& x) {
  stream << format_pair(x.numerator(), x.denominator());
}
