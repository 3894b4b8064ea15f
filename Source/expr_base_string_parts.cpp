// Constructors, forms, optimiser entries and state parts of the string-valued shape bases.
#include "expr_base_string.h"

#include "expr_base_generic.h"
#include "optimise_entries.h"

template class Scalar_Operands<String_Expr_Expression, String_Expression>;
template class Scalar_Operands<Single_String_Expression, String_Expression>;
template class Scalar_Operands<Real_Single_String_Expression, String_Expression>;
template class Scalar_Operands<Double_String_Expression, String_Expression>;
template class Scalar_Operands<Double_String_Expr_Expression, Double_String_Expression>;
template class Scalar_Operands<Triple_String_Expression, String_Expression>;
template class Scalar_Operands<Single_String_Expr_Expression, String_Expression>;
template class Scalar_Operands<String_Expr_Single_Expression, String_Expression>;
template class Scalar_Operands<String_List_Expression, String_Expression>;
template class Scalar_Operands<String_List_Single_Expression, String_Expression>;
template class Scalar_Operands<String_List_Double_Expression, String_Expression>;
template class Scalar_Operands<Single_String_List_Expr_Expression, String_Expression>;
template class Scalar_Operands<String_Expr_Double_Expression, String_Expression>;
template class Scalar_Operands<String_Expr_Expr_Single_Expression, String_Expression>;
template class Scalar_Operands<String_Single_Expr_Expr_Expression, String_Expression>;
template class Scalar_Operands<String_Value_Real_Expression, String_Expression>;
template class Scalar_Operands<Number_Multi_String_Expression, String_Expression>;
template class Scalar_Operands<Expr_Multi_String_Expression, String_Expression>;
template class Scalar_Operands<Digit_Arguments_String_Expression, String_Null_Expression>;

String_String_Expression::String_String_Expression(std::string text)
    : text_(std::move(text)) {}

String_Expression_Form String_String_Expression::optimise_form() const { return STRING_STRING; }

void String_String_Expression::write_parts(std::ostream& out) const {
  write_state_string(out, text_);
}

String_Digit_Expression::String_Digit_Expression(uint64_t digit)
    : digit_(digit) {}

String_Expression_Form String_Digit_Expression::optimise_form() const { return DIGIT_STRING; }

void String_Digit_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
}

String_Multi_Digit_Expression::String_Multi_Digit_Expression(std::vector<uint64_t> digits)
    : digits_(std::move(digits)) {}

String_Expression_Form String_Multi_Digit_Expression::optimise_form() const { return MULTI_DIGIT_STRING; }

void String_Multi_Digit_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
}

Digit_String_Expression::Digit_String_Expression(uint64_t digit, std::string text)
    : String_Digit_Expression(digit), text_(std::move(text)) {}

String_Expression_Form Digit_String_Expression::optimise_form() const { return DIGIT_STRING_EXPRESSION; }

void Digit_String_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_string(out, text_);
}

String_Expr_Expression::String_Expr_Expression(Expr_Ptr expr)
    : expr_(std::move(expr)) {}

String_Expr_Expression::String_Expr_Expression(const String_Expr_Expression& other)
    : Scalar_Operands<String_Expr_Expression, String_Expression>(other), expr_(clone_operand(other.expr_)) {}

String_Expression_Form String_Expr_Expression::optimise_form() const { return EXPR_STRING; }

String_Ptr String_Expr_Expression::optimise(String_Ptr ptr) { return optimise_ex(std::move(ptr)); }

void String_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
}

Single_String_Expression::Single_String_Expression(String_Ptr string)
    : string_(std::move(string)) {}

Single_String_Expression::Single_String_Expression(const Single_String_Expression& other)
    : Scalar_Operands<Single_String_Expression, String_Expression>(other), string_(clone_operand(other.string_)) {}

String_Expression_Form Single_String_Expression::optimise_form() const { return SINGLE_STRING; }

String_Ptr Single_String_Expression::optimise(String_Ptr ptr) { return optimise_sx(std::move(ptr)); }

