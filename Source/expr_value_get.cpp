// Element access by an index: get and xget wrap it modulo the list's length, zget and xzget
// yield 0 outside the list; get~ and xget~ hold a position fixed before evaluation.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "expr_constant.h"
#include "expr_helpers.h"
#include "expr_list.h"
#include "expr_sequence.h"
#include "expr_value.h"
#include "messages.h"
#include "number_theory.h"
#include "optimise_entries.h"
#include "reserve_limit.h"

namespace {

// The index reduced modulo the list's length (which fails for a list without elements).
size_t wrapped_position(int64_t index, size_t n) {
  return static_cast<size_t>(checked_modulus(index, static_cast<int64_t>(n), INVALID_MODULUS));
}

bool in_range(int64_t index, size_t n) { return index >= 0 && static_cast<uint64_t>(index) < n; }

// The positions a wrapped index with bounds [lo, hi] reaches: one window, or two when the range
// wraps once. Computed in 128 bits, so index bounds at either end of the range do not overflow.
struct Reachable {
  List_Window first, second;
};

Reachable reachable_positions(int64_t lo, int64_t hi, size_t n) {
  const __int128 length = static_cast<__int128>(n);
  if (static_cast<__int128>(hi) - lo >= length - 1) return {{0, n}, {0, 0}};
  const size_t a = wrapped_position(lo, n), b = wrapped_position(hi, n);
  const __int128 block_lo = (static_cast<__int128>(lo) - a) / length;
  const __int128 block_hi = (static_cast<__int128>(hi) - b) / length;
  if (block_lo == block_hi) return {{a, b + 1}, {0, 0}};
  return {{a, n}, {0, b + 1}};
}

template <bool upper>
int64_t wrapped_bound(const Expression& index, const List_Expression& list) {
  const size_t n = list.size();
  if (n == 0) return upper ? INTEGER_BOUND : -INTEGER_BOUND;
  const Reachable r = reachable_positions(index.lower_bound(), index.upper_bound(), n);
  auto bound = [&](List_Window w) { return upper ? window_upper_bound(list, w) : window_lower_bound(list, w); };
  if (r.second.size() == 0) return bound(r.first);
  return upper ? std::max(bound(r.first), bound(r.second)) : std::min(bound(r.first), bound(r.second));
}

// Where an index that is not wrapped lies: never, always or sometimes within [0, n).
enum class Range_Test { never, always, sometimes };

Range_Test range_test(const Expression& index, size_t n) {
  const int64_t lo = index.lower_bound(), hi = index.upper_bound();
  if (hi < 0 || (lo >= 0 && static_cast<uint64_t>(lo) >= n)) return Range_Test::never;
  if (lo >= 0 && static_cast<uint64_t>(hi) < n) return Range_Test::always;
  return Range_Test::sometimes;
}

// The list's bound over the in-range positions, joined with 0 when the index may leave them.
template <bool upper>
int64_t nowrap_bound(const Expression& index, const List_Expression& list) {
  const size_t n = list.size();
  const Range_Test test = range_test(index, n);
  if (test == Range_Test::never) return 0;
  const uint64_t from = static_cast<uint64_t>(std::max<int64_t>(index.lower_bound(), 0));
  const uint64_t last = std::min<uint64_t>(static_cast<uint64_t>(index.upper_bound()), n - 1);
  const List_Window window{from, last + 1};
  const int64_t bound = upper ? window_upper_bound(list, window) : window_lower_bound(list, window);
  if (test == Range_Test::always) return bound;
  return upper ? std::max<int64_t>(bound, 0) : std::min<int64_t>(bound, 0);
}

// The list's one value over [0, n) when its bounds meet, else nothing.
bool known_value(const List_Expression& list, int64_t& value) {
  const size_t n = list.size();
  if (n == 0) return false;
  value = list.lower_bound(0, n);
  return value == list.upper_bound(0, n);
}

// (i ; X), optimised.
Expr_Ptr optimise_index_then(Expr_Ptr index, Expr_Ptr value) {
  return optimise_expression(make_node<Expr_Expr>(std::move(index), std::move(value)));
}

Expr_Ptr optimise_index_then_constant(Expr_Ptr index, int64_t value) {
  return optimise_index_then(std::move(index), make_node<Constant_Expr>(value));
}

// (i ; (L ; k)), optimised.
Expr_Ptr optimise_index_list_then_constant(Expr_Ptr index, List_Ptr list, int64_t value) {
  return optimise_index_then(std::move(index),
                             make_node<List_Expr_Expr>(std::move(list), make_node<Constant_Expr>(value)));
}

// What the sequence (i ; L) must keep when the node's value is not used.
Any_Expression side_effects_of_index_and_list(Expr_Ptr index, List_Ptr list) {
  return ::side_effects(List_Ptr(make_node<Expr_List_Expr>(std::move(index), std::move(list))));
}

// The index's single value when its bounds meet.
bool known_index(const Expression& index, int64_t& value) {
  value = index.lower_bound();
  return value == index.upper_bound();
}

}  // namespace

