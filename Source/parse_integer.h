// The integer-expression grammar: the precedence chain from statement sequences down to the
// primary terms, the operator tables, integer names (variables, constants, dice), assignments,
// numbered-constant definitions, and the built-in call machinery shared by the call rules of
// every grammar (name tables, purity dispatch, use checks, argument marks and call templates).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parse_utils.h"

// ---------------------------------------------------------------------------------------------
// Operator tables: literals tried in order with match_prefix, each with the builder of its node.
// A row with a null builder names an operator whose node is not available: matching it fails
// with a message instead of leaving the text unread.

using Unary_Builder = Expr_Ptr (*)(Expr_Ptr);

template <class Builder>
struct Operator_Row {
  const char* literal;
  Builder builder;
};

using Operator_Entry = Operator_Row<Expr_Builder>;
using Unary_Operator_Entry = Operator_Row<Unary_Builder>;

[[noreturn]] void throw_unavailable_operator(const char* literal);

// The builder of the first row whose literal stands at the front (consumed), or null.
template <class Builder, size_t N>
Builder match_operator(Parse_Input& input, const Operator_Row<Builder> (&table)[N]) {
  for (const Operator_Row<Builder>& row : table) {
    if (!match_prefix(input, row.literal)) continue;
    if (!row.builder) throw_unavailable_operator(row.literal);
    return row.builder;
  }
  return nullptr;
}

Expr_Ptr keep_operand(Expr_Ptr operand);

// ---------------------------------------------------------------------------------------------
// The precedence chain.

Expr_Ptr parse_expression(Parse_Input& input, const Rule_Context* context);
Any_Expression parse_assignment_expr(Parse_Input& input, const Rule_Context* context);
Expr_Ptr parse_conditional_expr(Parse_Input& input, const Rule_Context* context);
Expr_Ptr parse_unary_expr(Parse_Input& input, const Rule_Context* context);
// A leading string literal is a comment: ";" must follow, then the rest rule must yield a term.
// Null (nothing consumed) when no literal stands at the front.
Expr_Ptr parse_after_comment(Parse_Input& input, Expr_Rule rest, const Rule_Context* context);

// ---------------------------------------------------------------------------------------------
// Names, dice, assignments and constant definitions.

struct Variable_Target {
  char letter = 0;                   // 0: no target
  uint64_t first_digit = NO_DIGIT;   // 0 to 9, or 10 for none
  uint64_t second_digit = NO_DIGIT;  // the first again for a one-digit name
  int64_t level = INT64_MAX;         // loop level of an "@" target; INT64_MAX for none
};

Variable_Target parse_lnvariable(Parse_Input& input, const Rule_Context* context);
Expr_Ptr parse_rnvariable(Parse_Input& input, const Rule_Context* context);
Expr_Ptr parse_rnconstant(Parse_Input& input, const Rule_Context* context);
Parsed_Name parse_lnconstant(Parse_Input& input, const Rule_Context* context);
int64_t parse_xnconstant(Parse_Input& input, const Rule_Context* context);
Expr_Ptr parse_die(Parse_Input& input, const Rule_Context* context);
Expr_Ptr parse_simple_strict_assignment_expr(Parse_Input& input, const Rule_Context* context);

struct Constant_Definition {
  bool defined = false;
  int64_t value = 0;
};
Constant_Definition parse_nconstant_definition(Parse_Input& input);

// The loop index that a written level stands for while the text is parsed: none (INT64_MAX) is
// the innermost loop, a negative level counts outwards from it, any other is taken as it is.
int64_t loop_level_index(int64_t level);

// ---------------------------------------------------------------------------------------------
// Keyword forms (rule "exact"): a keyword with constant numbers, constant lists and clause words
// that builds an exactly enumerable distribution or a pool-size factor. Null, nothing consumed,
// when no keyword stands at the front; after a keyword any fault throws.

Expr_Ptr parse_keyword_form(Parse_Input& input, const Rule_Context* context);
// A pool_set node of the factor (0 counts as 1); marks the pool as in use and raises a pool size
// setting below 2 to 1.
Expr_Ptr make_pool_set(int64_t factor);
// make_pool_set of the product of the magnitudes of the values, each 0 counting as 1.
Expr_Ptr make_pool_set_from_list(const std::vector<int64_t>& values);
// The values of a constant list of known length (the node is released).
void evaluate_constant_list(List_Ptr list, std::vector<int64_t>& values);

// ---------------------------------------------------------------------------------------------
// Built-in call machinery.

// Parse-time marks: the array and the real array are being run over by a call whose argument is
// being parsed (bound_variables, the third mark, lives with the stores).
inline bool array_in_use = false;
inline bool real_array_in_use = false;

// What a call hands its factory: the numbers and digits written after the name, then the
// arguments in order, each in the place of its kind.
struct Call_Arguments {
  int64_t number = 0;
  int64_t second_number = 0;
  uint64_t variable_number = NO_DIGIT;
  uint64_t second_variable_number = NO_DIGIT;
  std::vector<int64_t> variable_numbers;
  std::vector<Any_Expression> arguments;
};

