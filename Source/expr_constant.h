// The leaves that folding, the parser and the optimiser build for literal values and for the
// void, finish and exit terms: integer constant, constant list, constant string, the void and
// finish node of each kind, and the exit node.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "expr_base.h"

// ---------------------------------------------------------------------------------------------
// Integer leaves.

class Constant_Expr : public Node_Of<Constant_Expr, Number_Expression> {
 public:
  static constexpr const char* state_name = "~";
  explicit Constant_Expr(int64_t value) : Node_Of(value) {}

  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return number_; }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// A constant node of the value.
inline Expr_Ptr constant(int64_t value) { return make_node<Constant_Expr>(value); }

class Void_Expr : public Node_Of<Void_Expr, Null_Expression> {
 public:
  static constexpr const char* state_name = "void";

  bool is_deterministic() const override { return true; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
};

class Finish_Expr : public Node_Of<Finish_Expr, Null_Expression> {
 public:
  static constexpr const char* state_name = "finish";

  bool is_deterministic() const override { return true; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  std::ostream& print(std::ostream& out) const override;
};

// Ends the evaluation with the value of its operand (Int_Result).
class Exit_Function : public Node_Of<Exit_Function, Single_Expression> {
 public:
  static constexpr const char* state_name = "exit";
  explicit Exit_Function(Expr_Ptr operand) : Node_Of(std::move(operand)) {}

  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  Exit_Bounds exit_bounds() const override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

// ---------------------------------------------------------------------------------------------
// List leaves.

// A list of constant elements. An empty element vector with the fill pending is a list of
// copies of the fill value whose length is settled by the first required length check.
class Constant_List : public Node_Of<Constant_List, List_Numbers_Expression> {
 public:
  static constexpr const char* state_name = "'";
  explicit Constant_List(std::vector<int64_t> values);
  Constant_List(std::vector<int64_t> values, bool fill_pending, int64_t fill_value)
      : Node_Of(std::move(values), fill_pending, fill_value) {}

  bool is_deterministic() const override { return true; }
  bool is_uniform() const override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
};

List_Ptr new_constant_list(const std::vector<int64_t>& values);

// Void and finish lists stand for a list of any length: the length they are given (0 while
// unknown) is settled by check_length and overwritten by has_size.
class Void_List : public Node_Of<Void_List, Number_List> {
 public:
  static constexpr const char* state_name = "void";
  explicit Void_List(int64_t length);
  Void_List(const Void_List& other);

  bool is_deterministic() const override { return true; }
  bool is_uniform() const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  bool never_returns(bool) const override { return true; }
  Property_Word flags(size_t, size_t) const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  size_t size() const override { return static_cast<size_t>(number_); }
  void check_length(size_t length, bool required) override;
  bool has_size(size_t length) override;
  std::ostream& print(std::ostream& out) const override;
};

class Finish_List : public Node_Of<Finish_List, Number_List> {
 public:
  static constexpr const char* state_name = "finish";
  explicit Finish_List(int64_t length);
  Finish_List(const Finish_List& other);

  bool is_deterministic() const override { return true; }
  bool is_uniform() const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  bool never_returns(bool) const override { return true; }
  Property_Word flags(size_t, size_t) const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  size_t size() const override { return static_cast<size_t>(number_); }
  void check_length(size_t length, bool required) override;
  bool has_size(size_t length) override;
  std::ostream& print(std::ostream& out) const override;
};

// ---------------------------------------------------------------------------------------------
// Real leaves.

class Real_Void : public Node_Of<Real_Void, Real_Null_Expression> {
 public:
  static constexpr const char* state_name = "void";

  bool is_deterministic() const override { return true; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
};

class Real_Finish : public Node_Of<Real_Finish, Real_Null_Expression> {
 public:
  static constexpr const char* state_name = "finish";

  bool is_deterministic() const override { return true; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  std::ostream& print(std::ostream& out) const override;
};

// ---------------------------------------------------------------------------------------------
// String leaves. Their bounds are bounds on the length.

class Constant_String : public Node_Of<Constant_String, String_String_Expression> {
 public:
  static constexpr const char* state_name = ";";
  explicit Constant_String(std::string text) : Node_Of(std::move(text)) {}

  bool is_deterministic() const override { return true; }
  std::string evaluate() override { return text_; }
  std::string evaluate_exact(int64_t&, int64_t&) override { return text_; }
  int64_t upper_bound() const override { return static_cast<int64_t>(text_.size()); }
  int64_t lower_bound() const override { return static_cast<int64_t>(text_.size()); }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(String_Ptr ptr) override;
};

class String_Void : public Node_Of<String_Void, String_Null_Expression> {
 public:
  static constexpr const char* state_name = "void";

  bool is_deterministic() const override { return true; }
  std::string evaluate() override;
  std::string evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
};

class String_Finish : public Node_Of<String_Finish, String_Null_Expression> {
 public:
  static constexpr const char* state_name = "finish";

  bool is_deterministic() const override { return true; }
  std::string evaluate() override;
  std::string evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL | FLAG_MAY_END; }
  std::ostream& print(std::ostream& out) const override;
};

// ---------------------------------------------------------------------------------------------
// Regular lists described by one number n: the four arithmetic sequences (|n| elements, the
// sign choosing positive or negative values) and the lists of n identical rationals (2n
// elements). n = 0 leaves the length open until a length check settles it.

template <class Derived>
class Number_Leaf_List : public Node_Of<Derived, Number_List> {
 public:
  explicit Number_Leaf_List(int64_t number) : Node_Of<Derived, Number_List>(number) {}

