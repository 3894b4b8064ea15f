// Sort indexes, orders and patterns; counting, grouping, run, pattern and cycle lists:
// evaluation by window, exact mode, bounds, printing, the nodes' own rewrites and state readers.
#include "expr_list_groups.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_list_ranges.h"
#include "expr_sequence.h"
#include "kernels.h"
#include "kernels_list.h"
#include "optimise_entries.h"
#include "reserve_limit.h"
#include "state.h"

// ---------------------------------------------------------------------------------------------
// The routines.

namespace {

// Pairs each value with its position and sorts the pairs by value only.
void sort_value_pairs(const std::vector<int64_t>& values, Value_Pairs& pairs, bool descending, bool stable) {
  const size_t n = values.size();
  pairs.resize(n);
  for (size_t i = 0; i < n; ++i) pairs[i] = {values[i], static_cast<int64_t>(i)};
  const auto ascending_value = [](const auto& a, const auto& b) { return a.first < b.first; };
  const auto descending_value = [](const auto& a, const auto& b) { return b.first < a.first; };
  if (stable) {
    if (descending)
      std::stable_sort(pairs.begin(), pairs.end(), descending_value);
    else
      std::stable_sort(pairs.begin(), pairs.end(), ascending_value);
  } else if (descending) {
    std::sort(pairs.begin(), pairs.end(), descending_value);
  } else {
    std::sort(pairs.begin(), pairs.end(), ascending_value);
  }
}

// Writes rank at the appended element of position p when p lies in [from, to).
void place_rank(std::vector<int64_t>& out, size_t base, size_t from, size_t to, int64_t p, int64_t rank) {
  const auto position = static_cast<size_t>(p);
  if (position >= from && position < to) out[base + position - from] = rank;
}

}  // namespace

void append_sort_index(const std::vector<int64_t>& values, Value_Pairs& pairs, std::vector<int64_t>& out,
                       size_t from, size_t to, bool descending) {
  sort_value_pairs(values, pairs, descending, true);
  for (size_t k = from; k < to; ++k) out.push_back(pairs[k].second);
}

void append_sort_order(const std::vector<int64_t>& values, Value_Pairs& pairs, std::vector<int64_t>& out,
                       size_t from, size_t to, bool descending) {
  sort_value_pairs(values, pairs, descending, true);
  const size_t base = out.size();
  out.insert(out.end(), to - from, 0);
  for (size_t r = 0; r < pairs.size(); ++r) place_rank(out, base, from, to, pairs[r].second, static_cast<int64_t>(r));
}

void append_sort_pattern(const std::vector<int64_t>& values, bool competition, Value_Pairs& pairs,
                         std::vector<int64_t>& out, size_t from, size_t to, bool descending) {
  sort_value_pairs(values, pairs, descending, false);
  const size_t base = out.size();
  out.insert(out.end(), to - from, 0);
  int64_t rank = 0;
  for (size_t k = 0; k < pairs.size(); ++k) {
    if (k != 0 && pairs[k].first != pairs[k - 1].first) rank = competition ? static_cast<int64_t>(k) : rank + 1;
    place_rank(out, base, from, to, pairs[k].second, rank);
  }
}

void append_wild_groups(std::vector<int64_t>& values, std::vector<int64_t>& group_table, std::vector<int64_t>& out,
                        size_t from, size_t to) {
  const size_t n = values.size();
  values.erase(std::remove_if(values.begin(), values.end(), [](int64_t x) { return x < 0; }), values.end());
  const size_t k = values.size();
  if (k == n) {
    append_group_sizes(values, out, from, to);
    return;
  }
  if (k == 0) {
    // Every element wild: one group of all n.
    const size_t base = out.size();
    out.insert(out.end(), to - from, 0);
    place_rank(out, base, from, to, static_cast<int64_t>(n - 1), 1);
    return;
  }
  group_table.clear();
  append_group_sizes(values, group_table, 0, k);
  size_t m = k;
  while (group_table[m - 1] == 0) --m;
  group_table.resize(n, 0);
  --group_table[m - 1];
  ++group_table[m - 1 + (n - k)];
  out.insert(out.end(), group_table.begin() + static_cast<std::ptrdiff_t>(from),
             group_table.begin() + static_cast<std::ptrdiff_t>(to));
}

