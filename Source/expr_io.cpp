// The register of the input and output terms: one state reader per class, registered under
// the class's state name in the map of its root, in the order of the family's table.
#include "expr_io.h"

#include <istream>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "state.h"

namespace {

[[noreturn]] void bad_record(const char* detail) { throw std::logic_error(state_file_error_text(detail)); }

template <class Ptr>
Ptr present(Ptr node) {
  if (!node) bad_record("Invalid expression.");
  return node;
}

// Field readers, in the words of the table: an operand of each kind, a digit, a number.
Expr_Ptr integer(std::istream& in) { return present(read_state_expression(in)); }
List_Ptr list(std::istream& in) { return present(read_state_list_expression(in)); }
Real_Ptr real(std::istream& in) { return present(read_state_real_expression(in)); }
String_Ptr string(std::istream& in) { return present(read_state_string_expression(in)); }

uint64_t digit(std::istream& in) {
  uint64_t value = 0;
  read_state_unsigned(in, value);
  if (value > 9) bad_record("Invalid digit.");
  return value;
}

int64_t number(std::istream& in) {
  int64_t value = 0;
  read_state_integer(in, value);
  return value;
}

// Reads the fields in order (a braced list evaluates left to right) and builds the node from
// them in that order; a field that fails destroys the operands read before it.
template <class Node, auto... Fields>
Root_Ptr_Of<Node> read_fields(std::istream& in) {
  std::tuple fields{Fields(in)...};
  return std::apply([](auto&... values) { return Root_Ptr_Of<Node>(make_node<Node>(std::move(values)...)); },
                    fields);
}

template <class Node>
Root_Ptr_Of<Node> read_name_only(std::istream&) {
  return make_node<Node>();
}

// The classes whose parameters come before their text operand in the state file.
Expr_Ptr read_vread(std::istream& in) {
  const uint64_t d = digit(in);
  return make_node<Full_Read_Function>(string(in), d);
}

Expr_Ptr read_wread(std::istream& in) {
  const uint64_t a = digit(in);
  const uint64_t b = digit(in);
  return make_node<Part_Read_Function>(string(in), a, b);
}

List_Ptr read_list_read(std::istream& in) {
  const int64_t n = number(in);
  if (n < 0) bad_record("Invalid number.");
  return make_node<Read_List_Function>(string(in), n);
}

void add(const char* name, Expr_State_Reader reader) { register_expr_reader(name, reader); }
void add(const char* name, List_State_Reader reader) { register_list_reader(name, reader); }
void add(const char* name, Real_State_Reader reader) { register_real_reader(name, reader); }
void add(const char* name, String_State_Reader reader) { register_string_reader(name, reader); }

template <class Node, auto... Fields>
void add_fields() {
  add(Node::state_name, &read_fields<Node, Fields...>);
}

template <class Node>
void add_name_only() {
  add(Node::state_name, &read_name_only<Node>);
}

}  // namespace

void register_io_state_readers() {
  add_fields<Progress_Function, integer>();
  add_fields<Prompt_Function, string>();
  add_fields<Read_Function, string>();
  add_name_only<File_Read_Function>();
  add_name_only<File_Read_Real_Function>();
  add(Full_Read_Function::state_name, &read_vread);
  add(Part_Read_Function::state_name, &read_wread);
  add_name_only<Queue_Read_Front>();
  add_name_only<Queue_Read_Back>();
  add(Read_List_Function::state_name, &read_list_read);
  add_fields<Read_Real_Function, string>();
  add_fields<Read_String_Function, string>();
  add_name_only<Blank_Function>();
  add_fields<Newline_Function, integer>();
  add_fields<Space_Function, integer>();
  add_fields<Write_Function, integer, integer>();
  add_fields<Write_Rational, list>();
  add_fields<Nothrow_Write_Rational, list>();
  add_fields<Write_Rational_Real, list>();
  add_fields<Write_Full_Rational_Real, list>();
  add_fields<Write_Rational_List, list>();
  add_fields<Write_Nested_Rational_Real_List, list, list>();
  add_fields<Write_Nested_Rational_List, list, list>();
  add_fields<Write_Rational_Real_List, list>();
  add_fields<Write_Full_Rational_Real_List, list>();
  add_fields<Write_Distribution, list>();
  add_fields<Write_Real_Distribution, list>();
  add_fields<Write_Nested_List_Function, list, list>();
  add_fields<Write_List_Function, list, integer>();
  add_fields<Real_Write_List_Function, list, integer>();
  add_fields<Write_Short_List_Function, list, integer, integer>();
  add_fields<Real_Write_Rational, list>();
  add_fields<Real_Write_Full_Rational, list>();
  add_fields<Write_Full_List_Function, digit>();
  add_fields<Write_Part_List_Function, digit, digit>();
  add_fields<Write_Real_Function, real>();
  add_fields<Write_Full_Real_Function, real>();
  add_fields<Write_String_Function, string>();
  add_fields<Write_String_Error_Function, string>();
  add_fields<Write_String_Warning_Function, string>();
  add_name_only<Write_Queue_Function>();
  add_fields<Nested_Write_Queue_Function, list>();
  add_name_only<Write_Real_Array_Function>();
  add_fields<Nested_Write_Real_Array_Function, list>();
  add_fields<List_Write_Function, list>();
  add_fields<Real_Write_Function, real>();
  add_fields<Full_Real_Write_Function, real>();
  add_fields<String_Write_Function, string>();
  add_fields<String_Write_Error_Function, string>();
  add_fields<String_Write_Warning_Function, string>();
  add_name_only<Write_Results_Function>();
  add_fields<Write_Statistics_Function, integer>();
  add_fields<Write_Errors_Function, integer>();
  add_fields<Write_Void_Function, integer>();
  add_name_only<Write_Messages_Function>();
  add_fields<Write_Histogram_Function, integer>();
  add_fields<Write_Graph_Function, integer>();
  add_fields<Write_Log_Graph_Function, integer>();
  add_fields<Write_Quantile_Function, integer>();
  add_fields<Write_Table_Function, integer>();
  add_fields<Write_Bayesian_Function, integer, integer>();
  add_name_only<Write_Cover_Function>();
  add_name_only<Write_Chi_Function>();
  add_name_only<Write_Ks_Function>();
  add_fields<Write_Corr_Function, integer>();
  add_fields<Write_Bursts_Function, integer>();
  add_fields<Write_Lists_Function, integer>();
  add_fields<Write_Lists_Graph_Function, integer>();
  add_fields<Write_Lists_Log_Graph_Function, integer>();
  add_fields<Write_List_Stats_Function, integer>();
  add_name_only<Write_Lists_Chi_Function>();
  add_fields<Write_Real_Statistics_Function, integer>();
  add_fields<Write_Real_Histogram_Function, integer>();
  add_fields<Write_Real_Graph_Function, integer>();
  add_fields<Write_Real_Log_Graph_Function, integer>();
}
