// Built-in calls over lists: the one-list integer built-ins (their rows, the left-out list, the
// word boundary of names, the purity classes), the list argument reader with its marks, and the
// number call forms of list built-ins (numbers after the name, braced and bracketed arguments,
// defaults and failures), and the highest three of four dice end to end.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "expr_list.h"
#include "expr_value.h"
#include "output_capture.h"
#include "parse_integer.h"
#include "parse_list.h"
#include "storage.h"

namespace {

class List_Builtins : public Output_Capture {
 protected:
  Rule_Context context;

  void SetUp() override {
    Output_Capture::SetUp();
    make_entry_context(context, false, MAIN_CONTEXT);
    clear_marks();
  }
  void TearDown() override {
    clear_marks();
    Output_Capture::TearDown();
  }
  static void clear_marks() {
    bound_variables = 0;
    array_in_use = real_array_in_use = false;
    loop_index_stack.clear();
  }

  // An integer built-in call; the text left over is stored in rest.
  Expr_Ptr integer_call(const std::string& text, Parse_Input& rest) {
    rest = text;
    return parse_integer_call(rest, &context);
  }
  int64_t integer_value(const std::string& text) {
    Parse_Input rest;
    Expr_Ptr node = integer_call(text, rest);
    EXPECT_TRUE(node) << text;
    EXPECT_EQ(rest, "") << text;
    if (!node) return INT64_MIN;
    node->check_length(true);
    return node->evaluate();
  }
  std::string integer_failure(const std::string& text) {
    try {
      integer_value(text);
    } catch (const std::runtime_error& failure) {
      return failure.what();
    }
    return "no failure";
  }

  List_Ptr list_call(const std::string& text, Parse_Input& rest) {
    rest = text;
    return parse_list_expression(rest, &context);
  }
  static std::vector<int64_t> elements(List_Expression& list) {
    list.check_length(0, true);
    std::vector<int64_t> out;
    list.evaluate(out, 0, list.size());
    return out;
  }
  std::string list_failure(const std::string& text) {
    try {
      Parse_Input rest;
      if (List_Ptr list = list_call(text, rest)) elements(*list);
    } catch (const std::runtime_error& failure) {
      return failure.what();
    }
    return "no failure";
  }
  template <class Node>
  static std::string printed(const Node& node) {
    std::ostringstream out;
    node.print(out);
    return out.str();
  }
};

// ---- One-list integer built-ins ----

TEST_F(List_Builtins, OneListBuiltinsReduceTheirList) {
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"sum{1,2,3}", 6},       {"safe_sum{4,-1}", 3},    {"product{2,3,4}", 24},  {"xproduct{2,3,0,0}", 6},
      {"max{4,9,2}", 9},       {"min{4,9,2}", 2},        {"first{4,9,2}", 4},     {"last{4,9,2}", 2},
      {"xfirst{5}", 5},        {"xlast{5,6}", 6},        {"unique_max{1,3,3}", 0}, {"unique_min{1,3,3}", 1},
      {"size{4,5,6}", 3},      {"sum(){1}", 0},
  };
  for (const auto& c : cases) {
    Parse_Input rest;
    Expr_Ptr node = integer_call(c.text, rest);
    ASSERT_TRUE(node) << c.text;
    node->check_length(true);
    EXPECT_EQ(node->evaluate(), c.value) << c.text;
  }
  Parse_Input rest;
  EXPECT_EQ(printed(*integer_call("max{4,9,2}", rest)), "max({4,9,2})");
}

// A list left out has no elements: a function with a value over no elements yields it, the
// others fail as they do over any list without elements.
TEST_F(List_Builtins, LeftOutListHasNoElements) {
  const struct {
    const char* text;
    int64_t value;
  } values[] = {{"sum", 0},        {"sum()", 0},        {"safe_sum", 0},   {"product", 1}, {"xproduct", 1},
                {"unique_max", 1}, {"unique_min()", 1}, {"size", 0}};
  for (const auto& c : values) EXPECT_EQ(integer_value(c.text), c.value) << c.text;
  for (const char* text : {"first", "last", "max()", "min", "xfirst", "xlast"})
    EXPECT_EQ(integer_failure(text), "Invalid list length.") << text;
  EXPECT_EQ(integer_failure("sum{1"), "Missing }");
}

