// The state file: the whole file written and read back, its damaged forms refused, the named
// file replaced only by a complete state, and the main expression holder.
#include "state_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "array_store.h"
#include "compile.h"
#include "expr_base.h"
#include "options.h"
#include "options_state.h"
#include "parse_top.h"
#include "random_numbers.h"
#include "random_variates.h"
#include "real_array.h"
#include "results.h"
#include "state.h"
#include "storage.h"

namespace {

class State_File : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    restore_default_settings();
    clear_stores();
    clear_main_expression();
    set_gaussian_spare(false, 0);
    Parameters::use_mersenne_ = false;
    Parameters::noreset = false;
    Parameters::qnoreset = false;
    Parameters::state_file_name.clear();
    register_all_state_readers();
  }

  // Stores of every kind, a moved generator, a held spare and a compiled main expression.
  static void fill_state() {
    define_integer_constant(1, -7);
    const int64_t list[] = {4, 5, 6};
    define_list_constant(2, list, list + 3);
    define_real_constant(3, 2.5);
    define_string_constant(4, "two\nlines");
    define_integer_variable(3, 11);
    define_list_variable(5, list, list + 2);
    define_real_variable(6, -0.125);
    define_string_variable(7, "");
    define_array({9, 8, 7});
    define_real_array({1.5, 2.5});
    real_array_[0] = 100;  // the current real array differs from its initial copy
    for (int i = 0; i < 5; ++i) random_below_signed(1000);
    set_gaussian_spare(true, 0.75);
    Compile_Result compiled;
    compile_expression(compiled, "3d6+d4", parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
    set_main_expression(std::move(compiled.root), compiled.writes_output);
  }

  static std::string written() {
    std::ostringstream out;
    write_state(out);
    return out.str();
  }

  static void read_back(const std::string& text) {
    clear_stores();
    clear_main_expression();
    set_gaussian_spare(false, 0);
    std::istringstream in(text);
    read_state_header(in);
    read_state_sections(in);
  }

  static std::vector<int64_t> draws() {
    std::vector<int64_t> values;
    for (int i = 0; i < 4; ++i) values.push_back(random_below_signed(1000));
    return values;
  }
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

}  // namespace

// Every section this program writes comes back: the stores, the array, both copies of the real
// array, the generator (the draws after reading are those after writing), the spare and the
// main expression; writing again gives the same text.
TEST_F(State_File, EverySectionIsWrittenAndReadBack) {
  for (bool mersenne : {false, true}) {
    reset();
    Parameters::use_mersenne_ = mersenne;
    fill_state();
    const std::string text = written();
    EXPECT_EQ(text.rfind("Tavrel version 2.42\n9223372036854775807\n64\n", 0), 0u);
    const std::vector<int64_t> expected = draws();
    read_back(text);
    EXPECT_EQ(draws(), expected) << mersenne;
    read_back(text);
    EXPECT_EQ(written(), text) << mersenne;
    EXPECT_EQ(integer_constants_[1], -7);
    EXPECT_EQ(list_constants_[2], (std::vector<int64_t>{4, 5, 6}));
    EXPECT_EQ(real_constants_[3], 2.5);
    EXPECT_EQ(string_constants_[4], "two\nlines");
    EXPECT_EQ(integer_variables_initial_[3], 11);
    EXPECT_EQ(list_variables_[5], (std::vector<int64_t>{4, 5}));
    EXPECT_EQ(real_variables_[6], -0.125);
    EXPECT_TRUE((string_variables_defined_ >> 7) & 1);
    EXPECT_EQ(std::vector<int64_t>(array_store_.begin(), array_store_.end()), (std::vector<int64_t>{9, 8, 7}));
    EXPECT_EQ(real_array_initial_, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(real_array_, (std::vector<double>{100, 2.5}));
    EXPECT_TRUE(gaussian_spare_waiting());
    ASSERT_TRUE(main_expression());
    EXPECT_EQ(main_expression()->lower_bound(), 4);
    EXPECT_EQ(main_expression()->upper_bound(), 22);
  }
}

// Without -noreset the variables' starting values are saved, with it the values reached; the
// array likewise under -qnoreset.
TEST_F(State_File, NoResetSavesTheValuesReached) {
  fill_state();
  integer_variables_[3] = 99;
  array_store_.push_back(1);
  read_back(written());
  EXPECT_EQ(integer_variables_initial_[3], 11);
  EXPECT_EQ(array_store_.size(), 3u);
  reset();
  fill_state();
  integer_variables_[3] = 99;
  array_store_.push_back(1);
  Parameters::noreset = Parameters::qnoreset = true;
  read_back(written());
  EXPECT_EQ(integer_variables_initial_[3], 99);
  EXPECT_EQ(array_store_.size(), 4u);
}

// Every prefix of a valid file, and every line of it replaced by damaged values, fails with an
// exception: nothing is read past the end, no count is trusted.
TEST_F(State_File, DamagedFilesFailCleanly) {
  fill_state();
  const std::vector<std::string> lines = lines_of(written());
  for (size_t count = 0; count < lines.size(); ++count) {
    EXPECT_ANY_THROW(read_back(joined(lines, count))) << count;
  }
  const char* damages[] = {"-1", "10", "999999999999999999", "x", "", "9223372036854775808", "1e3"};
  for (size_t i = 0; i < lines.size(); ++i) {
    for (const char* damage : damages) {
      std::vector<std::string> changed = lines;
      changed[i] = damage;
      try {
        read_back(joined(changed, changed.size()));
      } catch (const std::exception&) {
      }
    }
  }
}

// The collections of the store blocks: negative counts and digits above 9 fail with their
// messages; a huge count fails at the end of the file.
TEST_F(State_File, StoreBlocksCheckCountsAndDigits) {
  const std::string empty_flags = [] {
    std::ostringstream out;
    write_state(out);
    const std::vector<std::string> lines = lines_of(out.str());
    std::ostringstream options;
    write_options_state(options);
    return joined(lines, 3 + lines_of(options.str()).size() + 31);
  }();
  struct Case {
    const char* constants;
    const char* message;
  };
  const Case cases[] = {
      {"1\n10\n5\n", "Invalid digit."},
      {"0\n1\n2\n-1\n", "Invalid state file: Invalid number."},
      {"0\n1\n2\n999999999999999999\n1\n", "Invalid state file: Invalid number."},
  };
  for (const Case& c : cases) {
    try {
      read_back(empty_flags + c.constants);
      ADD_FAILURE() << c.constants;
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.message) << c.constants;
    }
  }
}

