// Dice and random numbers: evaluation, exact enumeration, bounds, printing, rewrites into the
// canonical dice, and the state readers of the family.
#include "expr_random.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "assertion.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "expr_side.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "kernels.h"
#include "kernels_distribution.h"
#include "messages.h"
#include "number_theory.h"
#include "options.h"
#include "optimise_entries.h"
#include "reserve_limit.h"
#include "standin_dice_services.h"

namespace {

// Magnitude of a value clamped to the infinity, for bounds.
int64_t bound_magnitude(int64_t x) { return x == -9223372036854775807 - 1 ? plus_infinity : (x < 0 ? -x : x); }

// Half the larger magnitude of a range, staying infinite when it is.
int64_t half_span(int64_t lo, int64_t hi) {
  const int64_t m = std::max(bound_magnitude(lo), bound_magnitude(hi));
  return m >= plus_infinity ? plus_infinity : m / 2;
}

// True when the faces, sorted, are f, f+1, ..., f+k-1.
bool consecutive(const std::vector<int64_t>& faces) {
  for (size_t k = 1; k < faces.size(); ++k)
    if (faces[k - 1] == max_int64 || faces[k] != faces[k - 1] + 1) return false;
  return true;
}


[[noreturn]] void bad_state_record() { throw std::logic_error(state_file_error_text("Invalid expression.")); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Single dice.

template <class Derived, dice::Kind kind>
Any_Expression Die_Leaf<Derived, kind>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

template class Die_Leaf<Die_Expr, dice::DIE>;
template class Die_Leaf<Symmetric_Die_Expr, dice::SYMMETRIC>;
template class Die_Leaf<Random_Number, dice::RANDOM>;

std::ostream& Die_Expr::print(std::ostream& out) const { return print_number_operand(out << "d", number_); }

std::ostream& Symmetric_Die_Expr::print(std::ostream& out) const { return out << "ds" << number_; }

std::ostream& Random_Number::print(std::ostream& out) const { return print_number_operand(out << "dz", number_); }

Expr_Ptr Die_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t n = number_;
  if (magnitude(n) <= 1) return constant(n);
  if (n >= 2) return optimise_expression(make_node<Offset_Random_Number>(n, 1));
  if (n == -max_int64 - 1) return ptr;  // no offset form reaches that far
  return optimise_expression(make_node<Offset_Random_Number>(-n, n));
}

Expr_Ptr Symmetric_Die_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t n = number_;
  if (n <= 1) return constant(0);
  if (n % 2 != 0) return optimise_expression(make_node<Offset_Random_Number>(n, -(n - 1) / 2));
  if (n > 400) return ptr;
  std::vector<int64_t> faces;
  faces.reserve(static_cast<size_t>(n));
  for (int64_t f = -n / 2; f <= n / 2; ++f)
    if (f != 0) faces.push_back(f);
  return optimise_expression(make_constant_die(faces));
}

Expr_Ptr Random_Number::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t n = number_;
  if (magnitude(n) <= 1) return constant(0);
  if (n >= 2 || n == -max_int64 - 1) return ptr;
  return optimise_expression(make_node<Offset_Random_Number>(-n, n + 1));
}

int64_t Offset_Random_Number::upper_bound() const {
  return add_with_infinity(number_ <= 0 ? 0 : number_ - 1, second_number_);
}

int64_t Offset_Random_Number::lower_bound() const {
  return add_with_infinity(number_ < 0 ? number_ + 1 : 0, second_number_);
}

std::ostream& Offset_Random_Number::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("(dz", true));
  return print_number_operand(out, number_) << "+" << second_number_ << ")";
}

Any_Expression Offset_Random_Number::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

Expr_Ptr Offset_Random_Number::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t n = number_, offset = second_number_;
  if (offset == 0) return make_node<Random_Number>(n);
  if (magnitude(n) <= 1) return constant(offset);
  if (n >= 2 || n == -max_int64 - 1 || add_overflows(n + 1, offset)) return ptr;
  return optimise_expression(make_node<Offset_Random_Number>(-n, n + 1 + offset));
}

Constant_Die::Constant_Die(std::vector<int64_t> faces) : Node_Of(std::move(faces)) { ASSERT(!values_.empty()); }

Expr_Ptr Constant_Die::clone() const { return make_constant_die(values_); }

bool Constant_Die::is_deterministic() const {
  return std::all_of(values_.begin(), values_.end(), [&](int64_t f) { return f == values_.front(); });
}

int64_t Constant_Die::upper_bound() const { return *std::max_element(values_.begin(), values_.end()); }

int64_t Constant_Die::lower_bound() const { return *std::min_element(values_.begin(), values_.end()); }

std::ostream& Constant_Die::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("d", true));
  return print_number_list(out, "", values_.begin(), values_.end(), false);
}

Any_Expression Constant_Die::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

Expr_Ptr Constant_Die::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t count = reduce_die_faces(values_);
  if (count == 1) return constant(values_.front());
  if (consecutive(values_))
    return optimise_expression(make_node<Offset_Random_Number>(static_cast<int64_t>(count), values_.front()));
  return ptr;
}

