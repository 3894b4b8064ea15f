// List kernels: see kernels_list.h. The mode, unique, count and pair-count kernels are quadratic
// and allocate nothing; the sorting kernels are n log n; scratch vectors are the caller's.
#include "kernels_list.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "combinations.h"
#include "messages.h"
#include "number_theory.h"

namespace {

// Appends last - start zeros and returns the index in out of window position start.
size_t open_window(Int_List& out, size_t start, size_t last) {
  ASSERT(start <= last);
  const size_t base = out.size();
  out.insert(out.end(), last - start, 0);
  return base;
}

// Adds to window position k of a window opened at base, when k lies in [start, last).
void count_into(Int_List& out, size_t base, size_t start, size_t last, size_t k, int64_t amount = 1) {
  if (k >= start && k < last) out[base + k - start] += amount;
}

// Occurrences of v[i] among positions i .. n-1 (forward) or 0 .. i (backward), itself included.
int64_t count_forward(const Int_List& v, size_t i) {
  const int64_t x = v[i];
  int64_t count = 0;
  for (size_t j = i; j < v.size(); ++j) count += v[j] == x;
  return count;
}

int64_t count_backward(const Int_List& v, size_t i) {
  const int64_t x = v[i];
  int64_t count = 0;
  for (size_t j = 0; j <= i; ++j) count += v[j] == x;
  return count;
}

// Mode position where a later position wins with a greater count, or an equal count and a value
// that better() prefers; the positions are visited in the order given.
template <class Better>
int64_t find_mode_by(const Int_List& v, bool backward, Better better) {
  const size_t n = v.size();
  if (n == 0) return 0;
  size_t best = backward ? n - 1 : 0;
  int64_t best_count = backward ? count_backward(v, best) : count_forward(v, best);
  for (size_t step = 1; step < n; ++step) {
    const size_t i = backward ? n - 1 - step : step;
    const int64_t count = backward ? count_backward(v, i) : count_forward(v, i);
    if (count > best_count || (count == best_count && better(v[i], v[best]))) {
      best = i;
      best_count = count;
    }
  }
  return static_cast<int64_t>(best);
}

// 1 strictly in order, -1 in order with an equal neighbour, 0 otherwise; before(a, b) is the order.
template <class Before>
int64_t sortedness(const Int_List& v, Before before) {
  int64_t result = 1;
  for (size_t i = 1; i < v.size(); ++i) {
    if (before(v[i], v[i - 1])) return 0;
    if (v[i] == v[i - 1]) result = -1;
  }
  return result;
}

template <class Compare>
int64_t pair_count(const Int_List& v, const Int_List& w, Compare compare) {
  int64_t total = 0;
  for (const int64_t x : v) {
    // Four comparisons per step in independent sums.
    int64_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    size_t j = 0;
    for (; j + 4 <= w.size(); j += 4) {
      c0 += compare(x, w[j]);
      c1 += compare(x, w[j + 1]);
      c2 += compare(x, w[j + 2]);
      c3 += compare(x, w[j + 3]);
    }
    for (; j < w.size(); ++j) c0 += compare(x, w[j]);
    total += c0 + c1 + c2 + c3;
  }
  return total;
}

// Values of v ordered by (number of occurrences, value), ascending or descending. scratch holds the
// occurrence counts of the positions, then the positions themselves.
void append_groups_ordered(const Int_List& v, Int_List& scratch, Int_List& out, size_t start, size_t last,
                           bool descending) {
  const size_t n = v.size();
  ASSERT(start <= last && last <= n);
  scratch.resize(2 * n);
  const auto positions = scratch.begin() + static_cast<std::ptrdiff_t>(n);
  for (size_t i = 0; i < n; ++i) positions[static_cast<std::ptrdiff_t>(i)] = static_cast<int64_t>(i);
  std::sort(positions, scratch.end(), [&](int64_t a, int64_t b) { return v[a] < v[b]; });
  for (size_t run = 0; run < n;) {
    size_t end = run + 1;
    while (end < n && v[positions[end]] == v[positions[run]]) ++end;
    for (size_t k = run; k < end; ++k) scratch[positions[k]] = static_cast<int64_t>(end - run);
    run = end;
  }
  std::sort(positions, scratch.end(), [&](int64_t a, int64_t b) {
    if (scratch[a] != scratch[b]) return descending ? scratch[a] > scratch[b] : scratch[a] < scratch[b];
    return descending ? v[a] > v[b] : v[a] < v[b];
  });
  for (size_t k = start; k < last; ++k) out.push_back(v[positions[k]]);
}

// Checks that every element of p lies in 0 .. n-1.
void check_permutation_range(const Int_List& p) {
  const int64_t n = static_cast<int64_t>(p.size());
  for (const int64_t x : p)
    if (x < 0 || x >= n) throw std::runtime_error(INVALID_PERMUTATION);
}

// Walks every cycle of p in order of its smallest element, marking positions by adding n to their
// value; visit(first, length) is called for each closed cycle. Restores p before returning.
template <class Visit>
void walk_cycles(Int_List& p, Visit visit) {
  check_permutation_range(p);
  const int64_t n = static_cast<int64_t>(p.size());
  size_t marked = 0;
  for (size_t first = 0; first < p.size(); ++first) {
    if (p[first] >= n) continue;
    size_t at = first;
    int64_t length = 0;
    for (;;) {
      const int64_t next = p[at];
      p[at] += n;
      ++marked;
      ++length;
      if (static_cast<size_t>(next) == first) break;
      if (p[static_cast<size_t>(next)] >= n) throw std::runtime_error(INVALID_PERMUTATION);
      at = static_cast<size_t>(next);
    }
    visit(first, length);
  }
  for (int64_t& x : p) x -= n;
  if (marked != p.size()) throw std::runtime_error(INVALID_PERMUTATION);
}

// The element after position at in its cycle while p is marked or not.
size_t cycle_next(const Int_List& p, size_t at) {
  const int64_t n = static_cast<int64_t>(p.size());
  return static_cast<size_t>(p[at] >= n ? p[at] - n : p[at]);
}

}  // namespace

