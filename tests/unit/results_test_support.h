// Helpers shared by the results, statistics and report tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "output_streams.h"
#include "results.h"

// Sets a run setting for the rest of a scope and restores it afterwards.
template <class T>
class Scoped_Setting {
 public:
  Scoped_Setting(T& setting, T value) : setting_(setting), saved_(setting) { setting_ = std::move(value); }
  ~Scoped_Setting() { setting_ = std::move(saved_); }
  Scoped_Setting(const Scoped_Setting&) = delete;
  Scoped_Setting& operator=(const Scoped_Setting&) = delete;

 private:
  T& setting_;
  T saved_;
};

// Runs an action and returns what it wrote to standard output and standard error.
inline std::string capture_output(const std::function<void()>& action) {
  std::ostringstream captured;
  std::streambuf* out = std::cout.rdbuf(captured.rdbuf());
  std::streambuf* err = std::cerr.rdbuf(captured.rdbuf());
  try {
    action();
  } catch (...) {
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    throw;
  }
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
  return captured.str();
}

// Text without the line ends that block separation adds at either end.
inline std::string trim_line_ends(std::string text) {
  while (!text.empty() && text.front() == '\n') text.erase(text.begin());
  while (text.size() > 1 && text.back() == '\n' && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}

// Starts every test with an empty results store.
class Results_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Results::clear();
    clear_use_flags();
    reset_output_streams();  // the reports write to std::cout, whatever an earlier test left
  }
  void TearDown() override {
    Results::clear();
    clear_use_flags();
  }

  // Records integer results, each with the given weight.
  static void record(std::initializer_list<int64_t> values, int64_t weight = 1) {
    for (int64_t value : values) {
      Results::evaluation_weight_ = weight;
      Results::flush_pending_results();
      Results::add_integer_result(value, 1);
    }
  }
};
