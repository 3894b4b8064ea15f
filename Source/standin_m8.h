// Minimal versions of services that the results store and the report use from other modules.
// stand-in: replaced when the owning module lands
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// ---- Control flow (node model) ---------------------------------------------------------------
// stand-in: replaced when the owning module lands
class Finish_Error : public std::runtime_error {
 public:
  explicit Finish_Error(const std::string& message) : std::runtime_error(message) {}
};

// ---- Integer arithmetic ----------------------------------------------------------------------
// stand-in: replaced when the owning module lands
inline int64_t checked_multiply(int64_t a, int64_t b, const char* message) {
  int64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result) || result == std::numeric_limits<int64_t>::min())
    throw std::runtime_error(message);
  return result;
}

// stand-in: replaced when the owning module lands
inline int64_t checked_add(int64_t a, int64_t b, const char* message) {
  int64_t result = 0;
  if (__builtin_add_overflow(a, b, &result) || result == std::numeric_limits<int64_t>::min())
    throw std::runtime_error(message);
  return result;
}

// stand-in: replaced when the owning module lands
inline int64_t gcd_signed(int64_t a, int64_t b) {
  uint64_t x = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  uint64_t y = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  while (y != 0) {
    uint64_t t = x % y;
    x = y;
    y = t;
  }
  return static_cast<int64_t>(x);
}

// stand-in: replaced when the owning module lands
// Best rational approximation of a/b with denominator at most limit (continued fractions).
inline std::pair<int64_t, int64_t> best_fraction(int64_t a, int64_t b, int64_t limit) {
  if (b < 0) {
    a = -a;
    b = -b;
  }
  int64_t g = gcd_signed(a, b);
  if (g > 1) {
    a /= g;
    b /= g;
  }
  if (b <= limit) return {a, b};
  // Convergents p/q of a/b.
  __int128 p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  __int128 n = a, d = b;
  while (d != 0) {
    __int128 t = n / d;
    if (n % d != 0 && ((n < 0) != (d < 0))) --t;
    __int128 p2 = t * p1 + p0, q2 = t * q1 + q0;
    if (q2 > limit) {
      __int128 k = (limit - q0) / q1;
      __int128 pk = k * p1 + p0, qk = k * q1 + q0;
      // Of the semiconvergent and the last convergent, take the closer one.
      long double target = static_cast<long double>(a) / static_cast<long double>(b);
      long double e1 = std::fabs(static_cast<long double>(p1) / static_cast<long double>(q1) - target);
      long double e2 = std::fabs(static_cast<long double>(pk) / static_cast<long double>(qk) - target);
      if (e2 < e1) return {static_cast<int64_t>(pk), static_cast<int64_t>(qk)};
      return {static_cast<int64_t>(p1), static_cast<int64_t>(q1)};
    }
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    __int128 r = n - t * d;
    n = d;
    d = r;
  }
  return {static_cast<int64_t>(p1), static_cast<int64_t>(q1)};
}

// ---- Multi-word integer ----------------------------------------------------------------------
// stand-in: replaced when the owning module lands (this one is limited to 127 bits)
class Multi_Word_Integer {
 public:
  void add_int64(int64_t a) { value_ += a; }
  void add_product(int64_t a, int64_t b) { value_ += static_cast<__int128>(a) * b; }
  void add_square(int64_t a) { value_ += static_cast<__int128>(a) * a; }
  void add_square_product(int64_t a, int64_t b) { value_ += static_cast<__int128>(a) * a * b; }
  void add(const Multi_Word_Integer& other) { value_ += other.value_; }
  void subtract(const Multi_Word_Integer& other) { value_ += other.value_; }
  void multiply(const Multi_Word_Integer& other) { value_ *= other.value_; }
  void multiply_word(int64_t a) { value_ *= a; }
  bool fits_int64() const {
    return value_ <= std::numeric_limits<int64_t>::max() && value_ >= -std::numeric_limits<int64_t>::max();
  }
  int64_t to_int64() const { return static_cast<int64_t>(value_); }
  double to_double() const { return static_cast<double>(value_); }

