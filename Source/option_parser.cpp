// Option recognition, the option matchers, the argument readers and the option handlers.
#include "option_parser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "integer_arithmetic.h"
#include "options.h"
#include "options_check.h"
#include "output_format.h"
#include "output_streams.h"
#include "real_arithmetic.h"
#include "option_defines.h"
#include "utilities.h"

using namespace Parameters;

// ---- Messages ----

std::string invalid_option_message(std::string_view name) { return "Invalid option " + std::string(name) + "."; }
std::string incomplete_option_message(std::string_view option) {
  return "Incomplete option " + std::string(option) + ".";
}
std::string repeated_option_message(std::string_view option) {
  return "Repeated option " + std::string(option) + ".";
}
std::string unknown_option_message(std::string_view name) { return "Unknown option " + std::string(name) + "."; }
std::string related_option_message(std::string_view name) {
  return "Repeated or related option " + std::string(name) + ".";
}
std::string invalid_character_message(std::string_view parameter) {
  std::string shown;
  for (char c : parameter) {
    if (!std::iscntrl(static_cast<unsigned char>(c))) shown += c;
  }
  return "Invalid character in parameter " + shown + ".";
}
std::string invalid_string_message(std::string_view text, std::string_view option) {
  return "Invalid string " + std::string(text) + " in option " + std::string(option) + ".";
}
std::string invalid_escape_message(std::string_view option) {
  return "Invalid escape sequence in option " + std::string(option) + ".";
}
std::string invalid_number_message(std::string_view text, std::string_view option) {
  return "Invalid number " + std::string(text) + " in option " + std::string(option) + ".";
}
std::string invalid_confidence_message(std::string_view text, std::string_view option) {
  return "Invalid confidence level " + std::string(text) + " in option " + std::string(option) + ".";
}
std::string invalid_definition_message(std::string_view option) {
  return "Invalid definition option " + std::string(option) + ".";
}
std::string invalid_keyword_message(std::string_view text, std::string_view option) {
  return "Invalid keyword " + std::string(text) + " in option " + std::string(option) + ".";
}

namespace {

// Moves the cursor by the step (onto the option) and throws the message built from the option.
template <class Message>
[[noreturn]] void fail_at(Parameter_Cursor& cursor, std::ptrdiff_t step, Message message) {
  cursor += step;
  throw std::runtime_error(message(*cursor));
}

// The option just taken, as typed: the parameter before the cursor.
const std::string& taken(const Parameter_Cursor& cursor) { return *(cursor - 1); }
bool taken_minus(const Parameter_Cursor& cursor) { return taken(cursor)[0] == '-'; }

// Reads a text argument in printable mode; the step leads back to the option.
std::string text_argument(Parameter_List& parameters, Parameter_Cursor& cursor, std::ptrdiff_t step,
                          bool printable = true) {
  std::string text;
  take_argument(text, parameters.end(), cursor, printable, step);
  return text;
}

void append_expression(char kind, std::vector<std::int64_t> slots, std::string text) {
  option_expressions.push_back(Option_Expression{kind, std::move(slots), std::move(text)});
}

// A 32-bit decimal as strtol reads it: leading blanks, an optional sign, digits, nothing after.
bool convert_integer(const std::string& text, std::int64_t& value) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > 2147483648) return false;
  }
  value = negative ? -magnitude : magnitude;
  return value <= 2147483647;
}

// The parameter files whose lines are now in the parameter list, with the span of positions
// their lines took, so that a file that names itself (directly or through others) is refused
// instead of being inserted for ever.
struct Inserted_File {
  std::string identity;
  std::ptrdiff_t begin;
  std::ptrdiff_t end;
};
std::vector<Inserted_File> inserted_files;

// Keeps the spans in step when the parameter at the position is replaced by `added` others.
void note_replacement(std::ptrdiff_t position, std::ptrdiff_t removed, std::ptrdiff_t added) {
  const std::ptrdiff_t shift = added - removed;
  for (Inserted_File& file : inserted_files) {
    if (file.begin <= position && position < file.end) {
      file.end += shift;
    } else if (file.begin > position) {
      file.begin += shift;
      file.end += shift;
    }
  }
}

std::string file_identity(const std::string& name) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(name, error);
  return error ? name : path.string();
}

// The option classes: which logicals of the summary a recognised option sets.
constexpr unsigned USEFUL_ALONE = 1;
constexpr unsigned NEEDS_EXPRESSION = 2;
constexpr unsigned REPORTS_RESULTS = 4;
constexpr unsigned NEEDS_COUNT = 8;
constexpr unsigned EVALUATION_OUTPUT = 16;
constexpr unsigned COUNT_FREE = 32;
constexpr unsigned NON_STATUS = 64;
constexpr unsigned INITIAL_OUTPUT = 128;
constexpr unsigned SAVES_STATE = 256;
constexpr unsigned REPORT_CLASS = NEEDS_EXPRESSION | REPORTS_RESULTS | NEEDS_COUNT | EVALUATION_OUTPUT | NON_STATUS;
constexpr unsigned TEST_CLASS = REPORT_CLASS | INITIAL_OUTPUT;
constexpr unsigned SUMMARY_CLASS = USEFUL_ALONE | NON_STATUS | INITIAL_OUTPUT;
constexpr unsigned BEHAVIOUR_CLASS = NON_STATUS;
constexpr unsigned DEFINITION_CLASS = USEFUL_ALONE | NON_STATUS;
constexpr unsigned STATUS_CLASS = USEFUL_ALONE | INITIAL_OUTPUT;
constexpr unsigned NEUTRAL_CLASS = 0;
constexpr unsigned NO_MATCH = 0x10000;

void apply_class(Option_Summary& summary, unsigned bits) {
  summary.useful_alone |= (bits & USEFUL_ALONE) != 0;
  summary.needs_expression |= (bits & NEEDS_EXPRESSION) != 0;
  summary.reports_results |= (bits & REPORTS_RESULTS) != 0;
  summary.needs_count |= (bits & NEEDS_COUNT) != 0;
  summary.evaluation_output |= (bits & EVALUATION_OUTPUT) != 0;
  summary.count_free |= (bits & COUNT_FREE) != 0;
  summary.non_status_options |= (bits & NON_STATUS) != 0;
  summary.initial_output |= (bits & INITIAL_OUTPUT) != 0;
  summary.saves_state |= (bits & SAVES_STATE) != 0;
}

// A pair with its short alias: the long name first, both with the same guard and plus flag.
bool match_pair_or_alias(Parameter_Cursor& cursor, std::string_view base, std::string_view alias, bool& guard,
                         bool& plus, bool related = false) {
  return match_option_pair(cursor, base, guard, plus, related) ||
         match_option_pair(cursor, alias, guard, plus, related);
}

bool match_flag_or_alias(Parameter_Cursor& cursor, std::string_view name, std::string_view alias, bool& guard,
                         bool related = false) {
  return match_flag_option(cursor, name, guard, related) || match_flag_option(cursor, alias, guard, related);
}

