#include "multi_word.h"

#include "state.h"

#include <utility>

#include "combinations.h"

namespace {

using u128 = unsigned __int128;

// Scratch storage shared by all numbers, so that a long accumulation stops allocating once the
// vectors have grown. No operation calls into another number while it uses them.
struct Scratch {
  Multi_Word_Integer product;
  Multi_Word_Integer saved;
  std::vector<uint64_t> old_words;
  std::vector<uint64_t> factor;
};

Scratch& scratch() {
  static Scratch instance;
  return instance;
}

}  // namespace

void Multi_Word_Integer::add_word_at(uint64_t w, std::size_t i) {
  if (words_.size() <= i) words_.resize(i + 1, 0);
  words_[i] += w;
  bool carry = words_[i] < w;
  for (std::size_t j = i + 1; carry; ++j) {
    if (j == words_.size()) {
      words_.push_back(1);
      return;
    }
    carry = ++words_[j] == 0;
  }
}

void Multi_Word_Integer::subtract_word_at(uint64_t w, std::size_t i) {
  if (words_.size() <= i) words_.resize(i + 1, 0);
  const uint64_t old = words_[i];
  words_[i] -= w;
  bool borrow = old < w;
  for (std::size_t j = i + 1; borrow && j < words_.size(); ++j) borrow = words_[j]-- == 0;
  if (!borrow) return;
  // The borrow passed the top: the words hold the two's complement of the true difference.
  sign_ ^= 1;
  std::size_t k = 0;
  while (k < words_.size() && words_[k] == 0) ++k;
  if (k == words_.size()) return;
  words_[k] = 0 - words_[k];
  for (++k; k < words_.size(); ++k) words_[k] = ~words_[k];
}

void Multi_Word_Integer::normalise() {
  while (!words_.empty() && words_.back() == 0) words_.pop_back();
  if (words_.empty()) sign_ = 0;
}

void Multi_Word_Integer::set_magnitude(uint64_t m, bool negative) {
  words_.assign(1, m);
  sign_ = negative ? 1 : 0;
}

void Multi_Word_Integer::assign_state(bool negative, std::vector<uint64_t> words) {
  sign_ = negative ? 1 : 0;
  words_ = std::move(words);
  normalise();
}

void Multi_Word_Integer::add_int64(int64_t a) {
  if (a == 0) return;
  if ((a < 0) == (sign_ != 0)) {
    add_word_at(magnitude(a), 0);
  } else {
    subtract_word_at(magnitude(a), 0);
    normalise();
  }
}

void Multi_Word_Integer::add(const Multi_Word_Integer& other) {
  if (is_zero()) {
    words_ = other.words_;
    sign_ = other.sign_;
    return;
  }
  if (&other == this) {
    multiply_word(2);
    return;
  }
  for (std::size_t i = 0; i < other.words_.size(); ++i) add_word_at(other.words_[i], i);
  normalise();
}

void Multi_Word_Integer::subtract(const Multi_Word_Integer& other) {
  if (is_zero()) {
    words_ = other.words_;
    sign_ = other.sign_;
    return;
  }
  bool smaller = words_.size() < other.words_.size();
  if (words_.size() == other.words_.size()) {
    for (std::size_t i = words_.size(); i-- > 0;) {
      if (words_[i] != other.words_[i]) {
        smaller = words_[i] < other.words_[i];
        break;
      }
    }
  }
  if (smaller) {
    Multi_Word_Integer& saved = scratch().saved;
    saved.words_.swap(words_);
    saved.sign_ = sign_;
    words_ = other.words_;
    sign_ = other.sign_;
    for (std::size_t i = 0; i < saved.words_.size(); ++i) subtract_word_at(saved.words_[i], i);
  } else {
    for (std::size_t i = 0; i < other.words_.size(); ++i) subtract_word_at(other.words_[i], i);
  }
  normalise();
}

void Multi_Word_Integer::multiply_word(int64_t a) {
  if (a < 0) sign_ ^= 1;
  const uint64_t m = magnitude(a);
  std::vector<uint64_t>& old = scratch().old_words;
  old.swap(words_);
  words_.assign(old.size(), 0);
  for (std::size_t i = 0; i < old.size(); ++i) {
    const u128 p = static_cast<u128>(m) * old[i];
    add_word_at(static_cast<uint64_t>(p), i);
    add_word_at(static_cast<uint64_t>(p >> 64), i + 1);
  }
  normalise();
}

