// The banner, the integer size and the date of the run.
#include "banner.h"

#include <cstdint>
#include <limits>
#include <string>

#include "options.h"
#include "output_streams.h"
#include "real_arithmetic.h"
#include "utilities.h"

namespace {

// Writes one text as a block of its own.
void write_block(const std::string& text) {
  end_output_block(true);
  write_output(text);
  end_output_block(true);
}

}  // namespace

void print_banner() {
  using namespace Parameters;
  if (!version && !help && !size && !date && !use) return;
  print_header_once();
  if (version || help) {
    write_block("Tavrel: Investigation of probabilities by analysis and simulation.\nVersion " +
                std::string(program_version) + ". " + std::string(program_release_date) + ".\n");
  }
  if (size) {
    std::string text = "Compiled with integer size " + std::to_string(std::numeric_limits<std::uint64_t>::digits) + " bits";
    if (size_plus) text += " and maximum integer " + std::to_string(std::numeric_limits<std::int64_t>::max());
    write_block(text + ".\n");
  }
  if (date) {
    std::string text = "Program run";
    if (date_plus) text += " at " + time_string(0);
    write_block(text + " on " + date_string(0, rdate) + ".\n");
  }
}
