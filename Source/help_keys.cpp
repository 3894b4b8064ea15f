// Keyword expressions of the help options: the vocabulary, the parser and matching.
#include "help_keys.h"

#include "assertion.h"
#include "help_tables.h"

template <bool negated>
void Key_Word<negated>::add_operand(std::unique_ptr<Key_Expr>) {
  ASSERT(false);
}

template <bool negated>
bool Key_Word<negated>::matches(std::string_view keywords) const {
  bool found = false;
  for (std::size_t start = 0; start <= keywords.size();) {
    std::size_t end = keywords.find(',', start);
    if (end == std::string_view::npos) end = keywords.size();
    if (keywords.substr(start, end - start) == word_) {
      found = true;
      break;
    }
    start = end + 1;
  }
  return found != negated;
}

template <bool any>
bool Key_Oper<any>::matches(std::string_view keywords) const {
  for (const std::unique_ptr<Key_Expr>& operand : operands_) {
    if (operand->matches(keywords) == any) return any;
  }
  return !any;
}

template class Key_Word<false>;
template class Key_Word<true>;
template class Key_Oper<false>;
template class Key_Oper<true>;

namespace {

void add_keyword_cell(std::set<std::string>& words, std::string_view cell) {
  for (std::size_t start = 0; start <= cell.size();) {
    std::size_t end = cell.find(',', start);
    if (end == std::string_view::npos) end = cell.size();
    words.emplace(cell.substr(start, end - start));
    start = end + 1;
  }
}

// Nesting of "!" and "(" beyond this is refused: the parser, the tree's destruction and its
// matching recurse once per level, and a keyword expression is typed by a person.
constexpr int key_nesting_limit = 1000;

struct Key_Reader {
  std::string_view text;
  std::size_t position = 0;
  int depth = 0;

  char next() const { return position < text.size() ? text[position] : '\0'; }

  // Reads a term and, unless single is set, a chain of terms joined by one operator
  // character. Under negation a word is negated and "&" and "|" exchange their meaning.
  std::unique_ptr<Key_Expr> parse_help_keys(bool negated, bool single) {
    std::unique_ptr<Key_Expr> term;
    if (next() == '!' || next() == '(') {
      if (++depth > key_nesting_limit) return nullptr;
      if (next() == '!') {
        ++position;
        term = parse_help_keys(!negated, true);
      } else {
        ++position;
        term = parse_help_keys(negated, false);
        if (term && next() != ')') term.reset();
        if (term) ++position;
      }
      --depth;
      if (!term) return nullptr;
    } else {
      term = read_word(negated);
      if (!term) return nullptr;
    }
    if (single) return term;
    const char all = negated ? '|' : '&';
    const char oper = next();
    if (oper != '&' && oper != '|') return term;
    std::unique_ptr<Key_Expr> node;
    if (oper == all) {
      node = std::make_unique<Key_Oper<false>>();
    } else {
      node = std::make_unique<Key_Oper<true>>();
    }
    node->add_operand(std::move(term));
    while (next() == oper) {
      ++position;
      std::unique_ptr<Key_Expr> operand = parse_help_keys(negated, true);
      if (!operand) return nullptr;
      node->add_operand(std::move(operand));
    }
    return node;
  }

  // A run of lower-case letters, taken as the prefix of exactly one keyword.
  std::unique_ptr<Key_Expr> read_word(bool negated) {
    const std::size_t start = position;
    while (next() >= 'a' && next() <= 'z') ++position;
    const std::string_view word = text.substr(start, position - start);
    const std::string* selected = nullptr;
    for (const std::string& keyword : collect_help_keywords()) {
      if (keyword.starts_with(word)) {
        if (selected) return nullptr;
        selected = &keyword;
      }
    }
    if (!selected) return nullptr;
    if (negated) return std::make_unique<Key_Word<true>>(*selected);
    return std::make_unique<Key_Word<false>>(*selected);
  }
};

}  // namespace

const std::set<std::string>& collect_help_keywords() {
  static const std::set<std::string> words = [] {
    std::set<std::string> result;
    for (const auto table : {integer_function_help(), list_function_help(), real_function_help(),
                             string_function_help()}) {
      for (const Function_Help_Row& row : table) add_keyword_cell(result, row.keywords);
    }
    for (const auto table : {weighted_term_help(), list_weighted_term_help()}) {
      for (const Weighted_Term_Help_Row& row : table) add_keyword_cell(result, row.keywords);
    }
    return result;
  }();
  return words;
}

std::unique_ptr<Key_Expr> parse_key_expression(std::string_view text) {
  Key_Reader reader{text};
  std::unique_ptr<Key_Expr> tree = reader.parse_help_keys(false, false);
  if (reader.position != text.size()) return nullptr;
  return tree;
}
