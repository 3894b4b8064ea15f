// Variable and constant references, increments, constant assignments, real-array element
// assignments, the construction of loop-picked assignments, and the reorder rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "expr_assign.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "expr_test_leaves.h"
#include "expr_variable.h"
#include "options.h"
#include "parse_integer.h"
#include "parse_top.h"
#include "real_array.h"
#include "standin_real_constant.h"
#include "state.h"
#include "storage.h"
#include "test_printing.h"
#include "thrown_message.h"

namespace {

using test_leaves::Leaf;
using test_leaves::Live_Check;

class Variable_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_stores();
    exact_ = Parameters::exact;
    Parameters::exact = false;
  }
  void TearDown() override {
    clear_stores();
    Parameters::exact = exact_;
  }
  static void set_list(uint64_t d, std::vector<int64_t> values) { list_variables_[d] = std::move(values); }

  bool exact_ = false;
};

std::vector<int64_t> whole(List_Expression& list) {
  std::vector<int64_t> out;
  list.evaluate(out, 0, list.size());
  return out;
}

template <class Ptr>
std::string state_text(const Ptr& node) {
  std::ostringstream out;
  node->write_state(out);
  return out.str();
}

// Writes a node, reads it back by its state name, and compares the printed form and the record;
// a clone prints the same and the record is read to its end.
template <class Ptr>
void expect_round_trip(const Ptr& node) {
  register_all_state_readers();
  const std::string text = state_text(node);
  std::istringstream in(text);
  Ptr back;
  if constexpr (std::is_same_v<Ptr, Expr_Ptr>)
    read_state_expression(in, back);
  else if constexpr (std::is_same_v<Ptr, List_Ptr>)
    read_state_list_expression(in, back);
  else if constexpr (std::is_same_v<Ptr, Real_Ptr>)
    read_state_real_expression(in, back);
  else
    read_state_string_expression(in, back);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(printed(*back), printed(*node));
  EXPECT_EQ(state_text(back), text);
  EXPECT_EQ(printed(*node->clone()), printed(*node));
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << text;
}

// ---------------------------------------------------------------------------------------------
// Plain references, elements, limited indexes and increments.

TEST_F(Variable_Test, ElementsWrapAndLimitedIndexesClamp) {
  set_list(1, {5, 6, 7});
  integer_variables_[2] = -1;
  Element_Variable element(1, 2);
  EXPECT_EQ(element.evaluate(), 7);
  integer_variables_[2] = 3;
  EXPECT_EQ(element.evaluate(), 5);

  set_list(1, {0, 0, 0, 0});
  Adjust_Variable adjust(1, 2);
  Adjust_Set_Function set(1, 2);
  for (const auto& [r2, expected] : {std::pair<int64_t, int64_t>{-5, 0}, {9, 4}, {2, 2}}) {
    integer_variables_[2] = r2;
    EXPECT_EQ(adjust.evaluate(), expected);
    EXPECT_EQ(integer_variables_[2], r2) << "a12 leaves r2 alone";
    EXPECT_EQ(set.evaluate(), expected);
    EXPECT_EQ(integer_variables_[2], expected) << "seta12 stores the limited value";
  }
  EXPECT_EQ(adjust.upper_bound(), 4);
  EXPECT_EQ(adjust.lower_bound(), 0);
}

