// Lexical rules: digits, numbers, signs, letter runs, directions, the suffixes after a letter,
// and the resolution of bracketed alternative names into digits.
#include <cstring>
#include <stdexcept>

#include "options.h"
#include "parse_utils.h"

namespace {

constexpr int64_t LARGEST_LITERAL = 9223372036854775807;

[[noreturn]] void throw_invalid_number() { throw std::runtime_error("Invalid number."); }
[[noreturn]] void throw_invalid_name() { throw std::runtime_error("Invalid name."); }

bool alternative_names_exist() { return !Parameters::define_map.empty(); }

// True when x is one of the letters, or the zero character when letterless entities count.
bool letter_in(char x, const char* letters, bool letterless) {
  if (x == 0) return letterless;
  return std::strchr(letters, x) != nullptr;
}

uint64_t digit_of(char c) { return static_cast<uint64_t>(c - '0'); }

}  // namespace

uint64_t parse_digit(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "digit", input);
  if (input.empty() || !is_decimal_digit(input[0])) return NO_DIGIT;
  const uint64_t digit = digit_of(input[0]);
  input.consume(1);
  return digit;
}

std::string parse_letter_sequence(Parse_Input& input, const Rule_Context* context) {
  std::string letters;
  // Each character is one further level of the rule, as the trace shows it.
  Rule_Scope rule(context, "letter-sequence", input);
  Sequence_Levels levels(rule.context());
  while (!input.empty() && is_letter_or_underscore(input[0])) {
    {
      Rule_Scope letter(rule.context(), "letter", input);
      letters += input[0];
      input.consume(1);
    }
    levels.enter("letter-sequence", input);
  }
  return letters;
}

void parse_underscore_digit_sequence(Parse_Input& input, std::vector<uint64_t>& digits,
                                     const Rule_Context* context) {
  Rule_Scope rule(context, "underscore-digit-sequence", input);
  Sequence_Levels levels(rule.context());
  for (;;) {
    {
      Rule_Scope item(rule.context(), "underscore-digit", input);
      if (!match_prefix(input, "_")) {
        const uint64_t digit = parse_digit(input, item.context());
        if (digit > 9) return;
        digits.push_back(digit);
      }
    }
    levels.enter("underscore-digit-sequence", input);
  }
}

int64_t parse_unsigned_number(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "unsigned-number", input);
  const uint64_t first = parse_digit(input, rule.context());
  if (first > 9) return -1;
  std::vector<uint64_t> digits;
  parse_underscore_digit_sequence(input, digits, rule.context());
  int64_t value = static_cast<int64_t>(first);
  for (uint64_t d : digits) {
    const int64_t digit = static_cast<int64_t>(d);
    if (value > (LARGEST_LITERAL - digit) / 10) throw_invalid_number();
    value = value * 10 + digit;
  }
  return value;
}

int parse_sign(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "sign", input);
  if (match_prefix(input, "+")) return 1;
  if (match_prefix(input, "-")) return -1;
  return 0;
}

int64_t parse_unsigned_suffix(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "unsigned-suffix", input);
  const bool bracket = match_prefix(input, "[");
  const int64_t n = parse_unsigned_number(input, rule.context());
  if (!bracket) return n;
  if (n >= 0 && match_prefix(input, "]")) return n;
  throw_invalid_number();
}

int64_t parse_number_suffix(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "number-suffix", input);
  const bool bracket = match_prefix(input, "[");
  const int sign = bracket ? parse_sign(input, rule.context()) : 0;
  const int64_t n = parse_unsigned_number(input, rule.context());
  if (bracket) {
    if (n >= 0 && n < LARGEST_LITERAL && match_prefix(input, "]")) return sign < 0 ? -n : n;
    throw_invalid_number();
  }
  if (n < 0) return NO_NUMBER_SUFFIX;
  if (n == LARGEST_LITERAL) throw_invalid_number();
  return n;
}

uint64_t parse_digit_suffix(Parse_Input& input, char letter, const Rule_Context* context, bool second) {
  Rule_Scope rule(context, "digit-suffix", input);
  if (letter != 0 && alternative_names_exist() && match_prefix(input, "[")) {
    const std::string name = parse_letter_sequence(input, rule.context());
    const uint64_t digit = named_digit(letter, second, name);
    expect_prefix(input, "]");
    return digit;
  }
  return parse_digit(input, rule.context());
}

std::pair<uint64_t, uint64_t> parse_double_digit_suffix(Parse_Input& input, char letter,
                                                        const Rule_Context* context) {
  Rule_Scope rule(context, "double-digit-suffix", input);
  std::pair<uint64_t, uint64_t> pair{NO_DIGIT, NO_DIGIT};
  if (alternative_names_exist() && match_prefix(input, "[")) {
    const std::string name = parse_letter_sequence(input, rule.context());
    const std::string digits = named_double_digit(letter, name);
    expect_prefix(input, "]");
    pair.first = digit_of(digits[0]);
    if (digits.size() == 2)
      pair.second = digit_of(digits[1]);
    else if (starts_with(input, "[") || (!input.empty() && is_decimal_digit(input[0])))
      pair.second = parse_digit_suffix(input, letter, rule.context(), true);
    return pair;
  }
  pair.first = parse_digit(input, rule.context());
  if (pair.first <= 9) pair.second = parse_digit_suffix(input, letter, rule.context(), true);
  return pair;
}

