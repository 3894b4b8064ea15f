// The aborting-operand step shared by the optimiser entries, and the form checks.
#include "optimise_rules.h"

#include <type_traits>
#include <vector>

#include "expr_list.h"
#include "expr_utils.h"
#include "standin_control_nodes.h"

void check_operand_form(Expression_Form form) { ASSERT(form != 0 && form <= DIGIT_ARGUMENTS_EXPRESSION); }
void check_operand_form(List_Expression_Form form) { ASSERT(form != 0 && form <= DIGIT_ARGUMENTS_LIST_EXPRESSION); }
void check_operand_form(Real_Expression_Form form) { ASSERT(form != 0 && form <= DIGIT_ARGUMENTS_REAL_EXPRESSION); }
void check_operand_form(String_Expression_Form form) { ASSERT(form != 0 && form <= DIGIT_ARGUMENTS_STRING_EXPRESSION); }

namespace {

// The owning pointer of one operand, of whichever kind it is.
struct Slot {
  Expr_Ptr* expr = nullptr;
  List_Ptr* list = nullptr;
  Real_Ptr* real = nullptr;
  String_Ptr* string = nullptr;
};

void add_slot(std::vector<Slot>& slots, Expr_Ptr& operand) { slots.push_back({&operand, nullptr, nullptr, nullptr}); }
void add_slot(std::vector<Slot>& slots, List_Ptr& operand) { slots.push_back({nullptr, &operand, nullptr, nullptr}); }
void add_slot(std::vector<Slot>& slots, Real_Ptr& operand) { slots.push_back({nullptr, nullptr, &operand, nullptr}); }
void add_slot(std::vector<Slot>& slots, String_Ptr& operand) {
  slots.push_back({nullptr, nullptr, nullptr, &operand});
}
template <class T>
void add_slot(std::vector<Slot>& slots, std::vector<std::unique_ptr<T>>& operands) {
  for (auto& operand : operands) add_slot(slots, operand);
}

template <class Base>
std::vector<Slot> operand_slots(Base& node) {
  std::vector<Slot> slots;
  Base::visit_operands(node, [&](auto& member) { add_slot(slots, member); });
  return slots;
}

bool never_returns(const Slot& slot, bool whole) {
  if (slot.expr) return (*slot.expr)->never_returns();
  if (slot.list) return (*slot.list)->never_returns(whole);
  if (slot.real) return (*slot.real)->never_returns();
  return (*slot.string)->never_returns();
}

// The conversion classes of each root are left alone: lifting their operand would only
// rebuild them.
template <class Class, class Node>
bool is_a(const Node& node) {
  return dynamic_cast<const Class*>(&node) != nullptr;
}

bool is_excluded(const Expression& node) {
  return is_a<Eval_Size_Value>(node) || is_a<Round_Function>(node) || is_a<String_Length_Function>(node);
}
bool is_excluded(const List_Expression& node) { return is_a<Singleton_List>(node) || is_a<Copy_Expr_List>(node); }
bool is_excluded(const Real_Expression& node) { return is_a<Make_Real_Function>(node); }
bool is_excluded(const String_Expression& node) {
  return is_a<Make_String_Function>(node) || is_a<Real_String_Value_Function>(node);
}

// The aborting operand as a value of the node's kind; size is the node's length for a list.
template <class Root>
std::unique_ptr<Root> convert(const Slot& slot, size_t size) {
  if constexpr (std::is_same_v<Root, Expression>) {
    if (slot.expr) return std::move(*slot.expr);
    if (slot.list) return make_node<Eval_Size_Value>(std::move(*slot.list));
    if (slot.real) return make_node<Round_Function>(std::move(*slot.real));
    return make_node<String_Length_Function>(std::move(*slot.string));
  } else if constexpr (std::is_same_v<Root, List_Expression>) {
    if (slot.list) return std::move(*slot.list);
    ASSERT(slot.expr);
    if (size == 1) return make_node<Singleton_List>(std::move(*slot.expr));
    return make_node<Copy_Expr_List>(std::move(*slot.expr), static_cast<int64_t>(size));
  } else if constexpr (std::is_same_v<Root, Real_Expression>) {
    if (slot.real) return std::move(*slot.real);
    ASSERT(slot.expr);
    return make_node<Make_Real_Function>(std::move(*slot.expr));
  } else {
    if (slot.string) return std::move(*slot.string);
    if (slot.expr) return make_node<Make_String_Function>(std::move(*slot.expr));
    ASSERT(slot.list);
    return make_node<Make_String_Function>(make_node<Eval_Size_Value>(std::move(*slot.list)));
  }
}

template <class F, class R, class = void>
struct Has_Sequence : std::false_type {};
template <class F, class R>
struct Has_Sequence<F, R, std::void_t<typename Sequence_Class<F, R>::type>> : std::true_type {};

template <class F, class R>
std::unique_ptr<R> sequence_or_stop(std::unique_ptr<F>& first, std::unique_ptr<R> rest) {
  if constexpr (Has_Sequence<F, R>::value) {
    return make_sequence(std::move(first), std::move(rest));
  } else {
    ASSERT(false);
    return rest;
  }
}

// (operand ; rest), the operand moved out of its slot.
template <class R>
std::unique_ptr<R> prepend(const Slot& slot, std::unique_ptr<R> rest) {
  if (slot.expr) return sequence_or_stop(*slot.expr, std::move(rest));
  if (slot.list) return sequence_or_stop(*slot.list, std::move(rest));
  if (slot.real) return sequence_or_stop(*slot.real, std::move(rest));
  return sequence_or_stop(*slot.string, std::move(rest));
}

template <class Root>
std::unique_ptr<Root> drive_optimiser(std::unique_ptr<Root> node) {
  if constexpr (std::is_same_v<Root, Expression>)
    return optimise_expression(std::move(node));
  else if constexpr (std::is_same_v<Root, List_Expression>)
    return optimise_list_expression(std::move(node));
  else if constexpr (std::is_same_v<Root, Real_Expression>)
    return optimise_real_expression(std::move(node));
  else
    return optimise_string_expression(std::move(node));
}

}  // namespace

