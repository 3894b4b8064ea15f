// Folding of subtrees into the nodes of their outcomes, and the evaluation loop.
#include "evaluate.h"
#include "expr_statistics.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assertion.h"
#include "compilation.h"
#include "expr_constant.h"
#include "expr_error.h"
#include "expr_utils.h"
#include "integer_arithmetic.h"
#include "options.h"
#include "output_format.h"
#include "output_streams.h"
#include "progress.h"
#include "random_pool.h"
#include "real_arithmetic.h"
#include "report.h"
#include "reserve_limit.h"
#include "results.h"
#include "expr_real.h"
#include "report_run.h"
#include "standin_grammar_entries.h"
#include "state_file.h"
#include "storage.h"
#include "store_printers.h"
#include "utilities.h"

namespace {

Expr_Ptr exit_node(int64_t value) { return make_node<Exit_Function>(make_node<Constant_Expr>(value)); }

// Evaluates once and turns the outcome into a node. The control-flow outcomes derive from
// std::runtime_error and are caught first; a std::logic_error is caught only when the kind
// has a node for it (integers: "Program Error.").
template <class Ptr, class Value, class Exit, class Finish, class Void, class Error, class Logic>
Ptr fold(Value value, Exit exit, Finish finish, Void void_node, Error error, Logic logic) {
  try {
    return value();
  } catch (const Int_Result& result) {
    return exit(result.value());
  } catch (const Finish_Error&) {
    return finish();
  } catch (const Void_Result&) {
    return void_node();
  } catch (const std::runtime_error& failure) {
    return error(failure.what());
  } catch (const std::logic_error&) {
    if constexpr (std::is_same_v<Logic, bool>) throw;
    else return logic();
  }
}

}  // namespace

Expr_Ptr fold_expression(Expr_Ptr node) {
  return fold<Expr_Ptr>([&]() -> Expr_Ptr { return make_node<Constant_Expr>(node->evaluate()); },
                        exit_node, []() -> Expr_Ptr { return make_node<Finish_Expr>(); },
                        []() -> Expr_Ptr { return make_node<Void_Expr>(); },
                        [](const char* message) { return new_error_expr(message); },
                        []() { return new_error_expr("Program Error."); });
}

namespace {

// How evaluating a window of a list ends: 0 a value, else the kind of control flow with its
// message or exit value.
struct List_Window_Outcome {
  int kind = 0;
  std::string message;
  int64_t value = 0;
  bool operator==(const List_Window_Outcome&) const = default;
};

List_Window_Outcome list_window_outcome(List_Expression& node, size_t from, size_t to) {
  std::vector<int64_t> values;
  try {
    node.evaluate(values, from, to);
  } catch (const Int_Result& result) {
    return {1, "", result.value()};
  } catch (const Finish_Error& finish) {
    return {2, finish.what(), 0};
  } catch (const Void_Result&) {
    return {3, "", 0};
  } catch (const std::runtime_error& failure) {
    return {4, failure.what(), 0};
  }
  return {};
}

// Whether a list whose whole evaluation did not give a value gives the same outcome for every
// window: each element alone must. Past this many elements the list is not folded.
constexpr size_t FOLDED_WINDOW_CHECKS = 64;

bool every_window_ends_alike(List_Expression& node, size_t n) {
  if (n > FOLDED_WINDOW_CHECKS) return false;
  const List_Window_Outcome whole = list_window_outcome(node, 0, n);
  for (size_t k = 0; k < n; ++k)
    if (!(list_window_outcome(node, k, k + 1) == whole)) return false;
  return true;
}

}  // namespace

List_Ptr fold_list_expression(List_Ptr node) {
  const size_t n = node->size();
  const int64_t length = static_cast<int64_t>(n);
  bool valued = false;
  List_Ptr folded = fold<List_Ptr>(
      [&]() {
        std::vector<int64_t> values;
        reserve_values(values, n);
        node->evaluate(values, 0, n);
        valued = true;
        return new_constant_list(values);
      },
      [&](int64_t value) -> List_Ptr { return make_node<Copy_Expr_List>(exit_node(value), length); },
      [&]() -> List_Ptr { return make_node<Finish_List>(length); },
      [&]() -> List_Ptr { return make_node<Void_List>(length); },
      [&](const char* message) { return new_error_list(length, message); }, false);
  // The whole list failed or ended early somewhere; a parent that reads a window of it may meet
  // another outcome or none, so the leaf of that outcome stands for the list only when every
  // element alone ends the same way.
  if (!valued && n > 1 && !every_window_ends_alike(*node, n)) return node;
  return folded;
}

