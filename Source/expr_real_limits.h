// The real limiting operators "?>" and "?<", and the prefix "-" and "!" over reals.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "expr_base_real.h"

// x ?> y: the larger (y only when y > x).
class Real_Max_Expr : public Node_Of<Real_Max_Expr, Double_Real_Expression> {
 public:
  static constexpr const char* state_name = ":?>:";
  using Node_Of::Node_Of;
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Real_Ptr ptr) override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

// x ?< y: the smaller (y only when y < x).
class Real_Min_Expr : public Node_Of<Real_Min_Expr, Double_Real_Expression> {
 public:
  static constexpr const char* state_name = ":?<:";
  using Node_Of::Node_Of;
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Real_Ptr ptr) override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

// -x (0 gives -0).
class Real_Negate_Expr : public Node_Of<Real_Negate_Expr, Single_Real_Expression> {
 public:
  static constexpr const char* state_name = "-:";
  using Node_Of::Node_Of;
  double evaluate() override { return -real_->evaluate(); }
  double evaluate_exact(int64_t& iteration, int64_t& number) override {
    return -real_->evaluate_exact(iteration, number);
  }
  double upper_bound() const override { return -real_->lower_bound(); }
  double lower_bound() const override { return -real_->upper_bound(); }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Real_Ptr ptr) override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

// !x: 1 when x equals 0, else 0 (a NaN gives 0).
class Real_Not_Expr : public Node_Of<Real_Not_Expr, Single_Real_Expression> {
 public:
  static constexpr const char* state_name = "!:";
  using Node_Of::Node_Of;
  double evaluate() override { return real_->evaluate() == 0 ? 1 : 0; }
  double evaluate_exact(int64_t& iteration, int64_t& number) override {
    return real_->evaluate_exact(iteration, number) == 0 ? 1 : 0;
  }
  double upper_bound() const override { return 1; }
  double lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Real_Ptr ptr) override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

// The state names of the four classes.
void register_real_limit_state_readers();
