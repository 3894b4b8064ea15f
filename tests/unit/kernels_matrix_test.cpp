// Matrix kernels: rank, rational Gauss-Jordan, real inversion, scaling, embedding, normalising.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "thrown_message.h"
#include "function_names.h"
#include "kernels_matrix.h"

namespace {

using Values = std::vector<int64_t>;
using Rationals = std::vector<Rational>;
using Reals = std::vector<double>;

Rationals rationals(const Values& values) {
  Rationals result;
  for (const int64_t x : values) result.emplace_back(x, 1);
  return result;
}

TEST(MatrixKernels, Rank) {
  struct Case {
    Values m;
    size_t w;
    int64_t rank;
  };
  const Case cases[] = {
      {{1, 2, 2, 4}, 2, 1},
      {{0, 1, 1, 0}, 2, 2},
      {{1, 2, 3}, 2, 1},
      {{5}, 2, 0},
      {{}, 3, 0},
      {{1, 2, 3}, 0, 0},
      {{0, 0, 0, 0, 0, 0}, 3, 0},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 2},
      {{0, 0, 1, 0, 2, 0, 3, 0, 0}, 3, 3},
      {{2, 4, 6, 1, 2, 3}, 3, 1},
      {{0, 5, 0, 7, 0, 1, 0, 2}, 2, 1},
      {{1, 2, 3, 4, 5, 6}, 2, 2},
  };
  for (const Case& c : cases) {
    Values m = c.m;
    EXPECT_EQ(matrix_rank(m, c.w), c.rank) << ::testing::PrintToString(c.m) << " width " << c.w;
  }
}

TEST(MatrixKernels, RankOfLargeEntriesStaysExact) {
  // Each elimination would overflow 64 bits if rows were not divided by the gcd of their entries.
  const int64_t big = 3037000499;  // about 2^31.5
  Values m{big, 1, 1, 1, big, 1, 1, 1, big};
  EXPECT_EQ(matrix_rank(m, 3), 3);
  Values singular{big, 2 * big, 3 * big, 1, 2, 3, 7, 1, 5};
  EXPECT_EQ(matrix_rank(singular, 3), 2);
  // An entry that cannot be held even then fails with the matrix message of the built-in.
  Values huge{3, 9223372036854775807, 2, -9223372036854775807, 1, 0, 0, 1, 0};
  EXPECT_EQ(thrown_message([&] { matrix_rank(huge, 3); }), "Invalid matrix.");
  static const std::string use_message = "Invalid use of function rank.";
  Use_Message_Guard guard(use_message);
  huge = {3, 9223372036854775807, 2, -9223372036854775807, 1, 0, 0, 1, 0};
  EXPECT_EQ(thrown_message([&] { matrix_rank(huge, 3); }), use_message);
}

TEST(MatrixKernels, RationalInversion) {
  Rationals m = rationals({0, 1, 1, 0});
  Rationals out;
  EXPECT_TRUE(invert_rational_matrix(m, out));
  EXPECT_EQ(out, rationals({0, 1, 1, 0}));
  m = rationals({2, 0, 0, 4});
  EXPECT_TRUE(invert_rational_matrix(m, out));
  EXPECT_EQ(out, (Rationals{Rational(1, 2), Rational(0, 1), Rational(0, 1), Rational(1, 4)}));
  m = rationals({1, 2, 2, 4});
  EXPECT_FALSE(invert_rational_matrix(m, out));
  m = rationals({1, 2, 2, 4});
  EXPECT_FALSE(is_invertible_matrix(m));
  m = rationals({2, 1, 1, 1, 3, 2, 1, 0, 0});
  EXPECT_TRUE(is_invertible_matrix(m));
  m = rationals({2, 1, 1, 1, 3, 2, 1, 0, 0});
  EXPECT_TRUE(invert_rational_matrix(m, out));
  EXPECT_EQ(out, (Rationals{Rational(0, 1), Rational(0, 1), Rational(1, 1), Rational(-2, 1), Rational(1, 1),
                            Rational(3, 1), Rational(3, 1), Rational(-1, 1), Rational(-5, 1)}));
  Rationals empty;
  EXPECT_TRUE(is_invertible_matrix(empty));
  EXPECT_TRUE(invert_rational_matrix(empty, out));
  EXPECT_TRUE(out.empty());
}

