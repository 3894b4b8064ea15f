// Assignments whose value is a constant (leaves that hold their target and value), the
// difference, maximum and minimum assignments to a real-array element, and the construction of
// the assignments whose target a loop picks: constant-element, multi-digit real and
// multi-variable list assignments.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr_base_integer.h"
#include "expr_base_list.h"
#include "expr_base_real.h"
#include "expr_base_string.h"

// What the six constant assignments share: an assignment whose value is fixed, deterministic,
// with its property word and the value as both bounds.
template <class Derived, class Base, Property_Word Word>
class Constant_Assignment : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool is_assignment() const override { return true; }
  bool is_deterministic() const override { return true; }
  Property_Word flags() const override { return Word; }
  Property_Word static_flags() const override { return Word; }
};

// (r<d>:=k).
class Assign_Number_Expr : public Constant_Assignment<Assign_Number_Expr, Digit_Number_Expression, FLAG_ASSIGNS> {
 public:
  static constexpr const char* state_name = "r$:=~";
  Assign_Number_Expr(uint64_t digit, int64_t value);
  Assign_Number_Expr(const Assign_Number_Expr& other) : Assign_Number_Expr(other.digit_, other.number_) {}
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// (e<p><q>:=k): element r<q> modulo the length of v<p>.
class Element_Assign_Number_Expr
    : public Constant_Assignment<Element_Assign_Number_Expr, Digit_Digit_Number_Expression, FLAG_ASSIGNS | FLAG_READS> {
 public:
  static constexpr const char* state_name = "e$$:=~";
  Element_Assign_Number_Expr(uint64_t list_digit, uint64_t index_digit, int64_t value);
  Element_Assign_Number_Expr(const Element_Assign_Number_Expr& other)
      : Element_Assign_Number_Expr(other.digit_, other.second_digit_, other.number_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  void check_length(bool required) override;
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// (@<p><n>:=k): element (value of loop level n) modulo the length of v<p>.
class Assign_Constant_Element_Number_Expr
    : public Constant_Assignment<Assign_Constant_Element_Number_Expr, Digit_Number_Number_Expression,
                                 FLAG_ASSIGNS | FLAG_LOOP_INDEX> {
 public:
  static constexpr const char* state_name = "@$:=~";
  // With check, a level that names no enclosing loop fails with "Invalid variable @<p>.".
  Assign_Constant_Element_Number_Expr(uint64_t list_digit, int64_t level, int64_t value, bool check);
  Assign_Constant_Element_Number_Expr(const Assign_Constant_Element_Number_Expr& other)
      : Assign_Constant_Element_Number_Expr(other.digit_, other.number_, other.second_number_, true) {}
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  void shift_loop_depth(size_t offset) override { number_ += static_cast<int64_t>(offset); }
  void check_length(bool required) override;
  int64_t upper_bound() const override { return second_number_; }
  int64_t lower_bound() const override { return second_number_; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// (x<d>:=k).
class Real_Assign_Number_Expr
    : public Constant_Assignment<Real_Assign_Number_Expr, Real_Digit_Number_Expression, FLAG_ASSIGNS> {
 public:
  static constexpr const char* state_name = "x$:=~";
  Real_Assign_Number_Expr(uint64_t digit, double value);
  Real_Assign_Number_Expr(const Real_Assign_Number_Expr& other) : Real_Assign_Number_Expr(other.digit_, other.number_) {}
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  double upper_bound() const override { return number_; }
  double lower_bound() const override { return number_; }
  double evaluate() override;
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// (^<q>:=k): element r<q> modulo the size of the real array.
class Real_Array_Assign_Number_Expr
    : public Constant_Assignment<Real_Array_Assign_Number_Expr, Real_Digit_Number_Expression,
                                 FLAG_REAL_ARRAY_WRITE | FLAG_REAL_ARRAY_READ | FLAG_READS | FLAG_MAY_FAIL> {
 public:
  static constexpr const char* state_name = "^$:=~";
  Real_Array_Assign_Number_Expr(uint64_t index_digit, double value);
  Real_Array_Assign_Number_Expr(const Real_Array_Assign_Number_Expr& other)
      : Real_Array_Assign_Number_Expr(other.digit_, other.number_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  double upper_bound() const override { return number_; }
  double lower_bound() const override { return number_; }
  double evaluate() override;
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// (t<d>:=s).
class Assign_Constant_String_Expr
    : public Constant_Assignment<Assign_Constant_String_Expr, Digit_String_Expression, FLAG_ASSIGNS> {
 public:
  static constexpr const char* state_name = "t$:=~";
  Assign_Constant_String_Expr(uint64_t digit, std::string text);
  Assign_Constant_String_Expr(const Assign_Constant_String_Expr& other)
      : Assign_Constant_String_Expr(other.digit_, other.text_) {}
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return upper_bound(); }
  std::string evaluate() override;
  std::string evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// ---- Real-array element difference, maximum and minimum ----

// ^<q> ~= e, ^<q> >:= e and ^<q> <:= e: the element r<q> picks, combined with e.
template <int Kind>
class Real_Array_Combine_Assign : public Node_Of<Real_Array_Combine_Assign<Kind>, Digit_Single_Real_Expression> {
 public:
  static constexpr const char* state_name = Kind == 0 ? "^$~=:" : (Kind > 0 ? "^$>:=:" : "^$<:=:");
  Real_Array_Combine_Assign(Real_Ptr operand, uint64_t index_digit);
  Real_Array_Combine_Assign(const Real_Array_Combine_Assign& other)
      : Real_Array_Combine_Assign(other.real_->clone(), other.digit_) {}
  bool is_assignment() const override { return true; }
  bool reads_variable(unsigned kind, size_t index) const override;
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  size_t unconditional_operands() const override { return 0; }
  double upper_bound() const override;
  double lower_bound() const override;
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  std::ostream& print(std::ostream& out) const override;

 private:
  template <class Operand>
  double assign(Operand operand);
};
using Real_Array_Difference_Assign_Expr = Real_Array_Combine_Assign<0>;
using Real_Array_Max_Assign_Expr = Real_Array_Combine_Assign<1>;
using Real_Array_Min_Assign_Expr = Real_Array_Combine_Assign<-1>;

// ---- Construction of the assignments whose target a loop picks ----
// The assignment families derive their classes from these bases and add evaluation, printing
// and state names; construction (its checks and marks) is fixed here.

// An assignment to element (value of loop level n) modulo the length of v<p>.
class Constant_Element_Assignment : public Digit_Number_Single_Expression {
 public:
  // With check, a level that names no enclosing loop fails with "Invalid variable @<p>.".
  Constant_Element_Assignment(uint64_t list_digit, int64_t level, Expr_Ptr operand, bool check);
  void shift_loop_depth(size_t offset) override;
};

// An assignment to x<d(i+1)> of a digit group, i the innermost loop's value modulo the group's
// size: outside every loop "Invalid variable x<digits>."; marks the real variables used.
class Real_Multi_Assignment : public Multi_Digit_Single_Real_Expression {
 public:
  Real_Multi_Assignment(std::vector<uint64_t> digits, Real_Ptr operand);
};

// The same target with a constant value.
class Real_Multi_Number_Assignment : public Real_Multi_Digit_Number_Expression {
 public:
  Real_Multi_Number_Assignment(std::vector<uint64_t> digits, double value);
};

// An assignment that combines a list into a group of integer variables, with its scratch
// vectors (one, or two for the accumulating and other-conditional forms). No check.
template <size_t Scratch>
class Multi_Variable_List_Assignment : public Multi_Digit_Single_List {
 public:
  Multi_Variable_List_Assignment(std::vector<uint64_t> digits, List_Ptr operand)
      : Multi_Digit_Single_List(std::move(operand), std::move(digits)) {}
  Multi_Variable_List_Assignment(const Multi_Variable_List_Assignment& other)
      : Multi_Digit_Single_List(other.list_->clone(), other.digits_) {}
  std::vector<int64_t> scratch_[Scratch];
};

// Factories for the clone helpers and the state readers: build Node from a digit vector and
// its operand (or value) through its constructor, into out.
template <class Node, class Ptr, class Operand>
void make_multi_digit_node(Ptr& out, std::vector<uint64_t> digits, Operand operand) {
  out = std::make_unique<Node>(std::move(digits), std::move(operand));
}

// A digit vector, then one real expression, handed to the factory. Fails with the state-file
// error when the operand is missing.
template <class Factory>
Real_Ptr read_multi_digit_single_real(std::istream& in, Factory factory);

Real_Ptr read_multi_digit_single_real_parts(std::istream& in, std::vector<uint64_t>& digits);

template <class Factory>
Real_Ptr read_multi_digit_single_real(std::istream& in, Factory factory) {
  std::vector<uint64_t> digits;
  Real_Ptr operand = read_multi_digit_single_real_parts(in, digits);
  Real_Ptr node;
  factory(node, std::move(digits), std::move(operand));
  return node;
}

// The state readers of the constant assignments and of the real-array element assignments.
void register_assign_state_readers();
