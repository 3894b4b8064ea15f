// Keyword expressions of the help options (parsing, negation pushed to the words, matching),
// the wildcard match and the width rule of the listings, and the function listing engine.
#include "help_keys.h"
#include "help_listings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tree as text: a word, "!" and a word, or "&(...)" / "|(...)" over the operands.
std::string describe(const Key_Expr* node) {
  if (!node) return "fail";
  if (const auto* word = dynamic_cast<const Key_Word<false>*>(node)) return word->word();
  if (const auto* word = dynamic_cast<const Key_Word<true>*>(node)) return "!" + word->word();
  std::string text;
  const auto operands = [&](const auto& list) {
    for (const auto& operand : list) text += (text.size() > 2 ? "," : "") + describe(operand.get());
  };
  if (const auto* oper = dynamic_cast<const Key_Oper<false>*>(node)) {
    text = "&(";
    operands(oper->operands());
  } else if (const auto* oper = dynamic_cast<const Key_Oper<true>*>(node)) {
    text = "|(";
    operands(oper->operands());
  }
  return text + ")";
}

std::string parsed(const std::string& text) { return describe(parse_key_expression(text).get()); }

TEST(HelpKeys, ExpressionsAndTheirTrees) {
  struct Case {
    std::string text;
    std::string tree;
  };
  const Case cases[] = {
      {"list", "list"},
      {"lis", "list"},
      {"l", "fail"},  // list, logical, loop
      {"lo", "fail"},
      {"h", "fail"},
      {"vari", "fail"},  // variable, variadic
      {"variab", "variable"},
      {"w", "weighted"},
      {"q", "queue"},
      {"List", "fail"},
      {"list ", "fail"},
      {"", "fail"},
      {"!!list", "list"},
      {"!list", "!list"},
      {"dice&pool&list", "&(dice,pool,list)"},
      {"(random|dice)&!pool", "&(|(random,dice),!pool)"},
      {"!(dice&pool)", "|(!dice,!pool)"},
      {"!(dice|pool)", "&(!dice,!pool)"},
      {"!(dice&!pool)", "|(!dice,pool)"},
      {"!dice&pool", "&(!dice,pool)"},
      {"(dice&pool)|list", "|(&(dice,pool),list)"},
      {"((list))", "list"},
      {"dice&pool|list", "fail"},
      {"!h&list", "fail"},
      {"list&", "fail"},
      {"&list", "fail"},
      {"()", "fail"},
      {"(list", "fail"},
      {"list)", "fail"},
      {"list&&dice", "fail"},
      {"list&(dice|h)", "fail"},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.text), c.tree) << c.text;
}

TEST(HelpKeys, DeepNestingFailsCleanly) {
  EXPECT_EQ(parsed(std::string(100000, '(')), "fail");
  EXPECT_EQ(parsed(std::string(100000, '(') + "list" + std::string(100000, ')')), "fail");
  EXPECT_EQ(parsed(std::string(100000, '!') + "list"), "fail");
  EXPECT_EQ(parsed(std::string(100000, '(') + "list" + std::string(100000, '&')), "fail");
  // Moderate nesting is an expression like any other.
  EXPECT_EQ(parsed(std::string(500, '(') + "list" + std::string(500, ')')), "list");
  EXPECT_EQ(parsed(std::string(501, '!') + "list"), "!list");
  std::string chain = "dice";
  for (int i = 0; i < 300; ++i) chain = "pool&(" + chain + ")";
  EXPECT_EQ(parsed(chain).substr(0, 12), "&(pool,&(poo");
}

