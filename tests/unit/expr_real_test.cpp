// The real family's constant leaf, finiteness test, shared rewrite helpers and state names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "expr_real.h"
#include "expr_real_limits.h"
#include "expr_sequence.h"
#include "expr_test_leaves.h"
#include "standin_return_nodes.h"

namespace {

using namespace test_leaves;

std::string real_family_failure(Real_Expression& node) {
  try {
    node.evaluate();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(RealFamily, ConstantsOfValuesThatAreNotFiniteFailWhenEvaluated) {
  Live_Check live;
  const double inf = std::numeric_limits<double>::infinity();
  for (double value : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    Real_Ptr node = make_real_constant(value);
    EXPECT_EQ(dynamic_cast<Constant_Real*>(node.get()), nullptr);
    EXPECT_EQ(real_family_failure(*node), "Invalid number.") << value;
  }
  Real_Ptr zero = make_real_constant(-0.0);
  auto* constant = dynamic_cast<Constant_Real*>(zero.get());
  ASSERT_NE(constant, nullptr);
  EXPECT_TRUE(std::signbit(constant->evaluate()));
  EXPECT_EQ(printed(*zero), "-0");
}

TEST(RealFamily, ConstantPrintsShortestAndReadsBackExactly) {
  Live_Check live;
  register_test_readers();
  for (double value : {0.1, -2.5, 1e300, 5e-324, 3.0}) {
    Real_Ptr node = make_real_constant(value);
    EXPECT_EQ(node->upper_bound(), value);
    EXPECT_EQ(node->lower_bound(), value);
    EXPECT_EQ(node->flags(), 0u);
    test_leaves::expect_real_round_trip(*node);
    std::istringstream in(state_of(*node));
    EXPECT_EQ(read_state_real_expression(in)->evaluate(), value);
  }
  EXPECT_EQ(printed(*make_real_constant(0.1)), "0.1");
  EXPECT_EQ(state_of(*make_real_constant(0.1)), "1\n:\n0.1\n");
  Real_Ptr constant = make_real_constant(1.5);
  EXPECT_TRUE(side_effects(std::move(constant)).empty());
}

TEST(RealFamily, ValidRealTellsFiniteValues) {
  Live_Check live;
  register_test_readers();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int64_t valid;
  } cases[] = {{1.5, 1}, {-1e308, 1}, {0.0, 1}, {inf, 0}, {-inf, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    Valid_Real node(std::make_unique<Real_Leaf>(c.value));
    EXPECT_EQ(node.evaluate(), c.valid) << c.value;
    int64_t iteration = 0, number = 1;
    EXPECT_EQ(node.evaluate_exact(iteration, number), c.valid) << c.value;
    EXPECT_EQ(node.lower_bound(), 0);
    EXPECT_EQ(node.upper_bound(), 1);
  }
  Valid_Real node(real_leaf('x', -1, 1, 0));
  EXPECT_EQ(printed(node), "rvalid(x)");
  EXPECT_EQ(node.flags(), FLAG_READS);
  expect_round_trip(node);
}

TEST(RealFamily, FirstAndThenEvaluateBothOperandsInOrder) {
  Live_Check live;
  register_test_readers();
  const int64_t before = evaluations;
  Real_Ptr first = real_first(real_leaf('a', 1, 2, 1.5), real_leaf('b', 5, 6, 5.5));
  EXPECT_EQ(first->evaluate(), 1.5);
  EXPECT_EQ(first->lower_bound(), 1);
  EXPECT_EQ(first->upper_bound(), 2);
  EXPECT_EQ(printed(*first), "return0(a,b)");
  test_leaves::expect_real_round_trip(*first);
  Real_Ptr then = real_then(real_leaf('a', 1, 2, 1.5), real_leaf('b', 5, 6, 5.5));
  EXPECT_EQ(then->evaluate(), 5.5);
  EXPECT_EQ(then->lower_bound(), 5);
  EXPECT_EQ(evaluations - before, 4);
  Any_Expression effects = real_pair_side_effects(real_leaf('a', 1, 2, 1.5), make_real_constant(2));
  ASSERT_TRUE(effects.real_);
  EXPECT_EQ(printed(*effects.real_), "a");
}

TEST(RealFamily, StateReadersRefuseMissingOperandsAndBadIndices) {
  register_test_readers();
  const std::string constant = "1\n:\n1\n";
  const struct {
    const char* name;
    std::string rest;
  } real_cases[] = {{"return", "2\n2\n" + constant + constant},
                    {"return", "0\n0\n"},
                    {"return", "-1\n1\n" + constant},
                    {"return", "0\n2\n" + constant}};
  for (const auto& c : real_cases) {
    std::istringstream in(std::to_string(std::string(c.name).size()) + "\n" + c.name + "\n" + c.rest);
    EXPECT_THROW(read_state_real_expression(in), std::logic_error) << c.rest;
  }
  std::istringstream missing("6\nrvalid\n");
  EXPECT_THROW(read_state_expression(missing), std::logic_error);
}

}  // namespace

namespace {

using namespace test_leaves;

template <class Node>
Real_Ptr real_limits_pair(Real_Ptr x, Real_Ptr y) {
  return std::make_unique<Node>(std::move(x), std::move(y));
}

TEST(RealLimits, ValuesBoundsAndPrintedForms) {
  Live_Check live;
  register_test_readers();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    Real_Ptr node;
    double value;
    double lower, upper;
    const char* print;
  } cases[] = {
      {real_limits_pair<Real_Max_Expr>(real_leaf('x', 0, 6, 5), real_leaf('y', -2, 9, 3)), 5, 0, 9, "(x?>y)"},
      {real_limits_pair<Real_Max_Expr>(real_leaf('x', 0, 6, 3), real_leaf('y', -2, 9, 5)), 5, 0, 9, "(x?>y)"},
      {real_limits_pair<Real_Min_Expr>(real_leaf('x', 0, 6, 5), real_leaf('y', -2, 9, 3)), 3, -2, 6, "(x?<y)"},
      {real_limits_pair<Real_Min_Expr>(real_leaf('x', 0, 6, nan), real_leaf('y', -2, 9, 3)), nan, -2, 6, "(x?<y)"},
      {std::make_unique<Real_Negate_Expr>(real_leaf('x', -1, 4, 2.5)), -2.5, -4, 1, "(-x)"},
      {std::make_unique<Real_Not_Expr>(real_leaf('x', -1, 4, 0.0)), 1, 0, 1, "(!x)"},
      {std::make_unique<Real_Not_Expr>(real_leaf('x', -1, 4, -0.0)), 1, 0, 1, "(!x)"},
      {std::make_unique<Real_Not_Expr>(real_leaf('x', -1, 4, 0.25)), 0, 0, 1, "(!x)"},
  };
  for (const auto& c : cases) {
    const double value = c.node->evaluate();
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(value)) << c.print;
    else
      EXPECT_EQ(value, c.value) << c.print;
    EXPECT_EQ(c.node->lower_bound(), c.lower) << c.print;
    EXPECT_EQ(c.node->upper_bound(), c.upper) << c.print;
    EXPECT_EQ(printed(*c.node), c.print);
    if (!std::isnan(c.value)) test_leaves::expect_real_round_trip(*c.node);
  }
  EXPECT_TRUE(std::signbit(Real_Negate_Expr(make_real_constant(0)).evaluate()));
  EXPECT_EQ(Real_Not_Expr(real_leaf('x', -1, 4, nan)).evaluate(), 0);
}

TEST(RealLimits, BoundsRewritesKeepBothOperands) {
  Live_Check live;
  struct {
    Real_Ptr node;
    const char* rewritten;
  } cases[] = {
      {real_limits_pair<Real_Max_Expr>(real_leaf('x', 0, 3, 1), real_leaf('y', 3, 9, 4)), "(x;y)"},
      {real_limits_pair<Real_Max_Expr>(real_leaf('x', 5, 7, 6), real_leaf('y', 3, 5, 4)), "return0(x,y)"},
      {real_limits_pair<Real_Min_Expr>(real_leaf('x', 5, 7, 6), real_leaf('y', 3, 5, 4)), "(x;y)"},
      {real_limits_pair<Real_Min_Expr>(real_leaf('x', 0, 3, 1), real_leaf('y', 3, 9, 4)), "return0(x,y)"},
      {real_limits_pair<Real_Min_Expr>(real_leaf('x', 0, 4, 1), real_leaf('y', 3, 9, 4)), "(x?<y)"},
      {std::make_unique<Real_Negate_Expr>(real_leaf('x', 0, 0, 0)), "x"},
      {std::make_unique<Real_Negate_Expr>(real_leaf('x', 0, 1, 0)), "(-x)"},
      {std::make_unique<Real_Not_Expr>(real_leaf('x', 0.5, 1, 1)), "(x;0)"},
      {std::make_unique<Real_Not_Expr>(real_leaf('x', -3, -1, -2)), "(x;0)"},
      {std::make_unique<Real_Not_Expr>(real_leaf('x', 0, 0, 0)), "(x;1)"},
      {std::make_unique<Real_Not_Expr>(real_leaf('x', 0, 1, 0)), "(!x)"},
  };
  for (auto& c : cases) {
    Real_Ptr node = rewrite(std::move(c.node));
    std::string text = printed(*node);
    EXPECT_EQ(text, c.rewritten);
  }
}

TEST(RealLimits, DiscardedValueKeepsOnlyTheOperandsEffects) {
  Live_Check live;
  Any_Expression effects =
      side_effects(real_limits_pair<Real_Max_Expr>(real_leaf('x', 0, 1, 0), make_real_constant(2)));
  ASSERT_TRUE(effects.real_);
  EXPECT_EQ(printed(*effects.real_), "x");
  EXPECT_TRUE(side_effects(Real_Ptr(std::make_unique<Real_Not_Expr>(make_real_constant(2)))).empty());
}

}  // namespace
