// The name tables of the integer call signatures: one array of rows per purity class and
// signature, in table order, each row a built-in's name, node factory and settings. A built-in
// whose node is not available yet has a refused row: its name is recognised where its class is
// open, and refused with "Function <name> is not available yet.".
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_pool.h"
#include "expr_main.h"
#include "expr_main_functions.h"
#include "expr_main_operators.h"
#include "expr_random.h"
#include "expr_real.h"
#include "expr_side.h"
#include "expr_statistics.h"
#include "expr_switch.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "expr_variable.h"
#include "integer_arithmetic.h"
#include "parse_integer.h"
#include "standin_return_nodes.h"

namespace {

uint64_t magnitude_of(int64_t n) { return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); }

// ---- Factories ----

// A built-in without arguments whose node is a constant.
template <int64_t Value>
void make_constant(Expr_Ptr& result, Call_Arguments&) {
  result = make_node<Constant_Expr>(Value);
}

template <class Node>
void make_leaf(Expr_Ptr& result, Call_Arguments&) {
  result = make_node<Node>();
}

// Built-ins named by one or two digits of variables.
template <class Node>
void make_digit_node(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(call.variable_number);
}

template <class Node>
void make_digit_pair_node(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(call.variable_number, call.second_variable_number);
}

void make_error(Expr_Ptr& result, Call_Arguments&) { result = make_node<Error_Expr>(""); }

// A built-in whose node takes its one argument.
template <class Node>
void make_unary(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].expr_));
}

// A built-in whose node takes its two arguments in order.
template <class Node>
void make_binary(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].expr_), std::move(call.arguments[1].expr_));
}

// A built-in whose node takes its three arguments in order.
template <class Node>
void make_ternary(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].expr_), std::move(call.arguments[1].expr_),
                                  std::move(call.arguments[2].expr_));
}

// The any and all repeat loops go through their checking builders.
template <Expr_Ptr (*Build)(Expr_Ptr, Expr_Ptr)>
void make_built(Expr_Ptr& result, Call_Arguments& call) {
  result = Build(std::move(call.arguments[0].expr_), std::move(call.arguments[1].expr_));
}

// A built-in over an integer and then a list, or over a list and then an integer.
template <class Node>
void make_index_list(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].expr_), std::move(call.arguments[1].list_));
}

// A built-in over two lists.
template <class Node>
void make_two_lists(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].list_), std::move(call.arguments[1].list_));
}

// A built-in over a start, a length and a list.
template <class Node>
void make_list_range(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].expr_), std::move(call.arguments[1].expr_),
                           std::move(call.arguments[2].list_));
}

template <class Node>
void make_list_value(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].list_), std::move(call.arguments[1].expr_));
}

// The fixed-count loops store the magnitude of their number.
template <class Node>
void make_do(Expr_Ptr& result, Call_Arguments& call) {
  const uint64_t count = magnitude_of(call.number);
  if (count > static_cast<uint64_t>(INT64_MAX)) throw std::runtime_error("Invalid constant.");
  result = make_node<Node>(std::move(call.arguments[0].expr_), static_cast<int64_t>(count));
}

void make_do_half(Expr_Ptr& result, Call_Arguments& call) {
  if (call.number < 1) throw std::runtime_error("Invalid constant.");
  result = make_node<Do_Half_Function>(std::move(call.arguments[0].expr_), std::move(call.arguments[1].expr_),
                                              call.number);
}

// An integer-valued node over the call's one real argument.
template <class Node>
void make_over_real(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<Node>(std::move(call.arguments[0].real_));
}

void make_slength(Expr_Ptr& result, Call_Arguments& call) {
  result = make_node<String_Length_Function>(std::move(call.arguments[0].string_));
}

void make_return(Expr_Ptr& result, Call_Arguments& call) {
  if (call.number < 0 || static_cast<uint64_t>(call.number) >= call.arguments.size())
    throw std::runtime_error("Invalid constant.");
  std::vector<Expr_Ptr> operands;
  operands.reserve(call.arguments.size());
  for (Any_Expression& argument : call.arguments) operands.push_back(std::move(argument.expr_));
  result = make_node<Return_Function>(std::move(operands), call.number);
}

// switch and xswitch: the selector, then the cases.
template <class Node>
void make_switch(Expr_Ptr& result, Call_Arguments& call) {
  Expr_Ptr selector = std::move(call.arguments[0].expr_);
  std::vector<Expr_Ptr> cases;
  cases.reserve(call.arguments.size() - 1);
  for (size_t k = 1; k < call.arguments.size(); ++k) cases.push_back(std::move(call.arguments[k].expr_));
  result = make_node<Node>(std::move(selector), std::move(cases));
}

// ---- Tables (signature number, class) ----

const Function_Entry pure_nfunction[] = {
    {.name = "error", .factory = make_error},
    {.name = "fact_bound", .factory = make_constant<max_factorial_argument()>},
    {.name = "false", .factory = make_constant<0>},
    {.name = "intbits", .factory = make_constant<64>},
    {.name = "intmax", .factory = make_constant<INT64_MAX>},
    {.name = "semifact_bound", .factory = make_constant<max_semifactorial_argument()>},
    {.name = "subfact_bound", .factory = make_constant<max_subfactorial_argument()>},
    {.name = "true", .factory = make_constant<1>},
    {.name = "void", .factory = make_leaf<Void_Expr>},
};

const Function_Entry semi_pure_nfunction[] = {
    {.name = "diff_results", .factory = make_leaf<Different_Results>},
    {.name = "full_evals", .factory = make_leaf<Main_Samples>},
    {.name = "full_results", .factory = make_leaf<Main_Results>},
    {.name = "ldiff", .factory = make_leaf<Different_List_Results>},
    {.name = "lnumber", .factory = make_leaf<Number_List_Results>},
    {.name = "max_number", .factory = make_leaf<Maximum_Result_Number>},
    {.name = "max_result", .factory = make_leaf<Maximum_Result>},
    {.name = "min_number", .factory = make_leaf<Minimum_Result_Number>},
    {.name = "min_result", .factory = make_leaf<Minimum_Result>},
    {.name = "number_errors", .factory = make_leaf<Number_Errors>},
    {.name = "number", .factory = make_leaf<Sample_Number>},
    {.name = "number_real", .factory = make_leaf<Number_Real_Results>},
    {.name = "number_results", .factory = make_leaf<Number_Results>},
    {.name = "number_void", .factory = make_leaf<Number_Void>},
    {.name = "pool_state", .factory = make_leaf<Pool_State>},
    {.name = "result", .factory = make_leaf<Last_Result>},
    {.name = "rmax_number", .factory = make_leaf<Real_Maximum_Result_Number>},
    {.name = "rmin_number", .factory = make_leaf<Real_Minimum_Result_Number>},
    {.name = "total_results", .factory = make_leaf<Total_Function>},
    refused("weighting"),
};

