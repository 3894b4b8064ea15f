// Lists that read whole list operands whatever window is asked of them: counting while passing
// over listed values (skip_seq), taking a list cyclically while passing over the elements of a
// second (skip), and scattering values into a list of zeros (mset, madd). A number parameter N
// of 0 is a length still open, settled by check_length.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"
#include "expr_list_make.h"

// skip_seqN(v): the first |N| of 0, 1, 2, ... (0, -1, -2, ... when N < 0) not in v.
class Skip_Seq_List : public Counting_Builder<Skip_Seq_List> {
 public:
  static constexpr const char* state_name = "skip_seq";
  using Counting_Builder::Counting_Builder;
  void append(std::vector<int64_t>& out, size_t from, size_t to);
  bool is_uniform() const override { return number_ == 1 || number_ == -1; }
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  void check_length(size_t length, bool required) override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// skipN(v, w): N elements of v taken cyclically, each element matching a not yet used element
// of w passed over and that element used up.
class Skip_List : public Node_Of<Skip_List, Number_Double_List> {
 public:
  static constexpr const char* state_name = "skip";
  using Node_Of::Node_Of;
  Skip_List(const Skip_List& other) : Node_Of(other) {}
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override { return number_ == 1 || list1_->is_uniform(); }
  bool reads_whole_list(size_t) const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t, size_t) const override { return list1_->upper_bound(0, list1_->size()); }
  int64_t lower_bound(size_t, size_t) const override { return list1_->lower_bound(0, list1_->size()); }
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  size_t scratch_capacity() const { return values_.capacity() + skipped_.capacity(); }

 private:
  std::vector<int64_t> values_;
  std::vector<int64_t> skipped_;
};

// msetN(p, v) and maddN(p, v): N zeros; for each i in order, the element at p[i] modulo N set to
// (or increased by, wrapping) v[i]. p and v have one length.
template <class Derived, bool Add>
class Sparse_List : public Node_Of<Derived, Number_Double_List> {
 public:
  Sparse_List(List_Ptr positions, List_Ptr values, int64_t number)
      : Node_Of<Derived, Number_Double_List>(std::move(positions), std::move(values), number) {}
  Sparse_List(const Sparse_List& other) : Node_Of<Derived, Number_Double_List>(other) {}
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override { return this->number_ == 1; }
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
  size_t size() const override { return this->number_ > 0 ? static_cast<size_t>(this->number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  size_t scratch_capacity() const { return positions_.capacity() + values_.capacity(); }

 private:
  void scatter(std::vector<int64_t>& out, size_t from, size_t to) const;
  std::vector<int64_t> positions_;
  std::vector<int64_t> values_;
};

class Sparse_Set_List : public Sparse_List<Sparse_Set_List, false> {
 public:
  static constexpr const char* state_name = "mset";
  using Sparse_List::Sparse_List;
};

class Sparse_Add_List : public Sparse_List<Sparse_Add_List, true> {
 public:
  static constexpr const char* state_name = "madd";
  using Sparse_List::Sparse_List;
};

// Registers the state readers of the classes above.
void register_list_skip_state_readers();
