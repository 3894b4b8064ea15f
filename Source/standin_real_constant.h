// Minimal versions of services that the node model uses from modules not written yet: the
// real constant node and its builder, and the state-name registries with their node readers.
// stand-in: replaced when the owning module lands
#pragma once

#include <cmath>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "assertion.h"
#include "expr_base_real.h"
#include "expr_error.h"
#include "state.h"
#include "utilities.h"

// ---- Real constant (real-valued functions) ---------------------------------------------------

// stand-in: replaced when the owning module lands
class Constant_Real : public Node_Of<Constant_Real, Real_Number_Expression> {
 public:
  static constexpr const char* state_name = ":";
  explicit Constant_Real(double value) : Node_Of(value) {}
  bool is_deterministic() const override { return true; }
  double evaluate() override { return number_; }
  double evaluate_exact(int64_t&, int64_t&) override { return number_; }
  double upper_bound() const override { return number_; }
  double lower_bound() const override { return number_; }
  std::ostream& print(std::ostream& out) const override { return out << real_to_shortest_string(number_); }
};

// stand-in: replaced when the owning module lands
inline Real_Ptr make_real_constant(double x) {
  if (!std::isfinite(x)) return new_real_error("Invalid number.");
  return make_node<Constant_Real>(x);
}

