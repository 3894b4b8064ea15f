// The conditional operators: evaluation, exact-mode digits, bounds and rewrites.
#include "expr_main_conditional.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_sequence.h"
#include "optimise_entries.h"

namespace {

bool always_zero(const Expression& x) { return x.lower_bound() == 0 && x.upper_bound() == 0; }
bool never_zero(const Expression& x) { return x.lower_bound() > 0 || x.upper_bound() < 0; }

// Consumes the outcome digits of an operand that is not evaluated, so that the exact-mode index
// stays aligned with count_outcomes, which counts every operand.
void skip_outcomes(Expression& operand, int64_t& iteration, int64_t& number) {
  iteration /= operand.count_outcomes(number, false);
}

// (first ; second), optimised again.
Expr_Ptr sequence_of(Expr_Ptr first, Expr_Ptr second) {
  return optimise_expression(std::make_unique<Expr_Expr>(std::move(first), std::move(second)));
}

template <class Node>
Expr_Ptr read_double(std::istream& in) {
  Expr_Ptr first = read_state_expression(in);
  Expr_Ptr second = read_state_expression(in);
  return std::make_unique<Node>(std::move(first), std::move(second));
}

Expr_Ptr read_triple(std::istream& in) {
  Expr_Ptr first = read_state_expression(in);
  Expr_Ptr second = read_state_expression(in);
  Expr_Ptr third = read_state_expression(in);
  return std::make_unique<Conditional_Expr>(std::move(first), std::move(second), std::move(third));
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

int64_t Conditional_Expr::upper_bound() const {
  if (expr3_->never_returns()) return expr2_->upper_bound();
  if (expr2_->never_returns()) return expr3_->upper_bound();
  return std::max(expr2_->upper_bound(), expr3_->upper_bound());
}

int64_t Conditional_Expr::lower_bound() const {
  if (expr3_->never_returns()) return expr2_->lower_bound();
  if (expr2_->never_returns()) return expr3_->lower_bound();
  return std::min(expr2_->lower_bound(), expr3_->lower_bound());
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
  if (always_zero(*expr1_)) return sequence_of(std::move(expr1_), std::move(expr3_));
  if (never_zero(*expr1_)) return sequence_of(std::move(expr1_), std::move(expr2_));
  if (expr3_->flags() != 0 || expr3_->evaluate() != 0) return optimise_te(std::move(ptr));
  return optimise_expression(std::make_unique<Other_Conditional_Expr>(std::move(expr1_), std::move(expr2_)));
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

int64_t Part_Conditional_Expr::upper_bound() const { return std::max(expr1_->upper_bound(), expr2_->upper_bound()); }
int64_t Part_Conditional_Expr::lower_bound() const { return std::min(expr1_->lower_bound(), expr2_->lower_bound()); }

Expr_Ptr Part_Conditional_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (always_zero(*expr1_)) return sequence_of(std::move(expr1_), std::move(expr2_));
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

int64_t Other_Conditional_Expr::upper_bound() const { return std::max<int64_t>(expr2_->upper_bound(), 0); }
int64_t Other_Conditional_Expr::lower_bound() const { return std::min<int64_t>(expr2_->lower_bound(), 0); }

Expr_Ptr Other_Conditional_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (never_zero(*expr1_)) return sequence_of(std::move(expr1_), std::move(expr2_));
  if (always_zero(*expr1_)) return std::move(expr1_);
  return optimise_de(std::move(ptr));
}

void register_conditional_state_readers() {
  register_expr_reader(Part_Conditional_Expr::state_name, &read_double<Part_Conditional_Expr>);
  register_expr_reader(Other_Conditional_Expr::state_name, &read_double<Other_Conditional_Expr>);
  register_expr_reader(Conditional_Expr::state_name, &read_triple);
}
