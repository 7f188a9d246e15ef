#pragma once

#include <span>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// The red and the green object of one approach of a junction signal.
struct SignalApproach {
  platform::Ref<platform::GameObject>* merah;
  platform::Ref<platform::GameObject>* hijau;
};

/// Writes every approach's lamps: approach `green` (1-based) green, the others red; 0 shows red
/// everywhere. Approach by approach, the green object before the red one; a missing object is
/// skipped.
inline void ShowSignalPhase(std::span<const SignalApproach> approaches, int green) {
  int k = 0;
  for (const SignalApproach& approach : approaches) {
    const bool go = ++k == green;
    if (platform::GameObject* lamp = approach.hijau->get()) lamp->SetActive(go);
    if (platform::GameObject* lamp = approach.merah->get()) lamp->SetActive(!go);
  }
}

/// The approach given green at time `t` of a cycle of green phases `green` seconds long, each
/// followed by an all-red gap of `gap` seconds except the last, for `approaches` approaches
/// (0 in a gap). The cycle lasts approaches × green + (approaches − 1) × gap.
constexpr int SignalGreenAt(float t, int approaches, float green, float gap) {
  for (int k = 0; k < approaches; ++k) {
    const float start = static_cast<float>(k) * (green + gap);
    if (t >= start && t < start + green) return k + 1;
  }
  return 0;
}

}  // namespace game
