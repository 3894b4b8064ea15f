// The run's report on itself: settings, initial state, bounds, time and final counts.

#include "report_run.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_helpers.h"
#include "options.h"
#include "output_format.h"
#include "output_streams.h"
#include "random_numbers.h"
#include "real_arithmetic.h"
#include "results.h"
#include "state_file.h"
#include "store_printers.h"
#include "utilities.h"

namespace {

// An option shown in the settings list: its name, and whether it is in force in the plus form.
struct Run_Option_Entry {
  bool shown;
  bool plus;
  const char* name;
};

// The options in force, in the order the settings report lists them.
std::vector<Run_Option_Entry> run_option_entries() {
  using namespace Parameters;
  const bool nooptimise = nooptimise_minus || nooptimise_plus;
  return {
      {exact, !exact_minus, "exact"},
      {use_mersenne_, mersenne_plus, "mersenne"},
      {new_seeds && !new_seeds_plus, false, "new"},
      {finish, finish_plus, "finish"},
      {fatal, fatal_plus, "fatal"},
      {noinfinite, false, "noinfinite"},
      {probability, probability_plus, "probability"},
      {include, include_plus, "include"},
      {lscale, lscale_plus, "lscale"},
      {unweight, false, "unweight"},
      {dependent, false, "dependent"},
      {noreset, noreset_plus, "noreset"},
      {qnoreset, qnoreset_plus, "qnoreset"},
      {rqnoreset, rqnoreset_plus, "rqnoreset"},
      {nooptimise, !nooptimise_minus, "nooptimise"},
      {nofold, false, "nofold"},
      {nodebug, false, "nodebug"},
  };
}

// The text of the option expression of the kind and slot; empty when none was given.
const std::string* run_option_text(char kind, int64_t slot) {
  for (const Option_Expression& record : Parameters::option_expressions) {
    if (record.kind == kind && record.indexes.size() == 1 && record.indexes[0] == slot) return &record.text;
  }
  return nullptr;
}

// A text that is a whole number of option size (blanks around allowed), as a number.
bool run_literal_integer(const std::string& text, int64_t& value) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
  const char* end = text.data() + last + 1;
  const auto [stop, error] = std::from_chars(begin, end, value);
  return error == std::errc() && stop == end && value > -2147483648LL && value < 2147483648LL;
}

// Lines written with the label, then with the label blanked except its last three characters.
void print_labelled_texts(std::ostream& stream, std::string label, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    print_tabbed_text(stream, label, text);
    label.replace(0, label.size() - 3, label.size() - 3, ' ');
  }
}

