// The writers of rationals and distributions. They write without begin_output, and all but
// write_xratio and rwrite_dist name themselves on the function-name stack while they run.
#include <cstdint>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "expr_io.h"
#include "expr_io_run.h"
#include "function_names.h"
#include "messages.h"
#include "output_format.h"
#include "output_streams.h"
#include "reserve_limit.h"
#include "standin_builtin_messages.h"

namespace {

// The class's "Invalid use of function" text, built once and kept for the run.
template <class Derived>
const std::string& use_message() {
  static const std::string message = invalid_use_of_function_message(Derived::state_name);
  return message;
}

// Pushes the text for the life of an evaluation when the writer names itself.
class Optional_Use_Message {
 public:
  Optional_Use_Message(bool on, const std::string& message) : on_(on) {
    if (on_) push_use_message(message);
  }
  ~Optional_Use_Message() {
    if (on_) use_messages_.pop_back();
  }
  Optional_Use_Message(const Optional_Use_Message&) = delete;
  Optional_Use_Message& operator=(const Optional_Use_Message&) = delete;

 private:
  bool on_;
};

double real_ratio(int64_t p, int64_t q) {
  if (q == 0) throw std::runtime_error(INVALID_RATIONAL);
  return static_cast<double>(p) / static_cast<double>(q);
}

// Whether the list's elements in [from, to) may be 0.
bool may_be_zero(const List_Expression& list, size_t from, size_t to) {
  if (to > list.size() || from >= to) return true;
  return !(list.lower_bound(from, to) > 0 || list.upper_bound(from, to) < 0);
}

template <class Operand>
std::ostream& print_call(std::ostream& out, const char* name, const Operand& operand) {
  out << name << "(";
  return operand->print(out) << ")";
}

}  // namespace

int64_t distribution_total(const std::vector<int64_t>& weights) {
  int64_t total = 0;
  for (const int64_t w : weights) {
    if (w < 0 || w > INT64_MAX - total) throw std::runtime_error("Invalid distribution.");
    total += w;
  }
  if (total == 0) throw std::runtime_error("Invalid distribution.");
  return total;
}

// ---------------------------------------------------------------------------------------------
// One rational.

template <class Derived, class Base, Ratio_Kind Kind>
template <class E>
typename Ratio_Writer<Derived, Base, Kind>::Value Ratio_Writer<Derived, Base, Kind>::run(E& e) {
  Optional_Use_Message context(Kind != Ratio_Kind::nothrow_fraction, use_message<Derived>());
  values_.clear();
  e.list(*this->list_, values_, 0, 2);
  const int64_t p = values_[0], q = values_[1];
  std::ostringstream text;
  Value value{};
  constexpr bool full = Kind == Ratio_Kind::full_real;
  if constexpr (std::is_same_v<Value, double>) {
    const Rational r(p, q);
    value = static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
    write_real(text, value, full);
  } else if constexpr (Kind == Ratio_Kind::fraction) {
    const Rational r(p, q);
    write_rational(text, r);
    value = r.numerator() / r.denominator();
  } else if constexpr (Kind == Ratio_Kind::nothrow_fraction) {
    const Nothrow_Rational r(p, q);
    write_nothrow_rational(text, r);
    value = r.is_null() ? 0 : r.numerator() / r.denominator();
  } else {
    write_real(text, real_ratio(p, q), full);
    if (p == INT64_MIN && q == -1) throw std::runtime_error("Invalid division.");
    value = p / q;
  }
  write_output(text.str());
  return value;
}

#define TEMPLATE_PARAMETER class Base, Ratio_Kind Kind
#define PARAMETER Base, Kind
TAVREL_IO_EVALUATE_TEMPLATE(Ratio_Writer, typename Ratio_Writer<Derived, Base, Kind>::Value)
#undef TEMPLATE_PARAMETER
#undef PARAMETER

template <class Derived, class Base, Ratio_Kind Kind>
int64_t Ratio_Writer<Derived, Base, Kind>::count_outcomes(int64_t& capacity, bool elementary) {
  return this->list_->count_outcomes(0, 2, capacity, elementary);
}

template <class Derived, class Base, Ratio_Kind Kind>
void Ratio_Writer<Derived, Base, Kind>::prepare_exact(int64_t& iteration, int64_t& number) {
  this->list_->prepare_exact(0, 2, iteration, number);
}

