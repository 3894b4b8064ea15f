// The real arithmetic operators: bounds by saturating bound arithmetic and the rewrites by the
// operands' bounds that keep both operands evaluated in their order.
#include "expr_real_operators.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <stdexcept>
#include <type_traits>
#include <memory>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_error.h"
#include "expr_real_accumulate.h"
#include "expr_real_conditionals.h"
#include "expr_real_functions.h"
#include "expr_real_logic.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "kernels.h"
#include "optimise_entries.h"
#include "real_arithmetic.h"
#include "state.h"
#include "standin_real_constant.h"
#include "standin_real_negation.h"
#include "standin_return_nodes.h"

namespace real_rewrite {

Real_Ptr real_sequence_of(Real_Ptr a, Real_Ptr b) { return optimise_real_expression(make_sequence(std::move(a), std::move(b))); }
Real_Ptr real_sequence_of(Expr_Ptr a, Real_Ptr b) { return optimise_real_expression(make_sequence(std::move(a), std::move(b))); }

Real_Ptr real_return_first(Real_Ptr a, Real_Ptr b) {
  return optimise_real_expression(make_real_return_first(std::move(a), std::move(b)));
}

Real_Ptr real_fail_after(Real_Ptr x, const char* message) { return real_sequence_of(std::move(x), new_real_error(message)); }

Real_Ptr real_constant_after(Real_Ptr x, double v) { return real_sequence_of(std::move(x), make_real_constant(v)); }
Real_Ptr real_constant_after(Expr_Ptr i, double v) { return real_sequence_of(std::move(i), make_real_constant(v)); }

Real_Ptr real_negation(Real_Ptr x) { return make_node<Real_Negate_Expr>(std::move(x)); }
Real_Ptr real_logical_not(Real_Ptr x) { return make_node<Real_Not_Expr>(std::move(x)); }
Real_Ptr real_absolute(Real_Ptr x) { return make_node<Real_Abs_Function>(std::move(x)); }
Real_Ptr real_truth(Real_Ptr x) { return make_node<Real_Boolean_Function>(std::move(x)); }
Real_Ptr integer_as_real(Expr_Ptr i) { return make_node<Make_Real_Function>(std::move(i)); }

Any_Expression real_effects_of_both(Real_Ptr a, Real_Ptr b) {
  return ::side_effects(make_sequence(std::move(a), std::move(b)));
}
Any_Expression real_effects_of_both(Expr_Ptr a, Real_Ptr b) {
  return ::side_effects(make_sequence(std::move(a), std::move(b)));
}

}  // namespace real_rewrite

using namespace real_rewrite;

double Real_Difference_Op::compute(double a, double b) { return std::fabs(a - b); }
double Real_Divide_Op::compute(double a, double b) { return real_divide(a, b); }
double Real_Modulo_Op::compute(double a, double b) { return real_modulus(a, b); }

namespace real_operator_detail {

std::ostream& print_real_binary(std::ostream& out, const Real_Expression& a, const char* symbol,
                                const Real_Expression& b) {
  out << '(';
  a.print(out);
  out << symbol;
  b.print(out);
  return out << ')';
}

Property_Word divisor_may_fail(const Real_Expression& divisor) {
  return divisor.lower_bound() <= 0 && divisor.upper_bound() >= 0 ? FLAG_MAY_FAIL : 0;
}

}  // namespace real_operator_detail

namespace {

// a +s b: the sum of two bounds, saturating at the largest finite double.
double bound_sum(double a, double b) { return real_add_with_infinity(a, b); }

}  // namespace

// ---- Bounds -----------------------------------------------------------------------------------

double Real_Add_Expr::upper_bound() const { return bound_sum(real1_->upper_bound(), real2_->upper_bound()); }
double Real_Add_Expr::lower_bound() const { return bound_sum(real1_->lower_bound(), real2_->lower_bound()); }

double Real_Subtract_Expr::upper_bound() const { return bound_sum(real1_->upper_bound(), -real2_->lower_bound()); }
double Real_Subtract_Expr::lower_bound() const { return bound_sum(real1_->lower_bound(), -real2_->upper_bound()); }

double Real_Difference_Expr::upper_bound() const {
  const double lx = real1_->lower_bound(), ux = real1_->upper_bound();
  const double ly = real2_->lower_bound(), uy = real2_->upper_bound();
  return std::max({std::fabs(bound_sum(lx, -ly)), std::fabs(bound_sum(lx, -uy)), std::fabs(bound_sum(ux, -ly)),
                   std::fabs(bound_sum(ux, -uy))});
}

