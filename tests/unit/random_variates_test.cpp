#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "beta_distribution.h"
#include "combinatorics.h"
#include "random_numbers.h"
#include "random_variates.h"
#include "thrown_message.h"

namespace {

using List = std::vector<int64_t>;
const char* const INVALID_DISTRIBUTION = "Invalid distribution.";

// A draw-below that returns scripted values (taken modulo n) and counts its calls.
struct Scripted_Draw {
  static inline std::vector<int64_t> values;
  static inline size_t calls = 0;
  static void start(std::vector<int64_t> script) {
    values = std::move(script);
    calls = 0;
  }
  static int64_t draw(int64_t n) {
    const int64_t v = values.empty() ? 0 : values[calls % values.size()];
    ++calls;
    return v % n;
  }
};

// Puts both generators, the selection and the Gaussian spare back after each test.
class Variates : public ::testing::Test {
 protected:
  void SetUp() override {
    lecuyer_ = {Lecuyer_Generator::seed1_, Lecuyer_Generator::seed2_, Lecuyer_Generator::count_};
    mersenne_ = Mersenne_Generator::state_;
    mersenne_position_ = Mersenne_Generator::position_;
    mersenne_count_ = Mersenne_Generator::count_;
    use_mersenne_ = Parameters::use_mersenne_;
    spare_ = gaussian_spare_waiting();
    std::ostringstream out;
    write_gaussian_spare(out);
    spare_text_ = out.str();
  }
  void TearDown() override {
    Lecuyer_Generator::seed1_ = static_cast<int32_t>(lecuyer_[0]);
    Lecuyer_Generator::seed2_ = static_cast<int32_t>(lecuyer_[1]);
    Lecuyer_Generator::count_ = lecuyer_[2];
    Mersenne_Generator::state_ = mersenne_;
    Mersenne_Generator::position_ = mersenne_position_;
    Mersenne_Generator::count_ = mersenne_count_;
    Parameters::use_mersenne_ = use_mersenne_;
    std::istringstream in(spare_text_);
    read_gaussian_spare(in);
  }

