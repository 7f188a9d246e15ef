// The cabin handlers of the drive controller: lamps, indicators with their blinking icons,
// strobe, horn, doors and wipers of the player's vehicle.

#include <algorithm>

#include "controls/cabin_sound.hpp"
#include "controls/color_img.hpp"
#include "controls/game_input.hpp"
#include "controls/snd_player.hpp"
#include "controls/transmisi.hpp"
#include "drive/game_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace game {
namespace {

using platform::MeshRenderer;
using MaterialPtr = std::shared_ptr<platform::Material>;

// Does nothing when the surface is gone or the material is null, so a vehicle that lacks one of
// its lamp materials keeps the look it has.
void Give(const platform::Ref<MeshRenderer>& surface, const MaterialPtr& material) {
  if (MeshRenderer* r = surface.get(); r && material) r->SetSharedMaterial(material);
}

void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.get()) o->SetActive(shown);
}

void Paint(const platform::Ref<platform::ui::Image>& icon, const platform::Color& color) {
  if (platform::ui::Image* i = icon.get()) i->color = color;
}

void Play(const platform::Ref<platform::Animator>& player, bool on) {
  if (platform::Animator* a = player.get()) a->SetEnabled(on);
}

// Turns a door target by `degrees` about an axis of the hinge's own frame.
void Turn(platform::Quat& target, float degrees, const platform::Vec3& axis) {
  // Multiplying on the right turns in the hinge's own frame. Turns about one axis add up, so 75
  // followed by -75 brings the target back to where it began.
  target = target * platform::math::AngleAxis(degrees, axis);
}

// Eases a hinge toward its target a little each frame.
void Ease(const platform::Ref<platform::Transform>& hinge, const platform::Quat& target, float t) {
  // The step starts from the present rotation, not from where the swing began, so t is a share of
  // what is left: at 0.04 a hinge covers about 4% of the remaining way, quick at first and slower
  // near the target.
  if (platform::Transform* h = hinge.get()) h->SetLocalRotation(platform::math::Lerp(h->localRotation(), target, t));
}

// A missing hinge gives the identity, which keeps its target a valid rotation for Turn; Ease then
// skips that hinge.
platform::Quat LocalRotationOf(const platform::Ref<platform::Transform>& hinge) {
  return hinge ? hinge->localRotation() : platform::math::Identity();
}

const platform::Vec3 kHingeUp(0.0f, 1.0f, 0.0f);
const platform::Vec3 kHingeLeft(-1.0f, 0.0f, 0.0f);

}  // namespace

// Copies the vehicle's parts into the controller, where the handlers below use them. It has to run
// before the first UpdateDoors, which eases the hinges toward the targets read here. A component
// the vehicle lacks leaves its fields as they were.
void GameManager::StartCabin() {
  // Every cabin state is per drive. The main-lamp flag lives for the process, so a drive that
  // ended with the lamps on would light the rear lamps of the next one on a brake release.
  LampuOn = false;
  // The left indicator's colour serves as the unlit colour of the lamp, high-beam and both
  // indicator icons, so it must be read before a blink paints that icon yellow.
  if (IndRetingKiri) originalColor = IndRetingKiri->color;
  transmisi_ = engine().FindObjectOfType<Transmisi>();

  if (const VehicleWiper* w = vehicleWiper.get()) {
    WiperKiri = w->WiperKiri;
    WiperKanan = w->WiperKanan;
    SuaraWiper = w->SuaraWiper;
    if (WiperKiri) animWiperKiri = WiperKiri->GetComponent<platform::Animator>();
    if (WiperKanan) animWiperKanan = WiperKanan->GetComponent<platform::Animator>();
  }
  if (const VehicleDoors* d = vehicleDoors.get()) {
    PintuKiri = d->PintuKiri;
    PintuDouble1 = d->PintuDouble1;
    PintuDouble2 = d->PintuDouble2;
    PintuKanan = d->PintuKanan;
    PintuAtas = d->PintuAtas;
    PintuBawah = d->PintuBawah;
    // The targets start at the pose each hinge has now, and UpdateDoors turns them relative to it.
    // Without this the first Ease would pull the doors toward an unrelated rotation.
    Rotasi_Pintu_Kiri = LocalRotationOf(PintuKiri);
    Rotasi_Pintu_Double1 = LocalRotationOf(PintuDouble1);
    Rotasi_Pintu_Double2 = LocalRotationOf(PintuDouble2);
    Rotasi_Pintu_Kanan = LocalRotationOf(PintuKanan);
    Rotasi_Pintu_Atas = LocalRotationOf(PintuAtas);
    Rotasi_Pintu_Bawah = LocalRotationOf(PintuBawah);
  }
  if (const VehicleLamp* l = vehicleLamp.get()) {
    LampuJauh = l->LampuJauh;
    LampuNyalaDepan = l->LampuNyalaDepan;
    LampuNyalaBelakang = l->LampuNyalaBelakang;
    Reting = l->Reting;
    LampuDepan = l->LampuDepan;
    LampuBelakang = l->LampuBelakang;
    LampuRetingKiri = l->LampuRetingKiri;
    LampuRetingKanan = l->LampuRetingKanan;
    LampuBelakangG = l->LampuBelakangG;
    LampuRetingKiriG = l->LampuRetingKiriG;
    LampuRetingKananG = l->LampuRetingKananG;
    StroboLamp = l->StroboLamp;
    StroboList = l->StroboList;
    LampuMati = l->LampuMati;
    LampuKuning = l->LampuKuning;
    LampuPutih = l->LampuPutih;
    LampuMerah = l->LampuMerah;
    LampuStroboOff = l->LampuStroboOff;
    LampuStroboOn = l->LampuStroboOn;
  }
}

