// count_seq, make_seq, make_mask, make, mask_repeat and xmask_repeat: evaluation by window,
// exact mode, bounds, lengths, printing, rewrites and state records.
#include "expr_list_make.h"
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
#include "expr_list_numbers.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "kernels.h"
#include "kernels_distribution.h"
#include "messages.h"
#include "number_theory.h"
#include "optimise_entries.h"
#include "reserve_limit.h"
#include "state.h"

// A settled length: one that fits a list in memory, else "Invalid list length.".
int64_t settled_list_length(uint64_t n) {
  if (n > static_cast<uint64_t>(INTEGER_BOUND) || n > std::vector<int64_t>().max_size()) fail(INVALID_LIST_LENGTH);
  return static_cast<int64_t>(n);
}

// |N| of a number parameter; the most negative number has no length.
size_t magnitude_length(int64_t number) {
  if (number == -INTEGER_BOUND - 1) fail(INVALID_LIST_LENGTH);
  return static_cast<size_t>(magnitude(number));
}

namespace {

// A list operand counts as constant when its property word allows nothing beyond possible
// failure and ending the evaluation.
bool counts_as_constant(const List_Expression& list) {
  return (list.flags(0, list.size()) & ~(FLAG_MAY_FAIL | FLAG_MAY_END)) == 0;
}

// The list's elements, evaluated once (simulation), for settling a length at compile time.
std::vector<int64_t> values_of_constant(List_Expression& list) {
  std::vector<int64_t> values;
  list.evaluate(values, 0, list.size());
  return values;
}

// The sum of valid counts as a settled length.
int64_t length_of_counts(const std::vector<int64_t>& counts) {
  uint64_t sum = 0;
  for (const int64_t c : counts)
    if (__builtin_add_overflow(sum, static_cast<uint64_t>(c), &sum)) fail(INVALID_LIST_LENGTH);
  return settled_list_length(sum);
}

// The length check of count_seq and make_seq: a known |N| must agree with a known length; an
// open N takes a known length, or else, when one is required, the length that settle computes
// from the values of a constant operand.
template <class Settle>
void settle_counted_length(int64_t& number, List_Expression& list, size_t length, bool required, Settle settle) {
  const bool open = number == 0;
  if (!open) {
    const size_t n = magnitude_length(number);
    if (length != 0 && length != n) fail(INVALID_LIST_LENGTH);
  }
  list.check_length(0, required);
  if (!open) return;
  if (length != 0) {
    number = settled_list_length(length);
    return;
  }
  if (!required) return;
  if (!counts_as_constant(list)) fail(UNKNOWN_LENGTH);
  number = settle(values_of_constant(list));
}

// Appends the window [from, to) of the list made by reading the counts in turn, cycling: the
// count read k-th (from 0, zero counts included) gives run_value(k) that many times. Whole
// cycles of the counts before the window and counts that end before it are skipped without
// producing their elements, so a window far into a long list costs no more than one near its
// start. The counts are valid weights.
template <class Run_Value>
void append_counted_runs(const std::vector<int64_t>& counts, std::vector<int64_t>& out, size_t from, size_t to,
                         Run_Value run_value) {
  const size_t n = counts.size();
  uint64_t cycle = 0;
  for (const int64_t c : counts)
    if (__builtin_add_overflow(cycle, static_cast<uint64_t>(c), &cycle)) cycle = UINT64_MAX;
  uint64_t position = 0;
  unsigned __int128 reads = 0;
  if (from >= cycle) {
    const uint64_t cycles = from / cycle;
    position = cycles * cycle;
    reads = static_cast<unsigned __int128>(cycles) * n;
  }
  for (size_t k = 0; position < to; reads += 1, k = k + 1 == n ? 0 : k + 1) {
    // position < to <= 2^63 and a count < 2^63: the sum fits.
    const uint64_t end = position + static_cast<uint64_t>(counts[k]);
    const uint64_t first = std::max<uint64_t>(position, from);
    const uint64_t last = std::min<uint64_t>(end, to);
    if (first < last) out.insert(out.end(), last - first, run_value(reads));
    position = end;
  }
}

void append_made_sequence(int64_t number, const std::vector<int64_t>& counts, std::vector<int64_t>& out, size_t from,
                          size_t to) {
  if (!is_valid_weights(counts)) fail(INVALID_DISTRIBUTION);
  if (number == 0) return;
  // The values wrap in 64 bits where they leave them (the bounds then have no limit).
  append_counted_runs(counts, out, from, to, [number](unsigned __int128 k) {
    const uint64_t value = static_cast<uint64_t>(k);
    return static_cast<int64_t>(number >= 0 ? value : 0 - value);
  });
}

void append_made(int64_t number, const std::vector<int64_t>& counts, const std::vector<int64_t>& values,
                 std::vector<int64_t>& out, size_t from, size_t to) {
  if (!is_valid_weights(counts)) fail(INVALID_DISTRIBUTION);
  if (number <= 0) return;
  if (values.empty()) fail(INVALID_LIST_LENGTH);
  append_counted_runs(counts, out, from, to,
                      [&values](unsigned __int128 k) { return values[static_cast<size_t>(k % values.size())]; });
}

// Adds 1 at each position of the window [from, to) that position_of gives for a value.
template <class Position_Of>
void append_tally(const std::vector<int64_t>& values, std::vector<int64_t>& out, size_t from, size_t to,
                  Position_Of position_of) {
  const size_t start = out.size();
  out.insert(out.end(), to - from, 0);
  for (const int64_t x : values) {
    const uint64_t k = position_of(x);
    if (k >= from && k < to) ++out[start + static_cast<size_t>(k - from)];
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What count_seq, make_seq and make_mask share.

template <class D>
void Counting_Builder<D>::reserve(size_t, size_t) {
  const size_t n = this->list_->size();
  this->list_->reserve(0, n);
  reserve_values(scratch_, n);
}

template <class D>
void Counting_Builder<D>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  scratch_.clear();
  this->list_->evaluate(scratch_, 0, this->list_->size());
  static_cast<D*>(this)->append(out, from, to);
}

template <class D>
void Counting_Builder<D>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                         int64_t& iteration, int64_t& number) {
  scratch_.clear();
  const size_t n = this->list_->size();
  this->list_->evaluate_exact(scratch_, 0, n, 0, n, iteration, number);
  static_cast<D*>(this)->append(out, from, to);
}

template <class D>
int64_t Counting_Builder<D>::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  return this->list_->count_outcomes(0, this->list_->size(), capacity, elementary);
}

