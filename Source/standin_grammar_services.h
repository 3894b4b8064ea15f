// stand-in: replaced when the owning module lands
// Minimal versions of what the integer grammar uses of modules not written yet, with the names
// and signatures those modules will provide: the string-literal rule of the string grammar, the
// user-function call rule, the conversion of an expression of any kind to an integer, and the
// faces of the average dice.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "expr_constant.h"
#include "expr_utils.h"
#include "expr_value.h"
#include "number_theory.h"
#include "parse_utils.h"

// stand-in: replaced when the owning module lands (string grammar: a quoted text)
inline String_Ptr parse_string_literal(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "string-literal", input);
  if (input.empty() || (input[0] != '\'' && input[0] != '"')) return nullptr;
  const size_t close = input.find(input[0], 1);
  if (close == std::string::npos) throw std::runtime_error("Invalid string.");
  String_Ptr literal = std::make_unique<Constant_String>(input.substr(1, close - 1));
  input.consume(close + 1);
  return literal;
}

// stand-in: replaced when the owning module lands (calls of user-defined functions)
inline Any_Expression parse_user_function_expr(Parse_Input& /*input*/, const Rule_Context* /*context*/) {
  return Any_Expression();
}

// stand-in: replaced when the owning module lands (conversions of the node model)
inline Expr_Ptr to_integer_expression(Any_Expression any) {
  if (any.expr_) return std::move(any.expr_);
  if (any.list_) return std::make_unique<Eval_Size_Value>(std::move(any.list_));
  if (any.real_) return std::make_unique<Round_Function>(std::move(any.real_));
  if (any.string_) return std::make_unique<String_Length_Function>(std::move(any.string_));
  return nullptr;
}

// stand-in: replaced when the owning module lands (numeric support: faces of the average dice)
// |n| faces over consecutive values whose multiplicities rise and fall symmetrically; mode 1
// has the mean of an n-sided die, mode 0 starts one lower, mode -1 is symmetric around 0.
inline std::vector<int64_t> average_die_faces(int64_t n, int mode) {
  if (n == 0) return {0};
  if (n == 1 || n == -1) return {mode == 1 ? n : 0};
  // More faces than a vector can hold cannot be built, and the pattern arithmetic below would
  // overflow on them: fail as the allocation would.
  const int64_t most = static_cast<int64_t>(std::vector<int64_t>().max_size());
  if (n > most || n < -most) throw std::bad_alloc();
  const int64_t m = std::llabs(n);
  std::vector<int64_t> half;
  std::vector<int64_t> counts;
  if (m % 2 == 0) {
    const int64_t k = (integer_sqrt(4 * m + 1) - 1) / 2;
    const int64_t r = m - k * (k + 1);
    if (r >= 2) half.push_back(0);
    for (int64_t c = 1; c <= k; ++c) half.push_back(c);
    if (r >= 2)
      for (int64_t i = 0; i < r / 2 && i < static_cast<int64_t>(half.size()); ++i) ++half[static_cast<size_t>(i)];
    counts = half;
    counts.insert(counts.end(), half.rbegin(), half.rend());
  } else {
    const int64_t s = integer_sqrt(m);
    const int64_t t = ((s - 1) / 2) * 2;
    const int64_t w = t + 1;
    const int64_t h = m - w * w;
    const int64_t u = (t + 2) * (t + 2) - 1;
    const int64_t v = (m + (t + 2) * (t + 2) - 1) / 2;
    const int64_t idx = u < v ? 2 : (h >= 2 ? 1 : 0);
    half.assign(static_cast<size_t>(idx), 0);
    for (int64_t c = 1; c <= t + 1; ++c) half.push_back(c);
    if (h >= 2)
      for (int64_t i = 0; i < std::min(w, h / 2); ++i) {
        const int64_t at = idx - 1 + i;
        if (at >= 0 && at < static_cast<int64_t>(half.size())) ++half[static_cast<size_t>(at)];
      }
    if (u < v)
      for (int64_t i = 0; i < v - u && i < static_cast<int64_t>(half.size()); ++i) ++half[static_cast<size_t>(i)];
    counts = half;
    counts.insert(counts.end(), half.rbegin() + 1, half.rend());
  }
  const int64_t distinct = static_cast<int64_t>(counts.size());
  std::vector<int64_t> values;
  if (mode == -1) {
    for (int64_t i = 0; i < distinct; ++i) {
      const int64_t offset = i - distinct / 2;
      values.push_back(distinct % 2 == 1 ? offset : (offset < 0 ? offset : offset + 1));
    }
  } else {
    const int64_t start = (m + 1 - (distinct - 1)) / 2 - (mode == 0 ? 1 : 0);
    for (int64_t i = 0; i < distinct; ++i) values.push_back(start + i);
  }
  std::vector<int64_t> faces;
  for (int64_t i = 0; i < distinct; ++i)
    faces.insert(faces.end(), static_cast<size_t>(counts[static_cast<size_t>(i)]), n < 0 ? -values[i] : values[i]);
  return faces;
}
