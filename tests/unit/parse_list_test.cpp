// The list grammar: list terms and their values, the nodes the primary builds, the one-list
// built-in calls with their purity gating, list constants and their definitions, the messages
// of the list rules, and exact-mode enumeration of a sorted list of dice.
#include "parse_list.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile.h"
#include "expr_constant.h"
#include "expr_list.h"
#include "expr_random.h"
#include "expr_utils.h"
#include "options.h"
#include "output_capture.h"
#include "parse_top.h"
#include "standin_dice_services.h"
#include "storage.h"
#include "test_printing.h"

namespace {

using Values = std::vector<int64_t>;

// The whole list of a node, its length settled to length (0: its own).
Values values_of(List_Expression& list, size_t length = 0) {
  list.check_length(length, true);
  const size_t size = list.size();
  list.reserve(0, size);
  Values out;
  list.evaluate(out, 0, size);
  return out;
}

class Parse_List : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    clear_stores();
    Parameters::exact = false;
  }
  void TearDown() override {
    clear_stores();
    Output_Capture::TearDown();
  }

  // The tree the list grammar builds for the text, before optimisation; rest is what is left.
  static List_Ptr parsed(const std::string& text, std::string* rest = nullptr, Context_Kind kind = MAIN_CONTEXT) {
    Parse_Input input(text);
    List_Ptr root;
    parse_list_expression_entry(root, input, false, kind);
    if (rest) *rest = std::string(input.view());
    else EXPECT_EQ(input, "") << text;
    return root;
  }
  // The value of the text compiled as a list expression (parsed, checked and optimised).
  static Values value(const std::string& text) {
    List_Compile_Result result;
    compile_list_expression(result, text, parse_list_expression_entry, "List", "list", MAIN_CONTEXT, 0);
    return values_of(*result.root);
  }
  // The message of the parse failure, raw as the rule throws it.
  static std::string failure(const std::string& text, Context_Kind kind = MAIN_CONTEXT,
                             Parse_Entry entry = nullptr) {
    Parse_Input input(text);
    try {
      if (entry) {
        Expr_Ptr root;
        entry(root, input, false, kind);
      } else {
        List_Ptr root;
        parse_list_expression_entry(root, input, false, kind);
      }
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "no failure";
  }
  // The whole input of a main expression: definitions first.
  static void define(const std::string& text) {
    Parse_Input input(text);
    Expr_Ptr root;
    parse_full_expression_entry(root, input, false, MAIN_CONTEXT);
    EXPECT_EQ(input, "") << text;
  }
};

TEST_F(Parse_List, ListTermsEvaluate) {
  const struct {
    const char* text;
    Values values;
  } cases[] = {
      {"{1,2,3}", {1, 2, 3}},      {"{<3>2}", {2, 2, 2}},        {"sort{5,1,3}", {1, 3, 5}},
      {"sort({5,1,3})", {1, 3, 5}}, {"rsort{5,1,3}", {5, 3, 1}},  {"sort(rsort{2,9,4})", {2, 4, 9}},
      {"5[3]", {5, 5, 5}},          {"[2+1][2]", {3, 3}},         {"((({4})))", {4}},
      {"+{6}", {6}},                {"++{6}", {6}},               {"{1};{2}", {2}},
      {"'note';{7}", {7}},          {"~l[{1,2}]", {1, 2}},        {"~i[3]", {3}},
      {"north", {1, 0}},
  };
  for (const auto& c : cases) {
    clear_stores();
    EXPECT_EQ(value(c.text), c.values) << c.text;
  }
}

