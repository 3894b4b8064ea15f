// Constructors, forms, optimiser entries and state parts of the list-valued shape bases.
#include "expr_base_list.h"

#include "expr_base_generic.h"
#include "optimise_entries.h"

template class List_Operands<List_Single_Expression, List_Expression>;
template class List_Operands<List_Double_Expression, List_Expression>;
template class List_Operands<List_Double_Single_Expression, List_Expression>;
template class List_Operands<List_Multi_Expression, List_Expression>;
template class List_Operands<Multi_List_Expression, List_Expression>;
template class List_Operands<Expr_Multi_List_Expression, List_Expression>;
template class List_Operands<Single_List, List_Expression>;
template class List_Operands<Number_Number_Double_List_Real_List, List_Expression>;
template class List_Operands<Double_List, List_Expression>;
template class List_Operands<Triple_List, List_Expression>;
template class List_Operands<Expr_Mixed_List, List_Expression>;
template class List_Operands<List_Mixed_List, List_Expression>;
template class List_Operands<List_Expr_List_List, List_Expression>;
template class List_Operands<Expr_Double_Mixed_List, List_Expression>;
template class List_Operands<List_Double_Mixed_List, List_Expression>;
template class List_Operands<Expr_Triple_Mixed_List, List_Expression>;
template class List_Operands<List_Triple_Mixed_List, List_Expression>;
template class List_Operands<Mixed_Double_List, List_Expression>;
template class List_Operands<Real_Expr_List_Expression, List_Expression>;
template class List_Operands<Real_Single_List_Expression, List_Expression>;
template class List_Operands<Digit_Multi_Real_List_Expression, List_Expression>;
template class List_Operands<Number_String_List, List_Expression>;
template class List_Operands<String_Single_List, List_Expression>;
template class List_Operands<Digit_Arguments_List_Expression, List_Null_Expression>;

Digit_List::Digit_List(uint64_t digit)
    : digit_(digit) {}

List_Expression_Form Digit_List::optimise_form() const { return DIGIT_LIST; }

void Digit_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
}

Digit_Digit_List::Digit_Digit_List(uint64_t digit, uint64_t second_digit)
    : digit_(digit), second_digit_(second_digit) {}

List_Expression_Form Digit_Digit_List::optimise_form() const { return DIGIT_DIGIT_LIST; }

void Digit_Digit_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
}

Multi_Digit_List::Multi_Digit_List(std::vector<uint64_t> digits)
    : digits_(std::move(digits)) {}

List_Expression_Form Multi_Digit_List::optimise_form() const { return MULTI_DIGIT_LIST; }

void Multi_Digit_List::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
}

Digit_Number_List::Digit_Number_List(uint64_t digit, int64_t number)
    : digit_(digit), number_(number) {}

List_Expression_Form Digit_Number_List::optimise_form() const { return DIGIT_NUMBER_LIST; }

void Digit_Number_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, number_);
}

Digit_Digit_Number_List::Digit_Digit_Number_List(uint64_t digit, uint64_t second_digit, int64_t number)
    : digit_(digit), second_digit_(second_digit), number_(number) {}

List_Expression_Form Digit_Digit_Number_List::optimise_form() const { return DIGIT_DIGIT_NUMBER_LIST; }

void Digit_Digit_Number_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_integer(out, number_);
}

Constant_Digit_List::Constant_Digit_List(uint64_t digit, std::vector<int64_t> values)
    : digit_(digit), values_(std::move(values)) {}

List_Expression_Form Constant_Digit_List::optimise_form() const { return CONSTANT_DIGIT_LIST; }

void Constant_Digit_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Constant_Digit_Digit_List::Constant_Digit_Digit_List(uint64_t digit, uint64_t second_digit, std::vector<int64_t> values)
    : digit_(digit), second_digit_(second_digit), values_(std::move(values)) {}

List_Expression_Form Constant_Digit_Digit_List::optimise_form() const { return CONSTANT_DIGIT_DIGIT_LIST; }

void Constant_Digit_Digit_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Number_List::Number_List(int64_t number)
    : number_(number) {}

List_Expression_Form Number_List::optimise_form() const { return NUMBER_LIST; }

void Number_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
}

Number_Number_List::Number_Number_List(int64_t number, int64_t second_number)
    : number_(number), second_number_(second_number) {}

List_Expression_Form Number_Number_List::optimise_form() const { return NUMBER_NUMBER_LIST; }

void Number_Number_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
}

Number_Number_Number_List::Number_Number_Number_List(int64_t number, int64_t second_number, int64_t third_number)
    : Number_Number_List(number, second_number), third_number_(third_number) {}

List_Expression_Form Number_Number_Number_List::optimise_form() const { return NUMBER_NUMBER_NUMBER_LIST; }

void Number_Number_Number_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_integer(out, third_number_);
}

List_List_List::List_List_List(std::vector<int64_t> values, std::vector<int64_t> second_values)
    : values_(std::move(values)), second_values_(std::move(second_values)) {}

