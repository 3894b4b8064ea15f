// User-defined functions in the grammar: their definitions (declaration "~" and parameter
// letters, body "[" ... "]") and their calls wherever a term of any grammar may stand, with the
// stack of the functions whose definition or arguments are being read.
#pragma once

#include <cstdint>
#include <vector>

#include "parse_utils.h"

// The functions whose definition or call arguments are being read, innermost last: kind code
// (1 integer, 2 list, 4 real, 8 string), function number, and the index of the argument read.
struct Parse_Function_Stack {
  std::vector<uint32_t> kinds;
  std::vector<uint64_t> numbers;
  std::vector<uint64_t> argument_indexes;
};
inline Parse_Function_Stack parse_function_stack;

// Pushes (kind, number, 0); the matching pop_function_frame removes the last entry.
void push_function_frame(uint32_t kind, uint64_t number);
void pop_function_frame();

// An inlined copy larger than this many nodes is refused ("Invalid function."): a pure argument
// used twice doubles the copy at each level of nested calls.
inline constexpr int64_t MAX_INLINED_NODES = 1000000;

// Rule "user-function-expr": a call of f<d>, g<d>, m<d> or h<d>, in its kind's part; empty with
// nothing consumed when no such name stands at the front.
Any_Expression parse_user_function_expr(Parse_Input& input, const Rule_Context* context);

// The four definition rules: true when a definition was read (the input stands after it).
bool parse_user_nfunction_definition(Parse_Input& input, const Rule_Context* context);
bool parse_user_lfunction_definition(Parse_Input& input, const Rule_Context* context);
bool parse_user_rfunction_definition(Parse_Input& input, const Rule_Context* context);
bool parse_user_sfunction_definition(Parse_Input& input, const Rule_Context* context);

// The definition entries used for definitions given by options: true after a definition,
// "Invalid function." when none stands at the front.
bool parse_user_nfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind);
bool parse_user_lfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind);
bool parse_user_rfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind);
bool parse_user_sfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind);
