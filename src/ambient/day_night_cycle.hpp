#pragma once

#include <optional>

#include "platform/animation/animation_curve.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"

namespace game {

/// The game's fast clock, on the sun pivot (whose first child carries the sun light): 30 steps
/// an hour, one every `secondsToGameMinute` of game time. Each step turns the sun and sets the
/// sun's intensity, the ambient colour and intensity, the sky's "_Exposure", the cloud layer's
/// "_Density" and the haze from the authored curves of the day fraction.
class DayNightCycle : public platform::Behaviour {
 public:
  int hour = 16;
  int minute = 1;
  float secondsToGameMinute = 5.0f;
  float maxSunExposure = 1.0f;
  float maxSkyExposure = 1.0f;
  float maxShadowsExposure = 1.0f;
  platform::AnimationCurve skyExposure;
  platform::AnimationCurve shadowsExposure;
  platform::AnimationCurve sunExposure;
  platform::Color dayAmbientLight{0.44f, 0.47f, 0.54f, 1.0f};
  platform::Color nightAmbientLight{0.03f, 0.04f, 0.08f, 1.0f};
  /// The haze follows the sky: blended from night to day by the ambient factor.
  platform::Color dayFogColor{0.78f, 0.85f, 0.93f, 1.0f};
  platform::Color nightFogColor{0.02f, 0.03f, 0.06f, 1.0f};
  platform::Ref<platform::GameObject> Cloud;

  float nextMinute = 0.0f;
  float timeToRot = 0.0f;
  platform::Vec3 _sunRot{0.0f};
  bool _usingSkyboxColors = false;

  /// The active cycle (the last one created that still lives), or nullptr.
  static DayNightCycle* instance();
  static DayNightCycle* getInstance() { return instance(); }
  static DayNightCycle* getDNCycle() { return instance(); }
  /// The active cycle's hour and clock step as stored (0 with none).
  static int getHour();
  static int getMinute();
  /// The day fraction: (minute / 30 + hour) / 24.
  float getTimePercentage() const;
  /// Moves the active cycle's clock on by `minutes` (60 to the hour); negative values are refused.
  static void addTime(int minutes);
  /// Sets the active cycle's clock (hours 0..24, minutes 0..60); other values are refused.
  static void setTime(int hours, int minutes);
  /// Rolls clock steps above 30 into hours and hours above 23 round the day.
  void Normalize();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Aims the sun and sets the lights, sky, clouds and haze for the clock as it stands.
  void ApplyClock();

  static platform::Ref<DayNightCycle> _instance;
  std::optional<float> found_exposure_;
};

}  // namespace game
