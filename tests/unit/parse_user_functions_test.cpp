// Definitions and calls of user-defined functions: what the whole input builds and refuses.
#include <gtest/gtest.h>

#include <string>

#include "expr_root.h"
#include "parse_top.h"
#include "parse_user_functions.h"
#include "standin_user_functions.h"
#include "thrown_message.h"

namespace {

class User_Functions : public ::testing::Test {
 protected:
  void SetUp() override { reset_user_functions(); }
  void TearDown() override {
    for (char kind : {'s', 'r', 'l', 'i'}) release_user_functions(kind);
    reset_user_functions();
    EXPECT_TRUE(parse_function_stack.kinds.empty());
  }
};

// The value of a whole input (definitions, then the expression), parsed in the main context.
int64_t whole_input_value(const std::string& text) {
  Parse_Input input(text);
  Expr_Ptr root;
  parse_full_expression_entry(root, input, false, MAIN_CONTEXT);
  EXPECT_EQ(input, "") << text;
  return root->evaluate();
}

std::string whole_input_failure(const std::string& text) {
  return thrown_message([&] {
    Parse_Input input(text);
    Expr_Ptr root;
    parse_full_expression_entry(root, input, false, MAIN_CONTEXT);
  });
}

}  // namespace

TEST_F(User_Functions, CallsOfDefinedFunctionsAreInlinedWithDefaults) {
  struct Case {
    const char* text;
    int64_t value;
  };
  const Case cases[] = {
      {"f1[p0+p1];f1(2,3)", 5},
      {"f1[p0*10+p1];f1", 0},
      {"f1[p0*10+p1];f1(2)", 20},
      {"f1[p0*10+p1];f1(,5)", 5},
      {"f1[p0*100+p1*10+p2];f1(1,,3)", 103},
      {"f1[p0*p0];f1(5)", 25},
      {"f1[p0*p0];f1(f1(3))", 81},
      {"g1[q0];sum(g1{1,2,3})", 6},
      {"g1[sort(q0)];sum(g1({2,1}))+first(g1{5,4})", 7},
      {"f1[1];g1[{1}];f1+sum(g1)", 2},
      {"f2[7]f2", 7},                   // a definition that ";" does not follow
      {"f1[p0];f2[f1(p0)*2];f2(4)", 8},  // a body calling another function with its own parameter
      {"f1~;f2~empty", 0},
  };
  for (const Case& c : cases) {
    reset_user_functions();
    EXPECT_EQ(whole_input_value(c.text), c.value) << c.text;
    for (char kind : {'s', 'r', 'l', 'i'}) release_user_functions(kind);
  }
}

TEST_F(User_Functions, MalformedDefinitionsAndCallsAreRefused) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"f1[p0+p1];f1(2,3,4)", "Missing )"},
      {"f1[p0*p0];f1(d6)", "Invalid parameter side effects."},
      {"f1[p0+p0];f1(incr1)", "Invalid parameter side effects."},
      {"f7", "Invalid function."},
      {"f1~ii[p0]", "Invalid function."},
      {"f1[p1]", "Invalid function."},
      {"f1[1];f1[2]", "Invalid function."},
      {"f1[1];f1~i", "Invalid function."},
      {"f1~i;f1~i", "Invalid function."},
      {"f1~i[sum(q0)]", "Invalid function parameter."},
      {"f1[p0+sum(q0)]", "Invalid function parameter."},
      {"f1[]", "Invalid term."},
      {"f1[1", "Missing ]"},
      {"g1[]", "Invalid list term."},
      {"m1[1]", "Invalid real term."},
      {"h1[1]", "Invalid string term."},
      {"f1~i[p0];f1(2)", "Function f1 is not available yet."},
      {"g3~;g3", "Function g3 is not available yet."},
  };
  for (const Case& c : cases) {
    reset_user_functions();
    EXPECT_EQ(whole_input_failure(c.text), c.message) << c.text;
    EXPECT_TRUE(parse_function_stack.kinds.empty()) << c.text;
    for (char kind : {'s', 'r', 'l', 'i'}) release_user_functions(kind);
  }
}

