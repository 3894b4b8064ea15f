// List value functions: first and last, maxima and minima, sums and products, counts against a
// value. Values and failures, empty lists, bounds, exact-mode digits, rewrites, side effects,
// property bits, scratch storage and the state round trip of every class.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_value.h"
#include "expr_base_integer.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"
#include "expr_test_leaves.h"
#include "options.h"
#include "state.h"
#include "test_printing.h"

namespace {

constexpr int64_t MAX = 9223372036854775807;

// A random list for tests: element p takes the values lo_[p] .. hi_[p], one outcome digit each
// in exact mode; in simulation it yields rolls_ (or lo_ when no rolls are set). Extra property
// bits per element let a test mark elements with effects.
class Test_Range_List : public Node_Of<Test_Range_List, List_Null_Expression> {
 public:
  static constexpr const char* state_name = "test_range";
  Test_Range_List(std::vector<int64_t> lo, std::vector<int64_t> hi, std::vector<Property_Word> extra = {})
      : lo_(std::move(lo)), hi_(std::move(hi)), extra_(std::move(extra)) {
    extra_.resize(lo_.size(), 0);
  }

  bool is_deterministic() const override { return false; }
  size_t size() const override { return lo_.size(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    ++evaluations_;
    for (size_t p = from; p < to; ++p) out.push_back(rolls_.empty() ? lo_[p] : rolls_[p]);
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override {
    ++evaluations_;
    last_counted_ = {counted_from, counted_to};
    for (size_t p = counted_from; p < counted_to; ++p) {
      const int64_t outcomes = hi_[p] - lo_[p] + 1;
      const int64_t digit = iteration % outcomes;
      iteration /= outcomes;
      number /= outcomes;
      if (p >= from && p < to) out.push_back(lo_[p] + digit);
    }
  }
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool) override {
    int64_t count = 1;
    for (size_t p = from; p < to; ++p) {
      const int64_t outcomes = hi_[p] - lo_[p] + 1;
      if (capacity < outcomes) throw std::runtime_error("Too large for exact mode.");
      capacity /= outcomes;
      count *= outcomes;
    }
    return count;
  }
  int64_t upper_bound(size_t from, size_t to) const override {
    return *std::max_element(hi_.begin() + static_cast<std::ptrdiff_t>(from), hi_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  int64_t lower_bound(size_t from, size_t to) const override {
    return *std::min_element(lo_.begin() + static_cast<std::ptrdiff_t>(from), lo_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  Property_Word flags(size_t from, size_t to) const override {
    Property_Word word = FLAG_RANDOM;
    for (size_t p = from; p < to; ++p) word |= extra_[p];
    return word;
  }
  Property_Word static_flags() const override { return flags(0, size()); }
  std::ostream& print(std::ostream& out) const override { return out << "v"; }

  std::vector<int64_t> lo_, hi_, rolls_;
  std::vector<Property_Word> extra_;
  int64_t evaluations_ = 0;
  List_Window last_counted_{};
};

// A die with number_ faces as the integer operand.
class Test_Die : public Node_Of<Test_Die, Number_Expression> {
 public:
  static constexpr const char* state_name = "test_die";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return false; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t digit = iteration % number_;
    iteration /= number_;
    number /= number_;
    return digit + 1;
  }
  int64_t count_outcomes(int64_t& capacity, bool) override {
    capacity /= number_;
    return number_;
  }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return 1; }
  Property_Word flags() const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override { return out << "d" << number_; }
};

// An index that takes the values lo .. hi, one outcome digit in exact mode; lo in simulation.
Expr_Ptr index(int64_t lo, int64_t hi) {
  return std::make_unique<test_leaves::Leaf>('i', lo, hi, lo == hi ? 0 : FLAG_RANDOM, lo);
}

List_Ptr list(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }
Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }

std::unique_ptr<Test_Range_List> ranges(std::vector<int64_t> lo, std::vector<int64_t> hi,
                                        std::vector<Property_Word> extra = {}) {
  return std::make_unique<Test_Range_List>(std::move(lo), std::move(hi), std::move(extra));
}

// n elements that all take exactly the value k (one outcome each).
std::unique_ptr<Test_Range_List> known(size_t n, int64_t value) {
  return ranges(std::vector<int64_t>(n, value), std::vector<int64_t>(n, value));
}

// Builders of every class by its state name: one list, or a list and a value.
using One_List = std::function<Expr_Ptr(List_Ptr)>;
using List_And_Value = std::function<Expr_Ptr(List_Ptr, Expr_Ptr)>;

template <class Cls>
One_List one() {
  return [](List_Ptr v) -> Expr_Ptr { return std::make_unique<Cls>(std::move(v)); };
}

template <class Cls>
List_And_Value two() {
  return [](List_Ptr v, Expr_Ptr i) -> Expr_Ptr { return std::make_unique<Cls>(std::move(v), std::move(i)); };
}

const std::map<std::string, One_List>& single_list_classes() {
  static const std::map<std::string, One_List> classes = {
      {"first", one<First_Value>()},         {"last", one<Last_Value>()},
      {"xfirst", one<First_Full_Value>()},   {"xlast", one<Last_Full_Value>()},
      {"max", one<Max_Value>()},             {"min", one<Min_Value>()},
      {"unique_max", one<Unique_Max_Value>()}, {"unique_min", one<Unique_Min_Value>()},
      {"sum", one<Sum_Value>()},             {"safe_sum", one<Safe_Sum_Value>()},
      {"product", one<Product_Value>()},     {"xproduct", one<Part_Product_Value>()},
      {"any", one<Any_Value>()},             {"all", one<All_Value>()},
      {"none", one<None_Value>()},           {"count", one<Count_Value>()},
      {"count_diff", one<Count_Diff_Value>()}, {"same", one<Same_Value>()},
      {"different", one<Different_Value>()}, {"list_sign", one<Sign_Value>()},
      {"find_max", one<Find_Max_Value>()},   {"find_min", one<Find_Min_Value>()},
      {"rfind_max", one<Rfind_Max_Value>()}, {"rfind_min", one<Rfind_Min_Value>()},
      {"median_high", one<Median_High_Value>()}, {"median_low", one<Median_Low_Value>()},
      {"double_median", one<Double_Median_Value>()}, {"unique_median", one<Unique_Median_Value>()},
      {"count_mode", one<Count_Mode_Value>()}, {"unique_mode", one<Unique_Mode_Value>()},
      {"mode", one<First_Mode_Value>()},     {"rmode", one<Last_Mode_Value>()},
      {"mode_max", one<Mode_Max_Value>()},   {"mode_min", one<Mode_Min_Value>()},
      {"find_mode", one<Find_Mode_Value>()}, {"find_mode_max", one<Find_Mode_Max_Value>()},
      {"find_mode_min", one<Find_Mode_Min_Value>()}, {"rfind_mode", one<Rfind_Mode_Value>()},
      {"rfind_mode_max", one<Rfind_Mode_Max_Value>()}, {"rfind_mode_min", one<Rfind_Mode_Min_Value>()},
      {"hcf", one<Hcf_Value>()},             {"lcm", one<Lcm_Value>()},
      {"coprime", one<Coprime_Value>()},     {"sorted", one<Sorted_Value>()},
      {"rsorted", one<Rsorted_Value>()},     {"is_dist", one<Is_Distribution_Value>()},
      {"is_permut", one<Permutation_Value>()}, {"number_cycles", one<Number_Cycles_Value>()},
      {"is_cycle", one<Cycle_Value>()},      {"is_derange", one<Derangement_Value>()},
      {"binary", one<Binary_Value>()},       {"bitand", one<Bitwise_And_Value>()},
      {"bitxor", one<Bitwise_Xor_Value>()},  {"bitor", one<Bitwise_Or_Value>()},
      {"tuple", one<Tuple_Value>()},         {"number_split", one<Multinom_Value>()}};
  return classes;
}

const std::map<std::string, List_And_Value>& list_value_classes() {
  static const std::map<std::string, List_And_Value> classes = {
      {"count_eq", two<Count_Eq_Value>()}, {"count_ne", two<Count_Ne_Value>()},
      {"count_lt", two<Count_Lt_Value>()}, {"count_le", two<Count_Le_Value>()},
      {"count_gt", two<Count_Gt_Value>()}, {"count_ge", two<Count_Ge_Value>()},
      {"count_and", two<Count_And_Value>()}, {"count_or", two<Count_Or_Value>()},
      {"any_eq", two<Any_Eq_Value>()},     {"any_ne", two<Any_Ne_Value>()},
      {"any_lt", two<Any_Lt_Value>()},     {"any_le", two<Any_Le_Value>()},
      {"any_gt", two<Any_Gt_Value>()},     {"any_ge", two<Any_Ge_Value>()},
      {"any_and", two<Any_And_Value>()},   {"any_or", two<Any_Or_Value>()},
      {"all_eq", two<All_Eq_Value>()},     {"all_ne", two<All_Ne_Value>()},
      {"all_lt", two<All_Lt_Value>()},     {"all_le", two<All_Le_Value>()},
      {"all_gt", two<All_Gt_Value>()},     {"all_ge", two<All_Ge_Value>()},
      {"all_and", two<All_And_Value>()},   {"all_or", two<All_Or_Value>()},
      {"first_eq", two<First_Eq_Value>()}, {"first_ne", two<First_Ne_Value>()},
      {"first_lt", two<First_Lt_Value>()}, {"first_le", two<First_Le_Value>()},
      {"first_gt", two<First_Gt_Value>()}, {"first_ge", two<First_Ge_Value>()},
      {"last_eq", two<Last_Eq_Value>()},   {"last_ne", two<Last_Ne_Value>()},
      {"last_lt", two<Last_Lt_Value>()},   {"last_le", two<Last_Le_Value>()},
      {"last_gt", two<Last_Gt_Value>()},   {"last_ge", two<Last_Ge_Value>()},
      {"find_eq", two<Find_Eq_Value>()},   {"find_ne", two<Find_Ne_Value>()},
      {"find_lt", two<Find_Lt_Value>()},   {"find_le", two<Find_Le_Value>()},
      {"find_gt", two<Find_Gt_Value>()},   {"find_ge", two<Find_Ge_Value>()},
      {"rfind_eq", two<Rfind_Eq_Value>()}, {"rfind_ne", two<Rfind_Ne_Value>()},
      {"rfind_lt", two<Rfind_Lt_Value>()}, {"rfind_le", two<Rfind_Le_Value>()},
      {"rfind_gt", two<Rfind_Gt_Value>()}, {"rfind_ge", two<Rfind_Ge_Value>()},
      {"wild_run", two<Wild_Run_Value>()}};
  return classes;
}

// Builds name(values) or name(values, value).
Expr_Ptr build(const std::string& name, List_Ptr v, Expr_Ptr i = nullptr) {
  if (i) return list_value_classes().at(name)(std::move(v), std::move(i));
  return single_list_classes().at(name)(std::move(v));
}

template <class Fn>
std::string outcome(Fn fn) {
  try {
    return std::to_string(fn());
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

struct Value_Case {
  const char* name;
  std::vector<int64_t> values;
  std::optional<int64_t> value;  // the integer operand of the counts
  std::string expected;          // the value, or the failure's message
};

// Evaluates twice by simulation and once in exact mode: the scratch vector starts empty each time.
void expect_value(const Value_Case& c) {
  SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(c.values.size()) + " elements");
  Expr_Ptr node = build(c.name, list(c.values), c.value ? constant(*c.value) : nullptr);
  EXPECT_EQ(outcome([&] { return node->evaluate(); }), c.expected);
  EXPECT_EQ(outcome([&] { return node->evaluate(); }), c.expected);
  int64_t iteration = 0, number = 1;
  EXPECT_EQ(outcome([&] { return node->evaluate_exact(iteration, number); }), c.expected);
}

TEST(ExprValue, ValuesAndFailures) {
  const Value_Case cases[] = {
      {"first", {4, 5, 6}, {}, "4"},
      {"last", {4, 5, 6}, {}, "6"},
      {"xfirst", {4, 5, 6}, {}, "4"},
      {"xlast", {4, 5, 6}, {}, "6"},
      {"max", {3, 1, 3}, {}, "3"},
      {"min", {3, 1, 3}, {}, "1"},
      {"unique_max", {3, 1, 3}, {}, "0"},
      {"unique_min", {3, 1, 3}, {}, "1"},
      {"max", {-MAX, -5}, {}, "-5"},
      {"unique_min", {-MAX, -5}, {}, "1"},
      {"unique_max", {7}, {}, "1"},
      {"sum", {MAX, 2}, {}, "-9223372036854775807"},
      {"safe_sum", {MAX, 2}, {}, "Invalid addition."},
      {"safe_sum", {4611686018427387904, 4611686018427387904, -4611686018427387904}, {}, "Invalid addition."},
      {"safe_sum", {MAX, -1, -MAX}, {}, "-1"},
      {"product", {0, MAX, 2}, {}, "0"},
      {"product", {MAX, 2}, {}, "Invalid product."},
      {"product", {-1, MAX}, {}, "-9223372036854775807"},
      {"xproduct", {2, 3, 0, 0}, {}, "6"},
      {"xproduct", {2, 0, 3}, {}, "0"},
      {"xproduct", {0, 0, 0}, {}, "1"},
      {"xproduct", {-5, 0}, {}, "-5"},
      {"xproduct", {4}, {}, "4"},
      {"xproduct", {0}, {}, "1"},
      {"xproduct", {MAX, 2, 0}, {}, "Invalid product."},
      {"count_eq", {3, 1, 3}, 3, "2"},
      {"count_ne", {3, 1, 3}, 3, "1"},
      {"count_lt", {3, 1, 3}, 3, "1"},
      {"count_le", {3, 1, 3}, 3, "3"},
      {"count_gt", {3, 1, 3}, 1, "2"},
      {"count_ge", {3, 1, 3}, 4, "0"},
      {"count_lt", {-MAX, 0}, -5, "1"},
      {"count_and", {7, 5, 2}, 5, "2"},
      {"count_or", {7, 5, 2}, 5, "1"},
      {"count_and", {7, 0, 2}, 0, "3"},
      {"count_or", {7, 0, 2, 0}, 0, "2"},
      {"count_and", {1, 2}, -1, "Invalid number."},
      {"count_or", {1, -2}, 3, "Invalid number."},
      {"any", {0, 0, 3}, {}, "1"},
      {"any", {0, 0}, {}, "0"},
      {"all", {1, -1}, {}, "1"},
      {"all", {1, 0}, {}, "0"},
      {"none", {0, 0}, {}, "1"},
      {"none", {0, -2}, {}, "0"},
      {"count", {0, 5, -2, 0}, {}, "2"},
      {"count_diff", {3, 1, 3, 2}, {}, "3"},
      {"count_diff", {-MAX, MAX, -MAX}, {}, "2"},
      {"same", {4, 4, 4}, {}, "1"},
      {"same", {4, 5}, {}, "0"},
      {"different", {1, 2, 3}, {}, "1"},
      {"different", {1, 2, 1}, {}, "0"},
      {"list_sign", {0, -4, 7}, {}, "-1"},
      {"list_sign", {0, 3, -7}, {}, "1"},
      {"list_sign", {0, 0}, {}, "0"},
      {"any_eq", {3, 1, 3}, 1, "1"},
      {"all_eq", {3, 1, 3}, 3, "0"},
      {"any_lt", {3, 1, 3}, 1, "0"},
      {"all_le", {3, 1, 3}, 3, "1"},
      {"any_gt", {3, 1, 3}, 2, "1"},
      {"all_ge", {3, 1, 3}, 2, "0"},
      {"any_ne", {3, 3}, 3, "0"},
      {"all_ne", {3, 1, 3}, 2, "1"},
      {"any_le", {5, 2}, 1, "0"},
      {"all_lt", {1, 2}, 3, "1"},
      {"any_ge", {1, 2}, 2, "1"},
      {"all_gt", {-5, 0}, -MAX, "1"},
      {"any_and", {7, 5, 2}, 5, "1"},
      {"all_and", {7, 5, 2}, 5, "0"},
      {"any_or", {7, 5, 2}, 5, "1"},
      {"all_or", {1, 4, 5}, 5, "1"},
      {"all_and", {3, 0, 9}, 0, "1"},
      {"any_or", {6, 2}, 1, "0"},
      {"any_and", {5, -1}, 5, "Invalid number."},
      {"all_or", {1, 2}, -1, "Invalid number."},
      {"first_eq", {3, 1, 4, 1}, 1, "1"},
      {"last_eq", {3, 1, 4}, 7, "4"},
      {"first_le", {5, 7}, 3, "5"},
      {"first_ge", {1, 2}, 3, "1"},
      {"last_lt", {5, 7}, 3, "7"},
      {"first_ne", {2, 2, 2}, 2, "2"},
      {"first_ne", {2, 5}, 2, "5"},
      {"last_ne", {5, 2}, 2, "5"},
      {"first_lt", {0, -MAX}, -5, "-9223372036854775807"},
      {"find_eq", {3, 1, 4, 1}, 1, "1"},
      {"rfind_eq", {3, 1, 4, 1}, 1, "3"},
      {"find_ne", {2, 2, 2}, 2, "3"},
      {"rfind_ne", {2, 2, 2}, 2, "-1"},
      {"find_lt", {0, -MAX}, -5, "1"},
  };
  for (const Value_Case& c : cases) expect_value(c);
  // With v = {5,2,7,1} and i = 3, in the order eq, ne, lt, le, gt, ge.
  const char* const relations[] = {"eq", "ne", "lt", "le", "gt", "ge"};
  const std::pair<const char*, std::vector<const char*>> matches[] = {
      {"first_", {"5", "5", "2", "2", "5", "5"}},    {"last_", {"1", "1", "1", "1", "7", "7"}},
      {"find_", {"4", "0", "1", "1", "0", "0"}},     {"rfind_", {"-1", "3", "3", "3", "2", "2"}}};
  for (const auto& [prefix, expected] : matches)
    for (size_t r = 0; r < 6; ++r) expect_value({(std::string(prefix) + relations[r]).c_str(), {5, 2, 7, 1}, 3, expected[r]});
}

// A list of length 0 is never read beyond its end: a natural value where there is one, else
// "Invalid list length.". No rewrite applies, since the length may still be unsettled.
TEST(ExprValue, EmptyListsYieldTheValueOverNoElementsOrFail) {
  const Value_Case cases[] = {
      {"sum", {}, {}, "0"},          {"safe_sum", {}, {}, "0"},      {"product", {}, {}, "1"},
      {"xproduct", {}, {}, "1"},     {"unique_max", {}, {}, "1"},    {"unique_min", {}, {}, "1"},
      {"count_eq", {}, 1, "0"},      {"count_ge", {}, 1, "0"},       {"count_and", {}, 1, "0"},
      {"count_or", {}, -1, "Invalid number."},
      {"first", {}, {}, INVALID_LIST_LENGTH},  {"last", {}, {}, INVALID_LIST_LENGTH},
      {"xfirst", {}, {}, INVALID_LIST_LENGTH}, {"xlast", {}, {}, INVALID_LIST_LENGTH},
      {"max", {}, {}, INVALID_LIST_LENGTH},    {"min", {}, {}, INVALID_LIST_LENGTH},
      {"any", {}, {}, "0"},       {"all", {}, {}, "1"},        {"none", {}, {}, "1"},
      {"count", {}, {}, "0"},     {"count_diff", {}, {}, "0"}, {"same", {}, {}, "1"},
      {"different", {}, {}, "1"}, {"list_sign", {}, {}, "0"},
      {"any_eq", {}, 0, "0"},     {"all_ne", {}, 0, "1"},      {"any_and", {}, 1, "0"},
      {"all_or", {}, 1, "1"},     {"all_and", {}, -1, "Invalid number."},
      {"find_lt", {}, 1, "0"},    {"rfind_eq", {}, 1, "-1"},   {"first_ne", {}, 4, "4"},
      {"last_ne", {}, 4, "4"},    {"first_eq", {}, 4, INVALID_LIST_LENGTH},
      {"last_ge", {}, 4, INVALID_LIST_LENGTH},
  };
  for (const Value_Case& c : cases) {
    expect_value(c);
    Expr_Ptr node = build(c.name, list({}), c.value ? constant(*c.value) : nullptr);
    Expression* const held = node.get();
    node = held->optimise(std::move(node));
    EXPECT_EQ(node.get(), held) << c.name;
  }
}

TEST(ExprValue, PrintForms) {
  EXPECT_EQ(printed(*build("xproduct", list({2, 3}))), "xproduct({2,3})");
  EXPECT_EQ(printed(*build("count_ge", list({1}), constant(-4))), "count_ge({1},-4)");
}

// Every value the node can yield, over every outcome of its list, lies within its bounds; and
// the bounds from per-element ranges are those the functions promise.
TEST(ExprValue, BoundsHoldEveryValue) {
  struct Range_Case {
    std::vector<int64_t> lo, hi;
  };
  const Range_Case lists[] = {{{1, 3}, {6, 3}},   {{1, 1, 10}, {6, 6, 10}}, {{-3, -3, -3}, {0, 0, 0}},
                              {{-3, -2}, {0, 0}}, {{-2, 0, -1}, {2, 0, 3}}, {{0, 0}, {0, 0}},
                              {{-4}, {0}},        {{2, -3}, {5, -1}}};
  for (const Range_Case& r : lists) {
    for (const auto& [name, make] : single_list_classes()) {
      auto v = ranges(r.lo, r.hi);
      Test_Range_List& leaf = *v;
      Expr_Ptr node = make(std::move(v));
      int64_t capacity = 1 << 20;
      const int64_t count = node->count_outcomes(capacity, false);
      for (int64_t k = 0; k < count; ++k) {
        int64_t iteration = k, number = count;
        int64_t value = 0;
        try {
          value = node->evaluate_exact(iteration, number);
        } catch (const std::runtime_error&) {
          continue;  // a failure has no value to bound
        }
        EXPECT_LE(node->lower_bound(), value) << name << " outcome " << k;
        EXPECT_GE(node->upper_bound(), value) << name << " outcome " << k;
        EXPECT_EQ(iteration, 0);
        EXPECT_EQ(number, 1);
      }
      (void)leaf;
    }
  }
  auto bounds = [](const std::string& name, std::vector<int64_t> lo, std::vector<int64_t> hi) {
    Expr_Ptr node = build(name, ranges(std::move(lo), std::move(hi)));
    return std::make_pair(node->lower_bound(), node->upper_bound());
  };
  using P = std::pair<int64_t, int64_t>;
  EXPECT_EQ(bounds("max", {1, 3}, {6, 3}), P(3, 6));
  EXPECT_EQ(bounds("min", {1, 3}, {6, 3}), P(1, 3));
  EXPECT_EQ(bounds("sum", {1, 1, 10}, {6, 6, 10}), P(12, 22));
  EXPECT_EQ(bounds("first", {1, 3}, {6, 3}), P(1, 6));
  EXPECT_EQ(bounds("xlast", {1, 3}, {6, 3}), P(3, 3));
  EXPECT_EQ(bounds("unique_max", {1}, {6}), P(1, 1));
  EXPECT_EQ(bounds("unique_min", {1, 1}, {6, 6}), P(0, 1));
  EXPECT_EQ(bounds("xproduct", {-3, -3, -3}, {0, 0, 0}), P(-27, 9));
  EXPECT_EQ(bounds("sum", {1, -MAX}, {MAX, 6}), P(-MAX, MAX));
  Expr_Ptr count = build("count_ne", ranges({1, 1, 1}, {6, 6, 6}), constant(3));
  EXPECT_EQ(std::make_pair(count->lower_bound(), count->upper_bound()), P(0, 3));
}

// first and last count, prepare and consume only their element's outcome digits; the x-forms
// and the reductions consume every element's; a count consumes the list's before the value's.
TEST(ExprValue, ExactModeConsumesTheDigitsOfTheCountedWindow) {
  struct Digit_Case {
    const char* name;
    int64_t outcomes;
    int64_t iteration;
    int64_t expected;
    List_Window counted;
  };
  // Elements take 1..2, 1..3 and 1..4: outcome k has digits k % 2, k / 2 % 3, k / 6 for the whole list.
  const Digit_Case cases[] = {
      {"first", 2, 1, 2, {0, 1}},   {"last", 4, 3, 4, {2, 3}},   {"xfirst", 24, 1, 2, {0, 3}},
      {"xlast", 24, 18, 4, {0, 3}}, {"sum", 24, 23, 9, {0, 3}},  {"max", 24, 12, 3, {0, 3}},
  };
  for (const Digit_Case& c : cases) {
    auto v = ranges({1, 1, 1}, {2, 3, 4});
    Test_Range_List& leaf = *v;
    Expr_Ptr node = build(c.name, std::move(v));
    int64_t capacity = 1000;
    EXPECT_EQ(node->count_outcomes(capacity, false), c.outcomes) << c.name;
    EXPECT_EQ(capacity, 1000 / c.outcomes) << c.name;
    int64_t iteration = c.iteration, number = c.outcomes;
    EXPECT_EQ(node->evaluate_exact(iteration, number), c.expected) << c.name;
    EXPECT_EQ(iteration, 0) << c.name;
    EXPECT_EQ(number, 1) << c.name;
    EXPECT_EQ(leaf.last_counted_.from_, c.counted.from_) << c.name;
    EXPECT_EQ(leaf.last_counted_.to_, c.counted.to_) << c.name;
  }

  // first over three six-sided dice enumerates 6 outcomes, xfirst 216; sum gives 27 tens.
  Expr_Ptr first = build("first", ranges({1, 1, 1}, {6, 6, 6}));
  Expr_Ptr xfirst = build("xfirst", ranges({1, 1, 1}, {6, 6, 6}));
  Expr_Ptr sum = build("sum", ranges({1, 1, 1}, {6, 6, 6}));
  int64_t capacity = MAX;
  EXPECT_EQ(first->count_outcomes(capacity, false), 6);
  EXPECT_EQ(xfirst->count_outcomes(capacity, false), 216);
  int tens = 0;
  for (int64_t k = 0; k < 216; ++k) {
    int64_t iteration = k, number = 216;
    tens += sum->evaluate_exact(iteration, number) == 10 ? 1 : 0;
  }
  EXPECT_EQ(tens, 27);

  // count_ge(v, d4): the list's digits come first, then the die's.
  Expr_Ptr count = build("count_ge", ranges({1, 1}, {6, 6}), std::make_unique<Test_Die>(4));
  EXPECT_EQ(count->count_outcomes(capacity = MAX, false), 144);
  int64_t iteration = 4 + 6 * 2 + 36 * 2, number = 144;  // elements 5 and 3, value 3
  EXPECT_EQ(count->evaluate_exact(iteration, number), 2);
  EXPECT_EQ(number, 1);
}

// Calls the node's own optimise and prints the replacement.
std::string optimised(Expr_Ptr node) {
  Expression* const held = node.get();
  node = held->optimise(std::move(node));
  return printed(*node);
}

TEST(ExprValue, Rewrites) {
  const Property_Word output = FLAG_OUTPUT;
  struct Rewrite_Case {
    std::function<Expr_Ptr()> make;
    const char* expected;
  };
  const Rewrite_Case cases[] = {
      {[] { return build("last", ranges({1}, {6})); }, "first(v)"},
      {[] { return build("last", ranges({1, 1}, {6, 6})); }, "last(v)"},
      {[] { return build("xlast", ranges({1}, {6})); }, "first(v)"},
      {[] { return build("xfirst", ranges({1, 1, 1}, {6, 6, 6})); }, "first(v)"},
      {[&] { return build("xfirst", ranges({1, 1, 1}, {6, 6, 6}, {0, output, 0})); }, "xfirst(v)"},
      {[&] { return build("xfirst", ranges({1, 1}, {6, 6}, {output, 0})); }, "first(v)"},
      {[] { return build("xlast", ranges({1, 1, 1}, {6, 6, 6})); }, "last(v)"},
      {[&] { return build("xlast", ranges({1, 1, 1}, {6, 6, 6}, {0, FLAG_ASSIGNS, 0})); }, "xlast(v)"},
      {[] { return build("max", ranges({1}, {6})); }, "first(v)"},
      {[] { return build("min", known(3, 4)); }, "([v];4)"},
      {[] { return build("max", ranges({1, 1}, {6, 6})); }, "max(v)"},
      {[] { return build("unique_max", ranges({1}, {6})); }, "([v];1)"},
      {[] { return build("unique_min", known(2, -3)); }, "([v];0)"},
      {[] { return build("unique_min", ranges({1, 1}, {6, 6})); }, "unique_min(v)"},
      {[] { return build("sum", ranges({1}, {6})); }, "first(v)"},
      {[] { return build("sum", known(3, 4)); }, "([v];12)"},
      {[] { return build("sum", known(2, MAX)); }, "([v];-2)"},
      {[] { return build("safe_sum", known(3, -5)); }, "([v];-15)"},
      {[] { return build("safe_sum", known(2, 4611686018427387904)); }, "([v];error)"},
      {[] { return build("product", ranges({1}, {6})); }, "first(v)"},
      {[] { return build("product", known(3, -3)); }, "([v];-27)"},
      {[] { return build("product", known(2, 4294967296)); }, "([v];error)"},
      {[] { return build("product", ranges({1, 1}, {6, 6})); }, "product(v)"},
      {[] { return build("xproduct", ranges({0}, {6})); }, "(first(v)?:1)"},
      {[] { return build("xproduct", ranges({1, 1}, {6, 6})); }, "product(v)"},
      {[] { return build("xproduct", ranges({-6, -6}, {-1, -1})); }, "product(v)"},
      {[] { return build("xproduct", known(2, 0)); }, "([v];1)"},
      {[] { return build("xproduct", ranges({0, 0}, {6, 6})); }, "xproduct(v)"},
      {[] { return build("count_ge", ranges({1}, {6}), constant(3)); }, "(first(v)>=3)"},
      {[] { return build("count_eq", ranges({1}, {6}), constant(3)); }, "(first(v)==3)"},
      {[] { return build("count_gt", ranges({1, 1, 1}, {6, 6, 6}), constant(0)); }, "([v];3)"},
      {[] { return build("count_lt", ranges({1, 1, 1}, {6, 6, 6}), constant(0)); }, "([v];0)"},
      {[] { return build("count_eq", known(2, 5), constant(5)); }, "([v];2)"},
      {[] { return build("count_ne", known(2, 5), constant(5)); }, "([v];0)"},
      {[] { return build("count_ne", ranges({1, 1}, {6, 6}), constant(7)); }, "([v];2)"},
      {[] { return build("count_le", ranges({1, 1}, {6, 6}), std::make_unique<Test_Die>(6)); }, "count_le(v,d6)"},
      {[] { return build("count_and", ranges({1}, {6}), constant(1)); }, "count_and(v,1)"},
      {[] { return build("any", ranges({-2}, {6})); }, "boolean(first(v))"},
      {[] { return build("all", ranges({-2}, {6})); }, "boolean(first(v))"},
      {[] { return build("count", ranges({-2}, {6})); }, "boolean(first(v))"},
      {[] { return build("none", ranges({-2}, {6})); }, "(!first(v))"},
      {[] { return build("list_sign", ranges({-2}, {6})); }, "sign(first(v))"},
      {[] { return build("different", ranges({-2}, {6})); }, "([v];1)"},
      {[] { return build("same", ranges({-2}, {6})); }, "([v];1)"},
      {[] { return build("count_diff", ranges({-2}, {6})); }, "([v];1)"},
      {[] { return build("any", ranges({1, 1, 1}, {6, 6, 6})); }, "([v];1)"},
      {[] { return build("all", ranges({1, 1, 1}, {6, 6, 6})); }, "([v];1)"},
      {[] { return build("none", ranges({1, 1, 1}, {6, 6, 6})); }, "([v];0)"},
      {[] { return build("count", ranges({1, 1, 1}, {6, 6, 6})); }, "([v];3)"},
      {[] { return build("count", known(3, 0)); }, "([v];0)"},
      {[] { return build("none", known(3, 0)); }, "([v];1)"},
      {[] { return build("any", ranges({0, 1}, {6, 6})); }, "any(v)"},
      {[] { return build("list_sign", ranges({1, 1, 1}, {6, 6, 6})); }, "([v];1)"},
      {[] { return build("list_sign", ranges({-6, -6}, {-1, -2})); }, "([v];-1)"},
      {[] { return build("list_sign", ranges({-6, -6}, {0, 0})); }, "(-any(v))"},
      {[] { return build("list_sign", ranges({0, 0}, {6, 6})); }, "any(v)"},
      {[] { return build("list_sign", ranges({-6, -6}, {6, 6})); }, "list_sign(v)"},
      {[] { return build("different", ranges(std::vector<int64_t>(7, 1), std::vector<int64_t>(7, 6))); }, "([v];0)"},
      {[] { return build("different", ranges(std::vector<int64_t>(6, 1), std::vector<int64_t>(6, 6))); }, "different(v)"},
      {[] { return build("different", ranges({-MAX, -MAX}, {MAX, MAX})); }, "different(v)"},
      {[] { return build("same", known(3, 4)); }, "([v];1)"},
      {[] { return build("same", ranges({1, 1}, {6, 6})); }, "same(v)"},
      {[] { return build("any_le", ranges({1}, {6}), std::make_unique<Test_Die>(4)); }, "(first(v)<=d4)"},
      {[] { return build("all_le", ranges({1}, {6}), std::make_unique<Test_Die>(4)); }, "(first(v)<=d4)"},
      {[] { return build("any_eq", ranges({-1, -1}, {6, 6}), constant(0)); }, "(!all(v))"},
      {[] { return build("any_ne", ranges({-1, -1}, {6, 6}), constant(0)); }, "any(v)"},
      {[] { return build("all_eq", ranges({-1, -1}, {6, 6}), constant(0)); }, "none(v)"},
      {[] { return build("all_ne", ranges({-1, -1}, {6, 6}), constant(0)); }, "all(v)"},
      {[] { return build("all_ne", ranges({-1, -1}, {6, 6}), constant(1)); }, "all_ne(v,1)"},
      {[] { return build("any_eq", ranges({-1, -1}, {6, 6}), std::make_unique<Test_Die>(4)); }, "any_eq(v,d4)"},
      {[] { return build("any_gt", ranges({1, 1}, {6, 6}), constant(0)); }, "([v];1)"},
      {[] { return build("all_gt", ranges({1, 1}, {6, 6}), constant(0)); }, "([v];1)"},
      {[] { return build("any_le", ranges({1, 1}, {6, 6}), constant(0)); }, "([v];0)"},
      {[] { return build("all_le", ranges({1, 1}, {6, 6}), constant(0)); }, "([v];0)"},
      {[] { return build("all_lt", ranges({1, 1}, {3, 3}), std::make_unique<Test_Die>(4)); }, "all_lt(v,d4)"},
      {[] { return build("all_ge", ranges({5, 5}, {6, 6}), std::make_unique<Test_Die>(4)); }, "([v];(d4;1))"},
      {[] { return build("any_and", ranges({1}, {6}), constant(1)); }, "any_and(v,1)"},
      {[] { return build("all_or", ranges({1, 1}, {6, 6}), constant(0)); }, "all_or(v,0)"},
      {[] { return build("first_eq", ranges({1}, {6}), std::make_unique<Test_Die>(4)); }, "return0(first(v),d4)"},
      {[] { return build("last_ne", ranges({1}, {6}), std::make_unique<Test_Die>(4)); }, "return0(first(v),d4)"},
      {[] { return build("first_lt", ranges({1, 1}, {6, 6}), constant(0)); }, "return0(xfirst(v),0)"},
      {[] { return build("last_gt", ranges({1, 1}, {6, 6}), std::make_unique<Test_Die>(4)); }, "last_gt(v,d4)"},
      {[] { return build("first_ne", known(2, 3), constant(3)); }, "([v];3)"},
      {[] { return build("first_eq", ranges({3, 1}, {3, 6}), constant(3)); }, "([v];3)"},
      {[] { return build("first_eq", ranges({3, 1}, {6, 6}), constant(3)); }, "first_eq(v,3)"},
      {[] { return build("find_ge", ranges({1}, {6}), std::make_unique<Test_Die>(4)); }, "(first(v)<d4)"},
      {[] { return build("rfind_ge", ranges({1}, {6}), std::make_unique<Test_Die>(4)); }, "(-(first(v)<d4))"},
      {[] { return build("find_gt", ranges({1, 1, 1}, {6, 6, 6}), constant(0)); }, "([v];0)"},
      {[] { return build("find_lt", ranges({1, 1, 1}, {6, 6, 6}), constant(0)); }, "([v];3)"},
      {[] { return build("rfind_gt", ranges({1, 1, 1}, {6, 6, 6}), constant(0)); }, "([v];2)"},
      {[] { return build("rfind_lt", ranges({1, 1, 1}, {6, 6, 6}), constant(0)); }, "([v];-1)"},
      {[] { return build("rfind_eq", ranges({1, 3}, {6, 3}), constant(3)); }, "([v];1)"},
      {[] { return build("find_ne", known(2, 3), constant(3)); }, "([v];2)"},
      {[] { return build("find_eq", ranges({3, 1}, {6, 6}), constant(3)); }, "find_eq(v,3)"},
  };
  // A constant value operand and its count fold to the count.
  for (const Rewrite_Case& c : cases) EXPECT_EQ(optimised(c.make()), c.expected);
}

// The exact distribution of values and failures, each weighed in parts of the same whole, so
// that a rewrite that counts fewer outcomes (xfirst into first) compares equal.
std::map<std::string, int64_t> distribution(Expression& node, int64_t whole) {
  int64_t capacity = 1 << 20;
  const int64_t count = node.count_outcomes(capacity, false);
  std::map<std::string, int64_t> weights;
  for (int64_t k = 0; k < count; ++k) {
    int64_t iteration = k, number = count;
    const std::string value = outcome([&] { return node.evaluate_exact(iteration, number); });
    weights[value] += whole / count;
    if (!value.empty() && (std::isdigit(static_cast<unsigned char>(value.back())))) {
      EXPECT_LE(node.lower_bound(), std::stoll(value)) << printed(node);
      EXPECT_GE(node.upper_bound(), std::stoll(value)) << printed(node);
    }
  }
  return weights;
}

TEST(ExprValue, RewritesKeepEveryOutcome) {
  struct Range_Case {
    std::vector<int64_t> lo, hi;
  };
  const Range_Case lists[] = {{{-2}, {3}},          {{0}, {0}},               {{1, 1, 1}, {3, 3, 3}},
                              {{-3, -3}, {0, 0}},   {{0, 0}, {3, 2}},         {{-1, 0, -1}, {1, 0, 2}},
                              {{0, 0}, {0, 0}},     {{2, 2}, {2, 2}},         {{-3, -1}, {-1, -1}},
                              {{1, 1, 1}, {2, 2, 2}}};
  auto compare = [](Expr_Ptr node, const std::string& name) {
    Expr_Ptr copy = node->clone();
    Expression* const held = copy.get();
    copy = held->optimise(std::move(copy));
    const int64_t whole = int64_t{1024} * 19683 * 625;
    EXPECT_EQ(distribution(*node, whole), distribution(*copy, whole)) << name << " -> " << printed(*copy);
  };
  for (const Range_Case& r : lists) {
    for (const auto& [name, make] : single_list_classes()) compare(make(ranges(r.lo, r.hi)), name);
    for (const auto& [name, make] : list_value_classes()) {
      for (const int64_t k : {0, 1, 2, -1}) compare(make(ranges(r.lo, r.hi), constant(k)), name);
      compare(make(ranges(r.lo, r.hi), std::make_unique<Test_Die>(3)), name);
    }
  }
}

// A settled result still evaluates the list (its draws consumed) and the value, in order.
TEST(ExprValue, RewrittenNodesStillEvaluateTheirOperands) {
  auto v = known(3, 4);
  Test_Range_List& leaf = *v;
  Expr_Ptr node = build("max", std::move(v));
  Expression* const held = node.get();
  node = held->optimise(std::move(node));
  EXPECT_EQ(node->evaluate(), 4);
  EXPECT_EQ(leaf.evaluations_, 1);

  Expr_Ptr failing = build("safe_sum", known(2, 4611686018427387904));
  Expression* const sum = failing.get();
  failing = sum->optimise(std::move(failing));
  EXPECT_EQ(outcome([&] { return failing->evaluate(); }), "Invalid addition.");

  Expr_Ptr count = build("count_gt", ranges({1, 1}, {6, 6}), std::make_unique<Test_Die>(4));
  Expression* const counted = count.get();
  count = counted->optimise(std::move(count));
  ASSERT_EQ(printed(*count), "count_gt(v,d4)");
  Expr_Ptr decided = build("count_gt", ranges({5, 5}, {6, 6}), std::make_unique<Test_Die>(4));
  Expression* const decider = decided.get();
  decided = decider->optimise(std::move(decided));
  ASSERT_EQ(printed(*decided), "([v];(d4;2))");
  int64_t capacity = MAX;
  EXPECT_EQ(decided->count_outcomes(capacity, false), 16);
  int64_t iteration = 15, number = 16;
  EXPECT_EQ(decided->evaluate_exact(iteration, number), 2);
  EXPECT_EQ(number, 1);
}

// What remains when the node's value is not used, printed.
std::string kept(Expr_Ptr node) {
  Expression* const held = node.get();
  Any_Expression rest = held->side_effects(std::move(node));
  if (rest.expr_) return "node " + printed(*rest.expr_);
  if (rest.list_) {
    std::ostringstream out;
    rest.list_->print(out);
    return "list " + out.str();
  }
  return std::string(rest.empty() ? "nothing" : "other");
}

// What remains when the value is not used.
TEST(ExprValue, SideEffects) {
  EXPECT_EQ(kept(build("max", ranges({1, 1}, {6, 6}))), "list v");
  EXPECT_EQ(kept(build("safe_sum", list({1, 2}))), "nothing");
  EXPECT_EQ(kept(build("first", ranges({1}, {6}))), "list v");
  EXPECT_EQ(kept(build("first", ranges({1, 1}, {6, 6}))), "node first(v)");
  EXPECT_EQ(kept(build("last", ranges({1, 1}, {6, 6}))), "node last(v)");
  EXPECT_EQ(kept(build("xfirst", ranges({1}, {6}))), "node xfirst(v)");
  EXPECT_EQ(kept(build("count_lt", list({1, 2}), constant(3))), "nothing");
  EXPECT_EQ(kept(build("count_lt", ranges({1, 1}, {6, 6}), constant(3))), "list v");
  EXPECT_EQ(kept(build("count_or", list({1, 2}), constant(3))), "node count_or({1,2},3)");
}

TEST(ExprValue, PropertyBitsAndWholeListReads) {
  auto flags = [](Expr_Ptr node) { return node->flags(); };
  const auto plain = FLAG_RANDOM;
  EXPECT_EQ(flags(build("sum", ranges({1}, {6}))), plain);
  EXPECT_EQ(flags(build("safe_sum", ranges({1}, {6}))), plain | FLAG_MAY_FAIL);
  EXPECT_EQ(flags(build("product", ranges({1}, {6}))), plain | FLAG_MAY_FAIL);
  EXPECT_EQ(build("xproduct", list({1}))->static_flags(), FLAG_MAY_FAIL);
  EXPECT_EQ(flags(build("first", ranges({1, 1}, {6, 6}, {0, FLAG_OUTPUT}))), plain);
  EXPECT_EQ(flags(build("last", ranges({1, 1}, {6, 6}, {0, FLAG_OUTPUT}))), plain | FLAG_OUTPUT);
  EXPECT_EQ(flags(build("xfirst", ranges({1, 1}, {6, 6}, {0, FLAG_OUTPUT}))), plain | FLAG_OUTPUT);
  EXPECT_EQ(flags(build("count_lt", ranges({1}, {6}), constant(-1))), plain);
  EXPECT_EQ(flags(build("count_and", ranges({0}, {6}), constant(3))), plain);
  EXPECT_EQ(flags(build("count_and", ranges({-1}, {6}), constant(3))), plain | FLAG_MAY_FAIL);
  EXPECT_EQ(flags(build("count_or", ranges({0}, {6}), constant(-3))), plain | FLAG_MAY_FAIL);
  EXPECT_EQ(build("count_or", list({1}), constant(3))->static_flags(), FLAG_MAY_FAIL);

  EXPECT_FALSE(build("first", list({1, 2}))->reads_whole_list(0));
  EXPECT_FALSE(build("last", list({1, 2}))->reads_whole_list(0));
  EXPECT_TRUE(build("xlast", list({1, 2}))->reads_whole_list(0));
  EXPECT_TRUE(build("count_eq", list({1, 2}), constant(1))->reads_whole_list(1));
}

// reserve gives the scratch vector its final room; evaluating then never grows it.
TEST(ExprValue, ReserveSizesTheScratchVectorOnce) {
  Sum_Value sum(list(std::vector<int64_t>(100, 1)));
  sum.reserve();
  const size_t capacity = sum.scratch_capacity();
  EXPECT_GE(capacity, 100u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(sum.evaluate(), 100);
  EXPECT_EQ(sum.scratch_capacity(), capacity);

  Last_Value last(list(std::vector<int64_t>(100, 2)));
  last.reserve();
  EXPECT_EQ(last.scratch_capacity(), 1u);
  Count_Ge_Value count(list(std::vector<int64_t>(50, 2)), constant(2));
  count.reserve();
  EXPECT_GE(count.scratch_capacity(), 50u);
  EXPECT_EQ(count.evaluate(), 50);
  Expr_Ptr copy = count.clone();
  EXPECT_EQ(static_cast<Count_Ge_Value&>(*copy).scratch_capacity(), 0u);
  EXPECT_EQ(copy->evaluate(), 50);
}

// The start-up registration first (it runs once), then the value readers unless it holds them.
void register_readers_once() {
  static const bool registered = [] {
    register_all_state_readers();
    if (!expr_map_().count(First_Value::state_name)) register_value_state_readers();
    return true;
  }();
  (void)registered;
}

std::string state_of(const Expression& node) {
  std::ostringstream out;
  node.write_state(out);
  return out.str();
}

// Writes the node, reads it back through the registry and compares class, print, state and value;
// afterwards no node is left alive.
void expect_round_trip(Expr_Ptr node) {
  const Expression_Form form = node->optimise_form();
  const int64_t exprs = Expression::live_count() - 1 - (form == LIST_MIXED_VALUE || form == EXPR_MIXED_VALUE ? 1 : 0) -
                        (form == DOUBLE_MIXED_VALUE ? 2 : 0);
  const int64_t lists = List_Expression::live_count() - 1 - (form == DOUBLE_VALUE ? 1 : 0);
  {
    const std::string state = state_of(*node);
    std::istringstream in(state);
    Expr_Ptr read;
    read_state_expression(in, read);
    ASSERT_TRUE(read);
    EXPECT_EQ(typeid(*read), typeid(*node));
    EXPECT_EQ(printed(*read), printed(*node));
    EXPECT_EQ(state_of(*read), state);
    EXPECT_EQ(outcome([&] { return read->evaluate(); }), outcome([&] { return node->evaluate(); }));
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  }
  node.reset();
  EXPECT_EQ(Expression::live_count(), exprs);
  EXPECT_EQ(List_Expression::live_count(), lists);
}

TEST(ExprValue, StateRoundTripOfEveryClass) {
  register_readers_once();
  for (const auto& [name, make] : single_list_classes()) {
    SCOPED_TRACE(name);
    Expr_Ptr node = make(list({3, -1, 0, 3}));
    const std::string prefix = std::to_string(name.size()) + "\n" + name + "\n";
    EXPECT_EQ(state_of(*node).substr(0, prefix.size()), prefix);
    expect_round_trip(std::move(node));
  }
  for (const auto& [name, make] : list_value_classes()) {
    SCOPED_TRACE(name);
    expect_round_trip(make(list({3, 1, 0, 3}), constant(3)));
  }
  EXPECT_EQ(state_of(*build("count_eq", list({3}), constant(2))), "8\ncount_eq\n1\n'\n1\n3\n1\n~\n2\n");
}

// A state file that names an unknown node or leaves out an operand is refused, releasing what
// was read.
TEST(ExprValue, MalformedStateIsRefused) {
  register_readers_once();
  const int64_t exprs = Expression::live_count();
  const int64_t lists = List_Expression::live_count();
  for (const char* state : {"3\nsum\n0\n", "8\ncount_eq\n1\n'\n1\n3\n0\n", "3\nsum\n4\nnope\n"}) {
    std::istringstream in(state);
    Expr_Ptr read;
    EXPECT_THROW(read_state_expression(in, read), std::logic_error) << state;
    EXPECT_FALSE(read);
  }
  EXPECT_EQ(Expression::live_count(), exprs);
  EXPECT_EQ(List_Expression::live_count(), lists);
}

// The driver applies the rewrites of replacements too while the optimiser runs.
struct Optimising_Run {
  Optimising_Run() : held_(optimising) { optimising = true; }
  ~Optimising_Run() { optimising = held_; }
  bool held_;
};

// ---- Statistics of a whole list -------------------------------------------------------------

TEST(ExprValue, StatisticsValues) {
  std::vector<Value_Case> cases = {
      {"find_max", {3, 5, 5, 1}, {}, "1"},  {"rfind_max", {3, 5, 5, 1}, {}, "2"}, {"find_min", {2, 1, 4, 1}, {}, "1"},
      {"rfind_min", {2, 1, 4, 1}, {}, "3"}, {"find_max", {-7, -2, -9}, {}, "1"}, {"rfind_min", {7}, {}, "0"},
      {"median_high", {4, 2, 2, 1}, {}, "2"}, {"median_low", {4, 2, 2, 1}, {}, "2"},
      {"double_median", {4, 2, 2, 1}, {}, "4"}, {"unique_median", {4, 2, 2, 1}, {}, "1"},
      {"median_high", {5, 1, 3}, {}, "3"},  {"double_median", {5, 1, 3}, {}, "6"}, {"unique_median", {5, 1, 3}, {}, "1"},
      {"double_median", {7}, {}, "14"},     {"double_median", {MAX, MAX}, {}, "-2"},
      {"count_mode", {5, 5, 1}, {}, "2"},   {"unique_mode", {5, 5, 1}, {}, "1"}, {"rmode", {5, 5, 1}, {}, "5"},
      {"find_mode", {5, 5, 1}, {}, "0"},    {"rfind_mode", {5, 5, 1}, {}, "1"},
      {"count_mode", {4, 9, 2}, {}, "1"},   {"unique_mode", {4, 9, 2}, {}, "0"}, {"mode", {4, 9, 2}, {}, "4"},
      {"rmode", {4, 9, 2}, {}, "2"},        {"mode_max", {4, 9, 2}, {}, "9"},   {"mode_min", {4, 9, 2}, {}, "2"},
      {"find_mode_max", {4, 9, 2}, {}, "1"}, {"rfind_mode_min", {4, 9, 2}, {}, "2"},
      {"unique_mode", {7}, {}, "1"},
      {"hcf", {12, -18, 30}, {}, "6"},      {"hcf", {0, -7}, {}, "7"},          {"hcf", {0, 0}, {}, "0"},
      {"hcf", {-MAX, 0}, {}, "9223372036854775807"}, {"hcf", {-5}, {}, "5"},
      {"lcm", {4, -6}, {}, "12"},           {"lcm", {3, 0, 5}, {}, "0"},        {"lcm", {0, MAX, 2}, {}, "0"},
      {"lcm", {MAX, 2}, {}, "Invalid lowest common multiple."},
      {"lcm", {MAX, 2, 0}, {}, "Invalid lowest common multiple."}, {"lcm", {-5}, {}, "5"},
      // Over no elements.
      {"count_mode", {}, {}, "0"}, {"unique_mode", {}, {}, "1"}, {"unique_median", {}, {}, "1"}, {"hcf", {}, {}, "0"},
      {"lcm", {}, {}, "1"},        {"median_high", {}, {}, INVALID_LIST_LENGTH}, {"mode", {}, {}, INVALID_LIST_LENGTH},
      {"find_mode", {}, {}, INVALID_LIST_LENGTH}, {"rfind_max", {}, {}, INVALID_LIST_LENGTH},
      {"double_median", {}, {}, INVALID_LIST_LENGTH},
  };
  for (const char* name : {"median_high", "median_low", "double_median", "unique_median"})
    cases.push_back({name, {1, 2, 3, 4}, {}, ""});
  const char* const middles[] = {"3", "2", "5", "0"};
  for (size_t k = 0; k < 4; ++k) cases[cases.size() - 4 + k].expected = middles[k];
  const char* const modes[] = {"count_mode", "unique_mode", "mode", "rmode", "mode_max", "mode_min", "find_mode",
                               "find_mode_max", "find_mode_min", "rfind_mode", "rfind_mode_max", "rfind_mode_min"};
  const char* const mode_values[] = {"2", "0", "2", "3", "3", "2", "1", "3", "1", "4", "4", "2"};
  for (size_t k = 0; k < 12; ++k) cases.push_back({modes[k], {1, 2, 2, 3, 3}, {}, mode_values[k]});
  for (const Value_Case& c : cases) expect_value(c);
}

// A one-list class by name, the list it is built over and its print after its own rewrites.
struct Rewrite_Case_One {
  const char* name;
  std::function<List_Ptr()> make;
  const char* expected;
};

TEST(ExprValue, StatisticsRewrites) {
  using Rewrite_Case = Rewrite_Case_One;
  auto two = [] { return ranges({1, 1}, {6, 6}); };
  auto one = [] { return ranges({-6}, {6}); };
  auto four = [] { return ranges({1, 1, 1, 1}, {6, 6, 6, 6}); };
  auto same = [] { return known(3, -4); };
  auto writes = [] { return ranges({1, 1}, {6, 6}, {FLAG_OUTPUT, FLAG_OUTPUT}); };
  const Rewrite_Case cases[] = {
      {"median_high", two, "max(v)"},        {"median_low", two, "min(v)"},       {"double_median", two, "sum(v)"},
      {"unique_median", two, "unique_median(v)"}, {"median_high", one, "first(v)"}, {"median_low", one, "first(v)"},
      {"double_median", one, "(first(v)*2)"}, {"unique_median", one, "([v];1)"},  {"unique_median", four, "unique_median(v)"},
      {"unique_median", same, "([v];1)"},    {"median_high", same, "([v];-4)"},   {"double_median", same, "([v];-8)"},
      {"median_low", four, "median_low(v)"},
      {"find_mode", two, "([v];0)"},         {"rfind_mode", two, "([v];1)"},      {"mode", writes, "xfirst(v)"},
      {"rmode", writes, "xlast(v)"},   {"mode", two, "first(v)"},            {"mode_max", two, "max(v)"},         {"mode_min", two, "min(v)"},
      {"count_mode", same, "([v];3)"},       {"unique_mode", same, "([v];1)"},    {"find_mode_max", same, "([v];0)"},
      {"rfind_mode_min", same, "([v];2)"},   {"mode", same, "([v];-4)"},          {"mode_min", same, "([v];-4)"},
      {"count_mode", four, "count_mode(v)"}, {"rfind_mode", four, "rfind_mode(v)"},
      {"find_max", same, "([v];0)"},         {"rfind_min", same, "([v];2)"},      {"find_max", one, "([v];0)"},
      {"find_min", four, "find_min(v)"},
      {"hcf", one, "abs(first(v))"},         {"lcm", one, "abs(first(v))"},       {"hcf", same, "([v];4)"},
      {"lcm", same, "([v];4)"},              {"lcm", four, "lcm(v)"},
      {"lcm", [] { return ranges({-MAX}, {6}); }, "lcm(v)"},
  };
  const Optimising_Run run;
  for (const Rewrite_Case& c : cases) EXPECT_EQ(optimised(build(c.name, c.make())), c.expected) << c.name;
}

TEST(ExprValue, StatisticsBounds) {
  using P = std::pair<int64_t, int64_t>;
  auto bounds = [](const std::string& name, std::vector<int64_t> lo, std::vector<int64_t> hi) {
    Expr_Ptr node = build(name, ranges(std::move(lo), std::move(hi)));
    return P(node->lower_bound(), node->upper_bound());
  };
  EXPECT_EQ(bounds("hcf", {2, 2}, {6, 6}), P(1, 6));
  EXPECT_EQ(bounds("hcf", {-4, -4}, {3, 3}), P(0, 4));
  EXPECT_EQ(bounds("lcm", {-4, -4}, {3, 3}), P(0, 16));
  EXPECT_EQ(bounds("double_median", {1, 1, 1}, {6, 6, 6}), P(2, 12));
  // Near 2^62 the doubled middle may wrap: no bounds.
  EXPECT_EQ(bounds("double_median", {4611686018427387904, 4611686018427387904}, {4611686018427387905, 4611686018427387905}),
            P(-MAX, MAX));
  EXPECT_EQ(bounds("unique_mode", {1}, {6}), P(1, 1));
  EXPECT_EQ(bounds("count_mode", {1, 1, 1}, {6, 6, 6}), P(1, 3));
  EXPECT_EQ(bounds("find_mode_max", {1, 1, 1}, {6, 6, 6}), P(0, 2));
  EXPECT_EQ(bounds("unique_median", {1, 1, 1}, {6, 6, 6}), P(1, 1));
}

// ---- Element access by an index -------------------------------------------------------------

using Index_And_List = std::function<Expr_Ptr(Expr_Ptr, List_Ptr)>;

template <class Cls>
Index_And_List index_first() {
  return [](Expr_Ptr i, List_Ptr v) -> Expr_Ptr { return std::make_unique<Cls>(std::move(i), std::move(v)); };
}

const std::map<std::string, Index_And_List>& index_list_classes() {
  static const std::map<std::string, Index_And_List> classes = {
      {"get", index_first<Get_Value>()},
      {"xget", index_first<Full_Get_Value>()},
      {"zget", index_first<Nowrap_Get_Value>()},
      {"xzget", index_first<Full_Nowrap_Get_Value>()},
      {"order", index_first<Order_Value>()},
      {"rorder", index_first<Rorder_Value>()},
      {"sum_max", index_first<Sum_Max_Value>()},
      {"sum_min", index_first<Sum_Min_Value>()},
      {"n_ary", index_first<N_Ary_Value>()},
      {"number_multi_perm", index_first<Multinom_Permut_Value>()},
      {"number_multi_comb", index_first<Multinom_Combin_Value>()}};
  return classes;
}

Expr_Ptr build_indexed(const std::string& name, Expr_Ptr i, List_Ptr v) {
  return index_list_classes().at(name)(std::move(i), std::move(v));
}

// Twice by simulation, once in exact mode.
void expect_outcome(Expression& node, const std::string& expected) {
  SCOPED_TRACE(printed(node));
  EXPECT_EQ(outcome([&] { return node.evaluate(); }), expected);
  EXPECT_EQ(outcome([&] { return node.evaluate(); }), expected);
  int64_t iteration = 0, number = 1;
  EXPECT_EQ(outcome([&] { return node.evaluate_exact(iteration, number); }), expected);
}

TEST(ExprValue, ElementAccessValues) {
  struct Index_Case {
    const char* name;
    int64_t index;
    std::vector<int64_t> values;
    std::string expected;
  };
  const std::vector<int64_t> l = {4, 5, 6, 7, 8};
  const Index_Case cases[] = {
      {"get", -1, l, "8"},   {"get", 5, l, "4"},     {"get", -6, l, "8"},    {"get", 7, l, "6"},
      {"get", -MAX, l, "7"}, {"get", MAX, l, "6"},   {"xget", -1, l, "8"},   {"xget", 12, l, "6"},
      {"zget", -1, l, "0"},  {"zget", 5, l, "0"},    {"zget", 0, l, "4"},    {"zget", 4, l, "8"},
      {"xzget", -1, l, "0"}, {"xzget", 2, l, "6"},   {"xzget", MAX, l, "0"}, {"zget", -MAX, l, "0"},
      // Over no elements get, xget and order fail, zget, xzget and sum_min(0, ...) yield 0.
      {"get", 0, {}, "Invalid modulus."}, {"xget", 3, {}, "Invalid modulus."},
      {"zget", 0, {}, "0"},  {"xzget", 0, {}, "0"},
      // Ranks and counts.
      {"order", 1, {5, 5, 3}, "5"},      {"rorder", 2, {5, 5, 3}, "3"},    {"order", -1, {4, 9, 2}, "9"},
      {"order", 3, {4, 9, 2}, "2"},      {"rorder", -1, {4, 9, 2}, "2"},   {"order", 0, {}, "Invalid modulus."},
      {"sum_max", 2, {1, 5, 3}, "8"},    {"sum_min", 2, {1, 5, 3}, "4"},   {"sum_max", 3, {1, 5, 3}, "9"},
      {"sum_max", 2, {4, 4, 1}, "8"},    {"sum_max", 0, {1, 5, 3}, "0"},   {"sum_min", 0, {}, "0"},
      {"sum_max", 4, {1, 5, 3}, "Invalid number of elements."},
      {"sum_min", -1, {1, 5, 3}, "Invalid number of elements."},
      {"sum_max", 2, {MAX, MAX, 1}, "-2"},
  };
  for (const Index_Case& c : cases) {
    Expr_Ptr node = build_indexed(c.name, constant(c.index), list(c.values));
    expect_outcome(*node, c.expected);
  }
  // Fixed positions are reduced modulo the length when the node learns it.
  Get_Number_Value fixed(list(l), 12);
  EXPECT_EQ(fixed.number_, 2);
  expect_outcome(fixed, "6");
  Full_Get_Number_Value full(list(l), -1);
  EXPECT_EQ(full.number_, 4);
  expect_outcome(full, "8");
}

TEST(ExprValue, ElementAccessBounds) {
  using P = std::pair<int64_t, int64_t>;
  auto bounds = [](const char* name, int64_t lo, int64_t hi, std::vector<int64_t> values) {
    Expr_Ptr node = build_indexed(name, index(lo, hi), list(std::move(values)));
    return P(node->lower_bound(), node->upper_bound());
  };
  const std::vector<int64_t> four = {5, 9, 1, 3};
  EXPECT_EQ(bounds("get", 3, 5, four), P(3, 9));   // positions 3, 0, 1: the range wraps once
  EXPECT_EQ(bounds("get", 0, 2, four), P(1, 9));
  EXPECT_EQ(bounds("get", 2, 10, four), P(1, 9));
  EXPECT_EQ(bounds("get", 2, 3, four), P(1, 3));
  EXPECT_EQ(bounds("xget", -3, -2, four), P(1, 9));
  EXPECT_EQ(bounds("xget", 7, 8, four), P(3, 5));
  // Index bounds at either end of the range: positions 1 and 2, and 3 and 4.
  const std::vector<int64_t> five = {10, 20, 30, 40, 50};
  EXPECT_EQ(bounds("get", MAX - 1, MAX, five), P(20, 30));
  EXPECT_EQ(bounds("xget", MAX - 1, MAX, five), P(20, 30));
  EXPECT_EQ(bounds("get", -MAX, -MAX + 1, five), P(40, 50));
  EXPECT_EQ(bounds("get", -MAX, -MAX, five), P(40, 40));
  EXPECT_EQ(bounds("get", -MAX, MAX, five), P(10, 50));
  // Without wrapping: 0 joins the bounds when the index may leave the list.
  EXPECT_EQ(bounds("zget", -2, 1, {5, 9, 1}), P(0, 9));
  EXPECT_EQ(bounds("zget", -2, 1, {-5, 9, 1}), P(-5, 9));
  EXPECT_EQ(bounds("xzget", 5, 9, {5, 9, 1}), P(0, 0));
  EXPECT_EQ(bounds("zget", 1, 2, {5, 9, 1}), P(1, 9));
  EXPECT_EQ(bounds("zget", 2, MAX, {5, 9, 3}), P(0, 3));
  EXPECT_EQ(bounds("zget", -MAX, -1, {5, 9, 3}), P(0, 0));
  Get_Number_Value fixed(list(five), 7);
  EXPECT_EQ(P(fixed.lower_bound(), fixed.upper_bound()), P(30, 30));
}

// Every exact outcome of the node by value; each pass must end with iteration 0 and number 1.
std::map<int64_t, int64_t> exact_weights(Expression& node) {
  int64_t capacity = MAX;
  const int64_t count = node.count_outcomes(capacity, false);
  std::map<int64_t, int64_t> weights;
  for (int64_t k = 0; k < count; ++k) {
    int64_t iteration = k, number = count;
    ++weights[node.evaluate_exact(iteration, number)];
    EXPECT_EQ(iteration, 0);
    EXPECT_EQ(number, 1);
  }
  return weights;
}

// get counts every element's digits but appends one; zget out of range consumes them unevaluated.
TEST(ExprValue, ElementAccessExactMode) {
  auto v = ranges({1, 1, 1}, {6, 6, 6});
  Test_Range_List& leaf = *v;
  Expr_Ptr get = build_indexed("get", index(0, 2), std::move(v));
  int64_t capacity = MAX;
  EXPECT_EQ(get->count_outcomes(capacity, false), 648);
  EXPECT_EQ(exact_weights(*get)[6], 108);
  EXPECT_EQ(leaf.last_counted_.from_, 0u);
  EXPECT_EQ(leaf.last_counted_.to_, 3u);

  // zget(i, 2d6) with i in -1 .. 2: 4 x 36 outcomes, 0 in half of them.
  auto dice = ranges({1, 1}, {6, 6});
  Test_Range_List& two = *dice;
  Expr_Ptr zget = build_indexed("zget", index(-1, 2), std::move(dice));
  EXPECT_EQ(zget->count_outcomes(capacity = MAX, false), 144);
  std::map<int64_t, int64_t> weights = exact_weights(*zget);
  EXPECT_EQ(weights[0], 72);
  for (int64_t face = 1; face <= 6; ++face) EXPECT_EQ(weights[face], 12);
  const int64_t evaluated = two.evaluations_;
  two.evaluations_ = 0;
  EXPECT_EQ(zget->evaluate(), 0);  // index -1 in simulation: the list is not evaluated
  EXPECT_EQ(two.evaluations_, 0);
  EXPECT_EQ(evaluated, 72);

  // get~ counts only its element.
  Get_Number_Value fixed(ranges({1, 1, 1}, {2, 3, 4}), 1);
  EXPECT_EQ(fixed.count_outcomes(capacity = MAX, false), 3);
  int64_t iteration = 2, number = 3;
  EXPECT_EQ(fixed.evaluate_exact(iteration, number), 3);
  EXPECT_EQ(number, 1);
}

// A node built afresh and its print after its own rewrites.
struct Node_Rewrite {
  std::function<Expr_Ptr()> make;
  const char* expected;
};

std::unique_ptr<Test_Range_List> five_dice() { return ranges({1, 1, 1, 1, 1}, {6, 6, 6, 6, 6}); }

TEST(ExprValue, ElementAccessRewrites) {
  const Optimising_Run run;
  const Property_Word output = FLAG_OUTPUT;
  auto five = [] { return five_dice(); };
  const Node_Rewrite cases[] = {
      {[&] { return build_indexed("get", index(7, 7), five()); }, "(7;get(2,v))"},
      {[&] { return build_indexed("get", index(5, 5), five()); }, "(5;first(v))"},
      {[&] { return build_indexed("get", index(-5, -5), five()); }, "(-5;first(v))"},
      {[&] { return build_indexed("get", index(4, 4), five()); }, "(4;last(v))"},
      {[&] { return build_indexed("get", constant(7), five()); }, "(7;get(2,v))"},
      {[] { return build_indexed("get", index(0, 3), ranges({1}, {6})); }, "(i;first(v))"},
      {[] { return build_indexed("get", index(0, 3), known(3, 4)); }, "(i;4)"},
      {[&] { return build_indexed("get", index(0, 3), five()); }, "get(i,v)"},
      {[&] { return build_indexed("xget", index(0, 3), five()); }, "get(i,v)"},
      {[&] { return build_indexed("xget", index(0, 3), ranges({1, 1}, {6, 6}, {output, 0})); }, "xget(i,v)"},
      {[&] { return build_indexed("xget", index(3, 3), ranges({1, 1}, {6, 6}, {output, 0})); }, "(3;xlast(v))"},
      {[&] { return build_indexed("xget", index(4, 4), ranges({1, 1, 1}, {6, 6, 6}, {output, 0, 0})); }, "(4;xget(1,v))"},
      {[&] { return build_indexed("xget", index(0, 3), ranges({2, 2}, {2, 2}, {output, 0})); }, "(i;([v];2))"},
      {[&] { return build_indexed("zget", index(0, 4), five()); }, "get(i,v)"},
      {[] { return build_indexed("zget", index(5, 9), ranges({1, 1, 1}, {6, 6, 6})); }, "(i;0)"},
      {[] { return build_indexed("zget", index(-3, -1), ranges({1, 1, 1}, {6, 6, 6})); }, "(i;0)"},
      {[&] { return build_indexed("zget", index(-1, 3), five()); }, "zget(i,v)"},
      {[&] { return build_indexed("zget", index(2, 2), five()); }, "(2;get(2,v))"},
      {[] { return build_indexed("zget", index(0, 0), ranges({1}, {6})); }, "(0;first(v))"},
      {[] { return build_indexed("zget", index(0, 1), known(3, 4)); }, "(i;4)"},
      {[&] { return build_indexed("xzget", index(-1, 3), five()); }, "zget(i,v)"},
      {[&] { return build_indexed("xzget", index(5, 9), ranges({1, 1}, {6, 6}, {output, 0})); }, "(i;([v];0))"},
      {[&] { return build_indexed("xzget", index(0, 1), ranges({1, 1}, {6, 6}, {output, 0})); }, "xget(i,v)"},
      {[&] { return build_indexed("xzget", index(0, 0), ranges({1}, {6}, {output})); }, "(0;first(v))"},
  };
  for (const Node_Rewrite& c : cases) EXPECT_EQ(optimised(c.make()), c.expected);
  // Fixed positions.
  EXPECT_EQ(optimised(std::make_unique<Get_Number_Value>(five(), 9)), "last(v)");
  EXPECT_EQ(optimised(std::make_unique<Get_Number_Value>(known(3, 7), 1)), "7");
  EXPECT_EQ(optimised(std::make_unique<Full_Get_Number_Value>(five(), 2)), "get(2,v)");
  EXPECT_EQ(optimised(std::make_unique<Full_Get_Number_Value>(ranges({1, 1}, {6, 6}, {output, 0}), 0)), "first(v)");
  EXPECT_EQ(optimised(std::make_unique<Full_Get_Number_Value>(ranges({3, 3}, {3, 3}, {output, 0}), 1)), "([v];3)");
}

// Every outcome, before and after the node's own rewrites, is the same and within the bounds.
TEST(ExprValue, ElementAccessRewritesKeepEveryOutcome) {
  struct Range_Case {
    std::vector<int64_t> lo, hi;
  };
  const Range_Case lists[] = {{{-2}, {3}}, {{1, 1, 1}, {3, 3, 3}}, {{-3, 0}, {0, 0}}, {{2, 2, 2}, {2, 2, 2}},
                              {{0, -1, 1, 0}, {1, 1, 2, 0}}};
  const std::pair<int64_t, int64_t> indexes[] = {{-2, 1}, {0, 2}, {3, 5}, {5, 9}, {-7, -6},
                                                 {2, 2},  {-1, -1}, {0, 0}, {1, 1}};
  for (const Range_Case& r : lists) {
    for (const auto& [lo, hi] : indexes) {
      for (const auto& [name, make] : index_list_classes()) {
        for (const Property_Word extra : {Property_Word{0}, Property_Word{FLAG_OUTPUT}}) {
          Expr_Ptr node = make(index(lo, hi), ranges(r.lo, r.hi, std::vector<Property_Word>(r.lo.size(), extra)));
          Expr_Ptr copy = node->clone();
          Expression* const held = copy.get();
          copy = held->optimise(std::move(copy));
          const int64_t whole = int64_t{1024} * 19683 * 625 * 7;
          EXPECT_EQ(distribution(*node, whole), distribution(*copy, whole))
              << name << "(" << lo << ".." << hi << ") -> " << printed(*copy);
        }
      }
    }
  }
}

TEST(ExprValue, ElementAccessPrintsAndSideEffects) {
  EXPECT_EQ(printed(*build_indexed("xzget", constant(-1), list({2, 3}))), "xzget(-1,{2,3})");
  Get_Number_Value fixed(list({2, 3, 4}), 1);
  EXPECT_EQ(printed(fixed), "get(1,{2,3,4})");
  EXPECT_EQ(state_of(fixed).substr(0, 9), "4\nget~\n1\n");
  const bool parseopt = Parameters::parseopt;
  Parameters::parseopt = true;
  const std::string marked = printed(fixed);
  Parameters::parseopt = parseopt;
  EXPECT_EQ(marked.substr(0, 5), "$get(");

  EXPECT_EQ(kept(build_indexed("get", index(0, 1), ranges({1, 1}, {6, 6}))), "node get(i,v)");
  EXPECT_EQ(kept(build_indexed("get", constant(3), list({1}))), "nothing");
  EXPECT_EQ(kept(build_indexed("xget", constant(3), list({1, 2}))), "nothing");
  EXPECT_EQ(kept(build_indexed("zget", constant(3), list({1, 2}))), "node zget(3,{1,2})");
  EXPECT_EQ(kept(build_indexed("xzget", constant(3), ranges({1, 1}, {6, 6}))), "list v");
  EXPECT_FALSE(build_indexed("get", constant(0), list({1, 2}))->reads_whole_list(1));
  EXPECT_TRUE(build_indexed("xzget", constant(0), list({1, 2}))->reads_whole_list(1));
  EXPECT_EQ(build_indexed("zget", constant(0), list({1, 2}))->unconditional_operands(), 1u);

  Get_Value get(constant(1), list(std::vector<int64_t>(40, 2)));
  get.reserve();
  EXPECT_EQ(get.scratch_capacity(), 1u);
  EXPECT_EQ(get.evaluate(), 2);
  EXPECT_EQ(get.scratch_capacity(), 1u);
}

TEST(ExprValue, ElementAccessStateRoundTrip) {
  register_readers_once();
  for (const auto& [name, make] : index_list_classes()) {
    SCOPED_TRACE(name);
    expect_round_trip(make(constant(-2), list({3, 1, 0, 3})));
  }
  expect_round_trip(std::make_unique<Get_Number_Value>(list({3, 1, 0, 3}), 2));
  expect_round_trip(std::make_unique<Full_Get_Number_Value>(list({3, 1, 0, 3}), 1));
  // A position outside the list, as a state file may hold it, is reduced when the node is read.
  std::string state = state_of(Get_Number_Value(list({4, 5, 6, 7, 8}), 2));
  ASSERT_EQ(state.substr(0, 9), "4\nget~\n2\n");
  state.replace(7, 1, "12");
  std::istringstream in(state);
  Expr_Ptr read;
  read_state_expression(in, read);
  ASSERT_TRUE(read);
  read->check_length(true);
  EXPECT_EQ(read->evaluate(), 6);
  EXPECT_EQ(printed(*read), "get(2,{4,5,6,7,8})");
}

// ---- Order statistics and sums of extremes ---------------------------------------------------

// A count of 0 or out of range evaluates nothing of the list; in exact mode its digits go.
TEST(ExprValue, OrderAndExtremeSums) {
  auto v = ranges({1, 1}, {6, 6});
  Test_Range_List& leaf = *v;
  Expr_Ptr none = build_indexed("sum_max", index(0, 1), std::move(v));
  EXPECT_EQ(none->evaluate(), 0);
  EXPECT_EQ(leaf.evaluations_, 0);
  Expr_Ptr over = build_indexed("sum_min", constant(3), ranges({1, 1}, {6, 6}));
  EXPECT_EQ(outcome([&] { return over->evaluate(); }), "Invalid number of elements.");
  int64_t capacity = MAX;
  EXPECT_EQ(none->count_outcomes(capacity, false), 72);
  EXPECT_EQ(exact_weights(*none)[0], 36);
  // Fixed ranks and counts.
  Order_Number_Value fixed(list({4, 9, 2}), -1);
  expect_outcome(fixed, "9");
  Number_Sum_Min_Value two(list({4, 9, 2}), 2);
  expect_outcome(two, "6");
}

TEST(ExprValue, OrderAndExtremeSumRewrites) {
  const Optimising_Run run;
  auto four = [] { return ranges({1, 1, 1, 1}, {6, 6, 6, 6}); };
  auto five = [] { return ranges({1, 1, 1, 1, 1}, {6, 6, 6, 6, 6}); };
  struct Rewrite_Case {
    std::function<Expr_Ptr()> make;
    const char* expected;
  };
  const Rewrite_Case cases[] = {
      {[&] { return build_indexed("rorder", constant(0), four()); }, "(0;max(v))"},
      {[&] { return build_indexed("order", constant(0), four()); }, "(0;min(v))"},
      {[&] { return build_indexed("rorder", constant(-1), four()); }, "(-1;min(v))"},
      {[&] { return build_indexed("order", constant(5), four()); }, "(5;order(1,v))"},
      {[&] { return build_indexed("order", index(0, 3), four()); }, "order(i,v)"},
      {[] { return build_indexed("rorder", index(0, 3), ranges({1}, {6})); }, "(i;first(v))"},
      {[] { return build_indexed("order", index(0, 3), known(3, 6)); }, "(i;([v];6))"},
      {[&] { return build_indexed("sum_max", index(5, 5), five()); }, "(5;sum(v))"},
      {[&] { return build_indexed("sum_max", constant(2), five()); }, "(2;sum_max(2,v))"},
      {[&] { return build_indexed("sum_min", constant(0), five()); }, "0"},
      {[&] { return build_indexed("sum_min", index(6, 9), five()); }, "(i;error)"},
      {[&] { return build_indexed("sum_min", index(-3, -1), five()); }, "(i;error)"},
      {[&] { return build_indexed("sum_max", index(0, 2), five()); }, "sum_max(i,v)"},
      {[] { return build_indexed("sum_max", index(1, 2), known(3, 4)); }, "sum_max(i,v)"},
  };
  for (const Rewrite_Case& c : cases) EXPECT_EQ(optimised(c.make()), c.expected);
  EXPECT_EQ(optimised(std::make_unique<Number_Sum_Max_Value>(known(5, 3), 2)), "([v];6)");
  EXPECT_EQ(optimised(std::make_unique<Order_Number_Value>(known(5, 3), 2)), "([v];3)");
  EXPECT_EQ(optimised(std::make_unique<Order_Number_Value>(four(), 7)), "max(v)");
}

// Sums near 2^62 may wrap: their bounds hold the wrapped values. (Every outcome of the four
// classes is checked with the element access classes.)
TEST(ExprValue, ExtremeSumBounds) {
  const int64_t big = 4611686018427387904;
  Expr_Ptr sum = build_indexed("sum_max", index(1, 2), ranges({big, big}, {big + 1, big + 1}));
  EXPECT_EQ(std::make_pair(sum->lower_bound(), sum->upper_bound()), std::make_pair(-MAX, MAX));
  Number_Sum_Max_Value fixed(ranges({big, big, big}, {big + 1, big + 1, big + 1}), 2);
  EXPECT_EQ(std::make_pair(fixed.lower_bound(), fixed.upper_bound()), std::make_pair(-MAX, MAX));
  Expr_Ptr small = build_indexed("sum_max", index(1, 2), ranges({-3, -3, -3, -3, -3}, {4, 4, 4, 4, 4}));
  EXPECT_EQ(std::make_pair(small->lower_bound(), small->upper_bound()), std::make_pair(int64_t{-6}, int64_t{8}));
}

TEST(ExprValue, OrderAndExtremeSumStates) {
  register_readers_once();
  expect_round_trip(std::make_unique<Order_Number_Value>(list({3, 1, 0, 3}), 2));
  expect_round_trip(std::make_unique<Number_Sum_Max_Value>(list({3, 1, 0, 3}), 2));
  expect_round_trip(std::make_unique<Number_Sum_Min_Value>(list({3, 1, 0, 3}), 3));
  EXPECT_EQ(state_of(Number_Sum_Max_Value(list({3}), 1)).substr(0, 13), "8\nsum_max~\n1\n");
  // A count beyond the list, as a state file may hold it, is refused when the length is settled.
  std::string state = state_of(Number_Sum_Max_Value(list({1, 2, 3, 4, 5}), 2));
  state.replace(11, 1, "7");
  std::istringstream in(state);
  Expr_Ptr read;
  EXPECT_EQ(outcome([&] {
              read_state_expression(in, read);
              if (read) read->check_length(true);
              return int64_t{0};
            }),
            "Invalid number of elements.");
}

// ---- Reductions of a window of a list -------------------------------------------------------

using Window_Builder = std::function<Expr_Ptr(Expr_Ptr, Expr_Ptr, List_Ptr)>;

template <class Cls>
Window_Builder window_of() {
  return [](Expr_Ptr i, Expr_Ptr j, List_Ptr v) -> Expr_Ptr { return make_node<Cls>(std::move(i), std::move(j), std::move(v)); };
}

const std::map<std::string, Window_Builder>& range_classes() {
  static const std::map<std::string, Window_Builder> classes = {
      {"max_range", window_of<Max_Range_Value>()},         {"min_range", window_of<Min_Range_Value>()},
      {"diff_range", window_of<Diff_Range_Value>()},       {"sum_range", window_of<Sum_Range_Value>()},
      {"product_range", window_of<Product_Range_Value>()}, {"hcf_range", window_of<Hcf_Range_Value>()},
      {"lcm_range", window_of<Lcm_Range_Value>()},         {"any_range", window_of<Any_Range_Value>()},
      {"all_range", window_of<All_Range_Value>()},         {"none_range", window_of<None_Range_Value>()},
      {"count_range", window_of<Count_Range_Value>()}};
  return classes;
}

Expr_Ptr build_range(const std::string& name, Expr_Ptr i, Expr_Ptr j, List_Ptr v) {
  return range_classes().at(name)(std::move(i), std::move(j), std::move(v));
}

TEST(ExprValue, RangeValues) {
  struct Range_Value_Case {
    const char* name;
    int64_t start, length;
    std::vector<int64_t> values;
    std::string expected;
  };
  const std::vector<int64_t> four = {5, 9, 3, 7}, three = {1, 2, 3}, zeros = {0, 0, 5};
  const Range_Value_Case cases[] = {
      {"max_range", 1, 2, four, "9"},   {"min_range", 1, 2, four, "3"},    {"sum_range", 1, 2, four, "12"},
      {"sum_range", 4, 3, three, "0"},  {"max_range", 4, 3, three, "-9223372036854775807"},
      {"min_range", 4, 3, three, "9223372036854775807"},
      {"sum_range", -2, 3, three, "1"}, {"sum_range", -5, 3, three, "0"},
      {"count_range", 1, MAX, {0, 4, 0, 5}, "2"},                          {"diff_range", 0, 4, {3, 1, 3, 2}, "3"},
      {"hcf_range", 0, 2, {-4, 6}, "2"}, {"hcf_range", 0, 2, {0, 0}, "0"}, {"lcm_range", 0, 2, {4, -6}, "12"},
      {"lcm_range", 0, 3, {4, -6, 0}, "0"},
      {"product_range", 0, 2, {MAX, 2}, "Invalid product."},
      {"product_range", 0, 3, {MAX, 2, 0}, "0"},                           {"product_range", 0, 3, {0, MAX, 2}, "0"},
      {"lcm_range", 0, 3, {MAX, 2, 0}, "Invalid lowest common multiple."},
      {"sum_range", 0, 2, {MAX, 2}, "-9223372036854775807"},
      {"any_range", 0, 3, zeros, "1"},  {"all_range", 0, 3, zeros, "0"},   {"none_range", 0, 3, zeros, "0"},
      {"count_range", 0, 3, zeros, "1"},
      {"any_range", 1, 0, zeros, "0"},  {"all_range", 1, 0, zeros, "1"},   {"none_range", 1, 0, zeros, "1"},
      {"count_range", 1, 0, zeros, "0"}, {"diff_range", 3, 1, zeros, "0"}, {"product_range", 3, 9, zeros, "1"},
      {"hcf_range", 0, 0, zeros, "0"},  {"lcm_range", 0, 0, zeros, "1"},
      {"product_range", 1, 2, {3, -4, 5}, "-20"},                          {"min_range", -1, 3, {3, -4, 5}, "-4"},
      {"sum_range", 0, -1, three, "Invalid list range."},                  {"max_range", 9, -5, three, "Invalid list range."},
      // Over no elements every window is empty.
      {"max_range", 0, 5, {}, "-9223372036854775807"},                     {"lcm_range", 0, 5, {}, "1"},
  };
  for (const Range_Value_Case& c : cases) {
    Expr_Ptr node = build_range(c.name, constant(c.start), constant(c.length), list(c.values));
    expect_outcome(*node, c.expected);
  }
}

// An empty window and a negative length evaluate nothing of the list; a window evaluates only
// its own elements, after the start and the length.
TEST(ExprValue, RangeEvaluatesOnlyItsWindow) {
  auto v = ranges({1, 1, 1, 1}, {6, 6, 6, 6});
  Test_Range_List& leaf = *v;
  v->rolls_ = {1, 2, 3, 4};
  Expr_Ptr empty = build_range("max_range", constant(4), constant(3), std::move(v));
  EXPECT_EQ(empty->evaluate(), -MAX);
  EXPECT_EQ(leaf.evaluations_, 0);
  const int64_t before = test_leaves::evaluations;
  Expr_Ptr failing = build_range("sum_range", make_node<test_leaves::Leaf>('i', 0, 0, 0, 0),
                                 make_node<test_leaves::Leaf>('j', -1, -1, 0, -1), ranges({1}, {6}));
  EXPECT_EQ(outcome([&] { return failing->evaluate(); }), "Invalid list range.");
  EXPECT_EQ(test_leaves::evaluations, before + 2);
  auto w = ranges({1, 1, 1, 1}, {6, 6, 6, 6});
  w->rolls_ = {1, 2, 3, 4};
  Test_Range_List& window = *w;
  Expr_Ptr sum = build_range("sum_range", constant(1), constant(2), std::move(w));
  sum->reserve();
  EXPECT_EQ(static_cast<Sum_Range_Value&>(*sum).scratch_capacity(), 4u);
  EXPECT_EQ(sum->evaluate(), 5);
  EXPECT_EQ(window.evaluations_, 1);
  EXPECT_EQ(static_cast<Sum_Range_Value&>(*sum).scratch_capacity(), 4u);
}

TEST(ExprValue, RangeBounds) {
  using P = std::pair<int64_t, int64_t>;
  auto bounds = [](const std::string& name, std::vector<int64_t> lo, std::vector<int64_t> hi) {
    Expr_Ptr node = build_range(name, index(0, 2), index(0, 3), ranges(std::move(lo), std::move(hi)));
    return P(node->lower_bound(), node->upper_bound());
  };
  EXPECT_EQ(bounds("max_range", {1, 1}, {6, 6}), P(-MAX, 6));
  EXPECT_EQ(bounds("min_range", {1, 1}, {6, 6}), P(1, MAX));
  EXPECT_EQ(bounds("sum_range", {-2, -2, -2, -2}, {5, 5, 5, 5}), P(-8, 20));
  EXPECT_EQ(bounds("product_range", {-5, -5, -5}, {-1, -1, -1}), P(-125, 25));
  EXPECT_EQ(bounds("product_range", {-5, -5}, {-1, -1}), P(-5, 25));
  EXPECT_EQ(bounds("product_range", {-2, -2, -2}, {5, 5, 5}), P(-50, 125));
  EXPECT_EQ(bounds("product_range", {2, 2}, {3, 3}), P(1, 9));
  EXPECT_EQ(bounds("hcf_range", {-8, -8}, {6, 6}), P(0, 8));
  EXPECT_EQ(bounds("count_range", {0, 0, 0}, {1, 1, 1}), P(0, 3));
  EXPECT_EQ(bounds("none_range", {0, 0, 0}, {1, 1, 1}), P(0, 1));
  // The empty window's 1 lies within the bounds of lcm_range over elements that are all 0.
  EXPECT_EQ(bounds("lcm_range", {0, 0}, {0, 0}), P(0, 1));
  EXPECT_EQ(bounds("lcm_range", {-3, -3}, {2, 2}), P(0, 9));
  // Sums near 2^62 may wrap: no bounds.
  const int64_t big = 4611686018427387904;
  EXPECT_EQ(bounds("sum_range", {big, big}, {big + 1, big + 1}), P(-MAX, MAX));
  EXPECT_EQ(bounds("hcf_range", {-MAX, 0}, {0, 0}), P(-MAX, MAX));
}

// sum_range(0, j, 2d6) with j in 0 .. 2: an empty window still consumes the dice's digits.
TEST(ExprValue, RangeExactMode) {
  auto dice = ranges({1, 1}, {6, 6});
  Test_Range_List& leaf = *dice;
  Expr_Ptr sum = build_range("sum_range", constant(0), index(0, 2), std::move(dice));
  int64_t capacity = MAX;
  EXPECT_EQ(sum->count_outcomes(capacity, false), 108);
  std::map<int64_t, int64_t> weights = exact_weights(*sum);
  EXPECT_EQ(weights[0], 36);
  EXPECT_EQ(weights[12], 1);
  EXPECT_EQ(weights[6], 6 + 5);
  EXPECT_EQ(leaf.evaluations_, 72);
  EXPECT_EQ(leaf.last_counted_.to_, 2u);
}

TEST(ExprValue, RangeRewrites) {
  const Optimising_Run run;
  const Property_Word output = FLAG_OUTPUT;
  auto five = [] { return five_dice(); };
  const Node_Rewrite cases[] = {
      {[&] { return build_range("max_range", constant(0), constant(10), five()); }, "(0;(10;max(v)))"},
      {[&] { return build_range("sum_range", constant(5), constant(3), five()); }, "0"},
      {[&] { return build_range("sum_range", index(5, 7), index(3, 4), five()); }, "(i;(i;0))"},
      {[&] { return build_range("count_range", constant(0), constant(-1), five()); }, "error"},
      {[&] { return build_range("count_range", index(0, 1), index(-3, -1), five()); }, "(i;(i;error))"},
      {[&] { return build_range("any_range", constant(1), constant(2), five()); }, "(1;(2;([v];1)))"},
      {[&] { return build_range("none_range", constant(1), constant(2), five()); }, "(1;(2;([v];0)))"},
      {[&] { return build_range("all_range", constant(1), constant(2), five()); }, "(1;(2;([v];1)))"},
      {[&] { return build_range("count_range", constant(1), constant(2), five()); }, "count_range(1,2,v)"},
      {[] { return build_range("max_range", constant(0), index(1, 2), known(3, 7)); }, "(0;(i;([v];7)))"},
      {[] { return build_range("max_range", constant(0), index(0, 1), known(3, 7)); }, "max_range(0,i,v)"},
      {[&] { return build_range("any_range", index(0, 2), constant(1), five()); }, "any_range(i,1,v)"},
      {[] { return build_range("count_range", constant(0), constant(2), known(3, 0)); }, "(0;(2;([v];0)))"},
      {[] { return build_range("diff_range", index(0, 1), constant(2), known(3, 4)); }, "(i;(2;([v];1)))"},
      {[&] { return build_range("sum_range", constant(1), constant(2), five()); }, "sum_range(1,2,v)"},
      {[&] { return build_range("product_range", index(-3, 0), constant(MAX), five()); }, "(i;(9223372036854775807;product(v)))"},
      // A length that may be negative keeps its failure: not classed as always empty.
      {[&] { return build_range("sum_range", constant(2), index(-2, 0), five()); }, "sum_range(2,i,v)"},
      // Elements outside the window with effects: the known value does not replace the node.
      {[] { return build_range("max_range", constant(0), constant(2), ranges({7, 7, 7}, {7, 7, 7}, {0, 0, output})); },
       "max_range(0,2,v)"},
  };
  for (const Node_Rewrite& c : cases) EXPECT_EQ(optimised(c.make()), c.expected);
}

// Every outcome of every class survives its rewrites, and the bounds hold every value.
TEST(ExprValue, RangeRewritesKeepEveryOutcome) {
  struct Operand {
    int64_t lo, hi;
  };
  const Operand starts[] = {{0, 0}, {-1, 1}, {1, 2}, {3, 3}, {-5, -4}};
  const Operand lengths[] = {{0, 0}, {1, 2}, {0, 1}, {-1, 1}, {-2, -1}, {2, 9}, {MAX, MAX}};
  struct Range_List {
    std::vector<int64_t> lo, hi;
  };
  const Range_List lists[] = {{{0, 0, 0}, {0, 0, 0}}, {{1, 1, 1}, {2, 2, 2}}, {{-1, 0, 2}, {1, 0, 2}}, {{3, 3, 3}, {3, 3, 3}}};
  const int64_t whole = int64_t{16} * 27 * 9 * 8;
  for (const auto& [name, make] : range_classes())
    for (const Operand& i : starts)
      for (const Operand& j : lengths)
        for (const Range_List& r : lists) {
          Expr_Ptr node = make(index(i.lo, i.hi), index(j.lo, j.hi), ranges(r.lo, r.hi));
          Expr_Ptr copy = node->clone();
          Expression* const held = copy.get();
          copy = held->optimise(std::move(copy));
          EXPECT_EQ(distribution(*node, whole), distribution(*copy, whole)) << printed(*node) << " -> " << printed(*copy);
        }
}

TEST(ExprValue, RangePrintFlagsAndSideEffects) {
  Expr_Ptr sum = build_range("sum_range", constant(1), constant(2), list({1, 2, 3}));
  EXPECT_EQ(printed(*sum), "sum_range(1,2,{1,2,3})");
  EXPECT_EQ(sum->flags(), 0u);
  EXPECT_EQ(sum->static_flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  EXPECT_EQ(build_range("lcm_range", constant(1), constant(2), list({1, 2}))->flags(), FLAG_MAY_FAIL);
  EXPECT_EQ(build_range("max_range", constant(1), index(-1, 2), list({1, 2}))->flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  EXPECT_FALSE(sum->always_evaluates(2));
  EXPECT_TRUE(sum->always_evaluates(1));
  EXPECT_EQ(sum->unconditional_operands(), 2u);
  // A list that acts outside the window, or a node that may fail, keeps the node.
  EXPECT_EQ(kept(build_range("sum_range", constant(1), constant(2), list({1, 2, 3}))), "nothing");
  EXPECT_EQ(kept(build_range("sum_range", constant(1), constant(2), ranges({1, 1}, {2, 2}, {FLAG_OUTPUT, 0}))),
            "node sum_range(1,2,v)");
  EXPECT_EQ(kept(build_range("product_range", constant(1), constant(2), list({1, 2, 3}))),
            "node product_range(1,2,{1,2,3})");
  EXPECT_EQ(kept(build_range("count_range", constant(1), index(-1, 1), list({1, 2, 3}))),
            "node count_range(1,i,{1,2,3})");
}

TEST(ExprValue, RangeStateRoundTrip) {
  register_readers_once();
  for (const auto& [name, make] : range_classes()) {
    SCOPED_TRACE(name);
    Expr_Ptr node = make(constant(1), constant(2), list({3, -1, 0, 3}));
    const std::string prefix = std::to_string(name.size()) + "\n" + name + "\n";
    EXPECT_EQ(state_of(*node).substr(0, prefix.size()), prefix);
    expect_round_trip(std::move(node));
  }
}

// ---- Shape tests and bits of a whole list ---------------------------------------------------

TEST(ExprValue, ShapeAndBitValues) {
  std::vector<int64_t> ones63(63, 1), bits64(64, 0), bits70(70, 0);
  bits64.back() = 1;
  bits70[0] = 1;
  bits70[62] = 1;
  const Value_Case cases[] = {
      {"coprime", {6, 35, 143}, {}, "1"}, {"coprime", {6, 35, 14}, {}, "0"}, {"coprime", {0, 1}, {}, "1"},
      {"coprime", {0, 0}, {}, "0"},       {"coprime", {-4, 9}, {}, "1"},     {"coprime", {}, {}, "1"},
      {"sorted", {1, 2, 3}, {}, "1"},     {"sorted", {1, 1, 3}, {}, "-1"},   {"sorted", {2, 1, 3}, {}, "0"},
      {"rsorted", {3, 2, 1}, {}, "1"},    {"rsorted", {3, 3, 1}, {}, "-1"},  {"sorted", {}, {}, "1"},
      {"is_dist", {0, 0, 1}, {}, "1"},    {"is_dist", {0, 0}, {}, "0"},      {"is_dist", {2, -1, 3}, {}, "0"},
      {"is_dist", {}, {}, "0"},
      {"is_permut", {0, 1, 2}, {}, "1"},  {"is_permut", {1, 0, 2}, {}, "-1"}, {"is_permut", {1, 2, 0}, {}, "1"},
      {"is_permut", {0, 0, 2}, {}, "0"},  {"is_permut", {0, 1, 3}, {}, "0"},  {"is_permut", {-1, 0}, {}, "0"},
      {"is_permut", {0}, {}, "1"},        {"is_permut", {1}, {}, "0"},        {"is_permut", {}, {}, "1"},
      {"number_cycles", {0, 1, 2}, {}, "3"}, {"number_cycles", {1, 2, 0}, {}, "1"},
      {"number_cycles", {1, 0, 2}, {}, "2"}, {"number_cycles", {0, 0}, {}, "Invalid permutation."},
      {"number_cycles", {2, 0}, {}, "Invalid permutation."}, {"number_cycles", {5}, {}, "Invalid permutation."},
      {"number_cycles", {}, {}, "0"},
      {"is_cycle", {1, 2, 0}, {}, "1"},   {"is_cycle", {1, 0, 2}, {}, "0"},   {"is_cycle", {0}, {}, "1"},
      {"is_cycle", {0, 1}, {}, "0"},      {"is_cycle", {}, {}, "1"},
      {"is_derange", {1, 2, 0}, {}, "1"}, {"is_derange", {1, 0, 2}, {}, "0"}, {"is_derange", {2, 2, 0}, {}, "0"},
      {"is_derange", {0}, {}, "0"},       {"is_derange", {}, {}, "1"},
      {"binary", {1, 0, 1}, {}, "5"},     {"binary", {0, -3, 7}, {}, "6"},    {"binary", ones63, {}, "9223372036854775807"},
      {"binary", bits64, {}, "Invalid binary list."}, {"binary", bits70, {}, "4611686018427387905"},
      {"binary", {}, {}, "0"},
      {"bitand", {12, 10}, {}, "8"},      {"bitxor", {12, 10}, {}, "6"},      {"bitor", {12, 10}, {}, "14"},
      {"bitand", {5, -1}, {}, "Invalid number."}, {"bitxor", {-5, 1}, {}, "Invalid number."},
      {"bitor", {-5, 1}, {}, "Invalid number."},  {"bitand", {-5}, {}, "-5"},
      {"bitand", {}, {}, "Invalid list length."}, {"bitor", {}, {}, "Invalid list length."},
  };
  for (const Value_Case& c : cases) expect_value(c);
}

TEST(ExprValue, ShapeAndBitRewritesAndBounds) {
  const Optimising_Run run;
  const Rewrite_Case_One cases[] = {
      {"coprime", [] { return ranges({-6}, {6}); }, "([v];1)"},
      {"sorted", [] { return known(3, 4); }, "([v];-1)"},
      {"rsorted", [] { return ranges({-6}, {6}); }, "([v];1)"},
      {"is_dist", [] { return ranges({1, 1}, {6, 6}); }, "([v];1)"},
      {"is_dist", [] { return ranges({-3, -3}, {0, 0}); }, "([v];0)"},
      {"is_permut", [] { return ranges({1, 1, 1}, {6, 6, 6}); }, "([v];0)"},
      {"is_permut", [] { return ranges({0}, {3}); }, "(!first(v))"},
      {"number_cycles", [] { return ranges({1, 1, 1}, {6, 6, 6}); }, "([v];error)"},
      {"number_cycles", [] { return ranges({0}, {3}); }, "(first(v)?error:1)"},
      {"is_cycle", [] { return ranges({0, 0, 0}, {1, 1, 1}); }, "([v];0)"},
      {"is_derange", [] { return ranges({0}, {3}); }, "([v];0)"},
      {"is_derange", [] { return ranges({0, 0, 0}, {2, 2, 2}); }, "is_derange(v)"},
      {"binary", [] { return ranges({0}, {3}); }, "boolean(first(v))"},
      {"binary", [] { return ranges({1, 1, 1}, {6, 6, 6}); }, "([v];7)"},
      {"binary", [] { return known(3, 0); }, "([v];0)"},
      {"bitxor", [] { return known(4, 9); }, "([v];0)"},
      {"bitxor", [] { return known(3, 9); }, "([v];9)"},
      {"bitand", [] { return known(3, -2); }, "([v];error)"},
      {"bitor", [] { return ranges({0}, {3}); }, "first(v)"},
  };
  for (const Rewrite_Case_One& c : cases) EXPECT_EQ(optimised(build(c.name, c.make())), c.expected) << c.name;
  using P = std::pair<int64_t, int64_t>;
  auto bounds = [](const std::string& name, std::vector<int64_t> lo, std::vector<int64_t> hi) {
    Expr_Ptr node = build(name, ranges(std::move(lo), std::move(hi)));
    return P(node->lower_bound(), node->upper_bound());
  };
  EXPECT_EQ(bounds("bitor", {1, 1}, {5, 5}), P(1, 7));
  EXPECT_EQ(bounds("bitand", {-3, -3}, {5, 5}), P(0, 5));
  EXPECT_EQ(bounds("bitand", {-6}, {-1}), P(-6, -1));
  EXPECT_EQ(bounds("number_cycles", {0, 0, 0}, {2, 2, 2}), P(1, 3));
  EXPECT_EQ(bounds("binary", {0, 0, 0}, {1, 1, 1}), P(0, 7));
  EXPECT_EQ(build("bitand", ranges({-3, -3}, {5, 5}))->flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  EXPECT_EQ(build("bitand", ranges({0, 0}, {5, 5}))->flags() & FLAG_MAY_FAIL, 0u);
  std::vector<int64_t> lo(64, 0), hi(64, 0);
  hi[3] = 1;
  Expr_Ptr binary = build("binary", ranges(lo, hi));
  EXPECT_EQ(binary->flags() & FLAG_MAY_FAIL, 0u);
  EXPECT_EQ(binary->static_flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  EXPECT_FALSE(binary->reads_whole_list(0));
  // number_cycles and binary leave only their list when not used; the reductions stay.
  EXPECT_EQ(kept(build("number_cycles", ranges({1, 1}, {6, 6}))), "list v");
  EXPECT_EQ(kept(build("bitxor", list({1, 2}))), "node bitxor({1,2})");
}

// ---- Codes and counts of a whole list -------------------------------------------------------

TEST(ExprValue, CodeAndCountValues) {
  const Value_Case cases[] = {
      {"tuple", {7}, {}, "7"},          {"tuple", {1, 2}, {}, "8"},       {"tuple", {2, 3, 1}, {}, "191"},
      {"tuple", {1, 0}, {}, "1"},       {"tuple", {0, 1}, {}, "2"},       {"tuple", {0, 0}, {}, "0"},
      {"tuple", {}, {}, "0"},           {"tuple", {1, -2}, {}, "Invalid tuple."},
      {"tuple", {4294967295, 1}, {}, "Invalid triangle."},
      {"number_split", {2, 1}, {}, "3"}, {"number_split", {0, 0}, {}, "1"}, {"number_split", {}, {}, "1"},
      {"number_split", {3, -1}, {}, "Invalid combination."},
      {"number_split", {MAX, 1}, {}, "Invalid combination."},
  };
  for (const Value_Case& c : cases) expect_value(c);
  struct Counted_Case {
    const char* name;
    int64_t value;
    std::vector<int64_t> values;
    std::string expected;
  };
  std::vector<int64_t> ones63(63, 1), ones64(64, 1);
  const Counted_Case counted[] = {
      {"n_ary", 10, {3, 2, 1}, "123"},  {"n_ary", 2, {1, 0, 1, 1}, "13"}, {"n_ary", 2, ones63, "9223372036854775807"},
      {"n_ary", 2, ones64, "Invalid number."}, {"n_ary", 1, {0}, "Invalid number."}, {"n_ary", 10, {10}, "Invalid number."},
      {"n_ary", 10, {-1}, "Invalid number."}, {"n_ary", 10, {}, "0"},  {"n_ary", 1, {}, "Invalid number."},
      {"number_multi_perm", 5, {2, 1}, "60"}, {"number_multi_comb", 5, {2, 1}, "30"},
      {"number_multi_perm", 4, {0}, "1"}, {"number_multi_comb", 4, {0}, "1"},
      {"number_multi_perm", 3, {2, 2}, "0"}, {"number_multi_comb", 3, {2, 2}, "0"},
      {"number_multi_perm", -1, {1}, "Invalid permutation."}, {"number_multi_comb", 5, {-1}, "Invalid combination."},
      {"number_multi_perm", 100, {30}, "Invalid permutation."}, {"number_multi_comb", 62, {31}, "Invalid combination."},
      {"number_multi_perm", 3, {}, "1"}, {"number_multi_comb", 0, {}, "1"},
  };
  for (const Counted_Case& c : counted) {
    Expr_Ptr node = build_indexed(c.name, constant(c.value), list(c.values));
    expect_outcome(*node, c.expected);
  }
}

TEST(ExprValue, CodeAndCountRewritesAndFlags) {
  const Optimising_Run run;
  EXPECT_EQ(optimised(build("number_split", known(2, 40))), "([v];error)");
  EXPECT_EQ(optimised(build("number_split", known(2, 2))), "([v];6)");
  EXPECT_EQ(optimised(build("number_split", ranges({-1}, {3}))), "number_split(v)");
  EXPECT_EQ(optimised(build_indexed("n_ary", index(0, 1), ranges({1, 1}, {6, 6}))), "(i;([v];error))");
  EXPECT_EQ(optimised(build_indexed("n_ary", index(2, 3), ranges({-3, -3}, {-1, -1}))), "(i;([v];error))");
  EXPECT_EQ(optimised(build_indexed("n_ary", index(7, 9), ranges({0}, {6}))), "(i;first(v))");
  EXPECT_EQ(optimised(build_indexed("n_ary", index(6, 9), ranges({0}, {6}))), "n_ary(i,v)");
  // tuple may fail where a fold of the largest elements leaves the range, and for negative ones.
  EXPECT_EQ(build("tuple", ranges({0, 0}, {6, 6}))->flags() & FLAG_MAY_FAIL, 0u);
  EXPECT_EQ(build("tuple", ranges({0, 0}, {4294967296, 1}))->flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  EXPECT_EQ(build("tuple", ranges({-1, 0}, {1, 1}))->flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  EXPECT_EQ(build("tuple", ranges({0, 0}, {6, 6}))->static_flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  EXPECT_EQ(kept(build("tuple", ranges({0, 0}, {6, 6}))), "node tuple(v)");
  EXPECT_EQ(kept(build_indexed("n_ary", constant(10), list({1}))), "node n_ary(10,{1})");
}

// ---- Pair counts of two lists ---------------------------------------------------------------

using Two_Lists = std::function<Expr_Ptr(List_Ptr, List_Ptr)>;

template <class Cls>
Two_Lists pair_of() {
  return [](List_Ptr v, List_Ptr w) -> Expr_Ptr { return make_node<Cls>(std::move(v), std::move(w)); };
}

const std::map<std::string, Two_Lists>& two_list_classes() {
  static const std::map<std::string, Two_Lists> classes = {
      {"sum_eq", pair_of<Sum_Eq_Value>()}, {"sum_ne", pair_of<Sum_Ne_Value>()}, {"sum_lt", pair_of<Sum_Lt_Value>()},
      {"sum_le", pair_of<Sum_Le_Value>()}, {"sum_gt", pair_of<Sum_Gt_Value>()}, {"sum_ge", pair_of<Sum_Ge_Value>()}};
  return classes;
}

TEST(ExprValue, PairCounts) {
  struct Pair_Case {
    const char* name;
    std::vector<int64_t> v, w;
    const char* expected;
  };
  const Pair_Case cases[] = {
      {"sum_lt", {1, 2}, {2, 3}, "3"},    {"sum_le", {1, 2}, {2, 3}, "4"},   {"sum_gt", {1, 2}, {2, 3}, "0"},
      {"sum_ge", {1, 2}, {2, 3}, "1"},    {"sum_eq", {1, 1}, {1, 1, 1}, "6"}, {"sum_ne", {1, 1}, {1, 2}, "2"},
      {"sum_ge", {5}, {1, 5, 9}, "2"},    {"sum_lt", {1, 2}, {0, 1, 2, 3, 4}, "5"}, {"sum_eq", {}, {}, "0"},
      {"sum_gt", {MAX, -MAX}, {0}, "1"},
  };
  for (const Pair_Case& c : cases) {
    Expr_Ptr node = two_list_classes().at(c.name)(list(c.v), list(c.w));
    expect_outcome(*node, c.expected);
    EXPECT_EQ(node->upper_bound(), static_cast<int64_t>(c.v.size() * c.w.size()));
  }
  // Lists of different lengths keep their lengths.
  Expr_Ptr lengths = make_node<Sum_Lt_Value>(list({1, 2}), list({1, 2, 3, 4, 5}));
  lengths->check_length(true);
  EXPECT_EQ(lengths->evaluate(), 7);
}

TEST(ExprValue, PairCountRewrites) {
  const Optimising_Run run;
  auto dice = [] { return ranges({1, 1, 1}, {6, 6, 6}); };
  EXPECT_EQ(optimised(make_node<Sum_Ge_Value>(ranges({1}, {6}), dice())), "count_le(v,first(v))");
  EXPECT_EQ(optimised(make_node<Sum_Lt_Value>(ranges({1}, {6}), dice())), "count_gt(v,first(v))");
  EXPECT_EQ(optimised(make_node<Sum_Lt_Value>(dice(), ranges({1}, {6}))), "count_lt(v,first(v))");
  EXPECT_EQ(optimised(make_node<Sum_Eq_Value>(dice(), dice())), "sum_eq(v,v)");
  // v writes output and w reads input: they may not change places, so only a one-element w helps.
  const Property_Word output = FLAG_OUTPUT;
  EXPECT_EQ(optimised(make_node<Sum_Ge_Value>(ranges({1}, {6}, {output}), ranges({1, 1}, {6, 6}, {output, output}))),
            "sum_ge(v,v)");
  EXPECT_EQ(kept(make_node<Sum_Ge_Value>(list({1}), ranges({1, 1}, {6, 6}, {output, 0}))), "list v");
  // Every outcome survives the rewrites.
  const int64_t whole = int64_t{6} * 6 * 6 * 6;
  for (const auto& [name, make] : two_list_classes()) {
    Expr_Ptr node = make(ranges({1}, {6}), ranges({2, 1}, {4, 6}));
    Expr_Ptr copy = node->clone();
    Expression* const held = copy.get();
    copy = held->optimise(std::move(copy));
    EXPECT_EQ(distribution(*node, whole), distribution(*copy, whole)) << name << " -> " << printed(*copy);
  }
}

TEST(ExprValue, PairCountStateRoundTrip) {
  register_readers_once();
  for (const auto& [name, make] : two_list_classes()) {
    SCOPED_TRACE(name);
    expect_round_trip(make(list({3, -1}), list({0, 3, 5})));
  }
}

// ---- Comparisons, differences, dot product, overlap and cancelling of two lists ------------

const std::map<std::string, Two_Lists>& list_pair_classes() {
  static const std::map<std::string, Two_Lists> classes = {
      {"list_eq", pair_of<Equal_Value>()},        {"list_ne", pair_of<Not_Equal_Value>()},
      {"list_lt", pair_of<Less_Value>()},         {"list_le", pair_of<Less_Equal_Value>()},
      {"list_gt", pair_of<Greater_Value>()},      {"list_ge", pair_of<Greater_Equal_Value>()},
      {"list_cmp", pair_of<Compare_Value>()},     {"find_diff", pair_of<Find_Diff_Value>()},
      {"rfind_diff", pair_of<Rfind_Diff_Value>()}, {"dot", pair_of<Dot_Value>()},
      {"overlap", pair_of<Overlap_Value>()},      {"skip_first", pair_of<Skip_First_Value>()},
      {"skip_last", pair_of<Skip_Last_Value>()}};
  return classes;
}

Expr_Ptr build_pair(const std::string& name, List_Ptr v, List_Ptr w) {
  return list_pair_classes().at(name)(std::move(v), std::move(w));
}

TEST(ExprValue, TwoListValues) {
  struct Pair_Case {
    const char* name;
    std::vector<int64_t> v, w;
    const char* expected;
  };
  const int64_t half = 4611686018427387904;
  const Pair_Case cases[] = {
      {"list_eq", {1, 2, 3}, {1, 2, 3}, "1"},   {"list_ne", {1, 2, 3}, {1, 2, 3}, "0"},
      {"list_le", {1, 2, 3}, {1, 2, 3}, "1"},   {"list_ge", {1, 2, 3}, {1, 2, 3}, "1"},
      {"list_lt", {1, 2, 3}, {1, 2, 3}, "0"},   {"list_gt", {1, 2, 3}, {1, 2, 3}, "0"},
      {"list_lt", {1, 2, 3}, {1, 3, 0}, "1"},   {"list_gt", {1, 2, 3}, {1, 3, 0}, "0"},
      {"list_le", {1, 3, 0}, {1, 2, 3}, "0"},   {"list_ge", {1, 3, 0}, {1, 2, 3}, "1"},
      {"list_ne", {1, 2, 3}, {1, 2, 4}, "1"},   {"list_eq", {1, 2, 3}, {0, 2, 3}, "0"},
      {"list_lt", {-1}, {0}, "1"},              {"list_gt", {0, MAX}, {0, -MAX}, "1"},
      {"list_cmp", {1, 2, 3}, {1, 5, 0}, "-1"}, {"find_diff", {1, 2, 3}, {1, 5, 0}, "1"},
      {"rfind_diff", {1, 2, 3}, {1, 5, 0}, "2"}, {"list_cmp", {1, 5, 0}, {1, 2, 3}, "1"},
      {"list_cmp", {4, 4, 4, 4}, {4, 4, 4, 4}, "0"}, {"find_diff", {4, 4, 4, 4}, {4, 4, 4, 4}, "4"},
      {"rfind_diff", {4, 4, 4, 4}, {4, 4, 4, 4}, "-1"}, {"list_cmp", {-1}, {0}, "-1"},
      {"rfind_diff", {5, 1, 2}, {6, 1, 2}, "0"},
      {"dot", {1, 2, 3}, {4, 5, 6}, "32"},      {"dot", {-2, 7}, {3, 0}, "-6"},
      {"dot", {half, half}, {2, 2}, "0"},       {"dot", {MAX}, {2}, "-2"},
      {"dot", {MAX, MAX}, {MAX, 1}, "-9223372036854775808"},
      {"overlap", {1, 2, 2, 3}, {2, 2, 2}, "2"}, {"overlap", {5}, {1, 2}, "0"},
      {"overlap", {1, 1, 2}, {1, 2, 2}, "2"},   {"overlap", {3, 3, 3}, {3}, "1"},
      {"overlap", {1, 2, 3}, {5, 4, 3, 2, 1}, "3"},
      {"skip_first", {1, 2, 1}, {1}, "2"},      {"skip_last", {1, 2, 1}, {1}, "2"},
      {"skip_first", {1, 1, 2}, {1}, "1"},      {"skip_last", {2, 1, 3}, {3, 1}, "2"},
      {"skip_first", {5}, {6}, "5"},            {"skip_first", {1}, {2, 3, 4}, "1"},
      {"skip_first", {1, 2}, {2, 1}, "Invalid list."}, {"skip_last", {7, 7}, {7, 7, 7}, "Invalid list."},
      {"skip_last", {4, 9}, {}, "9"},
      // Over no elements the lists are equal.
      {"list_eq", {}, {}, "1"}, {"list_le", {}, {}, "1"}, {"list_ge", {}, {}, "1"}, {"list_ne", {}, {}, "0"},
      {"list_lt", {}, {}, "0"}, {"list_gt", {}, {}, "0"}, {"list_cmp", {}, {}, "0"}, {"find_diff", {}, {}, "0"},
      {"rfind_diff", {}, {}, "-1"}, {"dot", {}, {}, "0"}, {"overlap", {}, {}, "0"},
      {"skip_first", {}, {}, "Invalid list."}, {"skip_last", {}, {1}, "Invalid list."},
  };
  for (const Pair_Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expr_Ptr node = build_pair(c.name, list(c.v), list(c.w));
    expect_outcome(*node, c.expected);
  }
}

// dot and the comparisons take one length for both lists; overlap, the pair counts and the
// cancelling functions let each list keep its own.
TEST(ExprValue, TwoListLengths) {
  for (const auto& [name, make] : list_pair_classes()) {
    SCOPED_TRACE(name);
    Expr_Ptr node = make(list({1, 2, 3}), list({1, 2, 3, 4, 5}));
    const bool independent = name == "overlap" || name == "skip_first" || name == "skip_last";
    if (independent) {
      EXPECT_NO_THROW(node->check_length(true));
    } else {
      EXPECT_EQ(outcome([&] { node->check_length(true); return 0; }), "Invalid list length.");
    }
  }
  Expr_Ptr count = make_node<Sum_Lt_Value>(list({1, 2, 3}), list({1, 2, 3, 4, 5}));
  EXPECT_NO_THROW(count->check_length(true));
}

TEST(ExprValue, TwoListRewrites) {
  const Optimising_Run run;
  struct Rewrite_Case {
    const char* name;
    std::function<List_Ptr()> v, w;
    const char* expected;
  };
  const Property_Word output = FLAG_OUTPUT;
  auto die = [] { return ranges({1}, {6}); };
  auto low = [] { return ranges({1, 1, 1}, {6, 6, 6}); };
  auto high = [] { return ranges({7, 7, 7}, {12, 12, 12}); };
  auto touching = [] { return ranges({6, 6, 6}, {12, 12, 12}); };
  auto fives = [] { return known(3, 5); };
  auto lowest = [] { return known(3, -MAX); };
  const Rewrite_Case cases[] = {
      {"list_le", die, die, "(first(v)<=first(v))"},   {"list_eq", die, die, "(first(v)==first(v))"},
      {"list_cmp", die, die, "(first(v)<=>first(v))"}, {"find_diff", die, die, "(first(v)==first(v))"},
      {"rfind_diff", die, die, "(-(first(v)==first(v)))"}, {"dot", die, die, "(first(v)*first(v))"},
      {"list_eq", low, high, "([v];([v];0))"},         {"list_ne", low, high, "([v];([v];1))"},
      {"list_lt", low, high, "([v];([v];1))"},         {"list_le", low, high, "([v];([v];1))"},
      {"list_gt", low, high, "([v];([v];0))"},         {"list_ge", low, high, "([v];([v];0))"},
      {"list_gt", high, low, "([v];([v];1))"},         {"list_le", high, low, "([v];([v];0))"},
      {"find_diff", low, high, "([v];([v];0))"},       {"rfind_diff", low, high, "([v];([v];2))"},
      {"list_cmp", low, high, "list_cmp(v,v)"},
      {"list_eq", fives, fives, "([v];([v];1))"},      {"list_le", fives, fives, "([v];([v];1))"},
      {"list_ge", fives, fives, "([v];([v];1))"},      {"list_ne", fives, fives, "([v];([v];0))"},
      {"list_lt", fives, fives, "([v];([v];0))"},      {"list_gt", fives, fives, "([v];([v];0))"},
      {"find_diff", fives, fives, "([v];([v];3))"},    {"rfind_diff", fives, fives, "([v];([v];-1))"},
      {"list_lt", low, touching, "list_lt(v,v)"},      {"list_gt", low, touching, "([v];([v];0))"},
      {"list_le", low, touching, "([v];([v];1))"},     {"list_ge", low, touching, "list_ge(v,v)"},
      {"list_eq", low, low, "list_eq(v,v)"},           {"find_diff", low, touching, "find_diff(v,v)"},
      // A lower bound of -9223372036854775807 admits the most negative value: not known.
      {"list_eq", lowest, lowest, "list_eq(v,v)"},
      {"dot", [] { return known(3, 3); }, low, "([v];(sum(v)*3))"},
      {"dot", low, [] { return known(3, -2); }, "return0((sum(v)*-2),[v])"},
      {"dot", low, low, "dot(v,v)"},
      {"overlap", [] { return known(3, 7); }, [] { return known(5, 7); }, "([v];([v];3))"},
      {"overlap", [] { return known(3, 7); }, [] { return known(5, 8); }, "([v];([v];0))"},
      {"overlap", die, low, "any_eq(v,first(v))"},     {"overlap", low, die, "any_eq(v,first(v))"},
      {"overlap", low, high, "([v];([v];0))"},         {"overlap", low, touching, "overlap(v,v)"},
      {"overlap", [] { return ranges({1}, {6}, {FLAG_OUTPUT}); }, [] { return ranges({1, 1}, {6, 6}, {FLAG_OUTPUT, 0}); },
       "overlap(v,v)"},
      {"skip_first", low, high, "return0(first(v),[v])"}, {"skip_last", low, high, "return0(last(v),[v])"},
      {"skip_first", [] { return ranges({1, 1}, {6, 6}, {0, output}); }, high, "return0(xfirst(v),[v])"},
      {"skip_last", [] { return ranges({1, 1}, {6, 6}, {output, 0}); }, high, "return0(xlast(v),[v])"},
      {"skip_first", fives, [] { return known(2, 5); }, "([v];([v];5))"},
      {"skip_first", fives, [] { return known(3, 5); }, "([v];([v];error))"},
      {"skip_last", die, [] { return known(2, 5); }, "skip_last(v,v)"},
      {"skip_first", die, high, "return0(first(v),[v])"},
  };
  for (const Rewrite_Case& c : cases)
    EXPECT_EQ(optimised(build_pair(c.name, c.v(), c.w())), c.expected) << c.name;
}

TEST(ExprValue, TwoListRewritesKeepEveryOutcome) {
  struct Lists_Case {
    std::vector<int64_t> v_lo, v_hi, w_lo, w_hi;
  };
  const Lists_Case cases[] = {
      {{1}, {3}, {2}, {4}},                     {{1, 1}, {3, 3}, {4, 4}, {5, 5}},
      {{1, 1}, {3, 3}, {3, 3}, {5, 5}},         {{2, 2}, {2, 2}, {2, 2}, {2, 2}},
      {{-2, 0}, {2, 1}, {-1, -1}, {1, 1}},      {{4, 4, 4}, {5, 5, 5}, {1, 1, 1}, {3, 3, 3}},
      {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}}, {{3, 3}, {3, 3}, {1, 1}, {4, 4}},
  };
  const int64_t whole = int64_t{1} << 30;
  for (const Lists_Case& c : cases) {
    for (const auto& [name, make] : list_pair_classes()) {
      Expr_Ptr node = make(ranges(c.v_lo, c.v_hi), ranges(c.w_lo, c.w_hi));
      Expr_Ptr copy = node->clone();
      Expression* const held = copy.get();
      copy = held->optimise(std::move(copy));
      EXPECT_EQ(distribution(*node, whole), distribution(*copy, whole)) << name << " -> " << printed(*copy);
    }
  }
  // Lists of different lengths where the functions accept them.
  for (const char* name : {"overlap", "skip_first", "skip_last"}) {
    for (const auto& [v_lo, v_hi] : {std::pair<int64_t, int64_t>{2, 2}, {1, 3}, {5, 6}}) {
      Expr_Ptr node = build_pair(name, ranges({v_lo, v_lo, v_lo}, {v_hi, v_hi, v_hi}), ranges({2, 1}, {2, 3}));
      Expr_Ptr copy = node->clone();
      Expression* const held = copy.get();
      copy = held->optimise(std::move(copy));
      EXPECT_EQ(distribution(*node, whole), distribution(*copy, whole)) << name << " -> " << printed(*copy);
    }
  }
}

TEST(ExprValue, TwoListBoundsFlagsAndSideEffects) {
  using P = std::pair<int64_t, int64_t>;
  auto bounds = [](const std::string& name, List_Ptr v, List_Ptr w) {
    Expr_Ptr node = build_pair(name, std::move(v), std::move(w));
    return P(node->lower_bound(), node->upper_bound());
  };
  const int64_t half = 4611686018427387904;
  EXPECT_EQ(bounds("dot", ranges({1, 1, 1}, {6, 6, 6}), ranges({-2, -2, -2}, {3, 3, 3})), P(-36, 54));
  EXPECT_EQ(bounds("dot", known(2, half), known(2, 1)), P(-MAX, MAX));  // 2^63 wraps
  EXPECT_EQ(bounds("dot", known(1, half), known(1, 1)), P(half, half));
  EXPECT_EQ(bounds("dot", known(2, -MAX), known(2, 1)), P(-MAX, MAX));
  EXPECT_EQ(bounds("overlap", ranges({1, 1}, {6, 6}), ranges({1, 1, 1}, {6, 6, 6})), P(0, 2));
  EXPECT_EQ(bounds("skip_last", ranges({1, 3}, {6, 4}), ranges({1}, {6})), P(1, 6));
  EXPECT_EQ(bounds("find_diff", ranges({1, 1, 1}, {6, 6, 6}), ranges({1, 1, 1}, {6, 6, 6})), P(0, 3));
  EXPECT_EQ(bounds("rfind_diff", ranges({1, 1, 1}, {6, 6, 6}), ranges({1, 1, 1}, {6, 6, 6})), P(-1, 2));
  EXPECT_EQ(bounds("list_cmp", ranges({1, 1}, {6, 6}), ranges({1, 1}, {6, 6})), P(-1, 1));
  EXPECT_EQ(bounds("list_lt", ranges({1, 1}, {6, 6}), ranges({6, 6}, {9, 9})), P(0, 1));
  EXPECT_EQ(bounds("list_le", ranges({1, 1}, {6, 6}), ranges({6, 6}, {9, 9})), P(1, 1));
  EXPECT_EQ(bounds("list_gt", ranges({1, 1}, {6, 6}), ranges({6, 6}, {9, 9})), P(0, 0));
  EXPECT_EQ(bounds("list_ne", ranges({1, 1}, {5, 5}), ranges({6, 6}, {9, 9})), P(1, 1));
  EXPECT_EQ(bounds("list_eq", ranges({1, 1}, {5, 5}), ranges({6, 6}, {9, 9})), P(0, 0));
  EXPECT_EQ(bounds("list_eq", list({}), list({})), P(0, 1));
  EXPECT_EQ(bounds("list_ge", list({}), list({})), P(1, 1));

  // skip_first and skip_last may fail unless no element of w can equal one of v.
  auto may_fail = [](Expr_Ptr node) { return (node->flags() & FLAG_MAY_FAIL) != 0; };
  EXPECT_FALSE(may_fail(build_pair("skip_first", ranges({1, 1}, {6, 6}), ranges({7}, {9}))));
  EXPECT_TRUE(may_fail(build_pair("skip_last", ranges({1, 1}, {6, 6}), ranges({6}, {9}))));
  EXPECT_TRUE(may_fail(build_pair("skip_first", list({}), list({1}))));
  EXPECT_EQ(build_pair("skip_first", list({1}), list({2}))->static_flags() & FLAG_MAY_FAIL, FLAG_MAY_FAIL);
  for (const char* name : {"list_eq", "list_cmp", "find_diff", "dot", "overlap"}) {
    EXPECT_FALSE(may_fail(build_pair(name, ranges({1, 1}, {6, 6}), ranges({1, 1}, {6, 6})))) << name;
    EXPECT_EQ(build_pair(name, list({1}), list({2}))->static_flags(), 0u) << name;
  }
  EXPECT_FALSE(may_fail(build("wild_run", ranges({1, 1}, {6, 6}), constant(0))));
  EXPECT_TRUE(may_fail(build("wild_run", ranges({1, 1}, {6, 6}), constant(13))));
  EXPECT_EQ(build("wild_run", list({1}), constant(0))->static_flags(), FLAG_MAY_FAIL);

  // What remains when the value is not used: the lists for the comparisons, dot and overlap;
  // the node itself where it may fail.
  EXPECT_EQ(kept(build_pair("list_lt", list({1}), list({2}))), "nothing");
  EXPECT_EQ(kept(build_pair("dot", ranges({1}, {6}), list({2}))), "list v");
  EXPECT_EQ(kept(build_pair("skip_first", list({1}), list({2}))), "node skip_first({1},{2})");
  EXPECT_EQ(kept(build("wild_run", list({1, 2}), constant(0))), "node wild_run({1,2},0)");
  EXPECT_TRUE(build_pair("overlap", list({1}), list({2}))->reads_whole_list(1));
}

TEST(ExprValue, WildRunValues) {
  std::vector<int64_t> thirteen(13);
  for (size_t k = 0; k < 13; ++k) thirteen[k] = static_cast<int64_t>(k);
  const Value_Case cases[] = {
      {"wild_run", {3, 5, -1, 4}, 0, "4"},  {"wild_run", {1, 4, -1}, 0, "2"},  {"wild_run", {2, 2, 3}, 0, "2"},
      {"wild_run", {11, 12, 0}, 13, "3"},   {"wild_run", {12, 0, 1}, 13, "2"}, {"wild_run", thirteen, 13, "13"},
      {"wild_run", {5, 13}, 13, "Invalid list."}, {"wild_run", {13, -1}, 13, "2"}, {"wild_run", {5, 13}, 0, "1"},
      {"wild_run", {7}, 3, "1"},            {"wild_run", {-1, -5, -2}, 0, "3"}, {"wild_run", {}, 5, "0"},
      {"wild_run", {0, MAX}, -1, "1"},      {"wild_run", {0, MAX, -1}, 0, "2"}, {"wild_run", {1, 3, 5, -1, -1}, 0, "5"},
  };
  for (const Value_Case& c : cases) expect_value(c);
  // The list is evaluated before the value; the wrap value fits into the reserved room.
  Wild_Run_Value node(list({11, 12, 0}), constant(13));
  node.reserve();
  const size_t capacity = node.scratch_capacity();
  EXPECT_GE(capacity, 4u);
  EXPECT_EQ(node.evaluate(), 3);
  EXPECT_EQ(node.scratch_capacity(), capacity);
}

TEST(ExprValue, TwoListStateRoundTrip) {
  register_readers_once();
  for (const auto& [name, make] : list_pair_classes()) {
    SCOPED_TRACE(name);
    expect_round_trip(make(list({3, -1, 5}), list({0, 3, 5})));
  }
}

// The family registers every state name once, in the order of its kinds of function, and the
// reader of each name builds the class that writes it.
TEST(ExprValue, StateNamesInOrder) {
  const std::vector<std::string> expected = {
      "first", "last", "xfirst", "xlast", "coprime", "sorted", "rsorted", "is_dist", "is_permut", "number_cycles",
      "is_cycle", "is_derange", "binary", "bitand", "bitxor", "bitor", "find_max", "find_min", "rfind_max",
      "rfind_min", "max", "min", "unique_max", "unique_min", "median_high", "median_low", "double_median",
      "unique_median", "count_mode", "unique_mode", "mode", "rmode", "mode_max", "mode_min", "find_mode",
      "find_mode_max", "find_mode_min", "rfind_mode", "rfind_mode_max", "rfind_mode_min", "wild_run", "sum",
      "safe_sum", "product", "xproduct", "hcf", "lcm", "any", "all", "none", "count", "count_diff", "same",
      "different", "list_sign", "list_eq", "list_ne", "list_lt", "list_le", "list_gt", "list_ge", "list_cmp",
      "find_diff", "rfind_diff", "dot", "overlap", "sum_eq", "sum_ne", "sum_lt", "sum_le", "sum_gt", "sum_ge",
      "skip_first", "skip_last", "number_multi_perm", "number_multi_comb", "number_split", "count_eq", "count_ne",
      "count_lt", "count_le", "count_gt", "count_ge", "count_and", "count_or", "any_eq", "any_ne", "any_lt",
      "any_le", "any_gt", "any_ge", "any_and", "any_or", "all_eq", "all_ne", "all_lt", "all_le", "all_gt", "all_ge",
      "all_and", "all_or", "first_eq", "first_ne", "first_lt", "first_le", "first_gt", "first_ge", "last_eq",
      "last_ne", "last_lt", "last_le", "last_gt", "last_ge", "find_eq", "find_ne", "find_lt", "find_le", "find_gt",
      "find_ge", "rfind_eq", "rfind_ne", "rfind_lt", "rfind_le", "rfind_gt", "rfind_ge", "get", "xget", "get~",
      "xget~", "order", "rorder", "order~", "n_ary", "tuple", "sum_max", "sum_min", "sum_max~", "sum_min~", "zget",
      "xzget", "max_range", "min_range", "diff_range", "sum_range", "product_range", "hcf_range", "lcm_range",
      "any_range", "all_range", "none_range", "count_range"};
  const std::vector<const char*> names = value_state_names();
  ASSERT_EQ(names.size(), 151u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), expected);

  // One node of every class, each read back through the registry as its own class.
  register_readers_once();
  std::vector<Expr_Ptr> nodes;
  for (const auto& [name, make] : single_list_classes()) nodes.push_back(make(list({3, -1, 0, 3})));
  for (const auto& [name, make] : list_value_classes()) nodes.push_back(make(list({3, 1, 0, 3}), constant(3)));
  for (const auto& [name, make] : two_list_classes()) nodes.push_back(make(list({3, 1}), list({0, 3, 5})));
  for (const auto& [name, make] : list_pair_classes()) nodes.push_back(make(list({3, 1, 5}), list({0, 3, 5})));
  for (const auto& [name, make] : index_list_classes()) nodes.push_back(make(constant(2), list({3, 1, 0, 3})));
  for (const auto& [name, make] : range_classes()) nodes.push_back(make(constant(1), constant(2), list({3, 1, 0})));
  nodes.push_back(std::make_unique<Get_Number_Value>(list({3, 1, 0, 3}), 2));
  nodes.push_back(std::make_unique<Full_Get_Number_Value>(list({3, 1, 0, 3}), 1));
  nodes.push_back(std::make_unique<Order_Number_Value>(list({3, 1, 0, 3}), 1));
  nodes.push_back(std::make_unique<Number_Sum_Max_Value>(list({3, 1, 0, 3}), 2));
  nodes.push_back(std::make_unique<Number_Sum_Min_Value>(list({3, 1, 0, 3}), 2));
  std::set<std::string> written;
  for (Expr_Ptr& node : nodes) {
    std::istringstream state(state_of(*node));
    std::string length, name;
    std::getline(state, length);
    std::getline(state, name);
    EXPECT_TRUE(written.insert(name).second) << name;
    EXPECT_EQ(expr_map_().count(name), 1u) << name;
    expect_round_trip(std::move(node));
  }
  EXPECT_EQ(written, std::set<std::string>(expected.begin(), expected.end()));
}

}  // namespace
