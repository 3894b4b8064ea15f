// The input and output terms: reading numbers, reals, strings and lists from the input,
// prompting, the progress display, the writers of values, lists, rationals, distributions,
// strings, the array and typed values, and the writers of the results collected so far.
//
// Every class holds its operands in its shape base; what it adds is its evaluation, bounds,
// property word and printed form. Evaluation is written once per class as run(e), where e
// evaluates operands either plainly or in exact mode (Plain_Eval, Exact_Eval).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "rational_arithmetic.h"

// ---- Evaluation of operands, plain or exact ----

struct Plain_Eval {
  int64_t operator()(Expression& x) { return x.evaluate(); }
  double operator()(Real_Expression& x) { return x.evaluate(); }
  std::string operator()(String_Expression& x) { return x.evaluate(); }
  void list(List_Expression& x, std::vector<int64_t>& out, size_t from, size_t to) { x.evaluate(out, from, to); }
};

struct Exact_Eval {
  int64_t& iteration;
  int64_t& number;
  int64_t operator()(Expression& x) { return x.evaluate_exact(iteration, number); }
  double operator()(Real_Expression& x) { return x.evaluate_exact(iteration, number); }
  std::string operator()(String_Expression& x) { return x.evaluate_exact(iteration, number); }
  void list(List_Expression& x, std::vector<int64_t>& out, size_t from, size_t to) {
    x.evaluate_exact(out, from, to, from, to, iteration, number);
  }
};

// Declares evaluate and evaluate_exact, both defined through run.
#define TAVREL_IO_RUN(Value)                                          \
  Value evaluate() override;                                          \
  Value evaluate_exact(int64_t& iteration, int64_t& number) override; \
  template <class E>                                                  \
  Value run(E& e);

// 0x4000000 while exact mode is on, else 0.
Property_Word not_exact_flag();
// Marks the run as one with input terms (use flag 1).
void note_input_term();
// "Function " name " is not allowed in exact mode."
[[noreturn]] void refuse_in_exact_mode(const char* name);

// ---- Shared routines of the input terms ----

// Reads count elements from the input after the text and its prompts, appending to out those
// whose index lies in [from, to).
void read_list_input(const std::string& text, int64_t count, std::vector<int64_t>& out, int64_t from, int64_t to);
// One input line as a list; every fault fails with "Invalid list.".
void read_list_line(std::vector<int64_t>& out);

// ---- Shared routines of the writers ----

// a/b reduced with a positive denominator; "Invalid division." for b = 0 or a part beyond 64 bits.
void reduce_fraction_or_fail(int64_t a, int64_t b, int64_t& p, int64_t& q);
// The nested layout: the values grouped in braces by the shape, every shape element at least 2,
// the number of values equal to the product of the elements (the last one then dropped) or a
// multiple of it, else "Invalid list.". The checks come first; then the text goes to
// write_output, in pieces when it is long.
void write_nested_integers(const std::vector<int64_t>& shape, const std::vector<int64_t>& values);
void write_nested_rationals(const std::vector<int64_t>& shape, const std::vector<Rational>& values);
void write_nested_reals(const std::vector<int64_t>& shape, const std::vector<double>& values);

// Writes the text as error output (warning output when warning is set): to standard error when
// the settings send it there, else to the output.
void write_message_text(const std::string& text, bool warning);

// ---------------------------------------------------------------------------------------------
// Input, prompt and progress.

class Progress_Function : public Node_Of<Progress_Function, Single_Expression> {
 public:
  static constexpr const char* state_name = "progress";
  using Node_Of::Node_Of;
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return false; }
  bool affects_statistics() const override { return true; }
  int64_t upper_bound() const override { return expr_->upper_bound(); }
  int64_t lower_bound() const override { return expr_->lower_bound(); }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

