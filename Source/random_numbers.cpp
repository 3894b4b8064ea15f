// Seeding, large draws, reseeding and the state-file section of the two generators.
#include "random_numbers.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

void mersenne_regenerate() {
  constexpr std::uint32_t n = Mersenne_Generator::words;
  constexpr std::uint32_t m = 397;
  std::uint32_t* const s = Mersenne_Generator::state_.data();
  auto twist = [s](std::uint32_t i, std::uint32_t next, std::uint32_t far) {
    const std::uint32_t y = (s[i] & 0x80000000u) | (s[next] & 0x7fffffffu);
    s[i] = s[far] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
  };
  // The same pass as i = 0..623 with indexes taken modulo 624, split so that no index wraps:
  // words from 227 onwards, and the last word's successor, are already regenerated.
  std::uint32_t i = 0;
  for (; i < n - m; ++i) twist(i, i + 1, i + m);
  for (; i < n - 1; ++i) twist(i, i + 1, i + m - n);
  twist(n - 1, 0, m - 1);
}

bool lecuyer_bernoulli(double p) {
  if (p == 0) return false;
  if (p == 1) return true;
  const std::int64_t z1 = lecuyer_next();
  const std::int64_t z2 = lecuyer_next();
  const std::int64_t d = (z1 - 1) * Lecuyer_Generator::limit + (z2 - 1);
  return p * 4.6116856490602076e18 > static_cast<double>(d);
}

namespace {

// A draw above the single-draw limit: base-limit digits, then a last digit below the remaining
// quotient, repeated with fresh draws until the assembled number falls below n. At least half
// of the attempts are accepted.
template <typename Below>
std::uint64_t assemble_below(std::uint64_t n, std::uint64_t limit, Below below) {
  for (;;) {
    std::uint64_t d = below(limit);
    std::uint64_t q = (n - 1) / limit + 1;
    while (q > limit) {
      const std::uint64_t e = below(limit);
      q = (q - 1) / limit + 1;
      d = d * limit + e;
    }
    const std::uint64_t result = d * q + below(q);
    if (result < n) return result;
  }
}

}  // namespace

std::uint64_t lecuyer_below_large(std::uint64_t n) {
  return assemble_below(n, Lecuyer_Generator::limit, [](std::uint64_t m) {
    return static_cast<std::uint64_t>(lecuyer_next_below(static_cast<std::int32_t>(m)));
  });
}

std::uint64_t mersenne_below_large(std::uint64_t n) {
  return assemble_below(n, Mersenne_Generator::range_,
                        [](std::uint64_t m) { return std::uint64_t{mersenne_next_below(static_cast<std::uint32_t>(m))}; });
}

void get_lecuyer_seeds(std::vector<std::int64_t>& seeds) {
  seeds.assign({Lecuyer_Generator::seed1_, Lecuyer_Generator::seed2_});
}

void get_mersenne_seeds(std::vector<std::int64_t>& seeds) {
  seeds.assign(Mersenne_Generator::state_.begin(), Mersenne_Generator::state_.end());
  seeds.push_back(Mersenne_Generator::position_);
}

namespace {

// Spreads one seed word given as a sign and a magnitude: odd magnitudes are halved, even ones
// have their low 23 bits flipped; the sign is kept. Unsigned arithmetic keeps the most
// negative word well defined.
std::int64_t spread_seed(bool negative, std::uint64_t magnitude) {
  const std::uint64_t t = (magnitude & 1) ? magnitude >> 1 : magnitude ^ 8388607u;
  return static_cast<std::int64_t>(negative ? 0 - t : t);
}

// Reduces a seed word into 1..limit by the truncating remainder.
std::int32_t reduce_seed(std::int64_t seed, std::int32_t limit) {
  std::int64_t r = seed % limit;
  if (r <= 0) r += limit;
  return static_cast<std::int32_t>(r);
}

}  // namespace

