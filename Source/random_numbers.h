// The two random-number generators of a run: L'Ecuyer's combined multiplicative linear
// congruential generator (the default) and the MT19937 Mersenne Twister (-mersenne).
// Both are plain run-wide data. Every drawing operation uses only the generator selected by
// Parameters::use_mersenne_, and each generator counts every number it produces.
// The single draws are inline: they are the innermost loop of every simulation.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "options.h"
#include "state.h"

// L'Ecuyer's generator: two multiplicative congruential components combined by subtraction.
class Lecuyer_Generator {
 public:
  static constexpr std::int32_t modulus1 = 2147483563;
  static constexpr std::int32_t modulus2 = 2147483399;
  // The largest combined output; outputs lie in 1..limit.
  static constexpr std::int32_t limit = modulus1 - 1;
  static constexpr std::int32_t default_seed1 = 1153374643;
  static constexpr std::int32_t default_seed2 = 1576685468;

  static inline std::int32_t seed1_ = default_seed1;  // 1..2147483562
  static inline std::int32_t seed2_ = default_seed2;  // 1..2147483398
  static inline std::int64_t count_ = 0;              // outputs produced

  // One step of each component: seed = seed * a mod m. Each modulus is 2^31 - c for a small c,
  // so the 47-bit product folds as high * c + low (high = product >> 31) and needs at most one
  // subtraction afterwards: a short dependency chain with no division.
  static std::int32_t multiply_mod(std::int32_t seed, std::uint32_t a, std::uint32_t c) {
    const std::uint64_t product = static_cast<std::uint64_t>(seed) * a;
    const std::uint64_t modulus = (std::uint64_t{1} << 31) - c;
    std::uint64_t r = (product >> 31) * c + (product & 0x7fffffffu);
    if (r >= modulus) r -= modulus;
    return static_cast<std::int32_t>(r);
  }
  static void step_components() {
    seed1_ = multiply_mod(seed1_, 40014, 85);
    seed2_ = multiply_mod(seed2_, 40692, 249);
  }
};

using Mersenne_State = std::array<std::uint32_t, 624>;
constexpr std::uint32_t mersenne_default_seed = 1153374643;

// The standard MT19937 initialisation recurrence for words first..623.
constexpr void mersenne_fill_from(Mersenne_State& state, std::uint32_t first) {
  for (std::uint32_t i = first; i < state.size(); ++i) state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
}

// The state that the one-word default seed list gives: the start-up state.
constexpr Mersenne_State mersenne_default_state() {
  Mersenne_State state{};
  state[0] = mersenne_default_seed;
  mersenne_fill_from(state, 1);
  return state;
}

// The MT19937 Mersenne Twister with a visible position in its state array.
class Mersenne_Generator {
 public:
  static constexpr std::uint32_t words = 624;
  // The single-draw limit of random_below and its signed twins (31-bit outputs).
  static constexpr std::uint32_t range_ = 2147483647;

  // Seeded at compile time as an empty seed list seeds it, so no start-up code is needed.
  static inline Mersenne_State state_ = mersenne_default_state();
  static inline std::uint32_t position_ = 1;  // next word; 624 means none is left
  static inline std::int64_t count_ = 0;      // 32-bit outputs produced
};

// Twists the whole Mersenne state array in place (once per 624 outputs).
void mersenne_regenerate();

// One combined L'Ecuyer output in 1..2147483562, counted.
inline std::int32_t lecuyer_next() {
  ++Lecuyer_Generator::count_;
  Lecuyer_Generator::step_components();
  const std::int32_t z = Lecuyer_Generator::seed1_ - Lecuyer_Generator::seed2_;
  // z <= 0 gets the limit added; done without a branch, which would be mispredicted half the time.
  return z + (((z - 1) >> 31) & Lecuyer_Generator::limit);
}