TEST(HelpKeys, Matching) {
  struct Case {
    std::string text;
    std::string cell;
    bool matches;
  };
  const Case cases[] = {
      {"list", "compare,list,logical", true},
      {"compare&logical", "compare,list,logical", true},
      {"!random", "compare,list,logical", true},
      {"list&random", "compare,list,logical", false},
      {"random|logical", "compare,list,logical", true},
      {"!(compare|random)", "compare,list,logical", false},
      {"!!list", "compare,list,logical", true},
      {"list", "lists,blist,list_x", false},  // whole items only
      {"list", "list", true},
      {"list", "", false},
  };
  for (const Case& c : cases) {
    const auto tree = parse_key_expression(c.text);
    ASSERT_TRUE(tree) << c.text;
    EXPECT_EQ(tree->matches(c.cell), c.matches) << c.text << " on " << c.cell;
  }
  EXPECT_TRUE(Key_Oper<false>().matches("list"));
  EXPECT_FALSE(Key_Oper<true>().matches("list"));
}

TEST(HelpKeys, Vocabulary) {
  const auto& words = collect_help_keywords();
  EXPECT_EQ(words.size(), 50u);
  EXPECT_EQ(*words.begin(), "analysis");
  EXPECT_EQ(*words.rbegin(), "weighted");
  EXPECT_EQ(&words, &collect_help_keywords());
}

TEST(HelpListings, Wildcards) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"exact", "exact", true},   {"exact", "ex?ct", true},   {"exact", "e*", true},     {"exact", "*", true},
      {"", "*", true},            {"", "", true},             {"exact", "", false},      {"", "?", false},
      {"exact", "exac", false},   {"exact", "Exact", false},  {"exact", "*t", true},     {"exact", "*c", false},
      {"exact", "**a**t", true},  {"abab", "*ab", true},      {"abab", "a*b*b", true},   {"abcb", "a*b?", false},
      {"aab", "*a?", true},       {"ab", "a*?*b", false},     {"axb", "a*?*b", true},    {"mississippi", "m*iss*pi", true},
  };
  for (const Case& c : cases) EXPECT_EQ(match_wildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
  // Many stars against a long name that almost matches: quick, not exponential.
  std::string pattern;
  for (int i = 0; i < 40; ++i) pattern += "*a";
  EXPECT_FALSE(match_wildcard(std::string(200, 'a') + "b", pattern + "*c"));
  EXPECT_TRUE(match_wildcard(std::string(200, 'a') + "c", pattern + "*c"));
}

TEST(HelpListings, DisplayWidth) {
  EXPECT_EQ(display_width(""), 0u);
  EXPECT_EQ(display_width("acos(x)"), 7u);
  EXPECT_EQ(display_width("%#lv\xc2\xa7"), 5u);  // "§" counts one
  EXPECT_EQ(display_width("\xa7"), 1u);          // a stray continuation byte counts
  EXPECT_EQ(display_width("a\x01\xa7"), 2u);     // not after a control byte
}

TEST(HelpListings, FunctionListingEngine) {
  // One table matched exactly: the name is widened to a prefix and the heading has the legend.
  std::string text;
  list_functions(text, "prime", false, true, false, false, false);
  EXPECT_EQ(text,
            "Integer functions: i integer.\n\n"
            "prime(i)        - Returns prime number i.\n"
            "prime_factor(i) - Returns smallest prime factor of i.\n\n");
  // A wildcard pattern is never widened; nothing selected writes nothing.
  text.clear();
  list_functions(text, "zz*", true, true, true, true, true);
  EXPECT_EQ(text, "");
  // Weighted terms only with the plus form; keyword and name together.
  text.clear();
  list_functions(text, "pattern_list", false, false, true, false, false);
  EXPECT_EQ(text, "");
  const auto key = parse_key_expression("pat&!dice");
  ASSERT_TRUE(key);
  text.clear();
  list_key_and_name_matches(text, *key, "pattern_list", true, true, true, true);
  EXPECT_EQ(text,
            "List weighted terms: i,j,k integer.\n\n"
            "pattern_list[i]from[j]of[k] - make_seq(pattern_dist[i]from[j]of[k]).\n"
            "pattern_list[i]rand[j]      - make_seq(pattern_dist[i]rand[j]).\n\n");
}

}  // namespace
