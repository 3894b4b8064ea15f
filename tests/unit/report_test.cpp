// Tests of the report: line formats, the statistics section, histograms, graphs, CSV lines and
// the report driver.
#include "report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "results_test_support.h"

namespace {

using Report_Test = Results_Test;

// ---- Line formats ----------------------------------------------------------------------------

TEST(Report_Line_Formats, OddsTexts) {
  struct Case {
    int64_t k, n;
    const char* against;
    const char* one_in;
  };
  const Case cases[] = {
      {1, 4, "(3 : 1)", "(1 in 4)"}, {3, 4, "(3 : 1 on)", "(1 in 1.33333)"}, {2, 4, "(evens)", "(1 in 2)"},
      {0, 4, "(never)", "(never)"},  {4, 4, "(always)", "(always)"},         {2, 7, "(2.5 : 1)", "(1 in 3.5)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(odds_text(c.k, c.n), c.against) << c.k << " in " << c.n;
    Scoped_Setting one_in(Parameters::odds_minus, true);
    EXPECT_EQ(odds_text(c.k, c.n), c.one_in) << c.k << " in " << c.n;
  }
}

TEST(Report_Line_Formats, ProbabilityTextAndFractionFollowTheScale) {
  EXPECT_EQ(probability_text(0.25, false), "0.25");
  {
    Scoped_Setting numerator(Parameters::pscale_numerator, int64_t{1});
    Scoped_Setting denominator(Parameters::pscale_denominator, int64_t{2});
    EXPECT_EQ(probability_text(0.25, false), "0.125");
    EXPECT_EQ(probability_text(0.25, true), "0.25");
    const Probability_Fraction relative = probability_fraction(2, 6);
    EXPECT_EQ(relative.numerator, 1);
    EXPECT_EQ(relative.denominator, 6);
  }
  Scoped_Setting percent(Parameters::percent, true);
  Scoped_Setting numerator(Parameters::pscale_numerator, int64_t{100});
  EXPECT_EQ(probability_text(0.25, false), "25%");
  const Probability_Fraction unscaled = probability_fraction(2, -6);  // the sign moves to the numerator
  EXPECT_EQ(unscaled.numerator, -1);
  EXPECT_EQ(unscaled.denominator, 3);
  EXPECT_EQ(probability_fraction(0, 6).denominator, 1);
}

// Writes a block of numbers aligned in one column, each followed by "|".
std::string aligned_block(std::initializer_list<std::string> texts) {
  size_t integer = 0, fraction = 0, whole = 0;
  for (const std::string& text : texts) measure_aligned_number(text, integer, fraction, whole);
  std::ostringstream stream;
  for (const std::string& text : texts) {
    write_aligned_number(stream, 0, integer, fraction, whole, text, false);
    stream << "|";
  }
  return stream.str();
}

TEST(Report_Line_Formats, AlignedNumbersLineUpOnPointsAndBars) {
  EXPECT_EQ(aligned_block({"0.5", "0.25", "1"}), "0.5 |0.25|1   |");
  EXPECT_EQ(aligned_block({"1/6", "1/12", "1"}), "1/6 |1/12|1   |");
  // A value in exponent form is centred; the others are centred as a block.
  EXPECT_EQ(aligned_block({"1e-07", "0.5"}), "1e-07| 0.5 |");
  EXPECT_EQ(aligned_block({"25%", "5%", "100%"}), " 25%|  5%|100%|");
}

TEST(Report_Line_Formats, NumberWidths) {
  EXPECT_EQ(number_widths(0, false), (std::pair<size_t, size_t>{1, 1}));
  EXPECT_EQ(number_widths(-120, false), (std::pair<size_t, size_t>{4, 4}));
  EXPECT_EQ(number_widths(1234567, true), (std::pair<size_t, size_t>{11, 0}));
  EXPECT_EQ(number_widths(25, true), (std::pair<size_t, size_t>{2, 2}));
}

// Measures and prints a block of distribution lines (label, count) within a total.
std::string distribution_block(std::initializer_list<std::pair<std::string, int64_t>> lines, int64_t total,
                               bool show_interval, Interval interval = {0, 0}) {
  Line_Widths widths;
  for (const auto& [label, count] : lines) measure_distribution_line(label, "", count, total, widths);
  std::ostringstream stream;
  for (const auto& [label, count] : lines)
    print_distribution_line(stream, false, "", "", label, "", count, total, widths.label, widths, show_interval,
                            interval);
  return stream.str();
}

TEST(Report_Line_Formats, DistributionLinesWithOddsAndIntervals) {
  Scoped_Setting odds(Parameters::odds, true);
  EXPECT_EQ(distribution_block({{"1", 1}, {"10", 3}, {"100", 0}}, 4, true, {0.125, 0.5}),
            "  1 - 1 ~ 0.25  (3 : 1)     [0.125, 0.5]\n"
            " 10 - 3 ~ 0.75  (3 : 1 on)  [0.125, 0.5]\n"
            "100 - 0 ~ 0                 [0.125, 0.5]\n");
  EXPECT_EQ(distribution_block({{"1", 1}, {"2", 3}}, 4, false), "1 - 1 ~ 0.25  (3 : 1)\n2 - 3 ~ 0.75  (3 : 1 on)\n");
}

TEST(Report_Line_Formats, CountsAsRealsAreCentred) {
  Scoped_Setting noexact(Parameters::noexact_plus, true);
  EXPECT_EQ(distribution_block({{"1", 5}, {"2", 1234567}}, 2000000, false),
            "1 -      5      ~ 2.5e-06\n"
            "2 - 1.23457e+06 ~ 0.617283\n");
}

TEST(Report_Line_Formats, NegativeProbabilityScaleKeepsTheIntervalInOrder) {
  Scoped_Setting numerator(Parameters::pscale_numerator, int64_t{-1});
  std::ostringstream stream;
  Line_Widths widths;
  measure_distribution_line("7", "", 1, 2, widths);
  print_distribution_line(stream, false, "", "", "7", "", 1, 2, 1, widths, true, {0.25, 0.75});
  EXPECT_EQ(stream.str(), "7 - 1 ~ -0.5  [-0.75, -0.25]\n");
}

// ---- Statistics section ----------------------------------------------------------------------

std::string statistics_text(bool plus) {
  return capture_output([plus] { print_result_statistics(true, plus, false); });
}

TEST_F(Report_Test, NoEvaluationPrintsNothing) {
  EXPECT_EQ(capture_output([&] { EXPECT_FALSE(print_result_statistics(true, true, false)); }), "");
}

TEST_F(Report_Test, ExactMeanOfOneFairDie) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting keep(Parameters::statistics_plus, true);
  record({1, 2, 3, 4, 5, 6});
  const std::string basic =
      "Number of results          = 6\n"
      "Mean                       = 3.5 = 7/2\n"
      "Standard deviation         = 1.70783\n"
      "Minimum result             = 1\n"
      "Maximum result             = 6\n";
  EXPECT_EQ(statistics_text(false), basic);
  EXPECT_EQ(statistics_text(true), basic +
                                       "Different results          = 6\n"
                                       "Median                     = 3.5 = 7/2\n"
                                       "Modes                      = 1, 2, 3, 4, 5, 6\n");
}

TEST_F(Report_Test, ExactSingleResultHasADeviationOfZero) {
  Scoped_Setting exact(Parameters::exact, true);
  record({4});
  EXPECT_EQ(statistics_text(false),
            "Number of results          = 1\n"
            "Mean                       = 4\n"
            "Standard deviation         = 0\n"
            "Minimum result             = 4\n"
            "Maximum result             = 4\n");
}

TEST_F(Report_Test, SimulationStatistics) {
  record({4});
  EXPECT_EQ(statistics_text(false),
            "Number of results          = 1\n"
            "Mean                       = 4\n"
            "Minimum result             = 4\n"
            "Maximum result             = 4\n");
  record({1, 7});
  EXPECT_EQ(statistics_text(false),
            "Number of results          = 3\n"
            "Mean                       = 4\n"
            "Standard deviation         = 3\n"
            "Standard deviation of mean = 1.73205\n"
            "95% confidence interval    = [0.605243, 7.39476]\n"
            "Minimum result             = 1\n"
            "Maximum result             = 7\n");
}

TEST_F(Report_Test, ResultScaleAndWeightZeroResults) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting numerator(Parameters::scale_numerator, int64_t{1});
  Scoped_Setting denominator(Parameters::scale_denominator, int64_t{4});
  record({1, 2});
  record({9}, 0);
  EXPECT_EQ(statistics_text(false),
            "Number of evaluations      = 3\n"
            "No. of weight > 0 evals    = 2\n"
            "Number of results          = 2\n"
            "Mean                       = 0.375 = 3/8\n"
            "Standard deviation         = 0.125\n"
            "Minimum result             = 0.25 = 1/4\n"
            "Maximum result             = 0.5 = 1/2\n");
}

