// The random-number pool primitives and the pool-managing nodes.
#include <gtest/gtest.h>

#include "dice_test_support.h"
#include "random_pool.h"
#include "results.h"

namespace {

class Pool : public Dice_Test {
 protected:
  void SetUp() override {
    Dice_Test::SetUp();
    reset_random_pool();
    Results::pool_gcd_ = 0;
    fatal_ = Parameters::fatal;
    Parameters::fatal = false;
  }
  void TearDown() override {
    reset_random_pool();
    Results::pool_gcd_ = 0;
    Parameters::fatal = fatal_;
    Dice_Test::TearDown();
  }
  bool fatal_ = false;
};

// pool_d(n): a die of n sides from the pool.
int64_t pool_die(int64_t n) { return use_random_pool(n) + 1; }

TEST_F(Pool, WorkedExampleVisitsOnlyTheIndexesTheDrawsDistinguish) {
  // P = 6 and pool_d(2) == 1 ? pool_d(3) : 0.
  std::map<int64_t, int64_t> weights;
  const int64_t evaluations = 6;
  for (int64_t index = 0; index < evaluations;) {
    int64_t iteration = index, number = evaluations;
    set_random_pool(6, iteration, number);
    const int64_t result = pool_die(2) == 1 ? pool_die(3) : 0;
    EXPECT_TRUE(iteration == 0 && number == 1);
    const int64_t unused = Random_Pool::size_;
    weights[result] += unused;
    index += unused;
  }
  EXPECT_EQ(weights, (std::map<int64_t, int64_t>{{0, 3}, {1, 1}, {2, 1}, {3, 1}}));
}

TEST_F(Pool, DrawsTakeTheMostSignificantDigitFirst) {
  int64_t iteration = 5, number = 6;
  set_random_pool(6, iteration, number);
  EXPECT_EQ(use_random_pool(3), 2);  // 5 / 2
  EXPECT_EQ(use_random_pool(-2), 1);
  EXPECT_EQ(Random_Pool::size_, 1);
  EXPECT_EQ(use_random_pool(1), 0);
  EXPECT_EQ(use_random_pool(0), 0);
  EXPECT_EQ(use_random_pool_count(-5), 0);

  iteration = 0;
  number = 1;
  set_random_pool(0, iteration, number);
  EXPECT_EQ(Random_Pool::size_, 1);
}

TEST_F(Pool, AFailedDrawRecordsTheShortageAndLeavesThePool) {
  int64_t iteration = 7, number = 12;
  set_random_pool(12, iteration, number);
  for (const int64_t radix : {8, 5}) {
    try {
      use_random_pool(radix);
      ADD_FAILURE() << "draw of " << radix << " served";
    } catch (const Finish_Error&) {
      ADD_FAILURE() << "finish without -fatal";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Invalid use of random number pool.");
    }
  }
  EXPECT_EQ(Random_Pool::size_, 12);
  EXPECT_EQ(Random_Pool::value_, 7);
  EXPECT_EQ(Random_Pool::minimum_shortage_, 10);  // lcm(8 / 4, 5)
  EXPECT_EQ(Results::pool_gcd_, 3);               // gcd(12 / 4, 12)
  Parameters::fatal = true;
  EXPECT_THROW(use_random_pool_count(5), Finish_Error);
}

TEST_F(Pool, WideningPutsANewTopDigitAboveThePool) {
  int64_t iteration = 1 + 2 * 4, number = 4 * 3;
  set_random_pool(4, iteration, number);
  Pool_Set widen(-3);
  EXPECT_EQ(printed(widen), "pool_set3");
  EXPECT_EQ(widen.evaluate_exact(iteration, number), 3);
  EXPECT_TRUE(iteration == 0 && number == 1);
  EXPECT_EQ(use_random_pool(3), 2);  // the widening digit
  EXPECT_EQ(use_random_pool(4), 1);
  EXPECT_THROW(widen.evaluate_exact(iteration, number), std::runtime_error);  // nothing left to widen by
}

TEST_F(Pool, PoolNodes) {
  EXPECT_EQ(Pool_Set(0).evaluate(), 1);
  EXPECT_TRUE(Random_Pool::in_use_);
  int64_t capacity = 10;
  Pool_Set six(6);
  EXPECT_EQ(six.count_outcomes(capacity, false), 6);
  EXPECT_EQ(capacity, 1);
  EXPECT_THROW(six.count_outcomes(capacity, false), std::runtime_error);
  EXPECT_EQ(six.flags(), 0x1800020u);

  Pool_State state;
  EXPECT_EQ(state.evaluate(), 1);
  Pool_If can(num(4));
  EXPECT_EQ(can.evaluate(), 1);  // outside exact mode the pool always serves
  Parameters::exact = true;
  EXPECT_EQ(can.evaluate(), 0);  // no pool: nothing of 2 or more can be drawn
  int64_t iteration = 3, number = 8;
  set_random_pool(8, iteration, number);
  EXPECT_EQ(can.evaluate_exact(iteration, number), 1);
  EXPECT_EQ(state.evaluate_exact(iteration, number), 8);
  EXPECT_EQ(Pool_If(num(3)).evaluate(), 0);
  EXPECT_EQ(Pool_If(num(-1)).evaluate(), 1);
}

TEST_F(Pool, OptimisationOutsideExactModeLeavesConstants) {
  Expr_Ptr set = std::make_unique<Pool_Set>(6);
  Expression* held = set.get();
  EXPECT_EQ(printed(*held->optimise(std::move(set))), "6");
  Parameters::exact = true;
  set = std::make_unique<Pool_Set>(6);
  held = set.get();
  EXPECT_EQ(printed(*held->optimise(std::move(set))), "pool_set6");
  set = std::make_unique<Pool_Set>(1);
  held = set.get();
  EXPECT_EQ(printed(*held->optimise(std::move(set))), "1");
}

TEST_F(Pool, StateRecordsReadBackAsWritten) {
  expect_state_round_trip(Expr_Ptr(std::make_unique<Pool_Set>(-6)));
  expect_state_round_trip(Expr_Ptr(std::make_unique<Pool_State>()));
  expect_state_round_trip(Expr_Ptr(std::make_unique<Pool_If>(num(4))));
  std::istringstream in("8\npool_set\n0\n");
  Expr_Ptr back;
  read_state_expression(in, back);
  EXPECT_EQ(back->evaluate(), 1);
}

}  // namespace
