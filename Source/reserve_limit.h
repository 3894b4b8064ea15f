#pragma once
// Room reserved for a number of elements that the user's expression decides.

#include <cstddef>
#include <new>

// Most elements reserved at once: 2^37 (a terabyte of 64-bit values), beyond any memory.
inline constexpr size_t MAX_RESERVED_VALUES = size_t{1} << 37;

// Refuses a count beyond any memory as the allocator would (std::bad_alloc), before the request
// reaches it: an allocator need not throw on such a request (a checking allocator stops the
// program instead).
inline void check_reserved_count(size_t count) {
  if (count > MAX_RESERVED_VALUES) throw std::bad_alloc();
}

// values.reserve(count) after the check; values is a std::vector or anything with its reserve.
template <class Values>
void reserve_values(Values& values, size_t count) {
  check_reserved_count(count);
  values.reserve(count);
}
