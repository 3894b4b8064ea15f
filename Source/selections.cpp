// Random and indexed selections: drawing without replacement, selection sampling, unranking,
// filling several outputs, stepping through permutations and combinations, multiplicities and
// permutation tests. Each indexed twin takes j = index mod r and index = index div r (or the
// gcd-reduced split of selection sampling) where the random form draws below r.
#include <algorithm>
#include <stdexcept>

#include "assertion.h"
#include "combinatorics.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "number_theory.h"
#include "random_numbers.h"

namespace {

// The next digit of radix r (r >= 1) of a non-negative index.
uint64_t take_index_digit(int64_t& index, uint64_t r) {
  const int64_t digit = checked_modulus(index, static_cast<int64_t>(r), INVALID_MODULUS);
  index /= static_cast<int64_t>(r);
  return static_cast<uint64_t>(digit);
}

// Whether the next of r elements is chosen when `needed` of them are still to be chosen, taken
// from the index: with g = gcd(needed, r), c = needed / g and D = r / g, the digit t = index mod D
// chooses when t < c, and the index keeps the rest so that every combination arises once.
bool take_index_choice(int64_t& index, uint64_t needed, uint64_t r) {
  if (needed == 0) return false;  // the split would leave the index as it is
  const uint64_t g = gcd_unsigned(needed, r);
  const int64_t c = static_cast<int64_t>(needed / g);
  const int64_t d = static_cast<int64_t>(r / g);
  const int64_t t = checked_modulus(index, d, INVALID_MODULUS);
  const int64_t q = index / d;
  if (t < c) {
    index = t + c * q;
    return true;
  }
  index = (t - c) + (d - c) * q;
  return false;
}

// Partial Fisher-Yates from the end: the k chosen positions come from `choose(i)` in [0, i).
template <typename Choose>
void draw_without_replacement(std::vector<int64_t>& src, std::vector<int64_t>& out, uint64_t k, Choose choose) {
  if (k > src.size()) throw std::runtime_error(INVALID_PERMUTATION);
  size_t i = src.size();
  for (uint64_t n = 0; n < k; ++n, --i) {
    const size_t j = static_cast<size_t>(choose(i));
    out.push_back(src[j]);
    std::swap(src[j], src[i - 1]);
  }
}

// Selection sampling over src: `choose(needed, r)` says whether the next of r elements is one of
// the `needed` still to choose (never when none is needed).
template <typename Choose>
void sample_combination(const std::vector<int64_t>& src, std::vector<int64_t>& out, int64_t needed, uint64_t from,
                        uint64_t to, Choose choose) {
  uint64_t chosen = 0;
  for (size_t p = 0; p < src.size() && chosen < to; ++p) {
    if (!choose(needed, src.size() - p)) continue;
    if (chosen >= from) out.push_back(src[p]);
    ++chosen;
    --needed;
  }
}

template <typename Choose>
void subset_in_place(int64_t* first, int64_t* last, uint64_t k, Choose choose) {
  int64_t* front = first;
  const uint64_t size = static_cast<uint64_t>(last - first);
  int64_t* const chosen_end = first + std::min(k, size);
  for (int64_t* p = first; p != last && front != chosen_end; ++p) {
    if (choose(static_cast<uint64_t>(chosen_end - front), static_cast<uint64_t>(last - p))) std::swap(*p, *front++);
  }
}

// The return value of the fill operations: elements left, or minus the slots left empty.
int64_t fill_result(size_t left, int64_t shortages) {
  return left > 0 ? static_cast<int64_t>(left) : -shortages;
}

template <typename Choose>
int64_t fill_permutations(std::vector<int64_t>& src, Output_Vectors outputs, Choose choose) {
  size_t i = src.size();
  int64_t shortages = 0;
  for (std::vector<int64_t>* output : outputs) {
    for (int64_t& slot : *output) {
      if (i == 0) {
        slot = 0;
        ++shortages;
        continue;
      }
      const size_t j = static_cast<size_t>(choose(i));
      slot = src[j];
      std::swap(src[j], src[i - 1]);
      --i;
    }
  }
  return fill_result(i, shortages);
}

// Each output takes a combination of the source in source order by selection sampling; taken
// elements leave the source.
template <typename Choose>
int64_t fill_combinations(std::vector<int64_t>& src, Output_Vectors outputs, Choose choose) {
  int64_t shortages = 0;
  for (std::vector<int64_t>* output : outputs) {
    const uint64_t s = output->size();
    size_t p = 0;
    for (uint64_t i = 0; i < s;) {
      const uint64_t r = p < src.size() ? src.size() - p : 0;
      if (r == 0) {
        (*output)[i++] = 0;
        ++shortages;
        continue;
      }
      if (r >= s - i && !choose(s - i, r)) {
        ++p;
        continue;
      }
      (*output)[i++] = src[p];
      src.erase(src.begin() + static_cast<std::ptrdiff_t>(p));
    }
  }
  return fill_result(src.size(), shortages);
}

}  // namespace

