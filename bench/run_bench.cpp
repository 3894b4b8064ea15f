// Evaluations per second of whole runs: the expression is compiled once through the compile
// entry, then the evaluation loop is timed as the program runs it (results recorded, no report
// requested). Simulated 3d6, and exact enumerations of 5d6, of an and that skips its second
// operand half the time, and of 3@d6, each repeated a few times; the most of a kind and the
// longest straight of 5d6 (counting lists) both ways.
// Usage: run_bench [simulated evaluations] [exact repeats]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "compilation.h"
#include "compile.h"
#include "evaluate.h"
#include "expr_root.h"
#include "options.h"
#include "results.h"
#include "standin_grammar_entries.h"
#include "state_file.h"

namespace {

// Compiles the text as the main expression of the run, in the current mode.
void compile_main(const char* text) {
  Compile_Result compiled;
  compile_expression(compiled, text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
  set_main_expression(std::move(compiled.root), compiled.writes_output);
}

// Times the evaluation loop over n evaluations, repeats times; returns the seconds taken.
double time_loop(std::int64_t n, int repeats) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) {
    Results::clear();
    if (Parameters::exact) plan_exact_evaluations(*main_expression(), 0);
    if (!evaluate_run(n).complete) {
      std::fprintf(stderr, "run incomplete\n");
      std::exit(1);
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* what, std::int64_t evaluations, std::int64_t weight, double seconds) {
  std::printf("%-28s %12.0f evaluations/s  (%lld evaluations, total weight %lld, %.3f s)\n", what,
              static_cast<double>(evaluations) / seconds, static_cast<long long>(evaluations),
              static_cast<long long>(weight), seconds);
}

// Whole exact enumerations of an expression, repeats times.
void exact_walks(const char* text, const char* what, int repeats) {
  compile_main(text);
  Results::clear();
  const std::int64_t planned = plan_exact_evaluations(*main_expression(), 0);
  const double seconds = time_loop(planned, repeats);
  report(what, planned * repeats, Results::total_weight_ * repeats, seconds);
  clear_main_expression();
  Results::clear();
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t simulated = argc > 1 ? std::atoll(argv[1]) : 10000000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 1000;
  Parameters::noprompt = true;

  Parameters::exact = false;
  // Counting lists on common dice questions: how many of a kind, straights.
  for (const char* text : {"3d6", "max(counts(5d6))", "last(runs(5d6))", "~r[[d6]*1.5+[d6]/2.0]"}) {
    compile_main(text);
    const double simulation_seconds = time_loop(simulated, 1);
    report((std::string(text) + " simulated").c_str(), simulated, Results::total_weight_, simulation_seconds);
    clear_main_expression();
  }

  Parameters::exact = true;
  exact_walks("5d6", "5d6 exact (whole walks)", repeats);
  // A skipped operand costs one count of its outcomes per evaluation.
  exact_walks("(d2==1)&(3d6>10)", "and with skips exact", repeats);
  exact_walks("3@d6", "3@d6 exact", repeats);
  exact_walks("max(counts(5d6))", "max(counts(5d6)) exact", repeats);
  exact_walks("last(runs(5d6))", "last(runs(5d6)) exact", repeats);
  // Real operators over integer operands read as reals.
  exact_walks("~r[[d6]*1.5+[d6]/2.0]", "real operators exact", repeats);
  return 0;
}
