/*
 * Links three sliders to the wheel tilt and body height of the object tagged "Player".
 * TakeStandVehicle finds that object, its VehicleCamber and the stored values, and sets the
 * sliders; after that the sliders are the source, and Update poses the vehicle from them.
 * SaveCamber alone writes to the preferences, so a change of vehicle drops unsaved settings.
 */
#include "garage/camber_manager.hpp"

#include "controls/snd_player.hpp"
#include "drive/profile_keys.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

// A missing slider counts as 0, so posing and saving go on without it.
float ValueOf(const platform::Ref<platform::ui::Slider>& slider) {
  const platform::ui::Slider* s = slider.get();
  return s ? s->value() : 0.0f;
}

void SetSlider(const platform::Ref<platform::ui::Slider>& slider, float value) {
  if (platform::ui::Slider* s = slider.get()) s->SetValue(value);
}

}  // namespace

void CamberManager::OnEnable() { TakeStandVehicle(); }

void CamberManager::TakeStandVehicle() {
  // The number comes first because the preference keys below are built from it.
  if (const MenuManager* menu = menuManager.get()) carID = menu->ID;
  player = engine().FindWithTag("Player");
  vehicleCamber = player ? player->GetComponent<VehicleCamber>() : nullptr;
  if (const VehicleCamber* camber = vehicleCamber.get()) {
    AirSus = camber->AirSus;
    WheelFL = camber->WheelFL;
    WheelFR = camber->WheelFR;
    WheelRL = camber->WheelRL;
    WheelRR = camber->WheelRR;
  }
  const float fl = PlayerPrefs::GetFloat(ProfileKeys::OfVehicle("CamberFL", carID), 0.0f);
  const float fr = PlayerPrefs::GetFloat(ProfileKeys::OfVehicle("CamberFR", carID), 0.0f);
  const float rl = PlayerPrefs::GetFloat(ProfileKeys::OfVehicle("CamberRL", carID), 0.0f);
  const float rr = PlayerPrefs::GetFloat(ProfileKeys::OfVehicle("CamberRR", carID), 0.0f);
  const float air = PlayerPrefs::GetFloat(ProfileKeys::OfVehicle("AirSus", carID), 0.0f);
  SetSlider(airSusSlider, air);
  // Only the left wheels' values go to the sliders, since the right wheels are stored as their
  // negatives.
  SetSlider(frontChamberSlider, fl);
  SetSlider(rearChamberSlider, rl);
  // This pose uses the four stored tilts as they are; the next Update replaces them with mirrored
  // slider values.
  if (VehicleCamber* camber = vehicleCamber.get()) camber->Pose(fl, fr, rl, rr, ValueOf(airSusSlider));
}

// Taking a new vehicle reloads the sliders, so it must happen before they are read for the pose.
// While no tagged object exists, the search repeats on each call.
void CamberManager::Update() {
  // The stand's vehicle is made anew on browsing: the nodes of the old one read as nothing.
  if (!player || player.get() != engine().FindWithTag("Player")) TakeStandVehicle();
  const float front = ValueOf(frontChamberSlider);
  const float rear = ValueOf(rearChamberSlider);
  // A front slider at 5 tilts the left wheel by 5 and the right by -5.
  if (VehicleCamber* camber = vehicleCamber.get()) camber->Pose(front, -front, rear, -rear, ValueOf(airSusSlider));
}

void CamberManager::SaveCamber() {
  const float front = ValueOf(frontChamberSlider);
  const float rear = ValueOf(rearChamberSlider);
  PlayerPrefs::SetFloat(ProfileKeys::OfVehicle("CamberFL", carID), front);
  PlayerPrefs::SetFloat(ProfileKeys::OfVehicle("CamberFR", carID), -front);
  PlayerPrefs::SetFloat(ProfileKeys::OfVehicle("CamberRL", carID), rear);
  PlayerPrefs::SetFloat(ProfileKeys::OfVehicle("CamberRR", carID), -rear);
  PlayerPrefs::SetFloat(ProfileKeys::OfVehicle("AirSus", carID), ValueOf(airSusSlider));
  SndPlayer::playClick();
}

}  // namespace game
