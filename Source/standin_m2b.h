// stand-in: replaced when the owning module lands
// Minimal versions of the function-name stack and of the state-file value writers and readers
// that the integer numerics use, with the names and signatures their owners will provide.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "multi_word.h"

// stand-in: replaced when the owning module lands (function-name stack)
inline std::vector<const std::string*> use_messages_;

// stand-in: replaced when the owning module lands
inline void push_use_message(const std::string& message) { use_messages_.push_back(&message); }

// stand-in: replaced when the owning module lands
inline std::string outermost_use_message(const std::string& default_message) {
  return use_messages_.empty() ? default_message : *use_messages_.front();
}

// stand-in: replaced when the owning module lands (state-file value writers and readers)
inline void write_state_logical(std::ostream& out, bool value) { out << (value ? "1" : "0") << '\n'; }

// stand-in: replaced when the owning module lands
inline void write_state_unsigned(std::ostream& out, uint64_t value) { out << value << '\n'; }

// stand-in: replaced when the owning module lands
inline std::string read_state_line(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) throw std::logic_error("Invalid state file: Invalid number.");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// stand-in: replaced when the owning module lands
inline bool read_state_logical(std::istream& in) {
  const std::string line = read_state_line(in);
  if (line != "0" && line != "1") throw std::logic_error("Invalid state file: Invalid logical value.");
  return line == "1";
}

// stand-in: replaced when the owning module lands
inline uint64_t read_state_unsigned(std::istream& in) {
  const std::string line = read_state_line(in);
  if (line.empty()) throw std::logic_error("Invalid state file: Invalid number.");
  uint64_t value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') throw std::logic_error("Invalid state file: Invalid number.");
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) throw std::logic_error("Invalid state file: Invalid number.");
    value = value * 10 + digit;
  }
  return value;
}

// stand-in: replaced when the owning module lands
inline void write_state_multi_word(std::ostream& out, const Multi_Word_Integer& value) {
  write_state_logical(out, value.sign() != 0);
  write_state_unsigned(out, value.words().size());
  for (uint64_t word : value.words()) write_state_unsigned(out, word);
}

// stand-in: replaced when the owning module lands
inline void read_state_multi_word(std::istream& in, Multi_Word_Integer& value) {
  const bool negative = read_state_logical(in);
  const uint64_t count = read_state_unsigned(in);
  std::vector<uint64_t> words;  // grows word by word: a huge count fails when the lines run out
  for (uint64_t i = 0; i < count; ++i) words.push_back(read_state_unsigned(in));
  value.assign_state(negative, std::move(words));
}
