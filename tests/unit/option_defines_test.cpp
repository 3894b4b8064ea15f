// Alternative names of the define options and the check of option-expression records.
#include "option_defines.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "options.h"

namespace {

class Option_Defines : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    Parameters::option_expressions.clear();
    Parameters::define_map.clear();
    Parameters::scale_plus = false;
    Parameters::pscale_plus = false;
    Parameters::probability = false;
  }
  // Runs the check over `records` and tells whether it passed.
  static bool passes(std::vector<Option_Expression> records) {
    Parameters::option_expressions = std::move(records);
    try {
      check_option_expressions();
      return true;
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "Inconsistent option expression.");
      return false;
    }
  }
};

TEST_F(Option_Defines, ValidAndReservedNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"new_total", true}, {"nn", true},     {"ww", true},     {"snow", true},   {"a", false},
      {"x1", false},       {"new", false},   {"ifunc", false}, {"rskey", false}, {"ne", false},
      {"sew", false},      {"nesw", false},  {"exact", false}, {"sqrt", false},  {"from", false},
      {"func", false},     {"key", false},   {"ydefine", false}, {"", false},    {"New", false},
      {"binom_dist", false}, {"dz", false},  {"lrilkey", false}, {"irfunc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_define_name(c.name), c.valid) << c.name;
  EXPECT_TRUE(is_reserved_define_name(""));
  EXPECT_TRUE(is_reserved_define_name("we"));
  EXPECT_FALSE(is_reserved_define_name("nn"));
  EXPECT_FALSE(is_reserved_define_name("sqrt")) << "built-in names are refused by the validity test, not reserved";
  EXPECT_FALSE(is_reserved_define_name("funcs"));
}

TEST_F(Option_Defines, EntityLettersByIndexCount) {
  EXPECT_FALSE(entity_letter_allowed('c', 0, false));
  for (char letter : std::string("abcefghikmnopqrstuvwxyz_~|/^")) EXPECT_TRUE(entity_letter_allowed(letter, 1, false)) << letter;
  for (char letter : std::string("djl#@")) EXPECT_FALSE(entity_letter_allowed(letter, 1, false)) << letter;
  EXPECT_TRUE(entity_letter_allowed('w', 2, true));
  EXPECT_TRUE(entity_letter_allowed('w', 2, false));
  EXPECT_FALSE(entity_letter_allowed('f', 2, false));
  EXPECT_TRUE(entity_letter_allowed('e', 2, false));
  EXPECT_FALSE(entity_letter_allowed('e', 2, true));
  EXPECT_TRUE(entity_letter_allowed('v', 3, false));
  EXPECT_FALSE(entity_letter_allowed('v', 3, true));
  EXPECT_TRUE(entity_letter_allowed('s', 5, true));
  EXPECT_FALSE(entity_letter_allowed('a', 3, false));
}

TEST_F(Option_Defines, AddDefineAndFreeDigits) {
  EXPECT_EQ(first_free_digit('c'), 0);
  EXPECT_FALSE(add_define("total", 'c', {}, false));
  EXPECT_FALSE(add_define("total", 'f', {1, 2}, false));
  EXPECT_TRUE(Parameters::define_map.empty());
  EXPECT_TRUE(add_define("total", 'c', {0}, false));
  EXPECT_TRUE(add_define("total", 'c', {5}, false));
  EXPECT_EQ(Parameters::define_map.at("total").indexes, std::vector<std::int64_t>{0}) << "the first entry stays";
  EXPECT_TRUE(add_define("pair", 'c', {1, 2}, false));
  EXPECT_EQ(first_free_digit('c'), 1) << "two-index entries do not use a digit";
  EXPECT_EQ(first_free_digit('v'), 0);
  for (int digit = 1; digit < 10; ++digit) add_define("name_" + std::string(1, char('a' + digit)), 'c', {digit}, false);
  EXPECT_EQ(first_free_digit('c'), -1);
  EXPECT_EQ(first_free_digit('r'), 0);
}

