// The operations of bases without operands, the copy helpers, and the operations in which a
// shape base departs from the generic walk over its operands (list lengths above all).
#include <initializer_list>
#include <stdexcept>

#include "expr_base.h"
#include "expr_base_generic.h"
#include "messages.h"

namespace {

int64_t count_leaf_outcome(const int64_t& capacity) {
  if (capacity <= 0) throw std::runtime_error(operand_walk::TOO_LARGE);
  return 1;
}

// A known length n meets a size s: an unknown n takes s; two known ones must agree.
void reconcile(size_t& n, size_t s) {
  if (n == 0)
    n = s;
  else if (s != 0 && s != n)
    throw std::runtime_error(INVALID_LIST_LENGTH);
}

// Element-wise bases: the result and every list operand have one length. Before and after are
// the checks of the non-list operands, provisional (required false) and final.
template <class Scalars>
void check_equal_lengths(size_t length, bool required, std::initializer_list<List_Expression*> lists,
                         Scalars scalars) {
  size_t n = length;
  for (List_Expression* list : lists) reconcile(n, list->size());
  for (List_Expression* list : lists) {
    list->check_length(n, false);
    reconcile(n, list->size());
  }
  scalars(false);
  for (List_Expression* list : lists) {
    list->check_length(n, required);
    reconcile(n, list->size());
  }
  scalars(required);
}

void check_all(std::initializer_list<Expression*> operands, bool required) {
  for (Expression* operand : operands) operand->check_length(required);
}

}  // namespace

int64_t Null_Expression::count_outcomes(int64_t& capacity, bool) { return count_leaf_outcome(capacity); }
int64_t List_Null_Expression::count_outcomes(size_t, size_t, int64_t& capacity, bool) {
  return count_leaf_outcome(capacity);
}
int64_t Real_Null_Expression::count_outcomes(int64_t& capacity, bool) { return count_leaf_outcome(capacity); }
int64_t String_Null_Expression::count_outcomes(int64_t& capacity, bool) { return count_leaf_outcome(capacity); }

void Null_Expression::replace_parameters(Expr_Ptr& ptr, const Any_Expression_Vector&) { ASSERT(ptr.get() == this); }
void List_Null_Expression::replace_parameters(List_Ptr& ptr, const Any_Expression_Vector&) {
  ASSERT(ptr.get() == this);
}
void Real_Null_Expression::replace_parameters(Real_Ptr& ptr, const Any_Expression_Vector&) {
  ASSERT(ptr.get() == this);
}
void String_Null_Expression::replace_parameters(String_Ptr& ptr, const Any_Expression_Vector&) {
  ASSERT(ptr.get() == this);
}

Any_Expression clone_any_expression(const Any_Expression& argument) {
  if (argument.expr_) return Any_Expression(argument.expr_->clone());
  if (argument.list_) return Any_Expression(argument.list_->clone());
  if (argument.real_) return Any_Expression(argument.real_->clone());
  if (argument.string_) return Any_Expression(argument.string_->clone());
  return Any_Expression();
}

Any_Expression_Vector clone_arguments(const Any_Expression_Vector& arguments) {
  Any_Expression_Vector copy;
  copy.reserve(arguments.size());
  for (const Any_Expression& argument : arguments) copy.push_back(clone_any_expression(argument));
  return copy;
}

size_t merge_list_length(int64_t& stored, size_t& length, bool required, bool allow_one) {
  if (stored <= 0) {
    stored = static_cast<int64_t>(length);
    if (required && length == 0) {
      if (!allow_one) throw std::runtime_error(INVALID_LIST_LENGTH);
      stored = 1;
    }
  } else if (length == 0) {
    length = static_cast<size_t>(stored);
  } else if (static_cast<size_t>(stored) != length) {
    throw std::runtime_error(INVALID_LIST_LENGTH);
  }
  return length;
}

// ---------------------------------------------------------------------------------------------
// Integer results.

void Double_Value_Expression::check_length(bool required) {
  list1_->check_length(list2_->size(), false);
  list2_->check_length(list1_->size(), false);
  list1_->check_length(list2_->size(), required);
  list2_->check_length(list1_->size(), required);
}

// ---------------------------------------------------------------------------------------------
// A list literal: element i is integer operand i, so the window selects operands.

void List_Multi_Expression::reserve(size_t, size_t) {
  for (auto& operand : exprs_) operand->reserve();
}

int64_t List_Multi_Expression::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  int64_t result = 1;
  for (size_t i = from; i < to; ++i)
    result = checked_multiply(result, exprs_[i]->count_outcomes(capacity, elementary), operand_walk::TOO_LARGE);
  return result;
}

void List_Multi_Expression::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  for (size_t i = from; i < to; ++i) exprs_[i]->prepare_exact(iteration, number);
}

bool List_Multi_Expression::never_returns(bool whole) const {
  for (const auto& operand : exprs_)
    if (operand->never_returns() == whole) return whole;
  return !whole;
}

Property_Word List_Multi_Expression::flags(size_t from, size_t to) const {
  Property_Word result = 0;
  for (size_t i = from; i < to; ++i) result |= exprs_[i]->flags();
  return result;
}

