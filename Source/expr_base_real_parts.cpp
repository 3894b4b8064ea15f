// Constructors, forms, optimiser entries and state parts of the real-valued shape bases.
#include "expr_base_real.h"

#include "expr_base_generic.h"
#include "optimise_entries.h"

template class Scalar_Operands<Single_Real_Expression, Real_Expression>;
template class Scalar_Operands<Double_Real_Expression, Real_Expression>;
template class Scalar_Operands<Triple_Real_Expression, Real_Expression>;
template class Scalar_Operands<Multi_Real_Expression, Real_Expression>;
template class Scalar_Operands<Expr_Multi_Real_Expression, Multi_Real_Expression>;
template class Scalar_Operands<Real_Expr_Value_Expression, Real_Expression>;
template class Scalar_Operands<Real_Double_Expr_Value_Expression, Real_Expression>;
template class Scalar_Operands<Double_Expr_Real_Value_Expression, Real_Expression>;
template class Scalar_Operands<Expr_Mixed_Real_Expression, Real_Expression>;
template class Scalar_Operands<Real_Mixed_Real_Expression, Real_Expression>;
template class Scalar_Operands<Real_Triple_Expr_Real_Expression, Real_Expression>;
template class Scalar_Operands<Expr_Double_Real_Expression, Real_Expression>;
template class Scalar_Operands<Expr_Real_Expr_Expression, Real_Expression>;
template class Scalar_Operands<List_Expr_Real_Expression, Real_Expression>;
template class Scalar_Operands<List_Real_Expression, Real_Expression>;
template class Scalar_Operands<Double_List_Real_Expression, Real_Expression>;
template class Scalar_Operands<Double_List_Expr_Real_Expression, Real_Expression>;
template class Scalar_Operands<String_Real_Expression, Real_Expression>;
template class Scalar_Operands<String_Expr_Real_Expression, Real_Expression>;
template class Scalar_Operands<Digit_Arguments_Real_Expression, Real_Null_Expression>;

Real_Digit_Expression::Real_Digit_Expression(uint64_t digit)
    : digit_(digit) {}

Real_Expression_Form Real_Digit_Expression::optimise_form() const { return DIGIT_REAL_EXPRESSION; }

void Real_Digit_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
}

Real_Multi_Digit_Expression::Real_Multi_Digit_Expression(std::vector<uint64_t> digits)
    : digits_(std::move(digits)) {}

Real_Expression_Form Real_Multi_Digit_Expression::optimise_form() const { return MULTI_DIGIT_REAL_EXPRESSION; }

void Real_Multi_Digit_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
}

Real_Number_Expression::Real_Number_Expression(double number)
    : number_(number) {}

Real_Expression_Form Real_Number_Expression::optimise_form() const { return NUMBER_REAL_EXPRESSION; }

void Real_Number_Expression::write_parts(std::ostream& out) const {
  write_state_real(out, number_);
}

Real_Digit_Number_Expression::Real_Digit_Number_Expression(uint64_t digit, double number)
    : Real_Digit_Expression(digit), number_(number) {}

Real_Expression_Form Real_Digit_Number_Expression::optimise_form() const { return DIGIT_NUMBER_REAL_EXPRESSION; }

void Real_Digit_Number_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_real(out, number_);
}

Real_Multi_Digit_Number_Expression::Real_Multi_Digit_Number_Expression(std::vector<uint64_t> digits, double number)
    : Real_Multi_Digit_Expression(std::move(digits)), number_(number) {}

Real_Expression_Form Real_Multi_Digit_Number_Expression::optimise_form() const { return MULTI_DIGIT_NUMBER_REAL_EXPRESSION; }

void Real_Multi_Digit_Number_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_real(out, number_);
}

Single_Real_Expression::Single_Real_Expression(Real_Ptr real)
    : real_(std::move(real)) {}

Single_Real_Expression::Single_Real_Expression(const Single_Real_Expression& other)
    : Scalar_Operands<Single_Real_Expression, Real_Expression>(other), real_(clone_operand(other.real_)) {}

Real_Expression_Form Single_Real_Expression::optimise_form() const { return SINGLE_REAL_EXPRESSION; }

