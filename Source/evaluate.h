// Folding: a subtree whose single outcome is known at compile time is evaluated once and
// replaced by the node of that outcome (a constant, or a void, finish, exit or error node).
#pragma once

#include "expr_root.h"

// Each evaluates the node once (simulation evaluation) and returns a new node of its outcome;
// the node is released. A list is evaluated over its whole length.
Expr_Ptr fold_expression(Expr_Ptr node);
List_Ptr fold_list_expression(List_Ptr node);
Real_Ptr fold_real_expression(Real_Ptr node);
String_Ptr fold_string_expression(String_Ptr node);

// Whether a property word allows the whole-tree fold: variable, array and real-array accesses
// are admitted when the stores they touch are reset before each evaluation.
bool whole_fold_allowed(Property_Word word);
bool whole_fold_allowed(const Expression& node);
bool whole_fold_allowed(const List_Expression& node);
bool whole_fold_allowed(const Real_Expression& node);
bool whole_fold_allowed(const String_Expression& node);
