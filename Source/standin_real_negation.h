// Minimal versions of the real negation and the real not, which the rewrites of the real
// operators build.
// stand-in: replaced when the owning module lands (real limits, negation and not); lacks the
// state readers.
#pragma once

#include <cstdint>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_base.h"

// stand-in: replaced when the owning module lands
class Real_Negate_Expr : public Node_Of<Real_Negate_Expr, Single_Real_Expression> {
 public:
  static constexpr const char* state_name = "-:";
  using Node_Of::Node_Of;
  double evaluate() override { return -real_->evaluate(); }
  double evaluate_exact(int64_t& i, int64_t& n) override { return -real_->evaluate_exact(i, n); }
  double upper_bound() const override { return -real_->lower_bound(); }
  double lower_bound() const override { return -real_->upper_bound(); }
  std::ostream& print(std::ostream& out) const override {
    out << "(-";
    real_->print(out);
    return out << ')';
  }
  Any_Expression side_effects(Real_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return ::side_effects(std::move(real_));
  }
};

// stand-in: replaced when the owning module lands
class Real_Not_Expr : public Node_Of<Real_Not_Expr, Single_Real_Expression> {
 public:
  static constexpr const char* state_name = "!:";
  using Node_Of::Node_Of;
  double evaluate() override { return real_->evaluate() == 0 ? 1.0 : 0.0; }
  double evaluate_exact(int64_t& i, int64_t& n) override { return real_->evaluate_exact(i, n) == 0 ? 1.0 : 0.0; }
  double upper_bound() const override { return 1; }
  double lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override {
    out << "(!";
    real_->print(out);
    return out << ')';
  }
  Any_Expression side_effects(Real_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return ::side_effects(std::move(real_));
  }
};
