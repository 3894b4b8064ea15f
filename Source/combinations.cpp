// Checked arithmetic errors and combinatorial counting: falling factorials, binomial
// coefficients, multinomials, Stirling numbers and set partitions with the unranking of a
// partition, Catalan and ballot numbers, and the pool size of a pool dice set.
#include "combinations.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "assertion.h"
#include "combinatorics.h"
#include "integer_arithmetic.h"
#include "messages.h"

void throw_arithmetic_error(std::string_view message) {
  throw std::runtime_error(std::string(message));
}

namespace {

constexpr uint64_t max_count = static_cast<uint64_t>(max_int64);

// C(n, k) for k <= n by the multiplicative formula over the smaller of k and n - k; each step
// divides exactly, and reduces by a gcd only when the plain product would pass 2^63 - 1.
// False when the result does not fit in 2^63 - 1 (the partial results only grow).
bool binomial_fits(uint64_t n, uint64_t k, uint64_t& result) {
  if (n - k < k) k = n - k;
  uint64_t c = 1;
  for (uint64_t i = 1; i <= k; ++i) {
    const uint64_t d = n - i + 1;
    if (c <= max_count / d) {
      c = c * d / i;
    } else {
      const uint64_t g = gcd_unsigned(d, i);
      c /= i / g;
      if (c > max_count / (d / g)) return false;
      c *= d / g;
    }
  }
  result = c;
  return true;
}

int64_t binomial(uint64_t n, uint64_t k, std::string_view message) {
  uint64_t c = 0;
  if (!binomial_fits(n, k, c)) throw_arithmetic_error(message);
  return static_cast<int64_t>(c);
}

// a * b within 2^63 - 1, or false.
bool multiply_fits(uint64_t& a, uint64_t b) {
  if (b != 0 && a > max_count / b) return false;
  a *= b;
  return true;
}

bool is_negative(int64_t x) { return x < 0; }

}  // namespace

// ---- Falling factorials and binomial coefficients ------------------------------------------

int64_t checked_falling_factorial(int64_t n, int64_t k, std::string_view message) {
  if (k < 0 || k > n) throw_arithmetic_error(message);
  return falling_factorial(static_cast<uint64_t>(n), static_cast<uint64_t>(k), message);
}

int64_t falling_factorial(uint64_t n, uint64_t k, std::string_view message) {
  if (k > n) return 0;
  uint64_t product = 1;
  for (uint64_t i = 0; i < k; ++i)
    if (!multiply_fits(product, n - i)) throw_arithmetic_error(message);
  return static_cast<int64_t>(product);
}

int64_t falling_factorial_unsigned(uint64_t n, uint64_t k, std::string_view message) {
  return falling_factorial(n, k, message);
}

int64_t checked_combinations(int64_t n, int64_t k, std::string_view message) {
  if (k < 0 || k > n) throw_arithmetic_error(message);
  return binomial(static_cast<uint64_t>(n), static_cast<uint64_t>(k), message);
}

int64_t count_combinations(int64_t n, int64_t k, std::string_view message) {
  if (k < 0 || (n >= 0 && k > n)) return 0;
  if (n >= 0) return binomial(static_cast<uint64_t>(n), static_cast<uint64_t>(k), message);
  // Every factor n - i + 1 is negative: (-1)^k C(|n| + k - 1, k), which fits in 64 unsigned bits.
  const int64_t c = binomial(magnitude(n) + static_cast<uint64_t>(k) - 1, static_cast<uint64_t>(k), message);
  return k % 2 == 0 ? c : -c;
}

int64_t count_combinations_unsigned(uint64_t n, uint64_t k, std::string_view message) {
  if (k > n) return 0;
  return binomial(n, k, message);
}

// ---- Multinomials -------------------------------------------------------------------------

int64_t count_permutations_of_total(int64_t n, const std::vector<int64_t>& counts, std::string_view message) {
  if (n < 0) throw_arithmetic_error(message);
  int64_t sum = 0;
  for (const int64_t c : counts) {
    if (c < 0) throw_arithmetic_error(message);
    sum = checked_add(sum, c, message);
  }
  return falling_factorial(static_cast<uint64_t>(n), static_cast<uint64_t>(sum), message);
}

