// The state file written at the end of a run under -state_file.
#pragma once

#include <iosfwd>
#include <string>

// Nothing without -state_file. The options and results sections of the file are not written by
// this program yet, so a requested state file is refused before anything is created.
void write_state_file();

// Reads the state file of an earlier run under +state_file: checks its header, then refuses the
// rest (its options and results sections are not read by this program yet). A file that cannot
// be opened fails with "Unable to open state file " and the name.
void read_state_file(const std::string& name);
void read_state_file(std::istream& in);
