// The showroom: the vehicle on the stand, browsing, buying and choosing it.
#include "controls/car_input.hpp"
#include "controls/snd_player.hpp"
#include "drive/keuangan.hpp"
#include "drive/number_format.hpp"
#include "drive/profile_keys.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

constexpr int kOwned = 3;

// A negative price marks a vehicle the list could not give a price (logged when the list was read).
bool ForSale(int price) { return price >= 0; }

bool Owned(int id) { return PlayerPrefs::GetInt(ProfileKeys::OfVehicle("Car", id)) == kOwned; }

// The vehicle on show is a full drivable template: it settles on its springs on the podium
// but cannot roll or turn, does not listen to the pedals and has no engine running.
void HoldStill(platform::GameObject& vehicle) {
  if (auto* body = vehicle.GetComponent<platform::RigidBody>()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
    body->SetConstraints(platform::kFreezePositionX | platform::kFreezePositionZ | platform::kFreezeRotation);
  }
  if (auto* input = vehicle.GetComponent<CarInput>()) input->SetEnabled(false);
  if (auto* audio = vehicle.GetComponent<platform::VehicleAudio>()) audio->SetEnabled(false);
}

}  // namespace

platform::GameObject* MenuManager::standVehicle() const { return engine().FindWithTag("Player"); }

void MenuManager::ShowStandVehicle() {
  if (ID < 0 || static_cast<std::size_t>(ID) >= vehicles.size() || !vehicles[ID]) return;
  const platform::Transform* stand = RespawnPoint.get();
  const platform::Vec3 position = stand ? stand->position() : platform::Vec3(0.0f);
  const platform::Quat rotation = stand ? stand->rotation() : platform::Quat(1, 0, 0, 0);
  if (platform::GameObject* vehicle = engine().Instantiate(vehicles[ID], position, rotation)) HoldStill(*vehicle);
}

void MenuManager::RefreshShowroom() {
  const bool known = ID >= 0;
  const std::size_t index = static_cast<std::size_t>(ID);
  if (vehicleNameText) vehicleNameText->text = known && index < vehicleNames.size() ? vehicleNames[index] : "";
  const bool owned = Owned(ID);
  // A vehicle already bought has no price to show.
  if (vehiclePriceText) {
    const bool priced = known && index < Values.size();
    if (owned) vehiclePriceText->text = "Owned";
    else if (!priced) vehiclePriceText->text = "";
    else vehiclePriceText->text = ForSale(Values[index]) ? FormatN0(Values[index]) : "Not for sale";
  }
  if (Play) Play->SetActive(owned);
  if (Buy) Buy->SetActive(!owned);
}

void MenuManager::NextCar() {
  if (ID < static_cast<int>(vehicles.size()) - 1) ++ID;
  if (platform::GameObject* shown = standVehicle()) engine().Destroy(shown);
  ShowStandVehicle();
  RefreshShowroom();
  ManagemenLivery();
  SndPlayer::playClick();
}

void MenuManager::PrevCar() {
  if (ID > 0) --ID;
  if (platform::GameObject* shown = standVehicle()) engine().Destroy(shown);
  ShowStandVehicle();
  RefreshShowroom();
  ManagemenLivery();
  SndPlayer::playClick();
}

void MenuManager::SelectCar() {
  PlayerPrefs::SetInt("CarID", ID);
  platform::Log::Info("{}", ID);
  TombolMap();
  SndPlayer::playClick();
}

void MenuManager::BuyCar() {
  Kucing = PlayerPrefs::GetInt("Currency");
  // A vehicle without a usable price is never sold, least of all for nothing.
  const int price = ID >= 0 && static_cast<std::size_t>(ID) < Values.size() ? Values[ID] : -1;
  if (!ForSale(price)) {
    platform::Log::Warning("Vehicle {} is not for sale: the vehicle list gives it no usable price", ID);
  } else if (price > Kucing) {
    GameObject* refusal = counter != 0 ? Shop.get() : warningPanel.get();
    if (refusal) refusal->SetActive(true);
  } else {
    PlayerPrefs::SetInt(ProfileKeys::OfVehicle("Car", ID), kOwned);
    TotalBayar(price);
    if (Play) Play->SetActive(true);
    if (Buy) Buy->SetActive(false);
    if (vehiclePriceText) vehiclePriceText->text = "Owned";
  }
  SndPlayer::playClick();
}

void MenuManager::TotalBayar(int amount) { Keuangan::DeductCurrency(amount); }

}  // namespace game
