// Parser foundations: contexts and trace, matching, lexical rules, names and the shared rules.
#include "parse_utils.h"

#include <functional>
#include <stdexcept>

#include "output_capture.h"
#include "parse_integer.h"
#include "standin_grammar_entries.h"
#include "storage.h"

namespace {

class Parser : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    make_entry_context(entry, false, MAIN_CONTEXT);
    Parameters::define_map.clear();
    Parameters::open_value_names.clear();
    clear_stores();
  }
  void TearDown() override {
    Parameters::define_map.clear();
    Parameters::open_value_names.clear();
    clear_stores();
    parse_trace = false;
    Output_Capture::TearDown();
  }
  void define(const std::string& name, char letter, std::vector<int64_t> digits) {
    Parameters::define_map[name] = Define_Entry{letter, std::move(digits)};
  }
  Rule_Context entry;
};

std::string failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

std::vector<int64_t> values(const std::vector<Expr_Ptr>& nodes) {
  std::vector<int64_t> result;
  for (const auto& node : nodes) result.push_back(node->evaluate());
  return result;
}

// ---- Contexts and trace ----

TEST_F(Parser, EntryContextsTakeThePermissionsOfTheirKind) {
  Rule_Context c;
  EXPECT_FALSE(make_entry_context(c, false, CONSTANT_CONTEXT));
  EXPECT_FALSE(c.not_constant_ || c.random_ || c.write_);
  EXPECT_TRUE(make_entry_context(c, false, FILTER_CONTEXT));
  EXPECT_TRUE(c.filter_ && c.semi_pure_ && c.not_constant_);
  EXPECT_FALSE(c.random_ || c.write_ || c.impure_);
  EXPECT_TRUE(make_entry_context(c, false, USER_FUNCTION_CONTEXT));
  EXPECT_TRUE(c.user_function_ && c.impure_ && c.write_ && c.random_);
  make_context_repure(c = Rule_Context{});
  EXPECT_TRUE(c.write_ && c.semi_pure_ && c.random_);
}

TEST_F(Parser, TraceLinesAndDepth) {
  make_entry_context(entry, true, MAIN_CONTEXT);
  {
    Rule_Scope outer(&entry, "full-expression", "5+x");
    Rule_Scope inner(outer.context(), "digit", "5+x");
    Rule_Scope in_context("constant-suffix", "", CONSTANT_CONTEXT);
    EXPECT_EQ(parse_depth, 3u);
  }
  EXPECT_EQ(parse_depth, 0u);
  EXPECT_EQ(console.str(), "full-expression: 5+x\n digit: 5+x\n  constant-suffix:\n");
  // Nothing under a quiet context, but a rule entered in a context of its own is traced.
  console.str("");
  Rule_Context quiet;
  quiet_context(quiet);
  {
    Rule_Scope hidden(&quiet, "digit", "1");
    EXPECT_EQ(parse_depth, 0u);
    Rule_Scope shown("max-suffix", "1", CONSTANT_CONTEXT);
  }
  EXPECT_EQ(console.str(), "max-suffix: 1\n");
}

// A rule that nests once per opening bracket.
Expr_Ptr nested_rule(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "primary", input);
  if (match_prefix(input, "(")) {
    Expr_Ptr inner = nested_rule(input, rule.context());
    expect_prefix(input, ")");
    return inner;
  }
  return std::make_unique<Constant_Expr>(parse_unsigned_number(input, rule.context()));
}

TEST_F(Parser, DeepNestingFailsWithAMessageAndRestoresTheDepth) {
  Parse_Input input(std::string(100000, '(') + "1");
  EXPECT_EQ(failure([&] { nested_rule(input, &entry); }), "Expression too deeply nested.");
  EXPECT_EQ(parse_depth, 0u);
  Parse_Input modest(std::string(100, '(') + "1" + std::string(100, ')'));
  EXPECT_EQ(nested_rule(modest, &entry)->evaluate(), 1);
  Parse_Input unclosed("(1+");
  EXPECT_EQ(failure([&] { nested_rule(unclosed, &entry); }), "Missing )");
  EXPECT_EQ(parse_depth, 0u);
}

