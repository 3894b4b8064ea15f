// Rule contexts, entering and leaving rules with the parse trace, literal matching, term
// completion, digit sequences and the binary-operator step.
#include <cctype>
#include <stdexcept>

#include "output_streams.h"
#include "parse_utils.h"

namespace {

// Permission flags 3 to 12 of each context kind, in the order of the kinds.
constexpr uint8_t permission_rows[9][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // CONSTANT
    {0, 1, 0, 0, 0, 1, 1, 0, 1, 1},  // MAIN
    {1, 1, 0, 0, 0, 1, 1, 0, 1, 1},  // USER_FUNCTION
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // EVALUATE
    {0, 0, 1, 0, 0, 0, 1, 0, 0, 1},  // FILTER
    {0, 0, 0, 1, 0, 0, 1, 0, 0, 1},  // STRING_OPTION
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // EVAL_LIST
    {0, 0, 0, 0, 1, 1, 1, 0, 0, 1},  // OUTPUT
    {0, 0, 0, 0, 1, 0, 1, 0, 0, 1},  // OUTPUT_LIST
};

void set_permissions(Rule_Context& context, Context_Kind kind) {
  const uint8_t* row = permission_rows[kind];
  context.user_function_ = row[0];
  context.impure_ = row[1];
  context.filter_ = row[2];
  context.string_option_ = row[3];
  context.output_ = row[4];
  context.write_ = row[5];
  context.semi_pure_ = row[6];
  context.eval_list_ = row[7];
  context.random_ = row[8];
  context.not_constant_ = row[9];
}

void copy_permissions(Rule_Context& context, const Rule_Context& parent) {
  context.user_function_ = parent.user_function_;
  context.impure_ = parent.impure_;
  context.filter_ = parent.filter_;
  context.string_option_ = parent.string_option_;
  context.output_ = parent.output_;
  context.write_ = parent.write_;
  context.semi_pure_ = parent.semi_pure_;
  context.eval_list_ = parent.eval_list_;
  context.random_ = parent.random_;
  context.not_constant_ = parent.not_constant_;
}

[[noreturn]] void throw_too_deeply_nested() { throw std::runtime_error("Expression too deeply nested."); }

// The trace line and the depth of a rule entered under a context that is not quiet.
void count_rule(const char* name, std::string_view input) {
  if (parse_depth - parse_sequence_depth + parse_chain_carry >= MAX_PARSE_DEPTH) throw_too_deeply_nested();
  if (parse_trace) {
    std::string line(parse_depth, ' ');
    line += name;
    line += input.empty() ? ":" : ": ";
    line += input;
    line += '\n';
    write_output(line);
  }
  ++parse_depth;
}

}  // namespace

bool make_entry_context(Rule_Context& context, bool trace, Context_Kind kind) {
  context = Rule_Context{};
  context.entry_ = 1;
  set_permissions(context, kind);
  parse_trace = trace;
  parse_depth = 0;
  parse_sequence_depth = 0;
  parse_chain_carry = 0;
  return kind >= MAIN_CONTEXT && kind <= OUTPUT_LIST_CONTEXT;
}

void enter_rule(Rule_Context& own, const Rule_Context* parent, const char* name, std::string_view input) {
  own = Rule_Context{};
  own.quiet_ = parent->quiet_;
  copy_permissions(own, *parent);
  if (!own.quiet_) count_rule(name, input);
}

void enter_rule_in_context(Rule_Context& own, const char* name, std::string_view input, Context_Kind kind) {
  own = Rule_Context{};
  set_permissions(own, kind);
  count_rule(name, input);
}

void Sequence_Levels::enter_level(const char* name, std::string_view input, bool free) {
  if (quiet_) return;
  if (free) {
    ++parse_sequence_depth;
    ++free_;
  }
  count_rule(name, input);
  ++entered_;
}

void Sequence_Levels::count_free() {
  parse_sequence_depth -= free_;
  free_ = 0;
  if (parse_depth - parse_sequence_depth + parse_chain_carry > MAX_PARSE_DEPTH) throw_too_deeply_nested();
}

void leave_rule(const Rule_Context& own) {
  if (!own.entry_ && !own.quiet_ && !own.nested_) --parse_depth;
}

void quiet_context(Rule_Context& context) {
  context = Rule_Context{};
  context.quiet_ = 1;
}

void nested_context(Rule_Context& context, const Rule_Context* parent) {
  context = Rule_Context{};
  context.quiet_ = parent->quiet_;
  context.nested_ = 1;
  copy_permissions(context, *parent);
}

void make_context_repure(Rule_Context& context) {
  context.write_ = 1;
  context.semi_pure_ = 1;
  context.random_ = 1;
}

// ---------------------------------------------------------------------------------------------

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool starts_with(std::string_view input, std::string_view text) {
  return input.size() >= text.size() && std::string_view(input).substr(0, text.size()) == text;
}

