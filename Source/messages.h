// Error messages raised by several files.
#pragma once

// Throws std::runtime_error with the message.
[[noreturn]] void fail(const char* message);

inline constexpr const char* INVALID_ADDITION = "Invalid addition.";
inline constexpr const char* INVALID_ARRAY = "Invalid array.";
inline constexpr const char* INVALID_ARRAY_LENGTH = "Invalid array length.";
inline constexpr const char* INVALID_BOUND = "Invalid bound.";
inline constexpr const char* INVALID_COMBINATION = "Invalid combination.";
inline constexpr const char* INVALID_CONSTANT = "Invalid constant.";
inline constexpr const char* INVALID_COUNT = "Invalid number of elements.";
inline constexpr const char* INVALID_DISTRIBUTION = "Invalid distribution.";
inline constexpr const char* INVALID_DIVISION = "Invalid division.";
inline constexpr const char* INVALID_FACTORIAL = "Invalid factorial.";
inline constexpr const char* INVALID_INPUT = "Invalid input.";
inline constexpr const char* INVALID_LCM = "Invalid lowest common multiple.";
inline constexpr const char* INVALID_LIST = "Invalid list.";
inline constexpr const char* INVALID_LIST_LENGTH = "Invalid list length.";
inline constexpr const char* INVALID_MODULUS = "Invalid modulus.";
inline constexpr const char* INVALID_MULTIPLICATION = "Invalid multiplication.";
inline constexpr const char* INVALID_NUMBER = "Invalid number.";
inline constexpr const char* INVALID_PAIR = "Invalid pair.";
inline constexpr const char* INVALID_PARTITION = "Invalid partition.";
inline constexpr const char* INVALID_PERMUTATION = "Invalid permutation.";
inline constexpr const char* INVALID_POOL_SIZE = "Invalid random number pool size.";
inline constexpr const char* INVALID_POOL_USE = "Invalid use of random number pool.";
inline constexpr const char* INVALID_PRODUCT = "Invalid product.";
inline constexpr const char* INVALID_RATIONAL = "Invalid rational number.";
inline constexpr const char* INVALID_RECURRENCE = "Invalid recurrence relation.";
inline constexpr const char* INVALID_RESULT = "Invalid result.";
inline constexpr const char* INVALID_SELECTION = "Invalid selection.";
inline constexpr const char* INVALID_SEMIFACTORIAL = "Invalid semifactorial.";
inline constexpr const char* INVALID_SQRT = "Invalid square root.";
inline constexpr const char* INVALID_SUBFACTORIAL = "Invalid subfactorial.";
inline constexpr const char* INVALID_TERM = "Invalid term.";
inline constexpr const char* INVALID_TUPLE = "Invalid tuple.";
inline constexpr const char* TOO_LARGE = "Too large for exact mode.";
inline constexpr const char* UNKNOWN_LENGTH = "Unknown or invalid list length.";
