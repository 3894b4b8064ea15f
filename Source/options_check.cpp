// Checks of the run settings as a whole.
#include "options_check.h"

#include <algorithm>
#include <stdexcept>

#include "command_input.h"
#include "option_parser.h"
#include "options.h"

using namespace Parameters;

namespace {

constexpr std::uint32_t progress_bit = 0x800;

// The plus form sets both flags, so the plus flag alone cannot come from an option.
bool plus_without_flag(bool flag, bool plus) { return plus && !flag; }

// The option as the user wrote it: the plus form when its flag says so, else the minus form.
std::string_view by_sign(bool plus, std::string_view plus_form, std::string_view minus_form) {
  return plus ? plus_form : minus_form;
}

void fail_if(bool offence, std::string_view option) {
  if (offence) throw std::logic_error(inconsistent_option_message(option));
}

// The function and keyword listing settings: the option named when they do not fit together,
// or an empty view.
std::string_view listing_inconsistency() {
  const bool any_kind = func_integer || func_list || func_real || func_string;
  if (func && key) return {};
  if (func) {
    if (key_plus) return "key";
    if (!key_text.empty() || key_expression) return "-key";
    return {};
  }
  if (func_plus) return "func";
  if (key) return (!key_plus && !func_pattern.empty()) ? "+key" : "";
  if (key_plus) return "key";
  if (!func_pattern.empty()) return "+key";
  if (!key_text.empty() || any_kind || key_expression) return "-key";
  return {};
}

// The precision settings: at most one of -precision, +precision and -fixed may be in force.
std::string_view precision_inconsistency() {
  const int given = (precision_figures != 0) + (precision_plus ? 1 : 0) + (fixed_figures != 0);
  if (given <= 1) return {};
  if (fixed_figures != 0) return "-fixed";
  return precision_plus ? "+precision" : "-precision";
}

// -samples itself. The option parser keeps -samples and +samples (which exclude each other)
// under the one setting `samples`, with `samples_plus` marking the plus form.
bool minus_samples() { return samples && !samples_plus; }

bool exact_mode_conflict() {
  if (noreset || dependent || random_report) return true;
  if (exact_minus && (use_mersenne_ || new_seeds || !seeds_text.empty() || fraction_limit != 0)) return true;
  return chi || ks || bursts_minus || bursts_plus || lists_chi || corr_results != 0;
}

// Options that print per-evaluation text and so need somewhere to put the samples.
bool per_evaluation_report() { return evaluations || variables || array || rarray || weights || pool_info; }

bool samples_conflict() {
  return sample_file_name.empty() &&
         (progress_steps != 0 || !string_text.empty() || per_evaluation_report() || minus_samples());
}

bool filter_conflict() {
  return !(per_evaluation_report() || minus_samples()) && !(samples_plus && filter_plus) && string_text.empty();
}

std::string_view novoid_partner() {
  if (evaluations) return "-evaluations";
  if (variables) return by_sign(variables_plus, "+variables", "-variables");
  if (array) return "-array";
  if (rarray) return "-rarray";
  if (weights) return "-weights";
  return {};
}

}  // namespace

std::string inconsistent_option_message(std::string_view name) {
  return "Inconsistent " + std::string(name) + " option.";
}

std::string invalid_use_message(std::string_view name) { return "Invalid use of " + std::string(name) + "."; }

bool graph_bar_width_fits(double scale, bool plus) {
  const double full_bar = plus ? 100 * scale : 10000 / scale;
  return full_bar < 2147483648.0;
}