TEST_F(Parse_List, PrimaryBuildsTheNodeOfEachTerm) {
  // A count before a die builds a list of independent dice; a bare die takes its length from
  // the context; numbers and bracketed integers are copies of open length without a count.
  const List_Ptr three = parsed("3d6");
  const auto* dice = dynamic_cast<const Repeat_Expr_List*>(three.get());
  ASSERT_NE(dice, nullptr);
  EXPECT_EQ(dice->number_, 3);
  EXPECT_NE(dynamic_cast<const Die_Expr*>(dice->expr_.get()), nullptr);

  const List_Ptr bracketed = parsed("[2+1]d6");
  ASSERT_NE(dynamic_cast<const Repeat_Expr_List*>(bracketed.get()), nullptr);
  EXPECT_EQ(bracketed->size(), 3u);

  const List_Ptr open = parsed("d6");
  ASSERT_NE(dynamic_cast<const Repeat_Expr_List*>(open.get()), nullptr);
  EXPECT_EQ(open->size(), 0u);

  const List_Ptr fives = parsed("5");
  ASSERT_NE(dynamic_cast<const Numerical_List*>(fives.get()), nullptr);
  EXPECT_EQ(fives->size(), 0u);
  EXPECT_EQ(values_of(*fives, 4), (Values{5, 5, 5, 5}));

  const List_Ptr fours = parsed("[4]");
  ASSERT_NE(dynamic_cast<const Copy_Expr_List*>(fours.get()), nullptr);
  EXPECT_EQ(values_of(*fours, 2), (Values{4, 4}));

  const List_Ptr sorted = parsed("sort(4d6)");
  const auto* sort = dynamic_cast<const Sort_List*>(sorted.get());
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(sort->list_->size(), 4u);
}

TEST_F(Parse_List, SortOfDiceInBothModes) {
  List_Compile_Result result;
  compile_list_expression(result, "sort(4d6)", parse_list_expression_entry, "List", "list", MAIN_CONTEXT, 0);
  List_Expression& root = *result.root;
  ASSERT_EQ(root.size(), 4u);
  root.reserve(0, 4);
  for (int k = 0; k < 50; ++k) {
    Values out;
    root.evaluate(out, 0, 4);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
    EXPECT_GE(out.front(), 1);
    EXPECT_LE(out.back(), 6);
  }
  int64_t capacity = INT64_MAX;
  const int64_t total = root.count_outcomes(0, 4, capacity, false);
  ASSERT_EQ(total, 1296);
  int64_t sum = 0;
  int64_t all_ones = 0;
  for (int64_t done = 0; done < total; ++done) {
    int64_t iteration = done;
    int64_t number = total;
    Values out;
    root.evaluate_exact(out, 0, 4, 0, 4, iteration, number);
    EXPECT_EQ(iteration, 0);
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(std::is_sorted(out.begin(), out.end()));
    sum += std::accumulate(out.begin(), out.end(), int64_t{0});
    all_ones += out == Values{1, 1, 1, 1};
  }
  EXPECT_EQ(sum, 14 * 1296);
  EXPECT_EQ(all_ones, 1);
}

TEST_F(Parse_List, OneListCallsUseDefaultsAndPurity) {
  // A bare name takes the default list, filled when its length is settled: 2 for die.
  const List_Ptr die = parsed("die");
  ASSERT_NE(dynamic_cast<const Die_List*>(die.get()), nullptr);
  const Values rolls = values_of(*die, 3);
  ASSERT_EQ(rolls.size(), 3u);
  for (int64_t r : rolls) EXPECT_TRUE(r == 1 || r == 2);
  EXPECT_EQ(values_of(*parsed("sort()"), 2), (Values{0, 0}));
  EXPECT_EQ(failure("sort+1"), "Operator + is not available yet.");

  // Random built-ins are not known where random terms are not allowed: nothing is read.
  std::string rest;
  EXPECT_FALSE(parsed("die{6}", &rest, CONSTANT_CONTEXT));
  EXPECT_EQ(rest, "die{6}");
  EXPECT_TRUE(parsed("sort{6}", nullptr, CONSTANT_CONTEXT));
  // Without the random permission a count before a die is a list of that number.
  const List_Ptr number = parsed("3d6", &rest, CONSTANT_CONTEXT);
  EXPECT_NE(dynamic_cast<const Numerical_List*>(number.get()), nullptr);
  EXPECT_EQ(rest, "d6");
  // A letter continues a name; sortx is no call of sort.
  EXPECT_FALSE(parsed("sortx{1}", &rest));
  EXPECT_EQ(rest, "sortx{1}");
}

