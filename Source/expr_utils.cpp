// Utility and conversion nodes.
#include "expr_utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "integer_arithmetic.h"
#include "optimise_entries.h"
#include "output_format.h"
#include "real_arithmetic.h"
#include "expr_real.h"
#include "reserve_limit.h"
#include "utilities.h"

namespace {

constexpr double TWO_TO_63 = 9223372036854775808.0;


template <class Node>
Property_Word word_of(const Node& node) {
  if constexpr (std::is_base_of_v<List_Expression, Node>)
    return node.flags(0, node.size());
  else
    return node.flags();
}

// The node's value is known: it becomes the constant, with the operand evaluated first for its
// effects. Sequence nodes that keep those effects are not written yet, so an operand with any
// property bit leaves the node to the entry of its form instead.
template <class Ptr, class Operand, class Make, class Entry>
Ptr constant_after(Ptr ptr, const Operand& operand, Make make, Entry entry) {
  if (word_of(operand) != 0) return entry(std::move(ptr));
  return make();
}

Expr_Ptr integer(int64_t value) { return make_node<Constant_Expr>(value); }

// Characters of an integer in decimal, a minus sign included.
int64_t decimal_width(int64_t value) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int64_t width = value < 0 ? 2 : 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++width;
  }
  return width;
}

double text_to_real(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) throw std::runtime_error("Invalid number.");
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) throw std::runtime_error("Invalid number.");
  return value;
}

template <class Owned>
Owned moved_out(Owned& operand) {
  return std::move(operand);
}

}  // namespace

// Integer results ------------------------------------------------------------------------------

int64_t Boolean_Function::evaluate() { return expr_->evaluate() != 0; }
int64_t Boolean_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return expr_->evaluate_exact(iteration, number) != 0;
}
int64_t Boolean_Function::upper_bound() const { return expr_->lower_bound() == 0 && expr_->upper_bound() == 0 ? 0 : 1; }
int64_t Boolean_Function::lower_bound() const { return expr_->upper_bound() < 0 || expr_->lower_bound() > 0 ? 1 : 0; }
std::ostream& Boolean_Function::print(std::ostream& out) const {
  out << "boolean(";
  expr_->print(out);
  return out << ')';
}

Expr_Ptr Boolean_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (lo > 0 || hi < 0) return constant_after(std::move(ptr), *expr_, [] { return integer(1); }, optimise_se);
  if (lo >= 0 && hi <= 1) return moved_out(expr_);
  if (lo < -1 || hi > 0) return optimise_se(std::move(ptr));
  // boolean(x) = -x for x in -1 ... 0.
  return optimise_expression(make_node<Negate_Expr>(moved_out(expr_)));
}

Any_Expression Boolean_Function::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(expr_));
}

int64_t Not_Expr::evaluate() { return expr_->evaluate() == 0; }
int64_t Not_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  return expr_->evaluate_exact(iteration, number) == 0;
}
namespace {

}  // namespace

// Both bounds of the operand are read in one walk, so a long chain of negations and other
// operators costs time in proportion to its length.
Value_Range Not_Expr::value_range() const {
  const Value_Range r = range_of(*expr_);
  return {r.lower_ == 0 && r.upper_ == 0 ? 1 : 0, r.lower_ <= 0 && r.upper_ >= 0 ? 1 : 0};
}
std::ostream& Not_Expr::print(std::ostream& out) const {
  out << "(!";
  expr_->print(out);
  return out << ')';
}

Expr_Ptr Not_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (lo > 0 || hi < 0) return constant_after(std::move(ptr), *expr_, [] { return integer(0); }, optimise_se);
  if (lo == 0 && hi == 0) return constant_after(std::move(ptr), *expr_, [] { return integer(1); }, optimise_se);
  return optimise_se(std::move(ptr));
}

Any_Expression Not_Expr::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(expr_));
}

int64_t Negate_Expr::evaluate() { return wrapping_negate(expr_->evaluate()); }
int64_t Negate_Expr::evaluate_exact(int64_t& iteration, int64_t& number) {
  return wrapping_negate(expr_->evaluate_exact(iteration, number));
}
Value_Range Negate_Expr::value_range() const {
  const Value_Range r = range_of(*expr_);
  return {wrapping_negate(r.upper_), wrapping_negate(r.lower_)};
}
std::ostream& Negate_Expr::print(std::ostream& out) const {
  out << "(-";
  expr_->print(out);
  return out << ')';
}

