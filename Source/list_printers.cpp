// Named braced lists: see list_printers.h.
#include "list_printers.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

#include "expr_helpers.h"
#include "options.h"
#include "output_format.h"
#include "real_arithmetic.h"

namespace {

// Writes name "{" the texts of the items 0 .. count-1 "}" under the wrap rule.
template <class Text_Of>
void write_named_texts(std::ostream& stream, const std::string& name, size_t count, Text_Of text_of, bool wrap) {
  const uint64_t width = Parameters::wrap_width;
  const uint64_t indent = name.size() + 1;
  stream << name << '{';
  uint64_t column = indent;
  for (size_t k = 0; k < count; ++k) {
    const std::string text = text_of(k);
    const bool last = k + 1 == count;
    const uint64_t piece = text.size() + (last ? 0 : 1);
    column += piece;
    if (wrap && column > width) {
      stream << '\n' << std::string(indent, ' ');
      column = indent + piece;
    }
    stream << text;
    if (!last) stream << ',';
  }
  if (wrap && column >= width) stream << '\n' << std::string(name.size(), ' ');
  stream << '}';
  if (wrap) stream << '\n';
}

std::string rational_text(const Rational& x) {
  std::ostringstream text;
  write_rational(text, x);
  return text.str();
}

}  // namespace

void write_rational_list(std::ostream& stream, const std::string& name, const std::vector<Rational>& items,
                         bool wrap) {
  write_named_texts(stream, name, items.size(), [&](size_t k) { return rational_text(items[k]); }, wrap);
}

void write_real_list(std::ostream& stream, const std::string& name, const std::vector<double>& reals, bool wrap) {
  write_named_texts(
      stream, name, reals.size(),
      [&](size_t k) {
        check_real_number(reals[k]);
        return real_to_marked_text(reals[k], false);
      },
      wrap);
}

void write_scaled_list(std::ostream& stream, const std::string& name, std::vector<int64_t>& list,
                       std::vector<Rational>& scratch, int64_t d, bool wrap) {
  if (d == 0) throw std::runtime_error("Invalid list.");
  // An element whose quotient does not fit in 64 bits (-2^63 divided by -1, say) fails.
  int64_t p = 0, q = 0;
  for (const int64_t x : list)
    if (!reduce_fraction(x, d, p, q) || (d != 1 && p == INT64_MIN)) throw std::runtime_error("Invalid division.");
  if (d == -1)
    for (int64_t& x : list) x = -x;
  if (d == 1 || d == -1) {
    print_number_list(stream, name, list.begin(), list.end(), wrap);
    return;
  }
  scratch.clear();
  for (const int64_t x : list) scratch.emplace_back(x, d);
  write_rational_list(stream, name, scratch, wrap);
}

void write_real_list_text(std::ostream& stream, const std::string& name, const std::vector<double>& reals,
                          bool percent, bool wrap) {
  std::vector<std::string> texts;
  texts.reserve(reals.size());
  for (const double x : reals) texts.push_back(real_to_marked_text(x, false) + (percent ? "%" : ""));
  print_named_string_list(stream, name, texts, wrap);
}

void print_named_string_list(std::ostream& stream, const std::string& name, const std::vector<std::string>& texts,
                             bool wrap) {
  write_named_texts(stream, name, texts.size(), [&](size_t k) { return texts[k]; }, wrap);
}

int64_t write_list_abbreviated(std::ostream& stream, const std::vector<int64_t>& list, int64_t head, int64_t tail) {
  const int64_t n = static_cast<int64_t>(list.size());
  if (head < 0 || tail < 0 || head > n || tail > n - head) throw std::runtime_error("Invalid list length.");
  if (head + tail == n) {
    print_number_list(stream, "", list.begin(), list.end(), false);
    return n;
  }
  if (head + tail == 0) {
    stream << "{...}";
    return 0;
  }
  stream << '{';
  for (int64_t k = 0; k < head; ++k) stream << list[static_cast<size_t>(k)] << ',';
  stream << "...";
  for (int64_t k = n - tail; k < n; ++k) stream << ',' << list[static_cast<size_t>(k)];
  stream << '}';
  return n - head - tail;
}