void print_settings_lines(std::ostream& text) {
  using namespace Parameters;
  if (!seeds_text.empty()) text << "Seeds       - " << seeds_text << '\n';
  for (size_t i = 0; i < weight_texts.size(); ++i) {
    text << (i > 0 ? "              " : weight_texts.size() > 1 ? "Weights     - " : "Weight      - ")
         << weight_texts[i] << '\n';
  }
  if (xpool_plus) {
    text << "Pool size   - maximum factorial(n)\n";
  } else if (xpool) {
    text << "Pool size   - maximum pow(" << (pool_texts.empty() ? std::string() : pool_texts[0]) << ",n)\n";
  } else {
    for (size_t i = 0; i < pool_texts.size() && i < pool_second_texts.size(); ++i)
      text << "Pool size   - " << pool_texts[i] << ' ' << pool_second_texts[i] << '\n';
    for (const std::string& list : pool_list_texts) text << "Pool list   - " << list << '\n';
  }
  if (confidence_text != "95") text << "Confidence  = " << confidence_text << '\n';
  if (scale) print_scale_setting(text, "Scale       = ", false);
  if (pscale) print_scale_setting(text, "Prob scale  = ", true);
  if (fraction_limit != 0) write_real(text << "Fraction    = ", static_cast<double>(fraction_limit), false) << '\n';
  if (depth) text << "Recur depth = " << function_depth_limit_ << '\n';
  if (epsilon_set) write_real(text << "Epsilon     = ", epsilon_initial, false) << '\n';
  if (iterations_set) write_real(text << "Iterations  = ", static_cast<double>(iterations_initial), false) << '\n';
  bool first = true;
  for (const auto& [name, entry] : define_map) {
    text << (first ? "Definitions - " : "            - ") << name << " : " << entry.letter;
    for (const int64_t digit : entry.indexes) text << digit;
    text << '\n';
    first = false;
  }
  print_entity_definitions(text, "Constants   - ", "csuby", true);
  print_entity_definitions(text, "Variables   - ", "rvxt", true);
  std::vector<std::string> array_texts;
  for (const Option_Expression& record : option_expressions)
    if (record.kind == 'q') array_texts.push_back(record.text.empty() ? "empty" : record.text);
  print_labelled_texts(text, "Array       - ", array_texts);
  std::string reals;
  for (const Option_Expression& record : option_expressions) {
    if (record.kind == '^') reals += (reals.empty() ? "{" : ",") + record.text;
  }
  if (!reals.empty()) reals += '}';
  if (const std::string* real_text = run_option_text('z', 0)) reals = *real_text;
  if (!reals.empty()) print_tabbed_text(text, "Real array  - ", reals);
  print_entity_definitions(text, "Functions   - ", "fgmh", false);
  for (size_t i = 0; i < eval_texts.size(); ++i)
    print_tabbed_text(text, i < eval_values.size() && eval_values[i] != 0 ? "Eval list   - " : "Evaluate    - ",
                      eval_texts[i]);
  if (!filter_text.empty()) print_tabbed_text(text, filter_plus ? "+filter     - " : "-filter     - ", filter_text);
  if (!string_text.empty()) print_tabbed_text(text, "String      - ", string_text);
  if (!output_text.empty()) print_tabbed_text(text, "Output      - ", output_text);
  if (!expression_text.empty()) {
    print_tabbed_text(text, "Expression  - ", expression_text);
  } else if (!load_state_file_name.empty()) {
    print_tabbed_text(text, "State file  - ", load_state_file_name);
  }
  if (!evaluations_text.empty()) {
    if (!second_number_text.empty()) {
      print_tabbed_text(text, "Numbers     - ", evaluations_text + " " + second_number_text);
    } else {
      print_tabbed_text(text, "Number      - ", evaluations_text);
    }
  }
}

}  // namespace

void print_entity_definitions(std::ostream& stream, const std::string& label, const std::string& letters,
                              bool letter_shown) {
  std::string shown_label = label;
  for (const Option_Expression& record : Parameters::option_expressions) {
    if (letters.find(record.kind) == std::string::npos || record.indexes.empty()) continue;
    std::string column = shown_label;
    if (letter_shown) {
      column += record.kind + std::to_string(record.indexes[0]);
      if (!record.text.empty()) column += " : ";
    }
    print_tabbed_text(stream, column, record.text.empty() ? " is removed" : record.text);
    shown_label.replace(0, shown_label.size() - 3, shown_label.size() - 3, ' ');
  }
}

void print_scale_setting(std::ostream& stream, const std::string& label, bool probability) {
  const int64_t first_slot = probability ? 2 : 0;
  const std::string* numerator_text = run_option_text('n', first_slot);
  const std::string* denominator_text = run_option_text('n', first_slot + 1);
  const std::string top = numerator_text ? *numerator_text : std::string("1");
  const std::string bottom = denominator_text ? *denominator_text : std::string("1");
  int64_t n = 0, d = 0;
  if (run_literal_integer(top, n) && run_literal_integer(bottom, d) && n != 0 && d != 0) {
    const int64_t divisor = std::gcd(n, d);
    n /= divisor;
    d /= divisor;
    if (d < 0) {
      n = -n;
      d = -d;
    }
    stream << label << n;
    if (d != 1) stream << '/' << d << " = " << static_cast<double>(n) / static_cast<double>(d);
  } else {
    stream << label << top << " / " << bottom;
  }
  stream << '\n';
}

void print_options_report() {
  using namespace Parameters;
  if (!summary) return;
  print_header_once();
  end_output_block(true);
  std::ostringstream text;
  std::string names;
  for (const Run_Option_Entry& entry : run_option_entries()) {
    if (!entry.shown) continue;
    if (!names.empty()) names += ' ';
    names += (entry.plus ? "+" : "-") + std::string(entry.name);
  }
  if (!names.empty()) print_tabbed_text(text, "Options     - ", names);
  print_settings_lines(text);
  if (text.tellp() <= 0) return;
  text << '\n';
  write_output(text.str(), false);
}

