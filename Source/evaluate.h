// Folding and the evaluation loop.
//
// Folding: a subtree whose single outcome is known at compile time is evaluated once and
// replaced by the node of that outcome (a constant, or a void, finish, exit or error node).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "expr_root.h"

// Each evaluates the node once (simulation evaluation) and returns a new node of its outcome;
// the node is released. A list is evaluated over its whole length.
Expr_Ptr fold_expression(Expr_Ptr node);
List_Ptr fold_list_expression(List_Ptr node);
Real_Ptr fold_real_expression(Real_Ptr node);
String_Ptr fold_string_expression(String_Ptr node);

// Whether a property word allows the whole-tree fold: variable, array and real-array accesses
// are admitted when the stores they touch are reset before each evaluation.
bool whole_fold_allowed(Property_Word word);
bool whole_fold_allowed(const Expression& node);
bool whole_fold_allowed(const List_Expression& node);
bool whole_fold_allowed(const Real_Expression& node);
bool whole_fold_allowed(const String_Expression& node);

// ---- The evaluation loop ----

// What the loop reports to the run: no termination reason was written, and every planned
// evaluation was done.
struct Run_Status {
  bool not_terminated = true;
  bool complete = false;
};

// Set by run initialisation: evaluations carry weights other than 1 (a -weight, an active pool
// or a weighted random term), so exact mode prepares each outcome and headings say "Evaluation".
inline bool weighted_evaluations = false;
// Set by run initialisation when per-evaluation reports are requested: each piece of
// per-evaluation output is then a block of its own.
inline bool per_evaluation_blocks = false;
// A +samples item is on the current line (also set by the progress digits).
inline bool sample_line_started = false;
// The number of the evaluation being recorded (evaluations finished before it); a set_number
// term may change it for the rest of the evaluation.
inline int64_t recorded_number = 0;

// A status option is given (-version, -size, -help, -use, the listings ...): output is then
// written in blocks.
bool status_option_given();

// Runs n evaluations of the main expression (none when n <= 0), then writes the termination
// line, the time and the results report.
Run_Status evaluate_run(int64_t n);

// How one evaluation ended: a value, or the control-flow outcome with its value (an early exit)
// or message (an error, a finish).
enum class Evaluation_Outcome { value, finish, void_result, exit, error };
struct Evaluation {
  Evaluation_Outcome outcome = Evaluation_Outcome::value;
  int64_t value = 0;
  std::string message;
};

// One evaluation of the root, in exact mode the outcome of index done of total with the run's
// pool; k becomes the step to the next index (the pool left, else 1; unchanged after a finish).
// A void result, error or early exit that does not end the run is settled (pool, pending results).
Evaluation evaluate_once(Expression& root, int64_t done, int64_t total, int64_t pool, int64_t& k);

// Record one outcome with the step k (the pool left in exact mode, else 1) and write its
// per-evaluation output; false when the filter rejected the evaluation.
bool record_integer_result(int64_t value, int64_t k);
bool record_error_result(const std::string& message, int64_t k);
bool record_void_result(int64_t k);

// Evaluates the string option expression and writes its text (-string) or lets it write.
void write_string_option();
// A result as a sample: the integer, or the integer times the result scale as a real.
std::string format_result(int64_t value);
// Appends one +samples item: the opening text or the separator, then the item (repeated by the
// weight, or followed by the weight text, under -sample_weights).
void write_sample_item(std::ostream& out, const std::string& item, int64_t weight);
