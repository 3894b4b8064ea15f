// The list keyword forms as the grammar reads them: the sorted dice lists they build, the
// messages of faulty forms (with every node released), the forms whose node is not available
// yet, and the cases in which nothing is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "expr_exact_list.h"
#include "options.h"
#include "parse_list.h"
#include "parse_top.h"
#include "storage.h"

namespace {

class List_Keyword_Forms : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_stores();
    Parameters::exact = false;
    Parameters::exact_required = false;
  }
  void TearDown() override {
    clear_stores();
    Parameters::exact = false;
    Parameters::exact_required = false;
  }

  static List_Ptr parsed(const std::string& text, Context_Kind kind = MAIN_CONTEXT) {
    Parse_Input input(text);
    List_Ptr root;
    parse_list_expression_entry(root, input, false, kind);
    EXPECT_EQ(input, "") << text;
    return root;
  }
  static std::string printed(const List_Expression& node) {
    std::ostringstream out;
    node.print(out);
    return out.str();
  }
  static std::string failure(const std::string& text, Context_Kind kind = MAIN_CONTEXT) {
    const int64_t live = Expression::live_count() + List_Expression::live_count();
    std::string message = "no failure";
    try {
      Parse_Input input(text);
      List_Ptr root;
      parse_list_expression_entry(root, input, false, kind);
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
    EXPECT_EQ(Expression::live_count() + List_Expression::live_count(), live) << text;
    return message;
  }
};

TEST_F(List_Keyword_Forms, SortedFormsBuildTheirNodes) {
  const struct {
    const char* text;
    const char* printed;
    bool dice;
    size_t size;
  } cases[] = {
      {"sorted4d6", "sorted4d6", true, 4},
      {"sorted[2+2]dz[6]", "sorted4dz6", false, 4},
      {"sorted1d1", "sorted1d1", true, 1},
      {"sorted9d6", "sorted9d6", true, 9},
  };
  for (const auto& c : cases) {
    const List_Ptr node = parsed(c.text);
    ASSERT_TRUE(node) << c.text;
    if (c.dice)
      EXPECT_NE(dynamic_cast<const Sorted_Multi_Dice*>(node.get()), nullptr) << c.text;
    else
      EXPECT_NE(dynamic_cast<const Sorted_Multi_Random*>(node.get()), nullptr) << c.text;
    EXPECT_EQ(printed(*node), c.printed);
    EXPECT_EQ(node->size(), c.size) << c.text;
  }
}

TEST_F(List_Keyword_Forms, FaultyFormsFailWithTheirMessages) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      // Numbers must be at least 1; lists must be there.
      {"sorted0d6", "Invalid constant."},
      {"sorted4d", "Invalid constant."},
      {"sorted[2-3]d6", "Invalid constant."},
      {"sorted4d[0]", "Invalid constant."},
      {"combine2by", "Invalid constant."},
      // Clause words: none, one the keyword does not take, a missing second clause.
      {"sorted4x6", "Invalid list term."},
      {"combine2{1,2,3}", "Invalid list term."},
      {"sorted4by{1}", "Invalid list term."},
      {"xpartition3by{1}", "Invalid list term."},
      {"split2from4of13", "Invalid list term."},
      {"pattern_dist2from3in4", "Invalid list term."},
      {"multi_combine{1,2}{3,4}", "Invalid list term."},
      {"xmulti_combine2of3{1,2}", "Invalid list term."},
      {"combine2by[]", "Invalid list term."},
      {"selection_from{1,2}{2}", "Missing while"},
      // Without "max" outside exact mode.
      {"selection_from{1,2}while{2}", "Invalid term."},
      // The node's own check in exact mode.
      {"sorted40d40", "no failure"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
  Parameters::exact = true;
  Parameters::exact_required = true;
  EXPECT_EQ(failure("sorted40d40"), "Too large for exact mode.");
}

// Well-formed forms of nodes the program does not have yet are refused after being read in
// full; the exact-mode length of selection_from needs a list of at least two elements.
TEST_F(List_Keyword_Forms, FormsWithoutNodeAreRefusedByName) {
  const struct {
    const char* text;
    const char* form;
  } cases[] = {
      {"combine2by{1,2,3}", "combine[i]by[v]"},
      {"combine_dist2by{1}", "combine_dist[i]by[v]"},
      {"split2from4in13", "split[i]from[j]in[k]"},
      {"split2of6", "split[i]of[j]"},
      {"xpartition3from2", "xpartition[i]from[j]"},
      {"until_sum10select{1,2}", "until_sum[i]select[v]"},
      {"until_sum10d6", "until_sum[i]d[j]"},
      {"selection_dist3dz6", "selection_dist[i]dz[j]"},
      {"selection_list2from{1,2}", "selection_list[i]from[v]"},
      {"selection2by{1,2}", "selection[i]by[v]"},
      {"xmulti_combine2of3from{1,2}", "xmulti_combine[i]of[j]from[v]"},
      {"multi_combine{1,2}by{3,4}", "multi_combine[v]by[w]"},
      {"shuffle_from{1,2}", "shuffle_from[v]"},
      {"selection_from{1,2}while{2}max3", "selection_from[v]while[w]max[i]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure(c.text), std::string("Function ") + c.form + " is not available yet.") << c.text;
  Parameters::exact = true;
  EXPECT_EQ(failure("selection_from{1,2}while{2}"), "Function selection_from[v]while[w]max[i] is not available yet.");
  EXPECT_EQ(failure("selection_from{1}while{2}"), "Invalid term.");
}

TEST_F(List_Keyword_Forms, NothingIsReadWithoutAKeyword) {
  Rule_Context context;
  make_entry_context(context, false, MAIN_CONTEXT);
  for (const char* text : {"sorter4d6", "sortedx", "combine_x2by{1}", "4d6"}) {
    Parse_Input input(text);
    EXPECT_EQ(parse_list_exact(input, &context), nullptr) << text;
    EXPECT_EQ(input, text);
  }
  // Outside the main expression and user functions the keyword forms are not terms at all.
  Parse_Input input("sorted4d6");
  List_Ptr root;
  parse_list_expression_entry(root, input, false, EVALUATE_CONTEXT);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(input, "sorted4d6");
}

}  // namespace
