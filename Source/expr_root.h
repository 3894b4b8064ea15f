// The four roots of expression nodes (integer, list, real, string), the holder of an expression
// of any kind, the control-flow outcomes of evaluation and the optimise drivers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_base_forms.h"
#include "expr_flags.h"

class Expression;
class List_Expression;
class Real_Expression;
class String_Expression;
struct Any_Expression;

using Expr_Ptr = std::unique_ptr<Expression>;
using List_Ptr = std::unique_ptr<List_Expression>;
using Real_Ptr = std::unique_ptr<Real_Expression>;
using String_Ptr = std::unique_ptr<String_Expression>;
using Any_Expression_Vector = std::vector<Any_Expression>;

// Pair (lowest, highest) of the values with which an exit can end an evaluation.
using Exit_Bounds = std::pair<int64_t, int64_t>;

inline constexpr int64_t INTEGER_BOUND = 9223372036854775807;  // no bound at all
inline constexpr double REAL_BOUND = 1.7976931348623157e308;    // largest finite double
inline constexpr Exit_Bounds NO_EXIT_BOUNDS{INTEGER_BOUND, -INTEGER_BOUND};

// Whether bounds [lower, upper] leave a single value: a lower bound of -INTEGER_BOUND means no
// bound, so it also admits the most negative value.
inline constexpr bool single_value(int64_t lower, int64_t upper) {
  return lower == upper && lower != -INTEGER_BOUND;
}

// Summary of the numbered variables a tree reads and writes: bit n is variable n.
struct Variable_Use {
  uint32_t expr_reads_ = 0;
  uint32_t expr_writes_ = 0;
  uint32_t list_reads_ = 0;
  uint32_t list_writes_ = 0;
  uint32_t real_reads_ = 0;
  uint32_t real_writes_ = 0;
  uint32_t string_reads_ = 0;
  uint32_t string_writes_ = 0;
};

// Kinds of named things for reads_variable and writes_variable.
inline constexpr unsigned VARIABLE_INTEGER = 1;
inline constexpr unsigned VARIABLE_LIST = 2;
inline constexpr unsigned VARIABLE_REAL = 4;
inline constexpr unsigned VARIABLE_STRING = 8;
inline constexpr unsigned VARIABLE_ARRAY = 16;
inline constexpr unsigned VARIABLE_REAL_ARRAY = 32;
inline constexpr unsigned VARIABLE_LOOP = 64;
inline constexpr unsigned FUNCTION_INTEGER = 128;
inline constexpr unsigned FUNCTION_LIST = 256;
inline constexpr unsigned FUNCTION_REAL = 512;
inline constexpr unsigned FUNCTION_STRING = 1024;

// Outcomes that leave a nested evaluation. They derive from std::runtime_error; catch them first.
class Void_Result : public std::runtime_error {
 public:
  Void_Result() : std::runtime_error("") {}
};

class Finish_Error : public std::runtime_error {
 public:
  explicit Finish_Error(const std::string& message) : std::runtime_error(message) {}
};

class Int_Result : public std::runtime_error {
 public:
  explicit Int_Result(int64_t value) : std::runtime_error(""), value_(value) {}
  int64_t value() const { return value_; }

 private:
  int64_t value_;
};

// The finish outcome of a finish term: in exact mode "Finish used in exact mode.", otherwise
// "Fatal use of finish." under -fatal or +fatal and an empty message without.
Finish_Error make_finish_error(bool exact_mode);

// ---------------------------------------------------------------------------------------------
// Integer root.

class Expression {
 public:
  Expression() { ++live_count_; }
  Expression(const Expression&) { ++live_count_; }
  Expression& operator=(const Expression&) = delete;
  virtual ~Expression() { --live_count_; }

