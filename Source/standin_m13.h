// Minimal versions of nodes that the optimiser rules and the list builders use from modules not
// on the main line yet, with the names and constructors those modules provide: the sequence
// nodes (the integer and list-integer ones come from the list value functions' stand-in), the
// constant assignments and the two condition loops.
// stand-in: replaced when the owning module lands
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "state.h"
#include "standin_m15.h"

// ---- Sequence nodes (control flow) -----------------------------------------------------------
// (first ; second): the first operand is evaluated for its effects, the second gives the value.

namespace standin_m13 {

template <class First>
void evaluate_for_effects(First& first, std::vector<int64_t>& scratch) {
  if constexpr (std::is_base_of_v<List_Expression, First>) {
    scratch.clear();
    first.evaluate(scratch, 0, first.size());
  } else {
    first.evaluate();
  }
}

template <class First>
void evaluate_exact_for_effects(First& first, std::vector<int64_t>& scratch, int64_t& iteration, int64_t& number) {
  if constexpr (std::is_base_of_v<List_Expression, First>) {
    scratch.clear();
    first.evaluate_exact(scratch, 0, first.size(), 0, first.size(), iteration, number);
  } else {
    first.evaluate_exact(iteration, number);
  }
}

template <class Node>
std::ostream& print_any(std::ostream& out, const Node& node) {
  return node.print(out);
}

}  // namespace standin_m13

// stand-in: replaced when the owning module lands
#define TAVREL_STANDIN_SCALAR_SEQUENCE(Name, Base, first_, second_, Value, name)                      \
  class Name : public Node_Of<Name, Base> {                                                           \
   public:                                                                                            \
    static constexpr const char* state_name = name;                                                   \
    using Node_Of::Node_Of;                                                                           \
    Value evaluate() override {                                                                       \
      standin_m13::evaluate_for_effects(*this->first_, scratch_);                                    \
      return this->second_->evaluate();                                                               \
    }                                                                                                 \
    Value evaluate_exact(int64_t& iteration, int64_t& number) override {                              \
      standin_m13::evaluate_exact_for_effects(*this->first_, scratch_, iteration, number);           \
      return this->second_->evaluate_exact(iteration, number);                                        \
    }                                                                                                 \
    std::ostream& print(std::ostream& out) const override {                                           \
      out << '(';                                                                                     \
      this->first_->print(out) << ';';                                                                \
      return this->second_->print(out) << ')';                                                        \
    }                                                                                                 \
                                                                                                      \
   private:                                                                                           \
    std::vector<int64_t> scratch_;                                                                    \
  };

#define TAVREL_STANDIN_LIST_SEQUENCE(Name, Base, first_, second_, name)                               \
  class Name : public Node_Of<Name, Base> {                                                           \
   public:                                                                                            \
    static constexpr const char* state_name = name;                                                   \
    using Node_Of::Node_Of;                                                                           \
    size_t size() const override { return this->second_->size(); }                                   \
    void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {                       \
      standin_m13::evaluate_for_effects(*this->first_, scratch_);                                    \
      this->second_->evaluate(out, from, to);                                                         \
    }                                                                                                 \
    void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from,       \
                        size_t counted_to, int64_t& iteration, int64_t& number) override {            \
      standin_m13::evaluate_exact_for_effects(*this->first_, scratch_, iteration, number);           \
      this->second_->evaluate_exact(out, from, to, counted_from, counted_to, iteration, number);      \
    }                                                                                                 \
    std::ostream& print(std::ostream& out) const override {                                           \
      out << '(';                                                                                     \
      this->first_->print(out) << ';';                                                                \
      return this->second_->print(out) << ')';                                                        \
    }                                                                                                 \
                                                                                                      \
   private:                                                                                           \
    std::vector<int64_t> scratch_;                                                                    \
  };

TAVREL_STANDIN_SCALAR_SEQUENCE(Real_Expr_Expr, Real_Expr_Expression, real_, expr_, int64_t, ":;.")
TAVREL_STANDIN_SCALAR_SEQUENCE(String_Expr_Expr, String_Expr_Value_Expression, string_, expr_, int64_t, "_;.")
TAVREL_STANDIN_LIST_SEQUENCE(Expr_List_Expr, Expr_Mixed_List, expr_, list_, ".;,")
TAVREL_STANDIN_LIST_SEQUENCE(List_Expr_List_Expr, Double_List, list1_, list2_, ",;,")
TAVREL_STANDIN_SCALAR_SEQUENCE(Expr_Real_Expr, Expr_Mixed_Real_Expression, expr_, real_, double, ".;:")
TAVREL_STANDIN_SCALAR_SEQUENCE(Real_Expr_Real_Expr, Double_Real_Expression, real1_, real2_, double, ":;:")
TAVREL_STANDIN_SCALAR_SEQUENCE(Expr_String_Expr, String_Expr_Single_Expression, expr_, string_, std::string,
                               ".;_")
