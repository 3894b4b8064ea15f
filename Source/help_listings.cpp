// The help listings.
#include "help_listings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "help_keys.h"
#include "help_tables.h"
#include "output_streams.h"

bool match_wildcard(std::string_view name, std::string_view pattern) {
  // After a "*" only the latest star needs retrying: an earlier one can never do better, so
  // the work stays proportional to the name's length times the pattern's.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = ++p;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  bool other_since_printable = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      ++width;
      other_since_printable = false;
    } else if (byte < 0x80 || byte >= 0xc0) {
      ++width;
      other_since_printable = true;
    } else if (!other_since_printable) {
      ++width;
    }
  }
  return width;
}

void write_output_block(std::string_view text) {
  end_output_block(true);
  write_output(text);
  end_output_block(true);
}

namespace {

bool has_wildcard(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

// ---- Options ----

std::string option_form(const Option_Help_Row& row) {
  std::string form = std::string(row.sign) + row.name;
  if (*row.argument != '\0') (form += ' ') += row.argument;
  return form;
}

// The rows as lines: the form padded with blanks to the widest form in bytes, two blanks and
// the help text.
std::string option_rows_text(std::span<const Option_Help_Row> rows, const std::vector<bool>& selected) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (selected[i]) width = std::max(width, option_form(rows[i]).size());
  }
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!selected[i]) continue;
    std::string form = option_form(rows[i]);
    form.resize(width, ' ');
    text += form + "  " + rows[i].help + "\n";
  }
  return text;
}

}  // namespace

bool print_option_help(std::string pattern) {
  const std::span<const Option_Help_Row> rows = option_help();
  char sign = '\0';
  if (!pattern.empty() && (pattern[0] == '-' || pattern[0] == '+')) {
    sign = pattern[0];
    pattern.erase(0, 1);
  }
  std::vector<bool> selected(rows.size());
  bool any = false;
  for (int attempt = 0; attempt < 2 && !any; ++attempt) {
    if (attempt == 1) {
      if (has_wildcard(pattern)) break;
      pattern += '*';
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      selected[i] = (sign == '\0' || rows[i].sign[0] == sign) && match_wildcard(rows[i].name, pattern);
      any = any || selected[i];
    }
  }
  if (!any) return false;
  write_output_block(option_rows_text(rows, selected));
  return true;
}

void print_other_option_help() {
  for (const auto rows : {constant_option_help(), short_option_help()}) {
    write_output_block(option_rows_text(rows, std::vector<bool>(rows.size(), true)));
  }
}

// ---- Functions and weighted terms ----

namespace {

// The letters that argument texts use for argument types, in legend order.
constexpr std::string_view argument_letters = "ijkmvwuxyzsta";
struct Legend_Group {
  std::size_t first, count;
  const char* type;
};
constexpr Legend_Group legend_groups[] = {{0, 4, "integer"}, {4, 3, "list"}, {7, 3, "real"}, {10, 3, "string"}};

// One row of a function or weighted-term table, seen through the cells a listing uses.
struct Listed_Row {
  std::string_view name;
  std::array<std::string_view, 6> entry;    // cells written together as the entry
  std::array<std::string_view, 3> letters;  // cells whose argument letters the legend shows
  std::string_view help;
  std::string_view keywords;
};

Listed_Row listed_row(const Function_Help_Row& row) {
  return {row.name, {row.name, row.number, row.argument}, {row.number, row.argument}, row.help, row.keywords};
}
Listed_Row listed_row(const Weighted_Term_Help_Row& row) {
  return {row.name,
          {row.name, row.first, row.first_word, row.second, row.second_word, row.third},
          {row.first, row.second, row.third},
          row.help,
          row.keywords};
}

struct Listed_Table {
  const char* heading;
  bool terms;
  std::span<const Function_Help_Row> functions;
  std::span<const Weighted_Term_Help_Row> weighted;

  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const Function_Help_Row& row : functions) visit(listed_row(row));
    for (const Weighted_Term_Help_Row& row : weighted) visit(listed_row(row));
  }
};

std::size_t entry_width(const Listed_Row& row) {
  std::size_t width = 0;
  for (const std::string_view cell : row.entry) width += display_width(cell);
  return width;
}

// Selection of a listing: a keyword tree, a name pattern, or both.
struct Row_Selection {
  const Key_Expr* key;
  bool by_name;
  std::string pattern;

  bool selects(const Listed_Row& row) const {
    return (!key || key->matches(row.keywords)) && (!by_name || match_wildcard(row.name, pattern));
  }
};

