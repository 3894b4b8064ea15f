// The writers of values, lists, strings, the array and typed values, and the nested layout that
// the list, rational and array writers share.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "array_store.h"
#include "expr_helpers.h"
#include "expr_io.h"
#include "expr_io_run.h"
#include "kernels.h"
#include "list_printers.h"
#include "options.h"
#include "output_format.h"
#include "output_streams.h"
#include "real_arithmetic.h"
#include "real_array.h"
#include "reserve_limit.h"
#include "storage.h"
#include "store_printers.h"

namespace {

// Text is handed to write_output in pieces of about this size when it is long.
constexpr size_t OUTPUT_PIECE = 1 << 16;

template <class... Operands>
std::ostream& print_call(std::ostream& out, const char* name, const Operands&... operands) {
  out << name << "(";
  const char* separator = "";
  ((out << separator, operands->print(out), separator = ","), ...);
  return out << ")";
}

void write_text(const std::ostringstream& text) { write_output(text.str()); }

template <class Item>
void write_item(std::ostream& out, const Item& item) {
  if constexpr (std::is_same_v<Item, Rational>)
    write_rational(out, item);
  else if constexpr (std::is_same_v<Item, double>)
    write_real(out, item, false);
  else
    out << item;
}

template <class Item>
class Nested_Layout {
 public:
  Nested_Layout(const std::vector<int64_t>& shape, const std::vector<Item>& values)
      : shape_(shape), values_(values), levels_(shape.size()) {
    // A product beyond 64 bits, and an empty shape for one value, fit no layout either.
    uint64_t product = 1;
    for (const int64_t s : shape) {
      if (s < 2 || product > static_cast<uint64_t>(INT64_MAX) / static_cast<uint64_t>(s))
        throw std::runtime_error("Invalid list.");
      product *= static_cast<uint64_t>(s);
    }
    const uint64_t n = values.size();
    if (product == n) {
      if (levels_ == 0) throw std::runtime_error("Invalid list.");
      --levels_;
    } else if (n % product != 0) {
      throw std::runtime_error("Invalid list.");
    }
  }

  void write() {
    group(0, 0, values_.size());
    flush(true);
  }

 private:
  void group(size_t depth, size_t first, size_t last) {
    out_ << "{";
    if (depth == levels_) {
      for (size_t k = first; k < last; ++k) {
        if (k != first) out_ << ",";
        write_item(out_, values_[k]);
      }
    } else {
      const auto m = static_cast<size_t>(shape_[depth]);
      const size_t w = (last - first) / m;
      for (size_t j = 0; j < m; ++j) {
        if (j != 0) out_ << ",";
        group(depth + 1, first + w * j, first + w * (j + 1));
      }
    }
    out_ << "}";
    flush(false);
  }

  void flush(bool last) {
    if (!last && static_cast<size_t>(out_.tellp()) < OUTPUT_PIECE) return;
    write_output(out_.str());
    out_.str(std::string());
  }

  const std::vector<int64_t>& shape_;
  const std::vector<Item>& values_;
  size_t levels_;
  std::ostringstream out_;
};

bool range_contains_zero(const Expression& x) { return x.lower_bound() <= 0 && x.upper_bound() >= 0; }

}  // namespace

void write_nested_integers(const std::vector<int64_t>& shape, const std::vector<int64_t>& values) {
  Nested_Layout<int64_t>(shape, values).write();
}

void write_nested_rationals(const std::vector<int64_t>& shape, const std::vector<Rational>& values) {
  Nested_Layout<Rational>(shape, values).write();
}

void write_nested_reals(const std::vector<int64_t>& shape, const std::vector<double>& values) {
  Nested_Layout<double>(shape, values).write();
}

void reduce_fraction_or_fail(int64_t a, int64_t b, int64_t& p, int64_t& q) {
  if (!reduce_fraction(a, b, p, q)) throw std::runtime_error("Invalid division.");
}

void write_message_text(const std::string& text, bool warning) {
  const bool to_error = warning ? Parameters::stderr_plus : Parameters::stderr || Parameters::stderr_plus;
  if (to_error) {
    std::string copy = text;
    write_error_text(copy, true);
  } else {
    write_output(text, true);
  }
}

// ---------------------------------------------------------------------------------------------
// blank, nline and space.

template <class E>
int64_t Blank_Function::run(E&) {
  begin_output(true);
  return end_output_block(false) ? 1 : 0;
}
TAVREL_IO_EVALUATE(Blank_Function, int64_t)

