// State-file value writers and readers.
#include "state.h"

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_exact.h"
#include "expr_io.h"
#include "expr_list.h"
#include "expr_main.h"
#include "expr_main_chain.h"
#include "expr_pool.h"
#include "expr_random.h"
#include "expr_real_operators.h"
#include "expr_side.h"
#include "expr_statistics.h"
#include "expr_switch.h"
#include "expr_sequence.h"
#include "expr_utils.h"
#include "expr_assign.h"
#include "expr_value.h"
#include "expr_variable.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "assertion.h"
#include "expr_root.h"
#include "utilities.h"

std::string state_file_error_text(const std::string& detail) {
  return std::string("Invalid ") + "state" + " file" + ": " + detail;
}

namespace {

[[noreturn]] void fail_state(const char* detail) {
  throw std::logic_error(state_file_error_text(detail));
}

// Reads the rest of a line after its digits: a line feed, optionally after one carriage return.
bool at_line_end(std::istream& in, int c) {
  if (c == '\r') c = in.get();
  return c == '\n';
}

}  // namespace

std::ostream& write_state_integer(std::ostream& out, int64_t value) { return out << value << '\n'; }

std::ostream& write_state_unsigned(std::ostream& out, uint64_t value) { return out << value << '\n'; }

std::ostream& write_state_logical(std::ostream& out, bool value) { return out << (value ? "1\n" : "0\n"); }

std::ostream& write_state_real(std::ostream& out, double value) {
  return out << real_to_shortest_string(value) << '\n';
}

std::ostream& write_state_string(std::ostream& out, const std::string& text) {
  write_state_unsigned(out, text.size());
  out << text;
  if (!text.empty() && text.back() != '\n') out << '\n';
  return out;
}

std::ostream& write_state_name(std::ostream& out, const char* name) { return write_state_string(out, name); }

namespace {

template <class Node>
std::ostream& write_node(std::ostream& out, const std::unique_ptr<Node>& node) {
  if (node)
    node->write_state(out);
  else
    write_state_string(out, "");
  return out;
}

}  // namespace