  bool is_deterministic() const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    const Derived& self = static_cast<const Derived&>(*this);
    for (size_t i = from; i < to; ++i) out.push_back(self.element(i));
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&,
                      int64_t&) override {
    evaluate(out, from, to);
  }
  std::ostream& print(std::ostream& out) const override;
  List_Expression_Form optimise_form() const override { return UNFORMED_LIST; }
  Any_Expression side_effects(List_Ptr ptr) override;
};

template <class Derived>
class Sequence_Leaf : public Number_Leaf_List<Derived> {
 public:
  using Number_Leaf_List<Derived>::Number_Leaf_List;
  size_t size() const override;
  bool is_uniform() const override { return this->number_ == 1 || this->number_ == -1; }
  void check_length(size_t length, bool required) override;
  // The sequences are monotone, so the window's extremes are at its ends.
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
};

class Sequence_List : public Sequence_Leaf<Sequence_List> {
 public:
  static constexpr const char* state_name = "sequence";
  using Sequence_Leaf::Sequence_Leaf;
  int64_t element(size_t i) const;
};

class Rsequence_List : public Sequence_Leaf<Rsequence_List> {
 public:
  static constexpr const char* state_name = "rsequence";
  using Sequence_Leaf::Sequence_Leaf;
  int64_t element(size_t i) const;
};

class Offset_Sequence_List : public Sequence_Leaf<Offset_Sequence_List> {
 public:
  static constexpr const char* state_name = "xsequence";
  using Sequence_Leaf::Sequence_Leaf;
  int64_t element(size_t i) const;
};

class Offset_Rsequence_List : public Sequence_Leaf<Offset_Rsequence_List> {
 public:
  static constexpr const char* state_name = "xrsequence";
  using Sequence_Leaf::Sequence_Leaf;
  int64_t element(size_t i) const;
};

template <class Derived>
class Rational_Leaf : public Number_Leaf_List<Derived> {
 public:
  using Number_Leaf_List<Derived>::Number_Leaf_List;
  size_t size() const override;
  void check_length(size_t length, bool required) override;
};

// n copies of 0/1.
class Rational_Zero_List : public Rational_Leaf<Rational_Zero_List> {
 public:
  static constexpr const char* state_name = "rzero";
  using Rational_Leaf::Rational_Leaf;
  int64_t element(size_t i) const { return static_cast<int64_t>(i % 2); }
  int64_t upper_bound(size_t, size_t) const override { return 1; }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
};

// n copies of 1/1.
class Rational_One_List : public Rational_Leaf<Rational_One_List> {
 public:
  static constexpr const char* state_name = "rone";
  using Rational_Leaf::Rational_Leaf;
  int64_t element(size_t) const { return 1; }
  bool is_uniform() const override { return true; }
  int64_t upper_bound(size_t, size_t) const override { return 1; }
  int64_t lower_bound(size_t, size_t) const override { return 1; }
};

// n copies of 0/0.
class Rational_Null_List : public Rational_Leaf<Rational_Null_List> {
 public:
  static constexpr const char* state_name = "rnull";
  using Rational_Leaf::Rational_Leaf;
  int64_t element(size_t) const { return 0; }
  bool is_uniform() const override { return true; }
  int64_t upper_bound(size_t, size_t) const override { return 0; }
  int64_t lower_bound(size_t, size_t) const override { return 0; }
};

// n copies of the value k; a length n of 0 is settled by the first length check.
class Numerical_List : public Node_Of<Numerical_List, Number_Number_List> {
 public:
  static constexpr const char* state_name = "~";
  Numerical_List(int64_t length, int64_t value) : Node_Of(length, value) {}
  bool is_deterministic() const override { return true; }
  bool is_uniform() const override { return true; }
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override;
  int64_t upper_bound(size_t, size_t) const override { return second_number_; }
  int64_t lower_bound(size_t, size_t) const override { return second_number_; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    out.insert(out.end(), to - from, second_number_);
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&,
                      int64_t&) override {
    evaluate(out, from, to);
  }
  List_Expression_Form optimise_form() const override { return UNFORMED_LIST; }
  Any_Expression side_effects(List_Ptr ptr) override;
  std::ostream& print(std::ostream& out) const override;
};

// The length of a list, known before evaluation: the list is never evaluated, so every
// question about effects, draws and variables looks past it.
class Size_Value : public Node_Of<Size_Value, Single_Value_Expression> {
 public:
  static constexpr const char* state_name = "size";
  explicit Size_Value(List_Ptr list) : Node_Of(std::move(list)) {}

  bool affects_statistics() const override { return false; }
  void reserve() override {}
  bool writes_variable(unsigned, size_t) const override { return false; }
  bool reads_variable(unsigned, size_t) const override { return false; }
  void collect_variables(Variable_Use&) const override {}
  size_t count_uses(unsigned, size_t) const override { return 0; }
  void optimise_operands() override {}
  bool is_deterministic() const override { return true; }
  bool always_evaluates(size_t) const override { return false; }
  void request_prepare_exact() const override {}
  int64_t evaluate() override { return static_cast<int64_t>(list_->size()); }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return static_cast<int64_t>(list_->size()); }
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t&, int64_t&) override {}
  bool is_weighted() const override { return false; }
  int64_t upper_bound() const override { return static_cast<int64_t>(list_->size()); }
  int64_t lower_bound() const override { return static_cast<int64_t>(list_->size()); }
  Exit_Bounds exit_bounds() const override { return NO_EXIT_BOUNDS; }
  bool never_returns() const override { return false; }
  Property_Word flags() const override { return 0; }
  Property_Word static_flags() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
  Expression_Form optimise_form() const override { return UNFORMED_EXPRESSION; }
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// Registers the state-file readers of the constant nodes.
void register_constant_state_readers();