TEST_F(List_Builtins, NamesEndWhereNoLetterOrUnderscoreFollows) {
  Parse_Input rest;
  for (const char* text : {"sums{1}", "maxi{1}", "tail3{1}"}) {
    EXPECT_FALSE(integer_call(text, rest)) << text;
    EXPECT_EQ(rest, text);
  }
  // `sum` does not take sum_range: the later form holding that name is the one that answers.
  Expr_Ptr range = integer_call("sum_range(0,2,{1})", rest);
  ASSERT_TRUE(range);
  EXPECT_EQ(printed(*range), "sum_range(0,2,{1})");
  // A digit does not continue the name: `sum` takes no list here and 2{1,2} is left.
  Expr_Ptr node = integer_call("sum2{1,2}", rest);
  ASSERT_TRUE(node);
  EXPECT_EQ(rest, "2{1,2}");
}

TEST_F(List_Builtins, ConstantTextsFindThePureNamesAndSize) {
  make_entry_context(context, false, CONSTANT_CONTEXT);
  EXPECT_EQ(integer_value("sum{2,5}"), 7);
  EXPECT_EQ(integer_value("size{2,5}"), 2);
}

TEST_F(List_Builtins, TraceShowsEveryTableTried) {
  make_entry_context(context, true, MAIN_CONTEXT);
  Parse_Input rest;
  integer_call("size{1}", rest);
  const std::string trace = console.str();
  size_t at = 0;
  for (const char* rule : {"list-nfunction", "pure-list-nfunction", "semi-pure-list-nfunction",
                           "output-list-nfunction", "random-list-nfunction", "semi-impure-list-nfunction",
                           "impure-list-nfunction", "repure-list-nfunction", "braced-list"}) {
    at = trace.find(rule, at);
    EXPECT_NE(at, std::string::npos) << rule << " in\n" << trace;
  }
  parse_trace = false;
}

// ---- The list argument reader ----

struct Seen_Marks {
  uint32_t bound = 0;
  bool array = false;
  bool real_array = false;
  size_t loops = 0;
  bool ran = false;
};
Seen_Marks seen;

List_Ptr record_marks(Parse_Input&, const Rule_Context*) {
  seen = {bound_variables, array_in_use, real_array_in_use, loop_index_stack.size(), true};
  return nullptr;
}

List_Ptr failing_rule(Parse_Input&, const Rule_Context*) { throw std::runtime_error("Invalid list term."); }

TEST_F(List_Builtins, ListArgumentsRaiseTheirMarksWhileTheRuleRuns) {
  Function_Entry row{.name = "test", .binds_variable = true, .marks_array = true, .marks_real_array = true,
                     .loop_argument = 2, .second_loop_argument = 2, .defaults = {0, 7}};
  Argument_Frame frame(row);
  frame.call_.variable_number = 4;
  bound_variables = 1u << 1;  // bound by an enclosing call
  Parse_Input input("{1}");

  seen = {};
  List_Ptr left_out = parse_list_call_argument(input, nullptr, frame, 2, &context);
  EXPECT_FALSE(seen.ran);
  EXPECT_EQ(bound_variables, 1u << 1);
  EXPECT_FALSE(array_in_use);
  EXPECT_TRUE(is_left_out_list(*left_out));

  List_Ptr taken = parse_list_call_argument(input, record_marks, frame, 2, &context);
  EXPECT_EQ(seen.bound, (1u << 1) | (1u << 4));
  EXPECT_TRUE(seen.array && seen.real_array);
  EXPECT_EQ(seen.loops, 2u);
  EXPECT_EQ(bound_variables, 1u << 1);
  EXPECT_FALSE(array_in_use || real_array_in_use);
  EXPECT_TRUE(loop_index_stack.empty());
  // The rule found nothing: the default list of position 2, filled once a length is given.
  ASSERT_TRUE(is_left_out_list(*taken));
  taken->check_length(3, true);
  std::vector<int64_t> out;
  taken->evaluate(out, 0, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{7, 7, 7}));

  EXPECT_THROW(parse_list_call_argument(input, failing_rule, frame, 1, &context), std::runtime_error);
  EXPECT_EQ(bound_variables, 1u << 1);
  EXPECT_FALSE(array_in_use || real_array_in_use);
  EXPECT_TRUE(loop_index_stack.empty());
}

