// List-valued random leaves whose whole outcome set can be enumerated in exact mode: the frame
// that every exact list distribution shares and the sorted dice lists (sorted N d M and
// sorted N dz M). In exact mode a sorted dice list visits the sorted outcomes (multisets) only,
// each weighted by the number of ordered rolls that sort to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <vector>

#include "assertion.h"
#include "expr_base_list.h"
#include "expr_exact.h"

inline constexpr const char* INVALID_EXACT_LIST_LENGTH = "Invalid list length.";

// Gives an exact list leaf the common protocol and the exact-mode skeleton over one vector-form
// cache (states_, whose template the constructor fills with the first outcome and its weight).
// Derived provides size(), step_outcome(entry) (moves the entry to the next outcome in its fixed
// order and sets its weight) and may replace append_outcome (the window of the outcome's list).
// A fixed length: check_length accepts 0 (not known yet) and size() only.
template <class Derived, class Base>
class Exact_List_Leaf : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;

  bool is_deterministic() const override { return false; }
  bool is_weighted() const override { return true; }
  void request_prepare_exact() const override { request_exact_preparation(); }
  Property_Word flags(size_t, size_t) const override { return exact_leaf_flags(); }
  Property_Word static_flags() const override { return exact_leaf_flags(); }
  // A discarded value drops the node together with its draws.
  Any_Expression side_effects(List_Ptr self) override {
    ASSERT(self.get() == this);
    return Any_Expression();
  }
  void check_length(size_t length, bool) override {
    if (length != 0 && length != this->size()) throw std::runtime_error(INVALID_EXACT_LIST_LENGTH);
  }

  // The whole outcome is one draw, whatever window the parent counts.
  int64_t count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) override {
    return count_exact_outcomes(counts_, capacity, elementary);
  }

  void prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) override {
    Exact_State& entry = states_.find_outcome(number);
    const int64_t q = counts_.distinct_count;
    const int64_t digit = iteration % q;
    // The digit of a place rises by one (or wraps to 0) whenever it changes, so one step in the
    // fixed order reaches the outcome of the new digit.
    if (entry.digit != digit) {
      static_cast<const Derived&>(*this).step_outcome(entry);
      entry.digit = digit;
    }
    iteration /= q;
    number /= q;
    fold_exact_weight(entry.weight);
  }

  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t& iteration,
                      int64_t& number) override {
    const Exact_State& entry = states_.find_outcome(number);
    iteration /= counts_.distinct_count;
    number /= counts_.distinct_count;
    static_cast<const Derived&>(*this).append_outcome(out, entry.outcome_state, from, to);
  }

  void append_outcome(std::vector<int64_t>& out, const std::vector<int64_t>& state, size_t from, size_t to) const {
    out.insert(out.end(), state.begin() + static_cast<std::ptrdiff_t>(from),
               state.begin() + static_cast<std::ptrdiff_t>(to));
  }

  const Exact_Counts& counts() const { return counts_; }
  const Exact_State_Map& states() const { return states_; }

 protected:
  Exact_Counts counts_;
  Exact_State_Map states_{size_t{0}, 0};
};

// ---------------------------------------------------------------------------------------------
// Sorted dice lists. Parameters: number_ N (values), second_number_ M (faces 1..M, or values
// 0..M-1 when Lowest is 0). The outcome of a place is the sorted list itself.

template <class Derived, int64_t Lowest>
class Sorted_Multi : public Exact_List_Leaf<Derived, Number_Number_List> {
 public:
  Sorted_Multi(int64_t count, int64_t sides);

  // Rebuilt from the parameters: counts and caches are made afresh.
  List_Ptr clone() const override { return make_node<Derived>(this->number_, this->second_number_); }
  size_t size() const override { return static_cast<size_t>(this->number_); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  int64_t upper_bound(size_t, size_t) const override { return this->second_number_ - 1 + Lowest; }
  int64_t lower_bound(size_t, size_t) const override { return Lowest; }
  std::ostream& print(std::ostream& out) const override;

  void step_outcome(Exact_State& entry) const;
};

// sorted N d M: N dice with faces 1..M, sorted ascending.
class Sorted_Multi_Dice : public Sorted_Multi<Sorted_Multi_Dice, 1> {
 public:
  static constexpr const char* state_name = "sorted~d~";
  using Sorted_Multi::Sorted_Multi;
};

// sorted N dz M: N uniform values 0..M-1, sorted ascending.
class Sorted_Multi_Random : public Sorted_Multi<Sorted_Multi_Random, 0> {
 public:
  static constexpr const char* state_name = "sorted~rand~";
  using Sorted_Multi::Sorted_Multi;
};

// The next multiset after a non-decreasing vector of values in lo..hi, in colexicographic order
// (the last position most significant); after the last (all hi) comes the first (all lo).
void next_sorted_outcome(std::vector<int64_t>& values, int64_t lo, int64_t hi);
// The number of orderings of a non-decreasing vector: N! over the product of the factorials of
// the multiplicities, computed without leaving 64 bits when the result fits.
int64_t sorted_outcome_weight(const std::vector<int64_t>& values);

// Registers the state readers of the exact list leaves (called by register_exact_state_readers).
void register_exact_list_state_readers();