TEST_F(Report_Test, AllWeightZeroPrintsOnlyTheCounts) {
  record({1, 2}, 0);
  EXPECT_EQ(trim_line_ends(statistics_text(true)),
            "Number of evaluations      = 2\n"
            "No. of weight > 0 evals    = 0\n"
            "Number of results          = 0\n");
}

TEST_F(Report_Test, ShortFormOnlyWhenTheRunNumbersCallForIt) {
  record({1, 2});
  EXPECT_EQ(capture_output([] { EXPECT_TRUE(print_result_statistics(false, false, false)); }), "");
  Results::main_may_fail_ = true;
  EXPECT_EQ(capture_output([] { print_result_statistics(false, false, false); }), "Number of results          = 2\n");
}

TEST_F(Report_Test, ProbabilityWithEveryResultTrue) {
  Scoped_Setting probability(Parameters::probability, true);
  Scoped_Setting odds(Parameters::odds, true);
  record({3, 3, -1, 5});
  EXPECT_EQ(statistics_text(true),
            "Number of results          = 4\n"
            "Number of false results    = 0\n"
            "Number of true results     = 4\n"
            "Probability of false       = 0  (never)\n"
            "Probability of true        = 1  (always)\n"
            "False 95% conf interval    = [0, 0.54595]\n"
            "True 95% conf interval     = [0.45405, 1]\n");
}

