// The real array: swaps, ends, element-wise operations stopping at the first bad value, the
// element at r<d>, reset and the state block with both copies.
#include "real_array.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "options.h"
#include "storage.h"

namespace {

using Reals = std::vector<double>;

class Real_Array : public ::testing::Test {
 protected:
  void SetUp() override { clear_stores(); }
  void TearDown() override {
    clear_stores();
    Parameters::reset_real_array = true;
  }
};

template <class Call>
std::string failure(Call call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST_F(Real_Array, SwapsAndTakesItsEnds) {
  real_array_ = {1.5, 2.5, 3.5};
  EXPECT_EQ(real_array_swap(-1, 0), 1);
  EXPECT_EQ(real_array_, (Reals{3.5, 2.5, 1.5}));
  EXPECT_EQ(real_array_swap(4, 1), 0);
  EXPECT_EQ(real_array_first(), 3.5);
  EXPECT_EQ(real_array_last(), 1.5);
  real_array_ = {1.5};
  EXPECT_EQ(real_array_pop(), 1.5);
  EXPECT_TRUE(real_array_.empty());
  for (auto call : {+[] { real_array_pop(); }, +[] { real_array_first(); }, +[] { real_array_last(); }})
    EXPECT_EQ(failure(call), "Empty real array.");
  EXPECT_EQ(failure([] { real_array_swap(0, 0); }), "Invalid array length.");
  EXPECT_EQ(failure([] { real_array_element(0); }), "Invalid use of real array.");
}

TEST_F(Real_Array, ElementAtTheVariableModuloTheSize) {
  real_array_ = {1.0, 2.0, 3.0};
  integer_variables_[4] = -1;
  EXPECT_EQ(real_array_element(4), 3.0);
  real_array_element(4) = 7.0;
  integer_variables_[4] = 5;
  EXPECT_EQ(real_array_element(4), 7.0);
}

TEST_F(Real_Array, ElementWiseOperationsStopAtTheFirstBadValue) {
  struct Case {
    double (*operation)(double);
    double x;
    Reals before, after;
    const char* message;
  };
  const Case cases[] = {
      {real_array_add, 1.0, {1.0, -2.0}, {2.0, -1.0}, ""},
      {real_array_subtract, 1.0, {1.0, -2.0}, {0.0, -3.0}, ""},
      {real_array_difference, 1.0, {1.0, -2.0}, {0.0, 3.0}, ""},
      {real_array_divide, 2.0, {1.0, -2.0}, {0.5, -1.0}, ""},
      {real_array_modulo, -2.0, {-3.0}, {1.0}, ""},
      {real_array_multiply, 1e300, {1e300, 1.0}, {1e300, 1.0}, "Invalid real number."},
      {real_array_multiply, 1e300, {1.0, 1e300}, {1e300, 1e300}, "Invalid real number."},
      {real_array_divide, 0.0, {1.0}, {1.0}, "Invalid division."},
      {real_array_modulo, 0.0, {1.0}, {1.0}, "Invalid modulus."},
      {real_array_add, 5.0, {}, {}, ""},
  };
  for (const Case& c : cases) {
    real_array_ = c.before;
    EXPECT_EQ(failure([&] { EXPECT_EQ(c.operation(c.x), c.x); }), c.message);
    EXPECT_EQ(real_array_, c.after) << c.x;
  }
}

// A result that is not finite is the evaluation's own failure (a runtime error, which the
// evaluation loop counts as an error result), not an internal fault of the program.
TEST_F(Real_Array, NonFiniteResultsAreEvaluationErrors) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::pair<double (*)(double), double> cases[] = {
      {real_array_multiply, 1e300}, {real_array_add, infinity}, {real_array_subtract, -infinity},
      {real_array_difference, std::numeric_limits<double>::quiet_NaN()}, {real_array_divide, 1e-300}};
  for (const auto& [operation, x] : cases) {
    real_array_ = {1e10};
    EXPECT_THROW(operation(x), std::runtime_error) << x;
    EXPECT_EQ(real_array_, (Reals{1e10})) << x;
  }
}

TEST_F(Real_Array, ResetsAndKeepsBothCopiesInItsStateBlock) {
  define_real_array({0.5, 1.25});
  EXPECT_TRUE(real_array_referenced);
  real_array_add(1.0);
  reset_stores();
  EXPECT_EQ(real_array_, (Reals{0.5, 1.25}));
  real_array_.push_back(0.1);
  std::stringstream file;
  write_real_array_state(file);
  clear_real_array();
  read_real_array_state(file);
  EXPECT_TRUE(real_array_referenced);
  EXPECT_EQ(real_array_initial_, (Reals{0.5, 1.25}));
  EXPECT_EQ(real_array_, (Reals{0.5, 1.25, 0.1}));
  Parameters::reset_real_array = false;
  reset_stores();
  EXPECT_EQ(real_array_.size(), 3u);
  for (const char* bad : {"1\n-1\n", "1\n0\n2\n1.5\n", "1\n1\nx\n0\n"}) {
    std::stringstream in(bad);
    clear_real_array();
    EXPECT_THROW(read_real_array_state(in), std::logic_error) << bad;
    EXPECT_FALSE(real_array_referenced);
  }
  std::stringstream unused;
  write_real_array_state(unused);
  EXPECT_EQ(unused.str(), "0\n");
}

}  // namespace
