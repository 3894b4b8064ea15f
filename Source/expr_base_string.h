// Shape bases of string-valued nodes: what a node holds (operands in written order, then
// parameters) and its form. Operations over the operands come from the operand templates; the
// concrete classes add clone, evaluate, evaluate_exact, print and write_state (Node_Of helps).
// Constructors take the operands in written order, then the parameters in their state order.
#pragma once

#include "expr_base_core.h"

class String_String_Expression : public String_Null_Expression {
 public:
  explicit String_String_Expression(std::string text);
  String_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::string text_;
};

class String_Digit_Expression : public String_Null_Expression {
 public:
  explicit String_Digit_Expression(uint64_t digit);
  String_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class String_Multi_Digit_Expression : public String_Null_Expression {
 public:
  explicit String_Multi_Digit_Expression(std::vector<uint64_t> digits);
  String_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Digit_String_Expression : public String_Digit_Expression {
 public:
  Digit_String_Expression(uint64_t digit, std::string text);
  String_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::string text_;
};

class String_Expr_Expression : public Scalar_Operands<String_Expr_Expression, String_Expression> {
 public:
  explicit String_Expr_Expression(Expr_Ptr expr);
  String_Expr_Expression(const String_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
};

class Single_String_Expression : public Scalar_Operands<Single_String_Expression, String_Expression> {
 public:
  explicit Single_String_Expression(String_Ptr string);
  Single_String_Expression(const Single_String_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
};

class Digit_Single_String_Expression : public Single_String_Expression {
 public:
  Digit_Single_String_Expression(String_Ptr string, uint64_t digit);
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Number_Single_String_Expression : public Single_String_Expression {
 public:
  Number_Single_String_Expression(String_Ptr string, int64_t number);
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Real_Single_String_Expression : public Scalar_Operands<Real_Single_String_Expression, String_Expression> {
 public:
  Real_Single_String_Expression(Real_Ptr real, String_Ptr string);
  Real_Single_String_Expression(const Real_Single_String_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); f(self.string_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
  String_Ptr string_;
};

class Double_String_Expression : public Scalar_Operands<Double_String_Expression, String_Expression> {
 public:
  Double_String_Expression(String_Ptr string1, String_Ptr string2);
  Double_String_Expression(const Double_String_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string1_); f(self.string2_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string1_;
  String_Ptr string2_;
};

class Double_String_Expr_Expression : public Scalar_Operands<Double_String_Expr_Expression, Double_String_Expression> {
 public:
  Double_String_Expr_Expression(String_Ptr string1, String_Ptr string2, Expr_Ptr expr);
  Double_String_Expr_Expression(const Double_String_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string1_); f(self.string2_); f(self.expr_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
};

class Triple_String_Expression : public Scalar_Operands<Triple_String_Expression, String_Expression> {
 public:
  Triple_String_Expression(String_Ptr string1, String_Ptr string2, String_Ptr string3);
  Triple_String_Expression(const Triple_String_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string1_); f(self.string2_); f(self.string3_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string1_;
  String_Ptr string2_;
  String_Ptr string3_;
};

class Single_String_Expr_Expression : public Scalar_Operands<Single_String_Expr_Expression, String_Expression> {
 public:
  Single_String_Expr_Expression(String_Ptr string, Expr_Ptr expr);
  Single_String_Expr_Expression(const Single_String_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); f(self.expr_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  Expr_Ptr expr_;
};

class String_Expr_Single_Expression : public Scalar_Operands<String_Expr_Single_Expression, String_Expression> {
 public:
  String_Expr_Single_Expression(Expr_Ptr expr, String_Ptr string);
  String_Expr_Single_Expression(const String_Expr_Single_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.string_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  String_Ptr string_;
};

class String_List_Expression : public Scalar_Operands<String_List_Expression, String_Expression> {
 public:
  explicit String_List_Expression(List_Ptr list);
  String_List_Expression(const String_List_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
};

class String_Number_List_Expression : public String_List_Expression {
 public:
  String_Number_List_Expression(List_Ptr list, int64_t number);
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class String_List_Single_Expression : public Scalar_Operands<String_List_Single_Expression, String_Expression> {
 public:
  String_List_Single_Expression(List_Ptr list, String_Ptr string);
  String_List_Single_Expression(const String_List_Single_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); f(self.string_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
  String_Ptr string_;
};

class String_List_Double_Expression : public Scalar_Operands<String_List_Double_Expression, String_Expression> {
 public:
  String_List_Double_Expression(List_Ptr list, String_Ptr string1, String_Ptr string2);
  String_List_Double_Expression(const String_List_Double_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); f(self.string1_); f(self.string2_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
  String_Ptr string1_;
  String_Ptr string2_;
};

class Single_String_List_Expr_Expression : public Scalar_Operands<Single_String_List_Expr_Expression, String_Expression> {
 public:
  Single_String_List_Expr_Expression(String_Ptr string, List_Ptr list, Expr_Ptr expr);
  Single_String_List_Expr_Expression(const Single_String_List_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); f(self.list_); f(self.expr_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  List_Ptr list_;
  Expr_Ptr expr_;
};

class String_Expr_Double_Expression : public Scalar_Operands<String_Expr_Double_Expression, String_Expression> {
 public:
  String_Expr_Double_Expression(Expr_Ptr expr, String_Ptr string1, String_Ptr string2);
  String_Expr_Double_Expression(const String_Expr_Double_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.string1_); f(self.string2_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  String_Ptr string1_;
  String_Ptr string2_;
};

class String_Expr_Expr_Single_Expression : public Scalar_Operands<String_Expr_Expr_Single_Expression, String_Expression> {
 public:
  String_Expr_Expr_Single_Expression(Expr_Ptr expr1, Expr_Ptr expr2, String_Ptr string);
  String_Expr_Expr_Single_Expression(const String_Expr_Expr_Single_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); f(self.string_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  String_Ptr string_;
};

class String_Single_Expr_Expr_Expression : public Scalar_Operands<String_Single_Expr_Expr_Expression, String_Expression> {
 public:
  String_Single_Expr_Expr_Expression(String_Ptr string, Expr_Ptr expr1, Expr_Ptr expr2);
  String_Single_Expr_Expr_Expression(const String_Single_Expr_Expr_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); f(self.expr1_); f(self.expr2_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
};

class String_Value_Real_Expression : public Scalar_Operands<String_Value_Real_Expression, String_Expression> {
 public:
  explicit String_Value_Real_Expression(Real_Ptr real);
  String_Value_Real_Expression(const String_Value_Real_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
};

class Number_Multi_String_Expression : public Scalar_Operands<Number_Multi_String_Expression, String_Expression> {
 public:
  Number_Multi_String_Expression(std::vector<String_Ptr> strings, int64_t number);
  Number_Multi_String_Expression(const Number_Multi_String_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.strings_); }
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<String_Ptr> strings_;
  int64_t number_;
};

class Expr_Multi_String_Expression : public Scalar_Operands<Expr_Multi_String_Expression, String_Expression> {
 public:
  Expr_Multi_String_Expression(Expr_Ptr expr, std::vector<String_Ptr> strings);
  Expr_Multi_String_Expression(const Expr_Multi_String_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.strings_); }
  // Switches: a sequence in the selector stays there.
  static constexpr bool keeps_sequences = true;
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  std::vector<String_Ptr> strings_;
};

class Multi_Digit_Single_String_Expression : public Single_String_Expression {
 public:
  Multi_Digit_Single_String_Expression(String_Ptr string, std::vector<uint64_t> digits);
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Digit_Arguments_String_Expression : public Scalar_Operands<Digit_Arguments_String_Expression, String_Null_Expression> {
 public:
  Digit_Arguments_String_Expression(Any_Expression_Vector arguments, uint64_t digit);
  Digit_Arguments_String_Expression(const Digit_Arguments_String_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.arguments_); }
  // The called function decides whether a call draws random numbers.
  bool is_deterministic() const override = 0;
  String_Expression_Form optimise_form() const override;
  String_Ptr optimise(String_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Any_Expression_Vector arguments_;
  uint64_t digit_;
};

extern template class Scalar_Operands<String_Expr_Expression, String_Expression>;
extern template class Scalar_Operands<Single_String_Expression, String_Expression>;
extern template class Scalar_Operands<Real_Single_String_Expression, String_Expression>;
extern template class Scalar_Operands<Double_String_Expression, String_Expression>;
extern template class Scalar_Operands<Double_String_Expr_Expression, Double_String_Expression>;
extern template class Scalar_Operands<Triple_String_Expression, String_Expression>;
extern template class Scalar_Operands<Single_String_Expr_Expression, String_Expression>;
extern template class Scalar_Operands<String_Expr_Single_Expression, String_Expression>;
extern template class Scalar_Operands<String_List_Expression, String_Expression>;
extern template class Scalar_Operands<String_List_Single_Expression, String_Expression>;
extern template class Scalar_Operands<String_List_Double_Expression, String_Expression>;
extern template class Scalar_Operands<Single_String_List_Expr_Expression, String_Expression>;
extern template class Scalar_Operands<String_Expr_Double_Expression, String_Expression>;
extern template class Scalar_Operands<String_Expr_Expr_Single_Expression, String_Expression>;
extern template class Scalar_Operands<String_Single_Expr_Expr_Expression, String_Expression>;
extern template class Scalar_Operands<String_Value_Real_Expression, String_Expression>;
extern template class Scalar_Operands<Number_Multi_String_Expression, String_Expression>;
extern template class Scalar_Operands<Expr_Multi_String_Expression, String_Expression>;
extern template class Scalar_Operands<Digit_Arguments_String_Expression, String_Null_Expression>;
