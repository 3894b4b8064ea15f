// Run settings: the owned option expressions, clock seeding and the adjustments made at run
// initialisation.
#include "options.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "output_streams.h"
#include "random_numbers.h"
#include "utilities.h"
#include "expr_root.h"
#include "real_arithmetic.h"
#include "combinations.h"
#include "help_keys.h"

namespace Parameters {
// Defined here, not inline in the header: each file that includes it would otherwise build
// and destroy them all.
std::string options_pattern;
std::string title_text;
std::string func_pattern;
std::string key_text;
std::string codes_text;
std::string out_file_name;
std::string sample_file_name;
std::string read_file_name;
std::string csv_file_name;
std::string load_state_file_name;
std::string state_file_name;
std::string confidence_text = "95";
std::string seeds_text;
std::string sample_format_1;
std::string sample_format_2;
std::string sample_format_3;
std::string sample_format_4;
std::string sample_format_5;
std::string sample_weights_text;
std::string string_text;
std::string output_text;
std::string filter_text;
std::string expression_text;
std::string evaluations_text;
std::string second_number_text;
std::vector<std::int64_t> real_mean_powers;
std::vector<std::int64_t> random_seeds_;
std::vector<std::string> pool_texts;
std::vector<std::string> pool_second_texts;
std::vector<std::string> pool_list_texts;
std::vector<std::string> weight_texts;
std::map<std::string, Define_Entry> define_map;
std::vector<std::int64_t> quantiles;
std::map<std::int64_t, std::int64_t> chi_table;
std::map<std::int64_t, std::int64_t> ks_table;
std::map<std::int64_t, std::string> value_names;
std::map<std::string, std::int64_t> open_value_names;
std::vector<Option_Expression> option_expressions;
std::vector<std::int64_t> eval_values;
std::vector<std::string> eval_texts;
double confidence_z = gauss_inverse_cdf(0.975);
std::unique_ptr<Key_Expr> key_expression;
std::unique_ptr<String_Expression> string_expression;
std::unique_ptr<Expression> filter_expression;
std::ofstream csv_stream;
}  // namespace Parameters

using namespace Parameters;

namespace {

std::string invalid_option(std::string_view option) { return "Invalid option " + std::string(option) + "."; }

// Any fixed value serves: it only spreads the clock ticks over more bits.
constexpr std::uint64_t clock_seed_mask = 0x55555555;

}  // namespace

void release_option_expressions() {
  key_expression.reset();
  string_expression.reset();
  filter_expression.reset();
}

void seed_random_from_clock() {
  if (!new_seeds) return;
  std::uint64_t time_word = static_cast<std::uint64_t>(std::time(nullptr)) & 0xffffffffu;
  std::uint64_t clock_word = (static_cast<std::uint64_t>(processor_clock_ticks()) ^ clock_seed_mask) & 0xffffffffu;
  random_seeds_.assign({static_cast<std::int64_t>(time_word), static_cast<std::int64_t>(clock_word)});
  if (use_mersenne_) {
    set_mersenne_seeds(random_seeds_, false);
    return;
  }
  set_lecuyer_seeds(random_seeds_);
  skip_lecuyer((time_word | clock_word) & 0xffff);
  get_lecuyer_seeds(random_seeds_);
}

void settle_scales_and_resets(const Run_Uses& uses) {
  variables = variables && uses.variables_used;
  array = array && uses.array_used;
  rarray = rarray && uses.real_array_used;

  reset_variables = uses.main_expression && !noreset && (uses.main_flags & 0x1000) != 0;
  reset_array = uses.main_expression && !qnoreset && (uses.main_flags & 0x4000) != 0;
  reset_real_array = uses.main_expression && !rqnoreset && (uses.main_flags & 0x10000) != 0;

  if (exact) {
    new_seeds = false;
    random_seeds_.clear();
  }

  // The result scale in lowest terms with a positive denominator.
  std::string scale_message = invalid_option(scale_plus ? "+scale" : "-scale");
  if (scale_numerator == 0 || scale_denominator == 0) throw std::runtime_error(scale_message);
  std::uint64_t numerator = magnitude(scale_numerator);
  std::uint64_t denominator = magnitude(scale_denominator);
  std::uint64_t divisor = std::gcd(numerator, denominator);
  numerator /= divisor;
  denominator /= divisor;
  bool negative = (scale_numerator < 0) != (scale_denominator < 0);
  // Only a magnitude of 2 to the 63 can fail to fit, and only as a positive value or a divisor.
  if (denominator > 9223372036854775807u || (numerator > 9223372036854775807u && !negative)) {
    throw std::runtime_error(scale_message);
  }
  scale_numerator = negative ? static_cast<std::int64_t>(0 - numerator) : static_cast<std::int64_t>(numerator);
  scale_denominator = static_cast<std::int64_t>(denominator);

  if (percent) {
    pscale_numerator = 100;
    pscale_denominator = 1;
    return;
  }
  if (pscale_numerator <= 0 || pscale_denominator <= 0) {
    throw std::runtime_error(invalid_option(pscale_plus ? "+pscale" : "-pscale"));
  }
  std::int64_t pscale_divisor = std::gcd(pscale_numerator, pscale_denominator);
  pscale_numerator /= pscale_divisor;
  pscale_denominator /= pscale_divisor;
}

