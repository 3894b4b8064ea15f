// Minimal versions of services that other modules provide.
// stand-in: replaced when the owning module lands
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// stand-in: replaced when the owning module lands (integer numerics)
inline int64_t checked_multiply(int64_t a, int64_t b, const std::string& message) {
  if (a == 0 || b == 0) return 0;
  const uint64_t ua = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  const uint64_t ub = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  if (static_cast<uint64_t>(INT64_MAX) / ua < ub) throw std::runtime_error(message);
  return a * b;
}
