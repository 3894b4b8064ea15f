// What every shape base shares: the bases without operands, the templates that implement the
// operations over a base's operands once, and a helper that gives a concrete class its clone
// and state writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr_root.h"
#include "state.h"

template <class Node>
using Root_Ptr_Of = decltype(std::declval<const Node&>().clone());

// Makes a node owned through its root's pointer (Expr_Ptr, List_Ptr, Real_Ptr or String_Ptr).
// Use it instead of std::make_unique<Node>: that instantiates std::unique_ptr<Node> and its
// conversion for every concrete class, a large share of the compile time of the files that
// build nodes.
template <class Node, class... Args>
Root_Ptr_Of<Node> make_node(Args&&... args) {
  return Root_Ptr_Of<Node>(new Node(std::forward<Args>(args)...));
}

// ---------------------------------------------------------------------------------------------
// Bases without operands: neutral answers; their classes add what they need.

class Null_Expression : public Expression {
 public:
  bool affects_statistics() const override { return false; }
  void reserve() override {}
  bool writes_variable(unsigned, size_t) const override { return false; }
  bool reads_variable(unsigned, size_t) const override { return false; }
  void collect_variables(Variable_Use&) const override {}
  size_t count_uses(unsigned, size_t) const override { return 0; }
  void optimise_operands() override {}
  void request_prepare_exact() const override {}
  void shift_loop_depth(size_t) override {}
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t&, int64_t&) override {}
  bool is_weighted() const override { return false; }
  Property_Word flags() const override { return 0; }
  Property_Word static_flags() const override { return 0; }
  void check_length(bool) override {}
  Expression_Form optimise_form() const override { return NULL_EXPRESSION; }
  bool verify() const override { return true; }
  void replace_parameters(Expr_Ptr& self, const Any_Expression_Vector& arguments) override;
  void write_parts(std::ostream&) const {}
};

class List_Null_Expression : public List_Expression {
 public:
  bool affects_statistics() const override { return false; }
  void reserve(size_t, size_t) override {}
  bool writes_variable(unsigned, size_t) const override { return false; }
  bool reads_variable(unsigned, size_t) const override { return false; }
  void collect_variables(Variable_Use&) const override {}
  size_t count_uses(unsigned, size_t) const override { return 0; }
  void optimise_operands() override {}
  void request_prepare_exact() const override {}
  void shift_loop_depth(size_t) override {}
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t, size_t, int64_t&, int64_t&) override {}
  bool is_weighted() const override { return false; }
  Property_Word flags(size_t, size_t) const override { return 0; }
  Property_Word static_flags() const override { return 0; }
  void check_length(size_t, bool) override {}
  List_Expression_Form optimise_form() const override { return NULL_LIST; }
  bool verify() const override { return true; }
  void replace_parameters(List_Ptr& self, const Any_Expression_Vector& arguments) override;
  void write_parts(std::ostream&) const {}
};

class Real_Null_Expression : public Real_Expression {
 public:
  bool affects_statistics() const override { return false; }
  void reserve() override {}
  bool writes_variable(unsigned, size_t) const override { return false; }
  bool reads_variable(unsigned, size_t) const override { return false; }
  void collect_variables(Variable_Use&) const override {}
  size_t count_uses(unsigned, size_t) const override { return 0; }
  void optimise_operands() override {}
  void request_prepare_exact() const override {}
  void shift_loop_depth(size_t) override {}
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t&, int64_t&) override {}
  bool is_weighted() const override { return false; }
  Property_Word flags() const override { return 0; }
  Property_Word static_flags() const override { return 0; }
  void check_length(bool) override {}
  Real_Expression_Form optimise_form() const override { return NULL_REAL_EXPRESSION; }
  bool verify() const override { return true; }
  void replace_parameters(Real_Ptr& self, const Any_Expression_Vector& arguments) override;
  void write_parts(std::ostream&) const {}
};

class String_Null_Expression : public String_Expression {
 public:
  bool affects_statistics() const override { return false; }
  void reserve() override {}
  bool writes_variable(unsigned, size_t) const override { return false; }
  bool reads_variable(unsigned, size_t) const override { return false; }
  void collect_variables(Variable_Use&) const override {}
  size_t count_uses(unsigned, size_t) const override { return 0; }
  void optimise_operands() override {}
  void request_prepare_exact() const override {}
  void shift_loop_depth(size_t) override {}
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t&, int64_t&) override {}
  bool is_weighted() const override { return false; }
  Property_Word flags() const override { return 0; }
  Property_Word static_flags() const override { return 0; }
  void check_length(bool) override {}
  String_Expression_Form optimise_form() const override { return NULL_STRING; }
  bool verify() const override { return true; }
  void replace_parameters(String_Ptr& self, const Any_Expression_Vector& arguments) override;
  void write_parts(std::ostream&) const {}
};