std::ostream& Blank_Function::print(std::ostream& out) const { return out << "blank()"; }

template <class Derived, char Character>
template <class E>
int64_t Repeat_Writer<Derived, Character>::run(E& e) {
  begin_output(true);
  const int64_t n = e(*this->expr_);
  if (n < 0) throw std::runtime_error("Invalid number.");
  // A large count is written in pieces; the text written is the same.
  const std::string piece(static_cast<size_t>(std::min<int64_t>(n, OUTPUT_PIECE)), Character);
  for (int64_t left = n; left > 0; left -= static_cast<int64_t>(piece.size()))
    write_output(std::string_view(piece).substr(0, static_cast<size_t>(std::min<int64_t>(left, OUTPUT_PIECE))));
  return n;
}

#define TEMPLATE_PARAMETER char Character
#define PARAMETER Character
TAVREL_IO_EVALUATE_TEMPLATE(Repeat_Writer, int64_t)
#undef TEMPLATE_PARAMETER
#undef PARAMETER

template <class Derived, char Character>
std::ostream& Repeat_Writer<Derived, Character>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->expr_);
}

template class Repeat_Writer<Newline_Function, '\n'>;
template class Repeat_Writer<Space_Function, ' '>;

int64_t Newline_Function::upper_bound() const { return std::max<int64_t>(expr_->upper_bound(), 0); }
int64_t Newline_Function::lower_bound() const { return std::max<int64_t>(expr_->lower_bound(), 0); }

// ---------------------------------------------------------------------------------------------
// write(a, b).

template <class E>
int64_t Write_Function::run(E& e) {
  begin_output(true);
  const int64_t a = e(*expr1_);
  const int64_t b = e(*expr2_);
  int64_t p = 0, q = 1;
  reduce_fraction_or_fail(a, b, p, q);
  std::ostringstream text;
  text << p;
  if (q != 1) text << "/" << q;
  write_text(text);
  return p / q;
}
TAVREL_IO_EVALUATE(Write_Function, int64_t)

int64_t Write_Function::upper_bound() const {
  return divide_upper_bound(expr1_->lower_bound(), expr1_->upper_bound(), expr2_->lower_bound(),
                            expr2_->upper_bound());
}

int64_t Write_Function::lower_bound() const {
  return divide_lower_bound(expr1_->lower_bound(), expr1_->upper_bound(), expr2_->lower_bound(),
                            expr2_->upper_bound());
}

Property_Word Write_Function::flags() const {
  return Double_Expression::flags() | FLAG_OUTPUT | (range_contains_zero(*expr2_) ? FLAG_MAY_FAIL : 0);
}

std::ostream& Write_Function::print(std::ostream& out) const { return print_call(out, "write", expr1_, expr2_); }

// ---------------------------------------------------------------------------------------------
// List writers.

template <class E>
int64_t Write_Nested_List_Function::run(E& e) {
  begin_output(true);
  shape_values_.clear();
  e.list(*list1_, shape_values_, 0, list1_->size());
  data_values_.clear();
  e.list(*list2_, data_values_, 0, list2_->size());
  write_nested_integers(shape_values_, data_values_);
  return static_cast<int64_t>(data_values_.size());
}
TAVREL_IO_EVALUATE(Write_Nested_List_Function, int64_t)

void Write_Nested_List_Function::reserve() {
  Double_Value_Expression::reserve();
  reserve_values(shape_values_, list1_->size());
  reserve_values(data_values_, list2_->size());
}

void Write_Nested_List_Function::check_length(bool required) {
  list1_->check_length(0, required);
  list2_->check_length(0, required);
}

std::ostream& Write_Nested_List_Function::print(std::ostream& out) const {
  return print_call(out, "llwrite", list1_, list2_);
}

template <class Derived>
template <class E>
int64_t Scaled_List_Writer<Derived>::run(E& e) {
  begin_output(true);
  values_.clear();
  e.list(*this->list_, values_, 0, this->list_->size());
  const int64_t d = e(*this->expr_);
  std::ostringstream text;
  if constexpr (std::is_same_v<Derived, Write_List_Function>) {
    write_scaled_list(text, std::string(), values_, rationals_, d, false);
  } else {
    if (d == 0) throw std::runtime_error("Invalid division.");
    const double r = 1.0 / static_cast<double>(d);
    reals_.clear();
    for (const int64_t x : values_) reals_.push_back(static_cast<double>(x) * r);
    write_real_list(text, std::string(), reals_, false);
  }
  write_text(text);
  return static_cast<int64_t>(values_.size());
}

