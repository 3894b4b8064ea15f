// The options section of the state file: the settings that shape the reports and the
// evaluation, written at the end of a run and restored by a later run that loads the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// The number of values the section holds, one after the other without names.
inline constexpr std::size_t options_state_value_count = 180;

// Writes the section's values in their fixed order.
void write_options_state(std::ostream& out);

// Reads the values back into the settings, then checks the restored combination: an invalid
// one fails with std::logic_error "Invalid state file: " and the check's message. A malformed
// value fails with its encoding's state-file error; a negative count with std::runtime_error
// "Invalid number."; a repeated map key with std::runtime_error "Invalid state file: Invalid
// map."; a setting that no option could give (a size beyond the 32-bit option range, the
// position of the real mean power 1 outside the powers) with the state-file error.
void read_options_state(std::istream& in);

// A count of a sequence or map: a signed integer line; a negative one fails with
// std::runtime_error "Invalid number.".
std::int64_t read_state_count(std::istream& in);

// A signed count, then that many strings, then that many pairs of integers, then that many pairs
// of an integer key and a string. Elements are read one by one, so a count larger than the
// file fails at its end without allocating for the count.
std::istream& read_string_vector(std::istream& in, std::vector<std::string>& texts);
std::istream& read_integer_map(std::istream& in, std::map<std::int64_t, std::int64_t>& map);
std::istream& read_name_map(std::istream& in, std::map<std::int64_t, std::string>& map);
