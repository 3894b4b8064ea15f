// stand-in: replaced when the owning module lands (user-function tables, call and parameter
// nodes). The tables keep declarations, bodies and parameter uses as the definitions and calls
// need them; the parameter nodes are only good for inlining (evaluated on their own they fail)
// and the call nodes of declared functions do not exist yet.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "expr_base_integer.h"
#include "expr_base_list.h"
#include "expr_flags.h"

// Kind codes of functions and parameters.
inline constexpr uint32_t USER_INTEGER = 1;
inline constexpr uint32_t USER_LIST = 2;
inline constexpr uint32_t USER_REAL = 4;
inline constexpr uint32_t USER_STRING = 8;

// ---- Tables (one per kind code, functions 0 to 9) ----

// stand-in: replaced when the owning module lands
bool user_function_declared(uint32_t kind, uint64_t number);
// stand-in: replaced when the owning module lands
const std::vector<uint32_t>& declared_parameter_kinds(uint32_t kind, uint64_t number);
// stand-in: replaced when the owning module lands
void declare_user_function(uint32_t kind, uint64_t number, const std::vector<uint32_t>& kinds);
inline void declare_integer_function(uint64_t n, const std::vector<uint32_t>& k) { declare_user_function(USER_INTEGER, n, k); }
inline void declare_list_function(uint64_t n, const std::vector<uint32_t>& k) { declare_user_function(USER_LIST, n, k); }
inline void declare_real_function(uint64_t n, const std::vector<uint32_t>& k) { declare_user_function(USER_REAL, n, k); }
inline void declare_string_function(uint64_t n, const std::vector<uint32_t>& k) { declare_user_function(USER_STRING, n, k); }
// stand-in: replaced when the owning module lands. Marks the function whose body is read (a
// number above 9: none) and returns its defined flag (true for none).
bool begin_function_definition(uint32_t kind, uint64_t number);
// stand-in: replaced when the owning module lands. Ends the mark without storing (a failed body).
void abandon_function_definition();
// stand-in: replaced when the owning module lands
bool invalid_parameter_use(uint32_t kind, uint64_t parameter);
// stand-in: replaced when the owning module lands. Takes the body (one part set, of the kind
// being defined) with its node count; true when refused (nothing kept).
bool store_function_body(Any_Expression& body, int64_t nodes);
// stand-in: replaced when the owning module lands. The stored body (empty holder when none)
// and the number of nodes it was built with.
const Any_Expression& stored_function_body(uint32_t kind, uint64_t number);
int64_t stored_function_nodes(uint32_t kind, uint64_t number);
// stand-in: replaced when the owning module lands. Masks of the parameter positions the body
// uses, by kind code.
uint32_t used_parameters(uint32_t function_kind, uint64_t number, uint32_t parameter_kind);
inline uint32_t used_integer_parameters(uint32_t k, uint64_t n) { return used_parameters(k, n, USER_INTEGER); }
inline uint32_t used_list_parameters(uint32_t k, uint64_t n) { return used_parameters(k, n, USER_LIST); }
inline uint32_t used_real_parameters(uint32_t k, uint64_t n) { return used_parameters(k, n, USER_REAL); }
inline uint32_t used_string_parameters(uint32_t k, uint64_t n) { return used_parameters(k, n, USER_STRING); }
// stand-in: replaced when the owning module lands
uint64_t list_parameter_length(uint32_t kind, uint64_t number, uint64_t index);
// stand-in: replaced when the owning module lands
void record_list_argument_length(uint32_t kind, uint64_t number, uint64_t index, uint64_t length);

// By kind letter 'i', 'l', 'r', 's'. stand-in: replaced when the owning module lands.
bool user_functions_defined(char kind);
bool user_functions_complete(char kind);
void finish_user_functions(char kind);
void optimise_user_functions(char kind);
// stand-in: replaced when the owning module lands (prints nothing yet)
inline void list_user_functions(char /*kind*/) {}
void release_user_functions(char kind);
// Every table back to its start (declarations, bodies, lengths): for tests.
void reset_user_functions();

// ---- Parameter references ----

// stand-in: replaced when the owning module lands. p<d>: replaced by the argument when a call
// is inlined; evaluated otherwise it fails.
class Parameter : public Node_Of<Parameter, Digit_Expression> {
 public:
  static constexpr const char* state_name = "p$";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return true; }
  Property_Word flags() const override { return FLAG_PARAMETER; }
  Property_Word static_flags() const override { return FLAG_PARAMETER; }
  size_t count_uses(unsigned kind, size_t index) const override;
  void replace_parameters(Expr_Ptr& self, const Any_Expression_Vector& arguments) override;
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override;
};

// stand-in: replaced when the owning module lands. q<d>: as Parameter, of a list (its length is
// not known before the argument replaces it).
class List_Parameter : public Node_Of<List_Parameter, Digit_List> {
 public:
  static constexpr const char* state_name = "q$";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return true; }
  Property_Word flags(size_t, size_t) const override { return FLAG_PARAMETER; }
  Property_Word static_flags() const override { return FLAG_PARAMETER; }
  size_t count_uses(unsigned kind, size_t index) const override;
  void replace_parameters(List_Ptr& self, const Any_Expression_Vector& arguments) override;
  size_t size() const override { return 0; }
  void check_length(size_t, bool) override {}
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&, int64_t&) override {
    evaluate(out, from, to);
  }
  std::ostream& print(std::ostream& out) const override;
};
