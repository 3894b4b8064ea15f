// Element-wise list maps, reduce and reverse, and the list construction functions: values and
// failures by window, bounds, property bits, uniformity, the bound-driven rewrites, side effects,
// exact-mode digits, scratch storage and state round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_list_maps.h"
#include "expr_list_reduce.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "expr_test_leaves.h"
#include "list_test_support.h"
#include "expr_value.h"
#include "options.h"
#include "state.h"
#include "test_printing.h"

namespace {

constexpr int64_t MIN64 = -9223372036854775807 - 1;

struct Window {
  size_t from = 99, to = 99;
  bool operator==(const Window& other) const { return from == other.from && to == other.to; }
};

// A random list: element p takes the values lo[p] .. hi[p], one outcome digit each in exact mode;
// in simulation it yields lo[p]. It records the last window of each kind of question.
class Range_List : public List_Null_Expression {
 public:
  Range_List(std::vector<int64_t> lo, std::vector<int64_t> hi, Property_Word extra = 0)
      : lo_(std::move(lo)), hi_(std::move(hi)), extra_(extra) {}
  List_Ptr clone() const override { return std::make_unique<Range_List>(*this); }
  bool is_deterministic() const override { return false; }
  size_t size() const override { return lo_.size(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    evaluated_ = {from, to};
    for (size_t p = from; p < to; ++p) out.push_back(lo_[p]);
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override {
    evaluated_ = {from, to};
    counted_ = {counted_from, counted_to};
    for (size_t p = counted_from; p < counted_to; ++p) {
      const int64_t outcomes = hi_[p] - lo_[p] + 1;
      const int64_t digit = iteration % outcomes;
      iteration /= outcomes;
      number /= outcomes;
      if (p >= from && p < to) out.push_back(lo_[p] + digit);
    }
  }
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool) override {
    counted_ = {from, to};
    int64_t count = 1;
    for (size_t p = from; p < to; ++p) {
      capacity /= hi_[p] - lo_[p] + 1;
      count *= hi_[p] - lo_[p] + 1;
    }
    return count;
  }
  int64_t upper_bound(size_t from, size_t to) const override {
    bounded_ = {from, to};
    int64_t result = -INTEGER_BOUND;
    for (size_t p = from; p < to; ++p) result = std::max(result, hi_[p]);
    return result;
  }
  int64_t lower_bound(size_t from, size_t to) const override {
    bounded_ = {from, to};
    int64_t result = INTEGER_BOUND;
    for (size_t p = from; p < to; ++p) result = std::min(result, lo_[p]);
    return result;
  }
  Property_Word flags(size_t from, size_t to) const override {
    flagged_ = {from, to};
    return FLAG_RANDOM | extra_;
  }
  Property_Word static_flags() const override { return FLAG_RANDOM | extra_; }
  std::ostream& print(std::ostream& out) const override { return out << "v"; }
  void write_state(std::ostream&) const override {}

  std::vector<int64_t> lo_, hi_;
  Property_Word extra_;
  Window evaluated_, counted_;
  mutable Window bounded_, flagged_;
};

List_Ptr ranges(std::vector<int64_t> lo, std::vector<int64_t> hi) {
  return std::make_unique<Range_List>(std::move(lo), std::move(hi));
}

// n elements all in [lo, hi].
List_Ptr ranges(size_t n, int64_t lo, int64_t hi) { return ranges(std::vector<int64_t>(n, lo), std::vector<int64_t>(n, hi)); }

List_Ptr constants(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }
Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }

std::vector<int64_t> values(List_Expression& list, size_t from, size_t to) {
  std::vector<int64_t> out{-99};  // what the caller already holds stays untouched
  list.evaluate(out, from, to);
  EXPECT_EQ(out.front(), -99);
  return std::vector<int64_t>(out.begin() + 1, out.end());
}

std::vector<int64_t> all_values(List_Expression& list) { return values(list, 0, list.size()); }

std::string error_of(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

struct Live_Counts {
  int64_t expr = Expression::live_count();
  int64_t list = List_Expression::live_count();
  bool unchanged() const { return expr == Expression::live_count() && list == List_Expression::live_count(); }
};

// Builds the map of the given state name over v (sign takes the integer e, 0 when left out).
List_Ptr make_map(const std::string& name, List_Ptr v, Expr_Ptr e = nullptr) {
  if (name == "abs") return std::make_unique<Abs_List>(std::move(v));
  if (name == "sign~") return std::make_unique<Single_Sign_List>(std::move(v));
  if (name == "sign") return std::make_unique<Double_Sign_List>(std::move(v), e ? std::move(e) : constant(0));
  if (name == "boolean") return std::make_unique<Boolean_List>(std::move(v));
  if (name == "sqrt") return std::make_unique<Sqrt_List>(std::move(v));
  if (name == "xsqrt") return std::make_unique<Upper_Sqrt_List>(std::move(v));
  if (name == "cbrt") return std::make_unique<Cbrt_List>(std::move(v));
  if (name == "xcbrt") return std::make_unique<Upper_Cbrt_List>(std::move(v));
  if (name == "factorial") return std::make_unique<Factorial_List>(std::move(v));
  if (name == "subfactorial") return std::make_unique<Subfactorial_List>(std::move(v));
  if (name == "semifactorial") return std::make_unique<Semifactorial_List>(std::move(v));
  if (name == "reduce") return std::make_unique<Reduce_List>(std::move(v));
  if (name == "reverse") return std::make_unique<Reverse_List>(std::move(v));
  ADD_FAILURE() << name;
  return v;
}

const char* const ALL_CLASSES[] = {"abs",   "sign~", "sign",      "boolean",      "sqrt",          "xsqrt",  "cbrt",
                                   "xcbrt", "factorial", "subfactorial", "semifactorial", "reduce", "reverse"};

// The node's own rewrite, with the optimise driver on for the replacements it builds.
List_Ptr optimised(List_Ptr node) {
  const bool was = optimising;
  optimising = true;
  List_Ptr result = node->optimise(std::move(node));
  optimising = was;
  return result;
}

// ---------------------------------------------------------------------------------------------

TEST(ExprListMaps, EachMapTransformsItsOperandsWindow) {
  struct Case {
    const char* name;
    std::vector<int64_t> operand;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"abs", {-3, 0, 5, MIN64}, {3, 0, 5, MIN64}},
      {"sign~", {-3, 0, 5, MIN64}, {-1, 0, 1, -1}},
      {"sign", {-3, 0, 5, 0}, {-1, 7, 1, 7}},
      {"boolean", {-3, 0, 5, 1}, {1, 0, 1, 1}},
      {"sqrt", {0, 3, 4, 8}, {0, 1, 2, 2}},
      {"xsqrt", {0, 3, 4, 8}, {0, 2, 2, 3}},
      {"cbrt", {-9, -8, 7, 27}, {-2, -2, 1, 3}},
      {"xcbrt", {-9, -8, 7, 28}, {-3, -2, 2, 4}},
      {"factorial", {0, 1, 5, 20}, {1, 1, 120, 2432902008176640000}},
      {"subfactorial", {0, 1, 2, 5}, {1, 0, 1, 44}},
      {"semifactorial", {0, 1, 5, 6}, {1, 1, 15, 48}},
  };
  for (const Case& c : cases) {
    List_Ptr node = make_map(c.name, constants(c.operand), constant(7));
    for (size_t from = 0; from <= 4; ++from)
      for (size_t to = from; to <= 4; ++to)
        EXPECT_EQ(values(*node, from, to), std::vector<int64_t>(c.expected.begin() + from, c.expected.begin() + to))
            << c.name << " [" << from << "," << to << ")";
  }
}

TEST(ExprListMaps, AFailingElementStopsTheTransformationWithItsMessage) {
  struct Case {
    const char* name;
    std::vector<int64_t> operand;
    const char* message;
  };
  const Case cases[] = {
      {"sqrt", {4, -1, 9}, "Invalid square root."},
      {"xsqrt", {4, -1, 9}, "Invalid square root."},
      {"factorial", {4, 21, 9}, "Invalid factorial."},
      {"factorial", {4, -1, 9}, "Invalid factorial."},
      {"subfactorial", {4, -1, 9}, "Invalid subfactorial."},
      {"semifactorial", {4, 34, 9}, "Invalid semifactorial."},
  };
  for (const Case& c : cases) {
    List_Ptr node = make_map(c.name, constants(c.operand));
    std::vector<int64_t> out;
    EXPECT_EQ(error_of([&] { node->evaluate(out, 0, 3); }), c.message) << c.name;
    // The first element was transformed, the failing one and those after it were left.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NE(out[0], 4) << c.name;
    EXPECT_EQ(out[1], c.operand[1]) << c.name;
    EXPECT_EQ(out[2], 9) << c.name;
    // A window without the failing element succeeds.
    EXPECT_EQ(values(*node, 2, 3).size(), 1u);
  }
}

TEST(ExprListMaps, BoundsFlagsAndUniformity) {
  struct Case {
    const char* name;
    int64_t lo, hi;          // operand bounds of every element
    int64_t lower, upper;    // the map's bounds
    bool may_fail, uniform;  // 0x20 in flags over the window; is_uniform with several elements
  };
  const Case cases[] = {
      {"abs", -7, 3, 0, 7, false, false},
      {"abs", 2, 5, 2, 5, false, false},
      {"abs", -5, -2, 2, 5, false, false},
      {"sign~", 1, 9, 1, 1, false, true},
      {"sign~", -9, 9, -1, 1, false, false},
      {"boolean", -4, -1, 1, 1, false, true},
      {"boolean", 0, 0, 0, 0, false, true},
      {"boolean", -4, 3, 0, 1, false, false},
      {"sqrt", -1, 10, 0, 3, true, false},
      {"sqrt", 0, 10, 0, 3, false, false},
      {"xsqrt", 2, 10, 2, 4, false, false},
      {"cbrt", -9, 30, -2, 3, false, false},
      {"xcbrt", -9, 30, -3, 4, false, false},
      {"factorial", -3, -1, 1, INTEGER_BOUND, true, true},
      {"factorial", 3, 5, 6, 120, true, false},
      {"subfactorial", 2, 4, 1, 9, true, false},
      {"semifactorial", 3, 6, 3, 48, true, false},
      {"reduce", -9, -2, -9, -1, false, false},
      {"reduce", 3, 12, 1, 12, false, false},
      {"reduce", -4, 7, -4, 7, false, false},
      {"reverse", -4, 7, -4, 7, false, false},
  };
  for (const Case& c : cases) {
    List_Ptr node = make_map(c.name, ranges(3, c.lo, c.hi));
    EXPECT_EQ(node->lower_bound(0, 3), c.lower) << c.name << " [" << c.lo << "," << c.hi << "]";
    EXPECT_EQ(node->upper_bound(0, 3), c.upper) << c.name << " [" << c.lo << "," << c.hi << "]";
    EXPECT_EQ((node->flags(0, 3) & FLAG_MAY_FAIL) != 0, c.may_fail) << c.name;
    EXPECT_EQ(node->is_uniform(), c.uniform) << c.name << " [" << c.lo << "," << c.hi << "]";
  }
  // The failure bit is always among the static flags of the maps that may fail.
  for (const char* name : {"sqrt", "xsqrt", "factorial", "subfactorial", "semifactorial"})
    EXPECT_NE(make_map(name, ranges(3, 1, 4))->static_flags() & FLAG_MAY_FAIL, 0u) << name;
  for (const char* name : {"abs", "sign~", "sign", "boolean", "cbrt", "xcbrt", "reduce", "reverse"})
    EXPECT_EQ(make_map(name, ranges(3, -4, 4))->static_flags() & FLAG_MAY_FAIL, 0u) << name;
  // sign(l, e) takes the zero elements' value from e.
  List_Ptr sign = make_map("sign", ranges(3, 0, 4), constant(-5));
  EXPECT_EQ(sign->lower_bound(0, 3), -5);
  EXPECT_EQ(sign->upper_bound(0, 3), 1);
  // Operands of equal elements give maps of equal elements.
  for (const char* name : ALL_CLASSES) EXPECT_TRUE(make_map(name, constants({3, 3, 3}))->is_uniform()) << name;
}

TEST(ExprListMaps, WindowsGoToTheOperandUnchangedOrMirrored) {
  struct Case {
    const char* name;
    Window asked;
  };
  // abs asks [2, 5) for [2, 5); reverse asks the mirrored window; reduce always the whole list.
  const Case cases[] = {{"abs", {2, 5}}, {"sqrt", {2, 5}}, {"reverse", {1, 4}}, {"reduce", {0, 6}}};
  for (const Case& c : cases) {
    auto operand = std::make_unique<Range_List>(std::vector<int64_t>{1, 2, 3, 4, 5, 6}, std::vector<int64_t>(6, 6));
    Range_List& v = *operand;
    List_Ptr node = make_map(c.name, std::move(operand));
    node->reserve(0, 6);
    values(*node, 2, 5);
    EXPECT_EQ(v.evaluated_, c.asked) << c.name;
    node->upper_bound(2, 5);
    EXPECT_EQ(v.bounded_, c.asked) << c.name;
    node->flags(2, 5);
    EXPECT_EQ(v.flagged_, c.asked) << c.name;
    int64_t capacity = INTEGER_BOUND;
    node->count_outcomes(2, 5, capacity, false);
    EXPECT_EQ(v.counted_, c.asked) << c.name;
    std::vector<int64_t> out;
    int64_t iteration = 0, number = 1;
    node->evaluate_exact(out, 2, 5, 2, 5, iteration, number);
    EXPECT_EQ(v.counted_, c.asked) << c.name;
  }
  // reverse's window [0, 2) of {1, 2, 3, 4} evaluates only the operand's [2, 4).
  auto operand = std::make_unique<Range_List>(std::vector<int64_t>{1, 2, 3, 4}, std::vector<int64_t>(4, 4));
  Range_List& v = *operand;
  Reverse_List reverse(std::move(operand));
  EXPECT_EQ(values(reverse, 0, 2), (std::vector<int64_t>{4, 3}));
  EXPECT_EQ(v.evaluated_, (Window{2, 4}));
  EXPECT_EQ(all_values(reverse), (std::vector<int64_t>{4, 3, 2, 1}));
  EXPECT_EQ(reverse.lower_bound(0, 2), 3);
}

TEST(ExprListMaps, ReduceDividesByTheDivisorOfTheWholeList) {
  struct Case {
    std::vector<int64_t> operand;
    size_t from, to;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {{6, -9, 12}, 0, 3, {2, -3, 4}},
      {{6, -9, 12}, 1, 3, {-3, 4}},
      {{4, 0, -8}, 0, 3, {1, 0, -2}},
      {{0, 0}, 0, 2, {0, 0}},
      {{4, -6, 8}, 2, 3, {4}},
      {{MIN64}, 0, 1, {-1}},
      {{MIN64, 4611686018427387904}, 0, 2, {-2, 1}},
      {{MIN64, 0}, 0, 2, {-1, 0}},
      {{MIN64, 3}, 0, 2, {MIN64, 3}},
  };
  for (const Case& c : cases) {
    Reduce_List node(constants(c.operand));
    node.reserve(0, node.size());
    EXPECT_EQ(values(node, c.from, c.to), c.expected) << printed(node) << " [" << c.from << "," << c.to << ")";
  }
}

// reserve gives the scratch vector its final room; evaluating windows never grows it, and a
// copy starts without one.
TEST(ExprListMaps, ReduceAndReverseAllocateNothingAfterReserve) {
  Reduce_List reduce(constants(std::vector<int64_t>(100, 6)));
  reduce.reserve(0, 100);
  const size_t capacity = reduce.scratch_capacity();
  EXPECT_GE(capacity, 100u);
  std::vector<int64_t> out;
  out.reserve(100);
  const int64_t* data = out.data();
  for (int k = 0; k < 3; ++k) {
    out.clear();
    reduce.evaluate(out, 10, 60);
    out.clear();
    reduce.evaluate(out, 0, 100);
  }
  EXPECT_EQ(out, std::vector<int64_t>(100, 1));
  EXPECT_EQ(reduce.scratch_capacity(), capacity);
  EXPECT_EQ(out.data(), data);
  List_Ptr copy = reduce.clone();
  EXPECT_EQ(static_cast<Reduce_List&>(*copy).scratch_capacity(), 0u);

  Reverse_List reverse(constants(std::vector<int64_t>(100, 2)));
  reverse.reserve(0, 100);
  for (int k = 0; k < 3; ++k) {
    out.clear();
    reverse.evaluate(out, 5, 95);
  }
  EXPECT_EQ(out.data(), data);
}

TEST(ExprListMaps, TheOperandsBoundsDriveTheRewrites) {
  struct Case {
    const char* name;
    size_t n;
    int64_t lo, hi;
    const char* result;  // class of the replacement (before the sequence's own rewrites)
    std::vector<int64_t> values;  // its value in simulation (the operand yields lo), or the error
    const char* error = "";
  };
  const Case cases[] = {
      {"abs", 3, 1, 6, "Range_List", {1, 1, 1}},
      {"abs", 1, -6, 6, "Singleton_List", {6}},
      {"abs", 3, -6, 6, "Abs_List", {6, 6, 6}},
      {"sign~", 3, 1, 6, "List_Expr_List_Expr", {1, 1, 1}},
      {"sign~", 3, -6, -1, "List_Expr_List_Expr", {-1, -1, -1}},
      {"sign~", 3, -1, 1, "Range_List", {-1, -1, -1}},
      {"sign~", 3, 0, 5, "Boolean_List", {0, 0, 0}},
      {"sign~", 3, -5, 0, "Single_Sign_List", {-1, -1, -1}},
      {"boolean", 3, -6, -2, "List_Expr_List_Expr", {1, 1, 1}},
      {"boolean", 3, 0, 1, "Range_List", {0, 0, 0}},
      {"boolean", 1, -5, 5, "Singleton_List", {1}},
      {"boolean", 3, -5, 5, "Boolean_List", {1, 1, 1}},
      {"sqrt", 3, 0, 3, "Boolean_List", {0, 0, 0}},
      {"sqrt", 3, 4, 8, "List_Expr_List_Expr", {2, 2, 2}},
      {"sqrt", 3, -5, -1, "List_Expr_List_Expr", {}, "Invalid square root."},
      {"sqrt", 3, -5, 9, "Sqrt_List", {}, "Invalid square root."},
      {"xsqrt", 3, 0, 1, "Range_List", {0, 0, 0}},  // boolean of [0, 1] is the list
      {"xsqrt", 3, 5, 9, "List_Expr_List_Expr", {3, 3, 3}},
      {"cbrt", 3, -7, 7, "Single_Sign_List", {-1, -1, -1}},
      {"cbrt", 3, 8, 26, "List_Expr_List_Expr", {2, 2, 2}},
      {"xcbrt", 3, -2, 2, "Range_List", {-2, -2, -2}},
      {"xcbrt", 3, 9, 27, "List_Expr_List_Expr", {3, 3, 3}},
      {"factorial", 3, 0, 1, "List_Expr_List_Expr", {1, 1, 1}},
      {"factorial", 3, 21, 25, "List_Expr_List_Expr", {}, "Invalid factorial."},
      {"factorial", 3, -3, -1, "List_Expr_List_Expr", {}, "Invalid factorial."},
      {"factorial", 3, 3, 3, "List_Expr_List_Expr", {6, 6, 6}},
      {"semifactorial", 3, 0, 1, "List_Expr_List_Expr", {1, 1, 1}},
      {"semifactorial", 3, 34, 40, "List_Expr_List_Expr", {}, "Invalid semifactorial."},
      {"subfactorial", 3, 0, 1, "Subfactorial_List", {1, 1, 1}},
      {"subfactorial", 3, 4, 4, "List_Expr_List_Expr", {9, 9, 9}},
      {"subfactorial", 3, 21, 22, "List_Expr_List_Expr", {}, "Invalid subfactorial."},
      {"reduce", 3, -1, 1, "Range_List", {-1, -1, -1}},
      {"reduce", 3, 2, 9, "Reduce_List", {1, 1, 1}},
      {"reverse", 3, 2, 9, "Reverse_List", {2, 2, 2}},
  };
  const Live_Counts before;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.n) + " in [" + std::to_string(c.lo) + "," +
                 std::to_string(c.hi) + "]");
    List_Ptr result = optimised(make_map(c.name, ranges(c.n, c.lo, c.hi)));
    const std::string type = typeid(*result).name();
    EXPECT_NE(type.find(c.result), std::string::npos) << type << " " << printed(*result);
    std::vector<int64_t> out;
    EXPECT_EQ(error_of([&] { out = all_values(*result); }), c.error);
    if (*c.error == 0) {
      EXPECT_EQ(out, c.values);
    }
    EXPECT_EQ(result->size(), c.n);
  }
  // reduce and reverse of a list of equal elements.
  List_Ptr reduce = optimised(std::make_unique<Reduce_List>(constants({-4, -4})));
  EXPECT_EQ(all_values(*reduce), (std::vector<int64_t>{-1, -1}));
  List_Ptr reverse = optimised(std::make_unique<Reverse_List>(constants({5, 5})));
  EXPECT_NE(dynamic_cast<Constant_List*>(reverse.get()), nullptr);
  reduce.reset();
  reverse.reset();
  EXPECT_TRUE(before.unchanged());
}

