// List builders: the literal and its rewrites, size lists, sorting, joins with constants,
// copies, repeats, weaves, heads and tails: windows, exact-mode digits and state round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_list.h"
#include "expr_utils.h"
#include "standin_control_nodes.h"
#include "state.h"
#include "list_test_support.h"
#include "test_printing.h"

namespace {

// A die of number_ sides; counts its evaluations so that tests can see what was evaluated.
class Test_Die : public Node_Of<Test_Die, Number_Expression> {
 public:
  static constexpr const char* state_name = "test_d";
  using Node_Of::Node_Of;
  inline static int64_t rolls = 0;
  inline static int64_t next = 0;
  bool is_deterministic() const override { return false; }
  int64_t evaluate() override {
    ++rolls;
    return next++ % number_ + 1;
  }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    ++rolls;
    const int64_t digit = i % number_;
    i /= number_;
    n /= number_;
    return digit + 1;
  }
  int64_t count_outcomes(int64_t& capacity, bool) override {
    if (capacity < number_) throw std::runtime_error("Too large for exact mode.");
    capacity /= number_;
    return number_;
  }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return 1; }
  Property_Word flags() const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override { return out << 'd' << number_; }
};

Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }
Expr_Ptr die(int64_t sides) { return std::make_unique<Test_Die>(sides); }
List_Ptr constants(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }

List_Ptr literal(std::vector<Expr_Ptr> elements) {
  return std::make_unique<Expression_List>(std::move(elements));
}

// {e1, e2, ...} built from a description: a positive value is a constant, "dN" is written as -N.
List_Ptr literal_of(std::initializer_list<int64_t> items) {
  std::vector<Expr_Ptr> elements;
  for (const int64_t item : items) elements.push_back(item < 0 ? die(-item) : constant(item));
  return literal(std::move(elements));
}

std::vector<int64_t> values(List_Expression& list, size_t from, size_t to) {
  std::vector<int64_t> out{-99};  // what the caller already holds stays untouched
  list.evaluate(out, from, to);
  EXPECT_EQ(out.front(), -99);
  return std::vector<int64_t>(out.begin() + 1, out.end());
}

std::vector<int64_t> all_values(List_Expression& list) { return values(list, 0, list.size()); }

struct Live_Counts {
  int64_t expr = Expression::live_count();
  int64_t list = List_Expression::live_count();
  bool unchanged() const { return expr == Expression::live_count() && list == List_Expression::live_count(); }
};

void register_test_readers() {
  static const bool done = [] {
    register_all_state_readers();
    if (!list_map_().count(Expression_List::state_name)) register_list_state_readers();
    register_expr_reader(Test_Die::state_name, [](std::istream& in) -> Expr_Ptr {
      int64_t sides = 0;
      read_state_integer(in, sides);
      return die(sides);
    });
    return true;
  }();
  (void)done;
}

// Enumerates every outcome of the window [from, to) over the outcome window [outcome_from,
// outcome_to) and checks that each evaluation consumes exactly the digits that were counted.
std::vector<std::vector<int64_t>> enumerate(List_Expression& list, size_t from, size_t to, size_t outcome_from,
                                            size_t outcome_to) {
  int64_t capacity = INTEGER_BOUND;
  const int64_t count = list.count_outcomes(outcome_from, outcome_to, capacity, false);
  std::vector<std::vector<int64_t>> outcomes;
  for (int64_t k = 0; k < count; ++k) {
    int64_t iteration = k;
    int64_t number = count;
    std::vector<int64_t> out;
    list.evaluate_exact(out, from, to, outcome_from, outcome_to, iteration, number);
    EXPECT_EQ(iteration, 0) << printed(list) << " outcome " << k;
    EXPECT_EQ(number, 1) << printed(list) << " outcome " << k;
    EXPECT_EQ(out.size(), to - from);
    outcomes.push_back(out);
  }
  return outcomes;
}

// ---------------------------------------------------------------------------------------------