void Single_String_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
}

Digit_Single_String_Expression::Digit_Single_String_Expression(String_Ptr string, uint64_t digit)
    : Single_String_Expression(std::move(string)), digit_(digit) {}

String_Expression_Form Digit_Single_String_Expression::optimise_form() const { return DIGIT_SINGLE_STRING; }

String_Ptr Digit_Single_String_Expression::optimise(String_Ptr ptr) { return optimise_szx(std::move(ptr)); }

void Digit_Single_String_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_string_expression(out, string_);
}

Number_Single_String_Expression::Number_Single_String_Expression(String_Ptr string, int64_t number)
    : Single_String_Expression(std::move(string)), number_(number) {}

String_Expression_Form Number_Single_String_Expression::optimise_form() const { return NUMBER_SINGLE_STRING; }

String_Ptr Number_Single_String_Expression::optimise(String_Ptr ptr) { return optimise_snx(std::move(ptr)); }

void Number_Single_String_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_string_expression(out, string_);
}

Real_Single_String_Expression::Real_Single_String_Expression(Real_Ptr real, String_Ptr string)
    : real_(std::move(real)), string_(std::move(string)) {}

Real_Single_String_Expression::Real_Single_String_Expression(const Real_Single_String_Expression& other)
    : Scalar_Operands<Real_Single_String_Expression, String_Expression>(other), real_(clone_operand(other.real_)), string_(clone_operand(other.string_)) {}

String_Expression_Form Real_Single_String_Expression::optimise_form() const { return REAL_SINGLE_STRING; }

String_Ptr Real_Single_String_Expression::optimise(String_Ptr ptr) { return optimise_rxx(std::move(ptr)); }

void Real_Single_String_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
  write_state_string_expression(out, string_);
}

Double_String_Expression::Double_String_Expression(String_Ptr string1, String_Ptr string2)
    : string1_(std::move(string1)), string2_(std::move(string2)) {}

Double_String_Expression::Double_String_Expression(const Double_String_Expression& other)
    : Scalar_Operands<Double_String_Expression, String_Expression>(other), string1_(clone_operand(other.string1_)), string2_(clone_operand(other.string2_)) {}

String_Expression_Form Double_String_Expression::optimise_form() const { return DOUBLE_STRING; }

String_Ptr Double_String_Expression::optimise(String_Ptr ptr) { return optimise_dx(std::move(ptr)); }

void Double_String_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string1_);
  write_state_string_expression(out, string2_);
}

Double_String_Expr_Expression::Double_String_Expr_Expression(String_Ptr string1, String_Ptr string2, Expr_Ptr expr)
    : Scalar_Operands<Double_String_Expr_Expression, Double_String_Expression>(std::move(string1), std::move(string2)), expr_(std::move(expr)) {}

Double_String_Expr_Expression::Double_String_Expr_Expression(const Double_String_Expr_Expression& other)
    : Scalar_Operands<Double_String_Expr_Expression, Double_String_Expression>(other), expr_(clone_operand(other.expr_)) {}

String_Expression_Form Double_String_Expr_Expression::optimise_form() const { return DOUBLE_STRING_EXPR_STRING; }

String_Ptr Double_String_Expr_Expression::optimise(String_Ptr ptr) { return optimise_dxe(std::move(ptr)); }

void Double_String_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string1_);
  write_state_string_expression(out, string2_);
  write_state_expression(out, expr_);
}

Triple_String_Expression::Triple_String_Expression(String_Ptr string1, String_Ptr string2, String_Ptr string3)
    : string1_(std::move(string1)), string2_(std::move(string2)), string3_(std::move(string3)) {}

Triple_String_Expression::Triple_String_Expression(const Triple_String_Expression& other)
    : Scalar_Operands<Triple_String_Expression, String_Expression>(other), string1_(clone_operand(other.string1_)), string2_(clone_operand(other.string2_)), string3_(clone_operand(other.string3_)) {}

String_Expression_Form Triple_String_Expression::optimise_form() const { return TRIPLE_STRING; }