void append_occurs(const std::vector<int64_t>& values, std::vector<int64_t>& out, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    out.push_back(std::count(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values[i]));
}

void append_bursts(bool zero_switch, const std::vector<int64_t>& values, std::vector<int64_t>& out, size_t from,
                   size_t to) {
  if (from >= to) return;
  int64_t run = 0;
  if (zero_switch && values[from] == 0) {
    out.push_back(-1);
  } else {
    for (size_t j = from; j > 0 && values[j - 1] == values[from]; --j) ++run;
    out.push_back(run);
  }
  for (size_t i = from + 1; i < to; ++i) {
    if (zero_switch && values[i] == 0) {
      out.push_back(-1);
      continue;
    }
    run = values[i] == values[i - 1] ? run + 1 : 0;
    out.push_back(run);
  }
}

void append_pattern(const std::vector<int64_t>& values, std::vector<int64_t>& numbering, std::vector<int64_t>& out,
                    size_t from, size_t to) {
  std::vector<int64_t>& numbers = from == 0 ? out : numbering;
  const size_t base = from == 0 ? out.size() : 0;
  if (from != 0) numbering.clear();
  int64_t next = 0;
  for (size_t i = 0; i < to; ++i) {
    size_t j = 0;
    while (values[j] != values[i]) ++j;
    numbers.push_back(j == i ? next++ : numbers[base + j]);
  }
  if (from != 0)
    out.insert(out.end(), numbering.begin() + static_cast<std::ptrdiff_t>(from),
               numbering.begin() + static_cast<std::ptrdiff_t>(to));
}

int64_t runs_upper_bound(size_t n, size_t from, size_t to) {
  int64_t best = 0;
  for (size_t k = from; k < to && k < n; ++k) {
    // A straight of L values out of n: the product of L parts of n as even as they go.
    const size_t length = k + 1;
    uint64_t remaining = n;
    int64_t product = 1;
    for (size_t parts = length; parts > 0 && product != plus_infinity; --parts) {
      const uint64_t part = remaining / parts;
      remaining -= part;
      product = multiply_with_infinity(product, static_cast<int64_t>(part));
    }
    best = std::max(best, product);
    if (best == plus_infinity) break;
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// Shared machinery.

template <class D, class B, bool P, Property_Word F>
void Whole_Operand_List<D, B, P, F>::reserve(size_t, size_t to) {
  const size_t end = operand_end(to);
  B::reserve(0, end);
  reserve_values(values_, end);
  static_cast<D*>(this)->reserve_more(this->list_->size());
}

template <class D, class B, bool P, Property_Word F>
void Whole_Operand_List<D, B, P, F>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  values_.clear();
  this->list_->evaluate(values_, 0, operand_end(to));
  bool switch_on = false;
  if constexpr (mixed) switch_on = this->expr_->evaluate() != 0;
  static_cast<D*>(this)->produce(out, from, to, switch_on);
}

template <class D, class B, bool P, Property_Word F>
void Whole_Operand_List<D, B, P, F>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t,
                                                    size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t end = operand_end(to);
  values_.clear();
  this->list_->evaluate_exact(values_, 0, end, 0, P ? outcome_to : end, iteration, number);
  bool switch_on = false;
  if constexpr (mixed) switch_on = this->expr_->evaluate_exact(iteration, number) != 0;
  static_cast<D*>(this)->produce(out, from, to, switch_on);
}

template <class D, class B, bool P, Property_Word F>
int64_t Whole_Operand_List<D, B, P, F>::count_outcomes(size_t, size_t to, int64_t& capacity, bool elementary) {
  return B::count_outcomes(0, operand_end(to), capacity, elementary);
}

template <class D, class B, bool P, Property_Word F>
void Whole_Operand_List<D, B, P, F>::prepare_exact(size_t, size_t to, int64_t& iteration, int64_t& number) {
  B::prepare_exact(0, operand_end(to), iteration, number);
}

