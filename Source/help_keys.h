// Keyword expressions of the help options: -key and +key select functions and weighted terms by
// an expression over the keywords that the help tables give each row ("list&!random",
// "(dice|pool)&weighted"). Negation is pushed down to the words while parsing, so a tree holds
// only plain or negated words under "all" and "any" operator nodes.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Key_Expr {
 public:
  virtual ~Key_Expr() = default;
  // Appends an operand to an operator node; a word takes none.
  virtual void add_operand(std::unique_ptr<Key_Expr> operand) = 0;
  // True when the row whose comma-separated keyword cell is `keywords` is selected.
  virtual bool matches(std::string_view keywords) const = 0;
};

// A keyword of the vocabulary; the negated form matches the rows that do not carry it.
template <bool negated>
class Key_Word final : public Key_Expr {
 public:
  explicit Key_Word(std::string word) : word_(std::move(word)) {}
  void add_operand(std::unique_ptr<Key_Expr> operand) override;
  bool matches(std::string_view keywords) const override;
  const std::string& word() const { return word_; }

 private:
  std::string word_;
};

// Operands that must all match (any = false) or of which one must match (any = true).
template <bool any>
class Key_Oper final : public Key_Expr {
 public:
  void add_operand(std::unique_ptr<Key_Expr> operand) override { operands_.push_back(std::move(operand)); }
  bool matches(std::string_view keywords) const override;
  const std::vector<std::unique_ptr<Key_Expr>>& operands() const { return operands_; }

 private:
  std::vector<std::unique_ptr<Key_Expr>> operands_;
};

extern template class Key_Word<false>;
extern template class Key_Word<true>;
extern template class Key_Oper<false>;
extern template class Key_Oper<true>;

// Every keyword of the function and weighted-term tables, in ascending byte order; filled on
// first use and unchanged afterwards.
const std::set<std::string>& collect_help_keywords();

// The tree of a whole keyword expression, or null when the text is not one. A word may be
// shortened to a prefix of exactly one keyword; white space is not allowed.
std::unique_ptr<Key_Expr> parse_key_expression(std::string_view text);
