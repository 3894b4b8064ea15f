// What the integer operator family shares: bounds in one walk, printing, effects, the canonical
// order test, the order-independence test, absolute value and the state-file readers.
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_main_functions.h"
#include "expr_main_operators.h"
#include "expr_main_rewrite.h"

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "expr_constant.h"
#include "expr_helpers.h"
#include "kernels.h"
#include "optimise_entries.h"
#include "expr_utils.h"
#include "standin_return_nodes.h"
#include "state.h"
#include "utilities.h"

Value_Range range_of(const Expression& node) {
  if (const auto* ranged = dynamic_cast<const Ranged_Expression*>(&node)) return ranged->value_range();
  return {node.lower_bound(), node.upper_bound()};
}

// ---- Shared functions ----

Expr_Ptr make_sequence_then_constant(Expr_Ptr a, Expr_Ptr b, Expr_Ptr c) {
  return make_expr_expr(std::move(a), make_expr_expr(std::move(b), std::move(c)));
}

Expr_Ptr make_return_function3(Expr_Ptr a, Expr_Ptr b, Expr_Ptr c) {
  std::vector<Expr_Ptr> operands;
  operands.push_back(std::move(a));
  operands.push_back(std::move(b));
  operands.push_back(std::move(c));
  return make_node<Return_Function>(std::move(operands), 0);
}

namespace {

// The reorder verdict of two operands: 0 when they may not change places, else positive when the
// first should stand second. A verdict that the flags leave to the variables holds only when
// the operands' uses of variables do not conflict.
int exchange_verdict(const Expression& first, const Expression& second) {
  const Property_Word neutral = FLAG_EXACT_WEIGHTED | FLAG_WEIGHT | FLAG_LOOP_INDEX;
  const int64_t decision = reorder_decision(first.flags() & ~neutral, second.flags() & ~neutral);
  const int verdict = reorder_verdict(decision);
  if (verdict == 0 || reorder_is_final(decision)) return verdict;
  Variable_Use first_use;
  Variable_Use second_use;
  first.collect_variables(first_use);
  second.collect_variables(second_use);
  return uses_independent(first_use, second_use) ? verdict : 0;
}

}  // namespace

bool operands_exchange(const Expression& first, const Expression& second) { return exchange_verdict(first, second) > 0; }

bool may_exchange_operands(const Expression& first, const Expression& second) {
  return exchange_verdict(first, second) != 0;
}

namespace {


bool reads_and_writes(const Variable_Use& use) {
  return (use.expr_reads_ & use.expr_writes_) != 0 || (use.list_reads_ & use.list_writes_) != 0 ||
         (use.real_reads_ & use.real_writes_) != 0 || (use.string_reads_ & use.string_writes_) != 0;
}

// Effects that cannot be repeated or moved: anything beyond failing, ending, results, variables
// and arrays, or writing and reading the same array.
bool effects_conflict(Property_Word f) {
  return (f & ~0x3f0f0u) != 0 || ((f & 0x4000u) != 0 && (f & 0x8000u) != 0) ||
         ((f & 0x10000u) != 0 && (f & 0x20000u) != 0);
}

template <class F>
bool can_exchange_order(const F& first, const Expression& second, bool k) {
  Variable_Use first_use;
  first.collect_variables(first_use);
  if (reads_and_writes(first_use)) return false;
  const Property_Word f = whole_flags(first);
  if (effects_conflict(f)) return false;
  if ((f & 0xf0u) != 0) return true;
  const Property_Word g = second.flags();
  const Property_Word mask = ~(0x6u | (k ? 0x40000u : 0u));
  if ((g & mask) == 0) return true;
  if (((f & 0x28000u) != 0 && (g & 0x14000u) != 0) || ((f & 0x14000u) != 0 && (g & 0x3c000u) != 0)) return false;
  if (((f & 0x2000u) != 0 && (g & 0x1000u) != 0) || ((f & 0x1000u) != 0 && (g & 0x3000u) != 0)) {
    Variable_Use second_use;
    second.collect_variables(second_use);
    return uses_independent(first_use, second_use);
  }
  return true;
}

}  // namespace

bool can_exchange_order_expression(const Expression& first, const Expression& second, bool k) {
  return can_exchange_order(first, second, k);
}
bool can_exchange_order_list(const List_Expression& first, const Expression& second, bool k) {
  return can_exchange_order(first, second, k);
}
bool can_exchange_order_real(const Real_Expression& first, const Expression& second, bool k) {
  return can_exchange_order(first, second, k);
}
bool can_exchange_order_string(const String_Expression& first, const Expression& second, bool k) {
  return can_exchange_order(first, second, k);
}

