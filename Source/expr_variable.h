// Nodes that refer to the numbered variables and constants, to loop variables and to the
// output-loop variable j: plain references (r, v, x, t), list elements picked by a variable or
// a loop level, limited indexes, the real-array element, the increments, and the groups of
// variables written with several digits.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base_integer.h"
#include "expr_base_list.h"
#include "expr_base_real.h"
#include "expr_base_string.h"

// Analysis answers that every class of this file fixes: its property word (the same in and out
// of context) and whether it is deterministic. A reference that neither assigns nor may fail
// has no effect: nothing of it remains when its value is not wanted.
template <class Derived, class Base, Property_Word Word, bool Deterministic = true>
class Variable_Leaf : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool is_deterministic() const override { return Deterministic; }
  Property_Word flags() const override { return Word; }
  Property_Word static_flags() const override { return Word; }
  Any_Expression side_effects(Root_Ptr_Of<Base> ptr) override {
    if constexpr ((Word & (FLAG_ASSIGNS | FLAG_MAY_FAIL)) != 0) {
      return Base::side_effects(std::move(ptr));
    } else {
      ASSERT(ptr.get() == this);
      return {};
    }
  }
};

template <class Derived, class Base, Property_Word Word>
class Variable_List_Leaf : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool is_deterministic() const override { return true; }
  Property_Word flags(size_t, size_t) const override { return Word; }
  Property_Word static_flags() const override { return Word; }
  // A variable holds one value: exact mode reads it as evaluation does.
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&, int64_t&) override {
    this->evaluate(out, from, to);
  }
  Any_Expression side_effects(List_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return {};
  }
};

// ---- Integer results ----

