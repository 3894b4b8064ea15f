// The expression-valued options: compiled, evaluated once, checked and stored as settings.
#include "option_expressions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "array_store.h"
#include "combinations.h"
#include "compilation.h"
#include "compile.h"
#include "evaluate.h"
#include "expr_flags.h"
#include "integer_arithmetic.h"
#include "number_theory.h"
#include "option_parser.h"
#include "options.h"
#include "output_streams.h"
#include "parse_user_functions.h"
#include "progress.h"
#include "random_numbers.h"
#include "random_pool.h"
#include "real_arithmetic.h"
#include "real_array.h"
#include "reserve_limit.h"
#include "results.h"
#include "standin_option_grammars.h"
#include "storage.h"

using namespace Parameters;

namespace {

constexpr const char* POOL_SIZE = "Invalid random number pool size.";
constexpr const char* INCONSISTENT = "Inconsistent option expression.";

[[noreturn]] void fail_option(const std::string& option) {
  throw std::runtime_error(invalid_option_message(option));
}

std::string option_label(const std::string& option) { return "option " + option; }

int64_t integer_value(const std::string& text, const std::string& parse_label, const std::string& error_label,
                      Context_Kind kind) {
  Compile_Result result;
  compile_expression(result, text, parse_expression_entry, parse_label, error_label, kind);
  return result.root->evaluate();
}

// The list's elements; length 0 lets the list have any length.
std::vector<int64_t> list_value(const std::string& text, const std::string& parse_label,
                                const std::string& error_label, Context_Kind kind, uint64_t length = 0) {
  List_Compile_Result result;
  compile_list_expression(result, text, parse_list_expression_entry, parse_label, error_label, kind, length);
  std::vector<int64_t> values;
  reserve_values(values, result.root->size());
  result.root->evaluate(values, 0, result.root->size());
  return values;
}

double real_value(const std::string& text, const std::string& parse_label, const std::string& error_label,
                  Context_Kind kind) {
  Real_Compile_Result result;
  compile_real_expression(result, text, parse_real_expression_entry, parse_label, error_label, kind);
  return result.root->evaluate();
}

// The digits of a definition record, and its name: the kind letter followed by the digits.
std::vector<uint64_t> digits_of(const Option_Expression& record) {
  std::vector<uint64_t> digits;
  for (int64_t slot : record.indexes) {
    if (slot < 0 || slot > 9) throw std::logic_error(INCONSISTENT);
    digits.push_back(static_cast<uint64_t>(slot));
  }
  if (digits.empty()) throw std::logic_error(INCONSISTENT);
  return digits;
}

std::string name_of(const Option_Expression& record) {
  std::string name(1, record.kind);
  for (int64_t slot : record.indexes) name += std::to_string(slot);
  return name;
}

int64_t slot_of(const Option_Expression& record) {
  if (record.indexes.size() != 1) throw std::logic_error(INCONSISTENT);
  return record.indexes[0];
}

bool strictly_increasing(const std::vector<int64_t>& values) {
  for (size_t i = 1; i < values.size(); ++i)
    if (values[i] <= values[i - 1]) return false;
  return true;
}

// ---- The kinds ----

// A user-function definition ("f3[p0*2]" or a declaration's body) read by its definition entry.
void function_option(const Option_Expression& record, Definition_Entry entry, const char* label) {
  slot_of(record);
  compile_function_definition(record.text, entry, label, USER_FUNCTION_CONTEXT);
}

// +q count/list pairs and the -q list; the elements gather here until the last record (slot
// 0) defines the array with all of them.
std::vector<int64_t>& pending_array() {
  static std::vector<int64_t> elements;
  return elements;
}

int64_t array_option(const Option_Expression& record, int64_t progress) {
  const int64_t slot = slot_of(record);
  if (slot % 2 == 1) {
    // A pair's count: the copies of the pair's list that follow.
    const int64_t count = integer_value(record.text, "Array", "array", EVALUATE_CONTEXT);
    if (count < 0) throw std::runtime_error("Invalid number.");
    return count;
  }
  const std::vector<int64_t> list =
      record.text.empty() ? std::vector<int64_t>{} : list_value(record.text, "Array", "array", EVALUATE_CONTEXT);
  std::vector<int64_t>& elements = pending_array();
  const int64_t copies = slot == 0 ? 1 : progress;
  if (!list.empty()) {
    const uint64_t room = elements.max_size() - elements.size();
    if (static_cast<uint64_t>(copies) > room / list.size()) throw std::runtime_error("Invalid array length.");
    for (int64_t i = 0; i < copies; ++i) elements.insert(elements.end(), list.begin(), list.end());
  }
  if (slot == 0) {
    std::vector<int64_t> all;
    all.swap(elements);
    define_array(all);
  }
  return 0;
}

void scale_option(const Option_Expression& record) {
  const int64_t slot = slot_of(record);
  const char* const labels[] = {"Scale", "Scale", "Prob scale", "Prob scale", "Bayes failures", "Bayes successes"};
  if (slot < 0 || slot > 5) throw std::logic_error(INCONSISTENT);
  const std::string option = slot < 2 ? (scale_plus ? "+scale" : "-scale")
                             : slot < 4 ? (pscale_plus ? "+pscale" : "-pscale")
                                        : "-bayes";
  const int64_t value = integer_value(record.text, labels[slot], option_label(option), CONSTANT_CONTEXT);
  switch (slot) {
    case 0:
    case 1:
      if (value == 0) fail_option(option);
      (slot == 0 ? scale_numerator : scale_denominator) = value;
      if (scale_plus) scale_denominator = 1;
      break;
    case 2:
    case 3:
      if (value < 1) fail_option(option);
      (slot == 2 ? pscale_numerator : pscale_denominator) = value;
      if (pscale_plus) pscale_denominator = 1;
      break;
    default:
      if (value < 0 || value == std::numeric_limits<int64_t>::max()) fail_option(option);
      (slot == 5 ? bayes_alpha : bayes_beta) = value + 1;
      break;
  }
}

void range_option(const Option_Expression& record) {
  const std::string option = range_plus ? "+range" : "-range";
  const int64_t slot = slot_of(record);
  if (slot != 0 && slot != 1) throw std::logic_error(INCONSISTENT);
  const int64_t value = integer_value(record.text, "Range", option_label(option), CONSTANT_CONTEXT);
  (slot == 0 ? range_low : range_high) = value;
  if (slot == 1 && range_high < range_low) fail_option(option);
}

// +chi values and weights (slots 0, 1), -ks values (2), +ks values and weights (3, 4).
void distribution_option(const Option_Expression& record) {
  const int64_t slot = slot_of(record);
  if (slot < 0 || slot > 4) throw std::logic_error(INCONSISTENT);
  const std::string option = slot < 2 ? "+chi" : slot == 2 ? "-ks" : "+ks";
  const std::vector<int64_t> values =
      list_value(record.text, slot < 2 ? "Chi square" : "KS", option_label(option), CONSTANT_CONTEXT);
  std::map<int64_t, int64_t>& table = slot < 2 ? chi_table : ks_table;
  if (slot == 0 || slot == 3) {
    if (values.size() < 2 || !strictly_increasing(values)) fail_option(option);
    table.clear();
    for (int64_t value : values) table[value] = 0;
    return;
  }
  if (slot == 2) {
    // The weights of the values 0, 1, 2, ...
    table.clear();
    int64_t value = 0;
    for (int64_t weight : values) {
      if (weight < 0) fail_option(option);
      table[value++] = weight;
    }
    return;
  }
  const int64_t least = slot == 1 ? 1 : 0;
  if (values.size() != table.size()) fail_option(option);
  auto entry = table.begin();
  for (int64_t weight : values) {
    if (weight < least) fail_option(option);
    (entry++)->second = weight;
  }
}

void seeds_option(const Option_Expression& record) {
  const std::string option = mersenne_plus ? "+mersenne" : seeds_plus ? "+seeds" : "-seeds";
  if (new_seeds) fail_option(option);
  random_seeds_ = list_value(record.text, "Seeds", option_label(option), CONSTANT_CONTEXT);
  if (use_mersenne_) {
    set_mersenne_seeds(random_seeds_, false);
  } else {
    set_lecuyer_seeds(random_seeds_);
  }
}

// The + forms of the constant definitions with an empty text undefine the listed constants.
int64_t undefine(const Option_Expression& record, uint32_t& defined, int64_t progress) {
  for (uint64_t d : digits_of(record)) defined &= ~(1u << d);
  return progress;
}

void constants_option(const Option_Expression& record) {
  const std::vector<uint64_t> digits = digits_of(record);
  if (record.text.empty()) {
    undefine(record, integer_constants_defined_, 0);
    return;
  }
  const std::string name = name_of(record);
  if (digits.size() == 1) {
    define_integer_constant(digits[0], integer_value(record.text, name, "constant", CONSTANT_CONTEXT));
    return;
  }
  check_constants_unset(digits, list_value(record.text, name, "list constant", CONSTANT_CONTEXT, digits.size()));
}

void variables_option(const Option_Expression& record) {
  const std::vector<uint64_t> digits = digits_of(record);
  const std::string name = name_of(record);
  if (digits.size() == 1) {
    define_integer_variable(digits[0], integer_value(record.text, name, "variable", EVALUATE_CONTEXT));
    return;
  }
  const std::vector<int64_t> values = list_value(record.text, name, "list variable", EVALUATE_CONTEXT, digits.size());
  for (size_t i = 0; i < digits.size(); ++i) define_integer_variable(digits[i], values[i]);
}

// Real constants and variables: each digit of the record takes the value.
void real_definition_option(const Option_Expression& record) {
  const bool constant = record.kind == 'b';
  const double value = real_value(record.text, name_of(record), constant ? "real constant" : "real variable",
                                  constant ? CONSTANT_CONTEXT : EVALUATE_CONTEXT);
  for (uint64_t digit : digits_of(record)) {
    if (constant)
      define_real_constant(digit, value);
    else
      define_real_variable(digit, value);
  }
}

// The bin size of the real histograms: not 0, and the same each time it is given.
void real_bin_option(const Option_Expression& record) {
  const double width = real_value(record.text, "Real bin", option_label("-real_bin"), CONSTANT_CONTEXT);
  if (width == 0 || (real_bin_width != 0 && width != real_bin_width)) fail_option("-real_bin");
  real_bin_width = width;
}

void list_length_option(const Option_Expression& record) {
  const std::vector<uint64_t> digits = digits_of(record);
  if (digits.size() != 1) throw std::logic_error(INCONSISTENT);
  const int64_t length = integer_value(record.text, name_of(record), "constant", CONSTANT_CONTEXT);
  if (length < 0) throw std::runtime_error(list_length_message('v', digits[0]));
  list_variable(digits[0], static_cast<uint64_t>(length), false, true);
}

void list_constants_option(const Option_Expression& record) {
  const std::vector<uint64_t> digits = digits_of(record);
  if (record.text.empty()) {
    for (uint64_t d : digits) list_constants_[d].clear();
    return;
  }
  const std::vector<int64_t> values = list_value(record.text, name_of(record), "list constant", CONSTANT_CONTEXT);
  if (values.size() % digits.size() != 0) throw std::runtime_error(unknown_multi_list_length_message('u', digits));
  const size_t part = values.size() / digits.size();
  for (size_t i = 0; i < digits.size(); ++i)
    define_list_constant(digits[i], values.data() + i * part, values.data() + (i + 1) * part);
}

// One variable takes a list of its declared length; several split the list by their declared
// lengths, the last taking the rest.
void list_variables_option(const Option_Expression& record) {
  const std::vector<uint64_t> digits = digits_of(record);
  const std::string name = name_of(record);
  if (digits.size() == 1) {
    const uint64_t declared = list_variables_[digits[0]].size();
    if (declared == 0) throw std::runtime_error(unknown_multi_list_length_message('v', digits));
    const std::vector<int64_t> values = list_value(record.text, name, "list variable", EVALUATE_CONTEXT, declared);
    define_list_variable(digits[0], values.data(), values.data() + values.size());
    return;
  }
  const std::vector<int64_t> values = list_value(record.text, name, "list variable", EVALUATE_CONTEXT);
  size_t start = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    const bool last = i + 1 == digits.size();
    const size_t length = last ? values.size() - std::min(start, values.size()) : list_variables_[digits[i]].size();
    if (length == 0 || start + length > values.size())
      throw std::runtime_error(last ? multi_list_length_message('v', digits)
                                    : unknown_multi_list_length_message('v', digits));
    define_list_variable(digits[i], values.data() + start, values.data() + start + length);
    start += length;
  }
}

