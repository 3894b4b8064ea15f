// Lists built from integers and from tables of counts: unit, xunit, step, rstep, cstep, binary,
// n_ary, xn_ary, primes, factors, count_seq, make_seq, make_mask, make, mask_repeat and
// xmask_repeat. Values over every window, failures, bounds, property bits, uniformity, lengths,
// the nodes' own rewrites, kept side effects, exact-mode digits and state round trips.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_list.h"
#include "expr_list_make.h"
#include "expr_list_numbers.h"
#include "expr_main_functions.h"
#include "expr_test_leaves.h"
#include "list_test_support.h"
#include "number_theory.h"
#include "options.h"
#include "state.h"
#include "test_printing.h"

namespace {

using test_leaves::die;
using test_leaves::Leaf;

constexpr int64_t MIN64 = -9223372036854775807 - 1;
constexpr int64_t MAX64 = 9223372036854775807;

Expr_Ptr num(int64_t value) { return std::make_unique<Constant_Expr>(value); }
List_Ptr consts(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }

// A list literal of dice: element k takes the values ranges[k].first .. ranges[k].second, one
// outcome digit each in exact mode; simulated, the lower end.
List_Ptr dice(std::vector<std::pair<int64_t, int64_t>> ranges) {
  std::vector<Expr_Ptr> elements;
  char name = 'a';
  for (const auto& [lo, hi] : ranges) elements.push_back(die(name++, lo, hi));
  return std::make_unique<Expression_List>(std::move(elements));
}

// The node of a language name: ints are its integer operands in written order, lists its list
// operands in written order.
List_Ptr build(const std::string& name, int64_t n, std::vector<Expr_Ptr> ints, std::vector<List_Ptr> lists) {
  auto i = [&ints](size_t k) { return std::move(ints.at(k)); };
  auto l = [&lists](size_t k) { return std::move(lists.at(k)); };
  if (name == "unit") return make_node<Unit_List>(i(0), n);
  if (name == "xunit") return make_node<Nowrap_Unit_List>(i(0), n);
  if (name == "step") return make_node<Step_List>(i(0), n);
  if (name == "rstep") return make_node<Rstep_List>(i(0), n);
  if (name == "cstep") return make_node<Centre_Step_List>(i(0), i(1), n);
  if (name == "binary") return make_node<Binary_List>(i(0), n);
  if (name == "n_ary") return make_node<N_Ary_List>(i(0), i(1), n);
  if (name == "xn_ary") return make_node<Mixed_N_Ary_List>(l(0), i(0));
  if (name == "primes") return make_node<Primes_List>(i(0), n);
  if (name == "factors") return make_node<Factors_List>(i(0), l(0));
  if (name == "count_seq") return make_node<Count_Seq_List>(l(0), n);
  if (name == "make_seq") return make_node<Make_Seq_List>(l(0), n);
  if (name == "make_mask") return make_node<Make_Mask_List>(l(0), n);
  if (name == "make") return make_node<Make_List>(l(0), l(1), n);
  if (name == "mask_repeat") return make_node<Mask_Repeat_List>(l(0), i(0));
  if (name == "xmask_repeat") return make_node<Use_Mask_Repeat_List>(l(0), i(0));
  ADD_FAILURE() << name;
  return nullptr;
}

// The same with constant operands.
List_Ptr build_constant(const std::string& name, int64_t n, const std::vector<int64_t>& ints,
                        const std::vector<std::vector<int64_t>>& lists) {
  std::vector<Expr_Ptr> e;
  for (const int64_t x : ints) e.push_back(num(x));
  std::vector<List_Ptr> l;
  for (const auto& v : lists) l.push_back(consts(v));
  return build(name, n, std::move(e), std::move(l));
}

using list_test::error_of;
using list_test::window_of;

// The node's own rewrite, with the optimise driver on for the replacements it builds.
std::string optimised(List_Ptr node) {
  const bool was = optimising;
  optimising = true;
  List_Expression* held = node.get();
  List_Ptr result = held->optimise(std::move(node));
  optimising = was;
  return printed(*result);
}

const char* const ALL_NAMES[] = {"unit",      "xunit",    "step",      "rstep",     "cstep", "binary",
                                 "n_ary",     "xn_ary",   "primes",    "factors",   "count_seq",
                                 "make_seq",  "make_mask", "make",     "mask_repeat", "xmask_repeat"};

// ---------------------------------------------------------------------------------------------

TEST(NumberLists, ValuesOverEveryWindow) {
  struct Case {
    const char* name;
    int64_t n;
    std::vector<int64_t> ints;
    std::vector<std::vector<int64_t>> lists;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"unit", 5, {7}, {}, {0, 0, 1, 0, 0}},
      {"unit", 5, {-1}, {}, {0, 0, 0, 0, 1}},
      {"unit", 3, {MIN64}, {}, {0, 1, 0}},
      {"xunit", 5, {2}, {}, {0, 0, 1, 0, 0}},
      {"xunit", 5, {7}, {}, {0, 0, 0, 0, 0}},
      {"xunit", 5, {-1}, {}, {0, 0, 0, 0, 0}},
      {"step", 5, {2}, {}, {0, 0, 1, 1, 1}},
      {"step", 5, {-3}, {}, {1, 1, 1, 1, 1}},
      {"step", 5, {9}, {}, {0, 0, 0, 0, 0}},
      {"rstep", 5, {2}, {}, {1, 1, 0, 0, 0}},
      {"rstep", 5, {0}, {}, {0, 0, 0, 0, 0}},
      {"rstep", 3, {MAX64}, {}, {1, 1, 1}},
      {"cstep", 5, {2, 0}, {}, {0, 1, 1, 0, 0}},
      {"cstep", 5, {2, 1}, {}, {0, 0, 1, 1, 0}},
      {"cstep", 4, {2, 0}, {}, {0, 1, 1, 0}},
      {"cstep", 4, {2, 1}, {}, {0, 1, 1, 0}},
      {"cstep", 3, {0, 1}, {}, {0, 0, 0}},
      {"cstep", 3, {3, -4}, {}, {1, 1, 1}},
      {"binary", 5, {6}, {}, {0, 1, 1, 0, 0}},
      {"binary", 3, {MAX64}, {}, {1, 1, 1}},
      {"n_ary", 4, {10, 1234}, {}, {4, 3, 2, 1}},
      {"n_ary", 3, {10, 1234}, {}, {4, 3, 2}},
      {"n_ary", 5, {MAX64, MAX64}, {}, {0, 1, 0, 0, 0}},
      {"xn_ary", 0, {3725}, {{60, 60, 24}}, {5, 2, 1}},
      {"xn_ary", 0, {123}, {{10, 0, 10}}, {3, 0, 2}},
      {"xn_ary", 0, {-37}, {{10, 10}}, {7, 3}},
      {"xn_ary", 0, {37}, {{-10, -10}}, {7, 3}},
      {"xn_ary", 0, {MIN64}, {{MIN64, 2}}, {0, 1}},
      {"primes", 5, {0}, {}, {2, 3, 5, 7, 11}},
      {"primes", 3, {7}, {}, {11, 13, 17}},
      {"primes", 3, {8}, {}, {11, 13, 17}},
      {"primes", 2, {-10}, {}, {2, 3}},
      {"primes", 2, {1000000000000}, {}, {1000000000039, 1000000000061}},
      {"primes", 2, {4194300}, {}, {4194301, 4194319}},
      {"primes", 1, {9223372036854775782}, {}, {9223372036854775783}},
      {"factors", 0, {360}, {{2, 3, 5, 7}}, {3, 2, 1, 0}},
      {"factors", 0, {-360}, {{-2, 3}}, {3, 2}},
      {"factors", 0, {0}, {{2, 3}}, {0, 0}},
      {"factors", 0, {12}, {{4}}, {1}},
      {"factors", 0, {MIN64}, {{2, MIN64, -2}}, {63, 1, 63}},
      {"count_seq", 4, {}, {{1, 3, 1, 7}}, {0, 2, 0, 1}},
      {"count_seq", -3, {}, {{0, -1, -1, 5}}, {1, 2, 0}},
      {"count_seq", -2, {}, {{MIN64, 0}}, {1, 0}},
      {"make_seq", 5, {}, {{2, 0, 1}}, {0, 0, 2, 3, 3}},
      {"make_seq", -4, {}, {{1, 2, 1}}, {0, -1, -1, -2}},
      {"make_seq", 5, {}, {{2, 0, 3}}, {0, 0, 2, 2, 2}},
      {"make_seq", -5, {}, {{2, 0, 3}}, {0, 0, -2, -2, -2}},
      {"make_seq", 7, {}, {{0, 3}}, {1, 1, 1, 3, 3, 3, 5}},
      {"make_mask", 4, {}, {{1, 5, 6, -1}}, {0, 2, 1, 1}},
      {"make_mask", 3, {}, {{0, 3, 6}}, {3, 0, 0}},
      {"make_mask", -3, {}, {{-1, 5}}, {0, 0, 2}},
      {"make", 5, {}, {{2, 1}, {7, 9}}, {7, 7, 9, 7, 7}},
      {"make", 5, {}, {{2, 0, 1}, {7, 8, 9}}, {7, 7, 9, 7, 7}},
      {"make", 6, {}, {{2, 1}, {5, 7}}, {5, 5, 7, 5, 5, 7}},
      {"make", 7, {}, {{1, 2}, {4, 5, 6}}, {4, 5, 5, 6, 4, 4, 5}},
      {"mask_repeat", 0, {4}, {{1, 0, -1}}, {4, 0, 4}},
      {"xmask_repeat", 0, {5}, {{4, 0, 2}}, {4, 5, 2}},
  };
  for (const Case& c : cases) {
    List_Ptr node = build_constant(c.name, c.n, c.ints, c.lists);
    const size_t n = c.expected.size();
    ASSERT_EQ(node->size(), n) << c.name;
    for (size_t from = 0; from <= n; ++from)
      for (size_t to = from; to <= n; ++to)
        EXPECT_EQ(window_of(*node, from, to), std::vector<int64_t>(c.expected.begin() + from, c.expected.begin() + to))
            << printed(*node) << " [" << from << "," << to << ")";
  }
}

