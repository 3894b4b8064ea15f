// Values in the state file: one value per line. Writers append to the state output and return
// it; readers check every character and fail with a std::logic_error carrying the state-file
// error text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Expression;
class List_Expression;
class Real_Expression;
class String_Expression;
struct Any_Expression;

// "Invalid state file: " followed by the detail.
std::string state_file_error_text(const std::string& detail);

std::ostream& write_state_integer(std::ostream& out, int64_t value);
std::ostream& write_state_unsigned(std::ostream& out, uint64_t value);
std::ostream& write_state_logical(std::ostream& out, bool value);
std::ostream& write_state_real(std::ostream& out, double value);
std::ostream& write_state_string(std::ostream& out, const std::string& text);
std::ostream& write_state_name(std::ostream& out, const char* name);

// A node's write_state, or the empty string (the single line 0) for an empty pointer.
std::ostream& write_state_expression(std::ostream& out, const std::unique_ptr<Expression>& node);
std::ostream& write_state_list_expression(std::ostream& out, const std::unique_ptr<List_Expression>& node);
std::ostream& write_state_real_expression(std::ostream& out, const std::unique_ptr<Real_Expression>& node);
std::ostream& write_state_string_expression(std::ostream& out,
                                            const std::unique_ptr<String_Expression>& node);
// A kind line (1 integer, 2 list, 3 real, 4 string) and the first set node, or 0 alone.
std::ostream& write_state_any_expression(std::ostream& out, const Any_Expression& holder);

std::istream& read_state_integer(std::istream& in, int64_t& value);
inline int64_t read_integer(std::istream& in) {
  int64_t value = 0;
  read_state_integer(in, value);
  return value;
}
std::istream& read_state_unsigned(std::istream& in, uint64_t& value);
std::istream& read_state_logical(std::istream& in, bool& value);
std::istream& read_state_real(std::istream& in, double& value);
inline double read_real(std::istream& in) {
  double value = 0;
  read_state_real(in, value);
  return value;
}
std::istream& read_state_string(std::istream& in, std::string& text);
// A count line, then that many integer lines. The values are read one by one, so a count larger
// than the file fails at its end instead of allocating; a negative count fails at once.
std::istream& read_state_integers(std::istream& in, std::vector<int64_t>& values);

// A node of the named kind, rebuilt from the state input; an empty name leaves the target as it
// is. The name must be registered for that kind ("Invalid expression." otherwise); the new
// node's list lengths are settled as after parsing.
std::istream& read_state_expression(std::istream& in, std::unique_ptr<Expression>& node);
std::istream& read_state_list_expression(std::istream& in, std::unique_ptr<List_Expression>& node);
std::istream& read_state_real_expression(std::istream& in, std::unique_ptr<Real_Expression>& node);
std::istream& read_state_string_expression(std::istream& in, std::unique_ptr<String_Expression>& node);
// The same, returning the node read (empty for an empty name); for node readers of operands.
std::unique_ptr<Expression> read_state_expression(std::istream& in);
std::unique_ptr<List_Expression> read_state_list_expression(std::istream& in);
std::unique_ptr<Real_Expression> read_state_real_expression(std::istream& in);
std::unique_ptr<String_Expression> read_state_string_expression(std::istream& in);
// Clears the holder, then reads a kind line: 1 to 4 read a node of that kind; other kinds leave
// the holder empty.
std::istream& read_state_any_expression(std::istream& in, Any_Expression& holder);

// Nodes nested deeper than this in a state file fail with the state-file error, so that a
// malformed file cannot exhaust the stack.
inline constexpr int STATE_EXPRESSION_DEPTH_LIMIT = 10000;

// ---- Registry of node readers by state name, one map per result kind ----
// A reader reads the node's parameters and operands in the order its write_state wrote them.
using Expr_State_Reader = std::unique_ptr<Expression> (*)(std::istream&);
using List_State_Reader = std::unique_ptr<List_Expression> (*)(std::istream&);
using Real_State_Reader = std::unique_ptr<Real_Expression> (*)(std::istream&);
using String_State_Reader = std::unique_ptr<String_Expression> (*)(std::istream&);

using Expr_Reader_Map = std::map<std::string, Expr_State_Reader>;
using List_Reader_Map = std::map<std::string, List_State_Reader>;
using Real_Reader_Map = std::map<std::string, Real_State_Reader>;
using String_Reader_Map = std::map<std::string, String_State_Reader>;

// The maps, built on first use (no dependence on the order of static initialisation).
Expr_Reader_Map& expr_map_();
List_Reader_Map& list_map_();
Real_Reader_Map& real_map_();
String_Reader_Map& string_map_();

// A name or a reader registered twice in one map stops the program (an internal fault).
void register_expr_reader(const std::string& name, Expr_State_Reader reader);
void register_list_reader(const std::string& name, List_State_Reader reader);
void register_real_reader(const std::string& name, Real_State_Reader reader);
void register_string_reader(const std::string& name, String_State_Reader reader);

// Registers the readers of every node family; does the work once however often it is called.
// Each family provides a register_<family>_state_readers() function, called from here in the
// order of the families' source files.
void register_all_state_readers();
// True when every family's readers are registered (1082, 662, 220 and 103 entries).
bool verify_state();
