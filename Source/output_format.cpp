#include "output_format.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ios>
#include <sstream>

#include "real_arithmetic.h"
#include "options.h"
#include "output_streams.h"
#include "expr_root.h"
#include "state.h"
#include "standin_builtin_messages.h"
#include "utilities.h"

namespace {

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string tabs_to_blanks(std::string_view text) {
  std::string result(text);
  std::replace(result.begin(), result.end(), '\t', ' ');
  return result;
}

// "nline" for one line end, "nline(k)" for more.
void append_line_ends(std::string& out, std::size_t count) {
  out += "nline";
  if (count > 1) out += "(" + std::to_string(count) + ")";
}

// How many characters of the front of text to put on a line of at most width characters:
// the last position outside quotation marks, not inside a word that runs past the window.
std::size_t cut_position(std::string_view text, std::size_t width) {
  const std::size_t window = std::min(width, text.size());
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t cut = none;
  char open = 0;
  bool odd = false;
  for (std::size_t i = 0; i < window; ++i) {
    const char c = text[i];
    const bool quote = c == '"' || c == '\'';
    if (open == 0) {
      if (quote)
        open = c;
      else
        cut = i + 1;
    } else if (c == open) {
      if (!odd) {
        open = 0;
        cut = i + 1;
      }
    } else if (quote) {
      odd = !odd;
    }
  }
  if (open == 0 && cut == window && window > 0 && window < text.size() && is_word_char(text[window]) &&
      is_word_char(text[window - 1])) {
    cut = none;
    for (std::size_t i = window; i-- > 0;)
      if (!is_word_char(text[i])) {
        cut = i + 1;
        break;
      }
  }
  return cut == none ? window : cut;
}

}  // namespace

// Figure counts beyond these change nothing in the text but the number of trailing zeros
// (a double has at most 767 significant decimal digits and 1074 binary places); the stream
// library builds its text on the stack, so larger counts are applied by padding instead.
constexpr std::uint64_t general_figures_limit = 800;
constexpr std::uint64_t fixed_figures_limit = 1100;

std::ostream& write_real(std::ostream& stream, double x, bool full) {
  check_real_number(x);
  if (full || Parameters::precision_plus) {
    stream << real_to_shortest_string(x);
  } else if (Parameters::precision_figures != 0) {
    stream.unsetf(std::ios_base::floatfield);
    stream.precision(static_cast<std::streamsize>(std::min(Parameters::precision_figures, general_figures_limit)));
    stream << x;
  } else if (Parameters::fixed_plus && Parameters::fixed_figures != 0) {
    std::ostringstream text;
    text << std::fixed;
    text.precision(static_cast<std::streamsize>(std::min(Parameters::fixed_figures, fixed_figures_limit)));
    text << x;
    std::string digits = text.str();
    if (digits.find('.') != std::string::npos) {
      digits.erase(digits.find_last_not_of('0') + 1);
      if (digits.back() == '.') digits.pop_back();
    }
    stream << digits;
  } else if (Parameters::fixed_figures != 0) {
    const std::uint64_t figures = Parameters::fixed_figures;
    stream.setf(std::ios_base::fixed, std::ios_base::floatfield);
    stream.precision(static_cast<std::streamsize>(std::min(figures, fixed_figures_limit)));
    stream << x;
    if (figures > fixed_figures_limit) {
      if (dynamic_cast<std::ostringstream*>(&stream) != nullptr)
        stream.put(PADDING_MARK);
      else
        write_zeros(stream, figures - fixed_figures_limit);
    }
  } else {
    stream << x;
  }
  return stream;
}

std::uint64_t padding_length() {
  return Parameters::fixed_figures > fixed_figures_limit ? Parameters::fixed_figures - fixed_figures_limit : 0;
}

void write_zeros(std::ostream& stream, std::uint64_t count) {
  static const std::string zeros(4096, '0');
  for (; count > zeros.size(); count -= zeros.size()) stream << zeros;
  stream.write(zeros.data(), static_cast<std::streamsize>(count));
}

void write_padded_text(std::ostream& stream, std::string_view text) {
  const std::uint64_t padding = padding_length();
  if (padding == 0) {
    stream << text;
    return;
  }
  for (std::size_t mark = text.find(PADDING_MARK); mark != std::string_view::npos; mark = text.find(PADDING_MARK)) {
    stream << text.substr(0, mark);
    write_zeros(stream, padding);
    text.remove_prefix(mark + 1);
  }
  stream << text;
}

std::string expand_padding(std::string text) {
  if (padding_length() == 0 || text.find(PADDING_MARK) == std::string::npos) return text;
  std::ostringstream expanded;
  write_padded_text(static_cast<std::ostream&>(expanded), text);
  return expanded.str();
}

