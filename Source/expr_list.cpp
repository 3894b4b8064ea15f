// The list-builder family: evaluation by element window, exact mode, bounds, lengths, printing,
// state records and the nodes' own rewrites.
#include "expr_list.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "combinations.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "expr_list_groups.h"
#include "expr_list_make.h"
#include "expr_list_maps.h"
#include "expr_list_numbers.h"
#include "expr_list_progressions.h"
#include "expr_list_reduce.h"
#include "expr_list_skip.h"
#include "messages.h"
#include "optimise_entries.h"
#include "expr_utils.h"
#include "reserve_limit.h"
#include "standin_control_nodes.h"
#include "state.h"

namespace {


// Property bits of lasting effects, input, output, possible failure and ending the evaluation.
constexpr Property_Word EFFECT_MASK = 0xc95fee;

// Consumes the outcome digits of the operand's elements [from, to) without evaluating them.
void skip_list_outcomes(List_Expression& list, size_t from, size_t to, int64_t& iteration, int64_t& number) {
  if (from >= to) return;
  const int64_t count = list.count_outcomes(from, to, number, false);
  iteration /= count;
}

void skip_list_outcomes(Expression& expr, int64_t& iteration, int64_t& number) {
  const int64_t count = expr.count_outcomes(number, false);
  iteration /= count;
}

// Bounds of a window that may be split in two parts of the operand.
int64_t upper_of(const List_Expression& list, size_t from, size_t to) { return list.upper_bound(from, to); }
int64_t lower_of(const List_Expression& list, size_t from, size_t to) { return list.lower_bound(from, to); }

void append_zeros(std::vector<int64_t>& out, size_t count) { out.insert(out.end(), count, 0); }

std::ostream& print_named(std::ostream& out, const char* name, int64_t number, const List_Expression& list) {
  out << name;
  print_number_operand(out, number);
  out << '(';
  return list.print(out) << ')';
}

Any_Expression operand_side_effects(List_Ptr& ptr, List_Expression* self, List_Ptr& operand) {
  ASSERT(ptr.get() == self);
  return side_effects(std::move(operand));
}

size_t clamp_size(int64_t number) { return number > 0 ? static_cast<size_t>(number) : 0; }

}  // namespace

bool list_may_have_effects(const List_Expression& list) { return (list.flags(0, list.size()) & EFFECT_MASK) != 0; }

// ---------------------------------------------------------------------------------------------
// The list literal.

void Expression_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  for (size_t k = from; k < to; ++k) out.push_back(exprs_[k]->evaluate());
}

void Expression_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                     size_t outcome_to, int64_t& iteration, int64_t& number) {
  for (size_t k = outcome_from; k < from; ++k) skip_list_outcomes(*exprs_[k], iteration, number);
  for (size_t k = from; k < to; ++k) out.push_back(exprs_[k]->evaluate_exact(iteration, number));
  for (size_t k = to; k < outcome_to; ++k) skip_list_outcomes(*exprs_[k], iteration, number);
}

int64_t Expression_List::upper_bound(size_t from, size_t to) const {
  int64_t result = -INTEGER_BOUND;
  for (size_t k = from; k < to; ++k) result = std::max(result, exprs_[k]->upper_bound());
  return result;
}

int64_t Expression_List::lower_bound(size_t from, size_t to) const {
  int64_t result = INTEGER_BOUND;
  for (size_t k = from; k < to; ++k) result = std::min(result, exprs_[k]->lower_bound());
  return result;
}

std::ostream& Expression_List::print(std::ostream& out) const {
  out << '{';
  for (size_t k = 0; k < exprs_.size(); ++k) {
    if (k != 0) out << ',';
    exprs_[k]->print(out);
  }
  return out << '}';
}

namespace {

// The left-nested sequence of the kept side effects, in order.
Any_Expression join_side_effects(std::vector<Any_Expression>& kept) {
  Any_Expression result = std::move(kept.front());
  for (size_t k = 1; k < kept.size(); ++k) {
    Any_Expression& next = kept[k];
    Expr_Ptr first = std::move(result.expr_);
    ASSERT(first);
    if (next.expr_)
      result = Any_Expression(make_sequence(std::move(first), std::move(next.expr_)));
    else if (next.list_)
      result = Any_Expression(make_sequence(std::move(first), std::move(next.list_)));
    else if (next.real_)
      result = Any_Expression(make_sequence(std::move(first), std::move(next.real_)));
    else
      result = Any_Expression(make_sequence(std::move(first), std::move(next.string_)));
  }
  return result;
}

}  // namespace

Any_Expression Expression_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  std::vector<Any_Expression> kept;
  for (auto& operand : exprs_) {
    Any_Expression effects = ::side_effects(std::move(operand));
    if (!effects.empty()) kept.push_back(std::move(effects));
  }
  if (kept.empty()) return Any_Expression();
  // The side effects of integer elements are integer nodes, so the left fold stays integer.
  return join_side_effects(kept);
}

List_Ptr Expression_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t count = exprs_.size();
  if (count == 1) return optimise_list_expression(make_node<Singleton_List>(std::move(exprs_[0])));
  std::vector<int64_t> values;
  if (exprs_[0]->flags() == 0) {
    size_t leading = 0;
    while (leading < count && exprs_[leading]->flags() == 0) values.push_back(exprs_[leading++]->evaluate());
    if (leading == count) return new_constant_list(values);
    exprs_.erase(exprs_.begin(), exprs_.begin() + static_cast<std::ptrdiff_t>(leading));
    return optimise_list_expression(make_constant_join_list(std::move(values), std::move(ptr)));
  }
  if (exprs_[count - 1]->flags() != 0) return optimise_lel(std::move(ptr));
  size_t first_constant = count;
  while (first_constant > 1 && exprs_[first_constant - 1]->flags() == 0) --first_constant;
  for (size_t k = first_constant; k < count; ++k) values.push_back(exprs_[k]->evaluate());
  exprs_.erase(exprs_.begin() + static_cast<std::ptrdiff_t>(first_constant), exprs_.end());
  return optimise_list_expression(make_join_constant_list(std::move(ptr), std::move(values)));
}

// ---------------------------------------------------------------------------------------------
// Size annotations.

template <class Base, auto value>
Any_Expression Size_Annotation<Base, value>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(this->*value));
}

template <class Base, auto value>
List_Ptr Size_Annotation<Base, value>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return std::move(this->*value);
}

void Copy_Size_List::check_length(size_t length, bool required) {
  const size_t known = list2_->size();
  if (length == 0) {
    list1_->check_length(known, required);
  } else if (known == 0 || known == length) {
    list1_->check_length(length, required);
  } else {
    throw std::runtime_error(INVALID_LIST_LENGTH);
  }
}

