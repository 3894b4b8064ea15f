// Rules shared by the grammars: sequences of expressions of each kind, braced lists with
// multipliers and nesting, constant suffixes, the max-suffix and the typed bracket.
#include <stdexcept>

#include "expr_constant.h"
#include "expr_flags.h"
#include "expr_list.h"
#include "parse_integer.h"
#include "parse_list.h"
#include "parse_real.h"
#include "parse_utils.h"
#include "expr_real.h"
#include "standin_grammar_entries.h"

namespace {

[[noreturn]] void throw_invalid_list() { throw std::runtime_error("Invalid list."); }

// One element of a sequence, then (after a comma) the rest as a further level of the same rule.
template <class Ptr, class Parse, class Filler>
void parse_sequence(Parse_Input& input, std::vector<Ptr>& out, const Rule_Context* context, const char* name,
                    Parse parse, Filler filler) {
  Rule_Scope rule(context, name, input);
  Sequence_Levels levels(rule.context());
  for (;;) {
    Ptr node = parse(input, rule.context());
    out.push_back(node ? std::move(node) : filler());
    if (!match_prefix(input, ",")) return;
    levels.enter(name, input);
  }
}

// The count of a braced element's multiplier: "<<" expression ">>", "<" count ">", or none
// (multiplied false, count 1).
int64_t parse_braced_multiplier(Parse_Input& input, bool& multiplied) {
  Rule_Scope rule("braced-multiplier", input, CONSTANT_CONTEXT);
  multiplied = true;
  if (match_prefix(input, "<<")) {
    const Expr_Ptr count = parse_expression(input, rule.context());
    if (!count) throw std::runtime_error("Invalid number.");
    const int64_t value = count->evaluate();
    expect_prefix(input, ">>");
    return value;
  }
  if (match_prefix(input, "<")) {
    int64_t value = parse_unsigned_number(input, rule.context());
    if (value < 0) value = parse_xnconstant(input, rule.context());
    expect_prefix(input, ">");
    return value;
  }
  multiplied = false;
  return 1;
}

// The row-length rule after k single values were appended (with or without a multiplier).
void check_row_length(bool multiplied, uint64_t k, uint64_t& h, bool& q) {
  if (multiplied && k == 0) {
    if (!q) {
      h = 0;
      q = true;
    } else if (h == 0) {
      q = true;
    } else {
      throw_invalid_list();
    }
  } else if (multiplied) {
    if (h == 0) {
      if (!q) h = k;
    } else if (k != h) {
      if (q) throw_invalid_list();
      h = 0;
      q = true;
    }
  } else if (!q) {
    h = 0;
    q = true;
  } else if (h != 0) {
    throw_invalid_list();
  }
}

}  // namespace

void parse_expr_sequence(Parse_Input& input, std::vector<Expr_Ptr>& out, const Rule_Context* context) {
  parse_sequence(input, out, context, "expr-sequence", parse_expression,
                 [] { return Expr_Ptr(make_node<Constant_Expr>(0)); });
}

void parse_list_sequence(Parse_Input& input, std::vector<List_Ptr>& out, const Rule_Context* context) {
  parse_sequence(input, out, context, "list-sequence", parse_list_expression,
                 [] { return new_constant_list({}); });
}

void parse_real_sequence(Parse_Input& input, std::vector<Real_Ptr>& out, const Rule_Context* context) {
  parse_sequence(input, out, context, "real-sequence", parse_real_expression, [] { return make_real_constant(0); });
}

void parse_string_sequence(Parse_Input& input, std::vector<String_Ptr>& out, const Rule_Context* context) {
  parse_sequence(input, out, context, "string-sequence", parse_string_expression,
                 [] { return String_Ptr(make_node<Constant_String>("")); });
}

// ---------------------------------------------------------------------------------------------

bool parse_braced_list(Parse_Input& input, std::vector<Expr_Ptr>& out, const Rule_Context* context) {
  Rule_Scope rule(context, "braced-list", input);
  if (!match_prefix(input, "{")) return false;
  const size_t before = out.size();
  uint64_t row_length = 0;
  bool fixed = false;
  parse_braced_sequence(input, out, row_length, fixed, rule.context());
  if (out.size() == before) throw_invalid_list();
  expect_prefix(input, "}");
  return true;
}

