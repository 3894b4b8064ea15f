// Message reports, the error-position display and the scanner of the -output and +output text.
#include "output_options.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "compile.h"
#include "expr_root.h"
#include "option_use.h"
#include "options.h"
#include "output_streams.h"
#include "results.h"
#include "storage.h"
#include "user_output.h"
#include "utilities.h"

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

// ---- The output option scanner ------------------------------------------------------------------

namespace {

// One scan of the -output or +output text. cursor_ is where the scan stands, also when a fault
// is thrown (the caret goes there).
class Output_Scanner {
 public:
  explicit Output_Scanner(const std::string& text) : text_(text) {}
  size_t cursor_ = 0;

  void scan_all() {
    while (at(cursor_, text_.size()) != 0) scan_output_item(text_.size());
  }

 private:
  const std::string& text_;

  char at(size_t p, size_t end) const { return output_char_at(text_, p, end); }
  char lower_at(size_t p, size_t end) const { return lower_output_char(at(p, end)); }

  [[noreturn]] void fault() const {
    throw std::runtime_error(std::string("Invalid option ") + (Parameters::output_plus ? "+output" : "-output") + ".");
  }
  void expect(bool ok) const {
    if (!ok) fault();
  }
  // A failed check of what the text names puts the caret at position.
  void expect_at(bool ok, size_t position) {
    if (ok) return;
    cursor_ = position;
    fault();
  }
  // The store of the digit at the cursor, checked: the caret goes under the digit.
  template <class Check>
  void scan_store_digits(size_t end, bool two, Check check) {
    const size_t position = cursor_;
    const uint64_t k = two ? scan_one_or_two_digits(end) : scan_digit(end);
    expect_at(check(k), position);
  }
  static bool constant_defined(uint32_t mask, uint64_t k) { return ((mask >> k) & 1) != 0; }

  // One item: a plain character or a "%" code.
  void scan_output_item(size_t end) {
    const char c = at(cursor_, end);
    expect(c != 0 && c != '"' && c != '\'');
    ++cursor_;
    if (c == '%') scan_output_code(end);
  }

  uint64_t scan_digit(size_t end) {
    const char c = at(cursor_, end);
    expect(is_output_digit(c));
    ++cursor_;
    return static_cast<uint64_t>(c - '0');
  }
  // One digit, and a second one when it follows; the first is what the checks use.
  uint64_t scan_one_or_two_digits(size_t end) {
    const uint64_t first = scan_digit(end);
    if (is_output_digit(at(cursor_, end))) ++cursor_;
    return first;
  }
  static bool list_variable_has_length(uint64_t k) { return !list_variables_[k].empty(); }
  static bool list_constant_defined(uint64_t k) { return !list_constants_[k].empty(); }

  int64_t scan_number(size_t end, bool signed_number) {
    int64_t value = 0;
    expect(read_output_number(text_, cursor_, end, signed_number, value));
    return value;
  }

  // After "j": the loop level (0 when no digit follows) must be below the loop depth.
  void check_loop_level(size_t end) {
    const size_t position = cursor_ - 1;
    int64_t level = 0;
    if (is_output_digit(at(cursor_, end))) level = scan_number(end, false);
    expect_at(static_cast<uint64_t>(level) < output_loop_values.size(), position);
  }