std::ostream& Copy_Size_List::print(std::ostream& out) const {
  list1_->print(out << "copy_size(") << ',';
  return list2_->print(out) << ')';
}

void Set_Size_List::check_length(size_t length, bool required) {
  constexpr Property_Word allowed = 0x1C00E0;
  expr_->check_length(false);
  const Property_Word word = expr_->flags();
  if ((word & ~allowed) != 0) throw std::runtime_error(INVALID_LIST_LENGTH);
  int64_t value = 0;
  if ((word & ~Property_Word{0x60}) == 0) value = expr_->evaluate();
  if (value <= 0) {
    if (required) throw std::runtime_error(INVALID_LIST_LENGTH);
    expr_->check_length(false);
    list_->check_length(length, false);
    return;
  }
  const size_t settled = static_cast<size_t>(value);
  if (length != 0 && length != settled) throw std::runtime_error(INVALID_LIST_LENGTH);
  expr_->check_length(required);
  list_->check_length(settled, required);
}

std::ostream& Set_Size_List::print(std::ostream& out) const {
  list_->print(out << "set_size(") << ',';
  return expr_->print(out) << ')';
}

void Size_List::check_length(size_t length, bool required) {
  if (length != 0 && static_cast<int64_t>(length) != number_) throw std::runtime_error(INVALID_LIST_LENGTH);
  list_->check_length(clamp_size(number_), required);
}

std::ostream& Size_List::print(std::ostream& out) const { return print_named(out, "size", number_, *list_); }

template class Size_Annotation<Double_List, &Double_List::list1_>;
template class Size_Annotation<List_Mixed_List, &List_Mixed_List::list_>;
template class Size_Annotation<Number_Single_List, &Single_List::list_>;

// ---------------------------------------------------------------------------------------------
// Sorted lists.

template <class D, bool Descending>
void Sorted_List<D, Descending>::reserve(size_t, size_t) {
  const size_t n = this->list_->size();
  this->list_->reserve(0, n);
  reserve_values(scratch_, n);
}

template <class D, bool Descending>
void Sorted_List<D, Descending>::append_window(std::vector<int64_t>& out, std::vector<int64_t>& values, size_t first,
                                               size_t from, size_t to) {
  const auto order = [](int64_t a, int64_t b) { return Descending ? b < a : a < b; };
  const auto begin = values.begin() + static_cast<std::ptrdiff_t>(first);
  if (&out == &values) {
    // The whole list, appended to the caller's vector: sorted in place.
    std::sort(begin, values.end(), order);
    return;
  }
  // Only a window is wanted: one element by selection, otherwise a partial sort of [0, to).
  if (to == from + 1) {
    std::nth_element(begin, begin + static_cast<std::ptrdiff_t>(from), values.end(), order);
    out.push_back(*(begin + static_cast<std::ptrdiff_t>(from)));
  } else if (to > from) {
    std::partial_sort(begin, begin + static_cast<std::ptrdiff_t>(to), values.end(), order);
    out.insert(out.end(), begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(to));
  }
}

template <class D, bool Descending>
void Sorted_List<D, Descending>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t n = this->list_->size();
  if (from == 0 && to == n) {
    const size_t first = out.size();
    this->list_->evaluate(out, 0, n);
    append_window(out, out, first, 0, n);
    return;
  }
  scratch_.clear();
  this->list_->evaluate(scratch_, 0, n);
  append_window(out, scratch_, 0, from, to);
}

template <class D, bool Descending>
void Sorted_List<D, Descending>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                                int64_t& iteration, int64_t& number) {
  const size_t n = this->list_->size();
  if (from == 0 && to == n) {
    const size_t first = out.size();
    this->list_->evaluate_exact(out, 0, n, 0, n, iteration, number);
    append_window(out, out, first, 0, n);
    return;
  }
  scratch_.clear();
  this->list_->evaluate_exact(scratch_, 0, n, 0, n, iteration, number);
  append_window(out, scratch_, 0, from, to);
}

template <class D, bool Descending>
int64_t Sorted_List<D, Descending>::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  return this->list_->count_outcomes(0, this->list_->size(), capacity, elementary);
}

template <class D, bool Descending>
void Sorted_List<D, Descending>::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  this->list_->prepare_exact(0, this->list_->size(), iteration, number);
}

template <class D, bool Descending>
int64_t Sorted_List<D, Descending>::upper_bound(size_t, size_t) const {
  return this->list_->upper_bound(0, this->list_->size());
}

template <class D, bool Descending>
int64_t Sorted_List<D, Descending>::lower_bound(size_t, size_t) const {
  return this->list_->lower_bound(0, this->list_->size());
}

template <class D, bool Descending>
bool Sorted_List<D, Descending>::never_returns(bool) const {
  return this->list_->never_returns(true);
}

template <class D, bool Descending>
Property_Word Sorted_List<D, Descending>::flags(size_t, size_t) const {
  return this->list_->flags(0, this->list_->size());
}

template <class D, bool Descending>
std::ostream& Sorted_List<D, Descending>::print(std::ostream& out) const {
  out << (Descending ? "rsort(" : "sort(");
  return this->list_->print(out) << ')';
}

template <class D, bool Descending>
Any_Expression Sorted_List<D, Descending>::side_effects(List_Ptr ptr) {
  return operand_side_effects(ptr, this, this->list_);
}

template <class D, bool Descending>
List_Ptr Sorted_List<D, Descending>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (this->list_->is_uniform()) return std::move(this->list_);
  return optimise_sl(std::move(ptr));
}

template class Sorted_List<Sort_List, false>;
template class Sorted_List<Rsort_List, true>;

// ---------------------------------------------------------------------------------------------
// Joins with a constant list. k is the constant's count, s the operand's length.

List_Ptr make_constant_join_list(std::vector<int64_t> values, List_Ptr list) {
  return make_node<Constant_Join_List>(std::move(list), std::move(values));
}

List_Ptr make_join_constant_list(List_Ptr list, std::vector<int64_t> values) {
  return make_node<Join_Constant_List>(std::move(list), std::move(values));
}

namespace {

int64_t constant_upper(const std::vector<int64_t>& values, size_t from, size_t to) {
  int64_t result = -INTEGER_BOUND;
  for (size_t k = from; k < to; ++k) result = std::max(result, values[k]);
  return result;
}

int64_t constant_lower(const std::vector<int64_t>& values, size_t from, size_t to) {
  int64_t result = INTEGER_BOUND;
  for (size_t k = from; k < to; ++k) result = std::min(result, values[k]);
  return result;
}

int64_t count_constant_part(int64_t& capacity) {
  if (capacity <= 0) throw std::runtime_error(TOO_LARGE);
  return 1;
}

// The length check shared by both constant joins.
void check_constant_join_length(List_Expression& list, size_t constants, size_t length, bool required) {
  const size_t known = list.size();
  list.check_length(known == 0 && length != 0 ? (length > constants ? length - constants : SIZE_MAX) : known,
                    required);
  const size_t settled = list.size();
  if (required && settled == 0) throw std::runtime_error(UNKNOWN_LENGTH);
  const size_t total = length != 0 ? length : (settled == 0 ? 0 : constants + settled);
  if (total == 0) return;
  if (constants < total && settled < total && (settled == 0 || constants + settled == total)) return;
  throw std::runtime_error(INVALID_LIST_LENGTH);
}

}  // namespace

