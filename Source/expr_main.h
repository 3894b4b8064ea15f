// Integer operator and built-in nodes: absolute value, the arithmetic operators (+ - ~ * / %
// and floor_div) and the comparisons (== != < <= > >= <=>), each over two operands and in a
// Number form over one operand and a number fixed when the optimiser builds it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "assertion.h"
#include "expr_base.h"
#include "expr_range.h"

template <class Derived, class Base>
class Main_Node : public Node_Of<Derived, Base>, public Ranged_Expression {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  int64_t upper_bound() const override { return this->value_range().upper_; }
  int64_t lower_bound() const override { return this->value_range().lower_; }
};

// ---- Shared functions of the family -----------------------------------------------------------

// (a ; (b ; c)): both operands evaluated in order for their effects, the value that of c.
Expr_Ptr make_sequence_then_constant(Expr_Ptr a, Expr_Ptr b, Expr_Ptr c);
// return0(a, b, c): all three evaluated in order, the value that of a.
Expr_Ptr make_return_function3(Expr_Ptr a, Expr_Ptr b, Expr_Ptr c);

// Whether F (the effect part split off a sequence) may be evaluated apart from the integer
// expression S, in either order; k drops the loop-variable bit from S's property word.
bool can_exchange_order_expression(const Expression& first, const Expression& second, bool k);
bool can_exchange_order_list(const List_Expression& first, const Expression& second, bool k);
bool can_exchange_order_real(const Real_Expression& first, const Expression& second, bool k);
bool can_exchange_order_string(const String_Expression& first, const Expression& second, bool k);

// The lift of a loop whose body runs several times, for the fixed-count and constant-count
// loops: a body (p ; v) whose p may be exchanged with v (loop_variable drops the loop-variable
// bit from v's word) becomes v and the node becomes (p ; node), the node optimised again;
// otherwise the body stays (p ; v) and the node is returned.
Expr_Ptr hoist_loop_body_sequence(Expr_Ptr& body, Expr_Ptr node, bool loop_variable);

// The canonical order test of two-operand nodes: true when the operands should change places.
bool operands_exchange(const Expression& first, const Expression& second);
// Whether two operands may be evaluated in either order.
bool may_exchange_operands(const Expression& first, const Expression& second);

// ---- Operator templates -----------------------------------------------------------------------

namespace main_detail {

std::ostream& print_binary(std::ostream& out, const Expression& a, const char* symbol, const Expression& b,
                           bool function_form);
std::ostream& print_number_form(std::ostream& out, const Expression& x, const char* symbol, int64_t n,
                                bool function_form);
Any_Expression effects_of_both(Expr_Ptr a, Expr_Ptr b);
Property_Word divisor_flag(const Expression& divisor);

}  // namespace main_detail

// Two operands, evaluated first then second. Op supplies compute, symbol, function_form and
// checks_divisor (a zero divisor fails, so the node may fail and keeps itself as its effect).
template <class Derived, class Op>
class Binary_Operator : public Main_Node<Derived, Double_Expression> {
 public:
  using Main_Node<Derived, Double_Expression>::Main_Node;

  int64_t evaluate() override {
    const int64_t a = this->expr1_->evaluate();
    return Op::compute(a, this->expr2_->evaluate());
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t a = this->expr1_->evaluate_exact(iteration, number);
    return Op::compute(a, this->expr2_->evaluate_exact(iteration, number));
  }
  Property_Word flags() const override {
    Property_Word word = Double_Expression::flags();
    if constexpr (Op::checks_divisor) word |= main_detail::divisor_flag(*this->expr2_);
    return word;
  }
  Property_Word static_flags() const override {
    Property_Word word = Double_Expression::static_flags();
    if constexpr (Op::checks_divisor) word |= FLAG_MAY_FAIL;
    return word;
  }
  std::ostream& print(std::ostream& out) const override {
    return main_detail::print_binary(out, *this->expr1_, Op::symbol, *this->expr2_, Op::function_form);
  }
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    if constexpr (Op::checks_divisor)
      return Any_Expression(std::move(ptr));
    else
      return main_detail::effects_of_both(std::move(this->expr1_), std::move(this->expr2_));
  }
};

// One operand, then the number: the optimiser's form of Op with a known second operand. It
// prints with the "$" mark under -parseopt.
template <class Derived, class Op>
class Number_Operator : public Main_Node<Derived, Single_Number_Expression> {
 public:
  using Main_Node<Derived, Single_Number_Expression>::Main_Node;

  int64_t evaluate() override { return Op::compute(this->expr_->evaluate(), this->number_); }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    return Op::compute(this->expr_->evaluate_exact(iteration, number), this->number_);
  }
  std::ostream& print(std::ostream& out) const override {
    return main_detail::print_number_form(out, *this->expr_, Op::symbol, this->number_, Op::function_form);
  }
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// ---- Operations -------------------------------------------------------------------------------