template <class Base>
bool lift_aborting_operand(Root_Ptr_Of<Base>& ptr0) {
  using Root = typename Root_Ptr_Of<Base>::element_type;
  if (is_excluded(*ptr0)) return false;
  const std::vector<Slot> slots = operand_slots(static_cast<Base&>(*ptr0));
  const size_t count = slots.size();
  for (size_t i = 0; i < count; ++i) {
    const bool whole = ptr0->reads_whole_list(i);
    if (!ptr0->always_evaluates(i)) continue;
    if (!never_returns(slots[i], whole)) continue;
    size_t size = 0;
    if constexpr (std::is_same_v<Root, List_Expression>) {
      size = ptr0->size();
      if (slots[i].list && !(*slots[i].list)->has_size(size)) continue;
    }
    Expr_Ptr assignment = i + 1 == count ? ptr0->final_assignment() : nullptr;
    std::unique_ptr<Root> result = convert<Root>(slots[i], size);
    if (assignment) result = make_sequence(std::move(assignment), std::move(result));
    for (size_t j = i; j-- > 0;) result = prepend(slots[j], std::move(result));
    ptr0 = drive_optimiser(std::move(result));
    return true;
  }
  return false;
}

// The layouts of the entries of the DOUBLE forms and of CONSTANT_SINGLE_LIST.
template bool lift_aborting_operand<Double_Expression>(Expr_Ptr&);
template bool lift_aborting_operand<Double_Value_Expression>(Expr_Ptr&);
template bool lift_aborting_operand<Double_List_Real_Value_Expression>(Expr_Ptr&);
template bool lift_aborting_operand<Double_Real_Value_Expression>(Expr_Ptr&);
template bool lift_aborting_operand<Double_String_Value_Expression>(Expr_Ptr&);
template bool lift_aborting_operand<Single_List>(List_Ptr&);
template bool lift_aborting_operand<List_Double_Expression>(List_Ptr&);
template bool lift_aborting_operand<Double_List>(List_Ptr&);
template bool lift_aborting_operand<List_Double_Single_Expression>(List_Ptr&);
template bool lift_aborting_operand<Double_Real_Expression>(Real_Ptr&);
template bool lift_aborting_operand<Double_String_Expression>(String_Ptr&);
template bool lift_aborting_operand<String_Expr_Double_Expression>(String_Ptr&);
template bool lift_aborting_operand<String_List_Double_Expression>(String_Ptr&);
template bool lift_aborting_operand<Double_String_Expr_Expression>(String_Ptr&);

List_Ptr drop_aborting_real_operands(List_Ptr& ptr0) {
  auto& node = static_cast<Digit_Multi_Real_List_Expression&>(*ptr0);
  const size_t length = node.reals_.size();
  for (size_t i = 0; i < length; ++i) {
    if (!node.always_evaluates(i) || !node.reals_[i]->never_returns()) continue;
    node.reals_.resize(i + 1);
    std::vector<Expr_Ptr> elements;
    elements.reserve(i + 1);
    for (auto& real : node.reals_) elements.push_back(make_node<Round_Function>(std::move(real)));
    List_Ptr literal = make_node<Expression_List>(std::move(elements));
    return optimise_list_expression(make_node<Head_List>(std::move(literal), static_cast<int64_t>(length)));
  }
  return nullptr;
}