class Prompt_Function : public Node_Of<Prompt_Function, Single_String_Value_Expression> {
 public:
  static constexpr const char* state_name = "prompt";
  explicit Prompt_Function(String_Ptr text);
  Prompt_Function(const Prompt_Function& other);
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return false; }
  int64_t upper_bound() const override { return 0; }
  int64_t lower_bound() const override { return 0; }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

// The input terms refused in exact mode, on the integer, real and string roots: construction
// marks the input as used; counting and exact evaluation fail with the term's name.
template <class Derived, class Base>
class Input_Term : public Node_Of<Derived, Base> {
 public:
  using Value = decltype(std::declval<Base&>().evaluate());
  template <class... Args>
  explicit Input_Term(Args&&... args) : Node_Of<Derived, Base>(std::forward<Args>(args)...) { note_input_term(); }
  Input_Term(const Input_Term& other) : Node_Of<Derived, Base>(other) { note_input_term(); }
  bool is_deterministic() const override { return false; }
  int64_t count_outcomes(int64_t&, bool) override { refuse_in_exact_mode(Derived::state_name); }
  Value evaluate_exact(int64_t&, int64_t&) override { refuse_in_exact_mode(Derived::state_name); }
  Property_Word flags() const override { return Base::flags() | Derived::extra_flags | not_exact_flag(); }
  Property_Word static_flags() const override {
    return Base::static_flags() | Derived::extra_flags | not_exact_flag();
  }
};

