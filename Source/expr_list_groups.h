// Lists that describe where the elements of a list stand and how its values repeat: sort
// indexes, orders and patterns; counts, uniques, groups and sets; straights, occurrences and
// bursts; first-appearance patterns and the cycles of a permutation. Each result has its
// operand's length and is worked out from the operand's whole list (occurs and bursts: from the
// elements up to the end of the window), evaluated into scratch storage that keeps its capacity.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <type_traits>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "expr_flags.h"
#include "reserve_limit.h"

// Storage used only during evaluation: a copy starts empty, and the capacity is kept between
// evaluations.
template <class T>
struct Scratch_Vector : std::vector<T> {
  Scratch_Vector() = default;
  Scratch_Vector(const Scratch_Vector&) : std::vector<T>() {}
  Scratch_Vector& operator=(const Scratch_Vector&) { return *this; }
};

using Value_Pairs = std::vector<std::pair<int64_t, int64_t>>;

// ---- The routines (windows [from, to) of the whole result, appended to out) ----

// Positions of the elements in stable ascending (descending) order; their ranks; their ranks
// with ties sharing one: dense, or (competition) the number of elements strictly before.
void append_sort_index(const std::vector<int64_t>& values, Value_Pairs& pairs, std::vector<int64_t>& out,
                       size_t from, size_t to, bool descending);
void append_sort_order(const std::vector<int64_t>& values, Value_Pairs& pairs, std::vector<int64_t>& out,
                       size_t from, size_t to, bool descending);
void append_sort_pattern(const std::vector<int64_t>& values, bool competition, Value_Pairs& pairs,
                         std::vector<int64_t>& out, size_t from, size_t to, bool descending);
// groups with the negative elements wild: they all join one largest group. Removes them from
// values.
void append_wild_groups(std::vector<int64_t>& values, std::vector<int64_t>& group_table, std::vector<int64_t>& out,
                        size_t from, size_t to);
// The number of earlier elements equal to each element; values needs only [0, to).
void append_occurs(const std::vector<int64_t>& values, std::vector<int64_t>& out, size_t from, size_t to);
// The place of each element in its burst of equal neighbours; with zero_switch, -1 for a 0.
// values needs only [0, to).
void append_bursts(bool zero_switch, const std::vector<int64_t>& values, std::vector<int64_t>& out, size_t from,
                   size_t to);
// The number of each element's value in order of first appearance; values needs only [0, to).
void append_pattern(const std::vector<int64_t>& values, std::vector<int64_t>& numbering, std::vector<int64_t>& out,
                    size_t from, size_t to);
// The value bound of runs over the window [from, to) of a list of n elements.
int64_t runs_upper_bound(size_t n, size_t from, size_t to);

// ---- Shared machinery ----

// A list computed from its operand's elements [0, n), or [0, to) when Prefix: every question
// that looks into the operand asks about that window. Base is Single_List, or List_Mixed_List
// whose integer operand (a switch) is evaluated after the list. Derived supplies
// produce(out, from, to, switch_on) over values_, its bounds and its optimise; it may add
// reserve_more(n) for further scratch storage. A node whose own bits include the may-fail bit
// keeps itself when its value is discarded; the others keep their operands' effects.
template <class Derived, class Base, bool Prefix = false, Property_Word Own_Flags = 0>
class Whole_Operand_List : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  static constexpr bool mixed = std::is_base_of_v<List_Mixed_List, Base>;

  void reserve(size_t from, size_t to) override;
  bool reads_whole_list(size_t) const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override { return Base::static_flags() | Own_Flags; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  void reserve_more(size_t) {}
  size_t scratch_capacity() const { return values_.capacity(); }

 protected:
  size_t operand_end(size_t to) const { return Prefix ? to : this->list_->size(); }
  Scratch_Vector<int64_t> values_;
};

// The three rank routines, each with its direction.
enum class Rank_Kind { index, order, pattern };

template <class Derived, Rank_Kind Kind, bool Descending>
class Rank_List : public Whole_Operand_List<Derived, std::conditional_t<Kind == Rank_Kind::pattern, List_Mixed_List,
                                                                        Single_List>> {
  using Whole = Whole_Operand_List<Derived, std::conditional_t<Kind == Rank_Kind::pattern, List_Mixed_List,
                                                               Single_List>>;

 public:
  using Whole::Whole;
  void produce(std::vector<int64_t>& out, size_t from, size_t to, bool switch_on);
  void reserve_more(size_t n) { reserve_values(pairs_, n); }
  int64_t upper_bound(size_t, size_t) const override { return static_cast<int64_t>(this->list_->size()) - 1; }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  List_Ptr optimise(List_Ptr ptr) override;

 private:
  Scratch_Vector<std::pair<int64_t, int64_t>> pairs_;
};

