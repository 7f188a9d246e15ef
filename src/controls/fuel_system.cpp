/*
 * Runs the tank once per frame: engine speed sets the burn rate, the new level goes to the
 * displays, and the same level then drives the warning, the refill offers and the empty state.
 * Those checks also run with unlimited fuel, where draining is skipped. Flags remember what has
 * been announced, so sounds and panels fire on a crossing and not on every frame.
 */
#include "controls/fuel_system.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "controls/blinker.hpp"
#include "controls/game_input.hpp"
#include "controls/snd_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/log/log.hpp"

namespace game {
namespace {

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  // Update calls this every frame, so SetActive runs only when the state really changes.
  if (platform::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

const platform::Color kLowColor(1.0f, 0.0f, 0.0f, 1.0f);
const platform::Color kNormalColor(1.0f, 1.0f, 1.0f, 1.0f);

}  // namespace

float FuelSystem::ConsumptionPerSecond(float r) {
  const float a = std::fabs(r);
  // Catches NaN and infinity as well, so a bad engine reading cannot spoil the level.
  if (r == 0.0f || !std::isfinite(r)) return 0.0f;
  if (a < 2000.0f) return 0.07f;
  if (a > 2000.0f && a < 4000.0f) return 0.15f;
  if (a > 4000.0f) return 0.4f;
  return 0.0f;  // exactly 2000 or 4000
}

std::string FuelSystem::Format(float level) {
  // Only finite levels above zero reach the rounding: 6.6 shows as "007", while 0.4 already shows
  // as "000" with fuel left.
  const long whole = std::isfinite(level) && level > 0.0f ? std::lround(level) : 0L;
  char text[24];
  std::snprintf(text, sizeof text, "%03ld", whole);
  return text;
}

void FuelSystem::Awake() {
  current = kapasitas;
  if (!audioSource) audioSource = gameObject().GetComponent<platform::AudioSource>();
  FindPlayer();
}

void FuelSystem::FindPlayer() {
  if (!player) player = engine().FindWithTag("Player");
  if (!vehicleAudio) {
    if (platform::GameObject* found = player.get()) vehicleAudio = found->GetComponent<platform::VehicleAudio>();
  }
}

Blinker* FuelSystem::blinker() const {
  const platform::ui::Text* label = fuelTxt.get();
  return label ? label->gameObject().GetComponentInParent<Blinker>() : nullptr;
}

void FuelSystem::resetFuel() {
  current = kapasitas;
  platform::Log::Info("Fuel Reset");
  SndPlayer::playBeep();
}

void FuelSystem::freeUnlimitedFuel() {
  unlimited = true;
  // A level refilled above `kLowLevel` also makes the next Update end a running warning.
  current = kapasitas;
  SndPlayer::playBeep();
  SetShown(PanelKontrol, true);
  SetShown(PanelFuelEmpty, false);
}

void FuelSystem::TombolFuelUnlimited() {
  SetShown(PanelFuelUnlimited, true);
  SndPlayer::playBeep();
}

void FuelSystem::TombolCancelFuelUnlimited() {
  SetShown(PanelFuelUnlimited, false);
  SndPlayer::playBeep();
}

void FuelSystem::Update() {
  if (unlimited) {
    SetShown(fuelText, false);
    SetShown(fuelUnlimitedIcon, true);
    SetShown(ButtonFuelUnlimited, false);
  } else {
    if (!vehicleAudio) FindPlayer();
    const platform::VehicleAudio* audio = vehicleAudio.get();
    const float r = audio ? 2.0f * audio->engineRpm() : 0.0f;
    currentRPM = std::fabs(r);
    // Burns no more than is left, so `current` stops at 0 and `used` counts only real fuel: at 0.4
    // per second a 0.02 s frame asks for 0.008, but with 0.005 left it burns 0.005.
    const float burnt = std::fmin(ConsumptionPerSecond(r) * engine().time().deltaTime, std::fmax(current, 0.0f));
    current -= burnt;
    used += burnt;
    const std::string shown = Format(current);
    if (fuelTxt) fuelTxt->text = shown;
    if (fuelSisa) fuelSisa->text = shown;
    SetShown(ButtonFuelUnlimited, true);
  }

  // `notification` holds the last state, so Warn runs only when the level crosses the limit.
  if (current <= kLowLevel && !notification) {
    Warn(true);
  } else if (current > kLowLevel && notification) {
    Warn(false);
  }
  // The flag is not cleared here after a refill, so each offer opens once.
  if (current <= kFirstOfferLevel && !adsSatu) {
    SetShown(PanelFuelLimit, true);
    SndPlayer::playBeep();
    adsSatu = true;
  }
  if (current <= kSecondOfferLevel && !adsDua) {
    SetShown(PanelFuelLimit, true);
    SndPlayer::playBeep();
    adsDua = true;
  }
  if (current <= 0.0f) {
    // Dry: the vehicle takes no input, every frame while the tank stays empty.
    current = 0.0f;
    SetShown(PanelFuelEmpty, true);
    SetShown(PanelKontrol, false);
    GameInput::ZeroAll();
  }
}

void FuelSystem::Warn(bool on) {
  notification = on;
  Blinker* blink = blinker();
  if (on) {
    if (platform::AudioSource* sound = audioSource.get()) sound->Play();
    platform::Log::Info("audio play");
    if (fuelIcon) fuelIcon->color = kLowColor;
    if (blink) blink->activeBlinker();
  } else {
    if (platform::AudioSource* sound = audioSource.get()) sound->Stop();
    if (fuelIcon) fuelIcon->color = kNormalColor;
    if (blink) blink->disableBlinker();
    platform::Log::Info("audio stop");
  }
}

}  // namespace game
