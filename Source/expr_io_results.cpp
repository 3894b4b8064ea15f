// The writers of the results collected so far: twenty-five classes that differ only in their
// name, operands and property bits, written once over the row of the register.
#include <ostream>
#include <type_traits>
#include <vector>

#include "expr_io.h"
#include "output_streams.h"
#include "standin_results_writers.h"

namespace {

constexpr int QUANTILE_ROW = 59;
constexpr int CORRELATION_ROW = 65;

template <class Base, class Self, class F>
void each_operand(Self& self, F f) {
  if constexpr (!std::is_same_v<Base, Null_Expression>) Base::visit_operands(self, f);
}

}  // namespace

template <int Row, class Base>
int64_t Results_Writer<Row, Base>::evaluate() {
  begin_output(true);
  std::vector<int64_t> operands;
  each_operand<Base>(*this, [&](auto& operand) { operands.push_back(operand->evaluate()); });
  return print_results_section(state_name, operands);
}

template <int Row, class Base>
int64_t Results_Writer<Row, Base>::evaluate_exact(int64_t&, int64_t&) {
  refuse_in_exact_mode(state_name);
}

template <int Row, class Base>
int64_t Results_Writer<Row, Base>::count_outcomes(int64_t&, bool) {
  refuse_in_exact_mode(state_name);
}

template <int Row, class Base>
Property_Word Results_Writer<Row, Base>::flags() const {
  Property_Word word = Base::flags() | 0x210 | not_exact_flag();
  if constexpr (Row == QUANTILE_ROW) word |= FLAG_MAY_FAIL;
  if constexpr (Row == CORRELATION_ROW)
    if (this->expr_->lower_bound() <= 0) word |= FLAG_MAY_FAIL;
  return word;
}

template <int Row, class Base>
Property_Word Results_Writer<Row, Base>::static_flags() const {
  const bool may_fail = Row == QUANTILE_ROW || Row == CORRELATION_ROW;
  return Base::static_flags() | (may_fail ? 0x230 : 0x210) | not_exact_flag();
}

template <int Row, class Base>
std::ostream& Results_Writer<Row, Base>::print(std::ostream& out) const {
  out << state_name << "(";
  const char* separator = "";
  each_operand<Base>(*this, [&](const auto& operand) {
    out << separator;
    operand->print(out);
    separator = ",";
  });
  return out << ")";
}

template class Results_Writer<51, Null_Expression>;
template class Results_Writer<52, Single_Expression>;
template class Results_Writer<53, Single_Expression>;
template class Results_Writer<54, Single_Expression>;
template class Results_Writer<55, Null_Expression>;
template class Results_Writer<56, Single_Expression>;
template class Results_Writer<57, Single_Expression>;
template class Results_Writer<58, Single_Expression>;
template class Results_Writer<59, Single_Expression>;
template class Results_Writer<60, Single_Expression>;
template class Results_Writer<61, Double_Expression>;
template class Results_Writer<62, Null_Expression>;
template class Results_Writer<63, Null_Expression>;
template class Results_Writer<64, Null_Expression>;
template class Results_Writer<65, Single_Expression>;
template class Results_Writer<66, Single_Expression>;
template class Results_Writer<67, Single_Expression>;
template class Results_Writer<68, Single_Expression>;
template class Results_Writer<69, Single_Expression>;
template class Results_Writer<70, Single_Expression>;
template class Results_Writer<71, Null_Expression>;
template class Results_Writer<72, Single_Expression>;
template class Results_Writer<73, Single_Expression>;
template class Results_Writer<74, Single_Expression>;
template class Results_Writer<75, Single_Expression>;
