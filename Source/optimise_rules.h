// Shared machinery of the optimiser entries: the check of an operand's form, the lifting of an
// operand that never yields a value, and the replacement of a node's first operand.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "assertion.h"
#include "expr_base.h"

// Stops on an operand form that no node may have when its parent reaches an entry: 0 (such
// classes replace themselves) or beyond the last form of the operand's root.
void check_operand_form(Expression_Form form);
void check_operand_form(List_Expression_Form form);
void check_operand_form(Real_Expression_Form form);
void check_operand_form(String_Expression_Form form);

// The aborting-operand step, for a node whose shape base is Base (the operands in the order
// Base::visit_operands gives them). When an operand that the node always evaluates never
// returns, the node is replaced by that operand converted to the node's kind, preceded by the
// operands before it and, for the last operand, by the node's final assignment; the replacement
// is optimised and stored in ptr0, and the result is true. Otherwise nothing changes.
// Instantiated in optimise_rules.cpp for the layouts of the DOUBLE forms and CONSTANT_SINGLE_LIST.
template <class Base>
bool lift_aborting_operand(Root_Ptr_Of<Base>& ptr0);

// The step for a node of form DIGIT_MULTI_REAL_LIST_EXPRESSION: the operands after the first
// one that is always evaluated and never returns are dropped, the rest rounded into a literal
// cut to the node's length. Returns null when nothing applies.
List_Ptr drop_aborting_real_operands(List_Ptr& ptr0);

// Moves the node held by source into the first operand slot of kind Source of the node held by
// target (whose shape base is Base); the node that slot held is destroyed, source is left empty.
template <class Base, class Target, class Source>
void set_first_operand(std::unique_ptr<Target>& target, std::unique_ptr<Source>& source) {
  bool done = false;
  Base::visit_operands(static_cast<Base&>(*target), [&](auto& member) {
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(member)>, std::unique_ptr<Source>>) {
      if (!done) {
        member = std::move(source);
        done = true;
      }
    }
  });
  ASSERT(done);
}

// Builds every rule map of the optimiser files of the DOUBLE forms now, so that a fault in
// them stops the program at start-up rather than at first use.
void init_rule_maps();
