// The eighteen real functions of one real operand: abs, boolean, sqrt, cbrt, sin, cos, tan,
// asin, acos, atan, sinh, cosh, tanh, asinh, acosh, atanh, exp and log. Each evaluates its
// operand and applies its function (the checked operation where the function can fail); its
// bounds, may-fail bit, discarded value and rewrites follow from the operand's bounds through
// the function's row of one table.
#pragma once

#include <cmath>
#include <cstdint>
#include <iosfwd>

#include "assertion.h"
#include "expr_base.h"
#include "real_arithmetic.h"

enum class Real_Function_Kind {
  ABS, BOOLEAN, SQRT, CBRT, SIN, COS, TAN, ASIN, ACOS, ATAN,
  SINH, COSH, TANH, ASINH, ACOSH, ATANH, EXP, LOG
};

namespace real_function_detail {
double upper_bound_of(Real_Function_Kind kind, const Real_Expression& x);
double lower_bound_of(Real_Function_Kind kind, const Real_Expression& x);
Property_Word flags_of(Real_Function_Kind kind, const Real_Expression& x);
Property_Word static_flags_of(Real_Function_Kind kind, const Real_Expression& x);
std::ostream& print_of(Real_Function_Kind kind, std::ostream& out, const Real_Expression& x);
// The node itself for a function that may fail, else the operand's own effects.
Any_Expression side_effects_of(Real_Function_Kind kind, Real_Ptr ptr, Real_Ptr& x);
Real_Ptr optimise_of(Real_Function_Kind kind, Real_Ptr ptr, Real_Ptr& x);
}  // namespace real_function_detail

template <class Derived>
class Real_Function : public Node_Of<Derived, Single_Real_Expression> {
 public:
  using Node_Of<Derived, Single_Real_Expression>::Node_Of;
  double evaluate() override { return Derived::compute(this->real_->evaluate()); }
  double evaluate_exact(int64_t& iteration, int64_t& number) override {
    return Derived::compute(this->real_->evaluate_exact(iteration, number));
  }
  double upper_bound() const override { return real_function_detail::upper_bound_of(Derived::kind, *this->real_); }
  double lower_bound() const override { return real_function_detail::lower_bound_of(Derived::kind, *this->real_); }
  Property_Word flags() const override { return real_function_detail::flags_of(Derived::kind, *this->real_); }
  Property_Word static_flags() const override {
    return real_function_detail::static_flags_of(Derived::kind, *this->real_);
  }
  std::ostream& print(std::ostream& out) const override {
    return real_function_detail::print_of(Derived::kind, out, *this->real_);
  }
  Any_Expression side_effects(Real_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return real_function_detail::side_effects_of(Derived::kind, std::move(ptr), this->real_);
  }
  Real_Ptr optimise(Real_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return real_function_detail::optimise_of(Derived::kind, std::move(ptr), this->real_);
  }
};

#define TAVREL_REAL_FUNCTION_CLASS(Name, Kind, language_name, expression) \
  class Name : public Real_Function<Name> {                              \
   public:                                                               \
    static constexpr const char* state_name = language_name;             \
    static constexpr Real_Function_Kind kind = Real_Function_Kind::Kind; \
    using Real_Function::Real_Function;                                  \
    static double compute(double x) { return expression; }               \
  };

TAVREL_REAL_FUNCTION_CLASS(Real_Abs_Function, ABS, "abs", std::fabs(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Boolean_Function, BOOLEAN, "boolean", x != 0 ? 1.0 : 0.0)
TAVREL_REAL_FUNCTION_CLASS(Real_Sqrt_Function, SQRT, "sqrt", real_sqrt(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Cbrt_Function, CBRT, "cbrt", std::cbrt(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Sin_Function, SIN, "sin", std::sin(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Cos_Function, COS, "cos", std::cos(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Tan_Function, TAN, "tan", real_tan(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Asin_Function, ASIN, "asin", real_asin(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Acos_Function, ACOS, "acos", real_acos(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Atan_Function, ATAN, "atan", std::atan(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Sinh_Function, SINH, "sinh", real_sinh(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Cosh_Function, COSH, "cosh", real_cosh(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Tanh_Function, TANH, "tanh", std::tanh(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Asinh_Function, ASINH, "asinh", std::asinh(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Acosh_Function, ACOSH, "acosh", real_acosh(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Atanh_Function, ATANH, "atanh", real_atanh(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Exp_Function, EXP, "exp", real_exp(x))
TAVREL_REAL_FUNCTION_CLASS(Real_Log_Function, LOG, "log", real_log(x))

#undef TAVREL_REAL_FUNCTION_CLASS
