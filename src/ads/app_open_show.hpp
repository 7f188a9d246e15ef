#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"

namespace game {

/// The app-open ad of a launch, on an object that outlives scene changes. At creation it asks
/// for an app-open ad; five seconds into the first menu it shows the ad over the splash image,
/// from the second launch on ("IsFirst") and only while the splash (which goes with the first
/// menu) is still there, then fades the splash away. The object lives for the process, so the
/// ad shows at most once per launch; a copy made when the menu is loaded again asks for an ad
/// and goes at once.
class AppOpenShow : public platform::Behaviour {
 public:
  /// Seconds before the ad, then before the fade.
  static constexpr float kAdDelaySeconds = 5.0f;
  static constexpr float kFadeDelaySeconds = 0.2f;

  bool firstOpen = true;
  /// The splash image of the first menu, faded away after the ad.
  platform::Ref<platform::ui::Image> SplashScreen;
  /// The group over the splash's logo, faded with the image (optional).
  platform::Ref<platform::ui::CanvasGroup> splashGroup;
  /// The surviving object of the process.
  static inline platform::Ref<AppOpenShow> instance;

  void Awake() override;
  void Start() override;
  /// Waits, shows the app-open ad when due, and fades the splash out at `speed` alpha per second.
  platform::Routine ScreenFadeOut(float speed);
};

/// The splash's logo: grows (or shrinks) towards `targetScale` at `transitionSpeed` per second.
class SplashScreen : public platform::Behaviour {
 public:
  platform::Vec3 targetScale{1.0f};
  float transitionSpeed = 1.0f;

  void Update() override;
};

}  // namespace game
