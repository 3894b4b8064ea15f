// Real arithmetic operators: values and failures in both evaluation modes, saturating bounds,
// the divisor's may-fail bit, discarded values, the rewrites by bounds (which keep both operands
// evaluated) and the state file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "expr_real_operators.h"
#include "expr_sequence.h"
#include "real_test_support.h"
#include "standin_real_constant.h"

using namespace real_test_support;
using test_leaves::Live_Check;

namespace {

Real_Ptr operator_test_real(double value) { return make_real_constant(value); }

template <class Node>
Real_Ptr real_operator_node(Real_Ptr x, Real_Ptr y) {
  return make_node<Node>(std::move(x), std::move(y));
}

using Real_Operator_Builder = std::function<Real_Ptr(Real_Ptr, Real_Ptr)>;

const Real_Operator_Builder REAL_ADD = real_operator_node<Real_Add_Expr>;
const Real_Operator_Builder REAL_SUBTRACT = real_operator_node<Real_Subtract_Expr>;
const Real_Operator_Builder REAL_DIFFERENCE = real_operator_node<Real_Difference_Expr>;
const Real_Operator_Builder REAL_MULTIPLY = real_operator_node<Real_Multiply_Expr>;
const Real_Operator_Builder REAL_DIVIDE = real_operator_node<Real_Divide_Expr>;
const Real_Operator_Builder REAL_MODULO = real_operator_node<Real_Modulo_Expr>;

}  // namespace

TEST(RealOperators, ValuesAndFailuresInBothModes) {
  Live_Check live;
  struct Row {
    const Real_Operator_Builder& make;
    double x, y;
    const char* expected;
  } rows[] = {
      {REAL_ADD, 2, 3.5, "5.5"},          {REAL_SUBTRACT, 1, 2.5, "-1.5"},     {REAL_DIFFERENCE, 3, 5, "2"},
      {REAL_DIFFERENCE, 5, 3, "2"},       {REAL_MULTIPLY, 2.5, -4, "-10"},     {REAL_DIVIDE, 7, 2, "3.5"},
      {REAL_DIVIDE, 1, 0, "Invalid division."},                           {REAL_DIVIDE, 0, -0.0, "Invalid division."},
      {REAL_MODULO, 7.5, -2, "1.5"},      {REAL_MODULO, -7.5, 2, "0.5"},       {REAL_MODULO, -7.5, -2, "0.5"},
      {REAL_MODULO, 1, 0, "Invalid modulus."},
  };
  for (const Row& row : rows) {
    Real_Ptr node = row.make(operator_test_real(row.x), operator_test_real(row.y));
    EXPECT_EQ(real_outcome(*node), row.expected) << printed(*node);
    int64_t iteration = 0, number = 1;
    std::string exact;
    try {
      exact = real_to_shortest_string(node->evaluate_exact(iteration, number));
    } catch (const std::runtime_error& error) {
      exact = error.what();
    }
    EXPECT_EQ(exact, row.expected) << printed(*node);
  }
  // No operator checks its own result: an overflow passes on as an infinity.
  EXPECT_TRUE(std::isinf(REAL_ADD(operator_test_real(1e308), operator_test_real(1e308))->evaluate()));
  EXPECT_TRUE(std::isinf(REAL_MULTIPLY(operator_test_real(-1e308), operator_test_real(10))->evaluate()));
}