String_Ptr Triple_String_Expression::optimise(String_Ptr ptr) { return optimise_tx(std::move(ptr)); }

void Triple_String_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string1_);
  write_state_string_expression(out, string2_);
  write_state_string_expression(out, string3_);
}

Single_String_Expr_Expression::Single_String_Expr_Expression(String_Ptr string, Expr_Ptr expr)
    : string_(std::move(string)), expr_(std::move(expr)) {}

Single_String_Expr_Expression::Single_String_Expr_Expression(const Single_String_Expr_Expression& other)
    : Scalar_Operands<Single_String_Expr_Expression, String_Expression>(other), string_(clone_operand(other.string_)), expr_(clone_operand(other.expr_)) {}

String_Expression_Form Single_String_Expr_Expression::optimise_form() const { return SINGLE_EXPR_STRING; }

String_Ptr Single_String_Expr_Expression::optimise(String_Ptr ptr) { return optimise_sex(std::move(ptr)); }

void Single_String_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
  write_state_expression(out, expr_);
}

String_Expr_Single_Expression::String_Expr_Single_Expression(Expr_Ptr expr, String_Ptr string)
    : expr_(std::move(expr)), string_(std::move(string)) {}

String_Expr_Single_Expression::String_Expr_Single_Expression(const String_Expr_Single_Expression& other)
    : Scalar_Operands<String_Expr_Single_Expression, String_Expression>(other), expr_(clone_operand(other.expr_)), string_(clone_operand(other.string_)) {}

String_Expression_Form String_Expr_Single_Expression::optimise_form() const { return EXPR_SINGLE_STRING; }

String_Ptr String_Expr_Single_Expression::optimise(String_Ptr ptr) { return optimise_esx(std::move(ptr)); }

void String_Expr_Single_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_string_expression(out, string_);
}

String_List_Expression::String_List_Expression(List_Ptr list)
    : list_(std::move(list)) {}

String_List_Expression::String_List_Expression(const String_List_Expression& other)
    : Scalar_Operands<String_List_Expression, String_Expression>(other), list_(clone_operand(other.list_)) {}

String_Expression_Form String_List_Expression::optimise_form() const { return LIST_STRING; }

String_Ptr String_List_Expression::optimise(String_Ptr ptr) { return optimise_lx(std::move(ptr)); }

void String_List_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
}

String_Number_List_Expression::String_Number_List_Expression(List_Ptr list, int64_t number)
    : String_List_Expression(std::move(list)), number_(number) {}

String_Expression_Form String_Number_List_Expression::optimise_form() const { return NUMBER_LIST_STRING; }

String_Ptr String_Number_List_Expression::optimise(String_Ptr ptr) { return optimise_nlx(std::move(ptr)); }

void String_Number_List_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_list_expression(out, list_);
}

String_List_Single_Expression::String_List_Single_Expression(List_Ptr list, String_Ptr string)
    : list_(std::move(list)), string_(std::move(string)) {}

String_List_Single_Expression::String_List_Single_Expression(const String_List_Single_Expression& other)
    : Scalar_Operands<String_List_Single_Expression, String_Expression>(other), list_(clone_operand(other.list_)), string_(clone_operand(other.string_)) {}

String_Expression_Form String_List_Single_Expression::optimise_form() const { return LIST_SINGLE_STRING; }

String_Ptr String_List_Single_Expression::optimise(String_Ptr ptr) { return optimise_lsx(std::move(ptr)); }

void String_List_Single_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_string_expression(out, string_);
}

String_List_Double_Expression::String_List_Double_Expression(List_Ptr list, String_Ptr string1, String_Ptr string2)
    : list_(std::move(list)), string1_(std::move(string1)), string2_(std::move(string2)) {}

String_List_Double_Expression::String_List_Double_Expression(const String_List_Double_Expression& other)
    : Scalar_Operands<String_List_Double_Expression, String_Expression>(other), list_(clone_operand(other.list_)), string1_(clone_operand(other.string1_)), string2_(clone_operand(other.string2_)) {}

