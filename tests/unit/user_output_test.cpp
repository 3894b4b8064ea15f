// The -output and +output text: the scanner's checks, products and fault reports, the printer's
// codes, conditions, loops and combine codes, and the results writers that print report
// sections during the run.
#include "user_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "array_store.h"
#include "compile.h"
#include "expr_constant.h"
#include "expr_io.h"
#include "expr_test_leaves.h"
#include "option_use.h"
#include "options.h"
#include "output_streams.h"
#include "program_state.h"
#include "results.h"
#include "storage.h"
#include "thrown_message.h"
#include "utilities.h"

namespace {

class User_Output : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override { fresh(); }

  static void fresh() {
    clear_output_expressions();
    output_item_lengths_.clear();
    output_item_values_.clear();
    clear_array();
    reset_program_state();
  }

  // Scans the text; the fault's whole report, or "" when the text is accepted.
  static std::string scan(const std::string& text, bool plus = false) {
    clear_output_expressions();
    output_item_lengths_.clear();
    output_item_values_.clear();
    Parameters::output_text = text;
    Parameters::output_plus = plus;
    return thrown_message([] { parse_output_options(); });
  }

  // The console text of a user output: a line end closes it unless it is empty or ends a line.
  static std::string as_line(const std::string& text) {
    return text.empty() || text.back() == '\n' ? text : text + "\n";
  }

  // Scans and prints the text; what the printer wrote to the console.
  static std::string print(const std::string& text) {
    const std::string fault = scan(text);
    EXPECT_EQ(fault, "") << text;
    if (!fault.empty()) return fault;
    const size_t before = console_output().size();
    write_user_output();
    return console_output().substr(before);
  }
};

TEST_F(User_Output, FaultsShowTheTextWithACaretUnderTheFault) {
  struct Case {
    const char* text;
    const char* report;
  } cases[] = {
      {"abc%", "Invalid option -output.\nabc%\n    ^"},
      {"a'b", "Invalid option -output.\na'b\n ^"},
      {"%j", "Invalid option -output.\n%j\n ^"},
      {"%5*", "Invalid option -output.\n%5*\n   ^"},
      {"%(%j)", "Invalid option -output.\n%(%j)\n   ^"},
      {"%<0,3>%j1", "Invalid option -output.\n%<0,3>%j1\n       ^"},
      {"%tq", "Invalid option -output.\n%tq\n  ^"},
      {"%xq", "Invalid option -output.\n%xq\n  ^"},
      {"%zq", "Invalid option -output.\n%zq\n  ^"},
      {"%~q[1]", "Invalid option -output.\n%~q[1]\n  ^"},
      {"%~i1", "Invalid option -output.\n%~i1\n   ^"},
      {"%@<0,3>j", "Invalid option -output.\n%@<0,3>j\n       ^"},
      {"%99999999999999999999n", "Invalid option -output.\n%99999999999999999999n\n                   ^"},
      {"%v9", "Invalid option -output.\n%v9\n  ^"},
      {"%c5", "Invalid option -output.\n%c5\n  ^"},
      {"%f", "Invalid option -output.\n%f\n ^"},
      {"%[1", "Invalid option -output.\n%[1\n   ^"},
      {"%<1,2", "Invalid option -output.\n%<1,2\n     ^"},
      {"%?x", "Invalid option -output.\n%?x\n   ^"},
      {"%#q", "Invalid option -output.\n%#q\n  ^"},
      {"%#nq", "Invalid option -output.\n%#nq\n   ^"},
      {"%[1+]", "Invalid Output []: Invalid term.\n\n%[1+]\n    ^"},
      {"ab%[]", "Empty expression.\nab%[]\n    ^"},
      {"%#mm", "Output code %#mm is not available yet.\n%#mm\n^"},
      {"x%5_000n", "Output code %5_000n is not available yet.\nx%5_000n\n ^"},
      {"%$[r0]p", "Output code %$[r0]p is not available yet.\n%$[r0]p\n^"},
      {"%#lm[r0]", "Output code %#lm[r0] is not available yet.\n%#lm[r0]\n^"},
  };
  for (const Case& c : cases) EXPECT_EQ(scan(c.text), c.report) << c.text;
  EXPECT_EQ(scan("%", true), "Invalid option +output.\n%\n ^");
  // A fault inside a loop body leaves no loop level behind.
  EXPECT_TRUE(output_loop_values.empty());
}

