// Folding of subtrees into the nodes of their outcomes.
#include "evaluate.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "expr_constant.h"
#include "expr_error.h"
#include "expr_utils.h"
#include "options.h"
#include "standin_m4.h"

namespace {

Expr_Ptr exit_node(int64_t value) { return std::make_unique<Exit_Function>(std::make_unique<Constant_Expr>(value)); }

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
  return fold<Expr_Ptr>([&]() -> Expr_Ptr { return std::make_unique<Constant_Expr>(node->evaluate()); },
                        exit_node, []() -> Expr_Ptr { return std::make_unique<Finish_Expr>(); },
                        []() -> Expr_Ptr { return std::make_unique<Void_Expr>(); },
                        [](const char* message) { return new_error_expr(message); },
                        []() { return new_error_expr("Program Error."); });
}

List_Ptr fold_list_expression(List_Ptr node) {
  const size_t n = node->size();
  const int64_t length = static_cast<int64_t>(n);
  return fold<List_Ptr>(
      [&]() {
        std::vector<int64_t> values;
        values.reserve(n);
        node->evaluate(values, 0, n);
        return new_constant_list(values);
      },
      [&](int64_t value) -> List_Ptr { return std::make_unique<Copy_Expr_List>(exit_node(value), length); },
      [&]() -> List_Ptr { return std::make_unique<Finish_List>(length); },
      [&]() -> List_Ptr { return std::make_unique<Void_List>(length); },
      [&](const char* message) { return new_error_list(length, message); }, false);
}

Real_Ptr fold_real_expression(Real_Ptr node) {
  return fold<Real_Ptr>([&]() { return make_real_constant(node->evaluate()); },
                        [](int64_t value) -> Real_Ptr { return std::make_unique<Make_Real_Function>(exit_node(value)); },
                        []() -> Real_Ptr { return std::make_unique<Real_Finish>(); },
                        []() -> Real_Ptr { return std::make_unique<Real_Void>(); },
                        [](const char* message) { return new_real_error(message); }, false);
}

String_Ptr fold_string_expression(String_Ptr node) {
  return fold<String_Ptr>(
      [&]() -> String_Ptr { return std::make_unique<Constant_String>(node->evaluate()); },
      [](int64_t value) -> String_Ptr { return std::make_unique<Make_String_Function>(exit_node(value)); },
      []() -> String_Ptr { return std::make_unique<String_Finish>(); },
      []() -> String_Ptr { return std::make_unique<String_Void>(); },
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
