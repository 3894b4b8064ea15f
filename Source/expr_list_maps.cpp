// Element-wise list maps: the element functions, bounds, property bits, uniformity, printed
// forms, kept side effects, the bound-driven rewrites and the state readers.
#include "expr_list_maps.h"

#include <istream>
#include <ostream>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_helpers.h"
#include "expr_list.h"
#include "expr_main.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "integer_arithmetic.h"
#include "kernels.h"
#include "messages.h"
#include "number_theory.h"
#include "optimise_entries.h"
#include "state.h"
#include "utilities.h"

namespace {


// ---- Replacements built by the rewrites (each passed through the list optimise driver) ----

// l; c: l evaluated in full, then the value of c. A map evaluates only the window of l that
// its caller asks for, so the sequence stands for it only when evaluating the rest of l can
// have no effect and cannot fail; otherwise null (the rewrite is declined).
List_Ptr then_list(List_Ptr& l, List_Ptr c) {
  if (list_may_have_effects(*l)) return nullptr;
  return optimise_list_expression(make_node<List_Expr_List_Expr>(std::move(l), std::move(c)));
}

List_Ptr then_copies(List_Ptr& l, size_t n, int64_t value) {
  return then_list(l, make_filled_constant_list(static_cast<int64_t>(n), value));
}

List_Ptr then_error(List_Ptr& l, size_t n, const char* message) {
  return then_list(l, make_node<Error_List>(static_cast<int64_t>(n), message));
}

template <class Map>
List_Ptr mapped(List_Ptr& l) {
  return optimise_list_expression(make_node<Map>(std::move(l)));
}

// {F(first(l))}: the one-element list of the integer function of l's only element.
template <class Function>
List_Ptr singleton(List_Ptr& l) {
  Expr_Ptr first = make_node<First_Value>(std::move(l));
  return optimise_list_expression(make_node<Singleton_List>(make_node<Function>(std::move(first))));
}

// ---- What each map does ----

// When the result is known to have all elements equal, besides an operand of equal elements.
enum Uniform_Rule { OPERAND_UNIFORM, ONE_SIGN_UNIFORM, NEGATIVE_UNIFORM, BOUNDS_UNIFORM };
// When the may-fail bit is added: never, for a window with a negative lower bound, always.
enum Failure_Rule { NEVER_FAILS, FAILS_BELOW_ZERO, MAY_FAIL };

// Map<D> gives the printed name, the element function, the bounds of the image of [lo, hi], the
// rules above, whether the node keeps itself as its side effects, and the rewrite: given the
// operand, its length n and bounds, the replacement (taking the operand), or null to hand the
// node to its form's rules. Rewrites that would build a node of a class not written yet are
// left out, which never changes a result.
template <class D>
struct Map;

template <>
struct Map<Abs_List> {
  static constexpr const char* name = "abs(";
  static constexpr Uniform_Rule uniform = OPERAND_UNIFORM;
  static constexpr Failure_Rule failure = NEVER_FAILS;
  static constexpr bool keeps_node = false;
  static int64_t apply(int64_t x) { return x < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(x)) : x; }
  static int64_t upper(int64_t lo, int64_t hi) { return abs_upper_bound(lo, hi); }
  static int64_t lower(int64_t lo, int64_t hi) { return abs_lower_bound(lo, hi); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t) {
    if (lo >= 0) return std::move(l);
    if (n == 1) return singleton<Abs_Function>(l);
    return nullptr;
  }
};

template <>
struct Map<Single_Sign_List> {
  static constexpr const char* name = "sign(";
  static constexpr Uniform_Rule uniform = ONE_SIGN_UNIFORM;
  static constexpr Failure_Rule failure = NEVER_FAILS;
  static constexpr bool keeps_node = false;
  static int64_t apply(int64_t x) { return sign_of(x); }
  static int64_t upper(int64_t, int64_t hi) { return sign_of(hi); }
  static int64_t lower(int64_t lo, int64_t) { return sign_of(lo); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi) {
    if (lo >= 1) return then_copies(l, n, 1);
    if (hi < 0) return then_copies(l, n, -1);
    if (lo >= -1 && hi <= 1) return std::move(l);
    if (lo == 0) return mapped<Boolean_List>(l);
    return nullptr;
  }
};

