// Repeat loops and fixed-count loops.
#include <gtest/gtest.h>

#include <functional>

#include "dice_test_support.h"

namespace {

using Weights = std::map<int64_t, int64_t>;

class Loops : public Dice_Test {};

// Counts its evaluations and yields the values of a script in turn.
class Scripted : public Node_Of<Scripted, Null_Expression> {
 public:
  static constexpr const char* state_name = "scripted";
  Scripted(std::vector<int64_t> values, int* calls, Property_Word flags = 0)
      : values_(std::move(values)), calls_(calls), flags_(flags) {}
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return values_[static_cast<size_t>((*calls_)++) % values_.size()]; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  Property_Word static_flags() const override { return flags_; }
  std::ostream& print(std::ostream& out) const override { return out << "s"; }
  std::vector<int64_t> values_;
  int* calls_;
  Property_Word flags_;
};

Expr_Ptr script(std::vector<int64_t> values, int* calls) { return std::make_unique<Scripted>(std::move(values), calls); }

TEST_F(Loops, FoldsAndEarlyStops) {
  struct Case {
    std::function<Expr_Ptr(Expr_Ptr)> make;
    std::vector<int64_t> values;
    int64_t result;
    int calls;
  };
  const std::vector<Case> cases = {
      {[](Expr_Ptr b) { return std::make_unique<Do_Function>(std::move(b), 3); }, {4, 5, 6}, 6, 3},
      {[](Expr_Ptr b) { return std::make_unique<Do_Sum_Function>(std::move(b), -3); }, {4, 5, 6}, 15, 3},
      {[](Expr_Ptr b) { return std::make_unique<Do_Product_Function>(std::move(b), 3); }, {0, 5, 6}, 0, 3},
      {[](Expr_Ptr b) { return std::make_unique<Do_Lcm_Function>(std::move(b), 2); }, {-4, 6}, 12, 2},
      {[](Expr_Ptr b) { return std::make_unique<Do_Max_Function>(std::move(b), 3); }, {4, 9, 6}, 9, 3},
      {[](Expr_Ptr b) { return std::make_unique<Do_Min_Function>(std::move(b), 0); }, {4}, 9223372036854775807, 0},
      {[](Expr_Ptr b) { return std::make_unique<Do_Any_Function>(std::move(b), 3); }, {0, 2, 0}, 1, 2},
      {[](Expr_Ptr b) { return std::make_unique<Do_All_Function>(std::move(b), 3); }, {0, 2, 0}, 0, 1},
      {[](Expr_Ptr b) { return std::make_unique<Do_Count_Function>(std::move(b), 3); }, {0, 2, 7}, 2, 3},
      {[](Expr_Ptr b) { return std::make_unique<Loop_Function>(num(-3), std::move(b)); }, {4, 5, 6}, 6, 3},
      {[](Expr_Ptr b) { return std::make_unique<Loop_Sum_Function>(num(2), std::move(b)); },
       {9223372036854775807}, -2, 2},
      {[](Expr_Ptr b) { return std::make_unique<Loop_Max_Function>(num(0), std::move(b)); }, {4}, -9223372036854775807, 0},
      {[](Expr_Ptr b) { return make_loop_any(num(3), std::move(b)); }, {0, 1, 0}, 1, 2},
      {[](Expr_Ptr b) { return make_loop_all(num(3), std::move(b)); }, {0, 1}, 0, 1},
      {[](Expr_Ptr b) { return std::make_unique<Loop_All_Function>(num(0), std::move(b)); }, {0}, 1, 0},
      {[](Expr_Ptr b) { return std::make_unique<Loop_Count_Function>(num(4), std::move(b)); }, {1, 0}, 2, 4},
  };
  for (const Case& c : cases) {
    int calls = 0;
    Expr_Ptr loop = c.make(script(c.values, &calls));
    SCOPED_TRACE(printed(*loop));
    EXPECT_EQ(loop->evaluate(), c.result);
    EXPECT_EQ(calls, c.calls);
  }
  int calls = 0;
  EXPECT_THROW(Do_Product_Function(script({4000000000, 4000000000}, &calls), 2).evaluate(), std::runtime_error);
}

TEST_F(Loops, HalfLoopAlternatesItsOperands) {
  int j_calls = 0, k_calls = 0;
  Do_Half_Function half(script({1, 2, 3}, &j_calls), script({7}, &k_calls), 3);
  EXPECT_EQ(half.evaluate(), 3);
  EXPECT_EQ(j_calls, 3);
  EXPECT_EQ(k_calls, 2);
  EXPECT_EQ(printed(half), "do_half3(s,s)");
}

TEST_F(Loops, ExactCountsFollowThePasses) {
  Loop_Sum_Function two_dice(num(2), std::make_unique<Die_Expr>(6));
  EXPECT_EQ(enumerate_exact(two_dice).size(), 11u);
  int64_t capacity = INTEGER_BOUND;
  Loop_Sum_Function two_dice_again(num(2), std::make_unique<Die_Expr>(6));
  EXPECT_EQ(two_dice_again.count_outcomes(capacity, false), 36);

  Loop_Sum_Function varying_count(std::make_unique<Die_Expr>(2), num(5));
  EXPECT_EQ(enumerate_exact(varying_count), (Weights{{5, 1}, {10, 1}}));

  Loop_Sum_Function refused(std::make_unique<Die_Expr>(2), std::make_unique<Die_Expr>(6));
  capacity = INTEGER_BOUND;
  try {
    refused.count_outcomes(capacity, false);
    ADD_FAILURE() << "varying count accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Function xdo_sum cannot be used in that way in exact mode.");
  }

