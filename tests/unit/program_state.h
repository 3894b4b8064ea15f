// The run-wide state of the program between whole runs inside one test or fuzz process: every
// setting, store, generator count and result back to its start, and the console streams in
// memory.
#pragma once

#include <string>

// Returns settings, stores, generators, the random-number pool, results and output streams to
// their start-of-run state, with the console, standard error and console input in memory (the
// input empty).
void reset_program_state();
// Closes the files a run opened and points the streams back at memory.
void close_run_files();
// What the runs since the last reset wrote to the console and to standard error.
std::string console_output();
std::string error_output();
