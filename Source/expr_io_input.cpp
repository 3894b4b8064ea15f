// The input, prompt and progress terms, and the readers of list answers they share.
#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "array_store.h"
#include "expr_helpers.h"
#include "expr_io.h"
#include "expr_io_run.h"
#include "messages.h"
#include "options.h"
#include "output_streams.h"
#include "progress.h"
#include "storage.h"
#include "utilities.h"

namespace {

void read_answer(std::string& line) {
  if (read_input_line(line, false)) throw_input_error(INVALID_INPUT);
}

// Ends the prompt block and shows the text, if any, on a line of its own.
void show_question(const std::string& text) {
  end_prompt_block();
  if (!text.empty()) write_prompt(text + "\n");
}

bool is_list_separator(char c) { return c == ',' || c == ';' || c == '|' || c == ' '; }

char closer_of(char opener) {
  switch (opener) {
    case '{': return '}';
    case '(': return ')';
    case '[': return ']';
    case '<': return '>';
    default: return 0;
  }
}

[[noreturn]] void list_fault() { throw std::runtime_error(INVALID_LIST); }

template <class Node>
std::ostream& print_text_call(std::ostream& out, const char* name, const Node& text) {
  out << name << "(";
  return text.print(out) << ")";
}

}  // namespace

Property_Word not_exact_flag() { return Parameters::exact ? FLAG_NOT_EXACT : 0; }

void note_input_term() { set_use_flag(USE_INPUT); }

void refuse_in_exact_mode(const char* name) {
  throw std::runtime_error(exact_mode_message(name, false, "Function "));
}

// ---------------------------------------------------------------------------------------------
// Reading lists.

void read_list_input(const std::string& text, int64_t count, std::vector<int64_t>& out, int64_t from, int64_t to) {
  show_question(text);
  if (count <= 0) return;
  int64_t i = 0;
  char sep = 0;
  bool bracketed = false;
  const auto element = [&](int64_t value) {
    if (i >= from && i < to) out.push_back(value);
    ++i;
  };
  std::string line;
  while (i < count) {
    write_prompt(number_to_string(count - i) + "> ");
    read_answer(line);
    if (line.empty()) continue;
    if (i == 0 && line.size() >= 2 && closer_of(line.front()) != 0 && line.back() == closer_of(line.front())) {
      line = line.substr(1, line.size() - 2);
      bracketed = true;
    }
    size_t pos = 0;
    bool after_number = false;
    while (i < count) {
      if (pos == line.size()) {
        if (!after_number) element(0);
        if (bracketed && i < count) throw_input_error(INVALID_INPUT);
        break;
      }
      const char c = line[pos];
      if (is_list_separator(c)) {
        if (sep == 0) sep = c;
        if (c != sep) throw_input_error(INVALID_INPUT);
        ++pos;
        if (after_number) {
          after_number = false;
        } else {
          if (c == ' ') throw_input_error(INVALID_INPUT);
          element(0);
        }
      } else if (c == '+' || c == '-' || (c >= '0' && c <= '9')) {
        std::istringstream number(line.substr(pos));
        int64_t value = 0;
        if (!(number >> value)) break;  // the rest of the line is dropped
        pos = number.eof() ? line.size() : pos + static_cast<size_t>(number.tellg());
        element(value);
        after_number = true;
      } else {
        throw_input_error(INVALID_INPUT);
      }
    }
  }
}

void read_list_line(std::vector<int64_t>& out) {
  constexpr uint64_t limit = 9223372036854775796u;
  std::string line;
  if (read_input_line(line, false) || line.empty()) list_fault();
  if (line.size() == 2 && closer_of(line[0]) == line[1]) return;
  const char opener = closer_of(line[0]) != 0 ? line[0] : 0;
  const char closer = closer_of(opener);
  const size_t n = line.size();
  int64_t depth = 0;
  char sep = 0;
  bool seen_empty = false;
  const size_t start = out.size();
  size_t pos = 0;
  for (;;) {
    while (opener != 0 && pos < n && line[pos] == opener) {
      ++depth;
      if (++pos == n) list_fault();
    }
    char sign = 0;
    if (line[pos] == '+' || line[pos] == '-') {
      sign = line[pos];
      if (++pos == n) list_fault();
    }
    uint64_t magnitude = 0;
    bool digits = false;
    while (pos < n && line[pos] >= '0' && line[pos] <= '9') {
      const auto digit = static_cast<uint64_t>(line[pos] - '0');
      if (magnitude > (limit - digit) / 10) list_fault();
      magnitude = magnitude * 10 + digit;
      digits = true;
      ++pos;
    }
    if (!digits) {
      seen_empty = true;
      if (sign != 0 || sep == ' ') list_fault();
    }
    const auto value = static_cast<int64_t>(magnitude);
    out.push_back(sign == '-' ? -value : value);
    while (closer != 0 && pos < n && line[pos] == closer) {
      if (depth == 0 || line[pos - 1] == opener) list_fault();
      --depth;
      ++pos;
    }
    if (pos == n) break;
    const char c = line[pos];
    if (sep == 0) {
      if (!is_list_separator(c) || (c == ' ' && seen_empty)) list_fault();
      sep = c;
    } else if (c != sep) {
      list_fault();
    }
    if (++pos == n) break;
  }
  if (depth != 0 || out.size() == start) list_fault();
}

