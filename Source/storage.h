// The run-wide numbered stores: integer, list, real and string constants (c, u, b, y) and
// variables (r, v, x, t), ten members each; the loop-variable stack; the masks of variables in
// use; the reset before each evaluation; and the stores' blocks in the state file.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// ---- Constants: defined once, never changed ----
inline std::array<int64_t, 10> integer_constants_{};
inline uint32_t integer_constants_defined_ = 0;
inline std::array<std::vector<int64_t>, 10> list_constants_;  // defined when non-empty
inline std::array<double, 10> real_constants_{};
inline uint32_t real_constants_defined_ = 0;
inline std::array<std::string, 10> string_constants_;
inline uint32_t string_constants_defined_ = 0;

// ---- Variables: current values and the values each evaluation starts from ----
inline std::array<int64_t, 10> integer_variables_{};
inline std::array<int64_t, 10> integer_variables_initial_{};
inline uint32_t integer_variables_defined_ = 0;
inline std::array<std::vector<int64_t>, 10> list_variables_;  // defined when non-empty
inline std::array<std::vector<int64_t>, 10> list_variables_initial_;
inline std::array<double, 10> real_variables_{};
inline std::array<double, 10> real_variables_initial_{};
inline uint32_t real_variables_defined_ = 0;
inline std::array<std::string, 10> string_variables_;
inline std::array<std::string, 10> string_variables_initial_;
inline uint32_t string_variables_defined_ = 0;

// Bit d: the length of v<d> was fixed by a length declaration.
inline uint32_t list_length_mask_ = 0;
// Set whenever a list variable receives a length or a defined value.
inline bool list_variables_used_ = false;

// Bit n: a node referring to r<n>, x<n> or t<n> was built. Only ever OR-ed.
inline uint32_t used_integer_variables = 0;
inline uint32_t used_real_variables = 0;
inline uint32_t used_string_variables = 0;

// Parse-time mark of the call rules: bit n, variable n is bound by the call being parsed.
inline uint32_t bound_variables = 0;

// Values of the loop variable l of the active loops, innermost last; and, per active
// user-function call, the size of the stack at its entry (the base of its loop levels).
inline std::vector<int64_t> loop_index_stack;
inline std::vector<size_t> loop_index_bases;
// Values of the loop variable j of the active output loops, innermost last.
inline std::vector<int64_t> output_loop_values;

// ---- Definitions (options and state file); each changes nothing when it fails ----
void define_integer_constant(uint64_t digit, int64_t value);
void define_list_constant(uint64_t digit, const int64_t* first, const int64_t* last);
void set_list_constant_state(uint64_t digit, std::vector<int64_t> list);
void define_real_constant(uint64_t digit, double value);
void define_string_constant(uint64_t digit, const std::string& value);
void define_integer_variable(uint64_t digit, int64_t value);
void define_list_variable(uint64_t digit, const int64_t* first, const int64_t* last);
void set_list_variable_state(uint64_t digit, std::vector<int64_t> list);
void define_real_variable(uint64_t digit, double value);
void define_string_variable(uint64_t digit, const std::string& value);
// Integer constants named by several digits: fails when any is defined; else defines the
// i-th digit with the i-th value.
void check_constants_unset(const std::vector<uint64_t>& digits, const std::vector<int64_t>& values);

// ---- Access ----
// Settles the length of v<d> against n (0: none): a differing known length fails; with
// must_be_known an unknown length fails; with fix only one use may fix the length.
std::array<std::vector<int64_t>, 10>& list_variable(uint64_t digit, uint64_t length, bool must_be_known, bool fix);
void check_multi_list_lengths(const std::vector<uint64_t>& digits, const std::vector<uint64_t>& lengths,
                              bool must_be_known, bool fix);
int64_t list_variable_element_wrapped(uint64_t row, uint64_t index);
int64_t constant_element(int64_t level);
// The value of the innermost active loop; "Invalid variable l." without one.
int64_t loop_index();
double set_real_variable(uint64_t digit, double value);
bool any_variable_bound(const std::vector<uint64_t>& codes);
template <class T>
void no_operation(const T&) {}

// ---- Clamping r<i> to the length of v<d> ----
int64_t clamp_to_list_length(uint64_t list_digit, uint64_t variable_digit);
int64_t clamp_variable_to_list_length(uint64_t list_digit, uint64_t variable_digit);
int64_t set_variable_clamped(uint64_t list_digit, uint64_t variable_digit, int64_t value);
int64_t set_variable_clamped_unsigned(uint64_t list_digit, uint64_t variable_digit, int64_t value);
int64_t part_push(uint64_t list_digit, uint64_t variable_digit, int64_t value);
int64_t part_pop(uint64_t list_digit, uint64_t variable_digit);

// ---- Evaluation support ----
void reset_stores();
void save_stores();
// Every store, mask and stack back to its program-start state (tests, and a fresh run).
void clear_stores();

// ---- Messages ----
std::string list_length_message(char letter, uint64_t digit);
std::string multi_list_length_message(char letter, const std::vector<uint64_t>& digits);
std::string unknown_multi_list_length_message(char letter, const std::vector<uint64_t>& digits);
std::string unknown_list_length_message(char letter, uint64_t digit);
std::string invalid_constant_message(char letter, const std::vector<uint64_t>& digits);

// ---- State-file blocks, in the order c, u, b, y, then r, v, x, t ----
void write_constants_state(std::ostream& out);
void read_constants_state(std::istream& in);
void write_variables_state(std::ostream& out);
void read_variables_state(std::istream& in);
