// The printer of the -output and +output text and its statistic codes. The text was checked by
// the scanner (output_options.cpp), which recorded, in the order it met them, the compiled
// expressions, the lengths of bracketed texts and the records of loops; the printer walks the
// text again and takes those products in the same order.
#include "user_output.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "array_store.h"
#include "assertion.h"
#include "compilation.h"
#include "compile.h"
#include "evaluate.h"
#include "expr_flags.h"
#include "expr_helpers.h"
#include "expr_root.h"
#include "number_theory.h"
#include "options.h"
#include "output_format.h"
#include "output_streams.h"
#include "reserve_limit.h"
#include "results.h"
#include "storage.h"
#include "store_printers.h"
#include "utilities.h"

namespace {

// The next entry of each product sequence.
struct Output_Walk {
  size_t length = 0;
  size_t integer = 0;
  size_t list = 0;
  size_t real = 0;
  size_t string = 0;
  size_t record = 0;
};

// A loop's header value source, read once per loop.
enum class Loop_Kind { RESULTS, ARRAY, LIST_TEXT, LIST_RESULTS, PART_LIST_RESULTS, RANGE };

struct Loop_Header {
  Loop_Kind kind = Loop_Kind::RANGE;
  bool valid = true;
  int64_t from = 0;
  int64_t to = 0;
  bool inclusive = false;
  uint64_t list_digit = 0;
  uint64_t variable_digit = 0;
  std::vector<int64_t> values;  // the list text's elements
};

void write_braced_list(std::ostream& out, const std::vector<int64_t>& list) {
  print_number_list(out, "", list.begin(), list.end(), false);
}

// The element of a non-empty list at an index reduced to its length.
int64_t output_list_element(const std::vector<int64_t>& list, int64_t index) {
  return list[static_cast<size_t>(checked_modulus(index, static_cast<int64_t>(list.size()), "Invalid modulus."))];
}

// The array element at the index in integer variable k reduced to the array's size (the array
// is not empty).
int64_t output_array_element(uint64_t k) {
  return array_store_[static_cast<size_t>(
      checked_modulus(integer_variables_[k], static_cast<int64_t>(array_store_.size()), "Invalid modulus."))];
}

// One output loop level on the stack of loop values while it lives (push_output_loop_level).
struct Output_Loop_Level {
  Output_Loop_Level() { output_loop_values.push_back(0); }
  ~Output_Loop_Level() { output_loop_values.pop_back(); }
  Output_Loop_Level(const Output_Loop_Level&) = delete;
  Output_Loop_Level& operator=(const Output_Loop_Level&) = delete;
};

class User_Output_Printer {
 public:
  User_Output_Printer(const std::string& text, std::ostream& out) : text_(text), out_(out) {}

  void walk_all() {
    Output_Walk walk;
    size_t p = 0;
    const size_t end = text_.size();
    while (p < end) write_output_field(p, end, walk, true);
  }

 private:
  const std::string& text_;
  std::ostream& out_;

  char at(size_t p, size_t end) const { return output_char_at(text_, p, end); }
  char lower_at(size_t p, size_t end) const { return lower_output_char(at(p, end)); }

  uint64_t take_digit(size_t& p) { return static_cast<uint64_t>(text_[p++] - '0'); }
  // One digit and an optional second one, which equals the first when absent.
  std::pair<uint64_t, uint64_t> take_digits(size_t& p, size_t end) {
    const uint64_t first = take_digit(p);
    const uint64_t second = is_output_digit(at(p, end)) ? take_digit(p) : first;
    return {first, second};
  }
  int64_t take_number(size_t& p, size_t end, bool signed_number) {
    int64_t value = 0;
    const bool ok = read_output_number(text_, p, end, signed_number, value);
    ASSERT(ok);
    return value;
  }
  // After "j": the value of the innermost loop, or of loop level n counted from the outermost.
  int64_t take_loop_value(size_t& p, size_t end) {
    if (!is_output_digit(at(p, end))) return output_loop_values.back();
    const int64_t level = take_number(p, end, false);
    return output_loop_values[static_cast<size_t>(level)];
  }

  // A field: a code walked with the enabling, or one character written when enabled.
  void write_output_field(size_t& p, size_t end, Output_Walk& walk, bool enabled) {
    const char c = text_[p++];
    if (c == '%')
      write_output_code(p, end, walk, enabled);
    else if (enabled)
      out_ << c;
  }

