// The real-expression grammar: the precedence chain from statement sequences down to numeric
// constants (parse_real.cpp), and the names of stored reals - variables, the real-array element,
// constants, parameters - with the real assignments and constant definitions (parse_real_names.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "parse_utils.h"

// ---- The precedence chain ----

// Rule "real-expression": statements separated by ";", the last one's value converted to real.
Real_Ptr parse_real_expression(Parse_Input& input, const Rule_Context* context);
// Rule "real-assignment-expr": an assignment of any kind where assignments are allowed, else a
// real conditional (the real member of the holder).
Any_Expression parse_real_assignment_expr(Parse_Input& input, const Rule_Context* context);
Real_Ptr parse_real_conditional_expr(Parse_Input& input, const Rule_Context* context);
Real_Ptr parse_real_unary_expr(Parse_Input& input, const Rule_Context* context);
// Rule "real-function-expr": calls first, then the primary terms and numeric constants.
Real_Ptr parse_real_function_expr(Parse_Input& input, const Rule_Context* context);

// ---- Names ----

// Rule "rrvariable": x<d>, x<digits>, ^<d>, n<d> in a function body, or an integer variable as a
// real. Null, nothing consumed, when no such name stands at the front.
Real_Ptr parse_rrvariable(Parse_Input& input, const Rule_Context* context);
// Rule "rrconstant": b<d> (folded to its value), b<digits>, or an integer constant as a real.
Real_Ptr parse_rrconstant(Parse_Input& input, const Rule_Context* context);
// Rule "real-strict-assignment-expr": a real variable or real-array element, an assignment
// operator and its value. Null, input restored, when no operator follows the name.
Real_Ptr parse_real_strict_assignment_expr(Parse_Input& input, const Rule_Context* context);
// Rule "lrconstant": b and one digit; letter 0 for none.
Parsed_Name parse_lrconstant(Parse_Input& input, const Rule_Context* context);

struct Real_Constant_Definition {
  bool defined = false;
  double value = 0;
};
// Rule "rconstant-definition": b<d>:=value, defining the constant at parse time.
Real_Constant_Definition parse_rconstant_definition(Parse_Input& input);