void check_inconsistent_options() {
  fail_if(plus_without_flag(noerrors, noerrors_plus), "noerrors");
  fail_if(plus_without_flag(parameters, parameters_plus), "parameters");
  fail_if(plus_without_flag(summary, summary_plus), "summary");
  fail_if(plus_without_flag(statistics, statistics_plus), "statistics");
  fail_if(plus_without_flag(errors, errors_plus), "errors");
  fail_if(plus_without_flag(void_results, void_results_plus), "void");
  fail_if(plus_without_flag(histogram, histogram_plus), "histogram");
  fail_if(plus_without_flag(cumulative, cumulative_plus), "cumulative");
  fail_if(plus_without_flag(rcumulative, rcumulative_plus), "rcumulative");
  fail_if(plus_without_flag(range, range_plus), "range");
  fail_if(graph_plus && !graph && !log_graph, "graph");
  fail_if(graph_scale_plus && !(graph_scale > 0), "graph_scale");
  fail_if(graph_scale > 0 && !graph_bar_width_fits(graph_scale, graph_scale_plus), "graph_scale");
  fail_if(plus_without_flag(nogaps, nogaps_plus), "nogaps");
  fail_if(odds_minus && !odds, "odds");
  fail_if(plus_without_flag(include, include_plus), "include");
  fail_if(plus_without_flag(bayes_stats, bayes_stats_plus), "bayes_stats");
  fail_if(plus_without_flag(real_stats, real_stats_plus), "real_stats");
  fail_if(nooptimise_minus && nooptimise_plus, "nooptimise");
  fail_if(nofold && !nooptimise_minus, "nofold");
  fail_if(!date && (date_plus || rdate), "date");
  fail_if(!codes && !codes_text.empty(), "codes");
  fail_if(out_file_plus && out_file_name.empty(), "out_file");
  fail_if(read_file_plus && read_file_name.empty(), "read_file");
  fail_if(plus_without_flag(wrap, wrap_plus), "wrap");
  fail_if(plus_without_flag(noexact, noexact_plus), "noexact");
  fail_if(plus_without_flag(finish, finish_plus), "finish");
  fail_if(!sample_weights && !sample_weights_text.empty(), "sample_weights");
  fail_if(plus_without_flag(variables, variables_plus), "variables");
  fail_if(plus_without_flag(rarray, rarray_plus), "rarray");
  fail_if(plus_without_flag(novoid, novoid_plus), "novoid");
  fail_if(plus_without_flag(lists, lists_plus), "lists");
  fail_if(string_plus && string_text.empty(), "string");
  fail_if(!chi && !chi_table.empty(), "chi");
  fail_if(!ks && !ks_table.empty(), "ks");
  fail_if(bursts_minus && bursts_plus, "bursts");
  fail_if(plus_without_flag(lines, lines_plus), "lines");
  fail_if(plus_without_flag(Parameters::time, time_plus), "time");
  fail_if(plus_without_flag(seconds, seconds_plus), "seconds");
  fail_if(plus_without_flag(trace, trace_plus), "trace");
  fail_if(plus_without_flag(parse, parse_plus), "parse");
  fail_if(plus_without_flag(traceopt, traceopt_plus), "traceopt");
  const std::string_view listing = listing_inconsistency();
  fail_if(!listing.empty(), listing);
  fail_if(!scale && (scale_numerator != 1 || scale_denominator != 1), "scale");
  // -percent puts 100/1 into the probability scale at initialisation without setting -pscale;
  // a state file saved by such a run is consistent.
  const bool percent_scale = percent && pscale_numerator == 100 && pscale_denominator == 1;
  fail_if(!pscale && !percent_scale && (pscale_numerator != 1 || pscale_denominator != 1), "pscale");
  fail_if(!(confidence_z > 0), "-confidence");
  const std::string_view precision = precision_inconsistency();
  fail_if(!precision.empty(), precision);
  fail_if(fixed_figures == 0 && fixed_plus, "fixed");
  fail_if(!xpool && pool_texts.size() != pool_second_texts.size(), "pool");
  fail_if(nodepth && depth, "-depth");
}

