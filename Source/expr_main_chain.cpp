// The operator chain node.
#include "expr_main_chain.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "combinations.h"
#include "expr_helpers.h"
#include "expr_main.h"
#include "expr_main_operators.h"
#include "expr_range.h"
#include "messages.h"
#include "state.h"

namespace {

// compute is null for "@", which evaluates its right operand a counted number of times; range
// gives the bounds of the two-operand node from those of its operands.
struct Chain_Operator {
  const char* symbol;
  int64_t (*compute)(int64_t, int64_t);
  bool checks_divisor;
  Value_Range (*range)(const Value_Range&, const Value_Range&);
};

template <class Op>
constexpr Chain_Operator chain_row() {
  return {Op::symbol, &Op::compute, Op::checks_divisor, &Op::range};
}

constexpr int CHAIN_ACCUMULATE = CHAIN_OPERATOR_COUNT - 1;

constexpr Chain_Operator chain_operators[CHAIN_OPERATOR_COUNT] = {
    chain_row<Add_Op>(),        chain_row<Subtract_Op>(),  chain_row<Difference_Op>(),      chain_row<Multiply_Op>(),
    chain_row<Divide_Op>(),     chain_row<Modulo_Op>(),    chain_row<Min_Op>(),             chain_row<Max_Op>(),
    chain_row<Equal_Op>(),      chain_row<Not_Equal_Op>(), chain_row<Less_Op>(),            chain_row<Less_Equal_Op>(),
    chain_row<Greater_Op>(),    chain_row<Greater_Equal_Op>(), chain_row<Compare_Op>(),  {"@", nullptr, false, &accumulated_range}};

// The value so far combined with the operand after the operator: next() evaluates it.
template <class Next>
int64_t apply_chain_operator(uint8_t code, int64_t value, Next next) {
  if (code == CHAIN_ACCUMULATE) return accumulate_sum(value, next);
  return chain_operators[code].compute(value, next());
}

[[noreturn]] void fail_chain_state(const char* detail) { throw std::logic_error(state_file_error_text(detail)); }

Expr_Ptr read_operator_chain(std::istream& in) {
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 1) fail_chain_state("Invalid number.");
  std::vector<uint8_t> operators;
  for (int64_t k = 0; k < count; ++k) {
    int64_t code = 0;
    read_state_integer(in, code);
    if (code < 0 || code >= CHAIN_OPERATOR_COUNT) fail_chain_state("Invalid number.");
    operators.push_back(static_cast<uint8_t>(code));
  }
  std::vector<Expr_Ptr> operands;
  for (int64_t k = 0; k <= count; ++k) {
    operands.push_back(read_state_expression(in));
    if (!operands.back()) fail_chain_state("Invalid expression.");
  }
  return make_node<Operator_Chain_Expr>(std::move(operands), std::move(operators));
}

}  // namespace

const char* chain_operator_symbol(int code) { return chain_operators[code].symbol; }

Operator_Chain_Expr::Operator_Chain_Expr(std::vector<Expr_Ptr> operands, std::vector<uint8_t> operators)
    : Node_Of(std::move(operands), 0), operators_(std::move(operators)) {
  unconditional_ = exprs_.size() - 1;
  for (size_t k = 0; k < operators_.size(); ++k)
    if (operators_[k] == CHAIN_ACCUMULATE) {
      unconditional_ = k;
      break;
    }
}

int64_t Operator_Chain_Expr::evaluate() {
  int64_t value = exprs_[0]->evaluate();
  for (size_t k = 0; k < operators_.size(); ++k)
    value = apply_chain_operator(operators_[k], value, [&] { return exprs_[k + 1]->evaluate(); });
  return value;
}

int64_t Operator_Chain_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  int64_t value = exprs_[0]->evaluate_exact(iteration, number);
  for (size_t k = 0; k < operators_.size(); ++k)
    value = apply_chain_operator(operators_[k], value, [&] { return exprs_[k + 1]->evaluate_exact(iteration, number); });
  return value;
}

