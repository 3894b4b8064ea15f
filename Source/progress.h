// The progress display: a line of digits on the console, one digit per step of the
// evaluations (with -progress or +progress) or per evaluation of a progress term. Lines wrap at
// the -wrap width. The display goes to the console even when the report goes to a file.
#pragma once

#include <cstdint>

// Begins a display: a heading for a non-zero number of steps ("Progress report:" for 100,
// else "Progress report / " steps ":"), then the digit 0.
void print_progress_report(std::uint64_t steps);
// Writes the next digit; the progress term calls it once per evaluation of itself.
void progress_step();
// Ends the display's line.
void end_progress_report();

// Records the number of evaluations and starts the count of finished ones. Returns the count at
// which the first digit is due, or 0 when no -progress or +progress setting is given.
std::int64_t start_progress(std::int64_t total);
// Called by the evaluation loop as evaluations finish: adds them to the count and writes one
// digit for every step passed.
void advance_progress(std::int64_t finished);

// Whether start_progress found a progress setting.
bool progress_active();
// The number of evaluations finished so far.
std::int64_t current_evaluation_count();

// Returns the display to its start-of-run state.
void reset_progress();