TEST_F(Variable_Test, IncrementsStoreAndYieldTheNewValue) {
  set_list(1, {0, 0, 0, 0});
  Adjust_Pre_Increment_Function inca(1, 2);
  Adjust_Pre_Decrement_Function deca(1, 2);
  integer_variables_[2] = 4;
  EXPECT_EQ(inca.evaluate(), 4);
  integer_variables_[2] = -3;
  EXPECT_EQ(deca.evaluate(), 0);
  EXPECT_EQ(integer_variables_[2], 0);
  integer_variables_[2] = 10;
  EXPECT_EQ(deca.evaluate(), 3);
  EXPECT_EQ(integer_variables_[2], 3);

  Pre_Increment_Function incr(3);
  integer_variables_[3] = 1;
  EXPECT_EQ(incr.evaluate(), 2);
  EXPECT_EQ(incr.evaluate(), 3);
  EXPECT_EQ(integer_variables_[3], 3);
  integer_variables_[3] = 0;
  EXPECT_EQ(Pre_Decrement_Function(3).evaluate(), -1);
  integer_variables_[3] = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(incr.evaluate(), std::numeric_limits<int64_t>::min()) << "increments wrap";

  set_list(4, {1, std::numeric_limits<int64_t>::min()});
  integer_variables_[5] = 3;
  Element_Pre_Decrement_Function dece(4, 5);
  EXPECT_EQ(dece.evaluate(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Element_Pre_Increment_Function(4, 5).evaluate(), std::numeric_limits<int64_t>::min());
}

TEST_F(Variable_Test, TwoDigitNodesPrintOneDigitWhenEqualButWriteBoth) {
  const Element_Variable e33(3, 3);
  EXPECT_EQ(printed(e33), "e3");
  std::ostringstream expected;
  write_state_unsigned(write_state_unsigned(write_state_name(expected, "e$$"), 3), 3);
  EXPECT_EQ(state_text(std::make_unique<Element_Variable>(3, 3)), expected.str());
  EXPECT_EQ(printed(Adjust_Set_Function(1, 2)), "seta12");
  EXPECT_EQ(printed(Element_Pre_Decrement_Function(4, 4)), "dece4");
  EXPECT_EQ(printed(Pre_Increment_Function(3)), "incr3");
}

TEST_F(Variable_Test, AnalysisAnswersNameTheirVariables) {
  const Element_Variable element(1, 2);
  EXPECT_TRUE(element.reads_variable(VARIABLE_LIST, 1));
  EXPECT_TRUE(element.reads_variable(VARIABLE_INTEGER, 2));
  EXPECT_FALSE(element.reads_variable(VARIABLE_INTEGER, 1));
  EXPECT_FALSE(element.writes_variable(VARIABLE_LIST, 1));
  const Element_Pre_Increment_Function ince(1, 2);
  EXPECT_TRUE(ince.writes_variable(VARIABLE_LIST, 1));
  EXPECT_FALSE(ince.writes_variable(VARIABLE_INTEGER, 2));
  Variable_Use use;
  ince.collect_variables(use);
  EXPECT_EQ(use.list_reads_, 2u);
  EXPECT_EQ(use.list_writes_, 2u);
  EXPECT_EQ(use.expr_reads_, 4u);
  EXPECT_EQ(use.expr_writes_, 0u);
  const Adjust_Variable adjust(1, 2);
  EXPECT_FALSE(adjust.reads_variable(VARIABLE_LIST, 1)) << "only the fixed length of v1 is read";
  EXPECT_EQ(Pre_Increment_Function(3).flags(), 0x3000u);
  EXPECT_FALSE(Pre_Increment_Function(3).is_deterministic());
  EXPECT_TRUE(Adjust_Set_Function(1, 2).is_deterministic());
  const Real_Array_Variable array(2);
  EXPECT_EQ(array.flags(), 0x22020u);
  EXPECT_TRUE(array.reads_variable(VARIABLE_REAL_ARRAY, 7));
  EXPECT_TRUE(real_array_referenced);
  EXPECT_EQ(used_integer_variables, 0x4u | 0x8u);

  EXPECT_TRUE(side_effects(Expr_Ptr(std::make_unique<Element_Variable>(1, 2))).empty());
  EXPECT_TRUE(side_effects(List_Ptr(std::make_unique<List_Variable>(1))).empty());
  EXPECT_TRUE(side_effects(Real_Ptr(std::make_unique<Real_Variable>(1))).empty());
  EXPECT_FALSE(side_effects(Expr_Ptr(std::make_unique<Pre_Increment_Function>(1))).empty());
  EXPECT_FALSE(side_effects(Real_Ptr(std::make_unique<Real_Array_Variable>(1))).empty()) << "may fail";
}

TEST_F(Variable_Test, RealArrayElementAndEmptyArray) {
  Real_Array_Variable element(2);
  EXPECT_EQ(thrown_message([&] { element.evaluate(); }), "Invalid use of real array.");
  real_array_ = {1.5, 2.5, 3.5};
  integer_variables_[2] = -1;
  EXPECT_EQ(element.evaluate(), 3.5);
}

TEST_F(Variable_Test, ConstantElementNeedsAnEnclosingLoop) {
  set_list(3, {10, 20, 30});
  loop_index_stack = {0, 0};
  EXPECT_EQ(thrown_message([] { Constant_Element_Variable(3, 2, true); }), "Invalid variable @3.");
  Constant_Element_Variable at(3, 1, true);
  loop_index_stack = {0, 4};
  EXPECT_EQ(at.evaluate(), 20);
  at.shift_loop_depth(1);
  EXPECT_EQ(printed(at), "@32");
  EXPECT_EQ(thrown_message([&] { at.evaluate(); }), "Invalid variable l2.");
  EXPECT_TRUE(at.reads_variable(VARIABLE_LIST, 3));
  EXPECT_EQ(at.flags(), 0x42000u);
}

TEST_F(Variable_Test, ListLengthsSettleOrFail) {
  List_Variable v1(1);
  EXPECT_EQ(thrown_message([&] { v1.check_length(0, true); }), "Unknown or invalid list v1 length.");
  v1.check_length(3, false);
  EXPECT_EQ(v1.size(), 3u);
  EXPECT_EQ(thrown_message([&] { v1.check_length(2, false); }), "Invalid list v1 length.");
  Element_Variable e21(2, 1);
  EXPECT_EQ(thrown_message([&] { e21.check_length(true); }), "Unknown or invalid list v2 length.");
}

// ---------------------------------------------------------------------------------------------
// Groups of variables, the partial list, loop levels and output loops.

TEST_F(Variable_Test, GroupsOfVariables) {
  integer_variables_[1] = 4;
  integer_variables_[2] = 5;
  integer_variables_[3] = 6;
  Multi_Variable_List r123({1, 2, 3});
  std::vector<int64_t> out;
  r123.evaluate(out, 1, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{5, 6}));
  EXPECT_EQ(thrown_message([&] { r123.check_length(2, false); }), "Invalid list r123 length.");

  set_list(1, {1, 2});
  set_list(2, {3, 4, 5});
  List_Multi_Variable v12({1, 2});
  EXPECT_EQ(v12.size(), 5u);
  out.clear();
  v12.evaluate(out, 1, 4);
  EXPECT_EQ(out, (std::vector<int64_t>{2, 3, 4}));

  string_variables_[1] = "ab";
  string_variables_[2] = "cde";
  Multi_Length_List t12({1, 2});
  EXPECT_EQ(whole(t12), (std::vector<int64_t>{2, 3}));
  EXPECT_EQ(String_Multi_Variable({2, 1, 2}).evaluate(), "cdeabcde");
  EXPECT_EQ(String_Variable_Length(2).evaluate(), 3);
}

