// The real conditionals: values, the exact-mode digits of the branch left out, bounds and the
// rewrites by the first operand's bounds.
#include "expr_real_conditionals.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "expr_helpers.h"
#include "expr_real_operators.h"
#include "optimise_entries.h"

using namespace real_rewrite;
using namespace real_choice_detail;

namespace real_choice_detail {

std::ostream& print_first_operand(std::ostream& out, const Expression& first) {
  return print_operand(out, first, 0, true);
}

std::ostream& print_first_operand(std::ostream& out, const Real_Expression& first) { return first.print(out); }

}  // namespace real_choice_detail

namespace {

// The operand that stands for a first operand whose value is not 0 and is yielded: a real
// first operand itself, an integer one converted.
Real_Ptr first_as_real(Real_Ptr x) { return x; }
Real_Ptr first_as_real(Expr_Ptr i) { return optimise_real_expression(integer_as_real(std::move(i))); }

// Whether an operand without property bits evaluates to +0 now; a failure counts as no.
bool evaluates_to_plus_zero(Real_Expression& operand) {
  if (operand.flags() != 0) return false;
  try {
    const double value = operand.evaluate();
    return value == 0 && !std::signbit(value);
  } catch (const std::runtime_error&) {
    return false;
  }
}

template <class Base>
struct Other_Form;
template <>
struct Other_Form<Triple_Real_Expression> {
  using type = Real_Other_Conditional_Expr;
};
template <>
struct Other_Form<Expr_Double_Real_Expression> {
  using type = Real_Expr_Other_Conditional_Expr;
};

}  // namespace

// ---- p?a:b ------------------------------------------------------------------------------------

template <class Derived, class Base>
bool Real_Full_Conditional<Derived, Base>::is_deterministic() const {
  const auto& p = *first_of(*this);
  if (!p.is_deterministic()) return false;
  if (first_never_zero(p)) return second_of(*this)->is_deterministic();
  if (first_always_zero(p)) return third_of(*this)->is_deterministic();
  return second_of(*this)->is_deterministic() && third_of(*this)->is_deterministic();
}

template <class Derived, class Base>
double Real_Full_Conditional<Derived, Base>::evaluate() {
  if (first_of(*this)->evaluate() != 0) return second_of(*this)->evaluate();
  return third_of(*this)->evaluate();
}

template <class Derived, class Base>
double Real_Full_Conditional<Derived, Base>::evaluate_exact(int64_t& iteration, int64_t& number) {
  if (first_of(*this)->evaluate_exact(iteration, number) != 0) {
    const double value = second_of(*this)->evaluate_exact(iteration, number);
    skip_operand_outcomes(*third_of(*this), iteration, number);
    return value;
  }
  skip_operand_outcomes(*second_of(*this), iteration, number);
  return third_of(*this)->evaluate_exact(iteration, number);
}

template <class Derived, class Base>
double Real_Full_Conditional<Derived, Base>::upper_bound() const {
  return std::max(second_of(*this)->upper_bound(), third_of(*this)->upper_bound());
}

template <class Derived, class Base>
double Real_Full_Conditional<Derived, Base>::lower_bound() const {
  return std::min(second_of(*this)->lower_bound(), third_of(*this)->lower_bound());
}

template <class Derived, class Base>
bool Real_Full_Conditional<Derived, Base>::never_returns() const {
  return first_of(*this)->never_returns() ||
         (second_of(*this)->never_returns() && third_of(*this)->never_returns());
}

template <class Derived, class Base>
std::ostream& Real_Full_Conditional<Derived, Base>::print(std::ostream& out) const {
  out << '(';
  print_first_operand(out, *first_of(*this));
  out << '?';
  second_of(*this)->print(out);
  out << ':';
  third_of(*this)->print(out);
  return out << ')';
}

