// The name tables of the integer call signatures: one array of rows per purity class and
// signature, in table order, each row a built-in's name, node factory and settings. Only the
// built-ins whose nodes exist have rows; the others join their tables with their nodes.
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "expr_constant.h"
#include "expr_main.h"
#include "expr_side.h"
#include "expr_switch.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "parse_integer.h"
#include "standin_return_nodes.h"

namespace {

uint64_t magnitude_of(int64_t n) { return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); }

// ---- Factories ----

void make_abs(Expr_Ptr& result, Call_Arguments& call) {
  result = std::make_unique<Abs_Function>(std::move(call.arguments[0].expr_));
}

void make_do_sum(Expr_Ptr& result, Call_Arguments& call) {
  const uint64_t count = magnitude_of(call.number);
  if (count > static_cast<uint64_t>(INT64_MAX)) throw std::runtime_error("Invalid constant.");
  result = std::make_unique<Do_Sum_Function>(std::move(call.arguments[0].expr_), static_cast<int64_t>(count));
}

void make_round(Expr_Ptr& result, Call_Arguments& call) {
  result = std::make_unique<Round_Function>(std::move(call.arguments[0].real_));
}

void make_slength(Expr_Ptr& result, Call_Arguments& call) {
  result = std::make_unique<String_Length_Function>(std::move(call.arguments[0].string_));
}

void make_return(Expr_Ptr& result, Call_Arguments& call) {
  if (call.number < 0 || static_cast<uint64_t>(call.number) >= call.arguments.size())
    throw std::runtime_error("Invalid constant.");
  std::vector<Expr_Ptr> operands;
  operands.reserve(call.arguments.size());
  for (Any_Expression& argument : call.arguments) operands.push_back(std::move(argument.expr_));
  result = std::make_unique<Return_Function>(std::move(operands), call.number);
}

// switch and xswitch: the selector, then the cases.
template <class Node>
void make_switch(Expr_Ptr& result, Call_Arguments& call) {
  Expr_Ptr selector = std::move(call.arguments[0].expr_);
  std::vector<Expr_Ptr> cases;
  cases.reserve(call.arguments.size() - 1);
  for (size_t k = 1; k < call.arguments.size(); ++k) cases.push_back(std::move(call.arguments[k].expr_));
  result = std::make_unique<Node>(std::move(selector), std::move(cases));
}

// ---- Tables (signature number, class) ----

const Function_Entry pure_expr_nfunction[] = {
    {.name = "abs", .factory = make_abs},
};

const Function_Entry pure_number_expr_nfunction[] = {
    {.name = "do_sum", .factory = make_do_sum, .number_flags = {false, true, true, false}},
};

const Function_Entry pure_real_nfunction[] = {
    {.name = "round", .factory = make_round},
};

const Function_Entry pure_string_nfunction[] = {
    {.name = "slength", .factory = make_slength},
};

const Function_Entry pure_number_multi_expr_nfunction[] = {
    {.name = "return", .factory = make_return, .number_flags = {true, false, true, true}},
};

const Function_Entry pure_expr_multi_expr_nfunction[] = {
    {.name = "switch", .factory = make_switch<Switch_Function>},
    {.name = "xswitch", .factory = make_switch<Null_Switch_Function>},
};

struct Table_Key {
  int signature;
  Purity_Class purity;
  const Function_Entry* rows;
  size_t count;
};

template <size_t N>
constexpr Table_Key key(int signature, Purity_Class purity, const Function_Entry (&rows)[N]) {
  return {signature, purity, rows, N};
}

const Table_Key tables[] = {
    key(2, PURE, pure_expr_nfunction),
    key(14, PURE, pure_number_expr_nfunction),
    key(38, PURE, pure_real_nfunction),
    key(42, PURE, pure_string_nfunction),
    key(48, PURE, pure_number_multi_expr_nfunction),
    key(49, PURE, pure_expr_multi_expr_nfunction),
};

}  // namespace

Name_Table integer_name_table(int signature, Purity_Class purity) {
  if (signature == 5) return list_nfunction_table(purity);
  for (const Table_Key& table : tables)
    if (table.signature == signature && table.purity == purity) return {"", table.rows, table.count};
  return {};
}