  // Evaluates the next expression of a sequence and writes its value or its error.
  template <class Write_Value>
  void write_embedded(bool enabled, bool suppressed, Property_Word word, Write_Value evaluate_and_write) {
    if (!enabled) return;
    std::string error_text;
    std::ostringstream value;
    try {
      evaluate_and_write(value);
    } catch (const Finish_Error&) {
      throw;
    } catch (const Void_Result&) {
      return;
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      error_text = message.empty() ? std::string("Error.") : "Error: " + message;
    }
    if ((word & (FLAG_OUTPUT | FLAG_PROGRESS)) != 0) return;
    if (!error_text.empty())
      out_ << error_text;
    else if (!suppressed)
      out_ << value.str();
  }

  void write_integer_output(Output_Walk& walk, bool enabled, bool suppressed) {
    Expression& expression = *integer_output_expressions_[walk.integer++];
    write_embedded(enabled, suppressed, expression.flags(), [&](std::ostream& value) { value << expression.evaluate(); });
  }
  void write_list_output(Output_Walk& walk, bool enabled, bool suppressed) {
    List_Expression& expression = *list_output_expressions_[walk.list++];
    const size_t size = expression.size();
    write_embedded(enabled, suppressed, expression.flags(0, size), [&](std::ostream& value) {
      std::vector<int64_t> list;
      reserve_values(list, size);
      expression.evaluate(list, 0, size);
      write_braced_list(value, list);
    });
  }
  void write_real_output(Output_Walk& walk, bool enabled, bool suppressed) {
    Real_Expression& expression = *real_output_expressions_[walk.real++];
    write_embedded(enabled, suppressed, expression.flags(),
                   [&](std::ostream& value) { write_real(value, expression.evaluate(), false); });
  }
  void write_string_output(Output_Walk& walk, bool enabled, bool suppressed) {
    String_Expression& expression = *string_output_expressions_[walk.string++];
    write_embedded(enabled, suppressed, expression.flags(), [&](std::ostream& value) { value << expression.evaluate(); });
  }

  // A bracketed text at p ("[" or "{") whose expression has been walked: past the text.
  void skip_bracketed(size_t& p, Output_Walk& walk) { p += output_item_lengths_[walk.length++] + 2; }

  // "%~" [!] t "[" text "]".
  void write_typed_output(size_t& p, Output_Walk& walk, bool enabled) {
    const bool suppressed = text_[p] == '!';
    if (suppressed) ++p;
    const char type = lower_output_char(text_[p++]);
    switch (type) {
      case 'i':
        write_integer_output(walk, enabled, suppressed);
        break;
      case 'l':
        write_list_output(walk, enabled, suppressed);
        break;
      case 'r':
        write_real_output(walk, enabled, suppressed);
        break;
      default:
        write_string_output(walk, enabled, suppressed);
        break;
    }
    p += output_item_lengths_[walk.length++] + 1;
  }

  // An operand of a condition, a loop header or "%$": its value, and false when it is invalid.
  bool read_output_operand(size_t& p, size_t end, Output_Walk& walk, int64_t& value) {
    if (text_[p] == '$') ++p;
    const char c = lower_at(p, end);
    switch (c) {
      case 'a': {
        ++p;
        const auto [k1, k2] = take_digits(p, end);
        value = clamp_to_list_length(k1, k2);
        return true;
      }
      case 'e': {
        ++p;
        const auto [k1, k2] = take_digits(p, end);
        value = output_list_element(list_variables_[k1], integer_variables_[k2]);
        return true;
      }
      case 'i': {
        ++p;
        const auto [k1, k2] = take_digits(p, end);
        value = output_list_element(list_constants_[k1], integer_variables_[k2]);
        return true;
      }
      case 'c':
        ++p;
        value = integer_constants_[take_digit(p)];
        return true;
      case 'r':
        ++p;
        value = integer_variables_[take_digit(p)];
        return true;
      case 'k':
        ++p;
        value = static_cast<int64_t>(list_constants_[take_digit(p)].size());
        return true;
      case 's':
        ++p;
        value = static_cast<int64_t>(list_variables_[take_digit(p)].size());
        return true;
      case 'j':
        ++p;
        value = take_loop_value(p, end);
        return true;
      case 'z': {
        ++p;
        const uint64_t k = take_digit(p);
        if (array_store_.empty()) return false;
        value = output_array_element(k);
        return true;
      }
      case '[': {
        bool valid = true;
        try {
          value = integer_output_expressions_[walk.integer]->evaluate();
        } catch (const Finish_Error&) {
          throw;
        } catch (const std::runtime_error&) {
          valid = false;
        }
        ++walk.integer;
        skip_bracketed(p, walk);
        return valid;
      }
      default:
        value = take_number(p, end, true);
        return true;
    }
  }