template <class D, class B, bool P, Property_Word F>
bool Whole_Operand_List<D, B, P, F>::never_returns(bool whole) const {
  if constexpr (P) {
    return B::never_returns(whole);
  } else {
    if (this->list_->never_returns(true)) return true;
    if constexpr (mixed) return this->expr_->never_returns();
    return false;
  }
}

template <class D, class B, bool P, Property_Word F>
Property_Word Whole_Operand_List<D, B, P, F>::flags(size_t, size_t to) const {
  return B::flags(0, operand_end(to)) | F;
}

template <class D, class B, bool P, Property_Word F>
std::ostream& Whole_Operand_List<D, B, P, F>::print(std::ostream& out) const {
  this->list_->print(out << D::state_name << '(');
  if constexpr (mixed) this->expr_->print(out << ',');
  return out << ')';
}

template <class D, class B, bool P, Property_Word F>
Any_Expression Whole_Operand_List<D, B, P, F>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // A node that may fail keeps itself, so that its failure still happens.
  if constexpr ((F & FLAG_MAY_FAIL) != 0) return List_Expression::side_effects(std::move(ptr));
  if constexpr (mixed) {
    Expr_Ptr both = make_sequence(std::move(this->list_), std::move(this->expr_));
    return ::side_effects(std::move(both));
  } else {
    return ::side_effects(std::move(this->list_));
  }
}

namespace {

// (operand ; replacement), optimised: the operand evaluated whole for its effects.
List_Ptr after_operand(List_Ptr operand, List_Ptr replacement) {
  return optimise_list_expression(make_sequence(std::move(operand), std::move(replacement)));
}

// (list ; (switch ; replacement)), optimised.
List_Ptr after_operands(List_Ptr list, Expr_Ptr expr, List_Ptr replacement) {
  return after_operand(std::move(list), make_sequence(std::move(expr), std::move(replacement)));
}

// n values: first, then rest.
List_Ptr leading_constant_list(size_t n, int64_t first, int64_t rest) {
  std::vector<int64_t> values(n, rest);
  if (n != 0) values[0] = first;
  return new_constant_list(values);
}

List_Ptr positions_list(size_t n) { return make_node<Sequence_List>(static_cast<int64_t>(n)); }

// Bounds that depend only on the length and the window.
int64_t length_over_position(size_t n, size_t from) { return static_cast<int64_t>(n / (from + 1)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sort indexes, orders and patterns.

template <class D, Rank_Kind K, bool Descending>
void Rank_List<D, K, Descending>::produce(std::vector<int64_t>& out, size_t from, size_t to, bool switch_on) {
  if constexpr (K == Rank_Kind::index)
    append_sort_index(this->values_, pairs_, out, from, to, Descending);
  else if constexpr (K == Rank_Kind::order)
    append_sort_order(this->values_, pairs_, out, from, to, Descending);
  else
    append_sort_pattern(this->values_, switch_on, pairs_, out, from, to, Descending);
}

template <class D, Rank_Kind K, bool Descending>
List_Ptr Rank_List<D, K, Descending>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list_->size();
  if (n != 0 && this->list_->is_uniform()) {
    // Equal elements: stable positions and ranks are the identity, pattern ranks all 0.
    if constexpr (K == Rank_Kind::pattern)
      return after_operands(std::move(this->list_), std::move(this->expr_), make_filled_constant_list_size(n, 0));
    else
      return after_operand(std::move(this->list_), positions_list(n));
  }
  if constexpr (K == Rank_Kind::pattern)
    return optimise_lml(std::move(ptr));
  else
    return optimise_sl(std::move(ptr));
}

template class Whole_Operand_List<Sort_Index_List, Single_List>;
template class Whole_Operand_List<Rsort_Index_List, Single_List>;
template class Whole_Operand_List<Sort_Order_List, Single_List>;
template class Whole_Operand_List<Rsort_Order_List, Single_List>;
template class Whole_Operand_List<Sort_Pattern_List, List_Mixed_List>;
template class Whole_Operand_List<Rsort_Pattern_List, List_Mixed_List>;
template class Rank_List<Sort_Index_List, Rank_Kind::index, false>;
template class Rank_List<Rsort_Index_List, Rank_Kind::index, true>;
template class Rank_List<Sort_Order_List, Rank_Kind::order, false>;
template class Rank_List<Rsort_Order_List, Rank_Kind::order, true>;
template class Rank_List<Sort_Pattern_List, Rank_Kind::pattern, false>;
template class Rank_List<Rsort_Pattern_List, Rank_Kind::pattern, true>;

// ---------------------------------------------------------------------------------------------
// Counting and grouping lists.

template class Whole_Operand_List<Counts_List, Single_List>;
template class Whole_Operand_List<Unique_List, Single_List>;
template class Whole_Operand_List<Groups_List, Single_List>;
template class Whole_Operand_List<Groups_Sort_List, Single_List>;
template class Whole_Operand_List<Groups_Rsort_List, Single_List>;
template class Whole_Operand_List<Wild_Groups_List, Single_List>;
template class Whole_Operand_List<Sets_List, Single_List>;
template class Whole_Operand_List<Runs_List, Single_List, false, FLAG_MAY_FAIL>;
template class Whole_Operand_List<Separate_Runs_List, Single_List>;
template class Whole_Operand_List<Occurs_List, Single_List, true>;
template class Whole_Operand_List<Pattern_List, Single_List>;
template class Whole_Operand_List<Cycles_List, Single_List, false, FLAG_MAY_FAIL>;
template class Whole_Operand_List<Cycles_Lengths_List, Single_List, false, FLAG_MAY_FAIL>;
template class Whole_Operand_List<Cycles_Numbers_List, Single_List, false, FLAG_MAY_FAIL>;
template class Whole_Operand_List<Bursts_List, List_Mixed_List, true>;

void Counts_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_counts(values_, out, from, to);
}
void Counts_List::reserve_more(size_t) {}
bool Counts_List::is_uniform() const { return list_->is_uniform(); }
int64_t Counts_List::upper_bound(size_t, size_t) const { return static_cast<int64_t>(list_->size()); }
int64_t Counts_List::lower_bound(size_t, size_t) const { return 1; }
List_Ptr Counts_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform())
    return after_operand(std::move(list_), make_filled_constant_list_size(n, static_cast<int64_t>(n)));
  return optimise_sl(std::move(ptr));
}

