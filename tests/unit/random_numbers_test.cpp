#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "random_func.h"
#include "random_numbers.h"

namespace {

using Seeds = std::vector<std::int64_t>;

constexpr std::int64_t lecuyer_limit = 2147483562;

// Saves both generators and the selection, and puts them back after each test.
class Random_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    lecuyer_seed1_ = Lecuyer_Generator::seed1_;
    lecuyer_seed2_ = Lecuyer_Generator::seed2_;
    lecuyer_count_ = Lecuyer_Generator::count_;
    mersenne_state_ = Mersenne_Generator::state_;
    mersenne_position_ = Mersenne_Generator::position_;
    mersenne_count_ = Mersenne_Generator::count_;
    use_mersenne_ = Parameters::use_mersenne_;
    Parameters::use_mersenne_ = false;
  }
  void TearDown() override {
    Lecuyer_Generator::seed1_ = lecuyer_seed1_;
    Lecuyer_Generator::seed2_ = lecuyer_seed2_;
    Lecuyer_Generator::count_ = lecuyer_count_;
    Mersenne_Generator::state_ = mersenne_state_;
    Mersenne_Generator::position_ = mersenne_position_;
    Mersenne_Generator::count_ = mersenne_count_;
    Parameters::use_mersenne_ = use_mersenne_;
  }

  static void reset_lecuyer() {
    Seeds seeds;
    set_lecuyer_seeds(seeds);
    Lecuyer_Generator::count_ = 0;
  }
  static void reset_mersenne() {
    Seeds seeds;
    set_mersenne_seeds(seeds, false);
    Mersenne_Generator::count_ = 0;
  }

 private:
  std::int32_t lecuyer_seed1_ = 0;
  std::int32_t lecuyer_seed2_ = 0;
  std::int64_t lecuyer_count_ = 0;
  Mersenne_State mersenne_state_{};
  std::uint32_t mersenne_position_ = 0;
  std::int64_t mersenne_count_ = 0;
  bool use_mersenne_ = false;
};

std::uint64_t power_mod(std::uint64_t base, std::uint64_t exponent, std::uint64_t modulus) {
  std::uint64_t result = 1;
  base %= modulus;
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1) result = result * base % modulus;
    base = base * base % modulus;
  }
  return result;
}

// Sets the L'Ecuyer seeds so that the next output is `target`, with the second component
// started from `seed2`. The moduli are prime, so the first multiplier has an inverse.
void seed_lecuyer_for_next_output(std::int64_t target, std::int64_t seed2) {
  const std::int64_t m1 = 2147483563;
  const std::int64_t next2 = seed2 * 40692 % 2147483399;
  // Outputs at or below 0 have 2147483562 added, not the modulus.
  std::int64_t next1 = target + next2;
  if (next1 >= m1) next1 -= lecuyer_limit;
  const auto inverse = static_cast<std::int64_t>(power_mod(40014, m1 - 2, m1));
  Lecuyer_Generator::seed1_ = static_cast<std::int32_t>(static_cast<std::uint64_t>(next1) * inverse % m1);
  Lecuyer_Generator::seed2_ = static_cast<std::int32_t>(seed2);
}

TEST_F(Random_Test, LecuyerDefaultSeedsGiveKnownFirstOutputsAndCountThem) {
  reset_lecuyer();
  EXPECT_EQ(lecuyer_next(), 1440160800);
  EXPECT_EQ(lecuyer_next(), 1941110839);
  EXPECT_EQ(lecuyer_next(), 216380840);
  EXPECT_EQ(Lecuyer_Generator::count_, 3);
}

TEST_F(Random_Test, LecuyerStepMatchesDirectModularArithmetic) {
  // Schrage's factorisation must agree with plain 64-bit products over many steps and seeds.
  for (const std::int64_t start : {std::int64_t{1}, std::int64_t{123456789}, lecuyer_limit}) {
    Seeds seeds{start, start};
    set_lecuyer_seeds(seeds);
    std::int64_t s1 = seeds[0];
    std::int64_t s2 = seeds[1];
    for (int i = 0; i < 20000; ++i) {
      s1 = s1 * 40014 % 2147483563;
      s2 = s2 * 40692 % 2147483399;
      std::int64_t z = s1 - s2;
      if (z < 1) z += lecuyer_limit;
      ASSERT_EQ(lecuyer_next(), z) << "start " << start << " step " << i;
    }
  }
}

