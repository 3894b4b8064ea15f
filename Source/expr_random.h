// Dice and random numbers: single dice of a fixed or computed number of sides, zero-based
// random numbers with and without an offset, dice over a constant face list, lists of random
// numbers, sums of several dice, and the element-wise dice lists.
//
// In simulation every node draws from the selected generator; in exact mode every die is one
// digit of the mixed-radix enumeration (iteration, number).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <vector>

#include "expr_base.h"
#include "integer_arithmetic.h"
#include "random_numbers.h"
#include "random_variates.h"

// ---------------------------------------------------------------------------------------------
// Faces and digits shared by every die, inline because they are on every simulation's path.

namespace dice {

enum Kind { DIE, SYMMETRIC, RANDOM };

inline const char* const TOO_LARGE = "Too large for exact mode.";

// The face of a die of n sides for a roll d in [0, |n|): a die shows 1..n (or -1..n for a
// negative n, and n itself when |n| <= 1), a random number d with the sign of n, a symmetric
// die (n not negative) -n/2..n/2 without 0 for even n.
inline int64_t face(Kind kind, int64_t n, int64_t d) {
  if (kind == RANDOM) return n < 0 ? -d : d;
  if (kind == DIE) return n == 0 ? 0 : (n > 0 ? d + 1 : -(d + 1));
  return symmetric_die_value(n, d);
}

// One die from the selected generator; a die with one outcome draws nothing.
inline int64_t draw(Kind kind, int64_t n) {
  return face(kind, n, static_cast<int64_t>(random_below(magnitude(n))));
}

// Takes the next digit of radix r from the enumeration index; r < 2 takes none.
inline int64_t take_digit(uint64_t r, int64_t& iteration, int64_t& number) {
  if (r < 2) return 0;
  const int64_t radix = static_cast<int64_t>(r);
  const int64_t d = iteration % radix;
  iteration /= radix;
  number /= radix;
  return d;
}

// Divides the capacity by a count of r outcomes (0 counts as 1) and returns the count.
inline int64_t count_radix(uint64_t r, int64_t& capacity) {
  if (r == 0) r = 1;
  if (capacity < 1 || static_cast<uint64_t>(capacity) < r) throw std::runtime_error(TOO_LARGE);
  capacity /= static_cast<int64_t>(r);
  return static_cast<int64_t>(r);
}

}  // namespace dice

// ---------------------------------------------------------------------------------------------
// Single dice with a fixed number of sides.

template <class Derived, dice::Kind kind>
class Die_Leaf : public Node_Of<Derived, Number_Expression> {
 public:
  explicit Die_Leaf(int64_t n) : Node_Of<Derived, Number_Expression>(n) {}

  int64_t evaluate() override { return dice::draw(kind, this->number_); }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    return dice::face(kind, this->number_, dice::take_digit(magnitude(this->number_), iteration, number));
  }
  int64_t count_outcomes(int64_t& capacity, bool) override {
    return dice::count_radix(magnitude(this->number_), capacity);
  }
  void prepare_exact(int64_t& iteration, int64_t& number) override {
    dice::take_digit(magnitude(this->number_), iteration, number);
  }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// d n: faces 1 to n (n to -1 for a negative n; n itself for -1, 0 and 1).
class Die_Expr : public Die_Leaf<Die_Expr, dice::DIE> {
 public:
  static constexpr const char* state_name = "d.";
  explicit Die_Expr(int64_t n) : Die_Leaf(n) {}

