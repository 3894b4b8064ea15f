// Definitions and calls of user-defined functions.
#include "parse_user_functions.h"

#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "assertion.h"
#include "expr_constant.h"
#include "output_streams.h"
#include "parse_integer.h"
#include "parse_list.h"
#include "standin_grammar_entries.h"
#include "standin_real_constant.h"
#include "standin_user_functions.h"
#include "storage.h"

namespace {

[[noreturn]] void refuse_function_text() { throw std::runtime_error("Invalid function."); }

// Nodes of every kind alive now: the difference around a parse is the size of what it built.
int64_t live_nodes_of_all_kinds() {
  return Expression::live_count() + List_Expression::live_count() + Real_Expression::live_count() +
         String_Expression::live_count();
}

// Pops the frame pushed by its owner on every path out.
struct Function_Frame_Scope {
  Function_Frame_Scope(uint32_t kind, uint64_t number) { push_function_frame(kind, number); }
  ~Function_Frame_Scope() { pop_function_frame(); }
  Function_Frame_Scope(const Function_Frame_Scope&) = delete;
  Function_Frame_Scope& operator=(const Function_Frame_Scope&) = delete;
};

char user_function_letter(uint32_t kind) {
  switch (kind) {
    case USER_INTEGER: return 'f';
    case USER_LIST: return 'g';
    case USER_REAL: return 'm';
    default: return 'h';
  }
}

uint32_t user_function_kind(char letter) {
  switch (letter) {
    case 'f': return USER_INTEGER;
    case 'g': return USER_LIST;
    case 'm': return USER_REAL;
    case 'h': return USER_STRING;
    default: return 0;
  }
}

// ---- Arguments ----

// The zero value of a kind: the value of a left-out argument.
Any_Expression default_of_kind(uint32_t kind) {
  switch (kind) {
    case USER_INTEGER: return Any_Expression(make_node<Constant_Expr>(0));
    case USER_LIST: return Any_Expression(new_constant_list({}));
    case USER_REAL: return Any_Expression(make_real_constant(0));
    default: return Any_Expression(make_node<Constant_String>(std::string()));
  }
}

// A declared parameter not given when no argument list was written: a list takes the length
// recorded for it.
void default_declared_argument(uint32_t kind, uint64_t length, Any_Expression_Vector& arguments) {
  if (kind == USER_LIST) arguments.emplace_back(make_node<Numerical_List>(static_cast<int64_t>(length), 0));
  else arguments.push_back(default_of_kind(kind));
}

Any_Expression parse_argument_of_kind(uint32_t kind, Parse_Input& input, const Rule_Context* context) {
  switch (kind) {
    case USER_INTEGER: return Any_Expression(parse_expression(input, context));
    case USER_LIST: return Any_Expression(parse_list_expression(input, context));
    case USER_REAL: return Any_Expression(parse_real_expression(input, context));
    default: return Any_Expression(parse_string_expression(input, context));
  }
}

// What the arguments are read against: the declared kinds, or (no declaration) the positions
// the stored body uses, shifted as they are taken.
struct Argument_Plan {
  const std::vector<uint32_t>* declared = nullptr;
  uint32_t masks[4] = {};  // integer, list, real, string
};

// Rules "argument-sequence" and "argument": appends one argument per parameter still to read
// (its default when left out) and the number of nodes each one built.
void parse_argument_sequence(Parse_Input& input, Argument_Plan& plan, Any_Expression_Vector& arguments,
                             std::vector<int64_t>& sizes, const Rule_Context* context) {
  Rule_Scope rule(context, "argument-sequence", input);
  Sequence_Levels levels(rule.context());
  for (bool first = true;; first = false) {
    if (!first) levels.enter("argument-sequence", input);
    uint32_t kind = USER_STRING;
    uint64_t remaining = 0;
    const uint64_t index = parse_function_stack.argument_indexes.back();
    if (plan.declared) {
      if (index >= plan.declared->size()) return;
      kind = (*plan.declared)[index];
      remaining = plan.declared->size() - index;
    } else {
      const uint32_t used = plan.masks[0] | plan.masks[1] | plan.masks[2] | plan.masks[3];
      if (used == 0) return;
      remaining = static_cast<uint64_t>(std::bit_width(used));
      static constexpr uint32_t kinds[4] = {USER_INTEGER, USER_LIST, USER_REAL, USER_STRING};
      for (size_t k = 4; k-- > 0;)
        if ((plan.masks[k] & 1) != 0) kind = kinds[k];
      for (uint32_t& mask : plan.masks) mask >>= 1;
    }
    const bool left_out = match_prefix(input, ",");
    {
      Rule_Scope argument(rule.context(), "argument", input);
      Any_Expression value;
      const int64_t before = live_nodes_of_all_kinds();
      if (!left_out) value = parse_argument_of_kind(kind, input, argument.context());
      if (value.empty()) {
        arguments.push_back(default_of_kind(kind));
      } else {
        if (value.list_)
          record_list_argument_length(parse_function_stack.kinds.back(), parse_function_stack.numbers.back(), index,
                                      value.list_->size());
        arguments.push_back(std::move(value));
      }
      sizes.push_back(live_nodes_of_all_kinds() - before);
    }
    if (remaining == 1) return;
    if (!left_out) match_prefix(input, ",");
    ++parse_function_stack.argument_indexes.back();
  }
}

// The argument list of a call: "(" arguments ")", or without brackets a braced list for a first
// list parameter. Parameters not given are left for the caller to fill.
void parse_call_arguments(Parse_Input& input, Argument_Plan plan, bool first_is_list, Any_Expression_Vector& arguments,
                          std::vector<int64_t>& sizes, const Rule_Context* context) {
  if (match_prefix(input, "(")) {
    parse_argument_sequence(input, plan, arguments, sizes, context);
    expect_prefix(input, ")");
    return;
  }
  if (!first_is_list || !starts_with(input, "{")) return;
  const int64_t before = live_nodes_of_all_kinds();
  if (List_Ptr list = parse_braced_list_expr(input, context)) {
    record_list_argument_length(parse_function_stack.kinds.back(), parse_function_stack.numbers.back(), 0,
                                list->size());
    arguments.emplace_back(std::move(list));
    sizes.push_back(live_nodes_of_all_kinds() - before);
  }
}

// ---- Property checks ----

Property_Word property_word(const Any_Expression& node) {
  if (node.expr_) return whole_flags(*node.expr_);
  if (node.list_) return whole_flags(*node.list_);
  if (node.real_) return whole_flags(*node.real_);
  if (node.string_) return whole_flags(*node.string_);
  return 0;
}

// Whether a call with this property word may stand in the context.
bool call_allowed(const Rule_Context& context, Property_Word word) {
  Property_Word allowed = 0x20 | 0x40 | 0x80 | 0x40000 | 0x80000 | 0x100000;
  if (context.impure_) return true;
  if (context.eval_list_)
    allowed = 0x20 | 0x40 | 0x80 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x40000 |
              0x80000 | 0x100000;
  else if (context.not_constant_)
    allowed = 0x1 | 0x20 | 0x40 | 0x80 | 0x2000 | 0x40000 | 0x80000;
  else if (context.random_)
    allowed = 0x1 | 0x20 | 0x40 | 0x80 | 0x40000 | 0x80000;
  return (word & ~allowed) == 0;
}

size_t count_parameter_uses(const Any_Expression& body, unsigned kind, size_t index) {
  if (body.expr_) return body.expr_->count_uses(kind, index);
  if (body.list_) return body.list_->count_uses(kind, index);
  if (body.real_) return body.real_->count_uses(kind, index);
  if (body.string_) return body.string_->count_uses(kind, index);
  return 0;
}

// Bits of an argument that may not be evaluated twice where written once: draws, weights,
// results, input and output, assignments, array writes, reseeding, pool settings.
constexpr Property_Word SIDE_EFFECT_BITS = 0xc15f0b;

// Refuses an argument with effects that the body uses more than once; returns the number of
// nodes the copy will hold.
int64_t check_argument_side_effects(const Any_Expression& body, int64_t body_nodes,
                                    const Any_Expression_Vector& arguments, const std::vector<int64_t>& sizes) {
  int64_t total = body_nodes;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Any_Expression& argument = arguments[i];
    const unsigned kind = argument.expr_ ? VARIABLE_INTEGER
                          : argument.list_ ? VARIABLE_LIST
                          : argument.real_ ? VARIABLE_REAL
                                           : VARIABLE_STRING;
    const size_t uses = count_parameter_uses(body, kind, i);
    if ((property_word(argument) & SIDE_EFFECT_BITS) != 0 && uses > 1)
      throw std::runtime_error("Invalid parameter side effects.");
    const int64_t size = i < sizes.size() ? sizes[i] : 1;
    if (uses > 0 && size > (MAX_INLINED_NODES - total) / static_cast<int64_t>(uses)) refuse_function_text();
    total += static_cast<int64_t>(uses) * size;
  }
  return total;
}