std::ostream& print_index_call(std::ostream& out, const char* name, const Expression& index,
                               const List_Expression& list) {
  out << name << '(';
  index.print(out) << ',';
  return list.print(out) << ')';
}

int64_t index_bound(bool upper, bool wraps, const Expression& index, const List_Expression& list) {
  if (wraps) return upper ? wrapped_bound<true>(index, list) : wrapped_bound<false>(index, list);
  return upper ? nowrap_bound<true>(index, list) : nowrap_bound<false>(index, list);
}

std::ostream& print_fixed_number_call(std::ostream& out, const char* name, int64_t number,
                                      const List_Expression& list) {
  const std::string opening = std::string(name) + "(";
  print_typed_operand(out, Print_Item(opening.c_str(), true));
  out << number << ',';
  return list.print(out) << ')';
}

template <class Derived>
int64_t Fixed_Position_Value<Derived>::checked_position(int64_t position, size_t n) {
  return static_cast<int64_t>(wrapped_position(position, n));
}

template class Fixed_Position_Value<Get_Number_Value>;
template class Fixed_Position_Value<Full_Get_Number_Value>;

// ---- get --------------------------------------------------------------------------------------

int64_t Get_Value::evaluate() {
  const size_t m = wrapped_position(expr_->evaluate(), list_->size());
  return scratch_.fill(*list_, {m, m + 1}).front();
}

int64_t Get_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const size_t m = wrapped_position(expr_->evaluate_exact(iteration, number), list_->size());
  return scratch_.fill_exact(*list_, {m, m + 1}, {0, list_->size()}, iteration, number).front();
}

bool Get_Value::never_returns() const { return expr_->never_returns() || list_->never_returns(list_->size() == 1); }

Any_Expression Get_Value::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (list_->size() == 1) return side_effects_of_index_and_list(std::move(expr_), std::move(list_));
  return Any_Expression(std::move(ptr));
}

Expr_Ptr Get_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
  if (n == 1) return optimise_index_then(std::move(expr_), make_node<First_Value>(std::move(list_)));
  int64_t value = 0;
  if (known_index(*expr_, value))
    return optimise_index_then(std::move(expr_), make_node<Get_Number_Value>(std::move(list_), value));
  if (known_value(*list_, value) && !list_may_have_effects(*list_))
    return optimise_index_then_constant(std::move(expr_), value);
  return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
}

// ---- xget -------------------------------------------------------------------------------------

int64_t Full_Get_Value::evaluate() {
  const size_t n = list_->size();
  const size_t m = wrapped_position(expr_->evaluate(), n);
  return scratch_.fill(*list_, {0, n})[m];
}

