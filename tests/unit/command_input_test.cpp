#include "command_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "options.h"
#include "output_capture.h"

namespace {

TEST(Unused_Parameters, FittedToTheWidth) {
  EXPECT_EQ(unused_parameters_message("1000", "", 80), "Unused parameters from parameter 1000.");
  EXPECT_EQ(unused_parameters_message("1000", "3d6", 80),
            "Unused parameters from parameter 1000. Assumes expression is 3d6.");
  EXPECT_EQ(unused_parameters_message("1000", "3d6", 0), "Unused parameters from parameter 1000.\n ...");
  const std::string long_expression(100, 'x');
  const std::string message = unused_parameters_message("2", long_expression, 80);
  const std::string second_line = message.substr(message.find('\n') + 1);
  EXPECT_EQ(second_line.size(), 80u);
  EXPECT_EQ(second_line.substr(76), " ...");
  EXPECT_EQ(unused_parameters_message("2", std::string(40, 'y'), 80),
            "Unused parameters from parameter 2.\nAssumes expression is " + std::string(40, 'y') + ".");
}

class Command_Line : public Output_Capture {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavrel_command_line_test";
  void SetUp() override {
    restore_default_settings();
    Output_Capture::SetUp();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Output_Capture::TearDown();
    restore_default_settings();
  }
  // Runs the command line; returns the error message, empty on success.
  std::string run(std::vector<std::string> arguments, Command_Line_Summary* summary = nullptr) {
    arguments.insert(arguments.begin(), "tavrel");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    Command_Line_Summary local;
    try {
      process_command_line(summary ? *summary : local, static_cast<int>(argv.size()), argv.data());
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(Command_Line, ExpressionAndNumbers) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
    std::string expression;
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {{"-statistics", "sum(3d6)", "1000"}, "", "sum(3d6)", "1000", ""},
      {{"-s", "-foo", "10"}, "", "-foo", "10", ""},
      {{"-exact", "-statistics", "3d6"}, "", "3d6", "", ""},
      {{"-noeval", "-statistics", "3d6"}, "", "3d6", "", ""},
      {{"-limits", "3d6"}, "", "3d6", "", ""},
      {{"+exact", "-statistics", "3d6", "100", "1000"}, "", "3d6", "100", "1000"},
      {{"-statistics", "3d6"}, "Missing number of evaluations.", "3d6", "", ""},
      {{"-s", "3d6", "--"}, "Invalid null option.", "3d6", "", ""},
      {{"-s", "3d6\t+1", "5"}, "", "3d6 +1", "5", ""},
      {{"-dependent"}, "No useful parameters.", "", "", ""},
      {{"-state_file", "s", "-limits", "3d6"}, "Invalid option -state_file.", "3d6", "", ""},
      {{"-state_file", "s", "-exact", "-s", "3d6"}, "Invalid option combination -exact and -state_file.", "", "", ""},
      // No argument: the interactive session, whose first question meets the end of the input.
      {{}, "Invalid input.", "", "", ""},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    EXPECT_EQ(run(c.arguments), c.error) << c.expression;
    EXPECT_EQ(Parameters::expression_text, c.expression);
    EXPECT_EQ(Parameters::evaluations_text, c.first);
    EXPECT_EQ(Parameters::second_number_text, c.second);
  }
}

TEST(Interactive_Session, NumbersOfEvaluations) {
  struct Case {
    const char* line;
    std::int64_t value;
  };
  const Case cases[] = {{"1_000_000", 1000000}, {"7", 7},           {"9223372036854775807", 9223372036854775807},
                        {"1__", 1},             {"_5", -1},         {"0", -1},
                        {"+5", -1},             {" 5", -1},         {"99999999999999999999", -1},
                        {"9223372036854775808", -1}, {"", -1},      {"5x", -1}};
  for (const Case& c : cases) EXPECT_EQ(interactive_number_of_evaluations(c.line), c.value) << c.line;
}

TEST_F(Command_Line, CommandFilesBecomeParameters) {
  struct Case {
    const char* text;
    std::vector<std::string> parameters;
    std::int64_t skip_count;
    std::int64_t expression_index;
  };
  const Case cases[] = {
      {"-statistics\nsum(3d6)\n$1000\n", {"-statistics", "", "sum(3d6)", "1000"}, 0, -1},
      {"-statistics\nsum(3d6)\n1000\n", {"-statistics", "", "sum(3d6) 1000"}, 0, -1},
      {"$-3+d6\n$100\n", {"-3+d6", "100"}, 0, 0},
      {"-noprompt  -flush\t\n-title 'my run'  \"a b\"\nd6 +\n  1\n", {"-noprompt", "-flush", "-title", "'my run'", "\"a b\"", "", "d6 + 1"}, 2, -1},
      {"-exact\r\n// TAVREL\r\n3d6\r\n", {"-exact", "", "3d6"}, 0, -1},
      {"// TAVREL\n// INTERFACE\n-noprompt\n// OPTIONS\n-exact -s\n-t x\n// EXPRESSION\n3d6\n+1\n// NUMBERS\n5 6\n",
       {"-noprompt", "", "-exact", "-s", "", "-t", "x", "3d6 +1", "5", "6"}, 1, 7},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    const std::string name = (dir / "cmd.txt").string();
    std::ofstream(name, std::ios::binary) << c.text;
    const char* argv[] = {"tavrel", name.c_str()};
    Parameter_List parameters;
    std::int64_t skip_count = -5;
    std::int64_t expression_index = -5;
    EXPECT_EQ(read_command_file(2, argv, parameters, skip_count, expression_index), 1) << c.text;
    EXPECT_EQ(parameters, c.parameters) << c.text;
    EXPECT_EQ(skip_count, c.skip_count) << c.text;
    EXPECT_EQ(expression_index, c.expression_index) << c.text;
  }
  // Interface options act at once.
  EXPECT_TRUE(Parameters::noprompt);
}

TEST_F(Command_Line, SummaryAndUnreportedExpression) {
  Command_Line_Summary summary;
  EXPECT_EQ(run({"-version"}, &summary), "");
  EXPECT_FALSE(summary.non_status_options);
  EXPECT_TRUE(summary.initial_output);

  restore_default_settings();
  summary = {};
  EXPECT_EQ(run({"-exact", "-parameters", "3d6"}, &summary), "");
  EXPECT_TRUE(summary.non_status_options);
  EXPECT_FALSE(summary.evaluation_output);
  EXPECT_TRUE(Parameters::no_output_option);
}

TEST_F(Command_Line, ExpressionFile) {
  const std::string name = (dir / "e.txt").string();
  std::ofstream(name) << "3d6\r\n// note\n+1";
  EXPECT_EQ(run({"-exact", "-s", "-expr_file", name}), "");
  EXPECT_EQ(Parameters::expression_text, "3d6+1");

  restore_default_settings();
  std::ofstream(name) << "3d6\t+1\n";
  EXPECT_EQ(run({"-exact", "-s", "-expr_file", name}), "Invalid character in parameter 3d6+1.");

  restore_default_settings();
  EXPECT_EQ(run({"-nofiles", "-exact", "-s", "-expr_file", name}), "Invalid option -expr_file.");
}

TEST_F(Command_Line, OutputFileOpenedOnlyAfterTheChecks) {
  const std::string name = (dir / "r.txt").string();
  std::ofstream(name) << "keep\n";
  EXPECT_EQ(run({"-out_file", name, "-version", "-s"}), "Missing expression.");
  std::ifstream kept(name);
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "keep");
  EXPECT_NE(console.str().find("Version 2.42."), std::string::npos);

  restore_default_settings();
  reset_output_streams(console, error, input);
  console.str("");
  EXPECT_EQ(run({"-out_file", name, "-version"}), "");
  close_output_file();
  std::ifstream written(name);
  std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "\nTavrel: Investigation of probabilities by analysis and simulation.\nVersion 2.42. 06-05-2025.\n\n");
  EXPECT_EQ(console.str(), "");
}

}  // namespace
