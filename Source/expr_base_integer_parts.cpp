// Constructors, forms, optimiser entries and state parts of the integer-valued shape bases.
#include "expr_base_integer.h"

#include "expr_base_generic.h"
#include "optimise_entries.h"

template class Scalar_Operands<Single_Expression, Expression>;
template class Scalar_Operands<Double_Expression, Expression>;
template class Scalar_Operands<Triple_Expression, Expression>;
template class Scalar_Operands<Number_Multi_Expr_Expression, Expression>;
template class Scalar_Operands<Expr_Multi_Expr_Expression, Expression>;
template class Scalar_Operands<Single_Value_Expression, Expression>;
template class Scalar_Operands<Double_Value_Expression, Expression>;
template class Scalar_Operands<Expr_Mixed_Value_Expression, Expression>;
template class Scalar_Operands<List_Mixed_Value_Expression, Expression>;
template class Scalar_Operands<Double_Mixed_Value_Expression, Expression>;
template class Scalar_Operands<Mixed_Double_Expr_Value_Expression, Expression>;
template class Scalar_Operands<Real_Value_Expression, Expression>;
template class Scalar_Operands<Expr_Real_Value_Expression, Expression>;
template class Scalar_Operands<Double_List_Real_Value_Expression, Expression>;
template class Scalar_Operands<Double_Real_Value_Expression, Expression>;
template class Scalar_Operands<Real_Expr_Expression, Expression>;
template class Scalar_Operands<Simple_Multi_Real_Expression, Expression>;
template class Scalar_Operands<Single_String_Value_Expression, Expression>;
template class Scalar_Operands<Double_String_Value_Expression, Expression>;
template class Scalar_Operands<String_Expr_Value_Expression, Expression>;
template class Scalar_Operands<String_Expr_Expr_Value_Expression, Expression>;
template class Scalar_Operands<Digit_Arguments_Expression, Null_Expression>;

Digit_Expression::Digit_Expression(uint64_t digit)
    : digit_(digit) {}

Expression_Form Digit_Expression::optimise_form() const { return DIGIT_EXPRESSION; }

void Digit_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
}

Digit_Digit_Expression::Digit_Digit_Expression(uint64_t digit, uint64_t second_digit)
    : digit_(digit), second_digit_(second_digit) {}

Expression_Form Digit_Digit_Expression::optimise_form() const { return DIGIT_DIGIT_EXPRESSION; }

void Digit_Digit_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
}

Number_Expression::Number_Expression(int64_t number)
    : number_(number) {}

Expression_Form Number_Expression::optimise_form() const { return NUMBER_EXPRESSION; }

void Number_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
}

Number_Number_Expression::Number_Number_Expression(int64_t number, int64_t second_number)
    : number_(number), second_number_(second_number) {}

Expression_Form Number_Number_Expression::optimise_form() const { return NUMBER_NUMBER_EXPRESSION; }

void Number_Number_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
}

Number_Number_Number_Expression::Number_Number_Number_Expression(int64_t number, int64_t second_number, int64_t third_number)
    : number_(number), second_number_(second_number), third_number_(third_number) {}

Expression_Form Number_Number_Number_Expression::optimise_form() const { return NUMBER_NUMBER_NUMBER_EXPRESSION; }

void Number_Number_Number_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_integer(out, third_number_);
}

Digit_Number_Expression::Digit_Number_Expression(uint64_t digit, int64_t number)
    : digit_(digit), number_(number) {}

Expression_Form Digit_Number_Expression::optimise_form() const { return DIGIT_NUMBER_EXPRESSION; }

void Digit_Number_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, number_);
}

Digit_Digit_Number_Expression::Digit_Digit_Number_Expression(uint64_t digit, uint64_t second_digit, int64_t number)
    : digit_(digit), second_digit_(second_digit), number_(number) {}

Expression_Form Digit_Digit_Number_Expression::optimise_form() const { return DIGIT_DIGIT_NUMBER_EXPRESSION; }

void Digit_Digit_Number_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_integer(out, number_);
}

Digit_Number_Number_Expression::Digit_Number_Number_Expression(uint64_t digit, int64_t number, int64_t second_number)
    : digit_(digit), number_(number), second_number_(second_number) {}

Expression_Form Digit_Number_Number_Expression::optimise_form() const { return DIGIT_NUMBER_NUMBER_EXPRESSION; }

void Digit_Number_Number_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
}

Constant_List_Expression::Constant_List_Expression(std::vector<int64_t> values)
    : values_(std::move(values)) {}

Expression_Form Constant_List_Expression::optimise_form() const { return CONSTANT_LIST_EXPRESSION; }

