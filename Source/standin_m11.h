// stand-in: replaced when the owning module lands
// Minimal versions of what the dice, pool and loop families use of modules not yet written:
// the reading of a count and integers, two numeric helpers, the exact-mode refusal, and the small nodes
// that the rewrites of dice and loops build. Names and signatures are those the owners give.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assertion.h"
#include "expr_base.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "expr_utils.h"
#include "integer_arithmetic.h"
#include "state.h"

// ---- State values (stand-in: replaced when the owning module lands) ------------------------

// A count, then that many integers; the values are read one by one so that a huge count in a
// damaged file fails at the end of the input instead of allocating.
inline std::istream& read_state_integers(std::istream& in, std::vector<int64_t>& values) {
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 0) throw std::runtime_error("Invalid number.");
  values.clear();
  for (int64_t i = 0; i < count; ++i) {
    int64_t value = 0;
    read_state_integer(in, value);
    values.push_back(value);
  }
  return in;
}

// ---- Numeric helpers (stand-in: replaced when the owning module lands) ----------------------

// Maps a roll r in [0, |n|) to the face of a symmetric die of n sides: no face 0 for even n.
inline int64_t symmetric_die_value(int64_t n, int64_t r) {
  if (n == 0) return 0;
  const int64_t half = static_cast<int64_t>(magnitude(n) / 2);
  const int64_t value = (r < 0 ? -r : r) - half;
  return (magnitude(n) % 2 == 0 && value >= 0) ? value + 1 : value;
}

inline bool is_valid_weights(const std::vector<int64_t>& weights) {
  bool positive = false;
  for (const int64_t w : weights) {
    if (w < 0) return false;
    positive = positive || w > 0;
  }
  return positive;
}

[[noreturn]] inline void raise_exact_mode_error(const std::string& name, bool flag) {
  throw std::runtime_error(exact_mode_message(name, flag, "Function "));
}

// ---- Small nodes built by rewrites (stand-ins: replaced when the owning modules land) -------

#define M11_STANDIN_UNARY(Name, text, formula)                                                  \
  class Name : public Node_Of<Name, Single_Expression> {                                        \
   public:                                                                                      \
    static constexpr const char* state_name = text;                                             \
    explicit Name(Expr_Ptr x) : Node_Of(std::move(x)) {}                                        \
    static int64_t apply(int64_t x) { return formula; }                                         \
    int64_t evaluate() override { return apply(expr_->evaluate()); }                            \
    int64_t evaluate_exact(int64_t& i, int64_t& n) override { return apply(expr_->evaluate_exact(i, n)); } \
    std::ostream& print(std::ostream& out) const override {                                     \
      out << text "(";                                                                           \
      return expr_->print(out) << ")";                                                          \
    }                                                                                           \
  };

M11_STANDIN_UNARY(Abs_Function, "abs", static_cast<int64_t>(magnitude(x)))

#define M11_STANDIN_NUMBER(Name, text, formula)                                                 \
  class Name : public Node_Of<Name, Number_Single_Expression> {                                 \
   public:                                                                                      \
    static constexpr const char* state_name = text;                                             \
    Name(Expr_Ptr x, int64_t n) : Node_Of(std::move(x), n) {}                                   \
    int64_t apply(int64_t x) const { const int64_t n = number_; return formula; }               \
    int64_t evaluate() override { return apply(expr_->evaluate()); }                            \
    int64_t evaluate_exact(int64_t& i, int64_t& n) override { return apply(expr_->evaluate_exact(i, n)); } \
    std::ostream& print(std::ostream& out) const override {                                     \
      print_typed_operand(out, Print_Item("(", true));                                          \
      expr_->print(out);                                                                        \
      return out << text << n_text() << ")";                                                    \
    }                                                                                           \
    std::string n_text() const { return std::to_string(number_); }                             \
  };

M11_STANDIN_NUMBER(Add_Number_Expr, "+", static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(n)))
M11_STANDIN_NUMBER(Multiply_Number_Expr, "*", static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(n)))
M11_STANDIN_NUMBER(Pow_Number_Function, "^", checked_power(x, n, "Invalid power."))

