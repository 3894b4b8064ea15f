// Leaves of the four kinds for node tests: each has chosen bounds and property bits, counts its
// evaluations, prints a name and round-trips through the state file under a test name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "expr_base.h"
#include "expr_main.h"
#include "expr_sequence.h"
#include "state.h"
#include "test_printing.h"

namespace test_leaves {

inline int64_t evaluations = 0;  // every leaf evaluation, all kinds

// Integer leaf: a value in [lower, upper]. With FLAG_RANDOM it is a die over that range in exact
// mode (one digit of upper - lower + 1 outcomes); with FLAG_READS it reads variable name - 'a'.
class Leaf : public Null_Expression {
 public:
  Leaf(char name, int64_t lower, int64_t upper, Property_Word flags, int64_t value)
      : name_(name), lower_(lower), upper_(upper), flags_(flags), value_(value) {}
  Expr_Ptr clone() const override { return std::make_unique<Leaf>(*this); }
  bool is_deterministic() const override { return (flags_ & FLAG_RANDOM) == 0; }
  int64_t evaluate() override {
    ++evaluations;
    return value_;
  }
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override {
    ++evaluations;
    if ((flags_ & FLAG_RANDOM) == 0) return value_;
    const int64_t count = upper_ - lower_ + 1;
    const int64_t digit = iteration % count;
    iteration /= count;
    number /= count;
    return lower_ + digit;
  }
  int64_t count_outcomes(int64_t& capacity, bool) override {
    const int64_t count = (flags_ & FLAG_RANDOM) != 0 ? upper_ - lower_ + 1 : 1;
    if (capacity < count) throw std::runtime_error("Too large for exact mode.");
    capacity /= count;
    return count;
  }
  void collect_variables(Variable_Use& use) const override {
    if ((flags_ & FLAG_READS) != 0) use.expr_reads_ |= 1u << ((name_ - 'a') % 32);
    if ((flags_ & FLAG_ASSIGNS) != 0) use.expr_writes_ |= 1u << ((name_ - 'a') % 32);
  }
  int64_t upper_bound() const override { return upper_; }
  int64_t lower_bound() const override { return lower_; }
  Property_Word flags() const override { return flags_; }
  Property_Word static_flags() const override { return flags_; }
  std::ostream& print(std::ostream& out) const override { return out << name_; }
  void write_state(std::ostream& out) const override {
    write_state_name(out, "test");
    write_state_integer(out, name_);
    write_state_integer(out, lower_);
    write_state_integer(out, upper_);
    write_state_integer(out, flags_);
    write_state_integer(out, value_);
  }
  static Expr_Ptr read(std::istream& in) {
    int64_t parts[5];
    for (int64_t& part : parts) read_state_integer(in, part);
    return std::make_unique<Leaf>(static_cast<char>(parts[0]), parts[1], parts[2],
                                  static_cast<Property_Word>(parts[3]), parts[4]);
  }

  char name_;
  int64_t lower_;
  int64_t upper_;
  Property_Word flags_;
  int64_t value_;
};

// List leaf of fixed length: element k is k + 1; never_returns answers the whole flag when set.
class List_Leaf : public List_Null_Expression {
 public:
  List_Leaf(size_t length, Property_Word flags, bool ends_when_whole = false)
      : length_(length), flags_(flags), ends_when_whole_(ends_when_whole) {}
  List_Ptr clone() const override { return std::make_unique<List_Leaf>(*this); }
  bool is_deterministic() const override { return true; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override {
    for (size_t k = from; k < to; ++k) {
      ++evaluations;
      out.push_back(static_cast<int64_t>(k) + 1);
    }
  }
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t, size_t, int64_t&, int64_t&) override {
    evaluate(out, from, to);
  }
  int64_t upper_bound(size_t, size_t to) const override { return static_cast<int64_t>(to); }
  int64_t lower_bound(size_t from, size_t) const override { return static_cast<int64_t>(from) + 1; }
  bool never_returns(bool whole) const override { return ends_when_whole_ && whole; }
  Property_Word flags(size_t, size_t) const override { return flags_; }
  Property_Word static_flags() const override { return flags_; }
  size_t size() const override { return length_; }
  std::ostream& print(std::ostream& out) const override { return out << "L" << length_; }
  void write_state(std::ostream& out) const override {
    write_state_name(out, "test");
    write_state_unsigned(out, length_);
  }
  static List_Ptr read(std::istream& in) {
    uint64_t length = 0;
    read_state_unsigned(in, length);
    return std::make_unique<List_Leaf>(length, 0);
  }

