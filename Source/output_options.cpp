// Message reports and the error-position display.
#include "output_options.h"

#include <algorithm>
#include <ostream>

#include "options.h"
#include "output_streams.h"

void write_message(bool to_standard_error, std::string text) {
  write_pending_heading();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (output_written_) {
    end_output_block(true);
    text += "\n\n";
  } else {
    text += '\n';
  }
  if (to_standard_error) {
    write_error_text(text, false);
    return;
  }
  end_output_block(true);
  write_output(text);
  end_output_block(true);
}

void print_error(const std::string& message) {
  if (Parameters::noerrors) return;
  write_message(Parameters::stderr, message.empty() ? "Error.\n" : "Error: " + message + '\n');
}

void print_program_error(const std::string& message) {
  if (Parameters::noerrors_plus) return;
  write_message(Parameters::stderr, "Program Error: " + message + '\n');
}

void print_unknown_error() {
  if (Parameters::noerrors) return;
  write_message(Parameters::stderr, "Unknown Error.\n");
}

void print_warning(const std::string& text) {
  if (Parameters::nowarnings) return;
  write_message(Parameters::stderr_plus, "Warning: " + text);
}

void print_error_position(std::ostream& stream, std::string_view line, std::size_t position) {
  auto write_caret = [&stream](std::size_t column) { stream << '\n' << std::string(column, ' ') << '^'; };
  auto width = [] { return static_cast<std::size_t>(std::max<std::uint64_t>(Parameters::wrap_width, 1)); };
  std::size_t piece = std::min(width(), line.size());
  bool fits = line.size() <= width();
  stream << line.substr(0, piece);
  bool caret_written = false;
  if (position < piece || fits) {
    write_caret(position);
    caret_written = true;
  }
  line.remove_prefix(piece);
  if (fits) return;
  std::size_t relative = position - piece;
  while (!line.empty()) {
    bool last = line.size() <= width();
    piece = std::min(width(), line.size());
    stream << '\n' << line.substr(0, piece);
    if (!caret_written && (last || relative < piece)) {
      write_caret(relative);
      caret_written = true;
    } else if (!caret_written) {
      relative -= piece;
    }
    line.remove_prefix(piece);
    if (last) break;
  }
}