#define M11_STANDIN_BINARY(Name, text, first, second)                                           \
  class Name : public Node_Of<Name, Double_Expression> {                                        \
   public:                                                                                      \
    static constexpr const char* state_name = text;                                             \
    Name(Expr_Ptr a, Expr_Ptr b) : Node_Of(std::move(a), std::move(b)) {}                       \
    template <class Eval>                                                                       \
    int64_t run(Eval eval) {                                                                    \
      const int64_t a = eval(*expr1_);                                                          \
      first;                                                                                    \
      const int64_t b = eval(*expr2_);                                                          \
      return second;                                                                            \
    }                                                                                           \
    int64_t evaluate() override { return run([](Expression& e) { return e.evaluate(); }); }     \
    int64_t evaluate_exact(int64_t& i, int64_t& n) override {                                   \
      return run([&](Expression& e) { return e.evaluate_exact(i, n); });                        \
    }                                                                                           \
    std::ostream& print(std::ostream& out) const override {                                     \
      out << "(";                                                                               \
      expr1_->print(out) << text;                                                               \
      return expr2_->print(out) << ")";                                                         \
    }                                                                                           \
  };

M11_STANDIN_BINARY(Expr_Expr, ";", (void)a, b)
M11_STANDIN_BINARY(Multiply_Expr, "*", (void)a, static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)))
M11_STANDIN_BINARY(And_Expr, "&&", if (a == 0) return 0, b != 0 ? 1 : 0)
M11_STANDIN_BINARY(Or_Expr, "||", if (a != 0) return 1, b != 0 ? 1 : 0)

inline Expr_Ptr make_expr_expr(Expr_Ptr a, Expr_Ptr b) {
  return std::make_unique<Expr_Expr>(std::move(a), std::move(b));
}

class Conditional_Expr : public Node_Of<Conditional_Expr, Triple_Expression> {
 public:
  static constexpr const char* state_name = "?";
  Conditional_Expr(Expr_Ptr a, Expr_Ptr b, Expr_Ptr c) : Node_Of(std::move(a), std::move(b), std::move(c)) {}
  int64_t evaluate() override { return expr1_->evaluate() != 0 ? expr2_->evaluate() : expr3_->evaluate(); }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    return expr1_->evaluate_exact(i, n) != 0 ? expr2_->evaluate_exact(i, n) : expr3_->evaluate_exact(i, n);
  }
  std::ostream& print(std::ostream& out) const override {
    out << "(";
    expr1_->print(out) << "?";
    expr2_->print(out) << ":";
    return expr3_->print(out) << ")";
  }
};

// n elements: the body evaluated once per element (repeat) or once and copied (copy).
template <class Derived, bool once>
class Standin_Repeat_List : public Node_Of<Derived, Number_Expr_List> {
 public:
  Standin_Repeat_List(Expr_Ptr x, int64_t n) : Node_Of<Derived, Number_Expr_List>(std::move(x), n) {}
  size_t size() const override { return this->number_ > 0 ? static_cast<size_t>(this->number_) : 0; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    if (once) {
      const int64_t value = this->expr_->evaluate();
      out.insert(out.end(), to - from, value);
    } else {
      for (size_t k = from; k < to; ++k) out.push_back(this->expr_->evaluate());
    }
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last, int64_t& i,
                      int64_t& n) override {
    for (size_t k = first; k < (once ? first + 1 : last); ++k) {
      const int64_t value = this->expr_->evaluate_exact(i, n);
      if (once) out.insert(out.end(), to - from, value);
      else if (k >= from && k < to) out.push_back(value);
    }
  }
  int64_t count_outcomes(size_t first, size_t last, int64_t& capacity, bool elementary) override {
    int64_t result = 1;
    for (size_t k = first; k < (once ? first + 1 : last); ++k)
      result = checked_multiply(result, this->expr_->count_outcomes(capacity, elementary), "Too large for exact mode.");
    return result;
  }
  void prepare_exact(size_t first, size_t last, int64_t& i, int64_t& n) override {
    for (size_t k = first; k < (once ? first + 1 : last); ++k) this->expr_->prepare_exact(i, n);
  }
  std::ostream& print(std::ostream& out) const override {
    out << Derived::state_name << this->number_ << "{";
    return this->expr_->print(out) << "}";
  }
};

