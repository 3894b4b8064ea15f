// Exact runs of dice totals through the compile step: each expression text is compiled as the
// main expression in exact mode (parse, check, optimise) and its outcomes are walked as the exact
// loop walks them (prepare pass when requested, evaluation, weights folded in). The keyword
// totals enumerate the distinct totals only: total10d10 walks 91 outcomes where the ordered
// rolls of 10d10 would be 10^10, so that one is never walked; the comparisons with ordered rolls
// use fewer dice (3d6, 6d6, 8d6) and check that both walks give the same distribution. The
// report gives outcomes walked, the time of one compile and walk, and the speed-up.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "compile.h"
#include "options.h"
#include "results.h"

namespace {

struct Walk {
  std::map<int64_t, int64_t> weights;  // total weight by value
  int64_t outcomes = 0;
  double seconds = 0;  // one compile and walk
};

Walk compile_and_walk(const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  Compile_Result compiled;
  compile_expression(compiled, text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
  Expression& root = *compiled.root;
  Results::prepare_exact_requested = false;
  root.request_prepare_exact();
  int64_t capacity = INTEGER_BOUND;
  Walk walk;
  walk.outcomes = root.count_outcomes(capacity, false);
  for (int64_t k = 0; k < walk.outcomes; ++k) {
    Results::evaluation_weight_ = 1;
    int64_t iteration = k, number = walk.outcomes;
    if (Results::prepare_exact_requested) {
      root.prepare_exact(iteration, number);
      iteration = k;
      number = walk.outcomes;
    }
    const int64_t value = root.evaluate_exact(iteration, number);
    walk.weights[value] += Results::evaluation_weight_;
  }
  walk.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return walk;
}

// The fastest of several runs, so that one slow start does not count.
Walk timed(const std::string& text, int runs) {
  Walk best = compile_and_walk(text);
  for (int i = 1; i < runs; ++i) {
    Walk next = compile_and_walk(text);
    if (next.seconds < best.seconds) best = std::move(next);
  }
  std::printf("%-40s %12lld outcomes %12.6f s\n", text.c_str(), static_cast<long long>(best.outcomes), best.seconds);
  return best;
}

int64_t total_weight(const Walk& walk) {
  int64_t total = 0;
  for (const auto& [value, weight] : walk.weights) total += weight;
  return total;
}

// Compares the keyword total with the ordered rolls of the same dice; false when they differ.
bool compare(int dice, int sides, int runs) {
  const std::string count = std::to_string(dice) + "d" + std::to_string(sides);
  const Walk totals = timed("total" + count, runs);
  const Walk rolls = timed(count, runs);
  const bool agree = totals.weights == rolls.weights;
  std::printf("%-40s %s, speed-up %.0f times\n", "", agree ? "distributions agree" : "DISTRIBUTIONS DIFFER",
              rolls.seconds / totals.seconds);
  return agree;
}

}  // namespace

int main() {
  Parameters::exact = true;
  Parameters::exact_required = true;
  bool ok = true;

  const Walk ten = timed("total10d10", 50);
  ok = ok && ten.outcomes == 91 && total_weight(ten) == 10000000000;
  const Walk listed = timed("total_d{10,10,10,10,10,10,10,10,10,10}", 50);
  ok = ok && listed.weights == ten.weights;
  std::printf("%-40s total10d10 %s total_d of ten 10s, total weight %lld\n", "",
              listed.weights == ten.weights ? "matches" : "DIFFERS FROM", static_cast<long long>(total_weight(ten)));

  ok = compare(3, 6, 50) && ok;
  ok = compare(6, 6, 5) && ok;
  ok = compare(8, 6, 1) && ok;
  return ok ? 0 : 1;
}
