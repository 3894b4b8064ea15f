// stand-in: replaced when the owning module lands
// Minimal versions of the compile step, the option expressions, the run report's settings,
// state and bounds reports, the later option checks and the user-function tables, with the
// names and signatures their modules will provide.
#pragma once

#include <cctype>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "expr_constant.h"
#include "expr_root.h"
#include "parse_utils.h"
#include "utilities.h"

// ---- Compile step ----

// stand-in: replaced when the owning module lands (compile step)
struct Compile_Result {
  Expr_Ptr root;
  bool writes_output = false;
};

// stand-in: replaced when the owning module lands (parse entries)
using Parse_Entry = Expr_Ptr& (*)(Expr_Ptr& result, std::string& input, bool trace, Context_Kind kind);

// stand-in: replaced when the owning module lands (parse entries: a plain decimal number only)
inline Expr_Ptr& parse_full_expression_entry(Expr_Ptr& result, std::string& input, bool /*trace*/,
                                             Context_Kind /*kind*/) {
  size_t end = 0;
  while (end < input.size() && std::isdigit(static_cast<unsigned char>(input[end]))) ++end;
  if (end == 0 || end > 18) return result;
  result = std::make_unique<Constant_Expr>(string_to_number(input.substr(0, end)));
  input.erase(0, end);
  return result;
}
// stand-in: replaced when the owning module lands (parse entries)
inline Expr_Ptr& parse_expression_entry(Expr_Ptr& result, std::string& input, bool trace, Context_Kind kind) {
  return parse_full_expression_entry(result, input, trace, kind);
}

// stand-in: replaced when the owning module lands (compile step: a plain integer constant only)
inline Compile_Result& compile_expression(Compile_Result& result, const std::string& text, Parse_Entry entry,
                                          const std::string& /*parse_label*/, const std::string& error_label,
                                          Context_Kind kind) {
  if (text.empty()) throw std::runtime_error("Empty expression.");
  std::string input;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) input += c;
  }
  Expr_Ptr root;
  entry(root, input, false, kind);
  if (!root) throw std::runtime_error("Invalid " + error_label + ": Unable to parse expression.\n");
  if (!input.empty()) throw std::runtime_error("Invalid " + error_label + ": Expression is unused from here.\n");
  root->request_prepare_exact();
  result.root = std::move(root);
  result.writes_output = false;
  return result;
}

// ---- Option expressions ----

// stand-in: replaced when the owning module lands (option expressions: none compiled yet)
inline bool compile_option_expressions() { return false; }

// ---- Run report ----

// stand-in: replaced when the owning module lands (settings report of -summary)
inline void print_options_report() {}
// stand-in: replaced when the owning module lands (state report of +summary, +new, +seeds)
inline void print_status_report(int64_t /*evaluations*/) {}
// stand-in: replaced when the owning module lands (bounds of the main expression; keeps the
// expected range open)
inline int64_t print_min_max() { return -9223372036854775807; }
// stand-in: replaced when the owning module lands (time report)
inline void print_time() {}

// ---- Later option checks ----

// stand-in: replaced when the owning module lands
inline void check_define_options() {}
// stand-in: replaced when the owning module lands
inline void check_option_use() {}
// stand-in: replaced when the owning module lands (output options)
inline void parse_output_options() {}

// ---- User-defined functions (kind 'i', 'l', 'r', 's') ----

// stand-in: replaced when the owning module lands
inline bool user_functions_complete(char /*kind*/) { return true; }
// stand-in: replaced when the owning module lands
inline void finish_user_functions(char /*kind*/) {}
// stand-in: replaced when the owning module lands
inline void optimise_user_functions(char /*kind*/) {}
// stand-in: replaced when the owning module lands
inline void list_user_functions(char /*kind*/) {}
