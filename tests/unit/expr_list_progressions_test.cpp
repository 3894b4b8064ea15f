// Progressions (arithmetic, rarithmetic, geometric, rgeometric), recurrence, the weight lists
// binom_dist and hyper_dist, and the lists that read whole operands: skip_seq, skip, mset, madd.
// Values over every window, failures, bounds, property bits, uniformity, lengths, the nodes' own
// rewrites, kept side effects, exact-mode digits and state round trips.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_list_progressions.h"
#include "expr_list_skip.h"
#include "expr_test_leaves.h"
#include "list_test_support.h"
#include "options.h"
#include "state.h"
#include "test_printing.h"

namespace {

using test_leaves::die;

constexpr int64_t PROG_MIN64 = -9223372036854775807 - 1;
constexpr int64_t PROG_MAX64 = 9223372036854775807;
constexpr int64_t PROG_2_62 = 4611686018427387904;

Expr_Ptr prog_num(int64_t value) { return std::make_unique<Constant_Expr>(value); }
List_Ptr prog_consts(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }

// A list literal of dice: element k takes the values ranges[k].first .. ranges[k].second.
List_Ptr prog_dice(std::vector<std::pair<int64_t, int64_t>> ranges, char first_name = 'a') {
  std::vector<Expr_Ptr> elements;
  char name = first_name;
  for (const auto& [lo, hi] : ranges) elements.push_back(die(name++, lo, hi));
  return std::make_unique<Expression_List>(std::move(elements));
}

// A list of no elements whose length is settled.
List_Ptr prog_no_values() { return std::make_unique<list_test::Element_Dice>(std::vector<int64_t>{}, std::vector<int64_t>{}); }

// The node of a language name: ints are its integer operands in written order, lists its list
// operands in written order.
List_Ptr prog_build(const std::string& name, int64_t n, std::vector<Expr_Ptr> ints, std::vector<List_Ptr> lists) {
  auto i = [&ints](size_t k) { return std::move(ints.at(k)); };
  auto l = [&lists](size_t k) { return std::move(lists.at(k)); };
  if (name == "arithmetic") return make_node<Arithmetic_List>(i(0), i(1), n);
  if (name == "rarithmetic") return make_node<Rarithmetic_List>(i(0), i(1), n);
  if (name == "geometric") return make_node<Geometric_List>(i(0), i(1), n);
  if (name == "rgeometric") return make_node<Rgeometric_List>(i(0), i(1), n);
  if (name == "binom_dist") return make_node<Binomial_List>(i(0), i(1), n);
  if (name == "hyper_dist") return make_node<Hypergeometric_List>(i(0), i(1), n);
  if (name == "recurrence") return make_node<Recurrence_List>(l(0), l(1), i(0), n);
  if (name == "skip_seq") return make_node<Skip_Seq_List>(l(0), n);
  if (name == "skip") return make_node<Skip_List>(l(0), l(1), n);
  if (name == "mset") return make_node<Sparse_Set_List>(l(0), l(1), n);
  if (name == "madd") return make_node<Sparse_Add_List>(l(0), l(1), n);
  ADD_FAILURE() << name;
  return nullptr;
}

List_Ptr prog_build_constant(const std::string& name, int64_t n, const std::vector<int64_t>& ints,
                             const std::vector<std::vector<int64_t>>& lists) {
  std::vector<Expr_Ptr> e;
  for (const int64_t x : ints) e.push_back(prog_num(x));
  std::vector<List_Ptr> l;
  for (const auto& v : lists) l.push_back(prog_consts(v));
  return prog_build(name, n, std::move(e), std::move(l));
}


// Whether a value lies within bounds; a lower bound of "no bound" admits the most negative value.
bool prog_admitted_by(int64_t lower, int64_t upper, int64_t value) {
  return (value >= lower || lower == -INTEGER_BOUND) && value <= upper;
}

std::string prog_optimised(List_Ptr node) {
  const bool was = optimising;
  optimising = true;
  List_Expression* held = node.get();
  List_Ptr result = held->optimise(std::move(node));
  optimising = was;
  return printed(*result);
}

// ---------------------------------------------------------------------------------------------

TEST(ProgressionLists, ValuesOverEveryWindow) {
  struct Case {
    const char* name;
    int64_t n;
    std::vector<int64_t> ints;
    std::vector<std::vector<int64_t>> lists;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"arithmetic", 5, {3, 2}, {}, {3, 5, 7, 9, 11}},
      {"arithmetic", 3, {PROG_MAX64, 1}, {}, {PROG_MAX64, PROG_MIN64, PROG_MIN64 + 1}},
      {"arithmetic", 3, {0, PROG_MIN64}, {}, {0, PROG_MIN64, 0}},
      {"rarithmetic", 5, {3, 2}, {}, {11, 9, 7, 5, 3}},
      {"rarithmetic", 3, {PROG_MIN64, -1}, {}, {PROG_MAX64 - 1, PROG_MAX64, PROG_MIN64}},
      {"geometric", 4, {3, 2}, {}, {3, 6, 12, 24}},
      {"geometric", 3, {1, -2}, {}, {1, -2, 4}},
      {"geometric", 2, {1, PROG_2_62}, {}, {1, PROG_2_62}},
      {"geometric", 3, {0, 5}, {}, {0, 0, 0}},
      {"geometric", 3, {5, 0}, {}, {5, 0, 0}},
      {"rgeometric", 4, {3, 2}, {}, {24, 12, 6, 3}},
      {"rgeometric", 3, {5, 0}, {}, {0, 0, 5}},
      {"rgeometric", 3, {-1, -3}, {}, {-9, 3, -1}},
      {"recurrence", 10, {0}, {{0, 1}, {1, 1}}, {0, 1, 1, 2, 3, 5, 8, 13, 21, 34}},
      {"recurrence", 5, {0}, {{1, 2}, {2, 0}}, {1, 2, 4, 8, 16}},
      {"recurrence", 4, {3}, {{0}, {1}}, {0, 3, 6, 9}},
      {"recurrence", 3, {4}, {{}, {}}, {4, 4, 4}},
      {"recurrence", 2, {9}, {{5, 6, 7}, {1, 1, 1}}, {5, 6}},
      {"binom_dist", 3, {1, 5}, {}, {125, 75, 15, 1}},
      {"binom_dist", 3, {1, 1}, {}, {1, 3, 3, 1}},
      {"binom_dist", 0, {7, 9}, {}, {1}},
      {"binom_dist", 2, {0, 3}, {}, {9, 0, 0}},
      {"binom_dist", 2, {2, 0}, {}, {0, 0, 4}},
      {"binom_dist", 0, {0, 0}, {}, {1}},
      {"binom_dist", 2, {-1, 1}, {}, {1, -2, 1}},
      {"binom_dist", 3, {2, -1}, {}, {-1, 6, -12, 8}},
      {"hyper_dist", 2, {5, 3}, {}, {1, 6, 3}},
      {"hyper_dist", 1, {3, 3}, {}, {0, 1}},
      {"hyper_dist", 2, {5, 0}, {}, {1, 0, 0}},
      {"hyper_dist", 3, {10, 2}, {}, {21, 21, 3, 0}},
      {"hyper_dist", 0, {4, 4}, {}, {1}},
      {"skip_seq", 5, {}, {{1, 3}}, {0, 2, 4, 5, 6}},
      {"skip_seq", 3, {}, {{0, 1, 2, 3}}, {4, 5, 6}},
      {"skip_seq", 3, {}, {{3, 0, 3, -5}}, {1, 2, 4}},
      {"skip_seq", -4, {}, {{-1}}, {0, -2, -3, -4}},
      {"skip_seq", -3, {}, {{5, 0, PROG_MIN64}}, {-1, -2, -3}},
      {"skip_seq", 4, {}, {{}}, {0, 1, 2, 3}},
      {"skip", 5, {}, {{1, 2, 3}, {2, 2, 5}}, {1, 3, 1, 3, 1}},
      {"skip", 4, {}, {{1, 2}, {7, 8}}, {1, 2, 1, 2}},
      {"skip", 3, {}, {{4}, {4, 4}}, {4, 4, 4}},
      {"mset", 5, {}, {{1, 3, 6}, {7, 8, 9}}, {0, 9, 0, 8, 0}},
      {"madd", 5, {}, {{1, 3, 6}, {7, 8, 9}}, {0, 16, 0, 8, 0}},
      {"mset", 3, {}, {{-1}, {4}}, {0, 0, 4}},
      {"madd", 2, {}, {{0, 0, PROG_MIN64}, {PROG_MAX64, 1, 5}}, {PROG_MIN64 + 5, 0}},
  };
  for (const Case& c : cases) {
    List_Ptr node = prog_build_constant(c.name, c.n, c.ints, c.lists);
    const size_t n = c.expected.size();
    ASSERT_EQ(node->size(), n) << printed(*node);
    for (size_t from = 0; from <= n; ++from)
      for (size_t to = from; to <= n; ++to)
        EXPECT_EQ(list_test::window_of(*node, from, to), std::vector<int64_t>(c.expected.begin() + from, c.expected.begin() + to))
            << printed(*node) << " [" << from << "," << to << ")";
  }
}

