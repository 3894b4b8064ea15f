// Matrix kernels: see kernels_matrix.h.
#include "kernels_matrix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "function_names.h"
#include "integer_arithmetic.h"
#include "number_theory.h"

namespace {

[[noreturn]] void throw_invalid_matrix() { throw std::runtime_error(outermost_use_message("Invalid matrix.")); }

size_t square_side(size_t size) { return static_cast<size_t>(integer_sqrt(static_cast<int64_t>(size))); }

template <class T>
void make_identity(std::vector<T>& out, size_t n) {
  out.assign(n * n, T(0));
  for (size_t i = 0; i < n; ++i) out[i * n + i] = T(1);
}

void make_identity(std::vector<Rational>& out, size_t n) {
  out.assign(n * n, Rational(0, 1));
  for (size_t i = 0; i < n; ++i) out[i * n + i] = Rational(1, 1);
}

// Swaps rows i and k of a matrix of the given width from column `from` to the end.
template <class T>
void swap_rows(std::vector<T>& m, size_t width, size_t i, size_t k, size_t from) {
  std::swap_ranges(m.begin() + static_cast<std::ptrdiff_t>(i * width + from),
                   m.begin() + static_cast<std::ptrdiff_t>((i + 1) * width),
                   m.begin() + static_cast<std::ptrdiff_t>(k * width + from));
}

bool is_zero(const Rational& x) { return x.numerator() == 0; }

// Gauss-Jordan steps over a rational matrix of `rows` rows of `width` entries, optionally applying
// every row operation to a record of `rows` × `rows` entries.
class Rational_Elimination {
 public:
  Rational_Elimination(std::vector<Rational>& m, size_t rows, size_t width, std::vector<Rational>* record)
      : m_(m), rows_(rows), width_(width), record_(record) {}

  // Makes entry (p, q) non-zero by swapping in the first later row that has one there; false when
  // none has.
  bool find_pivot(size_t p, size_t q) {
    if (!is_zero(at(p, q))) return true;
    for (size_t k = p + 1; k < rows_; ++k) {
      if (is_zero(at(k, q))) continue;
      swap_rows(m_, width_, p, k, q);
      if (record_) swap_rows(*record_, rows_, p, k, 0);
      return true;
    }
    return false;
  }

  // Divides row p by its pivot at column q and clears column q in every other row.
  void eliminate(size_t p, size_t q) {
    const Rational pivot = at(p, q);
    for (size_t l = q + 1; l < width_; ++l) at(p, l) /= pivot;
    if (record_)
      for (size_t l = 0; l < rows_; ++l) recorded(p, l) /= pivot;
    at(p, q) = Rational(1, 1);
    for (size_t k = 0; k < rows_; ++k) {
      if (k == p || is_zero(at(k, q))) continue;
      const Rational f = at(k, q);
      for (size_t l = q + 1; l < width_; ++l) subtract_product(at(k, l), f, at(p, l));
      if (record_)
        for (size_t l = 0; l < rows_; ++l) subtract_product(recorded(k, l), f, recorded(p, l));
      at(k, q) = Rational(0, 1);
    }
  }

 private:
  Rational& at(size_t i, size_t j) { return m_[i * width_ + j]; }
  Rational& recorded(size_t i, size_t j) { return (*record_)[i * rows_ + j]; }

  // x += -(f·y)
  static void subtract_product(Rational& x, const Rational& f, const Rational& y) {
    Rational product = f;
    product *= y;
    x += Rational(-product.numerator(), product.denominator());
  }

