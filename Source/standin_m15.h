// stand-in: replaced when the owning module lands
// Minimal versions of the state-reader registry, the sequence and error nodes and the integer
// comparison nodes that the list value functions build, with the names and signatures their
// owning modules will provide.
#pragma once

#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assertion.h"
#include "expr_base_integer.h"
#include "expr_constant.h"
#include "state.h"

// ---- State-reader registry ----------------------------------------------------------------
// stand-in: replaced when the owning module lands (state registry)

using Expr_Reader = Expr_Ptr (*)(std::istream&);
using List_Reader = List_Ptr (*)(std::istream&);

inline std::map<std::string, Expr_Reader> expr_map_;
inline std::map<std::string, List_Reader> list_map_;

template <class Map, class Reader>
bool standin_reverse_find(const Map& map, Reader reader) {
  for (const auto& entry : map)
    if (entry.second == reader) return true;
  return false;
}

inline void register_expr_reader(const std::string& name, Expr_Reader reader) {
  ASSERT(!expr_map_.count(name) && !standin_reverse_find(expr_map_, reader));
  expr_map_.emplace(name, reader);
}

inline void register_list_reader(const std::string& name, List_Reader reader) {
  ASSERT(!list_map_.count(name) && !standin_reverse_find(list_map_, reader));
  list_map_.emplace(name, reader);
}

inline std::istream& read_state_expression(std::istream& in, Expr_Ptr& node) {
  std::string name;
  read_state_string(in, name);
  if (name.empty()) return in;
  const auto found = expr_map_.find(name);
  if (found == expr_map_.end()) throw std::logic_error(state_file_error_text("Invalid expression."));
  Expr_Ptr built = found->second(in);
  built->check_length(true);
  node = std::move(built);
  return in;
}

inline std::istream& read_state_list_expression(std::istream& in, List_Ptr& node) {
  std::string name;
  read_state_string(in, name);
  if (name.empty()) return in;
  const auto found = list_map_.find(name);
  if (found == list_map_.end()) throw std::logic_error(state_file_error_text("Invalid expression."));
  List_Ptr built = found->second(in);
  built->check_length(0, true);
  node = std::move(built);
  return in;
}

// ---- Error leaf and sequence nodes --------------------------------------------------------
// stand-in: replaced when the owning module lands (error and control-flow nodes)

class Error_Expr : public Node_Of<Error_Expr, Null_Expression> {
 public:
  static constexpr const char* state_name = "error";
  explicit Error_Expr(std::string message) : message_(std::move(message)) {}

  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { throw std::runtime_error(message_); }
  int64_t evaluate_exact(int64_t&, int64_t&) override { throw std::runtime_error(message_); }
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override { return out << "error"; }
  void write_parts(std::ostream& out) const { write_state_string(out, message_); }

  std::string message_;
};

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
