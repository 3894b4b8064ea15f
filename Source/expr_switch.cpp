// switch and xswitch: evaluation, exact-mode digits, bounds, printing, state and rewrites.
#include "expr_switch.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <stdexcept>
#include <utility>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"
#include "kernels.h"
#include "number_theory.h"
#include "optimise_entries.h"
#include "state.h"

namespace {

constexpr Property_Word EFFECTS = 0xc95fee;

// (selector ; value), optimised again.
Expr_Ptr sequence_of(Expr_Ptr selector, Expr_Ptr value) {
  return optimise_expression(make_node<Expr_Expr>(std::move(selector), std::move(value)));
}

// The selector less lo, in wrapping arithmetic (lo may be the most negative value).
Expr_Ptr shifted(Expr_Ptr selector, int64_t lo) {
  const int64_t minus_lo = static_cast<int64_t>(0 - static_cast<uint64_t>(lo));
  return make_node<Add_Number_Expr>(std::move(selector), minus_lo);
}

template <class Node>
Expr_Ptr read_switch(std::istream& in) {
  Expr_Ptr selector = read_state_expression(in);
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 0) throw std::logic_error(state_file_error_text("Invalid number."));
  std::vector<Expr_Ptr> operands;
  for (int64_t k = 0; k < count; ++k) operands.push_back(read_state_expression(in));
  return make_node<Node>(std::move(selector), std::move(operands));
}

}  // namespace

// ---- Shared -----------------------------------------------------------------------------------

template <class Derived>
int64_t Switch_Node<Derived>::evaluate() {
  bool found = false;
  const size_t k = Derived::chosen(this->expr_->evaluate(), this->exprs_.size(), found);
  return found ? this->exprs_[k]->evaluate() : 0;
}

template <class Derived>
int64_t Switch_Node<Derived>::evaluate_exact(int64_t& iteration, int64_t& number) {
  bool found = false;
  const size_t k = Derived::chosen(this->expr_->evaluate_exact(iteration, number), this->exprs_.size(), found);
  int64_t value = 0;
  // Every operand counts in the enumeration: those not chosen give up their digits unevaluated.
  for (size_t j = 0; j < this->exprs_.size(); ++j) {
    if (found && j == k)
      value = this->exprs_[j]->evaluate_exact(iteration, number);
    else
      iteration /= this->exprs_[j]->count_outcomes(number, false);
  }
  return value;
}

template <class Derived>
Expr_Ptr Switch_Node<Derived>::settle_exact(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  Expression* const selector = this->expr_.get();
  this->expr_ = selector->settle_exact(std::move(this->expr_));
  return ptr;
}

template <class Derived>
std::ostream& Switch_Node<Derived>::print(std::ostream& out) const {
  out << Derived::term << '(';
  this->expr_->print(out);
  for (const Expr_Ptr& operand : this->exprs_) operand->print(out << ',');
  return out << ')';
}

template <class Derived>
int64_t Switch_Node<Derived>::largest_upper() const {
  if (this->exprs_.empty()) return INTEGER_BOUND;
  int64_t result = -INTEGER_BOUND;
  for (const Expr_Ptr& operand : this->exprs_) result = std::max(result, operand->upper_bound());
  return result;
}

template <class Derived>
int64_t Switch_Node<Derived>::smallest_lower() const {
  if (this->exprs_.empty()) return -INTEGER_BOUND;
  int64_t result = INTEGER_BOUND;
  for (const Expr_Ptr& operand : this->exprs_) result = std::min(result, operand->lower_bound());
  return result;
}

template class Switch_Node<Switch_Function>;
template class Switch_Node<Null_Switch_Function>;

// ---- switch -----------------------------------------------------------------------------------

size_t Switch_Function::chosen(int64_t selector, size_t count, bool& found) {
  found = true;
  return static_cast<size_t>(checked_modulus(selector, static_cast<int64_t>(count), "Invalid modulus."));
}

