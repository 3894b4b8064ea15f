// Distribution kernels: see kernels_distribution.h.
#include "kernels_distribution.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "assertion.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "number_theory.h"
#include "reserve_limit.h"

namespace {

// Arithmetic modulo 2^64 on signed values.
inline int64_t wrap_subtract(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

int64_t wrap_sum(const std::vector<int64_t>& v) {
  int64_t sum = 0;
  for (const int64_t x : v) sum = wrap_add(sum, x);
  return sum;
}

// Appends data[start .. last) of a block of the given length.
void append_window(const std::vector<int64_t>& store, size_t offset, size_t length, std::vector<int64_t>& out,
                   size_t start, size_t last) {
  ASSERT(start <= last && last <= length);
  const auto from = store.begin() + static_cast<std::ptrdiff_t>(offset);
  out.insert(out.end(), from + static_cast<std::ptrdiff_t>(start), from + static_cast<std::ptrdiff_t>(last));
}

// Checks that the n-th power of the weight total fits and returns floor(log2 n), for n ≥ 2.
int64_t check_power_of_total(int64_t n, const std::vector<int64_t>& v) {
  int64_t total = 0;
  for (const int64_t x : v) total = checked_add(total, x, "Invalid addition.");
  checked_power(total, n, "Invalid distribution.");
  const int64_t d = integer_log(2, n, "Invalid logarithm.");
  checked_power(2, d, "Invalid distribution.");
  return d;
}

// Appends to the store the product of its blocks [a, a + la) and [b, b + lb): a convolution, or
// with cyclic = L > 0 one whose indices add modulo L (both blocks then have L entries). Returns
// the new block's length.
size_t append_block_product(std::vector<int64_t>& store, size_t a, size_t la, size_t b, size_t lb, size_t cyclic) {
  const size_t length = cyclic != 0 ? cyclic : (la == 0 || lb == 0 ? 0 : la + lb - 1);
  const size_t at = store.size();
  store.resize(at + length, 0);
  const int64_t* x = store.data() + a;
  const int64_t* y = store.data() + b;
  int64_t* r = store.data() + at;
  for (size_t i = 0; i < la; ++i) {
    const int64_t xi = x[i];
    if (xi == 0) continue;
    if (cyclic == 0) {
      for (size_t j = 0; j < lb; ++j) r[i + j] = wrap_add(r[i + j], wrap_multiply(xi, y[j]));
    } else {
      // i + j wraps to i + j - L from j = L - i on.
      const size_t split = cyclic - i;
      for (size_t j = 0; j < split; ++j) r[i + j] = wrap_add(r[i + j], wrap_multiply(xi, y[j]));
      for (size_t j = split; j < lb; ++j) r[i + j - cyclic] = wrap_add(r[i + j - cyclic], wrap_multiply(xi, y[j]));
    }
  }
  return length;
}

// v^n for n ≥ 2 by repeated squaring in the store v, as blocks appended after the input; cyclic as
// above. Returns the offset and length of the last block, v^n.
std::pair<size_t, size_t> power_by_squaring(int64_t n, std::vector<int64_t>& v, size_t cyclic) {
  const int64_t d = check_power_of_total(n, v);
  const uint64_t rest = static_cast<uint64_t>(n) - (uint64_t{1} << d);
  const size_t input = v.size();
  // The room every block needs, so that the store grows at most once.
  size_t room = input;
  size_t length = input;
  for (int64_t k = 1; k <= d; ++k) {
    length = cyclic != 0 ? cyclic : 2 * length - 1;
    room += length;
  }
  size_t running = length;
  size_t power = input;
  for (uint64_t bits = rest; bits != 0; bits >>= 1) {
    if (bits & 1) {
      running = cyclic != 0 ? cyclic : running + power - 1;
      room += running;
    }
    power = cyclic != 0 ? cyclic : 2 * power - 1;
  }
  reserve_values(v, room);

  size_t last_offset = 0;
  size_t last_length = input;
  for (int64_t k = 1; k <= d; ++k) {
    const size_t offset = v.size();
    last_length = append_block_product(v, last_offset, last_length, last_offset, last_length, cyclic);
    last_offset = offset;
  }
  size_t block_offset = 0;
  size_t block_length = input;
  for (uint64_t bits = rest; bits != 0; bits >>= 1) {
    if (bits & 1) {
      const size_t offset = v.size();
      last_length = append_block_product(v, last_offset, last_length, block_offset, block_length, cyclic);
      last_offset = offset;
    }
    block_offset += block_length;
    block_length = cyclic != 0 ? cyclic : 2 * block_length - 1;
  }
  return {last_offset, last_length};
}

}  // namespace

int64_t is_valid_weights(const std::vector<int64_t>& v) {
  bool positive = false;
  for (const int64_t x : v) {
    if (x < 0) return 0;
    positive = positive || x > 0;
  }
  return positive ? 1 : 0;
}

void product_distribution(const std::vector<int64_t>& v, const std::vector<int64_t>& w, std::vector<int64_t>& out,
                          size_t start, size_t last) {
  ASSERT(start <= last);
  const size_t base = out.size();
  out.insert(out.end(), last - start, 0);
  if (v.empty() || w.empty() || start == last) return;
  int64_t* u = out.data() + base;
  // 0·j = 0 for every j.
  if (start == 0) u[0] = wrap_multiply(v[0], wrap_sum(w));
  for (size_t i = 1; i < v.size(); ++i) {
    const size_t j_end = std::min(w.size(), (last - 1) / i + 1);
    for (size_t j = (start + i - 1) / i; j < j_end; ++j)
      u[i * j - start] = wrap_add(u[i * j - start], wrap_multiply(v[i], w[j]));
  }
}

void min_distribution(const std::vector<int64_t>& v, const std::vector<int64_t>& w, std::vector<int64_t>& out,
                      size_t start, size_t last) {
  const size_t end = std::min({v.size(), w.size(), last});
  ASSERT(start <= last && last <= std::min(v.size(), w.size()));
  int64_t x = wrap_sum(v);
  int64_t y = wrap_sum(w);
  for (size_t k = 0; k < end; ++k) {
    x = wrap_subtract(x, v[k]);
    if (k >= start) out.push_back(wrap_add(wrap_multiply(w[k], x), wrap_multiply(v[k], y)));
    y = wrap_subtract(y, w[k]);
  }
}

void max_distribution(const std::vector<int64_t>& v, const std::vector<int64_t>& w, std::vector<int64_t>& out,
                      size_t start, size_t last) {
  const size_t end = std::min(std::max(v.size(), w.size()), last);
  ASSERT(start <= last && last <= std::max(v.size(), w.size()));
  int64_t a = 0;
  int64_t b = 0;
  for (size_t k = 0; k < end; ++k) {
    const int64_t vk = k < v.size() ? v[k] : 0;
    const int64_t wk = k < w.size() ? w[k] : 0;
    b = wrap_add(b, vk);
    if (k >= start) out.push_back(wrap_add(wrap_multiply(vk, a), wrap_multiply(wk, b)));
    a = wrap_add(a, wk);
  }
}

void convolve_distributions(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out, size_t start, size_t last) {
  ASSERT(n >= 0);
  if (v.empty()) return;
  if (n == 1) return append_window(v, 0, v.size(), out, start, last);
  if (n == 0) {
    static const std::vector<int64_t> one{1};
    return append_window(one, 0, 1, out, start, last);
  }
  const auto [offset, length] = power_by_squaring(n, v, 0);
  append_window(v, offset, length, out, start, last);
}

size_t convolve_distribution_full(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out) {
  ASSERT(n >= 0);
  if (v.empty()) return 0;
  const size_t length =
      static_cast<size_t>(checked_multiply(n, static_cast<int64_t>(v.size() - 1), "Invalid list length.")) + 1;
  convolve_distributions(n, v, out, 0, length);
  return length;
}

void cyclic_convolve_distributions(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out, size_t start,
                                   size_t last) {
  ASSERT(n >= 0 && start <= last && last <= v.size());
  if (n == 0) {
    const size_t base = out.size();
    out.insert(out.end(), last - start, 0);
    if (start == 0 && last > 0) out[base] = 1;
    return;
  }
  if (n == 1 || v.empty()) return append_window(v, 0, v.size(), out, start, last);
  const auto [offset, length] = power_by_squaring(n, v, v.size());
  append_window(v, offset, length, out, start, last);
}

void multi_cyclic_convolve(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out, size_t start, size_t last) {
  if (n < 0) throw std::runtime_error(INVALID_NUMBER);
  cyclic_convolve_distributions(n, v, out, start, last);
}

int64_t number_multi_kernel(int64_t n) {
  if (n < 0) throw std::runtime_error(INVALID_NUMBER);
  if (n < 2) return 0;
  const int64_t r = integer_log(2, n, "Invalid logarithm.");
  const int64_t rest = n - checked_power(2, r, "Invalid distribution.");
  return r + std::popcount(static_cast<uint64_t>(rest));
}

namespace {

// Multiplicities of consecutive faces, a palindrome adding up to g ≥ 2 whose neighbours differ by
// at most one.
std::vector<int64_t> face_multiplicities(int64_t g) {
  std::vector<int64_t> half;
  const auto add_one = [&](int64_t from, int64_t count) {
    ASSERT(from >= 0 && from + count <= static_cast<int64_t>(half.size()));
    for (int64_t j = 0; j < count; ++j) ++half[static_cast<size_t>(from + j)];
  };
  std::vector<int64_t> p;
  if (g % 2 == 1) {
    const int64_t s = integer_sqrt(g);
    const int64_t t = 2 * ((s - 1) / 2);
    const int64_t h = g - (t + 1) * (t + 1);
    const int64_t u = (t + 2) * (t + 2) - 1;
    const int64_t v = (g + (t + 2) * (t + 2) - 1) / 2;
    const int64_t b = u < v ? 2 : (h > 1 ? 1 : 0);
    half.assign(static_cast<size_t>(t + b + 1), 0);
    for (int64_t j = 0; j <= t; ++j) half[static_cast<size_t>(b + j)] = j + 1;
    if (h > 1) add_one(b - 1, std::min(t + 1, h / 2));
    if (u < v) add_one(0, v - u);
    p = half;
    p.insert(p.end(), half.rbegin() + 1, half.rend());
  } else {
    const int64_t e = integer_sqrt(4 * g + 1);
    const int64_t m = (e - 1) / 2;
    const int64_t f = g - m * (m + 1);
    const int64_t b = f > 1 ? 1 : 0;
    half.assign(static_cast<size_t>(m + b), 0);
    if (e > 2)
      for (int64_t j = 0; j < m; ++j) half[static_cast<size_t>(b + j)] = j + 1;
    if (f > 1) add_one(0, f / 2);
    p = half;
    p.insert(p.end(), half.rbegin(), half.rend());
  }
  return p;
}

}  // namespace

std::vector<int64_t> average_die_faces(int64_t n, int mode) {
  if (n == 0) return {0};
  if (n == 1 || n == -1) return {mode == 1 ? n : 0};
  // A face count that no list can hold is refused before any arithmetic on it.
  if (magnitude(n) > MAX_RESERVED_VALUES) throw std::runtime_error("Invalid list length.");
  const int64_t g = static_cast<int64_t>(magnitude(n));
  const std::vector<int64_t> p = face_multiplicities(g);
  const int64_t length = static_cast<int64_t>(p.size());
  int64_t face = (g - length) / 2;
  if (mode == 1) face += 1;
  if (mode == -1) face -= (g - 1) / 2;
  std::vector<int64_t> faces;
  reserve_values(faces, static_cast<size_t>(g));
  for (const int64_t count : p) {
    const bool negate = n < 0 && mode != -1;
    const bool lower = mode == -1 && g % 2 == 0 && face <= 0;
    faces.insert(faces.end(), static_cast<size_t>(count), negate ? -face : lower ? face - 1 : face);
    ++face;
  }
  return faces;
}
