// The list-expression grammar: the precedence chain from statement sequences down to the list
// primary terms, list variables and constants with their assignments and definitions, and the
// list built-in call machinery (call signatures, purity dispatch over the list name tables, the
// call template shared by every list call form).
//
// The list rules are twins of the integer rules of parse_integer.h: the same levels, literals
// and steps with list results, "Invalid list term." where the integer rule says "Invalid
// term.", and one extra level "#" between the multiplicative and the unary level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parse_integer.h"
#include "parse_utils.h"

// ---------------------------------------------------------------------------------------------
// Operator tables of the list chain: rows of literals and builders, matched with match_operator
// (parse_integer.h). A row without a builder names an operator whose node is not available.

using List_Unary_Builder = List_Ptr (*)(List_Ptr);
using List_Operator_Entry = Operator_Row<List_Builder>;
using List_Unary_Operator_Entry = Operator_Row<List_Unary_Builder>;

// The unary "+": hands the operand back unchanged.
List_Ptr keep_list_operand(List_Ptr operand);

// ---------------------------------------------------------------------------------------------
// The precedence chain.

// Rule "list-expression": the entry of the list grammar for every caller.
List_Ptr parse_list_expression(Parse_Input& input, const Rule_Context* context);
// Rule "list-assignment-expr": an assignment of any kind where the context allows one, else a
// list conditional in the list place.
Any_Expression parse_list_assignment_expr(Parse_Input& input, const Rule_Context* context);
// Rule "list-conditional-expr" entered on its own.
List_Ptr parse_list_conditional_expr(Parse_Input& input, const Rule_Context* context);
// Rule "list-unary-expr": prefix "+", "-", "!" (nesting), else a list term.
List_Ptr parse_list_unary_expr(Parse_Input& input, const Rule_Context* context);
// Rules "list-function-expr", "list-primary-expr" and "list-strict-function-expr": one list
// term, null when none stands at the front.
List_Ptr parse_list_function_expr(Parse_Input& input, const Rule_Context* context);
// "(" inner ")" (or "[" inner "]" when square); the inner rule must yield a node, else the
// message of invalid is thrown. Null, nothing consumed, without the opening bracket.
List_Ptr parse_bracketed_list_group(Parse_Input& input, List_Rule inner, bool square, void (*invalid)(),
                                    const Rule_Context* context);

// ---------------------------------------------------------------------------------------------
// Keyword forms (rule "list-exact", parse_list_keywords.cpp): a keyword with constant numbers,
// constant lists and clause words that builds a weighted random list ("sorted4d6"). Null,
// nothing consumed, when no keyword stands at the front; after a keyword any fault throws.
List_Ptr parse_list_exact(Parse_Input& input, const Rule_Context* context);

// ---------------------------------------------------------------------------------------------
// List variables, constants, assignments and definitions.

// Rule "rlvariable": v, w, r.., z.. (and p, q, o, t in their contexts) read as a list.
List_Ptr parse_rlvariable(Parse_Input& input, const Rule_Context* context);
// Rule "rlconstant": c.., k.., s.., u.., y.. read now into a constant list.
List_Ptr parse_rlconstant(Parse_Input& input, const Rule_Context* context);
// Rule "list-strict-assignment-expr": a list target followed by an assignment operator; null
// with the input as it was when no operator follows the target.
List_Ptr parse_list_strict_assignment_expr(Parse_Input& input, const Rule_Context* context);

// The target of a list constant definition: its letter (0 for none) and digits.
struct List_Constant_Name {
  char letter = 0;
  std::vector<uint64_t> digits;
};
// Rule "llconstant".
List_Constant_Name parse_llconstant(Parse_Input& input, const Rule_Context* context);
// Rule "lconstant-definition": (a definition was read, the values it gave after widening).
std::pair<bool, std::vector<int64_t>> parse_lconstant_definition(Parse_Input& input);
// Rule "constant-list-suffix": a braced list or "[" list "]" of known length, or null.
List_Ptr parse_constant_list_suffix(Parse_Input& input, const Rule_Context* context);

// ---------------------------------------------------------------------------------------------
// List built-in call machinery.
//
// A list call form (signature) is one row of list_call_rules; signature k is row k, from 1.
// Rows 1 to 17: lfunction, expr, list, double-list, double-expr, list-expr, list-expr-list,
// number-list-expr, number-number-list-expr, expr-list, double-expr-list, list-double-expr,
// double-list-expr, triple-expr-list, double-expr-list-expr, real-expr, string-list. Rows 18 to
// 44: number, number-expr, number-number, number-number-expr, number-list (22),
// number-number-list, number-double-list, number-number-double-list,
// number-number-triple-list, number-number-double-list-real, number-expr-list,
// number-double-expr, number-double-list-expr, number-string, digit-expr, digit-expr-list,
// digit-list-expr, digit-double-expr, double-digit-number, double-digit-list,
// double-digit-list-expr, digit-number-expr, multi-digit, multi-digit-expr, multi-digit-list,
// multi-digit-expr-list, multi-list. Rows 45 to 47: return, switch/xswitch, lreal_ comparisons.

// Builds the built-in's node from the parsed call (Call_Arguments of parse_integer.h: the
// numbers and digits written after the name, then the arguments in order, each in the place of
// its kind), taking over the argument nodes it uses.
using List_Node_Factory = void (*)(List_Ptr& result, Call_Arguments& call);

// One row of a list name table. The settings hold the flags, marks, number flags, loop
// positions and argument defaults of the row (their name and factory are not used). A row
// without a factory names a built-in whose node is not available yet: matching it fails with
// "Function <name> is not available yet." instead of leaving the name unread.
struct List_Function_Entry {
  const char* name = nullptr;
  List_Node_Factory factory = nullptr;
  Function_Entry settings{};
};

struct List_Name_Table {
  const List_Function_Entry* rows = nullptr;
  size_t count = 0;
};

// The rows of one purity class of one list call signature, in table order; a table without
// rows when that class has no built-in of the signature (parse_list_tables.cpp).
List_Name_Table list_name_table(int signature, Purity_Class purity);

// The first row whose name stands at the front of the input (a digit after the name does not
// extend it), its name consumed; null with nothing consumed otherwise.
const List_Function_Entry* match_list_function_name(Parse_Input& input, const List_Name_Table& table);

[[noreturn]] void throw_unavailable_function(const char* name);

// The forty-seven list call rules in their fixed order; each yields null when no open table of
// its signature holds the name at the front of the input.
using List_Call_Rule = List_Ptr (*)(Parse_Input&, const Rule_Context*);
inline constexpr int LIST_CALL_RULE_COUNT = 47;
const List_Call_Rule* list_call_rules();
// Runs the list call rules in order; the first node built, or null.
List_Ptr parse_list_call(Parse_Input& input, const Rule_Context* context);
