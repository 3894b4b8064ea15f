// Alternative names given by the define options, and the check that the option-expression
// records and the define map are well formed before a run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True when `name` may not be used as an alternative name: an option name, a reserved word,
// a listing word after kind letters ("ifunc", "rskey"), the empty name, or a direction name
// made of distinct letters from "nesw".
bool is_reserved_define_name(std::string_view name);
// True when `name` is at least two characters of lower-case letters and '_', not reserved and
// not the name of a built-in function or weighted term.
bool is_valid_define_name(std::string_view name);
// True when an entity of kind `letter` may be named with `index_count` indexes.
bool entity_letter_allowed(char letter, std::size_t index_count, bool initialising);
// Adds name -> (letter, indexes) to the define map unless the letter is not allowed for the
// index count (an existing entry of the name stays). False when nothing could be stored.
bool add_define(const std::string& name, char letter, const std::vector<std::int64_t>& indexes, bool initialising);
// The smallest digit that no one-index define of `letter` uses, or -1 when all ten are used.
std::int64_t first_free_digit(char letter);
// Throws std::logic_error "Inconsistent option expression." when an option-expression record
// or a define entry could not have come from the options.
void check_option_expressions();
