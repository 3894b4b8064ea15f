// The printed form of a node, for comparing with expected text in tests.
#pragma once

#include <sstream>
#include <string>

template <class Node>
std::string printed(const Node& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}
