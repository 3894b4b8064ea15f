// stand-in: replaced when the owning module lands
// Minimal versions of what the integer grammar uses of modules not written yet, with the names
// and signatures those modules will provide: the string-literal rule of the string grammar.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "expr_constant.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "parse_utils.h"

// stand-in: replaced when the owning module lands (string grammar: a quoted text)
inline String_Ptr parse_string_literal(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "string-literal", input);
  if (input.empty() || (input[0] != '\'' && input[0] != '"')) return nullptr;
  const size_t close = input.find(input[0], 1);
  if (close == std::string::npos) throw std::runtime_error("Invalid string.");
  String_Ptr literal = make_node<Constant_String>(input.substr(1, close - 1));
  input.consume(close + 1);
  return literal;
}
