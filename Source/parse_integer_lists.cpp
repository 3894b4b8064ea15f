// Integer built-ins over one list: the reader of list arguments that every grammar's call
// templates share, and the name tables of the one-list form ("list-nfunction"), one array of
// rows per purity class. A built-in whose node is not available yet has a refused row.
#include <memory>
#include <stdexcept>
#include <utility>

#include "expr_constant.h"
#include "expr_result_lists.h"
#include "expr_value.h"
#include "parse_integer.h"

// ---------------------------------------------------------------------------------------------
// List arguments.

List_Ptr default_list_argument(const Function_Entry& entry, uint64_t position) {
  return make_node<Constant_List>(std::vector<int64_t>{}, true, entry.defaults[position - 1]);
}

bool is_left_out_list(const List_Expression& list) {
  const auto* constant = dynamic_cast<const Constant_List*>(&list);
  return constant && constant->values_.empty() && constant->fill_pending_;
}

List_Ptr parse_list_call_argument(Parse_Input& input, List_Rule rule, const Argument_Frame& frame,
                                  uint64_t position, const Rule_Context* context) {
  if (!rule) return default_list_argument(frame.entry_, position);
  // The copy holds the marks of this one argument; they are released when it goes, on every path.
  Argument_Frame argument(frame);
  raise_argument_marks(argument, position);
  if (List_Ptr list = rule(input, context)) return list;
  return default_list_argument(frame.entry_, position);
}

// ---------------------------------------------------------------------------------------------
// Rows of the one-list form.

namespace {

// No value over a list without elements: the function fails there.
constexpr int64_t NO_EMPTY_VALUE = INT64_MIN;

// A left-out list has no elements (nothing can give it a length), so a function of it is known
// at once: its value over no elements, or the failure of a function that has none. A written
// list builds the node.
template <class Node, int64_t Empty = NO_EMPTY_VALUE>
void make_value(Expr_Ptr& result, Call_Arguments& call) {
  List_Ptr& list = call.arguments[0].list_;
  if (is_left_out_list(*list)) {
    if (Empty == NO_EMPTY_VALUE) throw_invalid_list_length();
    result = make_node<Constant_Expr>(Empty);
    return;
  }
  result = make_node<Node>(std::move(list));
}

// The terms that meet the list results take the list as it is, an empty one included.
template <class Node>
void make_list_result_term(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].list_));
}

