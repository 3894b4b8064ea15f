// Kernels shared by the list built-ins: statistics of one list (modes, unique extremes and
// medians, sortedness, signs, equality), per-element counts, groups, sets and runs, cycles of
// permutations, linear recurrences, skip walks and matching removal, counts over the pairs of two
// lists, and the pairing function with its inverse.
//
// The input vectors belong to the caller, which evaluates into them before each call. The kernels
// documented as sorting or removing change their input; the others leave it as it was.
//
// List-producing kernels take a window [start, last) of their whole result w and append exactly
// w[start] .. w[last - 1] to out, after what out already holds; the whole length of w is fixed by
// the caller (usually the input's length) and last never exceeds it. Permutations are 0-based.
// Failures are std::runtime_error; out keeps what was appended before one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Int_List = std::vector<int64_t>;

// ---- One value from one list ----

int64_t unique_max(const Int_List& v);  // 1 when the largest occurs once (or fewer than 2 elements)
int64_t unique_min(const Int_List& v);
// 1 for an odd length (the empty list included) or equal middle elements; reorders v partially.
int64_t unique_median(Int_List& v);
int64_t count_modes(const Int_List& v);  // occurrences of the most frequent value
int64_t unique_mode(const Int_List& v);
// Positions of modes: first occurrence (first / largest / smallest of the most frequent values)
// and last occurrence; 0 for an empty list.
int64_t find_first_mode(const Int_List& v);
int64_t find_mode_max(const Int_List& v);
int64_t find_mode_min(const Int_List& v);
int64_t find_last_mode(const Int_List& v);
int64_t find_last_mode_max(const Int_List& v);
int64_t find_last_mode_min(const Int_List& v);
// 1 strictly ordered (or fewer than 2 elements), -1 ordered with equal neighbours, 0 otherwise.
int64_t is_sorted_values(const Int_List& v);
int64_t is_rsorted_values(const Int_List& v);
int64_t all_elements_equal(const Int_List& v);
int64_t all_different(Int_List& v);        // sorts v
int64_t all_distinct(const Int_List& v);   // the same answer without reordering
int64_t sign_of_values(const Int_List& v);  // sign of the first non-zero element, else 0

// ---- Two lists ----

int64_t lists_intersect(const Int_List& v, const Int_List& w);
int64_t overlap_count(Int_List& v, Int_List& w);  // multiset intersection size; sorts both
// Number of pairs (i, j) with v[i] op w[j].
int64_t sum_eq_count(const Int_List& v, const Int_List& w);
int64_t sum_ne_count(const Int_List& v, const Int_List& w);
int64_t sum_lt_count(const Int_List& v, const Int_List& w);
int64_t sum_le_count(const Int_List& v, const Int_List& w);
int64_t sum_gt_count(const Int_List& v, const Int_List& w);
int64_t sum_ge_count(const Int_List& v, const Int_List& w);

// ---- Per-element counts, groups, sets and runs (results of v's length) ----

void append_counts(const Int_List& v, Int_List& out, size_t start, size_t last);
void append_unique(const Int_List& v, Int_List& out, size_t start, size_t last);
void append_group_sizes(Int_List& v, Int_List& out, size_t start, size_t last);  // sorts v
// v ordered by ascending (descending) number of occurrences, ties by value; v is kept.
void append_groups_sorted(const Int_List& v, Int_List& scratch, Int_List& out, size_t start, size_t last);
void append_groups_rsorted(const Int_List& v, Int_List& scratch, Int_List& out, size_t start, size_t last);
void append_sets(Int_List& v, Int_List& scratch, Int_List& out, size_t start, size_t last);  // sorts v
void append_runs(Int_List& v, Int_List& out, size_t start, size_t last);  // sorts v; "Invalid result."
// Sorts v and uses it as working store (it grows by the number of distinct values).
void append_separate_runs(Int_List& v, Int_List& out, size_t start, size_t last);

// ---- Cycles of a permutation ("Invalid permutation." for anything else) ----
// p is marked while a kernel runs and is as it was when the kernel returns without failing.

int64_t count_cycles(Int_List& p);
void append_cycles(Int_List& p, Int_List& out, size_t start, size_t last);
void append_cycle_lengths(Int_List& p, Int_List& out, size_t start, size_t last);
void append_cycle_numbers(Int_List& p, Int_List& lengths, Int_List& numbers, Int_List& out, size_t start,
                          size_t last);

// ---- Recurrences, skip walks, matching ----

// Extends terms, which ends with the starting terms (at least as many as coefficients), until it
// holds last terms: next = constant + q[0]·t[-1] + ... + q[k-1]·t[-k]. "Invalid recurrence relation."
void evaluate_recurrence(Int_List& terms, const Int_List& coefficients, int64_t constant, size_t last);
// The first last elements emitted by the skip walk of v against w; w loses the skipped elements.
// An empty v with last > 0 fails with "Invalid list length.".
void append_skipped(const Int_List& v, Int_List& w, Int_List& out, size_t start, size_t last);
// The integers 0, 1, 2, ... (0, -1, -2, ... when descending) that are not among values, at the
// positions [start, last); values is used as working store. Beyond 64 bits the values wrap.
void append_skip_sequence(bool descending, Int_List& values, Int_List& out, size_t start, size_t last);
// Removes each element of v that matches an element of w, and that element of w.
void remove_matched_elements(Int_List& v, Int_List& w);

// ---- Pairing ----

int64_t pair_value(int64_t a, int64_t b);  // T(a + b) + b
int64_t tuple_value(const Int_List& v);
void append_pairs(int64_t z, Int_List& out, size_t start, size_t last);  // {x, y} of z
// The m-tuple whose tuple_value is z.
void append_tuples(int64_t z, size_t m, Int_List& out, size_t start, size_t last);