void Constant_List_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Number_Constant_List_Expression::Number_Constant_List_Expression(int64_t number, std::vector<int64_t> values)
    : Constant_List_Expression(std::move(values)), number_(number) {}

Expression_Form Number_Constant_List_Expression::optimise_form() const { return NUMBER_CONSTANT_LIST_EXPRESSION; }

void Number_Constant_List_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Digit_Constant_List_Expression::Digit_Constant_List_Expression(uint64_t digit, std::vector<int64_t> values)
    : Constant_List_Expression(std::move(values)), digit_(digit) {}

Expression_Form Digit_Constant_List_Expression::optimise_form() const { return DIGIT_CONSTANT_LIST_EXPRESSION; }

void Digit_Constant_List_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Digit_Digit_Constant_List_Expression::Digit_Digit_Constant_List_Expression(uint64_t digit, uint64_t second_digit, std::vector<int64_t> values)
    : Constant_List_Expression(std::move(values)), digit_(digit), second_digit_(second_digit) {}

Expression_Form Digit_Digit_Constant_List_Expression::optimise_form() const { return DIGIT_DIGIT_CONSTANT_LIST_EXPRESSION; }

void Digit_Digit_Constant_List_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
}

Constant_List_List_Expression::Constant_List_List_Expression(std::vector<int64_t> values, std::vector<int64_t> second_values)
    : values_(std::move(values)), second_values_(std::move(second_values)) {}

Expression_Form Constant_List_List_Expression::optimise_form() const { return CONSTANT_LIST_LIST_EXPRESSION; }

void Constant_List_List_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
  write_state_integer(out, static_cast<int64_t>(second_values_.size()));
  for (const int64_t value : second_values_) write_state_integer(out, value);
}

Single_Expression::Single_Expression(Expr_Ptr expr)
    : expr_(std::move(expr)) {}

Single_Expression::Single_Expression(const Single_Expression& other)
    : Scalar_Operands<Single_Expression, Expression>(other), expr_(clone_operand(other.expr_)) {}

Expression_Form Single_Expression::optimise_form() const { return SINGLE_EXPRESSION; }

Expr_Ptr Single_Expression::optimise(Expr_Ptr ptr) { return optimise_se(std::move(ptr)); }

void Single_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
}

Digit_Single_Expression::Digit_Single_Expression(Expr_Ptr expr, uint64_t digit)
    : Single_Expression(std::move(expr)), digit_(digit) {}

Expression_Form Digit_Single_Expression::optimise_form() const { return DIGIT_SINGLE_EXPRESSION; }

Expr_Ptr Digit_Single_Expression::optimise(Expr_Ptr ptr) { return optimise_sze(std::move(ptr)); }

void Digit_Single_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_expression(out, expr_);
}

Digit_Digit_Single_Expression::Digit_Digit_Single_Expression(Expr_Ptr expr, uint64_t digit, uint64_t second_digit)
    : Single_Expression(std::move(expr)), digit_(digit), second_digit_(second_digit) {}

Expression_Form Digit_Digit_Single_Expression::optimise_form() const { return DIGIT_DIGIT_SINGLE_EXPRESSION; }

Expr_Ptr Digit_Digit_Single_Expression::optimise(Expr_Ptr ptr) { return optimise_szze(std::move(ptr)); }

void Digit_Digit_Single_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_expression(out, expr_);
}

Number_Single_Expression::Number_Single_Expression(Expr_Ptr expr, int64_t number)
    : Single_Expression(std::move(expr)), number_(number) {}

Expression_Form Number_Single_Expression::optimise_form() const { return NUMBER_SINGLE_EXPRESSION; }

Expr_Ptr Number_Single_Expression::optimise(Expr_Ptr ptr) { return optimise_nse(std::move(ptr)); }

void Number_Single_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr_);
}

Digit_Number_Single_Expression::Digit_Number_Single_Expression(Expr_Ptr expr, uint64_t digit, int64_t number)
    : Single_Expression(std::move(expr)), digit_(digit), number_(number) {}

Expression_Form Digit_Number_Single_Expression::optimise_form() const { return DIGIT_NUMBER_SINGLE_EXPRESSION; }

Expr_Ptr Digit_Number_Single_Expression::optimise(Expr_Ptr ptr) { return optimise_szne(std::move(ptr)); }

void Digit_Number_Single_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, number_);
  write_state_expression(out, expr_);
}

Single_Number_Expression::Single_Number_Expression(Expr_Ptr expr, int64_t number)
    : Single_Expression(std::move(expr)), number_(number) {}

Expression_Form Single_Number_Expression::optimise_form() const { return SINGLE_NUMBER_EXPRESSION; }