List_Expression_Form List_List_List::optimise_form() const { return LIST_LIST_LIST; }

void List_List_List::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
  write_state_integer(out, static_cast<int64_t>(second_values_.size()));
  for (const int64_t value : second_values_) write_state_integer(out, value);
}

List_List_Number_List::List_List_Number_List(std::vector<int64_t> values, std::vector<int64_t> second_values, int64_t number)
    : values_(std::move(values)), second_values_(std::move(second_values)), number_(number) {}

size_t List_List_Number_List::size() const { return number_ > 0 ? static_cast<size_t>(number_) : 0; }

List_Expression_Form List_List_Number_List::optimise_form() const { return LIST_LIST_NUMBER_LIST; }

void List_List_Number_List::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
  write_state_integer(out, static_cast<int64_t>(second_values_.size()));
  for (const int64_t value : second_values_) write_state_integer(out, value);
  write_state_integer(out, number_);
}

Number_Constant_List::Number_Constant_List(int64_t number, std::vector<int64_t> values)
    : Number_List(number), values_(std::move(values)) {}

size_t Number_Constant_List::size() const { return number_ > 0 ? static_cast<size_t>(number_) : 0; }

List_Expression_Form Number_Constant_List::optimise_form() const { return NUMBER_CONSTANT_LIST; }

void Number_Constant_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Number_Number_Constant_List::Number_Number_Constant_List(int64_t number, int64_t second_number, std::vector<int64_t> values)
    : number_(number), second_number_(second_number), values_(std::move(values)) {}

size_t Number_Number_Constant_List::size() const { return number_ > 0 ? static_cast<size_t>(number_) : 0; }

List_Expression_Form Number_Number_Constant_List::optimise_form() const { return NUMBER_NUMBER_CONSTANT_LIST; }

void Number_Number_Constant_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

List_Numbers_Expression::List_Numbers_Expression(std::vector<int64_t> values, bool fill_pending, int64_t fill_value)
    : values_(std::move(values)), fill_pending_(fill_pending), fill_value_(fill_value) {}

size_t List_Numbers_Expression::size() const { return values_.size(); }

List_Expression_Form List_Numbers_Expression::optimise_form() const { return NUMBERS_EXPR_LIST; }

void List_Numbers_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

List_Single_Expression::List_Single_Expression(Expr_Ptr expr)
    : expr_(std::move(expr)) {}

List_Single_Expression::List_Single_Expression(const List_Single_Expression& other)
    : List_Operands<List_Single_Expression, List_Expression>(other), expr_(clone_operand(other.expr_)) {}

List_Expression_Form List_Single_Expression::optimise_form() const { return SINGLE_EXPR_LIST; }

List_Ptr List_Single_Expression::optimise(List_Ptr ptr) { return optimise_sel(std::move(ptr)); }

void List_Single_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
}

List_Double_Expression::List_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)) {}

List_Double_Expression::List_Double_Expression(const List_Double_Expression& other)
    : List_Operands<List_Double_Expression, List_Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)) {}

List_Expression_Form List_Double_Expression::optimise_form() const { return DOUBLE_EXPR_LIST; }

List_Ptr List_Double_Expression::optimise(List_Ptr ptr) { return optimise_del(std::move(ptr)); }

void List_Double_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

List_Number_Double_Expression::List_Number_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, int64_t number)
    : List_Double_Expression(std::move(expr1), std::move(expr2)), number_(number) {}

List_Expression_Form List_Number_Double_Expression::optimise_form() const { return NUMBER_DOUBLE_EXPR_LIST; }

List_Ptr List_Number_Double_Expression::optimise(List_Ptr ptr) { return optimise_dnel(std::move(ptr)); }

void List_Number_Double_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

List_Digit_Double_Expression::List_Digit_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, uint64_t digit)
    : List_Double_Expression(std::move(expr1), std::move(expr2)), digit_(digit) {}

List_Expression_Form List_Digit_Double_Expression::optimise_form() const { return DIGIT_DOUBLE_EXPR_LIST; }

List_Ptr List_Digit_Double_Expression::optimise(List_Ptr ptr) { return optimise_dzel(std::move(ptr)); }

void List_Digit_Double_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

List_Double_Single_Expression::List_Double_Single_Expression(List_Ptr list1, List_Ptr list2, Expr_Ptr expr)
    : list1_(std::move(list1)), list2_(std::move(list2)), expr_(std::move(expr)) {}

List_Double_Single_Expression::List_Double_Single_Expression(const List_Double_Single_Expression& other)
    : List_Operands<List_Double_Single_Expression, List_Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)), expr_(clone_operand(other.expr_)) {}

List_Expression_Form List_Double_Single_Expression::optimise_form() const { return DOUBLE_EXPR_SINGLE_LIST; }

List_Ptr List_Double_Single_Expression::optimise(List_Ptr ptr) { return optimise_dsl(std::move(ptr)); }

