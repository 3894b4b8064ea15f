// The comparison operators: bounds and rewrites. Their values come from the operation structs
// in the header.
#include <cstdint>
#include <memory>

#include "expr_constant.h"
#include "expr_main.h"
#include "expr_main_rewrite.h"
#include "optimise_entries.h"
#include "expr_utils.h"
#include "standin_return_nodes.h"

namespace {

Value_Range truth(bool lower, bool upper) { return {lower ? 1 : 0, upper ? 1 : 0}; }

bool all_equal(const Value_Range& a, const Value_Range& b) { return a.fixed() && b.fixed() && a.lower_ == b.lower_; }

bool overlap(const Value_Range& a, const Value_Range& b) { return b.upper_ >= a.lower_ && a.upper_ >= b.lower_; }



template <class Node>
Expr_Ptr both_then(Node& node, int64_t value) {
  return optimise_expression(make_sequence_then_constant(std::move(node.expr1_), std::move(node.expr2_), constant(value)));
}

template <class Number_Form>
Expr_Ptr return_first(Expr_Ptr a, int64_t m, Expr_Ptr b) {
  return optimise_expression(make_return_first(make_node<Number_Form>(std::move(a), m), std::move(b)));
}

// == and !=: exchanged in place, then a known operand becomes the Number form and ranges that
// never meet decide the value.
template <class Number_Form, class Node>
Expr_Ptr optimise_equality(Node& node, Expr_Ptr ptr, int64_t apart) {
  ASSERT(ptr.get() == &node);
  if (operands_exchange(*node.expr1_, *node.expr2_)) std::swap(node.expr1_, node.expr2_);
  const Value_Range a = range_of(*node.expr1_);
  const Value_Range b = range_of(*node.expr2_);
  if (a.fixed()) return then(std::move(node.expr1_), make_node<Number_Form>(std::move(node.expr2_), a.lower_));
  if (b.fixed()) return return_first<Number_Form>(std::move(node.expr1_), b.lower_, std::move(node.expr2_));
  if (overlap(a, b)) return optimise_de(std::move(ptr));
  return both_then(node, apart);
}

// < <= > >=: Mirror is the class of the same relation with the operands exchanged, Mirror_Number
// its Number form (a known first operand is mirrored onto the second), Number_Form this
// relation's own. always and never test the ranges for a relation that always or never holds.
template <class Mirror, class Mirror_Number, class Number_Form, class Node, class Always, class Never>
Expr_Ptr optimise_order(Node& node, Expr_Ptr ptr, Always always, Never never) {
  ASSERT(ptr.get() == &node);
  if (operands_exchange(*node.expr1_, *node.expr2_))
    return optimise_expression(make_node<Mirror>(std::move(node.expr2_), std::move(node.expr1_)));
  const Value_Range a = range_of(*node.expr1_);
  const Value_Range b = range_of(*node.expr2_);
  if (a.fixed()) return then(std::move(node.expr1_), make_node<Mirror_Number>(std::move(node.expr2_), a.lower_));
  if (always(a, b)) return both_then(node, 1);
  if (never(a, b)) return both_then(node, 0);
  if (b.fixed()) return return_first<Number_Form>(std::move(node.expr1_), b.lower_, std::move(node.expr2_));
  return optimise_de(std::move(ptr));
}

// The Number forms of the four order relations: known operand, always true, possibly either,
// never true.
template <class Node, class Holds, class Always, class Sometimes>
Expr_Ptr optimise_order_number(Node& node, Expr_Ptr ptr, Holds holds, Always always, Sometimes sometimes) {
  ASSERT(ptr.get() == &node);
  const Value_Range x = range_of(*node.expr_);
  if (x.fixed()) return then(std::move(node.expr_), constant(holds(x.lower_, node.number_) ? 1 : 0));
  if (always(x, node.number_)) return then(std::move(node.expr_), constant(1));
  if (sometimes(x, node.number_)) return optimise_sne(std::move(ptr));
  return then(std::move(node.expr_), constant(0));
}

}  // namespace

// ---- Bounds ----

