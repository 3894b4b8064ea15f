// The state file written at the end of a run.
#include "state_file.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "options.h"
#include "state.h"

void write_state_file() {
  if (Parameters::state_file_name.empty()) return;
  throw std::runtime_error("State files are not available yet.");
}

void read_state_file(const std::string& name) {
  std::ifstream in(name);
  if (!in) throw std::runtime_error("Unable to open state file " + name);
  read_state_file(in);
}

void read_state_file(std::istream& in) {
  std::string line;
  if (std::getline(in, line) && !line.empty() && line.back() == '\r') line.pop_back();
  if (!in || line != "Tavrel version 2.42") throw std::runtime_error(state_file_error_text("Invalid version."));
  int64_t integer = 0;
  uint64_t size = 0;
  read_state_integer(in, integer);
  read_state_unsigned(in, size);
  if (integer != std::numeric_limits<int64_t>::max() || size != 64)
    throw std::runtime_error(state_file_error_text("Invalid integer size."));
  throw std::runtime_error("State files are not available yet.");
}