// A map asked for a window evaluates only that window of its operand: a rewrite that would
// evaluate the whole operand instead is not made when the operand may fail or have effects.
TEST(ExprListMaps, RewritesThatEvaluateTheWholeOperandNeedAnOperandWithoutEffects) {
  struct Case {
    const char* name;
    int64_t lo, hi;
  };
  const Case cases[] = {{"sqrt", 4, 8},         {"sqrt", -5, -1},    {"sign~", 1, 6}, {"boolean", -3, -1},
                        {"factorial", 21, 25},  {"factorial", 0, 1}, {"sign", 1, 6},  {"sign", 0, 0},
                        {"subfactorial", 3, 3}, {"reduce", -1, 1}};
  for (const Case& c : cases) {
    List_Ptr node = make_map(c.name, std::make_unique<Range_List>(std::vector<int64_t>(3, c.lo),
                                                                  std::vector<int64_t>(3, c.hi), FLAG_MAY_FAIL));
    const std::type_info& type = typeid(*node);
    List_Ptr result = optimised(std::move(node));
    EXPECT_EQ(typeid(*result), type) << c.name << " [" << c.lo << "," << c.hi << "] " << printed(*result);
  }
  // Equal elements with effects: reverse would evaluate the other end of its operand.
  List_Ptr reverse = optimised(make_map("reverse", std::make_unique<Range_List>(std::vector<int64_t>(3, 2),
                                                                                std::vector<int64_t>(3, 2), 0x1000)));
  EXPECT_NE(dynamic_cast<Reverse_List*>(reverse.get()), nullptr);
  // The element-wise replacements read the same window and stay allowed.
  List_Ptr sqrt = optimised(make_map("sqrt", std::make_unique<Range_List>(std::vector<int64_t>(3, 0),
                                                                          std::vector<int64_t>(3, 3), FLAG_MAY_FAIL)));
  EXPECT_NE(dynamic_cast<Boolean_List*>(sqrt.get()), nullptr);
}

