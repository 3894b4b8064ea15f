// Sorted dice lists and weighted sorted terms: exact enumeration driven as the run drives it,
// agreement with sorting every ordered roll, sampling against the exact distributions,
// construction messages, bounds, printing, clones and state records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "expr_exact.h"
#include "expr_exact_list.h"
#include "expr_list.h"
#include "expr_random.h"
#include "expr_value.h"
#include "options.h"
#include "random_numbers.h"
#include "results.h"
#include "state.h"
#include "test_printing.h"

namespace {

using Values = std::vector<int64_t>;
using Weights = std::map<int64_t, int64_t>;
using List_Weights = std::map<Values, int64_t>;

std::string message_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

int64_t sum_of(const Weights& weights) {
  int64_t total = 0;
  for (const auto& entry : weights) total += entry.second;
  return total;
}

// The driver's exact set-up and walk over any root: request the prepare pass, count distinct and
// then elementary outcomes from a fresh capacity, then for each index prepare the whole tree and
// evaluate it from the same index; the digits must be used up in both passes.
template <class Result>
struct Exact_Walk {
  std::vector<std::pair<Result, int64_t>> sequence;  // (value, weight) per evaluation
  std::map<Result, int64_t> weights;
  int64_t evaluations = 0;
  int64_t elementary = 0;
};

template <class Result, class Root, class Count, class Prepare, class Evaluate>
Exact_Walk<Result> walk_exact(Root& root, Count count, Prepare prepare, Evaluate evaluate) {
  Results::clear();
  Exact_Walk<Result> walk;
  root.request_prepare_exact();
  int64_t capacity = INTEGER_BOUND;
  walk.evaluations = count(capacity, false);
  capacity = INTEGER_BOUND;
  walk.elementary = count(capacity, true);
  for (int64_t k = 0; k < walk.evaluations; ++k) {
    Results::evaluation_weight_ = 1;
    int64_t iteration = k, number = walk.evaluations;
    if (Results::prepare_exact_requested) {
      prepare(iteration, number);
      EXPECT_TRUE(iteration == 0 && number == 1);
    }
    iteration = k;
    number = walk.evaluations;
    const Result value = evaluate(iteration, number);
    EXPECT_TRUE(iteration == 0 && number == 1);
    walk.sequence.emplace_back(value, Results::evaluation_weight_);
    walk.weights[value] += Results::evaluation_weight_;
  }
  Results::clear();
  return walk;
}

Exact_Walk<int64_t> run_exact(Expression& root) {
  return walk_exact<int64_t>(
      root, [&](int64_t& c, bool e) { return root.count_outcomes(c, e); },
      [&](int64_t& i, int64_t& n) { root.prepare_exact(i, n); },
      [&](int64_t& i, int64_t& n) { return root.evaluate_exact(i, n); });
}

Exact_Walk<Values> run_exact_list(List_Expression& root) {
  const size_t size = root.size();
  return walk_exact<Values>(
      root, [&](int64_t& c, bool e) { return root.count_outcomes(0, size, c, e); },
      [&](int64_t& i, int64_t& n) { root.prepare_exact(0, size, i, n); },
      [&](int64_t& i, int64_t& n) {
        Values out;
        root.evaluate_exact(out, 0, size, 0, size, i, n);
        return out;
      });
}

// Every ordered roll of len(weights) draws from the values with their frequencies, sorted, and
// its weighted sum.
Weights every_roll(const Values& values, const Values& frequencies, const Values& weights) {
  std::map<Values, int64_t> rolls{{{}, 1}};
  for (size_t k = 0; k < weights.size(); ++k) {
    std::map<Values, int64_t> next;
    for (const auto& [roll, ways] : rolls)
      for (size_t v = 0; v < values.size(); ++v) {
        Values longer = roll;
        longer.push_back(values[v]);
        next[longer] += ways * frequencies[v];
      }
    rolls = next;
  }
  Weights sums;
  for (const auto& [unsorted, ways] : rolls) {
    Values roll = unsorted;
    std::sort(roll.begin(), roll.end());
    int64_t sum = 0;
    for (size_t k = 0; k < roll.size(); ++k) sum += weights[k] * roll[k];
    sums[sum] += ways;
  }
  return sums;
}

Values range_of(int64_t lo, int64_t hi) {
  Values values;
  for (int64_t v = lo; v <= hi; ++v) values.push_back(v);
  return values;
}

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
  std::ostream& print(std::ostream& out) const override { return out << "plus"; }
};

