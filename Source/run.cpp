// The life of one run and its end-of-run checks.
#include "run.h"

#include <exception>
#include <stdexcept>

#include "assertion.h"
#include "command_input.h"
#include "compilation.h"
#include "compile.h"
#include "evaluate.h"
#include "expr_flags.h"
#include "expr_root.h"
#include "options.h"
#include "output_options.h"
#include "output_streams.h"
#include "random_numbers.h"
#include "results.h"
#include "standin_user_functions.h"
#include "report_run.h"
#include "standin_grammar_entries.h"
#include "state_file.h"

Run_Stages default_run_stages() { return Run_Stages{process_command_line, initialise_run, evaluate_run}; }

bool run_protected(const std::function<void()>& stage) {
  try {
    stage();
    return true;
  } catch (const std::logic_error& error) {
    flush_output();
    print_program_error(error.what());
  } catch (const std::exception& error) {
    flush_output();
    print_error(error.what());
  } catch (...) {
    flush_output();
    print_unknown_error();
  }
  return false;
}

namespace {

// Whether the evaluations run, from what the command line asked for and the main expression.
bool decide_running(const Command_Line_Summary& summary, int64_t evaluations) {
  const std::unique_ptr<Expression>& main = main_expression();
  if (!main) return summary.evaluation_output;
  Results::print_run_numbers(evaluations, (main->flags() & FLAG_MAY_FAIL) != 0);
  if (summary.evaluation_output || Parameters::noeval) return !Parameters::noeval;
  return !main_expression_silent();
}

// The end values of the 64-bit range stand for "no bound": wrapping arithmetic can give
// -9223372036854775808, one below the lowest bound a node can state.
void check_expected_range() {
  if (Results::evaluations_ == 0) return;
  const bool below = Results::loose_lower_bound_ != Results::NONE && Results::minimum_ < Results::loose_lower_bound_;
  if (below || Results::maximum_ > Results::loose_upper_bound_)
    throw std::logic_error("Result is outside expected range.");
}

}  // namespace

int run_program(int argc, const char* const* argv, const Run_Stages& stages) {
  Command_Line_Summary summary;
  int64_t evaluations = 0;
  bool running = false;
  Run_Status status;
  status.not_terminated = false;

  // Every step runs under the same handlers, also those after the evaluations, so that a
  // failure anywhere is reported and ends the run with status 1 rather than abnormally.
  bool ok = run_protected([&] {
    stages.process_command_line(summary, argc, argv);
    seed_random_from_clock();
    evaluations = stages.initialise_run(summary.non_status_options, summary.initial_output);
  });
  ok = ok && run_protected([&] { running = decide_running(summary, evaluations); });
  ok = ok && run_protected([&] { status = stages.evaluate_run(running ? evaluations : 0); });
  if (ok && status.complete) complete = true;
  ok = ok && run_protected([&] {
    if (running) check_expected_range();
  });
  ok = ok && run_protected([&] {
    write_state_file();
    print_final_counts(!status.not_terminated);
    finish_run_output();
  });
  const bool output_written = check_final_state();
  return ok && output_written && status.not_terminated ? 0 : 1;
}

bool check_final_state() {
  for (char kind : {'s', 'r', 'l', 'i'}) release_user_functions(kind);
  clear_output_expressions();
  clear_main_expression();
  const bool output_written = run_protected([] {
    finish_output();
    check_output_failures();
  });
  release_option_expressions();
  ASSERT(!complete || Results::verify_exact());
  ASSERT(!Parameters::exact || random_get_count() == 0);
  ASSERT(!(Expression::constructed() || List_Expression::constructed() || Real_Expression::constructed() ||
           String_Expression::constructed()));
  return output_written;
}