size_t Constant_Join_List::size() const {
  const size_t s = list_->size();
  return s == 0 || values_.empty() ? 0 : values_.size() + s;
}

void Constant_Join_List::check_length(size_t length, bool required) {
  check_constant_join_length(*list_, values_.size(), length, required);
}

void Constant_Join_List::reserve(size_t from, size_t to) {
  const size_t k = values_.size();
  if (to > k) list_->reserve(from > k ? from - k : 0, to - k);
}

void Constant_Join_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t k = values_.size();
  if (from < k) out.insert(out.end(), values_.begin() + static_cast<std::ptrdiff_t>(from),
                           values_.begin() + static_cast<std::ptrdiff_t>(std::min(to, k)));
  if (to > k) list_->evaluate(out, from > k ? from - k : 0, to - k);
}

void Constant_Join_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                        size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t k = values_.size();
  if (from < k) out.insert(out.end(), values_.begin() + static_cast<std::ptrdiff_t>(from),
                           values_.begin() + static_cast<std::ptrdiff_t>(std::min(to, k)));
  const size_t exact_from = outcome_from > k ? outcome_from - k : 0;
  if (to > k)
    list_->evaluate_exact(out, from > k ? from - k : 0, to - k, exact_from, outcome_to - k, iteration, number);
  else if (outcome_to > k)
    skip_list_outcomes(*list_, exact_from, outcome_to - k, iteration, number);
}

int64_t Constant_Join_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const size_t k = values_.size();
  if (to > k) return list_->count_outcomes(from > k ? from - k : 0, to - k, capacity, elementary);
  return count_constant_part(capacity);
}

void Constant_Join_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  const size_t k = values_.size();
  if (to > k) list_->prepare_exact(from > k ? from - k : 0, to - k, iteration, number);
}

int64_t Constant_Join_List::upper_bound(size_t from, size_t to) const {
  const size_t k = values_.size();
  int64_t result = constant_upper(values_, std::min(from, k), std::min(to, k));
  if (to > k) result = std::max(result, list_->upper_bound(from > k ? from - k : 0, to - k));
  return result;
}

int64_t Constant_Join_List::lower_bound(size_t from, size_t to) const {
  const size_t k = values_.size();
  int64_t result = constant_lower(values_, std::min(from, k), std::min(to, k));
  if (to > k) result = std::min(result, list_->lower_bound(from > k ? from - k : 0, to - k));
  return result;
}

bool Constant_Join_List::never_returns(bool whole) const { return whole && list_->never_returns(true); }

Property_Word Constant_Join_List::flags(size_t from, size_t to) const {
  const size_t k = values_.size();
  return to > k ? list_->flags(from > k ? from - k : 0, to - k) : 0;
}

std::ostream& Constant_Join_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("(", true));
  print_number_list(out, "", values_.begin(), values_.end(), false) << '#';
  return list_->print(out) << ')';
}

Any_Expression Constant_Join_List::side_effects(List_Ptr ptr) { return operand_side_effects(ptr, this, list_); }

size_t Join_Constant_List::size() const {
  const size_t s = list_->size();
  return s == 0 || values_.empty() ? 0 : values_.size() + s;
}

void Join_Constant_List::check_length(size_t length, bool required) {
  check_constant_join_length(*list_, values_.size(), length, required);
}

void Join_Constant_List::reserve(size_t from, size_t to) {
  const size_t s = list_->size();
  if (from < s) list_->reserve(from, std::min(to, s));
}

void Join_Constant_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t s = list_->size();
  if (from < s) list_->evaluate(out, from, std::min(to, s));
  if (to > s) out.insert(out.end(), values_.begin() + static_cast<std::ptrdiff_t>(std::max(from, s) - s),
                         values_.begin() + static_cast<std::ptrdiff_t>(to - s));
}

void Join_Constant_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                        size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t s = list_->size();
  const size_t exact_to = std::min(outcome_to, s);
  if (from < s)
    list_->evaluate_exact(out, from, std::min(to, s), outcome_from, exact_to, iteration, number);
  else if (outcome_from < s)
    skip_list_outcomes(*list_, outcome_from, exact_to, iteration, number);
  if (to > s) out.insert(out.end(), values_.begin() + static_cast<std::ptrdiff_t>(std::max(from, s) - s),
                         values_.begin() + static_cast<std::ptrdiff_t>(to - s));
}

int64_t Join_Constant_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const size_t s = list_->size();
  if (from < s) return list_->count_outcomes(from, std::min(to, s), capacity, elementary);
  return count_constant_part(capacity);
}

void Join_Constant_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  const size_t s = list_->size();
  if (from < s) list_->prepare_exact(from, std::min(to, s), iteration, number);
}

int64_t Join_Constant_List::upper_bound(size_t from, size_t to) const {
  const size_t s = list_->size();
  int64_t result = to > s ? constant_upper(values_, std::max(from, s) - s, to - s) : -INTEGER_BOUND;
  if (from < s) result = std::max(result, list_->upper_bound(from, std::min(to, s)));
  return result;
}

int64_t Join_Constant_List::lower_bound(size_t from, size_t to) const {
  const size_t s = list_->size();
  int64_t result = to > s ? constant_lower(values_, std::max(from, s) - s, to - s) : INTEGER_BOUND;
  if (from < s) result = std::min(result, list_->lower_bound(from, std::min(to, s)));
  return result;
}

bool Join_Constant_List::never_returns(bool whole) const { return whole && list_->never_returns(true); }

Property_Word Join_Constant_List::flags(size_t from, size_t to) const {
  const size_t s = list_->size();
  return from < s ? list_->flags(from, std::min(to, s)) : 0;
}

std::ostream& Join_Constant_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("(", true));
  list_->print(out) << '#';
  return print_number_list(out, "", values_.begin(), values_.end(), false) << ')';
}

Any_Expression Join_Constant_List::side_effects(List_Ptr ptr) { return operand_side_effects(ptr, this, list_); }

// ---------------------------------------------------------------------------------------------
// Copies, repeats and weaves. m is the operand's length.