TEST_F(Variable_Test, JoinedListVariablesSettleTheirOneUnknownLength) {
  set_list(1, {1, 2});
  List_Multi_Variable v12({1, 2});
  EXPECT_EQ(v12.size(), 0u);
  v12.check_length(7, false);
  EXPECT_EQ(list_variables_[2].size(), 5u);
  list_variables_[2].clear();
  List_Multi_Variable v122({1, 2, 2});
  v122.check_length(6, false);
  EXPECT_EQ(list_variables_[2].size(), 2u);
  list_variables_[2].clear();
  EXPECT_EQ(thrown_message([&] { v122.check_length(5, false); }), "Invalid list v122 length.");
  List_Multi_Variable v23({2, 3});
  EXPECT_EQ(thrown_message([&] { v23.check_length(4, true); }), "Unknown or invalid list v23 length.");
  v23.check_length(4, false);
  EXPECT_TRUE(list_variables_[2].empty()) << "two unknown lengths are left open";
}

TEST_F(Variable_Test, OneDigitJoinBecomesTheListVariable) {
  Live_Check live;
  set_list(4, {1});
  List_Ptr v4 = std::make_unique<List_Multi_Variable>(std::vector<uint64_t>{4});
  List_Multi_Variable* held = static_cast<List_Multi_Variable*>(v4.get());
  v4 = held->optimise(std::move(v4));
  EXPECT_NE(dynamic_cast<List_Variable*>(v4.get()), nullptr);
  EXPECT_TRUE(v4->is_uniform());
}

TEST_F(Variable_Test, PartListVariableZeroesThePartBeyondTheIndex) {
  set_list(1, {4, 5, 6, 7});
  Part_List_Variable w12(1, 2);
  for (const auto& [r2, expected] : {std::pair<int64_t, std::vector<int64_t>>{2, {4, 5, 0, 0}},
                                     {-3, {0, 0, 0, 0}},
                                     {9, {4, 5, 6, 7}}}) {
    integer_variables_[2] = r2;
    EXPECT_EQ(whole(w12), expected) << r2;
  }
  integer_variables_[2] = 2;
  std::vector<int64_t> out;
  w12.evaluate(out, 1, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{5, 0}));
  EXPECT_EQ(printed(Part_List_Variable(1, 1)), "w1");
}

TEST_F(Variable_Test, RealGroupsPickByTheInnermostLoop) {
  real_variables_ = {0.0, 1.0, 2.0, 3.0};
  EXPECT_EQ(thrown_message([] { Real_Multi_Variable({1, 2}); }), "Invalid variable x12.");
  loop_index_stack = {4};
  Real_Multi_Variable x123({1, 2, 3});
  EXPECT_EQ(x123.evaluate(), 2.0);
  loop_index_stack = {-1};
  EXPECT_EQ(x123.evaluate(), 3.0);
  EXPECT_FALSE(x123.is_deterministic());
  EXPECT_TRUE(Real_Multi_Variable({2, 2}).is_deterministic());
  EXPECT_EQ(used_real_variables, 0xeu);
  EXPECT_EQ(thrown_message([] { Real_Multi_Constant({1, 2}); }), "Invalid constant b12.");
  define_real_constant(1, 0.5);
  define_real_constant(2, 0.25);
  EXPECT_EQ(Real_Multi_Constant({1, 2}).evaluate(), 0.25) << "-1 mod 2 picks b2";
}