// ---- One value from one list ----

int64_t unique_max(const Int_List& v) {
  if (v.size() < 2) return 1;
  const int64_t top = *std::max_element(v.begin(), v.end());
  return std::count(v.begin(), v.end(), top) == 1 ? 1 : 0;
}

int64_t unique_min(const Int_List& v) {
  if (v.size() < 2) return 1;
  const int64_t bottom = *std::min_element(v.begin(), v.end());
  return std::count(v.begin(), v.end(), bottom) == 1 ? 1 : 0;
}

int64_t unique_median(Int_List& v) {
  const size_t n = v.size();
  if (n % 2 == 1 || n == 0) return 1;
  const auto middle = v.begin() + static_cast<std::ptrdiff_t>(n / 2 - 1);
  std::nth_element(v.begin(), middle, v.end());
  return *middle == *std::min_element(middle + 1, v.end()) ? 1 : 0;
}

int64_t count_modes(const Int_List& v) {
  int64_t best = 0;
  for (size_t i = 0; i < v.size(); ++i) best = std::max(best, count_forward(v, i));
  return best;
}

int64_t unique_mode(const Int_List& v) {
  if (v.size() < 2) return 1;
  int64_t best = 0;
  bool unique = false;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    const int64_t count = count_forward(v, i);
    if (count > best) {
      best = count;
      unique = true;
    } else if (count == best) {
      unique = false;
    }
  }
  return best != 1 && unique ? 1 : 0;
}

int64_t find_first_mode(const Int_List& v) {
  return find_mode_by(v, false, [](int64_t, int64_t) { return false; });
}

int64_t find_mode_max(const Int_List& v) { return find_mode_by(v, false, std::greater<int64_t>()); }
int64_t find_mode_min(const Int_List& v) { return find_mode_by(v, false, std::less<int64_t>()); }

int64_t find_last_mode(const Int_List& v) {
  // Position 0 cannot win against a later position (its backward count is 1).
  size_t best = 0;
  int64_t best_count = 0;
  for (size_t i = v.size(); i-- > 1;) {
    const int64_t count = count_backward(v, i);
    if (count > best_count) {
      best = i;
      best_count = count;
    }
  }
  return static_cast<int64_t>(best);
}

int64_t find_last_mode_max(const Int_List& v) { return find_mode_by(v, true, std::greater<int64_t>()); }
int64_t find_last_mode_min(const Int_List& v) { return find_mode_by(v, true, std::less<int64_t>()); }

int64_t is_sorted_values(const Int_List& v) { return sortedness(v, std::less<int64_t>()); }
int64_t is_rsorted_values(const Int_List& v) { return sortedness(v, std::greater<int64_t>()); }

