// The numbered constants and variables, the loop-variable stack and their state-file blocks.
#include "storage.h"

#include "array_store.h"
#include "real_array.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "expr_helpers.h"
#include "number_theory.h"
#include "options.h"
#include "real_arithmetic.h"
#include "state.h"

namespace {

uint32_t bit(uint64_t digit) { return uint32_t{1} << digit; }

void check_digit(uint64_t digit) {
  if (digit > 9) throw std::runtime_error("Invalid digit.");
}

[[noreturn]] void fail_constant(char letter, uint64_t digit) {
  throw std::runtime_error(invalid_constant_digit_message(letter, digit));
}

[[noreturn]] void fail_variable(char letter, uint64_t digit) {
  throw std::runtime_error(invalid_variable_message(letter, digit));
}

// Stores a value into a store guarded by a defined mask.
template <class T>
void define_once(std::array<T, 10>& store, uint32_t& defined, uint64_t digit, const T& value, char letter,
                 bool constant) {
  check_digit(digit);
  if (defined & bit(digit)) {
    if (constant) fail_constant(letter, digit);
    fail_variable(letter, digit);
  }
  store[digit] = value;
  defined |= bit(digit);
}

int64_t list_length(uint64_t digit) { return static_cast<int64_t>(list_variables_[digit].size()); }

int64_t clamp(int64_t value, int64_t high) { return std::clamp<int64_t>(value, 0, high); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Messages.

std::string list_length_message(char letter, uint64_t digit) {
  if (letter == 0 || digit > 9) return "Invalid list length.";
  return std::string("Invalid list ") + letter + static_cast<char>('0' + digit) + " length.";
}

namespace {

std::string list_digits_message(const char* start, char letter, const std::vector<uint64_t>& digits) {
  std::string text = std::string(start) + letter;
  for (uint64_t d : digits) text += std::to_string(d);
  return text + " length.";
}

}  // namespace

std::string multi_list_length_message(char letter, const std::vector<uint64_t>& digits) {
  return list_digits_message("Invalid list ", letter, digits);
}

std::string unknown_multi_list_length_message(char letter, const std::vector<uint64_t>& digits) {
  return list_digits_message("Unknown or invalid list ", letter, digits);
}

std::string unknown_list_length_message(char letter, uint64_t digit) {
  if (letter == 0 || digit > 9) return "Unknown or invalid list length.";
  return std::string("Unknown or invalid list ") + letter + static_cast<char>('0' + digit) + " length.";
}

std::string invalid_constant_message(char letter, const std::vector<uint64_t>& digits) {
  std::string text = std::string("Invalid constant ") + letter;
  for (uint64_t d : digits) text += std::to_string(d);
  return text + ".";
}

// ---------------------------------------------------------------------------------------------
// Definitions.

void define_integer_constant(uint64_t digit, int64_t value) {
  define_once(integer_constants_, integer_constants_defined_, digit, value, 'c', true);
}

void set_list_constant_state(uint64_t digit, std::vector<int64_t> list) {
  check_digit(digit);
  if (!list_constants_[digit].empty()) fail_constant('u', digit);
  list_constants_[digit] = std::move(list);
}

void define_list_constant(uint64_t digit, const int64_t* first, const int64_t* last) {
  set_list_constant_state(digit, std::vector<int64_t>(first, last));
}

void define_real_constant(uint64_t digit, double value) {
  check_real_number(value);
  define_once(real_constants_, real_constants_defined_, digit, value, 'b', true);
}

void define_string_constant(uint64_t digit, const std::string& value) {
  define_once(string_constants_, string_constants_defined_, digit, value, 'y', true);
}

void define_integer_variable(uint64_t digit, int64_t value) {
  define_once(integer_variables_, integer_variables_defined_, digit, value, 'r', false);
  integer_variables_initial_[digit] = value;
}

void set_list_variable_state(uint64_t digit, std::vector<int64_t> list) {
  check_digit(digit);
  std::vector<int64_t>& current = list_variables_[digit];
  if (!current.empty() && current.size() != list.size()) fail_variable('v', digit);
  list_variables_used_ = true;
  current = std::move(list);
  list_variables_initial_[digit] = current;
}

void define_list_variable(uint64_t digit, const int64_t* first, const int64_t* last) {
  set_list_variable_state(digit, std::vector<int64_t>(first, last));
}

void define_real_variable(uint64_t digit, double value) {
  check_real_number(value);
  define_once(real_variables_, real_variables_defined_, digit, value, 'x', false);
  real_variables_initial_[digit] = value;
}

void define_string_variable(uint64_t digit, const std::string& value) {
  define_once(string_variables_, string_variables_defined_, digit, value, 't', false);
  string_variables_initial_[digit] = value;
}

void check_constants_unset(const std::vector<uint64_t>& digits, const std::vector<int64_t>& values) {
  for (uint64_t d : digits) {
    check_digit(d);
    if (integer_constants_defined_ & bit(d)) throw std::runtime_error(invalid_constant_message('c', digits));
  }
  for (size_t i = 0; i < digits.size(); ++i) {
    integer_constants_defined_ |= bit(digits[i]);
    integer_constants_[digits[i]] = i < values.size() ? values[i] : 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Access.

std::array<std::vector<int64_t>, 10>& list_variable(uint64_t digit, uint64_t length, bool must_be_known,
                                                    bool fix) {
  check_digit(digit);
  std::vector<int64_t>& list = list_variables_[digit];
  if (length != 0 && !list.empty() && list.size() != length)
    throw std::runtime_error(list_length_message('v', digit));
  if (length == 0 && list.empty() && must_be_known)
    throw std::runtime_error(unknown_list_length_message('v', digit));
  if (fix) {
    if (list_length_mask_ & bit(digit)) throw std::runtime_error(list_length_message('v', digit));
    list_length_mask_ |= bit(digit);
  }
  if (list.empty() && length != 0) {
    list_variables_used_ = true;
    list.assign(length, 0);
    list_variables_initial_[digit].assign(length, 0);
  }
  return list_variables_;
}

void check_multi_list_lengths(const std::vector<uint64_t>& digits, const std::vector<uint64_t>& lengths,
                              bool must_be_known, bool fix) {
  if (digits.size() != lengths.size()) throw std::runtime_error(multi_list_length_message('v', digits));
  for (size_t i = 0; i < digits.size(); ++i) list_variable(digits[i], lengths[i], must_be_known, fix);
}

int64_t list_variable_element_wrapped(uint64_t row, uint64_t index) {
  const std::vector<int64_t>& list = list_constants_[row];
  const int64_t position =
      checked_modulus(integer_variables_[index], static_cast<int64_t>(list.size()), "Invalid modulus.");
  return list[static_cast<size_t>(position)];
}

int64_t constant_element(int64_t level) {
  // Levels count from the first loop of the active user-function call, or from the bottom.
  const size_t base = loop_index_bases.empty() ? 0 : loop_index_bases.back();
  const size_t available = loop_index_stack.size() - std::min(base, loop_index_stack.size());
  if (level < 0 || static_cast<uint64_t>(level) >= available)
    throw std::runtime_error(invalid_variable_number_message('l', level));
  return loop_index_stack[base + static_cast<size_t>(level)];
}

int64_t loop_index() {
  if (loop_index_stack.empty()) throw std::runtime_error(invalid_variable_message('l', 10));
  return loop_index_stack.back();
}

double set_real_variable(uint64_t digit, double value) {
  check_real_number(value);
  real_variables_[digit] = value;
  return value;
}

bool any_variable_bound(const std::vector<uint64_t>& codes) {
  return std::any_of(codes.begin(), codes.end(),
                     [](uint64_t code) { return (bound_variables & (uint32_t{1} << (code & 31))) != 0; });
}

// ---------------------------------------------------------------------------------------------
// Clamping.

int64_t clamp_to_list_length(uint64_t list_digit, uint64_t variable_digit) {
  return clamp(integer_variables_[variable_digit], list_length(list_digit));
}

int64_t clamp_variable_to_list_length(uint64_t list_digit, uint64_t variable_digit) {
  return integer_variables_[variable_digit] = clamp_to_list_length(list_digit, variable_digit);
}

int64_t set_variable_clamped(uint64_t list_digit, uint64_t variable_digit, int64_t value) {
  return integer_variables_[variable_digit] = clamp(value, list_length(list_digit));
}

int64_t set_variable_clamped_unsigned(uint64_t list_digit, uint64_t variable_digit, int64_t value) {
  const uint64_t limited = std::min(static_cast<uint64_t>(value), static_cast<uint64_t>(list_length(list_digit)));
  return integer_variables_[variable_digit] = static_cast<int64_t>(limited);
}

int64_t part_push(uint64_t list_digit, uint64_t variable_digit, int64_t value) {
  const int64_t position = clamp_to_list_length(list_digit, variable_digit);
  if (position == list_length(list_digit)) throw std::runtime_error("Invalid list length.");
  list_variables_[list_digit][static_cast<size_t>(position)] = value;
  integer_variables_[variable_digit] = position + 1;
  return value;
}

int64_t part_pop(uint64_t list_digit, uint64_t variable_digit) {
  const int64_t position = clamp_to_list_length(list_digit, variable_digit);
  if (position == 0) throw std::runtime_error("Invalid list length.");
  integer_variables_[variable_digit] = position - 1;
  return list_variables_[list_digit][static_cast<size_t>(position - 1)];
}

// ---------------------------------------------------------------------------------------------
// Evaluation support.

void reset_stores() {
  Parameters::epsilon = Parameters::epsilon_initial;
  Parameters::iterations = Parameters::iterations_initial;
  if (Parameters::reset_variables) {
    integer_variables_ = integer_variables_initial_;
    for (size_t d = 0; d < 10; ++d) {
      // Same lengths after the first evaluation: copies without allocating.
      list_variables_[d].assign(list_variables_initial_[d].begin(), list_variables_initial_[d].end());
      string_variables_[d].assign(string_variables_initial_[d]);
    }
    real_variables_ = real_variables_initial_;
  }
  restore_array();
  restore_real_array();
}

void save_stores() {
  integer_variables_initial_ = integer_variables_;
  list_variables_initial_ = list_variables_;
  real_variables_initial_ = real_variables_;
  string_variables_initial_ = string_variables_;
  save_array();
  save_real_array();
}

void clear_stores() {
  integer_constants_ = {};
  list_constants_ = {};
  real_constants_ = {};
  string_constants_ = {};
  integer_constants_defined_ = real_constants_defined_ = string_constants_defined_ = 0;
  integer_variables_ = integer_variables_initial_ = {};
  list_variables_ = list_variables_initial_ = {};
  real_variables_ = real_variables_initial_ = {};
  string_variables_ = string_variables_initial_ = {};
  integer_variables_defined_ = real_variables_defined_ = string_variables_defined_ = 0;
  list_length_mask_ = 0;
  list_variables_used_ = false;
  used_integer_variables = used_real_variables = used_string_variables = 0;
  bound_variables = 0;
  loop_index_stack.clear();
  loop_index_bases.clear();
  output_loop_values.clear();
  clear_array();
  clear_real_array();
}

// ---------------------------------------------------------------------------------------------
// State-file blocks: a count, then per entry the digit and the value.

namespace {

void write_list(std::ostream& out, const std::vector<int64_t>& list) {
  write_state_integer(out, static_cast<int64_t>(list.size()));
  for (int64_t x : list) write_state_integer(out, x);
}

// The list grows element by element, so a count larger than the file fails at the file's end
// instead of allocating it all up front.
std::vector<int64_t> read_list(std::istream& in) {
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 0) throw std::logic_error(state_file_error_text("Invalid number."));
  std::vector<int64_t> list;
  for (int64_t i = 0; i < count; ++i) {
    int64_t x = 0;
    read_state_integer(in, x);
    list.push_back(x);
  }
  return list;
}

template <class T, class Write>
void write_state_block(std::ostream& out, const std::array<T, 10>& values, uint32_t defined, Write write) {
  uint64_t count = 0;
  for (size_t d = 0; d < 10; ++d) count += (defined >> d) & 1;
  write_state_unsigned(out, count);
  for (size_t d = 0; d < 10; ++d) {
    if (!((defined >> d) & 1)) continue;
    write_state_unsigned(out, d);
    write(out, values[d]);
  }
}

uint32_t non_empty_mask(const std::array<std::vector<int64_t>, 10>& lists) {
  uint32_t mask = 0;
  for (size_t d = 0; d < 10; ++d)
    if (!lists[d].empty()) mask |= bit(d);
  return mask;
}

template <class Read, class Define>
void read_state_block(std::istream& in, Read read, Define define) {
  uint64_t count = 0;
  read_state_unsigned(in, count);
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t digit = 0;
    read_state_unsigned(in, digit);
    check_digit(digit);
    define(digit, read(in));
  }
}



std::string read_string(std::istream& in) {
  std::string x;
  read_state_string(in, x);
  return x;
}

void write_integer(std::ostream& out, int64_t x) { write_state_integer(out, x); }
void write_real(std::ostream& out, double x) { write_state_real(out, x); }
void write_string(std::ostream& out, const std::string& x) { write_state_string(out, x); }

}  // namespace

void write_constants_state(std::ostream& out) {
  write_state_block(out, integer_constants_, integer_constants_defined_, write_integer);
  write_state_block(out, list_constants_, non_empty_mask(list_constants_), write_list);
  write_state_block(out, real_constants_, real_constants_defined_, write_real);
  write_state_block(out, string_constants_, string_constants_defined_, write_string);
}

void read_constants_state(std::istream& in) {
  read_state_block(in, read_integer, define_integer_constant);
  read_state_block(in, read_list, set_list_constant_state);
  read_state_block(in, read_real, define_real_constant);
  read_state_block(in, read_string, define_string_constant);
}

void write_variables_state(std::ostream& out) {
  // With -noreset the values reached so far are saved, otherwise those each evaluation starts from.
  const bool current = Parameters::noreset;
  write_state_block(out, current ? integer_variables_ : integer_variables_initial_, integer_variables_defined_,
              write_integer);
  write_state_block(out, current ? list_variables_ : list_variables_initial_, non_empty_mask(list_variables_), write_list);
  write_state_block(out, current ? real_variables_ : real_variables_initial_, real_variables_defined_, write_real);
  write_state_block(out, current ? string_variables_ : string_variables_initial_, string_variables_defined_,
              write_string);
}

void read_variables_state(std::istream& in) {
  read_state_block(in, read_integer, define_integer_variable);
  read_state_block(in, read_list, set_list_variable_state);
  read_state_block(in, read_real, define_real_variable);
  read_state_block(in, read_string, define_string_variable);
}