TEST_F(Random_Test, MersenneStartupStateGivesKnownFirstOutputs) {
  reset_mersenne();
  EXPECT_EQ(Mersenne_Generator::state_[0], 1153374643u);
  EXPECT_EQ(mersenne_next(), 2481406766u);
  EXPECT_EQ(mersenne_next(), 516547691u);
  EXPECT_EQ(Mersenne_Generator::count_, 2);
}

TEST_F(Random_Test, MersenneMatchesStandardTwisterAfterFullReseed) {
  Seeds seeds{5489};
  set_mersenne_seeds(seeds, false);
  EXPECT_EQ(seeds, Seeds{5489});
  EXPECT_EQ(mersenne_next(), 1228475205u);  // tempered word 1, no regeneration first
  get_mersenne_seeds(seeds);
  ASSERT_EQ(seeds.size(), 625u);
  EXPECT_EQ(seeds[624], 2);
  seeds[624] = 624;  // not a position to restore: the next output regenerates first
  set_mersenne_seeds(seeds, true);
  EXPECT_EQ(Mersenne_Generator::position_, 624u);
  std::mt19937 reference(5489);
  EXPECT_EQ(mersenne_next(), 3499211612u);
  reference();
  for (int i = 1; i < 5000; ++i) ASSERT_EQ(mersenne_next(), reference()) << "output " << i;
}

TEST_F(Random_Test, MersenneRegeneratesRightAfterLastWord) {
  reset_mersenne();
  for (int i = 0; i < 622; ++i) mersenne_next();
  EXPECT_EQ(Mersenne_Generator::position_, 623u);
  const std::uint32_t word_before = Mersenne_Generator::state_[0];
  mersenne_next();  // uses word 623, then regenerates
  EXPECT_EQ(Mersenne_Generator::position_, 0u);
  EXPECT_NE(Mersenne_Generator::state_[0], word_before);
}

TEST_F(Random_Test, LecuyerSeedListsAreNormalised) {
  const struct {
    Seeds given;
    Seeds expected;
  } cases[] = {
      {{}, {1153374643, 1576685468}},
      {{5}, {5, 2}},
      {{4}, {4, 8388603}},
      {{-5}, {2147483557, 2147483396}},
      {{0, 0}, {2147483562, 2147483398}},
      {{1, 2, 3}, {8388605, 2}},
      {{1, 2, 3, -4}, {8388605, 2139094797}},
      {{123456789}, {123456789, 61728394}},
      {{2147483562, 2147483398}, {2147483562, 2147483398}},
      {{-2147483562, 4294966796}, {2147483562, 2147483398}},
  };
  for (const auto& c : cases) {
    Seeds seeds = c.given;
    set_lecuyer_seeds(seeds);
    EXPECT_EQ(seeds, c.expected) << "first given word " << (c.given.empty() ? 0 : c.given[0]);
    EXPECT_EQ(Lecuyer_Generator::seed1_, c.expected[0]);
    EXPECT_EQ(Lecuyer_Generator::seed2_, c.expected[1]);
  }
}

TEST_F(Random_Test, LecuyerSeedsAcceptExtremeWords) {
  const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
  for (const Seeds& given : {Seeds{lowest}, Seeds{highest}, Seeds{lowest, highest, lowest, -1}, Seeds{-1, 1, lowest}}) {
    Seeds seeds = given;
    set_lecuyer_seeds(seeds);
    ASSERT_EQ(seeds.size(), 2u);
    EXPECT_GE(seeds[0], 1);
    EXPECT_LE(seeds[0], 2147483562);
    EXPECT_GE(seeds[1], 1);
    EXPECT_LE(seeds[1], 2147483398);
  }
}

