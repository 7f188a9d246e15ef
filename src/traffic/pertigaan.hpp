#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// A three-way junction signal: a fixed 36-second cycle that gives 10 seconds of green to each
/// approach in turn (1, 2, 3) with 3 seconds of red everywhere between them, the third running
/// straight into the first. Lamps as at a four-way junction (`Perempatan`).
class Pertigaan : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Merah1;
  platform::Ref<platform::GameObject> Hijau1;
  platform::Ref<platform::GameObject> Merah2;
  platform::Ref<platform::GameObject> Hijau2;
  platform::Ref<platform::GameObject> Merah3;
  platform::Ref<platform::GameObject> Hijau3;
  /// Seconds since the cycle began.
  float timer = 0.0f;

  /// Length of one cycle; at or past it the timer starts again from exactly 0.
  static constexpr float kCycle = 36.0f;
  /// The approach that is green at a time of the cycle (1 to 3), 0 in an all-red gap.
  static int GreenAt(float t);

  void Update() override;
};

}  // namespace game