// Only the terms of the window are computed, so a failure beyond it does not happen.
TEST(ProgressionLists, FailuresHappenOnlyInTheWindowThatMeetsThem) {
  struct Case {
    const char* name;
    int64_t n;
    std::vector<int64_t> ints;
    std::vector<std::vector<int64_t>> lists;
    size_t from, to;
    const char* message;  // empty: the window evaluates
  };
  const Case cases[] = {
      {"geometric", 3, {1, PROG_2_62}, {}, 0, 3, "Invalid geometric list."},
      {"geometric", 3, {1, PROG_2_62}, {}, 2, 3, "Invalid geometric list."},
      {"geometric", 3, {1, PROG_2_62}, {}, 0, 2, ""},
      {"geometric", 2, {PROG_MIN64, 1}, {}, 0, 1, "Invalid geometric list."},
      {"geometric", 70, {0, 2}, {}, 69, 70, "Invalid geometric list."},
      {"rgeometric", 3, {1, PROG_2_62}, {}, 0, 1, "Invalid geometric list."},
      {"rgeometric", 3, {1, PROG_2_62}, {}, 1, 3, ""},
      {"recurrence", 100, {0}, {{0, 1}, {1, 1}}, 0, 100, "Invalid recurrence relation."},
      {"recurrence", 100, {0}, {{0, 1}, {1, 1}}, 92, 93, ""},
      {"recurrence", 100, {0}, {{0, 1}, {1, 1}}, 93, 94, "Invalid recurrence relation."},
      {"binom_dist", 64, {2, 1}, {}, 0, 65, "Invalid multiplication."},
      {"binom_dist", 64, {2, 1}, {}, 64, 65, "Invalid distribution."},
      {"binom_dist", 64, {2, 1}, {}, 0, 13, ""},
      {"binom_dist", 64, {0, 2}, {}, 0, 1, "Invalid distribution."},
      {"binom_dist", 64, {0, 2}, {}, 1, 65, ""},
      {"hyper_dist", 3, {2, 1}, {}, 0, 4, "Invalid distribution."},
      {"hyper_dist", 1, {5, -1}, {}, 0, 2, "Invalid distribution."},
      {"hyper_dist", 1, {5, 6}, {}, 0, 0, "Invalid distribution."},
      {"hyper_dist", 1, {-1, 0}, {}, 0, 2, "Invalid distribution."},
      {"skip", 3, {}, {{}, {1}}, 0, 1, "Invalid list length."},
      {"skip", 3, {}, {{}, {1}}, 0, 0, ""},
      {"mset", 0, {}, {{1}, {2}}, 0, 0, "Invalid modulus."},
      {"madd", 0, {}, {{}, {}}, 0, 0, ""},
  };
  for (const Case& c : cases) {
    List_Ptr node = prog_build_constant(c.name, c.n, c.ints, c.lists);
    EXPECT_EQ(list_test::error_of([&] { list_test::window_of(*node, c.from, c.to); }), c.message)
        << printed(*node) << " [" << c.from << "," << c.to << ")";
  }
  // The terms appended before a failure stay in the caller's vector.
  List_Ptr fibonacci = prog_build_constant("recurrence", 100, {0}, {{0, 1}, {1, 1}});
  std::vector<int64_t> out;
  EXPECT_EQ(list_test::error_of([&] { fibonacci->evaluate(out, 0, 100); }), "Invalid recurrence relation.");
  ASSERT_EQ(out.size(), 93u);
  EXPECT_EQ(out.back(), 7540113804746346429);
}

