// The user output of -output and +output: a text of plain characters and "%" codes that is
// checked once at initialisation (its embedded expressions compiled, the lengths of bracketed
// texts and the shapes of loops recorded in the stores of compile.h) and printed once by the
// report, walking the same text again with those records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Set when the user output begins to print; never cleared. The results writers stop separating
// their sections with a block end from then on.
inline bool user_output_printed_ = false;

// Checks the whole option text, compiles its expressions and sets the use flags the codes need;
// a fault throws std::runtime_error with the text and a caret under the fault.
void parse_output_options();

// Prints the user output; true when the text built was not empty.
bool write_user_output();

// ---- Shared by the scanner and the printer ----

// The byte at p, or 0 at and beyond end (the end of the text or of a group).
inline char output_char_at(const std::string& text, size_t p, size_t end) { return p < end ? text[p] : '\0'; }
inline bool is_output_digit(char c) { return c >= '0' && c <= '9'; }
inline char lower_output_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A number of the output text: with signed, an optional "+" or "-"; then a digit and any run of
// digits and underscores (ignored). False, with p where the fault is, when no digit comes or
// the magnitude passes 9223372036854775807.
bool read_output_number(const std::string& text, size_t& p, size_t end, bool signed_number, int64_t& value);
