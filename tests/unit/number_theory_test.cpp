#include "number_theory.h"
#include "thrown_message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr int64_t kMax = 9223372036854775807;
constexpr int64_t kTwo62 = int64_t{1} << 62;

TEST(NumberTheory, SquaresAndTriangles) {
  EXPECT_EQ(checked_square(-3037000499), 9223372030926249001);
  EXPECT_EQ(thrown_message([] { checked_square(3037000500); }), "Invalid square.");
  EXPECT_EQ(checked_square(-1), 1);
  EXPECT_EQ(max_square_argument(), 3037000499);
  EXPECT_EQ(checked_triangle(-4), 6);
  EXPECT_EQ(checked_triangle(-1), 0);
  EXPECT_EQ(checked_triangle(4294967295), 9223372034707292160);
  EXPECT_EQ(checked_triangle(-4294967296), 9223372034707292160);
  EXPECT_EQ(thrown_message([] { checked_triangle(4294967296); }), "Invalid triangle.");
  EXPECT_THROW(checked_triangle(-4294967297), std::runtime_error);
  EXPECT_THROW(checked_triangle(-kMax), std::runtime_error);
  EXPECT_EQ(max_triangle_argument(), 4294967295);

  struct Case {
    int64_t a, root;
  };
  const Case roots[] = {{0, 0}, {1, 1}, {2, 1}, {9, 3}, {10, 4}, {kTwo62, 3037000499},
                        {(int64_t{1} << 60) - 1, 1518500249}, {9223372034707292160, 4294967295}, {kMax, 4294967295}};
  for (const Case& c : roots) EXPECT_EQ(triangle_root(c.a, "m"), c.root) << c.a;
  EXPECT_EQ(thrown_message([] { triangle_root(-1, "Invalid number."); }), "Invalid number.");
}

TEST(NumberTheory, SquareAndCubeRoots) {
  struct Case {
    int64_t x, floor_root, ceiling_root;
  };
  const Case squares[] = {{0, 0, 0},   {1, 1, 1},   {2, 1, 2},   {3, 1, 2},   {4, 2, 2},
                          {8, 2, 3},   {10, 3, 4},  {16, 4, 4},  {17, 4, 5},
                          {kMax, 3037000499, 3037000500},
                          {9223372030926249001, 3037000499, 3037000499},
                          {9223372030926249002, 3037000499, 3037000500}};
  for (const Case& c : squares) {
    EXPECT_EQ(integer_sqrt(c.x), c.floor_root) << c.x;
    EXPECT_EQ(integer_sqrt_upper(c.x), c.ceiling_root) << c.x;
  }
  EXPECT_EQ(thrown_message([] { integer_sqrt(-1); }), "Invalid square root.");
  EXPECT_THROW(integer_sqrt_upper(-1), std::runtime_error);
  EXPECT_EQ(unsigned_sqrt(UINT64_MAX), 4294967295u);
  EXPECT_EQ(exact_sqrt(49, "m"), 7u);
  EXPECT_EQ(exact_sqrt(UINT64_MAX - 2 * uint64_t{4294967295}, "m"), 4294967295u);  // (2^32-1)^2
  EXPECT_EQ(thrown_message([] { exact_sqrt(50, "Not a square."); }), "Not a square.");

  const Case cubes[] = {{-9, -2, -3}, {27, 3, 3},   {26, 2, 3},  {-1, -1, -1}, {0, 0, 0}, {2, 1, 2},
                        {-2, -1, -2}, {7, 1, 2},   {kMax, 2097151, 2097152}, {-kMax, -2097151, -2097152},
                        {9223358842721533951, 2097151, 2097151}};
  for (const Case& c : cubes) {
    EXPECT_EQ(integer_cbrt(c.x), c.floor_root) << c.x;
    EXPECT_EQ(integer_cbrt_upper(c.x), c.ceiling_root) << c.x;
  }
}

