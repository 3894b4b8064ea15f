#include "utilities.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "real_arithmetic.h"
#include "options.h"
#include "output_streams.h"
#include "expr_root.h"
#include "state.h"
#include "standin_builtin_messages.h"

namespace {

constexpr std::uint64_t largest_integer_unsigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an optional sign and decimal digits worth at most 2^63 - 1. Returns false for any
// other text; the empty text reads as 0.
bool parse_number(std::string_view text, std::int64_t& value) {
  value = 0;
  if (text.empty()) return true;
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') i = 1;
  if (i == text.size()) return false;
  std::uint64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return false;
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (v > (largest_integer_unsigned - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
  return true;
}

// The decimal conversion of the platform. An overflow is reported through overflowed; a value
// too small to be normal reads as that value (possibly 0).
double decimal_to_real(const char* text, bool& overflowed) {
  errno = 0;
  const double value = std::strtod(text, nullptr);
  overflowed = errno == ERANGE && std::isinf(value);
  return value;
}

// x in general notation with the given significant digits ("%.*g").
std::string general_text(double x, int digits) {
  char buffer[40];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, x);
  return std::string(buffer, static_cast<std::size_t>(length));
}

// ---- timers ----
std::time_t run_start_time = 0;
std::time_t evaluation_start_time = 0;
std::time_t evaluation_end_time = 0;
std::int64_t run_start_ticks = 0;
std::int64_t evaluation_start_ticks = 0;
std::int64_t evaluation_end_ticks = 0;

// Local date or time of now + offset in the given format; the prefilled text when the time
// cannot be represented or formatted.
std::string local_time_text(std::int64_t offset, const char* format, const char* prefill) {
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  std::int64_t when = 0;
  if (__builtin_add_overflow(now, offset, &when)) return prefill;
  const std::time_t moment = static_cast<std::time_t>(when);
  std::tm parts{};
  if (localtime_r(&moment, &parts) == nullptr) return prefill;
  char buffer[16];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
  if (length == 0 || length > 10) return prefill;
  return std::string(buffer, length);
}

// ---- use flags ----
std::array<bool, use_flag_count + 1>& use_flags() {
  static std::array<bool, use_flag_count + 1> flags{};
  return flags;
}

}  // namespace

bool is_number_string(std::string_view text) {
  std::int64_t value;
  return parse_number(text, value);
}

std::int64_t string_to_number(std::string_view text) {
  std::int64_t value;
  if (!parse_number(text, value)) throw std::runtime_error("Invalid number.");
  return value;
}

bool is_real_string(std::string_view text) {
  if (text.empty()) return false;
  std::size_t i = 0;
  if (text[0] == '+' || text[0] == '-') {
    if (text.size() == 1) return false;
    i = 1;
  }
  bool point = false;
  bool digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (is_digit(c)) {
      digit = true;
    } else if (c == 'e' || c == 'E') {
      if (!digit || i + 1 == text.size()) return false;
      std::size_t j = i + 1;
      if (text[j] == '+' || text[j] == '-') ++j;
      if (j == text.size()) return false;
      for (; j < text.size(); ++j)
        if (!is_digit(text[j])) return false;
      return true;
    } else {
      return false;
    }
  }
  return digit;
}

double string_to_real(std::string_view text, bool logic) {
  const char* failure = nullptr;
  double value = 0;
  if (text.empty()) {
    failure = "Missing number.";
  } else if (!is_real_string(text)) {
    failure = "Invalid number.";
  } else {
    bool overflowed = false;
    value = decimal_to_real(std::string(text).c_str(), overflowed);
    if (overflowed) failure = "Invalid number.";
  }
  if (failure != nullptr) {
    if (logic) throw std::logic_error(failure);
    throw std::runtime_error(failure);
  }
  return value;
}

std::string real_to_shortest_string(double x) {
  check_real_number(x);
  std::string result = general_text(x, 17);
  if (std::fabs(x) == std::numeric_limits<double>::max()) return result;
  for (int digits = 16; digits >= 1; --digits) {
    std::string text = general_text(x, digits);
    bool overflowed = false;
    const double back = decimal_to_real(text.c_str(), overflowed);
    // A text that rounds past the largest double does not read back as x.
    if (overflowed || back != x) break;
    if (text.find('e') == std::string::npos || text.size() < result.size()) result = std::move(text);
  }
  return result;
}

std::string number_to_string(std::int64_t n) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  return std::string(buffer, end);
}