Expr_Ptr make_constant_die(const std::vector<int64_t>& faces) { return make_node<Constant_Die>(faces); }

size_t reduce_die_faces(std::vector<int64_t>& faces) {
  const size_t count = faces.size();
  if (count <= 1) return count;
  std::sort(faces.begin(), faces.end());
  uint64_t g = 0;
  size_t run_start = 0;
  for (size_t k = 1; k <= count && g != 1; ++k) {
    if (k < count && faces[k] == faces[run_start]) continue;
    const size_t run = k - run_start;
    g = (run == 1 && k < count) ? 1 : gcd_unsigned(g, run);
    run_start = k;
  }
  if (g <= 1) return count;
  const size_t kept = count / g;
  for (size_t k = 0; k < kept; ++k) faces[k] = faces[k * g];
  faces.resize(kept);
  return kept;
}

// ---------------------------------------------------------------------------------------------
// Single dice with a computed number of sides.

template <class Derived, dice::Kind kind>
int64_t Die_Of<Derived, kind>::count_outcomes(int64_t& capacity, bool) {
  if (this->expr_->flags() != 0) raise_exact_mode_error(Derived::state_name, true);
  return dice::count_radix(magnitude(this->expr_->evaluate()), capacity);
}

template <class Derived, dice::Kind kind>
bool Die_Of<Derived, kind>::is_deterministic() const {
  return this->expr_->is_deterministic() && this->expr_->lower_bound() >= -1 && this->expr_->upper_bound() <= 1;
}

template <class Derived, dice::Kind kind>
std::ostream& Die_Of<Derived, kind>::print(std::ostream& out) const {
  out << Derived::state_name << "(";
  return this->expr_->print(out) << ")";
}

template <class Derived, dice::Kind kind>
Any_Expression Die_Of<Derived, kind>::side_effects(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(this->expr_));
}

template class Die_Of<Die_Function, dice::DIE>;
template class Die_Of<Symmetric_Die_Function, dice::SYMMETRIC>;
template class Die_Of<Random_Function, dice::RANDOM>;

int64_t Die_Function::upper_bound() const {
  const int64_t u = expr_->upper_bound();
  return u < 0 ? -1 : u;
}

int64_t Die_Function::lower_bound() const {
  const int64_t l = expr_->lower_bound();
  return l <= 0 ? l : 1;
}

int64_t Symmetric_Die_Function::upper_bound() const { return half_span(expr_->lower_bound(), expr_->upper_bound()); }

int64_t Symmetric_Die_Function::lower_bound() const { return -upper_bound(); }

int64_t Random_Function::upper_bound() const { return std::max<int64_t>(add_with_infinity(expr_->upper_bound(), -1), 0); }

int64_t Random_Function::lower_bound() const { return std::min<int64_t>(add_with_infinity(expr_->lower_bound(), 1), 0); }

Expr_Ptr Die_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (hi <= 1 && lo >= -1) return std::move(expr_);
  if (single_value(lo, hi)) return optimise_expression(make_expr_expr(std::move(expr_), make_node<Die_Expr>(lo)));
  // In exact mode a die whose sides may vary refuses to be counted; it stays a die, so that the
  // refusal names what the user wrote.
  if ((lo <= 0 && hi >= 0) || (Parameters::exact && expr_->flags() != 0)) return optimise_se(std::move(ptr));
  auto random = make_node<Random_Function>(std::move(expr_));
  return optimise_expression(make_node<Add_Number_Expr>(std::move(random), hi < 0 ? -1 : 1));
}

Expr_Ptr Symmetric_Die_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (hi > 1 || lo < -1) {
    if (lo != hi) return optimise_se(std::move(ptr));
    return optimise_expression(make_expr_expr(std::move(expr_), make_node<Symmetric_Die_Expr>(lo)));
  }
  return optimise_expression(make_expr_expr(std::move(expr_), constant(0)));
}

Expr_Ptr Random_Function::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t lo = expr_->lower_bound(), hi = expr_->upper_bound();
  if (hi > 1 || lo < -1) {
    if (lo != hi) return optimise_se(std::move(ptr));
    return optimise_expression(make_expr_expr(std::move(expr_), make_node<Random_Number>(lo)));
  }
  return optimise_expression(make_expr_expr(std::move(expr_), constant(0)));
}

// ---------------------------------------------------------------------------------------------
// Lists of random numbers. Simulation draws only the requested window; exact mode takes one
// digit per element of the counted window so that the index stays aligned with the count.

namespace {

void random_list_evaluate(std::vector<int64_t>& out, size_t from, size_t to, int64_t n, int64_t offset) {
  const uint64_t r = magnitude(n);
  for (size_t k = from; k < to; ++k) out.push_back(dice::face(dice::RANDOM, n, static_cast<int64_t>(random_below(r))) + offset);
}

void random_list_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last, int64_t n,
                       int64_t offset, int64_t& iteration, int64_t& number) {
  const uint64_t r = magnitude(n);
  for (size_t k = first; k < last; ++k) {
    const int64_t d = dice::take_digit(r, iteration, number);
    if (k >= from && k < to) out.push_back(dice::face(dice::RANDOM, n, d) + offset);
  }
}

