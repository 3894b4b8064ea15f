// Default bodies of the roots' operations, the holder helpers and the optimise drivers.
#include "expr_root.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "assertion.h"
#include "evaluate.h"
#include "expr_helpers.h"
#include "options.h"
#include "output_streams.h"
#include "utilities.h"

Finish_Error make_finish_error(bool exact_mode) {
  if (exact_mode) return Finish_Error("Finish used in exact mode.");
  return Finish_Error(Parameters::fatal ? "Fatal use of finish." : "");
}

namespace {

Expr_Ptr fold_node(Expr_Ptr node) { return fold_expression(std::move(node)); }
List_Ptr fold_node(List_Ptr node) { return fold_list_expression(std::move(node)); }
Real_Ptr fold_node(Real_Ptr node) { return fold_real_expression(std::move(node)); }
String_Ptr fold_node(String_Ptr node) { return fold_string_expression(std::move(node)); }

}  // namespace

// The operations that may replace a node share these defaults in all four roots: the node
// checks that the pointer holds it and hands itself back.
#define TAVREL_ROOT_DEFAULTS(Root, Ptr)                                                           \
  Expr_Ptr Root::final_assignment() const { return nullptr; }                                     \
  std::pair<Any_Expression, Any_Expression> Root::split_sequence() { return {}; }                 \
  Ptr Root::absorb_expression(Expr_Ptr&) { return nullptr; }                                      \
  Ptr Root::absorb_list(List_Ptr&) { return nullptr; }                                            \
  Ptr Root::absorb_real(Real_Ptr&) { return nullptr; }                                            \
  Ptr Root::absorb_string(String_Ptr&) { return nullptr; }                                        \
  Ptr Root::fold_constant(Ptr ptr) {                                                              \
    ASSERT(ptr.get() == this);                                                                    \
    if (!whole_fold_allowed(*ptr)) return ptr;                                                    \
    return fold_node(std::move(ptr));                                                             \
  }                                                                                               \
  Ptr Root::hoist_sequences(Ptr ptr) {                                                            \
    ASSERT(ptr.get() == this);                                                                    \
    return ptr;                                                                                   \
  }                                                                                               \
  Any_Expression Root::side_effects(Ptr ptr) {                                                    \
    ASSERT(ptr.get() == this);                                                                    \
    return Any_Expression(std::move(ptr));                                                        \
  }                                                                                               \
  Ptr Root::settle_exact(Ptr ptr) {                                                               \
    ASSERT(ptr.get() == this);                                                                    \
    return ptr;                                                                                   \
  }                                                                                               \
  Ptr Root::optimise(Ptr ptr) {                                                                   \
    ASSERT(ptr.get() == this);                                                                    \
    return ptr;                                                                                   \
  }                                                                                               \
  Any_Expression side_effects(Ptr node) {                                                         \
    Root* const held = node.get();                                                                \
    return held->side_effects(std::move(node));                                                   \
  }

TAVREL_ROOT_DEFAULTS(Expression, Expr_Ptr)
TAVREL_ROOT_DEFAULTS(List_Expression, List_Ptr)
TAVREL_ROOT_DEFAULTS(Real_Expression, Real_Ptr)
TAVREL_ROOT_DEFAULTS(String_Expression, String_Ptr)

#undef TAVREL_ROOT_DEFAULTS

bool List_Expression::is_uniform() const {
  const size_t n = size();
  return n == 1 || lower_bound(0, n) == upper_bound(0, n);
}

// The optimise drivers. For one node: refuse a tree not allowed in exact mode, trace the node,
// optimise its operands, lift sequences out of them, then fold the node when nothing but
// failing or ending early can happen, or else hand it to its own optimise.
Property_Word whole_flags(const Expression& node) { return node.flags(); }
Property_Word whole_flags(const List_Expression& node) { return node.flags(0, node.size()); }
Property_Word whole_flags(const Real_Expression& node) { return node.flags(); }
Property_Word whole_flags(const String_Expression& node) { return node.flags(); }