Value_Range Equal_Op::range(const Value_Range& a, const Value_Range& b) {
  return truth(all_equal(a, b), overlap(a, b));
}

Value_Range Equal_Expr::value_range() const { return Equal_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Not_Equal_Op::range(const Value_Range& a, const Value_Range& b) {
  return truth(!overlap(a, b), !all_equal(a, b));
}

Value_Range Not_Equal_Expr::value_range() const { return Not_Equal_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Less_Op::range(const Value_Range& a, const Value_Range& b) {
  return truth(a.upper_ < b.lower_, a.lower_ < b.upper_);
}

Value_Range Less_Expr::value_range() const { return Less_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Less_Equal_Op::range(const Value_Range& a, const Value_Range& b) {
  return truth(a.upper_ <= b.lower_, a.lower_ <= b.upper_);
}

Value_Range Less_Equal_Expr::value_range() const { return Less_Equal_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Greater_Op::range(const Value_Range& a, const Value_Range& b) {
  return truth(a.lower_ > b.upper_, a.upper_ > b.lower_);
}

Value_Range Greater_Expr::value_range() const { return Greater_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Greater_Equal_Op::range(const Value_Range& a, const Value_Range& b) {
  return truth(a.lower_ >= b.upper_, a.upper_ >= b.lower_);
}

Value_Range Greater_Equal_Expr::value_range() const { return Greater_Equal_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Compare_Op::range(const Value_Range&, const Value_Range&) { return {-1, 1}; }

Value_Range Compare_Expr::value_range() const { return Compare_Op::range(range_of(*expr1_), range_of(*expr2_)); }

Value_Range Equal_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return truth(x.fixed() && x.lower_ == number_, x.lower_ <= number_ && number_ <= x.upper_);
}

Value_Range Not_Equal_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return truth(number_ < x.lower_ || x.upper_ < number_, !(x.fixed() && x.lower_ == number_));
}

Value_Range Less_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return truth(x.upper_ < number_, x.lower_ < number_);
}

Value_Range Less_Equal_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return truth(x.upper_ <= number_, x.lower_ <= number_);
}

Value_Range Greater_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return truth(x.lower_ > number_, x.upper_ > number_);
}

Value_Range Greater_Equal_Number_Expr::value_range() const {
  const Value_Range x = range_of(*expr_);
  return truth(x.lower_ >= number_, x.upper_ >= number_);
}

Value_Range Compare_Number_Expr::value_range() const { return {-1, 1}; }

// ---- Rewrites of the two-operand relations ----

Expr_Ptr Equal_Expr::optimise(Expr_Ptr ptr) { return optimise_equality<Equal_Number_Expr>(*this, std::move(ptr), 0); }

Expr_Ptr Not_Equal_Expr::optimise(Expr_Ptr ptr) {
  return optimise_equality<Not_Equal_Number_Expr>(*this, std::move(ptr), 1);
}

Expr_Ptr Less_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order<Greater_Expr, Greater_Number_Expr, Less_Number_Expr>(
      *this, std::move(ptr), [](const Value_Range& a, const Value_Range& b) { return a.upper_ < b.lower_; },
      [](const Value_Range& a, const Value_Range& b) { return a.lower_ >= b.upper_; });
}

Expr_Ptr Less_Equal_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order<Greater_Equal_Expr, Greater_Equal_Number_Expr, Less_Equal_Number_Expr>(
      *this, std::move(ptr), [](const Value_Range& a, const Value_Range& b) { return a.upper_ <= b.lower_; },
      [](const Value_Range& a, const Value_Range& b) { return a.lower_ > b.upper_; });
}

Expr_Ptr Greater_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order<Less_Expr, Less_Number_Expr, Greater_Number_Expr>(
      *this, std::move(ptr), [](const Value_Range& a, const Value_Range& b) { return a.lower_ > b.upper_; },
      [](const Value_Range& a, const Value_Range& b) { return a.upper_ <= b.lower_; });
}

Expr_Ptr Greater_Equal_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order<Less_Equal_Expr, Less_Equal_Number_Expr, Greater_Equal_Number_Expr>(
      *this, std::move(ptr), [](const Value_Range& a, const Value_Range& b) { return a.lower_ >= b.upper_; },
      [](const Value_Range& a, const Value_Range& b) { return a.upper_ < b.lower_; });
}