template <>
struct Map<Boolean_List> {
  static constexpr const char* name = "boolean(";
  static constexpr Uniform_Rule uniform = ONE_SIGN_UNIFORM;
  static constexpr Failure_Rule failure = NEVER_FAILS;
  static constexpr bool keeps_node = false;
  static int64_t apply(int64_t x) { return x != 0; }
  static int64_t upper(int64_t lo, int64_t hi) { return lo == 0 && hi == 0 ? 0 : 1; }
  static int64_t lower(int64_t lo, int64_t hi) { return hi < 0 || lo > 0 ? 1 : 0; }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi) {
    if (lo > 0 || hi < 0) return then_copies(l, n, 1);
    if (lo >= 0 && hi <= 1) return std::move(l);
    if ((lo < -1 || hi > 0) && n == 1) return singleton<Boolean_Function>(l);
    return nullptr;
  }
};

// The two square roots: Upper rounds away from zero; both fail for a negative element.
template <bool Upper>
struct Square_Root_Map {
  static constexpr const char* name = Upper ? "xsqrt(" : "sqrt(";
  static constexpr Uniform_Rule uniform = BOUNDS_UNIFORM;
  static constexpr Failure_Rule failure = FAILS_BELOW_ZERO;
  static constexpr bool keeps_node = true;
  static int64_t apply(int64_t x) { return Upper ? integer_sqrt_upper(x) : integer_sqrt(x); }
  static int64_t upper(int64_t, int64_t hi) { return Upper ? upper_sqrt_upper_bound(hi) : sqrt_upper_bound(hi); }
  static int64_t lower(int64_t lo, int64_t) { return Upper ? upper_sqrt_lower_bound(lo) : sqrt_lower_bound(lo); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi) {
    if (hi < 0) return then_error(l, n, INVALID_SQRT);
    if (lo < 0) return nullptr;
    if (hi <= (Upper ? 1 : 3)) return mapped<Boolean_List>(l);
    if (apply(lo) == apply(hi)) return then_copies(l, n, apply(lo));
    return nullptr;
  }
};

template <>
struct Map<Sqrt_List> : Square_Root_Map<false> {};
template <>
struct Map<Upper_Sqrt_List> : Square_Root_Map<true> {};

// The two cube roots: Upper rounds away from zero; both are odd functions and never fail.
template <bool Upper>
struct Cube_Root_Map {
  static constexpr const char* name = Upper ? "xcbrt(" : "cbrt(";
  static constexpr Uniform_Rule uniform = BOUNDS_UNIFORM;
  static constexpr Failure_Rule failure = NEVER_FAILS;
  static constexpr bool keeps_node = true;
  static int64_t apply(int64_t x) { return Upper ? integer_cbrt_upper(x) : integer_cbrt(x); }
  // A bound kernel keeps 9223372036854775807 and -9223372036854775807 as infinities, but as a
  // lower bound the first is a value (the largest), and as an upper bound so is the second (the
  // most negative value also lies below it and has a root no larger); their roots are taken.
  static int64_t bound(int64_t b) { return Upper ? upper_cbrt_bound(b) : cbrt_bound(b); }
  static int64_t upper(int64_t, int64_t hi) { return hi == -INTEGER_BOUND ? apply(hi) : bound(hi); }
  static int64_t lower(int64_t lo, int64_t) { return lo == INTEGER_BOUND ? apply(lo) : bound(lo); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi) {
    if (Upper && lo >= -2 && hi <= 2) return std::move(l);
    if (!Upper && lo >= -7 && hi <= 7) return mapped<Single_Sign_List>(l);
    // The least bound stands also for the most negative value, whose root differs.
    if (lo > -INTEGER_BOUND && apply(lo) == apply(hi)) return then_copies(l, n, apply(lo));
    return nullptr;
  }
};

