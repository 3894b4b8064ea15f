// Dice, random numbers, random-number lists, multi-dice and dice lists.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dice_test_support.h"

namespace {

using Weights = std::map<int64_t, int64_t>;

Weights uniform(std::vector<int64_t> faces) {
  Weights weights;
  for (const int64_t f : faces) ++weights[f];
  return weights;
}

class Dice : public Dice_Test {};

TEST_F(Dice, EachDieEnumeratesItsFacesOnceAndDrawsWithinThem) {
  struct Case {
    std::function<Expr_Ptr()> make;
    Weights faces;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<Die_Expr>(6); }, uniform({1, 2, 3, 4, 5, 6})},
      {[] { return std::make_unique<Die_Expr>(-3); }, uniform({-1, -2, -3})},
      {[] { return std::make_unique<Die_Expr>(1); }, uniform({1})},
      {[] { return std::make_unique<Die_Expr>(0); }, uniform({0})},
      {[] { return std::make_unique<Die_Expr>(-1); }, uniform({-1})},
      {[] { return std::make_unique<Symmetric_Die_Expr>(-6); }, uniform({-3, -2, -1, 1, 2, 3})},
      {[] { return std::make_unique<Symmetric_Die_Expr>(5); }, uniform({-2, -1, 0, 1, 2})},
      {[] { return std::make_unique<Random_Number>(4); }, uniform({0, 1, 2, 3})},
      {[] { return std::make_unique<Random_Number>(-3); }, uniform({0, -1, -2})},
      {[] { return std::make_unique<Offset_Random_Number>(3, 10); }, uniform({10, 11, 12})},
      {[] { return std::make_unique<Offset_Random_Number>(-3, 10); }, uniform({10, 9, 8})},
      {[] { return make_constant_die({2, 1, 1}); }, uniform({1, 1, 2})},
      {[] { return std::make_unique<Die_Function>(num(6)); }, uniform({1, 2, 3, 4, 5, 6})},
      {[] { return std::make_unique<Symmetric_Die_Function>(num(-4)); }, uniform({-2, -1, 1, 2})},
      {[] { return std::make_unique<Random_Function>(num(-2)); }, uniform({0, -1})},
  };
  for (const Case& c : cases) {
    Expr_Ptr die = c.make();
    SCOPED_TRACE(printed(*die));
    EXPECT_EQ(enumerate_exact(*die), c.faces);
    EXPECT_EQ(die->lower_bound(), c.faces.begin()->first);
    EXPECT_EQ(die->upper_bound(), c.faces.rbegin()->first);
    Weights seen;
    for (int k = 0; k < 600; ++k) ++seen[die->evaluate()];
    for (const auto& [value, count] : seen) EXPECT_TRUE(c.faces.count(value)) << value;
    EXPECT_EQ(seen.size(), c.faces.size());
  }
}

TEST_F(Dice, SingleDieDigitWalkAndCapacity) {
  Die_Expr die(6);
  int64_t capacity = 100;
  EXPECT_EQ(die.count_outcomes(capacity, false), 6);
  EXPECT_EQ(capacity, 16);
  capacity = 5;
  EXPECT_THROW(
      try { die.count_outcomes(capacity, false); } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Too large for exact mode.");
        throw;
      },
      std::runtime_error);
  // Index 17 in a walk of 36 outcomes: the die takes 17 mod 6 = 5 and leaves 2 of 6.
  int64_t iteration = 17, number = 36;
  EXPECT_EQ(die.evaluate_exact(iteration, number), 6);
  EXPECT_EQ(iteration, 2);
  EXPECT_EQ(number, 6);
  die.prepare_exact(iteration, number);
  EXPECT_TRUE(iteration == 0 && number == 1);
}

