// Variable and constant references, loop-level and output-loop references, increments.
#include "expr_variable.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "expr_helpers.h"
#include "integer_arithmetic.h"
#include "number_theory.h"
#include "option_expressions.h"
#include "options.h"
#include "real_array.h"
#include "state.h"
#include "storage.h"

namespace {

constexpr const char* MODULUS = "Invalid modulus.";

uint32_t bit(uint64_t digit) { return uint32_t{1} << (digit & 31); }

void mark_integer(uint64_t digit) { used_integer_variables |= bit(digit); }

uint32_t digit_mask(const std::vector<uint64_t>& digits) {
  uint32_t mask = 0;
  for (const uint64_t d : digits) mask |= bit(d);
  return mask;
}

bool names(unsigned kind, size_t index, unsigned own_kind, uint64_t digit) {
  return kind == own_kind && index == digit;
}

bool names_any(unsigned kind, size_t index, unsigned own_kind, const std::vector<uint64_t>& digits) {
  return kind == own_kind && std::find(digits.begin(), digits.end(), index) != digits.end();
}

// "e3" for equal digits, "e12" otherwise.
std::ostream& print_digit_pair(std::ostream& out, const char* name, uint64_t p, uint64_t q) {
  out << name << p;
  if (q != p) out << q;
  return out;
}

std::ostream& print_digits(std::ostream& out, char letter, const std::vector<uint64_t>& digits) {
  out << letter;
  for (const uint64_t d : digits) out << d;
  return out;
}

int64_t list_length(uint64_t digit) { return static_cast<int64_t>(list_variables_[digit].size()); }

// The element of v<p> at value modulo its length.
int64_t& list_element(uint64_t p, int64_t value) {
  std::vector<int64_t>& list = list_variables_[p];
  return list[static_cast<size_t>(checked_modulus(value, static_cast<int64_t>(list.size()), MODULUS))];
}


void check_loop_level(int64_t level, const std::string& message) {
  if (level < 0 || static_cast<uint64_t>(level) >= loop_index_stack.size()) throw std::runtime_error(message);
}

bool reads_loop_level(unsigned kind, size_t index, int64_t level) {
  return kind == VARIABLE_LOOP && level + 1 < static_cast<int64_t>(index);
}

[[noreturn]] void raise_output_loop_exact_error() {
  throw std::runtime_error(exact_mode_message("j", false, "Function "));
}

Property_Word output_loop_flags() { return FLAG_READS | (Parameters::exact ? FLAG_NOT_EXACT : 0); }

int64_t output_loop_value(int64_t level) {
  if (level < 0) {
    if (output_loop_values.empty()) throw std::runtime_error(invalid_variable_message('j', 10));
    return output_loop_values.back();
  }
  if (static_cast<uint64_t>(level) >= output_loop_values.size())
    throw std::runtime_error(invalid_variable_number_message('j', level));
  return output_loop_values[static_cast<size_t>(level)];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Integer results.

Variable::Variable(uint64_t digit) : Variable_Leaf(digit) {
  ASSERT(digit < 10);
  mark_integer(digit);
}
bool Variable::reads_variable(unsigned kind, size_t index) const { return names(kind, index, VARIABLE_INTEGER, digit_); }
void Variable::collect_variables(Variable_Use& use) const { use.expr_reads_ |= bit(digit_); }
int64_t Variable::evaluate() { return integer_variables_[digit_]; }
std::ostream& Variable::print(std::ostream& out) const { return out << 'r' << digit_; }

Element_Variable::Element_Variable(uint64_t list_digit, uint64_t index_digit)
    : Variable_Leaf(list_digit, index_digit) {
  ASSERT(list_digit < 10 && index_digit < 10);
  mark_integer(index_digit);
}
bool Element_Variable::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_LIST, digit_) || names(kind, index, VARIABLE_INTEGER, second_digit_);
}
void Element_Variable::collect_variables(Variable_Use& use) const {
  use.list_reads_ |= bit(digit_);
  use.expr_reads_ |= bit(second_digit_);
}
void Element_Variable::check_length(bool required) { list_variable(digit_, 0, required, false); }
int64_t Element_Variable::evaluate() { return list_element(digit_, integer_variables_[second_digit_]); }
std::ostream& Element_Variable::print(std::ostream& out) const {
  return print_digit_pair(out, "e", digit_, second_digit_);
}

