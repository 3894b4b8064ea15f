// Definitions of the operations that shape bases perform over their operands. Included only by
// the files that instantiate the templates once per base (expr_base_*.cpp).
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "assertion.h"
#include "expr_base_core.h"
#include "combinations.h"

// Lifts the leading parts of sequences out of the operands that a node always evaluates first
// (its `unconditional_operands`), in operand order: node(..., (a ; b), ...) becomes
// (a ; node(..., b, ...)) when a may run before every earlier operand, else the operand stays a
// sequence. The bases' walk hands it each operand member in written order; the work itself is
// plain code shared by every base (expr_base_hoist.cpp). A node none of whose examined operands
// is a sequence costs one split_sequence call per examined operand and nothing more.
class Sequence_Hoist {
 public:
  explicit Sequence_Hoist(size_t examined) : remaining_(examined) {}
  ~Sequence_Hoist();
  Sequence_Hoist(const Sequence_Hoist&) = delete;
  Sequence_Hoist& operator=(const Sequence_Hoist&) = delete;

  void visit(Expr_Ptr& operand) { visit_run(EXPR_RUN, &operand, 1); }
  void visit(List_Ptr& operand) { visit_run(LIST_RUN, &operand, 1); }
  void visit(Real_Ptr& operand) { visit_run(REAL_RUN, &operand, 1); }
  void visit(String_Ptr& operand) { visit_run(STRING_RUN, &operand, 1); }
  void visit(std::vector<Expr_Ptr>& operands) { visit_run(EXPR_RUN, operands.data(), operands.size()); }
  void visit(std::vector<List_Ptr>& operands) { visit_run(LIST_RUN, operands.data(), operands.size()); }
  void visit(std::vector<Real_Ptr>& operands) { visit_run(REAL_RUN, operands.data(), operands.size()); }
  void visit(std::vector<String_Ptr>& operands) { visit_run(STRING_RUN, operands.data(), operands.size()); }
  // A sequence in an argument of a user-function call stays inside that argument.
  void visit(Any_Expression_Vector&) { remaining_ = 0; }

  // The node itself when nothing was lifted, else (lifted parts ; node) with the node optimised.
  Expr_Ptr finish(Expr_Ptr self);
  List_Ptr finish(List_Ptr self);
  Real_Ptr finish(Real_Ptr self);
  String_Ptr finish(String_Ptr self);

 private:
  enum Run_Kind : unsigned char { EXPR_RUN, LIST_RUN, REAL_RUN, STRING_RUN };
  // Consecutive operand slots of one kind: a single operand or a vector of them.
  struct Operand_Run {
    Run_Kind kind;
    void* first;
    size_t count;
  };
  static constexpr size_t MAX_RUNS = 4;

  void visit_run(Run_Kind kind, void* first, size_t count);
  void examine(Run_Kind kind, void* slot);
  bool may_pass_earlier(const Any_Expression& lead) const;
  void add_lead(Any_Expression lead);

  size_t remaining_;
  size_t run_count_ = 0;
  Operand_Run runs_[MAX_RUNS];
  // The lifted parts are kept on one stack shared by all scans (a lift inside the node's own
  // optimisation stacks its parts above these and takes them off before returning), so that
  // deep chains do not allocate a new store at every level. leads_from_: where these begin.
  size_t leads_from_ = SIZE_MAX;
};

