// Indicator, digit, prime and factor lists: evaluation by window, exact mode, bounds, lengths,
// printing, rewrites and state records.
#include "expr_list_numbers.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "combinations.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_helpers.h"
#include "expr_list.h"
#include "expr_list_progressions.h"
#include "expr_main.h"
#include "expr_main_functions.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "kernels.h"
#include "messages.h"
#include "number_theory.h"
#include "optimise_entries.h"
#include "reserve_limit.h"
#include "state.h"

namespace {

constexpr const char* INVALID_WIDTH = "Invalid width.";
constexpr const char* INVALID_BASE = "Invalid base.";
// Below this no list of primes after x reaches the end of 64-bit values: the longest list has
// fewer than 300,000 primes and prime gaps below 2^63 are below 1,600.
constexpr int64_t SAFE_PRIME_START = 4611686018427387904;
// The largest prime below 2^63.
constexpr int64_t LARGEST_PRIME = 9223372036854775783;
// The last prime the prime table may hold (at position max_prime_index()).
constexpr int64_t LAST_TABLE_PRIME = 4194301;

void append_zero_window(std::vector<int64_t>& out, size_t from, size_t to) { out.insert(out.end(), to - from, 0); }

// Appends 1s at the positions [first, last) of the window [from, to) and 0s elsewhere.
void append_ones_between(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last) {
  first = std::clamp(first, from, to);
  last = std::clamp(last, first, to);
  out.insert(out.end(), first - from, 0);
  out.insert(out.end(), last - first, 1);
  out.insert(out.end(), to - last, 0);
}

// x clamped to [from, to] as a position.
size_t clamped_position(int64_t x, size_t from, size_t to) {
  if (x <= 0) return from;
  return std::clamp(static_cast<size_t>(x), from, to);
}

// The longest constant list a rewrite builds: a longer list may be read only in windows, and
// building it whole would fail where evaluation does not.
constexpr int64_t LONGEST_REWRITTEN_LIST = 65536;

List_Ptr then_constant_copies(Expr_Ptr x, int64_t n, int64_t value) {
  return optimise_list_expression(
      make_node<Expr_List_Expr>(std::move(x), make_filled_constant_list_size(static_cast<uint64_t>(n), value)));
}

// The prime after p (p >= 2), by testing successive odd candidates.
int64_t prime_after(int64_t p) {
  if (p >= LARGEST_PRIME) throw std::runtime_error(INVALID_NUMBER);
  if (p < 2) return 2;
  int64_t c = p % 2 == 0 ? p + 1 : p + 2;
  while (!is_prime(c)) c += 2;
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What the one-operand lists share.

template <class D>
void Indicator_List<D>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const int64_t x = this->expr_->evaluate();
  D::append(this->number_, x, out, from, to);
}

template <class D>
void Indicator_List<D>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                       int64_t& iteration, int64_t& number) {
  const int64_t x = this->expr_->evaluate_exact(iteration, number);
  D::append(this->number_, x, out, from, to);
}

template <class D>
void Indicator_List<D>::check_length(size_t length, bool required) {
  merge_list_length(this->number_, length, required, false);
  this->expr_->check_length(required);
}

template <class D>
std::ostream& Indicator_List<D>::print(std::ostream& out) const {
  out << D::state_name;
  print_number_operand(out, this->number_);
  out << '(';
  return this->expr_->print(out) << ')';
}

template <class D>
Any_Expression Indicator_List<D>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (static_cast<const D*>(this)->own_failure()) return List_Expression::side_effects(std::move(ptr));
  return ::side_effects(std::move(this->expr_));
}

template class Indicator_List<Unit_List>;
template class Indicator_List<Nowrap_Unit_List>;
template class Indicator_List<Step_List>;
template class Indicator_List<Rstep_List>;
template class Indicator_List<Binary_List>;
template class Indicator_List<Primes_List>;

// ---------------------------------------------------------------------------------------------
// unit, xunit, step, rstep.

void Unit_List::append(int64_t n, int64_t x, std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t g = static_cast<size_t>(checked_modulus(x, n, INVALID_MODULUS));
  append_ones_between(out, from, to, g, g + 1);
}

Property_Word Unit_List::flags(size_t from, size_t to) const {
  return Indicator_List::flags(from, to) | (own_failure() ? FLAG_MAY_FAIL : 0);
}

