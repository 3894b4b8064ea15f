// reduce and reverse: evaluation by window, exact mode, bounds, printing, rewrites and state.
#include "expr_list_reduce.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "assertion.h"
#include "expr_list.h"
#include "expr_list_maps.h"
#include "integer_arithmetic.h"
#include "optimise_entries.h"
#include "reserve_limit.h"
#include "state.h"

namespace {

// Divides the elements [first, values.size()) by the greatest common divisor of the magnitudes
// of the elements [whole, values.size()), in unsigned arithmetic so that the most negative value
// neither overflows nor gives a divisor out of range.
void divide_by_divisor(std::vector<int64_t>& values, size_t whole, size_t first, std::vector<int64_t>& out) {
  uint64_t divisor = 0;
  for (size_t k = whole; k < values.size(); ++k) {
    const uint64_t x = values[k] < 0 ? 0 - static_cast<uint64_t>(values[k]) : static_cast<uint64_t>(values[k]);
    divisor = gcd_unsigned(divisor, x);
    if (divisor == 1) return;
  }
  if (divisor == 0) return;
  for (size_t k = first; k < out.size(); ++k) {
    const int64_t x = out[k];
    const uint64_t quotient = (x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x)) / divisor;
    out[k] = static_cast<int64_t>(x < 0 ? 0 - quotient : quotient);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// reduce.

void Reduce_List::reserve(size_t, size_t) {
  const size_t n = list_->size();
  list_->reserve(0, n);
  reserve_values(scratch_, n);
}

namespace {

// Appends the window [from, to) of the reduced list; fill appends the operand's whole list to
// the vector it is given: the caller's own vector when the whole list is wanted, else scratch.
template <class Fill>
void append_reduced(std::vector<int64_t>& out, std::vector<int64_t>& scratch, size_t n, size_t from, size_t to,
                    Fill fill) {
  const size_t first = out.size();
  if (from == 0 && to == n) {
    fill(out);
    divide_by_divisor(out, first, first, out);
    return;
  }
  scratch.clear();
  fill(scratch);
  out.insert(out.end(), scratch.begin() + static_cast<std::ptrdiff_t>(from),
             scratch.begin() + static_cast<std::ptrdiff_t>(to));
  divide_by_divisor(scratch, 0, first, out);
}

}  // namespace

void Reduce_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t n = list_->size();
  append_reduced(out, scratch_, n, from, to, [&](std::vector<int64_t>& into) { list_->evaluate(into, 0, n); });
}

void Reduce_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                 int64_t& iteration, int64_t& number) {
  const size_t n = list_->size();
  append_reduced(out, scratch_, n, from, to, [&](std::vector<int64_t>& into) {
    list_->evaluate_exact(into, 0, n, 0, n, iteration, number);
  });
}

int64_t Reduce_List::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  return list_->count_outcomes(0, list_->size(), capacity, elementary);
}

void Reduce_List::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  list_->prepare_exact(0, list_->size(), iteration, number);
}

// A positive divisor keeps each sign and never raises a magnitude; a nonzero element stays at
// least 1 in magnitude.
int64_t Reduce_List::upper_bound(size_t, size_t) const {
  const int64_t u = list_->upper_bound(0, list_->size());
  return u < 0 ? -1 : u;
}

int64_t Reduce_List::lower_bound(size_t, size_t) const {
  const int64_t l = list_->lower_bound(0, list_->size());
  return l > 0 ? 1 : l;
}

bool Reduce_List::never_returns(bool) const { return list_->never_returns(true); }

Property_Word Reduce_List::flags(size_t, size_t) const { return list_->flags(0, list_->size()); }

std::ostream& Reduce_List::print(std::ostream& out) const { return list_->print(out << "reduce(") << ')'; }

Any_Expression Reduce_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(list_));
}

List_Ptr Reduce_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // reduce evaluates its whole operand for any window, the replacements only the window asked
  // for: they stand for it when the rest of the operand can have no effect and cannot fail.
  if (list_may_have_effects(*list_)) return optimise_sl(std::move(ptr));
  // Equal elements are each reduced to their sign.
  if (list_->is_uniform()) return optimise_list_expression(make_node<Single_Sign_List>(std::move(list_)));
  const size_t n = list_->size();
  if (n != 0 && list_->lower_bound(0, n) >= -1 && list_->upper_bound(0, n) <= 1) return std::move(list_);
  return optimise_sl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// reverse. The window [from, to) of the result is the window [n - to, n - from) of the operand.

void Reverse_List::reserve(size_t from, size_t to) {
  const size_t n = list_->size();
  list_->reserve(n - to, n - from);
}

void Reverse_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t n = list_->size();
  const size_t first = out.size();
  list_->evaluate(out, n - to, n - from);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void Reverse_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                  size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t n = list_->size();
  const size_t first = out.size();
  list_->evaluate_exact(out, n - to, n - from, n - outcome_to, n - outcome_from, iteration, number);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

int64_t Reverse_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const size_t n = list_->size();
  return list_->count_outcomes(n - to, n - from, capacity, elementary);
}

void Reverse_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  const size_t n = list_->size();
  list_->prepare_exact(n - to, n - from, iteration, number);
}

int64_t Reverse_List::upper_bound(size_t from, size_t to) const {
  const size_t n = list_->size();
  return list_->upper_bound(n - to, n - from);
}

int64_t Reverse_List::lower_bound(size_t from, size_t to) const {
  const size_t n = list_->size();
  return list_->lower_bound(n - to, n - from);
}

Property_Word Reverse_List::flags(size_t from, size_t to) const {
  const size_t n = list_->size();
  return list_->flags(n - to, n - from);
}

std::ostream& Reverse_List::print(std::ostream& out) const { return list_->print(out << "reverse(") << ')'; }

Any_Expression Reverse_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(list_));
}

List_Ptr Reverse_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // The operand's own window would be evaluated instead of the mirrored one: the same values
  // when they are equal, and the same effects only when there are none.
  if (list_->is_uniform() && !list_may_have_effects(*list_)) return std::move(list_);
  return optimise_sl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {

template <class Node>
List_Ptr read_one_operand(std::istream& in) {
  return make_node<Node>(read_state_list_expression(in));
}

}  // namespace

void register_list_reduce_state_readers() {
  register_list_reader(Reduce_List::state_name, read_one_operand<Reduce_List>);
  register_list_reader(Reverse_List::state_name, read_one_operand<Reverse_List>);
}
