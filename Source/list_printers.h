// Named braced lists of rationals, reals and texts: a name, "{", the items separated by ",", and
// "}". With wrapping, a line end comes before an item that would take the line past the wrap
// width, continuation lines are indented by the name's length plus 1, the closing brace goes on a
// line of its own under the opening one when the last line has reached the width, and a line end
// follows the brace. Also a list divided by a number and a list cut to its head and tail. The
// printers write to the caller's stream and leave the line state to the caller.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "rational_arithmetic.h"

void write_rational_list(std::ostream& stream, const std::string& name, const std::vector<Rational>& items,
                         bool wrap);
// Reals at normal precision; NaN or an infinity fails with std::logic_error "Invalid real number."
// (what was written before it stays written).
void write_real_list(std::ostream& stream, const std::string& name, const std::vector<double>& reals, bool wrap);
// The list divided by d: negated in place and written as integers for d = -1, as integers for
// d = 1, as reduced rationals (through scratch) otherwise; d = 0 fails with "Invalid list.", an
// element whose quotient does not fit in 64 bits with "Invalid division.".
void write_scaled_list(std::ostream& stream, const std::string& name, std::vector<int64_t>& list,
                       std::vector<Rational>& scratch, int64_t d, bool wrap);
// Reals written in full, each followed by "%" when percent is set.
void write_real_list_text(std::ostream& stream, const std::string& name, const std::vector<double>& reals,
                          bool percent, bool wrap);
// Texts as they are.
void print_named_string_list(std::ostream& stream, const std::string& name, const std::vector<std::string>& texts,
                             bool wrap);
// {first head elements,...,last tail elements}, returning how many elements were left out; the
// whole list when the counts cover it, returning its length; "{...}" for counts of 0, returning 0.
// Negative counts or counts beyond the list fail with "Invalid list length.".
int64_t write_list_abbreviated(std::ostream& stream, const std::vector<int64_t>& list, int64_t head, int64_t tail);