TEST_F(Report_Test, ExactProbabilitiesAreAlignedWithTheirFractions) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting probability(Parameters::probability, true);
  Scoped_Setting odds(Parameters::odds, true);
  record({0, 1, 1});
  EXPECT_EQ(statistics_text(true),
            "Number of results          = 3\n"
            "Number of false results    = 1\n"
            "Number of true results     = 2\n"
            "Probability of false       = 0.333333 = 1/3  (2 : 1)\n"
            "Probability of true        = 0.666667 = 2/3  (2 : 1 on)\n");
  EXPECT_EQ(statistics_text(false),
            "Number of results          = 3\n"
            "Number of false results    = 1\n"
            "Number of true results     = 2\n"
            "Probability                = 0.666667 = 2/3  (2 : 1 on)\n");
}

TEST_F(Report_Test, PercentAndRelativeProbabilities) {
  Scoped_Setting probability(Parameters::probability, true);
  record({0, 1, 1, 1});
  {
    Scoped_Setting percent(Parameters::percent, true);
    Scoped_Setting numerator(Parameters::pscale_numerator, int64_t{100});
    EXPECT_EQ(statistics_text(false),
              "Number of results          = 4\n"
              "Number of false results    = 1\n"
              "Number of true results     = 3\n"
              "Probability                = 75%\n"
              "95% confidence interval    = [28.9141%, 96.5914%]\n");
  }
  Scoped_Setting denominator(Parameters::pscale_denominator, int64_t{2});
  const std::string text = statistics_text(true);
  EXPECT_NE(text.find("Relative false probability = 0.125\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Relative true probability  = 0.375\n"), std::string::npos) << text;
}

TEST_F(Report_Test, ConfidenceTextShapesTheIntervalLabels) {
  record({1, 2});
  struct Case {
    const char* confidence;
    const char* label;
  };
  for (const Case& c : {Case{"99.5", "99.5% confidence interval  = "}, Case{"99.995", "99.995% conf interval      = "},
                        Case{"99.9999999", "99.9999999% conf interval  = "}}) {
    Scoped_Setting confidence(Parameters::confidence_text, std::string(c.confidence));
    const std::string text = statistics_text(false);
    EXPECT_NE(text.find(std::string("\n") + c.label + "["), std::string::npos) << text;
  }
  Scoped_Setting probability(Parameters::probability, true);
  Scoped_Setting confidence(Parameters::confidence_text, std::string("99.5"));
  const std::string text = statistics_text(true);
  EXPECT_NE(text.find("\nFalse 99.5% conf interval  = ["), std::string::npos) << text;
  EXPECT_NE(text.find("\nTrue 99.5% conf interval   = ["), std::string::npos) << text;
}

