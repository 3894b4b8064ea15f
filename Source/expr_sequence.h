// The statement sequence (a ; b): a is evaluated for its effects, its value dropped, and the
// value of b is the result. One class per pair (kind of a, kind of b), named first kind then
// result kind: Expr_Expr, List_Expr_Real_Expr and so on. The optimiser builds them wherever it
// moves effects out of an expression.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <type_traits>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base.h"
#include "reserve_limit.h"

namespace sequence_detail {

// The bits of a property word whose effects must happen even when the value is not used.
inline constexpr Property_Word EFFECT_MASK = 0xc95fee;

template <bool>
struct Scratch {};

// Working store of a list first operand: emptied at every evaluation, never copied.
template <>
struct Scratch<true> {
  Scratch() = default;
  Scratch(const Scratch&) {}
  Scratch& operator=(const Scratch&) = delete;
  std::vector<int64_t> values_;
};

template <class T>
inline constexpr bool is_list_v = std::is_base_of_v<List_Expression, T>;

// The first operand: printing, evaluation and queries over the whole of it.
std::ostream& print_first(std::ostream& out, const Expression& first, char marker, bool same_kind);
std::ostream& print_first(std::ostream& out, const List_Expression& first, char marker, bool same_kind);
std::ostream& print_first(std::ostream& out, const Real_Expression& first, char marker, bool same_kind);
std::ostream& print_first(std::ostream& out, const String_Expression& first, char marker, bool same_kind);

template <class F>
Property_Word whole_flags(const F& first) {
  if constexpr (is_list_v<F>)
    return first.flags(0, first.size());
  else
    return first.flags();
}

template <class F, bool L>
void run_first(F& first, Scratch<L>& scratch) {
  if constexpr (is_list_v<F>) {
    scratch.values_.clear();
    first.evaluate(scratch.values_, 0, first.size());
  } else {
    first.evaluate();
  }
}

template <class F, bool L>
void run_first_exact(F& first, Scratch<L>& scratch, int64_t& iteration, int64_t& number) {
  if constexpr (is_list_v<F>) {
    scratch.values_.clear();
    const size_t n = first.size();
    first.evaluate_exact(scratch.values_, 0, n, 0, n, iteration, number);
  } else {
    first.evaluate_exact(iteration, number);
  }
}

}  // namespace sequence_detail

// The effects of first followed by those of rest, as one holder: either alone when the other is
// empty, else a sequence of the two.
Any_Expression join_side_effects(Any_Expression first, Any_Expression rest);

// What the sixteen classes share. First and Second are the base's operand members; Marker is the
// letter that marks a first operand of another kind than the result in the printed form.
template <class Derived, class Base, auto First, auto Second, char Marker>
class Sequence_Node : public Node_Of<Derived, Base> {
 public:
  using First_Node = typename std::remove_reference_t<decltype(std::declval<Base&>().*First)>::element_type;
  using Second_Node = typename std::remove_reference_t<decltype(std::declval<Base&>().*Second)>::element_type;
  using Root_Ptr = Root_Ptr_Of<Base>;
  static constexpr bool list_first = sequence_detail::is_list_v<First_Node>;

  using Node_Of<Derived, Base>::Node_Of;

  First_Node& first() const { return *(this->*First); }
  Second_Node& second() const { return *(this->*Second); }

  bool is_assignment() const override { return first().is_assignment() && second().is_assignment(); }
  bool is_deterministic() const override {
    if ((sequence_detail::whole_flags(first()) & sequence_detail::EFFECT_MASK) != 0) return false;
    return second().is_deterministic();
  }
  bool always_evaluates(size_t index) const override { return index == 0; }
  size_t unconditional_operands() const override { return 1; }
  bool reads_whole_list(size_t index) const override { return list_first && index == 1; }

  std::ostream& print(std::ostream& out) const override {
    out << '(';
    sequence_detail::print_first(out, first(), Marker, std::is_same_v<First_Node, Second_Node>);
    out << ';';
    second().print(out);
    return out << ')';
  }

  std::pair<Any_Expression, Any_Expression> split_sequence() override {
    return {Any_Expression(std::move(this->*First)), Any_Expression(std::move(this->*Second))};
  }

