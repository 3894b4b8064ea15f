// Shared set-up of the fuzz targets: a private working directory, console streams in memory,
// the return of the run-wide state to its start before each input, and the end-of-run checks
// after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_numbers.h"
#include "program_state.h"  // reset_program_state, close_run_files

// Makes a fresh working directory for the target. Each input runs inside it (see
// Fuzz_Directory_Scope), so that every file an input names (relative names only, see
// safe_file_text) is created there and nowhere else. Since a crash report is written while an
// input runs, a relative or missing -artifact_prefix is made absolute (the fuzzer's arguments
// are read after this call).
void make_fuzz_directory(const char* target, int* argc, char*** argv);

// Enters the working directory, emptied, for one input and returns to the start directory.
class Fuzz_Directory_Scope {
 public:
  Fuzz_Directory_Scope();
  ~Fuzz_Directory_Scope();
  Fuzz_Directory_Scope(const Fuzz_Directory_Scope&) = delete;
  Fuzz_Directory_Scope& operator=(const Fuzz_Directory_Scope&) = delete;
};
// Writes a file of the working directory.
void write_fuzz_file(const std::string& name, std::string_view contents);

// False for text that could name a file outside the working directory (any name with a slash,
// such as a device that never ends or a file of the system): inputs holding one are skipped.
bool safe_file_text(std::string_view text);

// The program's end-of-run checks: releases every expression and stops the program when a node
// is still alive or exact mode drew a random number. Then closes the files (close_run_files).
void finish_program_run();

// Inputs holding a number (has_number_between) that asks for lists of a size from 2^17 elements
// up to what a vector can hold (2^60) are skipped: the program allocates such lists as asked (a
// hundred million dice), and AddressSanitizer stops on an allocation the machine cannot give
// instead of letting std::bad_alloc be reported.
inline constexpr std::uint64_t ALLOCATION_SIZE_LOW = std::uint64_t{1} << 17;
inline constexpr std::uint64_t ALLOCATION_SIZE_HIGH = std::uint64_t{1} << 60;

// Reports a fault the program's own checks do not catch and stops, so that the fuzzer keeps the
// input.
[[noreturn]] void report_finding(const std::string& text);

// The input split at the separator byte.
std::vector<std::string> split_input(std::string_view text, char separator);