namespace operand_walk {

template <class T>
inline constexpr bool is_list = std::is_base_of_v<List_Expression, std::remove_const_t<T>>;

inline const char* const TOO_LARGE = "Too large for exact mode.";

// Calls fn on every present node of an operand member, in order. A user-function argument
// contributes its first set pointer (integer, list, real, string); an empty one is skipped.
template <class T, class Fn>
void each_node(const std::unique_ptr<T>& operand, Fn& fn) {
  if (operand) fn(*operand);
}

template <class T, class Fn>
void each_node(const std::vector<std::unique_ptr<T>>& operands, Fn& fn) {
  for (const auto& operand : operands)
    if (operand) fn(*operand);
}

template <class Fn>
void each_node(const Any_Expression_Vector& arguments, Fn& fn) {
  for (const Any_Expression& argument : arguments) {
    if (argument.expr_)
      fn(*argument.expr_);
    else if (argument.list_)
      fn(*argument.list_);
    else if (argument.real_)
      fn(*argument.real_);
    else if (argument.string_)
      fn(*argument.string_);
  }
}

// Calls fn on every owning pointer of an operand member, in order, so that the operation can
// replace the node it holds. For a user-function argument it is the first set pointer, or the
// empty integer pointer when none is set.
template <class T, class Fn>
void each_slot(std::unique_ptr<T>& operand, Fn& fn) {
  fn(operand);
}

template <class T, class Fn>
void each_slot(const std::unique_ptr<T>& operand, Fn& fn) {
  fn(operand);
}

template <class T, class Fn>
void each_slot(std::vector<std::unique_ptr<T>>& operands, Fn& fn) {
  for (auto& operand : operands) fn(operand);
}

template <class T, class Fn>
void each_slot(const std::vector<std::unique_ptr<T>>& operands, Fn& fn) {
  for (const auto& operand : operands) fn(operand);
}

template <class Holder, class Fn>
void each_argument_slot(Holder& argument, Fn& fn) {
  if (argument.expr_)
    fn(argument.expr_);
  else if (argument.list_)
    fn(argument.list_);
  else if (argument.real_)
    fn(argument.real_);
  else if (argument.string_)
    fn(argument.string_);
  else
    fn(argument.expr_);
}

template <class Fn>
void each_slot(Any_Expression_Vector& arguments, Fn& fn) {
  for (Any_Expression& argument : arguments) each_argument_slot(argument, fn);
}

template <class Fn>
void each_slot(const Any_Expression_Vector& arguments, Fn& fn) {
  for (const Any_Expression& argument : arguments) each_argument_slot(argument, fn);
}

// Visits every node of every operand of base B in written order.
template <class B, class Self, class Fn>
void nodes(Self& self, Fn fn) {
  B::visit_operands(self, [&](auto& member) { each_node(member, fn); });
}

template <class B, class Self, class Fn>
void slots(Self& self, Fn fn) {
  B::visit_operands(self, [&](auto& member) { each_slot(member, fn); });
}

// Asks a node for the whole of itself: a list over its whole length.
template <class N>
Property_Word whole_flags(const N& node) {
  if constexpr (is_list<N>)
    return node.flags(0, node.size());
  else
    return node.flags();
}

template <class N>
bool whole_never_returns(const N& node) {
  if constexpr (is_list<N>)
    return node.never_returns(true);
  else
    return node.never_returns();
}

template <class N>
void whole_reserve(N& node) {
  if constexpr (is_list<N>)
    node.reserve(0, node.size());
  else
    node.reserve();
}

template <class N>
int64_t whole_count_outcomes(N& node, int64_t& capacity, bool elementary) {
  if constexpr (is_list<N>)
    return node.count_outcomes(0, node.size(), capacity, elementary);
  else
    return node.count_outcomes(capacity, elementary);
}

template <class N>
void whole_prepare_exact(N& node, int64_t& iteration, int64_t& number) {
  if constexpr (is_list<N>)
    node.prepare_exact(0, node.size(), iteration, number);
  else
    node.prepare_exact(iteration, number);
}

template <class N>
void whole_check_length(N& node, bool required) {
  if constexpr (is_list<N>)
    node.check_length(0, required);
  else
    node.check_length(required);
}

template <class T>
std::unique_ptr<T> drive(std::unique_ptr<T> node) {
  if constexpr (std::is_same_v<T, Expression>)
    return optimise_expression(std::move(node));
  else if constexpr (std::is_same_v<T, List_Expression>)
    return optimise_list_expression(std::move(node));
  else if constexpr (std::is_same_v<T, Real_Expression>)
    return optimise_real_expression(std::move(node));
  else
    return optimise_string_expression(std::move(node));
}

inline void combine_exit_bounds(Exit_Bounds& bounds, const Exit_Bounds& more) {
  bounds.first = std::min(bounds.first, more.first);
  bounds.second = std::max(bounds.second, more.second);
}

}  // namespace operand_walk

