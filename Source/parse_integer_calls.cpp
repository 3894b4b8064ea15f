// Calls of integer built-ins: the fifty call signatures in their fixed order, the purity
// dispatch over the name tables, the use checks, the marks that an argument raises while it is
// parsed, and one call template that reads the numbers, digits and arguments of any signature.
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_constant.h"
#include "parse_integer.h"
#include "parse_list.h"
#include "expr_real.h"
#include "parse_real.h"
#include "standin_grammar_entries.h"
#include "storage.h"

namespace {

// One call signature: its rule, the kinds of what follows the name and what stands for the
// arguments without "(", and the purity classes its dispatcher tries, in order.
// Kinds after the name: n number, N bracketed number, d digit, D double digit, m several digits.
// Kinds inside the parentheses: e expression, l list, r real, s string, E and R sequences of
// expressions and reals.
// Without "(": 'd' all defaults, 'b' a braced list as the first argument, 'e' an expression as
// the first argument, '-' nothing in parentheses ("()" accepted), '(' the parentheses required.
struct Call_Signature {
  const char* rule;
  const char* kinds;
  char no_parentheses;
  std::array<Purity_Class, 8> classes;
};

constexpr Call_Signature call_signatures[50] = {
    {"nfunction-expr", "", '-', {PURE, SEMI_PURE, PART_PURE, OUTPUT_CLASS, WRITE_CLASS, SEMI_IMPURE, IMPURE}},
    {"expr-nfunction-expr", "e", 'd',
     {PURE, PART_PURE, SEMI_PURE, OUTPUT_CLASS, WRITE_CLASS, RANDOM_CLASS, SEMI_IMPURE, IMPURE}},
    {"double-expr-nfunction-expr", "ee", 'd',
     {PURE, PART_PURE, SEMI_PURE, OUTPUT_CLASS, WRITE_CLASS, RANDOM_CLASS, SEMI_IMPURE, IMPURE}},
    {"triple-expr-nfunction-expr", "eee", 'd', {PURE, RANDOM_CLASS, IMPURE}},
    {"list-nfunction-expr", "l", 'b', {PURE, SEMI_PURE, OUTPUT_CLASS, RANDOM_CLASS, SEMI_IMPURE, IMPURE, REPURE}},
    {"expr-list-nfunction-expr", "el", 'd', {PURE}},
    {"number-expr-list-nfunction-expr", "nel", 'e', {RANDOM_CLASS}},
    {"double-expr-list-nfunction-expr", "eel", 'd', {PURE, RANDOM_CLASS, IMPURE}},
    {"number-double-expr-list-nfunction-expr", "neel", 'd', {PURE}},
    {"list-expr-nfunction-expr", "le", 'b', {PURE, OUTPUT_CLASS}},
    {"list-double-expr-nfunction-expr", "lee", 'b', {OUTPUT_CLASS}},
    {"double-list-nfunction-expr", "ll", 'd', {PURE, OUTPUT_CLASS, RANDOM_CLASS, IMPURE}},
    {"digit-double-list-nfunction-expr", "dll", 'd', {UNPURE}},
    {"number-expr-nfunction-expr", "ne", 'd', {PURE}},
    {"number-double-expr-nfunction-expr", "nee", 'd', {PURE}},
    {"number-number-double-expr-nfunction-expr", "nnee", 'd', {PURE}},
    {"number-triple-expr-nfunction-expr", "neee", 'd', {PURE}},
    {"number-list-nfunction-expr", "nl", 'b', {PURE, OUTPUT_CLASS}},
    {"number-number-list-nfunction-expr", "nnl", 'b', {PURE}},
    {"digit-nfunction-expr", "d", '-', {OUTPUT_CLASS, UNPURE, SEMI_IMPURE, IMPURE}},
    {"double-digit-nfunction-expr", "D", '-', {OUTPUT_CLASS, UNPURE, IMPURE}},
    {"digit-expr-nfunction-expr", "de", 'd', {PURE, PART_PURE, UNPURE, SEMI_PURE, NON_PURE, SEMI_IMPURE}},
    {"digit-list-nfunction-expr", "dl", 'b', {UNPURE}},
    {"double-digit-expr-nfunction-expr", "De", 'd', {PART_PURE, UNPURE, IMPURE}},
    {"double-digit-list-nfunction-expr", "Dl", 'b', {UNPURE}},
    {"digit-double-expr-nfunction-expr", "dee", 'd', {UNPURE}},
    {"double-digit-double-expr-nfunction-expr", "Dee", 'd', {UNPURE}},
    {"digit-triple-expr-nfunction-expr", "deee", 'd', {UNPURE}},
    {"digit-number-triple-expr-nfunction-expr", "dNeee", 'd', {UNPURE}},
    {"number-list-expr-nfunction-expr", "nle", 'b', {OUTPUT_CLASS}},
    {"digit-list-expr-nfunction-expr", "dle", 'b', {UNPURE}},
    {"double-digit-list-expr-nfunction-expr", "Dle", 'b', {UNPURE}},
    {"digit-digit-nfunction-expr", "dd", '-', {UNPURE}},
    {"multi-digit-nfunction-expr", "m", '-', {UNPURE}},
    {"multi-digit-expr-nfunction-expr", "me", 'd', {UNPURE}},
    {"multi-digit-list-nfunction-expr", "ml", 'b', {UNPURE}},
    {"multi-digit-list-expr-nfunction-expr", "mle", 'b', {UNPURE}},
    {"real-nfunction-expr", "r", 'd', {PURE, PART_PURE, OUTPUT_CLASS, RANDOM_CLASS, IMPURE}},
    {"expr-real-nfunction-expr", "er", 'd', {RANDOM_CLASS}},
    {"double-list-real-nfunction-expr", "llr", 'd', {PURE}},
    {"double-real-nfunction-expr", "rr", 'd', {PURE}},
    {"string-nfunction-expr", "s", 'd', {PURE, OUTPUT_CLASS, RANDOM_CLASS, IMPURE}},
    {"string-expr-nfunction-expr", "se", 'd', {IMPURE}},
    {"string-double-expr-nfunction-expr", "see", 'd', {IMPURE}},
    {"double-string-nfunction-expr", "ss", 'd', {PURE}},
    {"digit-string-nfunction-expr", "ds", 'd', {IMPURE}},
    {"double-digit-string-nfunction-expr", "Ds", 'd', {IMPURE}},
    {"number-multi-expr-nfunction-expr", "nE", '(', {PURE}},
    {"expr-multi-expr-nfunction-expr", "eE", '(', {PURE}},
    {"multi-real-nfunction-expr", "R", '(', {PURE, RANDOM_CLASS, SEMI_IMPURE}},
};

constexpr int DIGIT_SIGNATURE = 20;     // its impure class also opens for +eval lists
constexpr int SWITCH_SIGNATURE = 49;    // "switch" and "xswitch": the selector is read apart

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
    std::vector<Rule_Names> all(50);
    for (int k = 0; k < 50; ++k) {
      std::string rule = call_signatures[k].rule;
      all[static_cast<size_t>(k)].dispatcher = rule.substr(0, rule.size() - 5);  // without "-expr"
      for (int c = 1; c < PURITY_CLASS_COUNT; ++c)
        all[static_cast<size_t>(k)].tables[static_cast<size_t>(c)] =
            std::string(class_names[c]) + "-" + all[static_cast<size_t>(k)].dispatcher;
    }
    return all;
  }();
  return names[static_cast<size_t>(signature - 1)];
}