TEST_F(Dice, ThreeDiceSumEnumeratesWithoutDrawing) {
  Do_Sum_Function sum(std::make_unique<Die_Expr>(6), 3);
  const int64_t draws = random_get_count();
  const Weights weights = enumerate_exact(sum);
  EXPECT_EQ(random_get_count(), draws);
  const std::vector<int64_t> expected = {1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1};
  ASSERT_EQ(weights.size(), expected.size());
  int64_t total = 0;
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(weights.at(static_cast<int64_t>(k) + 3), expected[k]) << "total " << k + 3;
    total += expected[k];
  }
  EXPECT_EQ(total, 216);
}

TEST_F(Dice, SimulatedThreeDiceMeanIsNearTenAndAHalf) {
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    Do_Sum_Function sum(std::make_unique<Offset_Random_Number>(6, 1), 3);
    const int64_t draws = random_get_count();
    int64_t total = 0;
    for (int k = 0; k < 100000; ++k) {
      const int64_t value = sum.evaluate();
      ASSERT_TRUE(value >= 3 && value <= 18);
      total += value;
    }
    EXPECT_NEAR(static_cast<double>(total) / 100000, 10.5, 0.05);
    EXPECT_EQ(random_get_count() - draws, 300000) << "one draw per die";
  }
}

TEST_F(Dice, DiceOfOneOutcomeDrawNothing) {
  const int64_t draws = random_get_count();
  EXPECT_EQ(Die_Expr(1).evaluate(), 1);
  EXPECT_EQ(Die_Expr(0).evaluate(), 0);
  EXPECT_EQ(Die_Expr(-1).evaluate(), -1);
  EXPECT_EQ(Symmetric_Die_Expr(1).evaluate(), 0);
  EXPECT_EQ(make_constant_die({7})->evaluate(), 7);
  EXPECT_EQ(Multi_Die_Function(num(5), num(1)).evaluate(), 5);
  EXPECT_EQ(Multi_Die_Function(num(5), num(-1)).evaluate(), -5);
  EXPECT_EQ(Multi_Die_Function(num(3), num(0)).evaluate(), 0);
  EXPECT_EQ(Multi_Random_Function(num(0), num(6)).evaluate(), 0);
  EXPECT_EQ(random_get_count(), draws);
}

// The optimised form prints as given and keeps the distribution of the original node.
TEST_F(Dice, CanonicalRewritesKeepTheDistribution) {
  struct Case {
    std::function<Expr_Ptr()> make;
    const char* optimised;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<Die_Expr>(6); }, "(dz6+1)"},
      {[] { return std::make_unique<Die_Expr>(-6); }, "(dz6+-6)"},
      {[] { return std::make_unique<Die_Expr>(1); }, "1"},
      {[] { return std::make_unique<Die_Expr>(0); }, "0"},
      {[] { return std::make_unique<Die_Expr>(-1); }, "-1"},
      {[] { return std::make_unique<Random_Number>(-6); }, "(dz6+-5)"},
      {[] { return std::make_unique<Random_Number>(6); }, "dz6"},
      {[] { return std::make_unique<Random_Number>(1); }, "0"},
      {[] { return std::make_unique<Symmetric_Die_Expr>(6); }, "d{-3,-2,-1,1,2,3}"},
      {[] { return std::make_unique<Symmetric_Die_Expr>(5); }, "(dz5+-2)"},
      {[] { return std::make_unique<Symmetric_Die_Expr>(1); }, "0"},
      {[] { return std::make_unique<Symmetric_Die_Expr>(0); }, "0"},
      {[] { return std::make_unique<Symmetric_Die_Expr>(402); }, "ds402"},
      {[] { return std::make_unique<Offset_Random_Number>(6, 0); }, "dz6"},
      {[] { return std::make_unique<Offset_Random_Number>(-4, 2); }, "(dz4+-1)"},
      {[] { return std::make_unique<Offset_Random_Number>(1, 9); }, "9"},
      {[] { return make_constant_die({2, 2, 4, 4, 6, 6}); }, "d{2,4,6}"},
      {[] { return make_constant_die({3, 3, 4, 4, 5, 5}); }, "(dz3+3)"},
      {[] { return make_constant_die({2, 1, 1}); }, "d{1,1,2}"},
      {[] { return make_constant_die({5, 5}); }, "5"},
      {[] { return std::make_unique<Die_Function>(std::make_unique<Random_Number>(2)); }, "dz2"},
      {[] { return std::make_unique<Die_Function>(num(6)); }, nullptr},
      {[] { return std::make_unique<Die_Function>(std::make_unique<Offset_Random_Number>(3, 2)); }, nullptr},
      {[] { return std::make_unique<Die_Function>(std::make_unique<Offset_Random_Number>(3, -4)); }, nullptr},
      {[] { return std::make_unique<Symmetric_Die_Function>(num(-6)); }, nullptr},
      {[] { return std::make_unique<Random_Function>(num(-3)); }, nullptr},
      {[] { return std::make_unique<Random_Function>(num(1)); }, nullptr},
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
    Weights before;
    bool enumerable = true;
    try {
      before = enumerate_exact(*original);
    } catch (const std::runtime_error&) {
      enumerable = false;
    }
    if (!enumerable) {
      // A die of random sides cannot be enumerated; compare the values it can take.
      Weights seen, seen_optimised;
      for (int k = 0; k < 2000; ++k) {
        ++seen[original->evaluate()];
        ++seen_optimised[optimised->evaluate()];
      }
      EXPECT_EQ(seen.size(), seen_optimised.size());
      EXPECT_EQ(seen.begin()->first, seen_optimised.begin()->first);
      EXPECT_EQ(seen.rbegin()->first, seen_optimised.rbegin()->first);
    } else {
      EXPECT_EQ(proportions(enumerate_exact(*optimised)), proportions(before));
    }
  }
}

