// Real conditionals, logic operators and accumulate: values and the operands left out, the
// exact-mode digits of those operands, bounds, never-returns, rewrites by the first operand's
// bounds (which never change a result) and the state file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "expr_constant.h"
#include "expr_real_accumulate.h"
#include "expr_real_conditionals.h"
#include "expr_real_logic.h"
#include "expr_real_operators.h"
#include "real_test_support.h"
#include "standin_real_constant.h"
#include "thrown_message.h"

using namespace real_test_support;
using test_leaves::Live_Check;

namespace {

Real_Ptr choice_real(double value) { return make_real_constant(value); }
Expr_Ptr choice_integer(int64_t value) { return make_node<Constant_Expr>(value); }

template <class Node, class... Operands>
Real_Ptr choice(Operands... operands) {
  return make_node<Node>(std::move(operands)...);
}

// An integer that reads a variable, fixed by its bounds.
Expr_Ptr known_integer_leaf(char name, int64_t value) {
  return std::make_unique<test_leaves::Leaf>(name, value, value, FLAG_READS, value);
}

// A leaf that counts as evaluated: the tests check which operands ran.
Real_Ptr watched_real(double value) { return known('w', value); }

}  // namespace

TEST(RealChoices, ValuesAndOperandsLeftOut) {
  Live_Check live;
  struct Row {
    Real_Ptr node;
    const char* value;
    int64_t evaluated;  // leaf evaluations
  };
  Row rows[] = {
      {choice<Real_Conditional_Expr>(choice_real(0.0), watched_real(1), watched_real(2)), "2", 1},
      {choice<Real_Conditional_Expr>(choice_real(-0.0), watched_real(1), watched_real(2)), "2", 1},
      {choice<Real_Conditional_Expr>(choice_real(0.5), watched_real(1), watched_real(2)), "1", 1},
      {choice<Real_Expr_Conditional_Expr>(choice_integer(3), watched_real(1), watched_real(2)), "1", 1},
      {choice<Real_Part_Conditional_Expr>(choice_real(0.0), watched_real(3)), "3", 1},
      {choice<Real_Part_Conditional_Expr>(choice_real(2.0), watched_real(3)), "2", 0},
      {choice<Real_Part_Expr_Conditional_Expr>(choice_integer(0), watched_real(3)), "3", 1},
      {choice<Real_Part_Expr_Conditional_Expr>(choice_integer(7), watched_real(3)), "7", 0},
      {choice<Real_Other_Conditional_Expr>(choice_real(2.0), watched_real(3)), "3", 1},
      {choice<Real_Other_Conditional_Expr>(choice_real(0.0), watched_real(3)), "0", 0},
      {choice<Real_Expr_Other_Conditional_Expr>(choice_integer(-1), watched_real(3)), "3", 1},
      {choice<Real_Expr_Other_Conditional_Expr>(choice_integer(0), watched_real(3)), "0", 0},
      {choice<Real_And_Expr>(choice_real(2.5), watched_real(-1)), "1", 1},
      {choice<Real_And_Expr>(choice_real(0.0), watched_real(1)), "0", 0},
      {choice<Real_Expr_And_Expr>(choice_integer(0), watched_real(1)), "0", 0},
      {choice<Real_Or_Expr>(choice_real(-0.0), watched_real(0.0)), "0", 1},
      {choice<Real_Or_Expr>(choice_real(0.5), watched_real(0)), "1", 0},
      {choice<Real_Or_Expr>(choice_real(0.0), watched_real(3)), "1", 1},
      {choice<Real_Expr_Or_Expr>(choice_integer(3), watched_real(0)), "1", 0},
      {choice<Real_Xor_Expr>(choice_real(1.0), watched_real(2)), "0", 1},
      {choice<Real_Xor_Expr>(choice_real(0.0), watched_real(2)), "1", 1},
      {choice<Real_Expr_Xor_Expr>(choice_integer(0), watched_real(0)), "0", 1},
      {choice<Real_Accumulate_Expr>(choice_real(0.0), watched_real(2)), "0", 0},
      {choice<Real_Accumulate_Expr>(choice_real(2.5), counter('c', 1, 1)), "4.5", 3},
      {choice<Real_Accumulate_Expr>(choice_real(-2), counter('c', 1, 1)), "-3", 2},
      {choice<Real_Accumulate_Expr>(choice_real(1e19), watched_real(1)), "Invalid use of function floor.", 0},
      {choice<Real_Accumulate_Expr>(choice_real(9223372036854775808.0), watched_real(1)), "Invalid number.", 0},
      {choice<Real_Expr_Accumulate_Expr>(choice_integer(-3), counter('c', 1, 1)), "-6", 3},
      {choice<Real_Number_Accumulate_Expr>(counter('c', 1, 1), 2), "3", 2},
      {choice<Real_Number_Accumulate_Expr>(watched_real(5), 0), "0", 0},
  };
  for (Row& row : rows) {
    for (const bool exact : {false, true}) {
      Real_Ptr node = row.node->clone();
      real_leaf_evaluations = 0;
      std::string got;
      try {
        int64_t iteration = 0, number = 1;
        got = real_to_shortest_string(exact ? node->evaluate_exact(iteration, number) : node->evaluate());
      } catch (const std::runtime_error& error) {
        got = error.what();
      }
      EXPECT_EQ(got, row.value) << printed(*row.node) << (exact ? " exact" : "");
      EXPECT_EQ(real_leaf_evaluations, row.evaluated) << printed(*row.node) << (exact ? " exact" : "");
    }
  }
}