TEST_F(Report_Test, MedianAndModesAgainstTheKeptRange) {
  Scoped_Setting keep(Parameters::statistics_plus, true);
  Scoped_Setting range(Parameters::range, true);
  struct Case {
    int64_t low, high;
    const char* tail;
  };
  const Case cases[] = {
      {1, 3,
       "Different results in range = 3\nMedian                     = 2.5\nMode(s)                    = Unknown\n"},
      {1, 4,
       "Different results in range = 4\nMedian                     = 2.5\n"
       "Modes include              = 1, 2, 3, 4\n"},
      {3, 5,
       "Different results in range = 3\nMedian                     = Unknown\nMode(s)                    = Unknown\n"},
      {0, 5,
       "Different results          = 6\nMedian                     = 2.5\nModes                      = 0, 1, 2, 3, 4, "
       "5\n"},
  };
  for (const Case& c : cases) {
    Results::clear();
    Scoped_Setting low(Parameters::range_low, c.low);
    Scoped_Setting high(Parameters::range_high, c.high);
    record({0, 1, 2, 3, 4, 5});
    const std::string text = statistics_text(true);
    EXPECT_EQ(text.substr(text.find("Different")), c.tail) << c.low << ".." << c.high;
  }
}

TEST_F(Report_Test, OneModeAmongOutsideResults) {
  Scoped_Setting keep(Parameters::statistics_plus, true);
  Scoped_Setting high(Parameters::range_high, int64_t{5});
  record({1, 2, 2, 9});
  const std::string text = statistics_text(true);
  EXPECT_NE(text.find("Mode                       = 2\n"), std::string::npos) << text;
}

TEST_F(Report_Test, ScaledResultsAndMeanFractions) {
  struct Case {
    int64_t numerator, denominator, value;
    bool half;
    const char* expected;
  };
  Scoped_Setting exact(Parameters::exact, true);
  for (const Case& c : {Case{1, 1, 7, true, "3.5 = 7/2"}, Case{2, 1, 7, true, "7"}, Case{3, 2, 4, false, "6"},
                        Case{3, 2, 5, false, "7.5 = 15/2"}, Case{-1, 3, 2, false, "-0.666667 = -2/3"}}) {
    Scoped_Setting numerator(Parameters::scale_numerator, c.numerator);
    Scoped_Setting denominator(Parameters::scale_denominator, c.denominator);
    std::ostringstream stream;
    write_scaled_result(stream, c.value, c.half);
    EXPECT_EQ(stream.str(), c.expected);
  }
  record({1, 2, 2});
  std::ostringstream forced;
  EXPECT_TRUE(write_mean_fraction(forced, " = ", true));
  EXPECT_EQ(forced.str(), "5/3");
  std::ostringstream interval;
  write_interval(interval, true, {0.25, 0.5}, -2);
  EXPECT_EQ(interval.str(), "[-1%, -0.5%]");
}

// The sign of a mean's fraction goes on its numerator, whatever the signs of the sum and of the
// scale, and the fraction is in lowest terms.
TEST_F(Report_Test, NegativeMeanFractionsCarryTheirSignOnTheNumerator) {
  struct Case {
    std::vector<int64_t> results;
    int64_t scale;
    const char* expected;
  };
  Scoped_Setting exact(Parameters::exact, true);
  const Case cases[] = {
      {{-1, -2, -3, -4, -5, -6}, 1, " = -7/2"}, {{-1, -2, -2, -2}, 1, " = -7/4"}, {{1, 2, 3, 4, 5, 6}, -1, " = -7/2"},
      {{1, 2, 3, 4, 5, 6}, -2, ""},              {{-1, -2}, -3, " = 9/2"},        {{-1, -2, -3}, 1, ""},
  };
  for (const Case& c : cases) {
    Results::clear();
    for (const int64_t v : c.results) record({v});
    Scoped_Setting numerator(Parameters::scale_numerator, c.scale);
    std::ostringstream stream;
    EXPECT_TRUE(write_mean_fraction(stream, " = ", false));
    EXPECT_EQ(stream.str(), c.expected) << c.results.size() << " results, scale " << c.scale;
  }
}

// ---- Histograms ------------------------------------------------------------------------------

std::string histogram_text(bool cumulative, bool reverse) {
  return capture_output([=] { print_histogram(cumulative, reverse, true, false); });
}

