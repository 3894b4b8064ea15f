// The list precedence chain: statement sequences, the assignment and conditional levels, the
// binary operator levels with their tables (one more than the integer chain: "#"), the unary
// operators and the list primary terms.
#include "parse_list.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_constant.h"
#include "expr_flags.h"
#include "expr_list.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "expr_variable.h"
#include "parse_level.h"
#include "parse_top.h"
#include "parse_user_functions.h"
#include "reserve_limit.h"
#include "standin_dice_services.h"
#include "standin_list_sequences.h"
#include "standin_user_functions.h"
#include "standin_grammar_services.h"
#include "storage.h"

List_Ptr keep_list_operand(List_Ptr operand) { return operand; }

namespace {

// The operator tables, loosest level first. No list operator node is available yet, so every
// row but the unary "+" refuses its operator; the builders join the rows with their nodes.
constexpr List_Operator_Entry or_operators[] = {{"|", nullptr}};
constexpr List_Operator_Entry xor_operators[] = {{"^", nullptr}};
constexpr List_Operator_Entry and_operators[] = {{"&", nullptr}};
constexpr List_Operator_Entry equality_operators[] = {{"==", nullptr}, {"!=", nullptr}};
constexpr List_Operator_Entry relational_operators[] = {
    {"<=", nullptr}, {"<", nullptr}, {">=", nullptr}, {">", nullptr}};
constexpr List_Operator_Entry compare_operators[] = {{"<=>", nullptr}};
constexpr List_Operator_Entry limiting_operators[] = {{"?<", nullptr}, {"?>", nullptr}};
constexpr List_Operator_Entry additive_operators[] = {{"+", nullptr}, {"-", nullptr}, {"~", nullptr}};
constexpr List_Operator_Entry multiplicative_operators[] = {
    {"*", nullptr}, {"/", nullptr}, {"%", nullptr}, {"@", nullptr}};
constexpr List_Operator_Entry join_operators[] = {{"#", nullptr}};
constexpr List_Unary_Operator_Entry unary_operators[] = {{"+", keep_list_operand}, {"-", nullptr}, {"!", nullptr}};

constexpr char or_name[] = "list-or-expr";
constexpr char xor_name[] = "list-xor-expr";
constexpr char and_name[] = "list-and-expr";
constexpr char equality_name[] = "list-equality-expr";
constexpr char relational_name[] = "list-relational-expr";
constexpr char compare_name[] = "list-compare-expr";
constexpr char limiting_name[] = "list-limiting-expr";
constexpr char additive_name[] = "list-additive-expr";
constexpr char multiplicative_name[] = "list-multiplicative-expr";
constexpr char join_name[] = "list-join-expr";

template <const char* Name, List_Rule Next, const auto& Table, bool Relational = false>
constexpr List_Rule level = parse_level<Name, Next, Table, throw_invalid_list_term, Written_Chain, Relational>;

constexpr List_Rule parse_list_join_expr = level<join_name, parse_list_unary_expr, join_operators>;
constexpr List_Rule parse_list_multiplicative_expr =
    level<multiplicative_name, parse_list_join_expr, multiplicative_operators>;
constexpr List_Rule parse_list_additive_expr =
    level<additive_name, parse_list_multiplicative_expr, additive_operators>;
constexpr List_Rule parse_list_limiting_expr = level<limiting_name, parse_list_additive_expr, limiting_operators>;
constexpr List_Rule parse_list_compare_expr = level<compare_name, parse_list_limiting_expr, compare_operators>;
constexpr List_Rule parse_list_relational_expr =
    level<relational_name, parse_list_compare_expr, relational_operators, true>;
constexpr List_Rule parse_list_equality_expr =
    level<equality_name, parse_list_relational_expr, equality_operators>;
constexpr List_Rule parse_list_and_expr = level<and_name, parse_list_equality_expr, and_operators>;
constexpr List_Rule parse_list_xor_expr = level<xor_name, parse_list_and_expr, xor_operators>;
constexpr List_Rule parse_list_or_expr = level<or_name, parse_list_xor_expr, or_operators>;

// A part of a conditional after "?", ":" or "??": an assignment-expr converted to a list.
List_Ptr parse_list_else_part(Parse_Input& input, const Rule_Context* context) {
  List_Ptr part = any_to_list(parse_list_assignment_expr(input, context));
  finish_list_term(part, input, nullptr);
  return part;
}

// cond, cond?then:else, cond?:else or cond??else. The conditional list nodes are not
// available yet: their operators are refused once the then-part or else-part is read.
List_Ptr parse_list_conditional(Parse_Input& input, const Rule_Context* context) {
  List_Ptr condition = parse_list_or_expr(input, context);
  if (!condition) return nullptr;
  if (!match_prefix(input, "?")) {
    finish_list_term(condition, input, nullptr);
    return condition;
  }
  if (match_prefix(input, "?")) {
    const List_Ptr other = parse_list_else_part(input, context);
    throw_unavailable_operator("??");
  }
  List_Ptr then_part;
  if (!match_prefix(input, ":")) {
    then_part = parse_list_expression(input, context);
    finish_list_term(then_part, input, ":");
  }
  const List_Ptr else_part = parse_list_else_part(input, context);
  throw_unavailable_operator(then_part ? "?" : "?:");
}

// Statements separated by ";": the rest after a ";" is a whole list-expression.
List_Ptr parse_list_statement_sequence(Parse_Input& input, const Rule_Context* context) {
  Any_Expression statement = parse_list_assignment_expr(input, context);
  if (statement.empty()) return nullptr;
  if (match_prefix(input, ";")) {
    List_Ptr rest = parse_list_expression(input, context);
    if (!rest) throw_invalid_list_term();
    finish_any_term(statement, input, nullptr);
    finish_list_term(rest, input, nullptr);
    return make_sequence_list_expression(std::move(statement), std::move(rest));
  }
  List_Ptr last = any_to_list(std::move(statement));
  finish_list_term(last, input, nullptr);
  return last;
}

// ---- Primary terms ----

// A count after a term: "[" positive constant "]", or 0 (the length comes from the context).
int64_t parse_count_suffix(Parse_Input& input, const Rule_Context* context) {
  const Constant_Suffix count = parse_const_expr_suffix(input, false, false, false, context);
  return count.present ? count.value : 0;
}

List_Ptr copies(Expr_Ptr operand, Parse_Input& input, const Rule_Context* context) {
  const int64_t count = parse_count_suffix(input, context);
  return make_node<Copy_Expr_List>(std::move(operand), count);
}

// count independent dice; 0 dice are refused, a negative count is the negated list.
List_Ptr dice(Expr_Ptr die, int64_t count) {
  if (count == 0) throw std::runtime_error("Invalid number.");
  if (count < 0) throw_unavailable_operator("-");
  return make_node<Repeat_Expr_List>(std::move(die), count);
}

// "[" integer "]", then dice after a constant count, or copies of the integer.
List_Ptr parse_bracketed_integer(Parse_Input& input, const Rule_Context* context) {
  Expr_Ptr value = parse_expression(input, context);
  if (!value) throw_invalid_term();
  expect_prefix(input, "]");
  if ((value->flags() & ~(FLAG_MAY_FAIL | FLAG_MAY_END)) == 0) {
    value->check_length(true);
    const int64_t count = value->evaluate();
    if (context->random_)
      if (Expr_Ptr die = parse_die(input, context)) return dice(std::move(die), count);
  }
  return copies(std::move(value), input, context);
}

// The alternatives of "list-primary-expr", in order.
List_Ptr parse_list_primary(Parse_Input& input, const Rule_Context* context) {
  if (List_Ptr braced = parse_braced_list_expr(input, context)) return braced;
  if (List_Ptr named = parse_rlconstant(input, context)) return named;
  if (Expr_Ptr named = parse_rnconstant(input, context)) return copies(std::move(named), input, context);
  if (context->not_constant_) {
    if (List_Ptr variable = parse_rlvariable(input, context)) return variable;
    if (Expr_Ptr variable = parse_rnvariable(input, context)) return copies(std::move(variable), input, context);
  }
  const int64_t n = parse_unsigned_number(input, context);
  if (n >= 0) {
    if (context->random_)
      if (Expr_Ptr die = parse_die(input, context)) return dice(std::move(die), n);
    const int64_t count = parse_count_suffix(input, context);
    return make_node<Numerical_List>(count, n);
  }
  if (match_prefix(input, "[")) return parse_bracketed_integer(input, context);
  if (context->random_)
    if (Expr_Ptr die = parse_die(input, context)) return make_node<Repeat_Expr_List>(std::move(die), 0);
  if (context->impure_)
    if (List_Ptr keyword = parse_list_exact(input, context)) return keyword;
  if (const uint64_t directions = parse_directions(input, context))
    return new_constant_list({static_cast<int64_t>(directions), 0});
  Any_Expression term = parse_bracketed_term(input, context);
  if (!term.empty()) return any_to_list(std::move(term));
  return parse_bracketed_list_group(input, parse_list_expression, false, throw_invalid_list_term, context);
}

}  // namespace