 private:
  std::vector<int64_t> lecuyer_;
  Mersenne_State mersenne_{};
  uint32_t mersenne_position_ = 0;
  int64_t mersenne_count_ = 0;
  bool use_mersenne_ = false;
  bool spare_ = false;
  std::string spare_text_;
};

TEST_F(Variates, BernoulliAndBinomialRatios) {
  Scripted_Draw::start({0, 1});
  EXPECT_TRUE(random_bernoulli(2, 4, Scripted_Draw::draw));  // draws below 2, true at 0
  EXPECT_FALSE(random_bernoulli(2, 4, Scripted_Draw::draw));
  EXPECT_EQ(Scripted_Draw::calls, 2u);
  EXPECT_FALSE(random_bernoulli(0, 5, Scripted_Draw::draw));
  EXPECT_TRUE(random_bernoulli(5, 5, Scripted_Draw::draw));
  EXPECT_EQ(Scripted_Draw::calls, 2u);
  for (const auto& [a, b] : std::vector<std::pair<int64_t, int64_t>>{{-1, 5}, {3, 0}, {6, 5}}) {
    EXPECT_EQ(thrown_message([a = a, b = b] { random_bernoulli(a, b, Scripted_Draw::draw); }), INVALID_DISTRIBUTION);
    EXPECT_EQ(thrown_message([a = a, b = b] { random_binomial(3, a, b, Scripted_Draw::draw); }), INVALID_DISTRIBUTION);
  }

  // Ten trials of 2/4 reduced to 1/2: one draw below 2 per trial, success below 1.
  Scripted_Draw::start({0, 1, 1});
  EXPECT_EQ(random_binomial(-10, 2, 4, Scripted_Draw::draw), -4);
  EXPECT_EQ(Scripted_Draw::calls, 10u);
  EXPECT_EQ(random_binomial(7, 3, 3, Scripted_Draw::draw), 7);
  EXPECT_EQ(random_binomial(7, 0, 3, Scripted_Draw::draw), 0);
  EXPECT_EQ(Scripted_Draw::calls, 10u);
  for (int i = 0; i < 50; ++i) {
    const int64_t v = random_binomial(-10, 1, 2, random_below_lecuyer);
    EXPECT_TRUE(v >= -10 && v <= 0);
  }
  EXPECT_EQ(random_binomial_unsigned(5, 1, 1, Scripted_Draw::draw), 5u);
  EXPECT_EQ(thrown_message([] { random_binomial_unsigned(5, 1, 0, Scripted_Draw::draw); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { random_binomial_unsigned(5, 2, 1, Scripted_Draw::draw); }), INVALID_DISTRIBUTION);
}

TEST_F(Variates, RealBernoulliBinomialAndGeometric) {
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    const int64_t before = random_get_count();
    EXPECT_FALSE(random_bernoulli_real(0));
    EXPECT_TRUE(random_bernoulli_real(1));
    EXPECT_EQ(random_binomial_real(9, 1), 9);
    EXPECT_EQ(random_geometric_real(1), 0);
    EXPECT_EQ(random_geometric(4, 4), 0);
    EXPECT_EQ(random_get_count(), before);
    random_bernoulli_real(0.5);
    EXPECT_EQ(random_get_count(), before + 2);  // the 64-bit test takes two draws
    const int64_t v = random_binomial_real(-20, 0.5);
    EXPECT_TRUE(v >= -20 && v <= 0);
    EXPECT_GE(random_geometric_real(0.5), 0);
    EXPECT_GE(random_geometric(1, 3), 0);
  }
  EXPECT_EQ(thrown_message([] { random_bernoulli_real(1.5); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { random_binomial_real(3, -0.1); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { random_geometric_real(0); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { random_geometric(0, 3); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { random_geometric(4, 3); }), INVALID_DISTRIBUTION);
  EXPECT_THROW(random_geometric_real(NAN), std::logic_error);
}

TEST_F(Variates, Hypergeometric) {
  Scripted_Draw::start({});
  EXPECT_EQ(random_hypergeometric(3, 5, 5, Scripted_Draw::draw), 3);
  EXPECT_EQ(random_hypergeometric(2, 0, 10, Scripted_Draw::draw), 0);
  EXPECT_EQ(random_hypergeometric(0, 3, 10, Scripted_Draw::draw), 0);
  EXPECT_EQ(random_hypergeometric(10, 3, 10, Scripted_Draw::draw), 3);
  EXPECT_EQ(Scripted_Draw::calls, 0u);
  // 3 of 6 items, 2 marked: marked, unmarked, then the last marked one.
  Scripted_Draw::start({0, 4, 0});
  EXPECT_EQ(random_hypergeometric(3, 2, 6, Scripted_Draw::draw), 2);
  EXPECT_EQ(Scripted_Draw::calls, 3u);
  for (const List& bad : {List{-1, 2, 5}, List{6, 2, 5}, List{2, -1, 5}, List{2, 6, 5}})
    EXPECT_EQ(thrown_message([&] { random_hypergeometric(bad[0], bad[1], bad[2], Scripted_Draw::draw); }),
              INVALID_DISTRIBUTION);

  List weights;
  const Hypergeometric_Table table = hypergeometric_table(2, 3, 5, weights);
  EXPECT_EQ(table.lo, 0);
  EXPECT_EQ(table.hi, 2);
  EXPECT_EQ(weights, (List{1, 6, 3}));
  EXPECT_EQ(table.total, 10);
  EXPECT_EQ(table.divisor, 1);
  const Hypergeometric_Table shifted = hypergeometric_table(4, 4, 6, weights);
  EXPECT_EQ(shifted.lo, 2);
  EXPECT_EQ(weights, (List{6, 8, 1}));
  // A table whose weights cannot fit fails at once, without a huge vector.
  EXPECT_EQ(thrown_message([&] { hypergeometric_table(uint64_t{1} << 40, uint64_t{1} << 40, uint64_t{1} << 41, weights); }),
            "Invalid combination.");
  EXPECT_LE(weights.size(), 2u);
  EXPECT_EQ(thrown_message([&] { hypergeometric_table(6, 2, 5, weights); }), "Invalid combination.");
  EXPECT_EQ(thrown_message([&] { hypergeometric_table(2, 6, 5, weights); }), "Invalid combination.");

  EXPECT_EQ(hypergeometric_total(2, 3, 5), 10);
  EXPECT_EQ(hypergeometric_total(2, 2, 4), 6);  // weights 1, 4, 1
  EXPECT_EQ(hypergeometric_total(2, 0, 4), 1);
  EXPECT_EQ(thrown_message([] { hypergeometric_total(0, 0, -1); }), "Invalid combination.");
  EXPECT_EQ(thrown_message([] { hypergeometric_total(-1, 0, 3); }), "Invalid combination.");

  // By table: the draw below 10 walks the weights 1, 6, 3.
  const int64_t expected[] = {0, 1, 1, 1, 1, 1, 1, 2, 2, 2};
  for (int64_t x = 0; x < 10; ++x) {
    Scripted_Draw::start({x});
    EXPECT_EQ(random_hypergeometric_by_table(2, 3, 5, weights, Scripted_Draw::draw), expected[x]) << x;
  }
  Scripted_Draw::start({0});
  EXPECT_EQ(random_hypergeometric_by_table(5, 2, 5, weights, Scripted_Draw::draw), 2);
  EXPECT_EQ(Scripted_Draw::calls, 1u);  // drawn even with a single value
}

TEST_F(Variates, Poisson) {
  EXPECT_EQ(random_poisson(0), 0);
  EXPECT_EQ(poisson_max(0), 0);
  EXPECT_EQ(thrown_message([] { random_poisson(1000); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { poisson_max(-1000); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { random_poisson_ratio(1, 0); }), INVALID_DISTRIBUTION);
  EXPECT_EQ(thrown_message([] { poisson_max_ratio(1, 0); }), INVALID_DISTRIBUTION);
  EXPECT_THROW(random_poisson(NAN), std::logic_error);
  const int64_t bound = poisson_max(1);
  EXPECT_EQ(poisson_max_ratio(-3, -3), bound);
  EXPECT_EQ(poisson_max(-1), -bound);
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    for (int i = 0; i < 2000; ++i) {
      const int64_t v = random_poisson(1);
      EXPECT_TRUE(v >= 0 && v <= bound);
      EXPECT_LE(random_poisson(-2.5), 0);
      EXPECT_GE(random_poisson_ratio(7, 2), 0);
    }
  }
}

TEST_F(Variates, UniformGaussianAndBounds) {
  EXPECT_EQ(gaussian_bound(), 8.44950647065699);
  for (const bool mersenne : {false, true}) {
    Parameters::use_mersenne_ = mersenne;
    EXPECT_EQ(uniform_real_max(), 0.9999999999999998);
    EXPECT_EQ(negative_exponential_max(), mersenne ? 44.3614195558365 : 42.97512511462287);
    for (int i = 0; i < 1000; ++i) {
      const double u = random_uniform_open();
      EXPECT_TRUE(u >= 0x1p-52 && u <= 0.9999999999999998);
      const double e = negative_exponential_deviate();
      EXPECT_TRUE(e >= 0 && e <= negative_exponential_max());
      EXPECT_LE(std::fabs(gaussian_deviate()), gaussian_bound());
    }
  }
  // The second deviate of a pair is the spare: no draw.
  set_gaussian_spare(false, 0);
  const double first = gaussian_deviate();
  const int64_t count = random_get_count();
  EXPECT_TRUE(gaussian_spare_waiting());
  const double second = gaussian_deviate();
  EXPECT_EQ(random_get_count(), count);
  EXPECT_FALSE(gaussian_spare_waiting());
  EXPECT_NE(first, second);
}

TEST_F(Variates, GaussianSpareStateSection) {
  set_gaussian_spare(false, 0);
  gaussian_deviate();  // leaves a spare waiting
  std::ostringstream out;
  write_gaussian_spare(out);
  const double spare = gaussian_deviate();
  std::istringstream in(out.str());
  read_gaussian_spare(in);
  EXPECT_TRUE(gaussian_spare_waiting());
  EXPECT_EQ(gaussian_deviate(), spare);  // read back exactly

  std::ostringstream none;
  write_gaussian_spare(none);
  EXPECT_EQ(none.str(), "0\n");
  std::istringstream bad("1\nx\n");
  EXPECT_THROW(read_gaussian_spare(bad), std::logic_error);
  std::istringstream bad_flag("2\n");
  EXPECT_THROW(read_gaussian_spare(bad_flag), std::logic_error);
}

TEST_F(Variates, SymmetricDiceAndDerangements) {
  const int64_t four[] = {-2, -1, 1, 2};
  for (int64_t r = 0; r < 4; ++r) {
    EXPECT_EQ(symmetric_die_value(4, r), four[r]);
    EXPECT_EQ(symmetric_die_value(-4, -r), four[r]);
  }
  for (int64_t r = 0; r < 5; ++r) EXPECT_EQ(symmetric_die_value(5, r), r - 2);
  EXPECT_EQ(symmetric_die_value(0, 0), 0);

  List out, scratch;
  draw_derangement({1, 2}, out, scratch);
  EXPECT_EQ(out, (List{2, 1}));
  draw_derangement({}, out, scratch);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(thrown_message([&] { draw_derangement({7}, out, scratch); }), "Invalid permutation.");
  for (int i = 0; i < 200; ++i) {
    draw_derangement({0, 1, 2, 3, 4}, out, scratch);
    EXPECT_FALSE(has_fixed_point(out));
    List sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (List{0, 1, 2, 3, 4}));
  }
  std::deque<int64_t> array{5, 6, 7};
  List values;
  draw_array_derangement(array, values, scratch);
  EXPECT_TRUE(array[0] != 5 && array[1] != 6 && array[2] != 7);

  const List abc{'a', 'b', 'c'};
  unrank_derangement(abc, out, scratch, 0);
  EXPECT_EQ(out, (List{'b', 'c', 'a'}));
  unrank_derangement(abc, out, scratch, 1);
  EXPECT_EQ(out, (List{'c', 'a', 'b'}));
  // Every index below !n gives a different derangement.
  for (const int64_t n : {4, 5, 6}) {
    List identity(static_cast<size_t>(n));
    for (int64_t p = 0; p < n; ++p) identity[static_cast<size_t>(p)] = p;
    std::set<List> seen;
    const int64_t count = n == 4 ? 9 : n == 5 ? 44 : 265;
    for (int64_t index = 0; index < count; ++index) {
      unrank_derangement(identity, out, scratch, index);
      EXPECT_FALSE(has_fixed_point(out));
      seen.insert(out);
    }
    EXPECT_EQ(static_cast<int64_t>(seen.size()), count);
  }
  unrank_derangement({}, out, scratch, 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(thrown_message([&] { unrank_derangement({7}, out, scratch, 0); }), "Invalid permutation.");
}

// ---- Beta distribution --------------------------------------------------------------------

// The tail as first described: each coefficient's logarithm summed afresh for its term.
double fresh_binomial_tail_log(uint64_t a, uint64_t b, double lp, double lq) {
  const double n = static_cast<double>(a) + static_cast<double>(b) - 1;
  auto term = [&](uint64_t j) {
    const uint64_t failures = b - 1 - j;
    const uint64_t k = std::min(failures, a + j);
    double c = 0;
    for (uint64_t i = 1; i <= k; ++i) c += std::log((n - static_cast<double>(i) + 1) / static_cast<double>(i));
    return static_cast<double>(j) * lp + static_cast<double>(failures) * lq + c;
  };
  auto add = [](double s, double t) { return std::max(s, t) + std::log1p(std::exp(-std::fabs(s - t))); };
  const double m = std::exp(lp) * static_cast<double>(b) - std::exp(lq) * static_cast<double>(a);
  double s = 0;
  if (m < 2) {
    s = term(0);
    for (uint64_t j = 1; j < b; ++j) {
      const double next = add(s, term(j));
      if (next == s) break;
      s = next;
    }
  } else {
    const uint64_t j0 = static_cast<uint64_t>(m);
    s = j0 < b ? term(j0) : -INFINITY;
    for (uint64_t j = j0 + 1; j < b; ++j) {
      const double next = add(s, term(j));
      if (next == s) break;
      s = next;
    }
    for (uint64_t j = j0; j-- > 0;) {
      if (j >= b) continue;
      const double next = add(s, term(j));
      if (next == s) break;
      s = next;
    }
  }
  return std::exp(static_cast<double>(a) * lp + s);
}

TEST(BetaDistribution, TailIsBitIdenticalToFreshSums) {
  for (const auto& [a, b] : std::vector<std::pair<uint64_t, uint64_t>>{{3, 4}, {20, 7}, {7, 20}, {400, 900}, {5000, 5000}})
    for (const double x : {0.01, 0.3, 0.5, 0.7, 0.99})
      EXPECT_EQ(binomial_tail_log(a, b, std::log(x), std::log(1 - x)),
                fresh_binomial_tail_log(a, b, std::log(x), std::log(1 - x)))
          << a << " " << b << " " << x;
  // Sums kept from a window upwards; a later call with the same n that needs smaller sums
  // restarts the pass lower down.
  for (const double x : {0.4, 0.9, 0.4})
    EXPECT_EQ(binomial_tail_log(20000, 30000, std::log(x), std::log(1 - x)),
              fresh_binomial_tail_log(20000, 30000, std::log(x), std::log(1 - x)))
        << x;
}

TEST(BetaDistribution, DensityAndCumulativeProbability) {
  EXPECT_DOUBLE_EQ(beta_density_log(2, 2, 0.5), 1.5);
  EXPECT_EQ(beta_density_log(2, 2, 0), 0);
  EXPECT_EQ(beta_density_log(2, 2, 1), 0);
  EXPECT_DOUBLE_EQ(beta_density_log(3, 1, 0.5), 0.75);  // 3 x^2
  EXPECT_EQ(thrown_message([] { beta_density_log(2, 2, 1.5); }), "Invalid logarithm.");
  EXPECT_EQ(thrown_message([] { beta_cdf_log(2, 2, -0.5); }), "Invalid logarithm.");
  for (const double x : {0.0, 0.1, 0.25, 0.5, 0.9, 1.0}) EXPECT_NEAR(beta_cdf_log(1, 1, x), x, 1e-15);
  EXPECT_NEAR(beta_cdf_log(2, 2, 0.5), 0.5, 1e-15);
  EXPECT_NEAR(beta_cdf_log(2, 3, 0.4), 0.5248, 1e-12);  // 1 - 0.6^4 - 4 (0.4) 0.6^3
  EXPECT_NEAR(beta_cdf_log(3, 2, 0.6), 1 - 0.5248, 1e-12);
}

TEST(BetaDistribution, CredibleIntervals) {
  EXPECT_EQ(beta_credible_interval(1, 1, "m"), std::make_pair(0.025, 0.975));
  const auto upper = beta_credible_interval(3, 1, "m");
  EXPECT_DOUBLE_EQ(upper.first, std::pow(0.05, 1.0 / 3));
  EXPECT_EQ(upper.second, 1);
  const auto lower = beta_credible_interval(1, 3, "m");
  EXPECT_EQ(lower.first, 0);
  EXPECT_DOUBLE_EQ(lower.second, 1 - std::pow(0.05, 1.0 / 3));
  const auto [lo, hi] = beta_credible_interval(5, 5, "m");
  EXPECT_NEAR(lo + hi, 1, 1e-12);
  EXPECT_NEAR(beta_cdf_log(5, 5, hi) - beta_cdf_log(5, 5, lo), 0.95, 1e-12);
  const auto [lo2, hi2] = beta_credible_interval(30, 12, "m");
  EXPECT_NEAR(beta_density_log(30, 12, lo2), beta_density_log(30, 12, hi2), 1e-9);
  EXPECT_NEAR(beta_cdf_log(30, 12, hi2) - beta_cdf_log(30, 12, lo2), 0.95, 1e-12);
  EXPECT_EQ(thrown_message([] { beta_credible_interval(0, 3, "Invalid distribution."); }), "Invalid distribution.");
  // Large posteriors take a fraction of a second (the tail's sums are formed once; summed afresh
  // per term this took minutes). The bound leaves room for sanitizer builds.
  const auto start = std::chrono::steady_clock::now();
  const auto [lo3, hi3] = beta_credible_interval(1000000, 1000000, "m");
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
  EXPECT_NEAR(lo3 + hi3, 1, 1e-9);
  EXPECT_NEAR(hi3 - lo3, 2 * 1.959963984540054 * std::sqrt(0.25 / 2000001), 1e-5);
}

TEST_F(Variates, BetaVariates) {
  EXPECT_EQ(thrown_message([] { random_beta(0, 2, "m"); }), "m");
  EXPECT_EQ(thrown_message([] { random_beta(2, 0, "m"); }), "m");
  double sum = 0;
  for (int i = 0; i < 4000; ++i) {
    const double u = random_beta(1, 1, "m");
    EXPECT_TRUE(u >= 0x1p-52 && u <= 0.9999999999999998);
    const double v = random_beta(2, 3, "m");
    EXPECT_TRUE(v > 0 && v < 1);
    sum += v;
    EXPECT_TRUE(random_beta(4, 1, "m") > 0 && random_beta(1, 4, "m") < 1);
  }
  EXPECT_NEAR(sum / 4000, 0.4, 0.02);
  // Parameters near 2^32: no integer overflow in Cheng's constants.
  const double w = random_beta(int64_t{1} << 32, (int64_t{1} << 32) + 5, "m");
  EXPECT_NEAR(w, 0.5, 1e-3);
}

}  // namespace
