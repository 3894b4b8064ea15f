// The shared frame of the exact leaves: per-place caches, counting, the weight functions of the
// totals, construction callbacks, clone helper, parameter checks and state readers.
#include "expr_exact.h"

#include <istream>
#include <stdexcept>
#include <utility>

#include "combinations.h"
#include "combinatorics.h"
#include "expr_exact_list.h"
#include "integer_arithmetic.h"
#include "messages.h"
#include "options.h"
#include "results.h"
#include "state.h"

// ---------------------------------------------------------------------------------------------
// Caches.

Exact_Outcome& Exact_Outcome_Map::search(int64_t key) {
  last_key_ = key;
  auto found = entries_.try_emplace(key, Exact_Outcome{-1, initial_value_, 0}).first;
  cached_ = &found->second;
  return *cached_;
}

Exact_State_Map::Exact_State_Map(size_t count, int64_t fill) {
  cached_ = &entries_.try_emplace(0, Exact_State{0, std::vector<int64_t>(count, fill), 1}).first->second;
}

Exact_State_Map::Exact_State_Map(std::vector<int64_t> state) {
  cached_ = &entries_.try_emplace(0, Exact_State{0, std::move(state), 1}).first->second;
}

Exact_State_Map::Exact_State_Map(const Exact_State_Map& other) {
  cached_ = &entries_.try_emplace(0, other.entries_.begin()->second).first->second;
}

Exact_State& Exact_State_Map::search(int64_t key) {
  last_key_ = key;
  auto found = entries_.find(key);
  // A new place starts as a copy of the template (the entry with the smallest key).
  if (found == entries_.end()) found = entries_.emplace(key, entries_.begin()->second).first;
  cached_ = &found->second;
  return *cached_;
}

// ---------------------------------------------------------------------------------------------
// Common protocol.

namespace {
}

int64_t count_exact_outcomes(const Exact_Counts& counts, int64_t& capacity, bool elementary) {
  if (counts.single_) return 1;
  const int64_t count = elementary ? counts.elementary_count : counts.distinct_count;
  if (count <= 0 || capacity < count) throw std::runtime_error(TOO_LARGE);
  capacity /= count;
  return count;
}

Property_Word exact_leaf_flags() { return Parameters::exact ? FLAG_RANDOM | FLAG_EXACT_WEIGHTED : FLAG_RANDOM; }

void request_exact_preparation() {
  if (Parameters::exact) Results::prepare_exact_requested = true;
}

void fold_exact_weight(int64_t weight) { Results::multiply_weight(weight, 1); }

bool exact_failure_ends_run() { return Parameters::exact_required; }

// ---------------------------------------------------------------------------------------------
// Weight functions.

int64_t binomial_mod(int64_t a, int64_t k, int64_t M) {
  if (a - k < k) k = a - k;
  // C(a - k + i, i) for i = 1..k, each step exact; past 64 bits Pascal's rule modulo M takes
  // over. Computing directly keeps the memo of Pascal's rule small when a is large.
  unsigned __int128 c = 1;
  for (int64_t i = 1; i <= k; ++i) {
    c = c * static_cast<unsigned __int128>(a - k + i) / static_cast<unsigned __int128>(i);
    if (c > static_cast<unsigned __int128>(max_int64)) return combinations_mod(a, k, M) % M;
  }
  return static_cast<int64_t>(c % static_cast<unsigned __int128>(M));
}

int64_t count_total_ways(int64_t n, int64_t m, int64_t M, int64_t s) {
  if (n == 0) return 1;
  const int64_t e = n * (m - 1);
  if (e / 2 < s) s = e - s;
  int64_t result = 0;
  for (int64_t i = 0; i <= s / m; ++i) {
    const int64_t term = multiply_mod(binomial_mod(n, i, M), binomial_mod(n - 1 + s - i * m, n - 1, M), M);
    result = i % 2 == 0 ? add_mod(result, term, M) : subtract_mod(result, term, M);
  }
  // Every true count lies in 1..M, so a residue of 0 is M itself (a single possible total).
  return result == 0 ? M : result;
}