// Evaluates its operand twice, as a loop body of two turns does: two places per evaluation.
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
  std::ostream& print(std::ostream& out) const override { return out << "twice"; }
};

List_Ptr sorted_dice(int64_t count, int64_t sides) { return std::make_unique<Sorted_Multi_Dice>(count, sides); }
List_Ptr sorted_random(int64_t count, int64_t sides) { return std::make_unique<Sorted_Multi_Random>(count, sides); }
// count d sides as a list of independent dice.
List_Ptr dice_list(int64_t count, int64_t sides) { return std::make_unique<Offset_Random_Number_List>(count, sides, 1); }

// sum(tail3(list))
Expr_Ptr sum_of_top_three(List_Ptr list) {
  return std::make_unique<Sum_Value>(std::make_unique<Tail_List>(std::move(list), 3));
}

class Sorted_Test : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    Parameters::exact = false;
    Parameters::exact_required = false;
    Results::clear();
    Results::prepare_exact_requested = false;
  }
  static void exact_mode(bool required = true) {
    Parameters::exact = true;
    Parameters::exact_required = required;
  }
};

// ---------------------------------------------------------------------------------------------
// Sorted dice lists in exact mode.

TEST_F(Sorted_Test, FourDiceVisitOneHundredTwentySixSortedOutcomes) {
  exact_mode();
  List_Ptr node = sorted_dice(4, 6);
  const Exact_Walk<Values> run = run_exact_list(*node);
  EXPECT_EQ(run.evaluations, 126);
  EXPECT_EQ(run.elementary, 1296);
  EXPECT_EQ(run.weights.size(), 126u);
  int64_t total = 0;
  for (const auto& [outcome, weight] : run.weights) {
    EXPECT_TRUE(std::is_sorted(outcome.begin(), outcome.end()));
    total += weight;
  }
  EXPECT_EQ(total, 1296);
  EXPECT_EQ(run.weights.at({1, 1, 1, 1}), 1);
  EXPECT_EQ(run.weights.at({6, 6, 6, 6}), 1);
  EXPECT_EQ(run.weights.at({1, 2, 3, 4}), 24);
  EXPECT_EQ(run.weights.at({1, 1, 2, 2}), 6);
  EXPECT_EQ(run.weights.at({2, 5, 5, 5}), 4);
}

TEST_F(Sorted_Test, OutcomesComeInColexicographicOrderAndWrap) {
  exact_mode();
  List_Ptr node = sorted_dice(3, 3);
  const Exact_Walk<Values> run = run_exact_list(*node);
  const std::vector<Values> order{{1, 1, 1}, {1, 1, 2}, {1, 2, 2}, {2, 2, 2}, {1, 1, 3},
                                  {1, 2, 3}, {2, 2, 3}, {1, 3, 3}, {2, 3, 3}, {3, 3, 3}};
  const Values weights{1, 3, 3, 1, 3, 6, 3, 3, 3, 1};
  ASSERT_EQ(run.sequence.size(), order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(run.sequence[k].first, order[k]);
    EXPECT_EQ(run.sequence[k].second, weights[k]);
  }
  Values wrapped{3, 3, 3};
  next_sorted_outcome(wrapped, 1, 3);
  EXPECT_EQ(wrapped, (Values{1, 1, 1}));
}

