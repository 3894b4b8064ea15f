// Minimal versions of services that other modules provide.
// stand-in: replaced when the owning module lands
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>

// stand-in: replaced when the owning module lands (run settings)
namespace Parameters {
inline bool exact = false;
inline bool fatal = false;
inline bool parseopt = false;
inline uint64_t wrap_width = 80;
}  // namespace Parameters

// stand-in: replaced when the owning module lands (integer numerics)
inline int64_t checked_multiply(int64_t a, int64_t b, const std::string& message) {
  if (a == 0 || b == 0) return 0;
  const uint64_t ua = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  const uint64_t ub = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  if (static_cast<uint64_t>(INT64_MAX) / ua < ub) throw std::runtime_error(message);
  return a * b;
}

// stand-in: replaced when the owning module lands (text conversions)
inline std::string real_to_shortest_string(double x) {
  if (!std::isfinite(x)) throw std::logic_error("Invalid real number.");
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  std::string best = buffer;
  if (std::fabs(x) == 1.7976931348623157e308) return best;
  for (int figures = 16; figures >= 1; --figures) {
    std::snprintf(buffer, sizeof buffer, "%.*g", figures, x);
    char* end = nullptr;
    const double back = std::strtod(buffer, &end);
    if (back != x) break;
    const std::string text = buffer;
    if (best.find('e') == std::string::npos || text.size() < best.size() ||
        text.find('e') == std::string::npos)
      best = text;
  }
  return best;
}

// stand-in: replaced when the owning module lands (text conversions)
inline double string_to_real(const std::string& text, bool logic) {
  auto fail = [logic](const char* message) -> double {
    if (logic) throw std::logic_error(message);
    throw std::runtime_error(message);
  };
  if (text.empty()) return fail("Missing number.");
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value) ||
      text.find_first_of(" \t") != std::string::npos)
    return fail("Invalid number.");
  return value;
}

// stand-in: replaced when the owning module lands (value formatters)
inline std::ostream& print_string_literal(std::ostream& out, const std::string& text) {
  return out << '"' << text << '"';
}
