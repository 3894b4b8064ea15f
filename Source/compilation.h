// Run initialisation: turns the settings left by the command line into a run that can be
// evaluated (the option expressions and the main expression compiled, the output checked, the
// number of evaluations decided, in exact mode by counting the outcomes of the tree), and the
// questions other steps ask about which output the options request.
#pragma once

#include <cstdint>
#include <string>

class Expression;

// The number of evaluations the interactive session asked for; 0 when it did not ask.
inline int64_t interactive_evaluations = 0;

// The number of evaluations for evaluate_run, 0 for none. non_status_options and
// initial_output come from command-line processing.
int64_t initialise_run(bool non_status_options, bool initial_output);

// The value of a number-of-evaluations text: 0 for an empty text; otherwise a positive number
// that, with the weights already recorded, still fits ("Invalid number of evaluations.").
// zero_allowed admits 0 (a state file is read or written).
int64_t parse_number_of_evaluations(const std::string& text, bool zero_allowed);

// "Unneeded number of evaluations 1000." or "Unneeded numbers of evaluations 1000 and 10.".
std::string unneeded_numbers_message(const std::string& first, const std::string& second);

// Exact mode: counts the outcomes of the root, records the plan in the results store and
// returns the planned number of evaluations (the distinct outcomes times the pool). requested
// is the first number of evaluations (0 or less: none). Fails with "Too large for exact mode."
// when the outcomes do not fit, or when a weighted tree needs more evaluations than requested.
int64_t plan_exact_evaluations(Expression& root, int64_t requested);

// Whether the options ask for output. any_output_requested counts the report sections only
// when the evaluations will run.
bool any_output_requested(bool evaluations_run);
bool report_sections_requested();
bool confidence_statistics_requested();
bool real_histograms_requested();
