// Integer names: variables and named constants read as values, assignment targets with their
// operator tables, die notation and the definition of numbered constants at parse time.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_constant.h"
#include "expr_helpers.h"
#include "expr_random.h"
#include "expr_variable.h"
#include "kernels_distribution.h"
#include "parse_integer.h"
#include "standin_grammar_services.h"
#include "standin_user_functions.h"
#include "storage.h"

namespace {


// The text of a name as written: its letter and digits.
std::string name_text(char letter, const std::vector<uint64_t>& digits) {
  std::string text(1, letter);
  for (uint64_t d : digits) text += static_cast<char>('0' + d);
  return text;
}

// A name whose node is not available yet is refused with a message rather than read as
// something else.
[[noreturn]] void throw_unavailable_name(const std::string& name) {
  throw std::runtime_error("Name " + name + " is not available yet.");
}

Name_Rules name_rules() {
  Name_Rules rules;
  rules.singleton = parse_digit_suffix;
  rules.doubleton = parse_double_digit_suffix;
  rules.number_suffix = parse_number_suffix;
  rules.resolver = parse_alternative_name;
  return rules;
}

uint64_t list_variable_length(uint64_t digit) {
  const size_t length = list_variables_[digit].size();
  if (length == 0) throw std::runtime_error(unknown_list_length_message('v', digit));
  return length;
}

uint64_t list_constant_length(uint64_t digit) {
  const size_t length = list_constants_[digit].size();
  if (length == 0) throw std::runtime_error(invalid_constant_digit_message('k', digit));
  return length;
}

int64_t integer_constant(uint64_t digit) {
  if (!(integer_constants_defined_ & (uint32_t{1} << digit)))
    throw std::runtime_error(invalid_constant_digit_message('c', digit));
  return integer_constants_[digit];
}

// The fifteen assignment operators of every target. The nodes of integer assignments are not
// available yet, so every row refuses its operator; the builders join the rows with them.
#define TAVREL_ASSIGNMENT_ROWS(first_limit, second_limit)                                                \
  {                                                                                                      \
    {":=", nullptr}, {"+=", nullptr}, {"-=", nullptr}, {"~=", nullptr}, {"*=", nullptr}, {"/=", nullptr}, \
        {"%=", nullptr}, {"@=", nullptr}, {first_limit, nullptr}, {second_limit, nullptr},               \
        {"&=", nullptr}, {"^=", nullptr}, {"|=", nullptr}, {"?:=", nullptr}, {"?\?=", nullptr}            \
  }

constexpr Operator_Entry variable_assignments[] = TAVREL_ASSIGNMENT_ROWS(">:=", "<:=");
constexpr Operator_Entry array_element_assignments[] = TAVREL_ASSIGNMENT_ROWS("<:=", ">:=");
constexpr Operator_Entry adjust_assignments[] = TAVREL_ASSIGNMENT_ROWS("<:=", ">:=");
constexpr Operator_Entry element_assignments[] = TAVREL_ASSIGNMENT_ROWS("<:=", ">:=");
constexpr Operator_Entry parameter_element_assignments[] = TAVREL_ASSIGNMENT_ROWS("<:=", ">:=");
constexpr Operator_Entry constant_element_assignments[] = TAVREL_ASSIGNMENT_ROWS("<:=", ">:=");

#undef TAVREL_ASSIGNMENT_ROWS

// (letter, digit) of a definition target, with its value in value; letter 0 (input restored)
// when there is no definition.
Parsed_Name parse_constant_definition(Parse_Input& input, int64_t& value, const Rule_Context* context) {
  const Parse_Input::Mark saved = input.mark();
  const Parsed_Name target = parse_lnconstant(input, context);
  if (target.letter == 0 || !match_prefix(input, ":=")) {
    input.restore(saved);
    return {};
  }
  const Constant_Definition chained = parse_nconstant_definition(input);
  if (chained.defined) {
    value = chained.value;
  } else {
    const Expr_Ptr node = parse_conditional_expr(input, context);
    if (!node) throw std::runtime_error("Invalid constant.");
    node->check_length(true);
    value = node->evaluate();
  }
  return target;
}

}  // namespace

int64_t loop_level_index(int64_t level) {
  const int64_t depth = static_cast<int64_t>(loop_index_stack.size());
  if (level == INT64_MAX) return depth - 1;
  return level < 0 ? depth + level : level;
}