TEST_F(Sorted_Test, SmallAndLargeShapes) {
  exact_mode();
  struct Case {
    List_Ptr node;
    List_Weights weights;
  };
  Case cases[] = {
      {sorted_dice(3, 1), {{{1, 1, 1}, 1}}},
      {sorted_random(2, 1), {{{0, 0}, 1}}},
      {sorted_dice(1, 4), {{{1}, 1}, {{2}, 1}, {{3}, 1}, {{4}, 1}}},
      {sorted_random(2, 2), {{{0, 0}, 1}, {{0, 1}, 2}, {{1, 1}, 1}}},
  };
  for (Case& c : cases) EXPECT_EQ(run_exact_list(*c.node).weights, c.weights) << printed(*c.node);
  List_Ptr single = sorted_dice(1, 4);
  Values firsts;
  for (const auto& step : run_exact_list(*single).sequence) firsts.push_back(step.first[0]);
  EXPECT_EQ(firsts, (Values{1, 2, 3, 4}));

  List_Ptr nine = sorted_dice(9, 6);
  int64_t capacity = INTEGER_BOUND;
  EXPECT_EQ(nine->count_outcomes(0, 9, capacity, false), 2002);
  capacity = INTEGER_BOUND;
  EXPECT_EQ(nine->count_outcomes(0, 9, capacity, true), 10077696);
  EXPECT_EQ(sorted_outcome_weight({1, 1, 2, 3, 3, 3}), 60);
}

// Long lists whose counts only just fit: each outcome's weight is its multinomial coefficient
// (fifteen 1s and thirty 2s: C(45, 15)), and the weights of all outcomes add up to sides^count.
TEST(Sorted_Weights, LongListsWhoseRunningCountsWouldOverflow) {
  std::vector<int64_t> values(45, 2);
  std::fill(values.begin(), values.begin() + 15, 1);
  EXPECT_EQ(sorted_outcome_weight(values), 344867425584);
  struct Case {
    size_t count;
    int64_t sides;
    uint64_t total;
  };
  for (const Case& c : {Case{62, 2, uint64_t{1} << 62}, Case{36, 3, 150094635296999121u}, Case{22, 7, 3909821048582988049u}}) {
    std::vector<int64_t> outcome(c.count, 1);
    uint64_t total = 0;
    do {
      total += static_cast<uint64_t>(sorted_outcome_weight(outcome));
      next_sorted_outcome(outcome, 1, c.sides);
    } while (outcome.back() != 1);
    EXPECT_EQ(total, c.total) << c.count << " dice of " << c.sides;
  }
}

// The comparison: the sorted dice list gives exactly the distribution of sorting four
// dice, with a tenth of the evaluations; the weighted sorted term gives it from its table.
TEST_F(Sorted_Test, TopThreeOfFourDiceThreeWays) {
  exact_mode();
  Expr_Ptr sorted = sum_of_top_three(sorted_dice(4, 6));
  Expr_Ptr sort = sum_of_top_three(std::make_unique<Sort_List>(dice_list(4, 6)));
  Expr_Ptr weighted = make_weighted_die(6, {0, 1, 1, 1});
  const Exact_Walk<int64_t> by_sorted = run_exact(*sorted);
  const Exact_Walk<int64_t> by_sort = run_exact(*sort);
  const Exact_Walk<int64_t> by_weight = run_exact(*weighted);
  EXPECT_EQ(by_sorted.evaluations, 126);
  EXPECT_EQ(by_sort.evaluations, 1296);
  EXPECT_EQ(by_weight.evaluations, 16);
  EXPECT_EQ(by_sorted.weights, by_sort.weights);
  EXPECT_EQ(by_weight.weights, by_sort.weights);
  EXPECT_EQ(by_weight.weights, every_roll(range_of(1, 6), Values(6, 1), {0, 1, 1, 1}));
  EXPECT_EQ(sum_of(by_sort.weights), 1296);
  EXPECT_EQ(by_sort.weights.at(18), 21);
  EXPECT_EQ(by_sort.weights.at(3), 1);
  EXPECT_EQ(by_sorted.elementary, 1296);
}

TEST_F(Sorted_Test, OneListAtTwoPlacesKeepsTwoEntries) {
  exact_mode();
  Twice twice(std::make_unique<Sum_Value>(sorted_dice(2, 3)));
  const auto& leaf = static_cast<const Sorted_Multi_Dice&>(*static_cast<Sum_Value&>(*twice.expr_).list_);
  const Exact_Walk<int64_t> run = run_exact(twice);
  EXPECT_EQ(run.evaluations, 36);
  EXPECT_EQ(run.weights, every_roll(range_of(1, 3), Values(3, 1), {1, 1, 1, 1}));
  EXPECT_EQ(leaf.states().size(), 3u);  // the template and two places
}

