// stand-in: replaced when the owning module lands
// Minimal versions of the list, real and string grammar entries and the later run stages, with the names and signatures their modules will provide.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "parse_utils.h"

// ---- Later run stages ----

// stand-in: replaced when the owning module lands (evaluation loop)
struct Run_Status {
  bool not_terminated = true;
  bool complete = false;
};

// stand-in: replaced when the owning module lands (run initialisation: nothing to evaluate yet)
inline int64_t initialise_run(bool /*non_status_options*/, bool /*initial_output*/) { return 0; }
// stand-in: replaced when the owning module lands (evaluation loop: evaluates nothing yet)
inline Run_Status evaluate_run(int64_t /*evaluations*/) { return Run_Status{true, false}; }
// stand-in: replaced when the owning module lands (state file)
inline void write_state_file() {}
// stand-in: replaced when the owning module lands (report)
inline void print_final_counts(bool /*terminated*/) {}
// stand-in: replaced when the owning module lands (user-defined functions; kind 's', 'r', 'l', 'i')
inline void release_user_functions(char /*kind*/) {}

// stand-in: replaced when the owning module lands (main expression holder)
inline std::unique_ptr<Expression>& main_expression() {
  static std::unique_ptr<Expression> expression;
  return expression;
}
// stand-in: replaced when the owning module lands (main expression holder)
inline bool main_expression_silent() { return true; }
// stand-in: replaced when the owning module lands (main expression holder)
inline void clear_main_expression() { main_expression().reset(); }

// ---- Grammar entries ----

// stand-in: replaced when the owning module lands (list grammar)
inline List_Ptr parse_list_expression(std::string& /*input*/, const Rule_Context* /*context*/) { return nullptr; }
// stand-in: replaced when the owning module lands (real grammar)
inline Real_Ptr parse_real_expression(std::string& /*input*/, const Rule_Context* /*context*/) { return nullptr; }
// stand-in: replaced when the owning module lands (string grammar)
inline String_Ptr parse_string_expression(std::string& /*input*/, const Rule_Context* /*context*/) {
  return nullptr;
}