// ---- The two ways of calling ----

Any_Expression call_declared_function(uint32_t kind, uint64_t number, Parse_Input& input, const Rule_Context* context) {
  const std::vector<uint32_t>& kinds = declared_parameter_kinds(kind, number);
  Argument_Plan plan;
  plan.declared = &kinds;
  Any_Expression_Vector arguments;
  std::vector<int64_t> sizes;
  parse_call_arguments(input, plan, !kinds.empty() && kinds[0] == USER_LIST, arguments, sizes, context);
  for (size_t i = arguments.size(); i < kinds.size(); ++i)
    default_declared_argument(kinds[i], list_parameter_length(kind, number, i), arguments);
  // The call nodes that evaluate a body with a parameter frame are not built yet.
  throw std::runtime_error("Function " + std::string(1, user_function_letter(kind)) + std::to_string(number) +
                           " is not available yet.");
}

Any_Expression inline_defined_function(uint32_t kind, uint64_t number, Parse_Input& input, const Rule_Context* context) {
  const Any_Expression& body = stored_function_body(kind, number);
  if (body.empty() || !call_allowed(*context, property_word(body))) refuse_function_text();
  Argument_Plan plan;
  plan.masks[0] = used_integer_parameters(kind, number);
  plan.masks[1] = used_list_parameters(kind, number);
  plan.masks[2] = used_real_parameters(kind, number);
  plan.masks[3] = used_string_parameters(kind, number);
  Any_Expression_Vector arguments;
  std::vector<int64_t> sizes;
  parse_call_arguments(input, plan, (plan.masks[1] & 1) != 0, arguments, sizes, context);
  const uint32_t used = plan.masks[0] | plan.masks[1] | plan.masks[2] | plan.masks[3];
  for (size_t i = arguments.size(); i < static_cast<size_t>(std::bit_width(used)); ++i) {
    const uint32_t bit = uint32_t{1} << i;
    arguments.push_back(default_of_kind((plan.masks[0] & bit)   ? USER_INTEGER
                                        : (plan.masks[1] & bit) ? USER_LIST
                                        : (plan.masks[2] & bit) ? USER_REAL
                                                                : USER_STRING));
  }
  check_argument_side_effects(body, stored_function_nodes(kind, number), arguments, sizes);
  const size_t depth = loop_index_stack.size();
  Any_Expression copy;
  if (body.expr_) {
    copy.expr_ = body.expr_->clone();
    copy.expr_->shift_loop_depth(depth);
    copy.expr_->replace_parameters(copy.expr_, arguments);
  } else if (body.list_) {
    copy.list_ = body.list_->clone();
    copy.list_->shift_loop_depth(depth);
    copy.list_->replace_parameters(copy.list_, arguments);
  } else if (body.real_) {
    copy.real_ = body.real_->clone();
    copy.real_->shift_loop_depth(depth);
    copy.real_->replace_parameters(copy.real_, arguments);
  } else {
    copy.string_ = body.string_->clone();
    copy.string_->shift_loop_depth(depth);
    copy.string_->replace_parameters(copy.string_, arguments);
  }
  return copy;
}