template <>
struct Map<Cbrt_List> : Cube_Root_Map<false> {};
template <>
struct Map<Upper_Cbrt_List> : Cube_Root_Map<true> {};

// The three factorials: a table of values from 0 to its largest argument; Ones is true when
// the function is 1 at both 0 and 1 (factorial and semifactorial, not subfactorial).
template <int64_t (*checked)(int64_t, std::string_view), int64_t (*largest)(), int64_t (*upper_of)(int64_t),
          int64_t (*lower_of)(int64_t), bool Ones>
struct Factorial_Map {
  static constexpr Uniform_Rule uniform = NEGATIVE_UNIFORM;
  static constexpr Failure_Rule failure = MAY_FAIL;
  static constexpr bool keeps_node = true;
  static int64_t upper(int64_t, int64_t hi) { return upper_of(hi); }
  static int64_t lower(int64_t lo, int64_t) { return lower_of(lo); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi, const char* message) {
    if (hi < 0 || lo > largest()) return then_error(l, n, message);
    if (Ones && lo >= 0 && hi <= 1) return then_copies(l, n, 1);
    if (single_value(lo, hi)) return then_copies(l, n, checked(lo, message));
    return nullptr;
  }
};

template <>
struct Map<Factorial_List>
    : Factorial_Map<checked_factorial, max_factorial_argument, factorial_upper_bound, factorial_lower_bound, true> {
  static constexpr const char* name = "factorial(";
  static int64_t apply(int64_t x) { return checked_factorial(x, INVALID_FACTORIAL); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi) {
    return Factorial_Map::rewrite(l, n, lo, hi, INVALID_FACTORIAL);
  }
};

template <>
struct Map<Subfactorial_List> : Factorial_Map<checked_subfactorial, max_subfactorial_argument,
                                              subfactorial_upper_bound, subfactorial_lower_bound, false> {
  static constexpr const char* name = "subfactorial(";
  static int64_t apply(int64_t x) { return checked_subfactorial(x, INVALID_SUBFACTORIAL); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi) {
    return Factorial_Map::rewrite(l, n, lo, hi, INVALID_SUBFACTORIAL);
  }
};

template <>
struct Map<Semifactorial_List> : Factorial_Map<checked_semifactorial, max_semifactorial_argument,
                                               semifactorial_upper_bound, semifactorial_lower_bound, true> {
  static constexpr const char* name = "semifactorial(";
  static int64_t apply(int64_t x) { return checked_semifactorial(x, INVALID_SEMIFACTORIAL); }
  static List_Ptr rewrite(List_Ptr& l, size_t n, int64_t lo, int64_t hi) {
    return Factorial_Map::rewrite(l, n, lo, hi, INVALID_SEMIFACTORIAL);
  }
};

// Replaces the elements appended from start on by their images, in order; the first element
// that fails stops the transformation.
template <class Apply>
void transform_appended(std::vector<int64_t>& out, size_t start, Apply apply) {
  for (size_t k = start; k < out.size(); ++k) out[k] = apply(out[k]);
}

// The bounds of the operand over its whole length.
struct Whole_Bounds {
  explicit Whole_Bounds(const List_Expression& list)
      : n(list.size()), lo(list.lower_bound(0, n)), hi(list.upper_bound(0, n)) {}
  size_t n;
  int64_t lo, hi;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The one-operand maps.

template <class D>
bool Element_Map_List<D>::is_uniform() const {
  if constexpr (Map<D>::uniform == BOUNDS_UNIFORM) {
    return List_Expression::is_uniform();
  } else {
    if (this->list_->is_uniform()) return true;
    if constexpr (Map<D>::uniform == OPERAND_UNIFORM) return false;
    const Whole_Bounds b(*this->list_);
    return b.hi < 0 || (Map<D>::uniform == ONE_SIGN_UNIFORM && b.lo > 0);
  }
}

template <class D>
void Element_Map_List<D>::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t start = out.size();
  this->list_->evaluate(out, from, to);
  transform_appended(out, start, Map<D>::apply);
}

