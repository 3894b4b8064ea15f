// Kernel speed: the hundredfold convolution of a six-sided die (repeated squaring in a working
// store kept between calls, as a distribution node keeps it), and mode kernels on a list of 1000
// elements (quadratic counting without allocation).
// Usage: kernels_bench [repetitions]  (default 2000)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kernels_distribution.h"
#include "kernels_list.h"

namespace {

volatile int64_t sink;

template <class Body>
void measure(const char* what, long repetitions, Body body) {
  int64_t total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < repetitions; ++i) total += body();
  const auto stop = std::chrono::steady_clock::now();
  sink = total;
  const double us = std::chrono::duration<double, std::micro>(stop - start).count() / static_cast<double>(repetitions);
  std::printf("%-52s %10.2f us/call\n", what, us);
}

}  // namespace

int main(int argc, char** argv) {
  const long repetitions = argc > 1 ? std::atol(argv[1]) : 2000;

  const std::vector<int64_t> die{0, 1, 1, 1, 1, 1, 1};
  std::vector<int64_t> store;
  std::vector<int64_t> out;
  store.reserve(4096);
  out.reserve(1024);
  // 100d6 has 6^100 outcomes, beyond 64 bits, so the kernel refuses an ordinary die a hundred
  // times. The hundredfold case convolves six faces of non-zero weights totalling 1 instead: the
  // same blocks and the same arithmetic (modulo 2^64). 24d6 is the largest ordinary case.
  const std::vector<int64_t> unit_die{0, 1, 1, 1, 1, 1, -4};
  measure("convolve_distributions 100-fold, six faces", repetitions, [&] {
    store = unit_die;
    out.clear();
    convolve_distributions(100, store, out, 0, 601);
    return out[100];
  });
  measure("convolve_distributions 24-fold, six-sided", repetitions, [&] {
    store = die;
    out.clear();
    convolve_distributions(24, store, out, 0, 145);
    return out[84];
  });
  measure("cyclic_convolve_distributions 100-fold, six faces", repetitions, [&] {
    store = unit_die;
    out.clear();
    cyclic_convolve_distributions(100, store, out, 0, 7);
    return out[2];
  });

  std::vector<int64_t> list(1000);
  uint64_t state = 12345;
  for (int64_t& x : list) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    x = static_cast<int64_t>(state >> 33) % 100;
  }
  measure("find_first_mode, 1000 elements", repetitions, [&] { return find_first_mode(list); });
  measure("find_last_mode_max, 1000 elements", repetitions, [&] { return find_last_mode_max(list); });
  measure("unique_mode, 1000 elements", repetitions, [&] { return unique_mode(list); });
  measure("sum_lt_count, 1000 x 1000 elements", repetitions, [&] { return sum_lt_count(list, list); });
  return 0;
}
