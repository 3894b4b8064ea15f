// The run settings that options give, one plain global per setting under Parameters, with
// their defaults, and the adjustments that run initialisation makes to them.
//
// A paired option x (-x and +x) has `x` (set by both forms) and `x_plus` (set by the plus form);
// an exclusive pair has `x_minus` and `x_plus`.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Expression;
class String_Expression;
class Key_Expr;

// An expression carried by an option: its kind letter, the option slot or the entity's digits,
// and the text as written (kept in the order the options were given).
struct Option_Expression {
  char kind = 0;
  std::vector<std::int64_t> indexes;
  std::string text;
};

// An alternative name of a numbered entity given by a define option.
struct Define_Entry {
  char letter = 0;
  std::vector<std::int64_t> indexes;
};

// Words that may not be used as alternative names, and the two listing words.
inline constexpr std::array<std::string_view, 40> reserved_define_words = {
    "bdefine", "cdefine", "da",      "das",     "daz",     "ds",      "dsa",     "dz",
    "dza",     "east",    "empty",   "fdefine", "gdefine", "hdefine", "lg",      "ls",
    "mdefine", "ne",      "new",     "ng",      "no",      "north",   "nw",      "ra",
    "rb",      "rc",      "rdefine", "rh",      "rm",      "rq",      "rr",      "rs",
    "sdefine", "south",   "tdefine", "udefine", "vdefine", "west",    "xdefine", "ydefine"};
inline constexpr std::array<std::string_view, 2> listing_words = {"func", "key"};

