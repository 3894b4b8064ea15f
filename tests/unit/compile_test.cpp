// Compiling expression texts through the whole-input entry: precedence, conditionals,
// statement sequences, constant definitions, built-in calls, dice, normalisation and the error
// report with the position where parsing stopped.
#include "compile.h"

#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "expr_main_conditional.h"
#include "expr_random.h"
#include "expr_side.h"
#include "output_capture.h"
#include "parse_integer.h"
#include "parse_test_support.h"
#include "storage.h"
#include "thrown_message.h"

namespace {

class Compile : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    clear_stores();
    Parameters::trace = Parameters::trace_plus = Parameters::parse = Parameters::parse_plus = false;
    Parameters::exact = false;
  }
  void TearDown() override {
    clear_stores();
    Output_Capture::TearDown();
  }

  static Compile_Result compile(const std::string& text, Context_Kind kind = MAIN_CONTEXT,
                                Parse_Entry entry = parse_full_expression_entry) {
    Compile_Result result;
    compile_expression(result, text, entry, "Expression", kind == MAIN_CONTEXT ? "expression" : "number", kind);
    return result;
  }
  static int64_t value(const std::string& text) { return compile(text).root->evaluate(); }
  static std::string failure(const std::string& text, Context_Kind kind = MAIN_CONTEXT,
                             Parse_Entry entry = parse_full_expression_entry) {
    try {
      compile(text, kind, entry);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no failure";
  }
  static std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }
  // The tree as the parser builds it, before any optimisation.
  static Expr_Ptr parsed(const std::string& text) { return parsed_expression(text); }
};

TEST_F(Compile, IntegerExpressionsEvaluate) {
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"8-3-2", 3},          {"2+3*4", 14},          {"(2+3)*4", 20},       {"1<2<3", 1},
      {"3>2>1", 0},          {"1<=>2", -1},          {"7%4*2", 6},          {"-5", -5},
      {"--5", 5},            {"!!3", 1},             {"+4", 4},             {"1 + 2", 3},
      {"1?2:3", 2},          {"0?2:3", 3},           {"0?2:0?3:4", 4},      {"1?2;5:3", 5},
      {"0?:7", 7},           {"3?:7", 3},            {"0??7", 0},           {"3??7", 7},
      {"1?5:(1/0)", 5},      {"'Title';3*4", 12},    {"1;2", 2},            {"  ", 0},
      {"c1:=c2:=7;c1*c2", 49}, {"c4:=2+3", 0},       {"s3:=4;s3", 4},       {"sum{1,2,3}", 6},
      {"sum{<3>2}", 6},      {"size{4,5}", 2},       {"do_sum3(2)", 6},     {"do_sum[-3](2)", 6},
      {"return1(5,6)", 6},   {"return(,)", 0},       {"return(7)", 7},      {"abs(-4)", 4},
      {"abs", 0},            {"0d6", 0},             {"ABS(-2)", 2},
  };
  for (const auto& c : cases) {
    clear_stores();
    EXPECT_EQ(value(c.text), c.value) << c.text;
  }
}

TEST_F(Compile, ConstantDefinitionsTakeEffectAtOnce) {
  compile("c1:=c2:=7");
  EXPECT_EQ(integer_constants_[1], 7);
  EXPECT_EQ(integer_constants_[2], 7);
  EXPECT_EQ(integer_constants_defined_, 0b110u);
  EXPECT_EQ(list_variables_[3].size(), 0u);
  compile("s3:=4");
  EXPECT_EQ(list_variables_[3].size(), 4u);
}

