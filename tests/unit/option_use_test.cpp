// The option use checks: each rule with settings that break it and settings that just pass, and
// settings that break two rules, where the earlier rule must answer.
#include "option_use.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_flags.h"
#include "state.h"
#include "utilities.h"
#include "options.h"

namespace {

using namespace Parameters;

// A named change of the settings and of the compiled run's facts, and the message it should
// give (empty: the checks pass).
struct Use_Case {
  std::string what;
  std::function<void(Option_Use_Facts&)> set;
  std::string message;
};

class Option_Use : public ::testing::Test {
 protected:
  void SetUp() override { restore_default_settings(); }
  void TearDown() override { restore_default_settings(); }

  // The facts of a run with a main expression and nothing else.
  static Option_Use_Facts plain_run() {
    Option_Use_Facts facts;
    facts.main_text_empty = false;
    return facts;
  }

  static std::string message_of(const Option_Use_Facts& facts) {
    try {
      check_option_use(facts);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }

  void run_cases(const std::vector<Use_Case>& cases) {
    for (const Use_Case& c : cases) {
      restore_default_settings();
      Option_Use_Facts facts = plain_run();
      c.set(facts);
      EXPECT_EQ(message_of(facts), c.message) << c.what;
    }
  }
};

TEST_F(Option_Use, DefaultsPass) {
  EXPECT_EQ(message_of(plain_run()), "");
  EXPECT_EQ(message_of(Option_Use_Facts{}), "");
}

// Rules 1 to 9: a run without a main expression, the files and the samples.
TEST_F(Option_Use, ExpressionFileAndSampleRules) {
  run_cases({
      {"-time alone", [](auto& f) { f.main_text_empty = true; Parameters::time = true; }, "Invalid option -time."},
      {"+time alone", [](auto& f) { f.main_text_empty = true; Parameters::time = time_plus = true; }, ""},
      {"-time with an expression", [](auto&) { Parameters::time = true; }, ""},
      {"+lines alone", [](auto& f) { f.main_text_empty = true; lines = lines_plus = true; }, "Invalid option +lines."},
      {"-trace alone", [](auto& f) { f.main_text_empty = true; trace = true; }, "Invalid option -trace."},
      {"-traceopt alone", [](auto& f) { f.main_text_empty = true; traceopt = true; }, "Invalid option -traceopt."},
      {"-parse alone", [](auto& f) { f.main_text_empty = true; parse = true; }, "Invalid option -parse."},
      {"-time before -trace", [](auto& f) { f.main_text_empty = true; trace = Parameters::time = true; },
       "Invalid option -time."},
      {"+read_file unused", [](auto&) { read_file_name = std::string("in"); read_file_plus = true; }, "Invalid option +read_file."},
      {"-read_file used", [](auto& f) { read_file_name = std::string("in"); f.uses_read_file = true; }, ""},
      {"-read_file with -noread", [](auto& f) { read_file_name = std::string("in"); f.uses_read_file = noread = true; },
       "Invalid option -read_file."},
      {"-csv_file without a table", [](auto&) { csv_file_name = std::string("c"); }, "Invalid option -csv_file."},
      {"-csv_file with -histogram", [](auto&) { csv_file_name = std::string("c"); histogram = true; }, ""},
      {"-csv_file with a histogram shown only as a graph", [](auto&) { csv_file_name = std::string("c"); histogram = graph = true; },
       "Invalid option -csv_file."},
      {"+csv_file with quantiles", [](auto&) { csv_file_name = std::string("c"); csv_file_plus = true; quantiles = {4}; }, ""},
      {"-sample_file without +samples", [](auto&) { sample_file_name = std::string("s"); }, "Invalid option -sample_file."},
      {"+samples to the console with output",
       [](auto& f) { samples = samples_plus = true; f.main_flags = FLAG_OUTPUT; }, "Invalid option +samples."},
      {"+samples to the console, silent", [](auto&) { samples = samples_plus = true; }, ""},
      {"+read_file before -csv_file", [](auto&) { read_file_name = std::string("in"); csv_file_name = std::string("c"); },
       "Invalid option -read_file."},
  });
}

// Rules 10 to 22.
TEST_F(Option_Use, ProbabilityScaleAndSettingRules) {
  run_cases({
      {"-bayes_stats without -probability", [](auto&) { bayes_stats = true; }, "Missing option probability."},
      {"write_bayes without -probability", [](auto& f) { f.uses_bayes = true; }, "Missing option probability."},
      {"a Bayesian function without -probability", [](auto& f) { f.uses_bayes_functions = true; },
       "Missing option probability."},
      {"-bayes alone", [](auto&) { bayes = true; }, "Invalid option bayes."},
      {"+probability without qresult", [](auto&) { probability = probability_plus = true; },
       "Invalid option +probability."},
      {"+probability with qresult", [](auto& f) { probability = probability_plus = f.uses_queue_result = true; }, ""},
      {"-percent with -histogram", [](auto&) { percent = histogram = true; }, ""},
      // -statistics counts as an integer report, so -percent with it passes.
      {"-percent with -statistics", [](auto&) { percent = statistics = true; }, ""},
      {"-percent alone", [](auto&) { percent = true; }, "Invalid option -percent."},
      {"-percent with -histogram shown as a graph", [](auto&) { percent = histogram = graph = true; },
       "Invalid option -percent."},
      {"+pscale alone", [](auto&) { pscale = pscale_plus = true; }, "Invalid option +pscale."},
      {"-pscale with +table", [](auto&) { pscale = table_plus = true; }, ""},
      {"-scale alone", [](auto&) { scale = true; }, "Invalid option -scale."},
      {"-scale with -statistics", [](auto&) { scale = statistics = true; }, ""},
      {"-scale with -statistics and -probability", [](auto&) { scale = statistics = probability = true; },
       "Invalid option -scale."},
      {"-scale with a graph of the histogram", [](auto&) { scale = histogram = graph = true; }, ""},
      {"-fraction alone", [](auto&) { fraction_limit = 10; }, "Invalid option -fraction."},
      {"+fraction alone", [](auto&) { fraction_limit = 10; fraction_plus = true; }, "Invalid option +fraction."},
      {"+fraction with -real_stats", [](auto& f) { fraction_limit = 10; fraction_plus = real_stats = true;
                                                    f.records_real_results = true; }, ""},
      {"-fraction with -real_stats", [](auto& f) { fraction_limit = 10; real_stats = f.records_real_results = true; },
       "Invalid option -fraction."},
      {"-real_stats without real results", [](auto&) { real_stats = true; }, "Invalid use of real results."},
      {"graph_real without real results", [](auto& f) { f.uses_real_graph = true; }, "Invalid use of real results."},
      {"-confidence without statistics", [](auto&) { confidence = true; }, "Invalid option -confidence."},
      {"-confidence with write_cover", [](auto& f) { confidence = f.uses_cover = true; }, ""},
      {"-epsilon unused", [](auto&) { epsilon_set = true; }, "Invalid option -epsilon."},
      {"-epsilon used", [](auto& f) { epsilon_set = f.uses_epsilon = true; }, ""},
      {"-iterations unused", [](auto&) { iterations_set = true; }, "Invalid option -iterations."},
      {"-dependent with a main expression that affects nothing", [](auto&) { dependent = statistics = true; },
       "Invalid option -dependent."},
      {"-dependent", [](auto& f) { dependent = statistics = f.main_affects_statistics = true; }, ""},
      {"-percent before -scale", [](auto&) { percent = scale = true; }, "Invalid option -percent."},
      {"missing probability before -bayes", [](auto&) { bayes = bayes_stats = true; }, "Missing option probability."},
  });
}

// Rules 23 to 28.
TEST_F(Option_Use, BayesAndModeRules) {
  run_cases({
      {"-bayes_stats in exact mode", [](auto&) { bayes_stats = probability = exact = exact_minus = true; },
       "Invalid option -bayes_stats."},
      {"+bayes_stats in exact mode",
       [](auto&) { bayes_stats = bayes_stats_plus = probability = exact = exact_minus = true; },
       "Invalid option +bayes_stats."},
      {"write_bayes in exact mode", [](auto& f) { f.uses_bayes = probability = exact = true; },
       "Invalid use of Bayes statistics."},
      {"-bayes_stats with -probability", [](auto&) { bayes_stats = probability = true; }, ""},
      {"-bayes_stats with a prior below 1", [](auto&) { bayes_stats = probability = true; bayes_alpha = 0; },
       "Invalid use of Bayes parameters."},
      {"-bayes with a prior below 1", [](auto&) { bayes_stats = probability = bayes = true; bayes_beta = 0; },
       "Invalid option -bayes."},
      {"a Bayesian function in exact mode", [](auto& f) { f.uses_bayes_functions = probability = exact = true; },
       "Invalid use of Bayes parameters."},
      {"-exact with -bursts", [](auto&) { exact = exact_minus = bursts_minus = true; }, "Invalid option -exact."},
      {"+exact with -bursts", [](auto&) { exact = bursts_minus = true; }, "Invalid option +exact."},
      {"+exact with write_corr", [](auto& f) { exact = f.uses_correlation = true; corr_results = 2; },
       "Invalid option +exact."},
      {"-unweight in exact mode", [](auto&) { exact = unweight = true; }, ""},
      {"-unweight with a weighted main expression", [](auto& f) { exact = unweight = true; f.main_flags = FLAG_WEIGHT; },
       "Invalid option -unweight."},
      {"-unweight with -weight texts", [](auto&) { exact = unweight = true; weight_texts = {"2"}; },
       "Invalid option -unweight."},
      {"-pool in simulation", [](auto&) { pool_texts = {"6"}; }, "Invalid option pool."},
      {"+pool in simulation", [](auto&) { pool_list_texts = {"{1,2}"}; }, "Invalid option pool."},
      {"-xpool in simulation", [](auto&) { xpool = true; pool_texts = {"6"}; }, "Invalid option xpool."},
      {"-pool in exact mode", [](auto&) { exact = true; pool_texts = {"6"}; }, ""},
      {"-unweight in simulation", [](auto&) { unweight = true; }, "Invalid option -unweight."},
      {"-pool before -unweight", [](auto&) { unweight = true; pool_texts = {"6"}; }, "Invalid option pool."},
      {"Bayes statistics before -exact", [](auto&) { bayes_stats = probability = exact = bursts_plus = true; },
       "Invalid option -bayes_stats."},
  });
}

// Rules 29 to 36.
TEST_F(Option_Use, ReportFormRules) {
  run_cases({
      {"-odds alone", [](auto&) { odds = odds_minus = true; }, "Invalid option -odds."},
      {"+odds with -histogram", [](auto&) { odds = histogram = true; }, ""},
      {"-range with -cover", [](auto&) { range = cover = histogram = true; }, "Invalid option -range."},
      {"+range alone", [](auto&) { range = range_plus = true; }, "Invalid option +range."},
      {"-range with +statistics", [](auto&) { range = statistics = statistics_plus = true; }, ""},
      {"-nogaps alone", [](auto&) { nogaps = true; }, "Invalid option -nogaps."},
      {"+nogaps with -bursts", [](auto&) { nogaps = nogaps_plus = bursts_minus = true; }, ""},
      {"-graph alone", [](auto&) { graph = true; }, "Invalid option -graph."},
      {"+graph alone", [](auto&) { graph = graph_plus = true; }, "Invalid option +graph."},
      {"-log_graph alone", [](auto&) { log_graph = true; }, "Invalid option -log_graph."},
      {"-log_graph with -lists", [](auto& f) { log_graph = lists = f.uses_queue_result = true; }, ""},
      {"-graph with write_graph", [](auto& f) { graph = f.uses_graph = true; }, ""},
      {"-graph_scale with -log_graph", [](auto&) { log_graph = histogram = true; graph_scale = 2; },
       "Invalid option -graph_scale."},
      {"+graph_scale with -graph", [](auto&) { graph = histogram = graph_scale_plus = true; graph_scale = 2; }, ""},
      {"-graph_scale with graph_lists",
       [](auto& f) { log_graph = histogram = f.uses_linear_graph = true; graph_scale = 2; }, ""},
      {"-include with a graph only", [](auto&) { include = histogram = graph = true; }, "Invalid option -include."},
      {"+include with +graph", [](auto&) { include = include_plus = histogram = graph = graph_plus = true; }, ""},
      {"-quantile with -probability", [](auto&) { quantiles = {4}; probability = true; },
       "Invalid option -quantile."},
      {"-graph before -include", [](auto&) { graph = include = true; }, "Invalid option -graph."},
  });
}

// Rules 37 to 46, and the real histogram rule.
TEST_F(Option_Use, ListRealAndRunRules) {
  run_cases({
      {"write_corr without -corr", [](auto& f) { f.uses_correlation = true; }, "Missing option -corr."},
      {"-lists without qresult", [](auto&) { lists = true; }, "Invalid use of list results."},
      {"-lists_limit without lists", [](auto& f) { f.uses_queue_result = true; lists_limit_count = 3; },
       "Invalid option -lists_limit."},
      {"+lists_limit without lists", [](auto&) { lists_limit_probability = 0.5; }, "Invalid option +lists_limit."},
      {"-lscale with lists shown as a graph",
       [](auto& f) { lscale = lists = graph = f.uses_queue_result = true; }, "Invalid option -lscale."},
      {"+lformat with -lists", [](auto& f) { lformat_plus = lists = f.uses_queue_result = true; }, ""},
      {"+lformat alone", [](auto&) { lformat_plus = true; }, "Invalid option +lformat."},
      {"-real_mean without real statistics", [](auto&) { real_mean_powers = {2}; real_mean_given = true; },
       "Invalid option -real_mean."},
      {"power list filled by the program, restored without real statistics",
       [](auto&) { real_mean_powers = {1}; }, ""},
      {"-real_hist with its bin size", [](auto& f) { real_hist = real_histogram_expression = f.records_real_results = true; },
       ""},
      {"+real_hist without -real_bin", [](auto& f) { real_hist = f.records_real_results = true; },
       "Invalid use of real histogram."},
      {"+real_hist with -real_bin", [](auto& f) { real_hist = real_bin = f.records_real_results = true; }, ""},
      {"graph_real without -real_bin", [](auto& f) { f.uses_real_graph = f.records_real_results = true; },
       "Invalid use of real histogram."},
      {"-real_bin alone", [](auto&) { real_bin = true; }, "Invalid use of real histogram."},
      {"-centre with graph_real",
       [](auto& f) { centre = real_bin = f.uses_real_graph = f.records_real_results = true; }, ""},
      {"-progress with -samples", [](auto&) { progress_steps = 100; samples = true; }, "Invalid progress."},
      {"-progress with -samples to a file", [](auto&) { progress_steps = 100; samples = true; out_file_name = std::string("o"); },
       ""},
      {"a progress term with output", [](auto& f) { f.main_flags = FLAG_OUTPUT | FLAG_PROGRESS; },
       "Invalid progress."},
      {"-progress with -string", [](auto&) { progress_steps = 10; string_text = std::string("x"); }, "Invalid progress."},
      {"-progress with +string", [](auto&) { progress_steps = 10; string_text = std::string("x"); string_plus = true; }, ""},
      {"-depth without user functions", [](auto&) { depth = true; }, "Invalid option -depth."},
      {"-depth with user functions", [](auto& f) { depth = f.user_functions_defined = true; }, ""},
      {"list results before -real_mean", [](auto&) { list_stats = real_mean_given = true; real_mean_powers = {2}; },
       "Invalid use of list results."},
      {"-real_mean before the progress",
       [](auto&) { real_mean_powers = {2}; real_mean_given = true; progress_steps = 5; samples = true; },
       "Invalid option -real_mean."},
      {"real results before -real_mean", [](auto&) { real_stats = real_mean_given = true; real_mean_powers = {2}; },
       "Invalid use of real results."},
  });
}

// The report predicates: what counts as an integer report, with and without Bayesian reports,
// and as a statistics report.
TEST_F(Option_Use, ReportPredicates) {
  Option_Use_Facts facts = plain_run();
  EXPECT_FALSE(integer_report_requested(facts, true));
  EXPECT_FALSE(statistics_report_requested(facts));
  probability = bayes_stats = true;
  EXPECT_TRUE(integer_report_requested(facts, true));
  EXPECT_FALSE(integer_report_requested(facts, false));
  EXPECT_TRUE(statistics_report_requested(facts));
  restore_default_settings();
  facts.uses_statistics = true;
  EXPECT_FALSE(integer_report_requested(facts, false));
  probability = true;
  EXPECT_TRUE(integer_report_requested(facts, false));
  restore_default_settings();
  facts = plain_run();
  facts.uses_report = true;
  EXPECT_FALSE(integer_report_requested(facts, true));
  EXPECT_TRUE(statistics_report_requested(facts));
  facts = plain_run();
  real_cum = true;
  EXPECT_TRUE(integer_report_requested(facts, false));
  log_graph = true;
  EXPECT_FALSE(integer_report_requested(facts, false));
}

// Each saved use flag reaches the marker the checks read, and a writer counts as a report.
TEST_F(Option_Use, SavedUseFlagsReachTheirMarkers) {
  std::ostringstream saved;
  write_state_flags(saved);
  // Terms compiled by earlier tests may have set the compile-time markers; only the flags count here.
  bool* const compile_markers[] = {&Use_Markers::linear_graph_written, &Use_Markers::bayes_written,
                                   &Use_Markers::bayes_functions_used, &Use_Markers::probability_scale_read,
                                   &Use_Markers::report_written};
  bool saved_markers[std::size(compile_markers)];
  for (size_t i = 0; i < std::size(compile_markers); ++i) saved_markers[i] = std::exchange(*compile_markers[i], false);
  const auto set_only = [](int flag) {
    std::string lines;
    for (int f = 1; f <= use_flag_count; ++f) lines += f == flag ? "1\n" : "0\n";
    std::istringstream in(lines);
    read_state_flags(in);
  };
  struct Marker {
    Use_Flag flag;
    bool Option_Use_Facts::*marker;
    bool report;
  };
  const Marker markers[] = {
      {USE_INPUT, &Option_Use_Facts::uses_read_file, false},
      {USE_WRITE_ERRORS_OR_VOIDS, &Option_Use_Facts::uses_errors, true},
      {USE_WRITE_STATISTICS, &Option_Use_Facts::uses_statistics, true},
      {USE_INTEGER_STATISTIC, &Option_Use_Facts::uses_result_totals, false},
      {USE_WRITE_HISTOGRAM, &Option_Use_Facts::uses_histogram, true},
      {USE_WRITE_GRAPH, &Option_Use_Facts::uses_graph, true},
      {USE_WRITE_TABLE, &Option_Use_Facts::uses_table, true},
      {USE_WRITE_QUANTILES, &Option_Use_Facts::uses_quantile, true},
      {USE_WRITE_BURSTS, &Option_Use_Facts::uses_bursts, true},
      {USE_WRITE_CORRELATIONS, &Option_Use_Facts::uses_correlation, true},
      {USE_WRITE_TESTS, &Option_Use_Facts::uses_tests, true},
      {USE_WRITE_COVER, &Option_Use_Facts::uses_cover, true},
      {USE_RESULT_DISTRIBUTION, &Option_Use_Facts::uses_result_map, false},
      {USE_WRITE_LISTS, &Option_Use_Facts::uses_lists, true},
      {USE_WRITE_LISTS_GRAPH, &Option_Use_Facts::uses_list_graph, true},
      {USE_WRITE_LIST_STATISTICS, &Option_Use_Facts::uses_list_stats, true},
      {USE_LIST_STATISTIC, &Option_Use_Facts::uses_list_results, false},
      {USE_WRITE_LISTS_CHI, &Option_Use_Facts::uses_lists_chi, true},
      {USE_LIST_RESULTS_ADDED, &Option_Use_Facts::uses_queue_result, false},
      {USE_WRITE_REAL_STATISTICS, &Option_Use_Facts::uses_real_stats, true},
      {USE_WRITE_REAL_HISTOGRAM, &Option_Use_Facts::uses_real_histogram, true},
      {USE_WRITE_REAL_GRAPH, &Option_Use_Facts::uses_real_graph, true},
      {USE_EPSILON, &Option_Use_Facts::uses_epsilon, false},
      {USE_ITERATIONS, &Option_Use_Facts::uses_iterations, false},
  };
  set_only(0);
  const Option_Use_Facts none = gather_option_use_facts();
  for (const Marker& m : markers) EXPECT_FALSE(none.*m.marker) << m.flag;
  EXPECT_FALSE(none.uses_report);
  for (const Marker& m : markers) {
    set_only(m.flag);
    const Option_Use_Facts facts = gather_option_use_facts();
    EXPECT_TRUE(facts.*m.marker) << m.flag;
    EXPECT_EQ(facts.uses_report, m.report) << m.flag;
  }
  set_only(USE_WRITE_MESSAGES);
  EXPECT_TRUE(gather_option_use_facts().uses_report);
  std::istringstream back(saved.str());
  read_state_flags(back);
  for (size_t i = 0; i < std::size(compile_markers); ++i) *compile_markers[i] = saved_markers[i];
}

}  // namespace
