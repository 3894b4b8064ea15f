#include <gtest/gtest.h>

#include "assertion.h"

TEST(AssertionDeathTest, NamesConditionFileAndLine) {
  int answer = 41;
  EXPECT_DEATH(ASSERT(answer == 42), "Assertion failed: answer == 42, file .*assertion_test.cpp, line [0-9]+");
  ASSERT(answer == 41);  // a true condition does nothing
}
