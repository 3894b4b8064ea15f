// Random variates: uniform, Gaussian, Bernoulli, binomial, hypergeometric, Poisson, geometric
// and negative-exponential values, symmetric die faces and derangements, with the largest
// values the real variates can take.
//
// Variates over a real parameter draw from the selected generator. Variates over an integer
// ratio take a draw-below function (a uniform integer in [0, |n|) carrying the sign of n):
// simulation passes the selected generator's signed draw, the random-number pool its own, so
// one algorithm serves both. Bad parameters throw std::runtime_error "Invalid distribution.".
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <vector>

#include "combinations.h"

using Draw_Below = int64_t (*)(int64_t);

// ---- Real variates --------------------------------------------------------------------------

// A uniform real in [2^-52, 1 - 2^-52] from two draws, repeated until it lies there.
double random_uniform_open();
// The largest value random_uniform_open can give (0.9999999999999998).
double uniform_real_max();
// A standard normal deviate by the polar method; every second call returns the kept spare.
double gaussian_deviate();
// The largest magnitude gaussian_deviate can give (8.44950647065699).
double gaussian_bound();
// The spare's section of the state file: its flag, then its value when the flag is set.
void write_gaussian_spare(std::ostream& out);
void read_gaussian_spare(std::istream& in);
// The spare as a flag and a value (tests and state checks).
bool gaussian_spare_waiting();
void set_gaussian_spare(bool waiting, double value);

bool random_bernoulli_real(double p);
int64_t random_binomial_real(int64_t n, double p);
int64_t random_poisson(double mean);
int64_t random_poisson_ratio(int64_t a, int64_t b);
// No Poisson variate of the mean exceeds these in magnitude.
int64_t poisson_max(double mean);
int64_t poisson_max_ratio(int64_t a, int64_t b);
int64_t random_geometric_real(double p);
// Failures before the first success of probability a/b, from the selected generator.
int64_t random_geometric(int64_t a, int64_t b);
double negative_exponential_deviate();
double negative_exponential_max();

// ---- Integer-ratio variates -----------------------------------------------------------------

bool random_bernoulli(int64_t a, int64_t b, Draw_Below draw);
// Successes in |n| trials of probability a/b, with the sign of n.
int64_t random_binomial(int64_t n, int64_t a, int64_t b, Draw_Below draw);
uint64_t random_binomial_unsigned(uint64_t count, uint64_t a, uint64_t b, Draw_Below draw);
// Marked items among k drawn without replacement from n items of which m are marked.
int64_t random_hypergeometric(int64_t k, int64_t m, int64_t n, Draw_Below draw);

// The weights C(m, v) C(n - m, k - v) for v = lo .. hi, their total and greatest common divisor.
struct Hypergeometric_Table {
  int64_t lo = 0;
  int64_t hi = 0;
  int64_t total = 0;
  int64_t divisor = 0;
};
// "Invalid combination." when k or m exceeds n or a weight or the total does not fit.
Hypergeometric_Table hypergeometric_table(uint64_t k, uint64_t m, uint64_t n, std::vector<int64_t>& weights);
// The number of equally likely pool outcomes: total / divisor ("Invalid combination." for a
// negative argument too).
int64_t hypergeometric_total(int64_t k, int64_t m, int64_t n);
int64_t random_hypergeometric_by_table(uint64_t k, uint64_t m, uint64_t n, std::vector<int64_t>& weights,
                                       Draw_Below draw);

// ---- Symmetric dice and derangements ------------------------------------------------------

// The face of a symmetric die of n sides for a roll r in [0, |n|) (signed or not): an odd n gives
// -n/2 .. n/2, an even n -n/2 .. -1 and 1 .. n/2.
inline int64_t symmetric_die_value(int64_t n, int64_t r) {
  if (n == 0) return 0;
  const int64_t half = static_cast<int64_t>(magnitude(n) / 2);
  const int64_t value = static_cast<int64_t>(magnitude(r)) - half;
  return (magnitude(n) % 2 == 0 && value >= 0) ? value + 1 : value;
}

// out receives the values in a uniformly drawn order that leaves none in its place.
// "Invalid permutation." for one value; no values give no values.
void draw_derangement(const std::vector<int64_t>& values, std::vector<int64_t>& out, std::vector<int64_t>& scratch);
void draw_array_derangement(std::deque<int64_t>& array, std::vector<int64_t>& values, std::vector<int64_t>& scratch);
// out receives the derangement of the values with the given index in [0, !n).
void unrank_derangement(const std::vector<int64_t>& values, std::vector<int64_t>& out, std::vector<int64_t>& scratch,
                        int64_t index);