// Windows far into lists of any length cost no more than windows near their start.
TEST(ProgressionLists, WindowsFarIntoLongListsAreQuick) {
  const auto started = std::chrono::steady_clock::now();
  const size_t last = static_cast<size_t>(PROG_MAX64) - 1;
  struct Case {
    List_Ptr node;
    std::vector<int64_t> expected;
  };
  Case cases[] = {
      {prog_build_constant("arithmetic", PROG_MAX64, {1, 1}, {}), {PROG_MAX64}},
      {prog_build_constant("rarithmetic", PROG_MAX64, {5, 3}, {}), {5}},
      {prog_build_constant("geometric", PROG_MAX64, {7, 1}, {}), {7}},
      {prog_build_constant("rgeometric", PROG_MAX64, {7, -1}, {}), {7}},
      {prog_build_constant("binom_dist", PROG_MAX64 - 1, {1, 0}, {}), {1}},
      {prog_build_constant("binom_dist", PROG_MAX64 - 1, {0, 1}, {}), {0}},
      {prog_build_constant("hyper_dist", PROG_MAX64 - 1, {PROG_MAX64 - 1, 2}, {}), {0}},
      {prog_build_constant("skip_seq", PROG_MAX64, {}, {{5, 1}}), {PROG_MIN64}},
      {prog_build_constant("skip_seq", PROG_MAX64, {}, {{1, 1}}), {PROG_MAX64}},
      {prog_build_constant("skip_seq", -PROG_MAX64, {}, {{-5}}), {-PROG_MAX64}},
      {prog_build_constant("mset", PROG_MAX64, {}, {{-1, 7}, {4, 5}}), {4}},
  };
  for (Case& c : cases) EXPECT_EQ(list_test::window_of(*c.node, last, last + 1), c.expected) << printed(*c.node);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(ProgressionLists, BoundsFlagsAndUniformity) {
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  const auto y = [](int64_t lo, int64_t hi) { return die('y', lo, hi); };
  struct Case {
    List_Ptr node;
    size_t from, to;
    int64_t lower, upper;
    bool may_fail;  // the may-fail bit of flags over the window
    bool uniform;
  };
  const int64_t INF = INTEGER_BOUND;
  Case cases[] = {
      {make_node<Arithmetic_List>(x(1, 6), y(-1, 2), 5), 0, 5, -3, 14, false, false},
      {make_node<Arithmetic_List>(x(1, 6), y(-1, 2), 5), 2, 4, -2, 12, false, false},
      {make_node<Arithmetic_List>(x(1, 6), y(0, 0), 5), 0, 5, 1, 6, false, true},
      {make_node<Arithmetic_List>(x(1, 6), y(0, 1), 5), 0, 5, 1, 10, false, false},
      // Terms that wrap leave nothing known; those that stay within 64 bits are bounded.
      {make_node<Arithmetic_List>(prog_num(PROG_MAX64), prog_num(1), 3), 0, 3, -INF, INF, false, false},
      {make_node<Arithmetic_List>(prog_num(PROG_MAX64), prog_num(1), 3), 0, 1, PROG_MAX64, PROG_MAX64, false, false},
      {make_node<Arithmetic_List>(prog_num(PROG_MAX64 - 2), prog_num(1), 3), 0, 3, PROG_MAX64 - 2, PROG_MAX64, false,
       false},
      {make_node<Arithmetic_List>(x(-INF, 0), prog_num(1), 3), 0, 3, -INF, 2, false, false},
      {make_node<Arithmetic_List>(x(-INF, 0), prog_num(-1), 3), 0, 3, -INF, INF, false, false},
      {make_node<Rarithmetic_List>(x(1, 6), y(-1, 2), 5), 0, 5, -3, 14, false, false},
      {make_node<Rarithmetic_List>(x(1, 6), y(-1, 2), 5), 0, 1, -3, 14, false, false},
      {make_node<Rarithmetic_List>(x(1, 6), y(-1, 2), 5), 4, 5, 1, 6, false, false},
      {make_node<Rarithmetic_List>(prog_num(PROG_MIN64 + 1), prog_num(-1), 2), 0, 2, -INF, INF, false, false},
      {make_node<Geometric_List>(x(1, 2), y(-3, 2), 4), 0, 4, -54, 18, false, false},
      // An even power of a ratio that may be 0 may be 0.
      {make_node<Geometric_List>(x(1, 2), y(-3, 2), 4), 2, 3, 0, 18, false, false},
      {make_node<Geometric_List>(prog_num(1), prog_num(PROG_2_62), 3), 0, 3, 1, INF, true, false},
      {make_node<Geometric_List>(prog_num(1), prog_num(PROG_2_62), 3), 0, 2, 1, PROG_2_62, false, false},
      {make_node<Geometric_List>(prog_num(0), y(1, 9), 70), 69, 70, 0, 0, true, true},
      {make_node<Geometric_List>(x(-5, 5), y(1, 1), 4), 0, 4, -5, 5, false, true},
      {make_node<Geometric_List>(x(-5, 5), y(1, 2), 1), 0, 1, -5, 5, false, true},
      {make_node<Rgeometric_List>(x(1, 2), y(-3, 2), 4), 0, 4, -54, 18, false, false},
      {make_node<Rgeometric_List>(x(1, 2), y(-3, 2), 4), 0, 1, -54, 16, false, false},
      {make_node<Rgeometric_List>(prog_num(1), prog_num(PROG_2_62), 3), 1, 3, 1, PROG_2_62, false, false},
      {make_node<Binomial_List>(x(1, 2), y(1, 2), 6), 0, 7, -INF, INF, true, false},
      {make_node<Hypergeometric_List>(x(1, 2), y(1, 2), 6), 0, 7, -INF, INF, true, false},
      {make_node<Recurrence_List>(prog_dice({{1, 2}, {1, 2}}), prog_consts({1, 1}), x(0, 1), 4), 0, 1, -INF, INF, false,
       false},
      {make_node<Recurrence_List>(prog_dice({{1, 2}, {1, 2}}), prog_consts({1, 1}), x(0, 1), 4), 0, 3, -INF, INF, true,
       false},
      {make_node<Skip_Seq_List>(prog_consts({1, 3}), 5), 0, 5, 0, 6, false, false},
      {make_node<Skip_Seq_List>(prog_consts({-1}), -4), 0, 4, -4, 0, false, false},
      {make_node<Skip_Seq_List>(prog_consts({}), 4), 1, 3, 1, 2, false, false},
      {make_node<Skip_Seq_List>(prog_dice({{0, 2}, {0, 2}}), 1), 0, 1, 0, 2, false, true},
      {make_node<Skip_Seq_List>(prog_dice({{-3, 0}}), -2), 0, 2, -2, 0, false, false},
      {make_node<Skip_Seq_List>(prog_dice({{-3, 0}}), -2), 1, 2, -2, -1, false, false},
      {make_node<Skip_Seq_List>(prog_consts({1}), PROG_MAX64), 0, static_cast<size_t>(PROG_MAX64), 0, PROG_MAX64,
       false, false},
      {make_node<Skip_Seq_List>(prog_consts({1, 2}), PROG_MAX64), 0, static_cast<size_t>(PROG_MAX64), -INF, INF, false,
       false},
      {make_node<Skip_List>(prog_dice({{2, 5}, {1, 3}}), prog_consts({2}), 7), 0, 7, 1, 5, false, false},
      {make_node<Skip_List>(prog_dice({{2, 2}, {2, 2}}), prog_consts({2}), 7), 0, 7, 2, 2, false, true},
      {make_node<Sparse_Set_List>(prog_consts({1, 2}), prog_dice({{2, 9}, {2, 9}}), 5), 0, 5, 0, 9, false, false},
      {make_node<Sparse_Set_List>(prog_consts({1, 2}), prog_dice({{-4, -1}, {-4, -1}}), 5), 0, 5, -4, 0, false, false},
      {make_node<Sparse_Add_List>(prog_consts({1, 2, 3}), prog_dice({{2, 9}, {2, 9}, {2, 9}}), 5), 0, 5, 0, 27, false,
       false},
      {make_node<Sparse_Add_List>(prog_consts({1, 2}), prog_dice({{-INF, INF}, {2, 9}}), 5), 0, 5, -INF, INF, false,
       false},
      {make_node<Sparse_Add_List>(prog_consts({1, 2}), prog_dice({{0, INF}, {0, INF}}), 5), 0, 5, -INF, INF, false,
       false},
      {make_node<Sparse_Add_List>(prog_consts({1, 2}), prog_dice({{0, 3}, {0, 3}}), 1), 0, 1, 0, 6, false, true},
      {make_node<Sparse_Set_List>(prog_consts({1}), prog_consts({3}), 0), 0, 0, 0, 3, true, false},
  };
  for (const Case& c : cases) {
    const std::string text = printed(*c.node) + " [" + std::to_string(c.from) + "," + std::to_string(c.to) + ")";
    EXPECT_EQ(c.node->lower_bound(c.from, c.to), c.lower) << text;
    EXPECT_EQ(c.node->upper_bound(c.from, c.to), c.upper) << text;
    EXPECT_EQ((c.node->flags(c.from, c.to) & FLAG_MAY_FAIL) != 0, c.may_fail) << text;
    EXPECT_EQ(c.node->is_uniform(), c.uniform) << text;
  }
  // The classes that may fail at all say so in their static word.
  for (const char* name : {"geometric", "rgeometric", "binom_dist", "hyper_dist", "recurrence"})
    EXPECT_NE(prog_build_constant(name, 3, {1, 1}, {{1}, {1}})->static_flags() & FLAG_MAY_FAIL, 0u) << name;
  for (const char* name : {"arithmetic", "rarithmetic", "skip_seq", "skip", "mset", "madd"})
    EXPECT_EQ(prog_build_constant(name, 3, {1, 1}, {{1}, {1}})->static_flags() & FLAG_MAY_FAIL, 0u) << name;
}

// Every value exact evaluation gives lies within the bounds of every window, and every counted
// digit is consumed once, for every window inside every outcome window.
TEST(ProgressionLists, ExactValuesLieWithinTheBoundsAndEveryDigitIsConsumedOnce) {
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  const auto y = [](int64_t lo, int64_t hi) { return die('y', lo, hi); };
  std::vector<std::function<List_Ptr()>> makers = {
      [&] { return make_node<Arithmetic_List>(x(-2, 3), y(-2, 2), 4); },
      [&] { return make_node<Arithmetic_List>(x(PROG_MAX64 - 1, PROG_MAX64), y(0, 1), 4); },
      [&] { return make_node<Rarithmetic_List>(x(-2, 3), y(-2, 2), 4); },
      [&] { return make_node<Geometric_List>(x(-2, 3), y(-2, 2), 4); },
      [&] { return make_node<Geometric_List>(x(-1, 1), y(PROG_2_62 - 1, PROG_2_62), 4); },
      [&] { return make_node<Rgeometric_List>(x(-2, 3), y(-3, 1), 4); },
      [&] { return make_node<Binomial_List>(x(-1, 2), y(0, 2), 3); },
      [&] { return make_node<Hypergeometric_List>(x(1, 5), y(-1, 3), 3); },
      [&] { return make_node<Recurrence_List>(prog_dice({{0, 2}, {-1, 1}}), prog_dice({{1, 2}, {-1, 0}}, 'c'), x(0, 1), 4); },
      [&] { return make_node<Skip_Seq_List>(prog_dice({{0, 3}, {-1, 2}}), 4); },
      [&] { return make_node<Skip_Seq_List>(prog_dice({{-3, 0}, {-1, 2}}), -4); },
      [&] { return make_node<Skip_List>(prog_dice({{0, 2}, {1, 2}}), prog_dice({{0, 2}}, 'c'), 4); },
      [&] { return make_node<Sparse_Set_List>(prog_dice({{-1, 4}, {0, 2}}), prog_dice({{-2, 1}, {3, 4}}, 'c'), 4); },
      [&] { return make_node<Sparse_Add_List>(prog_dice({{0, 1}, {0, 2}}), prog_dice({{-2, 1}, {3, 4}}, 'c'), 4); },
  };
  for (const auto& make : makers) {
    List_Ptr node = make();
    node->check_length(0, true);
    const size_t n = node->size();
    const std::string text = printed(*node);
    ASSERT_EQ(n, 4u) << text;
    list_test::expect_exact_digits_consumed(*node, n, text, true);
    // Each outcome of the whole list against the bounds of each window.
    int64_t capacity = INTEGER_BOUND;
    const int64_t count = node->count_outcomes(0, n, capacity, false);
    for (int64_t k = 0; k < count; ++k) {
      int64_t iteration = k, number = count;
      std::vector<int64_t> out;
      try {
        node->evaluate_exact(out, 0, n, 0, n, iteration, number);
      } catch (const std::runtime_error& error) {
        EXPECT_NE(node->flags(0, n) & FLAG_MAY_FAIL, 0u) << text << ": " << error.what();
        continue;
      }
      for (size_t from = 0; from < n; ++from)
        for (size_t to = from + 1; to <= n; ++to)
          for (size_t p = from; p < to; ++p)
            EXPECT_TRUE(prog_admitted_by(node->lower_bound(from, to), node->upper_bound(from, to), out[p]))
                << text << " [" << from << "," << to << "): " << out[p];
    }
  }
}

// In exact mode the window [0, 2) of recurrence5({d6, d6}, {1, 1}, d4) evaluates both dice of v
// and consumes the outcomes of w and of the d4 unevaluated: 6*6*4 outcomes, each pair 4 times.
TEST(ProgressionLists, ARecurrenceWindowOfStartTermsConsumesEveryCountedOutcome) {
  List_Ptr node = make_node<Recurrence_List>(prog_dice({{1, 6}, {1, 6}}), prog_consts({1, 1}), die('e', 1, 4), 5);
  int64_t capacity = INTEGER_BOUND;
  const int64_t count = node->count_outcomes(0, 5, capacity, false);
  ASSERT_EQ(count, 144);
  std::map<std::vector<int64_t>, int> seen;
  for (int64_t k = 0; k < count; ++k) {
    int64_t iteration = k, number = count;
    std::vector<int64_t> out;
    node->evaluate_exact(out, 0, 2, 0, 5, iteration, number);
    EXPECT_TRUE(iteration == 0 && number == 1) << k;
    ++seen[out];
  }
  EXPECT_EQ(seen.size(), 36u);
  for (const auto& [pair, times] : seen) EXPECT_EQ(times, 4) << pair[0] << "," << pair[1];
  // A window inside the start terms counts v's outcomes only.
  capacity = INTEGER_BOUND;
  EXPECT_EQ(node->count_outcomes(0, 2, capacity, false), 36);
}

// A recurrence reads w and e only beyond its start terms, and all of v only when its length
// reaches them; a caller that reads part of it may read a window of v alone.
TEST(ProgressionLists, ARecurrenceNeverReturnsOnlyWhereItsReadsDoNot) {
  using test_leaves::List_Leaf;
  const auto ending = [](size_t n) { return std::make_unique<List_Leaf>(n, 0, true); };
  const auto plain = [](size_t n) { return std::make_unique<List_Leaf>(n, 0, false); };
  const auto never = [] { return std::make_unique<Error_Expr>("Invalid."); };
  struct Case {
    List_Ptr node;
    bool whole, expected;
  };
  Case cases[] = {
      {make_node<Recurrence_List>(plain(2), ending(2), prog_num(0), 4), true, true},
      {make_node<Recurrence_List>(plain(2), ending(2), prog_num(0), 4), false, false},
      {make_node<Recurrence_List>(plain(2), plain(2), never(), 4), true, true},
      {make_node<Recurrence_List>(plain(2), plain(2), never(), 2), true, false},
      {make_node<Recurrence_List>(ending(2), plain(2), prog_num(0), 2), true, true},
      {make_node<Recurrence_List>(ending(2), plain(2), prog_num(0), 1), true, false},
      {make_node<Recurrence_List>(ending(2), plain(2), prog_num(0), 4), false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.node->never_returns(c.whole), c.expected) << printed(*c.node) << c.whole;
  EXPECT_FALSE(make_node<Recurrence_List>(plain(2), plain(2), prog_num(0), 2)->always_evaluates(1));
  EXPECT_TRUE(make_node<Recurrence_List>(plain(2), plain(2), prog_num(0), 3)->always_evaluates(2));
}

TEST(ProgressionLists, LengthsAreSettledOrRefused) {
  struct Case {
    std::function<List_Ptr()> make;
    size_t length;
    bool required;
    const char* message;  // empty when the check passes
    size_t settled;       // the size after the check
  };
  const Case cases[] = {
      {[] { return prog_build_constant("arithmetic", 0, {1, 2}, {}); }, 0, true, "Invalid list length.", 0},
      {[] { return prog_build_constant("arithmetic", 0, {1, 2}, {}); }, 4, true, "", 4},
      {[] { return prog_build_constant("geometric", 3, {1, 2}, {}); }, 4, false, "Invalid list length.", 3},
      {[] { return prog_build_constant("binom_dist", 2, {1, 1}, {}); }, 4, true, "Invalid list length.", 3},
      {[] { return prog_build_constant("binom_dist", 2, {1, 1}, {}); }, 3, true, "", 3},
      {[] { return prog_build_constant("binom_dist", 2, {1, 1}, {}); }, 0, true, "", 3},
      {[] { return prog_build_constant("binom_dist", -1, {1, 1}, {}); }, 0, true, "Invalid list length.", 0},
      {[] { return prog_build_constant("binom_dist", PROG_MAX64, {1, 1}, {}); }, 0, false, "Invalid list length.", 0},
      {[] { return prog_build_constant("hyper_dist", -2, {5, 1}, {}); }, 0, false, "Invalid list length.", 0},
      {[] { return prog_build_constant("hyper_dist", 0, {5, 1}, {}); }, 1, true, "", 1},
      {[] { return prog_build_constant("recurrence", -1, {0}, {{1}, {1}}); }, 0, true, "Invalid list length.", 0},
      {[] { return prog_build_constant("recurrence", 4, {0}, {{1, 2}, {1}}); }, 0, true, "Invalid list length.", 4},
      {[] { return prog_build_constant("recurrence", 4, {0}, {{1, 2}, {1, 1}}); }, 7, true, "", 4},
      {[] {
         return make_node<Recurrence_List>(prog_consts({1, 2}), make_filled_constant_list(0, 1), prog_num(0), 4);
       },
       0, true, "", 4},
      {[] { return prog_build_constant("skip_seq", PROG_MIN64, {}, {{1}}); }, 0, true, "Invalid list length.",
       size_t{1} << 63},
      {[] { return prog_build_constant("skip_seq", 0, {}, {{1}}); }, 5, true, "", 5},
      {[] { return prog_build_constant("skip_seq", 0, {}, {{1}}); }, 0, true, "Invalid list length.", 0},
      {[] { return prog_build_constant("skip_seq", -3, {}, {{1}}); }, 3, true, "", 3},
      {[] { return prog_build_constant("skip_seq", -3, {}, {{1}}); }, 4, true, "Invalid list length.", 3},
      {[] { return prog_build_constant("skip", 0, {}, {{1}, {1}}); }, 0, true, "Invalid list length.", 0},
      {[] { return prog_build_constant("skip", 0, {}, {{1}, {1}}); }, 6, true, "", 6},
      {[] { return make_node<Skip_List>(prog_no_values(), prog_consts({1}), 4); }, 0, true, "Invalid list length.", 4},
      {[] { return make_node<Skip_List>(prog_no_values(), prog_consts({1}), 4); }, 0, false, "", 4},
      {[] { return prog_build_constant("mset", 0, {}, {{0, 1}, {5, 6}}); }, 0, true, "Unknown or invalid list length.",
       0},
      {[] { return prog_build_constant("mset", 0, {}, {{0, 1}, {5, 6}}); }, 4, true, "", 4},
      {[] { return prog_build_constant("madd", 3, {}, {{1, 2}, {5}}); }, 0, true, "Invalid list length.", 3},
      {[] { return prog_build_constant("madd", 3, {}, {{1, 2}, {5, 6}}); }, 4, true, "Invalid list length.", 3},
  };
  for (const Case& c : cases) {
    List_Ptr node = c.make();
    EXPECT_EQ(list_test::error_of([&] { node->check_length(c.length, c.required); }), c.message) << printed(*node);
    EXPECT_EQ(node->size(), c.settled) << printed(*node);
  }
  // An open mset takes the length it is asked for.
  List_Ptr scattered = prog_build_constant("mset", 0, {}, {{0, 1}, {5, 6}});
  scattered->check_length(4, true);
  EXPECT_EQ(printed(*scattered), "mset4({0,1},{5,6})");
  EXPECT_EQ(list_test::window_of(*scattered, 0, 4), (std::vector<int64_t>{5, 6, 0, 0}));
  // Coefficients of open length take the number of start terms.
  List_Ptr recurrence = make_node<Recurrence_List>(prog_consts({1, 2}), make_filled_constant_list(0, 1), prog_num(0), 4);
  recurrence->check_length(0, true);
  EXPECT_EQ(list_test::window_of(*recurrence, 0, 4), (std::vector<int64_t>{1, 2, 3, 5}));
}

TEST(ProgressionLists, TheNodesOwnRewrites) {
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  struct Case {
    std::function<List_Ptr()> make;
    const char* expected;
  };
  const Case cases[] = {
      {[&] { return make_node<Recurrence_List>(prog_dice({{5, 5}, {6, 6}, {7, 7}}), prog_consts({1, 1, 1}), x(1, 6), 2); },
       "head2({a,b,c})"},
      {[&] { return make_node<Recurrence_List>(prog_dice({{5, 5}, {6, 6}, {7, 7}}), prog_consts({1, 1, 1}), x(1, 6), 3); },
       "{a,b,c}"},
      {[&] { return make_node<Recurrence_List>(prog_dice({{5, 5}, {6, 6}}), prog_consts({1, 1}), x(1, 6), 3); },
       "recurrence3({a,b},{1,1},x)"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{7, 9}}), 5); }, "({a};{0,1,2,3,4})"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{-3, -1}}), 5); }, "({a};{0,1,2,3,4})"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{1, 3}}), -3); }, "({a};{0,-1,-2})"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{-9, -3}}), -3); }, "({a};{0,-1,-2})"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{-2, -2}}), -3); }, "skip_seq[-3]({a})"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{0, 9}}), 5); }, "skip_seq5({a})"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{4, 9}}), 5); }, "skip_seq5({a})"},
      // Sequences too long to build whole are left to be read in windows.
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{-3, -1}}), 100000); }, "skip_seq100000({a})"},
      {[&] { return make_node<Arithmetic_List>(x(1, 6), x(1, 6), 4); }, "arithmetic4(x,x)"},
      {[&] { return make_node<Binomial_List>(x(1, 6), x(1, 6), 4); }, "binom_dist4(x,x)"},
      {[&] { return make_node<Sparse_Set_List>(prog_dice({{0, 1}}), prog_dice({{0, 1}}, 'b'), 4); },
       "mset4({a},{b})"},
  };
  for (const Case& c : cases) EXPECT_EQ(prog_optimised(c.make()), c.expected);
}

