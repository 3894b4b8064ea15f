// Integer operators: values and failures, bounds, flags, printing, rewrites, exact mode and the
// state file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "expr_constant.h"
#include "expr_main.h"
#include "expr_test_leaves.h"
#include "options.h"

using namespace test_leaves;

namespace {

constexpr int64_t MAX = INTEGER_BOUND;
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

Expr_Ptr num(int64_t value) { return std::make_unique<Constant_Expr>(value); }

// Builds the two-operand node over constants and the Number form over a constant and b.
using Builder = std::function<Expr_Ptr(Expr_Ptr, int64_t, bool)>;

template <class Binary, class Number>
Builder builder() {
  return [](Expr_Ptr a, int64_t b, bool number_form) -> Expr_Ptr {
    if (number_form) return std::make_unique<Number>(std::move(a), b);
    return std::make_unique<Binary>(std::move(a), num(b));
  };
}


}  // namespace

TEST(ExprMainValues, OperatorTable) {
  Live_Check live;
  struct Row {
    const char* op;
    Builder make;
    int64_t a;
    int64_t b;
    int64_t expected;
  };
  const Builder add = builder<Add_Expr, Add_Number_Expr>();
  const Builder diff = builder<Difference_Expr, Difference_Number_Expr>();
  const Builder mul = builder<Multiply_Expr, Multiply_Number_Expr>();
  const Builder div = builder<Divide_Expr, Divide_Number_Expr>();
  const Builder mod = builder<Modulo_Expr, Modulo_Number_Expr>();
  const Builder floor = builder<Floor_Divide_Expr, Floor_Divide_Number_Expr>();
  const Builder eq = builder<Equal_Expr, Equal_Number_Expr>();
  const Builder ne = builder<Not_Equal_Expr, Not_Equal_Number_Expr>();
  const Builder lt = builder<Less_Expr, Less_Number_Expr>();
  const Builder le = builder<Less_Equal_Expr, Less_Equal_Number_Expr>();
  const Builder gt = builder<Greater_Expr, Greater_Number_Expr>();
  const Builder ge = builder<Greater_Equal_Expr, Greater_Equal_Number_Expr>();
  const Builder cmp = builder<Compare_Expr, Compare_Number_Expr>();
  const Row rows[] = {
      {"+", add, 2, 3, 5},         {"+", add, MAX, 1, MIN},       {"~", diff, 3, 10, 7},
      {"~", diff, 10, 3, 7},       {"~", diff, MAX, -1, MIN},     {"*", mul, -3, 4, -12},
      {"*", mul, MAX, 2, -2},      {"/", div, 7, -2, -3},         {"/", div, -7, 2, -3},
      {"/", div, MIN, -1, MIN},    {"%", mod, -7, 3, 2},          {"%", mod, 7, -3, 1},
      {"%", mod, -7, -3, 2},       {"%", mod, MIN, 7, 6},         {"fd", floor, 7, -2, -4},
      {"fd", floor, -7, 2, -4},    {"fd", floor, 6, 3, 2},        {"fd", floor, MIN, -1, MIN},
      {"fd", floor, MIN, -2, MIN / -2}, {"==", eq, 5, 5, 1},      {"==", eq, 3, 5, 0},
      {"!=", ne, 3, 5, 1},         {"!=", ne, 5, 5, 0},           {"<", lt, 3, 5, 1},
      {"<", lt, 5, 5, 0},          {"<=", le, 5, 5, 1},           {"<=", le, 6, 5, 0},
      {">", gt, 5, 3, 1},          {">", gt, 5, 5, 0},            {">=", ge, 5, 5, 1},
      {">=", ge, 4, 5, 0},         {"<=>", cmp, 3, 5, -1},        {"<=>", cmp, 5, 5, 0},
      {"<=>", cmp, 5, 3, 1},
  };
  for (const Row& row : rows) {
    for (const bool number_form : {false, true}) {
      Expr_Ptr node = row.make(num(row.a), row.b, number_form);
      EXPECT_EQ(node->evaluate(), row.expected) << row.a << row.op << row.b << " number form " << number_form;
      int64_t iteration = 0;
      int64_t number = 1;
      EXPECT_EQ(node->evaluate_exact(iteration, number), row.expected) << row.a << row.op << row.b;
    }
  }
  Expr_Ptr subtract = std::make_unique<Subtract_Expr>(num(3), num(5));
  EXPECT_EQ(subtract->evaluate(), -2);
  EXPECT_EQ(std::make_unique<Subtract_Expr>(num(MIN), num(1))->evaluate(), MAX);
  for (const int64_t value : {-5, 0, 5}) EXPECT_EQ(Abs_Function(num(value)).evaluate(), value < 0 ? -value : value);
  EXPECT_EQ(Abs_Function(num(MIN)).evaluate(), MIN);
}