  Do_Sum_Function too_many(std::make_unique<Die_Expr>(6), 30);
  capacity = INTEGER_BOUND;
  EXPECT_THROW(too_many.count_outcomes(capacity, false), std::runtime_error);
}

TEST_F(Loops, StoppedLoopsStillConsumeTheDigitsOfEveryPass) {
  // The first die decides; the two passes not run keep their digits in the index.
  Do_Any_Function any(std::make_unique<Random_Number>(2), 3);
  EXPECT_EQ(enumerate_exact(any), (Weights{{0, 1}, {1, 7}}));
  Loop_All_Function all(num(3), std::make_unique<Random_Number>(2));
  EXPECT_EQ(enumerate_exact(all), (Weights{{0, 7}, {1, 1}}));
}

TEST_F(Loops, BoundsAndPrintedForms) {
  Do_Sum_Function sum(std::make_unique<Die_Expr>(6), 3);
  EXPECT_EQ(sum.lower_bound(), 3);
  EXPECT_EQ(sum.upper_bound(), 18);
  EXPECT_EQ(printed(sum), "do_sum3(d6)");
  EXPECT_EQ(printed(Do_Function(num(1), 0)), "do0(1)");
  EXPECT_EQ(Do_Function(std::make_unique<Die_Expr>(6), 0).flags(), 0u);
  EXPECT_EQ(Do_Count_Function(num(1), 4).upper_bound(), 4);
  Loop_Count_Function count(std::make_unique<Offset_Random_Number>(5, -3), num(1));
  EXPECT_EQ(count.upper_bound(), 3);
  EXPECT_EQ(printed(count), "xdo_count((dz5+-3),1)");
  Loop_Max_Function maybe_empty(std::make_unique<Random_Number>(3), num(7));
  EXPECT_EQ(maybe_empty.lower_bound(), -9223372036854775807);
  EXPECT_EQ(maybe_empty.upper_bound(), 7);
}

TEST_F(Loops, AnyAndAllRefuseAWeightingBody) {
  int calls = 0;
  EXPECT_THROW(Do_Any_Function(std::make_unique<Scripted>(std::vector<int64_t>{1}, &calls, FLAG_WEIGHT), 2),
               std::runtime_error);
  EXPECT_THROW(make_loop_all(num(2), std::make_unique<Scripted>(std::vector<int64_t>{1}, &calls, FLAG_WEIGHT)),
               std::runtime_error);
}