int64_t random_list_count(size_t first, size_t last, int64_t n, int64_t& capacity) {
  int64_t result = 1;
  for (size_t k = first; k < last; ++k)
    result = checked_multiply(result, dice::count_radix(magnitude(n), capacity), INVALID_MULTIPLICATION);
  return result;
}

void random_list_prepare(size_t first, size_t last, int64_t n, int64_t& iteration, int64_t& number) {
  for (size_t k = first; k < last; ++k) dice::take_digit(magnitude(n), iteration, number);
}

int64_t random_upper(int64_t n) { return n <= 0 ? 0 : n - 1; }
int64_t random_lower(int64_t n) { return n < 0 ? n + 1 : 0; }

}  // namespace

void Random_Number_List::check_length(size_t length, bool required) { merge_list_length(number_, length, required, false); }

void Random_Number_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  random_list_evaluate(out, from, to, second_number_, 0);
}

void Random_Number_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                                        int64_t& iteration, int64_t& number) {
  random_list_exact(out, from, to, first, last, second_number_, 0, iteration, number);
}

int64_t Random_Number_List::count_outcomes(size_t first, size_t last, int64_t& capacity, bool) {
  return random_list_count(first, last, second_number_, capacity);
}

void Random_Number_List::prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) {
  random_list_prepare(first, last, second_number_, iteration, number);
}

int64_t Random_Number_List::upper_bound(size_t, size_t) const { return random_upper(second_number_); }

int64_t Random_Number_List::lower_bound(size_t, size_t) const { return random_lower(second_number_); }

std::ostream& Random_Number_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("", true));
  print_number_operand(out, number_) << "dz";
  return print_number_operand(out, second_number_);
}

Any_Expression Random_Number_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

List_Ptr Random_Number_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t count = number_, n = second_number_;
  if (magnitude(n) <= 1) return make_filled_constant_list_size(count, 0);
  if (count == 1)
    return optimise_list_expression(make_node<Singleton_List>(make_node<Random_Number>(n)));
  if (n >= 2 || n == -max_int64 - 1) return ptr;
  return optimise_list_expression(make_node<Offset_Random_Number_List>(count, -n, n + 1));
}

void Offset_Random_Number_List::check_length(size_t length, bool required) {
  merge_list_length(number_, length, required, false);
}

void Offset_Random_Number_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  random_list_evaluate(out, from, to, second_number_, third_number_);
}

void Offset_Random_Number_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first,
                                               size_t last, int64_t& iteration, int64_t& number) {
  random_list_exact(out, from, to, first, last, second_number_, third_number_, iteration, number);
}

int64_t Offset_Random_Number_List::count_outcomes(size_t first, size_t last, int64_t& capacity, bool) {
  return random_list_count(first, last, second_number_, capacity);
}

void Offset_Random_Number_List::prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) {
  random_list_prepare(first, last, second_number_, iteration, number);
}

int64_t Offset_Random_Number_List::upper_bound(size_t, size_t) const {
  return add_with_infinity(random_upper(second_number_), third_number_);
}

int64_t Offset_Random_Number_List::lower_bound(size_t, size_t) const {
  return add_with_infinity(random_lower(second_number_), third_number_);
}

std::ostream& Offset_Random_Number_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("(", true));
  print_number_operand(out, number_) << "dz";
  return print_number_operand(out, second_number_) << "+" << third_number_ << ")";
}

Any_Expression Offset_Random_Number_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

List_Ptr Offset_Random_Number_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const int64_t count = number_, n = second_number_, offset = third_number_;
  if (magnitude(n) <= 1) return make_filled_constant_list_size(count, offset);
  if (offset == 0) return make_node<Random_Number_List>(count, n);
  if (count == 1) {
    auto sum = make_node<Add_Number_Expr>(make_node<Random_Number>(n), offset);
    return optimise_list_expression(make_node<Singleton_List>(std::move(sum)));
  }
  if (n >= 2 || n == -max_int64 - 1 || add_overflows(n + 1, offset)) return ptr;
  return optimise_list_expression(make_node<Offset_Random_Number_List>(count, -n, n + 1 + offset));
}

// ---------------------------------------------------------------------------------------------
// Sums of several dice.

namespace {

// The sides a die of this kind rolls for the operand value j.
int64_t multi_sides(dice::Kind kind, int64_t j) {
  return kind == dice::SYMMETRIC ? static_cast<int64_t>(magnitude(j)) : j;
}



// The total of |i| dice of one outcome each; the sign of i is applied by the caller.
int64_t fixed_dice_total(dice::Kind kind, uint64_t n, int64_t sides) {
  return wrap_multiply(static_cast<int64_t>(n), dice::face(kind, sides, 0));
}

}  // namespace

template <class Derived, dice::Kind kind>
int64_t Multi_Dice<Derived, kind>::evaluate() {
  const int64_t i = this->expr1_->evaluate();
  const int64_t sides = multi_sides(kind, this->expr2_->evaluate());
  const uint64_t n = magnitude(i), r = magnitude(sides);
  int64_t total = 0;
  if (r <= 1) {
    total = fixed_dice_total(kind, n, sides);
  } else {
    for (uint64_t k = 0; k < n; ++k) total = wrap_add(total, dice::face(kind, sides, static_cast<int64_t>(random_below(r))));
  }
  return (i < 0 && kind != dice::SYMMETRIC) ? wrap_multiply(total, -1) : total;
}

