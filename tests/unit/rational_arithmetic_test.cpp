#include "rational_arithmetic.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "function_names.h"
#include "thrown_message.h"

namespace {

constexpr int64_t kTwo62 = int64_t{1} << 62;

template <class Value>
std::string text(const Value& x) {
  std::ostringstream out;
  if constexpr (std::is_same_v<Value, Rational>) write_rational(out, x);
  else write_nothrow_rational(out, x);
  return out.str();
}

Rational r(int64_t p, int64_t q) { return Rational(p, q); }
Nothrow_Rational n(int64_t p, int64_t q) { return Nothrow_Rational(p, q); }

TEST(RationalArithmetic, ConstructionNormalises) {
  EXPECT_EQ(text(r(4, -6)), "-2/3");
  EXPECT_EQ(r(0, -5), r(0, 1));
  EXPECT_EQ(text(r(6, 3)), "2");
  EXPECT_EQ(thrown_message([] { r(1, 0); }), "Invalid rational number.");
  EXPECT_EQ(text(r(std::numeric_limits<int64_t>::min(), 2)), "-4611686018427387904");
  EXPECT_THROW(r(std::numeric_limits<int64_t>::min(), 1), std::runtime_error);
}

TEST(RationalArithmetic, FailuresNameTheOutermostBuiltIn) {
  const std::string outer = "Invalid use of function ratio_matrix.";
  const std::string inner = "Invalid use of function ratio_add.";
  EXPECT_EQ(thrown_message([] { r(1, 0); }), "Invalid rational number.");
  // A built-in evaluating inside another one: the outer one is named.
  const auto nested = [&](auto operation) {
    Use_Message_Guard outer_guard(outer);
    Use_Message_Guard inner_guard(inner);
    operation();
  };
  EXPECT_EQ(thrown_message([&] { nested([] { r(1, 0); }); }), outer);
  EXPECT_EQ(thrown_message([&] { nested([] { r(kTwo62, 1) += r(kTwo62, 1); }); }), outer);
  // Once the exception has left the built-ins, the routine's own message is back.
  EXPECT_TRUE(use_messages_.empty());
  EXPECT_EQ(thrown_message([] { r(0, 1).invert(); }), "Invalid rational number.");
}

TEST(RationalArithmetic, AdditionMultiplicationDivision) {
  EXPECT_EQ(r(1, 2) += r(1, 3), r(5, 6));
  EXPECT_EQ(r(1, 6) += r(1, 3), r(1, 2));
  EXPECT_EQ(r(1, 2) += r(-1, 2), r(0, 1));
  EXPECT_EQ(thrown_message([] { r(kTwo62, 1) += r(kTwo62, 1); }), "Invalid rational addition.");
  EXPECT_EQ(r(2, 3) *= r(9, 4), r(3, 2));
  EXPECT_EQ(r(0, 1) *= r(9, 4), r(0, 1));
  EXPECT_EQ(r(2, 3) *= r(0, 1), r(0, 1));
  EXPECT_EQ(thrown_message([] { r(kTwo62, 3) *= r(4, 5); }), "Invalid rational multiplication.");
  const Rational quotient = r(1, 2) /= r(-3, 4);
  EXPECT_EQ(quotient.numerator(), -2);
  EXPECT_EQ(quotient.denominator(), 3);
  EXPECT_EQ(thrown_message([] { r(1, 2) /= r(0, 1); }), "Invalid rational division.");
  EXPECT_EQ(r(1, 2).divide_integer(-3), r(-1, 6));
  EXPECT_EQ(r(1, 2).divide_integer(-3).denominator(), 6);
  EXPECT_EQ(r(-4, 3).divide_integer(-2), r(2, 3));
  EXPECT_EQ(thrown_message([] { r(1, 2).divide_integer(0); }), "Invalid rational division.");
  EXPECT_EQ(r(1, 2).add_integer(-3), r(-5, 2));
  EXPECT_EQ(thrown_message([] { r(1, 2).add_integer(std::numeric_limits<int64_t>::max()); }), "Invalid rational addition.");
  EXPECT_EQ(r(5, 6).multiply_integer(-4), r(-10, 3));
  EXPECT_EQ(r(5, 6).multiply_integer(0), r(0, 1));
}

TEST(RationalArithmetic, ModulusTakesTheDivisorMagnitude) {
  struct Case {
    int64_t p, q, r, s, expected_p, expected_q;
  };
  const Case cases[] = {{7, 2, 3, 2, 1, 2}, {-1, 2, 3, 2, 1, 1}, {-1, 2, -1, 1, 1, 2},
                        {3, 1, 3, 2, 0, 1}, {-3, 1, 3, 2, 0, 1}, {0, 1, 5, 7, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(r(c.p, c.q) %= r(c.r, c.s), r(c.expected_p, c.expected_q)) << c.p << "/" << c.q;
    EXPECT_EQ(n(c.p, c.q) %= n(c.r, c.s), n(c.expected_p, c.expected_q)) << c.p << "/" << c.q;
  }
  EXPECT_EQ(r(-7, 2).modulus_integer(2), r(1, 2));
  EXPECT_EQ(r(7, 2).modulus_integer(-2), r(3, 2));
  EXPECT_EQ(r(-4, 1).modulus_integer(2), r(0, 1));
  EXPECT_EQ(n(-7, 2).modulus_integer(2), n(1, 2));
  EXPECT_EQ(thrown_message([] { r(1, 2) %= r(0, 1); }), "Invalid rational modulus.");
  EXPECT_EQ(thrown_message([] { r(1, 2).modulus_integer(0); }), "Invalid rational modulus.");
}

TEST(RationalArithmetic, InversePowers) {
  EXPECT_EQ(r(-3, 2).invert(), r(-2, 3));
  EXPECT_EQ(r(-3, 2).invert().denominator(), 3);
  EXPECT_EQ(rational_power(r(-2, 3), -3), r(-27, 8));
  EXPECT_EQ(rational_power(r(-2, 3), 2), r(4, 9));
  EXPECT_EQ(rational_power(r(-2, 3), -1), r(-3, 2));
  EXPECT_EQ(rational_power(r(5, 7), 0), r(1, 1));
  EXPECT_EQ(rational_power(r(0, 1), 3), r(0, 1));
  EXPECT_EQ(rational_power(r(1, 2), 62), r(1, kTwo62));
  EXPECT_EQ(thrown_message([] { rational_power(r(0, 1), -1); }), "Invalid rational power.");
  EXPECT_EQ(thrown_message([] { rational_power(r(0, 1), -4); }), "Invalid rational power.");
  EXPECT_EQ(thrown_message([] { rational_power(r(1, 2), 63); }), "Invalid rational power.");
}

TEST(RationalArithmetic, Comparisons) {
  EXPECT_EQ(r(-1, 2).compare(r(0, 1)), -1);
  EXPECT_EQ(r(1, 2).compare(r(0, 1)), 1);
  EXPECT_EQ(r(0, 1).compare(r(-5, 1)), 1);
  EXPECT_EQ(r(0, 1).compare(r(0, 1)), 0);
  EXPECT_EQ(r(-1, 2).compare(r(-1, 3)), -1);
  EXPECT_EQ(r(-1, 3).compare(r(-1, 2)), 1);
  EXPECT_EQ(r(2, 3).compare(r(3, 4)), -1);
  EXPECT_EQ(r(-2, 3).compare(r(3, 4)), -1);
  EXPECT_TRUE(rational_less(r(-1, 2), r(-1, 3)));
  EXPECT_FALSE(rational_less(r(1, 3), r(1, 3)));
  EXPECT_TRUE(rational_less(r(kTwo62 - 1, kTwo62), r(1, 1)));
  EXPECT_TRUE(r(5, 2).less_than_integer(3));
  EXPECT_FALSE(r(-5, 2).less_than_integer(-3));
  EXPECT_TRUE(r(-5, 2).greater_than_integer(-3));

  // Cross products overflow and the doubles are equal: the order cannot be decided.
  const Rational a = r(kTwo62 + 1, kTwo62), b = r(kTwo62 + 2, kTwo62 + 1);
  EXPECT_EQ(thrown_message([&] { rational_less(a, b); }), "Invalid rational comparison.");
  EXPECT_EQ(thrown_message([&] { a.compare(b); }), "Invalid rational comparison.");
  EXPECT_FALSE(nothrow_rational_less(n(kTwo62 + 1, kTwo62), n(kTwo62 + 2, kTwo62 + 1)));
}

TEST(RationalArithmetic, WritingIsOneField) {
  EXPECT_EQ(text(r(3, 1)), "3");
  EXPECT_EQ(text(r(-3, 4)), "-3/4");
  std::ostringstream out;
  out << std::setw(8);
  write_rational(out, r(-3, 4));
  EXPECT_EQ(out.str(), "    -3/4");
  std::ostringstream left;
  left << std::left << std::setw(6);
  write_nothrow_rational(left, n(1, 2));
  EXPECT_EQ(left.str(), "1/2   ");
}

TEST(NothrowRational, NullSpreadsAndOrdersFirst) {
  const Nothrow_Rational null = Nothrow_Rational::null();
  EXPECT_TRUE(n(3, 0).is_null());
  EXPECT_EQ(n(0, -4), n(0, 1));
  EXPECT_TRUE((Nothrow_Rational(null) += n(1, 2)).is_null());
  EXPECT_TRUE((n(1, 2) += null).is_null());
  EXPECT_TRUE((n(1, 2) *= null).is_null());
  EXPECT_TRUE(nothrow_rational_less(null, n(-5, 1)));
  EXPECT_FALSE(nothrow_rational_less(n(-5, 1), null));
  EXPECT_FALSE(nothrow_rational_less(null, null));
  EXPECT_EQ(null.compare(null), 0);
  EXPECT_EQ(null.compare(n(-5, 1)), -1);
  EXPECT_EQ(n(-5, 1).compare(null), 1);
  EXPECT_TRUE(null.less_than_integer(-100));
  EXPECT_FALSE(null.greater_than_integer(-100));
  EXPECT_EQ(text(null), "0/0");
}

TEST(NothrowRational, FailuresGiveNull) {
  EXPECT_TRUE((n(-kTwo62, 1) *= n(4, 1)).is_null());
  EXPECT_TRUE(n(-kTwo62, 1).multiply_integer(4).is_null());
  EXPECT_TRUE((n(1, 2) %= n(0, 1)).is_null());
  EXPECT_TRUE(n(1, 2).modulus_integer(0).is_null());
  EXPECT_TRUE(n(0, 1).invert().is_null());
  EXPECT_TRUE((n(kTwo62, 1) += n(kTwo62, 1)).is_null());
  EXPECT_TRUE(n(kTwo62, 1).add_integer(kTwo62).is_null());
  EXPECT_TRUE(nothrow_rational_power(n(0, 1), -1).is_null());
  EXPECT_TRUE(nothrow_rational_power(n(3, 1), 40).is_null());
  EXPECT_EQ(nothrow_rational_power(n(-2, 3), -3), n(-27, 8));
  EXPECT_EQ(nothrow_rational_subtract(n(1, 2), n(1, 3)), n(1, 6));
  EXPECT_TRUE(nothrow_rational_subtract(n(1, 2), Nothrow_Rational::null()).is_null());
  EXPECT_EQ(nothrow_integer_minus_rational(2, n(3, 2)), n(1, 2));
  EXPECT_EQ(nothrow_integer_minus_rational(2, n(4, 2)), n(0, 1));
  EXPECT_TRUE(nothrow_integer_minus_rational(kTwo62, n(1, 4)).is_null());
  EXPECT_EQ(n(-3, 2).invert(), n(-2, 3));
  EXPECT_EQ(n(2, 3).compare(n(3, 4)), -1);
  EXPECT_EQ(n(-2, 3).compare(n(-3, 4)), 1);
}

}  // namespace
