#include "output_streams.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "output_capture.h"
#include "output_format.h"
#include "expr_root.h"
#include "real_arithmetic.h"

namespace {

using Output_Streams = Output_Capture;

std::string read_file(const std::string& name) {
  std::ifstream file(name);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string temp_path(const std::string& leaf) {
  return (std::filesystem::temp_directory_path() / ("tavrel_m2a_" + leaf)).string();
}

std::string thrown_message(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& caught) {
    return caught.what();
  }
  return "(nothing thrown)";
}

TEST_F(Output_Streams, BlocksAreSeparatedByOneBlankLine) {
  struct Case {
    std::vector<const char*> writes;  // "|" ends the block
    const char* expected;
  };
  const Case cases[] = {
      {{"|"}, "\n"},
      {{"|", "|"}, "\n"},
      {{"abc", "|"}, "abc\n\n"},
      {{"abc\n", "|"}, "abc\n\n"},
      {{"abc\n\n", "|"}, "abc\n\n"},
      {{"ab", "c\n", "|", "d", "|"}, "abc\n\nd\n\n"},
  };
  for (const Case& c : cases) {
    reset_output_streams(console, error, input);
    console.str("");
    for (const char* write : c.writes) {
      if (std::string(write) == "|") {
        end_output_block(true);
      } else {
        write_output(write);
      }
    }
    EXPECT_EQ(console.str(), c.expected);
    EXPECT_EQ(output_line_state_, LINE_BLANK);
  }
}

TEST_F(Output_Streams, LineStateFollowsTheTextEnding) {
  struct Case {
    Line_State before;
    const char* text;
    Line_State after;
  };
  const Case cases[] = {
      {LINE_END, "\n", LINE_BLANK},      {LINE_MIDDLE, "\n", LINE_END},   {LINE_START, "\n", LINE_BLANK},
      {LINE_AFTER_SAMPLE, "\n", LINE_BLANK}, {LINE_BLANK, "x", LINE_MIDDLE}, {LINE_MIDDLE, "x\n", LINE_END},
      {LINE_MIDDLE, "x\n\n", LINE_BLANK}, {LINE_END, "", LINE_END},
  };
  for (const Case& c : cases) {
    output_line_state_ = c.before;
    update_line_state(c.text);
    EXPECT_EQ(output_line_state_, c.after) << c.text;
  }
  output_line_state_ = LINE_BLANK;
  write_output("", true);
  EXPECT_EQ(output_line_state_, LINE_MIDDLE);
  EXPECT_EQ(console.str(), "");
  EXPECT_FALSE(output_written_);
}

TEST_F(Output_Streams, EndOutputLineOnlyEndsPartialLines) {
  EXPECT_FALSE(end_output_line());
  write_output("a");
  EXPECT_TRUE(end_output_line());
  EXPECT_FALSE(end_output_line());
  EXPECT_EQ(console.str(), "a\n");
}

TEST_F(Output_Streams, LinesAreCountedOnceAndNeverWhenEmpty) {
  write_output("par");
  write_output("tial\n\n   \nx\n");
  EXPECT_EQ(other_lines_, 3u);  // "partial", the blanks and "x"
  counting_other_ = false;
  write_output("main\n");
  counting_suspended_ = true;
  write_output("hidden\n");
  counting_suspended_ = false;
  EXPECT_EQ(main_lines_, 1u);
  EXPECT_EQ(other_lines_, 3u);

  Parameters::trim = true;
  console.str("");
  write_output("   \nend   \n");
  EXPECT_EQ(console.str(), "\nend\n");
  EXPECT_EQ(main_lines_, 2u);
}

TEST_F(Output_Streams, SampleLinesAreSingleSpacedAndFollowedByABlankLine) {
  write_sample_text("1\n");
  write_sample_text("2\n");
  EXPECT_EQ(output_line_state_, LINE_AFTER_SAMPLE);
  begin_output(false);
  write_output("next");
  EXPECT_EQ(console.str(), "1\n2\n\nnext");
}

TEST_F(Output_Streams, HeadingAppearsOnlyForAnEvaluationThatPrints) {
  pending_heading_ = "Evaluation 1:\n";  // this evaluation prints nothing
  pending_heading_ = "Evaluation 2:\n";
  begin_output(true);
  write_output("7");
  end_output_block(true);
  EXPECT_EQ(console.str(), "\nEvaluation 2:\n\n7\n\n");
  EXPECT_TRUE(pending_heading_.empty());
}

TEST_F(Output_Streams, ErrorTextEndsTheOutputBlockAndMovesItsLineState) {
  write_output("partial");
  std::string text = "problem\n";
  EXPECT_TRUE(write_error_text(text, false));
  EXPECT_EQ(console.str(), "partial\n\n");
  EXPECT_EQ(error.str(), "problem\n");
  EXPECT_EQ(output_line_state_, LINE_END);
  EXPECT_TRUE(last_to_error_);
  // The block end after an error text goes where the error went.
  end_output_block(true);
  EXPECT_EQ(error.str(), "problem\n\n");
  EXPECT_EQ(console.str(), "partial\n\n");
}

TEST_F(Output_Streams, NameListsWrapAtTheWrapWidth) {
  Parameters::wrap_width = 50;
  std::set<std::string> names;
  for (char c = 'a'; c <= 'h'; ++c) names.insert(std::string(8, c));
  write_name_list("Names:", names);
  EXPECT_EQ(console.str(),
            "\nNames:\n\naaaaaaaa, bbbbbbbb, cccccccc, dddddddd, eeeeeeee,\n"
            "ffffffff, gggggggg, hhhhhhhh.\n\n");
}

TEST_F(Output_Streams, NumbersMaySpreadOverLines) {
  set_input("1 2\n  3\nx\n");
  EXPECT_EQ(read_input_integer(), 1);
  EXPECT_EQ(read_input_integer(), 2);
  EXPECT_EQ(read_input_integer(), 3);
  EXPECT_EQ(thrown_message([] { read_input_integer(); }), "Invalid input.");
  EXPECT_EQ(thrown_message([] { read_input_integer(); }), "Invalid input.");  // the input has ended
  set_input("2.5 99999999999999999999\n");
  EXPECT_EQ(read_input_real(), 2.5);
  EXPECT_EQ(thrown_message([] { read_input_integer(); }), "Invalid input.");
}

TEST_F(Output_Streams, ReadFilePlusFinishesQuietly) {
  Parameters::read_file_plus = true;
  set_input("");
  EXPECT_THROW(read_input_integer(), Finish_Error);
  try {
    throw_input_error("Invalid input.");
  } catch (const Finish_Error& finish) {
    EXPECT_STREQ(finish.what(), "");
  }
}

TEST_F(Output_Streams, LinesLoseOneCarriageReturnAndTheLastLineNeedsNoLineEnd) {
  set_input("first\r\nsecond\r\r\nlast");
  std::string line;
  EXPECT_FALSE(read_input_line(line, false));
  EXPECT_EQ(line, "first");
  EXPECT_FALSE(read_input_line(line, false));
  EXPECT_EQ(line, "second\r");
  EXPECT_FALSE(read_input_line(line, false));
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(read_input_line(line, false));
  EXPECT_EQ(thrown_message([&line] { read_question_line(line, false); }), "Invalid input.");
}

TEST_F(Output_Streams, MenuNumbers) {
  set_input("\n1a\n-1\n12345678901\n  12 \r\n4294967294\n");
  const std::uint32_t expected[] = {invalid_menu_number, invalid_menu_number, invalid_menu_number,
                                    invalid_menu_number, 12, 4294967294u};
  for (std::uint32_t value : expected) EXPECT_EQ(read_menu_number(false), value);
  // Once the input has ended the question fails instead of asking again for ever.
  EXPECT_EQ(thrown_message([] { read_menu_number(false); }), "Invalid input.");
}

TEST_F(Output_Streams, EchoAndPromptBlocks) {
  Parameters::echo = true;
  set_input("42\n");
  write_prompt("Enter number:");
  std::string line;
  read_input_line(line, true);
  EXPECT_EQ(console.str(), "Enter number:42\n");
  EXPECT_EQ(prompt_line_state_, LINE_BLANK);
  EXPECT_EQ(output_line_state_, LINE_BLANK);  // mirrored: the output is the console
  write_prompt("more");
  EXPECT_TRUE(end_prompt_block());
  EXPECT_EQ(console.str(), "Enter number:42\nmore\n\n");
}

TEST_F(Output_Streams, PauseAtTheEndOfTheRun) {
  set_input("\n");
  finish_output();
  EXPECT_EQ(console.str(), "Press Return/Enter to finish.\n\n");
  EXPECT_EQ(input.rdbuf()->in_avail(), 0);

  reset_output_streams(console, error, input);
  console.str("");
  Parameters::noprompt = true;
  finish_output();
  EXPECT_EQ(console.str(), "");
}

TEST_F(Output_Streams, OutputFileTakesTheOutputAndProgressStillReachesTheConsole) {
  std::string name = temp_path("out.txt");
  open_output_file(name, false);
  write_output("report\n");
  write_console_char('1');
  end_console_line();
  close_output_file();
  EXPECT_EQ(current_output_, &console);
  EXPECT_EQ(read_file(name), "report\n");
  EXPECT_EQ(console.str(), "1\n");
  open_output_file(name, true);
  write_output("more\n");
  close_output_file();
  EXPECT_EQ(read_file(name), "report\nmore\n");
  EXPECT_NO_THROW(check_output_failures());
  std::remove(name.c_str());
}

TEST_F(Output_Streams, FilesThatCannotBeOpened) {
  EXPECT_EQ(thrown_message([] { open_output_file("/nonexistent/dir/out", false); }),
            "Unable to open output file /nonexistent/dir/out");
  EXPECT_EQ(thrown_message([] { open_sample_file("/nonexistent/dir/s", true); }),
            "Unable to open sample file /nonexistent/dir/s");
  EXPECT_EQ(current_output_, &console);

  std::string name = temp_path("read.txt");
  std::ofstream(name) << "5\n";
  open_input_file(name);
  EXPECT_EQ(prompt_line_state_, PROMPT_OFF);
  EXPECT_EQ(thrown_message([&name] { open_input_file(name); }), "Unable to open input file " + name);
  EXPECT_EQ(read_input_integer(), 5);
  close_input_file();
  EXPECT_EQ(input_, &input);
  std::remove(name.c_str());
}

// A report text holds a mark for the zeros beyond the stream library's figures; the output and
// standard error write them.
TEST_F(Output_Streams, PaddingMarksBecomeZerosOnTheWayOut) {
  Parameters::fixed_figures = 1103;
  std::string marked = "Mean = " + real_to_marked_text(0.5, false) + "\n";
  const std::string full = "Mean = " + real_to_string(0.5, false) + "\n";
  ASSERT_EQ(full, "Mean = 0.5" + std::string(1102, '0') + "\n");
  write_output(marked);
  write_error_text(marked, false);
  EXPECT_EQ(console.str().substr(0, full.size()), full);  // then the block's end
  EXPECT_EQ(error.str(), full);
  Parameters::fixed_figures = 0;
}

// The report of a failed standard output cannot reach it: standard error gets one line.
TEST_F(Output_Streams, AFailedStandardOutputIsReportedOnStandardError) {
  write_output("report\n");
  console.setstate(std::ios::badbit);
  EXPECT_EQ(thrown_message([] { check_output_failures(); }), "Unable to write output.");
  EXPECT_EQ(error.str(), "Error: Unable to write output.\n");
  console.clear();
}

TEST_F(Output_Streams, AFailedWriteToTheOutputFileIsAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  open_output_file("/dev/full", false);
  write_output(std::string(100000, 'x') + "\n");
  finish_output();
  EXPECT_EQ(current_output_, &console);
  EXPECT_EQ(thrown_message([] { check_output_failures(); }), "Unable to write output file /dev/full");
  EXPECT_NO_THROW(check_output_failures());  // reported once
}

}  // namespace
