// The "_range" forms: evaluation by window, exact mode, bounds, printing, rewrites and state.
#include "expr_list_ranges.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <type_traits>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_sequence.h"
#include "kernels_list.h"
#include "kernels_range.h"
#include "optimise_entries.h"
#include "reserve_limit.h"
#include "state.h"

namespace {

// The class's routine over the range's elements, for the positions [from, to) of its result.
template <class D>
void apply_range_routine(std::vector<int64_t>& values, std::vector<int64_t>& result, std::vector<int64_t>& out,
                         size_t from, size_t to) {
  if constexpr (std::is_same_v<D, Counts_Range_List>) append_counts(values, out, from, to);
  if constexpr (std::is_same_v<D, Unique_Range_List>) append_unique(values, out, from, to);
  if constexpr (std::is_same_v<D, Occurs_Range_List>) append_occurs(values, out, from, to);
  if constexpr (std::is_same_v<D, Bursts_Range_List>) append_bursts(false, values, out, from, to);
  if constexpr (std::is_same_v<D, Pattern_Range_List>) append_pattern(values, result, out, from, to);
  if constexpr (std::is_same_v<D, Groups_Range_List>) append_group_sizes(values, out, from, to);
  if constexpr (std::is_same_v<D, Sets_Range_List>) append_sets(values, result, out, from, to);
  if constexpr (std::is_same_v<D, Runs_Range_List>) append_runs(values, out, from, to);
  if constexpr (std::is_same_v<D, Separate_Runs_Range_List>) append_separate_runs(values, out, from, to);
}

// The plain class over the whole list.
template <class D>
List_Ptr whole_range_replacement(List_Ptr list) {
  if constexpr (std::is_same_v<D, Counts_Range_List>) return make_node<Counts_List>(std::move(list));
  if constexpr (std::is_same_v<D, Unique_Range_List>) return make_node<Unique_List>(std::move(list));
  if constexpr (std::is_same_v<D, Occurs_Range_List>) return make_node<Occurs_List>(std::move(list));
  if constexpr (std::is_same_v<D, Bursts_Range_List>)
    return make_node<Bursts_List>(std::move(list), make_node<Constant_Expr>(0));
  if constexpr (std::is_same_v<D, Pattern_Range_List>) return make_node<Pattern_List>(std::move(list));
  if constexpr (std::is_same_v<D, Groups_Range_List>) return make_node<Groups_List>(std::move(list));
  if constexpr (std::is_same_v<D, Sets_Range_List>) return make_node<Sets_List>(std::move(list));
  if constexpr (std::is_same_v<D, Runs_Range_List>) return make_node<Runs_List>(std::move(list));
  if constexpr (std::is_same_v<D, Separate_Runs_Range_List>) return make_node<Separate_Runs_List>(std::move(list));
}

}  // namespace

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
void Range_Of_List<D, Positional, Fill, Prefix, Own>::reserve(size_t, size_t) {
  const size_t n = this->list_->size();
  Base::reserve(0, n);
  reserve_values(values_, n);
  if constexpr (std::is_same_v<D, Pattern_Range_List> || std::is_same_v<D, Sets_Range_List>) reserve_values(result_, n);
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
template <class Evaluate_List>
bool Range_Of_List<D, Positional, Fill, Prefix, Own>::produce_window(std::vector<int64_t>& out, size_t from,
                                                                    size_t to, int64_t start, int64_t length,
                                                                    Evaluate_List&& evaluate_list) {
  int64_t first_signed = 0, last_signed = 0;
  clamp_list_range(start, length, static_cast<int64_t>(this->list_->size()), first_signed, last_signed);
  const auto first = static_cast<size_t>(first_signed), last = static_cast<size_t>(last_signed);
  if constexpr (Positional) {
    const size_t lo = std::max(from, first), hi = std::min(to, last);
    if (lo >= hi) {
      out.insert(out.end(), to - from, Fill);
      return false;
    }
    out.insert(out.end(), lo - from, Fill);
    values_.clear();
    evaluate_list(first, Prefix ? hi : last);
    apply_range_routine<D>(values_, result_, out, lo - first, hi - first);
    out.insert(out.end(), to - hi, Fill);
    return true;
  } else {
    const size_t m = last - first;
    if (from >= m) {
      out.insert(out.end(), to - from, 0);
      return false;
    }
    values_.clear();
    evaluate_list(first, last);
    const size_t end = std::min(to, m);
    apply_range_routine<D>(values_, result_, out, from, end);
    out.insert(out.end(), to - end, 0);
    return true;
  }
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
void Range_Of_List<D, Positional, Fill, Prefix, Own>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const int64_t start = this->expr1_->evaluate();
  const int64_t length = this->expr2_->evaluate();
  produce_window(out, from, to, start, length,
                 [&](size_t first, size_t last) { this->list_->evaluate(values_, first, last); });
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
void Range_Of_List<D, Positional, Fill, Prefix, Own>::evaluate_exact(std::vector<int64_t>& out, size_t from,
                                                                    size_t to, size_t, size_t, int64_t& iteration,
                                                                    int64_t& number) {
  const int64_t start = this->expr1_->evaluate_exact(iteration, number);
  const int64_t length = this->expr2_->evaluate_exact(iteration, number);
  const size_t n = this->list_->size();
  const bool evaluated = produce_window(out, from, to, start, length, [&](size_t first, size_t last) {
    this->list_->evaluate_exact(values_, first, last, 0, n, iteration, number);
  });
  // The list's digits are consumed over its whole length, also when it was not evaluated.
  if (!evaluated) iteration /= this->list_->count_outcomes(0, n, number, false);
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
int64_t Range_Of_List<D, Positional, Fill, Prefix, Own>::count_outcomes(size_t, size_t, int64_t& capacity,
                                                                        bool elementary) {
  return Base::count_outcomes(0, this->list_->size(), capacity, elementary);
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
void Range_Of_List<D, Positional, Fill, Prefix, Own>::prepare_exact(size_t, size_t, int64_t& iteration,
                                                                   int64_t& number) {
  Base::prepare_exact(0, this->list_->size(), iteration, number);
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
bool Range_Of_List<D, Positional, Fill, Prefix, Own>::never_returns(bool) const {
  return this->expr1_->never_returns() || this->expr2_->never_returns();
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
Property_Word Range_Of_List<D, Positional, Fill, Prefix, Own>::flags(size_t, size_t) const {
  const Property_Word negative_length = this->expr2_->lower_bound() < 0 ? FLAG_MAY_FAIL : 0;
  return Base::flags(0, this->list_->size()) | negative_length | Own;
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
int64_t Range_Of_List<D, Positional, Fill, Prefix, Own>::upper_bound(size_t from, size_t to) const {
  const size_t n = this->list_->size();
  if constexpr (std::is_same_v<D, Unique_Range_List>) return 1;
  if constexpr (std::is_same_v<D, Occurs_Range_List> || std::is_same_v<D, Bursts_Range_List>)
    return static_cast<int64_t>(to) - 1;
  if constexpr (std::is_same_v<D, Pattern_Range_List>) return static_cast<int64_t>(n) - 1;
  if constexpr (std::is_same_v<D, Groups_Range_List> || std::is_same_v<D, Separate_Runs_Range_List>)
    return static_cast<int64_t>(n / (from + 1));
  if constexpr (std::is_same_v<D, Runs_Range_List>) return runs_upper_bound(n, from, to);
  return static_cast<int64_t>(n);
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
int64_t Range_Of_List<D, Positional, Fill, Prefix, Own>::lower_bound(size_t, size_t) const {
  return Fill;
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
std::ostream& Range_Of_List<D, Positional, Fill, Prefix, Own>::print(std::ostream& out) const {
  this->expr1_->print(out << D::state_name << '(');
  this->expr2_->print(out << ',');
  return this->list_->print(out << ',') << ')';
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
Any_Expression Range_Of_List<D, Positional, Fill, Prefix, Own>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // A node that may fail (a length that may be negative, runs that may overflow) keeps itself.
  if (Own != 0 || this->expr2_->lower_bound() < 0)
    return List_Expression::side_effects(std::move(ptr));
  List_Ptr inner = make_sequence(std::move(this->expr2_), std::move(this->list_));
  List_Ptr outer = make_sequence(std::move(this->expr1_), std::move(inner));
  return ::side_effects(std::move(outer));
}

template <class D, bool Positional, int64_t Fill, bool Prefix, Property_Word Own>
List_Ptr Range_Of_List<D, Positional, Fill, Prefix, Own>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n == 0) return optimise_edml(std::move(ptr));
  int64_t start_lo = this->expr1_->lower_bound(), start_hi = this->expr1_->upper_bound();
  int64_t length_lo = this->expr2_->lower_bound(), length_hi = this->expr2_->upper_bound();
  // A length that may be negative keeps the node unless it always is: the failure must stay.
  const bool may_be_negative = length_lo < 0;
  const int verdict = clamp_range_bounds(static_cast<int64_t>(n), start_lo, start_hi, length_lo, length_hi);
  List_Ptr value;
  if (verdict < 0)
    value = make_node<Error_List>(static_cast<int64_t>(n), "Invalid list range.");
  else if (may_be_negative)
    return optimise_edml(std::move(ptr));
  else if (verdict == 0)
    value = make_filled_constant_list_size(n, Fill);
  else if (start_hi == 0 && length_lo == static_cast<int64_t>(n))
    value = whole_range_replacement<D>(std::move(this->list_));
  else
    return optimise_edml(std::move(ptr));
  // The start and the length are still evaluated first, for their effects.
  List_Ptr inner = make_sequence(std::move(this->expr2_), std::move(value));
  return optimise_list_expression(make_sequence(std::move(this->expr1_), std::move(inner)));
}

template class Range_Of_List<Counts_Range_List, true, 0, false, 0>;
template class Range_Of_List<Unique_Range_List, true, 0, false, 0>;
template class Range_Of_List<Occurs_Range_List, true, 0, true, 0>;
template class Range_Of_List<Bursts_Range_List, true, 0, true, 0>;
template class Range_Of_List<Pattern_Range_List, true, -1, false, 0>;
template class Range_Of_List<Groups_Range_List, false, 0, false, 0>;
template class Range_Of_List<Sets_Range_List, false, 0, false, 0>;
template class Range_Of_List<Runs_Range_List, false, 0, false, FLAG_MAY_FAIL>;
template class Range_Of_List<Separate_Runs_Range_List, false, 0, false, 0>;

namespace {

template <class Node>
List_Ptr read_range_list(std::istream& in) {
  Expr_Ptr start = read_state_expression(in);
  Expr_Ptr length = read_state_expression(in);
  List_Ptr list = read_state_list_expression(in);
  return make_node<Node>(std::move(start), std::move(length), std::move(list));
}

template <class... Nodes>
void register_range_readers() {
  (register_list_reader(Nodes::state_name, read_range_list<Nodes>), ...);
}

}  // namespace

void register_list_range_state_readers() {
  register_range_readers<Counts_Range_List, Unique_Range_List, Occurs_Range_List, Bursts_Range_List,
                         Pattern_Range_List, Groups_Range_List, Sets_Range_List, Runs_Range_List,
                         Separate_Runs_Range_List>();
}
