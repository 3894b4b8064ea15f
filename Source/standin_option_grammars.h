// stand-in: the real and string grammars and the user-function tables that some option values
// need are not built yet; those options refuse their values.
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
// stand-in: a user-defined function given by an option is refused
inline void store_user_function_option(const std::string& /*text*/) {
  throw std::runtime_error("User-defined functions are not available yet.");
}
