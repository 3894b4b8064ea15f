// The help tables: sizes, the counts that the listings and the keyword searches rely on, the
// rows that other code leans on, and the two name queries.
#include "help_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::map<std::string, int> count_cells(std::span<const Option_Help_Row> rows, const char* Option_Help_Row::*cell) {
  std::map<std::string, int> counts;
  for (const Option_Help_Row& row : rows) ++counts[row.*cell];
  return counts;
}

std::vector<std::string> split_keywords(const char* cell) {
  std::vector<std::string> words;
  std::stringstream stream(cell);
  for (std::string word; std::getline(stream, word, ',');) words.push_back(word);
  return words;
}

const std::vector<std::span<const Function_Help_Row>>& function_tables() {
  static const std::vector<std::span<const Function_Help_Row>> tables = {
      integer_function_help(), list_function_help(), real_function_help(), string_function_help()};
  return tables;
}

std::string entry(const Function_Help_Row& row) { return std::string(row.name) + row.number + row.argument; }

std::string term(const Weighted_Term_Help_Row& row) {
  return std::string(row.name) + row.first + row.first_word + row.second + row.second_word + row.third;
}

TEST(HelpTables, RowCounts) {
  EXPECT_EQ(option_help().size(), 227u);
  EXPECT_EQ(constant_option_help().size(), 31u);
  EXPECT_EQ(short_option_help().size(), 69u);
  EXPECT_EQ(integer_function_help().size(), 843u);
  EXPECT_EQ(list_function_help().size(), 465u);
  EXPECT_EQ(real_function_help().size(), 142u);
  EXPECT_EQ(string_function_help().size(), 74u);
  EXPECT_EQ(weighted_term_help().size(), 24u);
  EXPECT_EQ(list_weighted_term_help().size(), 34u);
  EXPECT_EQ(variable_help().size(), 88u);
  EXPECT_EQ(format_code_help().size(), 140u);
}

TEST(HelpTables, OptionSignsArgumentsAndOrder) {
  const std::map<std::string, int> signs = {{"-", 133}, {"+", 88}, {"-[ilrs]", 2}, {"+[ilrs]", 2},
                                            {"-\xC2\xA7", 1}, {"+\xC2\xA7", 1}};
  EXPECT_EQ(count_cells(option_help(), &Option_Help_Row::sign), signs);
  const std::map<std::string, int> arguments = {{"", 147}, {"(+1)", 67}, {"(+2)", 12}, {"(+3)", 1}};
  EXPECT_EQ(count_cells(option_help(), &Option_Help_Row::argument), arguments);
  const std::map<std::string, int> short_signs = {{"-", 38}, {"+", 31}};
  EXPECT_EQ(count_cells(short_option_help(), &Option_Help_Row::sign), short_signs);
  EXPECT_EQ(count_cells(short_option_help(), &Option_Help_Row::argument)["(+1)"], 13);
  std::set<std::string> names;
  std::string previous;
  for (const Option_Help_Row& row : option_help()) {
    if (row.name != previous) {
      EXPECT_LT(previous, row.name) << "rows of one name stand together in byte order";
      EXPECT_TRUE(names.insert(row.name).second) << row.name;
      EXPECT_EQ(std::string(row.sign).substr(0, 1), "-") << "the - row comes first: " << row.name;
      previous = row.name;
    }
    EXPECT_NE(std::string(row.help), "") << row.name;
  }
  EXPECT_EQ(names.size(), 135u);
  // The short aliases stand in order of their letters, but for the five symbol rows at the end.
  const auto aliases = short_option_help();
  for (std::size_t i = 1; i + 5 < aliases.size(); ++i) {
    EXPECT_LE(std::string(aliases[i - 1].name), std::string(aliases[i].name));
  }
  std::string last_five;
  for (std::size_t i = aliases.size() - 5; i < aliases.size(); ++i) last_five += std::string(aliases[i].sign) + aliases[i].name + " ";
  EXPECT_EQ(last_five, "-% -$ +$ -@ +@ ");
}