Real_Ptr fold_real_expression(Real_Ptr node) {
  return fold<Real_Ptr>([&]() { return make_real_constant(node->evaluate()); },
                        [](int64_t value) -> Real_Ptr { return make_node<Make_Real_Function>(exit_node(value)); },
                        []() -> Real_Ptr { return make_node<Real_Finish>(); },
                        []() -> Real_Ptr { return make_node<Real_Void>(); },
                        [](const char* message) { return new_real_error(message); }, false);
}

String_Ptr fold_string_expression(String_Ptr node) {
  return fold<String_Ptr>(
      [&]() -> String_Ptr { return make_node<Constant_String>(node->evaluate()); },
      [](int64_t value) -> String_Ptr { return make_node<Make_String_Function>(exit_node(value)); },
      []() -> String_Ptr { return make_node<String_Finish>(); },
      []() -> String_Ptr { return make_node<String_Void>(); },
      [](const char* message) { return new_string_error(message); }, false);
}

bool whole_fold_allowed(Property_Word word) {
  constexpr Property_Word always = FLAG_MAY_FAIL | FLAG_MAY_END | FLAG_UNBOUNDED_LOOP;
  constexpr Property_Word variables = FLAG_ASSIGNS | FLAG_READS;
  constexpr Property_Word array = FLAG_ARRAY_WRITE | FLAG_ARRAY_READ;
  constexpr Property_Word real_array = FLAG_REAL_ARRAY_WRITE | FLAG_REAL_ARRAY_READ;
  constexpr Property_Word calls = FLAG_PARAMETER | FLAG_FUNCTION_CALL;
  const bool keep_variables = Parameters::noreset;
  const bool keep_array = Parameters::qnoreset;
  const bool keep_real_array = Parameters::rqnoreset;
  Property_Word allowed;
  if (!keep_variables) {
    if (!keep_array && !keep_real_array)
      allowed = always | variables | array | real_array;
    else
      allowed = always | variables | calls;
  } else if (!keep_array) {
    allowed = always | array;
  } else if (!keep_real_array) {
    allowed = always | real_array;
  } else {
    return false;
  }
  return (word & ~allowed) == 0;
}

bool whole_fold_allowed(const Expression& node) { return whole_fold_allowed(node.flags()); }
bool whole_fold_allowed(const List_Expression& node) { return whole_fold_allowed(node.flags(0, node.size())); }
bool whole_fold_allowed(const Real_Expression& node) { return whole_fold_allowed(node.flags()); }
bool whole_fold_allowed(const String_Expression& node) { return whole_fold_allowed(node.flags()); }

// ---------------------------------------------------------------------------------------------
// The evaluation loop.

namespace {

using namespace Parameters;

// The loop's view of the run, fixed when it starts.
bool progress_display = false;  // a progress display shares the console line

using Outcome = Evaluation_Outcome;

// Ends the line the evaluation may have left open, unless samples or progress digits share it.
void end_evaluation_line() {
  if (samples_plus && sample_output_ == nullptr) return;
  if (!progress_display || !out_file_name.empty()) end_output_line();
}

// Folds the pool left at the end of an exact-mode evaluation into its weight and into the
// run's gcd of the pool left; returns the step by which the evaluation count advances.
int64_t settle_pool() {
  const int64_t k = Random_Pool::size_;
  Results::multiply_weight(k, 1);
  Results::pool_gcd_ = static_cast<int64_t>(
      gcd_unsigned(static_cast<uint64_t>(Results::pool_gcd_ < 0 ? -Results::pool_gcd_ : Results::pool_gcd_),
                   static_cast<uint64_t>(k < 0 ? -k : k)));
  return k;
}

// The bookkeeping of an evaluation that ended in a void result, an early exit or an error:
// nothing when the outcome ends the run; otherwise, in exact mode, the pool left, then the
// pending list and real results.
void settle_failed_evaluation(int64_t& k, bool ends_run) {
  if (ends_run) return;
  if (exact) k = settle_pool();
  Results::flush_pending_results();
}

}  // namespace

