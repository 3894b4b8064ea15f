// Constant sequences, rational lists, size, and the conversion nodes between result kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_utils.h"
#include "options.h"
#include "expr_real.h"
#include "test_printing.h"

namespace {

std::vector<int64_t> elements(List_Expression& node, size_t from, size_t to) {
  std::vector<int64_t> out;
  node.evaluate(out, from, to);
  return out;
}

template <class Fn>
std::string error_of(Fn fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

Expr_Ptr constant(int64_t value) { return std::make_unique<Constant_Expr>(value); }

TEST(ConstantSequences, ElementsBoundsAndPrintedForms) {
  struct Case {
    List_Ptr node;
    std::vector<int64_t> values;
    const char* print;
  };
  Case cases[] = {
      {std::make_unique<Sequence_List>(4), {0, 1, 2, 3}, "sequence4"},
      {std::make_unique<Sequence_List>(-4), {0, -1, -2, -3}, "sequence[-4]"},
      {std::make_unique<Rsequence_List>(4), {3, 2, 1, 0}, "rsequence4"},
      {std::make_unique<Rsequence_List>(-3), {-2, -1, 0}, "rsequence[-3]"},
      {std::make_unique<Offset_Sequence_List>(4), {1, 2, 3, 4}, "xsequence4"},
      {std::make_unique<Offset_Sequence_List>(-2), {-1, -2}, "xsequence[-2]"},
      {std::make_unique<Offset_Rsequence_List>(-4), {-4, -3, -2, -1}, "xrsequence[-4]"},
      {std::make_unique<Offset_Rsequence_List>(3), {3, 2, 1}, "xrsequence3"},
      {std::make_unique<Rational_Zero_List>(2), {0, 1, 0, 1}, "rzero2"},
      {std::make_unique<Rational_One_List>(2), {1, 1, 1, 1}, "rone2"},
      {std::make_unique<Rational_Null_List>(1), {0, 0}, "rnull1"},
      {std::make_unique<Sequence_List>(0), {}, "sequence~"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.print);
    ASSERT_EQ(c.node->size(), c.values.size());
    EXPECT_EQ(elements(*c.node, 0, c.values.size()), c.values);
    EXPECT_EQ(printed(*c.node), c.print);
    EXPECT_EQ(printed(*c.node->clone()), c.print);
    // Every window's bounds are the extremes of its elements.
    for (size_t from = 0; from < c.values.size(); ++from)
      for (size_t to = from + 1; to <= c.values.size(); ++to) {
        const auto first = c.values.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = c.values.begin() + static_cast<std::ptrdiff_t>(to);
        if (std::string(c.print).find("seq") != std::string::npos) {
          EXPECT_EQ(c.node->upper_bound(from, to), *std::max_element(first, last));
          EXPECT_EQ(c.node->lower_bound(from, to), *std::min_element(first, last));
        }
      }
    EXPECT_TRUE(side_effects(std::move(c.node)).empty());
  }
  Offset_Rsequence_List five(5);
  EXPECT_EQ(elements(five, 1, 3), (std::vector<int64_t>{4, 3}));
  EXPECT_EQ(five.upper_bound(1, 3), 4);
  EXPECT_EQ(five.lower_bound(1, 3), 3);
  EXPECT_TRUE(Sequence_List(-1).is_uniform());
  EXPECT_FALSE(Sequence_List(2).is_uniform());
  EXPECT_FALSE(Rational_Zero_List(1).is_uniform());
  EXPECT_TRUE(Rational_One_List(3).is_uniform());
}

TEST(ConstantSequences, OpenLengthsAreSettledByTheContext) {
  Sequence_List open(0);
  open.check_length(0, false);
  EXPECT_EQ(open.size(), 0u);
  EXPECT_EQ(error_of([&] { open.check_length(0, true); }), "Unknown or invalid list length.");
  Sequence_List settled(0);
  settled.check_length(3, true);
  EXPECT_EQ(elements(settled, 0, 3), (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(error_of([&] { settled.check_length(4, false); }), "Invalid list length.");
  Rsequence_List negative(-3);
  EXPECT_NO_THROW(negative.check_length(3, true));

  Rational_Zero_List one(0);
  one.check_length(0, true);
  EXPECT_EQ(elements(one, 0, one.size()), (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(error_of([] { Rational_Zero_List(0).check_length(5, false); }), "Invalid list length.");
  EXPECT_EQ(error_of([] { Rational_One_List(2).check_length(6, false); }), "Invalid list length.");
  Rational_Null_List from_context(0);
  from_context.check_length(6, false);
  EXPECT_EQ(from_context.size(), 6u);
}

// A list that must never be evaluated.
class Forbidden_List : public Node_Of<Forbidden_List, Number_List> {
 public:
  static constexpr const char* state_name = "forbidden";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return false; }
  size_t size() const override { return static_cast<size_t>(number_); }
  void evaluate(std::vector<int64_t>&, size_t, size_t) override { throw std::runtime_error("evaluated"); }
  void evaluate_exact(std::vector<int64_t>&, size_t, size_t, size_t, size_t, int64_t&, int64_t&) override {
    throw std::runtime_error("evaluated");
  }
  int64_t count_outcomes(size_t, size_t, int64_t& capacity, bool) override {
    capacity /= 6;
    return 6;
  }
  Property_Word flags(size_t, size_t) const override { return FLAG_RANDOM | FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override { return out << "forbidden"; }
};

TEST(ConstantSequences, SizeNeverEvaluatesItsList) {
  Size_Value size(std::make_unique<Forbidden_List>(5));
  EXPECT_EQ(size.evaluate(), 5);
  int64_t capacity = 1, iteration = 0, number = 1;
  EXPECT_EQ(size.count_outcomes(capacity, false), 1);
  EXPECT_EQ(capacity, 1);
  EXPECT_EQ(size.evaluate_exact(iteration, number), 5);
  EXPECT_EQ(size.flags(), 0u);
  EXPECT_TRUE(size.is_deterministic());
  EXPECT_EQ(printed(size), "size(forbidden)");
  capacity = 0;
  EXPECT_EQ(error_of([&] { size.count_outcomes(capacity, false); }), "Too large for exact mode.");
  optimising = true;
  Expr_Ptr folded = optimise_expression(std::make_unique<Size_Value>(std::make_unique<Forbidden_List>(3)));
  optimising = false;
  EXPECT_EQ(printed(*folded), "3");
}

// An integer in a range, drawing nothing, with a chosen property word.
class Ranged : public Node_Of<Ranged, Number_Number_Expression> {
 public:
  static constexpr const char* state_name = "ranged";
  Ranged(int64_t low, int64_t high, Property_Word word) : Node_Of(low, high), word_(word) {}
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return number_; }
  int64_t upper_bound() const override { return second_number_; }
  int64_t lower_bound() const override { return number_; }
  Property_Word flags() const override { return word_; }
  Property_Word static_flags() const override { return word_; }
  std::ostream& print(std::ostream& out) const override { return out << "x"; }

 private:
  Property_Word word_;
};

Expr_Ptr ranged(int64_t low, int64_t high, Property_Word word = FLAG_READS) {
  return std::make_unique<Ranged>(low, high, word);
}

TEST(ConversionNodes, ValuesBoundsAndPrintedForms) {
  EXPECT_EQ(Boolean_Function(constant(-3)).evaluate(), 1);
  EXPECT_EQ(Boolean_Function(constant(0)).evaluate(), 0);
  EXPECT_EQ(Not_Expr(constant(0)).evaluate(), 1);
  EXPECT_EQ(Negate_Expr(constant(INT64_MIN)).evaluate(), INT64_MIN);  // wraps
  EXPECT_EQ(printed(Negate_Expr(constant(4))), "(-4)");
  EXPECT_EQ(printed(Not_Expr(constant(4))), "(!4)");
  EXPECT_EQ(printed(Boolean_Function(constant(4))), "boolean(4)");
  EXPECT_EQ(printed(Copy_Expr_List(constant(2), 3)), "[2][3]");
  EXPECT_EQ(printed(Copy_Expr_List(constant(-2), 0)), "[-2][~]");
  EXPECT_EQ(printed(Singleton_List(constant(6))), "{6}");
  Parameters::parseopt = true;
  EXPECT_EQ(printed(Singleton_List(constant(6))), "${6}");
  Parameters::parseopt = false;

  Make_String_Function text(constant(-120));
  EXPECT_EQ(text.evaluate(), "-120");
  EXPECT_EQ(printed(text), "string(-120)");
  Make_String_Function ranged_text(ranged(-120, 7));
  EXPECT_EQ(ranged_text.upper_bound(), 4);
  EXPECT_EQ(ranged_text.lower_bound(), 1);
  Copy_Expr_List copies(ranged(-120, 7), 3);
  EXPECT_EQ(copies.upper_bound(0, 3), 7);
  EXPECT_EQ(Boolean_Function(ranged(-120, 7)).upper_bound(), 1);
  EXPECT_EQ(Not_Expr(ranged(-120, 7)).lower_bound(), 0);
}

TEST(ConversionNodes, RoundingAndTextToReal) {
  struct Round_Case {
    double value;
    int64_t rounded;
  };
  const Round_Case rounds[] = {{2.5, 3}, {-2.5, -3}, {1e300, INTEGER_BOUND}, {-1e300, -INTEGER_BOUND}, {0.49, 0}};
  for (const Round_Case& c : rounds)
    EXPECT_EQ(Round_Function(std::make_unique<Constant_Real>(c.value)).evaluate(), c.rounded) << c.value;
  EXPECT_EQ(Round_Function(std::make_unique<Constant_Real>(1e300)).upper_bound(), INTEGER_BOUND);

  struct Text_Case {
    const char* text;
    const char* error;
  };
  const Text_Case texts[] = {{"2.5", ""},
                             {" 2.5", "Invalid number."},
                             {"", "Invalid number."},
                             {"2.5x", "Invalid number."},
                             {"nan", "Invalid number."},
                             {"1e999", "Invalid number."}};
  for (const Text_Case& c : texts) {
    Real_String_Function value(std::make_unique<Constant_String>(c.text));
    EXPECT_EQ(error_of([&] { EXPECT_EQ(value.evaluate(), 2.5); }), c.error) << c.text;
  }
  Real_String_Function value(std::make_unique<Constant_String>("1"));
  EXPECT_EQ(value.flags(), FLAG_MAY_FAIL);
  EXPECT_EQ(String_Length_Function(std::make_unique<Constant_String>("abcd")).evaluate(), 4);
  EXPECT_EQ(Real_String_Full_Value_Function(std::make_unique<Constant_Real>(0.1)).evaluate(), "0.1");
  EXPECT_EQ(Real_String_Full_Value_Function(std::make_unique<Constant_Real>(0.1)).upper_bound(), 24);
  EXPECT_EQ(Make_Real_Function(constant(-3)).evaluate(), -3.0);
}

TEST(ConversionNodes, ListLengths) {
  Copy_Expr_List open(constant(5), 0);
  open.check_length(0, true);
  EXPECT_EQ(open.size(), 1u);
  Copy_Expr_List three(constant(5), 3);
  EXPECT_EQ(error_of([&] { three.check_length(4, false); }), "Invalid list length.");
  std::vector<int64_t> out;
  three.evaluate(out, 1, 3);
  EXPECT_EQ(out, (std::vector<int64_t>{5, 5}));
  EXPECT_TRUE(three.has_size(6));
  EXPECT_EQ(three.size(), 6u);
  Singleton_List single(constant(2));
  EXPECT_NO_THROW(single.check_length(1, true));
  EXPECT_NO_THROW(single.check_length(0, true));
  EXPECT_EQ(error_of([&] { single.check_length(2, false); }), "Invalid list length.");
}

TEST(ConversionNodes, OptimiseRulesFromOperandBounds) {
  optimising = true;
  struct Case {
    Expr_Ptr node;
    const char* result;
  };
  Case cases[] = {
      {std::make_unique<Boolean_Function>(ranged(0, 1)), "x"},
      {std::make_unique<Boolean_Function>(ranged(-1, 0)), "(-x)"},
      {std::make_unique<Boolean_Function>(ranged(-5, 5)), "boolean(x)"},
      {std::make_unique<Boolean_Function>(ranged(2, 5, 0)), "1"},
      // Sequence nodes that keep the operand's effects are not there yet: the node stays.
      {std::make_unique<Boolean_Function>(ranged(2, 5)), "boolean(x)"},
      {std::make_unique<Not_Expr>(ranged(0, 0, 0)), "1"},
      {std::make_unique<Not_Expr>(ranged(-3, -1, 0)), "0"},
      {std::make_unique<Negate_Expr>(ranged(0, 0)), "x"},
      {std::make_unique<Negate_Expr>(ranged(4, 4, 0)), "-4"},
      {std::make_unique<Round_Function>(std::make_unique<Constant_Real>(2.5)), "3"},
      {std::make_unique<Eval_Size_Value>(new_constant_list({4, 5, 6})), "3"},
  };
  for (Case& c : cases) {
    Expression* held = c.node.get();
    Expr_Ptr result = held->optimise(std::move(c.node));
    EXPECT_EQ(printed(*result), c.result);
  }
  List_Ptr copy = std::make_unique<Copy_Expr_List>(ranged(1, 6), 1);
  List_Expression* held = copy.get();
  copy = held->optimise(std::move(copy));
  EXPECT_EQ(printed(*copy), "{x}");
  EXPECT_EQ(copy->size(), 1u);
  optimising = false;
}

TEST(StateReaders, NodesRoundTripThroughTheirStateNames) {
  static const bool registered = (register_all_state_readers(), true);
  ASSERT_TRUE(registered);
  const int64_t exprs = Expression::live_count(), lists = List_Expression::live_count();
  {
    std::vector<Expr_Ptr> integers;
    integers.push_back(std::make_unique<Size_Value>(std::make_unique<Rsequence_List>(-3)));
    integers.push_back(std::make_unique<Eval_Size_Value>(std::make_unique<Rational_Zero_List>(2)));
    integers.push_back(std::make_unique<Boolean_Function>(std::make_unique<Negate_Expr>(constant(-4))));
    integers.push_back(std::make_unique<Not_Expr>(constant(2)));
    integers.push_back(std::make_unique<Round_Function>(std::make_unique<Constant_Real>(1.5)));
    integers.push_back(
        std::make_unique<String_Length_Function>(std::make_unique<Make_String_Function>(constant(-42))));
    for (const Expr_Ptr& node : integers) {
      std::stringstream state;
      node->write_state(state);
      Expr_Ptr copy = read_state_expression(state);
      ASSERT_TRUE(copy);
      EXPECT_EQ(printed(*copy), printed(*node));
      EXPECT_EQ(copy->evaluate(), node->evaluate());
    }
    std::stringstream state;
    std::make_unique<Copy_Expr_List>(constant(9), 2)->write_state(state);
    EXPECT_EQ(state.str(), "5\ncopy.\n2\n1\n~\n9\n");
    List_Ptr copies = read_state_list_expression(state);
    EXPECT_EQ(printed(*copies), "[9][2]");
    std::stringstream bad("8\nsequence\nx\n");
    EXPECT_THROW(read_state_list_expression(bad), std::logic_error);
    std::stringstream missing("4\nsize\n0\n");
    EXPECT_THROW(read_state_expression(missing), std::logic_error);
  }
  EXPECT_EQ(Expression::live_count(), exprs);
  EXPECT_EQ(List_Expression::live_count(), lists);
}

}  // namespace