void GameManager::UpdateCabin() {
  // The rear lamps follow the brake pedal and the gear lever, whoever works them.
  const bool braking = GameInput::brakeAmount > 0.0f;
  // Acts on a change only. With brakeAmount going 0, 0.3, 0.8, 0 the lamps and BrakeDown are
  // triggered once at 0.3, nothing happens at 0.8, and the release handler runs at the last 0.
  if (braking != brake_lamps_) {
    brake_lamps_ = braking;
    if (braking) TombolLampuRem();
    else TombolLampuRemMati();
  }
  const Transmisi* gears = transmisi_.get();
  const bool reverse = gears && gears->selectedGear == Transmisi::Gear::R;
  // Checked after the brake: if both begin in the same frame, LampuBelakang ends up white from the
  // reverse handler while LampuBelakangG stays red.
  if (reverse != reverse_lamp_) {
    reverse_lamp_ = reverse;
    if (reverse) TombolLampuMundur();
    else TombolLampuMundurMati();
  }
  if (vehicleDoors) UpdateDoors();
}

void GameManager::TombolLampuUtama() {
  isShowing = !isShowing;
  Show(LampuNyalaDepan, isShowing);
  Show(LampuNyalaBelakang, isShowing);
  const MaterialPtr& front = isShowing ? LampuPutih : LampuMati;
  const MaterialPtr& rear = isShowing ? LampuMerah : LampuMati;
  Give(LampuDepan, front);
  Give(LampuBelakang, rear);
  Give(LampuBelakangG, rear);
  // The brake, reverse and high-beam release handlers read this flag to decide which state to go
  // back to.
  LampuOn = isShowing;
  Paint(IndLampu, isShowing ? activeColor : originalColor);
  for (ColorImg* image : engine().FindObjectsOfType<ColorImg>()) image->setColor(isShowing ? 1 : 0);
  SndPlayer::playBeep();
}

void GameManager::TombolLampuJauh() {
  Give(LampuDepan, LampuPutih);
  Show(LampuJauh, true);
  // With the main lamps on, their front light gives way to the high beam; TombolLampuJauhMati
  // shows it again.
  if (isShowing) Show(LampuNyalaDepan, false);
  Paint(IndLampuJauh, activeColor);
  SndPlayer::playClick();
}

void GameManager::TombolLampuJauhMati() {
  Show(LampuJauh, false);
  Paint(IndLampuJauh, originalColor);
  Give(LampuDepan, LampuOn ? LampuPutih : LampuMati);
  if (isShowing) Show(LampuNyalaDepan, true);
}

void GameManager::TombolLampuRem() {
  Show(LampuNyalaBelakang, true);
  Give(LampuBelakang, LampuMerah);
  Give(LampuBelakangG, LampuMerah);
  if (vehicleAudio) vehicleAudio->BrakeDown();
}

void GameManager::TombolLampuRemMati() {
  // Releasing the brake returns the rear to what the main lamps call for: red and lit with them
  // on, LampuMati and hidden with them off.
  Show(LampuNyalaBelakang, LampuOn);
  Give(LampuBelakang, LampuOn ? LampuMerah : LampuMati);
  Give(LampuBelakangG, LampuOn ? LampuMerah : LampuMati);
  if (vehicleAudio) {
    vehicleAudio->DoBrake();
    vehicleAudio->BrakeUp();
  }
}

void GameManager::TombolLampuMundur() { Give(LampuBelakang, LampuPutih); }

void GameManager::TombolLampuMundurMati() { Give(LampuBelakang, LampuOn ? LampuMerah : LampuMati); }

void GameManager::RestartBlink(platform::RoutineHandle& handle, platform::Routine routine) {
  // One routine per indicator: one still waiting out its 0.4 s would see its flag set again
  // and blink on beside the new one, out of step.
  StopRoutine(handle);
  handle = StartRoutine(std::move(routine));
}

