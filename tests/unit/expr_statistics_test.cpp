// Tests of the accessors of the results so far: values on an empty and a filled store, their
// failures, exact-mode refusals, properties and state records.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "evaluate.h"
#include "expr_constant.h"
#include "expr_statistics.h"
#include "results_test_support.h"
#include "state.h"
#include "thrown_message.h"

namespace {

class Result_Accessor_Test : public Results_Test {};

std::string accessor_text(const Expression& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}

struct Accessor_Case {
  std::function<Expr_Ptr()> build;
  const char* printed;
  int64_t empty_value;  // on an empty store
  const char* empty_failure;
  int64_t filled_value;  // after the results 2, 5, 5, 7
};

const Accessor_Case accessor_cases[] = {
    {[] { return make_node<Number_Results>(); }, "number_results()", 0, "", 4},
    {[] { return make_node<Number_Errors>(); }, "number_errors()", 0, "", 0},
    {[] { return make_node<Number_Void>(); }, "number_void()", 0, "", 0},
    {[] { return make_node<Different_Results>(); }, "diff_results()", 0, "", 3},
    {[] { return make_node<Number_Samples>(constant(0)); }, "number_evals(0)", 0, "", 4},
    {[] { return make_node<Number_Samples>(constant(1)); }, "number_evals(1)", 0, "", 4},
    {[] { return make_node<Last_Result>(); }, "result()", 0, "", 7},
    {[] { return make_node<Maximum_Result>(); }, "max_result()", Results::NONE, nullptr, 7},
    {[] { return make_node<Minimum_Result>(); }, "min_result()", Results::INFINITE, nullptr, 2},
    {[] { return make_node<Result_Function>(constant(5), constant(0)); }, "results(5,0)", 0, nullptr, 2},
    {[] { return make_node<Result_Function>(constant(5), constant(-3)); }, "results(5,-3)", 0, nullptr, 3},
    {[] { return make_node<Result_Function>(constant(5), constant(9)); }, "results(5,9)", 0, nullptr, 3},
    {[] { return make_node<Number_List_Results>(); }, "lnumber()", 0, nullptr, 0},
    {[] { return make_node<Different_List_Results>(); }, "ldiff()", 0, nullptr, 0},
    {[] { return make_node<Number_Real_Results>(); }, "number_real()", 0, nullptr, 0},
    {[] { return make_node<Length_List_Results>(constant(0)); }, "llength(0)", 0, "No list results.", 0},
    {[] { return make_node<Length_Count_Function>(constant(-1), constant(0)); }, "lcount(-1,0)", 0,
     "Invalid list results.", 0},
};

// An empty failure text means: fails with an empty message (result() before any outcome).
TEST_F(Result_Accessor_Test, ValuesOnAnEmptyAndAFilledStore) {
  for (const Accessor_Case& c : accessor_cases) {
    Expr_Ptr node = c.build();
    EXPECT_EQ(accessor_text(*node), c.printed);
    if (c.empty_failure != nullptr && std::string(c.printed) == "result()") {
      EXPECT_EQ(thrown_message([&] { node->evaluate(); }), "") << c.printed;
      EXPECT_THROW(node->evaluate(), std::runtime_error);
    } else if (c.empty_failure != nullptr && *c.empty_failure != '\0') {
      EXPECT_EQ(thrown_message([&] { node->evaluate(); }), c.empty_failure) << c.printed;
    } else {
      EXPECT_EQ(node->evaluate(), c.empty_value) << c.printed;
    }
  }
  std::vector<Expr_Ptr> nodes;
  for (const Accessor_Case& c : accessor_cases) nodes.push_back(c.build());
  record({2, 5, 5, 7});
  for (size_t k = 0; k < nodes.size(); ++k) {
    const Accessor_Case& c = accessor_cases[k];
    if (c.empty_failure != nullptr && *c.empty_failure != '\0')
      EXPECT_EQ(thrown_message([&] { nodes[k]->evaluate(); }), c.empty_failure) << c.printed;
    else
      EXPECT_EQ(nodes[k]->evaluate(), c.filled_value) << c.printed;
  }
}

TEST_F(Result_Accessor_Test, ResultRethrowsTheLastErrorAndZeroWeightCountsOnlyAmongAll) {
  Expr_Ptr last = make_node<Last_Result>();
  Expr_Ptr all = make_node<Number_Samples>(constant(0));
  Expr_Ptr positive = make_node<Number_Samples>(constant(1));
  Results::add_error_result("Division by zero.", 1);
  EXPECT_EQ(thrown_message([&] { last->evaluate(); }), "Division by zero.");
  record({4}, 0);
  EXPECT_EQ(last->evaluate(), 4);
  EXPECT_EQ(all->evaluate(), 2);
  EXPECT_EQ(positive->evaluate(), 1);
  EXPECT_EQ(make_node<Number_Errors>()->evaluate(), 1);
}

TEST_F(Result_Accessor_Test, SetNumberIsRecordedWithANewMaximum) {
  Expr_Ptr set = make_node<Recorded_Number>(constant(7));
  record({3});
  recorded_number = 1;
  EXPECT_EQ(set->evaluate(), 7);
  EXPECT_EQ(recorded_number, 7);
  record({9});
  recorded_number = 2;
  record({1});
  EXPECT_EQ(make_node<Maximum_Result_Number>()->evaluate(), 7);
  EXPECT_EQ(make_node<Minimum_Result_Number>()->evaluate(), 2);
  recorded_number = 0;
}

TEST_F(Result_Accessor_Test, ExactModeRefusesTheReadersByName) {
  int64_t capacity = 1000;
  EXPECT_EQ(thrown_message([&] { make_node<Sample_Number>()->count_outcomes(capacity, false); }),
            "Function number is not allowed in exact mode.");
  EXPECT_EQ(thrown_message([&] { make_node<Result_Function>(constant(1), constant(0))->count_outcomes(capacity, false); }),
            "Function results is not allowed in exact mode.");
  int64_t iteration = 0, number = 0;
  EXPECT_EQ(thrown_message([&] { make_node<Length_Count_Function>(constant(1), constant(0))->evaluate_exact(iteration, number); }),
            "Function lcount is not allowed in exact mode.");
  EXPECT_EQ(make_node<Main_Samples>()->count_outcomes(capacity, false), 1);
  EXPECT_EQ(make_node<Recorded_Number>(constant(4))->evaluate_exact(iteration, number), 4);
  EXPECT_EQ(recorded_number, 4);
  recorded_number = 0;
}

TEST_F(Result_Accessor_Test, PropertiesBoundsAndDiscardedValues) {
  EXPECT_EQ(make_node<Sample_Number>()->flags(), 0x10u);
  EXPECT_EQ(make_node<Result_Function>(constant(1), constant(0))->static_flags(), 0x30u);
  EXPECT_EQ(make_node<Recorded_Number>(constant(4))->flags(), 0x18u);
  EXPECT_EQ(make_node<Length_List_Results>(constant(0))->flags(), 0x30u);
  EXPECT_EQ(make_node<Main_Samples>()->lower_bound(), 1);
  EXPECT_EQ(make_node<Sample_Number>()->lower_bound(), 0);
  EXPECT_EQ(make_node<Maximum_Result>()->lower_bound(), -9223372036854775807);
  EXPECT_EQ(make_node<Recorded_Number>(constant(4))->lower_bound(), 4);
  EXPECT_EQ(make_node<Recorded_Number>(constant(4))->upper_bound(), 4);
  EXPECT_FALSE(make_node<Main_Results>()->affects_statistics());
  EXPECT_TRUE(make_node<Sample_Number>()->affects_statistics());
  EXPECT_FALSE(make_node<Recorded_Number>(constant(4))->affects_statistics());
  Expr_Ptr number = make_node<Sample_Number>();
  Any_Expression gone = side_effects(std::move(number));
  EXPECT_FALSE(gone.expr_);
  Expr_Ptr set = make_node<Recorded_Number>(constant(4));
  Any_Expression kept = side_effects(std::move(set));
  ASSERT_TRUE(kept.expr_);
  EXPECT_EQ(accessor_text(*kept.expr_), "set_number(4)");
}

TEST_F(Result_Accessor_Test, StateRecordsReadBackAndSetTheUseFlags) {
  register_all_state_readers();
  std::vector<Expr_Ptr> nodes;
  for (const Accessor_Case& c : accessor_cases) nodes.push_back(c.build());
  nodes.push_back(make_node<Main_Samples>());
  nodes.push_back(make_node<Main_Results>());
  nodes.push_back(make_node<Maximum_Result_Number>());
  nodes.push_back(make_node<Minimum_Result_Number>());
  nodes.push_back(make_node<Sample_Number>());
  nodes.push_back(make_node<Recorded_Number>(constant(3)));
  nodes.push_back(make_node<Number_Lines>(constant(1)));
  for (const Expr_Ptr& node : nodes) {
    std::stringstream state;
    node->write_state(state);
    clear_use_flags();
    Expr_Ptr copy = read_state_expression(state);
    ASSERT_TRUE(copy);
    EXPECT_EQ(accessor_text(*copy), accessor_text(*node));
    EXPECT_EQ(state.peek(), EOF);
  }
  clear_use_flags();
  std::stringstream written;
  make_node<Different_Results>()->write_state(written);
  EXPECT_EQ(written.str(), "12\ndiff_results\n");
  clear_use_flags();
  std::stringstream loaded("12\ndiff_results\n");
  Expr_Ptr copy = read_state_expression(loaded);
  EXPECT_TRUE(results_read());
  EXPECT_TRUE(result_distribution_read());
  EXPECT_FALSE(list_statistics_read());
}

}  // namespace