class Histogram_Test : public Results_Test {
 protected:
  Scoped_Setting<bool> keep_{Parameters::histogram, true};
};

TEST_F(Histogram_Test, ExactDieInAllThreeForms) {
  Scoped_Setting exact(Parameters::exact, true);
  record({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(histogram_text(false, false),
            "1    - 1 ~ 0.166667 = 1/6\n2    - 1 ~ 0.166667 = 1/6\n3    - 1 ~ 0.166667 = 1/6\n"
            "4    - 1 ~ 0.166667 = 1/6\n5    - 1 ~ 0.166667 = 1/6\n6    - 1 ~ 0.166667 = 1/6\n");
  EXPECT_EQ(histogram_text(true, false),
            "<= 1    - 1 ~ 0.166667 = 1/6\n<= 2    - 2 ~ 0.333333 = 1/3\n<= 3    - 3 ~ 0.5      = 1/2\n"
            "<= 4    - 4 ~ 0.666667 = 2/3\n<= 5    - 5 ~ 0.833333 = 5/6\n<= 6    - 6 ~ 1\n");
  EXPECT_EQ(histogram_text(true, true),
            ">= 1    - 6 ~ 1\n>= 2    - 5 ~ 0.833333 = 5/6\n>= 3    - 4 ~ 0.666667 = 2/3\n"
            ">= 4    - 3 ~ 0.5      = 1/2\n>= 5    - 2 ~ 0.333333 = 1/3\n>= 6    - 1 ~ 0.166667 = 1/6\n");
  // Each section leaves the distribution in its plain form.
  EXPECT_FALSE(Results::distribution_cumulative_);
  EXPECT_EQ(Results::distribution_.at(6).weight, 1);
}

TEST_F(Histogram_Test, OutsideLinesUnderPlusRange) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting range(Parameters::range_plus, true);
  Scoped_Setting low(Parameters::range_low, int64_t{2});
  Scoped_Setting high(Parameters::range_high, int64_t{5});
  record({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(histogram_text(false, false),
            "< 2    - 1 ~ 0.166667 = 1/6\n  2    - 1 ~ 0.166667 = 1/6\n  3    - 1 ~ 0.166667 = 1/6\n"
            "  4    - 1 ~ 0.166667 = 1/6\n  5    - 1 ~ 0.166667 = 1/6\n> 5    - 1 ~ 0.166667 = 1/6\n");
  EXPECT_EQ(histogram_text(true, false),
            "<  2    - 1 ~ 0.166667 = 1/6\n<= 2    - 2 ~ 0.333333 = 1/3\n<= 3    - 3 ~ 0.5      = 1/2\n"
            "<= 4    - 4 ~ 0.666667 = 2/3\n<= 5    - 5 ~ 0.833333 = 5/6\n");
  Scoped_Setting include(Parameters::include, true);
  EXPECT_EQ(histogram_text(true, true),
            ">= 1    - 6 ~ 1\n>= 2    - 5 ~ 0.833333 = 5/6\n>= 3    - 4 ~ 0.666667 = 2/3\n"
            ">= 4    - 3 ~ 0.5      = 1/2\n>= 5    - 2 ~ 0.333333 = 1/3\n>  5    - 1 ~ 0.166667 = 1/6\n");
}

TEST_F(Histogram_Test, IncludedErrorsKeepTheCumulativeColumnBelowOne) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting include(Parameters::include, true);
  record({1, 2, 3});
  Results::add_error_result("Invalid modulus.", 1);
  EXPECT_EQ(histogram_text(true, false), "<= 1    - 1 ~ 0.25 = 1/4\n<= 2    - 2 ~ 0.5  = 1/2\n<= 3    - 3 ~ 0.75 = 3/4\n");
}

TEST_F(Histogram_Test, SimulationLinesCarryIntervals) {
  record({1, 1, 2});
  const Interval two = proportion_interval(3, 2, 2), one = proportion_interval(3, 1, 1);
  std::ostringstream expected;
  expected << "1    - 2 ~ 0.666667  [" << two.first << ", " << two.second << "]\n"
           << "2    - 1 ~ 0.333333  [" << one.first << ", " << one.second << "]\n";
  EXPECT_EQ(histogram_text(false, false), expected.str());
}

TEST_F(Histogram_Test, NoGapsFillsMissingValues) {
  record({1, 4});
  const Interval half = proportion_interval(2, 1, 1), none = proportion_interval(2, 0, 0);
  std::ostringstream expected;
  expected << "1    - 1 ~ 0.5  [" << half.first << ", " << half.second << "]\n"
           << "2    - 0 ~ 0    [" << none.first << ", " << none.second << "]\n"
           << "3    - 0 ~ 0    [" << none.first << ", " << none.second << "]\n"
           << "4    - 1 ~ 0.5  [" << half.first << ", " << half.second << "]\n";
  {
    Scoped_Setting gaps(Parameters::nogaps, true);
    EXPECT_EQ(histogram_text(false, false), expected.str());
  }
  Scoped_Setting gaps(Parameters::nogaps_plus, true);
  const std::string text = histogram_text(false, false);
  EXPECT_NE(text.find("\n2    - 0 ~ 0\n3    - 0 ~ 0\n"), std::string::npos) << text;
  // Cumulative gap lines repeat the neighbouring count.
  Scoped_Setting exact(Parameters::exact, true);
  EXPECT_EQ(histogram_text(true, false),
            "<= 1    - 1 ~ 0.5 = 1/2\n<= 2    - 1 ~ 0.5 = 1/2\n<= 3    - 1 ~ 0.5 = 1/2\n<= 4    - 2 ~ 1\n");
  EXPECT_EQ(histogram_text(true, true),
            ">= 1    - 2 ~ 1\n>= 2    - 1 ~ 0.5 = 1/2\n>= 3    - 1 ~ 0.5 = 1/2\n>= 4    - 1 ~ 0.5 = 1/2\n");
}

TEST_F(Histogram_Test, NamesAndFractionalLabels) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting names(Parameters::value_names, std::map<int64_t, std::string>{{2, "two"}});
  record({1, 2, 10});
  EXPECT_EQ(histogram_text(false, false),
            " 1     - 1 ~ 0.333333 = 1/3\ntwo    - 1 ~ 0.333333 = 1/3\n10     - 1 ~ 0.333333 = 1/3\n");
  Scoped_Setting denominator(Parameters::scale_denominator, int64_t{2});
  EXPECT_EQ(histogram_text(true, false),
            "<= 0.5 = 1/2 - 1 ~ 0.333333 = 1/3\n<=   1       - 2 ~ 0.666667 = 2/3\n<=   5       - 3 ~ 1\n");
}

TEST_F(Histogram_Test, CsvLines) {
  const std::string path = ::testing::TempDir() + "tavrel_histogram.csv";
  record({1, 1, 2});
  Parameters::csv_stream.open(path);
  const std::string report = capture_output([] { print_histogram(false, false, false, false); });
  {
    Scoped_Setting exact(Parameters::exact, true);
    capture_output([] { print_histogram(true, false, false, false); });
  }
  Parameters::csv_stream.close();
  EXPECT_EQ(report, "");
  std::ifstream csv(path);
  std::stringstream contents;
  contents << csv.rdbuf();
  const Interval two = proportion_interval(3, 2, 2), one = proportion_interval(3, 1, 1);
  std::ostringstream expected;
  expected << "1,2,0.666667," << two.first << "," << two.second << "\n"
           << "2,1,0.333333," << one.first << "," << one.second << "\n"
           << "1,2,0.666667\n2,3,1\n";
  EXPECT_EQ(contents.str(), expected.str());
  std::remove(path.c_str());
}

std::string histogram_to_file(bool plus) {
  Scoped_Setting csv_plus(Parameters::csv_file_plus, plus);
  return capture_output([] { print_histogram(false, false, false, false); });
}

TEST_F(Histogram_Test, PlusCsvFileAlsoWritesTheReport) {
  Scoped_Setting exact(Parameters::exact, true);
  record({3});
  EXPECT_EQ(histogram_to_file(false), "");
  EXPECT_EQ(histogram_to_file(true), "3    - 1 ~ 1\n");
}

TEST_F(Histogram_Test, InconsistentApproximateFractionsWarn) {
  Scoped_Setting limit(Parameters::fraction_limit, int64_t{2});
  record({1, 2, 3});
  const std::string text = histogram_text(false, false);
  EXPECT_NE(text.find("1    - 1 ~ 0.333333 ~ 1/2  ["), std::string::npos) << text;
  EXPECT_NE(text.find("Inconsistent fractions."), std::string::npos) << text;
  EXPECT_EQ(histogram_text(true, false).find("Inconsistent"), std::string::npos);
  {
    Scoped_Setting quiet(Parameters::nowarnings, true);
    EXPECT_EQ(histogram_text(false, false).find("Inconsistent"), std::string::npos);
  }
  Results::clear();
  record({1, 2});
  EXPECT_EQ(histogram_text(false, false).find("Inconsistent"), std::string::npos);
}

// ---- Graphs ----------------------------------------------------------------------------------

TEST(Report_Graph_Bars, LinearAndLogarithmic) {
  struct Case {
    int64_t k, width, lo, hi;
    bool logarithmic;
    size_t stars;
    bool dot;
  };
  const Case cases[] = {
      {1, 77, 1, 4, false, 19, false}, {2, 77, 1, 4, false, 39, false},  {4, 77, 1, 4, false, 77, false},
      {1, 77, 1, 200, false, 0, true}, {0, 77, 1, 200, false, 0, false}, {4, 10, 1, 16, true, 5, false},
      {1, 10, 1, 16, true, 0, true},   {5, 10, 5, 5, true, 10, false},   {0, 10, 1, 16, true, 0, false},
  };
  for (const Case& c : cases) {
    std::ostringstream stream;
    write_graph_bar(stream, c.k, c.width, c.lo, c.hi, c.logarithmic);
    const std::string expected = (c.dot ? std::string(".") : std::string(c.stars, '*')) + "\n";
    EXPECT_EQ(stream.str(), expected) << c.k << " of " << c.hi << (c.logarithmic ? " log" : "");
  }
}

TEST_F(Histogram_Test, GraphsOfTheDistribution) {
  record({1, 2, 2, 3, 3, 3, 3});
  EXPECT_EQ(capture_output([] { print_histogram_graph(false, false, false, false); }),
            "1  " + std::string(19, '*') + "\n2  " + std::string(39, '*') + "\n3  " + std::string(77, '*') + "\n");
  EXPECT_EQ(
      capture_output([] { print_histogram_graph(true, false, false, false); }),
      "<= 1  " + std::string(11, '*') + "\n<= 2  " + std::string(32, '*') + "\n<= 3  " + std::string(74, '*') + "\n");
  {
    Scoped_Setting scale(Parameters::graph_scale, 200.0);  // 50 columns stand for the whole probability
    EXPECT_EQ(capture_output([] { print_histogram_graph(false, false, false, false); }),
              "1  " + std::string(7, '*') + "\n2  " + std::string(14, '*') + "\n3  " + std::string(29, '*') + "\n");
  }
  Results::clear();
  record({5, 6, 7});
  EXPECT_EQ(capture_output([] { print_histogram_graph(false, false, true, false); }),
            "5  " + std::string(77, '*') + "\n6  " + std::string(77, '*') + "\n7  " + std::string(77, '*') + "\n");
}

TEST_F(Histogram_Test, GraphTooWideForTheLineIsLeftOut) {
  Scoped_Setting wrap(Parameters::wrap_width, uint64_t{50});
  Scoped_Setting names(Parameters::value_names, std::map<int64_t, std::string>{{1, std::string(49, 'n')}});
  record({1, 2});
  EXPECT_EQ(capture_output([] { EXPECT_FALSE(print_histogram_graph(false, false, false, false)); }), "");
  EXPECT_FALSE(print_histogram_graph(false, false, false, false));
  Results::clear();
  EXPECT_FALSE(print_histogram_graph(false, false, false, false));  // nothing recorded
}

// ---- Driver ----------------------------------------------------------------------------------

TEST_F(Histogram_Test, GraphOptionsReplaceOrJoinTheTextHistogram) {
  Scoped_Setting exact(Parameters::exact, true);
  record({1, 2});
  const std::string text_lines = "1    - 1 ~ 0.5 = 1/2\n2    - 1 ~ 0.5 = 1/2\n";
  const std::string graph_lines = "1  " + std::string(77, '*') + "\n2  " + std::string(77, '*') + "\n";
  Scoped_Setting graph(Parameters::graph, true);
  EXPECT_EQ(trim_line_ends(capture_output([] { EXPECT_TRUE(print_results_report(true, true, false)); })), graph_lines);
  Scoped_Setting both(Parameters::graph_plus, true);
  EXPECT_EQ(trim_line_ends(capture_output([] { print_results_report(true, true, false); })),
            text_lines + "\n" + graph_lines);
}

TEST_F(Report_Test, ReportDriverOrdersSectionsAndClearsTheCurrentMarks) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting statistics(Parameters::statistics, true);
  Scoped_Setting histogram(Parameters::histogram, true);
  record({2, 4});
  Results::current_error_ = Results::current_void_ = true;
  EXPECT_EQ(trim_line_ends(capture_output([] { print_results_report(true, true, false); })),
            "Number of results          = 2\nMean                       = 3\nStandard deviation         = 1\n"
            "Minimum result             = 2\nMaximum result             = 4\n\n"
            "2    - 1 ~ 0.5 = 1/2\n4    - 1 ~ 0.5 = 1/2\n");
  EXPECT_FALSE(Results::current_error_ || Results::current_void_);
  Results::clear();
  EXPECT_FALSE(print_results_report(true, true, false));
}