template <class Derived>
int64_t Scaled_List_Writer<Derived>::evaluate() {
  Plain_Eval e;
  return run(e);
}

template <class Derived>
int64_t Scaled_List_Writer<Derived>::evaluate_exact(int64_t& iteration, int64_t& number) {
  Exact_Eval e{iteration, number};
  return run(e);
}

template <class Derived>
void Scaled_List_Writer<Derived>::reserve() {
  List_Mixed_Value_Expression::reserve();
  const size_t n = this->list_->size();
  reserve_values(values_, n);
  if constexpr (std::is_same_v<Derived, Write_List_Function>)
    reserve_values(rationals_, n);
  else
    reserve_values(reals_, n);
}

template <class Derived>
Property_Word Scaled_List_Writer<Derived>::flags() const {
  return List_Mixed_Value_Expression::flags() | FLAG_OUTPUT | (range_contains_zero(*this->expr_) ? FLAG_MAY_FAIL : 0);
}

template <class Derived>
std::ostream& Scaled_List_Writer<Derived>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->list_, this->expr_);
}

template class Scaled_List_Writer<Write_List_Function>;
template class Scaled_List_Writer<Real_Write_List_Function>;

template <class E>
int64_t Write_Short_List_Function::run(E& e) {
  begin_output(true);
  values_.clear();
  e.list(*list_, values_, 0, list_->size());
  const int64_t head = e(*expr1_);
  const int64_t tail = e(*expr2_);
  std::ostringstream text;
  const int64_t value = write_list_abbreviated(text, values_, head, tail);
  write_text(text);
  return value;
}
TAVREL_IO_EVALUATE(Write_Short_List_Function, int64_t)

void Write_Short_List_Function::reserve() {
  Mixed_Double_Expr_Value_Expression::reserve();
  reserve_values(values_, list_->size());
}

std::ostream& Write_Short_List_Function::print(std::ostream& out) const {
  return print_call(out, "xlwrite", list_, expr1_, expr2_);
}

// ---------------------------------------------------------------------------------------------
// vwrite and wwrite.

namespace {

int64_t write_variable_part(uint64_t digit, size_t count) {
  const std::vector<int64_t>& list = list_variables_[digit];
  std::ostringstream text;
  print_number_list(text, std::string(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), false);
  write_text(text);
  return static_cast<int64_t>(count);
}

}  // namespace

Write_Full_List_Function::Write_Full_List_Function(uint64_t digit) : Writer(digit) {
  list_variable(digit_, 0, false, false);
}

Write_Full_List_Function::Write_Full_List_Function(const Write_Full_List_Function& other) : Writer(other) {
  list_variable(digit_, 0, false, false);
}

template <class E>
int64_t Write_Full_List_Function::run(E&) {
  begin_output(true);
  return write_variable_part(digit_, list_variables_[digit_].size());
}
TAVREL_IO_EVALUATE(Write_Full_List_Function, int64_t)

int64_t Write_Full_List_Function::upper_bound() const {
  return static_cast<int64_t>(list_variables_[digit_].size());
}

void Write_Full_List_Function::check_length(bool required) { list_variable(digit_, 0, required, false); }

bool Write_Full_List_Function::reads_variable(unsigned kind, size_t index) const {
  return kind == VARIABLE_LIST && index == digit_;
}

void Write_Full_List_Function::collect_variables(Variable_Use& use) const { use.list_reads_ |= 1u << digit_; }

std::ostream& Write_Full_List_Function::print(std::ostream& out) const { return out << "vwrite" << digit_; }

Write_Part_List_Function::Write_Part_List_Function(uint64_t list_digit, uint64_t length_digit)
    : Writer(list_digit, length_digit) {
  list_variable(digit_, 0, false, false);
  used_integer_variables |= 1u << second_digit_;
}

Write_Part_List_Function::Write_Part_List_Function(const Write_Part_List_Function& other) : Writer(other) {
  list_variable(digit_, 0, false, false);
  used_integer_variables |= 1u << second_digit_;
}

template <class E>
int64_t Write_Part_List_Function::run(E&) {
  begin_output(true);
  return write_variable_part(digit_, static_cast<size_t>(clamp_to_list_length(digit_, second_digit_)));
}
TAVREL_IO_EVALUATE(Write_Part_List_Function, int64_t)

