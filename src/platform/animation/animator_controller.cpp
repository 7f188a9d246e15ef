/*
 * Assembles controllers from layers and states, and tells the animator how long a state's cycle is
 * and whether it loops. Blend points, when present, decide both answers in place of the single
 * clip.
 */
#include "platform/animation/animator_controller.hpp"

#include <algorithm>

namespace platform {

float AnimatorState::Length() const {
  if (!blend.empty()) {
    float longest = 0.0f;
    for (const auto& p : blend) {
      if (p.clip) longest = std::max(longest, p.clip->Duration());
    }
    return longest;
  }
  return clip ? clip->Duration() : 0.0f;
}

bool AnimatorState::Loops() const {
  if (!blend.empty()) return blend.front().clip && blend.front().clip->loop;
  return clip && clip->loop;
}

const AnimatorState* AnimatorLayer::Find(std::string_view state) const {
  for (const auto& s : states) {
    if (s.name == state) return &s;
  }
  return nullptr;
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float weight) {
  // The returned reference lasts only until `layers` grows again.
  AnimatorLayer& layer = layers.emplace_back();
  layer.name = std::move(layerName);
  layer.weight = weight;
  return layer;
}

// Missing layers up to the index are added first: index 1 on an empty controller makes "Base
// Layer" and "Layer 1".
AnimatorState& AnimatorController::AddState(std::size_t layer, std::string stateName, std::shared_ptr<const AnimationClip> clip) {
  while (layers.size() <= layer) AddLayer(layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()));
  AnimatorState& state = layers[layer].states.emplace_back();
  state.name = std::move(stateName);
  state.clip = std::move(clip);
  return state;
}

}  // namespace platform