TEST_F(Variable_Test, LoopLevelReferences) {
  list_constants_[2] = {7, 8, 9};
  EXPECT_EQ(thrown_message([] { Variable_Constant_Number(0); }), "Invalid variable l0.");
  EXPECT_EQ(thrown_message([] { Variable_Constant_List(2, 0); }), "Invalid constant #2.");
  EXPECT_EQ(thrown_message([] { List_Constant_Variable(3, 1); }), "Invalid variable i31.");
  loop_index_stack = {5, -1};
  Variable_Constant_Number l1(1);
  EXPECT_EQ(l1.evaluate(), -1);
  EXPECT_EQ(Variable_Constant_List(2, 1).evaluate(), 9);
  EXPECT_TRUE(l1.reads_variable(VARIABLE_LOOP, 3));
  EXPECT_FALSE(l1.reads_variable(VARIABLE_LOOP, 2));
  integer_variables_[1] = 4;
  EXPECT_EQ(List_Constant_Variable(2, 1).evaluate(), 8);
}

TEST_F(Variable_Test, OutputLoopReferences) {
  User_Range_Last j;
  User_Range_Number j1(1);
  EXPECT_EQ(thrown_message([&] { j.evaluate(); }), "Invalid variable j.");
  output_loop_values = {3, 8};
  EXPECT_EQ(j.evaluate(), 8);
  EXPECT_EQ(j1.evaluate(), 8);
  EXPECT_EQ(User_Range_Number(0).evaluate(), 3);
  EXPECT_EQ(thrown_message([] { User_Range_Number(2).evaluate(); }), "Invalid variable j2.");
  EXPECT_EQ(j.flags(), 0x2000u);
  Parameters::exact = true;
  EXPECT_EQ(j.flags(), 0x4002000u);
  int64_t capacity = 100;
  EXPECT_EQ(thrown_message([&] { j.count_outcomes(capacity, false); }), "Function j is not allowed in exact mode.");
  int64_t iteration = 0;
  int64_t number = 1;
  EXPECT_EQ(thrown_message([&] { j1.evaluate_exact(iteration, number); }),
            "Function j is not allowed in exact mode.");
}

// ---------------------------------------------------------------------------------------------
// Constant assignments and the repeated-value list.

TEST_F(Variable_Test, ConstantAssignmentsStoreTheirValue) {
  set_list(1, {1, 2, 3});
  integer_variables_[2] = 5;
  Element_Assign_Number_Expr element(1, 2, 7);
  EXPECT_EQ(element.evaluate(), 7);
  EXPECT_EQ(list_variables_[1], (std::vector<int64_t>{1, 2, 7}));
  EXPECT_EQ(printed(element), "(e12:=7)");
  EXPECT_EQ(printed(Element_Assign_Number_Expr(3, 3, 7)), "(e3:=7)");
  EXPECT_EQ(element.upper_bound(), 7);
  EXPECT_EQ(element.flags(), 0x3000u);

  real_array_ = {1.0, 2.0, 3.0, 4.0};
  integer_variables_[1] = -1;
  EXPECT_EQ(Real_Array_Assign_Number_Expr(1, 0.5).evaluate(), 0.5);
  EXPECT_EQ(real_array_.back(), 0.5);
  EXPECT_THROW(Real_Assign_Number_Expr(2, std::nan("")).evaluate(), std::logic_error);

  Assign_Constant_String_Expr text(2, "ab");
  EXPECT_EQ(text.evaluate(), "ab");
  EXPECT_EQ(string_variables_[2], "ab");
  EXPECT_EQ(text.upper_bound(), 2);
  EXPECT_EQ(text.lower_bound(), 2);

  EXPECT_EQ(thrown_message([] { Assign_Constant_Element_Number_Expr(4, 0, 1, true); }), "Invalid variable @4.");
  loop_index_stack = {2};
  set_list(4, {0, 0, 0});
  EXPECT_EQ(Assign_Constant_Element_Number_Expr(4, 0, 9, true).evaluate(), 9);
  EXPECT_EQ(list_variables_[4], (std::vector<int64_t>{0, 0, 9}));
}

TEST_F(Variable_Test, RepeatedValueList) {
  Numerical_List fives(3, 4);
  std::vector<int64_t> out;
  fives.evaluate(out, 1, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{4, 4}));
  EXPECT_EQ(printed(Numerical_List(5, 3)), "3[5]");
  Numerical_List open(0, -2);
  EXPECT_EQ(printed(open), "[-2][~]");
  open.check_length(0, true);
  EXPECT_EQ(open.size(), 1u);
  EXPECT_EQ(thrown_message([&] { fives.check_length(4, false); }), "Invalid list length.");
}

// ---------------------------------------------------------------------------------------------
// Real-array element difference, maximum and minimum.

