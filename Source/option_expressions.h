// The expression-valued options: every text an option stored for initialisation is compiled in
// the context its option allows, evaluated once, checked, and turned into its setting; also
// the message builders of evaluations and names (those of list lengths are in storage.h).
#pragma once

#include <cstdint>
#include <string>

struct Option_Expression;

// Runs every option expression in command-line order, then the -eval and +eval expressions, the
// weights, the pool and the scale checks. True when an -eval or +eval expression writes output.
bool compile_option_expressions();

// One record; progress carries the count of a +q pair from its count record to its list record.
// Returns the progress value for the next record.
std::int64_t compile_expression_option(const Option_Expression& record, std::int64_t progress);

// "Invalid evaluation: " and the text, or "Invalid evaluation." for an empty text.
std::string invalid_evaluation_message(const std::string& text);
// "Invalid name " and the name, ".".
std::string invalid_name_message(const std::string& name);
