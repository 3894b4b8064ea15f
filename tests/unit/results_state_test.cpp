// The results section of the state file: the records of each kind at their places, a store
// holding every kind of data written and read back unchanged, and damaged sections refused.
#include "results_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "options.h"
#include "results.h"
#include "results_test_support.h"
#include "state.h"
#include "state_text_lines.h"

namespace {

class Results_State : public Results_Test {
 protected:
  static std::string section() {
    std::ostringstream out;
    write_results_state(out);
    return out.str();
  }

  static void read_section(const std::string& text) {
    Results::clear();
    std::istringstream in(text);
    read_results_state(in);
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  }

  // The message and kind of what reading the text throws ("" when it reads).
  static std::string failure_of(const std::string& text) {
    try {
      read_section(text);
    } catch (const std::runtime_error& error) {
      return std::string("runtime: ") + error.what();
    } catch (const std::logic_error& error) {
      return std::string("logic: ") + error.what();
    }
    return "";
  }

  // The line of field 1..71 in the section of an empty store, where each multi-word sum
  // (fields 20, 21, 24 and 66) takes two lines and every other field one.
  static size_t empty_field_line(int field) {
    size_t line = static_cast<size_t>(field - 1);
    for (int multi_word : {20, 21, 24, 66}) line += multi_word < field ? 1 : 0;
    return line;
  }

  // The empty store's section with one field's line replaced by the given lines.
  static std::string empty_with(int field, const std::vector<std::string>& replacement) {
    Results::clear();
    std::vector<std::string> lines = state_lines_of(section());
    const size_t at = empty_field_line(field);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(), replacement.end());
    return state_lines_joined(lines);
  }
};

TEST_F(Results_State, EmptyStoreWritesInitialValuesAndReadsBackUnchanged) {
  const std::string text = section();
  const std::vector<std::string> lines = state_lines_of(text);
  ASSERT_EQ(lines.size(), results_state_field_count + 4);
  EXPECT_EQ(lines[empty_field_line(9)], "0");                      // evaluations_
  EXPECT_EQ(lines[empty_field_line(25)], "9223372036854775807");   // minimum_
  EXPECT_EQ(lines[empty_field_line(26)], "-9223372036854775807");  // maximum_
  EXPECT_EQ(lines[empty_field_line(46)], "0");                     // distribution_
  EXPECT_EQ(lines[empty_field_line(71)], "0");                     // requested_results_
  read_section(text);
  EXPECT_EQ(section(), text);
  EXPECT_EQ(Results::minimum_, Results::INFINITE);
  EXPECT_EQ(Results::evaluation_weight_, 1);
}

TEST_F(Results_State, RecordsOfMapsAreWrittenInTheirOrder) {
  Results::current_value_ = 77777;
  Results::distribution_ = {{5, {1, 1}}, {2, {3, 3}}};
  EXPECT_NE(section().find("77777\n0\n2\n2\n3\n3\n5\n1\n1\n0\n"), std::string::npos) << section();

  Results::distribution_.clear();
  Results::error_messages_["Invalid modulus."] = {3, 3, 3};
  EXPECT_NE(section().find("77777\n0\n0\n1\n16\nInvalid modulus.\n3\n3\n3\n0\n"), std::string::npos);

  Results::burst_value_ = 55555;
  Results::list_results_[{4, 1}] = {2, 2};
  Results::list_results_[{1}] = {1, 1};
  Results::longest_list_ = 2;
  Results::element_counts_ = {2, 1};
  // bursts_ and zero_bursts_ empty, then the lists in lexicographic order, then longest_list_
  // and element_counts_.
  EXPECT_NE(section().find("55555\n0\n0\n0\n2\n1\n1\n1\n1\n2\n4\n1\n2\n2\n2\n2\n2\n1\n"), std::string::npos);
}

