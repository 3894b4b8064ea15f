// stand-in: replaced when the owning module lands
// A small list rule standing for the list grammar's top rule while that grammar is not on the
// main line: a braced list, N d M as a list of N dice, sort(...), and the number-list calls
// (tail3(...), head2{...}) with this rule for their arguments. The real rule is
// parse_list_expression.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "expr_list.h"
#include "parse_integer.h"
#include "parse_list_numbers.h"

// stand-in: replaced when the owning module lands (list grammar: top rule)
inline List_Ptr parse_list_expression_standin(std::string& input, const Rule_Context* context) {
  if (List_Ptr braced = parse_braced_list_expr(input, context)) return braced;
  const std::string saved = input;
  const int64_t count = parse_unsigned_number(input, context);
  if (count > 0) {
    if (context->random_)
      if (Expr_Ptr die = parse_die(input, context)) return std::make_unique<Repeat_Expr_List>(std::move(die), count);
    input = saved;
    return nullptr;
  }
  if (match_prefix(input, "sort")) {
    expect_prefix(input, "(");
    List_Ptr inner = parse_list_expression_standin(input, context);
    if (!inner) throw_invalid_list_term();
    expect_prefix(input, ")");
    return std::make_unique<Sort_List>(std::move(inner));
  }
  return parse_number_list_lfunction_call(input, parse_constant_suffix, parse_braced_list_expr,
                                          parse_list_expression_standin, context);
}
