// The integer precedence chain: statement sequences, the assignment and conditional levels, the
// binary operator levels with their tables, the unary operators and the primary terms.
#include "parse_integer.h"
#include "parse_list.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_constant.h"
#include "expr_main.h"
#include "expr_main_chain.h"
#include "expr_main_conditional.h"
#include "expr_main_operators.h"
#include "expr_sequence.h"
#include "expr_side.h"
#include "expr_utils.h"
#include "parse_level.h"
#include "parse_top.h"
#include "parse_user_functions.h"
#include "standin_grammar_entries.h"
#include "standin_return_nodes.h"
#include "standin_grammar_services.h"

void throw_unavailable_operator(const char* literal) {
  throw std::runtime_error(std::string("Operator ") + literal + " is not available yet.");
}

Expr_Ptr keep_operand(Expr_Ptr operand) { return operand; }

namespace {

template <class Node>
Expr_Ptr build(Expr_Ptr left, Expr_Ptr right) {
  return make_node<Node>(std::move(left), std::move(right));
}

template <class Node>
Expr_Ptr build_unary(Expr_Ptr operand) {
  return make_node<Node>(std::move(operand));
}

// The operator tables, loosest level first. Rows without a builder name operators whose nodes
// are not available yet.
constexpr Operator_Entry or_operators[] = {{"|", build<Or_Expr>}};
constexpr Operator_Entry xor_operators[] = {{"^", build<Xor_Expr>}};
constexpr Operator_Entry and_operators[] = {{"&", build<And_Expr>}};
constexpr Operator_Entry equality_operators[] = {{"==", build<Equal_Expr>}, {"!=", build<Not_Equal_Expr>}};
constexpr Operator_Entry relational_operators[] = {{"<=", build<Less_Equal_Expr>},
                                                   {"<", build<Less_Expr>},
                                                   {">=", build<Greater_Equal_Expr>},
                                                   {">", build<Greater_Expr>}};
constexpr Operator_Entry compare_operators[] = {{"<=>", build<Compare_Expr>}};
constexpr Operator_Entry limiting_operators[] = {{"?<", build<Min_Expr>}, {"?>", build<Max_Expr>}};
constexpr Operator_Entry additive_operators[] = {
    {"+", build<Add_Expr>}, {"-", build<Subtract_Expr>}, {"~", build<Difference_Expr>}};
constexpr Operator_Entry multiplicative_operators[] = {
    {"*", build<Multiply_Expr>}, {"/", build<Divide_Expr>}, {"%", build<Modulo_Expr>}, {"@", build<Accumulate_Expr>}};
constexpr Unary_Operator_Entry unary_operators[] = {
    {"+", keep_operand}, {"-", build_unary<Negate_Expr>}, {"!", build_unary<Not_Expr>}};

constexpr char or_name[] = "or-expr";
constexpr char xor_name[] = "xor-expr";
constexpr char and_name[] = "and-expr";
constexpr char equality_name[] = "equality-expr";
constexpr char relational_name[] = "relational-expr";
constexpr char compare_name[] = "compare-expr";
constexpr char limiting_name[] = "limiting-expr";
constexpr char additive_name[] = "additive-expr";
constexpr char multiplicative_name[] = "multiplicative-expr";

// The operators whose long chains are regrouped into balanced trees (parse_level): sums and
// differences wrap in 64 bits, so a-(b+c) is a-b-c and a-(b-c) is a-b+c exactly; products wrap;
// & and | skip the same operands in any grouping and give 0 or 1; ^ is a parity; ?< and ?> pick
// the same operand. Every grouping evaluates the operands in their written order.
struct Integer_Chain_Families {
  static int family(Expr_Builder builder) {
    if (builder == build<Add_Expr> || builder == build<Subtract_Expr>) return 1;
    if (builder == build<Multiply_Expr>) return 2;
    if (builder == build<And_Expr>) return 3;
    if (builder == build<Or_Expr>) return 4;
    if (builder == build<Xor_Expr>) return 5;
    if (builder == build<Min_Expr>) return 6;
    if (builder == build<Max_Expr>) return 7;
    return 0;
  }
  static bool negates(Expr_Builder builder) { return builder == build<Subtract_Expr>; }
  // The chain node's code of an operator (its row in the node's table), or -1.
  static int chain_code(Expr_Builder builder) {
    constexpr Expr_Builder coded[CHAIN_OPERATOR_COUNT] = {
        build<Add_Expr>, build<Subtract_Expr>, build<Difference_Expr>, build<Multiply_Expr>, build<Divide_Expr>,
        build<Modulo_Expr>, build<Min_Expr>, build<Max_Expr>, build<Equal_Expr>, build<Not_Equal_Expr>,
        build<Less_Expr>, build<Less_Equal_Expr>, build<Greater_Expr>, build<Greater_Equal_Expr>, build<Compare_Expr>,
        build<Accumulate_Expr>};
    for (int k = 0; k < CHAIN_OPERATOR_COUNT; ++k)
      if (coded[k] == builder) return k;
    return -1;
  }
  static bool chains(Expr_Builder builder) { return chain_code(builder) >= 0; }
  static Expr_Ptr build_chain(std::vector<Expr_Ptr>& operands, const std::vector<Expr_Builder>& joins) {
    std::vector<uint8_t> codes;
    codes.reserve(joins.size() - 1);
    for (size_t k = 1; k < joins.size(); ++k) codes.push_back(static_cast<uint8_t>(chain_code(joins[k])));
    return make_node<Operator_Chain_Expr>(std::move(operands), std::move(codes));
  }
  static Expr_Builder joining(Expr_Builder builder, bool negated) {
    if (family(builder) != 1) return builder;
    return negated ? build<Subtract_Expr> : build<Add_Expr>;
  }
};

template <const char* Name, Expr_Rule Next, const auto& Table, bool Relational = false>
constexpr Expr_Rule level = parse_level<Name, Next, Table, throw_invalid_term, Integer_Chain_Families, Relational>;

constexpr Expr_Rule parse_multiplicative_expr = level<multiplicative_name, parse_unary_expr, multiplicative_operators>;
constexpr Expr_Rule parse_additive_expr = level<additive_name, parse_multiplicative_expr, additive_operators>;
constexpr Expr_Rule parse_limiting_expr = level<limiting_name, parse_additive_expr, limiting_operators>;
constexpr Expr_Rule parse_compare_expr = level<compare_name, parse_limiting_expr, compare_operators>;
constexpr Expr_Rule parse_relational_expr =
    level<relational_name, parse_compare_expr, relational_operators, true>;
constexpr Expr_Rule parse_equality_expr = level<equality_name, parse_relational_expr, equality_operators>;
constexpr Expr_Rule parse_and_expr = level<and_name, parse_equality_expr, and_operators>;
constexpr Expr_Rule parse_xor_expr = level<xor_name, parse_and_expr, xor_operators>;
constexpr Expr_Rule parse_or_expr = level<or_name, parse_xor_expr, or_operators>;

// A part of a conditional after "?" or ":": an assignment-expr converted to an integer.
Expr_Ptr parse_else_part(Parse_Input& input, const Rule_Context* context) {
  Expr_Ptr part = to_integer_expression(parse_assignment_expr(input, context));
  finish_term(part, input, nullptr);
  return part;
}

// cond, cond?then:else, cond?:else or cond??else.
Expr_Ptr parse_conditional(Parse_Input& input, const Rule_Context* context) {
  Expr_Ptr condition = parse_or_expr(input, context);
  if (!condition) return nullptr;
  if (!match_prefix(input, "?")) {
    finish_term(condition, input, nullptr);
    return condition;
  }
  if (match_prefix(input, "?")) {
    Expr_Ptr other = parse_else_part(input, context);
    return make_node<Other_Conditional_Expr>(std::move(condition), std::move(other));
  }
  Expr_Ptr then_part;
  if (!match_prefix(input, ":")) {
    then_part = parse_expression(input, context);
    finish_term(then_part, input, ":");
  }
  Expr_Ptr else_part = parse_else_part(input, context);
  if (!then_part) return make_node<Part_Conditional_Expr>(std::move(condition), std::move(else_part));
  return make_node<Conditional_Expr>(std::move(condition), std::move(then_part), std::move(else_part));
}

// "(" inner ")" (or "[" inner "]"); the inner rule must yield a node.
Expr_Ptr parse_bracketed_group(Parse_Input& input, Expr_Rule inner, bool square, const Rule_Context* context) {
  if (!match_prefix(input, square ? "[" : "(")) return nullptr;
  Expr_Ptr node = inner(input, context);
  if (!node) throw_invalid_term();
  expect_prefix(input, square ? "]" : ")");
  return keep_operand(std::move(node));
}


// The alternatives of "primary-expr", in order.
Expr_Ptr parse_primary(Parse_Input& input, const Rule_Context* context) {
  if (Expr_Ptr named = parse_rnconstant(input, context)) return named;
  if (context->not_constant_)
    if (Expr_Ptr variable = parse_rnvariable(input, context)) return variable;
  const int64_t n = parse_unsigned_number(input, context);
  if (context->random_) {
    if (Expr_Ptr die = parse_die(input, context)) {
      if (n < 0) return die;
      if (n == 0) return constant(0);
      return make_node<Do_Sum_Function>(std::move(die), n);
    }
  }
  if (n >= 0) return constant(n);
  if (context->impure_)
    if (Expr_Ptr keyword_form = parse_keyword_form(input, context)) return keyword_form;
  if (const uint64_t directions = parse_directions(input, context)) return constant(static_cast<int64_t>(directions));
  Any_Expression term = parse_bracketed_term(input, context);
  if (!term.empty()) return to_integer_expression(std::move(term));
  if (match_prefix(input, "[")) {
    List_Ptr list = parse_list_expression(input, context);
    if (!list) throw_invalid_term();
    expect_prefix(input, "]");
    return make_node<Eval_Size_Value>(std::move(list));
  }
  return parse_bracketed_group(input, parse_expression, false, context);
}

// Statements before the last of a sequence that keep their written shape, s1;(s2;(...;last));
// longer sequences are built as a balanced tree of the statements before the last.
constexpr size_t WRITTEN_SEQUENCE_STATEMENTS = 16;

// The statements [lo, hi] as one holder of their effects, in order: a balanced tree.
Any_Expression join_statement_group(std::vector<Any_Expression>& statements, size_t lo, size_t hi) {
  if (lo == hi) return std::move(statements[lo]);
  const size_t mid = lo + (hi - lo) / 2;
  Any_Expression first = join_statement_group(statements, lo, mid);
  Any_Expression rest = join_statement_group(statements, mid + 1, hi);
  return join_side_effects(std::move(first), std::move(rest));
}

// The statements evaluated for their effects, then the last one, whose value is the result.
Expr_Ptr join_statements(std::vector<Any_Expression> statements, Expr_Ptr last) {
  if (statements.empty()) return last;
  if (statements.size() > WRITTEN_SEQUENCE_STATEMENTS)
    return make_sequence_expression(join_statement_group(statements, 0, statements.size() - 1), std::move(last));
  for (size_t k = statements.size(); k-- > 0;) last = make_sequence_expression(std::move(statements[k]), std::move(last));
  return last;
}

}  // namespace