class Read_Function : public Input_Term<Read_Function, Single_String_Value_Expression> {
 public:
  static constexpr const char* state_name = "read";
  static constexpr Property_Word extra_flags = 0x320;
  using Input_Term::Input_Term;
  int64_t evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

class File_Read_Function : public Input_Term<File_Read_Function, Null_Expression> {
 public:
  static constexpr const char* state_name = "fread";
  static constexpr Property_Word extra_flags = 0x160;
  using Input_Term::Input_Term;
  int64_t evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

class File_Read_Real_Function : public Input_Term<File_Read_Real_Function, Real_Null_Expression> {
 public:
  static constexpr const char* state_name = "fread";
  static constexpr Property_Word extra_flags = 0x160;
  using Input_Term::Input_Term;
  double evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

class Full_Read_Function : public Input_Term<Full_Read_Function, Digit_String_Value_Expression> {
 public:
  static constexpr const char* state_name = "vread";
  static constexpr Property_Word extra_flags = 0x3320;
  Full_Read_Function(String_Ptr text, uint64_t digit);
  Full_Read_Function(const Full_Read_Function& other);
  int64_t evaluate() override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return upper_bound(); }
  void reserve() override;
  void check_length(bool required) override;
  bool writes_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> read_values_;
};

class Part_Read_Function : public Input_Term<Part_Read_Function, Digit_Digit_String_Value_Expression> {
 public:
  static constexpr const char* state_name = "wread";
  static constexpr Property_Word extra_flags = 0x3320;
  Part_Read_Function(String_Ptr text, uint64_t list_digit, uint64_t length_digit);
  Part_Read_Function(const Part_Read_Function& other);
  int64_t evaluate() override;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  void reserve() override;
  void check_length(bool required) override;
  bool writes_variable(unsigned kind, size_t index) const override;
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> read_values_;
};

// qfread() and qbread(): a list line inserted at the front or the back of the array.
template <class Derived, bool Front>
class Queue_Read : public Input_Term<Derived, Null_Expression> {
 public:
  static constexpr Property_Word extra_flags = 0xc320;
  Queue_Read();
  Queue_Read(const Queue_Read& other);
  int64_t evaluate() override;
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> read_values_;
};

class Queue_Read_Front : public Queue_Read<Queue_Read_Front, true> {
 public:
  static constexpr const char* state_name = "qfread";
  using Queue_Read::Queue_Read;
};

class Queue_Read_Back : public Queue_Read<Queue_Read_Back, false> {
 public:
  static constexpr const char* state_name = "qbread";
  using Queue_Read::Queue_Read;
};

class Read_List_Function : public Node_Of<Read_List_Function, Number_String_List> {
 public:
  static constexpr const char* state_name = "read";
  Read_List_Function(String_Ptr text, int64_t length);
  Read_List_Function(const Read_List_Function& other);
  bool is_deterministic() const override { return false; }
  bool is_uniform() const override { return false; }
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  Property_Word flags(size_t from, size_t to) const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

class Read_Real_Function : public Input_Term<Read_Real_Function, String_Real_Expression> {
 public:
  static constexpr const char* state_name = "read";
  static constexpr Property_Word extra_flags = 0x320;
  using Input_Term::Input_Term;
  double evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

class Read_String_Function : public Input_Term<Read_String_Function, Single_String_Expression> {
 public:
  static constexpr const char* state_name = "read";
  static constexpr Property_Word extra_flags = 0x320;
  using Input_Term::Input_Term;
  std::string evaluate() override;
  std::ostream& print(std::ostream& out) const override;
};

// ---------------------------------------------------------------------------------------------
// Writers of values and lists. All begin with begin_output, so that a pending heading shows.

// The parts every writer shares: not deterministic unless told otherwise, the property bits
// added to the operands' (Bits always, Static_Bits in the static word).
template <class Derived, class Base, Property_Word Bits, Property_Word Static_Bits = Bits>
class Writer : public Node_Of<Derived, Base> {
 public:
  using Node_Of<Derived, Base>::Node_Of;
  bool is_deterministic() const override { return false; }
  Property_Word flags() const override { return Base::flags() | Bits; }
  Property_Word static_flags() const override { return Base::static_flags() | Static_Bits; }
};

class Blank_Function : public Writer<Blank_Function, Null_Expression, 0x200> {
 public:
  static constexpr const char* state_name = "blank";
  TAVREL_IO_RUN(int64_t)
  int64_t upper_bound() const override { return 1; }
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
};

// nline(n) and space(n): n line ends or blanks.
template <class Derived, char Character>
class Repeat_Writer : public Writer<Derived, Single_Expression, 0x220> {
 public:
  using Writer<Derived, Single_Expression, 0x220>::Writer;
  TAVREL_IO_RUN(int64_t)
  std::ostream& print(std::ostream& out) const override;
};

class Newline_Function : public Repeat_Writer<Newline_Function, '\n'> {
 public:
  static constexpr const char* state_name = "nline";
  using Repeat_Writer::Repeat_Writer;
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
};

class Space_Function : public Repeat_Writer<Space_Function, ' '> {
 public:
  static constexpr const char* state_name = "space";
  using Repeat_Writer::Repeat_Writer;
  int64_t upper_bound() const override { return expr_->upper_bound(); }
  int64_t lower_bound() const override { return expr_->lower_bound(); }
};

class Write_Function : public Writer<Write_Function, Double_Expression, 0x200, 0x220> {
 public:
  static constexpr const char* state_name = "write";
  using Writer::Writer;
  TAVREL_IO_RUN(int64_t)
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  Property_Word flags() const override;
  std::ostream& print(std::ostream& out) const override;
};

class Write_Nested_List_Function : public Writer<Write_Nested_List_Function, Double_Value_Expression, 0x220> {
 public:
  static constexpr const char* state_name = "llwrite";
  using Writer::Writer;
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return Double_Value_Expression::is_deterministic(); }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  void check_length(bool required) override;
  int64_t upper_bound() const override { return static_cast<int64_t>(list2_->size()); }
  int64_t lower_bound() const override { return upper_bound(); }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> shape_values_;
  std::vector<int64_t> data_values_;
};

// lwrite(list, d) and rlwrite(list, d): the list divided by d, as fractions or as reals.
template <class Derived>
class Scaled_List_Writer : public Writer<Derived, List_Mixed_Value_Expression, 0x200, 0x220> {
 public:
  using Writer<Derived, List_Mixed_Value_Expression, 0x200, 0x220>::Writer;
  TAVREL_IO_RUN(int64_t)
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  int64_t upper_bound() const override { return static_cast<int64_t>(this->list_->size()); }
  int64_t lower_bound() const override { return upper_bound(); }
  Property_Word flags() const override;
  std::ostream& print(std::ostream& out) const override;