// -samples and +samples with the format of the sample texts.
bool take_samples_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (match_flag_option(cursor, "-samples", samples, true)) return true;
  if (!match_flag_option(cursor, "+samples", samples, true)) return false;
  samples_plus = true;
  std::string format = text_argument(parameters, cursor, -1, false);
  const std::string argument = format;
  unescape_argument(format, cursor, true, true, -2);
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = format.find('\t', start);
    fields.push_back(format.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (fields.size() == 1) {
    if (format.size() == 3) {
      sample_format_1 = format.substr(0, 1);
      sample_format_2 = format.substr(1, 1);
      sample_format_3 = format.substr(2, 1);
    } else if (format.size() == 2) {
      sample_format_2 = format.substr(0, 1);
      sample_format_3 = format.substr(1, 1);
    } else {
      sample_format_2 = format;
    }
  } else if (fields.size() == 2) {
    sample_format_1.clear();
    sample_format_2 = fields[0];
    sample_format_3 = fields[1];
  } else if (fields.size() <= 5) {
    std::string* texts[] = {&sample_format_1, &sample_format_2, &sample_format_3, &sample_format_4,
                            &sample_format_5};
    for (std::size_t i = 0; i < fields.size(); ++i) *texts[i] = fields[i];
  } else {
    fail_at(cursor, -2, [&](const std::string& option) { return invalid_string_message(argument, option); });
  }
  return true;
}

// -all, +all, -a, +a: the statistics and the three histograms at once.
bool take_all_option(Parameter_Cursor& cursor) {
  bool guard = statistics || histogram || cumulative || rcumulative;
  bool plus = false;
  if (!match_pair_or_alias(cursor, "all", "a", guard, plus, true)) return false;
  statistics = histogram = cumulative = rcumulative = true;
  if (plus) statistics_plus = true;
  return true;
}

// -test and -x: every per-evaluation report at once.
bool take_test_option(Parameter_Cursor& cursor) {
  bool guard = evaluations || samples || weights || variables || array || rarray || pool_info;
  if (!match_flag_or_alias(cursor, "-test", "-x", guard, true)) return false;
  test = evaluations = samples = weights = variables = variables_plus = array = rarray = rarray_plus = pool_info =
      true;
  return true;
}

// A file option pair: the name of the file and the plus mark.
bool take_file_option(Parameter_List& parameters, Parameter_Cursor& cursor, std::string_view base,
                      std::string& name, bool& plus) {
  bool guard = !name.empty();
  if (!match_option_pair(cursor, base, guard, plus, false)) return false;
  std::string file = text_argument(parameters, cursor, -1, false);
  if (nofiles) fail_at(cursor, -2, invalid_option_message);
  name = file;
  return true;
}

