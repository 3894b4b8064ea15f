// Exact runs of an expression with and without optimisation, and their comparison.
#include "differential_run.h"

#include <algorithm>
#include <numeric>
#include <sstream>
#include <vector>

#include "command_input.h"
#include "compilation.h"
#include "compile.h"
#include "parse_top.h"
#include "evaluate.h"
#include "expr_flags.h"
#include "expr_root.h"
#include "options.h"
#include "output_streams.h"
#include "program_state.h"
#include "random_pool.h"
#include "results.h"
#include "run.h"
#include "standin_grammar_entries.h"
#include "state_file.h"
#include "storage.h"

namespace {

// The run being recorded; the stages are plain functions.
Exact_Run* current_run = nullptr;
int64_t current_limit = 0;

void add_fault(const std::string& text) {
  if (current_run->fault.empty()) current_run->fault = text;
}

// The program's own initialisation, but a run that leaves exact mode or has more outcomes than
// the limit evaluates nothing.
int64_t initialise_limited(bool non_status_options, bool initial_output) {
  const int64_t evaluations = initialise_run(non_status_options, initial_output);
  if (!Parameters::exact || evaluations > current_limit) {
    current_run->status = Exact_Run::too_large;
    return 0;
  }
  current_run->status = Exact_Run::evaluated;
  return evaluations;
}

// Checks one outcome against what the root promises.
void check_outcome(const Expression& root, const Evaluation& evaluation) {
  const Property_Word flags = root.flags();
  switch (evaluation.outcome) {
    case Evaluation_Outcome::value:
      // -INTEGER_BOUND as the lower bound stands for none, and so admits the most negative value.
      if ((evaluation.value < root.lower_bound() && root.lower_bound() != -INTEGER_BOUND) ||
          evaluation.value > root.upper_bound())
        add_fault("value " + std::to_string(evaluation.value) + " outside the bounds [" +
                  std::to_string(root.lower_bound()) + ", " + std::to_string(root.upper_bound()) + "]");
      if (root.never_returns()) add_fault("value from a root that never returns");
      break;
    case Evaluation_Outcome::exit: {
      const Exit_Bounds bounds = root.exit_bounds();
      if ((evaluation.value < bounds.first && bounds.first != -INTEGER_BOUND) || evaluation.value > bounds.second)
        add_fault("early exit " + std::to_string(evaluation.value) + " outside the exit bounds");
      if (!(flags & FLAG_MAY_END)) add_fault("early exit from a root without the may-end flag");
      break;
    }
    case Evaluation_Outcome::error:
      if (!(flags & FLAG_MAY_FAIL)) add_fault("error \"" + evaluation.message + "\" from a root without the may-fail flag");
      break;
    case Evaluation_Outcome::void_result:
    case Evaluation_Outcome::finish:
      if (!(flags & FOLDABLE_MASK)) add_fault("void result or finish from a root that may neither fail nor end");
      break;
  }
}

Run_Outcome outcome_of(const Evaluation& evaluation) {
  switch (evaluation.outcome) {
    case Evaluation_Outcome::value:
    case Evaluation_Outcome::exit: return {Run_Outcome::value, evaluation.value, ""};
    case Evaluation_Outcome::error: return {Run_Outcome::error, 0, evaluation.message};
    case Evaluation_Outcome::void_result: return {Run_Outcome::void_result, 0, ""};
    case Evaluation_Outcome::finish: break;
  }
  return {Run_Outcome::finish, 0, evaluation.message};
}

// Enumerates every outcome as the evaluation loop does, but goes on after a finish (which
// would end a real run at whatever outcome comes first) and records instead of reporting.
Run_Status enumerate_outcomes(int64_t n) {
  Expression* root = main_expression().get();
  if (n <= 0 || root == nullptr) return Run_Status{true, false};
  const int64_t pool = std::max<int64_t>(Parameters::pool_size, 1);
  int64_t k = 1;
  for (int64_t done = 0; done < n; done += k) {
    recorded_number = done;
    Results::evaluation_weight_ = Parameters::default_weight;
    Results::current_error_ = false;
    Results::current_void_ = false;
    reset_stores();
    k = 1;
    const Evaluation evaluation = evaluate_once(*root, done, n, pool, k);
    int64_t weight = Results::evaluation_weight_;
    if (evaluation.outcome == Evaluation_Outcome::finish) {
      // A finish settles nothing; its outcome covers the pool left like any other.
      k = Random_Pool::size_;
      if (__builtin_mul_overflow(weight, k, &weight)) add_fault("weight of a finish overflows");
    }
    if (evaluation.outcome == Evaluation_Outcome::value) Results::flush_pending_results();
    if (k < 1) {
      add_fault("evaluation step " + std::to_string(k));
      break;
    }
    check_outcome(*root, evaluation);
    current_run->weights[outcome_of(evaluation)] += weight;
    current_run->total_weight += weight;
  }
  if (current_run->total_weight != Results::planned_weight_)
    add_fault("weights add up to " + std::to_string(current_run->total_weight) + ", planned " +
              std::to_string(Results::planned_weight_));
  return Run_Status{true, false};
}

// The tree of the run being recorded by run_exact_tree_outcomes.
const std::function<Expr_Ptr()>* current_build = nullptr;

// Puts the caller's tree in place of the main expression and treats it as compiling treats a
// parsed tree. The placeholder text is compiled first, which also clears what an earlier run
// recorded of its expression as written.
int64_t initialise_tree(bool non_status_options, bool initial_output) {
  compile_main_expression().root.reset();
  Expr_Ptr root = (*current_build)();
  try {
    root->check_length(true);
    optimise_compiled_expression(root, Parameters::nooptimise_minus, Parameters::nooptimise_plus, false, true);
    root->reserve();
  } catch (const std::length_error&) {
    throw std::runtime_error("Invalid list length.");
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Invalid list length.");
  }
  root->request_prepare_exact();
  set_main_expression(std::move(root), false);
  return initialise_limited(non_status_options, initial_output);
}

// a/b reduced, as text.
std::string fraction(int64_t a, int64_t b) {
  if (b == 0) return "0";
  const int64_t g = std::gcd(a, b);
  return std::to_string(a / g) + "/" + std::to_string(b / g);
}

std::string run_summary(const Exact_Run& run) {
  if (run.status == Exact_Run::failed) return "failed: " + run.failure;
  std::string text;
  for (const auto& [outcome, weight] : run.weights)
    text += describe_outcome(outcome) + " " + fraction(weight, run.total_weight) + "; ";
  return text;
}

}  // namespace

