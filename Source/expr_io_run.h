// Definitions of evaluate and evaluate_exact through run(e), for the source files of the
// input and output terms (TEMPLATE_PARAMETER and PARAMETER name a template's parameters after
// Derived).
#pragma once

#include "expr_io.h"

#define TAVREL_IO_EVALUATE(Class, Value)                                    \
  Value Class::evaluate() {                                                 \
    Plain_Eval e;                                                           \
    return run(e);                                                          \
  }                                                                         \
  Value Class::evaluate_exact(int64_t& iteration, int64_t& number) {        \
    Exact_Eval e{iteration, number};                                        \
    return run(e);                                                          \
  }

#define TAVREL_IO_EVALUATE_TEMPLATE(Class, ...)                             \
  template <class Derived, TEMPLATE_PARAMETER>                              \
  __VA_ARGS__ Class<Derived, PARAMETER>::evaluate() {                       \
    Plain_Eval e;                                                           \
    return run(e);                                                          \
  }                                                                         \
  template <class Derived, TEMPLATE_PARAMETER>                              \
  __VA_ARGS__ Class<Derived, PARAMETER>::evaluate_exact(int64_t& iteration, int64_t& number) { \
    Exact_Eval e{iteration, number};                                        \
    return run(e);                                                          \
  }
