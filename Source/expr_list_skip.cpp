// skip_seq, skip, mset and madd: evaluation, exact mode, bounds, lengths, printing, rewrites and
// state records. Every operation reads the list operands over their whole length.
#include "expr_list_skip.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "combinations.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "expr_list.h"
#include "expr_sequence.h"
#include "kernels.h"
#include "kernels_list.h"
#include "messages.h"
#include "number_theory.h"
#include "optimise_entries.h"
#include "state.h"

namespace {

// The longest sequence a rewrite puts in the node's place: the optimiser builds it whole, while
// the node may be read in windows.
constexpr uint64_t LONGEST_SEQUENCE_REWRITE = 65536;

constexpr __int128 MOST_NEGATIVE_128 = -static_cast<__int128>(INTEGER_BOUND) - 1;

// A bound in exact arithmetic: a lower bound of "no bound" admits the most negative value.
__int128 admitted_lower(int64_t lower) { return lower == -INTEGER_BOUND ? MOST_NEGATIVE_128 : lower; }

// How many values a skip sequence can pass over: one per element of v, and no more than the
// width of v's range.
__int128 most_skipped(const List_Expression& v) {
  const size_t d = v.size();
  const __int128 width = static_cast<__int128>(v.upper_bound(0, d)) - admitted_lower(v.lower_bound(0, d));
  return std::min(static_cast<__int128>(d) - 1, width);
}

// An exact bound that may lie beyond 64 bits, where the values wrap and nothing is known.
bool beyond_64_bits(__int128 x) { return x < MOST_NEGATIVE_128 || x > INTEGER_BOUND; }

int64_t bound_of(__int128 x) { return x == MOST_NEGATIVE_128 ? -INTEGER_BOUND : static_cast<int64_t>(x); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// skip_seq.

void Skip_Seq_List::append(std::vector<int64_t>& out, size_t from, size_t to) {
  append_skip_sequence(number_ < 0, scratch_, out, from, to);
}

// Element k lies between k and k plus the values passed over (downwards alike); beyond 64 bits
// the values wrap.
int64_t Skip_Seq_List::upper_bound(size_t from, size_t to) const {
  const size_t d = list_->size();
  const __int128 last = to > from ? to - 1 : from;
  if (number_ >= 0) {
    const __int128 top = d == 0 ? last : last + 1 + most_skipped(*list_);
    return beyond_64_bits(top) ? INTEGER_BOUND : bound_of(top);
  }
  const __int128 lowest = d == 0 ? -last : -last - 1 - most_skipped(*list_);
  if (beyond_64_bits(lowest)) return INTEGER_BOUND;
  const int64_t first = -static_cast<int64_t>(from);
  if (d == 0 || list_->upper_bound(0, d) > 0) return first;
  return list_->lower_bound(0, d) >= first ? first - 1 : first;
}

int64_t Skip_Seq_List::lower_bound(size_t from, size_t to) const {
  const size_t d = list_->size();
  const __int128 last = to > from ? to - 1 : from;
  if (number_ < 0) {
    const __int128 lowest = d == 0 ? -last : -last - 1 - most_skipped(*list_);
    return beyond_64_bits(lowest) ? -INTEGER_BOUND : bound_of(lowest);
  }
  const __int128 top = d == 0 ? last : last + 1 + most_skipped(*list_);
  if (beyond_64_bits(top)) return -INTEGER_BOUND;
  const int64_t first = static_cast<int64_t>(from);
  if (d == 0 || list_->lower_bound(0, d) < 0) return first;
  return first >= list_->upper_bound(0, d) ? first + 1 : first;
}

void Skip_Seq_List::check_length(size_t length, bool required) {
  int64_t m = static_cast<int64_t>(magnitude_length(number_));
  merge_list_length(m, length, required, false);
  if (number_ == 0) number_ = m;
  list_->check_length(0, required);
}

Any_Expression Skip_Seq_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(list_));
}

// When no value of v can lie among the values counted, the list is the plain sequence, v still
// evaluated for its effects.
List_Ptr Skip_Seq_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t d = list_->size();
  const int64_t lo = list_->lower_bound(0, d);
  const int64_t hi = list_->upper_bound(0, d);
  const bool may_skip = number_ < 0 ? number_ < hi && lo <= 0 : lo < number_ && hi >= 0;
  if (number_ == 0 || may_skip || magnitude(number_) > LONGEST_SEQUENCE_REWRITE) return optimise_nsl(std::move(ptr));
  List_Ptr sequence = make_node<Sequence_List>(number_);
  return optimise_list_expression(make_node<List_Expr_List_Expr>(std::move(list_), std::move(sequence)));
}

