#include "number_theory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "messages.h"

namespace {

using u128 = unsigned __int128;

constexpr char invalid_root[] = "Invalid root.";
constexpr char invalid_fraction[] = "Invalid fraction.";

// base^k, or UINT64_MAX when it does not fit in 64 bits.
uint64_t power_saturating(uint64_t base, int64_t k) {
  // 0 and 1 would not overflow however large the exponent; larger bases overflow within 64 steps.
  if (base <= 1) return k <= 0 ? 1 : base;
  uint64_t result = 1;
  for (int64_t i = 0; i < k; ++i) {
    if (__builtin_mul_overflow(result, base, &result)) return UINT64_MAX;
  }
  return result;
}

u128 cube(uint64_t r) { return static_cast<u128>(r) * r * r; }

uint64_t floor_cbrt(uint64_t m) {
  uint64_t r = static_cast<uint64_t>(std::cbrt(static_cast<double>(m)));
  while (r > 0 && cube(r) > m) --r;
  while (cube(r + 1) <= m) ++r;
  return r;
}

int64_t with_sign(int64_t a, uint64_t value) {
  return a < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

void check_bit_field(int64_t value, int64_t width) {
  if (value < 0 || width < 0 || width > 63) throw std::runtime_error(INVALID_NUMBER);
  if (value > static_cast<int64_t>((uint64_t{1} << width) - 1)) throw std::runtime_error(INVALID_NUMBER);
}

// ---- Prime helpers beyond the table: deterministic Miller-Rabin and Pollard's rho ----

uint64_t multiply_mod_wide(uint64_t a, uint64_t b, uint64_t m) {
  return static_cast<uint64_t>(static_cast<u128>(a) * b % m);
}

uint64_t power_mod_wide(uint64_t base, uint64_t e, uint64_t m) {
  uint64_t result = 1;
  base %= m;
  while (e > 0) {
    if (e & 1) result = multiply_mod_wide(result, base, m);
    base = multiply_mod_wide(base, base, m);
    e >>= 1;
  }
  return result;
}

// Exact for every odd n > 37 below 2^64 with these witnesses.
bool miller_rabin(uint64_t n) {
  uint64_t d = n - 1;
  int s = 0;
  while ((d & 1) == 0) {
    d >>= 1;
    ++s;
  }
  for (uint64_t a : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
    uint64_t x = power_mod_wide(a, d, n);
    if (x == 1 || x == n - 1) continue;
    bool composite = true;
    for (int i = 1; i < s && composite; ++i) {
      x = multiply_mod_wide(x, x, n);
      if (x == n - 1) composite = false;
    }
    if (composite) return false;
  }
  return true;
}

uint64_t gcd_u64(uint64_t a, uint64_t b) {
  while (b != 0) {
    const uint64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// A non-trivial factor of the odd composite n (Brent's variant of Pollard's rho).
uint64_t pollard_rho(uint64_t n) {
  for (uint64_t c = 1;; ++c) {
    uint64_t y = 2, x = 2, g = 1, q = 1, ys = 2;
    const uint64_t batch = 128;
    for (uint64_t r = 1; g == 1; r <<= 1) {
      x = y;
      for (uint64_t i = 0; i < r; ++i) y = (multiply_mod_wide(y, y, n) + c) % n;
      for (uint64_t k = 0; k < r && g == 1; k += batch) {
        ys = y;
        for (uint64_t i = 0; i < batch && i < r - k; ++i) {
          y = (multiply_mod_wide(y, y, n) + c) % n;
          q = multiply_mod_wide(q, x > y ? x - y : y - x, n);
        }
        g = gcd_u64(q, n);
      }
    }
    if (g == n) {
      do {
        ys = (multiply_mod_wide(ys, ys, n) + c) % n;
        g = gcd_u64(x > ys ? x - ys : ys - x, n);
      } while (g == 1);
    }
    if (g != n) return g;
  }
}

// Largest prime that trial division covers before the fast methods take over.
constexpr uint64_t trial_limit = 65536;

// Every prime up to at least v is in the table.
void extend_prime_table_to(int64_t v) {
  auto& table = prime_table();
  while (table.back() < v) extend_prime_table(table.size() + 1);
}

bool is_prime_large(uint64_t m) {
  for (int64_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
    if (m % static_cast<uint64_t>(p) == 0) return m == static_cast<uint64_t>(p);
  }
  return miller_rabin(m);
}

// Smallest prime factor of an m with no prime factor up to trial_limit.
uint64_t smallest_factor_large(uint64_t m) {
  if (is_prime_large(m)) return m;
  const uint64_t d = pollard_rho(m);
  return std::min(smallest_factor_large(d), smallest_factor_large(m / d));
}

}  // namespace

// ---- Squares, triangular numbers and roots ----

int64_t checked_square(int64_t a) {
  const uint64_t m = magnitude(a);
  if (m > static_cast<uint64_t>(max_square_argument())) throw std::runtime_error("Invalid square.");
  return static_cast<int64_t>(m * m);
}

int64_t checked_triangle(int64_t n) {
  // n(n+1)/2 is the same for n and -n-1.
  const uint64_t x = n >= 0 ? static_cast<uint64_t>(n) : magnitude(n) - 1;
  if (x < 2) return static_cast<int64_t>(x);
  if (x > static_cast<uint64_t>(max_triangle_argument())) throw std::runtime_error("Invalid triangle.");
  return static_cast<int64_t>(x % 2 == 1 ? x * ((x + 1) / 2) : (x + 1) * (x / 2));
}

int64_t triangle_root(int64_t a, std::string_view message) {
  if (a < 0) throw_arithmetic_error(message);
  if (a < 2) return a;
  // Largest m with m(m+1)/2 <= a; never above max_triangle_argument() for a 64-bit a.
  auto triangle = [](uint64_t m) { return static_cast<u128>(m) * (m + 1) / 2; };
  uint64_t m = (unsigned_sqrt(static_cast<uint64_t>(a) * 2 + 1));
  while (m > 0 && triangle(m) > static_cast<u128>(a)) --m;
  while (triangle(m + 1) <= static_cast<u128>(a)) ++m;
  return static_cast<int64_t>(m);
}

uint64_t unsigned_sqrt(uint64_t x) {
  if (x < 4) return x == 0 ? 0 : 1;
  uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(x)));
  if (r > 0xFFFFFFFFu) r = 0xFFFFFFFFu;
  while (r * r > x) --r;
  while (r < 0xFFFFFFFFu && (r + 1) * (r + 1) <= x) ++r;
  return r;
}

int64_t integer_sqrt(int64_t x) {
  if (x < 0) throw std::runtime_error("Invalid square root.");
  return static_cast<int64_t>(unsigned_sqrt(static_cast<uint64_t>(x)));
}

int64_t integer_sqrt_upper(int64_t x) {
  const int64_t r = integer_sqrt(x);
  return r * r < x ? r + 1 : r;
}

uint64_t exact_sqrt(uint64_t x, std::string_view message) {
  const uint64_t r = unsigned_sqrt(x);
  if (r * r != x) throw_arithmetic_error(message);
  return r;
}

int64_t integer_cbrt(int64_t a) { return with_sign(a, floor_cbrt(magnitude(a))); }

int64_t integer_cbrt_upper(int64_t a) {
  const uint64_t m = magnitude(a);
  const uint64_t r = floor_cbrt(m);
  return with_sign(a, cube(r) < m ? r + 1 : r);
}

int64_t integer_root(int64_t k, int64_t a) {
  if (k < 1 || (a < 0 && k % 2 == 0)) throw std::runtime_error(invalid_root);
  if (k == 1 || a == 0 || a == 1 || a == -1) return a;
  const uint64_t m = magnitude(a);
  if (k >= 64) return with_sign(a, 1);  // 2^k already exceeds every 64-bit magnitude
  uint64_t r = static_cast<uint64_t>(std::pow(static_cast<double>(m), 1.0 / static_cast<double>(k)));
  if (r < 1) r = 1;
  while (r > 1 && power_saturating(r, k) > m) --r;
  while (power_saturating(r + 1, k) <= m) ++r;
  return with_sign(a, r);
}

int64_t integer_root_upper(int64_t k, int64_t a) {
  const int64_t r = integer_root(k, a);
  if (r == 0) return 0;
  if (power_saturating(magnitude(r), k) == magnitude(a)) return r;
  return a > 0 ? r + 1 : r - 1;
}

// ---- Logarithms ----

int64_t integer_log(int64_t base, int64_t x, std::string_view message) {
  if (base < 2 || x <= 0) throw_arithmetic_error(message);
  int64_t result = -1;
  while (x > 0) {
    x /= base;
    ++result;
  }
  return result;
}

int64_t integer_log_upper(int64_t base, int64_t x, std::string_view message) {
  const int64_t floor_log = integer_log(base, x, message);
  int64_t power = 1;  // base^floor_log <= x, so it fits
  for (int64_t i = 0; i < floor_log; ++i) power *= base;
  return power == x ? floor_log : floor_log + 1;
}

uint64_t integer_log_unsigned(uint64_t base, uint64_t x, std::string_view message) {
  if (base < 2 || x == 0) throw_arithmetic_error(message);
  uint64_t result = 0;
  while (x >= base) {
    x /= base;
    ++result;
  }
  return result;
}

// ---- Bit fields ----

int64_t bit_mask(int64_t n) {
  if (n < 0 || n > 63) throw std::runtime_error(INVALID_NUMBER);
  return static_cast<int64_t>((uint64_t{1} << n) - 1);
}

int64_t bit_shift(int64_t value, int64_t shift, int64_t width) {
  check_bit_field(value, width);
  if (magnitude(shift) >= static_cast<uint64_t>(width)) return 0;
  if (shift < 0) return value >> -shift;
  const int64_t mask = bit_mask(width);
  return (value & (mask >> shift)) << shift;
}

int64_t bit_rotate(int64_t value, int64_t shift, int64_t width) {
  check_bit_field(value, width);
  if (width == 0) return 0;
  shift %= width;
  if (shift == 0) return value;
  const int64_t s = shift > 0 ? width - shift : -shift;
  return (value >> s) | ((value & bit_mask(s)) << (width - s));
}

int64_t bit_reverse(int64_t value, int64_t width) {
  if (value < 0 || width < 0 || width > 63) throw std::runtime_error(INVALID_NUMBER);
  if (width == 0) return value;
  uint64_t low = static_cast<uint64_t>(value) & static_cast<uint64_t>(bit_mask(width));
  uint64_t reversed = 0;
  for (int64_t i = 0; i < width; ++i) {
    reversed = (reversed << 1) | (low & 1);
    low >>= 1;
  }
  return (value & ~bit_mask(width)) | static_cast<int64_t>(reversed);
}

int64_t bit_fill_below(int64_t value) {
  if (value < 0) throw std::runtime_error(INVALID_NUMBER);
  uint64_t v = static_cast<uint64_t>(value);
  for (int s = 1; s <= 32; s *= 2) v |= v >> s;
  return static_cast<int64_t>(v);
}

// ---- Primes ----

std::vector<int64_t>& prime_table() {
  static std::vector<int64_t> table{2, 3, 5, 7};
  return table;
}

void extend_prime_table(std::size_t n) {
  auto& table = prime_table();
  auto trial_prime = [&table](int64_t c) {
    for (std::size_t i = 0;; ++i) {
      const int64_t p = table[i];
      if (p * p > c) return true;
      if (c % p == 0) return false;
    }
  };
  // Candidates are 6k - 1 and 6k + 1; both of a step are tested.
  for (int64_t s = (table.back() + 7) / 6 * 6; table.size() < n; s += 6) {
    if (trial_prime(s - 1)) table.push_back(s - 1);
    if (trial_prime(s + 1)) table.push_back(s + 1);
  }
}

bool is_prime(int64_t a) {
  const uint64_t m = magnitude(a);
  if (m <= 1) return false;
  if (m >= (uint64_t{1} << 24)) return is_prime_large(m);
  auto& table = prime_table();
  for (std::size_t i = 0;; ++i) {
    if (i == table.size()) extend_prime_table(i + 1);
    const uint64_t p = static_cast<uint64_t>(table[i]);
    if (p * p > m) return true;
    if (m % p == 0) return false;
  }
}

int64_t nth_prime(int64_t n) {
  if (n < 0) throw std::runtime_error(INVALID_NUMBER);
  extend_prime_table(static_cast<std::size_t>(n) + 1);
  return prime_table()[static_cast<std::size_t>(n)];
}

int64_t prime_index(int64_t a) {
  auto& table = prime_table();
  while (table.back() <= a) extend_prime_table(table.size() + 1);
  return std::upper_bound(table.begin(), table.end(), a) - table.begin();
}

int64_t prime_count_below(int64_t a) { return a > 1 ? prime_index(a) : 0; }

std::size_t primes_from(int64_t a, int64_t n) {
  const std::size_t i = static_cast<std::size_t>(prime_index(a));
  extend_prime_table(i + static_cast<std::size_t>(std::max<int64_t>(n, 0)));
  return i;
}

int64_t smallest_prime_factor(int64_t a) {
  const uint64_t m = magnitude(a);
  if (m <= 1) return static_cast<int64_t>(m);
  extend_prime_table_to(static_cast<int64_t>(std::min<uint64_t>(unsigned_sqrt(m), trial_limit)));
  for (int64_t p : prime_table()) {
    const uint64_t up = static_cast<uint64_t>(p);
    if (up * up > m) return static_cast<int64_t>(m);
    if (m % up == 0) return p;
    if (up > trial_limit) break;
  }
  // No factor up to trial_limit, so m has at most three prime factors.
  return static_cast<int64_t>(smallest_factor_large(m));
}

// ---- Best fractions ----

std::pair<int64_t, int64_t> best_fraction(int64_t a, int64_t b, int64_t n) {
  if (b == 0 || n <= 0) throw std::runtime_error(invalid_fraction);
  if (a == 0) return {0, 1};
  const bool negative = (a < 0) != (b < 0);
  uint64_t p = magnitude(a);
  uint64_t q = magnitude(b);
  const uint64_t g = gcd_u64(p, q);
  p /= g;
  q /= g;
  auto signed_result = [negative](u128 h, u128 k) {
    if (h > static_cast<u128>(max_int64)) throw std::runtime_error(invalid_fraction);
    const int64_t numerator = static_cast<int64_t>(h);
    return std::pair<int64_t, int64_t>{negative ? -numerator : numerator, static_cast<int64_t>(k)};
  };
  const uint64_t limit = static_cast<uint64_t>(n);
  if (q <= limit) return signed_result(p, q);
  const uint64_t g0 = p / q;
  if (g0 > static_cast<uint64_t>(max_int64) / limit) throw std::runtime_error(invalid_fraction);
  // Continued-fraction convergents h/k; the expansion always passes the limit before it ends.
  u128 h_prev = 1, k_prev = 0, h = g0, k = 1;
  uint64_t num = q, den = p - g0 * q;
  while (den != 0) {
    const uint64_t term = num / den;
    const u128 k_next = static_cast<u128>(term) * k + k_prev;
    if (k_next > limit) break;
    const u128 h_next = static_cast<u128>(term) * h + h_prev;
    h_prev = h;
    k_prev = k;
    h = h_next;
    k = k_next;
    const uint64_t rest = num - term * den;
    num = den;
    den = rest;
  }
  const u128 j = (limit - k_prev) / k;
  const u128 hs = h_prev + j * h;
  const u128 ks = k_prev + j * k;
  const double target = static_cast<double>(p) / static_cast<double>(q);
  const double convergent_error = std::fabs(static_cast<double>(h) / static_cast<double>(k) - target);
  const double semi_error = std::fabs(static_cast<double>(hs) / static_cast<double>(ks) - target);
  if (convergent_error <= semi_error) return signed_result(h, k);
  return signed_result(hs, ks);
}

namespace {

struct Fraction {
  u128 num;
  u128 den;
};

double fraction_value(const Fraction& f) { return static_cast<double>(f.num) / static_cast<double>(f.den); }

// The largest t >= 0 such that every step 1..t keeps holding (the condition is a prefix of
// the steps, so it is found by doubling and halving instead of one step at a time).
template <class Condition>
u128 longest_run(Condition holds) {
  if (!holds(1)) return 0;
  u128 good = 1, step = 1;
  while (holds(good + step)) {
    good += step;
    step *= 2;
  }
  while (step > 1) {
    step /= 2;
    if (holds(good + step)) good += step;
  }
  return good;
}

}  // namespace

std::pair<int64_t, int64_t> best_real_fraction(double x, int64_t n) {
  if (std::isnan(x)) throw std::logic_error("Invalid real number.");
  if (n <= 0) throw std::runtime_error(invalid_fraction);
  const double ax = std::fabs(x);
  if (ax > static_cast<double>(max_int64 / n) || ax >= 9223372036854775808.0)
    throw std::runtime_error(invalid_fraction);
  const double whole = std::floor(ax);
  const double f = ax - whole;
  const u128 w = static_cast<u128>(whole);
  const u128 limit = static_cast<u128>(n);
  Fraction result{0, 1};
  if (f == 0) {
    result = {0, 1};
  } else {
    // Stern-Brocot walk between 0/1 and 1/1; runs of steps towards one side are taken at once.
    Fraction left{0, 1}, right{1, 1};
    for (;;) {
      // Mediants t*left + right stay above f for a prefix of t, likewise left + t*right below f.
      const u128 towards_left = longest_run([&](u128 t) {
        const Fraction m{t * left.num + right.num, t * left.den + right.den};
        return m.den <= limit && f < fraction_value(m);
      });
      if (towards_left > 0) {
        right = {towards_left * left.num + right.num, towards_left * left.den + right.den};
        continue;
      }
      const u128 towards_right = longest_run([&](u128 t) {
        const Fraction m{left.num + t * right.num, left.den + t * right.den};
        return m.den <= limit && f > fraction_value(m);
      });
      if (towards_right > 0) {
        left = {left.num + towards_right * right.num, left.den + towards_right * right.den};
        continue;
      }
      // One plain step: the mediant equals f, or its denominator passes the limit.
      const Fraction mediant{left.num + right.num, left.den + right.den};
      const double value = fraction_value(mediant);
      if (value == f) {
        if (mediant.den <= limit) result = mediant;
        else result = right.den > left.den ? right : left;
      } else {
        result = f > value ? right : left;
      }
      break;
    }
  }
  const u128 numerator = result.num + w * result.den;
  if (numerator > static_cast<u128>(max_int64)) throw std::runtime_error(invalid_fraction);
  const int64_t signed_numerator = static_cast<int64_t>(numerator);
  return {x < 0 ? -signed_numerator : signed_numerator, static_cast<int64_t>(result.den)};
}
