// Tests of list_result, xlist_result and vlcount: what they queue and return in both modes,
// what vlcount sees of earlier list results, marks and state records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "expr_constant.h"
#include "expr_result_lists.h"
#include "results_test_support.h"
#include "state.h"
#include "thrown_message.h"

namespace {

class List_Result_Term_Test : public Results_Test {
 protected:
  void TearDown() override {
    Results::pending_list_count_ = 0;
    Results_Test::TearDown();
  }
  static std::vector<std::vector<int64_t>> queued() {
    return {Results::pending_lists_.begin(),
            Results::pending_lists_.begin() + static_cast<std::ptrdiff_t>(Results::pending_list_count_)};
  }
};

std::string list_term_text(const Expression& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}

TEST_F(List_Result_Term_Test, AddersQueueTheirListAndReturnItsLength) {
  const struct {
    Expr_Ptr node;
    const char* printed;
    int64_t value;
    std::vector<int64_t> queued;
    int64_t lower, upper;
  } cases[] = {
      {make_node<List_Add_Value>(new_constant_list({1, 2})), "list_result({1,2})", 2, {1, 2}, 2, 2},
      {make_node<Part_List_Add_Value>(new_constant_list({3, 0, 5, 0, 0})), "xlist_result({3,0,5,0,0})", 3, {3, 0, 5}, 0,
       5},
      {make_node<Part_List_Add_Value>(new_constant_list({0, 0})), "xlist_result({0,0})", 0, {}, 0, 2},
  };
  EXPECT_TRUE(list_results_added());
  for (const auto& c : cases) {
    EXPECT_EQ(list_term_text(*c.node), c.printed);
    EXPECT_EQ(c.node->lower_bound(), c.lower) << c.printed;
    EXPECT_EQ(c.node->upper_bound(), c.upper) << c.printed;
    EXPECT_EQ(c.node->flags(), 0x18u) << c.printed;
    EXPECT_FALSE(c.node->is_deterministic()) << c.printed;
    int64_t iteration = 0, number = 0, capacity = 100;
    EXPECT_EQ(c.node->count_outcomes(capacity, false), 1) << c.printed;
    EXPECT_EQ(c.node->evaluate(), c.value) << c.printed;
    EXPECT_EQ(c.node->evaluate_exact(iteration, number), c.value) << c.printed;
    EXPECT_EQ(queued(), (std::vector<std::vector<int64_t>>{c.queued, c.queued})) << c.printed;
    Results::pending_list_count_ = 0;
  }
}

// Each evaluation sees the list results of the earlier ones, never its own.
TEST_F(List_Result_Term_Test, CountSeesTheEarlierListResults) {
  Expr_Ptr count = make_node<List_Count_Value>(new_constant_list({1, 2}));
  Expr_Ptr add = make_node<List_Add_Value>(new_constant_list({1, 2}));
  EXPECT_TRUE(list_statistics_read());
  std::vector<int64_t> values;
  for (int k = 0; k < 3; ++k) {
    values.push_back(count->evaluate() + add->evaluate());
    Results::evaluation_weight_ = 1;
    Results::flush_pending_results();
    Results::add_integer_result(values.back(), 1);
  }
  EXPECT_EQ(values, (std::vector<int64_t>{2, 3, 4}));
  EXPECT_EQ(make_node<List_Count_Value>(new_constant_list({1, 2, 0}))->evaluate(), 0);
  EXPECT_EQ(count->flags(), 0x10u);
  EXPECT_TRUE(count->affects_statistics());
  int64_t capacity = 100;
  EXPECT_EQ(thrown_message([&] { count->count_outcomes(capacity, false); }),
            "Function vlcount is not allowed in exact mode.");
}

TEST_F(List_Result_Term_Test, StateRecordsReadBackAndSetTheUseFlags) {
  register_all_state_readers();
  const Expr_Ptr nodes[] = {make_node<List_Add_Value>(new_constant_list({4})),
                            make_node<Part_List_Add_Value>(new_constant_list({4, 0})),
                            make_node<List_Count_Value>(new_constant_list({1, 2}))};
  for (const Expr_Ptr& node : nodes) {
    std::stringstream state;
    node->write_state(state);
    clear_use_flags();
    Expr_Ptr copy = read_state_expression(state);
    ASSERT_TRUE(copy);
    EXPECT_EQ(list_term_text(*copy), list_term_text(*node));
    EXPECT_EQ(state.peek(), EOF);
  }
  EXPECT_TRUE(list_statistics_read());
  EXPECT_FALSE(list_results_added());
}

}  // namespace