Constant_Element_Variable::Constant_Element_Variable(uint64_t list_digit, int64_t level, bool check)
    : Variable_Leaf(list_digit, level) {
  ASSERT(list_digit < 10);
  if (check) check_loop_level(level, invalid_variable_message('@', list_digit));
}
bool Constant_Element_Variable::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_LIST, digit_);
}
void Constant_Element_Variable::collect_variables(Variable_Use& use) const { use.list_reads_ |= bit(digit_); }
void Constant_Element_Variable::check_length(bool required) { list_variable(digit_, 0, required, false); }
int64_t Constant_Element_Variable::evaluate() { return list_element(digit_, constant_element(number_)); }
std::ostream& Constant_Element_Variable::print(std::ostream& out) const { return out << '@' << digit_ << number_; }

Adjust_Variable::Adjust_Variable(uint64_t list_digit, uint64_t index_digit) : Variable_Leaf(list_digit, index_digit) {
  ASSERT(list_digit < 10 && index_digit < 10);
  mark_integer(index_digit);
}
bool Adjust_Variable::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_INTEGER, second_digit_);
}
void Adjust_Variable::collect_variables(Variable_Use& use) const { use.expr_reads_ |= bit(second_digit_); }
void Adjust_Variable::check_length(bool required) { list_variable(digit_, 0, required, false); }
int64_t Adjust_Variable::upper_bound() const { return list_length(digit_); }
int64_t Adjust_Variable::evaluate() { return clamp_to_list_length(digit_, second_digit_); }
std::ostream& Adjust_Variable::print(std::ostream& out) const {
  return print_digit_pair(out, "a", digit_, second_digit_);
}

template <int Step>
Increment_Function<Step>::Increment_Function(uint64_t digit) : Increment_Function::Variable_Leaf(digit) {
  ASSERT(digit < 10);
  mark_integer(digit);
}
template <int Step>
bool Increment_Function<Step>::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_INTEGER, this->digit_);
}
template <int Step>
void Increment_Function<Step>::collect_variables(Variable_Use& use) const {
  use.expr_reads_ |= bit(this->digit_);
  use.expr_writes_ |= bit(this->digit_);
}
template <int Step>
int64_t Increment_Function<Step>::evaluate() {
  int64_t& r = integer_variables_[this->digit_];
  return r = wrap_add(r, Step);
}
template <int Step>
std::ostream& Increment_Function<Step>::print(std::ostream& out) const {
  return out << state_name << this->digit_;
}
template class Increment_Function<1>;
template class Increment_Function<-1>;

template <int Step>
Adjust_Step_Function<Step>::Adjust_Step_Function(uint64_t list_digit, uint64_t index_digit)
    : Adjust_Step_Function::Variable_Leaf(list_digit, index_digit) {
  ASSERT(list_digit < 10 && index_digit < 10);
  mark_integer(index_digit);
}
template <int Step>
bool Adjust_Step_Function<Step>::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_INTEGER, this->second_digit_);
}
template <int Step>
void Adjust_Step_Function<Step>::collect_variables(Variable_Use& use) const {
  use.expr_reads_ |= bit(this->second_digit_);
  use.expr_writes_ |= bit(this->second_digit_);
}
template <int Step>
void Adjust_Step_Function<Step>::check_length(bool required) {
  list_variable(this->digit_, 0, required, false);
}
// Only the set form has bounds of its own: the increments keep the root's.
template <int Step>
int64_t Adjust_Step_Function<Step>::upper_bound() const {
  return Step == 0 ? list_length(this->digit_) : INTEGER_BOUND;
}
template <int Step>
int64_t Adjust_Step_Function<Step>::lower_bound() const {
  return Step == 0 ? 0 : -INTEGER_BOUND;
}
template <int Step>
int64_t Adjust_Step_Function<Step>::evaluate() {
  const uint64_t p = this->digit_;
  const uint64_t q = this->second_digit_;
  if constexpr (Step == 0) {
    return clamp_variable_to_list_length(p, q);
  } else {
    const int64_t limited = clamp_to_list_length(p, q);
    if constexpr (Step > 0)
      return set_variable_clamped_unsigned(p, q, limited + 1);
    else
      return set_variable_clamped_unsigned(p, q, limited == 0 ? 0 : limited - 1);
  }
}
template <int Step>
std::ostream& Adjust_Step_Function<Step>::print(std::ostream& out) const {
  return print_digit_pair(out, state_name, this->digit_, this->second_digit_);
}
template class Adjust_Step_Function<0>;
template class Adjust_Step_Function<1>;
template class Adjust_Step_Function<-1>;