namespace Parameters {

// ---- Logical settings ----
// `void_results` and `void_results_plus` are the settings of -void and +void.
// Default true: the numbered variables, the array and the real array are reset before each
// evaluation; run initialisation narrows them.
inline bool reset_variables = true;
inline bool reset_array = true;
inline bool reset_real_array = true;
inline bool stderr = false; inline bool stderr_plus = false; inline bool stdout = false;
inline bool param_file_used = false; inline bool noeval = false; inline bool noread = false;
inline bool noprompt = false; inline bool nodebug = false; inline bool flush = false;
inline bool version = false; inline bool size = false; inline bool size_plus = false;
inline bool help = false; inline bool use = false; inline bool use_all = false;
inline bool use_keyword_list = false; inline bool use_status = false;
inline bool use_interface = false; inline bool use_file = false; inline bool use_behave = false;
inline bool use_summary = false; inline bool use_output = false; inline bool use_change = false;
inline bool use_initial = false; inline bool use_define = false; inline bool use_test = false;
inline bool use_short = false; inline bool use_null = false; inline bool options_plus = false;
inline bool examples = false; inline bool parameters = false; inline bool parameters_plus = false;
inline bool expand = false; inline bool summary = false; inline bool summary_plus = false;
inline bool start = false; inline bool start_plus = false; inline bool numbers = false;
inline bool numbers_plus = false; inline bool statistics = false;
inline bool statistics_plus = false; inline bool errors = false; inline bool errors_plus = false;
inline bool messages = false; inline bool void_results = false;
inline bool void_results_plus = false; inline bool histogram = false;
inline bool histogram_plus = false; inline bool cumulative = false;
inline bool cumulative_plus = false; inline bool rcumulative = false;
inline bool rcumulative_plus = false; inline bool fraction_plus = false; inline bool range = false;
inline bool range_plus = false; inline bool graph = false; inline bool log_graph = false;
inline bool graph_plus = false; inline bool graph_scale_plus = false; inline bool nogaps = false;
inline bool nogaps_plus = false; inline bool odds = false; inline bool odds_minus = false;
inline bool percent = false; inline bool pscale = false; inline bool pscale_plus = false;
inline bool lscale = false; inline bool lscale_plus = false; inline bool real_stats = false;
inline bool real_stats_plus = false; inline bool real_mean_given = false;
inline bool noreset = false; inline bool noreset_plus = false; inline bool qnoreset = false;
inline bool qnoreset_plus = false; inline bool rqnoreset = false;
inline bool rqnoreset_plus = false; inline bool rq = false; inline bool noerrors = false;
inline bool noerrors_plus = false; inline bool nowarnings = false;
inline bool nooptimise_minus = false; inline bool nooptimise_plus = false;
inline bool nofold = false; inline bool reserved_flag = false; inline bool variables = false;
inline bool variables_plus = false; inline bool array = false; inline bool rarray = false;
inline bool rarray_plus = false; inline bool weights = false; inline bool evaluations = false;
inline bool per_evaluation_output = false; inline bool test = false; inline bool test_plus = false;
inline bool limits = false; inline bool random_report = false; inline bool pool_info = false;
inline bool pool_info_plus = false; inline bool date = false; inline bool date_plus = false;
inline bool rdate = false; inline bool func = false; inline bool func_plus = false;
inline bool key = false; inline bool key_plus = false; inline bool func_integer = false;
inline bool func_list = false; inline bool func_real = false; inline bool func_string = false;
inline bool keywords = false; inline bool verify = false; inline bool letters = false;
inline bool codes = false; inline bool nofiles = false; inline bool out_file_plus = false;
inline bool sample_file_plus = false; inline bool read_file_plus = false; inline bool echo = false;
inline bool wrap = false; inline bool wrap_plus = false; inline bool trim = false;
inline bool confidence = false; inline bool bayes_stats = false;
inline bool bayes_stats_plus = false; inline bool bayes = false; inline bool precision_plus = false;
inline bool fixed_plus = false; inline bool exact = false; inline bool exact_minus = false;
inline bool noexact = false; inline bool noexact_plus = false; inline bool finish = false;
inline bool finish_plus = false; inline bool fatal = false; inline bool fatal_plus = false;
inline bool noinfinite = false; inline bool include = false; inline bool include_plus = false;
inline bool use_mersenne_ = false; inline bool mersenne_plus = false; inline bool new_seeds = false;
inline bool new_seeds_plus = false; inline bool seeds_plus = false; inline bool xpool = false;
inline bool xpool_plus = false; inline bool probability = false;
inline bool probability_plus = false; inline bool scale = false; inline bool scale_plus = false;
inline bool dependent = false; inline bool unweight = false; inline bool samples = false;
inline bool samples_plus = false; inline bool sample_weights = false; inline bool novoid = false;
inline bool novoid_plus = false; inline bool string_plus = false; inline bool lists = false;
inline bool lists_plus = false; inline bool list_stats = false; inline bool list_stats_plus = false;
inline bool lformat_minus = false; inline bool lformat_plus = false; inline bool table = false;
inline bool table_plus = false; inline bool cover = false; inline bool csv_file_plus = false;
inline bool chi = false; inline bool ks = false; inline bool lists_chi = false;
inline bool bursts_minus = false; inline bool bursts_plus = false; inline bool real_hist = false;
inline bool real_cum = false; inline bool real_rcum = false; inline bool real_bin = false;
inline bool real_histogram_expression = false; inline bool centre = false;
inline bool names_plus = false; inline bool output_plus = false;
inline bool no_output_option = false; inline bool lines = false; inline bool lines_plus = false;
inline bool time = false; inline bool time_plus = false; inline bool seconds = false;
inline bool seconds_plus = false; inline bool trace = false; inline bool trace_plus = false;
inline bool parse = false; inline bool parse_plus = false; inline bool parseopt = false;
inline bool traceopt = false; inline bool traceopt_plus = false; inline bool epsilon_set = false;
inline bool iterations_set = false; inline bool nodepth = false; inline bool depth = false;
inline bool filter_plus = false;
// The strict exact mode (-exact, -e) under the name the evaluation code uses for it.
inline bool& exact_required = exact_minus;

// ---- Number settings ----
inline std::int64_t fraction_limit = 0;
inline std::int64_t range_low = -9223372036854775807;
inline std::int64_t range_high = 9223372036854775807;
inline double graph_scale = 0;
inline std::int64_t pscale_numerator = 1;
inline std::int64_t pscale_denominator = 1;
inline std::uint64_t real_mean_power_one_index = 0;
inline std::uint64_t progress_steps = 0;
inline std::uint64_t wrap_width = 80;
extern double confidence_z;  // the standard normal quantile of 0.975 at start
inline double confidence_alpha = 0.05;
inline std::int64_t bayes_alpha = 1;
inline std::int64_t bayes_beta = 1;
inline std::uint64_t precision_figures = 0;
inline std::uint64_t fixed_figures = 0;
inline std::int64_t pool_size = 0;
inline std::int64_t scale_numerator = 1;
inline std::int64_t scale_denominator = 1;
inline std::int64_t default_weight = 1;
inline std::uint64_t lists_limit_count = 0;
inline double lists_limit_probability = 0;
inline std::uint64_t corr_results = 0;
inline double real_bin_width = 0;
inline double epsilon = 0.000001;
inline double epsilon_initial = 0.000001;
inline std::uint64_t iterations = 100;
inline std::uint64_t iterations_initial = 100;
inline std::int64_t function_depth_limit_ = 1000;

// ---- Text settings ----
// Settings of class type are defined (with their defaults) in options.cpp.
extern std::string options_pattern;
extern std::string title_text;
extern std::string func_pattern;
extern std::string key_text;
extern std::string codes_text;
extern std::string out_file_name;
extern std::string sample_file_name;
extern std::string read_file_name;
extern std::string csv_file_name;
extern std::string load_state_file_name;
extern std::string state_file_name;
extern std::string confidence_text;
extern std::string seeds_text;
extern std::string sample_format_1;
extern std::string sample_format_2;
extern std::string sample_format_3;
extern std::string sample_format_4;
extern std::string sample_format_5;
extern std::string sample_weights_text;
extern std::string string_text;
extern std::string output_text;
extern std::string filter_text;
extern std::string expression_text;
extern std::string evaluations_text;
extern std::string second_number_text;

// ---- Containers and owned objects ----
extern std::vector<std::int64_t> real_mean_powers;
extern std::vector<std::int64_t> random_seeds_;  // signed, as the generators' seed operations take them
extern std::vector<std::string> pool_texts;
extern std::vector<std::string> pool_second_texts;
extern std::vector<std::string> pool_list_texts;
extern std::vector<std::string> weight_texts;
extern std::map<std::string, Define_Entry> define_map;
extern std::vector<std::int64_t> quantiles;
extern std::map<std::int64_t, std::int64_t> chi_table;
extern std::map<std::int64_t, std::int64_t> ks_table;
extern std::map<std::int64_t, std::string> value_names;
extern std::map<std::string, std::int64_t> open_value_names;
extern std::vector<Option_Expression> option_expressions;
extern std::vector<std::int64_t> eval_values;
extern std::vector<std::string> eval_texts;
extern std::unique_ptr<Key_Expr> key_expression;
extern std::unique_ptr<String_Expression> string_expression;
extern std::unique_ptr<Expression> filter_expression;
extern std::ofstream csv_stream;

}  // namespace Parameters