Expr_Ptr Negate_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (lo != hi) return optimise_se(std::move(ptr));
  if (lo == 0) return moved_out(expr_);
  return constant_after(std::move(ptr), *expr_, [lo] { return integer(wrapping_negate(lo)); }, optimise_se);
}

Any_Expression Negate_Expr::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(expr_));
}

int64_t Eval_Size_Value::evaluate() {
  const size_t n = list_->size();
  scratch_.clear();
  list_->evaluate(scratch_, 0, n);
  return static_cast<int64_t>(n);
}

int64_t Eval_Size_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const size_t n = list_->size();
  scratch_.clear();
  list_->evaluate_exact(scratch_, 0, n, 0, n, iteration, number);
  return static_cast<int64_t>(n);
}

void Eval_Size_Value::reserve() {
  const size_t n = list_->size();
  list_->reserve(0, n);
  reserve_values(scratch_, n);
}

int64_t Eval_Size_Value::upper_bound() const { return static_cast<int64_t>(list_->size()); }
int64_t Eval_Size_Value::lower_bound() const { return static_cast<int64_t>(list_->size()); }
std::ostream& Eval_Size_Value::print(std::ostream& out) const { return print_list_operand(out, *list_); }

// The length is known; only the list's effects remain. Placeholder: without the sequence nodes
// the list's effects cannot be kept in front of the constant, so a list with any property bit
// stays and goes to its entry.
Expr_Ptr Eval_Size_Value::optimise(Expr_Ptr ptr) {
  const int64_t n = static_cast<int64_t>(list_->size());
  return constant_after(std::move(ptr), *list_, [n] { return integer(n); }, optimise_sv);
}

Any_Expression Eval_Size_Value::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(list_));
}

int64_t Round_Function::evaluate() { return real_round_to_integer(real_->evaluate()); }
int64_t Round_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return real_round_to_integer(real_->evaluate_exact(iteration, number));
}
int64_t Round_Function::upper_bound() const { return real_round_to_integer(real_->upper_bound()); }
int64_t Round_Function::lower_bound() const { return real_round_to_integer(real_->lower_bound()); }
std::ostream& Round_Function::print(std::ostream& out) const {
  out << "round(";
  real_->print(out);
  return out << ')';
}

Expr_Ptr Round_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const double lo = real_->lower_bound(), hi = real_->upper_bound();
  int64_t value;
  if (lo >= TWO_TO_63)
    value = INTEGER_BOUND;
  else if (hi <= -TWO_TO_63)
    value = -INTEGER_BOUND;
  else if (real_round_to_integer(lo) != real_round_to_integer(hi))
    return optimise_rv(std::move(ptr));
  else
    value = real_round_to_integer(lo);
  return constant_after(std::move(ptr), *real_, [value] { return integer(value); }, optimise_rv);
}

Any_Expression Round_Function::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(real_));
}

int64_t String_Length_Function::evaluate() { return static_cast<int64_t>(string_->evaluate().size()); }
int64_t String_Length_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return static_cast<int64_t>(string_->evaluate_exact(iteration, number).size());
}
int64_t String_Length_Function::upper_bound() const { return string_->upper_bound(); }
int64_t String_Length_Function::lower_bound() const { return string_->lower_bound(); }
std::ostream& String_Length_Function::print(std::ostream& out) const {
  out << "slength(";
  string_->print(out);
  return out << ')';
}

Expr_Ptr String_Length_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = string_->lower_bound(), hi = string_->upper_bound();
  if (lo != hi) return optimise_sxv(std::move(ptr));
  return constant_after(std::move(ptr), *string_, [lo] { return integer(lo); }, optimise_sxv);
}

Any_Expression String_Length_Function::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(string_));
}

// List results ---------------------------------------------------------------------------------

void Singleton_List::check_length(size_t length, bool required) {
  if (length > 1) throw std::runtime_error("Invalid list length.");
  expr_->check_length(required);
}

// The operand is evaluated whatever the window, so that its effects and digits always count.
void Singleton_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const int64_t value = expr_->evaluate();
  if (from < to) out.push_back(value);
}

void Singleton_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                    int64_t& iteration, int64_t& number) {
  const int64_t value = expr_->evaluate_exact(iteration, number);
  if (from < to) out.push_back(value);
}