Expr_Ptr Compare_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range a = range_of(*expr1_);
  const Value_Range b = range_of(*expr2_);
  if (a.fixed())
    return then(std::move(expr1_), make_node<Negate_Expr>(
                                       make_node<Compare_Number_Expr>(std::move(expr2_), a.lower_)));
  if (b.fixed()) return return_first<Compare_Number_Expr>(std::move(expr1_), b.lower_, std::move(expr2_));
  if (a.lower_ >= b.upper_)
    return optimise_expression(make_node<Greater_Expr>(std::move(expr1_), std::move(expr2_)));
  if (a.upper_ <= b.lower_)
    return optimise_expression(
        make_node<Negate_Expr>(make_node<Less_Expr>(std::move(expr1_), std::move(expr2_))));
  return optimise_de(std::move(ptr));
}

// ---- Rewrites of the Number forms ----

Expr_Ptr Equal_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 0) return optimise_expression(make_node<Not_Expr>(std::move(expr_)));
  const Value_Range x = range_of(*expr_);
  if (x.fixed()) return then(std::move(expr_), constant(x.lower_ == number_ ? 1 : 0));
  if (number_ < x.lower_ || number_ > x.upper_) return then(std::move(expr_), constant(0));
  if (x.lower_ >= 0 && x.upper_ <= 1) return std::move(expr_);
  return optimise_sne(std::move(ptr));
}

Expr_Ptr Not_Equal_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  if (number_ == 0) return optimise_expression(make_node<Boolean_Function>(std::move(expr_)));
  const Value_Range x = range_of(*expr_);
  if (x.fixed()) return then(std::move(expr_), constant(x.lower_ != number_ ? 1 : 0));
  if (number_ < x.lower_ || number_ > x.upper_) return then(std::move(expr_), constant(1));
  if (x.lower_ >= 0 && x.upper_ <= 1) return optimise_expression(make_node<Not_Expr>(std::move(expr_)));
  return optimise_sne(std::move(ptr));
}

Expr_Ptr Less_Number_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order_number(
      *this, std::move(ptr), [](int64_t v, int64_t n) { return v < n; },
      [](const Value_Range& x, int64_t n) { return x.upper_ < n; },
      [](const Value_Range& x, int64_t n) { return x.lower_ < n; });
}

Expr_Ptr Less_Equal_Number_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order_number(
      *this, std::move(ptr), [](int64_t v, int64_t n) { return v <= n; },
      [](const Value_Range& x, int64_t n) { return x.upper_ <= n; },
      [](const Value_Range& x, int64_t n) { return x.lower_ <= n; });
}

Expr_Ptr Greater_Number_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order_number(
      *this, std::move(ptr), [](int64_t v, int64_t n) { return v > n; },
      [](const Value_Range& x, int64_t n) { return x.lower_ > n; },
      [](const Value_Range& x, int64_t n) { return x.upper_ > n; });
}

Expr_Ptr Greater_Equal_Number_Expr::optimise(Expr_Ptr ptr) {
  return optimise_order_number(
      *this, std::move(ptr), [](int64_t v, int64_t n) { return v >= n; },
      [](const Value_Range& x, int64_t n) { return x.lower_ >= n; },
      [](const Value_Range& x, int64_t n) { return x.upper_ >= n; });
}

Expr_Ptr Compare_Number_Expr::optimise(Expr_Ptr ptr) {
  ASSERT(ptr.get() == this);
  const Value_Range x = range_of(*expr_);
  if (x.fixed()) return then(std::move(expr_), constant(Compare_Op::compute(x.lower_, number_)));
  if (x.lower_ < number_ && x.upper_ > number_) return optimise_sne(std::move(ptr));
  if (x.lower_ < number_)
    return optimise_expression(make_node<Negate_Expr>(make_node<Less_Number_Expr>(std::move(expr_), number_)));
  return optimise_expression(make_node<Greater_Number_Expr>(std::move(expr_), number_));
}