TEST(ExprListMaps, SignWithAnIntegerRewritesKeepBothOperandsInOrder) {
  // l in [1, 6]: l; (e; n x 1), e still evaluated.
  List_Ptr ones = optimised(make_map("sign", ranges(3, 1, 6), constant(4)));
  ASSERT_NE(dynamic_cast<List_Expr_List_Expr*>(ones.get()), nullptr) << printed(*ones);
  EXPECT_EQ(all_values(*ones), (std::vector<int64_t>{1, 1, 1}));
  // All zeros: n copies of e.
  List_Ptr zeros = optimised(make_map("sign", ranges(3, 0, 0), constant(4)));
  EXPECT_EQ(all_values(*zeros), (std::vector<int64_t>{4, 4, 4}));
  // sign(l, 0) with l in [-3, 3]: (0 ; sign(l)), printed with the mark under -parseopt.
  List_Ptr moved = optimised(make_map("sign", ranges(3, -3, 3), constant(0)));
  const bool parseopt = Parameters::parseopt;
  Parameters::parseopt = true;
  const std::string text = printed(*moved);
  Parameters::parseopt = parseopt;
  EXPECT_NE(text.find("$sign(v)"), std::string::npos) << text;
  EXPECT_EQ(all_values(*moved), (std::vector<int64_t>{-1, -1, -1}));
  EXPECT_EQ(printed(*moved).find('$'), std::string::npos);
  // e not known to be 0: left to the rules.
  List_Ptr kept = optimised(make_map("sign", ranges(3, -3, 3), constant(2)));
  EXPECT_NE(dynamic_cast<Double_Sign_List*>(kept.get()), nullptr);
  EXPECT_EQ(printed(*kept), "sign(v,2)");
}