// ---- Matching ----

TEST_F(Parser, MatchPrefixFollowsTheWordBoundaryRule) {
  struct Case {
    const char* input;
    const char* text;
    bool matched;
    const char* rest;
  } cases[] = {
      {"count_diff(x)", "count", false, "count_diff(x)"}, {"count(x)", "count", true, "(x)"},
      {"tail3", "tail", true, "3"},                       {"x_", "x", false, "x_"},
      {"x", "x", true, ""},                               {"<<", "<", true, "<"},
      {"counter", "count", false, "counter"},             {"((", "(", true, "("},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    EXPECT_EQ(match_prefix(input, c.text), c.matched) << c.input;
    EXPECT_EQ(input, c.rest);
  }
  EXPECT_TRUE(starts_with("<<3", "<<"));
}

TEST_F(Parser, ExpectPrefixMessages) {
  struct Case {
    const char* input;
    const char* text;
    const char* message;
  } cases[] = {
      {"abc)", ")", "Unexpected name abc."}, {"_a", ")", "Unexpected name _a."}, {"+1", ")", "Missing )"},
      {"", ")", "Missing )"},                {"xyz", "while", "Missing while"},  {"x", "", "no failure"},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    EXPECT_EQ(failure([&] { expect_prefix(input, c.text); }), c.message) << c.input;
  }
}

TEST_F(Parser, FinishingTerms) {
  Parse_Input input("x");
  EXPECT_EQ(failure([&] { finish_term(nullptr, input, "]"); }), "Invalid term.");
  EXPECT_EQ(failure([&] { finish_list_term(nullptr, input, nullptr); }), "Invalid list term.");
  const Expr_Ptr node = std::make_unique<Constant_Expr>(1);
  EXPECT_EQ(failure([&] { finish_term(node, input, "]"); }), "Missing ]");
  input = ":1";
  finish_any_term(Any_Expression(std::make_unique<Constant_Expr>(2)), input, ":");
  EXPECT_EQ(input, "1");
}

TEST_F(Parser, DigitSequences) {
  std::vector<uint64_t> digits;
  Parse_Input input("121");
  EXPECT_EQ(failure([&] { parse_digit_suffix_sequence(input, 'u', digits, false, true, &entry); }),
            "Invalid digit suffix.");
  digits.clear();
  input = "1231";
  EXPECT_FALSE(parse_digit_suffix_sequence(input, 'u', digits, false, false, &entry));
  EXPECT_TRUE(digits.empty());
  EXPECT_EQ(input, "1231");
  EXPECT_TRUE(parse_digit_suffix_sequence(input, 'u', digits, true, false, &entry));
  EXPECT_EQ(digits, (std::vector<uint64_t>{1, 2, 3, 1}));
}

// ---- Lexical rules ----

TEST_F(Parser, UnsignedNumbers) {
  struct Case {
    const char* input;
    int64_t value;
    const char* rest;
  } cases[] = {
      {"9223372036854775807", 9223372036854775807, ""}, {"_1", -1, "_1"},   {"1_2_3", 123, ""},
      {"12__", 12, "__"},                               {"2_+", 2, "+"},    {"007x", 7, "x"},
      {"1__2", 1, "__2"},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    EXPECT_EQ(parse_unsigned_number(input, &entry), c.value) << c.input;
    EXPECT_EQ(input, c.rest);
  }
  Parse_Input over("9223372036854775808");
  EXPECT_EQ(failure([&] { parse_unsigned_number(over, &entry); }), "Invalid number.");
}

