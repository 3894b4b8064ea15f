// Helpers for list node tests: a list of independent random elements, the check that exact mode
// consumes every counted outcome digit once over every window, and the state round trip.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "expr_base.h"
#include "state.h"
#include "test_printing.h"

namespace list_test {

// Element p takes the values lo[p] .. hi[p], one outcome digit each in exact mode; simulated it
// yields lo[p]. It counts the elements it evaluates.
class Element_Dice : public List_Null_Expression {
 public:
  Element_Dice(std::vector<int64_t> lo, std::vector<int64_t> hi, Property_Word extra = 0)
      : lo_(std::move(lo)), hi_(std::move(hi)), extra_(extra) {}
  List_Ptr clone() const override { return std::make_unique<Element_Dice>(*this); }
  bool is_deterministic() const override { return false; }
  size_t size() const override { return lo_.size(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    evaluated_ += to - from;
    for (size_t p = from; p < to; ++p) out.push_back(lo_[p]);
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override {
    evaluated_ += to - from;
    for (size_t p = counted_from; p < counted_to; ++p) {
      const int64_t outcomes = hi_[p] - lo_[p] + 1;
      const int64_t digit = iteration % outcomes;
      iteration /= outcomes;
      number /= outcomes;
      if (p >= from && p < to) out.push_back(lo_[p] + digit);
    }
  }
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool) override {
    int64_t count = 1;
    for (size_t p = from; p < to; ++p) {
      capacity /= hi_[p] - lo_[p] + 1;
      count *= hi_[p] - lo_[p] + 1;
    }
    return count;
  }
  int64_t upper_bound(size_t from, size_t to) const override {
    int64_t result = -INTEGER_BOUND;
    for (size_t p = from; p < to; ++p) result = std::max(result, hi_[p]);
    return result;
  }
  int64_t lower_bound(size_t from, size_t to) const override {
    int64_t result = INTEGER_BOUND;
    for (size_t p = from; p < to; ++p) result = std::min(result, lo_[p]);
    return result;
  }
  Property_Word flags(size_t, size_t) const override { return FLAG_RANDOM | extra_; }
  Property_Word static_flags() const override { return FLAG_RANDOM | extra_; }
  std::ostream& print(std::ostream& out) const override { return out << "v"; }
  void write_state(std::ostream&) const override {}

  std::vector<int64_t> lo_, hi_;
  Property_Word extra_;
  size_t evaluated_ = 0;
};

// The window [from, to) of a list, checking that what the caller already holds stays untouched.
inline std::vector<int64_t> window_of(List_Expression& list, size_t from, size_t to) {
  std::vector<int64_t> out{-99};
  list.evaluate(out, from, to);
  EXPECT_EQ(out.front(), -99);
  return std::vector<int64_t>(out.begin() + 1, out.end());
}

// The message of the run's std::runtime_error, empty when it throws none.
template <class F>
std::string error_of(F&& run) {
  try {
    run();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// What a node keeps when its value is discarded, printed.
inline std::string kept_when_discarded(List_Ptr node) {
  List_Expression* held = node.get();
  const Any_Expression kept = held->side_effects(std::move(node));
  std::ostringstream text;
  if (kept.expr_) kept.expr_->print(text);
  if (kept.list_) kept.list_->print(text);
  return text.str();
}

// For every data window inside every outcome window of a node of n elements: the exact
// evaluation consumes exactly the digits that count_outcomes counted and appends the window.
// With failures_allowed a failure is accepted from a node that may fail, once the digits were
// taken; otherwise it ends the test.
inline void expect_exact_digits_consumed(List_Expression& node, size_t n, const std::string& what,
                                         bool failures_allowed = false) {
  node.reserve(0, n);
  for (size_t outcome_from = 0; outcome_from <= n; ++outcome_from)
    for (size_t outcome_to = outcome_from; outcome_to <= n; ++outcome_to)
      for (size_t from = outcome_from; from <= outcome_to; ++from)
        for (size_t to = from; to <= outcome_to; ++to) {
          int64_t capacity = INTEGER_BOUND;
          const int64_t count = node.count_outcomes(outcome_from, outcome_to, capacity, false);
          for (int64_t k = 0; k < count; ++k) {
            int64_t iteration = k, number = count;
            std::vector<int64_t> out;
            try {
              node.evaluate_exact(out, from, to, outcome_from, outcome_to, iteration, number);
              EXPECT_EQ(out.size(), to - from) << what;
            } catch (const std::runtime_error&) {
              if (!failures_allowed) throw;
              EXPECT_NE(node.static_flags() & FLAG_MAY_FAIL, 0u) << what;
            }
            EXPECT_TRUE(iteration == 0 && number == 1)
                << what << " [" << from << "," << to << ") of [" << outcome_from << "," << outcome_to << ")";
          }
        }
}

// Writes the node, reads it back through the registered readers and compares the class, the
// printed form and the record written again.
inline void expect_list_round_trip(const List_Expression& node) {
  std::ostringstream written;
  node.write_state(written);
  std::istringstream in(written.str());
  List_Ptr read;
  read_state_list_expression(in, read);
  ASSERT_NE(read, nullptr) << written.str();
  EXPECT_EQ(typeid(*read), typeid(node));
  EXPECT_EQ(printed(*read), printed(node));
  std::ostringstream rewritten;
  read->write_state(rewritten);
  EXPECT_EQ(rewritten.str(), written.str());
}

}  // namespace list_test