TEST(NumberLists, FailuresAndTheirMessages) {
  struct Case {
    const char* name;
    int64_t n;
    std::vector<int64_t> ints;
    std::vector<std::vector<int64_t>> lists;
    const char* message;
  };
  const Case cases[] = {
      {"cstep", 3, {4, 0}, {}, "Invalid width."},
      {"cstep", 3, {-1, 0}, {}, "Invalid width."},
      {"binary", 3, {-1}, {}, "Invalid list."},
      {"n_ary", 3, {1, 5}, {}, "Invalid base."},
      {"n_ary", 3, {1, -5}, {}, "Invalid number."},
      {"n_ary", 3, {10, -5}, {}, "Invalid number."},
      {"factors", 0, {12}, {{2, 1}}, "Invalid list."},
      {"factors", 0, {12}, {{0}}, "Invalid list."},
      {"factors", 0, {12}, {{-1}}, "Invalid list."},
      {"primes", 1, {9223372036854775783}, {}, "Invalid number."},
      {"primes", 2, {9223372036854775782}, {}, "Invalid number."},
      {"unit", 0, {3}, {}, "Invalid modulus."},
      {"make_seq", 3, {}, {{0, 0}}, "Invalid distribution."},
      {"make_seq", 3, {}, {{1, -1}}, "Invalid distribution."},
      {"make_seq", 3, {}, {{}}, "Invalid distribution."},
      {"make", 3, {}, {{0}, {1}}, "Invalid distribution."},
      {"make", 3, {}, {{1}, {}}, "Invalid list length."},
      {"make_mask", 0, {}, {{1}}, "Invalid modulus."},
  };
  for (const Case& c : cases) {
    List_Ptr node = build_constant(c.name, c.n, c.ints, c.lists);
    const size_t n = node->size();
    EXPECT_EQ(error_of([&] { window_of(*node, 0, n); }), c.message) << printed(*node);
  }
  // The elements before a failing factor are already replaced; the caller's vector keeps them.
  List_Ptr node = build_constant("factors", 0, {12}, {{2, 3, 1}});
  std::vector<int64_t> out;
  EXPECT_EQ(error_of([&] { node->evaluate(out, 0, 3); }), "Invalid list.");
  EXPECT_EQ(out, (std::vector<int64_t>{2, 1, 1}));
  // A failing element outside the window is not read.
  EXPECT_EQ(window_of(*node, 0, 2), (std::vector<int64_t>{2, 1}));
}