// Every index of an exact run names one digit per operand, taken or not: the operand left out
// consumes its digit, and the digits of a later operand stay in place.
TEST(RealChoices, ExactModeSkipsTheDigitsOfOperandsLeftOut) {
  Live_Check live;
  // (c?a:b) + later, c in {0,1}, a in {1,2,3}, b in {10..13}, later in {0,100}.
  Real_Ptr full = make_node<Real_Add_Expr>(
      choice<Real_Conditional_Expr>(real_die('c', 0, 1), real_die('a', 1, 3), real_die('b', 10, 13)),
      real_die('l', 0, 1));
  int64_t capacity = INTEGER_BOUND;
  ASSERT_EQ(full->count_outcomes(capacity, false), 48);
  for (int64_t k = 0; k < 48; ++k) {
    int64_t iteration = k, number = 48;
    const int64_t c = k % 2, a = 1 + k / 2 % 3, b = 10 + k / 6 % 4, later = k / 24;
    EXPECT_EQ(full->evaluate_exact(iteration, number), static_cast<double>((c ? a : b) + later)) << k;
  }
  // (c&y) + later and (c|y) + later: y left out when c settles the result.
  for (const bool is_or : {false, true}) {
    Real_Ptr inner = is_or ? choice<Real_Or_Expr>(real_die('c', 0, 1), real_die('y', 0, 2))
                           : choice<Real_And_Expr>(real_die('c', 0, 1), real_die('y', 0, 2));
    Real_Ptr node = make_node<Real_Add_Expr>(std::move(inner), real_die('l', 0, 1));
    for (int64_t k = 0; k < 12; ++k) {
      int64_t iteration = k, number = 12;
      const bool c = k % 2 != 0, y = k / 2 % 3 != 0;
      const double expected = (is_or ? (c || y) : (c && y)) + static_cast<double>(k / 6) * 1;
      EXPECT_EQ(node->evaluate_exact(iteration, number), expected) << (is_or ? "or " : "and ") << k;
    }
  }
  // (c??y) + later and (c?:y) + later.
  for (const bool is_other : {false, true}) {
    Real_Ptr inner = is_other ? choice<Real_Other_Conditional_Expr>(real_die('c', 0, 1), real_die('y', 5, 7))
                              : choice<Real_Part_Conditional_Expr>(real_die('c', 0, 1), real_die('y', 5, 7));
    Real_Ptr node = make_node<Real_Add_Expr>(std::move(inner), real_die('l', 0, 1));
    for (int64_t k = 0; k < 12; ++k) {
      int64_t iteration = k, number = 12;
      const int64_t c = k % 2, y = 5 + k / 2 % 3, later = k / 6;
      const double expected = static_cast<double>((is_other ? (c ? y : 0) : (c ? c : y)) + later);
      EXPECT_EQ(node->evaluate_exact(iteration, number), expected) << (is_other ? "?? " : "?: ") << k;
    }
  }
}

