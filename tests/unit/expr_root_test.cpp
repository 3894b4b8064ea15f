// Optimise drivers, folding, the optimisation trace and exact-mode enumeration.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "evaluate.h"
#include "expr_base.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_helpers.h"
#include "expr_utils.h"
#include "options.h"
#include "output_capture.h"
#include "expr_real.h"
#include "test_printing.h"

namespace {

// Test nodes: a sum, a die of N equally likely faces, a conditional that skips the branch it
// does not take, and a node that fails with a chosen exception or carries chosen flags.
class Test_Sum : public Node_Of<Test_Sum, Double_Expression> {
 public:
  static constexpr const char* state_name = "+";
  using Node_Of::Node_Of;
  int64_t evaluate() override { return expr1_->evaluate() + expr2_->evaluate(); }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    const int64_t a = expr1_->evaluate_exact(i, n);
    return a + expr2_->evaluate_exact(i, n);
  }
  std::ostream& print(std::ostream& out) const override {
    print_operand(out, *expr1_) << '+';
    return print_operand(out, *expr2_);
  }
};

class Test_Die : public Node_Of<Test_Die, Number_Expression> {
 public:
  static constexpr const char* state_name = "d";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return false; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    const int64_t digit = i % number_;
    i /= number_;
    n /= number_;
    return digit + 1;
  }
  int64_t count_outcomes(int64_t& capacity, bool) override {
    if (capacity < number_) throw std::runtime_error("Too large for exact mode.");
    capacity /= number_;
    return number_;
  }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return 1; }
  Property_Word flags() const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override { return out << 'd' << number_; }
};

class Test_If : public Node_Of<Test_If, Triple_Expression> {
 public:
  static constexpr const char* state_name = "?";
  using Node_Of::Node_Of;
  int64_t evaluate() override { return expr1_->evaluate() ? expr2_->evaluate() : expr3_->evaluate(); }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    int64_t value;
    if (expr1_->evaluate_exact(i, n) != 0) {
      value = expr2_->evaluate_exact(i, n);
      i /= expr3_->count_outcomes(n, false);
    } else {
      i /= expr2_->count_outcomes(n, false);
      value = expr3_->evaluate_exact(i, n);
    }
    return value;
  }
  std::ostream& print(std::ostream& out) const override { return out << "if"; }
};

enum class Failure { none, runtime, logic, finish, void_result, exit };

class Test_Leaf : public Node_Of<Test_Leaf, Null_Expression> {
 public:
  static constexpr const char* state_name = "t";
  Test_Leaf(Failure failure, Property_Word word) : failure_(failure), word_(word) {}
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override {
    switch (failure_) {
      case Failure::runtime: throw std::runtime_error("Invalid modulus.");
      case Failure::logic: throw std::logic_error("broken");
      case Failure::finish: throw Finish_Error("");
      case Failure::void_result: throw Void_Result();
      case Failure::exit: throw Int_Result(7);
      case Failure::none: break;
    }
    return 11;
  }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  Property_Word flags() const override { return word_; }
  Property_Word static_flags() const override { return word_; }
  std::ostream& print(std::ostream& out) const override { return out << "leaf"; }

 private:
  Failure failure_;
  Property_Word word_;
};

// A list of length 4 that evaluates the test leaf once.
class Test_List : public Node_Of<Test_List, List_Single_Expression> {
 public:
  static constexpr const char* state_name = "tl";
  using Node_Of::Node_Of;
  size_t size() const override { return 4; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    out.insert(out.end(), to - from, expr_->evaluate());
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&,
                      int64_t&) override {
    evaluate(out, from, to);
  }
  std::ostream& print(std::ostream& out) const override { return out << "list"; }
};

class Test_Real : public Node_Of<Test_Real, Real_Expr_Value_Expression> {
 public:
  static constexpr const char* state_name = "tr";
  using Node_Of::Node_Of;
  double evaluate() override { return 1.0 / static_cast<double>(expr_->evaluate() - 11); }
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override { return out << "real"; }
};

class Test_Text : public Node_Of<Test_Text, String_Expr_Expression> {
 public:
  static constexpr const char* state_name = "ts";
  using Node_Of::Node_Of;
  std::string evaluate() override { return std::string(static_cast<size_t>(expr_->evaluate()), 'a'); }
  std::string evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override { return out << "text"; }
};

Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }
Expr_Ptr sum(Expr_Ptr a, Expr_Ptr b) { return std::make_unique<Test_Sum>(std::move(a), std::move(b)); }
Expr_Ptr die(int64_t sides) { return std::make_unique<Test_Die>(sides); }
Expr_Ptr leaf(Failure failure, Property_Word word = 0) { return std::make_unique<Test_Leaf>(failure, word); }

