// The array: one double-ended sequence of 64-bit integers that lives for the whole run, its
// initial copy (restored before each evaluation unless a no-reset option is given) and the
// in-use flag; and every operation the array functions perform on it. A failing operation
// throws std::runtime_error and leaves the array unchanged.
//
// The map operations read the array as pairs (key, value) at positions (0, 1), (2, 3), ...; an
// odd size leaves a last "extra" value outside every pair.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <vector>

inline std::deque<int64_t> array_store_;
inline std::vector<int64_t> array_initial_;
// Set when the array is defined or a node refers to it; never cleared during a run.
inline bool array_referenced = false;

// A random integer in [0, n): the selected generator in simulation, the pool's draw in pool forms.
using Array_Draw = int64_t (*)(int64_t);
int64_t array_random_below(int64_t n);

// ---- Definition and size ----
void define_array(const std::vector<int64_t>& list);
int64_t queue_resize_front(int64_t n, int64_t value);
int64_t queue_resize_back(int64_t n, int64_t value);
int64_t queue_map_clear(int64_t n, int64_t value);

// ---- Lists out of the array: positions [from, to) of the list of length n ----
void queue_head(int64_t n, size_t from, size_t to, std::vector<int64_t>& out);
void queue_tail(int64_t n, size_t from, size_t to, std::vector<int64_t>& out);
void queue_pop_front_list(int64_t n, std::vector<int64_t>& out);
void queue_pop_back_list(int64_t n, std::vector<int64_t>& out);

// ---- By position ----
int64_t queue_swap(int64_t i, int64_t j);
int64_t queue_remove(int64_t i);
int64_t queue_random_pop(int64_t i);
int64_t queue_insert(int64_t i, int64_t value);
int64_t queue_random_push(int64_t i, int64_t value);
void queue_insert_list(int64_t p, const std::vector<int64_t>& list);

// ---- By value ----
int64_t queue_unique();
int64_t queue_sort_insert(int64_t v);
int64_t queue_rsort_insert(int64_t v);
int64_t queue_sort_remove(int64_t v);
int64_t queue_rsort_remove(int64_t v);
int64_t queue_remove_front(int64_t v);
int64_t queue_remove_back(int64_t v);
int64_t queue_erase_all(int64_t v);
int64_t queue_erase_list(const std::vector<int64_t>& list);

// ---- Rotations (left: the element at r becomes the first) ----
int64_t queue_rotate(int64_t a);
int64_t queue_rotate_front(int64_t n, int64_t a);
int64_t queue_rotate_back(int64_t n, int64_t a);

// ---- Random ----
int64_t queue_select();
int64_t queue_distribute();
int64_t queue_is_distribution();
void queue_shuffle(Array_Draw f);
int64_t queue_shuffle_front(int64_t n, Array_Draw f);
int64_t queue_shuffle_back(int64_t n, Array_Draw f);
void queue_derange();
void queue_cycle(Array_Draw f);
int64_t queue_permut_front(int64_t n, Array_Draw f);
int64_t queue_permut_back(int64_t n, Array_Draw f);
int64_t queue_combin_front(int64_t n, Array_Draw f);
int64_t queue_combin_back(int64_t n, Array_Draw f);

// ---- Convolution ----
int64_t queue_convolve(const std::vector<int64_t>& list);
int64_t queue_multi_conv(int64_t a);

// ---- The array as a map ----
int64_t queue_map_verify(bool distribution);
int64_t queue_map_empty(bool nonzero);
int64_t queue_map_size(bool nonzero);
int64_t queue_map_total();
int64_t queue_map_first(bool nonzero);
int64_t queue_map_last(bool nonzero);
int64_t queue_map_get(int64_t k);
int64_t queue_map_get_set(int64_t k);
int64_t queue_map_set(int64_t k, int64_t v);
int64_t queue_map_insert(int64_t k, int64_t v);
int64_t queue_map_remove(int64_t k);
int64_t queue_map_variable(uint64_t i, int64_t k);
int64_t queue_map_incr(int64_t k);
int64_t queue_map_decr(int64_t k);
int64_t queue_map_tidy();
int64_t queue_map_distribute(Array_Draw f);
int64_t queue_map_get_extra();
void queue_map_set_extra(int64_t v);

// ---- Run support ----
void restore_array();
void save_array();
void clear_array();
// The state block: the flag, then when set the initial array and the array.
void write_array_state(std::ostream& out);
void read_array_state(std::istream& in);
