// stand-in: replaced when the owning module lands
// Minimal versions of the run settings and state-file value readers and writers that the
// random-number generators use, so that they build and test on their own.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>


// stand-in: replaced when the owning module lands
namespace standin_m3a {
[[noreturn]] inline void invalid_state(const char* detail) {
  throw std::logic_error(std::string("Invalid state file: ") + detail);
}

inline bool read_state_line(std::istream& in, std::string& line) {
  line.clear();
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) return false;
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
  }
}

inline std::uint64_t parse_state_magnitude(const std::string& text, std::size_t start, std::uint64_t limit) {
  if (start >= text.size()) invalid_state("Invalid number.");
  std::uint64_t value = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') invalid_state("Invalid number.");
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (value > (limit - digit) / 10) invalid_state("Invalid number.");
    value = value * 10 + digit;
  }
  return value;
}
}  // namespace standin_m3a

// stand-in: replaced when the owning module lands
inline std::ostream& write_state_integer(std::ostream& out, std::int64_t value) { return out << value << '\n'; }

// stand-in: replaced when the owning module lands
inline std::ostream& write_state_unsigned(std::ostream& out, std::uint64_t value) { return out << value << '\n'; }

// stand-in: replaced when the owning module lands
inline std::ostream& write_state_string(std::ostream& out, const std::string& text) {
  out << text.size() << '\n' << text;
  if (!text.empty() && text.back() != '\n') out << '\n';
  return out;
}

// stand-in: replaced when the owning module lands
inline std::istream& read_state_integer(std::istream& in, std::int64_t& value) {
  std::string line;
  if (!standin_m3a::read_state_line(in, line)) standin_m3a::invalid_state("Invalid number.");
  const bool negative = !line.empty() && line[0] == '-';
  const std::uint64_t magnitude = standin_m3a::parse_state_magnitude(line, negative ? 1 : 0, INT64_MAX);
  value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return in;
}

// stand-in: replaced when the owning module lands
inline std::istream& read_state_unsigned(std::istream& in, std::uint64_t& value) {
  std::string line;
  if (!standin_m3a::read_state_line(in, line)) standin_m3a::invalid_state("Invalid number.");
  value = standin_m3a::parse_state_magnitude(line, 0, UINT64_MAX);
  return in;
}

// stand-in: replaced when the owning module lands
inline std::istream& read_state_string(std::istream& in, std::string& text) {
  std::uint64_t length = 0;
  read_state_unsigned(in, length);
  text.clear();
  std::string line;
  while (text.size() < length) {
    if (!standin_m3a::read_state_line(in, line)) standin_m3a::invalid_state("Invalid number.");
    text += line;
    if (text.size() < length) text.push_back('\n');
    if (text.size() > length) standin_m3a::invalid_state("Invalid string.");
  }
  return in;
}