template <class Derived, class Base>
Real_Ptr Real_Full_Conditional<Derived, Base>::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  auto& p = first_of(*this);
  if (first_never_zero(*p)) return real_sequence_of(std::move(p), std::move(second_of(*this)));
  if (first_always_zero(*p)) return real_sequence_of(std::move(p), std::move(third_of(*this)));
  if (evaluates_to_plus_zero(*third_of(*this)))
    return optimise_real_expression(make_node<typename Other_Form<Base>::type>(std::move(p), std::move(second_of(*this))));
  return Base::optimise(std::move(ptr));
}

template class Real_Full_Conditional<Real_Conditional_Expr, Triple_Real_Expression>;
template class Real_Full_Conditional<Real_Expr_Conditional_Expr, Expr_Double_Real_Expression>;

// ---- x?:y and x??y ----------------------------------------------------------------------------

template <class Derived, class Base, bool is_other>
bool Real_Half_Conditional<Derived, Base, is_other>::is_deterministic() const {
  const auto& f = *first_of(*this);
  if (!f.is_deterministic()) return false;
  if (is_other ? first_always_zero(f) : first_never_zero(f)) return true;
  return second_of(*this)->is_deterministic();
}

template <class Derived, class Base, bool is_other>
double Real_Half_Conditional<Derived, Base, is_other>::evaluate() {
  const auto f = first_of(*this)->evaluate();
  if (f != 0) return is_other ? second_of(*this)->evaluate() : static_cast<double>(f);
  return is_other ? 0.0 : second_of(*this)->evaluate();
}

template <class Derived, class Base, bool is_other>
double Real_Half_Conditional<Derived, Base, is_other>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const auto f = first_of(*this)->evaluate_exact(iteration, number);
  auto& y = *second_of(*this);
  if ((f != 0) == is_other) return y.evaluate_exact(iteration, number);
  skip_operand_outcomes(y, iteration, number);
  return is_other ? 0.0 : static_cast<double>(f);
}

template <class Derived, class Base, bool is_other>
double Real_Half_Conditional<Derived, Base, is_other>::upper_bound() const {
  const double y = second_of(*this)->upper_bound();
  return std::max(is_other ? 0.0 : first_upper(*first_of(*this)), y);
}

template <class Derived, class Base, bool is_other>
double Real_Half_Conditional<Derived, Base, is_other>::lower_bound() const {
  const double y = second_of(*this)->lower_bound();
  return std::min(is_other ? 0.0 : first_lower(*first_of(*this)), y);
}

template <class Derived, class Base, bool is_other>
bool Real_Half_Conditional<Derived, Base, is_other>::never_returns() const {
  const auto& f = *first_of(*this);
  if (f.never_returns()) return true;
  return (is_other ? first_never_zero(f) : first_always_zero(f)) && second_of(*this)->never_returns();
}

template <class Derived, class Base, bool is_other>
std::ostream& Real_Half_Conditional<Derived, Base, is_other>::print(std::ostream& out) const {
  out << '(';
  print_first_operand(out, *first_of(*this));
  out << (is_other ? "??" : "?:");
  second_of(*this)->print(out);
  return out << ')';
}

// The first operand decides: its value (x?:y) or y (x??y) when it is never 0, y (x?:y) or its
// value 0 (x??y) when it is always 0.
template <class Derived, class Base, bool is_other>
Real_Ptr Real_Half_Conditional<Derived, Base, is_other>::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  auto& f = first_of(*this);
  if (first_never_zero(*f))
    return is_other ? real_sequence_of(std::move(f), std::move(second_of(*this))) : first_as_real(std::move(f));
  if (first_always_zero(*f))
    return is_other ? first_as_real(std::move(f)) : real_sequence_of(std::move(f), std::move(second_of(*this)));
  return Base::optimise(std::move(ptr));
}

template class Real_Half_Conditional<Real_Part_Conditional_Expr, Double_Real_Expression, false>;
template class Real_Half_Conditional<Real_Part_Expr_Conditional_Expr, Expr_Mixed_Real_Expression, false>;
template class Real_Half_Conditional<Real_Other_Conditional_Expr, Double_Real_Expression, true>;
template class Real_Half_Conditional<Real_Expr_Other_Conditional_Expr, Expr_Mixed_Real_Expression, true>;
