// Printing of the stores.
#include "store_printers.h"

#include <array>
#include <ostream>
#include <vector>

#include "array_store.h"
#include "expr_helpers.h"
#include "list_printers.h"
#include "options.h"
#include "output_format.h"
#include "real_array.h"
#include "storage.h"
#include "utilities.h"

namespace {

using Lists = std::array<std::vector<int64_t>, 10>;

// Keeps the label's last three characters and blanks the rest.
void blank_label_head(std::string& label) {
  const size_t keep = label.size() < 3 ? label.size() : 3;
  for (size_t i = 0; i + keep < label.size(); ++i) label[i] = ' ';
}

// One line (or wrapped group) per member that passes the test, digits in increasing order.
template <class Test, class Write>
bool print_members(std::string& label, char letter, Test test, Write write) {
  bool printed = false;
  for (size_t d = 0; d < 10; ++d) {
    if (!test(d)) continue;
    const std::string head = label + letter + static_cast<char>('0' + d) + " = ";
    write(head, d);
    blank_label_head(label);
    printed = true;
  }
  return printed;
}

auto defined_bit(uint32_t mask) {
  return [mask](size_t d) { return (mask >> d & 1) != 0; };
}

auto non_empty(const Lists& lists) {
  return [&lists](size_t d) { return !lists[d].empty(); };
}

bool print_integers(std::ostream& out, std::string& label, char letter, uint32_t defined,
                    const std::array<int64_t, 10>& values) {
  return print_members(label, letter, defined_bit(defined),
                       [&](const std::string& head, size_t d) { out << head << values[d] << '\n'; });
}

bool print_lists(std::ostream& out, std::string& label, char letter, const Lists& lists) {
  return print_members(label, letter, non_empty(lists), [&](const std::string& head, size_t d) {
    print_number_list(out, head, lists[d].begin(), lists[d].end(), true);
  });
}

bool print_lengths(std::ostream& out, std::string& label, char letter, const Lists& lists) {
  return print_members(label, letter, non_empty(lists),
                       [&](const std::string& head, size_t d) { out << head << lists[d].size() << '\n'; });
}

bool print_reals(std::ostream& out, std::string& label, char letter, uint32_t defined,
                 const std::array<double, 10>& values, bool full) {
  return print_members(label, letter, defined_bit(defined), [&](const std::string& head, size_t d) {
    out << head;
    write_real(out, values[d], full) << '\n';
  });
}

bool print_strings(std::ostream& out, std::string& label, char letter, uint32_t defined,
                   const std::array<std::string, 10>& values) {
  return print_members(label, letter, defined_bit(defined), [&](const std::string& head, size_t d) {
    print_tabbed_text(out, head, escape_string_literal(values[d]));
  });
}

void print_real_texts(std::ostream& out, std::string& label, bool wrap, bool shortest) {
  if (!real_array_referenced) return;
  std::vector<std::string> texts;
  texts.reserve(real_array_.size());
  for (double x : real_array_) texts.push_back(shortest ? real_to_shortest_string(x) : real_to_marked_text(x, false));
  print_named_string_list(out, label, texts, wrap);
  label.assign(label.size(), ' ');
}

}  // namespace

bool print_constants(std::ostream& out, std::string& label) {
  bool printed = print_integers(out, label, 'c', integer_constants_defined_, integer_constants_);
  printed = print_lengths(out, label, 's', list_variables_) || printed;
  printed = print_lengths(out, label, 'k', list_constants_) || printed;
  printed = print_lists(out, label, 'u', list_constants_) || printed;
  printed = print_reals(out, label, 'b', real_constants_defined_, real_constants_, false) || printed;
  return print_strings(out, label, 'y', string_constants_defined_, string_constants_) || printed;
}

bool print_variables(std::ostream& out, std::string& label, bool full_precision) {
  bool printed = print_integers(out, label, 'r', integer_variables_defined_, integer_variables_);
  printed = print_lists(out, label, 'v', list_variables_) || printed;
  printed = print_reals(out, label, 'x', real_variables_defined_, real_variables_, full_precision) || printed;
  return print_strings(out, label, 't', string_variables_defined_, string_variables_) || printed;
}

void print_array(std::ostream& out, std::string& label, bool wrap) {
  if (!array_referenced) return;
  static std::vector<int64_t> elements;
  elements.assign(array_store_.begin(), array_store_.end());
  print_number_list(out, label, elements.begin(), elements.end(), wrap);
  label.assign(label.size(), ' ');
}

void print_real_array(std::ostream& out, std::string& label, bool wrap) {
  print_real_texts(out, label, wrap, Parameters::rarray_plus);
}

void print_array_named(std::ostream& out, std::string& label) { print_array(out, label, true); }
void print_real_array_named(std::ostream& out, std::string& label) { print_real_array(out, label, true); }

void print_debug_real_array(std::ostream& out) {
  std::string label;
  print_real_texts(out, label, false, true);
}

void print_evaluation_state(std::ostream& out, bool force) {
  if (force || Parameters::variables) {
    std::string label;
    print_variables(out, label, force || Parameters::variables_plus);
  }
  if (force || Parameters::array) {
    std::string label = "q  = ";
    print_array(out, label, true);
  }
  if (force || Parameters::rarray) {
    std::string label = "rq = ";
    print_real_array(out, label, true);
  }
}