TEST_F(List_Builtins, AfterFirstBindingStartsAtThePositionTwo) {
  Function_Entry row{.name = "test", .binds_variable_after_first = true};
  Argument_Frame frame(row);
  frame.call_.variable_number = 3;
  Parse_Input input;
  parse_list_call_argument(input, record_marks, frame, 1, &context);
  EXPECT_EQ(seen.bound, 0u);
  parse_list_call_argument(input, record_marks, frame, 2, &context);
  EXPECT_EQ(seen.bound, 1u << 3);
  EXPECT_EQ(bound_variables, 0u);
}

// ---- Number call forms of list built-ins ----

TEST_F(List_Builtins, NumberListCallsTakeTheirNumberAndList) {
  const struct {
    const char* text;
    std::vector<int64_t> values;
  } cases[] = {
      {"tail3{5,1,4,2}", {1, 4, 2}},     {"tail[1+2]{5,1,4,2}", {1, 4, 2}}, {"tail2({1,2,3})", {2, 3}},
      {"head2{5,1,4}", {5, 1}},          {"head1_0{1,2,3,4,5,6,7,8,9,10,11}", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"copy2{1,2}", {1, 2, 1, 2}},      {"xcopy3{1,2}", {1, 2, 1}},         {"duplicate2{1,2}", {1, 1, 2, 2}},
      {"repeat2{4}", {4, 4}},            {"size3{1,2,3}", {1, 2, 3}},        {"xhead1{7,8}", {7}},
      {"xtail1{7,8}", {8}},              {"weave2{1,2,3,4}", {1, 3, 2, 4}},  {"tail1(tail2{1,2,3})", {3}},
  };
  for (const auto& c : cases) {
    Parse_Input rest;
    List_Ptr list = list_call(c.text, rest);
    ASSERT_TRUE(list) << c.text;
    EXPECT_EQ(rest, "") << c.text;
    EXPECT_EQ(elements(*list), c.values) << c.text;
  }
}

TEST_F(List_Builtins, LeftOutNumberIsZeroAndLeftOutListHasOpenLength) {
  Parse_Input rest;
  List_Ptr list = list_call("tail{1,2}", rest);
  auto* tail = dynamic_cast<Tail_List*>(list.get());
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->number_, 0);
  list = list_call("head", rest);
  ASSERT_TRUE(dynamic_cast<Head_List*>(list.get()));
  EXPECT_EQ(list_failure("tail2"), "Unknown or invalid list length.");
  EXPECT_EQ(list_failure("tail2()"), "Unknown or invalid list length.");
}

TEST_F(List_Builtins, NumberListFailures) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"head0{1}", "Invalid constant."},   {"copy[0]{1}", "Invalid constant."}, {"tail[-1]{1}", "Invalid constant."},
      {"weave{1,2}", "Invalid constant."}, {"tail[]{1}", "Invalid suffix."},    {"tail[2{1}", "Missing ]"},
      {"tail2(", "Missing )"},             {"tail2({1,2}", "Missing )"},        {"tail2({1}x", "Unexpected name x."},
      {"tail99999999999999999999{1}", "Invalid number."},
  };
  for (const auto& c : cases) EXPECT_EQ(list_failure(c.text), c.message) << c.text;
}

TEST_F(List_Builtins, UnknownNamesLeaveTheInput) {
  for (const char* text : {"tails3{1}", "tail_x{1}"}) {
    Parse_Input rest;
    EXPECT_FALSE(list_call(text, rest)) << text;
    EXPECT_EQ(rest, text);
  }
}

TEST_F(List_Builtins, RowsWithoutTheirNodeSayTheyAreNotAvailable) {
  EXPECT_EQ(list_failure("fold2{1,2}"), "Function fold is not available yet.");
  EXPECT_EQ(list_failure("select3{1}"), "Function select is not available yet.");
}

// The highest three of four dice, summed: every total lies in 3 to 18 and the mean is near
// 12.24.
TEST_F(List_Builtins, HighestThreeOfFourDice) {
  Parse_Input rest;
  List_Ptr list = list_call("tail3(sort(4d6))", rest);
  ASSERT_TRUE(list);
  EXPECT_EQ(rest, "");
  Sum_Value sum(std::move(list));
  sum.check_length(true);
  sum.reserve();
  const int evaluations = 20000;
  int64_t total = 0;
  for (int k = 0; k < evaluations; ++k) {
    const int64_t value = sum.evaluate();
    ASSERT_GE(value, 3);
    ASSERT_LE(value, 18);
    total += value;
  }
  const double mean = static_cast<double>(total) / evaluations;
  EXPECT_NEAR(mean, 12.2446, 0.1);
}

}  // namespace
