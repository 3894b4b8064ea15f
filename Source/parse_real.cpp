// The real precedence chain: statement sequences, the assignment and conditional levels, the
// operator levels with their tables, the prefix operators, the order of a function term, the
// primary terms and the numeric constants.
#include "parse_real.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_real.h"
#include "expr_real_accumulate.h"
#include "expr_real_conditionals.h"
#include "expr_real_limits.h"
#include "expr_real_logic.h"
#include "expr_real_operators.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "parse_integer.h"
#include "parse_level.h"
#include "parse_top.h"
#include "parse_user_functions.h"
#include "standin_grammar_services.h"

namespace {

using Real_Operator_Entry = Operator_Row<Real_Builder>;
using Real_Unary_Builder = Real_Ptr (*)(Real_Ptr);

template <class Node>
Real_Ptr build_real_pair(Real_Ptr left, Real_Ptr right) {
  return make_node<Node>(std::move(left), std::move(right));
}

template <class Node>
Real_Ptr build_real_prefix(Real_Ptr operand) {
  return make_node<Node>(std::move(operand));
}

Real_Ptr keep_real_operand(Real_Ptr operand) { return operand; }

// The operator tables, loosest level first.
constexpr Real_Operator_Entry real_or_operators[] = {{"|", build_real_pair<Real_Or_Expr>}};
constexpr Real_Operator_Entry real_xor_operators[] = {{"^", build_real_pair<Real_Xor_Expr>}};
constexpr Real_Operator_Entry real_and_operators[] = {{"&", build_real_pair<Real_And_Expr>}};
constexpr Real_Operator_Entry real_limiting_operators[] = {{"?<", build_real_pair<Real_Min_Expr>},
                                                           {"?>", build_real_pair<Real_Max_Expr>}};
constexpr Real_Operator_Entry real_additive_operators[] = {{"+", build_real_pair<Real_Add_Expr>},
                                                           {"-", build_real_pair<Real_Subtract_Expr>},
                                                           {"~", build_real_pair<Real_Difference_Expr>}};
constexpr Real_Operator_Entry real_multiplicative_operators[] = {{"*", build_real_pair<Real_Multiply_Expr>},
                                                                 {"/", build_real_pair<Real_Divide_Expr>},
                                                                 {"%", build_real_pair<Real_Modulo_Expr>},
                                                                 {"@", build_real_pair<Real_Accumulate_Expr>}};
constexpr Operator_Row<Real_Unary_Builder> real_prefix_operators[] = {
    {"+", keep_real_operand}, {"-", build_real_prefix<Real_Negate_Expr>}, {"!", build_real_prefix<Real_Not_Expr>}};

constexpr char real_or_name[] = "real-or-expr";
constexpr char real_xor_name[] = "real-xor-expr";
constexpr char real_and_name[] = "real-and-expr";
constexpr char real_limiting_name[] = "real-limiting-expr";
constexpr char real_additive_name[] = "real-additive-expr";
constexpr char real_multiplicative_name[] = "real-multiplicative-expr";

// Real arithmetic is not associative: every chain keeps its written shape.
template <const char* Name, Real_Rule Next, const auto& Table>
constexpr Real_Rule real_level = parse_level<Name, Next, Table, throw_invalid_real_term, Written_Chain>;

constexpr Real_Rule parse_real_multiplicative_expr =
    real_level<real_multiplicative_name, parse_real_unary_expr, real_multiplicative_operators>;
constexpr Real_Rule parse_real_additive_expr =
    real_level<real_additive_name, parse_real_multiplicative_expr, real_additive_operators>;
constexpr Real_Rule parse_real_limiting_expr =
    real_level<real_limiting_name, parse_real_additive_expr, real_limiting_operators>;
constexpr Real_Rule parse_real_and_expr = real_level<real_and_name, parse_real_limiting_expr, real_and_operators>;
constexpr Real_Rule parse_real_xor_expr = real_level<real_xor_name, parse_real_and_expr, real_xor_operators>;
constexpr Real_Rule parse_real_or_expr = real_level<real_or_name, parse_real_xor_expr, real_or_operators>;

// The last branch of a conditional: an assignment-expr converted to real.
Real_Ptr parse_real_else_part(Parse_Input& input, const Rule_Context* context) {
  Real_Ptr part = any_to_real(parse_real_assignment_expr(input, context));
  finish_real_term(part, input, nullptr);
  return part;
}

// cond, cond?then:else, cond?:else or cond??else.
Real_Ptr parse_real_conditional(Parse_Input& input, const Rule_Context* context) {
  Real_Ptr condition = parse_real_or_expr(input, context);
  if (!condition) return nullptr;
  if (!match_prefix(input, "?")) {
    finish_real_term(condition, input, nullptr);
    return condition;
  }
  if (match_prefix(input, "?")) {
    Real_Ptr other = parse_real_else_part(input, context);
    return make_node<Real_Other_Conditional_Expr>(std::move(condition), std::move(other));
  }
  Real_Ptr then_part;
  if (!match_prefix(input, ":")) {
    then_part = parse_real_expression(input, context);
    finish_real_term(then_part, input, ":");
  }
  Real_Ptr else_part = parse_real_else_part(input, context);
  if (!then_part) return make_node<Real_Part_Conditional_Expr>(std::move(condition), std::move(else_part));
  return make_node<Real_Conditional_Expr>(std::move(condition), std::move(then_part), std::move(else_part));
}

// Statements separated by ";": the rest after a ";" is a whole real-expression.
Real_Ptr parse_real_statement_sequence(Parse_Input& input, const Rule_Context* context) {
  Any_Expression statement = parse_real_assignment_expr(input, context);
  if (statement.empty()) return nullptr;
  if (match_prefix(input, ";")) {
    Real_Ptr rest = parse_real_expression(input, context);
    if (!rest) throw_invalid_real_term();
    finish_any_term(statement, input, nullptr);
    finish_real_term(rest, input, nullptr);
    return make_sequence_real_expression(std::move(statement), std::move(rest));
  }
  Real_Ptr last = any_to_real(std::move(statement));
  finish_real_term(last, input, nullptr);
  return last;
}

// Rule "floating-constant" with "fixed-constant" under it: digits with "_" between them, an
// optional "." and fraction digits, an optional exponent. A "." with no digit on either side
// is left unread, so that its caller reports the text as it stands.
Real_Ptr parse_floating_constant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "floating-constant", input);
  std::string text;
  {
    Rule_Scope fixed(rule.context(), "fixed-constant", input);
    const Parse_Input::Mark start = input.mark();
    const int64_t whole = parse_unsigned_number(input, fixed.context());
    if (match_prefix(input, ".")) {
      std::vector<uint64_t> fraction;
      parse_underscore_digit_sequence(input, fraction, fixed.context());
      if (whole >= 0 || !fraction.empty()) {
        text = std::to_string(whole >= 0 ? whole : 0) + ".";
        for (uint64_t digit : fraction) text += static_cast<char>('0' + digit);
      } else {
        input.restore(start);
      }
    } else if (whole >= 0) {
      text = std::to_string(whole);
    }
  }
  if (text.empty()) return nullptr;
  if (match_prefix(input, "e")) {
    const int sign = parse_sign(input, rule.context());
    const int64_t exponent = parse_unsigned_number(input, rule.context());
    if (exponent < 0) throw std::runtime_error("Invalid constant.");
    text += sign < 0 ? "e-" : "e";
    text += std::to_string(exponent);
  }
  return make_real_constant(std::strtod(text.c_str(), nullptr));
}

