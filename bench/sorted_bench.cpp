// Exact enumeration of the sum of the highest three of ten dice, two ways:
// sum(tail3(sorted10d6)) walks the 3,003 sorted outcomes with their weights, and
// sum(tail3(sort(10d6))) walks all 60,466,176 ordered rolls. Both are timed at two levels:
//  1. node level: the trees built directly and walked as the exact loop walks them (prepare
//     pass when requested, then evaluation, weights folded in);
//  2. whole program: each text compiled through the compile entry as the main expression of an
//     exact run, planned as the run plans it, and evaluated by the evaluation loop with every
//     result recorded in the results store.
// A whole ordered walk takes several seconds at each level, so by default only its first CAP
// rolls are walked and the time of the whole walk is extrapolated from them (the output says
// so). The evaluation loop cannot stop early in exact mode (each outcome's digits depend on the
// whole count), so the capped whole-program walk makes the loop's own calls for each outcome:
// prepare pass when weighted, evaluation at (outcome, whole count), result recorded.
// Usage: sorted_bench [cap]  (default 4000000; 0 walks everything and checks that the two
// expressions give the same distribution at node level and the same results in the program)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "compilation.h"
#include "compile.h"
#include "evaluate.h"
#include "expr_exact_list.h"
#include "expr_list.h"
#include "expr_random.h"
#include "expr_value.h"
#include "options.h"
#include "results.h"
#include "standin_grammar_entries.h"
#include "state_file.h"
#include "storage.h"

