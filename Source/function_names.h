// The stack of "Invalid use of function " texts of the built-ins being evaluated, so that a
// failure deep inside a shared routine (rational arithmetic, matrix kernels) names the
// outermost built-in that the user wrote.
#pragma once

#include <string>
#include <vector>

// Outermost first. Each entry refers to a text kept for the whole run by its built-in class.
extern std::vector<const std::string*> use_messages_;

// Puts the text on top of the stack; the text must outlive its entry.
void push_use_message(const std::string& message);

// A copy of the outermost entry, or of the default message when the stack is empty.
std::string outermost_use_message(const std::string& default_message);

// Pushes a built-in's text for the life of an evaluating method and drops it on every exit,
// including an exception passing through.
class Use_Message_Guard {
 public:
  explicit Use_Message_Guard(const std::string& message) { push_use_message(message); }
  ~Use_Message_Guard() { use_messages_.pop_back(); }
  Use_Message_Guard(const Use_Message_Guard&) = delete;
  Use_Message_Guard& operator=(const Use_Message_Guard&) = delete;
};
