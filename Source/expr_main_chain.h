// A long chain of integer operators of one precedence level kept in its written shape,
// ((a0 op1 a1) op2 a2) ..., held as one node whose operands are evaluated in a loop: a flat
// chain of any length is no deeper than its deepest operand.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "expr_base.h"

// The operators a chain node may hold: codes 0 to CHAIN_OPERATOR_COUNT - 1. Those that fail on
// a zero divisor make the node one that may fail. "@" (the last code) sums as many evaluations
// of its right operand as the chain before it gives, none for 0: the operands after it are
// evaluated only as that count asks.
inline constexpr int CHAIN_OPERATOR_COUNT = 16;
const char* chain_operator_symbol(int code);

class Operator_Chain_Expr : public Node_Of<Operator_Chain_Expr, Number_Multi_Expr_Expression> {
 public:
  static constexpr const char* state_name = "chain";
  // operators[k] (a code) stands between operands[k] and operands[k + 1].
  Operator_Chain_Expr(std::vector<Expr_Ptr> operands, std::vector<uint8_t> operators);
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  bool always_evaluates(size_t index) const override { return index <= unconditional_; }
  size_t unconditional_operands() const override { return unconditional_ + 1; }
  bool never_returns() const override;
  bool verify() const override;
  std::ostream& print(std::ostream& out) const override;
  void write_state(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override { return ptr; }

 private:
  // The exact-mode passes over the operands: counts them (prepare false) or prepares them.
  int64_t exact_passes(int64_t& a, int64_t& b, bool elementary, bool prepare);

  std::vector<uint8_t> operators_;
  size_t unconditional_ = 0;  // the operands up to this one are evaluated whenever the node is
};

// Registers the reader of the chain node.
void register_chain_state_readers();
