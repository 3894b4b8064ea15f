// The name tables of the list call signatures: one array of rows per purity class and
// signature, in table order, each row a built-in's name, node factory and settings. A row
// whose node is not available yet has no factory: its name is recognised and refused with a
// message. Tables of further signatures join the key array at the end of this file.
#include <memory>
#include <utility>

#include "array_store.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_list.h"
#include "expr_list_groups.h"
#include "expr_list_maps.h"
#include "expr_list_reduce.h"
#include "expr_random.h"
#include "parse_list.h"
#include "parse_list_forms.h"
#include "parse_list_numbers.h"

namespace {

// ---- Factories ----

// A node of one list operand: the first argument.
template <class Node>
void make_single(List_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].list_));
}

// qinit: the initial array as it is while the call is parsed (the option expressions, -q and
// +q among them, are compiled before any other expression); an empty one gives a list of open
// length that fails when it is evaluated.
void make_initial_array_list(List_Ptr& result, Call_Arguments&) {
  if (array_initial_.empty())
    result = make_node<Error_List>(0, "Empty array.");
  else
    result = make_node<Constant_List>(array_initial_);
}

// ---- Tables (signature number, class) ----

// Signature 1: no argument.
const List_Function_Entry impure_lfunction[] = {
    {.name = "eval_list"},
    {.name = "qinit", .factory = make_initial_array_list},
    {.name = "seeds"},
};

// Signature 2: one integer.
const List_Function_Entry pure_expr_lfunction[] = {
    {.name = "pair"},
};

// Signature 3: one list.
const List_Function_Entry pure_list_lfunction[] = {
    {.name = "abs", .factory = make_single<Abs_List>},
    {.name = "boolean", .factory = make_single<Boolean_List>},
    {.name = "cbrt", .factory = make_single<Cbrt_List>},
    {.name = "cdelta"},
    {.name = "cmat_absorb"},
    {.name = "cmat_access"},
    {.name = "cmat_class"},
    {.name = "cmat_cycles"},
    {.name = "cmat_recur"},
    {.name = "counts", .factory = make_single<Counts_List>},
    {.name = "cum_lcm"},
    {.name = "cum_max"},
    {.name = "cum_min"},
    {.name = "cum_mult"},
    {.name = "cycles", .factory = make_single<Cycles_List>},
    {.name = "cycles_lengths", .factory = make_single<Cycles_Lengths_List>},
    {.name = "cycles_numbers", .factory = make_single<Cycles_Numbers_List>},
    {.name = "delta"},
    {.name = "dmat_csum"},
    {.name = "dmat_diag"},
    {.name = "dmat_inv"},
    {.name = "dmat_rsum"},
    {.name = "dmat_trans"},
    {.name = "factorial", .factory = make_single<Factorial_List>},
    {.name = "frest"},
    {.name = "force"},
    {.name = "groups", .factory = make_single<Groups_List>},
    {.name = "groups_rsort", .factory = make_single<Groups_Rsort_List>},
    {.name = "groups_sort", .factory = make_single<Groups_Sort_List>},
    {.name = "lrest"},
    {.name = "mgrid_match"},
    {.name = "mmat_absorb_states"},
    {.name = "mmat_absorb_visits"},
    {.name = "mmat_final"},
    {.name = "mmat_regular_times"},
    {.name = "mmat_stable"},
    {.name = "occurs", .factory = make_single<Occurs_List>},
    {.name = "pattern", .factory = make_single<Pattern_List>},
    {.name = "ratio_hmean"},
    {.name = "ratio_hsum"},
    {.name = "ratio_inv"},
    {.name = "ratio_mean"},
    {.name = "ratio_neg"},
    {.name = "ratio_product"},
    {.name = "ratio_sum"},
    {.name = "ratio_xmax"},
    {.name = "ratio_xmin"},
    {.name = "rational"},
    {.name = "rcum_lcm"},
    {.name = "rcum_max"},
    {.name = "rcum_min"},
    {.name = "rcum_mult"},
    {.name = "rdelta"},
    {.name = "reduce", .factory = make_single<Reduce_List>},
    {.name = "reverse", .factory = make_single<Reverse_List>},
    {.name = "rsigma"},
    {.name = "rsort", .factory = make_single<Rsort_List>},
    {.name = "rsort_index", .factory = make_single<Rsort_Index_List>},
    {.name = "rsort_order", .factory = make_single<Rsort_Order_List>},
    {.name = "runs", .factory = make_single<Runs_List>},
    {.name = "semifactorial", .factory = make_single<Semifactorial_List>},
    {.name = "sets", .factory = make_single<Sets_List>},
    {.name = "sigma"},
    {.name = "sort", .factory = make_single<Sort_List>},
    {.name = "sort_index", .factory = make_single<Sort_Index_List>},
    {.name = "sort_order", .factory = make_single<Sort_Order_List>},
    {.name = "sqrt", .factory = make_single<Sqrt_List>},
    {.name = "subfactorial", .factory = make_single<Subfactorial_List>},
    {.name = "unique", .factory = make_single<Unique_List>},
    {.name = "wild_groups", .factory = make_single<Wild_Groups_List>},
    {.name = "xcbrt", .factory = make_single<Upper_Cbrt_List>},
    {.name = "xdelta"},
    {.name = "xratio_inv"},
    {.name = "xratio_neg"},
    {.name = "xrational"},
    {.name = "xruns", .factory = make_single<Separate_Runs_List>},
    {.name = "xsqrt", .factory = make_single<Upper_Sqrt_List>},
};

