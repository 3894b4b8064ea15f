// Repeat loops and fixed-count loops: evaluation, exact enumeration, bounds, printing, their
// rewrites, and their state readers.
#include "expr_side.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "integer_arithmetic.h"
#include "expr_main_functions.h"
#include "expr_main_wide.h"
#include "kernels.h"
#include "messages.h"
#include "optimise_entries.h"
#include "standin_dice_services.h"

namespace {

// The bounds of a repeat loop's sum, |count| passes of the body: from the exact range, since
// the sum wraps.
Value_Range wrapping_loop_sum_range(const Value_Range& count, const Value_Range& body) {
  const auto magnitude_of = [](main_wide::Wide x) { return x < 0 ? -x : x; };
  const main_wide::Wide c_lo = main_wide::low_value(count.lower_), c_hi = count.upper_;
  const main_wide::Wide most = std::max(magnitude_of(c_lo), magnitude_of(c_hi));
  const main_wide::Wide least = c_lo <= 0 && c_hi >= 0 ? 0 : std::min(magnitude_of(c_lo), magnitude_of(c_hi));
  const main_wide::Wide b_lo = main_wide::low_value(body.lower_), b_hi = body.upper_;
  return main_wide::wrapped_range(std::min(least * b_lo, most * b_lo), std::max(least * b_hi, most * b_hi));
}

void refuse_weighted_body(const Expression& body) {
  if (body.static_flags() & FLAG_WEIGHT) throw std::runtime_error("Invalid weight.");
}

// Long loops over a body that cannot do anything but give one value, fail or end early (the
// bodies a fold would evaluate): every pass gives the value of the first, so the passes after it
// are folded at once instead of one by one (9223372036854775807d1 would never finish).
constexpr uint64_t SHORT_LOOP = 64;

bool repeats_first_value(const Expression& body, uint64_t passes) {
  return passes > SHORT_LOOP && (body.flags() & ~FOLDABLE_MASK) == 0;
}

// Folds `value` into `result` `passes` times, as that many steps would.
template <class Fold>
int64_t fold_repeated_value(int64_t result, int64_t value, uint64_t passes) {
  if constexpr (std::is_same_v<Fold, loop_fold::Sum>) {
    return static_cast<int64_t>(static_cast<uint64_t>(result) + passes * static_cast<uint64_t>(value));
  } else if constexpr (std::is_same_v<Fold, loop_fold::Count>) {
    return value == 0 ? result : static_cast<int64_t>(static_cast<uint64_t>(result) + passes);
  } else {
    if constexpr (std::is_same_v<Fold, loop_fold::Product>)
      if (value == -1) passes %= 2;  // the sign alternates
    // Otherwise the result settles (or a product overflows) within 64 steps.
    for (; passes > 0; --passes) {
      const int64_t before = result;
      if (Fold::step(result, value) || result == before) break;
    }
    return result;
  }
}

// The fold of n passes of such a body, given its first value.
template <class Fold>
int64_t fold_passes_of_value(int64_t value, uint64_t n) {
  int64_t result = Fold::start;
  if (Fold::step(result, value)) return result;
  return fold_repeated_value<Fold>(result, value, n - 1);
}

// Consumes the digits of the passes an any or all loop did not run, so that the index stays
// aligned with count_outcomes, which counts every pass.
void consume_skipped_passes(Expression& body, uint64_t passes, int64_t& iteration, int64_t& number) {
  for (uint64_t k = 0; k < passes; ++k) {
    const int64_t q = body.count_outcomes(number, false);
    if (q == 1) break;  // every later pass has one outcome too
    iteration /= q;
  }
}

// Whether evaluating the body once can stand for evaluating it in every pass, as far as its
// variables and arrays go: nothing it both reads and writes.
bool reads_what_it_writes(const Expression& body, Property_Word f) {
  Variable_Use use;
  body.collect_variables(use);
  const bool variables = (use.expr_reads_ & use.expr_writes_) || (use.list_reads_ & use.list_writes_) ||
                         (use.real_reads_ & use.real_writes_) || (use.string_reads_ & use.string_writes_);
  const bool array = (f & FLAG_ARRAY_WRITE) && (f & FLAG_ARRAY_READ);
  const bool real_array = (f & FLAG_REAL_ARRAY_WRITE) && (f & FLAG_REAL_ARRAY_READ);
  return variables || array || real_array;
}


}  // namespace

