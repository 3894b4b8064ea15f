// Internal consistency checks that stay on in every build.
#pragma once

[[noreturn]] void assertion_failed(const char* condition, const char* file, int line);

// Stops the program with the failing condition's text, the source file and the line.
#define ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::assertion_failed(#condition, __FILE__, __LINE__))
