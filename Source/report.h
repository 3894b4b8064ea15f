// The results report: its driver, the result statistics section, the histograms and graphs, and
// the line formats (probabilities, fractions, odds, aligned columns) that every section shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "results.h"
#include "statistics.h"

// ---- Line formats ---------------------------------------------------------------------------

// Column widths of one block of distribution lines: widened by the measuring pass, read by the
// printing pass.
struct Line_Widths {
  size_t label = 0;
  size_t second_label = 0;
  size_t count = 0;
  size_t plain_count = 0;  // widest count text without "." or "e"
  size_t probability_integer = 0;
  size_t probability_fraction = 0;
  size_t probability_whole = 0;
  size_t fraction_integer = 0;
  size_t fraction_fraction = 0;
  size_t fraction_whole = 0;
  size_t odds = 0;
};

// A count or number of results: an integer, or a real under +noexact.
void write_count(std::ostream& stream, int64_t count);
// x times the probability scale with "%" under -percent (unless raw).
std::string probability_text(double x, bool raw);
// Odds of k successes out of n.
std::string odds_text(int64_t k, int64_t n);
void write_labelled_real(std::ostream& stream, bool percent, const std::string& prefix, double x,
                         const std::string& suffix);
// Width and plain width (0 when the text has "." or "e") of a count's text.
std::pair<size_t, size_t> number_widths(int64_t value, bool as_real);
void measure_aligned_number(const std::string& text, size_t& integer_width, size_t& fraction_width,
                            size_t& whole_width);
void write_aligned_number(std::ostream& stream, size_t minimum_width, size_t integer_width, size_t fraction_width,
                          size_t whole_width, const std::string& text, bool last);

// The probability k/n as a fraction, scaled by the probability scale unless -percent, reduced.
struct Probability_Fraction {
  int64_t numerator = 0;
  int64_t denominator = 1;
};
Probability_Fraction probability_fraction(int64_t k, int64_t n);
// The fraction's text, replaced by its best approximation when a fraction limit is set.
std::string probability_fraction_text(const Probability_Fraction& fraction);

void measure_distribution_line(const std::string& label, const std::string& second_label, int64_t count, int64_t total,
                               Line_Widths& widths);
void print_distribution_line(std::ostream& stream, bool label_left, const std::string& prefix,
                             const std::string& separator, const std::string& label, const std::string& second_label,
                             int64_t count, int64_t total, size_t label_centring_width, const Line_Widths& widths,
                             bool show_interval, Interval interval);

// ---- Report driver and result statistics ----------------------------------------------------

// Prints the results report; returns true when any section printed.
bool print_results_report(bool final, bool report_data, bool printed);
// The error counts (-errors, +errors with plus), the error messages and the void counts
// (-void, +void); false when there is nothing to print.
bool print_error_counts(bool plus, bool printed);
bool print_error_messages(bool printed);
bool print_void_counts(bool plus, bool printed);
// Prints the statistics section (the short form when full is false); false when no evaluation.
bool print_result_statistics(bool full, bool plus, bool printed);
bool write_mean_fraction(std::ostream& stream, const std::string& prefix, bool forced);
void write_interval(std::ostream& stream, bool percent, Interval interval, double scale);
// A result value times the result scale; with half, v is twice the value to show.
void write_scaled_result(std::ostream& stream, int64_t v, bool half);

// ---- Histograms and graphs ------------------------------------------------------------------

// Turns a value map into running totals from below (or from above) in place, and back; the
// marks record the form the map holds.
void make_cumulative(Distribution& map, bool& cumulative, bool& reversed, bool from_above, Weight_Count below,
                     Weight_Count above);
void make_plain(Distribution& map, bool& cumulative, bool& reversed, Weight_Count below, Weight_Count above);

