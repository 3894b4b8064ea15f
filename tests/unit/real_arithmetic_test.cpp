#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "real_arithmetic.h"
#include "options.h"
#include "output_streams.h"
#include "expr_root.h"
#include "state.h"
#include "standin_builtin_messages.h"

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_value = std::numeric_limits<double>::infinity();
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

// Expects the call to throw exactly the exception type with exactly the text.
template <class Exception, class Call>
void expect_failure(Call call, const std::string& text) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected: " << text;
  } catch (const Exception& e) {
    EXPECT_EQ(e.what(), text);
  }
}

struct Parameters_Guard {
  Parameters_Guard() { reset(); }
  ~Parameters_Guard() { reset(); }
  static void reset() {
    Parameters::precision_figures = 0;
    Parameters::precision_plus = false;
    Parameters::fixed_figures = 0;
    Parameters::fixed_plus = false;
    Parameters::epsilon = 0.000001;
    Parameters::title_text.clear();
  }
};

}  // namespace

TEST(CheckedReals, NanAndForbiddenInfinitiesAreLogicErrors) {
  check_real_number(1.5);
  check_real_number(inf_value, true);
  expect_failure<std::logic_error>([] { check_real_number(nan_value, true); }, "Invalid real number.");
  expect_failure<std::logic_error>([] { check_real_number(-inf_value); }, "Invalid real number.");
  const std::vector<double> values{1, 2, nan_value};
  expect_failure<std::logic_error>([&] { check_real_vector(values); }, "Invalid real number.");
  expect_failure<std::logic_error>([] { real_to_bool(nan_value); }, "Invalid real number.");
  expect_failure<std::logic_error>([] { real_sign(nan_value); }, "Invalid real number.");
  expect_failure<std::logic_error>([] { real_round_to_integer(nan_value); }, "Invalid real number.");
  expect_failure<std::logic_error>([] { real_floor_to_integer(nan_value); }, "Invalid real number.");
  EXPECT_EQ(real_sign(-0.5), -1);
  EXPECT_EQ(real_sign(0.0), 0);
  EXPECT_FALSE(real_is_finite(inf_value));
  EXPECT_FALSE(real_is_finite(nan_value));
}

TEST(CheckedReals, ConversionsToIntegers) {
  const double two63 = 9223372036854775808.0;
  EXPECT_EQ(real_floor_to_integer(-2.5), -3);
  EXPECT_EQ(real_ceil_to_integer(-2.5), -2);
  EXPECT_EQ(real_floor_to_integer(two63), largest);
  EXPECT_EQ(real_ceil_to_integer(-two63), -largest);
  expect_failure<std::runtime_error>([] { real_floor_to_integer(1e19); }, "Invalid use of function floor.");
  expect_failure<std::runtime_error>([] { real_ceil_to_integer(1e19); }, "Invalid use of function ceil.");
  expect_failure<std::runtime_error>([] { real_ceil_to_integer(-inf_value); }, "Invalid use of function ceil.");
  EXPECT_EQ(real_round_to_integer(1e19), largest);
  EXPECT_EQ(real_round_to_integer(-1e19), -largest);
  EXPECT_EQ(real_round_to_integer(-2.5), -3);
  EXPECT_EQ(real_round_to_integer(2.5), 3);
  EXPECT_EQ(real_round_to_integer(2.4999), 2);
}

TEST(CheckedReals, DivisionModulusRootAndLogarithm) {
  EXPECT_EQ(real_modulus(-1, 3), 2);
  EXPECT_EQ(real_modulus(-1, -3), 2);
  EXPECT_EQ(real_modulus(7.5, 2), 1.5);
  expect_failure<std::runtime_error>([] { real_modulus(1, 0); }, "Invalid modulus.");
  expect_failure<std::runtime_error>([] { real_divide(1, -0.0); }, "Invalid division.");
  EXPECT_EQ(real_divide(1, 4), 0.25);
  expect_failure<std::runtime_error>([] { real_sqrt(-1e-300); }, "Invalid square root.");
  expect_failure<std::runtime_error>([] { real_log(0); }, "Invalid logarithm.");
  EXPECT_EQ(real_log(1), 0);
}

