// The scalar built-ins of one and two operands (signs, squares, roots, bit functions,
// factorials, primes, partitions) and their calls: values and failures through the compile
// entry, bounds and flags that every value respects, rewrites that never change a result,
// printing, the state file, and the use marks and class gating of their calls.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compile.h"
#include "expr_constant.h"
#include "expr_main_functions.h"
#include "expr_test_leaves.h"
#include "options.h"
#include "state.h"
#include "output_capture.h"
#include "storage.h"
#include "utilities.h"

using namespace test_leaves;

namespace {

constexpr int64_t MAX = INTEGER_BOUND;
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

Expr_Ptr num(int64_t value) { return std::make_unique<Constant_Expr>(value); }

std::string outcome(Expression& node) {
  try {
    return std::to_string(node.evaluate());
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

class Functions : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    clear_stores();
    Parameters::exact = false;
    register_test_readers();
  }
  void TearDown() override {
    clear_stores();
    Parameters::parseopt = false;
    Output_Capture::TearDown();
  }
  static Compile_Result compile(const std::string& text, Context_Kind kind = MAIN_CONTEXT) {
    Compile_Result result;
    compile_expression(result, text, parse_full_expression_entry, "Expression",
                       kind == MAIN_CONTEXT ? "expression" : "number", kind);
    return result;
  }
  static std::string run(const std::string& text) {
    try {
      Compile_Result result = compile(text);
      return outcome(*result.root);
    } catch (const std::exception& error) {
      return error.what();
    }
  }
};

TEST_F(Functions, ValuesAndFailuresThroughTheCompileEntry) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"square(-3037000499)", "9223372030926249001"}, {"square(3037000500)", "Invalid square."},
      {"square(-1)", "1"}, {"triangle(-1)", "0"}, {"triangle(0)", "0"},
      {"triangle(-4294967296)", "9223372034707292160"}, {"triangle(4294967296)", "Invalid triangle."},
      {"triroot(3)", "2"}, {"triroot(2)", "1"}, {"triroot(9223372036854775807)", "4294967295"},
      {"triroot(-1)", "Invalid function."}, {"sqrt(15)", "3"}, {"sqrt(16)", "4"}, {"xsqrt(15)", "4"},
      {"xsqrt(2)", "2"}, {"sqrt(9223372036854775807)", "3037000499"}, {"xsqrt(9223372036854775807)", "3037000500"},
      {"sqrt(-1)", "Invalid square root."}, {"cbrt(-7)", "-1"}, {"cbrt(-8)", "-2"}, {"xcbrt(-2)", "-2"},
      {"xcbrt(9)", "3"}, {"cbrt(9223372036854775807)", "2097151"}, {"xcbrt(9223372036854775807)", "2097152"},
      {"bitmask(0)", "0"}, {"bitmask(63)", "9223372036854775807"}, {"bitmask(64)", "Invalid number."},
      {"bitmost(0)", "-1"}, {"bitmost(1)", "0"}, {"bitmost(9223372036854775807)", "62"}, {"bitcount(0)", "0"},
      {"bitcount(-1)", "Invalid number."}, {"factorial(0)", "1"}, {"factorial(20)", "2432902008176640000"},
      {"factorial(21)", "Invalid factorial."}, {"factorial(-1)", "Invalid factorial."}, {"subfactorial(1)", "0"},
      {"subfactorial(4)", "9"}, {"subfactorial(20)", "895014631192902121"}, {"subfactorial(21)", "Invalid subfactorial."},
      {"semifactorial(7)", "105"}, {"semifactorial(33)", "6332659870762850625"},
      {"semifactorial(34)", "Invalid semifactorial."}, {"is_prime(-7)", "1"}, {"is_prime(1)", "0"},
      {"is_prime(25)", "0"}, {"is_prime(9223372036854775783)", "1"}, {"prime(0)", "2"}, {"prime(4)", "11"},
      {"prime(-1)", "Invalid number."}, {"prime(295946)", "4194301"}, {"prime(295947)", "Invalid number."},
      {"number_primes(1)", "0"}, {"number_primes(2)", "1"}, {"number_primes(10)", "4"},
      {"number_primes(4194304)", "295947"}, {"number_primes(4194305)", "Invalid number."},
      {"prime_factor(-15)", "3"}, {"prime_factor(97)", "97"}, {"prime_factor(-1)", "1"}, {"prime_factor(0)", "0"},
      {"number_multi(1)", "0"}, {"number_multi(2)", "1"}, {"number_multi(7)", "4"}, {"number_multi(8)", "3"},
      {"number_multi(-1)", "Invalid number."}, {"is_boolean(1)", "1"}, {"is_boolean(2)", "0"},
      {"set_iterations(1)", "Invalid parameter."}, {"set_iterations(5)", "5"}, {"sqrt", "0"}, {"sqrt()", "0"},
      {"bitmost", "-1"}, {"do_half3(7,2)", "7"}, {"do_max3(4)", "4"}, {"do_count2(5)", "2"}, {"do_product2(3)", "9"},
      {"abs(1,2)", "Invalid expression: Missing )"}, {"sign(0,7)", "7"}, {"sign(-3)", "-1"},
      {"bitrev(1,10)", "512"}, {"bitrev(5)", "5764607523034234880"}, {"number_part(4,2)", "8"},
      {"number_xpart(4,2)", "7"}, {"number_xpart(1000000,2)", "Invalid partition."},
      {"safe_add(9223372036854775807,1)", "Invalid addition."}, {"safe_sub(3,5)", "-2"}, {"safe_mult(3,5)", "15"},
      {"safe_diff(3,5)", "2"}, {"bitshift(5,2)", "20"}, {"bitshift", "0"}, {"bitrot(5,1)", "Invalid number."},
      {"pair(0,0)", "0"}, {"pair(2,1)", "7"}, {"pair(-1,0)", "Invalid use of function pair."},
      {"pair(4294967295,0)", "9223372034707292160"}, {"pair(4294967296,0)", "Invalid triangle."},
      {"clamp(5,10,1)", "5"}, {"clamp(0,10,1)", "1"}, {"clamp(12,1,10)", "10"}, {"clamp(7,1)", "1"},
      {"clamp(7,1,6,2)", "Invalid expression: Missing )"}, {"xsign(5,5,3)", "0"}, {"xsign(6,5,3)", "1"},
      {"xsign(2,5,3)", "-1"}, {"xdist(9,2,5)", "4"}, {"xdist(0,2,5)", "-2"}, {"xdist(3,5,2)", "0"},
      {"xdist(9223372036854775807,-9223372036854775807,-9223372036854775807)", "-2"}, {"cyc_diff(10,1,9)", "2"},
      {"cyc_diff(-10,9,1)", "2"}, {"cyc_diff(0,1,2)", "Invalid modulus."}, {"range(5,5,3)", "1"},
      {"range(6,5,3)", "0"}, {"xrange(4,3,5)", "4"}, {"xrange(6,3,5)", "0"},
      {"number_permut(5,2)", "20"}, {"number_permut(5,6)", "0"}, {"number_permut(5,-1)", "0"},
      {"number_permut(-3,2)", "12"}, {"number_permut(20,20)", "2432902008176640000"},
      {"number_permut(21,21)", "Invalid permutation."}, {"number_combin(5,2)", "10"}, {"number_combin(-3,2)", "6"},
      {"number_combin(-3,3)", "-10"}, {"number_combin(66,33)", "7219428434016265740"},
      {"number_combin(67,33)", "Invalid combination."}, {"permut_bound(0)", "20"}, {"permut_bound(21)", "18"},
      {"permut_bound(100)", "9"}, {"permut_bound(-1)", "Invalid bound."}, {"combin_bound(0)", "66"},
      {"combin_bound(67)", "29"}, {"combin_bound(100)", "17"}, {"combin_bound(1000)", "7"}, {"catalan(5)", "42"},
      {"catalan(35)", "3116285494907301262"}, {"catalan(36)", "Invalid multiplication."},
      {"catalan((d6;36))", "Invalid multiplication."}, {"catalan(-1)", "Invalid combination."},
      {"ballot(0,0)", "1"}, {"ballot(3,3)", "2"}, {"ballot(5,2)", "9"}, {"ballot(2,3)", "Invalid combination."},
      {"ballot(9223372036854775807,5)", "Invalid combination."},
      {"log(2,1)", "0"}, {"log(2,1024)", "10"}, {"log(3,80)", "3"}, {"xlog(3,80)", "4"}, {"xlog(2,1)", "0"},
      {"xlog(5,3)", "1"}, {"log(1,5)", "Invalid logarithm."}, {"log(2,0)", "Invalid logarithm."},
      {"xlog(0,7)", "Invalid logarithm."}, {"log", "0"}, {"xlog(10)", "0"}, {"pow(2,62)", "4611686018427387904"},
      {"pow(2,63)", "Invalid power."}, {"pow(-2,63)", "Invalid power."}, {"pow(-2,3)", "-8"}, {"pow(0,0)", "1"},
      {"pow(5,-1)", "Invalid power."}, {"pow(1,-1)", "Invalid power."}, {"pow(0,-2)", "Invalid power."},
      {"pow", "1"}, {"pow()", "1"}, {"pow(,)", "1"}, {"pow(5)", "1"}, {"pow(,3)", "8"},
      {"root(3,-27)", "-3"}, {"root(3,-10)", "-2"}, {"xroot(3,-10)", "-3"}, {"root(2,10)", "3"},
      {"xroot(2,10)", "4"}, {"root(2,-4)", "Invalid root."}, {"root(0,5)", "Invalid root."}, {"root(1,-9)", "-9"},
      {"root", "0"}, {"xroot(,9)", "3"}, {"pow_bound(2)", "62"}, {"pow_bound(-2)", "62"}, {"pow_bound(3)", "39"},
      {"pow_bound(10)", "18"}, {"pow_bound(3037000499)", "2"}, {"pow_bound(3037000500)", "1"},
      {"pow_bound(0)", "9223372036854775807"}, {"pow_bound(1)", "9223372036854775807"},
      {"pow_bound(-1)", "9223372036854775807"}, {"xlcm(4294967296,4294967297)", "-1"}, {"xlcm(4,-6)", "12"},
      {"xlcm(0,5)", "0"}, {"xlcm(-9223372036854775807,2)", "-1"},
  };
  for (const auto& c : cases) {
    clear_stores();
    const std::string result = run(c.text);
    EXPECT_EQ(result.substr(0, result.find('\n')), c.result) << c.text;
  }
}

