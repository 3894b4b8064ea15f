// The real logical operators x&y, x^y and x|y, with a real first operand and, as the optimiser
// builds them from a converted integer, with an integer one. The result is 1.0 or 0.0; and and
// or leave the second operand out when the first settles the result.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "expr_base.h"

// x&y (is_or false) and x|y (is_or true).
template <class Derived, class Base, bool is_or>
class Real_Short_Circuit : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override { return 1; }
  double lower_bound() const override { return 0; }
  bool never_returns() const override;
  std::ostream& print(std::ostream& out) const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

// x^y: both operands evaluated, the first first.
template <class Derived, class Base>
class Real_Exclusive_Or : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override { return 1; }
  double lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Real_Ptr ptr) override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

class Real_And_Expr : public Real_Short_Circuit<Real_And_Expr, Double_Real_Expression, false> {
 public:
  static constexpr const char* state_name = ":&:";
  using Real_Short_Circuit::Real_Short_Circuit;
};

class Real_Expr_And_Expr : public Real_Short_Circuit<Real_Expr_And_Expr, Expr_Mixed_Real_Expression, false> {
 public:
  static constexpr const char* state_name = ".&:";
  using Real_Short_Circuit::Real_Short_Circuit;
};

class Real_Or_Expr : public Real_Short_Circuit<Real_Or_Expr, Double_Real_Expression, true> {
 public:
  static constexpr const char* state_name = ":|:";
  using Real_Short_Circuit::Real_Short_Circuit;
};

class Real_Expr_Or_Expr : public Real_Short_Circuit<Real_Expr_Or_Expr, Expr_Mixed_Real_Expression, true> {
 public:
  static constexpr const char* state_name = ".|:";
  using Real_Short_Circuit::Real_Short_Circuit;
};

class Real_Xor_Expr : public Real_Exclusive_Or<Real_Xor_Expr, Double_Real_Expression> {
 public:
  static constexpr const char* state_name = ":^:";
  using Real_Exclusive_Or::Real_Exclusive_Or;
};

class Real_Expr_Xor_Expr : public Real_Exclusive_Or<Real_Expr_Xor_Expr, Expr_Mixed_Real_Expression> {
 public:
  static constexpr const char* state_name = ".^:";
  using Real_Exclusive_Or::Real_Exclusive_Or;
};
