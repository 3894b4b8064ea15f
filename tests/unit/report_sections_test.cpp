// Tests of the quantile and table sections, the Bayesian statistics, the coverage ranges and the
// tests on the results (chi-squared, Kolmogorov-Smirnov, serial correlation, bursts).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "beta_distribution.h"
#include "output_format.h"
#include "report.h"
#include "results.h"
#include "results_test_support.h"

namespace {

class Report_Section_Test : public Results_Test {
 protected:
  Scoped_Setting<bool> keep_distribution_{Parameters::histogram, true};
  Scoped_Setting<double> z_{Parameters::confidence_z, 1.959963984540054};

  // Records each value count times with unit weight.
  static void record_counts(const std::map<int64_t, int> counts) {
    for (const auto& [value, count] : counts)
      for (int i = 0; i < count; ++i) record({value});
  }
};

std::string section_text(const std::function<bool()>& section) {
  return capture_output([&] { section(); });
}

bool contains_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// ---- Quantiles ---------------------------------------------------------------------------------

TEST_F(Report_Section_Test, QuantilesTakeMidpointsOnlyBetweenBlocks) {
  struct Case {
    std::vector<int64_t> quantiles;
    std::string text;
  };
  record({1, 2, 3, 4});
  const Case cases[] = {
      {{2}, "0/2 -> 1\n1/2 -> 2.5\n2/2 -> 4\n"},
      {{4}, "0/4 -> 1\n1/4 -> 1.5\n2/4 -> 2.5\n3/4 -> 3.5\n4/4 -> 4\n"},
      {{1}, "0/1 -> 1\n1/1 -> 4\n"},
      {{3}, "0/3 -> 1\n1/3 -> 2\n2/3 -> 3\n3/3 -> 4\n"},  // positions 1 and 2 fall on elements
      {{1, 2}, "0/1 -> 1\n1/1 -> 4\n\n0/2 -> 1\n1/2 -> 2.5\n2/2 -> 4\n"},
  };
  for (const Case& c : cases) {
    Scoped_Setting quantiles(Parameters::quantiles, c.quantiles);
    EXPECT_EQ(section_text([] { return print_quantiles(true, false); }), c.text);
  }
}

TEST_F(Report_Section_Test, QuantilesOutsideTheKeptRangeAndInTheCsvFile) {
  Scoped_Setting low(Parameters::range_low, int64_t{3});
  Scoped_Setting quantiles(Parameters::quantiles, std::vector<int64_t>{4});
  record({1, 2, 3, 4, 4, 6});  // positions 1.25, 2.5 and 3.75 of 0..5
  EXPECT_EQ(section_text([] { return print_quantiles(true, false); }),
            "0/4 -> 1\n1/4 -> < 3\n2/4 -> 3.5\n3/4 -> 4\n4/4 -> 6\n");
  const std::string path = ::testing::TempDir() + "tavrel_quantiles.csv";
  Parameters::csv_stream.open(path);
  EXPECT_EQ(section_text([] { return print_quantiles(false, false); }), "");
  Parameters::csv_stream.close();
  std::ifstream csv(path);
  std::stringstream contents;
  contents << csv.rdbuf();
  EXPECT_EQ(contents.str(), "0,1\n2,3.5\n3,4\n4,6\n");
  std::remove(path.c_str());
}

TEST_F(Report_Section_Test, EmptyDistributionPrintsNoSection) {
  Scoped_Setting quantiles(Parameters::quantiles, std::vector<int64_t>{2});
  EXPECT_FALSE(print_quantiles(true, false));
  EXPECT_FALSE(print_probability_table(true, false));
  EXPECT_FALSE(print_rational_table(false));
  EXPECT_FALSE(print_coverage_ranges(false));
  EXPECT_FALSE(print_chi_squared(false));
  EXPECT_FALSE(print_ks_test(false));
  EXPECT_FALSE(print_bursts(false, false));
}

// ---- Tables ------------------------------------------------------------------------------------

TEST_F(Report_Section_Test, ProbabilityTableOfADie) {
  Scoped_Setting exact(Parameters::exact, true);
  record({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(section_text([] { return print_probability_table(true, false); }),
            "N    P(N)     P(<=N)    P(>=N)\n"
            "1  0.166667  0.166667  1\n"
            "2  0.166667  0.333333  0.833333\n"
            "3  0.166667  0.5       0.666667\n"
            "4  0.166667  0.666667  0.5\n"
            "5  0.166667  0.833333  0.333333\n"
            "6  0.166667  1         0.166667\n");
  EXPECT_EQ(section_text([] { return print_rational_table(false); }),
            "N  P(N)  P(<=N)  P(>=N)\n"
            "1  1/6    1/6     1\n"
            "2  1/6    1/3     5/6\n"
            "3  1/6    1/2     2/3\n"
            "4  1/6    2/3     1/2\n"
            "5  1/6    5/6     1/3\n"
            "6  1/6    1       1/6\n");
}

TEST_F(Report_Section_Test, TableGapsHeadingsAndLabels) {
  Scoped_Setting gaps(Parameters::nogaps, true);
  Scoped_Setting pscale(Parameters::pscale, true);
  record({1, 3});
  EXPECT_EQ(section_text([] { return print_probability_table(true, false); }),
            "N  RP(N)  RP(<=N)  RP(>=N)\n"
            "1   0.5     0.5      1\n"
            "2   0       0.5      0.5\n"
            "3   0.5     1        0.5\n");
  Scoped_Setting scale(Parameters::scale, true);
  Scoped_Setting numerator(Parameters::scale_numerator, int64_t{1});
  Scoped_Setting denominator(Parameters::scale_denominator, int64_t{2});
  EXPECT_EQ(table_label(3), "1.5");
  EXPECT_EQ(rational_label(3), "3/2");
  EXPECT_EQ(rational_label(4), "2");
}

TEST_F(Report_Section_Test, WriteCentred) {
  struct Case {
    size_t width, shift;
    std::string text;
    bool last;
    std::string expected;
  };
  for (const Case& c : {Case{8, 0, "P(N)", false, "  P(N)  "}, Case{8, 0, "P(N)", true, "  P(N)"},
                        Case{1, 1, "N", false, "N"}, Case{3, 1, "N", false, " N "}, Case{2, 0, "long", false, "long"}}) {
    std::ostringstream stream;
    write_centred(stream, c.width, c.text, c.shift, c.last);
    EXPECT_EQ(stream.str(), c.expected);
  }
}

// ---- Bayes -------------------------------------------------------------------------------------

TEST_F(Report_Section_Test, BayesianStatisticsOfThreeInTen) {
  Scoped_Setting probability(Parameters::probability, true);
  Scoped_Setting stats(Parameters::bayes_stats, true);
  record({1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
  const std::string text = section_text([] { return print_bayes_statistics(0, 0, false); });
  const std::pair<double, double> interval = beta_credible_interval(4, 8, "Invalid distribution.");
  std::ostringstream expected;
  expected << "Bayesian total results     = 10\n"
              "Bayesian false results     = 7\n"
              "Bayesian true results      = 3\n"
              "Mode probability           = 0.3\n"
              "Mean probability           = 0.333333\n"
              "Standard deviation         = 0.130744\n"
              "Skewness                   = 0.364216\n"
              "95% credible interval      = [";
  write_real(expected, interval.first, false);
  expected << ", ";
  write_real(expected, interval.second, false);
  expected << "]\n";
  EXPECT_EQ(text, expected.str());
  EXPECT_NEAR(interval.first, 0.0934, 5e-4);
  EXPECT_NEAR(interval.second, 0.588, 5e-4);
  EXPECT_NEAR(std::sqrt(32.0 / 13) / 12, 0.130744, 1e-6);

  const std::string with_prior = section_text([] { return print_bayes_statistics(1, 1, false); });
  EXPECT_TRUE(contains_line(with_prior, "Bayesian total results     = 12")) << with_prior;
  EXPECT_TRUE(contains_line(with_prior, "Bayesian false results     = 8"));
  EXPECT_TRUE(contains_line(with_prior, "Bayesian true results      = 4"));
}

TEST_F(Report_Section_Test, BayesianStatisticsBothSidesAndPercent) {
  Scoped_Setting probability(Parameters::probability, true);
  Scoped_Setting plus(Parameters::bayes_stats_plus, true);
  Scoped_Setting percent(Parameters::percent, true);
  Scoped_Setting numerator(Parameters::pscale_numerator, int64_t{100});
  record({1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
  const std::string text = section_text([] { return print_bayes_statistics(0, 0, false); });
  EXPECT_TRUE(contains_line(text, "False mode probability     = 70%")) << text;
  EXPECT_TRUE(contains_line(text, "True mode probability      = 30%"));
  EXPECT_TRUE(contains_line(text, "False mean probability     = 66.6667%"));
  EXPECT_TRUE(contains_line(text, "True mean probability      = 33.3333%"));
  EXPECT_NE(text.find("\n95% credible false int     = ["), std::string::npos) << text;
  EXPECT_NE(text.find("\n95% credible true int      = ["), std::string::npos);
  EXPECT_NE(text.find("%]\n"), std::string::npos);
}

TEST_F(Report_Section_Test, BayesLabelsForALongConfidenceText) {
  Scoped_Setting probability(Parameters::probability, true);
  Scoped_Setting stats(Parameters::bayes_stats, true);
  Scoped_Setting confidence(Parameters::confidence_text, std::string("99.12345"));
  record({1, 0});
  const std::string text = section_text([] { return print_bayes_statistics(0, 0, false); });
  EXPECT_NE(text.find("\n99.12345% cred interval    = ["), std::string::npos) << text;
}

// ---- Coverage ----------------------------------------------------------------------------------

TEST_F(Report_Section_Test, MostCompactRanges) {
  record({1, 2, 3, 4, 5, 6});
  struct Case {
    int64_t a, b, low, high, weight;
  };
  for (const Case& c : {Case{1, 2, 1, 3, 3}, Case{4, 5, 1, 5, 5}, Case{9, 10, 1, 6, 6}, Case{1, 6, 1, 1, 1}}) {
    const Compact_Range range = most_compact_range(c.a, c.b);
    EXPECT_EQ(range.low, c.low);
    EXPECT_EQ(range.high, c.high);
    EXPECT_EQ(range.weight, c.weight);
  }
  Results::clear();
  record({1, 5, 5, 6, 9}, 1);  // 5..6 is narrower than any other range of 3
  EXPECT_EQ(most_compact_range(1, 2).low, 5);
  EXPECT_EQ(most_compact_range(1, 2).high, 6);
}

TEST_F(Report_Section_Test, CoverageRangesOfADie) {
  Scoped_Setting exact(Parameters::exact, true);
  record({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(section_text([] { return print_coverage_ranges(false); }),
            "Coverage ranges:\n"
            "50.0% : from 1 to 3 covers  50%      = 1/2\n"
            "80.0% : from 1 to 5 covers  83.3333% = 5/6\n"
            "90.0% : from 1 to 6 covers 100%\n"
            "95.0% : from 1 to 6 covers 100%\n"
            "98.0% : from 1 to 6 covers 100%\n"
            "99.0% : from 1 to 6 covers 100%\n"
            "99.5% : from 1 to 6 covers 100%\n"
            "99.8% : from 1 to 6 covers 100%\n"
            "99.9% : from 1 to 6 covers 100%\n");
}

TEST_F(Report_Section_Test, CoverageStopsAtTheFirstLevelOutOfReach) {
  Scoped_Setting high(Parameters::range_high, int64_t{5});
  record({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const std::string text = section_text([] { return print_coverage_ranges(false); });
  EXPECT_NE(text.find("50.0% : from 1 to 5 covers 50%  ["), std::string::npos) << text;
  EXPECT_EQ(text.find("80.0%"), std::string::npos);
  Results::clear();
  record({6, 7, 8});
  EXPECT_FALSE(print_coverage_ranges(false));
}

// ---- Tests -------------------------------------------------------------------------------------

TEST_F(Report_Section_Test, ChiSquaredOfSixCounts) {
  record_counts({{1, 10}, {2, 12}, {3, 8}, {4, 11}, {5, 9}, {6, 10}});
  EXPECT_EQ(section_text([] { return print_chi_squared(false); }),
            "Degrees of freedom         = 5\n"
            "Minimum occurrences        = 8\n"
            "Maximum occurrences        = 12\n"
            "Chi-squared result         = 1\n"
            "Ratio                      = 0.2\n"
            "Hypothesis rejection level = 3.74342%\n");
}

TEST_F(Report_Section_Test, ChiSquaredAgainstAGivenDistribution) {
  record_counts({{1, 10}, {2, 30}});
  {
    Scoped_Setting table(Parameters::chi_table, std::map<int64_t, int64_t>{{1, 1}, {2, 3}, {3, 4}});
    // Expected 40/8 = 5 and 15 of the values that occurred: X = 5 + 15.
    const std::string text = section_text([] { return print_chi_squared(false); });
    EXPECT_TRUE(contains_line(text, "Degrees of freedom         = 2")) << text;
    EXPECT_TRUE(contains_line(text, "Chi-squared result         = 20")) << text;
  }
  Scoped_Setting table(Parameters::chi_table, std::map<int64_t, int64_t>{{1, 1}, {3, 1}});
  EXPECT_EQ(section_text([] { return print_chi_squared(false); }), "Unexpected value in chi-squared test.\n");
}

TEST_F(Report_Section_Test, KolmogorovSmirnov) {
  record_counts({{0, 30}, {1, 10}});
  {
    Scoped_Setting table(Parameters::ks_table, std::map<int64_t, int64_t>{{0, 50}, {1, 50}});
    EXPECT_EQ(section_text([] { return print_ks_test(false); }), "K-S test rejection level   = 94.3769%\n");
  }
  Scoped_Setting table(Parameters::ks_table, std::map<int64_t, int64_t>{{0, 3}, {1, 1}});
  EXPECT_EQ(section_text([] { return print_ks_test(false); }), "K-S test hypothesis is not rejected.\n");
}

TEST_F(Report_Section_Test, SerialCorrelationOfAlternatingResults) {
  Scoped_Setting lags(Parameters::corr_results, uint64_t{3});
  Results::prepare_correlation_sums();
  record({0, 1, 0, 1, 0, 1, 0, 1});
  EXPECT_EQ(section_text([] { return print_correlation(Results::INFINITE, false); }),
            "Number of results = 8\n"
            "Diff = 1  Corr = -1  Dev = -2.44949  Rejected at 98.5694% level\n"
            "Diff = 2  Corr =  1  Dev =  3.26599  Rejected at 99.8909% level\n"
            "Diff = 3  Corr = -1  Dev = -2.44949  Rejected at 98.5694% level\n");
  EXPECT_NE(section_text([] { return print_correlation(1, false); }).find("Diff = 1"), std::string::npos);
  EXPECT_EQ(section_text([] { return print_correlation(1, false); }).find("Diff = 2"), std::string::npos);
  // Results restored from a state file lack the earlier lag sums.
  Results::results_restored_ = true;
  EXPECT_EQ(section_text([] { return print_correlation(Results::INFINITE, false); }),
            "Unable to calculate correlation results.\n");
}

TEST_F(Report_Section_Test, CorrelationNeedsFiveResults) {
  Scoped_Setting lags(Parameters::corr_results, uint64_t{1});
  Results::prepare_correlation_sums();
  record({3, 4});
  EXPECT_FALSE(print_correlation(Results::INFINITE, false));
}

TEST_F(Report_Section_Test, Bursts) {
  Scoped_Setting bursts(Parameters::bursts_minus, true);
  record({1, 1, 0, 2, 2, 2});
  EXPECT_EQ(section_text([] { return print_bursts(false, false); }),
            "Burst length = 1  Number = 1\n"
            "Burst length = 2  Number = 1\n"
            "Number of bursts  = 2\n"
            "Number of results = 3\n"
            "Unused results    = 3\n"
            "Mean burst length = 1.5\n");
  Results::clear();
  record({0, 0, 5});
  EXPECT_FALSE(print_bursts(true, false));
  EXPECT_EQ(section_text([] { return print_bursts(false, false); }),
            "Burst length = 2  Number = 1\n"
            "Number of bursts  = 1\n"
            "Number of results = 2\n"
            "Unused results    = 1\n"
            "Mean burst length = 2\n");
  Scoped_Setting gaps(Parameters::nogaps, true);
  EXPECT_NE(section_text([] { return print_bursts(false, false); }).find("Burst length = 1  Number = 0\n"),
            std::string::npos);
}

// -bursts counts bursts of every value, +bursts leaves out bursts of zeros.
TEST_F(Report_Section_Test, ReportDriverOrdersTheBurstSections) {
  Scoped_Setting minus(Parameters::bursts_minus, true);
  Scoped_Setting plus(Parameters::bursts_plus, true);
  record({0, 0, 5});
  Scoped_Setting no_histogram(Parameters::histogram, false);
  EXPECT_EQ(trim_line_ends(capture_output([] { print_results_report(true, true, false); })),
            "Burst length = 2  Number = 1\n"
            "Number of bursts  = 1\n"
            "Number of results = 2\n"
            "Unused results    = 1\n"
            "Mean burst length = 2\n");
}

TEST_F(Report_Section_Test, WeightedResultsRefuseEveryTest) {
  Scoped_Setting lags(Parameters::corr_results, uint64_t{2});
  Scoped_Setting table(Parameters::ks_table, std::map<int64_t, int64_t>{{0, 1}});
  Results::prepare_correlation_sums();
  record({1, 2, 3, 4, 5});
  record({1}, 2);
  const std::string text = section_text([] {
    print_chi_squared(false);
    print_ks_test(false);
    print_correlation(Results::INFINITE, false);
    print_bursts(false, false);
    return true;
  });
  EXPECT_EQ(text,
            "Unable to calculate chi-squared results.\n"
            "Unable to calculate KS results.\n"
            "Unable to calculate correlation results.\n"
            "Unable to calculate bursts results.\n");
}

}  // namespace