 private:
  __int128 value_ = 0;
};

// ---- Rationals -------------------------------------------------------------------------------
// stand-in: replaced when the owning module lands
class Rational {
 public:
  Rational(int64_t num, int64_t den) {
    if (den == 0) throw std::runtime_error("Invalid rational number.");
    if (den < 0) {
      num = -num;
      den = -den;
    }
    int64_t g = gcd_signed(num, den);
    numerator = num / g;
    denominator = den / g;
  }
  Rational& operator+=(const Rational& y) {
    const char* message = "Invalid rational addition.";
    int64_t h = gcd_signed(denominator, y.denominator);
    int64_t n = checked_add(checked_multiply(numerator, y.denominator / h, message),
                            checked_multiply(y.numerator, denominator / h, message), message);
    int64_t d = checked_multiply(denominator, y.denominator / h, message);
    *this = Rational(n, d);
    return *this;
  }
  int64_t numerator = 0;
  int64_t denominator = 1;
};

// ---- Reals and text --------------------------------------------------------------------------
// stand-in: replaced when the owning module lands
inline double check_real_number(double x, bool infinities_allowed) {
  if (std::isnan(x) || (!infinities_allowed && std::isinf(x))) throw std::logic_error("Invalid real number.");
  return x;
}

// stand-in: replaced when the owning module lands
inline std::string real_to_shortest_string(double x) {
  char buffer[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, x);
    if (std::strtod(buffer, nullptr) == x) break;
  }
  return buffer;
}

// stand-in: replaced when the owning module lands (no precision options)
inline void write_real(std::ostream& stream, double x, bool full = false) {
  check_real_number(x, false);
  if (full)
    stream << real_to_shortest_string(x);
  else
    stream << x;
}

// stand-in: replaced when the owning module lands
inline std::string real_to_string(double x, bool full = false) {
  std::ostringstream stream;
  write_real(stream, x, full);
  return stream.str();
}

// stand-in: replaced when the owning module lands
inline double gauss_inverse_cdf(double p) {
  if (!(p > 0 && p < 1)) throw std::runtime_error("Invalid distribution.");
  double a = 2 * std::min(p, 1 - p);
  double lo = 0, hi = 1;
  while (std::erfc(hi) > a) {
    lo = hi;
    hi *= 2;
  }
  for (;;) {
    double d = (lo + hi) / 2;
    if (d == lo || d == hi) {
      double x = d * 1.4142135623730951;
      return p < 0.5 ? -x : x;
    }
    if (a < std::erfc(d))
      lo = d;
    else
      hi = d;
  }
}

// ---- Output ----------------------------------------------------------------------------------
namespace standin_output {
// 1 line start, 3 middle, 4 after a line end, 5 after a blank line
inline int line_state = 1;
}  // namespace standin_output

// stand-in: replaced when the owning module lands
inline void write_output(const std::string& text, bool mark_middle = false) {
  if (mark_middle) standin_output::line_state = 3;
  if (text.empty()) return;
  std::cout << text;
  if (text.back() != '\n')
    standin_output::line_state = 3;
  else if (text == "\n")
    standin_output::line_state = standin_output::line_state == 3 ? 4 : 5;
  else if (text.size() >= 2 && text[text.size() - 2] == '\n')
    standin_output::line_state = 5;
  else
    standin_output::line_state = 4;
}

// stand-in: replaced when the owning module lands
inline bool end_output_block(bool note = true) {
  (void)note;
  if (standin_output::line_state == 5) return false;
  std::cout << (standin_output::line_state == 3 ? "\n\n" : "\n");
  standin_output::line_state = 5;
  return true;
}

// stand-in: replaced when the owning module lands
inline void print_warning(const std::string& text);

