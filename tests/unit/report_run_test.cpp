// Tests of the run's report on itself: the time lines, the scale lines and the entity definitions
// of the settings report, and the final counts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "output_capture.h"
#include "report_run.h"
#include "results_test_support.h"

namespace {

TEST(Run_Report, TimeLinesChooseTheUnit) {
  struct Case {
    bool seconds, seconds_plus;
    int64_t s;
    double p;
    const char* text;
  };
  const Case cases[] = {
      {false, false, 2, 90, "Time           = 2 seconds.\nProcessor time = 1.5 minutes.\n"},
      {false, false, 1, 1.5, "Time           = 1 second.\nProcessor time = 1.5 seconds.\n"},
      {true, true, 1, 1.5, "Time           = 1 second.\nProcessor time = 1.5 seconds.\n"},
      {true, true, 0, 90, "Time           = 0 seconds.\nProcessor time = 90 seconds = 1.5 minutes.\n"},
      {true, false, 0, 90, "Time           = 0 seconds.\nProcessor time = 90 seconds.\n"},
      {false, false, 0, 0.25, "Time           = 0 seconds.\nProcessor time = 250 milliseconds.\n"},
      {false, false, 0, 0.0005, "Time           = 0 seconds.\nProcessor time = 500 microseconds.\n"},
      {false, false, 9000, 7200, "Time           = 9000 seconds.\nProcessor time = 2 hours.\n"},
      {false, false, 0, 129600, "Time           = 0 seconds.\nProcessor time = 1.5 days.\n"},
  };
  for (const Case& c : cases) {
    Scoped_Setting seconds(Parameters::seconds, c.seconds);
    Scoped_Setting seconds_plus(Parameters::seconds_plus, c.seconds_plus);
    std::ostringstream text;
    write_time_lines(text, c.s, c.p);
    EXPECT_EQ(text.str(), c.text) << c.p;
  }
}

TEST(Run_Report, ScaleLinesReduceLiteralScales) {
  struct Case {
    std::vector<Option_Expression> records;
    bool probability;
    const char* text;
  };
  const Case cases[] = {
      {{{'n', {0}, "2"}, {'n', {1}, "4"}}, false, "Scale       = 1/2 = 0.5\n"},
      {{{'n', {0}, "3"}}, false, "Scale       = 3\n"},
      {{{'n', {0}, "6"}, {'n', {1}, "-4"}}, false, "Scale       = -3/2 = -1.5\n"},
      {{{'n', {0}, "4"}, {'n', {1}, "-4"}}, false, "Scale       = -1\n"},
      {{{'n', {0}, "0"}, {'n', {1}, "4"}}, false, "Scale       = 0 / 4\n"},
      {{{'n', {0}, "c1"}, {'n', {1}, "3"}}, false, "Scale       = c1 / 3\n"},
      {{{'n', {0}, "1"}, {'n', {2}, "1"}, {'n', {3}, "3"}}, true, "Scale       = 1/3 = 0.333333\n"},
  };
  for (const Case& c : cases) {
    Scoped_Setting records(Parameters::option_expressions, c.records);
    std::ostringstream text;
    print_scale_setting(text, "Scale       = ", c.probability);
    EXPECT_EQ(text.str(), c.text);
  }
}

TEST(Run_Report, EntityDefinitionsKeepTheLastThreeLabelCharacters) {
  Scoped_Setting records(Parameters::option_expressions,
                         std::vector<Option_Expression>{{'c', {3}, "10"},
                                                        {'n', {0}, "2"},
                                                        {'u', {1, 2}, "{1,2}"},
                                                        {'c', {3}, ""},
                                                        {'f', {1}, "f1[p0+1]"}});
  std::ostringstream constants, functions;
  print_entity_definitions(constants, "Constants   - ", "csuby", true);
  print_entity_definitions(functions, "Functions   - ", "fgmh", false);
  EXPECT_EQ(constants.str(),
            "Constants   - c3 : 10\n"
            "            - u1 : {1,2}\n"
            "            - c3 is removed\n");
  EXPECT_EQ(functions.str(), "Functions   - f1[p0+1]\n");
}

using Run_Report_Output = Output_Capture;

TEST_F(Run_Report_Output, TerminatedRunsShowNeitherCountNorLines) {
  Scoped_Setting random(Parameters::random_report, true);
  Scoped_Setting lines(Parameters::lines, true);
  print_final_counts(true);
  EXPECT_EQ(console.str(), "");
  print_final_counts(false);
  EXPECT_NE(console.str().find("Number of random numbers   = "), std::string::npos);
  EXPECT_NE(console.str().find("Number of output lines     = "), std::string::npos);
}

}  // namespace