Expr_Ptr Single_Number_Expression::optimise(Expr_Ptr ptr) { return optimise_sne(std::move(ptr)); }

void Single_Number_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_integer(out, number_);
}

Multi_Digit_Expression::Multi_Digit_Expression(std::vector<uint64_t> digits)
    : digits_(std::move(digits)) {}

Expression_Form Multi_Digit_Expression::optimise_form() const { return MULTI_DIGIT_EXPRESSION; }

void Multi_Digit_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
}

Multi_Digit_Single_Expression::Multi_Digit_Single_Expression(Expr_Ptr expr, std::vector<uint64_t> digits)
    : Single_Expression(std::move(expr)), digits_(std::move(digits)) {}

Expression_Form Multi_Digit_Single_Expression::optimise_form() const { return MULTI_DIGIT_SINGLE_EXPRESSION; }

Expr_Ptr Multi_Digit_Single_Expression::optimise(Expr_Ptr ptr) { return optimise_sve(std::move(ptr)); }

void Multi_Digit_Single_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_expression(out, expr_);
}

Double_Expression::Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)) {}

Double_Expression::Double_Expression(const Double_Expression& other)
    : Scalar_Operands<Double_Expression, Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)) {}

Expression_Form Double_Expression::optimise_form() const { return DOUBLE_EXPRESSION; }

Expr_Ptr Double_Expression::optimise(Expr_Ptr ptr) { return optimise_de(std::move(ptr)); }

void Double_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Digit_Double_Expression::Digit_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, uint64_t digit)
    : Double_Expression(std::move(expr1), std::move(expr2)), digit_(digit) {}

Expression_Form Digit_Double_Expression::optimise_form() const { return DIGIT_DOUBLE_EXPRESSION; }

Expr_Ptr Digit_Double_Expression::optimise(Expr_Ptr ptr) { return optimise_dze(std::move(ptr)); }

void Digit_Double_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Digit_Digit_Double_Expression::Digit_Digit_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, uint64_t digit, uint64_t second_digit)
    : Double_Expression(std::move(expr1), std::move(expr2)), digit_(digit), second_digit_(second_digit) {}

Expression_Form Digit_Digit_Double_Expression::optimise_form() const { return DIGIT_DIGIT_DOUBLE_EXPRESSION; }

Expr_Ptr Digit_Digit_Double_Expression::optimise(Expr_Ptr ptr) { return optimise_dzze(std::move(ptr)); }

void Digit_Digit_Double_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Number_Double_Expression::Number_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, int64_t number)
    : Double_Expression(std::move(expr1), std::move(expr2)), number_(number) {}

Expression_Form Number_Double_Expression::optimise_form() const { return NUMBER_DOUBLE_EXPRESSION; }

Expr_Ptr Number_Double_Expression::optimise(Expr_Ptr ptr) { return optimise_dne(std::move(ptr)); }

void Number_Double_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Number_Number_Double_Expression::Number_Number_Double_Expression(Expr_Ptr expr1, Expr_Ptr expr2, int64_t number, int64_t second_number)
    : Double_Expression(std::move(expr1), std::move(expr2)), number_(number), second_number_(second_number) {}

Expression_Form Number_Number_Double_Expression::optimise_form() const { return NUMBER_NUMBER_DOUBLE_EXPRESSION; }

Expr_Ptr Number_Number_Double_Expression::optimise(Expr_Ptr ptr) { return optimise_dnne(std::move(ptr)); }

void Number_Number_Double_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Triple_Expression::Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)), expr3_(std::move(expr3)) {}

Triple_Expression::Triple_Expression(const Triple_Expression& other)
    : Scalar_Operands<Triple_Expression, Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), expr3_(clone_operand(other.expr3_)) {}

Expression_Form Triple_Expression::optimise_form() const { return TRIPLE_EXPRESSION; }

Expr_Ptr Triple_Expression::optimise(Expr_Ptr ptr) { return optimise_te(std::move(ptr)); }

void Triple_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_expression(out, expr3_);
}

Digit_Triple_Expression::Digit_Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, uint64_t digit)
    : Triple_Expression(std::move(expr1), std::move(expr2), std::move(expr3)), digit_(digit) {}

Expression_Form Digit_Triple_Expression::optimise_form() const { return DIGIT_TRIPLE_EXPRESSION; }

Expr_Ptr Digit_Triple_Expression::optimise(Expr_Ptr ptr) { return optimise_tze(std::move(ptr)); }

void Digit_Triple_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_expression(out, expr3_);
}