std::string check_invalid_options() {
  if (expand && !parameters) return invalid_option_message("-expand");
  if (scale && (scale_numerator == 0 || scale_denominator == 0)) {
    return invalid_option_message(by_sign(scale_plus, "+scale", "-scale"));
  }
  if (pscale && (pscale_numerator == 0 || pscale_denominator == 0)) {
    return invalid_option_message(by_sign(pscale_plus, "+pscale", "-pscale"));
  }
  if (pscale && percent) return option_combination_message("-percent", by_sign(pscale_plus, "+pscale", "-pscale"));
  if (func && key) return option_combination_message("func", "key");
  if (keywords && (func || key)) return invalid_option_message("-keywords");
  if (!state_file_name.empty() && exact) {
    return option_combination_message(by_sign(exact_minus, "-exact", "+exact"), "-state_file");
  }
  if (wrap && wrap_width < 50) return invalid_option_message(by_sign(wrap_plus, "+wrap", "-wrap"));
  if (exact && exact_mode_conflict()) return invalid_option_message(by_sign(exact_minus, "-exact", "+exact"));
  if (table_plus && !exact && fraction_limit == 0) return invalid_option_message("+table");
  if (noexact && !exact) return invalid_option_message(by_sign(noexact_plus, "+noexact", "-noexact"));
  if (xpool && !exact) return invalid_option_message(by_sign(xpool_plus, "+xpool", "-xpool"));
  if ((!pool_texts.empty() || !pool_list_texts.empty()) && !exact) {
    return invalid_option_message(pool_texts.empty() ? "+pool" : "-pool");
  }
  if (new_seeds && !seeds_text.empty()) {
    return option_combination_message(by_sign(new_seeds_plus, "+new", "-new"), by_sign(seeds_plus, "+seeds", "-seeds"));
  }
  if (probability && scale) {
    return option_combination_message(by_sign(probability_plus, "+probability", "-probability"),
                                      by_sign(scale_plus, "+scale", "-scale"));
  }
  if (samples_plus && samples_conflict()) return invalid_option_message("+samples");
  if (sample_weights && !samples_plus) {
    return invalid_option_message(sample_weights_text.empty() ? "-sample_weights" : "+sample_weights");
  }
  const std::string_view novoid_option = by_sign(novoid_plus, "+novoid", "-novoid");
  if (novoid && !minus_samples()) return invalid_option_message(novoid_option);
  if (novoid && !novoid_partner().empty()) return option_combination_message(novoid_partner(), novoid_option);
  if (!quantiles.empty() && !(*std::min_element(quantiles.begin(), quantiles.end()) > 0)) {
    return invalid_option_message("-quantile");
  }
  if (centre && !(real_hist || real_cum || real_rcum || real_bin)) return invalid_option_message("-centre");
  if (open_value_names.size() > value_names.size() || (!value_names.empty() && scale)) {
    return invalid_option_message(by_sign(names_plus, "+names", "-names"));
  }
  if (seconds && !Parameters::time) return invalid_option_message(by_sign(seconds_plus, "+seconds", "-seconds"));
  if (!test && (pool_info || pool_info_plus) && !exact) {
    return invalid_option_message(pool_info ? "-pool_info" : "+pool_info");
  }
  if (parseopt && (nooptimise_minus || (!parse && !traceopt))) return invalid_option_message("-parseopt");
  if (traceopt && nooptimise_minus) return invalid_option_message(by_sign(traceopt_plus, "+traceopt", "-traceopt"));
  if (!filter_text.empty() && filter_conflict()) {
    return invalid_option_message(by_sign(filter_plus, "+filter", "-filter"));
  }
  return {};
}

void check_output_requested(bool initial_output, const Run_Output_Facts& facts) {
  if (exact && !facts.main_expression) {
    throw std::runtime_error(invalid_option_message(by_sign(exact_minus, "-exact", "+exact")));
  }
  if (progress_steps != 0 && facts.main_expression && (facts.main_flags & progress_bit) != 0) {
    throw std::runtime_error("Invalid progress.");
  }
  if (no_output_option && !facts.main_has_output) {
    throw std::runtime_error(initial_output ? "No non-initial output requested." : "No output requested.");
  }
  if ((pool_info || pool_info_plus) && !facts.pool_in_use) {
    throw std::runtime_error(invalid_option_message(pool_info ? "-pool_info" : "+pool_info"));
  }
}