TEST(MatrixKernels, RowReduction) {
  Rationals m = rationals({0, 1, 2, 0, 2, 5});
  EXPECT_TRUE(row_reduce(2, m));
  EXPECT_EQ(m, rationals({0, 1, 0, 0, 0, 1}));
  // The record receives every row operation: it ends as the inverse of the pivot columns.
  m = rationals({0, 1, 2, 0, 2, 5});
  Rationals record;
  EXPECT_TRUE(row_reduce_with_record(2, m, record));
  EXPECT_EQ(m, rationals({0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(record, rationals({5, -2, -2, 1}));
  // Two columns without a pivot need two skips; one is allowed.
  m = rationals({0, 0, 1, 0, 0, 2});
  EXPECT_FALSE(row_reduce(2, m));
  // A row that gets no pivot in the remaining columns.
  m = rationals({1, 2, 3, 2, 4, 6});
  EXPECT_FALSE(row_reduce(2, m));
  // Rows swapped when the pivot is zero.
  m = rationals({0, 2, 4, 1, 1, 1});
  EXPECT_TRUE(row_reduce_with_record(2, m, record));
  EXPECT_EQ(m, (Rationals{Rational(1, 1), Rational(0, 1), Rational(-1, 1), Rational(0, 1), Rational(1, 1),
                          Rational(2, 1)}));
  EXPECT_EQ(record, (Rationals{Rational(-1, 2), Rational(1, 1), Rational(1, 2), Rational(0, 1)}));
}

void expect_reals_near(const Reals& got, const Reals& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], 1e-12) << "entry " << k;
}

TEST(MatrixKernels, RealInversion) {
  Reals m{1, 2, 3, 4};
  Reals out;
  EXPECT_TRUE(invert_real_matrix(m, out));
  expect_reals_near(out, {-2, 1, 1.5, -0.5});
  m = {4, 0, 2, 1};
  EXPECT_TRUE(invert_real_matrix(m, out));
  EXPECT_EQ(out, (Reals{0.25, 0, -0.5, 1}));
  m = {0, 0, 0, 1};
  EXPECT_FALSE(invert_real_matrix(m, out));
  m = {};
  EXPECT_TRUE(invert_real_matrix(m, out));
  EXPECT_TRUE(out.empty());
  m = {2, 0, 0, 0, 0, 3, 0, 4, 0};
  EXPECT_TRUE(invert_real_matrix(m, out));
  EXPECT_EQ(out, (Reals{0.5, 0, 0, 0, 0, 0.25, 0, 1.0 / 3, 0}));
}

TEST(MatrixKernels, ScalingEmbeddingAndNormalising) {
  const Rationals r{Rational(1, 2), Rational(0, 1), Rational(0, 1), Rational(1, 4)};
  Values out;
  EXPECT_EQ(scale_rational_matrix(r, out, 2), 4);
  EXPECT_EQ(out, (Values{2, 0, 0, 1}));
  const Rationals negative{Rational(-2, 3), Rational(5, 6), Rational(1, 1), Rational(0, 1)};
  EXPECT_EQ(scale_rational_matrix(negative, out, 2), 6);
  EXPECT_EQ(out, (Values{-4, 5, 6, 0}));
  // lcm beyond 64 bits, and an entry beyond 64 bits once scaled.
  const Rationals coprime{Rational(1, 4294967311), Rational(1, 4294967357), Rational(1, 2), Rational(0, 1)};
  const Rationals large{Rational(9223372036854775807, 1), Rational(1, 2), Rational(0, 1), Rational(0, 1)};
  for (const Rationals& bad : {coprime, large})
    EXPECT_EQ(thrown_message([&] { scale_rational_matrix(bad, out, 2); }), "Invalid matrix.");

  embed_integer_matrix({1, 2, 3, 4}, out, 3, 7);
  EXPECT_EQ(out, (Values{1, 2, 0, 3, 4, 0, 0, 0, 7}));
  embed_integer_matrix({1, 2, 3, 4, 5}, out, 2, 7);
  EXPECT_EQ(out, (Values{1, 2, 3, 4}));
  Reals real_out;
  embed_real_matrix({0.5}, real_out, 2, 1.0);
  EXPECT_EQ(real_out, (Reals{0.5, 0, 0, 1}));

  normalise_weights({1, 3}, real_out);
  EXPECT_EQ(real_out, (Reals{0.25, 0.75}));
  normalise_matrix_rows({1, 3, 4, 2, 2, 0, 5, 5, 10}, 3, real_out, 2);
  EXPECT_EQ(real_out, (Reals{0.125, 0.375, 0.5, 0.5}));
}

}  // namespace
