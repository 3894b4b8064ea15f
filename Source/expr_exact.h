// Random leaves whose whole outcome set can be enumerated in exact mode, each distinct outcome
// with a whole-number weight: binomial and hypergeometric counts, dice totals, selections and
// weighted sorted sums.
// In simulation mode each draws one sample per evaluation. In exact mode each takes its digit of
// the run's mixed-radix index (iteration, number), keeps per place (the value of number on
// entry) the outcome of that digit and its weight, and folds the weight into the evaluation
// weight in the prepare pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <memory>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base_integer.h"

// ---------------------------------------------------------------------------------------------
// Per-place outcome caches. Entries live as long as the node; a copy of a cache is a fresh
// cache (clones rebuild their caches from their parameters).

// The state of one place: the digit of its last step, the outcome (the result, an index or an
// offset, as the node defines it) and the outcome's weight.
struct Exact_Outcome {
  int64_t digit = -1;
  int64_t value = 0;
  int64_t weight = 0;
};

class Exact_Outcome_Map {
 public:
  explicit Exact_Outcome_Map(int64_t initial_value = 0) : initial_value_(initial_value) {}
  Exact_Outcome_Map(const Exact_Outcome_Map& other) : initial_value_(other.initial_value_) {}
  Exact_Outcome_Map& operator=(const Exact_Outcome_Map&) = delete;

  // The entry of a place; a new one has digit -1, the initial value and weight 0.
  Exact_Outcome& find_outcome(int64_t key) {
    if (cached_ != nullptr && key == last_key_) return *cached_;
    return search(key);
  }
  int64_t& lookup(int64_t key) { return find_outcome(key).value; }
  Exact_Outcome* cached() const { return cached_; }
  size_t size() const { return entries_.size(); }
  int64_t initial_value() const { return initial_value_; }
  // Only while the map is still empty (a node fixing its start value in its constructor).
  void set_initial_value(int64_t value) {
    ASSERT(entries_.empty());
    initial_value_ = value;
  }

 private:
  Exact_Outcome& search(int64_t key);

  int64_t initial_value_;
  int64_t last_key_ = 0;
  std::map<int64_t, Exact_Outcome> entries_;
  Exact_Outcome* cached_ = nullptr;
};

// The state of one place of a node whose outcome is a vector (a sequence of draws or choices).
struct Exact_State {
  int64_t digit = 0;
  std::vector<int64_t> outcome_state;
  int64_t weight = 1;
};

// Holds the template entry under key 0 (every real place has a number of at least 1): the
// first outcome with its weight, copied into every new place.
class Exact_State_Map {
 public:
  Exact_State_Map(size_t count, int64_t fill);
  explicit Exact_State_Map(std::vector<int64_t> state);
  Exact_State_Map(const Exact_State_Map& other);
  Exact_State_Map& operator=(const Exact_State_Map&) = delete;

  Exact_State& find_outcome(int64_t key) {
    if (key == last_key_) return *cached_;
    return search(key);
  }
  std::vector<int64_t>& lookup(int64_t key) { return find_outcome(key).outcome_state; }
  Exact_State* cached() const { return cached_; }
  // The template: owners write the first outcome and its weight here right after building.
  Exact_State& prototype() { return entries_.begin()->second; }
  size_t size() const { return entries_.size(); }

 private:
  Exact_State& search(int64_t key);

  int64_t last_key_ = 0;
  std::map<int64_t, Exact_State> entries_;
  Exact_State* cached_;
};

// ---------------------------------------------------------------------------------------------
// What every exact leaf shares.

// The two counts of a leaf: equally likely elementary outcomes (the total weight) and distinct
// outcomes visited. Both are 0 outside exact mode and after a swallowed precomputation failure.
// A leaf with a single possible outcome (single_) takes no digit and counts 1.
struct Exact_Counts {
  int64_t elementary_count = 0;
  int64_t distinct_count = 0;
  bool single_ = false;
};