Number_Triple_Expression::Number_Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, int64_t number)
    : Triple_Expression(std::move(expr1), std::move(expr2), std::move(expr3)), number_(number) {}

Expression_Form Number_Triple_Expression::optimise_form() const { return NUMBER_TRIPLE_EXPRESSION; }

Expr_Ptr Number_Triple_Expression::optimise(Expr_Ptr ptr) { return optimise_tne(std::move(ptr)); }

void Number_Triple_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_expression(out, expr3_);
}

Digit_Number_Triple_Expression::Digit_Number_Triple_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3, uint64_t digit, int64_t number)
    : Triple_Expression(std::move(expr1), std::move(expr2), std::move(expr3)), digit_(digit), number_(number) {}

Expression_Form Digit_Number_Triple_Expression::optimise_form() const { return DIGIT_NUMBER_TRIPLE_EXPRESSION; }

Expr_Ptr Digit_Number_Triple_Expression::optimise(Expr_Ptr ptr) { return optimise_tzne(std::move(ptr)); }

void Digit_Number_Triple_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, number_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_expression(out, expr3_);
}

Number_Multi_Expr_Expression::Number_Multi_Expr_Expression(std::vector<Expr_Ptr> exprs, int64_t number)
    : exprs_(std::move(exprs)), number_(number) {}

Number_Multi_Expr_Expression::Number_Multi_Expr_Expression(const Number_Multi_Expr_Expression& other)
    : Scalar_Operands<Number_Multi_Expr_Expression, Expression>(other), exprs_(clone_operands(other.exprs_)), number_(other.number_) {}

Expression_Form Number_Multi_Expr_Expression::optimise_form() const { return NUMBER_MULTI_EXPRESSION; }

Expr_Ptr Number_Multi_Expr_Expression::optimise(Expr_Ptr ptr) { return optimise_nle(std::move(ptr)); }

void Number_Multi_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, static_cast<int64_t>(exprs_.size()));
  for (const auto& operand : exprs_) write_state_expression(out, operand);
}

Expr_Multi_Expr_Expression::Expr_Multi_Expr_Expression(Expr_Ptr expr, std::vector<Expr_Ptr> exprs)
    : expr_(std::move(expr)), exprs_(std::move(exprs)) {}

Expr_Multi_Expr_Expression::Expr_Multi_Expr_Expression(const Expr_Multi_Expr_Expression& other)
    : Scalar_Operands<Expr_Multi_Expr_Expression, Expression>(other), expr_(clone_operand(other.expr_)), exprs_(clone_operands(other.exprs_)) {}

Expression_Form Expr_Multi_Expr_Expression::optimise_form() const { return EXPR_MULTI_EXPRESSION; }

Expr_Ptr Expr_Multi_Expr_Expression::optimise(Expr_Ptr ptr) { return optimise_ele(std::move(ptr)); }

void Expr_Multi_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_integer(out, static_cast<int64_t>(exprs_.size()));
  for (const auto& operand : exprs_) write_state_expression(out, operand);
}

Number_List_Number_Expression::Number_List_Number_Expression(int64_t number, std::vector<int64_t> values, int64_t second_number)
    : number_(number), values_(std::move(values)), second_number_(second_number) {}

Expression_Form Number_List_Number_Expression::optimise_form() const { return NUMBER_LIST_NUMBER_EXPRESSION; }

void Number_List_Number_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
  write_state_integer(out, second_number_);
}

List_List_Number_Expression::List_List_Number_Expression(std::vector<int64_t> values, std::vector<int64_t> second_values, int64_t number)
    : values_(std::move(values)), second_values_(std::move(second_values)), number_(number) {}

Expression_Form List_List_Number_Expression::optimise_form() const { return LIST_LIST_NUMBER_EXPRESSION; }

void List_List_Number_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(values_.size()));
  for (const int64_t value : values_) write_state_integer(out, value);
  write_state_integer(out, static_cast<int64_t>(second_values_.size()));
  for (const int64_t value : second_values_) write_state_integer(out, value);
  write_state_integer(out, number_);
}

Single_Value_Expression::Single_Value_Expression(List_Ptr list)
    : list_(std::move(list)) {}

Single_Value_Expression::Single_Value_Expression(const Single_Value_Expression& other)
    : Scalar_Operands<Single_Value_Expression, Expression>(other), list_(clone_operand(other.list_)) {}

Expression_Form Single_Value_Expression::optimise_form() const { return SINGLE_VALUE; }

Expr_Ptr Single_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_sv(std::move(ptr)); }

void Single_Value_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
}

Digit_Single_Value_Expression::Digit_Single_Value_Expression(List_Ptr list, uint64_t digit)
    : Single_Value_Expression(std::move(list)), digit_(digit) {}