TEST_F(Parser, NumberSuffixes) {
  struct Case {
    const char* input;
    bool with_sign;
    int64_t value;  // -2 for the failure "Invalid number."
  } cases[] = {
      {"[-0]", true, 0},   {"[+7]", true, 7},   {"[-3]", true, -3}, {"3", true, 3},
      {"x", true, NO_NUMBER_SUFFIX}, {"[]", true, -2}, {"[7", true, -2}, {"[-]", true, -2},
      {"9223372036854775807", true, -2},        {"[5]", false, 5},  {"[x]", false, -2},
      {"x", false, -1},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    auto parse = [&] { return c.with_sign ? parse_number_suffix(input, &entry) : parse_unsigned_suffix(input, &entry); };
    if (c.value == -2)
      EXPECT_EQ(failure([&] { parse(); }), "Invalid number.") << c.input;
    else
      EXPECT_EQ(parse(), c.value) << c.input;
  }
}

TEST_F(Parser, DigitSuffixesAndAlternativeNames) {
  Parse_Input input("56");
  EXPECT_EQ(parse_digit_suffix(input, 'r', &entry, false), 5u);
  EXPECT_EQ(input, "6");
  input = "[x]";
  EXPECT_EQ(parse_digit_suffix(input, 'r', &entry, false), NO_DIGIT);  // no alternative names yet
  EXPECT_EQ(input, "[x]");
  input = "1";
  EXPECT_EQ(parse_double_digit_suffix(input, 'a', &entry), std::make_pair(uint64_t{1}, NO_DIGIT));
  input = "";
  EXPECT_EQ(parse_double_digit_suffix(input, 'a', &entry), std::make_pair(NO_DIGIT, NO_DIGIT));

  define("x", 'a', {3, 4});
  define("y", 's', {3});
  define("z", 'r', {7});
  struct Case {
    const char* input;
    uint64_t first, second;
  } cases[] = {{"[x]", 3, 4}, {"[y]5", 3, 5}, {"[y]", 3, 10}, {"12", 1, 2}};
  for (const Case& c : cases) {
    input = c.input;
    EXPECT_EQ(parse_double_digit_suffix(input, 'a', &entry), std::make_pair(c.first, c.second)) << c.input;
  }
  input = "[z]";
  EXPECT_EQ(failure([&] { parse_double_digit_suffix(input, 'a', &entry); }), "Invalid name.");
  input = "[z]";
  EXPECT_EQ(parse_digit_suffix(input, 'r', &entry, false), 7u);
  input = "[x]";
  EXPECT_EQ(parse_digit_suffix(input, 'r', &entry, false), 4u);  // r takes an entity's second digit
  input = "[5]";
  EXPECT_EQ(failure([&] { parse_digit_suffix(input, 'r', &entry, false); }), "Invalid name.");
  input = "[z";
  EXPECT_EQ(failure([&] { parse_digit_suffix(input, 'r', &entry, false); }), "Missing ]");
}

TEST_F(Parser, Directions) {
  struct Case {
    const char* input;
    uint64_t mask;
    const char* rest;
  } cases[] = {
      {"west", 8, ""}, {"wes", 14, ""},  {"sn_", 0, "sn_"},         {"east2", 2, "2"}, {"south", 4, ""},
      {"ne", 3, ""},   {"news", 15, ""}, {"nw2", 9, "2"},           {"nn", 0, "nn"},   {"nx", 0, "nx"},
      {"northeast", 0, "northeast"},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    EXPECT_EQ(parse_directions(input, &entry), c.mask) << c.input;
    EXPECT_EQ(input, c.rest);
  }
}

// ---- Names ----

Name_Rules all_rules() {
  Name_Rules rules;
  rules.singleton = parse_digit_suffix;
  rules.doubleton = parse_double_digit_suffix;
  rules.sequence = parse_digit_suffix_sequence;
  rules.number_suffix = parse_unsigned_suffix;
  rules.resolver = parse_alternative_name;
  return rules;
}