Real_Ptr Single_Real_Expression::optimise(Real_Ptr ptr) { return optimise_sr(std::move(ptr)); }

void Single_Real_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
}

Digit_Single_Real_Expression::Digit_Single_Real_Expression(Real_Ptr real, uint64_t digit)
    : Single_Real_Expression(std::move(real)), digit_(digit) {}

Real_Expression_Form Digit_Single_Real_Expression::optimise_form() const { return DIGIT_SINGLE_REAL_EXPRESSION; }

Real_Ptr Digit_Single_Real_Expression::optimise(Real_Ptr ptr) { return optimise_szr(std::move(ptr)); }

void Digit_Single_Real_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_real_expression(out, real_);
}

Number_Single_Real_Expression::Number_Single_Real_Expression(Real_Ptr real, int64_t number)
    : Single_Real_Expression(std::move(real)), number_(number) {}

Real_Expression_Form Number_Single_Real_Expression::optimise_form() const { return NUMBER_SINGLE_REAL_EXPRESSION; }

Real_Ptr Number_Single_Real_Expression::optimise(Real_Ptr ptr) { return optimise_snr(std::move(ptr)); }

void Number_Single_Real_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_real_expression(out, real_);
}

Double_Real_Expression::Double_Real_Expression(Real_Ptr real1, Real_Ptr real2)
    : real1_(std::move(real1)), real2_(std::move(real2)) {}

Double_Real_Expression::Double_Real_Expression(const Double_Real_Expression& other)
    : Scalar_Operands<Double_Real_Expression, Real_Expression>(other), real1_(clone_operand(other.real1_)), real2_(clone_operand(other.real2_)) {}

Real_Expression_Form Double_Real_Expression::optimise_form() const { return DOUBLE_REAL_EXPRESSION; }

Real_Ptr Double_Real_Expression::optimise(Real_Ptr ptr) { return optimise_dr(std::move(ptr)); }

void Double_Real_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real1_);
  write_state_real_expression(out, real2_);
}

Triple_Real_Expression::Triple_Real_Expression(Real_Ptr real1, Real_Ptr real2, Real_Ptr real3)
    : real1_(std::move(real1)), real2_(std::move(real2)), real3_(std::move(real3)) {}

Triple_Real_Expression::Triple_Real_Expression(const Triple_Real_Expression& other)
    : Scalar_Operands<Triple_Real_Expression, Real_Expression>(other), real1_(clone_operand(other.real1_)), real2_(clone_operand(other.real2_)), real3_(clone_operand(other.real3_)) {}

Real_Expression_Form Triple_Real_Expression::optimise_form() const { return TRIPLE_REAL_EXPRESSION; }

Real_Ptr Triple_Real_Expression::optimise(Real_Ptr ptr) { return optimise_tr(std::move(ptr)); }

void Triple_Real_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real1_);
  write_state_real_expression(out, real2_);
  write_state_real_expression(out, real3_);
}

Multi_Real_Expression::Multi_Real_Expression(std::vector<Real_Ptr> reals)
    : reals_(std::move(reals)) {}

Multi_Real_Expression::Multi_Real_Expression(const Multi_Real_Expression& other)
    : Scalar_Operands<Multi_Real_Expression, Real_Expression>(other), reals_(clone_operands(other.reals_)) {}

Real_Expression_Form Multi_Real_Expression::optimise_form() const { return MULTI_REAL_EXPRESSION; }

Real_Ptr Multi_Real_Expression::optimise(Real_Ptr ptr) { return optimise_vr(std::move(ptr)); }

void Multi_Real_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(reals_.size()));
  for (const auto& operand : reals_) write_state_real_expression(out, operand);
}

Number_Multi_Real_Expression::Number_Multi_Real_Expression(std::vector<Real_Ptr> reals, int64_t number)
    : Multi_Real_Expression(std::move(reals)), number_(number) {}

Real_Expression_Form Number_Multi_Real_Expression::optimise_form() const { return NUMBER_MULTI_REAL_EXPRESSION; }

Real_Ptr Number_Multi_Real_Expression::optimise(Real_Ptr ptr) { return optimise_nvr(std::move(ptr)); }

