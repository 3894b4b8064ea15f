// Truth tests, counts and sign of a list.
#include <algorithm>
#include <memory>

#include "expr_main_functions.h"
#include "expr_value.h"
#include "expr_utils.h"
#include "kernels.h"
#include "kernels_list.h"

namespace {

struct List_Bounds {
  int64_t lower_ = 0;
  int64_t upper_ = 0;
  bool no_zero() const { return lower_ > 0 || upper_ < 0; }
  bool all_zero() const { return lower_ == 0 && upper_ == 0; }
};

List_Bounds bounds_of(const List_Expression& list) {
  const size_t n = list.size();
  const int64_t lower = list.lower_bound(0, n);
  return {lower, list.upper_bound(0, n)};
}

bool is_nonzero(int64_t element) { return element != 0; }

// any, all and count: a one-element list is boolean(first(v)); bounds without 0 give on_no_zero,
// bounds that force 0 give 0.
Expr_Ptr rewrite_truth(List_Ptr& list, int64_t on_no_zero) {
  const size_t n = list->size();
  if (n == 0) return nullptr;
  if (n == 1) return optimise_expression(make_node<Boolean_Function>(make_node<First_Value>(std::move(list))));
  const List_Bounds bounds = bounds_of(*list);
  if (bounds.no_zero()) return optimise_list_then_constant(std::move(list), on_no_zero);
  if (bounds.all_zero()) return optimise_list_then_constant(std::move(list), 0);
  return nullptr;
}

// A list whose elements are all known to be equal: (v;k).
Expr_Ptr rewrite_uniform(List_Ptr& list, int64_t k) {
  if (list->size() == 0 || !list->is_uniform()) return nullptr;
  return optimise_list_then_constant(std::move(list), k);
}

}  // namespace

// ---- any, all, none, count ------------------------------------------------------------------

int64_t Any_Value::compute(std::vector<int64_t>& values) {
  return std::any_of(values.begin(), values.end(), is_nonzero) ? 1 : 0;
}
int64_t Any_Value::upper_bound() const { return list_->size() > 0 && bounds_of(*list_).all_zero() ? 0 : 1; }
int64_t Any_Value::lower_bound() const { return list_->size() > 0 && bounds_of(*list_).no_zero() ? 1 : 0; }
Expr_Ptr Any_Value::rewrite() { return rewrite_truth(list_, 1); }

int64_t All_Value::compute(std::vector<int64_t>& values) {
  return std::all_of(values.begin(), values.end(), is_nonzero) ? 1 : 0;
}
int64_t All_Value::upper_bound() const { return list_->size() > 0 && bounds_of(*list_).all_zero() ? 0 : 1; }
int64_t All_Value::lower_bound() const { return list_->size() > 0 && bounds_of(*list_).no_zero() ? 1 : 0; }
Expr_Ptr All_Value::rewrite() { return rewrite_truth(list_, 1); }

int64_t None_Value::compute(std::vector<int64_t>& values) {
  return std::none_of(values.begin(), values.end(), is_nonzero) ? 1 : 0;
}
int64_t None_Value::upper_bound() const { return list_->size() > 0 && bounds_of(*list_).no_zero() ? 0 : 1; }
int64_t None_Value::lower_bound() const { return list_->size() > 0 && bounds_of(*list_).all_zero() ? 1 : 0; }
Expr_Ptr None_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 0) return nullptr;
  if (n == 1) return optimise_expression(make_node<Not_Expr>(make_node<First_Value>(std::move(list_))));
  const List_Bounds bounds = bounds_of(*list_);
  if (bounds.all_zero()) return optimise_list_then_constant(std::move(list_), 1);
  if (bounds.no_zero()) return optimise_list_then_constant(std::move(list_), 0);
  return nullptr;
}

int64_t Count_Value::compute(std::vector<int64_t>& values) {
  return static_cast<int64_t>(std::count_if(values.begin(), values.end(), is_nonzero));
}
Expr_Ptr Count_Value::rewrite() { return rewrite_truth(list_, static_cast<int64_t>(list_->size())); }

// ---- count_diff, same, different ------------------------------------------------------------

int64_t Count_Diff_Value::compute(std::vector<int64_t>& values) {
  std::sort(values.begin(), values.end());
  return static_cast<int64_t>(std::unique(values.begin(), values.end()) - values.begin());
}
Expr_Ptr Count_Diff_Value::rewrite() { return rewrite_uniform(list_, 1); }

int64_t Same_Value::compute(std::vector<int64_t>& values) const { return all_elements_equal(values); }
Expr_Ptr Same_Value::rewrite() { return rewrite_uniform(list_, 1); }

int64_t Different_Value::compute(std::vector<int64_t>& values) const { return all_different(values); }
// Fewer possible values than elements force two equal elements.
Expr_Ptr Different_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 0) return nullptr;
  if (n == 1) return optimise_list_then_constant(std::move(list_), 1);
  const List_Bounds bounds = bounds_of(*list_);
  if (add_with_infinity(bounds.upper_, -bounds.lower_) < static_cast<int64_t>(n - 1))
    return optimise_list_then_constant(std::move(list_), 0);
  return nullptr;
}

// ---- list_sign ------------------------------------------------------------------------------

int64_t Sign_Value::compute(std::vector<int64_t>& values) const { return sign_of_values(values); }

// A one-element list gives sign(first(v)). Elements that cannot be positive give -any(v),
// elements that cannot be negative any(v).
Expr_Ptr Sign_Value::rewrite() {
  const size_t n = list_->size();
  if (n == 1) return optimise_expression(make_node<Single_Sign_Function>(make_node<First_Value>(std::move(list_))));
  if (n == 0) return nullptr;
  const List_Bounds bounds = bounds_of(*list_);
  if (bounds.upper_ < 0) return optimise_list_then_constant(std::move(list_), -1);
  if (bounds.lower_ > 0) return optimise_list_then_constant(std::move(list_), 1);
  if (bounds.lower_ < 0 && bounds.upper_ == 0)
    return optimise_expression(make_node<Negate_Expr>(make_node<Any_Value>(std::move(list_))));
  if (bounds.lower_ == 0 && bounds.upper_ > 0) return optimise_expression(make_node<Any_Value>(std::move(list_)));
  if (bounds.all_zero()) return optimise_list_then_constant(std::move(list_), 0);
  return nullptr;
}