void Unique_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_unique(values_, out, from, to);
}
void Unique_List::reserve_more(size_t) {}
bool Unique_List::is_uniform() const { return list_->is_uniform(); }
int64_t Unique_List::upper_bound(size_t, size_t) const { return 1; }
int64_t Unique_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Unique_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform()) return after_operand(std::move(list_), make_filled_constant_list_size(n, n == 1));
  return optimise_sl(std::move(ptr));
}

void Groups_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_group_sizes(values_, out, from, to);
}
void Groups_List::reserve_more(size_t) {}
bool Groups_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Groups_List::upper_bound(size_t from, size_t) const { return length_over_position(list_->size(), from); }
int64_t Groups_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Groups_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform()) {
    std::vector<int64_t> values(n, 0);
    values[n - 1] = 1;
    return after_operand(std::move(list_), new_constant_list(values));
  }
  return optimise_sl(std::move(ptr));
}

void Groups_Sort_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_groups_sorted(values_, result_, out, from, to);
}
void Groups_Sort_List::reserve_more(size_t n) { reserve_values(result_, n); }
bool Groups_Sort_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Groups_Sort_List::upper_bound(size_t, size_t) const { return list_->upper_bound(0, list_->size()); }
int64_t Groups_Sort_List::lower_bound(size_t, size_t) const { return list_->lower_bound(0, list_->size()); }
List_Ptr Groups_Sort_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // The operand stands for the node, asked only for the node's window: the same when the rest
  // of the operand has no effects and cannot fail.
  if (list_->is_uniform() && !list_may_have_effects(*list_)) return std::move(list_);
  return optimise_sl(std::move(ptr));
}

