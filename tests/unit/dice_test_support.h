// Helpers shared by the tests of the dice, pool and loop nodes: whole exact enumerations that
// check the digit protocol, a state-file round trip through the reader registry, and a guard
// that restores the generator and the run settings.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "expr_pool.h"
#include "expr_random.h"
#include "expr_side.h"
#include "options.h"
#include "random_numbers.h"
#include "standin_dice_services.h"
#include "state.h"
#include "test_printing.h"

// Makes sure the readers of the three families, and of the constants the tests use as
// operands, are registered, whether or not the program-wide registration includes them yet.
inline void register_dice_families_once() {
  static const bool done = [] {
    register_all_state_readers();
    if (!expr_map_().count("~")) {
      register_expr_reader("~", [](std::istream& in) -> Expr_Ptr {
        int64_t value = 0;
        read_state_integer(in, value);
        return std::make_unique<Constant_Expr>(value);
      });
      register_list_reader("'", [](std::istream& in) -> List_Ptr {
        std::vector<int64_t> values;
        read_state_integers(in, values);
        return new_constant_list(values);
      });
    }
    if (!expr_map_().count("d.")) register_random_state_readers();
    if (!expr_map_().count("pool_set")) register_pool_state_readers();
    if (!expr_map_().count("xdo")) register_side_state_readers();
    return true;
  }();
  (void)done;
}

// Walks every outcome of an integer tree; each walk must consume the whole index.
inline std::map<int64_t, int64_t> enumerate_exact(Expression& node) {
  int64_t capacity = INTEGER_BOUND;
  const int64_t count = node.count_outcomes(capacity, false);
  std::map<int64_t, int64_t> weights;
  for (int64_t index = 0; index < count; ++index) {
    int64_t iteration = index, number = count;
    ++weights[node.evaluate_exact(iteration, number)];
    EXPECT_TRUE(iteration == 0 && number == 1) << printed(node) << " at index " << index;
  }
  return weights;
}

// The same for a list, asking for the output window [from, to) of the whole list.
inline std::map<std::vector<int64_t>, int64_t> enumerate_exact_list(List_Expression& node, size_t from, size_t to) {
  int64_t capacity = INTEGER_BOUND;
  const size_t n = node.size();
  const int64_t count = node.count_outcomes(0, n, capacity, false);
  std::map<std::vector<int64_t>, int64_t> weights;
  for (int64_t index = 0; index < count; ++index) {
    int64_t iteration = index, number = count;
    std::vector<int64_t> out;
    node.evaluate_exact(out, from, to, 0, n, iteration, number);
    EXPECT_EQ(out.size(), to - from);
    ++weights[out];
    EXPECT_TRUE(iteration == 0 && number == 1) << printed(node) << " at index " << index;
  }
  return weights;
}

// The weights divided by their greatest common divisor: the distribution as proportions.
template <class Map>
Map proportions(Map weights) {
  int64_t g = 0;
  for (const auto& entry : weights) g = std::gcd(g, entry.second);
  for (auto& entry : weights) entry.second /= g;
  return weights;
}

// Writes a node, reads it back through the registry and compares print and state record.
template <class Ptr>
void expect_state_round_trip(const Ptr& node) {
  register_dice_families_once();
  std::ostringstream written;
  node->write_state(written);
  std::istringstream in(written.str());
  Ptr back;
  if constexpr (std::is_same_v<Ptr, Expr_Ptr>)
    read_state_expression(in, back);
  else
    read_state_list_expression(in, back);
  ASSERT_TRUE(back) << written.str();
  EXPECT_EQ(printed(*back), printed(*node));
  std::ostringstream again;
  back->write_state(again);
  EXPECT_EQ(again.str(), written.str());
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << "record not read to its end";
}

// Restores the generators, the generator choice and the exact-mode flag after a test.
class Dice_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    seeds_ = {Lecuyer_Generator::seed1_, Lecuyer_Generator::seed2_};
    mersenne_ = Parameters::use_mersenne_;
    exact_ = Parameters::exact;
    Parameters::use_mersenne_ = false;
    Parameters::exact = false;
    Lecuyer_Generator::seed1_ = Lecuyer_Generator::default_seed1;
    Lecuyer_Generator::seed2_ = Lecuyer_Generator::default_seed2;
    expr_ = Expression::live_count();
    list_ = List_Expression::live_count();
  }
  void TearDown() override {
    Lecuyer_Generator::seed1_ = seeds_[0];
    Lecuyer_Generator::seed2_ = seeds_[1];
    Parameters::use_mersenne_ = mersenne_;
    Parameters::exact = exact_;
    EXPECT_EQ(Expression::live_count(), expr_);
    EXPECT_EQ(List_Expression::live_count(), list_);
  }

 private:
  std::vector<int32_t> seeds_;
  bool mersenne_ = false;
  bool exact_ = false;
  int64_t expr_ = 0;
  int64_t list_ = 0;
};

inline Expr_Ptr num(int64_t value) { return std::make_unique<Constant_Expr>(value); }
inline List_Ptr vec(std::vector<int64_t> values) { return new_constant_list(values); }
