// stand-in: replaced when the owning module lands
// Minimal versions of what the dice, pool and loop families use of modules not yet written:
// the reading of a count and integers, two numeric helpers, the exact-mode refusal, and the small nodes
// that the rewrites of dice and loops build. Names and signatures are those the owners give.
#pragma once

#include "expr_main_conditional.h"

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
#include "expr_main.h"
#include "expr_main_operators.h"
#include "expr_sequence.h"
#include "standin_return_nodes.h"
#include "expr_list.h"


// ---- Numeric helpers (stand-in: replaced when the owning module lands) ----------------------

[[noreturn]] inline void raise_exact_mode_error(const std::string& name, bool flag) {
  throw std::runtime_error(exact_mode_message(name, flag, "Function "));
}

// ---- Small nodes built by rewrites (stand-ins: replaced when the owning modules land) -------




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