template <int Step>
Element_Increment_Function<Step>::Element_Increment_Function(uint64_t list_digit, uint64_t index_digit)
    : Element_Increment_Function::Variable_Leaf(list_digit, index_digit) {
  ASSERT(list_digit < 10 && index_digit < 10);
  mark_integer(index_digit);
}
template <int Step>
bool Element_Increment_Function<Step>::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_LIST, this->digit_) || names(kind, index, VARIABLE_INTEGER, this->second_digit_);
}
template <int Step>
bool Element_Increment_Function<Step>::writes_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_LIST, this->digit_);
}
template <int Step>
void Element_Increment_Function<Step>::collect_variables(Variable_Use& use) const {
  use.list_reads_ |= bit(this->digit_);
  use.list_writes_ |= bit(this->digit_);
  use.expr_reads_ |= bit(this->second_digit_);
}
template <int Step>
void Element_Increment_Function<Step>::check_length(bool required) {
  list_variable(this->digit_, 0, required, false);
}
template <int Step>
int64_t Element_Increment_Function<Step>::evaluate() {
  int64_t& element = list_element(this->digit_, integer_variables_[this->second_digit_]);
  return element = wrap_add(element, Step);
}
template <int Step>
std::ostream& Element_Increment_Function<Step>::print(std::ostream& out) const {
  return print_digit_pair(out, state_name, this->digit_, this->second_digit_);
}
template class Element_Increment_Function<1>;
template class Element_Increment_Function<-1>;

String_Variable_Length::String_Variable_Length(uint64_t digit) : Variable_Leaf(digit) {
  ASSERT(digit < 10);
  used_string_variables |= bit(digit);
}
bool String_Variable_Length::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_STRING, digit_);
}
void String_Variable_Length::collect_variables(Variable_Use& use) const { use.string_reads_ |= bit(digit_); }
int64_t String_Variable_Length::evaluate() { return static_cast<int64_t>(string_variables_[digit_].size()); }
std::ostream& String_Variable_Length::print(std::ostream& out) const { return out << 't' << digit_; }

List_Constant_Variable::List_Constant_Variable(uint64_t list_digit, uint64_t index_digit)
    : Variable_Leaf(list_digit, index_digit) {
  ASSERT(list_digit < 10 && index_digit < 10);
  if (list_constants_[list_digit].empty())
    throw std::runtime_error(invalid_multi_variable_message('i', {list_digit, index_digit}));
  mark_integer(index_digit);
}
bool List_Constant_Variable::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_INTEGER, second_digit_);
}
void List_Constant_Variable::collect_variables(Variable_Use& use) const { use.expr_reads_ |= bit(second_digit_); }
int64_t List_Constant_Variable::evaluate() { return list_variable_element_wrapped(digit_, second_digit_); }
std::ostream& List_Constant_Variable::print(std::ostream& out) const {
  return print_digit_pair(out, "i", digit_, second_digit_);
}

Variable_Constant_Number::Variable_Constant_Number(int64_t level) : Variable_Leaf(level) {
  check_loop_level(level, invalid_variable_number_message('l', level));
}
bool Variable_Constant_Number::reads_variable(unsigned kind, size_t index) const {
  return reads_loop_level(kind, index, number_);
}
int64_t Variable_Constant_Number::evaluate() { return constant_element(number_); }
std::ostream& Variable_Constant_Number::print(std::ostream& out) const { return out << 'l' << number_; }

Variable_Constant_List::Variable_Constant_List(uint64_t constant_digit, int64_t level)
    : Variable_Leaf(constant_digit, level) {
  ASSERT(constant_digit < 10);
  const std::string message = invalid_constant_digit_message('#', constant_digit);
  if (list_constants_[constant_digit].empty()) throw std::runtime_error(message);
  check_loop_level(level, message);
}
bool Variable_Constant_List::reads_variable(unsigned kind, size_t index) const {
  return reads_loop_level(kind, index, number_);
}
int64_t Variable_Constant_List::evaluate() {
  const std::vector<int64_t>& list = list_constants_[digit_];
  return list[static_cast<size_t>(
      checked_modulus(constant_element(number_), static_cast<int64_t>(list.size()), MODULUS))];
}
std::ostream& Variable_Constant_List::print(std::ostream& out) const { return out << '#' << digit_ << number_; }