class Sort_Index_List : public Rank_List<Sort_Index_List, Rank_Kind::index, false> {
 public:
  static constexpr const char* state_name = "sort_index";
  using Rank_List::Rank_List;
};
class Rsort_Index_List : public Rank_List<Rsort_Index_List, Rank_Kind::index, true> {
 public:
  static constexpr const char* state_name = "rsort_index";
  using Rank_List::Rank_List;
};
class Sort_Order_List : public Rank_List<Sort_Order_List, Rank_Kind::order, false> {
 public:
  static constexpr const char* state_name = "sort_order";
  using Rank_List::Rank_List;
};
class Rsort_Order_List : public Rank_List<Rsort_Order_List, Rank_Kind::order, true> {
 public:
  static constexpr const char* state_name = "rsort_order";
  using Rank_List::Rank_List;
};
class Sort_Pattern_List : public Rank_List<Sort_Pattern_List, Rank_Kind::pattern, false> {
 public:
  static constexpr const char* state_name = "sort_pattern";
  using Rank_List::Rank_List;
};
class Rsort_Pattern_List : public Rank_List<Rsort_Pattern_List, Rank_Kind::pattern, true> {
 public:
  static constexpr const char* state_name = "rsort_pattern";
  using Rank_List::Rank_List;
};

// Declares a whole-operand class with its routine, bounds and rewrite.
#define TAVREL_WHOLE_OPERAND_LIST(Class, Name, Prefix, Own)                                                  \
  class Class : public Whole_Operand_List<Class, Single_List, Prefix, Own> {                                \
   public:                                                                                                   \
    static constexpr const char* state_name = Name;                                                          \
    using Whole_Operand_List::Whole_Operand_List;                                                            \
    void produce(std::vector<int64_t>& out, size_t from, size_t to, bool switch_on);                        \
    void reserve_more(size_t n);                                                                             \
    bool is_uniform() const override;                                                                        \
    int64_t upper_bound(size_t from, size_t to) const override;                                              \
    int64_t lower_bound(size_t from, size_t to) const override;                                              \
    List_Ptr optimise(List_Ptr ptr) override;                                                                \
                                                                                                             \
   private:                                                                                                  \
    Scratch_Vector<int64_t> result_;                                                                         \
  }

TAVREL_WHOLE_OPERAND_LIST(Counts_List, "counts", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Unique_List, "unique", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Groups_List, "groups", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Groups_Sort_List, "groups_sort", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Groups_Rsort_List, "groups_rsort", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Wild_Groups_List, "wild_groups", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Sets_List, "sets", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Runs_List, "runs", false, FLAG_MAY_FAIL);
TAVREL_WHOLE_OPERAND_LIST(Separate_Runs_List, "xruns", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Occurs_List, "occurs", true, 0);
TAVREL_WHOLE_OPERAND_LIST(Pattern_List, "pattern", false, 0);
TAVREL_WHOLE_OPERAND_LIST(Cycles_List, "cycles", false, FLAG_MAY_FAIL);
TAVREL_WHOLE_OPERAND_LIST(Cycles_Lengths_List, "cycles_lengths", false, FLAG_MAY_FAIL);

#undef TAVREL_WHOLE_OPERAND_LIST

class Cycles_Numbers_List : public Whole_Operand_List<Cycles_Numbers_List, Single_List, false, FLAG_MAY_FAIL> {
 public:
  static constexpr const char* state_name = "cycles_numbers";
  using Whole_Operand_List::Whole_Operand_List;
  void produce(std::vector<int64_t>& out, size_t from, size_t to, bool switch_on);
  void reserve_more(size_t n);
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  List_Ptr optimise(List_Ptr ptr) override;

 private:
  Scratch_Vector<int64_t> lengths_;
  Scratch_Vector<int64_t> numbers_;
};

// bursts(v, x): the list's elements [0, to) only, then the zero switch x.
class Bursts_List : public Whole_Operand_List<Bursts_List, List_Mixed_List, true, 0> {
 public:
  static constexpr const char* state_name = "bursts";
  using Whole_Operand_List::Whole_Operand_List;
  bool reads_whole_list(size_t) const override { return false; }
  void produce(std::vector<int64_t>& out, size_t from, size_t to, bool switch_on);
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// Registers the state readers of the classes above and of the range forms.
void register_list_group_state_readers();
