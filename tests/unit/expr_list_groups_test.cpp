// Sort indexes, orders and patterns; counting, grouping, run, pattern and cycle lists and their
// "_range" forms: values by window, failures, bounds, property bits, rewrites, side effects,
// exact-mode digits, scratch storage and state round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_list_groups.h"
#include "expr_list_ranges.h"
#include "expr_sequence.h"
#include "expr_test_leaves.h"
#include "list_test_support.h"
#include "state.h"
#include "test_printing.h"
#include "thrown_message.h"

namespace {

constexpr int64_t WHOLE = 9223372036854775807;

using list_test::Element_Dice;

List_Ptr dice(std::vector<int64_t> lo, std::vector<int64_t> hi, Property_Word extra = 0) {
  return std::make_unique<Element_Dice>(std::move(lo), std::move(hi), extra);
}
List_Ptr constants(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }
Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }

template <class Node>
List_Ptr one_list(List_Ptr v, Expr_Ptr, Expr_Ptr) {
  return std::make_unique<Node>(std::move(v));
}
template <class Node>
List_Ptr list_and_switch(List_Ptr v, Expr_Ptr x, Expr_Ptr) {
  return std::make_unique<Node>(std::move(v), x ? std::move(x) : constant(0));
}
template <class Node>
List_Ptr range_of(List_Ptr v, Expr_Ptr i, Expr_Ptr j) {
  return std::make_unique<Node>(i ? std::move(i) : constant(0), j ? std::move(j) : constant(WHOLE), std::move(v));
}

using Maker = List_Ptr (*)(List_Ptr, Expr_Ptr, Expr_Ptr);
const std::map<std::string, Maker>& makers() {
  static const std::map<std::string, Maker> table = {
      {"sort_index", one_list<Sort_Index_List>},
      {"rsort_index", one_list<Rsort_Index_List>},
      {"sort_order", one_list<Sort_Order_List>},
      {"rsort_order", one_list<Rsort_Order_List>},
      {"sort_pattern", list_and_switch<Sort_Pattern_List>},
      {"rsort_pattern", list_and_switch<Rsort_Pattern_List>},
      {"counts", one_list<Counts_List>},
      {"unique", one_list<Unique_List>},
      {"groups", one_list<Groups_List>},
      {"groups_sort", one_list<Groups_Sort_List>},
      {"groups_rsort", one_list<Groups_Rsort_List>},
      {"wild_groups", one_list<Wild_Groups_List>},
      {"sets", one_list<Sets_List>},
      {"runs", one_list<Runs_List>},
      {"xruns", one_list<Separate_Runs_List>},
      {"occurs", one_list<Occurs_List>},
      {"bursts", list_and_switch<Bursts_List>},
      {"pattern", one_list<Pattern_List>},
      {"cycles", one_list<Cycles_List>},
      {"cycles_lengths", one_list<Cycles_Lengths_List>},
      {"cycles_numbers", one_list<Cycles_Numbers_List>},
      {"counts_range", range_of<Counts_Range_List>},
      {"unique_range", range_of<Unique_Range_List>},
      {"occurs_range", range_of<Occurs_Range_List>},
      {"bursts_range", range_of<Bursts_Range_List>},
      {"pattern_range", range_of<Pattern_Range_List>},
      {"groups_range", range_of<Groups_Range_List>},
      {"sets_range", range_of<Sets_Range_List>},
      {"runs_range", range_of<Runs_Range_List>},
      {"xruns_range", range_of<Separate_Runs_Range_List>},
  };
  return table;
}

List_Ptr make(const std::string& name, List_Ptr v, Expr_Ptr x = nullptr, Expr_Ptr y = nullptr) {
  const auto found = makers().find(name);
  if (found == makers().end()) {
    ADD_FAILURE() << name;
    return v;
  }
  return found->second(std::move(v), std::move(x), std::move(y));
}