void ensure_real_mean_power_one() {
  auto found = std::find(real_mean_powers.begin(), real_mean_powers.end(), 1);
  if (found != real_mean_powers.end()) {
    real_mean_power_one_index = static_cast<std::uint64_t>(found - real_mean_powers.begin());
  } else {
    real_mean_powers.insert(real_mean_powers.begin(), 1);
  }
}

void open_run_files() {
  if (!read_file_name.empty()) open_input_file(read_file_name);
  if (!sample_file_name.empty()) open_sample_file(sample_file_name, sample_file_plus);
  if (!csv_file_name.empty() && !csv_stream.is_open()) {
    csv_stream.clear();
    csv_stream.open(csv_file_name, std::ios::out | std::ios::trunc);
    if (!csv_stream.is_open()) {
      csv_stream.clear();
      throw std::runtime_error("Unable to open CSV file " + csv_file_name);
    }
  }
}

void apply_names_list(const std::vector<std::int64_t>& values) {
  std::string message = invalid_option(names_plus ? "+names" : "-names");
  if (values.size() != value_names.size()) throw std::runtime_error(message);
  std::map<std::int64_t, std::string> named;
  auto name = value_names.begin();
  for (std::int64_t value : values) {
    if (!named.emplace(value, name->second).second) throw std::runtime_error(message);
    ++name;
  }
  value_names = std::move(named);
  names_plus = false;
}

void grow_pool_size(std::int64_t n) {
  if (n < 2) return;
  pool_size = pool_size <= 1 ? n : checked_multiply(pool_size, n, "Too large for exact mode.");
  // The driver's pool-sized markers are set by its caller once the driver's stores exist.
}

bool string_option_prints() {
  if (!string_expression) return false;
  return !string_plus || (string_expression->flags() & (0x200 | 0x800)) != 0;
}

void enter_exact_mode() {
  use_mersenne_ = false;
  mersenne_plus = false;
  new_seeds = false;
  new_seeds_plus = false;
  seeds_text.clear();
  seeds_plus = false;
  random_seeds_.clear();
  fraction_limit = 0;
  fraction_plus = false;
}

void leave_exact_mode() {
  exact = false;
  table_plus = fraction_limit != 0;
}

