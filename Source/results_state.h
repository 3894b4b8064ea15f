// The results section of the state file: every accumulated member of the results store, so that
// a run continued from the file reports over the evaluations of all runs.
#pragma once

#include <cstddef>
#include <iosfwd>

// The number of fields the section holds, one after the other without names.
inline constexpr std::size_t results_state_field_count = 71;

// Writes the fields in their fixed order; the store is not changed.
void write_results_state(std::ostream& out);

// Reads the fields back into the store (called while it is in its initial state). A malformed
// value fails with its encoding's state-file error; a negative count of a vector or map with
// std::runtime_error "Invalid number."; a repeated map key with std::runtime_error "Invalid
// state file: Invalid map."; a store that no run could hold and that later recording would
// index by (a negative count or weight, element counts that do not cover the longest list,
// mean vectors or correlation rings of different lengths, a burst longer than the results)
// with std::logic_error "Invalid state file: Invalid number.".
void read_results_state(std::istream& in);
