// Reports of problems ("Error: ", "Program Error: ", "Unknown Error.", "Warning: ") and the
// display of an input line with a caret under the position of an error.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// Writes one report as a block of its own, to the current output or to standard error.
void write_message(bool to_standard_error, std::string text);

void print_error(const std::string& message);
void print_program_error(const std::string& message);
void print_unknown_error();
void print_warning(const std::string& text);

// Writes the line cut into pieces of the wrap width with a caret under the position
// (counted from 0). Nothing follows the last piece or the caret line: the caller ends the line.
void print_error_position(std::ostream& stream, std::string_view line, std::size_t position);
