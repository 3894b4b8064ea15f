// Progressions, recurrences and the weights of binomial and hypergeometric counts: evaluation
// by window, exact mode, bounds, lengths, printing, rewrites and state records.
#include "expr_list_progressions.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "combinations.h"
#include "combinatorics.h"
#include "expr_helpers.h"
#include "expr_list.h"
#include "expr_sequence.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "kernels_list.h"
#include "messages.h"
#include "optimise_entries.h"
#include "state.h"

namespace {

constexpr const char* INVALID_GEOMETRIC = "Invalid geometric list.";

// ---- Bounds of a + d*k, which wraps in 64 bits ----

// The value a bound stands for in exact arithmetic: a lower bound of "no bound" admits the most
// negative value.
__int128 exact_lower(int64_t lower) { return lower == -INTEGER_BOUND ? -static_cast<__int128>(INTEGER_BOUND) - 1 : lower; }

// Bounds of a + d*k for a, d within their bounds and k in [k_first, k_last]: the extremes lie at
// the corners. When a corner leaves 64 bits the terms wrap and nothing is known.
std::pair<int64_t, int64_t> arithmetic_bounds(const Expression& a, const Expression& d, __int128 k_first,
                                              __int128 k_last) {
  const __int128 as[] = {exact_lower(a.lower_bound()), a.upper_bound()};
  const __int128 ds[] = {exact_lower(d.lower_bound()), d.upper_bound()};
  const __int128 ks[] = {k_first, k_last};
  __int128 lowest = as[0] + ds[0] * ks[0];
  __int128 highest = lowest;
  for (const __int128 x : as)
    for (const __int128 y : ds)
      for (const __int128 k : ks) {
        lowest = std::min(lowest, x + y * k);
        highest = std::max(highest, x + y * k);
      }
  const __int128 most_negative = -static_cast<__int128>(INTEGER_BOUND) - 1;
  if (lowest < most_negative || highest > INTEGER_BOUND) return {-INTEGER_BOUND, INTEGER_BOUND};
  return {lowest == most_negative ? -INTEGER_BOUND : static_cast<int64_t>(lowest), static_cast<int64_t>(highest)};
}

// The positions [from, to) of a window as exponents or multipliers; an empty window stands for
// its first position.
int64_t last_position(size_t from, size_t to) { return static_cast<int64_t>(to > from ? to - 1 : from); }

// ---- Bounds of a*r^j ----

// The range of r^j over r in [r_low, r_high]: odd powers keep the order, even powers are least
// at 0 when the range holds it.
std::pair<int64_t, int64_t> power_range(int64_t r_low, int64_t r_high, int64_t j) {
  const int64_t at_low = power_with_infinity(r_low, j);
  const int64_t at_high = power_with_infinity(r_high, j);
  if (j == 0) return {1, 1};
  if (j % 2 == 1) return {at_low, at_high};
  if (r_low <= 0 && r_high >= 0) return {0, std::max(at_low, at_high)};
  return {std::min(at_low, at_high), std::max(at_low, at_high)};
}

// The smallest and largest exponents of each parity in [first, end), where a*r^j takes its
// extremes; f is called with each.
template <class F>
void for_extreme_exponents(int64_t first, int64_t end, F&& f) {
  f(first);
  if (first + 1 < end) f(end - 1);
  if (first + 2 < end) f(first + 1);
  if (first + 3 < end) f(end - 2);
}

template <bool Upper>
int64_t geometric_bound(int64_t a_low, int64_t a_high, int64_t r_low, int64_t r_high, int64_t first, int64_t end) {
  int64_t result = Upper ? -INTEGER_BOUND : INTEGER_BOUND;
  for_extreme_exponents(first, end, [&](int64_t j) {
    const auto [p_low, p_high] = power_range(r_low, r_high, j);
    for (const int64_t a : {a_low, a_high})
      for (const int64_t p : {p_low, p_high}) {
        const int64_t corner = multiply_with_infinity(a, p);
        result = Upper ? std::max(result, corner) : std::min(result, corner);
      }
  });
  return result;
}

// Whether every term a*r^j of the exponents [first, end), and the power r^first that gives the
// first one, certainly fits in 64 bits.
bool geometric_terms_fit(const Expression& a, const Expression& r, int64_t first, int64_t end) {
  const int64_t a_low = a.lower_bound(), a_high = a.upper_bound();
  const int64_t r_low = r.lower_bound(), r_high = r.upper_bound();
  const int64_t r_size =
      static_cast<int64_t>(std::min<uint64_t>(std::max(magnitude(r_low), magnitude(r_high)), INTEGER_BOUND));
  return power_with_infinity(r_size, first) < INTEGER_BOUND &&
         geometric_upper_bound(a_low, a_high, r_low, r_high, first, end) < INTEGER_BOUND &&
         geometric_lower_bound(a_low, a_high, r_low, r_high, first, end) > -INTEGER_BOUND;
}

}  // namespace