void Multi_Word_Integer::multiply(const Multi_Word_Integer& other) {
  sign_ ^= other.sign_;
  std::vector<uint64_t>& factor = scratch().factor;
  if (&other.words_ != &factor) factor = other.words_;
  std::vector<uint64_t>& old = scratch().old_words;
  old.swap(words_);
  words_.assign(old.size() + factor.size(), 0);
  for (std::size_t i = 0; i < old.size(); ++i) {
    for (std::size_t j = 0; j < factor.size(); ++j) {
      const u128 p = static_cast<u128>(old[i]) * factor[j];
      add_word_at(static_cast<uint64_t>(p), i + j);
      add_word_at(static_cast<uint64_t>(p >> 64), i + j + 1);
    }
  }
  normalise();
}

void Multi_Word_Integer::add_signed(const Multi_Word_Integer& other) {
  if (other.sign_ == sign_) add(other);
  else subtract(other);
}

void Multi_Word_Integer::add_product(int64_t a, uint64_t b) {
  if (a == 0 || b == 0) return;
  if (b == 1) {
    add_int64(a);
    return;
  }
  const u128 p = static_cast<u128>(magnitude(a)) * b;
  if (p >> 64 == 0) {
    if ((a < 0) == (sign_ != 0)) {
      add_word_at(static_cast<uint64_t>(p), 0);
    } else {
      subtract_word_at(static_cast<uint64_t>(p), 0);
      normalise();
    }
    return;
  }
  Multi_Word_Integer& product = scratch().product;
  product.set_magnitude(magnitude(a), a < 0);
  product.multiply_word(static_cast<int64_t>(b));
  add_signed(product);
}

void Multi_Word_Integer::add_square(int64_t a) {
  if (a == 0) return;
  const uint64_t m = magnitude(a);
  if (m < (uint64_t{1} << 32)) {
    if (sign_ != 0) {
      subtract_word_at(m * m, 0);
      normalise();
    } else {
      add_word_at(m * m, 0);
    }
    return;
  }
  Multi_Word_Integer& product = scratch().product;
  product.set_magnitude(m, false);
  product.multiply(product);
  add_signed(product);
}

void Multi_Word_Integer::add_square_product(int64_t a, uint64_t b) {
  if (a == 0 || b == 0) return;
  if (b == 1) {
    add_square(a);
    return;
  }
  const uint64_t m = magnitude(a);
  if (UINT64_MAX / m / m >= b) {
    const uint64_t p = b * m * m;
    if (sign_ != 0) {
      subtract_word_at(p, 0);
      normalise();
    } else {
      add_word_at(p, 0);
    }
    return;
  }
  Multi_Word_Integer& product = scratch().product;
  product.set_magnitude(m, false);
  product.multiply(product);
  product.multiply_word(static_cast<int64_t>(b));
  add_signed(product);
}

bool Multi_Word_Integer::fits_int64() const {
  if (words_.empty()) return true;
  for (std::size_t i = 1; i < words_.size(); ++i) {
    if (words_[i] != 0) return false;
  }
  return words_[0] < (uint64_t{1} << 63);
}

int64_t Multi_Word_Integer::to_int64() const {
  const uint64_t low = words_.empty() ? 0 : words_[0];
  return sign_ != 0 ? static_cast<int64_t>(0 - low) : static_cast<int64_t>(low);
}

double Multi_Word_Integer::to_double() const {
  // Top zero words, if any, add nothing.
  double r = 0.0;
  for (std::size_t i = words_.size(); i-- > 0;) r = r * 18446744073709551616.0 + static_cast<double>(words_[i]);
  return sign_ != 0 && r != 0.0 ? -r : r;
}

// The state-file section of a multi-word value: its sign, its word count and its words.
void write_state_multi_word(std::ostream& out, const Multi_Word_Integer& value) {
  write_state_logical(out, value.sign() != 0);
  write_state_unsigned(out, value.words().size());
  for (uint64_t word : value.words()) write_state_unsigned(out, word);
}

void read_state_multi_word(std::istream& in, Multi_Word_Integer& value) {
  bool negative = false;
  read_state_logical(in, negative);
  uint64_t count = 0;
  read_state_unsigned(in, count);
  std::vector<uint64_t> words;  // grows word by word: a huge count fails when the lines run out
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t word = 0;
    read_state_unsigned(in, word);
    words.push_back(word);
  }
  value.assign_state(negative, std::move(words));
}