TEST(NumberTheory, KthRoots) {
  EXPECT_EQ(thrown_message([] { integer_root(2, -4); }), "Invalid root.");
  EXPECT_EQ(thrown_message([] { integer_root(0, 5); }), "Invalid root.");
  EXPECT_THROW(integer_root_upper(-1, 5), std::runtime_error);
  struct Case {
    int64_t k, a, floor_root, ceiling_root;
  };
  const Case cases[] = {{3, -8, -2, -2},     {63, kTwo62, 1, 2},  {2, 17, 4, 5},       {2, 16, 4, 4},
                        {1, -5, -5, -5},     {5, -1, -1, -1},     {4, 0, 0, 0},        {62, kTwo62, 2, 2},
                        {100, kMax, 1, 2},   {2, kMax, 3037000499, 3037000500},        {3, -27, -3, -3},
                        {3, -28, -3, -4},    {5, 3125, 5, 5},     {5, 3124, 4, 5},     {7, kMax, 511, 512},
                        {62, kMax, 2, 3},    {63, kMax, 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(integer_root(c.k, c.a), c.floor_root) << c.k << " " << c.a;
    EXPECT_EQ(integer_root_upper(c.k, c.a), c.ceiling_root) << c.k << " " << c.a;
  }
}

TEST(NumberTheory, Logarithms) {
  EXPECT_EQ(integer_log(10, 999, "m"), 2);
  EXPECT_EQ(integer_log(10, 1000, "m"), 3);
  EXPECT_EQ(integer_log(2, kMax, "m"), 62);
  EXPECT_EQ(integer_log(3, 1, "m"), 0);
  EXPECT_EQ(integer_log_upper(10, 1000, "m"), 3);
  EXPECT_EQ(integer_log_upper(10, 1001, "m"), 4);
  EXPECT_EQ(integer_log_upper(10, 1, "m"), 0);
  EXPECT_EQ(integer_log_upper(10, 2, "m"), 1);
  EXPECT_EQ(integer_log_upper(2, kMax, "m"), 63);
  EXPECT_EQ(thrown_message([] { integer_log(1, 5, "Invalid logarithm."); }), "Invalid logarithm.");
  EXPECT_THROW(integer_log(2, 0, "m"), std::runtime_error);
  EXPECT_THROW(integer_log_upper(2, -3, "m"), std::runtime_error);
  EXPECT_EQ(integer_log_unsigned(2, UINT64_MAX, "m"), 63u);
  EXPECT_EQ(integer_log_unsigned(10, 9, "m"), 0u);
  EXPECT_THROW(integer_log_unsigned(2, 0, "m"), std::runtime_error);
  EXPECT_THROW(integer_log_unsigned(1, 8, "m"), std::runtime_error);
}

TEST(NumberTheory, BitFields) {
  EXPECT_EQ(bit_shift(5, 1, 3), 2);
  EXPECT_EQ(bit_shift(5, -1, 3), 2);
  EXPECT_EQ(bit_shift(5, 3, 3), 0);
  EXPECT_EQ(bit_shift(5, -3, 3), 0);
  EXPECT_EQ(bit_shift(0, 0, 0), 0);
  EXPECT_EQ(bit_shift(1, 62, 63), kTwo62);
  EXPECT_EQ(bit_rotate(1, 1, 3), 2);
  EXPECT_EQ(bit_rotate(1, -1, 3), 4);
  EXPECT_EQ(bit_rotate(6, 4, 3), 5);  // 4 rem 3 = 1
  EXPECT_EQ(bit_rotate(6, 0, 3), 6);
  EXPECT_EQ(bit_rotate(0, 5, 0), 0);
  EXPECT_EQ(bit_reverse(1, 4), 8);
  EXPECT_EQ(bit_reverse(17, 4), 24);
  EXPECT_EQ(bit_reverse(17, 0), 17);
  EXPECT_EQ(bit_fill_below(40), 63);
  EXPECT_EQ(bit_fill_below(0), 0);
  EXPECT_EQ(bit_fill_below(kTwo62), kMax);
  EXPECT_EQ(bit_mask(0), 0);
  EXPECT_EQ(bit_mask(63), kMax);

  const auto invalid = [](auto call) { return thrown_message(call) == "Invalid number."; };
  EXPECT_TRUE(invalid([] { bit_shift(8, 0, 3); }));
  EXPECT_TRUE(invalid([] { bit_shift(1, 0, 0); }));
  EXPECT_TRUE(invalid([] { bit_shift(-1, 0, 3); }));
  EXPECT_TRUE(invalid([] { bit_rotate(1, 0, 64); }));
  EXPECT_TRUE(invalid([] { bit_reverse(-1, 3); }));
  EXPECT_TRUE(invalid([] { bit_reverse(1, 64); }));
  EXPECT_TRUE(invalid([] { bit_fill_below(-1); }));
  EXPECT_TRUE(invalid([] { bit_mask(64); }));
  EXPECT_TRUE(invalid([] { bit_mask(-1); }));
}

TEST(NumberTheory, PrimeTable) {
  EXPECT_EQ(nth_prime(0), 2);
  EXPECT_EQ(nth_prime(4), 11);
  EXPECT_EQ(nth_prime(999), 7919);
  EXPECT_EQ(thrown_message([] { nth_prime(-1); }), "Invalid number.");
  EXPECT_EQ(prime_index(7), 4);
  EXPECT_EQ(prime_index(1), 0);
  EXPECT_EQ(prime_index(-10), 0);
  EXPECT_EQ(prime_index(7919), 1000);
  EXPECT_EQ(prime_count_below(1), 0);
  EXPECT_EQ(prime_count_below(100), 25);
  const std::size_t from = primes_from(7, 1);
  EXPECT_EQ(prime_table()[from], 11);
  EXPECT_EQ(prime_table()[primes_from(8000, 50) + 49], nth_prime(prime_index(8000) + 49));
  // The table holds the primes in order with nothing skipped.
  const auto& table = prime_table();
  for (std::size_t i = 1; i < 200; ++i) {
    ASSERT_LT(table[i - 1], table[i]);
    for (int64_t c = table[i - 1] + 1; c < table[i]; ++c) EXPECT_FALSE(is_prime(c)) << c;
  }
}

TEST(NumberTheory, PrimalityAndSmallestFactor) {
  struct Case {
    int64_t a;
    bool prime;
    int64_t factor;
  };
  const Case cases[] = {
      {-7, true, 7},
      {1, false, 1},
      {0, false, 0},
      {-1, false, 1},
      {2, true, 2},
      {91, false, 7},
      {97, true, 97},
      {16777213, true, 16777213},                    // largest prime below 2^24
      {16777259, true, 16777259},                    // first prime above 2^24
      {4294967291, true, 4294967291},                // largest prime below 2^32
      {kMax, false, 7},                              // 2^63-1 = 7^2 * 73 * ...
      {9223372036854775783, true, 9223372036854775783},  // largest 63-bit prime
      {4611686014132420609, false, 2147483647},      // (2^31-1)^2
      {3825123056546413051, false, 149491},          // strong pseudoprime to bases 2..23
      {9223371994482243049, false, 3037000493},      // 3037000493^2
      {4295098369, false, 65537},                    // 65537^2
      {4611756387172548623, false, 65537},           // 65537 times a prime above 2^46
      {1152970983249807587, false, 1048583},         // three primes just above 2^20
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_prime(c.a), c.prime) << c.a;
    EXPECT_EQ(smallest_prime_factor(c.a), c.factor) << c.a;
  }
}