// ---------------------------------------------------------------------------------------------
// Operations over a base's operands, written once. A base B derives from
// Scalar_Operands<B, Parent> (integer, real and string results) or List_Operands<B, Parent>
// (list results) and describes its operands once in written order:
//   template <class Self, class F> static void visit_operands(Self& self, F&& f);
// calling f on each operand member (an owning pointer, a vector of them, or the vector of
// user-function arguments). List operands of an integer, real or string node are taken whole;
// list operands of a list node take the node's own element window.
// The member definitions are in expr_base_generic.h and are instantiated once per base. A base
// that never lifts sequences out of its operands (the switches) declares
// `static constexpr bool keeps_sequences = true;`.

template <class B, class Parent>
class Scalar_Operands : public Parent {
 public:
  using Parent::Parent;

  bool affects_statistics() const override;
  void reserve() override;
  bool writes_variable(unsigned kind, size_t index) const override;
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  size_t count_uses(unsigned kind, size_t index) const override;
  void optimise_operands() override;
  bool is_deterministic() const override;
  void request_prepare_exact() const override;
  void shift_loop_depth(size_t offset) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  bool is_weighted() const override;
  Exit_Bounds exit_bounds() const override;
  bool never_returns() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  void check_length(bool required) override;
  bool verify() const override;
  void replace_parameters(Root_Ptr_Of<Parent>& self, const Any_Expression_Vector& arguments) override;
  Root_Ptr_Of<Parent> hoist_sequences(Root_Ptr_Of<Parent> self) override;
};

template <class B, class Parent>
class List_Operands : public Parent {
 public:
  using Parent::Parent;

  bool affects_statistics() const override;
  void reserve(size_t from, size_t to) override;
  bool writes_variable(unsigned kind, size_t index) const override;
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  size_t count_uses(unsigned kind, size_t index) const override;
  void optimise_operands() override;
  bool is_deterministic() const override;
  void request_prepare_exact() const override;
  void shift_loop_depth(size_t offset) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  bool is_weighted() const override;
  Exit_Bounds exit_bounds() const override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  void check_length(size_t length, bool required) override;
  bool verify() const override;
  void replace_parameters(Root_Ptr_Of<Parent>& self, const Any_Expression_Vector& arguments) override;
  Root_Ptr_Of<Parent> hoist_sequences(Root_Ptr_Of<Parent> self) override;
};

// ---------------------------------------------------------------------------------------------
// Gives a concrete class Derived its clone (through its copy constructor, which clones the
// operands) and its write_state (the state name Derived::state_name, then the base's parts).

template <class Derived, class Base>
class Node_Of : public Base {
 public:
  using Base::Base;
  Root_Ptr_Of<Base> clone() const override {
    return Root_Ptr_Of<Base>(new Derived(static_cast<const Derived&>(*this)));
  }
  void write_state(std::ostream& out) const override {
    write_state_name(out, Derived::state_name);
    this->write_parts(out);
  }
};

// Deep copies of operand members; an empty pointer stays empty.
template <class T>
std::unique_ptr<T> clone_operand(const std::unique_ptr<T>& operand) {
  return operand ? operand->clone() : nullptr;
}

template <class T>
std::vector<std::unique_ptr<T>> clone_operands(const std::vector<std::unique_ptr<T>>& operands) {
  std::vector<std::unique_ptr<T>> copy;
  copy.reserve(operands.size());
  for (const auto& operand : operands) copy.push_back(clone_operand(operand));
  return copy;
}

Any_Expression clone_any_expression(const Any_Expression& argument);
Any_Expression_Vector clone_arguments(const Any_Expression_Vector& arguments);

// Settles a stored length against a length: an unknown stored length (0 or less) takes the
// length (1 for a required length of 0 when allow_one is set); a known one answers a length of
// 0 and must equal any other. Throws "Invalid list length." on a conflict or a required
// length that stays unknown. Returns the settled length, which is also written to length.
size_t merge_list_length(int64_t& stored, size_t& length, bool required, bool allow_one);
