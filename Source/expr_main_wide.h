// Exact ranges of integer results in 128 bits, for the operators whose value may wrap or fail.
// A lower bound of -9223372036854775807 stands for no bound, and so also for the most negative
// value, which wrapping arithmetic can produce.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "expr_range.h"

namespace main_wide {

using Wide = __int128;

inline constexpr int64_t MAX = INTEGER_BOUND;
inline constexpr Wide WIDE_MIN = std::numeric_limits<int64_t>::min();
inline constexpr Wide WIDE_MAX = std::numeric_limits<int64_t>::max();

inline Wide low_value(int64_t lower) { return lower <= -MAX ? WIDE_MIN : Wide{lower}; }

// Whether an exact result lies in [-9223372036854775807, 9223372036854775807].
inline bool in_range(Wide value) { return value >= -MAX && value <= MAX; }

// The bounds of a wrapping result whose exact range is [lo, hi]: none when it may wrap.
inline Value_Range wrapped_range(Wide lo, Wide hi) {
  if (lo < WIDE_MIN || hi > WIDE_MAX) return UNBOUNDED_RANGE;
  return {lo < -MAX ? -MAX : static_cast<int64_t>(lo), static_cast<int64_t>(hi)};
}

// The bounds of a checked result whose exact range is [lo, hi]: values outside the range fail,
// so the bounds saturate.
inline Value_Range saturated_range(Wide lo, Wide hi) {
  const auto clamp = [](Wide v) { return static_cast<int64_t>(std::clamp<Wide>(v, -MAX, MAX)); };
  return {clamp(lo), clamp(hi)};
}

// The exact range of |d| for d in [lo, hi].
inline void absolute_range(Wide& lo, Wide& hi) {
  const Wide upper = std::max(-lo, hi);
  lo = hi < 0 ? -hi : (lo > 0 ? lo : 0);
  hi = upper;
}

// The exact range of the products of [a_lo, a_hi] and [b_lo, b_hi].
inline void product_corners(Wide a_lo, Wide a_hi, Wide b_lo, Wide b_hi, Wide& lo, Wide& hi) {
  const Wide corners[] = {a_lo * b_lo, a_lo * b_hi, a_hi * b_lo, a_hi * b_hi};
  lo = *std::min_element(std::begin(corners), std::end(corners));
  hi = *std::max_element(std::begin(corners), std::end(corners));
}

inline Value_Range product_range(Wide a_lo, Wide a_hi, Wide b_lo, Wide b_hi) {
  Wide lo = 0;
  Wide hi = 0;
  product_corners(a_lo, a_hi, b_lo, b_hi, lo, hi);
  return wrapped_range(lo, hi);
}

}  // namespace main_wide