TEST(ExprList, LiteralFoldsLeadingAndTrailingConstantsIntoJoins) {
  const Live_Counts before;
  {
    List_Ptr node = literal_of({1, 2, -6, 4});
    List_Ptr result = node->optimise(std::move(node));
    auto* join = dynamic_cast<Constant_Join_List*>(result.get());
    ASSERT_NE(join, nullptr) << printed(*result);
    EXPECT_EQ(join->values_, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(result->size(), 4u);
    Test_Die::next = 2;
    EXPECT_EQ(all_values(*result), (std::vector<int64_t>{1, 2, 3, 4}));
    // The rest of the literal is {d6,4}, or its own rewrite once the driver re-optimises it.
    EXPECT_EQ(join->list_->size(), 2u);

    List_Ptr tail = literal_of({-6, 1, 2});
    List_Ptr joined = tail->optimise(std::move(tail));
    auto* join_constant = dynamic_cast<Join_Constant_List*>(joined.get());
    ASSERT_NE(join_constant, nullptr);
    EXPECT_EQ(join_constant->values_, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(printed(*joined), "({d6}#{1,2})");

    List_Ptr single = literal_of({-6});
    List_Ptr singleton = single->optimise(std::move(single));
    EXPECT_NE(dynamic_cast<Singleton_List*>(singleton.get()), nullptr);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(ExprList, LiteralEvaluatesOnlyItsWindowAndChecksItsLength) {
  List_Ptr node = literal_of({3, -6, -8});
  Test_Die::rolls = 0;
  EXPECT_EQ(values(*node, 0, 1), (std::vector<int64_t>{3}));
  EXPECT_EQ(Test_Die::rolls, 0);
  EXPECT_EQ(printed(*node), "{3,d6,d8}");
  EXPECT_EQ(node->upper_bound(1, 1), -INTEGER_BOUND);
  EXPECT_EQ(node->lower_bound(1, 1), INTEGER_BOUND);
  EXPECT_EQ(node->upper_bound(0, 3), 8);
  EXPECT_THROW(node->check_length(4, true), std::runtime_error);
  List_Ptr empty = literal({});
  try {
    empty->check_length(0, true);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unknown or invalid list length.");
  }
}

TEST(ExprList, LiteralNeverReturnsDependsOnWholeRead) {
  std::vector<Expr_Ptr> elements;
  elements.push_back(std::make_unique<Exit_Function>(constant(1)));
  elements.push_back(constant(2));
  List_Ptr node = literal(std::move(elements));
  EXPECT_TRUE(node->never_returns(true));
  EXPECT_FALSE(node->never_returns(false));
}

TEST(ExprList, SizeListsForwardToTheirValueAndVanishWhenOptimised) {
  const Live_Counts before;
  {
    // A filled constant list of open length takes the length of copy_size's second operand.
    List_Ptr copy_size = std::make_unique<Copy_Size_List>(std::make_unique<Constant_List>(std::vector<int64_t>{}, true, 7),
                                                          literal_of({-6, -6, -6, -6}));
    copy_size->check_length(0, true);
    EXPECT_EQ(all_values(*copy_size), (std::vector<int64_t>{7, 7, 7, 7}));
    EXPECT_EQ(copy_size->flags(0, 4), 0u);  // the dice of the second operand are never evaluated
    EXPECT_THROW(copy_size->check_length(3, true), std::runtime_error);

    List_Ptr set_size = std::make_unique<Set_Size_List>(std::make_unique<Constant_List>(std::vector<int64_t>{}, true, 1),
                                                        constant(3));
    set_size->check_length(0, true);
    EXPECT_EQ(set_size->size(), 3u);
    EXPECT_EQ(printed(*set_size), "set_size({1,1,1},3)");
    List_Ptr random_size =
        std::make_unique<Set_Size_List>(std::make_unique<Constant_List>(std::vector<int64_t>{}, true, 1), die(6));
    EXPECT_THROW(random_size->check_length(0, false), std::runtime_error);
    List_Ptr zero_size =
        std::make_unique<Set_Size_List>(std::make_unique<Constant_List>(std::vector<int64_t>{}, true, 1), constant(0));
    EXPECT_NO_THROW(zero_size->check_length(0, false));
    EXPECT_THROW(zero_size->check_length(0, true), std::runtime_error);

    List_Ptr size3 = std::make_unique<Size_List>(constants({1, 2, 3}), 3);
    EXPECT_EQ(printed(*size3), "size3({1,2,3})");
    EXPECT_NO_THROW(size3->check_length(3, true));
    EXPECT_THROW(size3->check_length(4, true), std::runtime_error);
    List_Ptr value = size3->optimise(std::move(size3));
    EXPECT_NE(dynamic_cast<Constant_List*>(value.get()), nullptr);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(ExprList, SortAndRsortGiveTheirValuesAndWindows) {
  struct Case {
    bool descending;
    size_t from, to;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {false, 0, 4, {1, 2, 4, 5}}, {true, 0, 4, {5, 4, 2, 1}}, {false, 1, 3, {2, 4}}, {true, 1, 3, {4, 2}},
      {false, 3, 4, {5}},          {true, 0, 1, {5}},          {false, 2, 2, {}},     {true, 2, 4, {2, 1}},
  };
  for (const Case& c : cases) {
    List_Ptr node = c.descending ? List_Ptr(std::make_unique<Rsort_List>(constants({5, 1, 4, 2})))
                                 : List_Ptr(std::make_unique<Sort_List>(constants({5, 1, 4, 2})));
    node->reserve(0, 4);
    EXPECT_EQ(values(*node, c.from, c.to), c.expected) << printed(*node) << " [" << c.from << "," << c.to << ")";
    EXPECT_EQ(node->upper_bound(c.from, c.to), 5);
    EXPECT_EQ(node->lower_bound(c.from, c.to), 1);
  }
  List_Ptr ties = std::make_unique<Rsort_List>(constants({3, 6, 6, 1}));
  EXPECT_EQ(values(*ties, 0, 1), (std::vector<int64_t>{6}));
  EXPECT_EQ(printed(*ties), "rsort({3,6,6,1})");
}

TEST(ExprList, SortOfAUniformOperandIsTheOperand) {
  List_Ptr node = std::make_unique<Sort_List>(literal_of({-1, -1}));
  EXPECT_TRUE(node->is_uniform());
  List_Ptr result = node->optimise(std::move(node));
  EXPECT_NE(dynamic_cast<Expression_List*>(result.get()), nullptr);
}

TEST(ExprList, HeadsAndTailsPadWithZerosAndEvaluateOnlyWhatTheyShow) {
  struct Case {
    const char* name;
    std::function<List_Ptr(List_Ptr)> make;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"head5", [](List_Ptr v) { return List_Ptr(std::make_unique<Head_List>(std::move(v), 5)); }, {1, 2, 3, 0, 0}},
      {"tail5", [](List_Ptr v) { return List_Ptr(std::make_unique<Tail_List>(std::move(v), 5)); }, {0, 0, 1, 2, 3}},
      {"head2", [](List_Ptr v) { return List_Ptr(std::make_unique<Head_List>(std::move(v), 2)); }, {1, 2}},
      {"tail2", [](List_Ptr v) { return List_Ptr(std::make_unique<Tail_List>(std::move(v), 2)); }, {2, 3}},
      {"xhead5", [](List_Ptr v) { return List_Ptr(std::make_unique<Full_Head_List>(std::move(v), 5)); }, {1, 2, 3, 0, 0}},
      {"xtail5", [](List_Ptr v) { return List_Ptr(std::make_unique<Full_Tail_List>(std::move(v), 5)); }, {0, 0, 1, 2, 3}},
      {"xhead2", [](List_Ptr v) { return List_Ptr(std::make_unique<Full_Head_List>(std::move(v), 2)); }, {1, 2}},
      {"xtail2", [](List_Ptr v) { return List_Ptr(std::make_unique<Full_Tail_List>(std::move(v), 2)); }, {2, 3}},
  };
  for (const Case& c : cases) {
    List_Ptr node = c.make(constants({1, 2, 3}));
    node->reserve(0, node->size());
    EXPECT_EQ(all_values(*node), c.expected) << c.name;
    // Every window gives the matching part of the whole list.
    for (size_t from = 0; from <= node->size(); ++from)
      for (size_t to = from; to <= node->size(); ++to)
        EXPECT_EQ(values(*node, from, to), std::vector<int64_t>(c.expected.begin() + from, c.expected.begin() + to))
            << c.name << " [" << from << "," << to << ")";
  }
  // Windows inside the zero extension leave the operand of head and tail unevaluated, but
  // xtail evaluates its operand every time.
  List_Ptr head = std::make_unique<Head_List>(literal_of({-6, -6, -6}), 5);
  List_Ptr tail = std::make_unique<Tail_List>(literal_of({-6, -6, -6}), 5);
  List_Ptr xtail = std::make_unique<Full_Tail_List>(literal_of({-6, -6, -6}), 5);
  Test_Die::rolls = 0;
  EXPECT_EQ(values(*head, 3, 5), (std::vector<int64_t>{0, 0}));
  EXPECT_EQ(values(*tail, 0, 2), (std::vector<int64_t>{0, 0}));
  EXPECT_EQ(Test_Die::rolls, 0);
  values(*xtail, 0, 2);
  EXPECT_EQ(Test_Die::rolls, 3);
  EXPECT_EQ(head->upper_bound(0, 5), 6);
  EXPECT_EQ(head->lower_bound(0, 5), 0);
  EXPECT_EQ(head->lower_bound(0, 3), 1);
  EXPECT_EQ(printed(*tail), "tail5({d6,d6,d6})");
}

TEST(ExprList, HeadsAndTailsSettleTheirLengthAndRewrite) {
  List_Ptr open = std::make_unique<Head_List>(constants({1, 2}), 0);
  EXPECT_EQ(printed(*open), "head~({1,2})");
  EXPECT_THROW(open->check_length(0, true), std::runtime_error);
  open->check_length(4, true);
  EXPECT_EQ(open->size(), 4u);
  List_Ptr fixed = std::make_unique<Tail_List>(constants({1, 2}), 3);
  EXPECT_THROW(fixed->check_length(4, true), std::runtime_error);

  List_Ptr same = std::make_unique<Head_List>(literal_of({-6, -6, -6}), 3);
  EXPECT_NE(dynamic_cast<Expression_List*>(same->optimise(std::move(same)).get()), nullptr);
  List_Ptr longer = std::make_unique<Tail_List>(literal_of({-6, -6}), 4);
  List_Ptr padded = longer->optimise(std::move(longer));
  ASSERT_NE(dynamic_cast<Constant_Join_List*>(padded.get()), nullptr);
  EXPECT_EQ(printed(*padded), "({0,0}#{d6,d6})");
  // xhead over a list that only draws random numbers becomes head.
  List_Ptr full = std::make_unique<Full_Head_List>(literal_of({-6, -6, -6}), 2);
  EXPECT_NE(dynamic_cast<Head_List*>(full->optimise(std::move(full)).get()), nullptr);
}

TEST(ExprList, CopiesRepeatsAndWeaves) {
  struct Case {
    const char* name;
    std::function<List_Ptr(List_Ptr)> make;
    std::vector<int64_t> operand;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {"copy3", [](List_Ptr v) { return List_Ptr(std::make_unique<Copy_List>(std::move(v), 3)); }, {1, 2},
       {1, 2, 1, 2, 1, 2}},
      {"xcopy5", [](List_Ptr v) { return List_Ptr(std::make_unique<Part_Copy_List>(std::move(v), 5)); }, {1, 2},
       {1, 2, 1, 2, 1}},
      {"duplicate3", [](List_Ptr v) { return List_Ptr(std::make_unique<Duplicate_List>(std::move(v), 3)); }, {1, 2},
       {1, 1, 1, 2, 2, 2}},
      {"repeat2", [](List_Ptr v) { return List_Ptr(std::make_unique<Repeat_List>(std::move(v), 2)); }, {1, 2, 3},
       {1, 2, 3, 1, 2, 3}},
      {"weave2", [](List_Ptr v) { return List_Ptr(std::make_unique<Weave_List>(std::move(v), 2)); },
       {1, 2, 3, 4, 5, 6}, {1, 4, 2, 5, 3, 6}},
  };
  for (const Case& c : cases) {
    List_Ptr node = c.make(constants(c.operand));
    node->check_length(0, true);
    node->reserve(0, node->size());
    ASSERT_EQ(node->size(), c.expected.size()) << c.name;
    for (size_t from = 0; from <= node->size(); ++from)
      for (size_t to = from; to <= node->size(); ++to)
        EXPECT_EQ(values(*node, from, to), std::vector<int64_t>(c.expected.begin() + from, c.expected.begin() + to))
            << c.name << " [" << from << "," << to << ")";
  }
  // A copy evaluates its operand once; a repeat once per copy.
  List_Ptr copy = std::make_unique<Copy_List>(literal_of({-6}), 3);
  List_Ptr repeat = std::make_unique<Repeat_List>(literal_of({-6}), 3);
  Test_Die::rolls = 0;
  values(*copy, 0, 3);
  EXPECT_EQ(Test_Die::rolls, 1);
  values(*repeat, 0, 3);
  EXPECT_EQ(Test_Die::rolls, 4);
  // A window within one copy evaluates only the operand elements it shows.
  List_Ptr inner = std::make_unique<Copy_List>(literal_of({-6, -6, -6}), 3);
  Test_Die::rolls = 0;
  values(*inner, 3, 5);
  EXPECT_EQ(Test_Die::rolls, 2);

  List_Ptr open_copy = std::make_unique<Copy_List>(constants({1, 2, 3}), 0);
  EXPECT_EQ(printed(*open_copy), "copy~({1,2,3})");
  EXPECT_THROW(open_copy->clone()->check_length(4, true), std::runtime_error);
  open_copy->check_length(6, true);
  EXPECT_EQ(open_copy->size(), 6u);
  List_Ptr weave = std::make_unique<Weave_List>(constants({1, 2, 3}), 2);
  EXPECT_THROW(weave->check_length(0, true), std::runtime_error);

  List_Ptr repeat_expr = std::make_unique<Repeat_Expr_List>(die(6), 3);
  Test_Die::rolls = 0;
  EXPECT_EQ(all_values(*repeat_expr).size(), 3u);
  EXPECT_EQ(Test_Die::rolls, 3);
  EXPECT_EQ(printed(*repeat_expr), "repeat3{d6}");
}

TEST(ExprList, CopyRewrites) {
  List_Ptr xcopy4 = std::make_unique<Part_Copy_List>(literal_of({-6, -6}), 4);
  EXPECT_NE(dynamic_cast<Copy_List*>(xcopy4->optimise(std::move(xcopy4)).get()), nullptr);
  List_Ptr xcopy1 = std::make_unique<Part_Copy_List>(literal_of({-6, -6}), 1);
  EXPECT_NE(dynamic_cast<Head_List*>(xcopy1->optimise(std::move(xcopy1)).get()), nullptr);
  List_Ptr xcopy3 = std::make_unique<Part_Copy_List>(literal_of({-6, -6}), 3);
  EXPECT_NE(dynamic_cast<Part_Copy_List*>(xcopy3->optimise(std::move(xcopy3)).get()), nullptr);
  // Repeats of dice differ; repeats of a read of a variable do not.
  List_Ptr dice = std::make_unique<Repeat_List>(literal_of({-6, -6}), 3);
  EXPECT_NE(dynamic_cast<Repeat_List*>(dice->optimise(std::move(dice)).get()), nullptr);
  List_Ptr repeat1 = std::make_unique<Repeat_Expr_List>(die(6), 1);
  EXPECT_NE(dynamic_cast<Singleton_List*>(repeat1->optimise(std::move(repeat1)).get()), nullptr);
}

TEST(ExprList, ExactModeConsumesEveryCountedDigitOnce) {
  struct Case {
    const char* name;
    std::function<List_Ptr()> make;
  };
  const Case cases[] = {
      {"literal", [] { return literal_of({-2, -3, 5}); }},
      {"sort", [] { return List_Ptr(std::make_unique<Sort_List>(literal_of({-2, -3, -2}))); }},
      {"rsort", [] { return List_Ptr(std::make_unique<Rsort_List>(literal_of({-2, -3, -2}))); }},
      {"head5", [] { return List_Ptr(std::make_unique<Head_List>(literal_of({-2, -3, -2}), 5)); }},
      {"tail5", [] { return List_Ptr(std::make_unique<Tail_List>(literal_of({-2, -3, -2}), 5)); }},
      {"head2", [] { return List_Ptr(std::make_unique<Head_List>(literal_of({-2, -3, -2}), 2)); }},
      {"tail2", [] { return List_Ptr(std::make_unique<Tail_List>(literal_of({-2, -3, -2}), 2)); }},
      {"xhead2", [] { return List_Ptr(std::make_unique<Full_Head_List>(literal_of({-2, -3, -2}), 2)); }},
      {"xtail4", [] { return List_Ptr(std::make_unique<Full_Tail_List>(literal_of({-2, -3, -2}), 4)); }},
      {"copy2", [] { return List_Ptr(std::make_unique<Copy_List>(literal_of({-2, -3, -2}), 2)); }},
      {"xcopy5", [] { return List_Ptr(std::make_unique<Part_Copy_List>(literal_of({-2, -3}), 5)); }},
      {"duplicate2", [] { return List_Ptr(std::make_unique<Duplicate_List>(literal_of({-2, -3, -2}), 2)); }},
      {"repeat2", [] { return List_Ptr(std::make_unique<Repeat_List>(literal_of({-2, -3}), 2)); }},
      {"repeat3{}", [] { return List_Ptr(std::make_unique<Repeat_Expr_List>(die(3), 3)); }},
      {"weave2", [] { return List_Ptr(std::make_unique<Weave_List>(literal_of({-2, -3, -2, 2}), 2)); }},
      {"join", [] { return make_constant_join_list({7, 8}, literal_of({-2, -3})); }},
      {"join'", [] { return make_join_constant_list(literal_of({-2, -3}), {7, 8}); }},
  };
  for (const Case& c : cases) {
    List_Ptr node = c.make();
    node->reserve(0, node->size());
    const size_t n = node->size();
    // Every data window inside every outcome window.
    for (size_t outcome_from = 0; outcome_from <= n; ++outcome_from)
      for (size_t outcome_to = outcome_from; outcome_to <= n; ++outcome_to)
        for (size_t from = outcome_from; from <= outcome_to; ++from)
          for (size_t to = from; to <= outcome_to; ++to) {
            SCOPED_TRACE(std::string(c.name) + " [" + std::to_string(from) + "," + std::to_string(to) + ") of [" +
                         std::to_string(outcome_from) + "," + std::to_string(outcome_to) + ")");
            enumerate(*node, from, to, outcome_from, outcome_to);
          }
  }
}

TEST(ExprList, ExactModeEnumeratesTheSortedOutcomes) {
  List_Ptr node = std::make_unique<Tail_List>(std::make_unique<Sort_List>(literal_of({-2, -2, -2})), 2);
  int64_t sum_of_top_two = 0;
  for (const auto& outcome : enumerate(*node, 0, 2, 0, 2)) sum_of_top_two += outcome[0] + outcome[1];
  // Over the 8 outcomes of three two-sided dice the two highest sum to 3, 4 (three times), 4
  // (three times, with 2 2 1 ... ) and so on; the total is 3 + 7*4 ... counted directly here.
  int64_t expected = 0;
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b)
      for (int c = 1; c <= 2; ++c) expected += a + b + c - std::min({a, b, c});
  EXPECT_EQ(sum_of_top_two, expected);
}

TEST(ExprList, StateRoundTripsOfEveryClass) {
  register_test_readers();
  std::vector<std::function<List_Ptr()>> makers = {
      [] { return literal_of({1, -6, 3}); },
      [] { return List_Ptr(std::make_unique<Copy_Size_List>(literal_of({1, 2}), literal_of({-6, -6}))); },
      [] { return List_Ptr(std::make_unique<Set_Size_List>(literal_of({1, 2}), constant(2))); },
      [] { return List_Ptr(std::make_unique<Size_List>(literal_of({1, 2}), 2)); },
      [] { return List_Ptr(std::make_unique<Sort_List>(literal_of({-6, 2}))); },
      [] { return List_Ptr(std::make_unique<Rsort_List>(literal_of({-6, 2}))); },
      [] { return make_constant_join_list({4, 5}, literal_of({-6})); },
      [] { return make_join_constant_list(literal_of({-6}), {-4, 5}); },
      [] { return List_Ptr(std::make_unique<Copy_List>(literal_of({-6, 2}), 3)); },
      [] { return List_Ptr(std::make_unique<Part_Copy_List>(literal_of({-6, 2}), 3)); },
      [] { return List_Ptr(std::make_unique<Duplicate_List>(literal_of({-6, 2}), 3)); },
      [] { return List_Ptr(std::make_unique<Repeat_List>(literal_of({-6, 2}), 3)); },
      [] { return List_Ptr(std::make_unique<Repeat_Expr_List>(die(6), 3)); },
      [] { return List_Ptr(std::make_unique<Weave_List>(literal_of({-6, 2}), 2)); },
      [] { return List_Ptr(std::make_unique<Head_List>(literal_of({-6, 2}), 3)); },
      [] { return List_Ptr(std::make_unique<Tail_List>(literal_of({-6, 2}), 1)); },
      [] { return List_Ptr(std::make_unique<Full_Head_List>(literal_of({-6, 2}), 3)); },
      [] { return List_Ptr(std::make_unique<Full_Tail_List>(literal_of({-6, 2}), 1)); },
  };
  const Live_Counts before;
  for (const auto& make : makers) {
    List_Ptr node = make();
    list_test::expect_list_round_trip(*node);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(ExprList, StateReadersRejectMalformedRecords) {
  register_test_readers();
  // An empty literal fails its length check; a negative count is not a number of elements.
  std::istringstream empty("4\n{..}\n0\n");
  List_Ptr node;
  EXPECT_THROW(read_state_list_expression(empty, node), std::runtime_error);
  std::istringstream negative("4\n{..}\n-1\n");
  EXPECT_THROW(read_state_list_expression(negative, node), std::runtime_error);
  std::istringstream unknown("7\nnothing\n");
  EXPECT_THROW(read_state_list_expression(unknown, node), std::logic_error);
  EXPECT_EQ(node, nullptr);
}

}  // namespace
