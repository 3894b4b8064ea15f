// The name tables of the number call forms of list built-ins. Every row names its built-in, its
// factory and the rules of its number; a row whose node is not available yet has no factory, so
// that a call of it fails with a message rather than leaving the name unread.
#include "parse_list_numbers.h"

#include <memory>
#include <utility>

#include "expr_list.h"
#include "expr_list_make.h"
#include "expr_list_skip.h"

namespace {

// The rules of a row's number: default (may be left out, positive), required (positive),
// negative (as default; in brackets any value) and zero (as default, and 0 in either notation).
// A left-out number reaches the factory as 0.
enum Number_Rule { DEFAULT_NUMBER, REQUIRED_NUMBER, NEGATIVE_NUMBER, ZERO_NUMBER };

constexpr List_Function_Entry row(const char* name, List_Node_Factory factory, Number_Rule rule = DEFAULT_NUMBER,
                                  uint64_t loop_argument = 0) {
  List_Function_Entry result;
  result.name = name;
  result.factory = factory;
  result.settings.name = name;
  result.settings.number_flags = {rule != REQUIRED_NUMBER, rule == NEGATIVE_NUMBER, rule == ZERO_NUMBER, true};
  result.settings.loop_argument = loop_argument;
  return result;
}

// (list, number): the list operand and the number as the node's parameter.
template <class Node>
void make_number_list(List_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].list_), call.number);
}

// Signature 22, number-list.
constexpr List_Function_Entry pure_number_list_lfunction[] = {
    row("cjoin", nullptr, DEFAULT_NUMBER, 1),
    row("copy", make_number_list<Copy_List>),
    row("count_seq", make_number_list<Count_Seq_List>, NEGATIVE_NUMBER),
    row("duplicate", make_number_list<Duplicate_List>),
    row("fold", nullptr),
    row("head", make_number_list<Head_List>),
    row("make_mask", make_number_list<Make_Mask_List>),
    row("make_seq", make_number_list<Make_Seq_List>, NEGATIVE_NUMBER),
    row("mask_dz_dist", nullptr),
    row("mat_csum", nullptr),
    row("mat_rsum", nullptr),
    row("mat_trans", nullptr, REQUIRED_NUMBER),
    row("multi_dist", nullptr, ZERO_NUMBER),
    row("repeat", make_number_list<Repeat_List>),
    row("size", make_number_list<Size_List>),
    row("skip_seq", make_number_list<Skip_Seq_List>, NEGATIVE_NUMBER),
    row("smat_denorm", nullptr),
    row("smat_norm", nullptr),
    row("tail", make_number_list<Tail_List>),
    row("weave", make_number_list<Weave_List>, REQUIRED_NUMBER),
    row("xcopy", make_number_list<Part_Copy_List>),
    row("xhead", make_number_list<Full_Head_List>),
    row("xtail", make_number_list<Full_Tail_List>),
};

constexpr List_Function_Entry random_number_list_lfunction[] = {
    row("bselect", nullptr), row("combin", nullptr), row("distribute", nullptr),
    row("permut", nullptr),  row("select", nullptr),
};

constexpr List_Function_Entry impure_number_list_lfunction[] = {
    row("pool_bselect", nullptr), row("pool_combin", nullptr), row("pool_dist", nullptr),
    row("pool_permut", nullptr),  row("pool_select", nullptr),
};

template <size_t N>
constexpr List_Name_Table table_of(const List_Function_Entry (&rows)[N]) {
  return {rows, N};
}

}  // namespace

List_Name_Table number_list_name_table(int signature, Purity_Class purity) {
  if (signature != 22) return {};
  switch (purity) {
    case PURE: return table_of(pure_number_list_lfunction);
    case RANDOM_CLASS: return table_of(random_number_list_lfunction);
    case IMPURE: return table_of(impure_number_list_lfunction);
    default: return {};
  }
}
