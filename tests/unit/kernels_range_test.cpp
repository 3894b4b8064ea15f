// List range clamping: windows from a start and a length, evaluation in both modes (an empty
// window evaluates no element but its digits are consumed in exact mode), and operand bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "expr_constant.h"
#include "expr_random.h"
#include "thrown_message.h"
#include "kernels.h"
#include "kernels_range.h"

namespace {

using Values = std::vector<int64_t>;

TEST(ListRange, ClampedWindows) {
  struct Case {
    int64_t start, length, size, first, last;
  };
  const Case cases[] = {
      {2, 3, 10, 2, 5},
      {-2, 5, 10, 0, 3},
      {8, 5, 10, 8, 10},
      {12, 1, 10, 10, 10},
      {3, plus_infinity, 10, 3, 10},
      {-5, 2, 10, 0, 0},
      {0, 0, 10, 0, 0},
      {minus_infinity, plus_infinity - 1, 10, 0, 0},
      {plus_infinity, plus_infinity - 1, 10, 10, 10},
      {5, plus_infinity - 1, 10, 5, 10},
      {0, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int64_t first = -1, last = -1;
    clamp_list_range(c.start, c.length, c.size, first, last);
    EXPECT_EQ(first, c.first) << c.start << " " << c.length << " " << c.size;
    EXPECT_EQ(last, c.last) << c.start << " " << c.length << " " << c.size;
  }
  int64_t first = 0, last = 0;
  EXPECT_EQ(thrown_message([&] { clamp_list_range(0, -1, 10, first, last); }), "Invalid list range.");
}

TEST(ListRange, EvaluatesOnlyTheWindow) {
  Constant_Expr start(1), length(2);
  Constant_List list(Values{5, 6, 7, 8});
  Values out{99};
  EXPECT_TRUE(evaluate_list_range(start, length, list, out));
  EXPECT_EQ(out, (Values{6, 7}));
  Constant_Expr beyond(4);
  EXPECT_FALSE(evaluate_list_range(beyond, length, list, out));
  EXPECT_TRUE(out.empty());
  Constant_Expr negative(-1);
  EXPECT_EQ(thrown_message([&] { evaluate_list_range(start, negative, list, out); }), "Invalid list range.");
}

TEST(ListRange, ExactPassConsumesTheWholeListsDigits) {
  // Three elements of six outcomes each: 216 outcomes, whatever the window.
  Random_Number_List list(3, 6);
  int64_t capacity = 1000;
  ASSERT_EQ(list.count_outcomes(0, 3, capacity, false), 216);
  for (const int64_t from : {5, 1}) {
    Constant_Expr start(from), length(2);
    Values seen;
    for (int64_t k = 0; k < 216; ++k) {
      int64_t iteration = k, number = 216;
      Values out;
      const bool any = evaluate_list_range_exact(start, length, list, out, iteration, number);
      EXPECT_EQ(iteration, 0);
      EXPECT_EQ(number, 1);
      EXPECT_EQ(any, from == 1);
      if (from == 1) {
        ASSERT_EQ(out.size(), 2u);
        // Element 1 takes the second digit, element 2 the third.
        EXPECT_EQ(out[0], k / 6 % 6);
        EXPECT_EQ(out[1], k / 36);
      } else {
        EXPECT_TRUE(out.empty());
      }
    }
  }
}

TEST(ListRange, OperandBounds) {
  struct Case {
    int64_t size, start_lo, start_hi, length_lo, length_hi;
    int result;
    int64_t first_lo, first_hi, last_lo, last_hi;
  };
  const Case cases[] = {
      {10, 0, 3, -4, -1, -1, 0, 3, -4, -1},  // always negative: nothing changed
      {10, -2, 12, 0, 0, 0, 0, 10, 0, 10},   // length fixed at 0
      {10, 2, 4, 1, 3, 1, 2, 4, 3, 7},
      {10, 10, 20, 0, 5, 0, 10, 10, 10, 10},  // always starts at the end
      {10, minus_infinity, plus_infinity, 0, plus_infinity, 1, 0, 10, 0, 10},
      {10, -8, -5, -3, 4, 0, 0, 0, 0, 0},  // ends before the list
      // The unbounded length reaches the end from the most negative starts too.
      {10, minus_infinity, minus_infinity, plus_infinity, plus_infinity, 1, 0, 0, 10, 10},
      {10, minus_infinity, -3, 2, plus_infinity, 1, 0, 0, 0, 10},
  };
  for (const Case& c : cases) {
    int64_t start_lo = c.start_lo, start_hi = c.start_hi, length_lo = c.length_lo, length_hi = c.length_hi;
    EXPECT_EQ(clamp_range_bounds(c.size, start_lo, start_hi, length_lo, length_hi), c.result) << c.start_lo;
    EXPECT_EQ(start_lo, c.first_lo);
    EXPECT_EQ(start_hi, c.first_hi);
    EXPECT_EQ(length_lo, c.last_lo);
    EXPECT_EQ(length_hi, c.last_hi);
  }
}

}  // namespace
