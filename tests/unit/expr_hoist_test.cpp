// Lifting sequences out of operands (hoist_sequences of the shape bases), the sequence builders,
// and the operations that expand a call of a user function in place: use counting, loop-level
// shifting and parameter replacement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr_constant.h"
#include "expr_list.h"
#include "expr_sequence.h"
#include "expr_test_leaves.h"
#include "expr_utils.h"
#include "expr_variable.h"
#include "storage.h"

using namespace test_leaves;

namespace {

// Records the order in which leaves of this kind are evaluated.
std::string evaluation_order;

class Order_Leaf : public Leaf {
 public:
  Order_Leaf(char name, int64_t value) : Leaf(name, value, value, FLAG_OUTPUT, value) {}
  Expr_Ptr clone() const override { return Expr_Ptr(new Order_Leaf(*this)); }
  int64_t evaluate() override {
    evaluation_order += name_;
    return Leaf::evaluate();
  }
};

Expr_Ptr writes(char name) { return Expr_Ptr(new Leaf(name, 0, 9, FLAG_ASSIGNS, 0)); }
Expr_Ptr seq(Expr_Ptr a, Expr_Ptr b) { return make_node<Expr_Expr>(std::move(a), std::move(b)); }
Expr_Ptr add(Expr_Ptr a, Expr_Ptr b) { return make_node<Add_Expr>(std::move(a), std::move(b)); }

// The node's own lift, as the -nooptimise drivers run it.
template <class Ptr>
Ptr lifted(Ptr node) {
  optimising = false;
  auto* held = node.get();
  return held->hoist_sequences(std::move(node));
}

// A node of the real-and-string base that evaluates both operands.
class Real_String_Node : public Node_Of<Real_String_Node, Real_Single_String_Expression> {
 public:
  static constexpr const char* state_name = "test";
  using Node_Of::Node_Of;
  Property_Word flags() const override { return Node_Of::flags() | FLAG_OUTPUT; }
  std::string evaluate() override { return std::to_string(real_->evaluate()) + string_->evaluate(); }
  std::string evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  std::ostream& print(std::ostream& out) const override {
    out << "node(";
    real_->print(out) << ',';
    return string_->print(out) << ')';
  }
};

// A parameter reference of the integer kind, as the calls of user functions will have it.
class Parameter_Leaf : public Null_Expression {
 public:
  explicit Parameter_Leaf(size_t position) : position_(position) {}
  Expr_Ptr clone() const override { return Expr_Ptr(new Parameter_Leaf(*this)); }
  bool is_deterministic() const override { return true; }
  size_t count_uses(unsigned kind, size_t position) const override {
    return kind == VARIABLE_INTEGER && position == position_ ? 1 : 0;
  }
  void replace_parameters(Expr_Ptr& self, const Any_Expression_Vector& arguments) override {
    ASSERT(self.get() == this);
    if (position_ < arguments.size() && arguments[position_].expr_)
      self = arguments[position_].expr_->clone();
    else
      self = make_node<Constant_Expr>(0);
  }
  int64_t evaluate() override { return 0; }
  int64_t evaluate_exact(int64_t&, int64_t&) override { return 0; }
  std::ostream& print(std::ostream& out) const override { return out << 'p' << position_; }
  void write_state(std::ostream&) const override {}
  size_t position_;
};

Expr_Ptr parameter(size_t position) { return Expr_Ptr(new Parameter_Leaf(position)); }

// Steps 4 to 7 of the expansion of a call: copy the stored body, move it to the loop depth of
// the call site, replace the parameters; the arguments go with the vector.
Expr_Ptr expand(const Expression& body, Any_Expression_Vector arguments) {
  Expr_Ptr copy = body.clone();
  copy->shift_loop_depth(loop_index_stack.size());
  Expression* held = copy.get();
  held->replace_parameters(copy, arguments);
  return copy;
}

}  // namespace