// A real operand that empties the real array when evaluated.
class Emptying_Leaf : public test_leaves::Real_Leaf {
 public:
  Emptying_Leaf() : Real_Leaf(1.0) {}
  Real_Ptr clone() const override { return std::make_unique<Emptying_Leaf>(*this); }
  double evaluate() override {
    real_array_.clear();
    return value_;
  }
};

TEST_F(Variable_Test, RealArrayElementCombinations) {
  integer_variables_[1] = 3;
  struct Case {
    Real_Ptr node;
    double stored;
  };
  Case cases[] = {{std::make_unique<Real_Array_Max_Assign_Expr>(make_real_constant(2.0), 1), 5.0},
                  {std::make_unique<Real_Array_Min_Assign_Expr>(make_real_constant(2.0), 1), 2.0},
                  {std::make_unique<Real_Array_Difference_Assign_Expr>(make_real_constant(7.5), 1), 2.5},
                  {std::make_unique<Real_Array_Max_Assign_Expr>(std::make_unique<test_leaves::Real_Leaf>(std::nan("")), 1), 5.0},
                  {std::make_unique<Real_Array_Min_Assign_Expr>(std::make_unique<test_leaves::Real_Leaf>(std::nan("")), 1), 5.0}};
  for (Case& c : cases) {
    real_array_ = {1.0, 5.0};
    EXPECT_EQ(c.node->evaluate(), c.stored) << printed(*c.node);
    EXPECT_EQ(real_array_, (std::vector<double>{1.0, c.stored})) << printed(*c.node);
  }
  EXPECT_EQ(printed(*cases[0].node), "(^1>:=2)");

  // The real array keeps finite values: a value beyond the reals fails the evaluation with the
  // user's error (not a program fault), and the element keeps its value.
  Real_Array_Difference_Assign_Expr nan_difference(std::make_unique<test_leaves::Real_Leaf>(std::nan("")), 1);
  Real_Array_Difference_Assign_Expr overflowing(make_real_constant(-1e308), 1);
  Real_Array_Max_Assign_Expr infinite_max(std::make_unique<test_leaves::Real_Leaf>(HUGE_VAL), 1);
  Real_Array_Min_Assign_Expr infinite_min(std::make_unique<test_leaves::Real_Leaf>(-HUGE_VAL), 1);
  Real_Expression* const failing[] = {&nan_difference, &overflowing, &infinite_max, &infinite_min};
  for (Real_Expression* node : failing) {
    real_array_ = {1.0, 1e308};
    EXPECT_EQ(thrown_message([&] { node->evaluate(); }), "Invalid real number.") << printed(*node);
    EXPECT_EQ(real_array_, (std::vector<double>{1.0, 1e308})) << printed(*node);
  }

  Real_Array_Max_Assign_Expr emptying(std::make_unique<Emptying_Leaf>(), 1);
  real_array_ = {1.0, 5.0};
  EXPECT_EQ(thrown_message([&] { emptying.evaluate(); }), "Invalid use of real array.");
  EXPECT_TRUE(real_array_.empty());
  real_array_.clear();
  EXPECT_EQ(thrown_message([&] { cases[0].node->evaluate(); }), "Invalid use of real array.");

  EXPECT_EQ(cases[0].node->lower_bound(), 2.0);
  EXPECT_EQ(cases[1].node->upper_bound(), 2.0);
  EXPECT_EQ(cases[0].node->flags() & 0x32020u, 0x32020u);
  EXPECT_TRUE(cases[0].node->writes_variable(VARIABLE_REAL_ARRAY, 0));
  EXPECT_TRUE(cases[0].node->reads_variable(VARIABLE_INTEGER, 1));
}

// ---------------------------------------------------------------------------------------------
// Construction of the assignments whose target a loop picks.

class Test_Element_Assign : public Node_Of<Test_Element_Assign, Constant_Element_Assignment> {
 public:
  static constexpr const char* state_name = "test@";
  using Node_Of::Node_Of;
  Test_Element_Assign(const Test_Element_Assign& other)
      : Node_Of(other.digit_, other.number_, other.expr_->clone(), true) {}
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return 0; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return 0; }
  std::ostream& print(std::ostream& out) const override { return out << "@" << digit_ << number_; }
};

class Test_Real_Multi_Assign : public Node_Of<Test_Real_Multi_Assign, Real_Multi_Assignment> {
 public:
  static constexpr const char* state_name = "testx";
  using Node_Of::Node_Of;
  Real_Ptr clone() const override {
    Real_Ptr copy;
    clone_multi_digit_single_real(copy, *this, make_multi_digit_node<Test_Real_Multi_Assign, Real_Ptr, Real_Ptr>);
    return copy;
  }
  bool is_deterministic() const override { return true; }
  double evaluate() override { return 0; }
  double evaluate_exact(int64_t&, int64_t&) override { return 0; }
  std::ostream& print(std::ostream& out) const override { return out << "x" << digits_.size(); }
};