// What evaluating a node gives: "value N", "exit N", "void", "finish", "error: message".
template <class Fn>
std::string outcome(Fn evaluate) {
  try {
    std::ostringstream out;
    out << "value " << evaluate();
    return out.str();
  } catch (const Int_Result& exit) {
    return "exit " + std::to_string(exit.value());
  } catch (const Void_Result&) {
    return "void";
  } catch (const Finish_Error&) {
    return "finish";
  } catch (const std::runtime_error& error) {
    return std::string("error: ") + error.what();
  }
}

std::string list_outcome(List_Expression& node) {
  std::vector<int64_t> out;
  const std::string result = outcome([&] {
    node.evaluate(out, 0, node.size());
    return static_cast<int64_t>(out.size());
  });
  return result + " of " + std::to_string(node.size());
}

// Sets the run-wide optimisation settings for one test and restores them afterwards.
class Optimise_Settings : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    optimising = true;
    optimise_depth = -1;
  }
  void TearDown() override {
    optimising = false;
    optimise_depth = -1;
    Parameters::exact = false;
    Parameters::noreset = Parameters::qnoreset = Parameters::rqnoreset = false;
    Output_Capture::TearDown();
  }
};

using OptimiseDriver = Optimise_Settings;

TEST_F(OptimiseDriver, TraceShowsEachNodeBeforeAndAfterIndentedByDepth) {
  optimise_depth = 0;
  Expr_Ptr tree = optimise_expression(sum(sum(constant(1), constant(2)), constant(3)));
  EXPECT_EQ(printed(*tree), "6");
  EXPECT_EQ(console.str(),
            "[[1]+[2]]+[3]\n"
            "  [1]+[2]\n"
            "    1\n"
            "    1\n"
            "    2\n"
            "    2\n"
            "  3\n"
            "  3\n"
            "  3\n"
            "6\n");
  EXPECT_EQ(optimise_depth, 0);
}

TEST_F(OptimiseDriver, NoTraceWithoutOptimisationButFoldingStillRuns) {
  optimising = false;
  optimise_depth = 0;
  Expr_Ptr tree = optimise_expression(sum(constant(4), constant(5)));
  EXPECT_EQ(printed(*tree), "9");
  EXPECT_EQ(console.str(), "");
}

TEST_F(OptimiseDriver, ExactModeRefusalComesBeforeAnythingIsVisited) {
  optimise_depth = 0;
  Expr_Ptr tree = sum(constant(1), leaf(Failure::none, FLAG_NOT_EXACT));
  try {
    tree = optimise_expression(std::move(tree));
    FAIL() << "no refusal";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Function is not allowed in exact mode.");
  }
  EXPECT_EQ(console.str(), "");
  // Without optimisation the drivers do not refuse.
  optimising = false;
  EXPECT_NO_THROW(optimise_expression(sum(constant(1), leaf(Failure::none, FLAG_NOT_EXACT))));
}

