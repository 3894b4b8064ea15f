// Node model: live-node counting, the core leaves, the shape bases' walks over their operands.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "options.h"
#include "test_printing.h"

namespace {

// Small concrete classes over the shape bases, enough to exercise the generic operations.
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

// A die of number_ sides: one random digit with number_ outcomes.
class Test_Die : public Node_Of<Test_Die, Number_Expression> {
 public:
  static constexpr const char* state_name = "d";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return false; }
  int64_t evaluate() override { return 1; }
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
  Property_Word flags() const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override { return out << 'd' << number_; }
};

class Test_Pair_Sum : public Node_Of<Test_Pair_Sum, Double_List> {
 public:
  static constexpr const char* state_name = "++";
  using Node_Of::Node_Of;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    const size_t start = out.size();
    list1_->evaluate(out, from, to);
    scratch_.clear();
    list2_->evaluate(scratch_, from, to);
    for (size_t k = 0; k < scratch_.size(); ++k) out[start + k] += scratch_[k];
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&,
                      int64_t&) override {
    evaluate(out, from, to);
  }
  std::ostream& print(std::ostream& out) const override { return out << "pairs"; }
};

class Test_Literal : public Node_Of<Test_Literal, List_Multi_Expression> {
 public:
  static constexpr const char* state_name = "{";
  using Node_Of::Node_Of;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    for (size_t k = from; k < to; ++k) out.push_back(exprs_[k]->evaluate());
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&,
                      int64_t&) override {
    evaluate(out, from, to);
  }
  std::ostream& print(std::ostream& out) const override { return out << "literal"; }
};

Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }
Expr_Ptr sum(Expr_Ptr a, Expr_Ptr b) { return std::make_unique<Test_Sum>(std::move(a), std::move(b)); }
Expr_Ptr die(int64_t sides) { return std::make_unique<Test_Die>(sides); }
List_Ptr list(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }

struct Live_Counts {
  int64_t expr = Expression::live_count();
  int64_t list = List_Expression::live_count();
  int64_t real = Real_Expression::live_count();
  int64_t string = String_Expression::live_count();
  bool unchanged() const {
    return expr == Expression::live_count() && list == List_Expression::live_count() &&
           real == Real_Expression::live_count() && string == String_Expression::live_count();
  }
};

// Evaluates and reports the control-flow outcome: "value N", "void", "finish:<message>", "exit N".
template <class Fn>
std::string outcome(Fn evaluate) {
  try {
    return "value " + std::to_string(evaluate());
  } catch (const Int_Result& exit) {
    return "exit " + std::to_string(exit.value());
  } catch (const Void_Result&) {
    return "void";
  } catch (const Finish_Error& finish) {
    return std::string("finish:") + finish.what();
  }
}

