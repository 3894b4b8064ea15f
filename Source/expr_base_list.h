// Shape bases of list-valued nodes: what a node holds (operands in written order, then
// parameters) and its form. Operations over the operands come from the operand templates; the
// concrete classes add clone, evaluate, evaluate_exact, print and write_state (Node_Of helps).
// Constructors take the operands in written order, then the parameters in their state order.
#pragma once

#include "expr_base_core.h"

class Digit_List : public List_Null_Expression {
 public:
  explicit Digit_List(uint64_t digit);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_List : public List_Null_Expression {
 public:
  Digit_Digit_List(uint64_t digit, uint64_t second_digit);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Multi_Digit_List : public List_Null_Expression {
 public:
  explicit Multi_Digit_List(std::vector<uint64_t> digits);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Digit_Number_List : public List_Null_Expression {
 public:
  Digit_Number_List(uint64_t digit, int64_t number);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  int64_t number_;
};

class Digit_Digit_Number_List : public List_Null_Expression {
 public:
  Digit_Digit_Number_List(uint64_t digit, uint64_t second_digit, int64_t number);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
  int64_t number_;
};

class Constant_Digit_List : public List_Null_Expression {
 public:
  Constant_Digit_List(uint64_t digit, std::vector<int64_t> values);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  std::vector<int64_t> values_;
};

class Constant_Digit_Digit_List : public List_Null_Expression {
 public:
  Constant_Digit_Digit_List(uint64_t digit, uint64_t second_digit, std::vector<int64_t> values);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
  std::vector<int64_t> values_;
};

class Number_List : public List_Null_Expression {
 public:
  explicit Number_List(int64_t number);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Number_Number_List : public List_Null_Expression {
 public:
  Number_Number_List(int64_t number, int64_t second_number);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Number_Number_Number_List : public Number_Number_List {
 public:
  Number_Number_Number_List(int64_t number, int64_t second_number, int64_t third_number);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t third_number_;
};

class List_List_List : public List_Null_Expression {
 public:
  List_List_List(std::vector<int64_t> values, std::vector<int64_t> second_values);
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
  std::vector<int64_t> second_values_;
};

class List_List_Number_List : public List_Null_Expression {
 public:
  List_List_Number_List(std::vector<int64_t> values, std::vector<int64_t> second_values, int64_t number);
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
  std::vector<int64_t> second_values_;
  int64_t number_;
};

class Number_Constant_List : public Number_List {
 public:
  Number_Constant_List(int64_t number, std::vector<int64_t> values);
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
};

class Number_Number_Constant_List : public List_Null_Expression {
 public:
  Number_Number_Constant_List(int64_t number, int64_t second_number, std::vector<int64_t> values);
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
  std::vector<int64_t> values_;
};

class List_Numbers_Expression : public List_Null_Expression {
 public:
  List_Numbers_Expression(std::vector<int64_t> values, bool fill_pending, int64_t fill_value);
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
  bool fill_pending_ = false;
  int64_t fill_value_ = 0;
};

class List_Single_Expression : public List_Operands<List_Single_Expression, List_Expression> {
 public:
  explicit List_Single_Expression(Expr_Ptr expr);
  List_Single_Expression(const List_Single_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
};

class List_Double_Expression : public List_Operands<List_Double_Expression, List_Expression> {
 public:
  List_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2);
  List_Double_Expression(const List_Double_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
};

class List_Number_Double_Expression : public List_Double_Expression {
 public:
  List_Number_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class List_Digit_Double_Expression : public List_Double_Expression {
 public:
  List_Digit_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, uint64_t digit);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class List_Double_Single_Expression : public List_Operands<List_Double_Single_Expression, List_Expression> {
 public:
  List_Double_Single_Expression(List_Ptr list1, List_Ptr list2, Expr_Ptr expr);
  List_Double_Single_Expression(const List_Double_Single_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); f(self.expr_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override { return list1_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
  Expr_Ptr expr_;
};

class List_Number_Double_Single_Expression : public List_Double_Single_Expression {
 public:
  List_Number_Double_Single_Expression(List_Ptr list1, List_Ptr list2, Expr_Ptr expr, int64_t number);
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class List_Multi_Expression : public List_Operands<List_Multi_Expression, List_Expression> {
 public:
  explicit List_Multi_Expression(std::vector<Expr_Ptr> exprs);
  List_Multi_Expression(const List_Multi_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.exprs_); }
  void reserve(size_t from, size_t to) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override;
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<Expr_Ptr> exprs_;
};

class Multi_List_Expression : public List_Operands<Multi_List_Expression, List_Expression> {
 public:
  explicit Multi_List_Expression(std::vector<List_Ptr> lists);
  Multi_List_Expression(const Multi_List_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.lists_); }
  // Each class maps the window onto its list operands itself.
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override = 0;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override = 0;
  void reserve(size_t from, size_t to) override = 0;
  void check_length(size_t length, bool required) override = 0;
  Property_Word flags(size_t from, size_t to) const override;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<List_Ptr> lists_;
};

class Number_Multi_List_Expression : public Multi_List_Expression {
 public:
  Number_Multi_List_Expression(std::vector<List_Ptr> lists, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Expr_Multi_List_Expression : public List_Operands<Expr_Multi_List_Expression, List_Expression> {
 public:
  Expr_Multi_List_Expression(Expr_Ptr expr, std::vector<List_Ptr> lists);
  Expr_Multi_List_Expression(const Expr_Multi_List_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.lists_); }
  // Switches: a sequence in the selector stays there.
  static constexpr bool keeps_sequences = true;
  void check_length(size_t length, bool required) override = 0;
  Property_Word flags(size_t from, size_t to) const override;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  std::vector<List_Ptr> lists_;
};

class Digit_Expr_List : public List_Single_Expression {
 public:
  Digit_Expr_List(Expr_Ptr expr, uint64_t digit);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Number_Expr_List : public List_Single_Expression {
 public:
  Number_Expr_List(Expr_Ptr expr, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Digit_Number_Expr_List : public Number_Expr_List {
 public:
  Digit_Number_Expr_List(Expr_Ptr expr, uint64_t digit, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Single_List : public List_Operands<Single_List, List_Expression> {
 public:
  explicit Single_List(List_Ptr list);
  Single_List(const Single_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); }
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
};

class Constant_Single_List : public Single_List {
 public:
  Constant_Single_List(List_Ptr list, std::vector<int64_t> values);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
};

class Single_Constant_List : public Single_List {
 public:
  Single_Constant_List(List_Ptr list, std::vector<int64_t> values);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<int64_t> values_;
};

class Digit_Single_List : public Single_List {
 public:
  Digit_Single_List(List_Ptr list, uint64_t digit);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_Single_List : public Single_List {
 public:
  Digit_Digit_Single_List(List_Ptr list, uint64_t digit, uint64_t second_digit);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Number_Single_List : public Single_List {
 public:
  Number_Single_List(List_Ptr list, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Number_Number_Single_List : public Single_List {
 public:
  Number_Number_Single_List(List_Ptr list, int64_t number, int64_t second_number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Number_Number_Double_List_Real_List : public List_Operands<Number_Number_Double_List_Real_List, List_Expression> {
 public:
  Number_Number_Double_List_Real_List(List_Ptr list1, List_Ptr list2, Real_Ptr real, int64_t number, int64_t second_number);
  Number_Number_Double_List_Real_List(const Number_Number_Double_List_Real_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); f(self.real_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override { return list1_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
  Real_Ptr real_;
  int64_t number_;
  int64_t second_number_;
};

class Single_Number_List : public Single_List {
 public:
  Single_Number_List(List_Ptr list, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Double_List : public List_Operands<Double_List, List_Expression> {
 public:
  Double_List(List_Ptr list1, List_Ptr list2);
  Double_List(const Double_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override { return list1_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
  std::vector<int64_t> scratch_;  // working storage of element-wise classes
};

class Number_Double_List : public Double_List {
 public:
  Number_Double_List(List_Ptr list1, List_Ptr list2, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Number_Number_Expr_List : public List_Single_Expression {
 public:
  Number_Number_Expr_List(Expr_Ptr expr, int64_t number, int64_t second_number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Number_Number_Double_List : public Double_List {
 public:
  Number_Number_Double_List(List_Ptr list1, List_Ptr list2, int64_t number, int64_t second_number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Triple_List : public List_Operands<Triple_List, List_Expression> {
 public:
  Triple_List(List_Ptr list1, List_Ptr list2, List_Ptr list3);
  Triple_List(const Triple_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.list2_); f(self.list3_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override { return list1_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  List_Ptr list2_;
  List_Ptr list3_;
};

class Number_Number_Triple_List : public Triple_List {
 public:
  Number_Number_Triple_List(List_Ptr list1, List_Ptr list2, List_Ptr list3, int64_t number, int64_t second_number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Expr_Mixed_List : public List_Operands<Expr_Mixed_List, List_Expression> {
 public:
  Expr_Mixed_List(Expr_Ptr expr, List_Ptr list);
  Expr_Mixed_List(const Expr_Mixed_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.list_); }
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  List_Ptr list_;
};

class List_Mixed_List : public List_Operands<List_Mixed_List, List_Expression> {
 public:
  List_Mixed_List(List_Ptr list, Expr_Ptr expr);
  List_Mixed_List(const List_Mixed_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); f(self.expr_); }
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
  Expr_Ptr expr_;
};

class List_Expr_List_List : public List_Operands<List_Expr_List_List, List_Expression> {
 public:
  List_Expr_List_List(List_Ptr list1, Expr_Ptr expr, List_Ptr list2);
  List_Expr_List_List(const List_Expr_List_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list1_); f(self.expr_); f(self.list2_); }
  size_t size() const override { return list1_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list1_;
  Expr_Ptr expr_;
  List_Ptr list2_;
};

class Number_Mixed_List : public List_Mixed_List {
 public:
  Number_Mixed_List(List_Ptr list, Expr_Ptr expr, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Number_Number_Mixed_List : public List_Mixed_List {
 public:
  Number_Number_Mixed_List(List_Ptr list, Expr_Ptr expr, int64_t number, int64_t second_number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
  int64_t second_number_;
};

class Digit_Mixed_List : public List_Mixed_List {
 public:
  Digit_Mixed_List(List_Ptr list, Expr_Ptr expr, uint64_t digit);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Digit_Digit_Mixed_List : public List_Mixed_List {
 public:
  Digit_Digit_Mixed_List(List_Ptr list, Expr_Ptr expr, uint64_t digit, uint64_t second_digit);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
  uint64_t second_digit_;
};

class Digit_Expr_Mixed_List : public Expr_Mixed_List {
 public:
  Digit_Expr_Mixed_List(Expr_Ptr expr, List_Ptr list, uint64_t digit);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  uint64_t digit_;
};

class Number_Expr_Mixed_List : public Expr_Mixed_List {
 public:
  Number_Expr_Mixed_List(Expr_Ptr expr, List_Ptr list, int64_t number);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  int64_t number_;
};

class Expr_Double_Mixed_List : public List_Operands<Expr_Double_Mixed_List, List_Expression> {
 public:
  Expr_Double_Mixed_List(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list);
  Expr_Double_Mixed_List(const Expr_Double_Mixed_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); f(self.list_); }
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  List_Ptr list_;
};

class List_Double_Mixed_List : public List_Operands<List_Double_Mixed_List, List_Expression> {
 public:
  List_Double_Mixed_List(List_Ptr list, Expr_Ptr expr1, Expr_Ptr expr2);
  List_Double_Mixed_List(const List_Double_Mixed_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.list_); f(self.expr1_); f(self.expr2_); }
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  List_Ptr list_;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
};

class Expr_Triple_Mixed_List : public List_Operands<Expr_Triple_Mixed_List, List_Expression> {
 public:
  Expr_Triple_Mixed_List(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, List_Ptr list);
  Expr_Triple_Mixed_List(const Expr_Triple_Mixed_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); f(self.expr3_); f(self.list_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  Expr_Ptr expr3_;
  List_Ptr list_;
};

class List_Triple_Mixed_List : public List_Operands<List_Triple_Mixed_List, List_Expression> {
 public:
  List_Triple_Mixed_List(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list, Expr_Ptr expr3);
  List_Triple_Mixed_List(const List_Triple_Mixed_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr1_); f(self.expr2_); f(self.list_); f(self.expr3_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr1_;
  Expr_Ptr expr2_;
  List_Ptr list_;
  Expr_Ptr expr3_;
};

class Mixed_Double_List : public List_Operands<Mixed_Double_List, List_Expression> {
 public:
  Mixed_Double_List(Expr_Ptr expr, List_Ptr list1, List_Ptr list2);
  Mixed_Double_List(const Mixed_Double_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.expr_); f(self.list1_); f(self.list2_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override { return list1_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Expr_Ptr expr_;
  List_Ptr list1_;
  List_Ptr list2_;
};

class Multi_Digit_Expr_List : public List_Single_Expression {
 public:
  Multi_Digit_Expr_List(Expr_Ptr expr, std::vector<uint64_t> digits);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Multi_Digit_Single_List : public Single_List {
 public:
  Multi_Digit_Single_List(List_Ptr list, std::vector<uint64_t> digits);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Multi_Digit_Expr_Mixed_List : public Expr_Mixed_List {
 public:
  Multi_Digit_Expr_Mixed_List(Expr_Ptr expr, List_Ptr list, std::vector<uint64_t> digits);
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<uint64_t> digits_;
};

class Real_Expr_List_Expression : public List_Operands<Real_Expr_List_Expression, List_Expression> {
 public:
  Real_Expr_List_Expression(Real_Ptr real, Expr_Ptr expr);
  Real_Expr_List_Expression(const Real_Expr_List_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); f(self.expr_); }
  void check_length(size_t length, bool required) override = 0;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
  Expr_Ptr expr_;
};

class Real_Single_List_Expression : public List_Operands<Real_Single_List_Expression, List_Expression> {
 public:
  Real_Single_List_Expression(Real_Ptr real, List_Ptr list);
  Real_Single_List_Expression(const Real_Single_List_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.real_); f(self.list_); }
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Real_Ptr real_;
  List_Ptr list_;
};

class Digit_Multi_Real_List_Expression : public List_Operands<Digit_Multi_Real_List_Expression, List_Expression> {
 public:
  Digit_Multi_Real_List_Expression(std::vector<Real_Ptr> reals, uint64_t digit);
  Digit_Multi_Real_List_Expression(const Digit_Multi_Real_List_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.reals_); }
  bool never_returns(bool whole) const override;
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  std::vector<Real_Ptr> reals_;
  uint64_t digit_;
};

class Number_String_List : public List_Operands<Number_String_List, List_Expression> {
 public:
  Number_String_List(String_Ptr string, int64_t number);
  Number_String_List(const Number_String_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); }
  void check_length(size_t length, bool required) override;
  size_t size() const override;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  int64_t number_;
};

class String_Single_List : public List_Operands<String_Single_List, List_Expression> {
 public:
  String_Single_List(String_Ptr string, List_Ptr list);
  String_Single_List(const String_Single_List& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.string_); f(self.list_); }
  size_t size() const override { return list_->size(); }
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  String_Ptr string_;
  List_Ptr list_;
};

class Digit_Arguments_List_Expression : public List_Operands<Digit_Arguments_List_Expression, List_Null_Expression> {
 public:
  Digit_Arguments_List_Expression(Any_Expression_Vector arguments, uint64_t digit);
  Digit_Arguments_List_Expression(const Digit_Arguments_List_Expression& other);
  template <class Self, class F>
  static void visit_operands(Self& self, F&& f) { f(self.arguments_); }
  // The called function decides whether a call draws random numbers.
  bool is_deterministic() const override = 0;
  void check_length(size_t length, bool required) override;
  List_Expression_Form optimise_form() const override;
  List_Ptr optimise(List_Ptr ptr) override;
  void write_parts(std::ostream& out) const;
  Any_Expression_Vector arguments_;
  uint64_t digit_;
};

extern template class List_Operands<List_Single_Expression, List_Expression>;
extern template class List_Operands<List_Double_Expression, List_Expression>;
extern template class List_Operands<List_Double_Single_Expression, List_Expression>;
extern template class List_Operands<List_Multi_Expression, List_Expression>;
extern template class List_Operands<Multi_List_Expression, List_Expression>;
extern template class List_Operands<Expr_Multi_List_Expression, List_Expression>;
extern template class List_Operands<Single_List, List_Expression>;
extern template class List_Operands<Number_Number_Double_List_Real_List, List_Expression>;
extern template class List_Operands<Double_List, List_Expression>;
extern template class List_Operands<Triple_List, List_Expression>;
extern template class List_Operands<Expr_Mixed_List, List_Expression>;
extern template class List_Operands<List_Mixed_List, List_Expression>;
extern template class List_Operands<List_Expr_List_List, List_Expression>;
extern template class List_Operands<Expr_Double_Mixed_List, List_Expression>;
extern template class List_Operands<List_Double_Mixed_List, List_Expression>;
extern template class List_Operands<Expr_Triple_Mixed_List, List_Expression>;
extern template class List_Operands<List_Triple_Mixed_List, List_Expression>;
extern template class List_Operands<Mixed_Double_List, List_Expression>;
extern template class List_Operands<Real_Expr_List_Expression, List_Expression>;
extern template class List_Operands<Real_Single_List_Expression, List_Expression>;
extern template class List_Operands<Digit_Multi_Real_List_Expression, List_Expression>;
extern template class List_Operands<Number_String_List, List_Expression>;
extern template class List_Operands<String_Single_List, List_Expression>;
extern template class List_Operands<Digit_Arguments_List_Expression, List_Null_Expression>;
