// The statistical formulas, written once over the rows of their table.
#include "expr_statistics_formulas.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "expr_io.h"
#include "expr_statistics_print.h"
#include "real_arithmetic.h"
#include "state.h"
#include "statistics.h"

namespace {

using Wide_Count = __int128;  // holds any sum of 64-bit counts of a list

constexpr Property_Word FORMULA_MAY_FAIL = 0x20;
const char* const FORMULA_INVALID = "Invalid distribution.";

// When the may-fail mark joins the operands' words: never, always, or (in flags) only when a
// numeric operand can be negative; static_flags then always adds it.
enum class Formula_Fails : uint8_t { never, always, on_negative_operand };

struct Statistics_Formula_Row {
  double lower;  // REAL_BOUND stands for the root's unbounded default
  double upper;
  Formula_Fails fails;
};

constexpr Statistics_Formula_Row statistics_formula_rows[8] = {
    {0, 0.3989422804014327, Formula_Fails::never},        // gauss_pdf
    {0, 1, Formula_Fails::never},                         // gauss_cdf
    {-REAL_BOUND, REAL_BOUND, Formula_Fails::always},     // gauss_inv_cdf
    {0, 1, Formula_Fails::on_negative_operand},           // chi_cdf
    {-REAL_BOUND, REAL_BOUND, Formula_Fails::always},     // binom_conf_bound
    {0, REAL_BOUND, Formula_Fails::on_negative_operand},  // chi_sum
    {0, REAL_BOUND, Formula_Fails::always},               // chi_xsum
    {0, 1, Formula_Fails::always},                        // ks_test
};

// The operands' values in written order, each kind counted on its own.
struct Formula_Values {
  double real = 0;
  int64_t integers[3] = {0, 0, 0};
  size_t integer_count = 0;
  size_t list_count = 0;
};

template <bool Exact>
struct Formula_Operand_Reader {
  Formula_Values& values;
  std::vector<int64_t>* scratch;
  int64_t* iteration;
  int64_t* number;

  void operator()(const Expr_Ptr& operand) {
    values.integers[values.integer_count++] =
        Exact ? operand->evaluate_exact(*iteration, *number) : operand->evaluate();
  }
  void operator()(const Real_Ptr& operand) {
    values.real = Exact ? operand->evaluate_exact(*iteration, *number) : operand->evaluate();
  }
  // The first list is read whole; the second gives as many elements as the first has.
  void operator()(const List_Ptr& operand) {
    std::vector<int64_t>& out = scratch[values.list_count];
    const size_t n = values.list_count == 0 ? operand->size() : scratch[0].size();
    ++values.list_count;
    if (n != operand->size()) throw std::runtime_error("Invalid list length.");
    out.clear();
    if (Exact)
      operand->evaluate_exact(out, 0, n, 0, n, *iteration, *number);
    else
      operand->evaluate(out, 0, n);
  }
};

double gauss_density(double x) {
  double t = -0.5 * x;
  t = x * t;
  return std::exp(t) / 2.5066282746310002;
}

double statistics_formula_value(int row, const Formula_Values& v, const std::vector<int64_t>* lists) {
  switch (row) {
    case 0: return gauss_density(v.real);
    case 1: return std::erfc(v.real / -1.4142135623730951) * 0.5;
    case 2: return gauss_inverse_cdf(v.real);
    case 3: return chi_square_cdf(static_cast<double>(v.integers[0]), v.real, v.integers[1] != 0);
    case 4: return binomial_confidence_bound(v.real, v.integers[0], v.integers[1], v.integers[2] != 0);
    case 5: return uniform_chi_sum(lists[0]);
    case 6: return nonuniform_chi_sum(lists[0], lists[1]);
    default: return ks_two_sample_significance(lists[0], lists[1]);
  }
}

// Whether an integer or real operand, or a list operand over its whole length, can be negative.
struct Formula_Negative_Check {
  bool negative = false;
  void operator()(const Expr_Ptr& operand) { negative = negative || operand->lower_bound() < 0; }
  void operator()(const Real_Ptr& operand) { negative = negative || operand->lower_bound() < 0; }
  void operator()(const List_Ptr& operand) {
    negative = negative || operand->lower_bound(0, operand->size()) < 0;
  }
};

}  // namespace