TEST(SequenceHoisting, IntegerOperands) {
  Live_Check live;
  // op[0] = (a ; b): lifted whatever a does, with no test.
  EXPECT_EQ(printed(*lifted(add(seq(writes('a'), die('b', 1, 2)), variable('a')))), "(a;(b+a))");
  // op[1] = (a ; b) with a writing what op[0] reads: rebuilt in place, no sequence on top.
  Expr_Ptr refused = add(variable('a'), seq(writes('a'), die('b', 1, 2)));
  const Expression* const node = refused.get();
  refused = lifted(std::move(refused));
  EXPECT_EQ(refused.get(), node);
  EXPECT_EQ(printed(*refused), "(a+(a;b))");
  // Two sequences, a1 independent of b0: a0 still runs first.
  EXPECT_EQ(printed(*lifted(add(seq(writes('a'), die('b', 1, 2)), seq(writes('c'), die('d', 1, 2))))),
            "(a;(c;(b+d)))");
  // A second leading part that may not pass b0 stays where it is, the first is lifted.
  EXPECT_EQ(printed(*lifted(add(seq(writes('a'), variable('c')), seq(writes('c'), die('d', 1, 2))))),
            "(a;(c+(c;d)))");
  // Re-association: ((a ; b) ; c) becomes (a ; (b ; c)), and a value part that is itself a
  // sequence is lifted in turn.
  EXPECT_EQ(printed(*lifted(seq(seq(writes('a'), writes('b')), die('c', 1, 2)))), "(a;(b;c))");
  EXPECT_EQ(printed(*lifted(make_node<Negate_Expr>(seq(writes('a'), seq(writes('b'), die('c', 1, 2)))))),
            "(a;(b;(-c)))");
  // A node that examines only its first operand leaves a sequence in the second.
  EXPECT_EQ(printed(*lifted(seq(die('a', 1, 2), seq(writes('b'), die('c', 1, 2))))), "(a;(b;c))");
}

TEST(SequenceHoisting, OtherKinds) {
  Live_Check live;
  // The literal list examines nothing.
  std::vector<Expr_Ptr> elements;
  elements.push_back(seq(writes('a'), die('b', 1, 2)));
  elements.push_back(die('c', 1, 2));
  EXPECT_EQ(printed_node(*lifted(make_node<Expression_List>(std::move(elements)))), "{(a;b),c}");
  // A real leading part in an operand of a list node: the node becomes a Real_Expr_List_Expr.
  List_Ptr sorted = lifted(make_node<Sort_List>(make_node<Real_Expr_List_Expr>(
      std::make_unique<Real_Leaf>(1.5, true), std::make_unique<List_Leaf>(2, FLAG_RANDOM))));
  EXPECT_NE(dynamic_cast<Real_Expr_List_Expr*>(sorted.get()), nullptr) << printed_node(*sorted);
  // node((x ; r), (y ; s)) with y allowed before r: the joined parts (x ; y) end in front,
  // re-associated as the driver does.
  String_Ptr node = lifted(make_node<Real_String_Node>(
      make_node<Expr_Real_Expr>(writes('x'), std::make_unique<Real_Leaf>(2)),
      make_node<List_Expr_String_Expr>(std::make_unique<List_Leaf>(2, FLAG_RANDOM), std::make_unique<String_Leaf>("s"))));
  EXPECT_EQ(printed_node(*node), "([x];(~l[L2];node(R2,Ss)))");
  EXPECT_NE(dynamic_cast<Expr_String_Expr*>(node.get()), nullptr);
}

TEST(SequenceHoisting, Builders) {
  Live_Check live;
  EXPECT_TRUE(make_sequence_any_expression(Any_Expression(), Any_Expression()).empty());
  Any_Expression second = make_sequence_any_expression(Any_Expression(), Any_Expression(std::make_unique<Real_Leaf>(2)));
  EXPECT_EQ(printed_node(*second.real_), "R2");
  Any_Expression first = make_sequence_any_expression(Any_Expression(die('a', 1, 2)), Any_Expression());
  EXPECT_EQ(printed(*first.expr_), "a");
  Any_Expression both =
      make_sequence_any_expression(Any_Expression(die('a', 1, 2)), Any_Expression(std::make_unique<String_Leaf>("t")));
  EXPECT_NE(dynamic_cast<Expr_String_Expr*>(both.string_.get()), nullptr);
  EXPECT_EQ(printed(*make_sequence_expression(Any_Expression(), die('a', 1, 2))), "a");
  EXPECT_NE(dynamic_cast<List_Expr_Expr*>(
                make_sequence_expression(Any_Expression(std::make_unique<List_Leaf>(1, 0)), die('a', 1, 2)).get()),
            nullptr);
  EXPECT_FALSE(to_integer_expression(Any_Expression()));
  EXPECT_EQ(to_integer_expression(Any_Expression(std::make_unique<List_Leaf>(3, 0)))->evaluate(), 3);
  EXPECT_EQ(to_integer_expression(Any_Expression(std::make_unique<String_Leaf>("abcd")))->evaluate(), 4);
  EXPECT_EQ(to_integer_expression(Any_Expression(std::make_unique<Real_Leaf>(2.6)))->evaluate(), 3);
  // return0(x, y): x, then y, evaluated; x's value.
  evaluation_order.clear();
  EXPECT_EQ(make_return_first(Expr_Ptr(new Order_Leaf('x', 3)), Expr_Ptr(new Order_Leaf('y', 5)))->evaluate(), 3);
  EXPECT_EQ(evaluation_order, "xy");
}