double Real_Difference_Expr::lower_bound() const {
  const double lx = real1_->lower_bound(), ux = real1_->upper_bound();
  const double ly = real2_->lower_bound(), uy = real2_->upper_bound();
  if (ux < ly) return bound_sum(ly, -ux);
  if (lx > uy) return bound_sum(lx, -uy);
  return 0;
}

double Real_Multiply_Expr::upper_bound() const {
  return real_multiply_upper_bound(real1_->lower_bound(), real1_->upper_bound(), real2_->lower_bound(),
                                   real2_->upper_bound());
}
double Real_Multiply_Expr::lower_bound() const {
  return real_multiply_lower_bound(real1_->lower_bound(), real1_->upper_bound(), real2_->lower_bound(),
                                   real2_->upper_bound());
}

double Real_Divide_Expr::upper_bound() const {
  return real_divide_upper_bound(real1_->lower_bound(), real1_->upper_bound(), real2_->lower_bound(),
                                 real2_->upper_bound());
}
double Real_Divide_Expr::lower_bound() const {
  return real_divide_lower_bound(real1_->lower_bound(), real1_->upper_bound(), real2_->lower_bound(),
                                 real2_->upper_bound());
}

double Real_Modulo_Expr::upper_bound() const {
  return real_modulo_upper_bound(real2_->lower_bound(), real2_->upper_bound());
}
double Real_Modulo_Expr::lower_bound() const { return 0; }

// ---- Rewrites ---------------------------------------------------------------------------------

Real_Ptr Real_Add_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_fixed_at_zero(*real1_)) return real_sequence_of(std::move(real1_), std::move(real2_));
  if (real_fixed_at_zero(*real2_)) return real_return_first(std::move(real1_), std::move(real2_));
  return optimise_dr(std::move(ptr));
}

Real_Ptr Real_Subtract_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_fixed_at_zero(*real1_)) return real_sequence_of(std::move(real1_), real_negation(std::move(real2_)));
  if (real_fixed_at_zero(*real2_)) return real_return_first(std::move(real1_), std::move(real2_));
  return optimise_dr(std::move(ptr));
}

Real_Ptr Real_Difference_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_fixed_at_zero(*real1_)) return real_sequence_of(std::move(real1_), real_absolute(std::move(real2_)));
  if (real_fixed_at_zero(*real2_)) return real_return_first(real_absolute(std::move(real1_)), std::move(real2_));
  if (real1_->lower_bound() >= real2_->upper_bound())
    return optimise_real_expression(make_node<Real_Subtract_Expr>(std::move(real1_), std::move(real2_)));
  if (real2_->lower_bound() >= real1_->upper_bound())
    return optimise_real_expression(make_node<Real_Add_Expr>(real_negation(std::move(real1_)), std::move(real2_)));
  return optimise_dr(std::move(ptr));
}

Real_Ptr Real_Multiply_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_fixed_at(*real1_, 0)) return real_return_first(std::move(real1_), std::move(real2_));
  if (real_fixed_at(*real1_, 1)) return real_sequence_of(std::move(real1_), std::move(real2_));
  if (real_fixed_at(*real1_, -1)) return real_sequence_of(std::move(real1_), real_negation(std::move(real2_)));
  if (real_fixed_at(*real2_, 0)) return real_sequence_of(std::move(real1_), std::move(real2_));
  if (real_fixed_at(*real2_, 1)) return real_return_first(std::move(real1_), std::move(real2_));
  if (real_fixed_at(*real2_, -1)) return real_return_first(real_negation(std::move(real1_)), std::move(real2_));
  return optimise_dr(std::move(ptr));
}

namespace {

// (x ; (y ; an error node with the message)).
Real_Ptr fail_after_both_operands(Real_Ptr x, Real_Ptr y, const char* message) {
  return real_sequence_of(std::move(x), make_sequence(std::move(y), new_real_error(message)));
}

}  // namespace

Real_Ptr Real_Divide_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_fixed_at_zero(*real2_)) return fail_after_both_operands(std::move(real1_), std::move(real2_), "Invalid division.");
  if (real_fixed_at_zero(*real1_) && real_excludes_zero(*real2_)) return real_return_first(std::move(real1_), std::move(real2_));
  if (real_fixed_at(*real2_, 1)) return real_return_first(std::move(real1_), std::move(real2_));
  if (real_fixed_at(*real2_, -1)) return real_return_first(real_negation(std::move(real1_)), std::move(real2_));
  return optimise_dr(std::move(ptr));
}