// ---------------------------------------------------------------------------------------------
// Weighted sorted terms in exact mode.

TEST_F(Sorted_Test, WeightedTermsMatchEveryOrderedRoll) {
  exact_mode();
  struct Case {
    std::function<Expr_Ptr()> make;
    Weights weights;
  };
  const Case cases[] = {
      {[] { return make_weighted_die(6, {0, 1, 1, 1}); }, every_roll(range_of(1, 6), Values(6, 1), {0, 1, 1, 1})},
      {[] { return make_weighted_die(6, {-1, 0, 0, 1}); }, every_roll(range_of(1, 6), Values(6, 1), {-1, 0, 0, 1})},
      {[] { return make_weighted_random(2, {1, 1}); }, {{0, 1}, {1, 2}, {2, 1}}},
      {[] { return make_weighted_random(5, {3, -2, 0, 7}); }, every_roll(range_of(0, 4), Values(5, 1), {3, -2, 0, 7})},
      {[] { return make_weighted_die(6, {}); }, {{0, 1}}},
      {[] { return make_weighted_selection({7, 5, 5}, {1}); }, {{5, 2}, {7, 1}}},
      {[] { return make_weighted_selection({-3, 4, 4, 10}, {2, -1, 1}); },
       every_roll({-3, 4, 4, 10}, Values(4, 1), {2, -1, 1})},
      {[] { return make_weighted_distribution({1, 0, 3}, {1}); }, {{0, 1}, {1, 0}, {2, 3}}},
      {[] { return make_weighted_distribution({2, 1, 3}, {1, 0, 2}); }, every_roll({0, 1, 2}, {2, 1, 3}, {1, 0, 2})},
  };
  for (const Case& c : cases) {
    Expr_Ptr node = c.make();
    const Exact_Walk<int64_t> run = run_exact(*node);
    EXPECT_EQ(run.weights, c.weights) << printed(*node);
    EXPECT_EQ(run.evaluations, static_cast<int64_t>(c.weights.size())) << printed(*node);
    EXPECT_EQ(run.elementary, sum_of(c.weights)) << printed(*node);
  }
}

TEST_F(Sorted_Test, WeightedTermsCombineAndKeepTheirOwnTables) {
  exact_mode();
  Plus two_dice(make_weighted_die(6, {1}), make_weighted_die(6, {1}));
  const Exact_Walk<int64_t> pair = run_exact(two_dice);
  EXPECT_EQ(pair.evaluations, 36);
  EXPECT_EQ(pair.weights, every_roll(range_of(1, 6), Values(6, 1), {1, 1}));

  // Same sides and length, different weights: each its own table.
  Expr_Ptr low = make_weighted_die(3, {1, 0});
  Expr_Ptr high = make_weighted_die(3, {0, 1});
  const auto& low_leaf = static_cast<const Weighted_Die&>(*low);
  const auto& high_leaf = static_cast<const Weighted_Die&>(*high);
  EXPECT_NE(&low_leaf.table(), &high_leaf.table());
  Plus both(std::move(low), std::move(high));
  Weights expected;
  const Weights lows = every_roll(range_of(1, 3), Values(3, 1), {1, 0});
  const Weights highs = every_roll(range_of(1, 3), Values(3, 1), {0, 1});
  for (const auto& [a, x] : lows)
    for (const auto& [b, y] : highs) expected[a + b] += x * y;
  EXPECT_EQ(run_exact(both).weights, expected);

  // Equal parameters share the run-wide table.
  Expr_Ptr first = make_weighted_random(4, {1, 2});
  Expr_Ptr second = make_weighted_random(4, {1, 2});
  EXPECT_EQ(&static_cast<const Weighted_Random&>(*first).table(), &static_cast<const Weighted_Random&>(*second).table());
}

// ---------------------------------------------------------------------------------------------
// Sampling.

