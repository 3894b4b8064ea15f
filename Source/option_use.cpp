// The option use checks.
#include "option_use.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "command_input.h"
#include "expr_flags.h"
#include "expr_root.h"
#include "option_parser.h"
#include "options.h"
#include "options_check.h"
#include "results.h"
#include "standin_user_functions.h"
#include "report_run.h"
#include "state_file.h"
#include "utilities.h"

using namespace Parameters;

namespace {

// The option as written: the plus form when its flag says so, else the minus form.
std::string_view use_check_form(bool plus, std::string_view plus_form, std::string_view minus_form) {
  return plus ? plus_form : minus_form;
}

[[noreturn]] void refuse_option_use(std::string_view option) {
  throw std::runtime_error(invalid_option_message(option));
}

// -samples itself: the parser keeps both forms under `samples`, the plus form also in
// `samples_plus`.
bool samples_minus_form() { return samples && !samples_plus; }

// A histogram option prints a table, not only a graph.
bool tables_shown() { return (!graph && !log_graph) || graph_plus; }
bool integer_histogram_option() { return histogram || cumulative || rcumulative; }
bool real_histogram_option() { return real_hist || real_cum || real_rcum; }
bool integer_histogram_table() { return integer_histogram_option() && tables_shown(); }
bool real_histogram_table() { return real_histogram_option() && tables_shown(); }
bool list_table() { return lists && tables_shown(); }
bool histogram_plus_form() { return histogram_plus || cumulative_plus || rcumulative_plus; }

// The report options and terms that both report predicates count.
bool common_report_requested(const Option_Use_Facts& f) {
  return f.uses_errors || statistics || errors || void_results || histogram_plus_form() || f.uses_histogram ||
         integer_histogram_table() || f.uses_lists || list_table() || f.uses_list_stats || list_stats ||
         f.uses_real_histogram || real_histogram_table();
}

bool real_report_requested(const Option_Use_Facts& f) {
  return f.uses_real_stats || real_stats || f.uses_real_histogram || real_histogram_option() || f.uses_real_graph;
}

bool bayes_statistics_requested(const Option_Use_Facts& f) { return bayes_stats || f.uses_bayes; }

// Rules 1 to 9: options of the main expression, of the files and of the samples.
void check_expression_and_file_use(const Option_Use_Facts& f) {
  if (f.main_text_empty) {
    if (Parameters::time && !time_plus) refuse_option_use("-time");
    if (lines_plus) refuse_option_use("+lines");
    if (trace && !trace_plus) refuse_option_use("-trace");
    if (traceopt && !traceopt_plus) refuse_option_use("-traceopt");
    if (parse && !parse_plus) refuse_option_use("-parse");
  }
  if (!read_file_name.empty() && (noread || !f.uses_read_file)) {
    refuse_option_use(use_check_form(read_file_plus, "+read_file", "-read_file"));
  }
  if (!csv_file_name.empty() &&
      !(f.uses_histogram || integer_histogram_table() || f.uses_table || table || !quantiles.empty() ||
        f.uses_quantile || f.uses_real_histogram || real_histogram_table())) {
    refuse_option_use(use_check_form(csv_file_plus, "+csv_file", "-csv_file"));
  }
  if (!sample_file_name.empty() && !samples_plus) {
    refuse_option_use(use_check_form(sample_file_plus, "+sample_file", "-sample_file"));
  }
  if (samples_plus && sample_file_name.empty() &&
      (samples_minus_form() || (f.main_flags & (FLAG_OUTPUT | FLAG_PROGRESS)) != 0)) {
    refuse_option_use("+samples");
  }
}

// Rules 10 to 22: probabilities, scales, fractions, real results and settings of terms.
void check_scale_and_setting_use(const Option_Use_Facts& f) {
  if (!probability && (bayes_statistics_requested(f) || f.uses_bayes_functions)) {
    throw std::runtime_error("Missing option probability.");
  }
  if (bayes && !bayes_stats && !f.uses_bayes_functions) refuse_option_use("bayes");
  if (probability_plus && !f.uses_queue_result) refuse_option_use("+probability");
  if (percent && !integer_report_requested(f, true)) refuse_option_use("-percent");
  if (pscale && !(f.uses_probability_scale || f.uses_table || table || table_plus || integer_report_requested(f, true))) {
    refuse_option_use(use_check_form(pscale_plus, "+pscale", "-pscale"));
  }
  if (scale && !(f.uses_result_totals || ((statistics || list_stats) && !probability) || f.uses_histogram ||
                 integer_histogram_option() || f.uses_graph || f.uses_table || table || table_plus ||
                 f.uses_list_results || f.uses_list_stats || list_stats)) {
    refuse_option_use(use_check_form(scale_plus, "+scale", "-scale"));
  }
  if (fraction_limit != 0) {
    const bool shown = integer_report_requested(f, false) || f.uses_table || table_plus || f.uses_cover || cover;
    if (fraction_plus && !(shown || f.uses_statistics || statistics || bayes_stats || f.uses_bayes ||
                           f.uses_list_stats || list_stats || f.uses_real_stats || real_stats)) {
      refuse_option_use("+fraction");
    }
    if (!fraction_plus && !shown) refuse_option_use("-fraction");
  }
  if (real_report_requested(f) && !f.records_real_results) {
    throw std::runtime_error(invalid_use_message("real results"));
  }
  if (confidence && !statistics_report_requested(f)) refuse_option_use("-confidence");
  if (epsilon_set && !f.uses_epsilon) refuse_option_use("-epsilon");
  if (iterations_set && !f.uses_iterations) refuse_option_use("-iterations");
  if (dependent && (!statistics_report_requested(f) || bayes_statistics_requested(f) || f.uses_bayes_functions ||
                    !f.main_affects_statistics)) {
    refuse_option_use("-dependent");
  }
}

// Rules 23 to 28: Bayesian statistics and the options of one mode.
void check_mode_use(const Option_Use_Facts& f) {
  if (bayes_statistics_requested(f) && (exact || !probability)) {
    if (bayes_stats_plus) refuse_option_use("+bayes_stats");
    if (bayes_stats) refuse_option_use("-bayes_stats");
    throw std::runtime_error(invalid_use_message("Bayes statistics"));
  }
  if ((bayes_stats || f.uses_bayes_functions) && (exact || !probability || bayes_alpha < 1 || bayes_beta < 1)) {
    if (bayes) refuse_option_use("-bayes");
    throw std::runtime_error(invalid_use_message("Bayes parameters"));
  }
  // With exact set, Bayesian statistics or functions have failed above.
  if (exact && (f.uses_bursts || bursts_minus || bursts_plus || f.uses_correlation || corr_results != 0 ||
                f.uses_tests || chi || ks || f.uses_lists_chi || lists_chi)) {
    refuse_option_use(use_check_form(exact_minus, "-exact", "+exact"));
  }
  if (exact && unweight &&
      (sample_weights || !weight_texts.empty() || xpool || !pool_texts.empty() || !pool_list_texts.empty() ||
       dependent || (f.main_flags & FLAG_WEIGHT) != 0)) {
    refuse_option_use("-unweight");
  }
  if (!exact && (xpool || !pool_texts.empty() || !pool_list_texts.empty())) refuse_option_use(xpool ? "xpool" : "pool");
  if (!exact && unweight) refuse_option_use("-unweight");
}

// Rules 29 to 36: options that change how the integer reports look.
void check_report_form_use(const Option_Use_Facts& f) {
  if (odds && !integer_report_requested(f, true)) refuse_option_use(use_check_form(odds_minus, "-odds", "+odds"));
  const std::string_view range_option = use_check_form(range_plus, "+range", "-range");
  if (range && (f.uses_cover || cover || f.uses_tests || chi || ks)) refuse_option_use(range_option);
  if (range && !(f.uses_result_map || f.uses_histogram || integer_histogram_option() || f.uses_graph ||
                 f.uses_table || table || table_plus || !quantiles.empty() || f.uses_quantile || statistics_plus)) {
    refuse_option_use(range_option);
  }
  if (nogaps && !(f.uses_histogram || integer_histogram_option() || f.uses_graph || f.uses_table || table ||
                  table_plus || f.uses_real_histogram || real_histogram_option() || f.uses_real_graph ||
                  f.uses_bursts || bursts_minus || bursts_plus)) {
    refuse_option_use(use_check_form(nogaps_plus, "+nogaps", "-nogaps"));
  }
  if ((graph || log_graph) && !f.uses_graph &&
      !(integer_histogram_option() || f.uses_list_graph || lists || f.uses_real_graph || real_histogram_option())) {
    if (graph) refuse_option_use(use_check_form(graph_plus, "+graph", "-graph"));
    refuse_option_use(use_check_form(graph_plus, "+log_graph", "-log_graph"));
  }
  if (graph_scale > 0 && !graph && !f.uses_linear_graph) {
    refuse_option_use(use_check_form(graph_scale_plus, "+graph_scale", "-graph_scale"));
  }
  if (include && !(f.uses_histogram || integer_histogram_table() || f.uses_table || table || table_plus)) {
    refuse_option_use(use_check_form(include_plus, "+include", "-include"));
  }
  if (!quantiles.empty() && probability) refuse_option_use("-quantile");
}

// Rules 37 to 46: correlations, list and real reports, progress and the depth limit.
void check_list_real_and_run_use(const Option_Use_Facts& f) {
  if (f.uses_correlation && corr_results == 0) throw std::runtime_error("Missing option -corr.");
  if ((lists || list_stats || lists_chi) && !f.uses_queue_result) {
    throw std::runtime_error(invalid_use_message("list results"));
  }
  if ((lists_limit_count != 0 || lists_limit_probability != 0) && !(f.uses_lists || lists || f.uses_list_graph)) {
    refuse_option_use(lists_limit_count != 0 ? "-lists_limit" : "+lists_limit");
  }
  const bool lists_shown = f.uses_lists || list_table();
  if (lscale && !lists_shown) refuse_option_use(use_check_form(lscale_plus, "+lscale", "-lscale"));
  if ((lformat_minus || lformat_plus) && !lists_shown) refuse_option_use(lformat_plus ? "+lformat" : "-lformat");
  // Asked of the option itself: the program puts the power 1 into the list when real results are
  // added, and a state file restores that list.
  if (real_mean_given && !f.uses_real_stats && !real_stats) refuse_option_use("-real_mean");
  if (!real_histogram_settings_fit(f)) throw std::runtime_error(invalid_use_message("real histogram"));
  if (centre && !f.uses_real_histogram && !(real_histogram_option() || f.uses_real_graph)) refuse_option_use("-centre");
  const bool progress_shown = progress_steps != 0 || (f.main_flags & FLAG_PROGRESS) != 0;
  if (progress_shown && out_file_name.empty() &&
      ((f.main_flags & FLAG_OUTPUT) != 0 || (samples_plus && sample_file_name.empty()) ||
       (!string_text.empty() && !string_plus) || evaluations || variables || array || rarray || weights ||
       pool_info || samples_minus_form())) {
    throw std::runtime_error("Invalid progress.");
  }
  if (depth && !f.user_functions_defined) refuse_option_use("-depth");
}

}  // namespace