TEST(CallExpansion, CountsShiftsAndReplaces) {
  Live_Check live;
  // p0 + p0 counts 2 uses of position 0, none of position 1.
  Expr_Ptr body = add(parameter(0), parameter(0));
  EXPECT_EQ(body->count_uses(VARIABLE_INTEGER, 0), 2u);
  EXPECT_EQ(body->count_uses(VARIABLE_INTEGER, 1), 0u);
  EXPECT_EQ(body->count_uses(VARIABLE_LIST, 0), 0u);
  // A parameter used only for the length of a list counts nothing; the list itself counts it.
  std::vector<Expr_Ptr> elements;
  elements.push_back(parameter(1));
  List_Ptr literal = make_node<Expression_List>(std::move(elements));
  EXPECT_EQ(literal->count_uses(VARIABLE_INTEGER, 1), 1u);
  EXPECT_EQ(Size_Value(std::move(literal)).count_uses(VARIABLE_INTEGER, 1), 0u);

  // Each reference receives its own copy of the argument; missing ones become 0.
  Any_Expression_Vector arguments;
  arguments.emplace_back(die('a', 1, 6));
  Expr_Ptr expanded = expand(*add(parameter(0), parameter(1)), std::move(arguments));
  EXPECT_EQ(printed(*expanded), "(a+0)");
  EXPECT_EQ(expanded->count_uses(VARIABLE_INTEGER, 0), 0u);

  // A bare parameter reference: the caller's pointer holds a copy of the argument itself.
  Any_Expression_Vector one;
  one.emplace_back(variable('v', 7));
  const Expression* const argument = one[0].expr_.get();
  Expr_Ptr bare = expand(*parameter(0), std::move(one));
  EXPECT_NE(bare.get(), argument);
  EXPECT_EQ(printed(*bare), "v");
  EXPECT_EQ(bare->evaluate(), 7);
}

TEST(CallExpansion, LoopLevelsMoveToTheCallSite) {
  Live_Check live;
  const std::vector<int64_t> saved = loop_index_stack;
  // The body was defined outside every loop and reads the loop of its own level 0.
  loop_index_stack = {10};
  Expr_Ptr body = add(make_node<Variable_Constant_Number>(0), parameter(0));
  // Expanded under two loops: level 0 of the body is level 2 of the call site, its own loop once
  // the expanded call runs.
  loop_index_stack = {10, 20};
  Any_Expression_Vector arguments;
  arguments.emplace_back(make_node<Constant_Expr>(1));
  Expr_Ptr expanded = expand(*body, std::move(arguments));
  EXPECT_EQ(printed(*expanded), "(l2+1)");
  loop_index_stack = {10, 20, 30};
  EXPECT_EQ(expanded->evaluate(), 31);
  // Under one loop it moves by one; a shift by 0 moves nothing.
  loop_index_stack = {10};
  EXPECT_EQ(printed(*expand(*body, Any_Expression_Vector())), "(l1+0)");
  Expr_Ptr unmoved = body->clone();
  unmoved->shift_loop_depth(0);
  EXPECT_EQ(printed(*unmoved), "(l0+p0)");
  unmoved.reset();
  expanded.reset();
  body.reset();
  loop_index_stack = saved;
}
