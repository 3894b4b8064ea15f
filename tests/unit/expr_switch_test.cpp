// switch and xswitch: values, exact-mode digits of the cases not chosen, rewrites by the
// selector's range (always giving the same distribution), printing and state records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compile.h"
#include "dice_test_support.h"
#include "expr_constant.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"
#include "expr_switch.h"
#include "parse_integer.h"
#include "parse_test_support.h"
#include "storage.h"

namespace {

class Switch_Test : public Dice_Test {
 protected:
  // The tree as parsed, before any optimisation.
  static Expr_Ptr parsed(const std::string& text) { return parsed_expression(text); }
  // The tree after the whole optimisation.
  static Expr_Ptr optimised(const std::string& text) {
    const bool was = optimising;
    optimising = true;
    Expr_Ptr root = optimise_expression(parsed(text));
    optimising = was;
    return root;
  }
};

TEST_F(Switch_Test, SelectorChoosesOneCase) {
  struct Case {
    const char* text;
    int64_t value;
  };
  const Case cases[] = {
      {"switch(-1,10,20,30)", 30}, {"switch(5,10,20,30)", 30}, {"switch(,7,8)", 7},      {"switch(1,10,20,30)", 20},
      {"xswitch(-1,10,20,30)", 0}, {"xswitch(3,10,20,30)", 0}, {"xswitch(2,10,20,30)", 30}, {"xswitch(,4)", 4},
      {"switch(-4,1,2,3)", 3},      {"switch(-9223372036854775807-1,1,2,3)", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.text)->evaluate(), c.value) << c.text;
  // Only the chosen case is evaluated: the others may fail.
  EXPECT_EQ(parsed("switch(1,1/0,2)")->evaluate(), 2);
  EXPECT_EQ(parsed("xswitch(5,1/0)")->evaluate(), 0);
  const Expr_Ptr none = std::make_unique<Switch_Function>(std::make_unique<Constant_Expr>(1), std::vector<Expr_Ptr>{});
  EXPECT_THROW(none->evaluate(), std::runtime_error);
}

TEST_F(Switch_Test, ExactModeConsumesTheDigitsOfEveryCase) {
  const Expr_Ptr both = parsed("switch(d2,d6,d6)");
  const std::map<int64_t, int64_t> weights = enumerate_exact(*both);
  int64_t total = 0;
  for (const auto& [value, weight] : weights) {
    EXPECT_EQ(weight, 12) << value;
    total += weight;
  }
  EXPECT_EQ(total, 72);
  EXPECT_EQ(enumerate_exact(*parsed("xswitch(d4-2,10,d2)")),
            (std::map<int64_t, int64_t>{{0, 4}, {1, 1}, {2, 1}, {10, 2}}));
}

// Each rewrite keeps the distribution of the tree as parsed.
TEST_F(Switch_Test, RewritesKeepTheDistribution) {
  const char* const texts[] = {
      "switch(d2,d6,d6)",        "switch(d3,1,2,3,4,5)",     "switch(d5+2,1,2,3,4,5)", "switch(d3+3,10,d4,30,40,50)",
      "switch(d20-10,1,2,3,4,5)", "switch(d2-1,d4,d6)",       "switch(7,d4,d6,d8)",     "switch(d2,d3)",
      "xswitch(d4-2,10,20,30)",  "xswitch(d3,10,20,30,40,50)", "xswitch(d2,d6,5)",       "xswitch(d2+5,1,2)",
      "xswitch(d6-1,1,2,3,4,5,6)", "xswitch(d2-1,d6)",        "xswitch(d3-2,d4,d6)",    "xswitch(d2-1,d4,d6)",
  };
  for (const char* text : texts)
    EXPECT_EQ(proportions(enumerate_exact(*optimised(text))), proportions(enumerate_exact(*parsed(text)))) << text;
}

// The printed cases of a switch node, or "not a switch".
std::vector<std::string> switch_cases(const Expr_Ptr& root) {
  const auto* node = dynamic_cast<const Switch_Function*>(root.get());
  if (!node) return {"not a switch"};
  std::vector<std::string> cases;
  for (const Expr_Ptr& operand : node->exprs_) cases.push_back(printed(*operand));
  return cases;
}

TEST_F(Switch_Test, RewritesBySelectorRange) {
  std::vector<std::string> dice;
  for (const char* die : {"d11", "d12", "d13", "d14", "d15"}) dice.push_back(printed(*optimised(die)));
  // Bounds 1 and 2 of five cases keep cases 1 and 2 and subtract 1; the two-case switch then
  // becomes a conditional.
  EXPECT_NE(dynamic_cast<Conditional_Expr*>(optimised("switch(d2,d11,d12,d13,d14,d15)").get()), nullptr);
  // Bounds 4 and 6 keep cases 4, 0 and 1, in that order.
  EXPECT_EQ(switch_cases(optimised("switch(d3+3,d11,d12,d13,d14,d15)")),
            (std::vector<std::string>{dice[4], dice[0], dice[1]}));
  EXPECT_EQ(switch_cases(optimised("switch(d5,d11,d12,d13,d14,d15)")), dice);
  // An xswitch whose selector always indexes a case becomes a switch; one whose selector never
  // does becomes the selector followed by 0.
  EXPECT_EQ(switch_cases(optimised("xswitch(d3-1,d11,d12,d13)")),
            (std::vector<std::string>{dice[0], dice[1], dice[2]}));
  const Expr_Ptr outside = optimised("xswitch(d2+5,d11,d12)");
  ASSERT_NE(dynamic_cast<Expr_Expr*>(outside.get()), nullptr) << printed(*outside);
  EXPECT_EQ(dynamic_cast<Expr_Expr*>(outside.get())->expr2_->evaluate(), 0);
  // One case left: a conditional that gives 0 for any other selector value.
  EXPECT_NE(dynamic_cast<Conditional_Expr*>(optimised("xswitch(d2-2,d11,d12)").get()), nullptr);
}

TEST_F(Switch_Test, PrintsAndReadsBack) {
  for (const char* text : {"switch(d2,d6,5,d4)", "xswitch(d3,1,d6)"}) {
    const Expr_Ptr node = parsed(text);
    EXPECT_EQ(printed(*node), text);
    expect_state_round_trip(node);
  }
}

}  // namespace
