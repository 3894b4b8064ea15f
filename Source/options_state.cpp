// The options section of the state file.
#include "options_state.h"

#include <array>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <variant>

#include "expr_root.h"
#include "options.h"
#include "options_check.h"
#include "state.h"

namespace {

// Where one value of the section lives; its type chooses the encoding.
using Option_State_Slot =
    std::variant<bool*, std::int64_t*, std::uint64_t*, double*, std::string*, std::vector<std::int64_t>*,
                 std::vector<std::string>*, std::map<std::int64_t, std::int64_t>*,
                 std::map<std::int64_t, std::string>*, std::unique_ptr<String_Expression>*,
                 std::unique_ptr<Expression>*>;

using Option_State_Table = std::array<Option_State_Slot, options_state_value_count>;

// The values in the order of the file.
const Option_State_Table& option_state_slots() {
  using namespace Parameters;
  static const Option_State_Table slots = {
      &Parameters::stderr, &stderr_plus, &Parameters::stdout, &nodebug, &flush, &version, &size, &size_plus,
      &title_text, &numbers, &numbers_plus, &statistics, &statistics_plus, &errors, &errors_plus, &void_results,
      &void_results_plus, &messages, &histogram, &histogram_plus, &cumulative, &cumulative_plus, &rcumulative,
      &rcumulative_plus, &fraction_limit, &fraction_plus, &range, &range_plus, &range_low, &range_high, &graph,
      &log_graph, &graph_plus, &graph_scale, &graph_scale_plus, &nogaps, &nogaps_plus, &odds, &odds_minus,
      &percent, &pscale, &pscale_plus, &pscale_numerator, &pscale_denominator, &lscale, &lscale_plus, &real_stats,
      &real_stats_plus, &real_mean_powers, &real_mean_power_one_index, &real_mean_given, &noreset, &noreset_plus,
      &reset_variables, &qnoreset, &qnoreset_plus, &reset_array, &rqnoreset, &rqnoreset_plus, &reset_real_array,
      &rq, &noerrors, &noerrors_plus, &nowarnings, &progress_steps, &reserved_flag, &variables, &variables_plus,
      &array, &rarray, &rarray_plus, &weights, &evaluations, &per_evaluation_output, &test_plus, &limits,
      &random_report, &pool_info, &pool_info_plus, &date, &date_plus, &rdate, &echo, &wrap, &wrap_plus,
      &wrap_width, &trim, &confidence, &confidence_text, &confidence_z, &confidence_alpha, &bayes_stats,
      &bayes_stats_plus, &bayes, &bayes_alpha, &bayes_beta, &precision_figures, &precision_plus, &fixed_figures,
      &fixed_plus, &finish, &finish_plus, &fatal, &fatal_plus, &noinfinite, &include, &include_plus,
      &use_mersenne_, &mersenne_plus, &probability, &probability_plus, &scale, &scale_plus, &scale_numerator,
      &scale_denominator, &default_weight, &weight_texts, &dependent, &unweight, &samples, &samples_plus,
      &sample_format_1, &sample_format_2, &sample_format_3, &sample_format_4, &sample_format_5, &sample_weights,
      &sample_weights_text, &novoid, &novoid_plus, &string_text, &string_plus, &string_expression, &lists,
      &lists_plus, &lists_limit_count, &lists_limit_probability, &list_stats, &list_stats_plus, &lformat_minus,
      &lformat_plus, &quantiles, &table, &table_plus, &cover, &chi, &chi_table, &ks, &ks_table, &lists_chi,
      &corr_results, &bursts_minus, &bursts_plus, &real_hist, &real_cum, &real_rcum, &real_histogram_expression,
      &real_bin, &real_bin_width, &centre, &names_plus, &value_names, &output_text, &output_plus, &lines,
      &lines_plus, &Parameters::time, &time_plus, &seconds, &seconds_plus, &epsilon_set, &epsilon,
      &epsilon_initial, &iterations_set, &iterations, &iterations_initial, &function_depth_limit_, &filter_text,
      &filter_plus, &filter_expression};
  return slots;
}

// ---- Writing ----

std::ostream& write_option_count(std::ostream& out, std::size_t count) {
  return write_state_integer(out, static_cast<std::int64_t>(count));
}

struct Option_State_Writer {
  std::ostream& out;
  void operator()(const bool* value) const { write_state_logical(out, *value); }
  void operator()(const std::int64_t* value) const { write_state_integer(out, *value); }
  void operator()(const std::uint64_t* value) const { write_state_unsigned(out, *value); }
  void operator()(const double* value) const { write_state_real(out, *value); }
  void operator()(const std::string* text) const { write_state_string(out, *text); }
  void operator()(const std::vector<std::int64_t>* values) const {
    write_option_count(out, values->size());
    for (std::int64_t value : *values) write_state_integer(out, value);
  }
  void operator()(const std::vector<std::string>* texts) const {
    write_option_count(out, texts->size());
    for (const std::string& text : *texts) write_state_string(out, text);
  }
  void operator()(const std::map<std::int64_t, std::int64_t>* map) const {
    write_option_count(out, map->size());
    for (const auto& [key, value] : *map) write_state_integer(write_state_integer(out, key), value);
  }
  void operator()(const std::map<std::int64_t, std::string>* map) const {
    write_option_count(out, map->size());
    for (const auto& [key, name] : *map) write_state_string(write_state_integer(out, key), name);
  }
  void operator()(const std::unique_ptr<String_Expression>* node) const { write_state_string_expression(out, *node); }
  void operator()(const std::unique_ptr<Expression>* node) const { write_state_expression(out, *node); }
};

// ---- Reading ----

// Reads count elements with read_one, one by one, so that the count itself allocates nothing.
template <class Read_One>
void read_option_elements(std::istream& in, Read_One read_one) {
  for (std::int64_t i = read_state_count(in); i > 0; --i) read_one();
}

template <class Value>
void insert_option_map_entry(std::map<std::int64_t, Value>& map, std::int64_t key, Value value) {
  if (!map.emplace(key, std::move(value)).second) throw std::runtime_error(state_file_error_text("Invalid map."));
}

struct Option_State_Reader {
  std::istream& in;
  void operator()(bool* value) const { read_state_logical(in, *value); }
  void operator()(std::int64_t* value) const { read_state_integer(in, *value); }
  void operator()(std::uint64_t* value) const { read_state_unsigned(in, *value); }
  void operator()(double* value) const { read_state_real(in, *value); }
  void operator()(std::string* text) const { read_state_string(in, *text); }
  void operator()(std::vector<std::int64_t>* values) const {
    values->clear();
    read_option_elements(in, [&] {
      std::int64_t value = 0;
      read_state_integer(in, value);
      values->push_back(value);
    });
  }
  void operator()(std::vector<std::string>* texts) const { read_string_vector(in, *texts); }
  void operator()(std::map<std::int64_t, std::int64_t>* map) const { read_integer_map(in, *map); }
  void operator()(std::map<std::int64_t, std::string>* map) const { read_name_map(in, *map); }
  void operator()(std::unique_ptr<String_Expression>* node) const {
    node->reset();
    read_state_string_expression(in, *node);
  }
  void operator()(std::unique_ptr<Expression>* node) const {
    node->reset();
    read_state_expression(in, *node);
  }
};

// Sizes that options give as 32-bit integers and that the reports use as counts of figures,
// columns, steps or lags; a larger value cannot come from a run and would make a report
// allocate or print without bound. The real mean power 1 must be one of the powers.
void check_restored_option_sizes() {
  using namespace Parameters;
  constexpr std::uint64_t option_limit = std::numeric_limits<std::int32_t>::max();
  const std::uint64_t sizes[] = {progress_steps, wrap_width, precision_figures, fixed_figures,
                                 lists_limit_count, corr_results};
  bool valid = fraction_limit >= 0 && static_cast<std::uint64_t>(fraction_limit) <= option_limit;
  for (std::uint64_t size : sizes) valid = valid && size <= option_limit;
  if (real_mean_powers.empty() ? real_mean_power_one_index != 0
                               : real_mean_power_one_index >= real_mean_powers.size()) {
    valid = false;
  }
  if (!valid) throw std::logic_error(state_file_error_text("Invalid number."));
}

}  // namespace