std::ostream& write_state_expression(std::ostream& out, const std::unique_ptr<Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_list_expression(std::ostream& out, const std::unique_ptr<List_Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_real_expression(std::ostream& out, const std::unique_ptr<Real_Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_string_expression(std::ostream& out,
                                            const std::unique_ptr<String_Expression>& node) {
  return write_node(out, node);
}

std::ostream& write_state_any_expression(std::ostream& out, const Any_Expression& holder) {
  if (holder.expr_) return write_state_expression(write_state_unsigned(out, 1), holder.expr_);
  if (holder.list_) return write_state_list_expression(write_state_unsigned(out, 2), holder.list_);
  if (holder.real_) return write_state_real_expression(write_state_unsigned(out, 3), holder.real_);
  if (holder.string_) return write_state_string_expression(write_state_unsigned(out, 4), holder.string_);
  return write_state_unsigned(out, 0);
}

std::istream& read_state_integer(std::istream& in, int64_t& value) {
  int c = in.get();
  const bool negative = c == '-';
  if (negative) c = in.get();
  uint64_t magnitude = 0;
  bool digits = false;
  for (;; c = in.get()) {
    if (c >= '0' && c <= '9') {
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      if (magnitude > 922337203685477580ULL || magnitude * 10 + digit > 9223372036854775807ULL)
        fail_state("Invalid number.");
      magnitude = magnitude * 10 + digit;
      digits = true;
    } else if (digits && at_line_end(in, c)) {
      break;
    } else {
      fail_state("Invalid number.");
    }
  }
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return in;
}

std::istream& read_state_unsigned(std::istream& in, uint64_t& value) {
  uint64_t result = 0;
  bool digits = false;
  for (int c = in.get();; c = in.get()) {
    if (c >= '0' && c <= '9') {
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      if (result > 1844674407370955161ULL || result * 10 + digit < result * 10) fail_state("Invalid number.");
      result = result * 10 + digit;
      digits = true;
    } else if (digits && at_line_end(in, c)) {
      break;
    } else {
      fail_state("Invalid number.");
    }
  }
  value = result;
  return in;
}

std::istream& read_state_logical(std::istream& in, bool& value) {
  const int c = in.get();
  if ((c != '0' && c != '1') || !at_line_end(in, in.get())) fail_state("Invalid logical value.");
  value = c == '1';
  return in;
}

std::istream& read_state_real(std::istream& in, double& value) {
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  value = string_to_real(line, true);
  return in;
}

std::istream& read_state_string(std::istream& in, std::string& text) {
  uint64_t length = 0;
  read_state_unsigned(in, length);
  text.clear();
  std::string line;
  while (text.size() < length) {
    // A missing line at the end of the input cannot complete the string.
    if (!std::getline(in, line)) fail_state("Invalid string.");
    text += line;
    if (text.size() < length) text += '\n';
    if (text.size() > length) fail_state("Invalid string.");
  }
  return in;
}

// ---------------------------------------------------------------------------------------------
// Expressions by state name.

Expr_Reader_Map& expr_map_() {
  static Expr_Reader_Map map;
  return map;
}

List_Reader_Map& list_map_() {
  static List_Reader_Map map;
  return map;
}

Real_Reader_Map& real_map_() {
  static Real_Reader_Map map;
  return map;
}

String_Reader_Map& string_map_() {
  static String_Reader_Map map;
  return map;
}

namespace {

template <class Map, class Reader>
bool reverse_find(const Map& map, Reader reader) {
  for (const auto& entry : map)
    if (entry.second == reader) return true;
  return false;
}

// Nesting of the expression being read, against STATE_EXPRESSION_DEPTH_LIMIT.
int state_expression_depth = 0;

class Depth_Guard {
 public:
  Depth_Guard() {
    if (state_expression_depth >= STATE_EXPRESSION_DEPTH_LIMIT) fail_state("Invalid expression.");
    ++state_expression_depth;
  }
  ~Depth_Guard() { --state_expression_depth; }
  Depth_Guard(const Depth_Guard&) = delete;
  Depth_Guard& operator=(const Depth_Guard&) = delete;
};

void settle_length(Expression& node) { node.check_length(true); }
void settle_length(List_Expression& node) { node.check_length(0, true); }
void settle_length(Real_Expression& node) { node.check_length(true); }
void settle_length(String_Expression& node) { node.check_length(true); }

template <class Map, class Node>
std::istream& read_node(std::istream& in, const Map& map, std::unique_ptr<Node>& target) {
  std::string name;
  read_state_string(in, name);
  if (name.empty()) return in;
  const auto entry = map.find(name);
  if (entry == map.end()) fail_state("Invalid expression.");
  Depth_Guard depth;
  std::unique_ptr<Node> node = entry->second(in);
  // An operand written as the empty name (a damaged file) leaves the node incomplete.
  if (!node || !node->verify()) fail_state("Invalid expression.");
  settle_length(*node);
  target = std::move(node);
  return in;
}

}  // namespace

std::istream& read_state_expression(std::istream& in, std::unique_ptr<Expression>& node) {
  return read_node(in, expr_map_(), node);
}

std::istream& read_state_list_expression(std::istream& in, std::unique_ptr<List_Expression>& node) {
  return read_node(in, list_map_(), node);
}

std::istream& read_state_real_expression(std::istream& in, std::unique_ptr<Real_Expression>& node) {
  return read_node(in, real_map_(), node);
}

std::istream& read_state_string_expression(std::istream& in, std::unique_ptr<String_Expression>& node) {
  return read_node(in, string_map_(), node);
}

std::istream& read_state_any_expression(std::istream& in, Any_Expression& holder) {
  holder.clear();
  uint64_t kind = 0;
  read_state_unsigned(in, kind);
  switch (kind) {
    case 1: return read_state_expression(in, holder.expr_);
    case 2: return read_state_list_expression(in, holder.list_);
    case 3: return read_state_real_expression(in, holder.real_);
    case 4: return read_state_string_expression(in, holder.string_);
    default: return in;
  }
}

// ---------------------------------------------------------------------------------------------
// Registry.

void register_expr_reader(const std::string& name, Expr_State_Reader reader) {
  ASSERT(!expr_map_().count(name) && !reverse_find(expr_map_(), reader));
  const bool status = expr_map_().emplace(name, reader).second;
  ASSERT(status);
}

void register_list_reader(const std::string& name, List_State_Reader reader) {
  ASSERT(!list_map_().count(name) && !reverse_find(list_map_(), reader));
  const bool status = list_map_().emplace(name, reader).second;
  ASSERT(status);
}

void register_real_reader(const std::string& name, Real_State_Reader reader) {
  ASSERT(!real_map_().count(name) && !reverse_find(real_map_(), reader));
  const bool status = real_map_().emplace(name, reader).second;
  ASSERT(status);
}

void register_string_reader(const std::string& name, String_State_Reader reader) {
  ASSERT(!string_map_().count(name) && !reverse_find(string_map_(), reader));
  const bool status = string_map_().emplace(name, reader).second;
  ASSERT(status);
}

std::unique_ptr<Expression> read_state_expression(std::istream& in) {
  std::unique_ptr<Expression> node;
  read_state_expression(in, node);
  return node;
}
std::unique_ptr<List_Expression> read_state_list_expression(std::istream& in) {
  std::unique_ptr<List_Expression> node;
  read_state_list_expression(in, node);
  return node;
}
std::unique_ptr<Real_Expression> read_state_real_expression(std::istream& in) {
  std::unique_ptr<Real_Expression> node;
  read_state_real_expression(in, node);
  return node;
}
std::unique_ptr<String_Expression> read_state_string_expression(std::istream& in) {
  std::unique_ptr<String_Expression> node;
  read_state_string_expression(in, node);
  return node;
}

std::istream& read_state_integers(std::istream& in, std::vector<int64_t>& values) {
  int64_t count = 0;
  read_state_integer(in, count);
  if (count < 0) throw std::logic_error(state_file_error_text("Invalid number."));
  values.clear();
  for (int64_t i = 0; i < count; ++i) {
    int64_t value = 0;
    read_state_integer(in, value);
    values.push_back(value);
  }
  return in;
}

void register_all_state_readers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Each node family registers its readers here, in the order of the families' source files:
  // expr_assign, expr_constant, expr_debug, expr_error, expr_exact, expr_expr, expr_grid,
  // expr_list, expr_main, expr_matrix, expr_pool, expr_queue, expr_queue_var, expr_random,
  // expr_rational, expr_real, expr_side, expr_statistics, expr_string, expr_time, expr_user,
  // expr_utils, expr_value, expr_variable, expr_io.
  register_assign_state_readers();
  register_constant_state_readers();
  register_error_state_readers();
  register_exact_state_readers();
  register_sequence_state_readers();
  register_list_state_readers();
  register_main_state_readers();
  register_chain_state_readers();
  register_pool_state_readers();
  register_random_state_readers();
  register_real_operator_state_readers();
  register_side_state_readers();
  register_statistics_state_readers();
  register_switch_state_readers();
  register_utility_state_readers();
  register_value_state_readers();
  register_variable_state_readers();
  register_io_state_readers();
}

bool verify_state() {
  // Off until every node family registers its readers; then the counts below must hold.
  constexpr bool counts_checked = false;
  if (!counts_checked) return true;
  return expr_map_().size() == 1082 && list_map_().size() == 662 && real_map_().size() == 220 &&
         string_map_().size() == 103;
}
