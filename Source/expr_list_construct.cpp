// The list construction functions that rewrites, state readers and name tables use to build
// list nodes from owned operands.
#include <stdexcept>
#include <vector>

#include "expr_constant.h"
#include "expr_list.h"
#include "expr_sequence.h"

List_Ptr make_filled_constant_list(int64_t n, int64_t value) {
  if (n < 0) throw std::runtime_error("Invalid list length.");
  return make_filled_constant_list_size(static_cast<uint64_t>(n), value);
}

List_Ptr make_filled_constant_list_size(uint64_t n, int64_t value) {
  std::vector<int64_t> values;
  if (n != 0) values.assign(static_cast<size_t>(n), value);
  return make_node<Constant_List>(std::move(values), n == 0, value);
}

List_Ptr make_expr_list_sequence(Expr_Ptr e, List_Ptr l) {
  return make_node<Expr_List_Expr>(std::move(e), std::move(l));
}

List_Ptr make_list_sequence3(List_Ptr a, List_Ptr b, List_Ptr d) {
  List_Ptr inner = make_node<List_Expr_List_Expr>(std::move(b), std::move(d));
  return make_node<List_Expr_List_Expr>(std::move(a), std::move(inner));
}

List_Ptr make_full_head_list(int64_t n, List_Ptr l) { return make_node<Full_Head_List>(std::move(l), n); }

List_Ptr make_part_copy_list(int64_t n, List_Ptr l) { return make_node<Part_Copy_List>(std::move(l), n); }
