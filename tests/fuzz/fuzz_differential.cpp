// Fuzz target: optimisation never changes a result.
//
// Input: an integer expression text (inputs holding a NUL byte or a slash, starting with "-" or
// asking for huge lists, see has_number_between, are skipped). It runs as a whole exact-mode
// program run twice, optimised and with -nooptimise, when it has at most 256 outcomes; the
// values, errors, void results and finishes must come with the same probabilities, and neither
// run may give a value outside its root's bounds, fail from a root that may not fail, or have
// weights that do not add up (tests/unit/differential_run.h). A difference is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "differential_run.h"
#include "fuzz_support.h"

namespace {

constexpr std::int64_t exact_outcome_limit = 256;

// A difference stops the fuzzer, unless TAVREL_FUZZ_FINDINGS names a file: then it is appended
// there and the fuzzer goes on, so that a time-boxed run lists every difference it meets (a
// crash or a sanitizer report still stops it).
void report_difference(const std::string& text) {
  const char* findings = std::getenv("TAVREL_FUZZ_FINDINGS");
  if (findings == nullptr || *findings == '\0') report_finding(text);
  if (std::FILE* file = std::fopen(findings, "a")) {
    std::fprintf(file, "%s\n\n", text.c_str());
    std::fclose(file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  make_fuzz_directory("differential", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The text is the expression argument: one starting with "-" would be read as an option.
  if (text.empty() || text[0] == '-' || text.find('\0') != std::string::npos || !safe_file_text(text) ||
      has_number_between(text, ALLOCATION_SIZE_LOW, ALLOCATION_SIZE_HIGH))
    return 0;
  const Fuzz_Directory_Scope directory;
  const Differential_Result result = compare_optimised_runs(text, exact_outcome_limit);
  if (!result.mismatch.empty()) report_difference("optimised and -nooptimise runs of \"" + text + "\" differ:\n" + result.mismatch);
  return 0;
}
