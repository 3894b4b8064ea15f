// The frame of the list value nodes, first and last elements, and the state readers of every
// class of the family.
#include "expr_value.h"

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_base_integer.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"
#include "state.h"

// ---- Frame ----------------------------------------------------------------------------------

void throw_invalid_list_length() { throw std::runtime_error(INVALID_LIST_LENGTH); }

int64_t window_upper_bound(const List_Expression& list, List_Window window) {
  return window.from_ < window.to_ ? list.upper_bound(window.from_, window.to_) : INTEGER_BOUND;
}

int64_t window_lower_bound(const List_Expression& list, List_Window window) {
  return window.from_ < window.to_ ? list.lower_bound(window.from_, window.to_) : -INTEGER_BOUND;
}

Property_Word window_flags(const List_Expression& list, List_Window window) {
  return window.from_ < window.to_ ? list.flags(window.from_, window.to_) : 0;
}

std::ostream& print_value_call(std::ostream& out, const char* name, const List_Expression& list) {
  out << name << '(';
  return list.print(out) << ')';
}

std::ostream& print_value_call(std::ostream& out, const char* name, const List_Expression& list,
                               const Expression& value) {
  out << name << '(';
  list.print(out) << ',';
  return value.print(out) << ')';
}

Expr_Ptr optimise_list_then_constant(List_Ptr list, int64_t value) {
  return optimise_expression(make_node<List_Expr_Expr>(std::move(list), make_node<Constant_Expr>(value)));
}

Expr_Ptr optimise_list_then_error(List_Ptr list, const char* message) {
  return optimise_expression(make_node<List_Expr_Expr>(std::move(list), make_node<Error_Expr>(message)));
}

Expr_Ptr optimise_first_of(List_Ptr list) { return optimise_expression(make_node<First_Value>(std::move(list))); }

std::ostream& print_two_lists_call(std::ostream& out, const char* name, const List_Expression& v,
                                   const List_Expression& w) {
  out << name << '(';
  v.print(out) << ',';
  return w.print(out) << ')';
}

Any_Expression side_effects_of_lists(List_Ptr v, List_Ptr w) {
  return ::side_effects(List_Ptr(make_node<List_Expr_List_Expr>(std::move(v), std::move(w))));
}

// ---- First and last element -----------------------------------------------------------------

Expr_Ptr Last_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (list_->size() == 1) return optimise_first_of(std::move(list_));
  return Single_Value_Expression::optimise(std::move(ptr));
}

int64_t First_Full_Value::compute(std::vector<int64_t>& values) const {
  if (values.empty()) throw_invalid_list_length();
  return values.front();
}

int64_t First_Full_Value::upper_bound() const { return window_upper_bound(*list_, First_Value::element_window(list_->size())); }

int64_t First_Full_Value::lower_bound() const { return window_lower_bound(*list_, First_Value::element_window(list_->size())); }

// The elements after the first need not be evaluated when they have no effect that must happen.
Expr_Ptr First_Full_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 1 || (n > 1 && (list_->flags(1, n) & LIST_EFFECTS_MASK) == 0)) return optimise_first_of(std::move(list_));
  return Single_Value_Expression::optimise(std::move(ptr));
}

int64_t Last_Full_Value::compute(std::vector<int64_t>& values) const {
  if (values.empty()) throw_invalid_list_length();
  return values.back();
}

int64_t Last_Full_Value::upper_bound() const { return window_upper_bound(*list_, Last_Value::element_window(list_->size())); }

int64_t Last_Full_Value::lower_bound() const { return window_lower_bound(*list_, Last_Value::element_window(list_->size())); }

// A one-element list becomes first(v); the elements before the last need not be evaluated when
// they have no effect that must happen.
Expr_Ptr Last_Full_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 1) return optimise_first_of(std::move(list_));
  if (n > 1 && (list_->flags(0, n - 1) & LIST_EFFECTS_MASK) == 0)
    return optimise_expression(make_node<Last_Value>(std::move(list_)));
  return Single_Value_Expression::optimise(std::move(ptr));
}

// ---- State readers --------------------------------------------------------------------------

