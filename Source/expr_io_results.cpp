// The writers of the results collected so far: twenty-five classes that differ only in their
// name, operands, marks and property bits, written once over the row of the register.
#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "expr_helpers.h"
#include "expr_io.h"
#include "option_use.h"
#include "options.h"
#include "output_streams.h"
#include "report.h"
#include "results.h"
#include "user_output.h"
#include "utilities.h"

namespace {

constexpr int FIRST_RESULTS_ROW = 51;
constexpr int QUANTILE_ROW = 59;
constexpr int BAYES_ROW = 61;
constexpr int CHI_ROW = 63;
constexpr int KS_ROW = 64;
constexpr int CORRELATION_ROW = 65;
constexpr int BURSTS_ROW = 66;
// The quantile row and the rows from here on print sections whose printers are not written yet.
constexpr int FIRST_UNAVAILABLE_ROW = 67;

// What building a writer marks: up to two use flags, the confidence-bounds flag, and the
// linear-graph and Bayes marks.
struct Results_Writer_Marks {
  Use_Flag first;
  Use_Flag second;
  bool confidence_bounds;
  bool linear_graph;
  bool bayes;
};

constexpr Use_Flag NO_FLAG = USE_RESERVED;  // nothing sets it: stands for "no flag" here

constexpr Results_Writer_Marks results_writer_marks[25] = {
    {NO_FLAG, NO_FLAG, false, false, false},                                 // write_results
    {USE_WRITE_STATISTICS, USE_RESULT_DISTRIBUTION, true, false, false},    // write_statistics
    {USE_WRITE_ERRORS_OR_VOIDS, NO_FLAG, true, false, false},               // write_errors
    {USE_WRITE_ERRORS_OR_VOIDS, NO_FLAG, true, false, false},               // write_void
    {USE_WRITE_MESSAGES, NO_FLAG, false, false, false},                     // write_messages
    {USE_WRITE_HISTOGRAM, NO_FLAG, true, false, false},                     // write_histogram
    {USE_WRITE_GRAPH, NO_FLAG, false, true, false},                         // graph
    {USE_WRITE_GRAPH, NO_FLAG, false, false, false},                        // lgraph
    {USE_WRITE_QUANTILES, NO_FLAG, false, false, false},                    // write_quantile
    {USE_WRITE_TABLE, NO_FLAG, false, false, false},                        // write_table
    {NO_FLAG, NO_FLAG, true, false, true},                                  // write_bayes
    {USE_WRITE_COVER, NO_FLAG, true, false, false},                         // write_cover
    {USE_WRITE_TESTS, NO_FLAG, false, false, false},                        // write_chi
    {USE_WRITE_TESTS, NO_FLAG, false, false, false},                        // write_ks
    {USE_WRITE_CORRELATIONS, NO_FLAG, false, false, false},                 // write_corr
    {USE_WRITE_BURSTS, NO_FLAG, false, false, false},                       // write_bursts
    {USE_WRITE_LISTS, NO_FLAG, true, false, false},                         // write_lists
    {USE_WRITE_LISTS_GRAPH, NO_FLAG, false, true, false},                   // graph_lists
    {USE_WRITE_LISTS_GRAPH, NO_FLAG, false, false, false},                  // lgraph_lists
    {USE_WRITE_LIST_STATISTICS, NO_FLAG, true, false, false},               // write_list_stats
    {USE_WRITE_LISTS_CHI, NO_FLAG, true, false, false},                     // write_lists_chi
    {USE_WRITE_REAL_STATISTICS, NO_FLAG, true, false, false},               // write_real_stats
    {USE_WRITE_REAL_HISTOGRAM, NO_FLAG, true, false, false},                // write_real_hist
    {USE_WRITE_REAL_GRAPH, NO_FLAG, false, true, false},                    // graph_real
    {USE_WRITE_REAL_GRAPH, NO_FLAG, false, false, false},                   // lgraph_real
};

template <class Base, class Self, class F>
void each_results_writer_operand(Self& self, F f) {
  if constexpr (!std::is_same_v<Base, Null_Expression>) Base::visit_operands(self, f);
}

[[noreturn]] void refuse_results_writer_use(const char* name) {
  throw std::runtime_error(std::string("Invalid use of function ") + name + ".");
}

}  // namespace

template <int Row, class Base>
void Results_Writer<Row, Base>::check_and_mark() const {
  if constexpr (Row == KS_ROW)
    if (!Parameters::ks) throw std::runtime_error("Missing option ks.");
  if constexpr (Row == CHI_ROW || Row == KS_ROW || Row == CORRELATION_ROW || Row == BURSTS_ROW)
    if (Parameters::exact) refuse_in_exact_mode(state_name);
  if constexpr (Row == BAYES_ROW)
    if (!Parameters::probability && !Parameters::probability_plus)
      throw std::runtime_error("Missing option probability.");
  if constexpr (Row == QUANTILE_ROW || Row >= FIRST_UNAVAILABLE_ROW)
    throw std::runtime_error(std::string("Function ") + state_name + " is not available yet.");
  const Results_Writer_Marks& marks = results_writer_marks[Row - FIRST_RESULTS_ROW];
  if (marks.first != NO_FLAG) set_use_flag(marks.first);
  if (marks.second != NO_FLAG) set_use_flag(marks.second);
  if (marks.confidence_bounds) set_use_flag(USE_CONFIDENCE_BOUNDS);
  if (marks.linear_graph) Use_Markers::linear_graph_written = true;
  if (marks.bayes) Use_Markers::bayes_written = true;
  // write_results sets no use flag of its own; the option checks still count it as a report.
  if (Row == FIRST_RESULTS_ROW) Use_Markers::report_written = true;
}