  // The position of the bracket closing the one at open, quotation marks respected.
  size_t find_closing_bracket(size_t open, char closing, size_t end) {
    const char opening = text_[open];
    int64_t depth = 1;
    char quote = 0;
    for (size_t p = open + 1; p < end; ++p) {
      const char c = text_[p];
      if (quote != 0 && c == quote) {
        quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (quote == 0 && c == opening) {
        ++depth;
      } else if (quote == 0 && c == closing && --depth == 0) {
        return p;
      }
    }
    cursor_ = end;
    fault();
  }

  // The text in [from, to) compiled as an expression of the type ('i', 'l', 'r' or 's'); the
  // cursor stands at the text's start while it compiles, so that a reported position counts
  // from there.
  void compile_text(char type, size_t from, size_t to, bool operand_kind) {
    cursor_ = from;
    const std::string piece = text_.substr(from, to - from);
    const Context_Kind kind = operand_kind ? OUTPUT_LIST_CONTEXT : OUTPUT_CONTEXT;
    const std::string name = "Output []";
    switch (type) {
      case 'i': {
        Compile_Result result;
        compile_expression(result, piece, parse_expression_entry, name, name, kind);
        integer_output_expressions_.push_back(std::move(result.root));
        break;
      }
      case 'l': {
        List_Compile_Result result;
        compile_list_expression(result, piece, parse_list_expression_entry, name, name, kind, 0);
        list_output_expressions_.push_back(std::move(result.root));
        break;
      }
      case 'r': {
        Real_Compile_Result result;
        compile_real_expression(result, piece, parse_real_expression_entry, name, name, kind);
        real_output_expressions_.push_back(std::move(result.root));
        break;
      }
      default: {
        String_Compile_Result result;
        compile_string_expression(result, piece, parse_string_expression_entry, name, name, kind);
        string_output_expressions_.push_back(std::move(result.root));
        break;
      }
    }
  }

  // A bracketed text at the cursor ("[", "{"): its length appended, its text compiled.
  void scan_bracketed(char type, char closing, bool operand_kind, size_t end) {
    const size_t open = cursor_;
    const size_t close = find_closing_bracket(open, closing, end);
    output_item_lengths_.push_back(close - open - 1);
    compile_text(type, open + 1, close, operand_kind);
    cursor_ = close + 1;
  }

  // An operand of a condition, a loop header or "%$".
  void scan_output_operand(size_t end) {
    if (at(cursor_, end) == '$') ++cursor_;
    const char c = lower_at(cursor_, end);
    switch (c) {
      case 'a':
      case 'e':
        ++cursor_;
        scan_store_digits(end, true, list_variable_has_length);
        return;
      case 'i':
        ++cursor_;
        scan_store_digits(end, true, list_constant_defined);
        return;
      case 'c':
        ++cursor_;
        scan_store_digits(end, false, [](uint64_t k) { return constant_defined(integer_constants_defined_, k); });
        return;
      case 'k':
        ++cursor_;
        scan_store_digits(end, false, list_constant_defined);
        return;
      case 's':
        ++cursor_;
        scan_store_digits(end, false, list_variable_has_length);
        return;
      case 'r':
      case 'z':
        ++cursor_;
        scan_digit(end);
        return;
      case 'j':
        ++cursor_;
        check_loop_level(end);
        return;
      case '[':
        scan_bracketed('i', ']', true, end);
        return;
      default:
        scan_number(end, true);
    }
  }

  // The suffix after a number or an operand.
  void scan_number_suffix(size_t end) {
    const char c = lower_at(cursor_, end);
    ++cursor_;
    if (c == 'n' || c == 'p') {
      set_use_flag(USE_RESULT_DISTRIBUTION);
    } else if (c == 'v') {
    } else if (c == 'x') {
      const char d = lower_at(cursor_, end);
      expect(d == 'p' || d == 'v');
      ++cursor_;
      if (d == 'p') set_confidence_flags();
    } else if (c == '-' || c == '+' || c == '*') {
      if (lower_at(cursor_, end) == 'x') ++cursor_;
      expect(lower_at(cursor_, end) == 'p');
      ++cursor_;
      set_confidence_flags();
    } else {
      --cursor_;
      fault();
    }
  }
  static void set_confidence_flags() {
    set_use_flag(USE_RESULT_DISTRIBUTION);
    set_use_flag(USE_SCALE_FACTOR);
  }
  static void set_scale_flag_in_probability_mode() {
    if (Parameters::probability || Parameters::probability_plus) set_use_flag(USE_SCALE_FACTOR);
  }

  // An element operand of the list statistics: a bracketed integer expression or an unsigned
  // number.
  void scan_element_operand(size_t end) {
    if (at(cursor_, end) == '[')
      scan_bracketed('i', ']', true, end);
    else
      scan_number(end, false);
  }

  // The letters after "%#".
  void scan_statistic_code(size_t end) {
    const char c1 = lower_at(cursor_, end);
    ++cursor_;
    const char c2 = lower_at(cursor_, end);
    const auto one_of = [](char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; };
    if (!one_of(c1, "nmxdbrl-+*")) {
      --cursor_;
      fault();
    }
    switch (c1) {
      case 'n':
        expect(one_of(c2, "aefmnstvwyzd"));
        ++cursor_;
        set_use_flag(USE_RESULTS_READ);
        if (c2 == 'd') set_use_flag(USE_RESULT_DISTRIBUTION);
        return;
      case 'm':
      case 'x':
        expect(one_of(c2, "dlumv"));
        ++cursor_;
        set_use_flag(USE_RESULTS_READ);
        set_use_flag(USE_INTEGER_STATISTIC);
        if (one_of(c2, "dlu")) set_use_flag(USE_RESULT_DISTRIBUTION);
        set_scale_flag_in_probability_mode();
        return;
      case 'd':
        expect(one_of(c2, "ms"));
        ++cursor_;
        set_use_flag(USE_RESULTS_READ);
        set_use_flag(USE_INTEGER_STATISTIC);
        set_scale_flag_in_probability_mode();
        return;
      case 'b':
        expect(one_of(c2, "dm"));
        ++cursor_;
        set_use_flag(USE_RESULTS_READ);
        Use_Markers::bayes_written = true;
        return;
      case 'r':
        expect(one_of(c2, "dkmnsv"));
        ++cursor_;
        set_use_flag(USE_REAL_STATISTIC);
        return;
      case 'l':
        expect(one_of(c2, "afntwcdelmrsuv"));
        ++cursor_;
        set_use_flag(USE_LIST_STATISTIC);
        if (one_of(c2, "cdelmrsuv")) scan_element_operand(end);
        return;
      default:
        scan_statistic_bound(c2, end);
    }
  }

  // "%#-", "%#+" and "%#*" after their sign; c2 is the letter after the sign.
  void scan_statistic_bound(char c2, size_t end) {
    expect(c2 == 'b' || c2 == 'm' || c2 == 'x' || c2 == 'l' || c2 == 'r');
    ++cursor_;
    if (c2 == 'b') {
      set_use_flag(USE_RESULTS_READ);
      set_use_flag(USE_CONFIDENCE_BOUNDS);
      Use_Markers::bayes_written = true;
      return;
    }
    const char c3 = lower_at(cursor_, end);
    const bool bounded = c2 == 'l' ? c3 == 'c' || c3 == 'v' : c3 == 'm' || c3 == 'v';
    expect(bounded);
    ++cursor_;
    if (c2 == 'm' || c2 == 'x') {
      set_use_flag(USE_RESULTS_READ);
      set_use_flag(USE_INTEGER_STATISTIC);
      if (c3 == 'm') {
        set_use_flag(USE_CONFIDENCE_BOUNDS);
        set_scale_flag_in_probability_mode();
      }
    } else if (c2 == 'l') {
      set_use_flag(USE_LIST_STATISTIC);
      if (c3 == 'c') set_use_flag(USE_CONFIDENCE_BOUNDS);
      scan_element_operand(end);
    } else {
      set_use_flag(USE_REAL_STATISTIC);
      if (c3 == 'm') set_use_flag(USE_CONFIDENCE_BOUNDS);
    }
  }

  static bool is_modifier(char c) { return c == '=' || c == '^' || c == '|' || c == '&'; }

  void scan_condition_code(bool with_else_part, size_t end) {
    if (is_modifier(at(cursor_, end))) ++cursor_;
    bool else_part = false;
    if (with_else_part && at(cursor_, end) == '!') {
      else_part = true;
      ++cursor_;
      if (is_modifier(at(cursor_, end))) ++cursor_;
    }
    if (lower_at(cursor_, end) == 'x')
      ++cursor_;
    else
      scan_output_operand(end);
    scan_output_item(end);
    if (else_part) scan_output_item(end);
  }

  // The header after "%<" or "%@" [c] "<", then the record of the loop and its body.
  void scan_loop_header(bool combine, size_t end) {
    const char c = lower_at(cursor_, end);
    if (c == '>') {
      ++cursor_;
      set_use_flag(USE_RESULT_DISTRIBUTION);
    } else if (c == '<') {
      const size_t from = cursor_ + 1;
      size_t p = from;
      char quote = 0;
      while (true) {
        const char d = at(p, end);
        if (d == 0) {
          cursor_ = p;
          fault();
        }
        if (quote != 0) {
          if (d == quote) quote = 0;
        } else if (d == '"' || d == '\'') {
          quote = d;
        } else if (d == '>' && at(p + 1, end) == '>') {
          break;
        }
        ++p;
      }
      if (p > from) {
        output_item_lengths_.push_back(p - from);
        compile_text('l', from, p, true);
      }
      cursor_ = p + 2;
    } else if (c == 'v' || c == 'w') {
      ++cursor_;
      scan_store_digits(end, c == 'w', list_variable_has_length);
      expect(at(cursor_, end) == '>');
      ++cursor_;
    } else {
      scan_output_operand(end);
      expect(at(cursor_, end) == ',' || at(cursor_, end) == ':');
      ++cursor_;
      scan_output_operand(end);
      expect(at(cursor_, end) == '>');
      ++cursor_;
    }
    const size_t body_start = cursor_;
    const size_t record = output_item_values_.size();
    output_item_values_.push_back(UINT64_MAX);
    output_loop_values.push_back(0);
    if (combine) {
      expect(at(cursor_, end) == '[');
      scan_bracketed('i', ']', false, end);
    } else {
      scan_output_item(end);
    }
    output_loop_values.pop_back();
    output_item_values_[record] = output_item_values_.size();
    output_item_values_.push_back(output_item_lengths_.size());
    output_item_values_.push_back(integer_output_expressions_.size());
    output_item_values_.push_back(list_output_expressions_.size());
    output_item_values_.push_back(real_output_expressions_.size());
    output_item_values_.push_back(string_output_expressions_.size());
    output_item_lengths_.push_back(cursor_ - body_start);
  }

  // A code whose statistic is not printed yet: refused once its text has passed the checks.
  [[noreturn]] void refuse_code(size_t start) {
    const std::string code = text_.substr(start, cursor_ - start);
    cursor_ = start;
    throw std::runtime_error("Output code " + code + " is not available yet.");
  }

  // The code after "%"; the cursor stands on its first character.
  void scan_output_code(size_t end) {
    const size_t start = cursor_ - 1;
    const char c = lower_at(cursor_, end);
    switch (c) {
      case '%':
      case '^':
      case '*':
      case '_':
      case '|':
      case '/':
      case 'q':
        ++cursor_;
        return;
      case '"':
      case '\'': {
        size_t p = cursor_ + 1;
        while (at(p, end) != 0 && at(p, end) != c) ++p;
        if (at(p, end) == 0) {
          cursor_ = p;
          fault();
        }
        cursor_ = p + 1;
        return;
      }
      case '(': {
        const size_t close = find_closing_bracket(cursor_, ')', end);
        output_item_lengths_.push_back(close - cursor_ - 1);
        ++cursor_;
        while (cursor_ < close) scan_output_item(close);
        cursor_ = close + 1;
        return;
      }
      case '[':
        scan_bracketed('i', ']', false, end);
        return;
      case '{':
        scan_bracketed('l', '}', false, end);
        return;
      case '~': {
        ++cursor_;
        if (at(cursor_, end) == '!') ++cursor_;
        const char type = lower_at(cursor_, end);
        expect(type == 'i' || type == 'l' || type == 'r' || type == 's');
        ++cursor_;
        expect(at(cursor_, end) == '[');
        const size_t open = cursor_;
        const size_t close = find_closing_bracket(open, ']', end);
        output_item_lengths_.push_back(close - open);
        compile_text(type, open + 1, close, false);
        cursor_ = close + 1;
        return;
      }
      case 'a':
      case 'e':
      case 'w':
        ++cursor_;
        scan_store_digits(end, true, list_variable_has_length);
        return;
      case 's':
      case 'v':
        ++cursor_;
        scan_store_digits(end, false, list_variable_has_length);
        return;
      case 'i':
        ++cursor_;
        scan_store_digits(end, true, list_constant_defined);
        return;
      case 'k':
      case 'u':
        ++cursor_;
        scan_store_digits(end, false, list_constant_defined);
        return;
      case 'b':
        ++cursor_;
        scan_store_digits(end, false, [](uint64_t k) { return constant_defined(real_constants_defined_, k); });
        return;
      case 'c':
        ++cursor_;
        scan_store_digits(end, false, [](uint64_t k) { return constant_defined(integer_constants_defined_, k); });
        return;
      case 'y':
        ++cursor_;
        scan_store_digits(end, false, [](uint64_t k) { return constant_defined(string_constants_defined_, k); });
        return;
      case 'r':
        ++cursor_;
        if (lower_at(cursor_, end) == 'q')
          ++cursor_;
        else
          scan_digit(end);
        return;
      case 't':
      case 'x':
      case 'z':
        ++cursor_;
        scan_digit(end);
        return;
      case 'd': {
        ++cursor_;
        const char d = lower_at(cursor_, end);
        expect(d == 't' || d == 'd' || d == 'r');
        ++cursor_;
        return;
      }
      case 'j':
        ++cursor_;
        check_loop_level(end);
        return;
      case '$':
        ++cursor_;
        scan_output_operand(end);
        set_use_flag(USE_INTEGER_STATISTIC);
        scan_number_suffix(end);
        refuse_code(start);
      case '#':
        ++cursor_;
        scan_statistic_code(end);
        if (lower_output_char(text_[start + 2]) != 'n') refuse_code(start);
        return;
      case '?':
      case '!':
        ++cursor_;
        scan_condition_code(c == '?', end);
        return;
      case '<':
        ++cursor_;
        scan_loop_header(false, end);
        return;
      case '@': {
        ++cursor_;
        const char d = at(cursor_, end);
        if (d != 0 && std::strchr("!+*&^|=lLuU", d) != nullptr) ++cursor_;
        expect(at(cursor_, end) == '<');
        ++cursor_;
        scan_loop_header(true, end);
        return;
      }
      default:
        if (c == '+' || c == '-' || is_output_digit(c)) {
          scan_number(end, true);
          set_use_flag(USE_INTEGER_STATISTIC);
          scan_number_suffix(end);
          refuse_code(start);
        }
        fault();
    }
  }
};

}  // namespace

bool read_output_number(const std::string& text, size_t& p, size_t end, bool signed_number, int64_t& value) {
  bool negative = false;
  const char sign = output_char_at(text, p, end);
  if (signed_number && (sign == '+' || sign == '-')) {
    negative = sign == '-';
    ++p;
  }
  if (!is_output_digit(output_char_at(text, p, end))) return false;
  int64_t magnitude = 0;
  for (char c = output_char_at(text, p, end); is_output_digit(c) || c == '_'; c = output_char_at(text, ++p, end)) {
    if (c == '_') continue;
    const int64_t digit = c - '0';
    if (magnitude > (INT64_MAX - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

void parse_output_options() {
  const std::string& text = Parameters::output_text;
  if (text.empty()) return;
  Output_Scanner scanner(text);
  try {
    scanner.scan_all();
  } catch (const Finish_Error&) {
    output_loop_values.clear();
    throw;
  } catch (const std::runtime_error& error) {
    output_loop_values.clear();
    const std::string message = error.what();
    std::ostringstream report;
    size_t offset = 0;
    const size_t line_end = message.find('\n');
    if (line_end == std::string::npos) {
      report << message << '\n';
    } else {
      report << message.substr(0, line_end + 1) << '\n';
      std::istringstream rest(message.substr(line_end + 1));
      if (!(rest >> offset)) offset = 0;
    }
    print_error_position(report, text, scanner.cursor_ + offset);
    throw std::runtime_error(report.str());
  }
}