int64_t geometric_upper_bound(int64_t a_low, int64_t a_high, int64_t r_low, int64_t r_high, int64_t first, int64_t end) {
  return geometric_bound<true>(a_low, a_high, r_low, r_high, first, end);
}

int64_t geometric_lower_bound(int64_t a_low, int64_t a_high, int64_t r_low, int64_t r_high, int64_t first, int64_t end) {
  return geometric_bound<false>(a_low, a_high, r_low, r_high, first, end);
}

// ---------------------------------------------------------------------------------------------
// arithmetic, rarithmetic, geometric, rgeometric.

namespace {

// The exponents (or multipliers) [first, end) of the window [from, to) of a progression of n
// terms, counted from its start or, reversed, from its end; an empty window stands for its
// first position.
template <bool Reversed>
std::pair<int64_t, int64_t> window_exponents(int64_t n, size_t from, size_t to) {
  n = std::max<int64_t>(n, 0);  // a length still open
  const int64_t first = static_cast<int64_t>(from);
  const int64_t last = last_position(from, to);
  if (Reversed) return {n - 1 - last, n - first};
  return {first, last + 1};
}

}  // namespace

template <class D, bool Reversed>
void Arithmetic_Progression<D, Reversed>::append(int64_t n, int64_t a, int64_t d, std::vector<int64_t>& out,
                                                 size_t from, size_t to) {
  // The first element of the window, then one step each.
  const int64_t j = Reversed ? wrap_add(wrap_add(n, -1), -static_cast<int64_t>(from)) : static_cast<int64_t>(from);
  const int64_t step = Reversed ? wrapping_negate(d) : d;
  int64_t v = wrap_add(a, wrap_multiply(d, j));
  for (size_t k = from; k < to; ++k) {
    out.push_back(v);
    v = wrap_add(v, step);
  }
}

template <class D, bool Reversed>
bool Arithmetic_Progression<D, Reversed>::is_uniform() const {
  return this->number_ == 1 || (this->expr2_->lower_bound() == 0 && this->expr2_->upper_bound() == 0);
}

template <class D, bool Reversed>
int64_t Arithmetic_Progression<D, Reversed>::upper_bound(size_t from, size_t to) const {
  const auto [first, end] = window_exponents<Reversed>(this->number_, from, to);
  return arithmetic_bounds(*this->expr1_, *this->expr2_, first, end - 1).second;
}

template <class D, bool Reversed>
int64_t Arithmetic_Progression<D, Reversed>::lower_bound(size_t from, size_t to) const {
  const auto [first, end] = window_exponents<Reversed>(this->number_, from, to);
  return arithmetic_bounds(*this->expr1_, *this->expr2_, first, end - 1).first;
}

template <class D, bool Reversed>
Any_Expression Arithmetic_Progression<D, Reversed>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(Expr_Ptr(make_node<Expr_Expr>(std::move(this->expr1_), std::move(this->expr2_))));
}

template class Arithmetic_Progression<Arithmetic_List, false>;
template class Arithmetic_Progression<Rarithmetic_List, true>;

template <class D, bool Reversed>
void Geometric_Progression<D, Reversed>::append(int64_t n, int64_t a, int64_t r, std::vector<int64_t>& out,
                                                size_t from, size_t to) {
  if (from >= to) return;
  // The term of the window's least exponent, then one multiplication for each further term;
  // reversed, the window is filled from its last position down.
  const int64_t least = Reversed ? wrap_add(n, -static_cast<int64_t>(to)) : static_cast<int64_t>(from);
  int64_t v = checked_multiply(a, checked_power(r, least, INVALID_GEOMETRIC), INVALID_GEOMETRIC);
  const size_t start = out.size();
  out.resize(start + (to - from));
  for (size_t i = 0; i < to - from; ++i) {
    out[Reversed ? out.size() - 1 - i : start + i] = v;
    if (i + 1 < to - from) v = checked_multiply(v, r, INVALID_GEOMETRIC);
  }
}