// ---- Drawing without replacement ---------------------------------------------------------

void draw_random_elements(std::vector<int64_t>& src, std::vector<int64_t>& out, int64_t k) {
  if (k < 0) throw std::runtime_error(INVALID_PERMUTATION);
  random_permutation_draw(src, out, static_cast<uint64_t>(k));
}

void random_permutation_draw(std::vector<int64_t>& src, std::vector<int64_t>& out, uint64_t k) {
  draw_without_replacement(src, out, k, [](size_t i) { return random_below(i); });
}

void indexed_permutation_draw(std::vector<int64_t>& src, std::vector<int64_t>& out, uint64_t k, int64_t* index) {
  draw_without_replacement(src, out, k, [index](size_t i) { return take_index_digit(*index, i); });
}

// ---- Selection sampling ------------------------------------------------------------------

namespace {

// The draw is made even when nothing more is needed, as the scan goes on until `to` are chosen.
bool random_choice(int64_t needed, uint64_t r) { return random_below_signed(static_cast<int64_t>(r)) < needed; }

bool indexed_choice(int64_t* index, int64_t needed, uint64_t r) {
  return needed > 0 && take_index_choice(*index, static_cast<uint64_t>(needed), r);
}

}  // namespace

void select_random_combination(const std::vector<int64_t>& src, std::vector<int64_t>& out, int64_t needed,
                               uint64_t from, uint64_t to) {
  sample_combination(src, out, needed, from, to, random_choice);
}

int64_t select_indexed_combination(const std::vector<int64_t>& src, std::vector<int64_t>& out, int64_t needed,
                                   uint64_t from, uint64_t to, int64_t* index) {
  if (src.empty()) return 1;
  if (to == 0) return 0;
  sample_combination(src, out, needed, from, to, [index](int64_t n, uint64_t r) { return indexed_choice(index, n, r); });
  return *index;
}

void select_random_subset_in_place(int64_t* first, int64_t* last, uint64_t k) {
  subset_in_place(first, last, k, [](uint64_t n, uint64_t r) { return random_choice(static_cast<int64_t>(n), r); });
}

void select_indexed_subset_in_place(int64_t* first, int64_t* last, uint64_t k, int64_t* index) {
  subset_in_place(first, last, k, [index](uint64_t n, uint64_t r) { return take_index_choice(*index, n, r); });
}

void select_random_positions(int64_t count, int64_t scale, std::vector<int64_t>& positions) {
  if (count < 0 || scale == 0) throw std::runtime_error(INVALID_COMBINATION);
  size_t filled = 0;
  for (int64_t p = 0; p < count && filled < positions.size(); ++p) {
    const uint64_t empty = positions.size() - filled;
    if (random_below(static_cast<uint64_t>(count - p)) < empty) positions[filled++] = p / scale;
  }
}

// ---- Unranking ---------------------------------------------------------------------------

void unrank_permutation(int64_t index, std::vector<int64_t>& scratch, std::vector<int64_t>& out, uint64_t n,
                        uint64_t k) {
  scratch.resize(n);
  for (uint64_t p = 0; p < n; ++p) scratch[p] = static_cast<int64_t>(p);
  uint64_t number = n;
  for (uint64_t item = 0; item < k; ++item) {
    ASSERT(number != 0);
    const uint64_t j = take_index_digit(index, number);
    out.push_back(scratch[j]);
    scratch[j] = scratch[--number];
  }
}

void unrank_combination(int64_t index, std::vector<int64_t>& out, uint64_t k, uint64_t n, uint64_t from, uint64_t to) {
  uint64_t chosen = 0;
  for (uint64_t p = 0; p < n && chosen < to && chosen < k; ++p) {
    if (!take_index_choice(index, k - chosen, n - p)) continue;
    if (chosen >= from) out.push_back(static_cast<int64_t>(p));
    ++chosen;
  }
}

// ---- Filling several outputs -------------------------------------------------------------

int64_t fill_random_permutations(std::vector<int64_t>& src, Output_Vectors outputs) {
  return fill_permutations(src, outputs, [](size_t i) { return random_below(i); });
}

int64_t fill_indexed_permutations(std::vector<int64_t>& src, Output_Vectors outputs, int64_t* index, int64_t* count,
                                  int64_t radix) {
  int64_t digit = checked_modulus(*index, radix, INVALID_MODULUS);
  const int64_t result = fill_permutations(src, outputs, [&digit](size_t i) { return take_index_digit(digit, i); });
  *index /= radix;
  *count /= radix;
  return result;
}

int64_t fill_random_combinations(std::vector<int64_t>& src, Output_Vectors outputs) {
  return fill_combinations(src, outputs, [](uint64_t needed, uint64_t r) { return random_below(r) < needed; });
}

int64_t fill_indexed_combinations(std::vector<int64_t>& src, Output_Vectors outputs, int64_t* index, int64_t* count,
                                  int64_t radix) {
  int64_t digit = checked_modulus(*index, radix, INVALID_MODULUS);
  const int64_t result = fill_combinations(
      src, outputs, [&digit](uint64_t needed, uint64_t r) { return take_index_choice(digit, needed, r); });
  *index /= radix;
  *count /= radix;
  return result;
}