List_Ptr parse_list_expression(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "list-expression", input);
  if (const String_Ptr comment = parse_string_literal(input, rule.context())) {
    expect_prefix(input, ";");
    List_Ptr rest = parse_list_expression(input, rule.context());
    finish_list_term(rest, input, nullptr);
    return rest;
  }
  return parse_list_statement_sequence(input, rule.context());
}

Any_Expression parse_list_assignment_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "list-assignment-expr", input);
  if (rule.context()->write_ || rule.context()->eval_list_) {
    Any_Expression assignment = parse_strict_assignment_expr(input, rule.context());
    if (!assignment.empty()) return assignment;
  }
  Rule_Scope conditional(rule.context(), "list-conditional-expr", input);
  return Any_Expression(parse_list_conditional(input, conditional.context()));
}

List_Ptr parse_list_conditional_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "list-conditional-expr", input);
  return parse_list_conditional(input, rule.context());
}

List_Ptr parse_list_unary_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "list-unary-expr", input);
  if (const List_Unary_Builder builder = match_operator(input, unary_operators)) {
    List_Ptr operand = parse_list_unary_expr(input, rule.context());
    finish_list_term(operand, input, nullptr);
    return builder(std::move(operand));
  }
  return parse_list_function_expr(input, rule.context());
}

