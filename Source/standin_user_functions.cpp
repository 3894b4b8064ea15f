// stand-in: replaced when the owning module lands (user-function tables and parameter nodes).
#include "standin_user_functions.h"

#include <array>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "compile.h"
#include "expr_constant.h"

namespace {

struct User_Function_Slot {
  bool declared = false;
  bool defined = false;
  std::vector<uint32_t> kinds;
  Any_Expression body;
  int64_t nodes = 0;
  std::array<uint32_t, 4> used{};       // integer, list, real, string positions
  std::vector<uint64_t> list_lengths;   // by parameter position, 0 unknown
};

struct User_Function_Kind_Table {
  std::array<User_Function_Slot, 10> functions;
  uint64_t being_defined = 10;
  std::array<uint32_t, 4> pending{};  // uses recorded while the body is read
};

std::array<User_Function_Kind_Table, 4>& user_function_tables() {
  static std::array<User_Function_Kind_Table, 4> tables;
  return tables;
}

size_t user_kind_index(uint32_t kind) {
  switch (kind) {
    case USER_INTEGER: return 0;
    case USER_LIST: return 1;
    case USER_REAL: return 2;
    case USER_STRING: return 3;
    default: ASSERT(false); return 0;
  }
}

size_t user_letter_index(char kind) {
  switch (kind) {
    case 'i': return 0;
    case 'l': return 1;
    case 'r': return 2;
    default: return 3;
  }
}

User_Function_Slot& user_slot(uint32_t kind, uint64_t number) {
  ASSERT(number < 10);
  return user_function_tables()[user_kind_index(kind)].functions[number];
}

[[noreturn]] void refuse_user_function() { throw std::runtime_error("Invalid function."); }

// Whether the uses (by kind) are the declared kinds at positions 0 to count-1, nothing more.
bool uses_match_declaration(const std::array<uint32_t, 4>& used, const std::vector<uint32_t>& kinds) {
  std::array<uint32_t, 4> expected{};
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (i >= 32) return false;
    expected[user_kind_index(kinds[i])] |= uint32_t{1} << i;
  }
  return expected == used;
}

}  // namespace

bool user_function_declared(uint32_t kind, uint64_t number) { return user_slot(kind, number).declared; }

const std::vector<uint32_t>& declared_parameter_kinds(uint32_t kind, uint64_t number) {
  return user_slot(kind, number).kinds;
}

void declare_user_function(uint32_t kind, uint64_t number, const std::vector<uint32_t>& kinds) {
  User_Function_Slot& slot = user_slot(kind, number);
  if (slot.declared || slot.defined || !slot.body.empty()) refuse_user_function();
  slot.declared = true;
  slot.kinds = kinds;
  slot.list_lengths.assign(kinds.size(), 0);
}

bool begin_function_definition(uint32_t kind, uint64_t number) {
  User_Function_Kind_Table& table = user_function_tables()[user_kind_index(kind)];
  if (number > 9) {
    table.being_defined = 10;
    return true;
  }
  table.being_defined = number;
  table.pending = {};
  return table.functions[number].defined;
}

void abandon_function_definition() {
  for (User_Function_Kind_Table& table : user_function_tables()) table.being_defined = 10;
}

bool invalid_parameter_use(uint32_t kind, uint64_t parameter) {
  for (User_Function_Kind_Table& table : user_function_tables()) {
    if (table.being_defined > 9) continue;
    if (parameter > 31) return true;
    const uint32_t bit = uint32_t{1} << parameter;
    const size_t index = user_kind_index(kind);
    for (size_t other = 0; other < 4; ++other)
      if (other != index && (table.pending[other] & bit) != 0) return true;
    const User_Function_Slot& slot = table.functions[table.being_defined];
    if (slot.declared && (parameter >= slot.kinds.size() || slot.kinds[parameter] != kind)) return true;
    table.pending[index] |= bit;
    return false;
  }
  return true;
}

bool store_function_body(Any_Expression& body, int64_t nodes) {
  const uint32_t kind = body.expr_ ? USER_INTEGER : body.list_ ? USER_LIST : body.real_ ? USER_REAL : USER_STRING;
  User_Function_Kind_Table& table = user_function_tables()[user_kind_index(kind)];
  if (table.being_defined > 9) return true;
  User_Function_Slot& slot = table.functions[table.being_defined];
  const std::array<uint32_t, 4> used = table.pending;
  const uint32_t all = used[0] | used[1] | used[2] | used[3];
  const bool valid = slot.declared ? uses_match_declaration(used, slot.kinds) : (all & (all + 1)) == 0;
  if (!valid) return true;
  slot.body = std::move(body);
  slot.nodes = nodes;
  slot.used = used;
  slot.defined = true;
  table.being_defined = 10;
  return false;
}

