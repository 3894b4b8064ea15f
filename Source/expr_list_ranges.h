// The "_range" forms of the counting, grouping, run and pattern lists: f_range(i, j, v) applies
// f to the elements of v at positions [i, i + j) cut to the list and ignores the others. The
// result keeps v's length. Positional forms line their result up with v's elements and fill
// the positions outside the range (0, or -1 for pattern_range); group-table forms put the
// result over the range's m elements at [0, m) and zeros after it. The start and the length
// are evaluated every time; v only when the window holds something of the range, though in
// exact mode its outcome digits are consumed over its whole length either way.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"
#include "expr_list_groups.h"

template <class Derived, bool Positional, int64_t Fill, bool Prefix = false, Property_Word Own_Flags = 0>
class Range_Of_List : public Node_Of<Derived, Expr_Double_Mixed_List> {
  using Base = Expr_Double_Mixed_List;

 public:
  using Node_Of<Derived, Expr_Double_Mixed_List>::Node_Of;

  void reserve(size_t from, size_t to) override;
  bool always_evaluates(size_t index) const override { return index < 2; }
  size_t unconditional_operands() const override { return 2; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override { return Base::static_flags() | FLAG_MAY_FAIL; }
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
  size_t scratch_capacity() const { return values_.capacity(); }

 private:
  // Appends the window given the start and length; evaluate_list(first, last) appends v's
  // elements [first, last) to values_. False when v was not evaluated.
  template <class Evaluate_List>
  bool produce_window(std::vector<int64_t>& out, size_t from, size_t to, int64_t start, int64_t length,
                      Evaluate_List&& evaluate_list);
  Scratch_Vector<int64_t> values_;
  Scratch_Vector<int64_t> result_;
};

#define TAVREL_RANGE_LIST(Class, Name, Positional, Fill, Prefix, Own)             \
  class Class : public Range_Of_List<Class, Positional, Fill, Prefix, Own> {      \
   public:                                                                         \
    static constexpr const char* state_name = Name;                                \
    using Range_Of_List::Range_Of_List;                                            \
  }

TAVREL_RANGE_LIST(Counts_Range_List, "counts_range", true, 0, false, 0);
TAVREL_RANGE_LIST(Unique_Range_List, "unique_range", true, 0, false, 0);
TAVREL_RANGE_LIST(Occurs_Range_List, "occurs_range", true, 0, true, 0);
TAVREL_RANGE_LIST(Bursts_Range_List, "bursts_range", true, 0, true, 0);
TAVREL_RANGE_LIST(Pattern_Range_List, "pattern_range", true, -1, false, 0);
TAVREL_RANGE_LIST(Groups_Range_List, "groups_range", false, 0, false, 0);
TAVREL_RANGE_LIST(Sets_Range_List, "sets_range", false, 0, false, 0);
TAVREL_RANGE_LIST(Runs_Range_List, "runs_range", false, 0, false, FLAG_MAY_FAIL);
TAVREL_RANGE_LIST(Separate_Runs_Range_List, "xruns_range", false, 0, false, 0);

#undef TAVREL_RANGE_LIST

void register_list_range_state_readers();
