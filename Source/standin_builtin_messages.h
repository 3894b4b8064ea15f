// Minimal versions of services owned by other modules, used by the real arithmetic,
// text conversion and value formatting units until those modules are in place.
// stand-in: replaced when the owning module lands
#pragma once

#include <cmath>
#include <cstdint>
#include <iostream>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

// stand-in: replaced when the owning module lands (integer built-ins)
inline std::string invalid_use_of_function_message(const std::string& name) {
  return "Invalid use of function " + name + ".";
}