std::vector<int64_t> values(List_Expression& list, size_t from, size_t to) {
  std::vector<int64_t> out{-99};  // what the caller already holds stays untouched
  list.evaluate(out, from, to);
  EXPECT_EQ(out.front(), -99);
  return std::vector<int64_t>(out.begin() + 1, out.end());
}

// The node's own rewrite, with the optimise driver on for the replacements it builds.
List_Ptr optimised(List_Ptr node) {
  const bool was = optimising;
  optimising = true;
  List_Expression* held = node.get();
  List_Ptr result = held->optimise(std::move(node));
  optimising = was;
  return result;
}

// Every window of the node gives the same elements as the whole result.
void expect_every_window(List_Expression& node, const std::vector<int64_t>& whole, const std::string& what) {
  ASSERT_EQ(values(node, 0, whole.size()), whole) << what;
  for (size_t from = 0; from <= whole.size(); ++from)
    for (size_t to = from; to <= whole.size(); ++to)
      EXPECT_EQ(values(node, from, to), std::vector<int64_t>(whole.begin() + from, whole.begin() + to))
          << what << " [" << from << "," << to << ")";
}

// ---------------------------------------------------------------------------------------------

TEST(ExprListGroups, ValuesOverEveryWindow) {
  struct Case {
    const char* name;
    std::vector<int64_t> v;
    int64_t x;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"sort_index", {30, 10, 20, 10}, 0, {1, 3, 2, 0}},
      {"rsort_index", {30, 10, 20, 10}, 0, {0, 2, 1, 3}},
      {"sort_order", {30, 10, 20, 10}, 0, {3, 0, 2, 1}},
      {"rsort_order", {30, 10, 20, 10}, 0, {0, 2, 1, 3}},
      {"sort_pattern", {1, 4, 1, 3, 3, 3, 2}, 0, {0, 3, 0, 2, 2, 2, 1}},
      {"sort_pattern", {1, 4, 1, 3, 3, 3, 2}, 7, {0, 6, 0, 3, 3, 3, 2}},
      {"rsort_pattern", {1, 4, 1, 3, 3, 3, 2}, 0, {3, 0, 3, 1, 1, 1, 2}},
      {"rsort_pattern", {1, 4, 1, 3, 3, 3, 2}, -1, {5, 0, 5, 1, 1, 1, 4}},
      {"counts", {3, 1, 3, 2, 2, 2}, 0, {2, 1, 2, 3, 3, 3}},
      {"unique", {3, 1, 3, 2, 2, 2}, 0, {0, 1, 0, 0, 0, 0}},
      {"groups", {3, 1, 3, 2, 2, 2}, 0, {1, 1, 1, 0, 0, 0}},
      {"groups_sort", {3, 1, 3, 2, 2, 2}, 0, {1, 3, 3, 2, 2, 2}},
      {"groups_rsort", {3, 1, 3, 2, 2, 2}, 0, {2, 2, 2, 3, 3, 1}},
      {"sets", {3, 1, 3, 2, 2, 2}, 0, {1, 2, 3, 0, 0, 0}},
      {"groups_sort", {7, 2, 9, 2}, 0, {7, 9, 2, 2}},
      {"groups_rsort", {7, 2, 9, 2}, 0, {2, 2, 9, 7}},
      {"groups_sort", {5, 1, 5, 1}, 0, {1, 1, 5, 5}},
      {"wild_groups", {2, -1, 2, 5, -3, 7}, 0, {2, 0, 0, 1, 0, 0}},
      {"wild_groups", {3, 3, -1, 5, 5}, 0, {0, 1, 1, 0, 0}},
      {"wild_groups", {-1, -1, -1}, 0, {0, 0, 1}},
      {"wild_groups", {4, 4, 6}, 0, {1, 1, 0}},
      {"runs", {1, 1, 2, 3, 5, 6, 9}, 0, {1, 1, 2, 0, 0, 0, 0}},
      {"xruns", {1, 1, 2, 3, 5, 6, 9}, 0, {2, 1, 1, 0, 0, 0, 0}},
      {"runs", {3, 4, 4, 5}, 0, {0, 0, 2, 0}},
      {"xruns", {3, 4, 4, 5}, 0, {1, 0, 1, 0}},
      {"runs", {5, 5, 5}, 0, {3, 0, 0}},
      {"xruns", {5, 5, 5}, 0, {3, 0, 0}},
      {"occurs", {5, 3, 5, 5, 3}, 0, {0, 0, 1, 2, 1}},
      {"bursts", {4, 4, 0, 0, 4, 4, 4}, 0, {0, 1, 0, 1, 0, 1, 2}},
      {"bursts", {4, 4, 0, 0, 4, 4, 4}, 1, {0, 1, -1, -1, 0, 1, 2}},
      {"pattern", {5, 3, 5, 7, 3}, 0, {0, 1, 0, 2, 1}},
      {"cycles", {1, 0, 3, 4, 2, 5}, 0, {1, 1, 1, 0, 0, 0}},
      {"cycles_lengths", {1, 0, 3, 4, 2, 5}, 0, {2, 2, 3, 3, 3, 1}},
      {"cycles_numbers", {1, 0, 3, 4, 2, 5}, 0, {1, 1, 2, 2, 2, 0}},
      {"cycles", {0, 1, 2}, 0, {3, 0, 0}},
      {"cycles_numbers", {0, 1, 2}, 0, {0, 1, 2}},
      {"counts", {}, 0, {}},
  };
  const test_leaves::Live_Check live;
  for (const Case& c : cases) {
    List_Ptr node = make(c.name, constants(c.v), constant(c.x));
    node->reserve(0, c.v.size());
    expect_every_window(*node, c.expected, c.name);
    // A copy made after evaluations starts with empty scratch storage and gives the same.
    List_Ptr copy = node->clone();
    expect_every_window(*copy, c.expected, std::string(c.name) + " copy");
  }
}

