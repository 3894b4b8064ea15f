// stand-in: the report sections that the results writers print are not written yet; evaluating one fails with its name.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

inline int64_t print_results_section(const char* name, const std::vector<int64_t>& /*operands*/) {
  throw std::runtime_error(std::string("Function ") + name + " is not available yet.");
}