const Any_Expression& stored_function_body(uint32_t kind, uint64_t number) { return user_slot(kind, number).body; }
int64_t stored_function_nodes(uint32_t kind, uint64_t number) { return user_slot(kind, number).nodes; }

uint32_t used_parameters(uint32_t function_kind, uint64_t number, uint32_t parameter_kind) {
  return user_slot(function_kind, number).used[user_kind_index(parameter_kind)];
}

uint64_t list_parameter_length(uint32_t kind, uint64_t number, uint64_t index) {
  const User_Function_Slot& slot = user_slot(kind, number);
  return index < slot.list_lengths.size() ? slot.list_lengths[index] : 0;
}

void record_list_argument_length(uint32_t kind, uint64_t number, uint64_t index, uint64_t length) {
  User_Function_Slot& slot = user_slot(kind, number);
  if (!slot.declared || length == 0 || index >= slot.list_lengths.size()) return;
  uint64_t& known = slot.list_lengths[index];
  if (known == 0) known = length;
  else if (known != length) throw std::runtime_error("Invalid list length.");
}

bool user_functions_defined(char kind) {
  for (const User_Function_Slot& slot : user_function_tables()[user_letter_index(kind)].functions)
    if (slot.defined) return true;
  return false;
}

bool user_functions_complete(char kind) {
  for (const User_Function_Slot& slot : user_function_tables()[user_letter_index(kind)].functions) {
    if (!slot.declared) continue;
    if (!slot.defined || !uses_match_declaration(slot.used, slot.kinds)) return false;
    for (size_t i = 0; i < slot.kinds.size(); ++i)
      if (slot.kinds[i] == USER_LIST && slot.list_lengths[i] == 0) return false;
  }
  return true;
}

void finish_user_functions(char kind) {
  for (User_Function_Slot& slot : user_function_tables()[user_letter_index(kind)].functions) {
    if (slot.declared || !slot.defined) continue;
    slot.body.clear();
    slot.defined = false;
  }
}

void optimise_user_functions(char kind) {
  static bool optimising = false;
  if (optimising) return;
  optimising = true;
  try {
    for (User_Function_Slot& slot : user_function_tables()[user_letter_index(kind)].functions) {
      if (slot.body.expr_) optimise_function_body(slot.body.expr_);
      if (slot.body.list_) optimise_function_body(slot.body.list_);
      if (slot.body.real_) optimise_function_body(slot.body.real_);
      if (slot.body.string_) optimise_function_body(slot.body.string_);
    }
  } catch (...) {
    optimising = false;
    throw;
  }
  optimising = false;
}

void release_user_functions(char kind) {
  for (User_Function_Slot& slot : user_function_tables()[user_letter_index(kind)].functions) slot.body.clear();
}

void reset_user_functions() {
  for (User_Function_Kind_Table& table : user_function_tables()) table = User_Function_Kind_Table();
}

// ---- Parameter references ----

namespace {

[[noreturn]] void refuse_parameter_evaluation() {
  throw std::runtime_error("Function parameter is not available yet.");
}

}  // namespace

size_t Parameter::count_uses(unsigned kind, size_t index) const {
  return kind == VARIABLE_INTEGER && index == digit_ ? 1 : 0;
}

void Parameter::replace_parameters(Expr_Ptr& self, const Any_Expression_Vector& arguments) {
  ASSERT(self.get() == this);
  if (digit_ < arguments.size() && arguments[digit_].expr_) self = arguments[digit_].expr_->clone();
  else self = make_node<Constant_Expr>(0);
}

int64_t Parameter::evaluate() { refuse_parameter_evaluation(); }

std::ostream& Parameter::print(std::ostream& out) const { return out << 'p' << digit_; }

size_t List_Parameter::count_uses(unsigned kind, size_t index) const {
  return kind == VARIABLE_LIST && index == digit_ ? 1 : 0;
}

void List_Parameter::replace_parameters(List_Ptr& self, const Any_Expression_Vector& arguments) {
  ASSERT(self.get() == this);
  if (digit_ < arguments.size() && arguments[digit_].list_) self = arguments[digit_].list_->clone();
  else self = new_constant_list({});
}

void List_Parameter::evaluate(std::vector<int64_t>&, size_t, size_t) { refuse_parameter_evaluation(); }

std::ostream& List_Parameter::print(std::ostream& out) const { return out << 'q' << digit_; }
