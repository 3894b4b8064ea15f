// Default bodies of the roots' operations, the holder helpers and the optimise drivers.
#include "expr_root.h"

#include "assertion.h"
#include "options.h"

Finish_Error make_finish_error(bool exact_mode) {
  if (exact_mode) return Finish_Error("Finish used in exact mode.");
  return Finish_Error(Parameters::fatal ? "Fatal use of finish." : "");
}

// The operations that may replace a node share these defaults in all four roots: the node
// checks that the pointer holds it and hands itself back.
#define TAVREL_ROOT_DEFAULTS(Root, Ptr)                                                           \
  Expr_Ptr Root::final_assignment() const { return nullptr; }                                     \
  std::pair<Any_Expression, Any_Expression> Root::split_sequence() { return {}; }                 \
  Ptr Root::absorb_expression(Expr_Ptr&) { return nullptr; }                                      \
  Ptr Root::absorb_list(List_Ptr&) { return nullptr; }                                            \
  Ptr Root::absorb_real(Real_Ptr&) { return nullptr; }                                            \
  Ptr Root::absorb_string(String_Ptr&) { return nullptr; }                                        \
  /* Whole-tree folding comes with the folding helpers; until then the tree stays as it is. */   \
  Ptr Root::fold_constant(Ptr ptr) {                                                              \
    ASSERT(ptr.get() == this);                                                                    \
    return ptr;                                                                                   \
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

// The drivers so far only optimise the operands in place; the exact-mode refusal, sequence
// hoisting, folding, the node's own optimise and the trace come with the folding helpers.
Expr_Ptr optimise_expression(Expr_Ptr node) {
  node->optimise_operands();
  return node;
}

List_Ptr optimise_list_expression(List_Ptr node) {
  node->optimise_operands();
  return node;
}

Real_Ptr optimise_real_expression(Real_Ptr node) {
  node->optimise_operands();
  return node;
}

String_Ptr optimise_string_expression(String_Ptr node) {
  node->optimise_operands();
  return node;
}
