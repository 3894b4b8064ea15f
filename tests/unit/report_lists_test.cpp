// Tests of the list results table, its graph and the chi-squared test of list results.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "output_capture.h"
#include "report.h"
#include "results.h"
#include "results_test_support.h"

namespace {

class Report_Lists_Test : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    Results::clear();
  }
  void TearDown() override {
    Results::clear();
    Output_Capture::TearDown();
  }
  // Records each list as a list result of the given weight.
  static void add_lists(const std::vector<std::pair<std::vector<int64_t>, int64_t>>& lists) {
    for (const auto& [list, weight] : lists) {
      Results::evaluation_weight_ = weight;
      Results::add_list_result(list);
    }
    Results::evaluation_weight_ = 1;
  }
  // The sorted pairs of two three-sided dice, as exact mode weighs them.
  static void add_sorted_pairs() {
    add_lists({{{1, 1}, 1}, {{1, 2}, 2}, {{1, 3}, 2}, {{2, 2}, 1}, {{2, 3}, 2}, {{3, 3}, 1}});
  }
  std::string printed(const std::function<bool()>& section) {
    console.str("");
    section();
    return console.str();
  }
};

TEST_F(Report_Lists_Test, TableFormsInExactMode) {
  add_sorted_pairs();
  Scoped_Setting exact(Parameters::exact, true);
  const std::string map_order =
      "Number - 6\n{1,1}  - 1 ~ 0.111111 = 1/9\n{1,2}  - 2 ~ 0.222222 = 2/9\n{1,3}  - 2 ~ 0.222222 = 2/9\n"
      "{2,2}  - 1 ~ 0.111111 = 1/9\n{2,3}  - 2 ~ 0.222222 = 2/9\n{3,3}  - 1 ~ 0.111111 = 1/9\nTotal  - 9\n";
  const std::string by_weight =
      "Number - 6\n{1,2}  - 2 ~ 0.222222 = 2/9\n{1,3}  - 2 ~ 0.222222 = 2/9\n{2,3}  - 2 ~ 0.222222 = 2/9\n"
      "{1,1}  - 1 ~ 0.111111 = 1/9\n{2,2}  - 1 ~ 0.111111 = 1/9\n{3,3}  - 1 ~ 0.111111 = 1/9\nTotal  - 9\n";
  const std::string no_braces =
      "Number - 6\n1,1    - 1 ~ 0.111111 = 1/9\n1,2    - 2 ~ 0.222222 = 2/9\n1,3    - 2 ~ 0.222222 = 2/9\n"
      "2,2    - 1 ~ 0.111111 = 1/9\n2,3    - 2 ~ 0.222222 = 2/9\n3,3    - 1 ~ 0.111111 = 1/9\nTotal  - 9\n";
  const std::string bare =
      "{1,1} - 1 ~ 0.111111 = 1/9\n{1,2} - 2 ~ 0.222222 = 2/9\n{1,3} - 2 ~ 0.222222 = 2/9\n"
      "{2,2} - 1 ~ 0.111111 = 1/9\n{2,3} - 2 ~ 0.222222 = 2/9\n{3,3} - 1 ~ 0.111111 = 1/9\n";
  const std::string limited =
      "Full Number - 6\nNumber      - 3\n{1,1}       - 1 ~ 0.111111 = 1/9\n{1,2}       - 2 ~ 0.222222 = 2/9\n"
      "{1,3}       - 2 ~ 0.222222 = 2/9\nTotal       - 5\nFull Total  - 9\nProportion  - 0.555556\n";
  struct Case {
    bool by_number, lformat_minus, lformat_plus;
    uint64_t limit;
    const std::string& text;
  };
  const Case cases[] = {
      {false, false, false, 0, map_order}, {true, false, false, 0, by_weight}, {false, true, false, 0, no_braces},
      {false, false, true, 0, bare},       {false, false, false, 3, limited},
  };
  for (const Case& c : cases) {
    Scoped_Setting minus(Parameters::lformat_minus, c.lformat_minus);
    Scoped_Setting plus(Parameters::lformat_plus, c.lformat_plus);
    Scoped_Setting limit(Parameters::lists_limit_count, c.limit);
    EXPECT_EQ(printed([&] { return print_list_results(c.by_number, false); }), c.text);
  }
}

TEST_F(Report_Lists_Test, ProbabilityLimitShowsTheEntryThatPassesIt) {
  add_lists({{{1}, 5}, {{2}, 5}, {{3}, 2}});
  struct Case {
    double p;
    size_t shown;
  };
  const Case cases[] = {{0.5, 2}, {0.25, 1}, {0.4, 2}, {1, 3}, {0.99, 3}};
  for (const Case& c : cases) {
    Scoped_Setting limit(Parameters::lists_limit_probability, c.p);
    EXPECT_EQ(list_display_order(false).shown, c.shown) << c.p;
  }
}

TEST_F(Report_Lists_Test, EqualWeightsKeepLexicographicOrder) {
  add_lists({{{2}, 1}, {{1, 0}, 1}, {{1}, 1}, {{0}, 3}});
  const List_Display display = list_display_order(true);
  std::vector<std::vector<int64_t>> order;
  for (const List_Result_Entry* entry : display.entries) order.push_back(entry->first);
  EXPECT_EQ(order, (std::vector<std::vector<int64_t>>{{0}, {1}, {1, 0}, {2}}));
}

TEST_F(Report_Lists_Test, NamesAndIntervalsOutsideExactMode) {
  add_lists({{{1, 0}, 1}, {{}, 1}});
  Scoped_Setting names(Parameters::value_names, std::map<int64_t, std::string>{{0, "no"}, {1, "yes"}});
  Scoped_Setting z(Parameters::confidence_z, 1.959963984540054);
  const std::string table = printed([] { return print_list_results(false, false); });
  EXPECT_NE(table.find("\n{}       - 1 ~ 0.5  [0.0945312, 0.905469]\n"), std::string::npos) << table;
  EXPECT_NE(table.find("\n{yes,no} - 1 ~ 0.5  [0.0945312, 0.905469]\n"), std::string::npos) << table;
  const std::string graph = printed([] { return print_list_results_graph(false, false, false); });
  EXPECT_NE(graph.find("{1,0}  *"), std::string::npos) << graph;
}

TEST_F(Report_Lists_Test, ChiSquaredOfListResults) {
  add_sorted_pairs();
  EXPECT_EQ(printed([] { return print_list_chi_squared(false); }),
            "List degrees of freedom    = 5\nMinimum occurrences        = 1\nMaximum occurrences        = 2\n"
            "Chi-squared result         = 1\nRatio                      = 0.2\n"
            "Hypothesis rejection level = 3.74342%\n");
  Results::clear();
  add_lists({{{1}, 4}});
  EXPECT_FALSE(print_list_chi_squared(false));
}

TEST_F(Report_Lists_Test, GraphBarsAndWidthLimit) {
  add_sorted_pairs();
  EXPECT_EQ(printed([] { return print_list_results_graph(false, false, false); }),
            "{1,1}  " + std::string(37, '*') + "\n{1,2}  " + std::string(73, '*') + "\n{1,3}  " +
                std::string(73, '*') + "\n{2,2}  " + std::string(37, '*') + "\n{2,3}  " + std::string(73, '*') +
                "\n{3,3}  " + std::string(37, '*') + "\n");
  Results::clear();
  add_lists({{std::vector<int64_t>(39, 1), 1}});  // a label of 78 characters
  EXPECT_FALSE(print_list_results_graph(false, false, false));
}

}  // namespace
