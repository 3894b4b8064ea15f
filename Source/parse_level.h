// One left-associative binary level of a precedence chain, shared by the integer and the list
// chains: included only by the files that define such chains, which instantiate it.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "parse_integer.h"
#include "parse_utils.h"

// The operators of a chain that keep its written shape (a tree as deep as the chain) however
// long it is. Families for a level whose chains may be regrouped answer the same questions:
// family: the family of an operator (0 for none): any grouping of operands joined by operators
//   of one family, kept in their order, evaluates the same operands in the same order to the
//   same value;
// negates: whether the operator subtracts its right operand (then its family has an inverse);
// joining: the operator of the family that adds (negated false) or subtracts (true) a group.
// chains: whether the operator may stand in a chain node, which holds a long chain in its
//   written shape as one node (build_chain makes it from the operands and the operators before
//   them, joins[0] unused).
struct Written_Chain {
  template <class Builder>
  static int family(Builder) { return 0; }
  template <class Builder>
  static bool negates(Builder) { return false; }
  template <class Builder>
  static Builder joining(Builder builder, bool) { return builder; }
  template <class Builder>
  static bool chains(Builder) { return false; }
  template <class Ptr, class Builder>
  static Ptr build_chain(std::vector<Ptr>&, const std::vector<Builder>&) { return nullptr; }
};

// Operators of a chain read in its written shape before the rest of a chain of one family is
// regrouped into a balanced tree; also the levels of a chain that keeps its written shape that
// do not count toward the nesting limit once the chain is read.
inline constexpr size_t WRITTEN_CHAIN_OPERATORS = 16;

// The balanced tree of operands[lo..hi]: the operands joined by their operators (joins[k]
// stands before operands[k]), operands[lo] taken as added. Its depth grows with the logarithm
// of the number of operands.
template <class Families, class Ptr, class Builder>
Ptr build_balanced_chain(std::vector<Ptr>& operands, const std::vector<Builder>& joins, size_t lo, size_t hi) {
  if (lo == hi) return std::move(operands[lo]);
  const size_t mid = lo + (hi - lo) / 2;
  Ptr left = build_balanced_chain<Families>(operands, joins, lo, mid);
  Ptr right = build_balanced_chain<Families>(operands, joins, mid + 1, hi);
  const bool negated = Families::negates(joins[mid + 1]) != (lo != 0 && Families::negates(joins[lo]));
  return Families::joining(joins[mid + 1], negated)(std::move(left), std::move(right));
}

// The next level's operand, combined with the left operand by the builder of the operator
// before it; after an operator of this level (Table), the level again: a further level of the
// rule, read in a loop. Missing reports an operator with no operand after it. A relational
// level leaves "<<" and ">>" to other rules.
// A chain whose operators all belong to one family (Families), or may all stand in a chain
// node, is read in its written shape for its first WRITTEN_CHAIN_OPERATORS operators; its
// further operands are collected, and at its end the whole is regrouped into a balanced tree
// (one family) or made one chain node; their levels do not count toward the nesting limit. An
// operator that allows neither ends the collecting: the chain keeps its written shape and all
// its levels count.
template <const char* Name, auto Next, const auto& Table, void (*Missing)(), class Families = Written_Chain,
          bool Relational = false>
auto parse_level(Parse_Input& input, const Rule_Context* context) -> decltype(Next(input, context)) {
  using Ptr = decltype(Next(input, context));
  using Builder = decltype(match_operator(input, Table));
  Rule_Scope rule(context, Name, input);
  Sequence_Levels levels(rule.context(), true);
  Ptr left;
  Builder builder = nullptr;
  size_t operators = 0;
  int family = -1;              // shared by every operator so far; 0 when they share none
  bool chained = true;          // every operator so far may stand in a chain node
  std::vector<Ptr> group;       // while regrouping: the chain so far, then the later operands
  std::vector<Builder> joins;   // the operator before each of those (none before the first)
  for (;;) {
    Ptr operand;
    if (group.empty()) {
      operand = parse_right_operand_of(input, rule.context(), Next, std::move(left), builder, Missing);
      if (!operand) return nullptr;
    } else {
      operand = Next(input, rule.context());
      if (!operand) Missing();
    }
    Builder next = nullptr;
    if (!Relational || !(starts_with(input, "<<") || starts_with(input, ">>"))) next = match_operator(input, Table);
    if (!group.empty()) {
      group.push_back(std::move(operand));
      joins.push_back(builder);
      if (!next) {
        if (family > 0) return build_balanced_chain<Families>(group, joins, 0, group.size() - 1);
        return Families::build_chain(group, joins);
      }
    }
    if (!next) {
      if (levels.counted() > WRITTEN_CHAIN_OPERATORS) parse_chain_carry += levels.counted() - WRITTEN_CHAIN_OPERATORS;
      return operand;
    }
    builder = next;
    ++operators;
    const int own = Families::family(builder);
    family = family < 0 || family == own ? own : 0;
    chained = chained && Families::chains(builder);
    const bool collecting = family > 0 || chained;
    if (group.empty()) {
      left = std::move(operand);
      if (collecting && operators > WRITTEN_CHAIN_OPERATORS) {
        group.push_back(std::move(left));
        joins.push_back(nullptr);
      }
    } else if (!collecting) {
      // An operator that allows neither form: the chain keeps its written shape after all.
      left = std::move(group[0]);
      for (size_t k = 1; k < group.size(); ++k) left = joins[k](std::move(left), std::move(group[k]));
      group.clear();
      joins.clear();
      levels.count_free();
    }
    if (group.empty())
      levels.enter(Name, input);
    else
      levels.enter_free(Name, input);
  }
}