TEST(ProgressionLists, DiscardedValuesKeepWhatMustStillHappen) {
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  const auto y = [](int64_t lo, int64_t hi) { return die('y', lo, hi); };
  struct Case {
    std::function<List_Ptr()> make;
    const char* kept;
  };
  const Case cases[] = {
      {[&] { return make_node<Arithmetic_List>(x(0, 9), y(0, 9), 3); }, "(x;y)"},
      {[&] { return make_node<Rarithmetic_List>(x(0, 9), y(0, 9), 3); }, "(x;y)"},
      {[&] { return make_node<Geometric_List>(x(0, 9), y(0, 9), 3); }, "geometric3(x,y)"},
      {[&] { return make_node<Rgeometric_List>(x(0, 9), y(0, 9), 3); }, "rgeometric3(x,y)"},
      {[&] { return make_node<Binomial_List>(x(0, 9), y(0, 9), 3); }, "binom_dist3(x,y)"},
      {[&] { return make_node<Hypergeometric_List>(x(0, 9), y(0, 9), 3); }, "hyper_dist3(x,y)"},
      {[&] { return make_node<Recurrence_List>(prog_dice({{0, 1}}), prog_dice({{0, 1}}, 'b'), x(0, 9), 3); },
       "recurrence3({a},{b},x)"},
      {[&] { return make_node<Recurrence_List>(prog_dice({{0, 1}}), prog_dice({{0, 1}}, 'b'), x(0, 9), 1); }, "a"},
      {[&] { return make_node<Skip_Seq_List>(prog_dice({{0, 3}}), 3); }, "a"},
      {[&] { return make_node<Skip_List>(prog_dice({{0, 3}}), prog_dice({{0, 3}}, 'b'), 7); }, "(a;b)"},
      {[&] { return make_node<Sparse_Set_List>(prog_dice({{0, 3}}), prog_dice({{0, 3}}, 'b'), 3); }, "mset3({a},{b})"},
      {[&] { return make_node<Sparse_Add_List>(prog_dice({{0, 3}}), prog_dice({{0, 3}}, 'b'), 3); }, "madd3({a},{b})"},
  };
  for (const Case& c : cases) EXPECT_EQ(list_test::kept_when_discarded(c.make()), c.kept);
}