int64_t count_bounded_total_ways(const std::vector<std::pair<int64_t, int64_t>>& subset_terms,
                                 const std::vector<int64_t>& table, int64_t n, int64_t M, int64_t R, int64_t s) {
  const int64_t index = R / 2 < s ? R - s : s;
  int64_t result = 0;
  for (const auto& [sum, coefficient] : subset_terms) {
    if (sum > index) break;
    const int64_t j = index - sum;
    const int64_t entry = j < static_cast<int64_t>(table.size()) ? table[static_cast<size_t>(j)]
                                                                  : binomial_mod(j + n - 1, n - 1, M);
    result = add_mod(result, multiply_mod(coefficient, entry, M), M);
  }
  return result == 0 ? M : result;
}

// ---------------------------------------------------------------------------------------------
// Construction callbacks.

Expr_Ptr make_select_from(const std::vector<int64_t>& values) { return make_node<Select_From>(values); }
Expr_Ptr make_select_by(const std::vector<int64_t>& weights) { return make_node<Select_By>(weights); }
Expr_Ptr make_total_dice(const std::vector<int64_t>& sides) { return make_node<Total_Dice>(sides); }
Expr_Ptr make_total_random(const std::vector<int64_t>& sides) { return make_node<Total_Random>(sides); }
Expr_Ptr make_dice_total(int64_t count, int64_t sides) { return make_node<Dice_Total>(count, sides); }
Expr_Ptr make_random_total(int64_t count, int64_t sides) { return make_node<Random_Total>(count, sides); }

Expr_Ptr make_binomial_distribution(int64_t trials, int64_t favourable, int64_t possible) {
  return make_node<Binomial_Expression>(trials, favourable, possible);
}

Expr_Ptr make_hypergeometric_distribution(int64_t draws, int64_t successes, int64_t cards) {
  return make_node<Hypergeometric_Expression>(draws, successes, cards);
}

Expr_Ptr make_weighted_random(int64_t sides, const std::vector<int64_t>& weights) {
  return make_node<Weighted_Random>(sides, weights);
}

Expr_Ptr make_weighted_die(int64_t sides, const std::vector<int64_t>& weights) {
  return make_node<Weighted_Die>(sides, weights);
}

Expr_Ptr make_weighted_distribution(const std::vector<int64_t>& values, const std::vector<int64_t>& weights) {
  return make_node<Weighted_Distribution>(values, weights);
}

Expr_Ptr make_weighted_selection(const std::vector<int64_t>& values, const std::vector<int64_t>& weights) {
  return make_node<Weighted_Selection>(values, weights);
}

namespace {
[[noreturn]] void refuse_unavailable_form() { throw std::runtime_error("Invalid term."); }
}  // namespace

Expr_Ptr make_sum_from_while(const std::vector<int64_t>&, const std::vector<int64_t>&, int64_t) {
  refuse_unavailable_form();
}
Expr_Ptr make_sum_dice_while(int64_t, const std::vector<int64_t>&, int64_t) { refuse_unavailable_form(); }
Expr_Ptr make_sum_rand_while(int64_t, const std::vector<int64_t>&, int64_t) { refuse_unavailable_form(); }

Expr_Ptr clone_constant_list_node(const std::vector<int64_t>& values, Expr_Ptr (*make)(const std::vector<int64_t>&)) {
  const std::vector<int64_t> copy(values);
  return make(copy);
}

Expr_Ptr clone_number_list_node(int64_t number, const std::vector<int64_t>& values,
                                Expr_Ptr (*make)(int64_t, const std::vector<int64_t>&)) {
  const std::vector<int64_t> copy(values);
  return make(number, copy);
}