TEST_F(Compile, FailuresNameTheirCause) {
  const struct {
    const char* text;
    const char* first_line;
  } cases[] = {
      {"1?2", "Invalid expression: Missing :"},
      {"1?2:", "Invalid expression: Invalid term."},
      {"5-", "Invalid expression: Invalid term."},
      {"-", "Invalid expression: Invalid term."},
      {"(1", "Invalid expression: Missing )"},
      {"()", "Invalid expression: Invalid term."},
      {"1;", "Invalid expression: Invalid term."},
      {"'Title'", "Invalid expression: Missing ;"},
      {"'Title'abs", "Invalid expression: Unexpected name abs."},
      {"c3", "Invalid expression: Invalid constant c3."},
      {"s2", "Invalid expression: Unknown or invalid list v2 length."},
      {"c1:=", "Invalid expression: Invalid constant."},
      {"return2(5,6)", "Invalid expression: Invalid constant."},
      {"return", "Invalid expression: Missing ("},
      {"do_sum(d6)", "Invalid expression: Invalid constant."},
      {"abs(1,2)", "Invalid expression: Missing )"},
      {"1|", "Invalid expression: Invalid term."},
      {"2?<", "Invalid expression: Invalid term."},
      {"3@", "Invalid expression: Invalid term."},
      {"e12", "Invalid expression: Unknown or invalid list v1 length."},
      {"r1:=2", "Invalid expression: Operator := is not available yet."},
      {"12 34", "Invalid expression: Invalid space."},
      {"1\x01", "Invalid expression: Invalid character."},
      {"2*3 )", "Invalid expression: Expression is unused from here."},
  };
  for (const auto& c : cases) EXPECT_EQ(first_line(failure(c.text)), c.first_line) << c.text;
  EXPECT_EQ(failure(""), "Empty expression.");
}

// Built-ins whose nodes are not available yet are refused by name, at the name, wherever their
// purity class is open; where it is closed the name is not recognised as a built-in at all.
TEST_F(Compile, BuiltinsWithoutNodesAreRefusedByName) {
  const struct {
    const char* text;
    const char* name;
  } refused[] = {
      {"1+weighting", "weighting"},            {"2*qfirst()", "qfirst"},          {"qlast", "qlast"},            
      {"qsize", "qsize"},          {"write_results", "write_results"}, {"qsort", "qsort"},
      {"fread", "fread"},        {"qzget(16)", "qzget"},          {"qall_eq(2)", "qall_eq"},
      {"is_error(1)", "is_error"}, {"nline", "nline"},            {"write_histogram(0)", "write_histogram"},
      {"qbpush(3)", "qbpush"},         {"qrpush(1)", "qrpush"}, {"cset(2,10)", "cset"},
      {"poisson_bound", "poisson_bound"}, {"until(1,2)", "until"}, {"write(1,2)", "write"},
      {"qset(1,2)", "qset"},       {"weight", "weight"},          {"loop(7,1)", "loop"},
      {"pool_binom(10,1,2)", "pool_binom"}, {"abs(qget(4))", "qget"},
  };
  for (const auto& c : refused) {
    const std::string text = failure(c.text);
    EXPECT_EQ(first_line(text), std::string("Invalid expression: Function ") + c.name + " is not available yet.")
        << c.text;
    // The caret stands under the first letter of the name.
    const size_t at = std::string(c.text).find(c.name);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), std::string(at, ' ') + "^") << c.text;
  }
  // Rows whose nodes exist build them.
  const struct {
    const char* text;
    int64_t value;
  } built[] = {
      {"true+false", 1},  {"true()", 1},        {"intmax", INT64_MAX},    {"intbits", 64},        {"fact_bound", 20},
      {"semifact_bound", 33}, {"subfact_bound", 20}, {"floor_div(-7,2)", -4}, {"xdo_sum(3,2)", 6}, {"boolean(5)", 1},
      {"xdo_count(4,1)", 4},  {"xdo_max(2,7)", 7},  {"xdo_any(2,0)", 0},   {"xdo_all(2,3)", 1},   {"xdo(2,9)", 9},
      {"nd(3,1)", 3},     {"die(1)", 1},        {"ndz(2,1)", 0},         {"sym_die(1)", 0},
      // A list and then a value, an index and then a list.
      {"count_ge{3,5,6}", 3}, {"count_ge({3,5,6},5)", 2}, {"count_or({1,4,5},5)", 3}, {"all_and({7,5},5)", 1},
      {"any_lt({3,4},4)", 1}, {"first_gt({1,5,7},4)", 5}, {"last_le({1,5,7},6)", 5}, {"rfind_eq({1,2,1},1)", 2},
      {"find_ne({2,2},2)", 2}, {"get(-1,{4,5,6})", 6}, {"xget(4,{4,5,6})", 5}, {"zget(3,{4,5,6})", 0},
      {"xzget(2,{4,5,6})", 6}, {"pow(2,10)", 1024},
      // Statistics of one list.
      {"median_high{1,2,3,4}", 3}, {"double_median{1,2,3,4}", 5}, {"mode_max{1,2,2,3,3}", 3}, {"rfind_mode{1,2,2,3,3}", 4},
      {"hcf{12,-18,30}", 6}, {"lcm{4,-6}", 12}, {"find_max{3,5,5,1}", 1}, {"unique_mode{4,9,2}", 0},
      {"order(1,{5,5,3})", 5}, {"rorder(2,{5,5,3})", 3}, {"sum_max(2,{1,5,3})", 8}, {"sum_min(2,{1,5,3})", 4},
  };
  for (const auto& c : built) EXPECT_EQ(value(c.text), c.value) << c.text;
  // A class that the context does not open leaves its names unrecognised: no refusal by name.
  for (const char* text : {"number_results", "qsize", "die(6)"})
    EXPECT_EQ(first_line(failure(text, CONSTANT_CONTEXT, parse_expression_entry)).find("not available"),
              std::string::npos)
        << text;
}

