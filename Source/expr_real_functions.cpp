// The real functions of one operand: one row of analysis per function (bounds, may-fail test,
// discarded value, domain rule and fold) and the rewrites that all but abs and boolean share.
#include "expr_real_functions.h"

#include <cmath>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "expr_real_operators.h"
#include "optimise_entries.h"

using namespace real_rewrite;

namespace {

constexpr double FUNCTION_HALF_PI = 1.5707963267948966;
constexpr double FUNCTION_PI = 3.141592653589793;

using Bound_Rule = double (*)(double lower, double upper);
using Test_Rule = bool (*)(double lower, double upper);

double unbounded_above(double, double) { return REAL_BOUND; }
double unbounded_below(double, double) { return -REAL_BOUND; }

double exp_bound_or(double x, double fallback) {
  try {
    return real_exp(x);
  } catch (const std::runtime_error&) {
    return fallback;
  }
}

bool outside_unit(double lower, double upper) { return lower < -1 || upper > 1; }
bool all_outside_unit(double lower, double upper) { return lower > 1 || upper < -1; }

struct Real_Function_Row {
  const char* name;
  Bound_Rule upper;
  Bound_Rule lower;
  Test_Rule may_fail;       // null: the function never fails
  bool always_may_fail;     // flags adds the bit whatever the bounds
  bool keeps_itself;        // a discarded value keeps the node, not only the operand's effects
  Test_Rule outside_domain; // null: no domain rule
  const char* domain_message;
  double (*fold)(double);
};

double fold_sin(double x) { return std::sin(x); }
double fold_cos(double x) { return std::cos(x); }
double fold_tan(double x) { return std::tan(x); }
double fold_asin(double x) { return std::asin(x); }
double fold_acos(double x) { return std::acos(x); }
double fold_atan(double x) { return std::atan(x); }
double fold_sinh(double x) { return std::sinh(x); }
double fold_cosh(double x) { return std::cosh(x); }
double fold_tanh(double x) { return std::tanh(x); }
double fold_asinh(double x) { return std::asinh(x); }
double fold_acosh(double x) { return std::acosh(x); }
double fold_atanh(double x) { return std::atanh(x); }
double fold_sqrt(double x) { return std::sqrt(x); }
double fold_cbrt(double x) { return std::cbrt(x); }
double fold_log(double x) { return std::log(x); }

// In the order of Real_Function_Kind.
const Real_Function_Row REAL_FUNCTION_ROWS[] = {
    {"abs", [](double l, double u) { return std::fmax(-l, u); },
     [](double l, double u) { return l >= 0 ? l : std::fmax(0.0, -u); }, nullptr, false, false, nullptr, nullptr,
     nullptr},
    {"boolean", [](double, double) { return 1.0; }, [](double, double) { return 0.0; }, nullptr, false, false,
     nullptr, nullptr, nullptr},
    {"sqrt", [](double, double u) { return u == REAL_BOUND ? REAL_BOUND : u < 0 ? 0.0 : std::sqrt(u); },
     [](double l, double) { return l < 0 ? 0.0 : std::sqrt(l); }, [](double l, double) { return l < 0; }, false,
     true, [](double, double u) { return u < 0; }, "Invalid square root.", fold_sqrt},
    {"cbrt", [](double, double u) { return std::fabs(u) == REAL_BOUND ? u : std::cbrt(u); },
     [](double l, double) { return std::fabs(l) == REAL_BOUND ? l : std::cbrt(l); }, nullptr, false, true, nullptr,
     nullptr, fold_cbrt},
    {"sin", [](double, double) { return 1.0; }, [](double, double) { return -1.0; }, nullptr, false, false, nullptr,
     nullptr, fold_sin},
    {"cos", [](double, double) { return 1.0; }, [](double, double) { return -1.0; }, nullptr, false, false, nullptr,
     nullptr, fold_cos},
    {"tan", unbounded_above, unbounded_below, nullptr, true, true, nullptr, nullptr, fold_tan},
    {"asin", [](double, double) { return FUNCTION_HALF_PI; }, [](double, double) { return -FUNCTION_HALF_PI; }, outside_unit, false,
     true, all_outside_unit, "Invalid inverse sine.", fold_asin},
    {"acos", [](double, double) { return FUNCTION_PI; }, [](double, double) { return 0.0; }, outside_unit, false, true,
     all_outside_unit, "Invalid inverse cosine.", fold_acos},
    {"atan", [](double, double) { return FUNCTION_HALF_PI; }, [](double, double) { return -FUNCTION_HALF_PI; }, nullptr, false, false,
     nullptr, nullptr, fold_atan},
    {"sinh", unbounded_above, unbounded_below, nullptr, true, true, nullptr, nullptr, fold_sinh},
    {"cosh", unbounded_above, [](double, double) { return 1.0; }, nullptr, true, true, nullptr, nullptr, fold_cosh},
    {"tanh", [](double, double) { return 1.0; }, [](double, double) { return -1.0; }, nullptr, false, false, nullptr,
     nullptr, fold_tanh},
    {"asinh", unbounded_above, unbounded_below, nullptr, false, true, nullptr, nullptr, fold_asinh},
    {"acosh", unbounded_above, [](double, double) { return 0.0; }, [](double l, double) { return l < 1; }, false,
     true, [](double, double u) { return u < 1; }, "Invalid inverse hyperbolic cosine.", fold_acosh},
    {"atanh", unbounded_above, unbounded_below, outside_unit, false, true, all_outside_unit,
     "Invalid inverse hyperbolic tangent.", fold_atanh},
    {"exp", [](double, double u) { return exp_bound_or(u, REAL_BOUND); },
     [](double l, double) { return exp_bound_or(l, 0.0); }, nullptr, true, true, nullptr, nullptr, nullptr},
    {"log", [](double, double u) { return u == REAL_BOUND || u <= 0 ? REAL_BOUND : std::log(u); },
     [](double l, double) { return l <= 0 ? -REAL_BOUND : std::log(l); }, [](double l, double) { return l <= 0; },
     false, true, [](double, double u) { return u <= 0; }, "Invalid logarithm.", fold_log},
};

static_assert(std::size(REAL_FUNCTION_ROWS) == static_cast<size_t>(Real_Function_Kind::LOG) + 1);

const Real_Function_Row& real_function_row(Real_Function_Kind kind) { return REAL_FUNCTION_ROWS[static_cast<size_t>(kind)]; }

// Whether the bounds leave one known value: equal and finite, since a bound at the largest
// finite double also stands for the values beyond it.
bool known_real_value(double lower, double upper) { return lower == upper && std::fabs(lower) < REAL_BOUND; }

Real_Ptr optimise_abs(Real_Ptr ptr, Real_Ptr& x) {
  if (x->lower_bound() >= 0) return std::move(x);
  if (x->upper_bound() <= 0) return optimise_real_expression(real_negation(std::move(x)));
  return optimise_sr(std::move(ptr));
}

Real_Ptr optimise_boolean(Real_Ptr ptr, Real_Ptr& x) {
  if (real_excludes_zero(*x)) return real_constant_after(std::move(x), 1);
  if (real_fixed_at_zero(*x)) return std::move(x);
  return optimise_sr(std::move(ptr));
}

}  // namespace

