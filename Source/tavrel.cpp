// Program entry: processes the command line and reports a failure.
#include <exception>
#include <stdexcept>

#include "command_input.h"
#include "output_options.h"
#include "output_streams.h"

int main(int argc, char** argv) {
  int status = 0;
  try {
    Command_Line_Summary summary;
    process_command_line(summary, argc, argv);
    // Compiling and evaluating the main expression are later stages of the run; a run that
    // would evaluate ends here.
  } catch (const std::logic_error& error) {
    flush_output();
    print_program_error(error.what());
    status = 1;
  } catch (const std::exception& error) {
    flush_output();
    print_error(error.what());
    status = 1;
  } catch (...) {
    flush_output();
    print_unknown_error();
    status = 1;
  }
  try {
    finish_run_output();
    finish_output();
    check_output_failures();
  } catch (const std::exception& error) {
    print_error(error.what());
    status = 1;
  }
  return status;
}
