// Calls of list built-ins: the forty-seven list call signatures in their fixed order, the
// purity dispatch over the list name tables, and one call template that reads the numbers,
// digits and arguments of any signature. The row matched, its marks and its use checks are
// those of the integer call machinery (Argument_Frame, check_variable_use and the marks).
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_constant.h"
#include "parse_list.h"
#include "standin_real_constant.h"
#include "standin_grammar_entries.h"

namespace {

// One call signature: its rule, the kinds of what follows the name and what stands for the
// arguments without "(", and the purity classes its dispatcher tries, in order.
// Kinds after the name: n number, N bracketed number, d digit, D double digit, m several digits.
// Kinds of the arguments: e expression, l list, r real, s string, L a sequence of lists, R a
// sequence of reals, S the selector of a switch followed by a sequence of lists.
// Without "(": 'd' all defaults, 'b' a braced list as the first argument, '-' nothing in
// parentheses ("()" accepted), '(' the parentheses required.
// second_only_after_first: the second number is read only when the first is not 0.
struct List_Call_Signature {
  const char* rule;
  const char* kinds;
  char no_parentheses;
  std::array<Purity_Class, 7> classes;
  bool second_only_after_first = false;
};

constexpr List_Call_Signature call_signatures[LIST_CALL_RULE_COUNT] = {
    {"lfunction-expr", "", '-', {IMPURE}},
    {"expr-lfunction-expr", "e", 'd', {PURE}},
    {"list-lfunction-expr", "l", 'b', {PURE, SEMI_PURE, OUTPUT_CLASS, RANDOM_CLASS, SEMI_IMPURE, IMPURE}},
    {"double-list-lfunction-expr", "ll", 'b', {PURE, REPURE}},
    {"double-expr-lfunction-expr", "ee", 'd', {PURE}},
    {"list-expr-lfunction-expr", "le", 'b', {PURE}},
    {"list-expr-list-lfunction-expr", "lel", 'b', {PURE}},
    {"number-list-expr-lfunction-expr", "nle", 'b', {PURE}},
    {"number-number-list-expr-lfunction-expr", "nnle", 'b', {PURE}},
    {"expr-list-lfunction-expr", "el", 'd', {PURE, RANDOM_CLASS, SEMI_IMPURE, IMPURE}},
    {"double-expr-list-lfunction-expr", "eel", 'd', {PURE, RANDOM_CLASS}},
    {"list-double-expr-lfunction-expr", "lee", 'b', {PURE}},
    {"double-list-expr-lfunction-expr", "lle", 'd', {PURE}},
    {"triple-expr-list-lfunction-expr", "eeel", 'd', {RANDOM_CLASS}},
    {"double-expr-list-expr-lfunction-expr", "eele", 'd', {PURE}},
    {"real-expr-lfunction-expr", "re", 'd', {PURE}},
    {"string-list-lfunction-expr", "sl", 'd', {IMPURE}},
    {"number-lfunction-expr", "n", '-', {PURE, PART_PURE, SEMI_IMPURE, IMPURE}},
    {"number-expr-lfunction-expr", "ne", 'd', {PURE, PART_PURE, RANDOM_CLASS, IMPURE}},
    {"number-number-lfunction-expr", "nn", '-', {PURE}, true},
    {"number-number-expr-lfunction-expr", "nne", 'd', {PURE}, true},
    {"number-list-lfunction-expr", "nl", 'b', {PURE, RANDOM_CLASS, IMPURE}},
    {"number-number-list-lfunction-expr", "nnl", 'b', {PURE}, true},
    {"number-double-list-lfunction-expr", "nll", 'b', {PURE}},
    {"number-number-double-list-lfunction-expr", "nnll", 'b', {PURE}},
    {"number-number-triple-list-lfunction-expr", "nnlll", 'b', {PURE}},
    {"number-number-double-list-real-lfunction-expr", "nnllr", 'b', {PURE}},
    {"number-expr-list-lfunction-expr", "nel", 'd', {PURE}},
    {"number-double-expr-lfunction-expr", "nee", 'd', {PURE}},
    {"number-double-list-expr-lfunction-expr", "nlle", 'b', {PURE}},
    {"number-string-lfunction-expr", "ns", 'd', {PURE}},
    {"digit-expr-lfunction-expr", "de", 'd', {PURE}},
    {"digit-expr-list-lfunction-expr", "del", 'd', {PURE}},
    {"digit-list-expr-lfunction-expr", "dle", 'b', {PURE}},
    {"digit-double-expr-lfunction-expr", "dee", 'd', {PURE}},
    {"double-digit-number-lfunction-expr", "DN", '-', {PURE}},
    {"double-digit-list-lfunction-expr", "Dl", 'b', {PURE}},
    {"double-digit-list-expr-lfunction-expr", "Dle", 'b', {PURE}},
    {"digit-number-expr-lfunction-expr", "dNe", 'd', {PURE}},
    {"multi-digit-lfunction-expr", "m", '-', {PURE}},
    {"multi-digit-expr-lfunction-expr", "me", 'd', {PURE}},
    {"multi-digit-list-lfunction-expr", "ml", 'b', {PURE}},
    {"multi-digit-expr-list-lfunction-expr", "mel", 'd', {PURE}},
    {"multi-list-lfunction-expr", "L", 'b', {PURE}},
    {"number-multi-list-lfunction-expr", "nL", 'b', {PURE}},
    {"expr-multi-list-lfunction-expr", "S", '(', {PURE}},
    {"digit-multi-real-lfunction-expr", "dR", '(', {PART_PURE}},
};

constexpr const char* class_names[PURITY_CLASS_COUNT] = {
    "", "pure", "semi-pure", "part-pure", "output", "write", "random", "semi-impure", "impure", "unpure",
    "non-pure", "repure"};

// The dispatcher's and the class tables' rule names of each signature, made once.
struct Rule_Names {
  std::string dispatcher;
  std::array<std::string, PURITY_CLASS_COUNT> tables;
};

const Rule_Names& rule_names(int signature) {
  static const std::vector<Rule_Names> names = [] {
    std::vector<Rule_Names> all(LIST_CALL_RULE_COUNT);
    for (size_t k = 0; k < all.size(); ++k) {
      const std::string rule = call_signatures[k].rule;
      all[k].dispatcher = rule.substr(0, rule.size() - 5);  // without "-expr"
      for (size_t c = 1; c < PURITY_CLASS_COUNT; ++c)
        all[k].tables[c] = std::string(class_names[c]) + "-" + all[k].dispatcher;
    }
    return all;
  }();
  return names[static_cast<size_t>(signature - 1)];
}

bool class_open(Purity_Class purity, const Rule_Context& context) {
  switch (purity) {
    case PURE:
    case REPURE: return true;
    case SEMI_PURE: return context.semi_pure_;
    case PART_PURE: return context.semi_pure_ || context.eval_list_;
    case OUTPUT_CLASS: return context.string_option_ || context.write_ || context.eval_list_;
    case RANDOM_CLASS: return context.random_;
    case SEMI_IMPURE: return context.impure_ || context.eval_list_;
    case IMPURE: return context.impure_;
    default: return false;
  }
}

// The dispatcher: tries the tables of the signature's open classes in order; the repure class
// comes last and first raises the call's permissions. The matched row, or null.
const List_Function_Entry* match_purity_tables(int signature, Parse_Input& input, Rule_Context& call) {
  const Rule_Names& names = rule_names(signature);
  Rule_Scope rule(&call, names.dispatcher.c_str(), input);
  for (const Purity_Class purity : call_signatures[signature - 1].classes) {
    if (purity == NO_CLASS) break;
    if (purity == REPURE) make_context_repure(call);
    if (!class_open(purity, call)) continue;
    Rule_Scope table_rule(rule.context(), names.tables[purity].c_str(), input);
    if (const List_Function_Entry* row = match_list_function_name(input, list_name_table(signature, purity)))
      return row;
  }
  return nullptr;
}

[[noreturn]] void throw_digit_error(const Parse_Input& input) {
  throw std::runtime_error(input.empty() ? "Missing digit." : "Invalid digit.");
}

bool is_suffix_kind(char kind) { return kind == 'n' || kind == 'N' || kind == 'd' || kind == 'D' || kind == 'm'; }
bool is_digit_kind(char kind) { return kind == 'd' || kind == 'D' || kind == 'm'; }

// Reads what stands directly after the name: a number, a bracketed number or digits.
void read_suffix(char kind, Parse_Input& input, Argument_Frame& frame, int& numbers, const Rule_Context* context) {
  const Function_Entry& entry = frame.entry_;
  Call_Arguments& call = frame.call_;
  const auto& flags = entry.number_flags;
  switch (kind) {
    case 'n': {
      const int64_t n = parse_constant_suffix(input, flags[0], flags[1], flags[2], flags[3], context).value;
      (numbers++ == 0 ? call.number : call.second_number) = n;
      break;
    }
    case 'N': {
      const Constant_Suffix suffix = parse_const_expr_suffix(input, flags[1], flags[2], flags[3], context);
      if (!suffix.present) throw std::runtime_error("Invalid constant.");
      (numbers++ == 0 ? call.number : call.second_number) = suffix.value;
      break;
    }
    case 'd': {
      const uint64_t digit = parse_digit_suffix(input, entry.variable_letter, context, false);
      if (digit > 9) throw_digit_error(input);
      (call.variable_number == NO_DIGIT ? call.variable_number : call.second_variable_number) = digit;
      break;
    }
    case 'D': {
      const auto [first, second] = parse_double_digit_suffix(input, entry.variable_letter, context);
      if (first > 9) throw_digit_error(input);
      call.variable_number = first;
      call.second_variable_number = second > 9 ? first : second;
      break;
    }
    default: {  // 'm'
      std::vector<uint64_t> digits;
      parse_digit_suffix_sequence(input, entry.variable_letter, digits, entry.digit_sequence_flag, true, context);
      if (digits.empty()) throw_digit_error(input);
      for (uint64_t d : digits) call.variable_numbers.push_back(static_cast<int64_t>(d));
      frame.variable_codes_ = digits;
      break;
    }
  }
}

// The value of a left-out argument of the kind at the position (from 1): a list of open length
// filled with the default, or a constant of the default.
Any_Expression default_argument(char kind, const Function_Entry& entry, size_t position) {
  const int64_t value = entry.defaults[position - 1];
  switch (kind) {
    case 'l': return Any_Expression(List_Ptr(make_node<Constant_List>(std::vector<int64_t>{}, true, value)));
    case 'r': return Any_Expression(make_real_constant(static_cast<double>(value)));
    case 's': {
      const std::string text = value == 0 ? std::string() : std::string(1, static_cast<char>(value));
      return Any_Expression(String_Ptr(make_node<Constant_String>(text)));
    }
    default: return Any_Expression(Expr_Ptr(make_node<Constant_Expr>(value)));
  }
}

// One argument under its own copy of the call's frame, whose marks last while it is parsed.
// An argument that yields nothing takes its default. With braced, a list argument is read only
// as a braced list written directly after the name.
Any_Expression parse_list_call_argument(char kind, Parse_Input& input, const Argument_Frame& frame,
                                        size_t position, bool braced, const Rule_Context* context) {
  Argument_Frame argument(frame);
  raise_argument_marks(argument, position);
  Any_Expression result;
  switch (kind) {
    case 'e': result.expr_ = parse_expression(input, context); break;
    case 'l':
      result.list_ = braced ? parse_braced_list_expr(input, context) : parse_list_expression(input, context);
      break;
    case 'r': result.real_ = parse_real_expression(input, context); break;
    case 's': result.string_ = parse_string_expression(input, context); break;
    default: break;
  }
  if (result.empty()) result = default_argument(kind, frame.entry_, position);
  return result;
}

// A sequence argument ("L" or "R"): every element, empty places taking the zero of their kind.
void parse_sequence_argument(char kind, Parse_Input& input, Call_Arguments& call, const Rule_Context* context) {
  if (kind == 'L') {
    std::vector<List_Ptr> nodes;
    parse_list_sequence(input, nodes, context);
    for (List_Ptr& node : nodes) call.arguments.emplace_back(std::move(node));
  } else {
    std::vector<Real_Ptr> nodes;
    parse_real_sequence(input, nodes, context);
    for (Real_Ptr& node : nodes) call.arguments.emplace_back(std::move(node));
  }
}

// The selector of "switch" and "xswitch" (0 when "," follows at once, else a required
// expression and ","), then the lists.
void parse_switch_arguments(Parse_Input& input, Call_Arguments& call, const Rule_Context* context) {
  Expr_Ptr selector;
  if (match_prefix(input, ",")) {
    selector = make_node<Constant_Expr>(0);
  } else {
    selector = parse_expression(input, context);
    if (!selector) throw_invalid_term();
    expect_prefix(input, ",");
  }
  call.arguments.emplace_back(std::move(selector));
  parse_sequence_argument('L', input, call, context);
}

// The arguments inside "(" ... ")" of the kinds given, in order: each after the first only when
// "," follows the previous one, the others taking their defaults. The first argument is parsed
// in first_context, the others in context.
void parse_parenthesised_arguments(const char* kinds, Parse_Input& input, Argument_Frame& frame,
                                   const Rule_Context* first_context, const Rule_Context* context) {
  Call_Arguments& call = frame.call_;
  const size_t count = std::strlen(kinds);
  for (size_t k = 0; k < count; ++k) {
    const char kind = kinds[k];
    if (kind == 'S') {
      parse_switch_arguments(input, call, context);
      continue;
    }
    if (kind == 'L' || kind == 'R') {
      parse_sequence_argument(kind, input, call, context);
      continue;
    }
    call.arguments.push_back(
        parse_list_call_argument(kind, input, frame, k + 1, false, k == 0 ? first_context : context));
    if (k + 1 < count && !match_prefix(input, ",")) {
      for (++k; k < count; ++k) call.arguments.push_back(default_argument(kinds[k], frame.entry_, k + 1));
      break;
    }
  }
  expect_prefix(input, ")");
}

// Without "(": the first argument from a braced list where the signature reads one, every
// other argument its default.
void parse_unparenthesised_arguments(char rule, const char* kinds, Parse_Input& input, Argument_Frame& frame,
                                     const Rule_Context* context) {
  Call_Arguments& call = frame.call_;
  const size_t count = std::strlen(kinds);
  for (size_t k = 0; k < count; ++k) {
    const char kind = kinds[k];
    if (k == 0 && rule == 'b' && (kind == 'l' || kind == 'L')) {
      call.arguments.push_back(parse_list_call_argument('l', input, frame, 1, true, context));
      continue;
    }
    // A sequence left out is one list of open length.
    call.arguments.push_back(default_argument(kind == 'L' ? 'l' : kind, frame.entry_, k + 1));
  }
}

// The call template of every signature.
List_Ptr parse_list_call_form(int signature, Parse_Input& input, const Rule_Context* context) {
  const List_Call_Signature& shape = call_signatures[signature - 1];
  Rule_Scope rule(context, shape.rule, input);
  // The first argument keeps the permissions the call had before the dispatcher, whose repure
  // step raises those of the call's own context, in which the other arguments are parsed.
  Rule_Context first_context;
  nested_context(first_context, rule.context());
  const List_Function_Entry* row = match_purity_tables(signature, input, rule.own());
  if (!row) return nullptr;
  if (!row->factory) throw_unavailable_function(row->name);
  Argument_Frame frame(row->settings);
  const char* kinds = shape.kinds;
  // The use check runs at once after the name, or after the digits that name the variables.
  const bool has_digits = is_digit_kind(kinds[0]) || (kinds[0] != 0 && is_digit_kind(kinds[1]));
  if (!has_digits) check_variable_use(frame);
  int numbers = 0;
  for (; is_suffix_kind(*kinds); ++kinds) {
    if (shape.second_only_after_first && numbers == 1 && frame.call_.number == 0) {
      ++numbers;
      continue;
    }
    read_suffix(*kinds, input, frame, numbers, rule.context());
  }
  if (has_digits) check_variable_use(frame);
  if (shape.no_parentheses == '(') {
    expect_prefix(input, "(");
    parse_parenthesised_arguments(kinds, input, frame, &first_context, rule.context());
  } else if (match_prefix(input, "(")) {
    parse_parenthesised_arguments(kinds, input, frame, &first_context, rule.context());
  } else {
    parse_unparenthesised_arguments(shape.no_parentheses, kinds, input, frame, &first_context);
  }
  List_Ptr result;
  row->factory(result, frame.call_);
  return result;
}

template <int Signature>
List_Ptr call_rule(Parse_Input& input, const Rule_Context* context) {
  return parse_list_call_form(Signature, input, context);
}

template <int... K>
constexpr std::array<List_Call_Rule, sizeof...(K)> make_call_rules(std::integer_sequence<int, K...>) {
  return {call_rule<K + 1>...};
}

constexpr std::array<List_Call_Rule, LIST_CALL_RULE_COUNT> call_rules =
    make_call_rules(std::make_integer_sequence<int, LIST_CALL_RULE_COUNT>());

}  // namespace

const List_Call_Rule* list_call_rules() { return call_rules.data(); }

List_Ptr parse_list_call(Parse_Input& input, const Rule_Context* context) {
  for (const List_Call_Rule rule : call_rules)
    if (List_Ptr node = rule(input, context)) return node;
  return nullptr;
}

const List_Function_Entry* match_list_function_name(Parse_Input& input, const List_Name_Table& table) {
  for (size_t k = 0; k < table.count; ++k)
    if (match_prefix(input, table.rows[k].name)) return &table.rows[k];
  return nullptr;
}

void throw_unavailable_function(const char* name) {
  throw std::runtime_error(std::string("Function ") + name + " is not available yet.");
}
