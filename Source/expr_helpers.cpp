// Shared printers and message builders of the node families.
#include "expr_helpers.h"

#include <ostream>
#include <stdexcept>

#include "options.h"

std::ostream& print_typed_operand(std::ostream& out, const Print_Item& item) {
  if (Parameters::parseopt && item.mark_) out << '$';
  if (item.expr_) return print_operand(out, **item.expr_, 0, true);
  if (item.list_) return print_list_operand(out, **item.list_, 0, true);
  if (item.real_) return print_real_operand(out, **item.real_, 0, true);
  if (item.string_) return print_string_operand(out, **item.string_, 0, true);
  return out << item.text_;
}

namespace {

template <class Node>
std::ostream& print_any_operand(std::ostream& out, const Node& operand, char marker, bool force) {
  if (!force && operand.is_assignment()) return operand.print(out);
  if (marker != 0) out << '~' << marker;
  out << '[';
  operand.print(out);
  return out << ']';
}

}  // namespace

std::ostream& print_operand(std::ostream& out, const Expression& operand, char marker, bool force) {
  return print_any_operand(out, operand, marker, force);
}

std::ostream& print_list_operand(std::ostream& out, const List_Expression& operand, char marker, bool force) {
  return print_any_operand(out, operand, marker, force);
}

std::ostream& print_real_operand(std::ostream& out, const Real_Expression& operand, char marker, bool force) {
  return print_any_operand(out, operand, marker, force);
}

std::ostream& print_string_operand(std::ostream& out, const String_Expression& operand, char marker,
                                   bool force) {
  return print_any_operand(out, operand, marker, force);
}

std::ostream& print_number_operand(std::ostream& out, int64_t value, bool bracket, bool show_zero) {
  const bool brackets = value < 0 || bracket;
  if (brackets) out << '[';
  if (value != 0 || show_zero)
    out << value;
  else
    out << '~';
  if (brackets) out << ']';
  return out;
}

std::ostream& print_number_list(std::ostream& out, const std::string& prefix,
                                std::vector<int64_t>::const_iterator first,
                                std::vector<int64_t>::const_iterator last, bool wrap) {
  const uint64_t width = Parameters::wrap_width;
  out << prefix << '{';
  uint64_t column = prefix.size() + 1;
  for (auto element = first; element != last; ++element) {
    const std::string text = std::to_string(*element);
    const bool is_last = element + 1 == last;
    const uint64_t piece = text.size() + (is_last ? 0 : 1);
    column += piece;
    if (wrap && column > width) {
      out << '\n' << std::string(prefix.size() + 1, ' ');
      column = prefix.size() + 1 + piece;
    }
    out << text;
    if (!is_last) out << ',';
  }
  if (wrap && column >= width) out << '\n' << std::string(prefix.size(), ' ');
  out << '}';
  if (wrap) out << '\n';
  return out;
}

std::string invalid_variable_message(char letter, uint64_t number) {
  if (letter == 0) return "Invalid variable.";
  std::string message = std::string("Invalid variable ") + letter;
  if (number <= 9) message += static_cast<char>('0' + number);
  return message + ".";
}

std::string invalid_multi_variable_message(char letter, const std::vector<uint64_t>& digits) {
  std::string message = std::string("Invalid variable ") + letter;
  for (const uint64_t digit : digits) message += static_cast<char>('0' + digit % 10);
  return message + ".";
}

std::string invalid_variable_number_message(char letter, int64_t number) {
  std::string message = std::string("Invalid variable ") + letter;
  if (number >= 0) message += std::to_string(number);
  return message + ".";
}

std::string invalid_constant_digit_message(char letter, uint64_t number) {
  if (letter == 0 || number > 9) return "Invalid constant.";
  return std::string("Invalid constant ") + letter + static_cast<char>('0' + number) + ".";
}

std::string exact_mode_message(const std::string& name, bool flag, const std::string& prefix) {
  const char* tail = flag ? "cannot be used in that way in exact mode." : "is not allowed in exact mode.";
  if (name.empty()) return prefix + tail;
  return prefix + name + " " + tail;
}

void throw_operator_exact_mode_error(const std::string& name, bool flag) {
  throw std::runtime_error(exact_mode_message(name, flag, "Operator "));
}