  std::vector<Rational>& m_;
  size_t rows_;
  size_t width_;
  std::vector<Rational>* record_;
};

bool invert_square(std::vector<Rational>& M, std::vector<Rational>* out) {
  const size_t n = square_side(M.size());
  if (out) make_identity(*out, n);
  Rational_Elimination elimination(M, n, n, out);
  for (size_t j = 0; j < n; ++j) {
    if (!elimination.find_pivot(j, j)) return false;
    elimination.eliminate(j, j);
  }
  return true;
}

bool reduce_rows(size_t r, std::vector<Rational>& M, std::vector<Rational>* out) {
  if (out) make_identity(*out, r);
  if (r == 0) return true;
  const size_t w = M.size() / r;
  Rational_Elimination elimination(M, r, w, out);
  size_t skips = w > r ? w - r : 0;
  for (size_t p = 0, q = 0; q < w;) {
    if (!elimination.find_pivot(p, q)) {
      if (skips == 0) return false;
      --skips;
      ++q;
      continue;
    }
    elimination.eliminate(p, q);
    if (p + 1 == r) return true;
    ++p;
    ++q;
  }
  return false;
}

using Int128 = __int128;
using Uint128 = unsigned __int128;

Uint128 magnitude128(Int128 x) { return x < 0 ? Uint128(0) - Uint128(x) : Uint128(x); }

Uint128 gcd128(Uint128 a, Uint128 b) {
  while (b != 0) {
    const Uint128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Row i minus a multiple of pivot row p from column q on, fraction-free: u·row i - v·row p with
// (u, v) the pivot and t divided by their gcd, computed in 128 bits and divided by the gcd of the
// new entries.
void eliminate_integer_row(std::vector<int64_t>& M, size_t w, size_t p, size_t i, size_t q) {
  int64_t* target = M.data() + i * w;
  const int64_t* pivot_row = M.data() + p * w;
  const uint64_t g = gcd_unsigned(magnitude(pivot_row[q]), magnitude(target[q]));
  const Int128 u = Int128(pivot_row[q]) / Int128(g);
  const Int128 v = Int128(target[q]) / Int128(g);
  const auto entry = [&](size_t j) { return u * Int128(target[j]) - v * Int128(pivot_row[j]); };
  Uint128 common = 0;
  for (size_t j = q + 1; j < w; ++j) common = gcd128(common, magnitude128(entry(j)));
  for (size_t j = q + 1; j < w; ++j) {
    Int128 x = entry(j);
    if (common > 1) x /= Int128(common);
    if (x > Int128(max_int64) || x < -Int128(max_int64)) throw_invalid_matrix();
    target[j] = static_cast<int64_t>(x);
  }
  target[q] = 0;
}

template <class T>
void embed_matrix(const std::vector<T>& A, std::vector<T>& out, size_t a, T x) {
  const size_t b = square_side(A.size());
  ASSERT(a >= b);
  out.assign(a * a, T(0));
  for (size_t i = 0; i < b; ++i)
    std::copy_n(A.begin() + static_cast<std::ptrdiff_t>(i * b), b, out.begin() + static_cast<std::ptrdiff_t>(i * a));
  for (size_t i = b; i < a; ++i) out[i * a + i] = x;
}

// The sum modulo 2^64 of count entries, as a double.
double wrapped_sum(const int64_t* values, size_t count) {
  uint64_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum += static_cast<uint64_t>(values[i]);
  return static_cast<double>(static_cast<int64_t>(sum));
}

}  // namespace

int64_t matrix_rank(std::vector<int64_t>& M, size_t w) {
  if (w == 0) return 0;
  const size_t rows = M.size() / w;
  int64_t rank = 0;
  for (size_t p = 0, q = 0; p < rows && q < w;) {
    if (M[p * w + q] == 0) {
      // Every later row with an entry in column q is swapped with row p in turn.
      bool found = false;
      for (size_t i = p + 1; i < rows; ++i) {
        if (M[i * w + q] == 0) continue;
        swap_rows(M, w, p, i, q);
        found = true;
      }
      if (!found) {
        ++q;
        continue;
      }
    }
    ++rank;
    if (p + 1 == rows) return rank;
    for (size_t i = p + 1; i < rows; ++i)
      if (M[i * w + q] != 0) eliminate_integer_row(M, w, p, i, q);
    ++p;
    ++q;
  }
  return rank;
}

bool is_invertible_matrix(std::vector<Rational>& M) { return invert_square(M, nullptr); }

bool invert_rational_matrix(std::vector<Rational>& M, std::vector<Rational>& out) { return invert_square(M, &out); }

bool row_reduce_with_record(size_t r, std::vector<Rational>& M, std::vector<Rational>& out) {
  return reduce_rows(r, M, &out);
}

bool row_reduce(size_t r, std::vector<Rational>& M) { return reduce_rows(r, M, nullptr); }

bool invert_real_matrix(std::vector<double>& M, std::vector<double>& out) {
  const size_t n = square_side(M.size());
  make_identity(out, n);
  const auto at = [&](size_t i, size_t j) -> double& { return M[i * n + j]; };
  for (size_t i = 0; i < n; ++i) {
    // The largest entry below the diagonal in column i is swapped in; the row's own entry does not
    // compete with it.
    size_t best_row = i;
    double best = 0.0;
    for (size_t k = i + 1; k < n; ++k) {
      if (std::fabs(at(k, i)) > best) {
        best = std::fabs(at(k, i));
        best_row = k;
      }
    }
    if (best > 0.0) {
      swap_rows(M, n, i, best_row, i);
      swap_rows(out, n, i, best_row, 0);
    }
    const double pivot = at(i, i);
    if (pivot == 0.0) return false;
    for (size_t l = i + 1; l < n; ++l) at(i, l) /= pivot;
    for (size_t l = 0; l < n; ++l) out[i * n + l] /= pivot;
    at(i, i) = 1.0;
    for (size_t k = 0; k < n; ++k) {
      if (k == i) continue;
      const double f = at(k, i);
      for (size_t l = i + 1; l < n; ++l) at(k, l) -= f * at(i, l);
      for (size_t l = 0; l < n; ++l) out[k * n + l] -= f * out[i * n + l];
      at(k, i) = 0.0;
    }
  }
  return true;
}

int64_t scale_rational_matrix(const std::vector<Rational>& R, std::vector<int64_t>& out, size_t s) {
  ASSERT(R.size() >= s * s);
  int64_t multiple = 1;
  for (const Rational& x : R) {
    multiple = lcm_or_minus_one(multiple, x.denominator());
    if (multiple < 0) throw_invalid_matrix();
  }
  out.resize(s * s);
  for (size_t k = 0; k < s * s; ++k) {
    const int64_t factor = multiple / R[k].denominator();
    if (multiply_overflows(R[k].numerator(), factor)) throw_invalid_matrix();
    out[k] = R[k].numerator() * factor;
  }
  return multiple;
}

void embed_integer_matrix(const std::vector<int64_t>& A, std::vector<int64_t>& out, size_t a, int64_t x) {
  embed_matrix(A, out, a, x);
}

void embed_real_matrix(const std::vector<double>& A, std::vector<double>& out, size_t a, double x) {
  embed_matrix(A, out, a, x);
}

void normalise_matrix_rows(const std::vector<int64_t>& A, size_t a, std::vector<double>& out, size_t s) {
  ASSERT(s <= a && A.size() >= s * a);
  out.resize(s * s);
  for (size_t i = 0; i < s; ++i) {
    const int64_t* row = A.data() + i * a;
    const double sum = wrapped_sum(row, a);
    for (size_t j = 0; j < s; ++j) out[i * s + j] = static_cast<double>(row[j]) / sum;
  }
}

void normalise_weights(const std::vector<int64_t>& v, std::vector<double>& out) {
  const double sum = wrapped_sum(v.data(), v.size());
  out.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<double>(v[i]) / sum;
}
