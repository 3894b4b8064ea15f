// The list element statistics section (-list_stats, +list_stats): the list results position by
// position, their elements treated as numbers or, under -probability, as truth values. Sums and
// exact fractions are computed in wider arithmetic, so that no weight or element can overflow
// them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "expr_helpers.h"
#include "list_printers.h"
#include "number_theory.h"
#include "options.h"
#include "output_format.h"
#include "output_streams.h"
#include "report.h"
#include "statistics.h"

namespace {

using U128 = unsigned __int128;

U128 list_stat_magnitude(__int128 x) { return x < 0 ? -static_cast<U128>(x) : static_cast<U128>(x); }

U128 list_stat_gcd(U128 a, U128 b) {
  while (b != 0) {
    const U128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

std::string list_stat_decimal(U128 m) {
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m != 0);
  return {digits.rbegin(), digits.rend()};
}

// A reduced fraction whose numerator is factor x multiplier (which may pass 128 bits).
struct Exact_Quotient {
  bool negative = false;
  U128 factor = 0;
  uint64_t multiplier = 1;
  U128 denominator = 1;

  bool fits_64() const {
    const U128 limit = static_cast<U128>(INT64_MAX);
    return denominator <= limit && (factor == 0 || (multiplier <= limit && factor <= limit / multiplier));
  }
  double value() const {
    const double x = static_cast<double>(factor) * static_cast<double>(multiplier) / static_cast<double>(denominator);
    return negative ? -x : x;
  }
  std::string numerator_text() const {
    // factor = high part * 10^19 + low part, each multiplied on its own.
    const uint64_t TEN_19 = 10000000000000000000ULL;
    U128 high = factor / TEN_19 * multiplier, low = factor % TEN_19 * multiplier;
    high += low / TEN_19;
    low %= TEN_19;
    std::string text = list_stat_decimal(low);
    if (high != 0) text = list_stat_decimal(high) + std::string(19 - text.size(), '0') + text;
    return (negative && factor != 0 ? "-" : "") + text;
  }
  std::string text() const {
    return denominator == 1 ? numerator_text() : numerator_text() + "/" + list_stat_decimal(denominator);
  }
};

// (s / w) x (a / b) in lowest terms, for w > 0, b > 0 and a / b in lowest terms; |s| and w below
// 2^126 and 2^64 respectively.
Exact_Quotient scaled_quotient(__int128 s, U128 w, int64_t a, int64_t b) {
  Exact_Quotient q;
  U128 n = list_stat_magnitude(s);
  const U128 g = list_stat_gcd(n, w);
  if (g > 1) n /= g, w /= g;
  const U128 a_magnitude = list_stat_magnitude(a);
  const U128 g1 = list_stat_gcd(n, static_cast<U128>(b)), g2 = list_stat_gcd(w, a_magnitude);
  q.negative = (s < 0) != (a < 0);
  q.factor = n / g1;
  q.multiplier = static_cast<uint64_t>(a_magnitude / g2);
  q.denominator = w / g2 * (static_cast<U128>(b) / g1);
  if (q.factor == 0) q.denominator = 1;
  return q;
}

// The best approximation with a denominator at most the fraction limit; the exact fraction when
// no such approximation fits in 64 bits.
std::string list_approximation_text(const Exact_Quotient& q) {
  try {
    const auto [p, d] = q.fits_64()
                            ? best_fraction(static_cast<int64_t>(q.factor * q.multiplier) * (q.negative ? -1 : 1),
                                            static_cast<int64_t>(q.denominator), Parameters::fraction_limit)
                            : best_real_fraction(q.value(), Parameters::fraction_limit);
    return d == 1 ? std::to_string(p) : std::to_string(p) + "/" + std::to_string(d);
  } catch (const std::runtime_error&) {
    return q.text();
  }
}

std::string list_stat_real_text(double x, const char* suffix) {
  std::ostringstream text;
  write_real(text, x, false);
  text << suffix;
  return text.str();
}

const std::string LIST_FRACTION_LABEL = "                           ";

// The per-position data of one report.
struct List_Position_Sums {
  int64_t weight = 0;         // W
  __int128 weighted_sum = 0;  // sum of w x
  double real_sum = 0;        // the same sum in reals
  Multi_Word_Integer counts, s1, s2;
  int64_t false_weight = 0, true_weight = 0;
  int64_t low = 0, high = 0;  // least and greatest element
  bool seen = false;
  std::map<int64_t, int64_t> values;  // weight of each element value (only when asked for)
};

std::vector<List_Position_Sums> gather_list_positions(bool with_values) {
  std::vector<List_Position_Sums> positions(static_cast<size_t>(Results::longest_list_));
  for (const auto& [list, totals] : Results::list_results_) {
    const int64_t w = totals.weight;
    for (size_t i = 0; i < list.size() && i < positions.size(); ++i) {
      List_Position_Sums& p = positions[i];
      const int64_t x = list[i];
      p.low = p.seen ? std::min(p.low, x) : x;
      p.high = p.seen ? std::max(p.high, x) : x;
      p.seen = true;
      p.weight += w;
      p.weighted_sum += static_cast<__int128>(w) * x;
      p.real_sum += static_cast<double>(w) * static_cast<double>(x);
      p.counts.add_int64(totals.count);
      p.s1.add_product(x, static_cast<uint64_t>(w));
      p.s2.add_square_product(x, static_cast<uint64_t>(w));
      (x == 0 ? p.false_weight : p.true_weight) += w;
      if (with_values) p.values[x] += w;
    }
  }
  return positions;
}

double list_result_scale_value() {
  return static_cast<double>(Parameters::scale_numerator) / static_cast<double>(Parameters::scale_denominator);
}

std::vector<std::string> list_quotient_texts(const std::vector<Exact_Quotient>& quotients, bool approximate) {
  std::vector<std::string> texts;
  for (const Exact_Quotient& q : quotients) texts.push_back(approximate ? list_approximation_text(q) : q.text());
  return texts;
}

// "[" low "," high "]", each end times the scale, "%" after each under -percent when asked.
std::string list_interval_text(Interval interval, double scale, bool percent) {
  std::ostringstream text;
  text << '[';
  write_real(text, interval.first * scale, false);
  text << (percent ? "%," : ",");
  write_real(text, interval.second * scale, false);
  text << (percent ? "%]" : "]");
  return text.str();
}

std::string list_stat_blanks(int64_t n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

// "List <confidence>% <kind>..." padded to 26 characters, then " = ".
std::string list_confidence_label(const char* long_kind, const char* short_kind, int64_t long_room) {
  const std::string& conf = Parameters::confidence_text;
  const int64_t length = static_cast<int64_t>(conf.size());
  return "List " + conf +
         (length <= long_room ? long_kind + list_stat_blanks(long_room - length)
                              : short_kind + list_stat_blanks(10 - length)) +
         " = ";
}

bool more_than_one_list_result() { return Results::list_results_.size() >= 2; }

}  // namespace

void print_list_result_counts(std::ostream& stream) {
  if (Results::list_count_ == 0) return;
  if (Results::list_count_ != Results::list_weight_)
    stream << "Number of list evaluations = " << Results::list_count_ << '\n';
  stream << "Number of list results     = " << Results::list_weight_ << '\n';
}

void print_list_element_counts(std::ostream& stream, const std::vector<int64_t>& counts,
                               const std::vector<int64_t>& weights) {
  if (counts.empty() || weights.empty()) return;
  if (counts != weights) {
    if (counts.front() == counts.back())
      stream << "Number of list evaluations = " << counts.front();
    else
      print_number_list(stream, "Numbers of list evals      = ", counts.begin(), counts.end(), false);
    stream << '\n';
  }
  if (weights.front() == weights.back())
    stream << "Number of list results     = " << weights.front();
  else
    print_number_list(stream, "Numbers of list results    = ", weights.begin(), weights.end(), false);
  stream << '\n';
}

void print_list_value_statistics(std::ostream& stream, bool plus) {
  if (Results::longest_list_ == 0 || Results::list_weight_ == 0) return;
  using namespace Parameters;
  const std::vector<List_Position_Sums> positions = gather_list_positions(plus);
  const double scale = list_result_scale_value();
  std::vector<int64_t> weights;
  std::vector<double> means, deviations, mean_deviations;
  std::vector<Exact_Quotient> exact_means, minima, maxima;
  std::vector<std::string> intervals;
  for (const List_Position_Sums& p : positions) {
    weights.push_back(p.weight);
    means.push_back(p.weight == 0 ? 0 : scale / static_cast<double>(p.weight) * p.real_sum);
    exact_means.push_back(p.weight == 0 ? Exact_Quotient{}
                                        : scaled_quotient(p.weighted_sum, static_cast<U128>(p.weight),
                                                          scale_numerator, scale_denominator));
    deviations.push_back(std::abs(scale) * weighted_std_dev(p.weight, p.counts, p.s1, p.s2));
    mean_deviations.push_back(std::abs(scale) * std_dev_of_mean(p.weight, p.counts, p.s1, p.s2));
    intervals.push_back(list_interval_text(mean_interval(p.weight, p.counts, p.s1, p.s2), scale, false));
    minima.push_back(scaled_quotient(scale_numerator < 0 ? p.high : p.low, 1, scale_numerator, scale_denominator));
    maxima.push_back(scaled_quotient(scale_numerator < 0 ? p.low : p.high, 1, scale_numerator, scale_denominator));
  }
  print_list_element_counts(stream, Results::element_counts_, weights);
  write_real_list_text(stream, "List means                 = ", means, false, true);
  if (fraction_plus && fraction_limit > 0) {
    print_named_string_list(stream, LIST_FRACTION_LABEL + "~ ", list_quotient_texts(exact_means, true), true);
  } else if (exact && !noexact) {
    stream << LIST_FRACTION_LABEL << "= ";
    print_named_string_list(stream, "", list_quotient_texts(exact_means, false), false);
    stream << '\n';
  }
  const auto positive = [](const std::vector<double>& xs) {
    return std::any_of(xs.begin(), xs.end(), [](double x) { return x > 0; });
  };
  if (more_than_one_list_result() && positive(deviations))
    write_real_list_text(stream, "List standard deviations   = ", deviations, false, true);
  if (more_than_one_list_result() && !exact && positive(mean_deviations)) {
    write_real_list_text(stream, "List mean deviations       = ", mean_deviations, false, true);
    print_named_string_list(stream, list_confidence_label("% conf intervals", "% conf ints", 5), intervals, true);
  }
  print_named_string_list(stream, "List minima                = ", list_quotient_texts(minima, false), true);
  print_named_string_list(stream, "List maxima                = ", list_quotient_texts(maxima, false), true);
  if (!plus) return;
  std::vector<int64_t> distinct;
  std::vector<std::string> medians, modes;
  for (const List_Position_Sums& p : positions) {
    distinct.push_back(static_cast<int64_t>(p.values.size()));
    if (p.values.empty()) continue;
    // Weighted median: the value where the running weight reaches half the total, or the mean of
    // it and the next value when an even total splits exactly there.
    int64_t total = 0, greatest = 0;
    for (const auto& [value, weight] : p.values) {
      total += weight;
      greatest = std::max(greatest, weight);
    }
    const int64_t half = total / 2 + total % 2;
    int64_t running = 0;
    __int128 twice_median = 0;
    for (auto entry = p.values.begin(); entry != p.values.end(); ++entry) {
      running += entry->second;
      if (running < half) continue;
      const auto next = std::next(entry);
      const int64_t other = total % 2 != 0 || running > half || next == p.values.end() ? entry->first : next->first;
      twice_median = static_cast<__int128>(entry->first) + other;
      break;
    }
    medians.push_back(scaled_quotient(twice_median, 2, scale_numerator, scale_denominator).text());
    std::vector<std::string> mode_texts;
    for (const auto& [value, weight] : p.values)
      if (weight == greatest) mode_texts.push_back(scaled_quotient(value, 1, scale_numerator, scale_denominator).text());
    std::string mode = mode_texts.front();
    if (mode_texts.size() > 1) {
      mode = "[";
      for (size_t k = 0; k < mode_texts.size(); ++k) mode += (k == 0 ? "" : ",") + mode_texts[k];
      mode += "]";
    }
    modes.push_back(mode);
  }
  if (std::any_of(distinct.begin(), distinct.end(), [](int64_t n) { return n > 0; }))
    print_number_list(stream, "List different elements    = ", distinct.begin(), distinct.end(), true);
  if (Results::list_count_ > 0 && !medians.empty()) {
    print_named_string_list(stream, "List medians               = ", medians, true);
    print_named_string_list(stream, "List modes                 = ", modes, true);
  }
}

void print_list_truth_statistics(std::ostream& stream, bool plus) {
  if (Results::longest_list_ == 0 || Results::list_weight_ == 0) return;
  using namespace Parameters;
  const std::vector<List_Position_Sums> positions = gather_list_positions(false);
  const bool relative = pscale || pscale_plus;
  const double s = percent ? 100 : static_cast<double>(pscale_numerator) / static_cast<double>(pscale_denominator);
  const int64_t f = percent ? 1 : pscale_numerator, g = percent ? 1 : pscale_denominator;
  const char* suffix = percent ? "%" : "";
  std::vector<int64_t> falses, trues, totals;
  std::vector<double> false_probabilities, true_probabilities;
  std::vector<Exact_Quotient> false_fractions, true_fractions;
  std::vector<std::string> false_intervals, true_intervals;
  for (const List_Position_Sums& p : positions) {
    const int64_t total = p.false_weight + p.true_weight;
    falses.push_back(p.false_weight);
    trues.push_back(p.true_weight);
    totals.push_back(total);
    const double probability =
        total == 0 ? 0 : s * static_cast<double>(p.true_weight) / static_cast<double>(total);
    true_probabilities.push_back(probability);
    false_probabilities.push_back(s - probability);
    const U128 denominator = total == 0 ? 1 : static_cast<U128>(total);
    false_fractions.push_back(scaled_quotient(p.false_weight, denominator, f, g));
    true_fractions.push_back(scaled_quotient(p.true_weight, denominator, f, g));
    false_intervals.push_back(
        list_interval_text(proportion_interval(total, p.false_weight, p.false_weight), s, percent));
    true_intervals.push_back(list_interval_text(proportion_interval(total, p.true_weight, p.true_weight), s, percent));
  }
  print_list_element_counts(stream, Results::element_counts_, totals);
  print_number_list(stream, "List false result numbers  = ", falses.begin(), falses.end(), true);
  print_number_list(stream, "List true result numbers   = ", trues.begin(), trues.end(), true);
  const auto write_fractions = [&](const std::vector<Exact_Quotient>& fractions) {
    if (fraction_limit != 0)
      print_named_string_list(stream, LIST_FRACTION_LABEL + "~ ", list_quotient_texts(fractions, true), true);
    else if (exact && !noexact)
      print_named_string_list(stream, LIST_FRACTION_LABEL + "= ", list_quotient_texts(fractions, false), true);
  };
  const auto write_probabilities = [&](const char* label, const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (const double x : values) texts.push_back(list_stat_real_text(x, suffix));
    print_named_string_list(stream, label, texts, true);
  };
  if (plus) {
    write_probabilities(relative ? "List relative prob false   = " : "List probabilities false   = ",
                        false_probabilities);
    write_fractions(false_fractions);
    write_probabilities(relative ? "List relative prob true    = " : "List probabilities true    = ",
                        true_probabilities);
  } else {
    write_probabilities(relative ? "List relative probs        = " : "List probabilities         = ",
                        true_probabilities);
  }
  write_fractions(true_fractions);
  if (exact || !more_than_one_list_result()) return;
  if (plus) {
    print_named_string_list(stream, list_confidence_label("% false conf ints", "% false CIs", 4), false_intervals, true);
    print_named_string_list(stream, list_confidence_label("% true conf ints ", "% true CIs ", 4), true_intervals, true);
  } else {
    print_named_string_list(stream, list_confidence_label("% conf intervals", "% conf ints", 5), true_intervals, true);
  }
}

bool print_list_statistics(bool plus, bool separate) {
  if (Results::list_results_.empty() && Results::list_count_ == 0) return false;
  if (separate) end_output_block(true);
  std::ostringstream text;
  if (Results::list_weight_ != 0) {
    if (Parameters::probability)
      print_list_truth_statistics(text, plus);
    else
      print_list_value_statistics(text, plus);
    write_output(text.str(), false);
    if (separate) end_output_block(true);
  } else {
    print_list_result_counts(text);
    write_output(text.str(), false);
    end_output_block(true);
  }
  return true;
}