// ---- The steps after the records ----

void check_distributions() {
  for (const auto& entry : chi_table)
    if (entry.second < 1) fail_option("+chi");
  const bool ks_plus = std::any_of(option_expressions.begin(), option_expressions.end(), [](const auto& record) {
    return record.kind == 'o' && record.indexes == std::vector<int64_t>{3};
  });
  if (!ks_plus) return;
  bool any = false;
  for (const auto& entry : ks_table) {
    if (entry.second < 0) fail_option("+ks");
    any = any || entry.second != 0;
  }
  if (!any) fail_option("+ks");
}

bool run_eval_expressions() {
  struct Compiled {
    Expr_Ptr integer;
    List_Ptr list;
    Property_Word flags = 0;
  };
  std::vector<Compiled> compiled(eval_texts.size());
  bool writes_output = false;
  bool shows_progress = false;
  for (size_t i = 0; i < eval_texts.size(); ++i) {
    Compiled& c = compiled[i];
    if (eval_values[i] != 0) {
      List_Compile_Result result;
      compile_list_expression(result, eval_texts[i], parse_list_expression_entry, "Evaluation",
                              option_label("+eval"), EVAL_LIST_CONTEXT, 0);
      c.list = std::move(result.root);
      c.flags = c.list->flags(0, c.list->size());
    } else {
      Compile_Result result;
      compile_expression(result, eval_texts[i], parse_full_expression_entry, "Evaluation", option_label("-eval"),
                         EVAL_LIST_CONTEXT);
      c.integer = std::move(result.root);
      c.flags = c.integer->flags();
    }
    if ((c.flags & FLAG_OUTPUT) && (c.flags & FLAG_PROGRESS)) throw std::runtime_error("Invalid progress.");
    writes_output = writes_output || (c.flags & (FLAG_OUTPUT | FLAG_PROGRESS)) != 0;
    shows_progress = shows_progress || (c.flags & FLAG_PROGRESS) != 0;
  }
  print_header_once();
  const bool blocks = status_option_given() || any_output_requested(true) || test_plus || shows_progress;
  if (blocks) end_output_block(true);
  for (Compiled& c : compiled) {
    const bool progress = (c.flags & FLAG_PROGRESS) != 0;
    if (progress) print_progress_report(0);
    try {
      if (c.list) {
        std::vector<int64_t> values;
        c.list->evaluate(values, 0, c.list->size());
        Results::eval_values_.insert(Results::eval_values_.end(), values.begin(), values.end());
      } else {
        Results::eval_values_.push_back(c.integer->evaluate());
      }
    } catch (const Void_Result&) {
    } catch (const Finish_Error&) {
      throw;
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(invalid_evaluation_message(error.what()));
    }
    if (progress) {
      end_progress_report();
    } else if (blocks) {
      end_output_block(true);
    } else {
      end_output_line();
    }
  }
  return writes_output;
}

