// Saturating arithmetic with the integer and real infinities, and the bound operations that
// expression nodes use to compute the range of values they can yield. No operation here
// overflows: a result beyond an infinity becomes that infinity.
#pragma once

#include <cstdint>

// ---- Infinities ----

inline constexpr int64_t plus_infinity = 9223372036854775807;
inline constexpr int64_t minus_infinity = -9223372036854775807;
inline constexpr double real_plus_infinity = 1.7976931348623157e308;
inline constexpr double real_minus_infinity = -1.7976931348623157e308;

// ---- Saturating arithmetic ----

int64_t add_with_infinity(int64_t a, int64_t b);
int64_t multiply_with_infinity(int64_t a, int64_t b);
int64_t multiply_non_negative_with_infinity(int64_t a, int64_t b);
int64_t power_with_infinity(int64_t a, int64_t n);
int64_t divide_with_infinity(int64_t a, int64_t b, bool toward_plus);
double real_add_with_infinity(double a, double b);
double real_multiply_with_infinity(double a, double b);

// ---- Bound operations (an operand range is passed lower end first) ----

int64_t bit_fill_bound(int64_t a);
int64_t product_upper_bound(int64_t lo, int64_t hi, int64_t n);
int64_t product_lower_bound(int64_t lo, int64_t hi, int64_t n);
int64_t multiply_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t multiply_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t multiply_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi);
int64_t multiply_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi);
int64_t loop_sum_upper_bound(int64_t n_lo, int64_t n_hi, int64_t x_lo, int64_t x_hi);
int64_t loop_sum_lower_bound(int64_t n_lo, int64_t n_hi, int64_t x_lo, int64_t x_hi);
double real_number_accumulate_upper_bound(double x_lo, double x_hi, double k);
double real_number_accumulate_lower_bound(double x_lo, double x_hi, double k);
double real_multiply_upper_bound(double x_lo, double x_hi, double y_lo, double y_hi);
double real_multiply_lower_bound(double x_lo, double x_hi, double y_lo, double y_hi);
int64_t divide_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t divide_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t divide_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi);
int64_t divide_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi);
int64_t floor_divide_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t floor_divide_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t floor_divide_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi);
int64_t floor_divide_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi);
double real_divide_upper_bound(double x_lo, double x_hi, double y_lo, double y_hi);
double real_divide_lower_bound(double x_lo, double x_hi, double y_lo, double y_hi);
int64_t modulo_upper_bound(int64_t y_lo, int64_t y_hi);
// Throw "Invalid modulus." for k = 0 over a bounded range.
int64_t modulo_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t modulo_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k);
double real_modulo_upper_bound(double y_lo, double y_hi);
int64_t abs_upper_bound(int64_t x_lo, int64_t x_hi);
int64_t abs_lower_bound(int64_t x_lo, int64_t x_hi);
int64_t double_sign_upper_bound(int64_t x_lo, int64_t x_hi, int64_t y_hi);
int64_t double_sign_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo);
int64_t square_upper_bound(int64_t x_lo, int64_t x_hi);
int64_t square_lower_bound(int64_t x_lo, int64_t x_hi);
int64_t triangle_upper_bound(int64_t x_lo, int64_t x_hi);
int64_t triangle_lower_bound(int64_t x_lo, int64_t x_hi);
int64_t sqrt_upper_bound(int64_t x_hi);
int64_t upper_sqrt_upper_bound(int64_t x_hi);
int64_t sqrt_lower_bound(int64_t x_lo);
int64_t upper_sqrt_lower_bound(int64_t x_lo);
int64_t cbrt_bound(int64_t bound);
int64_t upper_cbrt_bound(int64_t bound);
int64_t log_upper_bound(int64_t b_lo, int64_t b_hi, int64_t x_hi);
int64_t upper_log_upper_bound(int64_t b_lo, int64_t b_hi, int64_t x_hi);
int64_t log_lower_bound(int64_t b_hi, int64_t x_lo, int64_t x_hi);
int64_t upper_log_lower_bound(int64_t b_hi, int64_t x_lo, int64_t x_hi);
int64_t pow_upper_bound(int64_t x_lo, int64_t x_hi, int64_t n_lo, int64_t n_hi);
int64_t pow_lower_bound(int64_t x_lo, int64_t x_hi, int64_t n_lo, int64_t n_hi);
int64_t pow_number_upper_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t pow_number_lower_bound(int64_t x_lo, int64_t x_hi, int64_t k);
int64_t factorial_upper_bound(int64_t x_hi);
int64_t factorial_lower_bound(int64_t x_lo);
int64_t subfactorial_upper_bound(int64_t x_hi);
int64_t subfactorial_lower_bound(int64_t x_lo);
int64_t semifactorial_upper_bound(int64_t x_hi);
int64_t semifactorial_lower_bound(int64_t x_lo);
int64_t distance_lower_bound(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi);
// A NaN bound throws std::logic_error "Invalid real number.".
int64_t ceil_to_integer_bound(double bound);
int64_t floor_to_integer_bound(double bound);
int64_t round_to_integer_bound(double bound);
