// Logical, conditional, safe, accumulate, maximum and minimum, and bit operators: values and
// failures, short-circuits and the exact-mode digits of skipped operands, bounds, flags,
// rewrites (which must never change a result), printing and the state file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>

#include "compile.h"
#include "expr_constant.h"
#include "expr_main_conditional.h"
#include "expr_main_operators.h"
#include "expr_test_leaves.h"
#include "expr_utils.h"
#include "options.h"
#include "output_capture.h"
#include "storage.h"

using namespace test_leaves;

namespace {

constexpr int64_t MAX = INTEGER_BOUND;
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

Expr_Ptr num(int64_t value) { return std::make_unique<Constant_Expr>(value); }

// A leaf that fails when evaluated and says so in its flags.
Expr_Ptr failing() { return std::make_unique<Leaf>('f', -MAX, MAX, FLAG_MAY_FAIL, 0); }

template <class Node, class... Operands>
Expr_Ptr make(Operands... operands) {
  return std::make_unique<Node>(std::move(operands)...);
}

std::string outcome(Expression& node) {
  try {
    return std::to_string(node.evaluate());
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}


// Every outcome of an exact run: value (or failure message) and weight.
std::map<std::string, int64_t> outcome_weights(Expression& node) {
  int64_t capacity = MAX;
  const int64_t count = node.count_outcomes(capacity, false);
  std::map<std::string, int64_t> weights;
  for (int64_t k = 0; k < count; ++k) {
    int64_t iteration = k;
    int64_t number = count;
    try {
      ++weights[std::to_string(node.evaluate_exact(iteration, number))];
    } catch (const std::runtime_error& error) {
      ++weights[error.what()];
    }
  }
  return weights;
}

}  // namespace

TEST(IntegerOperators, ValuesAndFailures) {
  Live_Check live;
  struct Row {
    Expr_Ptr node;
    const char* expected;
  };
  Row rows[] = {
      {make<And_Expr>(num(5), num(2)), "1"},
      {make<And_Expr>(num(0), num(2)), "0"},
      {make<Or_Expr>(num(0), num(0)), "0"},
      {make<Or_Expr>(num(0), num(-3)), "1"},
      {make<Xor_Expr>(num(2), num(3)), "0"},
      {make<Xor_Expr>(num(2), num(0)), "1"},
      {make<Safe_Add_Expr>(num(MAX), num(1)), "Invalid addition."},
      {make<Safe_Add_Expr>(num(-MAX), num(-1)), "Invalid addition."},
      {make<Safe_Add_Expr>(num(MAX - 1), num(1)), "9223372036854775807"},
      {make<Safe_Add_Expr>(num(MIN), num(0)), "Invalid addition."},
      {make<Safe_Add_Number_Expr>(num(MIN), 1), "-9223372036854775807"},
      {make<Safe_Subtract_Expr>(num(-MAX), num(1)), "Invalid addition."},
      {make<Safe_Subtract_Expr>(num(-1), num(MIN)), "9223372036854775807"},
      {make<Safe_Subtract_Expr>(num(0), num(MIN)), "Invalid addition."},
      {make<Safe_Difference_Expr>(num(3), num(10)), "7"},
      {make<Safe_Difference_Expr>(num(-MAX), num(1)), "Invalid addition."},
      {make<Safe_Difference_Number_Expr>(num(-5), 3), "8"},
      {make<Safe_Multiply_Expr>(num(3037000499), num(3037000499)), "9223372030926249001"},
      {make<Safe_Multiply_Expr>(num(3037000500), num(3037000500)), "Invalid multiplication."},
      {make<Safe_Multiply_Expr>(num(MIN), num(1)), "Invalid multiplication."},
      {make<Safe_Multiply_Number_Expr>(num(-4), -5), "20"},
      {make<Max_Expr>(num(3), num(5)), "5"},
      {make<Min_Expr>(num(3), num(5)), "3"},
      {make<Max_Number_Expr>(num(-3), -5), "-3"},
      {make<Min_Number_Expr>(num(-3), -5), "-5"},
      {make<Accumulate_Expr>(num(3), num(4)), "12"},
      {make<Accumulate_Expr>(num(-2), num(4)), "-8"},
      {make<Accumulate_Expr>(num(0), failing()), "0"},
      {make<Accumulate_Expr>(num(2), num(MAX)), "-2"},  // sums wrap
      {make<Number_Accumulate_Expr>(num(4), -3), "-12"},
      {make<Number_Accumulate_Expr>(failing(), 0), "0"},
      {make<Bitwise_And_Expr>(num(12), num(10)), "8"},
      {make<Bitwise_Xor_Expr>(num(12), num(10)), "6"},
      {make<Bitwise_Or_Expr>(num(12), num(10)), "14"},
      {make<Bitwise_Or_Expr>(num(12), num(-1)), "Invalid number."},
      {make<Bitwise_And_Expr>(num(-1), num(0)), "Invalid number."},
      {make<Bitwise_Shift_Function>(num(3), num(62), num(63)), "4611686018427387904"},
      {make<Bitwise_Shift_Function>(num(5), num(-1), num(3)), "2"},
      {make<Bitwise_Shift_Function>(num(5), num(3), num(3)), "0"},
      {make<Bitwise_Shift_Function>(num(8), num(0), num(3)), "Invalid number."},
      {make<Bitwise_Shift_Function>(num(1), num(0), num(64)), "Invalid number."},
      {make<Bitwise_Shift_Function>(num(0), num(5), num(0)), "0"},
      {make<Bitwise_Shift_Function>(num(1), num(MIN), num(8)), "0"},
      {make<Bitwise_Rotate_Function>(num(5), num(-1), num(3)), "6"},
      {make<Bitwise_Rotate_Function>(num(5), num(4), num(3)), "3"},
      {make<Bitwise_Rotate_Function>(num(5), num(1), num(0)), "Invalid number."},
  };
  for (Row& row : rows) {
    EXPECT_EQ(outcome(*row.node), row.expected) << printed(*row.node);
    int64_t iteration = 0;
    int64_t number = 1;
    std::string exact;
    try {
      exact = std::to_string(row.node->evaluate_exact(iteration, number));
    } catch (const std::runtime_error& error) {
      exact = error.what();
    }
    EXPECT_EQ(exact, row.expected) << printed(*row.node) << " in exact mode";
  }
}

TEST(IntegerOperators, ShortCircuitsLeaveTheOtherOperandUnevaluated) {
  Live_Check live;
  struct Row {
    Expr_Ptr node;
    int64_t value;
    int64_t evaluations;
  };
  Row rows[] = {
      {make<And_Expr>(die('a', 0, 0), failing()), 0, 1},
      {make<Or_Expr>(die('a', 1, 1), failing()), 1, 1},
      {make<Conditional_Expr>(die('t', 1, 1), die('a', 5, 5), failing()), 5, 2},
      {make<Other_Conditional_Expr>(die('a', 0, 0), failing()), 0, 1},
      {make<Part_Conditional_Expr>(die('a', 3, 3), failing()), 3, 1},
      {make<Xor_Expr>(die('a', 1, 1), die('b', 0, 0)), 1, 2},
  };
  for (Row& row : rows) {
    evaluations = 0;
    EXPECT_EQ(row.node->evaluate(), row.value) << printed(*row.node);
    EXPECT_EQ(evaluations, row.evaluations) << printed(*row.node);
  }
}

// Every outcome of the skipped operand yields the result of the skip, so it weighs fully; the
// index is consumed to its end on every path.
TEST(IntegerOperators, ExactModeConsumesTheDigitsOfSkippedOperands) {
  Live_Check live;
  struct Row {
    Expr_Ptr node;
    std::map<int64_t, int64_t> weights;
  };
  Row rows[] = {
      {make<And_Expr>(die('a', 0, 1), die('b', 1, 6)), {{0, 6}, {1, 6}}},
      {make<Or_Expr>(die('a', 0, 1), make<Equal_Number_Expr>(die('b', 1, 6), 6)), {{0, 5}, {1, 7}}},
      {make<Other_Conditional_Expr>(die('a', 0, 1), die('b', 1, 3)), {{0, 3}, {1, 1}, {2, 1}, {3, 1}}},
      {make<Accumulate_Expr>(num(2), die('b', 1, 2)), {{2, 1}, {3, 2}, {4, 1}}},
      {make<Number_Accumulate_Expr>(die('b', 1, 2), -2), {{-4, 1}, {-3, 2}, {-2, 1}}},
      // The skipped operand's digits sit between those of the operands around it.
      {make<Add_Expr>(make<And_Expr>(die('a', 0, 1), die('b', 1, 2)), die('c', 10, 11)),
       {{10, 2}, {11, 4}, {12, 2}}},
  };
  for (Row& row : rows) {
    int64_t capacity = 1000;
    const int64_t count = row.node->count_outcomes(capacity, false);
    std::map<int64_t, int64_t> weights;
    for (int64_t k = 0; k < count; ++k) {
      int64_t iteration = k;
      int64_t number = count;
      ++weights[row.node->evaluate_exact(iteration, number)];
      EXPECT_EQ(iteration, 0) << printed(*row.node);
      EXPECT_EQ(number, 1) << printed(*row.node);
    }
    EXPECT_EQ(weights, row.weights) << printed(*row.node);
  }
}

TEST(IntegerOperators, AccumulateCountsItsPasses) {
  Live_Check live;
  Accumulate_Expr three(num(3), die('d', 1, 6));
  int64_t capacity = 1000;
  EXPECT_EQ(three.count_outcomes(capacity, false), 216);
  EXPECT_EQ(capacity, 1000 / 216);
  // A count that varies with a summand of several outcomes cannot be enumerated.
  Accumulate_Expr varying(die('c', 1, 2), die('d', 1, 6));
  capacity = 1000;
  try {
    varying.count_outcomes(capacity, false);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Operator @ cannot be used in that way in exact mode.");
  }
  // ... but one of a single outcome can: the count's outcomes are the node's.
  Accumulate_Expr fixed_summand(die('c', 1, 2), variable('x', 4));
  capacity = 1000;
  EXPECT_EQ(fixed_summand.count_outcomes(capacity, false), 2);
  // A count fixed by its bounds is taken at that value even when it may fail.
  Accumulate_Expr fixed_count(make<Add_Expr>(num(2), make<Multiply_Expr>(num(0), failing())), die('d', 1, 6));
  capacity = 1000;
  EXPECT_EQ(fixed_count.count_outcomes(capacity, false), 36);
  // A huge count of a single-outcome summand is counted without a pass per evaluation.
  Number_Accumulate_Expr huge(variable('x'), MAX);
  capacity = 10;
  EXPECT_EQ(huge.count_outcomes(capacity, false), 1);
  // Too many passes of a die do not fit.
  Number_Accumulate_Expr many(die('d', 1, 6), 30);
  capacity = MAX;
  EXPECT_THROW(many.count_outcomes(capacity, false), std::runtime_error);
}

TEST(IntegerOperators, Bounds) {
  Live_Check live;
  struct Row {
    const char* what;
    Expr_Ptr node;
    int64_t lower;
    int64_t upper;
  };
  Row rows[] = {
      {"[0,1]&[1,6]", make<And_Expr>(die('x', 0, 1), die('y', 1, 6)), 0, 1},
      {"[2,3]&[1,6]", make<And_Expr>(die('x', 2, 3), die('y', 1, 6)), 1, 1},
      {"0&y", make<And_Expr>(num(0), die('y', 1, 6)), 0, 0},
      {"[0,0]|[0,0]", make<Or_Expr>(num(0), num(0)), 0, 0},
      {"[0,1]|[1,6]", make<Or_Expr>(die('x', 0, 1), die('y', 1, 6)), 1, 1},
      {"x^y", make<Xor_Expr>(die('x', 2, 3), die('y', 1, 6)), 0, 1},
      {"t?[1,6]:[10,12]", make<Conditional_Expr>(variable('t'), die('a', 1, 6), die('b', 10, 12)), 1, 12},
      {"[1,6]?:[10,12]", make<Part_Conditional_Expr>(die('a', 1, 6), die('b', 10, 12)), 1, 12},
      {"t??[3,8]", make<Other_Conditional_Expr>(variable('t'), die('b', 3, 8)), 0, 8},
      {"t??[-4,-2]", make<Other_Conditional_Expr>(variable('t'), die('b', -4, -2)), -4, 0},
      {"safe_add(x,1), x in [0,inf]", make<Safe_Add_Number_Expr>(die('x', 0, MAX), 1), 1, MAX},
      {"safe_mult([-5,0],[0,inf])", make<Safe_Multiply_Expr>(die('x', -5, 0), die('y', 0, MAX)), -MAX, 0},
      {"safe_diff([1,3],[10,12])", make<Safe_Difference_Expr>(die('x', 1, 3), die('y', 10, 12)), 7, 11},
      {"safe_sub(x,[1,2]), x unbounded", make<Safe_Subtract_Expr>(variable('x'), die('y', 1, 2)), -MAX, MAX - 1},
      {"[-2,5]@[1,6]", make<Accumulate_Expr>(die('c', -2, 5), die('x', 1, 6)), -12, 30},
      {"3@[1,6]", make<Number_Accumulate_Expr>(die('x', 1, 6), 3), 3, 18},
      // Sums that may wrap have no bounds at all.
      {"2@[big]", make<Number_Accumulate_Expr>(die('x', MAX / 2, MAX / 2 + 6), 2), -MAX, MAX},
      {"[1,6]?>[3,4]", make<Max_Expr>(die('x', 1, 6), die('y', 3, 4)), 3, 6},
      {"[1,6]?<[3,4]", make<Min_Expr>(die('x', 1, 6), die('y', 3, 4)), 1, 4},
      {"[1,6]?>3", make<Max_Number_Expr>(die('x', 1, 6), 3), 3, 6},
      {"[1,6]?<3", make<Min_Number_Expr>(die('x', 1, 6), 3), 1, 3},
      {"bitor([0,5],[0,2])", make<Bitwise_Or_Expr>(die('x', 0, 5), die('y', 0, 2)), 0, 7},
      {"bitxor([0,5],[0,2])", make<Bitwise_Xor_Expr>(die('x', 0, 5), die('y', 0, 2)), 0, 7},
      {"bitand([0,5],[0,2])", make<Bitwise_And_Expr>(die('x', 0, 5), die('y', 0, 2)), 0, 2},
      {"bitor([4,5],[1,2])", make<Bitwise_Or_Expr>(die('x', 4, 5), die('y', 1, 2)), 4, 7},
      {"bitshift", make<Bitwise_Shift_Function>(die('x', 0, 5), num(1), num(8)), 0, MAX},
  };
  for (Row& row : rows) {
    EXPECT_EQ(row.node->lower_bound(), row.lower) << row.what;
    EXPECT_EQ(row.node->upper_bound(), row.upper) << row.what;
  }
}

TEST(IntegerOperators, LongChainsCostLinearTime) {
  Live_Check live;
  const std::function<Expr_Ptr(Expr_Ptr)> links[] = {
      [](Expr_Ptr x) { return make<And_Expr>(std::move(x), die('b', 0, 1)); },
      [](Expr_Ptr x) { return make<Accumulate_Expr>(die('c', 1, 2), std::move(x)); },
      [](Expr_Ptr x) { return make<Part_Conditional_Expr>(std::move(x), die('b', 1, 2)); },
      [](Expr_Ptr x) { return make<Conditional_Expr>(die('t', 0, 1), std::move(x), die('b', 1, 2)); },
      [](Expr_Ptr x) { return make<Max_Expr>(make<Negate_Expr>(std::move(x)), die('b', 1, 2)); },
      [](Expr_Ptr x) { return make<Safe_Add_Expr>(std::move(x), die('b', 1, 2)); },
  };
  for (const auto& link : links) {
    Expr_Ptr chain = die('a', 1, 6);
    for (int k = 0; k < 200; ++k) chain = link(std::move(chain));
    const auto start = std::chrono::steady_clock::now();
    (void)chain->lower_bound();
    (void)chain->upper_bound();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << printed(*chain).substr(0, 40);
  }
}

TEST(IntegerOperators, MayFailFlags) {
  Live_Check live;
  struct Row {
    const char* what;
    Expr_Ptr node;
    Property_Word flags;
    Property_Word static_flags;
  };
  const auto shift = [](int64_t x_hi, int64_t k_lo, int64_t k_hi) {
    return make<Bitwise_Shift_Function>(die('x', 0, x_hi), num(1), die('k', k_lo, k_hi));
  };
  Row rows[] = {
      {"safe_add always", make<Safe_Add_Expr>(die('x', 1, 6), die('y', 1, 6)), FLAG_RANDOM | FLAG_MAY_FAIL,
       FLAG_RANDOM | FLAG_MAY_FAIL},
      {"safe_mult~ always", make<Safe_Multiply_Number_Expr>(die('x', 1, 6), 2), FLAG_RANDOM | FLAG_MAY_FAIL,
       FLAG_RANDOM | FLAG_MAY_FAIL},
      {"bitand of non-negatives", make<Bitwise_And_Expr>(die('x', 0, 6), die('y', 1, 6)), FLAG_RANDOM,
       FLAG_RANDOM | FLAG_MAY_FAIL},
      {"bitor of a possibly negative", make<Bitwise_Or_Expr>(die('x', 0, 6), die('y', -1, 6)),
       FLAG_RANDOM | FLAG_MAY_FAIL, FLAG_RANDOM | FLAG_MAY_FAIL},
      // x = 200 does not fit a width of 3.
      {"bitshift x<=200, k in [1,8]", shift(200, 1, 8), FLAG_RANDOM | FLAG_MAY_FAIL, FLAG_RANDOM | FLAG_MAY_FAIL},
      {"bitshift x<=1, k in [1,8]", shift(1, 1, 8), FLAG_RANDOM, FLAG_RANDOM | FLAG_MAY_FAIL},
      {"bitshift x<=255, k = 8", shift(255, 8, 8), FLAG_RANDOM, FLAG_RANDOM | FLAG_MAY_FAIL},
      {"bitshift width above 63", shift(1, 1, 64), FLAG_RANDOM | FLAG_MAY_FAIL, FLAG_RANDOM | FLAG_MAY_FAIL},
      {"bitshift negative width", make<Bitwise_Shift_Function>(die('x', 0, 1), num(1), num(-3)),
       FLAG_RANDOM | FLAG_MAY_FAIL, FLAG_RANDOM | FLAG_MAY_FAIL},
      {"bitrot i may be negative", make<Bitwise_Rotate_Function>(die('x', -1, 1), num(1), num(8)),
       FLAG_RANDOM | FLAG_MAY_FAIL, FLAG_RANDOM | FLAG_MAY_FAIL},
      {"and adds nothing", make<And_Expr>(die('x', 0, 1), variable('y')), FLAG_RANDOM | FLAG_READS,
       FLAG_RANDOM | FLAG_READS},
      {"max adds nothing", make<Max_Expr>(die('x', 0, 1), variable('y')), FLAG_RANDOM | FLAG_READS,
       FLAG_RANDOM | FLAG_READS},
  };
  for (Row& row : rows) {
    EXPECT_EQ(row.node->flags(), row.flags) << row.what;
    EXPECT_EQ(row.node->static_flags(), row.static_flags) << row.what;
  }
}

TEST(IntegerOperators, Printing) {
  Live_Check live;
  And_Expr conj(variable('a'), variable('b'));
  Xor_Expr exclusive(variable('a'), variable('b'));
  Or_Expr disj(variable('a'), variable('b'));
  Accumulate_Expr sum(variable('a'), variable('b'));
  Number_Accumulate_Expr number_sum(variable('x'), -2);
  Max_Number_Expr max(variable('x'), 3);
  Min_Expr min(variable('a'), variable('b'));
  Safe_Subtract_Expr subtract(variable('a'), variable('b'));
  Safe_Multiply_Number_Expr multiply(variable('x'), 7);
  Bitwise_Xor_Expr bits(variable('a'), variable('b'));
  Bitwise_Rotate_Function rotate(variable('a'), variable('b'), variable('c'));
  const auto all = [&] {
    std::string text;
    for (const Expression* node : std::initializer_list<const Expression*>{
             &conj, &exclusive, &disj, &sum, &number_sum, &max, &min, &subtract, &multiply, &bits, &rotate})
      text += printed(*node) + " ";
    return text;
  };
  EXPECT_EQ(all(), "(a&b) (a^b) (a|b) (a@b) (-2@x) (x?>3) (a?<b) safe_sub(a,b) safe_mult(x,7) bitxor(a,b) bitrot(a,b,c) ");
  Parameters::parseopt = true;
  EXPECT_EQ(all(), "(a&b) (a^b) (a|b) (a@b) $(-2@x) $(x?>3) (a?<b) safe_sub(a,b) $safe_mult(x,7) $bitxor(a,b) bitrot(a,b,c) ");
  Parameters::parseopt = false;
}

TEST(IntegerOperators, Rewrites) {
  Live_Check live;
  struct Row {
    Expr_Ptr node;
    const char* expected;
  };
  Row rows[] = {
      // Logical operators.
      {make<And_Expr>(die('a', 0, 0), die('b', 1, 6)), "a"},
      {make<And_Expr>(die('d', 1, 6), variable('x')), "(d;boolean(x))"},
      {make<And_Expr>(die('d', 0, 5), num(5)), "boolean(d)"},
      {make<And_Expr>(die('d', 0, 5), num(0)), "(d;0)"},
      {make<And_Expr>(die('d', 0, 5), die('b', 1, 6)), "(d&b)"},
      {make<Or_Expr>(die('d', 1, 6), variable('x')), "(d;1)"},
      {make<Or_Expr>(die('a', 0, 0), variable('x')), "(a;boolean(x))"},
      {make<Or_Expr>(die('d', 0, 5), num(5)), "(d;1)"},
      {make<Or_Expr>(die('d', 0, 5), num(0)), "boolean(d)"},
      {make<Xor_Expr>(die('d', 0, 5), num(3)), "return0((!d),3)"},
      {make<Xor_Expr>(die('d', 0, 5), num(0)), "return0(boolean(d),0)"},
      {make<Xor_Expr>(die('a', 0, 0), die('d', 0, 5)), "(a;boolean(d))"},
      {make<Xor_Expr>(die('a', 2, 3), die('d', 0, 5)), "(a;(!d))"},
      {make<Xor_Expr>(die('d', 0, 5), die('e', 0, 5)), "(d^e)"},
      // Conditionals.
      {make<Conditional_Expr>(die('t', 0, 0), die('a', 1, 2), die('b', 1, 2)), "(t;b)"},
      {make<Conditional_Expr>(die('t', 1, 6), die('a', 1, 2), die('b', 1, 2)), "(t;a)"},
      {make<Conditional_Expr>(die('t', 0, 1), die('a', 1, 2), num(0)), "(t??a)"},
      {make<Conditional_Expr>(die('t', 0, 1), die('a', 1, 2), num(5)), "(t?a:5)"},
      {make<Part_Conditional_Expr>(die('a', 1, 6), variable('y')), "a"},
      {make<Part_Conditional_Expr>(die('a', 0, 0), variable('y')), "(a;y)"},
      {make<Other_Conditional_Expr>(die('a', 1, 6), variable('y')), "(a;y)"},
      {make<Other_Conditional_Expr>(die('a', 0, 0), variable('y')), "a"},
      // Safe arithmetic.
      {make<Safe_Add_Expr>(die('x', 1, 6), die('y', 1, 6)), "(x+y)"},
      {make<Safe_Add_Expr>(die('x', 1, MAX), die('y', 1, 6)), "safe_add(x,y)"},
      {make<Safe_Add_Expr>(num(3), variable('x')), "return0(safe_add(x,3),3)"},
      {make<Safe_Add_Number_Expr>(variable('x'), 0), "safe_add(x,0)"},  // x may be the most negative value
      {make<Safe_Add_Number_Expr>(die('x', 1, 6), 0), "x"},
      {make<Safe_Add_Number_Expr>(die('x', 1, 6), 5), "(x+5)"},
      {make<Safe_Add_Number_Expr>(die('x', 1, 6), MAX), "safe_add(x,9223372036854775807)"},
      {make<Safe_Add_Number_Expr>(die('x', 5, 5), MAX), "(x;error)"},
      {make<Safe_Subtract_Expr>(die('a', 10, 10), die('b', 3, 3)), "(a;safe_add((-b),10))"},
      {make<Safe_Subtract_Expr>(die('a', 1, 6), die('b', 1, 6)), "(a-b)"},
      {make<Safe_Subtract_Expr>(die('a', 0, MAX), die('b', -6, -1)), "safe_sub(a,b)"},
      {make<Safe_Difference_Expr>(die('a', 1, 6), die('b', 7, 9)), "(a~b)"},
      {make<Safe_Difference_Number_Expr>(die('x', 1, 6), 0), "abs(x)"},
      {make<Safe_Difference_Number_Expr>(die('x', 1, 6), 3), "(x~3)"},
      {make<Safe_Multiply_Expr>(die('x', -5, 0), die('y', 0, MAX)), "safe_mult(x,y)"},
      {make<Safe_Multiply_Expr>(die('x', -5, 0), die('y', 0, 10)), "(x*y)"},
      {make<Safe_Multiply_Number_Expr>(die('x', 1, 6), 0), "(x;0)"},
      {make<Safe_Multiply_Number_Expr>(die('x', -MAX, 6), 1), "safe_mult(x,1)"},
      // Accumulate.
      {make<Accumulate_Expr>(die('a', 0, 0), die('b', 1, 6)), "a"},
      {make<Accumulate_Expr>(die('a', 3, 3), die('b', 1, 6)), "(a;(3@b))"},
      {make<Accumulate_Expr>(die('c', -2, 5), variable('e')), "(c*e)"},
      {make<Accumulate_Expr>(die('c', -2, 5), std::make_unique<Leaf>('e', 0, 9, FLAG_ASSIGNS, 0)), "(c@e)"},
      {make<Accumulate_Expr>(die('c', 1, 5), die('b', 1, 6)), "(c@b)"},
      {make<Number_Accumulate_Expr>(variable('e'), 3), "(e*3)"},
      {make<Number_Accumulate_Expr>(die('b', 1, 6), 3), "(3@b)"},
      {make<Number_Accumulate_Expr>(die('b', 1, 6), -1), "(-b)"},
      {make<Number_Accumulate_Expr>(die('b', 1, 6), 1), "b"},
      {make<Number_Accumulate_Expr>(die('b', 1, 6), 0), "0"},
      // Maximum and minimum.
      {make<Max_Number_Expr>(die('x', 5, 9), 3), "x"},
      {make<Max_Number_Expr>(die('x', 1, 3), 3), "(x;3)"},
      {make<Max_Number_Expr>(variable('x'), -MAX), "(x?>-9223372036854775807)"},
      {make<Min_Number_Expr>(die('x', 1, 3), 3), "x"},
      {make<Min_Number_Expr>(die('x', 3, 9), 3), "(x;3)"},
      {make<Max_Expr>(die('a', 1, 3), die('b', 3, 9)), "(a;b)"},
      {make<Max_Expr>(die('a', 5, 9), die('b', 3, 5)), "return0(a,b)"},
      {make<Min_Expr>(die('a', 5, 9), die('b', 3, 5)), "(a;b)"},
      {make<Min_Expr>(die('a', 4, 4), die('b', 1, 6)), "(a;(b?<4))"},
      {make<Max_Expr>(die('a', 1, 6), die('b', 1, 6)), "(a?>b)"},
      // Bit operations.
      {make<Bitwise_Or_Expr>(die('a', 0, 9), num(0)), "return0(a,0)"},
      {make<Bitwise_And_Expr>(die('a', 0, 9), num(0)), "(a;0)"},  // (0;0) folds
      {make<Bitwise_Xor_Expr>(num(0), die('b', 0, 9)), "(0;b)"},
      {make<Bitwise_And_Expr>(die('a', -9, -1), die('b', 0, 9)), "(a;(b;error))"},
      {make<Bitwise_Xor_Expr>(die('a', 12, 12), die('b', 10, 10)), "(a;(b;6))"},
      {make<Bitwise_Or_Expr>(die('a', 0, 9), die('b', 0, 9)), "bitor(a,b)"},
  };
  for (Row& row : rows) {
    const std::string before = printed(*row.node);
    EXPECT_EQ(printed(*rewrite(std::move(row.node))), row.expected) << before;
  }
}

// n@(p ; v) lifts p out of the repeated operand when p may run once.
TEST(IntegerOperators, AccumulateLiftsRepeatableLeadingParts) {
  Live_Check live;
  const auto lifted = [](Expr_Ptr lead, int64_t n) {
    Expr_Ptr node = make<Number_Accumulate_Expr>(make<Expr_Expr>(std::move(lead), die('d', 1, 6)), n);
    Expression* held = node.get();
    return printed(*held->hoist_sequences(std::move(node)));
  };
  optimising = false;
  EXPECT_EQ(lifted(variable('x'), 3), "(x;(3@d))");
  EXPECT_EQ(lifted(die('r', 1, 2), 3), "(3@(r;d))");  // draws each time
  EXPECT_EQ(lifted(std::make_unique<Leaf>('x', 0, 9, FLAG_READS | FLAG_ASSIGNS, 0), 3), "(3@(x;d))");
  EXPECT_EQ(lifted(failing(), 0), "(0@(f;d))");  // never evaluated: must not start failing
}

TEST(IntegerOperators, NegativeCountIsPreparedLikeAPositiveOne) {
  Live_Check live;
  struct Counting : Leaf {
    using Leaf::Leaf;
    Expr_Ptr clone() const override { return std::make_unique<Counting>(*this); }
    void prepare_exact(int64_t&, int64_t&) override { ++prepared; }
    int prepared = 0;
  };
  auto leaf = std::make_unique<Counting>('w', 1, 2, FLAG_RANDOM, 0);
  Counting* held = leaf.get();
  Number_Accumulate_Expr node(std::move(leaf), -3);
  int64_t iteration = 0;
  int64_t number = 8;
  node.prepare_exact(iteration, number);
  EXPECT_EQ(held->prepared, 3);
}

TEST(IntegerOperators, EveryClassRoundTripsThroughTheStateFile) {
  register_test_readers();
  Live_Check live;
  std::vector<Expr_Ptr> nodes;
  nodes.push_back(make<And_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Xor_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Or_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Part_Conditional_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Other_Conditional_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Conditional_Expr>(die('a', 1, 6), variable('b'), num(3)));
  nodes.push_back(make<Safe_Add_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Safe_Subtract_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Safe_Difference_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Safe_Multiply_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Safe_Add_Number_Expr>(die('a', 1, 6), -3));
  nodes.push_back(make<Safe_Difference_Number_Expr>(die('a', 1, 6), -3));
  nodes.push_back(make<Safe_Multiply_Number_Expr>(die('a', 1, 6), -3));
  nodes.push_back(make<Accumulate_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Number_Accumulate_Expr>(die('a', 1, 6), -3));
  nodes.push_back(make<Max_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Min_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Max_Number_Expr>(die('a', 1, 6), -3));
  nodes.push_back(make<Min_Number_Expr>(die('a', 1, 6), -3));
  nodes.push_back(make<Bitwise_And_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Bitwise_Xor_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Bitwise_Or_Expr>(die('a', 1, 6), variable('b')));
  nodes.push_back(make<Bitwise_Shift_Function>(die('a', 1, 6), variable('b'), num(8)));
  nodes.push_back(make<Bitwise_Rotate_Function>(die('a', 1, 6), variable('b'), num(8)));
  for (const Expr_Ptr& node : nodes) expect_round_trip(*node);
  // The fixed count comes before the operand.
  std::istringstream record(state_of(Number_Accumulate_Expr(variable('x'), 4)));
  std::string name;
  int64_t count = 0;
  read_state_string(record, name);
  read_state_integer(record, count);
  EXPECT_EQ(name, "~@.");
  EXPECT_EQ(count, 4);
  // A conditional record with an empty operand is refused.
  const std::string whole = state_of(Other_Conditional_Expr(die('a', 1, 6), variable('b')));
  const std::string second = state_of(*variable('b'));
  std::istringstream broken(whole.substr(0, whole.size() - second.size()) + "0\n");
  EXPECT_THROW(read_state_expression(broken), std::logic_error);
}

// Safe operators near the ends of the range: the rewritten node gives the same outcomes, failures
// included, as the node it replaces.
TEST(IntegerOperators, SafeRewritesKeepExactDistributions) {
  Live_Check live;
  const auto near_max = [] { return die('a', MAX - 2, MAX); };
  const auto near_min = [] { return make<Add_Number_Expr>(die('b', -MAX, -MAX + 2), -1); };  // may wrap to MIN
  const auto small = [] { return die('s', -2, 2); };
  const std::function<Expr_Ptr()> makers[] = {
      [&] { return make<Safe_Add_Expr>(near_max(), small()); },
      [&] { return make<Safe_Add_Expr>(near_min(), small()); },
      [&] { return make<Safe_Add_Number_Expr>(near_min(), 0); },
      [&] { return make<Safe_Add_Number_Expr>(near_min(), 1); },
      [&] { return make<Safe_Add_Number_Expr>(near_max(), -1); },
      [&] { return make<Safe_Subtract_Expr>(num(-1), near_min()); },
      [&] { return make<Safe_Subtract_Expr>(num(5), near_min()); },
      [&] { return make<Safe_Subtract_Expr>(near_min(), num(-1)); },
      [&] { return make<Safe_Subtract_Expr>(small(), near_max()); },
      [&] { return make<Safe_Difference_Expr>(num(0), near_min()); },
      [&] { return make<Safe_Difference_Number_Expr>(near_min(), 0); },
      [&] { return make<Safe_Difference_Number_Expr>(near_max(), -1); },
      [&] { return make<Safe_Multiply_Expr>(near_min(), num(1)); },
      [&] { return make<Safe_Multiply_Expr>(near_max(), small()); },
      [&] { return make<Safe_Multiply_Number_Expr>(near_min(), -1); },
      [&] { return make<Safe_Multiply_Number_Expr>(small(), MAX); },
      [&] { return make<Max_Number_Expr>(near_min(), -MAX); },
      [&] { return make<Min_Number_Expr>(near_min(), -MAX); },
      [&] { return make<Max_Expr>(near_min(), die('c', -MAX, -MAX)); },
      [&] { return make<Accumulate_Expr>(num(2), near_max()); },
  };
  for (const auto& maker : makers) {
    Expr_Ptr original = maker();
    optimising = true;
    Expr_Ptr optimised = optimise_expression(maker());
    optimising = false;
    EXPECT_EQ(outcome_weights(*optimised), outcome_weights(*original)) << printed(*original) << " became " << printed(*optimised);
  }
}

// ---- Through the compile entry ----------------------------------------------------------------

namespace {

class Compiled : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    clear_stores();
    Parameters::exact = false;
    Parameters::nooptimise_minus = false;
  }
  void TearDown() override {
    Parameters::nooptimise_minus = false;
    clear_stores();
    Output_Capture::TearDown();
  }
  static Expr_Ptr compile(const std::string& text) {
    Compile_Result result;
    compile_expression(result, text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
    return std::move(result.root);
  }
  // The distribution with and without the rewrites, as proportions.
  static std::pair<std::map<std::string, int64_t>, std::map<std::string, int64_t>> both_ways(const std::string& text) {
    Parameters::nooptimise_minus = true;
    const Expr_Ptr plain = compile(text);
    Parameters::nooptimise_minus = false;
    const Expr_Ptr optimised = compile(text);
    return {proportions(outcome_weights(*plain)), proportions(outcome_weights(*optimised))};
  }
  static std::map<std::string, int64_t> proportions(std::map<std::string, int64_t> weights) {
    int64_t g = 0;
    for (const auto& entry : weights) g = std::gcd(g, entry.second);
    for (auto& entry : weights) entry.second /= g;
    return weights;
  }
};

}  // namespace