void Number_Multi_Real_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, number_);
  write_state_integer(out, static_cast<int64_t>(reals_.size()));
  for (const auto& operand : reals_) write_state_real_expression(out, operand);
}

Expr_Multi_Real_Expression::Expr_Multi_Real_Expression(Expr_Ptr expr, std::vector<Real_Ptr> reals)
    : Scalar_Operands<Expr_Multi_Real_Expression, Multi_Real_Expression>(std::move(reals)), expr_(std::move(expr)) {}

Expr_Multi_Real_Expression::Expr_Multi_Real_Expression(const Expr_Multi_Real_Expression& other)
    : Scalar_Operands<Expr_Multi_Real_Expression, Multi_Real_Expression>(other), expr_(clone_operand(other.expr_)) {}

Real_Expression_Form Expr_Multi_Real_Expression::optimise_form() const { return EXPR_MULTI_REAL_EXPRESSION; }

Real_Ptr Expr_Multi_Real_Expression::optimise(Real_Ptr ptr) { return optimise_elr(std::move(ptr)); }

void Expr_Multi_Real_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_integer(out, static_cast<int64_t>(reals_.size()));
  for (const auto& operand : reals_) write_state_real_expression(out, operand);
}

Real_Expr_Value_Expression::Real_Expr_Value_Expression(Expr_Ptr expr)
    : expr_(std::move(expr)) {}

Real_Expr_Value_Expression::Real_Expr_Value_Expression(const Real_Expr_Value_Expression& other)
    : Scalar_Operands<Real_Expr_Value_Expression, Real_Expression>(other), expr_(clone_operand(other.expr_)) {}

Real_Expression_Form Real_Expr_Value_Expression::optimise_form() const { return REAL_EXPR_VALUE_EXPRESSION; }

Real_Ptr Real_Expr_Value_Expression::optimise(Real_Ptr ptr) { return optimise_rer(std::move(ptr)); }

void Real_Expr_Value_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
}

Real_Double_Expr_Value_Expression::Real_Double_Expr_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)) {}

Real_Double_Expr_Value_Expression::Real_Double_Expr_Value_Expression(const Real_Double_Expr_Value_Expression& other)
    : Scalar_Operands<Real_Double_Expr_Value_Expression, Real_Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)) {}

Real_Expression_Form Real_Double_Expr_Value_Expression::optimise_form() const { return REAL_DOUBLE_EXPR_VALUE_EXPRESSION; }

Real_Ptr Real_Double_Expr_Value_Expression::optimise(Real_Ptr ptr) { return optimise_reer(std::move(ptr)); }

void Real_Double_Expr_Value_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
}

Double_Expr_Real_Value_Expression::Double_Expr_Real_Value_Expression(Expr_Ptr expr1, Expr_Ptr expr2, Real_Ptr real)
    : expr1_(std::move(expr1)), expr2_(std::move(expr2)), real_(std::move(real)) {}

Double_Expr_Real_Value_Expression::Double_Expr_Real_Value_Expression(const Double_Expr_Real_Value_Expression& other)
    : Scalar_Operands<Double_Expr_Real_Value_Expression, Real_Expression>(other), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), real_(clone_operand(other.real_)) {}

Real_Expression_Form Double_Expr_Real_Value_Expression::optimise_form() const { return DOUBLE_EXPR_REAL_VALUE_EXPRESSION; }

Real_Ptr Double_Expr_Real_Value_Expression::optimise(Real_Ptr ptr) { return optimise_eerr(std::move(ptr)); }

void Double_Expr_Real_Value_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_real_expression(out, real_);
}

Expr_Mixed_Real_Expression::Expr_Mixed_Real_Expression(Expr_Ptr expr, Real_Ptr real)
    : expr_(std::move(expr)), real_(std::move(real)) {}

Expr_Mixed_Real_Expression::Expr_Mixed_Real_Expression(const Expr_Mixed_Real_Expression& other)
    : Scalar_Operands<Expr_Mixed_Real_Expression, Real_Expression>(other), expr_(clone_operand(other.expr_)), real_(clone_operand(other.real_)) {}

Real_Expression_Form Expr_Mixed_Real_Expression::optimise_form() const { return EXPR_MIXED_REAL_EXPRESSION; }