std::string real_to_marked_text(double x, bool full) {
  std::ostringstream text;
  write_real(text, x, full);
  return text.str();
}

std::string real_to_string(double x, bool full) { return expand_padding(real_to_marked_text(x, full)); }

std::size_t real_text_width(double x) {
  const std::string text = real_to_marked_text(x, false);
  const std::size_t marks = static_cast<std::size_t>(std::count(text.begin(), text.end(), PADDING_MARK));
  return text.size() - marks + marks * static_cast<std::size_t>(padding_length());
}

std::string quote_string_piece(std::string_view text) {
  std::string out;
  while (true) {
    const std::size_t p = text.find('"');
    if (p == std::string_view::npos) return out + '"' + std::string(text) + '"';
    const std::size_t q = text.find('\'');
    if (q == std::string_view::npos) return out + '\'' + std::string(text) + '\'';
    // The part before the later of the two first marks holds only one kind of mark.
    const std::size_t m = std::max(p, q);
    const char mark = q < p ? '"' : '\'';
    out += mark;
    out += text.substr(0, m);
    out += mark;
    out += '#';
    text.remove_prefix(m);
  }
}

std::string escape_string_literal(std::string_view text) {
  if (text.empty()) return "\"\"";
  std::string out;
  while (true) {
    const std::size_t leading = std::min(text.find_first_not_of('\n'), text.size());
    if (leading == text.size()) {
      append_line_ends(out, leading);
      return out;
    }
    if (leading > 0) {
      append_line_ends(out, leading);
      out += '#';
      text.remove_prefix(leading);
    }
    const std::size_t line_end = text.find('\n');
    if (line_end == std::string_view::npos) return out + quote_string_piece(text);
    out += quote_string_piece(text.substr(0, line_end));
    out += '#';
    text.remove_prefix(line_end);
  }
}

std::ostream& print_string_literal(std::ostream& stream, std::string_view text) {
  const std::string escaped = escape_string_literal(text);
  const std::string body(text);
  const bool plain = escaped == '"' + body + '"' || escaped == '\'' + body + '\'';
  if (plain)
    stream << escaped;
  else
    stream << (Parameters::parseopt ? "$(" : "(") << escaped << ')';
  return stream;
}

void write_tabbed_line(std::ostream& stream, std::string line) {
  const char* trailing = Parameters::trim ? "\t " : "\t";
  const std::size_t last = line.find_last_not_of(trailing);
  line.erase(last == std::string::npos ? 0 : last + 1);
  std::replace(line.begin(), line.end(), '\t', ' ');
  stream << line << '\n';
}

void print_tabbed_text(std::ostream& stream, const std::string& prefix, std::string_view marked_text) {
  // Flowing needs the real widths: padding marks become their zeros first.
  const std::string expanded =
      padding_length() != 0 && marked_text.find(PADDING_MARK) != std::string_view::npos ? expand_padding(std::string(marked_text)) : "";
  std::string_view text = expanded.empty() ? marked_text : std::string_view(expanded);
  if (text.empty()) {
    write_tabbed_line(stream, prefix);
    return;
  }
  const std::size_t width = static_cast<std::size_t>(Parameters::wrap_width);
  const std::size_t n = prefix.size();
  const bool line_end = text.back() == '\n';
  if (line_end) text.remove_suffix(1);
  const std::string ending = line_end ? "\n" : "";
  if (n >= width) {
    write_tabbed_line(stream, prefix + tabs_to_blanks(text) + ending);
    return;
  }
  if (text.empty()) return;
  const std::string indent(n, ' ');
  bool first = true;
  std::size_t budget = width - n;
  while (text.size() > budget) {
    std::string piece;
    while (true) {
      const std::size_t tab = text.find('\t');
      if (tab == std::string_view::npos || tab > budget) break;
      if (tab == 0) {
        text.remove_prefix(1);
        continue;
      }
      if (!piece.empty()) piece += ' ';
      piece += text.substr(0, tab);
      text.remove_prefix(tab + 1);
      if (tab == budget || tab + 1 == budget) break;
      budget -= tab + 1;
    }
    if (piece.empty()) {
      const std::size_t cut = cut_position(text, budget);
      piece = text.substr(0, cut);
      text.remove_prefix(cut);
    }
    write_tabbed_line(stream, (first ? prefix : indent) + piece + (text.empty() ? ending : ""));
    first = false;
    budget = width - n;
    if (text.empty()) return;
  }
  write_tabbed_line(stream, (first ? prefix : indent) + tabs_to_blanks(text) + ending);
}