// r<d>.
class Variable : public Variable_Leaf<Variable, Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "r$";
  explicit Variable(uint64_t digit);
  Variable(const Variable& other) : Variable(other.digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// e<p><q>: element r<q> modulo the length of v<p>.
class Element_Variable : public Variable_Leaf<Element_Variable, Digit_Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "e$$";
  Element_Variable(uint64_t list_digit, uint64_t index_digit);
  Element_Variable(const Element_Variable& other) : Element_Variable(other.digit_, other.second_digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  void check_length(bool required) override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// @<p> at a loop level: element (that loop's value) modulo the length of v<p>.
class Constant_Element_Variable
    : public Variable_Leaf<Constant_Element_Variable, Digit_Number_Expression, FLAG_READS | FLAG_LOOP_INDEX> {
 public:
  static constexpr const char* state_name = "@$~";
  // With check, a level that names no enclosing loop fails with "Invalid variable @<p>.".
  Constant_Element_Variable(uint64_t list_digit, int64_t level, bool check);
  Constant_Element_Variable(const Constant_Element_Variable& other)
      : Constant_Element_Variable(other.digit_, other.number_, true) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  void shift_loop_depth(size_t offset) override { number_ += static_cast<int64_t>(offset); }
  void check_length(bool required) override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// a<p><q>: r<q> limited to [0, length of v<p>].
class Adjust_Variable : public Variable_Leaf<Adjust_Variable, Digit_Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "a$$";
  Adjust_Variable(uint64_t list_digit, uint64_t index_digit);
  Adjust_Variable(const Adjust_Variable& other) : Adjust_Variable(other.digit_, other.second_digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  void check_length(bool required) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// incr<d> and decr<d>: r<d> one up or down (wrapping), yielding the new value.
template <int Step>
class Increment_Function
    : public Variable_Leaf<Increment_Function<Step>, Digit_Expression, FLAG_ASSIGNS | FLAG_READS, false> {
 public:
  static constexpr const char* state_name = Step > 0 ? "incr" : "decr";
  explicit Increment_Function(uint64_t digit);
  Increment_Function(const Increment_Function& other) : Increment_Function(other.digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  bool writes_variable(unsigned kind, size_t index) const override { return reads_variable(kind, index); }
  void collect_variables(Variable_Use& use) const override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};
using Pre_Increment_Function = Increment_Function<1>;
using Pre_Decrement_Function = Increment_Function<-1>;

// seta, inca and deca: r<q> limited to [0, length of v<p>] (Step 0), or moved one up or down
// within it, stored and yielded.
template <int Step>
class Adjust_Step_Function
    : public Variable_Leaf<Adjust_Step_Function<Step>, Digit_Digit_Expression, FLAG_ASSIGNS | FLAG_READS, Step == 0> {
 public:
  static constexpr const char* state_name = Step == 0 ? "seta" : (Step > 0 ? "inca" : "deca");
  Adjust_Step_Function(uint64_t list_digit, uint64_t index_digit);
  Adjust_Step_Function(const Adjust_Step_Function& other) : Adjust_Step_Function(other.digit_, other.second_digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  bool writes_variable(unsigned kind, size_t index) const override { return reads_variable(kind, index); }
  void collect_variables(Variable_Use& use) const override;
  void check_length(bool required) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};
using Adjust_Set_Function = Adjust_Step_Function<0>;
using Adjust_Pre_Increment_Function = Adjust_Step_Function<1>;
using Adjust_Pre_Decrement_Function = Adjust_Step_Function<-1>;

// ince and dece: the element of v<p> that e<p><q> names, one up or down (wrapping).
template <int Step>
class Element_Increment_Function
    : public Variable_Leaf<Element_Increment_Function<Step>, Digit_Digit_Expression, FLAG_ASSIGNS | FLAG_READS, false> {
 public:
  static constexpr const char* state_name = Step > 0 ? "ince" : "dece";
  Element_Increment_Function(uint64_t list_digit, uint64_t index_digit);
  Element_Increment_Function(const Element_Increment_Function& other)
      : Element_Increment_Function(other.digit_, other.second_digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  void check_length(bool required) override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};
using Element_Pre_Increment_Function = Element_Increment_Function<1>;
using Element_Pre_Decrement_Function = Element_Increment_Function<-1>;

// t<d> as an integer: the length of string variable t<d>.
class String_Variable_Length : public Variable_Leaf<String_Variable_Length, Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "t$";
  explicit String_Variable_Length(uint64_t digit);
  String_Variable_Length(const String_Variable_Length& other) : String_Variable_Length(other.digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// i<p><q>: element r<q> modulo the length of list constant u<p>, which must be defined.
class List_Constant_Variable : public Variable_Leaf<List_Constant_Variable, Digit_Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "i$$";
  List_Constant_Variable(uint64_t list_digit, uint64_t index_digit);
  List_Constant_Variable(const List_Constant_Variable& other)
      : List_Constant_Variable(other.digit_, other.second_digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// l at a loop level: the value of that enclosing loop.
class Variable_Constant_Number : public Variable_Leaf<Variable_Constant_Number, Number_Expression, FLAG_LOOP_INDEX> {
 public:
  static constexpr const char* state_name = "l~";
  explicit Variable_Constant_Number(int64_t level);
  Variable_Constant_Number(const Variable_Constant_Number& other) : Variable_Constant_Number(other.number_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void shift_loop_depth(size_t offset) override { number_ += static_cast<int64_t>(offset); }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// #<a> at a loop level: element (that loop's value) modulo the length of list constant u<a>.
class Variable_Constant_List : public Variable_Leaf<Variable_Constant_List, Digit_Number_Expression, FLAG_LOOP_INDEX> {
 public:
  static constexpr const char* state_name = "#$~";
  Variable_Constant_List(uint64_t constant_digit, int64_t level);
  Variable_Constant_List(const Variable_Constant_List& other) : Variable_Constant_List(other.digit_, other.number_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void shift_loop_depth(size_t offset) override { number_ += static_cast<int64_t>(offset); }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// j: the value of the innermost output loop. Not allowed in exact mode.
class User_Range_Last : public Node_Of<User_Range_Last, Null_Expression> {
 public:
  static constexpr const char* state_name = "j";
  bool is_deterministic() const override { return true; }
  Property_Word flags() const override;
  Property_Word static_flags() const override { return flags(); }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;
};

// j<n>: the value of output loop n counted from the outermost (the innermost when n < 0).
class User_Range_Number : public Node_Of<User_Range_Number, Number_Expression> {
 public:
  static constexpr const char* state_name = "j~";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return true; }
  Property_Word flags() const override;
  Property_Word static_flags() const override { return flags(); }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;
};

// ---- List results ----

// v<d>, whole.
class List_Variable : public Variable_List_Leaf<List_Variable, Digit_List, FLAG_READS> {
 public:
  static constexpr const char* state_name = "v$";
  explicit List_Variable(uint64_t digit);
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  size_t size() const override;
  bool is_uniform() const override { return size() == 1; }
  void check_length(size_t length, bool required) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  std::ostream& print(std::ostream& out) const override;
};

// r<d1>...<dn> as a list: {r<d1>, ..., r<dn>}.
class Multi_Variable_List : public Variable_List_Leaf<Multi_Variable_List, Multi_Digit_List, FLAG_READS> {
 public:
  static constexpr const char* state_name = "r$$";
  explicit Multi_Variable_List(std::vector<uint64_t> digits);
  Multi_Variable_List(const Multi_Variable_List& other) : Multi_Variable_List(other.digits_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  size_t size() const override { return digits_.size(); }
  bool is_uniform() const override { return digits_.size() == 1; }
  void check_length(size_t length, bool required) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  std::ostream& print(std::ostream& out) const override;
};

// t<d1>...<dn> as a list: the lengths of the string variables.
class Multi_Length_List : public Variable_List_Leaf<Multi_Length_List, Multi_Digit_List, FLAG_READS> {
 public:
  static constexpr const char* state_name = "t$$";
  explicit Multi_Length_List(std::vector<uint64_t> digits);
  Multi_Length_List(const Multi_Length_List& other) : Multi_Length_List(other.digits_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  size_t size() const override { return digits_.size(); }
  bool is_uniform() const override { return digits_.size() == 1; }
  void check_length(size_t length, bool required) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  std::ostream& print(std::ostream& out) const override;
};

// v<d1>...<dn>: the list variables joined end to end.
class List_Multi_Variable : public Variable_List_Leaf<List_Multi_Variable, Multi_Digit_List, FLAG_READS> {
 public:
  static constexpr const char* state_name = "v$$";
  using Variable_List_Leaf::Variable_List_Leaf;
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  size_t size() const override;
  bool is_uniform() const override;
  void check_length(size_t length, bool required) override;
  List_Ptr optimise(List_Ptr ptr) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  std::ostream& print(std::ostream& out) const override;
};

// w<p><q>: v<p> with the elements from r<q> (limited to [0, length]) on set to 0.
class Part_List_Variable : public Variable_List_Leaf<Part_List_Variable, Digit_Digit_List, FLAG_READS> {
 public:
  static constexpr const char* state_name = "w$$";
  Part_List_Variable(uint64_t list_digit, uint64_t index_digit);
  Part_List_Variable(const Part_List_Variable& other) : Part_List_Variable(other.digit_, other.second_digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  size_t size() const override;
  bool is_uniform() const override { return size() == 1; }
  void check_length(size_t length, bool required) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  std::ostream& print(std::ostream& out) const override;
};

// ---- Real results ----

// x<d>.
class Real_Variable : public Variable_Leaf<Real_Variable, Real_Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "x$";
  explicit Real_Variable(uint64_t digit);
  Real_Variable(const Real_Variable& other) : Real_Variable(other.digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  double evaluate() override;
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// ^<q>: element r<q> modulo the size of the real array.
class Real_Array_Variable
    : public Variable_Leaf<Real_Array_Variable, Real_Digit_Expression,
                           FLAG_REAL_ARRAY_READ | FLAG_READS | FLAG_MAY_FAIL> {
 public:
  static constexpr const char* state_name = "^$";
  explicit Real_Array_Variable(uint64_t index_digit);
  Real_Array_Variable(const Real_Array_Variable& other) : Real_Array_Variable(other.digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  double evaluate() override;
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// x<d1>...<dn> (and b<d1>...<dn>): the member the innermost loop's value picks, modulo n.
class Real_Multi_Variable
    : public Variable_Leaf<Real_Multi_Variable, Real_Multi_Digit_Expression, FLAG_READS | FLAG_LOOP_INDEX> {
 public:
  static constexpr const char* state_name = "x$$";
  // Outside every loop: "Invalid variable x<digits>.".
  explicit Real_Multi_Variable(std::vector<uint64_t> digits);
  Real_Multi_Variable(const Real_Multi_Variable& other) : Real_Multi_Variable(other.digits_) {}
  bool is_deterministic() const override;
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  double evaluate() override;
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

class Real_Multi_Constant : public Variable_Leaf<Real_Multi_Constant, Real_Multi_Digit_Expression, FLAG_LOOP_INDEX> {
 public:
  static constexpr const char* state_name = "b$$";
  // Outside every loop, or naming an undefined constant: "Invalid constant b<digits>.".
  explicit Real_Multi_Constant(std::vector<uint64_t> digits);
  Real_Multi_Constant(const Real_Multi_Constant& other) : Real_Multi_Constant(other.digits_) {}
  bool is_deterministic() const override;
  double evaluate() override;
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// ---- String results ----

// t<d>.
class String_Variable : public Variable_Leaf<String_Variable, String_Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "t$";
  explicit String_Variable(uint64_t digit);
  String_Variable(const String_Variable& other) : String_Variable(other.digit_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  std::string evaluate() override;
  std::string evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// t<d1>...<dn> as a string: the string variables joined.
class String_Multi_Variable : public Variable_Leaf<String_Multi_Variable, String_Multi_Digit_Expression, FLAG_READS> {
 public:
  static constexpr const char* state_name = "t$$";
  explicit String_Multi_Variable(std::vector<uint64_t> digits);
  String_Multi_Variable(const String_Multi_Variable& other) : String_Multi_Variable(other.digits_) {}
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  std::string evaluate() override;
  std::string evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// A digit read from the state file: 0 to 9, else the state-file error.
uint64_t read_state_digit(std::istream& in);
// A digit vector as written by the multi-digit nodes: a count, then that many digits.
std::istream& read_state_digits(std::istream& in, std::vector<uint64_t>& digits);

// The state readers of the variable and constant references and of the increments.
void register_variable_state_readers();
