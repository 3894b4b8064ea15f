// Fuzz target: the command line, from option recognition to the command-line entry's checks and
// status output, without compiling or evaluating anything.
//
// Input: the arguments, separated by NUL bytes (an empty input is no argument at all). After
// the first byte 0x01 comes the contents of the file "in" of the working directory, which the
// arguments may name as a parameter, expression or state file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_input.h"
#include "fuzz_support.h"
#include "run.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  make_fuzz_directory("command_line", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!safe_file_text(text)) return 0;
  const std::size_t file_start = text.find('\x01');
  const std::string_view argument_text = text.substr(0, file_start);
  std::vector<std::string> arguments;
  if (!argument_text.empty()) arguments = split_input(argument_text, '\0');

  const Fuzz_Directory_Scope directory;
  if (file_start != std::string_view::npos) write_fuzz_file("in", text.substr(file_start + 1));
  reset_program_state();

  std::vector<const char*> argv{"tavrel"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  Command_Line_Summary summary;
  run_protected([&] { process_command_line(summary, static_cast<int>(argv.size() - 1), argv.data()); });
  finish_program_run();
  return 0;
}
