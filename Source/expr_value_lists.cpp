// Functions of two lists: comparisons and differing positions, the dot product, the overlap and
// the elements left after cancelling; and the longest run with wild elements of one list.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_main.h"
#include "expr_main_wide.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "kernels_list.h"
#include "reserve_limit.h"

namespace {

// The smallest value a list's elements may take: a lower bound of -9223372036854775807 admits
// the most negative value too.
int64_t least_element(const List_Expression& list) {
  const int64_t lower = window_lower_bound(list, {0, list.size()});
  return lower <= -INTEGER_BOUND ? std::numeric_limits<int64_t>::min() : lower;
}

int64_t greatest_element(const List_Expression& list) { return window_upper_bound(list, {0, list.size()}); }

// The element range of a list: [lower_, upper_], and whether every element is the one value.
struct Element_Range {
  explicit Element_Range(const List_Expression& list)
      : lower_(least_element(list)), upper_(greatest_element(list)) {}
  bool known() const { return lower_ == upper_; }
  int64_t lower_;
  int64_t upper_;
};

bool ranges_disjoint(const Element_Range& a, const Element_Range& b) {
  return a.upper_ < b.lower_ || b.upper_ < a.lower_;
}

// (v;(w;tail)): both lists evaluated whole, v first, then tail.
Expr_Ptr optimise_lists_then(List_Ptr v, List_Ptr w, Expr_Ptr tail) {
  return optimise_expression(
      make_node<List_Expr_Expr>(std::move(v), make_node<List_Expr_Expr>(std::move(w), std::move(tail))));
}

Expr_Ptr optimise_lists_then_constant(List_Ptr v, List_Ptr w, int64_t value) {
  return optimise_lists_then(std::move(v), std::move(w), make_node<Constant_Expr>(value));
}

// The first position at which the lists differ, or the length of the shorter.
size_t first_difference(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  size_t k = 0;
  while (k < n && a[k] == b[k]) ++k;
  return k;
}

// The integer comparison of two single elements that stands for a list comparison of one
// element: the same answer as the list form over lists of length 1.
template <List_Order order>
Expr_Ptr element_comparison(Expr_Ptr a, Expr_Ptr b) {
  if constexpr (order == ORDER_EQ) return make_node<Equal_Expr>(std::move(a), std::move(b));
  if constexpr (order == ORDER_NE) return make_node<Not_Equal_Expr>(std::move(a), std::move(b));
  if constexpr (order == ORDER_LT) return make_node<Less_Expr>(std::move(a), std::move(b));
  if constexpr (order == ORDER_LE) return make_node<Less_Equal_Expr>(std::move(a), std::move(b));
  if constexpr (order == ORDER_GT) return make_node<Greater_Expr>(std::move(a), std::move(b));
  if constexpr (order == ORDER_GE) return make_node<Greater_Equal_Expr>(std::move(a), std::move(b));
  if constexpr (order == ORDER_CMP) return make_node<Compare_Expr>(std::move(a), std::move(b));
  // Position 0 when the elements differ, 1 (the length) when they are equal; backward -1 or 0.
  if constexpr (order == ORDER_FIND) return make_node<Equal_Expr>(std::move(a), std::move(b));
  return make_node<Negate_Expr>(make_node<Equal_Expr>(std::move(a), std::move(b)));
}

// The value the bounds settle: the answer when v's elements all lie below w's (below), when the
// lists are known to be equal (equal) and when all lie above (above); -2 where a case does not
// settle it.
struct Settled_Order {
  int64_t below;
  int64_t equal;
  int64_t above;
};

template <List_Order order>
constexpr Settled_Order settled_order(int64_t n) {
  switch (order) {
    case ORDER_EQ: return {0, 1, 0};
    case ORDER_NE: return {1, 0, 1};
    case ORDER_LT: return {1, 0, 0};
    case ORDER_LE: return {1, 1, 0};
    case ORDER_GT: return {0, 0, 1};
    case ORDER_GE: return {0, 1, 1};
    case ORDER_CMP: return {-1, 0, 1};
    case ORDER_FIND: return {0, n, 0};
    default: return {n - 1, -1, n - 1};
  }
}

}  // namespace

// ---- Comparisons of two lists ---------------------------------------------------------------

