// The real logical operators: short-circuit evaluation, the exact-mode digits of a second
// operand left out, and the rewrites by the first operand's bounds.
#include "expr_real_logic.h"

#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_real_conditionals.h"
#include "expr_real_operators.h"
#include "expr_sequence.h"

using namespace real_rewrite;
using namespace real_choice_detail;

namespace {

std::ostream& print_logic(std::ostream& out, const auto& first, const char* symbol, const Real_Expression& second) {
  out << '(';
  print_first_operand(out, first);
  out << symbol;
  second.print(out);
  return out << ')';
}

}  // namespace

// ---- x&y and x|y ------------------------------------------------------------------------------

template <class Derived, class Base, bool is_or>
bool Real_Short_Circuit<Derived, Base, is_or>::is_deterministic() const {
  const auto& f = *first_of(*this);
  if (!f.is_deterministic()) return false;
  if (is_or ? first_never_zero(f) : first_always_zero(f)) return true;
  return second_of(*this)->is_deterministic();
}

template <class Derived, class Base, bool is_or>
double Real_Short_Circuit<Derived, Base, is_or>::evaluate() {
  if ((first_of(*this)->evaluate() != 0) == is_or) return is_or ? 1.0 : 0.0;
  return second_of(*this)->evaluate() != 0 ? 1.0 : 0.0;
}

template <class Derived, class Base, bool is_or>
double Real_Short_Circuit<Derived, Base, is_or>::evaluate_exact(int64_t& iteration, int64_t& number) {
  auto& y = *second_of(*this);
  if ((first_of(*this)->evaluate_exact(iteration, number) != 0) != is_or)
    return y.evaluate_exact(iteration, number) != 0 ? 1.0 : 0.0;
  skip_operand_outcomes(y, iteration, number);
  return is_or ? 1.0 : 0.0;
}

template <class Derived, class Base, bool is_or>
bool Real_Short_Circuit<Derived, Base, is_or>::never_returns() const {
  return first_of(*this)->never_returns();
}

template <class Derived, class Base, bool is_or>
std::ostream& Real_Short_Circuit<Derived, Base, is_or>::print(std::ostream& out) const {
  return print_logic(out, *first_of(*this), is_or ? "|" : "&", *second_of(*this));
}

// and: a first operand never 0 leaves boolean(y), one always 0 is the result itself (its value
// is 0, or real(i) for an integer). or: never 0 gives 1, always 0 leaves boolean(y).
template <class Derived, class Base, bool is_or>
Real_Ptr Real_Short_Circuit<Derived, Base, is_or>::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  auto& f = first_of(*this);
  if (first_never_zero(*f)) {
    if (is_or) return real_constant_after(std::move(f), 1.0);
    return real_sequence_of(std::move(f), real_truth(std::move(second_of(*this))));
  }
  if (first_always_zero(*f)) {
    if (is_or) return real_sequence_of(std::move(f), real_truth(std::move(second_of(*this))));
    if constexpr (integer_first<Base>)
      return optimise_real_expression(integer_as_real(std::move(f)));
    else
      return std::move(f);
  }
  return Base::optimise(std::move(ptr));
}

template class Real_Short_Circuit<Real_And_Expr, Double_Real_Expression, false>;
template class Real_Short_Circuit<Real_Expr_And_Expr, Expr_Mixed_Real_Expression, false>;
template class Real_Short_Circuit<Real_Or_Expr, Double_Real_Expression, true>;
template class Real_Short_Circuit<Real_Expr_Or_Expr, Expr_Mixed_Real_Expression, true>;

// ---- x^y --------------------------------------------------------------------------------------

template <class Derived, class Base>
double Real_Exclusive_Or<Derived, Base>::evaluate() {
  const bool a = first_of(*this)->evaluate() != 0;
  return a != (second_of(*this)->evaluate() != 0) ? 1.0 : 0.0;
}

template <class Derived, class Base>
double Real_Exclusive_Or<Derived, Base>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const bool a = first_of(*this)->evaluate_exact(iteration, number) != 0;
  return a != (second_of(*this)->evaluate_exact(iteration, number) != 0) ? 1.0 : 0.0;
}

template <class Derived, class Base>
std::ostream& Real_Exclusive_Or<Derived, Base>::print(std::ostream& out) const {
  return print_logic(out, *first_of(*this), "^", *second_of(*this));
}

template <class Derived, class Base>
Any_Expression Real_Exclusive_Or<Derived, Base>::side_effects(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return real_effects_of_both(std::move(first_of(*this)), std::move(second_of(*this)));
}

template <class Derived, class Base>
Real_Ptr Real_Exclusive_Or<Derived, Base>::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  auto& f = first_of(*this);
  if (first_never_zero(*f)) return real_sequence_of(std::move(f), real_logical_not(std::move(second_of(*this))));
  if (first_always_zero(*f)) return real_sequence_of(std::move(f), real_truth(std::move(second_of(*this))));
  return Base::optimise(std::move(ptr));
}

template class Real_Exclusive_Or<Real_Xor_Expr, Double_Real_Expression>;
template class Real_Exclusive_Or<Real_Expr_Xor_Expr, Expr_Mixed_Real_Expression>;
