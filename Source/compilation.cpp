// Run initialisation and the output-request predicates.
#include "compilation.h"

#include <algorithm>
#include <stdexcept>

#include "combinations.h"
#include "compile.h"
#include "evaluate.h"
#include "expr_flags.h"
#include "expr_root.h"
#include "messages.h"
#include "options.h"
#include "options_check.h"
#include "output_options.h"
#include "output_streams.h"
#include "random_pool.h"
#include "real_arithmetic.h"
#include "results.h"
#include "option_expressions.h"
#include "option_defines.h"
#include "option_use.h"
#include "standin_user_functions.h"
#include "report_run.h"
#include "user_output.h"
#include "standin_grammar_entries.h"
#include "state_file.h"
#include "storage.h"

using namespace Parameters;

namespace {

constexpr int64_t LARGEST = 9223372036854775807;
constexpr const char* USER_FUNCTION_KINDS = "ilrs";

// The per-evaluation reports and -samples: output that needs the evaluations, besides the report.
bool per_evaluation_reports_requested() {
  return evaluations || variables || array || rarray || weights || pool_info || samples;
}

bool main_has_own_output() { return main_expression() && !main_expression_silent(); }

// Whether the run uses the random-number pool: a pool option, or a pool term of the expression.
bool pool_in_use() { return pool_size > 1 || Random_Pool::in_use_ || Results::pool_used_; }

void compile_main_expression_text() {
  Compile_Result result;
  compile_expression(result, expression_text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
  set_main_expression(std::move(result.root), result.writes_output);
  if (main_output_removed()) print_warning("Optimisation has removed all output from the main expression.");
}

void compile_filter_expression() {
  Compile_Result result;
  compile_expression(result, filter_text, parse_expression_entry, "Filter",
                     std::string("option ") + (filter_plus ? "+filter" : "-filter"), FILTER_CONTEXT);
  filter_expression = std::move(result.root);
}

// Step 17: the number of evaluations from the number texts, in exact mode from the outcomes.
int64_t decide_number_of_evaluations() {
  if (!evaluations_text.empty() && progress_steps == 0 && !per_evaluation_reports_requested() &&
      !report_sections_requested() && !Parameters::time && !lines && !samples_plus && !string_option_prints() &&
      output_text.empty() && !test_plus && !main_has_own_output()) {
    throw std::runtime_error(unneeded_numbers_message(evaluations_text, second_number_text));
  }
  const bool state_file = !load_state_file_name.empty() || !state_file_name.empty();
  int64_t n = parse_number_of_evaluations(evaluations_text, state_file);
  const int64_t second_n = parse_number_of_evaluations(second_number_text, false);
  if (!exact) return n;
  try {
    n = plan_exact_evaluations(*main_expression(), n);
  } catch (const Finish_Error&) {
    throw;
  } catch (const std::runtime_error&) {
    if (exact_required) throw;
    print_warning("Not using exact mode.");
    leave_exact_mode();
    if (second_n != 0) n = second_n;
  }
  return n;
}

void complete_user_functions() {
  for (const char* kind = USER_FUNCTION_KINDS; *kind != 0; ++kind) {
    if (!user_functions_complete(*kind)) {
      throw std::runtime_error("Missing or invalid user-defined function definition.");
    }
  }
  for (const char* kind = USER_FUNCTION_KINDS; *kind != 0; ++kind) finish_user_functions(*kind);
  if (!main_expression()) return;
  for (const char* kind = USER_FUNCTION_KINDS; *kind != 0; ++kind) optimise_user_functions(*kind);
  if (parse_plus) {
    for (const char* kind = USER_FUNCTION_KINDS; *kind != 0; ++kind) list_user_functions(*kind);
  }
}

}  // namespace

int64_t initialise_run(bool non_status_options, bool initial_output) {
  if (!non_status_options && expression_text.empty()) {
    print_header_once();
    return 0;
  }
  print_options_report();
  if (start_plus) {
    print_header_once();
    end_output_block(true);
    write_output("Initialisation started.\n\n");
  }
  const bool eval_output = compile_option_expressions();
  if (!main_expression() && !expression_text.empty()) compile_main_expression_text();
  const std::unique_ptr<Expression>& main = main_expression();

  if (test && !pool_in_use()) pool_info = false;
  if (test_plus && pool_in_use()) pool_info_plus = true;
  Run_Output_Facts facts;
  facts.main_expression = main != nullptr;
  facts.main_flags = main ? main->flags() : 0;
  facts.main_has_output = main_has_own_output();
  facts.pool_in_use = pool_in_use();
  check_output_requested(initial_output || eval_output, facts);

  per_evaluation_blocks = evaluations || variables || array || rarray || weights || pool_info;
  if (!main || !main->is_weighted()) weights = false;
  save_stores();
  check_option_expressions();
  parse_output_options();
  if (!filter_text.empty()) compile_filter_expression();
  // The string option's expression is compiled with the string grammar once that exists.
  check_option_use();
  if (real_results_added() || real_statistics_read()) {
    ensure_real_mean_power_one();
    Results::size_real_means();
  }
  open_run_files();

  int64_t n = interactive_evaluations;
  if (main && n == 0) n = decide_number_of_evaluations();
  complete_user_functions();

  const bool string_output = !string_text.empty() && !string_plus;
  if (!any_output_requested(true) && !samples_plus && !string_output && output_text.empty() &&
      !per_evaluation_reports_requested() && !string_option_prints() && !eval_output && !test_plus &&
      (n == 0 || !main_has_own_output())) {
    throw std::runtime_error("Non-status options but no non-status output requested.");
  }

  Run_Uses uses;
  uses.main_expression = main != nullptr;
  uses.main_flags = main ? main->flags() : 0;
  uses.variables_used = used_integer_variables != 0 || used_real_variables != 0 || used_string_variables != 0 ||
                        list_variables_used_;
  uses.array_used = (uses.main_flags & (FLAG_ARRAY_READ | FLAG_ARRAY_WRITE)) != 0;
  uses.real_array_used = (uses.main_flags & (FLAG_REAL_ARRAY_READ | FLAG_REAL_ARRAY_WRITE)) != 0;
  settle_scales_and_resets(uses);
  weighted_evaluations = default_weight != 1 || pool_size > 1 || Results::pool_used_ ||
                         Results::prepare_exact_requested || (main && main->is_weighted());
  print_status_report(n);

  if (main) {
    print_min_max();
    if (n > 0 && !exact && confidence_statistics_requested()) {
      const bool minus_no_reset = (noreset && !noreset_plus) || (qnoreset && !qnoreset_plus) ||
                                  (rqnoreset && !rqnoreset_plus);
      if (minus_no_reset || main->affects_statistics()) {
        print_warning("Confidence intervals and some other statistics may be unreliable.");
      }
    }
  }
  return noeval ? 0 : n;
}

int64_t plan_exact_evaluations(Expression& root, int64_t requested) {
  const int64_t pool = std::max<int64_t>(pool_size, 1);
  const bool weighted = root.is_weighted();
  const int64_t capacity = (weighted || requested <= 0 ? LARGEST : requested) / pool;

  if (!main_written_refusal().empty()) throw std::runtime_error(main_written_refusal());
  int64_t room = capacity;
  const int64_t evaluations = root.count_outcomes(room, false);
  if (room <= 0 || (weighted && requested > 0 && evaluations > requested)) throw std::runtime_error(TOO_LARGE);
  room = capacity;
  const int64_t outcomes = root.count_outcomes(room, true);
  if (room <= 0) throw std::runtime_error(TOO_LARGE);

  const int64_t planned = checked_multiply(evaluations, pool, TOO_LARGE);
  // Every result carries the -weight factor, so the weights to reach grow with it.
  const int64_t weight = checked_multiply(checked_multiply(outcomes, pool, TOO_LARGE), default_weight, TOO_LARGE);
  Results::set_exact_plan(planned, weight);
  enter_exact_mode();
  return planned;
}

int64_t parse_number_of_evaluations(const std::string& text, bool zero_allowed) {
  if (text.empty()) return 0;
  Compile_Result result;
  compile_expression(result, text, parse_expression_entry, "Number", "number", CONSTANT_CONTEXT);
  const int64_t value = result.root->evaluate();
  result.root.reset();
  if (value == 0 && zero_allowed) return 0;
  // The weights of earlier results (a loaded state) limit how many more may be added.
  const int64_t recorded = Results::total_weight_ + Results::error_weight_;
  if (value > 0 && value <= LARGEST - recorded) return value;
  throw std::runtime_error("Invalid number of evaluations.");
}

std::string unneeded_numbers_message(const std::string& first, const std::string& second) {
  if (second.empty()) return "Unneeded number of evaluations " + first + ".";
  return "Unneeded numbers of evaluations " + first + " and " + second + ".";
}

bool report_sections_requested() {
  return statistics || numbers_plus || errors || messages || void_results || histogram || cumulative || rcumulative ||
         table || table_plus || cover || !quantiles.empty() || chi || ks || bayes_stats || lists || list_stats ||
         lists_chi || real_stats || real_hist || real_cum || real_rcum || corr_results != 0 || bursts_minus ||
         bursts_plus || random_report;
}

bool any_output_requested(bool evaluations_run) {
  return Parameters::parameters || summary || trace || traceopt || parse || numbers || limits || progress_steps != 0 ||
         evaluations || variables || array || rarray || weights || pool_info ||
         (evaluations_run && report_sections_requested()) || Parameters::time || lines || new_seeds_plus ||
         seeds_plus || random_report || pool_info_plus || start;
}

bool real_histograms_requested() {
  return real_hist || real_cum || real_rcum || real_histogram_written() || real_graph_written();
}

bool confidence_statistics_requested() {
  return statistics || errors || void_results || messages || histogram || cumulative || rcumulative || table ||
         cover || samples || samples_plus || bayes_stats || lists || list_stats || lists_chi || real_stats ||
         real_histograms_requested() || bursts_minus || bursts_plus || corr_results != 0 || chi || ks ||
         results_read() || integer_statistics_read() || confidence_bounds_read() || Use_Markers::bayes_written ||
         list_statistics_read() || real_statistics_read() || histogram_written() || graph_written() || table_written() ||
         quantile_written() || test_written() || cover_written() || bursts_written() || correlation_written() ||
         messages_written();
}
