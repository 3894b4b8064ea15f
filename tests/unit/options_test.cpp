#include "options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <stdexcept>

#include "output_streams.h"

namespace {

std::string option_failure_text(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& caught) {
    return caught.what();
  }
  return "(nothing thrown)";
}

// Returns the settings these tests change to their defaults around each test.
class Run_Settings : public ::testing::Test {
 protected:
  void SetUp() override { defaults(); }
  void TearDown() override { defaults(); }

 private:
  static void defaults() {
    using namespace Parameters;
    scale_numerator = scale_denominator = pscale_numerator = pscale_denominator = 1;
    scale_plus = pscale_plus = percent = exact = false;
    variables = array = rarray = noreset = qnoreset = rqnoreset = false;
    reset_variables = reset_array = reset_real_array = true;
    new_seeds = new_seeds_plus = use_mersenne_ = mersenne_plus = seeds_plus = false;
    fraction_plus = table_plus = names_plus = false;
    fraction_limit = pool_size = 0;
    random_seeds_.clear();
    seeds_text.clear();
    real_mean_powers.clear();
    real_mean_power_one_index = 0;
    value_names.clear();
    read_file_name.clear();
    sample_file_name.clear();
    csv_file_name.clear();
  }
};

TEST_F(Run_Settings, DefaultsThatAreNotZero) {
  EXPECT_NEAR(Parameters::confidence_z, 1.959963984540054, 1e-12);
  EXPECT_EQ(Parameters::confidence_text, "95");
  EXPECT_EQ(Parameters::range_low, -Parameters::range_high);
  EXPECT_EQ(Parameters::wrap_width, 80u);
  EXPECT_EQ(Parameters::function_depth_limit_, 1000);
}

TEST_F(Run_Settings, ScalesAreReducedWithAPositiveDenominator) {
  struct Case {
    std::int64_t numerator, denominator, expected_numerator, expected_denominator;
  };
  const Case cases[] = {
      {4, -6, -2, 3},
      {-4, -6, 2, 3},
      {7, 1, 7, 1},
      {INT64_MIN, 2, -(INT64_C(1) << 62), 1},
      {-9223372036854775807, -9223372036854775807, 1, 1},
  };
  for (const Case& c : cases) {
    Parameters::scale_numerator = c.numerator;
    Parameters::scale_denominator = c.denominator;
    settle_scales_and_resets({});
    EXPECT_EQ(Parameters::scale_numerator, c.expected_numerator);
    EXPECT_EQ(Parameters::scale_denominator, c.expected_denominator);
  }
}

TEST_F(Run_Settings, InvalidScales) {
  Parameters::scale_denominator = 0;
  EXPECT_EQ(option_failure_text([] { settle_scales_and_resets({}); }), "Invalid option -scale.");
  Parameters::scale_plus = true;
  EXPECT_EQ(option_failure_text([] { settle_scales_and_resets({}); }), "Invalid option +scale.");
  Parameters::scale_denominator = 1;
  Parameters::scale_numerator = INT64_MIN;
  Parameters::scale_denominator = -1;  // the positive result does not fit
  EXPECT_EQ(option_failure_text([] { settle_scales_and_resets({}); }), "Invalid option +scale.");

  Parameters::scale_numerator = Parameters::scale_denominator = 1;
  Parameters::pscale_denominator = -2;
  EXPECT_EQ(option_failure_text([] { settle_scales_and_resets({}); }), "Invalid option -pscale.");
  Parameters::percent = true;
  settle_scales_and_resets({});
  EXPECT_EQ(Parameters::pscale_numerator, 100);
  EXPECT_EQ(Parameters::pscale_denominator, 1);
  Parameters::percent = false;
  Parameters::pscale_numerator = 6;
  Parameters::pscale_denominator = 8;
  settle_scales_and_resets({});
  EXPECT_EQ(Parameters::pscale_numerator, 3);
  EXPECT_EQ(Parameters::pscale_denominator, 4);
}

TEST_F(Run_Settings, ResetsFollowWhatTheMainExpressionWrites) {
  Parameters::variables = Parameters::array = Parameters::rarray = true;
  Parameters::qnoreset = true;
  Run_Uses uses;
  uses.main_expression = true;
  uses.main_flags = 0x1000 | 0x4000;
  uses.array_used = true;
  settle_scales_and_resets(uses);
  EXPECT_FALSE(Parameters::variables);
  EXPECT_TRUE(Parameters::array);
  EXPECT_FALSE(Parameters::rarray);
  EXPECT_TRUE(Parameters::reset_variables);
  EXPECT_FALSE(Parameters::reset_array);  // -qnoreset
  EXPECT_FALSE(Parameters::reset_real_array);

  uses.main_expression = false;
  settle_scales_and_resets(uses);
  EXPECT_FALSE(Parameters::reset_variables);
}

