// The scalar integer built-ins of one or two operands: set_iterations, is_boolean, sign, square,
// triangle, triroot, the square and cube roots, bitmask, bitcount, bitmost, bitrev, the
// factorials, the prime functions, number_multi and the set-partition counts. Only the parser,
// the state-file registration, rewrites that build them and tests need these declarations.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "expr_main.h"

// What is left of a node whose value is discarded.
enum class Discarded {
  NODE,              // the node itself (it may fail)
  OPERAND_EFFECTS,   // what the operand's own evaluation leaves
  OPERAND,           // the operand node itself
};

// One operand: Derived gives name, compute (the value of an operand value, or the failure),
// fails (whether the operand's range admits a failing value), the static rule and the discard
// form.
template <class Derived>
class Unary_Function : public Main_Node<Derived, Single_Expression> {
 public:
  using Main_Node<Derived, Single_Expression>::Main_Node;
  int64_t evaluate() override { return Derived::compute(this->expr_->evaluate()); }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    return Derived::compute(this->expr_->evaluate_exact(iteration, number));
  }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

// Two operands, evaluated first then second: Derived gives name, compute, fails and the static
// rule. The node keeps itself when discarded.
template <class Derived>
class Binary_Function : public Main_Node<Derived, Double_Expression> {
 public:
  using Main_Node<Derived, Double_Expression>::Main_Node;
  int64_t evaluate() override {
    const int64_t a = this->expr1_->evaluate();
    return Derived::compute(a, this->expr2_->evaluate());
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t a = this->expr1_->evaluate_exact(iteration, number);
    return Derived::compute(a, this->expr2_->evaluate_exact(iteration, number));
  }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

// static_flags adds the may-fail bit never, with the same test as flags, or always.
enum class Static_Failure { NEVER, SAME_TEST, ALWAYS };

#define TAVREL_UNARY_FUNCTION(Class, state, language_name, discard, static_rule) \
  class Class : public Unary_Function<Class> {                                   \
   public:                                                                       \
    static constexpr const char* state_name = state;                             \
    static constexpr const char* name = language_name;                           \
    static constexpr Discarded discarded = Discarded::discard;                   \
    static constexpr Static_Failure static_failure = Static_Failure::static_rule; \
    using Unary_Function::Unary_Function;                                        \
    static int64_t compute(int64_t i);                                           \
    static bool fails(const Value_Range& i);                                     \
    Value_Range value_range() const override;                                    \
    Expr_Ptr optimise(Expr_Ptr ptr) override;                                    \
  };

#define TAVREL_BINARY_FUNCTION(Class, state, static_rule)                        \
  class Class : public Binary_Function<Class> {                                \
   public:                                                                     \
    static constexpr const char* state_name = state;                           \
    static constexpr const char* name = state;                                 \
    static constexpr Static_Failure static_failure = Static_Failure::static_rule; \
    using Binary_Function::Binary_Function;                                    \
    static int64_t compute(int64_t i, int64_t j);                              \
    static bool fails(const Value_Range& i, const Value_Range& j);             \
    Value_Range value_range() const override;                                  \
    Expr_Ptr optimise(Expr_Ptr ptr) override;                                  \
  };

// set_iterations(i): sets the run's -iterations setting to i (2 or more) and yields i. Building
// one (parser, clone or state file) marks the run as using that setting.
class Iterations_Function : public Unary_Function<Iterations_Function> {
 public:
  static constexpr const char* state_name = "set_iterations";
  static constexpr const char* name = "set_iterations";
  static constexpr Discarded discarded = Discarded::NODE;
  static constexpr Static_Failure static_failure = Static_Failure::ALWAYS;
  explicit Iterations_Function(Expr_Ptr i);
  Iterations_Function(const Iterations_Function& other);
  static int64_t compute(int64_t i);
  static bool fails(const Value_Range& i) { return i.lower_ < 2; }
  Value_Range value_range() const override;
};

TAVREL_UNARY_FUNCTION(Is_Boolean_Function, "is_boolean", "is_boolean", OPERAND_EFFECTS, NEVER)
// The sign of one operand; only rewrites build it, so it prints with the optimiser's mark.
TAVREL_UNARY_FUNCTION(Single_Sign_Function, "sign~", "sign", OPERAND_EFFECTS, NEVER)
TAVREL_UNARY_FUNCTION(Square_Function, "square", "square", NODE, SAME_TEST)
TAVREL_UNARY_FUNCTION(Triangle_Function, "triangle", "triangle", NODE, SAME_TEST)
TAVREL_UNARY_FUNCTION(Triroot_Function, "triroot", "triroot", NODE, SAME_TEST)
// The nodes below that keep themselves when discarded could keep only the check of a negative
// operand; they keep the whole node, which fails in the same cases and more.
TAVREL_UNARY_FUNCTION(Sqrt_Function, "sqrt", "sqrt", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Upper_Sqrt_Function, "xsqrt", "xsqrt", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Cbrt_Function, "cbrt", "cbrt", OPERAND, NEVER)
TAVREL_UNARY_FUNCTION(Upper_Cbrt_Function, "xcbrt", "xcbrt", OPERAND, NEVER)
TAVREL_UNARY_FUNCTION(Bitwise_Mask_Function, "bitmask", "bitmask", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Bitwise_Count_Function, "bitcount", "bitcount", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Bitwise_Most_Function, "bitmost", "bitmost", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Factorial_Function, "factorial", "factorial", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Subfactorial_Function, "subfactorial", "subfactorial", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Semifactorial_Function, "semifactorial", "semifactorial", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Is_Prime_Function, "is_prime", "is_prime", OPERAND_EFFECTS, NEVER)
TAVREL_UNARY_FUNCTION(Prime_Function, "prime", "prime", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Number_Primes_Function, "number_primes", "number_primes", OPERAND_EFFECTS, SAME_TEST)
TAVREL_UNARY_FUNCTION(Prime_Factor_Function, "prime_factor", "prime_factor", OPERAND_EFFECTS, NEVER)
TAVREL_UNARY_FUNCTION(Number_Multi_Function, "number_multi", "number_multi", NODE, ALWAYS)

TAVREL_UNARY_FUNCTION(Permut_Bound_Function, "permut_bound", "permut_bound", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Combin_Bound_Function, "combin_bound", "combin_bound", NODE, ALWAYS)
TAVREL_UNARY_FUNCTION(Catalan_Function, "catalan", "catalan", NODE, ALWAYS)

// sign(i, j): the sign of i, or j when i is 0.
TAVREL_BINARY_FUNCTION(Double_Sign_Function, "sign", NEVER)
// bitrev(i, j): i with its j lowest bits reversed.
TAVREL_BINARY_FUNCTION(Bitwise_Reverse, "bitrev", ALWAYS)
// number_part(i, j): partitions of i items into at most j blocks; number_xpart: exactly j.
TAVREL_BINARY_FUNCTION(Number_Partitions_Function, "number_part", ALWAYS)
TAVREL_BINARY_FUNCTION(Exact_Partitions_Function, "number_xpart", ALWAYS)
// number_permut(n, k), number_combin(n, k) and ballot(i, j): counts that fail when they do not fit.
TAVREL_BINARY_FUNCTION(Permut_Function, "number_permut", ALWAYS)
TAVREL_BINARY_FUNCTION(Combin_Function, "number_combin", ALWAYS)
TAVREL_BINARY_FUNCTION(Ballot_Function, "ballot", ALWAYS)
// pair(i, j): the number of the pair (i, j) of non-negative integers, diagonal by diagonal.
TAVREL_BINARY_FUNCTION(Pair_Function, "pair", SAME_TEST)

// log(b, x) and xlog(b, x): the logarithm of x in base b rounded down and up; pow(x, n);
// root(k, x) and xroot(k, x): the k-th root rounded towards and away from zero.
TAVREL_BINARY_FUNCTION(Log_Function, "log", ALWAYS)
TAVREL_BINARY_FUNCTION(Upper_Log_Function, "xlog", ALWAYS)
TAVREL_BINARY_FUNCTION(Pow_Function, "pow", ALWAYS)
TAVREL_BINARY_FUNCTION(Root_Function, "root", ALWAYS)
TAVREL_BINARY_FUNCTION(Upper_Root_Function, "xroot", ALWAYS)
// pow_bound(x): the largest exponent whose power of x fits.
TAVREL_UNARY_FUNCTION(Power_Bound_Function, "pow_bound", "pow_bound", OPERAND_EFFECTS, NEVER)

// The highest common factor and lowest common multiple of two operands: the list functions'
// forms over two elements (printed hcf{a,b}, lcm{a,b}) and xlcm(a,b), which answers -1 where
// the multiple does not fit. When discarded only the operands' effects remain, unless the node
// may fail.
#define TAVREL_PAIR_FUNCTION(Class, state, language_name, open, close, static_rule) \
  class Class : public Binary_Function<Class> {                                     \
   public:                                                                          \
    static constexpr const char* state_name = state;                                \
    static constexpr const char* name = language_name;                              \
    static constexpr char opening = open;                                           \
    static constexpr char closing = close;                                          \
    static constexpr Static_Failure static_failure = Static_Failure::static_rule;   \
    using Binary_Function::Binary_Function;                                         \
    static int64_t compute(int64_t a, int64_t b);                                   \
    static bool fails(const Value_Range& a, const Value_Range& b);                  \
    Value_Range value_range() const override;                                       \
    std::ostream& print(std::ostream& out) const override;                          \
    Any_Expression side_effects(Expr_Ptr ptr) override;                             \
    Expr_Ptr optimise(Expr_Ptr ptr) override;                                       \
  };

TAVREL_PAIR_FUNCTION(Hcf_Function, "hcf..", "hcf", '{', '}', NEVER)
TAVREL_PAIR_FUNCTION(Lcm_Function, "lcm..", "lcm", '{', '}', ALWAYS)
TAVREL_PAIR_FUNCTION(Can_Lcm_Function, "xlcm", "xlcm", '(', ')', NEVER)
#undef TAVREL_PAIR_FUNCTION

// The optimiser's forms of pow, root and xroot with the exponent or degree fixed: pow(x, q) and
// root(q, x), xroot(q, x). They print with the optimiser's mark.
template <class Derived, class Base>
class Fixed_Number_Function : public Main_Node<Derived, Base> {
 public:
  using Main_Node<Derived, Base>::Main_Node;
  int64_t evaluate() override { return Derived::compute(this->expr_->evaluate(), this->number_); }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    return Derived::compute(this->expr_->evaluate_exact(iteration, number), this->number_);
  }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

#define TAVREL_FIXED_NUMBER_FUNCTION(Class, Base, state, language_name)       \
  class Class : public Fixed_Number_Function<Class, Base> {                   \
   public:                                                                    \
    static constexpr const char* state_name = state;                          \
    static constexpr const char* name = language_name;                        \
    using Fixed_Number_Function::Fixed_Number_Function;                       \
    static int64_t compute(int64_t x, int64_t q);                             \
    static bool fails(const Value_Range& x, int64_t q);                       \
    static bool fails_statically(int64_t q);                                  \
    Value_Range value_range() const override;                                 \
    Expr_Ptr optimise(Expr_Ptr ptr) override;                                 \
  };

// Made with (x, q); pow~ keeps x first, root~ and xroot~ keep q first.
TAVREL_FIXED_NUMBER_FUNCTION(Pow_Number_Function, Single_Number_Expression, "pow~", "pow")
TAVREL_FIXED_NUMBER_FUNCTION(Number_Root_Function, Number_Single_Expression, "root~", "root")
TAVREL_FIXED_NUMBER_FUNCTION(Number_Upper_Root_Function, Number_Single_Expression, "xroot~", "xroot")
#undef TAVREL_FIXED_NUMBER_FUNCTION

// Three operands, evaluated in order: Derived gives name and compute. When discarded, only the
// operands' effects remain, unless the node may fail.
template <class Derived>
class Ternary_Function : public Main_Node<Derived, Triple_Expression> {
 public:
  using Main_Node<Derived, Triple_Expression>::Main_Node;
  int64_t evaluate() override {
    const int64_t a = this->expr1_->evaluate();
    const int64_t b = this->expr2_->evaluate();
    return Derived::compute(a, b, this->expr3_->evaluate());
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    const int64_t a = this->expr1_->evaluate_exact(iteration, number);
    const int64_t b = this->expr2_->evaluate_exact(iteration, number);
    return Derived::compute(a, b, this->expr3_->evaluate_exact(iteration, number));
  }
  std::ostream& print(std::ostream& out) const override;
  Any_Expression side_effects(Expr_Ptr ptr) override;
};

#define TAVREL_TERNARY_FUNCTION(Class, state)                                  \
  class Class : public Ternary_Function<Class> {                               \
   public:                                                                     \
    static constexpr const char* state_name = state;                           \
    static constexpr const char* name = state;                                 \
    using Ternary_Function::Ternary_Function;                                  \
    static int64_t compute(int64_t i, int64_t j, int64_t k);                   \
    Value_Range value_range() const override;                                  \
    Expr_Ptr optimise(Expr_Ptr ptr) override;                                  \
  };

// The interval of j and k is [min(j, k), max(j, k)]. clamp(i, j, k): i moved into it; xsign: -1,
// 0 or 1 as i lies below, in or above it; xdist: how far i lies outside it (a wrapping
// subtraction); range: whether i lies in it; xrange: i when it does, else 0.
TAVREL_TERNARY_FUNCTION(Clamp_Function, "clamp")
TAVREL_TERNARY_FUNCTION(Step_Sign_Function, "xsign")
TAVREL_TERNARY_FUNCTION(Step_Distance_Function, "xdist")
TAVREL_TERNARY_FUNCTION(Range_Function, "range")
TAVREL_TERNARY_FUNCTION(Step_Range_Function, "xrange")

// cyc_diff(n, j, k): the shorter way from j to k round a cycle of |n| places; n = 0 fails.
class Cyclic_Difference_Function : public Ternary_Function<Cyclic_Difference_Function> {
 public:
  static constexpr const char* state_name = "cyc_diff";
  static constexpr const char* name = "cyc_diff";
  using Ternary_Function::Ternary_Function;
  static int64_t compute(int64_t n, int64_t j, int64_t k);
  Value_Range value_range() const override;
  Property_Word flags() const override;
  Property_Word static_flags() const override { return Triple_Expression::static_flags() | FLAG_MAY_FAIL; }
  // Whether n's range holds 0; such a node keeps itself when its value is discarded.
  bool may_fail_itself() const;
};

#undef TAVREL_TERNARY_FUNCTION
#undef TAVREL_UNARY_FUNCTION
#undef TAVREL_BINARY_FUNCTION

// The limits of the prime functions: prime(i) is computed for i up to max_prime_index(), and
// number_primes(i) for i up to max_prime_count_argument(); beyond them they fail with
// "Invalid number." instead of building an unbounded prime table.
int64_t max_prime_index();
int64_t max_prime_count_argument();