Variable_Target parse_lnvariable(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "lnvariable", input);
  const Parse_Input::Mark saved = input.mark();
  if (match_prefix(input, "@@")) {
    const uint64_t digit = parse_digit_suffix(input, 'u', rule.context(), false);
    // "@@" names a list element by its list's digit: without one there is no list to read.
    if (digit == NO_DIGIT) throw std::runtime_error(invalid_variable_message('@', digit));
    return {'@', digit, NO_DIGIT, -2};
  }
  const Rule_Context& own = *rule.context();
  std::string doubleton = own.user_function_ ? "ae/" : "ae";
  std::string singleton = own.semi_pure_ || own.eval_list_ ? "r@z" : "r@";
  Letter_Sets sets;
  sets.doubleton = doubleton.c_str();
  sets.singleton = singleton.c_str();
  sets.constant = "@";
  std::vector<uint64_t> digits;
  const Parsed_Name name = parse_variable_name(input, name_rules(), digits, false, false, sets, false, rule.context());
  if (name.letter == 0 || digits.empty()) {
    input.restore(saved);
    return {};
  }
  if (name.letter == '@') return {'@', digits[0], NO_DIGIT, name.number == NO_NUMBER_SUFFIX ? INT64_MAX : name.number};
  return {name.letter, digits[0], digits.size() > 1 ? digits[1] : digits[0], INT64_MAX};
}

Expr_Ptr parse_rnvariable(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "rnvariable", input);
  const Variable_Target target = parse_lnvariable(input, rule.context());
  const uint64_t d1 = target.first_digit;
  const uint64_t d2 = target.second_digit;
  switch (target.letter) {
    case 0: break;
    case '@': return std::make_unique<Constant_Element_Variable>(d1, loop_level_index(target.level), true);
    case 'a': return std::make_unique<Adjust_Variable>(d1, d2);
    case 'e': return std::make_unique<Element_Variable>(d1, d2);
    case 'r': return std::make_unique<Variable>(d1);
    case '/': throw_unavailable_name(name_text('/', {d1, d2}));
    default: throw_unavailable_name(name_text(target.letter, {d1}));
  }
  const Rule_Context& own = *rule.context();
  std::string singleton = own.user_function_ ? "ztpo" : "zt";
  Letter_Sets sets;
  sets.doubleton = "i|";
  sets.singleton = singleton.c_str();
  if (own.output_) {
    sets.alone = "j";
    sets.constant = "j";
  }
  Name_Rules rules = name_rules();
  // j alone (no level written) is the innermost loop, also when an operator follows it.
  rules.number_suffix = [](Parse_Input& in, const Rule_Context* context) -> int64_t {
    const int64_t level = parse_unsigned_suffix(in, context);
    return level < 0 ? NO_NUMBER_SUFFIX : level;
  };
  std::vector<uint64_t> digits;
  const Parse_Input::Mark saved = input.mark();
  const Parsed_Name name = parse_variable_name(input, rules, digits, false, false, sets, false, rule.context());
  switch (name.letter) {
    case 'j':
      // The output loops active while the output text is read are those j may name.
      if (name.number == NO_NUMBER_SUFFIX) {
        if (output_loop_values.empty()) throw std::runtime_error(invalid_variable_message('j', 10));
        return std::make_unique<User_Range_Last>();
      }
      if (name.number < 0 || static_cast<uint64_t>(name.number) >= output_loop_values.size())
        throw std::runtime_error(invalid_variable_number_message('j', name.number));
      return std::make_unique<User_Range_Number>(name.number);
    case 'i': return std::make_unique<List_Constant_Variable>(digits.at(0), digits.at(1));
    case 't': return std::make_unique<String_Variable_Length>(digits.at(0));
    case 'p':
      if (invalid_parameter_use(USER_INTEGER, digits.at(0))) throw std::runtime_error("Invalid function parameter.");
      return make_node<Parameter>(digits.at(0));
    default: break;
  }
  if (name.letter != 0 && !digits.empty() && name.letter != 'z' && (name.letter != '|' || own.user_function_))
    throw_unavailable_name(name_text(name.letter, digits));
  // Other names (z outside the contexts of the array, "|" outside a function body) are left
  // to the sum of a list variable, whose rule belongs to the list grammar.
  input.restore(saved);
  return nullptr;
}

Parsed_Name parse_lnconstant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "lnconstant", input);
  return parse_letter_digit(input, "cs", rule.context());
}

