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
  return std::make_unique<Constant_Real>(x);
}

// ---- State-name registries (driver) ----------------------------------------------------------

using Expr_Reader = Expr_Ptr (*)(std::istream&);
using List_Reader = List_Ptr (*)(std::istream&);
using Real_Reader = Real_Ptr (*)(std::istream&);
using String_Reader = String_Ptr (*)(std::istream&);

namespace standin_m4 {
template <class Reader>
std::map<std::string, Reader>& reader_map() {
  static std::map<std::string, Reader> map;
  return map;
}

template <class Reader>
void register_reader(const char* name, Reader reader) {
  const bool inserted = reader_map<Reader>().emplace(name, reader).second;
  ASSERT(inserted);
}

template <class Reader>
auto read_node(std::istream& in) -> decltype(std::declval<Reader>()(in)) {
  std::string name;
  read_state_string(in, name);
  if (name.empty()) return nullptr;
  const auto found = reader_map<Reader>().find(name);
  if (found == reader_map<Reader>().end()) throw std::logic_error(state_file_error_text("Invalid expression."));
  auto node = found->second(in);
  if constexpr (std::is_same_v<Reader, List_Reader>)
    node->check_length(0, true);
  else
    node->check_length(true);
  return node;
}
}  // namespace standin_m4

// stand-in: replaced when the owning module lands
inline void register_expr_reader(const char* name, Expr_Reader reader) { standin_m4::register_reader(name, reader); }
inline void register_list_reader(const char* name, List_Reader reader) { standin_m4::register_reader(name, reader); }
inline void register_real_reader(const char* name, Real_Reader reader) { standin_m4::register_reader(name, reader); }
inline void register_string_reader(const char* name, String_Reader reader) {
  standin_m4::register_reader(name, reader);
}
inline Expr_Ptr read_state_expression(std::istream& in) { return standin_m4::read_node<Expr_Reader>(in); }
inline List_Ptr read_state_list_expression(std::istream& in) { return standin_m4::read_node<List_Reader>(in); }
inline Real_Ptr read_state_real_expression(std::istream& in) { return standin_m4::read_node<Real_Reader>(in); }
inline String_Ptr read_state_string_expression(std::istream& in) {
  return standin_m4::read_node<String_Reader>(in);
}
