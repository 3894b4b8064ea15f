// Error leaves of the four kinds: evaluating one throws its message. Folding builds them for a
// subtree whose evaluation fails, so that the failure is repeated at every evaluation.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "expr_base_core.h"
#include "expr_base_list.h"

class Error_Expr : public Node_Of<Error_Expr, Null_Expression> {
 public:
  static constexpr const char* state_name = "error";
  explicit Error_Expr(std::string message) : message_(std::move(message)) {}

  bool is_deterministic() const override { return true; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
  void write_state(std::ostream& out) const override;
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// An error list stands for a list of any length, like the void list: the length it is given
// (0 while unknown) is settled by check_length and overwritten by has_size.
class Error_List : public Node_Of<Error_List, Number_List> {
 public:
  static constexpr const char* state_name = "error";
  Error_List(int64_t length, std::string message);
  Error_List(const Error_List& other);

  bool is_deterministic() const override { return true; }
  bool is_uniform() const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  bool never_returns(bool) const override { return true; }
  Property_Word flags(size_t, size_t) const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  size_t size() const override { return static_cast<size_t>(number_); }
  void check_length(size_t length, bool required) override;
  bool has_size(size_t length) override;
  std::ostream& print(std::ostream& out) const override;
  void write_state(std::ostream& out) const override;
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

class Real_Error : public Node_Of<Real_Error, Real_Null_Expression> {
 public:
  static constexpr const char* state_name = "error";
  explicit Real_Error(std::string message) : message_(std::move(message)) {}

  bool is_deterministic() const override { return true; }
  double evaluate() override;
  double evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
  void write_state(std::ostream& out) const override;
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

class String_Error : public Node_Of<String_Error, String_Null_Expression> {
 public:
  static constexpr const char* state_name = "error";
  explicit String_Error(std::string message) : message_(std::move(message)) {}

  bool is_deterministic() const override { return true; }
  std::string evaluate() override;
  std::string evaluate_exact(int64_t& iteration, int64_t& number) override;
  bool never_returns() const override { return true; }
  Property_Word flags() const override { return FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
  void write_state(std::ostream& out) const override;
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

Expr_Ptr new_error_expr(const std::string& message);
List_Ptr new_error_list(int64_t length, const std::string& message);
Real_Ptr new_real_error(const std::string& message);
String_Ptr new_string_error(const std::string& message);

// Registers the readers of the error leaves by their state names.
void register_error_state_readers();