 protected:
  std::vector<int64_t> values_;
  std::vector<Rational> rationals_;
  std::vector<double> reals_;
};

class Write_List_Function : public Scaled_List_Writer<Write_List_Function> {
 public:
  static constexpr const char* state_name = "lwrite";
  using Scaled_List_Writer::Scaled_List_Writer;
};

class Real_Write_List_Function : public Scaled_List_Writer<Real_Write_List_Function> {
 public:
  static constexpr const char* state_name = "rlwrite";
  using Scaled_List_Writer::Scaled_List_Writer;
};

class Write_Short_List_Function
    : public Writer<Write_Short_List_Function, Mixed_Double_Expr_Value_Expression, 0x220> {
 public:
  static constexpr const char* state_name = "xlwrite";
  using Writer::Writer;
  TAVREL_IO_RUN(int64_t)
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  int64_t upper_bound() const override { return static_cast<int64_t>(list_->size()); }
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> values_;
};

class Write_Full_List_Function : public Writer<Write_Full_List_Function, Digit_Expression, 0x2200> {
 public:
  static constexpr const char* state_name = "vwrite";
  explicit Write_Full_List_Function(uint64_t digit);
  Write_Full_List_Function(const Write_Full_List_Function& other);
  TAVREL_IO_RUN(int64_t)
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return upper_bound(); }
  void check_length(bool required) override;
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  std::ostream& print(std::ostream& out) const override;
};

class Write_Part_List_Function : public Writer<Write_Part_List_Function, Digit_Digit_Expression, 0x2200> {
 public:
  static constexpr const char* state_name = "wwrite";
  Write_Part_List_Function(uint64_t list_digit, uint64_t length_digit);
  Write_Part_List_Function(const Write_Part_List_Function& other);
  TAVREL_IO_RUN(int64_t)
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  void check_length(bool required) override;
  bool reads_variable(unsigned kind, size_t index) const override;
  void collect_variables(Variable_Use& use) const override;
  std::ostream& print(std::ostream& out) const override;
};

// rwrite(x) and xwrite(x): the real at normal or full precision, yielding it rounded.
template <class Derived, bool Full>
class Real_Writer : public Writer<Derived, Real_Value_Expression, 0x220> {
 public:
  using Writer<Derived, Real_Value_Expression, 0x220>::Writer;
  TAVREL_IO_RUN(int64_t)
  int64_t upper_bound() const override;
  int64_t lower_bound() const override;
  std::ostream& print(std::ostream& out) const override;
};

class Write_Real_Function : public Real_Writer<Write_Real_Function, false> {
 public:
  static constexpr const char* state_name = "rwrite";
  using Real_Writer::Real_Writer;
};

class Write_Full_Real_Function : public Real_Writer<Write_Full_Real_Function, true> {
 public:
  static constexpr const char* state_name = "xwrite";
  using Real_Writer::Real_Writer;
};

// ---------------------------------------------------------------------------------------------
// Rational and distribution writers. They write without begin_output and push their own
// "Invalid use of function" text while they run (all but write_xratio and rwrite_dist).

enum class Ratio_Kind { fraction, nothrow_fraction, real, full_real };

// One rational {p, q}: integer results for the four kinds, real results for the two real kinds.
template <class Derived, class Base, Ratio_Kind Kind>
class Ratio_Writer : public Node_Of<Derived, Base> {
 public:
  using Value = decltype(std::declval<Base&>().evaluate());
  using Node_Of<Derived, Base>::Node_Of;
  TAVREL_IO_RUN(Value)
  bool is_deterministic() const override { return false; }
  bool reads_whole_list(size_t) const override { return true; }
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  void prepare_exact(int64_t& iteration, int64_t& number) override;
  void reserve() override;
  void check_length(bool required) override;
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> values_;
};

#define TAVREL_RATIO_WRITER(Name, Base, Kind, text)                             \
  class Name : public Ratio_Writer<Name, Base, Ratio_Kind::Kind> {              \
   public:                                                                      \
    static constexpr const char* state_name = text;                             \
    using Ratio_Writer::Ratio_Writer;                                           \
  };

TAVREL_RATIO_WRITER(Write_Rational, Single_Value_Expression, fraction, "write_ratio")
TAVREL_RATIO_WRITER(Nothrow_Write_Rational, Single_Value_Expression, nothrow_fraction, "write_xratio")
TAVREL_RATIO_WRITER(Write_Rational_Real, Single_Value_Expression, real, "rwrite_ratio")
TAVREL_RATIO_WRITER(Write_Full_Rational_Real, Single_Value_Expression, full_real, "xwrite_ratio")
TAVREL_RATIO_WRITER(Real_Write_Rational, List_Real_Expression, real, "write_ratio")
TAVREL_RATIO_WRITER(Real_Write_Full_Rational, List_Real_Expression, full_real, "xwrite_ratio")

#undef TAVREL_RATIO_WRITER

// A flat list of pairs {p1, q1, p2, q2, ...} in braces.
template <class Derived, Ratio_Kind Kind>
class Ratio_List_Writer : public Node_Of<Derived, Single_Value_Expression> {
 public:
  using Node_Of<Derived, Single_Value_Expression>::Node_Of;
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return false; }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  void check_length(bool required) override;
  int64_t upper_bound() const override { return static_cast<int64_t>(this->list_->size() / 2); }
  int64_t lower_bound() const override { return upper_bound(); }
  Property_Word flags() const override;
  Property_Word static_flags() const override { return this->list_->static_flags() | 0x220; }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> values_;
};

class Write_Rational_List : public Ratio_List_Writer<Write_Rational_List, Ratio_Kind::fraction> {
 public:
  static constexpr const char* state_name = "lwrite_ratio";
  using Ratio_List_Writer::Ratio_List_Writer;
};

class Write_Rational_Real_List : public Ratio_List_Writer<Write_Rational_Real_List, Ratio_Kind::real> {
 public:
  static constexpr const char* state_name = "rlwrite_ratio";
  using Ratio_List_Writer::Ratio_List_Writer;
};

class Write_Full_Rational_Real_List
    : public Ratio_List_Writer<Write_Full_Rational_Real_List, Ratio_Kind::full_real> {
 public:
  static constexpr const char* state_name = "xlwrite_ratio";
  using Ratio_List_Writer::Ratio_List_Writer;
};

// Pairs of the data list in the nested layout of the shape list, as fractions or reals.
template <class Derived, Ratio_Kind Kind>
class Nested_Ratio_Writer : public Node_Of<Derived, Double_Value_Expression> {
 public:
  using Node_Of<Derived, Double_Value_Expression>::Node_Of;
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return false; }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  void check_length(bool required) override;
  int64_t upper_bound() const override { return static_cast<int64_t>(this->list2_->size() / 2); }
  int64_t lower_bound() const override { return upper_bound(); }
  Property_Word flags() const override { return Double_Value_Expression::flags() | 0x220; }
  Property_Word static_flags() const override { return Double_Value_Expression::static_flags() | 0x220; }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> shape_values_;
  std::vector<int64_t> data_values_;
  std::vector<Rational> rationals_;
  std::vector<double> reals_;
};