Expr_Ptr hoist_loop_body_sequence(Expr_Ptr& body, Expr_Ptr node, bool loop_variable) {
  auto [lead, value] = body->split_sequence();
  if (lead.empty()) return node;
  ASSERT(value.expr_ != nullptr);
  bool movable = false;
  if (lead.expr_)
    movable = can_exchange_order_expression(*lead.expr_, *value.expr_, loop_variable);
  else if (lead.list_)
    movable = can_exchange_order_list(*lead.list_, *value.expr_, loop_variable);
  else if (lead.real_)
    movable = can_exchange_order_real(*lead.real_, *value.expr_, loop_variable);
  else
    movable = can_exchange_order_string(*lead.string_, *value.expr_, loop_variable);
  if (!movable) {
    body = make_sequence_expression(std::move(lead), std::move(value.expr_));
    return node;
  }
  body = std::move(value.expr_);
  return make_sequence_expression(std::move(lead), optimise_lifted_expression(std::move(node)));
}

bool is_repeatable(const Expression& node) {
  Variable_Use use;
  node.collect_variables(use);
  return !reads_and_writes(use) && !effects_conflict(node.flags());
}

std::optional<int64_t> main_rewrite::value_now(Expression& operand) {
  try {
    return operand.evaluate();
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// ---- Printing and effects ----

namespace main_detail {

std::ostream& print_binary(std::ostream& out, const Expression& a, const char* symbol, const Expression& b,
                           bool function_form) {
  if (function_form) {
    out << symbol << '(';
    a.print(out) << ',';
  } else {
    out << '(';
    a.print(out) << symbol;
  }
  return b.print(out) << ')';
}

std::ostream& print_number_form(std::ostream& out, const Expression& x, const char* symbol, int64_t n,
                                bool function_form) {
  print_typed_operand(out, Print_Item(function_form ? symbol : "(", true));
  if (function_form) out << '(';
  x.print(out) << (function_form ? "," : symbol);
  return out << n << ')';
}

Any_Expression effects_of_both(Expr_Ptr a, Expr_Ptr b) {
  return side_effects(make_expr_expr(std::move(a), std::move(b)));
}

Property_Word divisor_flag(const Expression& divisor) {
  const Value_Range range = range_of(divisor);
  return range.lower_ > 0 || range.upper_ < 0 ? 0 : FLAG_MAY_FAIL;
}

}  // namespace main_detail

// ---- Absolute value ----

namespace {

// |a| in 64 bits; the most negative value, which only wrapping arithmetic makes, stays as it is.
int64_t wrapping_abs(int64_t a) { return a < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(a)) : a; }

}  // namespace

int64_t Abs_Function::evaluate() { return wrapping_abs(expr_->evaluate()); }

int64_t Abs_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return wrapping_abs(expr_->evaluate_exact(iteration, number));
}

Value_Range Abs_Function::value_range() const {
  const Value_Range x = range_of(*expr_);
  // The most negative value, which a lower bound of -INTEGER_BOUND admits, is its own absolute
  // value (abs wraps).
  const int64_t lower = x.lower_ <= -INTEGER_BOUND ? -INTEGER_BOUND : abs_lower_bound(x.lower_, x.upper_);
  return {lower, abs_upper_bound(x.lower_, x.upper_)};
}

std::ostream& Abs_Function::print(std::ostream& out) const {
  out << "abs(";
  return expr_->print(out) << ')';
}

Any_Expression Abs_Function::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(expr_));
}

Expr_Ptr Abs_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range x = range_of(*expr_);
  if (x.lower_ >= 0) return std::move(expr_);
  if (x.upper_ > 0) return optimise_se(std::move(ptr));
  return optimise_expression(make_node<Negate_Expr>(std::move(expr_)));
}

// ---- State-file readers ----

