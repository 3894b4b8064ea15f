// Integer-valued nodes whose operands include a list: the shared frame (scratch vector, list
// windows, evaluation protocol, printing) and the value functions built on it: first and last
// elements, maxima and minima, sums and products, truth tests, counts, quantified tests and
// matches of elements against a value, and element access by an index.
//
// Empty lists: a list operand whose length is 0 when it is evaluated (a list left out, a head of
// length 0) is not read beyond its end. Functions with a natural value over no elements yield it
// (sum and safe_sum 0, product and xproduct 1, unique_max and unique_min 1, every count 0); the
// others (first, last, xfirst, xlast, max, min) fail with "Invalid list length.". No rewrite
// applies to a list whose length is 0, since that length may still be unsettled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base_integer.h"
#include "messages.h"
#include "reserve_limit.h"

// The failure of a value function over an empty list.
[[noreturn]] void throw_invalid_list_length();

// The property bits of elements that must be evaluated even when their value is not needed.
inline constexpr Property_Word LIST_EFFECTS_MASK = 0xc95fee;

// A half-open range [from, to) of list positions.
struct List_Window {
  size_t from_ = 0;
  size_t to_ = 0;
  size_t size() const { return to_ - from_; }
};

// A list's bounds and property word over a window; an empty window yields no bound and no bit.
int64_t window_upper_bound(const List_Expression& list, List_Window window);
int64_t window_lower_bound(const List_Expression& list, List_Window window);
Property_Word window_flags(const List_Expression& list, List_Window window);

// name "(" operands separated by "," ")", each operand printed by its own print.
std::ostream& print_value_call(std::ostream& out, const char* name, const List_Expression& list);
std::ostream& print_value_call(std::ostream& out, const char* name, const List_Expression& list,
                               const Expression& value);

// Replacements that the rewrites build, each handed to optimise_expression: (v;k), the list v
// evaluated for its effects and then the constant k; (v;error m), the list and then the failure
// with message m; first(v).
Expr_Ptr optimise_list_then_constant(List_Ptr list, int64_t value);
Expr_Ptr optimise_list_then_error(List_Ptr list, const char* message);
Expr_Ptr optimise_first_of(List_Ptr list);

// A node's own vector into which its list operands append elements. It is emptied (keeping its
// capacity) before each use; a copy of a node starts with a new, empty vector.
class Value_Scratch {
 public:
  Value_Scratch() = default;
  Value_Scratch(const Value_Scratch&) {}
  Value_Scratch& operator=(const Value_Scratch&) = delete;

  std::vector<int64_t>& fill(List_Expression& list, List_Window window) {
    values_.clear();
    list.evaluate(values_, window.from_, window.to_);
    return values_;
  }
  std::vector<int64_t>& fill_exact(List_Expression& list, List_Window window, List_Window counted,
                                   int64_t& iteration, int64_t& number) {
    values_.clear();
    list.evaluate_exact(values_, window.from_, window.to_, counted.from_, counted.to_, iteration, number);
    return values_;
  }
  // The vector itself, for code that empties and fills it.
  std::vector<int64_t>& values() { return values_; }
  // A window longer than any memory is refused before it is asked for.
  void reserve(size_t count) { reserve_values(values_, count); }
  size_t capacity() const { return values_.capacity(); }

 private:
  std::vector<int64_t> values_;
};

// ---------------------------------------------------------------------------------------------
// Frame of the nodes over one list. Derived supplies state_name and
//   int64_t compute(std::vector<int64_t>& values) const;
// over the appended elements, and may replace appended_window and counted_window (the whole
// list by default): in exact mode the list consumes the outcome digits of the counted window.

template <class Derived, class Base = Single_Value_Expression>
class Single_List_Value : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;

  List_Window appended_window() const { return whole_list(); }
  List_Window counted_window() const { return whole_list(); }

  int64_t evaluate() override {
    return self().compute(scratch_.fill(*this->list_, self().appended_window()));
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    return self().compute(
        scratch_.fill_exact(*this->list_, self().appended_window(), self().counted_window(), iteration, number));
  }
  void reserve() override {
    const List_Window counted = self().counted_window();
    this->list_->reserve(counted.from_, counted.to_);
    scratch_.reserve(self().appended_window().size());
  }
  bool reads_whole_list(size_t) const override { return true; }
  std::ostream& print(std::ostream& out) const override {
    return print_value_call(out, Derived::state_name, *this->list_);
  }

  size_t scratch_capacity() const { return scratch_.capacity(); }

 protected:
  List_Window whole_list() const { return {0, this->list_->size()}; }
  const Derived& self() const { return static_cast<const Derived&>(*this); }

  Value_Scratch scratch_;
};

// A reduction of the whole list: when its value is not used only the list's own side effects
// remain. own_flags are the property bits the function adds to its operand's (0x20: may fail).
template <class Derived, Property_Word own_flags = 0>
class List_Reduction : public Single_List_Value<Derived> {
 public:
  using Single_List_Value<Derived>::Single_List_Value;

  Property_Word flags() const override { return Single_List_Value<Derived>::flags() | own_flags; }
  Property_Word static_flags() const override { return Single_List_Value<Derived>::static_flags() | own_flags; }
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return ::side_effects(std::move(this->list_));
  }
  // Derived's own rewrites (rewrite(): a replacement, or nothing), else the SINGLE_VALUE form.
  Expr_Ptr rewrite() { return nullptr; }
  Expr_Ptr optimise(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    if (Expr_Ptr replacement = static_cast<Derived&>(*this).rewrite()) return replacement;
    return Single_Value_Expression::optimise(std::move(ptr));
  }
};

// ---------------------------------------------------------------------------------------------
// Frame of the nodes over a list and then an integer value. Derived supplies state_name and
//   int64_t compute(std::vector<int64_t>& values, int64_t value) const;
// The whole list is evaluated before the value.

template <class Derived>
class List_With_Value : public Node_Of<Derived, List_Mixed_Value_Expression> {
 public:
  using Node_Of<Derived, List_Mixed_Value_Expression>::Node_Of;

  int64_t evaluate() override {
    std::vector<int64_t>& values = scratch_.fill(*this->list_, whole_list());
    const int64_t value = this->expr_->evaluate();
    return self().compute(values, value);
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    std::vector<int64_t>& values = scratch_.fill_exact(*this->list_, whole_list(), whole_list(), iteration, number);
    const int64_t value = this->expr_->evaluate_exact(iteration, number);
    return self().compute(values, value);
  }
  void reserve() override {
    this->list_->reserve(0, this->list_->size());
    this->expr_->reserve();
    scratch_.reserve(this->list_->size());
  }
  bool reads_whole_list(size_t) const override { return true; }
  std::ostream& print(std::ostream& out) const override {
    return print_value_call(out, Derived::state_name, *this->list_, *this->expr_);
  }

  size_t scratch_capacity() const { return scratch_.capacity(); }

 protected:
  List_Window whole_list() const { return {0, this->list_->size()}; }
  const Derived& self() const { return static_cast<const Derived&>(*this); }

  Value_Scratch scratch_;
};

// ---------------------------------------------------------------------------------------------
// First and last element. first and last evaluate, count and describe only their element;
// xfirst and xlast evaluate the whole list and yield the same element.