template <class D>
void Element_Map_List<D>::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                         size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t start = out.size();
  this->list_->evaluate_exact(out, from, to, outcome_from, outcome_to, iteration, number);
  transform_appended(out, start, Map<D>::apply);
}

template <class D>
int64_t Element_Map_List<D>::upper_bound(size_t from, size_t to) const {
  return Map<D>::upper(this->list_->lower_bound(from, to), this->list_->upper_bound(from, to));
}

template <class D>
int64_t Element_Map_List<D>::lower_bound(size_t from, size_t to) const {
  return Map<D>::lower(this->list_->lower_bound(from, to), this->list_->upper_bound(from, to));
}

template <class D>
Property_Word Element_Map_List<D>::flags(size_t from, size_t to) const {
  Property_Word word = this->list_->flags(from, to);
  if (Map<D>::failure == MAY_FAIL || (Map<D>::failure == FAILS_BELOW_ZERO && this->list_->lower_bound(from, to) < 0))
    word |= FLAG_MAY_FAIL;
  return word;
}

template <class D>
Property_Word Element_Map_List<D>::static_flags() const {
  return this->list_->static_flags() | (Map<D>::failure == NEVER_FAILS ? 0 : FLAG_MAY_FAIL);
}

template <class D>
std::ostream& Element_Map_List<D>::print(std::ostream& out) const {
  print_typed_operand(out, Print_Item(Map<D>::name, std::is_same_v<D, Single_Sign_List>));
  return this->list_->print(out) << ')';
}

template <class D>
Any_Expression Element_Map_List<D>::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (Map<D>::keeps_node) return Any_Expression(std::move(ptr));
  return ::side_effects(std::move(this->list_));
}

template <class D>
List_Ptr Element_Map_List<D>::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  // A list whose length is still open has no bounds to go by.
  const Whole_Bounds b(*this->list_);
  if (b.n != 0)
    if (List_Ptr replacement = Map<D>::rewrite(this->list_, b.n, b.lo, b.hi)) return replacement;
  return optimise_sl(std::move(ptr));
}

template class Element_Map_List<Abs_List>;
template class Element_Map_List<Single_Sign_List>;
template class Element_Map_List<Boolean_List>;
template class Element_Map_List<Sqrt_List>;
template class Element_Map_List<Upper_Sqrt_List>;
template class Element_Map_List<Cbrt_List>;
template class Element_Map_List<Upper_Cbrt_List>;
template class Element_Map_List<Factorial_List>;
template class Element_Map_List<Subfactorial_List>;
template class Element_Map_List<Semifactorial_List>;

// ---------------------------------------------------------------------------------------------
// sign(l, e).

namespace {

void transform_signs(std::vector<int64_t>& out, size_t start, int64_t zero) {
  for (size_t k = start; k < out.size(); ++k) out[k] = out[k] < 0 ? -1 : (out[k] > 0 ? 1 : zero);
}

// The reorder test: whether e, evaluated after the list l, may be evaluated before it.
bool may_move_before(const List_Ptr& l, const Expression& e) { return may_evaluate_before(*l, e); }

}  // namespace

bool Double_Sign_List::is_uniform() const {
  if (list_->is_uniform()) return true;
  const Whole_Bounds b(*list_);
  return b.hi < 0 || b.lo > 0;
}

void Double_Sign_List::evaluate(std::vector<int64_t>& out, size_t from, size_t to) {
  const size_t start = out.size();
  list_->evaluate(out, from, to);
  transform_signs(out, start, expr_->evaluate());
}