// Windows far into lists of any length cost no more than windows near their start.
TEST(NumberLists, WindowsFarIntoLongListsAreQuick) {
  const auto started = std::chrono::steady_clock::now();
  const size_t last = static_cast<size_t>(MAX64) - 1;
  struct Case {
    List_Ptr node;
    std::vector<int64_t> expected;
  };
  Case cases[] = {
      {build_constant("make_seq", MAX64, {}, {{1}}), {MAX64 - 1}},
      {build_constant("make_seq", MAX64, {}, {{2, 0, 1}}), {MAX64 - 1}},
      {build_constant("make_seq", MAX64, {}, {{2, 0, 2}}), {6917529027641081855}},
      {build_constant("make_seq", -MAX64, {}, {{1, 0, 0}}), {-9223372036854775802}},
      {build_constant("make", MAX64, {}, {{1, 2}, {5, 6, 7}}), {6}},
      {build_constant("make", MAX64, {}, {{1000000000000000000, 1}, {5, 6}}), {5}},
      {build_constant("count_seq", MAX64, {}, {{MAX64 - 1, 1}}), {1}},
      {build_constant("make_mask", MAX64, {}, {{-1}}), {1}},
      {build_constant("n_ary", MAX64, {10, 5}, {}), {0}},
      {build_constant("binary", MAX64, {MAX64}, {}), {0}},
      {build_constant("unit", MAX64, {-1}, {}), {1}},
      {build_constant("cstep", MAX64, {MAX64, 0}, {}), {1}},
  };
  for (Case& c : cases) EXPECT_EQ(window_of(*c.node, last, last + 1), c.expected) << printed(*c.node);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(NumberLists, BoundsFlagsAndUniformity) {
  struct Case {
    List_Ptr node;
    size_t from, to;
    int64_t lower, upper;
    bool may_fail;  // the may-fail bit of flags over the window
    bool uniform;
  };
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  std::vector<Expr_Ptr> none;
  Case cases[] = {
      {make_node<Primes_List>(num(10), 3), 0, 1, 11, INTEGER_BOUND, false, false},
      {make_node<Primes_List>(num(10), 3), 1, 2, 12, INTEGER_BOUND, false, false},
      {make_node<Primes_List>(num(10), 3), 2, 3, 13, INTEGER_BOUND, false, false},
      {make_node<Primes_List>(x(10, 20), 5), 2, 5, 13, INTEGER_BOUND, false, false},
      {make_node<Primes_List>(x(-5, 0), 1), 0, 1, 2, INTEGER_BOUND, false, true},
      {make_node<Primes_List>(x(0, MAX64), 2), 0, 2, 2, INTEGER_BOUND, true, false},
      {make_node<Unit_List>(x(0, 9), 1), 0, 1, 1, 1, false, true},
      {make_node<Unit_List>(x(0, 9), 4), 0, 4, 0, 1, false, false},
      {make_node<Nowrap_Unit_List>(x(0, 9), 4), 0, 4, 0, 1, false, false},
      {make_node<Step_List>(x(6, 9), 5), 0, 5, 0, 0, false, true},
      {make_node<Step_List>(x(-3, 0), 5), 0, 5, 1, 1, false, true},
      {make_node<Step_List>(x(-3, 9), 5), 0, 5, 0, 1, false, false},
      {make_node<Rstep_List>(x(5, 9), 5), 0, 5, 1, 1, false, true},
      {make_node<Rstep_List>(x(-5, 0), 5), 0, 5, 0, 0, false, true},
      {make_node<Binary_List>(x(-1, 255), 8), 0, 8, 0, 1, true, false},
      {make_node<Binary_List>(x(0, 255), 8), 0, 8, 0, 1, false, false},
      {make_node<Binary_List>(x(0, 0), 8), 0, 8, 0, 0, false, true},
      {make_node<Centre_Step_List>(x(0, 0), x(0, 1), 6), 0, 6, 0, 1, true, true},
      {make_node<Centre_Step_List>(x(0, 2), x(0, 1), 6), 0, 6, 0, 1, true, false},
      {make_node<N_Ary_List>(num(10), x(0, 99), 4), 0, 4, 0, 9, false, false},
      {make_node<N_Ary_List>(x(0, 1), x(0, 99), 4), 0, 4, 0, 0, true, true},
      {make_node<N_Ary_List>(num(10), x(-1, 99), 4), 0, 4, 0, 9, true, false},
      {make_node<Mixed_N_Ary_List>(consts({60, 60, 24}), x(0, 5000)), 0, 3, 0, 59, false, false},
      {make_node<Mixed_N_Ary_List>(consts({60, 60, 24}), x(0, 5000)), 2, 3, 0, 23, false, false},
      {make_node<Mixed_N_Ary_List>(consts({-10, 3}), x(-50, 50)), 0, 2, 0, 9, false, false},
      {make_node<Mixed_N_Ary_List>(dice({{-MAX64, 0}}), x(0, 1)), 0, 1, 0, MAX64, false, true},
      {make_node<Factors_List>(x(-100, 50), dice({{2, 10}, {2, 10}})), 0, 2, 0, 6, false, false},
      {make_node<Factors_List>(x(-100, 50), dice({{1, 10}})), 0, 1, 0, 6, true, true},
      {make_node<Factors_List>(x(MIN64, 0), consts({2})), 0, 1, 0, 63, false, true},
      {make_node<Factors_List>(x(0, 1), consts({2})), 0, 1, 0, 0, false, true},
      {make_node<Count_Seq_List>(dice({{0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}}), 4),
       1, 2, 0, 10, false, false},
      {make_node<Count_Seq_List>(dice({{-5, -1}, {-5, -1}}), 2), 0, 2, 0, 2, false, true},
      {make_node<Count_Seq_List>(dice({{-5, -1}, {-5, -1}}), -2), 0, 2, 0, 2, false, false},
      {make_node<Count_Seq_List>(dice({{3, 5}}), -2), 0, 2, 0, 1, false, true},
      {make_node<Make_Seq_List>(dice({{0, 2}, {0, 2}, {0, 2}}), 4), 0, 2, 0, 5, true, false},
      {make_node<Make_Seq_List>(dice({{0, 2}, {0, 2}, {0, 2}}), -4), 0, 2, -5, 0, true, false},
      {make_node<Make_Seq_List>(dice({{6, 9}, {0, 2}}), 5), 0, 5, 0, 9, true, true},
      {make_node<Make_Seq_List>(dice({{1, 2}, {0, 2}}), MAX64), 0, static_cast<size_t>(MAX64), -MAX64, MAX64, true,
       false},
      {make_node<Make_Mask_List>(consts({0, 3, 6}), 3), 1, 2, 0, 3, false, false},
      {make_node<Make_Mask_List>(consts({}), 3), 0, 3, 0, 0, false, true},
      {make_node<Make_Mask_List>(consts({5}), 0), 0, 0, 0, 1, true, false},
      {make_node<Make_List>(consts({2, 1}), dice({{5, 6}, {6, 7}}), 6), 0, 6, 5, 7, true, false},
      {make_node<Make_List>(consts({6, 1}), dice({{5, 6}, {6, 7}}), 6), 0, 6, 5, 7, true, true},
      {make_node<Mask_Repeat_List>(consts({1, 0, 1}), x(2, 6)), 0, 3, 0, 6, false, false},
      {make_node<Use_Mask_Repeat_List>(consts({3, 0, 5}), x(-1, 1)), 0, 3, -1, 5, false, false},
  };
  for (const Case& c : cases) {
    const std::string text = printed(*c.node) + " [" + std::to_string(c.from) + "," + std::to_string(c.to) + ")";
    EXPECT_EQ(c.node->lower_bound(c.from, c.to), c.lower) << text;
    EXPECT_EQ(c.node->upper_bound(c.from, c.to), c.upper) << text;
    EXPECT_EQ((c.node->flags(c.from, c.to) & FLAG_MAY_FAIL) != 0, c.may_fail) << text;
    EXPECT_EQ(c.node->is_uniform(), c.uniform) << text;
  }
  // The classes that may fail at all say so in their static word.
  for (const char* name : {"cstep", "binary", "n_ary", "primes", "factors", "make_seq", "make", "unit"})
    EXPECT_NE(build_constant(name, 3, {1, 1}, {{1}, {1}})->static_flags() & FLAG_MAY_FAIL, 0u) << name;
  for (const char* name : {"xunit", "step", "rstep", "count_seq"})
    EXPECT_EQ(build_constant(name, 3, {1, 1}, {{1}, {1}})->static_flags() & FLAG_MAY_FAIL, 0u) << name;
}

// Every value evaluation can give lies within the bounds, for every window: a table of random
// operands enumerated in exact mode.
TEST(NumberLists, ExactValuesLieWithinTheBoundsAndEveryDigitIsConsumedOnce) {
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  std::vector<std::function<List_Ptr()>> makers = {
      [&] { return make_node<Unit_List>(x(-2, 3), 3); },
      [&] { return make_node<Nowrap_Unit_List>(x(-1, 3), 3); },
      [&] { return make_node<Step_List>(x(-1, 4), 3); },
      [&] { return make_node<Rstep_List>(x(-1, 4), 3); },
      [&] { return make_node<Centre_Step_List>(x(0, 3), x(0, 1), 3); },
      [&] { return make_node<Binary_List>(x(0, 7), 3); },
      [&] { return make_node<N_Ary_List>(x(2, 4), x(0, 30), 3); },
      [&] { return make_node<Mixed_N_Ary_List>(dice({{-3, 2}, {0, 3}, {2, 3}}), x(-20, 20)); },
      [&] { return make_node<Primes_List>(x(-1, 12), 3); },
      [&] { return make_node<Factors_List>(x(-12, 12), dice({{-4, -2}, {2, 3}, {2, 5}})); },
      [&] { return make_node<Count_Seq_List>(dice({{0, 3}, {-1, 2}, {1, 2}}), 3); },
      [&] { return make_node<Count_Seq_List>(dice({{0, 3}, {-1, 2}, {-2, 0}}), -3); },
      [&] { return make_node<Make_Seq_List>(dice({{0, 2}, {0, 1}, {1, 2}}), 3); },
      [&] { return make_node<Make_Seq_List>(dice({{0, 2}, {0, 1}, {1, 2}}), -3); },
      [&] { return make_node<Make_Mask_List>(dice({{-3, 3}, {0, 4}, {5, 6}}), 3); },
      [&] { return make_node<Make_List>(dice({{0, 2}, {1, 2}}), dice({{-1, 1}, {4, 5}}), 3); },
      [&] { return make_node<Mask_Repeat_List>(dice({{0, 1}, {-1, 0}, {0, 2}}), x(3, 5)); },
      [&] { return make_node<Use_Mask_Repeat_List>(dice({{0, 1}, {-1, 0}, {0, 2}}), x(3, 5)); },
  };
  for (const auto& make : makers) {
    List_Ptr node = make();
    node->reserve(0, 3);
    ASSERT_EQ(node->size(), 3u) << printed(*node);
    for (size_t outcome_from = 0; outcome_from <= 3; ++outcome_from)
      for (size_t outcome_to = outcome_from; outcome_to <= 3; ++outcome_to)
        for (size_t from = outcome_from; from <= outcome_to; ++from)
          for (size_t to = from; to <= outcome_to; ++to) {
            int64_t capacity = INTEGER_BOUND;
            const int64_t count = node->count_outcomes(outcome_from, outcome_to, capacity, false);
            const int64_t lower = node->lower_bound(from, to);
            const int64_t upper = node->upper_bound(from, to);
            const bool may_fail = (node->flags(from, to) & FLAG_MAY_FAIL) != 0;
            const std::string text = printed(*node) + " [" + std::to_string(from) + "," + std::to_string(to) +
                                     ") of [" + std::to_string(outcome_from) + "," + std::to_string(outcome_to) + ")";
            for (int64_t k = 0; k < count; ++k) {
              int64_t iteration = k, number = count;
              std::vector<int64_t> out;
              try {
                node->evaluate_exact(out, from, to, outcome_from, outcome_to, iteration, number);
              } catch (const std::runtime_error& error) {
                EXPECT_TRUE(may_fail) << text << ": " << error.what();
                continue;
              }
              EXPECT_TRUE(iteration == 0 && number == 1) << text;
              ASSERT_EQ(out.size(), to - from) << text;
              for (const int64_t value : out) EXPECT_TRUE(value >= lower && value <= upper) << text << ": " << value;
            }
          }
  }
}

// In exact mode mask_repeat({1, 0}, d6) walks 36 outcomes: the second die's outcome is consumed
// although the second element never evaluates it.
TEST(NumberLists, MaskedRepeatConsumesAnOutcomeOfEveryElement) {
  List_Ptr node = make_node<Mask_Repeat_List>(consts({1, 0}), die('d', 1, 6));
  int64_t capacity = INTEGER_BOUND;
  ASSERT_EQ(node->count_outcomes(0, 2, capacity, false), 36);
  std::map<std::vector<int64_t>, int> seen;
  for (int64_t k = 0; k < 36; ++k) {
    int64_t iteration = k, number = 36;
    std::vector<int64_t> out;
    node->evaluate_exact(out, 0, 2, 0, 2, iteration, number);
    ++seen[out];
  }
  std::map<std::vector<int64_t>, int> expected;
  for (int64_t v = 1; v <= 6; ++v) expected[{v, 0}] = 6;
  EXPECT_EQ(seen, expected);
  // Simulated, e is evaluated only where the mask asks for it.
  const int64_t before = test_leaves::evaluations;
  List_Ptr repeat = make_node<Use_Mask_Repeat_List>(consts({4, 0, 2}), die('d', 1, 6, 3));
  EXPECT_EQ(window_of(*repeat, 0, 3), (std::vector<int64_t>{4, 3, 2}));
  EXPECT_EQ(test_leaves::evaluations - before, 1);
}

TEST(NumberLists, LengthsAreSettledOrRefused) {
  struct Case {
    std::function<List_Ptr()> make;
    size_t length;
    bool required;
    const char* message;   // empty when the check passes
    size_t settled;        // the size after the check
  };
  const Case cases[] = {
      {[] { return build_constant("unit", 0, {1}, {}); }, 0, true, "Invalid list length.", 0},
      {[] { return build_constant("unit", 0, {1}, {}); }, 4, true, "", 4},
      {[] { return build_constant("unit", 3, {1}, {}); }, 4, false, "Invalid list length.", 3},
      {[] { return build_constant("count_seq", 0, {}, {{2, 0, 2}}); }, 0, true, "", 3},
      {[] { return build_constant("count_seq", 0, {}, {{2, 0, -1}}); }, 0, true, "Unknown or invalid list length.", 0},
      {[] { return build_constant("count_seq", 0, {}, {{}}); }, 0, true, "Unknown or invalid list length.", 0},
      {[] { return build_constant("count_seq", 0, {}, {{MAX64}}); }, 0, true, "Invalid list length.", 0},
      {[] { return build("count_seq", 0, {}, []{ std::vector<List_Ptr> l; l.push_back(dice({{1, 2}})); return l; }()); },
       0, true, "Unknown or invalid list length.", 0},
      {[] { return build_constant("count_seq", 0, {}, {{2, 0, 2}}); }, 0, false, "", 0},
      {[] { return build_constant("count_seq", -3, {}, {{1}}); }, 3, true, "", 3},
      {[] { return build_constant("count_seq", MIN64, {}, {{1}}); }, 0, true, "Invalid list length.", size_t{1} << 63},
      {[] { return build_constant("make_seq", 0, {}, {{2, 1}}); }, 0, true, "", 3},
      {[] { return build_constant("make_seq", 0, {}, {{0, 0}}); }, 0, true, "Invalid list.", 0},
      {[] { return build_constant("make_seq", 0, {}, {{MAX64, MAX64}}); }, 0, true, "Invalid list length.", 0},
      {[] { return build_constant("make_seq", 0, {}, {{1}}); }, 7, true, "", 7},
      {[] { return build_constant("make_mask", 0, {}, {{1}}); }, 0, true, "Unknown or invalid list length.", 0},
      {[] { return build_constant("make_mask", 0, {}, {{1}}); }, 5, true, "", 5},
      {[] { return build_constant("make", 0, {}, {{2, 1}, {7, 9}}); }, 0, true, "", 3},
      {[] { return make_node<Make_List>(consts({2, 1}), make_node<Expression_List>(std::vector<Expr_Ptr>{}), 0); }, 0, true,
       "Unknown or invalid list length.", 3},
      {[] { return build_constant("make", 0, {}, {{0}, {1}}); }, 0, true, "Invalid list.", 0},
      {[] { return build_constant("make", 4, {}, {{1}, {1}}); }, 5, true, "Invalid list length.", 4},
      {[] { return build_constant("primes", 0, {1}, {}); }, 0, true, "Invalid list length.", 0},
      {[] { return build_constant("primes", Primes_List::longest() + 1, {1}, {}); }, 0, true, "Invalid list length.",
       static_cast<size_t>(Primes_List::longest()) + 1},
      {[] { return build_constant("cstep", 0, {1, 0}, {}); }, 6, true, "", 6},
  };
  for (const Case& c : cases) {
    List_Ptr node = c.make();
    EXPECT_EQ(error_of([&] { node->check_length(c.length, c.required); }), c.message) << printed(*node);
    EXPECT_EQ(node->size(), c.settled) << printed(*node);
  }
  // make with values of open length: they take the length of the counts.
  List_Ptr make = make_node<Make_List>(consts({2, 1}), make_filled_constant_list(0, 4), 0);
  make->check_length(0, true);
  EXPECT_EQ(window_of(*make, 0, 3), (std::vector<int64_t>{4, 4, 4}));
}

TEST(NumberLists, TheNodesOwnRewrites) {
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  struct Case {
    std::function<List_Ptr()> make;
    const char* expected;
  };
  const Case cases[] = {
      {[&] { return make_node<Unit_List>(x(0, 9), 1); }, "([x];{1})"},
      {[&] { return make_node<Unit_List>(x(0, 9), 3); }, "unit3(x)"},
      {[&] { return make_node<Nowrap_Unit_List>(x(0, 9), 1); }, "{(!x)}"},
      {[&] { return make_node<Step_List>(x(0, 9), 1); }, "{(x<=0)}"},
      {[&] { return make_node<Rstep_List>(x(0, 9), 1); }, "{(x>0)}"},
      {[&] { return make_node<Step_List>(x(-5, 0), 4); }, "([x];{1,1,1,1})"},
      {[&] { return make_node<Rstep_List>(x(-5, 0), 4); }, "([x];{0,0,0,0})"},
      {[&] { return make_node<Step_List>(x(4, 9), 4); }, "([x];{0,0,0,0})"},
      {[&] { return make_node<Rstep_List>(x(4, 9), 4); }, "([x];{1,1,1,1})"},
      {[&] { return make_node<Nowrap_Unit_List>(x(4, 9), 4); }, "([x];{0,0,0,0})"},
      {[&] { return make_node<Nowrap_Unit_List>(x(2, 9), 4); }, "xunit4(x)"},
      // Lists too long to build whole are left to be read in windows.
      {[&] { return make_node<Step_List>(x(-5, 0), MAX64); }, "step9223372036854775807(x)"},
      {[&] { return make_node<Rstep_List>(x(-5, 0), 100000); }, "rstep100000(x)"},
      {[&] { return make_node<Nowrap_Unit_List>(x(-5, -1), 100000); }, "xunit100000(x)"},
      {[&] { return make_node<Count_Seq_List>(dice({{-3, -1}}), MAX64); }, "count_seq9223372036854775807({a})"},
      {[&] { return make_node<Binary_List>(x(0, 9), 1); }, "{(x%2)}"},
      {[&] { return make_node<Binary_List>(x(-1, 9), 1); }, "binary1(x)"},
      {[&] { return make_node<N_Ary_List>(num(2), x(0, 9), 8); }, "([2];binary8(x))"},
      {[&] { return make_node<N_Ary_List>(num(3), x(0, 9), 8); }, "n_ary8(3,x)"},
      {[&] { return make_node<Mixed_N_Ary_List>(dice({{16, 16}, {16, 16}}), x(0, 9)); }, "({a,b};n_ary2(16,x))"},
      {[&] { return make_node<Mixed_N_Ary_List>(dice({{16, 16}, {16, 16}}), x(-1, 9)); }, "xn_ary({a,b},x)"},
      {[&] { return make_node<Primes_List>(x(-3, 1), 4); }, "([x];{2,3,5,7})"},
      {[&] { return make_node<Primes_List>(x(13, 13), 2); }, "([x];{17,19})"},
      {[&] { return make_node<Primes_List>(x(12, 13), 2); }, "primes2(x)"},
      {[&] { return make_node<Factors_List>(x(0, 9), dice({{1, 1}, {1, 1}})); }, "([x];({a,b};error2))"},
      {[&] { return make_node<Factors_List>(x(0, 1), dice({{2, 3}, {5, 9}})); }, "([x];({a,b};{0,0}))"},
      {[&] { return make_node<Factors_List>(x(0, 9), dice({{2, 3}, {1, 2}})); }, "factors(x,{a,b})"},
      {[&] { return make_node<Count_Seq_List>(dice({{0, 3}, {0, 3}}), 1); }, "{count_eq({a,b},0)}"},
      {[&] { return make_node<Count_Seq_List>(dice({{-3, -1}, {-3, -1}}), 2); }, "({a,b};{0,0})"},
      {[&] { return make_node<Count_Seq_List>(dice({{1, 3}, {2, 3}}), -2); }, "({a,b};{0,0})"},
      {[&] { return make_node<Count_Seq_List>(dice({{0, 3}, {2, 3}}), 2); }, "count_seq2({a,b})"},
      {[&] { return make_node<Make_Mask_List>(dice({{0, 3}}), 3); }, "unit3(first({a}))"},
      {[&] { return make_node<Mask_Repeat_List>(dice({{0, 0}, {0, 0}}), x(1, 6)); }, "{a,b}"},
      {[&] { return make_node<Use_Mask_Repeat_List>(dice({{1, 2}, {3, 4}}), x(1, 6)); }, "{a,b}"},
      {[&] { return make_node<Mask_Repeat_List>(consts({1, 2}), x(1, 6)); }, "({1,2};repeat2{x})"},
      {[&] { return make_node<Use_Mask_Repeat_List>(dice({{0, 0}, {0, 0}}), x(1, 6)); }, "({a,b};repeat2{x})"},
      {[&] { return make_node<Mask_Repeat_List>(dice({{0, 1}, {1, 2}}), x(1, 6)); }, "mask_repeat({a,b},x)"},
  };
  for (const Case& c : cases) EXPECT_EQ(optimised(c.make()), c.expected);
  // A mask whose elements may fail is evaluated over the window only: no sequence over it.
  std::vector<Expr_Ptr> failing;
  failing.push_back(std::make_unique<Leaf>('f', 1, 1, FLAG_MAY_FAIL, 1));
  failing.push_back(std::make_unique<Leaf>('g', 1, 1, 0, 1));
  EXPECT_EQ(optimised(make_node<Mask_Repeat_List>(std::make_unique<Expression_List>(std::move(failing)), x(1, 6))),
            "mask_repeat({f,g},x)");
}

TEST(NumberLists, DiscardedValuesKeepWhatMustStillHappen) {
  const auto x = [](int64_t lo, int64_t hi) { return die('x', lo, hi); };
  struct Case {
    std::function<List_Ptr()> make;
    const char* kept;
  };
  const Case cases[] = {
      {[&] { return make_node<Unit_List>(x(0, 9), 3); }, "x"},
      {[&] { return make_node<Step_List>(x(0, 9), 3); }, "x"},
      {[&] { return make_node<Binary_List>(x(0, 9), 3); }, "binary3(x)"},
      {[&] { return make_node<Primes_List>(x(0, 9), 3); }, "x"},
      {[&] { return make_node<Primes_List>(x(0, MAX64), 3); }, "primes3(x)"},
      {[&] { return make_node<Count_Seq_List>(dice({{0, 3}}), 3); }, "a"},
      {[&] { return make_node<Make_Seq_List>(dice({{0, 3}}), 3); }, "make_seq3({a})"},
      {[&] { return make_node<Mask_Repeat_List>(dice({{0, 3}}), x(0, 9)); }, "mask_repeat({a},x)"},
  };
  for (const Case& c : cases) EXPECT_EQ(list_test::kept_when_discarded(c.make()), c.kept);
}

// primes of a large x tests candidates instead of growing the prime table up to x.
TEST(NumberLists, PrimesOfALargeNumberLeaveThePrimeTableAlone) {
  EXPECT_EQ(primes_after(1000000000000, 2), (std::vector<int64_t>{1000000000039, 1000000000061}));
  EXPECT_EQ(primes_after(9223372036854775600, 2), (std::vector<int64_t>{9223372036854775643, 9223372036854775783}));
  EXPECT_LE(prime_table().size(), static_cast<size_t>(Primes_List::longest()));
  EXPECT_EQ(error_of([] { primes_after(9223372036854775700, 2); }), "Invalid number.");
  EXPECT_EQ(nth_prime(max_prime_index()), 4194301);
  // Past the end of the table the primes go on by candidates.
  const std::vector<int64_t> across = primes_after(4194300, 3);
  EXPECT_EQ(across, (std::vector<int64_t>{4194301, 4194319, 4194329}));
  EXPECT_EQ(prime_table().size(), static_cast<size_t>(Primes_List::longest()));
}

TEST(NumberLists, StateRoundTripsOfEveryClass) {
  register_all_state_readers();
  const int64_t lists_before = List_Expression::live_count();
  const int64_t exprs_before = Expression::live_count();
  for (const char* name : ALL_NAMES) {
    // A negative length is meaningful where the list runs downwards.
    const int64_t n = std::string(name) == "count_seq" || std::string(name) == "make_seq" ? -3 : 3;
    List_Ptr node = build_constant(name, n, {4, 5}, {{2, 3}, {6, 7}});
    std::ostringstream written;
    node->write_state(written);
    std::istringstream in(written.str());
    List_Ptr read;
    EXPECT_EQ(error_of([&] { read_state_list_expression(in, read); }), "") << written.str();
    ASSERT_NE(read, nullptr) << written.str();
    EXPECT_EQ(typeid(*read), typeid(*node));
    EXPECT_EQ(printed(*read), printed(*node));
    EXPECT_EQ(printed(*node->clone()), printed(*node));
    std::ostringstream rewritten;
    read->write_state(rewritten);
    EXPECT_EQ(rewritten.str(), written.str());
  }
  EXPECT_EQ(List_Expression::live_count(), lists_before);
  EXPECT_EQ(Expression::live_count(), exprs_before);
}

TEST(NumberLists, PrintedForms) {
  EXPECT_EQ(printed(*build_constant("unit", 5, {7}, {})), "unit5(7)");
  EXPECT_EQ(printed(*build_constant("cstep", 0, {2, 1}, {})), "cstep~(2,1)");
  EXPECT_EQ(printed(*build_constant("n_ary", 4, {10, 3}, {})), "n_ary4(10,3)");
  EXPECT_EQ(printed(*build_constant("xn_ary", 0, {3725}, {{60, 60, 24}})), "xn_ary({60,60,24},3725)");
  EXPECT_EQ(printed(*build_constant("factors", 0, {12}, {{2, 3}})), "factors(12,{2,3})");
  EXPECT_EQ(printed(*build_constant("make_seq", -5, {}, {{2, 1}})), "make_seq[-5]({2,1})");
  EXPECT_EQ(printed(*build_constant("make", 0, {}, {{2, 1}, {7, 9}})), "make~({2,1},{7,9})");
  EXPECT_EQ(printed(*build_constant("xmask_repeat", 0, {3}, {{1, 0}})), "xmask_repeat({1,0},3)");
}

// Scratch storage is sized once by reserve and a clone starts with none.
TEST(NumberLists, ScratchStorageIsReservedOnceAndNotCopied) {
  Count_Seq_List count(consts({1, 3, 1, 7}), 4);
  count.reserve(0, 4);
  const size_t capacity = count.scratch_capacity();
  EXPECT_GE(capacity, 4u);
  for (int k = 0; k < 3; ++k) window_of(count, 1, 3);
  EXPECT_EQ(count.scratch_capacity(), capacity);
  Mixed_N_Ary_List digits(consts({60, 60, 24}), num(3725));
  digits.reserve(1, 3);
  const size_t reserved = digits.scratch_capacity();
  EXPECT_EQ(window_of(digits, 1, 3), (std::vector<int64_t>{2, 1}));
  EXPECT_EQ(digits.scratch_capacity(), reserved);
  Mask_Repeat_List mask(consts({1, 0, 1}), num(4));
  mask.reserve(0, 3);
  window_of(mask, 0, 3);
  List_Ptr copy = mask.clone();
  EXPECT_EQ(static_cast<Mask_Repeat_List&>(*copy).scratch_capacity(), 0u);
}

}  // namespace