Real_Ptr Expr_Mixed_Real_Expression::optimise(Real_Ptr ptr) { return optimise_ermr(std::move(ptr)); }

void Expr_Mixed_Real_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_real_expression(out, real_);
}

Real_Mixed_Real_Expression::Real_Mixed_Real_Expression(Real_Ptr real, Expr_Ptr expr)
    : real_(std::move(real)), expr_(std::move(expr)) {}

Real_Mixed_Real_Expression::Real_Mixed_Real_Expression(const Real_Mixed_Real_Expression& other)
    : Scalar_Operands<Real_Mixed_Real_Expression, Real_Expression>(other), real_(clone_operand(other.real_)), expr_(clone_operand(other.expr_)) {}

Real_Expression_Form Real_Mixed_Real_Expression::optimise_form() const { return REAL_MIXED_REAL_EXPRESSION; }

Real_Ptr Real_Mixed_Real_Expression::optimise(Real_Ptr ptr) { return optimise_remr(std::move(ptr)); }

void Real_Mixed_Real_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
  write_state_expression(out, expr_);
}

Real_Triple_Expr_Real_Expression::Real_Triple_Expr_Real_Expression(Real_Ptr real, Expr_Ptr expr1, Expr_Ptr expr2, Expr_Ptr expr3)
    : real_(std::move(real)), expr1_(std::move(expr1)), expr2_(std::move(expr2)), expr3_(std::move(expr3)) {}

Real_Triple_Expr_Real_Expression::Real_Triple_Expr_Real_Expression(const Real_Triple_Expr_Real_Expression& other)
    : Scalar_Operands<Real_Triple_Expr_Real_Expression, Real_Expression>(other), real_(clone_operand(other.real_)), expr1_(clone_operand(other.expr1_)), expr2_(clone_operand(other.expr2_)), expr3_(clone_operand(other.expr3_)) {}

Real_Expression_Form Real_Triple_Expr_Real_Expression::optimise_form() const { return REAL_TRIPLE_EXPR_REAL_EXPRESSION; }

Real_Ptr Real_Triple_Expr_Real_Expression::optimise(Real_Ptr ptr) { return optimise_rter(std::move(ptr)); }

void Real_Triple_Expr_Real_Expression::write_parts(std::ostream& out) const {
  write_state_real_expression(out, real_);
  write_state_expression(out, expr1_);
  write_state_expression(out, expr2_);
  write_state_expression(out, expr3_);
}

Expr_Double_Real_Expression::Expr_Double_Real_Expression(Expr_Ptr expr, Real_Ptr real1, Real_Ptr real2)
    : expr_(std::move(expr)), real1_(std::move(real1)), real2_(std::move(real2)) {}

Expr_Double_Real_Expression::Expr_Double_Real_Expression(const Expr_Double_Real_Expression& other)
    : Scalar_Operands<Expr_Double_Real_Expression, Real_Expression>(other), expr_(clone_operand(other.expr_)), real1_(clone_operand(other.real1_)), real2_(clone_operand(other.real2_)) {}

Real_Expression_Form Expr_Double_Real_Expression::optimise_form() const { return EXPR_DOUBLE_REAL_EXPRESSION; }

Real_Ptr Expr_Double_Real_Expression::optimise(Real_Ptr ptr) { return optimise_edr(std::move(ptr)); }

void Expr_Double_Real_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr_);
  write_state_real_expression(out, real1_);
  write_state_real_expression(out, real2_);
}

Expr_Real_Expr_Expression::Expr_Real_Expr_Expression(Expr_Ptr expr1, Real_Ptr real, Expr_Ptr expr2)
    : expr1_(std::move(expr1)), real_(std::move(real)), expr2_(std::move(expr2)) {}

Expr_Real_Expr_Expression::Expr_Real_Expr_Expression(const Expr_Real_Expr_Expression& other)
    : Scalar_Operands<Expr_Real_Expr_Expression, Real_Expression>(other), expr1_(clone_operand(other.expr1_)), real_(clone_operand(other.real_)), expr2_(clone_operand(other.expr2_)) {}

Real_Expression_Form Expr_Real_Expr_Expression::optimise_form() const { return EXPR_REAL_EXPR_EXPRESSION; }

