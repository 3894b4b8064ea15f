// Exact leaves: outcome caches, counting, the enumeration driven as the run drives it, sampling
// against the exact distributions, construction messages, bounds, printing and state records.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_exact.h"
#include "expr_helpers.h"
#include "options.h"
#include "random_numbers.h"
#include "results.h"
#include "state.h"
#include "test_printing.h"

namespace {

using Values = std::vector<int64_t>;
using Weights = std::map<int64_t, int64_t>;

// Sets a run setting for the rest of a scope.
class Scoped_Flag {
 public:
  Scoped_Flag(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~Scoped_Flag() { flag_ = saved_; }
  Scoped_Flag(const Scoped_Flag&) = delete;
  Scoped_Flag& operator=(const Scoped_Flag&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

std::string message_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

// What an exact run records: the evaluations in order, the weight per value, and the counts.
struct Exact_Run {
  std::vector<std::pair<int64_t, int64_t>> sequence;  // (value, weight) per evaluation
  Weights weights;
  int64_t evaluations = 0;
  int64_t elementary = 0;
  bool verified = false;
};

// The run's exact set-up and walk: request the prepare pass, count distinct and then elementary
// outcomes from a fresh capacity (no pool, no requested number), then for each index prepare the
// whole tree, evaluate it from the same index and record the result with its weight.
Exact_Run run_exact(Expression& root) {
  Results::clear();
  Exact_Run run;
  root.request_prepare_exact();
  const int64_t p = 1;
  const int64_t C = INTEGER_BOUND / p;
  int64_t capacity = C;
  const int64_t g = root.count_outcomes(capacity, false);
  if (capacity < 1) throw std::runtime_error("Too large for exact mode.");
  capacity = C;
  const int64_t f = root.count_outcomes(capacity, true);
  if (capacity < 1) throw std::runtime_error("Too large for exact mode.");
  run.evaluations = p * g;
  run.elementary = p * f;
  Results::set_exact_plan(run.evaluations, run.elementary);
  const int64_t T = run.evaluations;
  for (int64_t k = 0; k < T; ++k) {
    Results::evaluation_weight_ = 1;
    int64_t iteration = 0, number = 0;
    if (Results::prepare_exact_requested) {
      iteration = k / p;
      number = T / p;
      root.prepare_exact(iteration, number);
      EXPECT_TRUE(iteration == 0 && number == 1);
    }
    iteration = k;
    number = T;
    const int64_t value = root.evaluate_exact(iteration, number);
    Results::multiply_weight(1, 1);
    EXPECT_TRUE(iteration == 0 && number == 1);
    const int64_t weight = Results::evaluation_weight_;
    Results::add_integer_result(value, 1);
    run.sequence.emplace_back(value, weight);
    run.weights[value] += weight;
  }
  run.verified = Results::verify_exact();
  Results::clear();
  return run;
}

int64_t sum_of(const Weights& weights) {
  int64_t total = 0;
  for (const auto& [value, weight] : weights) total += weight;
  return total;
}

// Every test starts in simulation mode with the switches and the store cleared.
class Exact_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Parameters::exact = false;
    Parameters::exact_required = false;
    Results::clear();
  }
  void TearDown() override {
    Parameters::exact = false;
    Parameters::exact_required = false;
    Results::clear();
  }
  // Exact mode while the nodes are built and enumerated.
  static void exact_mode(bool required = true) {
    Parameters::exact = true;
    Parameters::exact_required = required;
  }
};

// The sum of two operands: each leaf takes its own digit in turn.
class Plus : public Node_Of<Plus, Double_Expression> {
 public:
  static constexpr const char* state_name = "plus";
  using Node_Of::Node_Of;
  int64_t evaluate() override { return expr1_->evaluate() + expr2_->evaluate(); }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    const int64_t a = expr1_->evaluate_exact(i, n);
    return a + expr2_->evaluate_exact(i, n);
  }
  std::ostream& print(std::ostream& out) const override {
    return print_operand(print_operand(out, *expr1_) << '+', *expr2_);
  }
};

// A node that evaluates its operand twice, as a loop body of two turns does: its operand is met
// at two places of the enumeration.
class Twice : public Node_Of<Twice, Single_Expression> {
 public:
  static constexpr const char* state_name = "twice";
  using Node_Of::Node_Of;
  int64_t evaluate() override { return expr_->evaluate() + expr_->evaluate(); }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    const int64_t a = expr_->evaluate_exact(i, n);
    return a + expr_->evaluate_exact(i, n);
  }
  void prepare_exact(int64_t& i, int64_t& n) override {
    expr_->prepare_exact(i, n);
    expr_->prepare_exact(i, n);
  }
  int64_t count_outcomes(int64_t& capacity, bool elementary) override {
    const int64_t a = expr_->count_outcomes(capacity, elementary);
    return a * expr_->count_outcomes(capacity, elementary);
  }
  std::ostream& print(std::ostream& out) const override { return print_operand(out << "twice", *expr_); }
};