std::int64_t read_state_count(std::istream& in) {
  std::int64_t count = 0;
  read_state_integer(in, count);
  if (count < 0) throw std::runtime_error("Invalid number.");
  return count;
}

std::istream& read_string_vector(std::istream& in, std::vector<std::string>& texts) {
  texts.clear();
  read_option_elements(in, [&] {
    std::string text;
    read_state_string(in, text);
    texts.push_back(std::move(text));
  });
  return in;
}

std::istream& read_integer_map(std::istream& in, std::map<std::int64_t, std::int64_t>& map) {
  map.clear();
  read_option_elements(in, [&] {
    std::int64_t key = 0;
    std::int64_t value = 0;
    read_state_integer(read_state_integer(in, key), value);
    insert_option_map_entry(map, key, value);
  });
  return in;
}

std::istream& read_name_map(std::istream& in, std::map<std::int64_t, std::string>& map) {
  map.clear();
  read_option_elements(in, [&] {
    std::int64_t key = 0;
    std::string name;
    read_state_string(read_state_integer(in, key), name);
    insert_option_map_entry(map, key, std::move(name));
  });
  return in;
}

void write_options_state(std::ostream& out) {
  for (const Option_State_Slot& slot : option_state_slots()) std::visit(Option_State_Writer{out}, slot);
}

void read_options_state(std::istream& in) {
  for (const Option_State_Slot& slot : option_state_slots()) std::visit(Option_State_Reader{in}, slot);
  check_restored_option_sizes();
  const std::string message = check_invalid_options();
  if (!message.empty()) throw std::logic_error(state_file_error_text(message));
}