  virtual Expr_Ptr clone() const = 0;
  virtual bool affects_statistics() const = 0;
  virtual void reserve() = 0;
  virtual bool writes_variable(unsigned kind, size_t index) const = 0;
  virtual bool reads_variable(unsigned kind, size_t index) const = 0;
  virtual void collect_variables(Variable_Use& use) const = 0;
  virtual size_t count_uses(unsigned kind, size_t index) const = 0;
  virtual void optimise_operands() = 0;
  virtual bool is_assignment() const { return false; }
  virtual bool is_deterministic() const = 0;
  virtual bool always_evaluates(size_t /*index*/) const { return true; }
  virtual void request_prepare_exact() const = 0;
  virtual void shift_loop_depth(size_t offset) = 0;
  virtual int64_t evaluate() = 0;
  virtual int64_t evaluate_exact(int64_t& iteration, int64_t& number) = 0;
  virtual int64_t count_outcomes(int64_t& capacity, bool elementary) = 0;
  virtual void prepare_exact(int64_t& iteration, int64_t& number) = 0;
  virtual bool is_weighted() const = 0;
  virtual int64_t upper_bound() const { return INTEGER_BOUND; }
  virtual int64_t lower_bound() const { return -INTEGER_BOUND; }
  virtual Exit_Bounds exit_bounds() const { return NO_EXIT_BOUNDS; }
  virtual bool never_returns() const { return false; }
  virtual Expr_Ptr final_assignment() const;
  virtual bool reads_whole_list(size_t /*index*/) const { return false; }
  virtual Property_Word flags() const = 0;
  virtual Property_Word static_flags() const = 0;
  virtual void check_length(bool required) = 0;
  virtual std::ostream& print(std::ostream& out) const = 0;
  virtual Expression_Form optimise_form() const = 0;
  virtual void write_state(std::ostream& out) const = 0;
  virtual bool verify() const = 0;
  virtual std::pair<Any_Expression, Any_Expression> split_sequence();
  virtual size_t unconditional_operands() const { return SIZE_MAX; }
  virtual Expr_Ptr absorb_expression(Expr_Ptr& before);
  virtual Expr_Ptr absorb_list(List_Ptr& before);
  virtual Expr_Ptr absorb_real(Real_Ptr& before);
  virtual Expr_Ptr absorb_string(String_Ptr& before);
  virtual void replace_parameters(Expr_Ptr& self, const Any_Expression_Vector& arguments) = 0;
  virtual Expr_Ptr fold_constant(Expr_Ptr self);
  virtual Expr_Ptr hoist_sequences(Expr_Ptr self);
  virtual Any_Expression side_effects(Expr_Ptr self);
  virtual Expr_Ptr settle_exact(Expr_Ptr self);
  virtual Expr_Ptr optimise(Expr_Ptr self);

  static bool constructed() { return live_count_ != 0; }
  static int64_t live_count() { return live_count_; }

 private:
  inline static int64_t live_count_ = 0;
};

// ---------------------------------------------------------------------------------------------
// List root. A list has a fixed length (size); every operation that produces or describes
// elements works on a window [from, to) of element positions.

class List_Expression {
 public:
  List_Expression() { ++live_count_; }
  List_Expression(const List_Expression&) { ++live_count_; }
  List_Expression& operator=(const List_Expression&) = delete;
  virtual ~List_Expression() { --live_count_; }

