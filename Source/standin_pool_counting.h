// stand-in: replaced when the owning module lands
// Minimal versions of what the integer keyword forms use of modules not written yet, with the
// names and signatures those modules will provide: three counting helpers of the random-number
// pool (combinatorics). The constant list after a keyword comes from the list grammar.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "combinations.h"
#include "integer_arithmetic.h"
#include "parse_list.h"
#include "parse_utils.h"
#include "parse_list.h"
#include "standin_binomial.h"
#include "standin_grammar_entries.h"

// stand-in: replaced when the owning module lands (combinatorics)
// n (n-1) ... (n-k+1); 0 when k > n; 1 when k = 0; the message when the product does not fit.
inline int64_t falling_factorial(uint64_t n, uint64_t k, std::string_view message) {
  if (k > n) return 0;
  uint64_t product = 1;
  for (uint64_t i = 0; i < k; ++i) {
    const uint64_t factor = n - i;
    if (factor != 0 && product > static_cast<uint64_t>(max_int64) / factor) throw_arithmetic_error(message);
    product *= factor;
  }
  return static_cast<int64_t>(product);
}

// stand-in: replaced when the owning module lands (combinatorics)
// The number of equally likely outcomes of the hypergeometric table of k draws from n cards of
// which m are marked: the sum of C(m, v) C(n - m, k - v) over the possible v, divided by the
// greatest common divisor of those weights. "Invalid combination." when a weight or the sum
// does not fit, or when no draw is possible.
inline int64_t hypergeometric_total(int64_t k, int64_t m, int64_t n) {
  const char* const message = "Invalid combination.";
  if (k < 0 || m < 0 || n < m || k > n) throw_arithmetic_error(message);
  const int64_t lo = std::max<int64_t>(0, k + m - n);  // k <= n, so no overflow
  const int64_t hi = std::min(k, m);
  int64_t total = 0;
  int64_t divisor = 0;
  for (int64_t v = lo; v <= hi; ++v) {
    const int64_t weight =
        checked_multiply(count_combinations(m, v, message), count_combinations(n - m, k - v, message), message);
    total = checked_add(total, weight, message);
    divisor = gcd_signed(divisor, total);
    if (v == hi) break;
  }
  return total / divisor;
}

// stand-in: replaced when the owning module lands (combinatorics)
// The pool-size factor of sorted draws of b dice with a sides: the lowest common multiple of the
// leaf values of a recursion over (sides left d, dice left n, product c) that starts at
// (a, b, 1). A call's leaves scale with its product, so the lowest common multiple of a call's
// leaves is c times that of the same call with product 1, which is memoised per (d, n).
inline int64_t pool_dset_size(uint64_t sides, uint64_t count) {
  const char* const message = "Invalid lowest common multiple.";
  if (sides > static_cast<uint64_t>(max_int64) || count > static_cast<uint64_t>(max_int64))
    throw_arithmetic_error(message);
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
