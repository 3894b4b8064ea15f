#include "function_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const std::string rational_failure = "Invalid rational number.";

// A shared routine that reports its failure in terms of the outermost built-in.
void failing_routine() { throw std::runtime_error(outermost_use_message(rational_failure)); }

std::string failure_inside(const std::vector<const std::string*>& contexts, std::size_t depth = 0) {
  if (depth == contexts.size()) {
    try {
      failing_routine();
    } catch (const std::runtime_error& failure) {
      return failure.what();
    }
    return "";
  }
  Use_Message_Guard guard(*contexts[depth]);
  return failure_inside(contexts, depth + 1);
}

TEST(Function_Names, TheOutermostBuiltInNamesTheFailure) {
  static const std::string f = "Invalid use of function f.";
  static const std::string g = "Invalid use of function g.";
  EXPECT_EQ(failure_inside({}), rational_failure);
  EXPECT_EQ(failure_inside({&f}), "Invalid use of function f.");
  EXPECT_EQ(failure_inside({&g, &f}), "Invalid use of function g.");
  EXPECT_TRUE(use_messages_.empty());
}

TEST(Function_Names, AnExceptionLeavingABuiltInDropsItsEntry) {
  static const std::string f = "Invalid use of function f.";
  try {
    Use_Message_Guard guard(f);
    ASSERT_EQ(use_messages_.size(), 1u);
    failing_routine();
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "Invalid use of function f.");
  }
  EXPECT_TRUE(use_messages_.empty());
  EXPECT_EQ(outermost_use_message(rational_failure), rational_failure);
}

}  // namespace
