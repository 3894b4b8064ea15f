// The state file of a run (-state_file, +state_file) and the holder of the compiled main
// expression, which the file carries last.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

class Expression;

// ---- The main expression holder ----

// The compiled main expression; empty until initialisation or the state file sets it.
std::unique_ptr<Expression>& main_expression();
// Takes the compiled main expression (destroying any held before) and its own-output flag: the
// parsed expression, before optimisation, could write output or show progress.
void set_main_expression(std::unique_ptr<Expression> node, bool writes_output);
void clear_main_expression();
// The own-output flag is clear.
bool main_expression_silent();
// The expression can write output; unless output_only, also when it can show progress.
bool main_expression_has_output(bool output_only);
bool main_expression_shows_progress();
bool main_expression_reads_input();
// Optimisation has removed all output from a main expression that had some (for a warning).
bool main_output_removed();

// ---- The state file ----

// Writes the whole state to the -state_file name and returns true; false, writing nothing, when
// no name is set. The named file is replaced only by a complete state: "Unable to open state
// file " and the name when it cannot be created, "Unable to write state file " and the name
// when writing fails.
bool write_state_file();

// Restores the whole state from the state file of an earlier run. A file that cannot be opened
// fails with "Unable to open state file " and the name.
void read_state_file(const std::string& name);
void read_state_file(std::istream& in);

// The parts of the two above, for the state built-in and for tests: the header line checks, the
// whole file written to a stream, the sections after the header read back, and the text put in
// place of the named file.
void read_state_header(std::istream& in);
void write_state(std::ostream& out);
void read_state_sections(std::istream& in);
void replace_state_file(const std::string& name, const std::string& contents);