TEST(RealChoices, AccumulateCountsIndependentCopiesInExactMode) {
  Live_Check live;
  struct Row {
    Real_Ptr node;
    int64_t outcomes;
    std::map<std::string, int64_t> some_weights;
  };
  Row rows[] = {
      {choice<Real_Accumulate_Expr>(choice_real(3), real_die('y', 1, 6)), 216, {{"3", 1}, {"10", 27}, {"18", 1}}},
      {choice<Real_Accumulate_Expr>(choice_real(2.5), real_die('y', 1, 6)), 216, {{"2.5", 1}, {"15", 1}}},
      {choice<Real_Accumulate_Expr>(choice_real(-2), real_die('y', 1, 2)), 4, {{"-2", 1}, {"-3", 2}, {"-4", 1}}},
      {choice<Real_Expr_Accumulate_Expr>(choice_integer(2), real_die('y', 1, 2)), 4, {{"3", 2}}},
      {choice<Real_Number_Accumulate_Expr>(real_die('y', 1, 6), -3), 216, {{"-3", 1}, {"-10", 27}}},
      {choice<Real_Accumulate_Expr>(real_die('c', 0, 2), choice_real(1.5)), 3, {{"0", 1}, {"1.5", 1}, {"3", 1}}},
  };
  for (Row& row : rows) {
    int64_t capacity = INTEGER_BOUND;
    EXPECT_EQ(row.node->count_outcomes(capacity, false), row.outcomes) << printed(*row.node);
    const std::map<std::string, int64_t> weights = real_outcome_weights(*row.node);
    for (const auto& [value, weight] : row.some_weights) EXPECT_EQ(weights.at(value), weight) << value;
  }
  // A count that varies cannot say how many copies of a random term it stands for.
  Real_Ptr varying = choice<Real_Accumulate_Expr>(real_die('c', 0, 2), real_die('y', 1, 2));
  EXPECT_EQ(thrown_message([&] {
              int64_t capacity = INTEGER_BOUND;
              varying->count_outcomes(capacity, false);
            }),
            "Operator @= cannot be used in that way in exact mode.");
}

TEST(RealChoices, BoundsAndNeverReturns) {
  Live_Check live;
  const Property_Word ENDS = FLAG_MAY_END;
  auto ending = [&] { return std::make_unique<Real_Range_Leaf>('v', 0, 0, ENDS, 0); };
  struct Row {
    Real_Ptr node;
    double lower, upper;
    bool never_returns;
  };
  Row rows[] = {
      {choice<Real_Conditional_Expr>(ranged('p', -9, 9), ranged('a', 1, 2), ranged('b', -3, 0)), -3, 2, false},
      {choice<Real_Expr_Conditional_Expr>(choice_integer(1), ranged('a', 1, 2), ranged('b', 4, 5)), 1, 5, false},
      {choice<Real_Conditional_Expr>(ranged('p', 0, 1), ending(), ending()), 0, 0, true},
      {choice<Real_Part_Conditional_Expr>(ranged('x', 2, 3), ranged('y', 5, 6)), 2, 6, false},
      {choice<Real_Part_Expr_Conditional_Expr>(choice_integer(-4), ranged('y', 5, 6)), -4, 6, false},
      {choice<Real_Part_Conditional_Expr>(ranged('x', 2, 3), ending()), 0, 3, false},
      {choice<Real_Part_Conditional_Expr>(ranged('x', 0, 0), ending()), 0, 0, true},
      {choice<Real_Other_Conditional_Expr>(ranged('x', -1, 1), ranged('y', 5, 6)), 0, 6, false},
      {choice<Real_Other_Conditional_Expr>(ranged('x', 1, 2), ending()), 0, 0, true},
      {choice<Real_Other_Conditional_Expr>(ranged('x', 0, 0), ending()), 0, 0, false},
      {choice<Real_And_Expr>(ranged('x', 2, 3), ending()), 0, 1, false},
      {choice<Real_Xor_Expr>(ranged('x', 2, 3), ending()), 0, 1, true},
      {choice<Real_Accumulate_Expr>(ranged('x', -2, 3), ranged('y', 1, 2)), -4, 6, false},
      {choice<Real_Expr_Accumulate_Expr>(choice_integer(3), ranged('y', 1, 2)), 3, 6, false},
      {choice<Real_Number_Accumulate_Expr>(ranged('y', 1, 2), -3), -6, -3, false},
      {choice<Real_Number_Accumulate_Expr>(ending(), 0), 0, 0, false},
      {choice<Real_Number_Accumulate_Expr>(ending(), 2), 0, 0, true},
  };
  for (Row& row : rows) {
    EXPECT_EQ(row.node->lower_bound(), row.lower) << printed(*row.node);
    EXPECT_EQ(row.node->upper_bound(), row.upper) << printed(*row.node);
    EXPECT_EQ(row.node->never_returns(), row.never_returns) << printed(*row.node);
  }
}