TEST_F(Functions, NodeValuesOfTheTwoOperandForms) {
  const struct {
    Expr_Ptr node;
    const char* result;
  } cases[] = {
      {std::make_unique<Bitwise_Reverse>(num(1), num(10)), "512"},
      {std::make_unique<Bitwise_Reverse>(num(6), num(2)), "5"},
      {std::make_unique<Bitwise_Reverse>(num(6), num(0)), "6"},
      {std::make_unique<Bitwise_Reverse>(num(6), num(64)), "Invalid number."},
      {std::make_unique<Double_Sign_Function>(num(0), num(7)), "7"},
      {std::make_unique<Double_Sign_Function>(num(-3), num(7)), "-1"},
      {std::make_unique<Number_Partitions_Function>(num(4), num(2)), "8"},
      {std::make_unique<Number_Partitions_Function>(num(0), num(0)), "1"},
      {std::make_unique<Number_Partitions_Function>(num(3), num(3)), "5"},
      {std::make_unique<Number_Partitions_Function>(num(2), num(3)), "Invalid partition."},
      {std::make_unique<Exact_Partitions_Function>(num(4), num(2)), "7"},
      {std::make_unique<Exact_Partitions_Function>(num(5), num(5)), "1"},
      {std::make_unique<Exact_Partitions_Function>(num(3), num(0)), "0"},
      {std::make_unique<Hcf_Function>(num(12), num(-18)), "6"},
      {std::make_unique<Hcf_Function>(num(0), num(-7)), "7"},
      {std::make_unique<Hcf_Function>(num(0), num(0)), "0"},
      {std::make_unique<Hcf_Function>(num(MIN), num(6)), "2"},
      {std::make_unique<Lcm_Function>(num(4), num(6)), "12"},
      {std::make_unique<Lcm_Function>(num(-4), num(6)), "12"},
      {std::make_unique<Lcm_Function>(num(0), num(5)), "0"},
      {std::make_unique<Lcm_Function>(num(4294967296), num(4294967297)), "Invalid lowest common multiple."},
      {std::make_unique<Lcm_Function>(num(MIN), num(1)), "Invalid lowest common multiple."},
      {std::make_unique<Can_Lcm_Function>(num(MIN), num(-1)), "-1"},
      {std::make_unique<Pow_Number_Function>(num(-3), 3), "-27"},
      {std::make_unique<Pow_Number_Function>(num(2), -1), "Invalid power."},
      {std::make_unique<Number_Root_Function>(num(-10), 3), "-2"},
      {std::make_unique<Number_Upper_Root_Function>(num(-10), 3), "-3"},
      {std::make_unique<Number_Root_Function>(num(-4), 2), "Invalid root."},
      {std::make_unique<Number_Root_Function>(num(5), 0), "Invalid root."},
      {std::make_unique<Number_Upper_Root_Function>(num(5), -2), "Invalid root."},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(*c.node), c.result) << printed(*c.node);

  // Overflowing counts fail at once, without deep recursion or huge tables.
  const auto start = std::chrono::steady_clock::now();
  for (int64_t n : {1000000, 90000, 4000}) {
    Exact_Partitions_Function exact(num(n), num(2));
    EXPECT_EQ(outcome(exact), "Invalid partition.") << n;
    Number_Partitions_Function at_most(num(n), num(n - 2));
    EXPECT_EQ(outcome(at_most), "Invalid partition.") << n;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  // j is evaluated whatever i's sign.
  Double_Sign_Function sign(num(-3), variable('j', 7));
  const int64_t before = evaluations;
  EXPECT_EQ(sign.evaluate(), -1);
  EXPECT_EQ(evaluations, before + 1);
}

// Operand ranges to test the classes over, with the values inside them that are tried: all of
// a small range, the edges and a few inner points of a large one, and the most negative value
// wherever the lower bound admits it.
struct Test_Range {
  int64_t lower;
  int64_t upper;
};

const Test_Range test_ranges[] = {
    {-3, 3}, {0, 2}, {0, 1}, {2, 9}, {-9, -2}, {-1, 1}, {20, 22}, {31, 35}, {60, 70}, {5, 5}, {0, 0}, {-7, 7},
    {3037000499, 3037000500}, {4294967295, 4294967296}, {-MAX, MAX}, {MAX - 3, MAX}, {-MAX, -MAX + 3}, {-MAX, -MAX},
    {4194300, 4194310}, {295940, 295950},
};

std::vector<int64_t> values_in(const Test_Range& r) {
  std::vector<int64_t> values;
  if (static_cast<uint64_t>(r.upper) - static_cast<uint64_t>(r.lower) <= 40) {
    for (int64_t v = r.lower;; ++v) {
      values.push_back(v);
      if (v == r.upper) break;
    }
  } else {
    for (int64_t v : {r.lower, r.lower + 1, r.upper - 1, r.upper, int64_t{0}, int64_t{1}, int64_t{2}, int64_t{7},
                      int64_t{8}, int64_t{-1}, int64_t{63}, int64_t{64}})
      if (v >= r.lower && v <= r.upper) values.push_back(v);
  }
  if (r.lower <= -MAX) values.push_back(MIN);
  return values;
}

// A lower bound of -9223372036854775807 also admits the most negative value.
bool within_lower(int64_t lower, int64_t value) { return lower <= value || (lower == -MAX && value == MIN); }

Expr_Ptr leaf_in(const Test_Range& r, int64_t value) { return std::make_unique<Leaf>('x', r.lower, r.upper, FLAG_RANDOM, value); }
Expr_Ptr second_leaf_in(const Test_Range& r, int64_t value) {
  return std::make_unique<Leaf>('y', r.lower, r.upper, FLAG_RANDOM, value);
}

// Every value of the node over the operand's range lies within the node's bounds; a failure is
// announced by the may-fail bit of both flag words; the node's own rewrite gives the same
// outcome for every value.
template <class Node>
void check_unary_class() {
  for (const Test_Range& r : test_ranges) {
    for (const int64_t v : values_in(r)) {
      Node node(leaf_in(r, v));
      const std::string result = outcome(node);
      const bool failed = result.find_first_not_of("-0123456789") != std::string::npos;
      if (failed) {
        EXPECT_NE(node.flags() & FLAG_MAY_FAIL, 0u) << printed(node) << " " << v << ": " << result;
        EXPECT_NE(node.static_flags() & FLAG_MAY_FAIL, 0u) << printed(node) << " " << v;
      } else {
        const int64_t value = std::stoll(result);
        EXPECT_TRUE(within_lower(node.lower_bound(), value)) << Node::name << " over [" << r.lower << "," << r.upper << "] at " << v;
        EXPECT_GE(node.upper_bound(), value) << Node::name << " over [" << r.lower << "," << r.upper << "] at " << v;
      }
      Expr_Ptr rewritten = rewrite(std::make_unique<Node>(leaf_in(r, v)));
      EXPECT_EQ(outcome(*rewritten), result) << Node::name << " over [" << r.lower << "," << r.upper << "] at " << v
                                             << " rewritten to " << printed(*rewritten);
    }
  }
}

template <class Node>
void check_binary_class() {
  const Test_Range second_ranges[] = {{0, 0}, {-2, 2}, {0, 10}, {60, 70}, {3, 3}, {-MAX, MAX}, {1, 2}};
  for (const Test_Range& r : test_ranges) {
    for (const Test_Range& s : second_ranges) {
      for (const int64_t v : values_in(r)) {
        for (const int64_t w : values_in(s)) {
          Node node(leaf_in(r, v), second_leaf_in(s, w));
          const std::string result = outcome(node);
          const bool failed = result.find_first_not_of("-0123456789") != std::string::npos;
          const std::string where = std::string(Node::name) + " at " + std::to_string(v) + "," + std::to_string(w);
          if (failed) {
            EXPECT_NE(node.flags() & FLAG_MAY_FAIL, 0u) << where << ": " << result;
            EXPECT_NE(node.static_flags() & FLAG_MAY_FAIL, 0u) << where;
          } else {
            const int64_t value = std::stoll(result);
            EXPECT_TRUE(within_lower(node.lower_bound(), value)) << where;
            EXPECT_GE(node.upper_bound(), value) << where;
          }
          Expr_Ptr rewritten = rewrite(std::make_unique<Node>(leaf_in(r, v), second_leaf_in(s, w)));
          EXPECT_EQ(outcome(*rewritten), result) << where << " rewritten to " << printed(*rewritten);
        }
      }
    }
  }
}

// The ends and a middle value of a range, and the most negative value where it is admitted.
std::vector<int64_t> few_values_in(const Test_Range& r) {
  std::vector<int64_t> values{r.lower, r.upper};
  // The width in unsigned arithmetic: upper - lower overflows for the widest ranges.
  if (static_cast<uint64_t>(r.upper) - static_cast<uint64_t>(r.lower) > 1) values.push_back(r.lower / 2 + r.upper / 2);
  if (r.lower <= -MAX) values.push_back(MIN);
  return values;
}

template <class Node>
void check_ternary_class() {
  const Test_Range ranges[] = {{-3, 3}, {0, 2}, {5, 5}, {1, 6}, {-MAX, MAX}, {MAX - 2, MAX}, {-MAX, -MAX + 2}, {0, 0}};
  for (const Test_Range& r : ranges)
    for (const Test_Range& s : ranges)
      for (const Test_Range& t : ranges)
        for (const int64_t u : few_values_in(r))
          for (const int64_t v : few_values_in(s))
            for (const int64_t w : few_values_in(t)) {
              const auto make = [&] {
                return std::make_unique<Node>(leaf_in(r, u), second_leaf_in(s, v), std::make_unique<Leaf>('z', t.lower, t.upper, FLAG_RANDOM, w));
              };
              auto node = make();
              const std::string result = outcome(*node);
              const bool failed = result.find_first_not_of("-0123456789") != std::string::npos;
              const std::string where = std::string(Node::name) + " at " + std::to_string(u) + "," +
                                        std::to_string(v) + "," + std::to_string(w) + " in [" + std::to_string(r.lower) +
                                        "," + std::to_string(r.upper) + "],[" + std::to_string(s.lower) + "," +
                                        std::to_string(s.upper) + "],[" + std::to_string(t.lower) + "," +
                                        std::to_string(t.upper) + "]";
              if (failed) {
                EXPECT_NE(node->flags() & FLAG_MAY_FAIL, 0u) << where << ": " << result;
              } else {
                const int64_t value = std::stoll(result);
                EXPECT_TRUE(within_lower(node->lower_bound(), value)) << where << ": " << value;
                EXPECT_GE(node->upper_bound(), value) << where;
              }
              Expr_Ptr rewritten = rewrite(make());
              EXPECT_EQ(outcome(*rewritten), result) << where << " rewritten to " << printed(*rewritten);
            }
}

TEST_F(Functions, ThreeOperandBoundsFlagsAndRewritesHoldForEveryValue) {
  Live_Check live;
  check_ternary_class<Clamp_Function>();
  check_ternary_class<Step_Sign_Function>();
  check_ternary_class<Step_Distance_Function>();
  check_ternary_class<Cyclic_Difference_Function>();
  check_ternary_class<Range_Function>();
  check_ternary_class<Step_Range_Function>();
}

// The fixed-exponent and fixed-degree forms over every test range and a set of fixed numbers,
// degrees below 1 (which only a state file makes) included.
template <class Node>
void check_fixed_number_class() {
  for (const Test_Range& r : test_ranges) {
    for (const int64_t q : {int64_t{-1}, int64_t{0}, int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{5},
                            int64_t{62}, int64_t{63}, int64_t{64}, MAX}) {
      for (const int64_t v : values_in(r)) {
        Node node(leaf_in(r, v), q);
        const std::string result = outcome(node);
        const bool failed = result.find_first_not_of("-0123456789") != std::string::npos;
        const std::string where = std::string(Node::name) + " " + std::to_string(q) + " at " + std::to_string(v) +
                                  " in [" + std::to_string(r.lower) + "," + std::to_string(r.upper) + "]";
        if (failed) {
          EXPECT_NE(node.flags() & FLAG_MAY_FAIL, 0u) << where << ": " << result;
          EXPECT_NE(node.static_flags() & FLAG_MAY_FAIL, 0u) << where;
        } else {
          const int64_t value = std::stoll(result);
          EXPECT_TRUE(within_lower(node.lower_bound(), value)) << where << ": " << value;
          EXPECT_GE(node.upper_bound(), value) << where << ": " << value;
        }
        Expr_Ptr rewritten = rewrite(std::make_unique<Node>(leaf_in(r, v), q));
        EXPECT_EQ(outcome(*rewritten), result) << where << " rewritten to " << printed(*rewritten);
      }
    }
  }
}

TEST_F(Functions, PowersRootsAndMultiplesHoldForEveryValue) {
  Live_Check live;
  check_binary_class<Log_Function>();
  check_binary_class<Upper_Log_Function>();
  check_binary_class<Pow_Function>();
  check_binary_class<Root_Function>();
  check_binary_class<Upper_Root_Function>();
  check_binary_class<Hcf_Function>();
  check_binary_class<Lcm_Function>();
  check_binary_class<Can_Lcm_Function>();
  check_unary_class<Power_Bound_Function>();
  check_fixed_number_class<Pow_Number_Function>();
  check_fixed_number_class<Number_Root_Function>();
  check_fixed_number_class<Number_Upper_Root_Function>();
}

// The may-fail bit of the fixed-degree roots: statically for an even degree only, from the
// bounds only while the radicand may be negative.
TEST_F(Functions, FixedDegreeRootsFailOnlyForEvenDegrees) {
  EXPECT_NE(Number_Root_Function(die('x', 0, 9), 4).static_flags() & FLAG_MAY_FAIL, 0u);
  EXPECT_EQ(Number_Root_Function(die('x', -9, 9), 3).static_flags() & FLAG_MAY_FAIL, 0u);
  EXPECT_EQ(Number_Root_Function(die('x', 0, 9), 4).flags() & FLAG_MAY_FAIL, 0u);
  EXPECT_NE(Number_Root_Function(die('x', -1, 9), 4).flags() & FLAG_MAY_FAIL, 0u);
  EXPECT_EQ(Root_Function(die('k', 2, 3), num(64)).lower_bound(), 4);
  EXPECT_EQ(Root_Function(die('k', 2, 3), num(64)).upper_bound(), 8);
}

TEST_F(Functions, BoundsFlagsAndRewritesHoldForEveryValue) {
  Live_Check live;
  check_unary_class<Is_Boolean_Function>();
  check_unary_class<Single_Sign_Function>();
  check_unary_class<Square_Function>();
  check_unary_class<Triangle_Function>();
  check_unary_class<Triroot_Function>();
  check_unary_class<Sqrt_Function>();
  check_unary_class<Upper_Sqrt_Function>();
  check_unary_class<Cbrt_Function>();
  check_unary_class<Upper_Cbrt_Function>();
  check_unary_class<Bitwise_Mask_Function>();
  check_unary_class<Bitwise_Count_Function>();
  check_unary_class<Bitwise_Most_Function>();
  check_unary_class<Factorial_Function>();
  check_unary_class<Subfactorial_Function>();
  check_unary_class<Semifactorial_Function>();
  check_unary_class<Is_Prime_Function>();
  check_unary_class<Prime_Function>();
  check_unary_class<Number_Primes_Function>();
  check_unary_class<Prime_Factor_Function>();
  check_unary_class<Number_Multi_Function>();
  check_binary_class<Double_Sign_Function>();
  check_binary_class<Bitwise_Reverse>();
  check_binary_class<Number_Partitions_Function>();
  check_binary_class<Exact_Partitions_Function>();
  check_binary_class<Pair_Function>();
  check_binary_class<Permut_Function>();
  check_binary_class<Combin_Function>();
  check_binary_class<Ballot_Function>();
  check_unary_class<Permut_Bound_Function>();
  check_unary_class<Combin_Bound_Function>();
  check_unary_class<Catalan_Function>();
}

// Bounds that the rules of thumb would get wrong: bitrev beyond the first operand's width,
// number_multi below a power of two, a subfactorial over -1 to 1.
TEST_F(Functions, OpenBoundsHoldEveryValue) {
  EXPECT_EQ(Bitwise_Reverse(die('i', 0, 1), die('j', 0, 10)).upper_bound(), 1023);
  EXPECT_EQ(Bitwise_Reverse(die('i', -5, -1), die('j', 0, 3)).upper_bound(), 7);
  EXPECT_EQ(Bitwise_Reverse(die('i', 0, 1), die('j', 0, 100)).upper_bound(), MAX);
  EXPECT_EQ(Number_Multi_Function(die('i', 0, 8)).upper_bound(), 6);
  EXPECT_EQ(Number_Multi_Function(die('i', 0, 7)).upper_bound(), 4);
  EXPECT_EQ(Subfactorial_Function(die('i', -1, 1)).upper_bound(), MAX);
  EXPECT_EQ(Iterations_Function(die('i', -4, 1)).lower_bound(), 2);
}

TEST_F(Functions, RewritesBuildTheCheaperForms) {
  const struct {
    Expr_Ptr node;
    const char* printed;
  } cases[] = {
      {std::make_unique<Square_Function>(die('d', -1, 1)), "abs(d)"},
      {std::make_unique<Sqrt_Function>(die('d', 0, 3)), "boolean(d)"},
      {std::make_unique<Upper_Sqrt_Function>(die('d', 0, 2)), "d"},
      {std::make_unique<Cbrt_Function>(die('d', -7, 7)), "sign(d)"},
      {std::make_unique<Bitwise_Most_Function>(die('d', 0, 2)), "(d+-1)"},
      {std::make_unique<Subfactorial_Function>(die('d', 0, 2)), "(d!=1)"},
      {std::make_unique<Prime_Factor_Function>(die('d', -1, 1)), "abs(d)"},
      {std::make_unique<Single_Sign_Function>(die('d', -5, 0)), "(-boolean(d))"},
      {std::make_unique<Double_Sign_Function>(die('d', -5, 5), num(0)), "(0;sign(d))"},
      {std::make_unique<Double_Sign_Function>(die('d', 1, 5), variable('v')), "(d;(v;1))"},
      {std::make_unique<Sqrt_Function>(die('d', -9, -1)), "(d;error)"},
      {std::make_unique<Factorial_Function>(die('d', 21, 21)), "(d;error)"},
      {std::make_unique<Log_Function>(die('b', 10, 12), die('d', 1, 9)), "(b;(d;0))"},
      {std::make_unique<Upper_Log_Function>(die('b', 5, 9), die('d', 2, 5)), "(b;(d;1))"},
      {std::make_unique<Upper_Log_Function>(die('b', 5, 9), die('d', 1, 5)), "xlog(b,d)"},
      {std::make_unique<Upper_Log_Function>(die('b', 1, 9), num(1)), "xlog(b,1)"},
      {std::make_unique<Pow_Function>(die('d', 1, 6), num(3)), "pow(return0(d,3),3)"},
      {std::make_unique<Pow_Function>(num(1), die('d', 0, 6)), "(1;(d;1))"},
      {std::make_unique<Pow_Function>(num(1), die('d', -2, 6)), "pow(1,d)"},
      {std::make_unique<Pow_Function>(num(0), die('d', 0, 6)), "(0;(!d))"},
      {std::make_unique<Root_Function>(die('k', 2, 3), num(64)), "root(k,64)"},
      {std::make_unique<Root_Function>(num(2), die('d', 0, 9)), "(2;sqrt(d))"},
      {std::make_unique<Root_Function>(num(2), die('d', -3, 9)), "(2;root(2,d))"},
      {std::make_unique<Number_Root_Function>(die('d', -3, 9), 2), "root(2,d)"},
      {std::make_unique<Number_Root_Function>(die('d', 0, 9), 2), "sqrt(d)"},
      {std::make_unique<Number_Root_Function>(die('d', -9, -1), 4), "(d;error)"},
      {std::make_unique<Number_Root_Function>(die('d', 0, 1), 6), "d"},
      {std::make_unique<Pow_Number_Function>(die('d', 0, 6), 1), "d"},
      {std::make_unique<Pow_Number_Function>(num(3), 41), "error"},
      {std::make_unique<Upper_Root_Function>(num(3), die('d', -9, 9)), "(3;xroot(3,d))"},
      {std::make_unique<Number_Upper_Root_Function>(die('d', -9, 9), 3), "xcbrt(d)"},
      {std::make_unique<Root_Function>(num(4), die('d', -9, 9)), "(4;root(4,d))"},
      {std::make_unique<Root_Function>(die('k', -3, 0), die('d', 0, 9)), "(k;(d;error))"},
      {std::make_unique<Hcf_Function>(die('d', 1, 6), num(1)), "(d;1)"},
      {std::make_unique<Hcf_Function>(die('d', 1, 6), num(-6)), "hcf{d,6}"},
      {std::make_unique<Hcf_Function>(num(-6), die('d', 1, 6)), "hcf{d,6}"},
      {std::make_unique<Lcm_Function>(die('d', 1, 6), num(0)), "(d;0)"},
      {std::make_unique<Lcm_Function>(num(1), die('d', -6, 6)), "return0(abs(d),1)"},
      {std::make_unique<Lcm_Function>(num(4294967296), num(4294967297)), "error"},
      {std::make_unique<Can_Lcm_Function>(num(6), num(4)), "12"},
  };
  for (const auto& c : cases) {
    const std::string before = printed(*c.node);
    Expr_Ptr node = c.node->clone();
    EXPECT_EQ(printed(*rewrite(std::move(node))), c.printed) << before;
  }
}

TEST_F(Functions, PrintingMarksTheOptimisersSignNode) {
  Single_Sign_Function sign(variable('v'));
  Double_Sign_Function both(variable('v'), num(3));
  Bitwise_Reverse reverse(variable('v'), num(3));
  EXPECT_EQ(printed(sign), "sign(v)");
  EXPECT_EQ(printed(both), "sign(v,3)");
  EXPECT_EQ(printed(reverse), "bitrev(v,3)");
  Parameters::parseopt = true;
  EXPECT_EQ(printed(sign), "$sign(v)");
  EXPECT_EQ(printed(both), "sign(v,3)");
}

TEST_F(Functions, PrintingOfPowersRootsAndMultiples) {
  Pow_Number_Function power(variable('v'), 3);
  Number_Root_Function root(variable('v'), 4);
  Number_Upper_Root_Function upper(variable('v'), 5);
  Hcf_Function hcf(variable('v'), num(3));
  Lcm_Function lcm(variable('v'), num(3));
  Can_Lcm_Function xlcm(variable('v'), num(3));
  Pow_Function pow(variable('v'), num(3));
  EXPECT_EQ(printed(power), "pow(v,3)");
  EXPECT_EQ(printed(root), "root(4,v)");
  EXPECT_EQ(printed(upper), "xroot(5,v)");
  EXPECT_EQ(printed(hcf), "hcf{v,3}");
  EXPECT_EQ(printed(lcm), "lcm{v,3}");
  EXPECT_EQ(printed(xlcm), "xlcm(v,3)");
  Parameters::parseopt = true;
  EXPECT_EQ(printed(power), "$pow(v,3)");
  EXPECT_EQ(printed(root), "$root(4,v)");
  EXPECT_EQ(printed(hcf), "$hcf{v,3}");
  EXPECT_EQ(printed(xlcm), "$xlcm(v,3)");
  EXPECT_EQ(printed(pow), "pow(v,3)");
}

// Discarded values: pow_bound and hcf leave only their operands' effects; an lcm that may not fit
// stays whole, one that always fits does not.
TEST_F(Functions, DiscardedPowersAndMultiples) {
  const struct {
    Expr_Ptr node;
    const char* printed;
  } cases[] = {
      {std::make_unique<Power_Bound_Function>(variable('v')), "v"},
      {std::make_unique<Hcf_Function>(die('d', 1, 6), variable('v')), "(d;v)"},
      {std::make_unique<Lcm_Function>(die('d', 1, 6), die('e', 1, 6)), "(d;e)"},
      {std::make_unique<Lcm_Function>(die('d', 1, 6), variable('v')), "lcm{d,v}"},
      {std::make_unique<Pow_Function>(die('d', 1, 6), die('e', 1, 6)), "pow(d,e)"},
  };
  for (const auto& c : cases) {
    Expr_Ptr node = c.node->clone();
    Any_Expression left = side_effects(std::move(node));
    ASSERT_TRUE(left.expr_) << printed(*c.node);
    EXPECT_EQ(printed(*left.expr_), c.printed) << printed(*c.node);
  }
}

TEST_F(Functions, EveryClassRoundTripsThroughTheStateFile) {
  Live_Check live;
  std::vector<Expr_Ptr> nodes;
  nodes.push_back(std::make_unique<Iterations_Function>(variable('v')));
  nodes.push_back(std::make_unique<Is_Boolean_Function>(variable('v')));
  nodes.push_back(std::make_unique<Single_Sign_Function>(variable('v')));
  nodes.push_back(std::make_unique<Square_Function>(variable('v')));
  nodes.push_back(std::make_unique<Triangle_Function>(variable('v')));
  nodes.push_back(std::make_unique<Triroot_Function>(variable('v')));
  nodes.push_back(std::make_unique<Sqrt_Function>(variable('v')));
  nodes.push_back(std::make_unique<Upper_Sqrt_Function>(variable('v')));
  nodes.push_back(std::make_unique<Cbrt_Function>(variable('v')));
  nodes.push_back(std::make_unique<Upper_Cbrt_Function>(variable('v')));
  nodes.push_back(std::make_unique<Bitwise_Mask_Function>(variable('v')));
  nodes.push_back(std::make_unique<Bitwise_Count_Function>(variable('v')));
  nodes.push_back(std::make_unique<Bitwise_Most_Function>(variable('v')));
  nodes.push_back(std::make_unique<Factorial_Function>(variable('v')));
  nodes.push_back(std::make_unique<Subfactorial_Function>(variable('v')));
  nodes.push_back(std::make_unique<Semifactorial_Function>(variable('v')));
  nodes.push_back(std::make_unique<Is_Prime_Function>(variable('v')));
  nodes.push_back(std::make_unique<Prime_Function>(variable('v')));
  nodes.push_back(std::make_unique<Number_Primes_Function>(variable('v')));
  nodes.push_back(std::make_unique<Prime_Factor_Function>(variable('v')));
  nodes.push_back(std::make_unique<Number_Multi_Function>(variable('v')));
  nodes.push_back(std::make_unique<Double_Sign_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Bitwise_Reverse>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Number_Partitions_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Exact_Partitions_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Pair_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Permut_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Combin_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Ballot_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Permut_Bound_Function>(variable('v')));
  nodes.push_back(std::make_unique<Combin_Bound_Function>(variable('v')));
  nodes.push_back(std::make_unique<Catalan_Function>(variable('v')));
  nodes.push_back(std::make_unique<Log_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Upper_Log_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Pow_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Pow_Number_Function>(variable('v'), 7));
  nodes.push_back(std::make_unique<Root_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Upper_Root_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Number_Root_Function>(variable('v'), 5));
  nodes.push_back(std::make_unique<Number_Upper_Root_Function>(variable('v'), -3));
  nodes.push_back(std::make_unique<Power_Bound_Function>(variable('v')));
  nodes.push_back(std::make_unique<Hcf_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Lcm_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Can_Lcm_Function>(variable('v'), num(2)));
  nodes.push_back(std::make_unique<Clamp_Function>(variable('v'), num(2), num(3)));
  nodes.push_back(std::make_unique<Step_Sign_Function>(variable('v'), num(2), num(3)));
  nodes.push_back(std::make_unique<Step_Distance_Function>(variable('v'), num(2), num(3)));
  nodes.push_back(std::make_unique<Cyclic_Difference_Function>(variable('v'), num(2), num(3)));
  nodes.push_back(std::make_unique<Range_Function>(variable('v'), num(2), num(3)));
  nodes.push_back(std::make_unique<Step_Range_Function>(variable('v'), num(2), num(3)));
  std::set<std::string> names;
  for (const Expr_Ptr& node : nodes) {
    expect_round_trip(*node);
    names.insert(state_of(*node));
  }
  EXPECT_EQ(names.size(), nodes.size());
}

// set_iterations marks the run as using -iterations when built by the parser, by clone and by the
// state-file reader, and changes the setting when evaluated.
TEST_F(Functions, SetIterationsMarksItsUseAndChangesTheSetting) {
  std::ostringstream saved;
  write_state_flags(saved);
  const auto reset_use_flags = [] {
    std::string lines;
    for (int f = 0; f < use_flag_count; ++f) lines += "0\n";
    std::istringstream none(lines);
    read_state_flags(none);
  };
  const uint64_t iterations = Parameters::iterations;
  reset_use_flags();
  Compile_Result result = compile("set_iterations(5)");
  EXPECT_TRUE(use_flag(USE_ITERATIONS));
  EXPECT_EQ(result.root->flags() & (FLAG_ARRAY_READ | FLAG_ARRAY_WRITE), 0u);
  EXPECT_EQ(result.root->evaluate(), 5);
  EXPECT_EQ(Parameters::iterations, 5u);

  Iterations_Function node(num(7));
  reset_use_flags();
  Expr_Ptr copy = node.clone();
  EXPECT_TRUE(use_flag(USE_ITERATIONS));
  reset_use_flags();
  expect_round_trip(node);
  EXPECT_TRUE(use_flag(USE_ITERATIONS));

  // Another built-in sets nothing.
  reset_use_flags();
  compile("sqrt(5)");
  EXPECT_FALSE(use_flag(USE_ITERATIONS));
  Parameters::iterations = iterations;
  std::istringstream back(saved.str());
  read_state_flags(back);
}

// The pure one-argument rows are open in a constant definition, the random ones are not.
TEST_F(Functions, ClassGatingOfOneArgumentCalls) {
  EXPECT_EQ(compile("abs(3)", CONSTANT_CONTEXT).root->evaluate(), 3);
  EXPECT_EQ(compile("factorial(5)", CONSTANT_CONTEXT).root->evaluate(), 120);
  for (const char* text : {"die(6)", "set_iterations(3)", "pool_if(1)"}) {
    try {
      compile(text, CONSTANT_CONTEXT);
      ADD_FAILURE() << text << " was recognised";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()).find("not available"), std::string::npos) << text;
    }
  }
}

}  // namespace
