// The property word: what evaluating a tree may do besides computing a value.
#pragma once

#include <cstdint>

using Property_Word = uint32_t;

inline constexpr Property_Word FLAG_RANDOM = 0x1;
inline constexpr Property_Word FLAG_EXACT_WEIGHTED = 0x2;
inline constexpr Property_Word FLAG_WEIGHT = 0x4;
inline constexpr Property_Word FLAG_RECORDED_RESULTS = 0x8;
inline constexpr Property_Word FLAG_RESULTS = 0x10;
inline constexpr Property_Word FLAG_MAY_FAIL = 0x20;
inline constexpr Property_Word FLAG_MAY_END = 0x40;
inline constexpr Property_Word FLAG_UNBOUNDED_LOOP = 0x80;
inline constexpr Property_Word FLAG_INPUT = 0x100;
inline constexpr Property_Word FLAG_OUTPUT = 0x200;
inline constexpr Property_Word FLAG_MESSAGE = 0x400;
inline constexpr Property_Word FLAG_PROGRESS = 0x800;
inline constexpr Property_Word FLAG_ASSIGNS = 0x1000;
inline constexpr Property_Word FLAG_READS = 0x2000;
inline constexpr Property_Word FLAG_ARRAY_WRITE = 0x4000;
inline constexpr Property_Word FLAG_ARRAY_READ = 0x8000;
inline constexpr Property_Word FLAG_REAL_ARRAY_WRITE = 0x10000;
inline constexpr Property_Word FLAG_REAL_ARRAY_READ = 0x20000;
inline constexpr Property_Word FLAG_LOOP_INDEX = 0x40000;
inline constexpr Property_Word FLAG_PARAMETER = 0x80000;
inline constexpr Property_Word FLAG_FUNCTION_CALL = 0x100000;
inline constexpr Property_Word FLAG_CLOCK = 0x200000;
inline constexpr Property_Word FLAG_RESEED = 0x400000;
inline constexpr Property_Word FLAG_POOL_SET = 0x800000;
inline constexpr Property_Word FLAG_POOL = 0x1000000;
inline constexpr Property_Word FLAG_EVAL = 0x2000000;
inline constexpr Property_Word FLAG_NOT_EXACT = 0x4000000;

// A node may be folded to its single outcome when nothing but failing or ending early can happen.
inline constexpr Property_Word FOLDABLE_MASK = FLAG_MAY_FAIL | FLAG_MAY_END;

// Bits that never prevent two expressions from changing places.
inline constexpr Property_Word REORDER_NEUTRAL_MASK = FLAG_EXACT_WEIGHTED | FLAG_WEIGHT | FLAG_LOOP_INDEX;

// Bits that forbid copying an argument to two places when a user function is expanded.
inline constexpr Property_Word SIDE_EFFECT_MASK = 0xc15f0b;