template <class Derived>
class List_End_Value : public Single_List_Value<Derived> {
 public:
  using Single_List_Value<Derived>::Single_List_Value;

  List_Window appended_window() const { return Derived::element_window(this->list_->size()); }
  List_Window counted_window() const { return appended_window(); }

  int64_t count_outcomes(int64_t& capacity, bool elementary) override {
    const List_Window window = appended_window();
    return this->list_->count_outcomes(window.from_, window.to_, capacity, elementary);
  }
  void prepare_exact(int64_t& iteration, int64_t& number) override {
    const List_Window window = appended_window();
    this->list_->prepare_exact(window.from_, window.to_, iteration, number);
  }
  int64_t upper_bound() const override { return window_upper_bound(*this->list_, appended_window()); }
  int64_t lower_bound() const override { return window_lower_bound(*this->list_, appended_window()); }
  bool never_returns() const override { return this->list_->never_returns(this->list_->size() == 1); }
  bool reads_whole_list(size_t) const override { return false; }
  Property_Word flags() const override { return window_flags(*this->list_, appended_window()); }
  int64_t compute(std::vector<int64_t>& values) const {
    if (values.empty()) throw_invalid_list_length();
    return values.front();
  }
  // A one-element list keeps its own side effects; of a longer list the node itself remains.
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    if (this->list_->size() == 1) return ::side_effects(std::move(this->list_));
    return Any_Expression(std::move(ptr));
  }
};

class First_Value : public List_End_Value<First_Value> {
 public:
  static constexpr const char* state_name = "first";
  using List_End_Value::List_End_Value;
  static List_Window element_window(size_t n) { return {0, n == 0 ? size_t{0} : size_t{1}}; }
};