TEST_F(User_Output, AcceptedTextsAndWhatTheyNeed) {
  for (const char* text : {"%rq", "%<0,3>%j", "%<0,3>%<0,2>%j1", "%dt%dd%dr", "%'a\"%b'", "%(%%%^%*%_%|%/)",
                           "%?^!|x%_%_", "%!=[r0]%_", "%@U<v0>[j]", "%<w01>%j", "%#nd", "%#NN"}) {
    list_variables_[0] = {1, 2};
    EXPECT_EQ(scan(text), "") << text;
  }
  clear_use_flags();
  EXPECT_EQ(scan("%#nd%<>%j"), "");
  EXPECT_TRUE(use_flag(USE_RESULTS_READ));
  EXPECT_TRUE(use_flag(USE_RESULT_DISTRIBUTION));
  EXPECT_FALSE(use_flag(USE_INTEGER_STATISTIC));
  EXPECT_EQ(scan(""), "");
  EXPECT_TRUE(integer_output_expressions_.empty());
}

// The scanner records the texts and loops in the order the printer meets them: a loop's record
// is its start entry, the records of the loops in its body, then the five counts after it.
TEST_F(User_Output, LoopRecordsNestInScanOrder) {
  ASSERT_EQ(scan("%[1]%<1,3>%(%[j]%<0,2>%{{j}})%[2]"), "");
  EXPECT_EQ(output_item_lengths_, (std::vector<uint64_t>{1, 16, 1, 3, 6, 19, 1}));
  EXPECT_EQ(output_item_values_, (std::vector<uint64_t>{7, 2, 4, 2, 1, 0, 0, 5, 2, 1, 0, 0}));
  EXPECT_EQ(integer_output_expressions_.size(), 3u);
  EXPECT_EQ(list_output_expressions_.size(), 1u);
  EXPECT_TRUE(output_loop_values.empty());
}

TEST_F(User_Output, CodesWriteStoresAndValues) {
  list_variables_[0] = {5, 6};
  integer_variables_[1] = 1;
  integer_variables_[2] = 7;
  list_constants_[2] = {7, 8, 9};
  integer_constants_[3] = 4;
  integer_constants_defined_ = 1u << 3;
  real_variables_[0] = 2.5;
  string_variables_[0] = "ab";
  define_array({10, 20, 30});
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"%[1+2]", "3"},
      {"%{{1,2,3}}", "{1,2,3}"},
      {"%~l[{4}]", "{4}"},
      {"%v0 %s0 %a01 %a02 %e01 %e02 %w01", "{5,6} 2 1 2 6 6 {5}"},
      {"%i21 %k2 %u2 %c3 %x0 %t0 %r2", "8 3 {7,8,9} 4 2.5 ab 7"},
      {"%z1 %z2 %q", "20 20 {10,20,30}"},
      {"%%%^%*%_%|%/", "%'\" \n"},
      {"%'100%'", "100%"},
      {"%[r0%0]", "Error: Invalid modulus."},
      {"%~!i[r0%0]|%~!i[5]|", "Error: Invalid modulus.||"},
      {"%?x%[1]%[3]", "3"},
      {"%?!x%[1]%[2]", "2"},
      {"%!x%'no'", "no"},
      {"%?0%(%?=!x%'a'%'b')", ""},
      {"%?|0%'a'", "a"},
      {"%?^1%'a'", ""},
      {"%?[1/r0]%'a'%?![r2]%'b'%'c'", "b"},
      {"%<1,4>%j", "123"},
      {"%<4,1>%j", "432"},
      {"%<1:4>%j", "1234"},
      {"%<3,3>%j", ""},
      {"%<0,2>%(%j%_)", "0 1 "},
      {"%<0,2>%j%_", "01 "},
      {"%<<>>%(%j%_)", "10 20 30 "},
      {"%<1,3>%<<{r2,j0,j}>>%j", "710720"},
      {"%<1,3>%<5,7>%[j0*10+j*2]%_", "20223032 "},
      {"%<9223372036854775806:9223372036854775807>%j%_", "92233720368547758069223372036854775807 "},
      {"%<-9223372036854775807:-9223372036854775806>%j", "-9223372036854775807-9223372036854775806"},
      {"%<0,0>%~l[{1}]%~l[{2}]", "{2}"},
      {"%@<1:4>[j]", "10"},
      {"%@*<1:4>[j]", "24"},
      {"%@l<0,0>[j]", "9223372036854775807"},
      {"%@u<3,0>[j*j]", "9"},
      {"%@!<1:4>[j]", ""},
      {"%@&<1:3>[j-1]", "0"},
      {"%@|<1:3>[j==2]", "1"},
      {"%@^<1:3>[j>1]", "0"},
      {"%@=<1:3>[j*5]", "15"},
      {"%@+<1:3>[6/(2-j)]", "6"},
      {"%@<9223372036854775806:9223372036854775807>[j]", "-3"},
      {"%?x%@<1:3>[j]", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.text), as_line(c.written)) << c.text;
}

