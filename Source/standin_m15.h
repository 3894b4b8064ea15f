// stand-in: replaced when the owning module lands
// Minimal versions of the sequence nodes and the integer comparison and conditional nodes that
// the list value functions build, with the names and signatures their owning modules will
// provide.
#pragma once

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base_integer.h"
#include "expr_main.h"
#include "expr_sequence.h"

// Binary integer nodes of the stand-in: both operands in order, then a value from the two.
template <class Derived>
class Standin_Binary : public Node_Of<Derived, Double_Expression> {
 public:
  using Node_Of<Derived, Double_Expression>::Node_Of;
  int64_t evaluate() override {
    const int64_t a = this->expr1_->evaluate();
    return Derived::combine(a, *this->expr2_, [](Expression& e) { return e.evaluate(); });
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t a = this->expr1_->evaluate_exact(iteration, number);
    return Derived::combine(a, *this->expr2_,
                            [&](Expression& e) { return e.evaluate_exact(iteration, number); });
  }
  std::ostream& print(std::ostream& out) const override {
    out << '(';
    this->expr1_->print(out) << Derived::symbol;
    return this->expr2_->print(out) << ')';
  }
};

// a when it is not 0, else b (b evaluated only then).
class Part_Conditional_Expr : public Standin_Binary<Part_Conditional_Expr> {
 public:
  static constexpr const char* state_name = "?:";
  static constexpr const char* symbol = "?:";
  using Standin_Binary::Standin_Binary;
  template <class Eval>
  static int64_t combine(int64_t a, Expression& b, Eval eval) { return a != 0 ? a : eval(b); }
};


