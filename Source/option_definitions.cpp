// Definition options of numbered entities ("-c3 10", "-u12 {1,2}", "+c3", "-f3 body"),
// alternative names (-define, +define, -Xdefine, +Xdefine, defined names used as options) and
// declarations of user functions ("+f3 ii$p0+p1"). Nothing is parsed here: each definition
// becomes an option-expression record for initialisation to compile.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "option_defines.h"
#include "option_parser.h"
#include "options.h"
#include "standin_user_functions.h"

namespace {

bool definition_letter_in(char letter, std::string_view letters) {
  return letter != 0 && letters.find(letter) != std::string_view::npos;
}

char lower_letter(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool is_digit_character(char c) { return c >= '0' && c <= '9'; }

// Moves the cursor back onto the option and refuses it.
[[noreturn]] void refuse_definition_at(Parameter_Cursor& cursor, std::ptrdiff_t step, const std::string& message) {
  cursor += step;
  throw std::runtime_error(message);
}

// The slots a bracketed name of entity (L, S) contributes to a target of letter c with n
// targets read before it; false when the combination is not allowed.
bool contribute_named_slots(char c, char L, const std::vector<std::int64_t>& S, std::size_t n,
                            std::vector<std::int64_t>& targets) {
  const std::int64_t first = S.front();
  const std::int64_t last = S.back();
  auto add = [&targets](std::int64_t slot) { targets.push_back(slot); };
  if (L == c && definition_letter_in(c, "bcfghmnopqx")) {
    add(first);
  } else if ((definition_letter_in(c, "_y") && definition_letter_in(L, "_y")) ||
             (definition_letter_in(c, "ku") && definition_letter_in(L, "iku")) ||
             (definition_letter_in(c, "sv") && definition_letter_in(L, "aesvw")) ||
             (definition_letter_in(c, "t~") && definition_letter_in(L, "t~"))) {
    add(first);
  } else if (definition_letter_in(c, "rz")) {
    if (definition_letter_in(L, "rz")) add(first);
    else if (definition_letter_in(L, "aeiw")) add(last);
    else return false;
  } else if (definition_letter_in(c, "aew") || c == 'i') {
    // A two-index entity: a list index (or list-constant index for i), then a variable index.
    const char* same = c == 'i' ? "i" : "aew";
    const char* second_last = c == 'i' ? "aew" : "i";
    const char* first_only = c == 'i' ? "ku" : "sv";
    if (definition_letter_in(L, same)) {
      if (n == 0) add(first);
      add(last);
    } else if (n == 1 && definition_letter_in(L, "rz")) {
      add(first);
    } else if (n == 1 && definition_letter_in(L, second_last)) {
      add(last);
    } else if (n == 0 && definition_letter_in(L, first_only)) {
      add(first);
    } else {
      return false;
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool parse_definition_target(char c, std::string_view text, std::vector<std::int64_t>& targets, bool name_mode) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_digit_character(text[i])) {
      targets.push_back(text[i++] - '0');
      continue;
    }
    if (text[i] != '[') return false;
    const std::size_t close = text.find(']', i + 1);
    if (close == std::string_view::npos) return false;
    const std::string name(text.substr(i + 1, close - i - 1));
    i = close + 1;
    if (name.size() < 2) return false;
    const auto found = Parameters::define_map.find(name);
    if (found == Parameters::define_map.end() || found->second.indexes.empty()) return false;
    const std::size_t n = targets.size();
    if (definition_letter_in(c, name_mode ? "fghmnopqtyz" : "fghmtuy")) {
      if (n != 0) return false;
    } else if (!name_mode) {
      if (!definition_letter_in(c, "bcrsvx")) return false;
    } else if (!((definition_letter_in(c, "aeiw") && n <= 1) || definition_letter_in(c, "bckrsuvx_~"))) {
      return false;
    }
    const char L = found->second.letter;
    const std::vector<std::int64_t>& S = found->second.indexes;
    if (S.size() > 1 && !definition_letter_in(L, "aeiw")) return false;
    const std::size_t before = targets.size();
    if (!contribute_named_slots(c, L, S, n, targets)) return false;
    for (std::size_t k = before; k < targets.size(); ++k)
      if (targets[k] < 0 || targets[k] > 9) return false;
  }
  if (definition_letter_in(c, "aeiw") && targets.size() > 2) return false;
  if (definition_letter_in(c, name_mode ? "fghmnopqty" : "bfghmnopqtxy") && targets.size() > 1) return false;
  return true;
}

bool parse_definition_option(Parameter_List& parameters, Parameter_Cursor& cursor, const std::string& text,
                             std::ptrdiff_t step) {
  auto not_this_option = [&] {
    cursor += step;
    return false;
  };
  if (text.size() <= 2) return not_this_option();
  const char* letters = text[0] == '+' ? "bcuy" : text[0] == '-' ? "bcfghmrstuvxy" : "";
  const char c = lower_letter(text[1]);
  if (!definition_letter_in(c, letters) || !is_digit_character(text[2])) return not_this_option();
  std::vector<std::int64_t> targets;
  if (!parse_definition_target(c, std::string_view(text).substr(2), targets, false)) return not_this_option();
  std::vector<std::int64_t> sorted = targets;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return not_this_option();
  // Definitions and undefinitions of the letter toggle each slot.
  bool defined[10] = {};
  for (const Option_Expression& record : Parameters::option_expressions) {
    if (record.kind != c) continue;
    for (const std::int64_t slot : record.indexes)
      if (slot >= 0 && slot <= 9) defined[slot] = !defined[slot];
  }
  if (text[0] == '+') {
    for (const std::int64_t slot : targets)
      if (!defined[slot]) refuse_definition_at(cursor, step, invalid_option_message(text));
    Parameters::option_expressions.push_back(Option_Expression{c, targets, std::string()});
    return true;
  }
  for (const std::int64_t slot : targets)
    if (defined[slot]) refuse_definition_at(cursor, step, repeated_option_message(text));
  std::string value;
  take_argument(value, parameters.end(), cursor, true, -1);
  if (definition_letter_in(c, "fghm")) value = std::string(1, c) + std::to_string(targets[0]) + "[" + value + "]";
  Parameters::option_expressions.push_back(Option_Expression{c, targets, value});
  return true;
}

bool take_definition_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  const std::string text = *cursor++;
  return parse_definition_option(parameters, cursor, text, -1);
}

bool take_define_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  const std::string option = *cursor;
  // -Xdefine name, +Xdefine name value: the next free digit of X.
  if (option.size() == 8 && (option[0] == '-' || option[0] == '+') && std::isalpha(static_cast<unsigned char>(option[1])) &&
      option.compare(2, 6, "define") == 0) {
    const char letter = option[1];
    const std::int64_t digit = definition_letter_in(letter, "bcfghmrstuvxy") ? first_free_digit(letter) : -1;
    if (digit < 0) throw std::runtime_error(invalid_option_message(option));
    ++cursor;
    std::string name;
    take_argument(name, parameters.end(), cursor, true, -1);
    std::transform(name.begin(), name.end(), name.begin(), lower_letter);
    if (!is_valid_define_name(name)) refuse_definition_at(cursor, -2, invalid_definition_message(option));
    add_define(name, letter, {digit}, false);
    if (option[0] == '+' &&
        !parse_definition_option(parameters, cursor, "-" + std::string(1, letter) + std::to_string(digit), -2))
      throw std::runtime_error(invalid_definition_message(option));
    return true;
  }
  bool minus = false;
  bool plus = false;
  if (!match_option_pair_split(cursor, "define", minus, plus)) return false;
  std::string name;
  take_argument(name, parameters.end(), cursor, true, -1);
  std::transform(name.begin(), name.end(), name.begin(), lower_letter);
  if (!is_valid_define_name(name) || Parameters::define_map.count(name) != 0)
    refuse_definition_at(cursor, -2, invalid_definition_message(option));
  std::string entity;
  take_argument(entity, parameters.end(), cursor, true, -2);
  std::vector<std::int64_t> targets;
  const char c = entity.size() >= 2 ? lower_letter(entity[0]) : 0;
  if (c == 0 || !parse_definition_target(c, std::string_view(entity).substr(1), targets, minus) ||
      !add_define(name, c, targets, plus))
    refuse_definition_at(cursor, -3, invalid_definition_message(option));
  if (plus) {
    std::string defined = "-" + std::string(1, c);
    for (const std::int64_t slot : targets) defined += std::to_string(slot);
    if (!parse_definition_option(parameters, cursor, defined, -3))
      throw std::runtime_error(invalid_definition_message(option));
  }
  build_name_values();
  return true;
}

