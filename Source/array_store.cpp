// The array store and its operations.
#include "array_store.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "assertion.h"
#include "kernels_distribution.h"
#include "messages.h"
#include "number_theory.h"
#include "options.h"
#include "random_numbers.h"
#include "random_variates.h"
#include "reserve_limit.h"
#include "state.h"
#include "storage.h"

namespace {

std::deque<int64_t>& a = array_store_;


int64_t size_of() { return static_cast<int64_t>(a.size()); }

// A growth to new_size elements that the machine cannot hold fails before anything changes
// (the deque allocates block by block, so it would otherwise exhaust memory slowly).
void check_growth(uint64_t new_size) {
  if (new_size <= a.size()) return;
  if (new_size > MAX_RESERVED_VALUES) fail(INVALID_ARRAY_LENGTH);
  const uint64_t extra = new_size - a.size();
  std::allocator<int64_t> probe;
  try {
    int64_t* p = probe.allocate(extra);
    probe.deallocate(p, extra);
  } catch (const std::bad_alloc&) {
    fail(INVALID_ARRAY_LENGTH);
  }
}

void resize_back(int64_t n, int64_t value) {
  if (n < 0) fail(INVALID_NUMBER);
  check_growth(static_cast<uint64_t>(n));
  a.resize(static_cast<size_t>(n), value);
}

// Keeps the first m, or the last m, of the n elements (m = min(n, size), n < 0 counting as 0).
size_t clamp_count(int64_t n) { return n <= 0 ? 0 : std::min(static_cast<size_t>(n), a.size()); }

void shuffle_range(size_t first, size_t count, Array_Draw f) {
  for (size_t k = count; k >= 2; --k) {
    const size_t i = first + count - k;
    std::swap(a[i], a[i + static_cast<size_t>(f(static_cast<int64_t>(k)))]);
  }
}

// ---- Map view ----
size_t pairs() { return a.size() / 2; }
int64_t entry_key(size_t i) { return a[2 * i]; }
int64_t& value(size_t i) { return a[2 * i + 1]; }

struct Map_Place {
  bool found;
  size_t index;  // the pair found, or the insertion point
};

Map_Place map_find(int64_t k) {
  const size_t p = pairs();
  if (p < 1 || k < entry_key(0)) return {false, 0};
  if (k == entry_key(0)) return {true, 0};
  if (k == entry_key(p - 1)) return {true, p - 1};
  if (k > entry_key(p - 1)) return {false, p};
  size_t lo = 0, hi = p - 1;
  while (hi - lo > 1) {
    const size_t mid = lo + (hi - lo) / 2;
    if (entry_key(mid) == k) return {true, mid};
    if (entry_key(mid) < k)
      lo = mid;
    else
      hi = mid;
  }
  return {false, hi};
}

// The pair of key k, inserted with value v when absent; returns its index.
size_t map_find_or_insert(int64_t k, int64_t v, bool* inserted = nullptr) {
  const Map_Place place = map_find(k);
  if (inserted) *inserted = !place.found;
  if (place.found) return place.index;
  const int64_t pair[2] = {k, v};
  a.insert(a.begin() + static_cast<std::ptrdiff_t>(2 * place.index), pair, pair + 2);
  return place.index;
}

bool keys_increasing() {
  for (size_t i = 1; i < pairs(); ++i)
    if (entry_key(i) <= entry_key(i - 1)) return false;
  return true;
}

bool map_is_distribution() {
  if (a.size() < 2 || !keys_increasing()) return false;
  bool positive = false;
  for (size_t i = 0; i < pairs(); ++i) {
    if (value(i) < 0) return false;
    positive = positive || value(i) > 0;
  }
  return positive;
}

// The total of non-negative weights, or -1 when it does not fit in 63 bits.
template <class Weight>
int64_t weight_total(size_t count, Weight weight) {
  uint64_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    total += static_cast<uint64_t>(weight(i));
    if (total > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return -1;
  }
  return static_cast<int64_t>(total);
}

// The first entry whose running total of weights exceeds d.
template <class Weight>
size_t draw_entry(size_t count, Weight weight, int64_t d) {
  for (size_t i = 0; i < count; ++i) {
    d -= weight(i);
    if (d < 0) return i;
  }
  ASSERT(!"weights exhausted");
  return count - 1;
}

// Replaces the array by the list, checking that it can hold it.
void replace_by(const std::vector<int64_t>& list) {
  check_growth(list.size());
  a.assign(list.begin(), list.end());
}

}  // namespace