template <class Derived, List_Order order>
int64_t List_Order_Value<Derived, order>::compute(std::vector<int64_t>& a, std::vector<int64_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  if constexpr (order == ORDER_RFIND) {
    for (size_t k = n; k-- > 0;)
      if (a[k] != b[k]) return static_cast<int64_t>(k);
    return -1;
  } else {
    const size_t k = first_difference(a, b);
    if constexpr (order == ORDER_FIND) return static_cast<int64_t>(k);
    const int sign = k == n ? 0 : (a[k] < b[k] ? -1 : 1);
    switch (order) {
      case ORDER_EQ: return sign == 0;
      case ORDER_NE: return sign != 0;
      case ORDER_LT: return sign < 0;
      case ORDER_LE: return sign <= 0;
      case ORDER_GT: return sign > 0;
      case ORDER_GE: return sign >= 0;
      default: return sign;
    }
  }
}

// Bounds from the element ranges: below when every element of v may lie below every element of
// w, and so on; the answer is one of the cases that can occur.
template <class Derived, List_Order order>
int64_t List_Order_Value<Derived, order>::upper_bound() const {
  const int64_t n = static_cast<int64_t>(this->list1_->size());
  if constexpr (order == ORDER_CMP) return 1;
  if constexpr (order == ORDER_FIND) return n;
  if constexpr (order == ORDER_RFIND) return n - 1;
  const Element_Range v(*this->list1_), w(*this->list2_);
  switch (order) {
    case ORDER_EQ: return ranges_disjoint(v, w) ? 0 : 1;
    case ORDER_LT: return v.lower_ < w.upper_ ? 1 : 0;
    case ORDER_LE: return v.lower_ <= w.upper_ ? 1 : 0;
    case ORDER_GT: return v.upper_ > w.lower_ ? 1 : 0;
    case ORDER_GE: return v.upper_ >= w.lower_ ? 1 : 0;
    default: return 1;
  }
}

template <class Derived, List_Order order>
int64_t List_Order_Value<Derived, order>::lower_bound() const {
  if constexpr (order == ORDER_CMP || order == ORDER_RFIND) return -1;
  if constexpr (order == ORDER_FIND || order == ORDER_EQ) return 0;
  if (this->list1_->size() == 0) return order == ORDER_LE || order == ORDER_GE ? 1 : 0;
  const Element_Range v(*this->list1_), w(*this->list2_);
  switch (order) {
    case ORDER_NE: return ranges_disjoint(v, w) ? 1 : 0;
    case ORDER_LT: return v.upper_ < w.lower_ ? 1 : 0;
    case ORDER_LE: return v.upper_ <= w.lower_ ? 1 : 0;
    case ORDER_GT: return v.lower_ > w.upper_ ? 1 : 0;
    case ORDER_GE: return v.lower_ >= w.upper_ ? 1 : 0;
    default: return 0;
  }
}

// One element: the comparison of the two elements. Otherwise the element ranges may settle the
// answer: lists known to hold one and the same value are equal; for the orders, v's elements all
// at most (at least) w's decide with the first difference, if any.
template <class Derived, List_Order order>
Expr_Ptr List_Order_Value<Derived, order>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = this->list1_->size();
  if (n == 1 && this->list2_->size() == 1)
    return optimise_expression(element_comparison<order>(make_node<First_Value>(std::move(this->list1_)),
                                                         make_node<First_Value>(std::move(this->list2_))));
  if (n == 0 || order == ORDER_CMP) return Double_Value_Expression::optimise(std::move(ptr));
  const Element_Range v(*this->list1_), w(*this->list2_);
  const Settled_Order settled = settled_order<order>(static_cast<int64_t>(n));
  int64_t answer = -2;
  if (v.known() && w.known() && v.lower_ == w.lower_) {
    answer = settled.equal;
  } else if (order == ORDER_EQ || order == ORDER_NE || order == ORDER_FIND || order == ORDER_RFIND) {
    if (ranges_disjoint(v, w)) answer = settled.below;
  } else if (v.upper_ < w.lower_) {
    answer = settled.below;
  } else if (v.lower_ > w.upper_) {
    answer = settled.above;
  } else if (v.upper_ <= w.lower_) {
    // Every differing position has v below w; equal lists give the equal case.
    if (settled.below == settled.equal) answer = settled.below;
  } else if (v.lower_ >= w.upper_) {
    if (settled.above == settled.equal) answer = settled.above;
  }
  if (answer == -2) return Double_Value_Expression::optimise(std::move(ptr));
  return optimise_lists_then_constant(std::move(this->list1_), std::move(this->list2_), answer);
}

