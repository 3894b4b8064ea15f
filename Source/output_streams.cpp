// The run's text streams, line state, line counts, reading and files.
#include "output_streams.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "options.h"
#include "output_format.h"
#include "expr_root.h"
#include "real_arithmetic.h"

std::ostream* current_output_ = &std::cout;
std::ostream* prompt_output_ = &std::cout;
std::ostream* error_output_ = &std::cerr;
std::istream* input_ = &std::cin;
std::istream* console_input_ = &std::cin;
std::ostream* sample_output_ = nullptr;

Line_State output_line_state_ = LINE_START;
Line_State prompt_line_state_ = LINE_START;
bool output_written_ = false;
bool block_end_noted_ = false;
bool last_to_error_ = false;

bool line_counted_ = false;
bool counting_suspended_ = false;
bool counting_other_ = true;
std::uint64_t other_lines_ = 0;
std::uint64_t main_lines_ = 0;

std::string pending_heading_;
std::istringstream number_buffer_;

namespace {

// The files are function-local statics so that they exist before any static initialiser that
// might print, and are closed at exit after everything that writes to them.
std::ofstream& output_file() {
  static std::ofstream file;
  return file;
}
std::ofstream& sample_file() {
  static std::ofstream file;
  return file;
}
std::ifstream& input_file() {
  static std::ifstream file;
  return file;
}

std::string output_file_name;
std::string open_sample_file_name;
// The first write failure seen, as the message check_output_failures throws; empty when none.
std::string write_failure;

bool prompting_on() { return prompt_line_state_ != PROMPT_OFF; }
bool output_is_console() { return current_output_ == prompt_output_; }

void set_output_state(Line_State state) {
  output_line_state_ = state;
  if (prompting_on() && output_is_console()) prompt_line_state_ = state;
}

void set_prompt_state(Line_State state) {
  prompt_line_state_ = state;
  if (output_is_console()) output_line_state_ = state;
}

// The state after writing a non-empty text in the given state.
Line_State next_line_state(Line_State state, std::string_view text) {
  if (text.back() != '\n') return LINE_MIDDLE;
  if (text.size() == 1) return state == LINE_MIDDLE ? LINE_END : LINE_BLANK;
  return text[text.size() - 2] == '\n' ? LINE_BLANK : LINE_END;
}

void note_write_failure(std::string message) {
  if (write_failure.empty()) write_failure = std::move(message);
}

// Flushes and closes an output file, remembering a failure that happened at any time.
void close_written_file(std::ofstream& file, const char* kind, const std::string& name) {
  file.flush();
  bool failed = file.fail();
  file.close();
  if (failed || file.fail()) note_write_failure(std::string("Unable to write ") + kind + " file " + name);
  file.clear();
}

void empty_number_buffer() {
  number_buffer_.str(std::string());
  number_buffer_.clear();
}

// Removes one carriage return left by a line end written as carriage return and line feed.
void strip_carriage_return(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// One line from the input; true when nothing could be read.
bool get_input_line(std::string& line) {
  std::getline(*input_, line);
  strip_carriage_return(line);
  return input_->fail();
}

}  // namespace

void reset_output_streams(std::ostream& console, std::ostream& error, std::istream& console_input) {
  if (output_file().is_open()) output_file().close();
  if (sample_file().is_open()) sample_file().close();
  if (input_file().is_open()) input_file().close();
  output_file().clear();
  sample_file().clear();
  input_file().clear();
  current_output_ = &console;
  prompt_output_ = &console;
  error_output_ = &error;
  input_ = &console_input;
  console_input_ = &console_input;
  sample_output_ = nullptr;
  output_line_state_ = LINE_START;
  prompt_line_state_ = LINE_START;
  output_written_ = false;
  block_end_noted_ = false;
  last_to_error_ = false;
  line_counted_ = false;
  counting_suspended_ = false;
  counting_other_ = true;
  other_lines_ = 0;
  main_lines_ = 0;
  pending_heading_.clear();
  empty_number_buffer();
  output_file_name.clear();
  open_sample_file_name.clear();
  write_failure.clear();
}

void reset_output_streams() { reset_output_streams(std::cout, std::cerr, std::cin); }

// ---- Writing ----

void update_line_state(std::string_view text) {
  if (text.empty()) return;
  set_output_state(next_line_state(output_line_state_, text));
}

void write_counted_line(std::ostream& stream, std::string_view line, bool count) {
  bool has_end = !line.empty() && line.back() == '\n';
  if (has_end) line.remove_suffix(1);
  if (Parameters::trim) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  }
  if (!line.empty()) {
    write_padded_text(stream, line);
    if (count) {
      if (!line_counted_ && !counting_suspended_) ++(counting_other_ ? other_lines_ : main_lines_);
      line_counted_ = true;
    }
  }
  if (has_end) {
    stream << '\n';
    line_counted_ = false;
  }
}