// Records error results with the given messages, then void results, each of weight 1.
void record_failures(std::initializer_list<const char*> messages, int voids) {
  for (const char* message : messages) {
    Results::evaluation_weight_ = 1;
    Results::flush_pending_results();
    Results::add_error_result(message, 1);
  }
  for (int i = 0; i < voids; ++i) {
    Results::evaluation_weight_ = 1;
    Results::flush_pending_results();
    Results::add_void_result(1);
  }
}

TEST_F(Report_Test, ErrorAndVoidCountsWithTheirOwnTotals) {
  // Voids count in the void total but not in the error total: 3/8 errors, 2/10 voids.
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting errors(Parameters::errors, true);
  Scoped_Setting voids(Parameters::void_results, true);
  Scoped_Setting messages(Parameters::messages, true);
  record({1, 2, 3, 4, 5});
  record_failures({"Invalid modulus.", "Invalid division.", "Invalid modulus."}, 2);
  EXPECT_EQ(trim_line_ends(capture_output([] { print_results_report(true, true, false); })),
            "Number of errors           = 3\n"
            "Proportion of errors       = 0.375 = 3/8\n\n"
            "Error messages: Number of errors.\n"
            "Invalid division.  1\n"
            "Invalid modulus.   2\n\n"
            "Number of void results     = 2\n"
            "Proportion of void results = 0.2 = 1/5\n");
}

