// The expression-valued options: each record kind turns its value into its setting or fails
// with the option's message; the -eval, weight, pool and distribution steps after the records.
#include "option_expressions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "array_store.h"
#include "evaluate.h"
#include "options.h"
#include "program_state.h"
#include "random_pool.h"
#include "real_array.h"
#include "results.h"
#include "storage.h"

namespace {

class Option_Expressions : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override { fresh(); }

  static void fresh() {
    reset_program_state();
    weighted_evaluations = false;
    Random_Pool::in_use_ = false;
  }

  static void add(char kind, std::vector<int64_t> slots, const std::string& text) {
    Parameters::option_expressions.push_back(Option_Expression{kind, std::move(slots), text});
  }

  // The message of the failure of compile_option_expressions, or "" when it succeeds.
  static std::string failure() {
    try {
      compile_option_expressions();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }
};

}  // namespace

TEST_F(Option_Expressions, MessageBuilders) {
  EXPECT_EQ(unknown_multi_list_length_message('u', {3, 5}), "Unknown or invalid list u35 length.");
  EXPECT_EQ(invalid_evaluation_message("Invalid division."), "Invalid evaluation: Invalid division.");
  EXPECT_EQ(invalid_evaluation_message(""), "Invalid evaluation.");
  EXPECT_EQ(invalid_name_message("c1"), "Invalid name c1.");
}

// Each bad value fails with the message of the option as given.
TEST_F(Option_Expressions, BadValuesNameTheirOption) {
  struct Case {
    char kind;
    std::vector<int64_t> slots;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {'i', {0}, "10", ""},
      {'n', {4}, "-1", "Invalid option -bayes."},
      {'n', {6}, "1", "Inconsistent option expression."},
      {'o', {0}, "{1,1}", "Invalid option +chi."},
      {'o', {3}, "{2}", "Invalid option +ks."},
      {'s', {4}, "-1", "Invalid list v4 length."},
      {'u', {1, 2}, "{1,2,3}", "Unknown or invalid list u12 length."},
      {'z', {0}, "-1", "Invalid number."},
      {'^', {0}, "1.5", "Real expressions are not available yet."},
      {'d', {3}, "0.5", "Real expressions are not available yet."},
      {'t', {1}, "\"a\"", "String expressions are not available yet."},
      {'f', {1}, "1", "Invalid function: Invalid function."},
      {'f', {1}, "f1[p0*2]", ""},
      {'g', {2}, "g2~q", ""},
      {'f', {1}, "f1[p1]", "Invalid function: Invalid function."},
      {'q', {0}, "{1}+", "Invalid array: "},
      {'w', {0}, "1", "Inconsistent option expression."},
  };
  for (const Case& c : cases) {
    fresh();
    add(c.kind, c.slots, c.text);
    const std::string message = failure();
    if (c.message[0] == 0) {
      EXPECT_EQ(message, "") << c.kind;
    } else {
      EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << c.kind << " " << c.text;
    }
  }
  fresh();
  Parameters::range_plus = true;
  add('i', {0}, "10");
  add('i', {1}, "5");
  EXPECT_EQ(failure(), "Invalid option +range.");
  fresh();
  add('o', {0}, "{1,2}");
  add('o', {1}, "{1,0}");
  EXPECT_EQ(failure(), "Invalid option +chi.");
}

TEST_F(Option_Expressions, NumericSettings) {
  Parameters::scale = true;
  add('n', {0}, "2");
  add('n', {1}, "4");
  add('n', {4}, "3");
  add('n', {5}, "7");
  add('i', {0}, "-2");
  add('i', {1}, "2*6");
  add('o', {3}, "{1,5}");
  add('o', {4}, "{0,2}");
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(Parameters::scale_numerator, 2);
  EXPECT_EQ(Parameters::scale_denominator, 4);
  EXPECT_EQ(Parameters::bayes_beta, 4);
  EXPECT_EQ(Parameters::bayes_alpha, 8);
  EXPECT_EQ(Parameters::range_low, -2);
  EXPECT_EQ(Parameters::range_high, 12);
  EXPECT_EQ(Parameters::ks_table, (std::map<int64_t, int64_t>{{1, 0}, {5, 2}}));
  fresh();
  Parameters::scale = true;
  add('n', {0}, "0");
  EXPECT_EQ(failure(), "Invalid option -scale.");
}

// -ks lists the reference weights of the values 0, 1, 2, ...
TEST_F(Option_Expressions, KsReferenceWeights) {
  add('o', {2}, "{3,0,5}");
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(Parameters::ks_table, (std::map<int64_t, int64_t>{{0, 3}, {1, 0}, {2, 5}}));
  fresh();
  add('o', {2}, "{3,-1}");
  EXPECT_EQ(failure(), "Invalid option -ks.");
}

