// The number call forms of list built-ins: one call template for the seven forms (numbers after
// the name, then no argument, an integer, or one or two lists), the purity dispatch over their
// name tables, and the rows of the tables whose nodes exist.
#include "parse_list_numbers.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "expr_constant.h"
#include "expr_list.h"
#include "standin_m5.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Rows.

// The rules of a row's number: default (may be left out, positive), required (positive),
// negative (as default; in brackets any value) and zero (as default, and 0 in either notation).
enum Number_Rule { DEFAULT_NUMBER, REQUIRED_NUMBER, NEGATIVE_NUMBER, ZERO_NUMBER };

constexpr Number_List_Row row(const char* name, List_Node_Factory factory, Number_Rule rule = DEFAULT_NUMBER) {
  Number_List_Row result;
  result.entry.name = name;
  result.entry.number_flags = {rule != REQUIRED_NUMBER, rule == NEGATIVE_NUMBER, rule == ZERO_NUMBER, true};
  result.factory = factory;
  return result;
}

// (list, number): the list operand and the number as the node's parameter.
template <class Node>
void make_number_list(List_Ptr& result, Call_Arguments& call) {
  result = std::make_unique<Node>(std::move(call.arguments[0].list_), call.number);
}

constexpr Number_List_Row pure_number_list_rows[] = {
    row("copy", make_number_list<Copy_List>),
    row("duplicate", make_number_list<Duplicate_List>),
    row("head", make_number_list<Head_List>),
    row("repeat", make_number_list<Repeat_List>),
    row("size", make_number_list<Size_List>),
    row("tail", make_number_list<Tail_List>),
    row("weave", make_number_list<Weave_List>, REQUIRED_NUMBER),
    row("xcopy", make_number_list<Part_Copy_List>),
    row("xhead", make_number_list<Full_Head_List>),
    row("xtail", make_number_list<Full_Tail_List>),
};

// ---------------------------------------------------------------------------------------------
// Forms.

constexpr size_t MAX_CLASSES = 4;

// A form: its rule names, how many numbers follow the name, the kinds of its arguments inside
// the parentheses ('e' integer, 'l' list) and its purity classes in dispatch order, each with
// the name of its table rule.
struct Number_Form_Shape {
  const char* rule;
  const char* dispatcher;
  int numbers;
  const char* arguments;
  std::array<Purity_Class, MAX_CLASSES> classes;
  std::array<const char*, MAX_CLASSES> tables;
};

constexpr Number_Form_Shape forms[NUMBER_CALL_FORM_COUNT] = {
    {"number-lfunction-expr", "number-lfunction", 1, "",
     {PURE, PART_PURE, SEMI_IMPURE, IMPURE},
     {"pure-number-lfunction", "part-pure-number-lfunction", "semi-impure-number-lfunction",
      "impure-number-lfunction"}},
    {"number-expr-lfunction-expr", "number-expr-lfunction", 1, "e",
     {PURE, PART_PURE, RANDOM_CLASS, IMPURE},
     {"pure-number-expr-lfunction", "part-pure-number-expr-lfunction", "random-number-expr-lfunction",
      "impure-number-expr-lfunction"}},
    {"number-number-lfunction-expr", "number-number-lfunction", 2, "", {PURE}, {"pure-number-number-lfunction"}},
    {"number-number-expr-lfunction-expr", "number-number-expr-lfunction", 2, "e",
     {PURE},
     {"pure-number-number-expr-lfunction"}},
    {"number-list-lfunction-expr", "number-list-lfunction", 1, "l",
     {PURE, RANDOM_CLASS, IMPURE},
     {"pure-number-list-lfunction", "random-number-list-lfunction", "impure-number-list-lfunction"}},
    {"number-number-list-lfunction-expr", "number-number-list-lfunction", 2, "l",
     {PURE},
     {"pure-number-number-list-lfunction"}},
    {"number-double-list-lfunction-expr", "number-double-list-lfunction", 1, "ll",
     {PURE},
     {"pure-number-double-list-lfunction"}},
};

bool class_open(Purity_Class purity, const Rule_Context& context) {
  switch (purity) {
    case PURE: return true;
    case PART_PURE: return context.semi_pure_ || context.eval_list_;
    case SEMI_IMPURE: return context.impure_ || context.eval_list_;
    case RANDOM_CLASS: return context.random_;
    case IMPURE: return context.impure_;
    default: return false;
  }
}

