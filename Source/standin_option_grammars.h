// stand-in: the real and string grammars that some option values need are not built yet;
// those options refuse their values.
#pragma once

#include <stdexcept>
#include <string>

// stand-in: a real option value (real array elements, bin sizes, real definitions) is refused
inline double evaluate_real_option(const std::string& /*text*/) {
  throw std::runtime_error("Real expressions are not available yet.");
}
// stand-in: a string option value (string definitions) is refused
inline std::string evaluate_string_option(const std::string& /*text*/) {
  throw std::runtime_error("String expressions are not available yet.");
}
