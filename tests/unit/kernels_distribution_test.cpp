// Distribution kernels: product, minimum and maximum distributions, convolutions and their cyclic
// form, the weight-list test, the faces of the average dice and the multi-operation count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "thrown_message.h"
#include "kernels_distribution.h"

namespace {

using Values = std::vector<int64_t>;

// The n-fold convolution by repeated single convolutions, for comparison.
Values naive_power(const Values& v, int64_t n, bool cyclic) {
  Values result = cyclic ? Values(v.size(), 0) : Values{1};
  if (cyclic && !v.empty()) result[0] = 1;
  for (int64_t k = 0; k < n; ++k) {
    Values next(cyclic ? v.size() : result.size() + v.size() - 1, 0);
    for (size_t i = 0; i < result.size(); ++i)
      for (size_t j = 0; j < v.size(); ++j) next[cyclic ? (i + j) % v.size() : i + j] += result[i] * v[j];
    result = next;
  }
  return result;
}

Values convolved(int64_t n, Values v, size_t start, size_t last, bool cyclic = false) {
  Values out{-99};
  if (cyclic)
    cyclic_convolve_distributions(n, v, out, start, last);
  else
    convolve_distributions(n, v, out, start, last);
  EXPECT_EQ(out.front(), -99);
  return Values(out.begin() + 1, out.end());
}

TEST(DistributionKernels, Convolutions) {
  EXPECT_EQ(convolved(2, {1, 1, 1}, 0, 5), (Values{1, 2, 3, 2, 1}));
  EXPECT_EQ(convolved(3, {1, 1}, 0, 4), (Values{1, 3, 3, 1}));
  EXPECT_EQ(convolved(0, {1, 1}, 0, 1), (Values{1}));
  EXPECT_EQ(convolved(1, {4, 5, 6}, 1, 3), (Values{5, 6}));
  EXPECT_EQ(convolved(5, {}, 0, 0), Values{});
  EXPECT_EQ(convolved(0, {}, 0, 0), Values{});
  EXPECT_EQ(convolved(2, {1, 1, 1}, 0, 3, true), (Values{3, 3, 3}));
  EXPECT_EQ(convolved(0, {7, 7, 7}, 0, 3, true), (Values{1, 0, 0}));
  EXPECT_EQ(convolved(0, {7, 7, 7}, 1, 3, true), (Values{0, 0}));
  EXPECT_EQ(convolved(4, {}, 0, 0, true), Values{});

  // Every count up to 13 (all patterns of remaining bits) and every window, against the naive way.
  const Values die{0, 1, 1, 1, 1, 1, 1};
  const Values skewed{2, 0, 1, 3};
  for (const Values& v : {die, skewed}) {
    for (int64_t n = 0; n <= 13; ++n) {
      for (const bool cyclic : {false, true}) {
        const Values expected = naive_power(v, n, cyclic);
        Values store = v;
        Values whole;
        if (cyclic) {
          cyclic_convolve_distributions(n, store, whole, 0, expected.size());
        } else {
          EXPECT_EQ(convolve_distribution_full(n, store, whole), expected.size());
        }
        EXPECT_EQ(whole, expected) << "n = " << n << (cyclic ? " cyclic" : "");
        // The working store begins with the input.
        EXPECT_TRUE(std::equal(v.begin(), v.end(), store.begin()));
        for (size_t start = 0; start <= expected.size(); start += 3)
          for (size_t last = start; last <= expected.size(); last += 2)
            EXPECT_EQ(convolved(n, v, start, last, cyclic),
                      Values(expected.begin() + static_cast<std::ptrdiff_t>(start),
                             expected.begin() + static_cast<std::ptrdiff_t>(last)));
      }
    }
  }
}

TEST(DistributionKernels, ConvolutionRefusesTotalsThatDoNotFit) {
  Values out;
  Values big{4611686018427387904, 4611686018427387904};
  EXPECT_EQ(thrown_message([&] { convolve_distributions(2, big, out, 0, 3); }), "Invalid addition.");
  Values die{1, 1, 1, 1, 1, 1};
  EXPECT_EQ(thrown_message([&] { convolve_distributions(25, die, out, 0, 10); }), "Invalid distribution.");
  die.resize(6);
  EXPECT_EQ(thrown_message([&] { cyclic_convolve_distributions(25, die, out, 0, 6); }), "Invalid distribution.");
  EXPECT_TRUE(out.empty());
  // 6^24 fits.
  die.resize(6);
  EXPECT_EQ(convolve_distribution_full(24, die, out), 121u);
  EXPECT_EQ(std::accumulate(out.begin(), out.end(), int64_t{0}), 4738381338321616896);
  die.resize(6);
  out.clear();
  EXPECT_EQ(thrown_message([&] { multi_cyclic_convolve(-1, die, out, 0, 6); }), "Invalid number.");
  multi_cyclic_convolve(1, die, out, 0, 6);
  EXPECT_EQ(out, Values(6, 1));
}

TEST(DistributionKernels, ProductMinimumAndMaximum) {
  const Values a{1, 1}, b{1, 1, 1};
  Values out;
  product_distribution(a, b, out, 0, 3);
  EXPECT_EQ(out, (Values{4, 1, 1}));
  min_distribution(a, b, out = {}, 0, 2);
  EXPECT_EQ(out, (Values{4, 2}));
  max_distribution(a, b, out = {}, 0, 3);
  EXPECT_EQ(out, (Values{1, 3, 2}));

  // Against sums over all pairs, for unequal weights and every window.
  const Values v{3, 0, 2, 5, 1}, w{1, 4, 2};
  Values product(9, 0), low(3, 0), high(5, 0);
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = 0; j < w.size(); ++j) {
      product[i * j] += v[i] * w[j];
      low[std::min(i, j)] += v[i] * w[j];
      high[std::max(i, j)] += v[i] * w[j];
    }
  using Kernel = std::function<void(const Values&, const Values&, Values&, size_t, size_t)>;
  const std::pair<Kernel, Values> kernels[] = {
      {product_distribution, product}, {min_distribution, low}, {max_distribution, high}};
  for (const auto& [kernel, expected] : kernels)
    for (const bool swapped : {false, true})
      for (size_t start = 0; start <= expected.size(); ++start)
        for (size_t last = start; last <= expected.size(); ++last) {
          Values got{-99};
          kernel(swapped ? w : v, swapped ? v : w, got, start, last);
          EXPECT_EQ(got, ([&, &expected = expected] {
            Values e{-99};
            e.insert(e.end(), expected.begin() + static_cast<std::ptrdiff_t>(start),
                     expected.begin() + static_cast<std::ptrdiff_t>(last));
            return e;
          }()));
        }
  product_distribution({}, w, out = {}, 0, 2);
  EXPECT_EQ(out, (Values{0, 0}));
}

