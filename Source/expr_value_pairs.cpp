// Counts of the pairs of elements of two lists that stand in a relation.
#include <ostream>
#include <type_traits>

#include "expr_base_integer.h"
#include "expr_sequence.h"
#include "expr_value.h"
#include "kernels.h"
#include "kernels_list.h"
#include "utilities.h"

namespace {

// The relation that holds for (b, a) exactly when relation holds for (a, b).
constexpr Value_Relation mirrored(Value_Relation relation) {
  switch (relation) {
    case RELATION_LT: return RELATION_GT;
    case RELATION_LE: return RELATION_GE;
    case RELATION_GT: return RELATION_LT;
    case RELATION_GE: return RELATION_LE;
    default: return relation;
  }
}

template <Value_Relation relation>
struct Count_Node_Of;
template <> struct Count_Node_Of<RELATION_EQ> { using type = Count_Eq_Value; };
template <> struct Count_Node_Of<RELATION_NE> { using type = Count_Ne_Value; };
template <> struct Count_Node_Of<RELATION_LT> { using type = Count_Lt_Value; };
template <> struct Count_Node_Of<RELATION_LE> { using type = Count_Le_Value; };
template <> struct Count_Node_Of<RELATION_GT> { using type = Count_Gt_Value; };
template <> struct Count_Node_Of<RELATION_GE> { using type = Count_Ge_Value; };

template <Value_Relation relation>
int64_t count_related_pairs(const std::vector<int64_t>& v, const std::vector<int64_t>& w) {
  int64_t count = 0;
  for (const int64_t a : v)
    for (const int64_t b : w) count += relation_holds<relation>(a, b) ? 1 : 0;
  return count;
}

}  // namespace

bool lists_may_exchange(const List_Expression& v, const List_Expression& w) {
  const int64_t decision = reorder_decision(list_property_flags(&v), list_property_flags(&w));
  if (reorder_verdict(decision) == 0) return false;
  if (reorder_is_final(decision)) return true;
  Variable_Use first;
  Variable_Use second;
  v.collect_variables(first);
  w.collect_variables(second);
  return uses_independent(first, second);
}

template <class Derived, Value_Relation relation>
int64_t Pair_Count_Value<Derived, relation>::compute(std::vector<int64_t>& a, std::vector<int64_t>& b) {
  return count_related_pairs<relation>(a, b);
}

template <class Derived, Value_Relation relation>
int64_t Pair_Count_Value<Derived, relation>::upper_bound() const {
  return multiply_with_infinity(static_cast<int64_t>(this->list1_->size()), static_cast<int64_t>(this->list2_->size()));
}

// A one-element v becomes a count over w of the mirrored relation when w may go first; a
// one-element w a count over v.
template <class Derived, Value_Relation relation>
Expr_Ptr Pair_Count_Value<Derived, relation>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (this->list1_->size() == 1 && lists_may_exchange(*this->list1_, *this->list2_)) {
    using Mirrored = typename Count_Node_Of<mirrored(relation)>::type;
    return optimise_expression(
        make_node<Mirrored>(std::move(this->list2_), make_node<First_Value>(std::move(this->list1_))));
  }
  if (this->list2_->size() == 1) {
    using Direct = typename Count_Node_Of<relation>::type;
    return optimise_expression(
        make_node<Direct>(std::move(this->list1_), make_node<First_Value>(std::move(this->list2_))));
  }
  return Double_Value_Expression::optimise(std::move(ptr));
}

template class Pair_Count_Value<Sum_Eq_Value, RELATION_EQ>;
template class Pair_Count_Value<Sum_Ne_Value, RELATION_NE>;
template class Pair_Count_Value<Sum_Lt_Value, RELATION_LT>;
template class Pair_Count_Value<Sum_Le_Value, RELATION_LE>;
template class Pair_Count_Value<Sum_Gt_Value, RELATION_GT>;
template class Pair_Count_Value<Sum_Ge_Value, RELATION_GE>;
