#include "output_options.h"

#include <sstream>

#include "output_capture.h"

namespace {

using Message_Reports = Output_Capture;

TEST_F(Message_Reports, TheFirstErrorOfARunIsABlockOfItsOwn) {
  print_error("Invalid modulus.");
  EXPECT_EQ(console.str(), "\nError: Invalid modulus.\n\n");
}

TEST_F(Message_Reports, EmptyMessages) {
  print_error("");
  print_program_error("");
  EXPECT_EQ(console.str(), "\nError.\n\nProgram Error: \n\n");
}

TEST_F(Message_Reports, ReportsAfterOutputAndTrailingLineEnds) {
  write_output("abc");
  print_warning("Careful.\n\n\n");
  print_unknown_error();
  EXPECT_EQ(console.str(), "abc\n\nWarning: Careful.\n\nUnknown Error.\n\n");
}

TEST_F(Message_Reports, SuppressionByOption) {
  struct Case {
    bool* option;
    const char* expected;
  };
  const Case cases[] = {
      {&Parameters::noerrors, "\nProgram Error: p\n\nWarning: w\n\n"},
      {&Parameters::noerrors_plus, "\nWarning: w\n\n"},  // the option parser also sets noerrors
      {&Parameters::nowarnings, "\nError: e\n\nProgram Error: p\n\nUnknown Error.\n\n"},
  };
  for (const Case& c : cases) {
    reset_output_streams(console, error, input);
    console.str("");
    Parameters::noerrors = Parameters::noerrors_plus = Parameters::nowarnings = false;
    *c.option = true;
    if (c.option == &Parameters::noerrors_plus) Parameters::noerrors = true;
    print_error("e");
    print_program_error("p");
    print_unknown_error();
    print_warning("w");
    EXPECT_EQ(console.str(), c.expected);
  }
}

TEST_F(Message_Reports, RoutingToStandardError) {
  Parameters::stderr = true;
  write_output("out");
  print_error("e");
  print_warning("w");
  EXPECT_EQ(console.str(), "out\n\nWarning: w\n\n");
  EXPECT_EQ(error.str(), "Error: e\n\n");

  reset_output_streams(console, error, input);
  console.str("");
  error.str("");
  Parameters::stderr_plus = true;  // the option parser also sets stderr
  print_program_error("p");
  print_warning("w");
  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(error.str(), "Program Error: p\n\nWarning: w\n");
}

TEST_F(Message_Reports, AReportDuringAnEvaluationFollowsItsHeading) {
  pending_heading_ = "Evaluation 3:\n";
  print_warning("w");
  EXPECT_EQ(console.str(), "\nEvaluation 3:\n\nWarning: w\n\n");
}

TEST(Error_Position, CaretUnderThePositionWithWrapping) {
  Parameters::wrap_width = 80;
  std::string line;
  for (int i = 0; i < 100; ++i) line += static_cast<char>('a' + i % 26);
  struct Case {
    std::string line;
    std::size_t position;
    std::string expected;
  };
  const Case cases[] = {
      {line, 85, line.substr(0, 80) + "\n" + line.substr(80) + "\n" + std::string(5, ' ') + "^"},
      {line, 10, line.substr(0, 80) + "\n" + std::string(10, ' ') + "^\n" + line.substr(80)},
      {line, 120, line.substr(0, 80) + "\n" + line.substr(80) + "\n" + std::string(40, ' ') + "^"},
      {"abc", 3, "abc\n   ^"},
      {"", 0, "\n^"},
  };
  for (const Case& c : cases) {
    std::ostringstream stream;
    print_error_position(stream, c.line, c.position);
    EXPECT_EQ(stream.str(), c.expected) << c.position;
  }
}

}  // namespace
