// The real conditionals p?a:b, x?:y and x??y, each with a real first operand and, as the
// optimiser builds them from a converted integer, with an integer first operand. Only the first
// operand is evaluated every time; in exact mode an operand left out still consumes its digits
// of the enumeration index.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <type_traits>

#include "expr_base.h"

namespace real_choice_detail {

// The first and second operands of a two-operand node with a real or an integer first operand.
template <class Node>
inline constexpr bool integer_first = std::is_base_of_v<Expr_Mixed_Real_Expression, Node> ||
                                      std::is_base_of_v<Expr_Double_Real_Expression, Node>;

template <class Node>
auto& first_of(Node& node) {
  if constexpr (std::is_base_of_v<Expr_Mixed_Real_Expression, Node> ||
                std::is_base_of_v<Expr_Double_Real_Expression, Node>)
    return node.expr_;
  else
    return node.real1_;
}

template <class Node>
auto& second_of(Node& node) {
  if constexpr (std::is_base_of_v<Expr_Mixed_Real_Expression, Node>)
    return node.real_;
  else if constexpr (std::is_base_of_v<Expr_Double_Real_Expression, Node>)
    return node.real1_;
  else
    return node.real2_;
}

// The third operand of a full conditional.
template <class Node>
auto& third_of(Node& node) {
  if constexpr (std::is_base_of_v<Expr_Double_Real_Expression, Node>)
    return node.real2_;
  else
    return node.real3_;
}

// Bounds of a first operand of either kind, as reals.
template <class First>
double first_lower(const First& f) { return static_cast<double>(f.lower_bound()); }
template <class First>
double first_upper(const First& f) { return static_cast<double>(f.upper_bound()); }
template <class First>
bool first_never_zero(const First& f) { return f.lower_bound() > 0 || f.upper_bound() < 0; }
template <class First>
bool first_always_zero(const First& f) { return f.lower_bound() == 0 && f.upper_bound() == 0; }

// A first operand as printed inside the node: an integer one in brackets.
std::ostream& print_first_operand(std::ostream& out, const Expression& first);
std::ostream& print_first_operand(std::ostream& out, const Real_Expression& first);

}  // namespace real_choice_detail

// p?a:b: a when p is not 0, else b.
template <class Derived, class Base>
class Real_Full_Conditional : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  bool never_returns() const override;
  std::ostream& print(std::ostream& out) const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

// x?:y (is_other false): x unless it is 0, then y. x??y (is_other true): y when x is not 0,
// else 0.
template <class Derived, class Base, bool is_other>
class Real_Half_Conditional : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  bool never_returns() const override;
  std::ostream& print(std::ostream& out) const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
};

class Real_Conditional_Expr : public Real_Full_Conditional<Real_Conditional_Expr, Triple_Real_Expression> {
 public:
  static constexpr const char* state_name = ":?:::";
  using Real_Full_Conditional::Real_Full_Conditional;
};

class Real_Expr_Conditional_Expr
    : public Real_Full_Conditional<Real_Expr_Conditional_Expr, Expr_Double_Real_Expression> {
 public:
  static constexpr const char* state_name = ".?:::";
  using Real_Full_Conditional::Real_Full_Conditional;
};

class Real_Part_Conditional_Expr
    : public Real_Half_Conditional<Real_Part_Conditional_Expr, Double_Real_Expression, false> {
 public:
  static constexpr const char* state_name = ":?::";
  using Real_Half_Conditional::Real_Half_Conditional;
};

class Real_Part_Expr_Conditional_Expr
    : public Real_Half_Conditional<Real_Part_Expr_Conditional_Expr, Expr_Mixed_Real_Expression, false> {
 public:
  static constexpr const char* state_name = ".?::";
  using Real_Half_Conditional::Real_Half_Conditional;
};

class Real_Other_Conditional_Expr
    : public Real_Half_Conditional<Real_Other_Conditional_Expr, Double_Real_Expression, true> {
 public:
  static constexpr const char* state_name = ":??:";
  using Real_Half_Conditional::Real_Half_Conditional;
};

class Real_Expr_Other_Conditional_Expr
    : public Real_Half_Conditional<Real_Expr_Other_Conditional_Expr, Expr_Mixed_Real_Expression, true> {
 public:
  static constexpr const char* state_name = ".??:";
  using Real_Half_Conditional::Real_Half_Conditional;
};
