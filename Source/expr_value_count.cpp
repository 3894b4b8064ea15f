// Counts of list elements against a value, and whether any or all of them stand in a relation
// to it.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "expr_constant.h"
#include "expr_value.h"
#include "expr_base_integer.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "kernels.h"
#include "standin_return_nodes.h"

int relation_decision(Value_Relation relation, int64_t list_lower, int64_t list_upper, int64_t value_lower,
                      int64_t value_upper) {
  const bool all_equal = list_lower == list_upper && list_lower == value_lower && value_lower == value_upper;
  const bool apart = list_upper < value_lower || value_upper < list_lower;
  switch (relation) {
    case RELATION_EQ:
      return all_equal ? 1 : apart ? -1 : 0;
    case RELATION_NE:
      return all_equal ? -1 : apart ? 1 : 0;
    case RELATION_LT:
      return list_upper < value_lower ? 1 : list_lower >= value_upper ? -1 : 0;
    case RELATION_LE:
      return list_upper <= value_lower ? 1 : list_lower > value_upper ? -1 : 0;
    case RELATION_GT:
      return list_lower > value_upper ? 1 : list_upper <= value_lower ? -1 : 0;
    case RELATION_GE:
      return list_lower >= value_upper ? 1 : list_upper < value_lower ? -1 : 0;
  }
  return 0;
}

namespace {

template <Value_Relation relation>
struct Comparison_Of;
template <>
struct Comparison_Of<RELATION_EQ> {
  using type = Equal_Expr;
};
template <>
struct Comparison_Of<RELATION_NE> {
  using type = Not_Equal_Expr;
};
template <>
struct Comparison_Of<RELATION_LT> {
  using type = Less_Expr;
};
template <>
struct Comparison_Of<RELATION_LE> {
  using type = Less_Equal_Expr;
};
template <>
struct Comparison_Of<RELATION_GT> {
  using type = Greater_Expr;
};
template <>
struct Comparison_Of<RELATION_GE> {
  using type = Greater_Equal_Expr;
};

// The comparison first(v) <relation> i of a one-element list, optimised.
template <Value_Relation relation>
Expr_Ptr optimise_comparison_with_first(List_Ptr list, Expr_Ptr value) {
  using Comparison = typename Comparison_Of<relation>::type;
  return optimise_expression(make_node<Comparison>(make_node<First_Value>(std::move(list)), std::move(value)));
}

// (v;(i;k)): the list, then the value, then the constant k, optimised.
Expr_Ptr optimise_operands_then_constant(List_Ptr list, Expr_Ptr value, int64_t k) {
  Expr_Ptr tail = make_node<Expr_Expr>(std::move(value), make_node<Constant_Expr>(k));
  return optimise_expression(make_node<List_Expr_Expr>(std::move(list), std::move(tail)));
}

// The bound test of a relation over the list and the value (0 when undecided or the list empty).
int decide_by_bounds(Value_Relation relation, const List_Expression& list, const Expression& value) {
  const size_t n = list.size();
  if (n == 0) return 0;
  return relation_decision(relation, list.lower_bound(0, n), list.upper_bound(0, n), value.lower_bound(),
                           value.upper_bound());
}

// What the sequence (v;i) must keep when the node's value is not used.
Any_Expression side_effects_of_operands(List_Ptr list, Expr_Ptr value) {
  return ::side_effects(Expr_Ptr(make_node<List_Expr_Expr>(std::move(list), std::move(value))));
}

// True when the value is known now to be 0: it has no property bit, so evaluating it once here
// draws nothing and changes nothing.
bool is_known_zero(Expression& value) {
  if (value.flags() != 0) return false;
  try {
    return value.evaluate() == 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

template <class Derived, Value_Relation relation>
Any_Expression Count_Relation_Value<Derived, relation>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return side_effects_of_operands(std::move(this->list_), std::move(this->expr_));
}

template <class Derived, Value_Relation relation>
Expr_Ptr Count_Relation_Value<Derived, relation>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 1) return optimise_comparison_with_first<relation>(std::move(this->list_), std::move(this->expr_));
  if (const int decision = decide_by_bounds(relation, *this->list_, *this->expr_))
    return optimise_operands_then_constant(std::move(this->list_), std::move(this->expr_),
                                           decision > 0 ? static_cast<int64_t>(n) : 0);
  return List_Mixed_Value_Expression::optimise(std::move(ptr));
}

template class Count_Relation_Value<Count_Eq_Value, RELATION_EQ>;
template class Count_Relation_Value<Count_Ne_Value, RELATION_NE>;
template class Count_Relation_Value<Count_Lt_Value, RELATION_LT>;
template class Count_Relation_Value<Count_Le_Value, RELATION_LE>;
template class Count_Relation_Value<Count_Gt_Value, RELATION_GT>;
template class Count_Relation_Value<Count_Ge_Value, RELATION_GE>;

void check_bit_operands(const std::vector<int64_t>& values, int64_t value) {
  bool valid = value >= 0;
  for (const int64_t element : values) valid = valid && element >= 0;
  if (!valid) throw std::runtime_error("Invalid number.");
}

