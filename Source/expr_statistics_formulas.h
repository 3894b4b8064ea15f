// Real-valued statistical formulas of the language that read nothing of the results store: the
// standard normal density, distribution and quantile, the chi-squared distribution, a binomial
// confidence bound, chi-squared sums of counts and a two-sample Kolmogorov-Smirnov test. They
// are pure: no use flag, they work in exact mode from their operands' exact values.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base_real.h"

// The formulas differ only in their name, operands, bounds and marks: one template over the rows
// of their table (expr_statistics_formulas.cpp).
template <int Row, class Base>
class Statistics_Formula;

inline constexpr const char* statistics_formula_names[8] = {"gauss_pdf", "gauss_cdf", "gauss_inv_cdf", "chi_cdf",
                                                             "binom_conf_bound", "chi_sum", "chi_xsum", "ks_test"};

using Gauss_Pdf_Function = Statistics_Formula<0, Single_Real_Expression>;
using Gauss_Cdf_Function = Statistics_Formula<1, Single_Real_Expression>;
using Gauss_Inverse_Cdf_Function = Statistics_Formula<2, Single_Real_Expression>;
using Chi_Cdf_Function = Statistics_Formula<3, Expr_Real_Expr_Expression>;
using Binomial_Confidence = Statistics_Formula<4, Real_Triple_Expr_Real_Expression>;
using Uniform_Chi_Sum = Statistics_Formula<5, List_Real_Expression>;
using Nonuniform_Chi_Sum = Statistics_Formula<6, Double_List_Real_Expression>;
using Real_Ks_Test = Statistics_Formula<7, Double_List_Real_Expression>;

template <int Row, class Base>
class Statistics_Formula : public Node_Of<Statistics_Formula<Row, Base>, Base> {
 public:
  static constexpr const char* state_name = statistics_formula_names[Row];
  using Node_Of<Statistics_Formula, Base>::Node_Of;
  Statistics_Formula(const Statistics_Formula& other) : Node_Of<Statistics_Formula, Base>(other) {}
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  double upper_bound() const override;
  double lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  void reserve() override;
  bool reads_whole_list(size_t index) const override;
  void check_length(bool required) override;
  std::ostream& print(std::ostream& out) const override;

 private:
  template <bool Exact>
  double compute(int64_t* iteration, int64_t* number);
  std::vector<int64_t> scratch_[2];  // the elements of the list operands
};

// Registers the state readers of the formulas.
void register_statistics_formula_readers();

// The chi-squared sum of the counts against a uniform expectation; "Invalid distribution." for a
// negative count. The counts are added exactly.
double uniform_chi_sum(const std::vector<int64_t>& observed);
// The chi-squared sum of the observed counts against the expected ones, scaled to one total.
double nonuniform_chi_sum(const std::vector<int64_t>& observed, const std::vector<int64_t>& expected);
// The first term of the two-sample Kolmogorov-Smirnov series for two count distributions.
double ks_two_sample_significance(const std::vector<int64_t>& first, const std::vector<int64_t>& second);
