// stand-in: replaced when the owning module lands
// Minimal versions of the grammar entries, the literal-list node and the later run stages, with the names and signatures their modules will provide.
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
#include "storage.h"

// ---- Later run stages ----

// stand-in: replaced when the owning module lands (state file)
inline void write_state_file() {}
// stand-in: replaced when the owning module lands (report)
inline void print_final_counts(bool /*terminated*/) {}
// stand-in: replaced when the owning module lands (user-defined functions; kind 's', 'r', 'l', 'i')
inline void release_user_functions(char /*kind*/) {}
// stand-in: replaced when the owning module lands (compiled output expressions)
inline void clear_output_expressions() {}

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

// ---- Nodes ----

// stand-in: replaced when the owning module lands (literal list of integer expressions)
class Expression_List : public Node_Of<Expression_List, List_Multi_Expression> {
 public:
  static constexpr const char* state_name = "{";
  explicit Expression_List(std::vector<Expr_Ptr> exprs) : Node_Of(std::move(exprs)) {}
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    for (size_t i = from; i < to; ++i) out.push_back(exprs_[i]->evaluate());
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t& iteration,
                      int64_t& number) override {
    for (size_t i = from; i < to; ++i) out.push_back(exprs_[i]->evaluate_exact(iteration, number));
  }
  std::ostream& print(std::ostream& out) const override {
    out << '{';
    for (size_t i = 0; i < exprs_.size(); ++i) exprs_[i]->print(i ? out << ',' : out);
    return out << '}';
  }
};

// ---- Grammar entries ----

// stand-in: replaced when the owning module lands (integer grammar: only unsigned numbers yet)
inline Expr_Ptr parse_expression(std::string& input, const Rule_Context* context) {
  Rule_Scope rule(context, "full-expression", input);
  const int64_t n = parse_unsigned_number(input, rule.context());
  if (n < 0) return nullptr;
  return std::make_unique<Constant_Expr>(n);
}
// stand-in: replaced when the owning module lands (list grammar)
inline List_Ptr parse_list_expression(std::string& /*input*/, const Rule_Context* /*context*/) { return nullptr; }
// stand-in: replaced when the owning module lands (real grammar)
inline Real_Ptr parse_real_expression(std::string& /*input*/, const Rule_Context* /*context*/) { return nullptr; }
// stand-in: replaced when the owning module lands (string grammar)
inline String_Ptr parse_string_expression(std::string& /*input*/, const Rule_Context* /*context*/) {
  return nullptr;
}

// stand-in: replaced when the owning module lands (integer constants of the integer grammar)
inline int64_t parse_xnconstant(std::string& input, const Rule_Context* context) {
  Rule_Scope rule(context, "xnconstant", input);
  const Parsed_Name name = parse_letter_digit(input, "cks", rule.context());
  if (name.letter == 0) return 0;
  const uint64_t d = static_cast<uint64_t>(name.number);
  if (name.letter == 's') {
    if (list_variables_[d].empty()) throw std::runtime_error(unknown_list_length_message('v', d));
    return static_cast<int64_t>(list_variables_[d].size());
  }
  if (name.letter == 'k') {
    if (list_constants_[d].empty()) throw std::runtime_error(invalid_constant_digit_message('k', d));
    return static_cast<int64_t>(list_constants_[d].size());
  }
  if (!(integer_constants_defined_ & (uint32_t{1} << d)))
    throw std::runtime_error(invalid_constant_digit_message('c', d));
  return integer_constants_[d];
}