const Function_Entry part_pure_nfunction[] = {
    refused("qempty"),
    refused("qfirst"),
    refused("qis_dist"),
    refused("qlast"),
    refused("qmax"),
    refused("qmin"),
    refused("qproduct"),
    refused("qpsum"),
    refused("qpx"),
    refused("qpxget"),
    refused("qsize"),
    refused("qsum"),
    refused("rqsize"),
};

const Function_Entry output_nfunction[] = {
    refused("blank"),
    refused("qwrite"),
    refused("rqwrite"),
};

const Function_Entry write_nfunction[] = {
    refused("state"),
    refused("write_chi"),
    refused("write_cover"),
    refused("write_ks"),
    refused("write_lists_chi"),
    refused("write_messages"),
    refused("write_results"),
};

const Function_Entry semi_impure_nfunction[] = {
    refused("qbpop"),
    refused("qcdelta"),
    refused("qclear"),
    refused("qdecr"),
    refused("qdelta"),
    refused("qfpop"),
    refused("qincr"),
    refused("qptidy"),
    refused("qrdelta"),
    refused("qreset"),
    refused("qreverse"),
    refused("qrsigma"),
    refused("qrsort"),
    refused("qsigma"),
    refused("qsort"),
    refused("qunique"),
    refused("rqclear"),
    refused("rqreset"),
    refused("rqrsort"),
    refused("rqsort"),
};

const Function_Entry impure_nfunction[] = {
    refused("eval_size"),
    {.name = "finish", .factory = make_leaf<Finish_Expr>},
    refused("fread"),
    refused("pool_qcycle"),
    refused("pool_qderange"),
    refused("pool_qdist"),
    refused("pool_qpdist"),
    refused("pool_qrpop"),
    refused("pool_qselect"),
    refused("pool_qshuffle"),
    refused("qbread"),
    refused("qcycle"),
    refused("qderange"),
    refused("qdistribute"),
    refused("qfread"),
    refused("qinit_size"),
    refused("qpdistribute"),
    refused("qresult"),
    refused("qrpop"),
    refused("qselect"),
    refused("qshuffle"),
};

const Function_Entry pure_expr_nfunction[] = {
    {.name = "abs", .factory = make_unary<Abs_Function>},
    {.name = "bitcount", .factory = make_unary<Bitwise_Count_Function>},
    {.name = "bitmask", .factory = make_unary<Bitwise_Mask_Function>},
    {.name = "bitmost", .factory = make_unary<Bitwise_Most_Function>},
    {.name = "boolean", .factory = make_unary<Boolean_Function>},
    {.name = "catalan", .factory = make_unary<Catalan_Function>},
    {.name = "cbrt", .factory = make_unary<Cbrt_Function>},
    {.name = "combin_bound", .factory = make_unary<Combin_Bound_Function>},
    refused("error_if"),
    refused("error_if_not"),
    {.name = "factorial", .factory = make_unary<Factorial_Function>},
    refused("forever"),
    refused("ilength"),
    {.name = "is_boolean", .factory = make_unary<Is_Boolean_Function>},
    {.name = "is_prime", .factory = make_unary<Is_Prime_Function>},
    {.name = "number_multi", .factory = make_unary<Number_Multi_Function>},
    {.name = "number_primes", .factory = make_unary<Number_Primes_Function>},
    {.name = "permut_bound", .factory = make_unary<Permut_Bound_Function>},
    {.name = "pow_bound", .factory = make_unary<Power_Bound_Function>},
    {.name = "prime", .factory = make_unary<Prime_Function>},
    {.name = "prime_factor", .factory = make_unary<Prime_Factor_Function>},
    {.name = "semifactorial", .factory = make_unary<Semifactorial_Function>},
    {.name = "sqrt", .factory = make_unary<Sqrt_Function>},
    {.name = "square", .factory = make_unary<Square_Function>},
    {.name = "subfactorial", .factory = make_unary<Subfactorial_Function>},
    {.name = "triangle", .factory = make_unary<Triangle_Function>},
    {.name = "triroot", .factory = make_unary<Triroot_Function>},
    refused("void_if"),
    refused("void_if_not"),
    {.name = "xcbrt", .factory = make_unary<Upper_Cbrt_Function>},
    {.name = "xsqrt", .factory = make_unary<Upper_Sqrt_Function>},
};

const Function_Entry semi_pure_expr_nfunction[] = {
    refused("is_error"),
    {.name = "lines", .factory = make_unary<Number_Lines>},
    {.name = "llength", .factory = make_unary<Length_List_Results>},
    {.name = "number_evals", .factory = make_unary<Number_Samples>},
    {.name = "pool_if", .factory = make_unary<Pool_If>},
    refused("time"),
};

const Function_Entry part_pure_expr_nfunction[] = {
    refused("qall_eq"),
    refused("qall_ne"),
    refused("qall_lt"),
    refused("qall_le"),
    refused("qall_gt"),
    refused("qall_ge"),
    refused("qany_eq"),
    refused("qany_ne"),
    refused("qany_lt"),
    refused("qany_le"),
    refused("qany_gt"),
    refused("qany_ge"),
    refused("qcount_eq"),
    refused("qcount_ne"),
    refused("qcount_lt"),
    refused("qcount_le"),
    refused("qcount_gt"),
    refused("qcount_ge"),
    refused("qfind_eq"),
    refused("qfind_ne"),
    refused("qfind_lt"),
    refused("qfind_le"),
    refused("qfind_gt"),
    refused("qfind_ge"),
    refused("qget"),
    refused("qpclear"),
    refused("qpempty"),
    refused("qpfirst"),
    refused("qpget"),
    refused("qplast"),
    refused("qpsize"),
    refused("qpverify"),
    refused("qrfind_eq"),
    refused("qrfind_ne"),
    refused("qrfind_lt"),
    refused("qrfind_le"),
    refused("qrfind_gt"),
    refused("qrfind_ge"),
    refused("qzget"),
    {.name = "set_iterations", .factory = make_unary<Iterations_Function>},
};