String_Expression_Form String_List_Double_Expression::optimise_form() const { return LIST_DOUBLE_STRING; }

String_Ptr String_List_Double_Expression::optimise(String_Ptr ptr) { return optimise_dlx(std::move(ptr)); }

void String_List_Double_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_string_expression(out, string1_);
  write_state_string_expression(out, string2_);
}

Single_String_List_Expr_Expression::Single_String_List_Expr_Expression(String_Ptr string, List_Ptr list, Expr_Ptr expr)
    : string_(std::move(string)), list_(std::move(list)), expr_(std::move(expr)) {}

Single_String_List_Expr_Expression::Single_String_List_Expr_Expression(const Single_String_List_Expr_Expression& other)
    : Scalar_Operands<Single_String_List_Expr_Expression, String_Expression>(other), string_(clone_operand(other.string_)), list_(clone_operand(other.list_)), expr_(clone_operand(other.expr_)) {}

String_Expression_Form Single_String_List_Expr_Expression::optimise_form() const { return SINGLE_LIST_EXPR_STRING; }

String_Ptr Single_String_List_Expr_Expression::optimise(String_Ptr ptr) { return optimise_slex(std::move(ptr)); }

void Single_String_List_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
  write_state_list_expression(out, list_);
  write_state_expression(out, expr_);
}

String_Expr_Double_Expression::String_Expr_Double_Expression(Expr_Ptr expr, String_Ptr string1, String_Ptr string2)
    : expr_(std::move(expr)), string1_(std::move(string1)), string2_(std::move(string2)) {}

String_Expr_Double_Expression::String_Expr_Double_Expression(const String_Expr_Double_Expression& other)
    : Scalar_Operands<String_Expr_Double_Expression, String_Expression>(other), expr_(clone_operand(other.expr_)), string1_(clone_operand(other.string1_)), string2_(clone_operand(other.string2_)) {}

String_Expression_Form String_Expr_Double_Expression::optimise_form() const { return EXPR_DOUBLE_STRING; }

String_Ptr String_Expr_Double_Expression::optimise(String_Ptr ptr) { return optimise_dex(std::move(ptr)); }

void String_Expr_Double_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_string_expression(out, string1_);
  write_state_string_expression(out, string2_);
}

String_Expr_Expr_Single_Expression::String_Expr_Expr_Single_Expression(Expr_Ptr expr1, Expr_Ptr expr2, String_Ptr string)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)), string_(std::move(string)) {}

String_Expr_Expr_Single_Expression::String_Expr_Expr_Single_Expression(const String_Expr_Expr_Single_Expression& other)
    : Scalar_Operands<String_Expr_Expr_Single_Expression, String_Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), string_(clone_operand(other.string_)) {}

String_Expression_Form String_Expr_Expr_Single_Expression::optimise_form() const { return EXPR_EXPR_SINGLE_STRING; }

String_Ptr String_Expr_Expr_Single_Expression::optimise(String_Ptr ptr) { return optimise_eesx(std::move(ptr)); }

void String_Expr_Expr_Single_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_string_expression(out, string_);
}

String_Single_Expr_Expr_Expression::String_Single_Expr_Expr_Expression(String_Ptr string, Expr_Ptr expr1, Expr_Ptr expr2)
    : string_(std::move(string)), expr1_(std::move(expr1)), expr2_(std::move(expr2)) {}

String_Single_Expr_Expr_Expression::String_Single_Expr_Expr_Expression(const String_Single_Expr_Expr_Expression& other)
    : Scalar_Operands<String_Single_Expr_Expr_Expression, String_Expression>(other), string_(clone_operand(other.string_)), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)) {}

String_Expression_Form String_Single_Expr_Expr_Expression::optimise_form() const { return SINGLE_EXPR_EXPR_STRING; }

String_Ptr String_Single_Expr_Expr_Expression::optimise(String_Ptr ptr) { return optimise_seex(std::move(ptr)); }

void String_Single_Expr_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