// As the nested nodes count and prepare: each operand once, except the right operand of "@",
// taken once per pass of a count that the chain before it fixes - its value when that part has
// no flags (no draws, effects or failures), else its bounds when they hold one value - and
// otherwise required to have a single outcome and not prepared.
int64_t Operator_Chain_Expr::exact_passes(int64_t& a, int64_t& b, bool elementary, bool prepare) {
  int64_t result = 1;
  auto take = [&](Expression& operand, uint64_t passes) {
    if (prepare) {
      prepare_accumulated_passes(operand, passes, a, b);
    } else {
      result = checked_multiply(result, count_accumulated_passes(operand, passes, a, elementary), TOO_LARGE);
    }
  };
  take(*exprs_[0], 1);
  bool known = exprs_[0]->flags() == 0;
  int64_t value = known ? exprs_[0]->evaluate() : 0;
  Value_Range range = range_of(*exprs_[0]);
  for (size_t k = 0; k < operators_.size(); ++k) {
    Expression& operand = *exprs_[k + 1];
    const Chain_Operator& row = chain_operators[operators_[k]];
    Property_Word word = operand.flags();
    if (row.compute) {
      take(operand, 1);
      if (row.checks_divisor) word |= main_detail::divisor_flag(operand);
    } else if (known) {
      take(operand, magnitude(value));
    } else if (range.fixed()) {
      take(operand, magnitude(range.lower_));
    } else if (!prepare && operand.count_outcomes(a, elementary) != 1) {
      throw_operator_exact_mode_error("@", true);
    }
    known = known && word == 0;
    if (known) value = apply_chain_operator(operators_[k], value, [&] { return operand.evaluate(); });
    range = row.range(range, range_of(operand));
  }
  return result;
}

int64_t Operator_Chain_Expr::count_outcomes(int64_t& capacity, bool elementary) {
  if (unconditional_ + 1 == exprs_.size()) return Number_Multi_Expr_Expression::count_outcomes(capacity, elementary);
  int64_t unused = 0;
  return exact_passes(capacity, unused, elementary, false);
}

void Operator_Chain_Expr::prepare_exact(int64_t& iteration, int64_t& number) {
  if (unconditional_ + 1 == exprs_.size()) return Number_Multi_Expr_Expression::prepare_exact(iteration, number);
  exact_passes(iteration, number, false, true);
}

// Only an operand evaluated whenever the node is can make it never return.
bool Operator_Chain_Expr::never_returns() const {
  for (size_t k = 0; k <= unconditional_; ++k)
    if (exprs_[k]->never_returns()) return true;
  return false;
}

Property_Word Operator_Chain_Expr::flags() const {
  Property_Word word = Number_Multi_Expr_Expression::flags();
  for (size_t k = 0; k < operators_.size(); ++k)
    if (chain_operators[operators_[k]].checks_divisor) word |= main_detail::divisor_flag(*exprs_[k + 1]);
  return word;
}

Property_Word Operator_Chain_Expr::static_flags() const {
  Property_Word word = Number_Multi_Expr_Expression::static_flags();
  for (uint8_t code : operators_)
    if (chain_operators[code].checks_divisor) word |= FLAG_MAY_FAIL;
  return word;
}

bool Operator_Chain_Expr::verify() const {
  if (exprs_.size() != operators_.size() + 1 || operators_.empty()) return false;
  for (uint8_t code : operators_)
    if (code >= CHAIN_OPERATOR_COUNT) return false;
  return Number_Multi_Expr_Expression::verify();
}

// As the nested operator nodes print: ((a0 op1 a1) op2 a2).
std::ostream& Operator_Chain_Expr::print(std::ostream& out) const {
  for (size_t k = 0; k < operators_.size(); ++k) out << '(';
  exprs_[0]->print(out);
  for (size_t k = 0; k < operators_.size(); ++k) {
    out << chain_operators[operators_[k]].symbol;
    exprs_[k + 1]->print(out) << ')';
  }
  return out;
}

void Operator_Chain_Expr::write_state(std::ostream& out) const {
  write_state_name(out, state_name);
  write_state_integer(out, static_cast<int64_t>(operators_.size()));
  for (uint8_t code : operators_) write_state_integer(out, code);
  for (const auto& operand : exprs_) write_state_expression(out, operand);
}

// The operators may fail (a zero divisor) after some operands have run: the node keeps itself.
Any_Expression Operator_Chain_Expr::side_effects(Expr_Ptr ptr) { return Any_Expression(std::move(ptr)); }

void register_chain_state_readers() { register_expr_reader(Operator_Chain_Expr::state_name, &read_operator_chain); }
