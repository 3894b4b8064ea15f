// Optimisation never changes a result: every expression of a generated table gives the same
// exact distribution (values, errors, void results and finishes with their probabilities) with
// and without -nooptimise, and neither run breaks its own bounds, flags or weights.
//
// The table is generated from operands and forms. To cover a new node family, add its forms:
// "${e}" stands for an integer operand and "${l}" for a list operand. Integer forms go in
// integer_forms, forms giving a list in list_forms; leaves (forms without operands) may go in
// either operand table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "differential_run.h"
#include "expr_base.h"
#include "expr_constant.h"
#include "expr_list.h"
#include "expr_list_make.h"
#include "expr_list_numbers.h"
#include "expr_list_progressions.h"
#include "expr_list_skip.h"
#include "expr_value.h"

namespace {

// Integer operands: constants at the edges of the integer range, small dice and offsets that
// make sums and products wrap.
const char* const integer_operands[] = {
    "0", "1", "-1", "9223372036854775807", "4611686018427387904", "-9223372036854775807",
    "d2", "d3", "dz2", "(d2-1)", "(4611686018427387904+d2)", "(-9223372036854775807-d2)",
    "ds2", "dA3", "total2d2", "binom_dist2from1in3", "hyper_dist2from2in4", "selection_by{0,1,2}",
    "selection_from{1,2,2}", "sorted_d3weight{0,1,1}", "total_d{2,3}", "total2dz2", "2ds2", "2d2",
    "void", "error", "finish",
    // Variables (0 at the start of every evaluation), increments and string lengths.
    "r1", "incr1", "decr2", "t3",
};

// List operands.
const char* const list_operands[] = {
    "{d2,0}",
    "{4611686018427387904+d2,4611686018427387904+d2}",
    "{9223372036854775807,d2}",
    "{-9223372036854775807,-d2,1}",
    "{d2-1,dz2,-1}",
    "{0}",
    "2d2",
    "sorted2d3",
    "die{2,3}",
    "random{2,3}",
    "sym_die{2}",
    "multi_random{2,2}",
    "unit_dist{1,2}",
    "{d3,d3,d3}",
    "{2,-3,0}",
    "r12",
    "t12",
};

// Forms of an integer value.
const char* const integer_forms[] = {
    // Arithmetic and comparison operators.
    "${e}+${e}", "${e}-${e}", "${e}~${e}", "${e}*${e}", "${e}/${e}", "${e}%${e}",
    "${e}==${e}", "${e}!=${e}", "${e}<${e}", "${e}<=${e}", "${e}>${e}", "${e}>=${e}", "${e}<=>${e}",
    "-${e}", "!${e}", "+${e}", "abs(${e})",
    // Bitwise, limiting and accumulating operators; switches.
    "${e}|${e}", "${e}^${e}", "${e}&${e}", "${e}?<${e}", "${e}?>${e}", "(${e}%4)@${e}", "d3@${e}",
    "switch(${e},${e},${e})", "xswitch(${e},${e},${e})", "floor_div(${e},${e})",
    // Dice with computed sides and counts; repeat loops. A count that may be huge is taken
    // modulo 4, since one exact outcome would loop that often.
    "die(${e})", "random(${e})", "sym_die(${e})", "nd(${e}%4,${e})", "nds(${e}%4,${e})", "ndz(${e}%4,${e})",
    "xdo(${e}%4,${e})", "xdo_sum(${e}%4,${e})", "xdo_all(${e}%4,${e})", "xdo_any(${e}%4,${e})",
    "xdo_count(${e}%4,${e})", "xdo_max(${e}%4,${e})", "xdo_min(${e}%4,${e})", "exit(${e})",
    // Conditionals and sequences.
    "${e}?${e}:${e}", "${e}?:${e}", "${e}??${e}", "(${e};${e})",
    // Sequences in operands, lifted in front of the node or kept where they stand.
    "(${e};${e})+${e}", "${e}*(${e};${e})", "-(${e};${e})", "((${e};${e});${e})", "(${e};${e})<(${e};${e})",
    "(${e};(${e};${e}))-${e}", "do_sum2((${e};${e}))", "do_max3((${e};${e}))", "return1((${e};${e}),(${e};${e}))",
    "return0((${e};${e}),${e})", "d3@(${e};${e})", "(${e};${e})@${e}", "xdo((${e};${e})%4,(${e};${e}))",
    "(${e};${e})?(${e};${e}):${e}", "switch((${e};${e}),(${e};${e}),${e})", "abs((${e};${e}))",
    "sum((${l};${l}))", "get((${e};${e}),(${l};${l}))", "count_eq((${l};${l}),(${e};${e}))",
    // Signs, squares, roots and bit functions.
    "is_boolean(${e})", "square(${e})", "triangle(${e})", "triroot(${e})", "sqrt(${e})", "xsqrt(${e})",
    "cbrt(${e})", "xcbrt(${e})", "bitmask(${e})", "bitcount(${e})", "bitmost(${e})",
    // Factorials and primes.
    "factorial(${e})", "subfactorial(${e})", "semifactorial(${e})", "is_prime(${e})", "prime(${e})",
    "number_primes(${e})", "prime_factor(${e})", "number_multi(${e})",
    // Two and three arguments: signs, bits, partitions, safe arithmetic, pairs, clamps and ranges.
    "sign(${e},${e})", "bitrev(${e},(${e})%64)", "number_part((${e})%8,(${e})%8)",
    "number_xpart((${e})%8,(${e})%8)", "safe_add(${e},${e})", "safe_sub(${e},${e})", "safe_diff(${e},${e})",
    "safe_mult(${e},${e})", "bitshift(${e},${e},(${e})%64)", "bitrot(${e},${e},(${e})%64)", "pair(${e},${e})",
    "clamp(${e},${e},${e})", "xsign(${e},${e},${e})", "xdist(${e},${e},${e})", "cyc_diff(${e},${e},${e})",
    "range(${e},${e},${e})", "xrange(${e},${e},${e})",
    // Counts.
    "number_permut(${e},(${e})%4)", "number_combin(${e},(${e})%4)", "catalan((${e})%40)",
    "ballot((${e})%8,(${e})%8)", "permut_bound(${e})", "combin_bound(${e})",
    // Logarithms, powers and roots, with fixed exponents and degrees; lowest common multiples.
    "log(${e},${e})", "xlog(${e},${e})", "pow(${e},${e})", "root(${e},${e})", "xroot(${e},${e})",
    "pow_bound(${e})", "xlcm(${e},${e})", "log(2,${e})", "pow(${e},2)", "pow(${e},3)", "root(2,${e})",
    "root(3,${e})", "xroot(4,${e})", "xroot(5,${e})",
    // Calls with a number.
    "do_sum2(${e})", "return1(${e},${e})", "return0(${e},${e})", "do_half2(${e},${e})", "do_max2(${e})",
    "do_count3(${e})", "do[2](${e})",
    // Functions of a list.
    "sum(${l})", "safe_sum(${l})", "product(${l})", "xproduct(${l})", "first(${l})", "last(${l})",
    "xfirst(${l})", "xlast(${l})", "max(${l})", "min(${l})", "unique_max(${l})", "unique_min(${l})",
    "size(${l})", "any(${l})", "all(${l})", "none(${l})", "count(${l})", "count_diff(${l})", "same(${l})",
    "different(${l})", "list_sign(${l})",
    // A list and a value, an index and a list.
    "count_eq(${l},${e})", "count_lt(${l},${e})", "count_and(${l},${e})", "any_ne(${l},${e})",
    "all_ge(${l},${e})", "any_or(${l},${e})", "first_eq(${l},${e})", "last_gt(${l},${e})",
    "first_ne(${l},${e})", "find_le(${l},${e})", "rfind_ne(${l},${e})", "get(${e},${l})",
    "xget(${e},${l})", "zget(${e},${l})", "xzget(${e},${l})",
    // Statistics of a list.
    "median_high(${l})", "median_low(${l})", "double_median(${l})", "unique_median(${l})", "count_mode(${l})",
    "unique_mode(${l})", "mode(${l})", "rmode(${l})", "mode_max(${l})", "find_mode_min(${l})", "rfind_mode(${l})",
    "find_max(${l})", "rfind_min(${l})", "hcf(${l})", "lcm(${l})",
    // Order statistics and sums of extremes.
    "order(${e},${l})", "rorder(${e},${l})", "sum_max(${e},${l})", "sum_min(${e},${l})",
    // Shape tests and bits of a list.
    "coprime(${l})", "sorted(${l})", "rsorted(${l})", "is_dist(${l})", "is_permut(${l})", "number_cycles(${l})",
    "is_cycle(${l})", "is_derange(${l})", "binary(${l})", "bitand(${l})", "bitxor(${l})", "bitor(${l})",
    // Pair counts of two lists.
    "sum_eq(${l},${l})", "sum_ne(${l},${l})", "sum_lt(${l},${l})", "sum_le(${l},${l})", "sum_gt(${l},${l})",
    "sum_ge(${l},${l})",
    // Comparisons, differences, dot product, overlap and cancelling of two lists; runs with wild
    // elements. Lists of one length where the functions ask for it.
    "list_eq(${l},${l})", "list_ne(${l},${l})", "list_lt(${l},${l})", "list_le(${l},${l})", "list_gt(${l},${l})",
    "list_ge(${l},${l})", "list_cmp(${l},${l})", "find_diff(${l},${l})", "rfind_diff(${l},${l})", "dot(${l},${l})",
    "overlap(${l},${l})", "skip_first(${l},${l})", "skip_last(${l},${l})", "wild_run(${l},${e})",
    "list_le({${e},${e}},{${e},${e}})", "list_cmp({${e},${e}},{${e},${e}})", "rfind_diff({${e},${e}},{${e},${e}})",
    "dot({${e},${e}},{${e},${e}})", "list_ne({${e},${e},${e}},${l})", "dot(${l},{${e},${e},${e}})",
    // Codes and counts of a list.
    "tuple(${l})", "number_split(${l})", "n_ary(${e},${l})", "number_multi_perm(${e},${l})",
    "number_multi_comb(${e},${l})",
    // Reductions of a window of a list.
    "max_range(${e},${e},${l})", "min_range(${e},${e},${l})", "diff_range(${e},${e},${l})",
    "sum_range(${e},${e},${l})", "product_range(${e},${e},${l})", "hcf_range(${e},${e},${l})",
    "lcm_range(${e},${e},${l})", "any_range(${e},${e},${l})", "all_range(${e},${e},${l})",
    "none_range(${e},${e},${l})", "count_range(${e},${e},${l})",
    // Reals: integer operands read as reals, real results rounded to integers.
    "~r[[${e}]?>[${e}]]", "~r[[${e}]?<2.5]", "~r[-[${e}]]", "~r[![${e}]]", "~r[--[${e}]?>-0.5]",
    "~r[([${e}];[${e}])]", "rvalid([${e}])", "round([${e}]?<1e300)",
    // List results added by integer terms: the value is the list's length.
    "list_result({[${e}],[${e}]})", "xlist_result({[${e}]})+[${e}]",
    "~r[[${e}]+[${e}]]", "~r[[${e}]-0.5*[${e}]]", "~r[[${e}]~[${e}]]", "~r[[${e}]/[${e}]]", "~r[[${e}]%-2.5]",
    "~r[[${e}]?[${e}]:0.0]", "~r[[${e}]?:[${e}]]", "~r[[${e}]??[${e}]]", "~r[[${e}]&[${e}]]",
    "~r[[${e}]^[${e}]]", "~r[[${e}]|[${e}]]", "~r[2.5@[${e}]]",
};

// Forms of a list.
const char* const list_forms[] = {
    "{${e}}", "{${e},${e}}", "{${e},${e},${e}}", "sort(${l})", "rsort(${l})", "head2(${l})",
    "tail2(${l})", "head1(${l})", "xhead2(${l})", "xtail2(${l})", "copy2(${l})", "xcopy3(${l})",
    "duplicate2(${l})", "repeat2(${l})", "weave2(${l})",
    // Maps of each element.
    "abs(${l})", "boolean(${l})", "cbrt(${l})", "factorial(${l})", "reduce(${l})", "reverse(${l})",
    "semifactorial(${l})", "sqrt(${l})", "subfactorial(${l})", "xcbrt(${l})", "xsqrt(${l})",
    // Dice and random numbers with the sides of each element.
    "die(${l})", "random(${l})", "sym_die(${l})", "multi_random(${l})", "unit_dist(${l})",
    // Sequences of lists, in operands of list nodes.
    "(${l};${l})", "sort((${l};${l}))", "head2(((${l};${l});${l}))",
    // Sort indexes and orders; counting, grouping, run, pattern and cycle lists.
    "sort_index(${l})", "rsort_index(${l})", "sort_order(${l})", "rsort_order(${l})", "counts(${l})",
    "unique(${l})", "groups(${l})", "groups_sort(${l})", "groups_rsort(${l})", "wild_groups(${l})", "sets(${l})",
    "runs(${l})", "xruns(${l})", "occurs(${l})", "pattern(${l})", "cycles(${l})", "cycles_lengths(${l})",
    "cycles_numbers(${l})",
    // Counts of values and lists made from counts.
    "count_seq3(${l})", "count_seq[-2](${l})", "count_seq1(${l})", "make_mask3(${l})", "make_mask1(${l})",
    "make_seq4(${l})", "make_seq[-3](${l})", "make_seq1(${l})",
    // Counting past the values of a list.
    "skip_seq3(${l})", "skip_seq[-2](${l})", "skip_seq1(${l})", "skip_seq2({${e}})",
    // Calls of a list with an integer, of two lists and of an integer with a list.
    "copy_size(${l},${l})", "set_size(${l},3)", "sign(${l},${e})", "mask_repeat(${l},${e})",
    "xmask_repeat(${l},${e})", "xn_ary(${l},${e})", "factors(${e},${l})", "bursts(${l},${e})",
    "sort_pattern(${l},${e})", "rsort_pattern(${l},${e})",
    // The counting, grouping, run and pattern lists of a window [i, i + j) of a list.
    "bursts_range(${e},${e},${l})", "counts_range(${e},${e},${l})", "groups_range(${e},${e},${l})",
    "occurs_range(${e},${e},${l})", "pattern_range(${e},${e},${l})", "runs_range(${e},${e},${l})",
    "sets_range(${e},${e},${l})", "unique_range(${e},${e},${l})", "xruns_range(${e},${e},${l})",
    "counts_range(${e},,${l})",
};

// Forms that take a list to an integer, used to wrap the list forms.
const char* const list_consumers[] = {"sum(${l})", "first(${l})", "max(${l})", "product(${l})", "size(${l})",
                                      "last(${l})", "min(${l})"};

// Hand-written regressions of faults found by this check.
const char* const regressions[] = {
    // list_sign of one element becomes sign(first(v)).
    "list_sign({d3-2})",
    "list_sign({(-9223372036854775807-d2)})",
    // A loop count that a -nooptimise run folds to a constant (lcm({0}) is 0) is counted as
    // folded when exact mode checks the expression as written.
    "(xdo_any(((lcm(head1({0}))))%4,((all_ge(die{2,3},((none(sorted2d3))))))))",
    "xdo_any(lcm({0}),d2)",
    // A quotient by x%dz2: 0, or a modulus error.
    "(((any_ne(semifactorial(r12),4611686018427387904)))*((((last_gt({d2-1,dz2,-1},total2dz2)))/((2ds2%dz2)))))",
    // Element access by indexes near either end of the range, and out of range.
    "get(9223372036854775806+d2,{d2,10,20,30,40})", "get(-9223372036854775807-d2,{d2,10,20,30,40})",
    "get(9223372036854775805+d3,{d2,10,20,30,40})",
    "zget(d4-2,{d2,0})>0", "xzget(d3,{d2,d3})", "get(7,{d2,d3,0,1,d2})",
    // Doubled middles that wrap; magnitudes of the most negative value.
    "double_median({4611686018427387904+d2,4611686018427387904+d2})>0", "hcf({-9223372036854775807-d2})",
    "lcm({-9223372036854775807-d2})", "hcf({-9223372036854775807-d2,0})<0",
    "sum_max(d2,{4611686018427387904+d2,4611686018427387904+d2})>0", "sum_min(d3-1,{d2,d2})", "rorder(-1,{d2,d3,0})",
    // Wrapping sums whose bounds saturated instead of wrapping: comparisons folded to a value
    // that evaluation never gives.
    "sum({4611686018427387904+d2,4611686018427387904+d2})>0",
    "sum({9223372036854775807,d2})>0",
    "do_sum2(4611686018427387904+d2)>0",
    // abs of the most negative value is itself.
    "abs(-9223372036854775807-d2)>=0",
    // A divisor of 9223372036854775807 is a number, not an infinity.
    "2ds2%9223372036854775807",
    "2ds2%(-9223372036854775807)",
    // Cube roots of the largest value: a lower bound of 9223372036854775807 is a value, not an
    // infinity to keep.
    "max(cbrt({9223372036854775807,d2}))",
    "max(xcbrt({9223372036854775807,d2}))",
    "min(cbrt({-9223372036854775807,-d2}))",
    "min(xcbrt({-9223372036854775807,-d2}))",
    // Refusals of exact mode are decided on the expression as written: a count of "@" or sides
    // of a die that vary, even where optimisation fixes the count or drops the branch.
    "dza1@d6",
    "!((((9223372036854775807|dA3))%4)@(hyper_dist2from2in4?>(d2-1)))",
    "0?d3@d6:1",
    "0?die(d4):1",
    "die(d4)",
    "xswitch(9223372036854775807,(same({d2-1,dz2,-1})*(d3@2ds2)),ds2)",
    // One weight that is not positive is no distribution, even alone.
    "max(unit_dist({0}))",
    "max(unit_dist({-1}))",
    "max(unit_dist({5}))",
    // The checked product refuses the most negative value even as the only element.
    "product({(-9223372036854775807-d2)})",
    "xproduct({(-9223372036854775807-d2)})",
    "product({(-9223372036854775807+d2)})",
    // A base or radicand that decides the value only where the exponent or degree never fails;
    // the square root's own message where the degree 2 may meet a negative radicand.
    "pow(1,d3-2)", "pow(0,d3-2)", "root(2,d3-2)", "xroot(2,d3-2)", "xlog(d2,1)", "xroot(d3-1,d2-1)",
    // Roots, powers and multiples of the most negative value.
    "root(d2,-9223372036854775807-d2)", "root(3,-9223372036854775807-d2)", "xroot(5,-9223372036854775807-d2)",
    "pow(-9223372036854775807-d2,d2)", "xlcm(-9223372036854775807-d2,1)>=0", "xlcm(d2,-9223372036854775807-d2)",
    "pow_bound(-9223372036854775807-d2)", "root(d2*63,d2)", "xroot(9223372036854775807-d2,d3)",
    // Windows: always empty, possibly negative lengths, the whole list, known elements, and sums
    // near 2^62 that wrap.
    "sum_range(2,d3-3,{d6,d6,d6,d6,d6})", "sum_range(0,d3-1,2d6)", "any_range(0,1,{1,6/(d2-1)})",
    "max_range(0,10,{d2,d3})", "max_range(0,d2,{7,7,d3})", "count_range(d3-1,1,{0,d2-1,0})",
    "none_range(d2-1,2,{0,0,d2})", "sum_range(d2-1,2,{4611686018427387904+d2,4611686018427387904+d2,1})>0",
    "lcm_range(d2-1,d2-1,{0,0})", "product_range(0,d3-1,{-9223372036854775807-d2,2})",
    "hcf_range(d2-1,1,{-9223372036854775807-d2,0})<0", "min_range(-d3,d3,{d2,5})",
    // Permutations, bits and known elements.
    "is_permut({d3-1,d3-1,d3-1})", "number_cycles({d3,d3,d3})", "is_derange({d2,d2-1})", "bitand({-d2,-d2})",
    "bitxor({d2-1,d2-1,d2-1,d2-1})", "bitor({-d2})", "binary({d2,d3})", "is_dist({d2-1,0})",
    "xfirst({1,tuple({4294967295+d2,1})})", "number_split({40+0*d6,40+0*d6})", "number_split({d3-1,d3-1})",
    "n_ary(d3,{d2-1,1})", "n_ary(d2-1,{d2})", "number_multi_comb(d3+3,{d2,1})",
    "sum_ge({d6},{d2,d3,5})", "sum_lt({d3,1},{d2})", "sum_ne({r1},{(incr1;d2),r1})",
    // Two lists: cancelling with a failing element and disjoint ranges, wrapping dot products,
    // elements that may be the most negative value, known repeated values, exchanges of order.
    "skip_first({d3,6/(d2-1)},{7+d2,8})", "skip_last({d2,d2},{d2,2,1})", "skip_first({5,5,d2+4},{5,5+0*d2})",
    "dot({4611686018427387904+d2,4611686018427387904+d2},{d2,1})>0", "dot({-9223372036854775807-(d2-1)},{d2})",
    "dot({3,3},{d2,d3})", "dot({d2,d3},{-2,-2})", "dot({9223372036854775807,d2},{2,2})<0",
    "list_eq({-9223372036854775807-(d2-1),1},{-9223372036854775807-(d2-1),1})",
    "list_lt({-9223372036854775807-(d2-1),d2},{-9223372036854775807,d2})", "find_diff({d2,d2,3},{d2,2,d3})",
    "rfind_diff({d2,7},{d3+2,d2})", "overlap({7,7,7+0*d2},{7,7,7,7,7+0*d2})", "overlap({r1},{(incr1;d2),r1})",
    "overlap({(incr1;d2)},{r1,1})", "skip_first({(incr1;1)},{r1,d2})", "wild_run({d3,d3,-d2},d3)",
    "wild_run({d3-1,d3,5},d3+3)", "wild_run({d2-2,d3},0)",
    // Counts and lists made from counts: settled open lengths, windows far into long lists,
    // values that wrap, a length past memory.
    "last(count_seq4(3d3))", "sum(count_seq{2,0,2})+d2", "sum(make_seq{d2-1,1,2})", "sum(make_mask{d3})",
    "last(make_seq9223372036854775807{d2})", "last(make_seq[-9223372036854775807]{d2,0,0})",
    "first(count_seq9223372036854775807{d2,5})", "max(make_mask[3]{d3-2,-1})", "sum(count_seq{d6})",
    "sum(count_seq1000000000000000000{d2})", "sum(make_seq3{d2-1,0})",
    // Whole lists past memory, refused before their scratch space is reserved.
    "sum(sort(count_seq1000000000000000000{d2}))", "sum(rsort(count_seq10000000000000{d2}))",
    "sum(reduce(count_seq1000000000000000000{d2}))", "sum(groups_sort(count_seq1000000000000000000{d2}))",
    "sum(factors(6,count_seq1000000000000000000{d2}))", "dot(count_seq10000000000000{d2},{1})",
    "sum(xn_ary(count_seq1000000000000000000{d2},5))",
    // Left-out lists whose length the other operand or the call settles.
    "sum(copy_size(,4d6))", "sum(copy_size({d2,d3},2d6))", "sum(set_size(,3))+d2", "sum(set_size(xn_ary(,d6),3))",
    "sum(sign({d3-2,d3-2},5))", "sum(xn_ary({60,60,24},3725+d3))", "sum(factors(d6*2,{2,3}))",
    "sum(mask_repeat({1,0,d2-1},d3))", "sum(xmask_repeat({1,0,d2-1},d3))",
    "sum(bursts({d2,d2,0,d2},d2-1))", "sum(sort_pattern({d3,d3,2},d2-1))", "first(rsort_pattern(3d2))",
    "sum(counts_range(d3-1,,{d2,d2,1}))", "sum(set_size(runs_range(d2,d2),3))", "max(pattern_range(1,d2,3d2))",
    "sum(bursts_range(d2-1,d3,{7,7,d2+6,7}))", "sum(sets_range(9223372036854775807,d2,{d2}))",
    // The unbounded length from the most negative start reaches the end of the list.
    "sum_range(-9223372036854775807,9223372036854775807,{d2,d2})",
    "sum(counts_range(-9223372036854775807,,{d2,d2}))",
};

// Variables, elements, limited indexes and their increments over list variables whose lengths
// the expression declares; a variable assigned by one part and read by another.
const char* const variable_expressions[] = {
    "s1:=3;(incr2;e12)+d2", "s1:=3;(ince12;ince12;e12)*d3", "s1:=3;sum(v1)+(dece11;e1)",
    "s1:=4;(inca12;inca12;a12)+d2", "s1:=4;deca12+seta12+d2", "s1:=2;sum(w12)+(incr2;sum(w12))+d2",
    "s1:=2;s2:=1;sum(v12)+(ince21;sum(v12))+d2", "s1:=2;(incr2;incr2;incr2;sum(w12))+d2",
    "u1:={4,5,6};(incr2;i12)+d3", "(incr1;incr1)*(r1+d2)", "(decr1;r1)-(incr1;r1)+d2",
    "sum(r123)+(incr2;sum(r123))+d2", "(incr3;sum(r33))*d2",
    // A lower bound of -9223372036854775807 also admits the most negative value: never one value.
    "(-9223372036854775807-(d2-1))*d2", "dot({-9223372036854775807-(d2-1)},{d2})",
    "max({-9223372036854775807-(d2-1),-9223372036854775807-(d2-1)})",
    "count_diff({-9223372036854775807-(d2-1),-9223372036854775807-(d2-1)})",
    // Evaluated outside a run's evaluation loop, no evaluations are planned yet.
    "full_evals()+d2",
};

// Lifting makes a constant list of an operand, which folding then evaluated whole: a list whose
// elements fail only in part stays a list, since a window may never meet the failing element.
const char* const lifted_regressions[] = {
    "get((total2d2;2d2),(count_seq3(t12);factorial((multi_random{2,2};{2,-3,0}))))",
    "get(d3-1,(d2;factorial({2,-3,0})))",
    "first((d2;sqrt({4,-1})))",
};

// Calls of user-defined functions (inlined copies of their bodies) with random, failing and
// assigning arguments, nested calls and list parameters.
const char* const user_function_expressions[] = {
    "f1[p0+p1*2];f1(d3,d2-1)",
    "f1[p0*p0];f1(3)+d2",
    "f1[p0/p1];f1(d3,d3-1)",
    "f1[p0*p1];f1(d3,d3)",
    "f1[p0+p1];f1(f1(d2,1),d3)",
    "f1[p0-p1];f1(,d3)+f1(d2)",
    "g1[sort(q0)];sum(g1{d3,d2})",
    "g1[head2(q0)];first(g1({d3,5,d2}))",
    "f1[incr1;r1*p0];f1(d3)+r1",
    "f1[p0%3];f2[f1(p0)+f1(p1+1)];f2(d3,d2)",
    "f1[p0+1];g1[{p0,f1(p1)}];max(g1(d3,d2))*f1(d2-2)",
};

// Expressions whose runs still disagree because of a known fault: reported, not failed.
// The product rewrite takes an operand whose bounds are both -9223372036854775807 for that
// value, though it may be the most negative value too: (-9223372036854775807-(d2-1))*d2.
const std::vector<std::string> known_mismatches = {};

constexpr int64_t outcome_limit = 4096;

// Fills each hole of the form in turn: integer holes from pick_e, list holes from pick_l.
template <class Pick_E, class Pick_L>
std::string fill(std::string_view form, Pick_E pick_e, Pick_L pick_l) {
  std::string text;
  for (size_t i = 0; i < form.size();) {
    if (form.substr(i, 4) == "${e}") {
      text += pick_e();
      i += 4;
    } else if (form.substr(i, 4) == "${l}") {
      text += pick_l();
      i += 4;
    } else {
      text += form[i++];
    }
  }
  return text;
}

// An integer operand in brackets unless it is a plain word or number.
std::string bracketed(const std::string& text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  return plain ? text : "(" + text + ")";
}

// Every form with every operand in turn, then random nestings (a fixed seed, so the table is
// the same in every run).
std::vector<std::string> generated_expressions() {
  std::vector<std::string> texts;
  const size_t ne = std::size(integer_operands);
  const size_t nl = std::size(list_operands);
  for (size_t i = 0; i < ne; ++i) {
    for (const char* form : integer_forms) {
      size_t e = i, l = i;
      texts.push_back(fill(form, [&] { return bracketed(integer_operands[e++ * 7 % ne]); },
                           [&] { return std::string(list_operands[l++ % nl]); }));
    }
  }
  for (size_t i = 0; i < nl; ++i) {
    for (const char* form : list_forms) {
      size_t e = i, l = i;
      const std::string list = fill(form, [&] { return bracketed(integer_operands[e++ * 5 % ne]); },
                                    [&] { return std::string(list_operands[l++ % nl]); });
      const char* consumer = list_consumers[(texts.size() + i) % std::size(list_consumers)];
      texts.push_back(fill(consumer, [] { return std::string(); }, [&] { return list; }));
    }
  }

  std::mt19937 random(20261217);
  const auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  // An integer or list expression of at most the depth.
  std::function<std::string(int)> integer_term;
  std::function<std::string(int)> list_term;
  integer_term = [&](int depth) -> std::string {
    if (depth == 0 || below(3) == 0) return integer_operands[below(ne)];
    return bracketed(fill(integer_forms[below(std::size(integer_forms))], [&] { return bracketed(integer_term(depth - 1)); },
                          [&] { return list_term(depth - 1); }));
  };
  list_term = [&](int depth) -> std::string {
    if (depth == 0 || below(3) == 0) return list_operands[below(nl)];
    return fill(list_forms[below(std::size(list_forms))], [&] { return bracketed(integer_term(depth - 1)); },
                [&] { return list_term(depth - 1); });
  };
  for (int n = 0; n < 300; ++n) texts.push_back(integer_term(3));
  return texts;
}

TEST(Differential, OptimisedAndPlainRunsAgree) {
  std::vector<std::string> texts(std::begin(regressions), std::end(regressions));
  texts.insert(texts.end(), std::begin(variable_expressions), std::end(variable_expressions));
  const std::vector<std::string> generated = generated_expressions();
  texts.insert(texts.end(), generated.begin(), generated.end());
  const std::set<std::string> known(known_mismatches.begin(), known_mismatches.end());
  size_t compared = 0;
  size_t evaluated = 0;
  std::vector<std::string> known_found;
  for (const std::string& text : texts) {
    const Differential_Result result = compare_optimised_runs(text, outcome_limit);
    compared += result.compared ? 1 : 0;
    evaluated += result.evaluated ? 1 : 0;
    if (result.mismatch.empty()) continue;
    if (known.count(text)) {
      known_found.push_back(text);
      continue;
    }
    ADD_FAILURE() << text << "\n" << result.mismatch;
  }
  for (const std::string& text : known_found) std::cout << "Known mismatch: " << text << "\n";
  // Most of the table must be small enough to compare and valid, else it tests little.
  EXPECT_GE(compared * 10, texts.size() * 9) << compared << " of " << texts.size() << " compared";
  EXPECT_GE(evaluated * 10, texts.size() * 8) << evaluated << " of " << texts.size() << " evaluated";
}

// Node classes that no grammar row reaches yet are built around parsed operands: each form
// takes its integer operands (${e}) and list operands (${l}) in written order.
using Int_Operands = std::vector<Expr_Ptr>;
using List_Operands_Taken = std::vector<List_Ptr>;
struct Tree_Form {
  const char* text;
  std::function<List_Ptr(Int_Operands&, List_Operands_Taken&)> build;
};

// Two integer operands as a list literal, for the classes that need operands of one length.
List_Ptr pair_of_operands(Int_Operands& e, size_t first) {
  std::vector<Expr_Ptr> pair;
  pair.push_back(std::move(e[first]));
  pair.push_back(std::move(e[first + 1]));
  return make_node<Expression_List>(std::move(pair));
}

template <class Node, int64_t N>
List_Ptr two_integer_tree(Int_Operands& e, List_Operands_Taken&) {
  return make_node<Node>(std::move(e[0]), std::move(e[1]), N);
}

const Tree_Form number_list_forms[] = {
    // Progressions, weights of counts, recurrences, skips and scattered values.
    {"arithmetic3(${e},${e})", two_integer_tree<Arithmetic_List, 3>},
    {"rarithmetic3(${e},${e})", two_integer_tree<Rarithmetic_List, 3>},
    {"arithmetic1(${e},${e})", two_integer_tree<Arithmetic_List, 1>},
    {"geometric3(${e},${e})", two_integer_tree<Geometric_List, 3>},
    {"rgeometric3(${e},${e})", two_integer_tree<Rgeometric_List, 3>},
    {"geometric1(${e},${e})", two_integer_tree<Geometric_List, 1>},
    {"binom_dist2(${e},${e})", two_integer_tree<Binomial_List, 2>},
    {"hyper_dist2(${e},${e})", two_integer_tree<Hypergeometric_List, 2>},
    {"recurrence4({${e},${e}},{${e},${e}},${e})",
     [](Int_Operands& e, List_Operands_Taken&) {
       List_Ptr start = pair_of_operands(e, 0);
       List_Ptr coefficients = pair_of_operands(e, 2);
       return make_node<Recurrence_List>(std::move(start), std::move(coefficients), std::move(e[4]), 4);
     }},
    {"recurrence1({${e},${e}},{${e},${e}},${e})",
     [](Int_Operands& e, List_Operands_Taken&) {
       List_Ptr start = pair_of_operands(e, 0);
       List_Ptr coefficients = pair_of_operands(e, 2);
       return make_node<Recurrence_List>(std::move(start), std::move(coefficients), std::move(e[4]), 1);
     }},
    {"skip3(${l},${l})",
     [](Int_Operands&, List_Operands_Taken& l) { return make_node<Skip_List>(std::move(l[0]), std::move(l[1]), 3); }},
    {"skip1(${l},${l})",
     [](Int_Operands&, List_Operands_Taken& l) { return make_node<Skip_List>(std::move(l[0]), std::move(l[1]), 1); }},
    {"mset3({${e},${e}},{${e},${e}})",
     [](Int_Operands& e, List_Operands_Taken&) {
       List_Ptr positions = pair_of_operands(e, 0);
       return make_node<Sparse_Set_List>(std::move(positions), pair_of_operands(e, 2), 3);
     }},
    {"madd3({${e},${e}},{${e},${e}})",
     [](Int_Operands& e, List_Operands_Taken&) {
       List_Ptr positions = pair_of_operands(e, 0);
       return make_node<Sparse_Add_List>(std::move(positions), pair_of_operands(e, 2), 3);
     }},
    {"skip2(skip_seq3(${l}),arithmetic2(${e},${e}))",
     [](Int_Operands& e, List_Operands_Taken& l) {
       return make_node<Skip_List>(make_node<Skip_Seq_List>(std::move(l[0]), 3),
                                   make_node<Arithmetic_List>(std::move(e[0]), std::move(e[1]), 2), 2);
     }},
    {"unit3(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Unit_List>(std::move(e[0]), 3); }},
    {"unit1(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Unit_List>(std::move(e[0]), 1); }},
    {"xunit3(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Nowrap_Unit_List>(std::move(e[0]), 3); }},
    {"xunit1(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Nowrap_Unit_List>(std::move(e[0]), 1); }},
    {"step3(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Step_List>(std::move(e[0]), 3); }},
    {"step1(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Step_List>(std::move(e[0]), 1); }},
    {"rstep3(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Rstep_List>(std::move(e[0]), 3); }},
    {"rstep1(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Rstep_List>(std::move(e[0]), 1); }},
    {"cstep3(${e},${e})",
     [](Int_Operands& e, List_Operands_Taken&) { return make_node<Centre_Step_List>(std::move(e[0]), std::move(e[1]), 3); }},
    {"binary3(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Binary_List>(std::move(e[0]), 3); }},
    {"binary1(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Binary_List>(std::move(e[0]), 1); }},
    {"n_ary3(${e},${e})",
     [](Int_Operands& e, List_Operands_Taken&) { return make_node<N_Ary_List>(std::move(e[0]), std::move(e[1]), 3); }},
    {"n_ary3(2,${e})", [](Int_Operands& e, List_Operands_Taken&) {
       return make_node<N_Ary_List>(make_node<Constant_Expr>(2), std::move(e[0]), 3);
     }},
    {"xn_ary(${l},${e})",
     [](Int_Operands& e, List_Operands_Taken& l) { return make_node<Mixed_N_Ary_List>(std::move(l[0]), std::move(e[0])); }},
    {"primes2(${e})", [](Int_Operands& e, List_Operands_Taken&) { return make_node<Primes_List>(std::move(e[0]), 2); }},
    {"factors(${e},${l})",
     [](Int_Operands& e, List_Operands_Taken& l) { return make_node<Factors_List>(std::move(e[0]), std::move(l[0])); }},
    {"make3(${l},${l})",
     [](Int_Operands&, List_Operands_Taken& l) { return make_node<Make_List>(std::move(l[0]), std::move(l[1]), 3); }},
    {"make1(${l},${l})",
     [](Int_Operands&, List_Operands_Taken& l) { return make_node<Make_List>(std::move(l[0]), std::move(l[1]), 1); }},
    {"mask_repeat(${l},${e})",
     [](Int_Operands& e, List_Operands_Taken& l) { return make_node<Mask_Repeat_List>(std::move(l[0]), std::move(e[0])); }},
    {"xmask_repeat(${l},${e})", [](Int_Operands& e, List_Operands_Taken& l) {
       return make_node<Use_Mask_Repeat_List>(std::move(l[0]), std::move(e[0]));
     }},
    // Nested: the classes as each other's operands.
    {"factors(${e},primes2(${e}))", [](Int_Operands& e, List_Operands_Taken&) {
       return make_node<Factors_List>(std::move(e[0]), make_node<Primes_List>(std::move(e[1]), 2));
     }},
    {"xn_ary(unit3(${e}),${e})", [](Int_Operands& e, List_Operands_Taken&) {
       return make_node<Mixed_N_Ary_List>(make_node<Unit_List>(std::move(e[0]), 3), std::move(e[1]));
     }},
    {"mask_repeat(step3(${e}),${e})", [](Int_Operands& e, List_Operands_Taken&) {
       return make_node<Mask_Repeat_List>(make_node<Step_List>(std::move(e[0]), 3), std::move(e[1]));
     }},
    {"make3(binary2(${e}),n_ary2(3,${e}))", [](Int_Operands& e, List_Operands_Taken&) {
       return make_node<Make_List>(make_node<Binary_List>(std::move(e[0]), 2),
                                   make_node<N_Ary_List>(make_node<Constant_Expr>(3), std::move(e[1]), 2), 3);
     }},
    {"make_mask2(xmask_repeat(${l},${e}))", [](Int_Operands& e, List_Operands_Taken& l) {
       return make_node<Make_Mask_List>(make_node<Use_Mask_Repeat_List>(std::move(l[0]), std::move(e[0])), 2);
     }},
};

TEST(Differential, NumberListTreesAgree) {
  const size_t ne = std::size(integer_operands);
  const size_t nl = std::size(list_operands);
  size_t compared = 0;
  size_t total = 0;
  for (size_t i = 0; i < std::max(ne, nl); ++i) {
    for (const Tree_Form& form : number_list_forms) {
      size_t e = i, l = i;
      std::vector<std::string> ints, lists;
      const std::string list_text = fill(form.text, [&] { ints.push_back(integer_operands[e++ * 5 % ne]); return bracketed(ints.back()); },
                                         [&] { lists.push_back(list_operands[l++ % nl]); return lists.back(); });
      const size_t consumer = (total + i) % 5;
      const char* const consumers[] = {"sum", "first", "last", "max", "min"};
      const std::string text = std::string(consumers[consumer]) + "(" + list_text + ")";
      const std::function<Expr_Ptr()> build = [&] {
        Int_Operands int_operands;
        for (const std::string& operand : ints) int_operands.push_back(parse_integer_operand(operand));
        List_Operands_Taken list_operands_taken;
        for (const std::string& operand : lists) list_operands_taken.push_back(parse_list_operand(operand));
        List_Ptr list = form.build(int_operands, list_operands_taken);
        switch (consumer) {
          case 0: return Expr_Ptr(make_node<Sum_Value>(std::move(list)));
          case 1: return Expr_Ptr(make_node<First_Value>(std::move(list)));
          case 2: return Expr_Ptr(make_node<Last_Value>(std::move(list)));
          case 3: return Expr_Ptr(make_node<Max_Value>(std::move(list)));
          default: return Expr_Ptr(make_node<Min_Value>(std::move(list)));
        }
      };
      const Differential_Result result = compare_optimised_trees(build, outcome_limit);
      ++total;
      compared += result.compared ? 1 : 0;
      if (!result.mismatch.empty()) ADD_FAILURE() << text << "\n" << result.mismatch;
    }
  }
  EXPECT_GE(compared * 10, total * 9) << compared << " of " << total << " compared";
}

TEST(Differential, UserFunctionCallsAgree) {
  for (const char* text : user_function_expressions) {
    const Differential_Result result = compare_optimised_runs(text, outcome_limit);
    EXPECT_TRUE(result.evaluated) << text;
    EXPECT_EQ(result.mismatch, "") << text;
  }
}

// Lifting sequences out of operands never changes a result either: the drivers lift them with
// and without -nooptimise, so the tree as written (-nooptimise -nofold) is the reference.
TEST(Differential, LiftedAndWrittenTreesAgree) {
  std::vector<std::string> texts(std::begin(variable_expressions), std::end(variable_expressions));
  texts.insert(texts.end(), std::begin(lifted_regressions), std::end(lifted_regressions));
  for (const std::string& text : generated_expressions())
    if (text.find(';') != std::string::npos) texts.push_back(text);
  size_t compared = 0;
  for (const std::string& text : texts) {
    const Differential_Result result = compare_lifted_runs(text, outcome_limit);
    compared += result.compared ? 1 : 0;
    if (!result.mismatch.empty()) ADD_FAILURE() << text << "\n" << result.mismatch;
  }
  EXPECT_GE(compared * 10, texts.size() * 8) << compared << " of " << texts.size() << " compared";
}

// Long chains of one operator family and long statement sequences are built in another shape
// than they are written (balanced trees), other long chains of one level as one chain node
// evaluated in a loop; they must give what the written shape gives, which
// explicit brackets keep: the same values, failures in the same order (error, void, finish, a
// division by 0), wrapping sums and products, the same draws and variable effects.
TEST(Differential, RegroupedChainsAgreeWithTheirWrittenShape) {
  const char* const fixed_operands[] = {"0", "1", "-1", "3", "9223372036854775807", "4611686018427387904",
                                        "-9223372036854775807", "incr1", "decr2", "r1", "(incr1;r1)", "r2"};
  const char* const failing_operands[] = {"error", "void", "finish", "(1/0)"};
  const char* const random_operands[] = {"d2", "dz2", "(d2-1)", "d3"};
  // Families regrouped into balanced trees, then operators of one level held as one chain node.
  const std::vector<std::vector<const char*>> families = {
      {"+", "-"}, {"+"}, {"-"}, {"*"}, {"&"}, {"|"}, {"^"}, {"?<"}, {"?>"}, {"~"}, {"/"}, {"%"}, {"*", "/", "%"},
      {"+", "-", "~"}, {"?<", "?>"}, {"<", "<=", ">", ">="}, {"==", "!="}, {"<=>"}};
  // Chains with "@" sum as many evaluations of an operand as the chain before it gives: their
  // operands lie in [-1, 1] (or [1, 2] for a draw), so that the counts stay small.
  const char* const unit_operands[] = {"1", "-1", "0", "(incr1;1)", "(decr2>-5)", "(r1%2)", "(r2<0)", "(incr1;r1>2)"};
  const char* const unit_random_operands[] = {"d2", "dz2", "(d2-1)", "(d3-2)"};
  const std::vector<std::vector<const char*>> accumulating = {{"@"}, {"@", "*"}, {"@", "/", "%", "*"}};
  std::mt19937 random(61);
  const auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  // The operand at k of n: at most three draws per chain, a failure at failing (if below n).
  size_t failing = 0;
  bool units = false;
  const auto operand = [&](size_t k, size_t n) -> std::string {
    if (k == failing) return failing_operands[below(std::size(failing_operands))];
    if (k % (n / 3 + 1) == n / 6)
      return units ? unit_random_operands[below(std::size(unit_random_operands))]
                   : random_operands[below(std::size(random_operands))];
    return units ? unit_operands[below(std::size(unit_operands))] : fixed_operands[below(std::size(fixed_operands))];
  };
  std::vector<std::pair<std::string, std::string>> cases;  // (as written, bracketed)
  const auto add_chains = [&](const std::vector<const char*>& family, int chains) {
    for (int c = 0; c < chains; ++c) {
      const size_t n = 17 + below(40);
      failing = below(2 * n);
      std::string flat = operand(0, n);
      std::string written = flat;
      for (size_t k = 1; k < n; ++k) {
        const std::string join = std::string(family[below(family.size())]) + operand(k, n);
        flat += join;
        written = "(" + written + join + ")";
      }
      cases.emplace_back(flat, written);
    }
  };
  for (const auto& family : families) add_chains(family, 6);
  units = true;
  for (const auto& family : accumulating) add_chains(family, 12);
  const char* const statements[] = {"incr1", "r1", "(incr1;r1)", "decr2", "r2-r1", "sum({r1,r2})", "incr1*r2",
                                    "dz2?r1:r2", "void", "error"};
  for (int c = 0; c < 12; ++c) {
    const size_t n = 17 + below(40);
    std::string flat, written, closing;
    for (size_t k = 0; k < n; ++k) {
      // At most three draws; void or error once in two sequences.
      const size_t pick = k % 19 == 7 ? 7 : below(7) + (k == 30 && c % 2 == 1 ? 8 : 0);
      const std::string statement = statements[pick < 8 ? pick : 8 + c % 4 / 2];
      flat += statement + ";";
      written += statement + ";(";
      closing += ")";
    }
    flat += "r1*r2+d2";
    written += "r1*r2+d2" + closing;
    cases.emplace_back(flat, written);
  }
  size_t evaluated = 0;
  for (const auto& [flat, written] : cases) {
    for (bool optimise : {true, false}) {
      const Exact_Run regrouped = run_exact_outcomes(flat, optimise, outcome_limit);
      const Exact_Run as_written = run_exact_outcomes(written, optimise, outcome_limit);
      EXPECT_EQ(compare_exact_runs(regrouped, as_written), "") << flat << (optimise ? "" : " -nooptimise");
      EXPECT_EQ(regrouped.fault, "") << flat;
      evaluated += regrouped.status == Exact_Run::evaluated ? 1 : 0;
    }
  }
  EXPECT_GE(evaluated * 10, cases.size() * 2 * 9);
}

// The helper itself: a run reports each outcome with its weight, and failures before the
// evaluations as the run's answer.
TEST(Differential, ExactRunRecordsEveryOutcome) {
  const Exact_Run run = run_exact_outcomes("6/(d3-1)", true, outcome_limit);
  ASSERT_EQ(run.status, Exact_Run::evaluated) << run.failure;
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.total_weight, 3);
  ASSERT_EQ(run.weights.size(), 3u);
  EXPECT_EQ((run.weights.at({Run_Outcome::error, 0, "Invalid division."})), 1);
  EXPECT_EQ((run.weights.at({Run_Outcome::value, 6, ""})), 1);
  EXPECT_EQ((run.weights.at({Run_Outcome::value, 3, ""})), 1);

  const Exact_Run failed = run_exact_outcomes("2*3 )", false, outcome_limit);
  EXPECT_EQ(failed.status, Exact_Run::failed);
  EXPECT_NE(failed.failure.find("Expression is unused from here."), std::string::npos) << failed.failure;

  EXPECT_EQ(run_exact_outcomes("sum(sort(9d6))", true, outcome_limit).status, Exact_Run::too_large);
  // Too large for exact mode without optimisation, small once the branch never taken is dropped:
  // not compared, since optimisation may shrink the enumeration.
  const char* const shrinking = "xswitch(d24-0,364@d2,!06,20,30)";
  EXPECT_EQ(run_exact_outcomes(shrinking, false, outcome_limit).status, Exact_Run::too_large);
  EXPECT_EQ(run_exact_outcomes(shrinking, true, outcome_limit).status, Exact_Run::evaluated);
  const Differential_Result shrunk = compare_optimised_runs(shrinking, outcome_limit);
  EXPECT_FALSE(shrunk.compared);
  EXPECT_EQ(shrunk.mismatch, "");
}

// Outcome counts may differ, probabilities may not: one outcome of weight 1 is the same as six
// of total weight 6, but not as 2 of 3.
TEST(Differential, ProbabilitiesNotCountsAreCompared) {
  const auto run_of = [](std::map<Run_Outcome, int64_t> weights) {
    Exact_Run run;
    run.status = Exact_Run::evaluated;
    for (const auto& entry : weights) run.total_weight += entry.second;
    run.weights = std::move(weights);
    return run;
  };
  const Run_Outcome zero{Run_Outcome::value, 0, ""};
  const Run_Outcome error{Run_Outcome::error, 0, "Invalid division."};
  EXPECT_EQ(compare_exact_runs(run_of({{zero, 1}}), run_of({{zero, 6}})), "");
  EXPECT_EQ(compare_exact_runs(run_of({{zero, 1}, {error, 2}}), run_of({{zero, 2}, {error, 4}})), "");
  EXPECT_EQ(compare_exact_runs(run_of({{zero, 1}, {error, 2}}), run_of({{zero, 2}, {error, 2}})),
            "optimised: value 0 1/3; error Invalid division. 2/3; \n-nooptimise: value 0 1/2; error Invalid division. 1/2; ");
  // An outcome of weight 0 has probability 0, like one that is missing.
  EXPECT_EQ(compare_exact_runs(run_of({{zero, 1}}), run_of({{zero, 1}, {error, 0}})), "");
  EXPECT_NE(compare_exact_runs(run_of({{zero, 1}}), run_of({{zero, 1}, {{Run_Outcome::value, 1, ""}, 1}})), "");
}

}  // namespace
