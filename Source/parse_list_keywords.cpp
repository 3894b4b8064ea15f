// The list keyword forms: a keyword, constant numbers, constant lists and clause words that
// build one weighted random list ("sorted4d6", "combine3by{1,2,3}", "split2from4in13"). Every
// parameter is fixed while the text is parsed, so that exact mode can enumerate the node's
// outcomes. Read only where impure terms are allowed (the main expression, user functions).
//
// Forms whose node is not part of the program yet are still read in full, so that their
// mistakes get the messages of the grammar; a well-formed one is then refused with "Function
// <form> is not available yet.", as the list call rules refuse a name without a node.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_exact_list.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "number_theory.h"
#include "options.h"
#include "parse_integer.h"
#include "parse_list.h"

namespace {


using Pair_Factory = List_Ptr (*)(int64_t, int64_t);
using Triple_Factory = List_Ptr (*)(int64_t, int64_t, int64_t);
using Number_List_Factory = List_Ptr (*)(int64_t, std::vector<int64_t>);
using Pair_List_Factory = List_Ptr (*)(int64_t, int64_t, std::vector<int64_t>);
using List_Factory = List_Ptr (*)(std::vector<int64_t>);
using Two_List_Factory = List_Ptr (*)(std::vector<int64_t>, std::vector<int64_t>);
using Until_Factory = List_Ptr (*)(std::vector<int64_t>, std::vector<int64_t>, int64_t);

template <class Node>
List_Ptr make_pair_node(int64_t i, int64_t j) {
  return make_node<Node>(i, j);
}

// A number argument: decimal digits or a bracketed constant, at least 1.
int64_t read_number(Parse_Input& input, const Rule_Context* context) {
  return parse_constant_suffix(input, false, false, false, false, context).value;
}

// A list argument: a braced list or a bracketed constant list expression, evaluated now.
std::vector<int64_t> read_list(Parse_Input& input, const Rule_Context* context) {
  List_Ptr list = parse_constant_list_suffix(input, context);
  if (!list) fail(INVALID_CONSTANT);
  std::vector<int64_t> values;
  evaluate_constant_list(std::move(list), values);
  return values;
}

// "by" or "from" after a form that takes either; neither is an invalid list term. True for "by".
bool read_by_or_from(Parse_Input& input) {
  if (match_prefix(input, "by")) return true;
  if (!match_prefix(input, "from")) throw_invalid_list_term();
  return false;
}

// The factory of a well-formed form, or its refusal when the form has no node yet.
template <class Factory>
Factory available(Factory factory, const std::string& form) {
  if (!factory) throw_unavailable_function(form.c_str());
  return factory;
}

// ---- Forms of a number, a clause word and the rest of the row ----

// What follows the clause word: j; j, a word and k; a list v; j, "by" or "from" and a list v.
enum class Rest { PAIR, TRIPLE, NUMBER_LIST, PAIR_LIST };

// A row without a factory names a form whose node is not available yet.
struct Clause_Row {
  const char* keyword;
  const char* clause;
  Rest rest;
  const char* between = nullptr;  // TRIPLE: the word between j and k
  Pair_Factory pair = nullptr;
  Triple_Factory triple = nullptr;
  Number_List_Factory number_list = nullptr;
  Pair_List_Factory by = nullptr;  // PAIR_LIST, after "by"
  Pair_List_Factory from = nullptr;  // PAIR_LIST, after "from"
};

constexpr Clause_Row clause_rows[] = {
    {"combine", "by", Rest::NUMBER_LIST},
    {"combine", "from", Rest::NUMBER_LIST},
    {"combine_dist", "by", Rest::NUMBER_LIST},
    {"partition", "from", Rest::PAIR},
    {"pattern_dist", "from", Rest::TRIPLE, "of"},
    {"pattern_dist", "rand", Rest::PAIR},
    {"pattern_list", "from", Rest::TRIPLE, "of"},
    {"pattern_list", "rand", Rest::PAIR},
    {"permute", "by", Rest::NUMBER_LIST},
    {"permute", "from", Rest::NUMBER_LIST},
    {"selection", "by", Rest::NUMBER_LIST},
    {"selection", "from", Rest::NUMBER_LIST},
    {"selection_dist", "by", Rest::NUMBER_LIST},
    {"selection_dist", "dz", Rest::PAIR},
    {"selection_list", "by", Rest::NUMBER_LIST},
    {"selection_list", "from", Rest::NUMBER_LIST},
    {"sorted", "d", Rest::PAIR, nullptr, make_pair_node<Sorted_Multi_Dice>},
    {"sorted", "dz", Rest::PAIR, nullptr, make_pair_node<Sorted_Multi_Random>},
    {"split", "from", Rest::TRIPLE, "in"},
    {"split", "of", Rest::PAIR},
    {"until_sum", "by", Rest::NUMBER_LIST},
    {"until_sum", "d", Rest::PAIR},
    {"until_sum", "from", Rest::NUMBER_LIST},
    {"until_sum", "select", Rest::NUMBER_LIST},
    {"xmulti_combine", "of", Rest::PAIR_LIST},
    {"xpartition", "from", Rest::PAIR},
    {"xpattern_dist", "by", Rest::NUMBER_LIST},
};

// In the order they are tried; "d" is not taken for the start of "dz" (a letter follows it).
constexpr const char* clause_words[] = {"by", "d", "dz", "from", "of", "rand", "select"};

List_Ptr read_clause_form(Parse_Input& input, const char* keyword, const Rule_Context* context) {
  const int64_t i = read_number(input, context);
  const char* clause = nullptr;
  for (const char* word : clause_words)
    if (match_prefix(input, word)) {
      clause = word;
      break;
    }
  if (!clause) throw_invalid_list_term();
  const Clause_Row* row = nullptr;
  for (const Clause_Row& candidate : clause_rows)
    if (std::string(candidate.keyword) == keyword && std::string(candidate.clause) == clause) row = &candidate;
  if (!row) throw_invalid_list_term();

  std::string form = std::string(keyword) + "[i]" + clause;
  switch (row->rest) {
    case Rest::PAIR: {
      const int64_t j = read_number(input, context);
      return available(row->pair, form + "[j]")(i, j);
    }
    case Rest::TRIPLE: {
      const int64_t j = read_number(input, context);
      if (!match_prefix(input, row->between)) throw_invalid_list_term();
      const int64_t k = read_number(input, context);
      return available(row->triple, form + "[j]" + row->between + "[k]")(i, j, k);
    }
    case Rest::NUMBER_LIST: {
      std::vector<int64_t> v = read_list(input, context);
      return available(row->number_list, form + "[v]")(i, std::move(v));
    }
    case Rest::PAIR_LIST: {
      const int64_t j = read_number(input, context);
      const bool by = read_by_or_from(input);
      std::vector<int64_t> v = read_list(input, context);
      form += by ? "[j]by[v]" : "[j]from[v]";
      return available(by ? row->by : row->from, form)(i, j, std::move(v));
    }
  }
  throw std::logic_error("Unknown shape of a list keyword form.");
}

// ---- Forms that begin with a list ----

// Not available yet: the weighted shuffles, the joined combinations and the selection until
// done. Their factories join here with their nodes.
constexpr List_Factory shuffle_by_factory = nullptr;
constexpr List_Factory shuffle_from_factory = nullptr;
constexpr Two_List_Factory multi_combine_by_factory = nullptr;
constexpr Two_List_Factory multi_combine_from_factory = nullptr;
constexpr Until_Factory until_done_factory = nullptr;

// shuffle_by v, shuffle_from v.
List_Ptr read_shuffle_form(Parse_Input& input, bool by, const Rule_Context* context) {
  std::vector<int64_t> v = read_list(input, context);
  if (by) return available(shuffle_by_factory, "shuffle_by[v]")(std::move(v));
  return available(shuffle_from_factory, "shuffle_from[v]")(std::move(v));
}

// multi_combine v by w, multi_combine v from w.
List_Ptr read_multi_combine_form(Parse_Input& input, const Rule_Context* context) {
  std::vector<int64_t> v = read_list(input, context);
  const bool by = read_by_or_from(input);
  std::vector<int64_t> w = read_list(input, context);
  if (by) return available(multi_combine_by_factory, "multi_combine[v]by[w]")(std::move(v), std::move(w));
  return available(multi_combine_from_factory, "multi_combine[v]from[w]")(std::move(v), std::move(w));
}

// selection_from v while w [max i]. Without "max", exact mode takes the longest length whose
// ordered outcomes still fit in 64 bits: the largest i with |v| to the power i not above
// 9223372036854775807.
List_Ptr read_selection_from_form(Parse_Input& input, const Rule_Context* context) {
  std::vector<int64_t> v = read_list(input, context);
  expect_prefix(input, "while");
  std::vector<int64_t> w = read_list(input, context);
  int64_t i = parse_max_suffix(input, context);
  if (i < 1) {
    if (!Parameters::exact || v.size() < 2) fail(INVALID_TERM);
    i = integer_log(static_cast<int64_t>(v.size()), max_int64, INVALID_TERM);
  }
  return available(until_done_factory, "selection_from[v]while[w]max[i]")(std::move(v), std::move(w), i);
}

// The keywords in the order they are tried; the word-boundary rule keeps "combine" from
// matching the start of "combine_dist" and "selection" the start of "selection_list".
constexpr const char* keywords[] = {
    "combine",        "combine_dist",   "multi_combine",  "partition", "pattern_dist", "pattern_list", "permute",
    "selection_dist", "selection_from", "selection_list", "selection", "sorted",       "shuffle_by",   "shuffle_from",
    "split",          "until_sum",      "xmulti_combine", "xpartition", "xpattern_dist",
};

}  // namespace

List_Ptr parse_list_exact(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "list-exact", input);
  for (const char* keyword : keywords) {
    if (!match_prefix(input, keyword)) continue;
    const std::string word = keyword;
    if (word == "shuffle_by" || word == "shuffle_from")
      return read_shuffle_form(input, word == "shuffle_by", rule.context());
    if (word == "multi_combine") return read_multi_combine_form(input, rule.context());
    if (word == "selection_from") return read_selection_from_form(input, rule.context());
    return read_clause_form(input, keyword, rule.context());
  }
  return nullptr;
}