Property_Word Unit_List::static_flags() const { return Indicator_List::static_flags() | FLAG_MAY_FAIL; }

List_Ptr Unit_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) return then_constant_copies(std::move(expr_), 1, 1);
  return optimise_enl(std::move(ptr));
}

void Nowrap_Unit_List::append(int64_t, int64_t x, std::vector<int64_t>& out, size_t from, size_t to) {
  if (x < 0) return append_zero_window(out, from, to);
  const size_t position = static_cast<size_t>(x);
  append_ones_between(out, from, to, position, position + 1);
}

List_Ptr Nowrap_Unit_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) return optimise_list_expression(make_node<Singleton_List>(make_node<Not_Expr>(std::move(expr_))));
  if (number_ > 1 && number_ <= LONGEST_REWRITTEN_LIST &&
      (expr_->lower_bound() >= number_ || expr_->upper_bound() < 0))
    return then_constant_copies(std::move(expr_), number_, 0);
  return optimise_enl(std::move(ptr));
}

void Step_List::append(int64_t, int64_t x, std::vector<int64_t>& out, size_t from, size_t to) {
  append_ones_between(out, from, to, clamped_position(x, from, to), to);
}

int64_t Step_List::upper_bound(size_t, size_t) const { return expr_->lower_bound() < number_ ? 1 : 0; }

int64_t Step_List::lower_bound(size_t, size_t) const { return expr_->upper_bound() <= 0 ? 1 : 0; }

List_Ptr Step_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) {
    return optimise_list_expression(make_node<Singleton_List>(make_node<Less_Equal_Number_Expr>(std::move(expr_), 0)));
  }
  if (number_ <= 1 || number_ > LONGEST_REWRITTEN_LIST) return optimise_enl(std::move(ptr));
  if (expr_->upper_bound() <= 0) return then_constant_copies(std::move(expr_), number_, 1);
  if (expr_->lower_bound() >= number_) return then_constant_copies(std::move(expr_), number_, 0);
  return optimise_enl(std::move(ptr));
}

void Rstep_List::append(int64_t, int64_t x, std::vector<int64_t>& out, size_t from, size_t to) {
  append_ones_between(out, from, to, from, clamped_position(x, from, to));
}

int64_t Rstep_List::upper_bound(size_t, size_t) const { return expr_->upper_bound() > 0 ? 1 : 0; }

int64_t Rstep_List::lower_bound(size_t, size_t) const { return expr_->lower_bound() >= number_ ? 1 : 0; }

List_Ptr Rstep_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1) {
    return optimise_list_expression(make_node<Singleton_List>(make_node<Greater_Number_Expr>(std::move(expr_), 0)));
  }
  if (number_ <= 1 || number_ > LONGEST_REWRITTEN_LIST) return optimise_enl(std::move(ptr));
  if (expr_->upper_bound() <= 0) return then_constant_copies(std::move(expr_), number_, 0);
  if (expr_->lower_bound() >= number_) return then_constant_copies(std::move(expr_), number_, 1);
  return optimise_enl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// binary.

void Binary_List::append(int64_t, int64_t x, std::vector<int64_t>& out, size_t from, size_t to) {
  if (x < 0) fail(INVALID_LIST);
  if (from >= 64) return append_zero_window(out, from, to);
  uint64_t y = static_cast<uint64_t>(x) >> from;
  for (size_t k = from; k < to; ++k) {
    out.push_back(static_cast<int64_t>(y & 1));
    y >>= 1;
  }
}

int64_t Binary_List::upper_bound(size_t, size_t) const { return expr_->upper_bound() > 0 ? 1 : 0; }

// A discarded value keeps the whole node, as it may fail.
bool Binary_List::own_failure() const { return true; }

Property_Word Binary_List::flags(size_t from, size_t to) const {
  return Indicator_List::flags(from, to) | (expr_->lower_bound() < 0 ? FLAG_MAY_FAIL : 0);
}

Property_Word Binary_List::static_flags() const { return Indicator_List::static_flags() | FLAG_MAY_FAIL; }

List_Ptr Binary_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 1 && expr_->lower_bound() >= 0)
    return optimise_list_expression(make_node<Singleton_List>(make_node<Modulo_Number_Expr>(std::move(expr_), 2)));
  return optimise_enl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// What the two-operand lists share.

