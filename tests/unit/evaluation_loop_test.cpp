// The evaluation loop: how each outcome of an evaluation (value, error, void, finish, early
// exit) is recorded or ends the run, the termination line, and the exact-mode bookkeeping of
// the random-number pool. The trees are hand-built scripted nodes.
#include "evaluate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "compilation.h"
#include "compile.h"
#include "expr_base.h"
#include "options.h"
#include "output_capture.h"
#include "progress.h"
#include "random_numbers.h"
#include "random_pool.h"
#include "results.h"
#include "standin_grammar_entries.h"
#include "state_file.h"

namespace {

// A random node whose outcomes follow a script, one character per outcome: a digit is that
// value, 'e' an error, 'o' a void result, 'f' a plain finish, 'F' a finish with a message and
// 'x' an early exit with the value 9. Simulation walks the script in order; exact mode takes the
// outcome from its digit of the index. pool_draw > 1 first draws that many from the pool.
class Scripted : public Null_Expression {
 public:
  Scripted(std::string script, int64_t pool_draw) : script_(std::move(script)), pool_draw_(pool_draw) {}
  Expr_Ptr clone() const override { return std::make_unique<Scripted>(*this); }
  bool is_deterministic() const override { return false; }
  int64_t evaluate() override { return act(script_[next_++ % script_.size()]); }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t digit = iteration % count();
    iteration /= count();
    number /= count();
    if (pool_draw_ > 1) use_random_pool(pool_draw_);
    return act(script_[static_cast<size_t>(digit)]);
  }
  int64_t count_outcomes(int64_t& capacity, bool) override {
    if (capacity < count()) throw std::runtime_error("Too large for exact mode.");
    capacity /= count();
    return count();
  }
  void prepare_exact(int64_t& iteration, int64_t& number) override {
    iteration /= count();
    number /= count();
  }
  Property_Word flags() const override { return FLAG_RANDOM | FLAG_MAY_FAIL | FLAG_MAY_END; }
  Property_Word static_flags() const override { return flags(); }
  std::ostream& print(std::ostream& out) const override { return out << "scripted"; }
  void write_state(std::ostream&) const override {}

 private:
  int64_t count() const { return static_cast<int64_t>(script_.size()); }
  static int64_t act(char c) {
    switch (c) {
      case 'e': throw std::runtime_error("Invalid modulus.");
      case 'o': throw Void_Result();
      case 'f': throw Finish_Error("");
      case 'F': throw Finish_Error("Fatal use of finish.");
      case 'x': throw Int_Result(9);
      default: return c - '0';
    }
  }

  std::string script_;
  int64_t pool_draw_;
  size_t next_ = 0;
};

class Evaluation_Loop : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    reset_settings();
  }
  void TearDown() override {
    reset_settings();
    Output_Capture::TearDown();
  }

  static void reset_settings() {
    clear_main_expression();
    Results::clear();
    reset_progress();
    reset_random_pool();
    using namespace Parameters;
    exact = exact_minus = finish = finish_plus = fatal = fatal_plus = false;
    samples = samples_plus = evaluations = false;
    progress_steps = 0;
    pool_size = 0;
    weighted_evaluations = per_evaluation_blocks = false;
  }

  Run_Status run(const std::string& script, int64_t n, int64_t pool_draw = 0) {
    set_main_expression(std::make_unique<Scripted>(script, pool_draw), false);
    return evaluate_run(n);
  }
  std::string output() const { return console.str(); }
};

TEST_F(Evaluation_Loop, EachOutcomeIsRecordedWhenNoOptionEndsTheRun) {
  const Run_Status status = run("5eox", 4);
  EXPECT_TRUE(status.not_terminated);
  EXPECT_TRUE(status.complete);
  EXPECT_EQ(Results::evaluations_, 4);
  EXPECT_EQ(Results::total_weight_, 2);  // the value and the early exit
  EXPECT_EQ(Results::minimum_, 5);
  EXPECT_EQ(Results::maximum_, 9);
  EXPECT_EQ(Results::error_count_, 1);
  EXPECT_EQ(Results::void_count_, 1);
  EXPECT_EQ(output().find("Program terminated"), std::string::npos);
}