TEST_F(Run_Settings, ExactModeDropsClockSeedsAndGeneratorChoice) {
  Parameters::exact = Parameters::new_seeds = true;
  Parameters::random_seeds_ = {1, 2};
  settle_scales_and_resets({});
  EXPECT_FALSE(Parameters::new_seeds);
  EXPECT_TRUE(Parameters::random_seeds_.empty());

  Parameters::use_mersenne_ = Parameters::seeds_plus = Parameters::fraction_plus = true;
  Parameters::fraction_limit = 10;
  Parameters::seeds_text = "{1}";
  enter_exact_mode();
  EXPECT_FALSE(Parameters::use_mersenne_ || Parameters::seeds_plus || Parameters::fraction_plus);
  EXPECT_EQ(Parameters::fraction_limit, 0);
  EXPECT_TRUE(Parameters::seeds_text.empty());

  Parameters::fraction_limit = 5;
  leave_exact_mode();
  EXPECT_FALSE(Parameters::exact);
  EXPECT_TRUE(Parameters::table_plus);
}

TEST_F(Run_Settings, RealMeanPowerOne) {
  Parameters::real_mean_powers = {2};
  ensure_real_mean_power_one();
  EXPECT_EQ(Parameters::real_mean_powers, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(Parameters::real_mean_power_one_index, 0u);
  Parameters::real_mean_powers = {2, 1};
  ensure_real_mean_power_one();
  EXPECT_EQ(Parameters::real_mean_powers, (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(Parameters::real_mean_power_one_index, 1u);
}

TEST_F(Run_Settings, NamesListKeysTheNamesByValue) {
  Parameters::value_names = {{0, "low"}, {1, "high"}};
  Parameters::names_plus = true;
  EXPECT_EQ(option_failure_text([] { apply_names_list({1, 2, 3}); }), "Invalid option +names.");
  EXPECT_EQ(option_failure_text([] { apply_names_list({4, 4}); }), "Invalid option +names.");
  apply_names_list({10, -3});
  EXPECT_EQ(Parameters::value_names, (std::map<std::int64_t, std::string>{{10, "low"}, {-3, "high"}}));
  EXPECT_FALSE(Parameters::names_plus);
}

TEST_F(Run_Settings, PoolSizeGrows) {
  struct Case {
    std::int64_t before, factor, after;
  };
  const Case cases[] = {{0, 6, 6}, {1, 6, 6}, {10, 6, 60}, {10, 1, 10}, {10, -5, 10}};
  for (const Case& c : cases) {
    Parameters::pool_size = c.before;
    grow_pool_size(c.factor);
    EXPECT_EQ(Parameters::pool_size, c.after);
  }
  Parameters::pool_size = INT64_C(1) << 40;
  EXPECT_EQ(option_failure_text([] { grow_pool_size(INT64_C(1) << 30); }), "Too large for exact mode.");
}

TEST_F(Run_Settings, SeedingFromTheClock) {
  seed_random_from_clock();
  EXPECT_TRUE(Parameters::random_seeds_.empty());  // only with -new or +new

  Parameters::new_seeds = Parameters::use_mersenne_ = true;
  std::int64_t before = static_cast<std::int64_t>(std::time(nullptr) & 0xffffffff);
  seed_random_from_clock();
  std::int64_t after = static_cast<std::int64_t>(std::time(nullptr) & 0xffffffff);
  ASSERT_EQ(Parameters::random_seeds_.size(), 2u);  // the raw words
  EXPECT_GE(Parameters::random_seeds_[0], before);
  EXPECT_LE(Parameters::random_seeds_[0], after);
  EXPECT_LE(Parameters::random_seeds_[1], INT64_C(0xffffffff));

  Parameters::use_mersenne_ = false;
  seed_random_from_clock();
  ASSERT_EQ(Parameters::random_seeds_.size(), 2u);  // the generator's seeds after the skip
  EXPECT_GE(Parameters::random_seeds_[0], 1);
  EXPECT_LE(Parameters::random_seeds_[0], 2147483562);
  EXPECT_GE(Parameters::random_seeds_[1], 1);
  EXPECT_LE(Parameters::random_seeds_[1], 2147483398);
}

TEST_F(Run_Settings, RunFilesThatCannotBeOpened) {
  reset_output_streams();
  Parameters::csv_file_name = "/nonexistent/dir/t.csv";
  EXPECT_EQ(option_failure_text([] { open_run_files(); }), "Unable to open CSV file /nonexistent/dir/t.csv");
  Parameters::csv_file_name.clear();
  Parameters::read_file_name = "/nonexistent/dir/in";
  EXPECT_EQ(option_failure_text([] { open_run_files(); }), "Unable to open input file /nonexistent/dir/in");
  EXPECT_FALSE(string_option_prints());  // no string option expression
}

}  // namespace
