#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "output_format.h"
#include "options.h"
#include "output_streams.h"
#include "expr_root.h"
#include "state.h"
#include "standin_builtin_messages.h"

namespace {

struct Output_Options : ::testing::Test {
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    Parameters::precision_figures = 0;
    Parameters::precision_plus = false;
    Parameters::fixed_figures = 0;
    Parameters::fixed_plus = false;
    Parameters::parseopt = false;
    Parameters::trim = false;
    Parameters::wrap_width = 80;
  }
  static std::string literal(const std::string& text) {
    std::ostringstream out;
    print_string_literal(out, text);
    return out.str();
  }
  static std::string tabbed(const std::string& prefix, const std::string& text) {
    std::ostringstream out;
    print_tabbed_text(out, prefix, text);
    return out.str();
  }
};

}  // namespace

TEST_F(Output_Options, RealsUnderEachOption) {
  EXPECT_EQ(real_to_string(0.1, false), "0.1");
  EXPECT_EQ(real_to_string(1.0 / 3, false), "0.333333");
  EXPECT_EQ(real_to_string(1234567.0, false), "1.23457e+06");
  EXPECT_EQ(real_to_string(1.0 / 3, true), "0.3333333333333333");

  Parameters::precision_figures = 3;
  EXPECT_EQ(real_to_string(3.14159, false), "3.14");
  EXPECT_EQ(real_to_string(2, false), "2");
  EXPECT_EQ(real_to_string(0.1, true), "0.1");
  Parameters::precision_figures = 0;

  Parameters::fixed_figures = 2;
  EXPECT_EQ(real_to_string(3.14159, false), "3.14");
  EXPECT_EQ(real_to_string(2, false), "2.00");
  Parameters::fixed_plus = true;
  EXPECT_EQ(real_to_string(2, false), "2");
  EXPECT_EQ(real_to_string(2.5, false), "2.5");
  EXPECT_EQ(real_to_string(120, false), "120");
  EXPECT_EQ(real_to_string(-0.001, false), "-0");
  Parameters::fixed_plus = false;
  Parameters::fixed_figures = 0;

  Parameters::precision_plus = true;
  EXPECT_EQ(real_to_string(0.1, false), "0.1");
  EXPECT_EQ(real_to_string(1.0 / 3, false), "0.3333333333333333");
  EXPECT_EQ(real_text_width(1.0 / 3), 18u);
}

TEST_F(Output_Options, StreamKeepsSettingsAfterwards) {
  std::ostringstream out;
  Parameters::fixed_figures = 3;
  write_real(out, 1.5, false);
  Parameters::fixed_figures = 0;
  out << ' ';
  write_real(out, 2.25, false);  // the default path uses the stream as it was left
  EXPECT_EQ(out.str(), "1.500 2.250");
}

TEST_F(Output_Options, HugeFigureCountsAreSafe) {
  Parameters::precision_figures = 2000000000;
  EXPECT_EQ(real_to_string(0.5, false), "0.5");
  EXPECT_EQ(real_to_string(0.1, false).substr(0, 25), "0.10000000000000000555111");
  Parameters::precision_figures = 0;
  Parameters::fixed_figures = 1200;
  const std::string text = real_to_string(0.5, false);
  EXPECT_EQ(text.size(), 1202u);
  EXPECT_EQ(text.substr(0, 4), "0.50");
  EXPECT_EQ(text.find_first_not_of('0', 3), std::string::npos);
  Parameters::fixed_plus = true;
  Parameters::fixed_figures = 2000000000;
  EXPECT_EQ(real_to_string(0.5, false), "0.5");
  const std::string tiny = real_to_string(1e-320, false);  // all binary places are kept
  EXPECT_EQ(tiny.substr(0, 325), "0." + std::string(320, '0') + "999");
  EXPECT_NE(tiny.back(), '0');
}

// Zeros beyond the stream library's figures go to a file in pieces; an in-memory text holds one
// mark in their place, whatever their number, and the mark becomes the zeros on the way out.
TEST_F(Output_Options, FixedPaddingIsStreamedNotBuilt) {
  Parameters::fixed_figures = 101100;
  const std::string full = real_to_string(0.5, false);
  ASSERT_EQ(full.size(), 101102u);
  EXPECT_EQ(full.substr(0, 3), "0.5");
  EXPECT_EQ(full.find_first_not_of('0', 3), std::string::npos);
  std::stringbuf buffer;
  std::ostream file(&buffer);
  write_real(file, 0.5, false);
  EXPECT_EQ(buffer.str(), full);
  EXPECT_EQ(real_text_width(0.5), full.size());

  const std::string marked = real_to_marked_text(0.5, false);
  EXPECT_LT(marked.size(), 1200u);
  EXPECT_EQ(marked.back(), PADDING_MARK);
  std::ostringstream out;
  write_padded_text(out, "[" + marked + "," + marked + "]");
  EXPECT_EQ(out.str(), "[" + full + "," + full + "]");
  EXPECT_TRUE(tabbed("", marked) == tabbed("", full));  // flowed with its real width

  Parameters::fixed_figures = 2147483647;
  EXPECT_LT(real_to_marked_text(0.5, false).size(), 1200u);
}

