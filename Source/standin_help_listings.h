// stand-in: replaced when the owning module lands
// Minimal versions of services that the command line uses and other modules provide: the
// help listings and the key expressions.
#pragma once

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "options.h"

// stand-in: replaced when the owning module lands (help keyword expressions): accepts a text of
// lower-case keywords, "!", "&", "|" and parentheses. A template only so that the stand-in
// compiles where the key expression class is still incomplete.
template <class Key = Key_Expr>
std::unique_ptr<Key> parse_key_expression(const std::string& text) {
  if (text.empty()) return nullptr;
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || c == '_' || c == '!' || c == '&' || c == '|' || c == '(' || c == ')')) {
      return nullptr;
    }
  }
  return std::make_unique<Key>();
}

// stand-in: replaced when the owning module lands (help listings)
inline void list_functions(std::string& /*text*/, const std::string& /*pattern*/, bool /*plus*/, bool /*integer*/,
                           bool /*list*/, bool /*real*/, bool /*string*/) {}
// stand-in: replaced when the owning module lands (help listings)
inline void list_keyword_name_matches(std::string& /*text*/, const Key_Expr* /*keyword*/,
                                      const std::string& /*pattern*/, bool /*integer*/, bool /*list*/,
                                      bool /*real*/, bool /*string*/) {}
// stand-in: replaced when the owning module lands (help listings)
inline void list_keyword_matches(std::string& /*text*/, const Key_Expr* /*keyword*/, bool /*integer*/,
                                 bool /*list*/, bool /*real*/, bool /*string*/) {}
// stand-in: replaced when the owning module lands (help listings)
inline void list_help_keywords(std::string& /*text*/) {}
// stand-in: replaced when the owning module lands (option help)
inline void print_options_help() {}
// stand-in: replaced when the owning module lands (letters, output codes and examples)
inline void print_examples() {}