void parse_braced_sequence(Parse_Input& input, std::vector<Expr_Ptr>& out, uint64_t& row_length, bool& fixed,
                           const Rule_Context* context) {
  Rule_Scope rule(context, "braced-sequence", input);
  Sequence_Levels levels(rule.context());
  for (;;) {
    Rule_Scope element(rule.context(), "braced-element", input);
    const size_t before = out.size();
    if (parse_braced_list(input, out, element.context())) {
      // A nested list is a row; its elements join the same vector.
      const uint64_t d = out.size() - before;
      if (row_length == 0 && !fixed)
        row_length = d;
      else if (d != row_length)
        throw_invalid_list();
      fixed = true;
    } else {
      Rule_Scope braced_expr(element.context(), "braced-expr", input);
      bool multiplied = false;
      const int64_t count = parse_braced_multiplier(input, multiplied);
      if (count < 0) throw_invalid_list();
      const Expr_Ptr value = parse_expression(input, braced_expr.context());
      for (int64_t i = 0; i < count; ++i)
        out.push_back(value ? value->clone() : Expr_Ptr(make_node<Constant_Expr>(0)));
      check_row_length(multiplied, static_cast<uint64_t>(count), row_length, fixed);
    }
    if (!match_prefix(input, ",")) return;
    levels.enter("braced-sequence", input);
  }
}

List_Ptr parse_braced_list_expr(Parse_Input& input, const Rule_Context* context) {
  std::vector<Expr_Ptr> elements;
  if (!parse_braced_list(input, elements, context)) return nullptr;
  return make_node<Expression_List>(std::move(elements));
}

// ---------------------------------------------------------------------------------------------

Constant_Suffix parse_const_expr_suffix(Parse_Input& input, bool negative, bool zero, bool fourth,
                                        const Rule_Context* /*context*/) {
  Rule_Scope rule("const-expr-suffix", input, CONSTANT_CONTEXT);
  if (!match_prefix(input, "[")) return {};
  const Expr_Ptr node = parse_expression(input, rule.context());
  if (!node) throw std::runtime_error("Invalid suffix.");
  expect_prefix(input, "]");
  node->check_length(true);
  if (node->flags() & ~(FLAG_MAY_FAIL | FLAG_MAY_END)) throw std::runtime_error("Invalid constant.");
  const int64_t v = node->evaluate();
  const bool accepted =
      fourth ? (negative || (zero ? v >= 0 : v > 0)) : ((negative || v >= 0) && (zero || v != 0));
  if (!accepted) throw std::runtime_error("Invalid constant.");
  return {true, v};
}

Constant_Suffix parse_constant_suffix(Parse_Input& input, bool optional, bool negative, bool zero, bool fourth,
                                      const Rule_Context* /*context*/) {
  Rule_Scope rule("constant-suffix", input, CONSTANT_CONTEXT);
  const Constant_Suffix bracketed = parse_const_expr_suffix(input, negative, zero, fourth, rule.context());
  if (bracketed.present) return bracketed;
  const int64_t n = parse_unsigned_number(input, rule.context());
  if (n < 0) {
    if (!optional) throw std::runtime_error("Invalid constant.");
    return {true, zero && !negative && !fourth ? -1 : 0};
  }
  if (n == 0 && !zero) throw std::runtime_error("Invalid constant.");
  return {true, n};
}

int64_t parse_max_suffix(Parse_Input& input, const Rule_Context* /*context*/) {
  Rule_Scope rule("max-suffix", input, CONSTANT_CONTEXT);
  if (!match_prefix(input, "max")) return 0;
  return parse_constant_suffix(input, false, false, false, false, rule.context()).value;
}

Any_Expression parse_bracketed_term(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "bracketed-term", input);
  Any_Expression term;
  if (input.size() < 2 || input[0] != '~') return term;
  const char kind = input[1];
  if (kind != 'i' && kind != 'l' && kind != 'r' && kind != 's') return term;
  input.consume(2);
  expect_prefix(input, "[");
  switch (kind) {
    case 'i': term.expr_ = parse_expression(input, rule.context()); break;
    case 'l': term.list_ = parse_list_expression(input, rule.context()); break;
    case 'r': term.real_ = parse_real_expression(input, rule.context()); break;
    default: term.string_ = parse_string_expression(input, rule.context()); break;
  }
  expect_prefix(input, "]");
  if (term.empty()) {
    switch (kind) {
      case 'i': throw_invalid_term();
      case 'l': throw_invalid_list_term();
      case 'r': throw_invalid_real_term();
      default: throw_invalid_string_term();
    }
  }
  return term;
}