const Function_Entry output_expr_nfunction[] = {
    refused("nline"),
    refused("space"),
};

const Function_Entry write_expr_nfunction[] = {
    refused("graph"),
    refused("graph_lists"),
    refused("graph_real"),
    refused("lgraph"),
    refused("lgraph_lists"),
    refused("lgraph_real"),
    refused("write_bursts"),
    refused("write_corr"),
    refused("write_errors"),
    refused("write_histogram"),
    refused("write_list_stats"),
    refused("write_lists"),
    refused("write_quantile"),
    refused("write_real_hist"),
    refused("write_real_stats"),
    refused("write_statistics"),
    refused("write_table"),
    refused("write_void"),
};

const Function_Entry random_expr_nfunction[] = {
    {.name = "die", .factory = make_unary<Die_Function>, .defaults = {2}},
    {.name = "random", .factory = make_unary<Random_Function>, .defaults = {2}},
    {.name = "sym_die", .factory = make_unary<Symmetric_Die_Function>, .defaults = {2}},
};

const Function_Entry semi_impure_expr_nfunction[] = {
    {.name = "exit", .factory = make_unary<Exit_Function>},
    refused("progress"),
    refused("qbinsert"),
    refused("qbpush"),
    refused("qbremove"),
    refused("qbreverse"),
    refused("qbrsort"),
    refused("qbsort"),
    refused("qerase"),
    refused("qfill"),
    refused("qfinsert"),
    refused("qfpush"),
    refused("qfremove"),
    refused("qfreverse"),
    refused("qfrsort"),
    refused("qfsort"),
    refused("qmulti_dist"),
    refused("qpdecr"),
    refused("qpincr"),
    refused("qpremove"),
    refused("qpsget"),
    refused("qpxset"),
    refused("qremove"),
    refused("qrotate"),
    refused("qsave"),
    refused("qsbinsert"),
    refused("qsbremove"),
    refused("qsfinsert"),
    refused("qsfremove"),
    refused("qxsave"),
    refused("rqresize"),
    refused("rqsave"),
    refused("rqxsave"),
};

const Function_Entry impure_expr_nfunction[] = {
    refused("finish_if"),
    refused("finish_if_not"),
    refused("pool_d"),
    refused("pool_ds"),
    refused("pool_dz"),
    refused("pool_qbshuffle"),
    refused("qfpermut"),
    refused("pool_qfshuffle"),
    refused("pool_qrpush"),
    refused("qbcombin"),
    refused("qbpermut"),
    refused("qbshuffle"),
    refused("qfcombin"),
    refused("qfshuffle"),
    refused("qrpush"),
    {.name = "set_number", .factory = make_unary<Recorded_Number>},
};

const Function_Entry pure_double_expr_nfunction[] = {
    {.name = "ballot", .factory = make_binary<Ballot_Function>},
    {.name = "bitrev", .factory = make_binary<Bitwise_Reverse>, .defaults = {0, 63}},
    refused("cset"),
    {.name = "floor_div", .factory = make_binary<Floor_Divide_Expr>},
    {.name = "log", .factory = make_binary<Log_Function>, .defaults = {2, 1}},
    {.name = "number_combin", .factory = make_binary<Combin_Function>},
    {.name = "number_part", .factory = make_binary<Number_Partitions_Function>},
    {.name = "number_permut", .factory = make_binary<Permut_Function>},
    {.name = "number_xpart", .factory = make_binary<Exact_Partitions_Function>},
    {.name = "pair", .factory = make_binary<Pair_Function>},
    {.name = "pow", .factory = make_binary<Pow_Function>, .defaults = {2, 0}},
    {.name = "root", .factory = make_binary<Root_Function>, .defaults = {2, 0}},
    {.name = "safe_add", .factory = make_binary<Safe_Add_Expr>},
    {.name = "safe_diff", .factory = make_binary<Safe_Difference_Expr>},
    {.name = "safe_mult", .factory = make_binary<Safe_Multiply_Expr>},
    {.name = "safe_sub", .factory = make_binary<Safe_Subtract_Expr>},
    {.name = "sign", .factory = make_binary<Double_Sign_Function>},
    refused("until"),
    refused("while"),
    {.name = "xdo", .factory = make_binary<Loop_Function>},
    {.name = "xdo_all", .factory = make_built<make_loop_all>},
    {.name = "xdo_any", .factory = make_built<make_loop_any>},
    {.name = "xdo_count", .factory = make_binary<Loop_Count_Function>},
    {.name = "xdo_max", .factory = make_binary<Loop_Max_Function>},
    {.name = "xdo_min", .factory = make_binary<Loop_Min_Function>},
    {.name = "xdo_sum", .factory = make_binary<Loop_Sum_Function>},
    {.name = "xlcm", .factory = make_binary<Can_Lcm_Function>},
    {.name = "xlog", .factory = make_binary<Upper_Log_Function>, .defaults = {2, 1}},
    {.name = "xroot", .factory = make_binary<Upper_Root_Function>, .defaults = {2, 0}},
};

const Function_Entry semi_pure_double_expr_nfunction[] = {
    {.name = "lcount", .factory = make_binary<Length_Count_Function>},
    {.name = "results", .factory = make_binary<Result_Function>},
};

const Function_Entry part_pure_double_expr_nfunction[] = {
    refused("poisson_bound"),
};

const Function_Entry output_double_expr_nfunction[] = {
    refused("write"),
};

const Function_Entry write_double_expr_nfunction[] = {
    refused("write_bayes"),
};

const Function_Entry random_double_expr_nfunction[] = {
    refused("bernoulli"),
    refused("geometric"),
    {.name = "nd", .factory = make_binary<Multi_Die_Function>, .defaults = {0, 2}},
    {.name = "nds", .factory = make_binary<Multi_Sym_Die_Function>, .defaults = {0, 2}},
    {.name = "ndz", .factory = make_binary<Multi_Random_Function>, .defaults = {0, 2}},
    refused("poisson"),
};

