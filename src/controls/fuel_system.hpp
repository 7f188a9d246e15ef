#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

class Blinker;

/// The player vehicle's tank, one in the drive scene: drains with the engine speed, shows the
/// level as three digits, warns below 25 units (a sound, a red pump icon, a blinking level),
/// offers a refill at 140 and again at 20 units and, once the tank is dry, holds the vehicle
/// still under the fuel-empty panel. Unlimited fuel (an ad's reward) keeps it full for the rest
/// of the drive.
class FuelSystem : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  /// The object tagged "Player", and its vehicle audio (engine speed): looked up when first
  /// needed, and again while there is none, since the drive controller makes the vehicle after
  /// the scene's components were created.
  Ref<platform::GameObject> player;
  Ref<platform::VehicleAudio> vehicleAudio;
  Ref<platform::GameObject> PanelKontrol;
  Ref<platform::GameObject> PanelFuelEmpty;
  Ref<platform::GameObject> PanelFuelLimit;
  Ref<platform::GameObject> PanelFuelUnlimited;
  /// The two displays of the level; `fuelTxt`'s object (or its parent) carries a Blinker.
  Ref<platform::ui::Text> fuelTxt;
  Ref<platform::ui::Text> fuelSisa;
  /// The pump icon, red while the fuel is low.
  Ref<platform::ui::Image> fuelIcon;
  /// The level display group (hidden with unlimited fuel) and the icon shown instead.
  Ref<platform::GameObject> fuelText;
  Ref<platform::GameObject> fuelUnlimitedIcon;
  Ref<platform::GameObject> ButtonFuelUnlimited;
  /// Fuel in the tank and the tank's size, in units.
  float current = 150.0f;
  float kapasitas = 150.0f;
  /// The last absolute doubled engine speed.
  float currentRPM = 0.0f;
  /// The first (at 140) and the second (at 20) refill offer were shown.
  bool adsSatu = false;
  bool adsDua = false;
  bool unlimited = false;
  /// The low-fuel warning sound (its own object's source when not set).
  Ref<platform::AudioSource> audioSource;
  /// The low-fuel warning is on.
  bool notification = false;
  /// Units burnt this drive.
  float used = 0.0f;

  /// Level at or below which the warning is on, and the two levels of the refill offers.
  static constexpr float kLowLevel = 25.0f;
  static constexpr float kFirstOfferLevel = 140.0f;
  static constexpr float kSecondOfferLevel = 20.0f;

  /// Units per second burnt at a doubled engine speed `r` (2 × rpm): 0.07 below 2000, 0.15
  /// between 2000 and 4000, 0.4 above; nothing at rest or at exactly 2000 or 4000.
  static float ConsumptionPerSecond(float r);
  /// The level as the gauge shows it: rounded, at least three digits ("007", "150").
  static std::string Format(float level);

  /// Fills the tank (it does not end the empty state: the panels stay as they are).
  void resetFuel();
  /// Unlimited fuel for the rest of the drive: full tank, controls back, empty panel gone.
  void freeUnlimitedFuel();
  /// Opens and closes the unlimited-fuel offer.
  void TombolFuelUnlimited();
  void TombolCancelFuelUnlimited();

  void Awake() override;
  void Update() override;

 private:
  void FindPlayer();
  void Warn(bool on);
  Blinker* blinker() const;
};

}  // namespace game
