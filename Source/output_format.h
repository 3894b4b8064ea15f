// Printed forms of values: reals under the real output options, strings as expressions of the
// language, and tab-separated texts flowed into lines no wider than the wrap width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// Writes x under -precision, +precision, -fixed and +fixed, or as the shortest exact text when
// full is set. NaN and infinities throw std::logic_error "Invalid real number." first.
std::ostream& write_real(std::ostream& stream, double x, bool full);
// The text that write_real writes for x on a fresh stream.
std::string real_to_string(double x, bool full);
// The same with a PADDING_MARK in place of the padding (below): for texts that go to a file.
std::string real_to_marked_text(double x, bool full);

// -fixed with more figures than the stream library gives: the remaining trailing zeros, as many
// as padding_length() (0 otherwise), go out in pieces. Into an in-memory text write_real puts
// one PADDING_MARK in their place, so that their number costs no memory; write_padded_text
// writes such a text to a file with the zeros, and expand_padding writes them into the text.
inline constexpr char PADDING_MARK = '\x1f';
std::uint64_t padding_length();
void write_zeros(std::ostream& stream, std::uint64_t count);
void write_padded_text(std::ostream& stream, std::string_view text);
std::string expand_padding(std::string text);
// The length of that text without the full flag.
std::size_t real_text_width(double x);

// An expression of the language that yields the text ("#" joins, nline gives line ends).
std::string escape_string_literal(std::string_view text);
// The quoted form of a text without line ends.
std::string quote_string_piece(std::string_view text);
// Writes the text as an expression, in parentheses ("$(" with -parseopt) when it is a join.
std::ostream& print_string_literal(std::ostream& stream, std::string_view text);

// Writes the prefix and the text, its tab-separated fields flowed into lines of the wrap width;
// continuation lines are indented by the prefix's length.
void print_tabbed_text(std::ostream& stream, const std::string& prefix, std::string_view text);
// Writes a line without trailing tabs (and blanks under -trim), tabs as blanks, and a line end.
void write_tabbed_line(std::ostream& stream, std::string line);