TEST(RealOperators, BoundsSaturateAndFollowTheOperands) {
  Live_Check live;
  constexpr double M = REAL_BOUND;
  struct Row {
    const Real_Operator_Builder& make;
    double xl, xu, yl, yu;
    double lower, upper;
  } rows[] = {
      {REAL_ADD, 1, 2, 10, 20, 11, 22},
      {REAL_ADD, 0, M, 1, 1, 1, M},
      {REAL_ADD, -M, 0, -M, 0, -M, 0},
      {REAL_SUBTRACT, 1, 2, 10, 20, -19, -8},
      {REAL_SUBTRACT, -M, 0, 1, M, -M, -1},
      {REAL_DIFFERENCE, 0, 10, 11, 20, 1, 20},
      {REAL_DIFFERENCE, 0, 10, -5, 5, 0, 15},
      {REAL_DIFFERENCE, 11, 20, 0, 10, 1, 20},
      {REAL_DIFFERENCE, -M, M, 0, 0, 0, M},
      {REAL_MULTIPLY, -2, 3, 4, 5, -10, 15},
      {REAL_MULTIPLY, 2, M, 2, 3, 4, M},
      {REAL_DIVIDE, 1, 2, 4, 8, 0.125, 0.5},
      {REAL_DIVIDE, -2, -1, 4, 8, -0.5, -0.125},
      {REAL_DIVIDE, 1, 2, -1, 1, -M, M},
      {REAL_DIVIDE, 0, 0, -1, 1, 0, 0},
      {REAL_DIVIDE, 1, 2, 0, 1, 1, M},
      {REAL_MODULO, -100, 100, 4, 9, 0, 9},
      {REAL_MODULO, -100, 100, -9, 4, 0, 9},
      {REAL_MODULO, 1, 2, 0, 0, 0, M},
  };
  for (const Row& row : rows) {
    Real_Ptr node = row.make(ranged('x', row.xl, row.xu), ranged('y', row.yl, row.yu));
    EXPECT_EQ(node->lower_bound(), row.lower) << printed(*node) << " over [" << row.xl << "," << row.xu << "] ["
                                              << row.yl << "," << row.yu << "]";
    EXPECT_EQ(node->upper_bound(), row.upper) << printed(*node) << " over [" << row.xl << "," << row.xu << "] ["
                                              << row.yl << "," << row.yu << "]";
  }
}

TEST(RealOperators, DivisorRangeDecidesTheMayFailBit) {
  Live_Check live;
  struct Row {
    const Real_Operator_Builder& make;
    double yl, yu;
    bool may_fail;
  } rows[] = {
      {REAL_DIVIDE, 0, 1, true},     {REAL_DIVIDE, 0.5, 1, false}, {REAL_DIVIDE, -1, -0.0, true},
      {REAL_MODULO, -3, 3, true},    {REAL_MODULO, 1, 2, false},   {REAL_ADD, 0, 0, false},
      {REAL_MULTIPLY, -1, 1, false},
  };
  for (const Row& row : rows) {
    Real_Ptr node = row.make(ranged('x', 0, 1), ranged('y', row.yl, row.yu));
    EXPECT_EQ((node->flags() & FLAG_MAY_FAIL) != 0, row.may_fail) << printed(*node);
    const bool divides = &row.make == &REAL_DIVIDE || &row.make == &REAL_MODULO;
    EXPECT_EQ((node->static_flags() & FLAG_MAY_FAIL) != 0, divides) << printed(*node);
    EXPECT_EQ(node->flags() & FLAG_READS, FLAG_READS);
  }
}

TEST(RealOperators, DiscardedValueKeepsOperandsOrTheFailingNode) {
  Live_Check live;
  for (const Real_Operator_Builder* make : {&REAL_ADD, &REAL_SUBTRACT, &REAL_DIFFERENCE, &REAL_MULTIPLY}) {
    Real_Ptr node = (*make)(ranged('x', 0, 1), ranged('y', 0, 1));
    Any_Expression effects = side_effects(std::move(node));
    ASSERT_TRUE(effects.real_);
    EXPECT_EQ(printed(*effects.real_), "(x;y)");
  }
  for (const Real_Operator_Builder* make : {&REAL_DIVIDE, &REAL_MODULO}) {
    Real_Ptr node = (*make)(ranged('x', 0, 1), ranged('y', 1, 2));
    const std::string text = printed(*node);
    Any_Expression effects = side_effects(std::move(node));
    ASSERT_TRUE(effects.real_);
    EXPECT_EQ(printed(*effects.real_), text);
  }
}