TEST_F(User_Output, ExactModeEnablesItsConditions) {
  Parameters::exact = true;
  EXPECT_EQ(print("%?!x%[1]%[2]%[3]"), "13\n");
  EXPECT_EQ(print("%?0%(%?=x%'a'%'b')"), "a\n");
  Parameters::exact = false;
}

TEST_F(User_Output, LoopsOverTheResults) {
  set_use_flag(USE_RESULT_DISTRIBUTION);
  for (const int64_t value : {4, 2, 4, 7}) Results::add_integer_result(value, 1);
  Results::add_error_result("Invalid division.", 1);
  EXPECT_EQ(print("%<>%(%j%_)"), "2 4 7 \n");
  EXPECT_EQ(print("%@<>[j]"), "13\n");
  EXPECT_EQ(print("%#nn %#ne %#nm %#nd %#ns"), "4 1 5 3 5\n");
  Parameters::nogaps = true;
  EXPECT_EQ(print("%<>%j"), "234567\n");
  EXPECT_EQ(print("%@<>[j]"), "13\n");
  Parameters::nogaps = false;
}

TEST_F(User_Output, ListResultLoopsLendTheirListsToTheVariables) {
  list_variables_[1] = {0, 0, 0};
  integer_variables_[2] = 9;
  Results::add_list_result({1, 2});
  Results::add_list_result({3, 4, 5, 6});
  EXPECT_EQ(print("%<v1>%(%j%v1)"), "2{1,2,0}4{3,4,5}\n");
  EXPECT_EQ(print("%<w12>%(%j%r2%v1)"), "22{1,2,0}43{3,4,5}\n");
  EXPECT_EQ(list_variables_[1], (std::vector<int64_t>{0, 0, 0}));
  EXPECT_EQ(integer_variables_[2], 9);
}

TEST_F(User_Output, AFailingLoopStillWritesTheTextBeforeIt) {
  EXPECT_EQ(scan("ab%<<{1/r0}>>%j"), "");
  EXPECT_EQ(thrown_message([] { write_user_output(); }), "Invalid division.");
  EXPECT_EQ(console_output(), "ab\n");
  EXPECT_TRUE(output_loop_values.empty());
  EXPECT_TRUE(user_output_printed_);
}

// ---- The results writers ----------------------------------------------------------------------

using test_leaves::Live_Check;

Expr_Ptr number(int64_t value) { return std::make_unique<Constant_Expr>(value); }

TEST_F(User_Output, StatisticsWriterPrintsOnlyOnceThereAreResults) {
  Write_Statistics_Function node(number(0));
  EXPECT_TRUE(use_flag(USE_WRITE_STATISTICS));
  EXPECT_TRUE(use_flag(USE_RESULT_DISTRIBUTION));
  EXPECT_TRUE(use_flag(USE_CONFIDENCE_BOUNDS));
  EXPECT_EQ(node.evaluate(), 0);
  EXPECT_EQ(console_output(), "");
  write_output("before");
  for (const int64_t value : {1, 2, 3}) Results::add_integer_result(value, 1);
  EXPECT_EQ(node.evaluate(), 1);
  EXPECT_EQ(console_output(),
            "before\n\n"
            "Number of results          = 3\n"
            "Mean                       = 2\n"
            "Standard deviation         = 1\n"
            "Standard deviation of mean = 0.57735\n"
            "95% confidence interval    = [0.868414, 3.13159]\n"
            "Minimum result             = 1\n"
            "Maximum result             = 3\n\n");
  Write_Statistics_Function plus(number(1));
  const size_t before = console_output().size();
  EXPECT_EQ(plus.evaluate(), 1);
  EXPECT_NE(console_output().find("Different results          = 3\n", before), std::string::npos);
}

TEST_F(User_Output, WritersInsideTheUserOutputDoNotSeparateTheirSections) {
  Write_Messages_Function node;
  Results::add_error_result("Invalid division.", 1);
  user_output_printed_ = true;
  write_output("x");
  EXPECT_EQ(node.evaluate(), 1);
  EXPECT_EQ(console_output(), "xError message: Number of errors.\nInvalid division.  1\n");
}

