// The integer keyword forms: a keyword followed by constant numbers, constant lists and clause
// words ("binom_dist2from5in6", "total3d6", "sorted_d6weight{0,1,1,1}", "pool_set6" ...). Every
// parameter is fixed while the text is parsed, which is what lets exact mode enumerate the
// outcomes of the nodes built here and lets the pool forms size the random-number pool before
// the run starts.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "combinations.h"
#include "combinatorics.h"
#include "expr_exact.h"
#include "expr_pool.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "number_theory.h"
#include "options.h"
#include "parse_integer.h"
#include "parse_list.h"
#include "random_variates.h"
#include "reserve_limit.h"

namespace {


// The ranges of the numbers of a form: zero or more, one or more, any value but zero (only a
// bracketed value may be negative), any value.
enum class Range { ZERO_UP, ONE_UP, NON_ZERO, ANY };

int64_t read_number(Parse_Input& input, Range range, const Rule_Context* context) {
  const bool negative = range == Range::NON_ZERO || range == Range::ANY;
  const bool zero = range == Range::ZERO_UP || range == Range::ANY;
  return parse_constant_suffix(input, false, negative, zero, false, context).value;
}

std::vector<int64_t> read_list(Parse_Input& input, const Rule_Context* context) {
  List_Ptr list = parse_constant_list_suffix(input, context);
  if (!list) fail(INVALID_CONSTANT);
  std::vector<int64_t> values;
  evaluate_constant_list(std::move(list), values);
  return values;
}

// A clause word, or the form's message for a missing one.
void read_clause(Parse_Input& input, const char* word, const char* message) {
  if (!match_prefix(input, word)) fail(message);
}

// The second number of a form must not be below the first.
void require_at_least(int64_t value, int64_t least) {
  if (value < least) fail(INVALID_CONSTANT);
}

// The optional "max" count of the sum forms; without one, in exact mode the most draws whose
// ordered outcomes still fit in 64 bits (base to that power), otherwise no limit.
int64_t read_maximum(Parse_Input& input, int64_t base, const Rule_Context* context) {
  const int64_t maximum = parse_max_suffix(input, context);
  if (maximum >= 1) return maximum;
  if (!Parameters::exact) return max_int64;
  return integer_log(base, max_int64, INVALID_TERM);
}

// i, then the clause words and numbers "from" j "in" k, all zero or more.
struct Three_Numbers {
  int64_t i, j, k;
};

Three_Numbers read_from_in(Parse_Input& input, Range last, const Rule_Context* context) {
  Three_Numbers n{};
  n.i = read_number(input, Range::ZERO_UP, context);
  read_clause(input, "from", INVALID_DISTRIBUTION);
  n.j = read_number(input, Range::ZERO_UP, context);
  read_clause(input, "in", INVALID_DISTRIBUTION);
  n.k = read_number(input, last, context);
  return n;
}

// i, a clause word and j, with j at least i when asked.
std::pair<int64_t, int64_t> read_pair(Parse_Input& input, Range first, const char* word, Range second,
                                      bool ordered, const Rule_Context* context) {
  const int64_t i = read_number(input, first, context);
  read_clause(input, word, INVALID_TERM);
  const int64_t j = read_number(input, second, context);
  if (ordered) require_at_least(j, i);
  return {i, j};
}

// ---- The forms, each after its keyword ----

Expr_Ptr binomial_form(Parse_Input& input, const Rule_Context* context) {
  const Three_Numbers n = read_from_in(input, Range::ZERO_UP, context);
  return make_binomial_distribution(n.i, n.j, n.k);
}

Expr_Ptr hypergeometric_form(Parse_Input& input, const Rule_Context* context) {
  const Three_Numbers n = read_from_in(input, Range::ZERO_UP, context);
  return make_hypergeometric_distribution(n.i, n.j, n.k);
}

Expr_Ptr pool_cset_form(Parse_Input& input, const Rule_Context* context) {
  const auto [i, j] = read_pair(input, Range::ZERO_UP, "from", Range::ONE_UP, true, context);
  return make_pool_set(count_combinations(j, i, "Invalid combination."));
}

Expr_Ptr pool_dset_form(Parse_Input& input, const Rule_Context* context) {
  const auto [i, j] = read_pair(input, Range::ZERO_UP, "from", Range::ONE_UP, false, context);
  return make_pool_set(pool_dset_size(static_cast<uint64_t>(j), static_cast<uint64_t>(i)));
}

Expr_Ptr pool_fset_form(Parse_Input& input, const Rule_Context* context) {
  const int64_t i = read_number(input, Range::ZERO_UP, context);
  return make_pool_set(checked_factorial(i, "Invalid factorial."));
}

Expr_Ptr pool_hset_form(Parse_Input& input, const Rule_Context* context) {
  const Three_Numbers n = read_from_in(input, Range::ONE_UP, context);
  require_at_least(n.k, n.j);
  return make_pool_set(hypergeometric_total(n.i, n.j, n.k));
}

Expr_Ptr pool_lset_form(Parse_Input& input, const Rule_Context* context) {
  return make_pool_set_from_list(read_list(input, context));
}

Expr_Ptr pool_nset_form(Parse_Input& input, const Rule_Context* context) {
  const auto [i, j] = read_pair(input, Range::ANY, "of", Range::NON_ZERO, false, context);
  const uint64_t exponent = magnitude(i);
  if (exponent == 0) return make_pool_set(1);
  if (magnitude(j) > static_cast<uint64_t>(max_int64)) fail(INVALID_POOL_SIZE);
  return make_pool_set(checked_power_natural(static_cast<int64_t>(magnitude(j)), exponent, INVALID_POOL_SIZE));
}

Expr_Ptr pool_pset_form(Parse_Input& input, const Rule_Context* context) {
  const auto [i, j] = read_pair(input, Range::ZERO_UP, "from", Range::ONE_UP, true, context);
  return make_pool_set(falling_factorial(static_cast<uint64_t>(j), static_cast<uint64_t>(i), INVALID_POOL_SIZE));
}

Expr_Ptr pool_rset_form(Parse_Input& input, const Rule_Context* context) {
  const auto [i, j] = read_pair(input, Range::ONE_UP, "to", Range::ONE_UP, true, context);
  return make_pool_set(lcm_of_range(i, j, INVALID_POOL_SIZE));
}

Expr_Ptr pool_set_form(Parse_Input& input, const Rule_Context* context) {
  return make_pool_set(read_number(input, Range::NON_ZERO, context));
}

Expr_Ptr selection_by_form(Parse_Input& input, const Rule_Context* context) {
  return make_select_by(read_list(input, context));
}

Expr_Ptr selection_from_form(Parse_Input& input, const Rule_Context* context) {
  return make_select_from(read_list(input, context));
}

// sorted_d i weight v and sorted_dz i weight v.
template <Expr_Ptr (*Make)(int64_t, const std::vector<int64_t>&)>
Expr_Ptr sorted_number_form(Parse_Input& input, const Rule_Context* context) {
  const int64_t i = read_number(input, Range::ZERO_UP, context);
  read_clause(input, "weight", INVALID_DISTRIBUTION);
  return Make(i, read_list(input, context));
}

// sorted_by v weight w and sorted_from v weight w.
template <Expr_Ptr (*Make)(const std::vector<int64_t>&, const std::vector<int64_t>&)>
Expr_Ptr sorted_list_form(Parse_Input& input, const Rule_Context* context) {
  const std::vector<int64_t> v = read_list(input, context);
  read_clause(input, "weight", INVALID_DISTRIBUTION);
  return Make(v, read_list(input, context));
}

// sum_d i while v [max m] and sum_dz i while v [max m].
template <Expr_Ptr (*Make)(int64_t, const std::vector<int64_t>&, int64_t)>
Expr_Ptr sum_dice_form(Parse_Input& input, const Rule_Context* context) {
  const int64_t i = read_number(input, Range::ONE_UP, context);
  expect_prefix(input, "while");
  const std::vector<int64_t> v = read_list(input, context);
  const int64_t maximum = read_maximum(input, i, context);
  return Make(i, v, maximum);
}

Expr_Ptr sum_from_form(Parse_Input& input, const Rule_Context* context) {
  const std::vector<int64_t> v = read_list(input, context);
  expect_prefix(input, "while");
  const std::vector<int64_t> w = read_list(input, context);
  const int64_t maximum = read_maximum(input, static_cast<int64_t>(v.size()), context);
  return make_sum_from_while(v, w, maximum);
}

Expr_Ptr total_form(Parse_Input& input, const Rule_Context* context) {
  const int64_t i = read_number(input, Range::ZERO_UP, context);
  Expr_Ptr (*make)(int64_t, int64_t) = nullptr;
  if (match_prefix(input, "d"))
    make = make_dice_total;
  else if (match_prefix(input, "dz"))
    make = make_random_total;
  else
    fail(INVALID_DISTRIBUTION);
  const int64_t j = read_number(input, Range::ZERO_UP, context);
  return make(i, j);
}

Expr_Ptr total_dice_form(Parse_Input& input, const Rule_Context* context) {
  return make_total_dice(read_list(input, context));
}

Expr_Ptr total_random_form(Parse_Input& input, const Rule_Context* context) {
  return make_total_random(read_list(input, context));
}

struct Keyword_Form {
  const char* keyword;
  Expr_Rule read;
};

// In the order they are tried; the word-boundary rule keeps "sorted_d" from matching the start
// of "sorted_dz" and "total" from matching the start of "total_d".
constexpr Keyword_Form keyword_forms[] = {
    {"binom_dist", binomial_form},
    {"hyper_dist", hypergeometric_form},
    {"pool_cset", pool_cset_form},
    {"pool_dset", pool_dset_form},
    {"pool_fset", pool_fset_form},
    {"pool_hset", pool_hset_form},
    {"pool_lset", pool_lset_form},
    {"pool_nset", pool_nset_form},
    {"pool_pset", pool_pset_form},
    {"pool_rset", pool_rset_form},
    {"pool_set", pool_set_form},
    {"selection_by", selection_by_form},
    {"selection_from", selection_from_form},
    {"sorted_d", sorted_number_form<make_weighted_die>},
    {"sorted_dz", sorted_number_form<make_weighted_random>},
    {"sorted_by", sorted_list_form<make_weighted_distribution>},
    {"sorted_from", sorted_list_form<make_weighted_selection>},
    {"sum_d", sum_dice_form<make_sum_dice_while>},
    {"sum_dz", sum_dice_form<make_sum_rand_while>},
    {"sum_from", sum_from_form},
    {"total", total_form},
    {"total_d", total_dice_form},
    {"total_dz", total_random_form},
};

}  // namespace

Expr_Ptr parse_keyword_form(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "exact", input);
  for (const Keyword_Form& form : keyword_forms)
    if (match_prefix(input, form.keyword)) return form.read(input, rule.context());
  return nullptr;
}

Expr_Ptr make_pool_set(int64_t factor) {
  Expr_Ptr node = make_node<Pool_Set>(factor);
  if (Parameters::pool_size < 2) Parameters::pool_size = 1;
  return node;
}

Expr_Ptr make_pool_set_from_list(const std::vector<int64_t>& values) {
  int64_t product = 1;
  for (const int64_t value : values) {
    const uint64_t factor = magnitude(value);
    if (factor > static_cast<uint64_t>(max_int64)) fail(INVALID_POOL_SIZE);
    if (factor != 0) product = checked_multiply(product, static_cast<int64_t>(factor), INVALID_POOL_SIZE);
  }
  return make_pool_set(product);
}

void evaluate_constant_list(List_Ptr list, std::vector<int64_t>& values) {
  list->check_length(0, true);
  const size_t size = list->size();
  values.clear();
  reserve_values(values, size);
  list->evaluate(values, 0, size);
}
