// The state file of a run and the holder of the compiled main expression.
#include "state_file.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "array_store.h"
#include "assertion.h"
#include "expr_base.h"
#include "expr_flags.h"
#include "options.h"
#include "options_state.h"
#include "random_numbers.h"
#include "random_variates.h"
#include "real_array.h"
#include "results_state.h"
#include "state.h"
#include "storage.h"
#include "utilities.h"

// ---- The main expression holder ----

namespace {

bool main_writes_output_ = false;

Property_Word main_flags() { return main_expression() ? main_expression()->flags() : 0; }

}  // namespace

std::unique_ptr<Expression>& main_expression() {
  static std::unique_ptr<Expression> expression;
  return expression;
}

void set_main_expression(std::unique_ptr<Expression> node, bool writes_output) {
  main_expression() = std::move(node);
  main_writes_output_ = writes_output;
}

void clear_main_expression() {
  main_expression().reset();
  main_writes_output_ = false;
}

bool main_expression_silent() { return !main_writes_output_; }

bool main_expression_has_output(bool output_only) {
  return (main_flags() & (output_only ? FLAG_OUTPUT : FLAG_OUTPUT | FLAG_PROGRESS)) != 0;
}

bool main_expression_shows_progress() { return (main_flags() & FLAG_PROGRESS) != 0; }

bool main_expression_reads_input() { return (main_flags() & FLAG_INPUT) != 0; }

bool main_output_removed() {
  if (Parameters::noeval) return false;
  if (!Parameters::exact && Parameters::evaluations_text.empty()) return false;
  if (Parameters::nodebug || !main_writes_output_) return false;
  if (!main_expression()) return true;
  return (main_flags() & (FLAG_OUTPUT | FLAG_PROGRESS)) == 0;
}

// ---- The state file ----

namespace {

constexpr const char* VERSION_LINE = "Tavrel version 2.42";
constexpr int64_t INTEGER_SIZE_MARK = std::numeric_limits<int64_t>::max();
constexpr uint64_t INTEGER_BITS = 64;

}  // namespace

void read_state_header(std::istream& in) {
  std::string line;
  if (std::getline(in, line) && !line.empty() && line.back() == '\r') line.pop_back();
  if (!in || line != VERSION_LINE) throw std::runtime_error(state_file_error_text("Invalid version."));
  int64_t integer = 0;
  uint64_t size = 0;
  read_state_integer(in, integer);
  read_state_unsigned(in, size);
  if (integer != INTEGER_SIZE_MARK || size != INTEGER_BITS)
    throw std::runtime_error(state_file_error_text("Invalid integer size."));
}

void write_state(std::ostream& out) {
  out << VERSION_LINE << '\n';
  write_state_integer(out, INTEGER_SIZE_MARK);
  write_state_unsigned(out, INTEGER_BITS);
  write_options_state(out);
  write_state_flags(out);
  write_constants_state(out);
  write_variables_state(out);
  write_array_state(out);
  write_real_array_state(out);
  write_results_state(out);
  if (Parameters::use_mersenne_) {
    write_mersenne_state(out);
  } else {
    write_lecuyer_state(out);
  }
  write_gaussian_spare(out);
  write_state_expression(out, main_expression());
}

void read_state_sections(std::istream& in) {
  read_options_state(in);
  read_state_flags(in);
  read_constants_state(in);
  read_variables_state(in);
  read_array_state(in);
  read_real_array_state(in);
  read_results_state(in);
  if (Parameters::use_mersenne_) {
    read_mersenne_state(in);
  } else {
    read_lecuyer_state(in);
  }
  read_gaussian_spare(in);
  std::unique_ptr<Expression> node;
  read_state_expression(in, node);
  // The restored expression is the optimised one: its own output is what its flags still show.
  const bool writes_output = node && (node->flags() & (FLAG_OUTPUT | FLAG_PROGRESS)) != 0;
  set_main_expression(std::move(node), writes_output);
}

void replace_state_file(const std::string& name, const std::string& contents) {
  // The text goes to a file beside the named one, which takes its place only once complete.
  const std::string temporary = name + ".partial";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Unable to open state file " + name);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  out.close();
  std::error_code error;
  if (out.fail()) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("Unable to write state file " + name);
  }
  std::filesystem::rename(temporary, name, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("Unable to write state file " + name);
  }
}

bool write_state_file() {
  if (Parameters::state_file_name.empty()) return false;
  std::ostringstream text;
  write_state(text);
  replace_state_file(Parameters::state_file_name, text.str());
  return true;
}

void read_state_file(const std::string& name) {
  std::ifstream in(name);
  if (!in) throw std::runtime_error("Unable to open state file " + name);
  read_state_file(in);
}

void read_state_file(std::istream& in) {
  read_state_header(in);
  register_all_state_readers();
  ASSERT(verify_state());
  read_state_sections(in);
}