  virtual List_Ptr clone() const = 0;
  virtual bool affects_statistics() const = 0;
  virtual void reserve(size_t from, size_t to) = 0;
  virtual bool writes_variable(unsigned kind, size_t index) const = 0;
  virtual bool reads_variable(unsigned kind, size_t index) const = 0;
  virtual void collect_variables(Variable_Use& use) const = 0;
  virtual size_t count_uses(unsigned kind, size_t index) const = 0;
  virtual void optimise_operands() = 0;
  virtual bool is_assignment() const { return false; }
  virtual bool is_deterministic() const = 0;
  virtual bool is_uniform() const;
  virtual bool always_evaluates(size_t /*index*/) const { return true; }
  virtual void request_prepare_exact() const = 0;
  virtual void shift_loop_depth(size_t offset) = 0;
  // Appends the elements [from, to) to out and leaves what out already held untouched.
  virtual void evaluate(std::vector<int64_t>& out, size_t from, size_t to) = 0;
  virtual void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from,
                              size_t counted_to, int64_t& iteration, int64_t& number) = 0;
  virtual int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) = 0;
  virtual void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) = 0;
  virtual bool is_weighted() const = 0;
  virtual int64_t upper_bound(size_t /*from*/, size_t /*to*/) const { return INTEGER_BOUND; }
  virtual int64_t lower_bound(size_t /*from*/, size_t /*to*/) const { return -INTEGER_BOUND; }
  virtual Exit_Bounds exit_bounds() const { return NO_EXIT_BOUNDS; }
  virtual bool never_returns(bool /*whole*/) const { return false; }
  virtual Expr_Ptr final_assignment() const;
  virtual bool reads_whole_list(size_t /*index*/) const { return false; }
  virtual Property_Word flags(size_t from, size_t to) const = 0;
  virtual Property_Word static_flags() const = 0;
  virtual size_t size() const = 0;
  virtual void check_length(size_t length, bool required) = 0;
  virtual bool has_size(size_t length) { return length == 0 || length == size(); }
  virtual std::ostream& print(std::ostream& out) const = 0;
  virtual List_Expression_Form optimise_form() const = 0;
  virtual void write_state(std::ostream& out) const = 0;
  virtual bool verify() const = 0;
  virtual std::pair<Any_Expression, Any_Expression> split_sequence();
  virtual size_t unconditional_operands() const { return SIZE_MAX; }
  virtual List_Ptr absorb_expression(Expr_Ptr& before);
  virtual List_Ptr absorb_list(List_Ptr& before);
  virtual List_Ptr absorb_real(Real_Ptr& before);
  virtual List_Ptr absorb_string(String_Ptr& before);
  virtual void replace_parameters(List_Ptr& self, const Any_Expression_Vector& arguments) = 0;
  virtual List_Ptr fold_constant(List_Ptr self);
  virtual List_Ptr hoist_sequences(List_Ptr self);
  virtual Any_Expression side_effects(List_Ptr self);
  virtual List_Ptr settle_exact(List_Ptr self);
  virtual List_Ptr optimise(List_Ptr self);

  static bool constructed() { return live_count_ != 0; }
  static int64_t live_count() { return live_count_; }

 private:
  inline static int64_t live_count_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Real root.

class Real_Expression {
 public:
  Real_Expression() { ++live_count_; }
  Real_Expression(const Real_Expression&) { ++live_count_; }
  Real_Expression& operator=(const Real_Expression&) = delete;
  virtual ~Real_Expression() { --live_count_; }

  virtual Real_Ptr clone() const = 0;
  virtual bool affects_statistics() const = 0;
  virtual void reserve() = 0;
  virtual bool writes_variable(unsigned kind, size_t index) const = 0;
  virtual bool reads_variable(unsigned kind, size_t index) const = 0;
  virtual void collect_variables(Variable_Use& use) const = 0;
  virtual size_t count_uses(unsigned kind, size_t index) const = 0;
  virtual void optimise_operands() = 0;
  virtual bool is_assignment() const { return false; }
  virtual bool is_deterministic() const = 0;
  virtual bool always_evaluates(size_t /*index*/) const { return true; }
  virtual void request_prepare_exact() const = 0;
  virtual void shift_loop_depth(size_t offset) = 0;
  virtual double evaluate() = 0;
  virtual double evaluate_exact(int64_t& iteration, int64_t& number) = 0;
  virtual int64_t count_outcomes(int64_t& capacity, bool elementary) = 0;
  virtual void prepare_exact(int64_t& iteration, int64_t& number) = 0;
  virtual bool is_weighted() const = 0;
  virtual double upper_bound() const { return REAL_BOUND; }
  virtual double lower_bound() const { return -REAL_BOUND; }
  virtual Exit_Bounds exit_bounds() const { return NO_EXIT_BOUNDS; }
  virtual bool never_returns() const { return false; }
  virtual Expr_Ptr final_assignment() const;
  virtual bool reads_whole_list(size_t /*index*/) const { return false; }
  virtual Property_Word flags() const = 0;
  virtual Property_Word static_flags() const = 0;
  virtual void check_length(bool required) = 0;
  virtual std::ostream& print(std::ostream& out) const = 0;
  virtual Real_Expression_Form optimise_form() const = 0;
  virtual void write_state(std::ostream& out) const = 0;
  virtual bool verify() const = 0;
  virtual std::pair<Any_Expression, Any_Expression> split_sequence();
  virtual size_t unconditional_operands() const { return SIZE_MAX; }
  virtual Real_Ptr absorb_expression(Expr_Ptr& before);
  virtual Real_Ptr absorb_list(List_Ptr& before);
  virtual Real_Ptr absorb_real(Real_Ptr& before);
  virtual Real_Ptr absorb_string(String_Ptr& before);
  virtual void replace_parameters(Real_Ptr& self, const Any_Expression_Vector& arguments) = 0;
  virtual Real_Ptr fold_constant(Real_Ptr self);
  virtual Real_Ptr hoist_sequences(Real_Ptr self);
  virtual Any_Expression side_effects(Real_Ptr self);
  virtual Real_Ptr settle_exact(Real_Ptr self);
  virtual Real_Ptr optimise(Real_Ptr self);