// Every row of every integer name table is reached by its name in the main expression, where all
// classes but the eval-list ones are open: a live row builds its call (or fails for a reason of
// its own), a row whose node is not available yet is refused by name with the caret at the name.
// No name stands in two tables, where the earlier one would hide the later.
TEST_F(Compile, EveryTableNameIsLiveOrRefusedByName) {
  std::set<std::string> names;
  size_t refused = 0;
  for (int signature = 1; signature <= 50; ++signature) {
    for (int purity = PURE; purity < PURITY_CLASS_COUNT; ++purity) {
      const Name_Table table = integer_name_table(signature, static_cast<Purity_Class>(purity));
      for (size_t k = 0; k < table.count; ++k) {
        const Function_Entry& row = table.rows[k];
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " in two tables";
        clear_stores();
        const std::string text = failure(std::string("1+") + row.name);
        if (row.factory == unavailable_builtin) {
          ++refused;
          EXPECT_EQ(first_line(text), std::string("Invalid expression: Function ") + row.name + " is not available yet.")
              << signature << " " << row.name;
          EXPECT_EQ(text.substr(text.rfind('\n') + 1), "  ^") << row.name;
        } else {
          EXPECT_EQ(text.find("not available"), std::string::npos) << row.name << ": " << text;
          EXPECT_EQ(text.find("unused from here"), std::string::npos) << row.name << ": " << text;
        }
      }
    }
  }
  EXPECT_GT(refused, 0u);
  // A name that no table holds keeps the general message, also where it starts like a built-in.
  for (const char* text : {"rsumx3(1,2)", "ceiling(2)", "lwritex{1}"})
    EXPECT_EQ(first_line(failure(text)), "Invalid expression: Expression is unused from here.") << text;
}

TEST_F(Compile, ParseFailuresShowWhereParsingStopped) {
  EXPECT_EQ(failure("2*3 )"),
            "Invalid expression: Expression is unused from here.\n"
            "Parsing expression at position:\n\n2*3 )\n    ^");
  EXPECT_EQ(failure("12 34"), "Invalid expression: Invalid space.\nParsing expression at position:\n\n12 34\n  ^");
  EXPECT_EQ(failure("1 + (2"), "Invalid expression: Missing )\nParsing expression at position:\n\n1 + (2\n      ^");
  // Output expressions give the position as a number.
  EXPECT_EQ(failure("2*3 )", OUTPUT_CONTEXT, parse_expression_entry),
            "Invalid number: Expression is unused from here.\n4");
}