// Builds the built-in's node from the parsed call, taking over the argument nodes.
using Node_Factory = void (*)(Expr_Ptr& result, Call_Arguments& call);

// One row of a name table; a row sets its name, factory and the settings that differ from these.
struct Function_Entry {
  const char* name = nullptr;
  Node_Factory factory = nullptr;
  char variable_letter = 0;
  std::array<bool, 4> number_flags{true, false, false, false};  // optional, negative, zero, fourth
  bool digit_sequence_flag = false;
  bool checks_variable = false;
  bool binds_variable = false;
  bool binds_variable_after_first = false;
  bool uses_array = false;
  bool marks_array = false;
  bool uses_real_array = false;
  bool marks_real_array = false;
  uint64_t loop_argument = 0;  // argument position counted from 1; 0 for none
  uint64_t second_loop_argument = 0;
  std::array<int64_t, 8> defaults{};  // the value of argument i + 1 when it is left out
};

// A matched row while its call is parsed, with the marks that this frame raised on the parse
// state. A copy starts without marks; destroying a frame releases its marks.
struct Argument_Frame {
  Argument_Frame() = default;
  explicit Argument_Frame(const Function_Entry& entry) : entry_(entry) {}
  Argument_Frame(const Argument_Frame& other)
      : entry_(other.entry_), call_(), variable_codes_(other.variable_codes_) {
    call_.variable_number = other.call_.variable_number;
    call_.second_variable_number = other.call_.second_variable_number;
    call_.number = other.call_.number;
    call_.second_number = other.call_.second_number;
  }
  Argument_Frame& operator=(const Argument_Frame&) = delete;
  ~Argument_Frame();

  bool matched() const { return entry_.factory != nullptr; }

  Function_Entry entry_;
  Call_Arguments call_;
  std::vector<uint64_t> variable_codes_;
  bool variable_mark_ = false;
  bool array_mark_ = false;
  bool real_array_mark_ = false;
  bool loop_mark_ = false;
  bool second_loop_mark_ = false;
};

// A name table: its rule name and rows.
struct Name_Table {
  const char* rule = "";
  const Function_Entry* rows = nullptr;
  size_t count = 0;
};

// The factory of a row whose built-in's node is not available yet; it is never called, since
// matching such a row refuses its name with the input left at the name.
void unavailable_builtin(Expr_Ptr& result, Call_Arguments& call);
// A row whose built-in's node is not available yet.
constexpr Function_Entry refused(const char* name) { return {.name = name, .factory = unavailable_builtin}; }

// The first row whose name stands at the front of the input (a digit after a name does not
// extend it), its name consumed; an unmatched frame with nothing consumed otherwise. A row of
// unavailable_builtin fails with "Function <name> is not available yet." at the name.
void match_function_name(Parse_Input& input, const Name_Table& table, Argument_Frame& frame);
// "Invalid use of variable." or "Invalid use of array." for a built-in that touches what an
// enclosing call holds in use.
void check_variable_use(const Argument_Frame& frame);
// Raises the row's marks for argument position (from 1) on the frame.
void raise_argument_marks(Argument_Frame& frame, uint64_t position);
// Undoes the marks that the frame raised and clears them.
void release_argument_marks(Argument_Frame& frame);

// The purity classes of the name tables (NO_CLASS ends a signature's list of classes).
enum Purity_Class : int {
  NO_CLASS,
  PURE,
  SEMI_PURE,
  PART_PURE,
  OUTPUT_CLASS,
  WRITE_CLASS,
  RANDOM_CLASS,
  SEMI_IMPURE,
  IMPURE,
  UNPURE,
  NON_PURE,
  REPURE,
  PURITY_CLASS_COUNT
};
const char* purity_class_name(Purity_Class purity);

// The rows of one purity class of one integer call signature (row 1 to 50 of the call rules);
// a table without rows when no built-in of that class has that signature yet.
Name_Table integer_name_table(int signature, Purity_Class purity);

// A list argument of a built-in call: the rule's list, read while the frame's marks for the
// position (from 1) are raised on a copy that releases them on return; with no rule, or when
// the rule yields nothing, the position's default list.
List_Ptr parse_list_call_argument(Parse_Input& input, List_Rule rule, const Argument_Frame& frame,
                                  uint64_t position, const Rule_Context* context);
// The default list of a position: no elements, its length still open, filled with the
// position's default once a length check gives it a length.
List_Ptr default_list_argument(const Function_Entry& entry, uint64_t position);
// True for a default list that no length check has filled yet: a list argument left out.
bool is_left_out_list(const List_Expression& list);

// The rows of one purity class of the one-list form "list-nfunction".
Name_Table list_nfunction_table(Purity_Class purity);

// The fifty integer call rules in their fixed order; each yields null when no open table of
// its signature holds the name at the front of the input.
using Integer_Call_Rule = Expr_Ptr (*)(Parse_Input&, const Rule_Context*);
extern const std::array<Integer_Call_Rule, 50> integer_call_rules;
// Runs the call rules in order; the first node built, or null.
Expr_Ptr parse_integer_call(Parse_Input& input, const Rule_Context* context);
