// State-file values: the writers' text and the readers' checks.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "expr_constant.h"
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

}  // namespace