// The output-loop references read the stack of output loops, which a state file may name
// outside any output loop: a level that names no active loop fails with the parser's messages.
Property_Word User_Range_Last::flags() const { return output_loop_flags(); }
int64_t User_Range_Last::evaluate() { return output_loop_value(-1); }
int64_t User_Range_Last::evaluate_exact(int64_t&, int64_t&) { raise_output_loop_exact_error(); }
int64_t User_Range_Last::count_outcomes(int64_t&, bool) { raise_output_loop_exact_error(); }
Any_Expression User_Range_Last::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}
std::ostream& User_Range_Last::print(std::ostream& out) const { return out << 'j'; }

Property_Word User_Range_Number::flags() const { return output_loop_flags(); }
int64_t User_Range_Number::evaluate() { return output_loop_value(number_); }
int64_t User_Range_Number::evaluate_exact(int64_t&, int64_t&) { raise_output_loop_exact_error(); }
int64_t User_Range_Number::count_outcomes(int64_t&, bool) { raise_output_loop_exact_error(); }
Any_Expression User_Range_Number::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}
std::ostream& User_Range_Number::print(std::ostream& out) const { return out << 'j' << number_; }

// ---------------------------------------------------------------------------------------------
// List results.

List_Variable::List_Variable(uint64_t digit) : Variable_List_Leaf(digit) { ASSERT(digit < 10); }
bool List_Variable::reads_variable(unsigned kind, size_t index) const { return names(kind, index, VARIABLE_LIST, digit_); }
void List_Variable::collect_variables(Variable_Use& use) const { use.list_reads_ |= bit(digit_); }
size_t List_Variable::size() const { return list_variables_[digit_].size(); }
void List_Variable::check_length(size_t length, bool required) { list_variable(digit_, length, required, false); }
void List_Variable::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const std::vector<int64_t>& list = list_variables_[digit_];
  out.insert(out.end(), list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
}
std::ostream& List_Variable::print(std::ostream& out) const { return out << 'v' << digit_; }

namespace {

void check_group_length(size_t length, size_t size, char letter, const std::vector<uint64_t>& digits) {
  if (length != 0 && length != size) throw std::runtime_error(multi_list_length_message(letter, digits));
}

}  // namespace

Multi_Variable_List::Multi_Variable_List(std::vector<uint64_t> digits) : Variable_List_Leaf(std::move(digits)) {
  used_integer_variables |= digit_mask(digits_);
}
bool Multi_Variable_List::reads_variable(unsigned kind, size_t index) const {
  return names_any(kind, index, VARIABLE_INTEGER, digits_);
}
void Multi_Variable_List::collect_variables(Variable_Use& use) const { use.expr_reads_ |= digit_mask(digits_); }
void Multi_Variable_List::check_length(size_t length, bool) { check_group_length(length, digits_.size(), 'r', digits_); }
void Multi_Variable_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  for (size_t k = from; k < to; ++k) out.push_back(integer_variables_[digits_[k]]);
}
std::ostream& Multi_Variable_List::print(std::ostream& out) const { return print_digits(out, 'r', digits_); }

Multi_Length_List::Multi_Length_List(std::vector<uint64_t> digits) : Variable_List_Leaf(std::move(digits)) {
  used_string_variables |= digit_mask(digits_);
}
bool Multi_Length_List::reads_variable(unsigned kind, size_t index) const {
  return names_any(kind, index, VARIABLE_STRING, digits_);
}
void Multi_Length_List::collect_variables(Variable_Use& use) const { use.string_reads_ |= digit_mask(digits_); }
void Multi_Length_List::check_length(size_t length, bool) { check_group_length(length, digits_.size(), 't', digits_); }
void Multi_Length_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  for (size_t k = from; k < to; ++k) out.push_back(static_cast<int64_t>(string_variables_[digits_[k]].size()));
}
std::ostream& Multi_Length_List::print(std::ostream& out) const { return print_digits(out, 't', digits_); }

bool List_Multi_Variable::reads_variable(unsigned kind, size_t index) const {
  return names_any(kind, index, VARIABLE_LIST, digits_);
}
void List_Multi_Variable::collect_variables(Variable_Use& use) const { use.list_reads_ |= digit_mask(digits_); }
size_t List_Multi_Variable::size() const {
  size_t total = 0;
  for (const uint64_t d : digits_) {
    if (list_variables_[d].empty()) return 0;
    total += list_variables_[d].size();
  }
  return total;
}
bool List_Multi_Variable::is_uniform() const { return digits_.size() == 1 && list_variables_[digits_[0]].size() == 1; }