TEST_F(Parse_List, HeadsTailsCopiesAndRepeats) {
  const struct {
    List_Ptr node;
    Values values;
  } cases[] = {
      {std::make_unique<Head_List>(parsed("{1,2,3}"), 5), {1, 2, 3, 0, 0}},
      {std::make_unique<Tail_List>(parsed("{1,2,3}"), 5), {0, 0, 1, 2, 3}},
      {std::make_unique<Head_List>(parsed("{1,2,3}"), 2), {1, 2}},
      {std::make_unique<Tail_List>(parsed("{1,2,3}"), 2), {2, 3}},
      {std::make_unique<Copy_List>(parsed("{1,2}"), 3), {1, 2, 1, 2, 1, 2}},
      {parsed("[7][3]"), {7, 7, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(values_of(*c.node), c.values);
  // Repeats are independent evaluations: a list of four dice of one side each.
  EXPECT_EQ(values_of(*parsed("4d1")), (Values{1, 1, 1, 1}));
  EXPECT_EQ(values_of(*parsed("[1+1]d1")), (Values{1, 1}));
}

TEST_F(Parse_List, ConstantsAreReadAtParseTime) {
  define_integer_constant(1, 5);
  define_integer_constant(2, 7);
  list_constants_[3] = {4, 8, 9};
  list_variable(4, 2, false, false);
  define_string_constant(5, "abc");
  const struct {
    const char* text;
    Values values;
  } cases[] = {
      {"c12", {5, 7}}, {"c21", {7, 5}}, {"c11", {5, 5}}, {"u3", {4, 8, 9}}, {"u33", {4, 8, 9, 4, 8, 9}},
      {"k33", {3, 3}}, {"s44", {2, 2}}, {"y55", {3, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(values_of(*parsed(c.text)), c.values) << c.text;
    EXPECT_NE(dynamic_cast<const Constant_List*>(parsed(c.text).get()), nullptr) << c.text;
  }
  // A single integer constant is copied, with a count or with the length of its context.
  EXPECT_EQ(values_of(*parsed("c1[2]")), (Values{5, 5}));
  EXPECT_EQ(failure("c13"), "Invalid constant c13.");
  EXPECT_EQ(failure("u1"), "Invalid constant u1.");
}

TEST_F(Parse_List, DefinitionsOfListConstantsAndLengths) {
  define("u12:={1,2,3,4}");
  EXPECT_EQ(list_constants_[1], (Values{1, 2}));
  EXPECT_EQ(list_constants_[2], (Values{3, 4}));
  define("c12:={4}");
  EXPECT_EQ(integer_constants_[1], 4);
  EXPECT_EQ(integer_constants_[2], 4);
  define("c34:={5,6,7}");
  EXPECT_EQ(integer_constants_[3], 5);
  EXPECT_EQ(integer_constants_[4], 6);
  define("s56:={3}");
  EXPECT_EQ(list_variables_[5].size(), 3u);
  EXPECT_EQ(list_variables_[6].size(), 3u);
  define("u7:=u8:={9,9,9}");
  EXPECT_EQ(list_constants_[7], (Values{9, 9, 9}));
  EXPECT_EQ(list_constants_[8], (Values{9, 9, 9}));

  const struct {
    const char* text;
    const char* message;
  } failures[] = {
      {"u34:={1,2,3}", "Invalid list u34 length."},
      {"u1:={5}", "Invalid constant u1."},
      {"u19:={1,2}", "Invalid constant u1."},
      {"s89:={3,4,5}", "Invalid list v89 length."},
      {"s89:={3,-1}", "Invalid number."},
      {"c12:={1,2}", "Invalid constant c12."},
      {"c789:={1,2}", "Invalid constant c789."},
      {"u9:=", "Invalid constant."},
  };
  for (const auto& f : failures)
    EXPECT_EQ(failure(f.text, MAIN_CONTEXT, parse_full_expression_entry), f.message) << f.text;
  // A failed definition of several constants defines none of them.
  EXPECT_TRUE(list_constants_[9].empty());
  EXPECT_EQ(integer_constants_defined_ & (1u << 7), 0u);
}

TEST_F(Parse_List, MessagesOfTheListRules) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"()", "Invalid list term."},
      {"[]", "Invalid term."},
      {"(1", "Missing )"},
      {"[1", "Missing ]"},
      {"5[0]", "Invalid constant."},
      {"5[-1]", "Invalid constant."},
      {"0d6", "Invalid number."},
      {"[0]d6", "Invalid number."},
      {"[2-2]d6", "Invalid number."},
      {"{1};", "Invalid list term."},
      {"'t'", "Missing ;"},
      {"{1}?{2}", "Missing :"},
      {"{1}?{2}:", "Invalid list term."},
      {"sort(1", "Missing )"},
      {"sort(1abs", "Unexpected name abs."},
      // Terms, operators and built-ins whose nodes are not available yet are refused.
      {"{1}+{2}", "Operator + is not available yet."},
      {"{1}#{2}", "Operator # is not available yet."},
      {"{1}<=>{2}", "Operator <=> is not available yet."},
      {"-{1}", "Operator - is not available yet."},
      {"[0-2]d6", "Operator - is not available yet."},
      {"{1}?{2}:{3}", "Operator ? is not available yet."},
      {"{1}??{3}", "Operator ?? is not available yet."},
      {"v1:={1}", "Operator := is not available yet."},
      {"cmat_class{1}", "Function cmat_class is not available yet."},
      {"shuffle{1}", "Function shuffle is not available yet."},
      {"return{1}", "Function return is not available yet."},
      {"switch(1,{2})", "Function switch is not available yet."},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
  EXPECT_EQ(failure("z12", EVAL_LIST_CONTEXT), "Name z12 is not available yet.");
  // Assignments are not read where the context allows none: v1 is then no list term here.
  EXPECT_EQ(failure("v1", CONSTANT_CONTEXT), "no failure");
}

TEST_F(Parse_List, DeepNestingFailsCleanly) {
  const std::string texts[] = {
      std::string(10000, '(') + "{1}" + std::string(10000, ')'),
      std::string(10000, '+') + "{1}",
      [] {
        std::string text;
        for (int k = 0; k < 1000; ++k) text += "sort(";
        return text + "{1}" + std::string(1000, ')');
      }(),
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(failure(text), "Expression too deeply nested.");
    EXPECT_EQ(bound_variables, 0u);
  }
  // The depth is counted afresh by the next parse.
  EXPECT_EQ(value("((({3})))"), (Values{3}));
}

// Names of list variables build their nodes: groups of variables, joined list variables, parts.
TEST_F(Parse_List, VariableNamesBuildTheirNodes) {
  list_variables_[1] = {4, 5, 6, 7};
  list_variables_[2] = {8};
  integer_variables_[1] = 9;
  integer_variables_[2] = 2;
  string_variables_[3] = "abc";
  const struct {
    const char* text;
    const char* printed;
    Values values;
  } cases[] = {
      {"v1", "v1", {4, 5, 6, 7}},          {"v12", "v12", {4, 5, 6, 7, 8}}, {"w12", "w12", {4, 5, 0, 0}},
      {"w1", "w1", {4, 5, 6, 7}},          {"r12", "r12", {9, 2}},          {"r11", "r11", {9, 9}},
      {"t34", "t34", {3, 0}},
  };
  for (const auto& c : cases) {
    const List_Ptr node = parsed(c.text);
    ASSERT_TRUE(node) << c.text;
    EXPECT_EQ(printed(*node), c.printed);
    EXPECT_EQ(values_of(*node), c.values) << c.text;
  }
  EXPECT_EQ(used_integer_variables & 0x6u, 0x6u) << "w12 and r12 mark their integer variables";
}

}  // namespace
