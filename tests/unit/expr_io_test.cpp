// The input, prompt, progress and write terms: a fixture captures the console and standard
// error and feeds input lines; each class writes, reads back and prints the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "array_store.h"
#include "expr_constant.h"
#include "expr_io.h"
#include "function_names.h"
#include "expr_test_leaves.h"
#include "options.h"
#include "output_capture.h"
#include "output_streams.h"
#include "progress.h"
#include "real_arithmetic.h"
#include "real_array.h"
#include "state.h"
#include "storage.h"
#include "thrown_message.h"
#include "utilities.h"

using namespace test_leaves;

namespace {

constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();

Expr_Ptr num(int64_t value) { return std::make_unique<Constant_Expr>(value); }
List_Ptr list(std::vector<int64_t> values) { return std::make_unique<Constant_List>(std::move(values)); }
String_Ptr text(const std::string& s) { return std::make_unique<Constant_String>(s); }
Real_Ptr real(double x) { return std::make_unique<Real_Leaf>(x); }

// An integer operand whose evaluation fails.
class Failing_Leaf : public Leaf {
 public:
  Failing_Leaf() : Leaf('f', 0, 0, FLAG_MAY_FAIL, 0) {}
  Expr_Ptr clone() const override { return std::make_unique<Failing_Leaf>(); }
  int64_t evaluate() override { throw std::runtime_error("Operand failed."); }
};

class Io_Nodes : public Output_Capture {
 protected:
  void SetUp() override {
    Output_Capture::SetUp();
    register_test_readers();
    clear_stores();
    clear_array();
    clear_real_array();
    reset_progress();
    Parameters::exact = false;
  }
  void TearDown() override {
    Parameters::exact = false;
    clear_stores();
    clear_array();
    clear_real_array();
    Output_Capture::TearDown();
  }

  // Evaluates the node and returns what it wrote to the console since the last call.
  template <class Node>
  auto run(Node& node) {
    console.str("");
    return node.evaluate();
  }
  std::string written() const { return console.str(); }

  // The value, or the message thrown, as text; the console output is kept apart.
  template <class Node>
  std::string outcome(Node& node) {
    console.str("");
    std::string result;
    const std::string message = thrown_message([&] {
      std::ostringstream value;
      value << node.evaluate();
      result = value.str();
    });
    return message.empty() ? result : message;
  }

