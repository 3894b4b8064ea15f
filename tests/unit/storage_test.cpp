// The numbered stores: definitions and their messages, list lengths, clamping, loop levels,
// reset, and the state-file blocks.
#include "storage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "options.h"

namespace {

class Stores : public ::testing::Test {
 protected:
  void SetUp() override { clear_stores(); }
  void TearDown() override {
    clear_stores();
    Parameters::noreset = false;
    Parameters::reset_variables = true;
  }
};

std::string failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

TEST_F(Stores, RedefinitionsFailWithTheStoreMessageAndChangeNothing) {
  const std::vector<int64_t> list{1, 2};
  struct Case {
    std::function<void()> define;
    const char* message;
  } cases[] = {
      {[] { define_integer_constant(3, 7); }, "Invalid constant c3."},
      {[&] { define_list_constant(3, list.data(), list.data() + 2); }, "Invalid constant u3."},
      {[] { define_real_constant(3, 0.5); }, "Invalid constant b3."},
      {[] { define_string_constant(3, "a"); }, "Invalid constant y3."},
      {[] { define_integer_variable(3, 7); }, "Invalid variable r3."},
      {[] { define_real_variable(3, 0.5); }, "Invalid variable x3."},
      {[] { define_string_variable(3, "a"); }, "Invalid variable t3."},
  };
  for (const Case& c : cases) {
    c.define();
    EXPECT_EQ(failure(c.define), c.message);
  }
  EXPECT_EQ(integer_constants_[3], 7);
  EXPECT_EQ(integer_variables_initial_[3], 7);
  // A list variable may be defined again with the same length only.
  define_list_variable(3, list.data(), list.data() + 2);
  define_list_variable(3, list.data(), list.data() + 2);
  EXPECT_EQ(failure([&] { define_list_variable(3, list.data(), list.data() + 1); }), "Invalid variable v3.");
  EXPECT_EQ(failure([] { define_real_constant(4, std::nan("")); }), "Invalid real number.");
  EXPECT_FALSE(real_constants_defined_ & (1u << 4));
}

TEST_F(Stores, AnEmptyListConstantIsUndefined) {
  const std::vector<int64_t> list{1, 2};
  define_list_constant(3, list.data(), list.data());
  define_list_constant(3, list.data(), list.data() + 2);
  EXPECT_EQ(list_constants_[3], list);
}

TEST_F(Stores, SeveralConstantDigitsAreDefinedTogether) {
  check_constants_unset({1, 2}, {10, 20});
  EXPECT_EQ(integer_constants_[2], 20);
  EXPECT_EQ(failure([] { check_constants_unset({3, 2}, {0, 0}); }), "Invalid constant c32.");
  EXPECT_FALSE(integer_constants_defined_ & (1u << 3));
}

TEST_F(Stores, ListVariableLengths) {
  list_variable(3, 4, false, false);
  EXPECT_EQ(list_variables_[3].size(), 4u);
  EXPECT_EQ(list_variables_initial_[3].size(), 4u);
  list_variable(3, 0, true, false);
  EXPECT_EQ(failure([] { list_variable(3, 5, false, false); }), "Invalid list v3 length.");
  EXPECT_EQ(failure([] { list_variable(4, 0, true, false); }), "Unknown or invalid list v4 length.");
  list_variable(3, 4, false, true);
  EXPECT_EQ(failure([] { list_variable(3, 4, false, true); }), "Invalid list v3 length.");
  EXPECT_EQ(failure([] { check_multi_list_lengths({1, 2}, {3}, false, false); }), "Invalid list v12 length.");
}

TEST_F(Stores, ClampingPartPushAndPop) {
  list_variable(1, 2, false, false);
  integer_variables_[0] = -2;
  EXPECT_EQ(part_push(1, 0, 9), 9);
  EXPECT_EQ(list_variables_[1][0], 9);
  EXPECT_EQ(integer_variables_[0], 1);
  integer_variables_[0] = 7;
  EXPECT_EQ(failure([] { part_push(1, 0, 1); }), "Invalid list length.");
  integer_variables_[0] = 3;
  list_variables_[1] = {5, 6};
  EXPECT_EQ(part_pop(1, 0), 6);
  EXPECT_EQ(integer_variables_[0], 1);
  integer_variables_[0] = 0;
  EXPECT_EQ(failure([] { part_pop(1, 0); }), "Invalid list length.");
  EXPECT_EQ(set_variable_clamped_unsigned(1, 0, -1), 2);
  EXPECT_EQ(set_variable_clamped(1, 0, -5), 0);
  integer_variables_[2] = 9;
  EXPECT_EQ(clamp_variable_to_list_length(1, 2), 2);
  EXPECT_EQ(integer_variables_[2], 2);
}

TEST_F(Stores, WrappedConstantElementsAndLoopLevels) {
  const std::vector<int64_t> list{4, 5, 6};
  define_list_constant(2, list.data(), list.data() + 3);
  integer_variables_[1] = -1;
  EXPECT_EQ(list_variable_element_wrapped(2, 1), 6);
  EXPECT_EQ(failure([] { list_variable_element_wrapped(3, 1); }), "Invalid modulus.");
  loop_index_stack = {10, 11, 12};
  EXPECT_EQ(constant_element(0), 10);
  EXPECT_EQ(failure([] { constant_element(3); }), "Invalid variable l3.");
  EXPECT_EQ(failure([] { constant_element(-1); }), "Invalid variable l.");
  // Inside a user-function call the levels count from the call's first loop.
  loop_index_bases = {2};
  EXPECT_EQ(constant_element(0), 12);
  EXPECT_EQ(failure([] { constant_element(1); }), "Invalid variable l1.");
}

TEST_F(Stores, ResetRestoresInitialValuesUnlessSwitchedOff) {
  define_integer_variable(1, 5);
  save_stores();
  integer_variables_[1] = 9;
  reset_stores();
  EXPECT_EQ(integer_variables_[1], 5);
  Parameters::reset_variables = false;
  integer_variables_[1] = 9;
  reset_stores();
  EXPECT_EQ(integer_variables_[1], 9);
}

TEST_F(Stores, StateBlocksRoundTrip) {
  const std::vector<int64_t> list{-1, 2};
  define_integer_constant(2, -5);
  define_list_constant(0, list.data(), list.data() + 2);
  define_real_constant(9, 0.1);
  define_string_constant(1, "a\nb");
  define_integer_variable(4, 8);
  define_list_variable(5, list.data(), list.data() + 2);
  define_string_variable(0, "");
  integer_variables_[4] = 100;  // a value reached during a run: saved only with -noreset
  std::ostringstream out;
  write_constants_state(out);
  write_variables_state(out);
  EXPECT_EQ(out.str(),
            "1\n2\n-5\n1\n0\n2\n-1\n2\n1\n9\n0.1\n1\n1\n3\na\nb\n"
            "1\n4\n8\n1\n5\n2\n-1\n2\n0\n1\n0\n0\n");
  clear_stores();
  std::istringstream in(out.str());
  read_constants_state(in);
  read_variables_state(in);
  EXPECT_EQ(integer_constants_[2], -5);
  EXPECT_EQ(list_constants_[0], list);
  EXPECT_EQ(real_constants_[9], 0.1);
  EXPECT_EQ(string_constants_[1], "a\nb");
  EXPECT_EQ(integer_variables_[4], 8);
  EXPECT_EQ(list_variables_initial_[5], list);
  EXPECT_TRUE(string_variables_defined_ & 1u);
}

TEST_F(Stores, StateBlocksRefuseBadEntries) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"1\n10\n5\n", "Invalid digit."},
      {"2\n3\n5\n3\n6\n", "Invalid constant c3."},
      {"0\n1\n1\n-1\n", "Invalid state file: Invalid number."},               // negative list count
      {"0\n1\n1\n99999999999\n1\n", "Invalid state file: Invalid number."},  // list longer than the file
  };
  for (const Case& c : cases) {
    clear_stores();
    std::istringstream in(c.text);
    EXPECT_EQ(failure([&] { read_constants_state(in); }), c.message) << c.text;
  }
}

}  // namespace
