// The real-valued statistics of the results collected so far: totals, means, deviations,
// confidence bounds, medians, modes and extremes of the integer results, Bayes estimates, the
// statistics of one element position of the list results, proportions, and the statistics of
// the real results. Each reads the store as it stands before the current evaluation's outcome.
#pragma once

#include <cstdint>
#include <iosfwd>

#include <type_traits>

#include "expr_base_integer.h"
#include "expr_base_real.h"

template <int Row, class Base>
class Result_Statistic;

inline constexpr const char* result_statistic_names[27] = {
    "total",      "mean",          "std_dev",     "mean_dev",   "mean_bound", "median",    "mode",
    "bayes_mean", "bayes_mode",    "bayes_bound", "result_bound", "lmean",    "lmedian",   "lmode",
    "lstd_dev",   "lmean_dev",     "lmean_bound", "lbound",     "results",    "real_total", "real_mean",
    "real_std_dev", "real_mean_dev", "real_mean_bound", "real_max", "real_min", "real_skew"};

#define TAVREL_RESULT_STATISTIC(Name, Row, Base) using Name = Result_Statistic<Row, Base>;
TAVREL_RESULT_STATISTIC(Real_Total, 0, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Mean_Function, 1, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Standard_Deviation_Function, 2, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Mean_Deviation_Function, 3, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Mean_Bound_Function, 4, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Median_Function, 5, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Mode_Function, 6, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Bayes_Mean_Function, 7, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Bayes_Mode_Function, 8, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Bayes_Bound_Function, 9, Real_Double_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Result_Bound_Function, 10, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(List_Mean_Function, 11, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(List_Median_Function, 12, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(List_Mode_Function, 13, Real_Double_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(List_Standard_Deviation_Function, 14, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(List_Mean_Deviation_Function, 15, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(List_Mean_Bound_Function, 16, Real_Double_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(List_Result_Bound_Function, 17, Real_Double_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Relative_Results_Function, 18, Real_Double_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Real_Real_Total, 19, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Real_Mean_Function, 20, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Real_Standard_Deviation_Function, 21, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Real_Mean_Deviation_Function, 22, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Real_Mean_Bound_Function, 23, Real_Expr_Value_Expression)
TAVREL_RESULT_STATISTIC(Real_Result_Maximum, 24, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Real_Result_Minimum, 25, Real_Null_Expression)
TAVREL_RESULT_STATISTIC(Real_Skewness_Function, 26, Real_Null_Expression)
#undef TAVREL_RESULT_STATISTIC

template <int Row, class Base>
class Result_Statistic : public Node_Of<Result_Statistic<Row, Base>, Base> {
 public:
  static constexpr const char* state_name = result_statistic_names[Row];
  // Every build (parser, clone, state reader) checks its option and sets its use flags.
  template <class... Operands>
  explicit Result_Statistic(Operands... operands) : Node_Of<Result_Statistic, Base>(std::move(operands)...) {
    check_and_mark();
  }
  Result_Statistic(const Result_Statistic& other) : Node_Of<Result_Statistic, Base>(other) { check_and_mark(); }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  bool affects_statistics() const override { return true; }
  bool is_deterministic() const override;
  double upper_bound() const override;
  double lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;

 private:
  static void check_and_mark();
};

// real_result: adds its operand as a real result of the current evaluation and returns it, as a
// real or rounded to the nearest integer.
template <class Base>
class Real_Result_Adder : public Node_Of<Real_Result_Adder<Base>, Base> {
 public:
  using Value = std::conditional_t<std::is_same_v<Base, Real_Value_Expression>, int64_t, double>;
  static constexpr const char* state_name = "real_result";
  explicit Real_Result_Adder(Real_Ptr operand);
  Real_Result_Adder(const Real_Result_Adder& other);
  Value evaluate() override;
  Value evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool is_deterministic() const override { return false; }
  Value upper_bound() const override;
  Value lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

using Real_Result_Expr_Function = Real_Result_Adder<Real_Value_Expression>;
using Real_Result_Function = Real_Result_Adder<Single_Real_Expression>;

// Registers the state readers of the real statistics and of both real_result forms.
void register_result_statistic_readers();
