// Lists that keep the elements of their operand but change their scale or their order:
// reduce (every element divided by the greatest common divisor of the whole list) and reverse.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"

// reduce(v): the divisor is the greatest common divisor of the magnitudes of all of v's
// elements, so any window needs the whole operand; a divisor of 0 (all zeros) changes nothing.
class Reduce_List : public Node_Of<Reduce_List, Single_List> {
 public:
  static constexpr const char* state_name = "reduce";
  using Node_Of::Node_Of;
  Reduce_List(const Reduce_List& other) : Node_Of(other) {}
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override { return list_->is_uniform(); }
  bool reads_whole_list(size_t) const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
  size_t scratch_capacity() const { return scratch_.capacity(); }

 private:
  std::vector<int64_t> scratch_;
};

// reverse(v): element j is element n - 1 - j of v, so the window [from, to) asks v only for
// the mirrored window [n - to, n - from).
class Reverse_List : public Node_Of<Reverse_List, Single_List> {
 public:
  static constexpr const char* state_name = "reverse";
  using Node_Of::Node_Of;
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override { return list_->is_uniform(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// Registers the state readers of the two classes above.
void register_list_reduce_state_readers();
