#include "ambient/lampu_jalan.hpp"

#include "ambient/day_night_cycle.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace game {

bool LampuJalan::LitAt(float p) const {
  // Hours that wrap past midnight (on in the evening, off in the morning) or lie within one day.
  return onAt > offAt ? (p >= onAt || p < offAt) : (p >= onAt && p < offAt);
}

void LampuJalan::Start() {
  const DayNightCycle* cycle = DayNightCycle::instance();
  Show(cycle && LitAt(cycle->getTimePercentage()));
}

void LampuJalan::Update() {
  const DayNightCycle* cycle = DayNightCycle::instance();
  const bool on = cycle && LitAt(cycle->getTimePercentage());
  if (on != lit_) Show(on);
}

void LampuJalan::Show(bool on) {
  lit_ = on;
  if (heads && (on ? lampOn : lampOff)) heads->SetSharedMaterial(on ? lampOn : lampOff);
  for (const auto& light : lights) {
    if (light) light->SetEnabled(on);
  }
}

}  // namespace game