template <class D>
void Counting_Builder<D>::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  this->list_->prepare_exact(0, this->list_->size(), iteration, number);
}

template <class D>
bool Counting_Builder<D>::never_returns(bool) const {
  return this->list_->never_returns(true);
}

template <class D>
Property_Word Counting_Builder<D>::flags(size_t, size_t) const {
  return this->list_->flags(0, this->list_->size()) | static_cast<const D*>(this)->own_flags();
}

template <class D>
Property_Word Counting_Builder<D>::static_flags() const {
  return this->list_->static_flags() | static_cast<const D*>(this)->own_flags();
}

template <class D>
size_t Counting_Builder<D>::size() const {
  return static_cast<size_t>(magnitude(this->number_));
}

template <class D>
std::ostream& Counting_Builder<D>::print(std::ostream& out) const {
  out << D::state_name;
  print_number_operand(out, this->number_);
  out << '(';
  return this->list_->print(out) << ')';
}

template class Counting_Builder<Count_Seq_List>;
template class Counting_Builder<Make_Seq_List>;
template class Counting_Builder<Make_Mask_List>;
template class Counting_Builder<Skip_Seq_List>;

// ---------------------------------------------------------------------------------------------
// count_seq.

void Count_Seq_List::append(std::vector<int64_t>& out, size_t from, size_t to) const {
  if (number_ >= 0) {
    append_tally(scratch_, out, from, to, [](int64_t x) { return x < 0 ? UINT64_MAX : static_cast<uint64_t>(x); });
  } else {
    append_tally(scratch_, out, from, to, [](int64_t x) { return x > 0 ? UINT64_MAX : magnitude(x); });
  }
}

bool Count_Seq_List::is_uniform() const {
  if (number_ == 1 || number_ == -1) return true;
  const size_t s = list_->size();
  const int64_t lo = list_->lower_bound(0, s);
  const int64_t hi = list_->upper_bound(0, s);
  if (number_ < 0) return lo > 0 || number_ >= hi;
  return hi < 0 || lo >= number_;
}

void Count_Seq_List::check_length(size_t length, bool required) {
  settle_counted_length(number_, *list_, length, required, [](const std::vector<int64_t>& values) {
    if (values.empty() || *std::min_element(values.begin(), values.end()) < 0) fail(UNKNOWN_LENGTH);
    return settled_list_length(static_cast<uint64_t>(*std::max_element(values.begin(), values.end())) + 1);
  });
}

Any_Expression Count_Seq_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(list_));
}