template <class Derived, class Base, Ratio_Kind Kind>
void Ratio_Writer<Derived, Base, Kind>::reserve() {
  this->list_->reserve(0, 2);
  values_.reserve(2);
}

template <class Derived, class Base, Ratio_Kind Kind>
void Ratio_Writer<Derived, Base, Kind>::check_length(bool required) {
  this->list_->check_length(2, required);
}

template <class Derived, class Base, Ratio_Kind Kind>
Property_Word Ratio_Writer<Derived, Base, Kind>::flags() const {
  const bool may_fail = Kind != Ratio_Kind::nothrow_fraction && may_be_zero(*this->list_, 1, 2);
  return this->list_->flags(0, 2) | FLAG_OUTPUT | (may_fail ? FLAG_MAY_FAIL : 0);
}

template <class Derived, class Base, Ratio_Kind Kind>
Property_Word Ratio_Writer<Derived, Base, Kind>::static_flags() const {
  return this->list_->static_flags() | (Kind == Ratio_Kind::nothrow_fraction ? 0x200 : 0x220);
}

template <class Derived, class Base, Ratio_Kind Kind>
std::ostream& Ratio_Writer<Derived, Base, Kind>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->list_);
}

template class Ratio_Writer<Write_Rational, Single_Value_Expression, Ratio_Kind::fraction>;
template class Ratio_Writer<Nothrow_Write_Rational, Single_Value_Expression, Ratio_Kind::nothrow_fraction>;
template class Ratio_Writer<Write_Rational_Real, Single_Value_Expression, Ratio_Kind::real>;
template class Ratio_Writer<Write_Full_Rational_Real, Single_Value_Expression, Ratio_Kind::full_real>;
template class Ratio_Writer<Real_Write_Rational, List_Real_Expression, Ratio_Kind::real>;
template class Ratio_Writer<Real_Write_Full_Rational, List_Real_Expression, Ratio_Kind::full_real>;

// ---------------------------------------------------------------------------------------------
// Flat lists of rationals.

template <class Derived, Ratio_Kind Kind>
template <class E>
int64_t Ratio_List_Writer<Derived, Kind>::run(E& e) {
  Optional_Use_Message context(true, use_message<Derived>());
  const size_t n = this->list_->size();
  values_.clear();
  e.list(*this->list_, values_, 0, n);
  std::ostringstream text;
  text << "{";
  for (size_t k = 0; k + 1 < values_.size(); k += 2) {
    if (k != 0) text << ",";
    if constexpr (Kind == Ratio_Kind::fraction)
      write_rational(text, Rational(values_[k], values_[k + 1]));
    else
      write_real(text, real_ratio(values_[k], values_[k + 1]), Kind == Ratio_Kind::full_real);
  }
  text << "}";
  write_output(text.str());
  return static_cast<int64_t>(n / 2);
}

#define TEMPLATE_PARAMETER Ratio_Kind Kind
#define PARAMETER Kind
TAVREL_IO_EVALUATE_TEMPLATE(Ratio_List_Writer, int64_t)
#undef TEMPLATE_PARAMETER
#undef PARAMETER

template <class Derived, Ratio_Kind Kind>
void Ratio_List_Writer<Derived, Kind>::reserve() {
  Single_Value_Expression::reserve();
  reserve_values(values_, this->list_->size());
}

template <class Derived, Ratio_Kind Kind>
void Ratio_List_Writer<Derived, Kind>::check_length(bool required) {
  this->list_->check_length(0, required);
  if (this->list_->size() % 2 != 0) throw std::runtime_error("Invalid list length.");
}

template <class Derived, Ratio_Kind Kind>
Property_Word Ratio_List_Writer<Derived, Kind>::flags() const {
  const size_t n = this->list_->size();
  return this->list_->flags(0, n) | FLAG_OUTPUT | (may_be_zero(*this->list_, 0, n) ? FLAG_MAY_FAIL : 0);
}

template <class Derived, Ratio_Kind Kind>
std::ostream& Ratio_List_Writer<Derived, Kind>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->list_);
}

template class Ratio_List_Writer<Write_Rational_List, Ratio_Kind::fraction>;
template class Ratio_List_Writer<Write_Rational_Real_List, Ratio_Kind::real>;
template class Ratio_List_Writer<Write_Full_Rational_Real_List, Ratio_Kind::full_real>;

