// The real accumulate: sums of repeated evaluations, their exact-mode counts (one copy of the
// term's outcomes per evaluation), bounds and rewrites.
#include "expr_real_accumulate.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "assertion.h"
#include "combinations.h"
#include "expr_helpers.h"
#include "expr_real_conditionals.h"
#include "expr_real_operators.h"
#include "kernels.h"
#include "messages.h"
#include "real_arithmetic.h"
#include "standin_real_constant.h"

using namespace real_rewrite;
using namespace real_choice_detail;

namespace {

constexpr double ACCUMULATE_TWO_TO_63 = 9223372036854775808.0;

uint64_t count_magnitude(int64_t count) {
  return count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
}

// The sum of |count| values drawn by next, negated for a negative count.
template <class Next>
double accumulate_integer_count(int64_t count, Next next) {
  double sum = 0;
  for (uint64_t k = count_magnitude(count); k > 0; --k) sum += next();
  return count < 0 ? -sum : sum;
}

// A real count: its whole part in evaluations, its fraction weighing one more.
template <class Next>
double accumulate_real_count(double count, Next next) {
  const double magnitude = std::fabs(count);
  const int64_t whole = real_floor_to_integer(magnitude);
  if (magnitude >= ACCUMULATE_TWO_TO_63) throw std::runtime_error("Invalid number.");
  double sum = 0;
  for (int64_t k = 0; k < whole; ++k) sum += next();
  const double fraction = magnitude - static_cast<double>(whole);
  if (fraction > 0) sum += fraction * next();
  return count < 0 ? -sum : sum;
}

// The outcomes of passes independent evaluations of the term.
int64_t count_term_passes(Real_Expression& term, uint64_t passes, int64_t& capacity, bool elementary) {
  int64_t result = 1;
  for (uint64_t k = 0; k < passes; ++k) {
    const int64_t count = term.count_outcomes(capacity, elementary);
    result = checked_multiply(result, count, TOO_LARGE);
    if (count == 1) break;  // every later pass counts 1 against the same capacity
  }
  return result;
}

void prepare_term_passes(Real_Expression& term, uint64_t passes, int64_t& iteration, int64_t& number) {
  for (uint64_t k = 0; k < passes; ++k) term.prepare_exact(iteration, number);
}

// The number of term evaluations that a count evaluated now stands for in exact mode.
uint64_t exact_passes(Real_Expression& count) {
  const double rounded_up = std::ceil(std::fabs(count.evaluate()));
  if (rounded_up > ACCUMULATE_TWO_TO_63) throw_operator_exact_mode_error("@=", true);
  return count_magnitude(real_round_to_integer(rounded_up));
}
uint64_t exact_passes(Expression& count) { return count_magnitude(count.evaluate()); }

uint64_t prepared_passes(Real_Expression& count) {
  return count_magnitude(real_ceil_to_integer(std::fabs(count.evaluate())));
}
uint64_t prepared_passes(Expression& count) { return count_magnitude(count.evaluate()); }

double accumulate_with(double count, auto next) { return accumulate_real_count(count, next); }
double accumulate_with(int64_t count, auto next) { return accumulate_integer_count(count, next); }

// The value of an integer count without property bits, computed now; nothing when it fails.
std::optional<int64_t> count_now(Expression& count) {
  try {
    return count.evaluate();
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

bool integer_always(const Expression& i, int64_t k) { return i.lower_bound() == k && i.upper_bound() == k; }

}  // namespace

// ---- x@y and n@y ------------------------------------------------------------------------------

template <class Derived, class Base>
double Real_Counted_Accumulate<Derived, Base>::evaluate() {
  auto& term = *second_of(*this);
  return accumulate_with(first_of(*this)->evaluate(), [&term] { return term.evaluate(); });
}

template <class Derived, class Base>
double Real_Counted_Accumulate<Derived, Base>::evaluate_exact(int64_t& iteration, int64_t& number) {
  auto& term = *second_of(*this);
  const auto count = first_of(*this)->evaluate_exact(iteration, number);
  return accumulate_with(count, [&] { return term.evaluate_exact(iteration, number); });
}

// A term of one outcome leaves the count's own outcomes; otherwise the count must be known
// now, and the term stands for one independent copy per evaluation.
template <class Derived, class Base>
int64_t Real_Counted_Accumulate<Derived, Base>::count_outcomes(int64_t& capacity, bool elementary) {
  auto& count = *first_of(*this);
  auto& term = *second_of(*this);
  int64_t probe = capacity;
  if (term.count_outcomes(probe, elementary) == 1) return count.count_outcomes(capacity, elementary);
  if (count.flags() != 0) throw_operator_exact_mode_error("@=", true);
  return count_term_passes(term, exact_passes(count), capacity, elementary);
}

template <class Derived, class Base>
void Real_Counted_Accumulate<Derived, Base>::prepare_exact(int64_t& iteration, int64_t& number) {
  auto& count = *first_of(*this);
  count.prepare_exact(iteration, number);
  if (count.flags() != 0) return;
  prepare_term_passes(*second_of(*this), prepared_passes(count), iteration, number);
}

template <class Derived, class Base>
double Real_Counted_Accumulate<Derived, Base>::upper_bound() const {
  const auto& count = *first_of(*this);
  const auto& term = *second_of(*this);
  return real_multiply_upper_bound(first_lower(count), first_upper(count), term.lower_bound(), term.upper_bound());
}

template <class Derived, class Base>
double Real_Counted_Accumulate<Derived, Base>::lower_bound() const {
  const auto& count = *first_of(*this);
  const auto& term = *second_of(*this);
  return real_multiply_lower_bound(first_lower(count), first_upper(count), term.lower_bound(), term.upper_bound());
}

template <class Derived, class Base>
bool Real_Counted_Accumulate<Derived, Base>::never_returns() const {
  return first_of(*this)->never_returns();
}

template <class Derived, class Base>
std::ostream& Real_Counted_Accumulate<Derived, Base>::print(std::ostream& out) const {
  out << '(';
  if constexpr (integer_first<Base>)
    print_typed_operand(out, Print_Item(first_of(*this), true));
  else
    first_of(*this)->print(out);
  out << '@';
  second_of(*this)->print(out);
  return out << ')';
}

template <class Derived, class Base>
Real_Ptr Real_Counted_Accumulate<Derived, Base>::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  auto& count = first_of(*this);
  auto& term = second_of(*this);
  if constexpr (integer_first<Base>) {
    if (integer_always(*count, -1)) return real_sequence_of(std::move(count), real_negation(std::move(term)));
    if (integer_always(*count, 1)) return real_sequence_of(std::move(count), std::move(term));
    if (integer_always(*count, 0)) return real_constant_after(std::move(count), 0.0);
    if (count->flags() != 0) return Base::optimise(std::move(ptr));
    const std::optional<int64_t> fixed = count_now(*count);
    if (!fixed) return Base::optimise(std::move(ptr));
    return optimise_real_expression(make_node<Real_Number_Accumulate_Expr>(std::move(term), *fixed));
  } else {
    const double lower = count->lower_bound(), upper = count->upper_bound();
    if (real_fixed_at_zero(*count)) return std::move(count);
    if ((lower >= -1 && upper < 0) || (lower > 0 && upper <= 1))
      return optimise_real_expression(make_node<Real_Multiply_Expr>(std::move(count), std::move(term)));
    return Base::optimise(std::move(ptr));
  }
}

template class Real_Counted_Accumulate<Real_Accumulate_Expr, Double_Real_Expression>;
template class Real_Counted_Accumulate<Real_Expr_Accumulate_Expr, Expr_Mixed_Real_Expression>;

// ---- [k]@y ------------------------------------------------------------------------------------

double Real_Number_Accumulate_Expr::evaluate() {
  return accumulate_integer_count(number_, [this] { return real_->evaluate(); });
}

double Real_Number_Accumulate_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  return accumulate_integer_count(number_, [&] { return real_->evaluate_exact(iteration, number); });
}