List_Ptr Count_Seq_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1 || number_ == -1) {
    Expr_Ptr count = make_node<Count_Eq_Value>(std::move(list_), make_node<Constant_Expr>(0));
    return optimise_list_expression(make_node<Singleton_List>(std::move(count)));
  }
  const size_t s = list_->size();
  const int64_t lo = list_->lower_bound(0, s);
  const int64_t hi = list_->upper_bound(0, s);
  const bool all_zero = number_ > 0 ? (hi < 0 || lo >= number_) : (number_ < 0 && (lo > 0 || hi <= number_));
  // A list of zeros longer than this may be read only in windows: not built whole.
  constexpr uint64_t longest_zeros = 65536;
  if (all_zero && magnitude(number_) <= longest_zeros) {
    List_Ptr zeros = make_filled_constant_list_size(magnitude(number_), 0);
    return optimise_list_expression(make_node<List_Expr_List_Expr>(std::move(list_), std::move(zeros)));
  }
  return optimise_nsl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// make_seq.

void Make_Seq_List::append(std::vector<int64_t>& out, size_t from, size_t to) const {
  append_made_sequence(number_, scratch_, out, from, to);
}

Property_Word Make_Seq_List::own_flags() const { return FLAG_MAY_FAIL; }

bool Make_Seq_List::is_uniform() const {
  if (number_ == 1 || number_ == -1) return true;
  return list_->size() != 0 && number_ != 0 && list_->lower_bound(0, 1) >= 0 &&
         static_cast<uint64_t>(list_->lower_bound(0, 1)) >= magnitude(number_);
}

// Element i is the run value of a count read at most (i + 1) * s - 1 counts in. Where that
// leaves 64 bits the values wrap, and there are no bounds at all.
int64_t Make_Seq_List::upper_bound(size_t, size_t to) const {
  const int64_t reads = multiply_with_infinity(static_cast<int64_t>(list_->size()), static_cast<int64_t>(to));
  if (reads >= INTEGER_BOUND) return INTEGER_BOUND;
  return number_ < 0 ? 0 : add_with_infinity(reads, -1);
}

int64_t Make_Seq_List::lower_bound(size_t, size_t to) const {
  const int64_t reads = multiply_with_infinity(static_cast<int64_t>(list_->size()), static_cast<int64_t>(to));
  if (reads >= INTEGER_BOUND) return -INTEGER_BOUND;
  return number_ >= 0 ? 0 : add_with_infinity(-reads, 1);
}

void Make_Seq_List::check_length(size_t length, bool required) {
  settle_counted_length(number_, *list_, length, required, [](const std::vector<int64_t>& counts) {
    if (!is_valid_weights(counts)) fail(INVALID_LIST);
    return length_of_counts(counts);
  });
}

List_Ptr Make_Seq_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_nsl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// make_mask.

void Make_Mask_List::append(std::vector<int64_t>& out, size_t from, size_t to) const {
  const int64_t n = number_;
  append_tally(scratch_, out, from, to,
               [n](int64_t x) { return static_cast<uint64_t>(checked_modulus(x, n, INVALID_MODULUS)); });
}

// A length never settled leaves a modulus of 0.
Property_Word Make_Mask_List::own_flags() const { return number_ == 0 ? FLAG_MAY_FAIL : 0; }

bool Make_Mask_List::is_uniform() const { return magnitude(number_) == 1 || list_->size() == 0; }

void Make_Mask_List::check_length(size_t length, bool required) {
  if (number_ != 0) {
    const size_t n = magnitude_length(number_);
    if (length != 0 && length != n) fail(INVALID_LIST_LENGTH);
  } else {
    number_ = settled_list_length(length);
    if (length == 0 && required) fail(UNKNOWN_LENGTH);
  }
  list_->check_length(0, required);
}

List_Ptr Make_Mask_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (list_->size() == 1 && number_ > 0) {
    Expr_Ptr first = make_node<First_Value>(std::move(list_));
    return optimise_list_expression(make_node<Unit_List>(std::move(first), number_));
  }
  return optimise_nsl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// make. Counts first, then values, each over its whole length.

void Make_List::reserve(size_t, size_t) {
  const size_t counts = list1_->size();
  const size_t values = list2_->size();
  list1_->reserve(0, counts);
  list2_->reserve(0, values);
  reserve_values(counts_, counts);
  reserve_values(values_, values);
}

bool Make_List::is_uniform() const {
  if (number_ == 1) return true;
  if (list1_->size() != 0 && number_ > 0 && list1_->lower_bound(0, 1) >= number_) return true;
  return list2_->is_uniform();
}

