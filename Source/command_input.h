// Gathering the run's parameters: from the command line (with parameter and expression
// files), the main expression and the numbers of evaluations, the checks of what was asked for,
// and the answers to the status requests printed at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "option_parser.h"

// What command-line processing hands to the program entry.
struct Command_Line_Summary {
  bool non_status_options = false;  // an option beyond the status and neutral ones was given
  bool evaluation_output = false;   // output that needs the evaluations to run was asked for
  bool initial_output = false;      // output outside the evaluations was asked for
};

// Gathers and checks the parameters, leaving what they decide in the run settings. Throws
// std::runtime_error with the message of the first fault.
void process_command_line(Command_Line_Summary& summary, int argc, const char* const* argv);

// Fills the parameter list from the arguments. Returns 0 when the parameters are the
// arguments themselves. The skip count and expression index are what a command file marks.
int read_command_file(int argc, const char* const* argv, Parameter_List& parameters, std::int64_t& skip_count,
                      std::int64_t& expression_index);

// The interactive session's number of evaluations: decimal digits, underscores ignored but not
// first, above 0 and at most the largest integer; -1 for a line that is none.
std::int64_t interactive_number_of_evaluations(const std::string& line);

// "+state_file filename {file-option} number": the parameters after the one at the position.
void load_state_file_options(Parameter_List& parameters, Parameter_Cursor position);

// ---- Messages shared by the option code (the incomplete and repeated option messages are
// with the argument readers) ----

std::string empty_file_name_message(std::string_view option);
std::string unable_to_open_in_option_message(std::string_view name, std::string_view option);
std::string option_combination_message(std::string_view first, std::string_view second);
std::string unable_to_open_message(std::string_view kind, std::string_view name);
std::string invalid_file_message(std::string_view kind, std::string_view detail);
// "Unused parameters from parameter " + parameter + "." and, with an expression, the sentence
// saying what was taken as the expression, fitted to the width.
std::string unused_parameters_message(std::string_view parameter, std::string_view expression, std::int64_t width);
