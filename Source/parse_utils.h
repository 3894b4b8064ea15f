// Foundations of the recursive-descent parser shared by every grammar: the rule contexts and
// their permission flags, entering and leaving rules (parse depth, nesting limit and trace),
// literal matching with the word-boundary rule, completion of parsed terms, the lexical rules,
// numbered names, and the rules shared by the integer, list, real and string grammars.
//
// Every rule works on one Parse_Input holding the text still to be parsed and consumes from its
// front. A rule that finds nothing of its own returns an empty result and leaves the input
// unchanged; once it knows the text is wrong it throws std::runtime_error with a sentence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expr_root.h"

// ---------------------------------------------------------------------------------------------
// The remaining input.

// The text of one parse and how much of it the rules have consumed. Consuming moves a position
// and a rule that may take back what it read saves the position (mark) and restores it, so that
// any text is read or refused in time proportional to its length. Not copyable: a copy of the
// text per rule attempt is what this avoids.
class Parse_Input {
 public:
  using Mark = std::size_t;

  Parse_Input() = default;
  explicit Parse_Input(std::string text) : text_(std::move(text)) {}
  Parse_Input(const Parse_Input&) = delete;
  Parse_Input& operator=(const Parse_Input&) = delete;
  // A new text, nothing consumed.
  Parse_Input& operator=(std::string text) {
    text_ = std::move(text);
    position_ = 0;
    return *this;
  }

  bool empty() const { return position_ == text_.size(); }
  std::size_t size() const { return text_.size() - position_; }
  char operator[](std::size_t i) const { return text_[position_ + i]; }
  std::string_view view() const { return std::string_view(text_).substr(position_); }
  operator std::string_view() const { return view(); }
  std::string substr(std::size_t from, std::size_t n = std::string::npos) const {
    return std::string(view().substr(from, n));
  }
  // Offset from the front of the remaining text, or npos.
  std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }

  void consume(std::size_t n) { position_ += n < size() ? n : size(); }
  void clear() { position_ = text_.size(); }
  Mark mark() const { return position_; }
  void restore(Mark mark) { position_ = mark; }
  friend bool operator==(const Parse_Input& input, std::string_view text) { return input.view() == text; }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Contexts.

// What a text is parsed for; selects the permission flags of the outermost context.
enum Context_Kind : int {
  CONSTANT_CONTEXT = 0,
  MAIN_CONTEXT = 1,
  USER_FUNCTION_CONTEXT = 2,
  EVALUATE_CONTEXT = 3,
  FILTER_CONTEXT = 4,
  STRING_OPTION_CONTEXT = 5,
  EVAL_LIST_CONTEXT = 6,
  OUTPUT_CONTEXT = 7,
  OUTPUT_LIST_CONTEXT = 8,
};

// The flags handed from rule to rule: three that steer the trace and the depth, then ten
// permissions.
struct Rule_Context {
  uint8_t entry_ = 0;          // outermost context of a parse entry
  uint8_t quiet_ = 0;          // rules under it are not traced and do not count depth
  uint8_t nested_ = 0;         // derived without entering a rule: leaving it keeps the depth
  uint8_t user_function_ = 0;  // user-function body: parameter references are available
  uint8_t impure_ = 0;         // impure built-ins and unrestricted user-function calls
  uint8_t filter_ = 0;         // filter option expression
  uint8_t string_option_ = 0;  // string option expression
  uint8_t output_ = 0;         // output expression
  uint8_t write_ = 0;          // assignments, write and output built-ins
  uint8_t semi_pure_ = 0;      // built-ins that read results and run state
  uint8_t eval_list_ = 0;      // +eval list expression
  uint8_t random_ = 0;         // random built-ins
  uint8_t not_constant_ = 0;   // every kind of text except constants
};

// Trace switch and number of rules entered that count depth; reset by make_entry_context.
inline bool parse_trace = false;
inline uint64_t parse_depth = 0;
// Of those, the levels of sequences read in a loop (Sequence_Levels), which take no stack.
inline uint64_t parse_sequence_depth = 0;
// The levels of the long operator chains already read that kept their written shape (a tree as
// deep as the chain): the tree built so far is that much deeper than the rules now entered, so
// they count toward the nesting limit until the whole text is read.
inline uint64_t parse_chain_carry = 0;