TEST(DistributionKernels, WeightsAndMultiOperationCounts) {
  EXPECT_EQ(is_valid_weights({}), 0);
  EXPECT_EQ(is_valid_weights({0, 0}), 0);
  EXPECT_EQ(is_valid_weights({0, 2}), 1);
  EXPECT_EQ(is_valid_weights({1, -1}), 0);
  const std::pair<int64_t, int64_t> counts[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {15, 6}, {16, 4},
                                                {9223372036854775807, 124}};
  for (const auto& [n, expected] : counts) EXPECT_EQ(number_multi_kernel(n), expected) << n;
  EXPECT_EQ(thrown_message([] { number_multi_kernel(-1); }), "Invalid number.");
}

TEST(DistributionKernels, AverageDieFaces) {
  struct Case {
    int64_t n;
    int mode;
    Values faces;
  };
  const Case cases[] = {
      {5, 1, {1, 2, 3, 4, 5}},
      {6, 1, {2, 3, 3, 4, 4, 5}},
      {9, 1, {3, 4, 4, 5, 5, 5, 6, 6, 7}},
      {6, 0, {1, 2, 2, 3, 3, 4}},
      {6, -1, {-2, -1, -1, 1, 1, 2}},
      {7, -1, {-2, -1, -1, 0, 1, 1, 2}},
      {-6, 1, {-2, -3, -3, -4, -4, -5}},
      {-6, -1, {-2, -1, -1, 1, 1, 2}},
      {0, 1, {0}},
      {1, 1, {1}},
      {-1, 1, {-1}},
      {1, 0, {0}},
      {-1, -1, {0}},
      {2, 1, {1, 2}},
      {2, -1, {-1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(average_die_faces(c.n, c.mode), c.faces) << c.n << " mode " << c.mode;
  // Every count: |n| faces, an ordinary die's total for mode 1, multiplicities that rise and fall
  // by at most one, symmetric faces for mode -1 without 0 for an even count.
  for (int64_t g = 2; g <= 2000; ++g) {
    const Values faces = average_die_faces(g, 1);
    ASSERT_EQ(faces.size(), static_cast<size_t>(g));
    EXPECT_EQ(std::accumulate(faces.begin(), faces.end(), int64_t{0}), g * (g + 1) / 2) << g;
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    Values multiplicities(1, 1);
    for (size_t k = 1; k < faces.size(); ++k) {
      if (faces[k] == faces[k - 1]) {
        ++multiplicities.back();
      } else {
        EXPECT_EQ(faces[k], faces[k - 1] + 1) << g;
        multiplicities.push_back(1);
      }
    }
    for (size_t k = 1; k < multiplicities.size(); ++k)
      EXPECT_LE(std::abs(multiplicities[k] - multiplicities[k - 1]), 1) << g;
    EXPECT_TRUE(std::equal(multiplicities.begin(), multiplicities.end(), multiplicities.rbegin())) << g;
    const Values zero_based = average_die_faces(g, 0);
    for (size_t k = 0; k < faces.size(); ++k) EXPECT_EQ(zero_based[k], faces[k] - 1);
    const Values symmetric = average_die_faces(g, -1);
    EXPECT_EQ(std::accumulate(symmetric.begin(), symmetric.end(), int64_t{0}), 0) << g;
    if (g % 2 == 0) {
      EXPECT_EQ(std::count(symmetric.begin(), symmetric.end(), 0), 0) << g;
    }
  }
  EXPECT_EQ(thrown_message([] { average_die_faces(4666666666666666663, 1); }), "Invalid list length.");
  EXPECT_EQ(thrown_message([] { average_die_faces(-9223372036854775807, -1); }), "Invalid list length.");
}

}  // namespace
