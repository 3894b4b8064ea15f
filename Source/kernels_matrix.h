// Matrix kernels. A matrix is a list in row order; a square one has side floor(sqrt(length)).
// The kernels work in place: elimination overwrites its input, and outputs are resized here.
// Rational kernels fail with the rational arithmetic's messages; a singular matrix is not a
// failure but a false result, which the callers turn into their own message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rational_arithmetic.h"

// Rank of the floor(size / w) × w integer matrix M (entries after the last whole row ignored; 0
// for w = 0), by fraction-free elimination in M. Each eliminated row is divided by the gcd of its
// entries; an entry that still leaves 64 bits fails with the message outermost_use_message gives
// for "Invalid matrix.".
int64_t matrix_rank(std::vector<int64_t>& M, size_t w);

// Gauss-Jordan elimination over exact rationals of a square matrix.
bool is_invertible_matrix(std::vector<Rational>& M);
// out = the inverse when M is invertible; false (out partly reduced) when it is not.
bool invert_rational_matrix(std::vector<Rational>& M, std::vector<Rational>& out);
// Reduces M (r rows of w ≥ r entries) to reduced row echelon form, skipping at most w - r columns
// without a pivot; true when every row gets a pivot. The record form applies every row operation
// to out, which starts as the r × r identity.
bool row_reduce_with_record(size_t r, std::vector<Rational>& M, std::vector<Rational>& out);
bool row_reduce(size_t r, std::vector<Rational>& M);

// Inverse over doubles with partial pivoting among the rows below; false at an exactly zero pivot.
bool invert_real_matrix(std::vector<double>& M, std::vector<double>& out);

// L = lcm of all denominators of R; out (s × s) = numerator · (L / denominator) entry by entry;
// returns L. Either leaving 64 bits fails with the message outermost_use_message gives for
// "Invalid matrix.".
int64_t scale_rational_matrix(const std::vector<Rational>& R, std::vector<int64_t>& out, size_t s);

// out = a × a with A (b × b, b = floor(sqrt(size))) in its top-left block, x on the rest of the
// diagonal and 0 elsewhere; a ≥ b.
void embed_integer_matrix(const std::vector<int64_t>& A, std::vector<int64_t>& out, size_t a, int64_t x);
void embed_real_matrix(const std::vector<double>& A, std::vector<double>& out, size_t a, double x);

// out = s × s: entry (i, j) of A (side a ≥ s) divided by the sum of A's whole row i.
void normalise_matrix_rows(const std::vector<int64_t>& A, size_t a, std::vector<double>& out, size_t s);
// out[i] = v[i] divided by the sum of v.
void normalise_weights(const std::vector<int64_t>& v, std::vector<double>& out);