// What run initialisation knows of the compiled main expression and the stores when it
// settles the reset switches.
struct Run_Uses {
  bool main_expression = false;   // a main expression was compiled
  std::uint32_t main_flags = 0;   // its property word
  bool variables_used = false;    // some numbered variable of any kind is in use
  bool array_used = false;        // the array is in use
  bool real_array_used = false;   // the real array is in use
};

// Deletes the key, string and filter option expressions.
void release_option_expressions();
// With -new or +new, seeds the selected generator from the calendar time and processor clock.
void seed_random_from_clock();
// Narrows the per-evaluation and reset switches, and checks and reduces the two scales.
void settle_scales_and_resets(const Run_Uses& uses);
// Makes sure that the power 1 is among the real mean powers and records its position.
void ensure_real_mean_power_one();
// Opens the read, sample and CSV files that the options name.
void open_run_files();
// Keys the histogram value names by the evaluated values of +names.
void apply_names_list(const std::vector<std::int64_t>& values);
// Multiplies the pool size by n (n of 2 or more).
void grow_pool_size(std::int64_t n);
// Whether the string option prints: -string, or a string expression that writes itself.
bool string_option_prints();
void enter_exact_mode();
void leave_exact_mode();
// Returns every setting, list and owned object of the options to its start-of-run value.
void restore_default_settings();
// Makes the key expression of -key and +key from the keyword text; false (and no key
// expression) when the text is not one whole valid key expression.
bool set_key_expression(const std::string& text);
