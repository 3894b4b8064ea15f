#include "option_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "options.h"
#include "output_capture.h"

namespace {

struct Parse_Result {
  Option_Summary summary;
  Parameter_List parameters;
  std::ptrdiff_t stop = 0;  // position where recognition stopped
  std::string error;        // message of a failure, empty on success
};

Parse_Result parse(Parameter_List parameters, bool from_command_file = false, std::int64_t expression_index = -1) {
  Parse_Result result;
  result.parameters = std::move(parameters);
  Parameter_Cursor cursor = result.parameters.begin();
  try {
    parse_options(result.summary, result.parameters, cursor, from_command_file, expression_index);
  } catch (const std::runtime_error& error) {
    result.error = error.what();
  }
  result.stop = cursor - result.parameters.begin();
  return result;
}

class Option_Parser : public Output_Capture {
 protected:
  void SetUp() override {
    restore_default_settings();
    Output_Capture::SetUp();
  }
  void TearDown() override {
    Output_Capture::TearDown();
    restore_default_settings();
  }
};

TEST_F(Option_Parser, RepeatedAndRelatedMessages) {
  struct Case {
    Parameter_List parameters;
    std::string message;
  };
  const Case cases[] = {
      {{"-s", "-s"}, "Repeated option -s."},
      {{"+s", "+statistics"}, "Repeated option +statistics."},
      {{"-histogram", "+h"}, "Repeated or related option +h."},
      {{"-a", "-all"}, "Repeated or related option -all."},
      {{"-x", "-evaluations"}, "Repeated or related option -evaluations."},
      {{"-bursts", "+bursts"}, "Repeated or related option +bursts."},
      {{"+lformat", "-lformat", "-lformat"}, "Repeated or related option -lformat."},
      {{"-lformat", "-lformat"}, "Repeated option -lformat."},
      {{"-plists", "-lists"}, "Repeated option -lists."},
      {{"-lists", "-plists"}, "Repeated or related option -plists."},
      {{"-ra", "x", "-rh", "y"}, "Repeated option -rh."},
      {{"-real_hist", "x", "-ra", "y"}, "Repeated or related option -ra."},
      {{"-odds", "-pscale", "1", "2"}, "Repeated or related option -pscale."},
      {{"-func", "x", "-key", "k"}, "Repeated or related option -key."},
      {{"+mersenne", "7", "-new"}, "Repeated or related option -new."},
      {{"-y", "+mersenne", "7"}, "Repeated or related option +mersenne."},
      {{"-progress", "+progress", "5"}, "Repeated or related option +progress."},
      {{"-nooptimise", "+no"}, "Repeated or related option +no."},
      {{"-date", "+rdate"}, "Repeated or related option +rdate."},
      {{"-sample_file", "a", "+sample_file", "b"}, "Repeated or related option +sample_file."},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    EXPECT_EQ(parse(c.parameters).error, c.message) << c.parameters[0] << " " << c.parameters[1];
  }
}

TEST_F(Option_Parser, ArgumentMessagesNameTheOption) {
  struct Case {
    Parameter_List parameters;
    std::string message;
    std::ptrdiff_t stop;  // the cursor is left on the option
  };
  const Case cases[] = {
      {{"-s", "-wrap"}, "Incomplete option -wrap.", 1},
      {{"+ks", "a"}, "Incomplete option +ks.", 0},
      {{"-wrap", "3000000000"}, "Invalid number 3000000000 in option -wrap.", 0},
      {{"-depth", "-2147483649"}, "Invalid number -2147483649 in option -depth.", 0},
      {{"-epsilon", "1x"}, "Invalid number 1x in option -epsilon.", 0},
      {{"-exact", "-names", "a\\"}, "Invalid escape sequence in option -names.", 1},
      {{"+names", "{1}", "a\\|b"}, "Invalid escape sequence in option +names.", 0},
      {{"+samples", "a%b%c%d%e%f"}, "Invalid string a%b%c%d%e%f in option +samples.", 0},
      {{"-lists_limit", "0"}, "Invalid number 0 in option -lists_limit.", 0},
      {{"+q1", "e"}, "Incomplete option +q1.", 0},
      {{"+func", "t-l"}, "Invalid string t-l in option +func.", 0},
      {{"-key", "%"}, "Invalid keyword % in option -key.", 0},
      {{"-key", "dice&pool|list"}, "Invalid keyword dice&pool|list in option -key.", 0},
      {{"-lkey", std::string(100000, '(') + "list"},
       "Invalid keyword " + std::string(100000, '(') + "list in option -lkey.",
       0},
      {{"-confidence", "nan"}, "Invalid confidence level nan in option -confidence.", 0},
      {{"-graph_scale", "nan"}, "Invalid option -graph_scale.", 0},
      {{"-?", "-s"}, "Invalid option -?.", 0},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    Parse_Result result = parse(c.parameters);
    EXPECT_EQ(result.error, c.message) << c.parameters[0];
    EXPECT_EQ(result.stop, c.stop) << c.parameters[0];
  }
}

TEST_F(Option_Parser, AcceptedArgumentForms) {
  Parse_Result result = parse({"-wrap", " 60", "-depth", "+7", "-epsilon", "1e-3", "-string", "---", "-quantile", "10",
                               "-quantile", "4", "+lists_limit", "5%", "-confidence", "95", "+progress", "20"});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(Parameters::wrap_width, 60u);
  EXPECT_EQ(Parameters::function_depth_limit_, 7);
  EXPECT_DOUBLE_EQ(Parameters::epsilon, 0.001);
  EXPECT_EQ(Parameters::string_text, "---");
  EXPECT_EQ(Parameters::quantiles, (std::vector<std::int64_t>{4, 10}));
  EXPECT_DOUBLE_EQ(Parameters::lists_limit_probability, 0.05);
  EXPECT_NEAR(Parameters::confidence_z, 1.959963985, 1e-8);
  EXPECT_NEAR(Parameters::confidence_alpha, 0.05, 1e-12);
  EXPECT_EQ(Parameters::progress_steps, 20u);
  EXPECT_EQ(result.stop, 18);

  restore_default_settings();
  ASSERT_EQ(parse({"-$"}).error, "");
  EXPECT_EQ(Parameters::progress_steps, 100u);
}

TEST_F(Option_Parser, OptionExpressionRecords) {
  Parse_Result result = parse({"+q2", "e1", "l1", "e2", "empty", "l0", "+rq", "{1.5,,2}", "+chi", "a", "b", "-scale", "s1",
                               "s2", "+mersenne", "7", "-range", "r1", "r2"});
  ASSERT_EQ(result.error, "");
  struct Expected {
    char kind;
    std::vector<std::int64_t> slots;
    std::string text;
  };
  const Expected expected[] = {{'q', {3}, "e1"},  {'q', {4}, "l1"}, {'q', {1}, "e2"}, {'q', {2}, ""},
                               {'q', {0}, "l0"},  {'^', {0}, "1.5"}, {'^', {1}, "0"}, {'^', {2}, "2"},
                               {'o', {0}, "a"},   {'o', {1}, "b"},   {'n', {0}, "s1"}, {'n', {1}, "s2"},
                               {'p', {}, "{7}"},  {'i', {0}, "r1"},  {'i', {1}, "r2"}};
  ASSERT_EQ(Parameters::option_expressions.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Option_Expression& record = Parameters::option_expressions[i];
    EXPECT_EQ(record.kind, expected[i].kind) << i;
    EXPECT_EQ(record.indexes, expected[i].slots) << i;
    EXPECT_EQ(record.text, expected[i].text) << i;
  }
  EXPECT_TRUE(Parameters::use_mersenne_);
  EXPECT_EQ(Parameters::seeds_text, "{7}");
}

TEST_F(Option_Parser, ArrayInitialFormsOnlyWithCount) {
  for (const char* text : {"+q", "-q3", "-qq", "+qx"}) {
    restore_default_settings();
    Parse_Result result = parse({text, "a"});
    EXPECT_EQ(result.error, "") << text;
    EXPECT_EQ(result.stop, 0) << text;  // not an option: it ends recognition
  }
}

TEST_F(Option_Parser, SampleFormats) {
  struct Case {
    std::string argument;
    std::vector<std::string> texts;  // start, separator, end, error, void
  };
  const Case cases[] = {
      {"[,]", {"[", ",", "]", "", ""}},
      {"a%b", {"", "a", "b", "", ""}},
      {"ab", {"", "a", "b", "", ""}},
      {"\\_x\\|", {" ", "x", "\n", "", ""}},
      {"\\_x\\|y", {"", " x\ny", "", "", ""}},
      {"<%,%>%E%V", {"<", ",", ">", "E", "V"}},
      {"1\\%%2", {"", "1%", "2", "", ""}},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    ASSERT_EQ(parse({"+samples", c.argument}).error, "") << c.argument;
    using namespace Parameters;
    EXPECT_EQ((std::vector<std::string>{sample_format_1, sample_format_2, sample_format_3, sample_format_4,
                                        sample_format_5}),
              c.texts)
        << c.argument;
  }
}

TEST_F(Option_Parser, ValueNames) {
  struct Case {
    std::string text;
    std::map<std::int64_t, std::string> names;
    std::map<std::string, std::int64_t> values;
  };
  const Case cases[] = {
      {"a/b/c", {{0, "a"}, {1, "b"}, {2, "c"}}, {{"a", 0}, {"b", 1}, {"c", 2}}},
      {"a-b/c-d/e", {{0, "a"}, {1, "b/c"}, {2, "d/e"}}, {{"a", 0}}},
      {"low mid high", {{0, "low mid high"}}, {}},
      {"x/y/x", {{0, "x"}, {1, "y"}, {2, "x"}}, {{"y", 1}}},
      {"big one,,two\\_b", {{0, "big one"}, {1, ""}, {2, "two b"}}, {{"big_one", 0}, {"two_b", 2}}},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    ASSERT_EQ(parse({"-names", c.text}).error, "") << c.text;
    EXPECT_EQ(Parameters::value_names, c.names) << c.text;
    EXPECT_EQ(Parameters::open_value_names, c.values) << c.text;
  }
}

TEST_F(Option_Parser, SummaryClasses) {
  struct Case {
    Parameter_List parameters;
    // useful_alone, needs_expression, reports_results, needs_count, evaluation_output, count_free,
    // non_status_options, initial_output, saves_state
    std::array<bool, 9> bits;
  };
  const Case cases[] = {
      {{"-s"}, {0, 1, 1, 1, 1, 0, 1, 0, 0}},
      {{"-x"}, {0, 1, 1, 1, 1, 0, 1, 1, 0}},
      {{"-parameters"}, {1, 0, 0, 0, 0, 0, 1, 1, 0}},
      {{"-e"}, {0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {{"-version"}, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
      {{"-flush"}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{"-limits"}, {0, 1, 1, 0, 0, 1, 1, 1, 0}},
      {{"+time"}, {1, 0, 1, 1, 1, 1, 1, 1, 0}},
      {{"-n"}, {0, 1, 1, 1, 0, 1, 1, 1, 0}},
      {{"+new"}, {0, 0, 0, 0, 0, 0, 1, 1, 0}},
      {{"-eval", "x"}, {1, 0, 0, 0, 0, 0, 1, 0, 0}},
      {{"-state_file", "s"}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    restore_default_settings();
    Parse_Result result = parse(c.parameters);
    ASSERT_EQ(result.error, "") << c.parameters[0];
    const Option_Summary& s = result.summary;
    const std::array<bool, 9> bits = {s.useful_alone,      s.needs_expression, s.reports_results,
                                      s.needs_count,       s.evaluation_output, s.count_free,
                                      s.non_status_options, s.initial_output,   s.saves_state};
    EXPECT_EQ(bits, c.bits) << c.parameters[0];
  }
}

TEST_F(Option_Parser, CombinedNullAndExpandedOptions) {
  Parse_Result result = parse({"--help", "3d6"});
  EXPECT_EQ(result.parameters, (Parameter_List{"-h", "-e", "-l", "-p", "3d6"}));
  EXPECT_EQ(result.stop, 4);

  restore_default_settings();
  result = parse({"--a+s", "3d6"});
  EXPECT_EQ(result.parameters, (Parameter_List{"-a", "+s", "3d6"}));
  EXPECT_EQ(result.error, "Repeated or related option +s.");

  restore_default_settings();
  result = parse({"-!", "", "-3"});
  EXPECT_EQ(result.stop, 2);

  restore_default_settings();
  result = parse({"+-", "-s", "+-"});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.stop, 3);

  restore_default_settings();
  result = parse({"-expand", "-y", "+z", "-e"});
  EXPECT_EQ(result.parameters, (Parameter_List{"-expand", "-y", "+z", "-e"}));
  EXPECT_EQ(result.stop, 2);
  EXPECT_TRUE(Parameters::new_seeds);
  EXPECT_EQ(init_short_options().size(), 67u);
}

TEST_F(Option_Parser, ExclusiveFormsAreNotRecognised) {
  Parse_Result result = parse({"-depth", "10", "-nodepth"});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.stop, 2);

  restore_default_settings();
  result = parse({"-stderr", "-stdout"});
  EXPECT_EQ(result.stop, 1);

  restore_default_settings();
  result = parse({"-stdout", "+stderr"});
  EXPECT_EQ(result.stop, 1);
}

TEST_F(Option_Parser, FunctionSearchLetters) {
  ASSERT_EQ(parse({"-rlsfunc", "T*L"}).error, "");
  EXPECT_FALSE(Parameters::func_integer);
  EXPECT_TRUE(Parameters::func_list && Parameters::func_real && Parameters::func_string);
  EXPECT_EQ(Parameters::func_pattern, "t*l");

  restore_default_settings();
  Parse_Result result = parse({"-iikey", "k"});
  EXPECT_EQ(result.stop, 0);  // a letter twice: not this option
}

class Parameter_Files : public Option_Parser {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavrel_param_files_test";
  void SetUp() override {
    Option_Parser::SetUp();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Option_Parser::TearDown();
  }
  std::string file(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
};

TEST_F(Parameter_Files, LinesBecomeParameters) {
  const std::string name = file("p.txt", "-exact\n\n-statistics\r\n-wrap 60\na\tb\n");
  Parse_Result result = parse({"-param_file", name, "x"}, false, 2);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.parameters, (Parameter_List{"-exact", "-statistics", "-wrap 60", "a b", "x"}));
  EXPECT_EQ(result.stop, 2);
  EXPECT_TRUE(Parameters::param_file_used);

  restore_default_settings();
  const std::string empty = file("empty.txt", "");
  result = parse({"-s", "-param_file", empty, "3d6"});
  EXPECT_EQ(result.parameters, (Parameter_List{"-s", "3d6"}));
  EXPECT_EQ(result.stop, 1);
}

TEST_F(Parameter_Files, NestedFilesAndLoops) {
  const std::string inner = file("inner.txt", "-eval\nx\n");
  const std::string outer = file("outer.txt", "-param_file\n" + inner + "\n-eval\ny\n-param_file\n" + inner + "\n");
  Parse_Result result = parse({"-param_file", outer, "-param_file", inner});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(Parameters::eval_texts, (std::vector<std::string>{"x", "y", "x", "x"}));

  restore_default_settings();
  const std::string self = file("self.txt", "-param_file\n" + (dir / "self.txt").string() + "\n");
  EXPECT_EQ(parse({"-param_file", self}).error, "Invalid option -param_file.");

  restore_default_settings();
  const std::string a = (dir / "a.txt").string();
  const std::string b = file("b.txt", "--hs\n-param_file\n" + a + "\n");
  file("a.txt", "-eval\nz\n-param_file\n" + b + "\n");
  EXPECT_EQ(parse({"-param_file", a}).error, "Invalid option -param_file.");
}

TEST_F(Parameter_Files, RefusedWhereItStands) {
  const std::string name = file("p.txt", "-s\n");
  EXPECT_EQ(parse({"-param_file", name}, true).error, "Invalid option -param_file.");
  restore_default_settings();
  EXPECT_EQ(parse({"-param_file", name, "3d6"}, false, 1).error, "Invalid option -param_file.");
  restore_default_settings();
  EXPECT_EQ(parse({"-param_file", name, "-nofiles"}).error, "Invalid option -nofiles.");
  EXPECT_FALSE(Parameters::param_file_used);
}

TEST_F(Option_Parser, ParameterReport) {
  Parameters::parameters = true;
  report_parameters({"-e", "", "-parameters", "--", "-expand", "3d6"}, false);
  EXPECT_EQ(console.str(), "\nParameters: -e 3d6\n");

  restore_default_settings();
  reset_output_streams(console, error, input);
  console.str("");
  Parameters::parameters = Parameters::parameters_plus = true;
  report_parameters({"+parameters", "-e"}, true);
  EXPECT_EQ(console.str(), "\nParameters:\n+parameters -e\n");
}

}  // namespace
