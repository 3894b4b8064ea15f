// The options section of the state file: every setting written and read back unchanged, the
// values at their places, and damaged sections refused with their messages.
#include "options_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compile.h"
#include "expr_root.h"
#include "options.h"
#include "options_check.h"
#include "parse_top.h"
#include "real_arithmetic.h"
#include "state.h"
#include "state_text_lines.h"

namespace {

using namespace Parameters;

class Options_State : public ::testing::Test {
 protected:
  void SetUp() override {
    restore_default_settings();
    register_all_state_readers();
  }
  void TearDown() override { restore_default_settings(); }

  static std::string section() {
    std::ostringstream out;
    write_options_state(out);
    return out.str();
  }

  static void read_section(const std::string& text) {
    std::istringstream in(text);
    read_options_state(in);
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  }

  // The message of the exception reading the text throws, with its kind.
  static std::string failure_of(const std::string& text) {
    try {
      read_section(text);
    } catch (const std::logic_error& error) {
      return std::string("logic: ") + error.what();
    } catch (const std::runtime_error& error) {
      return std::string("runtime: ") + error.what();
    }
    return "";
  }

  // A run of many reports, lists of every kind, texts over two lines and a filter.
  static void set_many_settings() {
    stderr_plus = Parameters::stderr = nodebug = flush = true;
    title_text = "A title\nover two lines";
    statistics = statistics_plus = histogram = cumulative = cumulative_plus = true;
    fraction_limit = 1000;
    fraction_plus = true;
    range = true;
    range_low = -3;
    range_high = 40;
    graph = graph_plus = graph_scale_plus = true;
    graph_scale = 2.5;
    nogaps = odds = odds_minus = true;
    // -percent leaves 100/1 in the probability scale without -pscale.
    percent = true;
    pscale_numerator = 100;
    lscale = lists = real_stats = real_mean_given = true;
    real_mean_powers = {2, 1, 3};
    real_mean_power_one_index = 1;
    reset_variables = false;
    progress_steps = 100;
    wrap = true;
    wrap_width = 68;
    confidence = true;
    confidence_text = "99";
    confidence_z = gauss_inverse_cdf(0.995);
    confidence_alpha = 0.01;
    bayes_alpha = 3;
    bayes_beta = 7;
    precision_figures = 9;
    finish = fatal = fatal_plus = noinfinite = include = true;
    default_weight = 3;
    weight_texts = {"d6", "", "two\nlines"};
    samples = true;
    sample_format_2 = "%d";
    novoid = true;
    string_text = "x";
    lists_limit_count = 12;
    lists_limit_probability = 0.125;
    quantiles = {4, 10};
    chi = true;
    chi_table = {{-1, 5}, {3, 9223372036854775807}};
    ks = true;
    ks_table = {{2, 1}};
    corr_results = 3;
    bursts_plus = true;
    real_hist = real_bin = centre = real_histogram_expression = true;
    real_bin_width = 0.1;
    value_names = {{-2, "minus two"}, {1, "one"}, {7, ""}};
    output_text = "%v\n";
    lines = Parameters::time = seconds = seconds_plus = true;
    epsilon_set = iterations_set = true;
    epsilon = epsilon_initial = 1e-9;
    iterations = 12345678901234;
    iterations_initial = 500;
    function_depth_limit_ = 50;
    filter_text = "d6==d4";
    filter_plus = true;
    Compile_Result filter;
    compile_expression(filter, filter_text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
    filter_expression = std::move(filter.root);
  }
};

// A section written from settings of every kind reads back to the same settings: writing again
// gives the same text, the reals are equal to the last bit, and the restored combination passes
// both option checks.
TEST_F(Options_State, EverySettingComesBack) {
  const std::string defaults = section();
  EXPECT_EQ(state_lines_of(defaults).size(), options_state_value_count + 1);  // "95" takes two lines
  set_many_settings();
  ASSERT_EQ(check_invalid_options(), "");
  const double z = confidence_z;
  std::ostringstream filter_printed;
  filter_expression->print(filter_printed);
  const std::string text = section();
  restore_default_settings();
  read_section(text);
  EXPECT_EQ(section(), text);
  EXPECT_EQ(confidence_z, z);
  EXPECT_EQ(real_bin_width, 0.1);
  EXPECT_EQ(epsilon, 1e-9);
  EXPECT_EQ(title_text, "A title\nover two lines");
  EXPECT_EQ(weight_texts, (std::vector<std::string>{"d6", "", "two\nlines"}));
  EXPECT_EQ(chi_table.at(3), 9223372036854775807);
  EXPECT_EQ(value_names.at(7), "");
  EXPECT_EQ(real_mean_powers, (std::vector<int64_t>{2, 1, 3}));
  EXPECT_EQ(iterations, 12345678901234u);
  ASSERT_TRUE(filter_expression);
  std::ostringstream printed;
  filter_expression->print(printed);
  EXPECT_EQ(printed.str(), filter_printed.str());
  EXPECT_NO_THROW(check_inconsistent_options());
  EXPECT_EQ(check_invalid_options(), "");
  // Reading again over the restored settings replaces them rather than adding to them.
  read_section(text);
  EXPECT_EQ(section(), text);
  read_section(defaults);
  EXPECT_EQ(section(), defaults);
  EXPECT_FALSE(filter_expression);
}

// Each value at its place in the section (the defaults take one line each, but for the
// confidence text "95", value 89, which takes two).
TEST_F(Options_State, ValuesStandAtTheirPlaces) {
  struct Place {
    std::function<void()> set;
    size_t line;
    std::string text;
  };
  const Place places[] = {
      {[] { Parameters::stderr = true; }, 0, "1"},
      {[] { title_text.push_back('t'); }, 8, "1"},
      {[] { fraction_limit = 12345; }, 24, "12345"},
      {[] { graph_scale = 2.5; }, 33, "2.5"},
      {[] { pscale_denominator = 7; }, 43, "7"},
      {[] { real_mean_power_one_index = 0; real_mean_powers = {5}; }, 48, "1"},
      {[] { progress_steps = 9; }, 64, "9"},
      {[] { wrap_width = 77; }, 85, "77"},
      {[] { confidence_z = 1.5; }, 90, "1.5"},
      {[] { bayes_beta = -4; }, 96, "-4"},
      {[] { default_weight = -9; }, 116, "-9"},
      {[] { sample_format_5.push_back('f'); }, 126, "1"},
      {[] { lists_limit_probability = 0.25; }, 137, "0.25"},
      {[] { chi_table = {{8, 9}}; }, 147, "1"},
      {[] { corr_results = 6; }, 151, "6"},
      {[] { real_bin_width = 0.5; }, 159, "0.5"},
      {[] { epsilon_initial = 0.5; }, 173, "0.5"},
      {[] { iterations_initial = 33; }, 176, "33"},
      {[] { function_depth_limit_ = 4321; }, 177, "4321"},
      {[] { filter_text.append(2, 'a'); }, 178, "2"},
  };
  const std::vector<std::string> defaults = state_lines_of(section());
  for (const Place& place : places) {
    restore_default_settings();
    place.set();
    const std::vector<std::string> lines = state_lines_of(section());
    ASSERT_LT(place.line, lines.size());
    EXPECT_EQ(lines[place.line], place.text) << place.line;
    EXPECT_NE(defaults[place.line], place.text) << place.line;
  }
}

// Counts, keys, sizes and combinations that no run could have written.
TEST_F(Options_State, DamagedSectionsAreRefused) {
  chi = ks = true;
  chi_table = {{5, 1}, {6, 2}};
  ks_table = {{5, 1}, {6, 2}};
  value_names = {{5, "a"}, {6, "b"}};
  real_mean_powers = {1};
  weight_texts = {"w"};
  quantiles = {3};
  const std::vector<std::string> lines = state_lines_of(section());
  restore_default_settings();
  // Line numbers with the containers above: real_mean_powers holds one element (one more
  // line), weight_texts one two-line text, quantiles one element, chi_table two pairs, ...
  const size_t powers = 48, weights = 117 + 1, quantile_count = 142 + 1 + 2, chi_count = 147 + 1 + 2 + 1;
  const size_t ks_count = 149 + 1 + 2 + 1 + 4, names_count = 162 + 1 + 2 + 1 + 4 + 4;
  struct Damage {
    size_t line;
    std::string value;
    std::string failure;
  };
  const std::string huge = "1000000000000000000";
  const std::string at_end = "logic: " + state_file_error_text("Invalid number.");
  const std::string repeated = "runtime: " + state_file_error_text("Invalid map.");
  const Damage damages[] = {
      {chi_count, "-1", "runtime: Invalid number."},
      {powers, "-1", "runtime: Invalid number."},
      {weights, "-5", "runtime: Invalid number."},
      {names_count, "-1", "runtime: Invalid number."},
      {chi_count + 3, "5", repeated},
      {ks_count + 3, "5", repeated},
      {names_count + 4, "5", repeated},
      {powers, huge, at_end},
      {weights, huge, at_end},
      {quantile_count, huge, at_end},
      {chi_count, huge, at_end},
      {names_count, huge, "logic: " + state_file_error_text("Invalid string.")},
      {chi_count, "x", at_end},
  };
  for (const Damage& damage : damages) {
    ASSERT_LT(damage.line, lines.size());
    std::vector<std::string> changed = lines;
    changed[damage.line] = damage.value;
    if (damage.value == huge) {
      // A count far beyond a short file: the rest of the file is read as elements, then the end
      // of the file fails; nothing is allocated for the count.
      changed.resize(damage.line + 3);
    }
    EXPECT_EQ(failure_of(state_lines_joined(changed)), damage.failure) << damage.line << " " << damage.value;
  }
}

// A section whose values form an invalid combination, or a size that no option gives.
TEST_F(Options_State, ImpossibleSettingsAreRefused) {
  struct Impossible {
    std::string what;
    std::function<void()> set;
    std::string failure;
  };
  const Impossible cases[] = {
      {"-novoid without -samples", [] { novoid = true; },
       "logic: " + state_file_error_text("Invalid option -novoid.")},
      {"+novoid without -samples", [] { novoid = novoid_plus = true; },
       "logic: " + state_file_error_text("Invalid option +novoid.")},
      {"-percent with -pscale", [] { percent = pscale = true; },
       "logic: " + state_file_error_text("Invalid option combination -percent and -pscale.")},
      {"a correlation lag beyond the option range", [] { corr_results = 1ULL << 40; },
       "logic: " + state_file_error_text("Invalid number.")},
      {"a negative fraction limit", [] { fraction_limit = -1; },
       "logic: " + state_file_error_text("Invalid number.")},
      {"figures beyond the option range", [] { fixed_figures = 1ULL << 33; fixed_plus = true; },
       "logic: " + state_file_error_text("Invalid number.")},
      {"the power 1 beyond the powers", [] { real_mean_powers = {1, 2}; real_mean_power_one_index = 2; },
       "logic: " + state_file_error_text("Invalid number.")},
      {"the power 1 without powers", [] { real_mean_power_one_index = 1; },
       "logic: " + state_file_error_text("Invalid number.")},
      {"the largest option sizes", [] { wrap_width = progress_steps = 2147483647; fraction_limit = 2147483647; }, ""},
  };
  for (const Impossible& c : cases) {
    restore_default_settings();
    c.set();
    const std::string text = section();
    restore_default_settings();
    EXPECT_EQ(failure_of(text), c.failure) << c.what;
  }
}

// Every prefix of a section fails: each value is required.
TEST_F(Options_State, EveryPrefixFails) {
  set_many_settings();
  const std::vector<std::string> lines = state_lines_of(section());
  for (size_t count = 0; count < lines.size(); ++count) {
    restore_default_settings();
    const std::vector<std::string> prefix(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    EXPECT_NE(failure_of(state_lines_joined(prefix)), "") << count;
  }
}

}  // namespace
