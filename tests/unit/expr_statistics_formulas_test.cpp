// Tests of the statistical formulas: values and failures in both evaluation modes, properties,
// the one-length check of two lists and the state records.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "expr_constant.h"
#include "expr_statistics_formulas.h"
#include "expr_real.h"
#include "state.h"
#include "thrown_message.h"

namespace {

Real_Ptr formula_real(double x) { return make_real_constant(x); }
List_Ptr formula_list(std::vector<int64_t> values) { return new_constant_list(values); }

std::string formula_text(const Real_Expression& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}

struct Formula_Case {
  std::function<Real_Ptr()> build;
  const char* printed;
  double value;         // expected value when failure is empty
  double tolerance;     // 0: the very double
  const char* failure;  // "" when it succeeds
};

const char* const INVALID = "Invalid distribution.";
const char* const INVALID_INTERVAL = "Invalid confidence interval.";
constexpr int64_t LARGEST = 9223372036854775807;

const Formula_Case formula_cases[] = {
    {[] { return make_node<Gauss_Pdf_Function>(formula_real(0)); }, "gauss_pdf(0)", 0.3989422804014327, 0, ""},
    {[] { return make_node<Gauss_Pdf_Function>(formula_real(1)); }, "gauss_pdf(1)", 0.2419707245, 1e-10, ""},
    {[] { return make_node<Gauss_Pdf_Function>(formula_real(1e200)); }, "gauss_pdf(1e+200)", 0, 0, ""},
    {[] { return make_node<Gauss_Cdf_Function>(formula_real(0)); }, "gauss_cdf(0)", 0.5, 0, ""},
    {[] { return make_node<Gauss_Cdf_Function>(formula_real(1.959963984540054)); }, "gauss_cdf(1.959963984540054)",
     0.975, 1e-12, ""},
    {[] { return make_node<Gauss_Cdf_Function>(formula_real(-40)); }, "gauss_cdf(-40)", 0, 0, ""},
    {[] { return make_node<Gauss_Inverse_Cdf_Function>(formula_real(0.5)); }, "gauss_inv_cdf(0.5)", 0, 0, ""},
    {[] { return make_node<Gauss_Inverse_Cdf_Function>(formula_real(0.975)); }, "gauss_inv_cdf(0.975)",
     1.959963984540054, 1e-12, ""},
    {[] { return make_node<Gauss_Inverse_Cdf_Function>(formula_real(0.025)); }, "gauss_inv_cdf(0.025)",
     -1.959963984540054, 1e-12, ""},
    {[] { return make_node<Gauss_Inverse_Cdf_Function>(formula_real(0)); }, "gauss_inv_cdf(0)", 0, 0, INVALID},
    {[] { return make_node<Gauss_Inverse_Cdf_Function>(formula_real(1)); }, "gauss_inv_cdf(1)", 0, 0, INVALID},
    {[] { return make_node<Chi_Cdf_Function>(constant(2), formula_real(2), constant(0)); }, "chi_cdf(2,2,0)",
     0.6321205588, 1e-10, ""},
    {[] { return make_node<Chi_Cdf_Function>(constant(2), formula_real(2), constant(1)); }, "chi_cdf(2,2,1)",
     0.3678794412, 1e-10, ""},
    {[] { return make_node<Chi_Cdf_Function>(constant(0), formula_real(0), constant(0)); }, "chi_cdf(0,0,0)", 0.5, 0,
     ""},
    {[] { return make_node<Chi_Cdf_Function>(constant(-1), formula_real(1), constant(0)); }, "chi_cdf(-1,1,0)", 0, 0,
     INVALID},
    {[] { return make_node<Chi_Cdf_Function>(constant(1), formula_real(-0.5), constant(0)); }, "chi_cdf(1,-0.5,0)", 0,
     0, INVALID},
    {[] { return make_node<Binomial_Confidence>(formula_real(0.95), constant(10), constant(0), constant(0)); },
     "binom_conf_bound(0.95,10,0,0)", 0, 0, ""},
    {[] { return make_node<Binomial_Confidence>(formula_real(0.95), constant(10), constant(10), constant(1)); },
     "binom_conf_bound(0.95,10,10,1)", 1, 0, ""},
    {[] { return make_node<Binomial_Confidence>(formula_real(1), constant(10), constant(0), constant(0)); },
     "binom_conf_bound(1,10,0,0)", 0, 0, INVALID_INTERVAL},
    {[] { return make_node<Binomial_Confidence>(formula_real(0.95), constant(0), constant(0), constant(0)); },
     "binom_conf_bound(0.95,0,0,0)", 0, 0, INVALID_INTERVAL},
    {[] { return make_node<Binomial_Confidence>(formula_real(0.95), constant(10), constant(11), constant(0)); },
     "binom_conf_bound(0.95,10,11,0)", 0, 0, INVALID_INTERVAL},
    {[] { return make_node<Uniform_Chi_Sum>(formula_list({10, 10, 10})); }, "chi_sum({10,10,10})", 0, 0, ""},
    {[] { return make_node<Uniform_Chi_Sum>(formula_list({5, 15})); }, "chi_sum({5,15})", 5, 1e-12, ""},
    {[] { return make_node<Uniform_Chi_Sum>(formula_list({0, 0})); }, "chi_sum({0,0})", 0, 0, ""},
    {[] { return make_node<Uniform_Chi_Sum>(formula_list({})); }, "chi_sum({})", 0, 0, ""},
    {[] { return make_node<Uniform_Chi_Sum>(formula_list({3, -1})); }, "chi_sum({3,-1})", 0, 0, INVALID},
    // Counts whose sum passes 64 bits are added exactly.
    {[] { return make_node<Uniform_Chi_Sum>(formula_list({LARGEST, LARGEST})); },
     "chi_sum({9223372036854775807,9223372036854775807})", 0, 0, ""},
    {[] { return make_node<Nonuniform_Chi_Sum>(formula_list({5, 15}), formula_list({1, 1})); },
     "chi_xsum({5,15},{1,1})", 5, 1e-12, ""},
    {[] { return make_node<Nonuniform_Chi_Sum>(formula_list({2, 0, 2}), formula_list({1, 0, 1})); },
     "chi_xsum({2,0,2},{1,0,1})", 0, 0, ""},
    {[] { return make_node<Nonuniform_Chi_Sum>(formula_list({1, 1}), formula_list({1, 0})); },
     "chi_xsum({1,1},{1,0})", 0, 0, INVALID},
    {[] { return make_node<Nonuniform_Chi_Sum>(formula_list({0, 0}), formula_list({1, 1})); },
     "chi_xsum({0,0},{1,1})", 0, 0, ""},
    {[] { return make_node<Nonuniform_Chi_Sum>(formula_list({1}), formula_list({0})); }, "chi_xsum({1},{0})", 0, 0,
     INVALID},
    {[] { return make_node<Nonuniform_Chi_Sum>(formula_list({LARGEST, LARGEST}), formula_list({LARGEST, LARGEST})); },
     "chi_xsum({9223372036854775807,9223372036854775807},{9223372036854775807,9223372036854775807})", 0, 0, ""},
    {[] { return make_node<Real_Ks_Test>(formula_list({1, 0}), formula_list({0, 1})); }, "ks_test({1,0},{0,1})",
     0.7357588823, 1e-10, ""},
    {[] { return make_node<Real_Ks_Test>(formula_list({1, 2}), formula_list({2, 4})); }, "ks_test({1,2},{2,4})", 1, 0,
     ""},
    {[] { return make_node<Real_Ks_Test>(formula_list({0, 0}), formula_list({2, 4})); }, "ks_test({0,0},{2,4})", 0, 0,
     INVALID},
    {[] { return make_node<Real_Ks_Test>(formula_list({1, -1}), formula_list({2, 4})); }, "ks_test({1,-1},{2,4})", 0,
     0, INVALID},
};

TEST(Statistics_Formula, ValuesAndFailuresAlikeInBothModes) {
  for (const Formula_Case& c : formula_cases) {
    Real_Ptr node = c.build();
    EXPECT_EQ(formula_text(*node), c.printed);
    node->reserve();
    for (const bool exact : {false, true}) {
      double value = -1;
      int64_t iteration = 0, number = 0;
      const std::string failure = thrown_message(
          [&] { value = exact ? node->evaluate_exact(iteration, number) : node->evaluate(); });
      EXPECT_EQ(failure, c.failure) << c.printed << (exact ? " exact" : "");
      if (*c.failure != '\0') continue;
      if (c.tolerance == 0)
        EXPECT_EQ(value, c.value) << c.printed << (exact ? " exact" : "");
      else
        EXPECT_NEAR(value, c.value, c.tolerance) << c.printed << (exact ? " exact" : "");
    }
  }
}

TEST(Statistics_Formula, BoundsAndMayFailMarks) {
  EXPECT_EQ(make_node<Gauss_Pdf_Function>(formula_real(3))->upper_bound(), 0.3989422804014327);
  EXPECT_EQ(make_node<Gauss_Cdf_Function>(formula_real(3))->upper_bound(), 1);
  EXPECT_EQ(make_node<Gauss_Inverse_Cdf_Function>(formula_real(0.3))->lower_bound(), -REAL_BOUND);
  EXPECT_EQ(make_node<Uniform_Chi_Sum>(formula_list({1}))->upper_bound(), REAL_BOUND);
  EXPECT_EQ(make_node<Real_Ks_Test>(formula_list({1}), formula_list({1}))->upper_bound(), 1);
  struct Mark_Case {
    Real_Ptr node;
    Property_Word flags, static_flags;
  };
  Mark_Case marks[] = {
      {make_node<Gauss_Pdf_Function>(formula_real(3)), 0, 0},
      {make_node<Gauss_Inverse_Cdf_Function>(formula_real(0.3)), 0x20, 0x20},
      {make_node<Chi_Cdf_Function>(constant(2), formula_real(1), constant(0)), 0, 0x20},
      {make_node<Chi_Cdf_Function>(constant(-2), formula_real(1), constant(0)), 0x20, 0x20},
      {make_node<Chi_Cdf_Function>(constant(2), formula_real(-1), constant(0)), 0x20, 0x20},
      {make_node<Binomial_Confidence>(formula_real(0.9), constant(2), constant(1), constant(0)), 0x20, 0x20},
      {make_node<Uniform_Chi_Sum>(formula_list({1, 2})), 0, 0x20},
      {make_node<Uniform_Chi_Sum>(formula_list({1, -2})), 0x20, 0x20},
      {make_node<Nonuniform_Chi_Sum>(formula_list({1}), formula_list({1})), 0x20, 0x20},
  };
  for (const Mark_Case& m : marks) {
    EXPECT_EQ(m.node->flags(), m.flags) << formula_text(*m.node);
    EXPECT_EQ(m.node->static_flags(), m.static_flags) << formula_text(*m.node);
  }
  EXPECT_TRUE(make_node<Real_Ks_Test>(formula_list({1}), formula_list({1}))->reads_whole_list(0));
  EXPECT_FALSE(make_node<Uniform_Chi_Sum>(formula_list({1}))->affects_statistics());
  int64_t capacity = 100;
  EXPECT_EQ(make_node<Uniform_Chi_Sum>(formula_list({1}))->count_outcomes(capacity, false), 1);
}

TEST(Statistics_Formula, TwoListsOfDifferentLengthsAreRefusedWhenCompiled) {
  Real_Ptr sum = make_node<Nonuniform_Chi_Sum>(formula_list({1, 2}), formula_list({1, 2, 3}));
  EXPECT_EQ(thrown_message([&] { sum->check_length(false); }), "Invalid list length.");
  Real_Ptr test = make_node<Real_Ks_Test>(formula_list({1, 2}), formula_list({1, 2}));
  EXPECT_EQ(thrown_message([&] { test->check_length(true); }), "");
}

TEST(Statistics_Formula, StateRecordsReadBack) {
  register_all_state_readers();
  for (const Formula_Case& c : formula_cases) {
    if (std::string(c.printed).find("{}") != std::string::npos) continue;  // no record of an empty constant list
    std::stringstream state;
    c.build()->write_state(state);
    Real_Ptr copy = read_state_real_expression(state);
    ASSERT_TRUE(copy) << c.printed;
    EXPECT_EQ(formula_text(*copy), c.printed);
    EXPECT_EQ(state.peek(), EOF) << c.printed;
  }
  std::stringstream truncated("7\nchi_cdf\n");
  EXPECT_THROW(read_state_real_expression(truncated), std::logic_error);
}

}  // namespace