  // "%?" / "%!": the cursor stands after the "?" or "!".
  static bool enabling_of(char modifier, bool enclosing, bool truth) {
    switch (modifier) {
      case '|':
        return enclosing || truth;
      case '^':
        return enclosing != truth;
      case '=':
        return truth;
      default:
        return enclosing && truth;
    }
  }
  static bool is_modifier(char c) { return c == '=' || c == '^' || c == '|' || c == '&'; }

  void write_condition_output(size_t& p, size_t end, Output_Walk& walk, bool enabled, bool negated) {
    char first_modifier = '&', second_modifier = '&';
    if (is_modifier(at(p, end))) first_modifier = text_[p++];
    bool else_part = false;
    if (!negated && at(p, end) == '!') {
      else_part = true;
      ++p;
      if (is_modifier(at(p, end))) second_modifier = text_[p++];
    }
    bool truth = false;
    if (lower_at(p, end) == 'x') {
      ++p;
      truth = Parameters::exact;
    } else {
      int64_t value = 0;
      truth = read_output_operand(p, end, walk, value) && value != 0;
    }
    if (negated) truth = !truth;
    write_output_field(p, end, walk, enabling_of(first_modifier, enabled, truth));
    if (else_part) write_output_field(p, end, walk, enabling_of(second_modifier, enabled, !truth));
  }

  // The header after "%<" or "%@" [c] "<"; the list text is evaluated only when enabled.
  Loop_Header read_loop_header(size_t& p, size_t end, Output_Walk& walk, bool enabled) {
    Loop_Header header;
    const char c = lower_at(p, end);
    if (c == '>') {
      ++p;
      header.kind = Loop_Kind::RESULTS;
    } else if (c == '<') {
      if (at(p + 1, end) == '>' && at(p + 2, end) == '>') {
        header.kind = Loop_Kind::ARRAY;
        p += 3;
      } else {
        header.kind = Loop_Kind::LIST_TEXT;
        List_Expression& expression = *list_output_expressions_[walk.list++];
        if (enabled) {
          const Output_Loop_Level level;
          const size_t size = expression.size();
          reserve_values(header.values, size);
          expression.evaluate(header.values, 0, size);
        }
        p += 1 + output_item_lengths_[walk.length++] + 2;
      }
    } else if (c == 'v' || c == 'w') {
      ++p;
      header.kind = c == 'v' ? Loop_Kind::LIST_RESULTS : Loop_Kind::PART_LIST_RESULTS;
      if (c == 'v') {
        header.list_digit = take_digit(p);
      } else {
        const auto [k1, k2] = take_digits(p, end);
        header.list_digit = k1;
        header.variable_digit = k2;
      }
      ++p;  // ">"
    } else {
      int64_t a = 0, b = 0;
      const bool a_valid = read_output_operand(p, end, walk, a);
      header.inclusive = text_[p++] == ':';
      const bool b_valid = read_output_operand(p, end, walk, b);
      ++p;  // ">"
      header.valid = a_valid && b_valid;
      header.from = a;
      header.to = b;
    }
    return header;
  }