TEST_F(Dice, OptimiserFormsShowTheirMarkUnderParseopt) {
  Parameters::parseopt = true;
  EXPECT_EQ(printed(Offset_Random_Number(6, 1)), "$(dz6+1)");
  EXPECT_EQ(printed(*make_constant_die({1, 2, 4})), "$d{1,2,4}");
  EXPECT_EQ(printed(Random_Number_List(3, 6)), "$3dz6");
  EXPECT_EQ(printed(Die_Expr(-6)), "d[-6]");
  Parameters::parseopt = false;
  EXPECT_EQ(printed(Die_Expr(0)), "d~");
  EXPECT_EQ(printed(Offset_Random_Number_List(3, 6, 1)), "(3dz6+1)");
  EXPECT_EQ(printed(*make_constant_die_list(3, {1, 2, 4})), "3d{1,2,4}");
  EXPECT_EQ(printed(Multi_Die_Function(num(2), num(6))), "nd(2,6)");
  EXPECT_EQ(printed(Die_List(vec({6, 4}))), "die({6,4})");
}

TEST_F(Dice, FunctionFormsRefuseAnOperandWithPropertiesInExactMode) {
  struct Case {
    Expr_Ptr node;
    const char* message;
  };
  Case cases[] = {
      {std::make_unique<Die_Function>(std::make_unique<Die_Expr>(6)),
       "Function die cannot be used in that way in exact mode."},
      {std::make_unique<Random_Function>(std::make_unique<Die_Expr>(6)),
       "Function random cannot be used in that way in exact mode."},
      {std::make_unique<Multi_Die_Function>(num(2), std::make_unique<Die_Expr>(6)),
       "Function nd cannot be used in that way in exact mode."},
  };
  for (Case& c : cases) {
    int64_t capacity = INTEGER_BOUND;
    try {
      c.node->count_outcomes(capacity, false);
      ADD_FAILURE() << "no refusal for " << printed(*c.node);
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// In exact mode a die whose sides vary is not rewritten into random(x)+1, whose refusal would
// name a function the user did not write; in simulation it is.
TEST_F(Dice, DieOfVaryingSidesKeepsItsNameInExactMode) {
  for (const bool exact : {true, false}) {
    Parameters::exact = exact;
    Expr_Ptr node = std::make_unique<Die_Function>(std::make_unique<Offset_Random_Number>(4, 1));
    Expression* const held = node.get();
    const Expr_Ptr die = held->optimise(std::move(node));
    int64_t capacity = INTEGER_BOUND;
    try {
      die->count_outcomes(capacity, false);
      ADD_FAILURE() << "no refusal for " << printed(*die);
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), exact ? "Function die cannot be used in that way in exact mode."
                                   : "Function random cannot be used in that way in exact mode.");
    }
  }
}

TEST_F(Dice, MultiDiceSumsAndBounds) {
  Multi_Die_Function negative_sides(num(2), num(-3));
  EXPECT_EQ(enumerate_exact(negative_sides), (Weights{{-6, 1}, {-5, 2}, {-4, 3}, {-3, 2}, {-2, 1}}));
  Multi_Die_Function zero_sides(num(2), num(0));
  EXPECT_EQ(enumerate_exact(zero_sides), (Weights{{0, 1}}));
  Multi_Random_Function zero_random(num(2), num(0));
  EXPECT_EQ(enumerate_exact(zero_random), (Weights{{0, 1}}));
  Multi_Die_Function negated(num(-3), num(6));
  EXPECT_EQ(negated.lower_bound(), -18);
  EXPECT_EQ(negated.upper_bound(), -3);
  Multi_Random_Function negated_random(num(-2), num(6));
  Multi_Sym_Die_Function symmetric(num(-2), num(6));
  for (int k = 0; k < 300; ++k) {
    const int64_t a = negated.evaluate(), b = negated_random.evaluate(), c = symmetric.evaluate();
    EXPECT_TRUE(a >= -18 && a <= -3);
    EXPECT_TRUE(b >= -10 && b <= 0);
    EXPECT_TRUE(c >= -6 && c <= 6);
  }
  EXPECT_EQ(enumerate_exact(symmetric).size(), 13u);  // every total from -6 to 6
}

TEST_F(Dice, ConstantSidesBecomeALoopSumThatKeepsTheSign) {
  struct Case {
    std::function<Expr_Ptr()> make;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<Multi_Die_Function>(num(3), num(4)); }},
      {[] { return std::make_unique<Multi_Die_Function>(num(-2), num(4)); }},
      {[] { return std::make_unique<Multi_Random_Function>(num(-2), num(3)); }},
      {[] { return std::make_unique<Multi_Sym_Die_Function>(num(-2), num(4)); }},
      {[] { return std::make_unique<Multi_Die_Function>(num(-4), num(1)); }},
  };
  for (const Case& c : cases) {
    Expr_Ptr original = c.make();
    SCOPED_TRACE(printed(*original));
    const Weights before = enumerate_exact(*original);
    Expr_Ptr node = c.make();
    Expression* held = node.get();
    Expr_Ptr optimised = held->optimise(std::move(node));
    EXPECT_EQ(enumerate_exact(*optimised), before);
  }
}

