// Sequence nodes: evaluation order and exits, exact mode, list first operands, printing,
// splitting, the builders and the state file of all sixteen classes.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_sequence.h"
#include "expr_test_leaves.h"

using namespace test_leaves;

namespace {

Expr_Ptr num(int64_t value) { return std::make_unique<Constant_Expr>(value); }
List_Ptr list(size_t length, Property_Word flags = 0) { return std::make_unique<List_Leaf>(length, flags); }
Real_Ptr real(double value, bool assignment = false) { return std::make_unique<Real_Leaf>(value, assignment); }
String_Ptr text(const char* value) { return std::make_unique<String_Leaf>(value); }


}  // namespace

TEST(ExprSequence, EvaluatesFirstThenYieldsSecond) {
  Live_Check live;
  evaluations = 0;
  Expr_Expr sequence(die('a', 1, 6, 4), die('b', 1, 6, 2));
  EXPECT_EQ(sequence.evaluate(), 2);
  EXPECT_EQ(evaluations, 2);
  EXPECT_EQ(sequence.lower_bound(), 1);
  EXPECT_EQ(sequence.upper_bound(), 6);
  // An exit in the first operand ends the evaluation before the second starts.
  Expr_Expr exits(std::make_unique<Exit_Function>(num(3)), die('b', 5, 5));
  evaluations = 0;
  try {
    exits.evaluate();
    ADD_FAILURE() << "no exit";
  } catch (const Int_Result& result) {
    EXPECT_EQ(result.value(), 3);
  }
  EXPECT_EQ(evaluations, 0);
  EXPECT_TRUE(exits.never_returns());
  // An error in the first operand passes through unchanged.
  Expr_Expr fails(new_error_expr("Invalid number."), die('b', 5, 5));
  EXPECT_THROW(fails.evaluate(), std::runtime_error);
}

TEST(ExprSequence, ExactModeCountsBothOperands) {
  Live_Check live;
  Expr_Expr die_then_one(die('a', 1, 6), num(1));
  int64_t capacity = 1000;
  EXPECT_EQ(die_then_one.count_outcomes(capacity, true), 6);
  Expr_Expr two_dice(die('a', 1, 6), die('b', 1, 6));
  capacity = 1000;
  EXPECT_EQ(two_dice.count_outcomes(capacity, true), 36);
  // Outcome 7 is a = 2 (digit 1), b = 2 (digit 1): the first consumes its digit first.
  int64_t iteration = 7;
  int64_t number = 36;
  EXPECT_EQ(two_dice.evaluate_exact(iteration, number), 2);
  EXPECT_EQ(iteration, 0);
  EXPECT_EQ(number, 1);
  iteration = 5;
  number = 36;
  EXPECT_EQ(two_dice.evaluate_exact(iteration, number), 1);
  capacity = 30;
  EXPECT_THROW(two_dice.count_outcomes(capacity, true), std::runtime_error);
}

TEST(ExprSequence, ListFirstOperandIsEvaluatedWhole) {
  Live_Check live;
  List_Expr_List_Expr sequence(list(5), list(4));
  EXPECT_EQ(sequence.size(), 4u);
  sequence.reserve(0, 4);
  std::vector<int64_t> out{9};
  evaluations = 0;
  sequence.evaluate(out, 2, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{9, 3}));
  EXPECT_EQ(evaluations, 5 + 1);
  EXPECT_EQ(sequence.lower_bound(2, 3), 3);
  EXPECT_EQ(sequence.upper_bound(2, 3), 3);
  EXPECT_TRUE(sequence.reads_whole_list(1));
  EXPECT_FALSE(sequence.reads_whole_list(0));

  List_Expr_Expr to_integer(list(3), num(7));
  evaluations = 0;
  EXPECT_EQ(to_integer.evaluate(), 7);
  EXPECT_EQ(evaluations, 3);

  // A first list that never returns when evaluated whole makes the sequence never return.
  List_Expr_List_Expr ends(std::make_unique<List_Leaf>(2, 0, true), list(2));
  EXPECT_TRUE(ends.never_returns(false));
  List_Expr_List_Expr goes_on(list(2), std::make_unique<List_Leaf>(2, 0, true));
  EXPECT_FALSE(goes_on.never_returns(false));
  EXPECT_TRUE(goes_on.never_returns(true));

  // The first list's flags count whole, the second's over the window.
  List_Expr_List_Expr flagged(list(2, FLAG_OUTPUT), list(2, FLAG_RANDOM));
  EXPECT_EQ(flagged.flags(0, 1), FLAG_OUTPUT | FLAG_RANDOM);
}