// The alternatives of "real-primary-expr", in order.
Real_Ptr parse_real_primary(Parse_Input& input, const Rule_Context* context) {
  if (Real_Ptr named = parse_rrconstant(input, context)) return named;
  if (context->not_constant_)
    if (Real_Ptr variable = parse_rrvariable(input, context)) return variable;
  if (Real_Ptr number = parse_floating_constant(input, context)) return number;
  Any_Expression term = parse_bracketed_term(input, context);
  if (!term.empty()) return any_to_real(std::move(term));
  if (match_prefix(input, "[")) {
    Expr_Ptr value = parse_expression(input, context);
    if (!value) throw_invalid_term();
    expect_prefix(input, "]");
    return make_node<Make_Real_Function>(std::move(value));
  }
  // A "." that begins no constant is no term either.
  if (starts_with(input, ".")) throw_invalid_real_term();
  if (!match_prefix(input, "(")) return nullptr;
  Real_Ptr inner = parse_real_expression(input, context);
  if (!inner) throw_invalid_real_term();
  expect_prefix(input, ")");
  return inner;
}

}  // namespace

Real_Ptr parse_real_expression(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "real-expression", input);
  if (const String_Ptr comment = parse_string_literal(input, rule.context())) {
    expect_prefix(input, ";");
    Real_Ptr rest = parse_real_expression(input, rule.context());
    finish_real_term(rest, input, nullptr);
    return rest;
  }
  return parse_real_statement_sequence(input, rule.context());
}

Any_Expression parse_real_assignment_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "real-assignment-expr", input);
  if (rule.context()->write_ || rule.context()->eval_list_) {
    Any_Expression assignment = parse_strict_assignment_expr(input, rule.context());
    if (!assignment.empty()) return assignment;
  }
  return Any_Expression(parse_real_conditional_expr(input, rule.context()));
}

Real_Ptr parse_real_conditional_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "real-conditional-expr", input);
  return parse_real_conditional(input, rule.context());
}

Real_Ptr parse_real_unary_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "real-unary-expr", input);
  if (const Real_Unary_Builder builder = match_operator(input, real_prefix_operators)) {
    Real_Ptr operand = parse_real_unary_expr(input, rule.context());
    finish_real_term(operand, input, nullptr);
    return builder(std::move(operand));
  }
  return parse_real_function_expr(input, rule.context());
}

Real_Ptr parse_real_function_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope function(context, "real-function-expr", input);
  {
    Rule_Scope strict(function.context(), "real-strict-function-expr", input);
    Any_Expression call = parse_user_function_expr(input, strict.context());
    if (!call.empty()) return any_to_real(std::move(call));
  }
  Rule_Scope primary(function.context(), "real-primary-expr", input);
  return parse_real_primary(input, primary.context());
}