class Last_Value : public List_End_Value<Last_Value> {
 public:
  static constexpr const char* state_name = "last";
  using List_End_Value::List_End_Value;
  static List_Window element_window(size_t n) { return {n == 0 ? 0 : n - 1, n}; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class First_Full_Value : public Single_List_Value<First_Full_Value> {
 public:
  static constexpr const char* state_name = "xfirst";
  using Single_List_Value::Single_List_Value;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Last_Full_Value : public Single_List_Value<Last_Full_Value> {
 public:
  static constexpr const char* state_name = "xlast";
  using Single_List_Value::Single_List_Value;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// ---------------------------------------------------------------------------------------------
// Maxima and minima.

class Max_Value : public List_Reduction<Max_Value> {
 public:
  static constexpr const char* state_name = "max";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class Min_Value : public List_Reduction<Min_Value> {
 public:
  static constexpr const char* state_name = "min";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class Unique_Max_Value : public List_Reduction<Unique_Max_Value> {
 public:
  static constexpr const char* state_name = "unique_max";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class Unique_Min_Value : public List_Reduction<Unique_Min_Value> {
 public:
  static constexpr const char* state_name = "unique_min";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

// ---------------------------------------------------------------------------------------------
// Sums and products. sum wraps modulo 2^64; the others fail when a partial result leaves the
// integer range.

class Sum_Value : public List_Reduction<Sum_Value> {
 public:
  static constexpr const char* state_name = "sum";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class Safe_Sum_Value : public List_Reduction<Safe_Sum_Value, FLAG_MAY_FAIL> {
 public:
  static constexpr const char* state_name = "safe_sum";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class Product_Value : public List_Reduction<Product_Value, FLAG_MAY_FAIL> {
 public:
  static constexpr const char* state_name = "product";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class Part_Product_Value : public List_Reduction<Part_Product_Value, FLAG_MAY_FAIL> {
 public:
  static constexpr const char* state_name = "xproduct";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

// ---------------------------------------------------------------------------------------------
// Counts of the elements e of a list that stand in a relation to a value i (e on the left).

enum Value_Relation { RELATION_EQ, RELATION_NE, RELATION_LT, RELATION_LE, RELATION_GT, RELATION_GE };

template <Value_Relation relation>
constexpr bool relation_holds(int64_t element, int64_t value) {
  if constexpr (relation == RELATION_EQ) return element == value;
  if constexpr (relation == RELATION_NE) return element != value;
  if constexpr (relation == RELATION_LT) return element < value;
  if constexpr (relation == RELATION_LE) return element <= value;
  if constexpr (relation == RELATION_GT) return element > value;
  return element >= value;
}

// Decides a relation from the bounds of the elements and of the value: 1 when it holds for every
// element whatever the operands yield, -1 when it holds for none, 0 when undecided.
int relation_decision(Value_Relation relation, int64_t list_lower, int64_t list_upper, int64_t value_lower,
                      int64_t value_upper);

// The bitwise relations accept only elements and values that are 0 or positive: "Invalid
// number." otherwise, tested before any element is looked at. They may fail unless the bounds
// rule out negative operands.
void check_bit_operands(const std::vector<int64_t>& values, int64_t value);
Property_Word bit_operands_flags(const List_Expression& list, const Expression& value);

template <class Derived>
class Relation_Count_Value : public List_With_Value<Derived> {
 public:
  using List_With_Value<Derived>::List_With_Value;
  int64_t upper_bound() const override { return static_cast<int64_t>(this->list_->size()); }
  int64_t lower_bound() const override { return 0; }
};

template <class Derived, Value_Relation relation>
class Count_Relation_Value : public Relation_Count_Value<Derived> {
 public:
  using Relation_Count_Value<Derived>::Relation_Count_Value;
  int64_t compute(std::vector<int64_t>& values, int64_t value) const {
    int64_t count = 0;
    for (const int64_t element : values) count += relation_holds<relation>(element, value) ? 1 : 0;
    return count;
  }
  // What the sequence of the list and the value must keep.
  Any_Expression side_effects(Expr_Ptr ptr) override;
  // A one-element list becomes a comparison with its element; a relation the bounds decide
  // becomes the count it gives, after the list and the value.
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Count_Eq_Value : public Count_Relation_Value<Count_Eq_Value, RELATION_EQ> {
 public:
  static constexpr const char* state_name = "count_eq";
  using Count_Relation_Value::Count_Relation_Value;
};

class Count_Ne_Value : public Count_Relation_Value<Count_Ne_Value, RELATION_NE> {
 public:
  static constexpr const char* state_name = "count_ne";
  using Count_Relation_Value::Count_Relation_Value;
};

class Count_Lt_Value : public Count_Relation_Value<Count_Lt_Value, RELATION_LT> {
 public:
  static constexpr const char* state_name = "count_lt";
  using Count_Relation_Value::Count_Relation_Value;
};

class Count_Le_Value : public Count_Relation_Value<Count_Le_Value, RELATION_LE> {
 public:
  static constexpr const char* state_name = "count_le";
  using Count_Relation_Value::Count_Relation_Value;
};

class Count_Gt_Value : public Count_Relation_Value<Count_Gt_Value, RELATION_GT> {
 public:
  static constexpr const char* state_name = "count_gt";
  using Count_Relation_Value::Count_Relation_Value;
};

class Count_Ge_Value : public Count_Relation_Value<Count_Ge_Value, RELATION_GE> {
 public:
  static constexpr const char* state_name = "count_ge";
  using Count_Relation_Value::Count_Relation_Value;
};

// The bitwise counts accept only elements and values that are 0 or positive ("Invalid
// number."), so they may fail unless the bounds rule out negative operands.
template <class Derived>
class Count_Bits_Value : public Relation_Count_Value<Derived> {
 public:
  using Relation_Count_Value<Derived>::Relation_Count_Value;
  Property_Word flags() const override {
    return Relation_Count_Value<Derived>::flags() | bit_operands_flags(*this->list_, *this->expr_);
  }
  Property_Word static_flags() const override {
    return Relation_Count_Value<Derived>::static_flags() | FLAG_MAY_FAIL;
  }
};

// Elements that hold every bit of the value: (e AND i) == i.
class Count_And_Value : public Count_Bits_Value<Count_And_Value> {
 public:
  static constexpr const char* state_name = "count_and";
  using Count_Bits_Value::Count_Bits_Value;
  int64_t compute(std::vector<int64_t>& values, int64_t value) const;
};

// Elements whose bits all lie within the value: (e OR i) == i.
class Count_Or_Value : public Count_Bits_Value<Count_Or_Value> {
 public:
  static constexpr const char* state_name = "count_or";
  using Count_Bits_Value::Count_Bits_Value;
  int64_t compute(std::vector<int64_t>& values, int64_t value) const;
};

// ---------------------------------------------------------------------------------------------
// Truth tests, counts and sign of a list: every element that is not 0 counts as true. Over no
// elements any yields 0; all, none, same and different 1; count, count_diff and list_sign 0.

class Any_Value : public List_Reduction<Any_Value> {
 public:
  static constexpr const char* state_name = "any";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class All_Value : public List_Reduction<All_Value> {
 public:
  static constexpr const char* state_name = "all";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

class None_Value : public List_Reduction<None_Value> {
 public:
  static constexpr const char* state_name = "none";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

// The number of elements that are not 0.
class Count_Value : public List_Reduction<Count_Value> {
 public:
  static constexpr const char* state_name = "count";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override { return static_cast<int64_t>(list_->size()); }
  int64_t lower_bound() const override { return 0; }
  Expr_Ptr rewrite();
};

// The number of distinct values (sorts the scratch vector).
class Count_Diff_Value : public List_Reduction<Count_Diff_Value> {
 public:
  static constexpr const char* state_name = "count_diff";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override { return static_cast<int64_t>(list_->size()); }
  int64_t lower_bound() const override { return 1; }
  Expr_Ptr rewrite();
};

class Same_Value : public List_Reduction<Same_Value> {
 public:
  static constexpr const char* state_name = "same";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override { return 0; }
  Expr_Ptr rewrite();
};

// 1 when no two elements are equal (sorts the scratch vector).
class Different_Value : public List_Reduction<Different_Value> {
 public:
  static constexpr const char* state_name = "different";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override { return 0; }
  Expr_Ptr rewrite();
};

// The sign of the first element that is not 0, else 0.
class Sign_Value : public List_Reduction<Sign_Value> {
 public:
  static constexpr const char* state_name = "list_sign";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override { return -1; }
  Expr_Ptr rewrite();
};

// ---------------------------------------------------------------------------------------------
// Whether some (every) element stands in a relation to a value. The whole list is evaluated
// before the value; the scan stops at the first element that decides. Over no elements the any_
// forms yield 0 and the all_ forms 1.

template <Value_Relation relation>
struct Relation_Test {
  static void check(const std::vector<int64_t>&, int64_t) {}
  static bool holds(int64_t element, int64_t value) { return relation_holds<relation>(element, value); }
};

// Every bit of the value is set in the element.
struct And_Test {
  static void check(const std::vector<int64_t>& values, int64_t value) { check_bit_operands(values, value); }
  static bool holds(int64_t element, int64_t value) { return (element & value) == value; }
};

// Every bit of the element is set in the value.
struct Or_Test {
  static void check(const std::vector<int64_t>& values, int64_t value) { check_bit_operands(values, value); }
  static bool holds(int64_t element, int64_t value) { return (element | value) == value; }
};

template <class Derived, class Test, bool every>
class Quantified_Value : public List_With_Value<Derived> {
 public:
  using List_With_Value<Derived>::List_With_Value;
  int64_t compute(std::vector<int64_t>& values, int64_t value) const {
    Test::check(values, value);
    for (const int64_t element : values)
      if (Test::holds(element, value) != every) return every ? 0 : 1;
    return every ? 1 : 0;
  }
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override { return 0; }
};

template <class Derived, Value_Relation relation, bool every>
class Quantified_Relation_Value : public Quantified_Value<Derived, Relation_Test<relation>, every> {
 public:
  using Quantified_Value<Derived, Relation_Test<relation>, every>::Quantified_Value;
  // What the sequence of the list and the value must keep.
  Any_Expression side_effects(Expr_Ptr ptr) override;
  // A one-element list becomes a comparison with its element; equality with a known 0 becomes a
  // test of the list alone; a relation the bounds decide becomes its answer after the operands.
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

template <class Derived, class Test, bool every>
class Quantified_Bits_Value : public Quantified_Value<Derived, Test, every> {
 public:
  using Quantified_Value<Derived, Test, every>::Quantified_Value;
  Property_Word flags() const override {
    return Quantified_Value<Derived, Test, every>::flags() | bit_operands_flags(*this->list_, *this->expr_);
  }
  Property_Word static_flags() const override {
    return Quantified_Value<Derived, Test, every>::static_flags() | FLAG_MAY_FAIL;
  }
};

#define TAVREL_QUANTIFIED_RELATION(Cls, name, relation, every)                              \
  class Cls : public Quantified_Relation_Value<Cls, relation, every> {                       \
   public:                                                                                   \
    static constexpr const char* state_name = name;                                          \
    using Quantified_Relation_Value::Quantified_Relation_Value;                              \
  };
#define TAVREL_QUANTIFIED_BITS(Cls, name, Test, every)                                      \
  class Cls : public Quantified_Bits_Value<Cls, Test, every> {                               \
   public:                                                                                   \
    static constexpr const char* state_name = name;                                          \
    using Quantified_Bits_Value::Quantified_Bits_Value;                                      \
  };

TAVREL_QUANTIFIED_RELATION(Any_Eq_Value, "any_eq", RELATION_EQ, false)
TAVREL_QUANTIFIED_RELATION(Any_Ne_Value, "any_ne", RELATION_NE, false)
TAVREL_QUANTIFIED_RELATION(Any_Lt_Value, "any_lt", RELATION_LT, false)
TAVREL_QUANTIFIED_RELATION(Any_Le_Value, "any_le", RELATION_LE, false)
TAVREL_QUANTIFIED_RELATION(Any_Gt_Value, "any_gt", RELATION_GT, false)
TAVREL_QUANTIFIED_RELATION(Any_Ge_Value, "any_ge", RELATION_GE, false)
TAVREL_QUANTIFIED_BITS(Any_And_Value, "any_and", And_Test, false)
TAVREL_QUANTIFIED_BITS(Any_Or_Value, "any_or", Or_Test, false)
TAVREL_QUANTIFIED_RELATION(All_Eq_Value, "all_eq", RELATION_EQ, true)
TAVREL_QUANTIFIED_RELATION(All_Ne_Value, "all_ne", RELATION_NE, true)
TAVREL_QUANTIFIED_RELATION(All_Lt_Value, "all_lt", RELATION_LT, true)
TAVREL_QUANTIFIED_RELATION(All_Le_Value, "all_le", RELATION_LE, true)
TAVREL_QUANTIFIED_RELATION(All_Gt_Value, "all_gt", RELATION_GT, true)
TAVREL_QUANTIFIED_RELATION(All_Ge_Value, "all_ge", RELATION_GE, true)
TAVREL_QUANTIFIED_BITS(All_And_Value, "all_and", And_Test, true)
TAVREL_QUANTIFIED_BITS(All_Or_Value, "all_or", Or_Test, true)

#undef TAVREL_QUANTIFIED_RELATION
#undef TAVREL_QUANTIFIED_BITS

// ---------------------------------------------------------------------------------------------
// The first (backward: last) element that stands in a relation to a value, and its position.
// The whole list is evaluated before the value.

// The position of the first (backward: last) element that matches, or -1.
template <Value_Relation relation, bool backward>
int64_t find_match(const std::vector<int64_t>& values, int64_t value) {
  const size_t n = values.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t p = backward ? n - 1 - k : k;
    if (relation_holds<relation>(values[p], value)) return static_cast<int64_t>(p);
  }
  return -1;
}

// The matching element; without a match the first (last) element, or the value for ne.
template <class Derived, Value_Relation relation, bool backward>
class Pick_Match_Value : public List_With_Value<Derived> {
 public:
  using List_With_Value<Derived>::List_With_Value;
  int64_t compute(std::vector<int64_t>& values, int64_t value) const {
    const int64_t p = find_match<relation, backward>(values, value);
    if (p >= 0) return values[static_cast<size_t>(p)];
    if (relation == RELATION_NE) return value;
    if (values.empty()) throw_invalid_list_length();
    return backward ? values.back() : values.front();
  }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// The position of the first (last) match; without one n (-1).
template <class Derived, Value_Relation relation, bool backward>
class Find_Match_Value : public List_With_Value<Derived> {
 public:
  using List_With_Value<Derived>::List_With_Value;
  int64_t compute(std::vector<int64_t>& values, int64_t value) const {
    const int64_t p = find_match<relation, backward>(values, value);
    return p >= 0 || backward ? p : static_cast<int64_t>(values.size());
  }
  int64_t upper_bound() const override { return static_cast<int64_t>(this->list_->size()) - (backward ? 1 : 0); }
  int64_t lower_bound() const override { return backward ? -1 : 0; }
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

#define TAVREL_MATCH_CLASS(Cls, Template, name, relation, backward)                         \
  class Cls : public Template<Cls, relation, backward> {                                    \
   public:                                                                                  \
    static constexpr const char* state_name = name;                                         \
    using Template::Template;                                                               \
  };

TAVREL_MATCH_CLASS(First_Eq_Value, Pick_Match_Value, "first_eq", RELATION_EQ, false)
TAVREL_MATCH_CLASS(First_Ne_Value, Pick_Match_Value, "first_ne", RELATION_NE, false)
TAVREL_MATCH_CLASS(First_Lt_Value, Pick_Match_Value, "first_lt", RELATION_LT, false)
TAVREL_MATCH_CLASS(First_Le_Value, Pick_Match_Value, "first_le", RELATION_LE, false)
TAVREL_MATCH_CLASS(First_Gt_Value, Pick_Match_Value, "first_gt", RELATION_GT, false)
TAVREL_MATCH_CLASS(First_Ge_Value, Pick_Match_Value, "first_ge", RELATION_GE, false)
TAVREL_MATCH_CLASS(Last_Eq_Value, Pick_Match_Value, "last_eq", RELATION_EQ, true)
TAVREL_MATCH_CLASS(Last_Ne_Value, Pick_Match_Value, "last_ne", RELATION_NE, true)
TAVREL_MATCH_CLASS(Last_Lt_Value, Pick_Match_Value, "last_lt", RELATION_LT, true)
TAVREL_MATCH_CLASS(Last_Le_Value, Pick_Match_Value, "last_le", RELATION_LE, true)
TAVREL_MATCH_CLASS(Last_Gt_Value, Pick_Match_Value, "last_gt", RELATION_GT, true)
TAVREL_MATCH_CLASS(Last_Ge_Value, Pick_Match_Value, "last_ge", RELATION_GE, true)
TAVREL_MATCH_CLASS(Find_Eq_Value, Find_Match_Value, "find_eq", RELATION_EQ, false)
TAVREL_MATCH_CLASS(Find_Ne_Value, Find_Match_Value, "find_ne", RELATION_NE, false)
TAVREL_MATCH_CLASS(Find_Lt_Value, Find_Match_Value, "find_lt", RELATION_LT, false)
TAVREL_MATCH_CLASS(Find_Le_Value, Find_Match_Value, "find_le", RELATION_LE, false)
TAVREL_MATCH_CLASS(Find_Gt_Value, Find_Match_Value, "find_gt", RELATION_GT, false)
TAVREL_MATCH_CLASS(Find_Ge_Value, Find_Match_Value, "find_ge", RELATION_GE, false)
TAVREL_MATCH_CLASS(Rfind_Eq_Value, Find_Match_Value, "rfind_eq", RELATION_EQ, true)
TAVREL_MATCH_CLASS(Rfind_Ne_Value, Find_Match_Value, "rfind_ne", RELATION_NE, true)
TAVREL_MATCH_CLASS(Rfind_Lt_Value, Find_Match_Value, "rfind_lt", RELATION_LT, true)
TAVREL_MATCH_CLASS(Rfind_Le_Value, Find_Match_Value, "rfind_le", RELATION_LE, true)
TAVREL_MATCH_CLASS(Rfind_Gt_Value, Find_Match_Value, "rfind_gt", RELATION_GT, true)
TAVREL_MATCH_CLASS(Rfind_Ge_Value, Find_Match_Value, "rfind_ge", RELATION_GE, true)

#undef TAVREL_MATCH_CLASS

// The longest run of consecutive values that the elements can form, every negative element wild
// (standing for any value). With i > 0 the values run 0 .. i - 1 and 0 may also stand for i; an
// element that is not wild and is i or more fails with "Invalid list." (tested only when two or
// more elements are not wild). The result never exceeds the number of elements; over no
// elements 0. The list is evaluated before i; the node keeps itself when its value is not used.
class Wild_Run_Value : public List_With_Value<Wild_Run_Value> {
 public:
  static constexpr const char* state_name = "wild_run";
  using List_With_Value::List_With_Value;
  static int64_t compute(std::vector<int64_t>& values, int64_t modulus);
  void reserve() override;
  int64_t upper_bound() const override { return static_cast<int64_t>(list_->size()); }
  int64_t lower_bound() const override { return list_->size() == 0 ? 0 : 1; }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
};

// ---------------------------------------------------------------------------------------------
// Statistics of a whole list: medians (by selection, reordering the scratch vector), modes
// (counted pairwise in the scratch vector), positions of extremes, highest common factor and
// lowest common multiple of the magnitudes. Over no elements count_mode yields 0, unique_mode
// and unique_median 1, hcf 0 and lcm 1; the others fail with "Invalid list length.".

#define TAVREL_LIST_STATISTIC(Cls, name, own_flags)                                          \
  class Cls : public List_Reduction<Cls, own_flags> {                                         \
   public:                                                                                   \
    static constexpr const char* state_name = name;                                          \
    using List_Reduction::List_Reduction;                                                    \
    int64_t compute(std::vector<int64_t>& values) const;                                     \
    int64_t upper_bound() const override;                                                    \
    int64_t lower_bound() const override;                                                    \
    Expr_Ptr rewrite();                                                                      \
  };

TAVREL_LIST_STATISTIC(Find_Max_Value, "find_max", 0)
TAVREL_LIST_STATISTIC(Find_Min_Value, "find_min", 0)
TAVREL_LIST_STATISTIC(Rfind_Max_Value, "rfind_max", 0)
TAVREL_LIST_STATISTIC(Rfind_Min_Value, "rfind_min", 0)
TAVREL_LIST_STATISTIC(Median_High_Value, "median_high", 0)
TAVREL_LIST_STATISTIC(Median_Low_Value, "median_low", 0)
// The sum of the two middle elements, wrapping modulo 2^64.
TAVREL_LIST_STATISTIC(Double_Median_Value, "double_median", 0)
TAVREL_LIST_STATISTIC(Unique_Median_Value, "unique_median", 0)
TAVREL_LIST_STATISTIC(Count_Mode_Value, "count_mode", 0)
TAVREL_LIST_STATISTIC(Unique_Mode_Value, "unique_mode", 0)
TAVREL_LIST_STATISTIC(First_Mode_Value, "mode", 0)
TAVREL_LIST_STATISTIC(Last_Mode_Value, "rmode", 0)
TAVREL_LIST_STATISTIC(Mode_Max_Value, "mode_max", 0)
TAVREL_LIST_STATISTIC(Mode_Min_Value, "mode_min", 0)
TAVREL_LIST_STATISTIC(Find_Mode_Value, "find_mode", 0)
TAVREL_LIST_STATISTIC(Find_Mode_Max_Value, "find_mode_max", 0)
TAVREL_LIST_STATISTIC(Find_Mode_Min_Value, "find_mode_min", 0)
TAVREL_LIST_STATISTIC(Rfind_Mode_Value, "rfind_mode", 0)
TAVREL_LIST_STATISTIC(Rfind_Mode_Max_Value, "rfind_mode_max", 0)
TAVREL_LIST_STATISTIC(Rfind_Mode_Min_Value, "rfind_mode_min", 0)

// Tests of a whole list's shape: pairwise coprime, sorted ascending or descending (1 strictly, -1
// with equal neighbours, else 0), valid weights (none negative, one positive); the list read as a
// permutation of 0 .. n - 1: its sign (0 for no permutation), its number of cycles ("Invalid
// permutation." for no permutation), a single cycle, no fixed point. Over no elements coprime,
// sorted, rsorted, is_permut, is_cycle and is_derange yield 1, is_dist and number_cycles 0.
TAVREL_LIST_STATISTIC(Coprime_Value, "coprime", 0)
TAVREL_LIST_STATISTIC(Sorted_Value, "sorted", 0)
TAVREL_LIST_STATISTIC(Rsorted_Value, "rsorted", 0)
TAVREL_LIST_STATISTIC(Is_Distribution_Value, "is_dist", 0)
TAVREL_LIST_STATISTIC(Permutation_Value, "is_permut", 0)
TAVREL_LIST_STATISTIC(Number_Cycles_Value, "number_cycles", FLAG_MAY_FAIL)
TAVREL_LIST_STATISTIC(Cycle_Value, "is_cycle", 0)
TAVREL_LIST_STATISTIC(Derangement_Value, "is_derange", 0)

#undef TAVREL_LIST_STATISTIC

// The list read as bits, element i worth 2^i when it is not 0 (negative elements included); at
// most 63 bits: an element other than 0 from position 63 on fails with "Invalid binary list.".
// Over no elements 0.
class Binary_Value : public List_Reduction<Binary_Value> {
 public:
  static constexpr const char* state_name = "binary";
  using List_Reduction::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  bool reads_whole_list(size_t) const override { return list_->size() < 64; }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  Expr_Ptr rewrite();
};

// Bitwise and, exclusive or and inclusive or of the elements: "Invalid number." for a negative
// element (for bitor, a negative running result); one element is yielded unchanged, none fails
// with "Invalid list length.". The node keeps itself when its value is not used.
enum Bit_Operation { BIT_AND, BIT_XOR, BIT_OR };

template <class Derived, Bit_Operation operation>
class Bitwise_Reduction : public List_Reduction<Derived> {
 public:
  using List_Reduction<Derived>::List_Reduction;
  int64_t compute(std::vector<int64_t>& values) const;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return Any_Expression(std::move(ptr));
  }
  Expr_Ptr rewrite();
};

class Bitwise_And_Value : public Bitwise_Reduction<Bitwise_And_Value, BIT_AND> {
 public:
  static constexpr const char* state_name = "bitand";
  using Bitwise_Reduction::Bitwise_Reduction;
};

class Bitwise_Xor_Value : public Bitwise_Reduction<Bitwise_Xor_Value, BIT_XOR> {
 public:
  static constexpr const char* state_name = "bitxor";
  using Bitwise_Reduction::Bitwise_Reduction;
};

class Bitwise_Or_Value : public Bitwise_Reduction<Bitwise_Or_Value, BIT_OR> {
 public:
  static constexpr const char* state_name = "bitor";
  using Bitwise_Reduction::Bitwise_Reduction;
};

class Hcf_Value : public List_Reduction<Hcf_Value> {
 public:
  static constexpr const char* state_name = "hcf";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

// Fails with "Invalid lowest common multiple." when a partial result leaves the integer range.
class Lcm_Value : public List_Reduction<Lcm_Value, FLAG_MAY_FAIL> {
 public:
  static constexpr const char* state_name = "lcm";
  using List_Reduction::List_Reduction;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr rewrite();
};

// ---------------------------------------------------------------------------------------------
// Element access by an index counted from 0. get and xget wrap the index modulo the list's
// length n ("Invalid modulus." when n is 0); zget and xzget yield 0 for an index outside [0, n).
// get and zget evaluate only the element they return (zget nothing when the index is out of
// range), though in exact mode their list consumes the digits of every element; xget and xzget
// evaluate the whole list on every evaluation. The index is evaluated before the list.

// name "(" index "," list ")".
std::ostream& print_index_call(std::ostream& out, const char* name, const Expression& index,
                               const List_Expression& list);

// Exact mode without evaluating the list: consumes the outcome digits of its whole window, so
// that the enumeration stays aligned with count_outcomes.
void skip_list_outcomes(List_Expression& list, int64_t& iteration, int64_t& number);

// The list's bound (upper or lower) over the positions the index can reach, wrapped or not;
// without wrapping 0 joins it when the index may lie outside the list.
int64_t index_bound(bool upper, bool wraps, const Expression& index, const List_Expression& list);

template <class Derived>
class Index_Value : public Node_Of<Derived, Expr_Mixed_Value_Expression> {
 public:
  using Node_Of<Derived, Expr_Mixed_Value_Expression>::Node_Of;

  void reserve() override {
    this->expr_->reserve();
    this->list_->reserve(0, this->list_->size());
    scratch_.reserve(Derived::full ? this->list_->size() : 1);
  }
  bool reads_whole_list(size_t) const override { return Derived::full; }
  int64_t upper_bound() const override { return index_bound(true, Derived::wraps, *this->expr_, *this->list_); }
  int64_t lower_bound() const override { return index_bound(false, Derived::wraps, *this->expr_, *this->list_); }
  std::ostream& print(std::ostream& out) const override {
    return print_index_call(out, Derived::state_name, *this->expr_, *this->list_);
  }
  size_t scratch_capacity() const { return scratch_.capacity(); }

 protected:
  Value_Scratch scratch_;
};

class Get_Value : public Index_Value<Get_Value> {
 public:
  static constexpr const char* state_name = "get";
  static constexpr bool full = false;
  static constexpr bool wraps = true;
  using Index_Value::Index_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Full_Get_Value : public Index_Value<Full_Get_Value> {
 public:
  static constexpr const char* state_name = "xget";
  static constexpr bool full = true;
  static constexpr bool wraps = true;
  using Index_Value::Index_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Nowrap_Get_Value : public Index_Value<Nowrap_Get_Value> {
 public:
  static constexpr const char* state_name = "zget";
  static constexpr bool full = false;
  static constexpr bool wraps = false;
  using Index_Value::Index_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  // An index out of range yields 0 without the list, so only the index decides.
  bool never_returns() const override { return expr_->never_returns(); }
  size_t unconditional_operands() const override { return 1; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Full_Nowrap_Get_Value : public Index_Value<Full_Nowrap_Get_Value> {
 public:
  static constexpr const char* state_name = "xzget";
  static constexpr bool full = true;
  static constexpr bool wraps = false;
  using Index_Value::Index_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// A parameter fixed before evaluation: a position, rank or count taken from a constant
// argument, printed first as that argument under the general function's name ("$" before it
// under -parseopt) and written under that name followed by "~".
// "$"-marked name "(", the number, ",", the list, ")".
std::ostream& print_fixed_number_call(std::ostream& out, const char* name, int64_t number,
                                      const List_Expression& list);

template <class Derived>
class Fixed_Number_Value : public Node_Of<Derived, Number_Single_Value_Expression> {
 public:
  using Node_Of<Derived, Number_Single_Value_Expression>::Node_Of;
  std::ostream& print(std::ostream& out) const override {
    return print_fixed_number_call(out, Derived::print_name, this->number_, *this->list_);
  }
  size_t scratch_capacity() const { return scratch_.capacity(); }

 protected:
  Value_Scratch scratch_;
};

// The element at a fixed position, kept within [0, n) whenever the list's length is known (when
// the node is built and when lengths are settled): get~ evaluates only that element, xget~ the
// whole list.
template <class Derived>
class Fixed_Position_Value : public Fixed_Number_Value<Derived> {
 public:
  Fixed_Position_Value(List_Ptr list, int64_t position)
      : Fixed_Number_Value<Derived>(std::move(list), position) { reduce_position(); }
  void check_length(bool required) override {
    Fixed_Number_Value<Derived>::check_length(required);
    reduce_position();
  }
  int64_t upper_bound() const override { return window_upper_bound(*this->list_, element()); }
  int64_t lower_bound() const override { return window_lower_bound(*this->list_, element()); }

 protected:
  // The position's window; empty for a list without elements.
  List_Window element() const {
    const size_t n = this->list_->size();
    const size_t k = static_cast<size_t>(this->number_);
    return k < n ? List_Window{k, k + 1} : List_Window{0, 0};
  }
  void reduce_position() {
    const size_t n = this->list_->size();
    if (n > 0) this->number_ = checked_position(this->number_, n);
  }
  static int64_t checked_position(int64_t position, size_t n);
};

class Get_Number_Value : public Fixed_Position_Value<Get_Number_Value> {
 public:
  static constexpr const char* state_name = "get~";
  static constexpr const char* print_name = "get";
  using Fixed_Position_Value::Fixed_Position_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  void reserve() override;
  bool never_returns() const override { return list_->never_returns(list_->size() == 1); }
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Full_Get_Number_Value : public Fixed_Position_Value<Full_Get_Number_Value> {
 public:
  static constexpr const char* state_name = "xget~";
  static constexpr const char* print_name = "xget";
  using Fixed_Position_Value::Fixed_Position_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  void reserve() override;
  bool reads_whole_list(size_t) const override { return true; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// ---------------------------------------------------------------------------------------------
// Order statistics: the element of rank i (wrapped modulo n) in ascending (order) or descending
// (rorder) order, found by selection; order~ holds an ascending rank fixed before evaluation.
// Sums of the k largest (sum_max) or smallest (sum_min) elements, wrapping modulo 2^64; a count
// outside [0, n] fails with "Invalid number of elements." before the list is evaluated, and a
// count of 0 leaves the list unevaluated. sum_max~ and sum_min~ hold a count fixed before
// evaluation, which is checked when the list's length is settled.

template <class Derived>
class Rank_Value : public Index_Value<Derived> {
 public:
  static constexpr bool full = true;
  static constexpr bool wraps = true;
  using Index_Value<Derived>::Index_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return window_upper_bound(*this->list_, {0, this->list_->size()}); }
  int64_t lower_bound() const override { return window_lower_bound(*this->list_, {0, this->list_->size()}); }
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Order_Value : public Rank_Value<Order_Value> {
 public:
  static constexpr const char* state_name = "order";
  static constexpr bool descending = false;
  using Rank_Value::Rank_Value;
};

class Rorder_Value : public Rank_Value<Rorder_Value> {
 public:
  static constexpr const char* state_name = "rorder";
  static constexpr bool descending = true;
  using Rank_Value::Rank_Value;
};

class Order_Number_Value : public Fixed_Number_Value<Order_Number_Value> {
 public:
  static constexpr const char* state_name = "order~";
  static constexpr const char* print_name = "order";
  using Fixed_Number_Value::Fixed_Number_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  void reserve() override;
  int64_t upper_bound() const override { return window_upper_bound(*list_, {0, list_->size()}); }
  int64_t lower_bound() const override { return window_lower_bound(*list_, {0, list_->size()}); }
  bool reads_whole_list(size_t) const override { return true; }
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

template <class Derived>
class Extreme_Sum_Value : public Index_Value<Derived> {
 public:
  static constexpr bool full = true;
  static constexpr bool wraps = false;
  using Index_Value<Derived>::Index_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override { return Index_Value<Derived>::static_flags() | FLAG_MAY_FAIL; }
  // A count of 0 yields 0 without the list, so only the count decides.
  bool never_returns() const override { return this->expr_->never_returns(); }
  size_t unconditional_operands() const override { return 1; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Sum_Max_Value : public Extreme_Sum_Value<Sum_Max_Value> {
 public:
  static constexpr const char* state_name = "sum_max";
  static constexpr bool largest = true;
  using Extreme_Sum_Value::Extreme_Sum_Value;
};

class Sum_Min_Value : public Extreme_Sum_Value<Sum_Min_Value> {
 public:
  static constexpr const char* state_name = "sum_min";
  static constexpr bool largest = false;
  using Extreme_Sum_Value::Extreme_Sum_Value;
};

template <class Derived>
class Number_Extreme_Sum_Value : public Fixed_Number_Value<Derived> {
 public:
  using Fixed_Number_Value<Derived>::Fixed_Number_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  void reserve() override;
  // Refuses a count outside [0, n] once the length is settled.
  void check_length(bool required) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  bool reads_whole_list(size_t) const override { return true; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Number_Sum_Max_Value : public Number_Extreme_Sum_Value<Number_Sum_Max_Value> {
 public:
  static constexpr const char* state_name = "sum_max~";
  static constexpr const char* print_name = "sum_max";
  static constexpr bool largest = true;
  using Number_Extreme_Sum_Value::Number_Extreme_Sum_Value;
};

class Number_Sum_Min_Value : public Number_Extreme_Sum_Value<Number_Sum_Min_Value> {
 public:
  static constexpr const char* state_name = "sum_min~";
  static constexpr const char* print_name = "sum_min";
  static constexpr bool largest = false;
  using Number_Extreme_Sum_Value::Number_Extreme_Sum_Value;
};

// ---------------------------------------------------------------------------------------------
// Frame of the nodes over two lists v and w: v is evaluated whole, then w whole, and Derived's
//   static int64_t compute(std::vector<int64_t>& a, std::vector<int64_t>& b);
// gives the value from their elements. Derived::independent_lengths says whether each list
// settles its own length; otherwise both take one length, and two known lengths that differ fail
// with "Invalid list length.". When the value is not used only the lists' own side effects remain.

// name "(" v "," w ")".
std::ostream& print_two_lists_call(std::ostream& out, const char* name, const List_Expression& v,
                                   const List_Expression& w);

// What the sequence (v;w) keeps when neither list's value is used.
Any_Expression side_effects_of_lists(List_Ptr v, List_Ptr w);

// Whether w may be evaluated before v: by their property words, or, where those leave it open,
// by their uses of variables.
bool lists_may_exchange(const List_Expression& v, const List_Expression& w);

template <class Derived>
class Two_List_Value : public Node_Of<Derived, Double_Value_Expression> {
 public:
  using Node_Of<Derived, Double_Value_Expression>::Node_Of;

  int64_t evaluate() override {
    std::vector<int64_t>& a = first_scratch_.fill(*this->list1_, {0, this->list1_->size()});
    std::vector<int64_t>& b = second_scratch_.fill(*this->list2_, {0, this->list2_->size()});
    return Derived::compute(a, b);
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const List_Window first{0, this->list1_->size()}, second{0, this->list2_->size()};
    std::vector<int64_t>& a = first_scratch_.fill_exact(*this->list1_, first, first, iteration, number);
    std::vector<int64_t>& b = second_scratch_.fill_exact(*this->list2_, second, second, iteration, number);
    return Derived::compute(a, b);
  }
  void reserve() override {
    Double_Value_Expression::reserve();
    first_scratch_.reserve(this->list1_->size());
    second_scratch_.reserve(this->list2_->size());
  }
  bool reads_whole_list(size_t) const override { return true; }
  void check_length(bool required) override {
    if constexpr (Derived::independent_lengths) {
      this->list1_->check_length(0, required);
      this->list2_->check_length(0, required);
    } else {
      Double_Value_Expression::check_length(required);
    }
  }
  std::ostream& print(std::ostream& out) const override {
    return print_two_lists_call(out, Derived::state_name, *this->list1_, *this->list2_);
  }
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return side_effects_of_lists(std::move(this->list1_), std::move(this->list2_));
  }

 protected:
  Value_Scratch first_scratch_;
  Value_Scratch second_scratch_;
};

// Counts of the pairs (a, b) of an element a of v and an element b of w, lists of any lengths,
// for which a relation holds.
template <class Derived, Value_Relation relation>
class Pair_Count_Value : public Two_List_Value<Derived> {
 public:
  static constexpr bool independent_lengths = true;
  using Two_List_Value<Derived>::Two_List_Value;
  static int64_t compute(std::vector<int64_t>& a, std::vector<int64_t>& b);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

#define TAVREL_PAIR_COUNT(Cls, name, relation)                     \
  class Cls : public Pair_Count_Value<Cls, relation> {             \
   public:                                                         \
    static constexpr const char* state_name = name;                \
    using Pair_Count_Value::Pair_Count_Value;                      \
  };

TAVREL_PAIR_COUNT(Sum_Eq_Value, "sum_eq", RELATION_EQ)
TAVREL_PAIR_COUNT(Sum_Ne_Value, "sum_ne", RELATION_NE)
TAVREL_PAIR_COUNT(Sum_Lt_Value, "sum_lt", RELATION_LT)
TAVREL_PAIR_COUNT(Sum_Le_Value, "sum_le", RELATION_LE)
TAVREL_PAIR_COUNT(Sum_Gt_Value, "sum_gt", RELATION_GT)
TAVREL_PAIR_COUNT(Sum_Ge_Value, "sum_ge", RELATION_GE)

#undef TAVREL_PAIR_COUNT

// Comparisons of two lists of one length, the first differing position deciding (signed):
// equality, the lexicographic orders, their three-way form (-1, 0, 1), and the first and last
// differing positions (n and -1 when the lists are equal). Over no elements the lists are equal.
enum List_Order { ORDER_EQ, ORDER_NE, ORDER_LT, ORDER_LE, ORDER_GT, ORDER_GE, ORDER_CMP, ORDER_FIND, ORDER_RFIND };

template <class Derived, List_Order order>
class List_Order_Value : public Two_List_Value<Derived> {
 public:
  static constexpr bool independent_lengths = false;
  using Two_List_Value<Derived>::Two_List_Value;
  static int64_t compute(std::vector<int64_t>& a, std::vector<int64_t>& b);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

#define TAVREL_LIST_ORDER(Cls, name, order)                        \
  class Cls : public List_Order_Value<Cls, order> {                \
   public:                                                         \
    static constexpr const char* state_name = name;                \
    using List_Order_Value::List_Order_Value;                      \
  };

TAVREL_LIST_ORDER(Equal_Value, "list_eq", ORDER_EQ)
TAVREL_LIST_ORDER(Not_Equal_Value, "list_ne", ORDER_NE)
TAVREL_LIST_ORDER(Less_Value, "list_lt", ORDER_LT)
TAVREL_LIST_ORDER(Less_Equal_Value, "list_le", ORDER_LE)
TAVREL_LIST_ORDER(Greater_Value, "list_gt", ORDER_GT)
TAVREL_LIST_ORDER(Greater_Equal_Value, "list_ge", ORDER_GE)
TAVREL_LIST_ORDER(Compare_Value, "list_cmp", ORDER_CMP)
TAVREL_LIST_ORDER(Find_Diff_Value, "find_diff", ORDER_FIND)
TAVREL_LIST_ORDER(Rfind_Diff_Value, "rfind_diff", ORDER_RFIND)

#undef TAVREL_LIST_ORDER

// The sum of the products of the elements at equal positions of two lists of one length,
// wrapping modulo 2^64 and never failing.
class Dot_Value : public Two_List_Value<Dot_Value> {
 public:
  static constexpr const char* state_name = "dot";
  static constexpr bool independent_lengths = false;
  using Two_List_Value::Two_List_Value;
  static int64_t compute(std::vector<int64_t>& a, std::vector<int64_t>& b);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// The size of the multiset intersection of two lists of any lengths (sorts both scratch vectors).
class Overlap_Value : public Two_List_Value<Overlap_Value> {
 public:
  static constexpr const char* state_name = "overlap";
  static constexpr bool independent_lengths = true;
  using Two_List_Value::Two_List_Value;
  static int64_t compute(std::vector<int64_t>& a, std::vector<int64_t>& b);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// The first (backward: last) element of v left when each element of w cancels one equal element
// of v; "Invalid list." when none is left. Lists of any lengths; the node keeps itself when its
// value is not used, so that the failure stays.
template <class Derived, bool backward>
class Skip_Value : public Two_List_Value<Derived> {
 public:
  static constexpr bool independent_lengths = true;
  using Two_List_Value<Derived>::Two_List_Value;
  static int64_t compute(std::vector<int64_t>& a, std::vector<int64_t>& b);
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override { return Two_List_Value<Derived>::static_flags() | FLAG_MAY_FAIL; }
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    return Any_Expression(std::move(ptr));
  }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Skip_First_Value : public Skip_Value<Skip_First_Value, false> {
 public:
  static constexpr const char* state_name = "skip_first";
  using Skip_Value::Skip_Value;
};

class Skip_Last_Value : public Skip_Value<Skip_Last_Value, true> {
 public:
  static constexpr const char* state_name = "skip_last";
  using Skip_Value::Skip_Value;
};

// ---------------------------------------------------------------------------------------------
// Codes and counts of a whole list, which keep the node when its value is not used (their
// failures stay). tuple folds the list with the pairing function ("Invalid tuple." for a negative
// element, "Invalid triangle." or "Invalid addition." when a step leaves the range); over no
// elements 0. number_split counts the ways to divide the sum of the group sizes into groups of
// those sizes ("Invalid combination."); over no groups 1.

class Tuple_Value : public Single_List_Value<Tuple_Value> {
 public:
  static constexpr const char* state_name = "tuple";
  using Single_List_Value::Single_List_Value;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t lower_bound() const override { return 0; }
  Property_Word flags() const override;
  Property_Word static_flags() const override { return list_->static_flags() | FLAG_MAY_FAIL; }
};

class Multinom_Value : public Single_List_Value<Multinom_Value> {
 public:
  static constexpr const char* state_name = "number_split";
  using Single_List_Value::Single_List_Value;
  static int64_t compute(std::vector<int64_t>& values);
  int64_t lower_bound() const override { return 1; }
  Property_Word flags() const override { return window_flags(*list_, whole_list()) | FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return list_->static_flags() | FLAG_MAY_FAIL; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// An integer and then a whole list, evaluated in this order, and Derived's
//   static int64_t compute(int64_t value, std::vector<int64_t>& values);
// These may always fail and keep the node when their value is not used: n_ary reads the list as
// digits in base i, least significant first ("Invalid number."); number_multi_perm and
// number_multi_comb count ordered and unordered groups of the sizes in the list drawn from i items
// ("Invalid permutation.", "Invalid combination."; no groups give 1).
template <class Derived>
class Counted_List_Value : public Index_Value<Derived> {
 public:
  static constexpr bool full = true;
  static constexpr bool wraps = false;
  using Index_Value<Derived>::Index_Value;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return INTEGER_BOUND; }
  int64_t lower_bound() const override { return 0; }
  Property_Word flags() const override { return Index_Value<Derived>::flags() | FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return Index_Value<Derived>::static_flags() | FLAG_MAY_FAIL; }
};

class N_Ary_Value : public Counted_List_Value<N_Ary_Value> {
 public:
  static constexpr const char* state_name = "n_ary";
  using Counted_List_Value::Counted_List_Value;
  static int64_t compute(int64_t base, std::vector<int64_t>& values);
  size_t unconditional_operands() const override { return 1; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Multinom_Permut_Value : public Counted_List_Value<Multinom_Permut_Value> {
 public:
  static constexpr const char* state_name = "number_multi_perm";
  using Counted_List_Value::Counted_List_Value;
  static int64_t compute(int64_t items, std::vector<int64_t>& values);
};

class Multinom_Combin_Value : public Counted_List_Value<Multinom_Combin_Value> {
 public:
  static constexpr const char* state_name = "number_multi_comb";
  using Counted_List_Value::Counted_List_Value;
  static int64_t compute(int64_t items, std::vector<int64_t>& values);
};

// ---------------------------------------------------------------------------------------------
// Reductions of a window of a list: the positions [i, i + j) counted from 0 and cut to the list,
// i (the start) and j (the length) evaluated first and in this order. A negative length fails
// with "Invalid list range." before the list is evaluated; an empty window evaluates nothing of
// the list (in exact mode its digits are consumed all the same) and yields the reduction's value
// over no elements. Whole is the reduction of a whole list whose compute the window is handed to.

template <class Derived, class Whole>
class Range_Reduction : public Node_Of<Derived, Double_Mixed_Value_Expression> {
 public:
  using Node_Of<Derived, Double_Mixed_Value_Expression>::Node_Of;

  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  void reserve() override;
  bool always_evaluates(size_t index) const override { return index < 2; }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  bool never_returns() const override { return this->expr1_->never_returns() || this->expr2_->never_returns(); }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
  size_t unconditional_operands() const override { return 2; }
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;

  size_t scratch_capacity() const { return scratch_.capacity(); }

 protected:
  Value_Scratch scratch_;
};

#define TAVREL_RANGE_REDUCTION(Cls, name, Whole, empty)           \
  class Cls : public Range_Reduction<Cls, Whole> {                \
   public:                                                        \
    static constexpr const char* state_name = name;               \
    static constexpr int64_t empty_value = empty;                 \
    using Range_Reduction::Range_Reduction;                       \
  };

TAVREL_RANGE_REDUCTION(Max_Range_Value, "max_range", Max_Value, -INTEGER_BOUND)
TAVREL_RANGE_REDUCTION(Min_Range_Value, "min_range", Min_Value, INTEGER_BOUND)
TAVREL_RANGE_REDUCTION(Diff_Range_Value, "diff_range", Count_Diff_Value, 0)
TAVREL_RANGE_REDUCTION(Sum_Range_Value, "sum_range", Sum_Value, 0)
TAVREL_RANGE_REDUCTION(Product_Range_Value, "product_range", Product_Value, 1)
TAVREL_RANGE_REDUCTION(Hcf_Range_Value, "hcf_range", Hcf_Value, 0)
TAVREL_RANGE_REDUCTION(Lcm_Range_Value, "lcm_range", Lcm_Value, 1)
TAVREL_RANGE_REDUCTION(Any_Range_Value, "any_range", Any_Value, 0)
TAVREL_RANGE_REDUCTION(All_Range_Value, "all_range", All_Value, 1)
TAVREL_RANGE_REDUCTION(None_Range_Value, "none_range", None_Value, 1)
TAVREL_RANGE_REDUCTION(Count_Range_Value, "count_range", Count_Value, 0)

#undef TAVREL_RANGE_REDUCTION

// Registers the state name and reader of every class above, in class order.
void register_value_state_readers();
// The state names that register_value_state_readers registers, in its order.
std::vector<const char*> value_state_names();