void Groups_Rsort_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_groups_rsorted(values_, result_, out, from, to);
}
void Groups_Rsort_List::reserve_more(size_t n) { reserve_values(result_, n); }
bool Groups_Rsort_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Groups_Rsort_List::upper_bound(size_t, size_t) const { return list_->upper_bound(0, list_->size()); }
int64_t Groups_Rsort_List::lower_bound(size_t, size_t) const { return list_->lower_bound(0, list_->size()); }
List_Ptr Groups_Rsort_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // The operand stands for the node, asked only for the node's window: the same when the rest
  // of the operand has no effects and cannot fail.
  if (list_->is_uniform() && !list_may_have_effects(*list_)) return std::move(list_);
  return optimise_sl(std::move(ptr));
}

void Wild_Groups_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_wild_groups(values_, result_, out, from, to);
}
void Wild_Groups_List::reserve_more(size_t n) { reserve_values(result_, n); }
bool Wild_Groups_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Wild_Groups_List::upper_bound(size_t from, size_t) const { return length_over_position(list_->size(), from); }
int64_t Wild_Groups_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Wild_Groups_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (list_->lower_bound(0, list_->size()) >= 0)
    return optimise_list_expression(make_node<Groups_List>(std::move(list_)));
  return optimise_sl(std::move(ptr));
}

void Sets_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_sets(values_, result_, out, from, to);
}
void Sets_List::reserve_more(size_t n) { reserve_values(result_, n); }
bool Sets_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Sets_List::upper_bound(size_t, size_t) const { return static_cast<int64_t>(list_->size()); }
int64_t Sets_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Sets_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform())
    return after_operand(std::move(list_), leading_constant_list(n, static_cast<int64_t>(n), 0));
  return optimise_sl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// Straights, occurrences and bursts.

void Runs_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_runs(values_, out, from, to);
}
void Runs_List::reserve_more(size_t) {}
bool Runs_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Runs_List::upper_bound(size_t from, size_t to) const { return runs_upper_bound(list_->size(), from, to); }
int64_t Runs_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Runs_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform())
    return after_operand(std::move(list_), leading_constant_list(n, static_cast<int64_t>(n), 0));
  return optimise_sl(std::move(ptr));
}

void Separate_Runs_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_separate_runs(values_, out, from, to);
}
void Separate_Runs_List::reserve_more(size_t) {}
bool Separate_Runs_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Separate_Runs_List::upper_bound(size_t from, size_t) const {
  return length_over_position(list_->size(), from);
}
int64_t Separate_Runs_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Separate_Runs_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform())
    return after_operand(std::move(list_), leading_constant_list(n, static_cast<int64_t>(n), 0));
  return optimise_sl(std::move(ptr));
}

void Occurs_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_occurs(values_, out, from, to);
}
void Occurs_List::reserve_more(size_t) {}
bool Occurs_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Occurs_List::upper_bound(size_t, size_t to) const { return static_cast<int64_t>(to) - 1; }
int64_t Occurs_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Occurs_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // The replacement evaluates the whole operand where occurs evaluates [0, to): the same only
  // when the operand's elements have no effects and cannot fail.
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform() && !list_may_have_effects(*list_))
    return after_operand(std::move(list_), positions_list(n));
  return optimise_sl(std::move(ptr));
}

void Bursts_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool switch_on) {
  append_bursts(switch_on, values_, out, from, to);
}
int64_t Bursts_List::upper_bound(size_t, size_t to) const { return static_cast<int64_t>(to) - 1; }
int64_t Bursts_List::lower_bound(size_t, size_t) const {
  return expr_->lower_bound() == 0 && expr_->upper_bound() == 0 ? 0 : -1;
}
List_Ptr Bursts_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  // The replacements evaluate the whole list where bursts evaluates [0, to).
  const bool plain = n != 0 && !list_may_have_effects(*list_);
  const int64_t switch_lo = expr_->lower_bound(), switch_hi = expr_->upper_bound();
  if (switch_lo == 0 && switch_hi == 0) {
    if (plain && list_->is_uniform())
      return after_operands(std::move(list_), std::move(expr_), positions_list(n));
    return optimise_lml(std::move(ptr));
  }
  if (switch_lo < 1 && switch_hi >= 0) return optimise_lml(std::move(ptr));
  // The switch is never 0. (Every element 0 would give all -1: that rewrite is not made.)
  const int64_t lo = list_->lower_bound(0, n), hi = list_->upper_bound(0, n);
  if ((lo < 1 && hi >= 0) || !plain || !list_->is_uniform()) return optimise_lml(std::move(ptr));
  return after_operands(std::move(list_), std::move(expr_), positions_list(n));
}