const List_Function_Entry semi_pure_list_lfunction[] = {
    {.name = "xresults"},
};

const List_Function_Entry output_list_lfunction[] = {
    {.name = "write"},
};

const List_Function_Entry random_list_lfunction[] = {
    {.name = "cut"},
    {.name = "cycle"},
    {.name = "derange"},
    {.name = "die", .factory = make_single<Die_List>, .settings = {.defaults = {2}}},
    {.name = "multi_random", .factory = make_single<Multi_Random_List>},
    {.name = "random", .factory = make_single<Random_List>, .settings = {.defaults = {2}}},
    {.name = "riffle"},
    {.name = "shuffle"},
    {.name = "sym_die", .factory = make_single<Symmetric_Die_List>, .settings = {.defaults = {2}}},
    {.name = "unit_dist", .factory = make_single<Unit_Dist_List>},
};

const List_Function_Entry semi_impure_list_lfunction[] = {
    {.name = "qbvpush", .settings = {.uses_array = true}},
    {.name = "qfvpush", .settings = {.uses_array = true}},
    {.name = "qsave"},
    {.name = "qvreset", .settings = {.uses_array = true}},
    {.name = "qxsave"},
    {.name = "rqsave"},
    {.name = "rqxsave"},
};

const List_Function_Entry impure_list_lfunction[] = {
    {.name = "pool_cycle"},
    {.name = "pool_derange"},
    {.name = "pool_die", .settings = {.defaults = {2}}},
    {.name = "pool_rand", .settings = {.defaults = {2}}},
    {.name = "pool_shuffle"},
    {.name = "pool_sym_die", .settings = {.defaults = {2}}},
    {.name = "reseed"},
};

// Signature 45: "return" with its number and lists.
const List_Function_Entry pure_number_multi_list_lfunction[] = {
    {.name = "return", .settings = {.number_flags = {true, false, true, true}}},
};

// Signature 46: "switch" and "xswitch" with a selector and lists.
const List_Function_Entry pure_expr_multi_list_lfunction[] = {
    {.name = "switch"},
    {.name = "xswitch"},
};

// Signature 47: the real list comparisons with a digit and reals.
const List_Function_Entry part_pure_digit_multi_real_lfunction[] = {
    {.name = "lreal_eq"},
    {.name = "lreal_ne"},
    {.name = "lreal_lt"},
    {.name = "lreal_le"},
    {.name = "lreal_gt"},
    {.name = "lreal_ge"},
    {.name = "lreal_cmp"},
};

struct List_Table_Key {
  int signature;
  Purity_Class purity;
  const List_Function_Entry* rows;
  size_t count;
};

template <size_t N>
constexpr List_Table_Key key(int signature, Purity_Class purity, const List_Function_Entry (&rows)[N]) {
  return {signature, purity, rows, N};
}

const List_Table_Key list_tables[] = {
    key(1, IMPURE, impure_lfunction),
    key(2, PURE, pure_expr_lfunction),
    key(3, PURE, pure_list_lfunction),
    key(3, SEMI_PURE, semi_pure_list_lfunction),
    key(3, OUTPUT_CLASS, output_list_lfunction),
    key(3, RANDOM_CLASS, random_list_lfunction),
    key(3, SEMI_IMPURE, semi_impure_list_lfunction),
    key(3, IMPURE, impure_list_lfunction),
    key(45, PURE, pure_number_multi_list_lfunction),
    key(46, PURE, pure_expr_multi_list_lfunction),
    key(47, PART_PURE, part_pure_digit_multi_real_lfunction),
};

}  // namespace

List_Name_Table list_name_table(int signature, Purity_Class purity) {
  if (signature >= FIRST_NUMBER_SIGNATURE && signature <= LAST_NUMBER_SIGNATURE)
    return number_list_name_table(signature, purity);
  if (signature >= FIRST_MIXED_SIGNATURE && signature <= LAST_MIXED_SIGNATURE)
    return mixed_list_name_table(signature, purity);
  for (const List_Table_Key& table : list_tables)
    if (table.signature == signature && table.purity == purity) return {table.rows, table.count};
  return {};
}
