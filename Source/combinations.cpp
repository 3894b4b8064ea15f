#include "combinations.h"

#include <stdexcept>
#include <string>

void throw_arithmetic_error(std::string_view message) {
  throw std::runtime_error(std::string(message));
}
