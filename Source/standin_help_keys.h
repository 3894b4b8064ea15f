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

