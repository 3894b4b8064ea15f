// Optimisation must never change a result. These helpers run an expression through the whole
// program run in exact mode, once optimised and once with -nooptimise, and compare what the two
// runs give: each value, error message, void result and finish with its probability as an exact
// fraction (the numbers of outcomes may differ, since optimisation removes outcomes nothing
// uses; the probabilities may not).
//
// Each run also checks itself: every value lies within the root's bounds (an early exit within
// its exit bounds), a failure or early end only comes from a root whose property word allows
// it, and the weights add up to the planned weight.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class Expression;
class List_Expression;

// One outcome of an exact run. An early exit is recorded as its value, as the run records it.
struct Run_Outcome {
  enum Kind { value, error, void_result, finish };
  Kind kind = value;
  int64_t number = 0;   // the value
  std::string message;  // the error's or finish's message
  auto operator<=>(const Run_Outcome&) const = default;
};

struct Exact_Run {
  enum Status {
    evaluated,  // every outcome was enumerated
    failed,     // the run failed before evaluating (reported in failure)
    too_large,  // more outcomes than the limit, or exact mode refused
  };
  Status status = failed;
  std::map<Run_Outcome, int64_t> weights;  // total weight of each outcome
  int64_t total_weight = 0;
  std::string failure;  // what the run reported when it failed
  std::string fault;    // a fault found by the run's own checks, empty when none
};

// The exact run of an integer expression text ("-exact -statistics text", with "-nooptimise"
// when optimise is false, and "-nofold" as well when fold is false) with the program state reset
// first. More than outcome_limit outcomes are not evaluated.
Exact_Run run_exact_outcomes(const std::string& text, bool optimise, int64_t outcome_limit, bool fold = true);

struct Differential_Result {
  bool compared = false;   // both runs finished (evaluated or failed); false when one was too large
  bool evaluated = false;  // both runs enumerated their outcomes
  std::string mismatch;   // empty when the runs agree and neither found a fault
};

// Compares two runs: the same failure report, or the same outcomes with the same probabilities.
// Empty when they agree, else both runs' outcomes in words.
std::string compare_exact_runs(const Exact_Run& optimised, const Exact_Run& plain);

// Runs the text both ways and compares the runs.
Differential_Result compare_optimised_runs(const std::string& text, int64_t outcome_limit);

// Runs the text with -nooptimise, where the drivers still lift sequences and fold, and with
// -nooptimise -nofold, where the tree runs as written, and compares the runs.
Differential_Result compare_lifted_runs(const std::string& text, int64_t outcome_limit);

// The same for a tree that the caller builds, for node classes that no grammar row reaches yet:
// the tree is the main expression of a run of "-exact -statistics" (with "-nooptimise" when
// optimise is false) and goes through what compiling does to a parsed tree (the length check,
// the optimise step, reserving). build runs inside the run, so it may parse operand texts with
// parse_integer_operand and parse_list_operand; a failure there is the run's answer.
Exact_Run run_exact_tree_outcomes(const std::function<std::unique_ptr<Expression>()>& build, bool optimise,
                                  int64_t outcome_limit);
Differential_Result compare_optimised_trees(const std::function<std::unique_ptr<Expression>()>& build,
                                            int64_t outcome_limit);
// An operand text parsed as written (not optimised).
std::unique_ptr<Expression> parse_integer_operand(const std::string& text);
std::unique_ptr<List_Expression> parse_list_operand(const std::string& text);

// An outcome in words, for reports: "value 3", "error Invalid division.", "void", "finish".
std::string describe_outcome(const Run_Outcome& outcome);