namespace loop_fold {

bool Product::step(int64_t& result, int64_t value) {
  result = checked_multiply(result, value, "Invalid multiplication.");
  return false;
}

bool Lcm::step(int64_t& result, int64_t value) {
  result = checked_lcm(result, value, "Invalid lowest common multiple.");
  return false;
}

}  // namespace loop_fold

// ---------------------------------------------------------------------------------------------
// Repeat loops.

template <class Derived, class Fold>
Repeat_Loop<Derived, Fold>::Repeat_Loop(Expr_Ptr count, Expr_Ptr body)
    : Node_Of<Derived, Double_Expression>(std::move(count), std::move(body)) {
  if constexpr (loop_fold::stops_early<Fold>) refuse_weighted_body(*this->expr2_);
}

template <class Derived, class Fold>
bool Repeat_Loop<Derived, Fold>::count_never_zero() const {
  return this->expr1_->lower_bound() > 0 || this->expr1_->upper_bound() < 0;
}

template <class Derived, class Fold>
bool Repeat_Loop<Derived, Fold>::always_evaluates(size_t index) const {
  return index == 0 || count_never_zero();
}

template <class Derived, class Fold>
int64_t Repeat_Loop<Derived, Fold>::evaluate() {
  const uint64_t n = magnitude(this->expr1_->evaluate());
  if (repeats_first_value(*this->expr2_, n)) return fold_passes_of_value<Fold>(this->expr2_->evaluate(), n);
  int64_t result = Fold::start;
  for (uint64_t k = 0; k < n; ++k)
    if (Fold::step(result, this->expr2_->evaluate())) break;
  return result;
}

template <class Derived, class Fold>
int64_t Repeat_Loop<Derived, Fold>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const uint64_t n = magnitude(this->expr1_->evaluate_exact(iteration, number));
  if (repeats_first_value(*this->expr2_, n))
    return fold_passes_of_value<Fold>(this->expr2_->evaluate_exact(iteration, number), n);
  int64_t result = Fold::start;
  for (uint64_t k = 0; k < n; ++k) {
    if (Fold::step(result, this->expr2_->evaluate_exact(iteration, number))) {
      consume_skipped_passes(*this->expr2_, n - k - 1, iteration, number);
      break;
    }
  }
  return result;
}

template <class Derived, class Fold>
int64_t Repeat_Loop<Derived, Fold>::count_outcomes(int64_t& capacity, bool elementary) {
  if (this->expr1_->flags() != 0) {
    if (this->expr2_->count_outcomes(capacity, elementary) != 1) raise_exact_mode_error(Derived::state_name, true);
    return this->expr1_->count_outcomes(capacity, elementary);
  }
  const uint64_t n = magnitude(this->expr1_->evaluate());
  int64_t result = 1;
  for (uint64_t k = 0; k < n; ++k) {
    const int64_t count = this->expr2_->count_outcomes(capacity, elementary);
    result = checked_multiply(result, count, TOO_LARGE);
    if (count == 1) break;  // the capacity stays as it is in every later pass
  }
  return result;
}

template <class Derived, class Fold>
void Repeat_Loop<Derived, Fold>::prepare_exact(int64_t& iteration, int64_t& number) {
  this->expr1_->prepare_exact(iteration, number);
  if (this->expr1_->flags() != 0) return;
  uint64_t n = magnitude(this->expr1_->evaluate());
  if (repeats_first_value(*this->expr2_, n)) n = 1;  // nothing in such a body to prepare per pass
  for (uint64_t k = 0; k < n; ++k) this->expr2_->prepare_exact(iteration, number);
}

template <class Derived, class Fold>
Value_Range Repeat_Loop<Derived, Fold>::value_range() const {
  const Value_Range count = range_of(*this->expr1_);
  const Value_Range body = range_of(*this->expr2_);
  const int64_t lo = count.lower_, hi = count.upper_;
  const int64_t body_lo = body.lower_, body_hi = body.upper_;
  const bool always_zero = lo == 0 && hi == 0;
  const bool never_zero = lo > 0 || hi < 0;
  if constexpr (std::is_same_v<Fold, loop_fold::Last>)
    return {always_zero ? 0 : (never_zero ? body_lo : std::min<int64_t>(body_lo, 0)),
            always_zero ? 0 : (never_zero ? body_hi : std::max<int64_t>(body_hi, 0))};
  else if constexpr (std::is_same_v<Fold, loop_fold::Sum>)
    return wrapping_loop_sum_range(count, body);
  else if constexpr (std::is_same_v<Fold, loop_fold::Max>)
    return {never_zero ? body_lo : loop_fold::Max::start, body_hi};
  else if constexpr (std::is_same_v<Fold, loop_fold::Min>)
    return {body_lo, never_zero ? body_hi : loop_fold::Min::start};
  else if constexpr (std::is_same_v<Fold, loop_fold::Count>)
    return {0, std::max<int64_t>(hi, -lo)};
  else
    return {0, 1};
}

