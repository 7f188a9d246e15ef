/*
 * Supplies the heap object behind the Ticker interface, which counts its own calls.
 */
#include "virtual_baseline.hpp"

namespace bench {
namespace {

struct CountingTicker final : Ticker {
  void Tick() override { ++ticks; }
  long ticks = 0;
};

}  // namespace

std::unique_ptr<Ticker> MakeTicker() { return std::make_unique<CountingTicker>(); }

}  // namespace bench