// Statements separated by ";" and comments (a string literal, then ";"); what follows a ";" is
// a whole expression again, a further level of the rule read in a loop: long sequences are
// not nesting.
Expr_Ptr parse_expression(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "expression", input);
  Sequence_Levels levels(rule.context());
  std::vector<Any_Expression> statements;
  bool after_separator = false;
  Expr_Ptr last;
  for (;;) {
    if (parse_string_literal(input, rule.context())) {
      expect_prefix(input, ";");
    } else {
      Any_Expression statement = parse_assignment_expr(input, rule.context());
      if (statement.empty()) {
        if (after_separator) throw_invalid_term();
        return nullptr;
      }
      if (!match_prefix(input, ";")) {
        last = to_integer_expression(std::move(statement));
        break;
      }
      statements.push_back(std::move(statement));
    }
    after_separator = true;
    levels.enter("expression", input);
  }
  // Checked from the last statement back, as the nested reading did.
  finish_term(last, input, nullptr);
  for (size_t k = statements.size(); k-- > 0;) finish_any_term(statements[k], input, nullptr);
  return join_statements(std::move(statements), std::move(last));
}

Expr_Ptr parse_after_comment(Parse_Input& input, Expr_Rule rest_rule, const Rule_Context* context) {
  const String_Ptr comment = parse_string_literal(input, context);
  if (!comment) return nullptr;
  expect_prefix(input, ";");
  Expr_Ptr rest = rest_rule(input, context);
  finish_term(rest, input, nullptr);
  return rest;
}

