// Minimal versions of services that the integer operators and the sequence nodes use from
// modules not written yet, with the names and signatures those modules will provide.
// stand-in: replaced when the owning module lands
#pragma once

#include "expr_range.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "expr_sequence.h"

// ---- Return node ------------------------------------------------------------------------------
// stand-in: replaced when the owning module lands (return nodes)

class Return_Function : public Node_Of<Return_Function, Number_Multi_Expr_Expression>, public Ranged_Expression {
 public:
  static constexpr const char* state_name = "return";
  Return_Function(std::vector<Expr_Ptr> operands, int64_t index) : Node_Of(std::move(operands), index) {}
  // Sequences are lifted only out of the operands before the one whose value is yielded.
  size_t unconditional_operands() const override { return number_ < 0 ? 0 : static_cast<size_t>(number_); }
  int64_t evaluate() override {
    int64_t result = 0;
    for (size_t k = 0; k < exprs_.size(); ++k) {
      const int64_t value = exprs_[k]->evaluate();
      if (static_cast<int64_t>(k) == number_) result = value;
    }
    return result;
  }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    int64_t result = 0;
    for (size_t k = 0; k < exprs_.size(); ++k) {
      const int64_t value = exprs_[k]->evaluate_exact(i, n);
      if (static_cast<int64_t>(k) == number_) result = value;
    }
    return result;
  }
  int64_t upper_bound() const override { return value_range().upper_; }
  int64_t lower_bound() const override { return value_range().lower_; }
  Value_Range value_range() const override { return range_of(*exprs_[static_cast<size_t>(number_)]); }
  std::ostream& print(std::ostream& out) const override {
    out << "return" << number_ << '(';
    for (size_t k = 0; k < exprs_.size(); ++k) {
      if (k != 0) out << ',';
      exprs_[k]->print(out);
    }
    return out << ')';
  }
};

// stand-in: replaced when the owning module lands (assignment builders)
inline Expr_Ptr make_expr_expr(Expr_Ptr first, Expr_Ptr second) {
  return make_node<Expr_Expr>(std::move(first), std::move(second));
}

// stand-in: replaced when the owning module lands (return nodes); lacks the rewrites of its own
// optimiser.
class Return_Real : public Node_Of<Return_Real, Number_Multi_Real_Expression> {
 public:
  static constexpr const char* state_name = "return";
  Return_Real(std::vector<Real_Ptr> operands, int64_t index) : Node_Of(std::move(operands), index) {}
  size_t unconditional_operands() const override { return number_ < 0 ? 0 : static_cast<size_t>(number_); }
  double evaluate() override {
    double result = 0;
    for (size_t k = 0; k < reals_.size(); ++k) {
      const double value = reals_[k]->evaluate();
      if (static_cast<int64_t>(k) == number_) result = value;
    }
    return result;
  }
  double evaluate_exact(int64_t& i, int64_t& n) override {
    double result = 0;
    for (size_t k = 0; k < reals_.size(); ++k) {
      const double value = reals_[k]->evaluate_exact(i, n);
      if (static_cast<int64_t>(k) == number_) result = value;
    }
    return result;
  }
  double upper_bound() const override { return reals_[static_cast<size_t>(number_)]->upper_bound(); }
  double lower_bound() const override { return reals_[static_cast<size_t>(number_)]->lower_bound(); }
  std::ostream& print(std::ostream& out) const override {
    out << "return" << number_ << '(';
    for (size_t k = 0; k < reals_.size(); ++k) {
      if (k != 0) out << ',';
      reals_[k]->print(out);
    }
    return out << ')';
  }
};

// stand-in: replaced when the owning module lands (return nodes)
// first(a, b): a, then b, evaluated; the value that of a.
inline Real_Ptr make_real_return_first(Real_Ptr first, Real_Ptr second) {
  std::vector<Real_Ptr> operands;
  operands.reserve(2);
  operands.push_back(std::move(first));
  operands.push_back(std::move(second));
  return make_node<Return_Real>(std::move(operands), 0);
}