// Each rewrite keeps both operands, in order, and never changes the value.
TEST(RealOperators, RewritesByBoundsKeepBothOperands) {
  Live_Check live;
  struct Row {
    const Real_Operator_Builder& make;
    double xl, xu, yl, yu;
    const char* rewritten;
  } rows[] = {
      {REAL_ADD, 0, 0, 1, 5, "(x;y)"},
      {REAL_ADD, 1, 5, 0, 0, "return0(x,y)"},
      {REAL_ADD, 1, 5, 1, 5, "(x+y)"},
      {REAL_SUBTRACT, 0, 0, 1, 5, "(x;(-y))"},
      {REAL_SUBTRACT, 1, 5, 0, 0, "return0(x,y)"},
      {REAL_DIFFERENCE, 0, 0, -5, 5, "(x;abs(y))"},
      {REAL_DIFFERENCE, -5, 5, 0, 0, "return0(abs(x),y)"},
      {REAL_DIFFERENCE, 5, 9, 1, 5, "(x-y)"},
      {REAL_DIFFERENCE, 1, 5, 5, 9, "((-x)+y)"},
      {REAL_DIFFERENCE, 1, 5, 4, 9, "(x~y)"},
      {REAL_MULTIPLY, 0, 0, 1, 5, "return0(x,y)"},
      {REAL_MULTIPLY, 1, 1, 1, 5, "(x;y)"},
      {REAL_MULTIPLY, -1, -1, 1, 5, "(x;(-y))"},
      {REAL_MULTIPLY, 1, 5, 0, 0, "(x;y)"},
      {REAL_MULTIPLY, 1, 5, 1, 1, "return0(x,y)"},
      {REAL_MULTIPLY, 1, 5, -1, -1, "return0((-x),y)"},
      {REAL_DIVIDE, 1, 5, 0, 0, "(x;(y;error))"},
      {REAL_DIVIDE, 0, 0, 1, 5, "return0(x,y)"},
      {REAL_DIVIDE, 0, 0, -1, 5, "(x/y)"},
      {REAL_DIVIDE, 1, 5, 1, 1, "return0(x,y)"},
      {REAL_DIVIDE, 1, 5, -1, -1, "return0((-x),y)"},
      {REAL_MODULO, 1, 5, 0, 0, "(x;(y;error))"},
      {REAL_MODULO, 0, 3, 4, 9, "return0(x,y)"},
      {REAL_MODULO, 0, 3, -9, -4, "return0(x,y)"},
      {REAL_MODULO, 0, 3, -9, 4, "(x%y)"},
      {REAL_MODULO, -1, 3, 4, 9, "(x%y)"},
  };
  for (const Row& row : rows) {
    const double x = row.xl == row.xu ? row.xl : row.xu;
    const double y = row.yl == row.yu ? row.yl : row.yu;
    Real_Ptr node = row.make(ranged('x', row.xl, row.xu, x), ranged('y', row.yl, row.yu, y));
    const std::string before = real_outcome(*node);
    real_leaf_evaluations = 0;
    Real_Ptr after = real_rewrite_once(std::move(node));
    EXPECT_EQ(printed(*after), row.rewritten);
    EXPECT_EQ(real_outcome(*after), before) << row.rewritten;
    EXPECT_EQ(real_leaf_evaluations, 2) << row.rewritten;
  }
}

TEST(RealOperators, ConstantZeroDivisorFailsWithTheRunTimeMessage) {
  Live_Check live;
  for (const Real_Operator_Builder* make : {&REAL_DIVIDE, &REAL_MODULO}) {
    Real_Ptr node = (*make)(ranged('x', 1, 5, 2), known('y', 0));
    const std::string message = real_outcome(*node);
    Real_Ptr after = real_rewrite_once(std::move(node));
    EXPECT_EQ(real_outcome(*after), message);
  }
}

TEST(RealOperators, StateRecordsReadBack) {
  Live_Check live;
  for (const Real_Operator_Builder* make : {&REAL_ADD, &REAL_SUBTRACT, &REAL_DIFFERENCE, &REAL_MULTIPLY, &REAL_DIVIDE, &REAL_MODULO}) {
    Real_Ptr node = (*make)(ranged('x', 0, 1), operator_test_real(0.1));
    expect_real_round_trip(*node);
  }
}