template <int Row, class Base>
int64_t Results_Writer<Row, Base>::evaluate() {
  begin_output(true);
  int64_t operands[2] = {0, 0};
  size_t count = 0;
  each_results_writer_operand<Base>(*this, [&](auto& operand) { operands[count++] = operand->evaluate(); });
  const int64_t i = operands[0];
  if constexpr (Row == QUANTILE_ROW || Row == CORRELATION_ROW)
    if (i <= 0) refuse_results_writer_use(state_name);
  if constexpr (Row == BAYES_ROW)
    if (operands[0] < 0 || operands[1] < 0) refuse_results_writer_use(state_name);
  // Inside the user output the sections follow each other without block ends.
  const bool separate = !user_output_printed_;
  bool printed = false;
  switch (Row) {
    case 51:
      printed = print_results_report(false, true, separate);
      break;
    case 52:
      printed = print_result_statistics(true, i != 0, separate);
      break;
    case 53:
      printed = print_error_counts(i != 0, separate);
      break;
    case 54:
      printed = print_void_counts(i != 0, separate);
      break;
    case 55:
      printed = print_error_messages(separate);
      break;
    case 56:
      printed = print_histogram(i != 0, i < 0, true, separate);
      break;
    case 57:
    case 58:
      printed = print_histogram_graph(i != 0, i < 0, Row == 58, separate);
      break;
    case 60:
      printed = i == 0 ? print_probability_table(true, separate) : print_rational_table(separate);
      break;
    case 61:
      printed = print_bayes_statistics(operands[0], operands[1], separate);
      break;
    case 62:
      printed = print_coverage_ranges(separate);
      break;
    case 63:
      printed = print_chi_squared(separate);
      break;
    case 64:
      printed = print_ks_test(separate);
      break;
    case 65:
      printed = print_correlation(i, separate);
      break;
    case 66:
      printed = print_bursts(i != 0, separate);
      break;
    default:
      // Refused when built, until the section's printer exists.
      throw std::logic_error("Results section without a printer.");
  }
  return printed ? 1 : 0;
}

template <int Row, class Base>
int64_t Results_Writer<Row, Base>::evaluate_exact(int64_t&, int64_t&) {
  refuse_in_exact_mode(state_name);
}

template <int Row, class Base>
int64_t Results_Writer<Row, Base>::count_outcomes(int64_t&, bool) {
  refuse_in_exact_mode(state_name);
}

template <int Row, class Base>
int64_t Results_Writer<Row, Base>::upper_bound() const {
  if constexpr (Row == CORRELATION_ROW)
    return std::max<int64_t>(static_cast<int64_t>(std::min<uint64_t>(Parameters::corr_results, INT64_MAX)), 10);
  return 1;
}

template <int Row, class Base>
Property_Word Results_Writer<Row, Base>::flags() const {
  Property_Word word = Base::flags() | 0x210 | not_exact_flag();
  if constexpr (Row == QUANTILE_ROW) word |= FLAG_MAY_FAIL;
  if constexpr (Row == CORRELATION_ROW)
    if (this->expr_->lower_bound() <= 0) word |= FLAG_MAY_FAIL;
  return word;
}

template <int Row, class Base>
Property_Word Results_Writer<Row, Base>::static_flags() const {
  const bool may_fail = Row == QUANTILE_ROW || Row == CORRELATION_ROW;
  return Base::static_flags() | (may_fail ? 0x230 : 0x210) | not_exact_flag();
}

template <int Row, class Base>
std::ostream& Results_Writer<Row, Base>::print(std::ostream& out) const {
  out << state_name << "(";
  const char* separator = "";
  each_results_writer_operand<Base>(*this, [&](const auto& operand) {
    out << separator;
    operand->print(out);
    separator = ",";
  });
  return out << ")";
}

template class Results_Writer<51, Null_Expression>;
template class Results_Writer<52, Single_Expression>;
template class Results_Writer<53, Single_Expression>;
template class Results_Writer<54, Single_Expression>;
template class Results_Writer<55, Null_Expression>;
template class Results_Writer<56, Single_Expression>;
template class Results_Writer<57, Single_Expression>;
template class Results_Writer<58, Single_Expression>;
template class Results_Writer<59, Single_Expression>;
template class Results_Writer<60, Single_Expression>;
template class Results_Writer<61, Double_Expression>;
template class Results_Writer<62, Null_Expression>;
template class Results_Writer<63, Null_Expression>;
template class Results_Writer<64, Null_Expression>;
template class Results_Writer<65, Single_Expression>;
template class Results_Writer<66, Single_Expression>;
template class Results_Writer<67, Single_Expression>;
template class Results_Writer<68, Single_Expression>;
template class Results_Writer<69, Single_Expression>;
template class Results_Writer<70, Single_Expression>;
template class Results_Writer<71, Null_Expression>;
template class Results_Writer<72, Single_Expression>;
template class Results_Writer<73, Single_Expression>;
template class Results_Writer<74, Single_Expression>;
template class Results_Writer<75, Single_Expression>;