TAVREL_STANDIN_SCALAR_SEQUENCE(List_Expr_String_Expr, String_List_Single_Expression, list_, string_,
                               std::string, ",;_")
TAVREL_STANDIN_SCALAR_SEQUENCE(String_Expr_String_Expr, Double_String_Expression, string1_, string2_,
                               std::string, "_;_")

#undef TAVREL_STANDIN_SCALAR_SEQUENCE
#undef TAVREL_STANDIN_LIST_SEQUENCE

// stand-in: replaced when the owning module lands
template <class F, class R>
struct Sequence_Class;
template <> struct Sequence_Class<Expression, Expression> { using type = Expr_Expr; };
template <> struct Sequence_Class<List_Expression, Expression> { using type = List_Expr_Expr; };
template <> struct Sequence_Class<Real_Expression, Expression> { using type = Real_Expr_Expr; };
template <> struct Sequence_Class<String_Expression, Expression> { using type = String_Expr_Expr; };
template <> struct Sequence_Class<Expression, List_Expression> { using type = Expr_List_Expr; };
template <> struct Sequence_Class<List_Expression, List_Expression> { using type = List_Expr_List_Expr; };
template <> struct Sequence_Class<Expression, Real_Expression> { using type = Expr_Real_Expr; };
template <> struct Sequence_Class<Real_Expression, Real_Expression> { using type = Real_Expr_Real_Expr; };
template <> struct Sequence_Class<Expression, String_Expression> { using type = Expr_String_Expr; };
template <> struct Sequence_Class<List_Expression, String_Expression> { using type = List_Expr_String_Expr; };
template <> struct Sequence_Class<String_Expression, String_Expression> { using type = String_Expr_String_Expr; };

// stand-in: replaced when the owning module lands
template <class F, class R>
std::unique_ptr<R> make_sequence(std::unique_ptr<F> first, std::unique_ptr<R> second) {
  return std::make_unique<typename Sequence_Class<F, R>::type>(std::move(first), std::move(second));
}

// ---- Constant assignments and condition loops ------------------------------------------------
// stand-in: replaced when the owning modules land. The stores are a plain array here.

namespace standin_m13 {
inline int64_t integer_variables[10] = {};
}

class Assign_Number_Expr : public Node_Of<Assign_Number_Expr, Digit_Number_Expression> {
 public:
  static constexpr const char* state_name = "r$:=~";
  using Node_Of::Node_Of;
  bool is_assignment() const override { return true; }
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return standin_m13::integer_variables[digit_ % 10] = number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  Property_Word flags() const override { return FLAG_ASSIGNS; }
  Property_Word static_flags() const override { return FLAG_ASSIGNS; }
  std::ostream& print(std::ostream& out) const override { return out << "(r" << digit_ << ":=" << number_ << ')'; }
};

class Queue_Assign_Number_Expr : public Node_Of<Queue_Assign_Number_Expr, Digit_Number_Expression> {
 public:
  static constexpr const char* state_name = "^$:=~";
  using Node_Of::Node_Of;
  bool is_assignment() const override { return true; }
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return number_; }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  Property_Word flags() const override { return FLAG_MAY_FAIL | FLAG_ARRAY_WRITE | FLAG_READS; }
  Property_Word static_flags() const override { return flags(); }
  std::ostream& print(std::ostream& out) const override { return out << "(q" << digit_ << ":=" << number_ << ')'; }
};

class Element_Assign_Number_Expr : public Node_Of<Element_Assign_Number_Expr, Digit_Digit_Number_Expression> {
 public:
  static constexpr const char* state_name = "e$$:=~";
  using Node_Of::Node_Of;
  bool is_assignment() const override { return true; }
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return number_; }
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  Property_Word flags() const override { return FLAG_ASSIGNS | FLAG_READS; }
  Property_Word static_flags() const override { return flags(); }
  std::ostream& print(std::ostream& out) const override {
    return out << "(e" << digit_ << second_digit_ << ":=" << number_ << ')';
  }
};

// while(c, b): evaluates b while c is not 0, yields the number of passes.
class While_Function : public Node_Of<While_Function, Double_Expression> {
 public:
  static constexpr const char* state_name = "while";
  using Node_Of::Node_Of;
  int64_t evaluate() override {
    int64_t passes = 0;
    for (; expr1_->evaluate() != 0 && passes < 1000000; ++passes) expr2_->evaluate();
    return passes;
  }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override {
    expr1_->print(out << "while(") << ',';
    return expr2_->print(out) << ')';
  }
};

// until(b, c): evaluates b until c is not 0, yields the number of passes.
class Until_Function : public Node_Of<Until_Function, Double_Expression> {
 public:
  static constexpr const char* state_name = "until";
  using Node_Of::Node_Of;
  int64_t evaluate() override {
    int64_t passes = 0;
    do {
      expr1_->evaluate();
      ++passes;
    } while (expr2_->evaluate() == 0 && passes < 1000000);
    return passes;
  }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override {
    expr1_->print(out << "until(") << ',';
    return expr2_->print(out) << ')';
  }
};
