#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "options.h"
#include "output_streams.h"
#include "expr_root.h"
#include "state.h"
#include "standin_builtin_messages.h"
#include "utilities.h"

namespace {

template <class Exception, class Call>
void expect_failure(Call call, const std::string& text) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected: " << text;
  } catch (const Exception& e) {
    EXPECT_EQ(e.what(), text);
  }
}

// Whether text has the shape of pattern, where '9' stands for any digit.
bool matches_shape(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
  return true;
}

std::int64_t verdict_and_final(std::int64_t verdict, bool final) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(verdict) << 32) | (final ? 1 : 0);
}

}  // namespace

TEST(TextConversions, IntegerTexts) {
  struct Case {
    const char* text;
    bool valid;
    std::int64_t value;
  };
  const std::vector<Case> cases{
      {"", true, 0},
      {"9223372036854775807", true, 9223372036854775807},
      {"-9223372036854775807", true, -9223372036854775807},
      {"+12", true, 12},
      {"-0", true, 0},
      {"007", true, 7},
      {"-", false, 0},
      {"+", false, 0},
      {"9223372036854775808", false, 0},
      {"-9223372036854775808", false, 0},
      {"99999999999999999999", false, 0},
      {" 1", false, 0},
      {"1x", false, 0},
      {"1 ", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_number_string(c.text), c.valid);
    if (c.valid)
      EXPECT_EQ(string_to_number(c.text), c.value);
    else
      expect_failure<std::runtime_error>([&] { string_to_number(c.text); }, "Invalid number.");
  }
  EXPECT_EQ(number_to_string(-9223372036854775807 - 1), "-9223372036854775808");
  EXPECT_EQ(number_to_string(0), "0");
  EXPECT_EQ(number_to_string(-42), "-42");
}

TEST(TextConversions, RealTexts) {
  for (const char* valid : {"1e5", "-.5", "1.", ".5", "-1.5E-3", "+2e+10", "0"})
    EXPECT_TRUE(is_real_string(valid)) << valid;
  for (const char* invalid : {"", "1ex", ".", "1.2e+", "e5", "1e", "1e+", "-", "+", "1.2.3", "1e5.0", "inf", "nan",
                              "0x10", " 1", "1 ", ".e5"})
    EXPECT_FALSE(is_real_string(invalid)) << invalid;

  EXPECT_EQ(string_to_real("-1.5E-3", false), -1.5e-3);
  EXPECT_EQ(string_to_real("1e-310", false), 1e-310);  // too small to be normal: read as it is
  EXPECT_EQ(string_to_real("1e-400", false), 0);
  EXPECT_EQ(string_to_real("1.7976931348623157e308", false), std::numeric_limits<double>::max());
  expect_failure<std::runtime_error>([] { string_to_real("1e999", false); }, "Invalid number.");
  expect_failure<std::runtime_error>([] { string_to_real("-1e999", false); }, "Invalid number.");
  expect_failure<std::runtime_error>([] { string_to_real("", false); }, "Missing number.");
  expect_failure<std::runtime_error>([] { string_to_real("1x", false); }, "Invalid number.");
  expect_failure<std::logic_error>([] { string_to_real("1e999", true); }, "Invalid number.");
  expect_failure<std::logic_error>([] { string_to_real("", true); }, "Missing number.");
}