// Rules entered (counting depth, sequence levels left out, carried chain levels added) beyond
// this many at once fail with "Expression too deeply nested." so that absurd nesting ends with
// a message instead of exhausting the stack. Measured under AddressSanitizer, 4,000 levels of
// the costliest nesting (brackets, negations, calls) take about 3.5 MB of stack: 6,000 stay well
// inside the usual 8 MB and let some 350 brackets nest.
inline constexpr uint64_t MAX_PARSE_DEPTH = 6000;

// Fills the outermost context from the kind; sets the trace switch and zeroes the depth.
// Returns whether the kind is one of the non-constant kinds 1 to 8.
bool make_entry_context(Rule_Context& context, bool trace, Context_Kind kind);
void enter_rule(Rule_Context& own, const Rule_Context* parent, const char* name, std::string_view input);
void enter_rule_in_context(Rule_Context& own, const char* name, std::string_view input, Context_Kind kind);
void leave_rule(const Rule_Context& own);
void quiet_context(Rule_Context& context);
void nested_context(Rule_Context& context, const Rule_Context* parent);
void make_context_repure(Rule_Context& context);

// Enters a rule on construction and leaves it on destruction, also when an exception passes.
class Rule_Scope {
 public:
  Rule_Scope(const Rule_Context* parent, const char* name, std::string_view input) {
    enter_rule(context_, parent, name, input);
  }
  Rule_Scope(const char* name, std::string_view input, Context_Kind kind) {
    enter_rule_in_context(context_, name, input, kind);
  }
  ~Rule_Scope() { leave_rule(context_); }
  Rule_Scope(const Rule_Scope&) = delete;
  Rule_Scope& operator=(const Rule_Scope&) = delete;

  const Rule_Context* context() const { return &context_; }
  Rule_Context& own() { return context_; }

 private:
  Rule_Context context_;
};

// The further levels of a rule that the grammar writes as calling itself once per element of a
// sequence (list elements, operators of one level, digits, letters), read in a loop instead:
// each enter() traces and counts depth as a nested entry of the rule would, but these levels
// take no stack and do not count toward the nesting limit - unless tree is set: a chain of
// operators of one level builds a tree as deep as the chain is long, which the later walks of
// the tree (recursive) must be able to take. enter_free() leaves a level out of the limit in
// either case (a chain that will be regrouped into a shallow tree); count_free() counts those
// levels after all and fails when that passes the limit. All levels are left on destruction.
class Sequence_Levels {
 public:
  explicit Sequence_Levels(const Rule_Context* context, bool tree = false)
      : quiet_(context->quiet_ != 0), tree_(tree) {}
  ~Sequence_Levels() {
    parse_depth -= entered_;
    parse_sequence_depth -= free_;
  }
  Sequence_Levels(const Sequence_Levels&) = delete;
  Sequence_Levels& operator=(const Sequence_Levels&) = delete;
  void enter(const char* name, std::string_view input) { enter_level(name, input, !tree_); }
  void enter_free(const char* name, std::string_view input) { enter_level(name, input, true); }
  void count_free();
  // Levels entered that count toward the nesting limit.
  uint64_t counted() const { return entered_ - free_; }

 private:
  void enter_level(const char* name, std::string_view input, bool free);