double uniform_chi_sum(const std::vector<int64_t>& observed) {
  if (observed.empty()) return 0;
  Wide_Count sum = 0;
  for (const int64_t e : observed) {
    if (e < 0) throw std::runtime_error(FORMULA_INVALID);
    sum += e;
  }
  if (sum == 0) return 0;
  const double mean = static_cast<double>(sum) / static_cast<double>(observed.size());
  double result = 0;
  for (const int64_t e : observed) {
    const double d = static_cast<double>(e) - mean;
    result += d * d / mean;
  }
  return result;
}

double nonuniform_chi_sum(const std::vector<int64_t>& observed, const std::vector<int64_t>& expected) {
  if (observed.empty() || expected.size() != observed.size()) throw std::runtime_error(FORMULA_INVALID);
  Wide_Count observed_total = 0, expected_total = 0;
  for (size_t k = 0; k < observed.size(); ++k) {
    if (observed[k] < 0 || expected[k] < 0 || (expected[k] == 0 && observed[k] != 0))
      throw std::runtime_error(FORMULA_INVALID);
    observed_total += observed[k];
    expected_total += expected[k];
  }
  if (expected_total == 0) throw std::runtime_error(FORMULA_INVALID);
  if (observed_total == 0) return 0;
  const double scale = static_cast<double>(observed_total) / static_cast<double>(expected_total);
  double result = 0;
  for (size_t k = 0; k < observed.size(); ++k) {
    if (expected[k] == 0) continue;
    const double e = static_cast<double>(expected[k]) * scale;
    const double d = static_cast<double>(observed[k]) - e;
    result += d * d / e;
  }
  return result;
}

double ks_two_sample_significance(const std::vector<int64_t>& first, const std::vector<int64_t>& second) {
  const auto valid = [](const std::vector<int64_t>& v) {
    return std::none_of(v.begin(), v.end(), [](int64_t e) { return e < 0; }) &&
           std::any_of(v.begin(), v.end(), [](int64_t e) { return e > 0; });
  };
  if (!valid(first) || !valid(second) || first.size() != second.size()) throw std::runtime_error(FORMULA_INVALID);
  Wide_Count first_total = 0, second_total = 0;
  for (size_t k = 0; k < first.size(); ++k) {
    first_total += first[k];
    second_total += second[k];
  }
  const double n = static_cast<double>(first_total), m = static_cast<double>(second_total);
  Wide_Count first_running = 0, second_running = 0;
  double d = 0;
  for (size_t k = 0; k < first.size(); ++k) {
    first_running += first[k];
    second_running += second[k];
    d = std::max(d, std::fabs(static_cast<double>(first_running) / n - static_cast<double>(second_running) / m));
  }
  return std::min(1.0, 2 * std::exp(-2 * d * d * n * m / (n + m)));
}

template <int Row, class Base>
template <bool Exact>
double Statistics_Formula<Row, Base>::compute(int64_t* iteration, int64_t* number) {
  Formula_Values values;
  Formula_Operand_Reader<Exact> reader{values, scratch_, iteration, number};
  Base::visit_operands(static_cast<const Base&>(*this), reader);
  return statistics_formula_value(Row, values, scratch_);
}

template <int Row, class Base>
double Statistics_Formula<Row, Base>::evaluate() {
  return compute<false>(nullptr, nullptr);
}

template <int Row, class Base>
double Statistics_Formula<Row, Base>::evaluate_exact(int64_t& iteration, int64_t& number) {
  return compute<true>(&iteration, &number);
}

template <int Row, class Base>
double Statistics_Formula<Row, Base>::upper_bound() const {
  return statistics_formula_rows[Row].upper;
}

template <int Row, class Base>
double Statistics_Formula<Row, Base>::lower_bound() const {
  return statistics_formula_rows[Row].lower;
}

template <int Row, class Base>
Property_Word Statistics_Formula<Row, Base>::flags() const {
  const Formula_Fails fails = statistics_formula_rows[Row].fails;
  bool may_fail = fails == Formula_Fails::always;
  if (fails == Formula_Fails::on_negative_operand) {
    Formula_Negative_Check check;
    Base::visit_operands(static_cast<const Base&>(*this), check);
    may_fail = check.negative;
  }
  return Base::flags() | (may_fail ? FORMULA_MAY_FAIL : 0);
}

template <int Row, class Base>
Property_Word Statistics_Formula<Row, Base>::static_flags() const {
  const bool may_fail = statistics_formula_rows[Row].fails != Formula_Fails::never;
  return Base::static_flags() | (may_fail ? FORMULA_MAY_FAIL : 0);
}