  // Calls visit(value) for each value of the loop, with the loop level set to it.
  template <class Visit>
  void for_each_loop_value(Loop_Header& header, bool combine, Visit visit) {
    if (!header.valid) return;
    switch (header.kind) {
      case Loop_Kind::RESULTS: {
        if (Parameters::nogaps && !combine) {
          if (Results::distribution_.empty()) return;
          step_range(Results::distribution_.begin()->first, Results::distribution_.rbegin()->first, visit);
          return;
        }
        std::vector<int64_t> values;
        values.reserve(Results::distribution_.size());
        for (const auto& entry : Results::distribution_) values.push_back(entry.first);
        for (const int64_t value : values) visit(value);
        return;
      }
      case Loop_Kind::ARRAY: {
        const size_t n = array_store_.size();
        for (size_t i = 0; i < n; ++i) {
          if (array_store_.empty()) throw std::runtime_error("Invalid array length.");
          visit(array_store_[i % array_store_.size()]);
        }
        return;
      }
      case Loop_Kind::LIST_TEXT:
        for (const int64_t value : header.values) visit(value);
        return;
      case Loop_Kind::LIST_RESULTS:
      case Loop_Kind::PART_LIST_RESULTS: {
        std::vector<std::vector<int64_t>> lists;
        lists.reserve(Results::list_results_.size());
        for (const auto& entry : Results::list_results_) lists.push_back(entry.first);
        std::vector<int64_t>& variable = list_variables_[header.list_digit];
        const std::vector<int64_t> saved = variable;
        const int64_t saved_variable = integer_variables_[header.variable_digit];
        const bool part = header.kind == Loop_Kind::PART_LIST_RESULTS;
        // The variables get back what they held, also when the body fails.
        struct Restore {
          std::vector<int64_t>& variable;
          const std::vector<int64_t>& saved;
          int64_t& number;
          int64_t saved_number;
          ~Restore() {
            variable = saved;
            number = saved_number;
          }
        } restore{variable, saved, integer_variables_[header.variable_digit], saved_variable};
        for (const std::vector<int64_t>& list : lists) {
          const size_t length = list.size();
          if (part) {
            set_variable_clamped(header.list_digit, header.variable_digit, static_cast<int64_t>(length));
            std::copy_n(list.begin(), std::min(length, variable.size()), variable.begin());
          } else {
            for (size_t i = 0; i < variable.size(); ++i) variable[i] = i < length ? list[i] : 0;
          }
          visit(static_cast<int64_t>(length));
        }
        return;
      }
      case Loop_Kind::RANGE:
        if (header.from == header.to && !header.inclusive) return;
        if (header.inclusive) {
          step_range(header.from, header.to, visit);
        } else {
          // b excluded: one step short of it, towards it.
          const uint64_t last = header.from < header.to ? static_cast<uint64_t>(header.to) - 1
                                                         : static_cast<uint64_t>(header.to) + 1;
          step_range(header.from, static_cast<int64_t>(last), visit);
        }
        return;
    }
  }

  // Every integer from a to b inclusive, ascending or descending, never stepping past b.
  template <class Visit>
  static void step_range(int64_t a, int64_t b, Visit& visit) {
    int64_t value = a;
    while (true) {
      visit(value);
      if (value == b) return;
      value = a < b ? value + 1 : value - 1;
    }
  }

  // After a loop: the walk continues after its record, the cursor after its body.
  void leave_loop(size_t& p, Output_Walk& walk, size_t record) {
    const size_t counts = static_cast<size_t>(output_item_values_[record]);
    walk.length = static_cast<size_t>(output_item_values_[counts]);
    walk.integer = static_cast<size_t>(output_item_values_[counts + 1]);
    walk.list = static_cast<size_t>(output_item_values_[counts + 2]);
    walk.real = static_cast<size_t>(output_item_values_[counts + 3]);
    walk.string = static_cast<size_t>(output_item_values_[counts + 4]);
    walk.record = counts + 5;
    p += output_item_lengths_[walk.length++];
  }

  // "%<" header ">" field; the cursor stands after "<".
  void write_output_loop(size_t& p, size_t end, Output_Walk& walk, bool enabled) {
    Loop_Header header = read_loop_header(p, end, walk, enabled);
    const size_t record = walk.record;
    const size_t body = p;
    const Output_Walk after_header = {walk.length, walk.integer, walk.list, walk.real, walk.string, record + 1};
    if (enabled) {
      const Output_Loop_Level level;
      for_each_loop_value(header, false, [&](int64_t value) {
        output_loop_values.back() = value;
        Output_Walk inner = after_header;
        size_t q = body;
        write_output_field(q, end, inner, true);
      });
    }
    p = body;
    leave_loop(p, walk, record);
  }