void GameManager::EndBlink(platform::RoutineHandle& handle, const Ref<platform::ui::Image>& icon) {
  // The side switched away from goes dark at once rather than finishing its blink.
  if (IsRunning(handle)) Paint(icon, originalColor);
  // Stopping comes after the check above, which has to see whether the blink was still running.
  StopRoutine(handle);
}

// One indicator on or off: the other side goes dark and stops, and hazard ends.
void GameManager::SwitchIndicator(bool left) {
  // These are references, so the writes below change the members themselves. Example: with the
  // right side blinking, a press on the left sets isKiri, clears isKanan, gives the right lamps
  // LampuMati and stops the right blink.
  bool& on = left ? isKiri : isKanan;
  bool& other_on = left ? isKanan : isKiri;
  const Ref<platform::MeshRenderer>& lamp = left ? LampuRetingKiri : LampuRetingKanan;
  const Ref<platform::MeshRenderer>& lamp_g = left ? LampuRetingKiriG : LampuRetingKananG;
  Give(left ? LampuRetingKanan : LampuRetingKiri, LampuMati);
  Give(left ? LampuRetingKananG : LampuRetingKiriG, LampuMati);
  on = !on;
  Give(lamp, on ? LampuKuning : LampuMati);
  Give(lamp_g, on ? LampuKuning : LampuMati);
  // Both sides and the hazard lights share this one object.
  Show(Reting, on);
  // Switching off needs no stop: the blink loop sees its flag cleared at the next pass and ends
  // with the icon already back in its unlit colour.
  if (on) {
    // The flag is set before the routine is made, because the loop tests it first and would end at
    // once if it were still false.
    RestartBlink(left ? blink_kiri_ : blink_kanan_, left ? BlinkKiri() : BlinkKanan());
    other_on = false;
    isHazard = false;
    EndBlink(left ? blink_kanan_ : blink_kiri_, left ? IndRetingKanan : IndRetingKiri);
    StopRoutine(blink_hazard_);
  }
  SndPlayer::playClick();
}

void GameManager::TombolLampuKiri() { SwitchIndicator(true); }

void GameManager::TombolLampuKanan() { SwitchIndicator(false); }

void GameManager::TombolLampuHazard() {
  isHazard = !isHazard;
  const MaterialPtr& lit = isHazard ? LampuKuning : LampuMati;
  Show(Reting, isHazard);
  for (const auto* surface : {&LampuRetingKiri, &LampuRetingKiriG, &LampuRetingKanan, &LampuRetingKananG}) Give(*surface, lit);
  if (isHazard) {
    // A plain stop is enough here, without darkening the icons, since the hazard blink paints both
    // of them yellow as its first step.
    StopRoutine(blink_kiri_);
    StopRoutine(blink_kanan_);
    RestartBlink(blink_hazard_, BlinkHazard());
    isKiri = false;
    isKanan = false;
  }
  SndPlayer::playClick();
}

platform::Routine GameManager::BlinkKiri() {
  while (isKiri) {
    Paint(IndRetingKiri, yellowColor);
    CabinSound::Play(engine(), "indicator_tick");
    co_await platform::Seconds{0.2};
    // The flag is read only at the top of the loop, so a press during the lit half still lets this
    // line restore the icon.
    Paint(IndRetingKiri, originalColor);
    co_await platform::Seconds{0.2};
  }
}

platform::Routine GameManager::BlinkKanan() {
  while (isKanan) {
    Paint(IndRetingKanan, yellowColor);
    CabinSound::Play(engine(), "indicator_tick");
    co_await platform::Seconds{0.2};
    Paint(IndRetingKanan, originalColor);
    co_await platform::Seconds{0.2};
  }
}

// One routine drives both icons, which keeps them in step and gives one tick per blink instead of
// two.
platform::Routine GameManager::BlinkHazard() {
  while (isHazard) {
    Paint(IndRetingKiri, yellowColor);
    Paint(IndRetingKanan, yellowColor);
    CabinSound::Play(engine(), "indicator_tick");
    co_await platform::Seconds{0.2};
    Paint(IndRetingKiri, originalColor);
    Paint(IndRetingKanan, originalColor);
    co_await platform::Seconds{0.2};
  }
}

// A negative side means left, a positive one right and 0 hazard. It asks the routine, not the
// flag, so it can stay true for the rest of a blink after the switch goes off.
bool GameManager::blinking(int side) const {
  return IsRunning(side < 0 ? blink_kiri_ : side > 0 ? blink_kanan_ : blink_hazard_);
}

void GameManager::TombolLampuStrobo() {
  isStrobo = !isStrobo;
  const MaterialPtr& material = isStrobo ? LampuStroboOn : LampuStroboOff;
  Give(StroboLamp, material);
  Give(StroboList, material);
}