void apply_weights() {
  for (const std::string& text : weight_texts) {
    const int64_t weight = integer_value(text, "Weight", option_label("-weight"), CONSTANT_CONTEXT);
    if (weight < 1) fail_option("-weight");
    if (weight == 1) continue;
    default_weight = checked_multiply(default_weight, weight, invalid_option_message("-weight"));
    Results::weighted_ = true;
    weighted_evaluations = true;
  }
}

void apply_pool() {
  const bool xpool_minus = xpool && !xpool_plus;
  if (!xpool_minus && (!pool_texts.empty() || !pool_list_texts.empty())) {
    pool_size = 1;
    for (size_t i = 0; i < pool_texts.size() && i < pool_second_texts.size(); ++i) {
      const int64_t a = integer_value(pool_texts[i], "Pool", option_label("-pool"), CONSTANT_CONTEXT);
      const int64_t b = integer_value(pool_second_texts[i], "Pool", option_label("-pool"), CONSTANT_CONTEXT);
      pool_size = checked_multiply(pool_size, checked_power_natural(b, magnitude(a), POOL_SIZE), POOL_SIZE);
    }
    for (const std::string& text : pool_list_texts) {
      for (int64_t n : list_value(text, "Pool", option_label("+pool"), CONSTANT_CONTEXT)) {
        if (n < 0) fail_option("+pool");
        if (n != 0) pool_size = checked_multiply(pool_size, n, "Too large for exact mode.");
      }
    }
    Random_Pool::in_use_ = true;
    weighted_evaluations = true;
  }
  if (!xpool_minus || pool_texts.empty()) return;
  if (pool_size > 1) fail_option("-xpool");
  const int64_t n = integer_value(pool_texts.back(), "Pool", option_label("-xpool"), CONSTANT_CONTEXT);
  if (n < 2) fail_option("-xpool");
  pool_size = checked_power(n, integer_log(n, std::numeric_limits<int64_t>::max(), "Invalid logarithm."), POOL_SIZE);
  if (pool_size < 2) fail_option("-xpool");
}