Expression_Form Digit_Single_Value_Expression::optimise_form() const { return DIGIT_SINGLE_VALUE; }

Expr_Ptr Digit_Single_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_szv(std::move(ptr)); }

void Digit_Single_Value_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_list_expression(out, list_);
}

Digit_Digit_Single_Value_Expression::Digit_Digit_Single_Value_Expression(List_Ptr list, uint64_t digit, uint64_t second_digit)
    : Single_Value_Expression(std::move(list)), digit_(digit), second_digit_(second_digit) {}

Expression_Form Digit_Digit_Single_Value_Expression::optimise_form() const { return DIGIT_DIGIT_SINGLE_VALUE; }

Expr_Ptr Digit_Digit_Single_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_szzv(std::move(ptr)); }

void Digit_Digit_Single_Value_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_list_expression(out, list_);
}

Number_Single_Value_Expression::Number_Single_Value_Expression(List_Ptr list, int64_t number)
    : Single_Value_Expression(std::move(list)), number_(number) {}

Expression_Form Number_Single_Value_Expression::optimise_form() const { return NUMBER_SINGLE_VALUE; }

Expr_Ptr Number_Single_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_snv(std::move(ptr)); }

void Number_Single_Value_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_list_expression(out, list_);
}

Number_Number_Single_Value_Expression::Number_Number_Single_Value_Expression(List_Ptr list, int64_t number, int64_t second_number)
    : Single_Value_Expression(std::move(list)), number_(number), second_number_(second_number) {}

Expression_Form Number_Number_Single_Value_Expression::optimise_form() const { return NUMBER_NUMBER_SINGLE_VALUE; }

Expr_Ptr Number_Number_Single_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_snnv(std::move(ptr)); }

void Number_Number_Single_Value_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, second_number_);
  write_state_list_expression(out, list_);
}

Double_Value_Expression::Double_Value_Expression(List_Ptr list1, List_Ptr list2)
    : list1_(std::move(list1)), list2_(std::move(list2)) {}

Double_Value_Expression::Double_Value_Expression(const Double_Value_Expression& other)
    : Scalar_Operands<Double_Value_Expression, Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)) {}

Expression_Form Double_Value_Expression::optimise_form() const { return DOUBLE_VALUE; }

Expr_Ptr Double_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_dv(std::move(ptr)); }

void Double_Value_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
}

Digit_Double_Value_Expression::Digit_Double_Value_Expression(List_Ptr list1, List_Ptr list2, uint64_t digit)
    : Double_Value_Expression(std::move(list1), std::move(list2)), digit_(digit) {}

Expression_Form Digit_Double_Value_Expression::optimise_form() const { return DIGIT_DOUBLE_VALUE; }

Expr_Ptr Digit_Double_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_dzv(std::move(ptr)); }

void Digit_Double_Value_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
}

Expr_Mixed_Value_Expression::Expr_Mixed_Value_Expression(Expr_Ptr expr, List_Ptr list)
    : expr_(std::move(expr)), list_(std::move(list)) {}

Expr_Mixed_Value_Expression::Expr_Mixed_Value_Expression(const Expr_Mixed_Value_Expression& other)
    : Scalar_Operands<Expr_Mixed_Value_Expression, Expression>(other), expr_(clone_operand(other.expr_)), list_(clone_operand(other.list_)) {}

Expression_Form Expr_Mixed_Value_Expression::optimise_form() const { return EXPR_MIXED_VALUE; }

Expr_Ptr Expr_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_emv(std::move(ptr)); }

void Expr_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_list_expression(out, list_);
}

Expr_Number_Mixed_Value_Expression::Expr_Number_Mixed_Value_Expression(Expr_Ptr expr, List_Ptr list, int64_t number)
    : Expr_Mixed_Value_Expression(std::move(expr), std::move(list)), number_(number) {}

Expression_Form Expr_Number_Mixed_Value_Expression::optimise_form() const { return EXPR_NUMBER_MIXED_VALUE; }

Expr_Ptr Expr_Number_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_emnv(std::move(ptr)); }

void Expr_Number_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr_);
  write_state_list_expression(out, list_);
}

List_Mixed_Value_Expression::List_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr)
    : list_(std::move(list)), expr_(std::move(expr)) {}

List_Mixed_Value_Expression::List_Mixed_Value_Expression(const List_Mixed_Value_Expression& other)
    : Scalar_Operands<List_Mixed_Value_Expression, Expression>(other), list_(clone_operand(other.list_)), expr_(clone_operand(other.expr_)) {}

