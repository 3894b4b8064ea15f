#include "options_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "options.h"

namespace {

using namespace Parameters;

// A named change of the settings and the message it should give (empty: none).
struct Case {
  std::string what;
  std::function<void()> set;
  std::string message;
};

class Option_Checks : public ::testing::Test {
 protected:
  void SetUp() override { restore_default_settings(); }
  void TearDown() override { restore_default_settings(); }

  static std::string inconsistency() {
    try {
      check_inconsistent_options();
    } catch (const std::logic_error& error) {
      return error.what();
    }
    return "";
  }
  static std::string output_check(bool initial_output, const Run_Output_Facts& facts) {
    try {
      check_output_requested(initial_output, facts);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(Option_Checks, DefaultsPass) {
  EXPECT_EQ(inconsistency(), "");
  EXPECT_EQ(check_invalid_options(), "");
}

TEST_F(Option_Checks, Messages) {
  EXPECT_EQ(inconsistent_option_message("odds"), "Inconsistent odds option.");
  EXPECT_EQ(invalid_use_message("-histogram"), "Invalid use of -histogram.");
}

// Settings that no command line could give, as a damaged state file might hold them.
TEST_F(Option_Checks, InconsistentSettings) {
  const Case cases[] = {
      {"+statistics", [] { statistics = statistics_plus = true; }, ""},
      {"plus mark alone", [] { statistics_plus = true; }, "Inconsistent statistics option."},
      {"+void mark alone", [] { void_results_plus = true; }, "Inconsistent void option."},
      {"+traceopt mark alone", [] { traceopt_plus = true; }, "Inconsistent traceopt option."},
      {"-odds", [] { odds = odds_minus = true; }, ""},
      {"odds minus mark alone", [] { odds_minus = true; }, "Inconsistent odds option."},
      {"+graph with -log_graph", [] { graph_plus = log_graph = true; }, ""},
      {"+graph mark alone", [] { graph_plus = true; }, "Inconsistent graph option."},
      {"graph scale mark without scale", [] { graph_scale_plus = true; }, "Inconsistent graph_scale option."},
      {"both -nooptimise forms", [] { nooptimise_minus = nooptimise_plus = true; }, "Inconsistent nooptimise option."},
      {"-nofold alone", [] { nofold = true; }, "Inconsistent nofold option."},
      {"-rdate without -date", [] { rdate = true; }, "Inconsistent date option."},
      {"codes text without -codes", [] { codes_text = "x"; }, "Inconsistent codes option."},
      {"+out_file without name", [] { out_file_plus = true; }, "Inconsistent out_file option."},
      {"sample weights text alone", [] { sample_weights_text = "x"; }, "Inconsistent sample_weights option."},
      {"+string without text", [] { string_plus = true; }, "Inconsistent string option."},
      {"chi table without -chi", [] { chi_table[1] = 1; }, "Inconsistent chi option."},
      {"both -bursts forms", [] { bursts_minus = bursts_plus = true; }, "Inconsistent bursts option."},
      {"scale without -scale", [] { scale_denominator = 2; }, "Inconsistent scale option."},
      {"pscale without -pscale", [] { pscale_numerator = 3; }, "Inconsistent pscale option."},
      {"-percent as initialisation leaves it",
       [] {
         percent = true;
         pscale_numerator = 100;
       },
       ""},
      {"confidence of 0", [] { confidence_z = 0; }, "Inconsistent -confidence option."},
      {"-precision and +precision", [] { precision_figures = precision_plus = 1; }, "Inconsistent +precision option."},
      {"-precision and -fixed", [] { precision_figures = fixed_figures = 2; }, "Inconsistent -fixed option."},
      {"-fixed", [] { fixed_figures = 2; }, ""},
      {"+fixed mark without figures", [] { fixed_plus = true; }, "Inconsistent fixed option."},
      {"-pool texts unpaired", [] { pool_texts = {"1"}; }, "Inconsistent pool option."},
      {"-xpool texts", [] { xpool = true, pool_texts = {"1"}; }, ""},
      {"-depth and -nodepth", [] { depth = nodepth = true; }, "Inconsistent -depth option."},
      {"first offence wins", [] { noerrors_plus = nodepth = depth = true; }, "Inconsistent noerrors option."},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    c.set();
    EXPECT_EQ(inconsistency(), c.message) << c.what;
  }
}

TEST_F(Option_Checks, InconsistentListingSettings) {
  const Case cases[] = {
      {"-func and -key", [] { func = key = key_plus = func_plus = true, key_text = "x"; }, ""},
      {"-func pattern", [] { func = true, func_pattern = "sum"; }, ""},
      {"-func with +key mark", [] { func = key_plus = true; }, "Inconsistent key option."},
      {"-func with key text", [] { func = true, key_text = "dice"; }, "Inconsistent -key option."},
      {"-func with key expression", [] { func = true, set_key_expression("dice"); }, "Inconsistent -key option."},
      {"+func mark alone", [] { func_plus = true; }, "Inconsistent func option."},
      {"-key with a pattern", [] { key = true, func_pattern = "sum"; }, "Inconsistent +key option."},
      {"+key with a pattern", [] { key = key_plus = true, func_pattern = "sum"; }, ""},
      {"+key mark alone", [] { key_plus = true; }, "Inconsistent key option."},
      {"pattern alone", [] { func_pattern = "sum"; }, "Inconsistent +key option."},
      {"key text alone", [] { key_text = "dice"; }, "Inconsistent -key option."},
      {"kind flag alone", [] { func_real = true; }, "Inconsistent -key option."},
      {"key expression alone", [] { set_key_expression("dice"); }, "Inconsistent -key option."},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    c.set();
    EXPECT_EQ(inconsistency(), c.message) << c.what;
  }
}

TEST_F(Option_Checks, InvalidCombinations) {
  const Case cases[] = {
      {"-expand without -parameters", [] { expand = true; }, "Invalid option -expand."},
      {"-expand with -parameters", [] { expand = parameters = true; }, ""},
      {"+scale of 0", [] { scale = scale_plus = true, scale_numerator = 0; }, "Invalid option +scale."},
      {"-pscale denominator 0", [] { pscale = true, pscale_denominator = 0; }, "Invalid option -pscale."},
      {"-percent and -pscale", [] { pscale = percent = true; }, "Invalid option combination -percent and -pscale."},
      {"-func and -key", [] { func = key = true; }, "Invalid option combination func and key."},
      {"-keywords and -key", [] { keywords = key = true; }, "Invalid option -keywords."},
      {"-exact and -state_file",
       [] { exact = exact_minus = true, state_file_name = "s"; },
       "Invalid option combination -exact and -state_file."},
      {"+exact and -state_file",
       [] { exact = true, state_file_name = "s"; },
       "Invalid option combination +exact and -state_file."},
      {"-wrap 49", [] { wrap = true, wrap_width = 49; }, "Invalid option -wrap."},
      {"+wrap 49", [] { wrap = wrap_plus = true, wrap_width = 49; }, "Invalid option +wrap."},
      {"-wrap 50", [] { wrap = true, wrap_width = 50; }, ""},
      {"-exact -noreset", [] { exact = exact_minus = noreset = true; }, "Invalid option -exact."},
      {"+exact -chi", [] { exact = chi = true; }, "Invalid option +exact."},
      {"-exact -mersenne", [] { exact = exact_minus = use_mersenne_ = true; }, "Invalid option -exact."},
      {"+exact -mersenne", [] { exact = use_mersenne_ = true; }, ""},
      {"-exact -fraction", [] { exact = exact_minus = true, fraction_limit = 10; }, "Invalid option -exact."},
      {"-exact -corr", [] { exact = true, corr_results = 2; }, "Invalid option +exact."},
      {"+table", [] { table_plus = true; }, "Invalid option +table."},
      {"+table -fraction", [] { table_plus = true, fraction_limit = 100; }, ""},
      {"+table -exact", [] { table_plus = exact = exact_minus = true; }, ""},
      {"+noexact", [] { noexact = noexact_plus = true; }, "Invalid option +noexact."},
      {"-xpool", [] { xpool = true; }, "Invalid option -xpool."},
      {"+pool", [] { pool_list_texts = {"{1}"}; }, "Invalid option +pool."},
      {"-pool", [] { pool_texts = pool_second_texts = {"1"}; }, "Invalid option -pool."},
      {"+new and -seeds",
       [] { new_seeds = new_seeds_plus = true, seeds_text = "1"; },
       "Invalid option combination +new and -seeds."},
      {"-probability and +scale",
       [] { probability = scale = scale_plus = true; },
       "Invalid option combination -probability and +scale."},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    c.set();
    EXPECT_EQ(check_invalid_options(), c.message) << c.what;
  }
}

TEST_F(Option_Checks, InvalidSampleAndReportCombinations) {
  const Case cases[] = {
      {"+samples to the console", [] { samples = samples_plus = true; }, ""},
      {"+samples with -progress", [] { samples = samples_plus = true, progress_steps = 100; }, "Invalid option +samples."},
      {"+samples with -weights", [] { samples = samples_plus = weights = true; }, "Invalid option +samples."},
      {"+samples -progress with a sample file",
       [] { samples = samples_plus = true, progress_steps = 100, sample_file_name = "f"; },
       ""},
      {"-sample_weights without +samples", [] { sample_weights = true; }, "Invalid option -sample_weights."},
      {"+sample_weights without +samples",
       [] { sample_weights = true, sample_weights_text = "x"; },
       "Invalid option +sample_weights."},
      {"-novoid without -samples", [] { novoid = true; }, "Invalid option -novoid."},
      {"+novoid with +samples only", [] { novoid = novoid_plus = samples = samples_plus = true; }, "Invalid option +novoid."},
      {"-novoid -samples", [] { novoid = samples = true; }, ""},
      {"-novoid -samples -weights",
       [] { novoid = samples = weights = true; },
       "Invalid option combination -weights and -novoid."},
      {"-novoid -samples +variables -array",
       [] { novoid = samples = variables = variables_plus = array = true; },
       "Invalid option combination +variables and -novoid."},
      {"-quantile 0", [] { quantiles = {0, 50}; }, "Invalid option -quantile."},
      {"-quantile 10", [] { quantiles = {10, 50}; }, ""},
      {"-centre alone", [] { centre = true; }, "Invalid option -centre."},
      {"-centre -real_bin", [] { centre = real_bin = true; }, ""},
      {"+names with -scale", [] { names_plus = scale = true, value_names[1] = "one"; }, "Invalid option +names."},
      {"names without values", [] { open_value_names["one"] = 1; }, "Invalid option -names."},
      {"+seconds without -time", [] { seconds = seconds_plus = true; }, "Invalid option +seconds."},
      {"+pool_info without exact mode", [] { pool_info_plus = true; }, "Invalid option +pool_info."},
      {"-pool_info under -test", [] { pool_info = test = true; }, ""},
      {"-parseopt alone", [] { parseopt = true; }, "Invalid option -parseopt."},
      {"-parseopt -parse", [] { parseopt = parse = true; }, ""},
      {"-parseopt -traceopt -nooptimise", [] { parseopt = traceopt = nooptimise_minus = true; }, "Invalid option -parseopt."},
      {"+traceopt -nooptimise", [] { traceopt = traceopt_plus = nooptimise_minus = true; }, "Invalid option +traceopt."},
      {"-filter alone", [] { filter_text = "x"; }, "Invalid option -filter."},
      {"-filter with +samples", [] { filter_text = "x", samples = samples_plus = true; }, "Invalid option -filter."},
      {"+filter with +samples",
       [] { filter_text = "x", samples = samples_plus = filter_plus = true; },
       ""},
      {"-filter with -samples", [] { filter_text = "x", samples = true; }, ""},
      {"-filter with -string", [] { filter_text = "x", string_text = "y"; }, ""},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    c.set();
    EXPECT_EQ(check_invalid_options(), c.message) << c.what;
  }
}

TEST_F(Option_Checks, OutputRequested) {
  struct Output_Case {
    std::string what;
    std::function<void()> set;
    bool initial_output;
    Run_Output_Facts facts;
    std::string message;
  };
  const Run_Output_Facts silent{true, 0, false, false};
  const Run_Output_Facts printing{true, 0x200, true, false};
  const Run_Output_Facts showing_progress{true, 0x800, true, false};
  const Output_Case cases[] = {
      {"plain run", [] {}, false, silent, ""},
      {"-exact without expression", [] { exact = exact_minus = true; }, false, {}, "Invalid option -exact."},
      {"+exact without expression", [] { exact = true; }, false, {}, "Invalid option +exact."},
      {"-exact with expression", [] { exact = exact_minus = true; }, false, silent, ""},
      {"-progress with a progress term", [] { progress_steps = 100; }, false, showing_progress, "Invalid progress."},
      {"-progress with output", [] { progress_steps = 100; }, false, printing, ""},
      {"no output", [] { no_output_option = true; }, false, silent, "No output requested."},
      {"no further output", [] { no_output_option = true; }, true, silent, "No non-initial output requested."},
      {"expression prints", [] { no_output_option = true; }, false, printing, ""},
      {"-pool_info without pool", [] { pool_info = true; }, false, silent, "Invalid option -pool_info."},
      {"+pool_info without pool", [] { pool_info_plus = true; }, false, silent, "Invalid option +pool_info."},
      {"-pool_info with pool", [] { pool_info = true; }, false, {true, 0, false, true}, ""},
      {"first offence wins", [] { exact = no_output_option = true; }, false, {}, "Invalid option +exact."},
  };
  for (const Output_Case& c : cases) {
    restore_default_settings();
    c.set();
    EXPECT_EQ(output_check(c.initial_output, c.facts), c.message) << c.what;
  }
}

}  // namespace