// ---------------------------------------------------------------------------------------------
// skip.

void Skip_List::reserve(size_t, size_t) {
  const size_t nv = list1_->size();
  const size_t nw = list2_->size();
  list1_->reserve(0, nv);
  list2_->reserve(0, nw);
  values_.reserve(nv);
  skipped_.reserve(nw);
}

void Skip_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  values_.clear();
  skipped_.clear();
  list1_->evaluate(values_, 0, list1_->size());
  list2_->evaluate(skipped_, 0, list2_->size());
  append_skipped(values_, skipped_, out, from, to);
}

void Skip_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                               int64_t& iteration, int64_t& number) {
  values_.clear();
  skipped_.clear();
  const size_t nv = list1_->size();
  const size_t nw = list2_->size();
  list1_->evaluate_exact(values_, 0, nv, 0, nv, iteration, number);
  list2_->evaluate_exact(skipped_, 0, nw, 0, nw, iteration, number);
  append_skipped(values_, skipped_, out, from, to);
}

int64_t Skip_List::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  const int64_t values = list1_->count_outcomes(0, list1_->size(), capacity, elementary);
  return checked_multiply(values, list2_->count_outcomes(0, list2_->size(), capacity, elementary), TOO_LARGE);
}

void Skip_List::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  list1_->prepare_exact(0, list1_->size(), iteration, number);
  list2_->prepare_exact(0, list2_->size(), iteration, number);
}

bool Skip_List::never_returns(bool) const { return list1_->never_returns(true) || list2_->never_returns(true); }

Property_Word Skip_List::flags(size_t, size_t) const {
  return list1_->flags(0, list1_->size()) | list2_->flags(0, list2_->size());
}

Property_Word Skip_List::static_flags() const { return list1_->static_flags() | list2_->static_flags(); }

// An empty v gives no element: a list of it that must have elements is refused here, so that it
// is never walked.
void Skip_List::check_length(size_t length, bool required) {
  merge_list_length(number_, length, required, false);
  list1_->check_length(0, required);
  list2_->check_length(0, required);
  if (required && number_ > 0 && list1_->size() == 0) fail(INVALID_LIST_LENGTH);
}

std::ostream& Skip_List::print(std::ostream& out) const {
  out << state_name;
  print_number_operand(out, number_);
  out << '(';
  list1_->print(out) << ',';
  return list2_->print(out) << ')';
}

Any_Expression Skip_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(List_Ptr(make_node<List_Expr_List_Expr>(std::move(list1_), std::move(list2_))));
}

// ---------------------------------------------------------------------------------------------
// mset, madd. p and v are read over p's length.

template <class D, bool Add>
void Sparse_List<D, Add>::reserve(size_t, size_t) {
  const size_t n = this->list1_->size();
  this->list1_->reserve(0, n);
  this->list2_->reserve(0, n);
  positions_.reserve(n);
  values_.reserve(n);
}

template <class D, bool Add>
void Sparse_List<D, Add>::scatter(std::vector<int64_t>& out, size_t from, size_t to) const {
  const size_t start = out.size();
  out.resize(start + (to - from), 0);
  for (size_t i = 0; i < positions_.size(); ++i) {
    const size_t h = static_cast<size_t>(checked_modulus(positions_[i], this->number_, INVALID_MODULUS));
    if (h < from || h >= to) continue;
    int64_t& element = out[start + (h - from)];
    element = Add ? wrap_add(element, values_[i]) : values_[i];
  }
}

template <class D, bool Add>
void Sparse_List<D, Add>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  positions_.clear();
  values_.clear();
  const size_t n = this->list1_->size();
  this->list1_->evaluate(positions_, 0, n);
  this->list2_->evaluate(values_, 0, n);
  scatter(out, from, to);
}

template <class D, bool Add>
void Sparse_List<D, Add>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                         int64_t& iteration, int64_t& number) {
  positions_.clear();
  values_.clear();
  const size_t n = this->list1_->size();
  this->list1_->evaluate_exact(positions_, 0, n, 0, n, iteration, number);
  this->list2_->evaluate_exact(values_, 0, n, 0, n, iteration, number);
  scatter(out, from, to);
}

template <class D, bool Add>
int64_t Sparse_List<D, Add>::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  const size_t n = this->list1_->size();
  const int64_t positions = this->list1_->count_outcomes(0, n, capacity, elementary);
  return checked_multiply(positions, this->list2_->count_outcomes(0, n, capacity, elementary), TOO_LARGE);
}

