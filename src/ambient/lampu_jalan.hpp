#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Light;
class Material;
class MeshRenderer;
}  // namespace platform

namespace game {

/// The street lamps of one city: their heads glow and their lights shine from dusk (`onAt`) to
/// dawn (`offAt`), day fractions of the day-night clock. The lights are detail lamps, so only the
/// graphics levels that draw spot lights let them light the road. Dark without a clock.
class LampuJalan : public platform::Behaviour {
 public:
  float onAt = 0.755f;
  float offAt = 0.265f;
  /// The lamp heads, drawn with `lampOn` or `lampOff`.
  platform::Ref<platform::MeshRenderer> heads;
  std::shared_ptr<platform::Material> lampOn;
  std::shared_ptr<platform::Material> lampOff;
  std::vector<platform::Ref<platform::Light>> lights;

  /// Whether the lamps are lit now.
  bool lit() const { return lit_; }
  /// Whether lamps with these hours are lit at day fraction `p`.
  bool LitAt(float p) const;

  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
  bool lit_ = false;
};

}  // namespace game
