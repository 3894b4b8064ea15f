// Regression tests for faults found by the fuzz targets of tests/fuzz (one group per finding).
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "expr_main.h"
#include "expr_root.h"
#include "expr_side.h"
#include "expr_test_leaves.h"
#include "expr_utils.h"
#include "state.h"
#include "../fuzz/fuzz_numbers.h"

namespace {

// State files: a node whose operand is written as the empty name (the line 0) is incomplete and
// must fail with the state-file error instead of being used.
TEST(FuzzFindings, StateNodeWithEmptyOperandIsInvalid) {
  register_all_state_readers();
  const char* lists[] = {"6\nrepeat\n21\n0\n", "4\nsort\n0\n", "4\n{..}\n2\n1\n~\n5\n0\n"};
  for (const char* text : lists) {
    std::istringstream in(text);
    std::unique_ptr<List_Expression> node;
    try {
      read_state_list_expression(in, node);
      ADD_FAILURE() << "read: " << text;
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), state_file_error_text("Invalid expression.")) << text;
    }
    EXPECT_FALSE(node);
    EXPECT_FALSE(List_Expression::constructed() || Expression::constructed()) << text;
  }
}

// "!!!...!e": the bounds of a long chain of negations come in linear time (they took time
// exponential in the chain's length, so that some thirty "!" hung the compile step).
TEST(FuzzFindings, BoundsOfLongNegationChainsAreQuick) {
  struct Case {
    int64_t lower, upper;      // of the operand
    int64_t even_lower, even_upper;  // of an even number of negations
    int64_t odd_lower, odd_upper;    // of an odd number
  } cases[] = {{-2, 2, 0, 1, 0, 1}, {0, 0, 0, 0, 1, 1}, {1, 6, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    Expr_Ptr chain = std::make_unique<test_leaves::Leaf>('a', c.lower, c.upper, 0, 0);
    for (int depth = 1; depth <= 200; ++depth) {
      chain = std::make_unique<Not_Expr>(std::move(chain));
      const bool odd = depth % 2 == 1;
      ASSERT_EQ(chain->lower_bound(), odd ? c.odd_lower : c.even_lower) << depth;
      ASSERT_EQ(chain->upper_bound(), odd ? c.odd_upper : c.even_upper) << depth;
    }
  }
}

// "-xdo_sum(...)+..." and the like: operators of different families mixed in one long chain.
// A node that read an operand's two bounds apart made every level of the chain walk the rest of it
// twice (a repeat loop four times), so forty levels took forever. Each level now reads both bounds
// of its operands once.
TEST(FuzzFindings, BoundsOfLongMixedChainsAreQuick) {
  Expr_Ptr chain = std::make_unique<test_leaves::Leaf>('a', 1, 6, 0, 0);
  for (int depth = 1; depth <= 60; ++depth) {
    Expr_Ptr negated = std::make_unique<Negate_Expr>(std::move(chain));
    Expr_Ptr count = std::make_unique<test_leaves::Leaf>('b', 1, 2, 0, 0);
    Expr_Ptr loop = std::make_unique<Loop_Sum_Function>(std::move(count), std::move(negated));
    Expr_Ptr summed = std::make_unique<Do_Sum_Function>(std::move(loop), 1);
    chain = std::make_unique<Add_Expr>(std::move(summed), std::make_unique<test_leaves::Leaf>('c', 0, 1, 0, 0));
    ASSERT_LE(chain->lower_bound(), chain->upper_bound()) << depth;
  }
  EXPECT_LT(chain->upper_bound(), INTEGER_BOUND);
}

// The fuzz filters read numbers as the grammar does: "_" separates digits unless a letter or
// another "_" follows, so a die of 64,460,004 faces written with a separator is seen as large.
TEST(FuzzFindings, NumberFilterReadsSeparators) {
  const struct {
    const char* text;
    bool large;
  } cases[] = {{"da644_60004", true}, {"644_60004_", true}, {"d6+131071", false}, {"d6+131072", true},
               {"64_4__60004", false}, {"644_a60004", false}, {"1_2_3_4_5_6_7", true}, {"99999999999999999999", false},
               {"0000000000000000000000000000007", false}};
  for (const auto& c : cases)
    EXPECT_EQ(has_number_between(c.text, std::uint64_t{1} << 17, std::uint64_t{1} << 60), c.large) << c.text;
}

}  // namespace