TEST(HelpTables, TellingOptionRows) {
  struct Case {
    std::span<const Option_Help_Row> table;
    std::size_t row;
    Option_Help_Row expected;
  };
  const Case cases[] = {
      {option_help(), 0, {"-", "all", "", "-statistics -histogram -cumulative -rcumulative"}},
      {option_help(), 23, {"+", "define", "(+3)", "As -define and also initialise entity."}},
      {option_help(), 24, {"-\xC2\xA7", "define", "(+1)", "Define alternative name for entity of kind \xC2\xA7."}},
      {option_help(), 51, {"-[ilrs]", "func", "(+1)", "Report functions matching name."}},
      {option_help(), 226, {"+", "xpool", "", "Use extra pool."}},
      {constant_option_help(), 15, {"+", "q", "(+2n+1)", "n(expr list) list, initialises array."}},
      {constant_option_help(), 30, {"-", "y$", "(+1)", "Defines string constant y$."}},
      {short_option_help(), 24, {"+", "m", "(+1)", "+mersenne"}},
      {short_option_help(), 68, {"+", "@", "", "+time"}},
  };
  for (const Case& c : cases) {
    const Option_Help_Row& row = c.table[c.row];
    EXPECT_STREQ(row.sign, c.expected.sign) << c.row;
    EXPECT_STREQ(row.name, c.expected.name) << c.row;
    EXPECT_STREQ(row.argument, c.expected.argument) << c.row;
    EXPECT_STREQ(row.help, c.expected.help) << c.row;
  }
  // Widths in bytes and in characters differ for the kind-letter define row.
  EXPECT_EQ(std::string(option_help()[24].sign).size() + std::string(option_help()[24].name).size(), 9u);
}

TEST(HelpTables, FunctionNumberParts) {
  const std::vector<std::map<std::string, int>> expected = {
      {{"", 590}, {"$", 114}, {"$\xC2\xA7", 77}, {"$..$", 25}, {"[i]", 34}, {"[i][j]", 2}, {"$[i]", 1}},
      {{"", 304}, {"$", 18}, {"$\xC2\xA7", 2}, {"$..$", 21}, {"[i]", 98}, {"[i][j]", 19}, {"$[i]", 2}, {"$\xC2\xA7[i]", 1}},
      {{"", 134}, {"$..$", 6}, {"[i]", 2}},
      {{"", 65}, {"$..$", 4}, {"[i]", 5}},
  };
  for (std::size_t t = 0; t < 4; ++t) {
    std::map<std::string, int> counts;
    std::set<std::string> names;
    for (const Function_Help_Row& row : function_tables()[t]) {
      ++counts[row.number];
      EXPECT_TRUE(names.insert(row.name).second) << "a name stands once in a table: " << row.name;
      EXPECT_EQ(std::string(row.name).find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos);
      EXPECT_EQ(row.argument[0], '(') << row.name;
      EXPECT_NE(std::string(row.help), "") << row.name;
    }
    EXPECT_EQ(counts, expected[t]) << "table " << t;
  }
}

TEST(HelpTables, KeywordTotalsAndVocabulary) {
  const std::map<std::string, int> expected = {
      {"analysis", 30}, {"arithmetic", 243}, {"array", 224},      {"bits", 16},       {"combination", 46},
      {"compare", 350}, {"constant", 62},    {"convert", 19},     {"count", 132},     {"dice", 39},
      {"distribution", 56}, {"element", 101}, {"error", 31},      {"format", 18},     {"grid", 15},
      {"input", 16},    {"join", 13},        {"list", 928},       {"logical", 174},   {"loop", 189},
      {"map", 21},      {"markov", 24},      {"maths", 155},      {"matrix", 85},     {"number", 152},
      {"output", 80},   {"partition", 20},   {"pattern", 5},      {"permutation", 83}, {"pool", 56},
      {"queue", 27},    {"random", 189},     {"range", 150},      {"rational", 113},  {"real", 224},
      {"results", 82},  {"reverse", 36},     {"search", 88},      {"select", 47},     {"sequence", 13},
      {"sort", 58},     {"split", 6},        {"statistics", 29},  {"string", 105},    {"table", 18},
      {"time", 5},      {"tristate", 13},    {"variable", 280},   {"variadic", 46},   {"weighted", 58}};
  std::map<std::string, int> totals;
  auto count_cell = [&](const char* cell, const std::string& row) {
    const std::vector<std::string> words = split_keywords(cell);
    EXPECT_FALSE(words.empty()) << row;
    for (const std::string& word : std::set<std::string>(words.begin(), words.end())) {
      EXPECT_TRUE(expected.count(word)) << "keyword outside the vocabulary: " << word << " in " << row;
      ++totals[word];
    }
  };
  for (const auto& table : function_tables()) {
    for (const Function_Help_Row& row : table) count_cell(row.keywords, entry(row));
  }
  for (const auto& table : {weighted_term_help(), list_weighted_term_help()}) {
    for (const Weighted_Term_Help_Row& row : table) count_cell(row.keywords, term(row));
  }
  EXPECT_EQ(totals, expected);
  EXPECT_EQ(expected.size(), 50u);
}