// ---- Settings --------------------------------------------------------------------------------
// stand-in: replaced when the owning module lands (only the settings read here)
namespace Parameters {
inline bool exact = false;
inline bool probability = false;
inline bool probability_plus = false;
inline bool unweight = false;
inline bool dependent = false;
inline bool range = false;
inline bool range_plus = false;
inline int64_t range_low = -9223372036854775807;
inline int64_t range_high = 9223372036854775807;
inline bool histogram = false;
inline bool histogram_plus = false;
inline bool cumulative = false;
inline bool cumulative_plus = false;
inline bool rcumulative = false;
inline bool rcumulative_plus = false;
inline bool graph = false;
inline bool log_graph = false;
inline bool graph_plus = false;
inline double graph_scale = 0;
inline bool graph_scale_plus = false;
inline bool table = false;
inline bool table_plus = false;
inline std::vector<int64_t> quantiles;
inline bool chi = false;
inline bool ks = false;
inline bool cover = false;
inline bool statistics = false;
inline bool statistics_plus = false;
inline bool numbers = false;
inline bool numbers_plus = false;
inline bool errors = false;
inline bool errors_plus = false;
inline bool messages = false;
inline bool void_results = false;
inline bool void_plus = false;
inline bool bayes_stats = false;
inline bool bayes_stats_plus = false;
inline bool bursts_minus = false;
inline bool bursts_plus = false;
inline uint64_t corr_results = 0;
inline bool lists = false;
inline bool lists_plus = false;
inline bool list_stats = false;
inline bool list_stats_plus = false;
inline bool lists_chi = false;
inline bool real_stats = false;
inline bool real_stats_plus = false;
inline bool real_hist = false;
inline bool real_cum = false;
inline bool real_rcum = false;
inline double real_bin_width = 0;
inline bool centre = false;
inline std::vector<int64_t> real_mean_powers;
inline bool weights = false;
inline bool evaluations = false;
inline bool variables = false;
inline bool array = false;
inline bool rarray = false;
inline bool pool_info = false;
inline bool pool_info_plus = false;
inline bool test_plus = false;
inline bool noexact = false;
inline bool noexact_plus = false;
inline int64_t fraction_limit = 0;
inline bool fraction_plus = false;
inline bool odds = false;
inline bool odds_minus = false;
inline bool percent = false;
inline int64_t pscale_numerator = 1;
inline int64_t pscale_denominator = 1;
inline int64_t scale_numerator = 1;
inline int64_t scale_denominator = 1;
inline std::string confidence_text = "95";
inline double confidence_z = 1.959963984540054;
inline bool nogaps = false;
inline bool nogaps_plus = false;
inline bool include = false;
inline bool include_plus = false;
inline std::map<int64_t, std::string> value_names;
inline bool nowarnings = false;
inline uint64_t wrap_width = 80;
inline std::string csv_file_name;
inline bool csv_file_plus = false;
inline std::ofstream csv_stream;
inline std::string output_text;
inline bool output_plus = false;
}  // namespace Parameters

// stand-in: replaced when the owning module lands
inline void print_warning(const std::string& text) {
  if (Parameters::nowarnings) return;
  std::cerr << "Warning: " << text << '\n';
}

// ---- Driver, pool and user output ------------------------------------------------------------
// stand-in: replaced when the owning module lands
inline int64_t recorded_number = 0;
// stand-in: replaced when the owning module lands (pool size left unused by the evaluation)
inline int64_t current_pool_size() { return 1; }
// stand-in: replaced when the owning module lands (least common multiple of pool shortages)
inline int64_t minimum_pool_shortage() { return 1; }
// stand-in: replaced when the owning module lands
inline void print_header_once() {}
// stand-in: replaced when the owning module lands
inline bool write_user_output() { return false; }
// stand-in: replaced when the owning module lands
inline void print_evaluation_state(std::ostream& stream, bool forced) { (void)stream, (void)forced; }