class Write_Nested_Rational_List : public Nested_Ratio_Writer<Write_Nested_Rational_List, Ratio_Kind::fraction> {
 public:
  static constexpr const char* state_name = "llwrite_ratio";
  using Nested_Ratio_Writer::Nested_Ratio_Writer;
};

class Write_Nested_Rational_Real_List
    : public Nested_Ratio_Writer<Write_Nested_Rational_Real_List, Ratio_Kind::real> {
 public:
  static constexpr const char* state_name = "rllwrite_ratio";
  using Nested_Ratio_Writer::Nested_Ratio_Writer;
};

// write_dist(list) and rwrite_dist(list): the weights as probabilities, yielding their total.
template <class Derived, bool Fractions>
class Distribution_Writer : public Node_Of<Derived, Single_Value_Expression> {
 public:
  using Node_Of<Derived, Single_Value_Expression>::Node_Of;
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return false; }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  int64_t lower_bound() const override { return 1; }
  Property_Word flags() const override { return Single_Value_Expression::flags() | 0x220; }
  Property_Word static_flags() const override { return Single_Value_Expression::static_flags() | 0x220; }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> values_;
};

class Write_Distribution : public Distribution_Writer<Write_Distribution, true> {
 public:
  static constexpr const char* state_name = "write_dist";
  using Distribution_Writer::Distribution_Writer;
};

