// The list-builder family: the list literal, the size annotations, sorting, the joins with a
// constant list, copies, repeats and weaves, heads and tails.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"

// True when the list's property word over its whole length has a bit of lasting effects,
// input, output, possible failure or ending the evaluation (random draws and reads excluded).
bool list_may_have_effects(const List_Expression& list);

// ---- The list literal {e1,e2,...} ----

class Expression_List : public Node_Of<Expression_List, List_Multi_Expression> {
 public:
  static constexpr const char* state_name = "{..}";
  using Node_Of::Node_Of;
  bool always_evaluates(size_t) const override { return false; }
  size_t unconditional_operands() const override { return 0; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// ---- Size annotations: their value is the first operand's; the optimiser removes them ----

// Forwards every question about the value to the value operand Base::*value; a second operand
// is never evaluated and takes no part in flags, counts, bounds or variable queries.
template <class Base, auto value>
class Size_Annotation : public Base {
 public:
  using Base::Base;
  List_Expression& held() const { return *(this->*value); }
  bool affects_statistics() const override { return held().affects_statistics(); }
  void reserve(size_t from, size_t to) override { held().reserve(from, to); }
  bool writes_variable(unsigned kind, size_t index) const override { return held().writes_variable(kind, index); }
  bool reads_variable(unsigned kind, size_t index) const override { return held().reads_variable(kind, index); }
  void collect_variables(Variable_Use& use) const override { held().collect_variables(use); }
  size_t count_uses(unsigned kind, size_t index) const override { return held().count_uses(kind, index); }
  void optimise_operands() override { this->*value = optimise_list_expression(std::move(this->*value)); }
  bool is_deterministic() const override { return held().is_deterministic(); }
  bool is_uniform() const override { return held().is_uniform(); }
  bool always_evaluates(size_t) const override { return false; }
  void request_prepare_exact() const override { held().request_prepare_exact(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override { held().evaluate(out, from, to); }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override {
    held().evaluate_exact(out, from, to, outcome_from, outcome_to, iteration, number);
  }
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override {
    return held().count_outcomes(from, to, capacity, elementary);
  }
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override {
    held().prepare_exact(from, to, iteration, number);
  }
  bool is_weighted() const override { return held().is_weighted(); }
  int64_t upper_bound(size_t from, size_t to) const override { return held().upper_bound(from, to); }
  int64_t lower_bound(size_t from, size_t to) const override { return held().lower_bound(from, to); }
  Exit_Bounds exit_bounds() const override { return held().exit_bounds(); }
  bool never_returns(bool whole) const override { return held().never_returns(whole); }
  Property_Word flags(size_t from, size_t to) const override { return held().flags(from, to); }
  Property_Word static_flags() const override { return held().static_flags(); }
  size_t size() const override { return held().size(); }
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

class Copy_Size_List : public Node_Of<Copy_Size_List, Size_Annotation<Double_List, &Double_List::list1_>> {
 public:
  static constexpr const char* state_name = "copy_size";
  using Node_Of::Node_Of;
  size_t unconditional_operands() const override { return 1; }
  void check_length(size_t length, bool required) override;
  List_Expression_Form optimise_form() const override { return UNFORMED_LIST; }
  std::ostream& print(std::ostream& out) const override;
};

class Set_Size_List : public Node_Of<Set_Size_List, Size_Annotation<List_Mixed_List, &List_Mixed_List::list_>> {
 public:
  static constexpr const char* state_name = "set_size";
  using Node_Of::Node_Of;
  size_t unconditional_operands() const override { return 1; }
  void check_length(size_t length, bool required) override;
  List_Expression_Form optimise_form() const override { return UNFORMED_LIST; }
  std::ostream& print(std::ostream& out) const override;
};

class Size_List : public Node_Of<Size_List, Size_Annotation<Number_Single_List, &Single_List::list_>> {
 public:
  static constexpr const char* state_name = "size";
  using Node_Of::Node_Of;
  size_t unconditional_operands() const override { return 0; }
  void check_length(size_t length, bool required) override;
  List_Expression_Form optimise_form() const override { return UNFORMED_LIST; }
  std::ostream& print(std::ostream& out) const override;
};

// ---- Sorted lists ----

// The elements of the operand in ascending (Descending false) or descending order. The whole
// list is sorted in the caller's vector; a window is answered by selection or a partial sort.
template <class Derived, bool Descending>
class Sorted_List : public Node_Of<Derived, Single_List> {
 public:
  explicit Sorted_List(List_Ptr list) : Node_Of<Derived, Single_List>(std::move(list)) {}
  Sorted_List(const Sorted_List& other) : Node_Of<Derived, Single_List>(other) {}
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override { return this->list_->is_uniform(); }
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

 private:
  // Appends the window of the sorted values; values holds the whole operand.
  void append_window(std::vector<int64_t>& out, std::vector<int64_t>& values, size_t first, size_t from,
                     size_t to);
  std::vector<int64_t> scratch_;
};

class Sort_List : public Sorted_List<Sort_List, false> {
 public:
  static constexpr const char* state_name = "sort";
  using Sorted_List::Sorted_List;
};

class Rsort_List : public Sorted_List<Rsort_List, true> {
 public:
  static constexpr const char* state_name = "rsort";
  using Sorted_List::Sorted_List;
};

// ---- Joins with a constant list ----

// The constant values followed by the operand's elements.
class Constant_Join_List : public Node_Of<Constant_Join_List, Constant_Single_List> {
 public:
  static constexpr const char* state_name = "'#,";
  using Node_Of::Node_Of;
  bool always_evaluates(size_t) const override { return false; }
  size_t unconditional_operands() const override { return 0; }
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  size_t size() const override;
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
};

// The operand's elements followed by the constant values.
class Join_Constant_List : public Node_Of<Join_Constant_List, Single_Constant_List> {
 public:
  static constexpr const char* state_name = ",#'";
  using Node_Of::Node_Of;
  bool always_evaluates(size_t) const override { return false; }
  size_t unconditional_operands() const override { return 0; }
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  size_t size() const override;
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
};

List_Ptr make_constant_join_list(std::vector<int64_t> values, List_Ptr list);
List_Ptr make_join_constant_list(List_Ptr list, std::vector<int64_t> values);

// ---- List construction functions for rewrites, state readers and name tables ----

// n copies of value. A count of 0 gives an empty list whose length is still open and whose
// elements, once the length is settled, are all value; a negative count fails with
// "Invalid list length.".
List_Ptr make_filled_constant_list(int64_t n, int64_t value);
List_Ptr make_filled_constant_list_size(uint64_t n, int64_t value);
// (e ; l) and (a ; (b ; d)): the earlier operands evaluated for their effects only.
List_Ptr make_expr_list_sequence(Expr_Ptr e, List_Ptr l);
List_Ptr make_list_sequence3(List_Ptr a, List_Ptr b, List_Ptr d);
// xheadN(l) and xcopyN(l).
List_Ptr make_full_head_list(int64_t n, List_Ptr l);
List_Ptr make_part_copy_list(int64_t n, List_Ptr l);

// ---- Copies, repeats and weaves ----

// copyN(v): N copies of one evaluation of v; xcopyN(v): the same cut to N elements.
template <class Derived, bool Cut>
class Copies_List : public Node_Of<Derived, Number_Single_List> {
 public:
  Copies_List(List_Ptr list, int64_t number) : Node_Of<Derived, Number_Single_List>(std::move(list), number) {}
  Copies_List(const Copies_List& other) : Node_Of<Derived, Number_Single_List>(other) {}
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override { return this->list_->is_uniform(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override;
  size_t size() const override;
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;

 private:
  std::vector<int64_t> scratch_;
};

class Copy_List : public Copies_List<Copy_List, false> {
 public:
  static constexpr const char* state_name = "copy";
  using Copies_List::Copies_List;
};

class Part_Copy_List : public Copies_List<Part_Copy_List, true> {
 public:
  static constexpr const char* state_name = "xcopy";
  using Copies_List::Copies_List;
};

// duplicateN(v): each element of v N times in place.
class Duplicate_List : public Node_Of<Duplicate_List, Number_Single_List> {
 public:
  static constexpr const char* state_name = "duplicate";
  using Node_Of::Node_Of;
  Duplicate_List(const Duplicate_List& other) : Node_Of(other) {}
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
  size_t size() const override;
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;

 private:
  std::vector<int64_t> scratch_;
};

// repeatN(v): N separate evaluations of v joined end to end.
class Repeat_List : public Node_Of<Repeat_List, Number_Single_List> {
 public:
  static constexpr const char* state_name = "repeat";
  using Node_Of::Node_Of;
  size_t unconditional_operands() const override { return 0; }
  void reserve(size_t from, size_t to) override;
  bool is_uniform() const override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override;
  size_t size() const override;
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// repeatN{e}: N separate evaluations of the integer e.
class Repeat_Expr_List : public Node_Of<Repeat_Expr_List, Number_Expr_List> {
 public:
  static constexpr const char* state_name = "repeat.";
  using Node_Of::Node_Of;
  size_t unconditional_operands() const override { return 0; }
  bool is_uniform() const override { return expr_->is_deterministic(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t, size_t) const override { return expr_->upper_bound(); }
  int64_t lower_bound(size_t, size_t) const override { return expr_->lower_bound(); }
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// weaveN(v): the elements of N equal sublists of v interleaved.
class Weave_List : public Node_Of<Weave_List, Number_Single_List> {
 public:
  static constexpr const char* state_name = "weave";
  using Node_Of::Node_Of;
  Weave_List(const Weave_List& other) : Node_Of(other) {}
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
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;

 private:
  void interleave(std::vector<int64_t>& out, size_t from, size_t to) const;
  std::vector<int64_t> scratch_;
};

// ---- Heads and tails ----

// headN(v), tailN(v): the first or last N elements of v, padded with zeros; only the operand
// elements that the window shows are evaluated.
class Head_List : public Node_Of<Head_List, Number_Single_List> {
 public:
  static constexpr const char* state_name = "head";
  using Node_Of::Node_Of;
  bool is_uniform() const override;
  bool always_evaluates(size_t) const override;
  bool reads_whole_list(size_t) const override;
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

class Tail_List : public Node_Of<Tail_List, Number_Single_List> {
 public:
  static constexpr const char* state_name = "tail";
  using Node_Of::Node_Of;
  bool is_uniform() const override;
  bool always_evaluates(size_t) const override;
  bool reads_whole_list(size_t) const override;
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// xheadN(v), xtailN(v): as head and tail, but the whole operand is evaluated every time.
template <class Derived, bool Tail>
class Full_End_List : public Node_Of<Derived, Number_Single_List> {
 public:
  Full_End_List(List_Ptr list, int64_t number) : Node_Of<Derived, Number_Single_List>(std::move(list), number) {}
  Full_End_List(const Full_End_List& other) : Node_Of<Derived, Number_Single_List>(other) {}
  bool is_uniform() const override;
  bool reads_whole_list(size_t) const override { return true; }
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool) const override { return this->list_->never_returns(true); }
  Property_Word flags(size_t from, size_t to) const override;
  size_t size() const override { return this->number_ > 0 ? static_cast<size_t>(this->number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;

 private:
  template <class Fill>
  void produce(std::vector<int64_t>& out, size_t from, size_t to, Fill fill);
  std::vector<int64_t> scratch_;
};

class Full_Head_List : public Full_End_List<Full_Head_List, false> {
 public:
  static constexpr const char* state_name = "xhead";
  using Full_End_List::Full_End_List;
};

class Full_Tail_List : public Full_End_List<Full_Tail_List, true> {
 public:
  static constexpr const char* state_name = "xtail";
  using Full_End_List::Full_End_List;
};

// Registers the state readers of the classes above by their state names.
void register_list_state_readers();
