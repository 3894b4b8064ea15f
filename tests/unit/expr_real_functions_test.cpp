// Real functions of one operand: values and run-time failures, bounds from the operand's
// bounds, the may-fail bit, discarded values, the rewrites (domain errors with the optimiser's
// own messages, folds of a known operand that keep its effects) and the state file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "expr_real_functions.h"
#include "real_test_support.h"
#include "standin_real_constant.h"

using namespace real_test_support;
using test_leaves::Live_Check;

namespace {

using Real_Function_Builder = std::function<Real_Ptr(Real_Ptr)>;

template <class Node>
Real_Ptr real_function_node(Real_Ptr x) {
  return make_node<Node>(std::move(x));
}

struct Real_Function_Entry {
  const char* name;
  Real_Function_Builder make;
};

const Real_Function_Entry REAL_FUNCTIONS[] = {
    {"abs", real_function_node<Real_Abs_Function>},     {"boolean", real_function_node<Real_Boolean_Function>},
    {"sqrt", real_function_node<Real_Sqrt_Function>},   {"cbrt", real_function_node<Real_Cbrt_Function>},
    {"sin", real_function_node<Real_Sin_Function>},     {"cos", real_function_node<Real_Cos_Function>},
    {"tan", real_function_node<Real_Tan_Function>},     {"asin", real_function_node<Real_Asin_Function>},
    {"acos", real_function_node<Real_Acos_Function>},   {"atan", real_function_node<Real_Atan_Function>},
    {"sinh", real_function_node<Real_Sinh_Function>},   {"cosh", real_function_node<Real_Cosh_Function>},
    {"tanh", real_function_node<Real_Tanh_Function>},   {"asinh", real_function_node<Real_Asinh_Function>},
    {"acosh", real_function_node<Real_Acosh_Function>}, {"atanh", real_function_node<Real_Atanh_Function>},
    {"exp", real_function_node<Real_Exp_Function>},     {"log", real_function_node<Real_Log_Function>},
};

Real_Ptr call_real_function(const char* name, Real_Ptr x) {
  for (const Real_Function_Entry& entry : REAL_FUNCTIONS)
    if (std::string(entry.name) == name) return entry.make(std::move(x));
  ADD_FAILURE() << name;
  return x;
}

constexpr double UNBOUNDED_REAL = REAL_BOUND;
const double FUNCTION_TEST_NAN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(RealFunctions, ValuesAndRunTimeFailures) {
  Live_Check live;
  struct Row {
    const char* name;
    double x;
    const char* expected;
  } rows[] = {
      {"abs", -2.5, "2.5"},
      {"boolean", 2.5, "1"},
      {"boolean", -1, "1"},
      {"boolean", FUNCTION_TEST_NAN, "1"},
      {"boolean", 0, "0"},
      {"boolean", -0.0, "0"},
      {"sqrt", 6.25, "2.5"},
      {"sqrt", -1, "Invalid square root."},
      {"cbrt", -8, "-2"},
      {"sin", 0, "0"},
      {"cos", 0, "1"},
      {"tan", 0, "0"},
      {"asin", 1, "1.5707963267948966"},
      {"asin", 1.5, "Invalid use of function asin."},
      {"acos", 2, "Invalid use of function acos."},
      {"acos", 1, "0"},
      {"atan", 0, "0"},
      {"sinh", 1000, "Invalid use of function sinh."},
      {"cosh", 0, "1"},
      {"cosh", -1000, "Invalid use of function cosh."},
      {"tanh", 0, "0"},
      {"asinh", 0, "0"},
      {"acosh", 0.5, "Invalid use of function acosh."},
      {"acosh", 1, "0"},
      {"atanh", 1, "Invalid use of function atanh."},
      {"atanh", 0, "0"},
      {"exp", 0, "1"},
      {"exp", 1000, "Invalid use of function exp."},
      {"exp", -1000, "0"},
      {"log", 1, "0"},
      {"log", 0, "Invalid logarithm."},
  };
  for (const Row& row : rows) {
    Real_Ptr node = call_real_function(row.name, std::make_unique<Real_Range_Leaf>('x', -UNBOUNDED_REAL, UNBOUNDED_REAL, FLAG_READS, row.x));
    EXPECT_EQ(real_outcome(*node), row.expected) << row.name << "(" << row.x << ")";
    int64_t iteration = 0, number = 1;
    std::string exact;
    try {
      exact = real_to_shortest_string(node->evaluate_exact(iteration, number));
    } catch (const std::runtime_error& error) {
      exact = error.what();
    }
    EXPECT_EQ(exact, row.expected) << row.name << "(" << row.x << ")";
  }
  Real_Ptr absolute = call_real_function("abs", known('x', -0.0));
  EXPECT_FALSE(std::signbit(absolute->evaluate()));
  Real_Ptr absolute_nan = call_real_function("abs", known('x', FUNCTION_TEST_NAN));
  EXPECT_TRUE(std::isnan(absolute_nan->evaluate()));
}

TEST(RealFunctions, BoundsFollowTheOperandsBounds) {
  Live_Check live;
  struct Row {
    const char* name;
    double xl, xu;
    double lower, upper;
  } rows[] = {
      {"abs", -3, 2, 0, 3},
      {"abs", 1, 2, 1, 2},
      {"abs", -5, -2, 2, 5},
      {"boolean", -UNBOUNDED_REAL, UNBOUNDED_REAL, 0, 1},
      {"sqrt", -4, 16, 0, 4},
      {"sqrt", 4, UNBOUNDED_REAL, 2, UNBOUNDED_REAL},
      {"sqrt", -9, -4, 0, 0},
      {"cbrt", -UNBOUNDED_REAL, UNBOUNDED_REAL, -UNBOUNDED_REAL, UNBOUNDED_REAL},
      {"cbrt", -8, 8, -2, 2},
      {"sin", -UNBOUNDED_REAL, UNBOUNDED_REAL, -1, 1},
      {"cos", -UNBOUNDED_REAL, UNBOUNDED_REAL, -1, 1},
      {"tan", 0, 1, -UNBOUNDED_REAL, UNBOUNDED_REAL},
      {"asin", 0, 1, -1.5707963267948966, 1.5707963267948966},
      {"acos", 0, 1, 0, 3.141592653589793},
      {"atan", 0, 1, -1.5707963267948966, 1.5707963267948966},
      {"sinh", 0, 1, -UNBOUNDED_REAL, UNBOUNDED_REAL},
      {"cosh", 0, 1, 1, UNBOUNDED_REAL},
      {"tanh", 0, 1, -1, 1},
      {"asinh", 0, 1, -UNBOUNDED_REAL, UNBOUNDED_REAL},
      {"acosh", 1, 2, 0, UNBOUNDED_REAL},
      {"atanh", 0, 0.5, -UNBOUNDED_REAL, UNBOUNDED_REAL},
      {"exp", -1000, 1000, 0, UNBOUNDED_REAL},
      {"exp", 0, 1, 1, std::exp(1.0)},
      {"log", 1, 100, 0, std::log(100.0)},
      {"log", 1, UNBOUNDED_REAL, 0, UNBOUNDED_REAL},
      {"log", -1, 0, -UNBOUNDED_REAL, UNBOUNDED_REAL},
  };
  for (const Row& row : rows) {
    Real_Ptr node = call_real_function(row.name, ranged('x', row.xl, row.xu));
    EXPECT_EQ(node->lower_bound(), row.lower) << row.name << " over [" << row.xl << "," << row.xu << "]";
    EXPECT_EQ(node->upper_bound(), row.upper) << row.name << " over [" << row.xl << "," << row.xu << "]";
  }
}

TEST(RealFunctions, MayFailBitFollowsTheDomain) {
  Live_Check live;
  struct Row {
    const char* name;
    double xl, xu;
    bool may_fail, statically;
  } rows[] = {
      {"abs", -UNBOUNDED_REAL, UNBOUNDED_REAL, false, false},  {"boolean", -UNBOUNDED_REAL, UNBOUNDED_REAL, false, false}, {"sqrt", 0, UNBOUNDED_REAL, false, true},
      {"sqrt", -1, UNBOUNDED_REAL, true, true},   {"cbrt", -UNBOUNDED_REAL, UNBOUNDED_REAL, false, false},    {"sin", -UNBOUNDED_REAL, UNBOUNDED_REAL, false, false},
      {"tan", 0, 0.5, true, true},   {"asin", -1, 1, false, true},     {"asin", -1.5, 0, true, true},
      {"acos", 0.5, 2, true, true},  {"acos", 0.5, 0.9, false, true},  {"atan", -UNBOUNDED_REAL, UNBOUNDED_REAL, false, false},
      {"sinh", 0, 1, true, true},    {"cosh", 0, 1, true, true},       {"tanh", -UNBOUNDED_REAL, UNBOUNDED_REAL, false, false},
      {"asinh", -UNBOUNDED_REAL, UNBOUNDED_REAL, false, false}, {"acosh", 1, UNBOUNDED_REAL, false, true},    {"acosh", 0.5, UNBOUNDED_REAL, true, true},
      {"atanh", -1, 1, false, true}, {"atanh", -1, 1.5, true, true},   {"exp", -1, 1, true, true},
      {"log", 0.5, UNBOUNDED_REAL, false, true},  {"log", 0, UNBOUNDED_REAL, true, true},
  };
  for (const Row& row : rows) {
    Real_Ptr node = call_real_function(row.name, ranged('x', row.xl, row.xu));
    EXPECT_EQ((node->flags() & FLAG_MAY_FAIL) != 0, row.may_fail) << row.name << " [" << row.xl << "," << row.xu << "]";
    EXPECT_EQ((node->static_flags() & FLAG_MAY_FAIL) != 0, row.statically) << row.name;
    EXPECT_EQ(node->flags() & FLAG_READS, FLAG_READS) << row.name;
  }
}

// A function that cannot fail leaves only its operand's effects; one that may fail stays whole,
// so that a discarded sinh that overflows still fails.
TEST(RealFunctions, DiscardedValue) {
  Live_Check live;
  const char* operand_only[] = {"abs", "boolean", "sin", "cos", "atan", "tanh"};
  for (const char* name : operand_only) {
    Any_Expression effects = side_effects(call_real_function(name, ranged('x', 0, 1)));
    ASSERT_TRUE(effects.real_) << name;
    EXPECT_EQ(printed(*effects.real_), "x") << name;
  }
  const char* whole[] = {"sqrt", "cbrt", "tan", "asin", "acos", "sinh", "cosh", "asinh", "acosh", "atanh", "exp", "log"};
  for (const char* name : whole) {
    Any_Expression effects = side_effects(call_real_function(name, ranged('x', 0, 1)));
    ASSERT_TRUE(effects.real_) << name;
    EXPECT_EQ(printed(*effects.real_), std::string(name) + "(x)");
  }
  Any_Expression overflowing = side_effects(call_real_function("sinh", known('x', 1000)));
  EXPECT_EQ(real_outcome(*overflowing.real_), "Invalid use of function sinh.");
}

// The rewrites keep the operand evaluated first; a domain failure becomes an error node with
// the optimiser's own sentence, a known operand a constant.
TEST(RealFunctions, RewritesByTheOperandsBounds) {
  Live_Check live;
  struct Row {
    const char* name;
    double xl, xu;
    const char* rewritten;
    const char* outcome;  // of the rewritten tree, the operand at its upper bound
  } rows[] = {
      {"sqrt", -9, -4, "(x;error)", "Invalid square root."},
      {"sqrt", 4, 4, "(x;2)", "2"},
      {"sqrt", 0, 4, "sqrt(x)", "2"},
      {"acos", 2, 3, "(x;error)", "Invalid inverse cosine."},
      {"acos", 0.5, 2, "acos(x)", "Invalid use of function acos."},
      {"asin", -3, -2, "(x;error)", "Invalid inverse sine."},
      {"acosh", 0, 0.5, "(x;error)", "Invalid inverse hyperbolic cosine."},
      {"atanh", 1.5, 2, "(x;error)", "Invalid inverse hyperbolic tangent."},
      {"log", -1, 0, "(x;error)", "Invalid logarithm."},
      {"log", 0, 0, "(x;error)", "Invalid logarithm."},
      {"log", 1, 1, "(x;0)", "0"},
      {"exp", 1000, 1000, "(x;error)", "Invalid exponential."},
      {"exp", 0, 0, "(x;1)", "1"},
      {"sinh", 1000, 1000, "(x;error)", "Invalid number."},
      {"atanh", 1, 1, "(x;error)", "Invalid number."},
      {"cbrt", 8, 8, "(x;2)", "2"},
      {"cbrt", UNBOUNDED_REAL, UNBOUNDED_REAL, "cbrt(x)", "1"},
      {"abs", 0, 5, "x", "5"},
      {"abs", -5, 0, "(-x)", "5"},
      {"abs", -5, 5, "abs(x)", "5"},
      {"boolean", 2, 5, "(x;1)", "1"},
      {"boolean", -5, -2, "(x;1)", "1"},
      {"boolean", 0, 0, "x", "0"},
      {"boolean", 0, 5, "boolean(x)", "1"},
  };
  for (const Row& row : rows) {
    // The operand at its upper bound (its lower one where that is 0, whose sign the negation
    // of abs would change).
    const double value = row.xu == UNBOUNDED_REAL ? 1 : row.xu == 0 ? row.xl : row.xu;
    Real_Ptr after = real_rewrite_once(call_real_function(row.name, ranged('x', row.xl, row.xu, value)));
    EXPECT_EQ(printed(*after), row.rewritten) << row.name << " [" << row.xl << "," << row.xu << "]";
    real_leaf_evaluations = 0;
    EXPECT_EQ(real_outcome(*after), row.outcome) << row.name;
    EXPECT_EQ(real_leaf_evaluations, 1) << row.name;
  }
}

TEST(RealFunctions, StateRecordsReadBack) {
  Live_Check live;
  for (const Real_Function_Entry& entry : REAL_FUNCTIONS) {
    Real_Ptr node = entry.make(ranged('x', 0, 1));
    EXPECT_EQ(printed(*node), std::string(entry.name) + "(x)");
    expect_real_round_trip(*node);
  }
}
