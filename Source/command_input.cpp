// The command-line entry: gathering the parameters, the expression and the numbers of
// evaluations, the checks of what was asked for and the status answers.
#include "command_input.h"

#include "state_file.h"

#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "banner.h"
#include "help_keys.h"
#include "help_listings.h"
#include "options.h"
#include "options_check.h"
#include "output_streams.h"
#include "real_arithmetic.h"
#include "utilities.h"

using namespace Parameters;

// ---- Messages ----

std::string empty_file_name_message(std::string_view option) {
  return "Empty file name in option " + std::string(option) + ".";
}

std::string unable_to_open_in_option_message(std::string_view name, std::string_view option) {
  return "Unable to open file " + std::string(name) + " in option " + std::string(option) + ".";
}

std::string option_combination_message(std::string_view first, std::string_view second) {
  return "Invalid option combination " + std::string(first) + " and " + std::string(second) + ".";
}

std::string unable_to_open_message(std::string_view kind, std::string_view name) {
  return "Unable to open " + std::string(kind) + " file " + std::string(name);
}

std::string invalid_file_message(std::string_view kind, std::string_view detail) {
  std::string message = "Invalid " + std::string(kind) + " file";
  return detail.empty() ? message + "." : message + ": " + std::string(detail);
}

std::string unused_parameters_message(std::string_view parameter, std::string_view expression, std::int64_t width) {
  std::string message = "Unused parameters from parameter " + std::string(parameter) + ".";
  if (expression.empty()) return message;
  const std::string sentence = "Assumes expression is " + std::string(expression) + ".";
  const auto room = static_cast<std::int64_t>(message.size() + sentence.size() + 8);
  if (room <= width) return message + " " + sentence;
  if (static_cast<std::int64_t>(sentence.size()) <= width) return message + "\n" + sentence;
  const std::size_t kept = width > 4 ? static_cast<std::size_t>(width - 4) : 0;
  return message + "\n" + sentence.substr(0, kept) + " ...";
}

// ---- Gathering ----

int read_command_file(int argc, const char* const* argv, Parameter_List& parameters, std::int64_t& skip_count,
                      std::int64_t& expression_index) {
  skip_count = 0;
  expression_index = -1;
  // The question-and-answer session and command files are not part of this program yet.
  if (argc <= 1) {
    noprompt = true;
    throw std::runtime_error("Missing parameters: give the options, the expression and the number of evaluations.");
  }
  if (argc == 2 && argv[1][0] != '-' && argv[1][0] != '+') {
    noprompt = true;
    throw std::runtime_error("Command files are not supported: unable to read " + std::string(argv[1]) + ".");
  }
  start_timers();
  // A command line never pauses at its end, so a -noprompt argument counts as a repeat.
  noprompt = true;
  for (int i = 1; i < argc; ++i) parameters.emplace_back(argv[i]);
  return 0;
}

void load_state_file_options(Parameter_List& parameters, Parameter_Cursor position) {
  const Parameter_Cursor end = parameters.end();
  Parameter_Cursor cursor = position + 1;
  auto file_name = [&](const std::string& option) {
    if (cursor == end) throw std::runtime_error(incomplete_option_message(option));
    if (cursor->empty()) throw std::runtime_error(empty_file_name_message(option));
    return *cursor++;
  };
  load_state_file_name = file_name("+state_file");
  {
    std::ifstream file(load_state_file_name);
    if (!file.is_open()) {
      throw std::runtime_error(unable_to_open_in_option_message(load_state_file_name, "+state_file"));
    }
  }
  struct File_Kind {
    std::string_view base;
    std::string& name;
    bool& plus;
    bool given;
  };
  bool state_plus = false;
  File_Kind kinds[] = {{"state_file", state_file_name, state_plus, false},
                       {"out_file", out_file_name, out_file_plus, false},
                       {"sample_file", sample_file_name, sample_file_plus, false},
                       {"read_file", read_file_name, read_file_plus, false},
                       {"csv_file", csv_file_name, csv_file_plus, false}};
  for (;;) {
    if (cursor == end) break;
    const std::string option = *cursor;
    File_Kind* kind = nullptr;
    for (File_Kind& candidate : kinds) {
      const bool both_signs = candidate.base != "state_file";
      if (option.size() == candidate.base.size() + 1 && option.substr(1) == candidate.base &&
          (option[0] == '-' || (option[0] == '+' && both_signs))) {
        kind = &candidate;
      }
    }
    if (kind == nullptr) break;
    const bool plus = option[0] == '+';
    if (kind->given) {
      if (plus == kind->plus) throw std::runtime_error(repeated_option_message(option));
      throw std::runtime_error(
          option_combination_message("-" + std::string(kind->base), "+" + std::string(kind->base)));
    }
    ++cursor;
    kind->name = file_name(option);
    kind->plus = plus;
    kind->given = true;
  }
  if (cursor == end) throw std::runtime_error("Missing number of evaluations.");
  if (cursor->empty()) throw std::runtime_error("Empty number of evaluations.");
  evaluations_text = *cursor++;
  if (cursor != end) throw std::runtime_error(unused_parameters_message(*cursor, "", 0));
  read_state_file(load_state_file_name);
}

