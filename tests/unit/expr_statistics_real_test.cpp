// Tests of the statistics of the results so far: values before and after results, failures,
// the option a Bayes estimate needs, exact-mode refusals, marks and state records.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "expr_constant.h"
#include "expr_statistics.h"
#include "expr_statistics_real.h"
#include "option_use.h"
#include "results_test_support.h"
#include "expr_real.h"
#include "state.h"
#include "thrown_message.h"

namespace {

class Result_Statistic_Test : public Results_Test {};

template <class Node>
std::string statistic_text(const Node& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}

struct Statistic_Case {
  std::function<Real_Ptr()> build;
  const char* printed;
  const char* empty_failure;  // "" when it has a value on an empty store
  double empty_value;
  double filled_value;  // after the results 1, 2, 2, 3
};

const Statistic_Case statistic_cases[] = {
    {[] { return make_node<Real_Total>(); }, "total()", "", 0, 8},
    {[] { return make_node<Mean_Function>(); }, "mean()", "No results.", 0, 2},
    {[] { return make_node<Median_Function>(); }, "median()", "No results.", 0, 2},
    {[] { return make_node<Mode_Function>(constant(1)); }, "mode(1)", "No results.", 0, 2},
    {[] { return make_node<Result_Bound_Function>(constant(0)); }, "result_bound(0)", "No results.", 0, 1},
    {[] { return make_node<Result_Bound_Function>(constant(7)); }, "result_bound(7)", "No results.", 0, 3},
    {[] { return make_node<Relative_Results_Function>(constant(2), constant(0)); }, "results(2,0)", "", 0, 0.5},
    {[] { return make_node<Relative_Results_Function>(constant(2), constant(-1)); }, "results(2,-1)", "", 0, 0.75},
    {[] { return make_node<Relative_Results_Function>(constant(2), constant(5)); }, "results(2,5)", "", 0, 0.75},
    {[] { return make_node<List_Mean_Function>(constant(0)); }, "lmean(0)", "Invalid list results.", 0, 0},
    {[] { return make_node<List_Mode_Function>(constant(0), constant(1)); }, "lmode(0,1)", "Invalid list results.",
     0, 0},
    {[] { return make_node<Real_Mean_Function>(); }, "real_mean()", "No real results.", 0, 0},
    {[] { return make_node<Real_Skewness_Function>(); }, "real_skew()", "No real results.", 0, 0},
    {[] { return make_node<Real_Real_Total>(); }, "real_total()", "", 0, 0},
    {[] { return make_node<Real_Result_Maximum>(); }, "real_max()", "", -1.7976931348623157e308,
     -1.7976931348623157e308},
    {[] { return make_node<Real_Result_Minimum>(); }, "real_min()", "", 1.7976931348623157e308,
     1.7976931348623157e308},
};

TEST_F(Result_Statistic_Test, ValuesBeforeAndAfterResults) {
  for (const Statistic_Case& c : statistic_cases) {
    Real_Ptr node = c.build();
    EXPECT_EQ(statistic_text(*node), c.printed);
    double value = 0;
    EXPECT_EQ(thrown_message([&] { value = node->evaluate(); }), c.empty_failure) << c.printed;
    if (*c.empty_failure == '\0') {
      EXPECT_EQ(value, c.empty_value) << c.printed;
    }
  }
  record({1, 2, 2, 3});
  for (const Statistic_Case& c : statistic_cases) {
    const bool lists_or_reals = std::string(c.empty_failure).find("real") != std::string::npos ||
                                std::string(c.empty_failure).find("list") != std::string::npos;
    double value = 0;
    const std::string failure = thrown_message([&] { value = c.build()->evaluate(); });
    EXPECT_EQ(failure, lists_or_reals ? c.empty_failure : "") << c.printed;
    if (failure.empty()) {
      EXPECT_DOUBLE_EQ(value, c.filled_value) << c.printed;
    }
  }
}

TEST_F(Result_Statistic_Test, IntegerTotalsAndRealExtremesNumbers) {
  Expr_Ptr total = make_node<Total_Function>();
  EXPECT_EQ(total->evaluate(), 0);
  EXPECT_EQ(make_node<Real_Maximum_Result_Number>()->evaluate(), -9223372036854775807);
  EXPECT_EQ(make_node<Real_Minimum_Result_Number>()->evaluate(), -9223372036854775807);
  record({1, 2, 3});
  EXPECT_EQ(total->evaluate(), 6);
  EXPECT_DOUBLE_EQ(make_node<Mean_Function>()->evaluate(), 2);
  EXPECT_DOUBLE_EQ(make_node<Real_Total>()->evaluate(), 6);
  // A total beyond 64 bits is refused rather than cut to its lowest word.
  record({4611686018427387904, 4611686018427387904});
  EXPECT_EQ(thrown_message([&] { total->evaluate(); }), "Invalid result.");
  EXPECT_EQ(statistic_text(*total), "total_results()");
  EXPECT_TRUE(integer_statistics_read());
}

TEST_F(Result_Statistic_Test, BayesEstimatesNeedTheProbabilityOption) {
  Use_Markers::bayes_functions_used = false;
  EXPECT_EQ(thrown_message([] { make_node<Bayes_Mean_Function>(constant(1)); }), "Missing option probability.");
  EXPECT_EQ(thrown_message([] { make_node<Bayes_Bound_Function>(constant(1), constant(0)); }),
            "Missing option probability.");
  EXPECT_FALSE(Use_Markers::bayes_functions_used);
  Scoped_Setting<bool> probability(Parameters::probability, true);
  Real_Ptr bound = make_node<Bayes_Bound_Function>(constant(1), constant(0));
  EXPECT_TRUE(Use_Markers::bayes_functions_used);
  EXPECT_TRUE(confidence_bounds_read());
  EXPECT_EQ(statistic_text(*bound), "bayes_bound(1,0)");
  EXPECT_EQ(bound->upper_bound(), 1);
  EXPECT_EQ(bound->lower_bound(), 0);
  Use_Markers::bayes_functions_used = false;
}

TEST_F(Result_Statistic_Test, RefusedInExactModeAndMarked) {
  int64_t capacity = 100, iteration = 0, number = 0;
  EXPECT_EQ(thrown_message([&] { make_node<List_Mean_Bound_Function>(constant(0), constant(1))->count_outcomes(capacity, false); }),
            "Function lmean_bound is not allowed in exact mode.");
  EXPECT_EQ(thrown_message([&] { make_node<Real_Total>()->evaluate_exact(iteration, number); }),
            "Function total is not allowed in exact mode.");
  EXPECT_EQ(make_node<Real_Total>()->flags(), 0x10u);
  EXPECT_EQ(make_node<Mean_Function>()->flags(), 0x30u);
  EXPECT_EQ(make_node<Standard_Deviation_Function>()->lower_bound(), 0);
  EXPECT_EQ(make_node<Mean_Function>()->lower_bound(), -REAL_BOUND);
  EXPECT_TRUE(make_node<Real_Total>()->affects_statistics());
  Real_Ptr proportion = make_node<Relative_Results_Function>(constant(2), constant(0));
  EXPECT_EQ(proportion->flags(), 0x10u);
  EXPECT_EQ(proportion->static_flags(), 0x30u);
  {
    Scoped_Setting<bool> range(Parameters::range, true);
    EXPECT_EQ(proportion->flags(), 0x30u);
  }
  EXPECT_TRUE(results_read());
  EXPECT_TRUE(result_distribution_read());
  clear_use_flags();
  make_node<Real_Mean_Bound_Function>(constant(1));
  EXPECT_TRUE(real_statistics_read());
  EXPECT_FALSE(list_statistics_read());
  make_node<List_Result_Bound_Function>(constant(0), constant(0));
  EXPECT_TRUE(list_statistics_read());
  EXPECT_EQ(make_node<List_Result_Bound_Function>(constant(0), constant(0))->lower_bound(), -REAL_BOUND);
  Expr_Ptr rmax = make_node<Real_Maximum_Result_Number>();
  EXPECT_FALSE(side_effects(std::move(rmax)).expr_);
  Expr_Ptr total = make_node<Total_Function>();
  EXPECT_TRUE(side_effects(std::move(total)).expr_);
}

TEST_F(Result_Statistic_Test, StateRecordsReadBackAndSetTheUseFlags) {
  register_all_state_readers();
  Scoped_Setting<bool> probability(Parameters::probability, true);
  std::vector<Real_Ptr> nodes;
  for (const Statistic_Case& c : statistic_cases) nodes.push_back(c.build());
  nodes.push_back(make_node<Bayes_Mode_Function>(constant(0)));
  nodes.push_back(make_node<List_Mean_Bound_Function>(constant(2), constant(1)));
  for (const Real_Ptr& node : nodes) {
    std::stringstream state;
    node->write_state(state);
    clear_use_flags();
    Real_Ptr copy = read_state_real_expression(state);
    ASSERT_TRUE(copy);
    EXPECT_EQ(statistic_text(*copy), statistic_text(*node));
    EXPECT_EQ(state.peek(), EOF);
  }
  for (const char* name : {"total_results", "rmax_number", "rmin_number"}) {
    std::stringstream state(std::to_string(std::string(name).size()) + "\n" + name + "\n");
    Expr_Ptr copy = read_state_expression(state);
    ASSERT_TRUE(copy) << name;
    EXPECT_EQ(statistic_text(*copy), std::string(name) + "()");
  }
  clear_use_flags();
  std::stringstream median("6\nmedian\n");
  read_state_real_expression(median);
  EXPECT_TRUE(integer_statistics_read());
  EXPECT_TRUE(result_distribution_read());
  Use_Markers::bayes_functions_used = false;
}

TEST_F(Result_Statistic_Test, RealResultRecordsItsOperandAndRoundsInItsIntegerForm) {
  Expr_Ptr rounded = make_node<Real_Result_Expr_Function>(make_real_constant(-1.5));
  Real_Ptr real = make_node<Real_Result_Function>(make_real_constant(-1.5));
  EXPECT_TRUE(real_results_added());
  EXPECT_EQ(statistic_text(*rounded), "real_result(-1.5)");
  EXPECT_EQ(rounded->evaluate(), -2);
  EXPECT_EQ(real->evaluate(), -1.5);
  int64_t iteration = 0, number = 0;
  EXPECT_EQ(rounded->evaluate_exact(iteration, number), -2);
  EXPECT_EQ(Results::pending_reals_, (std::vector<double>{-1.5, -1.5, -1.5}));
  EXPECT_EQ(rounded->lower_bound(), -2);
  EXPECT_EQ(rounded->flags(), 0x18u);
  EXPECT_EQ(rounded->static_flags(), 0x38u);
  EXPECT_FALSE(real->is_deterministic());
  Scoped_Setting<std::vector<int64_t>> powers(Parameters::real_mean_powers, {1, 0});
  EXPECT_EQ(thrown_message([&] { real->evaluate(); }), "Invalid real result.");
  EXPECT_EQ(rounded->flags(), 0x38u);
  EXPECT_EQ(make_node<Real_Result_Function>(make_real_constant(2.5))->flags(), 0x18u);
  Results::pending_reals_.clear();
}

TEST_F(Result_Statistic_Test, RealResultRecordsReadBackInTheirOwnMaps) {
  register_all_state_readers();
  std::stringstream integer_state, real_state;
  make_node<Real_Result_Expr_Function>(make_real_constant(2.5))->write_state(integer_state);
  make_node<Real_Result_Function>(make_real_constant(2.5))->write_state(real_state);
  clear_use_flags();
  Expr_Ptr rounded = read_state_expression(integer_state);
  Real_Ptr real = read_state_real_expression(real_state);
  ASSERT_TRUE(rounded && real);
  EXPECT_EQ(rounded->evaluate(), 3);
  EXPECT_EQ(statistic_text(*real), "real_result(2.5)");
  EXPECT_TRUE(real_results_added());
  Results::pending_reals_.clear();
}

}  // namespace