void List_Multi_Variable::check_length(size_t length, bool required) {
  size_t settled = 0;
  size_t unsettled = 0;
  bool several = false;
  uint64_t open = 0;
  for (const uint64_t d : digits_) {
    const size_t n = list_variables_[d].size();
    if (n != 0) {
      settled += n;
    } else {
      if (unsettled != 0 && d != open) several = true;
      open = d;
      ++unsettled;
    }
  }
  if (digits_.empty()) {
    if (length != 0 && required) throw std::runtime_error(unknown_multi_list_length_message('v', digits_));
    return;
  }
  if (length != 0 && settled + unsettled > length) throw std::runtime_error(multi_list_length_message('v', digits_));
  if (several) {
    if (required) throw std::runtime_error(unknown_multi_list_length_message('v', digits_));
    return;
  }
  if (length == 0) {
    if (required && unsettled != 0) throw std::runtime_error(unknown_multi_list_length_message('v', digits_));
    return;
  }
  if (unsettled != 0) {
    if ((length - settled) % unsettled != 0) throw std::runtime_error(multi_list_length_message('v', digits_));
    list_variable(open, (length - settled) / unsettled, required, false);
    return;
  }
  if (required && length != settled) throw std::runtime_error(unknown_multi_list_length_message('v', digits_));
}

List_Ptr List_Multi_Variable::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (digits_.size() != 1) return ptr;
  list_variable(digits_[0], 0, false, false);
  return std::make_unique<List_Variable>(digits_[0]);
}

void List_Multi_Variable::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  size_t start = 0;
  for (const uint64_t d : digits_) {
    const std::vector<int64_t>& list = list_variables_[d];
    const size_t end = start + list.size();
    const size_t first = std::max(from, start);
    const size_t last = std::min(to, end);
    if (first < last)
      out.insert(out.end(), list.begin() + static_cast<std::ptrdiff_t>(first - start),
                 list.begin() + static_cast<std::ptrdiff_t>(last - start));
    start = end;
  }
}
std::ostream& List_Multi_Variable::print(std::ostream& out) const { return print_digits(out, 'v', digits_); }

Part_List_Variable::Part_List_Variable(uint64_t list_digit, uint64_t index_digit)
    : Variable_List_Leaf(list_digit, index_digit) {
  ASSERT(list_digit < 10 && index_digit < 10);
  mark_integer(index_digit);
}
bool Part_List_Variable::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_LIST, digit_) || names(kind, index, VARIABLE_INTEGER, second_digit_);
}
void Part_List_Variable::collect_variables(Variable_Use& use) const {
  use.list_reads_ |= bit(digit_);
  use.expr_reads_ |= bit(second_digit_);
}
size_t Part_List_Variable::size() const { return list_variables_[digit_].size(); }
void Part_List_Variable::check_length(size_t length, bool required) { list_variable(digit_, length, required, false); }
void Part_List_Variable::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const std::vector<int64_t>& list = list_variables_[digit_];
  const size_t kept = static_cast<size_t>(clamp_to_list_length(digit_, second_digit_));
  const size_t copied_to = std::min(kept, to);
  if (from < copied_to)
    out.insert(out.end(), list.begin() + static_cast<std::ptrdiff_t>(from),
               list.begin() + static_cast<std::ptrdiff_t>(copied_to));
  out.insert(out.end(), to - std::max(from, copied_to), 0);
}
std::ostream& Part_List_Variable::print(std::ostream& out) const {
  return print_digit_pair(out, "w", digit_, second_digit_);
}

// ---------------------------------------------------------------------------------------------
// Real results.

Real_Variable::Real_Variable(uint64_t digit) : Variable_Leaf(digit) {
  ASSERT(digit < 10);
  used_real_variables |= bit(digit);
}
bool Real_Variable::reads_variable(unsigned kind, size_t index) const { return names(kind, index, VARIABLE_REAL, digit_); }
void Real_Variable::collect_variables(Variable_Use& use) const { use.real_reads_ |= bit(digit_); }
double Real_Variable::evaluate() { return real_variables_[digit_]; }
std::ostream& Real_Variable::print(std::ostream& out) const { return out << 'x' << digit_; }