TEST(ExprListMaps, DiscardedValuesKeepWhatMustStillHappen) {
  const Live_Counts before;
  {
    // abs keeps its operand's effects only; sqrt keeps itself; sign(v, x) keeps v then x.
    List_Ptr abs = make_map("abs", constants({1, 2}));
    EXPECT_TRUE(side_effects(std::move(abs)).empty());
    List_Ptr sqrt = make_map("sqrt", constants({1, 2}));
    List_Expression* node = sqrt.get();
    Any_Expression kept = side_effects(std::move(sqrt));
    EXPECT_EQ(kept.list_.get(), node);
    List_Ptr reverse = make_map("reverse", constants({1, 2}));
    EXPECT_TRUE(side_effects(std::move(reverse)).empty());
    auto x = std::make_unique<Error_Expr>("x failed");
    List_Ptr sign = std::make_unique<Double_Sign_List>(std::make_unique<Error_List>(2, "v failed"), std::move(x));
    Any_Expression both = side_effects(std::move(sign));
    ASSERT_TRUE(both.expr_);
    EXPECT_EQ(error_of([&] { both.expr_->evaluate(); }), "v failed");
  }
  EXPECT_TRUE(before.unchanged());
}

// Every class consumes exactly the outcome digits that it counted, for every data window inside
// every outcome window, including those that do not start at 0.
TEST(ExprListMaps, ExactModeConsumesEveryCountedDigitOnce) {
  for (const char* name : ALL_CLASSES) {
    // sign(l, e) takes e as a die of two outcomes.
    List_Ptr node = make_map(name, ranges({1, 0, 2}, {2, 2, 3}),
                             std::make_unique<test_leaves::Leaf>('e', 0, 1, FLAG_RANDOM, 0));
    list_test::expect_exact_digits_consumed(*node, 3, name);
  }
}

