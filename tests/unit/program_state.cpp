// The run-wide state between whole runs.
#include "program_state.h"

#include <sstream>

#include "option_parser.h"
#include "option_use.h"
#include "options.h"
#include "output_streams.h"
#include "random_numbers.h"
#include "random_pool.h"
#include "results.h"
#include "run.h"
#include "user_output.h"
#include "utilities.h"
#include "standin_user_functions.h"
#include "storage.h"

namespace {

std::ostringstream console_text;
std::ostringstream error_text;
std::istringstream console_input_text;

}  // namespace

void reset_program_state() {
  close_files();
  clear_file_names();
  restore_default_settings();
  clear_stores();
  reset_user_functions();
  Results::clear();
  clear_use_flags();
  Use_Markers::linear_graph_written = Use_Markers::bayes_written = Use_Markers::bayes_functions_used = false;
  Use_Markers::probability_scale_read = Use_Markers::report_written = false;
  user_output_printed_ = false;
  reset_random_pool();
  Lecuyer_Generator::count_ = 0;
  Mersenne_Generator::count_ = 0;
  complete = false;
  console_text.str("");
  error_text.str("");
  console_input_text.str("");
  console_input_text.clear();
  reset_output_streams(console_text, error_text, console_input_text);
}

void close_run_files() {
  close_files();
  clear_file_names();
  reset_output_streams(console_text, error_text, console_input_text);
}

std::string console_output() { return console_text.str(); }
std::string error_output() { return error_text.str(); }
