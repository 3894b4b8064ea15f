// The random-number pool primitives.
#include "random_pool.h"

#include <stdexcept>

#include "integer_arithmetic.h"
#include "messages.h"
#include "options.h"
#include "results.h"

namespace {

// A draw of radix b from the pool; b < 2 takes nothing. A radix that does not divide the pool
// records how much pool was missing and fails, leaving the pool as it was.
int64_t draw_from_pool(uint64_t b) {
  if (b < 2) return 0;
  const uint64_t size = static_cast<uint64_t>(Random_Pool::size_);
  if (size % b != 0) {
    const uint64_t c = gcd_unsigned(size, b);
    Results::pool_gcd_ = static_cast<int64_t>(gcd_unsigned(static_cast<uint64_t>(Results::pool_gcd_), size / c));
    record_pool_shortage(static_cast<int64_t>(b / c));
    if (Parameters::fatal) throw Finish_Error(INVALID_POOL_USE);
    throw std::runtime_error(INVALID_POOL_USE);
  }
  Random_Pool::size_ = static_cast<int64_t>(size / b);
  const int64_t r = Random_Pool::value_ / Random_Pool::size_;
  Random_Pool::value_ %= Random_Pool::size_;
  return r;
}

}  // namespace

void set_random_pool(int64_t size, int64_t& iteration, int64_t& number) {
  if (size == 0) {
    Random_Pool::size_ = 1;
    Random_Pool::value_ = 0;
    return;
  }
  // The run pool size is a positive product of factors; a negative one counts by magnitude.
  const int64_t s = size < 0 ? -size : size;
  Random_Pool::size_ = s;
  Random_Pool::value_ = iteration % s;
  iteration /= s;
  number /= s;
}

void add_random_pool(int64_t n, int64_t& iteration, int64_t& number) {
  const uint64_t m = magnitude(n);
  if (m < 2) return;
  if (m > static_cast<uint64_t>(number)) throw std::runtime_error(INVALID_POOL_USE);
  const int64_t factor = static_cast<int64_t>(m);
  const int64_t old = Random_Pool::size_;
  Random_Pool::size_ = checked_multiply(old, factor, INVALID_POOL_USE);
  const int64_t d = iteration % factor;
  Random_Pool::value_ += old * d;  // below old * factor, which fitted
  iteration /= factor;
  number /= factor;
}

int64_t use_random_pool(int64_t n) { return draw_from_pool(magnitude(n)); }

int64_t use_random_pool_count(int64_t n) { return n < 2 ? 0 : draw_from_pool(static_cast<uint64_t>(n)); }

void record_pool_shortage(int64_t n) {
  Random_Pool::minimum_shortage_ = checked_lcm(Random_Pool::minimum_shortage_, n, "Invalid lowest common multiple.");
}

void reset_random_pool() {
  Random_Pool::size_ = 1;
  Random_Pool::value_ = 0;
  Random_Pool::minimum_shortage_ = 1;
  Random_Pool::in_use_ = false;
}