void List_Double_Single_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
  write_state_expression(out, expr_);
}

List_Number_Double_Single_Expression::List_Number_Double_Single_Expression(List_Ptr list1, List_Ptr list2, Expr_Ptr expr, int64_t number)
    : List_Double_Single_Expression(std::move(list1), std::move(list2), std::move(expr)), number_(number) {}

size_t List_Number_Double_Single_Expression::size() const { return number_ > 0 ? static_cast<size_t>(number_) : 0; }

List_Expression_Form List_Number_Double_Single_Expression::optimise_form() const { return NUMBER_DOUBLE_EXPR_SINGLE_LIST; }

List_Ptr List_Number_Double_Single_Expression::optimise(List_Ptr ptr) { return optimise_ndsl(std::move(ptr)); }

void List_Number_Double_Single_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
  write_state_expression(out, expr_);
}

List_Multi_Expression::List_Multi_Expression(std::vector<Expr_Ptr> exprs)
    : exprs_(std::move(exprs)) {}

List_Multi_Expression::List_Multi_Expression(const List_Multi_Expression& other)
    : List_Operands<List_Multi_Expression, List_Expression>(other), exprs_(clone_operands(other.exprs_)) {}

size_t List_Multi_Expression::size() const { return exprs_.size(); }

List_Expression_Form List_Multi_Expression::optimise_form() const { return MULTI_EXPR_LIST; }

List_Ptr List_Multi_Expression::optimise(List_Ptr ptr) { return optimise_lel(std::move(ptr)); }

void List_Multi_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(exprs_.size()));
  for (const auto& operand : exprs_) write_state_expression(out, operand);
}

Multi_List_Expression::Multi_List_Expression(std::vector<List_Ptr> lists)
    : lists_(std::move(lists)) {}

Multi_List_Expression::Multi_List_Expression(const Multi_List_Expression& other)
    : List_Operands<Multi_List_Expression, List_Expression>(other), lists_(clone_operands(other.lists_)) {}

List_Expression_Form Multi_List_Expression::optimise_form() const { return MULTI_LIST; }

List_Ptr Multi_List_Expression::optimise(List_Ptr ptr) { return optimise_ll(std::move(ptr)); }

void Multi_List_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(lists_.size()));
  for (const auto& operand : lists_) write_state_list_expression(out, operand);
}

Number_Multi_List_Expression::Number_Multi_List_Expression(std::vector<List_Ptr> lists, int64_t number)
    : Multi_List_Expression(std::move(lists)), number_(number) {}

List_Expression_Form Number_Multi_List_Expression::optimise_form() const { return NUMBER_MULTI_LIST; }

List_Ptr Number_Multi_List_Expression::optimise(List_Ptr ptr) { return optimise_nll(std::move(ptr)); }

void Number_Multi_List_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, static_cast<int64_t>(lists_.size()));
  for (const auto& operand : lists_) write_state_list_expression(out, operand);
}

Expr_Multi_List_Expression::Expr_Multi_List_Expression(Expr_Ptr expr, std::vector<List_Ptr> lists)
    : expr_(std::move(expr)), lists_(std::move(lists)) {}

Expr_Multi_List_Expression::Expr_Multi_List_Expression(const Expr_Multi_List_Expression& other)
    : List_Operands<Expr_Multi_List_Expression, List_Expression>(other), expr_(clone_operand(other.expr_)), lists_(clone_operands(other.lists_)) {}

List_Expression_Form Expr_Multi_List_Expression::optimise_form() const { return EXPR_MULTI_LIST; }

List_Ptr Expr_Multi_List_Expression::optimise(List_Ptr ptr) { return optimise_ell(std::move(ptr)); }

void Expr_Multi_List_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_integer(out, static_cast<int64_t>(lists_.size()));
  for (const auto& operand : lists_) write_state_list_expression(out, operand);
}

Digit_Expr_List::Digit_Expr_List(Expr_Ptr expr, uint64_t digit)
    : List_Single_Expression(std::move(expr)), digit_(digit) {}

List_Expression_Form Digit_Expr_List::optimise_form() const { return DIGIT_EXPR_LIST; }

List_Ptr Digit_Expr_List::optimise(List_Ptr ptr) { return optimise_ezl(std::move(ptr)); }

void Digit_Expr_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_expression(out, expr_);
}

Number_Expr_List::Number_Expr_List(Expr_Ptr expr, int64_t number)
    : List_Single_Expression(std::move(expr)), number_(number) {}

List_Expression_Form Number_Expr_List::optimise_form() const { return NUMBER_EXPR_LIST; }

List_Ptr Number_Expr_List::optimise(List_Ptr ptr) { return optimise_enl(std::move(ptr)); }

void Number_Expr_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr_);
}

Digit_Number_Expr_List::Digit_Number_Expr_List(Expr_Ptr expr, uint64_t digit, int64_t number)
    : Number_Expr_List(std::move(expr), number), digit_(digit) {}