TEST(ExprNode, TreesOfEveryKindAreCountedClonedPrintedEvaluatedAndReleased) {
  const Live_Counts before;
  {
    Expr_Ptr tree = sum(constant(2), std::make_unique<Exit_Function>(sum(constant(3), constant(-4))));
    Expr_Ptr copy = tree->clone();
    EXPECT_EQ(Expression::live_count(), before.expr + 12);
    EXPECT_EQ(printed(*copy), "[2]+[exit([3]+[-4])]");
    EXPECT_EQ(outcome([&] { return copy->evaluate(); }), "exit -1");

    List_Ptr lists[] = {list({5, -1, 7}), std::make_unique<Void_List>(3), std::make_unique<Finish_List>(0)};
    Real_Ptr reals[] = {std::make_unique<Real_Void>(), std::make_unique<Real_Finish>()};
    String_Ptr strings[] = {std::make_unique<Constant_String>("ab"), std::make_unique<String_Void>(),
                            std::make_unique<String_Finish>()};
    for (auto& node : lists) {
      List_Ptr clone = node->clone();
      EXPECT_EQ(printed(*clone), printed(*node));
      EXPECT_EQ(clone->size(), node->size());
    }
    for (auto& node : reals) EXPECT_EQ(printed(*node->clone()), printed(*node));
    for (auto& node : strings) EXPECT_EQ(printed(*node->clone()), printed(*node));
    std::vector<int64_t> out;
    lists[0]->clone()->evaluate(out, 0, 3);
    EXPECT_EQ(out, (std::vector<int64_t>{5, -1, 7}));
    EXPECT_EQ(strings[0]->clone()->evaluate(), "ab");
    EXPECT_THROW(reals[0]->evaluate(), Void_Result);
    EXPECT_THROW(strings[2]->evaluate(), Finish_Error);
    EXPECT_THROW(lists[1]->evaluate(out, 0, 1), Void_Result);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(ExprNode, ControlFlowOutcomes) {
  const bool fatal = Parameters::fatal;
  int64_t iteration = 0, number = 1;
  EXPECT_EQ(outcome([] { return Exit_Function(std::make_unique<Exit_Function>(constant(3))).evaluate(); }),
            "exit 3");
  EXPECT_EQ(outcome([] { return Exit_Function(std::make_unique<Void_Expr>()).evaluate(); }), "void");
  EXPECT_EQ(outcome([] { return Finish_Expr().evaluate(); }), "finish:");
  Parameters::fatal = true;
  EXPECT_EQ(outcome([] { return Finish_Expr().evaluate(); }), "finish:Fatal use of finish.");
  EXPECT_EQ(outcome([&] { return Finish_Expr().evaluate_exact(iteration, number); }),
            "finish:Finish used in exact mode.");
  Parameters::fatal = fatal;
  EXPECT_EQ(outcome([&] { return Real_Finish().evaluate_exact(iteration, number); }),
            "finish:Finish used in exact mode.");
}

TEST(ExprNode, LeafPropertyWordsAndBounds) {
  struct Case {
    const char* name;
    Expr_Ptr node;
    Property_Word flags;
    bool never_returns;
  };
  Case cases[] = {
      {"constant", constant(0), 0, false},
      {"void", std::make_unique<Void_Expr>(), 0x20, true},
      {"finish", std::make_unique<Finish_Expr>(), 0x60, true},
      {"exit of constant", std::make_unique<Exit_Function>(constant(4)), 0x60, true},
      {"exit of random", std::make_unique<Exit_Function>(die(6)), 0x61, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.node->flags(), c.flags);
    EXPECT_EQ(c.node->static_flags(), c.flags);
    EXPECT_EQ(c.node->never_returns(), c.never_returns);
  }
  EXPECT_EQ(cases[3].node->exit_bounds(), Exit_Bounds(4, 4));
  EXPECT_EQ(cases[0].node->exit_bounds(), NO_EXIT_BOUNDS);
  EXPECT_EQ(constant(-9)->upper_bound(), -9);
  EXPECT_EQ(Void_Expr().upper_bound(), INTEGER_BOUND);
  EXPECT_EQ(Constant_String("abc").lower_bound(), 3);
  EXPECT_EQ(String_Void().lower_bound(), 0);
  EXPECT_EQ(Real_Void().upper_bound(), REAL_BOUND);

  int64_t capacity = 5;
  EXPECT_EQ(constant(1)->count_outcomes(capacity, false), 1);
  EXPECT_EQ(capacity, 5);
  capacity = 0;
  EXPECT_THROW(constant(1)->count_outcomes(capacity, false), std::runtime_error);
  EXPECT_THROW(list({1})->count_outcomes(0, 1, capacity, true), std::runtime_error);
}

TEST(ExprNode, ConstantListWindowsBoundsAndUniformity) {
  List_Ptr values = list({5, -1, 7});
  std::vector<int64_t> out{42};
  values->evaluate(out, 1, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{42, -1, 7}));
  values->evaluate(out, 2, 2);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(values->upper_bound(1, 3), 7);
  EXPECT_EQ(values->lower_bound(1, 3), -1);
  EXPECT_TRUE(list({9})->is_uniform());
  EXPECT_TRUE(list({2, 2, 2})->is_uniform());
  EXPECT_FALSE(list({1, 2})->is_uniform());
  EXPECT_TRUE(Void_List(3).is_uniform());
  EXPECT_EQ(new_constant_list({1, 2})->size(), 2u);
}

TEST(ExprNode, ListLengthsOfLeaves) {
  Void_List unknown(0);
  unknown.check_length(0, true);
  EXPECT_EQ(unknown.size(), 1u);
  Void_List settled(0);
  settled.check_length(5, true);
  EXPECT_EQ(settled.size(), 5u);
  Finish_List three(3);
  EXPECT_THROW(three.check_length(5, false), std::runtime_error);
  EXPECT_TRUE(three.has_size(4));
  EXPECT_EQ(three.size(), 4u);
  EXPECT_TRUE(three.has_size(0));
  EXPECT_EQ(three.size(), 4u);
  EXPECT_FALSE(list({1, 2})->has_size(3));
  EXPECT_THROW(Void_List(-1), std::runtime_error);

  Constant_List open({}, true, 7);
  open.check_length(0, false);
  EXPECT_EQ(open.size(), 0u);
  EXPECT_THROW(open.check_length(0, true), std::runtime_error);
  List_Ptr copy = open.clone();
  copy->check_length(4, true);
  std::vector<int64_t> out;
  copy->evaluate(out, 0, 4);
  EXPECT_EQ(out, (std::vector<int64_t>{7, 7, 7, 7}));
  EXPECT_THROW(list({1, 2})->check_length(3, false), std::runtime_error);
}

TEST(ExprNode, ShapeBaseWalksCombineOperandsInOrder) {
  Expr_Ptr tree = sum(die(6), std::make_unique<Exit_Function>(sum(die(8), constant(5))));
  EXPECT_EQ(tree->flags(), 0x61u);
  EXPECT_TRUE(tree->never_returns());
  EXPECT_FALSE(tree->is_deterministic());
  EXPECT_TRUE(tree->verify());
  EXPECT_EQ(tree->exit_bounds(), Exit_Bounds(-INTEGER_BOUND, INTEGER_BOUND));
  int64_t capacity = 100;
  EXPECT_EQ(tree->count_outcomes(capacity, false), 48);
  EXPECT_EQ(capacity, 2);
  capacity = 30;
  EXPECT_THROW(tree->count_outcomes(capacity, false), std::runtime_error);

  // The digits are consumed in walk order: the first die takes the least significant digit.
  int64_t iteration = 6 * 3 + 2, number = 48;
  EXPECT_EQ(sum(die(6), die(8))->evaluate_exact(iteration, number), 3 + 4);
  EXPECT_EQ(iteration, 0);
  EXPECT_EQ(number, 1);

  Test_Sum broken(constant(1), nullptr);
  EXPECT_FALSE(broken.verify());
  EXPECT_EQ(sum(std::make_unique<Exit_Function>(constant(-2)), std::make_unique<Exit_Function>(constant(5)))
                ->exit_bounds(),
            Exit_Bounds(-2, 5));
}

TEST(ExprNode, OptimiseKeepsTheTreeAndHandsNodesToTheirEntry) {
  const Live_Counts before;
  {
    // The random operand keeps the root from folding; its constant operand is folded.
    Expr_Ptr tree = sum(die(6), sum(constant(2), constant(3)));
    Expression* held = tree.get();
    tree = optimise_expression(std::move(tree));
    EXPECT_EQ(tree.get(), held);
    EXPECT_EQ(printed(*tree), "[d6]+[5]");
    EXPECT_EQ(tree->optimise_form(), DOUBLE_EXPRESSION);
    tree = held->optimise(std::move(tree));
    EXPECT_EQ(tree.get(), held);
    EXPECT_EQ(tree->evaluate(), 6);
    Any_Expression kept = side_effects(std::move(tree));
    EXPECT_EQ(kept.expr_.get(), held);
    EXPECT_TRUE(side_effects(constant(4)).empty());
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(ExprNode, ListShapeBasesPassTheWindow) {
  Test_Pair_Sum pairs(list({1, 2, 3}), list({10, 20, 30}));
  pairs.check_length(0, true);
  EXPECT_EQ(pairs.size(), 3u);
  std::vector<int64_t> out;
  pairs.evaluate(out, 1, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{22, 33}));
  EXPECT_THROW(Test_Pair_Sum(list({1, 2, 3}), list({1, 2, 3, 4})).check_length(0, false), std::runtime_error);
  EXPECT_THROW(Test_Pair_Sum(list({1, 2, 3}), list({1, 2, 3})).check_length(5, false), std::runtime_error);
  // An open list takes its length from the other operand.
  Test_Pair_Sum open(list({1, 2, 3}), std::make_unique<Constant_List>(std::vector<int64_t>{}, true, 4));
  open.check_length(0, true);
  out.clear();
  open.evaluate(out, 0, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{5, 6, 7}));

  std::vector<Expr_Ptr> operands;
  operands.push_back(die(6));
  operands.push_back(constant(2));
  operands.push_back(std::make_unique<Void_Expr>());
  Test_Literal literal(std::move(operands));
  EXPECT_EQ(literal.size(), 3u);
  EXPECT_EQ(literal.flags(1, 1), 0u);
  EXPECT_EQ(literal.flags(1, 3), 0x20u);
  EXPECT_EQ(literal.flags(0, 3), 0x21u);
  EXPECT_TRUE(literal.never_returns(true));
  EXPECT_FALSE(literal.never_returns(false));
  int64_t capacity = 100;
  EXPECT_EQ(literal.count_outcomes(1, 3, capacity, false), 1);
  EXPECT_EQ(literal.count_outcomes(0, 3, capacity, false), 6);
  EXPECT_THROW(literal.check_length(4, false), std::runtime_error);
  literal.check_length(3, true);
  EXPECT_THROW(Test_Literal(std::vector<Expr_Ptr>{}).check_length(0, false), std::runtime_error);
  EXPECT_TRUE(Test_Literal(std::vector<Expr_Ptr>{}).never_returns(false));
}

}  // namespace