// ---------------------------------------------------------------------------------------------
// Caches.

TEST(ExactCaches, IntegerFormCreatesPlacesLazilyAndKeepsThemApart) {
  Exact_Outcome_Map map(7);
  Exact_Outcome& first = map.find_outcome(12);
  EXPECT_EQ(first.digit, -1);
  EXPECT_EQ(first.value, 7);
  EXPECT_EQ(first.weight, 0);
  first.value = 9;
  EXPECT_EQ(map.cached(), &first);
  map.lookup(3) = 4;
  EXPECT_EQ(map.find_outcome(12).value, 9);
  EXPECT_EQ(map.find_outcome(3).value, 4);
  EXPECT_EQ(map.size(), 2u);
  const Exact_Outcome_Map copy(map);
  EXPECT_EQ(copy.size(), 0u);
  EXPECT_EQ(copy.initial_value(), 7);
}

TEST(ExactCaches, StateFormCopiesTheTemplateIntoNewPlaces) {
  Exact_State_Map map(3, 1);
  EXPECT_EQ(&map.find_outcome(0), &map.prototype());
  map.prototype().weight = 5;
  map.prototype().outcome_state[2] = 4;
  Exact_State& place = map.find_outcome(6);
  EXPECT_EQ(place.digit, 0);
  EXPECT_EQ(place.weight, 5);
  EXPECT_EQ(place.outcome_state, (Values{1, 1, 4}));
  place.outcome_state[0] = 2;
  EXPECT_EQ(map.lookup(2), (Values{1, 1, 4}));
  EXPECT_EQ(map.lookup(6), (Values{2, 1, 4}));
  EXPECT_EQ(map.prototype().outcome_state, (Values{1, 1, 4}));
  Exact_State_Map from_vector(Values{3, 2});
  EXPECT_EQ(from_vector.lookup(1), (Values{3, 2}));
  const Exact_State_Map copy(map);
  EXPECT_EQ(copy.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Exact enumeration as the run drives it.

TEST_F(Exact_Test, ThreeDiceTotalEnumeratesSixteenWeightedTotals) {
  exact_mode();
  Expr_Ptr node = make_dice_total(3, 6);
  const Exact_Run run = run_exact(*node);
  EXPECT_EQ(run.evaluations, 16);
  EXPECT_EQ(run.elementary, 216);
  const Values expected{1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1};
  ASSERT_EQ(run.weights.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(run.weights.at(3 + static_cast<int64_t>(k)), expected[k]);
  EXPECT_EQ(sum_of(run.weights), 216);
  EXPECT_TRUE(run.verified);
}

TEST_F(Exact_Test, TenDiceOfTenEnumerateNinetyOneTotalsQuickly) {
  exact_mode();
  const auto start = std::chrono::steady_clock::now();
  Expr_Ptr node = make_dice_total(10, 10);
  const Exact_Run run = run_exact(*node);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 500);
  EXPECT_EQ(run.evaluations, 91);
  EXPECT_EQ(run.weights.size(), 91u);
  EXPECT_EQ(sum_of(run.weights), 10000000000);
  EXPECT_EQ(run.weights.at(10), 1);
  EXPECT_EQ(run.weights.at(11), 10);
  EXPECT_EQ(run.weights.at(12), 55);
  EXPECT_EQ(run.weights.at(55), 432457640);
  EXPECT_EQ(run.weights.at(100), 1);
  EXPECT_TRUE(run.verified);
}

TEST_F(Exact_Test, SmallDistributionsHaveTheirWeights) {
  exact_mode();
  struct Case {
    std::function<Expr_Ptr()> make;
    Weights weights;
    int64_t evaluations;
  };
  const Case cases[] = {
      {[] { return make_dice_total(0, 6); }, {{0, 1}}, 1},
      {[] { return make_dice_total(4, 1); }, {{4, 1}}, 1},
      {[] { return make_random_total(2, 3); }, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {4, 1}}, 5},
      {[] { return make_total_dice({1, 1}); }, {{2, 1}}, 1},
      {[] { return make_total_random({}); }, {{0, 1}}, 1},
      {[] { return make_total_dice({3, 2}); }, {{2, 1}, {3, 2}, {4, 2}, {5, 1}}, 4},
      {[] { return make_total_random({2, 2, 3}); }, {{0, 1}, {1, 3}, {2, 4}, {3, 3}, {4, 1}}, 5},
      {[] { return make_binomial_distribution(3, 1, 6); }, {{0, 125}, {1, 75}, {2, 15}, {3, 1}}, 4},
      {[] { return make_binomial_distribution(5, 0, 3); }, {{0, 1}}, 1},
      {[] { return make_binomial_distribution(4, 6, 6); }, {{4, 1}}, 1},
      {[] { return make_hypergeometric_distribution(2, 1, 3); }, {{0, 1}, {1, 2}}, 2},
      {[] { return make_hypergeometric_distribution(3, 2, 4); }, {{1, 2}, {2, 2}}, 2},
      {[] { return make_hypergeometric_distribution(3, 2, 3); }, {{2, 1}}, 1},
      {[] { return make_select_from({3, 1, 3, 2}); }, {{1, 1}, {2, 1}, {3, 2}}, 3},
      {[] { return make_select_by({0, 2, 0, 4}); }, {{1, 1}, {3, 2}}, 2},
  };
  for (const Case& c : cases) {
    Expr_Ptr node = c.make();
    const Exact_Run run = run_exact(*node);
    EXPECT_EQ(run.weights, c.weights) << printed(*node);
    EXPECT_EQ(run.evaluations, c.evaluations) << printed(*node);
    EXPECT_EQ(run.elementary, sum_of(c.weights)) << printed(*node);
    EXPECT_TRUE(run.verified) << printed(*node);
  }
}

TEST_F(Exact_Test, SteppingLeavesStartAfterTheirInitialValue) {
  exact_mode();
  Expr_Ptr node = make_binomial_distribution(2, 1, 2);
  const Exact_Run run = run_exact(*node);
  const std::vector<std::pair<int64_t, int64_t>> expected{{1, 2}, {2, 1}, {0, 1}};
  EXPECT_EQ(run.sequence, expected);
  EXPECT_EQ(run.elementary, 4);
}

TEST_F(Exact_Test, BoundedTotalsMatchEveryRoll) {
  exact_mode();
  const std::vector<Values> lists{{2, 3}, {1, 4, 4}, {6, 2, 5, 3}, {7}, {2, 2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 9, 3}};
  for (const Values& sides : lists) {
    // Every roll counted one by one.
    Weights expected{{0, 1}};
    for (const int64_t side : sides) {
      Weights next;
      for (const auto& [total, ways] : expected)
        for (int64_t face = 0; face < side; ++face) next[total + face] += ways;
      expected = next;
    }
    Expr_Ptr random = make_total_random(sides);
    EXPECT_EQ(run_exact(*random).weights, expected);
    Weights shifted;
    for (const auto& [total, ways] : expected) shifted[total + static_cast<int64_t>(sides.size())] = ways;
    Expr_Ptr dice = make_total_dice(sides);
    EXPECT_EQ(run_exact(*dice).weights, shifted);
  }
}

TEST_F(Exact_Test, LeavesCombineAndKeepOnePlacePerVisit) {
  exact_mode();
  // Two leaves side by side: 4 x 2 combinations, weights multiplied.
  Plus sum(make_dice_total(2, 2), make_select_by({1, 3}));
  const Exact_Run pair = run_exact(sum);
  EXPECT_EQ(pair.evaluations, 6);
  EXPECT_EQ(pair.weights, (Weights{{2, 1}, {3, 5}, {4, 7}, {5, 3}}));
  EXPECT_TRUE(pair.verified);

  // One leaf met twice per evaluation: two places, enumerated independently.
  Twice twice(make_dice_total(2, 2));
  const auto* leaf = static_cast<const Dice_Total*>(twice.expr_.get());
  const Exact_Run run = run_exact(twice);
  EXPECT_EQ(run.evaluations, 9);
  EXPECT_EQ(run.weights, (Weights{{4, 1}, {5, 4}, {6, 6}, {7, 4}, {8, 1}}));
  EXPECT_EQ(leaf->outcomes().size(), 2u);
  EXPECT_TRUE(run.verified);

  // A leaf with a single outcome takes no digit.
  Plus single(make_binomial_distribution(5, 0, 3), make_hypergeometric_distribution(1, 1, 2));
  const Exact_Run fixed = run_exact(single);
  EXPECT_EQ(fixed.weights, (Weights{{0, 1}, {1, 1}}));
}

TEST_F(Exact_Test, CountingDividesTheCapacityOrRefuses) {
  exact_mode();
  Expr_Ptr node = make_dice_total(3, 6);
  int64_t capacity = 16;
  EXPECT_EQ(node->count_outcomes(capacity, false), 16);
  EXPECT_EQ(capacity, 1);
  capacity = 215;
  EXPECT_EQ(message_of([&] { node->count_outcomes(capacity, true); }), "Too large for exact mode.");
  EXPECT_EQ(capacity, 215);
  capacity = 1000;
  EXPECT_EQ(node->count_outcomes(capacity, true), 216);
  EXPECT_EQ(capacity, 4);
  Expr_Ptr single = make_binomial_distribution(5, 1, 1);
  capacity = 1;
  EXPECT_EQ(single->count_outcomes(capacity, false), 1);
  EXPECT_EQ(single->count_outcomes(capacity, true), 1);
  EXPECT_EQ(capacity, 1);
}

TEST_F(Exact_Test, PropertiesFollowTheMode) {
  Expr_Ptr simulated = make_select_from({1, 2});
  EXPECT_EQ(simulated->flags(), FLAG_RANDOM);
  EXPECT_EQ(simulated->static_flags(), FLAG_RANDOM);
  simulated->request_prepare_exact();
  EXPECT_FALSE(Results::prepare_exact_requested);
  int64_t capacity = 100;
  EXPECT_THROW(simulated->count_outcomes(capacity, false), std::runtime_error);  // no counts outside exact mode
  exact_mode();
  Expr_Ptr node = make_binomial_distribution(4, 6, 6);
  EXPECT_EQ(node->flags(), FLAG_RANDOM | FLAG_EXACT_WEIGHTED);
  EXPECT_EQ(node->static_flags(), FLAG_RANDOM | FLAG_EXACT_WEIGHTED);
  EXPECT_FALSE(node->is_deterministic());
  EXPECT_TRUE(node->is_weighted());
  EXPECT_EQ(node->optimise_form(), NUMBER_NUMBER_NUMBER_EXPRESSION);
  EXPECT_EQ(make_dice_total(1, 2)->optimise_form(), NUMBER_NUMBER_EXPRESSION);
  EXPECT_EQ(make_total_dice({2})->optimise_form(), CONSTANT_LIST_EXPRESSION);
  node->request_prepare_exact();
  EXPECT_TRUE(Results::prepare_exact_requested);
  EXPECT_TRUE(side_effects(std::move(node)).empty());
}

// ---------------------------------------------------------------------------------------------
// Construction.

TEST_F(Exact_Test, ConstructorsRefuseInvalidParameters) {
  struct Case {
    bool exact;
    std::function<Expr_Ptr()> make;
    const char* message;
  };
  const Case cases[] = {
      {false, [] { return make_total_dice({0, 3}); }, "Invalid distribution."},
      {false, [] { return make_total_random({-2}); }, "Invalid distribution."},
      {false, [] { return make_total_dice({INTEGER_BOUND, 2}); }, "Invalid distribution."},
      {false, [] { return make_dice_total(-1, 6); }, "Invalid distribution."},
      {false, [] { return make_random_total(2, 0); }, "Invalid distribution."},
      {false, [] { return make_binomial_distribution(2, 3, 2); }, "Invalid distribution."},
      {false, [] { return make_binomial_distribution(2, 1, 0); }, "Invalid distribution."},
      {false, [] { return make_binomial_distribution(-1, 1, 2); }, "Invalid distribution."},
      {true, [] { return make_binomial_distribution(-1, 1, 2); }, "Too large for exact mode."},
      {true, [] { return make_binomial_distribution(100, 1, 6); }, "Too large for exact mode."},
      {false, [] { return make_hypergeometric_distribution(4, 1, 3); }, "Invalid distribution."},
      {false, [] { return make_hypergeometric_distribution(1, -1, 3); }, "Invalid distribution."},
      {false, [] { return make_select_by({0, 0}); }, "Invalid selection."},
      {false, [] { return make_select_by({1, -1}); }, "Invalid selection."},
      {false, [] { return make_select_by({}); }, "Invalid selection."},
      {false, [] { return make_select_by({-5}); }, "Invalid selection."},
      {false, [] { return make_select_by({INTEGER_BOUND, 1}); }, "Invalid selection."},
      {false, [] { return make_select_from({}); }, "Invalid selection."},
      {true, [] { return make_total_dice({1 << 30, 1 << 30, 1 << 30}); }, "Too large for exact mode."},
      {true, [] { return make_dice_total(30, 6); }, "Too large for exact mode."},
      {false, [] { return make_sum_from_while({1}, {1}, 2); }, "Invalid term."},
      {false, [] { return make_sum_dice_while(6, {6}, 2); }, "Invalid term."},
      {false, [] { return make_sum_rand_while(6, {6}, 2); }, "Invalid term."},
  };
  const int64_t live = Expression::live_count();
  for (const Case& c : cases) {
    exact_mode(c.exact);
    Parameters::exact = c.exact;
    EXPECT_EQ(message_of([&] { c.make(); }), c.message);
    EXPECT_EQ(Expression::live_count(), live);
  }
}

TEST_F(Exact_Test, SwallowedFailuresLeaveNodesThatOnlySample) {
  exact_mode(false);
  std::vector<Expr_Ptr> nodes;
  nodes.push_back(make_dice_total(30, 6));
  nodes.push_back(make_binomial_distribution(100, 1, 6));
  nodes.push_back(make_hypergeometric_distribution(40, 20, 100));
  nodes.push_back(make_total_random({1 << 30, 1 << 30, 1 << 30}));
  for (const Expr_Ptr& node : nodes) {
    int64_t capacity = INTEGER_BOUND;
    EXPECT_EQ(message_of([&] { node->count_outcomes(capacity, false); }), "Too large for exact mode.");
    // The run falls back to simulation with the same tree.
    Parameters::exact = false;
    const int64_t value = node->evaluate();
    EXPECT_LE(value, node->upper_bound()) << printed(*node);
    EXPECT_GE(value, node->lower_bound()) << printed(*node);
    Parameters::exact = true;
  }
}

TEST_F(Exact_Test, BoundsAndPrintedForms) {
  struct Case {
    Expr_Ptr node;
    const char* text;
    int64_t upper;
    int64_t lower;
  };
  Case cases[] = {
      {make_binomial_distribution(10, 1, 6), "binom_dist10from1in6", 10, 0},
      {make_binomial_distribution(5, 0, 6), "binom_dist5from0in6", 0, 0},
      {make_binomial_distribution(5, 6, 6), "binom_dist5from6in6", 5, 5},
      {make_hypergeometric_distribution(5, 3, 6), "hyper_dist5from3in6", 3, 2},
      {make_dice_total(3, 6), "total3d6", 18, 3},
      {make_random_total(3, 6), "total3dz6", 15, 0},
      {make_dice_total(INTEGER_BOUND, 6), "total9223372036854775807d6", INTEGER_BOUND, INTEGER_BOUND},
      {make_total_dice({6, 4}), "total_d{4,6}", 10, 2},
      {make_total_random({6, 4}), "total_dz{4,6}", 8, 0},
      {make_total_dice({}), "total_d{}", 0, 0},
      {make_select_from({3, -1, 2}), "selection_from{-1,2,3}", 3, -1},
      {make_select_by({0, 0, 3, 0, 2, 0}), "selection_by{0,0,3,0,2,0}", 4, 2},
      {make_select_by({0, 2, 0, 4}), "selection_by{0,1,0,2}", 3, 1},
      {make_select_by({5}), "selection_by{1}", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printed(*c.node), c.text);
    EXPECT_EQ(c.node->upper_bound(), c.upper) << c.text;
    EXPECT_EQ(c.node->lower_bound(), c.lower) << c.text;
  }
}

TEST_F(Exact_Test, ClonesRebuildFromTheirParameters) {
  exact_mode();
  Expr_Ptr node = make_select_from({3, 1, 2});
  const Exact_Run first = run_exact(*node);
  Expr_Ptr copy = node->clone();
  EXPECT_EQ(printed(*copy), "selection_from{1,2,3}");
  const auto& leaf = static_cast<const Select_From&>(*copy);
  EXPECT_EQ(leaf.outcomes().size(), 0u);
  EXPECT_EQ(leaf.counts().distinct_count, 3);
  EXPECT_EQ(run_exact(*copy).weights, first.weights);
  const Expr_Ptr nodes[] = {make_binomial_distribution(3, 1, 6), make_hypergeometric_distribution(3, 2, 4),
                            make_dice_total(2, 6), make_random_total(2, 6), make_select_by({2, 4}),
                            make_total_dice({2, 3}), make_total_random({2, 3})};
  for (const Expr_Ptr& original : nodes) {
    Expr_Ptr clone = original->clone();
    EXPECT_EQ(printed(*clone), printed(*original));
    EXPECT_EQ(run_exact(*clone).weights, run_exact(*original).weights) << printed(*original);
  }
}

TEST_F(Exact_Test, ParametersGivenAsNodesMustBeConstant) {
  EXPECT_EQ(exact_constant_parameter(std::make_unique<Constant_Expr>(6)), 6);
  EXPECT_EQ(exact_constant_list_parameter(std::make_unique<Constant_List>(Values{4, 6})), (Values{4, 6}));
  const int64_t live = Expression::live_count();
  EXPECT_EQ(message_of([] { exact_constant_parameter(make_dice_total(1, 6)); }), "Invalid constant.");
  EXPECT_EQ(message_of([] { exact_constant_parameter(nullptr); }), "Invalid constant.");
  EXPECT_EQ(message_of([] { exact_constant_list_parameter(nullptr); }), "Invalid constant.");
  EXPECT_EQ(Expression::live_count(), live);
  Expr_Ptr node = make_total_dice(exact_constant_list_parameter(std::make_unique<Constant_List>(Values{6, 4})));
  EXPECT_EQ(printed(*node), "total_d{4,6}");
}

// ---------------------------------------------------------------------------------------------
// Sampling against the exact distributions.

TEST_F(Exact_Test, SamplesFollowTheExactDistributions) {
  std::vector<std::function<Expr_Ptr()>> makers{
      [] { return make_dice_total(3, 6); },
      [] { return make_random_total(4, 3); },
      [] { return make_total_dice({2, 3, 6}); },
      [] { return make_total_random({1, 4, 5}); },
      [] { return make_binomial_distribution(6, 2, 5); },
      [] { return make_hypergeometric_distribution(4, 3, 7); },
      [] { return make_hypergeometric_distribution(5, 5, 7); },
      [] { return make_select_from({3, 1, 3, 2, 9}); },
      [] { return make_select_by({0, 2, 0, 5, 1}); },
  };
  for (const bool mersenne : {false, true}) {
    Scoped_Flag generator(Parameters::use_mersenne_, mersenne);
    std::vector<int64_t> seeds{Lecuyer_Generator::default_seed1, Lecuyer_Generator::default_seed2};
    set_lecuyer_seeds(seeds);
    for (const auto& make : makers) {
      exact_mode();
      Expr_Ptr reference = make();
      const Exact_Run exact = run_exact(*reference);
      Parameters::exact = false;
      Expr_Ptr node = make();
      constexpr int64_t samples = 60000;
      Weights counts;
      for (int64_t k = 0; k < samples; ++k) ++counts[node->evaluate()];
      for (const auto& [value, count] : counts) EXPECT_TRUE(exact.weights.count(value)) << printed(*node) << value;
      for (const auto& [value, weight] : exact.weights) {
        const double p = static_cast<double>(weight) / static_cast<double>(exact.elementary);
        const double sigma = std::sqrt(samples * p * (1 - p));
        const double seen = static_cast<double>(counts[value]);
        EXPECT_NEAR(seen, samples * p, 5 * sigma + 1) << printed(*node) << " value " << value;
      }
    }
  }
}

TEST_F(Exact_Test, OneSidedDiceDrawNothing) {
  const int64_t drawn = random_get_count();
  EXPECT_EQ(make_dice_total(2, 1)->evaluate(), 2);
  EXPECT_EQ(make_random_total(2, 1)->evaluate(), 0);
  EXPECT_EQ(make_total_dice({1, 1})->evaluate(), 2);
  EXPECT_EQ(make_binomial_distribution(3, 2, 2)->evaluate(), 3);
  EXPECT_EQ(random_get_count(), drawn);
}

// ---------------------------------------------------------------------------------------------
// State records.

// The readers of every family, and the exact leaves' own while the run does not register them.
void register_readers_once() {
  register_all_state_readers();
  if (!expr_map_().count(Dice_Total::state_name)) register_exact_state_readers();
}

TEST_F(Exact_Test, EveryLeafRoundTripsThroughItsStateName) {
  register_readers_once();
  const int64_t live = Expression::live_count();
  {
    exact_mode();
    std::vector<Expr_Ptr> nodes;
    nodes.push_back(make_binomial_distribution(3, 1, 6));
    nodes.push_back(make_hypergeometric_distribution(5, 3, 6));
    nodes.push_back(make_dice_total(3, 6));
    nodes.push_back(make_random_total(3, 6));
    nodes.push_back(make_total_dice({6, 4}));
    nodes.push_back(make_total_random({3, 3, 2}));
    nodes.push_back(make_select_from({3, 1, 2}));
    nodes.push_back(make_select_by({0, 2, 0, 4}));
    for (const Expr_Ptr& node : nodes) {
      std::stringstream state;
      node->write_state(state);
      Expr_Ptr copy = read_state_expression(state);
      ASSERT_TRUE(copy);
      EXPECT_EQ(printed(*copy), printed(*node));
      EXPECT_EQ(run_exact(*copy).weights, run_exact(*node).weights) << printed(*node);
      EXPECT_EQ(state.peek(), EOF);
    }
    std::stringstream random_total;
    make_random_total(3, 6)->write_state(random_total);
    EXPECT_EQ(random_total.str(), "11\ntotal~rand~\n3\n6\n");
    std::stringstream select;
    make_select_by({0, 2, 0, 4})->write_state(select);
    EXPECT_EQ(select.str(), "13\nselection_by~\n4\n0\n1\n0\n2\n");
    std::stringstream binomial("19\nbinom_dist~from~in~\n3\n1\n6\n");
    EXPECT_EQ(printed(*read_state_expression(binomial)), "binom_dist3from1in6");
  }
  EXPECT_EQ(Expression::live_count(), live);
}

TEST_F(Exact_Test, BadRecordsAreRefused) {
  register_readers_once();
  const int64_t live = Expression::live_count();
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"13\nselection_by~\n2\n0\n0\n", "Invalid selection."},
      {"8\ntotal~d~\n-1\n6\n", "Invalid distribution."},
      {"8\ntotal~d~\n2\nx\n", "Invalid state file: Invalid number."},
      {"8\ntotal_d~\n-1\n", "Invalid state file: Invalid number."},
      {"15\nselection_from~\n3\n1\n2\n", "Invalid state file: Invalid number."},
      {"19\nsorted_from~weight~\n1\n1\n1\n1\n", "Invalid state file: Invalid expression."},
  };
  for (const Case& c : cases) {
    std::stringstream state(c.text);
    EXPECT_EQ(message_of([&] { read_state_expression(state); }), c.message) << c.text;
    EXPECT_EQ(Expression::live_count(), live);
  }
}

}  // namespace
