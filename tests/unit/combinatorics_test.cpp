#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "combinatorics.h"
#include "thrown_message.h"

namespace {

using List = std::vector<int64_t>;
constexpr int64_t max_value = INT64_MAX;
const char* const MESSAGE = "Caller's message.";

template <typename Call>
double seconds_for(Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- Counting ---------------------------------------------------------------------------

TEST(Counting, Combinations) {
  struct Case {
    int64_t n, k, expected;
  };
  const Case cases[] = {
      {5, 2, 10}, {5, 3, 10}, {5, 6, 0}, {5, -1, 0}, {0, 0, 1}, {-3, 0, 1}, {-3, 2, 6}, {-3, 3, -10}, {-1, 5, -1},
      {66, 33, 7219428434016265740}, {62, 31, 465428353255261088}, {max_value, 1, max_value},
      {max_value, max_value - 1, max_value},
      // The generalised coefficient at a huge k: C(10^18 + 1, 10^18) by symmetry, at once.
      {-2, 1000000000000000000, 1000000000000000001}, {-2, 999999999999999999, -1000000000000000000}, {-3, 4000000000, 8000000006000000001},
  };
  for (const Case& c : cases) EXPECT_EQ(count_combinations(c.n, c.k, MESSAGE), c.expected) << c.n << " " << c.k;
  for (const auto& [n, k] : std::vector<std::pair<int64_t, int64_t>>{{67, 33}, {-4, 4000000000}, {INT64_MIN, 1}})
    EXPECT_EQ(thrown_message([n = n, k = k] { count_combinations(n, k, MESSAGE); }), MESSAGE) << n << " " << k;
  EXPECT_EQ(count_combinations(INT64_MIN + 1, 1, MESSAGE), INT64_MIN + 1);

  EXPECT_EQ(count_combinations_unsigned(UINT64_MAX, UINT64_MAX, MESSAGE), 1);
  EXPECT_EQ(count_combinations_unsigned(UINT64_MAX, 0, MESSAGE), 1);
  EXPECT_EQ(count_combinations_unsigned(3, 4, MESSAGE), 0);
  EXPECT_EQ(thrown_message([] { count_combinations_unsigned(UINT64_MAX, 1, MESSAGE); }), MESSAGE);
  EXPECT_EQ(checked_combinations(5, 2, MESSAGE), 10);
  EXPECT_EQ(thrown_message([] { checked_combinations(5, 6, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { checked_combinations(5, -1, MESSAGE); }), MESSAGE);
}

TEST(Counting, FallingFactorialsAndMultinomials) {
  EXPECT_EQ(checked_falling_factorial(5, 2, MESSAGE), 20);
  EXPECT_EQ(checked_falling_factorial(5, 0, MESSAGE), 1);
  EXPECT_EQ(thrown_message([] { checked_falling_factorial(5, 6, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { checked_falling_factorial(5, -1, MESSAGE); }), MESSAGE);
  EXPECT_EQ(falling_factorial(5, 6, MESSAGE), 0);
  EXPECT_EQ(falling_factorial(20, 20, MESSAGE), 2432902008176640000);
  EXPECT_EQ(thrown_message([] { falling_factorial(21, 21, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { falling_factorial(static_cast<uint64_t>(-1), 1, MESSAGE); }), MESSAGE);
  EXPECT_EQ(falling_factorial_unsigned(6, 3, MESSAGE), 120);

  EXPECT_EQ(count_permutations_of_total(5, {1, 1}, MESSAGE), 20);
  EXPECT_EQ(count_permutations_of_total(1, {1, 1}, MESSAGE), 0);
  EXPECT_EQ(thrown_message([] { count_permutations_of_total(5, {1, -1}, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { count_permutations_of_total(-1, {}, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { count_permutations_of_total(5, {max_value, 1}, MESSAGE); }), MESSAGE);

  EXPECT_EQ(multinomial_coefficient(4, {1, 1}, MESSAGE), 12);
  EXPECT_EQ(multinomial_coefficient(4, {2, 2}, MESSAGE), 6);
  EXPECT_EQ(multinomial_coefficient(4, {}, MESSAGE), 1);
  EXPECT_EQ(multinomial_coefficient(3, {2, 2}, MESSAGE), 0);
  EXPECT_EQ(multinomial_coefficient(60, {30}, MESSAGE), 118264581564861424);
  EXPECT_EQ(thrown_message([] { multinomial_coefficient(67, {33}, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { multinomial_coefficient(4, {-1}, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { multinomial_coefficient(max_value, {max_value, max_value}, MESSAGE); }), MESSAGE);
  EXPECT_EQ(multinomial_coefficient_unsigned(4, {1, 1}, MESSAGE), 12);
  EXPECT_EQ(multinomial_coefficient_unsigned(4, {}, MESSAGE), 1);
  EXPECT_EQ(multinomial_coefficient_unsigned(1, {1, 1}, MESSAGE), 0);
  EXPECT_EQ(thrown_message([] { multinomial_coefficient_unsigned(5, {UINT64_MAX, 2}, MESSAGE); }), MESSAGE);
}

TEST(Counting, StirlingNumbersAndSetPartitions) {
  EXPECT_EQ(stirling_second_kind(4, 2, MESSAGE), 7);
  EXPECT_EQ(stirling_second_kind(0, 0, MESSAGE), 1);
  EXPECT_EQ(stirling_second_kind(5, 0, MESSAGE), 0);
  EXPECT_EQ(stirling_second_kind(10, 4, MESSAGE), 34105);
  EXPECT_EQ(stirling_second_kind(63, 2, MESSAGE), 4611686018427387903);
  EXPECT_EQ(stirling_second_kind(64, 2, MESSAGE), max_value);
  // Deep recursions run on an explicit stack, huge ones fail at once.
  EXPECT_EQ(stirling_second_kind(100000, 99999, MESSAGE), 4999950000);
  EXPECT_EQ(stirling_second_kind(20000, 19998, MESSAGE), 19995333683325000);  // C(n,3) + 3 C(n,4)
  for (const auto& [n, k] : std::vector<std::pair<int64_t, int64_t>>{
           {65, 2}, {3, 4}, {-1, 0}, {4, -1}, {max_value, 2}, {max_value, max_value - 2}, {1000000000, 999999998}})
    EXPECT_EQ(thrown_message([n = n, k = k] { stirling_second_kind(n, k, MESSAGE); }), MESSAGE) << n << " " << k;

  EXPECT_EQ(count_set_partitions(4, 2, MESSAGE), 8);
  EXPECT_EQ(count_set_partitions(4, 4, MESSAGE), 15);
  EXPECT_EQ(count_set_partitions(0, 0, MESSAGE), 1);
  EXPECT_EQ(count_set_partitions(3, 0, MESSAGE), 0);
  EXPECT_EQ(count_set_partitions(7, 1, MESSAGE), 1);
  EXPECT_EQ(count_set_partitions(25, 25, MESSAGE), 4638590332229999353);  // Bell(25)
  EXPECT_EQ(count_set_partitions(4, 3, MESSAGE), 14);  // from the memo of (4, 2) upwards
  // The terms below k report "Invalid partition.", the last term the caller's message.
  EXPECT_EQ(thrown_message([] { count_set_partitions(26, 9, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { count_set_partitions(26, 26, MESSAGE); }), "Invalid partition.");
  EXPECT_EQ(thrown_message([] { count_set_partitions(100, 3, MESSAGE); }), "Invalid partition.");
  EXPECT_EQ(thrown_message([] { count_set_partitions(100, 2, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { count_set_partitions(2, 3, MESSAGE); }), MESSAGE);
}

TEST(Counting, UnrankSetPartitions) {
  const List expected[] = {{0, 0, 1}, {0, 1, 0}, {0, 1, 1}};
  for (int64_t index = 0; index < 3; ++index) {
    List out;
    unrank_set_partition(out, 3, 2, index);
    EXPECT_EQ(out, expected[index]) << index;
  }
  List none;
  unrank_set_partition(none, 0, 0, 0);
  EXPECT_TRUE(none.empty());
  // Every index of S(6, 3) gives a different restricted-growth string with exactly 3 blocks.
  const int64_t count = stirling_second_kind(6, 3, MESSAGE);
  std::set<List> seen;
  for (int64_t index = 0; index < count; ++index) {
    List out;
    unrank_set_partition(out, 6, 3, index);
    int64_t highest = -1;
    for (const int64_t block : out) {
      EXPECT_LE(block, highest + 1);
      highest = std::max(highest, block);
    }
    EXPECT_EQ(highest, 2);
    seen.insert(out);
  }
  EXPECT_EQ(static_cast<int64_t>(seen.size()), count);
  // Large partitions unrank in linear time: the completion counts are memoised and pruned (as
  // first written, n = 60 and k = 53 branch twice per item). The bound leaves room for
  // sanitizer builds on a loaded machine.
  const double seconds = seconds_for([] {
    List out;
    unrank_set_partition(out, 60, 53, stirling_second_kind(60, 53, MESSAGE) - 1);
    EXPECT_EQ(out.size(), 60u);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 52);
    out.clear();
    unrank_set_partition(out, 100000, 99999, 4999949999);
    EXPECT_EQ(out.back(), 99998);
  });
  EXPECT_LT(seconds, 30.0);
  EXPECT_EQ(count_restricted_growth(1, 2, 1), 1);
  EXPECT_EQ(count_restricted_growth(3, 2, 2), 8);
  EXPECT_EQ(count_restricted_growth(2, 5, 1), 0);
  EXPECT_EQ(count_restricted_growth(2, 1, 2), 0);
}

TEST(Counting, CatalanAndBallotNumbers) {
  const int64_t first[] = {1, 1, 2, 5, 14, 42, 132, 429, 1430, 4862};
  for (uint64_t k = 0; k < 10; ++k) EXPECT_EQ(catalan_number(k), first[k]);
  EXPECT_EQ(catalan_number(35), 3116285494907301262);
  EXPECT_EQ(thrown_message([] { catalan_number(36); }), "Invalid multiplication.");
  EXPECT_EQ(thrown_message([] { catalan_number(UINT64_MAX); }), "Invalid multiplication.");
  EXPECT_EQ(catalan_number(20), 6564120420);  // the table keeps what it reached
  EXPECT_EQ(checked_catalan_number(3), 5);
  EXPECT_EQ(thrown_message([] { checked_catalan_number(-1); }), "Invalid combination.");

  EXPECT_EQ(ballot_number(3, 1), 2);
  EXPECT_EQ(ballot_number(2, 2), 1);
  EXPECT_EQ(ballot_number(5, 0), 1);
  EXPECT_EQ(ballot_number(0, 0), 1);
  EXPECT_EQ(ballot_number_unsigned(2, 2), 0);
  EXPECT_EQ(ballot_number_unsigned(5, 0), 1);
  EXPECT_EQ(ballot_number_unsigned(3, 1), 2);
  for (const auto& [a, b] : std::vector<std::pair<int64_t, int64_t>>{{1, 2}, {3, -1}, {max_value, 1}, {40, 39}})
    EXPECT_EQ(thrown_message([a = a, b = b] { ballot_number(a, b); }), "Invalid combination.") << a << " " << b;
  EXPECT_EQ(thrown_message([] { ballot_number_unsigned(UINT64_MAX, 1); }), "Invalid combination.");
}

TEST(Counting, PoolDiceSetSize) {
  struct Case {
    uint64_t a, b;
    int64_t expected;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 4}, Case{3, 2, 18}, Case{6, 1, 6}, Case{6, 2, 180}, Case{6, 3, 1080},
                        Case{0, 5, 1}, Case{6, 0, 1}})
    EXPECT_EQ(pool_dset_size(c.a, c.b), c.expected) << c.a << " " << c.b;
  EXPECT_EQ(thrown_message([] { pool_dset_size(2, 64); }), "Invalid lowest common multiple.");
}

// ---- Selections ---------------------------------------------------------------------------

TEST(Selections, IndexedDrawsVisitEveryOutcomeOnce) {
  // Drawing 2 of 4 without replacement: 12 ordered outcomes, each index consumed exactly.
  std::set<List> draws;
  for (int64_t i = 0; i < 12; ++i) {
    List src{10, 20, 30, 40}, out;
    int64_t index = i + 12 * 5;
    indexed_permutation_draw(src, out, 2, &index);
    EXPECT_EQ(index, 5);
    draws.insert(out);
  }
  EXPECT_EQ(draws.size(), 12u);

  // Selection sampling of 2 of 4: each pair once, in source order, index left over 0.
  std::set<List> pairs;
  for (int64_t i = 0; i < 6; ++i) {
    List out;
    int64_t index = i;
    EXPECT_EQ(select_indexed_combination({1, 2, 3, 4}, out, 2, 0, 2, &index), 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_LT(out[0], out[1]);
    pairs.insert(out);
  }
  EXPECT_EQ(pairs.size(), 6u);
  List window;
  int64_t index = 3;
  select_indexed_combination({1, 2, 3, 4, 5}, window, 3, 1, 3, &index);
  EXPECT_EQ(window.size(), 2u);  // ranks 1 and 2 of the three chosen
  int64_t untouched = 7;
  EXPECT_EQ(select_indexed_combination({}, window, 1, 0, 1, &untouched), 1);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(select_indexed_combination({1}, window, 1, 0, 0, &untouched), 0);

  // The positions of unrank_combination match the indexed selection over 0..n-1.
  for (int64_t i = 0; i < 10; ++i) {
    List positions, values;
    int64_t copy = i;
    unrank_combination(i, positions, 3, 5, 0, 3);
    select_indexed_combination({0, 1, 2, 3, 4}, values, 3, 0, 3, &copy);
    EXPECT_EQ(positions, values) << i;
  }

  std::set<List> subsets;
  for (int64_t i = 0; i < 10; ++i) {
    List range{1, 2, 3, 4, 5};
    int64_t digit = i;
    select_indexed_subset_in_place(range.data(), range.data() + range.size(), 2, &digit);
    List front(range.begin(), range.begin() + 2);
    std::sort(front.begin(), front.end());
    subsets.insert(front);
  }
  EXPECT_EQ(subsets.size(), 10u);
}

TEST(Selections, UnrankPermutation) {
  const List expected[] = {{0, 2}, {1, 0}, {2, 0}, {0, 1}, {1, 2}, {2, 1}};
  List scratch;
  for (int64_t index = 0; index < 6; ++index) {
    List out;
    unrank_permutation(index, scratch, out, 3, 2);
    EXPECT_EQ(out, expected[index]) << index;
  }
}

TEST(Selections, FillSeveralOutputs) {
  // Five slots from four elements: one shortage, filled with 0; every element used once.
  List src{1, 2, 3, 4}, a(2), b(3);
  std::vector<List*> outputs{&a, &b};
  EXPECT_EQ(fill_random_permutations(src, outputs), -1);
  EXPECT_EQ(b[2], 0);
  List used{a[0], a[1], b[0], b[1]};
  std::sort(used.begin(), used.end());
  EXPECT_EQ(used, (List{1, 2, 3, 4}));

  List more{1, 2, 3, 4, 5}, c(2);
  std::vector<List*> one{&c};
  EXPECT_EQ(fill_random_combinations(more, one), 3);
  EXPECT_LT(c[0], c[1]);
  EXPECT_EQ(more.size(), 3u);

  // Indexed twins: the digit is the index modulo the radix; index and count are divided by it.
  std::set<List> seen;
  for (int64_t i = 0; i < 10; ++i) {
    List source{1, 2, 3, 4, 5}, d(2);
    std::vector<List*> target{&d};
    int64_t index = i + 10 * 7, count = 10 * 9;
    EXPECT_EQ(fill_indexed_combinations(source, target, &index, &count, 10), 3);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(count, 9);
    EXPECT_LT(d[0], d[1]);
    seen.insert(d);
  }
  EXPECT_EQ(seen.size(), 10u);
  seen.clear();
  for (int64_t i = 0; i < 6; ++i) {
    List source{1, 2, 3}, d(1), e(2);
    std::vector<List*> target{&d, &e};
    int64_t index = i, count = 6;
    EXPECT_EQ(fill_indexed_permutations(source, target, &index, &count, 6), 0);
    seen.insert({d[0], e[0], e[1]});
  }
  EXPECT_EQ(seen.size(), 6u);
  List short_source{1}, f(3);
  std::vector<List*> target{&f};
  EXPECT_EQ(fill_random_combinations(short_source, target), -2);
  EXPECT_EQ(f, (List{1, 0, 0}));
}

TEST(Selections, RandomDrawsAndPositions) {
  List src{1, 2, 3, 4, 5}, out;
  draw_random_elements(src, out, 3);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(std::set<int64_t>(out.begin(), out.end()).size(), 3u);
  EXPECT_EQ(thrown_message([&] { draw_random_elements(src, out, -1); }), "Invalid permutation.");
  EXPECT_EQ(thrown_message([&] { draw_random_elements(src, out, 6); }), "Invalid permutation.");

  List chosen;
  select_random_combination({1, 2, 3, 4, 5, 6}, chosen, 4, 1, 3);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_LT(chosen[0], chosen[1]);

  List positions(3);
  select_random_positions(10, 2, positions);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_LE(positions.back(), 4);
  EXPECT_EQ(thrown_message([&] { select_random_positions(-1, 1, positions); }), "Invalid combination.");
  EXPECT_EQ(thrown_message([&] { select_random_positions(5, 0, positions); }), "Invalid combination.");

  List range{1, 2, 3, 4, 5, 6};
  select_random_subset_in_place(range.data(), range.data() + 6, 6);
  std::sort(range.begin(), range.end());
  EXPECT_EQ(range, (List{1, 2, 3, 4, 5, 6}));
}

TEST(Selections, NextPermutationAndCombination) {
  List vec{1, 2, 3, 4};
  const List expected[] = {{1, 3, 2, 4}, {1, 4, 2, 3}, {2, 3, 1, 4}, {2, 4, 1, 3}, {3, 4, 1, 2}};
  for (const List& next : expected) {
    EXPECT_TRUE(next_combination(vec, 2));
    EXPECT_EQ(vec, next);
  }
  EXPECT_FALSE(next_combination(vec, 2));
  EXPECT_EQ(vec, (List{1, 2, 3, 4}));
  // Equal values: each distinct multiset choice once.
  List repeated{1, 1, 2};
  int steps = 1;
  while (next_combination(repeated, 2)) ++steps;
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(next_combination(vec, 0));
  EXPECT_EQ(thrown_message([&] { next_combination(vec, 5); }), "Invalid combination.");

  // 2-permutations of {1, 2, 3} after a fixed first element: 6 in order.
  List perm{9, 1, 2, 3};
  std::vector<List> seen{{perm[1], perm[2]}};
  while (next_partial_permutation(perm, 2, 1)) seen.push_back({perm[1], perm[2]});
  EXPECT_EQ(seen, (std::vector<List>{{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}}));
  EXPECT_EQ(perm, (List{9, 1, 2, 3}));
  EXPECT_EQ(thrown_message([&] { next_partial_permutation(perm, 4, 1); }), "Invalid permutation.");
}

TEST(Selections, MultiplicitiesAndPermutationTests) {
  EXPECT_EQ(permutation_multiplicity({1, 1, 2}, 3, MESSAGE), 2);
  EXPECT_EQ(permutation_multiplicity({1, 2, 1, 1}, 2, MESSAGE), 3);
  EXPECT_EQ(permutation_multiplicity({1, 2}, 0, MESSAGE), 1);
  EXPECT_EQ(thrown_message([] { permutation_multiplicity({1}, 2, MESSAGE); }), MESSAGE);
  EXPECT_EQ(thrown_message([] { permutation_multiplicity(List(21, 5), 21, MESSAGE); }), "Invalid permutation.");
  EXPECT_EQ(combination_multiplicity({1, 2, 1, 2}, 2, MESSAGE), 4);
  EXPECT_EQ(combination_multiplicity({1, 2, 3}, 3, MESSAGE), 1);
  EXPECT_EQ(thrown_message([] { combination_multiplicity({1}, 2, MESSAGE); }), MESSAGE);

  struct Sign {
    List vec;
    int64_t sign;
  };
  for (const Sign& c : {Sign{{0, 1, 2}, 1}, Sign{{1, 0, 2}, -1}, Sign{{1, 2, 0}, 1}, Sign{{0, 0, 2}, 0},
                        Sign{{0, 3, 1}, 0}, Sign{{}, 1}}) {
    List vec = c.vec;
    EXPECT_EQ(permutation_sign(vec), c.sign);
  }
  for (const auto& [vec, single] : std::vector<std::pair<List, bool>>{
           {{1, 2, 0}, true}, {{1, 0, 2}, false}, {{}, true}, {{0}, true}, {{1, 5, 0}, false}, {{2, 0, 0}, false}}) {
    List copy = vec;
    EXPECT_EQ(is_single_cycle(copy), single);
  }
  EXPECT_FALSE(has_fixed_point({1, 0}));
  EXPECT_TRUE(has_fixed_point({2, 1, 0}));
  EXPECT_FALSE(has_fixed_point({}));
}

}  // namespace