TEST(ProgressionLists, StateRoundTripsAndPrintedForms) {
  register_all_state_readers();
  const int64_t lists_before = List_Expression::live_count();
  const int64_t exprs_before = Expression::live_count();
  const std::pair<const char*, const char*> cases[] = {
      {"arithmetic", "arithmetic3(4,5)"},   {"rarithmetic", "rarithmetic3(4,5)"}, {"geometric", "geometric3(4,5)"},
      {"rgeometric", "rgeometric3(4,5)"},   {"binom_dist", "binom_dist3(4,5)"},   {"hyper_dist", "hyper_dist3(4,5)"},
      {"recurrence", "recurrence3({2,3},{6,7},4)"}, {"skip_seq", "skip_seq[-3]({2,3})"}, {"skip", "skip3({2,3},{6,7})"},
      {"mset", "mset3({2,3},{6,7})"},       {"madd", "madd3({2,3},{6,7})"},
  };
  for (const auto& [name, text] : cases) {
    List_Ptr node = prog_build_constant(name, std::string(name) == "skip_seq" ? -3 : 3, {4, 5}, {{2, 3}, {6, 7}});
    EXPECT_EQ(printed(*node), text);
    EXPECT_EQ(printed(*node->clone()), text);
    list_test::expect_list_round_trip(*node);
  }
  EXPECT_EQ(printed(*prog_build_constant("binom_dist", 0, {7, 9}, {})), "binom_dist~(7,9)");
  EXPECT_EQ(List_Expression::live_count(), lists_before);
  EXPECT_EQ(Expression::live_count(), exprs_before);
  // A record read back is checked for its length: a negative number of draws is refused.
  std::ostringstream written;
  prog_build_constant("binom_dist", -1, {1, 1}, {})->write_state(written);
  std::istringstream negative(written.str());
  List_Ptr read;
  EXPECT_EQ(list_test::error_of([&] { read_state_list_expression(negative, read); }), "Invalid list length.");
}