void GameManager::TombolHorn() {
  if (vehicleAudio) vehicleAudio->DoHorn();
}

void GameManager::TombolSpecialHorn() {
  if (vehicleAudio) vehicleAudio->DoSpecial();
}

void GameManager::BukaPintuKiri() {
  // Only the wish is flipped here; UpdateDoors moves the hinges on later frames. AngkutPenumpang
  // sets the same flag when passengers board on the left.
  rotateKiri = !rotateKiri;
  SndPlayer::playClick();
  CabinSound::Play(engine(), "door");
}

void GameManager::BukaPintuKanan() {
  rotateKanan = !rotateKanan;
  SndPlayer::playClick();
  CabinSound::Play(engine(), "door");
}

void GameManager::BukaPintuAtas() {
  rotateAtas = !rotateAtas;
  SndPlayer::playClick();
  CabinSound::Play(engine(), "door");
}

void GameManager::BukaPintuBawah() {
  rotateBawah = !rotateBawah;
  SndPlayer::playClick();
  CabinSound::Play(engine(), "door");
}

// For each door the rotate flag is the wanted state, and its partner, such as kiri, is true while
// the target is the closed one. Comparing the two turns the target once per change instead of on
// each frame. Two presses between frames cancel out and leave it alone.
void GameManager::UpdateDoors() {
  // A frame of 0.02 s gives 0.04. The cap matters for frames longer than half a second, where the
  // step would otherwise overshoot the target.
  const float t = std::min(1.0f, 2.0f * engine().time().deltaTime);
  if (rotateKiri && kiri) {
    Turn(Rotasi_Pintu_Kiri, 75.0f, kHingeUp);
    Turn(Rotasi_Pintu_Double1, -75.0f, kHingeUp);
    Turn(Rotasi_Pintu_Double2, 165.0f, kHingeUp);
    kiri = false;
  } else if (!rotateKiri && !kiri) {
    // Each angle must be the exact opposite of its opening turn, or the closed pose would drift a
    // little further with every use.
    Turn(Rotasi_Pintu_Kiri, -75.0f, kHingeUp);
    Turn(Rotasi_Pintu_Double1, 75.0f, kHingeUp);
    Turn(Rotasi_Pintu_Double2, -165.0f, kHingeUp);
    kiri = true;
  }
  // Runs each frame, even without a change, so a door reversed in mid-swing turns back from where
  // it is.
  Ease(PintuKiri, Rotasi_Pintu_Kiri, t);
  Ease(PintuDouble1, Rotasi_Pintu_Double1, t);
  Ease(PintuDouble2, Rotasi_Pintu_Double2, t);

  if (rotateKanan && kanan) {
    Turn(Rotasi_Pintu_Kanan, -75.0f, kHingeUp);
    kanan = false;
  } else if (!rotateKanan && !kanan) {
    Turn(Rotasi_Pintu_Kanan, 75.0f, kHingeUp);
    kanan = true;
  }
  Ease(PintuKanan, Rotasi_Pintu_Kanan, t);

  if (rotateAtas && atas) {
    // The axis points to negative x, so -75 about it is the same turn as 75 about positive x.
    Turn(Rotasi_Pintu_Atas, -75.0f, kHingeLeft);
    atas = false;
  } else if (!rotateAtas && !atas) {
    Turn(Rotasi_Pintu_Atas, 75.0f, kHingeLeft);
    atas = true;
  }
  Ease(PintuAtas, Rotasi_Pintu_Atas, t);

  if (rotateBawah && bawah) {
    Turn(Rotasi_Pintu_Bawah, 60.0f, kHingeLeft);
    bawah = false;
  } else if (!rotateBawah && !bawah) {
    Turn(Rotasi_Pintu_Bawah, -60.0f, kHingeLeft);
    bawah = true;
  }
  Ease(PintuBawah, Rotasi_Pintu_Bawah, t);
}

void GameManager::TombolWiper() {
  isWiper = !isWiper;
  if (vehicleWiper) {
    Play(animWiperKiri, isWiper);
    Play(animWiperKanan, isWiper);
    // The object is shown before Play is called below, and hiding it is what silences the wiper on
    // switching off.
    Show(SuaraWiper, isWiper);
    // The wiper sound plays while its object is shown.
    platform::AudioSource* sound = SuaraWiper ? SuaraWiper->GetComponent<platform::AudioSource>() : nullptr;
    if (sound && isWiper) {
      // A clip set on the vehicle is kept; the lookup by name fills in only when there is none,
      // and its result stays for later presses.
      if (!sound->clip) sound->clip = CabinSound::Find(engine(), "wiper");
      if (sound->clip) sound->Play();
      else CabinSound::Play(engine(), "wiper");
    }
  }
  SndPlayer::playClick();
}

}  // namespace game