// The dispatcher: the first row, in the open tables of the form in order, whose name stands at
// the front of the input (consumed); null with nothing consumed otherwise.
const Number_List_Row* match_number_row(Number_Call_Form form, std::string& input, const Rule_Context* context) {
  const Number_Form_Shape& shape = forms[form];
  Rule_Scope dispatcher(context, shape.dispatcher, input);
  for (size_t k = 0; k < MAX_CLASSES && shape.classes[k] != NO_CLASS; ++k) {
    if (!class_open(shape.classes[k], *dispatcher.context())) continue;
    Rule_Scope table_rule(dispatcher.context(), shape.tables[k], input);
    const Number_List_Table table = number_list_table(form, shape.classes[k]);
    for (size_t r = 0; r < table.count; ++r)
      if (match_prefix(input, table.rows[r].entry.name)) return &table.rows[r];
  }
  return nullptr;
}

// The argument rules of a call: the integer rule inside the parentheses, and the list rules
// without and inside them.
struct Argument_Rules {
  Expr_Rule expr = nullptr;
  List_Rule braced = nullptr;
  List_Rule bracketed = nullptr;
};

// An integer argument under its own copy of the frame; the position's default when the rule is
// null or yields nothing.
Expr_Ptr parse_expr_argument(std::string& input, Expr_Rule rule, const Argument_Frame& frame, uint64_t position,
                             const Rule_Context* context) {
  if (rule) {
    Argument_Frame argument(frame);
    raise_argument_marks(argument, position);
    if (Expr_Ptr node = rule(input, context)) return node;
  }
  return std::make_unique<Constant_Expr>(frame.entry_.defaults[position - 1]);
}

void read_numbers(const Number_Form_Shape& shape, Number_Parser parser, std::string& input, Argument_Frame& frame,
                  const Rule_Context* context) {
  const auto& flags = frame.entry_.number_flags;
  Call_Arguments& call = frame.call_;
  call.number = parser(input, flags[0], flags[1], flags[2], flags[3], context).value;
  // The second number is read only after a first that is not 0; a digit run takes every
  // following digit, so after one the second can only be written in brackets.
  if (shape.numbers == 2 && call.number != 0)
    call.second_number = parser(input, flags[0], flags[1], flags[2], flags[3], context).value;
}

void read_arguments(const Number_Form_Shape& shape, const Argument_Rules& rules, std::string& input,
                    Argument_Frame& frame, const Rule_Context* context) {
  std::vector<Any_Expression>& arguments = frame.call_.arguments;
  const std::string kinds = shape.arguments;
  if (kinds.empty()) {
    if (match_prefix(input, "(")) expect_prefix(input, ")");
    return;
  }
  if (match_prefix(input, "(")) {
    if (kinds[0] == 'e')
      arguments.emplace_back(parse_expr_argument(input, rules.expr, frame, 1, context));
    else
      arguments.emplace_back(parse_list_call_argument(input, rules.bracketed, frame, 1, context));
    if (kinds.size() == 2) {
      const List_Rule second = match_prefix(input, ",") ? rules.bracketed : nullptr;
      arguments.emplace_back(parse_list_call_argument(input, second, frame, 2, context));
    }
    expect_prefix(input, ")");
    return;
  }
  // Without "(": an integer takes its default, a first list may be a braced list, and a second
  // list takes its default.
  if (kinds[0] == 'e')
    arguments.emplace_back(parse_expr_argument(input, nullptr, frame, 1, context));
  else
    arguments.emplace_back(parse_list_call_argument(input, rules.braced, frame, 1, context));
  if (kinds.size() == 2) arguments.emplace_back(parse_list_call_argument(input, nullptr, frame, 2, context));
}

// The call template of every form.
List_Ptr parse_number_call(Number_Call_Form form, std::string& input, Number_Parser parser, const Argument_Rules& rules,
                           const Rule_Context* context) {
  const Number_Form_Shape& shape = forms[form];
  const Number_List_Row* matched = match_number_row(form, input, context);
  if (!matched) return nullptr;
  Argument_Frame frame(matched->entry);
  check_variable_use(frame);
  read_numbers(shape, parser, input, frame, context);
  read_arguments(shape, rules, input, frame, context);
  List_Ptr result;
  matched->factory(result, frame.call_);
  return result;
}

