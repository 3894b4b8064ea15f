#include "integer_arithmetic.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

template <class Table>
int64_t table_entry(const Table& table, uint64_t n, std::string_view message) {
  if (n >= table.size()) throw_arithmetic_error(message);
  return table[n];
}

// |base|^exponent for |base| >= 2 by square-and-multiply; no squaring beyond the highest bit.
int64_t power_of_magnitude(int64_t base, uint64_t exponent, std::string_view message) {
  int64_t result = 0;  // 0: nothing multiplied in yet
  int64_t running = base;
  for (;;) {
    if (exponent & 1) result = result == 0 ? running : checked_multiply(result, running, message);
    exponent >>= 1;
    if (exponent == 0) return result;
    running = checked_multiply(running, running, message);
  }
}

int64_t signed_power(int64_t base, uint64_t exponent, std::string_view message) {
  if (base == 1 || exponent == 0) return 1;
  if (base == 0) return 0;
  if (base == -1) return exponent % 2 == 1 ? -1 : 1;
  if (exponent == 1) return base;
  const int64_t result = power_of_magnitude(static_cast<int64_t>(magnitude(base)), exponent, message);
  return base < 0 && exponent % 2 == 1 ? -result : result;
}

}  // namespace

// ---- Factorial-type tables ----

static_assert(factorial_table.back() == 2432902008176640000);
static_assert(subfactorial_table.back() == 895014631192902121);
static_assert(semifactorial_table.back() == 6332659870762850625);

int64_t checked_factorial(int64_t n, std::string_view message) {
  if (n < 0) throw_arithmetic_error(message);
  return table_entry(factorial_table, static_cast<uint64_t>(n), message);
}

uint64_t checked_factorial_unsigned(uint64_t n, std::string_view message) {
  return static_cast<uint64_t>(table_entry(factorial_table, n, message));
}

int64_t checked_subfactorial(int64_t n, std::string_view message) {
  if (n < 0) throw_arithmetic_error(message);
  return table_entry(subfactorial_table, static_cast<uint64_t>(n), message);
}

uint64_t checked_subfactorial_unsigned(uint64_t n, std::string_view message) {
  return static_cast<uint64_t>(table_entry(subfactorial_table, n, message));
}

int64_t checked_semifactorial(int64_t n, std::string_view message) {
  if (n < 0) throw_arithmetic_error(message);
  return table_entry(semifactorial_table, static_cast<uint64_t>(n), message);
}

int64_t max_combination_argument() {
  static const int64_t cached = [] {
    // Walks the central binomial coefficients without overflowing.
    int64_t a = 1;
    int64_t v = 1;
    for (;;) {
      if (a % 2 == 1) {
        const int64_t s = a + 1;
        v /= s / 2;
        if (max_int64 / a < v) break;
        v *= a;
        a = s;
      } else {
        if (v > (int64_t{1} << 62) - 1) break;
        v *= 2;
        ++a;
      }
    }
    return a - 1;
  }();
  return cached;
}

// ---- Rounded division ----

int64_t divide_rounded(int64_t a, int64_t b) {
  if (b == 0) throw std::runtime_error("Invalid division.");
  if (a == 0) return 0;
  const uint64_t ma = magnitude(a);
  const uint64_t mb = magnitude(b);
  uint64_t q = ma / mb;
  if (ma % mb >= mb - mb / 2) ++q;
  return (a < 0) != (b < 0) ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

int64_t multiply_divide_rounded(int64_t a, int64_t b, int64_t q) {
  if (q == 0) throw std::runtime_error("Invalid division.");
  if (a == 0 || b == 0) return 0;
  constexpr std::string_view mul = "Invalid multiplication.";
  constexpr std::string_view add = "Invalid addition.";
  const int64_t m = static_cast<int64_t>(magnitude(q));
  const int64_t ma = static_cast<int64_t>(magnitude(a));
  const int64_t mb = static_cast<int64_t>(magnitude(b));
  const int64_t d = ma / m, e = ma % m, f = mb / m, g = mb % m;
  const int64_t h = checked_multiply(checked_multiply(d, f, mul), m, mul);
  const int64_t l = checked_add(h, checked_multiply(d, g, mul), add);
  const int64_t tail = checked_add(checked_multiply(e, f, mul), divide_rounded(checked_multiply(e, g, mul), m), add);
  const int64_t result = checked_add(l, tail, add);
  const bool negative = ((a < 0) + (b < 0) + (q < 0)) % 2 == 1;
  return negative ? -result : result;
}

// ---- Powers ----

int64_t checked_power(int64_t base, int64_t exponent, std::string_view message) {
  if (exponent < 0) throw_arithmetic_error(message);
  return signed_power(base, static_cast<uint64_t>(exponent), message);
}

int64_t checked_power_natural(int64_t base, uint64_t exponent, std::string_view message) {
  return signed_power(base, exponent, message);
}

uint64_t checked_power_unsigned(uint64_t base, uint64_t exponent, std::string_view message) {
  if (base == 1 || exponent == 0) return 1;
  if (base == 0) return 0;
  if (exponent == 1) return base;
  if (base > static_cast<uint64_t>(max_int64)) throw_arithmetic_error(message);
  return static_cast<uint64_t>(power_of_magnitude(static_cast<int64_t>(base), exponent, message));
}

// ---- Greatest common divisor and lowest common multiple ----

bool pairwise_coprime(const std::vector<int64_t>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      if (gcd_unsigned(magnitude(list[i]), magnitude(list[j])) != 1) return false;
    }
  }
  return true;
}