// Answers count_outcomes from the stored counts: "Too large for exact mode." when the count is
// 0 or above the capacity (which is then unchanged), else divides the capacity by it.
int64_t count_exact_outcomes(const Exact_Counts& counts, int64_t& capacity, bool elementary);
// The property word of every exact leaf: draws random numbers, plus 0x2 in exact mode.
Property_Word exact_leaf_flags();
// Sets the run-wide prepare switch when exact mode is on.
void request_exact_preparation();
// Multiplies the evaluation weight by the outcome's weight.
void fold_exact_weight(int64_t weight);

// True under -exact (a failed precomputation ends the run), false under +exact.
bool exact_failure_ends_run();

// Runs an exact-mode precomputation. A failure (other than a finish) ends the construction
// under -exact; under +exact it is swallowed and on_failure marks the node as not countable.
template <class Compute, class Failure>
void guarded_precomputation(Compute compute, Failure on_failure) {
  try {
    compute();
  } catch (const Finish_Error&) {
    throw;
  } catch (const std::runtime_error&) {
    if (exact_failure_ends_run()) throw;
    on_failure();
  }
}

// Gives an exact leaf the common protocol and the exact-mode skeleton over one integer-form
// cache. Derived provides step_outcome(entry, digit) (sets value and weight for the digit) and
// outcome_value(value); a leaf that may have a single outcome also provides single_value().
template <class Derived, class Base>
class Exact_Leaf : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;

  bool is_deterministic() const override { return false; }
  bool is_weighted() const override { return true; }
  void request_prepare_exact() const override { request_exact_preparation(); }
  Property_Word flags() const override { return exact_leaf_flags(); }
  Property_Word static_flags() const override { return exact_leaf_flags(); }
  // A discarded value drops the node entirely.
  Any_Expression side_effects(Expr_Ptr self) override {
    ASSERT(self.get() == this);
    return Any_Expression();
  }
  int64_t count_outcomes(int64_t& capacity, bool elementary) override {
    return count_exact_outcomes(counts_, capacity, elementary);
  }

  void prepare_exact(int64_t& iteration, int64_t& number) override {
    if (counts_.single_) {
      fold_exact_weight(1);
      return;
    }
    Exact_Outcome& entry = outcomes_.find_outcome(number);
    const int64_t q = counts_.distinct_count;
    const int64_t digit = iteration % q;
    if (entry.digit != digit) {
      static_cast<Derived&>(*this).step_outcome(entry, digit);
      entry.digit = digit;
    }
    iteration /= q;
    number /= q;
    fold_exact_weight(entry.weight);
  }

  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    if (counts_.single_) return static_cast<const Derived&>(*this).single_value();
    const Exact_Outcome& entry = outcomes_.find_outcome(number);
    iteration /= counts_.distinct_count;
    number /= counts_.distinct_count;
    return static_cast<const Derived&>(*this).outcome_value(entry.value);
  }

  int64_t single_value() const { return 0; }
  const Exact_Counts& counts() const { return counts_; }
  const Exact_Outcome_Map& outcomes() const { return outcomes_; }

 protected:
  Exact_Counts counts_;
  Exact_Outcome_Map outcomes_;
};

// ---------------------------------------------------------------------------------------------
// Binomial and hypergeometric counts. Parameters: number_ n, second_number_ m, third_number_ t.

// Successes in n trials of probability m/t.
class Binomial_Expression : public Exact_Leaf<Binomial_Expression, Number_Number_Number_Expression> {
 public:
  static constexpr const char* state_name = "binom_dist~from~in~";
  Binomial_Expression(int64_t trials, int64_t favourable, int64_t possible);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;

  void step_outcome(Exact_Outcome& entry, int64_t digit) const;
  int64_t outcome_value(int64_t value) const { return value; }
  int64_t single_value() const;
};

// Successes among n cards drawn without replacement from t cards of which m are successes.
class Hypergeometric_Expression : public Exact_Leaf<Hypergeometric_Expression, Number_Number_Number_Expression> {
 public:
  static constexpr const char* state_name = "hyper_dist~from~in~";
  Hypergeometric_Expression(int64_t draws, int64_t successes, int64_t cards);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override { return highest_; }
  int64_t lower_bound() const override { return lowest_; }
  std::ostream& print(std::ostream& out) const override;

