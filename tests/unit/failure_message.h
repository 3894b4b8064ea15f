// Checks that running a piece of code fails with std::runtime_error and exactly the given text.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

template <class Body>
void expect_runtime_error(Body body, const std::string& message) {
  try {
    body();
    ADD_FAILURE() << "no failure, expected " << message;
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
}