List_Ptr parse_list_function_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope function(context, "list-function-expr", input);
  {
    Rule_Scope primary(function.context(), "list-primary-expr", input);
    if (List_Ptr node = parse_list_primary(input, primary.context())) return node;
  }
  Rule_Scope strict(function.context(), "list-strict-function-expr", input);
  Any_Expression call = parse_user_function_expr(input, strict.context());
  if (!call.empty()) return any_to_list(std::move(call));
  return parse_list_call(input, strict.context());
}

List_Ptr parse_bracketed_list_group(Parse_Input& input, List_Rule inner, bool square, void (*invalid)(),
                                    const Rule_Context* context) {
  if (!match_prefix(input, square ? "[" : "(")) return nullptr;
  List_Ptr node = inner(input, context);
  if (!node) invalid();
  expect_prefix(input, square ? "]" : ")");
  return keep_list_operand(std::move(node));
}

// ---------------------------------------------------------------------------------------------
// List variables, constants, assignments and definitions.

namespace {

std::string name_text(char letter, const std::vector<uint64_t>& digits) {
  std::string text(1, letter);
  for (uint64_t d : digits) text += static_cast<char>('0' + d);
  return text;
}

// A name whose node is not available yet is refused with a message rather than read as
// something else.
[[noreturn]] void throw_unavailable_list_name(char letter, const std::vector<uint64_t>& digits) {
  throw std::runtime_error("Name " + name_text(letter, digits) + " is not available yet.");
}

Name_Rules list_name_rules(bool singles) {
  Name_Rules rules;
  if (singles) {
    rules.singleton = parse_digit_suffix;
    rules.doubleton = parse_double_digit_suffix;
  }
  rules.sequence = parse_digit_suffix_sequence;
  rules.resolver = parse_alternative_name;
  return rules;
}

// Rule "llvariable": a list target or list variable name (v, w, r.., and z.. where array
// elements may be read).
Parsed_Name parse_llvariable(Parse_Input& input, std::vector<uint64_t>& digits, bool repeats,
                             const Rule_Context* context) {
  Rule_Scope rule(context, "llvariable", input);
  const Rule_Context& own = *rule.context();
  Letter_Sets sets;
  sets.sequence = own.semi_pure_ || own.eval_list_ ? "vrz" : "vr";
  sets.doubleton = "w";
  sets.singleton = "v";
  return parse_variable_name(input, list_name_rules(true), digits, repeats, false, sets, false, rule.context());
}

// The assignment operators of the five kinds of list target. The list assignment nodes are
// not available yet, so every row refuses its operator; the builders join the rows with them.
// A builder takes the target's digits and the list operand.
using List_Assignment_Builder = List_Ptr (*)(const std::vector<uint64_t>& digits, List_Ptr operand);
using List_Assignment_Entry = Operator_Row<List_Assignment_Builder>;

constexpr List_Assignment_Entry list_assignment_operators[] = {
    {":=", nullptr}, {"+=", nullptr}, {"-=", nullptr},  {"~=", nullptr},  {"*=", nullptr},
    {"/=", nullptr}, {"%=", nullptr}, {"@=", nullptr},  {"<:=", nullptr}, {">:=", nullptr},
    {"&=", nullptr}, {"^=", nullptr}, {"|=", nullptr},  {"?:=", nullptr}, {"?\?=", nullptr}};
constexpr const auto& multi_list_assignment_operators = list_assignment_operators;
constexpr const auto& part_list_assignment_operators = list_assignment_operators;
constexpr List_Assignment_Entry multi_variable_list_assignment_operators[] = {
    {":=", nullptr}, {"+=", nullptr}, {"-=", nullptr},  {"~=", nullptr},  {"*=", nullptr},
    {"/=", nullptr}, {"%=", nullptr}, {"@=", nullptr},  {"&=", nullptr},  {"<:=", nullptr},
    {">:=", nullptr}, {"^=", nullptr}, {"|=", nullptr}, {"?:=", nullptr}, {"?\?=", nullptr}};
constexpr const auto& array_list_assignment_operators = multi_variable_list_assignment_operators;

// The values of the constant lists and lengths named by letter and digits, read now.
std::vector<int64_t> constant_values(char letter, const std::vector<uint64_t>& digits) {
  std::vector<int64_t> values;
  for (const uint64_t d : digits) {
    const uint32_t bit = uint32_t{1} << d;
    bool defined = false;
    switch (letter) {
      case 'c':
        defined = (integer_constants_defined_ & bit) != 0;
        if (defined) values.push_back(integer_constants_[d]);
        break;
      case 'k':
        defined = !list_constants_[d].empty();
        values.push_back(static_cast<int64_t>(list_constants_[d].size()));
        break;
      case 's':
        defined = !list_variables_[d].empty();
        values.push_back(static_cast<int64_t>(list_variables_[d].size()));
        break;
      case 'u':
        defined = !list_constants_[d].empty();
        values.insert(values.end(), list_constants_[d].begin(), list_constants_[d].end());
        break;
      default:  // 'y'
        defined = (string_constants_defined_ & bit) != 0;
        values.push_back(static_cast<int64_t>(string_constants_[d].size()));
        break;
    }
    if (!defined) throw std::runtime_error(invalid_constant_message(letter, digits));
  }
  return values;
}

// The values of a list read in a definition: evaluated once, its length required.
std::vector<int64_t> evaluate_constant_list(List_Expression& list) {
  list.check_length(0, true);
  const size_t length = list.size();
  list.reserve(0, length);
  std::vector<int64_t> values;
  reserve_values(values, length);
  list.evaluate(values, 0, length);
  return values;
}

// u<d1>...<dk>: the values cut into k slices of equal length, slice i defining u<d_i>. Every
// target is checked before any is defined, so a failed definition leaves the store unchanged.
void define_list_constants(const std::vector<uint64_t>& digits, const std::vector<int64_t>& values) {
  const size_t k = digits.size();
  if (values.size() % k != 0) throw std::runtime_error(multi_list_length_message('u', digits));
  const size_t slice = values.size() / k;
  if (slice == 0) return;
  for (const uint64_t d : digits)
    if (!list_constants_[d].empty()) throw std::runtime_error(invalid_constant_message('u', {d}));
  for (size_t i = 0; i < k; ++i)
    define_list_constant(digits[i], values.data() + i * slice, values.data() + (i + 1) * slice);
}

}  // namespace

