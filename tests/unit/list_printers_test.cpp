// Named braced lists of rationals, reals and texts with the wrap rule, scaled lists and lists cut
// to their head and tail.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "thrown_message.h"
#include "list_printers.h"
#include "options.h"

namespace {

using Values = std::vector<int64_t>;

class ListPrinters : public ::testing::Test {
 protected:
  void SetUp() override { Parameters::wrap_width = 80; }
  void TearDown() override { Parameters::wrap_width = 80; }
};

std::string rationals_text(const std::string& name, const std::vector<Rational>& items, bool wrap) {
  std::ostringstream out;
  write_rational_list(out, name, items, wrap);
  return out.str();
}

TEST_F(ListPrinters, RationalLists) {
  EXPECT_EQ(rationals_text("m", {Rational(1, 2), Rational(3, 1)}, false), "m{1/2,3}");
  EXPECT_EQ(rationals_text("m", {Rational(-1, 2), Rational(3, -4)}, false), "m{-1/2,-3/4}");
  EXPECT_EQ(rationals_text("abc", {}, false), "abc{}");
  EXPECT_EQ(rationals_text("abc", {}, true), "abc{}\n");

  // Width 80, name of 3: the running width starts at 4; items "1/2," take 4 each, the last 3.
  std::vector<Rational> items(20, Rational(1, 2));
  const std::string line(std::string("abc{") + [] {
    std::string s;
    for (int k = 0; k < 19; ++k) s += "1/2,";
    return s;
  }());
  // 4 + 19 * 4 = 80 fits; the last item brings the width to 83 and goes on a new line.
  EXPECT_EQ(rationals_text("abc", items, true), line + "\n    1/2}\n");
  // A last line that reaches the width puts the brace on its own line under the opening one.
  items.pop_back();
  items.back() = Rational(11, 2);
  std::string full = "abc{";
  for (int k = 0; k < 18; ++k) full += "1/2,";
  EXPECT_EQ(rationals_text("abc", items, true), full + "11/2\n   }\n");
}

TEST_F(ListPrinters, RealLists) {
  std::ostringstream out;
  write_real_list(out, "r", {0.5, -2, 1e300}, false);
  EXPECT_EQ(out.str(), "r{0.5,-2,1e+300}");
}

TEST_F(ListPrinters, NonFiniteRealsFailAfterWhatWasWritten) {
  for (const double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    std::ostringstream out;
    try {
      write_real_list(out, "r", {0.5, bad, 2}, false);
      ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), "Invalid real number.");
    }
    EXPECT_EQ(out.str(), "r{0.5,");
    EXPECT_THROW(write_real_list_text(out, "r", {bad}, false, false), std::logic_error);
  }
}

TEST_F(ListPrinters, RealTextsAndStringLists) {
  std::ostringstream out;
  write_real_list_text(out, "p", {12.5, 0.25}, true, false);
  EXPECT_EQ(out.str(), "p{12.5%,0.25%}");
  out.str("");
  write_real_list_text(out, "p", {}, false, true);
  EXPECT_EQ(out.str(), "p{}\n");
  Parameters::wrap_width = 50;
  out.str("");
  const std::vector<std::string> texts(5, std::string(9, 'x'));
  print_named_string_list(out, "Name = ", texts, true);
  // 8 + 4 * 10 = 48, the fifth item makes 57: a new line indented by 8.
  EXPECT_EQ(out.str(), "Name = {xxxxxxxxx,xxxxxxxxx,xxxxxxxxx,xxxxxxxxx,\n        xxxxxxxxx}\n");
}

TEST_F(ListPrinters, ScaledLists) {
  std::vector<Rational> scratch;
  std::ostringstream out;
  Values list{1, -2, 4};
  write_scaled_list(out, "s", list, scratch, 2, false);
  EXPECT_EQ(out.str(), "s{1/2,-1,2}");
  out.str("");
  write_scaled_list(out, "s", list, scratch, 1, false);
  EXPECT_EQ(out.str(), "s{1,-2,4}");
  out.str("");
  write_scaled_list(out, "s", list, scratch, -1, false);
  EXPECT_EQ(out.str(), "s{-1,2,-4}");
  EXPECT_EQ(list, (Values{-1, 2, -4}));  // negated in place
  out.str("");
  write_scaled_list(out, "s", list, scratch, -3, false);
  EXPECT_EQ(out.str(), "s{1/3,-2/3,4/3}");
  EXPECT_EQ(thrown_message([&] { write_scaled_list(out, "s", list, scratch, 0, false); }), "Invalid list.");
}

TEST_F(ListPrinters, AbbreviatedLists) {
  const Values list{1, 2, 3, 4, 5};
  struct Case {
    int64_t head, tail;
    const char* text;
    int64_t left_out;
  };
  const Case cases[] = {
      {2, 1, "{1,2,...,5}", 2}, {0, 1, "{...,5}", 4},   {2, 0, "{1,2,...}", 3},
      {0, 0, "{...}", 0},       {3, 2, "{1,2,3,4,5}", 5}, {0, 5, "{1,2,3,4,5}", 5},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(write_list_abbreviated(out, list, c.head, c.tail), c.left_out);
    EXPECT_EQ(out.str(), c.text);
  }
  std::ostringstream empty;
  EXPECT_EQ(write_list_abbreviated(empty, {}, 0, 0), 0);
  EXPECT_EQ(empty.str(), "{}");
  const int64_t big = 9223372036854775807;
  for (const auto& [head, tail] : {std::pair<int64_t, int64_t>{3, 3}, {-1, 2}, {2, -1}, {6, 0}, {big, big}, {1, big}}) {
    std::ostringstream out;
    EXPECT_EQ(thrown_message([&, head = head, tail = tail] { write_list_abbreviated(out, list, head, tail); }), "Invalid list length.");
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
