// The life of one run: the stages in order inside protected regions, the end-of-run clean-up
// and the final consistency checks. The program entry only hands its arguments to run_program.
#pragma once

#include <cstdint>
#include <functional>

struct Command_Line_Summary;
struct Run_Status;

// Set when the evaluation loop reports that every planned evaluation was done.
inline bool complete = false;

// The stages that the run calls through pointers, so that tests can stand in for them.
struct Run_Stages {
  void (*process_command_line)(Command_Line_Summary& summary, int argc, const char* const* argv);
  int64_t (*initialise_run)(bool non_status_options, bool initial_output);
  Run_Status (*evaluate_run)(int64_t evaluations);
};

Run_Stages default_run_stages();

// Runs the stage under the run's handlers: a std::logic_error is reported as "Program Error: ",
// any other std::exception as "Error: ", anything else as "Unknown Error."; the current output
// is flushed first. Returns false when the stage failed.
bool run_protected(const std::function<void()>& stage);

// The whole run; returns the exit status, 0 or 1.
int run_program(int argc, const char* const* argv, const Run_Stages& stages);
inline int run_program(int argc, const char* const* argv) { return run_program(argc, argv, default_run_stages()); }

// Releases every expression, ends the output (the closing pause, then the files) and asserts
// that the run left a consistent state. Returns false when the output could not be written
// (reported as an error).
bool check_final_state();
