// Printing of the numbered constants and variables, the array and the real array. A label is
// written in front of the first line of a group; once a printer has written a line it blanks the
// label (the numbered-value printers keep its last three characters), so a caller that passes the
// same label through several printers shows it only once and indents every later line by it.
#pragma once

#include <iosfwd>
#include <string>

// c, the lengths of the list variables (s) and of the list constants (k), u, b and y; true when
// anything was printed.
bool print_constants(std::ostream& out, std::string& label);
// r, v, x (in full precision when asked) and t; true when anything was printed.
bool print_variables(std::ostream& out, std::string& label, bool full_precision);
// Nothing when the array is not in use; else the label, "{", the elements, "}".
void print_array(std::ostream& out, std::string& label, bool wrap);
void print_real_array(std::ostream& out, std::string& label, bool wrap);
void print_array_named(std::ostream& out, std::string& label);
void print_real_array_named(std::ostream& out, std::string& label);
// The real array in shortest texts, unlabelled and unwrapped (for the debugger).
void print_debug_real_array(std::ostream& out);
// After an evaluation: the variables, the array and the real array as the options ask, or all
// of them when forced.
void print_evaluation_state(std::ostream& out, bool force);