Evaluation evaluate_once(Expression& root, int64_t done, int64_t total, int64_t pool, int64_t& k) {
  Evaluation result;
  try {
    if (exact) {
      int64_t iteration = 0;
      int64_t number = 1;
      if (weighted_evaluations) {
        iteration = done / pool;
        number = total / pool;
        root.prepare_exact(iteration, number);
        ASSERT(iteration == 0 && number == 1);
      }
      iteration = done;
      number = total;
      set_random_pool(pool, iteration, number);
      result.value = root.evaluate_exact(iteration, number);
      end_evaluation_line();
      k = settle_pool();
      ASSERT(iteration == 0 && number == 1);
    } else {
      result.value = root.evaluate();
      end_evaluation_line();
    }
    return result;
  } catch (const Finish_Error& finish) {
    result.outcome = Outcome::finish;
    result.message = finish.what();
  } catch (const Void_Result&) {
    result.outcome = Outcome::void_result;
  } catch (const Int_Result& exit) {
    result.outcome = Outcome::exit;
    result.value = exit.value();
  } catch (const std::runtime_error& error) {
    result.outcome = Outcome::error;
    result.message = error.what();
  }
  end_evaluation_line();
  // An early exit is settled like any recorded result, with or without -finish, so that its
  // weight accounts for the pool left and the weights still add up in exact mode.
  const bool ends_run = (result.outcome == Outcome::void_result && finish_plus) ||
                        (result.outcome == Outcome::error && finish);
  if (result.outcome != Outcome::finish) {
    try {
      settle_failed_evaluation(k, ends_run);
    } catch (const Finish_Error& finish) {
      result.outcome = Outcome::finish;
      result.message = finish.what();
    }
  }
  return result;
}