template <class Derived, class Fold>
bool Repeat_Loop<Derived, Fold>::never_returns() const {
  return this->expr1_->never_returns() || (count_never_zero() && this->expr2_->never_returns());
}

template <class Derived, class Fold>
std::ostream& Repeat_Loop<Derived, Fold>::print(std::ostream& out) const {
  out << Derived::state_name << "(";
  this->expr1_->print(out) << ",";
  return this->expr2_->print(out) << ")";
}

namespace {

// The fixed-count loop of the same fold as a repeat loop.
template <class Fold> struct Fixed_Form;
template <> struct Fixed_Form<loop_fold::Last> { using type = Do_Function; };
template <> struct Fixed_Form<loop_fold::Sum> { using type = Do_Sum_Function; };
template <> struct Fixed_Form<loop_fold::Max> { using type = Do_Max_Function; };
template <> struct Fixed_Form<loop_fold::Min> { using type = Do_Min_Function; };
template <> struct Fixed_Form<loop_fold::Any> { using type = Do_Any_Function; };
template <> struct Fixed_Form<loop_fold::All> { using type = Do_All_Function; };
template <> struct Fixed_Form<loop_fold::Count> { using type = Do_Count_Function; };

}  // namespace

template <class Derived, class Fold>
Expr_Ptr Repeat_Loop<Derived, Fold>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  Expr_Ptr& count = this->expr1_;
  Expr_Ptr& body = this->expr2_;
  const Property_Word f = body->flags();
  bool stays = (f & 0xc95fee) != 0 || reads_what_it_writes(*body, f);
  if constexpr (std::is_same_v<Fold, loop_fold::Last>)
    stays = stays || ((f & 0xfffc0fee) != 0 && (f & 0xfffc0f0f) != 0);
  else
    stays = stays || (f & 0xfffc0f0f) != 0;
  if (stays) {
    const int64_t lo = count->lower_bound();
    if (lo != count->upper_bound()) return optimise_de(std::move(ptr));
    using Fixed = typename Fixed_Form<Fold>::type;
    auto loop = make_node<Fixed>(std::move(body), static_cast<int64_t>(magnitude(lo)));
    return optimise_expression(make_expr_expr(std::move(count), std::move(loop)));
  }
  Expr_Ptr replacement;
  if constexpr (std::is_same_v<Fold, loop_fold::Last>)
    replacement = make_node<Conditional_Expr>(std::move(count), std::move(body), constant(0));
  else if constexpr (std::is_same_v<Fold, loop_fold::Sum>)
    replacement = make_node<Multiply_Expr>(make_node<Abs_Function>(std::move(count)), std::move(body));
  else if constexpr (std::is_same_v<Fold, loop_fold::Max> || std::is_same_v<Fold, loop_fold::Min>)
    replacement = make_node<Conditional_Expr>(std::move(count), std::move(body), constant(Fold::start));
  else if constexpr (std::is_same_v<Fold, loop_fold::Any>)
    replacement = make_node<And_Expr>(std::move(count), std::move(body));
  else if constexpr (std::is_same_v<Fold, loop_fold::All>)
    replacement = make_node<Or_Expr>(make_node<Not_Expr>(std::move(count)), std::move(body));
  else
    replacement = make_node<Multiply_Expr>(make_node<Abs_Function>(std::move(count)),
                                                  make_node<Boolean_Function>(std::move(body)));
  return optimise_expression(std::move(replacement));
}

