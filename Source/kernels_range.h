// A part of a list given by a start position and a length, made a window [first, last) of
// positions inside a list of known size; for evaluation and, over operand bounds, for the
// optimiser. Positions count from 0.
#pragma once

#include <cstdint>
#include <vector>

class Expression;
class List_Expression;

// [start, start + length) intersected with [0, size), without overflow; a length of plus
// infinity reaches the end. A negative length fails with "Invalid list range.".
void clamp_list_range(int64_t start, int64_t length, int64_t size, int64_t& first, int64_t& last);

// Evaluates start, then length, forms the window of the list, empties out and, when the window is
// not empty, evaluates the list's elements of the window into out. True when it was not empty.
bool evaluate_list_range(Expression& start, Expression& length, List_Expression& list, std::vector<int64_t>& out);
// The same in exact mode. The list consumes the outcome digits of all its elements (its counted
// window is the whole list), also when the window is empty and none is evaluated.
bool evaluate_list_range_exact(Expression& start, Expression& length, List_Expression& list,
                               std::vector<int64_t>& out, int64_t& iteration, int64_t& number);

// Over the bounds of the start and length operands: -1 when the length is always negative (nothing
// changed), 0 when the window is always empty, 1 otherwise. Afterwards the start bounds hold the
// bounds of first and the length bounds those of last.
int clamp_range_bounds(int64_t size, int64_t& start_lo, int64_t& start_hi, int64_t& length_lo, int64_t& length_hi);
