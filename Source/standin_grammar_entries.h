// stand-in: replaced when the owning module lands
// Minimal versions of the list, real and string grammar entries and the later run stages, with the names and signatures their modules will provide.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "options.h"
#include "parse_utils.h"

// ---- Later run stages ----

// stand-in: replaced when the owning module lands (report)
inline void print_final_counts(bool /*terminated*/) {}
// stand-in: replaced when the owning module lands (user-defined functions; kind 's', 'r', 'l', 'i')
inline void release_user_functions(char /*kind*/) {}

// stand-in: replaced when the owning module lands (main expression holder)
inline std::unique_ptr<Expression>& main_expression() {
  static std::unique_ptr<Expression> expression;
  return expression;
}
// stand-in: replaced when the owning module lands (main expression holder: its own-output flag)
inline bool& main_expression_output_flag() {
  static bool writes_output = false;
  return writes_output;
}
// stand-in: replaced when the owning module lands (main expression holder)
inline void set_main_expression(std::unique_ptr<Expression> node, bool writes_output) {
  main_expression() = std::move(node);
  main_expression_output_flag() = writes_output;
}
// stand-in: replaced when the owning module lands (main expression holder)
inline bool main_expression_silent() { return !main_expression_output_flag(); }
// stand-in: replaced when the owning module lands (main expression holder)
inline void clear_main_expression() {
  main_expression().reset();
  main_expression_output_flag() = false;
}
// stand-in: replaced when the owning module lands (main expression holder)
inline bool main_output_removed() {
  if (Parameters::noeval) return false;
  if (!Parameters::exact && Parameters::evaluations_text.empty()) return false;
  if (Parameters::nodebug || !main_expression_output_flag()) return false;
  if (!main_expression()) return true;
  return (main_expression()->flags() & 0xa00) == 0;
}

// ---- Grammar entries ----

// stand-in: replaced when the owning module lands (real grammar)
inline Real_Ptr parse_real_expression(Parse_Input& /*input*/, const Rule_Context* /*context*/) { return nullptr; }
// stand-in: replaced when the owning module lands (string grammar)
inline String_Ptr parse_string_expression(Parse_Input& /*input*/, const Rule_Context* /*context*/) {
  return nullptr;
}