TEST_F(OptimiseDriver, FoldOutcomesOfTheFourKinds) {
  struct Case {
    Failure failure;
    const char* integer;
    const char* list;
    const char* real;
    const char* string;
  };
  const Case cases[] = {
      {Failure::none, "value 11", "value 4 of 4", "error: Invalid number.", "value 11"},
      {Failure::exit, "exit 7", "exit 7 of 4", "exit 7", "exit 7"},
      {Failure::finish, "finish", "finish of 4", "finish", "finish"},
      {Failure::void_result, "void", "void of 4", "void", "void"},
      {Failure::runtime, "error: Invalid modulus.", "error: Invalid modulus. of 4", "error: Invalid modulus.",
       "error: Invalid modulus."},
      {Failure::logic, "error: Program Error.", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    // The driver folds a node whose property word holds only the may-fail and may-end bits.
    Expr_Ptr integer = optimise_expression(std::make_unique<Test_Sum>(leaf(c.failure, FOLDABLE_MASK), constant(0)));
    EXPECT_EQ(outcome([&] { return integer->evaluate(); }), c.integer);
    if (c.failure == Failure::logic) {
      EXPECT_THROW(fold_list_expression(std::make_unique<Test_List>(leaf(c.failure))), std::logic_error);
      EXPECT_THROW(fold_real_expression(std::make_unique<Test_Real>(leaf(c.failure))), std::logic_error);
      EXPECT_THROW(fold_string_expression(std::make_unique<Test_Text>(leaf(c.failure))), std::logic_error);
      continue;
    }
    List_Ptr list = optimise_list_expression(std::make_unique<Test_List>(leaf(c.failure)));
    EXPECT_EQ(list_outcome(*list), c.list);
    Real_Ptr real = optimise_real_expression(std::make_unique<Test_Real>(leaf(c.failure)));
    EXPECT_EQ(outcome([&] { return real->evaluate(); }), c.real);
    String_Ptr text = optimise_string_expression(std::make_unique<Test_Text>(leaf(c.failure)));
    EXPECT_EQ(outcome([&] { return static_cast<int64_t>(text->evaluate().size()); }), c.string);
  }
}

TEST_F(OptimiseDriver, FoldedNodesAreTheLeavesOfTheirOutcomes) {
  EXPECT_EQ(printed(*fold_expression(leaf(Failure::exit))), "exit(7)");
  EXPECT_EQ(printed(*fold_list_expression(std::make_unique<Test_List>(leaf(Failure::void_result)))), "void4");
  EXPECT_EQ(printed(*fold_list_expression(std::make_unique<Test_List>(leaf(Failure::none)))), "{11,11,11,11}");
  EXPECT_EQ(printed(*fold_real_expression(std::make_unique<Test_Real>(leaf(Failure::exit)))), "real(exit(7))");
  EXPECT_EQ(printed(*fold_string_expression(std::make_unique<Test_Text>(leaf(Failure::exit)))),
            "string(exit(7))");
  EXPECT_EQ(printed(*fold_expression(leaf(Failure::runtime))), "error");
}

TEST_F(OptimiseDriver, OnlyMayFailAndMayEndAllowTheDriversToFold) {
  Expr_Ptr kept = optimise_expression(sum(leaf(Failure::none, FLAG_MAY_FAIL | FLAG_UNBOUNDED_LOOP), constant(1)));
  EXPECT_EQ(printed(*kept), "[leaf]+[1]");
  // The whole-tree fold admits the unbounded-loop bit.
  Expression* held = kept.get();
  kept = held->fold_constant(std::move(kept));
  EXPECT_EQ(printed(*kept), "12");
  Expr_Ptr random = optimise_expression(sum(die(6), constant(1)));
  EXPECT_EQ(printed(*random), "[d6]+[1]");
}

TEST_F(OptimiseDriver, WholeTreeFoldDependsOnWhichStoresAreReset) {
  constexpr Property_Word variables = FLAG_ASSIGNS | FLAG_READS;
  constexpr Property_Word array = FLAG_ARRAY_WRITE | FLAG_ARRAY_READ;
  constexpr Property_Word real_array = FLAG_REAL_ARRAY_WRITE | FLAG_REAL_ARRAY_READ;
  constexpr Property_Word calls = FLAG_PARAMETER | FLAG_FUNCTION_CALL;
  struct Case {
    bool keep_variables, keep_array, keep_real_array;
    Property_Word word;
    bool allowed;
  };
  const Case cases[] = {
      {false, false, false, variables | array | real_array | 0xe0, true},
      {false, false, false, calls, false},
      {false, true, false, variables | calls, true},
      {false, true, false, array, false},
      {false, false, true, variables | calls, true},
      {true, false, true, array, true},
      {true, false, false, variables, false},
      {true, true, false, real_array, true},
      {true, true, false, array, false},
      {true, true, true, 0, false},
  };
  for (const Case& c : cases) {
    Parameters::noreset = c.keep_variables;
    Parameters::qnoreset = c.keep_array;
    Parameters::rqnoreset = c.keep_real_array;
    EXPECT_EQ(whole_fold_allowed(c.word), c.allowed) << c.keep_variables << c.keep_array << c.keep_real_array
                                                     << " " << c.word;
  }
}

TEST_F(OptimiseDriver, ListDriverKeepsTheLengthAndNodesAreReleased) {
  const int64_t lists = List_Expression::live_count();
  const int64_t exprs = Expression::live_count();
  {
    List_Ptr folded = optimise_list_expression(std::make_unique<Test_List>(constant(3)));
    EXPECT_EQ(folded->size(), 4u);
    List_Ptr exits = optimise_list_expression(std::make_unique<Test_List>(leaf(Failure::exit)));
    EXPECT_EQ(exits->size(), 4u);
  }
  EXPECT_EQ(List_Expression::live_count(), lists);
  EXPECT_EQ(Expression::live_count(), exprs);
}

// ---------------------------------------------------------------------------------------------
// Exact mode.

// The set-up of an exact run: the capacity is the requested number of evaluations (or the
// largest integer for weighted trees), divided by the pool size; two counting passes.
struct Exact_Setup {
  int64_t evaluations = 0;
  int64_t elementary = 0;
};

Exact_Setup set_up_exact(Expression& root, int64_t requested, int64_t pool) {
  const bool weighted = root.is_weighted();
  const int64_t p = pool >= 2 ? pool : 1;
  const int64_t capacity_start = (weighted || requested <= 0 ? INTEGER_BOUND : requested) / p;
  int64_t capacity = capacity_start;
  const int64_t distinct = root.count_outcomes(capacity, false);
  if (capacity < 1 || (requested > 0 && weighted && distinct > requested))
    throw std::runtime_error("Too large for exact mode.");
  capacity = capacity_start;
  const int64_t elementary = root.count_outcomes(capacity, true);
  if (capacity < 1) throw std::runtime_error("Too large for exact mode.");
  return {p * distinct, p * elementary};
}

// Runs every exact evaluation and checks that each pass consumes the whole index.
std::vector<int64_t> run_exact(Expression& root, int64_t total) {
  std::vector<int64_t> results;
  for (int64_t k = 0; k < total; ++k) {
    int64_t iteration = k, number = total;
    results.push_back(root.evaluate_exact(iteration, number));
    EXPECT_TRUE(iteration == 0 && number == 1) << "evaluation " << k;
  }
  return results;
}

TEST(ExactMode, CapacityRuleOfTwoSixSidedDice) {
  Expr_Ptr two_dice = sum(die(6), die(6));
  const Exact_Setup setup = set_up_exact(*two_dice, 100, 0);
  EXPECT_EQ(setup.evaluations, 36);
  EXPECT_EQ(setup.elementary, 36);
  const std::vector<int64_t> results = run_exact(*two_dice, setup.evaluations);
  std::vector<int64_t> counts(13, 0);
  for (const int64_t result : results) ++counts[static_cast<size_t>(result)];
  EXPECT_EQ(counts, (std::vector<int64_t>{0, 0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}));
  try {
    set_up_exact(*two_dice, 30, 0);
    FAIL() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Too large for exact mode.");
  }
  EXPECT_EQ(set_up_exact(*two_dice, 0, 0).evaluations, 36);
  EXPECT_THROW(set_up_exact(*two_dice, 36, 37), std::runtime_error);  // the pool leaves no room
}

TEST(ExactMode, DeterministicTreeCountsOneOutcome) {
  Expr_Ptr tree = sum(constant(2), constant(3));
  int64_t capacity = 10;
  EXPECT_EQ(tree->count_outcomes(capacity, false), 1);
  EXPECT_EQ(capacity, 10);
  EXPECT_EQ(set_up_exact(*tree, 5, 3).evaluations, 3);
  EXPECT_TRUE(tree->is_deterministic());
}

TEST(ExactMode, SkippedBranchStillConsumesItsDigits) {
  // Condition with 2 outcomes, branches of 6 and 8 outcomes: 96 combinations.
  Expr_Ptr tree = std::make_unique<Test_If>(sum(die(2), constant(-1)), die(6), sum(die(8), constant(100)));
  const Exact_Setup setup = set_up_exact(*tree, 0, 0);
  ASSERT_EQ(setup.evaluations, 96);
  const std::vector<int64_t> results = run_exact(*tree, setup.evaluations);
  int64_t low = 0, high = 0;
  for (const int64_t result : results) (result > 100 ? high : low) += 1;
  // Each branch value appears once per combination of the other digits.
  EXPECT_EQ(low, 48);
  EXPECT_EQ(high, 48);
  EXPECT_EQ(std::count(results.begin(), results.end(), 3), 8);    // die 2 shows 2, d6 shows 3
  EXPECT_EQ(std::count(results.begin(), results.end(), 105), 6);  // die 2 shows 1, d8 shows 5
}

TEST(ExactMode, ExitBoundsCombineOverOperands) {
  Expr_Ptr tree = sum(std::make_unique<Exit_Function>(constant(5)),
                      sum(constant(1), std::make_unique<Exit_Function>(constant(-2))));
  EXPECT_EQ(tree->exit_bounds(), Exit_Bounds(-2, 5));
  EXPECT_EQ(sum(std::make_unique<Exit_Function>(constant(7)), die(4))->exit_bounds(), Exit_Bounds(7, 7));
  EXPECT_EQ(sum(die(4), die(4))->exit_bounds(), NO_EXIT_BOUNDS);
}

}  // namespace