  static bool constructed() { return live_count_ != 0; }
  static int64_t live_count() { return live_count_; }

 private:
  inline static int64_t live_count_ = 0;
};

// ---------------------------------------------------------------------------------------------
// String root. Its value bounds are bounds on the length of the string.

class String_Expression {
 public:
  String_Expression() { ++live_count_; }
  String_Expression(const String_Expression&) { ++live_count_; }
  String_Expression& operator=(const String_Expression&) = delete;
  virtual ~String_Expression() { --live_count_; }

  virtual String_Ptr clone() const = 0;
  virtual bool affects_statistics() const = 0;
  virtual void reserve() = 0;
  virtual bool writes_variable(unsigned kind, size_t index) const = 0;
  virtual bool reads_variable(unsigned kind, size_t index) const = 0;
  virtual void collect_variables(Variable_Use& use) const = 0;
  virtual size_t count_uses(unsigned kind, size_t index) const = 0;
  virtual void optimise_operands() = 0;
  virtual bool is_assignment() const { return false; }
  virtual bool is_deterministic() const = 0;
  virtual bool always_evaluates(size_t /*index*/) const { return true; }
  virtual void request_prepare_exact() const = 0;
  virtual void shift_loop_depth(size_t offset) = 0;
  virtual std::string evaluate() = 0;
  virtual std::string evaluate_exact(int64_t& iteration, int64_t& number) = 0;
  virtual int64_t count_outcomes(int64_t& capacity, bool elementary) = 0;
  virtual void prepare_exact(int64_t& iteration, int64_t& number) = 0;
  virtual bool is_weighted() const = 0;
  virtual int64_t upper_bound() const { return INTEGER_BOUND; }
  virtual int64_t lower_bound() const { return 0; }
  virtual Exit_Bounds exit_bounds() const { return NO_EXIT_BOUNDS; }
  virtual bool never_returns() const { return false; }
  virtual Expr_Ptr final_assignment() const;
  virtual bool reads_whole_list(size_t /*index*/) const { return false; }
  virtual Property_Word flags() const = 0;
  virtual Property_Word static_flags() const = 0;
  virtual void check_length(bool required) = 0;
  virtual std::ostream& print(std::ostream& out) const = 0;
  virtual String_Expression_Form optimise_form() const = 0;
  virtual void write_state(std::ostream& out) const = 0;
  virtual bool verify() const = 0;
  virtual std::pair<Any_Expression, Any_Expression> split_sequence();
  virtual size_t unconditional_operands() const { return SIZE_MAX; }
  virtual String_Ptr absorb_expression(Expr_Ptr& before);
  virtual String_Ptr absorb_list(List_Ptr& before);
  virtual String_Ptr absorb_real(Real_Ptr& before);
  virtual String_Ptr absorb_string(String_Ptr& before);
  virtual void replace_parameters(String_Ptr& self, const Any_Expression_Vector& arguments) = 0;
  virtual String_Ptr fold_constant(String_Ptr self);
  virtual String_Ptr hoist_sequences(String_Ptr self);
  virtual Any_Expression side_effects(String_Ptr self);
  virtual String_Ptr settle_exact(String_Ptr self);
  virtual String_Ptr optimise(String_Ptr self);

  static bool constructed() { return live_count_ != 0; }
  static int64_t live_count() { return live_count_; }

 private:
  inline static int64_t live_count_ = 0;
};

