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

// stand-in: replaced when the owning module lands (node model variable-use record)
struct Variable_Use {
  std::uint32_t expr_reads_ = 0;
  std::uint32_t expr_writes_ = 0;
  std::uint32_t list_reads_ = 0;
  std::uint32_t list_writes_ = 0;
  std::uint32_t real_reads_ = 0;
  std::uint32_t real_writes_ = 0;
  std::uint32_t string_reads_ = 0;
  std::uint32_t string_writes_ = 0;
};

// stand-in: replaced when the owning module lands (state-file value encodings)
inline void write_state_logical(std::ostream& file, bool value) { file << (value ? "1\n" : "0\n"); }

// stand-in: replaced when the owning module lands
inline void read_state_logical(std::istream& file, bool& value) {
  const int first = file.get();
  const int second = file.get();
  if ((first != '0' && first != '1') || second != '\n')
    throw std::logic_error("Invalid state file: Invalid logical value.");
  value = first == '1';
}

// stand-in: replaced when the owning module lands (results statistics)
// Regularised incomplete gamma ratios P(a, x) and Q(a, x) by the power series
// below a + 1 and the continued fraction above it.
inline std::pair<double, double> incomplete_gamma_ratios(double a, double x) {
  if (a == 0 && x == 0) return {0.5, 0.5};
  if (a == 0) return {1.0, 0.0};
  if (x == 0) return {0.0, 1.0};
  const double eps = std::numeric_limits<double>::epsilon();
  const double log_front = a * std::log(x) - x - std::lgamma(a);
  if (x < a + 1) {
    double term = 1.0 / a, sum = term, ap = a;
    for (int i = 0; i < 100000 && std::fabs(term) >= std::fabs(sum) * eps; ++i) {
      ap += 1;
      term *= x / ap;
      sum += term;
    }
    const double p = sum * std::exp(log_front);
    return {p, 1 - p};
  }
  const double tiny = 1e-300;
  double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
  for (int i = 1; i < 100000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < eps) break;
  }
  const double q = std::exp(log_front) * h;
  return {1 - q, q};
}
