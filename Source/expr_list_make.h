// Lists between values and tables of counts (count_seq, make_seq, make_mask, make), and the
// masked repeats (mask_repeat, xmask_repeat) that evaluate an integer afresh only where a mask
// asks for it. A number parameter N of 0 is a length still open, settled by check_length.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"

// A settled length: one that fits a list in memory, else "Invalid list length.".
int64_t settled_list_length(uint64_t n);
// |N| of a number parameter; the most negative number has no length.
size_t magnitude_length(int64_t number);

// What the one-list counting builders share: v is read whole into scratch_ for any
// window, and the length is |N|.
template <class Derived>
class Counting_Builder : public Node_Of<Derived, Number_Single_List> {
 public:
  Counting_Builder(List_Ptr list, int64_t number) : Node_Of<Derived, Number_Single_List>(std::move(list), number) {}
  Counting_Builder(const Counting_Builder& other) : Node_Of<Derived, Number_Single_List>(other) {}
  void reserve(size_t from, size_t to) override;
  bool reads_whole_list(size_t) const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  size_t size() const override;
  std::ostream& print(std::ostream& out) const override;
  size_t scratch_capacity() const { return scratch_.capacity(); }
  // The class's own failure bit (0 or FLAG_MAY_FAIL), besides v's; classes hide it.
  Property_Word own_flags() const { return 0; }

 protected:
  std::vector<int64_t> scratch_;
};

// count_seqN(v): element k counts the elements of v equal to k (to -k when N < 0).
class Count_Seq_List : public Counting_Builder<Count_Seq_List> {
 public:
  static constexpr const char* state_name = "count_seq";
  using Counting_Builder::Counting_Builder;
  void append(std::vector<int64_t>& out, size_t from, size_t to) const;
  bool is_uniform() const override;
  int64_t upper_bound(size_t, size_t) const override { return static_cast<int64_t>(list_->size()); }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  void check_length(size_t length, bool required) override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// make_seqN(v): v[0] copies of 0, v[1] copies of 1 ... (0, -1, -2 ... when N < 0), v read again
// as often as needed; "Invalid distribution." for counts that are not valid weights.
class Make_Seq_List : public Counting_Builder<Make_Seq_List> {
 public:
  static constexpr const char* state_name = "make_seq";
  using Counting_Builder::Counting_Builder;
  void append(std::vector<int64_t>& out, size_t from, size_t to) const;
  Property_Word own_flags() const;
  bool is_uniform() const override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  void check_length(size_t length, bool required) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// make_maskN(v): element k counts the elements of v congruent to k modulo N.
class Make_Mask_List : public Counting_Builder<Make_Mask_List> {
 public:
  static constexpr const char* state_name = "make_mask";
  using Counting_Builder::Counting_Builder;
  void append(std::vector<int64_t>& out, size_t from, size_t to) const;
  Property_Word own_flags() const;
  bool is_uniform() const override;
  int64_t upper_bound(size_t, size_t) const override { return static_cast<int64_t>(list_->size()); }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  void check_length(size_t length, bool required) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// makeN(v, w): v[0] copies of w[0], v[1] copies of w[1] ..., both read again as often as needed;
// "Invalid distribution." for counts that are not valid weights.
class Make_List : public Node_Of<Make_List, Number_Double_List> {
 public:
  static constexpr const char* state_name = "make";
  using Node_Of::Node_Of;
  Make_List(const Make_List& other) : Node_Of(other) {}
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override;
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
  Property_Word static_flags() const override;
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;

 private:
  std::vector<int64_t> counts_;
  std::vector<int64_t> values_;
};

// mask_repeat(m, e): a fresh value of e where m[k] is not 0, else 0; xmask_repeat(m, e): m[k]
// where it is not 0, else a fresh value of e. e is evaluated only for the elements that take
// its value, in element order; in exact mode every element consumes one outcome of e.
template <class Derived, bool Use_Mask>
class Masked_Repeat_List : public Node_Of<Derived, List_Mixed_List> {
 public:
  Masked_Repeat_List(List_Ptr list, Expr_Ptr expr) : Node_Of<Derived, List_Mixed_List>(std::move(list), std::move(expr)) {}
  Masked_Repeat_List(const Masked_Repeat_List& other) : Node_Of<Derived, List_Mixed_List>(other) {}
  void reserve(size_t from, size_t to) override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool whole) const override { return this->list_->never_returns(whole); }
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;
  size_t scratch_capacity() const { return scratch_.capacity(); }

 private:
  std::vector<int64_t> scratch_;
};

class Mask_Repeat_List : public Masked_Repeat_List<Mask_Repeat_List, false> {
 public:
  static constexpr const char* state_name = "mask_repeat";
  using Masked_Repeat_List::Masked_Repeat_List;
};

class Use_Mask_Repeat_List : public Masked_Repeat_List<Use_Mask_Repeat_List, true> {
 public:
  static constexpr const char* state_name = "xmask_repeat";
  using Masked_Repeat_List::Masked_Repeat_List;
};

// Registers the state readers of the classes above.
void register_list_make_state_readers();