class Repeat_Expr_List : public Standin_Repeat_List<Repeat_Expr_List, false> {
 public:
  static constexpr const char* state_name = "repeat";
  using Standin_Repeat_List::Standin_Repeat_List;
};

// (a ; b) over two lists: a evaluated whole for its effects, the value b's.
class List_Expr_List_Expr : public Node_Of<List_Expr_List_Expr, Double_List> {
 public:
  static constexpr const char* state_name = ";";
  List_Expr_List_Expr(List_Ptr a, List_Ptr b) : Node_Of(std::move(a), std::move(b)) {}
  size_t size() const override { return list2_->size(); }
  void check_length(size_t, bool required) override {
    list1_->check_length(0, required);
    list2_->check_length(0, required);
  }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    scratch_.clear();
    list1_->evaluate(scratch_, 0, list1_->size());
    list2_->evaluate(out, from, to);
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last, int64_t& i,
                      int64_t& n) override {
    scratch_.clear();
    list1_->evaluate_exact(scratch_, 0, list1_->size(), 0, list1_->size(), i, n);
    list2_->evaluate_exact(out, from, to, first, last, i, n);
  }
  std::ostream& print(std::ostream& out) const override {
    list1_->print(out << "(") << ";";
    return list2_->print(out) << ")";
  }
};

class Add_Expr_List : public Node_Of<Add_Expr_List, Expr_Mixed_List> {
 public:
  static constexpr const char* state_name = "+";
  Add_Expr_List(List_Ptr v, Expr_Ptr x) : Node_Of(std::move(x), std::move(v)) {}
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    const int64_t x = expr_->evaluate();
    const size_t start = out.size();
    list_->evaluate(out, from, to);
    for (size_t k = start; k < out.size(); ++k) out[k] += x;
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last, int64_t& i,
                      int64_t& n) override {
    const int64_t x = expr_->evaluate_exact(i, n);
    const size_t start = out.size();
    list_->evaluate_exact(out, from, to, first, last, i, n);
    for (size_t k = start; k < out.size(); ++k) out[k] += x;
  }
  std::ostream& print(std::ostream& out) const override {
    list_->print(out << "(") << "+";
    return expr_->print(out) << ")";
  }
};

class Numerical_List : public Node_Of<Numerical_List, Number_Number_List> {
 public:
  static constexpr const char* state_name = "numerical";
  Numerical_List(int64_t length, int64_t value) : Node_Of(length, value) {}
  bool is_deterministic() const override { return true; }
  size_t size() const override { return number_ > 0 ? static_cast<size_t>(number_) : 0; }
  void check_length(size_t length, bool required) override { merge_list_length(number_, length, required, false); }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override { out.insert(out.end(), to - from, second_number_); }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&, int64_t&) override {
    out.insert(out.end(), to - from, second_number_);
  }
  std::ostream& print(std::ostream& out) const override {
    out << "{";
    for (int64_t k = 0; k < number_; ++k) out << (k ? "," : "") << second_number_;
    return out << "}";
  }
};

inline List_Ptr make_filled_constant_list_size(int64_t n, int64_t value) {
  if (n <= 0) return std::make_unique<Constant_List>(std::vector<int64_t>{}, true, value);
  return std::make_unique<Constant_List>(std::vector<int64_t>(static_cast<size_t>(n), value));
}

inline List_Ptr make_filled_constant_list(int64_t n, int64_t value) { return make_filled_constant_list_size(n, value); }

#undef M11_STANDIN_UNARY
#undef M11_STANDIN_NUMBER
#undef M11_STANDIN_BINARY

// (a ; v): an integer evaluated for its effects, then a list whose value is the result.
class Expr_List_Expr : public Node_Of<Expr_List_Expr, Expr_Mixed_List> {
 public:
  static constexpr const char* state_name = ";";
  Expr_List_Expr(Expr_Ptr a, List_Ptr v) : Node_Of(std::move(a), std::move(v)) {}
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    expr_->evaluate();
    list_->evaluate(out, from, to);
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t first, size_t last, int64_t& i,
                      int64_t& n) override {
    expr_->evaluate_exact(i, n);
    list_->evaluate_exact(out, from, to, first, last, i, n);
  }
  std::ostream& print(std::ostream& out) const override {
    expr_->print(out << "(") << ";";
    return list_->print(out) << ")";
  }
};
