// Element-wise list maps: each element of the operand replaced by the value of one integer
// function (absolute value, sign, boolean value, roots and factorials). A map transforms in
// place the window that its operand appended, so every window, count and flag question goes to
// the operand over the same window.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr_base.h"

// The shared frame of the one-operand maps; Derived names the map, whose element function,
// bounds, property bits, uniformity, kept side effects and rewrites are given in the source file.
template <class Derived>
class Element_Map_List : public Node_Of<Derived, Single_List> {
 public:
  explicit Element_Map_List(List_Ptr list) : Node_Of<Derived, Single_List>(std::move(list)) {}
  Element_Map_List(const Element_Map_List& other) : Node_Of<Derived, Single_List>(other) {}
  bool is_uniform() const override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

#define TAVREL_ELEMENT_MAP(Name, state)                  \
  class Name : public Element_Map_List<Name> {           \
   public:                                               \
    static constexpr const char* state_name = state;     \
    using Element_Map_List::Element_Map_List;            \
  };

TAVREL_ELEMENT_MAP(Abs_List, "abs")
// Made only by rewrites and state files; printed with the optimiser mark.
TAVREL_ELEMENT_MAP(Single_Sign_List, "sign~")
TAVREL_ELEMENT_MAP(Boolean_List, "boolean")
TAVREL_ELEMENT_MAP(Sqrt_List, "sqrt")
TAVREL_ELEMENT_MAP(Upper_Sqrt_List, "xsqrt")
TAVREL_ELEMENT_MAP(Cbrt_List, "cbrt")
TAVREL_ELEMENT_MAP(Upper_Cbrt_List, "xcbrt")
TAVREL_ELEMENT_MAP(Factorial_List, "factorial")
TAVREL_ELEMENT_MAP(Subfactorial_List, "subfactorial")
TAVREL_ELEMENT_MAP(Semifactorial_List, "semifactorial")

#undef TAVREL_ELEMENT_MAP

// sign(l, e): -1 and 1 for the negative and positive elements of l, and the value of e (evaluated
// once, after l) for its zeros.
class Double_Sign_List : public Node_Of<Double_Sign_List, List_Mixed_List> {
 public:
  static constexpr const char* state_name = "sign";
  using Node_Of::Node_Of;
  bool is_uniform() const override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t outcome_from, size_t outcome_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(List_Ptr ptr) override;
  List_Ptr optimise(List_Ptr ptr) override;
};

// Registers the state readers of the maps above.
void register_list_map_state_readers();
