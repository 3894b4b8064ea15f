// The real array store and its operations.
#include "real_array.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "number_theory.h"
#include "options.h"
#include "real_arithmetic.h"
#include "reserve_limit.h"
#include "state.h"
#include "storage.h"

namespace {

constexpr const char* EMPTY = "Empty real array.";

template <class Operation>
double each_element(double x, Operation operation) {
  for (double& e : real_array_) e = checked_real_array_value(operation(e, x));
  return x;
}

const std::vector<double>& non_empty() {
  if (real_array_.empty()) throw std::runtime_error(EMPTY);
  return real_array_;
}

size_t position(int64_t i) {
  return static_cast<size_t>(checked_modulus(i, static_cast<int64_t>(real_array_.size()), "Invalid modulus."));
}

void write_reals(std::ostream& out, const std::vector<double>& values) {
  write_state_integer(out, static_cast<int64_t>(values.size()));
  for (double x : values) write_state_real(out, x);
}

// Grows element by element, so a count beyond the file fails at its end.
std::vector<double> read_reals(std::istream& in) {
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 0) throw std::logic_error(state_file_error_text("Invalid number."));
  std::vector<double> values;
  for (int64_t i = 0; i < count; ++i) {
    double x = 0;
    read_state_real(in, x);
    values.push_back(x);
  }
  return values;
}

}  // namespace

double checked_real_array_value(double value) {
  if (!std::isfinite(value)) throw std::runtime_error("Invalid real number.");
  return value;
}

void define_real_array(const std::vector<double>& values) {
  real_array_ = real_array_initial_ = values;
  real_array_referenced = true;
}

double& real_array_element(uint64_t digit) {
  if (real_array_.empty()) throw std::runtime_error("Invalid use of real array.");
  return real_array_[position(integer_variables_[digit])];
}

int64_t real_array_swap(int64_t i, int64_t j) {
  if (real_array_.empty()) throw std::runtime_error("Invalid array length.");
  double& x = real_array_[position(i)];
  double& y = real_array_[position(j)];
  if (!(x != y)) return 0;
  std::swap(x, y);
  return 1;
}

double real_array_pop() {
  const double last = non_empty().back();
  real_array_.pop_back();
  return last;
}

double real_array_first() { return non_empty().front(); }
double real_array_last() { return non_empty().back(); }

double real_array_add(double x) {
  return each_element(x, [](double e, double v) { return e + v; });
}
double real_array_subtract(double x) {
  return each_element(x, [](double e, double v) { return e - v; });
}
double real_array_difference(double x) {
  return each_element(x, [](double e, double v) { return std::fabs(e - v); });
}
double real_array_multiply(double x) {
  return each_element(x, [](double e, double v) { return e * v; });
}
double real_array_divide(double x) { return each_element(x, real_divide); }
double real_array_modulo(double x) { return each_element(x, real_modulus); }

void restore_real_array() {
  if (Parameters::reset_real_array) real_array_.assign(real_array_initial_.begin(), real_array_initial_.end());
}

void save_real_array() { real_array_initial_ = real_array_; }

void set_real_array_size(int64_t n) {
  if (n < 0) throw std::runtime_error("Invalid number.");
  std::vector<double> values;
  try {
    check_reserved_count(static_cast<size_t>(n));
    values.assign(static_cast<size_t>(n), 0.0);
  } catch (const std::length_error&) {
    throw std::runtime_error("Invalid array length.");
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Invalid array length.");
  }
  real_array_initial_ = values;
  real_array_ = std::move(values);
  real_array_referenced = true;
}

void append_real_array(double x) {
  real_array_.push_back(checked_real_array_value(x));
  real_array_initial_.push_back(x);
  real_array_referenced = true;
}

void clear_real_array() {
  real_array_.clear();
  real_array_initial_.clear();
  real_array_referenced = false;
}

void write_real_array_state(std::ostream& out) {
  write_state_logical(out, real_array_referenced);
  if (!real_array_referenced) return;
  write_reals(out, real_array_initial_);
  write_reals(out, real_array_);
}

void read_real_array_state(std::istream& in) {
  bool used = false;
  read_state_logical(in, used);
  if (!used) return;
  std::vector<double> initial = read_reals(in);
  std::vector<double> current = read_reals(in);
  real_array_initial_ = std::move(initial);
  real_array_ = std::move(current);
  real_array_referenced = true;
}