int64_t Full_Get_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const size_t n = list_->size();
  const size_t m = wrapped_position(expr_->evaluate_exact(iteration, number), n);
  return scratch_.fill_exact(*list_, {0, n}, {0, n}, iteration, number)[m];
}

Any_Expression Full_Get_Value::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return side_effects_of_index_and_list(std::move(expr_), std::move(list_));
}

Expr_Ptr Full_Get_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
  if (n == 1) return optimise_index_then(std::move(expr_), make_node<First_Value>(std::move(list_)));
  if (!list_may_have_effects(*list_))
    return optimise_expression(make_node<Get_Value>(std::move(expr_), std::move(list_)));
  int64_t value = 0;
  if (known_index(*expr_, value))
    return optimise_index_then(std::move(expr_), make_node<Full_Get_Number_Value>(std::move(list_), value));
  if (known_value(*list_, value)) return optimise_index_list_then_constant(std::move(expr_), std::move(list_), value);
  return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
}

// ---- zget -------------------------------------------------------------------------------------

int64_t Nowrap_Get_Value::evaluate() {
  const int64_t x = expr_->evaluate();
  if (!in_range(x, list_->size())) return 0;
  const size_t m = static_cast<size_t>(x);
  return scratch_.fill(*list_, {m, m + 1}).front();
}

void skip_list_outcomes(List_Expression& list, int64_t& iteration, int64_t& number) {
  const int64_t outcomes = list.count_outcomes(0, list.size(), number, false);
  iteration /= outcomes;
}

// Out of range the list is not evaluated, but the digits of its outcomes are consumed all the
// same.
int64_t Nowrap_Get_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const int64_t x = expr_->evaluate_exact(iteration, number);
  const size_t n = list_->size();
  if (!in_range(x, n)) {
    skip_list_outcomes(*list_, iteration, number);
    return 0;
  }
  const size_t m = static_cast<size_t>(x);
  return scratch_.fill_exact(*list_, {m, m + 1}, {0, n}, iteration, number).front();
}

Expr_Ptr Nowrap_Get_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
  const Range_Test test = range_test(*expr_, n);
  if (test == Range_Test::never) return optimise_index_then_constant(std::move(expr_), 0);
  int64_t value = 0;
  if (known_index(*expr_, value))
    return optimise_index_then(std::move(expr_), make_node<Get_Number_Value>(std::move(list_), value));
  if (test == Range_Test::always) {
    if (known_value(*list_, value) && !list_may_have_effects(*list_))
      return optimise_index_then_constant(std::move(expr_), value);
    if (n == 1) return optimise_index_then(std::move(expr_), make_node<First_Value>(std::move(list_)));
    return optimise_expression(make_node<Get_Value>(std::move(expr_), std::move(list_)));
  }
  return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
}

// ---- xzget ------------------------------------------------------------------------------------

int64_t Full_Nowrap_Get_Value::evaluate() {
  const size_t n = list_->size();
  const int64_t x = expr_->evaluate();
  const std::vector<int64_t>& values = scratch_.fill(*list_, {0, n});
  return in_range(x, n) ? values[static_cast<size_t>(x)] : 0;
}

int64_t Full_Nowrap_Get_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const size_t n = list_->size();
  const int64_t x = expr_->evaluate_exact(iteration, number);
  const std::vector<int64_t>& values = scratch_.fill_exact(*list_, {0, n}, {0, n}, iteration, number);
  return in_range(x, n) ? values[static_cast<size_t>(x)] : 0;
}

Any_Expression Full_Nowrap_Get_Value::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return side_effects_of_index_and_list(std::move(expr_), std::move(list_));
}