Expression_Form List_Mixed_Value_Expression::optimise_form() const { return LIST_MIXED_VALUE; }

Expr_Ptr List_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_lmv(std::move(ptr)); }

void List_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

List_Number_Mixed_Value_Expression::List_Number_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, int64_t number)
    : List_Mixed_Value_Expression(std::move(list), std::move(expr)), number_(number) {}

Expression_Form List_Number_Mixed_Value_Expression::optimise_form() const { return LIST_NUMBER_MIXED_VALUE; }

Expr_Ptr List_Number_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_lmnv(std::move(ptr)); }

void List_Number_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

List_Digit_Mixed_Value_Expression::List_Digit_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, uint64_t digit)
    : List_Mixed_Value_Expression(std::move(list), std::move(expr)), digit_(digit) {}

Expression_Form List_Digit_Mixed_Value_Expression::optimise_form() const { return LIST_DIGIT_MIXED_VALUE; }

Expr_Ptr List_Digit_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_lmzv(std::move(ptr)); }

void List_Digit_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

List_Digit_Digit_Mixed_Value_Expression::List_Digit_Digit_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, uint64_t digit, uint64_t second_digit)
    : List_Mixed_Value_Expression(std::move(list), std::move(expr)), digit_(digit), second_digit_(second_digit) {}

Expression_Form List_Digit_Digit_Mixed_Value_Expression::optimise_form() const { return LIST_DIGIT_DIGIT_MIXED_VALUE; }

Expr_Ptr List_Digit_Digit_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_lmzzv(std::move(ptr)); }

void List_Digit_Digit_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

Double_Mixed_Value_Expression::Double_Mixed_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)), list_(std::move(list)) {}

Double_Mixed_Value_Expression::Double_Mixed_Value_Expression(const Double_Mixed_Value_Expression& other)
    : Scalar_Operands<Double_Mixed_Value_Expression, Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), list_(clone_operand(other.list_)) {}

Expression_Form Double_Mixed_Value_Expression::optimise_form() const { return DOUBLE_MIXED_VALUE; }

Expr_Ptr Double_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_mev(std::move(ptr)); }

void Double_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_list_expression(out, list_);
}

Number_Double_Mixed_Value_Expression::Number_Double_Mixed_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2, List_Ptr list, int64_t number)
    : Double_Mixed_Value_Expression(std::move(expr1), std::move(expr2), std::move(list)), number_(number) {}

Expression_Form Number_Double_Mixed_Value_Expression::optimise_form() const { return NUMBER_DOUBLE_MIXED_VALUE; }

Expr_Ptr Number_Double_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_nmev(std::move(ptr)); }

void Number_Double_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_list_expression(out, list_);
}

Mixed_Double_Expr_Value_Expression::Mixed_Double_Expr_Value_Expression(List_Ptr list, Expr_Ptr expr1, Expr_Ptr expr2)
    : list_(std::move(list)), expr1_(std::move(expr1)), expr2_(std::move(expr2)) {}

Mixed_Double_Expr_Value_Expression::Mixed_Double_Expr_Value_Expression(const Mixed_Double_Expr_Value_Expression& other)
    : Scalar_Operands<Mixed_Double_Expr_Value_Expression, Expression>(other), list_(clone_operand(other.list_)), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)) {}

Expression_Form Mixed_Double_Expr_Value_Expression::optimise_form() const { return MIXED_DOUBLE_EXPR_VALUE; }

Expr_Ptr Mixed_Double_Expr_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_meev(std::move(ptr)); }

void Mixed_Double_Expr_Value_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Multi_Digit_Single_Value_Expression::Multi_Digit_Single_Value_Expression(List_Ptr list, std::vector<uint64_t> digits)
    : Single_Value_Expression(std::move(list)), digits_(std::move(digits)) {}

Expression_Form Multi_Digit_Single_Value_Expression::optimise_form() const { return MULTI_DIGIT_SINGLE_VALUE; }

Expr_Ptr Multi_Digit_Single_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_svv(std::move(ptr)); }

void Multi_Digit_Single_Value_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_list_expression(out, list_);
}

Multi_Digit_List_Mixed_Value_Expression::Multi_Digit_List_Mixed_Value_Expression(List_Ptr list, Expr_Ptr expr, std::vector<uint64_t> digits)
    : List_Mixed_Value_Expression(std::move(list), std::move(expr)), digits_(std::move(digits)) {}

Expression_Form Multi_Digit_List_Mixed_Value_Expression::optimise_form() const { return MULTI_DIGIT_LIST_MIXED_VALUE; }

Expr_Ptr Multi_Digit_List_Mixed_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_vlmv(std::move(ptr)); }