template <class D>
void Two_Integer_List<D>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const int64_t a = this->expr1_->evaluate();
  const int64_t b = this->expr2_->evaluate();
  D::append(this->number_, a, b, out, from, to);
}

template <class D>
void Two_Integer_List<D>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                         int64_t& iteration, int64_t& number) {
  const int64_t a = this->expr1_->evaluate_exact(iteration, number);
  const int64_t b = this->expr2_->evaluate_exact(iteration, number);
  D::append(this->number_, a, b, out, from, to);
}

template <class D>
void Two_Integer_List<D>::check_length(size_t length, bool required) {
  merge_list_length(this->number_, length, required, false);
  this->expr1_->check_length(required);
  this->expr2_->check_length(required);
}

template <class D>
std::ostream& Two_Integer_List<D>::print(std::ostream& out) const {
  out << D::state_name;
  print_number_operand(out, this->number_);
  out << '(';
  this->expr1_->print(out) << ',';
  return this->expr2_->print(out) << ')';
}

template class Two_Integer_List<Centre_Step_List>;
template class Two_Integer_List<N_Ary_List>;
template class Two_Integer_List<Arithmetic_List>;
template class Two_Integer_List<Rarithmetic_List>;
template class Two_Integer_List<Geometric_List>;
template class Two_Integer_List<Rgeometric_List>;
template class Two_Integer_List<Binomial_List>;
template class Two_Integer_List<Hypergeometric_List>;

// ---------------------------------------------------------------------------------------------
// cstep.

void Centre_Step_List::append(int64_t n, int64_t w, int64_t b, std::vector<int64_t>& out, size_t from, size_t to) {
  if (w < 0 || w > n) fail(INVALID_WIDTH);
  const size_t start = static_cast<size_t>((static_cast<uint64_t>(n - w) + (b != 0 ? 1 : 0)) / 2);
  append_ones_between(out, from, to, start, start + static_cast<size_t>(w));
}

bool Centre_Step_List::is_uniform() const {
  return number_ == 1 || (expr1_->lower_bound() == 0 && expr1_->upper_bound() == 0);
}

Property_Word Centre_Step_List::flags(size_t from, size_t to) const {
  return Two_Integer_List::flags(from, to) | FLAG_MAY_FAIL;
}

Property_Word Centre_Step_List::static_flags() const { return Two_Integer_List::static_flags() | FLAG_MAY_FAIL; }

// ---------------------------------------------------------------------------------------------
// n_ary.

void N_Ary_List::append(int64_t, int64_t b, int64_t x, std::vector<int64_t>& out, size_t from, size_t to) {
  if (x < 0) fail(INVALID_NUMBER);
  if (b <= 1) fail(INVALID_BASE);
  // The digits below the window are computed and dropped; once x is 0 every digit is 0.
  size_t i = 0;
  for (; i < to && x != 0; ++i) {
    if (i >= from) out.push_back(x % b);
    x /= b;
  }
  if (i < to) append_zero_window(out, std::max(i, from), to);
}

int64_t N_Ary_List::upper_bound(size_t, size_t) const {
  const int64_t b = expr1_->upper_bound();
  return b >= 2 ? b - 1 : 0;
}

// The base and the number fail where their bounds allow a base below 2 or a negative number.
Property_Word N_Ary_List::flags(size_t from, size_t to) const {
  const bool may_fail = expr1_->lower_bound() < 2 || expr2_->lower_bound() < 0;
  return Two_Integer_List::flags(from, to) | (may_fail ? FLAG_MAY_FAIL : 0);
}

Property_Word N_Ary_List::static_flags() const { return Two_Integer_List::static_flags() | FLAG_MAY_FAIL; }