template <int Row, class Base>
void Statistics_Formula<Row, Base>::reserve() {
  Base::reserve();
  if constexpr (Row >= 5) {
    size_t n = 0;
    if constexpr (std::is_same_v<Base, List_Real_Expression>)
      n = this->list_->size();
    else
      n = this->list1_->size();
    for (std::vector<int64_t>& scratch : scratch_) scratch.reserve(n);
  }
}

template <int Row, class Base>
bool Statistics_Formula<Row, Base>::reads_whole_list(size_t index) const {
  if constexpr (Row >= 5) return true;
  return Base::reads_whole_list(index);
}

// The two lists of a comparison must have one length.
template <int Row, class Base>
void Statistics_Formula<Row, Base>::check_length(bool required) {
  if constexpr (std::is_same_v<Base, Double_List_Real_Expression>) {
    List_Expression& v = *this->list1_;
    List_Expression& w = *this->list2_;
    v.check_length(w.size(), false);
    w.check_length(v.size(), required);
    v.check_length(w.size(), required);
    if (v.size() != 0 && v.size() != w.size()) throw std::runtime_error("Invalid list length.");
  } else {
    Base::check_length(required);
  }
}

template <int Row, class Base>
std::ostream& Statistics_Formula<Row, Base>::print(std::ostream& out) const {
  return print_builtin_call<Base>(out, state_name, static_cast<const Base&>(*this));
}

template class Statistics_Formula<0, Single_Real_Expression>;
template class Statistics_Formula<1, Single_Real_Expression>;
template class Statistics_Formula<2, Single_Real_Expression>;
template class Statistics_Formula<3, Expr_Real_Expr_Expression>;
template class Statistics_Formula<4, Real_Triple_Expr_Real_Expression>;
template class Statistics_Formula<5, List_Real_Expression>;
template class Statistics_Formula<6, Double_List_Real_Expression>;
template class Statistics_Formula<7, Double_List_Real_Expression>;

namespace {

template <class Pointer>
Pointer read_formula_operand(std::istream& in) {
  Pointer operand;
  if constexpr (std::is_same_v<Pointer, Expr_Ptr>)
    operand = read_state_expression(in);
  else if constexpr (std::is_same_v<Pointer, List_Ptr>)
    operand = read_state_list_expression(in);
  else
    operand = read_state_real_expression(in);
  if (!operand) throw std::logic_error(state_file_error_text("Invalid expression."));
  return operand;
}

// Reads the operands in written order (a braced list keeps that order), then builds the node.
template <class Node, class... Pointers>
Real_Ptr read_statistics_formula(std::istream& in) {
  std::tuple<Pointers...> operands{read_formula_operand<Pointers>(in)...};
  return std::apply([](auto&&... parts) -> Real_Ptr { return make_node<Node>(std::move(parts)...); },
                    std::move(operands));
}

}  // namespace

void register_statistics_formula_readers() {
  register_real_reader(Binomial_Confidence::state_name,
                       &read_statistics_formula<Binomial_Confidence, Real_Ptr, Expr_Ptr, Expr_Ptr, Expr_Ptr>);
  register_real_reader(Gauss_Pdf_Function::state_name, &read_statistics_formula<Gauss_Pdf_Function, Real_Ptr>);
  register_real_reader(Gauss_Cdf_Function::state_name, &read_statistics_formula<Gauss_Cdf_Function, Real_Ptr>);
  register_real_reader(Gauss_Inverse_Cdf_Function::state_name,
                       &read_statistics_formula<Gauss_Inverse_Cdf_Function, Real_Ptr>);
  register_real_reader(Chi_Cdf_Function::state_name,
                       &read_statistics_formula<Chi_Cdf_Function, Expr_Ptr, Real_Ptr, Expr_Ptr>);
  register_real_reader(Uniform_Chi_Sum::state_name, &read_statistics_formula<Uniform_Chi_Sum, List_Ptr>);
  register_real_reader(Nonuniform_Chi_Sum::state_name,
                       &read_statistics_formula<Nonuniform_Chi_Sum, List_Ptr, List_Ptr>);
  register_real_reader(Real_Ks_Test::state_name, &read_statistics_formula<Real_Ks_Test, List_Ptr, List_Ptr>);
}
