// The real grammar through the parse entries: numeric constants, prefix operators, limits,
// statement sequences, names, assignments, constant definitions and the grammar's errors.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "compile.h"
#include "expr_real.h"
#include "parse_real.h"
#include "parse_top.h"
#include "storage.h"
#include "test_printing.h"

namespace {

class Real_Grammar : public ::testing::Test {
 protected:
  void SetUp() override { clear_stores(); }
  void TearDown() override { clear_stores(); }

  // The real tree of a text under the main context; the text must be read whole.
  static Real_Ptr real_tree(const std::string& text) {
    Parse_Input input(text);
    Real_Ptr root;
    parse_real_expression_entry(root, input, false, MAIN_CONTEXT);
    EXPECT_EQ(input, "") << text;
    return root;
  }
  static double real_value(const std::string& text) {
    Real_Ptr root = real_tree(text);
    if (!root) return std::nan("");
    return root->evaluate();
  }
  // What the whole-input entry throws for a text, or "".
  static std::string real_grammar_failure(const std::string& text) {
    try {
      Parse_Input input(text);
      Expr_Ptr root;
      parse_full_expression_entry(root, input, false, MAIN_CONTEXT);
      if (root) root->evaluate();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }
  // The value of a whole-input text, compiled and optimised as a run does.
  static int64_t compiled_value(const std::string& text) {
    Compile_Result result;
    compile_expression(result, text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
    return result.root->evaluate();
  }
};

TEST_F(Real_Grammar, NumericConstantsAndPrefixOperators) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2.5e-3", 2.5e-3}, {"1_000.25", 1000.25}, {".5", 0.5},   {"5.", 5},     {"7e+2", 700},   {"007", 7},
      {"2e3", 2000},      {"2e-3", 0.002},       {"0.1", 0.1},  {"--2", 2},    {"-2.5", -2.5},  {"+1.5", 1.5},
      {"!0", 1},          {"!-0", 1},            {"!0.25", 0},  {"1;2;3", 3},  {"5?>3", 5},     {"4?<7.5", 4},
      {"-3?>-5?<-4", -4}, {"[3]", 3},            {"~l[{1,2,3}]", 3}, {"(2.5)", 2.5}, {"((-1))", -1},
      {"\"note\";2.5", 2.5}, {"~i[2]", 2},       {"[d1]", 1},   {"2_5e1_0", 25e10},
  };
  for (const auto& c : cases) EXPECT_EQ(real_value(c.text), c.value) << c.text;
  EXPECT_TRUE(std::signbit(real_value("-0")));
  EXPECT_EQ(printed(*real_tree("--2")), "(-(-2))");
  EXPECT_EQ(printed(*real_tree("1?<2?>3")), "((1?<2)?>3)");
}

TEST_F(Real_Grammar, TextAfterAConstantIsLeftUnread) {
  Parse_Input input("2ex");
  Real_Ptr root;
  parse_real_expression_entry(root, input, false, MAIN_CONTEXT);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->evaluate(), 2);
  EXPECT_EQ(input, "ex");
}

TEST_F(Real_Grammar, Errors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"~r[2e]", "Invalid constant."},
      {"~r[2e+]", "Invalid constant."},
      {"~r[2ex]", "Unexpected name ex."},
      {"~r[(]", "Invalid real term."},
      {"~r[.(2)]", "Invalid real term."},
      {"~r[(1]", "Missing )"},
      {"~r[[]]", "Invalid term."},
      {"~r[[1]", "Missing ]"},
      {"~r[1;]", "Invalid real term."},
      {"~r[-]", "Invalid real term."},
      {"~r[5?<]", "Invalid real term."},
      {"~r[\"a\"2]", "Missing ;"},
      {"~r[1e400]", "Invalid number."},
      {"~r[9223372036854775808.5]", "Invalid number."},
      {"~r[1e9223372036854775808]", "Invalid number."},
      {"~r[b2]", "Invalid constant b2."},
      {"~r[x12]", "Invalid variable x12."},
      {"~r[x1:=2]", "Operator := is not available yet."},
      {"~r[x1??=2]", "Operator ?\?= is not available yet."},
      {"~r[x12+=2]", "Operator += is not available yet."},
      {"b1:=0.5;b1:=1;1", "Invalid constant b1."},
      {"b1:=x1;1", "Invalid constant."},
      {"b1:=;1", "Invalid constant."},
      {"b1:=1e400;1", "Invalid number."},
      {"~r[^1~=]", "Invalid real term."},
  };
  for (const auto& c : cases) EXPECT_EQ(real_grammar_failure(c.text), c.message) << c.text;
}

// Deep nesting ends with the nesting message, not by exhausting the stack.
TEST_F(Real_Grammar, DeepNestingFailsCleanly) {
  for (const char* unit : {"(", "-", "!"}) {
    std::string text = "~r[";
    for (int k = 0; k < 100000; ++k) text += unit;
    text += "1]";
    EXPECT_EQ(real_grammar_failure(text), "Expression too deeply nested.") << unit;
  }
}

TEST_F(Real_Grammar, NamesAndDefinitions) {
  EXPECT_EQ(compiled_value("b1:=0.25;~r[b1?>0.2]"), 0);
  EXPECT_EQ(real_constants_[1], 0.25);
  clear_stores();
  EXPECT_EQ(compiled_value("b1:=b2:=2.5;~r[b1?>b2]"), 3);
  EXPECT_EQ(real_constants_[2], 2.5);
  clear_stores();
  EXPECT_EQ(compiled_value("c1:=3;~r[c1?<5]"), 3);
  clear_stores();
  EXPECT_EQ(compiled_value("~r[x1?>-0.5]"), 0);
  EXPECT_EQ(printed(*real_tree("x3?>r3")), "(x3?>real(r3))");
}

// Operators, statements and names through the compile entry, optimised as a run does; ~r[...]
// rounds halves away from zero.
TEST_F(Real_Grammar, OperatorValuesThroughTheCompileEntry) {
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"~r[2*3+4]", 10},
      {"~r[1-2-3]", -4},
      {"~r[--2]", 2},
      {"~r[1;2;3]", 3},
      {"~r[10*(7.5%-2)]", 15},
      {"~r[10*(-7.5%2)]", 5},
      {"~r[3~5]", 2},
      {"~r[(2.5&-1.0)+(0.0|3.0)+(1.0^2.0)]", 2},
      {"~r[5?>3]", 5},
      {"~r[1_000.5*2]", 2001},
      {"~r[5.+.5+7e+2]", 706},
      {"~r[2e-3*1000]", 2},
      {"round(2.5)", 3},
      {"round(-2.5)", -3},
      {"~r[0.5]", 1},
      {"~r[-0.5]", -1},
      {"~r[7/2]", 4},
      {"~r[1?2:3]", 2},
      {"~r[0.0?:4]", 4},
      {"~r[3@1.5]", 5},
      {"c1:=3;~r[c1*1.5]", 5},
      {"b1:=0.25;~r[b1*8]", 2},
      {"~r[x1+2]", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compiled_value(c.text), c.value) << c.text;
    clear_stores();
  }
}

}  // namespace
