// Shape bases of real-valued nodes: what a node holds (operands in written order, then
// parameters) and its form. Operations over the operands come from the operand templates; the
// concrete classes add clone, evaluate, evaluate_exact, print and write_state (Node_Of helps).
// Constructors take the operands in written order, then the parameters in their state order.
#pragma once

#include "expr_base_core.h"

class Real_Digit_Expression : public Real_Null_Expression {
 public:
  explicit Real_Digit_Expression(uint64_t digit);
  Real_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Real_Multi_Digit_Expression : public Real_Null_Expression {
 public:
  explicit Real_Multi_Digit_Expression(std::vector<uint64_t> digits);
  Real_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Real_Number_Expression : public Real_Null_Expression {
 public:
  explicit Real_Number_Expression(double number);
  Real_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  double number_;
};

class Real_Digit_Number_Expression : public Real_Digit_Expression {
 public:
  Real_Digit_Number_Expression(uint64_t digit, double number);
  Real_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  double number_;
};

class Real_Multi_Digit_Number_Expression : public Real_Multi_Digit_Expression {
 public:
  Real_Multi_Digit_Number_Expression(std::vector<uint64_t> digits, double number);
  Real_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  double number_;
};

class Single_Real_Expression : public Scalar_Operands<Single_Real_Expression, Real_Expression> {
 public:
  explicit Single_Real_Expression(Real_Ptr real);
  Single_Real_Expression(const Single_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
};

class Digit_Single_Real_Expression : public Single_Real_Expression {
 public:
  Digit_Single_Real_Expression(Real_Ptr real, uint64_t digit);
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Number_Single_Real_Expression : public Single_Real_Expression {
 public:
  Number_Single_Real_Expression(Real_Ptr real, int64_t number);
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Double_Real_Expression : public Scalar_Operands<Double_Real_Expression, Real_Expression> {
 public:
  Double_Real_Expression(Real_Ptr real1, Real_Ptr real2);
  Double_Real_Expression(const Double_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real1_); f(self.real2_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real1_;
  Real_Ptr real2_;
};

class Triple_Real_Expression : public Scalar_Operands<Triple_Real_Expression, Real_Expression> {
 public:
  Triple_Real_Expression(Real_Ptr real1, Real_Ptr real2, Real_Ptr real3);
  Triple_Real_Expression(const Triple_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real1_); f(self.real2_); f(self.real3_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real1_;
  Real_Ptr real2_;
  Real_Ptr real3_;
};

class Multi_Real_Expression : public Scalar_Operands<Multi_Real_Expression, Real_Expression> {
 public:
  explicit Multi_Real_Expression(std::vector<Real_Ptr> reals);
  Multi_Real_Expression(const Multi_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.reals_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<Real_Ptr> reals_;
};

class Number_Multi_Real_Expression : public Multi_Real_Expression {
 public:
  Number_Multi_Real_Expression(std::vector<Real_Ptr> reals, int64_t number);
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Expr_Multi_Real_Expression : public Scalar_Operands<Expr_Multi_Real_Expression, Multi_Real_Expression> {
 public:
  Expr_Multi_Real_Expression(Expr_Ptr expr, std::vector<Real_Ptr> reals);
  Expr_Multi_Real_Expression(const Expr_Multi_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.reals_); }
  // Switches: a sequence in the selector stays there.
  static constexpr bool keeps_sequences = true;
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
};

class Real_Expr_Value_Expression : public Scalar_Operands<Real_Expr_Value_Expression, Real_Expression> {
 public:
  explicit Real_Expr_Value_Expression(Expr_Ptr expr);
  Real_Expr_Value_Expression(const Real_Expr_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
};

class Real_Double_Expr_Value_Expression : public Scalar_Operands<Real_Double_Expr_Value_Expression, Real_Expression> {
 public:
  Real_Double_Expr_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2);
  Real_Double_Expr_Value_Expression(const Real_Double_Expr_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
};

class Double_Expr_Real_Value_Expression : public Scalar_Operands<Double_Expr_Real_Value_Expression, Real_Expression> {
 public:
  Double_Expr_Real_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Real_Ptr real);
  Double_Expr_Real_Value_Expression(const Double_Expr_Real_Value_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); f(self.real_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  Real_Ptr real_;
};

class Expr_Mixed_Real_Expression : public Scalar_Operands<Expr_Mixed_Real_Expression, Real_Expression> {
 public:
  Expr_Mixed_Real_Expression(Expr_Ptr expr, Real_Ptr real);
  Expr_Mixed_Real_Expression(const Expr_Mixed_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.real_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  Real_Ptr real_;
};

class Real_Mixed_Real_Expression : public Scalar_Operands<Real_Mixed_Real_Expression, Real_Expression> {
 public:
  Real_Mixed_Real_Expression(Real_Ptr real, Expr_Ptr expr);
  Real_Mixed_Real_Expression(const Real_Mixed_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); f(self.expr_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
  Expr_Ptr expr_;
};

class Real_Triple_Expr_Real_Expression : public Scalar_Operands<Real_Triple_Expr_Real_Expression, Real_Expression> {
 public:
  Real_Triple_Expr_Real_Expression(Real_Ptr real, Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3);
  Real_Triple_Expr_Real_Expression(const Real_Triple_Expr_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); f(self.expr1_); f(self.expr2_); f(self.expr3_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  Expr_Ptr expr3_;
};

class Expr_Double_Real_Expression : public Scalar_Operands<Expr_Double_Real_Expression, Real_Expression> {
 public:
  Expr_Double_Real_Expression(Expr_Ptr expr, Real_Ptr real1, Real_Ptr real2);
  Expr_Double_Real_Expression(const Expr_Double_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.real1_); f(self.real2_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  Real_Ptr real1_;
  Real_Ptr real2_;
};

class Expr_Real_Expr_Expression : public Scalar_Operands<Expr_Real_Expr_Expression, Real_Expression> {
 public:
  Expr_Real_Expr_Expression(Expr_Ptr expr1, Real_Ptr real, Expr_Ptr expr2);
  Expr_Real_Expr_Expression(const Expr_Real_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.real_); f(self.expr2_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Real_Ptr real_;
  Expr_Ptr expr2_;
};

class List_Expr_Real_Expression : public Scalar_Operands<List_Expr_Real_Expression, Real_Expression> {
 public:
  List_Expr_Real_Expression(List_Ptr list, Real_Ptr real);
  List_Expr_Real_Expression(const List_Expr_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); f(self.real_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
  Real_Ptr real_;
};

class List_Real_Expression : public Scalar_Operands<List_Real_Expression, Real_Expression> {
 public:
  explicit List_Real_Expression(List_Ptr list);
  List_Real_Expression(const List_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
};

class Double_List_Real_Expression : public Scalar_Operands<Double_List_Real_Expression, Real_Expression> {
 public:
  Double_List_Real_Expression(List_Ptr list1, List_Ptr list2);
  Double_List_Real_Expression(const Double_List_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
};

class Double_List_Expr_Real_Expression : public Scalar_Operands<Double_List_Expr_Real_Expression, Real_Expression> {
 public:
  Double_List_Expr_Real_Expression(List_Ptr list1, List_Ptr list2, Expr_Ptr expr);
  Double_List_Expr_Real_Expression(const Double_List_Expr_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); f(self.expr_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
  Expr_Ptr expr_;
};

class String_Real_Expression : public Scalar_Operands<String_Real_Expression, Real_Expression> {
 public:
  explicit String_Real_Expression(String_Ptr string);
  String_Real_Expression(const String_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
};

class String_Expr_Real_Expression : public Scalar_Operands<String_Expr_Real_Expression, Real_Expression> {
 public:
  String_Expr_Real_Expression(String_Ptr string, Real_Ptr real);
  String_Expr_Real_Expression(const String_Expr_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); f(self.real_); }
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  Real_Ptr real_;
};

class Multi_Digit_Single_Real_Expression : public Single_Real_Expression {
 public:
  Multi_Digit_Single_Real_Expression(Real_Ptr real, std::vector<uint64_t> digits);
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Multi_Digit_Expr_Real_Expression : public Real_Expr_Value_Expression {
 public:
  Multi_Digit_Expr_Real_Expression(Expr_Ptr expr, std::vector<uint64_t> digits);
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Multi_Digit_Mixed_Real_Expression : public Expr_Mixed_Real_Expression {
 public:
  Multi_Digit_Mixed_Real_Expression(Expr_Ptr expr, Real_Ptr real, std::vector<uint64_t> digits);
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Digit_Arguments_Real_Expression : public Scalar_Operands<Digit_Arguments_Real_Expression, Real_Null_Expression> {
 public:
  Digit_Arguments_Real_Expression(Any_Expression_Vector arguments, uint64_t digit);
  Digit_Arguments_Real_Expression(const Digit_Arguments_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.arguments_); }
  // The called function decides whether a call draws random numbers.
  bool is_deterministic() const override = 0;
  Real_Expression_Form optimise_form() const override;
  Real_Ptr optimise(Real_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Any_Expression_Vector arguments_;
  uint64_t digit_;
};

extern template class Scalar_Operands<Single_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Double_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Triple_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Multi_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Expr_Multi_Real_Expression, Multi_Real_Expression>;
extern template class Scalar_Operands<Real_Expr_Value_Expression, Real_Expression>;
extern template class Scalar_Operands<Real_Double_Expr_Value_Expression, Real_Expression>;
extern template class Scalar_Operands<Double_Expr_Real_Value_Expression, Real_Expression>;
extern template class Scalar_Operands<Expr_Mixed_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Real_Mixed_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Real_Triple_Expr_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Expr_Double_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Expr_Real_Expr_Expression, Real_Expression>;
extern template class Scalar_Operands<List_Expr_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<List_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Double_List_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Double_List_Expr_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<String_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<String_Expr_Real_Expression, Real_Expression>;
extern template class Scalar_Operands<Digit_Arguments_Real_Expression, Real_Null_Expression>;