int64_t Singleton_List::upper_bound(size_t, size_t) const { return expr_->upper_bound(); }
int64_t Singleton_List::lower_bound(size_t, size_t) const { return expr_->lower_bound(); }
std::ostream& Singleton_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("{", true));
  expr_->print(out);
  return out << '}';
}

List_Ptr Singleton_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (lo != hi) return optimise_sel(std::move(ptr));
  return constant_after(std::move(ptr), *expr_, [lo] { return new_constant_list({lo}); }, optimise_sel);
}

Any_Expression Singleton_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(expr_));
}

void Copy_Expr_List::check_length(size_t length, bool required) {
  merge_list_length(number_, length, required, true);
  expr_->check_length(required);
}

bool Copy_Expr_List::has_size(size_t length) {
  if (length != 0) number_ = static_cast<int64_t>(length);
  return true;
}

void Copy_Expr_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const int64_t value = expr_->evaluate();
  out.insert(out.end(), to - from, value);
}

void Copy_Expr_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                    int64_t& iteration, int64_t& number) {
  const int64_t value = expr_->evaluate_exact(iteration, number);
  out.insert(out.end(), to - from, value);
}

int64_t Copy_Expr_List::upper_bound(size_t, size_t) const { return expr_->upper_bound(); }
int64_t Copy_Expr_List::lower_bound(size_t, size_t) const { return expr_->lower_bound(); }
std::ostream& Copy_Expr_List::print(std::ostream& out) const {
  print_operand(out, *expr_);
  return print_number_operand(out, number_, true);
}

List_Ptr Copy_Expr_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) return optimise_list_expression(make_node<Singleton_List>(moved_out(expr_)));
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (lo != hi) return optimise_enl(std::move(ptr));
  const size_t n = size();
  return constant_after(std::move(ptr), *expr_, [n, lo] { return new_constant_list(std::vector<int64_t>(n, lo)); },
                        optimise_enl);
}

Any_Expression Copy_Expr_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(expr_));
}

// Real results ---------------------------------------------------------------------------------

double Make_Real_Function::evaluate() { return static_cast<double>(expr_->evaluate()); }
double Make_Real_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return static_cast<double>(expr_->evaluate_exact(iteration, number));
}
double Make_Real_Function::upper_bound() const { return static_cast<double>(expr_->upper_bound()); }
double Make_Real_Function::lower_bound() const { return static_cast<double>(expr_->lower_bound()); }
std::ostream& Make_Real_Function::print(std::ostream& out) const {
  out << "real(";
  expr_->print(out);
  return out << ')';
}

Real_Ptr Make_Real_Function::optimise(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (lo != hi) return optimise_rer(std::move(ptr));
  return constant_after(std::move(ptr), *expr_, [lo] { return make_real_constant(static_cast<double>(lo)); },
                        optimise_rer);
}

Any_Expression Make_Real_Function::side_effects(Real_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(expr_));
}

double Real_String_Function::evaluate() { return text_to_real(string_->evaluate()); }
double Real_String_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return text_to_real(string_->evaluate_exact(iteration, number));
}
Property_Word Real_String_Function::flags() const { return string_->flags() | FLAG_MAY_FAIL; }
Property_Word Real_String_Function::static_flags() const { return string_->static_flags() | FLAG_MAY_FAIL; }
std::ostream& Real_String_Function::print(std::ostream& out) const {
  out << "svalue(";
  string_->print(out);
  return out << ')';
}

// String results -------------------------------------------------------------------------------

std::string Make_String_Function::evaluate() { return number_to_string(expr_->evaluate()); }
std::string Make_String_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return number_to_string(expr_->evaluate_exact(iteration, number));
}
int64_t Make_String_Function::upper_bound() const {
  return std::max(decimal_width(expr_->lower_bound()), decimal_width(expr_->upper_bound()));
}
std::ostream& Make_String_Function::print(std::ostream& out) const {
  out << "string(";
  expr_->print(out);
  return out << ')';
}

String_Ptr Make_String_Function::optimise(String_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (lo != hi) return optimise_ex(std::move(ptr));
  return constant_after(std::move(ptr), *expr_,
                        [lo]() -> String_Ptr { return make_node<Constant_String>(number_to_string(lo)); },
                        optimise_ex);
}

Any_Expression Make_String_Function::side_effects(String_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(expr_));
}