TEST_F(Compile, DeepNestingFailsCleanly) {
  const std::string deep(100000, '(');
  EXPECT_EQ(first_line(failure(deep)), "Invalid expression: Expression too deeply nested.");
  for (const char* unit : {"-", "abs(", "sum{", "1?", "do_sum2("}) {
    std::string text;
    for (int k = 0; k < 100000; ++k) text += unit;
    EXPECT_EQ(first_line(failure(text)), "Invalid expression: Expression too deeply nested.") << unit;
  }
  EXPECT_EQ(bound_variables, 0u);
  // Nesting within the limit still compiles.
  EXPECT_EQ(value(std::string(100, '(') + "7" + std::string(100, ')')), 7);
}

// Long texts, generated: flat sequences (list elements, digits, letters) take no nesting, and any
// text is read or refused in time proportional to its length. The time limit is generous (the
// cases take milliseconds); it catches a return of work that grows with depth times length.
TEST_F(Compile, LongFlatTextsCompileAndLongTextsAreRefusedQuickly) {
  const auto repeated = [](const std::string& unit, int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += unit;
    return text;
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(value("sum{" + repeated("1,", 99999) + "1}"), 100000);
  EXPECT_EQ(value("size{" + repeated("1,", 99999) + "1}"), 100000);
  EXPECT_EQ(first_line(failure(repeated("1", 10000))), "Invalid expression: Invalid number.");
  EXPECT_EQ(value(std::string(300, '(') + "7" + std::string(300, ')')), 7);
  EXPECT_EQ(value(repeated("1+", 999) + "1"), 1000);
  // Chains of one operator family and statement sequences of 100,000 terms; sums wrap.
  EXPECT_EQ(value(repeated("1+", 99999) + "1"), 100000);
  EXPECT_EQ(value("5" + repeated("-2+1", 50000)), -49995);
  EXPECT_EQ(value(repeated("4611686018427387904+", 99999) + "1"), -4611686018427387903);
  EXPECT_EQ(value(repeated("1&", 99999) + "7"), 1);
  EXPECT_EQ(value(repeated("3?<", 99999) + "2"), 2);
  EXPECT_EQ(value(repeated("incr1;", 99999) + "r1"), 99999);
  EXPECT_EQ(value(repeated("\"c\";", 1000) + "7"), 7);
  // Long chains nested on the left build shallow trees too.
  EXPECT_EQ(value(repeated("(", 20) + "0" + repeated(repeated("+1", 5000) + ")", 20)), 100000);
  // Long chains of operators that cannot be regrouped are one chain node, also mixed within
  // their level and nested on the left of each other.
  EXPECT_EQ(value(repeated("1~", 99999) + "1"), 0);
  EXPECT_EQ(value("100000000" + repeated("/1", 99999) + "/7"), 14285714);
  EXPECT_EQ(value("7" + repeated("%5+3~1", 30000)), 60002);
  EXPECT_EQ(value(repeated("1<", 99999) + "1"), 0);
  EXPECT_EQ(value(repeated("3?<", 50000) + repeated("1?>", 50000) + "2"), 2);
  EXPECT_EQ(value(repeated("(", 20) + "0" + repeated(repeated("~1", 501) + ")", 20)), 0);
  EXPECT_EQ(thrown_message([&] { value("7" + repeated("/1", 99999) + "/0"); }), "Invalid division.");
  // "@" too: each sum takes as many evaluations of its right operand as the chain before it gives.
  EXPECT_EQ(value(repeated("1@", 99999) + "1"), 1);
  EXPECT_EQ(value("3" + repeated("@-1", 99999) + "@(incr1;1)"), -3);
  EXPECT_EQ(value(repeated("1/", 50000) + repeated("1@", 49999) + "1"), 1);
  EXPECT_EQ(value(repeated("(", 20) + "2" + repeated(repeated("@1", 500) + ")", 20)), 2);
  EXPECT_EQ(value(repeated("1+", 99999) + "(" + repeated("1@", 99999) + "1)"), 100000);
  EXPECT_EQ(value("0" + repeated("@1", 99999) + "@(1/0)"), 0);
  EXPECT_EQ(thrown_message([&] { value("1" + repeated("@1", 99999) + "@(1/0)"); }), "Invalid division.");
  EXPECT_EQ(first_line(failure(std::string(1000000, '(') + "1")),
            "Invalid expression: Expression too deeply nested.");
  EXPECT_EQ(first_line(failure("sum{" + repeated("(", 100000) + repeated("1,", 100000))),
            "Invalid expression: Expression too deeply nested.");
  EXPECT_EQ(first_line(failure("sum{" + repeated("1,", 100000) + "1")), "Invalid expression: Missing }");
  // Instrumented builds run many times slower; quadratic work would still take hours there.
#if defined(__SANITIZE_ADDRESS__)
  constexpr int compile_time_limit_seconds = 600;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  constexpr int compile_time_limit_seconds = 600;
#else
  constexpr int compile_time_limit_seconds = 60;
#endif
#else
  constexpr int compile_time_limit_seconds = 60;
#endif
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(compile_time_limit_seconds));
}

