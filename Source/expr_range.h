// Both bounds of an integer node in one walk.
#pragma once

#include <cstdint>

#include "expr_root.h"

struct Value_Range {
  int64_t lower_;
  int64_t upper_;
  bool fixed() const { return single_value(lower_, upper_); }
};

inline constexpr Value_Range UNBOUNDED_RANGE{-INTEGER_BOUND, INTEGER_BOUND};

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
