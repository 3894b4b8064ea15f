// The run's stages, handlers, exit status and end-of-run sequence.
#include "run.h"

#include <stdexcept>

#include "output_capture.h"
#include "command_input.h"
#include "results.h"
#include "standin_grammar_entries.h"

namespace {

class Run_Lifecycle : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    Results::clear();
    complete = false;
    Parameters::noprompt = true;
  }
  void TearDown() override {
    Results::clear();
    complete = false;
    Output_Capture::TearDown();
  }

  static void no_command_line(Command_Line_Summary&, int, const char* const*) {}
  static int64_t no_initialisation(bool, bool) { return 0; }
  static Run_Status finished_run(int64_t) { return Run_Status{true, false}; }

  int run(Run_Stages stages) {
    const char* argv[] = {"tavrel"};
    return run_program(1, argv, stages);
  }
  std::string all_output() const { return console.str() + error.str(); }
};

TEST_F(Run_Lifecycle, HandlersReportEachKindOfFailureWithItsPrefixAndStatusOne) {
  struct Case {
    void (*command_line)(Command_Line_Summary&, int, const char* const*);
    const char* expected;
  } cases[] = {
      {[](Command_Line_Summary&, int, const char* const*) { throw std::logic_error("Bad state."); },
       "Program Error: Bad state.\n"},
      {[](Command_Line_Summary&, int, const char* const*) { throw std::runtime_error("Invalid option -x."); },
       "Error: Invalid option -x.\n"},
      {[](Command_Line_Summary&, int, const char* const*) { throw 7; }, "Unknown Error.\n"},
  };
  for (const Case& c : cases) {
    reset_output_streams(console, error, input);
    console.str("");
    EXPECT_EQ(run({c.command_line, no_initialisation, finished_run}), 1);
    EXPECT_NE(all_output().find(c.expected), std::string::npos) << all_output();
  }
}

TEST_F(Run_Lifecycle, FailuresOfEveryRegionEndTheRunWithStatusOne) {
  EXPECT_EQ(run({no_command_line, [](bool, bool) -> int64_t { throw std::runtime_error("Invalid term."); },
                 finished_run}),
            1);
  EXPECT_NE(all_output().find("Error: Invalid term."), std::string::npos);
  EXPECT_EQ(run({no_command_line, no_initialisation,
                 [](int64_t) -> Run_Status { throw std::logic_error("Result is outside expected range."); }}),
            1);
  EXPECT_NE(all_output().find("Program Error: Result is outside expected range."), std::string::npos);
}

TEST_F(Run_Lifecycle, StatusFollowsTheTerminationOfTheEvaluationLoop) {
  EXPECT_EQ(run({no_command_line, no_initialisation, finished_run}), 0);
  EXPECT_EQ(all_output(), "");
  EXPECT_EQ(run({no_command_line, no_initialisation, [](int64_t) { return Run_Status{false, false}; }}), 1);
}

TEST_F(Run_Lifecycle, EvaluationsRunOnlyWhenOutputNeedsThem) {
  static int64_t asked = -1;
  const auto record = [](int64_t n) {
    asked = n;
    return Run_Status{true, false};
  };
  const auto initialise = [](bool, bool) -> int64_t { return 5; };
  // Nothing needs the evaluations: the loop is called with 0.
  EXPECT_EQ(run({no_command_line, initialise, record}), 0);
  EXPECT_EQ(asked, 0);
  // An option that needs the evaluations.
  const auto wants_evaluations = [](Command_Line_Summary& summary, int, const char* const*) {
    summary.evaluation_output = true;
  };
  EXPECT_EQ(run({wants_evaluations, initialise, record}), 0);
  EXPECT_EQ(asked, 5);
}

TEST_F(Run_Lifecycle, TheClosingPauseIsShownAfterAFailureUnlessSuppressed) {
  Parameters::noprompt = false;
  set_input("\n");
  EXPECT_EQ(run({[](Command_Line_Summary&, int, const char* const*) { throw std::runtime_error("Bad."); },
                 no_initialisation, finished_run}),
            1);
  EXPECT_NE(console.str().find("Press Return/Enter to finish."), std::string::npos);
}

TEST_F(Run_Lifecycle, AnUnwritableOutputIsAFailure) {
  console.setstate(std::ios::badbit);
  EXPECT_EQ(run({no_command_line, no_initialisation, finished_run}), 1);
  console.clear();
}

TEST_F(Run_Lifecycle, CompleteRunsAreMarked) {
  EXPECT_EQ(run({no_command_line, no_initialisation, [](int64_t) { return Run_Status{true, true}; }}), 0);
  EXPECT_TRUE(complete);
}

}  // namespace
