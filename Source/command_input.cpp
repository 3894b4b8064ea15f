// The command-line entry: gathering the parameters, the expression and the numbers of
// evaluations, the checks of what was asked for and the status answers.
#include "command_input.h"

#include "state_file.h"

#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "banner.h"
#include "compilation.h"
#include "compile.h"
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

namespace {

[[noreturn]] void refuse_command_file(std::string_view detail) {
  throw std::runtime_error(invalid_file_message("command", detail));
}

[[noreturn]] void refuse_structured_command_file() {
  throw std::runtime_error("Invalid structured command file.");
}

// An interface option of a command file's first part: its settings are set at once.
bool apply_command_file_interface_option(const std::string& word) {
  if (word == "-flush") flush = true;
  else if (word == "-stderr") Parameters::stderr = true;
  else if (word == "+stderr") Parameters::stderr = stderr_plus = true;
  else if (word == "-stdout") Parameters::stdout = true;
  else if (word == "-noread") noread = true;
  else if (word == "-nodepth") nodepth = true;
  else if (word == "-nofiles") nofiles = true;
  else if (word == "-noprompt") noprompt = true;
  else if (word == "-noinfinite") noinfinite = true;
  else return false;
  return true;
}

// The words of a command-file line: blanks separate them except inside '...' or "..." (the
// quotation marks stay in the word).
std::vector<std::string> command_file_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  char quote = 0;
  bool in_word = false;
  for (const char c : line) {
    if (quote == 0 && c == ' ') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
      continue;
    }
    if (quote == 0 && (c == '\'' || c == '"')) quote = c;
    else if (c == quote) quote = 0;
    word.push_back(c);
    in_word = true;
  }
  if (quote != 0) refuse_command_file("Mismatched quotes.");
  if (in_word) words.push_back(word);
  return words;
}

// Sections of a command file, in their fixed order.
enum Command_File_Section { START = 0, MARKER = 1, INTERFACE = 2, OPTIONS = 3, EXPRESSION = 4, NUMBERS = 5 };

void read_command_file_lines(const std::string& name, Parameter_List& parameters, std::int64_t& skip_count,
                             std::int64_t& expression_index) {
  start_timers();
  std::ifstream file(name);
  if (!file.is_open()) throw std::runtime_error(unable_to_open_message("command", name));
  int section = START;
  bool structured = false;
  int numbers = 0;
  auto append_number = [&](const std::string& word) {
    if (numbers == 2) refuse_command_file("Too many numbers of evaluations.");
    parameters.push_back(word);
    ++numbers;
  };
  std::string line;
  while (std::getline(file, line)) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.empty()) {
      if (section == START) section = INTERFACE;
      continue;
    }
    if (line.size() >= 2 && line[0] == '/' && line[1] == '/') {
      const std::string_view comment = std::string_view(line).substr(2);
      if (section == START) {
        structured = comment == " TAVREL";
        section = structured ? MARKER : INTERFACE;
      } else if (structured) {
        if (comment == " TAVREL") refuse_structured_command_file();
        const int opened = comment == " INTERFACE" ? INTERFACE
                           : comment == " OPTIONS" ? OPTIONS
                           : comment == " EXPRESSION" ? EXPRESSION
                           : comment == " NUMBERS" ? NUMBERS
                                                   : START;
        if (opened != START) {
          if (opened <= section) refuse_structured_command_file();
          section = opened;
          if (opened == EXPRESSION) expression_index = static_cast<std::int64_t>(parameters.size());
        }
      }
      continue;
    }
    if (section == START) section = INTERFACE;
    if (structured && section == MARKER) refuse_structured_command_file();
    if (section == OPTIONS && !parameters.empty()) parameters.emplace_back();
    bool dollar = false;
    bool option_line = false;
    if (!structured) {
      if (line[0] == '$') {
        if (line.size() == 1) refuse_command_file("Invalid single character.");
        line.erase(0, 1);
        dollar = true;
      }
      option_line = (section == INTERFACE || section == OPTIONS) && (line[0] == '+' || line[0] == '-');
    }
    for (char& c : line)
      if (std::isspace(static_cast<unsigned char>(c))) c = ' ';
    const std::vector<std::string> words = command_file_words(line);
    for (std::size_t w = 0; w < words.size(); ++w) {
      const std::string& word = words[w];
      const bool first = w == 0;
      if (first && dollar && (section == INTERFACE || section == OPTIONS)) {
        expression_index = static_cast<std::int64_t>(parameters.size());
        parameters.push_back(word);
        section = EXPRESSION;
        continue;
      }
      if (first && dollar && (section == EXPRESSION || section == NUMBERS)) {
        append_number(word);
        section = NUMBERS;
        continue;
      }
      if (section == INTERFACE) {
        if (apply_command_file_interface_option(word)) {
          parameters.push_back(word);
          ++skip_count;
          continue;
        }
        if (structured) refuse_structured_command_file();
        section = OPTIONS;
      }
      if (section == OPTIONS) {
        parameters.push_back(word);
        if (first && !structured && !option_line) section = EXPRESSION;
      } else if (section == EXPRESSION) {
        if (parameters.empty() || expression_index >= static_cast<std::int64_t>(parameters.size()))
          parameters.push_back(word);
        else
          parameters.back() += " " + word;
      } else {
        append_number(word);
      }
    }
  }
  if (parameters.empty()) refuse_command_file("Missing arguments.");
}