template <class D, bool Reversed>
bool Geometric_Progression<D, Reversed>::is_uniform() const {
  return this->number_ == 1 || (this->expr1_->lower_bound() == 0 && this->expr1_->upper_bound() == 0) ||
         (this->expr2_->lower_bound() == 1 && this->expr2_->upper_bound() == 1);
}

template <class D, bool Reversed>
int64_t Geometric_Progression<D, Reversed>::upper_bound(size_t from, size_t to) const {
  const auto [first, end] = window_exponents<Reversed>(this->number_, from, to);
  return geometric_upper_bound(this->expr1_->lower_bound(), this->expr1_->upper_bound(), this->expr2_->lower_bound(),
                               this->expr2_->upper_bound(), first, end);
}

template <class D, bool Reversed>
int64_t Geometric_Progression<D, Reversed>::lower_bound(size_t from, size_t to) const {
  const auto [first, end] = window_exponents<Reversed>(this->number_, from, to);
  return geometric_lower_bound(this->expr1_->lower_bound(), this->expr1_->upper_bound(), this->expr2_->lower_bound(),
                               this->expr2_->upper_bound(), first, end);
}

template <class D, bool Reversed>
Property_Word Geometric_Progression<D, Reversed>::flags(size_t from, size_t to) const {
  const auto [first, end] = window_exponents<Reversed>(this->number_, from, to);
  const bool fits = geometric_terms_fit(*this->expr1_, *this->expr2_, first, end);
  return Two_Integer_List<D>::flags(from, to) | (fits ? 0 : FLAG_MAY_FAIL);
}

template <class D, bool Reversed>
Property_Word Geometric_Progression<D, Reversed>::static_flags() const {
  return Two_Integer_List<D>::static_flags() | FLAG_MAY_FAIL;
}

template class Geometric_Progression<Geometric_List, false>;
template class Geometric_Progression<Rgeometric_List, true>;

// ---------------------------------------------------------------------------------------------
// binom_dist, hyper_dist.

void append_binomial_weights(int64_t n, int64_t p, int64_t q, std::vector<int64_t>& out, size_t from, size_t to) {
  if (from >= to) return;
  const uint64_t draws = static_cast<uint64_t>(n);
  if (p == 0) {
    // Only element 0 can be other than 0.
    if (from == 0) out.push_back(checked_power_natural(q, draws, INVALID_DISTRIBUTION));
    out.resize(out.size() + (to - std::max<size_t>(from, 1)), 0);
    return;
  }
  if (q == 0) {
    // Only element N can be other than 0.
    out.resize(out.size() + (to - from), 0);
    if (to == draws + 1) out.back() = checked_power_natural(p, draws, INVALID_DISTRIBUTION);
    return;
  }
  const int64_t powers = checked_multiply(checked_power_natural(p, from, INVALID_DISTRIBUTION),
                                          checked_power_natural(q, draws - from, INVALID_DISTRIBUTION),
                                          INVALID_DISTRIBUTION);
  int64_t w = checked_multiply(count_combinations_unsigned(draws, from, INVALID_DISTRIBUTION), powers,
                               INVALID_DISTRIBUTION);
  out.push_back(w);
  for (size_t k = from; k + 1 < to; ++k) {
    // From C(N, k) p^k q^(N-k) to C(N, k+1) p^(k+1) q^(N-k-1); every division is exact.
    w /= q;
    w = checked_multiply(w, p, INVALID_DISTRIBUTION);
    w = checked_multiply(w, static_cast<int64_t>(draws - k), INVALID_MULTIPLICATION);
    w /= static_cast<int64_t>(k + 1);
    out.push_back(w);
  }
}

void append_hypergeometric_weights(int64_t n, int64_t m, int64_t draws, std::vector<int64_t>& out, size_t from,
                                   size_t to) {
  if (m < n || m < 0 || static_cast<uint64_t>(draws) > static_cast<uint64_t>(m)) fail(INVALID_DISTRIBUTION);
  const uint64_t failures = static_cast<uint64_t>(m - n);
  const size_t end = out.size() + (to - from);
  if (draws == 0) {
    if (from == 0 && to > 0) out.push_back(1);
    out.resize(end, 0);
    return;
  }
  // k successes need draws - k <= failures: below that no element is possible.
  const uint64_t u_draws = static_cast<uint64_t>(draws);
  const size_t least = u_draws > failures ? static_cast<size_t>(u_draws - failures) : 0;
  const size_t first = std::min(std::max(from, least), to);
  out.resize(out.size() + (first - from), 0);
  const size_t last = std::min(static_cast<size_t>(u_draws) + 1, to);
  for (size_t k = first; k < last; ++k)
    out.push_back(checked_multiply(count_combinations_unsigned(static_cast<uint64_t>(n), k, INVALID_DISTRIBUTION),
                                   count_combinations_unsigned(failures, u_draws - k, INVALID_DISTRIBUTION),
                                   INVALID_MULTIPLICATION));
  out.resize(end, 0);
}