Expr_Ptr clone_two_lists_node(const std::vector<int64_t>& values, const std::vector<int64_t>& second_values,
                              Expr_Ptr (*make)(const std::vector<int64_t>&, const std::vector<int64_t>&)) {
  const std::vector<int64_t> copy(values);
  const std::vector<int64_t> second_copy(second_values);
  return make(copy, second_copy);
}

// ---------------------------------------------------------------------------------------------
// Parameters given as parsed nodes.

namespace {
[[noreturn]] void invalid_constant() { throw std::runtime_error("Invalid constant."); }
constexpr Property_Word VALUE_ONLY = FLAG_MAY_FAIL | FLAG_MAY_END;
}  // namespace

int64_t exact_constant_parameter(Expr_Ptr node) {
  if (!node) invalid_constant();
  node->check_length(true);
  if (node->flags() & ~VALUE_ONLY) invalid_constant();
  return node->evaluate();
}

std::vector<int64_t> exact_constant_list_parameter(List_Ptr node) {
  if (!node) invalid_constant();
  node->check_length(0, true);
  if (node->flags(0, node->size()) & ~VALUE_ONLY) invalid_constant();
  std::vector<int64_t> values;
  node->evaluate(values, 0, node->size());
  return values;
}

// ---------------------------------------------------------------------------------------------
// State readers: the fields in the order the writers write them, then the constructor, which
// checks them as it checks parsed input.

namespace {

template <class Node>
Expr_Ptr read_two_numbers(std::istream& in) {
  int64_t a = 0, b = 0;
  read_state_integer(in, a);
  read_state_integer(in, b);
  return make_node<Node>(a, b);
}

template <class Node>
Expr_Ptr read_three_numbers(std::istream& in) {
  int64_t a = 0, b = 0, c = 0;
  read_state_integer(in, a);
  read_state_integer(in, b);
  read_state_integer(in, c);
  return make_node<Node>(a, b, c);
}

template <Expr_Ptr (*make)(const std::vector<int64_t>&)>
Expr_Ptr read_list_node(std::istream& in) {
  std::vector<int64_t> values;
  read_state_integers(in, values);
  return make(values);
}

template <Expr_Ptr (*make)(int64_t, const std::vector<int64_t>&)>
Expr_Ptr read_number_list_node(std::istream& in) {
  int64_t number = 0;
  std::vector<int64_t> values;
  read_state_integer(in, number);
  read_state_integers(in, values);
  return make(number, values);
}

// The shared reader of the leaves built from two lists.
template <Expr_Ptr (*make)(const std::vector<int64_t>&, const std::vector<int64_t>&)>
Expr_Ptr read_two_lists_node(std::istream& in) {
  std::vector<int64_t> values, second_values;
  read_state_integers(in, values);
  read_state_integers(in, second_values);
  return make(values, second_values);
}

}  // namespace

void register_exact_state_readers() {
  register_expr_reader(Binomial_Expression::state_name, read_three_numbers<Binomial_Expression>);
  register_expr_reader(Dice_Total::state_name, read_two_numbers<Dice_Total>);
  register_expr_reader(Random_Total::state_name, read_two_numbers<Random_Total>);
  register_expr_reader(Hypergeometric_Expression::state_name, read_three_numbers<Hypergeometric_Expression>);
  register_expr_reader(Select_From::state_name, read_list_node<make_select_from>);
  register_expr_reader(Select_By::state_name, read_list_node<make_select_by>);
  register_expr_reader(Total_Dice::state_name, read_list_node<make_total_dice>);
  register_expr_reader(Total_Random::state_name, read_list_node<make_total_random>);
  register_expr_reader(Weighted_Random::state_name, read_number_list_node<make_weighted_random>);
  register_expr_reader(Weighted_Die::state_name, read_number_list_node<make_weighted_die>);
  register_expr_reader(Weighted_Distribution::state_name, read_two_lists_node<make_weighted_distribution>);
  // Weighted_Selection has no reader. The sums while a condition holds ("sum_dz~while~",
  // "sum_d~while~", "sum_from~while~") register here with their node classes.
  register_exact_list_state_readers();
}