void Multi_Digit_List_Mixed_Value_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

Real_Value_Expression::Real_Value_Expression(Real_Ptr real)
    : real_(std::move(real)) {}

Real_Value_Expression::Real_Value_Expression(const Real_Value_Expression& other)
    : Scalar_Operands<Real_Value_Expression, Expression>(other), real_(clone_operand(other.real_)) {}

Expression_Form Real_Value_Expression::optimise_form() const { return REAL_VALUE; }

Expr_Ptr Real_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_rv(std::move(ptr)); }

void Real_Value_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
}

Expr_Real_Value_Expression::Expr_Real_Value_Expression(Expr_Ptr expr, Real_Ptr real)
    : expr_(std::move(expr)), real_(std::move(real)) {}

Expr_Real_Value_Expression::Expr_Real_Value_Expression(const Expr_Real_Value_Expression& other)
    : Scalar_Operands<Expr_Real_Value_Expression, Expression>(other), expr_(clone_operand(other.expr_)), real_(clone_operand(other.real_)) {}

Expression_Form Expr_Real_Value_Expression::optimise_form() const { return EXPR_REAL_VALUE; }

Expr_Ptr Expr_Real_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_erv(std::move(ptr)); }

void Expr_Real_Value_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_real_expression(out, real_);
}

Double_List_Real_Value_Expression::Double_List_Real_Value_Expression(List_Ptr list1, List_Ptr list2, Real_Ptr real)
    : list1_(std::move(list1)), list2_(std::move(list2)), real_(std::move(real)) {}

Double_List_Real_Value_Expression::Double_List_Real_Value_Expression(const Double_List_Real_Value_Expression& other)
    : Scalar_Operands<Double_List_Real_Value_Expression, Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)), real_(clone_operand(other.real_)) {}

Expression_Form Double_List_Real_Value_Expression::optimise_form() const { return DOUBLE_LIST_REAL_VALUE; }

Expr_Ptr Double_List_Real_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_dlr(std::move(ptr)); }

void Double_List_Real_Value_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
  write_state_real_expression(out, real_);
}

Double_Real_Value_Expression::Double_Real_Value_Expression(Real_Ptr real1, Real_Ptr real2)
    : real1_(std::move(real1)), real2_(std::move(real2)) {}

Double_Real_Value_Expression::Double_Real_Value_Expression(const Double_Real_Value_Expression& other)
    : Scalar_Operands<Double_Real_Value_Expression, Expression>(other), real1_(clone_operand(other.real1_)), real2_(clone_operand(other.real2_)) {}

Expression_Form Double_Real_Value_Expression::optimise_form() const { return DOUBLE_REAL_VALUE; }

Expr_Ptr Double_Real_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_drv(std::move(ptr)); }

void Double_Real_Value_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real1_);
  write_state_real_expression(out, real2_);
}

Real_Expr_Expression::Real_Expr_Expression(Real_Ptr real, Expr_Ptr expr)
    : real_(std::move(real)), expr_(std::move(expr)) {}

Real_Expr_Expression::Real_Expr_Expression(const Real_Expr_Expression& other)
    : Scalar_Operands<Real_Expr_Expression, Expression>(other), real_(clone_operand(other.real_)), expr_(clone_operand(other.expr_)) {}

Expression_Form Real_Expr_Expression::optimise_form() const { return REAL_EXPR_EXPRESSION; }

Expr_Ptr Real_Expr_Expression::optimise(Expr_Ptr ptr) { return optimise_ree(std::move(ptr)); }

void Real_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
  write_state_expression(out, expr_);
}

Simple_Multi_Real_Expression::Simple_Multi_Real_Expression(std::vector<Real_Ptr> reals)
    : reals_(std::move(reals)) {}

Simple_Multi_Real_Expression::Simple_Multi_Real_Expression(const Simple_Multi_Real_Expression& other)
    : Scalar_Operands<Simple_Multi_Real_Expression, Expression>(other), reals_(clone_operands(other.reals_)) {}

Expression_Form Simple_Multi_Real_Expression::optimise_form() const { return SIMPLE_MULTI_REAL_EXPRESSION; }

Expr_Ptr Simple_Multi_Real_Expression::optimise(Expr_Ptr ptr) { return optimise_evr(std::move(ptr)); }

void Simple_Multi_Real_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(reals_.size()));
  for (const auto& operand : reals_) write_state_real_expression(out, operand);
}

Single_String_Value_Expression::Single_String_Value_Expression(String_Ptr string)
    : string_(std::move(string)) {}