List_Ptr parse_rlvariable(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "rlvariable", input);
  std::vector<uint64_t> digits;
  const Parsed_Name name = parse_llvariable(input, digits, true, rule.context());
  if (name.letter != 0 && !digits.empty()) {
    switch (name.letter) {
      case 'r': return std::make_unique<Multi_Variable_List>(std::move(digits));
      case 'v':
        if (digits.size() == 1) return std::make_unique<List_Variable>(digits[0]);
        return std::make_unique<List_Multi_Variable>(std::move(digits));
      case 'w': return std::make_unique<Part_List_Variable>(digits[0], digits.back());
      default: throw_unavailable_list_name(name.letter, digits);  // array elements wait for their node
    }
  }
  const Rule_Context& own = *rule.context();
  Letter_Sets sets;
  sets.sequence = own.user_function_ ? "pqto" : "t";
  sets.singleton = own.user_function_ ? "q" : "";
  digits.clear();
  const Parsed_Name other =
      parse_variable_name(input, list_name_rules(false), digits, true, false, sets, false, rule.context());
  if (other.letter == 0 || digits.empty()) return nullptr;
  if (other.letter == 't') return std::make_unique<Multi_Length_List>(std::move(digits));
  if (other.letter == 'p') {
    std::vector<Expr_Ptr> elements;
    for (const uint64_t d : digits) {
      if (invalid_parameter_use(USER_INTEGER, d)) throw std::runtime_error("Invalid function parameter.");
      elements.push_back(make_node<Parameter>(d));
    }
    return make_node<Expression_List>(std::move(elements));
  }
  if (other.letter == 'q' && digits.size() == 1) {
    if (invalid_parameter_use(USER_LIST, digits[0])) throw std::runtime_error("Invalid function parameter.");
    return make_node<List_Parameter>(digits[0]);
  }
  // Joined list parameters and string parameters wait for their nodes.
  throw_unavailable_list_name(other.letter, digits);
}

