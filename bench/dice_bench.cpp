// Evaluations per second of dice at node level: simulated 3d6 (a fixed-count sum of a die) with
// each generator, and a whole exact enumeration of 5d6 (7776 outcomes per walk).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "expr_random.h"
#include "expr_side.h"
#include "options.h"

namespace {

volatile std::int64_t sink;

template <typename Run>
void measure(const char* what, long evaluations, Run run) {
  const auto start = std::chrono::steady_clock::now();
  std::int64_t total = 0;
  for (long i = 0; i < evaluations; ++i) total += run(i);
  const auto stop = std::chrono::steady_clock::now();
  sink = total;
  const double seconds = std::chrono::duration<double>(stop - start).count();
  std::printf("%-36s %12.0f evaluations/s\n", what, static_cast<double>(evaluations) / seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const long evaluations = argc > 1 ? std::atol(argv[1]) : 10000000;

  // 3d6 as the optimiser leaves it: do_sum3 of (dz6+1), and of the plain die d6.
  Expr_Ptr canonical = std::make_unique<Do_Sum_Function>(std::make_unique<Offset_Random_Number>(6, 1), 3);
  Expr_Ptr plain = std::make_unique<Do_Sum_Function>(std::make_unique<Die_Expr>(6), 3);
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    measure(mersenne ? "3d6 simulated, Mersenne" : "3d6 simulated, L'Ecuyer", evaluations,
            [&](long) { return canonical->evaluate(); });
    measure(mersenne ? "3d6 (d6 body) simulated, Mersenne" : "3d6 (d6 body) simulated, L'Ecuyer", evaluations,
            [&](long) { return plain->evaluate(); });
  }

  // 5d6 exact: count once, then walk the index as the exact loop does.
  Expr_Ptr five = std::make_unique<Do_Sum_Function>(std::make_unique<Offset_Random_Number>(6, 1), 5);
  std::int64_t capacity = INTEGER_BOUND;
  const std::int64_t outcomes = five->count_outcomes(capacity, false);
  measure("5d6 exact outcome", evaluations, [&](long i) {
    std::int64_t iteration = i % outcomes, number = outcomes;
    return five->evaluate_exact(iteration, number);
  });
  return 0;
}