bool Switch_Function::is_deterministic() const {
  if (!expr_->is_deterministic()) return false;
  return std::all_of(exprs_.begin(), exprs_.end(), [](const Expr_Ptr& e) { return e->is_deterministic(); });
}

bool Switch_Function::never_returns() const {
  if (expr_->never_returns()) return true;
  return !exprs_.empty() &&
         std::all_of(exprs_.begin(), exprs_.end(), [](const Expr_Ptr& e) { return e->never_returns(); });
}

Expr_Ptr Switch_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t count = static_cast<int64_t>(exprs_.size());
  if (count == 0) return optimise_ele(std::move(ptr));
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (count == 1) return sequence_of(std::move(expr_), std::move(exprs_[0]));
  if (single_value(lo, hi)) {
    const size_t k = static_cast<size_t>(checked_modulus(lo, count, "Invalid modulus."));
    return sequence_of(std::move(expr_), std::move(exprs_[k]));
  }
  if (count == 2)
    return optimise_expression(make_node<Conditional_Expr>(
        make_node<Modulo_Number_Expr>(std::move(expr_), 2), std::move(exprs_[1]), std::move(exprs_[0])));
  if (hi >= add_with_infinity(lo, count - 1)) return optimise_ele(std::move(ptr));
  // Only hi - lo + 1 consecutive operands, from lo modulo count on, can be chosen.
  const size_t first = static_cast<size_t>(checked_modulus(lo, count, "Invalid modulus."));
  const size_t kept = static_cast<size_t>(static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo)) + 1;
  std::vector<Expr_Ptr> operands;
  for (size_t j = 0; j < kept; ++j) operands.push_back(std::move(exprs_[(first + j) % exprs_.size()]));
  exprs_ = std::move(operands);
  if (lo != 0) expr_ = shifted(std::move(expr_), lo);
  return optimise_expression(std::move(ptr));
}

// ---- xswitch ----------------------------------------------------------------------------------

size_t Null_Switch_Function::chosen(int64_t selector, size_t count, bool& found) {
  found = selector >= 0 && static_cast<uint64_t>(selector) < count;
  return found ? static_cast<size_t>(selector) : 0;
}

bool Null_Switch_Function::is_deterministic() const {
  if ((expr_->flags() & EFFECTS) != 0) return false;
  return std::none_of(exprs_.begin(), exprs_.end(), [](const Expr_Ptr& e) { return (e->flags() & EFFECTS) != 0; });
}

int64_t Null_Switch_Function::upper_bound() const { return std::max<int64_t>(largest_upper(), 0); }
int64_t Null_Switch_Function::lower_bound() const { return std::min<int64_t>(smallest_lower(), 0); }

Expr_Ptr Null_Switch_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t count = static_cast<int64_t>(exprs_.size());
  if (count == 0) return optimise_ele(std::move(ptr));
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (!(lo < count && hi >= 0)) return sequence_of(std::move(expr_), make_node<Constant_Expr>(0));
  if (hi < count - 1) exprs_.resize(static_cast<size_t>(hi) + 1);
  if (lo > 0) {
    expr_ = shifted(std::move(expr_), lo);
    exprs_.erase(exprs_.begin(), exprs_.begin() + lo);
  }
  if (exprs_.size() == 1)
    return optimise_expression(
        make_node<Conditional_Expr>(std::move(expr_), make_node<Constant_Expr>(0), std::move(exprs_[0])));
  // Some selector value still falls outside the operands.
  if (lo < 0 || hi > count - 1) return optimise_ele(std::move(ptr));
  return optimise_expression(make_node<Switch_Function>(std::move(expr_), std::move(exprs_)));
}

void register_switch_state_readers() {
  register_expr_reader(Switch_Function::state_name, &read_switch<Switch_Function>);
  register_expr_reader(Null_Switch_Function::state_name, &read_switch<Null_Switch_Function>);
}
