// Names made of a letter and a suffix (r5, a12, u123, j[4], j), and words that stand for such a
// name (alternative names) or for a result value (value names).
#include <cstring>

#include "assertion.h"
#include "options.h"
#include "parse_utils.h"

namespace {

bool in_set(const char* letters, char c) { return c != 0 && std::strchr(letters, c) != nullptr; }

}  // namespace

bool name_continues(std::string_view input, bool bracketed_names) {
  if (input.empty()) return false;
  if (is_decimal_digit(input[0])) return true;
  if (!bracketed_names || input[0] != '[') return false;
  const size_t close = input.find(']');
  if (close == std::string_view::npos) return false;
  return Parameters::define_map.count(std::string(input.substr(1, close - 1))) != 0;
}

std::pair<std::string, int64_t> parse_alternative_name(Parse_Input& input, bool value_names,
                                                       const Rule_Context* context) {
  return lookup_name(parse_letter_sequence(input, context), value_names);
}

Parsed_Name parse_variable_name(Parse_Input& input, const Name_Rules& rules, std::vector<uint64_t>& digits,
                                bool repeats, bool strict, const Letter_Sets& letters, bool value_names,
                                const Rule_Context* context) {
  if (input.empty()) return {0, -1};
  const char c0 = input[0];
  if (input.size() == 1) {
    if (!in_set(letters.alone, c0)) return {};
    input.clear();
    return {c0, NO_NUMBER_SUFFIX};
  }
  const Parse_Input::Mark saved = input.mark();
  auto fail = [&]() {
    input.restore(saved);
    return Parsed_Name{};
  };

  // A word: an alternative name of an entity, or a value name.
  if (is_letter_or_underscore(input[1])) {
    if (context->quiet_) return fail();
    if (Parameters::define_map.empty() && !(value_names && !Parameters::open_value_names.empty())) return fail();
    const auto [text, value] = rules.resolver(input, value_names, context);
    if (text.empty()) return fail();
    if (text == "*") return {'*', value};
    Rule_Context quiet;
    quiet_context(quiet);
    Parse_Input inner(text);
    const Parsed_Name name = parse_variable_name(inner, rules, digits, repeats, strict, letters, false, &quiet);
    if (name.letter != 0 && inner.empty()) return name;
    return fail();
  }

  // A letter and its suffix.
  const bool sequence = in_set(letters.sequence, c0);
  const bool doubleton = in_set(letters.doubleton, c0);
  const bool singleton = in_set(letters.singleton, c0);
  const bool alone = in_set(letters.alone, c0);
  const bool constant = in_set(letters.constant, c0);
  if (!sequence && !doubleton && !singleton && !alone && !constant) return {};
  input.consume(1);

  if (sequence) {
    ASSERT(rules.sequence);
    const size_t before = digits.size();
    if (rules.sequence(input, c0, digits, repeats, strict, context)) {
      const size_t read = digits.size() - before;
      if (read > 0) {
        if (read == 1 && !singleton) return fail();
        return {c0, NO_NUMBER_SUFFIX};
      }
      if (alone) return {c0, NO_NUMBER_SUFFIX};
      return fail();
    }
  } else if (doubleton) {
    ASSERT(rules.doubleton);
    const auto [first, second] = rules.doubleton(input, c0, context);
    if (name_continues(input, true)) return fail();
    if (first <= 9) {
      digits.push_back(first);
      if (second <= 9) digits.push_back(second);
      return {c0, NO_NUMBER_SUFFIX};
    }
  } else if (singleton) {
    ASSERT(rules.singleton);
    ASSERT(!constant || rules.number_suffix);
    const uint64_t digit = rules.singleton(input, c0, context, false);
    if (digit <= 9) {
      digits.push_back(digit);
      const int64_t number = constant ? rules.number_suffix(input, context) : NO_NUMBER_SUFFIX;
      if (name_continues(input, false)) return fail();
      return {c0, number};
    }
  } else if (constant) {
    ASSERT(rules.number_suffix);
    return {c0, rules.number_suffix(input, context)};
  }

  // No suffix was read.
  if (alone) {
    if (name_continues(input, false)) return fail();
    return {c0, NO_NUMBER_SUFFIX};
  }
  if (!digits.empty()) return {c0, NO_NUMBER_SUFFIX};
  return fail();
}

Parsed_Name parse_letter_digit(Parse_Input& input, const char* letters, const Rule_Context* context) {
  Name_Rules rules;
  rules.singleton = parse_digit_suffix;
  rules.resolver = parse_alternative_name;
  Letter_Sets sets;
  sets.singleton = letters;
  std::vector<uint64_t> digits;
  Parsed_Name name = parse_variable_name(input, rules, digits, false, false, sets, false, context);
  name.number = name.letter != 0 && !digits.empty() ? static_cast<int64_t>(digits.back()) : 10;
  if (name.number == 10) name.letter = 0;
  return name;
}
