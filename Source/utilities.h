// Text conversions, property-word tests, run timers, date and time texts, and the use flags
// that the state file carries.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct Variable_Use;

// ---- Numbers and text ----

// True for an empty text, or an optional sign and decimal digits worth at most 2^63 - 1.
bool is_number_string(std::string_view text);
// The value of such a text (0 when empty); otherwise std::runtime_error "Invalid number.".
std::int64_t string_to_number(std::string_view text);
// True for a decimal real text: optional sign, digits with at most one point, optional exponent.
bool is_real_string(std::string_view text);
// "Missing number." for an empty text, "Invalid number." for a malformed or overflowing one;
// std::logic_error when logic is set (state files), std::runtime_error otherwise.
double string_to_real(std::string_view text, bool logic);
// The shortest text that reads back as exactly x; x must be finite.
std::string real_to_shortest_string(double x);
std::string number_to_string(std::int64_t n);

// Appends the elements of a braced, comma-separated list ("{a, b, c}") to out; an element of
// blanks only is appended as empty_text. Turns white space in text into blanks.
void parse_braced_list(std::string& text, std::vector<std::string>& out, const std::string& empty_text,
                       const std::string& message);

// Removes blanks and line ends at both ends (mode 0), at the end (mode > 0) or at the start (mode < 0).
std::string trim_string(std::string_view text, int mode);

// ---- Reordering tests of the optimiser ----

// The property word of a list node over its whole length, less bits 0x2, 0x4 and 0x40000
// (the last kept unless drop is set for the second form).
template <class List_Pointer>
std::uint32_t list_property_flags_keeping(const List_Pointer& list, bool drop) {
  const auto word = static_cast<std::uint32_t>(list->flags(0, list->size()));
  return word & ~(drop ? 0x40006u : 0x6u);
}

template <class List_Pointer>
std::uint32_t list_property_flags(const List_Pointer& list) {
  return list_property_flags_keeping(list, true);
}

// From the property words of two expressions (bits 0x2, 0x4 and 0x40000 cleared): the verdict
// (1, 0 or -1) in the high 32 bits and the final bit in the low bit.
std::int64_t reorder_decision(std::uint32_t first, std::uint32_t second);
inline int reorder_verdict(std::int64_t decision) { return static_cast<int>(decision >> 32); }
inline bool reorder_is_final(std::int64_t decision) { return (decision & 1) != 0; }

// True when neither record writes a variable that the other reads or (for the first) writes.
bool uses_independent(const Variable_Use& first, const Variable_Use& second);

// ---- Timers, dates and times ----

// The processor clock in ticks of a millisecond.
std::int64_t processor_clock_ticks();

void start_timers();   // run start and evaluation start
void restart_timer();  // evaluation start
void stop_timer();     // evaluation end
// Whole calendar seconds from the run start (or the evaluation start) until now (or the evaluation end).
std::int64_t elapsed_seconds(bool from_run_start, bool until_now);
// Processor seconds over the same interval.
double processor_seconds(bool from_run_start, bool until_now);

// The local date ("%Y-%m-%d" or "%d-%m-%Y") and time of day ("%H:%M:%S") of now + offset seconds.
std::string date_string(std::int64_t offset, bool year_first);
std::string time_string(std::int64_t offset);

// ---- Use flags ----

// The 31 run-wide marks set when an expression uses a term whose needs the results store and
// the option checks must know, numbered as in the state file.
enum Use_Flag : int {
  USE_INPUT = 1,
  USE_WRITE_ERRORS_OR_VOIDS,
  USE_WRITE_STATISTICS,
  USE_RESULTS_READ,
  USE_INTEGER_STATISTIC,
  USE_WRITE_MESSAGES,
  USE_WRITE_HISTOGRAM,
  USE_WRITE_GRAPH,
  USE_WRITE_TABLE,
  USE_WRITE_QUANTILES,
  USE_WRITE_BURSTS,
  USE_WRITE_CORRELATIONS,
  USE_WRITE_TESTS,
  USE_WRITE_COVER,
  USE_RESULT_DISTRIBUTION,
  USE_WRITE_LISTS,
  USE_WRITE_LISTS_GRAPH,
  USE_RESERVED,
  USE_WRITE_LIST_STATISTICS,
  USE_LIST_STATISTIC,
  USE_WRITE_LISTS_CHI,
  USE_LIST_RESULTS_ADDED,
  USE_WRITE_REAL_STATISTICS,
  USE_REAL_STATISTIC,
  USE_WRITE_REAL_HISTOGRAM,
  USE_WRITE_REAL_GRAPH,
  USE_REAL_RESULTS_READ,
  USE_SCALE_FACTOR,
  USE_CONFIDENCE_BOUNDS,
  USE_EPSILON,
  USE_ITERATIONS,
};
constexpr int use_flag_count = 31;

void set_use_flag(Use_Flag flag);
bool use_flag(Use_Flag flag);
// Every use flag back to clear (a fresh run inside one process, and tests).
void clear_use_flags();
// Use flag 1: an input term was built (the option checks refuse a read file without one).
inline bool input_used() { return use_flag(USE_INPUT); }

// The use-flag section of the state file: 31 logical lines in flag order.
void write_state_flags(std::ostream& file);
void read_state_flags(std::istream& file);