// May fail unless the bounds show that neither the value nor an element can be negative.
Property_Word bit_operands_flags(const List_Expression& list, const Expression& value) {
  const bool may_fail = value.lower_bound() < 0 || window_lower_bound(list, {0, list.size()}) < 0;
  return may_fail ? FLAG_MAY_FAIL : 0;
}

int64_t Count_And_Value::compute(std::vector<int64_t>& values, int64_t value) const {
  check_bit_operands(values, value);
  int64_t count = 0;
  for (const int64_t element : values) count += (element & value) == value ? 1 : 0;
  return count;
}

int64_t Count_Or_Value::compute(std::vector<int64_t>& values, int64_t value) const {
  check_bit_operands(values, value);
  int64_t count = 0;
  for (const int64_t element : values) count += (element | value) == value ? 1 : 0;
  return count;
}

// ---- Any and all elements against a value ---------------------------------------------------

namespace {

// any_eq(v,0), any_ne(v,0), all_eq(v,0) and all_ne(v,0) as tests of the list alone.
template <Value_Relation relation, bool every>
Expr_Ptr test_against_zero(List_Ptr list) {
  if constexpr (relation == RELATION_EQ && !every) return make_node<Not_Expr>(make_node<All_Value>(std::move(list)));
  if constexpr (relation == RELATION_NE && !every) return make_node<Any_Value>(std::move(list));
  if constexpr (relation == RELATION_EQ && every) return make_node<None_Value>(std::move(list));
  return make_node<All_Value>(std::move(list));
}

}  // namespace

template <class Derived, Value_Relation relation, bool every>
Any_Expression Quantified_Relation_Value<Derived, relation, every>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return side_effects_of_operands(std::move(this->list_), std::move(this->expr_));
}

template <class Derived, Value_Relation relation, bool every>
Expr_Ptr Quantified_Relation_Value<Derived, relation, every>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 1) return optimise_comparison_with_first<relation>(std::move(this->list_), std::move(this->expr_));
  if constexpr (relation == RELATION_EQ || relation == RELATION_NE) {
    if (n > 1 && is_known_zero(*this->expr_))
      return optimise_expression(test_against_zero<relation, every>(std::move(this->list_)));
  }
  if (const int decision = decide_by_bounds(relation, *this->list_, *this->expr_))
    return optimise_operands_then_constant(std::move(this->list_), std::move(this->expr_), decision > 0 ? 1 : 0);
  return List_Mixed_Value_Expression::optimise(std::move(ptr));
}

template class Quantified_Relation_Value<Any_Eq_Value, RELATION_EQ, false>;
template class Quantified_Relation_Value<Any_Ne_Value, RELATION_NE, false>;
template class Quantified_Relation_Value<Any_Lt_Value, RELATION_LT, false>;
template class Quantified_Relation_Value<Any_Le_Value, RELATION_LE, false>;
template class Quantified_Relation_Value<Any_Gt_Value, RELATION_GT, false>;
template class Quantified_Relation_Value<Any_Ge_Value, RELATION_GE, false>;
template class Quantified_Relation_Value<All_Eq_Value, RELATION_EQ, true>;
template class Quantified_Relation_Value<All_Ne_Value, RELATION_NE, true>;
template class Quantified_Relation_Value<All_Lt_Value, RELATION_LT, true>;
template class Quantified_Relation_Value<All_Le_Value, RELATION_LE, true>;
template class Quantified_Relation_Value<All_Gt_Value, RELATION_GT, true>;
template class Quantified_Relation_Value<All_Ge_Value, RELATION_GE, true>;

// ---- First and last match, and their positions ----------------------------------------------

namespace {

constexpr Value_Relation opposite(Value_Relation relation) {
  switch (relation) {
    case RELATION_EQ: return RELATION_NE;
    case RELATION_NE: return RELATION_EQ;
    case RELATION_LT: return RELATION_GE;
    case RELATION_LE: return RELATION_GT;
    case RELATION_GT: return RELATION_LE;
    case RELATION_GE: return RELATION_LT;
  }
  return RELATION_EQ;
}

// Whether the bounds put the match at the hit element (1), rule out every match (-1), or
// neither (0), with the tests in the order each relation makes them.
template <Value_Relation relation, bool backward>
int decide_match(const List_Expression& list, const Expression& value) {
  const size_t n = list.size();
  const List_Window hit = backward ? List_Window{n - 1, n} : List_Window{0, 1};
  const int64_t value_lower = value.lower_bound(), value_upper = value.upper_bound();
  auto over = [&](List_Window w) {
    return relation_decision(relation, list.lower_bound(w.from_, w.to_), list.upper_bound(w.from_, w.to_), value_lower,
                             value_upper);
  };
  if (relation == RELATION_NE) {
    if (over({0, n}) < 0) return -1;
    return over(hit) > 0 ? 1 : 0;
  }
  if (over(hit) > 0) return 1;
  return over({0, n}) < 0 ? -1 : 0;
}

}  // namespace

