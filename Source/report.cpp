// The results report: line formats shared by the sections, the report driver, the result
// statistics section, and the histograms and graphs of the integer results.
#include "report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "assertion.h"
#include "expr_helpers.h"
#include "beta_distribution.h"
#include "options.h"
#include "output_format.h"
#include "output_options.h"
#include "output_streams.h"
#include "random_pool.h"
#include "store_printers.h"
#include "user_output.h"

namespace {

bool contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

std::string blanks(int64_t n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

// Writes text right-aligned in a field of the given width.
void write_right(std::ostream& stream, const std::string& text, size_t width) {
  stream << blanks(static_cast<int64_t>(width) - static_cast<int64_t>(text.size())) << text;
}

void write_left(std::ostream& stream, const std::string& text, size_t width) {
  stream << text << blanks(static_cast<int64_t>(width) - static_cast<int64_t>(text.size()));
}

unsigned __int128 magnitude(__int128 x) { return x < 0 ? static_cast<unsigned __int128>(-x) : x; }

unsigned __int128 gcd_wide(unsigned __int128 a, unsigned __int128 b) {
  while (b != 0) {
    unsigned __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// numerator/denominator in lowest terms with a positive denominator (denominator not 0).
Probability_Fraction reduce_wide(__int128 numerator, __int128 denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const unsigned __int128 g = gcd_wide(magnitude(numerator), magnitude(denominator));
  if (g > 1) {
    numerator /= static_cast<__int128>(g);
    denominator /= static_cast<__int128>(g);
  }
  return {static_cast<int64_t>(numerator), static_cast<int64_t>(denominator)};
}

bool fits_64(__int128 x) { return x <= Results::INFINITE && x >= -Results::INFINITE; }

std::string fraction_string(int64_t numerator, int64_t denominator) {
  return std::to_string(numerator) + "/" + std::to_string(denominator);
}

double probability_scale() {
  return static_cast<double>(Parameters::pscale_numerator) / static_cast<double>(Parameters::pscale_denominator);
}

double result_scale() {
  return static_cast<double>(Parameters::scale_numerator) / static_cast<double>(Parameters::scale_denominator);
}

double ratio(int64_t k, int64_t n) { return n == 0 ? 0 : static_cast<double>(k) / static_cast<double>(n); }

bool fraction_column_active() { return (Parameters::exact && !Parameters::noexact) || Parameters::fraction_limit != 0; }

}  // namespace

// ---- Line formats ---------------------------------------------------------------------------

void write_count(std::ostream& stream, int64_t count) {
  if (Parameters::noexact_plus)
    write_real(stream, static_cast<double>(count), false);
  else
    stream << count;
}

std::string probability_text(double x, bool raw) {
  std::ostringstream text;
  write_real(text, raw ? x : x * probability_scale(), false);
  if (!raw && Parameters::percent) text << '%';
  return text.str();
}

std::string odds_text(int64_t k, int64_t n) {
  if (k == 0) return "(never)";
  if (k == n) return "(always)";
  std::ostringstream text;
  if (Parameters::odds_minus) {
    text << "(1 in ";
    write_real(text, ratio(n, k), false);
    text << ')';
    return text.str();
  }
  const int64_t f = n - k;
  if (f == k) return "(evens)";
  text << '(';
  if (f > k) {
    write_real(text, ratio(f, k), false);
    text << " : 1)";
  } else {
    write_real(text, ratio(k, f), false);
    text << " : 1 on)";
  }
  return text.str();
}

void write_labelled_real(std::ostream& stream, bool percent, const std::string& prefix, double x,
                         const std::string& suffix) {
  stream << prefix;
  write_real(stream, x, false);
  if (percent) stream << '%';
  stream << suffix;
}

std::pair<size_t, size_t> number_widths(int64_t value, bool as_real) {
  if (as_real) {
    const std::string text = real_to_marked_text(static_cast<double>(value), false);
    return {text.size(), contains(text, '.') || contains(text, 'e') ? 0 : text.size()};
  }
  const size_t width = std::to_string(value).size();
  return {width, width};
}

void measure_aligned_number(const std::string& text, size_t& integer_width, size_t& fraction_width,
                            size_t& whole_width) {
  if (contains(text, 'e')) {
    whole_width = std::max(whole_width, text.size());
    return;
  }
  const size_t point = text.find_first_of("./");
  if (point != std::string::npos) {
    integer_width = std::max(integer_width, point);
    fraction_width = std::max(fraction_width, text.size() - point);
  } else {
    integer_width = std::max(integer_width, text.size() - (contains(text, '%') ? 1 : 0));
    whole_width = std::max(whole_width, text.size());
  }
}

void write_aligned_number(std::ostream& stream, size_t minimum_width, size_t integer_width, size_t fraction_width,
                          size_t whole_width, const std::string& text, bool last) {
  const int64_t column = static_cast<int64_t>(std::max({minimum_width, integer_width + fraction_width, whole_width}));
  const int64_t length = static_cast<int64_t>(text.size());
  int64_t before;
  if (contains(text, 'e')) {
    before = (column - length) / 2;
  } else {
    size_t k = text.find_first_of("./");
    if (k == std::string::npos) k = text.find('%');
    if (k == std::string::npos) k = text.size();
    const int64_t integer = static_cast<int64_t>(integer_width), fraction = static_cast<int64_t>(fraction_width);
    before = integer + (column - integer - fraction) / 2 - static_cast<int64_t>(k);
  }
  before = std::max<int64_t>(before, 0);
  stream << blanks(before) << text;
  if (!last) stream << blanks(column - before - length);
}

Probability_Fraction probability_fraction(int64_t k, int64_t n) {
  if (k == 0 || n == 0) return {0, 1};
  __int128 numerator = n < 0 ? -static_cast<__int128>(k) : k;
  __int128 denominator = magnitude(n);
  if (!Parameters::percent) {
    const __int128 a = Parameters::pscale_numerator, b = Parameters::pscale_denominator;
    const __int128 g1 = static_cast<__int128>(gcd_wide(magnitude(a), magnitude(denominator)));
    const __int128 g2 = static_cast<__int128>(gcd_wide(magnitude(b), magnitude(numerator)));
    numerator = (numerator / g2) * (a / g1);
    denominator = (denominator / g1) * (b / g2);
  }
  return reduce_wide(numerator, denominator);
}

std::string probability_fraction_text(const Probability_Fraction& fraction) {
  if (Parameters::fraction_limit != 0) {
    const auto [p, q] = best_fraction(fraction.numerator, fraction.denominator, Parameters::fraction_limit);
    return fraction_string(p, q);
  }
  return fraction_string(fraction.numerator, fraction.denominator);
}

void measure_distribution_line(const std::string& label, const std::string& second_label, int64_t count, int64_t total,
                               Line_Widths& widths) {
  widths.label = std::max(widths.label, label.size());
  widths.second_label = std::max(widths.second_label, second_label.size());
  const auto [width, plain] = number_widths(count, Parameters::noexact_plus);
  widths.count = std::max(widths.count, width);
  widths.plain_count = std::max(widths.plain_count, plain);
  measure_aligned_number(probability_text(ratio(count, total), false), widths.probability_integer,
                         widths.probability_fraction, widths.probability_whole);
  if (Parameters::fraction_limit != 0 || Parameters::exact)
    measure_aligned_number(probability_fraction_text(probability_fraction(count, total)), widths.fraction_integer,
                           widths.fraction_fraction, widths.fraction_whole);
  if (Parameters::odds && count != 0 && !Parameters::exact)
    widths.odds = std::max(widths.odds, odds_text(count, total).size());
}

void print_distribution_line(std::ostream& stream, bool label_left, const std::string& prefix,
                             const std::string& separator, const std::string& label, const std::string& second_label,
                             int64_t count, int64_t total, size_t label_centring_width, const Line_Widths& widths,
                             bool show_interval, Interval interval) {
  stream << prefix;
  if (label_left) {
    write_left(stream, label, widths.label);
  } else {
    const int64_t after = (static_cast<int64_t>(widths.label) - static_cast<int64_t>(label_centring_width) + 1) / 2;
    write_right(stream, label + blanks(after), widths.label);
  }
  if (widths.second_label != 0) {
    stream << separator;
    const int64_t after =
        (static_cast<int64_t>(widths.second_label) - static_cast<int64_t>(second_label.size()) + 1) / 2;
    write_right(stream, second_label + blanks(after), widths.second_label);
  } else {
    stream << blanks(static_cast<int64_t>(separator.size()));
  }
  stream << " - ";

  std::ostringstream count_stream;
  write_count(count_stream, count);
  const std::string count_text = count_stream.str();
  const bool not_plain = contains(count_text, '.') || contains(count_text, 'e');
  const int64_t after = not_plain
                            ? (static_cast<int64_t>(widths.count) - static_cast<int64_t>(count_text.size()) + 1) / 2
                            : (static_cast<int64_t>(widths.count) - static_cast<int64_t>(widths.plain_count) + 1) / 2;
  write_right(stream, count_text + blanks(after), widths.count);
  stream << " ~ ";

  const Probability_Fraction fraction = probability_fraction(count, total);
  const bool fraction_active = fraction_column_active();
  const bool fraction_written = fraction_active && fraction.denominator != 1;
  const bool odds_exist = Parameters::odds && count != 0;
  write_aligned_number(stream, 0, widths.probability_integer, widths.probability_fraction, widths.probability_whole,
                       probability_text(ratio(count, total), false),
                       !fraction_written && !odds_exist && !show_interval);
  if (fraction_written) {
    stream << (Parameters::fraction_limit != 0 ? " ~ " : " = ");
    write_aligned_number(stream, 0, widths.fraction_integer, widths.fraction_fraction, widths.fraction_whole,
                         probability_fraction_text(fraction), !odds_exist && !show_interval);
  } else if (fraction_active && (odds_exist || show_interval)) {
    const size_t width = std::max(widths.fraction_integer + widths.fraction_fraction, widths.fraction_whole);
    if (width != 0) stream << blanks(static_cast<int64_t>(width + 3));
  }
  if (odds_exist) {
    stream << "  ";
    if (show_interval)
      write_left(stream, odds_text(count, total), widths.odds);
    else
      stream << odds_text(count, total);
  } else if (show_interval && widths.odds != 0) {
    stream << blanks(static_cast<int64_t>(widths.odds + 2));
  }
  if (show_interval) {
    const double scale = probability_scale();
    double low = interval.first * scale, high = interval.second * scale;
    if (scale < 0) std::swap(low, high);
    stream << "  ";
    write_labelled_real(stream, Parameters::percent, "[", low, "");
    write_labelled_real(stream, Parameters::percent, ", ", high, "");
    stream << ']';
  }
  stream << '\n';
}

// ---- Result statistics ----------------------------------------------------------------------

void write_interval(std::ostream& stream, bool percent, Interval interval, double scale) {
  double low = interval.first * scale, high = interval.second * scale;
  if (scale < 0) std::swap(low, high);
  write_labelled_real(stream, percent, "[", low, "");
  write_labelled_real(stream, percent, ", ", high, "]");
}

namespace {

// The decimal text of a 128-bit integer.
std::string wide_integer_text(__int128 x) {
  unsigned __int128 m = magnitude(x);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m != 0);
  return x < 0 ? "-" + digits : digits;
}

// A result value times the result scale; with half, v is twice the value to show. v may be any
// doubled 64-bit value (a median halfway between two large results).
void write_scaled_wide(std::ostream& stream, __int128 v, bool half) {
  __int128 a = Parameters::scale_numerator, b = Parameters::scale_denominator;
  if (half) {
    if (a % 2 == 0)
      a /= 2;
    else
      b *= 2;
  }
  const __int128 whole = v % b == 0 ? v / b * a : 0;
  if (v % b == 0 && whole >= INT64_MIN && whole <= INT64_MAX)
    stream << static_cast<int64_t>(whole);
  else
    write_real(stream, static_cast<double>(v) * (static_cast<double>(a) / static_cast<double>(b)), false);
  if (Parameters::exact && !Parameters::noexact && v % b != 0) {
    // |v * a| < 2^64 * 2^63 and b < 2^64: both fit before reduction.
    __int128 numerator = v * a, denominator = b;
    const unsigned __int128 g = gcd_wide(magnitude(numerator), magnitude(denominator));
    numerator /= static_cast<__int128>(g);
    denominator /= static_cast<__int128>(g);
    if (denominator != 1) stream << " = " << wide_integer_text(numerator) << '/' << wide_integer_text(denominator);
  }
}

}  // namespace

void write_scaled_result(std::ostream& stream, int64_t v, bool half) { write_scaled_wide(stream, v, half); }

bool write_mean_fraction(std::ostream& stream, const std::string& prefix, bool forced) {
  const int64_t w = Results::total_weight_;
  const int64_t a = Parameters::probability ? Parameters::pscale_numerator : Parameters::scale_numerator;
  const int64_t b = Parameters::probability ? Parameters::pscale_denominator : Parameters::scale_denominator;
  if (w <= 0 || (w == 1 && b < 2) || !Results::weighted_sum_.fits_int64()) return false;
  // Cross-cancelled on magnitudes (W and b are positive), so the sign stays on the numerator.
  const __int128 s = Results::weighted_sum_.to_int64();
  const __int128 g = static_cast<__int128>(gcd_wide(magnitude(s), static_cast<unsigned __int128>(w)));
  const __int128 s1 = s / g, w1 = w / g;
  const __int128 g1 = static_cast<__int128>(gcd_wide(magnitude(s1), static_cast<unsigned __int128>(b)));
  const __int128 g2 = static_cast<__int128>(gcd_wide(static_cast<unsigned __int128>(w1), magnitude(a)));
  const __int128 numerator = (s1 / g1) * (a / g2);
  const __int128 denominator = (w1 / g2) * (b / g1);
  if (forced) {
    stream << static_cast<int64_t>(numerator);
    if (denominator != 1) stream << '/' << static_cast<int64_t>(denominator);
    return true;
  }
  if (denominator != 1 && Parameters::exact && fits_64(numerator) && fits_64(denominator)) {
    stream << prefix << static_cast<int64_t>(numerator) << '/' << static_cast<int64_t>(denominator);
  } else if (Parameters::fraction_plus && Parameters::fraction_limit != 0 && fits_64(numerator) &&
             fits_64(denominator)) {
    const auto [p, q] =
        best_fraction(static_cast<int64_t>(numerator), static_cast<int64_t>(denominator), Parameters::fraction_limit);
    stream << prefix << p;
    if (q != 1) stream << '/' << q;
  }
  return true;
}

namespace {

const int LABEL_WIDTH = 27;

// A report label padded to 27 characters, then "= ".
std::string report_label(const std::string& name) {
  std::string label = name;
  if (label.size() < LABEL_WIDTH) label.resize(LABEL_WIDTH, ' ');
  return label + "= ";
}

// The interval labels built from the confidence text (kind: "False ", "True " or empty).
std::string interval_label(const std::string& kind) {
  const std::string& conf = Parameters::confidence_text;
  const int64_t length = static_cast<int64_t>(conf.size());
  std::string label;
  if (kind.empty())
    label = length <= 5 ? conf + "% confidence interval" + blanks(5 - length)
                        : conf + "% conf interval " + blanks(10 - length);
  else if (kind == "False ")
    label = length <= 5 ? "False " + conf + "% conf interval" + blanks(5 - length)
                        : "False " + conf + "% conf int" + blanks(10 - length);
  else
    label = length <= 5 ? "True " + conf + "% conf interval " + blanks(5 - length)
                        : "True " + conf + "% conf int " + blanks(10 - length);
  return label + " = ";
}

bool relative_probabilities() {
  return !Parameters::percent && !(Parameters::pscale_numerator == 1 && Parameters::pscale_denominator == 1);
}

// The parts of one probability line: probability text P, fraction text F and odds text O.
struct Probability_Parts {
  std::string probability, fraction, odds;
};

Probability_Parts probability_parts(int64_t weight, int64_t total) {
  Probability_Parts parts;
  parts.probability = probability_text(ratio(weight, total), false);
  Probability_Fraction fraction = probability_fraction(weight, total);
  if (Parameters::odds) parts.odds = odds_text(fraction.numerator, fraction.denominator);
  if (Parameters::fraction_limit != 0) {
    const auto [p, q] = best_fraction(fraction.numerator, fraction.denominator, Parameters::fraction_limit);
    fraction = {p, q};
  }
  if (((Parameters::exact && !Parameters::noexact) || Parameters::fraction_limit != 0) && fraction.denominator > 1)
    parts.fraction = fraction_string(fraction.numerator, fraction.denominator);
  return parts;
}

const char* fraction_separator() { return Parameters::exact ? " = " : " ~ "; }

// The false and true probability lines, aligned with each other.
void write_probability_pair(std::ostream& text, int64_t false_weight, int64_t true_weight, int64_t total) {
  const bool relative = relative_probabilities();
  const Probability_Parts parts[2] = {probability_parts(false_weight, total), probability_parts(true_weight, total)};
  const char* labels[2] = {relative ? "Relative false probability = " : "Probability of false       = ",
                           relative ? "Relative true probability  = " : "Probability of true        = "};
  const size_t probability_width = std::max(parts[0].probability.size(), parts[1].probability.size());
  const size_t fraction_width = std::max(parts[0].fraction.size(), parts[1].fraction.size());
  for (int i = 0; i < 2; ++i) {
    const Probability_Parts& line = parts[i];
    const Probability_Parts& other = parts[1 - i];
    text << labels[i];
    if (!line.fraction.empty() || !line.odds.empty())
      write_left(text, line.probability, probability_width);
    else
      text << line.probability;
    if (!line.fraction.empty()) {
      text << fraction_separator();
      if (!line.odds.empty())
        write_left(text, line.fraction, fraction_width);
      else
        text << line.fraction;
    } else if (!other.fraction.empty() && !line.odds.empty()) {
      text << blanks(static_cast<int64_t>(fraction_width + 3));
    }
    if (!line.odds.empty()) text << "  " << line.odds;
    text << '\n';
  }
}

void write_single_probability(std::ostream& text, int64_t weight, int64_t total) {
  const Probability_Parts parts = probability_parts(weight, total);
  text << (relative_probabilities() ? "Relative probability       = " : "Probability                = ")
       << parts.probability;
  if (!parts.fraction.empty()) text << fraction_separator() << parts.fraction;
  if (!parts.odds.empty()) text << "  " << parts.odds;
  text << '\n';
}

void write_median_and_modes(std::ostream& text) {
  const int64_t w = Results::total_weight_;
  const int64_t below = Results::below_weight_, above = Results::above_weight_;
  const int64_t half = (w + 1) / 2;
  text << report_label("Median");
  if (below < half && above < half) {
    const auto [low, high] = middle_values(w - 2 * below, Results::distribution_);
    const Midpoint middle = midpoint(low, high);
    write_scaled_wide(text, static_cast<__int128>(middle.whole) * 2 + (middle.half ? 1 : 0), true);
  } else {
    text << "Unknown";
  }
  text << '\n';

  std::vector<int64_t> modes;
  const int64_t largest = collect_modes(Results::distribution_, modes);
  const int64_t outside = std::max(below, above);
  if (outside > largest || modes.empty()) {
    text << report_label("Mode(s)") << "Unknown\n";
    return;
  }
  if (outside < largest)
    text << report_label(modes.size() == 1 ? "Mode" : "Modes");
  else
    text << report_label(modes.size() == 1 ? "Mode(s) include" : "Modes include");
  for (size_t i = 0; i < modes.size(); ++i) {
    if (i != 0) text << ", ";
    write_scaled_result(text, modes[i], false);
  }
  text << '\n';
}

}  // namespace

bool print_result_statistics(bool full, bool plus, bool printed) {
  if (Results::evaluations_ == 0) return false;
  if (printed) end_output_block(true);
  std::ostringstream text;
  if (!full) {
    if (Results::pool_used_ || Results::weights_set_ || Results::main_may_fail_) {
      Results::print_evaluation_counts(text, false);
      write_output(text.str(), false);
    }
    return true;
  }
  Results::print_evaluation_counts(text, false);
  const int64_t w = Results::total_weight_;
  if (w == 0) {
    write_output(text.str(), false);
    end_output_block(true);
    return true;
  }
  const bool probability = Parameters::probability;
  const bool exact = Parameters::exact;
  if (probability) {
    const int64_t true_weight = Results::true_weight_;
    const int64_t false_weight = w - true_weight;
    text << report_label("Number of false results");
    write_count(text, false_weight);
    text << '\n' << report_label("Number of true results");
    write_count(text, true_weight);
    text << '\n';
    if (plus)
      write_probability_pair(text, false_weight, true_weight, w);
    else
      write_single_probability(text, true_weight, w);
    if (!exact) {
      const double scale = probability_scale();
      if (plus) {
        text << interval_label("False ");
        write_interval(text, Parameters::percent, proportion_interval(w, false_weight, Results::false_count_), scale);
        text << '\n' << interval_label("True ");
        write_interval(text, Parameters::percent, proportion_interval(w, true_weight, Results::true_count_), scale);
        text << '\n';
      } else {
        text << interval_label("");
        write_interval(text, Parameters::percent, proportion_interval(w, true_weight, Results::true_count_), scale);
        text << '\n';
      }
    }
  } else {
    const double scale = result_scale();
    text << report_label("Mean");
    write_real(text, weighted_mean(w, Results::weighted_sum_) * scale, false);
    if ((exact && !Parameters::noexact) || Parameters::fraction_plus)
      write_mean_fraction(text, exact ? " = " : " ~ ", false);
    text << '\n';
    if (w > 1 || exact) {
      text << report_label("Standard deviation");
      const double deviation =
          weighted_std_dev(w, Results::square_weight_sum_, Results::weighted_sum_, Results::weighted_square_sum_);
      write_real(text, deviation * std::fabs(scale), false);
      text << '\n';
    }
    if (!exact && w > 1) {
      text << report_label("Standard deviation of mean");
      const double deviation =
          std_dev_of_mean(w, Results::square_weight_sum_, Results::weighted_sum_, Results::weighted_square_sum_);
      write_real(text, deviation * std::fabs(scale), false);
      text << '\n';
      text << interval_label("");
      write_interval(
          text, false,
          mean_interval(w, Results::square_weight_sum_, Results::weighted_sum_, Results::weighted_square_sum_), scale);
      text << '\n';
    }
    text << report_label("Minimum result");
    write_scaled_result(text, Results::minimum_, false);
    text << '\n' << report_label("Maximum result");
    write_scaled_result(text, Results::maximum_, false);
    text << '\n';
    if (plus) {
      if (!Results::distribution_.empty()) {
        const bool outside = Parameters::range &&
                             (Results::minimum_ < Parameters::range_low || Results::maximum_ > Parameters::range_high);
        text << report_label(outside ? "Different results in range" : "Different results")
             << Results::distribution_.size() << '\n';
      }
      write_median_and_modes(text);
    }
  }
  write_output(text.str(), false);
  if (printed) end_output_block(true);
  return true;
}

// ---- Histograms and graphs ------------------------------------------------------------------

void make_plain(Distribution& map, bool& cumulative, bool& reversed, Weight_Count below, Weight_Count above) {
  if (!cumulative) return;
  Weight_Count previous = reversed ? above : below;
  auto step = [&previous](Weight_Count& entry) {
    const Weight_Count current = entry;
    entry.weight -= previous.weight;
    entry.count -= previous.count;
    previous = current;
  };
  if (reversed)
    for (auto entry = map.rbegin(); entry != map.rend(); ++entry) step(entry->second);
  else
    for (auto& entry : map) step(entry.second);
  cumulative = reversed = false;
}

void make_cumulative(Distribution& map, bool& cumulative, bool& reversed, bool from_above, Weight_Count below,
                     Weight_Count above) {
  if (cumulative && reversed == from_above) return;
  make_plain(map, cumulative, reversed, below, above);
  Weight_Count running = from_above ? above : below;
  auto step = [&running](Weight_Count& entry) {
    running.weight += entry.weight;
    running.count += entry.count;
    entry = running;
  };
  if (from_above)
    for (auto entry = map.rbegin(); entry != map.rend(); ++entry) step(entry->second);
  else
    for (auto& entry : map) step(entry.second);
  cumulative = true;
  reversed = from_above;
}

int64_t fixed_scale_bar_width() {
  return static_cast<int64_t>(Parameters::graph_scale_plus ? 100 * Parameters::graph_scale
                                                           : 10000 / Parameters::graph_scale);
}

void write_graph_bar(std::ostream& stream, int64_t k, int64_t width, int64_t lo, int64_t hi, bool logarithmic) {
  int64_t stars = 0;
  bool dot = false;
  if (logarithmic) {
    if (k != 0) {
      if (lo < hi) {
        stars = std::llround(static_cast<double>(width) * std::log(ratio(k, lo)) / std::log(ratio(hi, lo)));
        dot = stars == 0;
      } else {
        stars = width;
      }
    }
  } else if (hi > 0) {
    // k * width / hi, to the nearest whole number with halves going up.
    const __int128 product = static_cast<__int128>(k) * width;
    stars = static_cast<int64_t>((2 * product + hi) / (2 * static_cast<__int128>(hi)));
    dot = stars == 0 && k != 0;
  }
  if (dot)
    stream << '.';
  else
    stream << std::string(static_cast<size_t>(std::max<int64_t>(stars, 0)), '*');
  stream << '\n';
}

namespace {

enum class Histogram_Kind { PLAIN, AT_MOST, AT_LEAST };

Histogram_Kind histogram_kind(bool cumulative, bool reverse) {
  return !cumulative ? Histogram_Kind::PLAIN : reverse ? Histogram_Kind::AT_LEAST : Histogram_Kind::AT_MOST;
}

// One line of a histogram or graph.
struct Histogram_Line {
  const char* prefix;
  int64_t value;        // the value the label shows
  bool named;           // a -names name may replace the label
  bool outside;         // an outside line (no CSV label)
  bool gap;             // a missing value under -nogaps
  int64_t count;        // weight
  int64_t evaluations;  // number of evaluations, for -dependent intervals
};

// Calls visit for each line of the histogram (graph: the graph's lines, without -include lines).
void for_each_histogram_line(Histogram_Kind kind, bool graph, const std::function<void(const Histogram_Line&)>& visit) {
  const Distribution& map = Results::distribution_;
  const bool empty = map.empty();
  const int64_t lo = empty ? Parameters::range_low : map.begin()->first;
  const int64_t hi = empty ? Parameters::range_high : map.rbegin()->first;
  const int64_t below = Results::below_weight_, above = Results::above_weight_;
  const bool include = Parameters::include && !graph;
  const bool show_below = Parameters::range_plus && below != 0 && (kind != Histogram_Kind::AT_LEAST || include);
  const bool show_above = Parameters::range_plus && above != 0 && (kind != Histogram_Kind::AT_MOST || include);
  const int64_t everything = Results::total_weight_;
  const int64_t every_evaluation = Results::true_count_ + Results::false_count_;

  if (show_below) {
    switch (kind) {
      case Histogram_Kind::PLAIN:
        visit({"< ", lo, false, true, false, below, Results::below_count_});
        break;
      case Histogram_Kind::AT_MOST:
        visit({empty ? "< " : "<  ", lo, false, true, false, below, Results::below_count_});
        break;
      case Histogram_Kind::AT_LEAST:
        visit({empty ? ">=" : ">= ", Results::minimum_, false, true, false, everything, every_evaluation});
        break;
    }
  }
  const char* inside = kind == Histogram_Kind::AT_MOST    ? "<= "
                       : kind == Histogram_Kind::AT_LEAST ? ">= "
                       : (show_below || show_above)       ? "  "
                                                          : "";
  const bool named = kind == Histogram_Kind::PLAIN;
  const bool gaps = Parameters::nogaps || Parameters::nogaps_plus;
  for (auto entry = map.begin(); entry != map.end(); ++entry) {
    visit({inside, entry->first, named, false, false, entry->second.weight, entry->second.count});
    auto next = std::next(entry);
    if (!gaps || next == map.end()) continue;
    for (int64_t v = entry->first + 1; v < next->first; ++v) {
      const Weight_Count& source = kind == Histogram_Kind::AT_MOST    ? entry->second
                                   : kind == Histogram_Kind::AT_LEAST ? next->second
                                                                      : Weight_Count{};
      visit({inside, v, named, false, true, source.weight, source.count});
    }
  }
  if (show_above) {
    switch (kind) {
      case Histogram_Kind::PLAIN:
        visit({"> ", hi, false, true, false, above, Results::above_count_});
        break;
      case Histogram_Kind::AT_MOST:
        visit({empty ? "<=" : "<= ", Results::maximum_, false, true, false, everything, every_evaluation});
        break;
      case Histogram_Kind::AT_LEAST:
        visit({empty ? "> " : ">  ", hi, false, true, false, above, Results::above_count_});
        break;
    }
  }
}

// Whether every label can be the value times the scale's numerator as a whole number.
bool integer_labels() {
  if (Parameters::scale_denominator != 1) return false;
  const Distribution& map = Results::distribution_;
  int64_t product = 0;
  for (int64_t v : {Results::minimum_, Results::maximum_, map.empty() ? Parameters::range_low : map.begin()->first,
                    map.empty() ? Parameters::range_high : map.rbegin()->first})
    if (__builtin_mul_overflow(v, Parameters::scale_numerator, &product)) return false;
  return true;
}

struct Histogram_Label {
  std::string text;
  std::string fraction;  // the exact fraction of a scaled value that is not whole
  bool name = false;
};

// The label of a line: a name, the scaled value as an integer, or the scaled value as a real
// with its exact fraction.
Histogram_Label write_histogram_label(const Histogram_Line& line, bool whole) {
  Histogram_Label label;
  if (line.named) {
    const auto name = Parameters::value_names.find(line.value);
    if (name != Parameters::value_names.end()) {
      label.text = name->second;
      label.name = true;
      return label;
    }
  }
  if (whole) {
    label.text = std::to_string(line.value * Parameters::scale_numerator);
    return label;
  }
  label.text = real_to_marked_text(static_cast<double>(line.value) * result_scale(), false);
  const __int128 product = static_cast<__int128>(line.value) * Parameters::scale_numerator;
  const Probability_Fraction fraction = reduce_wide(product, Parameters::scale_denominator);
  if (fraction.denominator != 1 && fits_64(product))
    label.fraction = fraction_string(fraction.numerator, fraction.denominator);
  return label;
}

size_t label_width(const Histogram_Label& label) { return label.text.size(); }

// Widths gathered by the measuring pass of a text histogram.
struct Histogram_Widths {
  Line_Widths line;
  size_t numeric_label = 0;  // widest label that is not a name
};

void measure_histogram_line(const Histogram_Line& line, bool whole, int64_t total, Histogram_Widths& widths) {
  const Histogram_Label label = write_histogram_label(line, whole);
  if (!label.name) widths.numeric_label = std::max(widths.numeric_label, label_width(label));
  measure_distribution_line(label.text, label.fraction, line.count, total, widths.line);
}

void print_histogram_line(std::ostream& stream, const Histogram_Line& line, bool whole, int64_t total,
                          const Histogram_Widths& widths) {
  const Histogram_Label label = write_histogram_label(line, whole);
  const char* separator = label.fraction.empty() ? "   " : " = ";
  const bool show_interval = !Parameters::exact && !(line.gap && Parameters::nogaps_plus);
  const Interval interval = proportion_interval(total, line.count, line.evaluations);
  print_distribution_line(stream, label.name, line.prefix, separator, label.text, label.fraction, line.count, total,
                          widths.numeric_label, widths.line, show_interval, interval);
}

void write_csv_line(std::ostream& csv, const Histogram_Line& line, int64_t total) {
  if (!line.outside) {
    std::ostringstream label;
    label << static_cast<double>(line.value) * result_scale();
    csv << label.str();
  }
  csv << ',' << line.count << ',';
  write_real(csv, ratio(line.count, total) * probability_scale(), false);
  if (!Parameters::exact) {
    const Interval interval = proportion_interval(total, line.count, line.evaluations);
    csv << ',';
    write_real(csv, interval.first * probability_scale(), false);
    csv << ',';
    write_real(csv, interval.second * probability_scale(), false);
  }
  csv << '\n';
}

// Puts the distribution into the form a section needs.
void set_distribution_form(Histogram_Kind kind) {
  const Weight_Count below{Results::below_weight_, Results::below_count_};
  const Weight_Count above{Results::above_weight_, Results::above_count_};
  if (kind == Histogram_Kind::PLAIN)
    make_plain(Results::distribution_, Results::distribution_cumulative_, Results::distribution_reversed_, below,
               above);
  else
    make_cumulative(Results::distribution_, Results::distribution_cumulative_, Results::distribution_reversed_,
                    kind == Histogram_Kind::AT_LEAST, below, above);
}

// With -fraction: whether the approximate fractions of a plain histogram add up to exactly 1.
bool fractions_consistent(int64_t total) {
  const int64_t limit = Parameters::fraction_limit;
  try {
    Rational sum(0, 1);
    auto add = [&](int64_t count) {
      const auto [p, q] = best_fraction(count, total, limit);
      sum += Rational(p, q);
    };
    add(Results::below_weight_);
    for (const auto& entry : Results::distribution_) add(entry.second.weight);
    add(Results::above_weight_);
    return sum.numerator() == 1 && sum.denominator() == 1;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

bool print_histogram(bool cumulative, bool reverse, bool report_data, bool printed) {
  const Histogram_Kind kind = histogram_kind(cumulative, reverse);
  set_distribution_form(kind);
  int64_t total = Results::total_weight_;
  if (Parameters::include) total += Results::error_weight_;
  if (Parameters::include_plus) total += Results::void_weight_;
  const bool whole = integer_labels();

  Histogram_Widths widths;
  size_t lines = 0;
  for_each_histogram_line(kind, false, [&](const Histogram_Line& line) {
    measure_histogram_line(line, whole, total, widths);
    ++lines;
  });
  if (lines == 0) {
    set_distribution_form(Histogram_Kind::PLAIN);
    return false;
  }
  const bool to_report = report_data || Parameters::csv_file_plus;
  if (printed && to_report) end_output_block(true);
  std::ostringstream text;
  for_each_histogram_line(kind, false, [&](const Histogram_Line& line) {
    if (to_report) print_histogram_line(text, line, whole, total, widths);
    if (!report_data) write_csv_line(Parameters::csv_stream, line, total);
  });
  if (to_report) {
    if (printed) text << '\n';
    write_output(text.str(), false);
  }
  set_distribution_form(Histogram_Kind::PLAIN);
  if (kind == Histogram_Kind::PLAIN && Parameters::fraction_limit != 0 && !Parameters::exact &&
      !Parameters::nowarnings && !fractions_consistent(total))
    print_warning("Inconsistent fractions.");
  return true;
}

bool print_histogram_graph(bool cumulative, bool reverse, bool logarithmic, bool printed) {
  if (Results::distribution_.empty()) return false;
  const Histogram_Kind kind = histogram_kind(cumulative, reverse);
  set_distribution_form(kind);
  const bool whole_scale = Parameters::scale_denominator == 1;
  auto label_of = [&](const Histogram_Line& line) {
    if (line.named) {
      const auto name = Parameters::value_names.find(line.value);
      if (name != Parameters::value_names.end()) return Histogram_Label{name->second, "", true};
    }
    if (whole_scale) return Histogram_Label{std::to_string(line.value * Parameters::scale_numerator), "", false};
    return Histogram_Label{real_to_marked_text(static_cast<double>(line.value) * result_scale(), false), "", false};
  };
  size_t width = 0, prefix_length = 0;
  int64_t lo = 0, hi = 0;
  for_each_histogram_line(kind, true, [&](const Histogram_Line& line) {
    width = std::max(width, label_width(label_of(line)));
    prefix_length = std::max(prefix_length, std::string(line.prefix).size());
    if (line.count != 0 && (lo == 0 || line.count < lo)) lo = line.count;
    hi = std::max(hi, line.count);
  });
  const int64_t line_width = static_cast<int64_t>(Parameters::wrap_width);
  if (static_cast<int64_t>(width + prefix_length + 1) >= line_width) {
    set_distribution_form(Histogram_Kind::PLAIN);
    return false;
  }
  int64_t bar_width = line_width - static_cast<int64_t>(width + prefix_length) - 2;
  if (!logarithmic && Parameters::graph_scale > 0 && kind == Histogram_Kind::PLAIN) {
    hi = Results::total_weight_;
    bar_width = fixed_scale_bar_width();
  }
  if (printed) end_output_block(true);
  std::ostringstream text;
  for_each_histogram_line(kind, true, [&](const Histogram_Line& line) {
    const Histogram_Label label = label_of(line);
    text << line.prefix;
    if (label.name) {
      write_left(text, label.text, width);
    } else {
      const int64_t after = (static_cast<int64_t>(width) - static_cast<int64_t>(label.text.size())) / 2;
      write_right(text, label.text + blanks(after), width);
    }
    if (line.count >= 1) {
      text << "  ";
      write_graph_bar(text, line.count, bar_width, lo, hi, logarithmic);
    } else {
      text << '\n';
    }
  });
  if (printed) text << '\n';
  write_output(text.str(), false);
  set_distribution_form(Histogram_Kind::PLAIN);
  return true;
}

// ---- List results ---------------------------------------------------------------------------

void write_named_list(std::ostream& stream, const std::vector<int64_t>& list, bool no_braces) {
  if (!no_braces) stream << '{';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i != 0) stream << ',';
    const auto name = Parameters::value_names.find(list[i]);
    if (name != Parameters::value_names.end())
      stream << name->second;
    else
      stream << list[i];
  }
  if (!no_braces) stream << '}';
}

List_Display list_display_order(bool by_number) {
  List_Display display;
  for (const auto& entry : Results::list_results_) {
    display.entries.push_back(&entry);
    display.total += entry.second.weight;
  }
  if (by_number) {
    std::stable_sort(display.entries.begin(), display.entries.end(),
                     [](const List_Result_Entry* a, const List_Result_Entry* b) {
                       return a->second.weight > b->second.weight;
                     });
  }
  display.shown = display.entries.size();
  if (Parameters::lists_limit_count > 0) {
    display.shown = std::min<size_t>(display.shown, Parameters::lists_limit_count);
  } else if (Parameters::lists_limit_probability != 0) {
    double h = std::ceil(Parameters::lists_limit_probability * static_cast<double>(display.total));
    for (size_t i = 0; i < display.entries.size(); ++i) {
      h -= static_cast<double>(display.entries[i]->second.weight);
      if (h < 0) {
        display.shown = i + 1;
        break;
      }
    }
  }
  return display;
}

namespace {

bool write_section(const std::ostringstream& text, bool printed);

std::string list_label_text(const std::vector<int64_t>& list) {
  std::ostringstream label;
  write_named_list(label, list, Parameters::lformat_minus);
  return label.str();
}

// A heading or summary line of the list table: the label, " - " and the value in the count column.
void write_list_summary_line(std::ostream& stream, const Line_Widths& widths, const std::string& label,
                             const std::string& value) {
  write_left(stream, label, widths.label);
  stream << " - ";
  write_right(stream, value, widths.count);
  stream << '\n';
}

std::string list_total_text(int64_t total) {
  std::ostringstream text;
  write_count(text, total);
  return text.str();
}

}  // namespace

bool print_list_results(bool by_number, bool printed) {
  if (Results::list_results_.empty()) return false;
  using namespace Parameters;
  const List_Display display = list_display_order(by_number);
  const bool all_shown = display.shown == display.entries.size();
  const int64_t denominator = lscale_plus ? Results::list_evaluation_weight_
                              : lscale    ? Results::total_weight_
                                          : display.total;
  const bool show_interval = !exact && Results::list_weight_ != 0;
  Line_Widths widths;
  if (!lformat_plus) {
    widths.label = all_shown ? 6 : 11;
    const auto [width, plain] = number_widths(display.total, noexact_plus);
    widths.count = width;
    widths.plain_count = plain;
  }
  std::vector<std::string> labels;
  int64_t shown_total = 0;
  for (size_t i = 0; i < display.shown; ++i) {
    const List_Result_Entry& entry = *display.entries[i];
    labels.push_back(list_label_text(entry.first));
    measure_distribution_line(labels.back(), "", entry.second.weight, denominator, widths);
    shown_total += entry.second.weight;
  }
  std::ostringstream text;
  if (!lformat_plus) {
    if (!all_shown) write_list_summary_line(text, widths, "Full Number", std::to_string(display.entries.size()));
    write_list_summary_line(text, widths, "Number", std::to_string(display.shown));
  }
  for (size_t i = 0; i < display.shown; ++i) {
    const Weight_Count& totals = display.entries[i]->second;
    print_distribution_line(text, true, "", "", labels[i], "", totals.weight, denominator, 0, widths, show_interval,
                            proportion_interval(denominator, totals.weight, totals.count));
  }
  if (!lformat_plus) {
    write_list_summary_line(text, widths, "Total", list_total_text(shown_total));
    if (!all_shown) {
      write_list_summary_line(text, widths, "Full Total", list_total_text(display.total));
      write_left(text, "Proportion", widths.label);
      text << " - ";
      write_labelled_real(text, percent, "", ratio(shown_total, display.total) * (percent ? 100 : 1), "\n");
    }
  }
  return write_section(text, printed);
}

bool print_list_results_graph(bool by_number, bool logarithmic, bool printed) {
  if (Results::list_results_.empty()) return false;
  std::vector<std::string> labels;
  size_t width = 0;
  int64_t lo = 0, hi = 0;
  const List_Display display = list_display_order(by_number);
  for (const List_Result_Entry* entry : display.entries) {
    std::ostringstream label;
    print_number_list(label, "", entry->first.begin(), entry->first.end(), false);
    labels.push_back(label.str());
    width = std::max(width, labels.back().size());
    const int64_t weight = entry->second.weight;
    if (weight != 0 && (lo == 0 || weight < lo)) lo = weight;
    hi = std::max(hi, weight);
  }
  const int64_t line_width = static_cast<int64_t>(Parameters::wrap_width);
  if (static_cast<int64_t>(width) + 2 >= line_width) return false;
  int64_t bar_width = line_width - static_cast<int64_t>(width) - 2;
  if (!logarithmic && Parameters::graph_scale > 0) {
    lo = hi = display.total;
    bar_width = fixed_scale_bar_width();
  }
  if (printed) end_output_block(true);
  std::ostringstream text;
  for (size_t i = 0; i < display.shown; ++i) {
    write_left(text, labels[i], width);
    const int64_t weight = display.entries[i]->second.weight;
    if (weight > 0) {
      text << "  ";
      write_graph_bar(text, weight, bar_width, lo, hi, logarithmic);
    } else {
      text << '\n';
    }
  }
  if (printed) text << '\n';
  write_output(text.str(), false);
  return true;
}

bool print_list_chi_squared(bool printed) {
  const auto& lists = Results::list_results_;
  const size_t b = lists.size();
  if (b < 2) return false;
  int64_t sum = 0, smallest = Results::INFINITE, largest = Results::NONE;
  for (const auto& entry : lists) {
    sum += entry.second.weight;
    smallest = std::min(smallest, entry.second.weight);
    largest = std::max(largest, entry.second.weight);
  }
  const double expected = static_cast<double>(sum) / static_cast<double>(b);
  double chi = 0;
  for (const auto& entry : lists) {
    const double d = static_cast<double>(entry.second.weight) - expected;
    chi += d * d / expected;
  }
  const double freedom = static_cast<double>(b - 1);
  std::ostringstream text;
  text << "List degrees of freedom    = " << b - 1 << "\nMinimum occurrences        = " << smallest
       << "\nMaximum occurrences        = " << largest << "\nChi-squared result         = ";
  write_real(text, chi, false);
  text << "\nRatio                      = ";
  write_real(text, chi / freedom, false);
  const std::string level = chi_squared_level(freedom, chi);
  if (!level.empty()) text << '\n' << level;
  text << '\n';
  return write_section(text, printed);
}

// ---- Report driver --------------------------------------------------------------------------

namespace {

// The proportion lines shared by the error and the void counts: the proportion of weight in
// total with its fraction and odds and, outside exact mode, its confidence interval. plus asks
// for the plain proportion, unscaled.
void write_outcome_proportion(std::ostream& text, const char* plain_label, const char* relative_label, int64_t weight,
                              int64_t count, int64_t total, bool plus) {
  text << (!plus && relative_probabilities() ? relative_label : plain_label)
       << probability_text(ratio(weight, total), plus);
  Probability_Fraction fraction = plus ? reduce_wide(weight, total) : probability_fraction(weight, total);
  if (Parameters::fraction_limit != 0) {
    const auto [p, q] = best_fraction(fraction.numerator, fraction.denominator, Parameters::fraction_limit);
    fraction = {p, q};
  }
  if (fraction.denominator != 1 && fraction_column_active())
    text << fraction_separator() << fraction_string(fraction.numerator, fraction.denominator);
  if (Parameters::odds) text << "  " << odds_text(weight, total);
  if (!Parameters::exact) {
    text << '\n' << interval_label("");
    write_interval(text, Parameters::percent && !plus, proportion_interval(total, weight, count),
                   plus ? 1.0 : probability_scale());
  }
  text << '\n';
}

// Writes a finished section, ending the blocks around it when output precedes.
bool write_section(const std::ostringstream& text, bool printed) {
  if (printed) end_output_block(true);
  write_output(text.str(), false);
  if (printed) end_output_block(true);
  return true;
}

}  // namespace

bool print_error_counts(bool plus, bool printed) {
  const int64_t weight = Results::error_weight_, count = Results::error_count_;
  if (weight == 0) return false;
  const int64_t w = Results::total_weight_;
  std::ostringstream text;
  if (Results::prepare_exact_requested || weight != count || w + weight + Results::void_weight_ != Results::evaluations_)
    text << report_label("No. of error evaluations") << count << '\n'
         << report_label("No. of error results") << weight << '\n';
  else
    text << report_label("Number of errors") << weight << '\n';
  write_outcome_proportion(text, "Proportion of errors       = ", "Rel. proportion of errors  = ", weight, count,
                           w + weight, plus);
  return write_section(text, printed);
}

bool print_error_messages(bool printed) {
  const auto& messages = Results::error_messages_;
  if (messages.empty()) return false;
  int64_t most_count = 0, most_positive = 0, most_weight = 0;
  size_t longest = 0;
  bool detail = false;
  for (const auto& [message, counts] : messages) {
    most_count = std::max(most_count, counts.count);
    most_positive = std::max(most_positive, counts.positive_count);
    most_weight = std::max(most_weight, counts.weight);
    longest = std::max(longest, message.empty() ? size_t{6} : message.size());
    if (counts.count != counts.positive_count || counts.count != counts.weight) detail = true;
  }
  const auto digits = [](int64_t n) {
    return n > 0 ? static_cast<size_t>(integer_log(10, n, "Invalid logarithm.") + 1) : size_t{0};
  };
  if (printed) end_output_block(true);
  write_output(std::string(messages.size() > 1 ? "Error messages: " : "Error message: ") +
                   (detail ? "Numbers of evaluations, evaluations with weight > 0, and errors.\n"
                           : "Number of errors.\n"),
               false);
  for (const auto& [message, counts] : messages) {
    std::ostringstream line;
    write_left(line, message.empty() ? "Error." : message, longest);
    line << "  ";
    write_right(line, std::to_string(counts.count), digits(most_count));
    if (detail) {
      line << "  ";
      write_right(line, std::to_string(counts.positive_count), digits(most_positive));
      line << "  ";
      std::ostringstream weight;
      write_count(weight, counts.weight);
      write_right(line, weight.str(), digits(most_weight));
    }
    line << '\n';
    write_output(line.str(), false);
  }
  if (printed) end_output_block(true);
  return true;
}

bool print_void_counts(bool plus, bool printed) {
  const int64_t weight = Results::void_weight_, count = Results::void_count_;
  if (weight == 0) return false;
  const int64_t total = Results::error_weight_ + Results::total_weight_ + weight;
  std::ostringstream text;
  if (Results::prepare_exact_requested || weight != count || total != Results::evaluations_)
    text << report_label("Number of void evaluations") << count << '\n';
  text << report_label("Number of void results") << weight << '\n';
  write_outcome_proportion(text, "Proportion of void results = ", "Rel. prop. of void results = ", weight, count,
                           total, plus);
  return write_section(text, printed);
}

// ---- Quantiles and probability tables --------------------------------------------------------

namespace {

// A value times the result scale, written as a report number.
void write_scaled_real(std::ostream& stream, double v) { write_real(stream, v * result_scale(), false); }

// A number as a CSV field: the stream's own form, without the precision options.
std::string csv_number(double x) {
  std::ostringstream text;
  text << x;
  return text.str();
}

// The value at position p (counted from 0 over all W results in value order, the weight below the
// kept range first), and whether p is the last position of that value's block. outside is -1 below
// the kept range, 1 beyond it.
struct Quantile_Position {
  int outside = 0;
  Distribution::const_iterator entry;
  bool last_of_block = false;
};

Quantile_Position find_quantile_position(int64_t p) {
  const Distribution& map = Results::distribution_;
  Quantile_Position found;
  int64_t running = Results::below_weight_;
  if (p < running) {
    found.outside = -1;
    return found;
  }
  for (auto entry = map.begin(); entry != map.end(); ++entry) {
    running += entry->second.weight;
    if (p < running) {
      found.entry = entry;
      found.last_of_block = p == running - 1;
      return found;
    }
  }
  found.outside = 1;
  return found;
}

}  // namespace

bool print_quantiles(bool report_data, bool printed) {
  const Distribution& map = Results::distribution_;
  if (map.empty()) return false;
  make_plain(Results::distribution_, Results::distribution_cumulative_, Results::distribution_reversed_,
             {Results::below_weight_, Results::below_count_}, {Results::above_weight_, Results::above_count_});
  const bool to_report = report_data || Parameters::csv_file_plus;
  if (printed && to_report) end_output_block(true);
  const int64_t w = Results::total_weight_;
  std::ostringstream text, csv;
  bool first = true;
  for (const int64_t q : Parameters::quantiles) {
    if (!first) text << '\n';
    first = false;
    text << "0/" << q << " -> ";
    write_scaled_real(text, static_cast<double>(Results::minimum_));
    text << '\n';
    csv << "0," << csv_number(static_cast<double>(Results::minimum_) * result_scale()) << '\n';
    for (int64_t h = 1; h < q; ++h) {
      const __int128 product = static_cast<__int128>(h) * (w - 1);
      const int64_t whole = static_cast<int64_t>(product / q);
      const bool remainder = product % q != 0;
      const Quantile_Position position = find_quantile_position(whole);
      text << h << '/' << q << " -> ";
      if (position.outside != 0) {
        text << (position.outside < 0 ? "< " : "> ");
        write_scaled_real(text, static_cast<double>(position.outside < 0 ? map.begin()->first : map.rbegin()->first));
        text << '\n';
        continue;
      }
      double value = static_cast<double>(position.entry->first);
      const auto next = std::next(position.entry);
      if (remainder && position.last_of_block && next != map.end())
        value = midpoint(position.entry->first, next->first).value();
      write_scaled_real(text, value);
      text << '\n';
      csv << h << ',' << csv_number(value * result_scale()) << '\n';
    }
    text << q << '/' << q << " -> ";
    write_scaled_real(text, static_cast<double>(Results::maximum_));
    text << '\n';
    csv << q << ',' << csv_number(static_cast<double>(Results::maximum_) * result_scale()) << '\n';
  }
  if (to_report) {
    if (printed) text << '\n';
    write_output(text.str(), false);
  }
  if (!report_data) Parameters::csv_stream << csv.str();
  return true;
}

namespace {

// One row of a probability table: the value, and the weights of N, of at most N (with the weight
// below the range) and of at least N (with the weight above it).
struct Table_Row {
  int64_t value;
  bool gap;
  int64_t equal, at_most, at_least;
};

std::vector<Table_Row> probability_table_rows() {
  const Distribution& map = Results::distribution_;
  const bool gaps = Parameters::nogaps || Parameters::nogaps_plus;
  std::vector<Table_Row> rows;
  int64_t below = Results::below_weight_;
  const int64_t everything = Results::total_weight_;
  for (auto entry = map.begin(); entry != map.end(); ++entry) {
    const int64_t w = entry->second.weight;
    rows.push_back({entry->first, false, w, below + w, everything - below});
    below += w;
    const auto next = std::next(entry);
    if (!gaps || next == map.end()) continue;
    for (int64_t v = entry->first + 1; v < next->first; ++v) rows.push_back({v, true, 0, below, everything - below});
  }
  return rows;
}

// The total a table's probabilities are taken of: W, with the error weight under -include and
// also the void weight under +include.
int64_t table_total() {
  int64_t total = Results::total_weight_;
  if (Parameters::include) total += Results::error_weight_;
  if (Parameters::include_plus) total += Results::void_weight_;
  return total;
}

const char* const TABLE_HEADINGS[2][4] = {{"N", "P(N)", "P(<=N)", "P(>=N)"}, {"N", "RP(N)", "RP(<=N)", "RP(>=N)"}};

// A table of four columns: the texts of each row, measured, then written under centred headings.
void write_table_columns(std::ostream& stream, const std::vector<std::array<std::string, 4>>& cells) {
  const char* const* headings = TABLE_HEADINGS[Parameters::pscale || Parameters::pscale_plus ? 1 : 0];
  std::array<size_t, 4> integer{}, fraction{}, whole{};
  for (const auto& row : cells)
    for (size_t c = 0; c < 4; ++c) measure_aligned_number(row[c], integer[c], fraction[c], whole[c]);
  for (size_t c = 0; c < 4; ++c) {
    const size_t heading = std::strlen(headings[c]);
    const size_t width = std::max({heading, integer[c] + fraction[c], whole[c]});
    if (c != 0) stream << "  ";
    write_centred(stream, width, headings[c], c == 0 ? 1 : 0, c == 3);
  }
  stream << '\n';
  for (const auto& row : cells) {
    for (size_t c = 0; c < 4; ++c) {
      if (c != 0) stream << "  ";
      write_aligned_number(stream, std::strlen(headings[c]), integer[c], fraction[c], whole[c], row[c], c == 3);
    }
    stream << '\n';
  }
}

}  // namespace

void write_centred(std::ostream& stream, size_t width, const std::string& text, size_t shift, bool last) {
  const int64_t before = (static_cast<int64_t>(width + shift) - static_cast<int64_t>(text.size())) / 2;
  stream << blanks(std::max<int64_t>(before, 0)) << text;
  if (!last)
    stream << blanks(static_cast<int64_t>(width) - std::max<int64_t>(before, 0) - static_cast<int64_t>(text.size()));
}

std::string table_label(int64_t value) {
  if (!Parameters::scale && !Parameters::scale_plus) return std::to_string(value);
  std::ostringstream text;
  write_scaled_real(text, static_cast<double>(value));
  return text.str();
}

std::string rational_label(int64_t value) {
  const Probability_Fraction fraction =
      reduce_wide(static_cast<__int128>(value) * Parameters::scale_numerator, Parameters::scale_denominator);
  if (fraction.denominator == 1) return std::to_string(fraction.numerator);
  return fraction_string(fraction.numerator, fraction.denominator);
}

std::string rational_probability_text(int64_t k, int64_t n) {
  Probability_Fraction fraction = probability_fraction(k, n);
  if (Parameters::fraction_limit != 0) {
    const auto [p, q] = best_fraction(fraction.numerator, fraction.denominator, Parameters::fraction_limit);
    fraction = {p, q};
  }
  if (fraction.denominator == 1) return std::to_string(fraction.numerator);
  return fraction_string(fraction.numerator, fraction.denominator);
}

bool print_probability_table(bool report_data, bool printed) {
  if (Results::distribution_.empty()) return false;
  make_plain(Results::distribution_, Results::distribution_cumulative_, Results::distribution_reversed_,
             {Results::below_weight_, Results::below_count_}, {Results::above_weight_, Results::above_count_});
  const int64_t total = table_total();
  const std::vector<Table_Row> rows = probability_table_rows();
  std::vector<std::array<std::string, 4>> cells;
  for (const Table_Row& row : rows) {
    cells.push_back({table_label(row.value), row.gap ? "0" : probability_text(ratio(row.equal, total), false),
                     probability_text(ratio(row.at_most, total), false),
                     probability_text(ratio(row.at_least, total), false)});
    if (!report_data)
      Parameters::csv_stream << row.value << ',' << csv_number(ratio(row.equal, total)) << ','
                             << csv_number(ratio(row.at_most, total)) << ','
                             << csv_number(ratio(row.at_least, total)) << '\n';
  }
  if (report_data || Parameters::csv_file_plus) {
    if (printed) end_output_block(true);
    std::ostringstream text;
    write_table_columns(text, cells);
    if (printed) text << '\n';
    write_output(text.str(), false);
  }
  return true;
}

bool print_rational_table(bool printed) {
  if (Results::distribution_.empty()) return false;
  make_plain(Results::distribution_, Results::distribution_cumulative_, Results::distribution_reversed_,
             {Results::below_weight_, Results::below_count_}, {Results::above_weight_, Results::above_count_});
  const int64_t total = table_total();
  std::vector<std::array<std::string, 4>> cells;
  for (const Table_Row& row : probability_table_rows())
    cells.push_back({rational_label(row.value), row.gap ? "0" : rational_probability_text(row.equal, total),
                     rational_probability_text(row.at_most, total), rational_probability_text(row.at_least, total)});
  if (printed) end_output_block(true);
  std::ostringstream text;
  write_table_columns(text, cells);
  if (printed) text << '\n';
  write_output(text.str(), false);
  if (Parameters::fraction_limit != 0 && !Parameters::exact && !Parameters::nowarnings &&
      !fractions_consistent(total))
    print_warning("Inconsistent fractions.");
  return true;
}

// ---- Bayesian statistics and coverage ranges -------------------------------------------------

std::string fraction_probability_text(int64_t count, int64_t total) {
  const Probability_Fraction fraction = reduce_wide(count, total);
  return probability_text(ratio(fraction.numerator, fraction.denominator), false);
}

namespace {

// A credible-interval label of 26 characters: conf + long + (room - L) blanks, or conf + short +
// (10 - L) blanks when the confidence text is longer than room.
std::string credible_label(const char* long_form, size_t room, const char* short_form) {
  const std::string& conf = Parameters::confidence_text;
  const int64_t length = static_cast<int64_t>(conf.size());
  if (conf.size() <= room) return conf + long_form + blanks(static_cast<int64_t>(room) - length) + " = ";
  return conf + short_form + blanks(10 - length) + " = ";
}

void write_credible_interval(std::ostream& text, const std::string& label, int64_t a, int64_t b) {
  text << label;
  write_interval(text, Parameters::percent, beta_credible_interval(a, b, "Invalid distribution."), probability_scale());
  text << '\n';
}

}  // namespace

bool print_bayes_statistics(int64_t prior_false, int64_t prior_true, bool printed) {
  const int64_t w = Results::total_weight_;
  if (w == 0) return false;
  // The weight of true results is counted directly: the weighted sum equals it for logical
  // results and cannot make the false count negative for others.
  const int64_t g = Results::true_weight_;
  int64_t f = 0, t = 0, n = 0;
  if (__builtin_add_overflow(prior_false, w - g, &f) || __builtin_add_overflow(prior_true, g, &t) ||
      __builtin_add_overflow(f, t, &n) || n > Results::INFINITE - 4)
    throw std::runtime_error("Invalid distribution.");
  std::ostringstream text;
  text << report_label("Bayesian total results") << n << '\n'
       << report_label("Bayesian false results") << f << '\n'
       << report_label("Bayesian true results") << t << '\n';
  if (Parameters::bayes_stats_plus) {
    text << report_label("False mode probability") << fraction_probability_text(f, n) << '\n'
         << report_label("True mode probability") << fraction_probability_text(t, n) << '\n'
         << report_label("False mean probability") << fraction_probability_text(f + 1, n + 2) << '\n'
         << report_label("True mean probability") << fraction_probability_text(t + 1, n + 2) << '\n';
  } else {
    text << report_label("Mode probability") << fraction_probability_text(t, n) << '\n'
         << report_label("Mean probability") << fraction_probability_text(t + 1, n + 2) << '\n';
  }
  const double df = static_cast<double>(f), dt = static_cast<double>(t), dn = static_cast<double>(n);
  text << report_label("Standard deviation");
  write_real(text, std::sqrt((dt + 1) * (df + 1) / (dn + 3)) / (dn + 2), false);
  text << '\n' << report_label("Skewness");
  write_real(text, 2 * (df - dt) / (dn + 4) * std::sqrt((dn + 3) / ((df + 1) * (dt + 1))), false);
  text << '\n';
  if (Parameters::bayes_stats_plus) {
    write_credible_interval(text, credible_label("% credible false int", 6, "% cred false int"), f + 1, t + 1);
    write_credible_interval(text, credible_label("% credible true int ", 6, "% cred true int "), t + 1, f + 1);
  } else {
    write_credible_interval(text, credible_label("% credible interval", 7, "% cred interval "), t + 1, f + 1);
  }
  return write_section(text, printed);
}

Compact_Range most_compact_range(int64_t a, int64_t b) {
  const int64_t w = Results::total_weight_;
  const __int128 need = static_cast<__int128>(a) * (w / b) + (static_cast<__int128>(a) * (w % b) + b - 1) / b;
  Compact_Range best;
  if (w - Results::below_weight_ - Results::above_weight_ < need) return best;
  const Distribution& map = Results::distribution_;
  bool found = false;
  uint64_t best_width = 0;
  int64_t weight = 0, evaluations = 0;
  auto left = map.begin();
  for (auto right = map.begin(); right != map.end(); ++right) {
    weight += right->second.weight;
    evaluations += right->second.count;
    while (weight >= need && left != std::next(right)) {
      const uint64_t width = static_cast<uint64_t>(right->first) - static_cast<uint64_t>(left->first);
      if (!found || width < best_width || (width == best_width && weight > best.weight)) {
        found = true;
        best_width = width;
        best = {left->first, right->first, weight, evaluations};
      }
      weight -= left->second.weight;
      evaluations -= left->second.count;
      ++left;
    }
  }
  return best;
}

namespace {

struct Coverage_Level {
  int64_t a, b;
  const char* label;
};

const Coverage_Level COVERAGE_LEVELS[] = {{1, 2, "50.0"},     {4, 5, "80.0"},     {9, 10, "90.0"},
                                          {19, 20, "95.0"},   {49, 50, "98.0"},   {99, 100, "99.0"},
                                          {199, 200, "99.5"}, {499, 500, "99.8"}, {999, 1000, "99.9"}};

}  // namespace

bool print_coverage_ranges(bool printed) {
  if (Results::distribution_.empty()) return false;
  make_plain(Results::distribution_, Results::distribution_cumulative_, Results::distribution_reversed_,
             {Results::below_weight_, Results::below_count_}, {Results::above_weight_, Results::above_count_});
  const int64_t w = Results::total_weight_;
  struct Found {
    const Coverage_Level* level;
    Compact_Range range;
    std::string coverage, approximation;
  };
  std::vector<Found> found;
  size_t low_width = 0, high_width = 0, coverage_width = 0, approximation_width = 0;
  bool any_full = false;
  for (const Coverage_Level& level : COVERAGE_LEVELS) {
    const Compact_Range range = most_compact_range(level.a, level.b);
    if (range.weight == 0) break;
    Found entry{&level, range, real_to_marked_text(ratio(range.weight, w) * 100, false) + "%", ""};
    const bool full = entry.coverage.front() == '1';
    any_full = any_full || full;
    low_width = std::max(low_width, std::to_string(range.low).size());
    high_width = std::max(high_width, std::to_string(range.high).size());
    coverage_width = std::max(coverage_width, full ? size_t{3} : entry.coverage.size());
    if (Parameters::fraction_limit != 0) {
      const auto [p, q] = best_fraction(range.weight, w, Parameters::fraction_limit);
      entry.approximation = q == 1 ? std::to_string(p) : fraction_string(p, q);
      approximation_width = std::max(approximation_width, entry.approximation.size());
    }
    found.push_back(std::move(entry));
  }
  if (found.empty()) return false;
  const bool exact_fraction = Parameters::exact && !Parameters::noexact;
  const size_t column = coverage_width + (any_full ? 1 : 0);
  std::ostringstream text;
  text << "Coverage ranges:\n";
  for (const Found& entry : found) {
    text << entry.level->label << "% : from ";
    write_right(text, std::to_string(entry.range.low), low_width);
    text << " to ";
    write_right(text, std::to_string(entry.range.high), high_width);
    text << " covers ";
    const bool full = entry.coverage.front() == '1';
    if (full && exact_fraction)
      text << entry.coverage;
    else
      write_left(text, (any_full && !full ? " " : "") + entry.coverage, column);
    if (exact_fraction) {
      const Probability_Fraction fraction = reduce_wide(entry.range.weight, w);
      if (fraction.denominator != 1) text << " = " << fraction_string(fraction.numerator, fraction.denominator);
    } else if (Parameters::fraction_limit != 0) {
      if (full)
        text << blanks(static_cast<int64_t>(approximation_width + 3));
      else
        write_left(text, " ~ " + entry.approximation, approximation_width + 3);
    }
    if (!Parameters::exact) {
      const Interval interval = proportion_interval(w, entry.range.weight, entry.range.evaluations);
      write_labelled_real(text, true, "  [", interval.first * 100, "");
      write_labelled_real(text, true, ", ", interval.second * 100, "]");
    }
    text << '\n';
  }
  if (printed) end_output_block(true);
  write_output(text.str(), false);
  if (printed) end_output_block(true);
  return true;
}

// ---- Tests on the results --------------------------------------------------------------------

namespace {

// The line a test writes instead of its figures when some result had a weight other than 1.
bool write_test_refusal(const char* line, bool printed) {
  write_output(line, false);
  if (printed) end_output_block(true);
  return true;
}

}  // namespace

bool print_chi_squared(bool printed) {
  const int64_t w = Results::total_weight_;
  if (w == 0) return false;
  if (Results::weighted_) return write_test_refusal("Unable to calculate chi-squared results.\n", printed);
  const Distribution& map = Results::distribution_;
  const std::map<int64_t, int64_t>& expected = Parameters::chi_table;
  const bool given = !expected.empty();
  double expected_total = 0;
  for (const auto& entry : expected) expected_total += static_cast<double>(entry.second);
  const size_t cells = given ? expected.size() : map.size();
  std::ostringstream text;
  double x = 0;
  int64_t least = 0, most = 0;
  bool first = true;
  for (const auto& [value, totals] : map) {
    double e = static_cast<double>(w) / static_cast<double>(cells);
    if (given) {
      const auto entry = expected.find(value);
      if (entry == expected.end()) {
        text << "Unexpected value in chi-squared test.\n";
        return write_section(text, printed);
      }
      e = static_cast<double>(entry->second) / expected_total * static_cast<double>(w);
    }
    const double difference = static_cast<double>(totals.weight) - e;
    x += difference * difference / e;
    least = first ? totals.weight : std::min(least, totals.weight);
    most = first ? totals.weight : std::max(most, totals.weight);
    first = false;
  }
  const double degrees = static_cast<double>(cells) - 1;
  text << report_label("Degrees of freedom") << static_cast<int64_t>(cells) - 1 << '\n'
       << report_label("Minimum occurrences") << least << '\n'
       << report_label("Maximum occurrences") << most << '\n'
       << report_label("Chi-squared result");
  write_real(text, x, false);
  text << '\n' << report_label("Ratio");
  write_real(text, x / degrees, false);
  text << '\n';
  const std::string level = cells > 1 ? chi_squared_level(degrees, x) : std::string();
  if (!level.empty()) text << level << '\n';
  return write_section(text, printed);
}

bool print_ks_test(bool printed) {
  if (Results::total_weight_ == 0) return false;
  if (Results::weighted_) return write_test_refusal("Unable to calculate KS results.\n", printed);
  const std::map<int64_t, int64_t>& reference = Parameters::ks_table;
  const Distribution& map = Results::distribution_;
  int64_t nr = 0, ns = 0;
  for (const auto& entry : reference) nr += entry.second;
  for (const auto& entry : map) ns += entry.second.weight;
  double d = 0;
  int64_t reference_running = 0, result_running = 0;
  auto r = reference.begin();
  auto m = map.begin();
  while (r != reference.end() || m != map.end()) {
    const bool take_reference = m == map.end() || (r != reference.end() && r->first <= m->first);
    const bool take_result = r == reference.end() || (m != map.end() && m->first <= r->first);
    if (take_reference) reference_running += (r++)->second;
    if (take_result) result_running += (m++)->second.weight;
    d = std::max(d, std::fabs(ratio(reference_running, nr) - ratio(result_running, ns)));
  }
  const double fr = static_cast<double>(nr), fs = static_cast<double>(ns);
  const double p = fr + fs == 0 ? 2 : 2 * std::exp(-2 * d * d * fr * fs / (fr + fs));
  std::ostringstream text;
  if (p >= 1) {
    text << "K-S test hypothesis is not rejected.\n";
  } else if (p < 0.0001) {
    text << report_label("K-S test accept level");
    write_real(text, p, false);
    text << '\n';
  } else {
    text << report_label("K-S test rejection level");
    write_real(text, (1 - p) * 100, false);
    text << "%\n";
  }
  return write_section(text, printed);
}

bool print_correlation(int64_t largest, bool printed) {
  const int64_t w = Results::total_weight_;
  const int64_t m = std::min({static_cast<int64_t>(std::min<uint64_t>(Parameters::corr_results, Results::INFINITE)),
                              largest, (w - 1) / 2});
  if (m <= 0) return false;
  // Restored results lack the lag sums of the earlier evaluations (they are not saved).
  if (Results::weighted_ || Results::results_restored_)
    return write_test_refusal("Unable to calculate correlation results.\n", printed);
  double mean = 0, deviation = 0;
  if (!serial_correlation_moments(w, Results::weighted_sum_, Results::weighted_square_sum_, Results::cube_sum_,
                                  Results::fourth_power_sum_, mean, deviation) ||
      deviation == 0)
    return false;
  const size_t reach = static_cast<size_t>(m);
  if (Results::lag_products_.size() < reach || Results::first_values_.size() < reach ||
      Results::recent_values_.size() < std::min<uint64_t>(Parameters::corr_results, static_cast<uint64_t>(w)))
    return false;
  const double s1 = Results::weighted_sum_.to_double(), s2 = Results::weighted_square_sum_.to_double();
  const double fw = static_cast<double>(w);
  const uint64_t lags = Parameters::corr_results;
  std::vector<std::string> corr_texts, dev_texts, levels;
  size_t corr_integer = 0, corr_fraction = 0, corr_whole = 0, dev_integer = 0, dev_fraction = 0, dev_whole = 0;
  for (size_t k = 1; k <= reach; ++k) {
    double r = Results::lag_products_[k - 1];
    for (size_t j = 0; j < k; ++j) {
      const uint64_t last = static_cast<uint64_t>(w) - k + j;  // 0-based position among the results
      r += static_cast<double>(Results::first_values_[j]) *
           static_cast<double>(Results::recent_values_[static_cast<size_t>(last % lags)]);
    }
    const double dev = (r - mean) / deviation;
    corr_texts.push_back(probability_text((fw * r - s1 * s1) / (fw * s2 - s1 * s1), true));
    dev_texts.push_back(probability_text(dev, true));
    levels.push_back(normal_test_level(dev));
    measure_aligned_number(corr_texts.back(), corr_integer, corr_fraction, corr_whole);
    measure_aligned_number(dev_texts.back(), dev_integer, dev_fraction, dev_whole);
  }
  const size_t digits = std::to_string(m).size();
  std::ostringstream text;
  text << "Number of results = " << w;
  for (size_t k = 1; k <= reach; ++k) {
    text << "\nDiff = ";
    write_right(text, std::to_string(k), digits);
    text << "  Corr = ";
    write_aligned_number(text, 0, corr_integer, corr_fraction, corr_whole, corr_texts[k - 1], false);
    text << "  Dev = ";
    write_aligned_number(text, 0, dev_integer, dev_fraction, dev_whole, dev_texts[k - 1], false);
    text << "  " << levels[k - 1];
  }
  text << '\n';
  return write_section(text, printed);
}

bool print_bursts(bool zeros_excluded, bool printed) {
  if (Results::weighted_) return write_test_refusal("Unable to calculate bursts results.\n", printed);
  const std::vector<int64_t>& values = Results::bursts_;
  const std::vector<int64_t>& zeros = Results::zero_bursts_;
  const size_t longest = zeros_excluded ? values.size() : std::max(values.size(), zeros.size());
  if (longest == 0) return false;
  const bool gaps = Parameters::nogaps;
  std::vector<std::pair<size_t, int64_t>> shown;
  int64_t bursts = 0, results = 0, largest = 0;
  for (size_t length = 1; length <= longest; ++length) {
    int64_t count = length <= values.size() ? values[length - 1] : 0;
    if (!zeros_excluded && length <= zeros.size()) count += zeros[length - 1];
    bursts += count;
    results += static_cast<int64_t>(length) * count;
    if (count == 0 && !gaps) continue;
    shown.emplace_back(length, count);
    largest = std::max(largest, count);
  }
  if (bursts == 0) return false;
  const size_t length_width = std::to_string(longest).size(), count_width = std::to_string(largest).size();
  std::ostringstream text;
  for (const auto& [length, count] : shown) {
    text << "Burst length = ";
    write_right(text, std::to_string(length), length_width);
    text << "  Number = ";
    write_right(text, std::to_string(count), count_width);
    text << '\n';
  }
  const int64_t unused = zeros_excluded && Results::burst_value_ == 0 ? 0 : Results::burst_repeats_ + 1;
  text << "Number of bursts  = " << bursts << "\nNumber of results = " << results << "\nUnused results    = " << unused
       << "\nMean burst length = ";
  write_real(text, ratio(results, bursts), false);
  text << '\n';
  return write_section(text, printed);
}

namespace {

// Sections of later work; each prints nothing yet.
// Placeholder: real statistics (needs the real results report).
bool print_real_statistics(bool) { return false; }
// Placeholder: real histograms and graphs (needs the real results report).
bool print_real_histogram(bool, bool, bool, bool) { return false; }

// A histogram section: the text form under the text rule, then the graphs asked for.
bool print_histogram_sections(bool cumulative, bool reverse, bool report_data, bool printed) {
  using namespace Parameters;
  const bool text_rule = (!graph && !log_graph) || graph_plus;
  bool any = false;
  if (text_rule) any |= print_histogram(cumulative, reverse, report_data, printed || any);
  if (graph) any |= print_histogram_graph(cumulative, reverse, false, printed || any);
  if (log_graph) any |= print_histogram_graph(cumulative, reverse, true, printed || any);
  return any;
}

}  // namespace

bool print_results_report(bool final, bool report_data, bool printed) {
  using namespace Parameters;
  bool any = false;
  if (final) {
    if (numbers_plus && !statistics && !statistics_plus) {
      print_result_statistics(false, false, printed);
      printed = true;
    }
    if (output_plus && !output_text.empty()) {
      write_user_output();
      printed = true;
    }
  }
  Results::current_error_ = false;
  Results::current_void_ = false;

  if (statistics || statistics_plus) any |= print_result_statistics(true, statistics_plus, printed || any);
  if (statistics || statistics_plus || errors || errors_plus || histogram_plus || cumulative_plus || rcumulative_plus)
    any |= print_error_counts(errors_plus, printed || any);
  if (messages) any |= print_error_messages(printed || any);
  if (void_results || void_results_plus) any |= print_void_counts(void_results_plus, printed || any);
  const bool text_rule = (!graph && !log_graph) || graph_plus;
  if (histogram || histogram_plus) any |= print_histogram_sections(false, false, report_data, printed || any);
  if (cumulative || cumulative_plus) any |= print_histogram_sections(true, false, report_data, printed || any);
  if (rcumulative || rcumulative_plus) any |= print_histogram_sections(true, true, report_data, printed || any);
  if (!quantiles.empty()) any |= print_quantiles(report_data, printed || any);
  if (table) any |= print_probability_table(report_data, printed || any);
  if (table_plus) any |= print_rational_table(printed || any);
  // The stored prior counts are the given ones plus one.
  if (bayes_stats || bayes_stats_plus) any |= print_bayes_statistics(bayes_beta - 1, bayes_alpha - 1, printed || any);
  if (cover) any |= print_coverage_ranges(printed || any);
  if (chi) any |= print_chi_squared(printed || any);
  if (ks) any |= print_ks_test(printed || any);
  if (corr_results != 0) any |= print_correlation(Results::INFINITE, printed || any);
  if (bursts_minus) any |= print_bursts(false, printed || any);
  if (bursts_plus) any |= print_bursts(true, printed || any);
  if ((lists || lists_plus) && text_rule) any |= print_list_results(lists_plus, printed || any);
  if ((lists || lists_plus) && graph) any |= print_list_results_graph(lists_plus, false, printed || any);
  if ((lists || lists_plus) && log_graph) any |= print_list_results_graph(lists_plus, true, printed || any);
  if (list_stats || list_stats_plus) any |= print_list_statistics(list_stats_plus, printed || any);
  if (lists_chi) any |= print_list_chi_squared(printed || any);
  if (real_stats || real_stats_plus) any |= print_real_statistics(printed || any);
  if (real_hist) any |= print_real_histogram(false, false, report_data, printed || any);
  if (real_cum) any |= print_real_histogram(true, false, report_data, printed || any);
  if (real_rcum) any |= print_real_histogram(true, true, report_data, printed || any);

  if (!final) return any;
  if (!output_plus && !output_text.empty() && write_user_output()) any = true;
  if (pool_info_plus) {
    const int64_t unused = Results::pool_gcd_, shortage = Random_Pool::minimum_shortage_;
    if (unused >= 2 || shortage >= 2) {
      end_output_block(true);
      std::ostringstream text;
      if (unused >= 2) text << "Always unused pool         = " << unused << '\n';
      if (shortage >= 2) text << "Minimum pool shortage      = " << shortage << '\n';
      text << '\n';
      write_output(text.str(), false);
      any = true;
    }
  }
  if (test_plus) {
    std::ostringstream state;
    print_evaluation_state(state, true);
    if (!state.str().empty()) {
      end_output_block(true);
      const bool per_evaluation = evaluations || variables || array || rarray || weights;
      if ((!any && per_evaluation) || (!per_evaluation && !any && pool_info)) write_output("Final state:\n\n", false);
      write_output(state.str(), false);
      any = true;
    }
  }
  return any;
}