Expr_Ptr parse_rnconstant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "rnconstant", input);
  const Parsed_Name name = parse_lnconstant(input, rule.context());
  const uint64_t digit = static_cast<uint64_t>(name.number);
  if (name.letter == 's') return constant(static_cast<int64_t>(list_variable_length(digit)));
  if (name.letter == 'c') return constant(integer_constant(digit));
  const int64_t depth = static_cast<int64_t>(loop_index_stack.size());
  if (match_prefix(input, "ll")) return std::make_unique<Variable_Constant_Number>(depth - 2);
  if (match_prefix(input, "##")) {
    const uint64_t d = parse_digit_suffix(input, 'u', rule.context(), false);
    // Without a digit there is no list constant to read.
    if (d == NO_DIGIT) throw std::runtime_error(invalid_constant_digit_message('#', d));
    return std::make_unique<Variable_Constant_List>(d, depth - 2);
  }
  Letter_Sets sets;
  sets.singleton = "ky#";
  sets.alone = "l";
  sets.constant = "l#";
  std::vector<uint64_t> digits;
  const Parsed_Name other = parse_variable_name(input, name_rules(), digits, false, false, sets, true, rule.context());
  switch (other.letter) {
    case 0: return nullptr;  // list constants are summed by the list grammar's rule
    case '*': return constant(other.number);
    case 'k': return constant(static_cast<int64_t>(list_constant_length(digits.at(0))));
    case 'l': return std::make_unique<Variable_Constant_Number>(loop_level_index(other.number));
    case '#': return std::make_unique<Variable_Constant_List>(digits.at(0), loop_level_index(other.number));
    case 'y': {
      const uint64_t d = digits.at(0);
      if (!(string_constants_defined_ & (uint32_t{1} << d)))
        throw std::runtime_error(invalid_constant_digit_message('y', d));
      return constant(static_cast<int64_t>(string_constants_[d].size()));
    }
    default: throw_unavailable_name(name_text(other.letter, digits));
  }
}

int64_t parse_xnconstant(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "xnconstant", input);
  const Parsed_Name name = parse_letter_digit(input, "cks", rule.context());
  const uint64_t digit = static_cast<uint64_t>(name.number);
  switch (name.letter) {
    case 's': return static_cast<int64_t>(list_variable_length(digit));
    case 'k': return static_cast<int64_t>(list_constant_length(digit));
    case 'c': return integer_constant(digit);
    default: return 0;
  }
}

Expr_Ptr parse_die(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "die", input);
  auto number = [&] { return parse_constant_suffix(input, false, true, true, false, rule.context()).value; };
  auto average = [&](int mode) { return make_constant_die(average_die_faces(number(), mode)); };
  if (match_prefix(input, "das") || match_prefix(input, "dsa")) return average(-1);
  if (match_prefix(input, "daz") || match_prefix(input, "dza")) return average(0);
  if (match_prefix(input, "da")) return average(1);
  if (match_prefix(input, "ds")) return make_node<Symmetric_Die_Expr>(std::llabs(number()));
  if (match_prefix(input, "dz")) return make_node<Random_Number>(number());
  if (!match_prefix(input, "d")) return nullptr;
  if (starts_with(input, "{")) throw_unavailable_name("d{...}");
  return make_node<Die_Expr>(number());
}

Expr_Ptr parse_simple_strict_assignment_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "simple-strict-assignment-expr", input);
  const Parse_Input::Mark saved = input.mark();
  const Variable_Target target = parse_lnvariable(input, rule.context());
  if (target.first_digit == NO_DIGIT) {
    input.restore(saved);
    return nullptr;
  }
  Expr_Builder builder = nullptr;
  switch (target.letter) {
    case '@': builder = match_operator(input, constant_element_assignments); break;
    case '/': builder = match_operator(input, parameter_element_assignments); break;
    case 'a': builder = match_operator(input, adjust_assignments); break;
    case 'e': builder = match_operator(input, element_assignments); break;
    case 'r': builder = match_operator(input, variable_assignments); break;
    case 'z': builder = match_operator(input, array_element_assignments); break;
    default: break;
  }
  // With no operator the text is read again as an expression. (Every operator row refuses
  // itself until the assignment nodes are available, so no builder is returned yet.)
  input.restore(saved);
  (void)builder;
  return nullptr;
}

Constant_Definition parse_nconstant_definition(Parse_Input& input) {
  Rule_Scope rule("nconstant-definition", input, CONSTANT_CONTEXT);
  int64_t value = 0;
  const Parsed_Name target = parse_constant_definition(input, value, rule.context());
  const uint64_t digit = static_cast<uint64_t>(target.number);
  if (target.letter == 's') {
    if (value < 0) throw std::runtime_error("Invalid number.");
    list_variable(digit, static_cast<uint64_t>(value), true, true);
    return {true, value};
  }
  if (target.letter == 'c') {
    define_integer_constant(digit, value);
    return {true, value};
  }
  return {false, value};
}
