// The real arithmetic operators + - ~ * / %, and what the rewrites of the real operator, logic,
// conditional, accumulate and one-operand function nodes share: the tests on an operand's
// bounds and the builders of the trees that keep every evaluated operand in its place.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "assertion.h"
#include "expr_base.h"

namespace real_rewrite {

// z is always k: both bounds equal k.
inline bool real_fixed_at(const Real_Expression& z, double k) { return z.lower_bound() == k && z.upper_bound() == k; }
inline bool real_fixed_at_zero(const Real_Expression& z) { return real_fixed_at(z, 0.0); }
inline bool real_excludes_zero(const Real_Expression& z) { return z.lower_bound() > 0 || z.upper_bound() < 0; }

// (a ; b), optimised again: a evaluated for its effects, the value that of b.
Real_Ptr real_sequence_of(Real_Ptr a, Real_Ptr b);
Real_Ptr real_sequence_of(Expr_Ptr a, Real_Ptr b);
// first(a, b), optimised again: both evaluated, a's value.
Real_Ptr real_return_first(Real_Ptr a, Real_Ptr b);
// (x ; an error node with the message), optimised again.
Real_Ptr real_fail_after(Real_Ptr x, const char* message);
// The constant v after x: (x ; v), optimised again.
Real_Ptr real_constant_after(Real_Ptr x, double v);
Real_Ptr real_constant_after(Expr_Ptr i, double v);
// -x, !x, abs(x), boolean(x) and real(i) as new nodes (not optimised).
Real_Ptr real_negation(Real_Ptr x);
Real_Ptr real_logical_not(Real_Ptr x);
Real_Ptr real_absolute(Real_Ptr x);
Real_Ptr real_truth(Real_Ptr x);
Real_Ptr integer_as_real(Expr_Ptr i);
// What a node of two operands that cannot fail leaves when its value is not used: the effects
// of a, then those of b.
Any_Expression real_effects_of_both(Real_Ptr a, Real_Ptr b);
Any_Expression real_effects_of_both(Expr_Ptr a, Real_Ptr b);

// Consumes the exact-mode digits of an operand that is not evaluated, so that the enumeration
// index stays aligned with count_outcomes, which counts every operand.
template <class Operand>
void skip_operand_outcomes(Operand& operand, int64_t& iteration, int64_t& number) {
  iteration /= operand.count_outcomes(number, false);
}

}  // namespace real_rewrite

// ---- The operators ----------------------------------------------------------------------------

struct Real_Add_Op { static double compute(double a, double b) { return a + b; } static constexpr const char* symbol = "+"; static constexpr bool checks_divisor = false; };
struct Real_Subtract_Op { static double compute(double a, double b) { return a - b; } static constexpr const char* symbol = "-"; static constexpr bool checks_divisor = false; };
struct Real_Difference_Op { static double compute(double a, double b); static constexpr const char* symbol = "~"; static constexpr bool checks_divisor = false; };
struct Real_Multiply_Op { static double compute(double a, double b) { return a * b; } static constexpr const char* symbol = "*"; static constexpr bool checks_divisor = false; };
struct Real_Divide_Op { static double compute(double a, double b); static constexpr const char* symbol = "/"; static constexpr bool checks_divisor = true; };
struct Real_Modulo_Op { static double compute(double a, double b); static constexpr const char* symbol = "%"; static constexpr bool checks_divisor = true; };

namespace real_operator_detail {
std::ostream& print_real_binary(std::ostream& out, const Real_Expression& a, const char* symbol,
                                const Real_Expression& b);
// The may-fail bit when the divisor's range contains 0.
Property_Word divisor_may_fail(const Real_Expression& divisor);
}  // namespace real_operator_detail

// x op y: x, then y, evaluated; Op combines them. An operator whose divisor may be 0 may fail
// and keeps itself when its value is not used.
template <class Derived, class Op>
class Real_Binary_Operator : public Node_Of<Derived, Double_Real_Expression> {
 public:
  using Node_Of<Derived, Double_Real_Expression>::Node_Of;

  double evaluate() override {
    const double a = this->real1_->evaluate();
    return Op::compute(a, this->real2_->evaluate());
  }
  double evaluate_exact(int64_t& iteration, int64_t& number) override {
    const double a = this->real1_->evaluate_exact(iteration, number);
    return Op::compute(a, this->real2_->evaluate_exact(iteration, number));
  }
  Property_Word flags() const override {
    Property_Word word = Double_Real_Expression::flags();
    if constexpr (Op::checks_divisor) word |= real_operator_detail::divisor_may_fail(*this->real2_);
    return word;
  }
  Property_Word static_flags() const override {
    Property_Word word = Double_Real_Expression::static_flags();
    if constexpr (Op::checks_divisor) word |= FLAG_MAY_FAIL;
    return word;
  }
  std::ostream& print(std::ostream& out) const override {
    return real_operator_detail::print_real_binary(out, *this->real1_, Op::symbol, *this->real2_);
  }
  Any_Expression side_effects(Real_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    if constexpr (Op::checks_divisor)
      return Any_Expression(std::move(ptr));
    else
      return real_rewrite::real_effects_of_both(std::move(this->real1_), std::move(this->real2_));
  }
};

#define TAVREL_REAL_OPERATOR_CLASS(Name, Op, state)         \
  class Name : public Real_Binary_Operator<Name, Op> {     \
   public:                                                  \
    static constexpr const char* state_name = state;        \
    using Real_Binary_Operator::Real_Binary_Operator;       \
    double upper_bound() const override;                    \
    double lower_bound() const override;                    \
    Real_Ptr optimise(Real_Ptr ptr) override;               \
  };

TAVREL_REAL_OPERATOR_CLASS(Real_Add_Expr, Real_Add_Op, ":+:")
TAVREL_REAL_OPERATOR_CLASS(Real_Subtract_Expr, Real_Subtract_Op, ":-:")
TAVREL_REAL_OPERATOR_CLASS(Real_Difference_Expr, Real_Difference_Op, ":~:")
TAVREL_REAL_OPERATOR_CLASS(Real_Multiply_Expr, Real_Multiply_Op, ":*:")
TAVREL_REAL_OPERATOR_CLASS(Real_Divide_Expr, Real_Divide_Op, ":/:")
TAVREL_REAL_OPERATOR_CLASS(Real_Modulo_Expr, Real_Modulo_Op, ":%:")

#undef TAVREL_REAL_OPERATOR_CLASS

// Registers the state-file readers of the real operator, logic, conditional, accumulate and
// one-operand function classes.
void register_real_operator_state_readers();
