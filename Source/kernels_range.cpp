// List range clamping: see kernels_range.h.
#include "kernels_range.h"

#include <algorithm>
#include <stdexcept>

#include "expr_root.h"
#include "kernels.h"

namespace {

int64_t clamp_to_size(int64_t x, int64_t size) { return std::clamp<int64_t>(x, 0, size); }

struct Window {
  size_t first;
  size_t last;
  size_t size;
};

template <class Evaluate>
Window list_window(Expression& start, Expression& length, const List_Expression& list, Evaluate evaluate) {
  const size_t size = list.size();
  const int64_t s = evaluate(start);
  const int64_t l = evaluate(length);
  int64_t first = 0;
  int64_t last = 0;
  clamp_list_range(s, l, static_cast<int64_t>(size), first, last);
  return {static_cast<size_t>(first), static_cast<size_t>(last), size};
}

}  // namespace

void clamp_list_range(int64_t start, int64_t length, int64_t size, int64_t& first, int64_t& last) {
  if (length < 0) throw std::runtime_error("Invalid list range.");
  first = clamp_to_size(start, size);
  if (length == plus_infinity) {
    last = size;
  } else if (start > 0) {
    last = start + std::min(size - start, length);
  } else {
    last = clamp_to_size(start + length, size);
  }
}

bool evaluate_list_range(Expression& start, Expression& length, List_Expression& list, std::vector<int64_t>& out) {
  const Window window = list_window(start, length, list, [](Expression& x) { return x.evaluate(); });
  out.clear();
  if (window.first == window.last) return false;
  list.evaluate(out, window.first, window.last);
  return true;
}

bool evaluate_list_range_exact(Expression& start, Expression& length, List_Expression& list,
                               std::vector<int64_t>& out, int64_t& iteration, int64_t& number) {
  const Window window =
      list_window(start, length, list, [&](Expression& x) { return x.evaluate_exact(iteration, number); });
  out.clear();
  if (window.first == window.last) {
    // The elements are not evaluated, but their digits are the list's all the same.
    if (window.size != 0) iteration /= list.count_outcomes(0, window.size, number, false);
    return false;
  }
  list.evaluate_exact(out, window.first, window.last, 0, window.size, iteration, number);
  return true;
}

int clamp_range_bounds(int64_t size, int64_t& start_lo, int64_t& start_hi, int64_t& length_lo, int64_t& length_hi) {
  if (length_hi < 0) return -1;
  if (length_lo == 0 && length_hi == 0) {
    start_lo = clamp_to_size(start_lo, size);
    start_hi = clamp_to_size(start_hi, size);
    length_lo = start_lo;
    length_hi = start_hi;
    return 0;
  }
  // The unbounded length reaches the end from any start, also from a start bound that the sum
  // would take for minus infinity.
  const auto last_of = [size](int64_t start, int64_t length) {
    return length == plus_infinity ? size : clamp_to_size(add_with_infinity(start, std::max<int64_t>(length, 0)), size);
  };
  length_lo = last_of(start_lo, length_lo);
  length_hi = last_of(start_hi, length_hi);
  start_lo = clamp_to_size(start_lo, size);
  start_hi = clamp_to_size(start_hi, size);
  if (length_hi < start_lo) return -1;
  return length_hi == start_lo ? 0 : 1;
}