bool parse_digit_suffix_sequence(Parse_Input& input, char letter, std::vector<uint64_t>& digits, bool repeats,
                                 bool strict, const Rule_Context* context) {
  Rule_Scope rule(context, "digit-suffix-sequence", input);
  return parse_digit_sequence(input, parse_digit_suffix, parse_digit_suffix_sequence, letter, digits, repeats,
                              strict, "Invalid digit suffix.", rule.context());
}

uint64_t parse_directions(Parse_Input& input, const Rule_Context* context) {
  Rule_Scope rule(context, "directions", input);
  {
    Rule_Scope single(rule.context(), "single-direction", input);
    static constexpr std::pair<const char*, uint64_t> words[] = {{"north", 1}, {"east", 2}, {"south", 4}, {"west", 8}};
    for (const auto& [word, bit] : words)
      if (match_prefix(input, word)) return bit;
  }
  Rule_Scope multi(rule.context(), "multi-direction", input);
  const Parse_Input::Mark saved = input.mark();
  uint64_t mask = 0;
  while (!input.empty() && is_letter_or_underscore(input[0])) {
    Rule_Scope part(multi.context(), "part-direction", input);
    uint64_t bit = 0;
    switch (input[0]) {
      case 'n': bit = 1; break;
      case 'e': bit = 2; break;
      case 's': bit = 4; break;
      case 'w': bit = 8; break;
      default: break;
    }
    if (bit == 0 || (mask & bit) != 0) {
      input.restore(saved);
      return 0;
    }
    mask |= bit;
    input.consume(1);
  }
  return mask;
}

// ---------------------------------------------------------------------------------------------

std::pair<std::string, int64_t> lookup_name(const std::string& name, bool value_names) {
  const auto entity = Parameters::define_map.find(name);
  if (entity != Parameters::define_map.end()) {
    std::string text(1, entity->second.letter);
    for (int64_t digit : entity->second.indexes) {
      if (digit < 0 || digit > 9) return {std::string(), 0};
      text += static_cast<char>('0' + digit);
    }
    return {text, 0};
  }
  if (value_names) {
    const auto value = Parameters::open_value_names.find(name);
    if (value != Parameters::open_value_names.end()) return {"*", value->second};
  }
  return {std::string(), 0};
}

namespace {

// Which entities a letter accepts in place of its digit: the entity letters of a
// three-character entity (null: none) and of a two-character one, whether a letterless entity
// is accepted, and which character of a three-character entity is the digit. A null two-letter
// set stands for the letter itself.
struct Named_Digit_Row {
  const char* letters;
  bool second;
  const char* three;
  bool three_letterless;
  size_t three_position;
  const char* two;
  bool two_letterless;
};

constexpr Named_Digit_Row named_digit_rows[] = {
    {"bcfghmx", false, nullptr, false, 1, nullptr, false},
    {"aeiw", true, "aeiw", true, 1, "aeirwz", true},
    {"sv", false, "aew", true, 1, "aesvw", true},
    {"/|", true, "p", true, 1, "p", true},
    {"ku", false, "i", false, 1, "iku", true},
    {"rz", false, "aeiw", true, 2, "aeirwz", true},
    {"t", false, nullptr, false, 1, "t", true},
    {"y", false, nullptr, false, 1, "y", true},
};

}  // namespace

uint64_t named_digit(char letter, bool second, const std::string& name) {
  const std::string text = lookup_name(name, false).first;
  const size_t n = text.size();
  if (letter == 0 || (n != 2 && n != 3)) throw_invalid_name();
  const char x = text[0];
  for (const Named_Digit_Row& row : named_digit_rows) {
    if (!std::strchr(row.letters, letter)) continue;
    if (second != row.second) break;
    if (n == 3) {
      if (row.three && letter_in(x, row.three, row.three_letterless)) return digit_of(text[row.three_position]);
    } else if (row.two ? letter_in(x, row.two, row.two_letterless) : x == letter) {
      return digit_of(text[1]);
    }
    break;
  }
  throw_invalid_name();
}

std::string named_double_digit(char letter, const std::string& name) {
  const std::string text = lookup_name(name, false).first;
  const size_t n = text.size();
  if (n != 2 && n != 3) throw_invalid_name();
  const char x = text[0];
  bool accepted = false;
  if (letter == 0) throw_invalid_name();
  if (std::strchr("aew", letter)) {
    accepted = n == 3 ? letter_in(x, "aew", true) : letter_in(x, "aesvw/", true);
  } else if (letter == '/') {
    accepted = n == 3 ? letter_in(x, "/", true) : letter_in(x, "aesvw/", true);
  } else if (letter == 'i') {
    accepted = n == 3 ? x == 'i' : letter_in(x, "iku|", true);
  } else if (letter == '|') {
    accepted = n == 3 ? letter_in(x, "|", true) : letter_in(x, "iku|", true);
  }
  if (!accepted) throw_invalid_name();
  return text.substr(1);
}
