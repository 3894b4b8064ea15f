// Printing conventions and the shared message builders.
#include <gtest/gtest.h>

#include <sstream>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "options.h"

namespace {

template <class Fn>
std::string text_of(Fn write) {
  std::ostringstream out;
  write(out);
  return out.str();
}

// An assignment prints its own parentheses.
class Test_Assignment : public Node_Of<Test_Assignment, Number_Expression> {
 public:
  static constexpr const char* state_name = "=";
  using Node_Of::Node_Of;
  bool is_assignment() const override { return true; }
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return number_; }
  std::ostream& print(std::ostream& out) const override { return out << "(r0=" << number_ << ")"; }
};

TEST(ExprPrinting, NumberOperands) {
  struct Case {
    int64_t value;
    bool bracket, show_zero;
    const char* text;
  } cases[] = {{-3, false, false, "[-3]"}, {0, false, false, "~"}, {0, false, true, "0"},
               {7, false, false, "7"},     {7, true, false, "[7]"}, {0, true, false, "[~]"}};
  for (const Case& c : cases)
    EXPECT_EQ(text_of([&](std::ostream& out) { print_number_operand(out, c.value, c.bracket, c.show_zero); }),
              c.text);
}

TEST(ExprPrinting, OperandsAndTypedItems) {
  const Constant_Expr five(5);
  const Test_Assignment assign(2);
  const Constant_List values({1, 2});
  EXPECT_EQ(text_of([&](std::ostream& out) { print_operand(out, five); }), "[5]");
  EXPECT_EQ(text_of([&](std::ostream& out) { print_operand(out, assign); }), "(r0=2)");
  EXPECT_EQ(text_of([&](std::ostream& out) { print_operand(out, assign, 0, true); }), "[(r0=2)]");
  EXPECT_EQ(text_of([&](std::ostream& out) { print_list_operand(out, values, 'l'); }), "~l[{1,2}]");

  const bool parseopt = Parameters::parseopt;
  EXPECT_EQ(text_of([&](std::ostream& out) { print_typed_operand(out, Print_Item("(r", true)); }), "(r");
  Parameters::parseopt = true;
  EXPECT_EQ(text_of([&](std::ostream& out) { print_typed_operand(out, Print_Item("(r", true)); }), "$(r");
  EXPECT_EQ(text_of([&](std::ostream& out) { print_typed_operand(out, Print_Item("(r")); }), "(r");
  EXPECT_EQ(text_of([&](std::ostream& out) { values.print(out); }), "${1,2}");
  const Expr_Ptr node = std::make_unique<Constant_Expr>(-1);
  EXPECT_EQ(text_of([&](std::ostream& out) { print_typed_operand(out, Print_Item(node, true)); }), "$[-1]");
  Parameters::parseopt = parseopt;
}

TEST(ExprPrinting, LeavesPrintInTheLanguage) {
  EXPECT_EQ(text_of([](std::ostream& out) { Constant_Expr(0).print(out); }), "0");
  EXPECT_EQ(text_of([](std::ostream& out) { Void_List(0).print(out); }), "void~");
  EXPECT_EQ(text_of([](std::ostream& out) { Void_List(3).print(out); }), "void3");
  EXPECT_EQ(text_of([](std::ostream& out) { Finish_List(2).print(out); }), "finish2");
  EXPECT_EQ(text_of([](std::ostream& out) { Constant_List({}).print(out); }), "{}");
  EXPECT_EQ(text_of([](std::ostream& out) { Constant_List({1, -20, 3}).print(out); }), "{1,-20,3}");
  EXPECT_EQ(text_of([](std::ostream& out) { Real_Finish().print(out); }), "finish");
  EXPECT_EQ(text_of([](std::ostream& out) { String_Void().print(out); }), "void");
}

TEST(ExprPrinting, NumberListsWrapAtTheWrapWidth) {
  const uint64_t width = Parameters::wrap_width;
  Parameters::wrap_width = 10;
  const std::vector<int64_t> values{1, 22, 333, 4444};
  EXPECT_EQ(text_of([&](std::ostream& out) { print_number_list(out, "u1=", values.begin(), values.end(), false); }),
            "u1={1,22,333,4444}");
  // Columns: "u1={" is 4; "1," 6, "22," 9, "333," 13 > 10 breaks before 333 (column 8), and
  // "4444" reaches 12 and breaks again.
  EXPECT_EQ(text_of([&](std::ostream& out) { print_number_list(out, "u1=", values.begin(), values.end(), true); }),
            "u1={1,22,\n    333,\n    4444}\n");
  // A last line that reaches the width puts the closing brace on a line of its own.
  const std::vector<int64_t> wide{1234567};
  EXPECT_EQ(text_of([&](std::ostream& out) { print_number_list(out, "ab", wide.begin(), wide.end(), true); }),
            "ab{1234567\n  }\n");
  const std::vector<int64_t> none;
  EXPECT_EQ(text_of([&](std::ostream& out) { print_number_list(out, "", none.begin(), none.end(), true); }), "{}\n");
  Parameters::wrap_width = width;
}

TEST(ExprHelpers, Messages) {
  struct Case {
    std::string actual, expected;
  } cases[] = {
      {invalid_variable_message('l', 10), "Invalid variable l."},
      {invalid_variable_message('@', 3), "Invalid variable @3."},
      {invalid_variable_message(0, 3), "Invalid variable."},
      {invalid_multi_variable_message('x', {1, 0, 2}), "Invalid variable x102."},
      {invalid_variable_number_message('l', -1), "Invalid variable l."},
      {invalid_variable_number_message('l', 12), "Invalid variable l12."},
      {invalid_constant_digit_message('#', 10), "Invalid constant."},
      {invalid_constant_digit_message('u', 4), "Invalid constant u4."},
      {exact_mode_message("", false, "Function "), "Function is not allowed in exact mode."},
      {exact_mode_message("@=", true, "Operator "), "Operator @= cannot be used in that way in exact mode."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  try {
    throw_operator_exact_mode_error("@=", true);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Operator @= cannot be used in that way in exact mode.");
  }
}

}  // namespace
