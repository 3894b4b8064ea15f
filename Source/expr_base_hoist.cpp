// Sequence hoisting, written once for every shape base, and the builders of sequence nodes and of
// the small wrappers that the optimiser, the parser and other families share.
#include "expr_base_generic.h"

#include "expr_sequence.h"
#include "expr_utils.h"
#include "standin_list_sequences.h"
#include "standin_return_nodes.h"

// ---------------------------------------------------------------------------------------------
// Builders.

namespace {

// (first ; second): the class by the first set part of first; second when first is empty.
template <class R>
std::unique_ptr<R> sequence_in_front(Any_Expression& first, std::unique_ptr<R> second) {
  if (first.expr_) return make_sequence(std::move(first.expr_), std::move(second));
  if (first.list_) return make_sequence(std::move(first.list_), std::move(second));
  if (first.real_) return make_sequence(std::move(first.real_), std::move(second));
  if (first.string_) return make_sequence(std::move(first.string_), std::move(second));
  return second;
}

}  // namespace

Expr_Ptr make_sequence_expression(Any_Expression first, Expr_Ptr second) {
  return sequence_in_front(first, std::move(second));
}

Real_Ptr make_sequence_real_expression(Any_Expression first, Real_Ptr second) {
  return sequence_in_front(first, std::move(second));
}

String_Ptr make_sequence_string_expression(Any_Expression first, String_Ptr second) {
  return sequence_in_front(first, std::move(second));
}

Any_Expression make_sequence_any_expression(Any_Expression first, Any_Expression second) {
  if (first.empty()) return second;
  if (second.expr_) return Any_Expression(make_sequence_expression(std::move(first), std::move(second.expr_)));
  if (second.list_) return Any_Expression(make_sequence_list_expression(std::move(first), std::move(second.list_)));
  if (second.real_) return Any_Expression(make_sequence_real_expression(std::move(first), std::move(second.real_)));
  if (second.string_)
    return Any_Expression(make_sequence_string_expression(std::move(first), std::move(second.string_)));
  return first;
}

Expr_Ptr to_integer_expression(Any_Expression value) {
  if (value.expr_) return std::move(value.expr_);
  if (value.list_) return make_node<Eval_Size_Value>(std::move(value.list_));
  if (value.real_) return make_node<Round_Function>(std::move(value.real_));
  if (value.string_) return make_node<String_Length_Function>(std::move(value.string_));
  return nullptr;
}

Expr_Ptr make_return_first(Expr_Ptr first, Expr_Ptr second) {
  std::vector<Expr_Ptr> operands;
  operands.reserve(2);
  operands.push_back(std::move(first));
  operands.push_back(std::move(second));
  return make_node<Return_Function>(std::move(operands), 0);
}

// ---------------------------------------------------------------------------------------------
// The scan over the examined operands.

namespace {

Expr_Ptr& expr_slot(void* slot) { return *static_cast<Expr_Ptr*>(slot); }
List_Ptr& list_slot(void* slot) { return *static_cast<List_Ptr*>(slot); }
Real_Ptr& real_slot(void* slot) { return *static_cast<Real_Ptr*>(slot); }
String_Ptr& string_slot(void* slot) { return *static_cast<String_Ptr*>(slot); }

// The split record of the node a holder holds; two empty records for an empty holder.
std::pair<Any_Expression, Any_Expression> split_held(Any_Expression& held) {
  if (held.expr_) return held.expr_->split_sequence();
  if (held.list_) return held.list_->split_sequence();
  if (held.real_) return held.real_->split_sequence();
  if (held.string_) return held.string_->split_sequence();
  return {};
}

// The stack of lifted parts of all scans in progress.
std::vector<Any_Expression>& lifted_parts() {
  static std::vector<Any_Expression> parts;
  return parts;
}

}  // namespace

Sequence_Hoist::~Sequence_Hoist() {
  if (leads_from_ == SIZE_MAX) return;
  std::vector<Any_Expression>& parts = lifted_parts();
  parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(leads_from_), parts.end());
}

void Sequence_Hoist::visit_run(Run_Kind kind, void* first, size_t count) {
  if (remaining_ == 0 || count == 0) return;
  ASSERT(run_count_ < MAX_RUNS);
  Operand_Run& run = runs_[run_count_++];
  run = Operand_Run{kind, first, 0};
  for (size_t i = 0; i < count && remaining_ > 0; ++i, --remaining_) {
    void* slot = nullptr;
    switch (kind) {
      case EXPR_RUN: slot = static_cast<Expr_Ptr*>(first) + i; break;
      case LIST_RUN: slot = static_cast<List_Ptr*>(first) + i; break;
      case REAL_RUN: slot = static_cast<Real_Ptr*>(first) + i; break;
      case STRING_RUN: slot = static_cast<String_Ptr*>(first) + i; break;
    }
    examine(kind, slot);
    run.count = i + 1;
  }
}