// ---------------------------------------------------------------------------------------------
// Pattern and permutation cycles.

void Pattern_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_pattern(values_, result_, out, from, to);
}
void Pattern_List::reserve_more(size_t n) { reserve_values(result_, n); }
bool Pattern_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Pattern_List::upper_bound(size_t, size_t) const { return static_cast<int64_t>(list_->size()) - 1; }
int64_t Pattern_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Pattern_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n != 0 && list_->is_uniform()) return after_operand(std::move(list_), make_filled_constant_list_size(n, 0));
  return optimise_sl(std::move(ptr));
}

namespace {

// True when the list cannot be a permutation of 0 .. n - 1.
bool never_a_permutation(const List_Expression& list) {
  const size_t n = list.size();
  if (n == 0) return false;
  if (n >= 2 && list.is_uniform()) return true;
  return list.lower_bound(0, n) >= 1 || list.upper_bound(0, n) < static_cast<int64_t>(n) - 1;
}

List_Ptr optimise_cycle_list(List_Ptr ptr, List_Ptr& list) {
  if (!never_a_permutation(*list)) return optimise_sl(std::move(ptr));
  const size_t n = list->size();
  return after_operand(std::move(list), make_node<Error_List>(static_cast<int64_t>(n), "Invalid permutation."));
}

}  // namespace

void Cycles_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_cycles(values_, out, from, to);
}
void Cycles_List::reserve_more(size_t) {}
bool Cycles_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Cycles_List::upper_bound(size_t from, size_t) const { return length_over_position(list_->size(), from); }
int64_t Cycles_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Cycles_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_cycle_list(std::move(ptr), list_);
}

void Cycles_Lengths_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_cycle_lengths(values_, out, from, to);
}
void Cycles_Lengths_List::reserve_more(size_t) {}
bool Cycles_Lengths_List::is_uniform() const { return List_Expression::is_uniform(); }
int64_t Cycles_Lengths_List::upper_bound(size_t, size_t) const { return static_cast<int64_t>(list_->size()); }
int64_t Cycles_Lengths_List::lower_bound(size_t, size_t) const { return 1; }
List_Ptr Cycles_Lengths_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_cycle_list(std::move(ptr), list_);
}

void Cycles_Numbers_List::produce(std::vector<int64_t>& out, size_t from, size_t to, bool) {
  append_cycle_numbers(values_, lengths_, numbers_, out, from, to);
}
void Cycles_Numbers_List::reserve_more(size_t n) {
  reserve_values(lengths_, n);
  reserve_values(numbers_, n);
}
int64_t Cycles_Numbers_List::upper_bound(size_t, size_t) const { return static_cast<int64_t>(list_->size()) - 1; }
int64_t Cycles_Numbers_List::lower_bound(size_t, size_t) const { return 0; }
List_Ptr Cycles_Numbers_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return optimise_cycle_list(std::move(ptr), list_);
}

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {

template <class Node>
List_Ptr read_group_list(std::istream& in) {
  List_Ptr list = read_state_list_expression(in);
  if constexpr (Node::mixed) {
    Expr_Ptr expr = read_state_expression(in);
    return make_node<Node>(std::move(list), std::move(expr));
  } else {
    return make_node<Node>(std::move(list));
  }
}

template <class... Nodes>
void register_group_readers() {
  (register_list_reader(Nodes::state_name, read_group_list<Nodes>), ...);
}

}  // namespace

void register_list_group_state_readers() {
  register_group_readers<Sort_Index_List, Rsort_Index_List, Sort_Order_List, Rsort_Order_List, Sort_Pattern_List,
                         Rsort_Pattern_List, Counts_List, Unique_List, Groups_List, Groups_Sort_List,
                         Groups_Rsort_List, Wild_Groups_List, Sets_List, Runs_List, Separate_Runs_List, Occurs_List,
                         Bursts_List, Pattern_List, Cycles_List, Cycles_Lengths_List, Cycles_Numbers_List>();
  register_list_range_state_readers();
}
