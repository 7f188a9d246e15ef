/*
 * Keeps the state of a gear selector and a latching handbrake, and shows it through button
 * colours, control groups and warnings. The gear buttons and Shift all end in SelectGear, which
 * also decides whether the park hold is on. Update and HoldVehicle turn the two hold flags into
 * handbrake input for the vehicle, and GasDirection reads the drive direction back from the groups
 * on screen.
 */
#include "controls/transmisi.hpp"

#include "controls/car_input.hpp"
#include "controls/snd_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"

namespace game {
namespace {

void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.get()) o->SetActive(shown);
}

void Paint(const platform::Ref<platform::GameObject>& object, const platform::Color& color) {
  if (platform::GameObject* o = object.get()) {
    if (auto* image = o->GetComponent<platform::ui::Image>()) image->color = color;
  }
}

bool Shown(const platform::Ref<platform::GameObject>& object) {
  const platform::GameObject* o = object.get();
  return o && o->activeSelf();
}

}  // namespace

void Transmisi::Awake() { FindPlayer(); }

// The vehicle may be created after the panel; look again before the first frame.
void Transmisi::Start() {
  if (!player) FindPlayer();
  // Brings the lamp in line with the initial latch state before any button is pressed.
  ShowParkingLamp();
}

// The parking lamp is lit only while what it stands for holds: the latched handbrake.
void Transmisi::ShowParkingLamp() {
  if (platform::ui::Image* lamp = IndParkir.get()) lamp->gameObject().SetActive(isHandbrake);
}

void Transmisi::FindPlayer() {
  platform::GameObject* found = engine().FindWithTag("Player");
  if (!found) return;
  player = found;
  vehicleController = found->GetComponent<platform::VehicleController>();
  // The input adapter reports a vehicle without physics; say it here only when there is none.
  if (!vehicleController && !found->GetComponent<CarInput>()) {
    platform::Log::Error(CarInput::kNoPhysicsLog, found->name());
  }
}

void Transmisi::Update() {
  platform::VehicleController* vehicle = vehicleController.get();
  if (!vehicle) return;
  if (RemStatus) vehicle->SetHandbrakeInput(kParkHold);
  // Comes after the park hold so that the latched handbrake wins: with both set, the input ends at
  // 1 and not 0.8.
  if (isHandbrake) vehicle->SetHandbrakeInput(kHandbrakeHold);
}

void Transmisi::HoldVehicle(platform::VehicleController& vehicle) const {
  // Compares addresses, so a caller may pass any vehicle and only the one found by FindPlayer is
  // held.
  if (vehicleController.get() != &vehicle) return;
  if (RemStatus) vehicle.SetHandbrakeInput(kParkHold);
  if (isHandbrake) vehicle.SetHandbrakeInput(kHandbrakeHold);
}

void Transmisi::SelectGear(Gear gear) {
  selectedGear = gear;
  Paint(persenelengP, gear == Gear::P ? kHighlight : kWhite);
  Paint(persenelengR, gear == Gear::R ? kHighlight : kWhite);
  Paint(persenelengN, gear == Gear::N ? kHighlight : kWhite);
  Paint(persenelengD, gear == Gear::D ? kHighlight : kWhite);
  Show(Maju, gear == Gear::D);
  Show(Mundur, gear == Gear::R);
  Show(Netral, gear == Gear::P || gear == Gear::N);
  SndPlayer::playClick();
  // Leaving P only clears the flag; this class never writes a handbrake input of 0 itself.
  RemStatus = gear == Gear::P;
  if (gear == Gear::R || gear == Gear::D) Show(warningGear, false);
}

void Transmisi::buttonP() { SelectGear(Gear::P); }
void Transmisi::buttonR() { SelectGear(Gear::R); }
void Transmisi::buttonN() { SelectGear(Gear::N); }
void Transmisi::buttonD() { SelectGear(Gear::D); }

void Transmisi::Shift(int direction) {
  // Only the sign of the direction counts, so 5 moves one gear just like 1. From D a step up gives
  // 4, which is rejected without a repaint or a click.
  const int next = static_cast<int>(selectedGear) + (direction > 0 ? 1 : direction < 0 ? -1 : 0);
  if (direction == 0 || next < 0 || next > static_cast<int>(Gear::D)) return;
  SelectGear(static_cast<Gear>(next));
}

// Follows the visible group and not selectedGear, so hiding both groups gives no drive. Maju is
// tested first and wins if both are shown.
float Transmisi::GasDirection() const {
  if (Shown(Maju)) return 1.0f;
  if (Shown(Mundur)) return -1.0f;
  return 0.0f;
}

void Transmisi::tombolHandbrake() {
  isHandbrake = !isHandbrake;
  const platform::Color& color = isHandbrake ? kEngaged : kWhite;
  if (platform::ui::Image* lamp = IndParkir.get()) lamp->color = color;
  ShowParkingLamp();
  Paint(handBrake, color);
  // Releasing removes the warning at once; latching does not raise it, which is left to
  // tombolWarningHandbrake.
  if (!isHandbrake) Show(warningBrake, false);
  SndPlayer::playClick();
}

void Transmisi::tombolWarningHandbrake() {
  if (isHandbrake) {
    Show(warningBrake, true);
    SndPlayer::playBeep();
  } else {
    Show(warningBrake, false);
  }
}

void Transmisi::showWarningGear() {
  Show(warningGear, true);
  SndPlayer::playBeep();
}

}  // namespace game
