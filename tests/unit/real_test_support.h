// A real leaf for node tests with chosen bounds, property bits and values, and the helpers the
// real operator tests share: outcomes, exact-mode weights, rewrites and state round trips.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "expr_base.h"
#include "expr_real_operators.h"
#include "expr_test_leaves.h"
#include "state.h"
#include "test_printing.h"
#include "utilities.h"

namespace real_test_support {

inline int64_t real_leaf_evaluations = 0;

// A real in [lower, upper] that prints its name. It yields value, then value + step at the next
// evaluation and so on. With FLAG_RANDOM it is a die over the whole numbers lower .. upper in
// exact mode (one digit of upper - lower + 1 outcomes).
class Real_Range_Leaf : public Real_Null_Expression {
 public:
  Real_Range_Leaf(char name, double lower, double upper, Property_Word flags, double value, double step = 0)
      : name_(name), lower_(lower), upper_(upper), flags_(flags), value_(value), step_(step) {}
  Real_Ptr clone() const override { return std::make_unique<Real_Range_Leaf>(*this); }
  bool is_deterministic() const override { return (flags_ & FLAG_RANDOM) == 0; }
  double evaluate() override {
    ++real_leaf_evaluations;
    const double value = value_;
    value_ += step_;
    return value;
  }
  double evaluate_exact(int64_t& iteration, int64_t& number) override {
    if ((flags_ & FLAG_RANDOM) == 0) return evaluate();
    ++real_leaf_evaluations;
    const int64_t count = outcomes();
    const int64_t digit = iteration % count;
    iteration /= count;
    number /= count;
    return lower_ + static_cast<double>(digit);
  }
  int64_t count_outcomes(int64_t& capacity, bool) override {
    const int64_t count = (flags_ & FLAG_RANDOM) != 0 ? outcomes() : 1;
    if (capacity < count) throw std::runtime_error("Too large for exact mode.");
    capacity /= count;
    return count;
  }
  double upper_bound() const override { return upper_; }
  double lower_bound() const override { return lower_; }
  bool never_returns() const override { return (flags_ & FLAG_MAY_END) != 0; }
  Property_Word flags() const override { return flags_; }
  Property_Word static_flags() const override { return flags_; }
  std::ostream& print(std::ostream& out) const override { return out << name_; }
  void write_state(std::ostream& out) const override {
    write_state_name(out, "rtest");
    write_state_integer(out, name_);
    write_state_real(out, lower_);
    write_state_real(out, upper_);
    write_state_integer(out, flags_);
    write_state_real(out, value_);
  }
  static Real_Ptr read(std::istream& in) {
    int64_t name = 0, flags = 0;
    double lower = 0, upper = 0, value = 0;
    read_state_integer(in, name);
    read_state_real(in, lower);
    read_state_real(in, upper);
    read_state_integer(in, flags);
    read_state_real(in, value);
    return std::make_unique<Real_Range_Leaf>(static_cast<char>(name), lower, upper, static_cast<Property_Word>(flags),
                                             value);
  }

 private:
  int64_t outcomes() const { return static_cast<int64_t>(upper_ - lower_) + 1; }

  char name_;
  double lower_;
  double upper_;
  Property_Word flags_;
  double value_;
  double step_;
};

inline void register_real_test_readers() {
  static const bool done = [] {
    test_leaves::register_test_readers();
    register_real_reader("rtest", &Real_Range_Leaf::read);
    return true;
  }();
  (void)done;
}

// A leaf that reads a variable (so that the optimise driver does not fold it) within bounds.
inline Real_Ptr ranged(char name, double lower, double upper, double value = 0) {
  return std::make_unique<Real_Range_Leaf>(name, lower, upper, FLAG_READS, value);
}
inline Real_Ptr known(char name, double value) { return ranged(name, value, value, value); }
inline Real_Ptr unbounded(char name, double value = 0) { return ranged(name, -REAL_BOUND, REAL_BOUND, value); }
// A die over the whole numbers lower .. upper.
inline Real_Ptr real_die(char name, double lower, double upper) {
  return std::make_unique<Real_Range_Leaf>(name, lower, upper, FLAG_RANDOM, lower);
}
// A leaf yielding first, first + step, ... at successive evaluations.
inline Real_Ptr counter(char name, double first, double step) {
  return std::make_unique<Real_Range_Leaf>(name, -REAL_BOUND, REAL_BOUND, FLAG_READS, first, step);
}

// The value of a node (shortest text) or the message it fails with.
template <class Node>
std::string real_outcome(Node& node) {
  try {
    return real_to_shortest_string(node.evaluate());
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

// The value (shortest text) or failure of every index of an exact run, with its weight.
inline std::map<std::string, int64_t> real_outcome_weights(Real_Expression& node) {
  int64_t capacity = INTEGER_BOUND;
  const int64_t count = node.count_outcomes(capacity, false);
  std::map<std::string, int64_t> weights;
  for (int64_t k = 0; k < count; ++k) {
    int64_t iteration = k;
    int64_t number = count;
    try {
      ++weights[real_to_shortest_string(node.evaluate_exact(iteration, number))];
    } catch (const std::runtime_error& error) {
      ++weights[error.what()];
    }
  }
  return weights;
}

// The optimise override of a node, with the nested drivers not rewriting further.
inline Real_Ptr real_rewrite_once(Real_Ptr node) {
  optimising = false;
  Real_Expression* const held = node.get();
  return held->optimise(std::move(node));
}

// Writes a node, reads it back and compares the printed form and the state record; a clone
// prints the same.
inline void expect_real_round_trip(const Real_Expression& node) {
  register_real_test_readers();
  std::ostringstream written;
  node.write_state(written);
  std::istringstream in(written.str());
  Real_Ptr back = read_state_real_expression(in);
  ASSERT_TRUE(back) << written.str();
  EXPECT_EQ(printed(*back), printed(node));
  std::ostringstream again;
  back->write_state(again);
  EXPECT_EQ(again.str(), written.str());
  EXPECT_EQ(printed(*node.clone()), printed(node));
}

}  // namespace real_test_support
