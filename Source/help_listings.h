// The help listings: options by name pattern, the constant-definition and short-alias tables,
// functions and weighted terms by name pattern and keyword expression, the keyword vocabulary,
// the forms of names usable in expressions and the output codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Key_Expr;

// True when the pattern covers the whole name: "?" matches one byte, "*" any run of bytes,
// every other byte itself (case matters).
bool match_wildcard(std::string_view name, std::string_view pattern);

// Number of characters of a UTF-8 text as the listings align it ("§" counts one).
std::size_t display_width(std::string_view text);

// Ends the current output block, writes the text and ends the block again.
void write_output_block(std::string_view text);

// The rows of the option table whose name matches the pattern (a leading "-" or "+" filters by
// sign; a plain name that matches nothing is taken as a prefix), as one block; false when none.
bool print_option_help(std::string pattern);
// The constant-definition table, then the short aliases, each as a block.
void print_other_option_help();

// Function and weighted-term listings, appended to `text`; the four flags choose the integer,
// list, real and string tables. list_functions selects by name (weighted terms only with
// `terms`), list_key_matches by keyword expression, list_key_and_name_matches by both.
void list_functions(std::string& text, const std::string& pattern, bool terms, bool integer, bool list, bool real,
                    bool string);
void list_key_matches(std::string& text, const Key_Expr& key, bool integer, bool list, bool real, bool string);
void list_key_and_name_matches(std::string& text, const Key_Expr& key, const std::string& pattern, bool integer,
                               bool list, bool real, bool string);

// The keyword vocabulary under its heading, wrapped to the output width.
void list_help_keywords();
// The forms of names usable in expressions, as one block.
void list_letters();
// The output codes that contain the filter (all for an empty filter), as one block; nothing at
// all when none does.
void list_output_codes(std::string_view filter);