bool class_open(Purity_Class purity, const Rule_Context& context, int signature) {
  switch (purity) {
    case PURE:
    case REPURE: return true;
    case SEMI_PURE: return context.semi_pure_;
    case PART_PURE: return context.semi_pure_ || context.eval_list_;
    case OUTPUT_CLASS: return context.string_option_ || context.write_ || context.eval_list_;
    case WRITE_CLASS: return context.string_option_ || context.write_;
    case RANDOM_CLASS: return context.random_;
    case SEMI_IMPURE: return context.impure_ || context.eval_list_;
    case IMPURE: return context.impure_ || (signature == DIGIT_SIGNATURE && context.eval_list_);
    case UNPURE: return context.write_ || context.eval_list_;
    case NON_PURE: return context.write_;
    default: return false;
  }
}

// The dispatcher: tries the tables of the signature's open classes in order. The repure class
// comes last and first raises the call's permissions.
void match_purity_tables(int signature, Parse_Input& input, Rule_Context& call, Argument_Frame& frame) {
  const Rule_Names& names = rule_names(signature);
  Rule_Scope rule(&call, names.dispatcher.c_str(), input);
  for (const Purity_Class purity : call_signatures[signature - 1].classes) {
    if (purity == NO_CLASS) break;
    if (purity == REPURE) make_context_repure(call);
    if (!class_open(purity, call, signature)) continue;
    Rule_Scope table_rule(rule.context(), names.tables[purity].c_str(), input);
    match_function_name(input, integer_name_table(signature, purity), frame);
    if (frame.matched()) return;
  }
}

[[noreturn]] void throw_digit_error(const Parse_Input& input) {
  throw std::runtime_error(input.empty() ? "Missing digit." : "Invalid digit.");
}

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

bool is_suffix_kind(char kind) { return kind == 'n' || kind == 'N' || kind == 'd' || kind == 'D' || kind == 'm'; }

