// The terms over the results collected so far: accessors that read the results store (and the
// run's counters) as it stands before the current evaluation's outcome is added, and the
// set_number term that changes the evaluation number recorded with the current outcome.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "expr_base.h"
#include "expr_root.h"

// The number of evaluations the evaluation loop runs in this run; 0 before the loop starts.
inline int64_t evaluations_planned = 0;

// The accessors differ only in their name, operands, answers and marks, so one template serves
// them all; the row selects the line of the accessor table (expr_statistics.cpp).
template <int Row, class Base>
class Result_Accessor;

inline constexpr const char* result_accessor_names[24] = {
    "full_evals", "full_results", "results",      "result",         "max_result",    "min_result",
    "max_number", "min_number",   "diff_results", "number",         "set_number",    "number_evals",
    "number_results", "number_errors", "number_void", "lines", "lnumber", "ldiff", "llength", "lcount",
    "number_real", "total_results", "rmax_number", "rmin_number"};

#define TAVREL_RESULT_ACCESSOR(Name, Row, Base) using Name = Result_Accessor<Row, Base>;
TAVREL_RESULT_ACCESSOR(Main_Samples, 0, Null_Expression)
TAVREL_RESULT_ACCESSOR(Main_Results, 1, Null_Expression)
TAVREL_RESULT_ACCESSOR(Result_Function, 2, Double_Expression)
TAVREL_RESULT_ACCESSOR(Last_Result, 3, Null_Expression)
TAVREL_RESULT_ACCESSOR(Maximum_Result, 4, Null_Expression)
TAVREL_RESULT_ACCESSOR(Minimum_Result, 5, Null_Expression)
TAVREL_RESULT_ACCESSOR(Maximum_Result_Number, 6, Null_Expression)
TAVREL_RESULT_ACCESSOR(Minimum_Result_Number, 7, Null_Expression)
TAVREL_RESULT_ACCESSOR(Different_Results, 8, Null_Expression)
TAVREL_RESULT_ACCESSOR(Sample_Number, 9, Null_Expression)
TAVREL_RESULT_ACCESSOR(Recorded_Number, 10, Single_Expression)
TAVREL_RESULT_ACCESSOR(Number_Samples, 11, Single_Expression)
TAVREL_RESULT_ACCESSOR(Number_Results, 12, Null_Expression)
TAVREL_RESULT_ACCESSOR(Number_Errors, 13, Null_Expression)
TAVREL_RESULT_ACCESSOR(Number_Void, 14, Null_Expression)
TAVREL_RESULT_ACCESSOR(Number_Lines, 15, Single_Expression)
TAVREL_RESULT_ACCESSOR(Number_List_Results, 16, Null_Expression)
TAVREL_RESULT_ACCESSOR(Different_List_Results, 17, Null_Expression)
TAVREL_RESULT_ACCESSOR(Length_List_Results, 18, Single_Expression)
TAVREL_RESULT_ACCESSOR(Length_Count_Function, 19, Double_Expression)
TAVREL_RESULT_ACCESSOR(Number_Real_Results, 20, Null_Expression)
TAVREL_RESULT_ACCESSOR(Total_Function, 21, Null_Expression)
TAVREL_RESULT_ACCESSOR(Real_Maximum_Result_Number, 22, Null_Expression)
TAVREL_RESULT_ACCESSOR(Real_Minimum_Result_Number, 23, Null_Expression)
#undef TAVREL_RESULT_ACCESSOR

template <int Row, class Base>
class Result_Accessor : public Node_Of<Result_Accessor<Row, Base>, Base> {
 public:
  static constexpr const char* state_name = result_accessor_names[Row];
  // Every build (parser, clone, state reader) sets the accessor's use flags.
  template <class... Operands>
  explicit Result_Accessor(Operands... operands) : Node_Of<Result_Accessor, Base>(std::move(operands)...) {
    mark_uses();
  }
  Result_Accessor(const Result_Accessor& other) : Node_Of<Result_Accessor, Base>(other) { mark_uses(); }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  bool affects_statistics() const override;
  bool is_deterministic() const override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;

 private:
  static void mark_uses();
};

// Registers the state readers of the terms over the results so far.
void register_statistics_state_readers();