namespace real_function_detail {

double upper_bound_of(Real_Function_Kind kind, const Real_Expression& x) {
  return real_function_row(kind).upper(x.lower_bound(), x.upper_bound());
}

double lower_bound_of(Real_Function_Kind kind, const Real_Expression& x) {
  return real_function_row(kind).lower(x.lower_bound(), x.upper_bound());
}

Property_Word flags_of(Real_Function_Kind kind, const Real_Expression& x) {
  const Real_Function_Row& row = real_function_row(kind);
  const Property_Word word = x.flags();
  if (row.always_may_fail || (row.may_fail && row.may_fail(x.lower_bound(), x.upper_bound())))
    return word | FLAG_MAY_FAIL;
  return word;
}

Property_Word static_flags_of(Real_Function_Kind kind, const Real_Expression& x) {
  const Real_Function_Row& row = real_function_row(kind);
  const bool may_fail = row.always_may_fail || row.may_fail;
  return x.static_flags() | (may_fail ? FLAG_MAY_FAIL : 0);
}

std::ostream& print_of(Real_Function_Kind kind, std::ostream& out, const Real_Expression& x) {
  out << real_function_row(kind).name << '(';
  x.print(out);
  return out << ')';
}

Any_Expression side_effects_of(Real_Function_Kind kind, Real_Ptr ptr, Real_Ptr& x) {
  if (real_function_row(kind).keeps_itself) return Any_Expression(std::move(ptr));
  Real_Ptr operand = std::move(x);
  ptr.reset();
  return ::side_effects(std::move(operand));
}

Real_Ptr optimise_of(Real_Function_Kind kind, Real_Ptr ptr, Real_Ptr& x) {
  if (kind == Real_Function_Kind::ABS) return optimise_abs(std::move(ptr), x);
  if (kind == Real_Function_Kind::BOOLEAN) return optimise_boolean(std::move(ptr), x);
  const Real_Function_Row& row = real_function_row(kind);
  const double lower = x->lower_bound(), upper = x->upper_bound();
  if (row.outside_domain && row.outside_domain(lower, upper)) return real_fail_after(std::move(x), row.domain_message);
  if (known_real_value(lower, upper)) {
    if (kind != Real_Function_Kind::EXP) return real_constant_after(std::move(x), row.fold(lower));
    double value = 0;
    try {
      value = real_exp(lower);
    } catch (const std::runtime_error&) {
      return real_fail_after(std::move(x), "Invalid exponential.");
    }
    return real_constant_after(std::move(x), value);
  }
  return optimise_sr(std::move(ptr));
}

}  // namespace real_function_detail