std::string describe_outcome(const Run_Outcome& outcome) {
  switch (outcome.kind) {
    case Run_Outcome::value: return "value " + std::to_string(outcome.number);
    case Run_Outcome::error: return "error " + outcome.message;
    case Run_Outcome::void_result: return "void";
    case Run_Outcome::finish: break;
  }
  return "finish " + outcome.message;
}

namespace {

Exact_Run run_limited(const std::string& text, bool optimise, int64_t outcome_limit, bool fold,
                      const std::function<Expr_Ptr()>* build) {
  Exact_Run run;
  current_run = &run;
  current_limit = outcome_limit;
  current_build = build;
  std::vector<const char*> argv{"tavrel", "-exact", "-statistics"};
  if (!optimise) argv.push_back("-nooptimise");
  if (!optimise && !fold) argv.push_back("-nofold");
  argv.push_back(text.c_str());
  reset_program_state();
  const Run_Stages stages{process_command_line, build ? initialise_tree : initialise_limited, enumerate_outcomes};
  const int status = run_program(static_cast<int>(argv.size()), argv.data(), stages);
  current_build = nullptr;
  close_run_files();
  current_run = nullptr;
  if (status != 0) {
    // A failure before the evaluations (parsing, compiling, planning) is the run's answer; a
    // failure after them is a fault of the run itself.
    if (run.status == Exact_Run::evaluated && run.fault.empty()) run.fault = "run failed after evaluating";
    run.status = Exact_Run::failed;
    run.failure = console_output() + error_output();
    // Optimisation may make a run small enough to enumerate (a branch never taken is dropped
    // with its outcomes), so a run too large for exact mode is not compared.
    if (run.failure.find("Error: Too large for exact mode.") != std::string::npos) run.status = Exact_Run::too_large;
  }
  // Nothing of the run stays behind for whatever runs next in the process.
  reset_program_state();
  reset_output_streams();
  return run;
}

}  // namespace