List_Expression_Form Digit_Number_Expr_List::optimise_form() const { return DIGIT_NUMBER_EXPR_LIST; }

List_Ptr Digit_Number_Expr_List::optimise(List_Ptr ptr) { return optimise_eznl(std::move(ptr)); }

void Digit_Number_Expr_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, number_);
  write_state_expression(out, expr_);
}

Single_List::Single_List(List_Ptr list)
    : list_(std::move(list)) {}

Single_List::Single_List(const Single_List& other)
    : List_Operands<Single_List, List_Expression>(other), list_(clone_operand(other.list_)) {}

List_Expression_Form Single_List::optimise_form() const { return SINGLE_LIST; }

List_Ptr Single_List::optimise(List_Ptr ptr) { return optimise_sl(std::move(ptr)); }

void Single_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
}

Constant_Single_List::Constant_Single_List(List_Ptr list, std::vector<int64_t> values)
    : Single_List(std::move(list)), values_(std::move(values)) {}

List_Expression_Form Constant_Single_List::optimise_form() const { return CONSTANT_SINGLE_LIST; }

List_Ptr Constant_Single_List::optimise(List_Ptr ptr) { return optimise_csl(std::move(ptr)); }

void Constant_Single_List::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
  write_state_list_expression(out, list_);
}

Single_Constant_List::Single_Constant_List(List_Ptr list, std::vector<int64_t> values)
    : Single_List(std::move(list)), values_(std::move(values)) {}

List_Expression_Form Single_Constant_List::optimise_form() const { return SINGLE_CONSTANT_LIST; }

List_Ptr Single_Constant_List::optimise(List_Ptr ptr) { return optimise_scl(std::move(ptr)); }

void Single_Constant_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Digit_Single_List::Digit_Single_List(List_Ptr list, uint64_t digit)
    : Single_List(std::move(list)), digit_(digit) {}

List_Expression_Form Digit_Single_List::optimise_form() const { return DIGIT_SINGLE_LIST; }

List_Ptr Digit_Single_List::optimise(List_Ptr ptr) { return optimise_szl(std::move(ptr)); }

void Digit_Single_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_list_expression(out, list_);
}

Digit_Digit_Single_List::Digit_Digit_Single_List(List_Ptr list, uint64_t digit, uint64_t second_digit)
    : Single_List(std::move(list)), digit_(digit), second_digit_(second_digit) {}

List_Expression_Form Digit_Digit_Single_List::optimise_form() const { return DIGIT_DIGIT_SINGLE_LIST; }

List_Ptr Digit_Digit_Single_List::optimise(List_Ptr ptr) { return optimise_szzl(std::move(ptr)); }

void Digit_Digit_Single_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_list_expression(out, list_);
}

Number_Single_List::Number_Single_List(List_Ptr list, int64_t number)
    : Single_List(std::move(list)), number_(number) {}

List_Expression_Form Number_Single_List::optimise_form() const { return NUMBER_SINGLE_LIST; }

List_Ptr Number_Single_List::optimise(List_Ptr ptr) { return optimise_nsl(std::move(ptr)); }

void Number_Single_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_list_expression(out, list_);
}

Number_Number_Single_List::Number_Number_Single_List(List_Ptr list, int64_t number, int64_t second_number)
    : Single_List(std::move(list)), number_(number), second_number_(second_number) {}

List_Expression_Form Number_Number_Single_List::optimise_form() const { return NUMBER_NUMBER_SINGLE_LIST; }

List_Ptr Number_Number_Single_List::optimise(List_Ptr ptr) { return optimise_nnsl(std::move(ptr)); }

void Number_Number_Single_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_list_expression(out, list_);
}

Number_Number_Double_List_Real_List::Number_Number_Double_List_Real_List(List_Ptr list1, List_Ptr list2, Real_Ptr real, int64_t number, int64_t second_number)
    : list1_(std::move(list1)), list2_(std::move(list2)), real_(std::move(real)), number_(number), second_number_(second_number) {}

Number_Number_Double_List_Real_List::Number_Number_Double_List_Real_List(const Number_Number_Double_List_Real_List& other)
    : List_Operands<Number_Number_Double_List_Real_List, List_Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)), real_(clone_operand(other.real_)), number_(other.number_), second_number_(other.second_number_) {}

List_Expression_Form Number_Number_Double_List_Real_List::optimise_form() const { return NUMBER_NUMBER_DOUBLE_LIST_REAL; }

List_Ptr Number_Number_Double_List_Real_List::optimise(List_Ptr ptr) { return optimise_nnllr(std::move(ptr)); }

void Number_Number_Double_List_Real_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
  write_state_real_expression(out, real_);
}

Single_Number_List::Single_Number_List(List_Ptr list, int64_t number)
    : Single_List(std::move(list)), number_(number) {}

