// Calls of list built-ins whose parameters are numbers written into the name, as in
// tail3(sort(4d6)) or head[1+1]{5,6,7}: the seven number call forms of the list grammar (number,
// number-expr, number-number, number-number-expr, number-list, number-number-list and
// number-double-list), their call rules, dispatchers over the purity tables, call templates and
// name tables.
#pragma once

#include <string>

#include "parse_integer.h"

// Builds a list built-in's node from the parsed call, taking over the argument nodes.
using List_Node_Factory = void (*)(List_Ptr& result, Call_Arguments& call);

// The reader of the numbers after the name: parse_constant_suffix or a rule of its shape, given
// the row's flags (may be missing, may be negative, may be zero, lenient bracket check).
using Number_Parser = Constant_Suffix (*)(std::string& input, bool optional, bool negative, bool zero,
                                          bool lenient, const Rule_Context* context);

// One row of a number-form name table: the name and the settings of the call (number flags,
// marks, loop arguments, defaults) in entry, whose integer factory stays null, and the factory of
// the list node.
struct Number_List_Row {
  Function_Entry entry;
  List_Node_Factory factory = nullptr;
};

// The seven forms, in the order in which the list primary tries their call rules.
enum Number_Call_Form : int {
  NUMBER_FORM,
  NUMBER_EXPR_FORM,
  NUMBER_NUMBER_FORM,
  NUMBER_NUMBER_EXPR_FORM,
  NUMBER_LIST_FORM,
  NUMBER_NUMBER_LIST_FORM,
  NUMBER_DOUBLE_LIST_FORM,
  NUMBER_CALL_FORM_COUNT
};

// The rows of one purity class of a form, in table order (none where the form has no such table
// or none of its built-ins is available yet).
struct Number_List_Table {
  const Number_List_Row* rows = nullptr;
  size_t count = 0;
};
Number_List_Table number_list_table(Number_Call_Form form, Purity_Class purity);

// The call templates: the node built, or null with nothing consumed when no table of the form
// that the context opens holds the name at the front of the input. The integer argument rule is
// the one used inside "(" ... ")"; a list argument is read with `braced` when no "(" follows the
// numbers and with `bracketed` inside the parentheses.
List_Ptr parse_number_lfunction_call(std::string& input, Number_Parser number, const Rule_Context* context);
List_Ptr parse_number_expr_lfunction_call(std::string& input, Number_Parser number, Expr_Rule bracketed,
                                          const Rule_Context* context);
List_Ptr parse_number_number_lfunction_call(std::string& input, Number_Parser number, const Rule_Context* context);
List_Ptr parse_number_number_expr_lfunction_call(std::string& input, Number_Parser number, Expr_Rule bracketed,
                                                 const Rule_Context* context);
List_Ptr parse_number_list_lfunction_call(std::string& input, Number_Parser number, List_Rule braced,
                                          List_Rule bracketed, const Rule_Context* context);
List_Ptr parse_number_number_list_lfunction_call(std::string& input, Number_Parser number, List_Rule braced,
                                                 List_Rule bracketed, const Rule_Context* context);
List_Ptr parse_number_double_list_lfunction_call(std::string& input, Number_Parser number, List_Rule braced,
                                                 List_Rule bracketed, const Rule_Context* context);

// The call rules ("number-list-lfunction-expr" and the others): each enters its rule and runs
// its template with parse_constant_suffix, the braced-list rule and the list and integer
// expression rules.
List_Ptr parse_number_lfunction_expr(std::string& input, const Rule_Context* context);
List_Ptr parse_number_expr_lfunction_expr(std::string& input, const Rule_Context* context);
List_Ptr parse_number_number_lfunction_expr(std::string& input, const Rule_Context* context);
List_Ptr parse_number_number_expr_lfunction_expr(std::string& input, const Rule_Context* context);
List_Ptr parse_number_list_lfunction_expr(std::string& input, const Rule_Context* context);
List_Ptr parse_number_number_list_lfunction_expr(std::string& input, const Rule_Context* context);
List_Ptr parse_number_double_list_lfunction_expr(std::string& input, const Rule_Context* context);
