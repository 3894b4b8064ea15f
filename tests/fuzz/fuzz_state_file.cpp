// Fuzz target: the state-file readers. A state file rebuilds whole expression trees and the
// numbered stores; a damaged one must fail with the state-file error, never crash, leak or
// build a tree that differs from what it says.
//
// Input: the first byte picks the reader ("#": the whole file from its version line; otherwise
// its value modulo 6: a sequence of trees of any kind, an integer, list, real or string tree, or
// the constant and variable blocks of the stores); the rest is the state-file text. Every tree read is written back, read again and written
// again: the two texts must be equal, and so must the printed forms of the two trees.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "assertion.h"
#include "expr_root.h"
#include "fuzz_support.h"
#include "run.h"
#include "state.h"
#include "state_file.h"
#include "storage.h"

namespace {

// Writes the tree, reads the text back and checks that the copy writes and prints the same.
template <class Node, class Reader, class Writer>
void check_round_trip(const std::unique_ptr<Node>& node, Reader read, Writer write) {
  std::ostringstream first;
  write(first, node);
  std::istringstream in(first.str());
  std::unique_ptr<Node> copy;
  read(in, copy);
  std::ostringstream second;
  write(second, copy);
  ASSERT(first.str() == second.str());
  ASSERT(in.peek() == std::char_traits<char>::eof());
  if (!node) return;
  std::ostringstream printed, printed_copy;
  node->print(printed);
  copy->print(printed_copy);
  ASSERT(printed.str() == printed_copy.str());
}

template <class Node, class Reader, class Writer>
void read_tree(std::istream& in, Reader read, Writer write) {
  std::unique_ptr<Node> node;
  read(in, node);
  check_round_trip(node, read, write);
}

void read_trees(std::istream& in) {
  while (in.peek() != std::char_traits<char>::eof()) {
    Any_Expression holder;
    read_state_any_expression(in, holder);
    std::ostringstream first;
    write_state_any_expression(first, holder);
    std::istringstream again(first.str());
    Any_Expression copy;
    read_state_any_expression(again, copy);
    std::ostringstream second;
    write_state_any_expression(second, copy);
    ASSERT(first.str() == second.str());
  }
}

void read_stores(std::istream& in) {
  read_constants_state(in);
  read_variables_state(in);
  std::ostringstream first;
  write_constants_state(first);
  write_variables_state(first);
  clear_stores();
  std::istringstream again(first.str());
  read_constants_state(again);
  read_variables_state(again);
  std::ostringstream second;
  write_constants_state(second);
  write_variables_state(second);
  ASSERT(first.str() == second.str());
}

// The whole file: what was read is written, read back after a reset and written again, and the
// two texts must be equal.
void read_whole_file(std::istream& in) {
  read_state_header(in);
  read_state_sections(in);
  std::ostringstream first;
  write_state(first);
  clear_stores();
  clear_main_expression();
  std::istringstream again(first.str());
  read_state_header(again);
  read_state_sections(again);
  std::ostringstream second;
  write_state(second);
  ASSERT(first.str() == second.str());
}

// The state-file error, or the real reader's own texts, which carry no prefix.
bool is_state_file_error(const std::logic_error& error) {
  const std::string prefix = state_file_error_text("");
  const std::string_view text = error.what();
  return text.substr(0, prefix.size()) == prefix || text == "Missing number." || text == "Invalid number.";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  register_all_state_readers();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (has_number_between(std::string_view(reinterpret_cast<const char*>(data), size), ALLOCATION_SIZE_LOW,
                         ALLOCATION_SIZE_HIGH))
    return 0;
  const int reader = data[0] == '#' ? 6 : data[0] % 6;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  reset_program_state();
  try {
    switch (reader) {
      case 0: read_trees(in); break;
      case 1: read_tree<Expression>(in, [](std::istream& s, Expr_Ptr& n) { read_state_expression(s, n); },
                                    write_state_expression); break;
      case 2: read_tree<List_Expression>(in, [](std::istream& s, List_Ptr& n) { read_state_list_expression(s, n); },
                                         write_state_list_expression); break;
      case 3: read_tree<Real_Expression>(in, [](std::istream& s, Real_Ptr& n) { read_state_real_expression(s, n); },
                                         write_state_real_expression); break;
      case 4: read_tree<String_Expression>(in,
                                           [](std::istream& s, String_Ptr& n) { read_state_string_expression(s, n); },
                                           write_state_string_expression); break;
      case 5: read_stores(in); break;
      default: read_whole_file(in); break;
    }
  } catch (const std::length_error&) {
    // A count beyond what a vector can hold: the program reports it as an error.
  } catch (const std::logic_error& error) {
    // Only the state-file error may report a damaged file; any other internal error is a fault.
    if (!is_state_file_error(error)) report_finding(std::string("internal error on a state file: ") + error.what());
  } catch (const std::runtime_error&) {
    // A user error of the rebuilt tree (a list length that cannot be settled) is reported
    // as such.
  }
  finish_program_run();
  return 0;
}