void set_lecuyer_seeds(std::vector<std::int64_t>& seeds) {
  if (seeds.empty()) {
    seeds.assign({Lecuyer_Generator::default_seed1, Lecuyer_Generator::default_seed2});
  } else if (seeds.size() == 1) {
    const std::int64_t spread = spread_seed(seeds[0] < 0, draw_magnitude(seeds[0]));
    seeds.resize(2);
    seeds[1] = spread;
  } else if (seeds.size() > 2) {
    // Fold the later words alternately into the first two.
    for (std::size_t i = 2; i < seeds.size(); ++i) {
      std::int64_t& target = seeds[i % 2];
      const std::uint64_t x = draw_magnitude(target) ^ draw_magnitude(seeds[i]);
      const bool opposite = (target < 0) != (seeds[i] < 0);
      target = spread_seed(opposite && x != 0, x);
    }
    seeds.resize(2);
  }
  Lecuyer_Generator::seed1_ = reduce_seed(seeds[0], Lecuyer_Generator::limit);
  Lecuyer_Generator::seed2_ = reduce_seed(seeds[1], Lecuyer_Generator::modulus2 - 1);
  get_lecuyer_seeds(seeds);
}

void set_mersenne_seeds(std::vector<std::int64_t>& seeds, bool keep_full_length) {
  constexpr std::size_t words = Mersenne_Generator::words;
  if (seeds.empty()) seeds.push_back(mersenne_default_seed);
  const std::size_t n = seeds.size();
  const bool restore_position = n > words && static_cast<std::uint64_t>(seeds[words]) < words;
  const std::size_t k = std::min(n, words);
  seeds.resize(words + 1, 0);
  for (std::size_t i = 0; i < k; ++i) Mersenne_Generator::state_[i] = static_cast<std::uint32_t>(seeds[i]);
  if (k < words) mersenne_fill_from(Mersenne_Generator::state_, static_cast<std::uint32_t>(k));
  if (restore_position) {
    Mersenne_Generator::position_ = static_cast<std::uint32_t>(seeds[words]);
    return;
  }
  Mersenne_Generator::position_ = static_cast<std::uint32_t>(k);
  if (!keep_full_length) seeds.resize(n, 0);
}

void skip_lecuyer(std::uint64_t n) {
  for (std::uint64_t i = 1; i < n; ++i) Lecuyer_Generator::step_components();
}

namespace {

[[noreturn]] void invalid_generator_state(const char* detail) {
  throw std::logic_error(std::string("Invalid state file: ") + detail);
}

const char mersenne_tag[] = "mersenne";

}  // namespace

void write_lecuyer_state(std::ostream& out) {
  write_state_integer(out, Lecuyer_Generator::count_);
  write_state_integer(out, Lecuyer_Generator::seed1_);
  write_state_integer(out, Lecuyer_Generator::seed2_);
}

void read_lecuyer_state(std::istream& in) {
  std::int64_t count = 0;
  std::int64_t seed1 = 0;
  std::int64_t seed2 = 0;
  read_state_integer(in, count);
  Lecuyer_Generator::count_ = count;
  read_state_integer(in, seed1);
  read_state_integer(in, seed2);
  if (seed1 < 1 || seed1 > Lecuyer_Generator::limit || seed2 < 1 || seed2 > Lecuyer_Generator::modulus2 - 1)
    invalid_generator_state("Invalid Ecuyer RNG.");
  Lecuyer_Generator::seed1_ = static_cast<std::int32_t>(seed1);
  Lecuyer_Generator::seed2_ = static_cast<std::int32_t>(seed2);
}

void write_mersenne_state(std::ostream& out) {
  write_state_string(out, mersenne_tag);
  for (const std::uint32_t word : Mersenne_Generator::state_) write_state_unsigned(out, word);
  write_state_unsigned(out, Mersenne_Generator::position_);
  write_state_integer(out, Mersenne_Generator::count_);
}

void read_mersenne_state(std::istream& in) {
  std::string tag;
  read_state_string(in, tag);
  // The generator changes only once the whole section has been read and checked.
  Mersenne_State state{};
  std::uint64_t value = 0;
  for (std::uint32_t& word : state) {
    read_state_unsigned(in, value);
    word = static_cast<std::uint32_t>(value);
  }
  read_state_unsigned(in, value);
  const std::uint32_t position = static_cast<std::uint32_t>(value);
  if (position > Mersenne_Generator::words) invalid_generator_state("Invalid Mersenne RNG.");
  std::int64_t count = 0;
  read_state_integer(in, count);
  Mersenne_Generator::state_ = state;
  Mersenne_Generator::position_ = position;
  Mersenne_Generator::count_ = count;
}
