// stand-in: the results section of the state file (not written or read yet)
#pragma once

#include <iosfwd>

// stand-in: false until the results section below is written and read in full
inline constexpr bool state_sections_available = false;
// stand-in: the results section (writes and reads nothing)
inline void write_results_state(std::ostream& /*out*/) {}
inline void read_results_state(std::istream& /*in*/) {}