TEST_F(Evaluation_Loop, FinishAndFatalOptionsDecideTheTerminationLine) {
  struct Case {
    const char* script;
    bool finish, finish_plus, fatal, fatal_plus;
    const char* line;  // empty: the loop ends silently
    int64_t integer_results;
  } cases[] = {
      {"3f3", false, false, false, false, "", 1},
      {"3F3", false, false, false, false, "Program terminated: Fatal error: Fatal use of finish.\n", 1},
      {"3F3", false, false, true, true, "", 1},
      {"3e3", true, false, false, false, "", 1},
      {"3e3", true, false, true, false, "Program terminated: Fatal error: Invalid modulus.\n", 1},
      {"3o3", true, true, false, false, "", 1},
      {"3o3", true, true, true, false, "Program terminated: Fatal void result.\n", 1},
      // -finish leaves a void result to be recorded; +finish is needed to end on it.
      {"3o3", true, false, true, false, "", 2},
  };
  for (const Case& c : cases) {
    reset_settings();
    console.str("");
    Parameters::finish = c.finish;
    Parameters::finish_plus = c.finish_plus;
    Parameters::fatal = c.fatal;
    Parameters::fatal_plus = c.fatal_plus;
    const Run_Status status = run(c.script, 3);
    const std::string expected = c.line;
    SCOPED_TRACE(std::string(c.script) + " -> " + output());
    EXPECT_EQ(status.not_terminated, expected.empty());
    EXPECT_EQ(status.complete, c.integer_results == 2);
    EXPECT_EQ(Results::total_weight_, c.integer_results);
    if (expected.empty()) {
      EXPECT_EQ(output().find("Program terminated"), std::string::npos);
    } else {
      EXPECT_NE(output().find(expected), std::string::npos);
    }
  }
}

TEST_F(Evaluation_Loop, AnErrorUnderFinishInExactModeAlwaysTerminatesTheRun) {
  Parameters::exact = Parameters::exact_minus = true;
  Parameters::finish = true;
  set_main_expression(std::make_unique<Scripted>("1e", 0), false);
  const int64_t n = plan_exact_evaluations(*main_expression(), 0);
  const Run_Status status = evaluate_run(n);
  EXPECT_FALSE(status.not_terminated);
  EXPECT_NE(output().find("Program terminated: Fatal error: Invalid modulus.\n"), std::string::npos);
}

TEST_F(Evaluation_Loop, ExactModeWeighsEveryOutcomeByThePoolLeft) {
  // A pool of 4 of which each evaluation uses 2: every outcome stands for 2 pool values.
  for (bool finish : {false, true}) {
    reset_settings();
    Parameters::exact = Parameters::exact_minus = true;
    Parameters::finish = finish;
    Parameters::pool_size = 4;
    weighted_evaluations = true;
    set_main_expression(std::make_unique<Scripted>("3x", 2), false);
    const int64_t n = plan_exact_evaluations(*main_expression(), 0);
    ASSERT_EQ(n, 8);
    const Run_Status status = evaluate_run(n);
    SCOPED_TRACE(finish ? "with -finish" : "without -finish");
    EXPECT_TRUE(status.not_terminated);
    EXPECT_TRUE(status.complete);
    // An early exit is weighed like a value, with or without -finish.
    EXPECT_EQ(Results::evaluations_, 4);
    EXPECT_EQ(Results::total_weight_, 8);
    EXPECT_EQ(Results::pooled_evaluations_, 8);
    EXPECT_EQ(Results::pool_gcd_, 2);
    EXPECT_TRUE(Results::verify_exact());
  }
}