namespace {

// The multinomial product over the sizes, n already checked to be at least their sum.
template <typename Size>
int64_t multinomial_product(uint64_t n, const std::vector<Size>& sizes, std::string_view message) {
  uint64_t r = 1;
  for (const Size s : sizes) {
    for (uint64_t i = 1; i <= static_cast<uint64_t>(s); ++i, --n) {
      const uint64_t g = gcd_unsigned(n, i);
      if (r > max_count / (n / g)) throw_arithmetic_error(message);
      r = r * (n / g) / (i / g);
    }
  }
  return static_cast<int64_t>(r);
}

}  // namespace

int64_t multinomial_coefficient(int64_t n, const std::vector<int64_t>& sizes, std::string_view message) {
  if (n < 0) throw_arithmetic_error(message);
  int64_t sum = 0;
  for (const int64_t s : sizes) {
    if (s < 0) throw_arithmetic_error(message);
    sum = checked_add(sum, s, message);
  }
  if (n < sum) return 0;
  return multinomial_product(static_cast<uint64_t>(n), sizes, message);
}

int64_t multinomial_coefficient_unsigned(uint64_t n, const std::vector<uint64_t>& sizes, std::string_view message) {
  uint64_t sum = 0;
  for (const uint64_t s : sizes) {
    if (s > UINT64_MAX - sum) throw_arithmetic_error(message);
    sum += s;
  }
  if (n < sum) return 0;
  return multinomial_product(n, sizes, message);
}

// ---- Stirling numbers and set partitions -------------------------------------------------

namespace {

using Count_Memo = std::map<std::pair<int64_t, int64_t>, int64_t>;

Count_Memo& stirling_memo() {
  static Count_Memo memo;
  return memo;
}

Count_Memo& partition_memo() {
  static Count_Memo memo;
  return memo;
}

// True when S(n, k) certainly exceeds 2^63 - 1 (2 <= k < n): it is at least k^(n-k) (the first k
// items in separate blocks, the others anywhere) and, when 2(n-k) <= n, at least
// C(n, 2(n-k)) (2(n-k)-1)!! (n-k pairs, the rest alone). Then the recursion would fail anyway.
bool stirling_too_large(int64_t n, int64_t k) {
  const uint64_t d = static_cast<uint64_t>(n - k);
  uint64_t power = 1;
  for (uint64_t i = 0; i < d; ++i)
    if (!multiply_fits(power, static_cast<uint64_t>(k))) return true;
  if (2 * d > static_cast<uint64_t>(n)) return false;
  uint64_t pairs = 0;
  if (!binomial_fits(static_cast<uint64_t>(n), 2 * d, pairs)) return true;
  for (uint64_t odd = 3; odd < 2 * d; odd += 2)
    if (!multiply_fits(pairs, odd)) return true;
  return false;
}

// S(n, k) when it needs no recursion step: the trivial cases, one pair (C(n, 2)) or the memo.
bool stirling_known(int64_t n, int64_t k, std::string_view message, int64_t& value) {
  if (n == k || k == 1) {
    value = 1;
  } else if (k == 0) {
    value = 0;
  } else if (n - k == 1) {
    value = binomial(static_cast<uint64_t>(n), 2, message);
  } else {
    const auto found = stirling_memo().find({n, k});
    if (found == stirling_memo().end()) return false;
    value = found->second;
  }
  return true;
}

}  // namespace

int64_t stirling_second_kind(int64_t n, int64_t k, std::string_view message) {
  if (n < 0 || k < 0 || n < k) throw_arithmetic_error(message);
  int64_t value = 0;
  if (stirling_known(n, k, message, value)) return value;
  if (stirling_too_large(n, k)) throw_arithmetic_error(message);
  // S(a, b) = b S(a-1, b) + S(a-1, b-1) over an explicit work stack instead of native recursion.
  std::vector<std::pair<int64_t, int64_t>> pending{{n, k}};
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    int64_t x = 0, z = 0;
    if (stirling_known(a, b, message, value)) {
      pending.pop_back();
    } else if (!stirling_known(a - 1, b, message, x)) {
      pending.emplace_back(a - 1, b);
    } else if (!stirling_known(a - 1, b - 1, message, z)) {
      pending.emplace_back(a - 1, b - 1);
    } else {
      stirling_memo().emplace(std::make_pair(a, b), checked_add(checked_multiply(b, x, message), z, message));
      pending.pop_back();
    }
  }
  stirling_known(n, k, message, value);
  return value;
}