List_Expression_Form Single_Number_List::optimise_form() const { return SINGLE_NUMBER_LIST; }

List_Ptr Single_Number_List::optimise(List_Ptr ptr) { return optimise_snl(std::move(ptr)); }

void Single_Number_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_integer(out, number_);
}

Double_List::Double_List(List_Ptr list1, List_Ptr list2)
    : list1_(std::move(list1)), list2_(std::move(list2)) {}

Double_List::Double_List(const Double_List& other)
    : List_Operands<Double_List, List_Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)), scratch_(other.scratch_) {}

List_Expression_Form Double_List::optimise_form() const { return DOUBLE_LIST; }

List_Ptr Double_List::optimise(List_Ptr ptr) { return optimise_dl(std::move(ptr)); }

void Double_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
}

Number_Double_List::Number_Double_List(List_Ptr list1, List_Ptr list2, int64_t number)
    : Double_List(std::move(list1), std::move(list2)), number_(number) {}

List_Expression_Form Number_Double_List::optimise_form() const { return NUMBER_DOUBLE_LIST; }

List_Ptr Number_Double_List::optimise(List_Ptr ptr) { return optimise_dnl(std::move(ptr)); }

void Number_Double_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
}

Number_Number_Expr_List::Number_Number_Expr_List(Expr_Ptr expr, int64_t number, int64_t second_number)
    : List_Single_Expression(std::move(expr)), number_(number), second_number_(second_number) {}

List_Expression_Form Number_Number_Expr_List::optimise_form() const { return NUMBER_NUMBER_EXPR_LIST; }

List_Ptr Number_Number_Expr_List::optimise(List_Ptr ptr) { return optimise_ennl(std::move(ptr)); }

void Number_Number_Expr_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_expression(out, expr_);
}

Number_Number_Double_List::Number_Number_Double_List(List_Ptr list1, List_Ptr list2, int64_t number, int64_t second_number)
    : Double_List(std::move(list1), std::move(list2)), number_(number), second_number_(second_number) {}

List_Expression_Form Number_Number_Double_List::optimise_form() const { return NUMBER_NUMBER_DOUBLE_LIST; }

List_Ptr Number_Number_Double_List::optimise(List_Ptr ptr) { return optimise_dnnl(std::move(ptr)); }

void Number_Number_Double_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
}

Triple_List::Triple_List(List_Ptr list1, List_Ptr list2, List_Ptr list3)
    : list1_(std::move(list1)), list2_(std::move(list2)), list3_(std::move(list3)) {}

Triple_List::Triple_List(const Triple_List& other)
    : List_Operands<Triple_List, List_Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)), list3_(clone_operand(other.list3_)) {}

List_Expression_Form Triple_List::optimise_form() const { return TRIPLE_LIST; }

List_Ptr Triple_List::optimise(List_Ptr ptr) { return optimise_tl(std::move(ptr)); }

void Triple_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
  write_state_list_expression(out, list3_);
}

Number_Number_Triple_List::Number_Number_Triple_List(List_Ptr list1, List_Ptr list2, List_Ptr list3, int64_t number, int64_t second_number)
    : Triple_List(std::move(list1), std::move(list2), std::move(list3)), number_(number), second_number_(second_number) {}

List_Expression_Form Number_Number_Triple_List::optimise_form() const { return NUMBER_NUMBER_TRIPLE_LIST; }

List_Ptr Number_Number_Triple_List::optimise(List_Ptr ptr) { return optimise_tnnl(std::move(ptr)); }

void Number_Number_Triple_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
  write_state_list_expression(out, list3_);
}

Expr_Mixed_List::Expr_Mixed_List(Expr_Ptr expr, List_Ptr list)
    : expr_(std::move(expr)), list_(std::move(list)) {}

Expr_Mixed_List::Expr_Mixed_List(const Expr_Mixed_List& other)
    : List_Operands<Expr_Mixed_List, List_Expression>(other), expr_(clone_operand(other.expr_)), list_(clone_operand(other.list_)) {}

List_Expression_Form Expr_Mixed_List::optimise_form() const { return EXPR_MIXED_LIST; }

List_Ptr Expr_Mixed_List::optimise(List_Ptr ptr) { return optimise_eml(std::move(ptr)); }

void Expr_Mixed_List::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_list_expression(out, list_);
}

List_Mixed_List::List_Mixed_List(List_Ptr list, Expr_Ptr expr)
    : list_(std::move(list)), expr_(std::move(expr)) {}

List_Mixed_List::List_Mixed_List(const List_Mixed_List& other)
    : List_Operands<List_Mixed_List, List_Expression>(other), list_(clone_operand(other.list_)), expr_(clone_operand(other.expr_)) {}

List_Expression_Form List_Mixed_List::optimise_form() const { return LIST_MIXED_LIST; }

List_Ptr List_Mixed_List::optimise(List_Ptr ptr) { return optimise_lml(std::move(ptr)); }

