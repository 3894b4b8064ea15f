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
#include "expr_root.h"
#include "real_arithmetic.h"
#include "combinations.h"
#include "standin_m2a.h"

namespace Parameters {
double confidence_z = gauss_inverse_cdf(0.975);
std::unique_ptr<Key_Expr> key_expression;
std::unique_ptr<String_Expression> string_expression;
std::unique_ptr<Expression> filter_expression;
std::ofstream csv_stream;
}  // namespace Parameters

using namespace Parameters;

namespace {

std::string invalid_option(std::string_view option) { return "Invalid option " + std::string(option) + "."; }

// The processor clock in thousandths of a second.
std::uint64_t processor_ticks() {
  return static_cast<std::uint64_t>(std::clock()) / static_cast<std::uint64_t>(CLOCKS_PER_SEC / 1000);
}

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
  std::uint64_t clock_word = (processor_ticks() ^ clock_seed_mask) & 0xffffffffu;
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
