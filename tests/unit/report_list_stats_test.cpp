// Tests of the list element statistics section: value and truth forms, counts, medians and
// modes, scaled and exact values beyond 64 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "output_capture.h"
#include "report.h"
#include "results.h"
#include "results_test_support.h"

namespace {

using Weighted_Lists = std::vector<std::pair<std::vector<int64_t>, int64_t>>;

class Report_List_Stats_Test : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    Results::clear();
  }
  void TearDown() override {
    Results::clear();
    Output_Capture::TearDown();
  }
  static void add_lists(const Weighted_Lists& lists) {
    for (const auto& [list, weight] : lists) {
      Results::evaluation_weight_ = weight;
      Results::add_list_result(list);
    }
    Results::evaluation_weight_ = 1;
  }
  static std::string section(const Weighted_Lists& lists, bool plus) {
    Results::clear();
    add_lists(lists);
    std::ostringstream text;
    if (Parameters::probability)
      print_list_truth_statistics(text, plus);
    else
      print_list_value_statistics(text, plus);
    return text.str();
  }
};

const int64_t BIG = INT64_MAX;

TEST_F(Report_List_Stats_Test, ValueFormInExactMode) {
  Scoped_Setting exact(Parameters::exact, true);
  struct Case {
    Weighted_Lists lists;
    bool plus;
    std::string text;
  };
  const Case cases[] = {
      {{{{1, 2, 3}, 1}, {{4, 5}, 1}},
       false,
       "Numbers of list results    = {2,2,1}\nList means                 = {2.5,3.5,3}\n"
       "                           = {5/2,7/2,3}\nList standard deviations   = {1.5,1.5,0}\n"
       "List minima                = {1,2,3}\nList maxima                = {4,5,3}\n"},
      // Weights other than 1 add the evaluation counts.
      {{{{1, 2, 3}, 2}, {{4, 5}, 3}},
       false,
       "Numbers of list evals      = {2,2,1}\nNumbers of list results    = {5,5,2}\n"
       "List means                 = {2.8,3.8,3}\n                           = {14/5,19/5,3}\n"
       "List standard deviations   = {1.46969,1.46969,0}\nList minima                = {1,2,3}\n"
       "List maxima                = {4,5,3}\n"},
      // One distinct list: no deviations.
      {{{{7}, 1}}, false,
       "Number of list results     = 1\nList means                 = {7}\n                           = {7}\n"
       "List minima                = {7}\nList maxima                = {7}\n"},
      // Medians and modes: an even total splitting between two values, and two modes.
      {{{{1}, 1}, {{2}, 1}, {{3}, 1}, {{4}, 1}},
       true,
       "Number of list results     = 4\nList means                 = {2.5}\n                           = {5/2}\n"
       "List standard deviations   = {1.11803}\nList minima                = {1}\nList maxima                = {4}\n"
       "List different elements    = {4}\nList medians               = {5/2}\nList modes                 = {[1,2,3,4]}\n"},
      {{{{1}, 2}, {{2}, 1}, {{3}, 2}},
       true,
       "Number of list evaluations = 3\nNumber of list results     = 5\nList means                 = {2}\n"
       "                           = {2}\nList standard deviations   = {0.894427}\nList minima                = {1}\n"
       "List maxima                = {3}\nList different elements    = {3}\nList medians               = {2}\n"
       "List modes                 = {[1,3]}\n"},
      // Sums and medians beyond 64 bits stay exact.
      {{{{BIG}, 3}, {{BIG - 1}, 1}},
       true,
       "Number of list evaluations = 2\nNumber of list results     = 4\nList means                 = {9.22337e+18}\n"
       "                           = {36893488147419103227/4}\nList standard deviations   = {0.433013}\n"
       "List minima                = {9223372036854775806}\nList maxima                = {9223372036854775807}\n"
       "List different elements    = {2}\nList medians               = {9223372036854775807}\n"
       "List modes                 = {9223372036854775807}\n"},
      {{{{BIG}, 1}, {{BIG - 1}, 1}},
       true,
       "Number of list results     = 2\nList means                 = {9.22337e+18}\n"
       "                           = {18446744073709551613/2}\nList standard deviations   = {0.5}\n"
       "List minima                = {9223372036854775806}\nList maxima                = {9223372036854775807}\n"
       "List different elements    = {2}\nList medians               = {18446744073709551613/2}\n"
       "List modes                 = {[9223372036854775806,9223372036854775807]}\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(section(c.lists, c.plus), c.text);
}

TEST_F(Report_List_Stats_Test, ScaleHalvesMeansAndWritesFractions) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting numerator(Parameters::scale_numerator, int64_t{1});
  Scoped_Setting denominator(Parameters::scale_denominator, int64_t{2});
  EXPECT_EQ(section({{{1, 2}, 1}, {{3, 4}, 1}}, true),
            "Number of list results     = 2\nList means                 = {1,1.5}\n"
            "                           = {1,3/2}\nList standard deviations   = {0.5,0.5}\n"
            "List minima                = {1/2,1}\nList maxima                = {3/2,2}\n"
            "List different elements    = {2,2}\nList medians               = {1,3/2}\n"
            "List modes                 = {[1/2,3/2],[1,2]}\n");
  // A negative scale exchanges minima and maxima.
  Scoped_Setting negative(Parameters::scale_numerator, int64_t{-1});
  const std::string text = section({{{1, 2}, 1}, {{3, 4}, 1}}, false);
  EXPECT_NE(text.find("List minima                = {-3/2,-2}\nList maxima                = {-1/2,-1}\n"),
            std::string::npos)
      << text;
}

TEST_F(Report_List_Stats_Test, ScaledMeanBeyond128Bits) {
  Scoped_Setting exact(Parameters::exact, true);
  Scoped_Setting numerator(Parameters::scale_numerator, BIG - 2);
  // The sum is BIG^2 - 1 over the weight BIG, coprime to it and to the scale numerator.
  const std::string text = section({{{BIG}, BIG - 1}, {{BIG - 1}, 1}}, false);
  EXPECT_NE(text.find("                           = {784637716923335095054120719249785222738916403489422704640/"
                      "9223372036854775807}\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("List minima                = {85070591730234615819726791673668173830}\n"), std::string::npos)
      << text;
}

TEST_F(Report_List_Stats_Test, SimulationIntervalsAndApproximations) {
  const Weighted_Lists lists = {{{1, 2}, 1}, {{3, 4}, 1}, {{5, 9}, 1}};
  const std::string text = section(lists, false);
  EXPECT_EQ(text,
            "Number of list results     = 3\nList means                 = {3,5}\n"
            "List standard deviations   = {2,3.60555}\nList mean deviations       = {1.1547,2.08167}\n"
            "List 95% conf intervals    = {[0.736829,5.26317],[0.92001,9.07999]}\n"
            "List minima                = {1,2}\nList maxima                = {5,9}\n");
  {
    Scoped_Setting confidence(Parameters::confidence_text, std::string("99.999"));
    EXPECT_NE(section(lists, false).find("List 99.999% conf ints     = {["), std::string::npos);
  }
  Scoped_Setting plus(Parameters::fraction_plus, true);
  Scoped_Setting limit(Parameters::fraction_limit, int64_t{2});
  EXPECT_NE(section({{{1}, 1}, {{2}, 2}}, false).find("List means                 = {1.66667}\n"
                                                      "                           ~ {3/2}\n"),
            std::string::npos);
  // No approximation fits in 64 bits: the exact fraction stands.
  EXPECT_NE(section({{{BIG}, 3}, {{BIG - 1}, 1}}, false).find("~ {36893488147419103227/4}\n"), std::string::npos);
}

TEST_F(Report_List_Stats_Test, TruthForm) {
  Scoped_Setting probability(Parameters::probability, true);
  const Weighted_Lists lists = {{{0, 1}, 1}, {{5, 1}, 3}};
  {
    Scoped_Setting exact(Parameters::exact, true);
    EXPECT_EQ(section(lists, false),
              "Number of list evaluations = 2\nNumber of list results     = 4\n"
              "List false result numbers  = {1,0}\nList true result numbers   = {3,4}\n"
              "List probabilities         = {0.75,1}\n                           = {3/4,1}\n");
    Scoped_Setting percent(Parameters::percent, true);
    EXPECT_EQ(section(lists, true),
              "Number of list evaluations = 2\nNumber of list results     = 4\n"
              "List false result numbers  = {1,0}\nList true result numbers   = {3,4}\n"
              "List probabilities false   = {25%,0%}\n                           = {1/4,0}\n"
              "List probabilities true    = {75%,100%}\n                           = {3/4,1}\n");
  }
  Scoped_Setting pscale(Parameters::pscale, true);
  Scoped_Setting numerator(Parameters::pscale_numerator, int64_t{2});
  EXPECT_EQ(section(lists, true),
            "Number of list evaluations = 2\nNumber of list results     = 4\n"
            "List false result numbers  = {1,0}\nList true result numbers   = {3,4}\n"
            "List relative prob false   = {0.5,0}\nList relative prob true    = {1.5,2}\n"
            "List 95% false conf ints   = {[0.0681722,1.42172],[0,1.0919]}\n"
            "List 95% true conf ints    = {[0.578281,1.93183],[0.908099,2]}\n");
}

TEST_F(Report_List_Stats_Test, SectionCountsAndSeparation) {
  EXPECT_FALSE(print_list_statistics(false, true));
  EXPECT_EQ(console.str(), "");
  // List results without weight: only the counts.
  Results::list_results_[{1}] = Weight_Count{};
  Results::list_count_ = 3;
  EXPECT_TRUE(print_list_statistics(true, false));
  EXPECT_EQ(console.str(), "Number of list evaluations = 3\nNumber of list results     = 0\n\n");
  Results::clear();
  console.str("");
  add_lists({{{2, 4}, 1}});
  write_output("x\n", false);
  EXPECT_TRUE(print_list_statistics(false, true));
  EXPECT_EQ(console.str(),
            "x\n\nNumber of list results     = 1\nList means                 = {2,4}\n"
            "List minima                = {2,4}\nList maxima                = {2,4}\n\n");
}

}  // namespace