Real_Array_Variable::Real_Array_Variable(uint64_t index_digit) : Variable_Leaf(index_digit) {
  ASSERT(index_digit < 10);
  mark_integer(index_digit);
  real_array_referenced = true;
}
bool Real_Array_Variable::reads_variable(unsigned kind, size_t index) const {
  return kind == VARIABLE_REAL_ARRAY || names(kind, index, VARIABLE_INTEGER, digit_);
}
void Real_Array_Variable::collect_variables(Variable_Use& use) const { use.expr_reads_ |= bit(digit_); }
double Real_Array_Variable::evaluate() { return real_array_element(digit_); }
std::ostream& Real_Array_Variable::print(std::ostream& out) const { return out << '^' << digit_; }

namespace {

bool all_equal(const std::vector<uint64_t>& digits) {
  return std::adjacent_find(digits.begin(), digits.end(), std::not_equal_to<>()) == digits.end();
}

// The member of a group that the innermost loop's value picks.
uint64_t picked_digit(const std::vector<uint64_t>& digits) {
  const int64_t i = checked_modulus(loop_index(), static_cast<int64_t>(digits.size()), MODULUS);
  return digits[static_cast<size_t>(i)];
}

}  // namespace

Real_Multi_Variable::Real_Multi_Variable(std::vector<uint64_t> digits) : Variable_Leaf(std::move(digits)) {
  if (loop_index_stack.empty()) throw std::runtime_error(invalid_multi_variable_message('x', digits_));
  used_real_variables |= digit_mask(digits_);
}
bool Real_Multi_Variable::is_deterministic() const { return all_equal(digits_); }
bool Real_Multi_Variable::reads_variable(unsigned kind, size_t index) const {
  return names_any(kind, index, VARIABLE_REAL, digits_);
}
void Real_Multi_Variable::collect_variables(Variable_Use& use) const { use.real_reads_ |= digit_mask(digits_); }
double Real_Multi_Variable::evaluate() { return real_variables_[picked_digit(digits_)]; }
std::ostream& Real_Multi_Variable::print(std::ostream& out) const { return print_digits(out, 'x', digits_); }

Real_Multi_Constant::Real_Multi_Constant(std::vector<uint64_t> digits) : Variable_Leaf(std::move(digits)) {
  if (loop_index_stack.empty() || (digit_mask(digits_) & ~real_constants_defined_) != 0)
    throw std::runtime_error(invalid_constant_message('b', digits_));
}
bool Real_Multi_Constant::is_deterministic() const { return all_equal(digits_); }
double Real_Multi_Constant::evaluate() { return real_constants_[picked_digit(digits_)]; }
std::ostream& Real_Multi_Constant::print(std::ostream& out) const { return print_digits(out, 'b', digits_); }

// ---------------------------------------------------------------------------------------------
// String results.

String_Variable::String_Variable(uint64_t digit) : Variable_Leaf(digit) {
  ASSERT(digit < 10);
  used_string_variables |= bit(digit);
}
bool String_Variable::reads_variable(unsigned kind, size_t index) const {
  return names(kind, index, VARIABLE_STRING, digit_);
}
void String_Variable::collect_variables(Variable_Use& use) const { use.string_reads_ |= bit(digit_); }
std::string String_Variable::evaluate() { return string_variables_[digit_]; }
std::ostream& String_Variable::print(std::ostream& out) const { return out << 't' << digit_; }

String_Multi_Variable::String_Multi_Variable(std::vector<uint64_t> digits) : Variable_Leaf(std::move(digits)) {
  used_string_variables |= digit_mask(digits_);
}
bool String_Multi_Variable::reads_variable(unsigned kind, size_t index) const {
  return names_any(kind, index, VARIABLE_STRING, digits_);
}
void String_Multi_Variable::collect_variables(Variable_Use& use) const { use.string_reads_ |= digit_mask(digits_); }
std::string String_Multi_Variable::evaluate() {
  std::string text;
  for (const uint64_t d : digits_) text += string_variables_[d];
  return text;
}
std::ostream& String_Multi_Variable::print(std::ostream& out) const { return print_digits(out, 't', digits_); }

// ---------------------------------------------------------------------------------------------
// State readers.

uint64_t read_state_digit(std::istream& in) {
  uint64_t digit = 0;
  read_state_unsigned(in, digit);
  if (digit > 9) throw std::logic_error(state_file_error_text("Invalid number."));
  return digit;
}

