// The list call forms with several arguments of mixed kinds: each form's live rows with their
// operands and defaults, the refusal of rows whose node is not available yet, the word boundary
// of names, the purity gates of the forms and the contexts of the two arguments of copy_size.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "array_store.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_list_groups.h"
#include "expr_list_maps.h"
#include "expr_list_numbers.h"
#include "expr_list_ranges.h"
#include "output_capture.h"
#include "parse_list.h"
#include "storage.h"

namespace {

class List_Forms : public Output_Capture {
 protected:
  Rule_Context context;

  void SetUp() override {
    Output_Capture::SetUp();
    make_entry_context(context, false, MAIN_CONTEXT);
  }
  void TearDown() override {
    parse_trace = false;
    Output_Capture::TearDown();
  }

  // The node of a list expression that must take the whole text.
  List_Ptr whole_list(const std::string& text) {
    Parse_Input rest;
    rest = text;
    List_Ptr list = parse_list_expression(rest, &context);
    EXPECT_TRUE(list) << text;
    EXPECT_EQ(rest, "") << text;
    return list;
  }
  std::vector<int64_t> elements(const std::string& text) {
    List_Ptr list = whole_list(text);
    if (!list) return {};
    list->check_length(0, true);
    std::vector<int64_t> out;
    list->evaluate(out, 0, list->size());
    return out;
  }
  std::string failure(const std::string& text) {
    try {
      elements(text);
    } catch (const std::runtime_error& fault) {
      return fault.what();
    }
    return "no failure";
  }
  // A list call tried on its own: true when some call form took it; the input is left as it
  // was when none did.
  bool call_taken(const std::string& text) {
    Parse_Input rest;
    rest = text;
    List_Ptr list = parse_list_call(rest, &context);
    if (!list) {
      EXPECT_EQ(rest, text);
    }
    return list != nullptr;
  }
  static bool is_open_default(const List_Ptr& list, int64_t fill) {
    const auto* constant = dynamic_cast<const Constant_List*>(list.get());
    return constant && constant->values_.empty() && constant->fill_pending_ && constant->fill_value_ == fill;
  }
  static bool is_constant(const Expr_Ptr& expr, int64_t value) {
    const auto* constant = dynamic_cast<const Constant_Expr*>(expr.get());
    return constant && constant->number_ == value;
  }
  // A range row written without its list: its class, the start i, the length j, the default list.
  template <class Node>
  void expect_range_operands(const std::string& text, int64_t i, int64_t j) {
    List_Ptr list = whole_list(text);
    auto* node = dynamic_cast<Node*>(list.get());
    ASSERT_TRUE(node) << text;
    EXPECT_TRUE(is_constant(node->expr1_, i)) << text;
    EXPECT_TRUE(is_constant(node->expr2_, j)) << text;
    EXPECT_TRUE(is_open_default(node->list_, 0)) << text;
  }
};

// The live rows, evaluated: each form with its arguments written, left out and braced.
TEST_F(List_Forms, LiveRowsGiveTheirValues) {
  const struct {
    const char* text;
    std::vector<int64_t> values;
  } cases[] = {
      // Two lists: copy_size yields its first list with the length of the second.
      {"copy_size({1,2},{3,4})", {1, 2}},
      {"copy_size(,{3,4,5})", {0, 0, 0}},
      {"copy_size{7}", {7}},
      // A list and an integer.
      {"set_size(,5)", {0, 0, 0, 0, 0}},
      {"set_size({4,5},2)", {4, 5}},
      {"sign{1,-2,0}", {1, -1, 0}},
      {"sign({1,-2,0},7)", {1, -1, 7}},
      {"mask_repeat({1,0,2},4)", {4, 0, 4}},
      {"xmask_repeat({1,0,2},4)", {1, 4, 2}},
      {"xn_ary({60,60,24},3725)", {5, 2, 1}},
      {"set_size(xn_ary(,13),4)", {1, 0, 1, 1}},
      // An integer and a list.
      {"factors(12,{2,3})", {2, 1}},
      {"factors(360,{2,3,5,7})", {3, 2, 1, 0}},
      {"bursts({4,4,0,0,4,4,4},1)", {0, 1, -1, -1, 0, 1, 2}},
      {"bursts{4,4,0}", {0, 1, 0}},
      {"sort_pattern({1,1,3},1)", {0, 0, 2}},
      {"sort_pattern{1,1,3}", {0, 0, 1}},
      {"rsort_pattern{5,1,5,3}", {0, 2, 0, 1}},
      // Two integers and a list: the range [i, i + j) of the list, its length left out to the end.
      {"bursts_range(2,3,{7,7,7,7,1})", {0, 0, 0, 1, 0}},
      {"counts_range(1,3,{2,2,5,2,5})", {0, 2, 1, 2, 0}},
      {"counts_range(1,,{2,2,5,2,5})", {0, 2, 2, 2, 2}},
      {"unique_range(,,{3,3,1})", {0, 0, 1}},
      {"sets_range(0,2,{4,4,1})", {2, 0, 0}},
      {"set_size(counts_range,2)", {2, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(elements(c.text), c.values) << c.text;
}

// Left-out arguments: the default list of open length with the row's fill value and the
// constants of the row's defaults.
TEST_F(List_Forms, LeftOutArgumentsTakeTheRowDefaults) {
  {
    List_Ptr list = whole_list("set_size(,5)");
    auto* node = dynamic_cast<Set_Size_List*>(list.get());
    ASSERT_TRUE(node);
    EXPECT_TRUE(is_open_default(node->list_, 0));
    EXPECT_TRUE(is_constant(node->expr_, 5));
  }
  {
    List_Ptr list = whole_list("sign{1,-2,0}");
    auto* node = dynamic_cast<Double_Sign_List*>(list.get());
    ASSERT_TRUE(node);
    EXPECT_TRUE(dynamic_cast<Expression_List*>(node->list_.get()));
    EXPECT_TRUE(is_constant(node->expr_, 0));
  }
  {
    List_Ptr list = whole_list("factors");
    auto* node = dynamic_cast<Factors_List*>(list.get());
    ASSERT_TRUE(node);
    EXPECT_TRUE(is_constant(node->expr_, 0));
    EXPECT_TRUE(is_open_default(node->list_, 0));
  }
  {
    List_Ptr list = whole_list("xn_ary(,13)");
    auto* node = dynamic_cast<Mixed_N_Ary_List*>(list.get());
    ASSERT_TRUE(node);
    EXPECT_TRUE(is_open_default(node->list_, 2));
    EXPECT_TRUE(is_constant(node->expr_, 13));
  }
  {
    List_Ptr list = whole_list("copy_size(,{1,2})");
    auto* node = dynamic_cast<Copy_Size_List*>(list.get());
    ASSERT_TRUE(node);
    EXPECT_TRUE(is_open_default(node->list1_, 0));
    EXPECT_TRUE(dynamic_cast<Expression_List*>(node->list2_.get()));
  }
  expect_range_operands<Counts_Range_List>("counts_range(1)", 1, INT64_MAX);
  expect_range_operands<Separate_Runs_Range_List>("xruns_range", 0, INT64_MAX);
  expect_range_operands<Bursts_Range_List>("bursts_range(,2)", 0, 2);
  {
    List_Ptr list = whole_list("bursts{4}");
    auto* node = dynamic_cast<Bursts_List*>(list.get());
    ASSERT_TRUE(node);
    EXPECT_TRUE(dynamic_cast<Expression_List*>(node->list_.get()));
    EXPECT_TRUE(is_constant(node->expr_, 0));
  }
  // Names that begin with another row's name: each builds its own row's node.
  EXPECT_TRUE(dynamic_cast<Sets_Range_List*>(whole_list("sets_range(0,2,{1})").get()));
  EXPECT_TRUE(dynamic_cast<Rsort_Pattern_List*>(whole_list("rsort_pattern{1}").get()));
}

// qinit is the initial array as it stands while the call is parsed; without one it is a list
// that fails when evaluated.
TEST_F(List_Forms, InitialArrayIsFixedWhenParsed) {
  clear_array();
  EXPECT_EQ(failure("qinit"), "Empty array.");
  EXPECT_TRUE(dynamic_cast<Error_List*>(whole_list("qinit").get()));
  EXPECT_EQ(failure("set_size(qinit,2)"), "Empty array.");
  define_array({3, 1, 2});
  List_Ptr list = whole_list("qinit()");
  array_initial_ = {9};
  list->check_length(0, true);
  std::vector<int64_t> out;
  list->evaluate(out, 0, list->size());
  EXPECT_EQ(out, (std::vector<int64_t>{3, 1, 2}));
  EXPECT_EQ(elements("qinit"), (std::vector<int64_t>{9}));
  clear_array();
}

// One refused row of each form, and rows that share the start of another row's name: the
// refusal names the row, before its numbers and arguments are read, and ends the search.
TEST_F(List_Forms, RowsWithoutTheirNodeAreRefusedByName) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"eval_list", "eval_list"},
      {"seeds()", "seeds"},
      {"pair(3)", "pair"},
      {"merge({1,3},{2,4})", "merge"},
      {"merge{1,3}", "merge"},
      {"pow(,{1,2,3})", "pow"},
      {"ratio(1,2)", "ratio"},
      {"fraction({1,2},3)", "fraction"},
      {"ratio_iadd({1,2},1)", "ratio_iadd"},
      {"xtile_rot({1},1)", "xtile_rot"},
      {"xreplace_eq({1},0,{2})", "xreplace_eq"},
      {"max_die_dist3({1,1},2)", "max_die_dist"},
      {"max_die_dist0({1,1},2)", "max_die_dist"},
      {"grid_adj[4][5]({1},1)", "grid_adj"},
      {"rotate(2)", "rotate"},
      {"combin_dist(2,{2,1})", "combin_dist"},
      {"pool_select_dist(1,{1})", "pool_select_dist"},
      {"qvset(0,{1,2})", "qvset"},
      {"set(1)", "set"},
      {"sort_range(0,2,{1})", "sort_range"},
      {"reverse_range(1)", "reverse_range"},
      {"shuffle_range(1,2,{1,2,3,4})", "shuffle_range"},
      {"clamp{1,5,9}", "clamp"},
      {"reorder({1},{2},1)", "reorder"},
      {"combin_range(2,5)", "combin_range"},
      {"fill_range(1)", "fill_range"},
      {"rfraction(0.5,2)", "rfraction"},
      {"debug(\"x\",{1})", "debug"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure(c.text), std::string("Function ") + c.name + " is not available yet.") << c.text;
}

TEST_F(List_Forms, LetterOrUnderscoreAfterANameMatchesNoRow) {
  for (const char* text : {"copy_sizex({1},{2})", "mergex({1},{2})", "set_size_x(,1)", "factorsx(1,{2})"})
    EXPECT_FALSE(call_taken(text)) << text;
  // A digit ends the name: merge2 is the bare form of merge.
  EXPECT_EQ(failure("merge2"), "Function merge is not available yet.");
}

TEST_F(List_Forms, ArgumentFaults) {
  EXPECT_EQ(failure("set_size({1},2,3)"), "Missing )");
  EXPECT_EQ(failure("copy_size({1},{2}"), "Missing )");
  EXPECT_EQ(failure("factors(1,{2}x"), "Unexpected name x.");
  EXPECT_EQ(failure("sign({1},2"), "Missing )");
}

// Random, semi-impure and impure rows are known only where their class is open.
TEST_F(List_Forms, PurityGatesOfTheForms) {
  const char* const random_calls[] = {"shuffle_range(1,2,{1})", "select_dist(1,{1})", "combin_range(1,2,3,{1})",
                                      "permut_range(1,2,3,{1})", "combin_dist(1,{1})"};
  const char* const main_only_calls[] = {"pool_select_dist(1,{1})", "debug(\"x\",{1})", "pool_combin_dist(1,{1})",
                                         "seeds"};
  for (const Context_Kind kind : {FILTER_CONTEXT, CONSTANT_CONTEXT}) {
    make_entry_context(context, false, kind);
    for (const char* text : random_calls) EXPECT_FALSE(call_taken(text)) << text << " in " << kind;
    for (const char* text : main_only_calls) EXPECT_FALSE(call_taken(text)) << text << " in " << kind;
    EXPECT_FALSE(call_taken("qinit")) << kind;
  }
  make_entry_context(context, false, EVALUATE_CONTEXT);
  for (const char* text : random_calls) EXPECT_THROW(call_taken(text), std::runtime_error) << text;
  for (const char* text : main_only_calls) EXPECT_FALSE(call_taken(text)) << text;
  EXPECT_FALSE(call_taken("qinit"));
  for (const Context_Kind kind : {MAIN_CONTEXT, USER_FUNCTION_CONTEXT}) {
    make_entry_context(context, false, kind);
    for (const char* text : main_only_calls) EXPECT_THROW(call_taken(text), std::runtime_error) << text;
    EXPECT_TRUE(call_taken("qinit")) << kind;
  }
  // The semi-impure rows use the array: known in the main expression, not in a filter.
  make_entry_context(context, false, FILTER_CONTEXT);
  EXPECT_FALSE(call_taken("qvset(0,{1,2})"));
}

// The repure step raises the permissions of the call for its second list only.
TEST_F(List_Forms, CopySizeAdmitsRandomBuiltInsInItsSecondListOnly) {
  make_entry_context(context, false, CONSTANT_CONTEXT);
  EXPECT_EQ(elements("copy_size({1,2},die{6,6})"), (std::vector<int64_t>{1, 2}));
  EXPECT_NE(failure("copy_size(die{6,6},{1,2})"), "no failure");
  EXPECT_NE(failure("copy_size({1,2},{1})+die{6,6}"), "no failure");
  // A pure two-list row matched first leaves the permissions as they were.
  make_entry_context(context, false, FILTER_CONTEXT);
  EXPECT_FALSE(call_taken("die{6,6}"));
}

// The trace of a list term that reaches the two-list form without one of its names: the two
// table rules stand one level below the dispatcher; a pure name stops before the repure table.
TEST_F(List_Forms, TraceOfTheTwoListForm) {
  // The indentation of the first trace line of the rule, -1 when it has none.
  const auto depth_of = [](const std::string& trace, const std::string& rule) -> long {
    size_t start = 0;
    while (start < trace.size()) {
      const size_t end = trace.find('\n', start);
      const std::string line = trace.substr(start, end - start);
      const size_t name = line.find_first_not_of(' ');
      if (name != std::string::npos && line.compare(name, rule.size() + 1, rule + ":") == 0)
        return static_cast<long>(name);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return -1;
  };
  make_entry_context(context, true, MAIN_CONTEXT);
  Parse_Input rest;
  rest = "set_size(,1)";
  parse_list_call(rest, &context);
  std::string trace = console.str();
  const long form = depth_of(trace, "double-list-lfunction-expr");
  const long dispatcher = depth_of(trace, "double-list-lfunction");
  const long pure = depth_of(trace, "pure-double-list-lfunction");
  const long repure = depth_of(trace, "repure-double-list-lfunction");
  ASSERT_GE(form, 0) << trace;
  EXPECT_GT(dispatcher, form) << trace;
  EXPECT_GT(pure, dispatcher) << trace;
  EXPECT_EQ(pure, repure) << trace;
  console.str("");
  make_entry_context(context, true, MAIN_CONTEXT);
  rest = "merge{1}";
  EXPECT_THROW(parse_list_call(rest, &context), std::runtime_error);
  trace = console.str();
  EXPECT_GE(depth_of(trace, "pure-double-list-lfunction"), 0) << trace;
  EXPECT_EQ(depth_of(trace, "repure-double-list-lfunction"), -1) << trace;
}

}  // namespace
