// stand-in: replaced when the owning module lands
// Minimal versions of types and functions that other modules own, with the names and
// signatures those modules will provide.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// stand-in: replaced when the owning module lands (help keyword expressions)
class Key_Expr {
 public:
  virtual ~Key_Expr() = default;
};

// stand-in: replaced when the owning module lands (checked integer arithmetic)
inline std::int64_t checked_multiply(std::int64_t a, std::int64_t b, const std::string& message) {
  std::int64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result) || result == INT64_MIN) throw std::runtime_error(message);
  return result;
}

