// The real limiting operators, negation and not: values, bounds and bounds rewrites.
#include "expr_real_limits.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_real.h"
#include "optimise_entries.h"

namespace {

std::ostream& print_real_pair(std::ostream& out, const Double_Real_Expression& node, const char* op) {
  out << '(';
  node.real1_->print(out);
  out << op;
  node.real2_->print(out);
  return out << ')';
}

std::ostream& print_real_prefix(std::ostream& out, const Single_Real_Expression& node, const char* op) {
  out << '(' << op;
  node.real_->print(out);
  return out << ')';
}

}  // namespace

double Real_Max_Expr::evaluate() {
  const double x = real1_->evaluate();
  const double y = real2_->evaluate();
  return y > x ? y : x;
}
double Real_Max_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  const double x = real1_->evaluate_exact(iteration, number);
  const double y = real2_->evaluate_exact(iteration, number);
  return y > x ? y : x;
}
double Real_Max_Expr::upper_bound() const { return std::max(real1_->upper_bound(), real2_->upper_bound()); }
double Real_Max_Expr::lower_bound() const { return std::max(real1_->lower_bound(), real2_->lower_bound()); }
std::ostream& Real_Max_Expr::print(std::ostream& out) const { return print_real_pair(out, *this, "?>"); }
Any_Expression Real_Max_Expr::side_effects(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return real_pair_side_effects(std::move(real1_), std::move(real2_));
}
Real_Ptr Real_Max_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real1_->upper_bound() <= real2_->lower_bound()) return real_then(std::move(real1_), std::move(real2_));
  if (real1_->lower_bound() >= real2_->upper_bound()) return real_first(std::move(real1_), std::move(real2_));
  return optimise_dr(std::move(ptr));
}

double Real_Min_Expr::evaluate() {
  const double x = real1_->evaluate();
  const double y = real2_->evaluate();
  return y < x ? y : x;
}
double Real_Min_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  const double x = real1_->evaluate_exact(iteration, number);
  const double y = real2_->evaluate_exact(iteration, number);
  return y < x ? y : x;
}
double Real_Min_Expr::upper_bound() const { return std::min(real1_->upper_bound(), real2_->upper_bound()); }
double Real_Min_Expr::lower_bound() const { return std::min(real1_->lower_bound(), real2_->lower_bound()); }
std::ostream& Real_Min_Expr::print(std::ostream& out) const { return print_real_pair(out, *this, "?<"); }
Any_Expression Real_Min_Expr::side_effects(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return real_pair_side_effects(std::move(real1_), std::move(real2_));
}
Real_Ptr Real_Min_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real1_->lower_bound() >= real2_->upper_bound()) return real_then(std::move(real1_), std::move(real2_));
  if (real1_->upper_bound() <= real2_->lower_bound()) return real_first(std::move(real1_), std::move(real2_));
  return optimise_dr(std::move(ptr));
}

std::ostream& Real_Negate_Expr::print(std::ostream& out) const { return print_real_prefix(out, *this, "-"); }
Any_Expression Real_Negate_Expr::side_effects(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(real_));
}
Real_Ptr Real_Negate_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_always(*real_, 0)) return std::move(real_);
  return optimise_sr(std::move(ptr));
}

std::ostream& Real_Not_Expr::print(std::ostream& out) const { return print_real_prefix(out, *this, "!"); }
Any_Expression Real_Not_Expr::side_effects(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(real_));
}
Real_Ptr Real_Not_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (real_never_zero(*real_)) return real_then(std::move(real_), make_real_constant(0));
  if (real_always(*real_, 0)) return real_then(std::move(real_), make_real_constant(1));
  return optimise_sr(std::move(ptr));
}

void register_real_limit_state_readers() {
  register_double_real_nodes<Real_Max_Expr, Real_Min_Expr>();
  register_single_real_nodes<Real_Negate_Expr, Real_Not_Expr>();
}