TEST(CheckedReals, FunctionsThatNameThemselves) {
  struct Case {
    const char* name;
    std::function<double()> call;
  };
  const std::vector<Case> failing{
      {"asin", [] { return real_asin(1.5); }},    {"acos", [] { return real_acos(-1.0001); }},
      {"acosh", [] { return real_acosh(0.5); }},  {"atanh", [] { return real_atanh(1); }},
      {"sinh", [] { return real_sinh(1000); }},   {"cosh", [] { return real_cosh(-1000); }},
      {"exp", [] { return real_exp(800); }},      {"exp", [] { return real_exp(720); }},
  };
  for (const Case& c : failing)
    expect_failure<std::runtime_error>([&] { c.call(); }, std::string("Invalid use of function ") + c.name + ".");
  EXPECT_EQ(real_exp(0), 1);
  EXPECT_EQ(real_exp(-800), 0);
  EXPECT_TRUE(std::isfinite(real_exp(709)));
  EXPECT_EQ(real_exp(1), 2.718281828459045);  // computed directly, not as a reciprocal
  EXPECT_DOUBLE_EQ(real_asin(1), std::asin(1.0));
  EXPECT_DOUBLE_EQ(real_atanh(0.5), std::atanh(0.5));
  EXPECT_DOUBLE_EQ(real_tan(0.5), std::tan(0.5));
}

TEST(CheckedReals, Powers) {
  const std::string message = "Invalid pow.";
  EXPECT_EQ(real_pow(0, 0, message), 1);
  EXPECT_EQ(real_pow(0, 3, message), 0);
  EXPECT_EQ(real_pow(4, 0.5, message), 2);
  EXPECT_EQ(real_pow(4, -0.5, message), 0.5);
  EXPECT_EQ(real_pow(10, 3, message), 1000);  // exact, not 999.9999999999998
  EXPECT_EQ(real_pow(1, 1e300, message), 1);
  expect_failure<std::runtime_error>([&] { real_pow(0, -1, message); }, message);
  expect_failure<std::runtime_error>([&] { real_pow(-1, 2, message); }, message);
  expect_failure<std::runtime_error>([&] { real_pow(10, 400, message); }, message);
  expect_failure<std::runtime_error>([&] { real_pow(0.1, -400, message); }, message);
  EXPECT_EQ(real_pow(0.1, 400, message), 0);

  EXPECT_EQ(real_pow_integer(-2, 3), -8);
  EXPECT_EQ(real_pow_integer(-2, 4), 16);
  EXPECT_EQ(real_pow_integer(2, -2), 0.25);
  EXPECT_EQ(real_pow_integer(10, 3), 1000);
  EXPECT_EQ(real_pow_integer(0.1, 400), 0);
  EXPECT_EQ(real_pow_integer(5, 0), 1);
  EXPECT_EQ(real_pow_integer(-1, largest), -1);  // the parity of a huge exponent is kept
  expect_failure<std::runtime_error>([] { real_pow_integer(10, 400); }, "Invalid power.");
  expect_failure<std::runtime_error>([] { real_pow_integer(0.1, -400); }, "Invalid power.");
  expect_failure<std::runtime_error>([] { real_pow_integer(0, -1); }, "Invalid power.");
}

TEST(CheckedReals, Roots) {
  EXPECT_EQ(real_root(3, -8), -2);
  EXPECT_EQ(real_root(-2, 4), 0.5);
  EXPECT_EQ(real_root(2, 2), 1.4142135623730951);  // correctly rounded
  EXPECT_EQ(real_root(3, 27), 3);  // exact where the library's cube root is an ulp off
  EXPECT_EQ(real_root(3, 125), 5);
  EXPECT_EQ(real_root(5, 1e20), 10000);
  EXPECT_EQ(real_root(-3, 8), 0.5);
  EXPECT_NEAR(real_root(3, 10), 2.154434690031884, 1e-15);
  EXPECT_EQ(real_root(-3, -8), -0.5);
  EXPECT_EQ(real_root(5, 0), 0);
  EXPECT_EQ(real_root(7, 1), 1);
  for (auto [n, x] : std::vector<std::pair<std::int64_t, double>>{{2, -4}, {0, 5}, {-2, 0}, {-1, 1e-310}})
    expect_failure<std::runtime_error>([n = n, x = x] { real_root(n, x); }, "Invalid root.");
}