template class Repeat_Loop<Loop_Function, loop_fold::Last>;
template class Repeat_Loop<Loop_Sum_Function, loop_fold::Sum>;
template class Repeat_Loop<Loop_Max_Function, loop_fold::Max>;
template class Repeat_Loop<Loop_Min_Function, loop_fold::Min>;
template class Repeat_Loop<Loop_Any_Function, loop_fold::Any>;
template class Repeat_Loop<Loop_All_Function, loop_fold::All>;
template class Repeat_Loop<Loop_Count_Function, loop_fold::Count>;

Expr_Ptr make_loop_any(Expr_Ptr count, Expr_Ptr body) {
  return make_node<Loop_Any_Function>(std::move(count), std::move(body));
}

Expr_Ptr make_loop_all(Expr_Ptr count, Expr_Ptr body) {
  return make_node<Loop_All_Function>(std::move(count), std::move(body));
}

// ---------------------------------------------------------------------------------------------
// Fixed-count loops.

template <class Derived, class Fold>
Fixed_Loop<Derived, Fold>::Fixed_Loop(Expr_Ptr body, int64_t n)
    : Node_Of<Derived, Number_Single_Expression>(std::move(body), static_cast<int64_t>(magnitude(n))) {
  if (this->number_ < 0) this->number_ = max_int64;  // the magnitude of the most negative number
  if constexpr (loop_fold::stops_early<Fold>) refuse_weighted_body(*this->expr_);
}

template <class Derived, class Fold>
int64_t Fixed_Loop<Derived, Fold>::evaluate() {
  Expression& body = *this->expr_;
  if (repeats_first_value(body, static_cast<uint64_t>(this->number_)))
    return fold_passes_of_value<Fold>(body.evaluate(), static_cast<uint64_t>(this->number_));
  int64_t result = Fold::start;
  for (int64_t k = this->number_; k > 0; --k)
    if (Fold::step(result, body.evaluate())) break;
  return result;
}

template <class Derived, class Fold>
int64_t Fixed_Loop<Derived, Fold>::evaluate_exact(int64_t& iteration, int64_t& number) {
  Expression& body = *this->expr_;
  if (repeats_first_value(body, static_cast<uint64_t>(this->number_)))
    return fold_passes_of_value<Fold>(body.evaluate_exact(iteration, number), static_cast<uint64_t>(this->number_));
  int64_t result = Fold::start;
  for (int64_t k = this->number_; k > 0; --k) {
    if (Fold::step(result, body.evaluate_exact(iteration, number))) {
      consume_skipped_passes(body, static_cast<uint64_t>(k - 1), iteration, number);
      break;
    }
  }
  return result;
}

template <class Derived, class Fold>
int64_t Fixed_Loop<Derived, Fold>::count_outcomes(int64_t& capacity, bool elementary) {
  int64_t result = 1;
  for (int64_t k = this->number_; k > 0; --k) {
    const int64_t count = this->expr_->count_outcomes(capacity, elementary);
    result = checked_multiply(result, count, TOO_LARGE);
    if (count == 1) break;  // the capacity stays as it is in every later pass
  }
  return result;
}

template <class Derived, class Fold>
void Fixed_Loop<Derived, Fold>::prepare_exact(int64_t& iteration, int64_t& number) {
  int64_t n = this->number_;
  if (repeats_first_value(*this->expr_, static_cast<uint64_t>(n))) n = 1;  // nothing to prepare per pass
  for (int64_t k = n; k > 0; --k) this->expr_->prepare_exact(iteration, number);
}

template <class Derived, class Fold>
Value_Range Fixed_Loop<Derived, Fold>::value_range() const {
  const int64_t n = this->number_;
  if constexpr (std::is_same_v<Fold, loop_fold::Product>)
    return {minus_infinity, plus_infinity};
  else if constexpr (std::is_same_v<Fold, loop_fold::Lcm>)
    return {0, plus_infinity};
  else if constexpr (loop_fold::stops_early<Fold>)
    return {0, 1};
  else if constexpr (std::is_same_v<Fold, loop_fold::Count>)
    return {0, n};
  else if (n == 0) {
    if constexpr (std::is_same_v<Fold, loop_fold::Sum>)
      return {0, 0};
    else
      return {Fold::start, Fold::start};
  } else {
    const Value_Range body = range_of(*this->expr_);
    if constexpr (std::is_same_v<Fold, loop_fold::Sum>)  // the sum wraps
      return main_wide::wrapped_range(main_wide::Wide{n} * main_wide::low_value(body.lower_), main_wide::Wide{n} * body.upper_);
    else
      return body;
  }
}