  Expression_Form optimise_form() const override { return UNFORMED_EXPRESSION; }
  bool is_deterministic() const override { return magnitude(number_) <= 1; }
  int64_t upper_bound() const override { return number_ < 0 ? -1 : number_; }
  int64_t lower_bound() const override { return number_ <= 0 ? number_ : 1; }
  Property_Word flags() const override { return magnitude(number_) <= 1 ? 0 : FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// ds n: a symmetric die; the number of sides is kept as its magnitude.
class Symmetric_Die_Expr : public Die_Leaf<Symmetric_Die_Expr, dice::SYMMETRIC> {
 public:
  static constexpr const char* state_name = "ds.";
  explicit Symmetric_Die_Expr(int64_t n) : Die_Leaf(static_cast<int64_t>(magnitude(n))) {}

  bool is_deterministic() const override { return number_ < 2; }
  int64_t upper_bound() const override { return number_ / 2; }
  int64_t lower_bound() const override { return -(number_ / 2); }
  Property_Word flags() const override { return number_ > 1 ? FLAG_RANDOM : 0; }
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// dz n: a random number 0 to n-1 (with the sign of n).
class Random_Number : public Die_Leaf<Random_Number, dice::RANDOM> {
 public:
  static constexpr const char* state_name = "dz.";
  explicit Random_Number(int64_t n) : Die_Leaf(n) {}

  bool is_deterministic() const override { return magnitude(number_) <= 1; }
  int64_t upper_bound() const override { return number_ <= 0 ? 0 : number_ - 1; }
  int64_t lower_bound() const override { return number_ < 0 ? number_ + 1 : 0; }
  Property_Word flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// (dz n + offset): built by optimisation, the canonical form of a die of consecutive faces.
class Offset_Random_Number : public Node_Of<Offset_Random_Number, Number_Number_Expression> {
 public:
  static constexpr const char* state_name = "dz.+.";
  Offset_Random_Number(int64_t n, int64_t offset) : Node_Of(n, offset) {}

  bool is_deterministic() const override { return magnitude(number_) <= 1; }
  int64_t evaluate() override { return dice::draw(dice::RANDOM, number_) + second_number_; }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    return dice::face(dice::RANDOM, number_, dice::take_digit(magnitude(number_), iteration, number)) +
           second_number_;
  }
  int64_t count_outcomes(int64_t& capacity, bool) override { return dice::count_radix(magnitude(number_), capacity); }
  void prepare_exact(int64_t& iteration, int64_t& number) override {
    dice::take_digit(magnitude(number_), iteration, number);
  }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// A die over a list of faces (duplicates count as separate faces); never empty.
class Constant_Die : public Node_Of<Constant_Die, Constant_List_Expression> {
 public:
  static constexpr const char* state_name = "d'";
  explicit Constant_Die(std::vector<int64_t> faces);

  Expr_Ptr clone() const override;
  bool is_deterministic() const override;
  int64_t evaluate() override { return values_[random_below(values_.size())]; }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    return values_[dice::take_digit(values_.size(), iteration, number)];
  }
  int64_t count_outcomes(int64_t& capacity, bool) override { return dice::count_radix(values_.size(), capacity); }
  void prepare_exact(int64_t& iteration, int64_t& number) override { dice::take_digit(values_.size(), iteration, number); }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// ---------------------------------------------------------------------------------------------
// Single dice whose number of sides is computed: die(x), sym_die(x), random(x).

template <class Derived, dice::Kind kind>
class Die_Of : public Node_Of<Derived, Single_Expression> {
 public:
  explicit Die_Of(Expr_Ptr x) : Node_Of<Derived, Single_Expression>(std::move(x)) {}

  int64_t evaluate() override { return dice::draw(kind, sides(this->expr_->evaluate())); }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t n = sides(this->expr_->evaluate());
    return dice::face(kind, n, dice::take_digit(magnitude(n), iteration, number));
  }
  int64_t count_outcomes(int64_t& capacity, bool) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override {
    dice::take_digit(magnitude(this->expr_->evaluate()), iteration, number);
  }
  bool is_deterministic() const override;
  Property_Word flags() const override { return this->expr_->flags() | FLAG_RANDOM; }
  Property_Word static_flags() const override { return this->expr_->static_flags() | FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;

 private:
  static int64_t sides(int64_t x) { return kind == dice::SYMMETRIC ? static_cast<int64_t>(magnitude(x)) : x; }
};

class Die_Function : public Die_Of<Die_Function, dice::DIE> {
 public:
  static constexpr const char* state_name = "die";
  explicit Die_Function(Expr_Ptr x) : Die_Of(std::move(x)) {}
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Symmetric_Die_Function : public Die_Of<Symmetric_Die_Function, dice::SYMMETRIC> {
 public:
  static constexpr const char* state_name = "sym_die";
  explicit Symmetric_Die_Function(Expr_Ptr x) : Die_Of(std::move(x)) {}
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Random_Function : public Die_Of<Random_Function, dice::RANDOM> {
 public:
  static constexpr const char* state_name = "random";
  explicit Random_Function(Expr_Ptr x) : Die_Of(std::move(x)) {}
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// ---------------------------------------------------------------------------------------------
// Lists of independent random numbers 0..n-1 (plus an offset): count dz n and (count dz n + o).

class Random_Number_List : public Node_Of<Random_Number_List, Number_Number_List> {
 public:
  static constexpr const char* state_name = ".dz.";
  Random_Number_List(int64_t count, int64_t n) : Node_Of(count, n) {}

  bool is_deterministic() const override { return magnitude(second_number_) < 2; }
  bool is_uniform() const override { return magnitude(second_number_) < 2 || number_ == 1; }
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t first, size_t last, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t, size_t) const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

class Offset_Random_Number_List : public Node_Of<Offset_Random_Number_List, Number_Number_Number_List> {
 public:
  static constexpr const char* state_name = ".dz.+.";
  Offset_Random_Number_List(int64_t count, int64_t n, int64_t offset) : Node_Of(count, n, offset) {}

  bool is_deterministic() const override { return magnitude(second_number_) < 2; }
  bool is_uniform() const override { return magnitude(second_number_) < 2 || number_ == 1; }
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t first, size_t last, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t, size_t) const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// ---------------------------------------------------------------------------------------------
// Sums of several dice of one kind: ndz(i,j), nd(i,j), nds(i,j).

template <class Derived, dice::Kind kind>
class Multi_Dice : public Node_Of<Derived, Double_Expression> {
 public:
  Multi_Dice(Expr_Ptr count, Expr_Ptr sides) : Node_Of<Derived, Double_Expression>(std::move(count), std::move(sides)) {}
  // A copy computes its outcome count afresh.
  Multi_Dice(const Multi_Dice& other) : Node_Of<Derived, Double_Expression>(other) {}

  bool is_deterministic() const override { return false; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override { return this->expr1_->flags() | this->expr2_->flags() | FLAG_RANDOM; }
  Property_Word static_flags() const override {
    return this->expr1_->static_flags() | this->expr2_->static_flags() | FLAG_RANDOM;
  }
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;

  int64_t outcome_count_ = 0;  // set by the first count_outcomes
};

class Multi_Random_Function : public Multi_Dice<Multi_Random_Function, dice::RANDOM> {
 public:
  static constexpr const char* state_name = "ndz";
  using Multi_Dice::Multi_Dice;
};

class Multi_Die_Function : public Multi_Dice<Multi_Die_Function, dice::DIE> {
 public:
  static constexpr const char* state_name = "nd";
  using Multi_Dice::Multi_Dice;
};

class Multi_Sym_Die_Function : public Multi_Dice<Multi_Sym_Die_Function, dice::SYMMETRIC> {
 public:
  static constexpr const char* state_name = "nds";
  using Multi_Dice::Multi_Dice;
};

// ---------------------------------------------------------------------------------------------
// Element-wise dice lists: each element of the operand is the number of sides of one die.

template <class Derived, dice::Kind kind>
class Dice_List : public Node_Of<Derived, Single_List> {
 public:
  explicit Dice_List(List_Ptr sides) : Node_Of<Derived, Single_List>(std::move(sides)) {}
  Dice_List(const Dice_List& other) : Node_Of<Derived, Single_List>(other) {}

  bool is_deterministic() const override;
  bool is_uniform() const override;
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t first, size_t last, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override { return this->list_->flags(from, to) | FLAG_RANDOM; }
  Property_Word static_flags() const override { return this->list_->static_flags() | FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;

  std::vector<int64_t> scratch_;
};

class Die_List : public Dice_List<Die_List, dice::DIE> {
 public:
  static constexpr const char* state_name = "die";
  using Dice_List::Dice_List;
};

class Symmetric_Die_List : public Dice_List<Symmetric_Die_List, dice::SYMMETRIC> {
 public:
  static constexpr const char* state_name = "sym_die";
  using Dice_List::Dice_List;
};

class Random_List : public Dice_List<Random_List, dice::RANDOM> {
 public:
  static constexpr const char* state_name = "random";
  using Dice_List::Dice_List;
};

// multi_random(v): one random number below the lcm of the sides serves the whole window.
class Multi_Random_List : public Node_Of<Multi_Random_List, Single_List> {
 public:
  static constexpr const char* state_name = "multi_random";
  explicit Multi_Random_List(List_Ptr sides) : Node_Of(std::move(sides)) {}
  Multi_Random_List(const Multi_Random_List& other) : Node_Of(other) {}

  bool is_deterministic() const override;
  bool is_uniform() const override;
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t first, size_t last, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override { return list_->flags(from, to) | FLAG_RANDOM | FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return list_->static_flags() | FLAG_RANDOM | FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;

  std::vector<int64_t> scratch_;

 private:
  // Evaluates the sides of [first, last) into the scratch vector and returns their lcm.
  int64_t sides_lcm(size_t first, size_t last);
  void append_window(std::vector<int64_t>& out, int64_t d, size_t from, size_t to, size_t first) const;
};

// unit_dist(v): a one-hot list whose 1 falls on an index chosen with the weights v.
class Unit_Dist_List : public Node_Of<Unit_Dist_List, Single_List> {
 public:
  static constexpr const char* state_name = "unit_dist";
  explicit Unit_Dist_List(List_Ptr weights) : Node_Of(std::move(weights)) {}
  Unit_Dist_List(const Unit_Dist_List& other) : Node_Of(other) {}

  bool is_deterministic() const override { return list_->size() == 1; }
  bool is_uniform() const override { return list_->size() == 1; }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t first, size_t last, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t, size_t) const override { return 1; }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  Property_Word flags(size_t, size_t) const override {
    return list_->flags(0, list_->size()) | FLAG_RANDOM | FLAG_MAY_FAIL;
  }
  Property_Word static_flags() const override { return list_->static_flags() | FLAG_RANDOM | FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;

  int64_t total_ = 0;             // sum of the reduced weights, set by count_outcomes
  std::vector<int64_t> scratch_;  // running sums of the weights

 private:
  static void append_one_hot(std::vector<int64_t>& out, const std::vector<int64_t>& sums, int64_t x, size_t from,
                             size_t to);
};

// n d{f1,...,fk}: n dice over a constant face list.
class Constant_Die_List : public Node_Of<Constant_Die_List, Number_Constant_List> {
 public:
  static constexpr const char* state_name = ".d'";
  Constant_Die_List(int64_t count, std::vector<int64_t> faces);

  List_Ptr clone() const override;
  bool is_deterministic() const override;
  bool is_uniform() const override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t first, size_t last, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t first, size_t last, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t, size_t) const override { return FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// ---------------------------------------------------------------------------------------------
// Builders used by the parser, the state readers and the optimiser rules of other families.

Expr_Ptr make_constant_die(const std::vector<int64_t>& faces);
List_Ptr make_constant_die_list(int64_t count, const std::vector<int64_t>& faces);
// Sorts the faces and divides the multiplicities by their greatest common divisor; returns
// the new face count.
size_t reduce_die_faces(std::vector<int64_t>& faces);
// (a ; (b ; (c ; list))).
List_Ptr make_expr_list_sequence3(Expr_Ptr a, Expr_Ptr b, Expr_Ptr c, List_Ptr list);

// Registers the state readers of the dice and random-number classes.
void register_random_state_readers();
