// The numbers of an input text as the grammar reads them, for the filters of the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// True when the text holds a decimal number from low to high. A number is read as the grammar
// reads it: a digit, then digits and underscores, an underscore counting as a separator unless
// a letter or another underscore follows it ("644_60004" is 64460004). Values saturate.
inline bool has_number_between(std::string_view text, std::uint64_t low, std::uint64_t high) {
  constexpr std::uint64_t saturated = ~std::uint64_t{0};
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto is_word = [](char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_digit(text[i])) {
      ++i;
      continue;
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '_') {
        if (i + 1 < text.size() && is_word(text[i + 1])) break;
        continue;
      }
      if (!is_digit(c)) break;
      const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
      value = value > (saturated - digit) / 10 ? saturated : value * 10 + digit;
    }
    if (value >= low && value <= high) return true;
  }
  return false;
}