Exact_Run run_exact_outcomes(const std::string& text, bool optimise, int64_t outcome_limit, bool fold) {
  return run_limited(text, optimise, outcome_limit, fold, nullptr);
}

Exact_Run run_exact_tree_outcomes(const std::function<Expr_Ptr()>& build, bool optimise, int64_t outcome_limit) {
  return run_limited("0", optimise, outcome_limit, true, &build);
}

Expr_Ptr parse_integer_operand(const std::string& text) {
  Parse_Input input(text);
  Expr_Ptr result;
  parse_expression_entry(result, input, false, MAIN_CONTEXT);
  if (!result || !input.empty()) throw std::runtime_error("Unable to parse operand " + text + ".");
  return result;
}

List_Ptr parse_list_operand(const std::string& text) {
  Parse_Input input(text);
  List_Ptr result;
  parse_list_expression_entry(result, input, false, MAIN_CONTEXT);
  if (!result || !input.empty()) throw std::runtime_error("Unable to parse operand " + text + ".");
  return result;
}

std::string compare_exact_runs(const Exact_Run& optimised, const Exact_Run& plain) {
  bool same = optimised.status == plain.status;
  if (same && optimised.status == Exact_Run::failed) {
    same = optimised.failure == plain.failure;
  } else if (same) {
    std::vector<Run_Outcome> outcomes;
    for (const auto& entry : optimised.weights) outcomes.push_back(entry.first);
    for (const auto& entry : plain.weights) outcomes.push_back(entry.first);
    for (const Run_Outcome& outcome : outcomes) {
      const auto weight_in = [&outcome](const Exact_Run& run) -> unsigned __int128 {
        const auto found = run.weights.find(outcome);
        return found == run.weights.end() ? 0 : static_cast<unsigned __int128>(found->second);
      };
      // Equal probabilities: w1/T1 == w2/T2.
      if (weight_in(optimised) * static_cast<unsigned __int128>(plain.total_weight) !=
          weight_in(plain) * static_cast<unsigned __int128>(optimised.total_weight))
        same = false;
    }
  }
  if (same) return "";
  return "optimised: " + run_summary(optimised) + "\n-nooptimise: " + run_summary(plain);
}

namespace {

Differential_Result compare_runs(const Exact_Run& optimised, const Exact_Run& plain) {
  Differential_Result result;
  if (!optimised.fault.empty()) result.mismatch = "optimised run: " + optimised.fault;
  if (!plain.fault.empty() && result.mismatch.empty()) result.mismatch = "-nooptimise run: " + plain.fault;
  if (optimised.status == Exact_Run::too_large || plain.status == Exact_Run::too_large) return result;
  result.compared = true;
  result.evaluated = optimised.status == Exact_Run::evaluated && plain.status == Exact_Run::evaluated;
  if (result.mismatch.empty()) result.mismatch = compare_exact_runs(optimised, plain);
  return result;
}

}  // namespace

Differential_Result compare_optimised_runs(const std::string& text, int64_t outcome_limit) {
  const Exact_Run optimised = run_exact_outcomes(text, true, outcome_limit);
  return compare_runs(optimised, run_exact_outcomes(text, false, outcome_limit));
}

Differential_Result compare_optimised_trees(const std::function<Expr_Ptr()>& build, int64_t outcome_limit) {
  const Exact_Run optimised = run_exact_tree_outcomes(build, true, outcome_limit);
  return compare_runs(optimised, run_exact_tree_outcomes(build, false, outcome_limit));
}

Differential_Result compare_lifted_runs(const std::string& text, int64_t outcome_limit) {
  Exact_Run lifted = run_exact_outcomes(text, false, outcome_limit);
  Exact_Run written = run_exact_outcomes(text, false, outcome_limit, false);
  // Exact mode refuses a count or a number of sides that only folding fixes; such runs are not
  // compared.
  for (Exact_Run* run : {&lifted, &written})
    if (run->status == Exact_Run::failed && run->failure.find("in that way in exact mode.") != std::string::npos)
      run->status = Exact_Run::too_large;
  return compare_runs(lifted, written);
}