TEST_F(Report_Test, ErrorCountsInSimulationCarryAnIntervalAndFollowTheScale) {
  Scoped_Setting errors(Parameters::errors, true);
  Scoped_Setting z(Parameters::confidence_z, 1.959963984540054);
  record({1, 2, 3, 4, 5, 6, 7});
  record_failures({"Invalid modulus.", "Invalid modulus.", "Invalid modulus."}, 0);
  const auto report = [] { return trim_line_ends(capture_output([] { print_results_report(true, true, false); })); };
  EXPECT_EQ(report(),
            "Number of errors           = 3\n"
            "Proportion of errors       = 0.3\n"
            "95% confidence interval    = [0.103338, 0.607675]\n");
  Scoped_Setting numerator(Parameters::pscale_numerator, int64_t{1});
  Scoped_Setting denominator(Parameters::pscale_denominator, int64_t{2});
  EXPECT_EQ(report(),
            "Number of errors           = 3\n"
            "Rel. proportion of errors  = 0.15\n"
            "95% confidence interval    = [0.0516692, 0.303837]\n");
  Scoped_Setting plus(Parameters::errors_plus, true);
  EXPECT_EQ(report(),
            "Number of errors           = 3\n"
            "Proportion of errors       = 0.3\n"
            "95% confidence interval    = [0.103338, 0.607675]\n");
}

TEST_F(Report_Test, WeightedErrorsShowEvaluationsAndResultsApart) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting errors(Parameters::errors, true);
  Scoped_Setting messages(Parameters::messages, true);
  record({1, 2});
  Results::evaluation_weight_ = 2;
  Results::flush_pending_results();
  Results::add_error_result("", 1);
  EXPECT_EQ(trim_line_ends(capture_output([] { print_results_report(true, true, false); })),
            "No. of error evaluations   = 1\n"
            "No. of error results       = 2\n"
            "Proportion of errors       = 0.5 = 1/2\n\n"
            "Error message: Numbers of evaluations, evaluations with weight > 0, and errors.\n"
            "Error.  1  1  2\n");
}

}  // namespace