  // "%@" [c] "<" header ">" "[" expression "]"; the cursor stands after "@".
  void write_combine_output(size_t& p, size_t end, Output_Walk& walk, bool enabled) {
    char combine = '+';
    if (text_[p] != '<') combine = text_[p++];
    ++p;  // "<"
    Loop_Header header = read_loop_header(p, end, walk, enabled);
    const size_t record = walk.record;
    const size_t body = p;
    const size_t integer = walk.integer;
    uint64_t accumulator = 0;
    switch (combine) {
      case '*':
      case '&':
        accumulator = 1;
        break;
      case 'l':
      case 'L':
        accumulator = static_cast<uint64_t>(INT64_MAX);
        break;
      case 'u':
      case 'U':
        accumulator = static_cast<uint64_t>(-INT64_MAX);
        break;
      default:
        break;
    }
    if (enabled) {
      Expression& expression = *integer_output_expressions_[integer];
      bool valid = true;
      // The body's value, or the default once it has failed or when it is void.
      const auto term = [&](int64_t fallback) -> int64_t {
        if (!valid) return fallback;
        try {
          return expression.evaluate();
        } catch (const Finish_Error&) {
          throw;
        } catch (const Void_Result&) {
          return fallback;
        } catch (const std::runtime_error&) {
          valid = false;
          return fallback;
        }
      };
      {
        const Output_Loop_Level level;
        for_each_loop_value(header, true, [&](int64_t value) {
          output_loop_values.back() = value;
          accumulator = combine_output_value(combine, accumulator, term);
        });
      }
      if (combine != '!') out_ << static_cast<int64_t>(accumulator);
    }
    p = body;
    leave_loop(p, walk, record);
  }

  template <class Term>
  static uint64_t combine_output_value(char combine, uint64_t accumulator, Term& term) {
    const int64_t current = static_cast<int64_t>(accumulator);
    switch (combine) {
      case '!':
        term(0);
        return accumulator;
      case '&':
        if (accumulator == 0) return 0;
        return term(1) != 0 ? 1 : 0;
      case '|':
        if (accumulator != 0) return 1;
        return term(0) != 0 ? 1 : 0;
      case '^':
        return ((accumulator != 0) != (term(0) != 0)) ? 1 : 0;
      case '*':
        return accumulator * static_cast<uint64_t>(term(1));
      case '=':
        return static_cast<uint64_t>(term(0));
      case 'l':
      case 'L':
        return static_cast<uint64_t>(std::min(current, term(INT64_MAX)));
      case 'u':
      case 'U':
        return static_cast<uint64_t>(std::max(current, term(-INT64_MAX)));
      default:
        return accumulator + static_cast<uint64_t>(term(0));
    }
  }

  // "%#n" and a letter: one counter of the results store.
  void write_statistic_code(size_t& p, size_t end, bool enabled) {
    const char c1 = lower_output_char(text_[p++]);
    const char c2 = lower_at(p, end);
    ++p;
    ASSERT(c1 == 'n');
    if (!enabled) return;
    switch (c2) {
      case 's':
        out_ << Results::evaluations_;
        break;
      case 'w':
        out_ << Results::positive_evaluations_;
        break;
      case 'n':
        out_ << Results::total_weight_;
        break;
      case 'e':
        out_ << Results::error_weight_;
        break;
      case 'm':
        out_ << static_cast<int64_t>(static_cast<uint64_t>(Results::total_weight_) +
                                     static_cast<uint64_t>(Results::error_weight_));
        break;
      case 'v':
        out_ << Results::void_weight_;
        break;
      case 'a':
        out_ << static_cast<int64_t>(static_cast<uint64_t>(Results::total_weight_) +
                                     static_cast<uint64_t>(Results::error_weight_) +
                                     static_cast<uint64_t>(Results::void_weight_));
        break;
      case 'y':
        out_ << Results::true_count_;
        break;
      case 'z':
        out_ << Results::false_count_;
        break;
      case 't':
        out_ << Results::true_weight_;
        break;
      case 'f':
        out_ << Results::false_weight_;
        break;
      default:
        out_ << Results::distribution_.size();
        break;
    }
  }

