// Constant, void, finish and exit leaves.
#include "expr_constant.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "expr_helpers.h"
#include "output_format.h"
#include "expr_real.h"
#include "state.h"

// Integer leaves -------------------------------------------------------------------------------

std::ostream& Constant_Expr::print(std::ostream& out) const { return out << number_; }

Any_Expression Constant_Expr::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return Any_Expression();
}

int64_t Void_Expr::evaluate() { throw Void_Result(); }
int64_t Void_Expr::evaluate_exact(int64_t&, int64_t&) { throw Void_Result(); }
std::ostream& Void_Expr::print(std::ostream& out) const { return out << "void"; }

int64_t Finish_Expr::evaluate() { throw make_finish_error(false); }
int64_t Finish_Expr::evaluate_exact(int64_t&, int64_t&) { throw make_finish_error(true); }
std::ostream& Finish_Expr::print(std::ostream& out) const { return out << "finish"; }

int64_t Exit_Function::evaluate() { throw Int_Result(expr_->evaluate()); }

int64_t Exit_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  throw Int_Result(expr_->evaluate_exact(iteration, number));
}

Exit_Bounds Exit_Function::exit_bounds() const { return {expr_->lower_bound(), expr_->upper_bound()}; }
Property_Word Exit_Function::flags() const { return expr_->flags() | FLAG_MAY_FAIL | FLAG_MAY_END; }
Property_Word Exit_Function::static_flags() const { return expr_->static_flags() | FLAG_MAY_FAIL | FLAG_MAY_END; }

std::ostream& Exit_Function::print(std::ostream& out) const {
  out << "exit(";
  expr_->print(out);
  return out << ')';
}

// List leaves ----------------------------------------------------------------------------------

Constant_List::Constant_List(std::vector<int64_t> values) : Node_Of(std::move(values), false, 0) {
  fill_pending_ = values_.empty();
}

List_Ptr new_constant_list(const std::vector<int64_t>& values) { return make_node<Constant_List>(values); }

bool Constant_List::is_uniform() const {
  return std::adjacent_find(values_.begin(), values_.end(), std::not_equal_to<>()) == values_.end();
}

void Constant_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  out.insert(out.end(), values_.begin() + static_cast<std::ptrdiff_t>(from),
             values_.begin() + static_cast<std::ptrdiff_t>(to));
}

void Constant_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&,
                                   int64_t&) {
  evaluate(out, from, to);
}

int64_t Constant_List::upper_bound(size_t from, size_t to) const {
  if (from >= to || to > values_.size()) return List_Expression::upper_bound(from, to);
  return *std::max_element(values_.begin() + static_cast<std::ptrdiff_t>(from),
                           values_.begin() + static_cast<std::ptrdiff_t>(to));
}

int64_t Constant_List::lower_bound(size_t from, size_t to) const {
  if (from >= to || to > values_.size()) return List_Expression::lower_bound(from, to);
  return *std::min_element(values_.begin() + static_cast<std::ptrdiff_t>(from),
                           values_.begin() + static_cast<std::ptrdiff_t>(to));
}

std::ostream& Constant_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("", true));
  return print_number_list(out, "", values_.begin(), values_.end(), false);
}

Any_Expression Constant_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return Any_Expression();
}

namespace {

int64_t checked_list_length(int64_t length) {
  if (length < 0) throw std::runtime_error("Invalid number.");
  return length;
}

// A void or finish list takes any length it is asked for, 0 meaning that nothing is asked.
bool adopt_length(int64_t& stored, size_t length) {
  if (length != 0) stored = static_cast<int64_t>(length);
  return true;
}

}  // namespace

Void_List::Void_List(int64_t length) : Node_Of(checked_list_length(length)) {}
Void_List::Void_List(const Void_List& other) : Node_Of(other) { checked_list_length(number_); }

void Void_List::evaluate(std::vector<int64_t>&, size_t, size_t) { throw Void_Result(); }
void Void_List::evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) {
  throw Void_Result();
}
void Void_List::check_length(size_t length, bool required) { merge_list_length(number_, length, required, true); }
bool Void_List::has_size(size_t length) { return adopt_length(number_, length); }

std::ostream& Void_List::print(std::ostream& out) const {
  out << "void";
  return print_number_operand(out, number_);
}

Finish_List::Finish_List(int64_t length) : Node_Of(checked_list_length(length)) {}
Finish_List::Finish_List(const Finish_List& other) : Node_Of(other) { checked_list_length(number_); }

