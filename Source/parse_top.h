// The parse entries: the only ways into the four grammars. Each opens the outermost rule context
// for a Context_Kind, runs its grammar's top rule and closes the trace; the whole-input entry
// reads definitions of constants and user functions before the final integer expression.
#pragma once

#include <string>

#include "parse_utils.h"

// A grammar entry: the result holder, the remaining input, the trace switch and the kind; the
// holder is returned, empty when the top rule yielded nothing.
using Parse_Entry = Expr_Ptr& (*)(Expr_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
using List_Parse_Entry = List_Ptr& (*)(List_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
using Real_Parse_Entry = Real_Ptr& (*)(Real_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
using String_Parse_Entry = String_Ptr& (*)(String_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
// A definition entry: true after a definition was read; throws "Invalid function." otherwise.
using Definition_Entry = bool (*)(Parse_Input& input, bool trace, Context_Kind kind);

Expr_Ptr& parse_full_expression_entry(Expr_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
Expr_Ptr& parse_expression_entry(Expr_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
List_Ptr& parse_list_expression_entry(List_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
Real_Ptr& parse_real_expression_entry(Real_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);
String_Ptr& parse_string_expression_entry(String_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind);

// Rule "full-expression": an optional leading string literal and ";", constant and user-function
// definitions, then the final integer expression (the constant 0 when there is none).
Expr_Ptr parse_full_expression(Parse_Input& input, const Rule_Context* context);
// Rule "strict-assignment-expr": an integer, list, real or string assignment, the first found.
Any_Expression parse_strict_assignment_expr(Parse_Input& input, const Rule_Context* context);