  bool quiet_;
  bool tree_;
  uint64_t entered_ = 0;
  uint64_t free_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Matching literal texts.

bool is_letter(char c);
inline bool is_letter_or_underscore(char c) { return c == '_' || is_letter(c); }
inline bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// Consumes the text when the input begins with it and the word-boundary rule allows it.
bool match_prefix(Parse_Input& input, std::string_view text);
// True when the input begins with the text; consumes nothing, no word boundary.
bool starts_with(std::string_view input, std::string_view text);
// match_prefix, throwing "Unexpected name " or "Missing " on failure; nothing for a null or
// empty text.
void expect_prefix(Parse_Input& input, const char* text);
std::string leading_name(std::string_view input);
std::string unexpected_name_message(const std::string& name);
std::string missing_message(const std::string& text);

// ---------------------------------------------------------------------------------------------
// Completing terms: a null node throws the kind's "Invalid ... term."; then the length check;
// then the closing text (null or empty for none), "Missing " + text when absent.

[[noreturn]] void throw_invalid_term();
[[noreturn]] void throw_invalid_list_term();
[[noreturn]] void throw_invalid_real_term();
[[noreturn]] void throw_invalid_string_term();

void finish_term(const Expr_Ptr& node, Parse_Input& input, const char* closing);
void finish_list_term(const List_Ptr& node, Parse_Input& input, const char* closing);
void finish_real_term(const Real_Ptr& node, Parse_Input& input, const char* closing);
void finish_string_term(const String_Ptr& node, Parse_Input& input, const char* closing);
void finish_any_term(const Any_Expression& node, Parse_Input& input, const char* closing);

// ---------------------------------------------------------------------------------------------
// Digit sequences.

// A digit after a letter: 0 to 9, or 10 for none. Arguments: input, letter, context, second.
using Digit_Rule = uint64_t (*)(Parse_Input&, char, const Rule_Context*, bool);
// Two digits after a letter; 10 in each place without a digit.
using Double_Digit_Rule = std::pair<uint64_t, uint64_t> (*)(Parse_Input&, char, const Rule_Context*);
// The rest of a digit sequence: input, letter, digits, repeats, strict, context.
using Sequence_Rule = bool (*)(Parse_Input&, char, std::vector<uint64_t>&, bool, bool, const Rule_Context*);
// A number suffix: its value, or the rule's marker for none.
using Number_Suffix_Rule = int64_t (*)(Parse_Input&, const Rule_Context*);
// Resolves a word at the front of the input: the entity text ("*" for a value name) and value.
using Name_Resolver = std::pair<std::string, int64_t> (*)(Parse_Input&, bool, const Rule_Context*);

// One step of a digit sequence; false (digits emptied, input restored) on a non-strict repeat.
bool parse_digit_sequence(Parse_Input& input, Digit_Rule digit_rule, Sequence_Rule sequence_rule, char letter,
                          std::vector<uint64_t>& digits, bool repeats, bool strict, const char* message,
                          const Rule_Context* context);

// ---------------------------------------------------------------------------------------------
// Lexical rules.

inline constexpr uint64_t NO_DIGIT = 10;
inline constexpr int64_t NO_NUMBER_SUFFIX = 9223372036854775807;

uint64_t parse_digit(Parse_Input& input, const Rule_Context* context);
int64_t parse_unsigned_number(Parse_Input& input, const Rule_Context* context);  // -1 for none
int parse_sign(Parse_Input& input, const Rule_Context* context);                 // 1, -1, 0
int64_t parse_unsigned_suffix(Parse_Input& input, const Rule_Context* context);  // -1 for none
int64_t parse_number_suffix(Parse_Input& input, const Rule_Context* context);    // NO_NUMBER_SUFFIX
uint64_t parse_digit_suffix(Parse_Input& input, char letter, const Rule_Context* context, bool second);
std::pair<uint64_t, uint64_t> parse_double_digit_suffix(Parse_Input& input, char letter,
                                                        const Rule_Context* context);
bool parse_digit_suffix_sequence(Parse_Input& input, char letter, std::vector<uint64_t>& digits, bool repeats,
                                 bool strict, const Rule_Context* context);
void parse_underscore_digit_sequence(Parse_Input& input, std::vector<uint64_t>& digits,
                                     const Rule_Context* context);
// Direction mask: north 1, east 2, south 4, west 8; 0 for none.
uint64_t parse_directions(Parse_Input& input, const Rule_Context* context);
std::string parse_letter_sequence(Parse_Input& input, const Rule_Context* context);

// Alternative names (the entity-name table of the define options, the value names of the names
// options): the entity's text (letter, or the zero character, then its digits), "*" and the
// value for a value name when allowed, or the empty text.
std::pair<std::string, int64_t> lookup_name(const std::string& name, bool value_names);
uint64_t named_digit(char letter, bool second, const std::string& name);
std::string named_double_digit(char letter, const std::string& name);

// ---------------------------------------------------------------------------------------------
// Numbered names.

struct Parsed_Name {
  char letter = 0;                      // 0: no name; '*': a value name
  int64_t number = NO_NUMBER_SUFFIX;    // number suffix, named value, or none (-1: empty input)
};

struct Name_Rules {
  Digit_Rule singleton = nullptr;
  Double_Digit_Rule doubleton = nullptr;
  Sequence_Rule sequence = nullptr;
  Number_Suffix_Rule number_suffix = nullptr;
  Name_Resolver resolver = nullptr;
};

struct Letter_Sets {
  const char* sequence = "";
  const char* doubleton = "";
  const char* singleton = "";
  const char* alone = "";
  const char* constant = "";
};

Parsed_Name parse_variable_name(Parse_Input& input, const Name_Rules& rules, std::vector<uint64_t>& digits,
                                bool repeats, bool strict, const Letter_Sets& letters, bool value_names,
                                const Rule_Context* context);
std::pair<std::string, int64_t> parse_alternative_name(Parse_Input& input, bool value_names,
                                                       const Rule_Context* context);
bool name_continues(std::string_view input, bool bracketed_names);
// One letter of the set and one digit; number is the digit, or 10 with letter 0 for none.
Parsed_Name parse_letter_digit(Parse_Input& input, const char* letters, const Rule_Context* context);

// ---------------------------------------------------------------------------------------------
// Rules shared by all grammars.

struct Constant_Suffix {
  bool present = false;
  int64_t value = 0;
};

void parse_expr_sequence(Parse_Input& input, std::vector<Expr_Ptr>& out, const Rule_Context* context);
void parse_list_sequence(Parse_Input& input, std::vector<List_Ptr>& out, const Rule_Context* context);
void parse_real_sequence(Parse_Input& input, std::vector<Real_Ptr>& out, const Rule_Context* context);
void parse_string_sequence(Parse_Input& input, std::vector<String_Ptr>& out, const Rule_Context* context);

bool parse_braced_list(Parse_Input& input, std::vector<Expr_Ptr>& out, const Rule_Context* context);
void parse_braced_sequence(Parse_Input& input, std::vector<Expr_Ptr>& out, uint64_t& row_length, bool& fixed,
                           const Rule_Context* context);
List_Ptr parse_braced_list_expr(Parse_Input& input, const Rule_Context* context);

Constant_Suffix parse_const_expr_suffix(Parse_Input& input, bool negative, bool zero, bool fourth,
                                        const Rule_Context* context);
Constant_Suffix parse_constant_suffix(Parse_Input& input, bool optional, bool negative, bool zero, bool fourth,
                                      const Rule_Context* context);
int64_t parse_max_suffix(Parse_Input& input, const Rule_Context* context);
Any_Expression parse_bracketed_term(Parse_Input& input, const Rule_Context* context);

// One step of a left-associative binary level: the next level's operand, combined with the left
// operand by the builder when there is one.
template <class Ptr, class Next, class Builder>
Ptr parse_right_operand_of(Parse_Input& input, const Rule_Context* context, Next next, Ptr left, Builder builder,
                           void (*missing)()) {
  Ptr right = next(input, context);
  if (!left) return right;
  if (!right) missing();
  return builder(std::move(left), std::move(right));
}

using Expr_Rule = Expr_Ptr (*)(Parse_Input&, const Rule_Context*);
using List_Rule = List_Ptr (*)(Parse_Input&, const Rule_Context*);
using Real_Rule = Real_Ptr (*)(Parse_Input&, const Rule_Context*);
using String_Rule = String_Ptr (*)(Parse_Input&, const Rule_Context*);
using Expr_Builder = Expr_Ptr (*)(Expr_Ptr, Expr_Ptr);
using List_Builder = List_Ptr (*)(List_Ptr, List_Ptr);
using Real_Builder = Real_Ptr (*)(Real_Ptr, Real_Ptr);
using String_Builder = String_Ptr (*)(String_Ptr, String_Ptr);

Expr_Ptr parse_right_operand(Parse_Input& input, const Rule_Context* context, Expr_Rule next, Expr_Ptr left,
                             Expr_Builder builder);
List_Ptr parse_right_list_operand(Parse_Input& input, const Rule_Context* context, List_Rule next, List_Ptr left,
                                  List_Builder builder);
Real_Ptr parse_right_real_operand(Parse_Input& input, const Rule_Context* context, Real_Rule next, Real_Ptr left,
                                  Real_Builder builder);
String_Ptr parse_right_string_operand(Parse_Input& input, const Rule_Context* context, String_Rule next,
                                      String_Ptr left, String_Builder builder);
