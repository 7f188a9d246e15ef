#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"
#include "platform/math/vector.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"

namespace platform {
class AudioSource;
}

namespace game {

/// A winch on the player's vehicle. A press on the world (not on a control) that hits an
/// object tagged "Spion" hooks the cable there; then, every physics step, the cable is drawn
/// from the anchor to the winch, "Fire1" held winds it in (pulling the vehicle toward the
/// anchor), the cable otherwise holds its length, "Fire2" held pays it out, and a "Jump"
/// press lets it go. Presses are read once per frame, never per physics step, so a frame
/// with no step or with several counts each press exactly once.
class winchScript : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// The camera the world is clicked through (that of the object tagged "MainCamera").
  Ref<platform::Camera> currentCamera;
  /// Pull in newtons while winding in; twice that holds the cable's length.
  int winchForce = 10000;
  /// Paying out lengthens the cable by lowerSpeed / 80 per physics step.
  float lowerSpeed = 4.0f;
  /// Where the cable is hooked (none: the winch is idle).
  Ref<platform::Transform> anchor;
  /// The cable, shown while hooked.
  Ref<platform::LineRenderer> lineRenderer;
  /// Cable length.
  float lastDistance = 0.0f;
  /// The body pulled (the vehicle's; found upward from the winch when not set).
  Ref<platform::RigidBody> playerRB;
  /// The motor's sound while winding in or paying out (none: silent).
  std::shared_ptr<const platform::AudioClip> winchClip;

  /// The tag of the objects a cable can be hooked to.
  static constexpr const char* kAnchorTag = "Spion";
  /// Farthest a press reaches into the world, in metres.
  static constexpr float kReach = 200.0f;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  /// Hooks the cable to an anchor (as a press on it does); nullptr lets it go.
  void Hook(platform::Transform* target);
  /// Whether the motor winds in now.
  bool winding() const { return winding_; }

 private:
  void PickAnchor();
  void Release();
  void Motor(bool on);
  void FindParts();

  bool winding_ = false;
  bool paying_out_ = false;
  bool missing_clip_logged_ = false;
  Ref<platform::AudioSource> motor_;
};

}  // namespace game