TEST_F(Sorted_Test, SamplesFollowTheExactDistributions) {
  const std::vector<std::function<Expr_Ptr()>> makers{
      [] { return make_weighted_die(6, {0, 1, 1, 1}); },
      [] { return make_weighted_random(4, {-1, 2, 1}); },
      [] { return make_weighted_selection({9, 2, 2, 5}, {1, 3}); },
      [] { return make_weighted_distribution({2, 0, 5, 1}, {2, 1}); },
      [] { return make_weighted_die(-3, {1, 1}); },
      [] { return sum_of_top_three(sorted_dice(4, 6)); },
      [] { return std::make_unique<Sum_Value>(std::make_unique<Tail_List>(sorted_random(3, 4), 1)); },
  };
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    for (const auto& make : makers) {
      Weights exact_weights;
      int64_t elementary = 0;
      Expr_Ptr node = make();
      if (printed(*node) == "sorted_d-3weight{1,1}") {
        exact_weights = every_roll({-3, -2, -1}, {1, 1, 1}, {1, 1});  // faces -1..-3, by hand
        elementary = 9;
      } else {
        exact_mode();
        Expr_Ptr reference = make();
        const Exact_Walk<int64_t> exact = run_exact(*reference);
        exact_weights = exact.weights;
        elementary = exact.elementary;
        reset();
      }
      constexpr int64_t samples = 40000;
      Weights counts;
      for (int64_t k = 0; k < samples; ++k) ++counts[node->evaluate()];
      for (const auto& entry : counts) EXPECT_TRUE(exact_weights.count(entry.first)) << printed(*node) << entry.first;
      for (const auto& [value, weight] : exact_weights) {
        const double p = static_cast<double>(weight) / static_cast<double>(elementary);
        const double sigma = std::sqrt(samples * p * (1 - p));
        EXPECT_NEAR(static_cast<double>(counts[value]), samples * p, 5 * sigma + 1) << printed(*node) << " " << value;
      }
    }
  }
  Parameters::use_mersenne_ = false;
}

TEST_F(Sorted_Test, SampledListsAreSortedWhateverTheWindow) {
  List_Ptr node = sorted_dice(5, 6);
  const int64_t drawn = random_get_count();
  Values out{42};
  node->evaluate(out, 3, 5);
  EXPECT_EQ(random_get_count(), drawn + 5);  // all five drawn for a window of two
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], 42);
  EXPECT_LE(out[1], out[2]);
  for (int k = 0; k < 100; ++k) {
    Values whole;
    node->evaluate(whole, 0, 5);
    EXPECT_TRUE(std::is_sorted(whole.begin(), whole.end()));
    EXPECT_GE(whole.front(), 1);
    EXPECT_LE(whole.back(), 6);
  }
  const int64_t before = random_get_count();
  Values ones;
  sorted_dice(3, 1)->evaluate(ones, 0, 3);
  EXPECT_EQ(ones, (Values{1, 1, 1}));
  EXPECT_EQ(random_get_count(), before);
}

TEST_F(Sorted_Test, NodesBuiltForExactModeStillSampleAfterAFallback) {
  exact_mode(false);
  List_Ptr dice = sorted_dice(30, 6);  // 6^30 does not fit: the count is left unknown
  int64_t capacity = INTEGER_BOUND;
  EXPECT_EQ(message_of([&] { dice->count_outcomes(0, 30, capacity, false); }), "Too large for exact mode.");
  Expr_Ptr weighted = make_weighted_die(6, {0, 1, 1, 1});
  Parameters::exact = false;
  Values sample;
  dice->evaluate(sample, 0, 30);
  EXPECT_EQ(sample.size(), 30u);
  EXPECT_TRUE(std::is_sorted(sample.begin(), sample.end()));
  const int64_t value = weighted->evaluate();
  EXPECT_GE(value, 3);
  EXPECT_LE(value, 18);
}

// ---------------------------------------------------------------------------------------------
// Construction, properties and printing.