namespace {

// Holds the output written while the command line is processed, so that the output file is
// opened (and emptied) only after the whole command line has been checked. On failure the held
// text goes to the console with the error.
class Held_Output {
 public:
  Held_Output() : console_(current_output_) { current_output_ = &held_; }
  ~Held_Output() {
    if (current_output_ == &held_) release(false);
  }
  Held_Output(const Held_Output&) = delete;
  Held_Output& operator=(const Held_Output&) = delete;

  // Sends the held text to the output file when one is named, else to the console.
  void release(bool to_file) {
    current_output_ = console_;
    const Line_State state = output_line_state_;
    const std::string text = held_.str();
    held_.str("");
    auto write_held = [&] {
      *current_output_ << text;
      output_line_state_ = state;
    };
    if (to_file && !out_file_name.empty()) {
      try {
        open_output_file(out_file_name, out_file_plus);
      } catch (...) {
        write_held();
        throw;
      }
    }
    write_held();
  }

 private:
  std::ostream* console_;
  std::ostringstream held_;
};

// Reads an expression file: the lines that are not comments, joined with nothing between.
std::string read_expression_file(Parameter_List& parameters, Parameter_Cursor& cursor, bool from_command_file) {
  if (from_command_file || nofiles) {
    --cursor;
    throw std::runtime_error(invalid_option_message("-expr_file"));
  }
  if (cursor == parameters.end()) throw std::runtime_error(incomplete_option_message("-expr_file"));
  const std::string name = *cursor;
  if (name.empty()) throw std::runtime_error(empty_file_name_message("-expr_file"));
  check_argument_characters(name, false);
  std::ifstream file(name);
  if (!file.is_open()) throw std::runtime_error(unable_to_open_in_option_message(name, "-expr_file"));
  std::string text;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 2, "//") != 0) text += line;
  }
  const std::ptrdiff_t position = (cursor - parameters.begin()) - 1;
  parameters.erase(parameters.begin() + position, parameters.begin() + position + 2);
  parameters.insert(parameters.begin() + position, text);
  cursor = parameters.begin() + position + 1;
  check_argument_characters(text, true);
  return text;
}

// The alternative names of -verify and the function and keyword listings, as one block; the
// keyword vocabulary writes its own block first.
void print_status_block(const Option_Summary& options) {
  if (options.valid_names.empty() && options.invalid_names.empty() && !func && !key && !keywords) return;
  print_header_once();
  end_output_block(true);
  std::string text;
  for (const std::string& name : options.valid_names) text += "Alternative name " + name + " is valid.\n";
  if (!options.valid_names.empty()) text += "\n";
  for (const std::string& name : options.invalid_names) text += "Alternative name " + name + " is invalid.\n";
  if (!options.invalid_names.empty()) text += "\n";
  if (func) {
    list_functions(text, func_pattern, func_plus, func_integer, func_list, func_real, func_string);
  } else if (key && key_plus && key_expression) {
    list_key_and_name_matches(text, *key_expression, func_pattern, func_integer, func_list, func_real, func_string);
  } else if (key && key_expression) {
    list_key_matches(text, *key_expression, func_integer, func_list, func_real, func_string);
  } else if (keywords) {
    list_help_keywords();
  }
  end_output_block(true);
  write_output(text);
  end_output_block(true);
}