class Test_Real_Multi_Number : public Node_Of<Test_Real_Multi_Number, Real_Multi_Number_Assignment> {
 public:
  static constexpr const char* state_name = "testxn";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return true; }
  double evaluate() override { return number_; }
  double evaluate_exact(int64_t&, int64_t&) override { return number_; }
  std::ostream& print(std::ostream& out) const override { return out << "xn"; }
};

class Test_Multi_List_Assign : public Node_Of<Test_Multi_List_Assign, Multi_Variable_List_Assignment<2>> {
 public:
  static constexpr const char* state_name = "testr";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return true; }
  void evaluate(std::vector<int64_t>&, size_t, size_t) override {}
  void evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) override {}
  size_t size() const override { return list_->size(); }
  std::ostream& print(std::ostream& out) const override { return out << "r" << digits_.size(); }
};

TEST_F(Variable_Test, LoopPickedAssignmentsCheckTheirLoop) {
  Live_Check live;
  auto multi = [] {
    return std::make_unique<Test_Real_Multi_Assign>(std::vector<uint64_t>{1, 2}, make_real_constant(1.0));
  };
  EXPECT_EQ(thrown_message(multi), "Invalid variable x12.");
  EXPECT_EQ(used_real_variables, 0u);
  EXPECT_EQ(thrown_message([] { Test_Real_Multi_Number({1, 2}, 1.0); }), "Invalid variable x12.");
  auto element = [](int64_t level) {
    return std::make_unique<Test_Element_Assign>(4, level, std::make_unique<Leaf>('a', 0, 0, 0, 0), true);
  };
  loop_index_stack = {0};
  EXPECT_EQ(thrown_message([&] { element(1); }), "Invalid variable @4.");
  Expr_Ptr at = element(0);
  at->shift_loop_depth(2);
  EXPECT_EQ(printed(*at), "@42");
  EXPECT_EQ(thrown_message([&] { at->clone(); }), "Invalid variable @4.") << "a clone checks again";

  Real_Ptr x12 = multi();
  EXPECT_EQ(used_real_variables, 0x6u);
  EXPECT_EQ(printed(*x12->clone()), "x2");

  std::ostringstream out;
  write_state_integer(out, 2);
  write_state_unsigned(out, 1);
  write_state_unsigned(out, 2);
  write_state_real_expression(out, make_real_constant(0.5));
  register_all_state_readers();
  std::istringstream in(out.str());
  Real_Ptr back = read_multi_digit_single_real(in, make_multi_digit_node<Test_Real_Multi_Assign, Real_Ptr, Real_Ptr>);
  EXPECT_EQ(printed(*back), "x2");
  std::istringstream bad("1\n12\n");
  EXPECT_THROW(read_multi_digit_single_real(bad, make_multi_digit_node<Test_Real_Multi_Assign, Real_Ptr, Real_Ptr>),
               std::logic_error);

  List_Ptr accumulate;
  make_multi_digit_node<Test_Multi_List_Assign>(accumulate, {1, 2}, List_Ptr(std::make_unique<test_leaves::List_Leaf>(2, 0)));
  EXPECT_EQ(printed(*accumulate->clone()), "r2");
  EXPECT_EQ(Test_Real_Multi_Number({3}, 0.5).evaluate(), 0.5);
  EXPECT_EQ(used_real_variables, 0xeu);
}

// ---------------------------------------------------------------------------------------------
// The reorder rule.

TEST_F(Variable_Test, CommutesWithFollowsVariablesAndProperties) {
  const Any_Expression reads_r5(Expr_Ptr(std::make_unique<Variable>(5)));
  EXPECT_FALSE(reads_r5.commutes_with(Expr_Ptr(std::make_unique<Assign_Number_Expr>(5, 1))));
  EXPECT_TRUE(reads_r5.commutes_with(Expr_Ptr(std::make_unique<Assign_Number_Expr>(6, 1))));
  EXPECT_TRUE(reads_r5.commutes_with(List_Ptr(std::make_unique<List_Variable>(5))));

  const Expr_Ptr random = std::make_unique<Leaf>('a', 1, 6, FLAG_RANDOM, 1);
  const Expr_Ptr output = std::make_unique<Leaf>('b', 0, 0, FLAG_OUTPUT, 0);
  EXPECT_TRUE(Any_Expression(output->clone()).commutes_with(random));
  EXPECT_FALSE(Any_Expression(random->clone()).commutes_with(output));
  EXPECT_TRUE(Any_Expression(random->clone()).commutes_with(random));
  const Expr_Ptr reseed = std::make_unique<Leaf>('c', 0, 0, FLAG_RESEED, 0);
  EXPECT_FALSE(Any_Expression(reseed->clone()).commutes_with(random));

  EXPECT_TRUE(Any_Expression(Expr_Ptr(std::make_unique<Constant_Expr>(3))).commutes_with(output));
  EXPECT_FALSE(Any_Expression().commutes_with(random));

  const Real_Ptr array_read = std::make_unique<Real_Array_Variable>(1);
  const Real_Ptr array_write = std::make_unique<Real_Array_Assign_Number_Expr>(1, 2.0);
  EXPECT_FALSE(Any_Expression(array_read->clone()).commutes_with(array_read)) << "may fail: never moved";
  const Expr_Ptr reads_array = std::make_unique<Leaf>('d', 0, 0, FLAG_ARRAY_READ, 0);
  EXPECT_TRUE(Any_Expression(reads_array->clone()).commutes_with(reads_array));
  const Expr_Ptr writes_array = std::make_unique<Leaf>('e', 0, 0, FLAG_ARRAY_WRITE, 0);
  EXPECT_FALSE(Any_Expression(reads_array->clone()).commutes_with(writes_array));
  (void)array_write;
}

