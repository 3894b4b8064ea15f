#include "option_defines.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "help_tables.h"
#include "options.h"

namespace {

bool letter_in(char letter, std::string_view set) { return letter != 0 && set.find(letter) != std::string_view::npos; }

[[noreturn]] void fail_option_expression_check() { throw std::logic_error("Inconsistent option expression."); }

bool define_name_characters_valid(std::string_view name) {
  if (name.size() < 2) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return c == '_' || (c >= 'a' && c <= 'z'); });
}

bool is_direction_name(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!letter_in(name[i], "nesw") || name.find(name[i], i + 1) != std::string_view::npos) return false;
  }
  return true;
}

// Slot marks of the paired option-argument records.
struct Option_Slot_Marks {
  bool scale_first = false, scale_second = false, pscale_first = false, pscale_second = false;
  bool range_first = false, range_second = false, chi_first = false, chi_second = false;
  bool ks_first = false, ks_second = false;

  void mark(char kind, std::int64_t slot) {
    if (kind == 'n') {
      if (slot == 0) scale_first = true, scale_second = scale_second || Parameters::scale_plus;
      if (slot == 1) scale_second = true;
      if (slot == 2) pscale_first = true, pscale_second = pscale_second || Parameters::pscale_plus;
      if (slot == 3) pscale_second = true;
    } else if (kind == 'i') {
      if (slot == 0) range_first = true;
      if (slot == 1) range_second = true;
    } else {
      if (slot == 0) chi_first = true;
      if (slot == 1) chi_second = true;
      if (slot == 2) ks_first = ks_second = true;
      if (slot == 3) ks_first = true;
      if (slot == 4) ks_second = true;
    }
  }

  bool consistent() const {
    if (Parameters::probability ? (scale_first || scale_second) : scale_first != scale_second) return false;
    return pscale_first == pscale_second && range_first == range_second && chi_first == chi_second &&
           ks_first == ks_second;
  }
};

// Constants are defined and undefined in turn, per digit: replays the earlier records of the
// kind and checks that `record` defines only undefined digits and undefines only defined ones.
bool constant_record_alternates(const std::vector<Option_Expression>& records, std::size_t position) {
  const Option_Expression& record = records[position];
  std::array<bool, 10> defined{};
  auto apply = [&defined](const Option_Expression& r) {
    const bool defining = !r.text.empty();
    for (std::int64_t digit : r.indexes) {
      if (defined[static_cast<std::size_t>(digit)] == defining) return false;
      defined[static_cast<std::size_t>(digit)] = defining;
    }
    return true;
  };
  for (std::size_t i = 0; i < position; ++i) {
    if (records[i].kind == record.kind && !apply(records[i])) return false;
  }
  return apply(record);
}

bool shares_index_with_earlier(const std::vector<Option_Expression>& records, std::size_t position) {
  const Option_Expression& record = records[position];
  for (std::size_t i = 0; i < position; ++i) {
    if (records[i].kind != record.kind) continue;
    for (std::int64_t index : records[i].indexes) {
      if (std::find(record.indexes.begin(), record.indexes.end(), index) != record.indexes.end()) return true;
    }
  }
  return false;
}

bool indexes_within(const std::vector<std::int64_t>& indexes, std::int64_t limit) {
  return std::all_of(indexes.begin(), indexes.end(), [limit](std::int64_t i) { return i >= 0 && i <= limit; });
}

void check_option_expression_record(const std::vector<Option_Expression>& records, std::size_t position,
                                    Option_Slot_Marks& marks) {
  const Option_Expression& record = records[position];
  const char kind = record.kind;
  if (record.indexes.empty() && !letter_in(kind, "ajlpqz^")) fail_option_expression_check();
  if (record.indexes.size() >= 2 && !letter_in(kind, record.text.empty() ? "bcuy" : "bcrsuvx")) {
    fail_option_expression_check();
  }
  if (letter_in(kind, "ino")) {
    const std::int64_t slot = record.indexes[0];
    if (slot < 0 || slot > 5) fail_option_expression_check();
    marks.mark(kind, slot);
  } else if (kind == 'd') {
    if (record.indexes[0] < 0 || record.indexes[0] > 3) fail_option_expression_check();
  } else if (letter_in(kind, "bcfghmrstuvxy")) {
    if (!indexes_within(record.indexes, 9)) fail_option_expression_check();
  } else if (!letter_in(kind, "ajlpqz^")) {
    fail_option_expression_check();
  }
  if (letter_in(kind, "bcuy") ? !constant_record_alternates(records, position)
                              : shares_index_with_earlier(records, position)) {
    fail_option_expression_check();
  }
}

}  // namespace

bool is_reserved_define_name(std::string_view name) {
  if (is_option_name(name)) return true;
  if (std::find(reserved_define_words.begin(), reserved_define_words.end(), name) != reserved_define_words.end()) {
    return true;
  }
  const std::size_t kinds = std::min(name.find_first_not_of("ilrs"), name.size());
  const std::string_view rest = name.substr(kinds);
  if (std::find(listing_words.begin(), listing_words.end(), rest) != listing_words.end()) return true;
  if (name.empty()) return true;
  return is_direction_name(name);
}

bool is_valid_define_name(std::string_view name) {
  return define_name_characters_valid(name) && !is_reserved_define_name(name) && !is_builtin_name(name);
}

bool entity_letter_allowed(char letter, std::size_t index_count, bool initialising) {
  if (index_count == 0) return false;
  if (index_count == 1) return letter_in(letter, "abcefghikmnopqrstuvwxyz_~|/^");
  if (index_count == 2) return letter_in(letter, initialising ? "crsw" : "abceikopqrstuvwxyz_|/~");
  return letter_in(letter, initialising ? "crs" : "bckopqrstuvxyz_~");
}

bool add_define(const std::string& name, char letter, const std::vector<std::int64_t>& indexes, bool initialising) {
  if (!entity_letter_allowed(letter, indexes.size(), initialising)) return false;
  Parameters::define_map.emplace(name, Define_Entry{letter, indexes});
  return true;
}

std::int64_t first_free_digit(char letter) {
  std::array<bool, 10> used{};
  for (const auto& [name, entry] : Parameters::define_map) {
    if (entry.letter == letter && entry.indexes.size() == 1 && entry.indexes[0] >= 0 && entry.indexes[0] <= 9) {
      used[static_cast<std::size_t>(entry.indexes[0])] = true;
    }
  }
  const auto free = std::find(used.begin(), used.end(), false);
  return free == used.end() ? -1 : free - used.begin();
}

void check_option_expressions() {
  const std::vector<Option_Expression>& records = Parameters::option_expressions;
  Option_Slot_Marks marks;
  for (std::size_t i = 0; i < records.size(); ++i) check_option_expression_record(records, i, marks);
  if (!marks.consistent()) fail_option_expression_check();
  for (const auto& [name, entry] : Parameters::define_map) {
    if (!is_valid_define_name(name) || !entity_letter_allowed(entry.letter, entry.indexes.size(), false) ||
        !indexes_within(entry.indexes, 9)) {
      fail_option_expression_check();
    }
  }
}