TEST_F(Random_Test, MersenneSeedListLengths) {
  const auto fill = [](std::size_t n, std::int64_t position) {
    Seeds seeds(n);
    for (std::size_t i = 0; i < n; ++i) seeds[i] = static_cast<std::int64_t>(i * 7919 + 1);
    if (n > 624) seeds[624] = position;
    return seeds;
  };
  const struct {
    Seeds given;
    bool keep_full_length;
    std::uint32_t position;
    std::size_t length;
  } cases[] = {
      {{}, false, 1, 1},
      {{7, 8}, false, 2, 2},
      {{7, 8}, true, 2, 625},
      {fill(624, 0), false, 624, 624},
      {fill(625, 17), false, 17, 625},
      {fill(700, 0), true, 0, 625},
      {fill(700, 624), false, 624, 700},
      {fill(700, -1), true, 624, 625},
  };
  for (const auto& c : cases) {
    Seeds seeds = c.given;
    set_mersenne_seeds(seeds, c.keep_full_length);
    const std::size_t n = c.given.size();
    EXPECT_EQ(Mersenne_Generator::position_, c.position) << "length " << n;
    ASSERT_EQ(seeds.size(), c.length) << "length " << n;
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 624); ++i)
      ASSERT_EQ(Mersenne_Generator::state_[i], static_cast<std::uint32_t>(c.given[i])) << "word " << i;
    for (std::size_t i = std::min<std::size_t>(std::max<std::size_t>(n, 1), 625); i < c.length; ++i)
      EXPECT_EQ(seeds[i], 0) << "length " << n << " entry " << i;
  }
  Seeds seeds{};
  set_mersenne_seeds(seeds, false);
  EXPECT_EQ(seeds, Seeds{1153374643});
  EXPECT_EQ(Mersenne_Generator::state_, mersenne_default_state());
  seeds = {-1};
  set_mersenne_seeds(seeds, false);
  EXPECT_EQ(Mersenne_Generator::state_[0], 0xffffffffu);  // the low 32 bits of each word
}

TEST_F(Random_Test, ReseedingWithCurrentSeedsRepeatsTheSequence) {
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    for (int i = 0; i < 700; ++i) random_below(1000);  // pass a Mersenne regeneration
    Seeds seeds;
    mersenne ? get_mersenne_seeds(seeds) : get_lecuyer_seeds(seeds);
    ASSERT_EQ(seeds.size(), mersenne ? 625u : 2u);
    if (mersenne) {
      EXPECT_LT(seeds[624], 624);
    }
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 1000; ++i) first.push_back(random_below(1u << 30));
    mersenne ? set_mersenne_seeds(seeds, true) : set_lecuyer_seeds(seeds);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random_below(1u << 30), first[i]) << "mersenne " << mersenne;
  }
}

TEST_F(Random_Test, SkipAdvancesWithoutCounting) {
  for (const std::uint64_t n : {0u, 1u, 2u, 1000u}) {
    reset_lecuyer();
    skip_lecuyer(n);
    EXPECT_EQ(Lecuyer_Generator::count_, 0);
    const std::int32_t after_skip = lecuyer_next();
    reset_lecuyer();
    for (std::uint64_t i = 1; i < n; ++i) lecuyer_next();
    EXPECT_EQ(lecuyer_next(), after_skip) << "skip " << n;
  }
}

TEST_F(Random_Test, RejectedDrawsAreCounted) {
  // About half of all outputs are rejected for a bound just above half the single-draw limit.
  const std::int64_t n = lecuyer_limit / 2 + 1;
  reset_lecuyer();
  for (int i = 0; i < 200; ++i) lecuyer_next_below(static_cast<std::int32_t>(n));
  const std::int64_t lecuyer_draws = Lecuyer_Generator::count_;
  EXPECT_GT(lecuyer_draws, 300);
  reset_lecuyer();
  std::int64_t raw = 0;
  for (int i = 0; i < 200; ++i) {
    do ++raw;
    while (lecuyer_next() > n);
  }
  EXPECT_EQ(raw, lecuyer_draws);

  const std::uint32_t m = 2147483647u / 2 + 1;
  reset_mersenne();
  for (int i = 0; i < 200; ++i) mersenne_next_below(m);
  const std::int64_t mersenne_draws = Mersenne_Generator::count_;
  EXPECT_GT(mersenne_draws, 300);
  reset_mersenne();
  raw = 0;
  for (int i = 0; i < 200; ++i) {
    do ++raw;
    while ((mersenne_next() & 0x7fffffffu) >= m);
  }
  EXPECT_EQ(raw, mersenne_draws);
}