// Tries every option in the order of recognition; returns the class bits of the option taken,
// or NO_MATCH.
unsigned recognise_option(Option_Summary& summary, Parameter_List& parameters, Parameter_Cursor& cursor,
                          bool from_command_file, std::int64_t& expression_index, bool& seeding) {
  auto pair = [&](std::string_view base, bool& setting, bool& plus, bool related = false) {
    return match_option_pair(cursor, base, setting, plus, related);
  };
  auto flag = [&](std::string_view name, bool& setting, bool related = false) {
    return match_flag_option(cursor, name, setting, related);
  };
  Parameter_List& p = parameters;
  Parameter_Cursor& c = cursor;

  // Report class.
  if (take_samples_option(p, c) || take_all_option(c) ||
      match_pair_or_alias(c, "statistics", "s", statistics, statistics_plus) ||
      pair("errors", errors, errors_plus) || pair("void", void_results, void_results_plus) ||
      flag("-messages", messages) || match_pair_or_alias(c, "histogram", "h", histogram, histogram_plus) ||
      match_pair_or_alias(c, "cumulative", "c", cumulative, cumulative_plus) ||
      match_pair_or_alias(c, "rcumulative", "r", rcumulative, rcumulative_plus) || take_quantile_option(p, c) ||
      match_flag_or_alias(c, "-table", "-t", table) || match_flag_or_alias(c, "+table", "+t", table_plus) ||
      match_pair_or_alias(c, "bayes_stats", "b", bayes_stats, bayes_stats_plus) || flag("-cover", cover) ||
      match_option_pair_split(c, "bursts", bursts_minus, bursts_plus) || take_corr_option(p, c) ||
      take_chi_option(p, c) || take_ks_option(p, c) || take_plists_option(p, c) ||
      match_pair_or_alias(c, "lists", "l", lists, lists_plus) ||
      match_pair_or_alias(c, "list_stats", "ls", list_stats, list_stats_plus) || flag("-lists_chi", lists_chi) ||
      take_real_all_option(p, c) || match_pair_or_alias(c, "real_stats", "rs", real_stats, real_stats_plus) ||
      take_real_histogram_options(p, c) || take_progress_option(p, c) || flag("+pool_info", pool_info_plus)) {
    return REPORT_CLASS;
  }

  // Test class.
  if (take_test_option(c) || flag("-evaluations", evaluations, true) ||
      pair("variables", variables, variables_plus, true) || flag("-array", array, true) ||
      pair("rarray", rarray, rarray_plus, true) || flag("-weights", weights, true) ||
      flag("-pool_info", pool_info) || take_string_option(p, c)) {
    return TEST_CLASS;
  }

  if (match_flag_or_alias(c, "+test", "+x", test_plus, true)) {
    return USEFUL_ALONE | REPORTS_RESULTS | NEEDS_COUNT | EVALUATION_OUTPUT | COUNT_FREE | NON_STATUS |
           INITIAL_OUTPUT;
  }
  if (match_pair_or_alias(c, "numbers", "n", numbers, numbers_plus)) {
    return NEEDS_EXPRESSION | REPORTS_RESULTS | NEEDS_COUNT | NON_STATUS | INITIAL_OUTPUT |
           (taken_minus(c) ? COUNT_FREE : EVALUATION_OUTPUT);
  }
  if (flag("-limits", limits)) {
    return NEEDS_EXPRESSION | REPORTS_RESULTS | COUNT_FREE | NON_STATUS | INITIAL_OUTPUT;
  }
  if (pair("trace", trace, trace_plus) || pair("parse", parse, parse_plus)) {
    return REPORTS_RESULTS | COUNT_FREE | NON_STATUS | INITIAL_OUTPUT | (taken_minus(c) ? NEEDS_EXPRESSION : 0);
  }
  if (match_pair_or_alias(c, "time", "@", Parameters::time, time_plus)) {
    return REPORTS_RESULTS | NEEDS_COUNT | EVALUATION_OUTPUT | NON_STATUS | INITIAL_OUTPUT |
           (taken_minus(c) ? NEEDS_EXPRESSION : USEFUL_ALONE | COUNT_FREE);
  }
  if (pair("lines", lines, lines_plus)) {
    return NON_STATUS | INITIAL_OUTPUT |
           (taken_minus(c) ? COUNT_FREE
                           : USEFUL_ALONE | NEEDS_EXPRESSION | REPORTS_RESULTS | NEEDS_COUNT | EVALUATION_OUTPUT);
  }
  if (pair("traceopt", traceopt, traceopt_plus)) {
    return REPORTS_RESULTS | COUNT_FREE | NON_STATUS | (taken_minus(c) ? NEEDS_EXPRESSION : 0);
  }
  if (take_output_option(p, c)) {
    return USEFUL_ALONE | REPORTS_RESULTS | EVALUATION_OUTPUT | NON_STATUS | INITIAL_OUTPUT;
  }
  if (pair("parameters", Parameters::parameters, parameters_plus) || pair("summary", Parameters::summary, summary_plus) ||
      pair("start", start, start_plus) || flag("-echo", echo) || flag("-random", random_report)) {
    return SUMMARY_CLASS;
  }
  if (take_state_file_option(p, c)) return SAVES_STATE;

  // Behaviour class.
  if (take_sample_file_option(p, c) || take_csv_file_option(p, c) || take_read_file_option(p, c) ||
      take_exact_option(p, c) || pair("noexact", noexact, noexact_plus) || take_pool_option(p, c) ||
      take_xpool_option(p, c) || pair("finish", finish, finish_plus) || pair("fatal", fatal, fatal_plus) ||
      take_filter_option(p, c) || take_scale_option(p, c) || take_weight_option(p, c) ||
      take_probability_option(p, c) || flag("-dependent", dependent) || flag("-unweight", unweight) ||
      take_pscale_option(p, c) || match_pair_or_alias(c, "include", "i", include, include_plus) ||
      take_bayes_option(p, c) || pair("lscale", lscale, lscale_plus) ||
      flag("-lformat", lformat_minus, lformat_plus) || flag("+lformat", lformat_plus, lformat_minus) ||
      take_fraction_option(p, c) || take_odds_option(p, c) || take_confidence_option(p, c) ||
      take_precision_option(p, c) || match_pair_or_alias(c, "nogaps", "ng", nogaps, nogaps_plus) ||
      take_range_option(p, c) || take_graph_options(p, c) || take_graph_scale_option(p, c) ||
      take_real_mean_option(p, c) || match_flag_or_alias(c, "-centre", "-z", centre) || take_depth_option(p, c) ||
      take_sample_weights_option(p, c) || pair("novoid", novoid, novoid_plus) || take_names_option(p, c) ||
      take_lists_limit_option(p, c) || take_real_bin_option(p, c) || pair("seconds", seconds, seconds_plus) ||
      pair("noreset", noreset, noreset_plus) || pair("qnoreset", qnoreset, qnoreset_plus) ||
      pair("rqnoreset", rqnoreset, rqnoreset_plus) || flag("-parseopt", parseopt) ||
      match_option_pair_split(c, "nooptimise", nooptimise_minus, nooptimise_plus) || flag("-nofold", nofold) ||
      match_option_pair_split(c, "no", nooptimise_minus, nooptimise_plus) || flag("-nodebug", nodebug) ||
      take_array_initial_option(p, c) || take_real_array_initial_option(p, c) || take_define_option(p, c) ||
      take_defined_name_option(p, c) || take_epsilon_option(p, c) || take_iterations_option(p, c)) {
    return BEHAVIOUR_CLASS;
  }
  if (take_random_options(p, c, seeding)) {
    return BEHAVIOUR_CLASS | (new_seeds_plus || seeds_plus ? INITIAL_OUTPUT : 0);
  }

  // Definition class.
  if (take_definition_option(p, c) || take_function_declaration_option(p, c) || take_eval_option(p, c))
    return DEFINITION_CLASS;

  // Status class.
  if (match_flag_or_alias(c, "-version", "-v", version) || pair("size", size, size_plus) || flag("-help", help) ||
      take_use_option(p, c) || take_options_option(p, c) || take_date_option(p, c) ||
      take_func_key_option(p, c) || flag("-keywords", keywords) ||
      take_verify_option(p, c, summary.valid_names, summary.invalid_names) || flag("-examples", examples) ||
      flag("-letters", letters) || take_codes_option(p, c) || take_title_option(p, c)) {
    return STATUS_CLASS;
  }

  // Neutral class.
  if (take_stderr_option(p, c) || take_nofiles_option(p, c) ||
      take_param_file_option(p, c, from_command_file, expression_index) || take_out_file_option(p, c) ||
      flag("-expand", expand) || take_noeval_option(p, c) ||
      match_pair_or_alias(c, "noerrors", "ne", noerrors, noerrors_plus) ||
      match_flag_or_alias(c, "-nowarnings", "-nw", nowarnings) || match_flag_or_alias(c, "-flush", "-f", flush) ||
      flag("-noinfinite", noinfinite) || take_wrap_option(p, c) || flag("-trim", trim) || flag("-noread", noread) ||
      flag("-noprompt", noprompt, true) || take_nodepth_option(p, c)) {
    return NEUTRAL_CLASS;
  }
  return NO_MATCH;
}

// Combined short options: "--hs" stands for "-h" and "-s", "--a+s" for "-a" and "+s".
bool split_combined_options(const std::string& parameter, std::vector<std::string>& options) {
  if (parameter.size() < 3 || parameter[0] != '-' || (parameter[1] != '-' && parameter[1] != '+')) return false;
  if (parameter.back() == '-' || parameter.back() == '+') return false;
  const std::string_view minus_letters = "abcdefghilmnprstvxyz$%@";
  const std::string_view plus_letters = "abcdefghilnprstxy@";
  char sign = parameter[1];
  options.clear();
  for (std::size_t i = 2; i < parameter.size(); ++i) {
    const char c = parameter[i];
    if (c == '-' || c == '+') {
      sign = c;
      continue;
    }
    if ((sign == '-' ? minus_letters : plus_letters).find(c) == std::string_view::npos) return false;
    options.push_back(std::string{sign, c});
  }
  return true;
}

}  // namespace

// ---- Matchers ----

bool match_flag_option(Parameter_Cursor& cursor, std::string_view name, bool& guard, bool related) {
  if (*cursor != name) return false;
  if (guard) throw std::runtime_error(related ? related_option_message(name) : repeated_option_message(name));
  ++cursor;
  guard = true;
  return true;
}

bool match_option_pair(Parameter_Cursor& cursor, std::string_view base, bool& guard, bool& plus, bool related) {
  const std::string_view text = *cursor;
  if (text.size() != base.size() + 1 || text.substr(1) != base) return false;
  if (match_flag_option(cursor, "-" + std::string(base), guard, related || plus)) return true;
  if (match_flag_option(cursor, "+" + std::string(base), guard, related || !plus)) {
    plus = true;
    return true;
  }
  return false;
}