// ---- Definitions ----

// Rule "user-params": "~", then "empty" or the parameter letters. Returns whether "~" was read.
bool parse_user_params(Parse_Input& input, std::string& letters, const Rule_Context* context) {
  Rule_Scope rule(context, "user-params", input);
  if (!match_prefix(input, "~")) return false;
  if (match_prefix(input, "empty")) return true;
  Rule_Scope sequence(rule.context(), "user-param-sequence", input);
  Rule_Scope parameter(sequence.context(), "user-param", input);
  // A letter outside the set ends the list and stays in the input.
  while (!input.empty() && std::string_view("ilnopqrs").find(input[0]) != std::string_view::npos) {
    letters.push_back(input[0]);
    input.consume(1);
  }
  return true;
}

uint32_t parameter_letter_kind(char letter) {
  switch (letter) {
    case 'i':
    case 'p': return USER_INTEGER;
    case 'l':
    case 'q': return USER_LIST;
    case 'n':
    case 'r': return USER_REAL;
    default: return USER_STRING;
  }
}

// One row per kind of function: its rules, letter and body grammar.
struct Definition_Row {
  const char* rule;
  const char* name_rule;
  const char* letter;
  uint32_t kind;
};

constexpr Definition_Row NFUNCTION_ROW{"user-nfunction-definition", "user-nfunction", "f", USER_INTEGER};
constexpr Definition_Row LFUNCTION_ROW{"user-lfunction-definition", "user-lfunction", "g", USER_LIST};
constexpr Definition_Row RFUNCTION_ROW{"user-rfunction-definition", "user-rfunction", "m", USER_REAL};
constexpr Definition_Row SFUNCTION_ROW{"user-sfunction-definition", "user-sfunction", "h", USER_STRING};

// The body between "[" and "]", finished as a term of its kind.
Any_Expression parse_function_body(uint32_t kind, Parse_Input& input, const Rule_Context* context) {
  Any_Expression body = parse_argument_of_kind(kind, input, context);
  switch (kind) {
    case USER_INTEGER: finish_term(body.expr_, input, "]"); break;
    case USER_LIST: finish_list_term(body.list_, input, "]"); break;
    case USER_REAL: finish_real_term(body.real_, input, "]"); break;
    default: finish_string_term(body.string_, input, "]"); break;
  }
  return body;
}