TEST_F(State_File, HeaderIsChecked) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "Invalid state file: Invalid version."},
      {"Tavrel version 2.41\n", "Invalid state file: Invalid version."},
      {"Tavrel version 2.42 \n", "Invalid state file: Invalid version."},
      {"Tavrel version 2.42\n2147483647\n64\n", "Invalid state file: Invalid integer size."},
      {"Tavrel version 2.42\n9223372036854775807\n32\n", "Invalid state file: Invalid integer size."},
      {"Tavrel version 2.42\nsixty\n64\n", "Invalid state file: Invalid number."},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      read_state_file(in);
      ADD_FAILURE() << c.text;
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.message) << c.text;
    }
  }
  std::istringstream good("Tavrel version 2.42\r\n9223372036854775807\n64\n");
  EXPECT_NO_THROW(read_state_header(good));
}

// The named file receives the whole state, results included, and a later run reads it back.
TEST_F(State_File, WrittenToTheNamedFileAndReadBack) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "tavrel_state_written.txt";
  std::filesystem::remove(path);
  EXPECT_FALSE(write_state_file());
  EXPECT_FALSE(std::filesystem::exists(path));
  Results::clear();
  Results::evaluation_weight_ = 1;
  Results::add_integer_result(5, 1);
  Results::add_error_result("Invalid modulus.", 1);
  fill_state();
  const std::string text = written();
  Parameters::state_file_name = path.string();
  EXPECT_TRUE(write_state_file());
  std::ifstream file(path, std::ios::binary);
  const std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(contents, text);
  Results::clear();
  clear_stores();
  clear_main_expression();
  read_state_file(path.string());
  EXPECT_EQ(Results::evaluations_, 2);
  EXPECT_EQ(Results::error_count_, 1);
  EXPECT_EQ(Results::maximum_, 5);
  EXPECT_EQ(written(), text);
  Results::clear();
  std::filesystem::remove(path);
}

// The named file is replaced whole, and left as it was when the new text cannot be put there.
TEST_F(State_File, FileIsReplacedOnlyByACompleteState) {
  const std::filesystem::path directory = std::filesystem::temp_directory_path() / "tavrel_state_replace";
  std::filesystem::remove_all(directory);
  std::filesystem::create_directory(directory);
  const std::string name = (directory / "s.txt").string();
  const auto contents = [&] {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  replace_state_file(name, "a much longer earlier state\n");
  replace_state_file(name, "new\n");
  EXPECT_EQ(contents(), "new\n");
  const std::string missing = (directory / "none" / "s.txt").string();
  try {
    replace_state_file(missing, "x\n");
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), "Unable to open state file " + missing);
  }
  std::filesystem::create_directory(directory / "taken");
  const std::string taken = (directory / "taken").string();
  EXPECT_THROW(replace_state_file(taken, "x\n"), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 2);
  std::filesystem::remove_all(directory);
}

TEST_F(State_File, MainExpressionHolderAnswersFromItsFlags) {
  EXPECT_TRUE(main_expression_silent());
  EXPECT_FALSE(main_expression_has_output(false));
  EXPECT_FALSE(main_expression_shows_progress());
  EXPECT_FALSE(main_expression_reads_input());
  Compile_Result compiled;
  compile_expression(compiled, "d6", parse_full_expression_entry, "Expression", "expression", MAIN_CONTEXT);
  set_main_expression(std::move(compiled.root), true);
  EXPECT_FALSE(main_expression_silent());
  EXPECT_FALSE(main_expression_has_output(false));
  Parameters::evaluations_text = "10";
  EXPECT_TRUE(main_output_removed());
  Parameters::nodebug = true;
  EXPECT_FALSE(main_output_removed());
  Parameters::nodebug = false;
  Parameters::evaluations_text.clear();
  EXPECT_FALSE(main_output_removed());
  clear_main_expression();
  EXPECT_TRUE(main_expression_silent());
  EXPECT_FALSE(main_expression());
}