template <Number_Call_Form form>
List_Ptr call_rule(std::string& input, const Rule_Context* context) {
  Rule_Scope rule(context, forms[form].rule, input);
  const Argument_Rules rules{parse_expression, parse_braced_list_expr, parse_list_expression};
  return parse_number_call(form, input, parse_constant_suffix, rules, rule.context());
}

template <size_t N>
constexpr Number_List_Table table_of(const Number_List_Row (&rows)[N]) {
  return {rows, N};
}

}  // namespace

Number_List_Table number_list_table(Number_Call_Form form, Purity_Class purity) {
  if (form == NUMBER_LIST_FORM && purity == PURE) return table_of(pure_number_list_rows);
  return {};
}

// ---------------------------------------------------------------------------------------------
// Templates and call rules.

List_Ptr parse_number_lfunction_call(std::string& input, Number_Parser number, const Rule_Context* context) {
  return parse_number_call(NUMBER_FORM, input, number, {}, context);
}

List_Ptr parse_number_expr_lfunction_call(std::string& input, Number_Parser number, Expr_Rule bracketed,
                                          const Rule_Context* context) {
  return parse_number_call(NUMBER_EXPR_FORM, input, number, {bracketed, nullptr, nullptr}, context);
}

List_Ptr parse_number_number_lfunction_call(std::string& input, Number_Parser number, const Rule_Context* context) {
  return parse_number_call(NUMBER_NUMBER_FORM, input, number, {}, context);
}

List_Ptr parse_number_number_expr_lfunction_call(std::string& input, Number_Parser number, Expr_Rule bracketed,
                                                 const Rule_Context* context) {
  return parse_number_call(NUMBER_NUMBER_EXPR_FORM, input, number, {bracketed, nullptr, nullptr}, context);
}

List_Ptr parse_number_list_lfunction_call(std::string& input, Number_Parser number, List_Rule braced,
                                          List_Rule bracketed, const Rule_Context* context) {
  return parse_number_call(NUMBER_LIST_FORM, input, number, {nullptr, braced, bracketed}, context);
}

List_Ptr parse_number_number_list_lfunction_call(std::string& input, Number_Parser number, List_Rule braced,
                                                 List_Rule bracketed, const Rule_Context* context) {
  return parse_number_call(NUMBER_NUMBER_LIST_FORM, input, number, {nullptr, braced, bracketed}, context);
}

List_Ptr parse_number_double_list_lfunction_call(std::string& input, Number_Parser number, List_Rule braced,
                                                 List_Rule bracketed, const Rule_Context* context) {
  return parse_number_call(NUMBER_DOUBLE_LIST_FORM, input, number, {nullptr, braced, bracketed}, context);
}

List_Ptr parse_number_lfunction_expr(std::string& input, const Rule_Context* context) {
  return call_rule<NUMBER_FORM>(input, context);
}
List_Ptr parse_number_expr_lfunction_expr(std::string& input, const Rule_Context* context) {
  return call_rule<NUMBER_EXPR_FORM>(input, context);
}
List_Ptr parse_number_number_lfunction_expr(std::string& input, const Rule_Context* context) {
  return call_rule<NUMBER_NUMBER_FORM>(input, context);
}
List_Ptr parse_number_number_expr_lfunction_expr(std::string& input, const Rule_Context* context) {
  return call_rule<NUMBER_NUMBER_EXPR_FORM>(input, context);
}
List_Ptr parse_number_list_lfunction_expr(std::string& input, const Rule_Context* context) {
  return call_rule<NUMBER_LIST_FORM>(input, context);
}
List_Ptr parse_number_number_list_lfunction_expr(std::string& input, const Rule_Context* context) {
  return call_rule<NUMBER_NUMBER_LIST_FORM>(input, context);
}
List_Ptr parse_number_double_list_lfunction_expr(std::string& input, const Rule_Context* context) {
  return call_rule<NUMBER_DOUBLE_LIST_FORM>(input, context);
}