// ---- The interactive session ----

// A numbered menu of option combinations; the answer is a bit sum of the first three options,
// or 8 to 10 for the fourth, the fifth and both. Asked again until the answer is in range.
std::uint32_t select_option_combination(const std::string& kind, const std::string& first, const std::string& second,
                                        const std::string& third, const std::string& fourth = "",
                                        const std::string& fifth = "") {
  const std::uint32_t largest = fifth.empty() ? (fourth.empty() ? 7 : 8) : 10;
  for (;;) {
    std::string menu = "Select " + kind + " option combination and add Return/Enter:\n 0:\n";
    menu += " 1: " + first + "\n 2: " + second + "\n 3: " + first + " " + second + "\n 4: " + third + "\n 5: " +
            first + " " + third + "\n 6: " + second + " " + third + "\n 7: " + first + " " + second + " " + third +
            "\n";
    if (!fourth.empty()) menu += " 8: " + fourth + "\n";
    if (!fifth.empty()) menu += " 9: " + fifth + "\n10: " + fourth + " " + fifth + "\n";
    write_prompt(menu);
    const std::uint32_t answer = read_menu_number(false);
    if (answer <= largest) return answer;
    write_prompt("Invalid input.\n\n");
  }
}

// A non-empty answer line; the end of the input fails with "Invalid input.".
std::string enter_value(const std::string& what) {
  std::string line;
  while (line.empty()) {
    write_prompt("Enter " + what + " (plus Return/Enter):\n");
    read_question_line(line, false);
  }
  return line;
}

// A number of evaluations: decimal digits with underscores ignored (not first), above 0 and
// at most the largest integer. -1 when the line is not one.
std::int64_t session_evaluations(const std::string& line) {
  if (line.empty() || line[0] == '_') return -1;
  std::uint64_t value = 0;
  for (const char c : line) {
    if (c == '_') continue;
    if (c < '0' || c > '9') return -1;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (9223372036854775807ULL - digit) / 10) return -1;
    value = value * 10 + digit;
  }
  return value == 0 ? -1 : static_cast<std::int64_t>(value);
}

void run_interactive_session() {
  write_prompt("\n");
  version = size = date = date_plus = true;
  print_banner();
  summary = numbers = statistics = Parameters::time = time_plus = true;
  const std::uint32_t analysis = select_option_combination("analysis", "-exact", "-probability", "-percent");
  exact = (analysis & 1) != 0;
  probability = (analysis & 2) != 0;
  percent = (analysis & 4) != 0;
  if (!exact) new_seeds = new_seeds_plus = true;
  if (probability) {
    statistics_plus = true;
  } else {
    const std::uint32_t output = select_option_combination("output", "-histogram", "-cumulative", "-rcumulative",
                                                           "-table", exact ? "+table" : "");
    statistics_plus = output != 0;
    if (output >= 8) {
      table = output == 8 || output == 10;
      table_plus = output == 9 || output == 10;
    } else {
      histogram = (output & 1) != 0;
      cumulative = (output & 2) != 0;
      rcumulative = (output & 4) != 0;
    }
  }
  while (!main_expression()) {
    expression_text = enter_value("expression");
    try {
      Compile_Result compiled = compile_main_expression();
      set_main_expression(std::move(compiled.root), compiled.writes_output);
    } catch (const std::exception& error) {
      end_output_block(true);
      // The report ends with its caret line: close it and leave a blank line.
      const std::string report = error.what();
      write_prompt(report.empty() || report.back() != '\n' ? report + "\n\n" : report);
    }
  }
  progress_steps = main_expression_reads_input() || main_expression_has_output(false) ? 0 : 100;
  if (!exact) {
    for (;;) {
      evaluations_text = enter_value("number of evaluations");
      const std::int64_t value = session_evaluations(evaluations_text);
      if (value > 0) {
        interactive_evaluations = value;
        break;
      }
      write_prompt("Invalid number.\n\n");
    }
  }
  start_timers();
}

}  // namespace

std::int64_t interactive_number_of_evaluations(const std::string& line) { return session_evaluations(line); }

int read_command_file(int argc, const char* const* argv, Parameter_List& parameters, std::int64_t& skip_count,
                      std::int64_t& expression_index) {
  skip_count = 0;
  expression_index = -1;
  if (argc <= 1) {
    run_interactive_session();
    return 0x101;
  }
  if (argc == 2 && argv[1][0] != '-' && argv[1][0] != '+') {
    // An empty argument would name a command file without a name.
    if (argv[1][0] == 0) {
      noprompt = true;
      throw std::runtime_error("Invalid empty parameter.");
    }
    read_command_file_lines(argv[1], parameters, skip_count, expression_index);
    return 1;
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
  // The session's questions go straight to the console: what was held goes first.
  if (argc <= 1) output.release(false);
  const int way = read_command_file(argc, argv, parameters, skip_count, expression_index);
  if ((way & 0x100) != 0) {
    summary = Command_Line_Summary{true, true, true};
    return;
  }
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