int64_t Write_Part_List_Function::upper_bound() const {
  return static_cast<int64_t>(list_variables_[digit_].size());
}

void Write_Part_List_Function::check_length(bool required) { list_variable(digit_, 0, required, false); }

bool Write_Part_List_Function::reads_variable(unsigned kind, size_t index) const {
  return (kind == VARIABLE_LIST && index == digit_) || (kind == VARIABLE_INTEGER && index == second_digit_);
}

void Write_Part_List_Function::collect_variables(Variable_Use& use) const {
  use.list_reads_ |= 1u << digit_;
  use.expr_reads_ |= 1u << second_digit_;
}

std::ostream& Write_Part_List_Function::print(std::ostream& out) const {
  out << "wwrite" << digit_;
  if (second_digit_ != digit_) out << second_digit_;
  return out;
}

// ---------------------------------------------------------------------------------------------
// rwrite and xwrite of the integer root.

template <class Derived, bool Full>
template <class E>
int64_t Real_Writer<Derived, Full>::run(E& e) {
  begin_output(true);
  const double x = e(*this->real_);
  std::ostringstream text;
  write_real(text, x, Full);
  write_text(text);
  return real_round_to_integer(x);
}

#define TEMPLATE_PARAMETER bool Full
#define PARAMETER Full
TAVREL_IO_EVALUATE_TEMPLATE(Real_Writer, int64_t)
TAVREL_IO_EVALUATE_TEMPLATE(Real_Value_Writer, double)
#undef TEMPLATE_PARAMETER
#undef PARAMETER

template <class Derived, bool Full>
int64_t Real_Writer<Derived, Full>::upper_bound() const {
  return real_round_to_integer(this->real_->upper_bound());
}

template <class Derived, bool Full>
int64_t Real_Writer<Derived, Full>::lower_bound() const {
  return real_round_to_integer(this->real_->lower_bound());
}

template <class Derived, bool Full>
std::ostream& Real_Writer<Derived, Full>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->real_);
}

template class Real_Writer<Write_Real_Function, false>;
template class Real_Writer<Write_Full_Real_Function, true>;

// ---------------------------------------------------------------------------------------------
// String writers.

template <class Derived, Text_Route Route>
template <class E>
int64_t String_Length_Writer<Derived, Route>::run(E& e) {
  begin_output(true);
  const std::string s = e(*this->string_);
  if constexpr (Route == Text_Route::output)
    write_output(s, true);
  else
    write_message_text(s, Route == Text_Route::warning);
  return static_cast<int64_t>(s.size());
}

template <class Derived, Text_Route Route>
template <class E>
std::string String_Value_Writer<Derived, Route>::run(E& e) {
  begin_output(true);
  std::string s = e(*this->string_);
  if constexpr (Route == Text_Route::output)
    write_output(s, false);
  else
    write_message_text(s, Route == Text_Route::warning);
  return s;
}

#define TEMPLATE_PARAMETER Text_Route Route
#define PARAMETER Route
TAVREL_IO_EVALUATE_TEMPLATE(String_Length_Writer, int64_t)
TAVREL_IO_EVALUATE_TEMPLATE(String_Value_Writer, std::string)
#undef TEMPLATE_PARAMETER
#undef PARAMETER

template <class Derived, Text_Route Route>
std::ostream& String_Length_Writer<Derived, Route>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->string_);
}

template <class Derived, Text_Route Route>
std::ostream& String_Value_Writer<Derived, Route>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->string_);
}

template class String_Length_Writer<Write_String_Function, Text_Route::output>;
template class String_Length_Writer<Write_String_Error_Function, Text_Route::error>;
template class String_Length_Writer<Write_String_Warning_Function, Text_Route::warning>;
template class String_Value_Writer<String_Write_Function, Text_Route::output>;
template class String_Value_Writer<String_Write_Error_Function, Text_Route::error>;
template class String_Value_Writer<String_Write_Warning_Function, Text_Route::warning>;

// ---------------------------------------------------------------------------------------------
// Array writers.

Write_Queue_Function::Write_Queue_Function() { array_referenced = true; }

Write_Queue_Function::Write_Queue_Function(const Write_Queue_Function& other) : Writer(other) {
  array_referenced = true;
}

template <class E>
int64_t Write_Queue_Function::run(E&) {
  begin_output(true);
  std::ostringstream text;
  std::string label;
  print_array(text, label, false);
  write_text(text);
  return static_cast<int64_t>(array_store_.size());
}
TAVREL_IO_EVALUATE(Write_Queue_Function, int64_t)