void Double_Sign_List::evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from,
                                      size_t outcome_to, int64_t& iteration, int64_t& number) {
  const size_t start = out.size();
  list_->evaluate_exact(out, from, to, outcome_from, outcome_to, iteration, number);
  transform_signs(out, start, expr_->evaluate_exact(iteration, number));
}

int64_t Double_Sign_List::upper_bound(size_t from, size_t to) const {
  return double_sign_upper_bound(list_->lower_bound(from, to), list_->upper_bound(from, to), expr_->upper_bound());
}

int64_t Double_Sign_List::lower_bound(size_t from, size_t to) const {
  return double_sign_lower_bound(list_->lower_bound(from, to), list_->upper_bound(from, to), expr_->lower_bound());
}

std::ostream& Double_Sign_List::print(std::ostream& out) const {
  list_->print(out << "sign(") << ',';
  return expr_->print(out) << ')';
}

Any_Expression Double_Sign_List::side_effects(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  return ::side_effects(Expr_Ptr(make_node<List_Expr_Expr>(std::move(list_), std::move(expr_))));
}

List_Ptr Double_Sign_List::optimise(List_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Whole_Bounds b(*list_);
  if (b.n == 0) return optimise_lml(std::move(ptr));
  // The value of l is not needed: l; (e; n x sign), or l; n copies of e. The operand e moves
  // into the replacement only when it is made.
  if (b.lo > 0 || b.hi < 0 || (b.lo == 0 && b.hi == 0)) {
    if (list_may_have_effects(*list_)) return optimise_lml(std::move(ptr));
    const auto n = static_cast<int64_t>(b.n);
    if (b.lo == 0 && b.hi == 0) return then_list(list_, make_node<Copy_Expr_List>(std::move(expr_), n));
    List_Ptr signs = make_filled_constant_list(n, b.lo > 0 ? 1 : -1);
    return then_list(list_, make_expr_list_sequence(std::move(expr_), std::move(signs)));
  }
  if (expr_->lower_bound() != 0 || expr_->upper_bound() != 0 || !may_move_before(list_, *expr_))
    return optimise_lml(std::move(ptr));
  // e is 0 whenever it returns: evaluated first, it leaves the one-operand sign of l.
  return optimise_list_expression(
      make_expr_list_sequence(std::move(expr_), make_node<Single_Sign_List>(std::move(list_))));
}

// ---------------------------------------------------------------------------------------------
// State readers.

namespace {

template <class Node>
List_Ptr read_map(std::istream& in) {
  return make_node<Node>(read_state_list_expression(in));
}

List_Ptr read_double_sign(std::istream& in) {
  List_Ptr list = read_state_list_expression(in);
  Expr_Ptr expr = read_state_expression(in);
  return make_node<Double_Sign_List>(std::move(list), std::move(expr));
}

}  // namespace

void register_list_map_state_readers() {
  register_list_reader(Abs_List::state_name, read_map<Abs_List>);
  register_list_reader(Single_Sign_List::state_name, read_map<Single_Sign_List>);
  register_list_reader(Double_Sign_List::state_name, read_double_sign);
  register_list_reader(Boolean_List::state_name, read_map<Boolean_List>);
  register_list_reader(Sqrt_List::state_name, read_map<Sqrt_List>);
  register_list_reader(Upper_Sqrt_List::state_name, read_map<Upper_Sqrt_List>);
  register_list_reader(Cbrt_List::state_name, read_map<Cbrt_List>);
  register_list_reader(Upper_Cbrt_List::state_name, read_map<Upper_Cbrt_List>);
  register_list_reader(Factorial_List::state_name, read_map<Factorial_List>);
  register_list_reader(Subfactorial_List::state_name, read_map<Subfactorial_List>);
  register_list_reader(Semifactorial_List::state_name, read_map<Semifactorial_List>);
}
