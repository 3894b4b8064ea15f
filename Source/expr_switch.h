// switch(s, e0, e1, ...) and xswitch(s, e0, e1, ...): the integer selector chooses one operand,
// and only that operand is evaluated. switch takes the selector modulo the number of operands
// (floor modulus, so -1 is the last); xswitch takes it as an index and yields 0 outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "expr_base.h"

template <class Derived>
class Switch_Node : public Node_Of<Derived, Expr_Multi_Expr_Expression> {
 public:
  using Node_Of<Derived, Expr_Multi_Expr_Expression>::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  Expr_Ptr settle_exact(Expr_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;

 protected:
  int64_t largest_upper() const;
  int64_t smallest_lower() const;
};

class Switch_Function : public Switch_Node<Switch_Function> {
 public:
  static constexpr const char* state_name = "switch";
  static constexpr const char* term = "switch";
  using Switch_Node::Switch_Node;
  // The operand the selector's value chooses; the number of operands is not 0.
  static size_t chosen(int64_t selector, size_t count, bool& found);
  bool is_deterministic() const override;
  bool never_returns() const override;
  int64_t upper_bound() const override { return largest_upper(); }
  int64_t lower_bound() const override { return smallest_lower(); }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Null_Switch_Function : public Switch_Node<Null_Switch_Function> {
 public:
  static constexpr const char* state_name = "xswitch";
  static constexpr const char* term = "xswitch";
  using Switch_Node::Switch_Node;
  static size_t chosen(int64_t selector, size_t count, bool& found);
  bool is_deterministic() const override;
  bool never_returns() const override { return expr_->never_returns(); }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// Registers the state readers of the two classes.
void register_switch_state_readers();
