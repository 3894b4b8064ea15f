// Compiling an expression text: normalise it, parse it with the grammar of its result kind
// under a context kind, check the tree, optimise it and hand back the root. A failure while
// parsing is reported with the position in the text where parsing stopped. Also the stores of
// the compiled output-option expressions.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "parse_top.h"

// What compiling yields: the root (owned by the caller from then on) and, for the main
// expression, whether the tree writes output or progress of its own.
template <class Ptr>
struct Compile_Result_Of {
  Ptr root;
  bool writes_output = false;
};
using Compile_Result = Compile_Result_Of<Expr_Ptr>;
using List_Compile_Result = Compile_Result_Of<List_Ptr>;
using Real_Compile_Result = Compile_Result_Of<Real_Ptr>;
using String_Compile_Result = Compile_Result_Of<String_Ptr>;

// The parse label names the text in the -parse line ("Expression", "Filter" ...); the error
// label names it in error reports ("expression", "option -filter" ...).
Compile_Result& compile_expression(Compile_Result& result, const std::string& text, Parse_Entry entry,
                                   const std::string& parse_label, const std::string& error_label, Context_Kind kind);
List_Compile_Result& compile_list_expression(List_Compile_Result& result, const std::string& text,
                                             List_Parse_Entry entry, const std::string& parse_label,
                                             const std::string& error_label, Context_Kind kind, uint64_t length);
Real_Compile_Result& compile_real_expression(Real_Compile_Result& result, const std::string& text,
                                             Real_Parse_Entry entry, const std::string& parse_label,
                                             const std::string& error_label, Context_Kind kind);
String_Compile_Result& compile_string_expression(String_Compile_Result& result, const std::string& text,
                                                 String_Parse_Entry entry, const std::string& parse_label,
                                                 const std::string& error_label, Context_Kind kind);

// The main expression text of the run, through the whole-input entry under MAIN_CONTEXT.
Compile_Result compile_main_expression();

// In exact mode with optimisation: the failure that counting the outcomes of the main expression
// as written gives (empty when none), which the run's own count reports first.
const std::string& main_written_refusal();

// One user-function definition given by an option: normalised and parsed, nothing more.
void compile_function_definition(const std::string& text, Definition_Entry entry, const std::string& error_label,
                                 Context_Kind kind);

// The optimise step: no_full turns full optimisation off (only folding), no_settle skips the
// exact-mode settling and the whole fold, trace writes the optimisation trace, whole_fold
// allows folding the whole tree into its value.
void optimise_compiled_expression(Expr_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold);
void optimise_compiled_expression(List_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold);
void optimise_compiled_expression(Real_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold);
void optimise_compiled_expression(String_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold);

// The optimise step of a stored user-function body, with the switches of the run.
void optimise_function_body(Expr_Ptr& root);
void optimise_function_body(List_Ptr& root);
void optimise_function_body(Real_Ptr& root);
void optimise_function_body(String_Ptr& root);

// Lower case and no white space outside quotes; "Invalid space." for a blank inside a name or
// number and "Invalid character." for a byte that is neither printable nor white space (the
// text then holds its tail from the offending byte). White space in the text becomes blanks.
std::string normalise_expression_text(std::string& text);

// "Invalid " label ": " message and a line break; then, with picture, the text with a caret
// under the position where parsing stopped, or with number that position in decimal.
void write_parse_error_report(std::ostream& out, const std::string& text, std::string_view remaining,
                              const std::string& label, const std::string& message, bool picture, bool number);

// ---- Compiled output-option expressions ----
inline std::vector<Expr_Ptr> integer_output_expressions_;
inline std::vector<List_Ptr> list_output_expressions_;
inline std::vector<Real_Ptr> real_output_expressions_;
inline std::vector<String_Ptr> string_output_expressions_;
inline std::vector<uint64_t> output_item_lengths_;
inline std::vector<uint64_t> output_item_values_;

// Destroys every stored output expression, the last first.
void clear_output_expressions();