Expr_Ptr Full_Nowrap_Get_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
  if (!list_may_have_effects(*list_))
    return optimise_expression(make_node<Nowrap_Get_Value>(std::move(expr_), std::move(list_)));
  const Range_Test test = range_test(*expr_, n);
  if (test == Range_Test::never) return optimise_index_list_then_constant(std::move(expr_), std::move(list_), 0);
  int64_t value = 0;
  if (known_index(*expr_, value))
    return optimise_index_then(std::move(expr_), make_node<Full_Get_Number_Value>(std::move(list_), value));
  if (test == Range_Test::always) {
    if (n == 1) return optimise_index_then(std::move(expr_), make_node<First_Full_Value>(std::move(list_)));
    return optimise_expression(make_node<Full_Get_Value>(std::move(expr_), std::move(list_)));
  }
  return Expr_Mixed_Value_Expression::optimise(std::move(ptr));
}

// ---- get~ -------------------------------------------------------------------------------------

namespace {

// The fixed position's element; a list without elements has none.
int64_t element_at(const std::vector<int64_t>& values, size_t k) {
  if (k >= values.size()) throw_arithmetic_error(INVALID_MODULUS);
  return values[k];
}

}  // namespace

int64_t Get_Number_Value::evaluate() {
  const List_Window w = element();
  return element_at(scratch_.fill(*list_, w), 0);
}

int64_t Get_Number_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const List_Window w = element();
  return element_at(scratch_.fill_exact(*list_, w, w, iteration, number), 0);
}

int64_t Get_Number_Value::count_outcomes(int64_t& capacity, bool elementary) {
  const List_Window w = element();
  return list_->count_outcomes(w.from_, w.to_, capacity, elementary);
}

void Get_Number_Value::prepare_exact(int64_t& iteration, int64_t& number) {
  const List_Window w = element();
  list_->prepare_exact(w.from_, w.to_, iteration, number);
}

void Get_Number_Value::reserve() {
  const List_Window w = element();
  list_->reserve(w.from_, w.to_);
  scratch_.reserve(1);
}

Any_Expression Get_Number_Value::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (list_->size() == 1) return ::side_effects(std::move(list_));
  return Any_Expression(std::move(ptr));
}

Expr_Ptr Get_Number_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Number_Single_Value_Expression::optimise(std::move(ptr));
  if (n == 1) return optimise_first_of(std::move(list_));
  int64_t value = 0;
  if (known_value(*list_, value) && !list_may_have_effects(*list_))
    return optimise_expression(make_node<Constant_Expr>(value));
  reduce_position();
  if (number_ == 0) return optimise_first_of(std::move(list_));
  if (static_cast<size_t>(number_) == n - 1) return optimise_expression(make_node<Last_Value>(std::move(list_)));
  return Number_Single_Value_Expression::optimise(std::move(ptr));
}

// ---- xget~ ------------------------------------------------------------------------------------

int64_t Full_Get_Number_Value::evaluate() {
  return element_at(scratch_.fill(*list_, {0, list_->size()}), static_cast<size_t>(number_));
}

int64_t Full_Get_Number_Value::evaluate_exact(int64_t& iteration, int64_t& number) {
  const List_Window whole{0, list_->size()};
  return element_at(scratch_.fill_exact(*list_, whole, whole, iteration, number), static_cast<size_t>(number_));
}

void Full_Get_Number_Value::reserve() {
  list_->reserve(0, list_->size());
  reserve_values(scratch_, list_->size());
}

Expr_Ptr Full_Get_Number_Value::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  if (n == 0) return Number_Single_Value_Expression::optimise(std::move(ptr));
  if (n == 1) return optimise_first_of(std::move(list_));
  if (!list_may_have_effects(*list_))
    return optimise_expression(make_node<Get_Number_Value>(std::move(list_), number_));
  int64_t value = 0;
  if (known_value(*list_, value)) return optimise_list_then_constant(std::move(list_), value);
  reduce_position();
  if (number_ == 0) return optimise_expression(make_node<First_Full_Value>(std::move(list_)));
  if (static_cast<size_t>(number_) == n - 1)
    return optimise_expression(make_node<Last_Full_Value>(std::move(list_)));
  return Number_Single_Value_Expression::optimise(std::move(ptr));
}