// ---------------------------------------------------------------------------------------------
// Nested rationals.

template <class Derived, Ratio_Kind Kind>
template <class E>
int64_t Nested_Ratio_Writer<Derived, Kind>::run(E& e) {
  Optional_Use_Message context(true, use_message<Derived>());
  shape_values_.clear();
  e.list(*this->list1_, shape_values_, 0, this->list1_->size());
  data_values_.clear();
  e.list(*this->list2_, data_values_, 0, this->list2_->size());
  const size_t pairs = data_values_.size() / 2;
  if constexpr (Kind == Ratio_Kind::fraction) {
    rationals_.clear();
    for (size_t k = 0; k < pairs; ++k) rationals_.emplace_back(data_values_[2 * k], data_values_[2 * k + 1]);
    write_nested_rationals(shape_values_, rationals_);
  } else {
    reals_.clear();
    for (size_t k = 0; k < pairs; ++k) {
      const int64_t q = data_values_[2 * k + 1];
      if (q == 0) throw std::runtime_error(use_message<Derived>());
      reals_.push_back(static_cast<double>(data_values_[2 * k]) / static_cast<double>(q));
    }
    write_nested_reals(shape_values_, reals_);
  }
  return static_cast<int64_t>(pairs);
}

#define TEMPLATE_PARAMETER Ratio_Kind Kind
#define PARAMETER Kind
TAVREL_IO_EVALUATE_TEMPLATE(Nested_Ratio_Writer, int64_t)
#undef TEMPLATE_PARAMETER
#undef PARAMETER

template <class Derived, Ratio_Kind Kind>
void Nested_Ratio_Writer<Derived, Kind>::reserve() {
  Double_Value_Expression::reserve();
  reserve_values(shape_values_, this->list1_->size());
  reserve_values(data_values_, this->list2_->size());
}

template <class Derived, Ratio_Kind Kind>
void Nested_Ratio_Writer<Derived, Kind>::check_length(bool required) {
  this->list1_->check_length(0, required);
  this->list2_->check_length(0, required);
  if (this->list2_->size() % 2 != 0) throw std::runtime_error("Invalid list length.");
}

template <class Derived, Ratio_Kind Kind>
std::ostream& Nested_Ratio_Writer<Derived, Kind>::print(std::ostream& out) const {
  out << Derived::state_name << "(";
  this->list1_->print(out) << ",";
  return this->list2_->print(out) << ")";
}

template class Nested_Ratio_Writer<Write_Nested_Rational_List, Ratio_Kind::fraction>;
template class Nested_Ratio_Writer<Write_Nested_Rational_Real_List, Ratio_Kind::real>;

// ---------------------------------------------------------------------------------------------
// Distributions.

template <class Derived, bool Fractions>
template <class E>
int64_t Distribution_Writer<Derived, Fractions>::run(E& e) {
  Optional_Use_Message context(Fractions, use_message<Derived>());
  values_.clear();
  e.list(*this->list_, values_, 0, this->list_->size());
  const int64_t total = distribution_total(values_);
  std::ostringstream text;
  text << "{";
  for (size_t k = 0; k < values_.size(); ++k) {
    if (k != 0) text << ",";
    if constexpr (Fractions)
      write_rational(text, Rational(values_[k], total));
    else
      write_real(text, static_cast<double>(values_[k]) / static_cast<double>(total), false);
  }
  text << "}";
  write_output(text.str());
  return total;
}

#define TEMPLATE_PARAMETER bool Fractions
#define PARAMETER Fractions
TAVREL_IO_EVALUATE_TEMPLATE(Distribution_Writer, int64_t)
#undef TEMPLATE_PARAMETER
#undef PARAMETER

template <class Derived, bool Fractions>
void Distribution_Writer<Derived, Fractions>::reserve() {
  Single_Value_Expression::reserve();
  reserve_values(values_, this->list_->size());
}

template <class Derived, bool Fractions>
std::ostream& Distribution_Writer<Derived, Fractions>::print(std::ostream& out) const {
  return print_call(out, Derived::state_name, this->list_);
}

template class Distribution_Writer<Write_Distribution, true>;
template class Distribution_Writer<Write_Real_Distribution, false>;
