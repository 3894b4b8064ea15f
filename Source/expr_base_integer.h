// Shape bases of integer-valued nodes: what a node holds (operands in written order, then
// parameters) and its form. Operations over the operands come from the operand templates; the
// concrete classes add clone, evaluate, evaluate_exact, print and write_state (Node_Of helps).
// Constructors take the operands in written order, then the parameters in their state order.
#pragma once

#include "expr_base_core.h"

class Digit_Expression : public Null_Expression {
 public:
  explicit Digit_Expression(uint64_t digit);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_Expression : public Null_Expression {
 public:
  Digit_Digit_Expression(uint64_t digit, uint64_t second_digit);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Number_Expression : public Null_Expression {
 public:
  explicit Number_Expression(int64_t number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Number_Number_Expression : public Null_Expression {
 public:
  Number_Number_Expression(int64_t number, int64_t second_number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Number_Number_Number_Expression : public Null_Expression {
 public:
  Number_Number_Number_Expression(int64_t number, int64_t second_number, int64_t third_number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
  int64_t third_number_;
};

class Digit_Number_Expression : public Null_Expression {
 public:
  Digit_Number_Expression(uint64_t digit, int64_t number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  int64_t number_;
};

class Digit_Digit_Number_Expression : public Null_Expression {
 public:
  Digit_Digit_Number_Expression(uint64_t digit, uint64_t second_digit, int64_t number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
  int64_t number_;
};

class Digit_Number_Number_Expression : public Null_Expression {
 public:
  Digit_Number_Number_Expression(uint64_t digit, int64_t number, int64_t second_number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  int64_t number_;
  int64_t second_number_;
};

class Constant_List_Expression : public Null_Expression {
 public:
  explicit Constant_List_Expression(std::vector<int64_t> values);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
};

class Number_Constant_List_Expression : public Constant_List_Expression {
 public:
  Number_Constant_List_Expression(int64_t number, std::vector<int64_t> values);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Digit_Constant_List_Expression : public Constant_List_Expression {
 public:
  Digit_Constant_List_Expression(uint64_t digit, std::vector<int64_t> values);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_Constant_List_Expression : public Constant_List_Expression {
 public:
  Digit_Digit_Constant_List_Expression(uint64_t digit, uint64_t second_digit, std::vector<int64_t> values);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Constant_List_List_Expression : public Null_Expression {
 public:
  Constant_List_List_Expression(std::vector<int64_t> values, std::vector<int64_t> second_values);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
  std::vector<int64_t> second_values_;
};

class Single_Expression : public Scalar_Operands<Single_Expression, Expression> {
 public:
  explicit Single_Expression(Expr_Ptr expr);
  Single_Expression(const Single_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
};

class Digit_Single_Expression : public Single_Expression {
 public:
  Digit_Single_Expression(Expr_Ptr expr, uint64_t digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_Single_Expression : public Single_Expression {
 public:
  Digit_Digit_Single_Expression(Expr_Ptr expr, uint64_t digit, uint64_t second_digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Number_Single_Expression : public Single_Expression {
 public:
  Number_Single_Expression(Expr_Ptr expr, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Digit_Number_Single_Expression : public Single_Expression {
 public:
  Digit_Number_Single_Expression(Expr_Ptr expr, uint64_t digit, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  int64_t number_;
};

class Single_Number_Expression : public Single_Expression {
 public:
  Single_Number_Expression(Expr_Ptr expr, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Multi_Digit_Expression : public Null_Expression {
 public:
  explicit Multi_Digit_Expression(std::vector<uint64_t> digits);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Multi_Digit_Single_Expression : public Single_Expression {
 public:
  Multi_Digit_Single_Expression(Expr_Ptr expr, std::vector<uint64_t> digits);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Double_Expression : public Scalar_Operands<Double_Expression, Expression> {
 public:
  Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2);
  Double_Expression(const Double_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
};

class Digit_Double_Expression : public Double_Expression {
 public:
  Digit_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, uint64_t digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_Double_Expression : public Double_Expression {
 public:
  Digit_Digit_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, uint64_t digit, uint64_t second_digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Number_Double_Expression : public Double_Expression {
 public:
  Number_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Number_Number_Double_Expression : public Double_Expression {
 public:
  Number_Number_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, int64_t number, int64_t second_number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Triple_Expression : public Scalar_Operands<Triple_Expression, Expression> {
 public:
  Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3);
  Triple_Expression(const Triple_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); f(self.expr3_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  Expr_Ptr expr3_;
};

class Digit_Triple_Expression : public Triple_Expression {
 public:
  Digit_Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, uint64_t digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Number_Triple_Expression : public Triple_Expression {
 public:
  Number_Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Digit_Number_Triple_Expression : public Triple_Expression {
 public:
  Digit_Number_Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, uint64_t digit, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  int64_t number_;
};

class Number_Multi_Expr_Expression : public Scalar_Operands<Number_Multi_Expr_Expression, Expression> {
 public:
  Number_Multi_Expr_Expression(std::vector<Expr_Ptr> exprs, int64_t number);
  Number_Multi_Expr_Expression(const Number_Multi_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.exprs_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<Expr_Ptr> exprs_;
  int64_t number_;
};

class Expr_Multi_Expr_Expression : public Scalar_Operands<Expr_Multi_Expr_Expression, Expression> {
 public:
  Expr_Multi_Expr_Expression(Expr_Ptr expr, std::vector<Expr_Ptr> exprs);
  Expr_Multi_Expr_Expression(const Expr_Multi_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.exprs_); }
  // Switches: a sequence in the selector stays there.
  static constexpr bool keeps_sequences = true;
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  std::vector<Expr_Ptr> exprs_;
};

class Number_List_Number_Expression : public Null_Expression {
 public:
  Number_List_Number_Expression(int64_t number, std::vector<int64_t> values, int64_t second_number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  std::vector<int64_t> values_;
  int64_t second_number_;
};

class List_List_Number_Expression : public Null_Expression {
 public:
  List_List_Number_Expression(std::vector<int64_t> values, std::vector<int64_t> second_values, int64_t number);
  Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
  std::vector<int64_t> second_values_;
  int64_t number_;
};

class Single_Value_Expression : public Scalar_Operands<Single_Value_Expression, Expression> {
 public:
  explicit Single_Value_Expression(List_Ptr list);
  Single_Value_Expression(const Single_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
};

class Digit_Single_Value_Expression : public Single_Value_Expression {
 public:
  Digit_Single_Value_Expression(List_Ptr list, uint64_t digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_Single_Value_Expression : public Single_Value_Expression {
 public:
  Digit_Digit_Single_Value_Expression(List_Ptr list, uint64_t digit, uint64_t second_digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Number_Single_Value_Expression : public Single_Value_Expression {
 public:
  Number_Single_Value_Expression(List_Ptr list, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Number_Number_Single_Value_Expression : public Single_Value_Expression {
 public:
  Number_Number_Single_Value_Expression(List_Ptr list, int64_t number, int64_t second_number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Double_Value_Expression : public Scalar_Operands<Double_Value_Expression, Expression> {
 public:
  Double_Value_Expression(List_Ptr list1, List_Ptr list2);
  Double_Value_Expression(const Double_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); }
  void check_length(bool required) override;
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
};

class Digit_Double_Value_Expression : public Double_Value_Expression {
 public:
  Digit_Double_Value_Expression(List_Ptr list1, List_Ptr list2, uint64_t digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Expr_Mixed_Value_Expression : public Scalar_Operands<Expr_Mixed_Value_Expression, Expression> {
 public:
  Expr_Mixed_Value_Expression(Expr_Ptr expr, List_Ptr list);
  Expr_Mixed_Value_Expression(const Expr_Mixed_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.list_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  List_Ptr list_;
};

class Expr_Number_Mixed_Value_Expression : public Expr_Mixed_Value_Expression {
 public:
  Expr_Number_Mixed_Value_Expression(Expr_Ptr expr, List_Ptr list, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class List_Mixed_Value_Expression : public Scalar_Operands<List_Mixed_Value_Expression, Expression> {
 public:
  List_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr);
  List_Mixed_Value_Expression(const List_Mixed_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); f(self.expr_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
  Expr_Ptr expr_;
};

class List_Number_Mixed_Value_Expression : public List_Mixed_Value_Expression {
 public:
  List_Number_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class List_Digit_Mixed_Value_Expression : public List_Mixed_Value_Expression {
 public:
  List_Digit_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, uint64_t digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class List_Digit_Digit_Mixed_Value_Expression : public List_Mixed_Value_Expression {
 public:
  List_Digit_Digit_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, uint64_t digit, uint64_t second_digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Double_Mixed_Value_Expression : public Scalar_Operands<Double_Mixed_Value_Expression, Expression> {
 public:
  Double_Mixed_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list);
  Double_Mixed_Value_Expression(const Double_Mixed_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); f(self.list_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  List_Ptr list_;
};

class Number_Double_Mixed_Value_Expression : public Double_Mixed_Value_Expression {
 public:
  Number_Double_Mixed_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list, int64_t number);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Mixed_Double_Expr_Value_Expression : public Scalar_Operands<Mixed_Double_Expr_Value_Expression, Expression> {
 public:
  Mixed_Double_Expr_Value_Expression(List_Ptr list, Expr_Ptr expr1, Expr_Ptr expr2);
  Mixed_Double_Expr_Value_Expression(const Mixed_Double_Expr_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); f(self.expr1_); f(self.expr2_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
};

class Multi_Digit_Single_Value_Expression : public Single_Value_Expression {
 public:
  Multi_Digit_Single_Value_Expression(List_Ptr list, std::vector<uint64_t> digits);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Multi_Digit_List_Mixed_Value_Expression : public List_Mixed_Value_Expression {
 public:
  Multi_Digit_List_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, std::vector<uint64_t> digits);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Real_Value_Expression : public Scalar_Operands<Real_Value_Expression, Expression> {
 public:
  explicit Real_Value_Expression(Real_Ptr real);
  Real_Value_Expression(const Real_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
};

class Expr_Real_Value_Expression : public Scalar_Operands<Expr_Real_Value_Expression, Expression> {
 public:
  Expr_Real_Value_Expression(Expr_Ptr expr, Real_Ptr real);
  Expr_Real_Value_Expression(const Expr_Real_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.real_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  Real_Ptr real_;
};

class Double_List_Real_Value_Expression : public Scalar_Operands<Double_List_Real_Value_Expression, Expression> {
 public:
  Double_List_Real_Value_Expression(List_Ptr list1, List_Ptr list2, Real_Ptr real);
  Double_List_Real_Value_Expression(const Double_List_Real_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); f(self.real_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
  Real_Ptr real_;
};

class Double_Real_Value_Expression : public Scalar_Operands<Double_Real_Value_Expression, Expression> {
 public:
  Double_Real_Value_Expression(Real_Ptr real1, Real_Ptr real2);
  Double_Real_Value_Expression(const Double_Real_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real1_); f(self.real2_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real1_;
  Real_Ptr real2_;
};

class Real_Expr_Expression : public Scalar_Operands<Real_Expr_Expression, Expression> {
 public:
  Real_Expr_Expression(Real_Ptr real, Expr_Ptr expr);
  Real_Expr_Expression(const Real_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); f(self.expr_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
  Expr_Ptr expr_;
};

class Simple_Multi_Real_Expression : public Scalar_Operands<Simple_Multi_Real_Expression, Expression> {
 public:
  explicit Simple_Multi_Real_Expression(std::vector<Real_Ptr> reals);
  Simple_Multi_Real_Expression(const Simple_Multi_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.reals_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<Real_Ptr> reals_;
};

class Single_String_Value_Expression : public Scalar_Operands<Single_String_Value_Expression, Expression> {
 public:
  explicit Single_String_Value_Expression(String_Ptr string);
  Single_String_Value_Expression(const Single_String_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
};

class Double_String_Value_Expression : public Scalar_Operands<Double_String_Value_Expression, Expression> {
 public:
  Double_String_Value_Expression(String_Ptr string1, String_Ptr string2);
  Double_String_Value_Expression(const Double_String_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string1_); f(self.string2_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string1_;
  String_Ptr string2_;
};

class Digit_String_Value_Expression : public Single_String_Value_Expression {
 public:
  Digit_String_Value_Expression(String_Ptr string, uint64_t digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_String_Value_Expression : public Single_String_Value_Expression {
 public:
  Digit_Digit_String_Value_Expression(String_Ptr string, uint64_t digit, uint64_t second_digit);
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class String_Expr_Value_Expression : public Scalar_Operands<String_Expr_Value_Expression, Expression> {
 public:
  String_Expr_Value_Expression(String_Ptr string, Expr_Ptr expr);
  String_Expr_Value_Expression(const String_Expr_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); f(self.expr_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  Expr_Ptr expr_;
};

class String_Expr_Expr_Value_Expression : public Scalar_Operands<String_Expr_Expr_Value_Expression, Expression> {
 public:
  String_Expr_Expr_Value_Expression(String_Ptr string, Expr_Ptr expr1, Expr_Ptr expr2);
  String_Expr_Expr_Value_Expression(const String_Expr_Expr_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); f(self.expr1_); f(self.expr2_); }
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
};

class Digit_Arguments_Expression : public Scalar_Operands<Digit_Arguments_Expression, Null_Expression> {
 public:
  Digit_Arguments_Expression(Any_Expression_Vector arguments, uint64_t digit);
  Digit_Arguments_Expression(const Digit_Arguments_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.arguments_); }
  // The called function decides whether a call draws random numbers.
  bool is_deterministic() const override = 0;
  Expression_Form optimise_form() const override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Any_Expression_Vector arguments_;
  uint64_t digit_;
};

extern template class Scalar_Operands<Single_Expression, Expression>;
extern template class Scalar_Operands<Double_Expression, Expression>;
extern template class Scalar_Operands<Triple_Expression, Expression>;
extern template class Scalar_Operands<Number_Multi_Expr_Expression, Expression>;
extern template class Scalar_Operands<Expr_Multi_Expr_Expression, Expression>;
extern template class Scalar_Operands<Single_Value_Expression, Expression>;
extern template class Scalar_Operands<Double_Value_Expression, Expression>;
extern template class Scalar_Operands<Expr_Mixed_Value_Expression, Expression>;
extern template class Scalar_Operands<List_Mixed_Value_Expression, Expression>;
extern template class Scalar_Operands<Double_Mixed_Value_Expression, Expression>;
extern template class Scalar_Operands<Mixed_Double_Expr_Value_Expression, Expression>;
extern template class Scalar_Operands<Real_Value_Expression, Expression>;
extern template class Scalar_Operands<Expr_Real_Value_Expression, Expression>;
extern template class Scalar_Operands<Double_List_Real_Value_Expression, Expression>;
extern template class Scalar_Operands<Double_Real_Value_Expression, Expression>;
extern template class Scalar_Operands<Real_Expr_Expression, Expression>;
extern template class Scalar_Operands<Simple_Multi_Real_Expression, Expression>;
extern template class Scalar_Operands<Single_String_Value_Expression, Expression>;
extern template class Scalar_Operands<Double_String_Value_Expression, Expression>;
extern template class Scalar_Operands<String_Expr_Value_Expression, Expression>;
extern template class Scalar_Operands<String_Expr_Expr_Value_Expression, Expression>;
extern template class Scalar_Operands<Digit_Arguments_Expression, Null_Expression>;