template <class D, bool Add>
void Sparse_List<D, Add>::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  const size_t n = this->list1_->size();
  this->list1_->prepare_exact(0, n, iteration, number);
  this->list2_->prepare_exact(0, n, iteration, number);
}

// madd's sums reach the number of values times v's bound; beyond 64 bits they wrap and nothing
// is known.
template <class D, bool Add>
int64_t Sparse_List<D, Add>::upper_bound(size_t, size_t) const {
  const size_t n = this->list2_->size();
  const int64_t hi = this->list2_->upper_bound(0, n);
  if (!Add) return std::max<int64_t>(0, hi);
  const __int128 top = static_cast<__int128>(n) * hi;
  const __int128 bottom = static_cast<__int128>(n) * admitted_lower(this->list2_->lower_bound(0, n));
  if (beyond_64_bits(top) || beyond_64_bits(bottom)) return INTEGER_BOUND;
  return std::max<int64_t>(0, bound_of(top));
}

template <class D, bool Add>
int64_t Sparse_List<D, Add>::lower_bound(size_t, size_t) const {
  const size_t n = this->list2_->size();
  const int64_t lo = this->list2_->lower_bound(0, n);
  if (!Add) return std::min<int64_t>(0, lo);
  const __int128 top = static_cast<__int128>(n) * this->list2_->upper_bound(0, n);
  const __int128 bottom = static_cast<__int128>(n) * admitted_lower(lo);
  if (beyond_64_bits(top) || beyond_64_bits(bottom)) return -INTEGER_BOUND;
  return std::min<int64_t>(0, bound_of(bottom));
}

template <class D, bool Add>
bool Sparse_List<D, Add>::never_returns(bool) const {
  return this->list1_->never_returns(true) || this->list2_->never_returns(true);
}

// A length still open makes the modulus fail.
template <class D, bool Add>
Property_Word Sparse_List<D, Add>::flags(size_t, size_t) const {
  const size_t n = this->list1_->size();
  const bool may_fail = this->number_ <= 0 && n != 0;
  return this->list1_->flags(0, n) | this->list2_->flags(0, n) | (may_fail ? FLAG_MAY_FAIL : 0);
}

template <class D, bool Add>
Property_Word Sparse_List<D, Add>::static_flags() const {
  return this->list1_->static_flags() | this->list2_->static_flags() | (this->number_ <= 0 ? FLAG_MAY_FAIL : 0);
}

template <class D, bool Add>
void Sparse_List<D, Add>::check_length(size_t length, bool required) {
  if (length != 0) {
    if (this->number_ <= 0) {
      this->number_ = settled_list_length(length);
    } else if (length != static_cast<size_t>(this->number_)) {
      fail(INVALID_LIST_LENGTH);
    }
  } else if (this->number_ <= 0 && required) {
    fail(UNKNOWN_LENGTH);
  }
  this->list1_->check_length(this->list2_->size(), false);
  this->list2_->check_length(this->list1_->size(), required);
  this->list1_->check_length(this->list2_->size(), required);
}

template <class D, bool Add>
std::ostream& Sparse_List<D, Add>::print(std::ostream& out) const {
  out << D::state_name;
  print_number_operand(out, this->number_);
  out << '(';
  this->list1_->print(out) << ',';
  return this->list2_->print(out) << ')';
}

template class Sparse_List<Sparse_Set_List, false>;
template class Sparse_List<Sparse_Add_List, true>;

// ---------------------------------------------------------------------------------------------
// State records.

namespace {

List_Ptr read_skip_sequence_record(std::istream& in) {
  const int64_t number = read_integer(in);
  List_Ptr v = read_state_list_expression(in);
  return make_node<Skip_Seq_List>(std::move(v), number);
}

template <class Node>
List_Ptr read_number_and_list_pair(std::istream& in) {
  const int64_t number = read_integer(in);
  List_Ptr first = read_state_list_expression(in);
  List_Ptr second = read_state_list_expression(in);
  return make_node<Node>(std::move(first), std::move(second), number);
}

}  // namespace

void register_list_skip_state_readers() {
  register_list_reader(Skip_Seq_List::state_name, read_skip_sequence_record);
  register_list_reader(Skip_List::state_name, read_number_and_list_pair<Skip_List>);
  register_list_reader(Sparse_Set_List::state_name, read_number_and_list_pair<Sparse_Set_List>);
  register_list_reader(Sparse_Add_List::state_name, read_number_and_list_pair<Sparse_Add_List>);
}