TEST_F(Compile, DieNotationBuildsDice) {
  EXPECT_NE(dynamic_cast<Die_Expr*>(parsed("d6").get()), nullptr);
  EXPECT_NE(dynamic_cast<Symmetric_Die_Expr*>(parsed("ds4").get()), nullptr);
  EXPECT_NE(dynamic_cast<Random_Number*>(parsed("dz6").get()), nullptr);
  const Expr_Ptr three = parsed("3d6");
  ASSERT_NE(dynamic_cast<Do_Sum_Function*>(three.get()), nullptr);
  EXPECT_NE(dynamic_cast<Die_Expr*>(static_cast<Do_Sum_Function&>(*three).expr_.get()), nullptr);
  for (const char* text : {"d6", "3d6"}) {
    const Compile_Result result = compile(text);
    EXPECT_TRUE(result.root->flags() & FLAG_RANDOM) << text;
  }
  const Compile_Result sum = compile("3d6");
  EXPECT_EQ(sum.root->lower_bound(), 3);
  EXPECT_EQ(sum.root->upper_bound(), 18);
  // Without random terms the number stands alone and the die is left unread.
  EXPECT_EQ(first_line(failure("3d6", CONSTANT_CONTEXT, parse_expression_entry)),
            "Invalid number: Expression is unused from here.");
}

TEST_F(Compile, AverageDiceHaveTheirFaces) {
  const struct {
    const char* text;
    int64_t lower, upper;
  } cases[] = {{"da6", 2, 5}, {"daz6", 1, 4}, {"das6", -2, 2}, {"das5", -2, 2}, {"da[-6]", -5, -2}};
  for (const auto& c : cases) {
    const Expr_Ptr die = parsed(c.text);
    EXPECT_EQ(die->lower_bound(), c.lower) << c.text;
    EXPECT_EQ(die->upper_bound(), c.upper) << c.text;
  }
  std::ostringstream out;
  parsed("da6")->print(out);
  EXPECT_NE(out.str().find("2,3,3,4,4,5"), std::string::npos) << out.str();
}

// In exact mode the branch a conditional skips still consumes its outcome digits, so that every
// outcome of every operand is visited with its weight.
TEST_F(Compile, ConditionalsConsumeTheDigitsOfSkippedBranches) {
  const Expr_Ptr root = parsed("(d2==1)?d6:d4");
  int64_t capacity = 1000;
  ASSERT_EQ(root->count_outcomes(capacity, false), 48);
  int64_t counts[7] = {};
  for (int64_t k = 0; k < 48; ++k) {
    int64_t iteration = k;
    int64_t number = 48;
    ++counts[root->evaluate_exact(iteration, number)];
    EXPECT_EQ(number, 1);
  }
  EXPECT_EQ(counts[1], 10);
  EXPECT_EQ(counts[4], 10);
  EXPECT_EQ(counts[5], 4);
  EXPECT_EQ(counts[6], 4);
  const Expr_Ptr part = parsed("(d2-1)?:d3");
  capacity = 1000;
  ASSERT_EQ(part->count_outcomes(capacity, false), 6);
  int64_t sum = 0;
  for (int64_t k = 0; k < 6; ++k) {
    int64_t iteration = k;
    int64_t number = 6;
    sum += part->evaluate_exact(iteration, number);
    EXPECT_EQ(number, 1);
  }
  EXPECT_EQ(sum, 3 * 1 + (1 + 2 + 3));
}

