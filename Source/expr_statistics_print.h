// The printed form of a built-in call: its name, then its operands in parentheses, separated by
// "," without blanks ("name()" without operands).
#pragma once

#include <ostream>

template <class Base, class Self>
std::ostream& print_builtin_call(std::ostream& out, const char* name, const Self& self) {
  out << name << "(";
  if constexpr (requires { Base::visit_operands(self, [](const auto&) {}); }) {
    const char* separator = "";
    Base::visit_operands(self, [&](const auto& operand) {
      out << separator;
      operand->print(out);
      separator = ",";
    });
  }
  return out << ")";
}