class Test_Call : public Node_Of<Test_Call, Digit_Arguments_Expression> {
 public:
  static constexpr const char* state_name = "testcall";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return 0; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return 0; }
  std::ostream& print(std::ostream& out) const override { return out << "call"; }
};

TEST_F(Variable_Test, CallArgumentsAreAskedThroughTheirSetPart) {
  Any_Expression_Vector arguments;
  arguments.emplace_back();
  arguments.emplace_back(Expr_Ptr(std::make_unique<Variable>(3)));
  arguments.emplace_back(Real_Ptr(std::make_unique<Real_Variable>(4)));
  const Test_Call call(std::move(arguments), 0);
  EXPECT_TRUE(call.reads_variable(VARIABLE_INTEGER, 3));
  EXPECT_TRUE(call.reads_variable(VARIABLE_REAL, 4));
  EXPECT_FALSE(call.writes_variable(VARIABLE_INTEGER, 3));
  Variable_Use use;
  call.collect_variables(use);
  EXPECT_EQ(use.expr_reads_, 8u);
  EXPECT_EQ(use.real_reads_, 16u);
}

// ---------------------------------------------------------------------------------------------
// State file.

TEST_F(Variable_Test, EveryClassRoundTripsThroughTheStateFile) {
  Live_Check live;
  set_list(1, {1, 2, 3});
  set_list(2, {4});
  list_constants_[3] = {5, 6};
  define_real_constant(1, 1.5);
  define_real_constant(2, 2.5);
  loop_index_stack = {0, 0};
  std::vector<Expr_Ptr> integers;
  integers.push_back(std::make_unique<User_Range_Last>());
  integers.push_back(std::make_unique<User_Range_Number>(-1));
  integers.push_back(std::make_unique<Variable_Constant_Number>(1));
  integers.push_back(std::make_unique<Variable_Constant_List>(3, 0));
  integers.push_back(std::make_unique<Variable>(4));
  integers.push_back(std::make_unique<Adjust_Variable>(1, 2));
  integers.push_back(std::make_unique<Element_Variable>(1, 1));
  integers.push_back(std::make_unique<List_Constant_Variable>(3, 2));
  integers.push_back(std::make_unique<Constant_Element_Variable>(2, 1, true));
  integers.push_back(std::make_unique<String_Variable_Length>(5));
  integers.push_back(std::make_unique<Pre_Increment_Function>(1));
  integers.push_back(std::make_unique<Pre_Decrement_Function>(2));
  integers.push_back(std::make_unique<Adjust_Set_Function>(1, 2));
  integers.push_back(std::make_unique<Adjust_Pre_Increment_Function>(2, 3));
  integers.push_back(std::make_unique<Adjust_Pre_Decrement_Function>(1, 1));
  integers.push_back(std::make_unique<Element_Pre_Increment_Function>(1, 4));
  integers.push_back(std::make_unique<Element_Pre_Decrement_Function>(2, 2));
  integers.push_back(std::make_unique<Assign_Number_Expr>(3, -7));
  integers.push_back(std::make_unique<Element_Assign_Number_Expr>(1, 2, 9));
  integers.push_back(std::make_unique<Assign_Constant_Element_Number_Expr>(1, 1, 4, true));
  for (const Expr_Ptr& node : integers) expect_round_trip(node);

  std::vector<List_Ptr> lists;
  lists.push_back(std::make_unique<Multi_Variable_List>(std::vector<uint64_t>{1, 2, 2}));
  lists.push_back(std::make_unique<Multi_Length_List>(std::vector<uint64_t>{3, 4}));
  lists.push_back(std::make_unique<List_Variable>(1));
  lists.push_back(std::make_unique<Part_List_Variable>(1, 2));
  lists.push_back(std::make_unique<List_Multi_Variable>(std::vector<uint64_t>{1, 2}));
  lists.push_back(std::make_unique<Numerical_List>(3, -4));
  for (const List_Ptr& node : lists) expect_round_trip(node);

  std::vector<Real_Ptr> reals;
  reals.push_back(std::make_unique<Real_Variable>(2));
  reals.push_back(std::make_unique<Real_Multi_Variable>(std::vector<uint64_t>{1, 2}));
  reals.push_back(std::make_unique<Real_Multi_Constant>(std::vector<uint64_t>{2, 1}));
  reals.push_back(std::make_unique<Real_Array_Variable>(3));
  reals.push_back(std::make_unique<Real_Assign_Number_Expr>(1, 0.1));
  reals.push_back(std::make_unique<Real_Array_Assign_Number_Expr>(2, -2.5));
  reals.push_back(std::make_unique<Real_Array_Difference_Assign_Expr>(make_real_constant(1.25), 3));
  reals.push_back(std::make_unique<Real_Array_Max_Assign_Expr>(make_real_constant(2.0), 4));
  reals.push_back(std::make_unique<Real_Array_Min_Assign_Expr>(make_real_constant(3.0), 5));
  for (const Real_Ptr& node : reals) expect_round_trip(node);

  std::vector<String_Ptr> strings;
  strings.push_back(std::make_unique<String_Variable>(6));
  strings.push_back(std::make_unique<String_Multi_Variable>(std::vector<uint64_t>{6, 7}));
  strings.push_back(std::make_unique<Assign_Constant_String_Expr>(7, "a\"b"));
  for (const String_Ptr& node : strings) expect_round_trip(node);
}