TEST_F(Compile, ConditionalsPrintAndRewrite) {
  std::ostringstream out;
  parsed("1?2:3")->print(out << ' ');
  parsed("1?:3")->print(out << ' ');
  parsed("1??3")->print(out << ' ');
  EXPECT_EQ(out.str(), " (1?2:3) (1?:3) (1??3)");
  // A condition that is never 0 keeps only its branch; an else-part of 0 gives the ?? form.
  EXPECT_EQ(compile("d6?d4:d8").root->upper_bound(), 4);
  const Compile_Result guarded = compile("(d6-1)?d4:0");
  EXPECT_NE(dynamic_cast<Other_Conditional_Expr*>(guarded.root.get()), nullptr);
  EXPECT_EQ(guarded.root->lower_bound(), 0);
}

TEST_F(Compile, NormalisingKeepsQuotedTextAndDropsBlanks) {
  std::string text = "'a  B'\t; ABS (x)";
  EXPECT_EQ(normalise_expression_text(text), "'a  B';abs(x)");
  std::string tab = "\"a\tb\"";
  EXPECT_EQ(normalise_expression_text(tab), "\"a b\"");
  std::string spaced = "ab cd";
  EXPECT_THROW(normalise_expression_text(spaced), std::runtime_error);
  EXPECT_EQ(spaced, " cd");
}

TEST_F(Compile, ParseLineAndTrace) {
  Parameters::parse = true;
  compile("5*3");
  EXPECT_NE(console.str().find("Expression -> 15\n"), std::string::npos) << console.str();
  Parameters::parse = false;
  Parameters::trace = true;
  console.str("");
  compile("7");
  const std::string trace = console.str();
  EXPECT_NE(trace.find("Parsing expression: 7"), std::string::npos);
  EXPECT_NE(trace.find("full-expression: 7\n"), std::string::npos);
  EXPECT_NE(trace.find("  unsigned-number: 7\n"), std::string::npos);
  Parameters::trace = false;
}

// ---- Argument marks of built-in calls ----

TEST(Argument_Frames, MarksLastWhileOneArgumentIsParsed) {
  bound_variables = 0;
  loop_index_stack.clear();
  Function_Entry row{.name = "test", .factory = nullptr, .binds_variable_after_first = true, .marks_array = true,
                     .loop_argument = 2};
  Argument_Frame call(row);
  call.call_.variable_number = 3;
  {
    Argument_Frame first(call);
    raise_argument_marks(first, 1);
    EXPECT_EQ(bound_variables, 0u);
    EXPECT_TRUE(array_in_use);
    EXPECT_TRUE(loop_index_stack.empty());
  }
  EXPECT_FALSE(array_in_use);
  {
    Argument_Frame second(call);
    raise_argument_marks(second, 2);
    EXPECT_EQ(bound_variables, 1u << 3);
    EXPECT_EQ(loop_index_stack.size(), 1u);
    Argument_Frame inner(second);  // a nested call finding the same marks raised leaves them
    raise_argument_marks(inner, 2);
    release_argument_marks(inner);
    EXPECT_EQ(bound_variables, 1u << 3);
    EXPECT_TRUE(array_in_use);
    EXPECT_EQ(loop_index_stack.size(), 1u);
  }
  EXPECT_EQ(bound_variables, 0u);
  EXPECT_FALSE(array_in_use);
  EXPECT_TRUE(loop_index_stack.empty());
  Function_Entry checked{.name = "check", .factory = nullptr, .checks_variable = true, .uses_array = true};
  Argument_Frame use(checked);
  use.call_.variable_number = 3;
  EXPECT_NO_THROW(check_variable_use(use));
  bound_variables = 1u << 3;
  EXPECT_THROW(check_variable_use(use), std::runtime_error);
  bound_variables = 0;
  array_in_use = true;
  EXPECT_THROW(check_variable_use(use), std::runtime_error);
  array_in_use = false;
}

}  // namespace
