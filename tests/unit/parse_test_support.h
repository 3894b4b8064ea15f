// The integer tree that the whole-input rule builds from a text, before any optimisation.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "parse_integer.h"

inline Expr_Ptr parsed_expression(const std::string& text) {
  Parse_Input input(text);
  Expr_Ptr root;
  parse_full_expression_entry(root, input, false, MAIN_CONTEXT);
  EXPECT_EQ(input, "");
  return root;
}
