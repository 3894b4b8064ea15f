// State-file values: the writers' text and the readers' checks.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "expr_constant.h"
#include "expr_error.h"
#include "standin_return_nodes.h"
#include "state.h"

namespace {

template <class Value, class Reader>
std::string read_failure(const std::string& text, Reader reader) {
  std::istringstream in(text);
  Value value{};
  try {
    reader(in, value);
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return "read";
}

TEST(StateValues, NodesWriteNamesParametersAndOperandsInPrefixOrder) {
  struct Case {
    std::function<void(std::ostream&)> write;
    const char* text;
  } cases[] = {
      {[](std::ostream& out) { Constant_Expr(5).write_state(out); }, "1\n~\n5\n"},
      {[](std::ostream& out) { Exit_Function(std::make_unique<Constant_Expr>(5)).write_state(out); },
       "4\nexit\n1\n~\n5\n"},
      {[](std::ostream& out) { Constant_List({3, -4}).write_state(out); }, "1\n'\n2\n3\n-4\n"},
      {[](std::ostream& out) { Void_List(3).write_state(out); }, "4\nvoid\n3\n"},
      {[](std::ostream& out) { Finish_Expr().write_state(out); }, "6\nfinish\n"},
      {[](std::ostream& out) { Constant_String("a\nb").write_state(out); }, "1\n;\n3\na\nb\n"},
      {[](std::ostream& out) { write_state_expression(out, nullptr); }, "0\n"},
      {[](std::ostream& out) { write_state_any_expression(out, Any_Expression()); }, "0\n"},
      {[](std::ostream& out) { write_state_any_expression(out, Any_Expression(std::make_unique<Real_Void>())); },
       "3\n4\nvoid\n"},
      {[](std::ostream& out) { write_state_real(out, 0.1); }, "0.1\n"},
      {[](std::ostream& out) { write_state_logical(out, true); }, "1\n"},
      {[](std::ostream& out) { write_state_string(out, "ab\n"); }, "3\nab\n"},
      {[](std::ostream& out) { write_state_string(out, ""); }, "0\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    c.write(out);
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST(StateValues, IntegersAndUnsignedRoundTripAndRejectMalformedLines) {
  for (int64_t value : {int64_t{0}, int64_t{-7}, INT64_MAX, -INT64_MAX}) {
    std::stringstream io;
    write_state_integer(io, value);
    int64_t back = 0;
    read_state_integer(io, back);
    EXPECT_EQ(back, value);
  }
  const std::string invalid = "Invalid state file: Invalid number.";
  for (const char* bad : {"9223372036854775808\n", "-9223372036854775808\n", "-\n", "-", "12a\n", "\n", "+1\n",
                          " 1\n", "1 \n", ""})
    EXPECT_EQ(read_failure<int64_t>(bad, [](std::istream& in, int64_t& v) { read_state_integer(in, v); }), invalid)
        << bad;
  uint64_t big = 0;
  std::istringstream in("18446744073709551615\n");
  read_state_unsigned(in, big);
  EXPECT_EQ(big, UINT64_MAX);
  EXPECT_EQ(read_failure<uint64_t>("18446744073709551616\n",
                                   [](std::istream& in, uint64_t& v) { read_state_unsigned(in, v); }),
            invalid);
  EXPECT_EQ(read_failure<uint64_t>("-1\n", [](std::istream& in, uint64_t& v) { read_state_unsigned(in, v); }),
            invalid);
}

TEST(StateValues, LogicalsRealsAndStrings) {
  auto logical = [](std::istream& in, bool& v) { read_state_logical(in, v); };
  EXPECT_EQ(read_failure<bool>("1\n", logical), "read");
  EXPECT_EQ(read_failure<bool>("2\n", logical), "Invalid state file: Invalid logical value.");
  EXPECT_EQ(read_failure<bool>("1 \n", logical), "Invalid state file: Invalid logical value.");

  auto real = [](std::istream& in, double& v) { read_state_real(in, v); };
  EXPECT_EQ(read_failure<double>("\n", real), "Missing number.");
  EXPECT_EQ(read_failure<double>("1.5x\n", real), "Invalid number.");
  for (double value : {0.1, -2.5e-300, 1.0 / 3.0, 1.7976931348623157e308}) {
    std::stringstream io;
    write_state_real(io, value);
    double back = 0;
    read_state_real(io, back);
    EXPECT_EQ(back, value);
  }

  for (const std::string text : {"", "\n", "a\n\nb", "ab\ncd", "ab\n"}) {
    std::stringstream io;
    write_state_string(io, text);
    write_state_integer(io, 9);
    std::string back;
    int64_t after = 0;
    read_state_string(io, back);
    read_state_integer(io, after);
    EXPECT_EQ(back, text);
    EXPECT_EQ(after, 9);
  }
  auto string = [](std::istream& in, std::string& v) { read_state_string(in, v); };
  EXPECT_EQ(read_failure<std::string>("3\nabcd\n", string), "Invalid state file: Invalid string.");
  EXPECT_EQ(read_failure<std::string>("5\nab\n", string), "Invalid state file: Invalid string.");
}

// Readers of two node classes under names of their own, registered once for the tests.
Expr_Ptr read_test_constant(std::istream& in) {
  int64_t value = 0;
  read_state_integer(in, value);
  return std::make_unique<Constant_Expr>(value);
}

Expr_Ptr read_test_exit(std::istream& in) {
  Expr_Ptr operand;
  read_state_expression(in, operand);
  if (!operand) throw std::runtime_error("Missing operand.");
  return std::make_unique<Exit_Function>(std::move(operand));
}

List_Ptr read_test_list(std::istream& in) {
  int64_t count = 0;
  read_state_integer(in, count);
  return new_constant_list(std::vector<int64_t>(static_cast<size_t>(count), 1));
}

void register_test_readers() {
  static const bool registered = [] {
    register_expr_reader("test~", read_test_constant);
    register_expr_reader("texit", read_test_exit);
    register_list_reader("tlist", read_test_list);
    return true;
  }();
  (void)registered;
}

TEST(StateExpressions, NodesAreRebuiltByTheReaderOfTheirName) {
  register_test_readers();
  std::istringstream in("5\ntexit\n5\ntest~\n-3\n0\n");
  Expr_Ptr node;
  read_state_expression(in, node);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->exit_bounds(), Exit_Bounds(-3, -3));
  // An empty name leaves the target as it was.
  read_state_expression(in, node);
  EXPECT_TRUE(node);
  node.reset();
  EXPECT_FALSE(Expression::constructed());
}

TEST(StateExpressions, UnknownNamesKindsAndNestingFail) {
  register_test_readers();
  const std::string invalid = "Invalid state file: Invalid expression.";
  auto expr = [](std::istream& in, Expr_Ptr& v) { read_state_expression(in, v); };
  EXPECT_EQ(read_failure<Expr_Ptr>("3\nabc\n", expr), invalid);
  EXPECT_EQ(read_failure<Expr_Ptr>("5\ntlist\n2\n", expr), invalid);  // a list name is not an integer name
  std::string deep;
  for (int i = 0; i < STATE_EXPRESSION_DEPTH_LIMIT + 5; ++i) deep += "5\ntexit\n";
  EXPECT_EQ(read_failure<Expr_Ptr>(deep, expr), invalid);
  EXPECT_FALSE(Expression::constructed());
}

TEST(StateExpressions, AnyExpressionHolders) {
  register_test_readers();
  Any_Expression holder(std::make_unique<Constant_Expr>(1));
  std::istringstream seven("7\n");
  read_state_any_expression(seven, holder);
  EXPECT_TRUE(holder.empty());
  std::istringstream list("2\n5\ntlist\n3\n");
  read_state_any_expression(list, holder);
  ASSERT_TRUE(holder.list_);
  EXPECT_EQ(holder.list_->size(), 3u);
}

// Nodes that optimised trees hold (a failing operand folded to its error, the yielded operand
// of a sequence) are read back as they were written; damaged counts and indexes fail.
TEST(StateExpressions, ErrorLeavesAndReturnNodesAreReadBack) {
  register_all_state_readers();
  std::ostringstream written[5];
  {
    std::vector<Expr_Ptr> operands;
    for (int64_t value : {4, 5, 6}) operands.push_back(std::make_unique<Constant_Expr>(value));
    Return_Function(std::move(operands), 1).write_state(written[4]);
    Error_Expr("Invalid modulus.").write_state(written[0]);
    Error_List(3, "Invalid division.").write_state(written[1]);
    Real_Error("").write_state(written[2]);
    String_Error("Invalid string.").write_state(written[3]);
  }
  const auto reread = [](const std::string& text, int kind) {
    std::istringstream in(text);
    std::ostringstream out;
    Any_Expression holder;
    if (kind == 1) read_state_list_expression(in, holder.list_);
    else if (kind == 2) read_state_real_expression(in, holder.real_);
    else if (kind == 3) read_state_string_expression(in, holder.string_);
    else read_state_expression(in, holder.expr_);
    if (holder.expr_) holder.expr_->write_state(out);
    if (holder.list_) holder.list_->write_state(out);
    if (holder.real_) holder.real_->write_state(out);
    if (holder.string_) holder.string_->write_state(out);
    return out.str();
  };
  for (int k = 0; k < 5; ++k) EXPECT_EQ(reread(written[k].str(), k == 4 ? 0 : k), written[k].str()) << k;
  {
    std::istringstream in(written[4].str());
    const Expr_Ptr node = read_state_expression(in);
    EXPECT_EQ(node->evaluate(), 5);
    EXPECT_EQ(node->upper_bound(), 5);
  }
  auto expr = [](std::istream& in, Expr_Ptr& v) { read_state_expression(in, v); };
  auto list = [](std::istream& in, List_Ptr& v) { read_state_list_expression(in, v); };
  const std::string invalid_number = "Invalid state file: Invalid number.";
  EXPECT_EQ(read_failure<Expr_Ptr>("6\nreturn\n3\n3\n1\n~\n1\n1\n~\n2\n1\n~\n3\n", expr), invalid_number);
  EXPECT_EQ(read_failure<Expr_Ptr>("6\nreturn\n-1\n1\n1\n~\n1\n", expr), invalid_number);
  EXPECT_EQ(read_failure<Expr_Ptr>("6\nreturn\n0\n0\n", expr), invalid_number);
  // A count beyond the operands written fails at the end of the file.
  EXPECT_EQ(read_failure<Expr_Ptr>("6\nreturn\n0\n2\n1\n~\n1\n", expr), invalid_number);
  EXPECT_EQ(read_failure<Expr_Ptr>("6\nreturn\n0\n9223372036854775807\n1\n~\n1\n", expr), invalid_number);
  EXPECT_EQ(read_failure<Expr_Ptr>("6\nreturn\n0\n2\n1\n~\n1\n0\n", expr), "Invalid state file: Invalid expression.");
  EXPECT_EQ(read_failure<List_Ptr>("5\nerror\n-2\n0\n\n", list), invalid_number);
  EXPECT_FALSE(Expression::constructed());
}

TEST(StateExpressions, RegistrationCountsAreCheckedOnlyOnceEveryFamilyExists) { EXPECT_TRUE(verify_state()); }

TEST(StateExpressionsDeathTest, RegisteringANameOrReaderTwiceStops) {
  register_test_readers();
  EXPECT_DEATH(register_expr_reader("test~", read_test_exit), "expr_map_");
  EXPECT_DEATH(register_expr_reader("other", read_test_constant), "reverse_find");
}

}  // namespace
