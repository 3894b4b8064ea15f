// Loops over an integer body: the repeat loops, whose number of passes is computed at run time
// (xdo, xdo_sum, ...), and the fixed-count loops, whose number is part of the node (do3(j),
// do_sum3(j), ...). Each family member folds the body's values in its own way.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <type_traits>

#include "expr_base.h"
#include "expr_range.h"

// ---------------------------------------------------------------------------------------------
// Folds of the loop bodies' values. step folds one value and answers whether the loop stops.

namespace loop_fold {

struct Last {
  static constexpr int64_t start = 0;
  static bool step(int64_t& result, int64_t value) {
    result = value;
    return false;
  }
};

struct Sum {  // 64-bit addition that wraps around
  static constexpr int64_t start = 0;
  static bool step(int64_t& result, int64_t value) {
    result = static_cast<int64_t>(static_cast<uint64_t>(result) + static_cast<uint64_t>(value));
    return false;
  }
};

struct Product {
  static constexpr int64_t start = 1;
  static bool step(int64_t& result, int64_t value);
};

struct Lcm {
  static constexpr int64_t start = 1;
  static bool step(int64_t& result, int64_t value);
};

struct Max {
  static constexpr int64_t start = -9223372036854775807;
  static bool step(int64_t& result, int64_t value) {
    if (value > result) result = value;
    return false;
  }
};

struct Min {
  static constexpr int64_t start = 9223372036854775807;
  static bool step(int64_t& result, int64_t value) {
    if (value < result) result = value;
    return false;
  }
};

struct Any {
  static constexpr int64_t start = 0;
  static bool step(int64_t& result, int64_t value) {
    if (value == 0) return false;
    result = 1;
    return true;
  }
};

struct All {
  static constexpr int64_t start = 1;
  static bool step(int64_t& result, int64_t value) {
    if (value != 0) return false;
    result = 0;
    return true;
  }
};

struct Count {
  static constexpr int64_t start = 0;
  static bool step(int64_t& result, int64_t value) {
    if (value != 0) ++result;
    return false;
  }
};

template <class Fold>
inline constexpr bool stops_early = std::is_same_v<Fold, Any> || std::is_same_v<Fold, All>;

}  // namespace loop_fold

// ---------------------------------------------------------------------------------------------
// Repeat loops xdo...(i, j): the count i is evaluated once, then the body j |i| times.

template <class Derived, class Fold>
class Repeat_Loop : public Node_Of<Derived, Double_Expression>, public Ranged_Expression {
 public:
  // The any and all forms refuse a body that sets weights ("Invalid weight.").
  Repeat_Loop(Expr_Ptr count, Expr_Ptr body);

  bool always_evaluates(size_t index) const override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  // Both bounds come from one reading of the operands' bounds.
  int64_t upper_bound() const override { return value_range().upper_; }
  int64_t lower_bound() const override { return value_range().lower_; }
  Value_Range value_range() const override;
  bool never_returns() const override;
  size_t unconditional_operands() const override { return 1; }
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;

 private:
  bool count_never_zero() const;
};

#define TAVREL_REPEAT_LOOP(Name, Fold, text)               \
  class Name : public Repeat_Loop<Name, loop_fold::Fold> { \
   public:                                                 \
    static constexpr const char* state_name = text;        \
    using Repeat_Loop::Repeat_Loop;                        \
  };

TAVREL_REPEAT_LOOP(Loop_Function, Last, "xdo")
TAVREL_REPEAT_LOOP(Loop_Sum_Function, Sum, "xdo_sum")
TAVREL_REPEAT_LOOP(Loop_Max_Function, Max, "xdo_max")
TAVREL_REPEAT_LOOP(Loop_Min_Function, Min, "xdo_min")
TAVREL_REPEAT_LOOP(Loop_Any_Function, Any, "xdo_any")
TAVREL_REPEAT_LOOP(Loop_All_Function, All, "xdo_all")
TAVREL_REPEAT_LOOP(Loop_Count_Function, Count, "xdo_count")

#undef TAVREL_REPEAT_LOOP

// The checking builders of the any and all repeat loops.
Expr_Ptr make_loop_any(Expr_Ptr count, Expr_Ptr body);
Expr_Ptr make_loop_all(Expr_Ptr count, Expr_Ptr body);

// ---------------------------------------------------------------------------------------------
// Fixed-count loops do...n(j): the body j n times; the number is stored as its magnitude.

template <class Derived, class Fold>
class Fixed_Loop : public Node_Of<Derived, Number_Single_Expression>, public Ranged_Expression {
 public:
  // The any and all forms refuse a body that sets weights ("Invalid weight.").
  Fixed_Loop(Expr_Ptr body, int64_t n);

  bool always_evaluates(size_t) const override { return this->number_ != 0; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  // Both bounds come from one reading of the operands' bounds.
  int64_t upper_bound() const override { return value_range().upper_; }
  int64_t lower_bound() const override { return value_range().lower_; }
  Value_Range value_range() const override;
  bool never_returns() const override { return this->number_ != 0 && this->expr_->never_returns(); }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
  // The body's leading part runs once before the loop when it may (hoist_loop_body_sequence).
  Expr_Ptr hoist_sequences(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

#define TAVREL_FIXED_LOOP(Name, Fold, text)              \
  class Name : public Fixed_Loop<Name, loop_fold::Fold> { \
   public:                                               \
    static constexpr const char* state_name = text;      \
    using Fixed_Loop::Fixed_Loop;                        \
  };

TAVREL_FIXED_LOOP(Do_Function, Last, "do")
TAVREL_FIXED_LOOP(Do_Sum_Function, Sum, "do_sum")
TAVREL_FIXED_LOOP(Do_Product_Function, Product, "do_product")
TAVREL_FIXED_LOOP(Do_Lcm_Function, Lcm, "do_lcm")
TAVREL_FIXED_LOOP(Do_Max_Function, Max, "do_max")
TAVREL_FIXED_LOOP(Do_Min_Function, Min, "do_min")
TAVREL_FIXED_LOOP(Do_Any_Function, Any, "do_any")
TAVREL_FIXED_LOOP(Do_All_Function, All, "do_all")
TAVREL_FIXED_LOOP(Do_Count_Function, Count, "do_count")

#undef TAVREL_FIXED_LOOP

// do_half n(j, k): j and k alternately, j n times and k n - 1 times; the value is the last j.
// With n = 0 nothing is evaluated and the value is 0.
class Do_Half_Function : public Node_Of<Do_Half_Function, Number_Double_Expression> {
 public:
  static constexpr const char* state_name = "do_half";
  Do_Half_Function(Expr_Ptr j, Expr_Ptr k, int64_t n);

  bool always_evaluates(size_t index) const override { return static_cast<uint64_t>(number_) > index; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return expr1_->upper_bound(); }
  int64_t lower_bound() const override { return expr1_->lower_bound(); }
  bool never_returns() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  size_t unconditional_operands() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// Registers the state readers of the loop classes.
void register_side_state_readers();