TEST(ExprSequence, Determinism) {
  Live_Check live;
  EXPECT_FALSE(Expr_Expr(std::make_unique<Leaf>('o', 0, 0, FLAG_OUTPUT, 0), num(1)).is_deterministic());
  EXPECT_TRUE(Expr_Expr(die('a', 1, 6), num(1)).is_deterministic());
  EXPECT_FALSE(Expr_Expr(num(1), die('a', 1, 6)).is_deterministic());
  EXPECT_TRUE(Expr_Expr(num(1), num(2)).always_evaluates(0));
  EXPECT_FALSE(Expr_Expr(num(1), num(2)).always_evaluates(1));
  EXPECT_EQ(Expr_Expr(num(1), num(2)).unconditional_operands(), 1u);
}

TEST(ExprSequence, Printing) {
  Live_Check live;
  EXPECT_EQ(printed(Expr_Expr(variable('a'), variable('b'))), "(a;b)");
  EXPECT_EQ(printed(Real_Expr_Expr(real(2.5), num(5))), "(~r[R2.5];5)");
  EXPECT_EQ(printed(Real_Expr_Expr(real(2.5, true), num(5))), "((x0=2.5);5)");
  EXPECT_EQ(printed(List_Expr_Expr(list(2), num(5))), "([L2];5)");
  EXPECT_EQ(printed(String_Expr_Expr(text("t"), num(5))), "(~s[St];5)");
  EXPECT_EQ(printed_node(List_Expr_Real_Expr(list(2), real(1))), "(~l[L2];R1)");
  EXPECT_EQ(printed_node(Expr_String_Expr(num(1), text("t"))), "([1];St)");
  EXPECT_EQ(printed_node(String_Expr_String_Expr(text("a"), text("b"))), "(Sa;Sb)");
  Expr_Expr nested(variable('x'), std::make_unique<Expr_Expr>(variable('y'), variable('z')));
  EXPECT_EQ(printed(nested), "(x;(y;z))");
}

TEST(ExprSequence, SplitGivesBothParts) {
  Live_Check live;
  Expr_Ptr sequence = std::make_unique<Real_Expr_Expr>(real(1.5), num(4));
  auto [leading, value] = sequence->split_sequence();
  sequence.reset();
  ASSERT_TRUE(leading.real_);
  ASSERT_TRUE(value.expr_);
  EXPECT_EQ(value.expr_->evaluate(), 4);
  auto [none, nothing] = num(3)->split_sequence();
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(nothing.empty());
}

TEST(ExprSequence, Builders) {
  Live_Check live;
  Any_Expression rest = prepend_expression(nullptr, Any_Expression(real(2)));
  ASSERT_TRUE(rest.real_);
  Any_Expression joined = prepend_list(list(3), std::move(rest));
  ASSERT_TRUE(joined.real_);
  EXPECT_NE(dynamic_cast<List_Expr_Real_Expr*>(joined.real_.get()), nullptr);
  EXPECT_EQ(joined.real_->evaluate(), 2.0);
  Any_Expression strings = prepend_string(text("a"), Any_Expression(text("b")));
  EXPECT_NE(dynamic_cast<String_Expr_String_Expr*>(strings.string_.get()), nullptr);
  Any_Expression to_list = prepend_real(real(1), Any_Expression(list(2)));
  EXPECT_NE(dynamic_cast<Real_Expr_List_Expr*>(to_list.list_.get()), nullptr);
  Any_Expression to_integer = prepend_expression(num(1), Any_Expression(num(2)));
  EXPECT_NE(dynamic_cast<Expr_Expr*>(to_integer.expr_.get()), nullptr);
  EXPECT_NE(dynamic_cast<List_Expr_List_Expr*>(make_list_expr_list_expr(list(1), list(2)).get()), nullptr);
  EXPECT_EQ(make_string_expr_string_expr(text("a"), text("bc"))->evaluate(), "bc");
}