TEST(ExprListMaps, StateRoundTripsOfEveryClass) {
  register_all_state_readers();
  const Live_Counts before;
  for (const char* name : ALL_CLASSES) {
    List_Ptr node = make_map(name, std::make_unique<Expression_List>([] {
                               std::vector<Expr_Ptr> elements;
                               elements.push_back(constant(-6));
                               elements.push_back(constant(4));
                               return elements;
                             }()),
                             constant(3));
    list_test::expect_list_round_trip(*node);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(ExprListMaps, PrintedForms) {
  const bool parseopt = Parameters::parseopt;
  Parameters::parseopt = true;
  EXPECT_EQ(printed(*make_map("sign~", ranges(1, 0, 1))), "$sign(v)");
  EXPECT_EQ(printed(*make_map("xsqrt", ranges(1, 0, 1))), "xsqrt(v)");
  Parameters::parseopt = parseopt;
  EXPECT_EQ(printed(*make_map("sign~", constants({1}))), "sign({1})");
  EXPECT_EQ(printed(*make_map("sign", constants({1, 2}), constant(-1))), "sign({1,2},-1)");
  EXPECT_EQ(printed(*make_map("semifactorial", constants({1}))), "semifactorial({1})");
  EXPECT_EQ(printed(*make_map("reduce", constants({1}))), "reduce({1})");
  EXPECT_EQ(printed(*make_map("reverse", constants({1}))), "reverse({1})");
}

// ---------------------------------------------------------------------------------------------
// List construction functions.

TEST(ListConstruction, FilledConstantListsAndTheirLengths) {
  const Live_Counts before;
  {
    List_Ptr open = make_filled_constant_list(0, 7);
    EXPECT_EQ(open->size(), 0u);
    List_Ptr unknown = open->clone();
    EXPECT_EQ(error_of([&] { unknown->check_length(0, true); }), "Unknown or invalid list length.");
    open->check_length(3, true);
    EXPECT_EQ(all_values(*open), (std::vector<int64_t>{7, 7, 7}));

    List_Ptr fixed = make_filled_constant_list(3, 7);
    EXPECT_EQ(all_values(*fixed), (std::vector<int64_t>{7, 7, 7}));
    EXPECT_EQ(error_of([&] { fixed->check_length(4, true); }), "Invalid list length.");
    fixed->check_length(0, true);
    fixed->check_length(3, true);

    EXPECT_EQ(error_of([] { make_filled_constant_list(-1, 7); }), "Invalid list length.");
    EXPECT_EQ(error_of([] { make_filled_constant_list(-9223372036854775807 - 1, 7); }), "Invalid list length.");
    List_Ptr sized = make_filled_constant_list_size(2, -4);
    EXPECT_EQ(all_values(*sized), (std::vector<int64_t>{-4, -4}));
    EXPECT_EQ(make_filled_constant_list_size(0, 1)->size(), 0u);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(ListConstruction, SequencesHeadsAndCopies) {
  const Live_Counts before;
  {
    List_Ptr three = make_list_sequence3(constants({1}), constants({2}), constants({3, 4}));
    EXPECT_EQ(printed(*three), "({1};({2};{3,4}))");
    EXPECT_EQ(all_values(*three), (std::vector<int64_t>{3, 4}));
    List_Ptr sequence = make_expr_list_sequence(constant(5), constants({6}));
    EXPECT_EQ(printed(*sequence), "([5];{6})");
    EXPECT_NE(dynamic_cast<Expr_List_Expr*>(sequence.get()), nullptr);
    List_Ptr head = make_full_head_list(3, constants({1, 2}));
    EXPECT_EQ(printed(*head), "xhead3({1,2})");
    EXPECT_EQ(all_values(*head), (std::vector<int64_t>{1, 2, 0}));
    List_Ptr copy = make_part_copy_list(3, constants({1, 2}));
    EXPECT_EQ(printed(*copy), "xcopy3({1,2})");
    EXPECT_EQ(all_values(*copy), (std::vector<int64_t>{1, 2, 1}));
  }
  EXPECT_TRUE(before.unchanged());
}

}  // namespace
