// What the rewrites and exact-mode walks of the integer operators share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "expr_constant.h"
#include "expr_main.h"
#include "expr_range.h"
#include "optimise_entries.h"
#include "standin_return_nodes.h"

// (x ; value), optimised again.
inline Expr_Ptr then(Expr_Ptr x, Expr_Ptr value) {
  return optimise_expression(make_expr_expr(std::move(x), std::move(value)));
}

// x, then b, with x's value; optimised again.
inline Expr_Ptr return_first(Expr_Ptr x, Expr_Ptr b) {
  return optimise_expression(make_return_first(std::move(x), std::move(b)));
}

namespace main_rewrite {

inline bool always_zero(const Value_Range& r) { return r.lower_ == 0 && r.upper_ == 0; }
inline bool never_zero(const Value_Range& r) { return r.lower_ > 0 || r.upper_ < 0; }
inline bool always_zero(const Expression& x) { return always_zero(range_of(x)); }
inline bool never_zero(const Expression& x) { return never_zero(range_of(x)); }

// (x ; an error with the message), optimised again: x's effects still happen before the failure.
Expr_Ptr fail_with(Expr_Ptr x, const char* message);

// Two-operand nodes whose operands may change places: the canonical order first, then a known
// operand gives the Number form, the known operand still evaluated in its place. Nothing when
// neither operand is known.
template <class Number_Form, class Node>
Expr_Ptr known_operand_form(Node& node) {
  if (operands_exchange(*node.expr1_, *node.expr2_)) std::swap(node.expr1_, node.expr2_);
  const Value_Range a = range_of(*node.expr1_);
  const Value_Range b = range_of(*node.expr2_);
  if (a.fixed()) return then(std::move(node.expr1_), make_node<Number_Form>(std::move(node.expr2_), a.lower_));
  if (b.fixed())
    return return_first(make_node<Number_Form>(std::move(node.expr1_), b.lower_), std::move(node.expr2_));
  return nullptr;
}

// Consumes the outcome digits of an operand that is not evaluated, so that the exact-mode index
// stays aligned with count_outcomes, which counts every operand.
inline void skip_outcomes(Expression& operand, int64_t& iteration, int64_t& number) {
  iteration /= operand.count_outcomes(number, false);
}

// The value of an operand without property bits, computed now; nothing when it fails all the
// same (a rewrite that relies on the value then leaves the node alone).
std::optional<int64_t> value_now(Expression& operand);

}  // namespace main_rewrite