void print_status_report(int64_t n) {
  using namespace Parameters;
  if (!summary_plus && !new_seeds_plus && !seeds_plus) return;
  end_output_block(true);
  std::ostringstream text;
  if (!random_seeds_.empty()) {
    text << "Seeds       - ";
    print_number_list(text, "", random_seeds_.begin(), random_seeds_.end(), false);
    text << '\n';
  }
  if (summary_plus) {
    if (pool_size > 1) text << "Pool        = " << pool_size << '\n';
    std::string label = "Constants   - ";
    print_constants(text, label);
    label = "Variables   - ";
    print_variables(text, label, false);
    label = "Array       = ";
    print_array_named(text, label);
    label = "Real array  = ";
    print_real_array_named(text, label);
    if (n > 0) {
      const int64_t planned = exact ? Results::planned_weight_ : 0;
      if (planned != 0 && planned != n) {
        text << "Evaluations = " << n << "\nResults     = " << planned << '\n';
      } else {
        text << "Results     = " << n << '\n';
      }
    }
  }
  if (text.tellp() <= 0) return;
  text << '\n';
  write_output(text.str(), false);
}

int64_t print_min_max() {
  const Expression& main = *main_expression();
  const Exit_Bounds exits = main.exit_bounds();
  int64_t low = 0, high = 0;
  if (main.never_returns()) {
    const bool empty = exits.second < exits.first;
    low = empty ? Results::NONE : exits.first;
    high = empty ? Results::INFINITE : exits.second;
  } else {
    low = std::min(main.lower_bound(), exits.first);
    high = std::max(main.upper_bound(), exits.second);
  }
  Results::set_loose_bounds(low, high);
  ASSERT(low <= high);
  if (Parameters::limits) {
    end_output_block(true);
    std::ostringstream text;
    if (low == high) {
      text << "Minimum value = " << low << '\n';
      text << "Maximum value = " << high << '\n';
    } else {
      if (low == Results::NONE) {
        text << "Minimum value is unknown.\n";
      } else {
        text << "Minimum value >= " << low << '\n';
      }
      if (high == Results::INFINITE) {
        text << "Maximum value is unknown.\n";
      } else {
        text << "Maximum value <= " << high << '\n';
      }
    }
    text << '\n';
    write_output(text.str(), false);
  }
  return low;
}

void write_time_lines(std::ostream& stream, int64_t s, double p) {
  using namespace Parameters;
  const bool seconds_only = seconds && !seconds_plus;
  stream << "Time           = " << s << (s == 1 ? " second.\n" : " seconds.\n") << "Processor time";
  if (seconds_plus) stream << " = " << p << " seconds";
  if (seconds_only) {
    stream << " = " << p << " seconds.\n";
    return;
  }
  static constexpr std::pair<double, const char*> units[] = {{86400, " days"}, {3600, " hours"}, {60, " minutes"}};
  for (const auto& [size, name] : units) {
    if (p >= size) {
      stream << " = " << p / size << name << ".\n";
      return;
    }
  }
  if (p < 0.001) {
    stream << " = " << p * 1000000 << " microseconds.\n";
  } else if (p < 1) {
    stream << " = " << p * 1000 << " milliseconds.\n";
  } else if (seconds_plus) {
    stream << ".\n";
  } else {
    stream << " = " << p << " seconds.\n";
  }
}

void print_time() {
  const bool from_start = Parameters::time_plus;
  std::ostringstream text;
  write_time_lines(text, elapsed_seconds(from_start, from_start), processor_seconds(from_start, from_start));
  write_output(text.str(), false);
  end_output_block(true);
}

void print_final_counts(bool terminated) {
  using namespace Parameters;
  if (!terminated && random_report) {
    write_output("Number of random numbers   = " + std::to_string(random_get_count()) + "\n\n", false);
  }
  if (time_plus) {
    end_output_block(true);
    print_time();
  }
  if (!terminated && lines) {
    const uint64_t count = main_lines_ + (lines_plus ? 0 : other_lines_);
    write_output("Number of output lines     = " + std::to_string(count) + "\n\n", false);
  }
}
