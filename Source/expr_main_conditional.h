// The conditional operators of the integer language: t?a:b, a?:b and a??b. Each evaluates its
// first operand, then only the operand that value selects; in exact mode the outcome digits of
// the operand left out are consumed without evaluating it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_base.h"
#include "expr_main.h"

// t?a:b: a when t is not 0, else b.
class Conditional_Expr : public Main_Node<Conditional_Expr, Triple_Expression> {
 public:
  static constexpr const char* state_name = ".?.:.";
  using Main_Node::Main_Node;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  bool never_returns() const override;
  Value_Range value_range() const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// What the two-operand forms share: only the first operand is sure to be evaluated, and a
// sequence is lifted only out of it.
template <class Derived>
class Two_Part_Conditional : public Main_Node<Derived, Double_Expression> {
 public:
  using Main_Node<Derived, Double_Expression>::Main_Node;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  bool never_returns() const override { return this->expr1_->never_returns(); }
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return Any_Expression(std::move(ptr));
  }
  std::ostream& print(std::ostream& out) const override {
    out << '(';
    this->expr1_->print(out) << Derived::symbol;
    return this->expr2_->print(out) << ')';
  }
};

// a?:b: a when it is not 0, else b.
class Part_Conditional_Expr : public Two_Part_Conditional<Part_Conditional_Expr> {
 public:
  static constexpr const char* state_name = ".?:.";
  static constexpr const char* symbol = "?:";
  using Two_Part_Conditional::Two_Part_Conditional;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override;
  Value_Range value_range() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// a??b: b when a is not 0, else 0.
class Other_Conditional_Expr : public Two_Part_Conditional<Other_Conditional_Expr> {
 public:
  static constexpr const char* state_name = ".??.";
  static constexpr const char* symbol = "?\?";
  using Two_Part_Conditional::Two_Part_Conditional;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override;
  Value_Range value_range() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};
