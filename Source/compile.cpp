// The compile step of every expression text and the stores of the output-option expressions.
#include "compile.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <ostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "assertion.h"
#include "expr_flags.h"
#include "expr_root.h"
#include "options.h"
#include "output_format.h"
#include "output_options.h"
#include "output_streams.h"
#include "real_arithmetic.h"

namespace {

// ---- The four root kinds ----------------------------------------------------------------------


void check_whole_length(Expression& root, uint64_t) { root.check_length(true); }
void check_whole_length(List_Expression& root, uint64_t length) { root.check_length(length, true); }
void check_whole_length(Real_Expression& root, uint64_t) { root.check_length(true); }
void check_whole_length(String_Expression& root, uint64_t) { root.check_length(true); }

void reserve_whole(Expression& root) { root.reserve(); }
void reserve_whole(List_Expression& root) { root.reserve(0, root.size()); }
void reserve_whole(Real_Expression& root) { root.reserve(); }
void reserve_whole(String_Expression& root) { root.reserve(); }

Expr_Ptr optimise_root(Expr_Ptr root) { return optimise_expression(std::move(root)); }
List_Ptr optimise_root(List_Ptr root) { return optimise_list_expression(std::move(root)); }
Real_Ptr optimise_root(Real_Ptr root) { return optimise_real_expression(std::move(root)); }
String_Ptr optimise_root(String_Ptr root) { return optimise_string_expression(std::move(root)); }

// ---- Exact-mode refusals of the expression as written -----------------------------------------

std::string& written_refusal() {
  static std::string message;
  return message;
}

// Whether exact mode can enumerate the main expression is decided on the expression as the user
// wrote it: optimisation may drop a branch that is never evaluated, or fix a count that may
// vary, and with it a node that refuses to be counted (a random count of "@", a random side of
// die), but the run must refuse as the unoptimised run does. A clone of the tree is counted as
// the run will count it; running out of room is left to the run's own count, since a smaller
// optimised tree may well fit.
void note_written_refusal(const Expression& root) {
  // The clone goes through what a -nooptimise run does to its tree (constant folding without
  // the optimiser's rewrites), so that a count fixed there is fixed here too.
  Expr_Ptr written = root.clone();
  optimise_compiled_expression(written, true, true, false, false);
  int64_t capacity = INT64_MAX;
  try {
    written->count_outcomes(capacity, false);
  } catch (const Finish_Error&) {
  } catch (const std::runtime_error& error) {
    if (std::string(error.what()) != "Too large for exact mode.") written_refusal() = error.what();
  }
}
void note_written_refusal(const List_Expression&) {}
void note_written_refusal(const Real_Expression&) {}
void note_written_refusal(const String_Expression&) {}

// ---- Switches per request ---------------------------------------------------------------------

struct Compile_Switches {
  bool trace = false;
  bool parse = false;
  bool traceopt = false;
  bool no_full = false;    // no full optimisation: only folding
  bool no_settle = false;  // no exact-mode settling and no whole fold
};

Compile_Switches switches_for(Context_Kind kind) {
  Compile_Switches s;
  if (kind == MAIN_CONTEXT) {
    s.trace = Parameters::trace || Parameters::trace_plus;
    s.parse = Parameters::parse || Parameters::parse_plus;
    s.traceopt = Parameters::traceopt || Parameters::traceopt_plus;
    s.no_full = Parameters::nooptimise_minus;
    s.no_settle = Parameters::nooptimise_plus;
    return s;
  }
  s.trace = Parameters::trace_plus;
  s.parse = Parameters::parse_plus;
  s.traceopt = Parameters::traceopt_plus;
  s.no_full = kind == FILTER_CONTEXT || kind == STRING_OPTION_CONTEXT ? Parameters::nooptimise_minus : true;
  s.no_settle = true;
  return s;
}

void write_compiled_block(const std::string& text) {
  end_output_block(true);
  write_output(text);
  end_output_block(true);
}

template <class Node>
std::string printed(const Node& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}

// Outside quotes: a letter, digit or "_".
bool is_word_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The position in the text where parsing stopped: the text and the remaining input are walked
// back from their ends together; a blank of the text that faces another byte was dropped.
size_t error_position(const std::string& text, std::string_view remaining) {
  size_t i = text.size();
  size_t j = remaining.size();
  size_t dropped = 0;
  while (j > 0 && i > 0) {
    const char t = text[i - 1];
    const char r = remaining[j - 1];
    if (is_white(t) && r != ' ') {
      ++dropped;
    } else {
      --j;
    }
    --i;
  }
  const size_t consumed = remaining.size() + dropped;
  return consumed >= text.size() ? 0 : text.size() - consumed;
}

// The normalised text as the parse input; on failure the input holds the text's tail from the
// offending byte, for the report of the position.
void normalise_into(Parse_Input& remaining, const std::string& text) {
  std::string work = text;
  try {
    remaining = normalise_expression_text(work);
  } catch (const std::runtime_error&) {
    remaining = std::move(work);
    throw;
  }
}

// Runs the parse and check steps; a failure other than a finish outcome is replaced by the
// report of its position (from the check of lengths on, the tree is whole and the report has
// the message only).
// What a list too long for memory reports, while compiling or reserving its scratch space.
constexpr const char* too_long_list_message = "Invalid list length.";

template <class Body>
void guarded(const std::string& text, const Parse_Input& remaining, const std::string& label, Context_Kind kind,
             bool& whole, Body body) {
  const auto report_failure = [&](const char* message) {
    const bool output = kind == OUTPUT_CONTEXT || kind == OUTPUT_LIST_CONTEXT;
    std::ostringstream report;
    write_parse_error_report(report, text, remaining.view(), label, message, !whole && !output, !whole && output);
    throw std::runtime_error(report.str());
  };
  try {
    body();
  } catch (const Finish_Error&) {
    throw;
  } catch (const std::runtime_error& error) {
    report_failure(error.what());
  } catch (const std::length_error&) {
    // A list longer than memory can hold is the user's request, not an internal fault.
    report_failure(too_long_list_message);
  } catch (const std::bad_alloc&) {
    report_failure(too_long_list_message);
  }
}

template <class Ptr, class Entry>
Compile_Result_Of<Ptr>& compile_any(Compile_Result_Of<Ptr>& result, const std::string& text, Entry entry,
                                    const std::string& parse_label, const std::string& error_label,
                                    Context_Kind kind, uint64_t length) {
  if (text.empty()) throw std::runtime_error("Empty expression.");
  const Compile_Switches s = switches_for(kind);
  if (s.trace) {
    print_header_once();
    write_compiled_block("Parsing expression: " + text + "\n");
  } else if (s.parse || (s.traceopt && !s.no_full)) {
    print_header_once();
  }
  Parse_Input remaining(text);
  bool whole = false;
  Ptr& root = result.root;
  root.reset();
  if (kind == MAIN_CONTEXT) written_refusal().clear();
  // On any failure the partly built tree is released; the caller's text is left as it was.
  try {
    guarded(text, remaining, error_label, kind, whole, [&] {
      normalise_into(remaining, text);
      entry(root, remaining, s.trace, kind);
      if (!root) throw std::runtime_error("Unable to parse expression.");
      if (!remaining.empty()) throw std::runtime_error("Expression is unused from here.");
      // The check of calls of user functions without a body joins with the user-function tables.
      ASSERT(root && root->verify());
      whole = true;
      check_whole_length(*root, length);
      const Property_Word word = whole_flags(*root);
      if (Parameters::noread && (word & FLAG_INPUT)) throw std::runtime_error("Invalid input function.");
      if (kind == MAIN_CONTEXT) {
        result.writes_output = (word & (FLAG_OUTPUT | FLAG_PROGRESS)) != 0;
        if (Parameters::exact) {
          if ((Parameters::qnoreset || Parameters::qnoreset_plus) && (word & FLAG_ARRAY_READ))
            throw std::runtime_error(std::string("Invalid option ") +
                                     (Parameters::qnoreset_plus ? "+qnoreset" : "-qnoreset") + ".");
          if ((Parameters::rqnoreset || Parameters::rqnoreset_plus) && (word & FLAG_REAL_ARRAY_READ))
            throw std::runtime_error(std::string("Invalid option ") +
                                     (Parameters::rqnoreset_plus ? "+rqnoreset" : "-rqnoreset") + ".");
        }
      }
      if (kind == MAIN_CONTEXT && Parameters::exact && !s.no_full) note_written_refusal(*root);
      optimise_compiled_expression(root, s.no_full, s.no_settle, s.traceopt, true);
    });
    ASSERT(root && root->verify());
    try {
      reserve_whole(*root);
    } catch (const std::length_error&) {
      throw std::runtime_error(too_long_list_message);
    } catch (const std::bad_alloc&) {
      throw std::runtime_error(too_long_list_message);
    }
    if constexpr (std::is_same_v<Ptr, Expr_Ptr>) {
      if (kind == MAIN_CONTEXT) root->request_prepare_exact();
    }
    if (kind != MAIN_CONTEXT && Parameters::exact && (whole_flags(*root) & FLAG_RANDOM))
      throw std::runtime_error("Random parameter in exact mode.");
  } catch (...) {
    root.reset();
    throw;
  }
  if (s.parse) {
    std::string label = parse_label.substr(0, 10);
    label.resize(10, ' ');
    std::ostringstream line;
    print_tabbed_text(line, label + " -> ", printed(*root));
    std::string piece = line.str();
    if (piece.empty() || piece.back() != '\n') piece += '\n';
    end_output_block(true);
    write_output(piece);
  }
  return result;
}

template <class Ptr>
void optimise_any(Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold) {
  optimising = !no_full;
  if (!no_full) {
    if (trace) write_compiled_block("Optimising expression: " + printed(*root) + "\n");
    if (!no_settle && Parameters::exact) root = root->settle_exact(std::move(root));
    optimise_depth = trace ? 0 : -1;
  }
  if (!Parameters::nofold) root = optimise_root(std::move(root));
  if (optimising) {
    optimise_depth = -1;
    if (trace) end_output_block(true);
    const bool all_kept = (Parameters::noreset || Parameters::noreset_plus) &&
                          (Parameters::qnoreset || Parameters::qnoreset_plus) &&
                          (Parameters::rqnoreset || Parameters::rqnoreset_plus);
    if (whole_fold && !no_settle && !all_kept) {
      root = root->fold_constant(std::move(root));
      if (trace) end_output_block(true);
    }
  }
}

template <class Ptr>
void optimise_body(Ptr& root) {
  optimise_any(root, Parameters::nooptimise_minus, Parameters::nooptimise_plus,
               Parameters::traceopt || Parameters::traceopt_plus, false);
}

}  // namespace