TEST_F(Option_Defines, PairedSlots) {
  EXPECT_TRUE(passes({}));
  EXPECT_FALSE(passes({{'n', {0}, "2"}}));
  Parameters::scale_plus = true;
  EXPECT_TRUE(passes({{'n', {0}, "2"}}));
  Parameters::scale_plus = false;
  EXPECT_TRUE(passes({{'n', {0}, "2"}, {'n', {1}, "3"}}));
  Parameters::probability = true;
  EXPECT_FALSE(passes({{'n', {0}, "2"}, {'n', {1}, "3"}})) << "no result scale with -probability";
  Parameters::probability = false;
  EXPECT_FALSE(passes({{'n', {2}, "2"}}));
  Parameters::pscale_plus = true;
  EXPECT_TRUE(passes({{'n', {2}, "2"}}));
  EXPECT_TRUE(passes({{'n', {4}, "1"}, {'n', {5}, "1"}}));
  EXPECT_TRUE(passes({{'o', {2}, "{1}"}}));
  EXPECT_TRUE(passes({{'o', {3}, "{1}"}, {'o', {4}, "{2}"}}));
  EXPECT_FALSE(passes({{'o', {3}, "{1}"}}));
  EXPECT_FALSE(passes({{'o', {0}, "{1}"}}));
  EXPECT_TRUE(passes({{'o', {0}, "{1}"}, {'o', {1}, "{1}"}}));
  EXPECT_TRUE(passes({{'i', {0}, "1"}, {'i', {1}, "6"}}));
  EXPECT_FALSE(passes({{'i', {1}, "6"}}));
  EXPECT_FALSE(passes({{'i', {6}, "6"}})) << "slots end at 5";
  EXPECT_FALSE(passes({{'i', {-1}, "6"}}));
  EXPECT_FALSE(passes({{'i', {0}, "1"}, {'i', {1}, "6"}, {'i', {0}, "2"}})) << "a slot given twice";
}

TEST_F(Option_Defines, EntityRecords) {
  EXPECT_FALSE(passes({{'c', {2}, "1"}, {'c', {2}, "2"}})) << "a constant defined twice";
  EXPECT_TRUE(passes({{'c', {2}, "1"}, {'c', {2}, ""}}));
  EXPECT_TRUE(passes({{'c', {2}, "1"}, {'c', {2}, ""}, {'c', {2}, "3"}}));
  EXPECT_FALSE(passes({{'c', {2}, ""}})) << "undefined before it was defined";
  EXPECT_FALSE(passes({{'c', {2}, "1"}, {'c', {2, 3}, ""}})) << "digit 3 was never defined";
  EXPECT_TRUE(passes({{'u', {2, 3}, "{1},{2}"}, {'u', {2, 3}, ""}}));
  EXPECT_FALSE(passes({{'v', {1}, "{1}"}, {'v', {1}, "{2}"}}));
  EXPECT_TRUE(passes({{'v', {1}, "{1}"}, {'v', {2}, "{2}"}}));
  EXPECT_FALSE(passes({{'v', {1, 2}, "{1}"}, {'v', {2}, "{2}"}}));
  EXPECT_FALSE(passes({{'f', {1, 2}, "1"}})) << "functions take one digit";
  EXPECT_FALSE(passes({{'r', {10}, "1"}}));
  EXPECT_FALSE(passes({{'r', {}, "1"}}));
  EXPECT_TRUE(passes({{'a', {}, "{1,2}"}, {'z', {}, "3"}, {'^', {}, "{1.5}"}}));
  EXPECT_FALSE(passes({{'k', {1}, "1"}})) << "no option makes this kind";
  EXPECT_TRUE(passes({{'d', {3}, "1"}}));
  EXPECT_FALSE(passes({{'d', {4}, "1"}}));
}

TEST_F(Option_Defines, DefineMapEntries) {
  Parameters::define_map["tally"] = Define_Entry{'c', {3}};
  Parameters::define_map["grid"] = Define_Entry{'v', {1, 2, 3}};
  EXPECT_TRUE(passes({}));
  struct Case {
    const char* name;
    Define_Entry entry;
  };
  const Case bad[] = {{"sqrt", {'c', {1}}},  {"ne", {'c', {1}}},   {"x1", {'c', {1}}}, {"t", {'c', {1}}},
                      {"tally", {'c', {}}},  {"tally", {'d', {1}}}, {"tally", {'f', {1, 2}}}, {"total", {'c', {1}}},
                      {"tally", {'c', {10}}}};
  for (const Case& c : bad) {
    Parameters::define_map.clear();
    Parameters::define_map[c.name] = c.entry;
    EXPECT_FALSE(passes({})) << c.name << " " << c.entry.letter;
  }
}

}  // namespace
