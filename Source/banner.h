// The banner and the status answers printed before anything else: version, integer size and
// the date of the run.
#pragma once

#include <string_view>

// The program version, as the banner and the state file's version line give it.
inline constexpr std::string_view program_version = "2.42";
inline constexpr std::string_view program_release_date = "06-05-2025";

// Prints, each only when the settings ask for it, the banner (-version, -help), the integer
// size (-size, +size) and the date of the run (-date, +date, -rdate, +rdate).
void print_banner();