void write_lines(std::ostream& stream, std::string_view text, bool count) {
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      write_counted_line(stream, text.substr(start), count);
      return;
    }
    write_counted_line(stream, text.substr(start, end + 1 - start), count);
    start = end + 1;
  }
}

void write_output(std::string_view text, bool mark_middle) {
  if (mark_middle) set_output_state(LINE_MIDDLE);
  if (text.empty()) return;
  output_written_ = true;
  write_lines(*current_output_, text, true);
  if (Parameters::flush) current_output_->flush();
  update_line_state(text);
  last_to_error_ = false;
}

// Writes a block or line ending where the last text went: standard error or the output.
static void write_ending(std::string_view ending) {
  if (last_to_error_) {
    std::string text(ending);
    write_error_text(text, true);
  } else {
    write_output(ending);
  }
}

bool end_output_block(bool note) {
  if (note) block_end_noted_ = true;
  if (output_line_state_ == LINE_BLANK) return false;
  write_ending(output_line_state_ == LINE_MIDDLE ? "\n\n" : "\n");
  output_line_state_ = LINE_BLANK;
  return true;
}

bool end_output_line() {
  if (output_line_state_ != LINE_MIDDLE) return false;
  write_ending("\n");
  return true;
}

void write_pending_heading() {
  if (pending_heading_.empty()) return;
  end_output_block(true);
  write_output(pending_heading_);
  pending_heading_.clear();
  end_output_block(true);
}

void begin_output(bool with_heading) {
  if (output_line_state_ == LINE_AFTER_SAMPLE) write_output("\n");
  if (with_heading) write_pending_heading();
}

bool write_error_text(std::string& text, bool whole_line) {
  if (text.empty()) return false;
  bool ended_block = false;
  if (whole_line) {
    if (text.back() != '\n') text += '\n';
  } else if (output_line_state_ == LINE_AFTER_SAMPLE || output_line_state_ == LINE_MIDDLE ||
             output_line_state_ == LINE_END) {
    ended_block = end_output_block(true);
  }
  write_lines(*error_output_, text, false);
  // Standard error shares the console with the output, so the output's line state moves too.
  update_line_state(text);
  last_to_error_ = true;
  return ended_block;
}

void write_sample_text(std::string_view text, bool mark_middle) {
  if (sample_output_ != nullptr) {
    write_lines(*sample_output_, text, false);
    return;
  }
  write_output(text, mark_middle);
  if (output_line_state_ == LINE_END) set_output_state(LINE_AFTER_SAMPLE);
}

void write_console_text(std::string_view text) {
  if (output_is_console()) {
    write_output(text);
  } else {
    *prompt_output_ << text;
  }
  prompt_output_->flush();
}

void write_console_char(char character) { write_console_text(std::string_view(&character, 1)); }

void end_console_line() {
  if (output_is_console()) {
    end_output_block(true);
  } else {
    *prompt_output_ << '\n';
  }
  prompt_output_->flush();
}

void write_name_list(std::string_view heading, const std::set<std::string>& names) {
  end_output_block(true);
  if (!heading.empty()) {
    write_output(heading);
    end_output_block(true);
  }
  std::string text;
  std::uint64_t width = 0;
  for (const std::string& name : names) {
    if (text.empty()) {
      text = name;
      width = name.size() + 1;
      continue;
    }
    width += name.size() + 2;
    if (width > Parameters::wrap_width) {
      text += ",\n";
      width = name.size() + 1;
    } else {
      text += ", ";
    }
    text += name;
  }
  text += '.';
  write_output(text);
  end_output_block(true);
}

void write_prompt(std::string_view text) {
  if (!prompting_on() || text.empty()) return;
  write_lines(*prompt_output_, text, false);
  prompt_output_->flush();
  set_prompt_state(next_line_state(prompt_line_state_, text));
}

bool end_prompt_block() {
  if (!prompting_on()) return false;
  if (prompt_line_state_ == LINE_MIDDLE) {
    write_lines(*prompt_output_, "\n\n", false);
  } else if (prompt_line_state_ != LINE_BLANK) {
    write_lines(*prompt_output_, "\n", false);
  }
  prompt_output_->flush();
  set_prompt_state(LINE_BLANK);
  return true;
}

void flush_output() { current_output_->flush(); }

// ---- Reading ----

void end_input_read(bool keep_prompt_open) {
  if (prompting_on()) {
    if (!keep_prompt_open) write_prompt("\n");
    set_prompt_state(LINE_BLANK);
  }
  empty_number_buffer();
}

bool read_input_line(std::string& line, bool keep_prompt_open) {
  bool failed = get_input_line(line);
  if (Parameters::echo) write_prompt(line + '\n');
  input_->clear();
  end_input_read(keep_prompt_open);
  return failed;
}