bool match_option_pair_split(Parameter_Cursor& cursor, std::string_view base, bool& minus, bool& plus) {
  bool guard = minus || plus;
  if (match_flag_option(cursor, "-" + std::string(base), guard, plus)) {
    minus = true;
    return true;
  }
  if (match_flag_option(cursor, "+" + std::string(base), guard, minus)) {
    plus = true;
    return true;
  }
  return false;
}

// ---- Argument readers ----

bool is_null_option(std::string_view text) { return text == "--" || text == "+-" || text == "-!"; }

bool text_equals(std::string_view text, std::string_view constant) { return text == constant; }

std::string copy_argument(const std::string& text) {
  if (is_null_option(text)) throw std::runtime_error("Invalid null option.");
  return text;
}

void check_argument_characters(const std::string& text, bool printable) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (printable ? !std::isprint(byte) : std::iscntrl(byte) != 0) {
      throw std::runtime_error(invalid_character_message(text));
    }
  }
}

void take_argument(std::string& result, Parameter_Cursor end, Parameter_Cursor& cursor, bool printable,
                   std::ptrdiff_t step) {
  if (cursor == end || cursor->empty()) {
    fail_at(cursor, step, incomplete_option_message);
  }
  result = copy_argument(*cursor);
  ++cursor;
  check_argument_characters(result, printable);
}

std::int64_t read_integer_argument(Parameter_Cursor end, Parameter_Cursor& cursor, std::int64_t minimum) {
  std::string text;
  take_argument(text, end, cursor, true, -1);
  std::int64_t value = 0;
  if (!convert_integer(text, value) || value < minimum) {
    fail_at(cursor, -2, [&](const std::string& option) { return invalid_number_message(text, option); });
  }
  return value;
}

double read_real_argument(Parameter_Cursor end, Parameter_Cursor& cursor) {
  std::string text;
  take_argument(text, end, cursor, true, -1);
  errno = 0;
  char* stop = nullptr;
  const double value = std::strtod(text.c_str(), &stop);
  if (stop == text.c_str() || *stop != '\0' || errno == ERANGE) {
    fail_at(cursor, -2, [&](const std::string& option) { return invalid_number_message(text, option); });
  }
  return value;
}

void unescape_argument(std::string& text, Parameter_Cursor& cursor, bool line_breaks, bool tabs,
                       std::ptrdiff_t step) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (tabs && c == '%') {
      result += '\t';
      continue;
    }
    if (c != '\\') {
      result += c;
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == '\\') {
      result += '\\';
    } else if (next == '_') {
      result += ' ';
    } else if (next == '|' && line_breaks) {
      result += '\n';
    } else if (next == '%' && tabs) {
      result += '%';
    } else {
      fail_at(cursor, step, invalid_escape_message);
    }
    ++i;
  }
  text = std::move(result);
}

// ---- Handlers of options with arguments or related forms ----

bool take_quantile_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool fresh = false;
  if (!match_flag_option(cursor, "-quantile", fresh, false)) return false;
  const std::int64_t n = read_integer_argument(parameters.end(), cursor, 1);
  auto place = std::lower_bound(quantiles.begin(), quantiles.end(), n);
  if (place != quantiles.end() && *place == n) fail_at(cursor, -2, repeated_option_message);
  quantiles.insert(place, n);
  return true;
}

bool take_corr_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = corr_results != 0;
  if (!match_flag_option(cursor, "-corr", guard, false)) return false;
  corr_results = static_cast<std::uint64_t>(read_integer_argument(parameters.end(), cursor, 1));
  return true;
}

bool take_chi_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (match_flag_option(cursor, "-chi", chi, true)) return true;
  if (!match_flag_option(cursor, "+chi", chi, true)) return false;
  append_expression('o', {0}, text_argument(parameters, cursor, -1));
  append_expression('o', {1}, text_argument(parameters, cursor, -2));
  return true;
}

bool take_ks_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (match_flag_option(cursor, "-ks", ks, true)) {
    append_expression('o', {2}, text_argument(parameters, cursor, -1));
    return true;
  }
  if (!match_flag_option(cursor, "+ks", ks, true)) return false;
  append_expression('o', {3}, text_argument(parameters, cursor, -1));
  append_expression('o', {4}, text_argument(parameters, cursor, -2));
  return true;
}

bool take_plists_option(Parameter_List&, Parameter_Cursor& cursor) {
  bool guard = lists || lscale || lformat_minus || lformat_plus;
  const bool plus = *cursor == "+plists";
  if (!match_flag_option(cursor, "-plists", guard, true) && !match_flag_option(cursor, "+plists", guard, true)) {
    return false;
  }
  lists = lscale = lformat_minus = lformat_plus = true;
  if (plus) lscale_plus = true;
  return true;
}

bool take_real_all_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = real_stats || real_hist || real_cum || real_rcum;
  if (!match_pair_or_alias(cursor, "real_all", "ra", guard, real_stats_plus, true)) return false;
  append_expression('d', {0}, text_argument(parameters, cursor, -1));
  real_histogram_expression = real_stats = real_hist = real_cum = real_rcum = true;
  return true;
}

bool take_real_histogram_options(Parameter_List& parameters, Parameter_Cursor& cursor) {
  struct Histogram {
    std::string_view name;
    std::string_view alias;
    bool& given;
  };
  const Histogram histograms[] = {{"real_hist", "rh", real_hist}, {"real_cum", "rc", real_cum},
                                  {"real_rcum", "rr", real_rcum}};
  for (std::int64_t slot = 0; slot < 3; ++slot) {
    const Histogram& histogram = histograms[slot];
    bool fresh = false;
    if (!match_pair_or_alias(cursor, histogram.name, histogram.alias, histogram.given, fresh)) continue;
    if (taken_minus(cursor)) {
      append_expression('d', {slot}, text_argument(parameters, cursor, -1));
      real_histogram_expression = true;
    }
    return true;
  }
  return false;
}

bool take_real_bin_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_flag_or_alias(cursor, "-real_bin", "-rb", real_bin)) return false;
  append_expression('d', {3}, text_argument(parameters, cursor, -1));
  return true;
}

bool take_progress_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool minus = progress_steps != 0;
  bool plus = progress_steps != 0;
  bool guard = progress_steps != 0;
  if (!match_option_pair_split(cursor, "progress", minus, plus) && !match_option_pair(cursor, "$", guard, plus)) {
    return false;
  }
  progress_steps = taken_minus(cursor) ? 100 : static_cast<std::uint64_t>(read_integer_argument(parameters.end(), cursor, 1));
  return true;
}

bool take_string_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = !string_text.empty();
  if (!match_option_pair(cursor, "string", guard, string_plus)) return false;
  string_text = text_argument(parameters, cursor, -1);
  return true;
}

bool take_output_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = !output_text.empty();
  if (!match_pair_or_alias(cursor, "output", "o", guard, output_plus)) return false;
  output_text = text_argument(parameters, cursor, -1, false);
  return true;
}

