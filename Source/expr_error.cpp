// Error leaves.
#include "expr_error.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "expr_helpers.h"
#include "messages.h"
#include "state.h"

void fail(const char* message) { throw std::runtime_error(message); }

namespace {

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

std::ostream& print_error(std::ostream& out, const std::string& message) {
  return print_typed_operand(out, Print_Item("error", !message.empty()));
}

int64_t checked_length(int64_t length) {
  if (length < 0) throw std::runtime_error("Invalid number.");
  return length;
}

}  // namespace

int64_t Error_Expr::evaluate() { fail(message_); }
int64_t Error_Expr::evaluate_exact(int64_t&, int64_t&) { fail(message_); }
std::ostream& Error_Expr::print(std::ostream& out) const { return print_error(out, message_); }
void Error_Expr::write_state(std::ostream& out) const {
  write_state_name(out, state_name);
  write_state_string(out, message_);
}

Error_List::Error_List(int64_t length, std::string message)
    : Node_Of(checked_length(length)), message_(std::move(message)) {}
Error_List::Error_List(const Error_List& other) : Node_Of(other), message_(other.message_) {}

void Error_List::evaluate(std::vector<int64_t>&, size_t, size_t) { fail(message_); }
void Error_List::evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) {
  fail(message_);
}
void Error_List::check_length(size_t length, bool required) { merge_list_length(number_, length, required, true); }
bool Error_List::has_size(size_t length) {
  if (length != 0) number_ = static_cast<int64_t>(length);
  return true;
}
std::ostream& Error_List::print(std::ostream& out) const {
  print_error(out, message_);
  return print_number_operand(out, number_);
}
void Error_List::write_state(std::ostream& out) const {
  write_state_name(out, state_name);
  write_state_integer(out, number_);
  write_state_string(out, message_);
}

double Real_Error::evaluate() { fail(message_); }
double Real_Error::evaluate_exact(int64_t&, int64_t&) { fail(message_); }
std::ostream& Real_Error::print(std::ostream& out) const { return print_error(out, message_); }
void Real_Error::write_state(std::ostream& out) const {
  write_state_name(out, state_name);
  write_state_string(out, message_);
}

std::string String_Error::evaluate() { fail(message_); }
std::string String_Error::evaluate_exact(int64_t&, int64_t&) { fail(message_); }
std::ostream& String_Error::print(std::ostream& out) const { return print_error(out, message_); }
void String_Error::write_state(std::ostream& out) const {
  write_state_name(out, state_name);
  write_state_string(out, message_);
}

Expr_Ptr new_error_expr(const std::string& message) { return make_node<Error_Expr>(message); }
List_Ptr new_error_list(int64_t length, const std::string& message) {
  return make_node<Error_List>(length, message);
}
Real_Ptr new_real_error(const std::string& message) { return make_node<Real_Error>(message); }
String_Ptr new_string_error(const std::string& message) { return make_node<String_Error>(message); }

namespace {

template <class Node, class Ptr>
Ptr read_error_leaf(std::istream& in) {
  std::string message;
  read_state_string(in, message);
  return make_node<Node>(std::move(message));
}

List_Ptr read_error_list(std::istream& in) {
  int64_t length = 0;
  read_state_integer(in, length);
  if (length < 0) throw std::logic_error(state_file_error_text("Invalid number."));
  std::string message;
  read_state_string(in, message);
  return make_node<Error_List>(length, std::move(message));
}

}  // namespace

void register_error_state_readers() {
  register_expr_reader(Error_Expr::state_name, &read_error_leaf<Error_Expr, Expr_Ptr>);
  register_list_reader(Error_List::state_name, &read_error_list);
  register_real_reader(Real_Error::state_name, &read_error_leaf<Real_Error, Real_Ptr>);
  register_string_reader(String_Error::state_name, &read_error_leaf<String_Error, String_Ptr>);
}
