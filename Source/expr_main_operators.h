// The integer operators beyond arithmetic and comparison: logical and, exclusive or and or
// (& ^ |), the safe arithmetic functions (safe_add, safe_sub, safe_diff, safe_mult), accumulate
// (@), maximum (?>) and minimum (?<), and the bit operations bitand, bitxor, bitor, bitshift and
// bitrot. Only the parser, the state-file registration and tests need these declarations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "expr_main.h"

// ---- Logical operators ------------------------------------------------------------------------

// a&b and a|b: the first operand decides the result when it is 0 (and) or not 0 (or); the
// second is then not evaluated. Otherwise the result is whether b is not 0.
template <class Derived, bool is_or>
class Short_Circuit : public Main_Node<Derived, Double_Expression> {
 public:
  using Main_Node<Derived, Double_Expression>::Main_Node;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override;
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  bool never_returns() const override { return this->expr1_->never_returns(); }
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class And_Expr : public Short_Circuit<And_Expr, false> {
 public:
  static constexpr const char* state_name = ".&.";
  using Short_Circuit::Short_Circuit;
};

class Or_Expr : public Short_Circuit<Or_Expr, true> {
 public:
  static constexpr const char* state_name = ".|.";
  using Short_Circuit::Short_Circuit;
};

// a^b: whether exactly one of a and b is not 0; both are evaluated.
class Xor_Expr : public Main_Node<Xor_Expr, Double_Expression> {
 public:
  static constexpr const char* state_name = ".^.";
  using Main_Node::Main_Node;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// ---- Safe arithmetic --------------------------------------------------------------------------

// The checked operations: each fails when the exact result leaves
// [-9223372036854775807, 9223372036854775807] (so, like a division, it keeps itself when its
// value is discarded).
struct Safe_Add_Op { static int64_t compute(int64_t a, int64_t b); static constexpr const char* symbol = "safe_add"; static constexpr bool function_form = true; static constexpr bool checks_divisor = true; };
struct Safe_Subtract_Op { static int64_t compute(int64_t a, int64_t b); static constexpr const char* symbol = "safe_sub"; static constexpr bool function_form = true; static constexpr bool checks_divisor = true; };
struct Safe_Difference_Op { static int64_t compute(int64_t a, int64_t b); static constexpr const char* symbol = "safe_diff"; static constexpr bool function_form = true; static constexpr bool checks_divisor = true; };
struct Safe_Multiply_Op { static int64_t compute(int64_t a, int64_t b); static constexpr const char* symbol = "safe_mult"; static constexpr bool function_form = true; static constexpr bool checks_divisor = true; };

// Two operands: may always fail, so the node stays whole when its value is discarded.
template <class Derived, class Op>
class Safe_Operator : public Binary_Operator<Derived, Op> {
 public:
  using Binary_Operator<Derived, Op>::Binary_Operator;
  Property_Word flags() const override { return Double_Expression::flags() | FLAG_MAY_FAIL; }
};

// The Number forms: when discarded only the operand's effects remain.
template <class Derived, class Op>
class Safe_Number_Operator : public Number_Operator<Derived, Op> {
 public:
  using Number_Operator<Derived, Op>::Number_Operator;
  Property_Word flags() const override { return Single_Expression::flags() | FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return Single_Expression::static_flags() | FLAG_MAY_FAIL; }
};

TAVREL_MAIN_CLASS(Safe_Add_Expr, Safe_Operator, Safe_Add_Op, "safe_add")
TAVREL_MAIN_CLASS(Safe_Add_Number_Expr, Safe_Number_Operator, Safe_Add_Op, "safe_add~")
TAVREL_MAIN_CLASS(Safe_Subtract_Expr, Safe_Operator, Safe_Subtract_Op, "safe_sub")
TAVREL_MAIN_CLASS(Safe_Difference_Expr, Safe_Operator, Safe_Difference_Op, "safe_diff")
TAVREL_MAIN_CLASS(Safe_Difference_Number_Expr, Safe_Number_Operator, Safe_Difference_Op, "safe_diff~")
TAVREL_MAIN_CLASS(Safe_Multiply_Expr, Safe_Operator, Safe_Multiply_Op, "safe_mult")
TAVREL_MAIN_CLASS(Safe_Multiply_Number_Expr, Safe_Number_Operator, Safe_Multiply_Op, "safe_mult~")

// ---- Maximum and minimum ----------------------------------------------------------------------

struct Max_Op { static int64_t compute(int64_t a, int64_t b) { return a > b ? a : b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "?>"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Min_Op { static int64_t compute(int64_t a, int64_t b) { return a < b ? a : b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "?<"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };

TAVREL_MAIN_CLASS(Max_Expr, Binary_Operator, Max_Op, ".?>.")
TAVREL_MAIN_CLASS(Max_Number_Expr, Number_Operator, Max_Op, ".?>~")
TAVREL_MAIN_CLASS(Min_Expr, Binary_Operator, Min_Op, ".?<.")
TAVREL_MAIN_CLASS(Min_Number_Expr, Number_Operator, Min_Op, ".?<~")


// ---- Accumulate -------------------------------------------------------------------------------

// a@b: the sum of |a| independent evaluations of b, negated when a is negative; b is not
// evaluated when a is 0. Sums wrap in 64 bits.
class Accumulate_Expr : public Main_Node<Accumulate_Expr, Double_Expression> {
 public:
  static constexpr const char* state_name = ".@.";
  using Main_Node::Main_Node;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  bool always_evaluates(size_t index) const override;
  bool never_returns() const override;
  size_t unconditional_operands() const override { return 1; }
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// n@x with the count n fixed when the node is built; n comes before x in print and state file.
class Number_Accumulate_Expr : public Main_Node<Number_Accumulate_Expr, Number_Single_Expression> {
 public:
  static constexpr const char* state_name = "~@.";
  using Main_Node::Main_Node;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr hoist_sequences(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// The sum of |count| values drawn by next, negated for a negative count; wraps in 64 bits.
template <class Next>
int64_t accumulate_sum(int64_t count, Next next) {
  uint64_t sum = 0;
  for (uint64_t k = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count); k > 0; --k)
    sum += static_cast<uint64_t>(next());
  return static_cast<int64_t>(count < 0 ? 0 - sum : sum);
}

// The sum of |c| values in [lb, ub], negated for a negative c, lies between c * lb and c * ub.
Value_Range accumulated_range(const Value_Range& count, const Value_Range& summand);

// The exact-mode outcomes of passes independent evaluations of body, and their preparation.
int64_t count_accumulated_passes(Expression& body, uint64_t passes, int64_t& capacity, bool elementary);
void prepare_accumulated_passes(Expression& body, uint64_t passes, int64_t& iteration, int64_t& number);

// Whether the sum of k evaluations of an expression may be replaced by k times one evaluation:
// it draws nothing, and nothing it writes is also read by it.
bool is_repeatable(const Expression& node);

// ---- Bit operations ---------------------------------------------------------------------------

// bitand, bitxor and bitor of two non-negative operands; a negative one fails with
// "Invalid number." after both are evaluated.
template <class Derived>
class Bitwise_Operator : public Main_Node<Derived, Double_Expression> {
 public:
  using Main_Node<Derived, Double_Expression>::Main_Node;
  int64_t evaluate() override {
    const int64_t a = this->expr1_->evaluate();
    return compute(a, this->expr2_->evaluate());
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t a = this->expr1_->evaluate_exact(iteration, number);
    return compute(a, this->expr2_->evaluate_exact(iteration, number));
  }
  Property_Word flags() const override;
  Property_Word static_flags() const override { return Double_Expression::static_flags() | FLAG_MAY_FAIL; }
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  static int64_t compute(int64_t a, int64_t b);
};

#define TAVREL_BIT_CLASS(Class, Template, state, language_name) \
  class Class : public Template<Class> {                           \
   public:                                                          \
    static constexpr const char* state_name = state;                \
    static constexpr const char* name = language_name;              \
    using Template::Template;                                       \
  };

TAVREL_BIT_CLASS(Bitwise_And_Expr, Bitwise_Operator, "bitand..", "bitand")
TAVREL_BIT_CLASS(Bitwise_Xor_Expr, Bitwise_Operator, "bitxor..", "bitxor")
TAVREL_BIT_CLASS(Bitwise_Or_Expr, Bitwise_Operator, "bitor..", "bitor")

// bitshift(i,j,k) and bitrot(i,j,k): i as a k-bit field shifted or rotated by j places.
template <class Derived>
class Bit_Field_Function : public Main_Node<Derived, Triple_Expression> {
 public:
  using Main_Node<Derived, Triple_Expression>::Main_Node;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  Property_Word flags() const override;
  Property_Word static_flags() const override { return Triple_Expression::static_flags() | FLAG_MAY_FAIL; }
  Value_Range value_range() const override { return {0, INTEGER_BOUND}; }
  std::ostream& print(std::ostream& out) const override;
};

TAVREL_BIT_CLASS(Bitwise_Shift_Function, Bit_Field_Function, "bitshift", "bitshift")
TAVREL_BIT_CLASS(Bitwise_Rotate_Function, Bit_Field_Function, "bitrot", "bitrot")

#undef TAVREL_BIT_CLASS
