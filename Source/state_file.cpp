// The state file written at the end of a run.
#include "state_file.h"

#include <stdexcept>

#include "options.h"

void write_state_file() {
  if (Parameters::state_file_name.empty()) return;
  throw std::runtime_error("State files are not available yet.");
}
