#include "traffic/pertigaan.hpp"

#include <array>

#include "platform/engine/engine.hpp"
#include "traffic/signal_lamps.hpp"

namespace game {

int Pertigaan::GreenAt(float t) { return SignalGreenAt(t, 3, 10.0f, 3.0f); }

void Pertigaan::Update() {
  timer += engine().time().deltaTime;
  // The overshoot is dropped, and the lamps stay as they were for this frame.
  if (timer >= kCycle) {
    timer = 0.0f;
    return;
  }
  const std::array<SignalApproach, 3> approaches{{{&Merah1, &Hijau1}, {&Merah2, &Hijau2}, {&Merah3, &Hijau3}}};
  ShowSignalPhase(approaches, GreenAt(timer));
}

}  // namespace game