std::istream& read_state_digits(std::istream& in, std::vector<uint64_t>& digits) {
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 0) throw std::logic_error(state_file_error_text("Invalid number."));
  digits.clear();
  for (int64_t k = 0; k < count; ++k) digits.push_back(read_state_digit(in));
  return in;
}

namespace {

int64_t read_level(std::istream& in) {
  int64_t level = 0;
  read_state_integer(in, level);
  return level;
}

std::vector<uint64_t> read_digits(std::istream& in) {
  std::vector<uint64_t> digits;
  read_state_digits(in, digits);
  return digits;
}

template <class Node, class Ptr>
Ptr read_digit_node(std::istream& in) {
  return std::make_unique<Node>(read_state_digit(in));
}

template <class Node, class Ptr>
Ptr read_digit_pair_node(std::istream& in) {
  const uint64_t p = read_state_digit(in);
  return std::make_unique<Node>(p, read_state_digit(in));
}

template <class Node, class Ptr>
Ptr read_digits_node(std::istream& in) {
  return std::make_unique<Node>(read_digits(in));
}

}  // namespace

void register_variable_state_readers() {
  register_expr_reader("j", [](std::istream&) -> Expr_Ptr { return std::make_unique<User_Range_Last>(); });
  register_expr_reader("j~", [](std::istream& in) -> Expr_Ptr { return std::make_unique<User_Range_Number>(read_level(in)); });
  register_expr_reader("l~", [](std::istream& in) -> Expr_Ptr {
    return std::make_unique<Variable_Constant_Number>(read_level(in));
  });
  register_expr_reader("#$~", [](std::istream& in) -> Expr_Ptr {
    const uint64_t a = read_state_digit(in);
    return std::make_unique<Variable_Constant_List>(a, read_level(in));
  });
  register_expr_reader("r$", read_digit_node<Variable, Expr_Ptr>);
  register_expr_reader("a$$", read_digit_pair_node<Adjust_Variable, Expr_Ptr>);
  register_expr_reader("e$$", read_digit_pair_node<Element_Variable, Expr_Ptr>);
  register_expr_reader("i$$", read_digit_pair_node<List_Constant_Variable, Expr_Ptr>);
  register_expr_reader("@$~", [](std::istream& in) -> Expr_Ptr {
    const uint64_t p = read_state_digit(in);
    return std::make_unique<Constant_Element_Variable>(p, read_level(in), true);
  });
  register_list_reader("r$$", read_digits_node<Multi_Variable_List, List_Ptr>);
  register_list_reader("t$$", read_digits_node<Multi_Length_List, List_Ptr>);
  register_list_reader("v$", read_digit_node<List_Variable, List_Ptr>);
  register_list_reader("w$$", read_digit_pair_node<Part_List_Variable, List_Ptr>);
  register_list_reader("v$$", read_digits_node<List_Multi_Variable, List_Ptr>);
  register_real_reader("x$", read_digit_node<Real_Variable, Real_Ptr>);
  register_real_reader("x$$", read_digits_node<Real_Multi_Variable, Real_Ptr>);
  register_real_reader("b$$", read_digits_node<Real_Multi_Constant, Real_Ptr>);
  register_string_reader("t$", read_digit_node<String_Variable, String_Ptr>);
  register_string_reader("t$$", read_digits_node<String_Multi_Variable, String_Ptr>);
  register_expr_reader("t$", read_digit_node<String_Variable_Length, Expr_Ptr>);
  // The real-array element and the increments are registered here too, once for the program.
  register_real_reader("^$", read_digit_node<Real_Array_Variable, Real_Ptr>);
  register_expr_reader("incr", read_digit_node<Pre_Increment_Function, Expr_Ptr>);
  register_expr_reader("decr", read_digit_node<Pre_Decrement_Function, Expr_Ptr>);
  register_expr_reader("seta", read_digit_pair_node<Adjust_Set_Function, Expr_Ptr>);
  register_expr_reader("inca", read_digit_pair_node<Adjust_Pre_Increment_Function, Expr_Ptr>);
  register_expr_reader("deca", read_digit_pair_node<Adjust_Pre_Decrement_Function, Expr_Ptr>);
  register_expr_reader("ince", read_digit_pair_node<Element_Pre_Increment_Function, Expr_Ptr>);
  register_expr_reader("dece", read_digit_pair_node<Element_Pre_Decrement_Function, Expr_Ptr>);
}