  // The rewrites of sequences belong to the sequence optimiser; until it exists they stay.
  Root_Ptr optimise(Root_Ptr ptr) override { return ptr; }

  // What is left when the value is not wanted: the effects of the first part, then those of
  // the second.
  Any_Expression side_effects(Root_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    Any_Expression first_effects = ::side_effects(std::move(this->*First));
    return join_side_effects(std::move(first_effects), ::side_effects(std::move(this->*Second)));
  }

 protected:
  mutable sequence_detail::Scratch<list_first> scratch_;
};

// Integer, real and string results.
template <class Derived, class Base, auto First, auto Second, char Marker>
class Scalar_Sequence : public Sequence_Node<Derived, Base, First, Second, Marker> {
  using Core = Sequence_Node<Derived, Base, First, Second, Marker>;

 public:
  using Core::Core;
  using Value = decltype(std::declval<typename Core::Second_Node&>().evaluate());
  using Bound = decltype(std::declval<const typename Core::Second_Node&>().upper_bound());

  Value evaluate() override {
    sequence_detail::run_first(this->first(), this->scratch_);
    return this->second().evaluate();
  }
  Value evaluate_exact(int64_t& iteration, int64_t& number) override {
    sequence_detail::run_first_exact(this->first(), this->scratch_, iteration, number);
    return this->second().evaluate_exact(iteration, number);
  }
  Bound upper_bound() const override { return this->second().upper_bound(); }
  Bound lower_bound() const override { return this->second().lower_bound(); }
  void reserve() override {
    Base::reserve();
    if constexpr (Core::list_first) reserve_values(this->scratch_.values_, this->first().size());
  }
};

// List results: the second operand is asked for the caller's window.
template <class Derived, class Base, auto First, auto Second, char Marker>
class List_Sequence : public Sequence_Node<Derived, Base, First, Second, Marker> {
  using Core = Sequence_Node<Derived, Base, First, Second, Marker>;

 public:
  using Core::Core;