String_Value_Real_Expression::String_Value_Real_Expression(Real_Ptr real)
    : real_(std::move(real)) {}

String_Value_Real_Expression::String_Value_Real_Expression(const String_Value_Real_Expression& other)
    : Scalar_Operands<String_Value_Real_Expression, String_Expression>(other), real_(clone_operand(other.real_)) {}

String_Expression_Form String_Value_Real_Expression::optimise_form() const { return REAL_STRING; }

String_Ptr String_Value_Real_Expression::optimise(String_Ptr ptr) { return optimise_rx(std::move(ptr)); }

void String_Value_Real_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
}

Number_Multi_String_Expression::Number_Multi_String_Expression(std::vector<String_Ptr> strings, int64_t number)
    : strings_(std::move(strings)), number_(number) {}

Number_Multi_String_Expression::Number_Multi_String_Expression(const Number_Multi_String_Expression& other)
    : Scalar_Operands<Number_Multi_String_Expression, String_Expression>(other), strings_(clone_operands(other.strings_)), number_(other.number_) {}

String_Expression_Form Number_Multi_String_Expression::optimise_form() const { return NUMBER_MULTI_STRING_EXPRESSION; }

String_Ptr Number_Multi_String_Expression::optimise(String_Ptr ptr) { return optimise_nvx(std::move(ptr)); }

void Number_Multi_String_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, static_cast<int64_t>(strings_.size()));
  for (const auto& operand : strings_) write_state_string_expression(out, operand);
}

Expr_Multi_String_Expression::Expr_Multi_String_Expression(Expr_Ptr expr, std::vector<String_Ptr> strings)
    : expr_(std::move(expr)), strings_(std::move(strings)) {}

Expr_Multi_String_Expression::Expr_Multi_String_Expression(const Expr_Multi_String_Expression& other)
    : Scalar_Operands<Expr_Multi_String_Expression, String_Expression>(other), expr_(clone_operand(other.expr_)), strings_(clone_operands(other.strings_)) {}

String_Expression_Form Expr_Multi_String_Expression::optimise_form() const { return EXPR_MULTI_STRING_EXPRESSION; }

String_Ptr Expr_Multi_String_Expression::optimise(String_Ptr ptr) { return optimise_evx(std::move(ptr)); }

void Expr_Multi_String_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_integer(out, static_cast<int64_t>(strings_.size()));
  for (const auto& operand : strings_) write_state_string_expression(out, operand);
}

Multi_Digit_Single_String_Expression::Multi_Digit_Single_String_Expression(String_Ptr string, std::vector<uint64_t> digits)
    : Single_String_Expression(std::move(string)), digits_(std::move(digits)) {}

String_Expression_Form Multi_Digit_Single_String_Expression::optimise_form() const { return MULTI_DIGIT_SINGLE_STRING_EXPRESSION; }

String_Ptr Multi_Digit_Single_String_Expression::optimise(String_Ptr ptr) { return optimise_vxx(std::move(ptr)); }

void Multi_Digit_Single_String_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_string_expression(out, string_);
}

Digit_Arguments_String_Expression::Digit_Arguments_String_Expression(Any_Expression_Vector arguments, uint64_t digit)
    : arguments_(std::move(arguments)), digit_(digit) {}

Digit_Arguments_String_Expression::Digit_Arguments_String_Expression(const Digit_Arguments_String_Expression& other)
    : Scalar_Operands<Digit_Arguments_String_Expression, String_Null_Expression>(other), arguments_(clone_arguments(other.arguments_)), digit_(other.digit_) {}

String_Expression_Form Digit_Arguments_String_Expression::optimise_form() const { return DIGIT_ARGUMENTS_STRING_EXPRESSION; }

String_Ptr Digit_Arguments_String_Expression::optimise(String_Ptr ptr) { return optimise_zas(std::move(ptr)); }

void Digit_Arguments_String_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, static_cast<int64_t>(arguments_.size()));
  for (const Any_Expression& argument : arguments_) write_state_any_expression(out, argument);
}