// Each rewrite gives the value the node gave, after the same operand evaluations.
TEST(RealChoices, RewritesByTheFirstOperandsBounds) {
  Live_Check live;
  struct Row {
    Real_Ptr node;
    const char* rewritten;
  };
  Row rows[] = {
      {choice<Real_Conditional_Expr>(ranged('x', 1, 5, 1), known('a', 2), known('b', 3)), "(x;a)"},
      {choice<Real_Conditional_Expr>(known('x', 0), known('a', 2), known('b', 3)), "(x;b)"},
      {choice<Real_Conditional_Expr>(ranged('x', 0, 5, 1), known('a', 2), choice_real(0)), "(x??a)"},
      {choice<Real_Conditional_Expr>(ranged('x', 0, 5, 0), known('a', 2), choice_real(-0.0)), "(x?a:-0)"},
      {choice<Real_Conditional_Expr>(ranged('x', 0, 5, 0), known('a', 2), known('y', 0)), "(x?a:y)"},
      {choice<Real_Expr_Conditional_Expr>(known_integer_leaf('i', 0), known('a', 2), known('b', 3)), "([i];b)"},
      {choice<Real_Expr_Other_Conditional_Expr>(known_integer_leaf('i', 0), known('y', 3)), "real(i)"},
      {choice<Real_Expr_And_Expr>(known_integer_leaf('i', 2), known('y', 3)), "([i];boolean(y))"},
      {choice<Real_Expr_Xor_Expr>(known_integer_leaf('i', 2), known('y', 3)), "([i];(!y))"},
      {choice<Real_Expr_Or_Expr>(known_integer_leaf('i', -2), known('y', 3)), "([i];1)"},
      {choice<Real_Expr_Accumulate_Expr>(known_integer_leaf('i', -1), known('y', 3)), "([i];(-y))"},
      {choice<Real_Expr_Accumulate_Expr>(known_integer_leaf('i', 1), known('y', 3)), "([i];y)"},
      {choice<Real_Expr_Accumulate_Expr>(known_integer_leaf('i', 0), known('y', 3)), "([i];0)"},
      {choice<Real_Expr_Accumulate_Expr>(make_node<test_leaves::Leaf>('i', -1, 1, FLAG_READS, 1), known('y', 3)),
       "([i]@y)"},
      {choice<Real_Part_Conditional_Expr>(ranged('x', 1, 5, 4), known('y', 2)), "x"},
      {choice<Real_Part_Conditional_Expr>(known('x', 0), known('y', 2)), "(x;y)"},
      {choice<Real_Part_Expr_Conditional_Expr>(choice_integer(7), known('y', 2)), "7"},
      {choice<Real_Other_Conditional_Expr>(ranged('x', -5, -1, -2), known('y', 2)), "(x;y)"},
      {choice<Real_Other_Conditional_Expr>(known('x', 0), known('y', 2)), "x"},
      {choice<Real_And_Expr>(ranged('x', 1, 5, 2), known('y', 3)), "(x;boolean(y))"},
      {choice<Real_And_Expr>(known('x', 0), known('y', 3)), "x"},
      {choice<Real_Or_Expr>(ranged('x', 1, 5, 2), known('y', 3)), "(x;1)"},
      {choice<Real_Or_Expr>(known('x', 0), known('y', 3)), "(x;boolean(y))"},
      {choice<Real_Xor_Expr>(ranged('x', 1, 5, 2), known('y', 3)), "(x;(!y))"},
      {choice<Real_Xor_Expr>(known('x', 0), known('y', 3)), "(x;boolean(y))"},
      {choice<Real_Xor_Expr>(ranged('x', 0, 5, 2), known('y', 3)), "(x^y)"},
      {choice<Real_Accumulate_Expr>(known('x', 0), known('y', 3)), "x"},
      {choice<Real_Accumulate_Expr>(ranged('x', 0.25, 0.5, 0.5), known('y', 3)), "(x*y)"},
      {choice<Real_Accumulate_Expr>(ranged('x', -1, -0.5, -1), known('y', 3)), "(x*y)"},
      {choice<Real_Accumulate_Expr>(ranged('x', 0, 1, 1), known('y', 3)), "(x@y)"},
      {choice<Real_Number_Accumulate_Expr>(known('y', 3), -1), "(-y)"},
      {choice<Real_Number_Accumulate_Expr>(known('y', 3), 1), "y"},
      {choice<Real_Number_Accumulate_Expr>(known('y', 3), 0), "0"},
      {choice<Real_Number_Accumulate_Expr>(known('y', 3), 4), "([4]@y)"},
      {choice<Real_Expr_Accumulate_Expr>(choice_integer(5), known('y', 3)), "([5]@y)"},
  };
  for (Row& row : rows) {
    const std::string before = real_outcome(*row.node->clone());
    Real_Ptr after = real_rewrite_once(std::move(row.node));
    EXPECT_EQ(printed(*after), row.rewritten);
    EXPECT_EQ(real_outcome(*after), before) << row.rewritten;
  }
}