constexpr Function_Entry pure_rows[] = {
    {.name = "all", .factory = make_value<All_Value, 1>},
    {.name = "any", .factory = make_value<Any_Value, 0>},
    {.name = "binary", .factory = make_value<Binary_Value, 0>},
    {.name = "bitand", .factory = make_value<Bitwise_And_Value>},
    {.name = "bitor", .factory = make_value<Bitwise_Or_Value>},
    {.name = "bitxor", .factory = make_value<Bitwise_Xor_Value>},
    refused("cmat_absorb"),
    refused("cmat_irreducible"),
    refused("cmat_regular"),
    {.name = "coprime", .factory = make_value<Coprime_Value, 1>},
    {.name = "count", .factory = make_value<Count_Value, 0>},
    {.name = "count_diff", .factory = make_value<Count_Diff_Value, 0>},
    {.name = "count_mode", .factory = make_value<Count_Mode_Value, 0>},
    {.name = "different", .factory = make_value<Different_Value, 1>},
    refused("dmat_inv"),
    refused("dmat_rank"),
    {.name = "double_median", .factory = make_value<Double_Median_Value>},
    {.name = "find_max", .factory = make_value<Find_Max_Value>},
    {.name = "find_min", .factory = make_value<Find_Min_Value>},
    {.name = "find_mode", .factory = make_value<Find_Mode_Value>},
    {.name = "find_mode_max", .factory = make_value<Find_Mode_Max_Value>},
    {.name = "find_mode_min", .factory = make_value<Find_Mode_Min_Value>},
    {.name = "first", .factory = make_value<First_Value>},
    {.name = "hcf", .factory = make_value<Hcf_Value, 0>},
    {.name = "is_cycle", .factory = make_value<Cycle_Value, 1>},
    {.name = "is_derange", .factory = make_value<Derangement_Value, 1>},
    {.name = "is_dist", .factory = make_value<Is_Distribution_Value, 0>},
    refused("is_mmat"),
    {.name = "is_permut", .factory = make_value<Permutation_Value, 1>},
    {.name = "last", .factory = make_value<Last_Value>},
    {.name = "lcm", .factory = make_value<Lcm_Value, 1>},
    {.name = "list_sign", .factory = make_value<Sign_Value, 0>},
    {.name = "max", .factory = make_value<Max_Value>},
    {.name = "median_low", .factory = make_value<Median_Low_Value>},
    {.name = "median_high", .factory = make_value<Median_High_Value>},
    {.name = "min", .factory = make_value<Min_Value>},
    refused("mmat_absorb_diag"),
    refused("mmat_regular_scale"),
    refused("mmat_reversible"),
    refused("mmat_stable"),
    {.name = "mode", .factory = make_value<First_Mode_Value>},
    {.name = "mode_max", .factory = make_value<Mode_Max_Value>},
    {.name = "mode_min", .factory = make_value<Mode_Min_Value>},
    {.name = "none", .factory = make_value<None_Value, 1>},
    {.name = "number_cycles", .factory = make_value<Number_Cycles_Value, 0>},
    {.name = "number_split", .factory = make_value<Multinom_Value, 1>},
    {.name = "product", .factory = make_value<Product_Value, 1>},
    refused("ratio"),
    {.name = "rfind_max", .factory = make_value<Rfind_Max_Value>},
    {.name = "rfind_min", .factory = make_value<Rfind_Min_Value>},
    {.name = "rfind_mode", .factory = make_value<Rfind_Mode_Value>},
    {.name = "rfind_mode_max", .factory = make_value<Rfind_Mode_Max_Value>},
    {.name = "rfind_mode_min", .factory = make_value<Rfind_Mode_Min_Value>},
    {.name = "rmode", .factory = make_value<Last_Mode_Value>},
    {.name = "rsorted", .factory = make_value<Rsorted_Value, 1>},
    {.name = "safe_sum", .factory = make_value<Safe_Sum_Value, 0>},
    {.name = "same", .factory = make_value<Same_Value, 1>},
    {.name = "sorted", .factory = make_value<Sorted_Value, 1>},
    {.name = "sum", .factory = make_value<Sum_Value, 0>},
    {.name = "tuple", .factory = make_value<Tuple_Value, 0>},
    {.name = "unique_max", .factory = make_value<Unique_Max_Value, 1>},
    {.name = "unique_median", .factory = make_value<Unique_Median_Value, 1>},
    {.name = "unique_min", .factory = make_value<Unique_Min_Value, 1>},
    {.name = "unique_mode", .factory = make_value<Unique_Mode_Value, 1>},
    {.name = "xfirst", .factory = make_value<First_Full_Value>},
    refused("xgrid_verify"),
    {.name = "xlast", .factory = make_value<Last_Full_Value>},
    {.name = "xproduct", .factory = make_value<Part_Product_Value, 1>},
};

constexpr Function_Entry semi_pure_rows[] = {
    {.name = "vlcount", .factory = make_list_result_term<List_Count_Value>},
    refused("xresults"),
};

constexpr Function_Entry output_rows[] = {
    refused("lwrite_ratio"),
    refused("mmat_rwrite"),
    refused("mmat_write"),
    refused("qllwrite"),
    refused("rlwrite_ratio"),
    refused("rqllwrite"),
    refused("rwrite_dist"),
    refused("rwrite_ratio"),
    refused("write_dist"),
    refused("write_ratio"),
    refused("write_xratio"),
    refused("xlwrite_ratio"),
    refused("xwrite_ratio"),
};

constexpr Function_Entry random_rows[] = {
    refused("bselect"),
    refused("distribute"),
    refused("select"),
    refused("xselect"),
};

constexpr Function_Entry semi_impure_rows[] = {
    refused("qbvpush"),
    refused("qfvpush"),
    refused("qsum_dist"),
    refused("qverase"),
    refused("qvreset"),
};

constexpr Function_Entry impure_rows[] = {
    {.name = "list_result", .factory = make_list_result_term<List_Add_Value>},
    refused("pool_bselect"),
    refused("pool_dist"),
    refused("pool_select"),
    refused("pool_xselect"),
    {.name = "xlist_result", .factory = make_list_result_term<Part_List_Add_Value>},
};

// The fallback class: the list of `size` is never evaluated.
constexpr Function_Entry repure_rows[] = {
    {.name = "size", .factory = make_value<Size_Value, 0>},
};

template <size_t N>
constexpr Name_Table table_of(const Function_Entry (&rows)[N]) {
  return {"", rows, N};
}

}  // namespace

Name_Table list_nfunction_table(Purity_Class purity) {
  switch (purity) {
    case PURE: return table_of(pure_rows);
    case SEMI_PURE: return table_of(semi_pure_rows);
    case OUTPUT_CLASS: return table_of(output_rows);
    case RANDOM_CLASS: return table_of(random_rows);
    case SEMI_IMPURE: return table_of(semi_impure_rows);
    case IMPURE: return table_of(impure_rows);
    case REPURE: return table_of(repure_rows);
    default: return {};
  }
}