  void step_outcome(Exact_Outcome& entry, int64_t digit) const;
  int64_t outcome_value(int64_t value) const { return value; }
  int64_t single_value() const;

  int64_t lowest_;   // max(0, n + m - t)
  int64_t highest_;  // min(m, n)
};

// ---------------------------------------------------------------------------------------------
// Dice totals. Parameters: number_ n (dice), second_number_ m (sides). The outcome is the offset
// of the total above its least value.

template <class Derived>
class Uniform_Total : public Exact_Leaf<Derived, Number_Number_Expression> {
 public:
  Uniform_Total(int64_t count, int64_t sides);
  void step_outcome(Exact_Outcome& entry, int64_t digit) const;
};

// Total of n dice with faces 1..m.
class Dice_Total : public Uniform_Total<Dice_Total> {
 public:
  static constexpr const char* state_name = "total~d~";
  using Uniform_Total::Uniform_Total;

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return number_; }
  std::ostream& print(std::ostream& out) const override;
  int64_t outcome_value(int64_t value) const { return number_ + value; }
};

// Total of n uniform draws from 0..m-1.
class Random_Total : public Uniform_Total<Random_Total> {
 public:
  static constexpr const char* state_name = "total~rand~";
  using Uniform_Total::Uniform_Total;

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
  int64_t outcome_value(int64_t value) const { return value; }
};

// Totals of one die per element of a list (values_, sorted ascending), die k with v[k] faces.
// The weights come by inclusion and exclusion over the dice: the signed subset sums (the
// coefficients of the product of (1 - x^v[k])) combined with the ways of sharing a total among
// the dice without upper limits (composition_table_).
template <class Derived>
class Bounded_Total : public Exact_Leaf<Derived, Constant_List_Expression> {
 public:
  explicit Bounded_Total(const std::vector<int64_t>& sides);
  void step_outcome(Exact_Outcome& entry, int64_t digit) const;

  int64_t total_range_ = 0;                     // R: sum of (v[k] - 1)
  std::vector<int64_t> composition_table_;      // C(j + n - 1, n - 1) mod elementary_count
  std::vector<std::pair<int64_t, int64_t>> subset_terms_;  // (S, signed coefficient mod M)
};

// Total of one die per element, die k with faces 1..v[k].
class Total_Dice : public Bounded_Total<Total_Dice> {
 public:
  static constexpr const char* state_name = "total_d~";
  using Bounded_Total::Bounded_Total;

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return static_cast<int64_t>(values_.size()); }
  std::ostream& print(std::ostream& out) const override;
  int64_t outcome_value(int64_t value) const { return static_cast<int64_t>(values_.size()) + value; }
};

// Total of one uniform draw from 0..v[k]-1 per element.
class Total_Random : public Bounded_Total<Total_Random> {
 public:
  static constexpr const char* state_name = "total_dz~";
  using Bounded_Total::Bounded_Total;

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override { return total_range_; }
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
  int64_t outcome_value(int64_t value) const { return value; }
};

// ---------------------------------------------------------------------------------------------
// Selections.

// One element of a list (values_, sorted ascending), each position equally likely. The outcome
// is the index of the first element of a run of equal values.
class Select_From : public Exact_Leaf<Select_From, Constant_List_Expression> {
 public:
  static constexpr const char* state_name = "selection_from~";
  explicit Select_From(const std::vector<int64_t>& values);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override { return values_.back(); }
  int64_t lower_bound() const override { return values_.front(); }
  std::ostream& print(std::ostream& out) const override;

  void step_outcome(Exact_Outcome& entry, int64_t digit) const;
  int64_t outcome_value(int64_t value) const { return values_[static_cast<size_t>(value)]; }
};

// Index k with probability w[k] / sum(w); values_ holds the weights divided by their greatest
// common divisor. The outcome is the index.
class Select_By : public Exact_Leaf<Select_By, Constant_List_Expression> {
 public:
  static constexpr const char* state_name = "selection_by~";
  explicit Select_By(const std::vector<int64_t>& weights);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;

  void step_outcome(Exact_Outcome& entry, int64_t digit) const;
  int64_t outcome_value(int64_t value) const { return value; }

