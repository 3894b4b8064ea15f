// Overflow-checked addition and multiplication of signed 64-bit integers.
// Both either return the exact result or throw std::runtime_error with the caller's message;
// the results always lie in [-(2^63-1), 2^63-1].
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

// Throws std::runtime_error carrying the message; kept out of line so the checks stay small.
[[noreturn]] void throw_arithmetic_error(std::string_view message);

inline constexpr int64_t max_int64 = std::numeric_limits<int64_t>::max();

// The magnitude of a value as an unsigned number (also correct for the most negative value).
inline uint64_t magnitude(int64_t a) {
  return a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
}

// True when a + b leaves [-(2^63-1), 2^63-1].
inline bool add_overflows(int64_t a, int64_t b) {
  if (a > 0 && b > 0) return static_cast<uint64_t>(max_int64 - a) < static_cast<uint64_t>(b);
  // Both negative: valid when a + (2^63-1) >= -b; the most negative value is never produced.
  if (a < 0 && b < 0) return static_cast<uint64_t>(a + max_int64) < magnitude(b);
  return false;
}

// True when a * b leaves [-(2^63-1), 2^63-1].
inline bool multiply_overflows(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return false;
  return static_cast<uint64_t>(max_int64) / magnitude(a) < magnitude(b);
}

inline int64_t checked_add(int64_t a, int64_t b, std::string_view message) {
  if (add_overflows(a, b)) throw_arithmetic_error(message);
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

inline int64_t checked_multiply(int64_t a, int64_t b, std::string_view message) {
  if (multiply_overflows(a, b)) throw_arithmetic_error(message);
  const uint64_t product = magnitude(a) * magnitude(b);
  return (a < 0) != (b < 0) ? static_cast<int64_t>(0 - product) : static_cast<int64_t>(product);
}
