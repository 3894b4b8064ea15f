// The integer keyword forms as the grammar reads them: the node each form builds with its
// constant parameters, the pool-size factors computed while parsing, the messages of faulty
// forms, and the contexts in which the forms are not read at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "expr_root.h"
#include "options.h"
#include "parse_integer.h"
#include "parse_top.h"
#include "random_pool.h"
#include "storage.h"

namespace {

class Keyword_Forms : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_stores();
    Parameters::exact = false;
    Parameters::pool_size = 0;
    Random_Pool::in_use_ = false;
  }
  void TearDown() override {
    clear_stores();
    Parameters::exact = false;
    Parameters::pool_size = 0;
    Random_Pool::in_use_ = false;
  }

  // The printed form of the tree the parser builds, before any optimisation.
  static std::string parsed(const std::string& text, Context_Kind kind = MAIN_CONTEXT) {
    Parse_Input input(text);
    Expr_Ptr root;
    parse_expression_entry(root, input, false, kind);
    EXPECT_EQ(input, "") << text;
    std::ostringstream out;
    if (root) root->print(out);
    return out.str();
  }
  static std::string failure(const std::string& text) {
    const int64_t live = Expression::live_count() + List_Expression::live_count();
    std::string message = "no failure";
    try {
      parsed(text);
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
    EXPECT_EQ(Expression::live_count() + List_Expression::live_count(), live) << text;
    return message;
  }
};

TEST_F(Keyword_Forms, EachFormBuildsItsNodeWithConstantParameters) {
  const struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"binom_dist3from1in6", "binom_dist3from1in6"},
      {"binom_dist[1+2]from[2-1]in6", "binom_dist3from1in6"},
      {"hyper_dist2from4in10", "hyper_dist2from4in10"},
      {"total3d6", "total3d6"},
      {"total3dz6", "total3dz6"},
      {"total0d6", "total0d6"},
      {"total_d{4,6}", "total_d{4,6}"},
      {"total_dz{6,4}", "total_dz{4,6}"},
      {"selection_from{3,1,2}", "selection_from{1,2,3}"},
      {"selection_by{1,2,3}", "selection_by{1,2,3}"},
      {"sorted_d6weight{0,1,1,1}", "sorted_d6weight{0,1,1,1}"},
      {"sorted_dz6weight{1,1}", "sorted_dz6weight{1,1}"},
      {"sorted_by{1,2,3}weight{1,1}", "sorted_by{1,2,3}weight{1,1}"},
      {"sorted_from{1,2,3}weight{1,1}", "sorted_from{1,2,3}weight{1,1}"},
      {"total3d6+total_d{4}", "(total3d6+total_d{4})"},
      // Pool-size factors, computed while parsing.
      {"pool_set6", "pool_set6"},
      {"pool_set[-6]", "pool_set6"},
      {"pool_nset[-2]of3", "pool_set9"},
      {"pool_nset0of[-5]", "pool_set1"},
      {"pool_pset2from5", "pool_set20"},
      {"pool_rset2to4", "pool_set12"},
      {"pool_cset2from5", "pool_set10"},
      {"pool_fset4", "pool_set24"},
      {"pool_dset1from1", "pool_set1"},
      {"pool_dset2from2", "pool_set4"},
      {"pool_dset2from3", "pool_set18"},
      {"pool_dset3from6", "pool_set1080"},
      {"pool_hset2from4in10", "pool_set15"},
      {"pool_lset{0,-3,4}", "pool_set12"},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.printed) << c.text;
}

TEST_F(Keyword_Forms, FaultyFormsFailWithTheirMessagesAndLeaveNoNode) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"binom_dist3of6", "Invalid distribution."},
      {"binom_dist3from6of2", "Invalid distribution."},
      {"binom_dist", "Invalid constant."},
      {"binom_dist3from7in6", "Invalid distribution."},
      {"hyper_dist5from3in4", "Invalid distribution."},
      {"total3x6", "Invalid distribution."},
      {"total3d0", "Invalid distribution."},
      {"total[-1]d6", "Invalid constant."},
      {"total_d", "Invalid constant."},
      {"total_d{0}", "Invalid distribution."},
      {"selection_by{0,0}", "Invalid selection."},
      {"sorted_d6{1,1}", "Invalid distribution."},
      {"sorted_by{1,2}of{1}", "Invalid distribution."},
      {"sorted_d6weight", "Invalid constant."},
      {"sum_d6{6}", "Missing while"},
      {"pool_set0", "Invalid constant."},
      {"pool_pset5from2", "Invalid constant."},
      {"pool_pset2of5", "Invalid term."},
      {"pool_cset2of5", "Invalid term."},
      {"pool_nset2from5", "Invalid term."},
      {"pool_rset2from4", "Invalid term."},
      {"pool_rset0to4", "Invalid constant."},
      {"pool_rset4to2", "Invalid constant."},
      {"pool_nset2of0", "Invalid constant."},
      {"pool_hset2from4of10", "Invalid distribution."},
      {"pool_hset2from4in3", "Invalid constant."},
      {"pool_hset5from2in4", "Invalid combination."},
      {"pool_fset30", "Invalid factorial."},
      {"pool_cset40from80", "Invalid combination."},
      {"pool_nset100of2", "Invalid random number pool size."},
      {"pool_pset30from40", "Invalid random number pool size."},
      {"pool_rset1to100", "Invalid random number pool size."},
      {"pool_dset64from2", "Invalid lowest common multiple."},
      {"pool_lset{4611686018427387904,4}", "Invalid random number pool size."},
      {"pool_set[1/0]", "Invalid division."},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

TEST_F(Keyword_Forms, PoolFormsMarkThePoolInUse) {
  Parameters::pool_size = -3;
  parsed("pool_set6");
  EXPECT_TRUE(Random_Pool::in_use_);
  EXPECT_EQ(Parameters::pool_size, 1);
  Parameters::pool_size = 24;
  parsed("pool_lset{2,3}");
  EXPECT_EQ(Parameters::pool_size, 24);
}

TEST_F(Keyword_Forms, ExactModeLimitsTheDrawsOfTheSumForms) {
  // A stop list on a one-sided die has no limit of draws that fits.
  Parameters::exact = true;
  EXPECT_EQ(failure("sum_d1while{1}"), "Invalid term.");
}

TEST_F(Keyword_Forms, WordBoundariesSeparateTheKeywords) {
  // "total" does not start "totals", so the text is not a keyword form and stays unread.
  Parse_Input input("totals3d6");
  Expr_Ptr root;
  parse_expression_entry(root, input, false, MAIN_CONTEXT);
  EXPECT_FALSE(root);
  EXPECT_EQ(input, "totals3d6");
}

TEST_F(Keyword_Forms, AreNotReadOutsideImpureContexts) {
  for (const Context_Kind kind : {FILTER_CONTEXT, OUTPUT_CONTEXT, CONSTANT_CONTEXT}) {
    Parse_Input input("total3d6");
    Expr_Ptr root;
    parse_expression_entry(root, input, false, kind);
    EXPECT_FALSE(root) << kind;
    EXPECT_EQ(input, "total3d6") << kind;
  }
}

}  // namespace