List_Ptr N_Ary_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (expr1_->lower_bound() == 2 && expr1_->upper_bound() == 2 && expr2_->lower_bound() >= 0) {
    List_Ptr bits = make_node<Binary_List>(std::move(expr2_), number_);
    return optimise_list_expression(make_node<Expr_List_Expr>(std::move(expr1_), std::move(bits)));
  }
  return optimise_dnel(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// xn_ary. The digits of a window need the bases before it, so v is read over [0, to), in every
// operation alike.

void Mixed_N_Ary_List::reserve(size_t, size_t to) {
  list_->reserve(0, to);
  reserve_values(scratch_, to);
  expr_->reserve();
}

namespace {

// Replaces the bases values[first, first + count) by the digits of |x|.
void replace_by_mixed_digits(std::vector<int64_t>& values, size_t first, int64_t x) {
  uint64_t y = magnitude(x);
  for (size_t k = first; k < values.size(); ++k) {
    const uint64_t d = magnitude(values[k]);
    if (d == 0) continue;
    values[k] = static_cast<int64_t>(y % d);
    y /= d;
  }
}

}  // namespace

void Mixed_N_Ary_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  std::vector<int64_t>& into = from == 0 ? out : scratch_;
  if (from != 0) scratch_.clear();
  const size_t first = into.size();
  list_->evaluate(into, 0, to);
  replace_by_mixed_digits(into, first, expr_->evaluate());
  if (from != 0) out.insert(out.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(from), scratch_.end());
}

void Mixed_N_Ary_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t outcome_to,
                                      int64_t& iteration, int64_t& number) {
  std::vector<int64_t>& into = from == 0 ? out : scratch_;
  if (from != 0) scratch_.clear();
  const size_t first = into.size();
  list_->evaluate_exact(into, 0, to, 0, outcome_to, iteration, number);
  replace_by_mixed_digits(into, first, expr_->evaluate_exact(iteration, number));
  if (from != 0) out.insert(out.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(from), scratch_.end());
}

int64_t Mixed_N_Ary_List::count_outcomes(size_t, size_t to, int64_t& capacity, bool elementary) {
  const int64_t bases = list_->count_outcomes(0, to, capacity, elementary);
  return checked_multiply(bases, expr_->count_outcomes(capacity, elementary), TOO_LARGE);
}

void Mixed_N_Ary_List::prepare_exact(size_t, size_t to, int64_t& iteration, int64_t& number) {
  list_->prepare_exact(0, to, iteration, number);
  expr_->prepare_exact(iteration, number);
}

// Each digit lies below the magnitude of its base, whatever the signs of the base and of x.
int64_t Mixed_N_Ary_List::upper_bound(size_t from, size_t to) const {
  const int64_t hi = list_->upper_bound(from, to);
  const int64_t lo = list_->lower_bound(from, to);
  // A lower bound of -INTEGER_BOUND admits the most negative base, of magnitude 2^63.
  const uint64_t largest = lo <= -INTEGER_BOUND ? uint64_t{1} << 63 : std::max(magnitude(hi), magnitude(lo));
  return largest == 0 ? 0 : static_cast<int64_t>(largest - 1);
}

bool Mixed_N_Ary_List::never_returns(bool) const { return list_->never_returns(true) || expr_->never_returns(); }

Property_Word Mixed_N_Ary_List::flags(size_t, size_t to) const { return list_->flags(0, to) | expr_->flags(); }

std::ostream& Mixed_N_Ary_List::print(std::ostream& out) const {
  list_->print(out << "xn_ary(") << ',';
  return expr_->print(out) << ')';
}

List_Ptr Mixed_N_Ary_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  // The replacement evaluates the whole of v, the node only v's elements up to the window's end.
  if (n == 0 || list_may_have_effects(*list_)) return optimise_lml(std::move(ptr));
  const int64_t lo = list_->lower_bound(0, n);
  if (lo < 2 || expr_->lower_bound() < 0 || list_->upper_bound(0, n) != lo) return optimise_lml(std::move(ptr));
  List_Ptr digits = make_node<N_Ary_List>(make_node<Constant_Expr>(lo), std::move(expr_), static_cast<int64_t>(n));
  return optimise_list_expression(make_node<List_Expr_List_Expr>(std::move(list_), std::move(digits)));
}

// ---------------------------------------------------------------------------------------------
// primes. The prime table serves the primes up to its longest length; past it, and for an x
// beyond the table's reach, candidates are tested one by one, so that a large x never grows the
// table up to x.

int64_t Primes_List::longest() { return max_prime_index() + 1; }

