// The constant help tables behind the help options: options, constant-definition options,
// short aliases, the built-in functions of the four value types, the weighted terms, the forms
// of names usable in expressions and the codes of the output strings. Every cell is a
// NUL-terminated UTF-8 byte string ("" when empty); rows stand in listing order. The tables
// are constant arrays, so they exist before any code runs and are never written.
#pragma once

#include <span>
#include <string_view>

struct Option_Help_Row {
  const char* sign;      // "-", "+", "-[ilrs]", "+[ilrs]", "-§" or "+§"
  const char* name;
  const char* argument;  // "", "(+1)", "(+2)", "(+3)" or "(+2n+1)"
  const char* help;      // for a short alias: the long form it stands for
};

struct Function_Help_Row {
  const char* name;
  const char* number;    // number part: "", "$", "$§", "$..$", "[i]", "[i][j]", "$[i]", ...
  const char* argument;  // "(i)", "(v,i)", "(s...)", "()"
  const char* help;
  const char* keywords;  // comma-separated, no blanks
};

struct Weighted_Term_Help_Row {
  const char* name;
  const char* first;          // "[i]", "[v]", ...
  const char* first_word;     // connecting word or ""
  const char* second;
  const char* second_word;
  const char* third;
  const char* help;
  const char* keywords;
};

struct Variable_Help_Row {
  const char* pattern;  // padded with blanks to 12 characters
  const char* type;     // "Integer", "List   ", "Real   " or "String "
  const char* kind;
  const char* meaning;
};

struct Format_Code_Help_Row {
  const char* code;
  const char* description;
};

std::span<const Option_Help_Row> option_help();
std::span<const Option_Help_Row> constant_option_help();
std::span<const Option_Help_Row> short_option_help();
std::span<const Function_Help_Row> integer_function_help();
std::span<const Function_Help_Row> list_function_help();
std::span<const Function_Help_Row> real_function_help();
std::span<const Function_Help_Row> string_function_help();
std::span<const Weighted_Term_Help_Row> weighted_term_help();
std::span<const Weighted_Term_Help_Row> list_weighted_term_help();
std::span<const Variable_Help_Row> variable_help();
std::span<const Format_Code_Help_Row> format_code_help();

// True when `name` is the name cell of a row of option_help (the sign is not compared).
bool is_option_name(std::string_view name);
// True when `name` is the name of a built-in function of any value type, or the name or a
// connecting word of a weighted term (the empty name included: some word cells are empty).
bool is_builtin_name(std::string_view name);