void read_question_line(std::string& line, bool keep_prompt_open) {
  if (read_input_line(line, keep_prompt_open)) throw_input_error("Invalid input.");
}

namespace {

// Reads the next number of type T from the input, spread over lines as needed.
template <typename T>
T read_input_number() {
  for (;;) {
    int next = number_buffer_.get();
    if (next == std::char_traits<char>::eof()) {
      std::string line;
      if (read_input_line(line, true)) throw_input_error("Invalid input.");
      number_buffer_.str(line);
      number_buffer_.clear();
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(next))) continue;
    number_buffer_.unget();
    T value{};
    if (!(number_buffer_ >> value)) throw_input_error("Invalid input.");
    return value;
  }
}

}  // namespace

std::int64_t read_input_integer() { return read_input_number<std::int64_t>(); }

double read_input_real() { return read_input_number<double>(); }

std::uint32_t read_menu_number(bool keep_prompt_open) {
  std::string line;
  // The input's error state is left as it is: an ended input stays ended.
  if (get_input_line(line)) {
    end_input_read(keep_prompt_open);
    throw_input_error("Invalid input.");
  }
  const char* blanks = " \t\r\n";
  std::size_t first = line.find_first_not_of(blanks);
  std::string answer =
      first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(blanks) + 1 - first);
  std::uint64_t value = 0;
  bool valid = !answer.empty();
  for (char c : answer) {
    if (c < '0' || c > '9') {
      valid = false;
      break;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > 0xffffffffu) {
      valid = false;
      break;
    }
  }
  if (Parameters::echo) write_prompt(answer + '\n');
  end_input_read(keep_prompt_open);
  return valid ? static_cast<std::uint32_t>(value) : invalid_menu_number;
}

void throw_input_error(const std::string& message) {
  if (Parameters::read_file_plus) throw Finish_Error("");
  throw std::runtime_error(message);
}

// ---- Files and the end of the run ----

static std::string unable_to_open(const char* kind, const std::string& name) {
  return std::string("Unable to open ") + kind + " file " + name;
}

void open_output_file(const std::string& name, bool append) {
  std::ofstream& file = output_file();
  if (file.is_open()) throw std::runtime_error(unable_to_open("output", name));
  file.clear();
  file.open(name, append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    file.clear();
    throw std::runtime_error(unable_to_open("output", name));
  }
  output_file_name = name;
  current_output_ = &file;
  output_line_state_ = LINE_START;
}

void open_sample_file(const std::string& name, bool append) {
  std::ofstream& file = sample_file();
  if (file.is_open()) throw std::runtime_error(unable_to_open("sample", name));
  file.clear();
  file.open(name, append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    file.clear();
    throw std::runtime_error(unable_to_open("sample", name));
  }
  open_sample_file_name = name;
  sample_output_ = &file;
}

void open_input_file(const std::string& name) {
  std::ifstream& file = input_file();
  if (file.is_open()) throw std::runtime_error(unable_to_open("input", name));
  file.clear();
  file.open(name);
  if (!file.is_open()) {
    file.clear();
    throw std::runtime_error(unable_to_open("input", name));
  }
  input_ = &file;
  prompt_line_state_ = PROMPT_OFF;
  empty_number_buffer();
}

void close_output_file() {
  std::ofstream& file = output_file();
  if (!file.is_open()) return;
  close_written_file(file, "output", output_file_name);
  if (current_output_ == &file) current_output_ = prompt_output_;
}

void close_sample_file() {
  std::ofstream& file = sample_file();
  if (!file.is_open()) return;
  close_written_file(file, "sample", open_sample_file_name);
  sample_output_ = nullptr;
}

void close_csv_file() {
  if (Parameters::csv_stream.is_open()) close_written_file(Parameters::csv_stream, "CSV", Parameters::csv_file_name);
}

void close_input_file() {
  std::ifstream& file = input_file();
  if (!file.is_open()) return;
  file.close();
  file.clear();
  input_ = console_input_;
}

void finish_run_output() {
  if (block_end_noted_) end_output_block(true);
}

void pause_for_return(std::string_view text) {
  write_prompt(text);
  input_->get();
  empty_number_buffer();
}

void finish_output() {
  if (!Parameters::noprompt) {
    pause_for_return("Press Return/Enter to finish.\n");
    end_output_block(true);
  }
  close_output_file();
  close_sample_file();
  close_csv_file();
  close_input_file();
}

void check_output_failures() {
  prompt_output_->flush();
  if (prompt_output_->fail()) {
    note_write_failure("Unable to write output.");
    // The report goes where standard output fails: one line on standard error says so.
    if (!Parameters::stderr && !Parameters::noerrors) {
      *error_output_ << "Error: Unable to write output.\n";
      error_output_->flush();
    }
  }
  if (!write_failure.empty()) {
    std::string message = write_failure;
    write_failure.clear();
    throw std::runtime_error(message);
  }
}