void Primes_List::append(int64_t, int64_t x, std::vector<int64_t>& out, size_t from, size_t to) {
  if (to > static_cast<size_t>(longest())) fail(INVALID_LIST_LENGTH);
  if (from >= to) return;
  const size_t table_length = static_cast<size_t>(longest());
  auto& table = prime_table();
  size_t k = 0;  // the position of the next prime to produce
  int64_t p = x;
  // The table serves x when x lies below the last prime the table may hold.
  if (x < LAST_TABLE_PRIME) {
    const size_t q = primes_from(x, 0);
    const size_t last = std::min(q + to, table_length);
    if (q < last) {
      extend_prime_table(last);
      for (k = 0; q + k < last; ++k)
        if (k >= from) out.push_back(table[q + k]);
      p = table[last - 1];
    }
  }
  for (; k < to; ++k) {
    p = prime_after(p);
    if (k >= from) out.push_back(p);
  }
}

std::vector<int64_t> primes_after(int64_t x, int64_t n) {
  std::vector<int64_t> primes;
  Primes_List::append(n, x, primes, 0, static_cast<size_t>(std::max<int64_t>(n, 0)));
  return primes;
}

int64_t Primes_List::lower_bound(size_t from, size_t) const {
  const int64_t lowest = std::max<int64_t>(expr_->lower_bound(), 1);
  return add_with_infinity(lowest, add_with_infinity(static_cast<int64_t>(std::min<size_t>(from, INTEGER_BOUND)), 1));
}

bool Primes_List::own_failure() const { return number_ > longest() || expr_->upper_bound() >= SAFE_PRIME_START; }

Property_Word Primes_List::flags(size_t from, size_t to) const {
  return Indicator_List::flags(from, to) | (own_failure() ? FLAG_MAY_FAIL : 0);
}

Property_Word Primes_List::static_flags() const { return Indicator_List::static_flags() | FLAG_MAY_FAIL; }

void Primes_List::check_length(size_t length, bool required) {
  Indicator_List::check_length(length, required);
  if (number_ > longest()) fail(INVALID_LIST_LENGTH);
}

List_Ptr Primes_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ <= 0 || number_ > longest()) return optimise_enl(std::move(ptr));
  const int64_t u = expr_->upper_bound();
  if (u <= 1 || u == expr_->lower_bound()) {
    std::vector<int64_t> primes;
    try {
      primes = primes_after(std::max<int64_t>(u, 1), number_);
    } catch (const std::runtime_error&) {
      // Past the largest prime every evaluation fails: left to the evaluation.
      return optimise_enl(std::move(ptr));
    }
    return optimise_list_expression(make_node<Expr_List_Expr>(std::move(expr_), new_constant_list(primes)));
  }
  return optimise_enl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// factors. x is evaluated first, then v's window; v's outcomes are counted, prepared and
// consumed over its whole length.

void Factors_List::reserve(size_t, size_t) {
  expr_->reserve();
  list_->reserve(0, list_->size());
}

namespace {

// Replaces each element e of values[first, end) by the multiplicity of e in g.
void replace_by_multiplicities(std::vector<int64_t>& values, size_t first, int64_t g) {
  for (size_t k = first; k < values.size(); ++k) {
    const int64_t e = values[k];
    if (e >= -1 && e <= 1) fail(INVALID_LIST);
    int64_t t = 0;
    // e is never -1, so neither the remainder nor the quotient overflows.
    for (int64_t y = g; y != 0 && y % e == 0; y /= e) ++t;
    values[k] = t;
  }
}

}  // namespace

void Factors_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const int64_t g = expr_->evaluate();
  const size_t first = out.size();
  list_->evaluate(out, from, to);
  replace_by_multiplicities(out, first, g);
}

void Factors_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                  int64_t& iteration, int64_t& number) {
  const int64_t g = expr_->evaluate_exact(iteration, number);
  const size_t first = out.size();
  list_->evaluate_exact(out, from, to, 0, list_->size(), iteration, number);
  replace_by_multiplicities(out, first, g);
}

int64_t Factors_List::count_outcomes(size_t, size_t, int64_t& capacity, bool elementary) {
  const int64_t x_count = expr_->count_outcomes(capacity, elementary);
  return checked_multiply(x_count, list_->count_outcomes(0, list_->size(), capacity, elementary), TOO_LARGE);
}

void Factors_List::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  expr_->prepare_exact(iteration, number);
  list_->prepare_exact(0, list_->size(), iteration, number);
}

