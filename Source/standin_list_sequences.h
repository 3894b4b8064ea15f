// stand-in: replaced when the owning module lands
// Minimal versions of what the list grammar uses of modules not written yet, with the names and
// signatures those modules will provide: the sequence builder of a statement followed by a list.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "expr_sequence.h"
#include "parse_utils.h"

// stand-in: replaced when the owning module lands (list assignments: sequence builders)
// (statement ; rest): the statement keeps its own kind, the value is the rest's list.
inline List_Ptr make_sequence_list_expression(Any_Expression first, List_Ptr second) {
  if (first.expr_) return make_sequence(std::move(first.expr_), std::move(second));
  if (first.list_) return make_sequence(std::move(first.list_), std::move(second));
  if (first.real_) return make_sequence(std::move(first.real_), std::move(second));
  if (first.string_) return make_sequence(std::move(first.string_), std::move(second));
  return second;
}