int64_t all_elements_equal(const Int_List& v) {
  for (const int64_t x : v)
    if (x != v.front()) return 0;
  return 1;
}

int64_t all_different(Int_List& v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end() ? 1 : 0;
}

int64_t all_distinct(const Int_List& v) {
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (v[i] == v[j]) return 0;
  return 1;
}

int64_t sign_of_values(const Int_List& v) {
  for (const int64_t x : v)
    if (x != 0) return x > 0 ? 1 : -1;
  return 0;
}

// ---- Two lists ----

int64_t lists_intersect(const Int_List& v, const Int_List& w) {
  for (const int64_t x : v)
    if (std::find(w.begin(), w.end(), x) != w.end()) return 1;
  return 0;
}

int64_t overlap_count(Int_List& v, Int_List& w) {
  std::sort(v.begin(), v.end());
  std::sort(w.begin(), w.end());
  int64_t count = 0;
  for (size_t i = 0, j = 0; i < v.size() && j < w.size();) {
    if (v[i] < w[j]) {
      ++i;
    } else if (w[j] < v[i]) {
      ++j;
    } else {
      ++count;
      ++i;
      ++j;
    }
  }
  return count;
}

int64_t sum_eq_count(const Int_List& v, const Int_List& w) { return pair_count(v, w, std::equal_to<int64_t>()); }
int64_t sum_ne_count(const Int_List& v, const Int_List& w) {
  return pair_count(v, w, std::not_equal_to<int64_t>());
}
int64_t sum_lt_count(const Int_List& v, const Int_List& w) { return pair_count(v, w, std::less<int64_t>()); }
int64_t sum_le_count(const Int_List& v, const Int_List& w) { return pair_count(v, w, std::less_equal<int64_t>()); }
int64_t sum_gt_count(const Int_List& v, const Int_List& w) { return pair_count(v, w, std::greater<int64_t>()); }
int64_t sum_ge_count(const Int_List& v, const Int_List& w) {
  return pair_count(v, w, std::greater_equal<int64_t>());
}

// ---- Per-element counts, groups, sets and runs ----

void append_counts(const Int_List& v, Int_List& out, size_t start, size_t last) {
  ASSERT(start <= last && last <= v.size());
  for (size_t i = start; i < last; ++i) {
    int64_t count = 0;
    for (const int64_t x : v) count += x == v[i];
    out.push_back(count);
  }
}

void append_unique(const Int_List& v, Int_List& out, size_t start, size_t last) {
  ASSERT(start <= last && last <= v.size());
  for (size_t i = start; i < last; ++i) {
    int64_t count = 0;
    for (const int64_t x : v) count += x == v[i];
    out.push_back(count == 1 ? 1 : 0);
  }
}

void append_group_sizes(Int_List& v, Int_List& out, size_t start, size_t last) {
  ASSERT(last <= v.size());
  const size_t base = open_window(out, start, last);
  std::sort(v.begin(), v.end());
  for (size_t run = 0; run < v.size();) {
    size_t end = run + 1;
    while (end < v.size() && v[end] == v[run]) ++end;
    count_into(out, base, start, last, end - run - 1);
    run = end;
  }
}

void append_groups_sorted(const Int_List& v, Int_List& scratch, Int_List& out, size_t start, size_t last) {
  append_groups_ordered(v, scratch, out, start, last, false);
}

void append_groups_rsorted(const Int_List& v, Int_List& scratch, Int_List& out, size_t start, size_t last) {
  append_groups_ordered(v, scratch, out, start, last, true);
}

void append_sets(Int_List& v, Int_List& scratch, Int_List& out, size_t start, size_t last) {
  ASSERT(start <= last && last <= v.size());
  scratch.clear();
  append_group_sizes(v, scratch, 0, v.size());
  const size_t first_appended = out.size();
  size_t k = 0;
  for (size_t position = 0; position < last; ++position) {
    while (k < scratch.size() && scratch[k] == 0) ++k;
    if (k == scratch.size()) break;
    --scratch[k];
    if (position >= start) out.push_back(static_cast<int64_t>(k + 1));
  }
  out.resize(first_appended + (last - start), 0);
}

