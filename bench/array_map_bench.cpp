// The array read as a map: 10^5 distinct keys counted in with queue_map_incr (each key twice,
// in a scattered order, so half the calls insert and half find), then every key looked up with
// queue_map_get. Reports the time per call; the exit status is 1 when a count is wrong.
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "array_store.h"

namespace {

constexpr int64_t KEYS = 100000;

// A scattered order of 0 .. KEYS - 1 (KEYS is coprime to the step).
int64_t key_at(int64_t i) { return (i * 7919) % KEYS; }

template <class Body>
double seconds(Body body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const double incr = seconds([] {
    for (int round = 0; round < 2; ++round)
      for (int64_t i = 0; i < KEYS; ++i) queue_map_incr(key_at(i));
  });
  int64_t wrong = 0;
  const double get = seconds([&] {
    for (int64_t i = 0; i < KEYS; ++i) wrong += queue_map_get(key_at(i)) != 2;
  });
  wrong += queue_map_size(false) != KEYS;
  std::printf("queue_map_incr: %lld calls, %.3f s, %.1f ns a call\n", static_cast<long long>(2 * KEYS), incr,
              incr * 1e9 / (2 * KEYS));
  std::printf("queue_map_get:  %lld calls, %.3f s, %.1f ns a call\n", static_cast<long long>(KEYS), get,
              get * 1e9 / KEYS);
  if (wrong != 0) std::printf("wrong counts: %lld\n", static_cast<long long>(wrong));
  return wrong == 0 ? 0 : 1;
}