List_Ptr parse_rlconstant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "rlconstant", input);
  Letter_Sets sets;
  sets.sequence = "cksuy";
  sets.singleton = "u";
  std::vector<uint64_t> digits;
  const Parsed_Name name =
      parse_variable_name(input, list_name_rules(false), digits, true, false, sets, false, rule.context());
  if (name.letter == 0 || digits.empty()) return nullptr;
  return new_constant_list(constant_values(name.letter, digits));
}

List_Ptr parse_list_strict_assignment_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "list-strict-assignment-expr", input);
  const Parse_Input::Mark saved = input.mark();
  std::vector<uint64_t> digits;
  const Parsed_Name target = parse_llvariable(input, digits, false, rule.context());
  List_Assignment_Builder builder = nullptr;
  switch (target.letter) {
    case 'v':
      builder = digits.size() == 1 ? match_operator(input, list_assignment_operators)
                                   : match_operator(input, multi_list_assignment_operators);
      break;
    case 'w': builder = match_operator(input, part_list_assignment_operators); break;
    case 'r': builder = match_operator(input, multi_variable_list_assignment_operators); break;
    case 'z': builder = match_operator(input, array_list_assignment_operators); break;
    default: break;
  }
  if (!builder || digits.empty()) {
    input.restore(saved);
    return nullptr;
  }
  // The target is held in a frame that raises no marks; v and w targets may not be variables
  // bound by the call whose arguments are being parsed.
  Function_Entry entry;
  Argument_Frame frame(entry);
  if (target.letter == 'v' || target.letter == 'w') {
    frame.entry_.checks_variable = true;
    frame.call_.variable_number = digits[0];
    if (target.letter == 'v')
      for (size_t k = 1; k < digits.size(); ++k) frame.call_.variable_numbers.push_back(static_cast<int64_t>(digits[k]));
    check_variable_use(frame);
  }
  if (target.letter == 'w' && digits.size() == 1) digits.push_back(digits[0]);
  List_Ptr operand = any_to_list(parse_list_assignment_expr(input, rule.context()));
  finish_list_term(operand, input, nullptr);
  return builder(digits, std::move(operand));
}