TEST_F(Random_Test, DrawsCountOnTheSelectedGeneratorOnly) {
  const struct {
    const char* name;
    double (*draw)();
    std::int64_t draws;
  } operations[] = {
      {"random_real", [] { return random_real(); }, 2},
      {"random_below 0", [] { return static_cast<double>(random_below(0)); }, 0},
      {"random_below 1", [] { return static_cast<double>(random_below(1)); }, 0},
      {"bernoulli 0", [] { return static_cast<double>(lecuyer_bernoulli(0.0)); }, 0},
      {"bernoulli 1", [] { return static_cast<double>(lecuyer_bernoulli(1.0)); }, 0},
      {"bernoulli half", [] { return static_cast<double>(lecuyer_bernoulli(0.5)); }, 2},
  };
  for (const auto& operation : operations) {
    const std::int64_t lecuyer = Lecuyer_Generator::count_;
    const std::int64_t mersenne = Mersenne_Generator::count_;
    operation.draw();
    EXPECT_EQ(Lecuyer_Generator::count_ - lecuyer, operation.draws) << operation.name;
    EXPECT_EQ(Mersenne_Generator::count_, mersenne) << operation.name;
    EXPECT_EQ(random_get_count(), Lecuyer_Generator::count_);
  }
  Parameters::use_mersenne_ = true;
  const std::int64_t lecuyer = Lecuyer_Generator::count_;
  const std::int64_t mersenne = Mersenne_Generator::count_;
  random_real();
  random_below(6);
  random_below_signed(-6);
  EXPECT_EQ(Mersenne_Generator::count_ - mersenne, 4);
  EXPECT_EQ(Lecuyer_Generator::count_, lecuyer);
  EXPECT_EQ(random_get_count(), Mersenne_Generator::count_);
  random_below_lecuyer(6);  // the named generator whatever the selection
  EXPECT_EQ(Lecuyer_Generator::count_ - lecuyer, 1);
  EXPECT_EQ(Mersenne_Generator::count_ - mersenne, 4);
}

TEST_F(Random_Test, RealsComeFromTwoDrawsFirstDrawHigh) {
  reset_lecuyer();
  const double real = lecuyer_real();
  reset_lecuyer();
  const std::int32_t z1 = lecuyer_next();
  const std::int32_t z2 = lecuyer_next();
  EXPECT_EQ(real, ((z2 - 1) / 2147483562.0 + (z1 - 1)) / 2147483562.0);

  reset_mersenne();
  const double mreal = mersenne_real();
  reset_mersenne();
  const double w1 = mersenne_next();
  const double w2 = mersenne_next();
  EXPECT_EQ(mreal, (w2 / 4294967296.0 + w1) / 4294967296.0);

  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    for (int i = 0; i < 10000; ++i) {
      const double r = random_real();
      ASSERT_GE(r, 0.0);
      ASSERT_LE(r, 1.0);
    }
  }
}

TEST_F(Random_Test, BernoulliComparesAgainstBothDraws) {
  // d = (z1 - 1) * 2147483562 + (z2 - 1); true exactly when p * 2147483562^2 > d.
  seed_lecuyer_for_next_output(lecuyer_limit / 2, 777);
  const std::int32_t z1 = lecuyer_next();
  const std::int32_t z2 = lecuyer_next();
  const double d = static_cast<double>((std::int64_t{z1} - 1) * lecuyer_limit + (z2 - 1));
  const double p_at = d / 4.6116856490602076e18;
  seed_lecuyer_for_next_output(lecuyer_limit / 2, 777);
  EXPECT_FALSE(lecuyer_bernoulli(p_at * 0.999999));
  seed_lecuyer_for_next_output(lecuyer_limit / 2, 777);
  EXPECT_TRUE(lecuyer_bernoulli(p_at * 1.000001));
}

TEST_F(Random_Test, BelowTheSingleDrawLimitUsesOneDrawAtTheLimit) {
  seed_lecuyer_for_next_output(1000, 4242);
  const std::int64_t count = Lecuyer_Generator::count_;
  EXPECT_EQ(random_below(lecuyer_limit), 999u);
  EXPECT_EQ(Lecuyer_Generator::count_ - count, 1);
}

TEST_F(Random_Test, AssembledDrawPutsTheFirstDrawHighest) {
  // Below limit^2 the draw is two digits, the first draw high, accepted at once.
  reset_lecuyer();
  EXPECT_EQ(random_below(static_cast<std::uint64_t>(lecuyer_limit) * lecuyer_limit),
            (1440160800u - 1) * static_cast<std::uint64_t>(lecuyer_limit) + (1941110839u - 1));
  EXPECT_EQ(Lecuyer_Generator::count_, 2);
  reset_mersenne();
  EXPECT_EQ(random_below_mersenne(std::int64_t{2147483647} * 2147483647),
            std::int64_t{2481406766 & 0x7fffffff} * 2147483647 + (516547691 & 0x7fffffff));
}