Single_String_Value_Expression::Single_String_Value_Expression(const Single_String_Value_Expression& other)
    : Scalar_Operands<Single_String_Value_Expression, Expression>(other), string_(clone_operand(other.string_)) {}

Expression_Form Single_String_Value_Expression::optimise_form() const { return SINGLE_STRING_VALUE; }

Expr_Ptr Single_String_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_sxv(std::move(ptr)); }

void Single_String_Value_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
}

Double_String_Value_Expression::Double_String_Value_Expression(String_Ptr string1, String_Ptr string2)
    : string1_(std::move(string1)), string2_(std::move(string2)) {}

Double_String_Value_Expression::Double_String_Value_Expression(const Double_String_Value_Expression& other)
    : Scalar_Operands<Double_String_Value_Expression, Expression>(other), string1_(clone_operand(other.string1_)), string2_(clone_operand(other.string2_)) {}

Expression_Form Double_String_Value_Expression::optimise_form() const { return DOUBLE_STRING_VALUE; }

Expr_Ptr Double_String_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_dxv(std::move(ptr)); }

void Double_String_Value_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string1_);
  write_state_string_expression(out, string2_);
}

Digit_String_Value_Expression::Digit_String_Value_Expression(String_Ptr string, uint64_t digit)
    : Single_String_Value_Expression(std::move(string)), digit_(digit) {}

Expression_Form Digit_String_Value_Expression::optimise_form() const { return DIGIT_STRING_VALUE; }

Expr_Ptr Digit_String_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_zxv(std::move(ptr)); }

void Digit_String_Value_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_string_expression(out, string_);
}

Digit_Digit_String_Value_Expression::Digit_Digit_String_Value_Expression(String_Ptr string, uint64_t digit, uint64_t second_digit)
    : Single_String_Value_Expression(std::move(string)), digit_(digit), second_digit_(second_digit) {}

Expression_Form Digit_Digit_String_Value_Expression::optimise_form() const { return DIGIT_DIGIT_STRING_VALUE; }

Expr_Ptr Digit_Digit_String_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_zzxv(std::move(ptr)); }

void Digit_Digit_String_Value_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_unsigned(out, second_digit_);
  write_state_string_expression(out, string_);
}

String_Expr_Value_Expression::String_Expr_Value_Expression(String_Ptr string, Expr_Ptr expr)
    : string_(std::move(string)), expr_(std::move(expr)) {}

String_Expr_Value_Expression::String_Expr_Value_Expression(const String_Expr_Value_Expression& other)
    : Scalar_Operands<String_Expr_Value_Expression, Expression>(other), string_(clone_operand(other.string_)), expr_(clone_operand(other.expr_)) {}

Expression_Form String_Expr_Value_Expression::optimise_form() const { return STRING_EXPR_VALUE; }

Expr_Ptr String_Expr_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_xev(std::move(ptr)); }

void String_Expr_Value_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
  write_state_expression(out, expr_);
}

String_Expr_Expr_Value_Expression::String_Expr_Expr_Value_Expression(String_Ptr string, Expr_Ptr expr1, Expr_Ptr expr2)
    : string_(std::move(string)), expr1_(std::move(expr1)), expr2_(std::move(expr2)) {}

String_Expr_Expr_Value_Expression::String_Expr_Expr_Value_Expression(const String_Expr_Expr_Value_Expression& other)
    : Scalar_Operands<String_Expr_Expr_Value_Expression, Expression>(other), string_(clone_operand(other.string_)), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)) {}

Expression_Form String_Expr_Expr_Value_Expression::optimise_form() const { return STRING_EXPR_EXPR_VALUE; }

Expr_Ptr String_Expr_Expr_Value_Expression::optimise(Expr_Ptr ptr) { return optimise_xeev(std::move(ptr)); }

void String_Expr_Expr_Value_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Digit_Arguments_Expression::Digit_Arguments_Expression(Any_Expression_Vector arguments, uint64_t digit)
    : arguments_(std::move(arguments)), digit_(digit) {}

Digit_Arguments_Expression::Digit_Arguments_Expression(const Digit_Arguments_Expression& other)
    : Scalar_Operands<Digit_Arguments_Expression, Null_Expression>(other), arguments_(clone_arguments(other.arguments_)), digit_(other.digit_) {}

Expression_Form Digit_Arguments_Expression::optimise_form() const { return DIGIT_ARGUMENTS_EXPRESSION; }

Expr_Ptr Digit_Arguments_Expression::optimise(Expr_Ptr ptr) { return optimise_zae(std::move(ptr)); }

void Digit_Arguments_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, static_cast<int64_t>(arguments_.size()));
  for (const Any_Expression& argument : arguments_) write_state_any_expression(out, argument);
}