TEST(HelpTables, TellingFunctionAndTermRows) {
  struct Case {
    std::span<const Function_Help_Row> table;
    const char* entry;
    const char* help;
    const char* keywords;
  };
  const Case cases[] = {
      {integer_function_help(), "abs(i)", "Returns i if i >= 0, -i if i < 0.", "arithmetic"},
      {integer_function_help(), "avalue$(i)", "Returns a$\xC2\xA7:=i for unused \xC2\xA7 without changing r\xC2\xA7.",
       "compare,list,variable"},
      {integer_function_help(), "vloop$\xC2\xA7(i)", "Returns last i, r\xC2\xA7 = 0...s$-1: i, r\xC2\xA7 = s$.",
       "list,loop,variable"},
      {integer_function_help(), "xwhile[i](j,k,m)", "j,repeat k,j until !j or i-th repeat, returns k or m.",
       "loop,number"},
      {integer_function_help(), "qdelta()", nullptr, "array,arithmetic"},
      {list_function_help(), "vurn$\xC2\xA7(v,i)", "Draws ball r\xC2\xA7 from urn v$, adding v until empty or i.",
       "arithmetic,distribution,list,loop,random"},
      {list_function_help(), "sort(v)", nullptr, "list,sort,permutation"},
      {list_function_help(), "zget(v,w)", "Returns list w[v[i]] or 0 for i=0...size(v)-1.", "element,list"},
      {real_function_help(), "xuniform()", "Returns sample from uniform distribution U[0,1].", "random,real"},
      {string_function_help(), "cjoin[i](s)", "Join from l = 0...i-sign(i): s.",
       "constant,join,loop,number,string,variable"},
      {string_function_help(), "xswitch(i,s...)", "Returns argument i of s... or empty.", "number,string,variadic"},
  };
  for (const Case& c : cases) {
    const Function_Help_Row* found = nullptr;
    for (const Function_Help_Row& row : c.table) {
      if (entry(row) == c.entry) found = &row;
    }
    ASSERT_NE(found, nullptr) << c.entry;
    if (c.help) {
      EXPECT_STREQ(found->help, c.help) << c.entry;
    }
    EXPECT_STREQ(found->keywords, c.keywords) << c.entry;
  }
  // Families list their comparison suffixes in the order eq, ne, lt, le, gt, ge; a few rows
  // stand out of alphabetical place.
  std::string order;
  for (const Function_Help_Row& row : integer_function_help()) {
    const std::string name = row.name;
    if (name.rfind("all_", 0) == 0) order += name.substr(4) + " ";
  }
  EXPECT_EQ(order, "and eq ne lt le gt ge or range ");
  const auto integers = integer_function_help();
  EXPECT_STREQ(integers[integers.size() - 1].name, "zget");
  std::string around_xlog;
  for (std::size_t i = 1; i < integers.size(); ++i) {
    if (std::string(integers[i].name) == "xlog") around_xlog = std::string(integers[i - 1].name) + " " + integers[i + 1].name;
  }
  EXPECT_EQ(around_xlog, "vlcount vloop");
  // Results with an exact form name loop twice in their keyword cell.
  for (const Function_Help_Row& row : integers) {
    if (std::string(row.name) == "results_xsum") {
      const std::vector<std::string> words = split_keywords(row.keywords);
      EXPECT_EQ(std::count(words.begin(), words.end(), "loop"), 2);
    }
  }
  const Weighted_Term_Help_Row& binom = weighted_term_help()[0];
  EXPECT_EQ(term(binom), "binom_dist[i]from[j]in[k]");
  EXPECT_STREQ(binom.help, "Weighted binomial(i,j,k).");
  EXPECT_EQ(term(weighted_term_help()[4]), "pool_fset[i]");
  const Weighted_Term_Help_Row& last = list_weighted_term_help()[33];
  EXPECT_EQ(term(last), "xpattern_dist[i]by[v]");
  EXPECT_STREQ(last.keywords, "distribution,list,pattern,random,weighted");
  EXPECT_EQ(term(list_weighted_term_help()[30]), "xmulti_combine[i]of[j]by[v]");
}