void check_scales() {
  if (scale && (scale_numerator == 0 || scale_denominator == 0)) fail_option(scale_plus ? "+scale" : "-scale");
  if (pscale && (pscale_numerator < 1 || pscale_denominator < 1)) fail_option(pscale_plus ? "+pscale" : "-pscale");
}

}  // namespace

std::string invalid_evaluation_message(const std::string& text) {
  return text.empty() ? "Invalid evaluation." : "Invalid evaluation: " + text;
}

std::string invalid_name_message(const std::string& name) { return "Invalid name " + name + "."; }

int64_t compile_expression_option(const Option_Expression& record, int64_t progress) {
  switch (record.kind) {
    case '^': append_real_array(real_value(record.text, "Real array", "real array", EVALUATE_CONTEXT)); break;
    case 'z':
      set_real_array_size(integer_value(record.text, "Real array", "real array", EVALUATE_CONTEXT));
      break;
    case 'a': apply_names_list(list_value(record.text, "Names", option_label(names_plus ? "+names" : "-names"),
                                          CONSTANT_CONTEXT));
      break;
    case 'b':
      if (record.text.empty()) return undefine(record, real_constants_defined_, progress);
      real_definition_option(record);
      break;
    case 'y':
      if (record.text.empty()) return undefine(record, string_constants_defined_, progress);
      evaluate_string_option(record.text);
      break;
    case 'd': real_bin_option(record); break;
    case 'x': real_definition_option(record); break;
    case 't': evaluate_string_option(record.text); break;
    case 'f': function_option(record, parse_user_nfunction_definition_entry, "function"); break;
    case 'g': function_option(record, parse_user_lfunction_definition_entry, "list function"); break;
    case 'm': function_option(record, parse_user_rfunction_definition_entry, "real function"); break;
    case 'h': function_option(record, parse_user_sfunction_definition_entry, "string function"); break;
    case 'c': constants_option(record); break;
    case 'i': range_option(record); break;
    case 'n': scale_option(record); break;
    case 'o': distribution_option(record); break;
    case 'p': seeds_option(record); break;
    case 'q': return array_option(record, progress);
    case 'r': variables_option(record); break;
    case 's': list_length_option(record); break;
    case 'u': list_constants_option(record); break;
    case 'v': list_variables_option(record); break;
    default: throw std::logic_error(INCONSISTENT);
  }
  return progress;
}

bool compile_option_expressions() {
  if (scale) scale_numerator = scale_denominator = 0;
  if (pscale) pscale_numerator = pscale_denominator = 0;
  if (!option_expressions.empty()) {
    if (trace_plus) end_output_block(true);
    int64_t progress = 0;
    pending_array().clear();
    for (const Option_Expression& record : option_expressions) progress = compile_expression_option(record, progress);
  }
  check_distributions();
  const bool eval_output = !eval_texts.empty() && run_eval_expressions();
  apply_weights();
  apply_pool();
  check_scales();
  // The names used by the output options are checked once the output options record them.
  return eval_output;
}
