// Draw speed of the two generators: nanoseconds per draw for the raw outputs, small and large
// bounded draws, the signed draw through a function pointer (as the variates take it) and reals.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "random_func.h"
#include "random_numbers.h"

namespace {

volatile std::uint64_t sink;

template <typename Draw>
void measure(const char* generator, const char* what, long draws, Draw draw) {
  std::uint64_t total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < draws; ++i) total += static_cast<std::uint64_t>(draw());
  const auto stop = std::chrono::steady_clock::now();
  sink = total;
  const double ns = std::chrono::duration<double, std::nano>(stop - start).count() / static_cast<double>(draws);
  std::printf("%-9s %-32s %7.2f ns/draw\n", generator, what, ns);
}

}  // namespace

int main(int argc, char** argv) {
  const long draws = argc > 1 ? std::atol(argv[1]) : 20000000;
  std::int64_t (*volatile signed_draw)(std::int64_t) = nullptr;

  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    const char* name = mersenne ? "mersenne" : "lecuyer";
    signed_draw = mersenne ? random_below_mersenne : random_below_lecuyer;
    if (mersenne)
      measure(name, "raw output (mersenne_next)", draws, [] { return mersenne_next(); });
    else
      measure(name, "raw output (lecuyer_next)", draws, [] { return lecuyer_next(); });
    measure(name, "random_below(6)", draws, [] { return random_below(6); });
    measure(name, "random_below(1000000)", draws, [] { return random_below(1000000); });
    measure(name, "random_below(2^40 + 1)", draws / 4, [] { return random_below((std::uint64_t{1} << 40) + 1); });
    measure(name, "signed draw by pointer (-6)", draws, [&] { return signed_draw(-6); });
    measure(name, "random_real", draws, [] { return static_cast<std::uint64_t>(random_real() * 1e9); });
  }
  return 0;
}
