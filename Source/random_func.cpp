// Random functions built on the generators: reals, the hypergeometric weight table and
// derangements drawn or unranked.
#include "random_func.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "combinatorics.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "number_theory.h"
#include "random_numbers.h"
#include "random_variates.h"

double random_real() { return Parameters::use_mersenne_ ? mersenne_real() : lecuyer_real(); }

// ---- Hypergeometric weight table ---------------------------------------------------------

// The weights vector grows only as weights are computed, so a table whose total cannot fit
// fails before a large allocation.
Hypergeometric_Table hypergeometric_table(uint64_t k, uint64_t m, uint64_t n, std::vector<int64_t>& weights) {
  if (k > n || m > n) throw_arithmetic_error(INVALID_COMBINATION);
  Hypergeometric_Table table;
  const uint64_t unmarked = n - m;
  table.lo = static_cast<int64_t>(k > unmarked ? k - unmarked : 0);
  table.hi = static_cast<int64_t>(k < m ? k : m);
  weights.clear();
  for (uint64_t v = static_cast<uint64_t>(table.lo);; ++v) {
    const int64_t weight = checked_multiply(count_combinations_unsigned(m, v, INVALID_COMBINATION),
                                            count_combinations_unsigned(unmarked, k - v, INVALID_COMBINATION),
                                            INVALID_COMBINATION);
    weights.push_back(weight);
    table.total = checked_add(table.total, weight, INVALID_COMBINATION);
    table.divisor = gcd_signed(table.divisor, table.total);
    if (v == static_cast<uint64_t>(table.hi)) break;
  }
  return table;
}

int64_t hypergeometric_total(int64_t k, int64_t m, int64_t n) {
  if (k < 0 || m < 0 || n < 0) throw_arithmetic_error(INVALID_COMBINATION);
  std::vector<int64_t> weights;
  const Hypergeometric_Table table =
      hypergeometric_table(static_cast<uint64_t>(k), static_cast<uint64_t>(m), static_cast<uint64_t>(n), weights);
  return table.total / table.divisor;
}

int64_t random_hypergeometric_by_table(uint64_t k, uint64_t m, uint64_t n, std::vector<int64_t>& weights,
                                       Draw_Below draw) {
  const Hypergeometric_Table table = hypergeometric_table(k, m, n, weights);
  const int64_t x = draw(table.total / table.divisor);
  if (table.lo == table.hi) return table.lo;
  int64_t r = x * table.divisor;
  for (int64_t v = table.lo; v < table.hi; ++v) {
    r -= weights[static_cast<size_t>(v - table.lo)];
    if (r < 0) return v;
  }
  return table.hi;
}

// ---- Derangements ------------------------------------------------------------------------

// Full Fisher-Yates passes over the current arrangement, restarted whenever an element lands in
// its own place, so the accepted result is uniform over all derangements.
void draw_derangement(const std::vector<int64_t>& values, std::vector<int64_t>& out, std::vector<int64_t>& scratch) {
  const size_t n = values.size();
  out.clear();
  if (n == 0) return;
  if (n == 1) throw std::runtime_error(INVALID_PERMUTATION);  // would restart for ever
  scratch.resize(n);
  for (size_t p = 0; p < n; ++p) scratch[p] = static_cast<int64_t>(p);
  for (size_t i = 0; i < n;) {
    const size_t j = static_cast<size_t>(random_below(n - i));
    std::swap(scratch[i], scratch[i + j]);
    if (scratch[i] == static_cast<int64_t>(i))
      i = 0;
    else
      ++i;
  }
  out.resize(n);
  for (size_t p = 0; p < n; ++p) out[p] = values[static_cast<size_t>(scratch[p])];
}

void draw_array_derangement(std::deque<int64_t>& array, std::vector<int64_t>& values, std::vector<int64_t>& scratch) {
  values.assign(array.begin(), array.end());
  std::vector<int64_t> deranged;
  draw_derangement(values, deranged, scratch);
  std::copy(deranged.begin(), deranged.end(), array.begin());
}

// One cycle at a time by !m = (m-1) (!(m-1) + !(m-2)): the index picks the next position of
// the cycle among the m - 1 candidates, then whether the cycle closes there.
void unrank_derangement(const std::vector<int64_t>& values, std::vector<int64_t>& out, std::vector<int64_t>& scratch,
                        int64_t index) {
  const size_t n = values.size();
  if (n == 1) throw std::runtime_error(INVALID_PERMUTATION);  // no derangement of one value
  constexpr int64_t done = -1;
  scratch.resize(n);
  for (size_t p = 0; p < n; ++p) scratch[p] = static_cast<int64_t>(p);
  out.assign(n, 0);
  uint64_t length = n;  // positions not yet done
  for (size_t origin = 0; origin < n; ++origin) {
    if (scratch[origin] == done) continue;
    size_t i = origin;
    for (;;) {
      ASSERT(length > 1);
      const int64_t candidates = static_cast<int64_t>(length - 1);
      int64_t r = checked_modulus(index, candidates, "Invalid modulus.");
      const int64_t q = index / candidates;
      size_t t = origin + 1;
      for (;; ++t)
        if (t != i && scratch[t] != done && r-- == 0) break;
      const int64_t closing = static_cast<int64_t>(checked_subfactorial_unsigned(length - 2, "Invalid factorial."));
      out[i] = values[t];
      scratch[i] = done;
      if (q < closing) {
        out[t] = values[origin];
        scratch[t] = done;
        index = q;
        length -= 2;
        break;
      }
      index = q - closing;
      length -= 1;
      i = t;
    }
  }
}
