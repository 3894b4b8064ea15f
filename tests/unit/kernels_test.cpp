#include "kernels.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr int64_t inf = plus_infinity;
constexpr int64_t ninf = minus_infinity;
constexpr double rinf = real_plus_infinity;

TEST(SaturatingArithmetic, Addition) {
  struct Case {
    int64_t a, b, expected;
  };
  const Case cases[] = {
      {inf, ninf, inf},   {ninf, inf, ninf},  // the first infinite operand wins
      {9223372036854775806, 1, inf},          // a sum reaching the infinity is the infinity
      {-9223372036854775806, -1, ninf},
      {9223372036854775805, 1, 9223372036854775806},
      {5, inf, inf},      {5, ninf, ninf},     {0, -3, -3},  {-3, 0, -3},
      {inf, -5, inf},     {inf - 5, inf, inf}, {ninf + 1, inf, inf},
      {7, -9, -2},        {ninf + 1, -1, ninf},
  };
  for (const Case& c : cases) EXPECT_EQ(add_with_infinity(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(SaturatingArithmetic, MultiplicationAndPowers) {
  struct Case {
    int64_t a, b, expected;
  };
  const Case products[] = {
      {inf, -1, ninf}, {inf, 0, 0},   {3037000500, 3037000500, inf}, {-3037000500, 3037000500, ninf},
      {3037000499, -3037000499, -9223372030926249001}, {ninf, -2, inf}, {-1, ninf, inf}, {1, ninf, ninf},
      {ninf, 1, ninf}, {2, 4611686018427387903, 9223372036854775806}, {2, 4611686018427387904, inf},
  };
  for (const Case& c : products) EXPECT_EQ(multiply_with_infinity(c.a, c.b), c.expected) << c.a << " * " << c.b;
  EXPECT_EQ(multiply_non_negative_with_infinity(0, inf), 0);
  EXPECT_EQ(multiply_non_negative_with_infinity(3, inf / 3), inf - 1);
  EXPECT_EQ(multiply_non_negative_with_infinity(3, inf / 3 + 1), inf);

  const Case powers[] = {
      {-2, 63, ninf}, {-2, 62, 4611686018427387904}, {5, -1, 0}, {1, -1, 1}, {0, 0, 1}, {0, 3, 0},
      {-1, 7, -1},    {-1, 8, 1},  {2, 63, inf},  {-3, 3, -27}, {3, 39, 4052555153018976267}, {3, 40, inf},
      {inf, 2, inf},  {ninf, 3, ninf}, {10, inf, inf},
  };
  for (const Case& c : powers) EXPECT_EQ(power_with_infinity(c.a, c.b), c.expected) << c.a << " ^ " << c.b;
}

TEST(SaturatingArithmetic, Division) {
  EXPECT_EQ(divide_with_infinity(7, 0, true), inf);
  EXPECT_EQ(divide_with_infinity(7, 0, false), ninf);
  EXPECT_EQ(divide_with_infinity(-7, 2, true), -3);
  EXPECT_EQ(divide_with_infinity(-7, 2, false), -3);
  EXPECT_EQ(divide_with_infinity(inf, 3, true), inf);
  EXPECT_EQ(divide_with_infinity(ninf, -3, true), inf);
  EXPECT_EQ(divide_with_infinity(inf, 3, false), inf / 3);
  EXPECT_EQ(divide_with_infinity(ninf, 2, false), ninf);
}

TEST(SaturatingArithmetic, Reals) {
  EXPECT_EQ(real_add_with_infinity(rinf, -rinf), rinf);
  EXPECT_EQ(real_add_with_infinity(-rinf, rinf), -rinf);
  EXPECT_EQ(real_add_with_infinity(1.0, -rinf), -rinf);
  EXPECT_EQ(real_add_with_infinity(1e308, 1e308), rinf);
  EXPECT_EQ(real_add_with_infinity(-1e308, -1e308), -rinf);
  EXPECT_EQ(real_add_with_infinity(1.5, 2.25), 3.75);
  EXPECT_EQ(real_add_with_infinity(0.0, 2.0), 2.0);
  EXPECT_EQ(real_multiply_with_infinity(1e200, -1e200), -rinf);
  EXPECT_EQ(real_multiply_with_infinity(-1e200, -1e200), rinf);
  EXPECT_EQ(real_multiply_with_infinity(rinf, 0.0), 0.0);
  EXPECT_EQ(real_multiply_with_infinity(0.5, rinf), rinf / 2);
  EXPECT_EQ(real_multiply_with_infinity(3.0, -2.0), -6.0);
}

TEST(BoundOperations, ProductsAndLoops) {
  for (auto [a, expected] : {std::pair<int64_t, int64_t>{2, 3}, {3, 3}, {4, 7}, {8, 15}, {inf, inf}, {-5, 0}, {1, 1}, {0, 0}})
    EXPECT_EQ(bit_fill_bound(a), expected) << a;

  EXPECT_EQ(product_upper_bound(-3, 2, 3), 18);
  EXPECT_EQ(product_lower_bound(-3, 2, 3), -27);
  EXPECT_EQ(product_upper_bound(-3, 2, 0), 1);
  EXPECT_EQ(product_lower_bound(-2, 3, 0), 0);
  EXPECT_EQ(product_upper_bound(-3, 2, 2), 9);
  EXPECT_EQ(product_lower_bound(-2, 3, 3), -18);
  EXPECT_EQ(product_lower_bound(-3, 2, 2), -6);
  EXPECT_EQ(product_upper_bound(-5, -2, 3), -8);
  EXPECT_EQ(product_lower_bound(-5, -2, 2), 4);
  EXPECT_EQ(product_upper_bound(2, 10, 100), inf);
  EXPECT_EQ(product_lower_bound(-10, 2, 99), ninf);
  EXPECT_EQ(product_upper_bound(ninf, -2, 3), -8);

  // Count range [-3, -1] and term range [0, 6].
  EXPECT_EQ(loop_sum_upper_bound(-3, -1, 0, 6), 18);
  EXPECT_EQ(loop_sum_lower_bound(-3, -1, 0, 6), 0);
  EXPECT_EQ(loop_sum_upper_bound(-4, 2, -1, 5), 20);
  EXPECT_EQ(loop_sum_lower_bound(-4, 2, -1, 5), -4);
  EXPECT_EQ(loop_sum_upper_bound(ninf, inf, 1, 2), inf);
  EXPECT_EQ(loop_sum_lower_bound(ninf, 5, -2, 2), ninf);

  EXPECT_EQ(multiply_upper_bound(-2, 3, -5, 4), 12);
  EXPECT_EQ(multiply_lower_bound(-2, 3, -5, 4), -15);
  EXPECT_EQ(multiply_upper_bound(ninf, inf, -1, 1), inf);
  EXPECT_EQ(multiply_lower_bound(ninf, inf, -1, 1), ninf);
  EXPECT_EQ(multiply_number_upper_bound(-2, 3, -4), 8);
  EXPECT_EQ(multiply_number_lower_bound(-2, 3, -4), -12);
  EXPECT_EQ(real_multiply_upper_bound(-2.0, 3.0, -rinf, 1.0), rinf);
  EXPECT_EQ(real_multiply_lower_bound(-2.0, 3.0, -5.0, 4.0), -15.0);
  EXPECT_EQ(real_number_accumulate_upper_bound(-2.0, 3.0, -2.0), 4.0);
  EXPECT_EQ(real_number_accumulate_lower_bound(-2.0, 3.0, -2.0), -6.0);
}

TEST(BoundOperations, Division) {
  EXPECT_EQ(divide_upper_bound(-7, 5, -2, 3), 7);
  EXPECT_EQ(divide_upper_bound(-7, 5, 0, 3), 5);
  EXPECT_EQ(divide_lower_bound(-7, 5, 0, 3), -7);
  EXPECT_EQ(divide_lower_bound(-7, 5, -2, 3), -7);
  EXPECT_EQ(divide_upper_bound(1, 2, 0, 0), inf);
  EXPECT_EQ(divide_lower_bound(1, 2, 0, 0), ninf);
  EXPECT_EQ(divide_upper_bound(-7, 5, -3, 0), 7);
  EXPECT_EQ(divide_number_upper_bound(ninf, 10, -2), inf);
  EXPECT_EQ(divide_number_lower_bound(ninf, 10, -2), -5);
  EXPECT_EQ(divide_number_upper_bound(3, inf, 2), inf);
  EXPECT_EQ(divide_number_lower_bound(3, inf, 2), 1);
  EXPECT_EQ(divide_number_upper_bound(7, 7, -2), -3);
  EXPECT_EQ(divide_number_upper_bound(7, 9, 0), inf);
  EXPECT_EQ(floor_divide_number_lower_bound(-7, 9, 2), -4);
  EXPECT_EQ(floor_divide_number_upper_bound(-7, 9, -2), 3);
  EXPECT_EQ(floor_divide_number_lower_bound(-7, 9, -2), -5);
  EXPECT_EQ(floor_divide_upper_bound(-7, 5, 0, 3), 5);
  EXPECT_EQ(floor_divide_lower_bound(-7, 5, 0, 3), -7);

  EXPECT_EQ(real_divide_upper_bound(1, 2, -1, 1), rinf);
  EXPECT_DOUBLE_EQ(real_divide_upper_bound(-5, -5, 0, 3), -5.0 / 3);
  EXPECT_EQ(real_divide_upper_bound(0, 0, -1, 1), 0.0);
  EXPECT_EQ(real_divide_upper_bound(1, 2, 0, 3), rinf);
  EXPECT_EQ(real_divide_upper_bound(1, 2, 0.5, 4), 4.0);
  EXPECT_EQ(real_divide_upper_bound(1e300, 1e308, 1e-10, 1), rinf);
  EXPECT_EQ(real_divide_upper_bound(-4, -2, -2, -1), 4.0);
  // A divisor that ends at 0 lets the quotient grow on one side only.
  EXPECT_EQ(real_divide_upper_bound(-2, -1, 0, 1), -1.0);
  EXPECT_EQ(real_divide_upper_bound(1, 2, -1, 0), -1.0);
  EXPECT_EQ(real_divide_lower_bound(1, 2, 0, 1), 1.0);
  EXPECT_EQ(real_divide_lower_bound(1, 2, -1, 0), -rinf);
  EXPECT_EQ(real_divide_lower_bound(-4, -2, -2, -1), 1.0);
  EXPECT_EQ(real_divide_lower_bound(0, 0, -1, 1), 0.0);
  EXPECT_EQ(real_divide_lower_bound(1, 2, -1, 1), -rinf);
}

TEST(BoundOperations, Modulus) {
  EXPECT_EQ(modulo_number_upper_bound(10, 12, 5), 2);
  EXPECT_EQ(modulo_number_upper_bound(8, 12, 5), 4);
  EXPECT_EQ(modulo_number_lower_bound(11, 13, 5), 1);
  EXPECT_EQ(modulo_number_lower_bound(11, 16, 5), 0);
  EXPECT_EQ(modulo_number_upper_bound(ninf, 3, 5), 4);
  EXPECT_EQ(modulo_number_lower_bound(3, inf, 5), 0);
  EXPECT_EQ(modulo_number_upper_bound(-3, -1, -5), 4);
  EXPECT_EQ(modulo_number_lower_bound(inf - 1, inf - 1, 5), (inf - 1) % 5);
  try {
    modulo_number_upper_bound(1, 3, 0);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid modulus.");
  }
  EXPECT_THROW(modulo_number_lower_bound(1, 3, 0), std::runtime_error);
  EXPECT_EQ(modulo_upper_bound(-7, 3), 6);
  EXPECT_EQ(modulo_upper_bound(0, 0), inf);
  EXPECT_EQ(modulo_upper_bound(ninf, 3), inf);
  EXPECT_EQ(real_modulo_upper_bound(0, 0), 1.7976931348623157e308);
  EXPECT_EQ(real_modulo_upper_bound(-3.5, 2), 3.5);
}

TEST(BoundOperations, AbsoluteValueAndSign) {
  EXPECT_EQ(abs_upper_bound(-7, 3), 7);
  EXPECT_EQ(abs_lower_bound(-7, 3), 0);
  EXPECT_EQ(abs_lower_bound(-7, -3), 3);
  EXPECT_EQ(abs_lower_bound(2, 5), 2);
  EXPECT_EQ(abs_upper_bound(ninf, 0), inf);
  EXPECT_EQ(double_sign_upper_bound(-5, -1, 9), -1);
  EXPECT_EQ(double_sign_upper_bound(0, 4, 9), 9);
  EXPECT_EQ(double_sign_upper_bound(0, 0, -3), -3);
  EXPECT_EQ(double_sign_upper_bound(-1, 0, -3), -1);
  EXPECT_EQ(double_sign_lower_bound(0, 4, 9), 1);
  EXPECT_EQ(double_sign_lower_bound(-2, 4, 9), -1);
  EXPECT_EQ(double_sign_lower_bound(-2, 0, -9), -9);
  EXPECT_EQ(double_sign_lower_bound(0, 0, 5), 5);
}

TEST(BoundOperations, SquaresTrianglesRootsAndLogs) {
  EXPECT_EQ(square_upper_bound(-3037000500, 0), inf);
  EXPECT_EQ(square_upper_bound(-3037000499, 0), 9223372030926249001);
  EXPECT_EQ(square_upper_bound(-2, 5), 25);
  EXPECT_EQ(square_lower_bound(-2, 5), 0);
  EXPECT_EQ(square_lower_bound(-5, -2), 4);
  EXPECT_EQ(square_lower_bound(3037000500, inf), inf);
  EXPECT_EQ(triangle_upper_bound(-5, 3), 10);
  EXPECT_EQ(triangle_lower_bound(-5, -2), 1);
  EXPECT_EQ(triangle_lower_bound(-5, 2), 0);
  EXPECT_EQ(triangle_upper_bound(0, inf), inf);
  EXPECT_EQ(triangle_upper_bound(ninf, 0), inf);

  EXPECT_EQ(sqrt_upper_bound(inf), inf);
  EXPECT_EQ(sqrt_upper_bound(-4), inf);
  EXPECT_EQ(sqrt_upper_bound(17), 4);
  EXPECT_EQ(upper_sqrt_upper_bound(17), 5);
  EXPECT_EQ(sqrt_lower_bound(ninf), 0);
  EXPECT_EQ(sqrt_lower_bound(17), 4);
  EXPECT_EQ(upper_sqrt_lower_bound(17), 5);
  EXPECT_EQ(cbrt_bound(inf), inf);
  EXPECT_EQ(cbrt_bound(ninf), ninf);
  EXPECT_EQ(cbrt_bound(-9), -2);
  EXPECT_EQ(upper_cbrt_bound(-9), -3);

  EXPECT_EQ(log_upper_bound(2, 10, inf), inf);
  EXPECT_EQ(log_upper_bound(2, 10, 0), inf);
  EXPECT_EQ(log_upper_bound(0, 1, 100), inf);
  EXPECT_EQ(log_upper_bound(-5, 10, 1000), 9);  // base at least 2
  EXPECT_EQ(upper_log_upper_bound(10, 10, 1001), 4);
  EXPECT_EQ(log_lower_bound(10, ninf, 1000), 0);
  EXPECT_EQ(log_lower_bound(10, 1000, inf), 3);
  EXPECT_EQ(upper_log_lower_bound(10, 1001, inf), 4);
  EXPECT_EQ(log_lower_bound(1, 5, 9), 0);
}

TEST(BoundOperations, Powers) {
  EXPECT_EQ(pow_upper_bound(2, 3, -2, -1), inf);
  EXPECT_EQ(pow_lower_bound(2, 3, -2, -1), ninf);
  EXPECT_EQ(pow_upper_bound(-5, 5, -2, 0), 1);
  EXPECT_EQ(pow_upper_bound(0, 0, 0, 3), 1);
  EXPECT_EQ(pow_upper_bound(0, 0, 1, 3), 0);
  EXPECT_EQ(pow_upper_bound(-3, 2, 0, 3), 9);    // (-3)^2
  EXPECT_EQ(pow_upper_bound(-3, 2, 3, 3), 8);    // only odd exponent 3
  EXPECT_EQ(pow_upper_bound(2, 10, 1, 100), inf);
  EXPECT_EQ(pow_upper_bound(-3, -2, 1, 3), 9);
  EXPECT_EQ(pow_upper_bound(-3, -2, 3, 3), -8);
  EXPECT_EQ(pow_upper_bound(-3, -2, 0, 2), 9);
  EXPECT_EQ(pow_upper_bound(-1, -1, 0, 2), 1);
  EXPECT_EQ(pow_lower_bound(2, 3, 2, 4), 4);
  EXPECT_EQ(pow_lower_bound(0, 3, 2, 4), 0);
  EXPECT_EQ(pow_lower_bound(10, 20, 30, 40), ninf);  // saturated: unbounded below
  EXPECT_EQ(pow_lower_bound(-3, 2, 1, 4), -27);
  EXPECT_EQ(pow_lower_bound(-3, -2, 2, 2), 4);
  EXPECT_EQ(pow_lower_bound(-3, 2, 2, 2), 0);
  EXPECT_EQ(pow_lower_bound(-1, 5, 0, 9), -1);

  EXPECT_EQ(pow_number_upper_bound(-3, 2, 3), 8);
  EXPECT_EQ(pow_number_lower_bound(-3, 2, 3), -27);
  EXPECT_EQ(pow_number_upper_bound(-3, 2, 2), 9);
  EXPECT_EQ(pow_number_lower_bound(-3, 2, 2), 0);
  EXPECT_EQ(pow_number_lower_bound(-3, -2, 2), 4);
  EXPECT_EQ(pow_number_upper_bound(-1, 0, 4), 1);
  EXPECT_EQ(pow_number_upper_bound(0, 0, 4), 0);
  EXPECT_EQ(pow_number_upper_bound(ninf, inf, 3), inf);
  EXPECT_EQ(pow_number_lower_bound(ninf, inf, 3), ninf);
  EXPECT_EQ(pow_number_upper_bound(1, 5, -1), inf);
  EXPECT_EQ(pow_number_lower_bound(1, 5, -1), ninf);
  EXPECT_EQ(pow_number_upper_bound(1, 5, 0), 1);
}

TEST(BoundOperations, FactorialsDistancesAndConversions) {
  EXPECT_EQ(factorial_upper_bound(1), inf);
  EXPECT_EQ(factorial_upper_bound(21), inf);
  EXPECT_EQ(factorial_upper_bound(5), 120);
  EXPECT_EQ(factorial_lower_bound(0), 1);
  EXPECT_EQ(factorial_lower_bound(5), 120);
  EXPECT_EQ(subfactorial_lower_bound(1), 0);
  EXPECT_EQ(subfactorial_lower_bound(4), 9);
  EXPECT_EQ(subfactorial_upper_bound(4), 9);
  // The range [0, 1] yields !0 = 1, so !1 = 0 is no upper bound.
  EXPECT_GE(subfactorial_upper_bound(1), 1);
  EXPECT_EQ(semifactorial_upper_bound(7), 105);
  EXPECT_EQ(semifactorial_upper_bound(34), inf);
  EXPECT_EQ(semifactorial_lower_bound(1), 1);
  EXPECT_EQ(semifactorial_lower_bound(7), 105);

  EXPECT_EQ(distance_lower_bound(10, 20, 1, 4), 6);
  EXPECT_EQ(distance_lower_bound(1, 4, 10, 20), 6);
  EXPECT_EQ(distance_lower_bound(1, 10, 5, 20), 0);
  EXPECT_EQ(distance_lower_bound(inf, inf, ninf, ninf), inf);

  EXPECT_EQ(ceil_to_integer_bound(1e19), inf);
  EXPECT_EQ(floor_to_integer_bound(-1e19), ninf);
  EXPECT_EQ(ceil_to_integer_bound(9223372036854775808.0), inf);
  EXPECT_EQ(round_to_integer_bound(-9223372036854775808.0), ninf);
  EXPECT_EQ(ceil_to_integer_bound(-2.5), -2);
  EXPECT_EQ(floor_to_integer_bound(-2.5), -3);
  EXPECT_EQ(round_to_integer_bound(-2.5), -3);
  EXPECT_EQ(round_to_integer_bound(2.4), 2);
  EXPECT_THROW(ceil_to_integer_bound(std::nan("")), std::logic_error);
}

}  // namespace
