// Whole runs of built-ins over dice in both modes: sum(tail3(sort(4d6))), the sum of the highest
// three of four dice, median_high(5d6) and count_mode(5d6). Each is the program's own run
// (command line, compile step, evaluation loop, report) with its report captured, first a
// simulation of a million evaluations, then an exact run that walks every ordered roll. The
// report gives the time of each run, the time per evaluation and the lines of the captured report
// that show the result; the exit status is 1 when a result is wrong. A run leaves run-wide state
// behind, so each run is a process of its own: without an argument the benchmark starts itself
// with "simulation" and "exact" and the number of each expression.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "output_streams.h"
#include "run.h"

namespace {

struct Bench_Case {
  const char* expression;
  const char* mean;       // in the simulation's mean
  int outcomes;           // of the exact run
  const char* line;       // starts the exact report's line that is checked
  const char* fraction;   // in that line
};

constexpr Bench_Case CASES[] = {
    {"sum(tail3(sort(4d6)))", "12.2", 1296, "18    -", "7/432"},
    {"median_high(5d6)", "3.5", 7776, "6    -", "23/648"},
    {"count_mode(5d6)", "2.14", 7776, "5    -", "1/1296"},
};

struct Timed_Run {
  int status = 0;
  std::string report;
  double seconds = 0;
};

Timed_Run run(std::initializer_list<const char*> arguments) {
  std::ostringstream console;
  std::ostringstream error;
  std::istringstream input;
  reset_output_streams(console, error, input);
  const std::vector<const char*> argv(arguments);
  const auto start = std::chrono::steady_clock::now();
  Timed_Run result;
  result.status = run_program(static_cast<int>(argv.size()), argv.data());
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  reset_output_streams();
  result.report = console.str() + error.str();
  return result;
}

std::string line_with(const std::string& report, const std::string& text) {
  const size_t at = report.find(text);
  if (at == std::string::npos) return "(missing: " + text + ")";
  const size_t begin = report.rfind('\n', at) + 1;
  return report.substr(begin, report.find('\n', at) - begin);
}

int simulate(const Bench_Case& c) {
  const int evaluations = 1000000;
  const Timed_Run simulation = run({"tavrel", "-statistics", c.expression, "1000000"});
  const std::string mean = line_with(simulation.report, "Mean");
  std::printf("simulation %-24s %8d evaluations %9.4f s %8.1f ns each   %s\n", c.expression, evaluations,
              simulation.seconds, simulation.seconds * 1e9 / evaluations, mean.c_str());
  const bool ok = simulation.status == 0 && mean.find(c.mean) != std::string::npos;
  if (!ok) std::printf("UNEXPECTED RESULT\n%s\n", simulation.report.c_str());
  return ok ? 0 : 1;
}

int enumerate(const Bench_Case& c) {
  const Timed_Run exact = run({"tavrel", "-exact", "-histogram", c.expression});
  const std::string top = line_with(exact.report, c.line);
  std::printf("exact      %-24s %8d outcomes    %9.4f s %8.1f ns each   %s\n", c.expression, c.outcomes,
              exact.seconds, exact.seconds * 1e9 / c.outcomes, top.c_str());
  const bool ok = exact.status == 0 && top.find(c.fraction) != std::string::npos;
  if (!ok) std::printf("UNEXPECTED RESULT\n%s\n", exact.report.c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const size_t count = sizeof(CASES) / sizeof(CASES[0]);
  const size_t which = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
  if (which < count && mode == "simulation") return simulate(CASES[which]);
  if (which < count && mode == "exact") return enumerate(CASES[which]);
  std::fflush(stdout);
  const std::string self = std::string("'") + argv[0] + "'";
  int failures = 0;
  for (size_t k = 0; k < count; ++k)
    for (const char* run_mode : {" simulation ", " exact "})
      failures += std::system((self + run_mode + std::to_string(k)).c_str()) == 0 ? 0 : 1;
  return failures == 0 ? 0 : 1;
}
