// A signed integer of unlimited size for exact accumulations of weighted results.
// Sign and magnitude, the magnitude as 64-bit words, least significant first. In normal form the
// most significant word is never 0 and zero has no words and sign 0.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

class Multi_Word_Integer {
 public:
  Multi_Word_Integer() = default;

  // this += a
  void add_int64(int64_t a);
  // this += a * b, for a weight b below 2^63
  void add_product(int64_t a, uint64_t b);
  // this += a * a
  void add_square(int64_t a);
  // this += b * a * a, for a weight b below 2^63
  void add_square_product(int64_t a, uint64_t b);
  // this += other, for an other of the same sign (or when this is zero)
  void add(const Multi_Word_Integer& other);
  // this += other, for an other of the opposite sign (or when this is zero)
  void subtract(const Multi_Word_Integer& other);
  // this *= other; other may be this number itself
  void multiply(const Multi_Word_Integer& other);
  // this *= a
  void multiply_word(int64_t a);

  bool fits_int64() const;
  // The value as a signed 64-bit integer; call fits_int64 first.
  int64_t to_int64() const;
  double to_double() const;

  bool is_zero() const { return words_.empty(); }
  uint8_t sign() const { return sign_; }
  const std::vector<uint64_t>& words() const { return words_; }
  // Takes a sign and words read back from a state file, and brings them to normal form.
  void assign_state(bool negative, std::vector<uint64_t> words);

  bool operator==(const Multi_Word_Integer& other) const = default;

 private:
  void add_word_at(uint64_t w, std::size_t i);
  void subtract_word_at(uint64_t w, std::size_t i);
  void normalise();
  void set_magnitude(uint64_t m, bool negative);
  // Adds other by add or subtract according to the signs.
  void add_signed(const Multi_Word_Integer& other);

  uint8_t sign_ = 0;
  std::vector<uint64_t> words_;
};

// State-file section of a multi-word value; the reader fails with the state-file error on bad input.
void write_state_multi_word(std::ostream& out, const Multi_Word_Integer& value);
void read_state_multi_word(std::istream& in, Multi_Word_Integer& value);