  Live_Check live_;
};

template <class Node>
std::string state_text(const Node& node) {
  std::ostringstream out;
  node.write_state(out);
  return out.str();
}

// Writes a node of any root, reads the record back, and compares printed form and record.
template <class Ptr, class Reader>
void expect_round_trip_of(const Ptr& node, Reader reader) {
  const std::string record = state_text(*node);
  std::istringstream in(record);
  Ptr back;
  reader(in, back);
  ASSERT_TRUE(back) << record;
  EXPECT_EQ(printed(*back), printed(*node)) << record;
  EXPECT_EQ(state_text(*back), record);
  EXPECT_EQ(printed(*node->clone()), printed(*node));
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

void expect_round_trip_any(const Any_Expression& node) {
  if (node.expr_) expect_round_trip_of(node.expr_, [](std::istream& in, Expr_Ptr& p) { read_state_expression(in, p); });
  if (node.list_)
    expect_round_trip_of(node.list_, [](std::istream& in, List_Ptr& p) { read_state_list_expression(in, p); });
  if (node.real_)
    expect_round_trip_of(node.real_, [](std::istream& in, Real_Ptr& p) { read_state_real_expression(in, p); });
  if (node.string_)
    expect_round_trip_of(node.string_,
                         [](std::istream& in, String_Ptr& p) { read_state_string_expression(in, p); });
}

struct Family_Row {
  Any_Expression node;
  std::string printed;
};

// One node of each of the 75 classes whose report section is printed, in the order of the
// register, with its printed form (the results writers of pending sections are refused when built).
std::vector<Family_Row> family() {
  std::vector<Family_Row> rows;
  const auto add = [&](auto node, const char* form) { rows.push_back({Any_Expression(std::move(node)), form}); };
  add(std::make_unique<Progress_Function>(num(3)), "progress(3)");
  add(std::make_unique<Prompt_Function>(text("go")), "prompt(\"go\")");
  add(std::make_unique<Read_Function>(text("Age")), "read(\"Age\")");
  add(Expr_Ptr(std::make_unique<File_Read_Function>()), "fread()");
  add(Real_Ptr(std::make_unique<File_Read_Real_Function>()), "fread()");
  add(std::make_unique<Full_Read_Function>(text("v"), 3), "vread3(\"v\")");
  add(std::make_unique<Part_Read_Function>(text("w"), 3, 5), "wread35(\"w\")");
  add(Expr_Ptr(std::make_unique<Queue_Read_Front>()), "qfread()");
  add(Expr_Ptr(std::make_unique<Queue_Read_Back>()), "qbread()");
  add(std::make_unique<Read_List_Function>(text("v"), 3), "read3(\"v\")");
  add(std::make_unique<Read_Real_Function>(text("r")), "read(\"r\")");
  add(std::make_unique<Read_String_Function>(text("s")), "read(\"s\")");
  add(Expr_Ptr(std::make_unique<Blank_Function>()), "blank()");
  add(std::make_unique<Newline_Function>(num(2)), "nline(2)");
  add(std::make_unique<Space_Function>(num(2)), "space(2)");
  add(std::make_unique<Write_Function>(num(6), num(-4)), "write(6,-4)");
  add(std::make_unique<Write_Rational>(list({1, 2})), "write_ratio({1,2})");
  add(std::make_unique<Nothrow_Write_Rational>(list({1, 2})), "write_xratio({1,2})");
  add(std::make_unique<Write_Rational_Real>(list({1, 2})), "rwrite_ratio({1,2})");
  add(std::make_unique<Write_Full_Rational_Real>(list({1, 2})), "xwrite_ratio({1,2})");
  add(std::make_unique<Write_Rational_List>(list({1, 2})), "lwrite_ratio({1,2})");
  add(std::make_unique<Write_Nested_Rational_Real_List>(list({2}), list({1, 2})), "rllwrite_ratio({2},{1,2})");
  add(std::make_unique<Write_Nested_Rational_List>(list({2}), list({1, 2})), "llwrite_ratio({2},{1,2})");
  add(std::make_unique<Write_Rational_Real_List>(list({1, 2})), "rlwrite_ratio({1,2})");
  add(std::make_unique<Write_Full_Rational_Real_List>(list({1, 2})), "xlwrite_ratio({1,2})");
  add(std::make_unique<Write_Distribution>(list({1, 2})), "write_dist({1,2})");
  add(std::make_unique<Write_Real_Distribution>(list({1, 2})), "rwrite_dist({1,2})");
  add(std::make_unique<Write_Nested_List_Function>(list({2}), list({1, 2})), "llwrite({2},{1,2})");
  add(std::make_unique<Write_List_Function>(list({1, 2}), num(2)), "lwrite({1,2},2)");
  add(std::make_unique<Real_Write_List_Function>(list({1, 2}), num(2)), "rlwrite({1,2},2)");
  add(std::make_unique<Write_Short_List_Function>(list({1, 2}), num(1), num(0)), "xlwrite({1,2},1,0)");
  add(std::make_unique<Real_Write_Rational>(list({1, 2})), "write_ratio({1,2})");
  add(std::make_unique<Real_Write_Full_Rational>(list({1, 2})), "xwrite_ratio({1,2})");
  add(Expr_Ptr(std::make_unique<Write_Full_List_Function>(4)), "vwrite4");
  add(Expr_Ptr(std::make_unique<Write_Part_List_Function>(4, 4)), "wwrite4");
  add(std::make_unique<Write_Real_Function>(real(2.5)), "rwrite(R2.5)");
  add(std::make_unique<Write_Full_Real_Function>(real(2.5)), "xwrite(R2.5)");
  add(std::make_unique<Write_String_Function>(text("a")), "swrite(\"a\")");
  add(std::make_unique<Write_String_Error_Function>(text("a")), "write_error(\"a\")");
  add(std::make_unique<Write_String_Warning_Function>(text("a")), "write_warning(\"a\")");
  add(Expr_Ptr(std::make_unique<Write_Queue_Function>()), "qwrite()");
  add(std::make_unique<Nested_Write_Queue_Function>(list({2})), "qllwrite({2})");
  add(Expr_Ptr(std::make_unique<Write_Real_Array_Function>()), "rqwrite()");
  add(std::make_unique<Nested_Write_Real_Array_Function>(list({2})), "rqllwrite({2})");
  add(std::make_unique<List_Write_Function>(list({1, 2})), "write({1,2})");
  add(std::make_unique<Real_Write_Function>(real(2.5)), "write(R2.5)");
  add(std::make_unique<Full_Real_Write_Function>(real(2.5)), "xwrite(R2.5)");
  add(std::make_unique<String_Write_Function>(text("a")), "write(\"a\")");
  add(std::make_unique<String_Write_Error_Function>(text("a")), "write_error(\"a\")");
  add(std::make_unique<String_Write_Warning_Function>(text("a")), "write_warning(\"a\")");
  add(Expr_Ptr(std::make_unique<Write_Results_Function>()), "write_results()");
  add(std::make_unique<Write_Statistics_Function>(num(0)), "write_statistics(0)");
  add(std::make_unique<Write_Errors_Function>(num(1)), "write_errors(1)");
  add(std::make_unique<Write_Void_Function>(num(1)), "write_void(1)");
  add(Expr_Ptr(std::make_unique<Write_Messages_Function>()), "write_messages()");
  add(std::make_unique<Write_Histogram_Function>(num(1)), "write_histogram(1)");
  add(std::make_unique<Write_Graph_Function>(num(1)), "graph(1)");
  add(std::make_unique<Write_Log_Graph_Function>(num(1)), "lgraph(1)");
  return rows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The register.

TEST_F(Io_Nodes, EveryClassWritesReadsBackAndPrintsTheSame) {
  // The list variables need lengths, as when the state file that holds the nodes is read.
  set_list_variable_state(3, {1, 2});
  set_list_variable_state(4, {1});
  std::vector<Family_Row> rows = family();
  ASSERT_EQ(rows.size(), 58u);
  for (const Family_Row& row : rows) {
    std::ostringstream out;
    if (row.node.expr_) row.node.expr_->print(out);
    if (row.node.list_) row.node.list_->print(out);
    if (row.node.real_) row.node.real_->print(out);
    if (row.node.string_) row.node.string_->print(out);
    EXPECT_EQ(out.str(), row.printed);
    expect_round_trip_any(row.node);
  }
}

TEST_F(Io_Nodes, NamesStandInTheMapOfTheirRoot) {
  // 63 names of the family in the integer map (46 of them built here, the 17 results writers of
  // pending sections below), 2 in the list map, 6 in the real map, 4 in the string map; "read"
  // names a different class in each.
  std::map<std::string, int> counts[4];
  for (const Family_Row& row : family()) {
    const int kind = row.node.expr_ ? 0 : row.node.list_ ? 1 : row.node.real_ ? 2 : 3;
    const std::string record = row.node.expr_    ? state_text(*row.node.expr_)
                               : row.node.list_  ? state_text(*row.node.list_)
                               : row.node.real_  ? state_text(*row.node.real_)
                                                 : state_text(*row.node.string_);
    std::istringstream in(record);
    std::string name;
    read_state_string(in, name);
    ++counts[kind][name];
  }
  EXPECT_EQ(counts[0].size(), 46u);
  for (size_t row = 8; row < 25; ++row) EXPECT_EQ(expr_map_().count(results_writer_names[row]), 1u);
  EXPECT_EQ(counts[1].size(), 2u);
  EXPECT_EQ(counts[2].size(), 6u);
  EXPECT_EQ(counts[3].size(), 4u);
  for (const auto& [name, count] : counts[0]) EXPECT_EQ(expr_map_().count(name), 1u) << name;
  for (const auto& [name, count] : counts[1]) EXPECT_EQ(list_map_().count(name), 1u) << name;
  for (const auto& [name, count] : counts[2]) EXPECT_EQ(real_map_().count(name), 1u) << name;
  for (const auto& [name, count] : counts[3]) EXPECT_EQ(string_map_().count(name), 1u) << name;

  std::istringstream list_record("4\nread\n3\n1\n;\n1\nv\n");
  List_Ptr read_list = read_state_list_expression(list_record);
  EXPECT_NE(dynamic_cast<Read_List_Function*>(read_list.get()), nullptr);
  std::istringstream string_record("4\nread\n1\n;\n1\nv\n");
  String_Ptr read_string = read_state_string_expression(string_record);
  EXPECT_NE(dynamic_cast<Read_String_Function*>(read_string.get()), nullptr);
}

TEST_F(Io_Nodes, StateRecordsFollowTheTable) {
  EXPECT_EQ(state_text(Progress_Function(num(3))), "8\nprogress\n1\n~\n3\n");
  EXPECT_EQ(state_text(File_Read_Function()), "5\nfread\n");
  EXPECT_EQ(state_text(File_Read_Real_Function()), "5\nfread\n");
  EXPECT_EQ(state_text(Read_List_Function(text("v"), 3)), "4\nread\n3\n1\n;\n1\nv\n");
  EXPECT_EQ(state_text(Part_Read_Function(text("v"), 3, 5)), "5\nwread\n3\n5\n1\n;\n1\nv\n");
}

TEST_F(Io_Nodes, DamagedRecordsFailWithTheStateFileError) {
  for (const char* record : {"5\nvread\n10\n1\n;\n1\nv\n", "4\nread\n-1\n1\n;\n1\nv\n", "8\nprogress\n0\n",
                             "5\nwrite\n1\n~\n1\n", "6\nlwrite\n1\n'\n"}) {
    std::istringstream in(record);
    const bool list = std::string(record).find("4\nread") == 0;
    try {
      if (list)
        read_state_list_expression(in);
      else
        read_state_expression(in);
      ADD_FAILURE() << record;
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind("Invalid state file: ", 0), 0u) << error.what();
    }
  }
}

TEST_F(Io_Nodes, BuildingAnInputTermMarksTheRun) {
  Read_Function node(text(""));
  EXPECT_TRUE(input_used());
  Write_Queue_Function queue;
  EXPECT_TRUE(array_referenced);
  Write_Real_Array_Function reals;
  EXPECT_TRUE(real_array_referenced);
}

// ---------------------------------------------------------------------------------------------
// Input terms.

TEST_F(Io_Nodes, IntegerReadAsksUntilAnswered) {
  Read_Function node(text("Age"));
  set_input("\n42 years\n");
  EXPECT_EQ(node.evaluate(), 42);
  EXPECT_EQ(written(), "\nAge\n> \n> \n");  // the prompt block is ended first
  set_input("x\n");
  EXPECT_EQ(outcome(node), "Invalid input.");
  set_input("");
  EXPECT_EQ(outcome(node), "Invalid input.");
}

TEST_F(Io_Nodes, ReadFileTakesLinesWithoutPromptsAndEndsTheRunWithPlus) {
  Read_Function node(text("Age"));
  prompt_line_state_ = PROMPT_OFF;
  set_input("7\n");
  EXPECT_EQ(run(node), 7);
  EXPECT_EQ(written(), "");
  EXPECT_EQ(outcome(node), "Invalid input.");
  Parameters::read_file_plus = true;
  EXPECT_THROW(node.evaluate(), Finish_Error);
  Prompt_Function prompt(text("Go"));
  EXPECT_EQ(run(prompt), 0);  // nothing asked, nothing read
}

TEST_F(Io_Nodes, PromptWaitsForOneLine) {
  Prompt_Function prompt(text("Go"));
  set_input("anything\n5\n");
  EXPECT_EQ(run(prompt), 0);
  EXPECT_EQ(written(), "\nGo\n0> \n");
  File_Read_Function next;
  EXPECT_EQ(next.evaluate(), 5);
}

TEST_F(Io_Nodes, FreadTakesNumbersFromTheLineUntilAnotherTermReads) {
  File_Read_Function fread;
  Read_Function read(text(""));
  set_input("3 4\n9\n8\n");
  EXPECT_EQ(fread.evaluate(), 3);
  EXPECT_EQ(read.evaluate(), 9);  // the 4 is lost
  EXPECT_EQ(fread.evaluate(), 8);
  EXPECT_EQ(outcome(fread), "Invalid input.");
  File_Read_Real_Function real_read;
  set_input("2.5 x\n");
  EXPECT_EQ(real_read.evaluate(), 2.5);
  EXPECT_EQ(outcome(real_read), "Invalid input.");
}

TEST_F(Io_Nodes, RealAndStringReads) {
  Read_Real_Function real_read(text(""));
  set_input("2.5\n");
  EXPECT_EQ(run(real_read), 2.5);
  EXPECT_NE(written().find(".> "), std::string::npos);
  for (const char* answer : {"2.5 \n", "abc\n", "1e999\n", "\n"}) {
    set_input(answer);
    EXPECT_EQ(outcome(real_read), "Invalid input.") << answer;
  }
  Read_String_Function string_read(text(""));
  set_input("a\tb\r\n");
  EXPECT_EQ(run(string_read), "a b");
  EXPECT_NE(written().find("\"> "), std::string::npos);
  set_input("caf\xc3\xa9\n");
  EXPECT_EQ(outcome(string_read), "Invalid input.");
}

TEST_F(Io_Nodes, ListReadTakesItsElementsOverLines) {
  struct Case {
    const char* lines;
    std::vector<int64_t> expected;
    const char* message;
  };
  const Case cases[] = {
      {"1,2\n3\n", {1, 2, 3}, ""},
      {"{1,2}\n", {}, "Invalid input."},
      {"{1,2,3}\n", {1, 2, 3}, ""},
      {"1,2,\n", {1, 2, 0}, ""},
      {"1-2,3\n", {1, -2, 3}, ""},
      {"1;2,3\n", {}, "Invalid input."},
      {"1 2 3 4\n", {1, 2, 3}, ""},
      {"1  2 3\n", {}, "Invalid input."},
      {"\n,,\n", {0, 0, 0}, ""},
      {"1,x\n", {}, "Invalid input."},
      {"1,-,5\n2,3\n", {1, 2, 3}, ""},
      {"1\n", {}, "Invalid input."},
  };
  for (const Case& c : cases) {
    Read_List_Function node(text(""), 3);
    set_input(c.lines);
    std::vector<int64_t> out;
    console.str("");
    EXPECT_EQ(thrown_message([&] { node.evaluate(out, 0, 3); }), c.message) << c.lines;
    if (*c.message == 0) {
      EXPECT_EQ(out, c.expected) << c.lines;
    }
  }
  Read_List_Function node(text(""), 3);
  set_input("1,2\n3\n");
  std::vector<int64_t> out;
  console.str("");
  node.evaluate(out, 0, 3);
  EXPECT_NE(written().find("3> "), std::string::npos);
  EXPECT_NE(written().find("1> "), std::string::npos);
  set_input("4,5,\n");
  out.clear();
  node.evaluate(out, 0, 1);  // every element is read, only the first kept
  EXPECT_EQ(out, std::vector<int64_t>{4});
  EXPECT_EQ(input.peek(), std::char_traits<char>::eof());
}

TEST_F(Io_Nodes, ListVariablesTakeWhatIsRead) {
  set_list_variable_state(3, {0, 0, 0});
  Full_Read_Function vread(text(""), 3);
  set_input("7,8,9\n");
  EXPECT_EQ(vread.evaluate(), 3);
  EXPECT_EQ(list_variables_[3], (std::vector<int64_t>{7, 8, 9}));
  integer_variables_[5] = 2;
  Part_Read_Function wread(text(""), 3, 5);
  set_input("1,2\n");
  EXPECT_EQ(wread.evaluate(), 2);
  EXPECT_EQ(list_variables_[3], (std::vector<int64_t>{1, 2, 9}));
  set_input("x\n");
  EXPECT_EQ(outcome(wread), "Invalid input.");
  EXPECT_EQ(list_variables_[3], (std::vector<int64_t>{1, 2, 9}));  // unchanged by the failure
  Full_Read_Function empty(text(""), 4);
  set_input("5\n");
  EXPECT_EQ(empty.evaluate(), 0);  // v4 has no elements: no line is read
  File_Read_Function fread;
  EXPECT_EQ(fread.evaluate(), 5);
}

TEST_F(Io_Nodes, QueueReadsInsertAWholeLine) {
  define_array({1});
  Queue_Read_Front front;
  Queue_Read_Back back;
  set_input("5,6\n5,6\n{}\n9223372036854775796\n9223372036854775797\n");
  EXPECT_EQ(front.evaluate(), 2);
  EXPECT_EQ(std::vector<int64_t>(array_store_.begin(), array_store_.end()), (std::vector<int64_t>{5, 6, 1}));
  EXPECT_EQ(back.evaluate(), 2);
  EXPECT_EQ(std::vector<int64_t>(array_store_.begin(), array_store_.end()),
            (std::vector<int64_t>{5, 6, 1, 5, 6}));
  EXPECT_EQ(front.evaluate(), 0);
  EXPECT_EQ(front.evaluate(), 1);
  EXPECT_EQ(array_store_.front(), 9223372036854775796);
  EXPECT_EQ(outcome(front), "Invalid list.");
  EXPECT_EQ(outcome(front), "Invalid list.");  // the input has ended
  Parameters::read_file_plus = true;
  EXPECT_EQ(outcome(front), "Invalid list.");  // no finish outcome here
}

TEST_F(Io_Nodes, ListLinesFollowTheirGrammar) {
  struct Case {
    const char* line;
    std::vector<int64_t> expected;  // empty: the line is refused
  };
  const Case cases[] = {
      {"1,2,3", {1, 2, 3}},   {"{1,2,3}", {1, 2, 3}}, {"1 2 3", {1, 2, 3}}, {"[1;-2;+3]", {1, -2, 3}},
      {"1,,3", {1, 0, 3}},    {"1,2,", {1, 2}},       {"{{1,2},{3}}", {1, 2, 3}}, {"1, 2", {}},
      {"1,2;3", {}},          {"{1,2", {}},           {"1,2}", {}},         {"{", {}},
      {"-", {}},              {"1,-", {}},            {"{1,{},2}", {}},     {"", {}},
      {",1", {0, 1}},         {" 1", {}},             {"1 ,2", {}},         {"1|2", {1, 2}},
      {"<5>", {5}},           {"x", {}},              {"{1}}", {}},         {"-9223372036854775796", {-9223372036854775796}},
  };
  for (const Case& c : cases) {
    std::vector<int64_t> out;
    set_input(std::string(c.line) + "\n");
    const std::string message = thrown_message([&] { read_list_line(out); });
    if (c.expected.empty()) {
      EXPECT_EQ(message, "Invalid list.") << c.line;
    } else {
      EXPECT_EQ(message, "") << c.line;
      EXPECT_EQ(out, c.expected) << c.line;
    }
  }
}

TEST_F(Io_Nodes, InputTermsAreRefusedInExactModeUnderTheirNames) {
  Parameters::exact = true;
  std::vector<Family_Row> rows = family();
  const char* names[] = {"read", "fread", "fread", "vread", "wread", "qfread", "qbread", "read", "read", "read"};
  int64_t iteration = 0, number = 1, capacity = 1000;
  for (size_t k = 0; k < 10; ++k) {
    Any_Expression& node = rows[k + 2].node;
    const std::string expected = std::string("Function ") + names[k] + " is not allowed in exact mode.";
    std::vector<int64_t> out;
    if (node.expr_) {
      EXPECT_EQ(thrown_message([&] { node.expr_->count_outcomes(capacity, false); }), expected);
      EXPECT_EQ(thrown_message([&] { node.expr_->evaluate_exact(iteration, number); }), expected);
      EXPECT_NE(node.expr_->flags() & FLAG_NOT_EXACT, 0u);
    } else if (node.list_) {
      EXPECT_EQ(thrown_message([&] { node.list_->count_outcomes(0, 3, capacity, false); }), expected);
      EXPECT_EQ(thrown_message([&] { node.list_->evaluate_exact(out, 0, 3, 0, 3, iteration, number); }), expected);
      EXPECT_NE(node.list_->flags(0, 3) & FLAG_NOT_EXACT, 0u);
    } else if (node.real_) {
      EXPECT_EQ(thrown_message([&] { node.real_->evaluate_exact(iteration, number); }), expected);
    } else {
      EXPECT_EQ(thrown_message([&] { node.string_->evaluate_exact(iteration, number); }), expected);
    }
  }
  Prompt_Function prompt(text(""));
  EXPECT_EQ(prompt.flags() & FLAG_NOT_EXACT, 0u);
  Parameters::exact = false;
  EXPECT_EQ(rows[2].node.expr_->flags(), 0x320u);
}

TEST_F(Io_Nodes, ProgressStepsAndRefusesNegativeCounts) {
  Progress_Function none(num(0));
  EXPECT_EQ(run(none), 0);
  EXPECT_EQ(written(), "");
  Progress_Function three(num(3));
  EXPECT_EQ(run(three), 3);
  EXPECT_EQ(written(), "123");
  Progress_Function negative(num(-1));
  EXPECT_EQ(outcome(negative), "Invalid progress.");
  EXPECT_EQ(negative.flags() & (FLAG_PROGRESS | FLAG_MAY_FAIL), FLAG_PROGRESS | FLAG_MAY_FAIL);
  EXPECT_EQ(three.flags(), FLAG_PROGRESS);
  EXPECT_EQ(three.static_flags(), 0x220u);
}

// ---------------------------------------------------------------------------------------------
// Writers of values and lists.

TEST_F(Io_Nodes, WriteReducesTheFraction) {
  struct Case {
    int64_t a, b;
    const char* text;
    const char* value;
  };
  const Case cases[] = {
      {6, -4, "-3/2", "-1"},    {4, 2, "2", "2"},   {7, -2, "-7/2", "-3"}, {0, 5, "0", "0"},
      {1, 0, "", "Invalid division."}, {MIN64, 2, "-4611686018427387904", "-4611686018427387904"},
      {MIN64, 1, "-9223372036854775808", "-9223372036854775808"}, {MIN64, -1, "", "Invalid division."},
      {1, MIN64, "", "Invalid division."}, {2, MIN64, "-1/4611686018427387904", "0"},
  };
  for (const Case& c : cases) {
    Write_Function node(num(c.a), num(c.b));
    EXPECT_EQ(outcome(node), c.value) << c.a << "/" << c.b;
    EXPECT_EQ(written(), c.text) << c.a << "/" << c.b;
  }
}

TEST_F(Io_Nodes, ListWritersWriteWholeTexts) {
  struct Case {
    Expr_Ptr node;
    const char* text;
    const char* value;
  };
  Case cases[] = {
      {std::make_unique<Write_List_Function>(list({1, 2, 3}), num(2)), "{1/2,1,3/2}", "3"},
      {std::make_unique<Write_List_Function>(list({2, 4}), num(-1)), "{-2,-4}", "2"},
      {std::make_unique<Write_List_Function>(list({2, 4}), num(0)), "", "Invalid list."},
      {std::make_unique<Write_List_Function>(list({}), num(3)), "{}", "0"},
      {std::make_unique<Write_List_Function>(list({1, MIN64}), num(-1)), "", "Invalid division."},
      {std::make_unique<Write_List_Function>(list({MIN64}), num(1)), "{-9223372036854775808}", "1"},
      {std::make_unique<Real_Write_List_Function>(list({1, 2}), num(4)), "{0.25,0.5}", "2"},
      {std::make_unique<Real_Write_List_Function>(list({1, 2}), num(0)), "", "Invalid division."},
      {std::make_unique<Write_Short_List_Function>(list({1, 2, 3, 4, 5}), num(2), num(1)), "{1,2,...,5}", "2"},
      {std::make_unique<Write_Short_List_Function>(list({1, 2, 3, 4, 5}), num(0), num(2)), "{...,4,5}", "3"},
      {std::make_unique<Write_Short_List_Function>(list({1, 2, 3, 4, 5}), num(3), num(2)), "{1,2,3,4,5}", "5"},
      {std::make_unique<Write_Short_List_Function>(list({1, 2, 3}), num(2), num(2)), "", "Invalid list length."},
      {std::make_unique<Write_Short_List_Function>(list({1, 2, 3}), num(0), num(0)), "{...}", "0"},
      {std::make_unique<Write_Nested_List_Function>(list({2}), list({1, 2, 3, 4})), "{{1,2},{3,4}}", "4"},
      {std::make_unique<Write_Nested_List_Function>(list({2, 3}), list({1, 2, 3, 4, 5, 6})), "{{1,2,3},{4,5,6}}",
       "6"},
      {std::make_unique<Write_Nested_List_Function>(list({2}), list({7, 8})), "{7,8}", "2"},
      {std::make_unique<Write_Nested_List_Function>(list({2}), list({})), "{{},{}}", "0"},
      {std::make_unique<Write_Nested_List_Function>(list({3}), list({1, 2})), "", "Invalid list."},
      {std::make_unique<Write_Nested_List_Function>(list({1}), list({1, 2})), "", "Invalid list."},
      {std::make_unique<Write_Nested_List_Function>(list({}), list({5})), "", "Invalid list."},
      {std::make_unique<Write_Nested_List_Function>(list({}), list({5, 6})), "{5,6}", "2"},
      {std::make_unique<Write_Nested_List_Function>(list({4294967296, 4294967296}), list({})), "", "Invalid list."},
  };
  for (Case& c : cases) {
    EXPECT_EQ(outcome(*c.node), c.value) << printed(*c.node);
    EXPECT_EQ(written(), c.text) << printed(*c.node);
  }
}

TEST_F(Io_Nodes, LineEndsAndBlanks) {
  Blank_Function blank;
  write_output("x");
  EXPECT_EQ(run(blank), 1);
  EXPECT_EQ(written(), "\n\n");
  EXPECT_EQ(run(blank), 0);
  Newline_Function one(num(1)), two(num(2)), many(num(200000));
  write_output("x");
  console.str("");
  EXPECT_EQ(one.evaluate(), 1);
  EXPECT_EQ(console.str(), "\n");
  EXPECT_EQ(run(many), 200000);
  EXPECT_EQ(written(), std::string(200000, '\n'));
  Space_Function spaces(num(3)), none(num(0)), negative(num(-1));
  EXPECT_EQ(run(spaces), 3);
  EXPECT_EQ(written(), "   ");
  EXPECT_EQ(run(none), 0);
  EXPECT_EQ(written(), "");
  EXPECT_EQ(outcome(negative), "Invalid number.");
  Newline_Function ranged(std::make_unique<Leaf>('a', -3, 4, 0, 0));
  EXPECT_EQ(ranged.lower_bound(), 0);
  EXPECT_EQ(ranged.upper_bound(), 4);
  EXPECT_EQ(ranged.flags(), 0x220u);
}

TEST_F(Io_Nodes, ListVariableWriters) {
  set_list_variable_state(3, {1, 2, 3, 4});
  Write_Full_List_Function whole(3);
  EXPECT_EQ(run(whole), 4);
  EXPECT_EQ(written(), "{1,2,3,4}");
  Write_Part_List_Function part(3, 5);
  integer_variables_[5] = 10;
  EXPECT_EQ(run(part), 4);
  EXPECT_EQ(written(), "{1,2,3,4}");
  integer_variables_[5] = -1;
  EXPECT_EQ(run(part), 0);
  EXPECT_EQ(written(), "{}");
  EXPECT_EQ(printed(Write_Part_List_Function(3, 3)), "wwrite3");
  EXPECT_EQ(whole.flags(), 0x2200u);
  EXPECT_TRUE(whole.reads_variable(VARIABLE_LIST, 3));
}

TEST_F(Io_Nodes, RealWriters) {
  Write_Real_Function rounded(real(2.5));
  EXPECT_EQ(outcome(rounded), std::to_string(real_round_to_integer(2.5)));
  EXPECT_EQ(written(), "2.5");
  Full_Real_Write_Function full(real(0.1));
  EXPECT_EQ(run(full), 0.1);
  EXPECT_EQ(written(), "0.1");
  Real_Write_Function plain(real(2.5));
  EXPECT_EQ(run(plain), 2.5);
  EXPECT_EQ(written(), "2.5");
}

// ---------------------------------------------------------------------------------------------
// Rational and distribution writers.

TEST_F(Io_Nodes, RationalWriters) {
  struct Case {
    Expr_Ptr node;
    const char* text;
    const char* value;
  };
  Case cases[] = {
      {std::make_unique<Write_Rational>(list({6, 4})), "3/2", "1"},
      {std::make_unique<Write_Rational>(list({7, -2})), "-7/2", "-3"},
      {std::make_unique<Write_Rational>(list({1, 0})), "", "Invalid use of function write_ratio."},
      {std::make_unique<Nothrow_Write_Rational>(list({3, 0})), "0/0", "0"},
      {std::make_unique<Nothrow_Write_Rational>(list({-6, 4})), "-3/2", "-1"},
      {std::make_unique<Write_Rational_Real>(list({1, 0})), "", "Invalid rational number."},
      {std::make_unique<Write_Rational_Real>(list({7, 2})), "3.5", "3"},
      {std::make_unique<Write_Rational_Real>(list({MIN64, -1})), "", "Invalid division."},
      {std::make_unique<Write_Rational_List>(list({1, 2, 3, 4})), "{1/2,3/4}", "2"},
      {std::make_unique<Write_Rational_List>(list({})), "{}", "0"},
      {std::make_unique<Write_Rational_Real_List>(list({1, 2, 3, 0})), "", "Invalid rational number."},
      {std::make_unique<Write_Nested_Rational_List>(list({2}), list({1, 2, 3, 4})), "{1/2,3/4}", "2"},
      {std::make_unique<Write_Nested_Rational_List>(list({2}), list({1, 2, 3, 4, 5, 6, 7, 8})),
       "{{1/2,3/4},{5/6,7/8}}", "4"},
      {std::make_unique<Write_Nested_Rational_List>(list({3}), list({1, 2, 3, 4, 5, 6, 7, 8})), "", "Invalid list."},
      {std::make_unique<Write_Nested_Rational_Real_List>(list({2}), list({1, 4, 1, 0})), "",
       "Invalid use of function rllwrite_ratio."},
      {std::make_unique<Write_Nested_Rational_Real_List>(list({2}), list({1, 4, 1, 2})), "{0.25,0.5}", "2"},
      {std::make_unique<Write_Distribution>(list({1, 2, 1})), "{1/4,1/2,1/4}", "4"},
      {std::make_unique<Write_Distribution>(list({0, 3})), "{0,1}", "3"},
      {std::make_unique<Write_Distribution>(list({5})), "{1}", "5"},
      {std::make_unique<Write_Real_Distribution>(list({1, 3})), "{0.25,0.75}", "4"},
      {std::make_unique<Write_Distribution>(list({})), "", "Invalid distribution."},
      {std::make_unique<Write_Distribution>(list({0, 0})), "", "Invalid distribution."},
      {std::make_unique<Write_Distribution>(list({1, -1})), "", "Invalid distribution."},
      {std::make_unique<Write_Real_Distribution>(list({INT64_MAX, 1})), "", "Invalid distribution."},
  };
  pending_heading_ = "Evaluation 1:";
  for (Case& c : cases) {
    EXPECT_EQ(outcome(*c.node), c.value) << printed(*c.node);
    EXPECT_EQ(written(), c.text) << printed(*c.node);
    EXPECT_TRUE(use_messages_.empty());
  }
  EXPECT_EQ(pending_heading_, "Evaluation 1:");  // these writers show no heading
  Real_Write_Rational real_ratio(list({1, 4}));
  EXPECT_EQ(run(real_ratio), 0.25);
  EXPECT_EQ(written(), "0.25");
}

TEST_F(Io_Nodes, RationalWritersMayFailOnlyWhereADenominatorMayBeZero) {
  EXPECT_EQ(Write_Rational(list({1, 2})).flags(), 0x200u);
  EXPECT_EQ(Write_Rational(list({1, 0})).flags(), 0x220u);
  EXPECT_EQ(Nothrow_Write_Rational(list({1, 0})).flags(), 0x200u);
  EXPECT_EQ(Write_Rational_List(list({1, 2})).flags(), 0x200u);
  EXPECT_EQ(Write_Rational_List(list({1, 0})).flags(), 0x220u);
  EXPECT_EQ(Write_Rational_List(list({1, 2, 3, 4})).lower_bound(), 2);
  Write_Rational_List odd(list({1, 2, 3}));
  EXPECT_EQ(thrown_message([&] { odd.check_length(false); }), "Invalid list length.");
  EXPECT_EQ(Write_Distribution(list({1})).lower_bound(), 1);
}

// ---------------------------------------------------------------------------------------------
// String, array and typed writers.

TEST_F(Io_Nodes, StringWritersAndTheirRoutes) {
  Write_String_Function swrite(text("abc"));
  EXPECT_EQ(run(swrite), 3);
  EXPECT_EQ(written(), "abc");
  Write_String_Function empty(text(""));
  reset_output_streams(console, error, input);
  EXPECT_EQ(run(empty), 0);
  EXPECT_EQ(output_line_state_, LINE_MIDDLE);
  String_Write_Function string_write(text("abc"));
  EXPECT_EQ(run(string_write), "abc");
  EXPECT_EQ(written(), "abc");

  Write_String_Error_Function oops(text("oops"));
  Write_String_Warning_Function warning(text("oops"));
  Parameters::noerrors = Parameters::nowarnings = true;  // no effect on these writers
  EXPECT_EQ(run(oops), 4);
  EXPECT_EQ(written(), "oops");
  EXPECT_EQ(error.str(), "");
  Parameters::stderr = true;
  EXPECT_EQ(run(oops), 4);
  EXPECT_EQ(written(), "");
  EXPECT_EQ(error.str(), "oops\n");
  EXPECT_EQ(run(warning), 4);
  EXPECT_EQ(written(), "oops");  // warnings go to standard error only with +stderr
  Parameters::stderr_plus = true;
  error.str("");
  String_Write_Warning_Function string_warning(text("oops"));
  EXPECT_EQ(run(string_warning), "oops");
  EXPECT_EQ(error.str(), "oops\n");
}

TEST_F(Io_Nodes, ArrayWriters) {
  Write_Queue_Function qwrite;
  EXPECT_EQ(run(qwrite), 0);
  EXPECT_EQ(written(), "{}");
  define_array({1, 2, 3, 4});
  EXPECT_EQ(run(qwrite), 4);
  EXPECT_EQ(written(), "{1,2,3,4}");
  for (const auto& [shape, text_written, value] :
       std::vector<std::tuple<std::vector<int64_t>, std::string, std::string>>{
           {{2}, "{{1,2},{3,4}}", "4"}, {{2, 2}, "{{1,2},{3,4}}", "4"}, {{3}, "", "Invalid list."},
           {{1}, "", "Invalid list."}}) {
    Nested_Write_Queue_Function node(list(shape));
    EXPECT_EQ(outcome(node), value);
    EXPECT_EQ(written(), text_written);
  }
  define_real_array({0.5, 1.5, 2.5, 3.5});
  Write_Real_Array_Function rqwrite;
  EXPECT_EQ(run(rqwrite), 4);
  EXPECT_EQ(written(), "{0.5,1.5,2.5,3.5}");
  Nested_Write_Real_Array_Function nested(list({2}));
  EXPECT_EQ(run(nested), 4);
  EXPECT_EQ(written(), "{{0.5,1.5},{2.5,3.5}}");
}

TEST_F(Io_Nodes, ListWriteWritesTheWholeListForAnyWindow) {
  List_Write_Function node(list({1, 2, 3}));
  std::vector<int64_t> out;
  console.str("");
  node.evaluate(out, 1, 2);
  EXPECT_EQ(out, std::vector<int64_t>{2});
  EXPECT_EQ(written(), "{1,2,3}");
  EXPECT_EQ(node.lower_bound(1, 2), 1);
  EXPECT_EQ(node.upper_bound(1, 2), 3);
}

TEST_F(Io_Nodes, PendingHeadingComesBeforeAWriterWhoseOperandFails) {
  pending_heading_ = "Evaluation 1:";
  Write_Function node(num(1), std::make_unique<Failing_Leaf>());
  EXPECT_EQ(outcome(node), "Operand failed.");
  EXPECT_EQ(written(), "\nEvaluation 1:\n\n");
}

TEST_F(Io_Nodes, WritersRunTheSameInExactMode) {
  Write_Function node(num(6), num(-4));
  int64_t iteration = 0, number = 1;
  console.str("");
  EXPECT_EQ(node.evaluate_exact(iteration, number), -1);
  EXPECT_EQ(written(), "-3/2");
  Write_Rational ratio(list({6, 4}));
  int64_t capacity = 100;
  EXPECT_EQ(ratio.count_outcomes(capacity, false), 1);
  console.str("");
  EXPECT_EQ(ratio.evaluate_exact(iteration, number), 1);
  EXPECT_EQ(written(), "3/2");
}

TEST_F(Io_Nodes, ResultsWritersAreRefusedInExactMode) {
  Write_Statistics_Function node(num(0));
  int64_t iteration = 0, number = 1;
  EXPECT_EQ(thrown_message([&] { node.evaluate_exact(iteration, number); }),
            "Function write_statistics is not allowed in exact mode.");
  EXPECT_EQ(node.flags(), 0x210u);
  Parameters::exact = true;
  EXPECT_EQ(Write_Results_Function().flags(), 0x4000210u);
}

// The writers of sections not printed yet are refused by their state readers as when parsed.
TEST_F(Io_Nodes, ResultsWritersOfPendingSectionsAreRefusedByTheirReaders) {
  for (size_t row = 8; row < 25; ++row) {
    const std::string name = results_writer_names[row];
    if (row > 8 && row < 16) continue;  // sections printed now (write_table .. write_bursts)
    std::ostringstream record;
    write_state_name(record, name.c_str());
    const bool two = name == "write_bayes";
    const bool none = name == "write_cover" || name == "write_chi" || name == "write_lists_chi";
    if (!none) Constant_Expr(1).write_state(record);
    if (two) Constant_Expr(1).write_state(record);
    std::istringstream in(record.str());
    EXPECT_EQ(thrown_message([&] { read_state_expression(in); }), "Function " + name + " is not available yet.");
  }
}

// The writers of printed sections read back as written.
TEST_F(Io_Nodes, ResultsWritersOfPrintedSectionsReadBack) {
  Parameters::ks = Parameters::probability = true;
  for (size_t row = 9; row < 16; ++row) {
    const std::string name = results_writer_names[row];
    const bool two = name == "write_bayes";
    const bool none = name == "write_cover" || name == "write_chi" || name == "write_ks";
    std::ostringstream record, printed;
    write_state_name(record, name.c_str());
    if (!none) Constant_Expr(1).write_state(record);
    if (two) Constant_Expr(2).write_state(record);
    std::istringstream in(record.str());
    read_state_expression(in)->print(printed);
    EXPECT_EQ(printed.str(), name + (none ? "()" : two ? "(1,2)" : "(1)"));
  }
  Parameters::ks = Parameters::probability = false;
}

TEST_F(Io_Nodes, RegisteringTheFamilyTwiceStopsTheProgram) {
  EXPECT_DEATH(register_io_state_readers(), "Assertion failed");
}
