// The conditional operators of the integer language: t?a:b, a?:b and a??b. Each evaluates its
// first operand, then only the operand that value selects; in exact mode the outcome digits of
// the operand left out are consumed without evaluating it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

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

// a?:b: a when it is not 0, else b.
class Part_Conditional_Expr : public Node_Of<Part_Conditional_Expr, Double_Expression> {
 public:
  static constexpr const char* state_name = ".?:.";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  bool never_returns() const override { return expr1_->never_returns(); }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// a??b: b when a is not 0, else 0.
class Other_Conditional_Expr : public Node_Of<Other_Conditional_Expr, Double_Expression> {
 public:
  static constexpr const char* state_name = ".??.";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  bool never_returns() const override { return expr1_->never_returns(); }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// Registers the state readers of the three classes; called by the integer operators' registration.
void register_conditional_state_readers();
