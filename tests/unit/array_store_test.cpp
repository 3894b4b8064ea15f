// The array store: sizes, lists out of the array, positions, values, rotations, random
// rearrangements with fixed draws, convolutions, the map view and the state block.
#include "array_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>

#include "options.h"
#include "random_numbers.h"
#include "storage.h"
#include "thrown_message.h"

namespace {

using List = std::vector<int64_t>;

class Array_Store : public ::testing::Test {
 protected:
  void SetUp() override { clear_stores(); }
  void TearDown() override {
    clear_stores();
    Parameters::qnoreset = false;
    Parameters::reset_array = true;
  }
  static void set(const List& list) { array_store_.assign(list.begin(), list.end()); }
  static List now() { return List(array_store_.begin(), array_store_.end()); }
};

int64_t draw_first(int64_t) { return 0; }
int64_t draw_last(int64_t n) { return n - 1; }

constexpr int64_t big = 1000000000000000000;  // 10^18

TEST_F(Array_Store, ResizesAtEitherEnd) {
  set({1, 2, 3});
  EXPECT_EQ(queue_resize_front(5, 9), 5);
  EXPECT_EQ(now(), (List{9, 9, 1, 2, 3}));
  queue_resize_front(1, 9);
  EXPECT_EQ(now(), (List{3}));
  queue_resize_back(3, 4);
  EXPECT_EQ(now(), (List{3, 4, 4}));
  queue_map_clear(1, 0);
  EXPECT_EQ(now(), (List{3}));
  EXPECT_EQ(thrown_message([] { queue_resize_back(-1, 0); }), "Invalid number.");
  // A size the machine cannot hold fails and leaves the array as it was. AddressSanitizer stops
  // the program on such an allocation instead of failing it, so the check runs without it.
#ifndef __SANITIZE_ADDRESS__
  EXPECT_EQ(thrown_message([] { queue_resize_front(big, 0); }), "Invalid array length.");
  EXPECT_EQ(thrown_message([] { queue_resize_back(big, 0); }), "Invalid array length.");
#endif
  EXPECT_EQ(now(), (List{3}));
}

TEST_F(Array_Store, HeadsAndTailsPadWithZeros) {
  set({1, 2});
  struct Case {
    void (*take)(int64_t, size_t, size_t, List&);
    size_t from, to;
    List expected;
  };
  const Case cases[] = {{queue_head, 0, 5, {1, 2, 0, 0, 0}}, {queue_tail, 0, 5, {0, 0, 0, 1, 2}},
                        {queue_head, 3, 5, {0, 0}},          {queue_tail, 3, 5, {1, 2}},
                        {queue_tail, 0, 2, {0, 0}}};
  for (const Case& c : cases) {
    List out{7};
    c.take(5, c.from, c.to, out);
    List expected{7};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(out, expected) << c.from << ".." << c.to;
  }
  set({1, 2, 3, 4});
  List out;
  queue_tail(2, 0, 2, out);
  EXPECT_EQ(out, (List{3, 4}));
}

TEST_F(Array_Store, PopsListsFromEitherEnd) {
  set({1, 2, 3, 4});
  List out;
  queue_pop_front_list(1, out);
  queue_pop_back_list(2, out);
  EXPECT_EQ(out, (List{1, 3, 4}));
  EXPECT_EQ(now(), (List{2}));
  EXPECT_EQ(thrown_message([&] { queue_pop_back_list(2, out); }), "Invalid array length.");
  EXPECT_EQ(now(), (List{2}));
}

TEST_F(Array_Store, WorksByPosition) {
  set({1, 2, 3});
  EXPECT_EQ(queue_swap(-1, 0), 1);
  EXPECT_EQ(now(), (List{3, 2, 1}));
  EXPECT_EQ(queue_swap(4, 1), 0);
  EXPECT_EQ(queue_insert(-1, 8), 3);
  EXPECT_EQ(now(), (List{3, 2, 1, 8}));
  EXPECT_EQ(queue_remove(-1), 8);
  // As an unsigned number -1 is 2^64 - 1, which is 3 modulo 4.
  EXPECT_EQ(queue_random_push(-1, 6), 3);
  EXPECT_EQ(queue_random_pop(-1), 6);  // 2^64 - 1 modulo 4
  queue_insert_list(1, {5, 6});
  EXPECT_EQ(now(), (List{3, 5, 6, 2, 1}));
  EXPECT_EQ(thrown_message([] { queue_insert_list(6, {1}); }), "Invalid array length.");
  EXPECT_EQ(thrown_message([] { queue_insert_list(-1, {1}); }), "Invalid array length.");
  set({});
  for (auto call : {+[] { queue_swap(0, 0); }, +[] { queue_remove(0); }, +[] { queue_random_pop(0); },
                    +[] { queue_select(); }, +[] { queue_distribute(); }})
    EXPECT_EQ(thrown_message(call), "Invalid array length.");
  EXPECT_EQ(queue_insert(5, 4), 0);
}

TEST_F(Array_Store, WorksByValue) {
  set({1, 3, 5});
  EXPECT_EQ(queue_sort_insert(3), 0);
  EXPECT_EQ(now(), (List{1, 3, 5}));
  EXPECT_EQ(queue_sort_insert(4), 1);
  EXPECT_EQ(now(), (List{1, 3, 4, 5}));
  set({5, 3, 3, 1});
  EXPECT_EQ(queue_rsort_insert(3), 0);
  EXPECT_EQ(queue_rsort_insert(4), 1);
  EXPECT_EQ(queue_rsort_remove(3), 2);
  EXPECT_EQ(now(), (List{5, 4, 1}));
  set({1, 2, 2, 2, 3});
  EXPECT_EQ(queue_sort_remove(2), 3);
  EXPECT_EQ(queue_sort_remove(2), 0);
  set({1, 1, 2, 1, 3, 3});
  EXPECT_EQ(queue_unique(), 2);
  EXPECT_EQ(now(), (List{1, 2, 1, 3}));
  EXPECT_EQ(queue_remove_back(1), 1);
  EXPECT_EQ(now(), (List{1, 2, 3}));
  EXPECT_EQ(queue_remove_front(9), 0);
  set({4, 1, 4, 2, 4});
  EXPECT_EQ(queue_erase_all(4), 3);
  set({4, 1, 4, 2, 5});
  EXPECT_EQ(queue_erase_list({5, 4}), 3);
  EXPECT_EQ(now(), (List{1, 2}));
}

TEST_F(Array_Store, Rotates) {
  set({1, 2, 3});
  EXPECT_EQ(queue_rotate(-1), 2);
  EXPECT_EQ(now(), (List{3, 1, 2}));
  set({1, 2, 3, 4, 5});
  EXPECT_EQ(queue_rotate_front(3, 1), 1);
  EXPECT_EQ(now(), (List{2, 3, 1, 4, 5}));
  EXPECT_EQ(queue_rotate_back(9, 2), 2);  // the count is clamped to the size
  EXPECT_EQ(now(), (List{1, 4, 5, 2, 3}));
  EXPECT_EQ(queue_rotate_back(0, 2), 0);
  set({});
  EXPECT_EQ(queue_rotate(5), 0);
}

TEST_F(Array_Store, RearrangesWithTheGivenDraws) {
  set({1, 2, 3, 4, 5});
  queue_shuffle(draw_first);
  EXPECT_EQ(now(), (List{1, 2, 3, 4, 5}));
  queue_shuffle(draw_last);  // each position swaps with the last
  EXPECT_EQ(now(), (List{5, 1, 2, 3, 4}));
  set({1, 2, 3, 4, 5});
  queue_cycle(draw_first);
  EXPECT_EQ(now(), (List{2, 3, 4, 5, 1}));
  set({1, 2, 3, 4, 5});
  EXPECT_EQ(queue_shuffle_back(2, draw_last), 2);
  EXPECT_EQ(now(), (List{1, 2, 3, 5, 4}));
  set({1, 2, 3, 4, 5});
  EXPECT_EQ(queue_permut_front(2, draw_last), 2);
  EXPECT_EQ(now(), (List{5, 1, 3, 4, 2}));
  set({1, 2, 3, 4, 5});
  EXPECT_EQ(queue_permut_back(2, draw_first), 2);
  EXPECT_EQ(now(), (List{4, 2, 3, 5, 1}));
  set({1, 2, 3, 4, 5});
  EXPECT_EQ(queue_combin_front(2, draw_last), 2);  // picks the last two, kept in order
  EXPECT_EQ(List(array_store_.begin(), array_store_.begin() + 2), (List{4, 5}));
  set({1, 2, 3, 4, 5});
  EXPECT_EQ(queue_combin_back(2, draw_last), 2);
  EXPECT_EQ(List(array_store_.end() - 2, array_store_.end()), (List{1, 2}));
  EXPECT_EQ(queue_combin_front(9, draw_first), 5);
}

TEST_F(Array_Store, DerangesAndDistributes) {
  set({7});
  EXPECT_EQ(thrown_message([] { queue_derange(); }), "Invalid permutation.");
  EXPECT_EQ(now(), (List{7}));
  set({});
  queue_derange();
  EXPECT_TRUE(array_store_.empty());
  for (int round = 0; round < 20; ++round) {
    set({0, 1, 2, 3, 4});
    queue_derange();
    for (size_t p = 0; p < 5; ++p) EXPECT_NE(array_store_[p], static_cast<int64_t>(p));
    set({0, 3, 0});
    EXPECT_EQ(queue_distribute(), 1);
    EXPECT_LT(queue_select(), 4);
  }
  for (const List& bad : {List{-1, 2}, List{0, 0}, List{std::numeric_limits<int64_t>::max(), 1}}) {
    set(bad);
    EXPECT_EQ(queue_is_distribution(), bad.back() == 1 && bad[0] > 0);
    EXPECT_EQ(thrown_message([] { queue_distribute(); }), "Invalid distribution.");
  }
}

TEST_F(Array_Store, Convolves) {
  set({1, 1});
  EXPECT_EQ(queue_convolve({1, 1}), 3);
  EXPECT_EQ(now(), (List{1, 2, 1}));
  EXPECT_EQ(queue_convolve({}), 2);
  EXPECT_EQ(now(), (List{0, 0}));
  set({1, 1});
  EXPECT_EQ(queue_multi_conv(3), 4);
  EXPECT_EQ(now(), (List{1, 3, 3, 1}));
  EXPECT_EQ(queue_multi_conv(0), 1);
  EXPECT_EQ(now(), (List{1}));
  set({0, 1});
  EXPECT_EQ(thrown_message([] { queue_multi_conv(-1); }), "Invalid number.");
#ifndef __SANITIZE_ADDRESS__
  EXPECT_EQ(thrown_message([] { queue_multi_conv(big); }), "Invalid array length.");
#endif
  EXPECT_EQ(now(), (List{0, 1}));
  // Products that leave 64 bits wrap instead of overflowing.
  set({std::numeric_limits<int64_t>::max()});
  queue_convolve({2});
  EXPECT_EQ(now(), (List{-2}));
  set({});
  EXPECT_EQ(queue_convolve({1, 2}), 0);
  EXPECT_EQ(queue_multi_conv(2), 0);
}

TEST_F(Array_Store, ReadsTheArrayAsAMap) {
  set({1, 5, 3, 0, 7});
  EXPECT_EQ(queue_map_size(false), 2);
  EXPECT_EQ(queue_map_size(true), 1);
  EXPECT_EQ(queue_map_first(true), 1);
  EXPECT_EQ(queue_map_last(false), 3);
  EXPECT_EQ(queue_map_last(true), 1);
  EXPECT_EQ(queue_map_total(), 5);
  EXPECT_EQ(queue_map_get(3), 0);
  EXPECT_EQ(queue_map_get(1), 5);
  EXPECT_EQ(queue_map_tidy(), 1);
  EXPECT_EQ(now(), (List{1, 5, 7}));
  EXPECT_EQ(queue_map_get_extra(), 7);
  queue_map_set_extra(8);
  EXPECT_EQ(now(), (List{1, 5, 8}));
  queue_map_clear(0, 0);
  EXPECT_EQ(queue_map_empty(false), 1);
  EXPECT_EQ(queue_map_first(false), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(queue_map_last(false), -std::numeric_limits<int64_t>::max());
  EXPECT_EQ(thrown_message([] { queue_map_get_extra(); }), "Invalid array.");
  queue_map_set_extra(4);
  EXPECT_EQ(now(), (List{4}));
}

TEST_F(Array_Store, InsertsIntoTheMapInKeyOrder) {
  set({1, 5});
  EXPECT_EQ(queue_map_incr(2), 1);
  EXPECT_EQ(now(), (List{1, 5, 2, 1}));
  set({1, 5});
  EXPECT_EQ(queue_map_incr(0), 1);
  EXPECT_EQ(now(), (List{0, 1, 1, 5}));
  set({1, 10, 3, 30, 5, 50, 9});
  EXPECT_EQ(queue_map_decr(4), -1);
  EXPECT_EQ(queue_map_incr(5), 51);
  EXPECT_EQ(queue_map_insert(2, 20), 1);
  EXPECT_EQ(queue_map_insert(2, 21), 0);
  EXPECT_EQ(queue_map_get_set(6), 0);
  EXPECT_EQ(queue_map_set(0, 7), 7);
  EXPECT_EQ(now(), (List{0, 7, 1, 10, 2, 21, 3, 30, 4, -1, 5, 51, 6, 0, 9}));
  EXPECT_EQ(queue_map_verify(false), 1);
  EXPECT_EQ(queue_map_verify(true), 0);  // a negative value
  EXPECT_EQ(queue_map_remove(4), -1);
  EXPECT_EQ(queue_map_remove(4), 0);
  EXPECT_EQ(queue_map_variable(3, 3), 30);
  EXPECT_EQ(integer_variables_[3], 7);
  EXPECT_EQ(queue_map_variable(3, 8), 0);
  EXPECT_EQ(integer_variables_[3], 13);
  EXPECT_EQ(queue_map_verify(true), 1);
  set({std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()});
  EXPECT_EQ(queue_map_incr(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::min());
}

TEST_F(Array_Store, DrawsFromTheMap) {
  set({1, -2, 2, 5});
  EXPECT_EQ(thrown_message([] { queue_map_distribute(draw_first); }), "Invalid array.");
  set({2, 1, 1, 5});  // keys out of order
  EXPECT_EQ(thrown_message([] { queue_map_distribute(draw_first); }), "Invalid array.");
  set({1, std::numeric_limits<int64_t>::max(), 2, 1});
  EXPECT_EQ(thrown_message([] { queue_map_distribute(draw_first); }), "Invalid array.");
  set({1, 0, 4, 2, 6, 3, 9});
  EXPECT_EQ(queue_map_distribute(draw_first), 4);
  EXPECT_EQ(queue_map_distribute(draw_last), 6);
  set({1});
  EXPECT_EQ(queue_map_verify(true), 0);
}

TEST_F(Array_Store, DefinesResetsAndKeepsItsStateBlock) {
  define_array({1, 2});
  EXPECT_TRUE(array_referenced);
  EXPECT_EQ(thrown_message([] { define_array({3}); }), "Invalid array.");
  queue_resize_back(3, 9);
  reset_stores();
  EXPECT_EQ(now(), (List{1, 2}));
  queue_resize_back(3, 9);
  for (bool qnoreset : {false, true}) {
    Parameters::qnoreset = qnoreset;
    std::stringstream file;
    write_array_state(file);
    clear_array();
    read_array_state(file);
    EXPECT_TRUE(array_referenced);
    EXPECT_EQ(now(), qnoreset ? (List{1, 2, 9}) : (List{1, 2}));
    EXPECT_EQ(array_initial_, now());
    if (!qnoreset) queue_resize_back(3, 9);
  }
  std::stringstream unused;
  clear_array();
  write_array_state(unused);
  EXPECT_EQ(unused.str(), "0\n");
  for (const char* bad : {"1\n-1\n", "1\n2\n5\n"}) {
    std::stringstream file(bad);
    clear_array();
    EXPECT_THROW(read_array_state(file), std::logic_error) << bad;
    EXPECT_TRUE(array_store_.empty());
  }
  std::stringstream file("1\n1\n5\n");
  set({4});
  EXPECT_EQ(thrown_message([&] { read_array_state(file); }), "Invalid array.");
}

}  // namespace