  // One code; the cursor stands on the character after "%".
  void write_output_code(size_t& p, size_t end, Output_Walk& walk, bool enabled) {
    const char c = lower_output_char(text_[p++]);
    const auto put = [&](const auto& value) {
      if (enabled) out_ << value;
    };
    switch (c) {
      case '%':
        put('%');
        return;
      case '^':
        put('\'');
        return;
      case '*':
        put('"');
        return;
      case '_':
        put(' ');
        return;
      case '|':
        put('\n');
        return;
      case '/':
        return;
      case '"':
      case '\'': {
        const size_t close = text_.find(c, p);
        if (enabled) out_ << text_.substr(p, close - p);
        p = close + 1;
        return;
      }
      case '(': {
        const size_t close = p + output_item_lengths_[walk.length++];
        while (p < close) write_output_field(p, close, walk, enabled);
        p = close + 1;
        return;
      }
      case '[':
        write_integer_output(walk, enabled, false);
        --p;
        skip_bracketed(p, walk);
        return;
      case '{':
        write_list_output(walk, enabled, false);
        --p;
        skip_bracketed(p, walk);
        return;
      case '~':
        write_typed_output(p, walk, enabled);
        return;
      case 'a': {
        const auto [k1, k2] = take_digits(p, end);
        put(clamp_to_list_length(k1, k2));
        return;
      }
      case 'b':
      {
        const uint64_t k = take_digit(p);
        if (enabled) write_real(out_, real_constants_[k], false);
        return;
      }
      case 'x':
      {
        const uint64_t k = take_digit(p);
        if (enabled) write_real(out_, real_variables_[k], false);
        return;
      }
      case 'c':
        put(integer_constants_[take_digit(p)]);
        return;
      case 'r':
        if (lower_at(p, end) == 'q') {
          ++p;
          if (enabled) {
            std::string label;
            print_real_array(out_, label, false);
          }
          return;
        }
        put(integer_variables_[take_digit(p)]);
        return;
      case 'q':
        if (enabled) {
          std::string label;
          print_array(out_, label, false);
        }
        return;
      case 'e': {
        const auto [k1, k2] = take_digits(p, end);
        if (enabled) out_ << output_list_element(list_variables_[k1], integer_variables_[k2]);
        return;
      }
      case 'i': {
        const auto [k1, k2] = take_digits(p, end);
        if (enabled) out_ << output_list_element(list_constants_[k1], integer_variables_[k2]);
        return;
      }
      case 'k':
        put(list_constants_[take_digit(p)].size());
        return;
      case 's':
        put(list_variables_[take_digit(p)].size());
        return;
      case 'u': {
        const uint64_t k = take_digit(p);
        if (enabled) write_braced_list(out_, list_constants_[k]);
        return;
      }
      case 'v': {
        const uint64_t k = take_digit(p);
        if (enabled) write_braced_list(out_, list_variables_[k]);
        return;
      }
      case 'w': {
        const auto [k1, k2] = take_digits(p, end);
        if (enabled) {
          const std::vector<int64_t>& list = list_variables_[k1];
          const int64_t n = clamp_to_list_length(k1, k2);
          print_number_list(out_, "", list.begin(), list.begin() + n, false);
        }
        return;
      }
      case 't':
        put(string_variables_[take_digit(p)]);
        return;
      case 'y':
        put(string_constants_[take_digit(p)]);
        return;
      case 'z': {
        const uint64_t k = take_digit(p);
        if (enabled && !array_store_.empty()) out_ << output_array_element(k);
        return;
      }
      case 'j':
        put(take_loop_value(p, end));
        return;
      case 'd': {
        const char d = lower_output_char(text_[p++]);
        if (!enabled) return;
        if (d == 't')
          out_ << time_string(0);
        else
          out_ << date_string(0, d == 'r');
        return;
      }
      case '#':
        write_statistic_code(p, end, enabled);
        return;
      case '?':
      case '!':
        write_condition_output(p, end, walk, enabled, c == '!');
        return;
      case '<':
        write_output_loop(p, end, walk, enabled);
        return;
      case '@':
        write_combine_output(p, end, walk, enabled);
        return;
      default:
        // The number codes and "%$" are refused by the scanner until their printers exist.
        ASSERT(false);
    }
  }
};

// Ends the user output: a block end when other output surrounds it, else a line end.
void end_user_output() {
  if (status_option_given() || any_output_requested(true) || Parameters::test_plus)
    end_output_block(true);
  else
    end_output_line();
}

}  // namespace

bool write_user_output() {
  user_output_printed_ = true;
  std::ostringstream text;
  std::ostream* const saved = current_output_;
  current_output_ = &text;
  counting_suspended_ = true;
  const auto finish = [&] {
    counting_suspended_ = false;
    current_output_ = saved;
    write_output(text.str());
    end_user_output();
  };
  try {
    User_Output_Printer printer(Parameters::output_text, text);
    printer.walk_all();
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return !text.str().empty();
}
