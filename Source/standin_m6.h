// Minimal versions of services that the integer operators and the sequence nodes use from
// modules not written yet, with the names and signatures those modules will provide.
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
#include "expr_helpers.h"
#include "expr_sequence.h"
#include "state.h"

// ---- State-file name registry ----------------------------------------------------------------
// stand-in: replaced when the owning module lands (state-file registry)

using Expr_Reader = Expr_Ptr (*)(std::istream&);
using List_Reader = List_Ptr (*)(std::istream&);
using Real_Reader = Real_Ptr (*)(std::istream&);
using String_Reader = String_Ptr (*)(std::istream&);

namespace standin_m6 {

template <class Reader>
std::map<std::string, Reader>& reader_map() {
  static std::map<std::string, Reader> map;
  return map;
}

template <class Reader>
void register_reader(const std::string& name, Reader reader) {
  auto& map = reader_map<Reader>();
  bool seen = map.count(name) != 0;
  for (const auto& entry : map) seen = seen || entry.second == reader;
  ASSERT(!seen);
  map.emplace(name, reader);
}

template <class Reader, class Ptr>
std::istream& read_node(std::istream& in, Ptr& node) {
  std::string name;
  read_state_string(in, name);
  if (name.empty()) return in;
  const auto& map = reader_map<Reader>();
  const auto found = map.find(name);
  if (found == map.end()) throw std::logic_error(state_file_error_text("Invalid expression."));
  Ptr built = found->second(in);
  if constexpr (std::is_same_v<Ptr, List_Ptr>)
    built->check_length(0, true);
  else
    built->check_length(true);
  node = std::move(built);
  return in;
}

}  // namespace standin_m6

inline void register_expr_reader(const std::string& name, Expr_Reader reader) {
  standin_m6::register_reader(name, reader);
}
inline void register_list_reader(const std::string& name, List_Reader reader) {
  standin_m6::register_reader(name, reader);
}
inline void register_real_reader(const std::string& name, Real_Reader reader) {
  standin_m6::register_reader(name, reader);
}
inline void register_string_reader(const std::string& name, String_Reader reader) {
  standin_m6::register_reader(name, reader);
}
inline std::istream& read_state_expression(std::istream& in, Expr_Ptr& node) {
  return standin_m6::read_node<Expr_Reader>(in, node);
}
inline std::istream& read_state_list_expression(std::istream& in, List_Ptr& node) {
  return standin_m6::read_node<List_Reader>(in, node);
}
inline std::istream& read_state_real_expression(std::istream& in, Real_Ptr& node) {
  return standin_m6::read_node<Real_Reader>(in, node);
}
inline std::istream& read_state_string_expression(std::istream& in, String_Ptr& node) {
  return standin_m6::read_node<String_Reader>(in, node);
}

// ---- Conversion nodes -------------------------------------------------------------------------
// stand-in: replaced when the owning module lands (utility and conversion nodes)

class Negate_Expr : public Node_Of<Negate_Expr, Single_Expression> {
 public:
  static constexpr const char* state_name = "-.";
  explicit Negate_Expr(Expr_Ptr operand) : Node_Of(std::move(operand)) {}
  int64_t evaluate() override { return static_cast<int64_t>(0 - static_cast<uint64_t>(expr_->evaluate())); }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    return static_cast<int64_t>(0 - static_cast<uint64_t>(expr_->evaluate_exact(i, n)));
  }
  int64_t upper_bound() const override { return -expr_->lower_bound(); }
  int64_t lower_bound() const override { return -expr_->upper_bound(); }
  std::ostream& print(std::ostream& out) const override {
    out << "(-";
    return expr_->print(out) << ')';
  }
};

class Not_Expr : public Node_Of<Not_Expr, Single_Expression> {
 public:
  static constexpr const char* state_name = "!.";
  explicit Not_Expr(Expr_Ptr operand) : Node_Of(std::move(operand)) {}
  int64_t evaluate() override { return expr_->evaluate() == 0 ? 1 : 0; }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override { return expr_->evaluate_exact(i, n) == 0 ? 1 : 0; }
  int64_t upper_bound() const override { return expr_->lower_bound() <= 0 && expr_->upper_bound() >= 0 ? 1 : 0; }
  int64_t lower_bound() const override { return expr_->lower_bound() == 0 && expr_->upper_bound() == 0 ? 1 : 0; }
  std::ostream& print(std::ostream& out) const override {
    out << "(!";
    return expr_->print(out) << ')';
  }
};

