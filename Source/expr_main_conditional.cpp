// The conditional operators: evaluation, exact-mode digits, bounds and rewrites.
#include "expr_main_conditional.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_main_rewrite.h"
#include "expr_sequence.h"
#include "optimise_entries.h"

using namespace main_rewrite;

namespace {


// The else-part is a flag-free expression that is 0 now.
bool is_flag_free_zero(Expression& x) {
  if (x.flags() != 0) return false;
  const std::optional<int64_t> value = value_now(x);
  return value && *value == 0;
}

}  // namespace

// ---- t?a:b ------------------------------------------------------------------------------------

int64_t Conditional_Expr::evaluate() {
  return expr1_->evaluate() != 0 ? expr2_->evaluate() : expr3_->evaluate();
}

int64_t Conditional_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  if (expr1_->evaluate_exact(iteration, number) != 0) {
    const int64_t value = expr2_->evaluate_exact(iteration, number);
    skip_outcomes(*expr3_, iteration, number);
    return value;
  }
  skip_outcomes(*expr2_, iteration, number);
  return expr3_->evaluate_exact(iteration, number);
}

bool Conditional_Expr::is_deterministic() const {
  if (!expr1_->is_deterministic()) return false;
  if (never_zero(*expr1_)) return expr2_->is_deterministic();
  if (always_zero(*expr1_)) return expr3_->is_deterministic();
  return expr2_->is_deterministic() && expr3_->is_deterministic();
}

bool Conditional_Expr::never_returns() const {
  return expr1_->never_returns() || (expr2_->never_returns() && expr3_->never_returns());
}

Value_Range Conditional_Expr::value_range() const {
  if (expr3_->never_returns()) return range_of(*expr2_);
  if (expr2_->never_returns()) return range_of(*expr3_);
  const Value_Range a = range_of(*expr2_);
  const Value_Range b = range_of(*expr3_);
  return {std::min(a.lower_, b.lower_), std::max(a.upper_, b.upper_)};
}

Any_Expression Conditional_Expr::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return Any_Expression(std::move(ptr));
}

std::ostream& Conditional_Expr::print(std::ostream& out) const {
  out << '(';
  expr1_->print(out) << '?';
  expr2_->print(out) << ':';
  return expr3_->print(out) << ')';
}

Expr_Ptr Conditional_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (always_zero(*expr1_)) return then(std::move(expr1_), std::move(expr3_));
  if (never_zero(*expr1_)) return then(std::move(expr1_), std::move(expr2_));
  if (!is_flag_free_zero(*expr3_)) return optimise_te(std::move(ptr));
  return optimise_expression(make_node<Other_Conditional_Expr>(std::move(expr1_), std::move(expr2_)));
}

// ---- a?:b -------------------------------------------------------------------------------------

int64_t Part_Conditional_Expr::evaluate() {
  const int64_t a = expr1_->evaluate();
  return a != 0 ? a : expr2_->evaluate();
}

int64_t Part_Conditional_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  const int64_t a = expr1_->evaluate_exact(iteration, number);
  if (a != 0) {
    skip_outcomes(*expr2_, iteration, number);
    return a;
  }
  return expr2_->evaluate_exact(iteration, number);
}

bool Part_Conditional_Expr::is_deterministic() const {
  if (!expr1_->is_deterministic()) return false;
  return never_zero(*expr1_) || expr2_->is_deterministic();
}

Value_Range Part_Conditional_Expr::value_range() const {
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  return {std::min(a.lower_, b.lower_), std::max(a.upper_, b.upper_)};
}

Expr_Ptr Part_Conditional_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (always_zero(*expr1_)) return then(std::move(expr1_), std::move(expr2_));
  if (never_zero(*expr1_)) return std::move(expr1_);
  return optimise_de(std::move(ptr));
}

// ---- a??b -------------------------------------------------------------------------------------

int64_t Other_Conditional_Expr::evaluate() { return expr1_->evaluate() != 0 ? expr2_->evaluate() : 0; }

int64_t Other_Conditional_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  if (expr1_->evaluate_exact(iteration, number) != 0) return expr2_->evaluate_exact(iteration, number);
  skip_outcomes(*expr2_, iteration, number);
  return 0;
}

bool Other_Conditional_Expr::is_deterministic() const {
  if (!expr1_->is_deterministic()) return false;
  return always_zero(*expr1_) || expr2_->is_deterministic();
}

Value_Range Other_Conditional_Expr::value_range() const {
  const Value_Range b = range_of(*expr2_);
  return {std::min<int64_t>(b.lower_, 0), std::max<int64_t>(b.upper_, 0)};
}

Expr_Ptr Other_Conditional_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (never_zero(*expr1_)) return then(std::move(expr1_), std::move(expr2_));
  if (always_zero(*expr1_)) return std::move(expr1_);
  return optimise_de(std::move(ptr));
}