TEST_F(Random_Test, AssembledDrawReachesTheTopValue) {
  // For n = limit + 1 the draw is d * 2 + below(2) with d = below(limit): the top value
  // 2147483562 needs d = 1073741781 and a low second digit.
  bool reached = false;
  for (std::int64_t seed2 = 1; seed2 < 100 && !reached; ++seed2) {
    seed_lecuyer_for_next_output(1073741782, seed2);
    const std::uint64_t r = random_below(lecuyer_limit + 1);
    ASSERT_LE(r, static_cast<std::uint64_t>(lecuyer_limit));
    reached = r == static_cast<std::uint64_t>(lecuyer_limit);
  }
  EXPECT_TRUE(reached);
}

TEST_F(Random_Test, DrawsStayInRangeAndCoverIt) {
  const std::uint64_t big = std::uint64_t{1} << 40;
  const std::uint64_t ns[] = {2, 3, 6, 2147483562, 2147483563, 2147483647, 2147483648, 3 * big + 5,
                              (std::uint64_t{1} << 63) + 5, std::numeric_limits<std::uint64_t>::max()};
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    for (const std::uint64_t n : ns) {
      // Small bounds: every value comes out about equally often. Large bounds: every quarter
      // of the range does, so no digit of an assembled draw is stuck.
      const std::uint64_t bins = n < 8 ? n : 4;
      const std::uint64_t bin_width = n < 8 ? 1 : n / 4 + (n % 4 != 0);
      std::vector<int> hits(bins);
      const int draws = 4000;
      for (int i = 0; i < draws; ++i) {
        const std::uint64_t r = random_below(n);
        ASSERT_LT(r, n) << "mersenne " << mersenne;
        ++hits[r / bin_width];
      }
      for (std::uint64_t b = 0; b < bins; ++b)
        EXPECT_GT(hits[b], draws / static_cast<int>(2 * bins)) << "n " << n << " mersenne " << mersenne << " bin " << b;
    }
  }
}

TEST_F(Random_Test, SignedDrawsCarryTheSignOfTheBound) {
  using Draw = std::int64_t (*)(std::int64_t);
  const Draw draws[] = {random_below_lecuyer, random_below_mersenne, random_below_signed};
  const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  for (const Draw draw : draws) {
    const std::int64_t before = Lecuyer_Generator::count_ + Mersenne_Generator::count_;
    EXPECT_EQ(draw(0), 0);
    EXPECT_EQ(draw(1), 0);
    EXPECT_EQ(draw(-1), 0);
    EXPECT_EQ(Lecuyer_Generator::count_ + Mersenne_Generator::count_, before);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 600; ++i) {
      const std::int64_t r = draw(-6);
      ASSERT_LE(r, 0);
      ASSERT_GE(r, -5);
      seen.insert(r);
      const std::int64_t s = draw(6);
      ASSERT_GE(s, 0);
      ASSERT_LE(s, 5);
    }
    EXPECT_EQ(seen.size(), 6u);
    bool large = false;
    for (int i = 0; i < 100; ++i) {
      const std::int64_t r = draw(lowest);
      ASSERT_LE(r, 0);
      ASSERT_GT(r, lowest);
      large = large || r < lowest / 2;
    }
    EXPECT_TRUE(large);
  }
}

std::string write_state(void (*writer)(std::ostream&)) {
  std::ostringstream out;
  writer(out);
  return out.str();
}

TEST_F(Random_Test, LecuyerStateRoundTrip) {
  reset_lecuyer();
  for (int i = 0; i < 5; ++i) lecuyer_next();
  const std::string text = write_state(write_lecuyer_state);
  EXPECT_EQ(text, "5\n" + std::to_string(Lecuyer_Generator::seed1_) + "\n" +
                      std::to_string(Lecuyer_Generator::seed2_) + "\n");
  std::vector<std::int32_t> expected;
  for (int i = 0; i < 100; ++i) expected.push_back(lecuyer_next());
  reset_lecuyer();
  std::istringstream in(text);
  read_lecuyer_state(in);
  EXPECT_EQ(Lecuyer_Generator::count_, 5);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(lecuyer_next(), expected[i]);
  EXPECT_EQ(Lecuyer_Generator::count_, 105);
}