TEST_F(Parser, VariableNames) {
  const Letter_Sets integer{"", "i|", "zt", "j", ""};
  const Letter_Sets list{"vr", "w", "v", "", ""};
  struct Case {
    const Letter_Sets* sets;
    const char* input;
    char letter;
    std::vector<uint64_t> digits;
    const char* rest;
  } cases[] = {
      {&integer, "t5", 't', {5}, ""},      {&integer, "t56", 0, {}, "t56"}, {&integer, "j", 'j', {}, ""},
      {&integer, "t", 0, {}, "t"},         {&integer, "i12+", 'i', {1, 2}, "+"},
      {&integer, "i123", 0, {}, "i123"},   {&list, "r1", 0, {}, "r1"},      {&list, "r12", 'r', {1, 2}, ""},
      {&list, "v3", 'v', {3}, ""},         {&integer, "total", 0, {}, "total"},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    std::vector<uint64_t> digits;
    const Parsed_Name name = parse_variable_name(input, all_rules(), digits, true, false, *c.sets, false, &entry);
    EXPECT_EQ(name.letter, c.letter) << c.input;
    EXPECT_EQ(input, c.rest) << c.input;
    if (c.letter) {
      EXPECT_EQ(digits, c.digits) << c.input;
    }
  }
  Parse_Input empty;
  std::vector<uint64_t> digits;
  EXPECT_EQ(parse_variable_name(empty, all_rules(), digits, false, false, integer, false, &entry).number, -1);
}

TEST_F(Parser, WordsStandForNamesAndValues) {
  const Letter_Sets sets{"", "", "r", "", ""};
  define("count", 'r', {3});
  Parse_Input input("count+1");
  std::vector<uint64_t> digits;
  Parsed_Name name = parse_variable_name(input, all_rules(), digits, false, false, sets, false, &entry);
  EXPECT_EQ(name.letter, 'r');
  EXPECT_EQ(digits, std::vector<uint64_t>{3});
  EXPECT_EQ(input, "+1");
  // Not under a quiet context, and not for an entity of another letter or without a letter.
  Rule_Context quiet;
  quiet_context(quiet);
  input = "count+1";
  EXPECT_EQ(parse_variable_name(input, all_rules(), digits, false, false, sets, false, &quiet).letter, 0);
  EXPECT_EQ(input, "count+1");
  define("count", 'a', {3});
  Parameters::define_map["count"] = Define_Entry{'a', {3}};
  EXPECT_EQ(parse_variable_name(input, all_rules(), digits, false, false, sets, false, &entry).letter, 0);
  Parameters::define_map["count"] = Define_Entry{0, {3}};
  EXPECT_EQ(parse_variable_name(input, all_rules(), digits, false, false, sets, false, &entry).letter, 0);
  EXPECT_EQ(input, "count+1");
  Parameters::open_value_names["high"] = 42;
  input = "high";
  name = parse_variable_name(input, all_rules(), digits, false, false, sets, true, &entry);
  EXPECT_EQ(name.letter, '*');
  EXPECT_EQ(name.number, 42);
  input = "t7";
  EXPECT_EQ(parse_letter_digit(input, "bty", &entry).number, 7);
  input = "q7";
  EXPECT_EQ(parse_letter_digit(input, "bty", &entry).number, 10);
}

// ---- Shared rules ----

TEST_F(Parser, SequencesFillLeftOutPlacesWithZero) {
  std::vector<Expr_Ptr> nodes;
  Parse_Input input("1,,3");
  parse_expr_sequence(input, nodes, &entry);
  EXPECT_EQ(values(nodes), (std::vector<int64_t>{1, 0, 3}));
  nodes.clear();
  input = "2,";
  parse_expr_sequence(input, nodes, &entry);
  EXPECT_EQ(values(nodes), (std::vector<int64_t>{2, 0}));
  std::vector<String_Ptr> strings;
  input = ",";
  parse_string_sequence(input, strings, &entry);
  EXPECT_EQ(strings.size(), 2u);
}