void append_runs(Int_List& v, Int_List& out, size_t start, size_t last) {
  ASSERT(last <= v.size());
  const size_t base = open_window(out, start, last);
  std::sort(v.begin(), v.end());
  int64_t product = 1;
  size_t distinct = 0;
  for (size_t i = 0; i < v.size();) {
    size_t end = i + 1;
    while (end < v.size() && v[end] == v[i]) ++end;
    product = checked_multiply(product, static_cast<int64_t>(end - i), INVALID_RESULT);
    ++distinct;
    // A run ends at a gap (next value beyond this one plus 1) or at the end of the list.
    if (end == v.size() || static_cast<uint64_t>(v[end]) - static_cast<uint64_t>(v[i]) != 1) {
      const size_t k = distinct - 1;
      if (k >= start && k < last) out[base + k - start] = checked_add(out[base + k - start], product, INVALID_RESULT);
      product = 1;
      distinct = 0;
    }
    i = end;
  }
}

void append_separate_runs(Int_List& v, Int_List& out, size_t start, size_t last) {
  const size_t n = v.size();
  ASSERT(last <= n);
  const size_t base = open_window(out, start, last);
  std::sort(v.begin(), v.end());
  // Distinct values in v[0 .. m), their multiplicities in v[n .. n + m).
  size_t m = 0;
  for (size_t i = 0; i < n; ++m) {
    size_t end = i + 1;
    while (end < n && v[end] == v[i]) ++end;
    v[m] = v[i];
    v.push_back(static_cast<int64_t>(end - i));
    i = end;
  }
  const auto count = [&](size_t j) -> int64_t& { return v[n + j]; };
  size_t lowest = 0;
  for (;;) {
    while (lowest < m && count(lowest) == 0) ++lowest;
    if (lowest == m) break;
    size_t length = 1;
    --count(lowest);
    for (size_t j = lowest + 1;
         j < m && static_cast<uint64_t>(v[j]) - static_cast<uint64_t>(v[j - 1]) == 1 && count(j) > 0; ++j) {
      --count(j);
      ++length;
    }
    count_into(out, base, start, last, length - 1);
  }
}

// ---- Cycles ----

int64_t count_cycles(Int_List& p) {
  int64_t cycles = 0;
  walk_cycles(p, [&](size_t, int64_t) { ++cycles; });
  return cycles;
}

void append_cycles(Int_List& p, Int_List& out, size_t start, size_t last) {
  ASSERT(last <= p.size());
  const size_t base = open_window(out, start, last);
  walk_cycles(p, [&](size_t, int64_t length) { count_into(out, base, start, last, static_cast<size_t>(length - 1)); });
}

void append_cycle_lengths(Int_List& p, Int_List& out, size_t start, size_t last) {
  ASSERT(last <= p.size());
  const size_t base = open_window(out, start, last);
  walk_cycles(p, [&](size_t first, int64_t length) {
    size_t at = first;
    do {
      count_into(out, base, start, last, at, length);
      at = cycle_next(p, at);
    } while (at != first);
  });
}

void append_cycle_numbers(Int_List& p, Int_List& lengths, Int_List& numbers, Int_List& out, size_t start,
                          size_t last) {
  const size_t n = p.size();
  ASSERT(start <= last && last <= n);
  // lengths[i]: length of the cycle of i; numbers[L]: positions in cycles of length L, then the
  // number of the next cycle of length L.
  lengths.assign(n, 0);
  numbers.assign(n + 1, 0);
  walk_cycles(p, [&](size_t first, int64_t length) {
    size_t at = first;
    do {
      lengths[at] = length;
      at = cycle_next(p, at);
    } while (at != first);
    numbers[static_cast<size_t>(length)] += length;
  });
  int64_t before = 0;
  for (size_t length = 1; length <= n; ++length) {
    const int64_t cycles = numbers[length] / static_cast<int64_t>(length);
    numbers[length] = before;
    before += cycles;
  }
  // Numbered cycles are marked in lengths as -1 - number.
  for (size_t first = 0; first < n; ++first) {
    if (lengths[first] < 0) continue;
    const int64_t number = numbers[static_cast<size_t>(lengths[first])]++;
    size_t at = first;
    do {
      lengths[at] = -1 - number;
      at = cycle_next(p, at);
    } while (at != first);
  }
  for (size_t i = start; i < last; ++i) out.push_back(-1 - lengths[i]);
}

// ---- Recurrences, skip walks, matching ----