int64_t Factors_List::upper_bound(size_t from, size_t to) const {
  const int64_t lo = list_->lower_bound(from, to);
  const int64_t hi = list_->upper_bound(from, to);
  if (lo >= -1 && hi < 2) return 0;
  int64_t b = 2;
  if (lo >= 3) b = lo;
  if (lo < 0 && hi <= -3) b = hi == -INTEGER_BOUND ? INTEGER_BOUND : -hi;
  const int64_t x_lo = expr_->lower_bound();
  const int64_t m = std::max(x_lo <= -INTEGER_BOUND ? INTEGER_BOUND : -x_lo, expr_->upper_bound());
  if (m < 2) return 0;
  // x may be the most negative value, whose magnitude 2^63 is one more than m.
  const int64_t log = integer_log(b, m, "Invalid logarithm.");
  return x_lo <= -INTEGER_BOUND ? log + 1 : log;
}

bool Factors_List::never_returns(bool) const { return expr_->never_returns() || list_->never_returns(false); }

Property_Word Factors_List::flags(size_t from, size_t to) const {
  const bool may_fail = list_->lower_bound(from, to) < 2;
  return expr_->flags() | list_->flags(from, to) | (may_fail ? FLAG_MAY_FAIL : 0);
}

Property_Word Factors_List::static_flags() const {
  return expr_->static_flags() | list_->static_flags() | FLAG_MAY_FAIL;
}

std::ostream& Factors_List::print(std::ostream& out) const {
  expr_->print(out << "factors(") << ',';
  return list_->print(out) << ')';
}

List_Ptr Factors_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t n = list_->size();
  // Both replacements evaluate the whole of v, the node only the window asked for.
  if (n == 0 || list_may_have_effects(*list_)) return optimise_eml(std::move(ptr));
  const int64_t lo = list_->lower_bound(0, n);
  const int64_t hi = list_->upper_bound(0, n);
  List_Ptr replacement;
  if (lo == hi && lo >= -1 && lo <= 1) {
    replacement = make_node<Error_List>(static_cast<int64_t>(n), INVALID_LIST);
  } else if ((lo >= 2 || hi <= -2) && upper_bound(0, n) == 0) {
    replacement = make_filled_constant_list_size(n, 0);
  } else {
    return optimise_eml(std::move(ptr));
  }
  List_Ptr tail = make_node<List_Expr_List_Expr>(std::move(list_), std::move(replacement));
  return optimise_list_expression(make_node<Expr_List_Expr>(std::move(expr_), std::move(tail)));
}

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {

template <class Node>
List_Ptr read_number_and_integer(std::istream& in) {
  const int64_t number = read_integer(in);
  Expr_Ptr x = read_state_expression(in);
  return make_node<Node>(std::move(x), number);
}

template <class Node>
List_Ptr read_number_and_two_integers(std::istream& in) {
  const int64_t number = read_integer(in);
  Expr_Ptr a = read_state_expression(in);
  Expr_Ptr b = read_state_expression(in);
  return make_node<Node>(std::move(a), std::move(b), number);
}

List_Ptr read_mixed_digits(std::istream& in) {
  List_Ptr v = read_state_list_expression(in);
  Expr_Ptr x = read_state_expression(in);
  return make_node<Mixed_N_Ary_List>(std::move(v), std::move(x));
}

List_Ptr read_factors(std::istream& in) {
  Expr_Ptr x = read_state_expression(in);
  List_Ptr v = read_state_list_expression(in);
  return make_node<Factors_List>(std::move(x), std::move(v));
}

}  // namespace

void register_list_number_state_readers() {
  register_list_reader(Unit_List::state_name, read_number_and_integer<Unit_List>);
  register_list_reader(Nowrap_Unit_List::state_name, read_number_and_integer<Nowrap_Unit_List>);
  register_list_reader(Step_List::state_name, read_number_and_integer<Step_List>);
  register_list_reader(Rstep_List::state_name, read_number_and_integer<Rstep_List>);
  register_list_reader(Centre_Step_List::state_name, read_number_and_two_integers<Centre_Step_List>);
  register_list_reader(Binary_List::state_name, read_number_and_integer<Binary_List>);
  register_list_reader(N_Ary_List::state_name, read_number_and_two_integers<N_Ary_List>);
  register_list_reader(Mixed_N_Ary_List::state_name, read_mixed_digits);
  register_list_reader(Primes_List::state_name, read_number_and_integer<Primes_List>);
  register_list_reader(Factors_List::state_name, read_factors);
}
