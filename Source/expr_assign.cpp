// Constant assignment leaves, real-array element combinations, and the construction of the
// assignments whose target a loop picks.
#include "expr_assign.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "expr_helpers.h"
#include "expr_variable.h"
#include "number_theory.h"
#include "output_format.h"
#include "real_array.h"
#include "real_arithmetic.h"
#include "state.h"
#include "storage.h"
#include "utilities.h"

namespace {

constexpr const char* REAL_ARRAY = "Invalid use of real array.";

uint32_t assign_bit(uint64_t digit) { return uint32_t{1} << (digit & 31); }

bool assign_names(unsigned kind, size_t index, unsigned own_kind, uint64_t digit) {
  return kind == own_kind && index == digit;
}

int64_t& assigned_list_element(uint64_t p, int64_t value) {
  std::vector<int64_t>& list = list_variables_[p];
  return list[static_cast<size_t>(checked_modulus(value, static_cast<int64_t>(list.size()), "Invalid modulus."))];
}

void check_level(uint64_t list_digit, int64_t level) {
  if (level < 0 || static_cast<uint64_t>(level) >= loop_index_stack.size())
    throw std::runtime_error(invalid_variable_message('@', list_digit));
}

// "(r" and the like open the printed form as a marked text: -parseopt shows the optimiser's work.
std::ostream& open_assignment(std::ostream& out, const char* opening) {
  return print_typed_operand(out, Print_Item(opening, true));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Constant assignments.

Assign_Number_Expr::Assign_Number_Expr(uint64_t digit, int64_t value) : Constant_Assignment(digit, value) {
  ASSERT(digit < 10);
  used_integer_variables |= assign_bit(digit);
}
bool Assign_Number_Expr::writes_variable(unsigned kind, size_t index) const {
  return assign_names(kind, index, VARIABLE_INTEGER, digit_);
}
void Assign_Number_Expr::collect_variables(Variable_Use& use) const { use.expr_writes_ |= assign_bit(digit_); }
int64_t Assign_Number_Expr::evaluate() { return integer_variables_[digit_] = number_; }
std::ostream& Assign_Number_Expr::print(std::ostream& out) const {
  return open_assignment(out, "(r") << digit_ << ":=" << number_ << ')';
}

Element_Assign_Number_Expr::Element_Assign_Number_Expr(uint64_t list_digit, uint64_t index_digit, int64_t value)
    : Constant_Assignment(list_digit, index_digit, value) {
  ASSERT(list_digit < 10 && index_digit < 10);
  used_integer_variables |= assign_bit(index_digit);
}
bool Element_Assign_Number_Expr::reads_variable(unsigned kind, size_t index) const {
  return assign_names(kind, index, VARIABLE_INTEGER, second_digit_);
}
bool Element_Assign_Number_Expr::writes_variable(unsigned kind, size_t index) const {
  return assign_names(kind, index, VARIABLE_LIST, digit_);
}
void Element_Assign_Number_Expr::collect_variables(Variable_Use& use) const {
  use.list_writes_ |= assign_bit(digit_);
  use.expr_reads_ |= assign_bit(second_digit_);
}
void Element_Assign_Number_Expr::check_length(bool required) { list_variable(digit_, 0, required, false); }
int64_t Element_Assign_Number_Expr::evaluate() {
  return assigned_list_element(digit_, integer_variables_[second_digit_]) = number_;
}
std::ostream& Element_Assign_Number_Expr::print(std::ostream& out) const {
  open_assignment(out, "(e") << digit_;
  if (second_digit_ != digit_) out << second_digit_;
  return out << ":=" << number_ << ')';
}

Assign_Constant_Element_Number_Expr::Assign_Constant_Element_Number_Expr(uint64_t list_digit, int64_t level,
                                                                         int64_t value, bool check)
    : Constant_Assignment(list_digit, level, value) {
  ASSERT(list_digit < 10);
  if (check) check_level(list_digit, level);
}
bool Assign_Constant_Element_Number_Expr::writes_variable(unsigned kind, size_t index) const {
  return assign_names(kind, index, VARIABLE_LIST, digit_);
}
void Assign_Constant_Element_Number_Expr::collect_variables(Variable_Use& use) const { use.list_writes_ |= assign_bit(digit_); }
void Assign_Constant_Element_Number_Expr::check_length(bool required) { list_variable(digit_, 0, required, false); }
int64_t Assign_Constant_Element_Number_Expr::evaluate() {
  return assigned_list_element(digit_, constant_element(number_)) = second_number_;
}
std::ostream& Assign_Constant_Element_Number_Expr::print(std::ostream& out) const {
  return open_assignment(out, "(@") << digit_ << number_ << ":=" << second_number_ << ')';
}

Real_Assign_Number_Expr::Real_Assign_Number_Expr(uint64_t digit, double value) : Constant_Assignment(digit, value) {
  ASSERT(digit < 10);
  used_real_variables |= assign_bit(digit);
}
bool Real_Assign_Number_Expr::writes_variable(unsigned kind, size_t index) const {
  return assign_names(kind, index, VARIABLE_REAL, digit_);
}
void Real_Assign_Number_Expr::collect_variables(Variable_Use& use) const { use.real_writes_ |= assign_bit(digit_); }
double Real_Assign_Number_Expr::evaluate() { return set_real_variable(digit_, number_); }
std::ostream& Real_Assign_Number_Expr::print(std::ostream& out) const {
  return open_assignment(out, "(x") << digit_ << ":=" << real_to_shortest_string(number_) << ')';
}

Real_Array_Assign_Number_Expr::Real_Array_Assign_Number_Expr(uint64_t index_digit, double value)
    : Constant_Assignment(index_digit, value) {
  ASSERT(index_digit < 10);
  used_integer_variables |= assign_bit(index_digit);
}
bool Real_Array_Assign_Number_Expr::reads_variable(unsigned kind, size_t index) const {
  return kind == VARIABLE_REAL_ARRAY || assign_names(kind, index, VARIABLE_INTEGER, digit_);
}
bool Real_Array_Assign_Number_Expr::writes_variable(unsigned kind, size_t) const { return kind == VARIABLE_REAL_ARRAY; }
void Real_Array_Assign_Number_Expr::collect_variables(Variable_Use& use) const { use.expr_reads_ |= assign_bit(digit_); }
// The real array holds finite values only: a value read from a state file is checked too.
double Real_Array_Assign_Number_Expr::evaluate() {
  double& element = real_array_element(digit_);
  check_real_number(number_);
  return element = number_;
}
std::ostream& Real_Array_Assign_Number_Expr::print(std::ostream& out) const {
  return open_assignment(out, "(^") << digit_ << ":=" << real_to_shortest_string(number_) << ')';
}

Assign_Constant_String_Expr::Assign_Constant_String_Expr(uint64_t digit, std::string text)
    : Constant_Assignment(digit, std::move(text)) {
  ASSERT(digit < 10);
  used_string_variables |= assign_bit(digit);
}
bool Assign_Constant_String_Expr::writes_variable(unsigned kind, size_t index) const {
  return assign_names(kind, index, VARIABLE_STRING, digit_);
}
void Assign_Constant_String_Expr::collect_variables(Variable_Use& use) const { use.string_writes_ |= assign_bit(digit_); }
int64_t Assign_Constant_String_Expr::upper_bound() const {
  return text_.size() > static_cast<size_t>(INTEGER_BOUND) ? INTEGER_BOUND : static_cast<int64_t>(text_.size());
}
std::string Assign_Constant_String_Expr::evaluate() { return string_variables_[digit_] = text_; }
std::ostream& Assign_Constant_String_Expr::print(std::ostream& out) const {
  open_assignment(out, "(t") << digit_ << ":=";
  return print_string_literal(out, text_) << ')';
}

// ---------------------------------------------------------------------------------------------
// Real-array element difference, maximum and minimum.

template <int Kind>
Real_Array_Combine_Assign<Kind>::Real_Array_Combine_Assign(Real_Ptr operand, uint64_t index_digit)
    : Real_Array_Combine_Assign::Node_Of(std::move(operand), index_digit) {
  ASSERT(index_digit < 10);
  used_integer_variables |= assign_bit(index_digit);
}
template <int Kind>
bool Real_Array_Combine_Assign<Kind>::reads_variable(unsigned kind, size_t index) const {
  return kind == VARIABLE_REAL_ARRAY || assign_names(kind, index, VARIABLE_INTEGER, this->digit_) ||
         this->real_->reads_variable(kind, index);
}
template <int Kind>
bool Real_Array_Combine_Assign<Kind>::writes_variable(unsigned kind, size_t index) const {
  return kind == VARIABLE_REAL_ARRAY || this->real_->writes_variable(kind, index);
}
template <int Kind>
void Real_Array_Combine_Assign<Kind>::collect_variables(Variable_Use& use) const {
  use.expr_reads_ |= assign_bit(this->digit_);
  this->real_->collect_variables(use);
}
constexpr Property_Word REAL_ARRAY_ASSIGNMENT = FLAG_REAL_ARRAY_WRITE | FLAG_REAL_ARRAY_READ | FLAG_READS | FLAG_MAY_FAIL;
template <int Kind>
Property_Word Real_Array_Combine_Assign<Kind>::flags() const {
  return this->real_->flags() | REAL_ARRAY_ASSIGNMENT;
}
template <int Kind>
Property_Word Real_Array_Combine_Assign<Kind>::static_flags() const {
  return this->real_->static_flags() | REAL_ARRAY_ASSIGNMENT;
}
template <int Kind>
double Real_Array_Combine_Assign<Kind>::upper_bound() const {
  return Kind < 0 ? this->real_->upper_bound() : REAL_BOUND;
}
template <int Kind>
double Real_Array_Combine_Assign<Kind>::lower_bound() const {
  return Kind > 0 ? this->real_->lower_bound() : -REAL_BOUND;
}

// The element is chosen before the operand runs; the operand may shorten the real array, and
// then the chosen element is gone. Every stored value is finite, as the real array requires: a
// value beyond the reals fails the evaluation, as the other real array operations do.
template <int Kind>
template <class Operand>
double Real_Array_Combine_Assign<Kind>::assign(Operand operand) {
  const size_t i = static_cast<size_t>(
      checked_modulus(integer_variables_[this->digit_], static_cast<int64_t>(real_array_.size()), REAL_ARRAY));
  const double old = real_array_[i];
  const double e = operand();
  if (real_array_.size() <= i) throw std::runtime_error(REAL_ARRAY);
  double value;
  if constexpr (Kind == 0)
    value = std::fabs(old - e);
  else if constexpr (Kind > 0)
    value = e > old ? e : old;
  else
    value = e < old ? e : old;
  return real_array_[i] = checked_real_array_value(value);
}
template <int Kind>
double Real_Array_Combine_Assign<Kind>::evaluate() {
  return assign([this] { return this->real_->evaluate(); });
}
template <int Kind>
double Real_Array_Combine_Assign<Kind>::evaluate_exact(int64_t& iteration, int64_t& number) {
  return assign([&] { return this->real_->evaluate_exact(iteration, number); });
}
template <int Kind>
std::ostream& Real_Array_Combine_Assign<Kind>::print(std::ostream& out) const {
  out << "(^" << this->digit_ << (Kind == 0 ? "~=" : (Kind > 0 ? ">:=" : "<:="));
  return this->real_->print(out) << ')';
}
template class Real_Array_Combine_Assign<0>;
template class Real_Array_Combine_Assign<1>;
template class Real_Array_Combine_Assign<-1>;

// ---------------------------------------------------------------------------------------------
// Construction of the assignments whose target a loop picks.

Constant_Element_Assignment::Constant_Element_Assignment(uint64_t list_digit, int64_t level, Expr_Ptr operand,
                                                         bool check)
    : Digit_Number_Single_Expression(std::move(operand), list_digit, level) {
  ASSERT(list_digit < 10);
  if (check) check_level(list_digit, level);
}

void Constant_Element_Assignment::shift_loop_depth(size_t offset) {
  number_ += static_cast<int64_t>(offset);
  Digit_Number_Single_Expression::shift_loop_depth(offset);
}

namespace {

void check_real_group(const std::vector<uint64_t>& digits) {
  if (loop_index_stack.empty()) throw std::runtime_error(invalid_multi_variable_message('x', digits));
  for (const uint64_t d : digits) used_real_variables |= assign_bit(d);
}

}  // namespace

Real_Multi_Assignment::Real_Multi_Assignment(std::vector<uint64_t> digits, Real_Ptr operand)
    : Multi_Digit_Single_Real_Expression(std::move(operand), std::move(digits)) {
  check_real_group(digits_);
}

Real_Multi_Number_Assignment::Real_Multi_Number_Assignment(std::vector<uint64_t> digits, double value)
    : Real_Multi_Digit_Number_Expression(std::move(digits), value) {
  check_real_group(digits_);
}

Real_Ptr read_multi_digit_single_real_parts(std::istream& in, std::vector<uint64_t>& digits) {
  read_state_digits(in, digits);
  Real_Ptr operand = read_state_real_expression(in);
  if (!operand) throw std::logic_error(state_file_error_text("Invalid expression."));
  return operand;
}

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {



template <class Node>
Real_Ptr read_real_array_combine(std::istream& in) {
  const uint64_t q = read_state_digit(in);
  Real_Ptr operand = read_state_real_expression(in);
  if (!operand) throw std::logic_error(state_file_error_text("Invalid expression."));
  return std::make_unique<Node>(std::move(operand), q);
}

}  // namespace

void register_assign_state_readers() {
  register_expr_reader("r$:=~", [](std::istream& in) -> Expr_Ptr {
    const uint64_t d = read_state_digit(in);
    return std::make_unique<Assign_Number_Expr>(d, read_integer(in));
  });
  register_expr_reader("e$$:=~", [](std::istream& in) -> Expr_Ptr {
    const uint64_t p = read_state_digit(in);
    const uint64_t q = read_state_digit(in);
    return std::make_unique<Element_Assign_Number_Expr>(p, q, read_integer(in));
  });
  register_expr_reader("@$:=~", [](std::istream& in) -> Expr_Ptr {
    const uint64_t p = read_state_digit(in);
    const int64_t n = read_integer(in);
    return std::make_unique<Assign_Constant_Element_Number_Expr>(p, n, read_integer(in), true);
  });
  register_real_reader("x$:=~", [](std::istream& in) -> Real_Ptr {
    const uint64_t d = read_state_digit(in);
    return std::make_unique<Real_Assign_Number_Expr>(d, read_real(in));
  });
  register_real_reader("^$:=~", [](std::istream& in) -> Real_Ptr {
    const uint64_t q = read_state_digit(in);
    return std::make_unique<Real_Array_Assign_Number_Expr>(q, read_real(in));
  });
  register_string_reader("t$:=~", [](std::istream& in) -> String_Ptr {
    const uint64_t d = read_state_digit(in);
    std::string text;
    read_state_string(in, text);
    return std::make_unique<Assign_Constant_String_Expr>(d, std::move(text));
  });
  register_real_reader(Real_Array_Difference_Assign_Expr::state_name, read_real_array_combine<Real_Array_Difference_Assign_Expr>);
  register_real_reader(Real_Array_Max_Assign_Expr::state_name, read_real_array_combine<Real_Array_Max_Assign_Expr>);
  register_real_reader(Real_Array_Min_Assign_Expr::state_name, read_real_array_combine<Real_Array_Min_Assign_Expr>);
}
