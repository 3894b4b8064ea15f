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