bool match_prefix(Parse_Input& input, std::string_view text) {
  if (!starts_with(input, text)) return false;
  if (input.size() > text.size() && is_letter_or_underscore(text.back()) &&
      is_letter_or_underscore(input[text.size()]))
    return false;
  input.consume(text.size());
  return true;
}

std::string leading_name(std::string_view input) {
  size_t n = 0;
  while (n < input.size() && is_letter_or_underscore(input[n])) ++n;
  return std::string(input.substr(0, n));
}

std::string unexpected_name_message(const std::string& name) { return "Unexpected name " + name + "."; }

std::string missing_message(const std::string& text) { return "Missing " + text; }

void expect_prefix(Parse_Input& input, const char* text) {
  if (!text || !*text || match_prefix(input, text)) return;
  if (std::ispunct(static_cast<unsigned char>(text[0])) && !input.empty() && is_letter_or_underscore(input[0]))
    throw std::runtime_error(unexpected_name_message(leading_name(input)));
  throw std::runtime_error(missing_message(text));
}

// ---------------------------------------------------------------------------------------------

void throw_invalid_term() { throw std::runtime_error("Invalid term."); }
void throw_invalid_list_term() { throw std::runtime_error("Invalid list term."); }
void throw_invalid_real_term() { throw std::runtime_error("Invalid real term."); }
void throw_invalid_string_term() { throw std::runtime_error("Invalid string term."); }

namespace {

void match_closing(Parse_Input& input, const char* closing) {
  if (closing && *closing && !match_prefix(input, closing)) throw std::runtime_error(missing_message(closing));
}

}  // namespace

void finish_term(const Expr_Ptr& node, Parse_Input& input, const char* closing) {
  if (!node) throw_invalid_term();
  node->check_length(false);
  match_closing(input, closing);
}

void finish_list_term(const List_Ptr& node, Parse_Input& input, const char* closing) {
  if (!node) throw_invalid_list_term();
  node->check_length(0, false);
  match_closing(input, closing);
}

void finish_real_term(const Real_Ptr& node, Parse_Input& input, const char* closing) {
  if (!node) throw_invalid_real_term();
  node->check_length(false);
  match_closing(input, closing);
}

void finish_string_term(const String_Ptr& node, Parse_Input& input, const char* closing) {
  if (!node) throw_invalid_string_term();
  node->check_length(false);
  match_closing(input, closing);
}

void finish_any_term(const Any_Expression& node, Parse_Input& input, const char* closing) {
  if (node.expr_)
    finish_term(node.expr_, input, closing);
  else if (node.list_)
    finish_list_term(node.list_, input, closing);
  else if (node.real_)
    finish_real_term(node.real_, input, closing);
  else if (node.string_)
    finish_string_term(node.string_, input, closing);
}

// ---------------------------------------------------------------------------------------------

bool parse_digit_sequence(Parse_Input& input, Digit_Rule digit_rule, Sequence_Rule sequence_rule, char letter,
                          std::vector<uint64_t>& digits, bool repeats, bool strict, const char* message,
                          const Rule_Context* context) {
  const Parse_Input::Mark saved = input.mark();
  const uint64_t digit = digit_rule(input, letter, context, false);
  if (digit > 9) return true;
  if (!repeats) {
    for (uint64_t d : digits) {
      if (d != digit) continue;
      if (strict) throw std::runtime_error(message);
      digits.clear();
      input.restore(saved);
      return false;
    }
  }
  digits.push_back(digit);
  if (sequence_rule(input, letter, digits, repeats, strict, context)) return true;
  digits.clear();
  input.restore(saved);
  return false;
}

// ---------------------------------------------------------------------------------------------

Expr_Ptr parse_right_operand(Parse_Input& input, const Rule_Context* context, Expr_Rule next, Expr_Ptr left,
                             Expr_Builder builder) {
  return parse_right_operand_of(input, context, next, std::move(left), builder, throw_invalid_term);
}

List_Ptr parse_right_list_operand(Parse_Input& input, const Rule_Context* context, List_Rule next, List_Ptr left,
                                  List_Builder builder) {
  return parse_right_operand_of(input, context, next, std::move(left), builder, throw_invalid_list_term);
}

Real_Ptr parse_right_real_operand(Parse_Input& input, const Rule_Context* context, Real_Rule next, Real_Ptr left,
                                  Real_Builder builder) {
  return parse_right_operand_of(input, context, next, std::move(left), builder, throw_invalid_real_term);
}

String_Ptr parse_right_string_operand(Parse_Input& input, const Rule_Context* context, String_Rule next,
                                      String_Ptr left, String_Builder builder) {
  return parse_right_operand_of(input, context, next, std::move(left), builder, throw_invalid_string_term);
}
