// Constant, void, finish and exit leaves.
#include "expr_constant.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "expr_helpers.h"
#include "output_format.h"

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

List_Ptr new_constant_list(const std::vector<int64_t>& values) { return std::make_unique<Constant_List>(values); }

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
