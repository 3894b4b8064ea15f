// Kernels over distributions, lists of whole-number weights where entry k belongs to the value k:
// the distributions of the product, minimum and maximum of two independent values, the n-fold
// convolution (sum of n values) and its cyclic form (sum modulo the length); and the weight-list
// test, the faces of the average dice and the operation count of a multi-operation.
//
// List-producing kernels append the window [start, last) of their whole result to out. Sums and
// products are computed modulo 2^64 (exact whenever the true entry fits in 64 bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// 1 when v is not empty, no entry is negative and one is positive.
int64_t is_valid_weights(const std::vector<int64_t>& v);

// u[k] = sum of v[i]·w[j] over i·j = k.
void product_distribution(const std::vector<int64_t>& v, const std::vector<int64_t>& w, std::vector<int64_t>& out,
                          size_t start, size_t last);
// u[k] = sum of v[i]·w[j] over min(i, j) = k; min(|v|, |w|) entries.
void min_distribution(const std::vector<int64_t>& v, const std::vector<int64_t>& w, std::vector<int64_t>& out,
                      size_t start, size_t last);
// u[k] = sum of v[i]·w[j] over max(i, j) = k; max(|v|, |w|) entries.
void max_distribution(const std::vector<int64_t>& v, const std::vector<int64_t>& w, std::vector<int64_t>& out,
                      size_t start, size_t last);

// The n-fold convolution of v (n ≥ 0), n(|v| - 1) + 1 entries; an empty v gives nothing. v is the
// working store: the powers of v are appended after the input, and the caller empties it before
// the next call. "Invalid addition." or "Invalid distribution." when the weight total or its n-th
// power does not fit.
void convolve_distributions(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out, size_t start, size_t last);
// The whole convolution; returns its length.
size_t convolve_distribution_full(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out);
// The same with indices added modulo |v|; |v| entries.
void cyclic_convolve_distributions(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out, size_t start,
                                   size_t last);
// "Invalid number." for n < 0, else the cyclic convolution.
void multi_cyclic_convolve(int64_t n, std::vector<int64_t>& v, std::vector<int64_t>& out, size_t start, size_t last);

// floor(log2 n) + (one bits of n) - 1 for n ≥ 2, 0 below; "Invalid number." for n < 0.
int64_t number_multi_kernel(int64_t n);

// The faces of an |n|-faced average die in ascending order: mode 1 (da) totals those of an ordinary
// die, mode 0 (daz) starts one lower, mode -1 (das) is symmetric around 0 without a face 0 for an
// even count. A negative n negates every face of modes 1 and 0. More faces than a list can hold
// fail with "Invalid list length.".
std::vector<int64_t> average_die_faces(int64_t n, int mode);
