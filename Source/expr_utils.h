// Small one-operand nodes, most of them conversions between result kinds that the grammar and
// the optimiser insert where an expression of one kind stands for another.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "expr_base_integer.h"
#include "expr_base_list.h"
#include "expr_base_real.h"
#include "expr_base_string.h"
#include "expr_range.h"

// 1 when the operand is nonzero, else 0.
class Boolean_Function : public Node_Of<Boolean_Function, Single_Expression> {
 public:
  static constexpr const char* state_name = "boolean";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// 1 when the operand is 0, else 0.
class Not_Expr : public Node_Of<Not_Expr, Single_Expression>, public Ranged_Expression {
 public:
  static constexpr const char* state_name = "!.";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return value_range().upper_; }
  int64_t lower_bound() const override { return value_range().lower_; }
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// Minus the operand (wrapping at the most negative value).
class Negate_Expr : public Node_Of<Negate_Expr, Single_Expression>, public Ranged_Expression {
 public:
  static constexpr const char* state_name = "-.";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return value_range().upper_; }
  int64_t lower_bound() const override { return value_range().lower_; }
  Value_Range value_range() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// The length of a list that is evaluated all the same (for its draws and effects).
class Eval_Size_Value : public Node_Of<Eval_Size_Value, Single_Value_Expression> {
 public:
  static constexpr const char* state_name = "[,]";
  explicit Eval_Size_Value(List_Ptr list) : Node_Of(std::move(list)) {}
  Eval_Size_Value(const Eval_Size_Value& other) : Node_Of(other) {}
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  void reserve() override;
  bool reads_whole_list(size_t) const override { return true; }
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;

 private:
  std::vector<int64_t> scratch_;
};

// A real rounded to the nearest integer, halves away from zero, saturating.
class Round_Function : public Node_Of<Round_Function, Real_Value_Expression> {
 public:
  static constexpr const char* state_name = "round";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// The length of a string in bytes.
class String_Length_Function : public Node_Of<String_Length_Function, Single_String_Value_Expression> {
 public:
  static constexpr const char* state_name = "slength";
  using Node_Of::Node_Of;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// The one-element list of an integer.
class Singleton_List : public Node_Of<Singleton_List, List_Single_Expression> {
 public:
  static constexpr const char* state_name = "{.}";
  using Node_Of::Node_Of;
  size_t size() const override { return 1; }
  bool is_uniform() const override { return true; }
  void check_length(size_t length, bool required) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;
  Any_Expression side_effects(List_Ptr ptr) override;
};

// n copies of one integer, evaluated once; n is 0 while the length is open.
class Copy_Expr_List : public Node_Of<Copy_Expr_List, Number_Expr_List> {
 public:
  static constexpr const char* state_name = "copy.";
  using Node_Of::Node_Of;
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  bool is_uniform() const override { return true; }
  void check_length(size_t length, bool required) override;
  bool has_size(size_t length) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  List_Ptr optimise(List_Ptr ptr) override;
  Any_Expression side_effects(List_Ptr ptr) override;
};

// An integer as a real.
class Make_Real_Function : public Node_Of<Make_Real_Function, Real_Expr_Value_Expression> {
 public:
  static constexpr const char* state_name = "real";
  using Node_Of::Node_Of;
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  Any_Expression side_effects(Real_Ptr ptr) override;
};

// The real that a text spells; "Invalid number." unless the whole text is one finite number.
class Real_String_Function : public Node_Of<Real_String_Function, String_Real_Expression> {
 public:
  static constexpr const char* state_name = "svalue";
  using Node_Of::Node_Of;
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

// An integer in decimal.
class Make_String_Function : public Node_Of<Make_String_Function, String_Expr_Expression> {
 public:
  static constexpr const char* state_name = "string";
  using Node_Of::Node_Of;
  std::string evaluate() override;
  std::string evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 1; }
  std::ostream& print(std::ostream& out) const override;
  String_Ptr optimise(String_Ptr ptr) override;
  Any_Expression side_effects(String_Ptr ptr) override;
};

// A real as text under the run's real output settings.
class Real_String_Value_Function : public Node_Of<Real_String_Value_Function, String_Value_Real_Expression> {
 public:
  static constexpr const char* state_name = "rstring";
  using Node_Of::Node_Of;
  std::string evaluate() override;
  std::string evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 1; }
  std::ostream& print(std::ostream& out) const override;
  String_Ptr optimise(String_Ptr ptr) override;
  Any_Expression side_effects(String_Ptr ptr) override;
};

// A real as the shortest text that reads back as the same double.
class Real_String_Full_Value_Function
    : public Node_Of<Real_String_Full_Value_Function, String_Value_Real_Expression> {
 public:
  static constexpr const char* state_name = "xstring";
  using Node_Of::Node_Of;
  std::string evaluate() override;
  std::string evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 1; }
  std::ostream& print(std::ostream& out) const override;
  String_Ptr optimise(String_Ptr ptr) override;
  Any_Expression side_effects(String_Ptr ptr) override;
};

// Registers the state-file readers of the nodes above.
void register_utility_state_readers();