TEST_F(Compiled, Values) {
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"0&(1/0)", 0}, {"1|(1/0)", 1}, {"2^3", 0},   {"2^0", 1},      {"5&2", 1},       {"0?:7", 7},
      {"3??7", 7},    {"3?>5", 5},    {"4?<7", 4},  {"3@4", 12},     {"1|0&0", 1},     {"1^1|1", 1},
      {"(1|0)&0", 0}, {"2+3?<4", 4},  {"2*3@2", 12}, {"1?0:2|3", 0}, {"c1:=5;c1?>c1+1", 6},
  };
  for (const auto& c : cases) EXPECT_EQ(compile(c.text)->evaluate(), c.value) << c.text;
}

TEST_F(Compiled, RewrittenForms) {
  // (d6-1)&0 keeps the die for its draw and yields 0.
  Expr_Ptr zero = compile("(d6-1)&0");
  EXPECT_NE(dynamic_cast<Expr_Expr*>(zero.get()), nullptr) << printed(*zero);
  EXPECT_EQ(zero->lower_bound(), 0);
  EXPECT_EQ(zero->upper_bound(), 0);
  EXPECT_EQ(zero->flags() & FLAG_RANDOM, FLAG_RANDOM);
  // (d6-1)&5 is whether d6-1 is not 0.
  EXPECT_NE(dynamic_cast<Boolean_Function*>(compile("(d6-1)&5").get()), nullptr);
  // t?a:0 becomes t??a.
  EXPECT_NE(dynamic_cast<Other_Conditional_Expr*>(compile("(d2-1)?d6:0").get()), nullptr);
  // x?>3 with x in [5, 9] is x.
  Expr_Ptr max = compile("(d5+4)?>3");
  EXPECT_EQ(dynamic_cast<Max_Expr*>(max.get()), nullptr) << printed(*max);
  EXPECT_EQ(printed(*max).find("?>"), std::string::npos) << printed(*max);
  EXPECT_EQ(max->lower_bound(), 5);
  EXPECT_EQ(max->upper_bound(), 9);
  // 3@d6 keeps three independent dice.
  EXPECT_NE(printed(*compile("3@d6")).find("(3@"), std::string::npos);
  // 0&d6 leaves no die behind.
  EXPECT_EQ(printed(*compile("0&d6")), "0");
}

// Exact runs give the same outcomes with and without the rewrites, failures included.
TEST_F(Compiled, RewritesKeepExactDistributions) {
  const char* const texts[] = {
      "(d2==1)&(d6==6)", "(d3-2)|(d4-1)",  "(d3-2)^(d2-1)",  "d3^0",           "(d2-1)&(1/(d3-1))",
      "(d2-1)?d6:d4",    "(d3-2)?:d4",     "(d3-2)?\?(4/(d2-1))", "(d2-1)?(1/0):5", "3@d4",
      "(-2)@d3",         "(d3-2)@3",       "(1/(d2-1))@d3",  "(2+0*(1/(d2-1)))@d2",       "(d4-2)?>(d3-1)",
      "(d6+3)?>3",       "(d4)?<(d3+4)",   "(d3-2)?<(0-9223372036854775807)",
      "(d2-1)&0",        "(d2+9223372036854775806)?>0", "((d2+9223372036854775806)+1)?<0",
      "0?(1/0):d4",      "(d3-1)@(1/0)",   "(d2-1)|((d2-1)/0)",
  };
  for (const char* text : texts) {
    const auto [plain, optimised] = both_ways(text);
    EXPECT_EQ(plain, optimised) << text;
  }
}
