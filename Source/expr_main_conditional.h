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

// t?a:b: a when t is not 0, else b.
class Conditional_Expr : public Node_Of<Conditional_Expr, Triple_Expression> {
 public:
  static constexpr const char* state_name = ".?.:.";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  bool never_returns() const override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// What the two-operand forms share: only the first operand is sure to be evaluated, and a
// sequence is lifted only out of it.
template <class Derived>
class Two_Part_Conditional : public Node_Of<Derived, Double_Expression> {
 public:
  using Node_Of<Derived, Double_Expression>::Node_Of;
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
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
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
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// Registers the state readers of the three classes; called by the integer operators' registration.
void register_conditional_state_readers();