template <class Derived, Value_Relation relation, bool backward>
int64_t Pick_Match_Value<Derived, relation, backward>::upper_bound() const {
  const int64_t value = this->expr_->upper_bound();
  const size_t n = this->list_->size();
  if (relation == RELATION_EQ)
    return std::max(value, window_upper_bound(*this->list_, backward ? List_Window{n - 1, n} : List_Window{0, 1}));
  const int64_t shift = relation == RELATION_LE ? 1 : relation == RELATION_GE ? -1 : 0;
  return std::max(window_upper_bound(*this->list_, {0, n}), add_with_infinity(value, shift));
}

template <class Derived, Value_Relation relation, bool backward>
int64_t Pick_Match_Value<Derived, relation, backward>::lower_bound() const {
  const int64_t value = this->expr_->lower_bound();
  const size_t n = this->list_->size();
  if (relation == RELATION_EQ)
    return std::min(value, window_lower_bound(*this->list_, backward ? List_Window{n - 1, n} : List_Window{0, 1}));
  const int64_t shift = relation == RELATION_LE ? 1 : relation == RELATION_GE ? -1 : 0;
  return std::min(window_lower_bound(*this->list_, {0, n}), add_with_infinity(value, shift));
}

template <class Derived, Value_Relation relation, bool backward>
Any_Expression Pick_Match_Value<Derived, relation, backward>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return side_effects_of_operands(std::move(this->list_), std::move(this->expr_));
}

// A result the bounds decide: the value after the list (v;i), or the first (last) element of
// the whole list, evaluated before the value.
template <class Derived, Value_Relation relation, bool backward>
Expr_Ptr Pick_Match_Value<Derived, relation, backward>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 0) return List_Mixed_Value_Expression::optimise(std::move(ptr));
  constexpr bool equality = relation == RELATION_EQ || relation == RELATION_NE;
  if (equality && n == 1)
    return optimise_expression(
        make_return_first(make_node<First_Value>(std::move(this->list_)), std::move(this->expr_)));
  const int decision = decide_match<relation, backward>(*this->list_, *this->expr_);
  const bool yields_value = equality && decision == (relation == RELATION_EQ ? 1 : -1);
  if (yields_value)
    return optimise_expression(make_node<List_Expr_Expr>(std::move(this->list_), std::move(this->expr_)));
  if (decision != 0) {
    Expr_Ptr full;
    if (backward) full = make_node<Last_Full_Value>(std::move(this->list_));
    else full = make_node<First_Full_Value>(std::move(this->list_));
    return optimise_expression(make_return_first(std::move(full), std::move(this->expr_)));
  }
  return List_Mixed_Value_Expression::optimise(std::move(ptr));
}

template <class Derived, Value_Relation relation, bool backward>
Any_Expression Find_Match_Value<Derived, relation, backward>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return side_effects_of_operands(std::move(this->list_), std::move(this->expr_));
}

// One element: the opposite comparison is the position (find) or minus it (rfind). A position
// the bounds decide follows the list and the value.
template <class Derived, Value_Relation relation, bool backward>
Expr_Ptr Find_Match_Value<Derived, relation, backward>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 0) return List_Mixed_Value_Expression::optimise(std::move(ptr));
  if (n == 1) {
    using Comparison = typename Comparison_Of<opposite(relation)>::type;
    Expr_Ptr test = make_node<Comparison>(make_node<First_Value>(std::move(this->list_)), std::move(this->expr_));
    if (backward) test = make_node<Negate_Expr>(std::move(test));
    return optimise_expression(std::move(test));
  }
  if (const int decision = decide_match<relation, backward>(*this->list_, *this->expr_)) {
    const int64_t hit = backward ? static_cast<int64_t>(n) - 1 : 0;
    const int64_t miss = backward ? -1 : static_cast<int64_t>(n);
    return optimise_operands_then_constant(std::move(this->list_), std::move(this->expr_), decision > 0 ? hit : miss);
  }
  return List_Mixed_Value_Expression::optimise(std::move(ptr));
}

#define TAVREL_MATCH_INSTANCES(Template, Prefix, backward)                \
  template class Template<Prefix##_Eq_Value, RELATION_EQ, backward>;     \
  template class Template<Prefix##_Ne_Value, RELATION_NE, backward>;     \
  template class Template<Prefix##_Lt_Value, RELATION_LT, backward>;     \
  template class Template<Prefix##_Le_Value, RELATION_LE, backward>;     \
  template class Template<Prefix##_Gt_Value, RELATION_GT, backward>;     \
  template class Template<Prefix##_Ge_Value, RELATION_GE, backward>;
TAVREL_MATCH_INSTANCES(Pick_Match_Value, First, false)
TAVREL_MATCH_INSTANCES(Pick_Match_Value, Last, true)
TAVREL_MATCH_INSTANCES(Find_Match_Value, Find, false)
TAVREL_MATCH_INSTANCES(Find_Match_Value, Rfind, true)
#undef TAVREL_MATCH_INSTANCES