  int64_t total_weight_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Weighted sorted terms: len(w) draws, sorted ascending, then the sum of w[k] times the k-th
// smallest draw. In exact mode each node enumerates the distinct weighted sums, each weighted by
// the number of ordered draws giving it (table_, ascending by sum, built at construction). The
// outcome of a place is the index of its sum in the table: digit k is the k-th smallest sum.

// (weighted sum, ways) ascending by sum.
using Sorted_Sum_Table = std::vector<std::pair<int64_t, int64_t>>;

template <class Derived, class Base>
class Weighted_Sorted : public Exact_Leaf<Derived, Base> {
 public:
  using Exact_Leaf<Derived, Base>::Exact_Leaf;

  int64_t upper_bound() const override { return upper_; }
  int64_t lower_bound() const override { return lower_; }

  void step_outcome(Exact_Outcome& entry, int64_t digit) const {
    entry.value = digit;
    entry.weight = (*table_)[static_cast<size_t>(digit)].second;
  }
  int64_t outcome_value(int64_t value) const { return (*table_)[static_cast<size_t>(value)].first; }
  const Sorted_Sum_Table& table() const { return *table_; }

  int64_t upper_ = 0;
  int64_t lower_ = 0;
  std::shared_ptr<const Sorted_Sum_Table> table_;  // exact mode only; shared through the memo
  std::vector<int64_t> draws_;                     // sampling scratch, one per position weight

 protected:
  // Sorts the draws and returns their weighted sum (within the bounds, so it fits).
  int64_t weighted_sum(const std::vector<int64_t>& position_weights);
  // Exact mode: the elementary count, then the table of sums and its size.
  void build_table(int64_t elementary, std::shared_ptr<const Sorted_Sum_Table> table);
};

// sorted_dz i weight w: draws uniform in 0..i-1. Parameters: number_ i, values_ w.
class Weighted_Random : public Weighted_Sorted<Weighted_Random, Number_Constant_List_Expression> {
 public:
  static constexpr const char* state_name = "weight_dz~";
  Weighted_Random(int64_t sides, const std::vector<int64_t>& weights);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

// sorted_d i weight w: dice with faces 1..i. Parameters: number_ i, values_ w.
class Weighted_Die : public Weighted_Sorted<Weighted_Die, Number_Constant_List_Expression> {
 public:
  static constexpr const char* state_name = "weight_d~";
  Weighted_Die(int64_t sides, const std::vector<int64_t>& weights);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

// sorted_from v weight w: elements of v (values_, sorted ascending), each position equally
// likely; second_values_ w. Its state name has no reader, so a saved one is refused on reading.
class Weighted_Selection : public Weighted_Sorted<Weighted_Selection, Constant_List_List_Expression> {
 public:
  static constexpr const char* state_name = "sorted_from~weight~";
  Weighted_Selection(const std::vector<int64_t>& values, const std::vector<int64_t>& weights);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

// sorted_by v weight w: indexes k drawn with chance v[k] / sum(v) (values_ v as written),
// second_values_ w.
class Weighted_Distribution : public Weighted_Sorted<Weighted_Distribution, Constant_List_List_Expression> {
 public:
  static constexpr const char* state_name = "weight_die~";
  Weighted_Distribution(const std::vector<int64_t>& frequencies, const std::vector<int64_t>& weights);

  Expr_Ptr clone() const override;
  int64_t evaluate() override;
  std::ostream& print(std::ostream& out) const override;