int64_t count_set_partitions(int64_t n, int64_t k, std::string_view message) {
  if (n < 0 || k < 0 || n < k) throw_arithmetic_error(message);
  if (n == 0) return 1;
  if (k == 0) return 0;
  if (k == 1) return 1;
  Count_Memo& memo = partition_memo();
  // P(n, j) = P(n, j-1) + S(n, j): the memo holds P(n, 2..j) for some j, so go up from the
  // largest entry below k; the terms below k report "Invalid partition.", the last the message.
  int64_t j = 1;
  int64_t value = 1;
  auto found = memo.upper_bound({n, k});
  if (found != memo.begin() && (--found)->first.first == n) {
    j = found->first.second;
    value = found->second;
  }
  while (j < k) {
    ++j;
    const std::string_view step_message = j == k ? message : INVALID_PARTITION;
    value = checked_add(value, stirling_second_kind(n, j, step_message), step_message);
    memo.emplace(std::make_pair(n, j), value);
  }
  return value;
}

namespace {

uint64_t wrapping_power(uint64_t base, uint64_t exponent) {
  uint64_t result = 1;
  for (; exponent != 0; exponent >>= 1, base *= base)
    if (exponent & 1) result *= base;
  return result;
}

std::map<std::array<int64_t, 3>, uint64_t>& growth_memo() {
  static std::map<std::array<int64_t, 3>, uint64_t> memo;
  return memo;
}

// f(n, k, m) without a recursion step: pruned (no item left to open the missing blocks, or too
// many blocks), trivial, m = k (m^n) or memoised.
bool growth_known(int64_t n, int64_t k, int64_t m, uint64_t& value) {
  if (n < 0 || m < 0 || m > k || k - m > n) {
    value = 0;
  } else if (n == 0) {
    value = 1;
  } else if (m == k) {
    value = wrapping_power(static_cast<uint64_t>(m), static_cast<uint64_t>(n));
  } else {
    const auto found = growth_memo().find({n, k, m});
    if (found == growth_memo().end()) return false;
    value = found->second;
  }
  return true;
}

}  // namespace

// Values of valid partitions fit (each is a count of partitions); others wrap, never overflow.
int64_t count_restricted_growth(int64_t n, int64_t k, int64_t m) {
  uint64_t value = 0;
  if (growth_known(n, k, m, value)) return static_cast<int64_t>(value);
  // f(r, k, c) = c f(r-1, k, c) + f(r-1, k, c+1) over an explicit work stack.
  std::vector<std::pair<int64_t, int64_t>> pending{{n, m}};
  while (!pending.empty()) {
    const auto [r, c] = pending.back();
    uint64_t stay = 0, open = 0;
    if (growth_known(r, k, c, value)) {
      pending.pop_back();
    } else if (!growth_known(r - 1, k, c, stay)) {
      pending.emplace_back(r - 1, c);
    } else if (!growth_known(r - 1, k, c + 1, open)) {
      pending.emplace_back(r - 1, c + 1);
    } else {
      growth_memo().emplace(std::array<int64_t, 3>{r, k, c}, static_cast<uint64_t>(c) * stay + open);
      pending.pop_back();
    }
  }
  growth_known(n, k, m, value);
  return static_cast<int64_t>(value);
}

void unrank_set_partition(std::vector<int64_t>& out, int64_t n, int64_t k, int64_t index) {
  const int64_t random = index;
  ASSERT(!is_negative(random));
  if (n <= 0) return;
  out.push_back(0);
  int64_t m = 1;
  for (int64_t after = n - 2; after >= 0; --after) {
    const uint64_t d = static_cast<uint64_t>(count_restricted_growth(after, k, m));
    const uint64_t joining = static_cast<uint64_t>(m) * d;
    if (static_cast<uint64_t>(index) < joining) {
      out.push_back(static_cast<int64_t>(static_cast<uint64_t>(index) / d));
      index = static_cast<int64_t>(static_cast<uint64_t>(index) % d);
    } else {
      out.push_back(m);
      index = static_cast<int64_t>(static_cast<uint64_t>(index) - joining);
      ++m;
    }
  }
}

