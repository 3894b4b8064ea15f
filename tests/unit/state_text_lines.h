// State-file text split into its lines and joined again, for tests that damage single values.
#pragma once

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> state_lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string state_lines_joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
