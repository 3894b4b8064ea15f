// The state file at the end of a run: nothing without -state_file, and a refusal that creates
// no file while the file cannot be written in full.
#include "state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "options.h"

TEST(State_File, RefusedWithoutCreatingTheFile) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "tavrel_state_refused.txt";
  std::filesystem::remove(path);
  Parameters::state_file_name.clear();
  EXPECT_NO_THROW(write_state_file());
  Parameters::state_file_name = path.string();
  try {
    write_state_file();
    ADD_FAILURE() << "no refusal";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "State files are not available yet.");
  }
  Parameters::state_file_name.clear();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(State_File, HeaderIsCheckedBeforeTheRefusal) {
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
      {"Tavrel version 2.42\r\n9223372036854775807\n64\n", "State files are not available yet."},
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
}
