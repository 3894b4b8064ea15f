// The state names of the list-builder family: every class that exists registers its reader under
// the name of the family's table, so that state files written by any version read back.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "state.h"

namespace {

// The family's 283 names in registration order; the readers of those whose classes are not
// built yet are missing from the map.
const char* const list_family_state_names[] = {
    "{..}", "copy_size", "set_size", "size", "primes", "unit", "xunit", "step", "rstep", "cstep", "binary",
    "n_ary", "xn_ary", "factors", "arithmetic", "rarithmetic", "geometric", "rgeometric", "recurrence",
    "binom_dist", "hyper_dist", "skip_seq", "skip", "mset", "madd", "make", "make_seq", "make_mask",
    "mask_repeat", "xmask_repeat", "count_seq", "abs", "sign~", "sign", "boolean", "sqrt", "xsqrt", "cbrt",
    "xcbrt", "factorial", "subfactorial", "semifactorial", "reduce", "reverse", "sort", "rsort", "sort_index",
    "rsort_index", "sort_order", "rsort_order", "sort_pattern", "rsort_pattern", "counts", "counts_range",
    "unique", "unique_range", "groups", "groups_range", "groups_sort", "groups_rsort", "wild_groups", "sets",
    "sets_range", "runs", "xruns", "runs_range", "xruns_range", "occurs", "occurs_range", "bursts",
    "bursts_range", "pattern", "pattern_range", "cycles", "cycles_lengths", "cycles_numbers", "delta",
    "rdelta", "xdelta", "cdelta", "sigma", "rsigma", "cum_mult", "rcum_mult", "cum_max", "cum_min",
    "rcum_max", "rcum_min", "cum_lcm", "rcum_lcm", ",+'", ",~'", ",*'", ",+~", ",~~", ",*~", ",/~", ",%~",
    "floor_div~", "copy", "xcopy", "duplicate", "repeat", "repeat.", "weave", "head", "tail", "xhead",
    "xtail", "ends", "fold", "frest", "lrest", "rest", "get", "xget", "zget", "xzget", "order", "rorder",
    "pow", "outer_sum", "outer_product", "product_dist", "max_dist", "min_dist", "sum_dist", "multi_dist",
    "cyc_sum_dist", "cyc_multi_dist", "cyc_multi_dist~", "accum_dist", "sum_dz_dist", "max_dz_dist",
    "max_die_dist", "order_dz_dist", "order_die_dist", "mask_dz_dist", "mask_die_dist", "any_eq", "any_ne",
    "any_lt", "any_le", "any_gt", "any_ge", "all_eq", "all_ne", "all_lt", "all_le", "all_gt", "all_ge",
    "count_eq", "count_ne", "count_lt", "count_le", "count_gt", "count_ge", "find_eq", "find_ne", "find_lt",
    "find_le", "find_gt", "find_ge", "rfind_eq", "rfind_ne", "rfind_lt", "rfind_le", "rfind_gt", "rfind_ge",
    "merge", "rmerge", "mid", "mid~", "xmid", "xmid~", "sget", ",+.", ",-.", ".-,", ",~.", ",*.", ",/.",
    ",%.", "floor_div.", ",?>.", ",?<.", ",==.", ",!=.", ",<.", ",<=.", ",>.", ",>=.", ",<=>.", "occurs_eq",
    "occurs_ne", "occurs_lt", "occurs_le", "occurs_gt", "occurs_ge", "fraction", "rfraction", "rotate",
    "shift", "set", "xset", "clamp", "xsign", "xdist", "range", "xrange", "replace_eq", "replace_ne",
    "replace_lt", "replace_le", "replace_gt", "replace_ge", "xreplace_eq", "xreplace_ne", "xreplace_lt",
    "xreplace_le", "xreplace_gt", "xreplace_ge", "reverse_range", "rotate_range", "fill_range", "xfill_range",
    "set_range", "sort_range", "rsort_range", "max", "min", "xsum", "xmax", "xmin", "vfirst", "vlast", "vsum",
    "vmax", "vmin", "xweave", "overlap", "-,", "!,", ",+,", ",-,", ",~,", ",*,", ",/,", ",%,", "floor_div",
    ",@,", ".@,", "'@,", "~@,", ",#,", "'#,", ",#'", "join", ",?>,", ",?<,", ",?>~", ",?<~", ",==,", ",!=,",
    ",<,", ",<=,", ",>,", ",>=,", ",<=>,", ",&,", ".&,", ",^,", ".^,", ",|,", ".|,", ",?,:,", ",?:,", ",?\?,",
    ".?,:,", ".?:,", ".?\?,", "pair", "tuple",
};

TEST(List_State_Names, FamilyNamesAreRegisteredAndDistinct) {
  register_all_state_readers();
  static_assert(std::size(list_family_state_names) == 283);
  std::vector<std::string> missing;
  std::set<std::string> seen;
  for (const char* name : list_family_state_names) {
    EXPECT_TRUE(seen.insert(name).second) << name;
    if (!list_map_().count(name)) missing.push_back(name);
  }
  // Built so far: the builders, sequences, sorting and grouping classes and copy to xtail; the
  // cumulative lists, slicing, distributions, comparisons and operators come with their families.
  EXPECT_EQ(std::size(list_family_state_names) - missing.size(), 88u) << [&] {
    std::string text = "missing:";
    for (const std::string& name : missing) text += " " + name;
    return text;
  }();
}

}  // namespace
