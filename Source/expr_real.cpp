// The real family's constant leaf, finiteness test, shared rewrite helpers and registration.
#include "expr_real.h"

#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_error.h"
#include "expr_real_limits.h"
#include "expr_real_operators.h"
#include "expr_sequence.h"
#include "real_arithmetic.h"
#include "standin_return_nodes.h"
#include "utilities.h"

std::ostream& Constant_Real::print(std::ostream& out) const { return out << real_to_shortest_string(number_); }

Any_Expression Constant_Real::side_effects(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return Any_Expression();
}

Real_Ptr Constant_Real::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ptr;
}

Real_Ptr make_real_constant(double value) {
  if (!real_is_finite(value)) return new_real_error("Invalid number.");
  return make_node<Constant_Real>(value);
}

int64_t Valid_Real::evaluate() { return real_is_finite(real_->evaluate()) ? 1 : 0; }
int64_t Valid_Real::evaluate_exact(int64_t& iteration, int64_t& number) {
  return real_is_finite(real_->evaluate_exact(iteration, number)) ? 1 : 0;
}
std::ostream& Valid_Real::print(std::ostream& out) const {
  out << "rvalid(";
  real_->print(out);
  return out << ')';
}

Real_Ptr real_then(Real_Ptr a, Real_Ptr b) {
  return optimise_real_expression(make_node<Real_Expr_Real_Expr>(std::move(a), std::move(b)));
}

Real_Ptr real_first(Real_Ptr a, Real_Ptr b) {
  return optimise_real_expression(make_real_return_first(std::move(a), std::move(b)));
}

Any_Expression real_pair_side_effects(Real_Ptr a, Real_Ptr b) {
  return side_effects(Real_Ptr(make_node<Real_Expr_Real_Expr>(std::move(a), std::move(b))));
}

Real_Ptr read_real_operand(std::istream& in) {
  Real_Ptr node = read_state_real_expression(in);
  if (!node) throw std::logic_error(state_file_error_text("Invalid expression."));
  return node;
}

namespace {

// The index of the operand whose value is yielded, the count, then the operands; the index must
// name one of them.
Real_Ptr read_real_return(std::istream& in) {
  int64_t index = 0;
  read_state_integer(in, index);
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 1 || index < 0 || index >= count) throw std::logic_error(state_file_error_text("Invalid number."));
  std::vector<Real_Ptr> operands;
  for (int64_t k = 0; k < count; ++k) operands.push_back(read_real_operand(in));
  return make_node<Return_Real>(std::move(operands), index);
}

}  // namespace

void register_real_state_readers() {
  register_expr_reader(Valid_Real::state_name, [](std::istream& in) -> Expr_Ptr {
    return make_node<Valid_Real>(read_real_operand(in));
  });
  register_real_reader(Return_Real::state_name, &read_real_return);
  register_real_limit_state_readers();
  register_real_operator_state_readers();
}