// P(N) (cumulative false), P(<=N) (cumulative) or P(>=N) (cumulative and reverse).
bool print_histogram(bool cumulative, bool reverse, bool report_data, bool printed);
bool print_histogram_graph(bool cumulative, bool reverse, bool logarithmic, bool printed);
// The width of the bars of a linear graph drawn to the fixed scale of -graph_scale or +graph_scale.
int64_t fixed_scale_bar_width();
// Stars for count k on a bar of width L, lo and hi being the smallest non-zero and largest count.
void write_graph_bar(std::ostream& stream, int64_t k, int64_t width, int64_t lo, int64_t hi, bool logarithmic);

// ---- Quantiles and probability tables -------------------------------------------------------

// The -quantile lines (and CSV lines when report_data is false), the -table and +table tables;
// false when no value lies in the kept range.
bool print_quantiles(bool report_data, bool printed);
bool print_probability_table(bool report_data, bool printed);
bool print_rational_table(bool printed);
// (width + shift - length) / 2 blanks, the text, and unless last blanks up to the width.
void write_centred(std::ostream& stream, size_t width, const std::string& text, size_t shift, bool last);
// A table row's label: the scaled value as a real when a scale was given, else the integer; and
// the scaled value as a reduced fraction.
std::string table_label(int64_t value);
std::string rational_label(int64_t value);

// ---- Bayesian statistics, coverage ranges and tests -----------------------------------------

// The -bayes_stats / +bayes_stats section with the prior counts of false and true results as
// given (0 and 0 by default); false when there is no result.
bool print_bayes_statistics(int64_t prior_false, int64_t prior_true, bool printed);
// The probability text of count / total as a reduced fraction.
std::string fraction_probability_text(int64_t count, int64_t total);
// The narrowest range of kept values holding at least a/b of all results; weight 0 when none.
struct Compact_Range {
  int64_t low = 0;
  int64_t high = 0;
  int64_t weight = 0;
  int64_t evaluations = 0;
};
Compact_Range most_compact_range(int64_t a, int64_t b);
bool print_coverage_ranges(bool printed);
// The chi-squared, Kolmogorov-Smirnov, serial correlation (distances up to the smaller of -corr
// and largest) and burst sections; weighted results give a refusal line instead.
bool print_chi_squared(bool printed);
bool print_ks_test(bool printed);
bool print_correlation(int64_t largest, bool printed);
bool print_bursts(bool zeros_excluded, bool printed);

// ---- List results ---------------------------------------------------------------------------

// One list label: "{" the elements (value names where given) separated by "," "}", or without
// the braces.
void write_named_list(std::ostream& stream, const std::vector<int64_t>& list, bool no_braces);
// The list results in display order (by weight, largest first, when by number), their total
// weight and how many of them the -lists_limit or +lists_limit setting shows.
using List_Result_Entry = std::pair<const std::vector<int64_t>, Weight_Count>;
struct List_Display {
  std::vector<const List_Result_Entry*> entries;
  int64_t total = 0;
  size_t shown = 0;
};
List_Display list_display_order(bool by_number);
// The table of list results (-lists, +lists when by number), its linear or logarithmic graph and
// the chi-squared test of equally likely lists; false when nothing was printed.
bool print_list_results(bool by_number, bool printed);
bool print_list_results_graph(bool by_number, bool logarithmic, bool printed);
bool print_list_chi_squared(bool printed);

// ---- List element statistics ----------------------------------------------------------------

// The -list_stats section (+list_stats with plus), position by position over the list results:
// the value form, or the truth form under -probability; only the result counts when the list
// results have no weight. With separate, the block is ended before and after it. False when there
// is no list result.
bool print_list_statistics(bool plus, bool separate);
void print_list_value_statistics(std::ostream& stream, bool plus);
void print_list_truth_statistics(std::ostream& stream, bool plus);
void print_list_result_counts(std::ostream& stream);
// The numbers of list evaluations (unless equal to the weights) and of list results per position.
void print_list_element_counts(std::ostream& stream, const std::vector<int64_t>& counts,
                               const std::vector<int64_t>& weights);