Real_Ptr Real_Modulo_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_fixed_at_zero(*real2_)) return fail_after_both_operands(std::move(real1_), std::move(real2_), "Invalid modulus.");
  if (real1_->lower_bound() >= 0 && real1_->upper_bound() < std::max(-real2_->upper_bound(), real2_->lower_bound()))
    return real_return_first(std::move(real1_), std::move(real2_));
  return optimise_dr(std::move(ptr));
}

// ---- State readers ----------------------------------------------------------------------------

namespace {

[[noreturn]] void fail_missing_real_operand() { throw std::logic_error(state_file_error_text("Invalid expression.")); }

Real_Ptr read_present_real(std::istream& in) {
  Real_Ptr operand = read_state_real_expression(in);
  if (!operand) fail_missing_real_operand();
  return operand;
}

Expr_Ptr read_present_integer(std::istream& in) {
  Expr_Ptr operand = read_state_expression(in);
  if (!operand) fail_missing_real_operand();
  return operand;
}

// Reads the operands (and the fixed count) in the order write_state wrote them.
template <class Cls>
Real_Ptr read_real_operator_node(std::istream& in) {
  if constexpr (std::is_base_of_v<Number_Single_Real_Expression, Cls>) {
    int64_t count = 0;
    read_state_integer(in, count);
    return make_node<Cls>(read_present_real(in), count);
  } else if constexpr (std::is_base_of_v<Single_Real_Expression, Cls>) {
    return make_node<Cls>(read_present_real(in));
  } else if constexpr (std::is_base_of_v<Double_Real_Expression, Cls>) {
    Real_Ptr first = read_present_real(in);
    return make_node<Cls>(std::move(first), read_present_real(in));
  } else if constexpr (std::is_base_of_v<Triple_Real_Expression, Cls>) {
    Real_Ptr first = read_present_real(in);
    Real_Ptr second = read_present_real(in);
    return make_node<Cls>(std::move(first), std::move(second), read_present_real(in));
  } else if constexpr (std::is_base_of_v<Expr_Mixed_Real_Expression, Cls>) {
    Expr_Ptr first = read_present_integer(in);
    return make_node<Cls>(std::move(first), read_present_real(in));
  } else {
    static_assert(std::is_base_of_v<Expr_Double_Real_Expression, Cls>);
    Expr_Ptr first = read_present_integer(in);
    Real_Ptr second = read_present_real(in);
    return make_node<Cls>(std::move(first), std::move(second), read_present_real(in));
  }
}

template <class... Cls>
void register_real_operator_readers() {
  (register_real_reader(Cls::state_name, &read_real_operator_node<Cls>), ...);
}

}  // namespace

void register_real_operator_state_readers() {
  register_real_operator_readers<Real_Add_Expr, Real_Subtract_Expr, Real_Difference_Expr, Real_Multiply_Expr,
                                 Real_Divide_Expr, Real_Modulo_Expr>();
  register_real_operator_readers<Real_Conditional_Expr, Real_Part_Conditional_Expr, Real_Other_Conditional_Expr,
                                 Real_Expr_Conditional_Expr, Real_Part_Expr_Conditional_Expr,
                                 Real_Expr_Other_Conditional_Expr>();
  register_real_operator_readers<Real_And_Expr, Real_Expr_And_Expr, Real_Xor_Expr, Real_Expr_Xor_Expr, Real_Or_Expr,
                                 Real_Expr_Or_Expr>();
  register_real_operator_readers<Real_Accumulate_Expr, Real_Expr_Accumulate_Expr, Real_Number_Accumulate_Expr>();
  register_real_operator_readers<Real_Abs_Function, Real_Boolean_Function, Real_Sqrt_Function, Real_Cbrt_Function,
                                 Real_Sin_Function, Real_Cos_Function, Real_Tan_Function, Real_Asin_Function,
                                 Real_Acos_Function, Real_Atan_Function, Real_Sinh_Function, Real_Cosh_Function,
                                 Real_Tanh_Function, Real_Asinh_Function, Real_Acosh_Function, Real_Atanh_Function,
                                 Real_Exp_Function, Real_Log_Function>();
}