TEST_F(Results_State, StoreWithEveryKindOfDataRoundTrips) {
  Scoped_Setting<bool> messages(Parameters::messages, true);
  Scoped_Setting<bool> bursts(Parameters::bursts_minus, true);
  Scoped_Setting<std::uint64_t> corr(Parameters::corr_results, 3);
  Scoped_Setting<std::vector<int64_t>> powers(Parameters::real_mean_powers, {1, 2});
  Scoped_Setting<bool> statistics_plus(Parameters::statistics_plus, true);
  Scoped_Setting<bool> dependent(Parameters::dependent, true);
  Results::size_real_means();
  Results::eval_values_ = {7, -8};
  Results::main_may_fail_ = true;
  record({1, 1, 0, 2, 2, 2, -4000000000000000000});
  Results::add_error_result("Invalid modulus.", 1);
  Results::add_error_result("Line one\nline two\n", 1);
  Results::add_void_result(1);
  Results::queue_list_result({4, 1});
  Results::queue_list_result({3, 1, 2});
  Results::queue_real_result(0.1);
  Results::queue_real_result(-2.5e-300);
  Results::flush_pending_results();
  Results::evaluation_weight_ = 5;
  Results::add_integer_result(9, 1);
  Results::current_message_ = "last";
  Results::set_exact_plan(12, 34);
  Results::real_histogram_[-3] = {2, 1};
  const std::string text = section();
  ASSERT_GT(Results::weighted_square_sum_.words().size(), 1u);
  ASSERT_EQ(Results::recent_values_.size(), 3u);

  read_section(text);
  EXPECT_EQ(section(), text);
  EXPECT_EQ(Results::error_messages_.size(), 2u);
  EXPECT_EQ(Results::error_messages_.at("Line one\nline two\n").count, 1);
  EXPECT_EQ(Results::list_results_.size(), 2u);
  EXPECT_EQ(Results::element_counts_, (std::vector<int64_t>{2, 2, 1}));
  EXPECT_EQ(Results::real_means_.size(), 2u);
  EXPECT_EQ(Results::real_minimum_, -2.5e-300);
  EXPECT_EQ(Results::bursts_, (std::vector<int64_t>{0, 1, 1}));
  EXPECT_EQ(Results::zero_bursts_, (std::vector<int64_t>{1}));
  EXPECT_EQ(Results::eval_values_, (std::vector<int64_t>{7, -8}));
  EXPECT_EQ(Results::planned_weight_, 34);
  EXPECT_TRUE(Results::weighted_);
}

TEST_F(Results_State, DamagedSectionsAreRefused) {
  const std::string map_error = "runtime: Invalid state file: Invalid map.";
  const std::string inconsistent = "logic: Invalid state file: Invalid number.";
  struct Case {
    int field;
    std::vector<std::string> lines;
    std::string message;
  };
  const Case cases[] = {
      {46, {"2", "2", "3", "3", "2", "1", "1"}, map_error},
      {47, {"2", "1", "a", "1", "1", "1", "1", "a", "1", "1", "1"}, map_error},
      {61, {"2", "1", "4", "1", "1", "1", "4", "1", "1"}, map_error},
      {54, {"2", "-1", "1", "1", "-1", "1", "1"}, map_error},
      {59, {"-1"}, "runtime: Invalid number."},
      {3, {"-1"}, "runtime: Invalid number."},
      {36, {"-1"}, "runtime: Invalid number."},
      {63, {"1", "0"}, inconsistent},        // element_counts_ longer than longest_list_ 0
      {62, {"2"}, inconsistent},             // longest_list_ 2 with no element counts
      {61, {"1", "1", "4", "1", "1"}, inconsistent},  // a list longer than longest_list_
      {36, {"1", "0.5"}, inconsistent},      // real_means_ without its deviation
      {67, {"1", "4"}, inconsistent},        // first_values_ without recent_values_
      {13, {"-1"}, inconsistent},            // a negative count
      {46, {"1", "2", "-3", "1"}, inconsistent},
      {60, {"1", "-1"}, inconsistent},
      {58, {"1"}, inconsistent},             // a burst longer than the results
      {9, {"x"}, "logic: Invalid state file: Invalid number."},
      {1, {"2"}, "logic: Invalid state file: Invalid logical value."},
      {22, {""}, "logic: Missing number."},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_of(empty_with(c.field, c.lines)), c.message) << c.field;
}

TEST_F(Results_State, CorrelationRingMustMatchTheResults) {
  Scoped_Setting<std::uint64_t> corr(Parameters::corr_results, 2);
  record({1, 0, 1});
  const std::string text = section();
  EXPECT_EQ(failure_of(text), "");
  // Rings of one value where two results are recorded would be indexed beyond their end.
  std::string shorter = text;
  const std::string rings = "2\n1\n0\n2\n1\n0\n";
  const size_t at = shorter.find(rings);
  ASSERT_NE(at, std::string::npos);
  shorter.replace(at, rings.size(), "1\n1\n1\n1\n");
  EXPECT_EQ(failure_of(shorter), "logic: Invalid state file: Invalid number.");
}

TEST_F(Results_State, EveryPrefixFails) {
  Scoped_Setting<bool> messages(Parameters::messages, true);
  record({3, 4});
  Results::add_error_result("Invalid modulus.", 1);
  Results::queue_list_result({4, 1});
  Results::flush_pending_results();
  const std::vector<std::string> lines = state_lines_of(section());
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> prefix(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(failure_of(state_lines_joined(prefix)), "") << n;
  }
}

}  // namespace