bool take_filter_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = !filter_text.empty();
  if (!match_option_pair(cursor, "filter", guard, filter_plus)) return false;
  filter_text = text_argument(parameters, cursor, -1);
  return true;
}

bool take_title_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = !title_text.empty();
  bool plus = false;
  if (!match_option_pair(cursor, "title", guard, plus)) return false;
  std::string title = text_argument(parameters, cursor, -1, false);
  unescape_argument(title, cursor, true, false, -2);
  title_text = title;
  if (plus) print_header_once();
  return true;
}

bool take_sample_weights_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool plus = !sample_weights_text.empty();
  if (!match_option_pair(cursor, "sample_weights", sample_weights, plus)) return false;
  if (taken_minus(cursor)) return true;
  std::string format = text_argument(parameters, cursor, -1, false);
  unescape_argument(format, cursor, true, false, -2);
  sample_weights_text = format;
  return true;
}

bool take_names_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = !value_names.empty();
  bool plus = guard;
  if (!match_option_pair(cursor, "names", guard, plus)) return false;
  std::ptrdiff_t step = -2;
  if (!taken_minus(cursor)) {
    append_expression('a', {}, text_argument(parameters, cursor, -1));
    names_plus = true;
    step = -3;
  }
  std::string text = text_argument(parameters, cursor, step + 1);
  unescape_argument(text, cursor, false, false, step);
  // The separator is the most frequent punctuation character (the lowest code on a tie).
  std::size_t counts[256] = {};
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::ispunct(byte) && c != '_') ++counts[byte];
  }
  std::size_t separator = 0;
  for (std::size_t byte = 1; byte < 256; ++byte) {
    if (counts[byte] > counts[separator]) separator = byte;
  }
  value_names.clear();
  if (counts[separator] == 0) {
    value_names[0] = text;
    return true;
  }
  text += static_cast<char>(separator);
  std::int64_t value = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) != separator) continue;
    value_names[value++] = text.substr(start, i - start);
    start = i + 1;
  }
  build_name_values();
  return true;
}

void build_name_values() {
  open_value_names.clear();
  std::set<std::string> excluded;
  for (const auto& [value, given] : value_names) {
    std::string name = given;
    std::replace(name.begin(), name.end(), ' ', '_');
    const bool usable = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return c == '_' || std::isalpha(static_cast<unsigned char>(c));
    });
    if (!usable || excluded.count(name)) continue;
    if (open_value_names.count(name)) {
      open_value_names.erase(name);
      excluded.insert(name);
    } else if (std::any_of(option_expressions.begin(), option_expressions.end(),
                           [&](const Option_Expression& record) { return record.text == name; })) {
      excluded.insert(name);
    } else {
      open_value_names[name] = value;
    }
  }
}

bool take_exact_option(Parameter_List&, Parameter_Cursor& cursor) {
  bool fresh = false;
  if (!match_pair_or_alias(cursor, "exact", "e", exact, fresh)) return false;
  exact_minus = taken_minus(cursor);
  return true;
}

namespace {
void use_pool() {
  if (pool_size < 2) pool_size = 1;
}
}  // namespace

bool take_pool_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool minus = false;
  bool plus = false;
  if (!match_option_pair_split(cursor, "pool", minus, plus)) return false;
  if (xpool) fail_at(cursor, -1, related_option_message);
  if (minus) {
    pool_texts.push_back(text_argument(parameters, cursor, -1));
    pool_second_texts.push_back(text_argument(parameters, cursor, -2));
  } else {
    pool_list_texts.push_back(text_argument(parameters, cursor, -1));
  }
  use_pool();
  return true;
}

bool take_xpool_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_option_pair(cursor, "xpool", xpool, xpool_plus)) return false;
  if (taken_minus(cursor)) {
    pool_texts.push_back(text_argument(parameters, cursor, -1));
  } else {
    pool_size = largest_factorial();
  }
  use_pool();
  return true;
}

bool take_weight_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool fresh = false;
  if (!match_flag_option(cursor, "-weight", fresh, false)) return false;
  weight_texts.push_back(text_argument(parameters, cursor, -1));
  return true;
}

bool take_scale_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = scale || probability;
  if (!match_option_pair(cursor, "scale", guard, scale_plus, true)) return false;
  scale = true;
  append_expression('n', {0}, text_argument(parameters, cursor, -1));
  if (taken(cursor - 1) == "-scale") append_expression('n', {1}, text_argument(parameters, cursor, -2));
  return true;
}

bool take_probability_option(Parameter_List&, Parameter_Cursor& cursor) {
  if (!match_pair_or_alias(cursor, "probability", "p", probability, probability_plus)) return false;
  if (scale) fail_at(cursor, -1, invalid_option_message);
  return true;
}

bool take_pscale_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (match_flag_or_alias(cursor, "-percent", "-%", percent)) {
    if (pscale) fail_at(cursor, -1, invalid_option_message);
    return true;
  }
  bool guard = percent || pscale || odds;
  if (!match_option_pair(cursor, "pscale", guard, pscale_plus, true)) return false;
  pscale = true;
  append_expression('n', {2}, text_argument(parameters, cursor, -1));
  if (taken(cursor - 1) == "-pscale") append_expression('n', {3}, text_argument(parameters, cursor, -2));
  return true;
}

bool take_odds_option(Parameter_List&, Parameter_Cursor& cursor) {
  bool guard = odds || pscale;
  bool fresh = false;
  if (!match_pair_or_alias(cursor, "odds", "d", guard, fresh, true)) return false;
  odds = true;
  odds_minus = taken_minus(cursor);
  return true;
}

bool take_bayes_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_flag_option(cursor, "-bayes", bayes, false)) return false;
  append_expression('n', {4}, text_argument(parameters, cursor, -1));
  append_expression('n', {5}, text_argument(parameters, cursor, -2));
  return true;
}

bool take_fraction_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = fraction_limit > 0;
  if (!match_option_pair(cursor, "fraction", guard, fraction_plus)) return false;
  fraction_limit = read_integer_argument(parameters.end(), cursor, 1);
  return true;
}

bool take_confidence_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_flag_option(cursor, "-confidence", confidence, false)) return false;
  const double level = read_real_argument(parameters.end(), cursor);
  const std::string argument = taken(cursor);
  auto refuse = [&] {
    fail_at(cursor, -2, [&](const std::string& option) { return invalid_confidence_message(argument, option); });
  };
  // Written so that a level that is not a number is refused too.
  if (!(level >= 50 && level < 100)) refuse();
  std::string text = real_to_shortest_string(level);
  if (text.size() > 10) refuse();
  confidence_text = text;
  confidence_z = gauss_inverse_cdf(level / 200 + 0.5);
  confidence_alpha = 1 - level / 100;
  return true;
}

