// The name tables of the list call forms with several arguments of mixed kinds (list call
// signatures 4 to 17). Every row names its built-in, its factory and its settings (argument
// defaults, loop positions, array use); a row whose node is not available yet has no factory,
// so that a call of it fails with a message rather than leaving the name unread.
#include "parse_list_forms.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "expr_list.h"
#include "expr_list_groups.h"
#include "expr_list_make.h"
#include "expr_list_maps.h"
#include "expr_list_numbers.h"
#include "expr_list_ranges.h"

namespace {

// ---- Factories: the arguments in the order written, moved into the node's operands ----

template <class Node>
void make_double_list(List_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].list_), std::move(call.arguments[1].list_));
}

// (v, i): the list operand first, the integer second.
template <class Node>
void make_list_mixed(List_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].list_), std::move(call.arguments[1].expr_));
}

// (i, v): the integer operand first, the list second.
template <class Node>
void make_expr_mixed(List_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].expr_), std::move(call.arguments[1].list_));
}

// (i, j, v): the two integer operands, then the list.
template <class Node>
void make_expr_double_mixed(List_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].expr_), std::move(call.arguments[1].expr_),
                           std::move(call.arguments[2].list_));
}

// ---- Signature 4: two lists ----

const List_Function_Entry pure_double_list_lfunction[] = {
    {.name = "accum_dist"},
    {.name = "all_eq"},
    {.name = "all_ne"},
    {.name = "all_lt"},
    {.name = "all_le"},
    {.name = "all_gt"},
    {.name = "all_ge"},
    {.name = "any_eq"},
    {.name = "any_ne"},
    {.name = "any_lt"},
    {.name = "any_le"},
    {.name = "any_gt"},
    {.name = "any_ge"},
    {.name = "count_eq"},
    {.name = "count_ne"},
    {.name = "count_lt"},
    {.name = "count_le"},
    {.name = "count_gt"},
    {.name = "count_ge"},
    {.name = "cyc_sum_dist"},
    {.name = "dmat_mrow"},
    {.name = "dmat_mult"},
    {.name = "dmat_remove"},
    {.name = "find_eq"},
    {.name = "find_ne"},
    {.name = "find_lt"},
    {.name = "find_le"},
    {.name = "find_gt"},
    {.name = "find_ge"},
    {.name = "get"},
    {.name = "floor_div"},
    {.name = "lower"},
    {.name = "mask_die_dist"},
    {.name = "max_dist"},
    {.name = "merge"},
    {.name = "min_dist"},
    {.name = "mmat_mult"},
    {.name = "mmat_reward"},
    {.name = "order"},
    {.name = "outer_product"},
    {.name = "outer_sum"},
    {.name = "pow", .settings = {.defaults = {2}}},
    {.name = "product_dist"},
    {.name = "ratio_add"},
    {.name = "ratio_diff"},
    {.name = "ratio_div"},
    {.name = "ratio_dot"},
    {.name = "ratio_hadd"},
    {.name = "ratio_idot"},
    {.name = "ratio_ladd"},
    {.name = "ratio_ldiv"},
    {.name = "ratio_ldiff"},
    {.name = "ratio_list"},
    {.name = "ratio_lmax"},
    {.name = "ratio_lmin"},
    {.name = "ratio_lmod"},
    {.name = "ratio_lmult"},
    {.name = "ratio_lsub"},
    {.name = "ratio_max"},
    {.name = "ratio_min"},
    {.name = "ratio_mod"},
    {.name = "ratio_mult"},
    {.name = "ratio_sub"},
    {.name = "rfind_eq"},
    {.name = "rfind_ne"},
    {.name = "rfind_lt"},
    {.name = "rfind_le"},
    {.name = "rfind_gt"},
    {.name = "rfind_ge"},
    {.name = "rmerge"},
    {.name = "rorder"},
    {.name = "sum_dist"},
    {.name = "upper"},
    {.name = "xget"},
    {.name = "xratio_add"},
    {.name = "xratio_diff"},
    {.name = "xratio_div"},
    {.name = "xratio_hadd"},
    {.name = "xratio_max"},
    {.name = "xratio_min"},
    {.name = "xratio_mod"},
    {.name = "xratio_mult"},
    {.name = "xratio_sub"},
    {.name = "xzget"},
    {.name = "zget"},
};

// Tried last, after the call's permissions were raised: the second list of copy_size may hold
// what the surrounding context refuses (it is never evaluated).
const List_Function_Entry repure_double_list_lfunction[] = {
    {.name = "copy_size", .factory = make_double_list<Copy_Size_List>},
};

// ---- Signature 5: two integers ----