void Binomial_List::append(int64_t n, int64_t p, int64_t q, std::vector<int64_t>& out, size_t from, size_t to) {
  append_binomial_weights(n, p, q, out, from, to);
}

void Hypergeometric_List::append(int64_t n, int64_t m, int64_t draws, std::vector<int64_t>& out, size_t from,
                                 size_t to) {
  append_hypergeometric_weights(n, m, draws, out, from, to);
}

template <class D>
size_t Weights_List<D>::size() const {
  const int64_t n = this->number_;
  return n >= 0 && n < INTEGER_BOUND ? static_cast<size_t>(n) + 1 : 0;
}

// N + 1 elements, N never open: a negative N, or one whose N + 1 is no list length, fails.
template <class D>
void Weights_List<D>::check_length(size_t length, bool required) {
  const int64_t n = this->number_;
  if (n < 0 || static_cast<uint64_t>(n) >= std::vector<int64_t>().max_size()) fail(INVALID_LIST_LENGTH);
  if (length != 0 && length != static_cast<size_t>(n) + 1) fail(INVALID_LIST_LENGTH);
  this->expr1_->check_length(required);
  this->expr2_->check_length(required);
}

template <class D>
Property_Word Weights_List<D>::flags(size_t from, size_t to) const {
  return Two_Integer_List<D>::flags(from, to) | FLAG_MAY_FAIL;
}

template <class D>
Property_Word Weights_List<D>::static_flags() const {
  return Two_Integer_List<D>::static_flags() | FLAG_MAY_FAIL;
}

template class Weights_List<Binomial_List>;
template class Weights_List<Hypergeometric_List>;

// ---------------------------------------------------------------------------------------------
// recurrence. A window inside the start terms reads v only; any other reads v and w whole and
// computes every term up to its end.

void Recurrence_List::reserve(size_t, size_t to) {
  const size_t k = start_terms();
  list1_->reserve(0, k);
  list2_->reserve(0, k);
  expr_->reserve();
  terms_.reserve(std::max(to, k));
  coefficients_.reserve(k);
}

bool Recurrence_List::always_evaluates(size_t index) const {
  return index == 0 || number_ > static_cast<int64_t>(std::min<size_t>(start_terms(), INTEGER_BOUND));
}

void Recurrence_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t k = start_terms();
  if (to <= k) return list1_->evaluate(out, from, to);
  coefficients_.clear();
  if (from > 0) {
    terms_.clear();
    list1_->evaluate(terms_, 0, k);
    list2_->evaluate(coefficients_, 0, k);
    const int64_t constant = expr_->evaluate();
    evaluate_recurrence(terms_, coefficients_, constant, to);
    out.insert(out.end(), terms_.begin() + static_cast<std::ptrdiff_t>(from), terms_.begin() + static_cast<std::ptrdiff_t>(to));
    return;
  }
  const size_t start = out.size();
  list1_->evaluate(out, 0, k);
  list2_->evaluate(coefficients_, 0, k);
  const int64_t constant = expr_->evaluate();
  evaluate_recurrence(out, coefficients_, constant, start + to);
}

void Recurrence_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                     size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t k = start_terms();
  if (outcome_to <= k) return list1_->evaluate_exact(out, from, to, outcome_from, outcome_to, iteration, number);
  if (to <= k) {
    // The count covered v over [0, k), w and e: w's and e's outcomes are consumed unevaluated.
    list1_->evaluate_exact(out, from, to, 0, k, iteration, number);
    iteration /= list2_->count_outcomes(0, k, number, false);
    iteration /= expr_->count_outcomes(number, false);
    return;
  }
  coefficients_.clear();
  std::vector<int64_t>& terms = from > 0 ? terms_ : out;
  if (from > 0) terms_.clear();
  const size_t start = terms.size();
  list1_->evaluate_exact(terms, 0, k, 0, k, iteration, number);
  list2_->evaluate_exact(coefficients_, 0, k, 0, k, iteration, number);
  const int64_t constant = expr_->evaluate_exact(iteration, number);
  evaluate_recurrence(terms, coefficients_, constant, start + to);
  if (from > 0)
    out.insert(out.end(), terms_.begin() + static_cast<std::ptrdiff_t>(from), terms_.begin() + static_cast<std::ptrdiff_t>(to));
}

