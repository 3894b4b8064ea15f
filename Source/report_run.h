// The run's report on itself: the settings in force, the initial state, the loose bounds of the
// main expression, the time taken and the final counts.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The settings report (-summary, +summary).
void print_options_report();
// The initial-state report (+summary, +new, +seeds) for a run of n evaluations.
void print_status_report(int64_t n);
// Computes and stores the loose bounds of the main expression, prints them under -limits and
// returns the lower bound.
int64_t print_min_max();
// The time report.
void print_time();
// The random-number count, the time under +time and the line count at the end of the run.
void print_final_counts(bool terminated);

// Line writers of the settings report.
// The entity definition options whose letter is among the letters, one line each.
void print_entity_definitions(std::ostream& stream, const std::string& label, const std::string& letters,
                              bool letter_shown);
// The scale (probability false) or probability scale (true) as given.
void print_scale_setting(std::ostream& stream, const std::string& label, bool probability);

// The time lines for s elapsed and p processor seconds, as print_time writes them.
void write_time_lines(std::ostream& stream, int64_t s, double p);
