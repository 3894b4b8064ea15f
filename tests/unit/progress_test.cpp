#include "progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"
#include "output_capture.h"

namespace {

class Progress_Display : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    reset_progress();
    Parameters::progress_steps = 0;
    output_line_state_ = LINE_BLANK;  // as after an earlier block of output
  }
  void TearDown() override {
    reset_progress();
    Parameters::progress_steps = 0;
    Output_Capture::TearDown();
  }
  // Runs a display as the evaluation loop does, one evaluation at a time, and returns for each
  // evaluation the digits written after it.
  std::vector<std::string> run_display(std::uint64_t setting, std::int64_t total) {
    Parameters::progress_steps = setting;
    print_progress_report(std::min<std::uint64_t>(setting, static_cast<std::uint64_t>(total)));
    start_progress(total);
    std::vector<std::string> digits;
    for (std::int64_t i = 0; i < total; ++i) {
      const std::size_t before = console.str().size();
      advance_progress(1);
      digits.push_back(console.str().substr(before));
    }
    end_progress_report();
    return digits;
  }
};

TEST_F(Progress_Display, FourStepsOfTenEvaluations) {
  const std::vector<std::string> digits = run_display(4, 10);
  // 10/4 = 2.5 rounds to 3, 7.5 rounds to 8.
  const std::vector<std::string> expected = {"", "", "1", "", "2", "", "", "3", "", "4"};
  EXPECT_EQ(digits, expected);
  EXPECT_EQ(console.str(), "Progress report / 4:\n01234\n\n");
  EXPECT_EQ(current_evaluation_count(), 10);
  EXPECT_TRUE(progress_active());
}

TEST_F(Progress_Display, MoreStepsThanEvaluations) {
  const std::vector<std::string> digits = run_display(20, 5);
  EXPECT_EQ(digits, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(console.str(), "Progress report / 5:\n012345\n\n");
}

TEST_F(Progress_Display, HundredStepsWrapAtTheLineWidth) {
  run_display(100, 1000);
  std::string line_one = "0";
  for (int i = 1; i < 80; ++i) line_one += static_cast<char>('0' + i % 10);
  std::string line_two;
  for (int i = 80; i <= 100; ++i) line_two += static_cast<char>('0' + i % 10);
  EXPECT_EQ(console.str(), "Progress report:\n" + line_one + "\n" + line_two + "\n\n");
  EXPECT_EQ(line_one.size(), 80u);
}

TEST_F(Progress_Display, WrapWidthIsTheOptionSetting) {
  Parameters::wrap_width = 50;
  run_display(60, 60);
  const std::string text = console.str();
  const std::size_t first = text.find('\n', text.find(':'));
  const std::size_t second = text.find('\n', first + 1);
  EXPECT_EQ(second - first - 1, 50u);          // a full line holds the wrap width of digits
  EXPECT_EQ(text.substr(second + 1), "01234567890\n\n");  // digits 50 to 60
}

TEST_F(Progress_Display, OneAdvanceCanPassSeveralSteps) {
  Parameters::progress_steps = 10;
  print_progress_report(10);
  EXPECT_EQ(start_progress(10), 1);
  advance_progress(3);
  EXPECT_EQ(console.str(), "Progress report / 10:\n0123");
  advance_progress(7);
  EXPECT_EQ(console.str(), "Progress report / 10:\n01234567890");
  // Once the last step is shown nothing more is written.
  advance_progress(5);
  EXPECT_EQ(console.str(), "Progress report / 10:\n01234567890");
}

TEST_F(Progress_Display, WithoutSettingOnlyTheCountAdvances) {
  EXPECT_EQ(start_progress(50), 0);
  EXPECT_FALSE(progress_active());
  advance_progress(7);
  advance_progress(5);
  EXPECT_EQ(current_evaluation_count(), 12);
  EXPECT_EQ(console.str(), "");
}

TEST_F(Progress_Display, ProgressTermDigitsShareTheCounterAcrossDisplays) {
  print_progress_report(0);
  for (int i = 0; i < 12; ++i) progress_step();
  end_progress_report();
  EXPECT_EQ(console.str(), "0123456789012\n\n");
  // A second display starts in a block of its own and its digits from 0 again.
  print_progress_report(0);
  progress_step();
  progress_step();
  end_progress_report();
  EXPECT_EQ(console.str(), "0123456789012\n\n012\n\n");
}

}  // namespace