void Make_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  counts_.clear();
  values_.clear();
  list1_->evaluate(counts_, 0, list1_->size());
  list2_->evaluate(values_, 0, list2_->size());
  append_made(number_, counts_, values_, out, from, to);
}

void Make_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                               int64_t& iteration, int64_t& number) {
  counts_.clear();
  values_.clear();
  const size_t counts = list1_->size();
  const size_t values = list2_->size();
  list1_->evaluate_exact(counts_, 0, counts, 0, counts, iteration, number);
  list2_->evaluate_exact(values_, 0, values, 0, values, iteration, number);
  append_made(number_, counts_, values_, out, from, to);
}

int64_t Make_List::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  const int64_t counts = list1_->count_outcomes(0, list1_->size(), capacity, elementary);
  return checked_multiply(counts, list2_->count_outcomes(0, list2_->size(), capacity, elementary), TOO_LARGE);
}

void Make_List::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  list1_->prepare_exact(0, list1_->size(), iteration, number);
  list2_->prepare_exact(0, list2_->size(), iteration, number);
}

int64_t Make_List::upper_bound(size_t, size_t) const { return list2_->upper_bound(0, list2_->size()); }

int64_t Make_List::lower_bound(size_t, size_t) const { return list2_->lower_bound(0, list2_->size()); }

bool Make_List::never_returns(bool) const { return list1_->never_returns(true) || list2_->never_returns(true); }

Property_Word Make_List::flags(size_t, size_t) const {
  return list1_->flags(0, list1_->size()) | list2_->flags(0, list2_->size()) | FLAG_MAY_FAIL;
}

Property_Word Make_List::static_flags() const {
  return list1_->static_flags() | list2_->static_flags() | FLAG_MAY_FAIL;
}

void Make_List::check_length(size_t length, bool required) {
  if (number_ >= 1) {
    if (length != 0 && length != static_cast<size_t>(number_)) fail(INVALID_LIST_LENGTH);
  } else {
    number_ = settled_list_length(length);
  }
  list1_->check_length(0, required);
  if (!required) {
    list2_->check_length(0, false);
    return;
  }
  if (number_ < 1 && counts_as_constant(*list1_)) {
    const std::vector<int64_t> counts = values_of_constant(*list1_);
    if (!is_valid_weights(counts)) fail(INVALID_LIST);
    number_ = length_of_counts(counts);
  }
  if (number_ < 1) {
    list2_->check_length(0, true);
  } else {
    // Values of open length take the length of the counts.
    list2_->check_length(0, false);
    list2_->check_length(list2_->size() != 0 ? 0 : list1_->size(), true);
  }
  // Values are read modulo their number: there must be some.
  if (list2_->size() == 0) fail(INVALID_LIST_LENGTH);
}

std::ostream& Make_List::print(std::ostream& out) const {
  out << "make";
  print_number_operand(out, number_);
  list1_->print(out << '(') << ',';
  return list2_->print(out) << ')';
}

List_Ptr Make_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_dnl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// mask_repeat and xmask_repeat. An element takes e's value where the mask is not 0
// (mask_repeat) or is 0 (xmask_repeat); otherwise it is the mask element itself.

namespace {

// Consumes one outcome digit of e without evaluating it.
void skip_repeat_outcome(Expression& e, int64_t& iteration, int64_t& number) {
  iteration /= e.count_outcomes(number, false);
}

}  // namespace

template <class D, bool Use_Mask>
void Masked_Repeat_List<D, Use_Mask>::reserve(size_t from, size_t to) {
  this->list_->reserve(from, to);
  this->expr_->reserve();
  reserve_values(scratch_, to - from);
}

template <class D, bool Use_Mask>
void Masked_Repeat_List<D, Use_Mask>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  scratch_.clear();
  this->list_->evaluate(scratch_, from, to);
  for (const int64_t x : scratch_) out.push_back((x == 0) == Use_Mask ? this->expr_->evaluate() : x);
}

template <class D, bool Use_Mask>
void Masked_Repeat_List<D, Use_Mask>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to,
                                                      size_t outcome_from, size_t outcome_to, int64_t& iteration,
                                                      int64_t& number) {
  scratch_.clear();
  this->list_->evaluate_exact(scratch_, from, to, outcome_from, outcome_to, iteration, number);
  Expression& e = *this->expr_;
  // Every element of the outcome window has one digit of e, in element order.
  for (size_t k = outcome_from; k < from; ++k) skip_repeat_outcome(e, iteration, number);
  for (const int64_t x : scratch_) {
    if ((x == 0) == Use_Mask) {
      out.push_back(e.evaluate_exact(iteration, number));
    } else {
      skip_repeat_outcome(e, iteration, number);
      out.push_back(x);
    }
  }
  for (size_t k = to; k < outcome_to; ++k) skip_repeat_outcome(e, iteration, number);
}

