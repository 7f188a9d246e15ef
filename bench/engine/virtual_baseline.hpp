#pragma once

#include <memory>

namespace bench {

/// The reference for per-frame hooks: one virtual call on a heap object. The
/// implementation lives in another file, as a behaviour's Update does, so the
/// compiler makes a real indirect call instead of inlining it.
struct Ticker {
  virtual ~Ticker() = default;
  virtual void Tick() = 0;
};

/// A heap object whose Tick counts its calls.
std::unique_ptr<Ticker> MakeTicker();

}  // namespace bench
