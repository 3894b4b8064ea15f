// The option use checks: options that change only a report refused when no requested report
// uses them, and options whose preconditions the compiled expressions do not meet. They run
// once every expression of the run is compiled, because the expressions may request reports
// themselves (write_histogram prints a histogram just as -histogram does).
#pragma once

#include <cstdint>

// What the compiled run tells the option use checks: the use markers set while the expressions
// were built, the main expression's facts and whether user-defined functions exist.
struct Option_Use_Facts {
  bool uses_read_file = false;          // a read or prompt term
  bool uses_errors = false;             // write_errors, write_void
  bool uses_statistics = false;         // write_statistics
  bool uses_result_totals = false;      // totals, means, deviations, medians, modes, bounds, scale
  bool uses_histogram = false;          // write_histogram
  bool uses_graph = false;              // graph, lgraph
  bool uses_linear_graph = false;       // graph, graph_lists, graph_real
  bool uses_table = false;              // write_table
  bool uses_bayes = false;              // write_bayes
  bool uses_bayes_functions = false;    // bayes_mean and its relatives
  bool uses_quantile = false;           // write_quantile
  bool uses_bursts = false;             // write_bursts
  bool uses_correlation = false;        // write_corr
  bool uses_tests = false;              // write_chi, write_ks
  bool uses_cover = false;              // write_cover
  bool uses_result_map = false;         // individual results and their probabilities
  bool uses_lists = false;              // write_lists
  bool uses_list_graph = false;         // graph_lists, lgraph_lists
  bool uses_list_stats = false;         // write_list_stats
  bool uses_list_results = false;       // statistics of the list results
  bool uses_lists_chi = false;          // write_lists_chi
  bool uses_queue_result = false;       // a term that records list results
  bool uses_real_stats = false;         // write_real_stats
  bool uses_real_histogram = false;     // write_real_hist
  bool uses_real_graph = false;         // graph_real, lgraph_real
  bool records_real_results = false;    // a term that records real results
  bool uses_probability_scale = false;  // the term or output code reading the probability scale
  bool uses_report = false;             // any results-writing term
  bool uses_epsilon = false;            // a term reading the epsilon setting
  bool uses_iterations = false;         // a term reading the iteration limit

  bool main_text_empty = true;           // no main expression was given
  std::uint32_t main_flags = 0;          // the main expression's property word
  bool main_affects_statistics = false;  // its affects_statistics answer
  bool user_functions_defined = false;   // a user-defined function of any kind exists
};

// Markers of terms whose use no saved use flag records; their builders set them.
namespace Use_Markers {
inline bool linear_graph_written = false;    // graph, graph_lists, graph_real
inline bool bayes_written = false;           // write_bayes
inline bool bayes_functions_used = false;    // the Bayesian built-ins
inline bool probability_scale_read = false;  // the probability scale read by a term or output code
inline bool report_written = false;          // a results-writing term not counted by another marker
}  // namespace Use_Markers

// The facts of the run as compiled now.
Option_Use_Facts gather_option_use_facts();

// Whether a report of the integer results is requested (with_bayes: a Bayesian report counts
// when -probability is set), and whether any statistics report is.
bool integer_report_requested(const Option_Use_Facts& facts, bool with_bayes);
bool statistics_report_requested(const Option_Use_Facts& facts);
// Whether the real histogram settings fit together (the bin size given where it is needed).
bool real_histogram_settings_fit(const Option_Use_Facts& facts);

// Throws std::runtime_error with the message of the first rule that holds.
void check_option_use(const Option_Use_Facts& facts);
// The same over the facts of the run as compiled now.
void check_option_use();
