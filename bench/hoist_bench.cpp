// Optimising trees with a statement sequence at every nesting level: the lift of sequences out of
// operands runs at every node, and a lifted node is optimised once more without its operands
// being optimised again, so the time grows about with the square of the depth at worst (each
// level's lifted parts pass the levels below), never faster. Shapes, each at several depths:
//   right: (d6 ; (d6 ; ... (d6 ; 0)))      statements as the parser chains them: nothing moves
//   left:  ((((d6 ; d6) ; d6) ; ...) ; d6)  re-associated to the right at every level
//   negate: -(d6 ; -(d6 ; ... -(d6 ; 0)))  every negation sinks below all the statements
// The report gives the depth, the time of one optimisation and the time per level.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "expr_constant.h"
#include "expr_random.h"
#include "expr_sequence.h"
#include "expr_utils.h"

namespace {

Expr_Ptr statement() { return make_node<Die_Expr>(6); }

Expr_Ptr right_chain(int depth) {
  Expr_Ptr tree = make_node<Constant_Expr>(0);
  for (int k = 0; k < depth; ++k) tree = make_node<Expr_Expr>(statement(), std::move(tree));
  return tree;
}

Expr_Ptr left_chain(int depth) {
  Expr_Ptr tree = statement();
  for (int k = 0; k < depth; ++k) tree = make_node<Expr_Expr>(std::move(tree), statement());
  return tree;
}

Expr_Ptr negate_chain(int depth) {
  Expr_Ptr tree = make_node<Constant_Expr>(0);
  for (int k = 0; k < depth; ++k) tree = make_node<Negate_Expr>(make_node<Expr_Expr>(statement(), std::move(tree)));
  return tree;
}

void time_shape(const char* name, Expr_Ptr (*build)(int), int depth) {
  Expr_Ptr tree = build(depth);
  optimising = true;
  const auto start = std::chrono::steady_clock::now();
  tree = optimise_expression(std::move(tree));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  optimising = false;
  std::printf("%-8s depth %6d %10.4f s %10.3f us per level\n", name, depth, seconds, seconds * 1e6 / depth);
}

}  // namespace

// With a shape name and a depth, times that one case.
int main(int argc, char** argv) {
  if (argc == 3) {
    const std::string shape = argv[1];
    const int depth = std::atoi(argv[2]);
    time_shape(argv[1], shape == "right" ? right_chain : shape == "left" ? left_chain : negate_chain, depth);
    return 0;
  }
  for (int depth : {500, 1000, 2000, 4000}) {
    time_shape("right", right_chain, depth);
    time_shape("left", left_chain, depth);
    time_shape("negate", negate_chain, depth);
  }
  return 0;
}
