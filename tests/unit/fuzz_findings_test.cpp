// Regression tests for faults found by the fuzz targets of tests/fuzz (one group per finding).
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "expr_root.h"
#include "state.h"

namespace {

// State files: a node whose operand is written as the empty name (the line 0) is incomplete and
// must fail with the state-file error instead of being used.
TEST(FuzzFindings, StateNodeWithEmptyOperandIsInvalid) {
  register_all_state_readers();
  const char* lists[] = {"6\nrepeat\n21\n0\n", "4\nsort\n0\n", "4\n{..}\n2\n1\n~\n5\n0\n"};
  for (const char* text : lists) {
    std::istringstream in(text);
    std::unique_ptr<List_Expression> node;
    try {
      read_state_list_expression(in, node);
      ADD_FAILURE() << "read: " << text;
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), state_file_error_text("Invalid expression.")) << text;
    }
    EXPECT_FALSE(node);
    EXPECT_FALSE(List_Expression::constructed() || Expression::constructed()) << text;
  }
}

}  // namespace
