#include "integer_arithmetic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "combinations.h"
#include "number_theory.h"
#include "thrown_message.h"

namespace {

constexpr int64_t kMax = 9223372036854775807;
constexpr int64_t kTwo62 = int64_t{1} << 62;

TEST(CheckedArithmetic, AddAndMultiplyStayInSymmetricRange) {
  EXPECT_EQ(thrown_message([] { checked_add(kMax, 1, "Invalid addition."); }), "Invalid addition.");
  // The most negative 64-bit value is never produced.
  EXPECT_EQ(thrown_message([] { checked_add(-kMax, -1, "Too large for exact mode."); }), "Too large for exact mode.");
  EXPECT_EQ(checked_add(kMax, -5, "m"), kMax - 5);
  EXPECT_EQ(checked_add(-kMax + 1, -1, "m"), -kMax);
  EXPECT_EQ(checked_add(0, -kMax, "m"), -kMax);

  EXPECT_EQ(checked_multiply(3037000499, 3037000499, "m"), 9223372030926249001);
  EXPECT_EQ(thrown_message([] { checked_multiply(3037000500, 3037000500, "Invalid multiplication."); }),
            "Invalid multiplication.");
  EXPECT_EQ(checked_multiply(0, kMax, "m"), 0);
  EXPECT_EQ(checked_multiply(-kMax, 1, "m"), -kMax);
  EXPECT_EQ(checked_multiply(-3, 4, "m"), -12);
  EXPECT_THROW(checked_multiply(-kTwo62, 2, "m"), std::runtime_error);  // -2^63 is out of range
  // The message may also be a string object.
  const std::string message = "Invalid permutation.";
  EXPECT_EQ(thrown_message([&] { checked_multiply(kTwo62, 4, message); }), message);
}

TEST(CheckedArithmetic, DivisionAndModulusSigns) {
  struct Case {
    int64_t a, b, modulus, quotient, floor_quotient;
  };
  const Case cases[] = {
      {-7, 3, 2, -2, -3}, {7, -3, 1, -2, -3}, {-7, -3, 2, 2, 2}, {7, 3, 1, 2, 2},
      {-7, 2, 1, -3, -4}, {7, -2, 1, -3, -4}, {-7, -2, 1, 3, 3}, {0, -5, 0, 0, 0},
      {kMax, -1, 0, -kMax, -kMax}, {-kMax, -1, 0, kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
    EXPECT_EQ(checked_modulus(c.a, c.b, "m"), c.modulus);
    EXPECT_EQ(checked_divide(c.a, c.b, "m"), c.quotient);
    EXPECT_EQ(floor_divide(c.a, c.b), c.floor_quotient);
  }
  EXPECT_EQ(thrown_message([] { checked_modulus(5, 0, "Invalid modulus."); }), "Invalid modulus.");
  EXPECT_EQ(thrown_message([] { checked_divide(5, 0, "Invalid division."); }), "Invalid division.");
  EXPECT_EQ(thrown_message([] { checked_remainder_unsigned(5, 0, "Invalid modulus."); }), "Invalid modulus.");
  EXPECT_EQ(checked_remainder_unsigned(UINT64_MAX, 10, "m"), 5u);
}

TEST(CheckedArithmetic, RoundedDivision) {
  struct Case {
    int64_t a, b, expected;
  };
  const Case cases[] = {{5, 2, 3},   {-5, 2, -3}, {4, 3, 1},  {1, 2, 1},       {1, 3, 0}, {-3, 2, -2},
                        {5, -2, -3}, {-5, -2, 3}, {0, 7, 0},  {kMax, 2, kTwo62}, {kMax, kMax, 1}, {kMax, 1, kMax},
                        {kMax - 1, kMax, 1}};
  for (const Case& c : cases) EXPECT_EQ(divide_rounded(c.a, c.b), c.expected) << c.a << " / " << c.b;
  EXPECT_EQ(thrown_message([] { divide_rounded(1, 0); }), "Invalid division.");

  EXPECT_EQ(multiply_divide_rounded(7, 5, 2), 18);  // 35/2 = 17.5 rounds away from zero
  EXPECT_EQ(multiply_divide_rounded(-7, 5, 2), -18);
  EXPECT_EQ(multiply_divide_rounded(-7, -5, -2), -18);
  // 2^62 * 6 / 3 = 2^63 does not fit; the last partial sum fails.
  EXPECT_EQ(thrown_message([] { multiply_divide_rounded(kTwo62, 6, 3); }), "Invalid addition.");
  EXPECT_EQ(multiply_divide_rounded(kTwo62, 3, 6), kTwo62 / 2);
  EXPECT_EQ(multiply_divide_rounded(kMax, kMax, kMax), kMax);  // no full product is formed
  EXPECT_EQ(multiply_divide_rounded(0, kMax, 3), 0);
  EXPECT_EQ(thrown_message([] { multiply_divide_rounded(1, 1, 0); }), "Invalid division.");
  EXPECT_EQ(thrown_message([] { multiply_divide_rounded(kMax, 4, 2); }), "Invalid multiplication.");
}

TEST(CheckedArithmetic, Powers) {
  EXPECT_EQ(thrown_message([] { checked_power(-2, 63, "Invalid power."); }), "Invalid power.");
  EXPECT_EQ(checked_power(-2, 62, "m"), kTwo62);
  EXPECT_EQ(checked_power(-2, 61, "m"), -(kTwo62 / 2));
  EXPECT_EQ(checked_power(-1, kTwo62, "m"), 1);
  EXPECT_EQ(checked_power(-1, kTwo62 + 1, "m"), -1);
  EXPECT_EQ(thrown_message([] { checked_power(2, -1, std::string("Invalid power.")); }), "Invalid power.");
  EXPECT_EQ(checked_power(0, 0, "m"), 1);
  EXPECT_EQ(checked_power(0, 5, "m"), 0);
  EXPECT_EQ(checked_power(3, 39, "m"), 4052555153018976267);
  EXPECT_THROW(checked_power(3, 40, "m"), std::runtime_error);
  EXPECT_EQ(checked_power(kMax, 1, "m"), kMax);
  EXPECT_EQ(checked_power_natural(-3, 3, "m"), -27);
  EXPECT_EQ(checked_power_unsigned(2, 62, "m"), uint64_t{1} << 62);
  EXPECT_THROW(checked_power_unsigned(2, 63, "m"), std::runtime_error);
}

TEST(CheckedArithmetic, FactorialTables) {
  EXPECT_EQ(checked_factorial(20, "m"), 2432902008176640000);
  EXPECT_EQ(checked_factorial(0, "m"), 1);
  EXPECT_EQ(thrown_message([] { checked_factorial(21, "Invalid factorial."); }), "Invalid factorial.");
  EXPECT_THROW(checked_factorial(-1, "m"), std::runtime_error);
  EXPECT_THROW(checked_factorial_unsigned(21, "m"), std::runtime_error);
  EXPECT_EQ(checked_subfactorial(20, "m"), 895014631192902121);
  EXPECT_EQ(checked_subfactorial(1, "m"), 0);
  EXPECT_EQ(checked_subfactorial(5, "m"), 44);
  EXPECT_EQ(checked_semifactorial(33, "m"), 6332659870762850625);
  EXPECT_EQ(checked_semifactorial(7, "m"), 105);
  EXPECT_THROW(checked_semifactorial(34, "m"), std::runtime_error);
  EXPECT_EQ(max_factorial_argument(), 20);
  EXPECT_EQ(max_subfactorial_argument(), 20);
  EXPECT_EQ(max_semifactorial_argument(), 33);
  EXPECT_EQ(largest_factorial(), 2432902008176640000);
  EXPECT_EQ(max_combination_argument(), 66);
}

TEST(CheckedArithmetic, GcdAndLcm) {
  EXPECT_EQ(gcd_signed(12, 18), 6);
  EXPECT_EQ(gcd_signed(7, 0), 7);
  EXPECT_EQ(gcd_signed(0, 0), 0);
  EXPECT_EQ(gcd_unsigned(UINT64_MAX, 5), 5u);

  EXPECT_TRUE(pairwise_coprime({}));
  EXPECT_TRUE(pairwise_coprime({5}));
  EXPECT_TRUE(pairwise_coprime({0, 1}));
  EXPECT_TRUE(pairwise_coprime({-3, 4, 35}));
  EXPECT_FALSE(pairwise_coprime({0, 0}));
  EXPECT_FALSE(pairwise_coprime({3, 4, -9}));

  EXPECT_EQ(lcm_or_minus_one(kTwo62, 3), -1);
  EXPECT_EQ(lcm_or_minus_one(-4, 6), 12);
  EXPECT_EQ(lcm_or_minus_one(0, 6), 0);
  EXPECT_EQ(checked_lcm(-4, 6, "m"), 12);
  EXPECT_EQ(thrown_message([] { checked_lcm(kTwo62, 3, "Invalid lcm."); }), "Invalid lcm.");

  EXPECT_EQ(lcm_of_range(-3, 2, "m"), 0);
  EXPECT_EQ(lcm_of_range(-6, -4, "m"), 60);
  EXPECT_EQ(lcm_of_range(-4, -6, "m"), 60);
  EXPECT_EQ(lcm_of_range(7, 7, "m"), 7);
  EXPECT_EQ(lcm_of_range(1, 10, "m"), 2520);
  EXPECT_THROW(lcm_of_range(kMax - 1, kMax, "m"), std::runtime_error);

  EXPECT_EQ(lcm_of_elements({0, 0}), 1);
  EXPECT_EQ(lcm_of_elements({4, -6, 0}), 12);
  EXPECT_EQ(lcm_of_elements({kTwo62, 3}), 0);

  EXPECT_EQ(lcm_up_to(0, "m"), 0);
  EXPECT_EQ(lcm_up_to(2, "m"), 2);
  EXPECT_EQ(lcm_up_to(3, "m"), 6);
  EXPECT_EQ(lcm_up_to(10, "m"), 2520);
  EXPECT_EQ(thrown_message([] { lcm_up_to(-1, "Invalid lcm."); }), "Invalid lcm.");
  EXPECT_THROW(lcm_up_to(100, "m"), std::runtime_error);
}

TEST(CheckedArithmetic, ModularArithmetic) {
  const int64_t big = kMax - 24;  // a modulus near the top of the range
  EXPECT_EQ(add_mod(big - 1, big - 2, big), big - 3);
  EXPECT_EQ(add_mod(3, 4, 5), 2);
  EXPECT_EQ(subtract_mod(3, 4, 5), 4);
  EXPECT_EQ(subtract_mod(1, big - 1, big), 2);
  EXPECT_EQ(multiply_mod(6, 7, 5), 2);
  EXPECT_EQ(multiply_mod(0, 7, 5), 0);
  // (-1)(-1) = 1 modulo big, with products needing 128 bits.
  EXPECT_EQ(multiply_mod(big - 1, big - 1, big), 1);
  EXPECT_EQ(multiply_mod(kTwo62, 4, kMax), 2);
}

TEST(CheckedArithmetic, CombinationsModulo) {
  EXPECT_EQ(combinations_mod(5, 2, 7), 3);
  EXPECT_EQ(combinations_mod(5, 0, 1), 1);
  EXPECT_EQ(combinations_mod(9, 9, 4), 1);
  EXPECT_EQ(combinations_mod(10, 5, 1000), 252);
  EXPECT_EQ(combinations_mod(66, 33, kMax), 7219428434016265740);
  // Values that are 0 modulo m are remembered too: this finishes at once.
  EXPECT_EQ(combinations_mod(200, 100, 2), 0);
  EXPECT_EQ(combinations_mod(400, 200, 2), 0);
  EXPECT_EQ(combinations_mod(401, 200, 2), 0);
}

}  // namespace
