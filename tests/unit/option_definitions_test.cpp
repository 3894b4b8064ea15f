// Definition options, alternative names and user-function declarations: the records they
// leave for initialisation, the names they define and the messages of their misuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "option_parser.h"
#include "options.h"
#include "standin_user_functions.h"

namespace {

// Recognises the options; the message of a failure, empty on success.
std::string recognise(Parameter_List parameters) {
  Option_Summary summary;
  Parameter_Cursor cursor = parameters.begin();
  std::int64_t expression_index = -1;
  try {
    parse_options(summary, parameters, cursor, false, expression_index);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

class Definition_Options : public ::testing::Test {
 protected:
  void SetUp() override {
    restore_default_settings();
    reset_user_functions();
  }
  void TearDown() override {
    restore_default_settings();
    reset_user_functions();
  }
};

struct Expected_Record {
  char kind;
  std::vector<std::int64_t> slots;
  std::string text;
};

void expect_records(const std::vector<Expected_Record>& expected, const std::string& context) {
  ASSERT_EQ(Parameters::option_expressions.size(), expected.size()) << context;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Option_Expression& record = Parameters::option_expressions[i];
    EXPECT_EQ(record.kind, expected[i].kind) << context << " " << i;
    EXPECT_EQ(record.indexes, expected[i].slots) << context << " " << i;
    EXPECT_EQ(record.text, expected[i].text) << context << " " << i;
  }
}

}  // namespace

TEST_F(Definition_Options, DefinitionsBecomeRecords) {
  struct Case {
    Parameter_List parameters;
    std::vector<Expected_Record> records;
  };
  const std::vector<Case> cases = {
      {{"-define", "qq_total", "c3", "-qq_total", "7"}, {{'c', {3}, "7"}}},
      {{"-u12", "{1,2}"}, {{'u', {1, 2}, "{1,2}"}}},
      {{"-f3", "p1*2"}, {{'f', {3}, "f3[p1*2]"}}},
      {{"-B2", "1.5"}, {{'b', {2}, "1.5"}}},
      {{"-c3", "10", "+c3", "-c3", "11"}, {{'c', {3}, "10"}, {'c', {3}, ""}, {'c', {3}, "11"}}},
      {{"+define", "qq_big", "u1", "{1,2}"}, {{'u', {1}, "{1,2}"}}},
      {{"-cdefine", "qq_a", "+cdefine", "qq_c", "9"}, {{'c', {1}, "9"}}},
      {{"+f3", "ii$p1+p2"}, {{'f', {3}, "f3[p1+p2]"}}},
      {{"+F3", "ii"}, {}},
      // Not definition options: recognition stops there.
      {{"-c33", "{1,2}"}, {}},
      {{"-f12", "x"}, {}},
      {{"+s3", "x"}, {}},
      {{"+f3", "ix"}, {}},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    reset_user_functions();
    EXPECT_EQ(recognise(c.parameters), "") << c.parameters[0];
    expect_records(c.records, c.parameters[0]);
  }
}

TEST_F(Definition_Options, MisusesAreRefusedWithTheOptionAsTyped) {
  struct Case {
    Parameter_List parameters;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"-c3", "10", "-c3", "11"}, "Repeated option -c3."},
      {{"+c3"}, "Invalid option +c3."},
      {{"-define", "qq_total", "c3", "-define", "qq_total", "c3"}, "Invalid definition option -define."},
      {{"-define", "exact", "c3"}, "Invalid definition option -define."},
      {{"-define", "qq_x", "c[qq_none]"}, "Invalid definition option -define."},
      {{"-Cdefine", "qq_a"}, "Invalid option -Cdefine."},
      {{"-adefine", "qq_a"}, "Invalid option -adefine."},
      {{"+f3", "i", "+f3", "i"}, "Repeated or related option +f3."},
      {{"-c3"}, "Incomplete option -c3."},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    reset_user_functions();
    EXPECT_EQ(recognise(c.parameters), c.message) << c.parameters[0];
  }
  // When one-slot names of a letter use every digit, -Xdefine has no digit left.
  restore_default_settings();
  Parameter_List all;
  for (char d = 'a'; d <= 'j'; ++d) {
    all.push_back("-cdefine");
    all.push_back(std::string("qq_") + d);
  }
  EXPECT_EQ(recognise(all), "");
  all.push_back("-cdefine");
  all.push_back("qq_k");
  restore_default_settings();
  EXPECT_EQ(recognise(all), "Invalid option -cdefine.");
}

TEST_F(Definition_Options, NamesAndDeclarations) {
  EXPECT_EQ(recognise({"-cdefine", "qq_a", "-cdefine", "qq_b", "+f3", "ii$p1+p2", "+g2", "empty"}), "");
  ASSERT_EQ(Parameters::define_map.count("qq_a"), 1u);
  EXPECT_EQ(Parameters::define_map.at("qq_a").indexes, std::vector<std::int64_t>{0});
  EXPECT_EQ(Parameters::define_map.at("qq_b").indexes, std::vector<std::int64_t>{1});
  EXPECT_EQ(declared_parameter_kinds(USER_INTEGER, 3), (std::vector<uint32_t>{USER_INTEGER, USER_INTEGER}));
  EXPECT_TRUE(user_function_declared(USER_LIST, 2));
  EXPECT_TRUE(declared_parameter_kinds(USER_LIST, 2).empty());
  // Targets: digits and bracketed names, by the letter's rules.
  std::vector<std::int64_t> targets;
  EXPECT_TRUE(parse_definition_target('c', "1[qq_b]", targets, false));
  EXPECT_EQ(targets, (std::vector<std::int64_t>{1, 1}));
  targets.clear();
  EXPECT_FALSE(parse_definition_target('f', "1[qq_b]", targets, false));  // a function has one target
  targets.clear();
  EXPECT_FALSE(parse_definition_target('c', "[q]", targets, false));  // a name has two characters
  targets.clear();
  EXPECT_TRUE(parse_definition_target('r', "", targets, false));
  EXPECT_TRUE(targets.empty());
}