namespace {

// The operand window whose values the copies of [from, to) show, when it lies within one
// copy shorter than the operand; otherwise the whole operand.
std::pair<size_t, size_t> copy_window(size_t from, size_t to, size_t m) {
  if (to - from < m && (to - 1) % m >= from % m) return {from % m, (to - 1) % m + 1};
  return {0, m};
}

int64_t copy_bound(const List_Expression& list, size_t from, size_t to, size_t m, bool upper) {
  const auto bound = upper ? upper_of : lower_of;
  if (to - from >= m) return bound(list, 0, m);
  const size_t d = from % m;
  if (from / m == to / m) return bound(list, d, to % m);
  if (to % m == 0) return bound(list, d, m);
  const int64_t a = bound(list, d, m);
  const int64_t b = bound(list, 0, to % m);
  return upper ? std::max(a, b) : std::min(a, b);
}

// Length settling of copy, duplicate and repeat: n copies of an operand of length m.
void check_copies_length(int64_t& n, List_Expression& list, size_t length, bool required) {
  const uint64_t copies = static_cast<uint64_t>(n);
  const uint64_t m = list.size();
  if (copies != 0) {
    if (length % copies != 0 || (length != 0 && m != 0 && copies * m != length))
      throw std::runtime_error(INVALID_LIST_LENGTH);
    list.check_length(static_cast<size_t>(length / copies), required);
  } else if (m != 0) {
    if (length % m != 0) throw std::runtime_error(INVALID_LIST_LENGTH);
    list.check_length(static_cast<size_t>(m), required);
    n = static_cast<int64_t>(length / m);
    if (required && length < m) throw std::runtime_error(INVALID_LIST_LENGTH);
  } else {
    list.check_length(1, required);
    if (required) throw std::runtime_error(INVALID_LIST_LENGTH);
  }
}

// Whether separate evaluations of an operand with this property word and variable use may differ.
bool repetitions_may_differ(Property_Word word, const Variable_Use& use) {
  const bool self_dependent = (use.expr_reads_ & use.expr_writes_) != 0 || (use.list_reads_ & use.list_writes_) != 0 ||
                              (use.real_reads_ & use.real_writes_) != 0 ||
                              (use.string_reads_ & use.string_writes_) != 0;
  return self_dependent || (word & ~Property_Word{0x3f0f0}) != 0 || (word & 0xc000) == 0xc000 ||
         (word & 0x30000) == 0x30000;
}

}  // namespace

template <class D, bool Cut>
size_t Copies_List<D, Cut>::size() const {
  if (Cut) return clamp_size(this->number_);
  return clamp_size(this->number_) * this->list_->size();
}

template <class D, bool Cut>
void Copies_List<D, Cut>::reserve(size_t, size_t) {
  const size_t m = this->list_->size();
  this->list_->reserve(0, m);
  reserve_values(scratch_, m);
}

template <class D, bool Cut>
void Copies_List<D, Cut>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  if (from >= to) return;
  const size_t m = this->list_->size();
  const size_t d = from % m;
  const size_t f = (to - 1) % m + 1;
  if (to - from <= m && (to - 1) % m >= d) {
    this->list_->evaluate(out, d, f);
    return;
  }
  size_t remaining = to - from;
  if (d != 0) {
    scratch_.clear();
    this->list_->evaluate(scratch_, 0, m);
    out.insert(out.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(d), scratch_.end());
    remaining -= m - d;
    for (; remaining > m; remaining -= m) out.insert(out.end(), scratch_.begin(), scratch_.end());
    out.insert(out.end(), scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(remaining));
    return;
  }
  const size_t start = out.size();
  this->list_->evaluate(out, 0, m);
  remaining -= m;
  for (; remaining > 0; remaining -= std::min(remaining, m))
    for (size_t k = 0; k < std::min(remaining, m); ++k) {
      const int64_t value = out[start + k];
      out.push_back(value);
    }
}

template <class D, bool Cut>
void Copies_List<D, Cut>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                         size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t m = this->list_->size();
  if (from >= to) {
    const auto [a, b] = copy_window(outcome_from, outcome_to, m);
    if (outcome_from < outcome_to) skip_list_outcomes(*this->list_, a, b, iteration, number);
    return;
  }
  const size_t d = from % m;
  const size_t f = (to - 1) % m + 1;
  if (to - from <= m && (to - 1) % m >= d) {
    const size_t t = from - d;
    size_t exact_from = 0, exact_to = m;
    if (outcome_from >= t && outcome_to <= t + m) {
      exact_from = outcome_from - t;
      exact_to = outcome_to - t;
    }
    this->list_->evaluate_exact(out, d, f, exact_from, exact_to, iteration, number);
    return;
  }
  scratch_.clear();
  this->list_->evaluate_exact(scratch_, 0, m, 0, m, iteration, number);
  for (size_t k = from; k < to; ++k) out.push_back(scratch_[k % m]);
}

template <class D, bool Cut>
int64_t Copies_List<D, Cut>::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const size_t m = this->list_->size();
  if (from >= to) return this->list_->count_outcomes(0, 0, capacity, elementary);
  const auto [a, b] = copy_window(from, to, m);
  return this->list_->count_outcomes(a, b, capacity, elementary);
}

template <class D, bool Cut>
void Copies_List<D, Cut>::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  if (from >= to) return;
  const auto [a, b] = copy_window(from, to, this->list_->size());
  this->list_->prepare_exact(a, b, iteration, number);
}

template <class D, bool Cut>
int64_t Copies_List<D, Cut>::upper_bound(size_t from, size_t to) const {
  return copy_bound(*this->list_, from, to, this->list_->size(), true);
}

template <class D, bool Cut>
int64_t Copies_List<D, Cut>::lower_bound(size_t from, size_t to) const {
  return copy_bound(*this->list_, from, to, this->list_->size(), false);
}

template <class D, bool Cut>
Property_Word Copies_List<D, Cut>::flags(size_t from, size_t to) const {
  if (from >= to) return 0;
  const auto [a, b] = copy_window(from, to, this->list_->size());
  return this->list_->flags(a, b);
}

template <class D, bool Cut>
void Copies_List<D, Cut>::check_length(size_t length, bool required) {
  if (!Cut) {
    check_copies_length(this->number_, *this->list_, length, required);
    return;
  }
  this->list_->check_length(0, required);
  if (this->number_ != 0) {
    if (length != 0 && static_cast<int64_t>(length) != this->number_) throw std::runtime_error(INVALID_LIST_LENGTH);
    return;
  }
  this->number_ = static_cast<int64_t>(length);
  if (length == 0 && required) throw std::runtime_error(UNKNOWN_LENGTH);
}

template <class D, bool Cut>
std::ostream& Copies_List<D, Cut>::print(std::ostream& out) const {
  return print_named(out, Cut ? "xcopy" : "copy", this->number_, *this->list_);
}