std::string legend_heading(std::string_view heading, std::uint32_t used) {
  std::string text(heading);
  bool written = false;
  for (const Legend_Group& group : legend_groups) {
    std::string letters;
    for (std::size_t i = group.first; i < group.first + group.count; ++i) {
      if ((used >> i & 1) == 0) continue;
      if (!letters.empty()) letters += ',';
      letters += argument_letters[i];
    }
    if (letters.empty()) continue;
    text += written ? "; " : " ";
    text += letters + " " + group.type;
    written = true;
  }
  if (written) text += '.';
  return text + "\n\n";
}

void list_help_rows(std::string& text, Row_Selection selection, bool terms, const bool (&types)[4]) {
  std::vector<Listed_Table> chosen;
  if (types[0]) chosen.push_back({"Integer functions:", false, integer_function_help(), {}});
  if (types[0] && terms) chosen.push_back({"Integer weighted terms:", true, {}, weighted_term_help()});
  if (types[1]) chosen.push_back({"List functions:", false, list_function_help(), {}});
  if (types[1] && terms) chosen.push_back({"List weighted terms:", true, {}, list_weighted_term_help()});
  if (types[2]) chosen.push_back({"Real functions:", false, real_function_help(), {}});
  if (types[3]) chosen.push_back({"String functions:", false, string_function_help(), {}});

  std::vector<const Listed_Table*> tables;
  std::size_t width = 0;
  std::uint32_t used = 0;
  std::size_t function_tables = 0;
  std::size_t term_tables = 0;
  const auto measure = [&] {
    tables.clear();
    width = 0;
    used = 0;
    function_tables = term_tables = 0;
    for (const Listed_Table& table : chosen) {
      bool any = false;
      table.for_each([&](const Listed_Row& row) {
        if (!selection.selects(row)) return;
        any = true;
        width = std::max(width, entry_width(row));
        for (const std::string_view cell : row.letters) {
          for (const char c : cell) {
            const std::size_t letter = argument_letters.find(c);
            if (letter != std::string_view::npos) used |= std::uint32_t{1} << letter;
          }
        }
      });
      if (!any) continue;
      tables.push_back(&table);
      ++(table.terms ? term_tables : function_tables);
    }
  };
  measure();
  if (function_tables + term_tables < 2 && selection.by_name && !has_wildcard(selection.pattern)) {
    selection.pattern += '*';
    measure();
  }
  const bool general = function_tables + term_tables >= 2;
  if (general) {
    text += legend_heading(term_tables == 0       ? "Functions:"
                           : function_tables == 0 ? "Weighted terms:"
                                                  : "Functions and weighted terms:",
                           used);
  }
  for (const Listed_Table* table : tables) {
    text += general ? std::string(table->heading) + "\n\n" : legend_heading(table->heading, used);
    table->for_each([&](const Listed_Row& row) {
      if (!selection.selects(row)) return;
      for (const std::string_view cell : row.entry) text += cell;
      text.append(width - entry_width(row), ' ');
      ((text += " - ") += row.help) += '\n';
    });
    text += '\n';
  }
}

}  // namespace

void list_functions(std::string& text, const std::string& pattern, bool terms, bool integer, bool list, bool real,
                    bool string) {
  list_help_rows(text, {nullptr, true, pattern}, terms, {integer, list, real, string});
}

void list_key_matches(std::string& text, const Key_Expr& key, bool integer, bool list, bool real, bool string) {
  list_help_rows(text, {&key, false, {}}, true, {integer, list, real, string});
}

void list_key_and_name_matches(std::string& text, const Key_Expr& key, const std::string& pattern, bool integer,
                               bool list, bool real, bool string) {
  list_help_rows(text, {&key, true, pattern}, true, {integer, list, real, string});
}

// ---- Keywords, letters and output codes ----

void list_help_keywords() { write_name_list("Function and weighted term keywords:", collect_help_keywords()); }

void list_letters() {
  std::string text;
  for (const Variable_Help_Row& row : variable_help()) {
    ((((text += row.pattern) += ' ') += row.type) += ' ') += row.kind;
    if (*row.meaning != '\0') (text += ' ') += row.meaning;
    text += '\n';
  }
  write_output_block(text + "\n");
}

void list_output_codes(std::string_view filter) {
  const auto selected = [&](const Format_Code_Help_Row& row) {
    return std::string_view(row.code).find(filter) != std::string_view::npos;
  };
  std::size_t width = 0;
  bool any = false;
  for (const Format_Code_Help_Row& row : format_code_help()) {
    if (!selected(row)) continue;
    any = true;
    width = std::max(width, display_width(row.code));
  }
  if (!any) return;
  std::string text;
  for (const Format_Code_Help_Row& row : format_code_help()) {
    if (!selected(row)) continue;
    text += row.code;
    text.append(width - display_width(row.code) + 2, ' ');
    (text += row.description) += '\n';
  }
  write_output_block(text + "\n");
}