TEST_F(User_Functions, DefinitionsRecordDeclarationsBodiesAndUses) {
  // "f1+2" is no definition: nothing is taken.
  {
    Rule_Context context;
    make_entry_context(context, false, MAIN_CONTEXT);
    Parse_Input input("f1+2");
    EXPECT_FALSE(parse_user_nfunction_definition(input, &context));
    EXPECT_EQ(input, "f1+2");
    leave_rule(context);
  }
  // A letter outside the parameter letters ends the declaration and stays in the input.
  {
    Parse_Input input("f1~iz[p0]");
    EXPECT_TRUE(parse_user_nfunction_definition_entry(input, false, USER_FUNCTION_CONTEXT));
    EXPECT_EQ(input, "z[p0]");
    EXPECT_EQ(declared_parameter_kinds(USER_INTEGER, 1), std::vector<uint32_t>{USER_INTEGER});
    EXPECT_TRUE(stored_function_body(USER_INTEGER, 1).empty());
  }
  // Declaration letters give the kinds in order; the body must then use exactly them.
  {
    Parse_Input input("g2~pqlo");
    EXPECT_TRUE(parse_user_lfunction_definition_entry(input, false, USER_FUNCTION_CONTEXT));
    EXPECT_EQ(declared_parameter_kinds(USER_LIST, 2),
              (std::vector<uint32_t>{USER_INTEGER, USER_LIST, USER_LIST, USER_STRING}));
    EXPECT_FALSE(user_functions_complete('l'));
  }
  {
    Parse_Input input("f3[p0+sum(q1)]");
    EXPECT_TRUE(parse_user_nfunction_definition_entry(input, false, USER_FUNCTION_CONTEXT));
    EXPECT_EQ(used_integer_parameters(USER_INTEGER, 3), 1u);
    EXPECT_EQ(used_list_parameters(USER_INTEGER, 3), 2u);
    EXPECT_TRUE(user_functions_defined('i'));
    // Functions defined without declaration are released at initialisation.
    finish_user_functions('i');
    EXPECT_FALSE(user_functions_defined('i'));
  }
  // A definition entry on anything but a definition of its kind refuses it.
  for (const char* text : {"g1[{1}]", "f1", "5", ""}) {
    Parse_Input input(text);
    EXPECT_EQ(thrown_message([&] { parse_user_nfunction_definition_entry(input, false, USER_FUNCTION_CONTEXT); }),
              "Invalid function.")
        << text;
  }
}

TEST_F(User_Functions, CallsAreCheckedAgainstTheirContext) {
  Parse_Input definition("f1[d6]");
  ASSERT_TRUE(parse_user_nfunction_definition_entry(definition, false, USER_FUNCTION_CONTEXT));
  auto call_in = [](Context_Kind kind) {
    return thrown_message([&] {
      Parse_Input input("f1");
      Expr_Ptr root;
      parse_expression_entry(root, input, false, kind);
    });
  };
  EXPECT_EQ(call_in(MAIN_CONTEXT), "");
  EXPECT_EQ(call_in(EVALUATE_CONTEXT), "");
  EXPECT_EQ(call_in(CONSTANT_CONTEXT), "Invalid function.");
}

TEST_F(User_Functions, InlinedCopiesHaveANodeBudget) {
  // Each level doubles the copy of a pure argument used twice.
  auto nested = [](int depth) {
    std::string text = "f1[p0*p0];";
    for (int i = 0; i < depth; ++i) text += "f1(";
    text += "2";
    for (int i = 0; i < depth; ++i) text += ")";
    return text;
  };
  EXPECT_EQ(whole_input_failure(nested(3)), "");
  reset_user_functions();
  EXPECT_EQ(whole_input_failure(nested(40)), "Invalid function.");
}