TEST(CheckedReals, Factorials) {
  EXPECT_DOUBLE_EQ(real_factorial(5), 120);
  EXPECT_DOUBLE_EQ(real_factorial(0.5), std::sqrt(std::acos(-1.0)) / 2);
  EXPECT_NEAR(log_factorial(100), 363.73937555556347, 1e-9);
  for (double x : {-1.0, -2.0, 200.0})
    expect_failure<std::runtime_error>([&] { real_factorial(x); }, "Invalid factorial.");
  expect_failure<std::runtime_error>([] { log_factorial(-1); }, "Invalid factorial.");
}

TEST(CheckedReals, Distributions) {
  EXPECT_NEAR(gauss_inverse_cdf(0.5), 0, 1e-300);
  EXPECT_NEAR(gauss_inverse_cdf(0.975), 1.959963984540054, 1e-14);
  EXPECT_NEAR(gauss_inverse_cdf(0.025), -1.959963984540054, 1e-14);
  EXPECT_NEAR(gauss_inverse_cdf(1e-10), -6.361340902404056, 1e-12);
  for (double p : {0.0, 1.0, -0.5})
    expect_failure<std::runtime_error>([&] { gauss_inverse_cdf(p); }, "Invalid distribution.");
  // One degree of freedom at 3.841458820694124 is the 95% point.
  EXPECT_NEAR(chi_square_cdf(1, 3.841458820694124, false), 0.95, 1e-12);
  EXPECT_NEAR(chi_square_cdf(1, 3.841458820694124, true), 0.05, 1e-12);
  EXPECT_NEAR(chi_square_cdf(2, 2, false), 1 - std::exp(-1.0), 1e-14);
  expect_failure<std::runtime_error>([] { chi_square_cdf(-1, 1, false); }, "Invalid distribution.");
  expect_failure<std::runtime_error>([] { chi_square_cdf(1, -1, true); }, "Invalid distribution.");
}

TEST(CheckedReals, EpsilonEqual) {
  Parameters_Guard guard;
  EXPECT_TRUE(epsilon_equal(1e6, 1e6 + 0.5));
  EXPECT_FALSE(epsilon_equal(0, 1e-5));
  EXPECT_TRUE(epsilon_equal(0, 1e-6));
  Parameters::epsilon = 0.5;
  EXPECT_TRUE(epsilon_equal(0, 0.5));
}

TEST(CheckedReals, RealStringWidthFollowsOutputOptions) {
  Parameters_Guard guard;
  EXPECT_EQ(real_string_width(false), 13);
  EXPECT_EQ(real_string_width(true), 24);
  Parameters::precision_figures = 10;
  EXPECT_EQ(real_string_width(false), 17);
  Parameters::precision_plus = true;
  EXPECT_EQ(real_string_width(false), 24);
  Parameters::fixed_figures = 2;
  EXPECT_EQ(real_string_width(true), largest);
}

TEST(CheckedReals, HeaderIsPrintedOnce) {
  Parameters_Guard guard;
  reset_output_streams();  // the header goes to std::cout, whatever an earlier test left
  std::ostringstream captured;
  std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
  print_header_once();  // empty title: nothing, and still ready to print
  const std::string before = captured.str();
  Parameters::title_text = "My title";
  print_header_once();
  const std::string after_first = captured.str();
  print_header_once();
  const std::string after_second = captured.str();
  std::cout.rdbuf(saved);
  EXPECT_EQ(before, "");
  EXPECT_NE(after_first.find("My title\n"), std::string::npos);
  EXPECT_EQ(after_first.substr(after_first.size() - 2), "\n\n");
  EXPECT_EQ(after_second, after_first);
}