template <class D, bool Cut>
Any_Expression Copies_List<D, Cut>::side_effects(List_Ptr ptr) {
  return operand_side_effects(ptr, this, this->list_);
}

template <class D, bool Cut>
List_Ptr Copies_List<D, Cut>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t n = this->number_;
  const int64_t m = static_cast<int64_t>(this->list_->size());
  if (!Cut) {
    if (n == 1) return std::move(this->list_);
    return optimise_nsl(std::move(ptr));
  }
  if (n == m) return std::move(this->list_);
  if (n < m) return optimise_list_expression(make_node<Head_List>(std::move(this->list_), n));
  if (m > 0 && n % m == 0) return optimise_list_expression(make_node<Copy_List>(std::move(this->list_), n / m));
  return optimise_nsl(std::move(ptr));
}

template class Copies_List<Copy_List, false>;
template class Copies_List<Part_Copy_List, true>;

size_t Duplicate_List::size() const { return clamp_size(number_) * list_->size(); }

void Duplicate_List::reserve(size_t from, size_t to) {
  if (from >= to) return;
  const size_t n = clamp_size(number_);
  list_->reserve(from / n, (to - 1) / n + 1);
  reserve_values(scratch_, list_->size());
}

void Duplicate_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  if (from >= to) return;
  const size_t n = clamp_size(number_);
  scratch_.clear();
  list_->evaluate(scratch_, from / n, (to - 1) / n + 1);
  for (size_t k = from; k < to; ++k) out.push_back(scratch_[k / n - from / n]);
}

void Duplicate_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                    size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t n = clamp_size(number_);
  if (from >= to) {
    if (outcome_from < outcome_to)
      skip_list_outcomes(*list_, outcome_from / n, (outcome_to - 1) / n + 1, iteration, number);
    return;
  }
  scratch_.clear();
  list_->evaluate_exact(scratch_, from / n, (to - 1) / n + 1, outcome_from / n, (outcome_to - 1) / n + 1, iteration,
                        number);
  for (size_t k = from; k < to; ++k) out.push_back(scratch_[k / n - from / n]);
}

int64_t Duplicate_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const size_t n = clamp_size(number_);
  if (from >= to) return list_->count_outcomes(0, 0, capacity, elementary);
  return list_->count_outcomes(from / n, (to - 1) / n + 1, capacity, elementary);
}

void Duplicate_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  if (from >= to) return;
  const size_t n = clamp_size(number_);
  list_->prepare_exact(from / n, (to - 1) / n + 1, iteration, number);
}

int64_t Duplicate_List::upper_bound(size_t from, size_t to) const {
  const size_t n = clamp_size(number_);
  return from >= to ? -INTEGER_BOUND : list_->upper_bound(from / n, (to - 1) / n + 1);
}

int64_t Duplicate_List::lower_bound(size_t from, size_t to) const {
  const size_t n = clamp_size(number_);
  return from >= to ? INTEGER_BOUND : list_->lower_bound(from / n, (to - 1) / n + 1);
}

Property_Word Duplicate_List::flags(size_t from, size_t to) const {
  const size_t n = clamp_size(number_);
  return from >= to ? 0 : list_->flags(from / n, (to - 1) / n + 1);
}

void Duplicate_List::check_length(size_t length, bool required) {
  check_copies_length(number_, *list_, length, required);
  if (number_ <= 0) throw std::runtime_error(INVALID_LIST_LENGTH);
}

std::ostream& Duplicate_List::print(std::ostream& out) const { return print_named(out, "duplicate", number_, *list_); }

Any_Expression Duplicate_List::side_effects(List_Ptr ptr) { return operand_side_effects(ptr, this, list_); }

List_Ptr Duplicate_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) return std::move(list_);
  return optimise_nsl(std::move(ptr));
}

size_t Repeat_List::size() const { return clamp_size(number_) * list_->size(); }

void Repeat_List::reserve(size_t, size_t) { list_->reserve(0, list_->size()); }

bool Repeat_List::is_uniform() const {
  if (number_ == 1) return list_->is_uniform();
  const size_t m = list_->size();
  return list_->lower_bound(0, m) == list_->upper_bound(0, m);
}

namespace {

// Calls part(operand from, operand to) for the part of each copy of length m in [from, to).
template <class Part>
void for_each_copy(size_t from, size_t to, size_t m, Part part) {
  for (size_t position = from; position < to;) {
    const size_t end = std::min((position / m + 1) * m, to);
    part(position % m, (end - 1) % m + 1);
    position = end;
  }
}

}  // namespace

void Repeat_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  for_each_copy(from, to, list_->size(), [&](size_t a, size_t b) { list_->evaluate(out, a, b); });
}

void Repeat_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                 size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t m = list_->size();
  for (size_t x = outcome_from; x < outcome_to;) {
    const size_t g = (x / m + 1) * m;
    const size_t h = std::min(g, outcome_to) - 1;
    if (x < to && h >= from) {
      const size_t a = std::max(from, x);
      list_->evaluate_exact(out, a % m, (std::min(g, to) - 1) % m + 1, x % m, h % m + 1, iteration, number);
    } else {
      skip_list_outcomes(*list_, x % m, h % m + 1, iteration, number);
    }
    x = g;
  }
}

int64_t Repeat_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  int64_t result = 1;
  for_each_copy(from, to, list_->size(), [&](size_t a, size_t b) {
    result = checked_multiply(result, list_->count_outcomes(a, b, capacity, elementary), TOO_LARGE);
  });
  return result;
}

void Repeat_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  for_each_copy(from, to, list_->size(), [&](size_t a, size_t b) { list_->prepare_exact(a, b, iteration, number); });
}

int64_t Repeat_List::upper_bound(size_t from, size_t to) const {
  return copy_bound(*list_, from, to, list_->size(), true);
}

int64_t Repeat_List::lower_bound(size_t from, size_t to) const {
  return copy_bound(*list_, from, to, list_->size(), false);
}

Property_Word Repeat_List::flags(size_t from, size_t to) const {
  if (from >= to) return 0;
  const auto [a, b] = copy_window(from, to, list_->size());
  return list_->flags(a, b);
}

void Repeat_List::check_length(size_t length, bool required) { check_copies_length(number_, *list_, length, required); }

std::ostream& Repeat_List::print(std::ostream& out) const { return print_named(out, "repeat", number_, *list_); }

List_Ptr Repeat_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) return std::move(list_);
  Variable_Use use;
  list_->collect_variables(use);
  if (repetitions_may_differ(list_->flags(0, list_->size()), use)) return optimise_nsl(std::move(ptr));
  return optimise_list_expression(make_node<Copy_List>(std::move(list_), number_));
}