class Boolean_Function : public Node_Of<Boolean_Function, Single_Expression> {
 public:
  static constexpr const char* state_name = "boolean";
  explicit Boolean_Function(Expr_Ptr operand) : Node_Of(std::move(operand)) {}
  int64_t evaluate() override { return expr_->evaluate() != 0 ? 1 : 0; }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override { return expr_->evaluate_exact(i, n) != 0 ? 1 : 0; }
  int64_t upper_bound() const override { return expr_->lower_bound() == 0 && expr_->upper_bound() == 0 ? 0 : 1; }
  int64_t lower_bound() const override { return expr_->upper_bound() < 0 || expr_->lower_bound() > 0 ? 1 : 0; }
  std::ostream& print(std::ostream& out) const override {
    out << "boolean(";
    return expr_->print(out) << ')';
  }
};

// ---- Error leaf ------------------------------------------------------------------------------
// stand-in: replaced when the owning module lands (error terms)

class Error_Expr : public Null_Expression {
 public:
  explicit Error_Expr(std::string message) : message_(std::move(message)) {}
  Expr_Ptr clone() const override { return std::make_unique<Error_Expr>(message_); }
  bool is_deterministic() const override { return true; }
  int64_t evaluate() override { throw std::runtime_error(message_); }
  int64_t evaluate_exact(int64_t&, int64_t&) override { throw std::runtime_error(message_); }
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override {
    print_typed_operand(out, Print_Item("", !message_.empty()));
    return out << "error";
  }
  void write_state(std::ostream& out) const override {
    write_state_name(out, "error");
    write_state_string(out, message_);
  }
  std::string message_;
};

inline Expr_Ptr new_error_expr(const std::string& message) { return std::make_unique<Error_Expr>(message); }

// ---- Return node ------------------------------------------------------------------------------
// stand-in: replaced when the owning module lands (return nodes)

class Return_Function : public Node_Of<Return_Function, Number_Multi_Expr_Expression> {
 public:
  static constexpr const char* state_name = "return";
  Return_Function(std::vector<Expr_Ptr> operands, int64_t index) : Node_Of(std::move(operands), index) {}
  int64_t evaluate() override {
    int64_t result = 0;
    for (size_t k = 0; k < exprs_.size(); ++k) {
      const int64_t value = exprs_[k]->evaluate();
      if (static_cast<int64_t>(k) == number_) result = value;
    }
    return result;
  }
  int64_t evaluate_exact(int64_t& i, int64_t& n) override {
    int64_t result = 0;
    for (size_t k = 0; k < exprs_.size(); ++k) {
      const int64_t value = exprs_[k]->evaluate_exact(i, n);
      if (static_cast<int64_t>(k) == number_) result = value;
    }
    return result;
  }
  int64_t upper_bound() const override { return exprs_[static_cast<size_t>(number_)]->upper_bound(); }
  int64_t lower_bound() const override { return exprs_[static_cast<size_t>(number_)]->lower_bound(); }
  std::ostream& print(std::ostream& out) const override {
    out << "return" << number_ << '(';
    for (size_t k = 0; k < exprs_.size(); ++k) {
      if (k != 0) out << ',';
      exprs_[k]->print(out);
    }
    return out << ')';
  }
};

// ---- Sequence builders of the node model ------------------------------------------------------
// stand-in: replaced when the owning module lands (sequence builders)

inline Expr_Ptr make_return_first(Expr_Ptr first, Expr_Ptr second) {
  std::vector<Expr_Ptr> operands;
  operands.push_back(std::move(first));
  operands.push_back(std::move(second));
  return std::make_unique<Return_Function>(std::move(operands), 0);
}

inline Expr_Ptr make_sequence_expression(Any_Expression first, Expr_Ptr second) {
  if (first.expr_) return std::make_unique<Expr_Expr>(std::move(first.expr_), std::move(second));
  if (first.list_) return std::make_unique<List_Expr_Expr>(std::move(first.list_), std::move(second));
  if (first.real_) return std::make_unique<Real_Expr_Expr>(std::move(first.real_), std::move(second));
  if (first.string_) return std::make_unique<String_Expr_Expr>(std::move(first.string_), std::move(second));
  return second;
}

// stand-in: replaced when the owning module lands (assignment builders)
inline Expr_Ptr make_expr_expr(Expr_Ptr first, Expr_Ptr second) {
  return std::make_unique<Expr_Expr>(std::move(first), std::move(second));
}