TEST_F(Sorted_Test, ConstructionCallbacksRefuseInvalidParameters) {
  struct Case {
    bool exact;
    bool required;
    std::function<void()> make;
    const char* message;
  };
  const Case cases[] = {
      {false, false, [] { sorted_dice(0, 6); }, "Invalid distribution."},
      {false, false, [] { sorted_dice(4, 0); }, "Invalid distribution."},
      {false, false, [] { sorted_random(-2, 6); }, "Invalid distribution."},
      {true, true, [] { sorted_dice(4, 0); }, "Invalid distribution."},
      {true, true, [] { sorted_dice(30, 6); }, "Too large for exact mode."},
      {true, true, [] { sorted_dice(-1, 6); }, "Too large for exact mode."},
      {false, false, [] { make_weighted_distribution({1, -1}, {1}); }, "Invalid distribution."},
      {true, true, [] { make_weighted_distribution({1, -1}, {1}); }, "Invalid distribution."},
      {false, false, [] { make_weighted_distribution({0, 0}, {1}); }, "Invalid distribution."},
      {false, false, [] { make_weighted_distribution({}, {}); }, "Invalid distribution."},
      {false, false, [] { make_weighted_distribution({1, 1}, {-INTEGER_BOUND, -INTEGER_BOUND}); }, "Invalid addition."},
      {false, false, [] { make_weighted_distribution({1, 1}, {INTEGER_BOUND, INTEGER_BOUND}); },
       "Too large for exact mode."},
      {false, false, [] { make_weighted_selection({}, {1}); }, "Invalid selection."},
      {false, false, [] { make_weighted_die(INTEGER_BOUND, {2}); }, "Too large for exact mode."},
      {false, false, [] { make_weighted_random(3, {INTEGER_BOUND, 1}); }, "Too large for exact mode."},
      // Not guarded: too large even when exact mode could fall back.
      {true, false, [] { make_weighted_die(6, Values(30, 1)); }, "Too large for exact mode."},
      {true, false, [] { make_weighted_selection({1, 2, 3}, Values(50, 1)); }, "Too large for exact mode."},
      {false, false, [] { make_sum_dice_while(6, {6}, 2); }, "Invalid term."},
  };
  const int64_t live = Expression::live_count();
  const int64_t live_lists = List_Expression::live_count();
  for (const Case& c : cases) {
    Parameters::exact = c.exact;
    Parameters::exact_required = c.required;
    EXPECT_EQ(message_of(c.make), c.message);
    EXPECT_EQ(Expression::live_count(), live);
    EXPECT_EQ(List_Expression::live_count(), live_lists);
  }
}

TEST_F(Sorted_Test, BoundsAndPrintedForms) {
  struct Case {
    Expr_Ptr node;
    const char* text;
    int64_t upper;
    int64_t lower;
    Expression_Form form;
  };
  Case cases[] = {
      {make_weighted_die(6, {0, 1, 1, 1}), "sorted_d6weight{0,1,1,1}", 18, 3, NUMBER_CONSTANT_LIST_EXPRESSION},
      {make_weighted_die(6, {-1, 0, 0, 1}), "sorted_d6weight{-1,0,0,1}", 5, -5, NUMBER_CONSTANT_LIST_EXPRESSION},
      {make_weighted_random(6, {0, 1, 1}), "sorted_dz6weight{0,1,1}", 10, 0, NUMBER_CONSTANT_LIST_EXPRESSION},
      {make_weighted_random(4, {2, -1}), "sorted_dz4weight{2,-1}", 6, -3, NUMBER_CONSTANT_LIST_EXPRESSION},
      {make_weighted_die(6, {}), "sorted_d6weight{}", 0, 0, NUMBER_CONSTANT_LIST_EXPRESSION},
      {make_weighted_selection({7, -2, 5}, {1, -3}), "sorted_from{-2,5,7}weight{1,-3}", 13, -23,
       CONSTANT_LIST_LIST_EXPRESSION},
      {make_weighted_distribution({1, 0, 3}, {2, -1}), "sorted_by{1,0,3}weight{2,-1}", 4, -2,
       CONSTANT_LIST_LIST_EXPRESSION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printed(*c.node), c.text);
    EXPECT_EQ(c.node->upper_bound(), c.upper) << c.text;
    EXPECT_EQ(c.node->lower_bound(), c.lower) << c.text;
    EXPECT_EQ(c.node->optimise_form(), c.form) << c.text;
  }
  struct List_Case {
    List_Ptr node;
    const char* text;
    size_t size;
    int64_t upper;
    int64_t lower;
  };
  List_Case lists[] = {
      {sorted_dice(4, 6), "sorted4d6", 4, 6, 1},
      {sorted_random(3, 10), "sorted3dz10", 3, 9, 0},
  };
  for (List_Case& c : lists) {
    EXPECT_EQ(printed(*c.node), c.text);
    EXPECT_EQ(c.node->size(), c.size);
    EXPECT_EQ(c.node->upper_bound(1, 2), c.upper);
    EXPECT_EQ(c.node->lower_bound(0, 1), c.lower);
    EXPECT_EQ(c.node->optimise_form(), NUMBER_NUMBER_LIST);
    c.node->check_length(0, true);
    c.node->check_length(c.size, false);
    EXPECT_EQ(message_of([&] { c.node->check_length(c.size + 1, false); }), "Invalid list length.");
    EXPECT_EQ(c.node->size(), c.size);
  }
}

