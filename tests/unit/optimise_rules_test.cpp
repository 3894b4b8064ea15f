// Optimiser framework: rule maps, the aborting-operand step and the constant-assignment rules
// of two-operand integer nodes.
#include <gtest/gtest.h>

#include <sstream>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_list.h"
#include "optimise_entries.h"
#include "optimise_rules.h"
#include "optimise_type.h"
#include "expr_utils.h"
#include "standin_control_nodes.h"
#include "test_printing.h"

namespace {

// A two-operand node with no rules of its own key: the maps keyed by the operand's class apply.
class Test_Add : public Node_Of<Test_Add, Double_Expression> {
 public:
  static constexpr const char* state_name = "test+";
  using Node_Of::Node_Of;
  int64_t evaluate() override { return expr1_->evaluate() + expr2_->evaluate(); }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    const int64_t a = expr1_->evaluate_exact(i, n);
    return a + expr2_->evaluate_exact(i, n);
  }
  std::ostream& print(std::ostream& out) const override {
    expr1_->print(out) << '+';
    return expr2_->print(out);
  }
};

class Test_Read : public Node_Of<Test_Read, Number_Expression> {
 public:
  static constexpr const char* state_name = "test_r";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return number_; }
  Property_Word flags() const override { return FLAG_READS; }
  Property_Word static_flags() const override { return FLAG_READS; }
  std::ostream& print(std::ostream& out) const override { return out << 'y'; }
};

class Test_Range : public Node_Of<Test_Range, List_Double_Expression> {
 public:
  static constexpr const char* state_name = "test_range";
  using Node_Of::Node_Of;
  size_t size() const override { return 3; }
  void evaluate(std::vector<int64_t>&, size_t, size_t) override {}
  void evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) override {}
  std::ostream& print(std::ostream& out) const override { return out << "range"; }
};

class Test_Reals : public Node_Of<Test_Reals, Digit_Multi_Real_List_Expression> {
 public:
  static constexpr const char* state_name = "test_reals";
  using Node_Of::Node_Of;
  size_t size() const override { return reals_.size(); }
  void evaluate(std::vector<int64_t>&, size_t, size_t) override {}
  void evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) override {}
  std::ostream& print(std::ostream& out) const override { return out << "reals"; }
};

Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }
Expr_Ptr read() { return std::make_unique<Test_Read>(0); }
Expr_Ptr assign(int64_t value) { return std::make_unique<Assign_Number_Expr>(1, value); }

struct Live_Counts {
  int64_t expr = Expression::live_count();
  int64_t list = List_Expression::live_count();
  bool unchanged() const { return expr == Expression::live_count() && list == List_Expression::live_count(); }
};

TEST(RuleMaps, KeysMatchExactClassesOnly) {
  Rule_Map<int (*)()> map;
  insert_rule(map, {rule_key<Test_Add, Assign_Number_Expr>(), [] { return 1; }});
  const Test_Add node(constant(1), constant(2));
  const Assign_Number_Expr operand(1, 5);
  const Constant_Expr other(5);
  EXPECT_NE(find_rule(map, Rule_Key{class_of<Expression>(node), class_of<Expression>(operand)}), nullptr);
  EXPECT_EQ(find_rule(map, Rule_Key{class_of<Expression>(node), class_of<Expression>(other)}), nullptr);
  // A class derived from a keyed class is a key of its own.
  Class_Rule_Map<int (*)()> classes;
  insert_rule(classes, {class_key<Double_Expression>(), [] { return 2; }});
  EXPECT_EQ(find_rule(classes, class_of<Expression>(node)), nullptr);
}

TEST(RuleMapsDeathTest, DuplicateKeyStopsTheProgram) {
  Rule_Map<int (*)()> map;
  insert_rule(map, {rule_key<Test_Add, Assign_Number_Expr>(), [] { return 1; }});
  EXPECT_DEATH(insert_rule(map, {rule_key<Test_Add, Assign_Number_Expr>(), [] { return 2; }}),
               "!map.count\\(value.first\\)");
}

