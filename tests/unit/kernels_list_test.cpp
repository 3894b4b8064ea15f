// List kernels: modes, unique and sorted tests, counts, groups, sets, runs, cycles, recurrences,
// skip walks, matching removal, pair counts, pairing and tuples, and the window convention.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernels.h"
#include "thrown_message.h"
#include "kernels_list.h"

namespace {

using Values = std::vector<int64_t>;

// Runs a list-producing kernel on a fresh copy of the input over [start, last), after a marker
// element that must stay in front of what the kernel appends.
using Window_Kernel = std::function<void(Values&, Values&, size_t, size_t)>;
// A window kernel from a call over v (the input), o (the output), s (start) and l (last).
#define WINDOW_KERNEL(call)                       \
  [&](Values& v, Values& o, size_t s, size_t l) { \
    (void)v;                                      \
    call;                                         \
  }

Values window_of(const Window_Kernel& kernel, Values input, size_t start, size_t last) {
  Values out{-99};
  kernel(input, out, start, last);
  EXPECT_EQ(out.front(), -99);
  return Values(out.begin() + 1, out.end());
}

TEST(ListKernels, ModesBreakTiesAsWritten) {
  const Values v{3, 1, 1, 3, 2};
  EXPECT_EQ(find_first_mode(v), 0);
  EXPECT_EQ(find_mode_min(v), 1);
  EXPECT_EQ(find_mode_max(v), 0);
  EXPECT_EQ(find_last_mode(v), 3);
  EXPECT_EQ(find_last_mode_min(v), 2);
  EXPECT_EQ(find_last_mode_max(v), 3);
  EXPECT_EQ(count_modes(v), 2);
  // A later, larger or smaller, equally frequent value takes over only in the max and min forms.
  const Values w{2, 7, 7, 2, 9, 9};
  EXPECT_EQ(find_first_mode(w), 0);
  EXPECT_EQ(find_mode_max(w), 4);
  EXPECT_EQ(find_mode_min(w), 0);
  EXPECT_EQ(find_last_mode(w), 5);
  EXPECT_EQ(find_last_mode_min(w), 3);
  for (const Values& tiny : {Values{}, Values{4}}) {
    EXPECT_EQ(find_first_mode(tiny), 0);
    EXPECT_EQ(find_mode_max(tiny), 0);
    EXPECT_EQ(find_last_mode(tiny), 0);
    EXPECT_EQ(find_last_mode_max(tiny), 0);
    EXPECT_EQ(count_modes(tiny), static_cast<int64_t>(tiny.size()));
  }
}

TEST(ListKernels, UniqueSortedAndSignTests) {
  struct Case {
    Values v;
    int64_t mode, median, sorted, rsorted, equal, different, max, min, sign;
  };
  const Case cases[] = {
      {{}, 1, 1, 1, 1, 1, 1, 1, 1, 0},
      {{5}, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {{1, 2}, 0, 0, 1, 0, 0, 1, 1, 1, 1},
      {{1, 1, 2}, 1, 1, -1, 0, 0, 0, 1, 0, 1},
      {{1, 1, 2, 2}, 0, 0, -1, 0, 0, 0, 0, 0, 1},
      {{1, 2, 2, 3}, 1, 1, -1, 0, 0, 0, 1, 1, 1},
      {{1, 2, 3, 4}, 0, 0, 1, 0, 0, 1, 1, 1, 1},
      {{2, 1}, 0, 0, 0, 1, 0, 1, 1, 1, 1},
      {{3, 3, 1}, 1, 1, 0, -1, 0, 0, 0, 1, 1},
      {{0, 0, -4, 9}, 1, 1, 0, 0, 0, 0, 1, 1, -1},
      {{0, 0}, 1, 1, -1, -1, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string name = ::testing::PrintToString(c.v);
    EXPECT_EQ(unique_mode(c.v), c.mode) << name;
    Values copy = c.v;
    EXPECT_EQ(unique_median(copy), c.median) << name;
    EXPECT_EQ(is_sorted_values(c.v), c.sorted) << name;
    EXPECT_EQ(is_rsorted_values(c.v), c.rsorted) << name;
    EXPECT_EQ(all_elements_equal(c.v), c.equal) << name;
    EXPECT_EQ(all_distinct(c.v), c.different) << name;
    copy = c.v;
    EXPECT_EQ(all_different(copy), c.different) << name;
    EXPECT_EQ(unique_max(c.v), c.max) << name;
    EXPECT_EQ(unique_min(c.v), c.min) << name;
    EXPECT_EQ(sign_of_values(c.v), c.sign) << name;
  }
}

TEST(ListKernels, TwoListCounts) {
  const Values a{1, 2}, b{2, 3};
  EXPECT_EQ(sum_lt_count(a, b), 3);
  EXPECT_EQ(sum_le_count(a, b), 4);
  EXPECT_EQ(sum_eq_count(a, b), 1);
  EXPECT_EQ(sum_ne_count(a, b), 3);
  EXPECT_EQ(sum_gt_count(a, b), 0);
  EXPECT_EQ(sum_ge_count(a, b), 1);
  // Lengths beyond one step of four, checked against a plain count.
  Values v, w;
  for (int64_t i = 0; i < 11; ++i) v.push_back(i * 7 % 5);
  for (int64_t i = 0; i < 9; ++i) w.push_back(i * 3 % 4);
  int64_t lt = 0, eq = 0;
  for (const int64_t x : v)
    for (const int64_t y : w) {
      lt += x < y;
      eq += x == y;
    }
  EXPECT_EQ(sum_lt_count(v, w), lt);
  EXPECT_EQ(sum_eq_count(v, w), eq);
  EXPECT_EQ(sum_ge_count(v, w), 99 - lt);
  EXPECT_EQ(sum_ne_count(v, Values{}), 0);

  EXPECT_EQ(lists_intersect(Values{1, 5}, Values{7, 5}), 1);
  EXPECT_EQ(lists_intersect(Values{1, 5}, Values{7}), 0);
  EXPECT_EQ(lists_intersect(Values{}, Values{7}), 0);
  Values x{3, 1, 3, 3}, y{3, 2, 3, 1, 1};
  EXPECT_EQ(overlap_count(x, y), 3);
  Values empty;
  EXPECT_EQ(overlap_count(empty, y), 0);
}

TEST(ListKernels, CountsGroupsSetsAndRunsOverWholeLists) {
  struct Case {
    const char* name;
    Window_Kernel kernel;
    Values input, expected;
  };
  Values scratch{42, 42, 42};  // stale content must not matter
  const Case cases[] = {
      {"counts", WINDOW_KERNEL(append_counts(v, o, s, l)), {4, 2, 4, 4}, {3, 1, 3, 3}},
      {"unique", WINDOW_KERNEL(append_unique(v, o, s, l)), {4, 2, 4, 5}, {0, 1, 0, 1}},
      {"group sizes", WINDOW_KERNEL(append_group_sizes(v, o, s, l)),
       {5, 5, 3, 7, 7, 7}, {1, 1, 1, 0, 0, 0}},
      {"sets", WINDOW_KERNEL(append_sets(v, scratch, o, s, l)),
       {5, 5, 3, 7, 7, 7}, {1, 2, 3, 0, 0, 0}},
      {"sets of a repeated size", WINDOW_KERNEL(append_sets(v, scratch, o, s, l)),
       {9, 8, 8, 9}, {2, 2, 0, 0}},
      {"groups sorted", WINDOW_KERNEL(append_groups_sorted(v, scratch, o, s, l)),
       {3, 1, 3, 2}, {1, 2, 3, 3}},
      {"groups rsorted", WINDOW_KERNEL(append_groups_rsorted(v, scratch, o, s, l)),
       {3, 1, 3, 2}, {3, 3, 2, 1}},
      {"runs", WINDOW_KERNEL(append_runs(v, o, s, l)), {1, 2, 2, 3, 5}, {1, 0, 2, 0, 0}},
      {"runs unsorted with repeats", WINDOW_KERNEL(append_runs(v, o, s, l)),
       {8, 7, 7, 8, 1}, {1, 4, 0, 0, 0}},
      {"separate runs", WINDOW_KERNEL(append_separate_runs(v, o, s, l)),
       {1, 2, 2, 3, 3, 5}, {1, 1, 1, 0, 0, 0}},
      {"separate runs unsorted", WINDOW_KERNEL(append_separate_runs(v, o, s, l)),
       {4, 3, 2, 4}, {1, 0, 1, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(window_of(c.kernel, c.input, 0, c.input.size()), c.expected) << c.name;
}

TEST(ListKernels, EveryWindowIsExactlyThatPartOfTheWholeResult) {
  Values scratch, lengths, numbers;
  const Window_Kernel kernels[] = {
      WINDOW_KERNEL(append_counts(v, o, s, l)),
      WINDOW_KERNEL(append_unique(v, o, s, l)),
      WINDOW_KERNEL(append_group_sizes(v, o, s, l)),
      WINDOW_KERNEL(append_groups_sorted(v, scratch, o, s, l)),
      WINDOW_KERNEL(append_groups_rsorted(v, scratch, o, s, l)),
      WINDOW_KERNEL(append_sets(v, scratch, o, s, l)),
      WINDOW_KERNEL(append_runs(v, o, s, l)),
      WINDOW_KERNEL(append_separate_runs(v, o, s, l)),
      WINDOW_KERNEL(append_cycles(v, o, s, l)),
      WINDOW_KERNEL(append_cycle_lengths(v, o, s, l)),
      WINDOW_KERNEL(append_cycle_numbers(v, lengths, numbers, o, s, l)),
      [](Values& v, Values& o, size_t s, size_t l) {
        Values w{4, 0};
        append_skipped(v, w, o, s, l);
      },
      WINDOW_KERNEL(append_tuples(static_cast<int64_t>(v.size()) * 1000 + 7, v.size(), o, s, l)),
  };
  // A permutation, so that the cycle kernels accept it, with repeated run and group structure
  // visible to the others through its values modulo 3 on a second pass.
  const Values permutation{3, 0, 4, 1, 2, 6, 5, 7};
  Values modulo;
  for (const int64_t x : permutation) modulo.push_back(x % 3);
  for (const Values& input : {permutation, modulo}) {
    for (size_t k = 0; k < std::size(kernels); ++k) {
      if (k >= 8 && k <= 10 && input != permutation) continue;  // cycle kernels
      const Values whole = window_of(kernels[k], input, 0, input.size());
      ASSERT_EQ(whole.size(), input.size()) << "kernel " << k;
      for (size_t start = 0; start <= input.size(); ++start)
        for (size_t last = start; last <= input.size(); ++last)
          EXPECT_EQ(window_of(kernels[k], input, start, last), Values(whole.begin() + start, whole.begin() + last))
              << "kernel " << k << " window " << start << ".." << last;
    }
  }
}

TEST(ListKernels, RunsFailOnOverflow) {
  // 64 distinct consecutive values, each twice: the product of multiplicities is 2^64.
  Values v;
  for (int64_t i = 0; i < 64; ++i) v.insert(v.end(), {i, i});
  Values out;
  EXPECT_EQ(thrown_message([&] { append_runs(v, out, 0, v.size()); }), "Invalid result.");
}

TEST(ListKernels, Cycles) {
  Values p{1, 0, 2};
  EXPECT_EQ(count_cycles(p), 2);
  EXPECT_EQ(p, (Values{1, 0, 2}));  // given back as it was
  Values lengths, numbers;
  EXPECT_EQ(window_of(WINDOW_KERNEL(append_cycle_numbers(v, lengths, numbers, o, s, l)),
                      p, 0, 3),
            (Values{1, 1, 0}));
  // Cycles (0 3 1), (2 4), (5 6), (7): numbered by length, then by smallest element.
  const Values q{3, 0, 4, 1, 2, 6, 5, 7};
  EXPECT_EQ(window_of(WINDOW_KERNEL(append_cycles(v, o, s, l)), q, 0, 8),
            (Values{1, 2, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(window_of(WINDOW_KERNEL(append_cycle_lengths(v, o, s, l)), q, 0, 8),
            (Values{3, 3, 2, 3, 2, 2, 2, 1}));
  EXPECT_EQ(window_of(WINDOW_KERNEL(append_cycle_numbers(v, lengths, numbers, o, s, l)),
                      q, 0, 8),
            (Values{3, 3, 1, 3, 1, 2, 2, 0}));
  Values empty;
  EXPECT_EQ(count_cycles(empty), 0);
  for (Values bad : {Values{1, 1, 0}, Values{0, 3, 1}, Values{-1, 0}, Values{0, 0}}) {
    const std::string name = ::testing::PrintToString(bad);
    EXPECT_EQ(thrown_message([&] { count_cycles(bad); }), "Invalid permutation.");
    Values out;
    Values copy = bad;
    EXPECT_EQ(thrown_message([&] { append_cycles(copy, out, 0, copy.size()); }), "Invalid permutation.");
    copy = bad;
    EXPECT_EQ(thrown_message([&] { append_cycle_lengths(copy, out, 0, copy.size()); }), "Invalid permutation.");
    copy = bad;
    EXPECT_EQ(thrown_message([&] { append_cycle_numbers(copy, lengths, numbers, out, 0, copy.size()); }),
              "Invalid permutation.");
  }
}

TEST(ListKernels, Recurrences) {
  Values terms{1, 1};
  evaluate_recurrence(terms, {1, 1}, 0, 6);
  EXPECT_EQ(terms, (Values{1, 1, 2, 3, 5, 8}));
  evaluate_recurrence(terms, {1, 1}, 0, 6);  // already long enough
  EXPECT_EQ(terms.size(), 6u);
  // The first coefficient multiplies the latest term; the constant is added to every new term.
  Values other{1, 10};
  evaluate_recurrence(other, {2, 0}, 3, 4);
  EXPECT_EQ(other, (Values{1, 10, 23, 49}));
  Values constant_only{7};
  evaluate_recurrence(constant_only, {}, 4, 3);
  EXPECT_EQ(constant_only, (Values{7, 4, 4}));
  Values growing{1};
  EXPECT_EQ(thrown_message([&] { evaluate_recurrence(growing, {3}, 0, 100); }), "Invalid recurrence relation.");
  Values near_top{9223372036854775807};
  EXPECT_EQ(thrown_message([&] { evaluate_recurrence(near_top, {1}, 1, 2); }), "Invalid recurrence relation.");
}

// The values left out are found wherever they stand in the list; a window far out costs no
// more than one near the start; past 64 bits the values wrap.
TEST(ListKernels, SkipSequences) {
  struct Case {
    bool descending;
    Values values;
    size_t start, last;
    Values expected;
  };
  const int64_t most_negative = -9223372036854775807 - 1;
  const Case cases[] = {
      {false, {3, 1}, 0, 5, {0, 2, 4, 5, 6}},
      {false, {3, 1}, 2, 4, {4, 5}},
      {false, {3, 0, 2, 1, 1}, 0, 3, {4, 5, 6}},
      {false, {-1, -7}, 1, 3, {1, 2}},
      {false, {}, 0, 2, {0, 1}},
      {true, {-1, 4}, 0, 4, {0, -2, -3, -4}},
      {true, {most_negative, 0}, 0, 2, {-1, -2}},
      {false, {2, 4}, 9223372036854775805, 9223372036854775807, {9223372036854775807, most_negative}},
      {true, {-3}, 9223372036854775806, 9223372036854775807, {-9223372036854775807}},
      {true, {-3, -1}, 9223372036854775806, 9223372036854775807, {most_negative}},
  };
  for (const Case& c : cases) {
    Values values = c.values;
    Values out{-99};
    append_skip_sequence(c.descending, values, out, c.start, c.last);
    EXPECT_EQ(Values(out.begin() + 1, out.end()), c.expected) << c.start;
  }
}

TEST(ListKernels, SkipWalkAndMatchingRemoval) {
  Values w{2};
  Values out;
  append_skipped({1, 2, 3}, w, out, 0, 5);
  EXPECT_EQ(out, (Values{1, 3, 1, 2, 3}));
  EXPECT_TRUE(w.empty());
  // Every element of w that matches is consumed before the element is emitted again.
  Values w2{5, 5, 9};
  out.clear();
  append_skipped({5, 6}, w2, out, 1, 4);
  EXPECT_EQ(out, (Values{6, 5, 6}));
  EXPECT_EQ(w2, (Values{9}));
  Values w3{1};
  out.clear();
  append_skipped({}, w3, out, 0, 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(thrown_message([&] { append_skipped({}, w3, out, 0, 1); }), "Invalid list length.");

  Values v{1, 2, 2, 3, 1};
  Values m{2, 1, 4};
  remove_matched_elements(v, m);
  EXPECT_EQ(v, (Values{2, 3, 1}));
  EXPECT_EQ(m, (Values{4}));
}

TEST(ListKernels, PairingAndTuples) {
  EXPECT_EQ(pair_value(0, 0), 0);
  EXPECT_EQ(pair_value(1, 0), 1);
  EXPECT_EQ(pair_value(0, 1), 2);
  EXPECT_EQ(window_of([](Values&, Values& o, size_t s, size_t l) { append_pairs(4, o, s, l); }, {0, 0}, 0, 2),
            (Values{1, 1}));
  for (int64_t z = 0; z < 200; ++z) {
    Values pair;
    append_pairs(z, pair, 0, 2);
    EXPECT_EQ(pair_value(pair[0], pair[1]), z);
  }
  EXPECT_EQ(thrown_message([] { pair_value(-1, 0); }), "Invalid pair.");
  EXPECT_EQ(thrown_message([] { pair_value(4294967296, 0); }), "Invalid triangle.");
  EXPECT_EQ(thrown_message([] { pair_value(9223372036854775807, 1); }), "Invalid addition.");
  Values out;
  EXPECT_EQ(thrown_message([&] { append_pairs(-1, out, 0, 2); }), "Invalid pair.");

  EXPECT_EQ(tuple_value({}), 0);
  EXPECT_EQ(tuple_value({7}), 7);
  EXPECT_EQ(tuple_value({1, 2, 3}), pair_value(pair_value(1, 2), 3));
  EXPECT_EQ(thrown_message([] { tuple_value({1, -2}); }), "Invalid tuple.");
  // A tuple of a million elements is computed without recursion.
  EXPECT_EQ(tuple_value(Values(1000000, 0)), 0);
  Values zeros;
  append_tuples(0, 1000000, zeros, 0, 1000000);
  EXPECT_EQ(zeros, Values(1000000, 0));

  for (const Values& tuple : {Values{5}, Values{1, 2}, Values{1, 2, 3}, Values{4, 0, 2, 1}}) {
    Values back;
    append_tuples(tuple_value(tuple), tuple.size(), back, 0, tuple.size());
    EXPECT_EQ(back, tuple);
  }
  EXPECT_EQ(thrown_message([&] { append_tuples(-1, 2, out, 0, 2); }), "Invalid tuple.");
}

}  // namespace