// ---------------------------------------------------------------------------------------------
// Lists.

using List_Weights = std::map<std::vector<int64_t>, int64_t>;

TEST_F(Dice, ListsEnumerateEveryElementOfTheCountedWindow) {
  Random_Number_List four(4, 6);
  const List_Weights third = enumerate_exact_list(four, 2, 3);
  ASSERT_EQ(third.size(), 6u);
  for (const auto& [value, weight] : third) EXPECT_EQ(weight, 216) << value[0];

  auto dice = make_constant_die_list(3, {1, 2, 4});
  int64_t capacity = INTEGER_BOUND;
  EXPECT_EQ(dice->count_outcomes(0, 3, capacity, false), 27);
  const List_Weights one = enumerate_exact_list(*dice, 1, 2);
  EXPECT_EQ(one, (List_Weights{{{1}, 9}, {{2}, 9}, {{4}, 9}}));

  Offset_Random_Number_List offset(3, 6, 1);
  EXPECT_EQ(enumerate_exact_list(offset, 0, 3).size(), 216u);
  std::vector<int64_t> out;
  offset.evaluate(out, 0, 3);
  ASSERT_EQ(out.size(), 3u);
  for (const int64_t v : out) EXPECT_TRUE(v >= 1 && v <= 6);
}

TEST_F(Dice, DiceListsTransformEachSide) {
  Die_List die(vec({6, -4}));
  const List_Weights weights = enumerate_exact_list(die, 0, 2);
  EXPECT_EQ(weights.size(), 24u);
  EXPECT_TRUE(weights.count({6, -4}) && weights.count({1, -1}));
  std::vector<int64_t> out;
  const int64_t draws = random_get_count();
  Die_List fixed(vec({1, 0, -1}));
  fixed.evaluate(out, 0, 3);
  Random_List zeros(vec({1, -1, 0}));
  zeros.evaluate(out, 0, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{1, 0, -1, 0, 0, 0}));
  EXPECT_EQ(random_get_count(), draws);
  Symmetric_Die_List symmetric(vec({-2, 3}));
  EXPECT_EQ(enumerate_exact_list(symmetric, 1, 2), (List_Weights{{{-1}, 2}, {{0}, 2}, {{1}, 2}}));
}