void Finish_List::evaluate(std::vector<int64_t>&, size_t, size_t) { throw make_finish_error(false); }
void Finish_List::evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) {
  throw make_finish_error(true);
}
void Finish_List::check_length(size_t length, bool required) { merge_list_length(number_, length, required, true); }
bool Finish_List::has_size(size_t length) { return adopt_length(number_, length); }

std::ostream& Finish_List::print(std::ostream& out) const {
  out << "finish";
  return print_number_operand(out, number_);
}

// Real leaves ----------------------------------------------------------------------------------

double Real_Void::evaluate() { throw Void_Result(); }
double Real_Void::evaluate_exact(int64_t&, int64_t&) { throw Void_Result(); }
std::ostream& Real_Void::print(std::ostream& out) const { return out << "void"; }

double Real_Finish::evaluate() { throw make_finish_error(false); }
double Real_Finish::evaluate_exact(int64_t&, int64_t&) { throw make_finish_error(true); }
std::ostream& Real_Finish::print(std::ostream& out) const { return out << "finish"; }

// String leaves --------------------------------------------------------------------------------

std::ostream& Constant_String::print(std::ostream& out) const { return print_string_literal(out, text_); }

Any_Expression Constant_String::side_effects(String_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return Any_Expression();
}

std::string String_Void::evaluate() { throw Void_Result(); }
std::string String_Void::evaluate_exact(int64_t&, int64_t&) { throw Void_Result(); }
std::ostream& String_Void::print(std::ostream& out) const { return out << "void"; }

std::string String_Finish::evaluate() { throw make_finish_error(false); }
std::string String_Finish::evaluate_exact(int64_t&, int64_t&) { throw make_finish_error(true); }
std::ostream& String_Finish::print(std::ostream& out) const { return out << "finish|()"; }

// Sequences and rational lists ---------------------------------------------------------------

template <class Derived>
std::ostream& Number_Leaf_List<Derived>::print(std::ostream& out) const {
  out << Derived::state_name;
  return print_number_operand(out, this->number_);
}

template <class Derived>
Any_Expression Number_Leaf_List<Derived>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return Any_Expression();
}

template <class Derived>
size_t Sequence_Leaf<Derived>::size() const {
  const int64_t n = this->number_;
  return n < 0 ? 0 - static_cast<size_t>(n) : static_cast<size_t>(n);
}

template <class Derived>
void Sequence_Leaf<Derived>::check_length(size_t length, bool required) {
  if (this->number_ == 0) {
    this->number_ = static_cast<int64_t>(length);
    if (length == 0 && required) throw std::runtime_error("Unknown or invalid list length.");
  } else if (length != 0 && size() != length) {
    throw std::runtime_error("Invalid list length.");
  }
}

template <class Derived>
int64_t Sequence_Leaf<Derived>::upper_bound(size_t from, size_t to) const {
  if (from >= to) return List_Expression::upper_bound(from, to);
  const Derived& self = static_cast<const Derived&>(*this);
  return std::max(self.element(from), self.element(to - 1));
}

template <class Derived>
int64_t Sequence_Leaf<Derived>::lower_bound(size_t from, size_t to) const {
  if (from >= to) return List_Expression::lower_bound(from, to);
  const Derived& self = static_cast<const Derived&>(*this);
  return std::min(self.element(from), self.element(to - 1));
}

int64_t Sequence_List::element(size_t i) const {
  const int64_t k = static_cast<int64_t>(i);
  return number_ > 0 ? k : -k;
}

int64_t Rsequence_List::element(size_t i) const {
  const int64_t k = static_cast<int64_t>(i);
  return number_ > 0 ? number_ - 1 - k : number_ + 1 + k;
}

int64_t Offset_Sequence_List::element(size_t i) const {
  const int64_t k = static_cast<int64_t>(i);
  return number_ > 0 ? k + 1 : -(k + 1);
}

int64_t Offset_Rsequence_List::element(size_t i) const {
  const int64_t k = static_cast<int64_t>(i);
  return number_ > 0 ? number_ - k : number_ + k;
}

template <class Derived>
size_t Rational_Leaf<Derived>::size() const {
  return this->number_ > 0 ? 2 * static_cast<size_t>(this->number_) : 0;
}