void List_Mixed_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

List_Expr_List_List::List_Expr_List_List(List_Ptr list1, Expr_Ptr expr, List_Ptr list2)
    : list1_(std::move(list1)), expr_(std::move(expr)), list2_(std::move(list2)) {}

List_Expr_List_List::List_Expr_List_List(const List_Expr_List_List& other)
    : List_Operands<List_Expr_List_List, List_Expression>(other), list1_(clone_operand(other.list1_)), expr_(clone_operand(other.expr_)), list2_(clone_operand(other.list2_)) {}

List_Expression_Form List_Expr_List_List::optimise_form() const { return LIST_EXPR_LIST_LIST; }

List_Ptr List_Expr_List_List::optimise(List_Ptr ptr) { return optimise_lell(std::move(ptr)); }

void List_Expr_List_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_expression(out, expr_);
  write_state_list_expression(out, list2_);
}

Number_Mixed_List::Number_Mixed_List(List_Ptr list, Expr_Ptr expr, int64_t number)
    : List_Mixed_List(std::move(list), std::move(expr)), number_(number) {}

List_Expression_Form Number_Mixed_List::optimise_form() const { return NUMBER_MIXED_LIST; }

List_Ptr Number_Mixed_List::optimise(List_Ptr ptr) { return optimise_mnl(std::move(ptr)); }

void Number_Mixed_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

Number_Number_Mixed_List::Number_Number_Mixed_List(List_Ptr list, Expr_Ptr expr, int64_t number, int64_t second_number)
    : List_Mixed_List(std::move(list), std::move(expr)), number_(number), second_number_(second_number) {}

List_Expression_Form Number_Number_Mixed_List::optimise_form() const { return NUMBER_NUMBER_MIXED_LIST; }

List_Ptr Number_Number_Mixed_List::optimise(List_Ptr ptr) { return optimise_mnnl(std::move(ptr)); }

void Number_Number_Mixed_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

Digit_Mixed_List::Digit_Mixed_List(List_Ptr list, Expr_Ptr expr, uint64_t digit)
    : List_Mixed_List(std::move(list), std::move(expr)), digit_(digit) {}

List_Expression_Form Digit_Mixed_List::optimise_form() const { return DIGIT_MIXED_LIST; }

List_Ptr Digit_Mixed_List::optimise(List_Ptr ptr) { return optimise_mzl(std::move(ptr)); }

void Digit_Mixed_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

Digit_Digit_Mixed_List::Digit_Digit_Mixed_List(List_Ptr list, Expr_Ptr expr, uint64_t digit, uint64_t second_digit)
    : List_Mixed_List(std::move(list), std::move(expr)), digit_(digit), second_digit_(second_digit) {}

List_Expression_Form Digit_Digit_Mixed_List::optimise_form() const { return DIGIT_DIGIT_MIXED_LIST; }

List_Ptr Digit_Digit_Mixed_List::optimise(List_Ptr ptr) { return optimise_mzzl(std::move(ptr)); }

void Digit_Digit_Mixed_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

Digit_Expr_Mixed_List::Digit_Expr_Mixed_List(Expr_Ptr expr, List_Ptr list, uint64_t digit)
    : Expr_Mixed_List(std::move(expr), std::move(list)), digit_(digit) {}

List_Expression_Form Digit_Expr_Mixed_List::optimise_form() const { return DIGIT_EXPR_MIXED_LIST; }

List_Ptr Digit_Expr_Mixed_List::optimise(List_Ptr ptr) { return optimise_emzl(std::move(ptr)); }

void Digit_Expr_Mixed_List::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_expression(out, expr_);
  write_state_list_expression(out, list_);
}

Number_Expr_Mixed_List::Number_Expr_Mixed_List(Expr_Ptr expr, List_Ptr list, int64_t number)
    : Expr_Mixed_List(std::move(expr), std::move(list)), number_(number) {}

List_Expression_Form Number_Expr_Mixed_List::optimise_form() const { return NUMBER_EXPR_MIXED_LIST; }

List_Ptr Number_Expr_Mixed_List::optimise(List_Ptr ptr) { return optimise_emnl(std::move(ptr)); }

void Number_Expr_Mixed_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr_);
  write_state_list_expression(out, list_);
}

Expr_Double_Mixed_List::Expr_Double_Mixed_List(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)), list_(std::move(list)) {}

Expr_Double_Mixed_List::Expr_Double_Mixed_List(const Expr_Double_Mixed_List& other)
    : List_Operands<Expr_Double_Mixed_List, List_Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), list_(clone_operand(other.list_)) {}

List_Expression_Form Expr_Double_Mixed_List::optimise_form() const { return EXPR_DOUBLE_MIXED_LIST; }

List_Ptr Expr_Double_Mixed_List::optimise(List_Ptr ptr) { return optimise_edml(std::move(ptr)); }

void Expr_Double_Mixed_List::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_list_expression(out, list_);
}