TEST_F(Sorted_Test, PropertiesFollowTheMode) {
  List_Ptr simulated = sorted_dice(4, 6);
  Expr_Ptr weighted = make_weighted_die(6, {1});
  EXPECT_EQ(simulated->flags(0, 4), FLAG_RANDOM);
  EXPECT_EQ(simulated->static_flags(), FLAG_RANDOM);
  EXPECT_EQ(weighted->flags(), FLAG_RANDOM);
  simulated->request_prepare_exact();
  weighted->request_prepare_exact();
  EXPECT_FALSE(Results::prepare_exact_requested);
  exact_mode();
  List_Ptr node = sorted_random(2, 3);
  EXPECT_EQ(node->flags(0, 2), FLAG_RANDOM | FLAG_EXACT_WEIGHTED);
  EXPECT_EQ(node->static_flags(), FLAG_RANDOM | FLAG_EXACT_WEIGHTED);
  EXPECT_EQ(weighted->flags(), FLAG_RANDOM | FLAG_EXACT_WEIGHTED);
  EXPECT_FALSE(node->is_deterministic());
  EXPECT_FALSE(sorted_dice(2, 1)->is_deterministic());
  EXPECT_TRUE(node->is_weighted());
  EXPECT_TRUE(weighted->is_weighted());
  node->request_prepare_exact();
  EXPECT_TRUE(Results::prepare_exact_requested);
  EXPECT_TRUE(side_effects(std::move(node)).empty());
  EXPECT_TRUE(side_effects(std::move(weighted)).empty());
}

TEST_F(Sorted_Test, ClonesRebuildFromTheirParameters) {
  exact_mode();
  List_Ptr node = sorted_dice(3, 4);
  const Exact_Walk<Values> first = run_exact_list(*node);
  List_Ptr copy = node->clone();
  EXPECT_EQ(printed(*copy), "sorted3d4");
  EXPECT_EQ(static_cast<const Sorted_Multi_Dice&>(*copy).states().size(), 1u);
  EXPECT_EQ(run_exact_list(*copy).weights, first.weights);
  const Expr_Ptr nodes[] = {make_weighted_die(4, {1, 2}), make_weighted_random(3, {1, -1}),
                            make_weighted_selection({3, 1, 1}, {1, 1}), make_weighted_distribution({1, 2}, {3})};
  for (const Expr_Ptr& original : nodes) {
    Expr_Ptr clone = original->clone();
    EXPECT_EQ(printed(*clone), printed(*original));
    EXPECT_EQ(run_exact(*clone).weights, run_exact(*original).weights) << printed(*original);
  }
}

// ---------------------------------------------------------------------------------------------
// State records.

void register_readers_once() {
  register_all_state_readers();
  if (!expr_map_().count(Dice_Total::state_name)) register_exact_state_readers();
}

