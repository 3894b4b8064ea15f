// Terms over one list that meet the list results: list_result adds the list as a list result of
// the current evaluation, xlist_result adds it without its trailing zeros, and vlcount reads
// the weight with which the list has been a list result so far.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base_integer.h"

template <int Row>
class List_Result_Term;

inline constexpr const char* list_result_term_names[3] = {"list_result", "xlist_result", "vlcount"};

using List_Add_Value = List_Result_Term<0>;
using Part_List_Add_Value = List_Result_Term<1>;
using List_Count_Value = List_Result_Term<2>;

template <int Row>
class List_Result_Term : public Node_Of<List_Result_Term<Row>, Single_Value_Expression> {
 public:
  static constexpr const char* state_name = list_result_term_names[Row];
  explicit List_Result_Term(List_Ptr list);
  List_Result_Term(const List_Result_Term& other);
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  bool affects_statistics() const override;
  bool is_deterministic() const override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  void reserve() override;
  bool reads_whole_list(size_t) const override { return true; }
  std::ostream& print(std::ostream& out) const override;

 private:
  int64_t finish();
  std::vector<int64_t> scratch_;
};

// Registers the state readers of the three terms.
void register_list_result_term_readers();