  bool is_uniform() const override { return this->second().is_uniform(); }
  size_t size() const override { return this->second().size(); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    sequence_detail::run_first(this->first(), this->scratch_);
    this->second().evaluate(out, from, to);
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override {
    sequence_detail::run_first_exact(this->first(), this->scratch_, iteration, number);
    this->second().evaluate_exact(out, from, to, counted_from, counted_to, iteration, number);
  }
  int64_t upper_bound(size_t from, size_t to) const override { return this->second().upper_bound(from, to); }
  int64_t lower_bound(size_t from, size_t to) const override { return this->second().lower_bound(from, to); }
  void reserve(size_t from, size_t to) override {
    Base::reserve(from, to);
    if constexpr (Core::list_first) reserve_values(this->scratch_.values_, this->first().size());
  }
};

// ---- Integer results ----

class Expr_Expr : public Scalar_Sequence<Expr_Expr, Double_Expression, &Double_Expression::expr1_,
                                         &Double_Expression::expr2_, 0> {
 public:
  static constexpr const char* state_name = ".;.";
  using Scalar_Sequence::Scalar_Sequence;
};

class List_Expr_Expr
    : public Scalar_Sequence<List_Expr_Expr, List_Mixed_Value_Expression, &List_Mixed_Value_Expression::list_,
                             &List_Mixed_Value_Expression::expr_, 0> {
 public:
  static constexpr const char* state_name = ",;.";
  using Scalar_Sequence::Scalar_Sequence;
};

class Real_Expr_Expr : public Scalar_Sequence<Real_Expr_Expr, Real_Expr_Expression, &Real_Expr_Expression::real_,
                                              &Real_Expr_Expression::expr_, 'r'> {
 public:
  static constexpr const char* state_name = ":;.";
  using Scalar_Sequence::Scalar_Sequence;
};

class String_Expr_Expr
    : public Scalar_Sequence<String_Expr_Expr, String_Expr_Value_Expression, &String_Expr_Value_Expression::string_,
                             &String_Expr_Value_Expression::expr_, 's'> {
 public:
  static constexpr const char* state_name = "_;.";
  using Scalar_Sequence::Scalar_Sequence;
};

// ---- List results ----

class Expr_List_Expr : public List_Sequence<Expr_List_Expr, Expr_Mixed_List, &Expr_Mixed_List::expr_,
                                            &Expr_Mixed_List::list_, 0> {
 public:
  static constexpr const char* state_name = ".;,";
  using List_Sequence::List_Sequence;
};

// The first list is counted, prepared, flagged and checked whole; the second over the window.
class List_Expr_List_Expr
    : public List_Sequence<List_Expr_List_Expr, Double_List, &Double_List::list1_, &Double_List::list2_, 0> {
 public:
  static constexpr const char* state_name = ",;,";
  using List_Sequence::List_Sequence;

  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  void check_length(size_t length, bool required) override;
  void reserve(size_t from, size_t to) override;
};

class Real_Expr_List_Expr
    : public List_Sequence<Real_Expr_List_Expr, Real_Single_List_Expression, &Real_Single_List_Expression::real_,
                           &Real_Single_List_Expression::list_, 'r'> {
 public:
  static constexpr const char* state_name = ":;,";
  using List_Sequence::List_Sequence;
};

class String_Expr_List_Expr : public List_Sequence<String_Expr_List_Expr, String_Single_List,
                                                   &String_Single_List::string_, &String_Single_List::list_, 's'> {
 public:
  static constexpr const char* state_name = "_;,";
  using List_Sequence::List_Sequence;
};

// ---- Real results ----

class Expr_Real_Expr
    : public Scalar_Sequence<Expr_Real_Expr, Expr_Mixed_Real_Expression, &Expr_Mixed_Real_Expression::expr_,
                             &Expr_Mixed_Real_Expression::real_, 0> {
 public:
  static constexpr const char* state_name = ".;:";
  using Scalar_Sequence::Scalar_Sequence;
};

class List_Expr_Real_Expr
    : public Scalar_Sequence<List_Expr_Real_Expr, List_Expr_Real_Expression, &List_Expr_Real_Expression::list_,
                             &List_Expr_Real_Expression::real_, 'l'> {
 public:
  static constexpr const char* state_name = ",;:";
  using Scalar_Sequence::Scalar_Sequence;
};

class Real_Expr_Real_Expr
    : public Scalar_Sequence<Real_Expr_Real_Expr, Double_Real_Expression, &Double_Real_Expression::real1_,
                             &Double_Real_Expression::real2_, 0> {
 public:
  static constexpr const char* state_name = ":;:";
  using Scalar_Sequence::Scalar_Sequence;
};

class String_Expr_Real_Expr
    : public Scalar_Sequence<String_Expr_Real_Expr, String_Expr_Real_Expression, &String_Expr_Real_Expression::string_,
                             &String_Expr_Real_Expression::real_, 's'> {
 public:
  static constexpr const char* state_name = "_;:";
  using Scalar_Sequence::Scalar_Sequence;
};

// ---- String results (bounds are bounds on the length) ----

class Expr_String_Expr
    : public Scalar_Sequence<Expr_String_Expr, String_Expr_Single_Expression, &String_Expr_Single_Expression::expr_,
                             &String_Expr_Single_Expression::string_, 0> {
 public:
  static constexpr const char* state_name = ".;_";
  using Scalar_Sequence::Scalar_Sequence;
};

class List_Expr_String_Expr
    : public Scalar_Sequence<List_Expr_String_Expr, String_List_Single_Expression,
                             &String_List_Single_Expression::list_, &String_List_Single_Expression::string_, 'l'> {
 public:
  static constexpr const char* state_name = ",;_";
  using Scalar_Sequence::Scalar_Sequence;
};

class Real_Expr_String_Expr
    : public Scalar_Sequence<Real_Expr_String_Expr, Real_Single_String_Expression,
                             &Real_Single_String_Expression::real_, &Real_Single_String_Expression::string_, 'r'> {
 public:
  static constexpr const char* state_name = ":;_";
  using Scalar_Sequence::Scalar_Sequence;
};

class String_Expr_String_Expr
    : public Scalar_Sequence<String_Expr_String_Expr, Double_String_Expression, &Double_String_Expression::string1_,
                             &Double_String_Expression::string2_, 0> {
 public:
  static constexpr const char* state_name = "_;_";
  using Scalar_Sequence::Scalar_Sequence;
};

// ---- Builders ----

// The sequence class of a first operand of kind F and a result of kind R.
template <class F, class R>
struct Sequence_Class;
template <> struct Sequence_Class<Expression, Expression> { using type = Expr_Expr; };
template <> struct Sequence_Class<List_Expression, Expression> { using type = List_Expr_Expr; };
template <> struct Sequence_Class<Real_Expression, Expression> { using type = Real_Expr_Expr; };
template <> struct Sequence_Class<String_Expression, Expression> { using type = String_Expr_Expr; };
template <> struct Sequence_Class<Expression, List_Expression> { using type = Expr_List_Expr; };
template <> struct Sequence_Class<List_Expression, List_Expression> { using type = List_Expr_List_Expr; };
template <> struct Sequence_Class<Real_Expression, List_Expression> { using type = Real_Expr_List_Expr; };
template <> struct Sequence_Class<String_Expression, List_Expression> { using type = String_Expr_List_Expr; };
template <> struct Sequence_Class<Expression, Real_Expression> { using type = Expr_Real_Expr; };
template <> struct Sequence_Class<List_Expression, Real_Expression> { using type = List_Expr_Real_Expr; };
template <> struct Sequence_Class<Real_Expression, Real_Expression> { using type = Real_Expr_Real_Expr; };
template <> struct Sequence_Class<String_Expression, Real_Expression> { using type = String_Expr_Real_Expr; };
template <> struct Sequence_Class<Expression, String_Expression> { using type = Expr_String_Expr; };
template <> struct Sequence_Class<List_Expression, String_Expression> { using type = List_Expr_String_Expr; };
template <> struct Sequence_Class<Real_Expression, String_Expression> { using type = Real_Expr_String_Expr; };
template <> struct Sequence_Class<String_Expression, String_Expression> { using type = String_Expr_String_Expr; };

// (first ; second) of any two kinds; both pointers are taken over.
template <class F, class R>
std::unique_ptr<R> make_sequence(std::unique_ptr<F> first, std::unique_ptr<R> second) {
  return make_node<typename Sequence_Class<F, R>::type>(std::move(first), std::move(second));
}

// (first ; second) with the class chosen by the first set part of first (integer, list, real,
// string); second itself when first is empty. The part used is moved out of first.
Expr_Ptr make_sequence_expression(Any_Expression first, Expr_Ptr second);
Real_Ptr make_sequence_real_expression(Any_Expression first, Real_Ptr second);
String_Ptr make_sequence_string_expression(Any_Expression first, String_Ptr second);
// (first ; second) of the kind of second; second when first is empty, first when second is.
Any_Expression make_sequence_any_expression(Any_Expression first, Any_Expression second);
// One integer node of a holder: the integer itself, a list's size, a real rounded, a string's
// length; null for an empty holder.
Expr_Ptr to_integer_expression(Any_Expression value);
// return0(first, second): first, then second, evaluated; the value that of first.
Expr_Ptr make_return_first(Expr_Ptr first, Expr_Ptr second);

List_Ptr make_list_expr_list_expr(List_Ptr first, List_Ptr second);
String_Ptr make_string_expr_string_expr(String_Ptr first, String_Ptr second);

// (first ; the node rest holds), of the kind of that node; rest itself when first is null. The
// rest must hold a node when first is set.
Any_Expression prepend_expression(Expr_Ptr first, Any_Expression rest);
Any_Expression prepend_list(List_Ptr first, Any_Expression rest);
Any_Expression prepend_real(Real_Ptr first, Any_Expression rest);
Any_Expression prepend_string(String_Ptr first, Any_Expression rest);

// The last statement of a statement sequence converted to the kind its context needs: a list
// to its length, a real to its rounded value or text, a string to its length, an integer to a
// one-element list, a real or its decimal text. Null for an empty holder; never fails.
List_Ptr any_to_list(Any_Expression any);
Real_Ptr any_to_real(Any_Expression any);
String_Ptr any_to_string(Any_Expression any);

// Registers the readers of the sixteen classes by their state names.
void register_sequence_state_readers();