void evaluate_recurrence(Int_List& terms, const Int_List& coefficients, int64_t constant, size_t last) {
  const size_t k = coefficients.size();
  ASSERT(terms.size() >= k);
  while (terms.size() < last) {
    int64_t next = constant;
    const size_t latest = terms.size() - 1;
    for (size_t c = 0; c < k; ++c)
      next = checked_add(next, checked_multiply(coefficients[c], terms[latest - c], INVALID_RECURRENCE),
                         INVALID_RECURRENCE);
    terms.push_back(next);
  }
}

void append_skipped(const Int_List& v, Int_List& w, Int_List& out, size_t start, size_t last) {
  ASSERT(start <= last);
  if (last == 0) return;
  if (v.empty()) throw std::runtime_error("Invalid list length.");
  size_t emitted = 0;
  for (size_t cursor = 0; emitted < last; cursor = cursor + 1 == v.size() ? 0 : cursor + 1) {
    const auto match = std::find(w.begin(), w.end(), v[cursor]);
    if (match != w.end()) {
      *match = w.back();
      w.pop_back();
      continue;
    }
    if (emitted >= start) out.push_back(v[cursor]);
    ++emitted;
  }
}

void append_skip_sequence(bool descending, Int_List& values, Int_List& out, size_t start, size_t last) {
  // Each value becomes its distance from 0 in the direction of counting; values on the other
  // side are never met. The distances, sorted, tell how many values a position passes over.
  size_t kept = 0;
  for (const int64_t x : values) {
    if (descending ? x > 0 : x < 0) continue;
    values[kept++] = static_cast<int64_t>(descending ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x));
  }
  values.resize(kept);
  const auto distance = [](int64_t x) { return static_cast<uint64_t>(x); };
  std::sort(values.begin(), values.end(), [&](int64_t a, int64_t b) { return distance(a) < distance(b); });
  values.erase(std::unique(values.begin(), values.end()), values.end());
  uint64_t s = start;
  size_t next = 0;
  while (next < values.size() && distance(values[next]) <= s) ++s, ++next;
  for (size_t i = start; i < last; ++i) {
    out.push_back(static_cast<int64_t>(descending ? 0 - s : s));
    ++s;
    while (next < values.size() && distance(values[next]) == s) ++s, ++next;
  }
}

void remove_matched_elements(Int_List& v, Int_List& w) {
  size_t kept = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const auto match = std::find(w.begin(), w.end(), v[i]);
    if (match != w.end()) {
      w.erase(match);
    } else {
      v[kept++] = v[i];
    }
  }
  v.resize(kept);
}

// ---- Pairing ----

int64_t pair_value(int64_t a, int64_t b) {
  if (a < 0 || b < 0) throw std::runtime_error(INVALID_PAIR);
  return checked_add(checked_triangle(checked_add(a, b, INVALID_ADDITION)), b, INVALID_ADDITION);
}

int64_t tuple_value(const Int_List& v) {
  for (const int64_t x : v)
    if (x < 0) throw std::runtime_error(INVALID_TUPLE);
  if (v.empty()) return 0;
  // The pairing of the tuple of all but the last element with the last, unrolled from the front.
  int64_t value = v.front();
  for (size_t i = 1; i < v.size(); ++i) value = pair_value(value, v[i]);
  return value;
}

namespace {

// {x, y} with pair_value(x, y) = z.
std::pair<int64_t, int64_t> unpair(int64_t z) {
  const int64_t w = triangle_root(z, INVALID_PAIR);
  const int64_t y = z - checked_triangle(w);
  return {w - y, y};
}

}  // namespace

void append_pairs(int64_t z, Int_List& out, size_t start, size_t last) {
  ASSERT(start <= last && last <= 2);
  const auto [x, y] = unpair(z);
  const int64_t pair[2] = {x, y};
  out.insert(out.end(), pair + start, pair + last);
}

void append_tuples(int64_t z, size_t m, Int_List& out, size_t start, size_t last) {
  ASSERT(start <= last && last <= m);
  if (z < 0) throw std::runtime_error(INVALID_TUPLE);
  const size_t base = open_window(out, start, last);
  if (start == last) return;
  // From the back: each element is the second of the pair of what is left, the first is the rest.
  for (size_t position = m - 1; position >= std::max<size_t>(start, 1); --position) {
    const auto [x, y] = unpair(z);
    if (position < last) out[base + position - start] = y;
    z = x;
  }
  if (start == 0) out[base] = z;
}
