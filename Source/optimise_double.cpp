// Optimiser entries of the DOUBLE forms and of CONSTANT_SINGLE_LIST. Each entry first lifts an
// operand that never yields a value; the entries with rule maps then look for the first rule
// keyed by the node's class and an operand's class.
#include "optimise_entries.h"

#include <cstdint>

#include "assertion.h"
#include "expr_base.h"
#include "expr_constant.h"
#include "optimise_rules.h"
#include "optimise_type.h"
#include "expr_utils.h"
#include "standin_control_nodes.h"

// ---------------------------------------------------------------------------------------------
// DOUBLE_EXPRESSION: N(x, y) with two integer operands.

namespace {

// Rules for a first operand that assigns a constant k: (ptr0, first, second, digits..., k).
using De_Digit_Number_Rule = Expr_Ptr (*)(Expr_Ptr& ptr0, Expr_Ptr& first, Expr_Ptr& second, uint64_t digit,
                                          int64_t& number);
using De_Digit_Digit_Number_Rule = Expr_Ptr (*)(Expr_Ptr& ptr0, Expr_Ptr& first, Expr_Ptr& second, uint64_t digit,
                                                uint64_t second_digit, int64_t& number);

// A1: N(a, y) -> (a ; N(k, y)). The assignment still runs once, before the node, which then
// sees the constant.
Expr_Ptr assign_first(Expr_Ptr& ptr0, Expr_Ptr& first, int64_t k) {
  Expr_Ptr assignment = std::move(first);
  first = make_node<Constant_Expr>(k);
  return optimise_expression(make_sequence(std::move(assignment), std::move(ptr0)));
}

// A2: (a ; y) -> a when y has no property at all and yields the assigned constant.
Expr_Ptr drop_repeated_constant(Expr_Ptr& first, Expr_Ptr& second, int64_t k) {
  if (second->flags() != 0 || second->evaluate() != k) return nullptr;
  return std::move(first);
}

Expr_Ptr rule_a1(Expr_Ptr& ptr0, Expr_Ptr& first, Expr_Ptr&, uint64_t, int64_t& k) {
  return assign_first(ptr0, first, k);
}
Expr_Ptr rule_a1_element(Expr_Ptr& ptr0, Expr_Ptr& first, Expr_Ptr&, uint64_t, uint64_t, int64_t& k) {
  return assign_first(ptr0, first, k);
}
Expr_Ptr rule_a2(Expr_Ptr&, Expr_Ptr& first, Expr_Ptr& second, uint64_t, int64_t& k) {
  return drop_repeated_constant(first, second, k);
}
Expr_Ptr rule_a2_element(Expr_Ptr&, Expr_Ptr& first, Expr_Ptr& second, uint64_t, uint64_t, int64_t& k) {
  return drop_repeated_constant(first, second, k);
}
// A3: a loop whose condition or body assigns a list element keeps it inside the loop.
Expr_Ptr rule_a3(Expr_Ptr&, Expr_Ptr&, Expr_Ptr&, uint64_t, uint64_t, int64_t&) { return nullptr; }

struct De_Maps {
  Rule_Map<De_Digit_Number_Rule> digit_number;                 // map 3
  Class_Rule_Map<De_Digit_Number_Rule> digit_number_class;     // map 4
  Rule_Map<De_Digit_Digit_Number_Rule> digit_digit_number;     // map 5
  Class_Rule_Map<De_Digit_Digit_Number_Rule> digit_digit_number_class;  // map 6
};

De_Maps build_de_maps() {
  De_Maps maps;
  insert_rule(maps.digit_number, {rule_key<While_Function, Assign_Number_Expr>(), rule_a1});
  insert_rule(maps.digit_number, {rule_key<While_Function, Queue_Assign_Number_Expr>(), rule_a1});
  insert_rule(maps.digit_number, {rule_key<Until_Function, Assign_Number_Expr>(), rule_a1});
  insert_rule(maps.digit_number, {rule_key<Until_Function, Queue_Assign_Number_Expr>(), rule_a1});
  insert_rule(maps.digit_number, {rule_key<Expr_Expr, Assign_Number_Expr>(), rule_a2});
  insert_rule(maps.digit_number, {rule_key<Expr_Expr, Queue_Assign_Number_Expr>(), rule_a2});

  insert_rule(maps.digit_number_class, {class_key<Assign_Number_Expr>(), rule_a1});
  insert_rule(maps.digit_number_class, {class_key<Queue_Assign_Number_Expr>(), rule_a1});

  insert_rule(maps.digit_digit_number, {rule_key<Expr_Expr, Element_Assign_Number_Expr>(), rule_a2_element});
  insert_rule(maps.digit_digit_number, {rule_key<While_Function, Element_Assign_Number_Expr>(), rule_a3});
  insert_rule(maps.digit_digit_number, {rule_key<Until_Function, Element_Assign_Number_Expr>(), rule_a3});

  insert_rule(maps.digit_digit_number_class, {class_key<Element_Assign_Number_Expr>(), rule_a1_element});
  return maps;
}

const De_Maps& de_maps() {
  static const De_Maps maps = build_de_maps();
  return maps;
}

// A pair rule, when the pair is keyed, is final even when it declines; otherwise the rule of
// the operand's class, if any.
template <class Rule, class... Args>
Expr_Ptr apply_rule_maps(const Rule_Map<Rule>& pairs, const Class_Rule_Map<Rule>& classes, const Expression& node,
                         const Expression& operand, Args&&... args) {
  const auto pair = pairs.find({class_of(node), class_of(operand)});
  if (pair != pairs.end()) return pair->second(std::forward<Args>(args)...);
  if (const Rule rule = find_rule(classes, class_of(operand))) return rule(std::forward<Args>(args)...);
  return nullptr;
}

// Dispatch on the form of the first operand.
Expr_Ptr apply_first_operand_rules(Expr_Ptr& ptr0, Double_Expression& node) {
  const Expression_Form form = node.expr1_->optimise_form();
  check_operand_form(form);
  const De_Maps& maps = de_maps();
  switch (form) {
    case DIGIT_NUMBER_EXPRESSION: {
      auto& operand = static_cast<Digit_Number_Expression&>(*node.expr1_);
      return apply_rule_maps(maps.digit_number, maps.digit_number_class, node, operand, ptr0, node.expr1_,
                             node.expr2_, operand.digit_, operand.number_);
    }
    case DIGIT_DIGIT_NUMBER_EXPRESSION: {
      auto& operand = static_cast<Digit_Digit_Number_Expression&>(*node.expr1_);
      return apply_rule_maps(maps.digit_digit_number, maps.digit_digit_number_class, node, operand, ptr0,
                             node.expr1_, node.expr2_, operand.digit_, operand.second_digit_, operand.number_);
    }
    default:
      return nullptr;
  }
}

// Dispatch on the form of the second operand: no rules of this file's maps yet apply there.
Expr_Ptr apply_second_operand_rules(Expr_Ptr&, Double_Expression& node) {
  check_operand_form(node.expr2_->optimise_form());
  return nullptr;
}

}  // namespace