TEST_F(Dice, MultiRandomDrawsOneNumberForTheWindow) {
  Multi_Random_List list(vec({2, 4}));
  EXPECT_EQ(enumerate_exact_list(list, 0, 2), (List_Weights{{{0, 0}, 1}, {{1, 1}, 1}, {{0, 2}, 1}, {{1, 3}, 1}}));
  Multi_Random_List zeros(vec({0, 0}));
  std::vector<int64_t> out;
  zeros.evaluate(out, 0, 2);
  EXPECT_EQ(out, (std::vector<int64_t>{0, 0}));
}

TEST_F(Dice, UnitDistributionWeightsItsIndexes) {
  Unit_Dist_List list(vec({0, 3, 1}));
  EXPECT_EQ(enumerate_exact_list(list, 0, 3), (List_Weights{{{0, 1, 0}, 3}, {{0, 0, 1}, 1}}));
  Unit_Dist_List reduced(vec({2, 4}));
  int64_t capacity = INTEGER_BOUND;
  EXPECT_EQ(reduced.count_outcomes(0, 2, capacity, false), 3);
  for (const std::vector<int64_t>& bad : {std::vector<int64_t>{0, 0}, std::vector<int64_t>{-1, 2}}) {
    Unit_Dist_List invalid(vec(bad));
    std::vector<int64_t> out;
    EXPECT_THROW(invalid.evaluate(out, 0, 2), std::runtime_error);
    capacity = INTEGER_BOUND;
    EXPECT_EQ(invalid.count_outcomes(0, 2, capacity, false), 1);
    int64_t iteration = 0, number = 1;
    EXPECT_THROW(invalid.evaluate_exact(out, 0, 2, 0, 2, iteration, number), std::runtime_error);
  }
}