TEST_F(Variable_Test, StateReadersCheckDigitsAndLevels) {
  register_all_state_readers();
  auto read = [](const std::string& text) {
    std::istringstream in(text);
    return read_state_expression(in);
  };
  EXPECT_THROW(read("2\nr$\n10\n"), std::logic_error);
  EXPECT_THROW(read("3\ne$$\n1\n12\n"), std::logic_error);
  EXPECT_EQ(thrown_message([&] { read("3\n@$~\n1\n0\n"); }), "Invalid variable @1.");
  EXPECT_EQ(thrown_message([&] { read("2\nl~\n-1\n"); }), "Invalid variable l.");
  std::istringstream digits("3\n2\n11\n");
  std::vector<uint64_t> out;
  EXPECT_THROW(read_state_digits(digits, out), std::logic_error);
}

// ---------------------------------------------------------------------------------------------
// The integer grammar's names of variables, loop levels and output loops.

Expr_Ptr parse_integer_text(const std::string& text, Context_Kind kind = MAIN_CONTEXT) {
  Parse_Input input(text);
  Expr_Ptr root;
  parse_full_expression_entry(root, input, false, kind);
  EXPECT_EQ(input, "") << text;
  return root;
}

TEST_F(Variable_Test, IntegerNamesBuildTheirNodes) {
  list_constants_[2] = {1, 2};
  const struct {
    const char* text;
    size_t loops;
    const char* printed;
  } cases[] = {
      {"r1", 0, "r1"},   {"e12", 0, "e12"}, {"a33", 0, "a3"},  {"i21", 0, "i21"}, {"t3", 0, "t3"},
      {"l", 2, "l1"},    {"ll", 2, "l0"},   {"l0", 1, "l0"},   {"#2", 1, "#20"},  {"##2", 2, "#20"},
      {"@1", 1, "@10"},  {"@@1", 2, "@10"}, {"@1[-1]", 3, "@12"},
  };
  for (const auto& c : cases) {
    loop_index_stack.assign(c.loops, 0);
    const Expr_Ptr node = parse_integer_text(c.text);
    ASSERT_TRUE(node) << c.text;
    EXPECT_EQ(printed(*node), c.printed) << c.text;
  }
  loop_index_stack.clear();
  EXPECT_EQ(thrown_message([] { parse_integer_text("@1"); }), "Invalid variable @1.");
  EXPECT_EQ(thrown_message([] { parse_integer_text("ll"); }), "Invalid variable l.");
  EXPECT_EQ(thrown_message([] { parse_integer_text("i31"); }), "Invalid variable i31.");
}

TEST_F(Variable_Test, OutputLoopNamesNeedAnActiveOutputLoop) {
  EXPECT_EQ(thrown_message([] { parse_integer_text("j", OUTPUT_CONTEXT); }), "Invalid variable j.");
  output_loop_values = {4};
  EXPECT_EQ(printed(*parse_integer_text("j", OUTPUT_CONTEXT)), "j");
  EXPECT_EQ(printed(*parse_integer_text("j0", OUTPUT_CONTEXT)), "j0");
  EXPECT_EQ(thrown_message([] { parse_integer_text("j1", OUTPUT_CONTEXT); }), "Invalid variable j1.");
}

}  // namespace