bool parse_function_definition_body(Parse_Input& input, uint32_t kind, uint64_t number, const Rule_Context* context) {
  if (number > 9) return false;
  std::string letters;
  const bool declared = parse_user_params(input, letters, context);
  if (declared) {
    if (user_function_declared(kind, number)) refuse_function_text();
    std::vector<uint32_t> kinds;
    kinds.reserve(letters.size());
    for (const char letter : letters) kinds.push_back(parameter_letter_kind(letter));
    declare_user_function(kind, number, kinds);
  }
  Function_Frame_Scope frame(kind, number);
  if (!match_prefix(input, "[")) return declared;
  if (begin_function_definition(kind, number)) refuse_function_text();
  try {
    const int64_t before = live_nodes_of_all_kinds();
    Any_Expression body = parse_function_body(kind, input, context);
    const int64_t nodes = live_nodes_of_all_kinds() - before;
    if (store_function_body(body, nodes)) refuse_function_text();
  } catch (...) {
    abandon_function_definition();
    throw;
  }
  return true;
}

bool parse_user_function_definition(Parse_Input& input, const Rule_Context* context, const Definition_Row& row) {
  (void)context;  // a definition has the permissions of a body wherever it stands
  Rule_Scope rule(row.rule, input, USER_FUNCTION_CONTEXT);
  const Parse_Input::Mark saved = input.mark();
  uint64_t number = NO_DIGIT;
  {
    Rule_Scope name(rule.context(), row.name_rule, input);
    number = static_cast<uint64_t>(parse_letter_digit(input, row.letter, name.context()).number);
  }
  if (parse_function_definition_body(input, row.kind, number, rule.context())) return true;
  input.restore(saved);
  return false;
}

bool run_definition_entry(Parse_Input& input, bool trace, Context_Kind kind, const Definition_Row& row) {
  struct Entry_Scope {
    Rule_Context context;
    ~Entry_Scope() { leave_rule(context); }
  } entry;
  make_entry_context(entry.context, trace, kind);
  if (!parse_user_function_definition(input, &entry.context, row)) refuse_function_text();
  if (trace) write_output("\n");
  return true;
}

}  // namespace

void push_function_frame(uint32_t kind, uint64_t number) {
  parse_function_stack.kinds.push_back(kind);
  parse_function_stack.numbers.push_back(number);
  parse_function_stack.argument_indexes.push_back(0);
}

void pop_function_frame() {
  ASSERT(!parse_function_stack.kinds.empty());
  parse_function_stack.kinds.pop_back();
  parse_function_stack.numbers.pop_back();
  parse_function_stack.argument_indexes.pop_back();
}

Any_Expression parse_user_function_expr(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "user-function-expr", input);
  Parsed_Name name;
  {
    Rule_Scope function(rule.context(), "user-function", input);
    name = parse_letter_digit(input, "fgmh", function.context());
  }
  const uint32_t kind = user_function_kind(name.letter);
  if (kind == 0) return Any_Expression();
  const uint64_t number = static_cast<uint64_t>(name.number);
  Function_Frame_Scope frame(kind, number);
  if (user_function_declared(kind, number)) return call_declared_function(kind, number, input, rule.context());
  return inline_defined_function(kind, number, input, rule.context());
}

bool parse_user_nfunction_definition(Parse_Input& input, const Rule_Context* context) {
  return parse_user_function_definition(input, context, NFUNCTION_ROW);
}
bool parse_user_lfunction_definition(Parse_Input& input, const Rule_Context* context) {
  return parse_user_function_definition(input, context, LFUNCTION_ROW);
}
bool parse_user_rfunction_definition(Parse_Input& input, const Rule_Context* context) {
  return parse_user_function_definition(input, context, RFUNCTION_ROW);
}
bool parse_user_sfunction_definition(Parse_Input& input, const Rule_Context* context) {
  return parse_user_function_definition(input, context, SFUNCTION_ROW);
}

bool parse_user_nfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind) {
  return run_definition_entry(input, trace, kind, NFUNCTION_ROW);
}
bool parse_user_lfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind) {
  return run_definition_entry(input, trace, kind, LFUNCTION_ROW);
}
bool parse_user_rfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind) {
  return run_definition_entry(input, trace, kind, RFUNCTION_ROW);
}
bool parse_user_sfunction_definition_entry(Parse_Input& input, bool trace, Context_Kind kind) {
  return run_definition_entry(input, trace, kind, SFUNCTION_ROW);
}
