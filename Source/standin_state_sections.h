// stand-in: the options and results sections of the state file (not written or read yet)
#pragma once

#include <iosfwd>

// stand-in: false until both sections below are written and read in full
inline constexpr bool state_sections_available = false;
// stand-in: the options section (writes and reads nothing)
inline void write_options_state(std::ostream& /*out*/) {}
inline void read_options_state(std::istream& /*in*/) {}
// stand-in: the results section (writes and reads nothing)
inline void write_results_state(std::ostream& /*out*/) {}
inline void read_results_state(std::istream& /*in*/) {}