Any_Expression parse_assignment_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "assignment-expr", input);
  if (rule.context()->write_ || rule.context()->eval_list_) {
    Any_Expression assignment = parse_strict_assignment_expr(input, rule.context());
    if (!assignment.empty()) return assignment;
  }
  Rule_Scope conditional(rule.context(), "conditional-expr", input);
  return Any_Expression(parse_conditional(input, conditional.context()));
}

Expr_Ptr parse_conditional_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "conditional-expr", input);
  return parse_conditional(input, rule.context());
}

Expr_Ptr parse_unary_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "unary-expr", input);
  if (const Unary_Builder builder = match_operator(input, unary_operators)) {
    Expr_Ptr operand = parse_unary_expr(input, rule.context());
    finish_term(operand, input, nullptr);
    return builder(std::move(operand));
  }
  Rule_Scope function(rule.context(), "function-expr", input);
  {
    Rule_Scope primary(function.context(), "primary-expr", input);
    if (Expr_Ptr node = parse_primary(input, primary.context())) return node;
  }
  Rule_Scope strict(function.context(), "strict-function-expr", input);
  Any_Expression call = parse_user_function_expr(input, strict.context());
  if (!call.empty()) return to_integer_expression(std::move(call));
  return parse_integer_call(input, strict.context());
}