// Scratch storage is sized once by reserve and a clone starts with none.
TEST(ProgressionLists, ScratchStorageIsReservedOnceAndNotCopied) {
  Recurrence_List recurrence(prog_consts({0, 1}), prog_consts({1, 1}), prog_num(0), 10);
  recurrence.reserve(0, 10);
  const size_t reserved = recurrence.scratch_capacity();
  EXPECT_GE(reserved, 10u);
  EXPECT_EQ(list_test::window_of(recurrence, 5, 7), (std::vector<int64_t>{5, 8}));
  EXPECT_EQ(list_test::window_of(recurrence, 9, 10), (std::vector<int64_t>{34}));
  EXPECT_EQ(recurrence.scratch_capacity(), reserved);
  EXPECT_EQ(static_cast<Recurrence_List&>(*recurrence.clone()).scratch_capacity(), 0u);
  Skip_List skip(prog_consts({1, 2, 3}), prog_consts({2, 2, 5}), 5);
  skip.reserve(0, 5);
  const size_t skip_reserved = skip.scratch_capacity();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(list_test::window_of(skip, 1, 4), (std::vector<int64_t>{3, 1, 3}));
  EXPECT_EQ(skip.scratch_capacity(), skip_reserved);
  EXPECT_EQ(static_cast<Skip_List&>(*skip.clone()).scratch_capacity(), 0u);
  Sparse_Add_List add(prog_consts({1, 3, 6}), prog_consts({7, 8, 9}), 5);
  add.reserve(2, 3);
  const size_t add_reserved = add.scratch_capacity();
  EXPECT_EQ(list_test::window_of(add, 1, 2), (std::vector<int64_t>{16}));
  EXPECT_EQ(add.scratch_capacity(), add_reserved);
  EXPECT_EQ(static_cast<Sparse_Add_List&>(*add.clone()).scratch_capacity(), 0u);
}

}  // namespace
