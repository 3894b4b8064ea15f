// Values in the state file: one value per line. Writers append to the state output and return
// it; readers check every character and fail with a std::logic_error carrying the state-file
// error text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class Expression;
class List_Expression;
class Real_Expression;
class String_Expression;
struct Any_Expression;

// "Invalid state file: " followed by the detail.
std::string state_file_error_text(const std::string& detail);

std::ostream& write_state_integer(std::ostream& out, int64_t value);
std::ostream& write_state_unsigned(std::ostream& out, uint64_t value);
std::ostream& write_state_logical(std::ostream& out, bool value);
std::ostream& write_state_real(std::ostream& out, double value);
std::ostream& write_state_string(std::ostream& out, const std::string& text);
std::ostream& write_state_name(std::ostream& out, const char* name);

// A node's write_state, or the empty string (the single line 0) for an empty pointer.
std::ostream& write_state_expression(std::ostream& out, const std::unique_ptr<Expression>& node);
std::ostream& write_state_list_expression(std::ostream& out, const std::unique_ptr<List_Expression>& node);
std::ostream& write_state_real_expression(std::ostream& out, const std::unique_ptr<Real_Expression>& node);
std::ostream& write_state_string_expression(std::ostream& out,
                                            const std::unique_ptr<String_Expression>& node);
// A kind line (1 integer, 2 list, 3 real, 4 string) and the first set node, or 0 alone.
std::ostream& write_state_any_expression(std::ostream& out, const Any_Expression& holder);

std::istream& read_state_integer(std::istream& in, int64_t& value);
std::istream& read_state_unsigned(std::istream& in, uint64_t& value);
std::istream& read_state_logical(std::istream& in, bool& value);
std::istream& read_state_real(std::istream& in, double& value);
std::istream& read_state_string(std::istream& in, std::string& text);