const List_Function_Entry pure_double_expr_lfunction[] = {
    {.name = "ratio", .settings = {.defaults = {0, 1}}},
    {.name = "xratio", .settings = {.defaults = {0, 1}}},
    {.name = "xtile"},
};

// ---- Signature 6: a list and an integer ----

const List_Function_Entry pure_list_expr_lfunction[] = {
    {.name = "bursts", .factory = make_list_mixed<Bursts_List>},
    {.name = "ccreate", .settings = {.loop_argument = 2}},
    {.name = "fraction"},
    {.name = "mask_repeat", .factory = make_list_mixed<Mask_Repeat_List>},
    {.name = "ratio_iadd"},
    {.name = "ratio_idiff"},
    {.name = "ratio_idiv"},
    {.name = "ratio_imax"},
    {.name = "ratio_imin"},
    {.name = "ratio_imod"},
    {.name = "ratio_imult"},
    {.name = "ratio_ipow"},
    {.name = "ratio_isub"},
    {.name = "occurs_eq"},
    {.name = "occurs_ne"},
    {.name = "occurs_lt"},
    {.name = "occurs_le"},
    {.name = "occurs_gt"},
    {.name = "occurs_ge"},
    {.name = "rsort_pattern", .factory = make_list_mixed<Rsort_Pattern_List>},
    {.name = "set_size", .factory = make_list_mixed<Set_Size_List>},
    {.name = "sign", .factory = make_list_mixed<Double_Sign_List>},
    {.name = "sort_pattern", .factory = make_list_mixed<Sort_Pattern_List>},
    {.name = "xratio_iadd"},
    {.name = "xmask_repeat", .factory = make_list_mixed<Use_Mask_Repeat_List>},
    {.name = "xn_ary", .factory = make_list_mixed<Mixed_N_Ary_List>, .settings = {.defaults = {2}}},
    {.name = "xratio_idiff"},
    {.name = "xratio_idiv"},
    {.name = "xratio_imax"},
    {.name = "xratio_imin"},
    {.name = "xratio_imod"},
    {.name = "xratio_imult"},
    {.name = "xratio_ipow"},
    {.name = "xratio_isub"},
    {.name = "xtile_rot"},
};

// ---- Signature 7: a list, an integer and a list ----

const List_Function_Entry pure_list_expr_list_lfunction[] = {
    {.name = "xreplace_eq"},
    {.name = "xreplace_ne"},
    {.name = "xreplace_lt"},
    {.name = "xreplace_le"},
    {.name = "xreplace_gt"},
    {.name = "xreplace_ge"},
};

// ---- Signatures 8 and 9: numbers after the name, then a list and an integer ----
// A number may be left out (0); a number written must be at least 1.

constexpr Function_Entry counted_settings{.number_flags = {true, false, false, true}};

const List_Function_Entry pure_number_list_expr_lfunction[] = {
    {.name = "max_die_dist", .settings = counted_settings},
};

const List_Function_Entry pure_number_number_list_expr_lfunction[] = {
    {.name = "grid_adj", .settings = counted_settings},
    {.name = "grid_comp", .settings = counted_settings},
    {.name = "grid_num", .settings = counted_settings},
};

// ---- Signature 10: an integer and a list ----

const List_Function_Entry pure_expr_list_lfunction[] = {
    {.name = "cyc_multi_dist"},
    {.name = "dmat_col"},
    {.name = "dmat_row"},
    {.name = "factors", .factory = make_expr_mixed<Factors_List>},
    {.name = "ratio_get"},
    {.name = "rest"},
    {.name = "rotate"},
    {.name = "shift"},
};

const List_Function_Entry random_expr_list_lfunction[] = {
    {.name = "combin_dist"},
    {.name = "select_dist"},
};

const List_Function_Entry semi_impure_expr_list_lfunction[] = {
    {.name = "qset", .settings = {.uses_array = true}},
    {.name = "qvinsert", .settings = {.uses_array = true}},
    {.name = "qvset", .settings = {.uses_array = true}},
};

const List_Function_Entry impure_expr_list_lfunction[] = {
    {.name = "pool_combin_dist"},
    {.name = "pool_select_dist"},
};

// ---- Signature 11: two integers and a list; a left-out length reaches the end of the list ----

constexpr Function_Entry to_end_settings{.defaults = {0, INT64_MAX}};

