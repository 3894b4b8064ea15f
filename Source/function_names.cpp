// The function-name stack.
#include "function_names.h"

std::vector<const std::string*> use_messages_;

void push_use_message(const std::string& message) { use_messages_.push_back(&message); }

std::string outermost_use_message(const std::string& default_message) {
  return use_messages_.empty() ? default_message : *use_messages_.front();
}
