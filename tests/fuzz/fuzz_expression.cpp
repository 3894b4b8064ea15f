// Fuzz target: the expression compiler and evaluation, through the program's own run.
//
// Input: an integer expression text (inputs holding a NUL byte are skipped, since a command
// line cannot hold one, and so are those asking for huge lists, see has_number_between). Each input runs twice as a whole program run with its end-of-run
// checks (no live node, exact weights adding up, no random draw in exact mode):
//   1. in simulation, "-statistics text 8": compiled and evaluated eight times; when the text
//      holds a number above 1000 the run is "-noeval" (compiled only), so that legitimately
//      large work (a million dice) is not mistaken for a hang;
//   2. in exact mode, "-exact -statistics text": compiled and, when it has at most 256
//      outcomes, evaluated once per outcome.
// Until the compile step and the evaluation loop are part of the program, the run's stages
// compile and evaluate nothing and this target exercises the command-line entry only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "run.h"

namespace {

constexpr std::int64_t exact_outcome_limit = 256;
constexpr std::uint64_t simulation_number_limit = 1000;

// The run's initialisation, but an exact run with many outcomes evaluates nothing.
std::int64_t bounded_initialise_run(bool non_status_options, bool initial_output) {
  const std::int64_t evaluations = default_run_stages().initialise_run(non_status_options, initial_output);
  return evaluations > exact_outcome_limit ? 0 : evaluations;
}

void run(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv{"tavrel"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  Run_Stages stages = default_run_stages();
  stages.initialise_run = bounded_initialise_run;
  reset_program_state();
  // The run ends with the program's own end-of-run checks.
  run_program(static_cast<int>(argv.size() - 1), argv.data(), stages);
  close_run_files();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  make_fuzz_directory("expression", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos || !safe_file_text(text) ||
      has_number_between(text, ALLOCATION_SIZE_LOW, ALLOCATION_SIZE_HIGH))
    return 0;
  const Fuzz_Directory_Scope directory;
  if (has_number_between(text, simulation_number_limit + 1, ~std::uint64_t{0}))
    run({"-noeval", "-statistics", text.c_str()});
  else
    run({"-statistics", text.c_str(), "8"});
  run({"-exact", "-statistics", text.c_str()});
  return 0;
}