template <class Derived, class Fold>
Property_Word Fixed_Loop<Derived, Fold>::flags() const {
  if (std::is_same_v<Fold, loop_fold::Last> && this->number_ == 0) return 0;
  return this->expr_->flags();
}

template <class Derived, class Fold>
Property_Word Fixed_Loop<Derived, Fold>::static_flags() const {
  if (std::is_same_v<Fold, loop_fold::Last> && this->number_ == 0) return 0;
  return this->expr_->static_flags();
}

template <class Derived, class Fold>
std::ostream& Fixed_Loop<Derived, Fold>::print(std::ostream& out) const {
  out << Derived::state_name;
  print_number_operand(out, this->number_, false, true) << "(";
  return this->expr_->print(out) << ")";
}

template <class Derived, class Fold>
Expr_Ptr Fixed_Loop<Derived, Fold>::hoist_sequences(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (this->number_ == 0) return ptr;  // the body is never evaluated
  return hoist_loop_body_sequence(this->expr_, std::move(ptr), false);
}

template <class Derived, class Fold>
Expr_Ptr Fixed_Loop<Derived, Fold>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t n = this->number_;
  Expr_Ptr& body = this->expr_;
  if (n == 0) return constant(Fold::start);
  const Property_Word f = body->flags();
  bool repeatable = !reads_what_it_writes(*body, f);
  if constexpr (std::is_same_v<Fold, loop_fold::Last>)
    repeatable = repeatable && !((f & 0xfff80fee) != 0 && (f & 0xfff80f0f) != 0);
  else
    repeatable = repeatable && (f & 0xfffc0f0f) == 0;
  if (n >= 2 && !repeatable) return optimise_nse(std::move(ptr));
  // One pass, or passes that all give the same value.
  if constexpr (std::is_same_v<Fold, loop_fold::Sum>) {
    if (n == 1) return std::move(body);
    return optimise_expression(make_node<Multiply_Number_Expr>(std::move(body), n));
  } else if constexpr (std::is_same_v<Fold, loop_fold::Product>) {
    if (n == 1) return std::move(body);
    return optimise_expression(make_node<Pow_Number_Function>(std::move(body), n));
  } else if constexpr (std::is_same_v<Fold, loop_fold::Lcm>) {
    return optimise_expression(make_node<Abs_Function>(std::move(body)));
  } else if constexpr (loop_fold::stops_early<Fold>) {
    return optimise_expression(make_node<Boolean_Function>(std::move(body)));
  } else if constexpr (std::is_same_v<Fold, loop_fold::Count>) {
    auto truth = make_node<Boolean_Function>(std::move(body));
    if (n == 1) return optimise_expression(std::move(truth));
    return optimise_expression(make_node<Multiply_Number_Expr>(std::move(truth), n));
  } else {
    return std::move(body);
  }
}

template class Fixed_Loop<Do_Function, loop_fold::Last>;
template class Fixed_Loop<Do_Sum_Function, loop_fold::Sum>;
template class Fixed_Loop<Do_Product_Function, loop_fold::Product>;
template class Fixed_Loop<Do_Lcm_Function, loop_fold::Lcm>;
template class Fixed_Loop<Do_Max_Function, loop_fold::Max>;
template class Fixed_Loop<Do_Min_Function, loop_fold::Min>;
template class Fixed_Loop<Do_Any_Function, loop_fold::Any>;
template class Fixed_Loop<Do_All_Function, loop_fold::All>;
template class Fixed_Loop<Do_Count_Function, loop_fold::Count>;

// ---------------------------------------------------------------------------------------------
// do_half.

Do_Half_Function::Do_Half_Function(Expr_Ptr j, Expr_Ptr k, int64_t n)
    : Node_Of(std::move(j), std::move(k), static_cast<int64_t>(magnitude(n))) {
  if (number_ < 0) number_ = max_int64;
}

int64_t Do_Half_Function::evaluate() {
  if (number_ == 0) return 0;
  for (int64_t pass = 1; pass < number_; ++pass) {
    expr1_->evaluate();
    expr2_->evaluate();
  }
  return expr1_->evaluate();
}

int64_t Do_Half_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  if (number_ == 0) return 0;
  for (int64_t pass = 1; pass < number_; ++pass) {
    expr1_->evaluate_exact(iteration, number);
    expr2_->evaluate_exact(iteration, number);
  }
  return expr1_->evaluate_exact(iteration, number);
}