void Repeat_Expr_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  for (size_t k = from; k < to; ++k) out.push_back(expr_->evaluate());
}

void Repeat_Expr_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                      size_t outcome_to, int64_t& iteration, int64_t& number) {
  for (size_t k = outcome_from; k < from; ++k) skip_list_outcomes(*expr_, iteration, number);
  for (size_t k = from; k < to; ++k) out.push_back(expr_->evaluate_exact(iteration, number));
  for (size_t k = to; k < outcome_to; ++k) skip_list_outcomes(*expr_, iteration, number);
}

int64_t Repeat_Expr_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  int64_t result = 1;
  for (size_t k = from; k < to; ++k)
    result = checked_multiply(result, expr_->count_outcomes(capacity, elementary), TOO_LARGE);
  return result;
}

void Repeat_Expr_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  for (size_t k = from; k < to; ++k) expr_->prepare_exact(iteration, number);
}

void Repeat_Expr_List::check_length(size_t length, bool required) {
  merge_list_length(number_, length, required, true);
  expr_->check_length(required);
}

std::ostream& Repeat_Expr_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("repeat", true));
  print_number_operand(out, number_);
  out << '{';
  return expr_->print(out) << '}';
}

List_Ptr Repeat_Expr_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) return optimise_list_expression(make_node<Singleton_List>(std::move(expr_)));
  Variable_Use use;
  expr_->collect_variables(use);
  if (repetitions_may_differ(expr_->flags(), use)) return optimise_enl(std::move(ptr));
  return optimise_list_expression(make_node<Copy_Expr_List>(std::move(expr_), number_));
}

void Weave_List::reserve(size_t, size_t) {
  const size_t m = list_->size();
  list_->reserve(0, m);
  reserve_values(scratch_, m);
}

void Weave_List::interleave(std::vector<int64_t>& out, size_t from, size_t to) const {
  const size_t n = clamp_size(number_);
  const size_t p = list_->size() / n;
  const size_t start = out.size();
  append_zeros(out, to - from);
  for (size_t i = 0; i < p; ++i)
    for (size_t j = 0; j < n; ++j) {
      const size_t position = n * i + j;
      if (position >= from && position < to) out[start + position - from] = scratch_[i + p * j];
    }
}

void Weave_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  scratch_.clear();
  list_->evaluate(scratch_, 0, list_->size());
  interleave(out, from, to);
}

void Weave_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t& iteration,
                                int64_t& number) {
  const size_t m = list_->size();
  scratch_.clear();
  list_->evaluate_exact(scratch_, 0, m, 0, m, iteration, number);
  interleave(out, from, to);
}

int64_t Weave_List::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  return list_->count_outcomes(0, list_->size(), capacity, elementary);
}

void Weave_List::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  list_->prepare_exact(0, list_->size(), iteration, number);
}

int64_t Weave_List::upper_bound(size_t, size_t) const { return list_->upper_bound(0, list_->size()); }
int64_t Weave_List::lower_bound(size_t, size_t) const { return list_->lower_bound(0, list_->size()); }
bool Weave_List::never_returns(bool) const { return list_->never_returns(true); }
Property_Word Weave_List::flags(size_t, size_t) const { return list_->flags(0, list_->size()); }

void Weave_List::check_length(size_t length, bool required) {
  list_->check_length(length, required);
  const size_t settled = length != 0 ? length : list_->size();
  if (number_ <= 0 || settled % static_cast<size_t>(number_) != 0) throw std::runtime_error(INVALID_LIST_LENGTH);
}

std::ostream& Weave_List::print(std::ostream& out) const { return print_named(out, "weave", number_, *list_); }

Any_Expression Weave_List::side_effects(List_Ptr ptr) { return operand_side_effects(ptr, this, list_); }

List_Ptr Weave_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_nsl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// Heads and tails. n is the node's length, m the operand's.

namespace {

// head's operand part of the window: [from, min(m, to)), empty when from >= m.
struct Part {
  size_t from = 0;
  size_t to = 0;
  bool empty() const { return from >= to; }
};

Part head_part(size_t from, size_t to, size_t m) { return {from, std::min(m, to)}; }

// tail's operand part of the window; d is the zero extension at the front when m < n.
Part tail_part(size_t from, size_t to, size_t n, size_t m) {
  if (m >= n) return {from + (m - n), to + (m - n)};
  const size_t d = n - m;
  if (to <= d) return {0, 0};
  return {std::max(from, d) - d, to - d};
}

// Bound of the part combined with the zeros the window shows.
int64_t end_bound(const List_Expression& list, Part part, bool zeros, bool upper) {
  if (part.empty()) return 0;
  const int64_t bound = upper ? list.upper_bound(part.from, part.to) : list.lower_bound(part.from, part.to);
  if (!zeros) return bound;
  return upper ? std::max<int64_t>(bound, 0) : std::min<int64_t>(bound, 0);
}

bool end_is_uniform(const List_Expression& list, size_t n) {
  const size_t m = list.size();
  if (n <= m) return list.is_uniform();
  return list.lower_bound(0, m) == 0 && list.upper_bound(0, m) == 0;
}

void check_end_length(int64_t& n, List_Expression& list, size_t length, bool required) {
  merge_list_length(n, length, required, false);
  list.check_length(0, required);
}

}  // namespace

bool Head_List::is_uniform() const { return end_is_uniform(*list_, size()); }
bool Head_List::always_evaluates(size_t) const { return size() <= list_->size(); }
bool Head_List::reads_whole_list(size_t) const { return size() >= list_->size(); }
bool Head_List::never_returns(bool whole) const { return list_->never_returns(whole && size() >= list_->size()); }

void Head_List::reserve(size_t from, size_t to) {
  const Part part = head_part(from, to, list_->size());
  if (!part.empty()) list_->reserve(part.from, part.to);
}

void Head_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const Part part = head_part(from, to, list_->size());
  if (!part.empty()) list_->evaluate(out, part.from, part.to);
  append_zeros(out, to - std::max(from, part.to));
}

void Head_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                               size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t m = list_->size();
  const Part part = head_part(from, to, m);
  const size_t exact_to = std::min(m, outcome_to);
  if (!part.empty())
    list_->evaluate_exact(out, part.from, part.to, outcome_from, exact_to, iteration, number);
  else
    skip_list_outcomes(*list_, outcome_from, exact_to, iteration, number);
  append_zeros(out, to - std::max(from, part.to));
}

int64_t Head_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const Part part = head_part(from, to, list_->size());
  return part.empty() ? 1 : list_->count_outcomes(part.from, part.to, capacity, elementary);
}

void Head_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  const Part part = head_part(from, to, list_->size());
  if (!part.empty()) list_->prepare_exact(part.from, part.to, iteration, number);
}

