// Combinatorial counting and the selections built on it.
//
// Counting: falling factorials, binomial coefficients (generalised for a negative n),
// multinomials, Stirling numbers of the second kind and set partitions, Catalan and ballot
// numbers and the pool size of a pool dice set. Every count is exact in signed 64 bits; an
// overflow or an argument outside the domain throws std::runtime_error with the caller's message.
//
// Selections: drawing without replacement, selection sampling, unranking of permutations and
// combinations, filling several outputs, stepping to the next permutation or combination,
// multiplicities and permutation tests. Every random selection has an indexed twin that makes
// the same choices from the exact-mode enumeration index instead of the generator.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// ---- Counting -------------------------------------------------------------------------------

// n (n-1) ... (n-k+1); the message when k < 0, k > n or the product does not fit.
int64_t checked_falling_factorial(int64_t n, int64_t k, std::string_view message);
// The same product of unsigned arguments; 0 when k > n.
int64_t falling_factorial(uint64_t n, uint64_t k, std::string_view message);
int64_t falling_factorial_unsigned(uint64_t n, uint64_t k, std::string_view message);

// C(n, k); the message when k < 0, k > n or the result does not fit.
int64_t checked_combinations(int64_t n, int64_t k, std::string_view message);
// C(n, k) generalised for a negative n: (-1)^k C(|n| + k - 1, k); 0 when k < 0, or n >= 0 and k > n.
int64_t count_combinations(int64_t n, int64_t k, std::string_view message);
// C(n, k) of unsigned arguments; 0 when k > n.
int64_t count_combinations_unsigned(uint64_t n, uint64_t k, std::string_view message);

// The falling factorial of n over the sum of the counts; 0 when n is below the sum.
int64_t count_permutations_of_total(int64_t n, const std::vector<int64_t>& counts, std::string_view message);
// Ways to choose disjoint groups of the given sizes from n items; 0 when n is below their sum.
int64_t multinomial_coefficient(int64_t n, const std::vector<int64_t>& sizes, std::string_view message);
int64_t multinomial_coefficient_unsigned(uint64_t n, const std::vector<uint64_t>& sizes, std::string_view message);

// S(n, k), cached for the run.
int64_t stirling_second_kind(int64_t n, int64_t k, std::string_view message);
// Partitions of n items into at most k blocks, cached for the run.
int64_t count_set_partitions(int64_t n, int64_t k, std::string_view message);
// Completions of a restricted-growth string by n more items that end with exactly k blocks
// when m are used so far (cached for the run; 0 for a negative n or m).
int64_t count_restricted_growth(int64_t n, int64_t k, int64_t m);
// Appends the restricted-growth string (block numbers from 0) of the partition of n items into
// exactly k blocks with the given index in [0, S(n, k)).
void unrank_set_partition(std::vector<int64_t>& out, int64_t n, int64_t k, int64_t index);

// The Catalan number C(k) from the run's table; "Invalid multiplication." beyond C(35).
int64_t catalan_number(uint64_t k);
// The same; "Invalid combination." for k < 0.
int64_t checked_catalan_number(int64_t k);
// Sequences of a up-steps and b down-steps whose partial sums stay positive; C(b - 1) at a = b
// (the unsigned form gives 0 there). "Invalid combination." for b < 0, a < b or overflow.
int64_t ballot_number(int64_t a, int64_t b);
int64_t ballot_number_unsigned(uint64_t a, uint64_t b);

// The pool-size factor of a pool dice set of b dice of a sides.
int64_t pool_dset_size(uint64_t a, uint64_t b);

// ---- Selections -----------------------------------------------------------------------------

// Appends k elements of src drawn without replacement (src is reordered).
// "Invalid permutation." for k < 0 or k above the length of src.
void draw_random_elements(std::vector<int64_t>& src, std::vector<int64_t>& out, int64_t k);
void random_permutation_draw(std::vector<int64_t>& src, std::vector<int64_t>& out, uint64_t k);
void indexed_permutation_draw(std::vector<int64_t>& src, std::vector<int64_t>& out, uint64_t k, int64_t* index);

// Selection sampling of `needed` elements of src in source order; appends the chosen elements
// of rank from .. to - 1 and stops once `to` are chosen.
void select_random_combination(const std::vector<int64_t>& src, std::vector<int64_t>& out, int64_t needed,
                               uint64_t from, uint64_t to);
// Returns the index left over (also stored); 1 for an empty source, 0 for to = 0.
int64_t select_indexed_combination(const std::vector<int64_t>& src, std::vector<int64_t>& out, int64_t needed,
                                   uint64_t from, uint64_t to, int64_t* index);
// Moves k chosen elements of [first, last) to its front.
void select_random_subset_in_place(int64_t* first, int64_t* last, uint64_t k);
void select_indexed_subset_in_place(int64_t* first, int64_t* last, uint64_t k, int64_t* index);
// Fills the (presized) vector with sorted positions chosen from 0 .. count - 1, each divided by
// scale. "Invalid combination." for count < 0 or scale 0.
void select_random_positions(int64_t count, int64_t scale, std::vector<int64_t>& positions);

// Appends the k-permutation of 0 .. n - 1 with the given index.
void unrank_permutation(int64_t index, std::vector<int64_t>& scratch, std::vector<int64_t>& out, uint64_t n,
                        uint64_t k);
// Appends the positions of the chosen elements of rank from .. to - 1 of the k-combination of
// 0 .. n - 1 with the given index.
void unrank_combination(int64_t index, std::vector<int64_t>& out, uint64_t k, uint64_t n, uint64_t from,
                        uint64_t to);

// Fill every slot of every output from src; a slot left when src is exhausted gets 0. Return
// the number of source elements left, or minus the number of slots left empty.
using Output_Vectors = std::span<std::vector<int64_t>* const>;
int64_t fill_random_permutations(std::vector<int64_t>& src, Output_Vectors outputs);
int64_t fill_indexed_permutations(std::vector<int64_t>& src, Output_Vectors outputs, int64_t* index, int64_t* count,
                                  int64_t radix);
int64_t fill_random_combinations(std::vector<int64_t>& src, Output_Vectors outputs);
int64_t fill_indexed_combinations(std::vector<int64_t>& src, Output_Vectors outputs, int64_t* index, int64_t* count,
                                  int64_t radix);

// The next k-permutation of vec[start..] in lexicographic order; false (sorted) after the last.
bool next_partial_permutation(std::vector<int64_t>& vec, uint64_t k, uint64_t start);
// The next k-combination (first k elements chosen, both parts increasing); false after the last,
// with the whole vector increasing again.
bool next_combination(std::vector<int64_t>& vec, uint64_t k);

// Orderings (choices) of the first k elements that look alike.
int64_t permutation_multiplicity(const std::vector<int64_t>& vec, uint64_t k, std::string_view message);
int64_t combination_multiplicity(const std::vector<int64_t>& vec, uint64_t k, std::string_view message);

// +1 or -1, or 0 when vec is not a permutation of 0 .. n - 1 (vec is sorted in place).
int64_t permutation_sign(std::vector<int64_t>& vec);
// Whether vec is one cycle through all positions (vec is overwritten).
bool is_single_cycle(std::vector<int64_t>& vec);
bool has_fixed_point(const std::vector<int64_t>& vec);