TEST_F(Parser, BracedLists) {
  define_integer_constant(1, 2);
  define_integer_constant(2, -1);
  struct Case {
    const char* input;
    std::vector<int64_t> elements;
    const char* message;
  } cases[] = {
      {"{1,<3>2}", {1, 2, 2, 2}, nullptr},
      {"{<<3>>7}", {7, 7, 7}, nullptr},
      {"{<c1>5}", {5, 5}, nullptr},
      {"{{1,2},{3,4}}", {1, 2, 3, 4}, nullptr},
      {"{<2>1,{3,4}}", {1, 1, 3, 4}, nullptr},
      {"{}", {0}, nullptr},
      {"{<c2>5}", {}, "Invalid list."},
      {"{{1},{2,3}}", {}, "Invalid list."},
      {"{{1,2},5}", {}, "Invalid list."},
      {"{5,{1}}", {}, "Invalid list."},
      {"{<0>5}", {}, "Invalid list."},
      {"{1,2", {}, "Missing }"},
      {"{<2 1}", {}, "Missing >"},
      {"{<<>>1}", {}, "Invalid number."},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    std::vector<Expr_Ptr> nodes;
    if (c.message) {
      EXPECT_EQ(failure([&] { parse_braced_list(input, nodes, &entry); }), c.message) << c.input;
    } else {
      EXPECT_TRUE(parse_braced_list(input, nodes, &entry));
      EXPECT_EQ(values(nodes), c.elements) << c.input;
    }
  }
  Parse_Input input("{1,2}");
  const List_Ptr list = parse_braced_list_expr(input, &entry);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
  input = "5";
  EXPECT_FALSE(parse_braced_list_expr(input, &entry));
  EXPECT_EQ(parse_depth, 0u);
}

TEST_F(Parser, ConstantSuffixes) {
  struct Case {
    const char* input;
    bool optional, negative, zero, fourth;
    int64_t value;
    const char* message;
  } cases[] = {
      {"3", false, false, false, false, 3, nullptr},
      {"[2]", false, false, false, false, 2, nullptr},
      {"", true, false, true, false, -1, nullptr},
      {"", true, true, true, false, 0, nullptr},
      {"", true, false, true, true, 0, nullptr},
      {"", false, false, true, false, 0, "Invalid constant."},
      {"0", false, false, false, true, 0, "Invalid constant."},
      {"0", false, false, true, false, 0, nullptr},
      {"[0]", false, false, false, false, 0, "Invalid constant."},
      {"[0]", false, false, true, true, 0, nullptr},
      {"[]", false, false, false, false, 0, "Invalid suffix."},
      {"[2", false, false, false, false, 0, "Missing ]"},
  };
  for (const Case& c : cases) {
    Parse_Input input(c.input);
    auto parse = [&] { return parse_constant_suffix(input, c.optional, c.negative, c.zero, c.fourth, &entry); };
    if (c.message)
      EXPECT_EQ(failure([&] { parse(); }), c.message) << c.input;
    else
      EXPECT_EQ(parse().value, c.value) << c.input;
  }
  Parse_Input input("max3");
  EXPECT_EQ(parse_max_suffix(input, &entry), 3);
  input = "maxi";
  EXPECT_EQ(parse_max_suffix(input, &entry), 0);
  EXPECT_EQ(input, "maxi");
}

TEST_F(Parser, BracketedTermsAndRightOperands) {
  Parse_Input input("~i[4]");
  EXPECT_EQ(parse_bracketed_term(input, &entry).expr_->evaluate(), 4);
  input = "~x[1]";
  EXPECT_TRUE(parse_bracketed_term(input, &entry).empty());
  EXPECT_EQ(input, "~x[1]");
  input = "~l[]";
  EXPECT_EQ(failure([&] { parse_bracketed_term(input, &entry); }), "Invalid list term.");
  input = "~i[1";
  EXPECT_EQ(failure([&] { parse_bracketed_term(input, &entry); }), "Missing ]");

  const Expr_Builder keep_left = [](Expr_Ptr left, Expr_Ptr) { return left; };
  input = "";
  EXPECT_EQ(failure([&] { parse_right_operand(input, &entry, parse_expression, std::make_unique<Constant_Expr>(5), keep_left); }),
            "Invalid term.");
  input = "6";
  EXPECT_EQ(parse_right_operand(input, &entry, parse_expression, nullptr, keep_left)->evaluate(), 6);
}

}  // namespace
