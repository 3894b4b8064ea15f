// The banner and the status answers printed before anything else (version, integer size, the
// date of the run, the help index and the usage text), the option listings and the examples.
#pragma once

#include <string_view>

// The program version, as the banner and the state file's version line give it.
inline constexpr std::string_view program_version = "2.42";
inline constexpr std::string_view program_release_date = "06-05-2025";

// Prints, each only when the settings ask for it, the banner (-version, -help), the integer
// size (-size, +size), the date of the run (-date, +date, -rdate, +rdate), the help index
// (-help), the program use (-help, -use) and the option groups (-use, +use group).
void print_banner();
// Answers -options and +options.
void print_option_listing();
// Answers -letters, -codes and +codes, and -examples, in that order.
void print_examples();