struct Add_Op { static int64_t compute(int64_t a, int64_t b); static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "+"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Subtract_Op { static int64_t compute(int64_t a, int64_t b); static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "-"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Difference_Op { static int64_t compute(int64_t a, int64_t b); static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "~"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Multiply_Op { static int64_t compute(int64_t a, int64_t b); static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "*"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Divide_Op { static int64_t compute(int64_t a, int64_t b); static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "/"; static constexpr bool function_form = false; static constexpr bool checks_divisor = true; };
struct Modulo_Op { static int64_t compute(int64_t a, int64_t b); static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "%"; static constexpr bool function_form = false; static constexpr bool checks_divisor = true; };
struct Floor_Divide_Op { static int64_t compute(int64_t a, int64_t b); static constexpr const char* symbol = "floor_div"; static constexpr bool function_form = true; static constexpr bool checks_divisor = true; };
struct Equal_Op { static int64_t compute(int64_t a, int64_t b) { return a == b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "=="; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Not_Equal_Op { static int64_t compute(int64_t a, int64_t b) { return a != b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "!="; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Less_Op { static int64_t compute(int64_t a, int64_t b) { return a < b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "<"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Less_Equal_Op { static int64_t compute(int64_t a, int64_t b) { return a <= b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "<="; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Greater_Op { static int64_t compute(int64_t a, int64_t b) { return a > b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = ">"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Greater_Equal_Op { static int64_t compute(int64_t a, int64_t b) { return a >= b; } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = ">="; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };
struct Compare_Op { static int64_t compute(int64_t a, int64_t b) { return (a > b) - (a < b); } static Value_Range range(const Value_Range& a, const Value_Range& b); static constexpr const char* symbol = "<=>"; static constexpr bool function_form = false; static constexpr bool checks_divisor = false; };

// ---- Absolute value ---------------------------------------------------------------------------

class Abs_Function : public Main_Node<Abs_Function, Single_Expression> {
 public:
  static constexpr const char* state_name = "abs";
  using Main_Node::Main_Node;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// ---- The classes ------------------------------------------------------------------------------

#define TAVREL_MAIN_CLASS(Name, Template, Op, state)                \
  class Name : public Template<Name, Op> {                          \
   public:                                                          \
    static constexpr const char* state_name = state;                \
    using Template::Template;                                       \
    Value_Range value_range() const override;                       \
    Expr_Ptr optimise(Expr_Ptr ptr) override;                       \
  };

TAVREL_MAIN_CLASS(Add_Expr, Binary_Operator, Add_Op, ".+.")
TAVREL_MAIN_CLASS(Add_Number_Expr, Number_Operator, Add_Op, ".+~")
TAVREL_MAIN_CLASS(Subtract_Expr, Binary_Operator, Subtract_Op, ".-.")
TAVREL_MAIN_CLASS(Difference_Expr, Binary_Operator, Difference_Op, ".~.")
TAVREL_MAIN_CLASS(Difference_Number_Expr, Number_Operator, Difference_Op, ".~~")
TAVREL_MAIN_CLASS(Multiply_Expr, Binary_Operator, Multiply_Op, ".*.")
TAVREL_MAIN_CLASS(Multiply_Number_Expr, Number_Operator, Multiply_Op, ".*~")
TAVREL_MAIN_CLASS(Divide_Expr, Binary_Operator, Divide_Op, "./.")
TAVREL_MAIN_CLASS(Divide_Number_Expr, Number_Operator, Divide_Op, "./~")
TAVREL_MAIN_CLASS(Modulo_Expr, Binary_Operator, Modulo_Op, ".%.")
TAVREL_MAIN_CLASS(Modulo_Number_Expr, Number_Operator, Modulo_Op, ".%~")
TAVREL_MAIN_CLASS(Floor_Divide_Expr, Binary_Operator, Floor_Divide_Op, "floor_div")
TAVREL_MAIN_CLASS(Floor_Divide_Number_Expr, Number_Operator, Floor_Divide_Op, "floor_div~")

TAVREL_MAIN_CLASS(Equal_Expr, Binary_Operator, Equal_Op, ".==.")
TAVREL_MAIN_CLASS(Not_Equal_Expr, Binary_Operator, Not_Equal_Op, ".!=.")
TAVREL_MAIN_CLASS(Less_Expr, Binary_Operator, Less_Op, ".<.")
TAVREL_MAIN_CLASS(Less_Equal_Expr, Binary_Operator, Less_Equal_Op, ".<=.")
TAVREL_MAIN_CLASS(Greater_Expr, Binary_Operator, Greater_Op, ".>.")
TAVREL_MAIN_CLASS(Greater_Equal_Expr, Binary_Operator, Greater_Equal_Op, ".>=.")
TAVREL_MAIN_CLASS(Compare_Expr, Binary_Operator, Compare_Op, ".<=>.")
TAVREL_MAIN_CLASS(Equal_Number_Expr, Number_Operator, Equal_Op, ".==~")
TAVREL_MAIN_CLASS(Not_Equal_Number_Expr, Number_Operator, Not_Equal_Op, ".!=~")
TAVREL_MAIN_CLASS(Less_Number_Expr, Number_Operator, Less_Op, ".<~")
TAVREL_MAIN_CLASS(Less_Equal_Number_Expr, Number_Operator, Less_Equal_Op, ".<=~")
TAVREL_MAIN_CLASS(Greater_Number_Expr, Number_Operator, Greater_Op, ".>~")
TAVREL_MAIN_CLASS(Greater_Equal_Number_Expr, Number_Operator, Greater_Equal_Op, ".>=~")
TAVREL_MAIN_CLASS(Compare_Number_Expr, Number_Operator, Compare_Op, ".<=>~")

// Registers the readers of this family's classes by their state names.
void register_main_state_readers();

// ---- Template members -------------------------------------------------------------------------

template <class Derived, class Op>
Any_Expression Number_Operator<Derived, Op>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(this->expr_));
}