namespace {

template <class Node>
void trace_node(const Node& node, int64_t depth) {
  std::ostringstream line;
  line << std::string(static_cast<size_t>(2 * depth), ' ');
  node.print(line);
  line << '\n';
  write_output(line.str());
}

// lifted: the operands are optimised and the sequences lifted out of them already.
template <class Node>
std::unique_ptr<Node> drive(std::unique_ptr<Node> ptr, bool lifted = false) {
  if (optimising && (whole_flags(*ptr) & FLAG_NOT_EXACT) != 0)
    throw std::runtime_error(exact_mode_message("", false, "Function "));
  if (optimising && optimise_depth >= 0) {
    trace_node(*ptr, optimise_depth);
    ++optimise_depth;
  }
  Node* held = ptr.get();
  if (!lifted) {
    ptr->optimise_operands();
    ptr = held->hoist_sequences(std::move(ptr));
  }
  if ((whole_flags(*ptr) & ~FOLDABLE_MASK) == 0) {
    ptr = fold_node(std::move(ptr));
  } else if (optimising) {
    held = ptr.get();
    ptr = held->optimise(std::move(ptr));
  }
  if (optimising && optimise_depth > 0) {
    --optimise_depth;
    trace_node(*ptr, optimise_depth);
  }
  return ptr;
}

}  // namespace

Expr_Ptr optimise_expression(Expr_Ptr node) { return drive(std::move(node)); }

// Optimisation never changes a list's length.
List_Ptr optimise_list_expression(List_Ptr node) {
  const size_t size = node->size();
  List_Ptr ptr = drive(std::move(node));
  ASSERT(ptr->size() == size);
  return ptr;
}

Real_Ptr optimise_real_expression(Real_Ptr node) { return drive(std::move(node)); }

String_Ptr optimise_string_expression(String_Ptr node) { return drive(std::move(node)); }

Expr_Ptr optimise_lifted_expression(Expr_Ptr node) { return drive(std::move(node), true); }

List_Ptr optimise_lifted_list_expression(List_Ptr node) {
  const size_t size = node->size();
  List_Ptr ptr = drive(std::move(node), true);
  ASSERT(ptr->size() == size);
  return ptr;
}

Real_Ptr optimise_lifted_real_expression(Real_Ptr node) { return drive(std::move(node), true); }

String_Ptr optimise_lifted_string_expression(String_Ptr node) { return drive(std::move(node), true); }

// ---------------------------------------------------------------------------------------------
// The reorder rule.

Property_Word Expression_View::reorder_word() const {
  constexpr Property_Word neutral = REORDER_NEUTRAL_MASK;
  if (expr_) return expr_->flags() & ~neutral;
  if (list_) return list_->flags(0, list_->size()) & ~neutral;
  if (real_) return real_->flags() & ~neutral;
  return string_->flags() & ~neutral;
}

void Expression_View::collect_variables(Variable_Use& use) const {
  if (expr_) return expr_->collect_variables(use);
  if (list_) return list_->collect_variables(use);
  if (real_) return real_->collect_variables(use);
  string_->collect_variables(use);
}

bool may_evaluate_before(const Expression_View& moved, const Expression_View& other) {
  const int64_t decision = reorder_decision(moved.reorder_word(), other.reorder_word());
  if (reorder_is_final(decision)) return reorder_verdict(decision) != 0;
  Variable_Use first;
  Variable_Use second;
  moved.collect_variables(first);
  other.collect_variables(second);
  return uses_independent(first, second);
}

namespace {

template <class Ptr>
bool holder_commutes(const Any_Expression& holder, const Ptr& other) {
  ASSERT(other);
  if (holder.expr_) return may_evaluate_before(*holder.expr_, *other);
  if (holder.list_) return may_evaluate_before(*holder.list_, *other);
  if (holder.real_) return may_evaluate_before(*holder.real_, *other);
  if (holder.string_) return may_evaluate_before(*holder.string_, *other);
  return false;
}

}  // namespace

bool Any_Expression::commutes_with(const Expr_Ptr& other) const { return holder_commutes(*this, other); }
bool Any_Expression::commutes_with(const List_Ptr& other) const { return holder_commutes(*this, other); }
bool Any_Expression::commutes_with(const Real_Ptr& other) const { return holder_commutes(*this, other); }
bool Any_Expression::commutes_with(const String_Ptr& other) const { return holder_commutes(*this, other); }