// Rewrites keep the distribution; forms that the rest of the optimiser does not touch are
// checked as printed.
TEST_F(Loops, RewritesOfConstantCountsAndRepeatableBodies) {
  struct Case {
    std::function<Expr_Ptr()> make;
    const char* optimised;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<Loop_Sum_Function>(num(3), std::make_unique<Die_Expr>(6)); }, nullptr},
      {[] { return std::make_unique<Loop_Function>(num(3), std::make_unique<Die_Expr>(6)); }, nullptr},
      {[] { return std::make_unique<Loop_Any_Function>(std::make_unique<Random_Number>(3), num(5)); }, nullptr},
      {[] { return std::make_unique<Loop_All_Function>(std::make_unique<Random_Number>(3), num(0)); }, nullptr},
      {[] { return std::make_unique<Loop_Count_Function>(std::make_unique<Die_Expr>(3), num(5)); }, nullptr},
      {[] { return std::make_unique<Loop_Min_Function>(std::make_unique<Random_Number>(2), num(5)); }, nullptr},
      {[] { return std::make_unique<Do_Sum_Function>(num(4), 3); }, nullptr},
      {[] { return std::make_unique<Do_Product_Function>(num(-2), 3); }, nullptr},
      {[] { return std::make_unique<Do_Lcm_Function>(num(-4), 2); }, nullptr},
      {[] { return std::make_unique<Do_Count_Function>(num(4), 3); }, nullptr},
      {[] { return std::make_unique<Do_Any_Function>(num(4), 3); }, nullptr},
      {[] { return std::make_unique<Do_Sum_Function>(std::make_unique<Die_Expr>(6), 1); }, "d6"},
      {[] { return std::make_unique<Do_Sum_Function>(std::make_unique<Die_Expr>(6), 0); }, "0"},
      {[] { return std::make_unique<Do_Min_Function>(num(4), 0); }, "9223372036854775807"},
      {[] { return std::make_unique<Do_Half_Function>(num(1), num(2), 1); }, "1"},
  };
  for (const Case& c : cases) {
    Expr_Ptr original = c.make();
    SCOPED_TRACE(printed(*original));
    Expr_Ptr node = c.make();
    Expression* held = node.get();
    Expr_Ptr optimised = held->optimise(std::move(node));
    if (c.optimised) {
      EXPECT_EQ(printed(*optimised), c.optimised);
    }
    EXPECT_EQ(proportions(enumerate_exact(*optimised)), proportions(enumerate_exact(*original))) << printed(*optimised);
  }
}

TEST_F(Loops, StateRecordsReadBackAsWritten) {
  std::vector<Expr_Ptr> nodes;
  nodes.push_back(std::make_unique<Loop_Function>(num(3), std::make_unique<Die_Expr>(6)));
  nodes.push_back(std::make_unique<Loop_Sum_Function>(std::make_unique<Die_Expr>(2), num(5)));
  nodes.push_back(std::make_unique<Loop_Max_Function>(num(3), num(1)));
  nodes.push_back(std::make_unique<Loop_Min_Function>(num(3), num(1)));
  nodes.push_back(make_loop_any(num(3), num(1)));
  nodes.push_back(make_loop_all(num(3), num(1)));
  nodes.push_back(std::make_unique<Loop_Count_Function>(num(3), num(1)));
  nodes.push_back(std::make_unique<Do_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_Sum_Function>(std::make_unique<Die_Expr>(6), -3));
  nodes.push_back(std::make_unique<Do_Product_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_Lcm_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_Max_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_Min_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_Any_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_All_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_Count_Function>(num(1), 2));
  nodes.push_back(std::make_unique<Do_Half_Function>(num(1), num(2), 3));
  for (const Expr_Ptr& node : nodes) expect_state_round_trip(node);
}

}  // namespace