int64_t array_random_below(int64_t n) { return static_cast<int64_t>(random_below(static_cast<uint64_t>(n))); }

// ---------------------------------------------------------------------------------------------
// Definition and size.

void define_array(const std::vector<int64_t>& list) {
  if (!a.empty()) fail(INVALID_ARRAY);
  replace_by(list);
  array_initial_ = list;
  array_referenced = true;
}

int64_t queue_resize_front(int64_t n, int64_t value) {
  if (n < 0) fail(INVALID_NUMBER);
  const size_t target = static_cast<size_t>(n);
  check_growth(target);
  if (target > a.size())
    a.insert(a.begin(), target - a.size(), value);
  else
    a.erase(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(a.size() - target));
  return n;
}

int64_t queue_resize_back(int64_t n, int64_t value) {
  resize_back(n, value);
  return n;
}

int64_t queue_map_clear(int64_t n, int64_t value) {
  resize_back(n, value);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Lists out of the array.

void queue_head(int64_t n, size_t from, size_t to, std::vector<int64_t>& out) {
  (void)n;
  for (size_t p = from; p < to; ++p) out.push_back(p < a.size() ? a[p] : 0);
}

void queue_tail(int64_t n, size_t from, size_t to, std::vector<int64_t>& out) {
  const size_t length = n < 0 ? 0 : static_cast<size_t>(n);
  const size_t size = a.size();
  for (size_t p = from; p < to; ++p) {
    // Position p of the list is array position size - length + p when that exists.
    out.push_back(p + size >= length && p + size - length < size ? a[p + size - length] : 0);
  }
}

void queue_pop_front_list(int64_t n, std::vector<int64_t>& out) {
  if (n < 0 || static_cast<uint64_t>(n) > a.size()) fail(INVALID_ARRAY_LENGTH);
  const auto end = a.begin() + static_cast<std::ptrdiff_t>(n);
  out.insert(out.end(), a.begin(), end);
  a.erase(a.begin(), end);
}

void queue_pop_back_list(int64_t n, std::vector<int64_t>& out) {
  if (n < 0 || static_cast<uint64_t>(n) > a.size()) fail(INVALID_ARRAY_LENGTH);
  const auto begin = a.end() - static_cast<std::ptrdiff_t>(n);
  out.insert(out.end(), begin, a.end());
  a.erase(begin, a.end());
}

// ---------------------------------------------------------------------------------------------
// By position.

int64_t queue_swap(int64_t i, int64_t j) {
  if (a.empty()) fail(INVALID_ARRAY_LENGTH);
  int64_t& x = a[static_cast<size_t>(checked_modulus(i, size_of(), "Invalid modulus."))];
  int64_t& y = a[static_cast<size_t>(checked_modulus(j, size_of(), "Invalid modulus."))];
  const bool differ = x != y;
  std::swap(x, y);
  return differ;
}

namespace {
int64_t remove_at(size_t p) {
  const int64_t v = a[p];
  a.erase(a.begin() + static_cast<std::ptrdiff_t>(p));
  return v;
}
int64_t insert_at(size_t p, int64_t value) {
  a.insert(a.begin() + static_cast<std::ptrdiff_t>(p), value);
  return static_cast<int64_t>(p);
}
}  // namespace

int64_t queue_remove(int64_t i) {
  if (a.empty()) fail(INVALID_ARRAY_LENGTH);
  return remove_at(static_cast<size_t>(checked_modulus(i, size_of(), "Invalid modulus.")));
}

int64_t queue_random_pop(int64_t i) {
  if (a.empty()) fail(INVALID_ARRAY_LENGTH);
  return remove_at(static_cast<size_t>(static_cast<uint64_t>(i) % a.size()));
}

int64_t queue_insert(int64_t i, int64_t value) {
  return insert_at(static_cast<size_t>(checked_modulus(i, size_of() + 1, "Invalid modulus.")), value);
}

int64_t queue_random_push(int64_t i, int64_t value) {
  return insert_at(static_cast<size_t>(static_cast<uint64_t>(i) % (a.size() + 1)), value);
}

void queue_insert_list(int64_t p, const std::vector<int64_t>& list) {
  if (p < 0 || p > size_of()) fail(INVALID_ARRAY_LENGTH);
  check_growth(a.size() + list.size());
  a.insert(a.begin() + p, list.begin(), list.end());
}

// ---------------------------------------------------------------------------------------------
// By value.

namespace {
int64_t erase_from(std::deque<int64_t>::iterator first) {
  const int64_t removed = a.end() - first;
  a.erase(first, a.end());
  return removed;
}

template <class Less>
int64_t sorted_insert(int64_t v, Less less) {
  const auto at = std::lower_bound(a.begin(), a.end(), v, less);
  if (at != a.end() && *at == v) return 0;
  a.insert(at, v);
  return 1;
}

template <class Less>
int64_t sorted_remove(int64_t v, Less less) {
  const auto first = std::lower_bound(a.begin(), a.end(), v, less);
  auto last = first;
  while (last != a.end() && *last == v) ++last;
  a.erase(first, last);
  return last - first;
}
}  // namespace

int64_t queue_unique() { return erase_from(std::unique(a.begin(), a.end())); }
int64_t queue_sort_insert(int64_t v) { return sorted_insert(v, std::less<int64_t>()); }
int64_t queue_rsort_insert(int64_t v) { return sorted_insert(v, std::greater<int64_t>()); }
int64_t queue_sort_remove(int64_t v) { return sorted_remove(v, std::less<int64_t>()); }
int64_t queue_rsort_remove(int64_t v) { return sorted_remove(v, std::greater<int64_t>()); }

int64_t queue_remove_front(int64_t v) {
  const auto at = std::find(a.begin(), a.end(), v);
  if (at == a.end()) return 0;
  a.erase(at);
  return 1;
}

int64_t queue_remove_back(int64_t v) {
  const auto at = std::find(a.rbegin(), a.rend(), v);
  if (at == a.rend()) return 0;
  a.erase(std::next(at).base());
  return 1;
}

int64_t queue_erase_all(int64_t v) { return erase_from(std::remove(a.begin(), a.end(), v)); }

int64_t queue_erase_list(const std::vector<int64_t>& list) {
  std::vector<int64_t> sorted(list);
  std::sort(sorted.begin(), sorted.end());
  return erase_from(std::remove_if(a.begin(), a.end(),
                                   [&](int64_t x) { return std::binary_search(sorted.begin(), sorted.end(), x); }));
}

// ---------------------------------------------------------------------------------------------
// Rotations.

namespace {
int64_t rotate_range(size_t first, size_t count, int64_t amount) {
  if (count == 0) return 0;
  const int64_t r = checked_modulus(amount, static_cast<int64_t>(count), "Invalid modulus.");
  const auto begin = a.begin() + static_cast<std::ptrdiff_t>(first);
  std::rotate(begin, begin + r, begin + static_cast<std::ptrdiff_t>(count));
  return r;
}
}  // namespace

int64_t queue_rotate(int64_t amount) { return rotate_range(0, a.size(), amount); }
int64_t queue_rotate_front(int64_t n, int64_t amount) { return rotate_range(0, clamp_count(n), amount); }
int64_t queue_rotate_back(int64_t n, int64_t amount) {
  const size_t count = clamp_count(n);
  return rotate_range(a.size() - count, count, amount);
}

// ---------------------------------------------------------------------------------------------
// Random.

int64_t queue_select() {
  if (a.empty()) fail(INVALID_ARRAY_LENGTH);
  return a[static_cast<size_t>(random_below(a.size()))];
}

int64_t queue_distribute() {
  if (a.empty()) fail(INVALID_ARRAY_LENGTH);
  if (!queue_is_distribution()) fail(INVALID_DISTRIBUTION);
  const auto weight = [](size_t i) { return a[i]; };
  const int64_t total = weight_total(a.size(), weight);
  if (total < 0) fail(INVALID_DISTRIBUTION);
  return static_cast<int64_t>(draw_entry(a.size(), weight, random_below_signed(total)));
}

int64_t queue_is_distribution() {
  if (a.empty()) return 0;
  bool positive = false;
  for (int64_t x : a) {
    if (x < 0) return 0;
    positive = positive || x > 0;
  }
  return positive;
}

void queue_shuffle(Array_Draw f) { shuffle_range(0, a.size(), f); }

int64_t queue_shuffle_front(int64_t n, Array_Draw f) {
  const size_t m = clamp_count(n);
  shuffle_range(0, m, f);
  return static_cast<int64_t>(m);
}

int64_t queue_shuffle_back(int64_t n, Array_Draw f) {
  const size_t m = clamp_count(n);
  shuffle_range(a.size() - m, m, f);
  return static_cast<int64_t>(m);
}

void queue_derange() {
  if (a.empty()) return;
  if (a.size() == 1) fail("Invalid permutation.");
  static std::vector<int64_t> values, scratch;
  draw_array_derangement(a, values, scratch);
}

void queue_cycle(Array_Draw f) {
  const size_t size = a.size();
  if (size < 2) return;
  for (size_t i = 0; i + 1 < size; ++i)
    std::swap(a[i], a[i + 1 + static_cast<size_t>(f(static_cast<int64_t>(size - 1 - i)))]);
}

int64_t queue_permut_front(int64_t n, Array_Draw f) {
  const size_t m = clamp_count(n);
  for (size_t i = 0; i < m; ++i) std::swap(a[i], a[i + static_cast<size_t>(f(static_cast<int64_t>(a.size() - i)))]);
  return static_cast<int64_t>(m);
}

int64_t queue_permut_back(int64_t n, Array_Draw f) {
  const size_t m = clamp_count(n);
  for (size_t c = a.size(), k = 0; k < m; --c, ++k)
    std::swap(a[c - 1], a[static_cast<size_t>(f(static_cast<int64_t>(c)))]);
  return static_cast<int64_t>(m);
}

int64_t queue_combin_front(int64_t n, Array_Draw f) {
  const size_t m = clamp_count(n), size = a.size();
  size_t selected = 0;
  for (size_t i = 0; i < size && selected < m; ++i)
    if (static_cast<size_t>(f(static_cast<int64_t>(size - i))) < m - selected) std::swap(a[selected++], a[i]);
  return static_cast<int64_t>(m);
}

int64_t queue_combin_back(int64_t n, Array_Draw f) {
  const size_t m = clamp_count(n), size = a.size();
  size_t selected = 0;
  for (size_t i = size; i > 0 && selected < m; --i)
    if (static_cast<size_t>(f(static_cast<int64_t>(i))) < m - selected) std::swap(a[size - 1 - selected++], a[i - 1]);
  return static_cast<int64_t>(m);
}

// ---------------------------------------------------------------------------------------------
// Convolution (modulo 2^64: exact whenever the true entries fit).

int64_t queue_convolve(const std::vector<int64_t>& list) {
  if (a.empty()) return 0;
  const size_t length = a.size() + list.size() - 1;
  check_growth(length);
  std::vector<uint64_t> out(length, 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < list.size(); ++j)
      out[i + j] += static_cast<uint64_t>(a[i]) * static_cast<uint64_t>(list[j]);
  a.resize(length);
  for (size_t k = 0; k < length; ++k) a[k] = static_cast<int64_t>(out[k]);
  return static_cast<int64_t>(length);
}

int64_t queue_multi_conv(int64_t count) {
  if (count < 0) fail(INVALID_NUMBER);
  if (a.empty()) return 0;
  const uint64_t step = a.size() - 1;
  if (step != 0 && static_cast<uint64_t>(count) > (std::numeric_limits<uint64_t>::max() - 1) / step)
    fail(INVALID_ARRAY_LENGTH);
  const uint64_t length = static_cast<uint64_t>(count) * step + 1;
  check_growth(length);
  std::vector<int64_t> work(a.begin(), a.end()), out;
  reserve_values(out, static_cast<size_t>(length));
  convolve_distributions(count, work, out, 0, static_cast<size_t>(length));
  a.assign(out.begin(), out.end());
  return static_cast<int64_t>(a.size());
}

// ---------------------------------------------------------------------------------------------
// The array as a map.

int64_t queue_map_verify(bool distribution) { return distribution ? map_is_distribution() : keys_increasing(); }

int64_t queue_map_empty(bool nonzero) {
  for (size_t i = 0; i < pairs(); ++i)
    if (!nonzero || value(i) != 0) return 0;
  return 1;
}

int64_t queue_map_size(bool nonzero) {
  if (!nonzero) return static_cast<int64_t>(pairs());
  int64_t count = 0;
  for (size_t i = 0; i < pairs(); ++i) count += value(i) != 0;
  return count;
}

int64_t queue_map_total() {
  uint64_t total = 0;
  for (size_t i = 0; i < pairs(); ++i) total += static_cast<uint64_t>(value(i));
  return static_cast<int64_t>(total);
}

int64_t queue_map_first(bool nonzero) {
  for (size_t i = 0; i < pairs(); ++i)
    if (!nonzero || value(i) != 0) return entry_key(i);
  return std::numeric_limits<int64_t>::max();
}

int64_t queue_map_last(bool nonzero) {
  for (size_t i = pairs(); i > 0; --i)
    if (!nonzero || value(i - 1) != 0) return entry_key(i - 1);
  return -std::numeric_limits<int64_t>::max();
}

int64_t queue_map_get(int64_t k) {
  const Map_Place place = map_find(k);
  return place.found ? value(place.index) : 0;
}

int64_t queue_map_get_set(int64_t k) { return value(map_find_or_insert(k, 0)); }

int64_t queue_map_set(int64_t k, int64_t v) {
  value(map_find_or_insert(k, v)) = v;
  return v;
}

int64_t queue_map_insert(int64_t k, int64_t v) {
  bool inserted = false;
  value(map_find_or_insert(k, v, &inserted)) = v;
  return inserted;
}

int64_t queue_map_remove(int64_t k) {
  const Map_Place place = map_find(k);
  if (!place.found) return 0;
  const int64_t v = value(place.index);
  const auto at = a.begin() + static_cast<std::ptrdiff_t>(2 * place.index);
  a.erase(at, at + 2);
  return v;
}

int64_t queue_map_variable(uint64_t i, int64_t k) {
  ASSERT(i < 10);
  const size_t index = map_find_or_insert(k, 0);
  integer_variables_[i] = static_cast<int64_t>(2 * index + 1);
  return value(index);
}

int64_t queue_map_incr(int64_t k) {
  bool inserted = false;
  int64_t& v = value(map_find_or_insert(k, 1, &inserted));
  if (!inserted) v = static_cast<int64_t>(static_cast<uint64_t>(v) + 1);
  return v;
}

int64_t queue_map_decr(int64_t k) {
  bool inserted = false;
  int64_t& v = value(map_find_or_insert(k, -1, &inserted));
  if (!inserted) v = static_cast<int64_t>(static_cast<uint64_t>(v) - 1);
  return v;
}

int64_t queue_map_tidy() {
  size_t kept = 0;
  const size_t p = pairs();
  for (size_t i = 0; i < p; ++i)
    if (value(i) != 0) {
      a[2 * kept] = entry_key(i);
      a[2 * kept + 1] = value(i);
      ++kept;
    }
  const auto first = a.begin() + static_cast<std::ptrdiff_t>(2 * kept);
  a.erase(first, first + static_cast<std::ptrdiff_t>(2 * (p - kept)));
  return static_cast<int64_t>(p - kept);
}

int64_t queue_map_distribute(Array_Draw f) {
  if (!map_is_distribution()) fail(INVALID_ARRAY);
  const auto weight = [](size_t i) { return value(i); };
  const int64_t total = weight_total(pairs(), weight);
  if (total < 0) fail(INVALID_ARRAY);
  return entry_key(draw_entry(pairs(), weight, f(total)));
}

int64_t queue_map_get_extra() {
  if (a.size() % 2 == 0) fail(INVALID_ARRAY);
  return a.back();
}

void queue_map_set_extra(int64_t v) {
  if (a.size() % 2 == 0)
    a.push_back(v);
  else
    a.back() = v;
}

// ---------------------------------------------------------------------------------------------
// Run support.

void restore_array() {
  if (Parameters::reset_array) a.assign(array_initial_.begin(), array_initial_.end());
}

void save_array() { array_initial_.assign(a.begin(), a.end()); }

void clear_array() {
  a.clear();
  array_initial_.clear();
  array_referenced = false;
}

void write_array_state(std::ostream& out) {
  write_state_logical(out, array_referenced);
  if (!array_referenced) return;
  // Without a reset the run continues from the current array, else from the initial one.
  if (Parameters::qnoreset) {
    write_state_integer(out, size_of());
    for (int64_t x : a) write_state_integer(out, x);
  } else {
    write_state_integer(out, static_cast<int64_t>(array_initial_.size()));
    for (int64_t x : array_initial_) write_state_integer(out, x);
  }
}

void read_array_state(std::istream& in) {
  bool used = false;
  read_state_logical(in, used);
  if (!used) return;
  std::vector<int64_t> list;
  read_state_integers(in, list);
  define_array(list);
}