template class List_Order_Value<Equal_Value, ORDER_EQ>;
template class List_Order_Value<Not_Equal_Value, ORDER_NE>;
template class List_Order_Value<Less_Value, ORDER_LT>;
template class List_Order_Value<Less_Equal_Value, ORDER_LE>;
template class List_Order_Value<Greater_Value, ORDER_GT>;
template class List_Order_Value<Greater_Equal_Value, ORDER_GE>;
template class List_Order_Value<Compare_Value, ORDER_CMP>;
template class List_Order_Value<Find_Diff_Value, ORDER_FIND>;
template class List_Order_Value<Rfind_Diff_Value, ORDER_RFIND>;

// ---- Dot product ----------------------------------------------------------------------------

int64_t Dot_Value::compute(std::vector<int64_t>& a, std::vector<int64_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  uint64_t total = 0;
  for (size_t k = 0; k < n; ++k) total += static_cast<uint64_t>(a[k]) * static_cast<uint64_t>(b[k]);
  return static_cast<int64_t>(total);
}

namespace {

// The exact range of n products of elements in the two ranges; the sum wraps, so the range
// holds for the wrapped value only when it stays within 64 bits.
Value_Range dot_range(const List_Expression& v, const List_Expression& w) {
  using main_wide::Wide;
  const size_t n = v.size();
  if (n == 0) return {0, 0};
  const Element_Range a(v), b(w);
  Wide lo = 0, hi = 0;
  main_wide::product_corners(a.lower_, a.upper_, b.lower_, b.upper_, lo, hi);
  if (lo < main_wide::WIDE_MIN || hi > main_wide::WIDE_MAX) return UNBOUNDED_RANGE;
  const Wide count = static_cast<Wide>(n);
  return main_wide::wrapped_range(lo * count, hi * count);
}

}  // namespace

int64_t Dot_Value::upper_bound() const { return dot_range(*list1_, *list2_).upper_; }

int64_t Dot_Value::lower_bound() const { return dot_range(*list1_, *list2_).lower_; }

// One element: the product of the elements. Every element of v known to be c: sum(w) * c after
// v; else every element of w known to be d: sum(v) * d, then w.
Expr_Ptr Dot_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list1_->size();
  if (n == 1 && list2_->size() == 1)
    return optimise_expression(
        make_node<Multiply_Expr>(make_node<First_Value>(std::move(list1_)), make_node<First_Value>(std::move(list2_))));
  if (n > 0) {
    const Element_Range v(*list1_), w(*list2_);
    if (v.known()) {
      return optimise_expression(make_node<List_Expr_Expr>(
          std::move(list1_), make_node<Multiply_Number_Expr>(make_node<Sum_Value>(std::move(list2_)), v.lower_)));
    }
    if (w.known()) {
      return optimise_expression(
          make_return_first(make_node<Multiply_Number_Expr>(make_node<Sum_Value>(std::move(list1_)), w.lower_),
                            make_node<Eval_Size_Value>(std::move(list2_))));
    }
  }
  return Double_Value_Expression::optimise(std::move(ptr));
}

// ---- Overlap --------------------------------------------------------------------------------

int64_t Overlap_Value::compute(std::vector<int64_t>& a, std::vector<int64_t>& b) { return overlap_count(a, b); }

int64_t Overlap_Value::upper_bound() const {
  return static_cast<int64_t>(std::min(list1_->size(), list2_->size()));
}

// A one-element list becomes a search for its element in the other (w first only when the lists
// may change places); lists known to hold one value each, or whose ranges are disjoint, give
// their overlap after both are evaluated.
Expr_Ptr Overlap_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t nv = list1_->size(), nw = list2_->size();
  if (nv == 0 || nw == 0) return Double_Value_Expression::optimise(std::move(ptr));
  if (nv == 1 && lists_may_exchange(*list1_, *list2_))
    return optimise_expression(make_node<Any_Eq_Value>(std::move(list2_), make_node<First_Value>(std::move(list1_))));
  if (nw == 1)
    return optimise_expression(make_node<Any_Eq_Value>(std::move(list1_), make_node<First_Value>(std::move(list2_))));
  const Element_Range v(*list1_), w(*list2_);
  if (v.known() && w.known()) {
    const int64_t common = v.lower_ == w.lower_ ? static_cast<int64_t>(std::min(nv, nw)) : 0;
    return optimise_lists_then_constant(std::move(list1_), std::move(list2_), common);
  }
  if (!ranges_disjoint(v, w)) return Double_Value_Expression::optimise(std::move(ptr));
  return optimise_lists_then_constant(std::move(list1_), std::move(list2_), 0);
}

// ---- Elements left after cancelling ---------------------------------------------------------

