// Exact enumeration at node level of the sum of the highest three of ten dice, two ways:
// sum(tail3(sorted10d6)) walks the 3,003 sorted outcomes with their weights, and
// sum(tail3(sort(10d6))) walks all 60,466,176 ordered rolls. Each walk is done as the exact loop
// does it (prepare pass when requested, then evaluation, weights folded in); the report gives
// evaluations per second and the total time of each walk, and checks that the two distributions
// agree. An optional argument caps the number of ordered rolls walked (a prefix of the walk).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "expr_exact_list.h"
#include "expr_list.h"
#include "expr_random.h"
#include "expr_value.h"
#include "options.h"
#include "results.h"

namespace {

struct Walk {
  std::vector<int64_t> weights;  // by value
  int64_t evaluations = 0;
  double seconds = 0;
};

Walk walk_exact(Expression& root, int64_t limit) {
  Results::prepare_exact_requested = false;
  root.request_prepare_exact();
  int64_t capacity = INTEGER_BOUND;
  const int64_t outcomes = root.count_outcomes(capacity, false);
  Walk walk;
  walk.weights.assign(64, 0);
  walk.evaluations = limit > 0 && limit < outcomes ? limit : outcomes;
  const auto start = std::chrono::steady_clock::now();
  for (int64_t k = 0; k < walk.evaluations; ++k) {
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
  walk.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return walk;
}

void report(const char* what, const Walk& walk) {
  std::printf("%-28s %12lld evaluations %11.6f s %14.0f evaluations/s\n", what,
              static_cast<long long>(walk.evaluations), walk.seconds,
              static_cast<double>(walk.evaluations) / walk.seconds);
}

Expr_Ptr top_three(List_Ptr list) {
  return std::make_unique<Sum_Value>(std::make_unique<Tail_List>(std::move(list), 3));
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t limit = argc > 1 ? std::atoll(argv[1]) : 0;
  Parameters::exact = true;
  Parameters::exact_required = true;
  Expr_Ptr sorted = top_three(std::make_unique<Sorted_Multi_Dice>(10, 6));
  Expr_Ptr sort = top_three(std::make_unique<Sort_List>(std::make_unique<Offset_Random_Number_List>(10, 6, 1)));

  const Walk by_sorted = walk_exact(*sorted, 0);
  report("sum(tail3(sorted10d6))", by_sorted);
  const Walk by_sort = walk_exact(*sort, limit);
  report("sum(tail3(sort(10d6)))", by_sort);
  if (by_sort.evaluations == 60466176)
    std::printf("distributions %s\n", by_sorted.weights == by_sort.weights ? "agree" : "DIFFER");
  std::printf("whole-walk speed-up          %14.0f times\n",
              (by_sort.seconds / static_cast<double>(by_sort.evaluations) * 60466176.0) / by_sorted.seconds);
  return by_sorted.weights == by_sort.weights || by_sort.evaluations != 60466176 ? 0 : 1;
}