int64_t Do_Half_Function::count_outcomes(int64_t& capacity, bool elementary) {
  if (number_ == 0) return 1;
  int64_t result = 1;
  for (int64_t pass = 1; pass < number_; ++pass) {
    result = checked_multiply(result, expr1_->count_outcomes(capacity, elementary), TOO_LARGE);
    result = checked_multiply(result, expr2_->count_outcomes(capacity, elementary), TOO_LARGE);
  }
  return checked_multiply(result, expr1_->count_outcomes(capacity, elementary), TOO_LARGE);
}

void Do_Half_Function::prepare_exact(int64_t& iteration, int64_t& number) {
  if (number_ == 0) return;
  for (int64_t pass = 1; pass < number_; ++pass) {
    expr1_->prepare_exact(iteration, number);
    expr2_->prepare_exact(iteration, number);
  }
  expr1_->prepare_exact(iteration, number);
}

bool Do_Half_Function::never_returns() const {
  return (number_ >= 1 && expr1_->never_returns()) || (number_ >= 2 && expr2_->never_returns());
}

Property_Word Do_Half_Function::flags() const { return expr1_->flags() | (number_ >= 2 ? expr2_->flags() : 0); }

Property_Word Do_Half_Function::static_flags() const {
  return expr1_->static_flags() | (number_ >= 2 ? expr2_->static_flags() : 0);
}

std::ostream& Do_Half_Function::print(std::ostream& out) const {
  out << "do_half" << number_ << "(";
  expr1_->print(out) << ",";
  return expr2_->print(out) << ")";
}

Expr_Ptr Do_Half_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) return std::move(expr1_);
  return optimise_dne(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {

Expr_Ptr read_side_operand(std::istream& in) {
  Expr_Ptr operand;
  read_state_expression(in, operand);
  if (!operand) throw std::logic_error(state_file_error_text("Invalid expression."));
  return operand;
}

template <class Node>
Expr_Ptr read_repeat_loop(std::istream& in) {
  Expr_Ptr count = read_side_operand(in);
  return make_node<Node>(std::move(count), read_side_operand(in));
}

template <class Node>
Expr_Ptr read_fixed_loop(std::istream& in) {
  int64_t n = 0;
  read_state_integer(in, n);
  return make_node<Node>(read_side_operand(in), n);
}

Expr_Ptr read_do_half(std::istream& in) {
  int64_t n = 0;
  read_state_integer(in, n);
  Expr_Ptr j = read_side_operand(in);
  return make_node<Do_Half_Function>(std::move(j), read_side_operand(in), n);
}

template <class Node>
void register_loop(Expr_State_Reader reader) {
  register_expr_reader(Node::state_name, reader);
}

}  // namespace

void register_side_state_readers() {
  register_loop<Loop_Function>(read_repeat_loop<Loop_Function>);
  register_loop<Loop_Sum_Function>(read_repeat_loop<Loop_Sum_Function>);
  register_loop<Loop_Max_Function>(read_repeat_loop<Loop_Max_Function>);
  register_loop<Loop_Min_Function>(read_repeat_loop<Loop_Min_Function>);
  register_loop<Loop_Any_Function>(read_repeat_loop<Loop_Any_Function>);
  register_loop<Loop_All_Function>(read_repeat_loop<Loop_All_Function>);
  register_loop<Loop_Count_Function>(read_repeat_loop<Loop_Count_Function>);
  register_loop<Do_Function>(read_fixed_loop<Do_Function>);
  register_loop<Do_Sum_Function>(read_fixed_loop<Do_Sum_Function>);
  register_loop<Do_Product_Function>(read_fixed_loop<Do_Product_Function>);
  register_loop<Do_Lcm_Function>(read_fixed_loop<Do_Lcm_Function>);
  register_loop<Do_Max_Function>(read_fixed_loop<Do_Max_Function>);
  register_loop<Do_Min_Function>(read_fixed_loop<Do_Min_Function>);
  register_loop<Do_Any_Function>(read_fixed_loop<Do_Any_Function>);
  register_loop<Do_All_Function>(read_fixed_loop<Do_All_Function>);
  register_loop<Do_Count_Function>(read_fixed_loop<Do_Count_Function>);
  register_loop<Do_Half_Function>(read_do_half);
}