TEST(OptimiseDe, ConstantAssignmentMovesBeforeTheNode) {
  const Live_Counts before;
  {
    // A1 through the class map: N(r1 := 5, y) -> (r1 := 5 ; N(5, y)).
    Expr_Ptr result = optimise_de(std::make_unique<Test_Add>(assign(5), read()));
    auto* sequence = dynamic_cast<Expr_Expr*>(result.get());
    ASSERT_NE(sequence, nullptr) << printed(*result);
    EXPECT_NE(dynamic_cast<Assign_Number_Expr*>(sequence->expr1_.get()), nullptr);
    auto* node = dynamic_cast<Test_Add*>(sequence->expr2_.get());
    ASSERT_NE(node, nullptr);
    auto* value = dynamic_cast<Constant_Expr*>(node->expr1_.get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->number_, 5);
    EXPECT_EQ(result->evaluate(), 5);

    // The element assignment goes through the class map of its own form.
    Expr_Ptr element =
        optimise_de(std::make_unique<Test_Add>(std::make_unique<Element_Assign_Number_Expr>(1, 2, 7), read()));
    EXPECT_NE(dynamic_cast<Expr_Expr*>(element.get()), nullptr);

    // A condition loop with a constant assignment as condition runs it once before the loop.
    Expr_Ptr loop = optimise_de(std::make_unique<While_Function>(assign(0), read()));
    auto* loop_sequence = dynamic_cast<Expr_Expr*>(loop.get());
    ASSERT_NE(loop_sequence, nullptr);
    EXPECT_NE(dynamic_cast<While_Function*>(loop_sequence->expr2_.get()), nullptr);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(OptimiseDe, SequenceOfAnAssignmentAndItsOwnValue) {
  const Live_Counts before;
  {
    Expr_Ptr same = optimise_de(std::make_unique<Expr_Expr>(assign(5), constant(5)));
    EXPECT_NE(dynamic_cast<Assign_Number_Expr*>(same.get()), nullptr) << printed(*same);
    // With another value A2 declines, and the pair key keeps the class rule A1 away.
    Expr_Ptr other = optimise_de(std::make_unique<Expr_Expr>(assign(5), constant(6)));
    EXPECT_NE(dynamic_cast<Expr_Expr*>(other.get()), nullptr);
    EXPECT_NE(dynamic_cast<Assign_Number_Expr*>(static_cast<Expr_Expr&>(*other).expr1_.get()), nullptr);
    // A loop over an element assignment is not rewritten.
    const std::string text = printed(*std::make_unique<While_Function>(std::make_unique<Element_Assign_Number_Expr>(1, 2, 7), read()));
    Expr_Ptr loop =
        optimise_de(std::make_unique<While_Function>(std::make_unique<Element_Assign_Number_Expr>(1, 2, 7), read()));
    EXPECT_NE(dynamic_cast<While_Function*>(loop.get()), nullptr);
    EXPECT_EQ(printed(*loop), text);
    // Operands of forms without rules leave the node as it is.
    Expr_Ptr plain = optimise_de(std::make_unique<Test_Add>(read(), constant(3)));
    EXPECT_EQ(printed(*plain), "y+3");
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(OptimiseDe, OperandThatNeverReturnsReplacesTheNode) {
  const Live_Counts before;
  {
    Expr_Ptr first = optimise_de(std::make_unique<Test_Add>(std::make_unique<Void_Expr>(), std::make_unique<Finish_Expr>()));
    EXPECT_NE(dynamic_cast<Void_Expr*>(first.get()), nullptr);
    Expr_Ptr second = optimise_de(std::make_unique<Test_Add>(read(), std::make_unique<Finish_Expr>()));
    auto* sequence = dynamic_cast<Expr_Expr*>(second.get());
    ASSERT_NE(sequence, nullptr);
    EXPECT_NE(dynamic_cast<Test_Read*>(sequence->expr1_.get()), nullptr);
    EXPECT_NE(dynamic_cast<Finish_Expr*>(sequence->expr2_.get()), nullptr);
  }
  EXPECT_TRUE(before.unchanged());
}

TEST(OptimiseLift, ListNodesKeepTheirLength) {
  const Live_Counts before;
  {
    // A DOUBLE_EXPR_LIST of size 3 whose second operand never returns: (o1 ; copy3{o2}).
    List_Ptr node = std::make_unique<Test_Range>(read(), std::make_unique<Void_Expr>());
    List_Ptr result = optimise_del(std::move(node));
    auto* sequence = dynamic_cast<Expr_List_Expr*>(result.get());
    ASSERT_NE(sequence, nullptr) << printed(*result);
    EXPECT_EQ(sequence->list_->size(), 3u);  // copy3 of the void term, or its folded form
    EXPECT_TRUE(result->never_returns(false));
    EXPECT_EQ(result->size(), 3u);

    // A constant join over a list that never returns but is shorter is left to the rules.
    List_Ptr join = make_constant_join_list({1}, std::make_unique<Void_List>(2));
    List_Ptr kept = optimise_csl(std::move(join));
    EXPECT_NE(dynamic_cast<Constant_Join_List*>(kept.get()), nullptr);

    // Real operands after one that never returns are dropped; the literal keeps the length.
    std::vector<Real_Ptr> reals;
    reals.push_back(std::make_unique<Make_Real_Function>(read()));
    reals.push_back(std::make_unique<Real_Void>());
    reals.push_back(std::make_unique<Make_Real_Function>(read()));
    reals.push_back(std::make_unique<Make_Real_Function>(read()));
    const int64_t reals_before = Real_Expression::live_count();
    List_Ptr dropped = optimise_dvrl(std::make_unique<Test_Reals>(std::move(reals), 0));
    // head4 of {round(real(y)), round(void)}, which pads itself with two zeros.
    EXPECT_EQ(dynamic_cast<Test_Reals*>(dropped.get()), nullptr);
    EXPECT_EQ(dropped->size(), 4u);
    EXPECT_TRUE(dropped->never_returns(true));
    EXPECT_LE(Real_Expression::live_count(), reals_before - 2);  // the last two are gone
  }
  EXPECT_TRUE(before.unchanged());
}

}  // namespace