  size_t length_;
  Property_Word flags_;
  bool ends_when_whole_;
};

class Real_Leaf : public Real_Null_Expression {
 public:
  explicit Real_Leaf(double value, bool assignment = false) : value_(value), assignment_(assignment) {}
  Real_Ptr clone() const override { return std::make_unique<Real_Leaf>(*this); }
  bool is_assignment() const override { return assignment_; }
  bool is_deterministic() const override { return true; }
  double evaluate() override {
    ++evaluations;
    return value_;
  }
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  double upper_bound() const override { return value_; }
  double lower_bound() const override { return value_; }
  std::ostream& print(std::ostream& out) const override { return out << (assignment_ ? "(x0=" : "R") << value_ << (assignment_ ? ")" : ""); }
  void write_state(std::ostream& out) const override {
    write_state_name(out, "test");
    write_state_real(out, value_);
    write_state_logical(out, assignment_);
  }
  static Real_Ptr read(std::istream& in) {
    double value = 0;
    bool assignment = false;
    read_state_real(in, value);
    read_state_logical(in, assignment);
    return std::make_unique<Real_Leaf>(value, assignment);
  }

  double value_;
  bool assignment_;
};

// Real leaf with chosen bounds and property bits, showing value when evaluated; prints its name.
class Real_Range_Leaf : public Real_Null_Expression {
 public:
  Real_Range_Leaf(char name, double lower, double upper, double value, Property_Word flags = 0)
      : name_(name), lower_(lower), upper_(upper), value_(value), flags_(flags) {}
  Real_Ptr clone() const override { return std::make_unique<Real_Range_Leaf>(*this); }
  bool is_deterministic() const override { return (flags_ & FLAG_RANDOM) == 0; }
  double evaluate() override {
    ++evaluations;
    return value_;
  }
  double evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  double upper_bound() const override { return upper_; }
  double lower_bound() const override { return lower_; }
  Property_Word flags() const override { return flags_; }
  Property_Word static_flags() const override { return flags_; }
  std::ostream& print(std::ostream& out) const override { return out << name_; }
  void write_state(std::ostream& out) const override {
    write_state_name(out, "range_test");
    write_state_integer(out, name_);
    write_state_real(out, lower_);
    write_state_real(out, upper_);
    write_state_real(out, value_);
    write_state_integer(out, flags_);
  }
  static Real_Ptr read(std::istream& in) {
    int64_t name = 0, flags = 0;
    double lower = 0, upper = 0, value = 0;
    read_state_integer(in, name);
    read_state_real(in, lower);
    read_state_real(in, upper);
    read_state_real(in, value);
    read_state_integer(in, flags);
    return std::make_unique<Real_Range_Leaf>(static_cast<char>(name), lower, upper, value,
                                             static_cast<Property_Word>(flags));
  }

