// Optimiser entries of assignment, conditional and small forms.
// Placeholders: no rewrite rules yet, so each entry returns its node unchanged.
#include "optimise_entries.h"

#include "assertion.h"

#define TAVREL_UNCHANGED_ENTRY(entry, Ptr, FORM)  \
  Ptr entry(Ptr ptr0) {                           \
    ASSERT(ptr0->optimise_form() == FORM);         \
    return ptr0;                                   \
  }

// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_sze, Expr_Ptr, DIGIT_SINGLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_szze, Expr_Ptr, DIGIT_DIGIT_SINGLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_szne, Expr_Ptr, DIGIT_NUMBER_SINGLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_te, Expr_Ptr, TRIPLE_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_tze, Expr_Ptr, DIGIT_TRIPLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_tne, Expr_Ptr, NUMBER_TRIPLE_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_tzne, Expr_Ptr, DIGIT_NUMBER_TRIPLE_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_szv, Expr_Ptr, DIGIT_SINGLE_VALUE)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_szzv, Expr_Ptr, DIGIT_DIGIT_SINGLE_VALUE)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_vlmv, Expr_Ptr, MULTI_DIGIT_LIST_MIXED_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_zxv, Expr_Ptr, DIGIT_STRING_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_zzxv, Expr_Ptr, DIGIT_DIGIT_STRING_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_xev, Expr_Ptr, STRING_EXPR_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_xeev, Expr_Ptr, STRING_EXPR_EXPR_VALUE)
// Calls of user functions are never rewritten.
TAVREL_UNCHANGED_ENTRY(optimise_zae, Expr_Ptr, DIGIT_ARGUMENTS_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_szl, List_Ptr, DIGIT_SINGLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_szzl, List_Ptr, DIGIT_DIGIT_SINGLE_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_tl, List_Ptr, TRIPLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_tnnl, List_Ptr, NUMBER_NUMBER_TRIPLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_xsl, List_Ptr, STRING_SINGLE_LIST)
// Calls of user functions are never rewritten.
TAVREL_UNCHANGED_ENTRY(optimise_zal, List_Ptr, DIGIT_ARGUMENTS_LIST_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_szr, Real_Ptr, DIGIT_SINGLE_REAL_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_tr, Real_Ptr, TRIPLE_REAL_EXPRESSION)
// Lacks: dropping the operands after one that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_vr, Real_Ptr, MULTI_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_xr, Real_Ptr, STRING_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_xrr, Real_Ptr, STRING_EXPR_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_vrr, Real_Ptr, MULTI_DIGIT_SINGLE_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ver, Real_Ptr, MULTI_DIGIT_EXPR_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_vmr, Real_Ptr, MULTI_DIGIT_MIXED_REAL_EXPRESSION)
// Calls of user functions are never rewritten.
TAVREL_UNCHANGED_ENTRY(optimise_zar, Real_Ptr, DIGIT_ARGUMENTS_REAL_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_szx, String_Ptr, DIGIT_SINGLE_STRING)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_tx, String_Ptr, TRIPLE_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_vxx, String_Ptr, MULTI_DIGIT_SINGLE_STRING_EXPRESSION)
// Calls of user functions are never rewritten.
TAVREL_UNCHANGED_ENTRY(optimise_zas, String_Ptr, DIGIT_ARGUMENTS_STRING_EXPRESSION)