TEST(HelpTables, VariableAndCodeRows) {
  std::map<std::string, int> types;
  for (const Variable_Help_Row& row : variable_help()) {
    ++types[row.type];
    EXPECT_EQ(std::string(row.pattern).size(), 12u) << row.pattern;
  }
  const std::map<std::string, int> expected = {{"Integer", 52}, {"List   ", 22}, {"Real   ", 8}, {"String ", 6}};
  EXPECT_EQ(types, expected);
  const Variable_Help_Row& ll = variable_help()[29];
  EXPECT_STREQ(ll.pattern, "ll          ");
  EXPECT_STREQ(ll.kind, "variable constant");
  EXPECT_STREQ(ll.meaning, "(loop)");
  EXPECT_STREQ(variable_help()[87].meaning, "real array element r$%rqsize");
  struct Code_Case {
    std::size_t row;
    const char* code;
    const char* description;
  };
  const Code_Case codes[] = {
      {1, "%^", "The character '."},
      {2, "%*", "The character \"."},
      {4, "%|", "A new line character."},
      {103, "%t$", "The value of the string variable v$."},
      {114, "%\"string\"", "string, with % treated as that character."},
      {124, "%!\xC2\xA7" "1\xC2\xA7" "1field", nullptr},
      {125, "%?\xC2\xA7" "1!\xC2\xA7" "2xfield1field2", "exact mode ? field1 : field2, modified \xC2\xA7" "1/\xC2\xA7" "2 (&|^=)."},
      {135, "%@\xC2\xA7<>[expr]", "expr each j a result, combine \xC2\xA7 (=lu&|!)."},
      {139, "%@\xC2\xA7<<list>>[expr]", nullptr},
  };
  for (const Code_Case& c : codes) {
    EXPECT_STREQ(format_code_help()[c.row].code, c.code) << c.row;
    if (c.description) {
      EXPECT_STREQ(format_code_help()[c.row].description, c.description) << c.row;
    }
  }
  for (const Format_Code_Help_Row& row : format_code_help()) EXPECT_NE(std::string(row.description), "") << row.code;
}

TEST(HelpTables, NameQueries) {
  for (const char* name : {"exact", "func", "all", "define", "key", "xpool"}) EXPECT_TRUE(is_option_name(name)) << name;
  for (const char* name : {"ifunc", "e", "b$", "-all", "", "q"}) EXPECT_FALSE(is_option_name(name)) << name;
  for (const char* name : {"from", "by", "in", "of", "to", "weight", "while", "max", "rand", "select", "d", "dz",
                           "abs", "binom_dist", "", "xswitch", "acosh", "table_xsmat", "xpattern_dist", "pool_fset"}) {
    EXPECT_TRUE(is_builtin_name(name)) << name;
  }
  for (const char* name : {"new_total", "nn", "abss", "binom", "k", "[i]"}) EXPECT_FALSE(is_builtin_name(name)) << name;
  // Every function name and every connecting word is a built-in name.
  for (const auto& table : function_tables()) {
    for (const Function_Help_Row& row : table) EXPECT_TRUE(is_builtin_name(row.name)) << row.name;
  }
  for (const Weighted_Term_Help_Row& row : list_weighted_term_help()) {
    EXPECT_TRUE(is_builtin_name(row.first_word) && is_builtin_name(row.second_word)) << term(row);
  }
}

}  // namespace