  char name_;
  double lower_;
  double upper_;
  double value_;
  Property_Word flags_;
};

// A real leaf in [lower, upper] showing value; it reads a variable, so the drivers never fold it.
inline Real_Ptr real_leaf(char name, double lower, double upper, double value, Property_Word flags = FLAG_READS) {
  return std::make_unique<Real_Range_Leaf>(name, lower, upper, value, flags);
}

class String_Leaf : public String_Null_Expression {
 public:
  explicit String_Leaf(std::string text) : text_(std::move(text)) {}
  String_Ptr clone() const override { return std::make_unique<String_Leaf>(*this); }
  bool is_deterministic() const override { return true; }
  std::string evaluate() override {
    ++evaluations;
    return text_;
  }
  std::string evaluate_exact(int64_t&, int64_t&) override { return evaluate(); }
  int64_t upper_bound() const override { return static_cast<int64_t>(text_.size()); }
  int64_t lower_bound() const override { return static_cast<int64_t>(text_.size()); }
  std::ostream& print(std::ostream& out) const override { return out << "S" << text_; }
  void write_state(std::ostream& out) const override {
    write_state_name(out, "test");
    write_state_string(out, text_);
  }
  static String_Ptr read(std::istream& in) {
    std::string text;
    read_state_string(in, text);
    return std::make_unique<String_Leaf>(text);
  }

  std::string text_;
};

// Registers the test leaves' readers and those of the operator and sequence families once per
// test program.
inline void register_test_readers() {
  static const bool done = [] {
    // The families' own registration may already be part of the registration of all readers.
    register_all_state_readers();
    if (expr_map_().count(Add_Expr::state_name) == 0) register_main_state_readers();
    if (expr_map_().count(Expr_Expr::state_name) == 0) register_sequence_state_readers();
    register_expr_reader("test", &Leaf::read);
    register_list_reader("test", &List_Leaf::read);
    register_real_reader("test", &Real_Leaf::read);
    register_real_reader("range_test", &Real_Range_Leaf::read);
    register_string_reader("test", &String_Leaf::read);
    return true;
  }();
  (void)done;
}

// A random leaf (a die over [lower, upper]) showing value when simulated.
inline Expr_Ptr die(char name, int64_t lower, int64_t upper, int64_t value = 0) {
  return std::make_unique<Leaf>(name, lower, upper, FLAG_RANDOM, value == 0 ? lower : value);
}

// A variable read: no bounds.
inline Expr_Ptr variable(char name, int64_t value = 0) {
  return std::make_unique<Leaf>(name, -INTEGER_BOUND, INTEGER_BOUND, FLAG_READS, value);
}

template <class Node>
std::string printed_node(const Node& node) {
  std::ostringstream out;
  node.print(out);
  return out.str();
}

template <class Node>
std::string state_of(const Node& node) {
  std::ostringstream out;
  node.write_state(out);
  return out.str();
}

// Checks that a test leaves as many live nodes of each kind as it found.
struct Live_Check {
  int64_t counts[4] = {Expression::live_count(), List_Expression::live_count(), Real_Expression::live_count(),
                       String_Expression::live_count()};
  ~Live_Check() {
    EXPECT_EQ(Expression::live_count(), counts[0]);
    EXPECT_EQ(List_Expression::live_count(), counts[1]);
    EXPECT_EQ(Real_Expression::live_count(), counts[2]);
    EXPECT_EQ(String_Expression::live_count(), counts[3]);
  }
};

// Writes a node, reads it back through the reader registry and compares the printed form and
// the state record; a clone prints the same.
inline void expect_round_trip(const Expression& node) {
  const std::string text = state_of(node);
  std::istringstream in(text);
  Expr_Ptr back = read_state_expression(in);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(printed(*back), printed(node));
  EXPECT_EQ(state_of(*back), text);
  EXPECT_EQ(printed(*node.clone()), printed(node));
}

// The same for a real node.
inline void expect_real_round_trip(const Real_Expression& node) {
  const std::string text = state_of(node);
  std::istringstream in(text);
  Real_Ptr back = read_state_real_expression(in);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(printed(*back), printed(node));
  EXPECT_EQ(state_of(*back), text);
  EXPECT_EQ(printed(*node.clone()), printed(node));
}

// The optimise override of a node, with the nested drivers not rewriting further.
inline Expr_Ptr rewrite(Expr_Ptr node) {
  optimising = false;
  Expression* const held = node.get();
  return held->optimise(std::move(node));
}
inline Real_Ptr rewrite(Real_Ptr node) {
  optimising = false;
  Real_Expression* const held = node.get();
  return held->optimise(std::move(node));
}

}  // namespace test_leaves