TEST_F(Output_Options, NanAndInfinityFailBeforeWriting) {
  const std::vector<double> bad{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  for (int option = 0; option < 4; ++option) {
    reset();
    if (option == 1) Parameters::precision_figures = 4;
    if (option == 2) Parameters::fixed_figures = 2;
    if (option == 3) Parameters::precision_plus = true;
    for (double x : bad) {
      std::ostringstream out;
      EXPECT_THROW(write_real(out, x, false), std::logic_error);
      EXPECT_THROW(write_real(out, x, true), std::logic_error);
      EXPECT_EQ(out.str(), "");
    }
  }
  try {
    real_to_string(std::nan(""), false);
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Invalid real number.");
  }
}

TEST_F(Output_Options, StringLiterals) {
  struct Case {
    std::string text, escaped, printed;
  };
  const std::vector<Case> cases{
      {"", "\"\"", "\"\""},
      {"abc", "\"abc\"", "\"abc\""},
      {"say \"hi\"", "'say \"hi\"'", "'say \"hi\"'"},
      {"a\"b'c", "'a\"b'#\"'c\"", "('a\"b'#\"'c\")"},
      {"it's", "\"it's\"", "\"it's\""},
      {"\n", "nline", "(nline)"},
      {"\n\n\n", "nline(3)", "(nline(3))"},
      {"\nab", "nline#\"ab\"", "(nline#\"ab\")"},
      {"\n\nab\n", "nline(2)#\"ab\"#nline", "(nline(2)#\"ab\"#nline)"},
      {"a\nb", "\"a\"#nline#\"b\"", "(\"a\"#nline#\"b\")"},
      {"'\"'\"", "\"'\"#'\"'#\"'\"#'\"'", "(\"'\"#'\"'#\"'\"#'\"')"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escape_string_literal(c.text), c.escaped) << c.text;
    EXPECT_EQ(literal(c.text), c.printed) << c.text;
  }
  Parameters::parseopt = true;
  EXPECT_EQ(literal("a\nb"), "$(\"a\"#nline#\"b\")");
  EXPECT_EQ(literal("x"), "\"x\"");
}

TEST_F(Output_Options, LongStringLiteralDoesNotRecurse) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "a\n";
  const std::string escaped = escape_string_literal(text);
  EXPECT_EQ(escaped.substr(0, 14), "\"a\"#nline#\"a\"#");
  std::string mixed;
  for (int i = 0; i < 100000; ++i) mixed += "'\"";
  EXPECT_EQ(quote_string_piece(mixed).substr(0, 8), "\"'\"#'\"'#");
}

TEST_F(Output_Options, TabbedTextShortCases) {
  EXPECT_EQ(tabbed("Label: ", ""), "Label: \n");
  EXPECT_EQ(tabbed("P ", "a\tb"), "P a b\n");
  EXPECT_EQ(tabbed("P ", "\n"), "");
  EXPECT_EQ(tabbed("P ", "a\tb\n"), "P a b\n\n");
  Parameters::wrap_width = 50;
  const std::string wide(50, 'w');
  EXPECT_EQ(tabbed(wide, "x\ty\n"), wide + "x y\n\n");
  EXPECT_EQ(tabbed("", "a\t\t"), "a  \n");
}

TEST_F(Output_Options, TabbedTextFlowsFieldsIntoLines) {
  Parameters::wrap_width = 50;
  const std::string prefix = "Options     - ";  // 14 characters: budget 36
  const std::string f10(10, 'a'), f20(20, 'b'), f15(15, 'c');
  // 10 + 1 + 20 fit in 36; 15 more would not.
  EXPECT_EQ(tabbed(prefix, f10 + "\t" + f20 + "\t" + f15 + "\t" + f15),
            prefix + f10 + " " + f20 + "\n" + std::string(14, ' ') + f15 + " " + f15 + "\n");
  // Consecutive tabs count as one separator.
  EXPECT_EQ(tabbed(prefix, f10 + "\t\t\t" + f20 + "\t" + f15 + "\t" + f15),
            prefix + f10 + " " + f20 + "\n" + std::string(14, ' ') + f15 + " " + f15 + "\n");
  // A field that exactly fills the budget ends the line.
  const std::string f36(36, 'd');
  EXPECT_EQ(tabbed(prefix, f36 + "\tx\t" + f36),
            prefix + f36 + "\n" + std::string(14, ' ') + "x\n" + std::string(14, ' ') + f36 + "\n");
}

TEST_F(Output_Options, TabbedTextCutsLongFields) {
  Parameters::wrap_width = 50;
  const std::string prefix(40, '>');  // budget 10
  const std::string blanks(40, ' ');
  // Cut before a word that runs past the window.
  EXPECT_EQ(tabbed(prefix, "abc defghijklm"), prefix + "abc \n" + blanks + "defghijklm\n");
  // A window that is one whole word is cut at its end.
  EXPECT_EQ(tabbed(prefix, "abcdefghijklmn"), prefix + "abcdefghij\n" + blanks + "klmn\n");
  // Not inside a quotation: the cut falls after the last character outside it.
  EXPECT_EQ(tabbed(prefix, "ab+\"cdefgh\""), prefix + "ab+\n" + blanks + "\"cdefgh\"\n");
  // A closing mark after an odd number of other marks stays inside the stretch.
  EXPECT_EQ(tabbed(prefix, "xy+\"a'b\"c\"d"), prefix + "xy+\n" + blanks + "\"a'b\"c\"d\n");
  // The line end of the text follows its last line, then one blank line.
  EXPECT_EQ(tabbed(prefix, "abcdefghijklmn\n"), prefix + "abcdefghij\n" + blanks + "klmn\n\n");
}

TEST_F(Output_Options, TabbedLinesTrimmed) {
  std::ostringstream out;
  write_tabbed_line(out, "a\tb \t\t");
  EXPECT_EQ(out.str(), "a b \n");
  Parameters::trim = true;
  std::ostringstream trimmed;
  write_tabbed_line(trimmed, "a\tb \t \t");
  write_tabbed_line(trimmed, " \t ");
  EXPECT_EQ(trimmed.str(), "a b\n\n");
}