TEST(ExprListGroups, RangeFormsOverEveryWindow) {
  struct Case {
    const char* name;
    int64_t start, length;
    std::vector<int64_t> v;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"counts_range", 1, 3, {2, 2, 5, 2, 5}, {0, 2, 1, 2, 0}},
      {"unique_range", 1, 3, {2, 2, 5, 2, 5}, {0, 0, 1, 0, 0}},
      {"occurs_range", 1, 3, {2, 2, 5, 2, 5}, {0, 0, 0, 1, 0}},
      {"pattern_range", 1, 3, {2, 2, 5, 2, 5}, {-1, 0, 1, 0, -1}},
      {"groups_range", 1, 3, {2, 2, 5, 2, 5}, {1, 1, 0, 0, 0}},
      {"sets_range", 1, 3, {2, 2, 5, 2, 5}, {1, 2, 0, 0, 0}},
      {"bursts_range", 2, 3, {7, 7, 7, 7, 1}, {0, 0, 0, 1, 0}},
      {"runs_range", 1, 4, {9, 1, 2, 2, 3, 9}, {0, 0, 2, 0, 0, 0}},
      {"xruns_range", 1, 4, {9, 1, 2, 2, 3, 9}, {1, 0, 1, 0, 0, 0}},
      {"counts_range", 3, WHOLE, {1, 1, 1, 1, 1}, {0, 0, 0, 2, 2}},
      {"counts_range", -2, 3, {4, 4, 4}, {1, 0, 0}},
      {"counts_range", 0, 2, {5, 5, 5}, {2, 2, 0}},
      {"groups_range", 0, 2, {3, 3, 3, 3}, {0, 1, 0, 0}},
      {"pattern_range", 3, 2, {1, 2, 3}, {-1, -1, -1}},
      {"sets_range", 7, 1, {1, 2, 3}, {0, 0, 0}},
      {"occurs_range", 0, 0, {1, 1}, {0, 0}},
  };
  const test_leaves::Live_Check live;
  for (const Case& c : cases) {
    List_Ptr node = make(c.name, constants(c.v), constant(c.start), constant(c.length));
    node->reserve(0, c.v.size());
    expect_every_window(*node, c.expected, c.name);
  }
}