List_Double_Mixed_List::List_Double_Mixed_List(List_Ptr list, Expr_Ptr expr1, Expr_Ptr expr2)
    : list_(std::move(list)), expr1_(std::move(expr1)), expr2_(std::move(expr2)) {}

List_Double_Mixed_List::List_Double_Mixed_List(const List_Double_Mixed_List& other)
    : List_Operands<List_Double_Mixed_List, List_Expression>(other), list_(clone_operand(other.list_)), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)) {}

List_Expression_Form List_Double_Mixed_List::optimise_form() const { return LIST_DOUBLE_MIXED_LIST; }

List_Ptr List_Double_Mixed_List::optimise(List_Ptr ptr) { return optimise_ldml(std::move(ptr)); }

void List_Double_Mixed_List::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Expr_Triple_Mixed_List::Expr_Triple_Mixed_List(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, List_Ptr list)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)), expr3_(std::move(expr3)), list_(std::move(list)) {}

Expr_Triple_Mixed_List::Expr_Triple_Mixed_List(const Expr_Triple_Mixed_List& other)
    : List_Operands<Expr_Triple_Mixed_List, List_Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), expr3_(clone_operand(other.expr3_)), list_(clone_operand(other.list_)) {}

List_Expression_Form Expr_Triple_Mixed_List::optimise_form() const { return EXPR_TRIPLE_MIXED_LIST; }

List_Ptr Expr_Triple_Mixed_List::optimise(List_Ptr ptr) { return optimise_etml(std::move(ptr)); }

void Expr_Triple_Mixed_List::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_expression(out, expr3_);
  write_state_list_expression(out, list_);
}

List_Triple_Mixed_List::List_Triple_Mixed_List(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list, Expr_Ptr expr3)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)), list_(std::move(list)), expr3_(std::move(expr3)) {}

List_Triple_Mixed_List::List_Triple_Mixed_List(const List_Triple_Mixed_List& other)
    : List_Operands<List_Triple_Mixed_List, List_Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), list_(clone_operand(other.list_)), expr3_(clone_operand(other.expr3_)) {}

List_Expression_Form List_Triple_Mixed_List::optimise_form() const { return LIST_TRIPLE_MIXED_LIST; }

List_Ptr List_Triple_Mixed_List::optimise(List_Ptr ptr) { return optimise_ltml(std::move(ptr)); }

void List_Triple_Mixed_List::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr3_);
}

Mixed_Double_List::Mixed_Double_List(Expr_Ptr expr, List_Ptr list1, List_Ptr list2)
    : expr_(std::move(expr)), list1_(std::move(list1)), list2_(std::move(list2)) {}

Mixed_Double_List::Mixed_Double_List(const Mixed_Double_List& other)
    : List_Operands<Mixed_Double_List, List_Expression>(other), expr_(clone_operand(other.expr_)), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)) {}

List_Expression_Form Mixed_Double_List::optimise_form() const { return MIXED_DOUBLE_LIST; }

List_Ptr Mixed_Double_List::optimise(List_Ptr ptr) { return optimise_mll(std::move(ptr)); }

void Mixed_Double_List::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
}

Multi_Digit_Expr_List::Multi_Digit_Expr_List(Expr_Ptr expr, std::vector<uint64_t> digits)
    : List_Single_Expression(std::move(expr)), digits_(std::move(digits)) {}

List_Expression_Form Multi_Digit_Expr_List::optimise_form() const { return MULTI_DIGIT_EXPR_LIST; }

List_Ptr Multi_Digit_Expr_List::optimise(List_Ptr ptr) { return optimise_evl(std::move(ptr)); }

void Multi_Digit_Expr_List::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_expression(out, expr_);
}

Multi_Digit_Single_List::Multi_Digit_Single_List(List_Ptr list, std::vector<uint64_t> digits)
    : Single_List(std::move(list)), digits_(std::move(digits)) {}

List_Expression_Form Multi_Digit_Single_List::optimise_form() const { return MULTI_DIGIT_SINGLE_LIST; }

List_Ptr Multi_Digit_Single_List::optimise(List_Ptr ptr) { return optimise_svl(std::move(ptr)); }

void Multi_Digit_Single_List::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_list_expression(out, list_);
}

Multi_Digit_Expr_Mixed_List::Multi_Digit_Expr_Mixed_List(Expr_Ptr expr, List_Ptr list, std::vector<uint64_t> digits)
    : Expr_Mixed_List(std::move(expr), std::move(list)), digits_(std::move(digits)) {}

List_Expression_Form Multi_Digit_Expr_Mixed_List::optimise_form() const { return MULTI_DIGIT_EXPR_MIXED_LIST; }

List_Ptr Multi_Digit_Expr_Mixed_List::optimise(List_Ptr ptr) { return optimise_mvl(std::move(ptr)); }

void Multi_Digit_Expr_Mixed_List::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_expression(out, expr_);
  write_state_list_expression(out, list_);
}