bool take_precision_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = precision_figures != 0 || precision_plus || fixed_figures != 0;
  if (match_flag_option(cursor, "-precision", guard, precision_plus)) {
    precision_figures = static_cast<std::uint64_t>(read_integer_argument(parameters.end(), cursor, 1));
    return true;
  }
  if (match_flag_option(cursor, "+precision", guard, precision_figures != 0)) {
    precision_plus = true;
    return true;
  }
  if (!match_option_pair(cursor, "fixed", guard, fixed_plus)) return false;
  fixed_figures = static_cast<std::uint64_t>(read_integer_argument(parameters.end(), cursor, 1));
  return true;
}

bool take_range_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_option_pair(cursor, "range", range, range_plus)) return false;
  append_expression('i', {0}, text_argument(parameters, cursor, -1));
  append_expression('i', {1}, text_argument(parameters, cursor, -2));
  return true;
}

bool take_graph_options(Parameter_List&, Parameter_Cursor& cursor) {
  bool fresh = false;
  if (!match_pair_or_alias(cursor, "graph", "g", graph, fresh) &&
      !match_pair_or_alias(cursor, "log_graph", "lg", log_graph, fresh)) {
    return false;
  }
  if (fresh) graph_plus = true;
  return true;
}

bool take_graph_scale_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = graph_scale > 0;
  if (!match_option_pair(cursor, "graph_scale", guard, graph_scale_plus)) return false;
  const double scale_value = read_real_argument(parameters.end(), cursor);
  // Written so that a scale that is not a finite number is refused too.
  if (!(std::isfinite(scale_value) && scale_value > 0)) fail_at(cursor, -2, invalid_option_message);
  if (!graph_bar_width_fits(scale_value, graph_scale_plus)) fail_at(cursor, -2, invalid_option_message);
  graph_scale = scale_value;
  return true;
}

bool take_real_mean_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool fresh = false;
  if (!match_flag_or_alias(cursor, "-real_mean", "-rm", fresh)) return false;
  const std::int64_t power = read_integer_argument(parameters.end(), cursor, -1);
  if (power > 2) fail_at(cursor, -2, invalid_option_message);
  if (std::find(real_mean_powers.begin(), real_mean_powers.end(), power) != real_mean_powers.end()) {
    fail_at(cursor, -2, repeated_option_message);
  }
  real_mean_powers.push_back(power);
  real_mean_given = true;
  return true;
}

bool take_lists_limit_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = lists_limit_count != 0 || lists_limit_probability != 0;
  if (match_flag_option(cursor, "-lists_limit", guard, lists_limit_probability != 0)) {
    lists_limit_count = static_cast<std::uint64_t>(read_integer_argument(parameters.end(), cursor, 1));
    return true;
  }
  if (!match_flag_option(cursor, "+lists_limit", guard, lists_limit_count != 0)) return false;
  std::string text = text_argument(parameters, cursor, -1);
  const bool percent_sign = !text.empty() && text.back() == '%';
  if (percent_sign) text.pop_back();
  if (!is_real_string(text)) fail_at(cursor, -2, invalid_option_message);
  double value = string_to_real(text, false);
  if (percent_sign) value /= 100;
  if (!(value > 0 && value <= 1)) fail_at(cursor, -2, invalid_option_message);
  lists_limit_probability = value;
  return true;
}

bool take_array_initial_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  const std::string& text = *cursor;
  if (text.size() < 2 || (text[0] != '-' && text[0] != '+') || (text[1] != 'q' && text[1] != 'Q')) return false;
  std::int64_t pairs = 0;
  if (text[0] == '-') {
    if (text.size() != 2) return false;
  } else {
    if (text.size() == 2) return false;
    for (std::size_t i = 2; i < text.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
      // Far more pairs than any parameter list holds fail as incomplete anyway.
      pairs = std::min<std::int64_t>(pairs * 10 + (text[i] - '0'), 1000000000);
    }
  }
  if (std::any_of(option_expressions.begin(), option_expressions.end(),
                  [](const Option_Expression& record) { return record.kind == 'q'; })) {
    throw std::runtime_error(related_option_message(text));
  }
  ++cursor;
  std::ptrdiff_t read = 0;
  auto argument = [&](bool list) {
    std::string value = text_argument(parameters, cursor, -(read + 1));
    ++read;
    if (list && value == "empty") value.clear();
    return value;
  };
  for (std::int64_t i = 1; i <= pairs; ++i) {
    append_expression('q', {2 * (pairs - i) + 1}, argument(false));
    append_expression('q', {2 * (pairs - i) + 2}, argument(true));
  }
  append_expression('q', {0}, argument(true));
  return true;
}

bool take_real_array_initial_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (match_flag_option(cursor, "-rq", rq, false)) {
    append_expression('z', {0}, text_argument(parameters, cursor, -1));
    return true;
  }
  if (!match_flag_option(cursor, "+rq", rq, false)) return false;
  std::string list = text_argument(parameters, cursor, -1);
  std::vector<std::string> elements;
  try {
    parse_braced_list(list, elements, "0", "Invalid real array.");
  } catch (const std::runtime_error&) {
    cursor -= 2;
    throw;
  }
  for (std::size_t k = 0; k < elements.size(); ++k) {
    append_expression('^', {static_cast<std::int64_t>(k)}, elements[k]);
  }
  return true;
}

bool take_epsilon_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_flag_option(cursor, "-epsilon", epsilon_set, false)) return false;
  const double value = read_real_argument(parameters.end(), cursor);
  if (!(value > 0 && value < 1)) fail_at(cursor, -2, invalid_option_message);
  epsilon = epsilon_initial = value;
  return true;
}

bool take_iterations_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_flag_option(cursor, "-iterations", iterations_set, false)) return false;
  iterations = iterations_initial = static_cast<std::uint64_t>(read_integer_argument(parameters.end(), cursor, 1));
  return true;
}

bool take_depth_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (nodepth || !match_flag_option(cursor, "-depth", depth, false)) return false;
  function_depth_limit_ = read_integer_argument(parameters.end(), cursor, 1);
  return true;
}

bool take_nodepth_option(Parameter_List&, Parameter_Cursor& cursor) {
  return !depth && match_flag_option(cursor, "-nodepth", nodepth, false);
}

bool take_wrap_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  if (!match_pair_or_alias(cursor, "wrap", "w", wrap, wrap_plus)) return false;
  wrap_width = static_cast<std::uint64_t>(read_integer_argument(parameters.end(), cursor, 50));
  return true;
}

bool take_eval_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool fresh = false;
  bool fresh_plus = false;
  if (!match_option_pair(cursor, "eval", fresh, fresh_plus)) return false;
  eval_values.push_back(fresh_plus ? 1 : 0);
  eval_texts.push_back(text_argument(parameters, cursor, -1));
  return true;
}