  std::vector<int64_t> cumulative_;  // running sums of the frequencies
};

// The distributions of weighted sorted sums, one run-wide memo per kind of draw: for the sorted
// draws of len(w) values from the a lowest values, the ways of each sum of w[k] times the k-th
// value. The values are 0..a-1 (random), 1..a (die), the sorted list (selection, a = its
// length) or the indexes 0..a-1 with frequencies (distribution, a = its length). Throws
// "Too large for exact mode." when a sum or a count does not fit.
std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_random(int64_t a, const std::vector<int64_t>& weights);
std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_die(int64_t a, const std::vector<int64_t>& weights);
std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_selection(const std::vector<int64_t>& values,
                                                                   const std::vector<int64_t>& weights);
std::shared_ptr<const Sorted_Sum_Table> sorted_sum_table_distribution(const std::vector<int64_t>& frequencies,
                                                                      const std::vector<int64_t>& weights);

// ---------------------------------------------------------------------------------------------
// Weight functions of the totals, both modulo M. A node with a single possible total gives it
// the weight M itself.

// Ways n values, each in 0..m-1, add up to s.
int64_t count_total_ways(int64_t n, int64_t m, int64_t M, int64_t s);
// Ways one value in 0..v[k]-1 per die adds up to s, from the signed subset sums of the dice
// (pairs of a sum S, ascending, and its coefficient modulo M), the composition table of n dice
// (entries past its end are computed when needed), M and R.
int64_t count_bounded_total_ways(const std::vector<std::pair<int64_t, int64_t>>& subset_terms,
                                 const std::vector<int64_t>& table, int64_t n, int64_t M, int64_t R, int64_t s);
// C(a, k) modulo M for 0 <= k <= a (exactly when it fits in 64 bits, else by Pascal's rule).
int64_t binomial_mod(int64_t a, int64_t k, int64_t M);

// ---------------------------------------------------------------------------------------------
// Construction callbacks used by the keyword forms, the clone helpers and the state readers.
// Lists are copied; a constructor's error passes on and leaves no node behind.

Expr_Ptr make_select_from(const std::vector<int64_t>& values);
Expr_Ptr make_select_by(const std::vector<int64_t>& weights);
Expr_Ptr make_total_dice(const std::vector<int64_t>& sides);
Expr_Ptr make_total_random(const std::vector<int64_t>& sides);
Expr_Ptr make_dice_total(int64_t count, int64_t sides);
Expr_Ptr make_random_total(int64_t count, int64_t sides);
Expr_Ptr make_binomial_distribution(int64_t trials, int64_t favourable, int64_t possible);
Expr_Ptr make_hypergeometric_distribution(int64_t draws, int64_t successes, int64_t cards);

Expr_Ptr make_weighted_random(int64_t sides, const std::vector<int64_t>& weights);
Expr_Ptr make_weighted_die(int64_t sides, const std::vector<int64_t>& weights);
Expr_Ptr make_weighted_distribution(const std::vector<int64_t>& values, const std::vector<int64_t>& weights);
Expr_Ptr make_weighted_selection(const std::vector<int64_t>& values, const std::vector<int64_t>& weights);

// The sums while a condition holds: their node classes are not part of the program yet, so
// these refuse the form with "Invalid term.".
Expr_Ptr make_sum_from_while(const std::vector<int64_t>& values, const std::vector<int64_t>& continues,
                             int64_t maximum);
Expr_Ptr make_sum_dice_while(int64_t sides, const std::vector<int64_t>& continues, int64_t maximum);
Expr_Ptr make_sum_rand_while(int64_t sides, const std::vector<int64_t>& continues, int64_t maximum);

// Clone helper of the one-list leaves: a fresh copy of the list through the callback.
Expr_Ptr clone_constant_list_node(const std::vector<int64_t>& values,
                                  Expr_Ptr (*make)(const std::vector<int64_t>&));

// Clone helpers of the leaves with an integer and a list, and with two lists.
Expr_Ptr clone_number_list_node(int64_t number, const std::vector<int64_t>& values,
                                Expr_Ptr (*make)(int64_t, const std::vector<int64_t>&));
Expr_Ptr clone_two_lists_node(const std::vector<int64_t>& values, const std::vector<int64_t>& second_values,
                              Expr_Ptr (*make)(const std::vector<int64_t>&, const std::vector<int64_t>&));

// Parameters of a keyword form handed over as parsed nodes: the value of a node that can only
// compute a value (or fail); anything else is refused with "Invalid constant.". The node is
// released.
int64_t exact_constant_parameter(Expr_Ptr node);
std::vector<int64_t> exact_constant_list_parameter(List_Ptr node);

// Registers the state readers of the exact leaves under their state names: the integer leaves
// and the sorted dice lists (expr_exact_list.h).
void register_exact_state_readers();