int64_t Head_List::upper_bound(size_t from, size_t to) const {
  return end_bound(*list_, head_part(from, to, list_->size()), to > list_->size(), true);
}

int64_t Head_List::lower_bound(size_t from, size_t to) const {
  return end_bound(*list_, head_part(from, to, list_->size()), to > list_->size(), false);
}

Property_Word Head_List::flags(size_t from, size_t to) const {
  const Part part = head_part(from, to, list_->size());
  return part.empty() ? 0 : list_->flags(part.from, part.to);
}

void Head_List::check_length(size_t length, bool required) { check_end_length(number_, *list_, length, required); }

std::ostream& Head_List::print(std::ostream& out) const { return print_named(out, "head", number_, *list_); }

Any_Expression Head_List::side_effects(List_Ptr ptr) {
  if (size() < list_->size()) return List_Expression::side_effects(std::move(ptr));
  return operand_side_effects(ptr, this, list_);
}

List_Ptr Head_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = size();
  const size_t m = list_->size();
  if (n == m) return std::move(list_);
  if (n > m) return optimise_list_expression(make_join_constant_list(std::move(list_), std::vector<int64_t>(n - m, 0)));
  return optimise_nsl(std::move(ptr));
}

bool Tail_List::is_uniform() const { return end_is_uniform(*list_, size()); }
bool Tail_List::always_evaluates(size_t) const { return size() <= list_->size(); }
bool Tail_List::reads_whole_list(size_t) const { return size() >= list_->size(); }
bool Tail_List::never_returns(bool whole) const { return list_->never_returns(whole && size() >= list_->size()); }

void Tail_List::reserve(size_t from, size_t to) {
  const Part part = tail_part(from, to, size(), list_->size());
  if (!part.empty()) list_->reserve(part.from, part.to);
}

void Tail_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t n = size();
  const size_t m = list_->size();
  const size_t d = n > m ? n - m : 0;
  append_zeros(out, std::min(std::max(from, d), to) - from);
  const Part part = tail_part(from, to, n, m);
  if (!part.empty()) list_->evaluate(out, part.from, part.to);
}

void Tail_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                               size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t n = size();
  const size_t m = list_->size();
  if (m >= n) {
    list_->evaluate_exact(out, from + (m - n), to + (m - n), outcome_from + (m - n), outcome_to + (m - n), iteration,
                          number);
    return;
  }
  const size_t d = n - m;
  append_zeros(out, std::min(std::max(from, d), to) - from);
  const Part part = tail_part(from, to, n, m);
  const size_t exact_from = std::max(outcome_from, d);
  if (!part.empty())
    list_->evaluate_exact(out, part.from, part.to, exact_from - d, outcome_to - d, iteration, number);
  else if (exact_from < outcome_to)
    skip_list_outcomes(*list_, exact_from - d, outcome_to - d, iteration, number);
}

int64_t Tail_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const Part part = tail_part(from, to, size(), list_->size());
  return part.empty() ? 1 : list_->count_outcomes(part.from, part.to, capacity, elementary);
}

void Tail_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  const Part part = tail_part(from, to, size(), list_->size());
  if (!part.empty()) list_->prepare_exact(part.from, part.to, iteration, number);
}

int64_t Tail_List::upper_bound(size_t from, size_t to) const {
  const size_t n = size();
  const size_t m = list_->size();
  return end_bound(*list_, tail_part(from, to, n, m), m < n && from < n - m, true);
}

int64_t Tail_List::lower_bound(size_t from, size_t to) const {
  const size_t n = size();
  const size_t m = list_->size();
  return end_bound(*list_, tail_part(from, to, n, m), m < n && from < n - m, false);
}

Property_Word Tail_List::flags(size_t from, size_t to) const {
  const Part part = tail_part(from, to, size(), list_->size());
  return part.empty() ? 0 : list_->flags(part.from, part.to);
}

void Tail_List::check_length(size_t length, bool required) { check_end_length(number_, *list_, length, required); }

std::ostream& Tail_List::print(std::ostream& out) const { return print_named(out, "tail", number_, *list_); }

Any_Expression Tail_List::side_effects(List_Ptr ptr) {
  if (size() < list_->size()) return List_Expression::side_effects(std::move(ptr));
  return operand_side_effects(ptr, this, list_);
}

List_Ptr Tail_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = size();
  const size_t m = list_->size();
  if (n == m) return std::move(list_);
  if (n > m) return optimise_list_expression(make_constant_join_list(std::vector<int64_t>(n - m, 0), std::move(list_)));
  return optimise_nsl(std::move(ptr));
}

template <class D, bool Tail>
bool Full_End_List<D, Tail>::is_uniform() const {
  return size() == 0 || end_is_uniform(*this->list_, size());
}

template <class D, bool Tail>
void Full_End_List<D, Tail>::reserve(size_t, size_t) {
  const size_t m = this->list_->size();
  this->list_->reserve(0, m);
  reserve_values(scratch_, m);
}

// Evaluates the whole operand once (fill(vector) appends [0, m) to the vector) and appends the
// window's elements: straight into out when the window shows the operand whole and in place.
template <class D, bool Tail>
template <class Fill>
void Full_End_List<D, Tail>::produce(std::vector<int64_t>& out, size_t from, size_t to, Fill fill) {
  const size_t n = size();
  const size_t m = this->list_->size();
  const size_t d = Tail && n > m ? n - m : 0;  // zeros in front
  const size_t shift = Tail && m > n ? m - n : 0;  // operand elements cut off in front
  // Window position k shows operand element k - d + shift when d <= k < d + m - shift.
  const size_t data_from = std::max(from, d);
  const size_t data_to = std::min(to, d + m - shift);
  const size_t front = std::min(data_from, to) - from;
  const size_t shown = data_from < data_to ? data_to - data_from : 0;
  append_zeros(out, front);
  if (shown != 0 && data_from == d && shift == 0 && data_to == d + m) {
    fill(out);
  } else {
    scratch_.clear();
    fill(scratch_);
    if (data_from < data_to)
      out.insert(out.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(data_from - d + shift),
                 scratch_.begin() + static_cast<std::ptrdiff_t>(data_to - d + shift));
  }
  append_zeros(out, to - from - front - shown);
}

template <class D, bool Tail>
void Full_End_List<D, Tail>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  List_Expression& list = *this->list_;
  produce(out, from, to, [&](std::vector<int64_t>& target) { list.evaluate(target, 0, list.size()); });
}

template <class D, bool Tail>
void Full_End_List<D, Tail>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                            int64_t& iteration, int64_t& number) {
  List_Expression& list = *this->list_;
  produce(out, from, to, [&](std::vector<int64_t>& target) {
    list.evaluate_exact(target, 0, list.size(), 0, list.size(), iteration, number);
  });
}