bool take_random_options(Parameter_List& parameters, Parameter_Cursor& cursor, bool& seeding) {
  if (match_pair_or_alias(cursor, "mersenne", "m", use_mersenne_, mersenne_plus)) {
    if (taken_minus(cursor)) return true;
    if (seeding) fail_at(cursor, -1, related_option_message);
    seeds_text = "{" + text_argument(parameters, cursor, -1) + "}";
    append_expression('p', {}, seeds_text);
    seeding = true;
    return true;
  }
  if (match_pair_or_alias(cursor, "new", "y", seeding, new_seeds_plus, true)) {
    new_seeds = true;
    return true;
  }
  if (!match_option_pair(cursor, "seeds", seeding, seeds_plus, true)) return false;
  seeds_text = text_argument(parameters, cursor, -1);
  append_expression('p', {}, seeds_text);
  return true;
}

// ---- Status, file and interface options ----

bool take_state_file_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = !state_file_name.empty();
  if (!match_flag_option(cursor, "-state_file", guard, false)) return false;
  std::string name = text_argument(parameters, cursor, -1, false);
  if (nofiles || noeval) fail_at(cursor, -2, invalid_option_message);
  state_file_name = name;
  return true;
}

bool take_sample_file_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  return take_file_option(parameters, cursor, "sample_file", sample_file_name, sample_file_plus);
}

bool take_csv_file_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  return take_file_option(parameters, cursor, "csv_file", csv_file_name, csv_file_plus);
}

bool take_read_file_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  return take_file_option(parameters, cursor, "read_file", read_file_name, read_file_plus);
}

bool take_out_file_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  return take_file_option(parameters, cursor, "out_file", out_file_name, out_file_plus);
}

bool take_nofiles_option(Parameter_List&, Parameter_Cursor& cursor) {
  if (!match_flag_option(cursor, "-nofiles", nofiles, false)) return false;
  if (param_file_used || !out_file_name.empty() || !sample_file_name.empty() || !read_file_name.empty() ||
      !csv_file_name.empty() || !load_state_file_name.empty() || !state_file_name.empty()) {
    close_files();
    clear_file_names();
    fail_at(cursor, -1, invalid_option_message);
  }
  return true;
}

bool take_noeval_option(Parameter_List&, Parameter_Cursor& cursor) {
  if (!match_flag_option(cursor, "-noeval", noeval, false)) return false;
  if (!state_file_name.empty()) fail_at(cursor, -1, invalid_option_message);
  return true;
}

bool take_stderr_option(Parameter_List&, Parameter_Cursor& cursor) {
  if (!Parameters::stdout && match_option_pair(cursor, "stderr", Parameters::stderr, stderr_plus)) return true;
  if (Parameters::stderr) return false;
  return match_flag_option(cursor, "-stdout", Parameters::stdout, false);
}

bool take_use_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool plus = false;
  if (!match_option_pair(cursor, "use", use, plus)) return false;
  if (!plus) {
    use_all = true;
    return true;
  }
  const std::string keyword = text_argument(parameters, cursor, -1);
  struct Group {
    std::string_view keyword;
    bool& flag;
  };
  const Group groups[] = {{"help", use_keyword_list}, {"status", use_status},   {"interface", use_interface},
                          {"file", use_file},         {"behave", use_behave},   {"summary", use_summary},
                          {"output", use_output},     {"change", use_change},   {"initial", use_initial},
                          {"define", use_define},     {"test", use_test},       {"short", use_short},
                          {"null", use_null}};
  for (const Group& group : groups) {
    if (group.keyword == keyword) {
      group.flag = true;
      return true;
    }
  }
  fail_at(cursor, -2, [&](const std::string& option) { return invalid_keyword_message(keyword, option); });
}

bool take_options_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool guard = !options_pattern.empty();
  if (match_flag_option(cursor, "-options", guard, false)) {
    options_pattern = text_argument(parameters, cursor, -1);
    return true;
  }
  return match_flag_option(cursor, "+options", options_plus, false);
}

bool take_date_option(Parameter_List&, Parameter_Cursor& cursor) {
  if (match_option_pair(cursor, "date", date, date_plus)) return true;
  if (!match_option_pair(cursor, "rdate", date, date_plus)) return false;
  rdate = true;
  return true;
}

bool take_func_key_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  const std::string option = *cursor;
  if (option.empty() || (option[0] != '-' && option[0] != '+')) return false;
  bool letters[4] = {};  // integer, list, real, string
  std::size_t i = 1;
  for (; i < option.size(); ++i) {
    const std::size_t kind = std::string_view("ilrs").find(option[i]);
    if (kind == std::string_view::npos) break;
    if (letters[kind]) return false;
    letters[kind] = true;
  }
  const std::string_view word = std::string_view(option).substr(i);
  if (word != "func" && word != "key") return false;
  if (func || key) throw std::runtime_error(related_option_message(option));
  const bool plus = option[0] == '+';
  if (word == "func") {
    func = true;
    func_plus = plus;
  } else {
    key = true;
    key_plus = plus;
  }
  if (!letters[0] && !letters[1] && !letters[2] && !letters[3]) letters[0] = letters[1] = letters[2] = letters[3] = true;
  func_integer = letters[0];
  func_list = letters[1];
  func_real = letters[2];
  func_string = letters[3];
  ++cursor;
  std::ptrdiff_t step = -1;
  if (word == "key") {
    key_text = text_argument(parameters, cursor, step);
    --step;
    if (!set_key_expression(key_text)) {
      fail_at(cursor, step, [&](const std::string& name) { return invalid_keyword_message(key_text, name); });
    }
    if (!plus) return true;
  }
  const std::string pattern = text_argument(parameters, cursor, step);
  std::string lowered = pattern;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lowered.find_first_not_of("abcdefghijklmnopqrstuvwxyz_?*") != std::string::npos) {
    fail_at(cursor, step - 1, [&](const std::string& name) { return invalid_string_message(pattern, name); });
  }
  func_pattern = lowered;
  return true;
}

bool take_verify_option(Parameter_List& parameters, Parameter_Cursor& cursor, std::vector<std::string>& valid,
                        std::vector<std::string>& invalid) {
  bool fresh = false;
  if (!match_flag_option(cursor, "-verify", fresh, false)) return false;
  const std::string name = text_argument(parameters, cursor, -1);
  std::vector<std::string>& names = is_valid_define_name(name) ? valid : invalid;
  if (std::find(names.begin(), names.end(), name) != names.end()) fail_at(cursor, -2, repeated_option_message);
  names.push_back(name);
  verify = true;
  return true;
}

bool take_codes_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  bool plus = !codes_text.empty();
  if (!match_option_pair(cursor, "codes", codes, plus)) return false;
  if (!taken_minus(cursor)) codes_text = text_argument(parameters, cursor, -1, false);
  return true;
}