Compile_Result& compile_expression(Compile_Result& result, const std::string& text, Parse_Entry entry,
                                   const std::string& parse_label, const std::string& error_label, Context_Kind kind) {
  return compile_any(result, text, entry, parse_label, error_label, kind, 0);
}

List_Compile_Result& compile_list_expression(List_Compile_Result& result, const std::string& text,
                                             List_Parse_Entry entry, const std::string& parse_label,
                                             const std::string& error_label, Context_Kind kind, uint64_t length) {
  return compile_any(result, text, entry, parse_label, error_label, kind, length);
}

Real_Compile_Result& compile_real_expression(Real_Compile_Result& result, const std::string& text,
                                             Real_Parse_Entry entry, const std::string& parse_label,
                                             const std::string& error_label, Context_Kind kind) {
  return compile_any(result, text, entry, parse_label, error_label, kind, 0);
}

String_Compile_Result& compile_string_expression(String_Compile_Result& result, const std::string& text,
                                                 String_Parse_Entry entry, const std::string& parse_label,
                                                 const std::string& error_label, Context_Kind kind) {
  return compile_any(result, text, entry, parse_label, error_label, kind, 0);
}

Compile_Result compile_main_expression() {
  Compile_Result result;
  compile_expression(result, Parameters::expression_text, parse_full_expression_entry, "Expression", "expression",
                     MAIN_CONTEXT);
  return result;
}