TEST_F(Random_Test, MersenneStateRoundTrip) {
  for (const std::uint32_t position : {0u, 300u, 624u}) {
    Seeds seeds(625, 99);
    seeds[624] = position;
    set_mersenne_seeds(seeds, false);
    Mersenne_Generator::count_ = 1000 + position;
    const std::string text = write_state(write_mersenne_state);
    EXPECT_EQ(text.substr(0, 11), "8\nmersenne\n");
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < 1000; ++i) expected.push_back(mersenne_next());
    reset_mersenne();
    std::istringstream in(text);
    read_mersenne_state(in);
    EXPECT_EQ(Mersenne_Generator::position_, position);
    EXPECT_EQ(Mersenne_Generator::count_, 1000 + position);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(mersenne_next(), expected[i]) << "position " << position;
    EXPECT_EQ(Mersenne_Generator::count_, 2000 + position);
  }
}

std::string lecuyer_section(const std::string& seed1, const std::string& seed2) {
  return "7\n" + seed1 + "\n" + seed2 + "\n";
}

std::string mersenne_section(const std::string& word0, const std::string& position) {
  std::string text = "8\nmersenne\n" + word0 + "\n";
  for (int i = 1; i < 624; ++i) text += "5\n";
  return text + position + "\n3\n";
}

TEST_F(Random_Test, StateReadersCheckTheGeneratorSection) {
  const struct {
    void (*reader)(std::istream&);
    std::string text;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {read_lecuyer_state, lecuyer_section("1", "1"), nullptr},
      {read_lecuyer_state, lecuyer_section("2147483562", "2147483398"), nullptr},
      {read_lecuyer_state, lecuyer_section("0", "5"), "Invalid state file: Invalid Ecuyer RNG."},
      {read_lecuyer_state, lecuyer_section("2147483563", "5"), "Invalid state file: Invalid Ecuyer RNG."},
      {read_lecuyer_state, lecuyer_section("5", "2147483399"), "Invalid state file: Invalid Ecuyer RNG."},
      {read_lecuyer_state, lecuyer_section("5", "-1"), "Invalid state file: Invalid Ecuyer RNG."},
      {read_lecuyer_state, lecuyer_section("4294967301", "5"), "Invalid state file: Invalid Ecuyer RNG."},
      {read_lecuyer_state, "7\n5\n", "Invalid state file: Invalid number."},
      {read_lecuyer_state, lecuyer_section("5x", "5"), "Invalid state file: Invalid number."},
      {read_mersenne_state, mersenne_section("4294967297", "624"), nullptr},
      {read_mersenne_state, mersenne_section("1", "625"), "Invalid state file: Invalid Mersenne RNG."},
      {read_mersenne_state, mersenne_section("1", "4294967295"), "Invalid state file: Invalid Mersenne RNG."},
      {read_mersenne_state, mersenne_section("-1", "0"), "Invalid state file: Invalid number."},
      {read_mersenne_state, "8\nmersenne\n1\n2\n", "Invalid state file: Invalid number."},
  };
  for (const auto& c : cases) {
    reset_lecuyer();
    reset_mersenne();
    std::istringstream in(c.text);
    if (c.error == nullptr) {
      EXPECT_NO_THROW(c.reader(in)) << c.text.substr(0, 40);
      continue;
    }
    try {
      c.reader(in);
      ADD_FAILURE() << "accepted " << c.text.substr(0, 40);
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), c.error) << c.text.substr(0, 40);
    }
    // A rejected Mersenne section leaves the generator as it was.
    EXPECT_EQ(Mersenne_Generator::state_, mersenne_default_state());
    EXPECT_EQ(Mersenne_Generator::position_, 1u);
  }
  // Accepted values: the count as read, each word cut to its low 32 bits.
  std::istringstream lecuyer(lecuyer_section("0", "5"));
  EXPECT_THROW(read_lecuyer_state(lecuyer), std::logic_error);
  EXPECT_EQ(Lecuyer_Generator::count_, 7);
  std::istringstream mersenne(mersenne_section("4294967297", "624"));
  read_mersenne_state(mersenne);
  EXPECT_EQ(Mersenne_Generator::state_[0], 1u);
  EXPECT_EQ(Mersenne_Generator::position_, 624u);
  EXPECT_EQ(Mersenne_Generator::count_, 3);
}

}  // namespace