// The value of a left-out argument of the kind at the position (from 1).
Any_Expression default_argument(char kind, const Function_Entry& entry, size_t position) {
  const int64_t value = entry.defaults[position - 1];
  switch (kind) {
    case 'l': return Any_Expression(default_list_argument(entry, position));
    case 'r': return Any_Expression(make_real_constant(static_cast<double>(value)));
    case 's': return Any_Expression(String_Ptr(make_node<Constant_String>("")));
    default: return Any_Expression(Expr_Ptr(make_node<Constant_Expr>(value)));
  }
}

// One argument under its own copy of the call's frame, whose marks last while it is parsed.
// An argument that yields nothing takes its default.
Any_Expression parse_call_argument(char kind, Parse_Input& input, const Argument_Frame& frame, size_t position,
                                   const Rule_Context* context) {
  if (kind == 'l') return Any_Expression(parse_list_call_argument(input, parse_list_expression, frame, position, context));
  Argument_Frame argument(frame);
  raise_argument_marks(argument, position);
  Any_Expression result;
  switch (kind) {
    case 'e': result.expr_ = parse_expression(input, context); break;
    case 'r': result.real_ = parse_real_expression(input, context); break;
    case 's': result.string_ = parse_string_expression(input, context); break;
    default: break;
  }
  if (result.empty()) result = default_argument(kind, frame.entry_, position);
  return result;
}

// A sequence argument ("E" or "R"): every element, empty places taking the zero of their kind.
void parse_sequence_argument(char kind, Parse_Input& input, Call_Arguments& call, const Rule_Context* context) {
  if (kind == 'E') {
    std::vector<Expr_Ptr> nodes;
    parse_expr_sequence(input, nodes, context);
    for (Expr_Ptr& node : nodes) call.arguments.emplace_back(std::move(node));
  } else {
    std::vector<Real_Ptr> nodes;
    parse_real_sequence(input, nodes, context);
    for (Real_Ptr& node : nodes) call.arguments.emplace_back(std::move(node));
  }
}

// The selector of "switch" and "xswitch": 0 when "," follows at once, else a required expression.
void parse_selector(Parse_Input& input, Call_Arguments& call, const Rule_Context* context) {
  Expr_Ptr selector;
  if (match_prefix(input, ",")) {
    selector = make_node<Constant_Expr>(0);
  } else {
    selector = parse_expression(input, context);
    if (!selector) throw_invalid_term();
    expect_prefix(input, ",");
  }
  call.arguments.emplace_back(std::move(selector));
}

// The arguments inside "(" ... ")" of the kinds given, in order.
void parse_parenthesised_arguments(int signature, const char* kinds, Parse_Input& input, Argument_Frame& frame,
                                   const Rule_Context* context) {
  Call_Arguments& call = frame.call_;
  const size_t count = std::strlen(kinds);
  size_t k = 0;
  if (signature == SWITCH_SIGNATURE) {
    parse_selector(input, call, context);
    k = 1;
  }
  for (; k < count; ++k) {
    const char kind = kinds[k];
    if (kind == 'E' || kind == 'R') {
      parse_sequence_argument(kind, input, call, context);
      continue;
    }
    call.arguments.push_back(parse_call_argument(kind, input, frame, k + 1, context));
    if (k + 1 < count && !match_prefix(input, ",")) {
      for (++k; k < count; ++k) call.arguments.push_back(default_argument(kinds[k], frame.entry_, k + 1));
      break;
    }
  }
  expect_prefix(input, ")");
}

// Without "(": the first argument from the rule of the signature's column, the others defaults.
void parse_unparenthesised_arguments(char rule, const char* kinds, Parse_Input& input, Argument_Frame& frame,
                                     const Rule_Context* context) {
  Call_Arguments& call = frame.call_;
  const size_t count = std::strlen(kinds);
  for (size_t k = 0; k < count; ++k) {
    if (k == 0 && rule == 'b') {
      call.arguments.emplace_back(parse_list_call_argument(input, parse_braced_list_expr, frame, 1, context));
      continue;
    }
    if (k == 0 && rule == 'e') {
      call.arguments.push_back(parse_call_argument('e', input, frame, 1, context));
      continue;
    }
    call.arguments.push_back(default_argument(kinds[k], frame.entry_, k + 1));
  }
}