namespace {

constexpr int64_t ORDERED_ROLLS = 60466176;  // 6 to the power 10
constexpr int64_t DEFAULT_CAP = 4000000;
const char* const SORTED_TEXT = "sum(tail3(sorted10d6))";
const char* const SORT_TEXT = "sum(tail3(sort(10d6)))";

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One timed walk: outcomes walked of the whole count, and the time of the whole walk (measured,
// or extrapolated from the prefix when only a prefix was walked).
struct Timing {
  int64_t walked = 0;
  int64_t outcomes = 0;
  double seconds = 0;
  double whole_seconds() const {
    return walked == outcomes ? seconds : seconds / static_cast<double>(walked) * static_cast<double>(outcomes);
  }
};

void report(const char* what, const Timing& timing) {
  std::printf("  %-24s %9lld of %9lld outcomes %10.6f s %12.0f outcomes/s", what,
              static_cast<long long>(timing.walked), static_cast<long long>(timing.outcomes), timing.seconds,
              static_cast<double>(timing.walked) / timing.seconds);
  if (timing.walked < timing.outcomes)
    std::printf("  whole walk extrapolated: %.3f s", timing.whole_seconds());
  std::printf("\n");
}

void report_speed_up(const Timing& sorted, const Timing& sort) {
  std::printf("  whole-walk speed-up %.0f times%s\n", sort.whole_seconds() / sorted.whole_seconds(),
              sort.walked < sort.outcomes ? " (ordered walk extrapolated)" : "");
}

// ---- Node level ----

struct Node_Walk {
  Timing timing;
  std::vector<int64_t> weights;  // by value
};

Node_Walk walk_nodes(Expression& root, int64_t cap) {
  Results::prepare_exact_requested = false;
  root.request_prepare_exact();
  int64_t capacity = INTEGER_BOUND;
  const int64_t outcomes = root.count_outcomes(capacity, false);
  Node_Walk walk;
  walk.weights.assign(64, 0);
  walk.timing.outcomes = outcomes;
  walk.timing.walked = cap > 0 && cap < outcomes ? cap : outcomes;
  const auto start = Clock::now();
  for (int64_t k = 0; k < walk.timing.walked; ++k) {
    Results::evaluation_weight_ = 1;
    int64_t iteration = k, number = outcomes;
    if (Results::prepare_exact_requested) {
      root.prepare_exact(iteration, number);
      iteration = k;
      number = outcomes;
    }
    const int64_t value = root.evaluate_exact(iteration, number);
    walk.weights[static_cast<size_t>(value)] += Results::evaluation_weight_;
  }
  walk.timing.seconds = seconds_since(start);
  return walk;
}

Expr_Ptr top_three(List_Ptr list) {
  return std::make_unique<Sum_Value>(std::make_unique<Tail_List>(std::move(list), 3));
}

// True unless a whole walk of both showed different distributions.
bool node_level(int64_t cap) {
  std::printf("Node level (trees built directly, walked as the exact loop walks them):\n");
  Expr_Ptr sorted = top_three(std::make_unique<Sorted_Multi_Dice>(10, 6));
  Expr_Ptr sort = top_three(std::make_unique<Sort_List>(std::make_unique<Offset_Random_Number_List>(10, 6, 1)));
  const Node_Walk by_sorted = walk_nodes(*sorted, 0);
  report(SORTED_TEXT, by_sorted.timing);
  const Node_Walk by_sort = walk_nodes(*sort, cap);
  report(SORT_TEXT, by_sort.timing);
  report_speed_up(by_sorted.timing, by_sort.timing);
  if (by_sort.timing.walked < by_sort.timing.outcomes) return true;
  const bool agree = by_sorted.weights == by_sort.weights;
  std::printf("  distributions %s\n", agree ? "agree" : "DIFFER");
  return agree;
}

// ---- Whole program ----

// Compiles the text as the main expression of an exact run and plans the run as initialisation
// does; returns the planned number of evaluations.
int64_t compile_and_plan(const char* text) {
  Results::clear();
  Results::prepare_exact_requested = false;
  Compile_Result compiled;
  compile_expression(compiled, text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
  set_main_expression(std::move(compiled.root), compiled.writes_output);
  const int64_t planned = plan_exact_evaluations(*main_expression(), 0);
  weighted_evaluations = Results::prepare_exact_requested || main_expression()->is_weighted();
  return planned;
}

// The evaluation loop over every planned outcome.
Timing run_whole(int64_t planned) {
  Timing timing;
  timing.outcomes = timing.walked = planned;
  const auto start = Clock::now();
  if (!evaluate_run(planned).complete) {
    std::fprintf(stderr, "run incomplete\n");
    std::exit(1);
  }
  timing.seconds = seconds_since(start);
  return timing;
}

// The first cap outcomes of the run, each with the evaluation loop's own calls.
Timing run_prefix(int64_t planned, int64_t cap) {
  Timing timing;
  timing.outcomes = planned;
  timing.walked = cap;
  Expression& root = *main_expression();
  const auto start = Clock::now();
  for (int64_t done = 0; done < cap; ++done) {
    Results::evaluation_weight_ = Parameters::default_weight;
    reset_stores();
    int64_t iteration = done, number = planned;
    if (weighted_evaluations) {
      root.prepare_exact(iteration, number);
      iteration = done;
      number = planned;
    }
    const int64_t value = root.evaluate_exact(iteration, number);
    Results::flush_pending_results();
    record_integer_result(value, 1);
  }
  timing.seconds = seconds_since(start);
  return timing;
}

struct Run_Totals {
  int64_t evaluations = 0;
  int64_t weight = 0;
  Multi_Word_Integer sum;
  Multi_Word_Integer square_sum;
};

Run_Totals run_totals() {
  return {Results::evaluations_, Results::total_weight_, Results::weighted_sum_, Results::weighted_square_sum_};
}

bool whole_program(int64_t cap) {
  std::printf("Whole program (compile entry, exact plan, evaluation loop, results recorded):\n");
  const Timing by_sorted = run_whole(compile_and_plan(SORTED_TEXT));
  const Run_Totals sorted_totals = run_totals();
  report(SORTED_TEXT, by_sorted);
  std::printf("    %lld evaluations, total weight %lld\n", static_cast<long long>(sorted_totals.evaluations),
              static_cast<long long>(sorted_totals.weight));
  clear_main_expression();

  const int64_t planned = compile_and_plan(SORT_TEXT);
  const bool whole = cap <= 0 || cap >= planned;
  const Timing by_sort = whole ? run_whole(planned) : run_prefix(planned, cap);
  const Run_Totals sort_totals = run_totals();
  report(SORT_TEXT, by_sort);
  std::printf("    %lld evaluations, total weight %lld\n", static_cast<long long>(sort_totals.evaluations),
              static_cast<long long>(sort_totals.weight));
  clear_main_expression();
  Results::clear();
  report_speed_up(by_sorted, by_sort);
  if (!whole) return true;
  // Same weight, sum and sum of squares: the same mean and spread from 3,003 and 60,466,176
  // evaluations.
  const bool agree = sorted_totals.weight == sort_totals.weight && sorted_totals.sum == sort_totals.sum &&
                     sorted_totals.square_sum == sort_totals.square_sum;
  std::printf("  results %s\n", agree ? "agree" : "DIFFER");
  return agree;
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t cap = argc > 1 ? std::atoll(argv[1]) : DEFAULT_CAP;
  Parameters::exact = true;
  Parameters::exact_required = true;
  Parameters::noprompt = true;
  if (cap > 0 && cap < ORDERED_ROLLS)
    std::printf("The ordered walks of %s stop after %lld of %lld outcomes; their whole time is extrapolated.\n"
                "Run with 0 to walk everything and compare the results.\n\n",
                SORT_TEXT, static_cast<long long>(cap), static_cast<long long>(ORDERED_ROLLS));
  const bool nodes_agree = node_level(cap);
  std::printf("\n");
  const bool runs_agree = whole_program(cap);
  return nodes_agree && runs_agree ? 0 : 1;
}