int64_t Real_Number_Accumulate_Expr::count_outcomes(int64_t& capacity, bool elementary) {
  return count_term_passes(*real_, count_magnitude(number_), capacity, elementary);
}

void Real_Number_Accumulate_Expr::prepare_exact(int64_t& iteration, int64_t& number) {
  prepare_term_passes(*real_, count_magnitude(number_), iteration, number);
}

double Real_Number_Accumulate_Expr::upper_bound() const {
  return real_number_accumulate_upper_bound(real_->lower_bound(), real_->upper_bound(), static_cast<double>(number_));
}

double Real_Number_Accumulate_Expr::lower_bound() const {
  return real_number_accumulate_lower_bound(real_->lower_bound(), real_->upper_bound(), static_cast<double>(number_));
}

bool Real_Number_Accumulate_Expr::never_returns() const { return number_ != 0 && real_->never_returns(); }

std::ostream& Real_Number_Accumulate_Expr::print(std::ostream& out) const {
  const std::string count = "[" + std::to_string(number_) + "]";
  out << '(';
  print_typed_operand(out, Print_Item(count.c_str(), true));
  out << '@';
  real_->print(out);
  return out << ')';
}

Real_Ptr Real_Number_Accumulate_Expr::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == -1) return optimise_real_expression(real_negation(std::move(real_)));
  if (number_ == 1) return std::move(real_);
  if (number_ == 0) return make_real_constant(0);
  return Number_Single_Real_Expression::optimise(std::move(ptr));
}