template <class Derived, dice::Kind kind>
int64_t Multi_Dice<Derived, kind>::evaluate_exact(int64_t& iteration, int64_t& number) {
  const int64_t i = this->expr1_->evaluate();
  const int64_t sides = multi_sides(kind, this->expr2_->evaluate());
  const uint64_t n = magnitude(i), r = magnitude(sides);
  if (i == 0 || sides == 0) return 0;
  int64_t total = 0;
  if (r <= 1) {
    total = fixed_dice_total(kind, n, sides);
  } else {
    for (uint64_t k = 0; k < n; ++k) total = wrap_add(total, dice::face(kind, sides, dice::take_digit(r, iteration, number)));
  }
  return (i < 0 && kind != dice::SYMMETRIC) ? wrap_multiply(total, -1) : total;
}

template <class Derived, dice::Kind kind>
int64_t Multi_Dice<Derived, kind>::count_outcomes(int64_t& capacity, bool) {
  if (outcome_count_ == 0) {
    if ((this->expr1_->flags() | this->expr2_->flags()) != 0) raise_exact_mode_error(Derived::state_name, true);
    const uint64_t n = magnitude(this->expr1_->evaluate());
    const uint64_t r = magnitude(this->expr2_->evaluate());
    if (n == 0 || r <= 1) {
      outcome_count_ = 1;
    } else {
      if (r > static_cast<uint64_t>(max_int64) || n >= 64) throw std::runtime_error(dice::TOO_LARGE);
      outcome_count_ = checked_power(static_cast<int64_t>(r), static_cast<int64_t>(n), dice::TOO_LARGE);
    }
  }
  return dice::count_radix(static_cast<uint64_t>(outcome_count_), capacity);
}

template <class Derived, dice::Kind kind>
void Multi_Dice<Derived, kind>::prepare_exact(int64_t& iteration, int64_t& number) {
  dice::take_digit(static_cast<uint64_t>(outcome_count_), iteration, number);
}

namespace {

// The range of one die of this kind for sides within [lo, hi].
std::pair<int64_t, int64_t> one_die_range(dice::Kind kind, int64_t lo, int64_t hi) {
  if (kind == dice::RANDOM)
    return {lo < 0 ? add_with_infinity(lo, 1) : 0, hi > 0 ? add_with_infinity(hi, -1) : 0};
  if (kind == dice::DIE) return {lo <= 0 ? lo : 1, hi >= 0 ? hi : 1};
  const int64_t e = half_span(lo, hi);
  return {-e, e};
}

}  // namespace

template <class Derived, dice::Kind kind>
int64_t Multi_Dice<Derived, kind>::upper_bound() const {
  const auto [a, b] = one_die_range(kind, this->expr2_->lower_bound(), this->expr2_->upper_bound());
  return multiply_upper_bound(this->expr1_->lower_bound(), this->expr1_->upper_bound(), a, b);
}

template <class Derived, dice::Kind kind>
int64_t Multi_Dice<Derived, kind>::lower_bound() const {
  const auto [a, b] = one_die_range(kind, this->expr2_->lower_bound(), this->expr2_->upper_bound());
  return multiply_lower_bound(this->expr1_->lower_bound(), this->expr1_->upper_bound(), a, b);
}

template <class Derived, dice::Kind kind>
std::ostream& Multi_Dice<Derived, kind>::print(std::ostream& out) const {
  out << Derived::state_name << "(";
  this->expr1_->print(out) << ",";
  return this->expr2_->print(out) << ")";
}

// With constant sides the sum becomes a loop sum over one die. A loop sum adds |i| passes
// whatever the sign of i, so a count that is never positive sums the mirrored die instead,
// and a count whose sign may change keeps the node (the symmetric sum is never negated).
template <class Derived, dice::Kind kind>
Expr_Ptr Multi_Dice<Derived, kind>::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (this->expr2_->flags() != 0) return optimise_de(std::move(ptr));
  int64_t j = this->expr2_->evaluate();
  if (kind != dice::SYMMETRIC) {
    if (this->expr1_->lower_bound() >= 0) {
    } else if (this->expr1_->upper_bound() <= 0 && j != -max_int64 - 1) {
      j = -j;
    } else {
      return optimise_de(std::move(ptr));
    }
  }
  Expr_Ptr body;
  if (kind == dice::RANDOM) body = make_node<Random_Number>(j);
  if (kind == dice::DIE) body = optimise_expression(make_node<Die_Expr>(j));
  if (kind == dice::SYMMETRIC) body = optimise_expression(make_node<Symmetric_Die_Expr>(j));
  return optimise_expression(make_node<Loop_Sum_Function>(std::move(this->expr1_), std::move(body)));
}