namespace {

[[noreturn]] void fail_missing_operand() { throw std::logic_error(state_file_error_text("Invalid expression.")); }

template <class T, class Read>
T read_operand(std::istream& in, Read read) {
  T operand;
  read(in, operand);
  if (!operand) fail_missing_operand();
  return operand;
}

// Reads the operands in the order write_state wrote them; every operand must be present.
template <class Cls>
Expr_Ptr read_value_node(std::istream& in) {
  const auto read_list = [](std::istream& s, List_Ptr& p) { read_state_list_expression(s, p); };
  const auto read_expr = [](std::istream& s, Expr_Ptr& p) { read_state_expression(s, p); };
  if constexpr (std::is_base_of_v<Expr_Mixed_Value_Expression, Cls>) {
    Expr_Ptr index = read_operand<Expr_Ptr>(in, read_expr);
    return make_node<Cls>(std::move(index), read_operand<List_Ptr>(in, read_list));
  } else if constexpr (std::is_base_of_v<Number_Single_Value_Expression, Cls>) {
    int64_t number = 0;
    read_state_integer(in, number);
    return make_node<Cls>(read_operand<List_Ptr>(in, read_list), number);
  } else if constexpr (std::is_base_of_v<Double_Value_Expression, Cls>) {
    List_Ptr first = read_operand<List_Ptr>(in, read_list);
    return make_node<Cls>(std::move(first), read_operand<List_Ptr>(in, read_list));
  } else if constexpr (std::is_base_of_v<Double_Mixed_Value_Expression, Cls>) {
    Expr_Ptr start = read_operand<Expr_Ptr>(in, read_expr);
    Expr_Ptr length = read_operand<Expr_Ptr>(in, read_expr);
    return make_node<Cls>(std::move(start), std::move(length), read_operand<List_Ptr>(in, read_list));
  } else if constexpr (std::is_base_of_v<List_Mixed_Value_Expression, Cls>) {
    List_Ptr list = read_operand<List_Ptr>(in, read_list);
    return make_node<Cls>(std::move(list), read_operand<Expr_Ptr>(in, read_expr));
  } else {
    return make_node<Cls>(read_operand<List_Ptr>(in, read_list));
  }
}

// Every class of the family, in the order in which its readers are registered.
template <class... Cls>
struct Value_Classes {
  static void register_readers() { (register_expr_reader(Cls::state_name, &read_value_node<Cls>), ...); }
  static std::vector<const char*> names() { return {Cls::state_name...}; }
};

using All_Value_Classes =
    Value_Classes<First_Value, Last_Value, First_Full_Value, Last_Full_Value,  //
                  Coprime_Value, Sorted_Value, Rsorted_Value, Is_Distribution_Value,  //
                  Permutation_Value, Number_Cycles_Value, Cycle_Value, Derangement_Value,  //
                  Binary_Value, Bitwise_And_Value, Bitwise_Xor_Value, Bitwise_Or_Value,  //
                  Find_Max_Value, Find_Min_Value, Rfind_Max_Value, Rfind_Min_Value,  //
                  Max_Value, Min_Value, Unique_Max_Value, Unique_Min_Value,  //
                  Median_High_Value, Median_Low_Value, Double_Median_Value, Unique_Median_Value,  //
                  Count_Mode_Value, Unique_Mode_Value, First_Mode_Value, Last_Mode_Value, Mode_Max_Value,
                  Mode_Min_Value, Find_Mode_Value, Find_Mode_Max_Value, Find_Mode_Min_Value, Rfind_Mode_Value,
                  Rfind_Mode_Max_Value, Rfind_Mode_Min_Value,  //
                  Wild_Run_Value,  //
                  Sum_Value, Safe_Sum_Value, Product_Value, Part_Product_Value,  //
                  Hcf_Value, Lcm_Value,  //
                  Any_Value, All_Value, None_Value, Count_Value, Count_Diff_Value, Same_Value, Different_Value,
                  Sign_Value,  //
                  Equal_Value, Not_Equal_Value, Less_Value, Less_Equal_Value, Greater_Value, Greater_Equal_Value,  //
                  Compare_Value, Find_Diff_Value, Rfind_Diff_Value,  //
                  Dot_Value, Overlap_Value,  //
                  Sum_Eq_Value, Sum_Ne_Value, Sum_Lt_Value, Sum_Le_Value, Sum_Gt_Value, Sum_Ge_Value,  //
                  Skip_First_Value, Skip_Last_Value,  //
                  Multinom_Permut_Value, Multinom_Combin_Value, Multinom_Value,  //
                  Count_Eq_Value, Count_Ne_Value, Count_Lt_Value, Count_Le_Value, Count_Gt_Value, Count_Ge_Value,
                  Count_And_Value, Count_Or_Value,  //
                  Any_Eq_Value, Any_Ne_Value, Any_Lt_Value, Any_Le_Value, Any_Gt_Value, Any_Ge_Value, Any_And_Value,
                  Any_Or_Value, All_Eq_Value, All_Ne_Value, All_Lt_Value, All_Le_Value, All_Gt_Value, All_Ge_Value,
                  All_And_Value, All_Or_Value,  //
                  First_Eq_Value, First_Ne_Value, First_Lt_Value, First_Le_Value, First_Gt_Value, First_Ge_Value,
                  Last_Eq_Value, Last_Ne_Value, Last_Lt_Value, Last_Le_Value, Last_Gt_Value, Last_Ge_Value,  //
                  Find_Eq_Value, Find_Ne_Value, Find_Lt_Value, Find_Le_Value, Find_Gt_Value, Find_Ge_Value,
                  Rfind_Eq_Value, Rfind_Ne_Value, Rfind_Lt_Value, Rfind_Le_Value, Rfind_Gt_Value, Rfind_Ge_Value,  //
                  Get_Value, Full_Get_Value, Get_Number_Value, Full_Get_Number_Value,  //
                  Order_Value, Rorder_Value, Order_Number_Value,  //
                  N_Ary_Value, Tuple_Value,  //
                  Sum_Max_Value, Sum_Min_Value, Number_Sum_Max_Value, Number_Sum_Min_Value,  //
                  Nowrap_Get_Value, Full_Nowrap_Get_Value,  //
                  Max_Range_Value, Min_Range_Value, Diff_Range_Value, Sum_Range_Value, Product_Range_Value,
                  Hcf_Range_Value, Lcm_Range_Value, Any_Range_Value, All_Range_Value, None_Range_Value,
                  Count_Range_Value>;

}  // namespace

void register_value_state_readers() { All_Value_Classes::register_readers(); }

std::vector<const char*> value_state_names() { return All_Value_Classes::names(); }