bool take_defined_name_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  const std::string option = *cursor;
  if (option.size() < 2 || option[0] != '-') return false;
  const auto found = Parameters::define_map.find(option.substr(1));
  if (found == Parameters::define_map.end()) return false;
  const Define_Entry entry = found->second;
  if (!definition_letter_in(entry.letter, "bcfghmrstuvxy")) throw std::runtime_error(invalid_definition_message(option));
  std::string defined = "-" + std::string(1, entry.letter);
  for (const std::int64_t slot : entry.indexes) {
    if (slot < 0 || slot > 9) throw std::runtime_error(invalid_definition_message(option));
    defined += std::to_string(slot);
  }
  ++cursor;
  if (!parse_definition_option(parameters, cursor, defined, -1))
    throw std::runtime_error(invalid_definition_message(option));
  return true;
}

bool take_function_declaration_option(Parameter_List& parameters, Parameter_Cursor& cursor) {
  const std::string option = *cursor;
  if (option.size() < 3 || option[0] != '+' || !is_digit_character(option[2])) return false;
  ++cursor;
  std::string argument;
  take_argument(argument, parameters.end(), cursor, true, -1);
  auto not_this_option = [&] {
    cursor -= 2;
    return false;
  };
  const std::size_t dollar = argument.find('$');
  const std::string kinds_text = argument.substr(0, dollar);
  const std::string body = dollar == std::string::npos ? std::string() : argument.substr(dollar + 1);
  if (dollar != std::string::npos && body.empty()) return not_this_option();
  std::vector<uint32_t> kinds;
  if (kinds_text != "empty") {
    for (const char k : kinds_text) {
      switch (lower_letter(k)) {
        case 'i':
        case 'p': kinds.push_back(USER_INTEGER); break;
        case 'l':
        case 'q': kinds.push_back(USER_LIST); break;
        case 'n':
        case 'r': kinds.push_back(USER_REAL); break;
        case 'o':
        case 's': kinds.push_back(USER_STRING); break;
        default: return not_this_option();
      }
    }
  }
  const char letter = lower_letter(option[1]);
  const uint32_t kind = letter == 'f' ? USER_INTEGER : letter == 'g' ? USER_LIST : letter == 'h' ? USER_STRING
                        : letter == 'm' ? USER_REAL : 0;
  if (kind == 0) return not_this_option();
  const std::int64_t digit = option[2] - '0';
  if (user_function_declared(kind, static_cast<uint64_t>(digit)))
    refuse_definition_at(cursor, -2, related_option_message(option));
  declare_user_function(kind, static_cast<uint64_t>(digit), kinds);
  if (!body.empty())
    Parameters::option_expressions.push_back(
        Option_Expression{letter, {digit}, std::string(1, letter) + std::to_string(digit) + "[" + body + "]"});
  return true;
}
