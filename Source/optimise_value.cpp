// Optimiser entries of NUMBER_SINGLE_LIST and REAL_VALUE forms.
// Placeholders: no rewrite rules yet, so each entry returns its node unchanged.
#include "optimise_entries.h"

#include "assertion.h"

#define TAVREL_UNCHANGED_ENTRY(entry, Ptr, FORM)  \
  Ptr entry(Ptr ptr0) {                           \
    ASSERT(ptr0->optimise_form() == FORM);         \
    return ptr0;                                   \
  }

// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_rv, Expr_Ptr, REAL_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ree, Expr_Ptr, REAL_EXPR_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_nsl, List_Ptr, NUMBER_SINGLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_rel, List_Ptr, REAL_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_nxl, List_Ptr, NUMBER_STRING_LIST)
// Lacks: dropping operands after one that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_nvr, Real_Ptr, NUMBER_MULTI_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_rer, Real_Ptr, REAL_EXPR_VALUE_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_reer, Real_Ptr, REAL_DOUBLE_EXPR_VALUE_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_remr, Real_Ptr, REAL_MIXED_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_rter, Real_Ptr, REAL_TRIPLE_EXPR_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_rxx, String_Ptr, REAL_SINGLE_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_rx, String_Ptr, REAL_STRING)
// Lacks: dropping the operands after one that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_nvx, String_Ptr, NUMBER_MULTI_STRING_EXPRESSION)