TEST(NumberTheory, PrimeQuestionsOnLargeValuesAreFast) {
  const auto start = std::chrono::steady_clock::now();
  int primes = 0;
  for (int64_t a = kMax; a > kMax - 2000; --a) {
    primes += is_prime(a);
    smallest_prime_factor(a);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GT(primes, 0);
  EXPECT_LT(elapsed, std::chrono::seconds(2));
}

TEST(NumberTheory, BestFractions) {
  using Fraction = std::pair<int64_t, int64_t>;
  EXPECT_EQ(best_fraction(31415926, 10000000, 100), (Fraction{311, 99}));
  EXPECT_EQ(best_fraction(1, 3, 2), (Fraction{1, 2}));
  EXPECT_EQ(best_fraction(-2, 4, 10), (Fraction{-1, 2}));
  EXPECT_EQ(best_fraction(2, -4, 10), (Fraction{-1, 2}));
  EXPECT_EQ(best_fraction(0, 7, 3), (Fraction{0, 1}));
  EXPECT_EQ(best_fraction(355, 113, 112), (Fraction{333, 106}));
  EXPECT_EQ(best_fraction(kMax, kMax - 1, 1000), (Fraction{1, 1}));
  EXPECT_EQ(thrown_message([] { best_fraction(1, 0, 5); }), "Invalid fraction.");
  EXPECT_EQ(thrown_message([] { best_fraction(1, 2, 0); }), "Invalid fraction.");

  EXPECT_EQ(best_real_fraction(-3.0, 10), (Fraction{-3, 1}));
  EXPECT_EQ(best_real_fraction(0.5, 1), (Fraction{0, 1}));
  EXPECT_EQ(best_real_fraction(0.7, 2), (Fraction{1, 1}));
  EXPECT_EQ(best_real_fraction(-0.25, 4), (Fraction{-1, 4}));
  // The walk answers the bound it keeps when the other one passes the limit.
  EXPECT_EQ(best_real_fraction(3.14159265358979, 100), (Fraction{22, 7}));
  EXPECT_EQ(thrown_message([] { best_real_fraction(0.5, 0); }), "Invalid fraction.");
  EXPECT_EQ(thrown_message([] { best_real_fraction(1e19, 1); }), "Invalid fraction.");
  EXPECT_THROW(best_real_fraction(1e10, 1000000000), std::runtime_error);
  // A tiny fraction with a huge denominator limit takes long runs of steps at once.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(best_real_fraction(1e-15, kMax), (Fraction{1, 1000000000000000}));
  EXPECT_EQ(best_real_fraction(1e-300, kMax).first, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// The walk between the Stern-Brocot bounds taken one mediant at a time.
std::pair<int64_t, int64_t> stepwise_real_fraction(double f, int64_t n) {
  int64_t ln = 0, ld = 1, rn = 1, rd = 1;
  for (;;) {
    const int64_t mn = ln + rn, md = ld + rd;
    const double value = static_cast<double>(mn) / static_cast<double>(md);
    if (value == f) {
      if (md <= n) return {mn, md};
      return rd > ld ? std::pair{rn, rd} : std::pair{ln, ld};
    }
    if (f > value) {
      ln = mn;
      ld = md;
      if (ld > n) return {rn, rd};
    } else {
      rn = mn;
      rd = md;
      if (rd > n) return {ln, ld};
    }
  }
}

TEST(NumberTheory, RealFractionRunsMatchSingleSteps) {
  for (int64_t n : {1, 2, 3, 7, 10, 99, 100, 1000, 4096}) {
    for (int i = 1; i < 400; ++i) {
      const double f = i / 401.0 + (i % 7) * 1e-5;
      if (f >= 1) continue;
      EXPECT_EQ(best_real_fraction(f, n), stepwise_real_fraction(f, n)) << f << " " << n;
    }
    for (double f : {0.5, 0.25, 1.0 / 3, 0.14159265358979, 0.7, 0.999, 0.001}) {
      EXPECT_EQ(best_real_fraction(f, n), stepwise_real_fraction(f, n)) << f << " " << n;
    }
  }
}

}  // namespace