template class Multi_Dice<Multi_Random_Function, dice::RANDOM>;
template class Multi_Dice<Multi_Die_Function, dice::DIE>;
template class Multi_Dice<Multi_Sym_Die_Function, dice::SYMMETRIC>;

// ---------------------------------------------------------------------------------------------
// Element-wise dice lists.

namespace {

template <class List>
void refuse_flags_in_exact_mode(const List& operand, size_t first, size_t last, const char* name) {
  if (operand.flags(first, last) != 0) raise_exact_mode_error(name, true);
}

}  // namespace

template <class Derived, dice::Kind kind>
bool Dice_List<Derived, kind>::is_deterministic() const {
  const size_t n = this->list_->size();
  return this->list_->is_deterministic() && this->list_->lower_bound(0, n) >= -1 && this->list_->upper_bound(0, n) <= 1;
}

template <class Derived, dice::Kind kind>
bool Dice_List<Derived, kind>::is_uniform() const {
  if (kind != dice::RANDOM) return List_Expression::is_uniform();
  const size_t n = this->list_->size();
  return this->list_->is_uniform() && this->list_->lower_bound(0, n) >= -1 && this->list_->upper_bound(0, n) <= 1;
}

template <class Derived, dice::Kind kind>
void Dice_List<Derived, kind>::reserve(size_t from, size_t to) {
  this->list_->reserve(from, to);
  reserve_values(scratch_, to - from);
}

template <class Derived, dice::Kind kind>
void Dice_List<Derived, kind>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t start = out.size();
  this->list_->evaluate(out, from, to);
  for (size_t k = start; k < out.size(); ++k) out[k] = dice::draw(kind, multi_sides(kind, out[k]));
}

template <class Derived, dice::Kind kind>
void Dice_List<Derived, kind>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first,
                                              size_t last, int64_t& iteration, int64_t& number) {
  scratch_.clear();
  this->list_->evaluate(scratch_, first, last);
  for (size_t k = first; k < last; ++k) {
    const int64_t sides = multi_sides(kind, scratch_[k - first]);
    const int64_t d = dice::take_digit(magnitude(sides), iteration, number);
    if (k >= from && k < to) out.push_back(dice::face(kind, sides, d));
  }
}

template <class Derived, dice::Kind kind>
int64_t Dice_List<Derived, kind>::count_outcomes(size_t first, size_t last, int64_t& capacity, bool) {
  refuse_flags_in_exact_mode(*this->list_, first, last, Derived::state_name);
  scratch_.clear();
  this->list_->evaluate(scratch_, first, last);
  int64_t result = 1;
  for (const int64_t e : scratch_)
    result = checked_multiply(result, dice::count_radix(magnitude(e), capacity), INVALID_MULTIPLICATION);
  return result;
}

template <class Derived, dice::Kind kind>
void Dice_List<Derived, kind>::prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) {
  scratch_.clear();
  this->list_->evaluate(scratch_, first, last);
  for (const int64_t e : scratch_) dice::take_digit(magnitude(e), iteration, number);
}

template <class Derived, dice::Kind kind>
int64_t Dice_List<Derived, kind>::upper_bound(size_t from, size_t to) const {
  const int64_t lo = this->list_->lower_bound(from, to), hi = this->list_->upper_bound(from, to);
  if (kind == dice::DIE) return hi >= 0 ? hi : -1;
  if (kind == dice::SYMMETRIC) return half_span(lo, hi);
  return std::max<int64_t>(add_with_infinity(hi, -1), 0);
}

template <class Derived, dice::Kind kind>
int64_t Dice_List<Derived, kind>::lower_bound(size_t from, size_t to) const {
  const int64_t lo = this->list_->lower_bound(from, to), hi = this->list_->upper_bound(from, to);
  if (kind == dice::DIE) return lo <= 0 ? lo : 1;
  if (kind == dice::SYMMETRIC) return -half_span(lo, hi);
  return std::min<int64_t>(add_with_infinity(lo, 1), 0);
}

template <class Derived, dice::Kind kind>
std::ostream& Dice_List<Derived, kind>::print(std::ostream& out) const {
  out << Derived::state_name << "(";
  return this->list_->print(out) << ")";
}

template <class Derived, dice::Kind kind>
Any_Expression Dice_List<Derived, kind>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(this->list_));
}

namespace {

// The rewrites shared by the dice lists: a single die, dice of at most one outcome, dice of
// equal sides. Returns nothing when none applies.
template <class Single_Die, class Leaf, bool copy>
List_Ptr rewrite_dice_list(List_Ptr& operand, bool die_keeps_sides) {
  const size_t n = operand->size();
  const int64_t lo = operand->lower_bound(0, n), hi = operand->upper_bound(0, n);
  if (n == 1) {
    auto first = make_node<First_Value>(std::move(operand));
    return optimise_list_expression(make_node<Singleton_List>(make_node<Single_Die>(std::move(first))));
  }
  if (hi < 2 && lo >= -1) {
    if (die_keeps_sides) return optimise_list_expression(std::move(operand));
    auto zeros = make_filled_constant_list(static_cast<int64_t>(n), 0);
    return optimise_list_expression(make_node<List_Expr_List_Expr>(std::move(operand), std::move(zeros)));
  }
  if (single_value(lo, hi)) {
    List_Ptr dice;
    if constexpr (copy)
      dice = make_node<Copy_Expr_List>(make_node<Leaf>(lo), static_cast<int64_t>(n));
    else
      dice = make_node<Repeat_Expr_List>(make_node<Leaf>(lo), static_cast<int64_t>(n));
    return optimise_list_expression(make_node<List_Expr_List_Expr>(std::move(operand), std::move(dice)));
  }
  return nullptr;
}

}  // namespace