void restore_default_settings() {
  reset_variables = true;
  reset_array = true;
  reset_real_array = true;
  Parameters::stderr = false;
  stderr_plus = false;
  Parameters::stdout = false;
  param_file_used = false;
  noeval = false;
  noread = false;
  noprompt = false;
  nodebug = false;
  flush = false;
  version = false;
  size = false;
  size_plus = false;
  help = false;
  use = false;
  use_all = false;
  use_keyword_list = false;
  use_status = false;
  use_interface = false;
  use_file = false;
  use_behave = false;
  use_summary = false;
  use_output = false;
  use_change = false;
  use_initial = false;
  use_define = false;
  use_test = false;
  use_short = false;
  use_null = false;
  options_plus = false;
  examples = false;
  parameters = false;
  parameters_plus = false;
  expand = false;
  summary = false;
  summary_plus = false;
  start = false;
  start_plus = false;
  numbers = false;
  numbers_plus = false;
  statistics = false;
  statistics_plus = false;
  errors = false;
  errors_plus = false;
  messages = false;
  void_results = false;
  void_results_plus = false;
  histogram = false;
  histogram_plus = false;
  cumulative = false;
  cumulative_plus = false;
  rcumulative = false;
  rcumulative_plus = false;
  fraction_plus = false;
  range = false;
  range_plus = false;
  graph = false;
  log_graph = false;
  graph_plus = false;
  graph_scale_plus = false;
  nogaps = false;
  nogaps_plus = false;
  odds = false;
  odds_minus = false;
  percent = false;
  pscale = false;
  pscale_plus = false;
  lscale = false;
  lscale_plus = false;
  real_stats = false;
  real_stats_plus = false;
  real_mean_given = false;
  noreset = false;
  noreset_plus = false;
  qnoreset = false;
  qnoreset_plus = false;
  rqnoreset = false;
  rqnoreset_plus = false;
  rq = false;
  noerrors = false;
  noerrors_plus = false;
  nowarnings = false;
  nooptimise_minus = false;
  nooptimise_plus = false;
  nofold = false;
  reserved_flag = false;
  variables = false;
  variables_plus = false;
  array = false;
  rarray = false;
  rarray_plus = false;
  weights = false;
  evaluations = false;
  per_evaluation_output = false;
  test = false;
  test_plus = false;
  limits = false;
  random_report = false;
  pool_info = false;
  pool_info_plus = false;
  date = false;
  date_plus = false;
  rdate = false;
  func = false;
  func_plus = false;
  key = false;
  key_plus = false;
  func_integer = false;
  func_list = false;
  func_real = false;
  func_string = false;
  keywords = false;
  verify = false;
  letters = false;
  codes = false;
  nofiles = false;
  out_file_plus = false;
  sample_file_plus = false;
  read_file_plus = false;
  echo = false;
  wrap = false;
  wrap_plus = false;
  trim = false;
  confidence = false;
  bayes_stats = false;
  bayes_stats_plus = false;
  bayes = false;
  precision_plus = false;
  fixed_plus = false;
  exact = false;
  exact_minus = false;
  noexact = false;
  noexact_plus = false;
  finish = false;
  finish_plus = false;
  fatal = false;
  fatal_plus = false;
  noinfinite = false;
  include = false;
  include_plus = false;
  use_mersenne_ = false;
  mersenne_plus = false;
  new_seeds = false;
  new_seeds_plus = false;
  seeds_plus = false;
  xpool = false;
  xpool_plus = false;
  probability = false;
  probability_plus = false;
  scale = false;
  scale_plus = false;
  dependent = false;
  unweight = false;
  samples = false;
  samples_plus = false;
  sample_weights = false;
  novoid = false;
  novoid_plus = false;
  string_plus = false;
  lists = false;
  lists_plus = false;
  list_stats = false;
  list_stats_plus = false;
  lformat_minus = false;
  lformat_plus = false;
  table = false;
  table_plus = false;
  cover = false;
  csv_file_plus = false;
  chi = false;
  ks = false;
  lists_chi = false;
  bursts_minus = false;
  bursts_plus = false;
  real_hist = false;
  real_cum = false;
  real_rcum = false;
  real_bin = false;
  real_histogram_expression = false;
  centre = false;
  names_plus = false;
  output_plus = false;
  no_output_option = false;
  lines = false;
  lines_plus = false;
  Parameters::time = false;
  time_plus = false;
  seconds = false;
  seconds_plus = false;
  trace = false;
  trace_plus = false;
  parse = false;
  parse_plus = false;
  parseopt = false;
  traceopt = false;
  traceopt_plus = false;
  epsilon_set = false;
  iterations_set = false;
  nodepth = false;
  depth = false;
  filter_plus = false;
  fraction_limit = 0;
  range_low = -9223372036854775807;
  range_high = 9223372036854775807;
  graph_scale = 0;
  pscale_numerator = 1;
  pscale_denominator = 1;
  real_mean_power_one_index = 0;
  progress_steps = 0;
  wrap_width = 80;
  confidence_alpha = 0.05;
  bayes_alpha = 1;
  bayes_beta = 1;
  precision_figures = 0;
  fixed_figures = 0;
  pool_size = 0;
  scale_numerator = 1;
  scale_denominator = 1;
  default_weight = 1;
  lists_limit_count = 0;
  lists_limit_probability = 0;
  corr_results = 0;
  real_bin_width = 0;
  epsilon = 0.000001;
  epsilon_initial = 0.000001;
  iterations = 100;
  iterations_initial = 100;
  function_depth_limit_ = 1000;
  options_pattern.clear();
  title_text.clear();
  func_pattern.clear();
  key_text.clear();
  codes_text.clear();
  out_file_name.clear();
  sample_file_name.clear();
  read_file_name.clear();
  csv_file_name.clear();
  load_state_file_name.clear();
  state_file_name.clear();
  confidence_text = "95";
  seeds_text.clear();
  sample_format_1.clear();
  sample_format_2.clear();
  sample_format_3.clear();
  sample_format_4.clear();
  sample_format_5.clear();
  sample_weights_text.clear();
  string_text.clear();
  output_text.clear();
  filter_text.clear();
  expression_text.clear();
  evaluations_text.clear();
  second_number_text.clear();
  real_mean_powers.clear();
  random_seeds_.clear();
  pool_texts.clear();
  pool_second_texts.clear();
  pool_list_texts.clear();
  weight_texts.clear();
  define_map.clear();
  quantiles.clear();
  chi_table.clear();
  ks_table.clear();
  value_names.clear();
  open_value_names.clear();
  option_expressions.clear();
  eval_values.clear();
  eval_texts.clear();
  confidence_z = gauss_inverse_cdf(0.975);
  release_option_expressions();
}

bool set_key_expression(const std::string& text) {
  key_expression = parse_key_expression(text);
  return key_expression != nullptr;
}