void compile_function_definition(const std::string& text, Definition_Entry entry, const std::string& error_label,
                                 Context_Kind kind) {
  if (text.empty()) throw std::runtime_error("Empty expression.");
  if (Parameters::trace_plus) write_compiled_block("Parsing expression: " + text + "\n");
  Parse_Input remaining(text);
  bool whole = false;
  guarded(text, remaining, error_label, CONSTANT_CONTEXT, whole, [&] {
    normalise_into(remaining, text);
    entry(remaining, Parameters::trace_plus, kind);
    if (!remaining.empty()) throw std::runtime_error("Expression is unused from here.");
  });
}

void optimise_compiled_expression(Expr_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold) {
  optimise_any(root, no_full, no_settle, trace, whole_fold);
}
void optimise_compiled_expression(List_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold) {
  optimise_any(root, no_full, no_settle, trace, whole_fold);
}
void optimise_compiled_expression(Real_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold) {
  optimise_any(root, no_full, no_settle, trace, whole_fold);
}
void optimise_compiled_expression(String_Ptr& root, bool no_full, bool no_settle, bool trace, bool whole_fold) {
  optimise_any(root, no_full, no_settle, trace, whole_fold);
}

const std::string& main_written_refusal() { return written_refusal(); }

void optimise_function_body(Expr_Ptr& root) { optimise_body(root); }
void optimise_function_body(List_Ptr& root) { optimise_body(root); }
void optimise_function_body(Real_Ptr& root) { optimise_body(root); }
void optimise_function_body(String_Ptr& root) { optimise_body(root); }