TEST(RealChoices, StateRecordsReadBack) {
  Live_Check live;
  Real_Ptr nodes[] = {
      choice<Real_Conditional_Expr>(ranged('p', 0, 1), ranged('a', 0, 1), choice_real(0.1)),
      choice<Real_Expr_Conditional_Expr>(choice_integer(1), ranged('a', 0, 1), choice_real(2)),
      choice<Real_Part_Conditional_Expr>(ranged('x', 0, 1), choice_real(2)),
      choice<Real_Part_Expr_Conditional_Expr>(choice_integer(1), choice_real(2)),
      choice<Real_Other_Conditional_Expr>(ranged('x', 0, 1), choice_real(2)),
      choice<Real_Expr_Other_Conditional_Expr>(choice_integer(1), choice_real(2)),
      choice<Real_And_Expr>(ranged('x', 0, 1), choice_real(2)),
      choice<Real_Expr_And_Expr>(choice_integer(1), choice_real(2)),
      choice<Real_Xor_Expr>(ranged('x', 0, 1), choice_real(2)),
      choice<Real_Expr_Xor_Expr>(choice_integer(1), choice_real(2)),
      choice<Real_Or_Expr>(ranged('x', 0, 1), choice_real(2)),
      choice<Real_Expr_Or_Expr>(choice_integer(1), choice_real(2)),
      choice<Real_Accumulate_Expr>(ranged('x', 0, 1), choice_real(2)),
      choice<Real_Expr_Accumulate_Expr>(choice_integer(1), choice_real(2)),
      choice<Real_Number_Accumulate_Expr>(choice_real(2), -7),
  };
  const char* prints[] = {"(p?a:0.1)", "([1]?a:2)", "(x?:2)", "([1]?:2)", "(x??2)", "([1]??2)", "(x&2)", "([1]&2)",
                          "(x^2)", "([1]^2)", "(x|2)", "([1]|2)", "(x@2)", "([1]@2)", "([-7]@2)"};
  for (size_t k = 0; k < std::size(nodes); ++k) {
    EXPECT_EQ(printed(*nodes[k]), prints[k]);
    expect_real_round_trip(*nodes[k]);
  }
}
