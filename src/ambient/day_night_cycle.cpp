#include "ambient/day_night_cycle.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"

namespace game {

platform::Ref<DayNightCycle> DayNightCycle::_instance;

DayNightCycle* DayNightCycle::instance() { return _instance.get(); }

int DayNightCycle::getHour() { return _instance ? _instance->hour : 0; }

int DayNightCycle::getMinute() { return _instance ? _instance->minute : 0; }

float DayNightCycle::getTimePercentage() const {
  return (static_cast<float>(minute) / 30.0f + static_cast<float>(hour)) / 24.0f;
}

void DayNightCycle::Normalize() {
  if (minute > 30) {
    hour += (minute - 31) / 30 + 1;
    minute = (minute - 31) % 30 + 1;
  }
  if (hour > 23) hour = (hour - 24) % 24;
}

void DayNightCycle::addTime(int minutes) {
  if (minutes < 0) {
    platform::Log::Warning("Cannot add a negative amout of minutes. If you want to set an earlier time use setTime()");
    return;
  }
  DayNightCycle* cycle = instance();
  if (!cycle) return;
  cycle->hour += minutes / 60;
  cycle->minute += minutes % 60;
  cycle->Normalize();
}

void DayNightCycle::setTime(int hours, int minutes) {
  if (minutes < 0 || minutes > 60 || hours < 0 || hours > 24) {
    platform::Log::Warning("Wrong time input. hours must be between 0 and 24, minutes must be be between 0 and 60.");
    return;
  }
  DayNightCycle* cycle = instance();
  if (!cycle) return;
  cycle->hour = hours;
  cycle->minute = minutes;
  cycle->Normalize();
}

void DayNightCycle::Awake() { _instance = this; }

void DayNightCycle::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
  // The sky material is shared with the scenes after this one: leave it as it was found.
  platform::RenderSettings& settings = platform::RenderWorld::Of(engine()).settings;
  if (settings.skybox && found_exposure_) settings.skybox->SetFloat("_Exposure", *found_exposure_);
}

void DayNightCycle::Start() {
  // The first step is due one step after the clock starts: a drive begun late in the running
  // time must not race through every step it "missed" since the engine started.
  nextMinute = static_cast<float>(engine().time().time) + secondsToGameMinute;
  ApplyClock();
  // The first look is the clock's own, not an ease from wherever the pivot was built.
  transform().SetLocalRotation(platform::math::Euler(_sunRot));
}

void DayNightCycle::Update() {
  const float ease = std::clamp(engine().time().deltaTime * 10.0f, 0.0f, 1.0f);
  transform().SetLocalRotation(platform::math::Lerp(transform().localRotation(), platform::math::Euler(_sunRot), ease));
  if (static_cast<float>(engine().time().time) <= nextMinute) return;
  ++minute;
  Normalize();
  nextMinute += secondsToGameMinute;
  ApplyClock();
}

void DayNightCycle::ApplyClock() {
  platform::RenderSettings& settings = platform::RenderWorld::Of(engine()).settings;
  if (settings.skybox && !found_exposure_) {
    found_exposure_ = settings.skybox->HasProperty("_Exposure") ? settings.skybox->GetFloat("_Exposure") : 1.0f;
  }
  _usingSkyboxColors = settings.ambientMode == platform::AmbientMode::Skybox;
  timeToRot = 180.0f - 15.0f * static_cast<float>(hour) - 0.25f * static_cast<float>(minute);
  const platform::Vec3 euler = platform::math::EulerAngles(transform().localRotation());
  _sunRot = platform::Vec3(euler.x, euler.y, timeToRot);

  const float p = getTimePercentage();
  const float sky = skyExposure.Evaluate(p) * maxSkyExposure;
  const float shadows = shadowsExposure.Evaluate(p);
  if (_usingSkyboxColors) settings.ambientIntensity = shadows * maxShadowsExposure;
  else if (settings.skybox) settings.skybox->SetFloat("_Exposure", sky);
  const float night = std::clamp(1.0f - shadows, 0.0f, 1.0f);
  settings.ambientLight = dayAmbientLight + (nightAmbientLight - dayAmbientLight) * night;
  settings.fogColor = dayFogColor + (nightFogColor - dayFogColor) * night;
  if (Cloud) {
    if (auto* renderer = Cloud->GetComponent<platform::MeshRenderer>(); renderer && renderer->sharedMaterial()) {
      renderer->sharedMaterial()->SetFloat("_Density", 3.0f - sky);
    }
  }
  if (transform().childCount() > 0) {
    if (auto* sun = transform().GetChild(0)->gameObject().GetComponent<platform::Light>()) {
      sun->intensity = std::max(0.01f, sunExposure.Evaluate(p) * maxSunExposure);
    }
  }
}

}  // namespace game
