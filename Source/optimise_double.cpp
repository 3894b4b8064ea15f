// Optimiser entries of DOUBLE forms.
// Placeholders: no rewrite rules yet, so each entry returns its node unchanged.
#include "optimise_entries.h"

#include "assertion.h"

#define TAVREL_UNCHANGED_ENTRY(entry, Ptr, FORM)  \
  Ptr entry(Ptr ptr0) {                           \
    ASSERT(ptr0->optimise_form() == FORM);         \
    return ptr0;                                   \
  }

// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_de, Expr_Ptr, DOUBLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_dze, Expr_Ptr, DIGIT_DOUBLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_dzze, Expr_Ptr, DIGIT_DIGIT_DOUBLE_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dne, Expr_Ptr, NUMBER_DOUBLE_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dnne, Expr_Ptr, NUMBER_NUMBER_DOUBLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_dv, Expr_Ptr, DOUBLE_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dzv, Expr_Ptr, DIGIT_DOUBLE_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dlr, Expr_Ptr, DOUBLE_LIST_REAL_VALUE)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_drv, Expr_Ptr, DOUBLE_REAL_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dxv, Expr_Ptr, DOUBLE_STRING_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_del, List_Ptr, DOUBLE_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dnel, List_Ptr, NUMBER_DOUBLE_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dzel, List_Ptr, DIGIT_DOUBLE_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dsl, List_Ptr, DOUBLE_EXPR_SINGLE_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_csl, List_Ptr, CONSTANT_SINGLE_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_dl, List_Ptr, DOUBLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dnl, List_Ptr, NUMBER_DOUBLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dnnl, List_Ptr, NUMBER_NUMBER_DOUBLE_LIST)
// Lacks: dropping the operands after one that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dvrl, List_Ptr, DIGIT_MULTI_REAL_LIST_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_dr, Real_Ptr, DOUBLE_REAL_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_dx, String_Ptr, DOUBLE_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dxe, String_Ptr, DOUBLE_STRING_EXPR_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dlx, String_Ptr, LIST_DOUBLE_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_dex, String_Ptr, EXPR_DOUBLE_STRING)
