// Lists whose length N is written into the function's name and whose elements follow from two
// integers or from start terms: arithmetic and geometric progressions forwards and backwards,
// linear recurrences, and the whole-number weights of binomial and hypergeometric counts. Only
// the elements of the requested window are computed.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"
#include "expr_list_numbers.h"

// ---- Progressions of N terms ----

// What an arithmetic progression and its reversal share: element k is a + d*j with j = k, or
// j = N - 1 - k when reversed. The terms wrap in 64 bits.
template <class Derived, bool Reversed>
class Arithmetic_Progression : public Two_Integer_List<Derived> {
 public:
  using Two_Integer_List<Derived>::Two_Integer_List;
  static void append(int64_t n, int64_t a, int64_t d, std::vector<int64_t>& out, size_t from, size_t to);
  bool is_uniform() const override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
};

// arithmeticN(a, d): a + d*k.
class Arithmetic_List : public Arithmetic_Progression<Arithmetic_List, false> {
 public:
  static constexpr const char* state_name = "arithmetic";
  using Arithmetic_Progression::Arithmetic_Progression;
};

// rarithmeticN(a, d): a + d*(N - 1 - k), the same progression ending in a.
class Rarithmetic_List : public Arithmetic_Progression<Rarithmetic_List, true> {
 public:
  static constexpr const char* state_name = "rarithmetic";
  using Arithmetic_Progression::Arithmetic_Progression;
};

// What a geometric progression and its reversal share: element k is a*r^j with j = k, or
// j = N - 1 - k when reversed; "Invalid geometric list." for a term of the window beyond 64 bits.
template <class Derived, bool Reversed>
class Geometric_Progression : public Two_Integer_List<Derived> {
 public:
  using Two_Integer_List<Derived>::Two_Integer_List;
  static void append(int64_t n, int64_t a, int64_t r, std::vector<int64_t>& out, size_t from, size_t to);
  bool is_uniform() const override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
};

// geometricN(a, r): a*r^k.
class Geometric_List : public Geometric_Progression<Geometric_List, false> {
 public:
  static constexpr const char* state_name = "geometric";
  using Geometric_Progression::Geometric_Progression;
};

// rgeometricN(a, r): a*r^(N - 1 - k), the same progression ending in a.
class Rgeometric_List : public Geometric_Progression<Rgeometric_List, true> {
 public:
  static constexpr const char* state_name = "rgeometric";
  using Geometric_Progression::Geometric_Progression;
};

// Bounds of a*r^j over a in [a_low, a_high], r in [r_low, r_high] and j in [first, end).
int64_t geometric_upper_bound(int64_t a_low, int64_t a_high, int64_t r_low, int64_t r_high, int64_t first, int64_t end);
int64_t geometric_lower_bound(int64_t a_low, int64_t a_high, int64_t r_low, int64_t r_high, int64_t first, int64_t end);

// ---- Weights of binomial and hypergeometric counts, N + 1 elements ----

// What the two weight lists share: N + 1 elements, a length that is never open, and a
// failure of their own whatever their operands.
template <class Derived>
class Weights_List : public Two_Integer_List<Derived> {
 public:
  using Two_Integer_List<Derived>::Two_Integer_List;
  size_t size() const override;
  void check_length(size_t length, bool required) override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
};

// binom_distN(p, q): element k is C(N, k) p^k q^(N-k).
class Binomial_List : public Weights_List<Binomial_List> {
 public:
  static constexpr const char* state_name = "binom_dist";
  using Weights_List::Weights_List;
  static void append(int64_t n, int64_t p, int64_t q, std::vector<int64_t>& out, size_t from, size_t to);
};

// hyper_distN(m, n): element k is C(N, k) C(m - N, n - k).
class Hypergeometric_List : public Weights_List<Hypergeometric_List> {
 public:
  static constexpr const char* state_name = "hyper_dist";
  using Weights_List::Weights_List;
  static void append(int64_t n, int64_t m, int64_t draws, std::vector<int64_t>& out, size_t from, size_t to);
};

// The kernels of the two weight lists (N >= 0): "Invalid distribution." for a power, a
// coefficient or a first product beyond 64 bits (and for hypergeometric parameters that form no
// draw), "Invalid multiplication." for a later product.
void append_binomial_weights(int64_t n, int64_t p, int64_t q, std::vector<int64_t>& out, size_t from, size_t to);
void append_hypergeometric_weights(int64_t n, int64_t m, int64_t draws, std::vector<int64_t>& out, size_t from,
                                   size_t to);

// ---- recurrenceN(v, w, e): the terms of v, then x_i = e + w[0] x_(i-1) + ... + w[k-1] x_(i-k) ----

class Recurrence_List : public Node_Of<Recurrence_List, List_Number_Double_Single_Expression> {
 public:
  static constexpr const char* state_name = "recurrence";
  using Node_Of::Node_Of;
  Recurrence_List(const Recurrence_List& other) : Node_Of(other) {}
  void reserve(size_t from, size_t to) override;
  bool always_evaluates(size_t index) const override;
  size_t unconditional_operands() const override { return 1; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t, size_t) const override { return INTEGER_BOUND; }
  int64_t lower_bound(size_t, size_t) const override { return -INTEGER_BOUND; }
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
  size_t scratch_capacity() const { return terms_.capacity(); }

 private:
  // The number of start terms.
  size_t start_terms() const { return list1_->size(); }
  std::vector<int64_t> terms_;
  std::vector<int64_t> coefficients_;
};

// Registers the state readers of the classes above.
void register_list_progression_state_readers();
