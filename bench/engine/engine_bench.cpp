// Per-frame cost of the engine's hooks and routines against plain virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"
#include "virtual_baseline.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Counter : public platform::Behaviour {
 public:
  void Update() override { ++ticks; }
  long ticks = 0;
};

void BM_BehaviourUpdate(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.CreateGameObject("Counter")->AddComponent<Counter>();
  // Left untimed, so the first-frame work of 10000 components stays out of the measured frames.
  engine.Frame(kFrame);  // Start them all
  for (auto _ : state) engine.Frame(kFrame);
  // One item is one Update, so 10000 items per frame give a rate that compares with the baseline's
  // Tick.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BehaviourUpdate)->Arg(10000);

void BM_VirtualCallBaseline(benchmark::State& state) {
  std::vector<std::unique_ptr<bench::Ticker>> tickers;
  for (int i = 0; i < state.range(0); ++i) tickers.push_back(bench::MakeTicker());
  for (auto _ : state) {
    for (auto& ticker : tickers) ticker->Tick();
    // Makes the compiler treat the tick counts as observed each round, so it cannot merge or drop
    // the stores.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualCallBaseline)->Arg(10000);

// Has no end of its own: each resume adds one step and suspends again. The coroutine holds a
// reference, so the counter must outlive every resume.
platform::Routine WaitForever(long& steps) {
  for (;;) {
    ++steps;
    co_await platform::NextFrame{};
  }
}

void BM_RoutineResume(benchmark::State& state) {
  platform::Engine engine;
  long steps = 0;
  auto* owner = engine.CreateGameObject("Owner")->AddComponent<platform::Behaviour>();
  for (int i = 0; i < state.range(0); ++i) owner->StartRoutine(WaitForever(steps));
  engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
  benchmark::DoNotOptimize(steps);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

}  // namespace