bool take_param_file_option(Parameter_List& parameters, Parameter_Cursor& cursor, bool from_command_file,
                            std::int64_t& expression_index) {
  bool fresh = false;
  if (!match_flag_option(cursor, "-param_file", fresh, false)) return false;
  const std::ptrdiff_t position = cursor - 1 - parameters.begin();
  if (from_command_file || nofiles || (expression_index >= 0 && position + 1 >= expression_index)) {
    fail_at(cursor, -1, invalid_option_message);
  }
  param_file_used = true;
  const std::string name = text_argument(parameters, cursor, -1, false);
  std::ifstream file(name);
  if (!file.is_open()) {
    fail_at(cursor, -2, [&](const std::string& option) {
      return "Unable to open file " + name + " in option " + option + ".";
    });
  }
  // A file whose lines already surround this option names itself through the files between.
  const std::string identity = file_identity(name);
  for (const Inserted_File& inserted : inserted_files) {
    if (inserted.identity == identity && inserted.begin <= position && position < inserted.end) {
      fail_at(cursor, -2, invalid_option_message);
    }
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    for (char& c : line) {
      if (std::isspace(static_cast<unsigned char>(c))) c = ' ';
    }
    lines.push_back(line);
  }
  const auto added = static_cast<std::ptrdiff_t>(lines.size());
  parameters.erase(parameters.begin() + position, parameters.begin() + position + 2);
  parameters.insert(parameters.begin() + position, lines.begin(), lines.end());
  note_replacement(position, 2, added);
  inserted_files.push_back(Inserted_File{identity, position, position + added});
  if (expression_index >= 0) expression_index += added - 2;
  cursor = parameters.begin() + position;
  return true;
}

// ---- Recognition ----

std::map<std::string, std::string> init_short_options() {
  struct Alias {
    const char* alias;
    const char* name;
    bool both_signs;
  };
  static const Alias aliases[] = {
      {"a", "all", true},          {"b", "bayes_stats", true}, {"c", "cumulative", true},
      {"d", "odds", true},         {"e", "exact", true},       {"f", "flush", false},
      {"g", "graph", true},        {"h", "histogram", true},   {"i", "include", true},
      {"l", "lists", true},        {"lg", "log_graph", true},  {"ls", "list_stats", true},
      {"m", "mersenne", true},     {"n", "numbers", true},     {"ne", "noerrors", true},
      {"ng", "nogaps", true},      {"no", "nooptimise", true}, {"nw", "nowarnings", false},
      {"o", "output", true},       {"p", "probability", true}, {"r", "rcumulative", true},
      {"ra", "real_all", true},    {"rb", "real_bin", false},  {"rc", "real_cum", true},
      {"rh", "real_hist", true},   {"rm", "real_mean", false}, {"rr", "real_rcum", true},
      {"rs", "real_stats", true},  {"s", "statistics", true},  {"t", "table", true},
      {"v", "version", false},     {"w", "wrap", true},        {"x", "test", true},
      {"z", "centre", false},      {"%", "percent", false},    {"$", "progress", true},
      {"@", "time", true}};
  std::map<std::string, std::string> map;
  for (const Alias& entry : aliases) {
    map[std::string("-") + entry.alias] = std::string("-") + entry.name;
    if (entry.both_signs) map[std::string("+") + entry.alias] = std::string("+") + entry.name;
  }
  return map;
}

void parse_options(Option_Summary& summary, Parameter_List& parameters, Parameter_Cursor& cursor,
                   bool from_command_file, std::int64_t& expression_index) {
  summary = Option_Summary{};
  inserted_files.clear();
  if (cursor != parameters.end() && (*cursor == "-?" || *cursor == "+?")) {
    version = size = help = date = date_plus = true;
    if (*cursor == "+?") rdate = true;
    ++cursor;
    if (cursor != parameters.end()) fail_at(cursor, -1, invalid_option_message);
    return;
  }
  bool parity = false;
  bool seeding = false;
  for (;;) {
    if (cursor == parameters.end()) return;
    if (cursor->empty()) {
      ++cursor;
      continue;
    }
    std::vector<std::string> options;
    if (split_combined_options(*cursor, options)) {
      const std::ptrdiff_t position = cursor - parameters.begin();
      parameters.erase(cursor);
      parameters.insert(parameters.begin() + position, options.begin(), options.end());
      note_replacement(position, 1, static_cast<std::ptrdiff_t>(options.size()));
      if (expression_index > position) expression_index += static_cast<std::int64_t>(options.size()) - 1;
      cursor = parameters.begin() + position;
    }
    if (expand) {
      static const std::map<std::string, std::string> short_options = init_short_options();
      auto found = short_options.find(*cursor);
      if (found != short_options.end()) *cursor = found->second;
    }
    check_argument_characters(*cursor, true);
    bool after_null = false;
    while (cursor != parameters.end() && is_null_option(*cursor)) {
      if (*cursor == "-!") {
        ++cursor;
        if (cursor != parameters.end() && cursor->empty()) ++cursor;
        return;
      }
      if (*cursor == "+-") parity = !parity;
      ++cursor;
      after_null = true;
    }
    if (cursor == parameters.end()) return;
    if (!after_null && parity) throw std::runtime_error("Missing null option.");
    const unsigned bits = recognise_option(summary, parameters, cursor, from_command_file, expression_index, seeding);
    if (bits == NO_MATCH) return;
    apply_class(summary, bits);
  }
}

// ---- Reports and files ----

void report_parameters(const Parameter_List& parameters, bool all) {
  if (!Parameters::parameters) return;
  print_header_once();
  end_output_block(true);
  std::string text;
  for (const std::string& parameter : parameters) {
    if (parameter.empty()) continue;
    if (!all && (is_null_option(parameter) || parameter == "-expand" || parameter == "-parameters" ||
                 parameter == "+parameters")) {
      continue;
    }
    if (!text.empty()) text += '\t';
    text += parameter;
  }
  // The formatter ends the last line itself.
  std::ostringstream formatted;
  if (!parameters_plus) {
    print_tabbed_text(formatted, "Parameters: ", text);
  } else {
    formatted << "Parameters:\n";
    const std::uint64_t width = wrap_width;
    wrap_width = width > 12 ? width - 12 : 0;
    print_tabbed_text(formatted, "", text);
    wrap_width = width;
  }
  write_output(formatted.str());
}

bool any_useful_option() {
  return version || size || help || use || !options_pattern.empty() || options_plus || examples || date || func ||
         key || keywords || verify || letters || codes || !title_text.empty() || Parameters::parameters ||
         Parameters::summary || new_seeds_plus || seeds_plus || trace || traceopt || parse || numbers || limits || start ||
         !expression_text.empty() || !eval_texts.empty() || !output_text.empty() || time_plus || test_plus ||
         pool_info_plus;
}

void close_files() {
  close_output_file();
  close_sample_file();
  close_csv_file();
  close_input_file();
}

void clear_file_names() {
  param_file_used = false;
  out_file_name.clear();
  sample_file_name.clear();
  read_file_name.clear();
  csv_file_name.clear();
  load_state_file_name.clear();
  state_file_name.clear();
}
