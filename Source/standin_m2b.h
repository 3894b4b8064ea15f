// stand-in: replaced when the owning module lands
// The multi-word state-section writer and reader, built on the state-file value encodings that
// the other modules' stand-ins already provide, with the names and signatures of their owner.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "multi_word.h"
#include "standin_m3a.h"  // write_state_unsigned, read_state_unsigned
#include "standin_m3b.h"  // write_state_logical, read_state_logical

// stand-in: replaced when the owning module lands
inline void write_state_multi_word(std::ostream& out, const Multi_Word_Integer& value) {
  write_state_logical(out, value.sign() != 0);
  write_state_unsigned(out, value.words().size());
  for (uint64_t word : value.words()) write_state_unsigned(out, word);
}

// stand-in: replaced when the owning module lands
inline void read_state_multi_word(std::istream& in, Multi_Word_Integer& value) {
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
