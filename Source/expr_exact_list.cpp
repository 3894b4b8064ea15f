// The sorted dice lists and the state readers of the exact list leaves.
#include "expr_exact_list.h"
#include "reserve_limit.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "combinatorics.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "options.h"
#include "random_numbers.h"
#include "state.h"

namespace {
}  // namespace

// ---------------------------------------------------------------------------------------------
// Stepping through sorted outcomes.

void next_sorted_outcome(std::vector<int64_t>& values, int64_t lo, int64_t hi) {
  const size_t n = values.size();
  if (n == 0) return;
  for (size_t j = 0; j + 1 < n; ++j) {
    if (values[j] < values[j + 1]) {
      std::fill(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(j), lo);
      ++values[j];
      return;
    }
  }
  // All values equal: the last one rises and the others start again, or all wrap to lo.
  if (values[n - 1] < hi) {
    ++values[n - 1];
    std::fill(values.begin(), values.end() - 1, lo);
  } else {
    std::fill(values.begin(), values.end(), lo);
  }
}

int64_t sorted_outcome_weight(const std::vector<int64_t>& values) {
  // The number of orderings of the sorted values, N! over the factorials of the run lengths, as
  // a product of binomial coefficients: each run of k equal values takes k of the positions still
  // free. Every factor and every partial product divides the final count, so none can overflow
  // where that count fits (a running count of the positions of a run's first values could).
  int64_t weight = 1;
  size_t free = values.size();
  for (size_t p = 0; p < values.size();) {
    size_t q = p + 1;
    while (q < values.size() && values[q] == values[p]) ++q;
    if (q - p < free)
      weight = checked_multiply(weight,
                                count_combinations(static_cast<int64_t>(free), static_cast<int64_t>(q - p), TOO_LARGE),
                                TOO_LARGE);
    free -= q - p;
    p = q;
  }
  return weight;
}

// ---------------------------------------------------------------------------------------------
// sorted N d M and sorted N dz M

template <class Derived, int64_t Lowest>
Sorted_Multi<Derived, Lowest>::Sorted_Multi(int64_t count, int64_t sides)
    : Exact_List_Leaf<Derived, Number_Number_List>(count, sides) {
  if (Parameters::exact) {
    Exact_Counts& counts = this->counts_;
    guarded_precomputation(
        [&] {
          counts.elementary_count = checked_power(sides, count, TOO_LARGE);
          // Invalid parameters are refused below; their distinct count stays 0.
          if (counts.elementary_count != 0 && sides >= 1 && count >= 0)
            counts.distinct_count = count_combinations(checked_add(count, sides - 1, TOO_LARGE), sides - 1, TOO_LARGE);
        },
        [&] { counts.elementary_count = counts.distinct_count = 0; });
  }
  // The first outcome: N copies of the lowest value, weight 1. In simulation its vector is the
  // scratch of a sample.
  if (count >= 1) {
    check_reserved_count(static_cast<size_t>(count));
    this->states_.prototype().outcome_state.assign(static_cast<size_t>(count), Lowest);
  }
  if (count < 1 || sides < 1) throw std::runtime_error(INVALID_DISTRIBUTION);
}

template <class Derived, int64_t Lowest>
void Sorted_Multi<Derived, Lowest>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  // Every value is drawn whatever the window; one side gives its value without a draw.
  std::vector<int64_t>& values = this->states_.prototype().outcome_state;
  const int64_t sides = this->second_number_;
  for (int64_t& value : values) value = Lowest + random_below_signed(sides);
  std::sort(values.begin(), values.end());
  this->append_outcome(out, values, from, to);
}

template <class Derived, int64_t Lowest>
std::ostream& Sorted_Multi<Derived, Lowest>::print(std::ostream& out) const {
  return out << "sorted" << this->number_ << (Lowest == 1 ? "d" : "dz") << this->second_number_;
}

template <class Derived, int64_t Lowest>
void Sorted_Multi<Derived, Lowest>::step_outcome(Exact_State& entry) const {
  next_sorted_outcome(entry.outcome_state, Lowest, this->second_number_ - 1 + Lowest);
  entry.weight = sorted_outcome_weight(entry.outcome_state);
}

template class Sorted_Multi<Sorted_Multi_Dice, 1>;
template class Sorted_Multi<Sorted_Multi_Random, 0>;

// ---------------------------------------------------------------------------------------------
// State readers: the fields in the order the writers write them, then the constructor, which
// checks them as it checks parsed input.

namespace {

template <class Node>
List_Ptr read_two_numbers(std::istream& in) {
  int64_t a = 0, b = 0;
  read_state_integer(in, a);
  read_state_integer(in, b);
  return make_node<Node>(a, b);
}

}  // namespace

void register_exact_list_state_readers() {
  register_list_reader(Sorted_Multi_Dice::state_name, read_two_numbers<Sorted_Multi_Dice>);
  register_list_reader(Sorted_Multi_Random::state_name, read_two_numbers<Sorted_Multi_Random>);
  // The other exact list distributions ("pattern_list~rand~" to "split~from~in~") register here
  // with their node classes.
}
