// Minimal versions of nodes that the optimiser rules and the list builders use from modules not
// on the main line yet, with the names and constructors those modules provide: the sequence
// nodes (the integer and list-integer ones come from the list value functions' stand-in), the
// array-element constant assignment and the two condition loops.
// stand-in: replaced when the owning module lands
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "state.h"
#include "expr_assign.h"
#include "expr_sequence.h"

// ---- Array-element constant assignment and condition loops ------------------------------------------------
// stand-in: replaced when the owning modules land.

class Queue_Assign_Number_Expr : public Node_Of<Queue_Assign_Number_Expr, Digit_Number_Expression> {
 public:
  static constexpr const char* state_name = "^$:=~";
  using Node_Of::Node_Of;
  bool is_assignment() const override { return true; }
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return number_; }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  Property_Word flags() const override { return FLAG_MAY_FAIL | FLAG_ARRAY_WRITE | FLAG_READS; }
  Property_Word static_flags() const override { return flags(); }
  std::ostream& print(std::ostream& out) const override { return out << "(q" << digit_ << ":=" << number_ << ')'; }
};


// while(c, b): evaluates b while c is not 0, yields the number of passes.
class While_Function : public Node_Of<While_Function, Double_Expression> {
 public:
  static constexpr const char* state_name = "while";
  using Node_Of::Node_Of;
  // Both operands run again on every pass: nothing is lifted out of them.
  size_t unconditional_operands() const override { return 0; }
  int64_t evaluate() override {
    int64_t passes = 0;
    for (; expr1_->evaluate() != 0 && passes < 1000000; ++passes) expr2_->evaluate();
    return passes;
  }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override {
    expr1_->print(out << "while(") << ',';
    return expr2_->print(out) << ')';
  }
};

// until(b, c): evaluates b until c is not 0, yields the number of passes.
class Until_Function : public Node_Of<Until_Function, Double_Expression> {
 public:
  static constexpr const char* state_name = "until";
  using Node_Of::Node_Of;
  // Both operands run again on every pass: nothing is lifted out of them.
  size_t unconditional_operands() const override { return 0; }
  int64_t evaluate() override {
    int64_t passes = 0;
    do {
      expr1_->evaluate();
      ++passes;
    } while (expr2_->evaluate() == 0 && passes < 1000000);
    return passes;
  }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override {
    expr1_->print(out << "until(") << ',';
    return expr2_->print(out) << ')';
  }
};
