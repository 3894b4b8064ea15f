// The real node family: the constant leaf and its builder, the finiteness test, the helpers
// that the family's rewrites and state readers share, and the registration of the family's
// state names. The family's operator and function classes live in the expr_real_* files.
//
// No node of the family checks its own result: infinities and NaN pass between real nodes and
// are refused where a real leaves them (converted to an integer or a truth value, stored,
// printed, written to the state file, or folded into a constant by make_real_constant).
#pragma once

#include <cstdint>
#include <istream>
#include <iosfwd>
#include <utility>

#include "expr_base_integer.h"
#include "expr_base_real.h"
#include "state.h"

// A computed real: its value is finite whenever make_real_constant built it.
class Constant_Real : public Node_Of<Constant_Real, Real_Number_Expression> {
 public:
  static constexpr const char* state_name = ":";
  explicit Constant_Real(double value) : Node_Of(value) {}
  bool is_deterministic() const override { return true; }
  double evaluate() override { return number_; }
  double evaluate_exact(int64_t&, int64_t&) override { return number_; }
  double upper_bound() const override { return number_; }
  double lower_bound() const override { return number_; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Real_Ptr ptr) override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

// The node of a computed real: a Constant_Real, or for a value that is not finite an error leaf
// failing with "Invalid number." when (and only when) it is evaluated.
Real_Ptr make_real_constant(double value);

// rvalid(x): 1 when x is finite, 0 for an infinity or a NaN.
class Valid_Real : public Node_Of<Valid_Real, Real_Value_Expression> {
 public:
  static constexpr const char* state_name = "rvalid";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
};

// ---- Rewrite helpers of the family ----

// Whether the bounds of x leave the one value k (both zeros count as 0).
inline bool real_always(const Real_Expression& x, double k) { return x.lower_bound() == k && x.upper_bound() == k; }
// Whether x is never 0.
inline bool real_never_zero(const Real_Expression& x) { return x.lower_bound() > 0 || x.upper_bound() < 0; }
// (a ; b): a for its effects, then b's value; optimised again.
Real_Ptr real_then(Real_Ptr a, Real_Ptr b);
// first(a, b): a, then b, with a's value; optimised again.
Real_Ptr real_first(Real_Ptr a, Real_Ptr b);
// The effects of a and then b, when the value of a node over them is not used.
Any_Expression real_pair_side_effects(Real_Ptr a, Real_Ptr b);

// ---- State readers of the family ----

// A real operand of a node being read; the state-file error when none stands there.
Real_Ptr read_real_operand(std::istream& in);

template <class Node>
Real_Ptr read_single_real_node(std::istream& in) {
  return make_node<Node>(read_real_operand(in));
}

template <class Node>
Real_Ptr read_double_real_node(std::istream& in) {
  Real_Ptr first = read_real_operand(in);
  Real_Ptr second = read_real_operand(in);
  return make_node<Node>(std::move(first), std::move(second));
}

template <class... Nodes>
void register_single_real_nodes() {
  (register_real_reader(Nodes::state_name, &read_single_real_node<Nodes>), ...);
}

template <class... Nodes>
void register_double_real_nodes() {
  (register_real_reader(Nodes::state_name, &read_double_real_node<Nodes>), ...);
}

// Enters the state names of the family's classes; register_all_state_readers calls it once.
void register_real_state_readers();