// The call template of every signature.
Expr_Ptr parse_call(int signature, Parse_Input& input, const Rule_Context* context) {
  const Call_Signature& shape = call_signatures[signature - 1];
  Rule_Scope rule(context, shape.rule, input);
  Argument_Frame frame;
  match_purity_tables(signature, input, rule.own(), frame);
  if (!frame.matched()) return nullptr;
  const char* kinds = shape.kinds;
  // The use check comes straight after the name, except that digits written after the name
  // are read first, since they name the variables that it checks.
  const bool digits_first = *kinds == 'd' || *kinds == 'D' || *kinds == 'm';
  if (!digits_first) check_variable_use(frame);
  int numbers = 0;
  for (; is_suffix_kind(*kinds); ++kinds) read_suffix(*kinds, input, frame, numbers, rule.context());
  if (digits_first) check_variable_use(frame);
  if (shape.no_parentheses == '(') {
    expect_prefix(input, "(");
    parse_parenthesised_arguments(signature, kinds, input, frame, rule.context());
  } else if (match_prefix(input, "(")) {
    parse_parenthesised_arguments(signature, kinds, input, frame, rule.context());
  } else {
    parse_unparenthesised_arguments(shape.no_parentheses, kinds, input, frame, rule.context());
  }
  Expr_Ptr result;
  frame.entry_.factory(result, frame.call_);
  return result;
}

template <int Signature>
Expr_Ptr call_rule(Parse_Input& input, const Rule_Context* context) {
  return parse_call(Signature, input, context);
}

template <int... K>
constexpr std::array<Integer_Call_Rule, sizeof...(K)> make_call_rules(std::integer_sequence<int, K...>) {
  return {call_rule<K + 1>...};
}

}  // namespace

const std::array<Integer_Call_Rule, 50> integer_call_rules =
    make_call_rules(std::make_integer_sequence<int, 50>());

Expr_Ptr parse_integer_call(Parse_Input& input, const Rule_Context* context) {
  for (const Integer_Call_Rule rule : integer_call_rules)
    if (Expr_Ptr node = rule(input, context)) return node;
  return nullptr;
}

const char* purity_class_name(Purity_Class purity) { return class_names[purity]; }

// ---------------------------------------------------------------------------------------------

Argument_Frame::~Argument_Frame() { release_argument_marks(*this); }

void unavailable_builtin(Expr_Ptr&, Call_Arguments&) { ASSERT(false); }

void match_function_name(Parse_Input& input, const Name_Table& table, Argument_Frame& frame) {
  for (size_t k = 0; k < table.count; ++k) {
    const Function_Entry& row = table.rows[k];
    const Parse_Input::Mark at_name = input.mark();
    if (!match_prefix(input, row.name)) continue;
    if (row.factory == unavailable_builtin) {
      input.restore(at_name);
      throw_unavailable_function(row.name);
    }
    frame.entry_ = row;
    return;
  }
}

void check_variable_use(const Argument_Frame& frame) {
  const Function_Entry& entry = frame.entry_;
  const Call_Arguments& call = frame.call_;
  auto bound = [](uint64_t n) { return n != NO_DIGIT && (bound_variables & (uint32_t{1} << (n % 32))) != 0; };
  if (entry.checks_variable) {
    bool used = bound(call.variable_number) ||
                (entry.variable_letter == 'v' && bound(call.second_variable_number));
    for (int64_t n : call.variable_numbers) used = used || bound(static_cast<uint64_t>(n));
    if (used) throw std::runtime_error("Invalid use of variable.");
  }
  if (entry.uses_array && array_in_use) throw std::runtime_error("Invalid use of array.");
}

void raise_argument_marks(Argument_Frame& frame, uint64_t position) {
  const Function_Entry& entry = frame.entry_;
  if (entry.binds_variable || (position >= 2 && entry.binds_variable_after_first)) {
    const uint32_t bit = uint32_t{1} << (frame.call_.variable_number % 32);
    frame.variable_mark_ = (bound_variables & bit) == 0;
    bound_variables |= bit;
  }
  if (entry.marks_array) {
    frame.array_mark_ = !array_in_use;
    array_in_use = true;
  }
  if (entry.marks_real_array) {
    frame.real_array_mark_ = !real_array_in_use;
    real_array_in_use = true;
  }
  if (entry.loop_argument == position) {
    loop_index_stack.push_back(0);
    frame.loop_mark_ = true;
  }
  if (entry.second_loop_argument == position) {
    loop_index_stack.push_back(0);
    frame.second_loop_mark_ = true;
  }
}

void release_argument_marks(Argument_Frame& frame) {
  if (frame.variable_mark_) bound_variables &= ~(uint32_t{1} << (frame.call_.variable_number % 32));
  if (frame.array_mark_) array_in_use = false;
  if (frame.real_array_mark_) real_array_in_use = false;
  if (frame.second_loop_mark_) loop_index_stack.pop_back();
  if (frame.loop_mark_) loop_index_stack.pop_back();
  frame.variable_mark_ = frame.array_mark_ = frame.real_array_mark_ = false;
  frame.loop_mark_ = frame.second_loop_mark_ = false;
  frame.variable_codes_.clear();
}
