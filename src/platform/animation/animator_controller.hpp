#pragma once

// What an animator can play: layers of named states. A state plays one clip, or blends clips
// by a float parameter (a one-dimensional blend, as the driver's arms follow "Steer"); when a
// clip that does not loop ends, the state may cross-fade to another by itself ("sit" back to
// "idle"). Layers above the first override it with their weight.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.hpp"

namespace platform {

struct BlendPoint {
  float threshold = 0.0f;
  std::shared_ptr<const AnimationClip> clip;
};

struct AnimatorState {
  std::string name;
  /// The clip (ignored when blend points are given).
  std::shared_ptr<const AnimationClip> clip;
  /// A blend by `parameter` between these clips, ordered by threshold.
  std::string parameter;
  std::vector<BlendPoint> blend;
  float speed = 1.0f;
  /// Fraction 0..1 of the clip the state starts at.
  float cycleOffset = 0.0f;
  /// When the clip ends (not looping): cross-fade to this state over exitFade seconds.
  std::string exitTo;
  float exitFade = 0.25f;

  /// Length of one cycle in seconds (the longest blended clip's for blends; 0 for no clip).
  float Length() const;
  /// Whether it loops (its clip, or the first blended clip, loops).
  bool Loops() const;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  std::vector<AnimatorState> states;
  /// The state it starts in (the first state when empty).
  std::string defaultState;

  /// A state by name, or nullptr.
  const AnimatorState* Find(std::string_view state) const;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorLayer> layers;

  /// Adds a layer and returns it for filling in.
  AnimatorLayer& AddLayer(std::string layerName, float weight = 1.0f);
  /// Adds a state that plays one clip to a layer (the layer is made if missing).
  AnimatorState& AddState(std::size_t layer, std::string stateName, std::shared_ptr<const AnimationClip> clip);
};

}  // namespace platform
