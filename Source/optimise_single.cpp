// Optimiser entries of SINGLE_EXPRESSION and SINGLE_LIST forms.
// Placeholders: no rewrite rules yet, so each entry returns its node unchanged.
#include "optimise_entries.h"

#include "assertion.h"

#define TAVREL_UNCHANGED_ENTRY(entry, Ptr, FORM)  \
  Ptr entry(Ptr ptr0) {                           \
    ASSERT(ptr0->optimise_form() == FORM);         \
    return ptr0;                                   \
  }

// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_se, Expr_Ptr, SINGLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_sel, List_Ptr, SINGLE_EXPR_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_sl, List_Ptr, SINGLE_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_scl, List_Ptr, SINGLE_CONSTANT_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_sex, String_Ptr, SINGLE_EXPR_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_slex, String_Ptr, SINGLE_LIST_EXPR_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_seex, String_Ptr, SINGLE_EXPR_EXPR_STRING)