template <class Derived, dice::Kind kind>
List_Ptr Dice_List<Derived, kind>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  List_Ptr replacement;
  if constexpr (kind == dice::DIE)
    replacement = rewrite_dice_list<Die_Function, Die_Expr, false>(this->list_, true);
  else if constexpr (kind == dice::SYMMETRIC)
    replacement = rewrite_dice_list<Symmetric_Die_Function, Symmetric_Die_Expr, false>(this->list_, false);
  else
    replacement = rewrite_dice_list<Random_Function, Random_Number, false>(this->list_, false);
  if (replacement) return replacement;
  if (kind == dice::DIE) {
    const size_t n = this->list_->size();
    const int64_t lo = this->list_->lower_bound(0, n), hi = this->list_->upper_bound(0, n);
    if (lo >= 1 || hi <= -1) {
      auto random = make_node<Random_List>(std::move(this->list_));
      return optimise_list_expression(make_node<Add_Expr_List>(std::move(random), constant(lo >= 1 ? 1 : -1)));
    }
  }
  return optimise_sl(std::move(ptr));
}

template class Dice_List<Die_List, dice::DIE>;
template class Dice_List<Symmetric_Die_List, dice::SYMMETRIC>;
template class Dice_List<Random_List, dice::RANDOM>;

// ---------------------------------------------------------------------------------------------
// multi_random(v).

bool Multi_Random_List::is_deterministic() const {
  const size_t n = list_->size();
  return list_->is_deterministic() && list_->lower_bound(0, n) >= -1 && list_->upper_bound(0, n) <= 1;
}

bool Multi_Random_List::is_uniform() const {
  const size_t n = list_->size();
  return list_->is_uniform() && list_->lower_bound(0, n) >= -1 && list_->upper_bound(0, n) <= 1;
}

void Multi_Random_List::reserve(size_t from, size_t to) {
  list_->reserve(from, to);
  reserve_values(scratch_, to - from);
}

int64_t Multi_Random_List::sides_lcm(size_t first, size_t last) {
  scratch_.clear();
  list_->evaluate(scratch_, first, last);
  return lcm_of_elements(scratch_);
}

void Multi_Random_List::append_window(std::vector<int64_t>& out, int64_t d, size_t from, size_t to, size_t first) const {
  for (size_t k = from; k < to; ++k) {
    const int64_t e = scratch_[k - first];
    out.push_back(e == 0 ? 0 : (e > 0 ? d % e : -static_cast<int64_t>(static_cast<uint64_t>(d) % magnitude(e))));
  }
}

void Multi_Random_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const int64_t l = sides_lcm(from, to);
  const int64_t d = l <= 1 ? 0 : static_cast<int64_t>(random_below(static_cast<uint64_t>(l)));
  append_window(out, d, from, to, from);
}

void Multi_Random_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                                       int64_t& iteration, int64_t& number) {
  const int64_t l = sides_lcm(first, last);
  const int64_t d = dice::take_digit(static_cast<uint64_t>(l), iteration, number);
  append_window(out, d, from, to, first);
}

int64_t Multi_Random_List::count_outcomes(size_t first, size_t last, int64_t& capacity, bool) {
  refuse_flags_in_exact_mode(*list_, first, last, state_name);
  const int64_t l = sides_lcm(first, last);
  if (l == 0) throw std::runtime_error(dice::TOO_LARGE);
  return dice::count_radix(static_cast<uint64_t>(l), capacity);
}

void Multi_Random_List::prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) {
  dice::take_digit(static_cast<uint64_t>(sides_lcm(first, last)), iteration, number);
}

int64_t Multi_Random_List::upper_bound(size_t from, size_t to) const {
  return std::max<int64_t>(add_with_infinity(list_->upper_bound(from, to), -1), 0);
}

int64_t Multi_Random_List::lower_bound(size_t from, size_t to) const {
  return std::min<int64_t>(add_with_infinity(list_->lower_bound(from, to), 1), 0);
}

std::ostream& Multi_Random_List::print(std::ostream& out) const { return list_->print(out << "multi_random(") << ")"; }

Any_Expression Multi_Random_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(list_));
}

List_Ptr Multi_Random_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  List_Ptr replacement = rewrite_dice_list<Random_Function, Random_Number, true>(list_, false);
  return replacement ? std::move(replacement) : optimise_sl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// unit_dist(v).

void Unit_Dist_List::append_one_hot(std::vector<int64_t>& out, const std::vector<int64_t>& sums, int64_t x, size_t from,
                                    size_t to) {
  const size_t chosen = static_cast<size_t>(std::upper_bound(sums.begin(), sums.end(), x) - sums.begin());
  for (size_t k = from; k < to; ++k) out.push_back(k == chosen ? 1 : 0);
}