template <class D, bool Use_Mask>
int64_t Masked_Repeat_List<D, Use_Mask>::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  int64_t result = this->list_->count_outcomes(from, to, capacity, elementary);
  for (size_t k = from; k < to; ++k)
    result = checked_multiply(result, this->expr_->count_outcomes(capacity, elementary), TOO_LARGE);
  return result;
}

template <class D, bool Use_Mask>
void Masked_Repeat_List<D, Use_Mask>::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  this->list_->prepare_exact(from, to, iteration, number);
  for (size_t k = from; k < to; ++k) this->expr_->prepare_exact(iteration, number);
}

template <class D, bool Use_Mask>
int64_t Masked_Repeat_List<D, Use_Mask>::upper_bound(size_t from, size_t to) const {
  const int64_t kept = Use_Mask ? this->list_->upper_bound(from, to) : 0;
  return std::max(kept, this->expr_->upper_bound());
}

template <class D, bool Use_Mask>
int64_t Masked_Repeat_List<D, Use_Mask>::lower_bound(size_t from, size_t to) const {
  const int64_t kept = Use_Mask ? this->list_->lower_bound(from, to) : 0;
  return std::min(kept, this->expr_->lower_bound());
}

template <class D, bool Use_Mask>
std::ostream& Masked_Repeat_List<D, Use_Mask>::print(std::ostream& out) const {
  out << D::state_name << '(';
  this->list_->print(out) << ',';
  return this->expr_->print(out) << ')';
}

template <class D, bool Use_Mask>
List_Ptr Masked_Repeat_List<D, Use_Mask>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 0) return optimise_lml(std::move(ptr));
  const int64_t lo = this->list_->lower_bound(0, n);
  const int64_t hi = this->list_->upper_bound(0, n);
  const bool none_zero = lo > 0 || hi < 0;
  const bool all_zero = lo == 0 && hi == 0;
  // Every element keeps the mask's own value: e is never evaluated.
  if (Use_Mask ? none_zero : all_zero) return std::move(this->list_);
  // Every element takes e's value. The sequence evaluates the whole mask, the node only the
  // window asked for: the same when the rest of the mask has no effect and cannot fail.
  if ((Use_Mask ? all_zero : none_zero) && !list_may_have_effects(*this->list_)) {
    List_Ptr repeats = make_node<Repeat_Expr_List>(std::move(this->expr_), static_cast<int64_t>(n));
    return optimise_list_expression(make_node<List_Expr_List_Expr>(std::move(this->list_), std::move(repeats)));
  }
  return optimise_lml(std::move(ptr));
}

template class Masked_Repeat_List<Mask_Repeat_List, false>;
template class Masked_Repeat_List<Use_Mask_Repeat_List, true>;

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {

template <class Node>
List_Ptr read_counting_builder(std::istream& in) {
  const int64_t number = read_integer(in);
  List_Ptr v = read_state_list_expression(in);
  return make_node<Node>(std::move(v), number);
}

List_Ptr read_make(std::istream& in) {
  const int64_t number = read_integer(in);
  List_Ptr counts = read_state_list_expression(in);
  List_Ptr values = read_state_list_expression(in);
  return make_node<Make_List>(std::move(counts), std::move(values), number);
}

template <class Node>
List_Ptr read_masked_repeat(std::istream& in) {
  List_Ptr mask = read_state_list_expression(in);
  Expr_Ptr e = read_state_expression(in);
  return make_node<Node>(std::move(mask), std::move(e));
}

}  // namespace

void register_list_make_state_readers() {
  register_list_reader(Count_Seq_List::state_name, read_counting_builder<Count_Seq_List>);
  register_list_reader(Make_Seq_List::state_name, read_counting_builder<Make_Seq_List>);
  register_list_reader(Make_Mask_List::state_name, read_counting_builder<Make_Mask_List>);
  register_list_reader(Make_List::state_name, read_make);
  register_list_reader(Mask_Repeat_List::state_name, read_masked_repeat<Mask_Repeat_List>);
  register_list_reader(Use_Mask_Repeat_List::state_name, read_masked_repeat<Use_Mask_Repeat_List>);
}