// ---- Stepping through permutations and combinations --------------------------------------

bool next_partial_permutation(std::vector<int64_t>& vec, uint64_t k, uint64_t start) {
  if (vec.size() < start || vec.size() - start < k) throw std::runtime_error(INVALID_PERMUTATION);
  const auto first = vec.begin() + static_cast<std::ptrdiff_t>(start);
  std::reverse(first + static_cast<std::ptrdiff_t>(k), vec.end());
  return std::next_permutation(first, vec.end());
}

bool next_combination(std::vector<int64_t>& vec, uint64_t k) {
  if (vec.size() < k) throw std::runtime_error(INVALID_COMBINATION);
  if (k == 0 || k == vec.size()) return false;
  const auto first = vec.begin();
  const auto mid = first + static_cast<std::ptrdiff_t>(k);
  const auto last = vec.end();
  const int64_t largest_unchosen = *(last - 1);
  for (auto i = mid; i != first;) {
    if (!(*--i < largest_unchosen)) continue;
    // Swap the rightmost chosen element below the largest unchosen one with the smallest unchosen
    // element above it, then rotate both tails so that each part is increasing again.
    auto j = std::upper_bound(mid, last, *i);
    std::iter_swap(i, j);
    ++i;
    ++j;
    std::rotate(i, j, last);
    std::rotate(mid, mid + (last - j), last);
    return true;
  }
  std::rotate(first, mid, last);
  return false;
}

// ---- Multiplicities ----------------------------------------------------------------------

int64_t permutation_multiplicity(const std::vector<int64_t>& vec, uint64_t k, std::string_view message) {
  if (vec.size() < k) throw_arithmetic_error(message);
  if (k == 0) return 1;
  static std::vector<int64_t> head;
  head.assign(vec.begin(), vec.begin() + static_cast<std::ptrdiff_t>(k));
  std::sort(head.begin(), head.end());
  const auto tail_first = vec.begin() + static_cast<std::ptrdiff_t>(k);
  int64_t result = 1;
  for (auto run = head.begin(); run != head.end();) {
    const auto run_end = std::upper_bound(run, head.end(), *run);
    const uint64_t chosen = static_cast<uint64_t>(run_end - run);
    const auto [low, high] = std::equal_range(tail_first, vec.end(), *run);
    const uint64_t total = chosen + static_cast<uint64_t>(high - low);
    // k equal to the size: total = chosen, so the factor is chosen!.
    result = checked_multiply(result, falling_factorial(total, chosen, INVALID_PERMUTATION), message);
    run = run_end;
  }
  return result;
}

int64_t combination_multiplicity(const std::vector<int64_t>& vec, uint64_t k, std::string_view message) {
  if (vec.size() < k) throw_arithmetic_error(message);
  if (k == 0 || k == vec.size()) return 1;
  const auto mid = vec.begin() + static_cast<std::ptrdiff_t>(k);
  int64_t result = 1;
  auto chosen = vec.begin();
  auto rest = mid;
  while (chosen != mid && rest != vec.end()) {
    if (*chosen < *rest) {
      ++chosen;
    } else if (*rest < *chosen) {
      ++rest;
    } else {
      const int64_t v = *chosen;
      int64_t p = 0, u = 0;
      for (; chosen != mid && *chosen == v; ++chosen) ++p;
      for (; rest != vec.end() && *rest == v; ++rest) ++u;
      result = checked_multiply(result, count_combinations(p + u, p, INVALID_COMBINATION), message);
    }
  }
  return result;
}

// ---- Permutation tests -------------------------------------------------------------------

int64_t permutation_sign(std::vector<int64_t>& vec) {
  const int64_t n = static_cast<int64_t>(vec.size());
  int64_t result = 1;
  for (int64_t i = 0; i < n; ++i) {
    while (vec[static_cast<size_t>(i)] != i) {
      const int64_t j = vec[static_cast<size_t>(i)];
      if (j < i || j >= n) return 0;
      if (vec[static_cast<size_t>(j)] == j) return 0;
      std::swap(vec[static_cast<size_t>(i)], vec[static_cast<size_t>(j)]);
      result = -result;
    }
  }
  return result;
}

bool is_single_cycle(std::vector<int64_t>& vec) {
  const size_t n = vec.size();
  size_t j = 0;
  for (size_t visited = 1; visited <= n; ++visited) {
    const int64_t next = vec[j];
    vec[j] = -1;
    if (visited == n) return next == 0;
    if (next < 0 || static_cast<uint64_t>(next) >= n || vec[static_cast<size_t>(next)] == -1) return false;
    j = static_cast<size_t>(next);
  }
  return true;
}

bool has_fixed_point(const std::vector<int64_t>& vec) {
  for (size_t i = 0; i < vec.size(); ++i)
    if (vec[i] == static_cast<int64_t>(i)) return true;
  return false;
}