void Unit_Dist_List::reserve(size_t, size_t) {
  list_->reserve(0, list_->size());
  reserve_values(scratch_, list_->size());
}

void Unit_Dist_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  scratch_.clear();
  list_->evaluate(scratch_, 0, list_->size());
  if (!is_valid_weights(scratch_)) throw std::runtime_error(INVALID_DISTRIBUTION);
  for (size_t k = 1; k < scratch_.size(); ++k) scratch_[k] = checked_add(scratch_[k - 1], scratch_[k], INVALID_DISTRIBUTION);
  const int64_t x = static_cast<int64_t>(random_below(static_cast<uint64_t>(scratch_.back())));
  append_one_hot(out, scratch_, x, from, to);
}

int64_t Unit_Dist_List::count_outcomes(size_t, size_t, int64_t& capacity, bool) {
  refuse_flags_in_exact_mode(*list_, 0, list_->size(), state_name);
  scratch_.clear();
  list_->evaluate(scratch_, 0, list_->size());
  if (!is_valid_weights(scratch_)) {
    scratch_.clear();
    total_ = 0;
    return dice::count_radix(1, capacity);
  }
  uint64_t g = 0;
  for (const int64_t w : scratch_) g = gcd_unsigned(g, static_cast<uint64_t>(w));
  for (size_t k = 0; k < scratch_.size(); ++k) {
    scratch_[k] = checked_divide(scratch_[k], static_cast<int64_t>(g), "Invalid division.");
    if (k > 0) scratch_[k] = checked_add(scratch_[k - 1], scratch_[k], INVALID_DISTRIBUTION);
  }
  total_ = scratch_.back();
  return dice::count_radix(static_cast<uint64_t>(total_), capacity);
}

void Unit_Dist_List::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  dice::take_digit(static_cast<uint64_t>(total_), iteration, number);
  list_->prepare_exact(0, list_->size(), iteration, number);
}

void Unit_Dist_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                    int64_t& iteration, int64_t& number) {
  if (scratch_.empty()) throw std::runtime_error(INVALID_DISTRIBUTION);
  const int64_t d = dice::take_digit(static_cast<uint64_t>(total_), iteration, number);
  append_one_hot(out, scratch_, d, from, to);
}

std::ostream& Unit_Dist_List::print(std::ostream& out) const { return list_->print(out << "unit_dist(") << ")"; }

Any_Expression Unit_Dist_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(std::move(list_));
}

List_Ptr Unit_Dist_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // One weight that is always positive always chooses its index; the weight is still evaluated
  // for its effects. A weight that may be 0 or negative must still fail as it does unoptimised.
  if (list_->size() == 1 && list_->lower_bound(0, 1) > 0)
    return optimise_list_expression(
        make_node<List_Expr_List_Expr>(std::move(list_), make_node<Numerical_List>(1, 1)));
  return optimise_sl(std::move(ptr));
}

// ---------------------------------------------------------------------------------------------
// n d{faces}.

Constant_Die_List::Constant_Die_List(int64_t count, std::vector<int64_t> faces) : Node_Of(count, std::move(faces)) {
  ASSERT(!values_.empty());
}

List_Ptr Constant_Die_List::clone() const { return make_constant_die_list(number_, values_); }

bool Constant_Die_List::is_deterministic() const {
  return std::all_of(values_.begin(), values_.end(), [](int64_t f) { return f >= -1 && f <= 1; });
}

bool Constant_Die_List::is_uniform() const {
  const bool equal = std::all_of(values_.begin(), values_.end(), [&](int64_t f) { return f == values_.front(); });
  return equal && values_.front() >= -1 && values_.front() <= 1;
}

void Constant_Die_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  for (size_t k = from; k < to; ++k) out.push_back(values_[random_below(values_.size())]);
}

namespace {

// k to the power n, the number of outcomes of n dice of k faces.
int64_t dice_power(size_t k, int64_t n) {
  if (k <= 1 || n <= 0) return 1;
  if (k > static_cast<uint64_t>(max_int64)) throw std::runtime_error(dice::TOO_LARGE);
  return checked_power(static_cast<int64_t>(k), n, dice::TOO_LARGE);
}

}  // namespace

void Constant_Die_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t,
                                       int64_t& iteration, int64_t& number) {
  for (size_t k = from; k < to; ++k) out.push_back(values_[dice::take_digit(values_.size(), iteration, number)]);
  const int64_t rest = dice_power(values_.size(), number_ - static_cast<int64_t>(to - from));
  dice::take_digit(static_cast<uint64_t>(rest), iteration, number);
}

int64_t Constant_Die_List::count_outcomes(size_t, size_t, int64_t& capacity, bool) {
  return dice::count_radix(static_cast<uint64_t>(dice_power(values_.size(), number_)), capacity);
}

void Constant_Die_List::prepare_exact(size_t, size_t, int64_t& iteration, int64_t& number) {
  dice::take_digit(static_cast<uint64_t>(dice_power(values_.size(), number_)), iteration, number);
}

