// Speed of the variates that simulation calls once per evaluation (binomial, hypergeometric by
// table, Poisson, Gaussian) on both generators, and of the Beta credible interval of a large
// posterior, as the Bayesian report computes it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "beta_distribution.h"
#include "random_numbers.h"
#include "random_variates.h"

namespace {

volatile double sink;

template <typename Variate>
void measure(const char* generator, const char* what, long calls, Variate variate) {
  double total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) total += static_cast<double>(variate());
  const auto stop = std::chrono::steady_clock::now();
  sink = total;
  const double ns = std::chrono::duration<double, std::nano>(stop - start).count() / static_cast<double>(calls);
  std::printf("%-9s %-44s %9.1f ns/call\n", generator, what, ns);
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 2000000;
  std::vector<int64_t> weights;
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    const char* name = mersenne ? "mersenne" : "lecuyer";
    const Draw_Below draw = mersenne ? random_below_mersenne : random_below_lecuyer;
    measure(name, "random_binomial(10, 1, 6)", calls, [&] { return random_binomial(10, 1, 6, draw); });
    measure(name, "random_binomial(100, 1, 2)", calls / 10, [&] { return random_binomial(100, 1, 2, draw); });
    measure(name, "random_hypergeometric(5, 13, 52)", calls, [&] { return random_hypergeometric(5, 13, 52, draw); });
    measure(name, "random_hypergeometric_by_table(5, 13, 52)", calls,
            [&] { return random_hypergeometric_by_table(5, 13, 52, weights, draw); });
    measure(name, "random_poisson(3.5)", calls, [] { return random_poisson(3.5); });
    measure(name, "random_poisson(100)", calls / 10, [] { return random_poisson(100); });
    measure(name, "gaussian_deviate", calls, [] { return gaussian_deviate(); });
  }
  const auto start = std::chrono::steady_clock::now();
  const auto [lo, hi] = beta_credible_interval(1000000, 1000000, "Invalid distribution.");
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("beta_credible_interval(1000000, 1000000) = [%.15g, %.15g] in %.1f ms\n", lo, hi, ms);
  return 0;
}