// One tempered MT19937 output, counted. The array is regenerated as soon as its last word is
// used, so a saved state normally shows a position in 0..623.
inline std::uint32_t mersenne_next() {
  ++Mersenne_Generator::count_;
  if (Mersenne_Generator::position_ >= Mersenne_Generator::words) [[unlikely]] {
    mersenne_regenerate();
    Mersenne_Generator::position_ = 0;
  }
  std::uint32_t y = Mersenne_Generator::state_[Mersenne_Generator::position_++];
  if (Mersenne_Generator::position_ == Mersenne_Generator::words) [[unlikely]] {
    mersenne_regenerate();
    Mersenne_Generator::position_ = 0;
  }
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

// Uniform integer in [0, n) for 1 <= n <= 2147483562, by rejection; rejected draws count too.
inline std::int32_t lecuyer_next_below(std::int32_t n) {
  const std::int32_t f = Lecuyer_Generator::limit / n;
  const std::int32_t accept = n * f;
  std::int32_t z = lecuyer_next();
  while (z > accept) z = lecuyer_next();
  return (z - 1) / f;
}

// Uniform integer in [0, n) for 1 <= n <= 2147483647 from 31-bit Mersenne outputs.
inline std::uint32_t mersenne_next_below(std::uint32_t n) {
  const std::uint32_t f = Mersenne_Generator::range_ / n;
  const std::uint32_t accept = n * f;
  std::uint32_t x = mersenne_next() & 0x7fffffffu;
  while (x >= accept) x = mersenne_next() & 0x7fffffffu;
  return x / f;
}

// Uniform reals in [0, 1] from two draws (the first draw is the high part).
inline double lecuyer_real() {
  const std::int32_t z1 = lecuyer_next();
  const std::int32_t z2 = lecuyer_next();
  return ((z2 - 1) / 2147483562.0 + (z1 - 1)) / 2147483562.0;
}

inline double mersenne_real() {
  const std::uint32_t w1 = mersenne_next();
  const std::uint32_t w2 = mersenne_next();
  constexpr double two_to_minus_32 = 1.0 / 4294967296.0;
  return (w2 * two_to_minus_32 + w1) * two_to_minus_32;
}

// True with probability p from the L'Ecuyer generator; p = 0 and p = 1 draw nothing.
bool lecuyer_bernoulli(double p);

// Draws above one generator's single-draw limit, assembled from several draws.
std::uint64_t lecuyer_below_large(std::uint64_t n);
std::uint64_t mersenne_below_large(std::uint64_t n);

// Uniform integers in [0, n) from one generator; 0 without drawing when n < 2.
inline std::uint64_t lecuyer_below(std::uint64_t n) {
  if (n < 2) return 0;
  if (n <= static_cast<std::uint64_t>(Lecuyer_Generator::limit))
    return static_cast<std::uint64_t>(lecuyer_next_below(static_cast<std::int32_t>(n)));
  return lecuyer_below_large(n);
}

inline std::uint64_t mersenne_below(std::uint64_t n) {
  if (n < 2) return 0;
  if (n <= Mersenne_Generator::range_) return mersenne_next_below(static_cast<std::uint32_t>(n));
  return mersenne_below_large(n);
}

// Uniform integer in [0, n) from the selected generator; 0 without drawing when n < 2.
inline std::uint64_t random_below(std::uint64_t n) {
  return Parameters::use_mersenne_ ? mersenne_below(n) : lecuyer_below(n);
}

// Uniform magnitude in [0, |n|) carrying the sign of n, from the named generator whatever the
// selection; 0 without drawing for n = 0 and |n| = 1. The magnitude is taken in unsigned
// arithmetic, so the most negative value draws from [0, 2^63) like any other.
inline std::uint64_t draw_magnitude(std::int64_t n) {
  return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

inline std::int64_t random_below_lecuyer(std::int64_t n) {
  const std::int64_t r = static_cast<std::int64_t>(lecuyer_below(draw_magnitude(n)));
  return n < 0 ? -r : r;
}

inline std::int64_t random_below_mersenne(std::int64_t n) {
  const std::int64_t r = static_cast<std::int64_t>(mersenne_below(draw_magnitude(n)));
  return n < 0 ? -r : r;
}

// The signed draw of the selected generator.
inline std::int64_t random_below_signed(std::int64_t n) {
  return Parameters::use_mersenne_ ? random_below_mersenne(n) : random_below_lecuyer(n);
}

// The number of outputs the selected generator has produced.
inline std::int64_t random_get_count() {
  return Parameters::use_mersenne_ ? Mersenne_Generator::count_ : Lecuyer_Generator::count_;
}

// Seeds. The vectors are normalised in place so that a report shows the seeds in use.
void get_lecuyer_seeds(std::vector<std::int64_t>& seeds);   // {seed1_, seed2_}
void get_mersenne_seeds(std::vector<std::int64_t>& seeds);  // 624 words, then the position
void set_lecuyer_seeds(std::vector<std::int64_t>& seeds);
void set_mersenne_seeds(std::vector<std::int64_t>& seeds, bool keep_full_length);

// Advances both L'Ecuyer components n - 1 steps without counting; nothing for n < 2.
void skip_lecuyer(std::uint64_t n);

// The generator section of the state file, for the selected generator only.
void write_lecuyer_state(std::ostream& out);
void read_lecuyer_state(std::istream& in);
void write_mersenne_state(std::ostream& out);
void read_mersenne_state(std::istream& in);