TEST_F(User_Output, HistogramWriterIsRefusedInExactMode) {
  Write_Histogram_Function node(number(0));
  EXPECT_TRUE(use_flag(USE_WRITE_HISTOGRAM));
  Parameters::exact = true;
  int64_t capacity = 100, iteration = 0, count = 1;
  EXPECT_EQ(thrown_message([&] { node.count_outcomes(capacity, false); }),
            "Function write_histogram is not allowed in exact mode.");
  EXPECT_EQ(thrown_message([&] { node.evaluate_exact(iteration, count); }),
            "Function write_histogram is not allowed in exact mode.");
  EXPECT_EQ(node.flags(), 0x4000210u);
  Parameters::exact = false;
  EXPECT_EQ(node.flags(), 0x210u);
  EXPECT_EQ(node.upper_bound(), 1);
  EXPECT_EQ(node.evaluate(), 0);
}

TEST_F(User_Output, GraphWritersMarkTheRun) {
  Write_Log_Graph_Function log_graph(number(1));
  Use_Markers::linear_graph_written = false;
  Expr_Ptr copy = Write_Graph_Function(number(1)).clone();
  EXPECT_TRUE(Use_Markers::linear_graph_written);
  EXPECT_TRUE(use_flag(USE_WRITE_GRAPH));
}

// The table, Bayes, coverage and test writers print their sections with the run's settings.
TEST_F(User_Output, SectionWritersPrintTheirSections) {
  Parameters::histogram = true;  // keeps the distribution
  Parameters::bursts_minus = true;
  for (const int64_t value : {1, 1, 0, 2, 2, 2}) Results::add_integer_result(value, 1);
  struct Case {
    Expr_Ptr (*build)();
    const char* first_line;
  } cases[] = {
      {[]() -> Expr_Ptr { return std::make_unique<Write_Table_Function>(number(0)); }, "N    P(N)     P(<=N)    P(>=N)"},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Table_Function>(number(1)); }, "N  P(N)  P(<=N)  P(>=N)"},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Cover_Function>(); }, "Coverage ranges:"},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Chi_Function>(); }, "Degrees of freedom         = 2"},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Bursts_Function>(number(1)); }, "Burst length = 2  Number = 1"},
  };
  for (const Case& c : cases) {
    Expr_Ptr node = c.build();
    const size_t before = console_output().size();
    EXPECT_EQ(node->evaluate(), 1) << c.first_line;
    const std::string text = console_output().substr(before);
    EXPECT_NE(("\n" + text).find(std::string("\n") + c.first_line + "\n"), std::string::npos) << text;
  }
  // The writer's counts are added to the prior: 1 false and 2 true on top of the six results.
  Parameters::probability = true;
  Write_Bayesian_Function bayes(number(1), number(2));
  const size_t before = console_output().size();
  EXPECT_EQ(bayes.evaluate(), 1);
  EXPECT_NE(console_output().find("Bayesian total results     = 9\n", before), std::string::npos);
  Parameters::probability = false;
}

// Writers whose sections are not printed yet, and the checks every build makes first.
TEST_F(User_Output, WritersAreRefusedWhenTheirBuildChecksFail) {
  Live_Check live;
  struct Case {
    Expr_Ptr (*build)();
    const char* message;
  } cases[] = {
      {[]() -> Expr_Ptr { return std::make_unique<Write_Quantile_Function>(number(4)); },
       "Function write_quantile is not available yet."},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Bayesian_Function>(number(0), number(0)); },
       "Missing option probability."},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Ks_Function>(); }, "Missing option ks."},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Lists_Function>(number(0)); },
       "Function write_lists is not available yet."},
      {[]() -> Expr_Ptr { return std::make_unique<Write_Real_Log_Graph_Function>(number(0)); },
       "Function lgraph_real is not available yet."},
  };
  for (const Case& c : cases) EXPECT_EQ(thrown_message([&] { c.build(); }), c.message);
  Parameters::exact = true;
  Parameters::ks = true;
  EXPECT_EQ(thrown_message([] { Write_Ks_Function(); }), "Function write_ks is not allowed in exact mode.");
  EXPECT_EQ(thrown_message([] { Write_Bursts_Function(number(0)); }),
            "Function write_bursts is not allowed in exact mode.");
  Parameters::exact = false;
  EXPECT_FALSE(use_flag(USE_WRITE_QUANTILES));
  EXPECT_FALSE(Use_Markers::bayes_written);
}

}  // namespace
