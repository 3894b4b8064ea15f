// The pool-managing nodes and their state readers.
#include "expr_pool.h"

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "expr_constant.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "optimise_entries.h"
#include "options.h"
#include "random_pool.h"
#include "results.h"
#include "standin_dice_services.h"

namespace {

// Puts a pool factor of at least 2 in force for the run.
void mark_pool_active() {
  Results::prepare_exact_requested = true;
  Results::pool_used_ = true;
}

// Whether the pool left can serve a draw of |i|.
int64_t pool_can_serve(int64_t i) {
  const uint64_t b = magnitude(i);
  return (b < 2 || static_cast<uint64_t>(Random_Pool::size_) % b == 0) ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// pool_set.

Pool_Set::Pool_Set(int64_t n) : Node_Of(n == 0 ? 1 : static_cast<int64_t>(magnitude(n))) {
  if (number_ < 0) number_ = max_int64;
  Random_Pool::in_use_ = true;
}

Pool_Set::Pool_Set(const Pool_Set& other) : Node_Of(other) { Random_Pool::in_use_ = true; }

void Pool_Set::request_prepare_exact() const {
  if (Parameters::exact && number_ > 1) mark_pool_active();
}

int64_t Pool_Set::evaluate_exact(int64_t& iteration, int64_t& number) {
  add_random_pool(number_, iteration, number);
  return number_;
}

int64_t Pool_Set::count_outcomes(int64_t& capacity, bool) {
  if (capacity < number_) throw std::runtime_error(TOO_LARGE);
  capacity /= number_;
  return number_;
}

void Pool_Set::prepare_exact(int64_t& iteration, int64_t& number) {
  iteration /= number_;
  number /= number_;
}

std::ostream& Pool_Set::print(std::ostream& out) const { return out << "pool_set" << number_; }

Expr_Ptr Pool_Set::settle_exact(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ >= 2) {
    grow_pool_size(number_);
    mark_pool_active();
  }
  return make_node<Constant_Expr>(number_);
}

Expr_Ptr Pool_Set::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (Parameters::exact && number_ != 1) return ptr;
  return make_node<Constant_Expr>(number_);
}

// ---------------------------------------------------------------------------------------------
// pool_state().

int64_t Pool_State::evaluate() { return Random_Pool::size_; }

int64_t Pool_State::evaluate_exact(int64_t&, int64_t&) { return Random_Pool::size_; }

std::ostream& Pool_State::print(std::ostream& out) const { return out << "pool_state()"; }

Any_Expression Pool_State::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

Expr_Ptr Pool_State::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (Parameters::exact) return ptr;
  return make_node<Constant_Expr>(1);
}

// ---------------------------------------------------------------------------------------------
// pool_if(i).

int64_t Pool_If::evaluate() {
  const int64_t i = expr_->evaluate();
  return Parameters::exact ? pool_can_serve(i) : 1;
}

int64_t Pool_If::evaluate_exact(int64_t& iteration, int64_t& number) {
  return pool_can_serve(expr_->evaluate_exact(iteration, number));
}

int64_t Pool_If::lower_bound() const { return Parameters::exact ? 0 : 1; }

Property_Word Pool_If::flags() const { return expr_->flags() | (Parameters::exact ? FLAG_POOL | FLAG_RANDOM : 0); }

Property_Word Pool_If::static_flags() const {
  return expr_->static_flags() | (Parameters::exact ? FLAG_POOL | FLAG_RANDOM : 0);
}

std::ostream& Pool_If::print(std::ostream& out) const { return expr_->print(out << "pool_if(") << ")"; }

Any_Expression Pool_If::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(expr_));
}

Expr_Ptr Pool_If::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (Parameters::exact && (expr_->lower_bound() < -1 || expr_->upper_bound() > 1)) return optimise_se(std::move(ptr));
  return optimise_expression(make_expr_expr(std::move(expr_), make_node<Constant_Expr>(1)));
}

// ---------------------------------------------------------------------------------------------
// State readers of the pool nodes that exist so far; the pool draws add theirs here.

namespace {

Expr_Ptr read_pool_set(std::istream& in) {
  int64_t n = 0;
  read_state_integer(in, n);
  return make_node<Pool_Set>(n);
}

Expr_Ptr read_pool_state(std::istream&) { return make_node<Pool_State>(); }

Expr_Ptr read_pool_if(std::istream& in) {
  Expr_Ptr operand;
  read_state_expression(in, operand);
  if (!operand) throw std::logic_error(state_file_error_text("Invalid expression."));
  return make_node<Pool_If>(std::move(operand));
}

}  // namespace

void register_pool_state_readers() {
  register_expr_reader("pool_set", read_pool_set);
  register_expr_reader("pool_state", read_pool_state);
  register_expr_reader("pool_if", read_pool_if);
}