// ---------------------------------------------------------------------------------------------
// One expression of any kind: at most one of the four pointers is set; none set means no
// expression. Users take the first set pointer in the order integer, list, real, string.

struct Any_Expression {
  Any_Expression() = default;
  explicit Any_Expression(Expr_Ptr expr) : expr_(std::move(expr)) {}
  explicit Any_Expression(List_Ptr list) : list_(std::move(list)) {}
  explicit Any_Expression(Real_Ptr real) : real_(std::move(real)) {}
  explicit Any_Expression(String_Ptr string) : string_(std::move(string)) {}
  Any_Expression(Any_Expression&&) = default;
  Any_Expression& operator=(Any_Expression&&) = default;
  ~Any_Expression() { clear(); }

  bool empty() const { return !expr_ && !list_ && !real_ && !string_; }
  // Whether the first set part and the other expression may be evaluated in either order with
  // the same effect (the reorder rule below); an empty holder commutes with nothing.
  bool commutes_with(const Expr_Ptr& other) const;
  bool commutes_with(const List_Ptr& other) const;
  bool commutes_with(const Real_Ptr& other) const;
  bool commutes_with(const String_Ptr& other) const;
  // Releases the string, real, list and integer nodes in that order.
  void clear() {
    string_.reset();
    real_.reset();
    list_.reset();
    expr_.reset();
  }

  Expr_Ptr expr_;
  List_Ptr list_;
  Real_Ptr real_;
  String_Ptr string_;
};

// One expression of any kind, not owned: what the reorder rule asks of it.
struct Expression_View {
  Expression_View(const Expression& node) : expr_(&node) {}
  Expression_View(const List_Expression& node) : list_(&node) {}
  Expression_View(const Real_Expression& node) : real_(&node) {}
  Expression_View(const String_Expression& node) : string_(&node) {}
  // The property word (a list over its whole length) without the bits that never prevent
  // reordering (exact weights, weights, loop levels).
  Property_Word reorder_word() const;
  void collect_variables(Variable_Use& use) const;

  const Expression* expr_ = nullptr;
  const List_Expression* list_ = nullptr;
  const Real_Expression* real_ = nullptr;
  const String_Expression* string_ = nullptr;
};

// The reorder rule: whether `moved`, written after `other`, may be evaluated before it. The
// property words decide first; when both touch numbered variables and one assigns, their
// variable-use records decide. Not symmetric: `moved` may have any property but failing,
// ending and parameters, `other` only draws, variable and array accesses.
bool may_evaluate_before(const Expression_View& moved, const Expression_View& other);

// What must still be evaluated when a node's value is not wanted.
Any_Expression side_effects(Expr_Ptr node);
Any_Expression side_effects(List_Ptr node);
Any_Expression side_effects(Real_Ptr node);
Any_Expression side_effects(String_Ptr node);

// ---------------------------------------------------------------------------------------------
// Optimise drivers: each takes the owning pointer of a node of its kind, returns the optimised
// replacement and leaves the argument empty.

Expr_Ptr optimise_expression(Expr_Ptr node);

// The property bits of a whole root: a list's over all its elements.
Property_Word whole_flags(const Expression& node);
Property_Word whole_flags(const List_Expression& node);
Property_Word whole_flags(const Real_Expression& node);
Property_Word whole_flags(const String_Expression& node);
List_Ptr optimise_list_expression(List_Ptr node);
Real_Ptr optimise_real_expression(Real_Ptr node);
String_Ptr optimise_string_expression(String_Ptr node);

// The drivers' last step, for a node whose operands are optimised and whose sequences are lifted
// already (the node that a lift puts behind the lifted parts): fold it, or hand it to its own
// optimise. Nothing below the node is optimised again.
Expr_Ptr optimise_lifted_expression(Expr_Ptr node);
List_Ptr optimise_lifted_list_expression(List_Ptr node);
Real_Ptr optimise_lifted_real_expression(Real_Ptr node);
String_Ptr optimise_lifted_string_expression(String_Ptr node);

// Run-wide optimisation state: whether the expression being compiled is optimised, and the
// nesting depth of the optimisation trace (-1: no trace).
inline bool optimising = false;
inline int64_t optimise_depth = -1;
