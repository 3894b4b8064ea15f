// Real names: variables, the real-array element, constants and parameters read as reals, the
// real assignments with their operator tables, and the definition of real constants.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_assign.h"
#include "expr_helpers.h"
#include "expr_real.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "expr_variable.h"
#include "parse_integer.h"
#include "parse_real.h"
#include "standin_user_functions.h"
#include "storage.h"

namespace {

std::string real_name_text(char letter, const std::vector<uint64_t>& digits) {
  std::string text(1, letter);
  for (uint64_t d : digits) text += static_cast<char>('0' + d);
  return text;
}

Name_Rules real_name_rules() {
  Name_Rules rules;
  rules.singleton = parse_digit_suffix;
  rules.sequence = parse_digit_suffix_sequence;
  rules.resolver = parse_alternative_name;
  return rules;
}

// Rule "lrvariable": x with one digit or a digit sequence, and ^ with one digit where the
// real array may be read. The letter (0 for none, input left as it was) and the digits.
char parse_lrvariable(Parse_Input& input, std::vector<uint64_t>& digits, const Rule_Context* context) {
  Rule_Scope rule(context, "lrvariable", input);
  const Rule_Context& own = *rule.context();
  Letter_Sets sets;
  sets.sequence = "x";
  sets.singleton = own.impure_ || own.eval_list_ ? "x^" : "x";
  const Parsed_Name name = parse_variable_name(input, real_name_rules(), digits, true, false, sets, false, rule.context());
  if (name.letter != 'x' && name.letter != '^') return 0;
  return digits.empty() ? 0 : name.letter;
}

// The assignment operators of the three kinds of target. A builder takes the target's digits
// and the value; rows without a builder name assignments whose nodes are not available yet.
using Real_Assignment_Builder = Real_Ptr (*)(const std::vector<uint64_t>& digits, Real_Ptr value);
using Real_Assignment_Entry = Operator_Row<Real_Assignment_Builder>;

template <class Node>
Real_Ptr build_real_array_assignment(const std::vector<uint64_t>& digits, Real_Ptr value) {
  return make_node<Node>(std::move(value), digits.at(0));
}

constexpr Real_Assignment_Entry real_variable_assignments[] = {
    {":=", nullptr}, {"+=", nullptr}, {"-=", nullptr}, {"~=", nullptr},  {"*=", nullptr},
    {"/=", nullptr}, {"%=", nullptr}, {"@=", nullptr}, {"<:=", nullptr}, {">:=", nullptr},
    {"&=", nullptr}, {"^=", nullptr}, {"|=", nullptr}, {"?:=", nullptr}, {"?\?=", nullptr}};
constexpr const auto& real_multi_variable_assignments = real_variable_assignments;
constexpr Real_Assignment_Entry real_array_assignments[] = {
    {":=", nullptr},
    {"+=", nullptr},
    {"-=", nullptr},
    {"~=", build_real_array_assignment<Real_Array_Difference_Assign_Expr>},
    {"*=", nullptr},
    {"/=", nullptr},
    {"%=", nullptr},
    {"@=", nullptr},
    {"<:=", build_real_array_assignment<Real_Array_Min_Assign_Expr>},
    {">:=", build_real_array_assignment<Real_Array_Max_Assign_Expr>},
    {"&=", nullptr},
    {"^=", nullptr},
    {"|=", nullptr},
    {"?:=", nullptr},
    {"?\?=", nullptr}};

double real_constant_value(uint64_t digit) {
  if (!(real_constants_defined_ & (uint32_t{1} << digit)))
    throw std::runtime_error(invalid_constant_digit_message('b', digit));
  return real_constants_[digit];
}

}  // namespace

Real_Ptr parse_rrvariable(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "rrvariable", input);
  std::vector<uint64_t> digits;
  switch (parse_lrvariable(input, digits, rule.context())) {
    case '^': return make_node<Real_Array_Variable>(digits[0]);
    case 'x':
      if (digits.size() == 1) return make_node<Real_Variable>(digits[0]);
      return make_node<Real_Multi_Variable>(std::move(digits));
    default: break;
  }
  if (rule.context()->user_function_) {
    Letter_Sets sets;
    sets.sequence = "n";
    sets.singleton = "n";
    const Parsed_Name name =
        parse_variable_name(input, real_name_rules(), digits, true, false, sets, false, rule.context());
    if (name.letter == 'n' && !digits.empty()) {
      for (uint64_t d : digits)
        if (invalid_parameter_use(USER_REAL, d)) throw std::runtime_error("Invalid function parameter.");
      if (digits.size() == 1) return make_node<Real_Parameter>(digits[0]);
      throw std::runtime_error("Name " + real_name_text('n', digits) + " is not available yet.");
    }
    digits.clear();
  }
  if (Expr_Ptr integer = parse_rnvariable(input, rule.context())) return make_node<Make_Real_Function>(std::move(integer));
  return nullptr;
}

Real_Ptr parse_rrconstant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "rrconstant", input);
  Letter_Sets sets;
  sets.sequence = "b";
  sets.singleton = "b";
  std::vector<uint64_t> digits;
  const Parsed_Name name = parse_variable_name(input, real_name_rules(), digits, true, false, sets, false, rule.context());
  if (name.letter == 'b' && digits.size() == 1) return make_real_constant(real_constant_value(digits[0]));
  if (name.letter == 'b' && !digits.empty()) return make_node<Real_Multi_Constant>(std::move(digits));
  if (Expr_Ptr integer = parse_rnconstant(input, rule.context())) return make_node<Make_Real_Function>(std::move(integer));
  return nullptr;
}

Real_Ptr parse_real_strict_assignment_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "real-strict-assignment-expr", input);
  const Parse_Input::Mark saved = input.mark();
  std::vector<uint64_t> digits;
  const char letter = parse_lrvariable(input, digits, rule.context());
  if (letter == 0) {
    input.restore(saved);
    return nullptr;
  }
  Real_Assignment_Builder builder = nullptr;
  if (letter == '^')
    builder = match_operator(input, real_array_assignments);
  else if (digits.size() == 1)
    builder = match_operator(input, real_variable_assignments);
  else
    builder = match_operator(input, real_multi_variable_assignments);
  if (!builder) {
    input.restore(saved);
    return nullptr;
  }
  Real_Ptr value = any_to_real(parse_real_assignment_expr(input, rule.context()));
  finish_real_term(value, input, nullptr);
  return builder(digits, std::move(value));
}

Parsed_Name parse_lrconstant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "lrconstant", input);
  return parse_letter_digit(input, "b", rule.context());
}

Real_Constant_Definition parse_rconstant_definition(Parse_Input& input) {
  Rule_Scope rule("rconstant-definition", input, CONSTANT_CONTEXT);
  const Parse_Input::Mark saved = input.mark();
  const Parsed_Name target = parse_lrconstant(input, rule.context());
  if (target.letter == 0 || !match_prefix(input, ":=")) {
    input.restore(saved);
    return {};
  }
  double value = 0;
  const Real_Constant_Definition chained = parse_rconstant_definition(input);
  if (chained.defined) {
    value = chained.value;
  } else {
    const Real_Ptr node = parse_real_conditional_expr(input, rule.context());
    if (!node) throw std::runtime_error("Invalid constant.");
    node->check_length(true);
    value = node->evaluate();
  }
  define_real_constant(static_cast<uint64_t>(target.number), value);
  return {true, value};
}