// ---------------------------------------------------------------------------------------------
// progress and prompt.

template <class E>
int64_t Progress_Function::run(E& e) {
  const int64_t n = e(*expr_);
  if (n < 0) throw std::runtime_error("Invalid progress.");
  for (int64_t k = 0; k < n; ++k) progress_step();
  return n;
}

TAVREL_IO_EVALUATE(Progress_Function, int64_t)

Property_Word Progress_Function::flags() const {
  return expr_->flags() | FLAG_PROGRESS | (expr_->lower_bound() < 0 ? FLAG_MAY_FAIL : 0);
}

Property_Word Progress_Function::static_flags() const { return expr_->static_flags() | 0x220; }

std::ostream& Progress_Function::print(std::ostream& out) const { return print_text_call(out, "progress", *expr_); }

Prompt_Function::Prompt_Function(String_Ptr text) : Node_Of(std::move(text)) { note_input_term(); }

Prompt_Function::Prompt_Function(const Prompt_Function& other) : Node_Of(other) { note_input_term(); }

template <class E>
int64_t Prompt_Function::run(E& e) {
  const std::string text = e(*string_);
  if (end_prompt_block()) {
    write_prompt(text.empty() ? std::string("0> ") : text + "\n0> ");
    std::string line;
    read_answer(line);
  }
  return 0;
}

TAVREL_IO_EVALUATE(Prompt_Function, int64_t)

Property_Word Prompt_Function::flags() const { return string_->flags() | 0x300; }

Property_Word Prompt_Function::static_flags() const { return string_->static_flags() | 0x300; }

std::ostream& Prompt_Function::print(std::ostream& out) const { return print_text_call(out, "prompt", *string_); }

// ---------------------------------------------------------------------------------------------
// Scalar read terms.

int64_t Read_Function::evaluate() {
  end_prompt_block();
  const std::string text = string_->evaluate();
  if (!text.empty()) write_prompt(text + "\n");
  std::string line;
  for (;;) {
    write_prompt("> ");
    read_answer(line);
    std::istringstream in(line);
    int64_t value = 0;
    if (in >> value) return value;
    if (!in.eof()) throw_input_error(INVALID_INPUT);
  }
}

std::ostream& Read_Function::print(std::ostream& out) const { return print_text_call(out, "read", *string_); }

int64_t File_Read_Function::evaluate() { return read_input_integer(); }

std::ostream& File_Read_Function::print(std::ostream& out) const { return out << "fread()"; }

double File_Read_Real_Function::evaluate() { return read_input_real(); }

std::ostream& File_Read_Real_Function::print(std::ostream& out) const { return out << "fread()"; }

double Read_Real_Function::evaluate() {
  end_prompt_block();
  const std::string text = string_->evaluate();
  if (!text.empty()) write_prompt(text + "\n");
  write_prompt(".> ");
  std::string line;
  read_answer(line);
  if (!is_real_string(line)) throw_input_error(INVALID_INPUT);
  std::istringstream in(line);
  double value = 0;
  // A text beyond the range of a double is as unreadable as any other.
  if (!(in >> value) || !std::isfinite(value)) throw_input_error(INVALID_INPUT);
  return value;
}

std::ostream& Read_Real_Function::print(std::ostream& out) const { return print_text_call(out, "read", *string_); }

std::string Read_String_Function::evaluate() {
  end_prompt_block();
  const std::string text = string_->evaluate();
  if (!text.empty()) write_prompt(text + "\n");
  write_prompt("\"> ");
  std::string line;
  read_answer(line);
  for (char& c : line) {
    if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
      c = ' ';
    } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) {
      throw_input_error(INVALID_INPUT);
    }
  }
  return line;
}

std::ostream& Read_String_Function::print(std::ostream& out) const { return print_text_call(out, "read", *string_); }

// ---------------------------------------------------------------------------------------------
// Reading into list variables and the array.

Full_Read_Function::Full_Read_Function(String_Ptr text, uint64_t digit) : Input_Term(std::move(text), digit) {
  list_variable(digit_, 0, false, false);
}

Full_Read_Function::Full_Read_Function(const Full_Read_Function& other) : Input_Term(other) {
  list_variable(digit_, 0, false, false);
}

int64_t Full_Read_Function::evaluate() {
  const auto n = static_cast<int64_t>(list_variables_[digit_].size());
  read_values_.clear();
  const std::string text = string_->evaluate();
  read_list_input(text, n, read_values_, 0, n);
  list_variables_[digit_].swap(read_values_);
  read_values_.clear();
  return n;
}

int64_t Full_Read_Function::upper_bound() const { return static_cast<int64_t>(list_variables_[digit_].size()); }