TEST_F(Sorted_Test, EveryClassRoundTripsThroughItsStateName) {
  register_readers_once();
  const int64_t live = Expression::live_count();
  const int64_t live_lists = List_Expression::live_count();
  {
    exact_mode();
    std::vector<Expr_Ptr> nodes;
    nodes.push_back(make_weighted_random(6, {0, 1, 1}));
    nodes.push_back(make_weighted_die(6, {-1, 0, 1}));
    nodes.push_back(make_weighted_distribution({1, 0, 3}, {1, 2}));
    for (const Expr_Ptr& node : nodes) {
      std::stringstream state;
      node->write_state(state);
      Expr_Ptr copy = read_state_expression(state);
      ASSERT_TRUE(copy);
      EXPECT_EQ(printed(*copy), printed(*node));
      EXPECT_EQ(run_exact(*copy).weights, run_exact(*node).weights) << printed(*node);
      EXPECT_EQ(state.peek(), EOF);
    }
    std::vector<List_Ptr> lists;
    lists.push_back(sorted_dice(4, 6));
    lists.push_back(sorted_random(3, 10));
    for (const List_Ptr& node : lists) {
      std::stringstream state;
      node->write_state(state);
      List_Ptr copy = read_state_list_expression(state);
      ASSERT_TRUE(copy);
      EXPECT_EQ(printed(*copy), printed(*node));
      EXPECT_EQ(run_exact_list(*copy).weights, run_exact_list(*node).weights) << printed(*node);
      EXPECT_EQ(state.peek(), EOF);
    }
    const std::pair<std::function<void(std::ostream&)>, const char*> records[] = {
        {[](std::ostream& out) { sorted_dice(4, 6)->write_state(out); }, "9\nsorted~d~\n4\n6\n"},
        {[](std::ostream& out) { sorted_random(3, 10)->write_state(out); }, "12\nsorted~rand~\n3\n10\n"},
        {[](std::ostream& out) { make_weighted_die(6, {0, 1}).get()->write_state(out); }, "9\nweight_d~\n6\n2\n0\n1\n"},
        {[](std::ostream& out) { make_weighted_distribution({2, 4}, {1}).get()->write_state(out); },
         "11\nweight_die~\n2\n2\n4\n1\n1\n"},
        {[](std::ostream& out) { make_weighted_selection({3, 1}, {1}).get()->write_state(out); },
         "19\nsorted_from~weight~\n2\n1\n3\n1\n1\n"},
    };
    for (const auto& [write, text] : records) {
      std::stringstream state;
      write(state);
      EXPECT_EQ(state.str(), text);
    }
  }
  EXPECT_EQ(Expression::live_count(), live);
  EXPECT_EQ(List_Expression::live_count(), live_lists);
}

TEST_F(Sorted_Test, BadRecordsAreRefused) {
  register_readers_once();
  const int64_t live = Expression::live_count();
  const int64_t live_lists = List_Expression::live_count();
  const std::pair<const char*, const char*> integer_cases[] = {
      {"19\nsorted_from~weight~\n1\n1\n1\n1\n", "Invalid state file: Invalid expression."},
      {"11\nweight_die~\n2\n1\n-1\n1\n1\n", "Invalid distribution."},
      {"9\nweight_d~\n6\n-1\n", "Invalid state file: Invalid number."},
      {"10\nweight_dz~\n6\n2\n1\n", "Invalid state file: Invalid number."},
  };
  for (const auto& [text, message] : integer_cases) {
    std::stringstream state(text);
    EXPECT_EQ(message_of([&] { read_state_expression(state); }), message) << text;
  }
  const std::pair<const char*, const char*> list_cases[] = {
      {"9\nsorted~d~\n0\n6\n", "Invalid distribution."},
      {"12\nsorted~rand~\n3\n0\n", "Invalid distribution."},
      {"9\nsorted~d~\n3\n", "Invalid state file: Invalid number."},
  };
  for (const auto& [text, message] : list_cases) {
    std::stringstream state(text);
    EXPECT_EQ(message_of([&] { read_state_list_expression(state); }), message) << text;
  }
  EXPECT_EQ(Expression::live_count(), live);
  EXPECT_EQ(List_Expression::live_count(), live_lists);
}

}  // namespace