const Function_Entry semi_impure_double_expr_nfunction[] = {
    refused("qbfill"),
    refused("qbresize"),
    refused("qbrotate"),
    refused("qffill"),
    refused("qfresize"),
    refused("qfrotate"),
    refused("qinsert"),
    refused("qpinsert"),
    refused("qpset"),
    refused("qreplace_eq"),
    refused("qreplace_ne"),
    refused("qreplace_lt"),
    refused("qreplace_le"),
    refused("qreplace_gt"),
    refused("qreplace_ge"),
    refused("qset"),
    refused("qswap"),
    refused("qzset"),
    refused("rqswap"),
};

const Function_Entry impure_double_expr_nfunction[] = {
    refused("conditional"),
    refused("pool_nd"),
    refused("pool_nds"),
    refused("pool_ndz"),
    refused("weight"),
};

const Function_Entry pure_triple_expr_nfunction[] = {
    {.name = "bitrot", .factory = make_ternary<Bitwise_Rotate_Function>},
    {.name = "bitshift", .factory = make_ternary<Bitwise_Shift_Function>, .defaults = {0, 0, 63}},
    {.name = "clamp", .factory = make_ternary<Clamp_Function>},
    {.name = "cyc_diff", .factory = make_ternary<Cyclic_Difference_Function>},
    refused("loop"),
    {.name = "range", .factory = make_ternary<Range_Function>},
    {.name = "xdist", .factory = make_ternary<Step_Distance_Function>},
    {.name = "xrange", .factory = make_ternary<Step_Range_Function>},
    {.name = "xsign", .factory = make_ternary<Step_Sign_Function>},
};

const Function_Entry random_triple_expr_nfunction[] = {
    refused("binomial"),
    refused("hyper"),
};

const Function_Entry impure_triple_expr_nfunction[] = {
    refused("pool_binom"),
    refused("pool_hyper"),
};

const Function_Entry pure_expr_list_nfunction[] = {
    refused("dmat_diag"),
    {.name = "get", .factory = make_index_list<Get_Value>},
    {.name = "n_ary", .factory = make_index_list<N_Ary_Value>},
    {.name = "number_multi_comb", .factory = make_index_list<Multinom_Combin_Value>},
    {.name = "number_multi_perm", .factory = make_index_list<Multinom_Permut_Value>},
    {.name = "order", .factory = make_index_list<Order_Value>},
    refused("ratio_denorm"),
    {.name = "rorder", .factory = make_index_list<Rorder_Value>},
    {.name = "sum_max", .factory = make_index_list<Sum_Max_Value>},
    {.name = "sum_min", .factory = make_index_list<Sum_Min_Value>},
    {.name = "xget", .factory = make_index_list<Full_Get_Value>},
    {.name = "xzget", .factory = make_index_list<Full_Nowrap_Get_Value>},
    {.name = "zget", .factory = make_index_list<Nowrap_Get_Value>},
};

const Function_Entry random_number_expr_list_nfunction[] = {
    refused("smat_dist"),
};