TEST_F(Evaluation_Loop, ExactModeEnumeratesEveryOutcomeOnce) {
  Parameters::exact = true;
  set_main_expression(std::make_unique<Scripted>("1234", 0), false);
  const int64_t n = plan_exact_evaluations(*main_expression(), 0);
  ASSERT_EQ(n, 4);
  EXPECT_TRUE(evaluate_run(n).complete);
  EXPECT_EQ(Results::total_weight_, 4);
  EXPECT_EQ(Results::minimum_, 1);
  EXPECT_EQ(Results::maximum_, 4);
  EXPECT_TRUE(Results::verify_exact());
}

TEST_F(Evaluation_Loop, ExactCountingRefusesMoreOutcomesThanRequestedOrRoom) {
  Parameters::exact = true;
  set_main_expression(std::make_unique<Scripted>("1234", 0), false);
  EXPECT_THROW(plan_exact_evaluations(*main_expression(), 3), std::runtime_error);
  Parameters::pool_size = 3;
  EXPECT_THROW(plan_exact_evaluations(*main_expression(), 11), std::runtime_error);
  EXPECT_EQ(plan_exact_evaluations(*main_expression(), 12), 12);
  EXPECT_EQ(Results::planned_weight_, 12);
}

TEST_F(Evaluation_Loop, NoEvaluationStillPrintsTheReportOfTheEmptyRun) {
  const Run_Status status = run("5", 0);
  EXPECT_TRUE(status.not_terminated);
  EXPECT_FALSE(status.complete);
  EXPECT_EQ(Results::evaluations_, 0);
}

TEST_F(Evaluation_Loop, SampleLinesFollowEachOutcome) {
  Parameters::samples = true;
  run("5eo", 3);
  EXPECT_EQ(output(), "5\nError: Invalid modulus.\nNo result.\n");
}

TEST_F(Evaluation_Loop, NumberOfEvaluationsMustBePositiveAndLeaveRoomForEarlierResults) {
  EXPECT_EQ(parse_number_of_evaluations("", false), 0);
  EXPECT_EQ(parse_number_of_evaluations("0", true), 0);
  EXPECT_EQ(parse_number_of_evaluations("250", false), 250);
  EXPECT_THROW(parse_number_of_evaluations("0", false), std::runtime_error);
  // A loaded state already holds results: their weights count against the largest number.
  Results::total_weight_ = 9223372036854775000;
  Results::error_weight_ = 7;
  EXPECT_EQ(parse_number_of_evaluations("800", false), 800);
  EXPECT_THROW(parse_number_of_evaluations("801", false), std::runtime_error);
}

TEST(Evaluation_Messages, UnneededNumbers) {
  EXPECT_EQ(unneeded_numbers_message("1000", ""), "Unneeded number of evaluations 1000.");
  EXPECT_EQ(unneeded_numbers_message("1000", "10"), "Unneeded numbers of evaluations 1000 and 10.");
}

// Exact runs of compiled expressions walk every outcome without drawing a random number, and
// their weights add up to the planned enumeration.
TEST_F(Evaluation_Loop, ExactRunsOfCompiledExpressionsDrawNoRandomNumber) {
  Parameters::exact = true;
  const struct {
    const char* text;
    int64_t weight;
  } cases[] = {{"3d6", 216}, {"d6+d6-d4", 144}, {"6/(d3-1)", 3}, {"2d6*d4", 144}};
  for (const auto& c : cases) {
    Results::clear();
    Compile_Result compiled;
    compile_expression(compiled, c.text, parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
    set_main_expression(std::move(compiled.root), compiled.writes_output);
    const int64_t drawn = random_get_count();
    const int64_t n = plan_exact_evaluations(*main_expression(), 0);
    EXPECT_TRUE(evaluate_run(n).complete) << c.text;
    EXPECT_EQ(random_get_count(), drawn) << c.text;
    EXPECT_EQ(Results::total_weight_ + Results::error_weight_, c.weight) << c.text;
    EXPECT_TRUE(Results::verify_exact()) << c.text;
  }
}

}  // namespace
