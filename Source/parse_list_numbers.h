// Name tables of the list built-ins whose parameters are numbers written into the name, as in
// tail3(sort(4d6)): the rows of the number call forms (list call signatures 18 to 24: number,
// number-expr, number-number, number-number-expr, number-list, number-number-list and
// number-double-list), read by the list call template through list_name_table.
#pragma once

#include "parse_list.h"

inline constexpr int FIRST_NUMBER_SIGNATURE = 18;
inline constexpr int LAST_NUMBER_SIGNATURE = 24;

// The rows of one purity class of a number call form, in table order; a table without rows
// where the form has no built-in of that class.
List_Name_Table number_list_name_table(int signature, Purity_Class purity);