class Write_Real_Distribution : public Distribution_Writer<Write_Real_Distribution, false> {
 public:
  static constexpr const char* state_name = "rwrite_dist";
  using Distribution_Writer::Distribution_Writer;
};

// The sum of the weights; a negative weight, no weights, a zero sum or a sum beyond 64 bits
// fail with "Invalid distribution.".
int64_t distribution_total(const std::vector<int64_t>& weights);

// ---------------------------------------------------------------------------------------------
// Writers of strings, the array and typed values.

// swrite, write_error and write_warning of the integer root: the string, yielding its length.
enum class Text_Route { output, error, warning };

template <class Derived, Text_Route Route>
class String_Length_Writer
    : public Writer<Derived, Single_String_Value_Expression, Route == Text_Route::output ? 0x200 : 0x600> {
 public:
  using Writer<Derived, Single_String_Value_Expression, Route == Text_Route::output ? 0x200 : 0x600>::Writer;
  TAVREL_IO_RUN(int64_t)
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
};

class Write_String_Function : public String_Length_Writer<Write_String_Function, Text_Route::output> {
 public:
  static constexpr const char* state_name = "swrite";
  using String_Length_Writer::String_Length_Writer;
};

class Write_String_Error_Function : public String_Length_Writer<Write_String_Error_Function, Text_Route::error> {
 public:
  static constexpr const char* state_name = "write_error";
  using String_Length_Writer::String_Length_Writer;
};

class Write_String_Warning_Function
    : public String_Length_Writer<Write_String_Warning_Function, Text_Route::warning> {
 public:
  static constexpr const char* state_name = "write_warning";
  using String_Length_Writer::String_Length_Writer;
};

class Write_Queue_Function : public Writer<Write_Queue_Function, Null_Expression, 0x8200> {
 public:
  static constexpr const char* state_name = "qwrite";
  Write_Queue_Function();
  Write_Queue_Function(const Write_Queue_Function& other);
  TAVREL_IO_RUN(int64_t)
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
};

class Nested_Write_Queue_Function : public Writer<Nested_Write_Queue_Function, Single_Value_Expression, 0x8220> {
 public:
  static constexpr const char* state_name = "qllwrite";
  using Writer::Writer;
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return Single_Value_Expression::is_deterministic(); }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> shape_values_;
  std::vector<int64_t> array_values_;
};

class Write_Real_Array_Function : public Writer<Write_Real_Array_Function, Null_Expression, 0x20200> {
 public:
  static constexpr const char* state_name = "rqwrite";
  Write_Real_Array_Function();
  Write_Real_Array_Function(const Write_Real_Array_Function& other);
  TAVREL_IO_RUN(int64_t)
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;
};

