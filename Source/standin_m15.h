// stand-in: replaced when the owning module lands
// Minimal versions of the sequence nodes and the integer comparison and conditional nodes that
// the list value functions build, with the names and signatures their owning modules will
// provide.
#pragma once

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base_integer.h"

// ---- Sequence nodes ----------------------------------------------------------------------
// stand-in: replaced when the owning module lands (control-flow nodes)

// The whole list for its effects, then the value.
class List_Expr_Expr : public Node_Of<List_Expr_Expr, List_Mixed_Value_Expression> {
 public:
  static constexpr const char* state_name = ";l";
  using Node_Of::Node_Of;
  List_Expr_Expr(const List_Expr_Expr& other) : Node_Of(other) {}

  int64_t evaluate() override {
    values_.clear();
    list_->evaluate(values_, 0, list_->size());
    return expr_->evaluate();
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    values_.clear();
    list_->evaluate_exact(values_, 0, list_->size(), 0, list_->size(), iteration, number);
    return expr_->evaluate_exact(iteration, number);
  }
  int64_t upper_bound() const override { return expr_->upper_bound(); }
  int64_t lower_bound() const override { return expr_->lower_bound(); }
  std::ostream& print(std::ostream& out) const override {
    out << '(';
    list_->print(out) << ';';
    return expr_->print(out) << ')';
  }
  Any_Expression side_effects(Expr_Ptr ptr) override {
    ASSERT(ptr.get() == this);
    Any_Expression rest = ::side_effects(std::move(expr_));
    if (rest.empty()) return ::side_effects(std::move(list_));
    return Any_Expression(Expr_Ptr(std::make_unique<List_Expr_Expr>(std::move(list_), std::move(rest.expr_))));
  }

 private:
  std::vector<int64_t> values_;
};

// Binary integer nodes of the stand-in: both operands in order, then a value from the two.
template <class Derived>
class Standin_Binary : public Node_Of<Derived, Double_Expression> {
 public:
  using Node_Of<Derived, Double_Expression>::Node_Of;
  int64_t evaluate() override {
    const int64_t a = this->expr1_->evaluate();
    return Derived::combine(a, *this->expr2_, [](Expression& e) { return e.evaluate(); });
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t a = this->expr1_->evaluate_exact(iteration, number);
    return Derived::combine(a, *this->expr2_,
                            [&](Expression& e) { return e.evaluate_exact(iteration, number); });
  }
  std::ostream& print(std::ostream& out) const override {
    out << '(';
    this->expr1_->print(out) << Derived::symbol;
    return this->expr2_->print(out) << ')';
  }
};

class Expr_Expr : public Standin_Binary<Expr_Expr> {
 public:
  static constexpr const char* state_name = ";";
  static constexpr const char* symbol = ";";
  using Standin_Binary::Standin_Binary;
  template <class Eval>
  static int64_t combine(int64_t, Expression& b, Eval eval) { return eval(b); }
  int64_t upper_bound() const override { return expr2_->upper_bound(); }
  int64_t lower_bound() const override { return expr2_->lower_bound(); }
};

// a when it is not 0, else b (b evaluated only then).
class Part_Conditional_Expr : public Standin_Binary<Part_Conditional_Expr> {
 public:
  static constexpr const char* state_name = "?:";
  static constexpr const char* symbol = "?:";
  using Standin_Binary::Standin_Binary;
  template <class Eval>
  static int64_t combine(int64_t a, Expression& b, Eval eval) { return a != 0 ? a : eval(b); }
};

#define TAVREL_STANDIN_COMPARISON(Cls, name, text, op)                                   \
  class Cls : public Standin_Binary<Cls> {                                               \
   public:                                                                               \
    static constexpr const char* state_name = name;                                      \
    static constexpr const char* symbol = text;                                          \
    using Standin_Binary::Standin_Binary;                                                \
    template <class Eval>                                                                \
    static int64_t combine(int64_t a, Expression& b, Eval eval) { return a op eval(b); } \
    int64_t upper_bound() const override { return 1; }                                   \
    int64_t lower_bound() const override { return 0; }                                   \
  };

TAVREL_STANDIN_COMPARISON(Equal_Expr, "==", "==", ==)
TAVREL_STANDIN_COMPARISON(Not_Equal_Expr, "!=", "!=", !=)
TAVREL_STANDIN_COMPARISON(Less_Expr, "<", "<", <)
TAVREL_STANDIN_COMPARISON(Less_Equal_Expr, "<=", "<=", <=)
TAVREL_STANDIN_COMPARISON(Greater_Expr, ">", ">", >)
TAVREL_STANDIN_COMPARISON(Greater_Equal_Expr, ">=", ">=", >=)

#undef TAVREL_STANDIN_COMPARISON