namespace {

// Writes the text as a block of its own when per-evaluation blocks are on.
void write_per_evaluation_text(const std::string& text) {
  if (per_evaluation_blocks) end_output_block(true);
  write_output(text);
  if (per_evaluation_blocks) end_output_block(true);
}

// Writes what the stream writer produced as a block of its own, when it produced anything.
template <class Writer>
void write_report_block(Writer writer) {
  std::ostringstream text;
  writer(text);
  if (text.view().empty()) return;
  end_output_block(true);
  write_output(text.view());
  end_output_block(true);
}

// The weight and pool lines and the stores after an accepted evaluation, each a block. The
// options are tested first so that a run without these reports builds no text per evaluation.
void write_evaluation_reports() {
  if (weights || pool_info) write_report_block([](std::ostream& out) { Results::print_weight_and_pool(out); });
  if (variables || array || rarray) write_report_block([](std::ostream& out) { print_evaluation_state(out, false); });
}

bool filter_accepts() {
  if (!filter_expression) return true;
  try {
    return filter_expression->evaluate() != 0;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void write_plus_sample(const std::string& item, int64_t weight) {
  std::ostringstream text;
  write_sample_item(text, item, weight);
  if (text.view().empty()) return;
  write_sample_text(text.view(), !sample_weights);
  sample_line_started = true;
}

// Steps shared by the three recorders after the store has the outcome: the filter, the heading,
// the string option and the samples. plus_item is null when no +samples item is written.
bool write_recorded_outcome(const std::string& minus_line, bool write_minus, const std::string* plus_item,
                            int64_t weight) {
  if (!filter_accepts()) {
    if (samples_plus && !filter_plus && plus_item != nullptr) write_plus_sample(*plus_item, weight);
    return false;
  }
  write_pending_heading();
  if (string_expression) {
    if (per_evaluation_blocks) end_output_block(true);
    write_string_option();
  }
  // samples is set by both forms; the plain sample lines belong to -samples alone.
  if (samples && !samples_plus && write_minus) write_per_evaluation_text(minus_line + "\n");
  if (samples_plus && plus_item != nullptr) write_plus_sample(*plus_item, weight);
  return true;
}

}  // namespace

bool status_option_given() {
  using namespace Parameters;
  return version || size || help || use || !options_pattern.empty() || options_plus || examples || date ||
         date_plus || rdate || func || key || keywords || verify || letters || codes;
}

bool record_integer_result(int64_t value, int64_t k) {
  const auto [v, w] = Results::add_integer_result(value, k);
  // The sample text is built only when samples are written.
  const std::string item = samples ? format_result(v) : std::string();
  return write_recorded_outcome(item, w > 0 || !novoid_plus, &item, w);
}

bool record_error_result(const std::string& message, int64_t k) {
  const int64_t w = Results::add_error_result(message, k);
  const std::string line = message.empty() ? std::string("Error.") : "Error: " + message;
  return write_recorded_outcome(line, w > 0 || !novoid_plus, sample_format_4.empty() ? nullptr : &sample_format_4,
                                w);
}

bool record_void_result(int64_t k) {
  const int64_t w = Results::add_void_result(k);
  const bool minus_novoid = novoid && !novoid_plus;
  return write_recorded_outcome("No result.", !minus_novoid && (w > 0 || !novoid_plus),
                                sample_format_5.empty() ? nullptr : &sample_format_5, w);
}

void write_string_option() {
  std::string text;
  try {
    text = string_expression->evaluate();
  } catch (const Void_Result&) {
    text.clear();
  } catch (const std::runtime_error& error) {
    text = *error.what() != 0 ? std::string(error.what()) : std::string("Error.");
  }
  if (string_plus) {
    if (per_evaluation_blocks) {
      end_output_block(true);
    } else {
      end_output_line();
    }
    return;
  }
  if (!text.empty()) {
    if (text.back() != '\n') text += '\n';
    write_output(text);
  }
  if (per_evaluation_blocks) end_output_block(true);
}

std::string format_result(int64_t value) {
  if (scale_numerator == 1 && scale_denominator == 1) return std::to_string(value);
  std::ostringstream text;
  write_real(text, static_cast<double>(value) *
                       (static_cast<double>(scale_numerator) / static_cast<double>(scale_denominator)),
             false);
  return text.str();
}

void write_sample_item(std::ostream& out, const std::string& item, int64_t weight) {
  const std::string& prefix = sample_line_started ? sample_format_2 : sample_format_1;
  if (!sample_weights) {
    out << prefix << item;
  } else if (!sample_weights_text.empty()) {
    out << prefix << item << sample_weights_text << weight;
  } else {
    for (int64_t i = 0; i < weight; ++i) out << (i == 0 ? prefix : sample_format_2) << item;
  }
}

Run_Status evaluate_run(int64_t n) {
  Expression* root = main_expression().get();
  const Property_Word flags = root != nullptr ? root->flags() : 0;
  const bool writes_messages = (flags & FLAG_MESSAGE) != 0;
  print_header_once();
  const bool block_around_report = status_option_given() || any_output_requested(n > 0) || test_plus;
  if (n > 0 && !noeval && start) {
    end_output_block(true);
    write_output("Evaluation started.\n\n");
  } else if (!(writes_messages && (Parameters::stderr || stderr_plus)) && block_around_report) {
    end_output_block(true);
  }

  if (corr_results != 0) Results::prepare_correlation_sums();
  flush_output();
  restart_timer();
  const int64_t pool = std::max<int64_t>(pool_size, 1);
  std::string reason;
  bool complete = false;

  evaluations_planned = std::max<int64_t>(n, 0);
  if (n > 0 && root != nullptr) {
    if (main_output_removed()) end_output_block(true);
    int64_t k = 0;
    epsilon_initial = epsilon;
    iterations_initial = iterations;
    progress_display = progress_steps != 0 || (flags & FLAG_PROGRESS) != 0;
    if (progress_display) print_progress_report(std::min<uint64_t>(static_cast<uint64_t>(n), progress_steps));
    start_progress(n);
    complete = true;
    for (;;) {
      advance_progress(k);
      const int64_t done = current_evaluation_count();
      if (done >= n) break;
      recorded_number = done;
      if (evaluations) pending_heading_ = (weighted_evaluations ? "Evaluation " : "Result ") + std::to_string(done) + ":\n";
      Results::evaluation_weight_ = default_weight;
      Results::current_error_ = false;
      Results::current_void_ = false;
      reset_stores();
      k = 1;
      const Evaluation evaluation = evaluate_once(*root, done, n, pool, k);
      bool accepted = false;
      switch (evaluation.outcome) {
        case Outcome::value:
          Results::flush_pending_results();
          accepted = record_integer_result(evaluation.value, k);
          break;
        case Outcome::exit:
          accepted = record_integer_result(evaluation.value, k);
          break;
        case Outcome::finish:
          if (!(fatal_plus || noerrors_plus) && !evaluation.message.empty()) {
            reason = "Fatal error: " + evaluation.message;
          }
          complete = false;
          break;
        case Outcome::void_result:
          if (finish_plus) {
            if (fatal) reason = "Fatal void result.";
            complete = false;
          } else {
            accepted = record_void_result(k);
          }
          break;
        case Outcome::error:
          if (finish) {
            if (fatal || exact) reason = "Fatal error: " + evaluation.message;
            complete = false;
          } else {
            accepted = record_error_result(evaluation.message, k);
          }
          break;
      }
      if (!complete) break;
      if (accepted) write_evaluation_reports();
      pending_heading_.clear();
    }
    pending_heading_.clear();
    if (samples_plus) {
      std::string closing = sample_format_3;
      if (!closing.empty() && closing.back() != '\n') closing += '\n';
      write_sample_text(closing);
    }
    if (progress_display) end_progress_report();
  }

  stop_timer();
  if (per_evaluation_blocks) end_output_block(true);
  if (!reason.empty()) {
    end_output_block(true);
    write_output("Program terminated: " + reason + "\n\n");
  }
  if (Parameters::time && !time_plus) {
    end_output_block(true);
    print_time();
  }
  flush_output();
  if (reason.empty()) {
    print_results_report(true, csv_file_name.empty(), true);
    if (block_around_report) end_output_block(true);
  }
  return Run_Status{reason.empty(), complete};
}
