// The parse entries, the whole input of the main expression and the strict assignment rule
// shared by the statement rules of the four grammars.
#include "parse_top.h"

#include <memory>
#include <utility>

#include "expr_constant.h"
#include "output_streams.h"
#include "parse_integer.h"
#include "parse_list.h"
#include "parse_user_functions.h"
#include "standin_grammar_entries.h"

namespace {

// Opens the outermost context, runs the top rule, leaves the context also when the rule throws
// and closes the trace with a line break.
template <class Ptr, class Rule>
Ptr& run_entry(Ptr& result, Parse_Input& input, bool trace, Context_Kind kind, Rule rule) {
  struct Entry_Scope {
    Rule_Context context;
    ~Entry_Scope() { leave_rule(context); }
  } entry;
  make_entry_context(entry.context, trace, kind);
  result = rule(input, &entry.context);
  if (trace) write_output("\n");
  return result;
}

// The definitions tried in "constant-definition", in order; the real and string ones join
// with their grammars.
bool parse_constant_definitions(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "constant-definition", input);
  return parse_nconstant_definition(input).defined || parse_lconstant_definition(input).first;
}

// The user-function definitions tried in "user-function-definition", in order.
bool parse_user_function_definitions(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "user-function-definition", input);
  return parse_user_nfunction_definition(input, rule.context()) || parse_user_lfunction_definition(input, rule.context()) ||
         parse_user_rfunction_definition(input, rule.context()) || parse_user_sfunction_definition(input, rule.context());
}

}  // namespace

Expr_Ptr& parse_full_expression_entry(Expr_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind) {
  return run_entry(result, input, trace, kind, parse_full_expression);
}

Expr_Ptr& parse_expression_entry(Expr_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind) {
  return run_entry(result, input, trace, kind, parse_expression);
}

List_Ptr& parse_list_expression_entry(List_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind) {
  return run_entry(result, input, trace, kind, parse_list_expression);
}

Real_Ptr& parse_real_expression_entry(Real_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind) {
  return run_entry(result, input, trace, kind, parse_real_expression);
}

String_Ptr& parse_string_expression_entry(String_Ptr& result, Parse_Input& input, bool trace, Context_Kind kind) {
  return run_entry(result, input, trace, kind, parse_string_expression);
}

Expr_Ptr parse_full_expression(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "full-expression", input);
  if (Expr_Ptr rest = parse_after_comment(input, parse_full_expression, rule.context())) return rest;
  if (parse_constant_definitions(input, rule.context()) && match_prefix(input, ";"))
    return parse_full_expression(input, rule.context());
  if (parse_user_function_definitions(input, rule.context()) && match_prefix(input, ";"))
    return parse_full_expression(input, rule.context());
  if (Expr_Ptr final = parse_expression(input, rule.context())) return final;
  return make_node<Constant_Expr>(0);
}

Any_Expression parse_strict_assignment_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "strict-assignment-expr", input);
  // The real and string assignments are tried after the list one when their grammars are in
  // place.
  if (Expr_Ptr assignment = parse_simple_strict_assignment_expr(input, rule.context()))
    return Any_Expression(std::move(assignment));
  return Any_Expression(parse_list_strict_assignment_expr(input, rule.context()));
}