Expr_Ptr optimise_de(Expr_Ptr ptr0) {
  ASSERT(ptr0->optimise_form() == DOUBLE_EXPRESSION);
  if (lift_aborting_operand<Double_Expression>(ptr0)) return ptr0;
  auto& node = static_cast<Double_Expression&>(*ptr0);
  if (Expr_Ptr result = apply_first_operand_rules(ptr0, node)) return result;
  if (Expr_Ptr result = apply_second_operand_rules(ptr0, node)) return result;
  return ptr0;
}

void init_rule_maps() { de_maps(); }

// ---------------------------------------------------------------------------------------------
// Entries whose rule maps are not filled yet and entries without rules: the aborting-operand
// step, then the node unchanged.

#define TAVREL_LIFT_ENTRY(entry, Ptr, FORM, Base)          \
  Ptr entry(Ptr ptr0) {                                    \
    ASSERT(ptr0->optimise_form() == FORM);                 \
    lift_aborting_operand<Base>(ptr0);                     \
    return ptr0;                                           \
  }

TAVREL_LIFT_ENTRY(optimise_dze, Expr_Ptr, DIGIT_DOUBLE_EXPRESSION, Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dzze, Expr_Ptr, DIGIT_DIGIT_DOUBLE_EXPRESSION, Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dne, Expr_Ptr, NUMBER_DOUBLE_EXPRESSION, Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dnne, Expr_Ptr, NUMBER_NUMBER_DOUBLE_EXPRESSION, Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dv, Expr_Ptr, DOUBLE_VALUE, Double_Value_Expression)
TAVREL_LIFT_ENTRY(optimise_dzv, Expr_Ptr, DIGIT_DOUBLE_VALUE, Double_Value_Expression)
TAVREL_LIFT_ENTRY(optimise_dlr, Expr_Ptr, DOUBLE_LIST_REAL_VALUE, Double_List_Real_Value_Expression)
TAVREL_LIFT_ENTRY(optimise_drv, Expr_Ptr, DOUBLE_REAL_VALUE, Double_Real_Value_Expression)
TAVREL_LIFT_ENTRY(optimise_dxv, Expr_Ptr, DOUBLE_STRING_VALUE, Double_String_Value_Expression)
TAVREL_LIFT_ENTRY(optimise_del, List_Ptr, DOUBLE_EXPR_LIST, List_Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dnel, List_Ptr, NUMBER_DOUBLE_EXPR_LIST, List_Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dzel, List_Ptr, DIGIT_DOUBLE_EXPR_LIST, List_Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dsl, List_Ptr, DOUBLE_EXPR_SINGLE_LIST, List_Double_Single_Expression)
TAVREL_LIFT_ENTRY(optimise_csl, List_Ptr, CONSTANT_SINGLE_LIST, Single_List)
TAVREL_LIFT_ENTRY(optimise_dl, List_Ptr, DOUBLE_LIST, Double_List)
TAVREL_LIFT_ENTRY(optimise_dnl, List_Ptr, NUMBER_DOUBLE_LIST, Double_List)
TAVREL_LIFT_ENTRY(optimise_dnnl, List_Ptr, NUMBER_NUMBER_DOUBLE_LIST, Double_List)
TAVREL_LIFT_ENTRY(optimise_dr, Real_Ptr, DOUBLE_REAL_EXPRESSION, Double_Real_Expression)
TAVREL_LIFT_ENTRY(optimise_dx, String_Ptr, DOUBLE_STRING, Double_String_Expression)
TAVREL_LIFT_ENTRY(optimise_dxe, String_Ptr, DOUBLE_STRING_EXPR_STRING, Double_String_Expr_Expression)
TAVREL_LIFT_ENTRY(optimise_dlx, String_Ptr, LIST_DOUBLE_STRING, String_List_Double_Expression)
TAVREL_LIFT_ENTRY(optimise_dex, String_Ptr, EXPR_DOUBLE_STRING, String_Expr_Double_Expression)

#undef TAVREL_LIFT_ENTRY

List_Ptr optimise_dvrl(List_Ptr ptr0) {
  ASSERT(ptr0->optimise_form() == DIGIT_MULTI_REAL_LIST_EXPRESSION);
  if (List_Ptr result = drop_aborting_real_operands(ptr0)) return result;
  return ptr0;
}