TEST(ExprMainValues, ZeroDivisorFailsAfterBothOperands) {
  Live_Check live;
  struct Row {
    Builder make;
    const char* message;
  };
  const Row rows[] = {{builder<Divide_Expr, Divide_Number_Expr>(), "Invalid division."},
                      {builder<Modulo_Expr, Modulo_Number_Expr>(), "Invalid modulus."},
                      {builder<Floor_Divide_Expr, Floor_Divide_Number_Expr>(), "Invalid division."}};
  for (const Row& row : rows) {
    for (const bool number_form : {false, true}) {
      Expr_Ptr node = row.make(die('a', 5, 5), 0, number_form);
      evaluations = 0;
      try {
        node->evaluate();
        ADD_FAILURE() << "no failure";
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), row.message);
      }
      EXPECT_EQ(evaluations, 1);  // the operand ran before the failure
    }
  }
  // The second operand is evaluated before the zero divisor is seen.
  Divide_Expr divide(die('a', 5, 5), std::make_unique<Leaf>('b', 0, 0, FLAG_RANDOM, 0));
  evaluations = 0;
  EXPECT_THROW(divide.evaluate(), std::runtime_error);
  EXPECT_EQ(evaluations, 2);
}

TEST(ExprMainBounds, Table) {
  Live_Check live;
  struct Row {
    const char* what;
    Expr_Ptr node;
    int64_t lower;
    int64_t upper;
  };
  Row rows[] = {
      {"d6+d6", std::make_unique<Add_Expr>(die('a', 1, 6), die('b', 1, 6)), 2, 12},
      {"x+1, x in [0, inf]", std::make_unique<Add_Number_Expr>(die('a', 0, MAX), 1), -MAX, MAX},
      {"x-y, x unbounded below", std::make_unique<Subtract_Expr>(die('a', -MAX, 5), die('b', 1, 3)), -MAX, MAX},
      {"x+y, x unbounded below", std::make_unique<Add_Expr>(die('a', -MAX, 5), die('b', 1, 3)), -MAX, 8},
      {"[1,3]~[10,12]", std::make_unique<Difference_Expr>(die('a', 1, 3), die('b', 10, 12)), 7, 11},
      {"d6~3", std::make_unique<Difference_Number_Expr>(die('a', 1, 6), 3), 0, 3},
      {"[-2,3]*[4,5]", std::make_unique<Multiply_Expr>(die('a', -2, 3), die('b', 4, 5)), -10, 15},
      {"[1,6]*-2", std::make_unique<Multiply_Number_Expr>(die('a', 1, 6), -2), -12, -2},
      {"[7,20]/[2,3]", std::make_unique<Divide_Expr>(die('a', 7, 20), die('b', 2, 3)), 2, 10},
      {"[7,20]%[2,5]", std::make_unique<Modulo_Expr>(die('a', 7, 20), die('b', 2, 5)), 0, 4},
      {"[10,13]%7", std::make_unique<Modulo_Number_Expr>(die('a', 10, 13), 7), 3, 6},
      {"floor_div([-7,7],2)", std::make_unique<Floor_Divide_Number_Expr>(die('a', -7, 7), 2), -4, 3},
      // abs wraps: the most negative value, which an unbounded operand may hold, is its own
      // absolute value.
      {"abs(unbounded)", std::make_unique<Abs_Function>(variable('x')), -MAX, MAX},
      {"abs(x), x in [-inf, -3]", std::make_unique<Abs_Function>(die('a', -MAX, -3)), -MAX, MAX},
      {"abs(x), x in [-max+1, -3]", std::make_unique<Abs_Function>(die('a', -MAX + 1, -3)), 3, MAX - 1},
      {"abs([-3,4])", std::make_unique<Abs_Function>(die('a', -3, 4)), 0, 4},
      {"[1,6]==[7,12]", std::make_unique<Equal_Expr>(die('a', 1, 6), die('b', 7, 12)), 0, 0},
      {"[1,6]!=[7,12]", std::make_unique<Not_Equal_Expr>(die('a', 1, 6), die('b', 7, 12)), 1, 1},
      {"[1,6]<[3,9]", std::make_unique<Less_Expr>(die('a', 1, 6), die('b', 3, 9)), 0, 1},
      {"[1,6]<=6", std::make_unique<Less_Equal_Number_Expr>(die('a', 1, 6), 6), 1, 1},
      {"[1,6]<=>[1,6]", std::make_unique<Compare_Expr>(die('a', 1, 6), die('b', 1, 6)), -1, 1},
      // The sum can wrap: no bounds rather than bounds saturated at the infinities.
      {"max+d6", std::make_unique<Add_Number_Expr>(die('a', 1, 6), MAX), -MAX, MAX},
      {"x*d6 overflowing", std::make_unique<Multiply_Expr>(die('a', 0, MAX / 2), die('b', 1, 6)), -MAX, MAX},
  };
  for (Row& row : rows) {
    EXPECT_EQ(row.node->lower_bound(), row.lower) << row.what;
    EXPECT_EQ(row.node->upper_bound(), row.upper) << row.what;
  }
}