// The operations that do not depend on the window are the same for the two templates.
#define TAVREL_WINDOWLESS_OPERATIONS(Template)                                                    \
  template <class B, class P>                                                                     \
  bool Template<B, P>::affects_statistics() const {                                               \
    bool result = false;                                                                          \
    operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {                  \
      if (!result) result = node.affects_statistics();                                            \
    });                                                                                           \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  bool Template<B, P>::writes_variable(unsigned kind, size_t index) const {                       \
    bool result = false;                                                                          \
    operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {                  \
      if (!result) result = node.writes_variable(kind, index);                                    \
    });                                                                                           \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  bool Template<B, P>::reads_variable(unsigned kind, size_t index) const {                        \
    bool result = false;                                                                          \
    operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {                  \
      if (!result) result = node.reads_variable(kind, index);                                     \
    });                                                                                           \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  void Template<B, P>::collect_variables(Variable_Use& use) const {                               \
    operand_walk::nodes<B>(static_cast<const B&>(*this),                                          \
                           [&](const auto& node) { node.collect_variables(use); });               \
  }                                                                                               \
  template <class B, class P>                                                                     \
  size_t Template<B, P>::count_uses(unsigned kind, size_t index) const {                          \
    size_t result = 0;                                                                            \
    operand_walk::nodes<B>(static_cast<const B&>(*this),                                          \
                           [&](const auto& node) { result += node.count_uses(kind, index); });    \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  void Template<B, P>::optimise_operands() {                                                      \
    operand_walk::slots<B>(static_cast<B&>(*this), [](auto& slot) {                               \
      if (slot) slot = operand_walk::drive(std::move(slot));                                      \
    });                                                                                           \
  }                                                                                               \
  template <class B, class P>                                                                     \
  bool Template<B, P>::is_deterministic() const {                                                 \
    bool result = true;                                                                           \
    operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {                  \
      if (result) result = node.is_deterministic();                                               \
    });                                                                                           \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  void Template<B, P>::request_prepare_exact() const {                                            \
    operand_walk::nodes<B>(static_cast<const B&>(*this),                                          \
                           [](const auto& node) { node.request_prepare_exact(); });               \
  }                                                                                               \
  template <class B, class P>                                                                     \
  void Template<B, P>::shift_loop_depth(size_t offset) {                                          \
    operand_walk::nodes<B>(static_cast<B&>(*this), [&](auto& node) { node.shift_loop_depth(offset); }); \
  }                                                                                               \
  template <class B, class P>                                                                     \
  bool Template<B, P>::is_weighted() const {                                                      \
    bool result = false;                                                                          \
    operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {                  \
      if (!result) result = node.is_weighted();                                                   \
    });                                                                                           \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  Exit_Bounds Template<B, P>::exit_bounds() const {                                               \
    Exit_Bounds result = NO_EXIT_BOUNDS;                                                          \
    operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {                  \
      operand_walk::combine_exit_bounds(result, node.exit_bounds());                              \
    });                                                                                           \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  Property_Word Template<B, P>::static_flags() const {                                            \
    Property_Word result = 0;                                                                     \
    operand_walk::nodes<B>(static_cast<const B&>(*this),                                          \
                           [&](const auto& node) { result |= node.static_flags(); });             \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  bool Template<B, P>::verify() const {                                                           \
    bool result = true;                                                                           \
    operand_walk::slots<B>(static_cast<const B&>(*this), [&](const auto& slot) {                  \
      if (result) result = slot && slot->verify();                                                \
    });                                                                                           \
    return result;                                                                                \
  }                                                                                               \
  template <class B, class P>                                                                     \
  void Template<B, P>::replace_parameters(Root_Ptr_Of<P>& ptr, const Any_Expression_Vector& arguments) { \
    ASSERT(ptr.get() == this);                                                                    \
    operand_walk::slots<B>(static_cast<B&>(*this), [&](auto& slot) {                              \
      if (slot) slot->replace_parameters(slot, arguments);                                        \
    });                                                                                           \
  } \
  template <class B, class P>                                                                     \
  Root_Ptr_Of<P> Template<B, P>::hoist_sequences(Root_Ptr_Of<P> ptr) {                            \
    ASSERT(ptr.get() == this);                                                                    \
    if constexpr (requires { B::keeps_sequences; }) {                                             \
      return ptr;                                                                                 \
    } else {                                                                                      \
      const size_t examined = this->unconditional_operands();                                     \
      if (examined == 0) return ptr;                                                              \
      Sequence_Hoist hoist(examined);                                                             \
      B::visit_operands(static_cast<B&>(*this), [&hoist](auto& member) { hoist.visit(member); }); \
      return hoist.finish(std::move(ptr));                                                        \
    }                                                                                             \
  }

TAVREL_WINDOWLESS_OPERATIONS(Scalar_Operands)
TAVREL_WINDOWLESS_OPERATIONS(List_Operands)

#undef TAVREL_WINDOWLESS_OPERATIONS

// Integer, real and string results: every operand is taken whole.

template <class B, class P>
void Scalar_Operands<B, P>::reserve() {
  operand_walk::nodes<B>(static_cast<B&>(*this), [](auto& node) { operand_walk::whole_reserve(node); });
}

template <class B, class P>
int64_t Scalar_Operands<B, P>::count_outcomes(int64_t& capacity, bool elementary) {
  int64_t result = 1;
  operand_walk::nodes<B>(static_cast<B&>(*this), [&](auto& node) {
    const int64_t count = operand_walk::whole_count_outcomes(node, capacity, elementary);
    result = checked_multiply(result, count, operand_walk::TOO_LARGE);
  });
  return result;
}

template <class B, class P>
void Scalar_Operands<B, P>::prepare_exact(int64_t& iteration, int64_t& number) {
  operand_walk::nodes<B>(static_cast<B&>(*this), [&](auto& node) {
    operand_walk::whole_prepare_exact(node, iteration, number);
  });
}

template <class B, class P>
bool Scalar_Operands<B, P>::never_returns() const {
  bool result = false;
  operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {
    if (!result) result = operand_walk::whole_never_returns(node);
  });
  return result;
}

template <class B, class P>
Property_Word Scalar_Operands<B, P>::flags() const {
  Property_Word result = 0;
  operand_walk::nodes<B>(static_cast<const B&>(*this),
                         [&](const auto& node) { result |= operand_walk::whole_flags(node); });
  return result;
}

template <class B, class P>
void Scalar_Operands<B, P>::check_length(bool required) {
  operand_walk::nodes<B>(static_cast<B&>(*this),
                         [&](auto& node) { operand_walk::whole_check_length(node, required); });
}

// List results: a list operand's elements line up with the node's, so it takes the node's own
// window; integer, real and string operands are asked as above.

template <class B, class P>
void List_Operands<B, P>::reserve(size_t from, size_t to) {
  operand_walk::nodes<B>(static_cast<B&>(*this), [&](auto& node) {
    if constexpr (operand_walk::is_list<std::remove_reference_t<decltype(node)>>)
      node.reserve(from, to);
    else
      node.reserve();
  });
}

template <class B, class P>
int64_t List_Operands<B, P>::count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) {
  int64_t result = 1;
  operand_walk::nodes<B>(static_cast<B&>(*this), [&](auto& node) {
    int64_t count;
    if constexpr (operand_walk::is_list<std::remove_reference_t<decltype(node)>>)
      count = node.count_outcomes(from, to, capacity, elementary);
    else
      count = node.count_outcomes(capacity, elementary);
    result = checked_multiply(result, count, operand_walk::TOO_LARGE);
  });
  return result;
}