Real_Ptr Expr_Real_Expr_Expression::optimise(Real_Ptr ptr) { return optimise_erer(std::move(ptr)); }

void Expr_Real_Expr_Expression::write_parts(std::ostream& out) const {
  write_state_expression(out, expr1_);
  write_state_real_expression(out, real_);
  write_state_expression(out, expr2_);
}

List_Expr_Real_Expression::List_Expr_Real_Expression(List_Ptr list, Real_Ptr real)
    : list_(std::move(list)), real_(std::move(real)) {}

List_Expr_Real_Expression::List_Expr_Real_Expression(const List_Expr_Real_Expression& other)
    : Scalar_Operands<List_Expr_Real_Expression, Real_Expression>(other), list_(clone_operand(other.list_)), real_(clone_operand(other.real_)) {}

Real_Expression_Form List_Expr_Real_Expression::optimise_form() const { return LIST_EXPR_REAL_EXPRESSION; }

Real_Ptr List_Expr_Real_Expression::optimise(Real_Ptr ptr) { return optimise_lrr(std::move(ptr)); }

void List_Expr_Real_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
  write_state_real_expression(out, real_);
}

List_Real_Expression::List_Real_Expression(List_Ptr list)
    : list_(std::move(list)) {}

List_Real_Expression::List_Real_Expression(const List_Real_Expression& other)
    : Scalar_Operands<List_Real_Expression, Real_Expression>(other), list_(clone_operand(other.list_)) {}

Real_Expression_Form List_Real_Expression::optimise_form() const { return LIST_REAL_EXPRESSION; }

Real_Ptr List_Real_Expression::optimise(Real_Ptr ptr) { return optimise_lr(std::move(ptr)); }

void List_Real_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list_);
}

Double_List_Real_Expression::Double_List_Real_Expression(List_Ptr list1, List_Ptr list2)
    : list1_(std::move(list1)), list2_(std::move(list2)) {}

Double_List_Real_Expression::Double_List_Real_Expression(const Double_List_Real_Expression& other)
    : Scalar_Operands<Double_List_Real_Expression, Real_Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)) {}

Real_Expression_Form Double_List_Real_Expression::optimise_form() const { return DOUBLE_LIST_REAL_EXPRESSION; }

Real_Ptr Double_List_Real_Expression::optimise(Real_Ptr ptr) { return optimise_llr(std::move(ptr)); }

void Double_List_Real_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
}

Double_List_Expr_Real_Expression::Double_List_Expr_Real_Expression(List_Ptr list1, List_Ptr list2, Expr_Ptr expr)
    : list1_(std::move(list1)), list2_(std::move(list2)), expr_(std::move(expr)) {}

Double_List_Expr_Real_Expression::Double_List_Expr_Real_Expression(const Double_List_Expr_Real_Expression& other)
    : Scalar_Operands<Double_List_Expr_Real_Expression, Real_Expression>(other), list1_(clone_operand(other.list1_)), list2_(clone_operand(other.list2_)), expr_(clone_operand(other.expr_)) {}

Real_Expression_Form Double_List_Expr_Real_Expression::optimise_form() const { return DOUBLE_LIST_EXPR_REAL_EXPRESSION; }

Real_Ptr Double_List_Expr_Real_Expression::optimise(Real_Ptr ptr) { return optimise_ller(std::move(ptr)); }

void Double_List_Expr_Real_Expression::write_parts(std::ostream& out) const {
  write_state_list_expression(out, list1_);
  write_state_list_expression(out, list2_);
  write_state_expression(out, expr_);
}

String_Real_Expression::String_Real_Expression(String_Ptr string)
    : string_(std::move(string)) {}

String_Real_Expression::String_Real_Expression(const String_Real_Expression& other)
    : Scalar_Operands<String_Real_Expression, Real_Expression>(other), string_(clone_operand(other.string_)) {}

Real_Expression_Form String_Real_Expression::optimise_form() const { return STRING_REAL_EXPRESSION; }

Real_Ptr String_Real_Expression::optimise(Real_Ptr ptr) { return optimise_xr(std::move(ptr)); }

void String_Real_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
}