// ---- Catalan and ballot numbers ----------------------------------------------------------

int64_t catalan_number(uint64_t k) {
  static std::vector<int64_t> table{1, 1};
  while (table.size() <= k) {
    const int64_t i = static_cast<int64_t>(table.size());
    const int64_t g = gcd_signed(4 * i - 2, i + 1);
    const int64_t u = (4 * i - 2) / g;
    const int64_t v = (i + 1) / g;
    const int64_t h = gcd_signed(table.back(), v);
    table.push_back(checked_multiply(table.back() / h, u, "Invalid multiplication.") / (v / h));
  }
  return table[k];
}

int64_t checked_catalan_number(int64_t k) {
  if (k < 0) throw_arithmetic_error(INVALID_COMBINATION);
  return catalan_number(static_cast<uint64_t>(k));
}

namespace {

// (a - b) C(a + b, b) / (a + b) for 0 <= b < a, a + b within 64 unsigned bits.
int64_t ballot_ratio(uint64_t a, uint64_t b) {
  if (a > UINT64_MAX - b) throw_arithmetic_error(INVALID_COMBINATION);
  uint64_t product = static_cast<uint64_t>(binomial(a + b, b, INVALID_COMBINATION));
  if (!multiply_fits(product, a - b)) throw_arithmetic_error(INVALID_COMBINATION);
  return static_cast<int64_t>(product / (a + b));
}

}  // namespace

int64_t ballot_number(int64_t a, int64_t b) {
  if (b < 0 || a < b) throw_arithmetic_error(INVALID_COMBINATION);
  if (a == 0) return 1;
  if (a == b) return catalan_number(static_cast<uint64_t>(b - 1));
  if (add_overflows(a, b)) throw_arithmetic_error(INVALID_COMBINATION);
  return ballot_ratio(static_cast<uint64_t>(a), static_cast<uint64_t>(b));
}

int64_t ballot_number_unsigned(uint64_t a, uint64_t b) {
  if (a < b) throw_arithmetic_error(INVALID_COMBINATION);
  if (a == 0) return 1;
  if (a == b) return 0;
  return ballot_ratio(a, b);
}

// ---- Pool size of a pool dice set --------------------------------------------------------

// The lowest common multiple of the leaf values of a recursion over (sides left d, dice left n,
// product c) that starts at (a, b, 1). A call's leaves scale with its product, so the lowest
// common multiple of a call's leaves is c times that of the same call with product 1, which is
// memoised per (d, n) (the recursion as written visits exponentially many leaves).
int64_t pool_dset_size(uint64_t sides, uint64_t count) {
  const char* const message = "Invalid lowest common multiple.";
  if (sides > max_count || count > max_count) throw_arithmetic_error(message);
  const int64_t a = static_cast<int64_t>(sides);
  const int64_t b = static_cast<int64_t>(count);
  if (a <= 1 || b == 0) return 1;
  // The leaf reached along the first dice alone is a^b, so larger counts cannot fit.
  if (b >= 64) throw_arithmetic_error(message);
  std::map<std::pair<int64_t, int64_t>, int64_t> memo;
  auto leaves = [&](auto& self, int64_t d, int64_t n) -> int64_t {
    if (n == 0) return 1;
    const auto key = std::make_pair(d, n);
    if (const auto found = memo.find(key); found != memo.end()) return found->second;
    int64_t result = 1;
    if (d > 0) result = checked_lcm(result, checked_multiply(d, self(self, d - 1, n - 1), message), message);
    if (d < a) {
      int64_t c = a;
      for (int64_t t = n - 2; t >= 0; --t) {
        const int64_t branch = checked_multiply(checked_multiply(c, a - 1, message), self(self, a - 2, t), message);
        result = checked_lcm(result, branch, message);
        c = checked_multiply(c, a, message);
      }
      result = checked_lcm(result, c, message);
    }
    memo.emplace(key, result);
    return result;
  };
  return leaves(leaves, a, b);
}
