// Both bounds of an integer node in one walk.
#pragma once

#include <cstdint>

#include "expr_root.h"

struct Value_Range {
  int64_t lower_;
  int64_t upper_;
  bool fixed() const { return lower_ == upper_; }
};

inline constexpr Value_Range UNBOUNDED_RANGE{-INTEGER_BOUND, INTEGER_BOUND};

// Exact ranges of values that wrap modulo 2^64 are computed in 128 bits. A lower bound of
// -INTEGER_BOUND stands for no bound and so also for the most negative value.
using Wide_Integer = __int128;
inline Wide_Integer low_value(int64_t lower) {
  return lower <= -INTEGER_BOUND ? Wide_Integer{-INTEGER_BOUND} - 1 : Wide_Integer{lower};
}
// The bounds of a wrapping result whose exact range is [lo, hi]: none at all when the range
// leaves 64 bits (the value may wrap to anything), never bounds saturated at the ends.
inline Value_Range wrapped_range(Wide_Integer lo, Wide_Integer hi) {
  if (lo < Wide_Integer{-INTEGER_BOUND} - 1 || hi > Wide_Integer{INTEGER_BOUND}) return UNBOUNDED_RANGE;
  return {lo < -INTEGER_BOUND ? -INTEGER_BOUND : static_cast<int64_t>(lo), static_cast<int64_t>(hi)};
}

// Nodes that compute both bounds in one walk over their operands, so that a long
// chain of operators costs time in proportion to its length however often its bounds are read.
class Ranged_Expression {
 public:
  virtual Value_Range value_range() const = 0;

 protected:
  ~Ranged_Expression() = default;
};

// Both bounds of any integer node.
Value_Range range_of(const Expression& node);