template <class Derived, bool backward>
int64_t Skip_Value<Derived, backward>::compute(std::vector<int64_t>& a, std::vector<int64_t>& b) {
  const size_t n = a.size();
  for (size_t k = 0; k < n; ++k) {
    const int64_t element = a[backward ? n - 1 - k : k];
    const auto match = std::find(b.begin(), b.end(), element);
    if (match == b.end()) return element;
    b.erase(match);
  }
  throw std::runtime_error(INVALID_LIST);
}

template <class Derived, bool backward>
int64_t Skip_Value<Derived, backward>::upper_bound() const {
  return window_upper_bound(*this->list1_, {0, this->list1_->size()});
}

template <class Derived, bool backward>
int64_t Skip_Value<Derived, backward>::lower_bound() const {
  return window_lower_bound(*this->list1_, {0, this->list1_->size()});
}

// Every element of v cancelled fails; that cannot happen when no element of w can equal one of
// v's (v holds at least one element then).
template <class Derived, bool backward>
Property_Word Skip_Value<Derived, backward>::flags() const {
  const Property_Word word = Two_List_Value<Derived>::flags();
  if (this->list1_->size() > 0 && this->list2_->size() > 0 &&
      ranges_disjoint(Element_Range(*this->list1_), Element_Range(*this->list2_)))
    return word;
  return word | FLAG_MAY_FAIL;
}

// Lists known to hold one value each: equal values cancel v wholly unless w is shorter; ranges
// that are disjoint cancel nothing, so v's first (last) element is the value, v and w still
// evaluated whole (xfirst and xlast keep v's other elements and their failures).
template <class Derived, bool backward>
Expr_Ptr Skip_Value<Derived, backward>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t nv = this->list1_->size(), nw = this->list2_->size();
  if (nv == 0 || nw == 0) return Double_Value_Expression::optimise(std::move(ptr));
  const Element_Range v(*this->list1_), w(*this->list2_);
  if (v.known() && w.known() && v.lower_ == w.lower_) {
    Expr_Ptr tail = nw < nv ? Expr_Ptr(make_node<Constant_Expr>(v.lower_)) : Expr_Ptr(make_node<Error_Expr>(INVALID_LIST));
    return optimise_lists_then(std::move(this->list1_), std::move(this->list2_), std::move(tail));
  }
  if (!ranges_disjoint(v, w)) return Double_Value_Expression::optimise(std::move(ptr));
  Expr_Ptr end;
  if constexpr (backward)
    end = make_node<Last_Full_Value>(std::move(this->list1_));
  else
    end = make_node<First_Full_Value>(std::move(this->list1_));
  return optimise_expression(make_return_first(std::move(end), make_node<Eval_Size_Value>(std::move(this->list2_))));
}

template class Skip_Value<Skip_First_Value, false>;
template class Skip_Value<Skip_Last_Value, true>;

// ---- Longest run with wild elements ---------------------------------------------------------

int64_t Wild_Run_Value::compute(std::vector<int64_t>& values, int64_t modulus) {
  const size_t n = values.size();
  if (n < 2) return static_cast<int64_t>(n);
  std::sort(values.begin(), values.end());
  const size_t wild = static_cast<size_t>(std::lower_bound(values.begin(), values.end(), 0) - values.begin());
  if (wild + 1 >= n) return static_cast<int64_t>(n);
  values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(wild));
  if (modulus > 0) {
    if (values.back() >= modulus) throw std::runtime_error(INVALID_LIST);
    if (values.front() == 0) values.push_back(modulus);
  }
  // The values are now 0 or more and sorted, so no difference below overflows; a run only grows
  // while its gaps fit into the wild elements.
  int64_t best = static_cast<int64_t>(wild) + 1;
  for (size_t s = 0; s + 1 < values.size(); ++s) {
    int64_t spare = static_cast<int64_t>(wild);
    for (size_t j = s + 1; j < values.size(); ++j) {
      if (values[j] == values[j - 1]) continue;
      const int64_t gap = values[j] - values[j - 1] - 1;
      if (spare < gap) break;
      spare -= gap;
      best = std::max(best, values[j] - values[s] + 1 + spare);
    }
  }
  return std::min(static_cast<int64_t>(n), best);
}

void Wild_Run_Value::reserve() {
  List_With_Value::reserve();
  reserve_values(scratch_, list_->size() + 1);
}

Property_Word Wild_Run_Value::flags() const {
  const Property_Word word = List_With_Value::flags();
  return expr_->upper_bound() > 0 ? word | FLAG_MAY_FAIL : word;
}

Property_Word Wild_Run_Value::static_flags() const { return List_With_Value::static_flags() | FLAG_MAY_FAIL; }