std::string normalise_expression_text(std::string& text) {
  std::string result;
  result.reserve(text.size());
  char quote = 0;
  bool word = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
    const unsigned char u = static_cast<unsigned char>(text[k]);
    if (c == '\'' || c == '"') {
      result += c;
      word = false;
      if (quote == 0)
        quote = c;
      else if (quote == c)
        quote = 0;
    } else if (is_white(c)) {
      text[k] = ' ';
      if (quote) result += ' ';
    } else if (u >= 0x20 && u < 0x7f) {
      if (quote) {
        result += text[k];
      } else if (is_word_byte(c)) {
        if (word && k > 0 && text[k - 1] == ' ') {
          text.erase(0, k - 1);
          throw std::runtime_error("Invalid space.");
        }
        result += c;
        word = true;
      } else {
        result += c;
        word = false;
      }
    } else {
      text.erase(0, k);
      throw std::runtime_error("Invalid character.");
    }
  }
  return result;
}

void write_parse_error_report(std::ostream& out, const std::string& text, std::string_view remaining,
                              const std::string& label, const std::string& message, bool picture, bool number) {
  out << "Invalid " << label << ": " << message << '\n';
  const size_t position = remaining.empty() ? text.size() : error_position(text, remaining);
  if (picture) {
    out << "Parsing expression at position:\n\n";
    print_error_position(out, text, position);
  } else if (number) {
    out << position;
  }
}

void clear_output_expressions() {
  while (!string_output_expressions_.empty()) string_output_expressions_.pop_back();
  while (!real_output_expressions_.empty()) real_output_expressions_.pop_back();
  while (!list_output_expressions_.empty()) list_output_expressions_.pop_back();
  while (!integer_output_expressions_.empty()) integer_output_expressions_.pop_back();
}