void Full_Read_Function::reserve() {
  string_->reserve();
  read_values_.reserve(list_variables_[digit_].size());
}

void Full_Read_Function::check_length(bool required) {
  string_->check_length(required);
  list_variable(digit_, 0, required, false);
}

bool Full_Read_Function::writes_variable(unsigned kind, size_t index) const {
  return (kind == VARIABLE_LIST && index == digit_) || string_->writes_variable(kind, index);
}

void Full_Read_Function::collect_variables(Variable_Use& use) const {
  use.list_writes_ |= 1u << digit_;
  string_->collect_variables(use);
}

std::ostream& Full_Read_Function::print(std::ostream& out) const {
  out << "vread" << digit_ << "(";
  return string_->print(out) << ")";
}

Part_Read_Function::Part_Read_Function(String_Ptr text, uint64_t list_digit, uint64_t length_digit)
    : Input_Term(std::move(text), list_digit, length_digit) {
  list_variable(digit_, 0, false, false);
  used_integer_variables |= 1u << second_digit_;
}

Part_Read_Function::Part_Read_Function(const Part_Read_Function& other) : Input_Term(other) {
  list_variable(digit_, 0, false, false);
  used_integer_variables |= 1u << second_digit_;
}

int64_t Part_Read_Function::evaluate() {
  const int64_t m = clamp_to_list_length(digit_, second_digit_);
  read_values_.clear();
  const std::string text = string_->evaluate();
  read_list_input(text, m, read_values_, 0, m);
  std::copy(read_values_.begin(), read_values_.end(), list_variables_[digit_].begin());
  return m;
}

int64_t Part_Read_Function::upper_bound() const { return static_cast<int64_t>(list_variables_[digit_].size()); }

void Part_Read_Function::reserve() {
  string_->reserve();
  read_values_.reserve(list_variables_[digit_].size());
}

void Part_Read_Function::check_length(bool required) {
  string_->check_length(required);
  list_variable(digit_, 0, required, false);
}

bool Part_Read_Function::writes_variable(unsigned kind, size_t index) const {
  return (kind == VARIABLE_LIST && index == digit_) || string_->writes_variable(kind, index);
}

bool Part_Read_Function::reads_variable(unsigned kind, size_t index) const {
  return (kind == VARIABLE_LIST && index == digit_) || (kind == VARIABLE_INTEGER && index == second_digit_) ||
         string_->reads_variable(kind, index);
}

void Part_Read_Function::collect_variables(Variable_Use& use) const {
  use.list_reads_ |= 1u << digit_;
  use.list_writes_ |= 1u << digit_;
  use.expr_reads_ |= 1u << second_digit_;
  string_->collect_variables(use);
}

std::ostream& Part_Read_Function::print(std::ostream& out) const {
  out << "wread" << digit_;
  if (second_digit_ != digit_) out << second_digit_;
  out << "(";
  return string_->print(out) << ")";
}

template <class Derived, bool Front>
Queue_Read<Derived, Front>::Queue_Read() {
  array_referenced = true;
}

template <class Derived, bool Front>
Queue_Read<Derived, Front>::Queue_Read(const Queue_Read& other) : Input_Term<Derived, Null_Expression>(other) {
  array_referenced = true;
}

template <class Derived, bool Front>
int64_t Queue_Read<Derived, Front>::evaluate() {
  read_values_.clear();
  read_list_line(read_values_);
  array_store_.insert(Front ? array_store_.begin() : array_store_.end(), read_values_.begin(), read_values_.end());
  return static_cast<int64_t>(read_values_.size());
}

template <class Derived, bool Front>
std::ostream& Queue_Read<Derived, Front>::print(std::ostream& out) const {
  return out << Derived::state_name << "()";
}

template class Queue_Read<Queue_Read_Front, true>;
template class Queue_Read<Queue_Read_Back, false>;

// ---------------------------------------------------------------------------------------------
// The list read term.

Read_List_Function::Read_List_Function(String_Ptr text, int64_t length) : Node_Of(std::move(text), length) {
  note_input_term();
}

Read_List_Function::Read_List_Function(const Read_List_Function& other) : Node_Of(other) { note_input_term(); }

void Read_List_Function::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const std::string text = string_->evaluate();
  read_list_input(text, static_cast<int64_t>(size()), out, static_cast<int64_t>(from), static_cast<int64_t>(to));
}

void Read_List_Function::evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) {
  refuse_in_exact_mode(state_name);
}

int64_t Read_List_Function::count_outcomes(size_t, size_t, int64_t&, bool) { refuse_in_exact_mode(state_name); }

Property_Word Read_List_Function::flags(size_t, size_t) const {
  return string_->flags() | 0x320 | not_exact_flag();
}

Property_Word Read_List_Function::static_flags() const { return string_->static_flags() | 0x320 | not_exact_flag(); }

std::ostream& Read_List_Function::print(std::ostream& out) const {
  out << "read";
  print_number_operand(out, number_) << "(";
  return string_->print(out) << ")";
}