std::ostream& Write_Queue_Function::print(std::ostream& out) const { return out << "qwrite()"; }

template <class E>
int64_t Nested_Write_Queue_Function::run(E& e) {
  begin_output(true);
  shape_values_.clear();
  e.list(*list_, shape_values_, 0, list_->size());
  array_values_.assign(array_store_.begin(), array_store_.end());
  write_nested_integers(shape_values_, array_values_);
  return static_cast<int64_t>(array_values_.size());
}
TAVREL_IO_EVALUATE(Nested_Write_Queue_Function, int64_t)

void Nested_Write_Queue_Function::reserve() {
  Single_Value_Expression::reserve();
  reserve_values(shape_values_, list_->size());
}

std::ostream& Nested_Write_Queue_Function::print(std::ostream& out) const {
  return print_call(out, "qllwrite", list_);
}

Write_Real_Array_Function::Write_Real_Array_Function() { real_array_referenced = true; }

Write_Real_Array_Function::Write_Real_Array_Function(const Write_Real_Array_Function& other) : Writer(other) {
  real_array_referenced = true;
}

template <class E>
int64_t Write_Real_Array_Function::run(E&) {
  begin_output(true);
  std::ostringstream text;
  std::string label;
  print_real_array(text, label, false);
  write_text(text);
  return static_cast<int64_t>(real_array_.size());
}
TAVREL_IO_EVALUATE(Write_Real_Array_Function, int64_t)

std::ostream& Write_Real_Array_Function::print(std::ostream& out) const { return out << "rqwrite()"; }

template <class E>
int64_t Nested_Write_Real_Array_Function::run(E& e) {
  begin_output(true);
  shape_values_.clear();
  e.list(*list_, shape_values_, 0, list_->size());
  write_nested_reals(shape_values_, real_array_);
  return static_cast<int64_t>(real_array_.size());
}
TAVREL_IO_EVALUATE(Nested_Write_Real_Array_Function, int64_t)

void Nested_Write_Real_Array_Function::reserve() {
  Single_Value_Expression::reserve();
  reserve_values(shape_values_, list_->size());
}

std::ostream& Nested_Write_Real_Array_Function::print(std::ostream& out) const {
  return print_call(out, "rqllwrite", list_);
}

// ---------------------------------------------------------------------------------------------
// Typed writers.

void List_Write_Function::write_values(size_t from, size_t to, std::vector<int64_t>& out) {
  std::ostringstream text;
  print_number_list(text, std::string(), values_.begin(), values_.end(), false);
  write_text(text);
  out.insert(out.end(), values_.begin() + static_cast<std::ptrdiff_t>(from),
             values_.begin() + static_cast<std::ptrdiff_t>(to));
}

void List_Write_Function::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  begin_output(true);
  values_.clear();
  list_->evaluate(values_, 0, list_->size());
  write_values(from, to, out);
}

void List_Write_Function::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                         int64_t& iteration, int64_t& number) {
  begin_output(true);
  values_.clear();
  const size_t n = list_->size();
  list_->evaluate_exact(values_, 0, n, 0, n, iteration, number);
  write_values(from, to, out);
}

void List_Write_Function::reserve(size_t, size_t) {
  list_->reserve(0, list_->size());
  reserve_values(values_, list_->size());
}

int64_t List_Write_Function::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  return list_->count_outcomes(0, list_->size(), capacity, elementary);
}

void List_Write_Function::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  list_->prepare_exact(0, list_->size(), iteration, number);
}

int64_t List_Write_Function::upper_bound(size_t, size_t) const { return list_->upper_bound(0, list_->size()); }

int64_t List_Write_Function::lower_bound(size_t, size_t) const { return list_->lower_bound(0, list_->size()); }

bool List_Write_Function::never_returns(bool) const { return list_->never_returns(true); }

std::ostream& List_Write_Function::print(std::ostream& out) const { return print_call(out, "write", list_); }

template <class Derived, bool Full>
template <class E>
double Real_Value_Writer<Derived, Full>::run(E& e) {
  begin_output(true);
  const double x = e(*this->real_);
  std::ostringstream text;
  write_real(text, x, Full);
  write_text(text);
  return x;
}

template <class Derived, bool Full>
std::ostream& Real_Value_Writer<Derived, Full>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->real_);
}

template class Real_Value_Writer<Real_Write_Function, false>;
template class Real_Value_Writer<Full_Real_Write_Function, true>;