class Nested_Write_Real_Array_Function
    : public Writer<Nested_Write_Real_Array_Function, Single_Value_Expression, 0x20220> {
 public:
  static constexpr const char* state_name = "rqllwrite";
  using Writer::Writer;
  TAVREL_IO_RUN(int64_t)
  bool is_deterministic() const override { return Single_Value_Expression::is_deterministic(); }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve() override;
  int64_t lower_bound() const override { return 0; }
  std::ostream& print(std::ostream& out) const override;

 private:
  std::vector<int64_t> shape_values_;
};

class List_Write_Function : public Node_Of<List_Write_Function, Single_List> {
 public:
  static constexpr const char* state_name = "write";
  using Node_Of::Node_Of;
  bool is_deterministic() const override { return false; }
  bool is_uniform() const override { return list_->is_uniform(); }
  bool reads_whole_list(size_t) const override { return true; }
  void reserve(size_t from, size_t to) override;
  void evaluate(std::vector<int64_t>& out, size_t from, size_t to) override;
  void evaluate_exact(std::vector<int64_t>& out, size_t from, size_t to, size_t counted_from, size_t counted_to,
                      int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(size_t from, size_t to, int64_t& capacity, bool elementary) override;
  void prepare_exact(size_t from, size_t to, int64_t& iteration, int64_t& number) override;
  int64_t upper_bound(size_t from, size_t to) const override;
  int64_t lower_bound(size_t from, size_t to) const override;
  bool never_returns(bool whole) const override;
  Property_Word flags(size_t from, size_t to) const override { return Single_List::flags(from, to) | 0x200; }
  Property_Word static_flags() const override { return Single_List::static_flags() | 0x200; }
  std::ostream& print(std::ostream& out) const override;

 private:
  void write_values(size_t from, size_t to, std::vector<int64_t>& out);
  std::vector<int64_t> values_;
};

// write(x) and xwrite(x) of the real root: the real at normal or full precision, yielding it.
template <class Derived, bool Full>
class Real_Value_Writer : public Writer<Derived, Single_Real_Expression, 0x200> {
 public:
  using Writer<Derived, Single_Real_Expression, 0x200>::Writer;
  TAVREL_IO_RUN(double)
  double upper_bound() const override { return this->real_->upper_bound(); }
  double lower_bound() const override { return this->real_->lower_bound(); }
  std::ostream& print(std::ostream& out) const override;
};

class Real_Write_Function : public Real_Value_Writer<Real_Write_Function, false> {
 public:
  static constexpr const char* state_name = "write";
  using Real_Value_Writer::Real_Value_Writer;
};

class Full_Real_Write_Function : public Real_Value_Writer<Full_Real_Write_Function, true> {
 public:
  static constexpr const char* state_name = "xwrite";
  using Real_Value_Writer::Real_Value_Writer;
};

// write, write_error and write_warning of the string root: the string, yielding it.
template <class Derived, Text_Route Route>
class String_Value_Writer
    : public Writer<Derived, Single_String_Expression, Route == Text_Route::output ? 0x200 : 0x600> {
 public:
  using Writer<Derived, Single_String_Expression, Route == Text_Route::output ? 0x200 : 0x600>::Writer;
  TAVREL_IO_RUN(std::string)
  int64_t upper_bound() const override { return this->string_->upper_bound(); }
  int64_t lower_bound() const override { return this->string_->lower_bound(); }
  std::ostream& print(std::ostream& out) const override;
};

class String_Write_Function : public String_Value_Writer<String_Write_Function, Text_Route::output> {
 public:
  static constexpr const char* state_name = "write";
  using String_Value_Writer::String_Value_Writer;
};

class String_Write_Error_Function : public String_Value_Writer<String_Write_Error_Function, Text_Route::error> {
 public:
  static constexpr const char* state_name = "write_error";
  using String_Value_Writer::String_Value_Writer;
};

class String_Write_Warning_Function
    : public String_Value_Writer<String_Write_Warning_Function, Text_Route::warning> {
 public:
  static constexpr const char* state_name = "write_warning";
  using String_Value_Writer::String_Value_Writer;
};

// ---------------------------------------------------------------------------------------------
// Writers of the results collected so far: one class per report section, all alike but for
// their name, operands and property bits (expr_io_results.cpp).

template <int Row, class Base>
class Results_Writer;

#define TAVREL_RESULTS_WRITER(Name, Row, Base) using Name = Results_Writer<Row, Base>;
TAVREL_RESULTS_WRITER(Write_Results_Function, 51, Null_Expression)
TAVREL_RESULTS_WRITER(Write_Statistics_Function, 52, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Errors_Function, 53, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Void_Function, 54, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Messages_Function, 55, Null_Expression)
TAVREL_RESULTS_WRITER(Write_Histogram_Function, 56, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Graph_Function, 57, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Log_Graph_Function, 58, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Quantile_Function, 59, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Table_Function, 60, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Bayesian_Function, 61, Double_Expression)
TAVREL_RESULTS_WRITER(Write_Cover_Function, 62, Null_Expression)
TAVREL_RESULTS_WRITER(Write_Chi_Function, 63, Null_Expression)
TAVREL_RESULTS_WRITER(Write_Ks_Function, 64, Null_Expression)
TAVREL_RESULTS_WRITER(Write_Corr_Function, 65, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Bursts_Function, 66, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Lists_Function, 67, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Lists_Graph_Function, 68, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Lists_Log_Graph_Function, 69, Single_Expression)
TAVREL_RESULTS_WRITER(Write_List_Stats_Function, 70, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Lists_Chi_Function, 71, Null_Expression)
TAVREL_RESULTS_WRITER(Write_Real_Statistics_Function, 72, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Real_Histogram_Function, 73, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Real_Graph_Function, 74, Single_Expression)
TAVREL_RESULTS_WRITER(Write_Real_Log_Graph_Function, 75, Single_Expression)
#undef TAVREL_RESULTS_WRITER

// The state names of the results writers, by row less 51.
inline constexpr const char* results_writer_names[25] = {
    "write_results", "write_statistics", "write_errors", "write_void", "write_messages",
    "write_histogram", "graph", "lgraph", "write_quantile", "write_table",
    "write_bayes", "write_cover", "write_chi", "write_ks", "write_corr",
    "write_bursts", "write_lists", "graph_lists", "lgraph_lists", "write_list_stats",
    "write_lists_chi", "write_real_stats", "write_real_hist", "graph_real", "lgraph_real"};

template <int Row, class Base>
class Results_Writer : public Node_Of<Results_Writer<Row, Base>, Base> {
 public:
  static constexpr const char* state_name = results_writer_names[Row - 51];
  // Every build (parser, clone, state reader) makes the term's checks and sets its marks; a
  // failed check throws and the operands given are destroyed with the partly built node.
  template <class... Operands>
  explicit Results_Writer(Operands... operands) : Node_Of<Results_Writer, Base>(std::move(operands)...) {
    check_and_mark();
  }
  Results_Writer(const Results_Writer& other) : Node_Of<Results_Writer, Base>(other) { check_and_mark(); }
  int64_t evaluate() override;
  int64_t evaluate_exact(int64_t& iteration, int64_t& number) override;
  int64_t count_outcomes(int64_t& capacity, bool elementary) override;
  bool affects_statistics() const override { return true; }
  bool is_deterministic() const override { return false; }
  // write_corr yields the correlation printer's result: at most the -corr distance, or 10.
  int64_t upper_bound() const override;
  int64_t lower_bound() const override { return 0; }
  Property_Word flags() const override;
  Property_Word static_flags() const override;
  std::ostream& print(std::ostream& out) const override;

 private:
  void check_and_mark() const;
};

// ---------------------------------------------------------------------------------------------

// Registers the readers of all 75 classes, after every other family.
void register_io_state_readers();