void parse_braced_list(std::string& text, std::vector<std::string>& out, const std::string& empty_text,
                       const std::string& message) {
  const std::size_t size = text.size();
  if (size < 3 || text.front() != '{' || text.back() != '}') throw std::runtime_error(message);
  for (char& c : text)
    if (std::isspace(static_cast<unsigned char>(c))) c = ' ';
  // The bracket being tracked, its nesting count, and an open quotation mark (if any).
  char opener = 0, closer = 0, quote = 0;
  std::size_t depth = 0;
  std::size_t element_start = 1;
  for (std::size_t i = 1; i < size; ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      else if (i + 1 == size) throw std::runtime_error("Invalid string.");
      continue;
    }
    if (depth > 0 && c == closer) {
      if (--depth == 0) opener = closer = 0;
      if (i + 1 == size) throw std::runtime_error(message);  // the final "}" closed an open "{"
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      if (c == opener) {
        ++depth;
      } else {
        opener = c;
        closer = c == '(' ? ')' : (c == '[' ? ']' : '}');
        depth = 1;
      }
      continue;
    }
    if (c == ',' || c == '}') {
      if (depth > 0 || (c == '}' && i + 1 != size)) throw std::runtime_error("Invalid string.");
      const std::string element = text.substr(element_start, i - element_start);
      out.push_back(element.find_first_not_of(' ') == std::string::npos ? empty_text : element);
      element_start = i + 1;
    }
  }
}

std::string trim_string(std::string_view text, int mode) {
  constexpr std::string_view blanks = " \n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(blanks);
  const std::size_t from = mode <= 0 ? first : 0;
  const std::size_t to = mode >= 0 ? last + 1 : text.size();
  return std::string(text.substr(from, to - from));
}

std::int64_t reorder_decision(std::uint32_t a, std::uint32_t b) {
  const auto decision = [](std::int64_t verdict, bool final) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(verdict) << 32) | (final ? 1 : 0);
  };
  if (a == 0 && b != 0) return decision(1, true);
  if (b == 0) return decision(-1, true);
  if ((a & 0x80060u) != 0 || (b & ~0x3f001u) != 0 || ((a & 0x14000u) != 0 && b > 0x3fffu) ||
      ((a & 0x3c000u) != 0 && (b & 0x14000u) != 0) || ((a & 0x400000u) != 0 && (b & 0x1u) != 0))
    return decision(0, true);
  const bool moves_first = (a & ~0xbf061u) != 0 || ((b & 0x1u) == 0 && (a & ~0xbf060u) != 0);
  const bool shared_variables =
      ((b & 0x3000u) != 0 && (a & 0x1000u) != 0) || ((b & 0x1000u) != 0 && (a & 0x3000u) != 0);
  return decision(moves_first ? 1 : -1, !shared_variables);
}

bool uses_independent(const Variable_Use& u, const Variable_Use& v) {
  const auto conflict = [](std::uint32_t u_reads, std::uint32_t u_writes, std::uint32_t v_reads,
                           std::uint32_t v_writes) {
    return ((v_reads | v_writes) & u_writes) != 0 || (v_writes & u_reads) != 0;
  };
  return !conflict(u.expr_reads_, u.expr_writes_, v.expr_reads_, v.expr_writes_) &&
         !conflict(u.list_reads_, u.list_writes_, v.list_reads_, v.list_writes_) &&
         !conflict(u.real_reads_, u.real_writes_, v.real_reads_, v.real_writes_) &&
         !conflict(u.string_reads_, u.string_writes_, v.string_reads_, v.string_writes_);
}

std::int64_t processor_clock_ticks() {
  return static_cast<std::int64_t>(std::clock()) / (CLOCKS_PER_SEC / 1000);
}

void start_timers() {
  run_start_time = evaluation_start_time = std::time(nullptr);
  run_start_ticks = evaluation_start_ticks = processor_clock_ticks();
}

void restart_timer() {
  evaluation_start_time = std::time(nullptr);
  evaluation_start_ticks = processor_clock_ticks();
}

void stop_timer() {
  evaluation_end_time = std::time(nullptr);
  evaluation_end_ticks = processor_clock_ticks();
}

std::int64_t elapsed_seconds(bool from_run_start, bool until_now) {
  const std::time_t from = from_run_start ? run_start_time : evaluation_start_time;
  const std::time_t to = until_now ? std::time(nullptr) : evaluation_end_time;
  return static_cast<std::int64_t>(std::llround(std::difftime(to, from)));
}

double processor_seconds(bool from_run_start, bool until_now) {
  const std::int64_t from = from_run_start ? run_start_ticks : evaluation_start_ticks;
  const std::int64_t to = until_now ? processor_clock_ticks() : evaluation_end_ticks;
  return static_cast<double>(to - from) / 1000;
}

std::string date_string(std::int64_t offset, bool year_first) {
  return local_time_text(offset, year_first ? "%Y-%m-%d" : "%d-%m-%Y", "00-00-0000");
}

std::string time_string(std::int64_t offset) { return local_time_text(offset, "%H:%M:%S", "00:00:00"); }

void set_use_flag(Use_Flag flag) { use_flags()[static_cast<std::size_t>(flag)] = true; }

bool use_flag(Use_Flag flag) { return use_flags()[static_cast<std::size_t>(flag)]; }

void clear_use_flags() { use_flags().fill(false); }

void write_state_flags(std::ostream& file) {
  for (int i = 1; i <= use_flag_count; ++i) write_state_logical(file, use_flags()[static_cast<std::size_t>(i)]);
}

void read_state_flags(std::istream& file) {
  for (int i = 1; i <= use_flag_count; ++i) {
    bool value = false;
    read_state_logical(file, value);
    use_flags()[static_cast<std::size_t>(i)] = value;
  }
}