int64_t Constant_Die_List::upper_bound(size_t, size_t) const { return *std::max_element(values_.begin(), values_.end()); }

int64_t Constant_Die_List::lower_bound(size_t, size_t) const { return *std::min_element(values_.begin(), values_.end()); }

std::ostream& Constant_Die_List::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item("", true));
  print_number_operand(out, number_) << "d";
  return print_number_list(out, "", values_.begin(), values_.end(), false);
}

Any_Expression Constant_Die_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return {};
}

List_Ptr Constant_Die_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const size_t k = reduce_die_faces(values_);
  if (k == 1) return make_filled_constant_list_size(number_, values_.front());
  if (consecutive(values_))
    return optimise_list_expression(
        make_node<Offset_Random_Number_List>(number_, static_cast<int64_t>(k), values_.front()));
  if (number_ == 1) return make_node<Singleton_List>(make_constant_die(values_));
  return ptr;
}

List_Ptr make_constant_die_list(int64_t count, const std::vector<int64_t>& faces) {
  return make_node<Constant_Die_List>(count, faces);
}

List_Ptr make_expr_list_sequence3(Expr_Ptr a, Expr_Ptr b, Expr_Ptr c, List_Ptr list) {
  auto inner = make_node<Expr_List_Expr>(std::move(c), std::move(list));
  auto middle = make_node<Expr_List_Expr>(std::move(b), std::move(inner));
  return make_node<Expr_List_Expr>(std::move(a), std::move(middle));
}

// ---------------------------------------------------------------------------------------------
// State readers. Each reads the record its class writes; a record that no writer of this
// program produces (a missing operand, an empty face list, a negative length) is refused.

namespace {


int64_t read_length(std::istream& in) {
  const int64_t value = read_integer(in);
  if (value < 0) bad_state_record();
  return value;
}

std::vector<int64_t> read_faces(std::istream& in) {
  std::vector<int64_t> faces;
  read_state_integers(in, faces);
  if (faces.empty()) bad_state_record();
  return faces;
}

Expr_Ptr read_random_operand(std::istream& in) {
  Expr_Ptr operand;
  read_state_expression(in, operand);
  if (!operand) bad_state_record();
  return operand;
}

List_Ptr read_list_operand(std::istream& in) {
  List_Ptr operand;
  read_state_list_expression(in, operand);
  if (!operand) bad_state_record();
  return operand;
}

template <class Node>
Expr_Ptr read_number_node(std::istream& in) {
  return make_node<Node>(read_integer(in));
}

Expr_Ptr read_offset_random_number(std::istream& in) {
  const int64_t n = read_integer(in);
  return make_node<Offset_Random_Number>(n, read_integer(in));
}

Expr_Ptr read_constant_die(std::istream& in) { return make_constant_die(read_faces(in)); }

template <class Node>
Expr_Ptr read_single_node(std::istream& in) {
  return make_node<Node>(read_random_operand(in));
}

template <class Node>
Expr_Ptr read_double_node(std::istream& in) {
  Expr_Ptr count = read_random_operand(in);
  return make_node<Node>(std::move(count), read_random_operand(in));
}

List_Ptr read_random_number_list(std::istream& in) {
  const int64_t count = read_length(in);
  return make_node<Random_Number_List>(count, read_integer(in));
}

List_Ptr read_offset_random_number_list(std::istream& in) {
  const int64_t count = read_length(in);
  const int64_t n = read_integer(in);
  return make_node<Offset_Random_Number_List>(count, n, read_integer(in));
}

template <class Node>
List_Ptr read_list_node(std::istream& in) {
  return make_node<Node>(read_list_operand(in));
}

List_Ptr read_constant_die_list(std::istream& in) {
  const int64_t count = read_length(in);
  return make_constant_die_list(count, read_faces(in));
}

}  // namespace

void register_random_state_readers() {
  register_expr_reader("d.", read_number_node<Die_Expr>);
  register_expr_reader("ds.", read_number_node<Symmetric_Die_Expr>);
  register_expr_reader("d'", read_constant_die);
  register_expr_reader("die", read_single_node<Die_Function>);
  register_expr_reader("sym_die", read_single_node<Symmetric_Die_Function>);
  register_expr_reader("random", read_single_node<Random_Function>);
  register_expr_reader("dz.", read_number_node<Random_Number>);
  register_expr_reader("dz.+.", read_offset_random_number);
  register_expr_reader("ndz", read_double_node<Multi_Random_Function>);
  register_expr_reader("nd", read_double_node<Multi_Die_Function>);
  register_expr_reader("nds", read_double_node<Multi_Sym_Die_Function>);
  register_list_reader(".dz.", read_random_number_list);
  register_list_reader(".dz.+.", read_offset_random_number_list);
  register_list_reader("die", read_list_node<Die_List>);
  register_list_reader("sym_die", read_list_node<Symmetric_Die_List>);
  register_list_reader("random", read_list_node<Random_List>);
  register_list_reader("multi_random", read_list_node<Multi_Random_List>);
  register_list_reader("unit_dist", read_list_node<Unit_Dist_List>);
  register_list_reader(".d'", read_constant_die_list);
}