template <class B, class P>
void List_Operands<B, P>::prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) {
  operand_walk::nodes<B>(static_cast<B&>(*this), [&](auto& node) {
    if constexpr (operand_walk::is_list<std::remove_reference_t<decltype(node)>>)
      node.prepare_exact(from, to, iteration, number);
    else
      node.prepare_exact(iteration, number);
  });
}

template <class B, class P>
bool List_Operands<B, P>::never_returns(bool whole) const {
  bool result = false;
  operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {
    if (result) return;
    if constexpr (operand_walk::is_list<std::remove_reference_t<decltype(node)>>)
      result = node.never_returns(whole);
    else
      result = node.never_returns();
  });
  return result;
}

template <class B, class P>
Property_Word List_Operands<B, P>::flags(size_t from, size_t to) const {
  Property_Word result = 0;
  operand_walk::nodes<B>(static_cast<const B&>(*this), [&](const auto& node) {
    if constexpr (operand_walk::is_list<std::remove_reference_t<decltype(node)>>)
      result |= node.flags(from, to);
    else
      result |= node.flags();
  });
  return result;
}

template <class B, class P>
void List_Operands<B, P>::check_length(size_t length, bool required) {
  operand_walk::nodes<B>(static_cast<B&>(*this), [&](auto& node) {
    if constexpr (operand_walk::is_list<std::remove_reference_t<decltype(node)>>)
      node.check_length(length, required);
    else
      node.check_length(required);
  });
}