int64_t lcm_or_minus_one(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  const int64_t x = static_cast<int64_t>(magnitude(a));
  const int64_t y = static_cast<int64_t>(magnitude(b));
  const int64_t reduced = x / gcd_signed(x, y);
  if (max_int64 / reduced < y) return -1;
  return y * reduced;
}

int64_t checked_lcm(int64_t a, int64_t b, std::string_view message) {
  if (a == 0 || b == 0) return 0;
  const int64_t x = static_cast<int64_t>(magnitude(a));
  const int64_t y = static_cast<int64_t>(magnitude(b));
  return checked_multiply(y, x / gcd_signed(x, y), message);
}

int64_t lcm_of_range(int64_t a, int64_t b, std::string_view message) {
  const int64_t lo = std::min(a, b);
  const int64_t hi = std::max(a, b);
  if (lo <= 0 && hi >= 0) return 0;
  if (a == b) return static_cast<int64_t>(magnitude(a));
  const int64_t s = static_cast<int64_t>(std::min(magnitude(a), magnitude(b)));
  const int64_t t = static_cast<int64_t>(std::max(magnitude(a), magnitude(b)));
  int64_t result = s;
  for (int64_t i = s + 1;; ++i) {
    const int64_t g = gcd_signed(result, i);
    if (max_int64 / i < result / g) throw_arithmetic_error(message);
    result = result / g * i;
    if (i == t) return result;
  }
}

int64_t lcm_of_elements(const std::vector<int64_t>& list) {
  int64_t result = 1;
  for (int64_t x : list) {
    if (x == 0) continue;
    const int64_t m = static_cast<int64_t>(magnitude(x));
    const int64_t g = gcd_signed(result, m);
    if (max_int64 / m < result / g) return 0;
    result = m * (result / g);
  }
  return result;
}

int64_t lcm_up_to(int64_t n, std::string_view message) {
  const uint64_t limit = static_cast<uint64_t>(n);
  if (limit < 3) return n;
  int64_t result = 6;
  for (uint64_t i = 4; i <= limit; ++i) {
    const int64_t factor = static_cast<int64_t>(i);
    result = checked_multiply(result / gcd_signed(result, factor), factor, message);
  }
  return result;
}

// ---- Modular arithmetic ----

int64_t add_mod(int64_t a, int64_t b, int64_t m) {
  const int64_t x = a % m;
  const int64_t y = b % m;
  return x >= m - y ? x - (m - y) : x + y;
}

int64_t subtract_mod(int64_t a, int64_t b, int64_t m) {
  const int64_t x = a % m;
  const int64_t y = b % m;
  return x < y ? x + (m - y) : x - y;
}

int64_t multiply_mod(int64_t a, int64_t b, int64_t m) {
  if (a == 0 || b == 0) return 0;
  if (max_int64 / b >= a) return a * b % m;
  // The full product needs 128 bits; reduce the operands and multiply wide.
  const unsigned __int128 product = static_cast<unsigned __int128>(a % m) * static_cast<uint64_t>(b % m);
  return static_cast<int64_t>(product % static_cast<uint64_t>(m));
}

int64_t combinations_mod(int64_t n, int64_t k, int64_t m) {
  if (k == 0 || k == n) return 1;
  // Entries are stored once computed, so a value of 0 is never recomputed. An explicit work
  // stack replaces the recursion of Pascal's rule so that a large n cannot exhaust the stack.
  using Key = std::tuple<int64_t, int64_t, int64_t>;
  static std::map<Key, int64_t> memo;
  auto known = [m](int64_t nn, int64_t kk, int64_t& value) {
    if (kk == 0 || kk == nn) {
      value = 1;
      return true;
    }
    const auto found = memo.find(Key{nn, kk, m});
    if (found == memo.end()) return false;
    value = found->second;
    return true;
  };
  int64_t value = 0;
  if (known(n, k, value)) return value;
  std::vector<std::pair<int64_t, int64_t>> pending{{n, k}};
  while (!pending.empty()) {
    const auto [nn, kk] = pending.back();
    int64_t r = 0, s = 0;
    if (known(nn, kk, r)) {  // reached twice through both of its parents
      pending.pop_back();
      continue;
    }
    const bool have_r = known(nn - 1, kk - 1, r);
    const bool have_s = known(nn - 1, kk, s);
    if (!have_r) pending.emplace_back(nn - 1, kk - 1);
    if (!have_s) pending.emplace_back(nn - 1, kk);
    if (!have_r || !have_s) continue;
    pending.pop_back();
    // r + s reduced once by m, as Pascal's rule does it here.
    uint64_t sum = static_cast<uint64_t>(r) + static_cast<uint64_t>(s);
    if (sum >= static_cast<uint64_t>(m)) sum -= static_cast<uint64_t>(m);
    memo.emplace(Key{nn, kk, m}, static_cast<int64_t>(sum));
  }
  known(n, k, value);
  return value;
}