Real_Expr_List_Expression::Real_Expr_List_Expression(Real_Ptr real, Expr_Ptr expr)
    : real_(std::move(real)), expr_(std::move(expr)) {}

Real_Expr_List_Expression::Real_Expr_List_Expression(const Real_Expr_List_Expression& other)
    : List_Operands<Real_Expr_List_Expression, List_Expression>(other), real_(clone_operand(other.real_)), expr_(clone_operand(other.expr_)) {}

List_Expression_Form Real_Expr_List_Expression::optimise_form() const { return REAL_EXPR_LIST; }

List_Ptr Real_Expr_List_Expression::optimise(List_Ptr ptr) { return optimise_rel(std::move(ptr)); }

void Real_Expr_List_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
  write_state_expression(out, expr_);
}

Real_Single_List_Expression::Real_Single_List_Expression(Real_Ptr real, List_Ptr list)
    : real_(std::move(real)), list_(std::move(list)) {}

Real_Single_List_Expression::Real_Single_List_Expression(const Real_Single_List_Expression& other)
    : List_Operands<Real_Single_List_Expression, List_Expression>(other), real_(clone_operand(other.real_)), list_(clone_operand(other.list_)) {}

List_Expression_Form Real_Single_List_Expression::optimise_form() const { return REAL_SINGLE_LIST; }

List_Ptr Real_Single_List_Expression::optimise(List_Ptr ptr) { return optimise_srl(std::move(ptr)); }

void Real_Single_List_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
  write_state_list_expression(out, list_);
}

Digit_Multi_Real_List_Expression::Digit_Multi_Real_List_Expression(std::vector<Real_Ptr> reals, uint64_t digit)
    : reals_(std::move(reals)), digit_(digit) {}

Digit_Multi_Real_List_Expression::Digit_Multi_Real_List_Expression(const Digit_Multi_Real_List_Expression& other)
    : List_Operands<Digit_Multi_Real_List_Expression, List_Expression>(other), reals_(clone_operands(other.reals_)), digit_(other.digit_) {}

size_t Digit_Multi_Real_List_Expression::size() const { return reals_.size(); }

List_Expression_Form Digit_Multi_Real_List_Expression::optimise_form() const { return DIGIT_MULTI_REAL_LIST_EXPRESSION; }

List_Ptr Digit_Multi_Real_List_Expression::optimise(List_Ptr ptr) { return optimise_dvrl(std::move(ptr)); }

void Digit_Multi_Real_List_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, static_cast<int64_t>(reals_.size()));
  for (const auto& operand : reals_) write_state_real_expression(out, operand);
}

Number_String_List::Number_String_List(String_Ptr string, int64_t number)
    : string_(std::move(string)), number_(number) {}

Number_String_List::Number_String_List(const Number_String_List& other)
    : List_Operands<Number_String_List, List_Expression>(other), string_(clone_operand(other.string_)), number_(other.number_) {}

size_t Number_String_List::size() const { return number_ > 0 ? static_cast<size_t>(number_) : 0; }

List_Expression_Form Number_String_List::optimise_form() const { return NUMBER_STRING_LIST; }

List_Ptr Number_String_List::optimise(List_Ptr ptr) { return optimise_nxl(std::move(ptr)); }

void Number_String_List::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_string_expression(out, string_);
}

String_Single_List::String_Single_List(String_Ptr string, List_Ptr list)
    : string_(std::move(string)), list_(std::move(list)) {}

String_Single_List::String_Single_List(const String_Single_List& other)
    : List_Operands<String_Single_List, List_Expression>(other), string_(clone_operand(other.string_)), list_(clone_operand(other.list_)) {}

List_Expression_Form String_Single_List::optimise_form() const { return STRING_SINGLE_LIST; }

List_Ptr String_Single_List::optimise(List_Ptr ptr) { return optimise_xsl(std::move(ptr)); }

void String_Single_List::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
  write_state_list_expression(out, list_);
}

Digit_Arguments_List_Expression::Digit_Arguments_List_Expression(Any_Expression_Vector arguments, uint64_t digit)
    : arguments_(std::move(arguments)), digit_(digit) {}

Digit_Arguments_List_Expression::Digit_Arguments_List_Expression(const Digit_Arguments_List_Expression& other)
    : List_Operands<Digit_Arguments_List_Expression, List_Null_Expression>(other), arguments_(clone_arguments(other.arguments_)), digit_(other.digit_) {}

List_Expression_Form Digit_Arguments_List_Expression::optimise_form() const { return DIGIT_ARGUMENTS_LIST_EXPRESSION; }

List_Ptr Digit_Arguments_List_Expression::optimise(List_Ptr ptr) { return optimise_zal(std::move(ptr)); }

void Digit_Arguments_List_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, static_cast<int64_t>(arguments_.size()));
  for (const Any_Expression& argument : arguments_) write_state_any_expression(out, argument);
}
