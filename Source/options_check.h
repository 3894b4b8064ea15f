// Checks of the run settings as a whole, made once every option is in: settings that no valid
// set of options could give (a damaged state file), options that make no sense together, and a
// run that would print nothing or cannot honour what was asked of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What run initialisation knows of the compiled run when it checks the requested output.
struct Run_Output_Facts {
  bool main_expression = false;  // a main expression was compiled
  std::uint32_t main_flags = 0;  // its property word (0x800: it shows progress itself)
  bool main_has_output = false;  // it writes output of its own (output or progress bit as parsed)
  bool pool_in_use = false;      // the expressions or the pool options use the random-number pool
};

// "Inconsistent " + name + " option."
std::string inconsistent_option_message(std::string_view name);
// "Invalid use of " + name + "."
std::string invalid_use_message(std::string_view name);

// Whether a full histogram bar under -graph_scale (10000 / scale characters, 100 * scale with the
// plus form) has a width that can be written.
bool graph_bar_width_fits(double scale, bool plus);

// Throws std::logic_error with the inconsistency message at the first setting that no valid set
// of options could have produced.
void check_inconsistent_options();

// The message of the first pair of options that cannot go together (or of an option that its
// companions make useless); empty when there is none. The caller decides the exception kind.
std::string check_invalid_options();

// Refuses, with std::runtime_error, a run that cannot honour -exact, the progress display or
// -pool_info, and one that would print nothing. initial_output: a report was printed already.
void check_output_requested(bool initial_output, const Run_Output_Facts& facts);
