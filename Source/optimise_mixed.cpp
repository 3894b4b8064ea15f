// Optimiser entries of EXPR, LIST, MIXED and NUMBER forms.
// Placeholders: no rewrite rules yet, so each entry returns its node unchanged.
#include "optimise_entries.h"

#include "assertion.h"

#define TAVREL_UNCHANGED_ENTRY(entry, Ptr, FORM)  \
  Ptr entry(Ptr ptr0) {                           \
    ASSERT(ptr0->optimise_form() == FORM);         \
    return ptr0;                                   \
  }

// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_nse, Expr_Ptr, NUMBER_SINGLE_EXPRESSION)
// Lacks: dropping the operands after one that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_nle, Expr_Ptr, NUMBER_MULTI_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ele, Expr_Ptr, EXPR_MULTI_EXPRESSION)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_emv, Expr_Ptr, EXPR_MIXED_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_emnv, Expr_Ptr, EXPR_NUMBER_MIXED_VALUE)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_lmv, Expr_Ptr, LIST_MIXED_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_lmnv, Expr_Ptr, LIST_NUMBER_MIXED_VALUE)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_lmzv, Expr_Ptr, LIST_DIGIT_MIXED_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_lmzzv, Expr_Ptr, LIST_DIGIT_DIGIT_MIXED_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_mev, Expr_Ptr, DOUBLE_MIXED_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_nmev, Expr_Ptr, NUMBER_DOUBLE_MIXED_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_meev, Expr_Ptr, MIXED_DOUBLE_EXPR_VALUE)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_erv, Expr_Ptr, EXPR_REAL_VALUE)
// Lacks: dropping the operands after one that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_evr, Expr_Ptr, SIMPLE_MULTI_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ndsl, List_Ptr, NUMBER_DOUBLE_EXPR_SINGLE_LIST)
// Lacks: dropping operands after one that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_lel, List_Ptr, MULTI_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ll, List_Ptr, MULTI_LIST)
// Lacks: dropping operands after one that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_nll, List_Ptr, NUMBER_MULTI_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ell, List_Ptr, EXPR_MULTI_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ezl, List_Ptr, DIGIT_EXPR_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_enl, List_Ptr, NUMBER_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_eznl, List_Ptr, DIGIT_NUMBER_EXPR_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_nnsl, List_Ptr, NUMBER_NUMBER_SINGLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_nnllr, List_Ptr, NUMBER_NUMBER_DOUBLE_LIST_REAL)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ennl, List_Ptr, NUMBER_NUMBER_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_eml, List_Ptr, EXPR_MIXED_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_lml, List_Ptr, LIST_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_lell, List_Ptr, LIST_EXPR_LIST_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_mnl, List_Ptr, NUMBER_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_mnnl, List_Ptr, NUMBER_NUMBER_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_mzl, List_Ptr, DIGIT_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_mzzl, List_Ptr, DIGIT_DIGIT_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_emzl, List_Ptr, DIGIT_EXPR_MIXED_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_emnl, List_Ptr, NUMBER_EXPR_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_edml, List_Ptr, EXPR_DOUBLE_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ldml, List_Ptr, LIST_DOUBLE_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_etml, List_Ptr, EXPR_TRIPLE_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ltml, List_Ptr, LIST_TRIPLE_MIXED_LIST)
// Lacks: lifting an operand that never yields a value, then the rewrite rules.
TAVREL_UNCHANGED_ENTRY(optimise_mll, List_Ptr, MIXED_DOUBLE_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_evl, List_Ptr, MULTI_DIGIT_EXPR_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_mvl, List_Ptr, MULTI_DIGIT_EXPR_MIXED_LIST)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_elr, Real_Ptr, EXPR_MULTI_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_eerr, Real_Ptr, DOUBLE_EXPR_REAL_VALUE_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ermr, Real_Ptr, EXPR_MIXED_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_edr, Real_Ptr, EXPR_DOUBLE_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_erer, Real_Ptr, EXPR_REAL_EXPR_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_lrr, Real_Ptr, LIST_EXPR_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_lr, Real_Ptr, LIST_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_llr, Real_Ptr, DOUBLE_LIST_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ller, Real_Ptr, DOUBLE_LIST_EXPR_REAL_EXPRESSION)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_ex, String_Ptr, EXPR_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_esx, String_Ptr, EXPR_SINGLE_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_lx, String_Ptr, LIST_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_nlx, String_Ptr, NUMBER_LIST_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_lsx, String_Ptr, LIST_SINGLE_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_eesx, String_Ptr, EXPR_EXPR_SINGLE_STRING)
// Lacks: lifting an always-evaluated operand that never yields a value.
TAVREL_UNCHANGED_ENTRY(optimise_evx, String_Ptr, EXPR_MULTI_STRING_EXPRESSION)