List_Constant_Name parse_llconstant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "llconstant", input);
  Letter_Sets sets;
  sets.sequence = "csu";
  sets.singleton = "u";
  List_Constant_Name name;
  const Parsed_Name parsed =
      parse_variable_name(input, list_name_rules(false), name.digits, false, false, sets, false, rule.context());
  if (parsed.letter == 0 || name.digits.empty()) return {};
  name.letter = parsed.letter;
  return name;
}

std::pair<bool, std::vector<int64_t>> parse_lconstant_definition(Parse_Input& input) {
  Rule_Scope rule("lconstant-definition", input, CONSTANT_CONTEXT);
  const Parse_Input::Mark saved = input.mark();
  const List_Constant_Name name = parse_llconstant(input, rule.context());
  if (name.letter == 0 || !match_prefix(input, ":=")) {
    input.restore(saved);
    return {false, {}};
  }
  auto [chained, values] = parse_lconstant_definition(input);
  if (!chained) {
    const List_Ptr list = parse_list_conditional_expr(input, rule.context());
    if (!list) throw std::runtime_error("Invalid constant.");
    values = evaluate_constant_list(*list);
  }
  const std::vector<uint64_t>& digits = name.digits;
  const size_t k = digits.size();
  switch (name.letter) {
    case 'u': define_list_constants(digits, values); break;
    case 's': {
      if (values.size() == 1) values.assign(k, values[0]);
      std::vector<uint64_t> lengths;
      for (const int64_t v : values) {
        if (v < 0) throw std::runtime_error("Invalid number.");
        lengths.push_back(static_cast<uint64_t>(v));
      }
      check_multi_list_lengths(digits, lengths, true, true);
      break;
    }
    default: {  // 'c'
      if (values.size() == 1) values.assign(k, values[0]);
      // One value per constant is needed; a shorter list defines nothing.
      if (values.size() < k) throw std::runtime_error(invalid_constant_message('c', digits));
      check_constants_unset(digits, values);
      break;
    }
  }
  return {true, std::move(values)};
}

List_Ptr parse_constant_list_suffix(Parse_Input& input, const Rule_Context* /*context*/) {
  Rule_Scope rule("constant-list-suffix", input, CONSTANT_CONTEXT);
  List_Ptr list = parse_braced_list_expr(input, rule.context());
  if (!list)
    list = parse_bracketed_list_group(input, parse_list_expression, true, throw_invalid_list_term, rule.context());
  if (list) list->check_length(0, true);
  return list;
}
