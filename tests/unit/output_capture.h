// Test fixture that points the console, standard error and the console input at in-memory
// streams and returns the output settings to their defaults before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "options.h"
#include "output_streams.h"

class Output_Capture : public ::testing::Test {
 protected:
  std::ostringstream console;
  std::ostringstream error;
  std::istringstream input;

  void SetUp() override {
    default_output_settings();
    reset_output_streams(console, error, input);
  }
  void TearDown() override {
    reset_output_streams();
    default_output_settings();
  }
  void set_input(const std::string& text) {
    input.str(text);
    input.clear();
  }

 private:
  static void default_output_settings() {
    Parameters::flush = Parameters::trim = Parameters::echo = Parameters::noprompt = false;
    Parameters::read_file_plus = false;
    Parameters::stderr = Parameters::stderr_plus = false;
    Parameters::noerrors = Parameters::noerrors_plus = Parameters::nowarnings = false;
    Parameters::wrap_width = 80;
  }
};
