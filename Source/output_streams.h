// The run's text streams: the current output with its line state and line counts, the prompt
// output, standard error, the sample file and the input (console or read file).
//
// All text the program shows passes through these writers, so that blocks of output are
// separated by exactly one blank line without callers knowing what was written before.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

// Line state of the current output and of the prompt output.
enum Line_State : std::int32_t {
  PROMPT_OFF = 0,         // prompt output only: prompting is off
  LINE_START = 1,         // nothing has ended a line on this stream yet
  LINE_AFTER_SAMPLE = 2,  // the last thing written was a complete sample line
  LINE_MIDDLE = 3,        // the last text did not end with a line end
  LINE_END = 4,           // the last text ended with exactly one line end
  LINE_BLANK = 5          // the last text ended with two line ends: the block is ended
};

// ---- Run-wide output state ----
// The streams are held by pointer so that they can be switched (output file, in-memory text
// while the user output is built, captured streams in tests).
extern std::ostream* current_output_;  // ordinary output: the console or the output file
extern std::ostream* prompt_output_;   // the console: prompts, echoed input, progress, the pause
extern std::ostream* error_output_;    // standard error
extern std::istream* input_;           // the console input or the read file
extern std::istream* console_input_;   // the console input
extern std::ostream* sample_output_;   // the sample file while one is open, else null

extern Line_State output_line_state_;
extern Line_State prompt_line_state_;
extern bool output_written_;   // some non-empty text went through write_output
extern bool block_end_noted_;  // end_output_block was called with its note flag set
extern bool last_to_error_;    // the last text went to standard error

// Line counting for -lines and +lines.
extern bool line_counted_;         // the line now being written has been counted
extern bool counting_suspended_;   // set by the user output printer while it formats
extern bool counting_other_;       // lines outside the evaluations (set at start)
extern std::uint64_t other_lines_;
extern std::uint64_t main_lines_;

// "Evaluation n:" or "Result n:" heading, written only when the evaluation prints something.
extern std::string pending_heading_;
// The unread rest of the current input line while numbers are read from it.
extern std::istringstream number_buffer_;

// Returns every stream and flag to its start-of-run state with the given console streams.
// Open files are closed without a failure check. Used by tests to capture output.
void reset_output_streams(std::ostream& console, std::ostream& error, std::istream& console_input);
void reset_output_streams();

// ---- Writing ----
void write_output(std::string_view text, bool mark_middle = false);
bool end_output_block(bool note = true);
bool end_output_line();
void begin_output(bool with_heading);
void write_pending_heading();
bool write_error_text(std::string& text, bool whole_line);
void write_lines(std::ostream& stream, std::string_view text, bool count);
void write_counted_line(std::ostream& stream, std::string_view line, bool count);
void update_line_state(std::string_view text);
void write_sample_text(std::string_view text, bool mark_middle = false);
void write_console_text(std::string_view text);
void write_console_char(char character);
void end_console_line();
void write_name_list(std::string_view heading, const std::set<std::string>& names);
void write_prompt(std::string_view text);
bool end_prompt_block();
void flush_output();

// ---- Reading ----
// Returns true when nothing could be read (the input has ended or failed). One trailing
// carriage return is removed; a last line without a line end is still a line.
bool read_input_line(std::string& line, bool keep_prompt_open);
// As read_input_line for a question that must be answered: an ended input fails with
// "Invalid input." (through throw_input_error) instead of letting the question ask again.
void read_question_line(std::string& line, bool keep_prompt_open);
void end_input_read(bool keep_prompt_open);
std::int64_t read_input_integer();
double read_input_real();
inline constexpr std::uint32_t invalid_menu_number = 0xffffffffu;
// The answer as a whole number, or invalid_menu_number for an answer that is not one.
// Once the input has ended it fails with "Invalid input." rather than answer invalid forever.
std::uint32_t read_menu_number(bool keep_prompt_open);
[[noreturn]] void throw_input_error(const std::string& message);

// ---- Files and the end of the run ----
void open_output_file(const std::string& name, bool append);
void open_sample_file(const std::string& name, bool append);
void open_input_file(const std::string& name);
void close_output_file();
void close_sample_file();
void close_input_file();
// Closes the CSV file; a failed write on it is reported like one on the output file.
void close_csv_file();
void finish_run_output();
void finish_output();
void pause_for_return(std::string_view text);

// Write failures on the output or sample file (a full disk, a lost device) and on the console
// output are remembered; this throws std::runtime_error "Unable to write " + kind + " file " +
// name (or "Unable to write output." for the console) when one happened, so that the run does
// not end as a success. The driver calls it after finish_output.
void check_output_failures();
