// The real accumulate "@": the sum of as many evaluations of the term as the count says, with a
// real count (whose fraction weighs one further evaluation), an integer count, or a count fixed
// when the tree is optimised. A negative count negates the sum.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "expr_base.h"

// x@y (real count) and n@y (integer count, as the optimiser builds it from a converted integer).
template <class Derived, class Base>
class Real_Counted_Accumulate : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  bool never_returns() const override;
  std::ostream& print(std::ostream& out) const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

class Real_Accumulate_Expr : public Real_Counted_Accumulate<Real_Accumulate_Expr, Double_Real_Expression> {
 public:
  static constexpr const char* state_name = ":@:";
  using Real_Counted_Accumulate::Real_Counted_Accumulate;
};

class Real_Expr_Accumulate_Expr
    : public Real_Counted_Accumulate<Real_Expr_Accumulate_Expr, Expr_Mixed_Real_Expression> {
 public:
  static constexpr const char* state_name = ".@:";
  using Real_Counted_Accumulate::Real_Counted_Accumulate;
};

// [k]@y with the count k fixed; built from the term and then the count.
class Real_Number_Accumulate_Expr : public Node_Of<Real_Number_Accumulate_Expr, Number_Single_Real_Expression> {
 public:
  static constexpr const char* state_name = "~@:";
  using Node_Of::Node_Of;
  bool always_evaluates(size_t) const override { return number_ != 0; }
  size_t unconditional_operands() const override { return 0; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  bool never_returns() const override;
  std::ostream& print(std::ostream& out) const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};
