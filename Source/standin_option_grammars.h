// stand-in: the string grammar that some option values need is not built yet; those options
// refuse their values.
#pragma once

#include <stdexcept>
#include <string>

// stand-in: a string option value (string definitions) is refused
inline std::string evaluate_string_option(const std::string& /*text*/) {
  throw std::runtime_error("String expressions are not available yet.");
}