template <class Derived>
void Rational_Leaf<Derived>::check_length(size_t length, bool required) {
  if (length % 2 != 0) throw std::runtime_error("Invalid list length.");
  if (this->number_ == 0) {
    this->number_ = length == 0 && required ? 1 : static_cast<int64_t>(length / 2);
  } else if (length != 0 && static_cast<int64_t>(length / 2) != this->number_) {
    throw std::runtime_error("Invalid list length.");
  }
}

template class Number_Leaf_List<Sequence_List>;
template class Number_Leaf_List<Rsequence_List>;
template class Number_Leaf_List<Offset_Sequence_List>;
template class Number_Leaf_List<Offset_Rsequence_List>;
template class Number_Leaf_List<Rational_Zero_List>;
template class Number_Leaf_List<Rational_One_List>;
template class Number_Leaf_List<Rational_Null_List>;
template class Sequence_Leaf<Sequence_List>;
template class Sequence_Leaf<Rsequence_List>;
template class Sequence_Leaf<Offset_Sequence_List>;
template class Sequence_Leaf<Offset_Rsequence_List>;
template class Rational_Leaf<Rational_Zero_List>;
template class Rational_Leaf<Rational_One_List>;
template class Rational_Leaf<Rational_Null_List>;

// Size of a list -------------------------------------------------------------------------------

int64_t Size_Value::count_outcomes(int64_t& capacity, bool) {
  if (capacity <= 0) throw std::runtime_error("Too large for exact mode.");
  return 1;
}

std::ostream& Size_Value::print(std::ostream& out) const {
  out << "size(";
  list_->print(out);
  return out << ')';
}

Expr_Ptr Size_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return make_node<Constant_Expr>(static_cast<int64_t>(list_->size()));
}

Any_Expression Size_Value::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return Any_Expression();
}

// Numerical_List.

void Numerical_List::check_length(size_t length, bool required) { merge_list_length(number_, length, required, true); }

Any_Expression Numerical_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

std::ostream& Numerical_List::print(std::ostream& out) const {
  print_number_operand(out, second_number_, false, true);
  return print_number_operand(out, number_, true);
}

// State-file readers ---------------------------------------------------------------------------

namespace {

template <class Node>
List_Ptr read_number_leaf(std::istream& in) {
  int64_t n = 0;
  read_state_integer(in, n);
  return make_node<Node>(n);
}

[[noreturn]] void invalid_state(const char* detail) { throw std::logic_error(state_file_error_text(detail)); }

}  // namespace

void register_constant_state_readers() {
  register_expr_reader("~", [](std::istream& in) -> Expr_Ptr {
    int64_t value = 0;
    read_state_integer(in, value);
    return make_node<Constant_Expr>(value);
  });
  register_list_reader("'", [](std::istream& in) -> List_Ptr {
    int64_t count = 0;
    read_state_integer(in, count);
    if (count < 0) invalid_state("Invalid number.");
    std::vector<int64_t> values;
    for (int64_t k = 0; k < count; ++k) {
      int64_t value = 0;
      read_state_integer(in, value);
      values.push_back(value);
    }
    return make_node<Constant_List>(std::move(values));
  });
  register_list_reader("sequence", read_number_leaf<Sequence_List>);
  register_list_reader("rsequence", read_number_leaf<Rsequence_List>);
  register_list_reader("xsequence", read_number_leaf<Offset_Sequence_List>);
  register_list_reader("xrsequence", read_number_leaf<Offset_Rsequence_List>);
  register_list_reader("~", [](std::istream& in) -> List_Ptr {
    int64_t length = 0;
    read_state_integer(in, length);
    int64_t value = 0;
    read_state_integer(in, value);
    return std::make_unique<Numerical_List>(length, value);
  });
  register_list_reader("rzero", read_number_leaf<Rational_Zero_List>);
  register_list_reader("rone", read_number_leaf<Rational_One_List>);
  register_list_reader("rnull", read_number_leaf<Rational_Null_List>);
  register_expr_reader("size", [](std::istream& in) -> Expr_Ptr {
    List_Ptr list = read_state_list_expression(in);
    if (!list) invalid_state("Invalid expression.");
    return make_node<Size_Value>(std::move(list));
  });
  register_real_reader(":", [](std::istream& in) -> Real_Ptr {
    double value = 0;
    read_state_real(in, value);
    return make_real_constant(value);
  });
  register_string_reader(";", [](std::istream& in) -> String_Ptr {
    std::string text;
    read_state_string(in, text);
    return make_node<Constant_String>(std::move(text));
  });
}
