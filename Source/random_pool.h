// The random-number pool of exact mode: one whole number per evaluation, read as a mixed-radix
// number whose digits the pool draws consume most significant first. Outside exact mode the
// pool is never set up: its size stays 1 and its value 0.
#pragma once

#include <cstdint>

struct Random_Pool {
  static inline int64_t size_ = 1;              // pool left in this evaluation, at least 1
  static inline int64_t value_ = 0;             // 0 <= value_ < size_
  static inline int64_t minimum_shortage_ = 1;  // lcm of the factors failed draws lacked
  static inline bool in_use_ = false;           // a pool_set was built or a pool option given
};

// Starts the pool of one evaluation of exact mode: a size of 0 means no pool.
void set_random_pool(int64_t size, int64_t& iteration, int64_t& number);
// Widens the pool by |n| with the next digit of the enumeration index as its top digit.
void add_random_pool(int64_t n, int64_t& iteration, int64_t& number);
// One draw in [0, |n|) from the pool; 0 without touching the pool for |n| < 2.
int64_t use_random_pool(int64_t n);
// The same for an n known not to be negative (a length or a number of candidates).
int64_t use_random_pool_count(int64_t n);
// Folds a factor by which the pool was too small into the minimum pool shortage.
void record_pool_shortage(int64_t n);
// Puts the pool and its records back to their start values.
void reset_random_pool();