int64_t Recurrence_List::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  const size_t k = start_terms();
  if (to <= k) return list1_->count_outcomes(from, to, capacity, elementary);
  int64_t count = list1_->count_outcomes(0, k, capacity, elementary);
  count = checked_multiply(count, list2_->count_outcomes(0, k, capacity, elementary), TOO_LARGE);
  return checked_multiply(count, expr_->count_outcomes(capacity, elementary), TOO_LARGE);
}

void Recurrence_List::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  const size_t k = start_terms();
  if (to <= k) return list1_->prepare_exact(from, to, iteration, number);
  list1_->prepare_exact(0, k, iteration, number);
  list2_->prepare_exact(0, k, iteration, number);
  expr_->prepare_exact(iteration, number);
}

// Read whole, the list reads v whole only when N reaches the start terms, and w and e only
// when it goes beyond them; read in part, it may read a window of v alone.
bool Recurrence_List::never_returns(bool whole) const {
  const bool reaches_start_terms = number_ >= 0 && static_cast<uint64_t>(number_) >= start_terms();
  if (list1_->never_returns(whole && reaches_start_terms)) return true;
  if (!whole || !always_evaluates(1)) return false;
  return list2_->never_returns(true) || expr_->never_returns();
}

// Terms beyond the start terms may leave 64 bits.
Property_Word Recurrence_List::flags(size_t from, size_t to) const {
  const size_t k = start_terms();
  if (to < k) return list1_->flags(from, to);
  return list1_->flags(0, k) | list2_->flags(0, k) | expr_->flags() | (to > k ? FLAG_MAY_FAIL : 0);
}

Property_Word Recurrence_List::static_flags() const {
  return Node_Of::static_flags() | (always_evaluates(1) ? FLAG_MAY_FAIL : 0);
}

void Recurrence_List::check_length(size_t, bool required) {
  if (number_ < 0) fail(INVALID_LIST_LENGTH);
  list1_->check_length(0, false);
  list2_->check_length(list1_->size(), required);
  if (required) list1_->check_length(list2_->size(), true);
  expr_->check_length(required);
}

std::ostream& Recurrence_List::print(std::ostream& out) const {
  out << state_name;
  print_number_operand(out, number_);
  out << '(';
  list1_->print(out) << ',';
  list2_->print(out) << ',';
  return expr_->print(out) << ')';
}

// A recurrence that computes terms may fail, so it keeps itself; one that only gives start terms
// keeps what v must still do.
Any_Expression Recurrence_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (always_evaluates(1)) return List_Expression::side_effects(std::move(ptr));
  return ::side_effects(std::move(list1_));
}

List_Ptr Recurrence_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t k = start_terms();
  if (number_ >= 0 && static_cast<uint64_t>(number_) < k)
    return optimise_list_expression(make_node<Head_List>(std::move(list1_), number_));
  if (number_ >= 0 && static_cast<uint64_t>(number_) == k) return std::move(list1_);
  return optimise_ndsl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// State records.

namespace {

template <class Node>
List_Ptr read_progression_record(std::istream& in) {
  const int64_t number = read_integer(in);
  Expr_Ptr first = read_state_expression(in);
  Expr_Ptr second = read_state_expression(in);
  return make_node<Node>(std::move(first), std::move(second), number);
}

List_Ptr read_recurrence_record(std::istream& in) {
  const int64_t number = read_integer(in);
  List_Ptr start = read_state_list_expression(in);
  List_Ptr coefficients = read_state_list_expression(in);
  Expr_Ptr constant = read_state_expression(in);
  return make_node<Recurrence_List>(std::move(start), std::move(coefficients), std::move(constant), number);
}

}  // namespace

void register_list_progression_state_readers() {
  register_list_reader(Arithmetic_List::state_name, read_progression_record<Arithmetic_List>);
  register_list_reader(Rarithmetic_List::state_name, read_progression_record<Rarithmetic_List>);
  register_list_reader(Geometric_List::state_name, read_progression_record<Geometric_List>);
  register_list_reader(Rgeometric_List::state_name, read_progression_record<Rgeometric_List>);
  register_list_reader(Recurrence_List::state_name, read_recurrence_record);
  register_list_reader(Binomial_List::state_name, read_progression_record<Binomial_List>);
  register_list_reader(Hypergeometric_List::state_name, read_progression_record<Hypergeometric_List>);
}