template <class D, bool Tail>
int64_t Full_End_List<D, Tail>::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  return this->list_->count_outcomes(0, this->list_->size(), capacity, elementary);
}

template <class D, bool Tail>
void Full_End_List<D, Tail>::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  this->list_->prepare_exact(0, this->list_->size(), iteration, number);
}

template <class D, bool Tail>
int64_t Full_End_List<D, Tail>::upper_bound(size_t from, size_t to) const {
  const size_t n = size();
  const size_t m = this->list_->size();
  if (Tail) return end_bound(*this->list_, tail_part(from, to, n, m), m < n && from < n - m, true);
  return end_bound(*this->list_, head_part(from, to, m), to > m, true);
}

template <class D, bool Tail>
int64_t Full_End_List<D, Tail>::lower_bound(size_t from, size_t to) const {
  const size_t n = size();
  const size_t m = this->list_->size();
  if (Tail) return end_bound(*this->list_, tail_part(from, to, n, m), m < n && from < n - m, false);
  return end_bound(*this->list_, head_part(from, to, m), to > m, false);
}

template <class D, bool Tail>
Property_Word Full_End_List<D, Tail>::flags(size_t, size_t) const {
  return this->list_->flags(0, this->list_->size());
}

template <class D, bool Tail>
void Full_End_List<D, Tail>::check_length(size_t length, bool required) {
  check_end_length(this->number_, *this->list_, length, required);
}

template <class D, bool Tail>
std::ostream& Full_End_List<D, Tail>::print(std::ostream& out) const {
  return print_named(out, Tail ? "xtail" : "xhead", this->number_, *this->list_);
}

template <class D, bool Tail>
Any_Expression Full_End_List<D, Tail>::side_effects(List_Ptr ptr) {
  return operand_side_effects(ptr, this, this->list_);
}

template <class D, bool Tail>
List_Ptr Full_End_List<D, Tail>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t n = this->number_;
  if (static_cast<size_t>(n) < this->list_->size() && !list_may_have_effects(*this->list_)) {
    if (Tail) return optimise_list_expression(make_node<Tail_List>(std::move(this->list_), n));
    return optimise_list_expression(make_node<Head_List>(std::move(this->list_), n));
  }
  return optimise_nsl(std::move(ptr));
}

template class Full_End_List<Full_Head_List, false>;
template class Full_End_List<Full_Tail_List, true>;

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {

Expr_Ptr read_expression(std::istream& in) { return read_state_expression(in); }

List_Ptr read_list(std::istream& in) { return read_state_list_expression(in); }


// A count that sizes a vector: negative counts are malformed.
size_t read_count(std::istream& in) {
  const int64_t count = read_integer(in);
  if (count < 0) throw std::runtime_error("Invalid number.");
  return static_cast<size_t>(count);
}

std::vector<int64_t> read_constant_values(std::istream& in) {
  const size_t count = read_count(in);
  std::vector<int64_t> values;
  for (size_t k = 0; k < count; ++k) values.push_back(read_integer(in));
  return values;
}

List_Ptr read_literal(std::istream& in) {
  const size_t count = read_count(in);
  std::vector<Expr_Ptr> elements;
  for (size_t k = 0; k < count; ++k) elements.push_back(read_expression(in));
  return make_node<Expression_List>(std::move(elements));
}

template <class Node>
List_Ptr read_two_lists(std::istream& in) {
  List_Ptr first = read_list(in);
  List_Ptr second = read_list(in);
  return make_node<Node>(std::move(first), std::move(second));
}

template <class Node>
List_Ptr read_list_and_expression(std::istream& in) {
  List_Ptr list = read_list(in);
  Expr_Ptr expr = read_expression(in);
  return make_node<Node>(std::move(list), std::move(expr));
}

template <class Node>
List_Ptr read_one_list(std::istream& in) {
  return make_node<Node>(read_list(in));
}

template <class Node>
List_Ptr read_number_and_list(std::istream& in) {
  const int64_t number = read_integer(in);
  List_Ptr list = read_list(in);
  return make_node<Node>(std::move(list), number);
}

List_Ptr read_repeat_expression(std::istream& in) {
  const int64_t number = read_integer(in);
  Expr_Ptr expr = read_expression(in);
  return make_node<Repeat_Expr_List>(std::move(expr), number);
}

List_Ptr read_constant_join(std::istream& in) {
  std::vector<int64_t> values = read_constant_values(in);
  List_Ptr list = read_list(in);
  return make_constant_join_list(std::move(values), std::move(list));
}

List_Ptr read_join_constant(std::istream& in) {
  List_Ptr list = read_list(in);
  std::vector<int64_t> values = read_constant_values(in);
  return make_join_constant_list(std::move(list), std::move(values));
}

}  // namespace

void register_list_state_readers() {
  register_list_reader(Expression_List::state_name, read_literal);
  register_list_reader(Copy_Size_List::state_name, read_two_lists<Copy_Size_List>);
  register_list_reader(Set_Size_List::state_name, read_list_and_expression<Set_Size_List>);
  register_list_reader(Size_List::state_name, read_number_and_list<Size_List>);
  register_list_reader(Sort_List::state_name, read_one_list<Sort_List>);
  register_list_reader(Rsort_List::state_name, read_one_list<Rsort_List>);
  register_list_reader(Join_Constant_List::state_name, read_join_constant);
  register_list_reader(Constant_Join_List::state_name, read_constant_join);
  register_list_reader(Copy_List::state_name, read_number_and_list<Copy_List>);
  register_list_reader(Part_Copy_List::state_name, read_number_and_list<Part_Copy_List>);
  register_list_reader(Duplicate_List::state_name, read_number_and_list<Duplicate_List>);
  register_list_reader(Repeat_List::state_name, read_number_and_list<Repeat_List>);
  register_list_reader(Repeat_Expr_List::state_name, read_repeat_expression);
  register_list_reader(Weave_List::state_name, read_number_and_list<Weave_List>);
  register_list_reader(Head_List::state_name, read_number_and_list<Head_List>);
  register_list_reader(Tail_List::state_name, read_number_and_list<Tail_List>);
  register_list_reader(Full_Head_List::state_name, read_number_and_list<Full_Head_List>);
  register_list_reader(Full_Tail_List::state_name, read_number_and_list<Full_Tail_List>);
  register_list_map_state_readers();
  register_list_reduce_state_readers();
  // Sort indexes and orders; counting, grouping, run, pattern and cycle lists; their range forms.
  register_list_group_state_readers();
  // Indicator, digit, prime and factor lists; count, make and masked repeat lists.
  register_list_number_state_readers();
  register_list_make_state_readers();
  register_list_progression_state_readers();
  register_list_skip_state_readers();
}