TEST(ExprMainBounds, LongChainsCostLinearTime) {
  Live_Check live;
  // Each level reads both bounds of both operands; without computing them together this
  // would take 4 to the power 200 steps.
  Expr_Ptr chain = die('a', 1, 6);
  for (int k = 0; k < 200; ++k)
    chain = std::make_unique<Difference_Expr>(std::make_unique<Multiply_Number_Expr>(std::move(chain), 1), die('b', 1, 2));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(chain->lower_bound(), 0);
  EXPECT_LE(chain->upper_bound(), 6 + 200);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(ExprMainFlags, DivisorRangeDecidesMayFail) {
  Live_Check live;
  EXPECT_EQ(Divide_Expr(die('a', 1, 6), die('b', 1, 6)).flags(), FLAG_RANDOM);
  EXPECT_EQ(Modulo_Expr(die('a', 1, 6), die('b', -3, -1)).flags(), FLAG_RANDOM);
  EXPECT_EQ(Floor_Divide_Expr(die('a', 1, 6), die('b', -1, 1)).flags(), FLAG_RANDOM | FLAG_MAY_FAIL);
  EXPECT_EQ(Divide_Expr(die('a', 1, 6), die('b', 1, 6)).static_flags(), FLAG_RANDOM | FLAG_MAY_FAIL);
  EXPECT_EQ(Add_Expr(die('a', 1, 6), variable('x')).flags(), FLAG_RANDOM | FLAG_READS);
  EXPECT_EQ(Divide_Number_Expr(die('a', 1, 6), 0).flags(), FLAG_RANDOM);
}

TEST(ExprMainPrint, BracketsAndMarks) {
  Live_Check live;
  Multiply_Expr nested(std::make_unique<Add_Expr>(variable('a'), variable('b')), variable('c'));
  EXPECT_EQ(printed(nested), "((a+b)*c)");
  EXPECT_EQ(printed(Floor_Divide_Expr(variable('a'), variable('b'))), "floor_div(a,b)");
  EXPECT_EQ(printed(Compare_Expr(variable('a'), variable('b'))), "(a<=>b)");
  EXPECT_EQ(printed(Abs_Function(variable('x'))), "abs(x)");
  Add_Number_Expr plus(variable('x'), 3);
  Floor_Divide_Number_Expr floor(variable('x'), -3);
  Equal_Number_Expr equal(variable('x'), 3);
  EXPECT_EQ(printed(plus), "(x+3)");
  EXPECT_EQ(printed(floor), "floor_div(x,-3)");
  Parameters::parseopt = true;
  EXPECT_EQ(printed(plus), "$(x+3)");
  EXPECT_EQ(printed(floor), "$floor_div(x,-3)");
  EXPECT_EQ(printed(equal), "$(x==3)");
  EXPECT_EQ(printed(nested), "((a+b)*c)");
  Parameters::parseopt = false;
}

TEST(ExprMainRewrites, AbsoluteValue) {
  Live_Check live;
  EXPECT_EQ(printed(*rewrite(std::make_unique<Abs_Function>(die('a', 2, 9)))), "a");
  EXPECT_EQ(printed(*rewrite(std::make_unique<Abs_Function>(die('a', -9, -2)))), "(-a)");
  Expr_Ptr kept = rewrite(std::make_unique<Abs_Function>(die('a', -3, 4)));
  EXPECT_EQ(printed(*kept), "abs(a)");
  EXPECT_EQ(kept->lower_bound(), 0);
  EXPECT_EQ(kept->upper_bound(), 4);
}

TEST(ExprMainRewrites, ArithmeticTable) {
  Live_Check live;
  struct Row {
    Expr_Ptr node;
    const char* expected;
  };
  Row rows[] = {
      {std::make_unique<Multiply_Number_Expr>(variable('x'), 1), "x"},
      {std::make_unique<Multiply_Number_Expr>(variable('x'), -1), "(-x)"},
      {std::make_unique<Multiply_Number_Expr>(variable('x'), 0), "(x;0)"},
      {std::make_unique<Divide_Number_Expr>(variable('x'), 1), "x"},
      {std::make_unique<Divide_Number_Expr>(variable('x'), -1), "(-x)"},
      {std::make_unique<Divide_Number_Expr>(variable('x'), 0), "(x;error)"},
      {std::make_unique<Divide_Number_Expr>(die('d', 10, 14), 5), "(d;2)"},
      {std::make_unique<Modulo_Number_Expr>(variable('x'), 1), "(x;0)"},
      {std::make_unique<Modulo_Number_Expr>(variable('x'), -1), "(x;0)"},
      {std::make_unique<Modulo_Number_Expr>(variable('x'), 0), "(x;error)"},
      {std::make_unique<Modulo_Number_Expr>(die('x', 10, 13), 7), "(x+-7)"},
      {std::make_unique<Modulo_Number_Expr>(die('x', 10, 14), 7), "(x%7)"},
      {std::make_unique<Modulo_Number_Expr>(die('x', 10, 14), -7), "(x%7)"},
      {std::make_unique<Add_Number_Expr>(variable('x'), 0), "x"},
      {std::make_unique<Add_Number_Expr>(die('x', 5, 5), 3), "(x;8)"},
      {std::make_unique<Difference_Number_Expr>(variable('x'), 0), "abs(x)"},
      {std::make_unique<Difference_Number_Expr>(die('d', 5, 8), 3), "(d+-3)"},
      {std::make_unique<Difference_Number_Expr>(die('d', 1, 3), 3), "((-d)+3)"},
      {std::make_unique<Difference_Number_Expr>(die('d', 1, 6), 3), "(d~3)"},
      {std::make_unique<Difference_Expr>(die('a', 5, 9), die('b', 1, 5)), "(a-b)"},
      {std::make_unique<Difference_Expr>(die('a', 1, 5), die('b', 5, 9)), "(a~b)"},
      {std::make_unique<Subtract_Expr>(die('a', 4, 4), variable('b')), "(a;((-b)+4))"},
      {std::make_unique<Subtract_Expr>(variable('a'), die('b', 4, 4)), "return0((a+-4),b)"},
      {std::make_unique<Add_Expr>(num(3), variable('x')), "return0((x+3),3)"},
      {std::make_unique<Multiply_Expr>(die('a', 2, 2), die('b', 1, 6)), "(a;(b*2))"},
      {std::make_unique<Divide_Expr>(die('a', 1, 9), die('b', 0, 0)), "return0((a/0),b)"},
      {std::make_unique<Modulo_Expr>(die('a', 1, 9), die('b', 4, 4)), "return0((a%4),b)"},
      {std::make_unique<Floor_Divide_Number_Expr>(die('x', 0, 9), 3), "(x/3)"},
      {std::make_unique<Floor_Divide_Number_Expr>(die('x', -6, -4), 3), "(x;-2)"},
      {std::make_unique<Floor_Divide_Number_Expr>(die('x', -6, 4), 3), "floor_div(x,3)"},
      {std::make_unique<Floor_Divide_Expr>(die('a', 0, 9), die('b', 1, 3)), "(a/b)"},
      {std::make_unique<Floor_Divide_Expr>(die('a', -9, 9), die('b', 3, 3)), "return0(floor_div(a,3),b)"},
  };
  for (Row& row : rows) {
    const std::string before = printed(*row.node);
    EXPECT_EQ(printed(*rewrite(std::move(row.node))), row.expected) << before;
  }
}

TEST(ExprMainRewrites, ModulusKeepsValueWithNegatedDivisor) {
  Live_Check live;
  Expr_Ptr node = rewrite(std::make_unique<Modulo_Number_Expr>(die('x', 10, 14, 12), -7));
  ASSERT_NE(dynamic_cast<Modulo_Number_Expr*>(node.get()), nullptr);
  EXPECT_EQ(static_cast<Modulo_Number_Expr&>(*node).number_, 7);
  EXPECT_EQ(node->evaluate(), 5);
  // The rewritten modulus gives the same value over the whole range.
  for (int64_t x = 10; x <= 13; ++x) {
    Expr_Ptr rewritten = rewrite(std::make_unique<Modulo_Number_Expr>(die('x', 10, 13, x), 7));
    EXPECT_EQ(rewritten->evaluate(), x % 7);
  }
}

TEST(ExprMainRewrites, ComparisonTable) {
  Live_Check live;
  struct Row {
    Expr_Ptr node;
    const char* expected;
  };
  Row rows[] = {
      {std::make_unique<Equal_Expr>(die('x', 1, 6), die('y', 7, 12)), "(x;(y;0))"},
      {std::make_unique<Not_Equal_Expr>(die('x', 1, 6), die('y', 7, 12)), "(x;(y;1))"},
      {std::make_unique<Less_Expr>(die('d', 1, 6), num(7)), "(d;1)"},  // (7;1) folds to 1
      {std::make_unique<Greater_Equal_Expr>(die('d', 1, 6), num(7)), "(d;0)"},
      {std::make_unique<Equal_Expr>(num(3), variable('x')), "return0((x==3),3)"},
      {std::make_unique<Less_Expr>(die('d', 1, 6), variable('x')), "(x>d)"},
      {std::make_unique<Less_Expr>(variable('x'), die('d', 1, 6)), "(x<d)"},
      {std::make_unique<Less_Expr>(die('a', 4, 4), die('d', 1, 6)), "(a;(d>4))"},
      {std::make_unique<Less_Equal_Expr>(die('d', 1, 6), die('b', 3, 3)), "return0((d<=3),b)"},
      {std::make_unique<Equal_Number_Expr>(variable('x'), 0), "(!x)"},
      {std::make_unique<Not_Equal_Number_Expr>(variable('x'), 0), "boolean(x)"},
      {std::make_unique<Equal_Number_Expr>(die('x', 0, 1), 1), "x"},
      {std::make_unique<Not_Equal_Number_Expr>(die('x', 0, 1), 1), "(!x)"},
      {std::make_unique<Equal_Number_Expr>(die('x', 2, 5), 7), "(x;0)"},
      {std::make_unique<Less_Number_Expr>(die('x', 2, 5), 7), "(x;1)"},
      {std::make_unique<Less_Number_Expr>(die('x', 2, 5), 2), "(x;0)"},
      {std::make_unique<Greater_Number_Expr>(die('x', 2, 5), 3), "(x>3)"},
      {std::make_unique<Compare_Expr>(die('a', 1, 3), die('b', 5, 9)), "(-(a<b))"},
      {std::make_unique<Compare_Expr>(die('a', 5, 9), die('b', 1, 5)), "(a>b)"},
      {std::make_unique<Compare_Expr>(die('a', 4, 4), die('b', 1, 6)), "(a;(-(b<=>4)))"},
      {std::make_unique<Compare_Number_Expr>(die('x', 1, 4), 4), "(-(x<4))"},
      {std::make_unique<Compare_Number_Expr>(die('x', 4, 9), 4), "(x>4)"},
      {std::make_unique<Compare_Number_Expr>(die('x', 3, 3), 4), "(x;-1)"},
  };
  for (Row& row : rows) {
    const std::string before = printed(*row.node);
    EXPECT_EQ(printed(*rewrite(std::move(row.node))), row.expected) << before;
  }
}

TEST(ExprMainRewrites, RewritesKeepValuesAndEffects) {
  Live_Check live;
  // 4<=>b with b = 2 is 1, and the rewrite keeps it so.
  Expr_Ptr compare = rewrite(std::make_unique<Compare_Expr>(die('a', 4, 4), die('b', 1, 6, 2)));
  EXPECT_EQ(compare->evaluate(), 1);
  // d6<7 always holds, yet the die is still rolled.
  Expr_Ptr less = rewrite(std::make_unique<Less_Expr>(die('d', 1, 6, 3), num(7)));
  evaluations = 0;
  EXPECT_EQ(less->evaluate(), 1);
  EXPECT_EQ(evaluations, 1);
  // x/0 still evaluates x before it fails.
  Expr_Ptr division = rewrite(std::make_unique<Divide_Number_Expr>(die('x', 1, 6, 2), 0));
  evaluations = 0;
  try {
    division->evaluate();
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid division.");
  }
  EXPECT_EQ(evaluations, 1);
}

TEST(ExprMainRewrites, WrappedSumIsNotFoldedByAComparison) {
  Live_Check live;
  // max + d6 wraps to a negative value; its bounds must not let (max+d6) > 0 fold to 1.
  Expr_Ptr node = std::make_unique<Greater_Number_Expr>(std::make_unique<Add_Number_Expr>(die('d', 1, 6, 1), MAX), 0);
  node = rewrite(std::move(node));
  EXPECT_EQ(node->evaluate(), 0);
  EXPECT_EQ(node->lower_bound(), 0);
  EXPECT_EQ(node->upper_bound(), 1);
}

TEST(ExprMainSideEffects, DiscardedValues) {
  Live_Check live;
  {
    Expr_Ptr less = std::make_unique<Less_Expr>(variable('a'), die('b', 1, 6));
    Expression* held = less.get();
    Any_Expression rest = held->side_effects(std::move(less));
    ASSERT_TRUE(rest.expr_);
    EXPECT_EQ(printed(*rest.expr_), "(a;b)");
  }
  {
    Expr_Ptr less = std::make_unique<Less_Number_Expr>(variable('x'), 5);
    Expression* held = less.get();
    Any_Expression rest = held->side_effects(std::move(less));
    ASSERT_TRUE(rest.expr_);
    EXPECT_EQ(printed(*rest.expr_), "x");
  }
  {
    Expr_Ptr divide = std::make_unique<Divide_Expr>(variable('x'), variable('y'));
    Expression* held = divide.get();
    Any_Expression rest = held->side_effects(std::move(divide));
    ASSERT_TRUE(rest.expr_);
    EXPECT_EQ(printed(*rest.expr_), "(x/y)");
  }
}

TEST(ExprMainExact, OutcomesOfBothOperands) {
  Live_Check live;
  Add_Expr sum(die('a', 1, 6), die('b', 1, 4));
  int64_t capacity = 100;
  EXPECT_EQ(sum.count_outcomes(capacity, true), 24);
  int64_t total = 0;
  for (int64_t k = 0; k < 24; ++k) {
    int64_t iteration = k;
    int64_t number = 24;
    total += sum.evaluate_exact(iteration, number);
    EXPECT_EQ(iteration, 0);
    EXPECT_EQ(number, 1);
  }
  EXPECT_EQ(total, 4 * 21 + 6 * 10);
  int64_t small = 20;
  EXPECT_THROW(sum.count_outcomes(small, true), std::runtime_error);
}

TEST(ExprMainOrder, CanExchangeOrder) {
  Live_Check live;
  Leaf reads_and_writes('a', -MAX, MAX, FLAG_READS | FLAG_ASSIGNS, 0);
  Leaf may_fail('f', 0, 0, FLAG_MAY_FAIL, 0);
  Leaf assigns('a', -MAX, MAX, FLAG_ASSIGNS, 0);
  Leaf reads_same('a', -MAX, MAX, FLAG_READS, 0);
  Leaf reads_other('b', -MAX, MAX, FLAG_READS, 0);
  EXPECT_FALSE(can_exchange_order_expression(reads_and_writes, reads_other, false));
  EXPECT_TRUE(can_exchange_order_expression(may_fail, reads_and_writes, false));
  EXPECT_FALSE(can_exchange_order_expression(assigns, reads_same, false));
  EXPECT_TRUE(can_exchange_order_expression(assigns, reads_other, false));
  Leaf loop_reader('l', 0, 9, FLAG_LOOP_INDEX, 0);
  EXPECT_TRUE(can_exchange_order_expression(assigns, loop_reader, true));
}

TEST(ExprMainState, EveryClassRoundTrips) {
  register_test_readers();
  Live_Check live;
  std::vector<Expr_Ptr> nodes;
  nodes.push_back(std::make_unique<Abs_Function>(die('a', 1, 6)));
  const auto two = [&](auto tag) {
    using Node = typename decltype(tag)::type;
    nodes.push_back(std::make_unique<Node>(die('a', 1, 6), variable('b')));
  };
  const auto number = [&](auto tag) {
    using Node = typename decltype(tag)::type;
    nodes.push_back(std::make_unique<Node>(die('a', 1, 6), -3));
  };
  two(std::type_identity<Add_Expr>());
  two(std::type_identity<Subtract_Expr>());
  two(std::type_identity<Difference_Expr>());
  two(std::type_identity<Multiply_Expr>());
  two(std::type_identity<Divide_Expr>());
  two(std::type_identity<Modulo_Expr>());
  two(std::type_identity<Floor_Divide_Expr>());
  two(std::type_identity<Equal_Expr>());
  two(std::type_identity<Not_Equal_Expr>());
  two(std::type_identity<Less_Expr>());
  two(std::type_identity<Less_Equal_Expr>());
  two(std::type_identity<Greater_Expr>());
  two(std::type_identity<Greater_Equal_Expr>());
  two(std::type_identity<Compare_Expr>());
  number(std::type_identity<Add_Number_Expr>());
  number(std::type_identity<Difference_Number_Expr>());
  number(std::type_identity<Multiply_Number_Expr>());
  number(std::type_identity<Divide_Number_Expr>());
  number(std::type_identity<Modulo_Number_Expr>());
  number(std::type_identity<Floor_Divide_Number_Expr>());
  number(std::type_identity<Equal_Number_Expr>());
  number(std::type_identity<Not_Equal_Number_Expr>());
  number(std::type_identity<Less_Number_Expr>());
  number(std::type_identity<Less_Equal_Number_Expr>());
  number(std::type_identity<Greater_Number_Expr>());
  number(std::type_identity<Greater_Equal_Number_Expr>());
  number(std::type_identity<Compare_Number_Expr>());
  for (const Expr_Ptr& node : nodes) expect_round_trip(*node);
  // x+3 as a Number form: the name, the operand, then the number.
  std::istringstream plus(state_of(Add_Number_Expr(variable('x'), 3)));
  std::string name;
  read_state_string(plus, name);
  EXPECT_EQ(name, ".+~");
}

TEST(ExprMainState, MalformedFilesAreRefused) {
  register_test_readers();
  Live_Check live;
  const std::string missing_operand = state_of(Add_Expr(die('a', 1, 6), variable('b')));
  // Replace the second operand with the empty name.
  const std::string second = state_of(*variable('b'));
  std::string broken = missing_operand.substr(0, missing_operand.size() - second.size()) + "0\n";
  std::istringstream in(broken);
  EXPECT_THROW(read_state_expression(in), std::logic_error);
  std::istringstream unknown("4\nnone\n");
  EXPECT_THROW(read_state_expression(unknown), std::logic_error);
  std::istringstream truncated("3\n.+~\n" + state_of(*die('a', 1, 6)) + "x\n");
  EXPECT_THROW(read_state_expression(truncated), std::logic_error);
}
