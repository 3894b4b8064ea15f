// The real array: one sequence of finite doubles that lives for the whole run, its initial copy
// (restored before each evaluation unless a no-reset option is given), the in-use flag, and the
// operations that take its ends or change all its elements at once.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

inline std::vector<double> real_array_;
inline std::vector<double> real_array_initial_;
// Set when the real array is given an initial value or a node refers to it.
inline bool real_array_referenced = false;

// The initial value from the options: both copies, and the in-use flag.
void define_real_array(const std::vector<double>& values);
// The option values: n elements of 0.0 ("Invalid number." for n < 0), or one more element
// ("Invalid real number." when it is not finite); both copies, and the real array in use.
void set_real_array_size(int64_t n);
void append_real_array(double x);
// A new element value: a value beyond the reals (an overflow, or an infinite operand) is the
// user's computation failing, the evaluation's error "Invalid real number.".
double checked_real_array_value(double value);
// The element at r<digit> modulo the size; "Invalid use of real array." when empty.
double& real_array_element(uint64_t digit);

int64_t real_array_swap(int64_t i, int64_t j);
double real_array_pop();
double real_array_first();
double real_array_last();
// Element-wise, first to last, each new value checked; they return x. A failure stops at the
// element that fails: those before it keep their new values.
double real_array_add(double x);
double real_array_subtract(double x);
double real_array_difference(double x);
double real_array_multiply(double x);
double real_array_divide(double x);
double real_array_modulo(double x);

void restore_real_array();
void save_real_array();
void clear_real_array();
// The state block: the flag, then when set the initial and the current real array.
void write_real_array_state(std::ostream& out);
void read_real_array_state(std::istream& in);
