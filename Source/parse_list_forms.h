// Name tables of the list call forms with several arguments of mixed kinds: two lists, a list
// and integers, integers and a list, numbers with a list and an integer, a real and an integer,
// a string and a list (list call signatures 4 to 17), read by the list call template through
// list_name_table.
#pragma once

#include "parse_list.h"

inline constexpr int FIRST_MIXED_SIGNATURE = 4;
inline constexpr int LAST_MIXED_SIGNATURE = 17;

// The rows of one purity class of a mixed call form, in table order; a table without rows
// where the form has no built-in of that class.
List_Name_Table mixed_list_name_table(int signature, Purity_Class purity);
