// One left-associative binary level of a precedence chain, shared by the integer and the list
// chains: included only by the files that define such chains, which instantiate it.
#pragma once

#include <utility>

#include "parse_integer.h"
#include "parse_utils.h"

// The next level's operand, combined with the left operand by the builder of the operator
// before it; after an operator of this level (Table), the level again: a further level of the
// rule, read in a loop. Missing reports an operator with no operand after it. A relational
// level leaves "<<" and ">>" to other rules.
template <const char* Name, auto Next, const auto& Table, void (*Missing)(), bool Relational = false>
auto parse_level(Parse_Input& input, const Rule_Context* context) -> decltype(Next(input, context)) {
  using Ptr = decltype(Next(input, context));
  Rule_Scope rule(context, Name, input);
  Sequence_Levels levels(rule.context(), true);
  Ptr left;
  decltype(match_operator(input, Table)) builder = nullptr;
  for (;;) {
    Ptr operand = parse_right_operand_of(input, rule.context(), Next, std::move(left), builder, Missing);
    if (!operand) return nullptr;
    if (Relational && (starts_with(input, "<<") || starts_with(input, ">>"))) return operand;
    builder = match_operator(input, Table);
    if (!builder) return operand;
    left = std::move(operand);
    levels.enter(Name, input);
  }
}