const Function_Entry pure_double_expr_list_nfunction[] = {
    {.name = "all_range", .factory = make_list_range<All_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "any_range", .factory = make_list_range<Any_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "count_range", .factory = make_list_range<Count_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "diff_range", .factory = make_list_range<Diff_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    refused("dmat_get"),
    {.name = "hcf_range", .factory = make_list_range<Hcf_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "lcm_range", .factory = make_list_range<Lcm_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "max_range", .factory = make_list_range<Max_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "min_range", .factory = make_list_range<Min_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "none_range", .factory = make_list_range<None_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "product_range", .factory = make_list_range<Product_Range_Value>, .defaults = {0, INTEGER_BOUND}},
    {.name = "sum_range", .factory = make_list_range<Sum_Range_Value>, .defaults = {0, INTEGER_BOUND}},
};

const Function_Entry random_double_expr_list_nfunction[] = {
    refused("select_range"),
    refused("xselect_range"),
};

const Function_Entry impure_double_expr_list_nfunction[] = {
    refused("range_result"),
};

const Function_Entry pure_number_double_expr_list_nfunction[] = {
    refused("mat_get"),
};

const Function_Entry pure_list_expr_nfunction[] = {
    {.name = "all_eq", .factory = make_list_value<All_Eq_Value>},
    {.name = "all_ne", .factory = make_list_value<All_Ne_Value>},
    {.name = "all_lt", .factory = make_list_value<All_Lt_Value>},
    {.name = "all_le", .factory = make_list_value<All_Le_Value>},
    {.name = "all_gt", .factory = make_list_value<All_Gt_Value>},
    {.name = "all_ge", .factory = make_list_value<All_Ge_Value>},
    {.name = "all_and", .factory = make_list_value<All_And_Value>},
    {.name = "all_or", .factory = make_list_value<All_Or_Value>},
    {.name = "any_eq", .factory = make_list_value<Any_Eq_Value>},
    {.name = "any_ne", .factory = make_list_value<Any_Ne_Value>},
    {.name = "any_lt", .factory = make_list_value<Any_Lt_Value>},
    {.name = "any_le", .factory = make_list_value<Any_Le_Value>},
    {.name = "any_gt", .factory = make_list_value<Any_Gt_Value>},
    {.name = "any_ge", .factory = make_list_value<Any_Ge_Value>},
    {.name = "any_and", .factory = make_list_value<Any_And_Value>},
    {.name = "any_or", .factory = make_list_value<Any_Or_Value>},
    refused("cmat_class"),
    {.name = "count_eq", .factory = make_list_value<Count_Eq_Value>},
    {.name = "count_ne", .factory = make_list_value<Count_Ne_Value>},
    {.name = "count_lt", .factory = make_list_value<Count_Lt_Value>},
    {.name = "count_le", .factory = make_list_value<Count_Le_Value>},
    {.name = "count_gt", .factory = make_list_value<Count_Gt_Value>},
    {.name = "count_ge", .factory = make_list_value<Count_Ge_Value>},
    {.name = "count_and", .factory = make_list_value<Count_And_Value>},
    {.name = "count_or", .factory = make_list_value<Count_Or_Value>},
    {.name = "find_eq", .factory = make_list_value<Find_Eq_Value>},
    {.name = "find_ne", .factory = make_list_value<Find_Ne_Value>},
    {.name = "find_lt", .factory = make_list_value<Find_Lt_Value>},
    {.name = "find_le", .factory = make_list_value<Find_Le_Value>},
    {.name = "find_gt", .factory = make_list_value<Find_Gt_Value>},
    {.name = "find_ge", .factory = make_list_value<Find_Ge_Value>},
    {.name = "first_eq", .factory = make_list_value<First_Eq_Value>},
    {.name = "first_ne", .factory = make_list_value<First_Ne_Value>},
    {.name = "first_lt", .factory = make_list_value<First_Lt_Value>},
    {.name = "first_le", .factory = make_list_value<First_Le_Value>},
    {.name = "first_gt", .factory = make_list_value<First_Gt_Value>},
    {.name = "first_ge", .factory = make_list_value<First_Ge_Value>},
    {.name = "last_eq", .factory = make_list_value<Last_Eq_Value>},
    {.name = "last_ne", .factory = make_list_value<Last_Ne_Value>},
    {.name = "last_lt", .factory = make_list_value<Last_Lt_Value>},
    {.name = "last_le", .factory = make_list_value<Last_Le_Value>},
    {.name = "last_gt", .factory = make_list_value<Last_Gt_Value>},
    {.name = "last_ge", .factory = make_list_value<Last_Ge_Value>},
    {.name = "rfind_eq", .factory = make_list_value<Rfind_Eq_Value>},
    {.name = "rfind_ne", .factory = make_list_value<Rfind_Ne_Value>},
    {.name = "rfind_lt", .factory = make_list_value<Rfind_Lt_Value>},
    {.name = "rfind_le", .factory = make_list_value<Rfind_Le_Value>},
    {.name = "rfind_gt", .factory = make_list_value<Rfind_Gt_Value>},
    {.name = "rfind_ge", .factory = make_list_value<Rfind_Ge_Value>},
    {.name = "wild_run", .factory = make_list_value<Wild_Run_Value>},
};

const Function_Entry output_list_expr_nfunction[] = {
    refused("dmat_rwrite"),
    refused("dmat_write"),
    refused("lwrite"),
    refused("rlwrite"),
};

const Function_Entry output_list_double_expr_nfunction[] = {
    refused("xlwrite"),
};

const Function_Entry pure_double_list_nfunction[] = {
    {.name = "dot", .factory = make_two_lists<Dot_Value>},
    {.name = "find_diff", .factory = make_two_lists<Find_Diff_Value>},
    {.name = "list_eq", .factory = make_two_lists<Equal_Value>},
    {.name = "list_ne", .factory = make_two_lists<Not_Equal_Value>},
    {.name = "list_lt", .factory = make_two_lists<Less_Value>},
    {.name = "list_le", .factory = make_two_lists<Less_Equal_Value>},
    {.name = "list_gt", .factory = make_two_lists<Greater_Value>},
    {.name = "list_ge", .factory = make_two_lists<Greater_Equal_Value>},
    {.name = "list_cmp", .factory = make_two_lists<Compare_Value>},
    {.name = "overlap", .factory = make_two_lists<Overlap_Value>},
    refused("ratio_eq"),
    refused("ratio_ne"),
    refused("ratio_lt"),
    refused("ratio_le"),
    refused("ratio_gt"),
    refused("ratio_ge"),
    refused("ratio_cmp"),
    {.name = "rfind_diff", .factory = make_two_lists<Rfind_Diff_Value>},
    {.name = "skip_first", .factory = make_two_lists<Skip_First_Value>},
    {.name = "skip_last", .factory = make_two_lists<Skip_Last_Value>},
    {.name = "sum_eq", .factory = make_two_lists<Sum_Eq_Value>},
    {.name = "sum_ne", .factory = make_two_lists<Sum_Ne_Value>},
    {.name = "sum_lt", .factory = make_two_lists<Sum_Lt_Value>},
    {.name = "sum_le", .factory = make_two_lists<Sum_Le_Value>},
    {.name = "sum_gt", .factory = make_two_lists<Sum_Gt_Value>},
    {.name = "sum_ge", .factory = make_two_lists<Sum_Ge_Value>},
    refused("xratio_eq"),
    refused("xratio_ne"),
    refused("xratio_lt"),
    refused("xratio_le"),
    refused("xratio_gt"),
    refused("xratio_ge"),
    refused("xratio_cmp"),
    refused("xtile_cmp"),
};

const Function_Entry output_double_list_nfunction[] = {
    refused("llwrite"),
    refused("llwrite_ratio"),
    refused("rllwrite_ratio"),
};

const Function_Entry random_double_list_nfunction[] = {
    refused("skip_select"),
};

const Function_Entry impure_double_list_nfunction[] = {
    refused("pool_skip_select"),
};

const Function_Entry unpure_digit_double_list_nfunction[] = {
    refused("vmadd"),
    refused("vmset"),
};

#define DO_ROW(name_text, Node) \
  { .name = name_text, .factory = make_do<Node>, .number_flags = {false, true, true, false} }

const Function_Entry pure_number_expr_nfunction[] = {
    refused("call"),
    refused("cany"),
    refused("ccount"),
    refused("clcm"),
    refused("cloop"),
    refused("cmax"),
    refused("cmin"),
    refused("cproduct"),
    refused("csum"),
    DO_ROW("do", Do_Function),
    DO_ROW("do_all", Do_All_Function),
    DO_ROW("do_any", Do_Any_Function),
    DO_ROW("do_count", Do_Count_Function),
    DO_ROW("do_lcm", Do_Lcm_Function),
    DO_ROW("do_max", Do_Max_Function),
    DO_ROW("do_min", Do_Min_Function),
    DO_ROW("do_product", Do_Product_Function),
    DO_ROW("do_sum", Do_Sum_Function),
    refused("trap"),
};

#undef DO_ROW

const Function_Entry pure_number_double_expr_nfunction[] = {
    {.name = "do_half", .factory = make_do_half, .number_flags = {false, false, false, true}},
    refused("mat_elem"),
};

const Function_Entry pure_number_number_double_expr_nfunction[] = {
    refused("xmat_elem"),
};

const Function_Entry pure_number_triple_expr_nfunction[] = {
    refused("xuntil"),
    refused("xwhile"),
};

const Function_Entry pure_number_list_nfunction[] = {
    refused("is_smat"),
    refused("mat_rank"),
};

const Function_Entry output_number_list_nfunction[] = {
    refused("rmat_rwrite"),
    refused("rmat_write"),
    refused("smat_rwrite"),
    refused("smat_write"),
};

const Function_Entry pure_number_number_list_nfunction[] = {
    refused("tile_num"),
};

const Function_Entry output_digit_nfunction[] = {
    refused("vwrite"),
};

const Function_Entry unpure_digit_nfunction[] = {
    {.name = "decr", .factory = make_digit_node<Pre_Decrement_Function>, .variable_letter = 'r'},
    {.name = "incr", .factory = make_digit_node<Pre_Increment_Function>, .variable_letter = 'r'},
    refused("vdecr"),
    refused("vincr"),
    refused("vrsort"),
    refused("vsort"),
    refused("xdecr"),
    refused("xincr"),
};

const Function_Entry semi_impure_digit_nfunction[] = {
    refused("decz"),
    refused("incz"),
    refused("xdecz"),
    refused("xincz"),
};

const Function_Entry impure_digit_nfunction[] = {
    refused("vresult"),
};

const Function_Entry output_double_digit_nfunction[] = {
    refused("wwrite"),
};

const Function_Entry unpure_double_digit_nfunction[] = {
    {.name = "deca", .factory = make_digit_pair_node<Adjust_Pre_Decrement_Function>, .variable_letter = 'a'},
    {.name = "dece", .factory = make_digit_pair_node<Element_Pre_Decrement_Function>, .variable_letter = 'e'},
    {.name = "inca", .factory = make_digit_pair_node<Adjust_Pre_Increment_Function>, .variable_letter = 'a'},
    {.name = "ince", .factory = make_digit_pair_node<Element_Pre_Increment_Function>, .variable_letter = 'e'},
    {.name = "seta", .factory = make_digit_pair_node<Adjust_Set_Function>, .variable_letter = 'a'},
    refused("setw"),
    refused("wdecr"),
    refused("wdraw"),
    refused("wincr"),
    refused("wpop"),
    refused("wrsort"),
    refused("wsort"),
    refused("wswap"),
    refused("wunique"),
    refused("xdeca"),
    refused("xdece"),
    refused("xinca"),
    refused("xince"),
    refused("xseta"),
};

const Function_Entry impure_double_digit_nfunction[] = {
    refused("pool_wdraw"),
    refused("wresult"),
};

const Function_Entry pure_digit_expr_nfunction[] = {
    refused("avalue"),
};

const Function_Entry part_pure_digit_expr_nfunction[] = {
    refused("veget"),
    refused("vzget"),
};

const Function_Entry unpure_digit_expr_nfunction[] = {
    refused("vpermut_all"),
    refused("vpermut_any"),
    refused("vpermut_count"),
    refused("vpermut_loop"),
    refused("vpermut_max"),
    refused("vpermut_min"),
    refused("vpermut_sum"),
};

const Function_Entry semi_pure_digit_expr_nfunction[] = {
    refused("results_all"),
    refused("results_any"),
    refused("results_count"),
    refused("results_loop"),
    refused("results_max"),
    refused("results_min"),
    refused("results_sum"),
    refused("results_xcount"),
    refused("results_xsum"),
};

const Function_Entry non_pure_digit_expr_nfunction[] = {
    refused("qloop"),
    refused("qloop_all"),
    refused("qloop_any"),
    refused("qloop_count"),
    refused("qloop_max"),
    refused("qloop_min"),
    refused("qloop_sum"),
};

const Function_Entry semi_impure_digit_expr_nfunction[] = {
    refused("qdelete"),
    refused("qloop_set"),
    refused("qpz"),
};

const Function_Entry unpure_digit_list_nfunction[] = {
    refused("vstart"),
};

const Function_Entry part_pure_double_digit_expr_nfunction[] = {
    refused("wzget"),
};

const Function_Entry unpure_double_digit_expr_nfunction[] = {
    refused("vall"),
    refused("vany"),
    refused("vcount"),
    refused("vloop"),
    refused("vloop_set"),
    refused("vmax"),
    refused("vmin"),
    refused("vsum"),
    refused("wall"),
    refused("wany"),
    refused("wcombin_all"),
    refused("wcombin_any"),
    refused("wcombin_count"),
    refused("wcombin_loop"),
    refused("wcombin_max"),
    refused("wcombin_min"),
    refused("wcombin_sum"),
    refused("wcount"),
    refused("wkeep"),
    refused("wloop"),
    refused("wloop_set"),
    refused("wmax"),
    refused("wmin"),
    refused("wpermut_all"),
    refused("wpermut_any"),
    refused("wpermut_count"),
    refused("wpermut_loop"),
    refused("wpermut_max"),
    refused("wpermut_min"),
    refused("wpermut_sum"),
    refused("wpush"),
    refused("wsum"),
    refused("xwdraw"),
};

const Function_Entry impure_double_digit_expr_nfunction[] = {
    refused("pool_xwdraw"),
};

const Function_Entry unpure_double_digit_list_nfunction[] = {
    refused("vmask"),
    refused("wmask"),
};

const Function_Entry unpure_digit_double_expr_nfunction[] = {
    refused("rall"),
    refused("rany"),
    refused("rcount"),
    refused("rloop"),
    refused("rmax"),
    refused("rmin"),
    refused("rsum"),
    refused("veaccum"),
    refused("veadd"),
    refused("veand"),
    refused("vecond"),
    refused("vediff"),
    refused("vediv"),
    refused("vemax"),
    refused("vemin"),
    refused("vemod"),
    refused("vemult"),
    refused("veor"),
    refused("veset"),
    refused("vesub"),
    refused("veswap"),
    refused("vexcond"),
    refused("vexor"),
    refused("vmask_all"),
    refused("vmask_any"),
    refused("vmask_count"),
    refused("vmask_loop"),
    refused("vmask_max"),
    refused("vmask_min"),
    refused("vmask_sum"),
    refused("vpart_all"),
    refused("vpart_any"),
    refused("vpart_count"),
    refused("vpart_loop"),
    refused("vpart_max"),
    refused("vpart_min"),
    refused("vpart_sum"),
    refused("vxpart_all"),
    refused("vxpart_any"),
    refused("vxpart_count"),
    refused("vxpart_loop"),
    refused("vxpart_max"),
    refused("vxpart_min"),
    refused("vxpart_sum"),
    refused("vzset"),
};

const Function_Entry unpure_double_digit_double_expr_nfunction[] = {
    refused("vreplace"),
    refused("wmask_all"),
    refused("wmask_any"),
    refused("wmask_count"),
    refused("wmask_loop"),
    refused("wmask_max"),
    refused("wmask_min"),
    refused("wmask_sum"),
    refused("wreplace"),
    refused("wzset"),
};

const Function_Entry unpure_digit_triple_expr_nfunction[] = {
    refused("dmat_vset"),
    refused("xrall"),
    refused("xrany"),
    refused("xrcount"),
    refused("xrloop"),
    refused("xrmax"),
    refused("xrmin"),
    refused("xrsum"),
};

const Function_Entry unpure_digit_number_triple_expr_nfunction[] = {
    refused("mat_vset"),
};

const Function_Entry output_number_list_expr_nfunction[] = {
    refused("mat_rwrite"),
    refused("mat_write"),
};

const Function_Entry unpure_digit_list_expr_nfunction[] = {
    refused("lists_all"),
    refused("lists_any"),
    refused("lists_count"),
    refused("lists_loop"),
    refused("lists_max"),
    refused("lists_min"),
    refused("lists_sum"),
    refused("rvall"),
    refused("rvany"),
    refused("rvcount"),
    refused("rvloop"),
    refused("rvmax"),
    refused("rvmin"),
    refused("rvsum"),
};

const Function_Entry unpure_double_digit_list_expr_nfunction[] = {
    refused("xlists_loop"),
};

const Function_Entry unpure_digit_digit_nfunction[] = {
    refused("rcopy"),
    refused("rswap"),
    refused("vrswap"),
    refused("vswap"),
    refused("xrcopy"),
    refused("xswap"),
};

const Function_Entry unpure_multi_digit_nfunction[] = {
    refused("xrsort"),
    refused("xsort"),
};

const Function_Entry unpure_multi_digit_expr_nfunction[] = {
    refused("rsave"),
    refused("tsave"),
    refused("vsave"),
    refused("xsave"),
};

const Function_Entry unpure_multi_digit_list_nfunction[] = {
    refused("multi_combin"),
    refused("multi_permut"),
    refused("vslice"),
    refused("vsplit"),
    refused("vxsplit"),
};

const Function_Entry unpure_multi_digit_list_expr_nfunction[] = {
    refused("vcombin_all"),
    refused("vcombin_any"),
    refused("vcombin_count"),
    refused("vcombin_loop"),
    refused("vcombin_max"),
    refused("vcombin_min"),
    refused("vcombin_sum"),
    refused("vxcombin_all"),
    refused("vxcombin_any"),
    refused("vxcombin_count"),
    refused("vxcombin_loop"),
    refused("vxcombin_max"),
    refused("vxcombin_min"),
    refused("vxcombin_sum"),
};

const Function_Entry pure_real_nfunction[] = {
    refused("ceil"),
    refused("floor"),
    refused("rboolean"),
    refused("rnot"),
    {.name = "round", .factory = make_over_real<Round_Function>},
    refused("rsign"),
    {.name = "rvalid", .factory = make_over_real<Valid_Real>},
};

const Function_Entry part_pure_real_nfunction[] = {
    refused("rpoisson_bound"),
};

const Function_Entry output_real_nfunction[] = {
    refused("rwrite"),
    refused("xwrite"),
};

const Function_Entry random_real_nfunction[] = {
    refused("rbernoulli"),
    refused("rgeometric"),
    refused("rpoisson"),
};

const Function_Entry impure_real_nfunction[] = {
    refused("real_result"),
};

const Function_Entry random_expr_real_nfunction[] = {
    refused("rbinomial"),
};

const Function_Entry pure_double_list_real_nfunction[] = {
    refused("rqmmat_reward"),
};

const Function_Entry pure_double_real_nfunction[] = {
    refused("epsilon_eq"),
    refused("epsilon_ne"),
    refused("real_eq"),
    refused("real_ne"),
    refused("real_lt"),
    refused("real_le"),
    refused("real_gt"),
    refused("real_ge"),
    refused("real_cmp"),
};

const Function_Entry pure_string_nfunction[] = {
    refused("fail"),
    refused("sboolean"),
    refused("sempty"),
    {.name = "slength", .factory = make_slength},
    refused("snot"),
    refused("svalue"),
    refused("table_nrows"),
};

const Function_Entry output_string_nfunction[] = {
    refused("swrite"),
    refused("write_error"),
    refused("write_warning"),
};

const Function_Entry random_string_nfunction[] = {
    refused("eval"),
};

const Function_Entry impure_string_nfunction[] = {
    refused("prompt"),
    refused("read"),
};

const Function_Entry impure_string_expr_nfunction[] = {
    refused("debug"),
    refused("table_ncols"),
};

const Function_Entry impure_string_double_expr_nfunction[] = {
    refused("cdebug"),
};

const Function_Entry pure_double_string_nfunction[] = {
    refused("sfind"),
    refused("srfind"),
    refused("string_eq"),
    refused("string_ne"),
};

const Function_Entry impure_digit_string_nfunction[] = {
    refused("vread"),
};

const Function_Entry impure_double_digit_string_nfunction[] = {
    refused("wread"),
};

const Function_Entry pure_multi_real_nfunction[] = {
    refused("find_rmax"),
    refused("find_rmin"),
};

const Function_Entry random_multi_real_nfunction[] = {
    refused("real_dist"),
};

const Function_Entry semi_impure_multi_real_nfunction[] = {
    refused("rqmset"),
};

const Function_Entry pure_number_multi_expr_nfunction[] = {
    {.name = "return", .factory = make_return, .number_flags = {true, false, true, true}},
};

const Function_Entry pure_expr_multi_expr_nfunction[] = {
    {.name = "switch", .factory = make_switch<Switch_Function>},
    {.name = "xswitch", .factory = make_switch<Null_Switch_Function>},
};

struct Table_Key {
  int signature;
  Purity_Class purity;
  const Function_Entry* rows;
  size_t count;
};

template <size_t N>
constexpr Table_Key key(int signature, Purity_Class purity, const Function_Entry (&rows)[N]) {
  return {signature, purity, rows, N};
}

const Table_Key tables[] = {
    key(1, PURE, pure_nfunction),
    key(1, SEMI_PURE, semi_pure_nfunction),
    key(1, PART_PURE, part_pure_nfunction),
    key(1, OUTPUT_CLASS, output_nfunction),
    key(1, WRITE_CLASS, write_nfunction),
    key(1, SEMI_IMPURE, semi_impure_nfunction),
    key(1, IMPURE, impure_nfunction),
    key(2, PURE, pure_expr_nfunction),
    key(2, SEMI_PURE, semi_pure_expr_nfunction),
    key(2, PART_PURE, part_pure_expr_nfunction),
    key(2, OUTPUT_CLASS, output_expr_nfunction),
    key(2, WRITE_CLASS, write_expr_nfunction),
    key(2, RANDOM_CLASS, random_expr_nfunction),
    key(2, SEMI_IMPURE, semi_impure_expr_nfunction),
    key(2, IMPURE, impure_expr_nfunction),
    key(3, PURE, pure_double_expr_nfunction),
    key(3, SEMI_PURE, semi_pure_double_expr_nfunction),
    key(3, PART_PURE, part_pure_double_expr_nfunction),
    key(3, OUTPUT_CLASS, output_double_expr_nfunction),
    key(3, WRITE_CLASS, write_double_expr_nfunction),
    key(3, RANDOM_CLASS, random_double_expr_nfunction),
    key(3, SEMI_IMPURE, semi_impure_double_expr_nfunction),
    key(3, IMPURE, impure_double_expr_nfunction),
    key(4, PURE, pure_triple_expr_nfunction),
    key(4, RANDOM_CLASS, random_triple_expr_nfunction),
    key(4, IMPURE, impure_triple_expr_nfunction),
    key(6, PURE, pure_expr_list_nfunction),
    key(7, RANDOM_CLASS, random_number_expr_list_nfunction),
    key(8, PURE, pure_double_expr_list_nfunction),
    key(8, RANDOM_CLASS, random_double_expr_list_nfunction),
    key(8, IMPURE, impure_double_expr_list_nfunction),
    key(9, PURE, pure_number_double_expr_list_nfunction),
    key(10, PURE, pure_list_expr_nfunction),
    key(10, OUTPUT_CLASS, output_list_expr_nfunction),
    key(11, OUTPUT_CLASS, output_list_double_expr_nfunction),
    key(12, PURE, pure_double_list_nfunction),
    key(12, OUTPUT_CLASS, output_double_list_nfunction),
    key(12, RANDOM_CLASS, random_double_list_nfunction),
    key(12, IMPURE, impure_double_list_nfunction),
    key(13, UNPURE, unpure_digit_double_list_nfunction),
    key(14, PURE, pure_number_expr_nfunction),
    key(15, PURE, pure_number_double_expr_nfunction),
    key(16, PURE, pure_number_number_double_expr_nfunction),
    key(17, PURE, pure_number_triple_expr_nfunction),
    key(18, PURE, pure_number_list_nfunction),
    key(18, OUTPUT_CLASS, output_number_list_nfunction),
    key(19, PURE, pure_number_number_list_nfunction),
    key(20, OUTPUT_CLASS, output_digit_nfunction),
    key(20, UNPURE, unpure_digit_nfunction),
    key(20, SEMI_IMPURE, semi_impure_digit_nfunction),
    key(20, IMPURE, impure_digit_nfunction),
    key(21, OUTPUT_CLASS, output_double_digit_nfunction),
    key(21, UNPURE, unpure_double_digit_nfunction),
    key(21, IMPURE, impure_double_digit_nfunction),
    key(22, PURE, pure_digit_expr_nfunction),
    key(22, PART_PURE, part_pure_digit_expr_nfunction),
    key(22, UNPURE, unpure_digit_expr_nfunction),
    key(22, SEMI_PURE, semi_pure_digit_expr_nfunction),
    key(22, NON_PURE, non_pure_digit_expr_nfunction),
    key(22, SEMI_IMPURE, semi_impure_digit_expr_nfunction),
    key(23, UNPURE, unpure_digit_list_nfunction),
    key(24, PART_PURE, part_pure_double_digit_expr_nfunction),
    key(24, UNPURE, unpure_double_digit_expr_nfunction),
    key(24, IMPURE, impure_double_digit_expr_nfunction),
    key(25, UNPURE, unpure_double_digit_list_nfunction),
    key(26, UNPURE, unpure_digit_double_expr_nfunction),
    key(27, UNPURE, unpure_double_digit_double_expr_nfunction),
    key(28, UNPURE, unpure_digit_triple_expr_nfunction),
    key(29, UNPURE, unpure_digit_number_triple_expr_nfunction),
    key(30, OUTPUT_CLASS, output_number_list_expr_nfunction),
    key(31, UNPURE, unpure_digit_list_expr_nfunction),
    key(32, UNPURE, unpure_double_digit_list_expr_nfunction),
    key(33, UNPURE, unpure_digit_digit_nfunction),
    key(34, UNPURE, unpure_multi_digit_nfunction),
    key(35, UNPURE, unpure_multi_digit_expr_nfunction),
    key(36, UNPURE, unpure_multi_digit_list_nfunction),
    key(37, UNPURE, unpure_multi_digit_list_expr_nfunction),
    key(38, PURE, pure_real_nfunction),
    key(38, PART_PURE, part_pure_real_nfunction),
    key(38, OUTPUT_CLASS, output_real_nfunction),
    key(38, RANDOM_CLASS, random_real_nfunction),
    key(38, IMPURE, impure_real_nfunction),
    key(39, RANDOM_CLASS, random_expr_real_nfunction),
    key(40, PURE, pure_double_list_real_nfunction),
    key(41, PURE, pure_double_real_nfunction),
    key(42, PURE, pure_string_nfunction),
    key(42, OUTPUT_CLASS, output_string_nfunction),
    key(42, RANDOM_CLASS, random_string_nfunction),
    key(42, IMPURE, impure_string_nfunction),
    key(43, IMPURE, impure_string_expr_nfunction),
    key(44, IMPURE, impure_string_double_expr_nfunction),
    key(45, PURE, pure_double_string_nfunction),
    key(46, IMPURE, impure_digit_string_nfunction),
    key(47, IMPURE, impure_double_digit_string_nfunction),
    key(48, PURE, pure_number_multi_expr_nfunction),
    key(49, PURE, pure_expr_multi_expr_nfunction),
    key(50, PURE, pure_multi_real_nfunction),
    key(50, RANDOM_CLASS, random_multi_real_nfunction),
    key(50, SEMI_IMPURE, semi_impure_multi_real_nfunction),
};

}  // namespace

Name_Table integer_name_table(int signature, Purity_Class purity) {
  if (signature == 5) return list_nfunction_table(purity);
  for (const Table_Key& table : tables)
    if (table.signature == signature && table.purity == purity) return {"", table.rows, table.count};
  return {};
}