namespace {

Expr_Ptr read_operand(std::istream& in) {
  Expr_Ptr node = read_state_expression(in);
  if (!node) throw std::logic_error(state_file_error_text("Invalid expression."));
  return node;
}

template <class Node>
Expr_Ptr read_single(std::istream& in) {
  return make_node<Node>(read_operand(in));
}

template <class Node>
Expr_Ptr read_double(std::istream& in) {
  Expr_Ptr first = read_operand(in);
  Expr_Ptr second = read_operand(in);
  return make_node<Node>(std::move(first), std::move(second));
}

template <class Node>
Expr_Ptr read_number(std::istream& in) {
  Expr_Ptr operand = read_operand(in);
  int64_t number = 0;
  read_state_integer(in, number);
  return make_node<Node>(std::move(operand), number);
}

template <class... Nodes>
void register_singles() {
  (register_expr_reader(Nodes::state_name, &read_single<Nodes>), ...);
}

template <class... Nodes>
void register_doubles() {
  (register_expr_reader(Nodes::state_name, &read_double<Nodes>), ...);
}

template <class... Nodes>
void register_numbers() {
  (register_expr_reader(Nodes::state_name, &read_number<Nodes>), ...);
}

template <class Node>
Expr_Ptr read_triple(std::istream& in) {
  Expr_Ptr first = read_operand(in);
  Expr_Ptr second = read_operand(in);
  Expr_Ptr third = read_operand(in);
  return make_node<Node>(std::move(first), std::move(second), std::move(third));
}

// The number comes before the operand.
template <class Node>
Expr_Ptr read_number_first(std::istream& in) {
  int64_t number = 0;
  read_state_integer(in, number);
  return make_node<Node>(read_operand(in), number);
}

// The index of the operand whose value is yielded, the count, then the operands; the index must
// name one of them.
Expr_Ptr read_return(std::istream& in) {
  int64_t index = 0;
  read_state_integer(in, index);
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 1 || index < 0 || index >= count) throw std::logic_error(state_file_error_text("Invalid number."));
  std::vector<Expr_Ptr> operands;
  for (int64_t k = 0; k < count; ++k) operands.push_back(read_operand(in));
  return make_node<Return_Function>(std::move(operands), index);
}

template <class... Nodes>
void register_triples() {
  (register_expr_reader(Nodes::state_name, &read_triple<Nodes>), ...);
}

}  // namespace

void register_main_state_readers() {
  register_singles<Iterations_Function, Is_Boolean_Function, Abs_Function, Single_Sign_Function, Square_Function,
                   Triangle_Function, Triroot_Function, Sqrt_Function, Upper_Sqrt_Function, Cbrt_Function,
                   Upper_Cbrt_Function, Bitwise_Mask_Function, Bitwise_Count_Function, Bitwise_Most_Function,
                   Factorial_Function, Subfactorial_Function, Semifactorial_Function, Is_Prime_Function,
                   Prime_Function, Number_Primes_Function, Prime_Factor_Function, Number_Multi_Function,
                   Permut_Bound_Function, Combin_Bound_Function, Catalan_Function, Power_Bound_Function>();
  register_doubles<Double_Sign_Function, Number_Partitions_Function, Exact_Partitions_Function, Permut_Function,
                   Combin_Function, Ballot_Function, Pair_Function, Log_Function, Upper_Log_Function, Pow_Function,
                   Root_Function, Upper_Root_Function, Hcf_Function, Lcm_Function, Can_Lcm_Function>();
  register_doubles<Add_Expr, Subtract_Expr, Difference_Expr, Safe_Add_Expr, Safe_Subtract_Expr, Safe_Difference_Expr,
                   Multiply_Expr, Divide_Expr, Modulo_Expr, Safe_Multiply_Expr, Floor_Divide_Expr, Accumulate_Expr,
                   Max_Expr, Min_Expr, Equal_Expr, Not_Equal_Expr, Less_Expr, Less_Equal_Expr, Greater_Expr,
                   Greater_Equal_Expr, Compare_Expr, And_Expr, Xor_Expr, Or_Expr, Part_Conditional_Expr,
                   Other_Conditional_Expr, Bitwise_And_Expr, Bitwise_Xor_Expr, Bitwise_Or_Expr, Bitwise_Reverse>();
  register_triples<Clamp_Function, Step_Sign_Function, Step_Distance_Function, Cyclic_Difference_Function,
                   Range_Function, Step_Range_Function, Conditional_Expr, Bitwise_Shift_Function,
                   Bitwise_Rotate_Function>();
  register_numbers<Add_Number_Expr, Difference_Number_Expr, Safe_Add_Number_Expr, Safe_Difference_Number_Expr,
                   Multiply_Number_Expr, Divide_Number_Expr, Modulo_Number_Expr, Safe_Multiply_Number_Expr,
                   Floor_Divide_Number_Expr, Max_Number_Expr, Min_Number_Expr, Equal_Number_Expr,
                   Not_Equal_Number_Expr, Less_Number_Expr, Less_Equal_Number_Expr, Greater_Number_Expr,
                   Greater_Equal_Number_Expr, Compare_Number_Expr, Pow_Number_Function>();
  register_expr_reader(Number_Accumulate_Expr::state_name, &read_number_first<Number_Accumulate_Expr>);
  register_expr_reader(Return_Function::state_name, &read_return);
  register_expr_reader(Number_Root_Function::state_name, &read_number_first<Number_Root_Function>);
  register_expr_reader(Number_Upper_Root_Function::state_name, &read_number_first<Number_Upper_Root_Function>);
}
