// Shared set-up of the fuzz targets.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "program_state.h"
#include "run.h"

namespace {

std::filesystem::path start_directory;
std::filesystem::path work_directory;

}  // namespace

void make_fuzz_directory(const char* target, int* argc, char*** argv) {
  start_directory = std::filesystem::current_path();
  work_directory = std::filesystem::temp_directory_path() /
                   ("tavrel_fuzz_" + std::string(target) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(work_directory);
  std::filesystem::create_directories(work_directory);
  // The directory goes when the fuzzer ends normally.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(work_directory, ignored);
  });

  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  const std::string prefix_flag = "-artifact_prefix=";
  bool prefix_given = false;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    if (argument.rfind(prefix_flag, 0) == 0) {
      prefix_given = true;
      const std::string prefix = argument.substr(prefix_flag.size());
      if (prefix.empty() || prefix[0] != '/') argument = prefix_flag + (start_directory / prefix).string();
    }
    arguments.push_back(argument);
  }
  if (!prefix_given) arguments.push_back(prefix_flag + (start_directory / "").string());
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
}

Fuzz_Directory_Scope::Fuzz_Directory_Scope() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(work_directory, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  std::filesystem::current_path(work_directory);
}

Fuzz_Directory_Scope::~Fuzz_Directory_Scope() { std::filesystem::current_path(start_directory); }

void write_fuzz_file(const std::string& name, std::string_view contents) {
  std::ofstream file(work_directory / name, std::ios::binary);
  file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

bool safe_file_text(std::string_view text) {
  return text.find('/') == std::string_view::npos;
}

void finish_program_run() {
  check_final_state();
  close_run_files();
}

void report_finding(const std::string& text) {
  std::fprintf(stderr, "Finding: %s\n", text.c_str());
  std::abort();
}

std::vector<std::string> split_input(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}
