// Helpers shared by node families: the printers of operands, number parameters and constant
// lists, the builders of variable, constant and exact-mode messages, and the clone helpers that
// rebuild a node from a copy of its digit vector through the class's constructor.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "expr_root.h"

// One piece of a node's printed form: the first given node of the four kinds, else the text.
// A marked piece opens a node that -parseopt shows with "$" as the optimiser's work.
struct Print_Item {
  Print_Item(const char* text, bool mark = false) : text_(text), mark_(mark) {}
  Print_Item(const Expr_Ptr& node, bool mark = false) : expr_(&node), mark_(mark) {}
  Print_Item(const List_Ptr& node, bool mark = false) : list_(&node), mark_(mark) {}
  Print_Item(const Real_Ptr& node, bool mark = false) : real_(&node), mark_(mark) {}
  Print_Item(const String_Ptr& node, bool mark = false) : string_(&node), mark_(mark) {}

  const Expr_Ptr* expr_ = nullptr;
  const List_Ptr* list_ = nullptr;
  const Real_Ptr* real_ = nullptr;
  const String_Ptr* string_ = nullptr;
  const char* text_ = "";
  bool mark_ = false;
};

std::ostream& print_typed_operand(std::ostream& out, const Print_Item& item);

// An operand in brackets, "[" operand "]", after "~" and the marker when one is given. Without
// force an assignment prints itself alone, since it prints its own parentheses.
std::ostream& print_operand(std::ostream& out, const Expression& operand, char marker = 0, bool force = false);
std::ostream& print_list_operand(std::ostream& out, const List_Expression& operand, char marker = 0,
                                 bool force = false);
std::ostream& print_real_operand(std::ostream& out, const Real_Expression& operand, char marker = 0,
                                 bool force = false);
std::ostream& print_string_operand(std::ostream& out, const String_Expression& operand, char marker = 0,
                                   bool force = false);

// A number parameter: in brackets when negative or asked for, "~" for 0 unless show_zero.
std::ostream& print_number_operand(std::ostream& out, int64_t value, bool bracket = false, bool show_zero = false);

// prefix "{" elements separated by "," "}"; with wrap, lines break at the output wrap width.
std::ostream& print_number_list(std::ostream& out, const std::string& prefix,
                                std::vector<int64_t>::const_iterator first,
                                std::vector<int64_t>::const_iterator last, bool wrap);

// Messages that name a variable or a constant; letter 0 means no letter.
std::string invalid_variable_message(char letter, uint64_t number);
std::string invalid_multi_variable_message(char letter, const std::vector<uint64_t>& digits);
std::string invalid_variable_number_message(char letter, int64_t number);
std::string invalid_constant_digit_message(char letter, uint64_t number);

// prefix + name + " " + tail, or prefix + tail for an empty name; the tail is "cannot be used
// in that way in exact mode." with the flag and "is not allowed in exact mode." without.
std::string exact_mode_message(const std::string& name, bool flag, const std::string& prefix);
[[noreturn]] void throw_operator_exact_mode_error(const std::string& name, bool flag);

// Clone helpers: copy the node's digit vector (and operand or value), then let the factory
// build the node through its constructor, so that a clone repeats the constructor's checks.
// Factories are called as factory(out, digits, ...) and store the new node in out.
template <class Ptr, class Node, class Factory>
void clone_multi_digit_single_list(Ptr& out, const Node& node, Factory factory) {
  std::vector<uint64_t> digits(node.digits_);
  auto operand = node.list_->clone();
  factory(out, std::move(digits), std::move(operand));
}

template <class Ptr, class Node, class Factory>
void clone_multi_digit_single_real(Ptr& out, const Node& node, Factory factory) {
  std::vector<uint64_t> digits(node.digits_);
  auto operand = node.real_->clone();
  factory(out, std::move(digits), std::move(operand));
}

template <class Ptr, class Factory>
void clone_constant_list_assign(Ptr& out, const std::vector<int64_t>& values, Factory factory) {
  factory(out, std::vector<int64_t>(values));
}

template <class Ptr, class Factory>
void clone_constant_list_assign(Ptr& out, uint64_t digit, const std::vector<int64_t>& values, Factory factory) {
  factory(out, digit, std::vector<int64_t>(values));
}

template <class Ptr, class Node, class Factory>
void clone_multi_real_number(Ptr& out, const Node& node, Factory factory) {
  factory(out, std::vector<uint64_t>(node.digits_), node.number_);
}

template <class Ptr, class Node, class Factory>
void clone_real_multi_digit(Ptr& out, const Node& node, Factory factory) {
  factory(out, std::vector<uint64_t>(node.digits_));
}

template <class Ptr, class Node, class Factory>
void clone_string_multi_digit(Ptr& out, const Node& node, Factory factory) {
  factory(out, std::vector<uint64_t>(node.digits_));
}
