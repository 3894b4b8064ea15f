#include "multi_word.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "state.h"

namespace {

using Words = std::vector<uint64_t>;
constexpr int64_t kMultiWordTwo62 = int64_t{1} << 62;

Multi_Word_Integer from_state(bool negative, Words words) {
  Multi_Word_Integer n;
  n.assign_state(negative, std::move(words));
  return n;
}

void expect_value(const Multi_Word_Integer& n, uint8_t sign, const Words& words) {
  EXPECT_EQ(n.sign(), sign);
  EXPECT_EQ(n.words(), words);
}

TEST(MultiWordInteger, SmallSumsCancelToNormalZero) {
  Multi_Word_Integer n;
  n.add_int64(5);
  n.add_int64(-5);
  expect_value(n, 0, {});
  EXPECT_TRUE(n.is_zero());

  Multi_Word_Integer m;
  m.add_int64(-5);
  m.add_int64(7);
  expect_value(m, 0, {2});

  Multi_Word_Integer p;
  p.add_int64(-10);
  p.add_product(5, 2);
  expect_value(p, 0, {});
}

TEST(MultiWordInteger, CarriesAndBorrowsAcrossWords) {
  Multi_Word_Integer n = from_state(false, {UINT64_MAX});
  n.add_int64(1);
  expect_value(n, 0, {0, 1});
  n.add_int64(-1);
  expect_value(n, 0, {UINT64_MAX});

  // A subtraction that passes zero flips the sign and leaves the magnitude.
  Multi_Word_Integer m = from_state(false, {0, 1});
  m.add_product(-6, uint64_t{1} << 62);  // 2^64 - 6 * 2^62 = -2^63
  expect_value(m, 1, {uint64_t{1} << 63});
  EXPECT_FALSE(m.fits_int64());
}

TEST(MultiWordInteger, ProductsAndSquares) {
  Multi_Word_Integer a;
  a.add_product(-3, 4);
  expect_value(a, 1, {12});

  Multi_Word_Integer b;
  b.add_product(kMultiWordTwo62, 8);
  expect_value(b, 0, {0, 2});

  Multi_Word_Integer c;
  c.add_square(-(int64_t{1} << 32));
  expect_value(c, 0, {0, 1});

  Multi_Word_Integer d;
  d.add_int64(-4);
  d.add_square(3);
  expect_value(d, 0, {5});

  Multi_Word_Integer e;
  e.add_square_product(3, 5);
  expect_value(e, 0, {45});
  e.add_square_product(int64_t{1} << 40, 1 << 20);  // 2^100
  expect_value(e, 0, {45, uint64_t{1} << 36});
  e.add_int64(-100);
  e.add_square_product(-(int64_t{1} << 40), 3);
  expect_value(e, 0, {uint64_t{0} - 55, (uint64_t{1} << 36) + 3 * (uint64_t{1} << 16) - 1});
}

TEST(MultiWordInteger, WeightedSumsBeyondSixtyFourBits) {
  // The exact-mode accumulation: sum of w*x and of w*x^2 over many large results.
  Multi_Word_Integer sum, squares;
  const int64_t x = 9223372036854775807;
  const uint64_t w = (uint64_t{1} << 62) + 1;
  for (int i = 0; i < 1000; ++i) {
    sum.add_product(x, w);
    squares.add_square_product(x, w);
  }
  sum.add_product(-x, 1000);  // a term of the opposite sign
  // 1000 * x * w - 1000 * x = 1000 * x * 2^62
  Multi_Word_Integer expected;
  expected.add_product(x, 1000);
  expected.multiply_word(kMultiWordTwo62);
  EXPECT_EQ(sum, expected);
  EXPECT_FALSE(sum.fits_int64());
  EXPECT_NEAR(sum.to_double(), 1000.0 * 9223372036854775807.0 * 4611686018427387904.0, 1e40);

  Multi_Word_Integer expected_squares;
  expected_squares.add_square(x);
  expected_squares.multiply_word(static_cast<int64_t>(w));
  expected_squares.multiply_word(1000);
  EXPECT_EQ(squares, expected_squares);
}

TEST(MultiWordInteger, AddAndSubtractNumbers) {
  Multi_Word_Integer a = from_state(false, {1, 1});
  const Multi_Word_Integer b = from_state(true, {2, 1});
  a.subtract(b);  // (2^64 + 1) - (2^64 + 2) = -1
  expect_value(a, 1, {1});

  Multi_Word_Integer c = from_state(true, {5});
  c.subtract(from_state(false, {0, 0, 1}));  // -5 + 2^128
  expect_value(c, 0, {uint64_t{0} - 5, UINT64_MAX});

  Multi_Word_Integer d;
  d.add(from_state(true, {7, 3}));
  expect_value(d, 1, {7, 3});
  d.add(from_state(true, {UINT64_MAX, UINT64_MAX}));
  expect_value(d, 1, {6, 3, 1});
  d.add(d);
  expect_value(d, 1, {12, 6, 2});
}

TEST(MultiWordInteger, Multiplication) {
  Multi_Word_Integer a = from_state(true, {0, 1});
  a.multiply(a);
  expect_value(a, 0, {0, 0, 1});

  Multi_Word_Integer b = from_state(false, {UINT64_MAX, UINT64_MAX});
  b.multiply(from_state(true, {UINT64_MAX}));  // (2^128 - 1)(2^64 - 1)
  expect_value(b, 1, {1, UINT64_MAX, UINT64_MAX - 1});
  b.multiply_word(0);
  expect_value(b, 0, {});

  Multi_Word_Integer c = from_state(false, {3, 4});
  c.multiply_word(-1);
  expect_value(c, 1, {3, 4});
}

TEST(MultiWordInteger, ConversionsAndState) {
  EXPECT_FALSE(from_state(false, {uint64_t{1} << 63}).fits_int64());
  const Multi_Word_Integer near_min = from_state(true, {(uint64_t{1} << 63) - 1});
  EXPECT_TRUE(near_min.fits_int64());
  EXPECT_EQ(near_min.to_int64(), -9223372036854775807);
  EXPECT_TRUE(Multi_Word_Integer().fits_int64());
  EXPECT_EQ(Multi_Word_Integer().to_int64(), 0);
  EXPECT_FALSE(from_state(false, {1, 1}).fits_int64());
  Multi_Word_Integer big = from_state(false, {0, 1});
  EXPECT_EQ(big.to_double(), 18446744073709551616.0);
  Multi_Word_Integer negative = from_state(true, {0, 0, 1});
  EXPECT_EQ(negative.to_double(), -340282366920938463463374607431768211456.0);

  // A state read back with a leading zero word or a negative zero comes out normal.
  expect_value(from_state(false, {7, 0}), 0, {7});
  expect_value(from_state(true, {0}), 0, {});

  std::stringstream state;
  write_state_multi_word(state, negative);
  EXPECT_EQ(state.str(), "1\n3\n0\n0\n1\n");
  Multi_Word_Integer back;
  read_state_multi_word(state, back);
  EXPECT_EQ(back, negative);

  std::stringstream truncated("0\n1000000000000\n5\n");  // a count the file cannot hold
  EXPECT_THROW(read_state_multi_word(truncated, back), std::logic_error);
}

}  // namespace
