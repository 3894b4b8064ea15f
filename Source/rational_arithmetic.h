// Exact fractions of signed 64-bit integers. Rational throws on failure (through the
// function-name stack, so a failure inside a built-in names that built-in); Nothrow_Rational
// yields the null rational 0/0 instead. Both keep a positive denominator coprime to the
// numerator, zero being 0/1.
#pragma once

#include <cstdint>
#include <iosfwd>

class Rational {
 public:
  // Normalises the pair; a zero denominator throws "Invalid rational number.".
  Rational(int64_t numerator, int64_t denominator);

  int64_t numerator() const { return numerator_; }
  int64_t denominator() const { return denominator_; }

  Rational& operator+=(const Rational& y);
  Rational& operator*=(const Rational& y);
  Rational& operator/=(const Rational& y);
  // x modulo |y|, in [0, |y|)
  Rational& operator%=(const Rational& y);
  Rational& add_integer(int64_t n);
  Rational& multiply_integer(int64_t n);
  Rational& divide_integer(int64_t n);
  Rational& modulus_integer(int64_t n);
  Rational& invert();
  bool less_than_integer(int64_t n) const;
  bool greater_than_integer(int64_t n) const;
  // -1, 0 or 1
  int compare(const Rational& y) const;

  bool operator==(const Rational& y) const = default;

 private:
  // Applies an operation on the fields, throwing the message when it fails.
  template <class Operation>
  Rational& apply(Operation operation, const char* message);

  int64_t numerator_;
  int64_t denominator_;
};

Rational rational_power(const Rational& x, int64_t e);
bool rational_less(const Rational& x, const Rational& y);
// num/den with both parts divided by their gcd and the sign on the numerator; false when den is
// 0 or a part does not fit in 64 bits (the numerator may be -2^63).
bool reduce_fraction(int64_t num, int64_t den, int64_t& p, int64_t& q);
// Writes the numerator and, unless the denominator is 1, "/" and the denominator, as one field.
void write_rational(std::ostream& stream, const Rational& x);

class Nothrow_Rational {
 public:
  // A zero denominator gives the null rational.
  Nothrow_Rational(int64_t numerator, int64_t denominator);
  static Nothrow_Rational null() { return Nothrow_Rational(0, 0); }

  int64_t numerator() const { return numerator_; }
  int64_t denominator() const { return denominator_; }
  bool is_null() const { return denominator_ == 0; }

  Nothrow_Rational& operator+=(const Nothrow_Rational& y);
  Nothrow_Rational& operator*=(const Nothrow_Rational& y);
  Nothrow_Rational& operator%=(const Nothrow_Rational& y);
  Nothrow_Rational& add_integer(int64_t n);
  Nothrow_Rational& multiply_integer(int64_t n);
  Nothrow_Rational& modulus_integer(int64_t n);
  Nothrow_Rational& invert();
  bool less_than_integer(int64_t n) const;
  bool greater_than_integer(int64_t n) const;
  int compare(const Nothrow_Rational& y) const;

  bool operator==(const Nothrow_Rational& y) const = default;

 private:
  void make_null() { numerator_ = denominator_ = 0; }
  // Applies an operation on the fields; a null operand or a failure gives null.
  template <class Operation>
  Nothrow_Rational& apply(Operation operation);

  int64_t numerator_;
  int64_t denominator_;
};

Nothrow_Rational nothrow_rational_power(const Nothrow_Rational& x, int64_t e);
// x - y
Nothrow_Rational nothrow_rational_subtract(const Nothrow_Rational& x, const Nothrow_Rational& y);
// n - x
Nothrow_Rational nothrow_integer_minus_rational(int64_t n, const Nothrow_Rational& x);
bool nothrow_rational_less(const Nothrow_Rational& x, const Nothrow_Rational& y);
void write_nothrow_rational(std::ostream& stream, const Nothrow_Rational& x);