TEST(ExprSequence, FinalStatementConversions) {
  Live_Check live;
  EXPECT_FALSE(any_to_list(Any_Expression()));
  EXPECT_FALSE(any_to_real(Any_Expression()));
  EXPECT_FALSE(any_to_string(Any_Expression()));
  std::vector<int64_t> out;
  List_Ptr length = any_to_list(Any_Expression(text("abc")));
  length->evaluate(out, 0, length->size());
  EXPECT_EQ(out, (std::vector<int64_t>{3}));
  EXPECT_EQ(any_to_real(Any_Expression(list(4)))->evaluate(), 4.0);
  EXPECT_EQ(any_to_string(Any_Expression(num(-120)))->evaluate(), "-120");
  EXPECT_EQ(any_to_string(Any_Expression(list(12)))->evaluate(), "12");
  out.clear();
  List_Ptr rounded = any_to_list(Any_Expression(real(2.5)));
  rounded->evaluate(out, 0, 1);
  EXPECT_EQ(out, (std::vector<int64_t>{3}));
  List_Ptr same = list(2);
  List_Expression* const held = same.get();
  EXPECT_EQ(any_to_list(Any_Expression(std::move(same))).get(), held);
}

TEST(ExprSequence, EverySequenceClassRoundTrips) {
  register_test_readers();
  Live_Check live;
  auto check = [](const auto& node, auto reader) {
    const std::string state = state_of(node);
    std::istringstream in(state);
    auto back = node.clone();
    back.reset();
    reader(in, back);
    ASSERT_TRUE(back) << state;
    EXPECT_EQ(printed_node(*back), printed_node(node));
    EXPECT_EQ(state_of(*back), state);
  };
  const auto expr = [](std::istream& in, Expr_Ptr& node) { node = read_state_expression(in); };
  const auto lists = [](std::istream& in, List_Ptr& node) { node = read_state_list_expression(in); };
  const auto reals = [](std::istream& in, Real_Ptr& node) { node = read_state_real_expression(in); };
  const auto strings = [](std::istream& in, String_Ptr& node) { node = read_state_string_expression(in); };
  check(Expr_Expr(die('a', 1, 6), die('b', 1, 6)), expr);
  check(List_Expr_Expr(list(2), die('b', 1, 6)), expr);
  check(Real_Expr_Expr(real(0.1), die('b', 1, 6)), expr);
  check(String_Expr_Expr(text("a\nb"), die('b', 1, 6)), expr);
  check(Expr_List_Expr(die('a', 1, 6), list(3)), lists);
  check(List_Expr_List_Expr(list(2), list(3)), lists);
  check(Real_Expr_List_Expr(real(1), list(3)), lists);
  check(String_Expr_List_Expr(text(""), list(3)), lists);
  check(Expr_Real_Expr(die('a', 1, 6), real(2)), reals);
  check(List_Expr_Real_Expr(list(2), real(2)), reals);
  check(Real_Expr_Real_Expr(real(1, true), real(2)), reals);
  check(String_Expr_Real_Expr(text("s"), real(2)), reals);
  check(Expr_String_Expr(die('a', 1, 6), text("x")), strings);
  check(List_Expr_String_Expr(list(2), text("x")), strings);
  check(Real_Expr_String_Expr(real(3), text("x")), strings);
  check(String_Expr_String_Expr(text("w"), text("x")), strings);

  // The state names, and a sequence whose operand is missing is refused.
  EXPECT_EQ(state_of(Expr_Expr(num(1), num(2))).substr(0, 6), "3\n.;.\n");
  EXPECT_EQ(state_of(String_Expr_List_Expr(text("a"), list(1))).substr(0, 6), "3\n_;,\n");
  std::istringstream missing("3\n.;.\n0\n");
  EXPECT_THROW(read_state_expression(missing), std::logic_error);
}
