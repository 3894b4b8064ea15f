// Lists built from integers: indicator lists (unit, xunit, step, rstep, cstep), digits (binary,
// n_ary, xn_ary), primes and the multiplicities of factors. A number parameter N of 0 is a
// length still open, settled by check_length.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"

// ---- Indicator lists of one integer x, N elements ----

// What the four one-operand indicator lists share: the length N, its check and the printed
// form; each class appends its window of x's value.
template <class Derived>
class Indicator_List : public Node_Of<Derived, Number_Expr_List> {
 public:
  Indicator_List(Expr_Ptr expr, int64_t number) : Node_Of<Derived, Number_Expr_List>(std::move(expr), number) {}
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  size_t size() const override { return this->number_ > 0 ? static_cast<size_t>(this->number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  // The node's own failure beyond its operand's (each class hides this with its own rule): a
  // node that may fail keeps itself when its value is discarded.
  bool own_failure() const { return false; }
  Any_Expression side_effects(List_Ptr ptr) override;
};

// unitN(x): 1 at position x modulo N, 0 elsewhere.
class Unit_List : public Indicator_List<Unit_List> {
 public:
  static constexpr const char* state_name = "unit";
  using Indicator_List::Indicator_List;
  static void append(int64_t n, int64_t x, std::vector<int64_t>& out, size_t from, size_t to);
  bool own_failure() const { return number_ <= 0; }
  int64_t upper_bound(size_t, size_t) const override { return 1; }
  int64_t lower_bound(size_t, size_t) const override { return number_ == 1 ? 1 : 0; }
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// xunitN(x): 1 at position x when 0 <= x < N.
class Nowrap_Unit_List : public Indicator_List<Nowrap_Unit_List> {
 public:
  static constexpr const char* state_name = "xunit";
  using Indicator_List::Indicator_List;
  static void append(int64_t n, int64_t x, std::vector<int64_t>& out, size_t from, size_t to);
  int64_t upper_bound(size_t, size_t) const override { return 1; }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  List_Ptr optimise(List_Ptr ptr) override;
};

// stepN(x): 0 before position x, 1 from it on.
class Step_List : public Indicator_List<Step_List> {
 public:
  static constexpr const char* state_name = "step";
  using Indicator_List::Indicator_List;
  static void append(int64_t n, int64_t x, std::vector<int64_t>& out, size_t from, size_t to);
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// rstepN(x): 1 before position x, 0 from it on.
class Rstep_List : public Indicator_List<Rstep_List> {
 public:
  static constexpr const char* state_name = "rstep";
  using Indicator_List::Indicator_List;
  static void append(int64_t n, int64_t x, std::vector<int64_t>& out, size_t from, size_t to);
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// binaryN(x): the N lowest bits of x, least significant first; "Invalid list." for x < 0.
class Binary_List : public Indicator_List<Binary_List> {
 public:
  static constexpr const char* state_name = "binary";
  using Indicator_List::Indicator_List;
  static void append(int64_t n, int64_t x, std::vector<int64_t>& out, size_t from, size_t to);
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  bool own_failure() const;
  List_Ptr optimise(List_Ptr ptr) override;
};

// ---- Lists of two integers, N elements ----

template <class Derived>
class Two_Integer_List : public Node_Of<Derived, List_Number_Double_Expression> {
 public:
  Two_Integer_List(Expr_Ptr expr1, Expr_Ptr expr2, int64_t number)
      : Node_Of<Derived, List_Number_Double_Expression>(std::move(expr1), std::move(expr2), number) {}
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  size_t size() const override { return this->number_ > 0 ? static_cast<size_t>(this->number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
};

// cstepN(w, b): a run of w ones centred in N elements; the odd zero goes before the run when
// b is not 0. "Invalid width." for w < 0 or w > N.
class Centre_Step_List : public Two_Integer_List<Centre_Step_List> {
 public:
  static constexpr const char* state_name = "cstep";
  using Two_Integer_List::Two_Integer_List;
  static void append(int64_t n, int64_t w, int64_t b, std::vector<int64_t>& out, size_t from, size_t to);
  bool is_uniform() const override;
  int64_t upper_bound(size_t, size_t) const override { return 1; }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
};

// n_aryN(b, x): the N lowest digits of x in base b, least significant first; "Invalid number."
// for x < 0, then "Invalid base." for b < 2.
class N_Ary_List : public Two_Integer_List<N_Ary_List> {
 public:
  static constexpr const char* state_name = "n_ary";
  using Two_Integer_List::Two_Integer_List;
  static void append(int64_t n, int64_t b, int64_t x, std::vector<int64_t>& out, size_t from, size_t to);
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// ---- xn_ary(v, x): the digits of |x| in the mixed radix |v[0]|, |v[1]|, ... ----

class Mixed_N_Ary_List : public Node_Of<Mixed_N_Ary_List, List_Mixed_List> {
 public:
  static constexpr const char* state_name = "xn_ary";
  using Node_Of::Node_Of;
  Mixed_N_Ary_List(const Mixed_N_Ary_List& other) : Node_Of(other) {}
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;
  size_t scratch_capacity() const { return scratch_.capacity(); }

 private:
  std::vector<int64_t> scratch_;
};

// ---- Primes and factors ----

// primesN(x): the N primes greater than x, in increasing order.
class Primes_List : public Indicator_List<Primes_List> {
 public:
  static constexpr const char* state_name = "primes";
  using Indicator_List::Indicator_List;
  // The longest list of primes: as many as the prime table may hold.
  static int64_t longest();
  static void append(int64_t n, int64_t x, std::vector<int64_t>& out, size_t from, size_t to);
  bool is_uniform() const override { return number_ == 1; }
  int64_t upper_bound(size_t, size_t) const override { return INTEGER_BOUND; }
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  bool own_failure() const;
  void check_length(size_t length, bool required) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// factors(x, v): element k is how often v[k] divides x; "Invalid list." for an element -1, 0
// or 1.
class Factors_List : public Node_Of<Factors_List, Expr_Mixed_List> {
 public:
  static constexpr const char* state_name = "factors";
  using Node_Of::Node_Of;
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t, size_t) const override { return 0; }
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// The first n primes greater than x (fails with "Invalid number." past the largest 64-bit prime
// and "Invalid list length." past the longest list of primes).
std::vector<int64_t> primes_after(int64_t x, int64_t n);

// Registers the state readers of the classes above.
void register_list_number_state_readers();
