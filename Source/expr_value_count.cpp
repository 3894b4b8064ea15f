// Counts of list elements against a value.
#include <memory>
#include <stdexcept>

#include "expr_constant.h"
#include "expr_value.h"
#include "expr_base_integer.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"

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

// Fails unless the value and every element are 0 or positive; tested before anything is counted.
void check_bit_operands(const std::vector<int64_t>& values, int64_t value) {
  bool valid = value >= 0;
  for (const int64_t element : values) valid = valid && element >= 0;
  if (!valid) throw std::runtime_error("Invalid number.");
}

}  // namespace

template <class Derived, Value_Relation relation>
Any_Expression Count_Relation_Value<Derived, relation>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(Expr_Ptr(std::make_unique<List_Expr_Expr>(std::move(this->list_), std::move(this->expr_))));
}

template <class Derived, Value_Relation relation>
Expr_Ptr Count_Relation_Value<Derived, relation>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  using Comparison = typename Comparison_Of<relation>::type;
  const size_t n = this->list_->size();
  if (n == 1)
    return optimise_expression(
        std::make_unique<Comparison>(std::make_unique<First_Value>(std::move(this->list_)), std::move(this->expr_)));
  if (n > 1) {
    const int decision = relation_decision(relation, this->list_->lower_bound(0, n), this->list_->upper_bound(0, n),
                                           this->expr_->lower_bound(), this->expr_->upper_bound());
    if (decision != 0) {
      const int64_t count = decision > 0 ? static_cast<int64_t>(n) : 0;
      Expr_Ptr value = std::make_unique<Expr_Expr>(std::move(this->expr_), std::make_unique<Constant_Expr>(count));
      return optimise_expression(std::make_unique<List_Expr_Expr>(std::move(this->list_), std::move(value)));
    }
  }
  return List_Mixed_Value_Expression::optimise(std::move(ptr));
}

template class Count_Relation_Value<Count_Eq_Value, RELATION_EQ>;
template class Count_Relation_Value<Count_Ne_Value, RELATION_NE>;
template class Count_Relation_Value<Count_Lt_Value, RELATION_LT>;
template class Count_Relation_Value<Count_Le_Value, RELATION_LE>;
template class Count_Relation_Value<Count_Gt_Value, RELATION_GT>;
template class Count_Relation_Value<Count_Ge_Value, RELATION_GE>;

// May fail unless the bounds show that neither the value nor an element can be negative.
template <class Derived>
Property_Word Count_Bits_Value<Derived>::flags() const {
  Property_Word result = Count_Value<Derived>::flags();
  if (this->expr_->lower_bound() < 0 || window_lower_bound(*this->list_, this->whole_list()) < 0)
    result |= FLAG_MAY_FAIL;
  return result;
}

template class Count_Bits_Value<Count_And_Value>;
template class Count_Bits_Value<Count_Or_Value>;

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
