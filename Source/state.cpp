// State-file value writers and readers.
#include "state.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "expr_root.h"
#include "utilities.h"

std::string state_file_error_text(const std::string& detail) {
  return std::string("Invalid ") + "state" + " file" + ": " + detail;
}

namespace {

[[noreturn]] void fail_state(const char* detail) {
  throw std::logic_error(state_file_error_text(detail));
}

// Reads the rest of a line after its digits: a line feed, optionally after one carriage return.
bool at_line_end(std::istream& in, int c) {
  if (c == '\r') c = in.get();
  return c == '\n';
}

}  // namespace

std::ostream& write_state_integer(std::ostream& out, int64_t value) { return out << value << '\n'; }

std::ostream& write_state_unsigned(std::ostream& out, uint64_t value) { return out << value << '\n'; }

std::ostream& write_state_logical(std::ostream& out, bool value) { return out << (value ? "1\n" : "0\n"); }

std::ostream& write_state_real(std::ostream& out, double value) {
  return out << real_to_shortest_string(value) << '\n';
}

std::ostream& write_state_string(std::ostream& out, const std::string& text) {
  write_state_unsigned(out, text.size());
  out << text;
  if (!text.empty() && text.back() != '\n') out << '\n';
  return out;
}

std::ostream& write_state_name(std::ostream& out, const char* name) { return write_state_string(out, name); }

namespace {

template <class Node>
std::ostream& write_node(std::ostream& out, const std::unique_ptr<Node>& node) {
  if (node)
    node->write_state(out);
  else
    write_state_string(out, "");
  return out;
}

}  // namespace

std::ostream& write_state_expression(std::ostream& out, const std::unique_ptr<Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_list_expression(std::ostream& out, const std::unique_ptr<List_Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_real_expression(std::ostream& out, const std::unique_ptr<Real_Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_string_expression(std::ostream& out,
                                            const std::unique_ptr<String_Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_any_expression(std::ostream& out, const Any_Expression& holder) {
  if (holder.expr_) return write_state_expression(write_state_unsigned(out, 1), holder.expr_);
  if (holder.list_) return write_state_list_expression(write_state_unsigned(out, 2), holder.list_);
  if (holder.real_) return write_state_real_expression(write_state_unsigned(out, 3), holder.real_);
  if (holder.string_) return write_state_string_expression(write_state_unsigned(out, 4), holder.string_);
  return write_state_unsigned(out, 0);
}

std::istream& read_state_integer(std::istream& in, int64_t& value) {
  int c = in.get();
  const bool negative = c == '-';
  if (negative) c = in.get();
  uint64_t magnitude = 0;
  bool digits = false;
  for (;; c = in.get()) {
    if (c >= '0' && c <= '9') {
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      if (magnitude > 922337203685477580ULL || magnitude * 10 + digit > 9223372036854775807ULL)
        fail_state("Invalid number.");
      magnitude = magnitude * 10 + digit;
      digits = true;
    } else if (digits && at_line_end(in, c)) {
      break;
    } else {
      fail_state("Invalid number.");
    }
  }
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return in;
}

std::istream& read_state_unsigned(std::istream& in, uint64_t& value) {
  uint64_t result = 0;
  bool digits = false;
  for (int c = in.get();; c = in.get()) {
    if (c >= '0' && c <= '9') {
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      if (result > 1844674407370955161ULL || result * 10 + digit < result * 10) fail_state("Invalid number.");
      result = result * 10 + digit;
      digits = true;
    } else if (digits && at_line_end(in, c)) {
      break;
    } else {
      fail_state("Invalid number.");
    }
  }
  value = result;
  return in;
}

std::istream& read_state_logical(std::istream& in, bool& value) {
  const int c = in.get();
  if ((c != '0' && c != '1') || !at_line_end(in, in.get())) fail_state("Invalid logical value.");
  value = c == '1';
  return in;
}

std::istream& read_state_real(std::istream& in, double& value) {
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  value = string_to_real(line, true);
  return in;
}

std::istream& read_state_string(std::istream& in, std::string& text) {
  uint64_t length = 0;
  read_state_unsigned(in, length);
  text.clear();
  std::string line;
  while (text.size() < length) {
    // A missing line at the end of the input cannot complete the string.
    if (!std::getline(in, line)) fail_state("Invalid string.");
    text += line;
    if (text.size() < length) text += '\n';
    if (text.size() > length) fail_state("Invalid string.");
  }
  return in;
}