String_Expr_Real_Expression::String_Expr_Real_Expression(String_Ptr string, Real_Ptr real)
    : string_(std::move(string)), real_(std::move(real)) {}

String_Expr_Real_Expression::String_Expr_Real_Expression(const String_Expr_Real_Expression& other)
    : Scalar_Operands<String_Expr_Real_Expression, Real_Expression>(other), string_(clone_operand(other.string_)), real_(clone_operand(other.real_)) {}

Real_Expression_Form String_Expr_Real_Expression::optimise_form() const { return STRING_EXPR_REAL_EXPRESSION; }

Real_Ptr String_Expr_Real_Expression::optimise(Real_Ptr ptr) { return optimise_xrr(std::move(ptr)); }

void String_Expr_Real_Expression::write_parts(std::ostream& out) const {
  write_state_string_expression(out, string_);
  write_state_real_expression(out, real_);
}

Multi_Digit_Single_Real_Expression::Multi_Digit_Single_Real_Expression(Real_Ptr real, std::vector<uint64_t> digits)
    : Single_Real_Expression(std::move(real)), digits_(std::move(digits)) {}

Real_Expression_Form Multi_Digit_Single_Real_Expression::optimise_form() const { return MULTI_DIGIT_SINGLE_REAL_EXPRESSION; }

Real_Ptr Multi_Digit_Single_Real_Expression::optimise(Real_Ptr ptr) { return optimise_vrr(std::move(ptr)); }

void Multi_Digit_Single_Real_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_real_expression(out, real_);
}

Multi_Digit_Expr_Real_Expression::Multi_Digit_Expr_Real_Expression(Expr_Ptr expr, std::vector<uint64_t> digits)
    : Real_Expr_Value_Expression(std::move(expr)), digits_(std::move(digits)) {}

Real_Expression_Form Multi_Digit_Expr_Real_Expression::optimise_form() const { return MULTI_DIGIT_EXPR_REAL_EXPRESSION; }

Real_Ptr Multi_Digit_Expr_Real_Expression::optimise(Real_Ptr ptr) { return optimise_ver(std::move(ptr)); }

void Multi_Digit_Expr_Real_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_expression(out, expr_);
}

Multi_Digit_Mixed_Real_Expression::Multi_Digit_Mixed_Real_Expression(Expr_Ptr expr, Real_Ptr real, std::vector<uint64_t> digits)
    : Expr_Mixed_Real_Expression(std::move(expr), std::move(real)), digits_(std::move(digits)) {}

Real_Expression_Form Multi_Digit_Mixed_Real_Expression::optimise_form() const { return MULTI_DIGIT_MIXED_REAL_EXPRESSION; }

Real_Ptr Multi_Digit_Mixed_Real_Expression::optimise(Real_Ptr ptr) { return optimise_vmr(std::move(ptr)); }

void Multi_Digit_Mixed_Real_Expression::write_parts(std::ostream& out) const {
  write_state_integer(out, static_cast<int64_t>(digits_.size()));
  for (const uint64_t digit : digits_) write_state_unsigned(out, digit);
  write_state_expression(out, expr_);
  write_state_real_expression(out, real_);
}

Digit_Arguments_Real_Expression::Digit_Arguments_Real_Expression(Any_Expression_Vector arguments, uint64_t digit)
    : arguments_(std::move(arguments)), digit_(digit) {}

Digit_Arguments_Real_Expression::Digit_Arguments_Real_Expression(const Digit_Arguments_Real_Expression& other)
    : Scalar_Operands<Digit_Arguments_Real_Expression, Real_Null_Expression>(other), arguments_(clone_arguments(other.arguments_)), digit_(other.digit_) {}

Real_Expression_Form Digit_Arguments_Real_Expression::optimise_form() const { return DIGIT_ARGUMENTS_REAL_EXPRESSION; }

Real_Ptr Digit_Arguments_Real_Expression::optimise(Real_Ptr ptr) { return optimise_zar(std::move(ptr)); }

void Digit_Arguments_Real_Expression::write_parts(std::ostream& out) const {
  write_state_unsigned(out, digit_);
  write_state_integer(out, static_cast<int64_t>(arguments_.size()));
  for (const Any_Expression& argument : arguments_) write_state_any_expression(out, argument);
}
