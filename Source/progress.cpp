// The progress display.
#include "progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "integer_arithmetic.h"
#include "options.h"
#include "output_streams.h"

namespace {

struct Progress_State {
  std::int64_t step_counter = 0;  // digits written in the current display; 1 once one has ended
  std::int64_t total = 0;         // evaluations of the run
  std::int64_t steps = 0;         // steps of the -progress display; 0 without one
  std::int64_t done = 0;          // evaluations finished so far
  std::int64_t next_threshold = 0;
  std::int64_t step_index = 0;    // the k of the next threshold
  bool active = false;
};

Progress_State state;

// No further digit is due once the last step is shown.
constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

void write_digit() {
  ++state.step_counter;
  const std::uint64_t width = std::max<std::uint64_t>(Parameters::wrap_width, 1);
  if (static_cast<std::uint64_t>(state.step_counter) % width == 0) write_console_char('\n');
  write_console_char(static_cast<char>('0' + state.step_counter % 10));
}

}  // namespace

void print_progress_report(std::uint64_t steps) {
  if (state.step_counter != 0) {
    state.step_counter = 0;
  } else {
    end_console_line();
  }
  if (steps == 100) {
    write_console_text("Progress report:\n");
  } else if (steps != 0) {
    write_console_text("Progress report / " + std::to_string(steps) + ":\n");
  }
  write_console_char('0');
}

void progress_step() { write_digit(); }

void end_progress_report() {
  const std::uint64_t width = std::max<std::uint64_t>(Parameters::wrap_width, 1);
  if (static_cast<std::uint64_t>(state.step_counter) % width != 0) write_console_char('\n');
  end_console_line();
  state.step_counter = 1;
}

std::int64_t start_progress(std::int64_t total) {
  state.total = total;
  state.done = 0;
  state.steps = 0;
  state.step_index = 0;
  state.active = false;
  if (Parameters::progress_steps == 0 || total < 1) return 0;
  state.steps = static_cast<std::int64_t>(std::min<std::uint64_t>(Parameters::progress_steps, static_cast<std::uint64_t>(total)));
  state.next_threshold = divide_rounded(total, state.steps);
  state.step_index = 1;
  state.active = true;
  return state.next_threshold;
}

void advance_progress(std::int64_t finished) {
  state.done += finished;
  if (state.steps == 0 || state.done < state.next_threshold) return;
  do {
    write_digit();
    if (state.total <= state.next_threshold) {
      state.next_threshold = never;
      return;
    }
    const std::int64_t k = state.step_index++;
    state.next_threshold = multiply_divide_rounded(state.total, k + 1, state.steps);
  } while (state.next_threshold <= state.done);
}

bool progress_active() { return state.active; }

std::int64_t current_evaluation_count() { return state.done; }

void reset_progress() { state = Progress_State{}; }