const List_Function_Entry pure_double_expr_list_lfunction[] = {
    {.name = "bursts_range", .factory = make_expr_double_mixed<Bursts_Range_List>, .settings = to_end_settings},
    {.name = "counts_range", .factory = make_expr_double_mixed<Counts_Range_List>, .settings = to_end_settings},
    {.name = "groups_range", .factory = make_expr_double_mixed<Groups_Range_List>, .settings = to_end_settings},
    {.name = "occurs_range", .factory = make_expr_double_mixed<Occurs_Range_List>, .settings = to_end_settings},
    {.name = "pattern_range", .factory = make_expr_double_mixed<Pattern_Range_List>, .settings = to_end_settings},
    {.name = "reverse_range", .settings = to_end_settings},
    {.name = "rsort_range", .settings = to_end_settings},
    {.name = "runs_range", .factory = make_expr_double_mixed<Runs_Range_List>, .settings = to_end_settings},
    {.name = "set"},
    {.name = "sets_range", .factory = make_expr_double_mixed<Sets_Range_List>, .settings = to_end_settings},
    {.name = "sort_range", .settings = to_end_settings},
    {.name = "unique_range", .factory = make_expr_double_mixed<Unique_Range_List>, .settings = to_end_settings},
    {.name = "xruns_range", .factory = make_expr_double_mixed<Separate_Runs_Range_List>, .settings = to_end_settings},
    {.name = "xset"},
};

const List_Function_Entry random_double_expr_list_lfunction[] = {
    {.name = "shuffle_range", .settings = to_end_settings},
};

// ---- Signatures 12 and 13: a list and two integers; two lists and an integer ----

const List_Function_Entry pure_list_double_expr_lfunction[] = {
    {.name = "clamp"},
    {.name = "order_die_dist"},
    {.name = "range"},
    {.name = "replace_eq"},
    {.name = "replace_ne"},
    {.name = "replace_lt"},
    {.name = "replace_le"},
    {.name = "replace_gt"},
    {.name = "replace_ge"},
    {.name = "xdist"},
    {.name = "xrange"},
    {.name = "xsign"},
};

const List_Function_Entry pure_double_list_expr_lfunction[] = {
    {.name = "dmat_reorder"},
    {.name = "reorder"},
};

// ---- Signatures 14 and 15: three integers and a list; two integers, a list and an integer ----

const List_Function_Entry random_triple_expr_list_lfunction[] = {
    {.name = "combin_range", .settings = {.defaults = {0, 0, INT64_MAX}}},
    {.name = "permut_range", .settings = {.defaults = {0, 0, INT64_MAX}}},
};

const List_Function_Entry pure_double_expr_list_expr_lfunction[] = {
    {.name = "fill_range", .settings = to_end_settings},
    {.name = "rotate_range", .settings = to_end_settings},
    {.name = "set_range", .settings = to_end_settings},
    {.name = "xfill_range", .settings = to_end_settings},
};

// ---- Signatures 16 and 17: a real and an integer; a string and a list ----

const List_Function_Entry pure_real_expr_lfunction[] = {
    {.name = "rfraction"},
};

const List_Function_Entry impure_string_list_lfunction[] = {
    {.name = "debug"},
};

struct Mixed_Table_Key {
  int signature;
  Purity_Class purity;
  List_Name_Table table;
};

template <size_t N>
constexpr Mixed_Table_Key mixed_key(int signature, Purity_Class purity, const List_Function_Entry (&rows)[N]) {
  return {signature, purity, {rows, N}};
}

const Mixed_Table_Key mixed_tables[] = {
    mixed_key(4, PURE, pure_double_list_lfunction),
    mixed_key(4, REPURE, repure_double_list_lfunction),
    mixed_key(5, PURE, pure_double_expr_lfunction),
    mixed_key(6, PURE, pure_list_expr_lfunction),
    mixed_key(7, PURE, pure_list_expr_list_lfunction),
    mixed_key(8, PURE, pure_number_list_expr_lfunction),
    mixed_key(9, PURE, pure_number_number_list_expr_lfunction),
    mixed_key(10, PURE, pure_expr_list_lfunction),
    mixed_key(10, RANDOM_CLASS, random_expr_list_lfunction),
    mixed_key(10, SEMI_IMPURE, semi_impure_expr_list_lfunction),
    mixed_key(10, IMPURE, impure_expr_list_lfunction),
    mixed_key(11, PURE, pure_double_expr_list_lfunction),
    mixed_key(11, RANDOM_CLASS, random_double_expr_list_lfunction),
    mixed_key(12, PURE, pure_list_double_expr_lfunction),
    mixed_key(13, PURE, pure_double_list_expr_lfunction),
    mixed_key(14, RANDOM_CLASS, random_triple_expr_list_lfunction),
    mixed_key(15, PURE, pure_double_expr_list_expr_lfunction),
    mixed_key(16, PURE, pure_real_expr_lfunction),
    mixed_key(17, IMPURE, impure_string_list_lfunction),
};

}  // namespace

List_Name_Table mixed_list_name_table(int signature, Purity_Class purity) {
  for (const Mixed_Table_Key& key : mixed_tables)
    if (key.signature == signature && key.purity == purity) return key.table;
  return {};
}
