// The nodes that manage the random-number pool of exact mode: pool_set (widens the pool by a
// factor), pool_state() (the pool left) and pool_if(i) (whether the pool can serve a draw of i).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "expr_base.h"

class Pool_Set : public Node_Of<Pool_Set, Number_Expression> {
 public:
  static constexpr const char* state_name = "pool_set";
  // The factor is |n|, 0 taken as 1; building one marks the pool as in use.
  explicit Pool_Set(int64_t n);
  Pool_Set(const Pool_Set& other);

  bool is_deterministic() const override { return false; }
  void request_prepare_exact() const override;
  int64_t evaluate() override { return number_; }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return number_; }
  int64_t lower_bound() const override { return number_; }
  Property_Word flags() const override { return FLAG_POOL | FLAG_POOL_SET | FLAG_MAY_FAIL; }
  Property_Word static_flags() const override { return FLAG_POOL | FLAG_POOL_SET | FLAG_MAY_FAIL; }
  std::ostream& print(std::ostream& out) const override;
  Expr_Ptr settle_exact(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Pool_State : public Node_Of<Pool_State, Null_Expression> {
 public:
  static constexpr const char* state_name = "pool_state";

  bool is_deterministic() const override { return true; }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return INTEGER_BOUND; }
  int64_t lower_bound() const override { return 1; }
  Property_Word flags() const override { return FLAG_POOL | FLAG_RANDOM; }
  Property_Word static_flags() const override { return FLAG_POOL | FLAG_RANDOM; }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

class Pool_If : public Node_Of<Pool_If, Single_Expression> {
 public:
  static constexpr const char* state_name = "pool_if";
  explicit Pool_If(Expr_Ptr i) : Node_Of(std::move(i)) {}

  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
  Expr_Ptr optimise(Expr_Ptr ptr) override;
};

// Registers the state readers of the pool classes.
void register_pool_state_readers();
