#pragma once

// Plays an AnimatorController on an object every frame: per layer a current state (and, while
// cross-fading, the previous one), float and bool parameters, and "which state is playing".
// An unknown state or parameter name logs one warning and changes nothing.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/animation/animator_controller.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Transform;

struct AnimatorStateInfo {
  std::string name;
  /// Cycles played: 0..1 over the first cycle, above 1 after it (looping states keep counting).
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool IsName(std::string_view state) const { return name == state; }
};

class Animator : public Behaviour {
 public:
  /// Playback speed of every layer.
  float speed = 1.0f;

  /// The controller to play; setting it starts every layer in its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  /// Switches a layer to a state at once, from a fraction of its cycle (NaN: the state's own offset).
  void Play(std::string_view state, int layer = 0, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
  /// Cross-fades a layer to a state over `seconds`, starting at a fraction of its cycle.
  void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Weight 0..1 of a layer above the first.
  void SetLayerWeight(int layer, float weight);

  /// The state a layer plays (the one faded to, during a cross-fade).
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  /// Whether a layer is cross-fading.
  bool IsInTransition(int layer = 0) const;
  /// Whether the named state exists on a layer.
  bool HasState(std::string_view state, int layer = 0) const;

  /// Advances by `seconds` and poses the transforms (Update does it with the frame time).
  void Advance(float seconds);

  void Update() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0.0f;  // seconds into the state
  };
  struct LayerRuntime {
    Playing current;
    Playing previous;
    float fade = 0.0f;      // seconds of the cross-fade
    float fadeTime = 0.0f;  // seconds into it
    float weight = 1.0f;
  };
  struct Channel {
    Transform* target;
    AnimatedProperty property;
    bool operator==(const Channel& o) const = default;
  };
  /// Values by channel, in the order first set. An animator moves a handful of channels, so a
  /// flat list searched in turn is quicker than a tree, and its storage is kept from frame to frame.
  using Pose = std::vector<std::pair<Channel, Vec4>>;
  static const Vec4* Find(const Pose& pose, const Channel& channel);
  /// The channel's value in the pose, added (zero) if it has none yet.
  static Vec4& Slot(Pose& pose, const Channel& channel);

  int StateIndex(int layer, std::string_view state) const;
  void Start(int layer, int state, float normalizedTime, float fade);
  void SamplePlaying(int layer, const Playing& playing, Pose& pose);
  void SampleClip(const AnimationClip& clip, float time, Pose& pose);
  Transform* Resolve(const std::string& path);
  Vec4 CurrentValue(const Channel& channel) const;
  /// The value the channel had before this animator first moved it (what partial weights blend with).
  Vec4 RestValue(const Channel& channel);
  void ApplyPose(const Pose& pose);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerRuntime> layers_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, Ref<GameObject>> paths_;
  Pose rest_;
  // Scratch poses of Advance, kept for their storage.
  Pose pose_;
  Pose layer_pose_;
  Pose before_;
};

}  // namespace platform
