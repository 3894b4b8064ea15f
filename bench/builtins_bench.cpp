// Whole runs of sum(tail3(sort(4d6))), the sum of the highest three of four dice, in both modes:
// the program's own run (command line, compile step, evaluation loop, report) with its report
// captured, first a simulation of a million evaluations, then an exact run that walks the 1296
// ordered rolls. The report gives the time of each run, the time per evaluation and the lines
// of the captured report that show the result; the exit status is 1 when a result is wrong.
// A run leaves run-wide state behind, so each mode runs in a process of its own: without an
// argument the benchmark starts itself once with "simulation" and once with "exact".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "output_streams.h"
#include "run.h"

namespace {

constexpr const char* EXPRESSION = "sum(tail3(sort(4d6)))";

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

int simulate() {
  const int evaluations = 1000000;
  const Timed_Run simulation = run({"tavrel", "-statistics", EXPRESSION, "1000000"});
  const std::string mean = line_with(simulation.report, "Mean");
  std::printf("simulation %-24s %8d evaluations %9.4f s %8.1f ns each   %s\n", EXPRESSION, evaluations,
              simulation.seconds, simulation.seconds * 1e9 / evaluations, mean.c_str());
  const bool ok = simulation.status == 0 && mean.find("12.2") != std::string::npos;
  if (!ok) std::printf("UNEXPECTED RESULT\n%s\n", simulation.report.c_str());
  return ok ? 0 : 1;
}

int enumerate() {
  const Timed_Run exact = run({"tavrel", "-exact", "-histogram", EXPRESSION});
  const std::string top = line_with(exact.report, "18 -");
  std::printf("exact      %-24s %8d outcomes    %9.4f s %8.1f ns each   %s\n", EXPRESSION, 1296, exact.seconds,
              exact.seconds * 1e9 / 1296, top.c_str());
  const bool ok = exact.status == 0 && top.find("7/432") != std::string::npos;
  if (!ok) std::printf("UNEXPECTED RESULT\n%s\n", exact.report.c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "simulation") return simulate();
  if (mode == "exact") return enumerate();
  std::fflush(stdout);
  const std::string self = std::string("'") + argv[0] + "'";
  const int simulation = std::system((self + " simulation").c_str());
  const int exact = std::system((self + " exact").c_str());
  return simulation == 0 && exact == 0 ? 0 : 1;
}