namespace {

// Both real-to-text classes: constant text when the operand's bounds meet.
template <class Text>
String_Ptr optimise_real_text(String_Ptr ptr, Real_Ptr& operand, Text text) {
  const double lo = operand->lower_bound(), hi = operand->upper_bound();
  if (!(lo == hi) || !std::isfinite(lo)) return optimise_rx(std::move(ptr));
  return constant_after(std::move(ptr), *operand,
                        [&]() -> String_Ptr { return make_node<Constant_String>(text(lo)); }, optimise_rx);
}

}  // namespace

std::string Real_String_Value_Function::evaluate() { return real_to_string(real_->evaluate(), false); }
std::string Real_String_Value_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return real_to_string(real_->evaluate_exact(iteration, number), false);
}
int64_t Real_String_Value_Function::upper_bound() const { return real_string_width(false); }
std::ostream& Real_String_Value_Function::print(std::ostream& out) const {
  out << "rstring(";
  real_->print(out);
  return out << ')';
}

String_Ptr Real_String_Value_Function::optimise(String_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_real_text(std::move(ptr), real_, [](double x) { return real_to_string(x, false); });
}

Any_Expression Real_String_Value_Function::side_effects(String_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(real_));
}

std::string Real_String_Full_Value_Function::evaluate() { return real_to_string(real_->evaluate(), true); }
std::string Real_String_Full_Value_Function::evaluate_exact(int64_t& iteration, int64_t& number) {
  return real_to_string(real_->evaluate_exact(iteration, number), true);
}
int64_t Real_String_Full_Value_Function::upper_bound() const { return real_string_width(true); }
std::ostream& Real_String_Full_Value_Function::print(std::ostream& out) const {
  out << "xstring(";
  real_->print(out);
  return out << ')';
}

String_Ptr Real_String_Full_Value_Function::optimise(String_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_real_text(std::move(ptr), real_, [](double x) { return real_to_shortest_string(x); });
}

Any_Expression Real_String_Full_Value_Function::side_effects(String_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(moved_out(real_));
}

// State-file readers ---------------------------------------------------------------------------

namespace {

template <class Ptr>
Ptr required_operand(Ptr node) {
  if (!node) throw std::logic_error(state_file_error_text("Invalid expression."));
  return node;
}

template <class Node>
Expr_Ptr read_over_expression(std::istream& in) {
  return make_node<Node>(required_operand(read_state_expression(in)));
}

}  // namespace

void register_utility_state_readers() {
  register_expr_reader("boolean", read_over_expression<Boolean_Function>);
  register_expr_reader("!.", read_over_expression<Not_Expr>);
  register_expr_reader("-.", read_over_expression<Negate_Expr>);
  register_expr_reader("[,]", [](std::istream& in) -> Expr_Ptr {
    return make_node<Eval_Size_Value>(required_operand(read_state_list_expression(in)));
  });
  register_expr_reader("round", [](std::istream& in) -> Expr_Ptr {
    return make_node<Round_Function>(required_operand(read_state_real_expression(in)));
  });
  register_expr_reader("slength", [](std::istream& in) -> Expr_Ptr {
    return make_node<String_Length_Function>(required_operand(read_state_string_expression(in)));
  });
  register_list_reader("{.}", [](std::istream& in) -> List_Ptr {
    return make_node<Singleton_List>(required_operand(read_state_expression(in)));
  });
  register_list_reader("copy.", [](std::istream& in) -> List_Ptr {
    int64_t n = 0;
    read_state_integer(in, n);
    if (n < 0) throw std::logic_error(state_file_error_text("Invalid number."));
    return make_node<Copy_Expr_List>(required_operand(read_state_expression(in)), n);
  });
  register_real_reader("real", [](std::istream& in) -> Real_Ptr {
    return make_node<Make_Real_Function>(required_operand(read_state_expression(in)));
  });
  register_real_reader("svalue", [](std::istream& in) -> Real_Ptr {
    return make_node<Real_String_Function>(required_operand(read_state_string_expression(in)));
  });
  register_string_reader("string", [](std::istream& in) -> String_Ptr {
    return make_node<Make_String_Function>(required_operand(read_state_expression(in)));
  });
  register_string_reader("rstring", [](std::istream& in) -> String_Ptr {
    return make_node<Real_String_Value_Function>(required_operand(read_state_real_expression(in)));
  });
  register_string_reader("xstring", [](std::istream& in) -> String_Ptr {
    return make_node<Real_String_Full_Value_Function>(required_operand(read_state_real_expression(in)));
  });
}