void List_Multi_Expression::check_length(size_t length, bool required) {
  if (exprs_.empty()) throw std::runtime_error(UNKNOWN_LENGTH);
  if (length != 0 && length != exprs_.size()) throw std::runtime_error(INVALID_LIST_LENGTH);
  for (auto& operand : exprs_) operand->check_length(false);
  for (auto& operand : exprs_) operand->check_length(required);
}

// Lists built from whole lists: the window picks the operands whose words count.

Property_Word Multi_List_Expression::flags(size_t from, size_t to) const {
  Property_Word result = 0;
  for (size_t i = from; i < to && i < lists_.size(); ++i) result |= lists_[i]->flags(0, lists_[i]->size());
  return result;
}

Property_Word Expr_Multi_List_Expression::flags(size_t from, size_t to) const {
  Property_Word result = expr_->flags();
  for (size_t i = from; i < to && i < lists_.size(); ++i) result |= lists_[i]->flags(0, lists_[i]->size());
  return result;
}

bool Digit_Multi_Real_List_Expression::never_returns(bool whole) const {
  for (const auto& operand : reals_)
    if (operand->never_returns() == whole) return whole;
  return !whole;
}

void Digit_Multi_Real_List_Expression::check_length(size_t length, bool) {
  if (length != 0 && length != reals_.size()) throw std::runtime_error(INVALID_LIST_LENGTH);
}

// ---------------------------------------------------------------------------------------------
// List lengths of the bases whose operands are not simply passed the requested length.

void Double_List::check_length(size_t length, bool required) {
  check_equal_lengths(length, required, {list1_.get(), list2_.get()}, [](bool) {});
}

void Triple_List::check_length(size_t length, bool required) {
  check_equal_lengths(length, required, {list1_.get(), list2_.get(), list3_.get()}, [](bool) {});
}

void List_Double_Single_Expression::check_length(size_t length, bool required) {
  check_equal_lengths(length, required, {list1_.get(), list2_.get()},
                      [this](bool now_required) { expr_->check_length(now_required); });
}

void Number_Number_Double_List_Real_List::check_length(size_t length, bool required) {
  check_equal_lengths(length, required, {list1_.get(), list2_.get()},
                      [this](bool now_required) { real_->check_length(now_required); });
}

void Mixed_Double_List::check_length(size_t length, bool required) {
  expr_->check_length(false);
  check_equal_lengths(length, required, {list1_.get(), list2_.get()}, [](bool) {});
  expr_->check_length(required);
}

void List_Number_Double_Single_Expression::check_length(size_t length, bool required) {
  if (number_ <= 0)
    number_ = static_cast<int64_t>(length);
  else if (length == 0)
    length = static_cast<size_t>(number_);
  else if (static_cast<size_t>(number_) != length)
    throw std::runtime_error(INVALID_LIST_LENGTH);
  size_t n = length;
  for (List_Expression* list : {list1_.get(), list2_.get()}) reconcile(n, list->size());
  for (List_Expression* list : {list1_.get(), list2_.get()}) {
    list->check_length(n, false);
    reconcile(n, list->size());
  }
  expr_->check_length(false);
  for (List_Expression* list : {list1_.get(), list2_.get()}) {
    list->check_length(n, required);
    reconcile(n, list->size());
  }
  expr_->check_length(required);
  merge_list_length(number_, n, required, false);
}

void Expr_Triple_Mixed_List::check_length(size_t length, bool required) {
  check_all({expr1_.get(), expr2_.get(), expr3_.get()}, false);
  list_->check_length(length, false);
  check_all({expr1_.get(), expr2_.get(), expr3_.get()}, required);
  list_->check_length(length, required);
}

void List_Triple_Mixed_List::check_length(size_t length, bool required) {
  check_all({expr1_.get(), expr2_.get(), expr3_.get()}, false);
  list_->check_length(length, false);
  size_t n = length;
  reconcile(n, list_->size());
  check_all({expr1_.get(), expr2_.get(), expr3_.get()}, required);
  list_->check_length(n, required);
  reconcile(n, list_->size());
}

void Number_String_List::check_length(size_t length, bool required) {
  merge_list_length(number_, length, required, false);
  string_->check_length(required);
}

void Digit_Arguments_List_Expression::check_length(size_t length, bool required) {
  operand_walk::nodes<Digit_Arguments_List_Expression>(
      *this, [&](auto& node) { operand_walk::whole_check_length(node, required); });
  const size_t n = size();
  if (n != 0 ? length != 0 && length != n : required) throw std::runtime_error(UNKNOWN_LENGTH);
}

void Number_Constant_List::check_length(size_t length, bool required) {
  merge_list_length(number_, length, required, false);
}

void List_List_Number_List::check_length(size_t length, bool required) {
  merge_list_length(number_, length, required, false);
}

void Number_Number_Constant_List::check_length(size_t length, bool required) {
  if (values_.empty()) throw std::runtime_error(UNKNOWN_LENGTH);
  merge_list_length(number_, length, required, false);
}

void List_Numbers_Expression::check_length(size_t length, bool required) {
  if (required && values_.empty()) {
    if (length == 0 || !fill_pending_) throw std::runtime_error(UNKNOWN_LENGTH);
    values_.assign(length, fill_value_);
    fill_pending_ = false;
  } else if (length != 0 && !values_.empty() && values_.size() != length) {
    throw std::runtime_error(INVALID_LIST_LENGTH);
  }
}