TEST_F(Dice, ListRewritesKeepTheDistribution) {
  struct Case {
    std::function<List_Ptr()> make;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<Random_Number_List>(4, -3); }},
      {[] { return std::make_unique<Random_Number_List>(1, 5); }},
      {[] { return std::make_unique<Random_Number_List>(3, 1); }},
      {[] { return std::make_unique<Offset_Random_Number_List>(2, -3, 4); }},
      {[] { return std::make_unique<Offset_Random_Number_List>(1, 3, 4); }},
      {[] { return make_constant_die_list(2, {3, 3, 4, 4}); }},
      {[] { return make_constant_die_list(2, {1, 2, 2, 5}); }},
      {[] { return make_constant_die_list(1, {1, 5}); }},
      {[] { return std::make_unique<Die_List>(vec({6})); }},
      {[] { return std::make_unique<Die_List>(vec({1, 0, -1})); }},
      {[] { return std::make_unique<Random_List>(vec({3, 3})); }},
      {[] { return std::make_unique<Die_List>(vec({3, 2})); }},
      {[] { return std::make_unique<Die_List>(vec({-3, -2})); }},
      {[] { return std::make_unique<Symmetric_Die_List>(vec({1, 0})); }},
      {[] { return std::make_unique<Multi_Random_List>(vec({4, 4})); }},
      {[] { return std::make_unique<Unit_Dist_List>(vec({5})); }},
  };
  for (const Case& c : cases) {
    List_Ptr original = c.make();
    SCOPED_TRACE(printed(*original));
    const size_t n = original->size();
    const List_Weights before = enumerate_exact_list(*original, 0, n);
    List_Ptr node = c.make();
    List_Expression* held = node.get();
    List_Ptr optimised = held->optimise(std::move(node));
    optimised->check_length(n, true);
    ASSERT_EQ(optimised->size(), n) << printed(*optimised);
    EXPECT_EQ(proportions(enumerate_exact_list(*optimised, 0, n)), proportions(before)) << printed(*optimised);
  }
}

// ---------------------------------------------------------------------------------------------
// State records.

TEST_F(Dice, StateRecordsReadBackAsWritten) {
  std::vector<Expr_Ptr> nodes;
  nodes.push_back(std::make_unique<Die_Expr>(-6));
  nodes.push_back(std::make_unique<Symmetric_Die_Expr>(6));
  nodes.push_back(make_constant_die({3, -1, 3}));
  nodes.push_back(std::make_unique<Die_Function>(num(6)));
  nodes.push_back(std::make_unique<Symmetric_Die_Function>(std::make_unique<Random_Number>(5)));
  nodes.push_back(std::make_unique<Random_Function>(num(-4)));
  nodes.push_back(std::make_unique<Random_Number>(9));
  nodes.push_back(std::make_unique<Offset_Random_Number>(6, -3));
  nodes.push_back(std::make_unique<Multi_Random_Function>(num(2), num(6)));
  nodes.push_back(std::make_unique<Multi_Die_Function>(std::make_unique<Die_Expr>(3), num(6)));
  nodes.push_back(std::make_unique<Multi_Sym_Die_Function>(num(2), num(7)));
  for (const Expr_Ptr& node : nodes) expect_state_round_trip(node);

  std::vector<List_Ptr> lists;
  lists.push_back(std::make_unique<Random_Number_List>(4, 6));
  lists.push_back(std::make_unique<Offset_Random_Number_List>(3, 6, 1));
  lists.push_back(std::make_unique<Die_List>(vec({6, 4})));
  lists.push_back(std::make_unique<Symmetric_Die_List>(vec({6})));
  lists.push_back(std::make_unique<Random_List>(vec({2, 3})));
  lists.push_back(std::make_unique<Multi_Random_List>(vec({2, 4})));
  lists.push_back(std::make_unique<Unit_Dist_List>(vec({1, 2})));
  lists.push_back(make_constant_die_list(3, {1, 2, 4}));
  for (const List_Ptr& list : lists) expect_state_round_trip(list);
}

TEST_F(Dice, DamagedStateRecordsAreRefused) {
  register_dice_families_once();
  const char* records[] = {
      "2\nd'\n0\n",          // a die without faces
      "3\ndie\n0\n",         // a die function without its operand
      "4\n.dz.\n-2\n6\n",    // a list of negative length
      "3\n.d'\n2\n0\n",      // a die list without faces
      "2\nd.\n6x\n",         // a malformed number
  };
  for (const char* record : records) {
    std::istringstream in(record);
    Expr_Ptr node;
    List_Ptr list;
    const bool is_list = record[2] == '.';
    EXPECT_THROW(is_list ? (void)read_state_list_expression(in, list) : (void)read_state_expression(in, node),
                 std::logic_error)
        << record;
  }
}

}  // namespace