bool integer_report_requested(const Option_Use_Facts& f, bool with_bayes) {
  return common_report_requested(f) || f.uses_table || table ||
         (probability && (f.uses_statistics || (with_bayes && bayes_statistics_requested(f))));
}

bool statistics_report_requested(const Option_Use_Facts& f) {
  return f.uses_report || bayes_statistics_requested(f) || common_report_requested(f) || f.uses_real_stats ||
         real_stats || cover || f.uses_cover;
}

bool real_histogram_settings_fit(const Option_Use_Facts& f) {
  if (f.uses_real_histogram || real_histogram_option()) {
    return real_bin || (real_histogram_expression && real_histogram_option());
  }
  return real_bin == f.uses_real_graph;
}

void check_option_use(const Option_Use_Facts& facts) {
  check_expression_and_file_use(facts);
  check_scale_and_setting_use(facts);
  check_mode_use(facts);
  check_report_form_use(facts);
  check_list_real_and_run_use(facts);
}

void check_option_use() { check_option_use(gather_option_use_facts()); }

Option_Use_Facts gather_option_use_facts() {
  Option_Use_Facts f;
  // Each marker from the saved use flag that records it, and from the results store's switch
  // of the same term where the store keeps one.
  f.uses_read_file = use_flag(USE_INPUT);
  f.uses_errors = use_flag(USE_WRITE_ERRORS_OR_VOIDS);
  f.uses_statistics = use_flag(USE_WRITE_STATISTICS);
  f.uses_result_totals = use_flag(USE_INTEGER_STATISTIC) || integer_statistics_read();
  f.uses_histogram = use_flag(USE_WRITE_HISTOGRAM) || histogram_written();
  f.uses_graph = use_flag(USE_WRITE_GRAPH) || graph_written();
  f.uses_linear_graph = Use_Markers::linear_graph_written;
  f.uses_table = use_flag(USE_WRITE_TABLE) || table_written();
  f.uses_bayes = Use_Markers::bayes_written;
  f.uses_bayes_functions = Use_Markers::bayes_functions_used;
  f.uses_quantile = use_flag(USE_WRITE_QUANTILES) || quantile_written();
  f.uses_bursts = use_flag(USE_WRITE_BURSTS) || bursts_written();
  f.uses_correlation = use_flag(USE_WRITE_CORRELATIONS) || correlation_written();
  f.uses_tests = use_flag(USE_WRITE_TESTS) || test_written();
  f.uses_cover = use_flag(USE_WRITE_COVER) || cover_written();
  f.uses_result_map = use_flag(USE_RESULT_DISTRIBUTION) || result_distribution_read();
  f.uses_lists = use_flag(USE_WRITE_LISTS);
  f.uses_list_graph = use_flag(USE_WRITE_LISTS_GRAPH);
  f.uses_list_stats = use_flag(USE_WRITE_LIST_STATISTICS);
  f.uses_list_results = use_flag(USE_LIST_STATISTIC) || list_statistics_read();
  f.uses_lists_chi = use_flag(USE_WRITE_LISTS_CHI);
  f.uses_queue_result = use_flag(USE_LIST_RESULTS_ADDED) || list_results_added();
  f.uses_real_stats = use_flag(USE_WRITE_REAL_STATISTICS);
  f.uses_real_histogram = use_flag(USE_WRITE_REAL_HISTOGRAM) || real_histogram_written();
  f.uses_real_graph = use_flag(USE_WRITE_REAL_GRAPH) || real_graph_written();
  f.records_real_results = real_results_added();
  f.uses_probability_scale = Use_Markers::probability_scale_read;
  f.uses_epsilon = use_flag(USE_EPSILON);
  f.uses_iterations = use_flag(USE_ITERATIONS);
  f.uses_report = Use_Markers::report_written || f.uses_errors || f.uses_statistics || f.uses_histogram ||
                  f.uses_graph || f.uses_linear_graph || f.uses_table || f.uses_bayes || f.uses_quantile ||
                  f.uses_bursts || f.uses_correlation || f.uses_tests || f.uses_cover || f.uses_lists ||
                  f.uses_list_graph || f.uses_list_stats || f.uses_lists_chi || f.uses_real_stats ||
                  f.uses_real_histogram || f.uses_real_graph || use_flag(USE_WRITE_MESSAGES) || messages_written();

  f.main_text_empty = expression_text.empty();
  if (const std::unique_ptr<Expression>& main = main_expression()) {
    f.main_flags = main->flags();
    f.main_affects_statistics = main->affects_statistics();
  }
  f.user_functions_defined = false;
  for (char kind : {'i', 'l', 'r', 's'}) f.user_functions_defined = f.user_functions_defined || user_functions_defined(kind);
  return f;
}