TEST(ExprListGroups, FailuresAndWhatIsEvaluatedBeforeThem) {
  const test_leaves::Live_Check live;
  for (const char* name : {"cycles", "cycles_lengths", "cycles_numbers"})
    for (const std::vector<int64_t>& v : {std::vector<int64_t>{1, 1}, {0, 2}, {-1, 0}, {3, 0, 1}}) {
      List_Ptr node = make(name, constants(v));
      EXPECT_EQ(thrown_message([&] { values(*node, 0, 1); }), "Invalid permutation.") << name;
    }
  for (const char* name : {"counts_range", "pattern_range", "runs_range", "bursts_range"}) {
    // A negative length fails after both integers, before the list.
    auto* list = new Element_Dice({1, 2, 3}, {1, 2, 3});
    List_Ptr node = make(name, List_Ptr(list), constant(0), constant(-1));
    EXPECT_EQ(thrown_message([&] { values(*node, 0, 3); }), "Invalid list range.") << name;
    EXPECT_EQ(list->evaluated_, 0u) << name;
  }
  {
    // A window that holds nothing of the range appends fill values without evaluating the list.
    auto* list = new Element_Dice({1, 1, 1, 1}, {1, 1, 1, 1});
    List_Ptr node = make("counts_range", List_Ptr(list), constant(0), constant(2));
    EXPECT_EQ(values(*node, 3, 4), std::vector<int64_t>{0});
    EXPECT_EQ(list->evaluated_, 0u);
    EXPECT_EQ(values(*node, 1, 4), (std::vector<int64_t>{2, 0, 0}));
    EXPECT_EQ(list->evaluated_, 2u);
  }
  {
    // occurs and bursts evaluate their list only up to the window's end.
    for (const char* name : {"occurs", "bursts", "occurs_range", "bursts_range"}) {
      auto* list = new Element_Dice({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
      List_Ptr node = make(name, List_Ptr(list));
      values(*node, 1, 3);
      EXPECT_EQ(list->evaluated_, 3u) << name;
    }
  }
}

TEST(ExprListGroups, Bounds) {
  struct Case {
    const char* name;
    size_t n, from, to;
    int64_t lower, upper;
  };
  const Case cases[] = {
      {"counts", 1, 0, 1, 1, 1},          {"counts", 5, 1, 3, 1, 5},          {"unique", 5, 0, 5, 0, 1},
      {"groups", 10, 0, 10, 0, 10},       {"groups", 10, 3, 10, 0, 2},        {"groups", 10, 9, 10, 0, 1},
      {"wild_groups", 10, 3, 10, 0, 2},   {"xruns", 10, 4, 5, 0, 2},          {"sets", 4, 2, 3, 0, 4},
      {"occurs", 9, 2, 5, 0, 4},          {"occurs", 9, 0, 1, 0, 0},          {"runs", 7, 0, 1, 0, 7},
      {"runs", 7, 1, 3, 0, 12},           {"runs", 7, 3, 4, 0, 8},            {"runs", 7, 6, 7, 0, 1},
      {"runs", 7, 0, 0, 0, 0},            {"sort_index", 5, 1, 2, 0, 4},      {"rsort_order", 0, 0, 0, 0, -1},
      {"sort_pattern", 5, 0, 5, 0, 4},    {"pattern", 0, 0, 0, 0, -1},        {"cycles", 6, 0, 6, 0, 6},
      {"cycles", 6, 1, 6, 0, 3},          {"cycles", 6, 5, 6, 0, 1},          {"cycles_lengths", 6, 0, 6, 1, 6},
      {"cycles_numbers", 6, 0, 6, 0, 5},  {"cycles_numbers", 0, 0, 0, 0, -1}, {"bursts", 5, 0, 0, 0, -1},
      {"bursts", 5, 0, 4, 0, 3},          {"counts_range", 5, 0, 5, 0, 5},    {"unique_range", 5, 0, 5, 0, 1},
      {"occurs_range", 9, 2, 5, 0, 4},    {"groups_range", 10, 3, 10, 0, 2},  {"pattern_range", 4, 0, 4, -1, 3},
      {"runs_range", 7, 1, 3, 0, 12},     {"bursts_range", 5, 1, 3, 0, 2},    {"sets_range", 3, 0, 1, 0, 3},
  };
  for (const Case& c : cases) {
    List_Ptr node = make(c.name, dice(std::vector<int64_t>(c.n, 1), std::vector<int64_t>(c.n, 6)));
    EXPECT_EQ(node->lower_bound(c.from, c.to), c.lower) << c.name << " " << c.n << " " << c.from << " " << c.to;
    EXPECT_EQ(node->upper_bound(c.from, c.to), c.upper) << c.name << " " << c.n << " " << c.from << " " << c.to;
  }
  // groups_sort shares its operand's bounds; bursts may give -1 unless its switch is always 0.
  List_Ptr sorted = make("groups_rsort", dice({1, 2}, {6, 3}));
  EXPECT_EQ(sorted->lower_bound(1, 2), 1);
  EXPECT_EQ(sorted->upper_bound(1, 2), 6);
  EXPECT_EQ(make("bursts", dice({1}, {6}), constant(0))->lower_bound(0, 1), 0);
  EXPECT_EQ(make("bursts", dice({1}, {6}), constant(1))->lower_bound(0, 1), -1);
  EXPECT_EQ(make("bursts", dice({1}, {6}), test_leaves::die('x', -5, 5))->lower_bound(0, 1), -1);
}

TEST(ExprListGroups, PropertyBitsAndUniformity) {
  const Property_Word fail = FLAG_MAY_FAIL;
  for (const auto& [name, maker] : makers()) {
    List_Ptr node = make(name, constants({1, 2, 3}), constant(1), constant(2));
    const bool always = name == "runs" || name.starts_with("cycles") || name == "runs_range";
    EXPECT_EQ((node->flags(0, 3) & fail) != 0, always) << name;
    const bool range = name.ends_with("_range");
    EXPECT_EQ((node->static_flags() & fail) != 0, always || range) << name;
  }
  // A length that may be negative may fail.
  List_Ptr node = make("counts_range", constants({1, 2}), constant(0), test_leaves::die('j', -1, 4));
  EXPECT_NE(node->flags(0, 2) & fail, 0u);
  // Uniform: counts and unique as their operand; the others only by their own bounds.
  List_Ptr uniform = dice({4, 4, 4}, {4, 4, 4});
  EXPECT_TRUE(make("counts", uniform->clone())->is_uniform());
  EXPECT_TRUE(make("unique", uniform->clone())->is_uniform());
  EXPECT_FALSE(make("groups", uniform->clone())->is_uniform());
  EXPECT_FALSE(make("sort_index", uniform->clone())->is_uniform());
  EXPECT_TRUE(make("groups", dice({4}, {4}))->is_uniform());
  EXPECT_FALSE(make("counts_range", uniform->clone())->is_uniform());
  // Operands that never return: whole lists ask with the whole flag; ranges ask the integers only.
  List_Ptr ends = std::make_unique<test_leaves::List_Leaf>(3, 0, true);
  EXPECT_TRUE(make("counts", ends->clone())->never_returns(false));
  EXPECT_FALSE(make("occurs", ends->clone())->never_returns(false));
  EXPECT_FALSE(make("counts_range", ends->clone())->never_returns(true));
  List_Ptr range = make("counts_range", constants({1}), std::make_unique<Finish_Expr>(), constant(1));
  EXPECT_TRUE(range->never_returns(false));
  EXPECT_TRUE(range->always_evaluates(0) && range->always_evaluates(1) && !range->always_evaluates(2));
  EXPECT_EQ(range->unconditional_operands(), 2u);
}

// Every class consumes exactly the outcome digits that it counted, for every data window inside
// every outcome window; the range forms also when the window misses the range.
TEST(ExprListGroups, ExactModeConsumesEveryCountedDigitOnce) {
  for (const auto& [name, maker] : makers()) {
    List_Ptr node = make(name, dice({1, 0, 2, 0}, {2, 2, 3, 1}), test_leaves::die('x', 0, 1),
                         test_leaves::die('y', 1, 2));
    if (name.ends_with("_range")) node = make(name, dice({1, 0, 2, 0}, {2, 2, 3, 1}), test_leaves::die('i', 0, 3),
                                              test_leaves::die('j', 0, 2));
    list_test::expect_exact_digits_consumed(*node, 4, name, true);
  }
}

TEST(ExprListGroups, StateRoundTripsOfEveryClass) {
  register_all_state_readers();
  const test_leaves::Live_Check live;
  for (const auto& [name, maker] : makers()) {
    std::vector<Expr_Ptr> elements;
    elements.push_back(constant(-6));
    elements.push_back(constant(4));
    List_Ptr node = make(name, std::make_unique<Expression_List>(std::move(elements)), constant(3), constant(1));
    const std::string written = test_leaves::state_of(*node);
    EXPECT_NE(written.find("\n" + name + "\n"), std::string::npos) << written;
    list_test::expect_list_round_trip(*node);
  }
}

TEST(ExprListGroups, PrintedForms) {
  EXPECT_EQ(printed(*make("counts", constants({1, 2}))), "counts({1,2})");
  EXPECT_EQ(printed(*make("rsort_pattern", constants({1}), constant(1))), "rsort_pattern({1},1)");
  EXPECT_EQ(printed(*make("bursts", constants({1}), constant(0))), "bursts({1},0)");
  EXPECT_EQ(printed(*make("xruns_range", constants({1}), constant(2), constant(3))), "xruns_range(2,3,{1})");
}

TEST(ExprListGroups, DiscardedValuesKeepWhatMustStillHappen) {
  const test_leaves::Live_Check live;
  // Constant operands leave nothing; a node that may fail keeps itself.
  for (const char* name : {"counts", "sort_index", "occurs", "pattern", "sort_pattern", "bursts", "counts_range"})
    EXPECT_TRUE(side_effects(make(name, constants({1, 2}), constant(1), constant(1))).empty()) << name;
  for (const char* name : {"runs", "cycles", "cycles_numbers", "runs_range"}) {
    List_Ptr node = make(name, constants({1, 2}), constant(1), constant(1));
    List_Expression* held = node.get();
    EXPECT_EQ(side_effects(std::move(node)).list_.get(), held) << name;
  }
  {
    List_Ptr node = make("unique_range", constants({1, 2}), constant(1), test_leaves::die('j', -1, 1));
    List_Expression* held = node.get();
    EXPECT_EQ(side_effects(std::move(node)).list_.get(), held);
  }
  // The pattern classes keep the list and then the switch; the range forms i, j and v in order.
  Any_Expression kept = side_effects(make("sort_pattern", std::make_unique<Error_List>(2, "v failed"),
                                          std::make_unique<Error_Expr>("x failed")));
  ASSERT_TRUE(kept.expr_);
  EXPECT_EQ(thrown_message([&] { kept.expr_->evaluate(); }), "v failed");
  Any_Expression range = side_effects(make("groups_range", std::make_unique<Error_List>(2, "v failed"),
                                           std::make_unique<Error_Expr>("i failed"), constant(1)));
  ASSERT_TRUE(range.list_);
  std::vector<int64_t> out;
  EXPECT_EQ(thrown_message([&] { range.list_->evaluate(out, 0, 2); }), "i failed");
}

TEST(ExprListGroups, RewritesOfKnownOperands) {
  const test_leaves::Live_Check live;
  struct Case {
    const char* name;
    std::vector<int64_t> lo, hi;
    int64_t x;
    std::vector<int64_t> expected;  // empty: the node is kept
  };
  const Case cases[] = {
      {"sort_index", {7, 7, 7}, {7, 7, 7}, 0, {0, 1, 2}},
      {"rsort_order", {7, 7, 7}, {7, 7, 7}, 0, {0, 1, 2}},
      {"sort_pattern", {7, 7, 7}, {7, 7, 7}, 1, {0, 0, 0}},
      {"counts", {7, 7, 7}, {7, 7, 7}, 0, {3, 3, 3}},
      {"unique", {7, 7, 7}, {7, 7, 7}, 0, {0, 0, 0}},
      {"unique", {7}, {7}, 0, {1}},
      {"groups", {7, 7, 7}, {7, 7, 7}, 0, {0, 0, 1}},
      {"sets", {7, 7, 7}, {7, 7, 7}, 0, {3, 0, 0}},
      {"groups_sort", {7, 7, 7}, {7, 7, 7}, 0, {7, 7, 7}},
      {"runs", {7, 7, 7}, {7, 7, 7}, 0, {3, 0, 0}},
      {"xruns", {7, 7, 7}, {7, 7, 7}, 0, {3, 0, 0}},
      {"pattern", {7, 7, 7}, {7, 7, 7}, 0, {0, 0, 0}},
      {"occurs", {7, 7, 7}, {7, 7, 7}, 0, {0, 1, 2}},
      {"bursts", {7, 7, 7}, {7, 7, 7}, 0, {0, 1, 2}},
      {"bursts", {7, 7, 7}, {7, 7, 7}, 3, {0, 1, 2}},
      {"wild_groups", {1, 1, 2}, {1, 1, 2}, 0, {1, 1, 0}},
      {"sort_index", {1, 2}, {2, 3}, 0, {}},
      {"wild_groups", {-1, 1, 2}, {-1, 1, 2}, 0, {}},
      {"bursts", {0, 0}, {0, 0}, 2, {}},
  };
  for (const Case& c : cases) {
    List_Ptr node = optimised(make(c.name, dice(c.lo, c.hi), constant(c.x)));
    const bool kept = printed(*node).rfind(c.name, 0) == 0;
    EXPECT_EQ(kept, c.expected.empty()) << c.name << ": " << printed(*node);
    if (!c.expected.empty()) {
      EXPECT_EQ(values(*node, 0, c.lo.size()), c.expected) << c.name << ": " << printed(*node);
    }
  }
  // Replacements that evaluate less of the operand than the node need an operand without effects.
  for (const char* name : {"groups_sort", "groups_rsort", "occurs", "bursts"}) {
    List_Ptr node = optimised(make(name, dice({7, 7}, {7, 7}, FLAG_MAY_FAIL)));
    EXPECT_EQ(printed(*node).rfind(name, 0), 0u) << printed(*node);
  }
  // A list that cannot be a permutation: the list is evaluated, then the failure.
  const std::vector<int64_t> never[][2] = {{{1, 1}, {5, 5}}, {{0, 0}, {0, 0}}, {{0, 0, 0}, {1, 1, 1}}};
  for (const auto& [lo, hi] : never) {
    auto* list = new Element_Dice(lo, hi);
    List_Ptr node = optimised(make("cycles", List_Ptr(list)));
    EXPECT_EQ(thrown_message([&] { values(*node, 0, 1); }), "Invalid permutation.") << printed(*node);
    EXPECT_EQ(list->evaluated_, lo.size());
  }
}

TEST(ExprListGroups, RangeRewritesByTheBoundsOfStartAndLength) {
  const test_leaves::Live_Check live;
  // counts_range(0, n, v) with n at least v's length is counts(v).
  List_Ptr whole =
      optimised(make("counts_range", dice({1, 1, 2}, {1, 1, 3}), constant(0), test_leaves::die('n', 3, 9)));
  EXPECT_NE(printed(*whole).find("counts(v)"), std::string::npos) << printed(*whole);
  EXPECT_EQ(values(*whole, 0, 3), (std::vector<int64_t>{2, 2, 1}));
  // Always negative: the failure after start and length.
  List_Ptr negative = optimised(make("sets_range", constants({1, 2}), constant(0), test_leaves::die('n', -3, -1)));
  EXPECT_EQ(thrown_message([&] { values(*negative, 0, 2); }), "Invalid list range.");
  // Always empty: the fill values.
  List_Ptr empty = optimised(make("pattern_range", constants({1, 2}), test_leaves::die('s', 2, 5), constant(1)));
  EXPECT_EQ(values(*empty, 0, 2), (std::vector<int64_t>{-1, -1}));
  // Anything else keeps the node.
  List_Ptr kept = optimised(make("pattern_range", constants({1, 2}), test_leaves::die('s', 0, 5), constant(1)));
  EXPECT_EQ(printed(*kept).rfind("pattern_range", 0), 0u) << printed(*kept);
}

// Exact enumeration of a list node: each outcome (the values, or the error) with its weight.
std::map<std::string, int64_t> exact_distribution(List_Expression& node, int64_t& total) {
  std::map<std::string, int64_t> result;
  const size_t n = node.size();
  node.reserve(0, n);
  int64_t capacity = INTEGER_BOUND;
  total = node.count_outcomes(0, n, capacity, false);
  for (int64_t k = 0; k < total; ++k) {
    int64_t iteration = k, number = total;
    std::vector<int64_t> out;
    std::string key;
    try {
      node.evaluate_exact(out, 0, n, 0, n, iteration, number);
      for (int64_t x : out) key += std::to_string(x) + " ";
    } catch (const std::runtime_error& error) {
      key = error.what();
    }
    ++result[key];
  }
  return result;
}

// The forms that the grammar does not reach yet take part in the differential check here:
// optimised and written trees give the same exact distribution.
TEST(ExprListGroups, OptimisationKeepsTheExactDistribution) {
  const test_leaves::Live_Check live;
  using test_leaves::die;
  const std::function<Expr_Ptr()> integers[] = {
      [] { return constant(0); },        [] { return constant(1); },   [] { return constant(-1); },
      [] { return constant(WHOLE); },    [] { return die('a', 0, 1); }, [] { return die('b', -1, 2); },
      [] { return die('c', 3, 5); },     [] { return die('d', 1, 2); },
  };
  const std::function<List_Ptr()> lists[] = {
      [] { return dice({0, 0, 0}, {0, 0, 0}); }, [] { return dice({2, 2}, {2, 2}); },
      [] { return dice({0, 1, 0}, {1, 2, 1}); }, [] { return constants({4, 4, 0, 4}); },
      [] { return dice({1, 1, 1}, {1, 1, 1}); },
  };
  const char* const names[] = {"sort_pattern", "rsort_pattern", "bursts",      "counts_range", "unique_range",
                               "occurs_range", "bursts_range",  "pattern_range", "groups_range", "sets_range",
                               "runs_range",   "xruns_range",   "cycles",       "occurs",       "sort_order"};
  for (const char* name : names)
    for (const auto& list : lists)
      for (const auto& first : integers)
        for (const auto& second : integers) {
          List_Ptr written = make(name, list(), first(), second());
          List_Ptr tree = written->clone();
          const std::string text = printed(*written);
          tree = optimised(std::move(tree));
          int64_t written_total = 0, optimised_total = 0;
          const auto expected = exact_distribution(*written, written_total);
          const auto got = exact_distribution(*tree, optimised_total);
          bool same = expected.size() == got.size();
          for (const auto& [outcome, weight] : expected) {
            const auto found = got.find(outcome);
            same = same && found != got.end() && found->second * written_total == weight * optimised_total;
          }
          EXPECT_TRUE(same) << text << " became " << printed(*tree);
        }
}

}  // namespace