// Splits the operand in the slot as long as it is a sequence whose leading part may move in
// front of every earlier operand; a refused leading part is put back as a new sequence.
void Sequence_Hoist::examine(Run_Kind kind, void* slot) {
  for (;;) {
    std::pair<Any_Expression, Any_Expression> parts;
    switch (kind) {
      case EXPR_RUN: if (expr_slot(slot)) parts = expr_slot(slot)->split_sequence(); break;
      case LIST_RUN: if (list_slot(slot)) parts = list_slot(slot)->split_sequence(); break;
      case REAL_RUN: if (real_slot(slot)) parts = real_slot(slot)->split_sequence(); break;
      case STRING_RUN: if (string_slot(slot)) parts = string_slot(slot)->split_sequence(); break;
    }
    Any_Expression& lead = parts.first;
    Any_Expression& value = parts.second;
    if (lead.empty()) return;
    const bool lifted = may_pass_earlier(lead);
    switch (kind) {
      case EXPR_RUN:
        ASSERT(value.expr_);
        expr_slot(slot) = lifted ? std::move(value.expr_) : make_sequence_expression(std::move(lead), std::move(value.expr_));
        break;
      case LIST_RUN:
        ASSERT(value.list_);
        list_slot(slot) =
            lifted ? std::move(value.list_) : make_sequence_list_expression(std::move(lead), std::move(value.list_));
        break;
      case REAL_RUN:
        ASSERT(value.real_);
        real_slot(slot) =
            lifted ? std::move(value.real_) : make_sequence_real_expression(std::move(lead), std::move(value.real_));
        break;
      case STRING_RUN:
        ASSERT(value.string_);
        string_slot(slot) = lifted ? std::move(value.string_)
                                   : make_sequence_string_expression(std::move(lead), std::move(value.string_));
        break;
    }
    if (!lifted) return;
    add_lead(std::move(lead));
  }
}

// The order-independence test of a leading part against every operand before the one it comes
// from, as that operand stands now; the first refusal decides.
bool Sequence_Hoist::may_pass_earlier(const Any_Expression& lead) const {
  for (size_t r = 0; r < run_count_; ++r) {
    const Operand_Run& run = runs_[r];
    for (size_t i = 0; i < run.count; ++i) {
      bool allowed = true;
      switch (run.kind) {
        case EXPR_RUN: allowed = lead.commutes_with(static_cast<Expr_Ptr*>(run.first)[i]); break;
        case LIST_RUN: allowed = lead.commutes_with(static_cast<List_Ptr*>(run.first)[i]); break;
        case REAL_RUN: allowed = lead.commutes_with(static_cast<Real_Ptr*>(run.first)[i]); break;
        case STRING_RUN: allowed = lead.commutes_with(static_cast<String_Ptr*>(run.first)[i]); break;
      }
      if (!allowed) return false;
    }
  }
  return true;
}

// A leading part that is itself a sequence contributes its parts in order, so that the lifted
// parts end as one right-leaning chain.
void Sequence_Hoist::add_lead(Any_Expression lead) {
  std::pair<Any_Expression, Any_Expression> parts = split_held(lead);
  if (parts.first.empty()) {
    std::vector<Any_Expression>& stack = lifted_parts();
    if (leads_from_ == SIZE_MAX) leads_from_ = stack.size();
    stack.push_back(std::move(lead));
    return;
  }
  add_lead(std::move(parts.first));
  add_lead(std::move(parts.second));
}

namespace {

// (l0 ; (l1 ; ... (lk ; node))): what the driver's re-association makes of ((l0 ; l1) ; ...)
// in front of the node, built at once. The node is folded or optimised by its own rules; the
// lifted parts were optimised where they stood and the new sequences need nothing more.
template <class Ptr>
Ptr put_in_front(size_t from, Ptr self, Ptr (*optimise_lifted)(Ptr), Ptr (*join)(Any_Expression, Ptr)) {
  if (from == SIZE_MAX) return self;
  self = optimise_lifted(std::move(self));
  std::vector<Any_Expression>& stack = lifted_parts();
  for (size_t i = stack.size(); i-- > from;) self = join(std::move(stack[i]), std::move(self));
  return self;
}

}  // namespace

Expr_Ptr Sequence_Hoist::finish(Expr_Ptr self) {
  return put_in_front(leads_from_, std::move(self), optimise_lifted_expression, make_sequence_expression);
}

List_Ptr Sequence_Hoist::finish(List_Ptr self) {
  return put_in_front(leads_from_, std::move(self), optimise_lifted_list_expression, make_sequence_list_expression);
}

Real_Ptr Sequence_Hoist::finish(Real_Ptr self) {
  return put_in_front(leads_from_, std::move(self), optimise_lifted_real_expression, make_sequence_real_expression);
}

String_Ptr Sequence_Hoist::finish(String_Ptr self) {
  return put_in_front(leads_from_, std::move(self), optimise_lifted_string_expression, make_sequence_string_expression);
}
