// Printing of the stores: the label rule, each member kind, the array and real array with their
// in-use rule and wrap layout, and the state printed after an evaluation.
#include "store_printers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "array_store.h"
#include "options.h"
#include "output_format.h"
#include "real_array.h"
#include "storage.h"

namespace {

class Store_Printers : public ::testing::Test {
 protected:
  void SetUp() override { clear_stores(); }
  void TearDown() override {
    clear_stores();
    Parameters::wrap_width = 80;
    Parameters::variables = Parameters::variables_plus = Parameters::array = false;
    Parameters::rarray = Parameters::rarray_plus = false;
  }
};

TEST_F(Store_Printers, LabelShowsOnceThenKeepsItsLastThreeCharacters) {
  define_integer_constant(4, -2);
  define_integer_constant(1, 5);
  std::string label = "Constants   - ";
  ASSERT_EQ(label.size(), 14u);
  std::ostringstream out;
  EXPECT_TRUE(print_constants(out, label));
  EXPECT_EQ(out.str(), "Constants   - c1 = 5\n" + std::string(11, ' ') + " - c4 = -2\n");
  EXPECT_EQ(label, std::string(11, ' ') + " - ");
}

TEST_F(Store_Printers, ConstantsAndVariablesInTheirOrder) {
  const std::vector<int64_t> u{1, 2, 3};
  define_list_constant(2, u.data(), u.data() + u.size());
  define_list_variable(0, u.data(), u.data() + 2);
  define_string_constant(1, "hi");
  define_integer_variable(9, 7);
  std::ostringstream out;
  std::string label;
  EXPECT_TRUE(print_constants(out, label));
  EXPECT_EQ(out.str(), "s0 = 2\nk2 = 3\nu2 = {1,2,3}\ny1 = " + escape_string_literal("hi") + "\n");
  out.str("");
  EXPECT_TRUE(print_variables(out, label, false));
  EXPECT_EQ(out.str(), "r9 = 7\nv0 = {1,2}\n");
  clear_stores();
  EXPECT_FALSE(print_variables(out, label, false));
  EXPECT_FALSE(print_constants(out, label));
}

TEST_F(Store_Printers, ArraysPrintOnlyWhenInUse) {
  std::ostringstream out;
  std::string label = "q  = ";
  print_array(out, label, true);
  print_real_array(out, label, true);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(label, "q  = ");
  define_array({});
  print_array(out, label, true);
  EXPECT_EQ(out.str(), "q  = {}\n");
  EXPECT_EQ(label, "     ");
  define_real_array({1.5, -0.25});
  out.str("");
  label = "rq = ";
  print_real_array(out, label, false);
  EXPECT_EQ(out.str(), "rq = {1.5,-0.25}");
  out.str("");
  print_debug_real_array(out);
  EXPECT_EQ(out.str(), "{1.5,-0.25}");
}

TEST_F(Store_Printers, ArrayWrapsUnderItsLabel) {
  Parameters::wrap_width = 50;
  std::vector<int64_t> values;
  for (int64_t i = 0; i < 20; ++i) values.push_back(100000 + i);
  define_array(values);
  std::ostringstream out;
  std::string label = "q  = ";
  print_array_named(out, label);
  std::istringstream lines(out.str());
  std::string line;
  size_t count = 0, elements = 0;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 50u) << line;
    EXPECT_EQ(line.substr(0, 6), count == 0 ? "q  = {" : "      ") << line;
    for (char c : line) elements += c == ',';
    ++count;
  }
  EXPECT_EQ(elements, 19u);
  EXPECT_GT(count, 2u);
  EXPECT_EQ(out.str().back(), '\n');
}

TEST_F(Store_Printers, EvaluationStateFollowsTheOptionsOrForce) {
  define_real_variable(3, 1.0 / 3.0);
  define_array({4, 5});
  define_real_array({0.5});
  std::ostringstream out;
  print_evaluation_state(out, false);
  EXPECT_EQ(out.str(), "");
  print_evaluation_state(out, true);
  std::ostringstream full;
  write_real(full, 1.0 / 3.0, true);
  EXPECT_EQ(out.str(), "x3 = " + full.str() + "\nq  = {4,5}\nrq = {0.5}\n");
  Parameters::array = true;
  out.str("");
  print_evaluation_state(out, false);
  EXPECT_EQ(out.str(), "q  = {4,5}\n");
}

}  // namespace