// Definitions: constants one digit each or split from a list of the digit count, variables,
// list constants split in equal parts, list variables by their declared lengths.
TEST_F(Option_Expressions, DefinitionsFillTheStores) {
  add('c', {1, 2}, "{1,2}");
  add('c', {5}, "7*3");
  add('r', {3}, "4");
  add('u', {6, 7}, "{1,2,3,4}");
  add('s', {2}, "2");
  add('s', {3}, "1");
  add('v', {2, 3, 4}, "{5,6,7,8,9}");
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(integer_constants_[1], 1);
  EXPECT_EQ(integer_constants_[2], 2);
  EXPECT_EQ(integer_constants_[5], 21);
  EXPECT_EQ(integer_variables_initial_[3], 4);
  EXPECT_EQ(list_constants_[6], (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(list_constants_[7], (std::vector<int64_t>{3, 4}));
  EXPECT_EQ(list_variables_[2], (std::vector<int64_t>{5, 6}));
  EXPECT_EQ(list_variables_[3], (std::vector<int64_t>{7}));
  EXPECT_EQ(list_variables_[4], (std::vector<int64_t>{8, 9}));
  fresh();
  add('c', {1, 2}, "{1,2,3}");
  EXPECT_NE(failure(), "");
  EXPECT_EQ(integer_constants_defined_, 0u);
  fresh();
  add('c', {1}, "5");
  add('c', {1}, "");
  add('c', {1}, "6");
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(integer_constants_[1], 6);
}

// +q2 with the pairs (2, {1,2}) and (1, empty), then {9}; -rq sizes the real array.
TEST_F(Option_Expressions, ArrayFromCountListPairs) {
  add('q', {3}, "2");
  add('q', {4}, "{1,2}");
  add('q', {1}, "1");
  add('q', {2}, "");
  add('q', {0}, "{9}");
  add('z', {0}, "3");
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(std::vector<int64_t>(array_store_.begin(), array_store_.end()), (std::vector<int64_t>{1, 2, 1, 2, 9}));
  EXPECT_EQ(array_initial_, (std::vector<int64_t>{1, 2, 1, 2, 9}));
  EXPECT_TRUE(array_referenced);
  EXPECT_EQ(real_array_, (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(real_array_referenced);
  fresh();
  add('q', {0}, "");
  EXPECT_EQ(failure(), "");
  EXPECT_TRUE(array_referenced);
  EXPECT_TRUE(array_store_.empty());
}

TEST_F(Option_Expressions, EvalValuesAreKeptAndFailuresNamed) {
  Parameters::eval_values = {0, 1, 0};
  Parameters::eval_texts = {"2+3", "{7,8}", "void"};
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(Results::eval_values_, (std::vector<int64_t>{5, 7, 8}));
  fresh();
  Parameters::eval_values = {0};
  Parameters::eval_texts = {"1/0"};
  EXPECT_EQ(failure(), "Invalid evaluation: Invalid division.");
}

TEST_F(Option_Expressions, WeightsAndPool) {
  Parameters::weight_texts = {"3", "1", "2"};
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(Parameters::default_weight, 6);
  EXPECT_TRUE(weighted_evaluations);
  fresh();
  Parameters::weight_texts = {"1"};
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(Parameters::default_weight, 1);
  EXPECT_FALSE(weighted_evaluations);
  fresh();
  Parameters::weight_texts = {"0"};
  EXPECT_EQ(failure(), "Invalid option -weight.");
  fresh();
  Parameters::weight_texts = {"4611686018427387904", "2"};
  EXPECT_EQ(failure(), "Invalid option -weight.");

  fresh();
  Parameters::pool_texts = {"2", "0"};
  Parameters::pool_second_texts = {"6", "5"};
  Parameters::pool_list_texts = {"{2,0,3}"};
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(Parameters::pool_size, 216);
  EXPECT_TRUE(Random_Pool::in_use_);
  fresh();
  Parameters::pool_list_texts = {"{2,-3}"};
  EXPECT_EQ(failure(), "Invalid option +pool.");
  fresh();
  Parameters::pool_texts = {"64"};
  Parameters::pool_second_texts = {"2"};
  EXPECT_EQ(failure(), "Invalid random number pool size.");
  fresh();
  Parameters::xpool = true;
  Parameters::pool_texts = {"10"};
  EXPECT_EQ(failure(), "");
  EXPECT_EQ(Parameters::pool_size, 1000000000000000000);
  fresh();
  Parameters::xpool = true;
  Parameters::pool_texts = {"1"};
  EXPECT_EQ(failure(), "Invalid option -xpool.");
}