TEST(TextConversions, ShortestRealTexts) {
  struct Case {
    double value;
    const char* text;
  };
  const std::vector<Case> cases{
      {0.1, "0.1"},
      {100000, "1e+05"},
      {123000, "123000"},
      {0.30000000000000004, "0.30000000000000004"},
      {1e22, "1e+22"},
      {0.0, "0"},
      {-2.5, "-2.5"},
      {1e15, "1e+15"},
      {1.0 / 3, "0.3333333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
      {1.6e308, "1.6e+308"},  // shorter texts would round past the largest double
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {1e-310, "1e-310"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(real_to_shortest_string(c.value), c.text);
    EXPECT_EQ(std::strtod(c.text, nullptr), c.value) << c.text;
  }
  expect_failure<std::logic_error>([] { real_to_shortest_string(std::nan("")); }, "Invalid real number.");
  expect_failure<std::logic_error>([] { real_to_shortest_string(-HUGE_VAL); }, "Invalid real number.");
}

TEST(TextConversions, ShortestTextsReadBackExactly) {
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 2000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double x;
    std::memcpy(&x, &state, sizeof x);
    if (!std::isfinite(x)) continue;
    const std::string text = real_to_shortest_string(x);
    EXPECT_EQ(string_to_real(text, true), x) << text;
    EXPECT_LE(text.size(), 24u);
  }
}

TEST(TextConversions, BracedLists) {
  const auto parse = [](std::string text) {
    std::vector<std::string> out;
    parse_braced_list(text, out, "0", "Invalid real array.");
    return out;
  };
  EXPECT_EQ(parse("{1, ,3}"), (std::vector<std::string>{"1", "0", "3"}));
  EXPECT_EQ(parse("{1,\t2\n}"), (std::vector<std::string>{"1", " 2 "}));
  EXPECT_EQ(parse("{sqrt(2),{4}}"), (std::vector<std::string>{"sqrt(2)", "{4}"}));
  EXPECT_EQ(parse("{\"a,}\",'(b'}"), (std::vector<std::string>{"\"a,}\"", "'(b'"}));
  EXPECT_EQ(parse("{,}"), (std::vector<std::string>{"0", "0"}));
  for (const char* text : {"{1,(2,3)}", "{1}2}", "{(1}", "{1,\"2}"})
    expect_failure<std::runtime_error>([&] { parse(text); }, "Invalid string.");
  for (const char* text : {"{{1}", "1,2", "{}", "{1", "", "(1)"})
    expect_failure<std::runtime_error>([&] { parse(text); }, "Invalid real array.");
  std::vector<std::string> out{"kept"};
  std::string text = "{a,\tb}";
  parse_braced_list(text, out, "", "m");
  EXPECT_EQ(out, (std::vector<std::string>{"kept", "a", " b"}));
  EXPECT_EQ(text, "{a, b}");
}

TEST(TextConversions, TrimString) {
  EXPECT_EQ(trim_string(" a \n", 0), "a");
  EXPECT_EQ(trim_string(" a ", 1), " a");
  EXPECT_EQ(trim_string(" a ", -1), "a ");
  EXPECT_EQ(trim_string("\t a\r\n", 0), "\t a\r");
  for (int mode : {-1, 0, 1}) {
    EXPECT_EQ(trim_string(" \n \n", mode), "");
    EXPECT_EQ(trim_string("", mode), "");
  }
}

TEST(Reordering, DecisionsFromPropertyWords) {
  struct Case {
    std::uint32_t a, b;
    std::int64_t expected;
  };
  const std::vector<Case> cases{
      {0, 0x1000, verdict_and_final(1, true)},
      {0x1000, 0, verdict_and_final(-1, true)},
      {0, 0, verdict_and_final(-1, true)},
      {0x20, 0x1, verdict_and_final(0, true)},
      {0x1, 0x800, verdict_and_final(0, true)},           // b has a bit outside 0x3f001
      {0x4000, 0x4000, verdict_and_final(0, true)},       // both touch the array
      {0x8000, 0x10000, verdict_and_final(0, true)},      // reads the array, the other writes the real array
      {0x400000, 0x1, verdict_and_final(0, true)},
      {0x1000, 0x2000, verdict_and_final(-1, false)},     // may touch the same variables
      {0x2000, 0x1000, verdict_and_final(-1, false)},
      {0x1, 0x2000, verdict_and_final(1, true)},         // b lacks 0x1, a has 0x1
      {0x1000, 0x1, verdict_and_final(-1, true)},
      {0x200, 0x1, verdict_and_final(1, true)},           // a has a bit outside 0xbf061
      {0x2000, 0x2001, verdict_and_final(-1, true)},
      {0x100, 0x2000, verdict_and_final(1, true)},        // b lacks 0x1, a has a bit outside 0xbf060
  };
  for (const Case& c : cases) {
    const std::int64_t decision = reorder_decision(c.a, c.b);
    EXPECT_EQ(decision, c.expected) << std::hex << c.a << " " << c.b;
    EXPECT_EQ(reorder_verdict(decision), reorder_verdict(c.expected));
    EXPECT_EQ(reorder_is_final(decision), reorder_is_final(c.expected));
  }
  EXPECT_EQ(reorder_verdict(verdict_and_final(-1, false)), -1);
}

TEST(Reordering, ListPropertyFlagsClearBits) {
  struct Fake_List {
    std::uint32_t flags(std::int64_t from, std::int64_t to) const { return from == 0 && to == 5 ? 0x41207u : 0u; }
    std::int64_t size() const { return 5; }
  };
  const Fake_List list;
  const Fake_List* pointer = &list;
  EXPECT_EQ(list_property_flags(pointer), 0x1201u);
  EXPECT_EQ(list_property_flags_keeping(pointer, false), 0x41201u);
}

TEST(Reordering, VariableUses) {
  Variable_Use reader_a, reader_b;
  reader_a.expr_reads_ = 1u << 3;
  reader_b.expr_reads_ = 1u << 3;
  EXPECT_TRUE(uses_independent(reader_a, reader_b));
  Variable_Use writer;
  writer.expr_writes_ = 1u << 3;
  EXPECT_FALSE(uses_independent(writer, reader_a));
  EXPECT_FALSE(uses_independent(reader_a, writer));
  EXPECT_FALSE(uses_independent(writer, writer));
  Variable_Use string_writer;
  string_writer.string_writes_ = 1u << 3;
  EXPECT_TRUE(uses_independent(string_writer, reader_a));  // another kind of variable
  Variable_Use string_reader;
  string_reader.string_reads_ = 1u << 3;
  EXPECT_FALSE(uses_independent(string_reader, string_writer));
}

TEST(Timers, ElapsedAndProcessorTime) {
  start_timers();
  volatile double sink = 0;
  for (int i = 0; i < 2000000; ++i) sink = sink + std::sqrt(static_cast<double>(i));
  stop_timer();
  EXPECT_GE(processor_seconds(true, false), 0.0);
  EXPECT_LE(processor_seconds(true, false), processor_seconds(true, true));
  EXPECT_LE(elapsed_seconds(true, false), 1);
  EXPECT_GE(elapsed_seconds(false, true), 0);
  restart_timer();
  EXPECT_LE(processor_seconds(false, true), processor_seconds(true, true));
  const std::int64_t ticks = processor_clock_ticks();
  EXPECT_GE(ticks, 0);
}

TEST(Timers, DateAndTimeTexts) {
  EXPECT_TRUE(matches_shape(date_string(0, true), "9999-99-99"));
  EXPECT_TRUE(matches_shape(date_string(0, false), "99-99-9999"));
  EXPECT_TRUE(matches_shape(time_string(0), "99:99:99"));
  // A day later (with a margin for a change of date while the test runs).
  const std::string today = date_string(0, true);
  const std::string tomorrow = date_string(86400, true);
  EXPECT_NE(today, tomorrow);
  // Offsets that leave the representable range keep the zero texts instead of overflowing.
  EXPECT_EQ(date_string(std::numeric_limits<std::int64_t>::max(), false), "00-00-0000");
  EXPECT_EQ(time_string(std::numeric_limits<std::int64_t>::min()), "00:00:00");
}

TEST(UseFlags, StateSectionRoundTrip) {
  {
    std::string all_zero;
    for (int i = 0; i < 31; ++i) all_zero += "0\n";
    std::istringstream in(all_zero);
    read_state_flags(in);
  }
  set_use_flag(USE_INPUT);
  set_use_flag(USE_RESULT_DISTRIBUTION);
  set_use_flag(USE_ITERATIONS);
  EXPECT_TRUE(input_used());
  std::ostringstream out;
  write_state_flags(out);
  std::string expected;
  for (int i = 1; i <= 31; ++i) expected += (i == 1 || i == 15 || i == 31) ? "1\n" : "0\n";
  EXPECT_EQ(out.str(), expected);

  std::string pattern;
  for (int i = 1; i <= 31; ++i) pattern += i % 2 == 0 ? "1\n" : "0\n";
  std::istringstream in(pattern);
  read_state_flags(in);
  EXPECT_FALSE(use_flag(USE_INPUT));
  EXPECT_TRUE(use_flag(USE_WRITE_ERRORS_OR_VOIDS));
  EXPECT_TRUE(use_flag(USE_EPSILON));
  std::ostringstream again;
  write_state_flags(again);
  EXPECT_EQ(again.str(), pattern);

  std::istringstream bad("0\n1\n2\n");
  expect_failure<std::logic_error>([&] { read_state_flags(bad); }, "Invalid state file: Invalid logical value.");
  std::istringstream restore(expected);
  read_state_flags(restore);
}