bool skip_empty(const Parameter_List& parameters, Parameter_Cursor& cursor) {
  while (cursor != parameters.end() && cursor->empty()) ++cursor;
  return cursor != parameters.end();
}

void process_parameters(Command_Line_Summary& summary, int argc, const char* const* argv, Held_Output& output) {
  Parameter_List parameters;
  std::int64_t skip_count = 0;
  std::int64_t expression_index = -1;
  const int way = read_command_file(argc, argv, parameters, skip_count, expression_index);
  const bool from_command_file = (way & 1) != 0;
  Parameter_Cursor cursor = parameters.begin() + skip_count;

  if (way == 0) {
    if (skip_count == 0 && cursor != parameters.end() && *cursor == "+state_file") {
      load_state_file_options(parameters, cursor);
      summary = Command_Line_Summary{true, true, false};
      return;
    }
    for (auto parameter = cursor; parameter != parameters.end(); ++parameter) {
      if (parameter->empty()) throw std::runtime_error("Invalid empty parameter.");
      for (char& c : *parameter) {
        if (std::isspace(static_cast<unsigned char>(c))) c = ' ';
      }
    }
  }

  Option_Summary options;
  parse_options(options, parameters, cursor, from_command_file, expression_index);
  const auto position = [&] { return static_cast<std::int64_t>(cursor - parameters.begin()); };

  if (options.saves_state && !options.non_status_options) {
    throw std::runtime_error(invalid_option_message("-state_file"));
  }
  if (expression_index >= 0 && expression_index != position()) {
    throw std::runtime_error("Invalid command file: " +
                             unknown_option_message(cursor == parameters.end() ? std::string() : *cursor));
  }
  if (nofold && !nooptimise_minus) throw std::runtime_error(invalid_option_message("-nofold"));

  print_banner();
  check_inconsistent_options();
  const std::string message = check_invalid_options();
  if (!message.empty()) {
    report_parameters(parameters, true);
    throw std::runtime_error(message);
  }

  if (cursor == parameters.end()) {
    if (options.needs_expression) throw std::runtime_error("Missing expression.");
  } else {
    if (!options.reports_results) no_output_option = true;
    bool expression_file = false;
    if (match_flag_option(cursor, "-expr_file", expression_file, false)) {
      expression_text = read_expression_file(parameters, cursor, from_command_file);
    } else {
      take_argument(expression_text, parameters.end(), cursor, true, 0);
    }
    expression_index = position() - 1;
  }

  report_parameters(parameters, false);

  if (!expression_text.empty() && expression_index >= 0) {
    if (!skip_empty(parameters, cursor)) {
      if (!((options.count_free && !options.needs_count) || noeval || (exact && exact_minus))) {
        throw std::runtime_error("Missing number of evaluations.");
      }
    } else {
      check_argument_characters(*cursor, true);
      take_argument(evaluations_text, parameters.end(), cursor, true, 0);
      if (skip_empty(parameters, cursor) && exact && !exact_minus) {
        check_argument_characters(*cursor, true);
        take_argument(second_number_text, parameters.end(), cursor, true, 0);
      }
      if (cursor != parameters.end()) {
        throw std::runtime_error(
            unused_parameters_message(*cursor, expression_text, static_cast<std::int64_t>(wrap_width)));
      }
    }
  } else if (cursor != parameters.end()) {
    const bool known = expression_index >= 0 && expression_index < static_cast<std::int64_t>(parameters.size());
    throw std::runtime_error(unused_parameters_message(*cursor, known ? parameters[expression_index] : "", 0));
  }

  if (!state_file_name.empty() && (expression_text.empty() || evaluations_text.empty())) {
    throw std::runtime_error(invalid_option_message("-state_file"));
  }
  if (options.non_status_options && !options.useful_alone && expression_text.empty()) {
    throw std::runtime_error("No useful parameters.");
  }
  if (!any_useful_option()) throw std::runtime_error("No output requested.");

  // The whole command line is accepted: now the output file may be opened.
  output.release(true);

  print_option_listing();
  print_status_block(options);
  print_examples();

  summary.non_status_options = options.non_status_options;
  summary.evaluation_output = options.evaluation_output;
  summary.initial_output = options.initial_output;
}

}  // namespace

void process_command_line(Command_Line_Summary& summary, int argc, const char* const* argv) {
  Held_Output output;
  process_parameters(summary, argc, argv, output);
}
