/*
 * Assembles the drive scene's touch controls and joins them to the objects that act on them. A
 * held control is a PedalButton that passes a fixed amount to a GameInput entry, while gear and
 * handbrake presses call the Transmisi through a Ref looked up at press time. BuildDrivingControls
 * first makes the holder object with its Transmisi and DesktopDriving, because the layout builders
 * store their widgets in those two. The starting gear is set in several places that must agree:
 * the visible gas group, selectedGear and the highlighted button.
 */
#include "content/play/play_controls.hpp"

#include <functional>

#include "content/play/steering_wheel_art.hpp"
#include "content/ui_builder.hpp"
#include "controls/desktop_driving.hpp"
#include "controls/game_input.hpp"
#include "controls/pedal_button.hpp"
#include "controls/setir.hpp"
#include "controls/test_input.hpp"
#include "controls/transmisi.hpp"
#include "drive/developer_mode.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
namespace ui = platform::ui;

// The three pedal colours keep red below 0.5, the value HeldControl tests when it picks the
// pressed tint. Raising red to 0.5 or more would also change how the pedal looks while held.
const Color kPedalGrey(0.2f, 0.2f, 0.22f, 0.85f);
const Color kGasGreen(0.16f, 0.42f, 0.22f, 0.9f);
const Color kGasIdle(0.25f, 0.25f, 0.27f, 0.6f);
const Color kDarkText(0.1f, 0.1f, 0.12f, 1.0f);
const Color kWarningPanel(0.55f, 0.08f, 0.06f, 0.88f);

// A control held like a pedal, calling `entry` with `amount` while held.
game::PedalButton* HeldControl(platform::Engine& engine, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                               Vec2 size, const char* caption, const Color& color, std::function<void(float)> entry,
                               float amount, const Color& textColor = kUiWhite) {
  GameObject* object = Control(engine, name, parent, anchor, position, size);
  Box(object, color);
  auto* pedal = object->AddComponent<game::PedalButton>();
  // The entry may be empty: the neutral gas pedal passes none, with an amount of 0, and acts
  // through onPress alone.
  pedal->entry = std::move(entry);
  pedal->amount = amount;
  // Red alone stands in for brightness. kGasGreen has red 0.16 and takes the dark-control tint,
  // although its green is 0.42; a control with red at 0.5 or above keeps the tint PedalButton
  // starts with.
  if (color.r < 0.5f) pedal->pressedTint = kUiPressedDark;  // a dark control lights up
  Label(engine, object, "Text", caption, 22, textColor);
  return pedal;
}

// A white panel with a dark caption (gear buttons, the parking lamp): the selector colours its image.
GameObject* LightPanel(platform::Engine& engine, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                       const char* caption, float fontSize) {
  GameObject* object = Control(engine, name, parent, anchor, position, size);
  // The callers fetch the Image from the returned object without a null check, so the Box has to
  // stay on this object and not move to a child.
  Box(object, game::Transmisi::kWhite);
  Label(engine, object, "Text", caption, fontSize, kDarkText);
  return object;
}

// Both warnings hang from the canvas centre at heights 70 and 0. Being 60 high, they leave a gap
// of 10 and can show together without overlapping. Each starts hidden.
GameObject* Warning(platform::Engine& engine, const char* name, GameObject* parent, float y, const char* text) {
  GameObject* panel = Control(engine, name, parent, Vec2(0.5f, 0.5f), Vec2(0.0f, y), Vec2(560.0f, 60.0f));
  // The panel lies over the middle of the screen, so its image must not catch presses meant for
  // what is beneath.
  Box(panel, kWarningPanel)->raycastTarget = false;
  Label(engine, panel, "Text", text, 24, kUiWhite);
  panel->SetActive(false);
  return panel;
}

// The new wheel widget goes back through the reference parameter, and the two arrows are added to
// the key lists directly.
void BuildWheelLayout(platform::Engine& engine, GameObject* layout, game::Setir*& wheel, game::DesktopDriving& keys) {
  // The wheel in the bottom-left corner, its arrows over its shoulders.
  GameObject* image = Control(engine, "Setir", layout, Vec2(0.0f, 0.0f), Vec2(175.0f, 165.0f), Vec2(270.0f, 270.0f));
  ui::Image* picture = Box(image, kUiWhite);
  picture->sprite = kSteeringWheelSprite;
  // The widget must exist before the Ref below is made from it, since the arrow handlers copy that
  // Ref and use it long after this function has returned.
  wheel = image->AddComponent<game::Setir>();
  const Ref<game::Setir> turned(wheel);
  // Small arrows over the wheel's shoulders turn it while held, as the keys do.
  for (const float side : {-1.0f, 1.0f}) {
    // The sign of side picks the name, place, caption and steering amount together. With side -1
    // the arrow stands at x 50, with side 1 at x 300, each 125 from the wheel's centre at 175.
    game::PedalButton* arrow =
        HeldControl(engine, side < 0.0f ? "SetirKiri" : "SetirKanan", layout, Vec2(0.0f, 0.0f),
                    Vec2(side < 0.0f ? 50.0f : 300.0f, 345.0f), Vec2(80.0f, 80.0f), side < 0.0f ? "<" : ">", kPedalGrey,
                    game::GameInput::VehicleSteer, side);
    // Holding an arrow works in two ways at once: the entry sends side to VehicleSteer, and these
    // handlers turn the wheel widget the same way and let it go on release.
    arrow->onPress = [turned, side] {
      if (game::Setir* w = turned.get()) w->TurnToward(side);
    };
    arrow->onRelease = [turned] {
      if (game::Setir* w = turned.get()) w->LetGo();
    };
    (side < 0.0f ? keys.steerLeft : keys.steerRight).push_back(arrow);
  }
}

// Adds to the same two lists as the wheel's arrows, so after both builders have run each list
// holds one control from either layout, the wheel's first. Both stay in the lists whichever layout
// is shown.
void BuildButtonLayout(platform::Engine& engine, GameObject* layout, game::DesktopDriving& keys) {
  keys.steerLeft.push_back(HeldControl(engine, "TombolKiri", layout, Vec2(0.0f, 0.0f), Vec2(85.0f, 96.0f),
                                       Vec2(150.0f, 140.0f), "<", kPedalGrey, game::GameInput::VehicleSteer, -1.0f));
  keys.steerRight.push_back(HeldControl(engine, "TombolKanan", layout, Vec2(0.0f, 0.0f), Vec2(245.0f, 96.0f),
                                        Vec2(150.0f, 140.0f), ">", kPedalGrey, game::GameInput::VehicleSteer, 1.0f));
}

// The three gear groups, each with its own gas pedal in the same place: forward in D,
// backward in R; in P and N the pedal only warns that no drive gear is in.
void BuildGearGroups(platform::Engine& engine, GameObject* hideable, game::Transmisi& gears, game::DesktopDriving& keys) {
  // The handlers keep a Ref by value rather than the reference parameter, and do nothing if the
  // selector is gone when the press comes.
  const Ref<game::Transmisi> selector(&gears);
  const auto warnHandbrake = [selector] {
    if (game::Transmisi* t = selector.get()) t->tombolWarningHandbrake();
  };
  // In the bottom-right corner.
  const Vec2 at(-73.0f, 101.0f), size(130.0f, 190.0f);
  // The groups cover the same spot, so two active at once would stack their gas pedals. P and N
  // have no group of their own each; they share Netral.
  GameObject* maju = View(Stretched(engine, "Maju", hideable), "Gear");
  game::PedalButton* forward =
      HeldControl(engine, "TombolGas", maju, Vec2(1.0f, 0.0f), at, size, "Gas", kGasGreen, game::GameInput::VehicleAccel, 1.0f);
  // The press is passed on without looking at the handbrake here; tombolWarningHandbrake gets it
  // each time.
  forward->onPress = warnHandbrake;
  GameObject* mundur = View(Stretched(engine, "Mundur", hideable), "Gear");
  // Reverse uses the same entry as forward with the amount -1, so the sign alone carries the
  // direction.
  game::PedalButton* backward = HeldControl(engine, "TombolGasMundur", mundur, Vec2(1.0f, 0.0f), at, size, "Gas R", kGasGreen,
                                            game::GameInput::VehicleAccel, -1.0f);
  backward->onPress = warnHandbrake;
  GameObject* netral = View(Stretched(engine, "Netral", hideable), "Gear");
  game::PedalButton* idle = HeldControl(engine, "TombolGasNetral", netral, Vec2(1.0f, 0.0f), at, size, "Gas", kGasIdle, {}, 0.0f);
  idle->onPress = [selector] {
    if (game::Transmisi* t = selector.get()) t->showWarningGear();
  };
  // All three pedals are handed over, including those in the groups hidden below.
  keys.gasPedals = {forward, backward, idle};
  gears.Maju = maju;
  gears.Mundur = mundur;
  gears.Netral = netral;
  // The scene starts in D.
  mundur->SetActive(false);
  netral->SetActive(false);
  // Starting in another gear means changing three things together: the group left active here,
  // this field and the button highlighted in BuildGearColumn.
  gears.selectedGear = game::Transmisi::Gear::D;
}

void BuildGearColumn(platform::Engine& engine, GameObject* hideable, game::Transmisi& gears, game::DesktopDriving& keys) {
  // Up the right edge over the gas pedal.
  GameObject* column = Control(engine, "Persneling", hideable, Vec2(1.0f, 0.0f), Vec2(-48.0f, 372.0f), Vec2(88.0f, 340.0f));
  Box(column, Color(0.05f, 0.07f, 0.10f, 0.7f));
  const Ref<game::Transmisi> selector(&gears);
  // This array and the three after it are read with one index, in the order P, R, N, D. A change
  // of order in one needs the same change in the others.
  const char* names[4] = {"TombolP", "TombolR", "TombolN", "TombolD"};
  const char* captions[4] = {"P", "R", "N", "D"};
  void (game::Transmisi::*operations[4])() = {&game::Transmisi::buttonP, &game::Transmisi::buttonR,
                                              &game::Transmisi::buttonN, &game::Transmisi::buttonD};
  Ref<GameObject>* fields[4] = {&gears.persenelengP, &gears.persenelengR, &gears.persenelengN, &gears.persenelengD};
  for (int i = 0; i < 4; ++i) {
    // The buttons hang from the column's top at -44, -128, -212 and -296. The column is 340 high,
    // so the last centre is also 44 from its edge.
    GameObject* button = LightPanel(engine, names[i], column, Vec2(0.5f, 1.0f), Vec2(0.0f, -44.0f - 84.0f * i),
                                    Vec2(kTouchMin, kTouchMin), captions[i], 30);
    auto* press = button->AddComponent<ui::Button>();
    // Copied out of the local array, so the listener still holds a valid operation after the
    // function returns.
    const auto operation = operations[i];
    press->AddListener([selector, operation] {
      if (game::Transmisi* t = selector.get()) (t->*operation)();
    });
    *fields[i] = button;
    // Index 3 is D, the gear that BuildGearGroups has already selected.
    if (i == 3) button->GetComponent<ui::Image>()->color = game::Transmisi::kHighlight;
  }

  // The handbrake: a tap latches or releases it; while the finger stays on it, it also pulls.
  game::PedalButton* handbrake =
      HeldControl(engine, "TombolHandbrake", hideable, Vec2(1.0f, 0.0f), Vec2(-173.0f, 246.0f), Vec2(150.0f, 80.0f),
                  "Handbrake", game::Transmisi::kWhite, game::GameInput::VehicleHandbrake, 1.0f, kDarkText);
  // This handler does the latching, while the VehicleHandbrake entry given above does the pulling
  // for as long as the press lasts.
  handbrake->onPress = [selector] {
    if (game::Transmisi* t = selector.get()) t->tombolHandbrake();
  };
  gears.handBrake = &handbrake->gameObject();
  keys.handbrakePedal = handbrake;
}

void BuildReadout(platform::Engine& engine, GameObject* canvas, GameObject* holder) {
  GameObject* panel = Control(engine, "TestInput", canvas, Vec2(0.0f, 1.0f), Vec2(190.0f, -215.0f), Vec2(260.0f, 140.0f));
  Box(panel, Color(0.0f, 0.0f, 0.0f, 0.6f))->raycastTarget = false;
  // The component sits on the holder, not on the panel, so hiding the panel does not switch it off
  // too.
  auto* readout = holder->AddComponent<game::TestInput>();
  const char* labels[4] = {"Setir", "Gas", "Rem", "Handrem"};
  const char* captions[4] = {"Steer", "Gas", "Brake", "Handbrake"};
  const char* names[4] = {"InputSetir", "InputGas", "InputRem", "InputHandrem"};
  Ref<ui::Text>* fields[4] = {&readout->Setir, &readout->Gas, &readout->rem, &readout->Handrem};
  for (int i = 0; i < 4; ++i) {
    // The rows fall at 52, 19, -14 and -47: steps of 33 for labels 30 high.
    const float y = 52.0f - 33.0f * i;
    LabelAt(engine, labels[i], panel, Vec2(0.0f, 0.5f), Vec2(75.0f, y), Vec2(120.0f, 30.0f), captions[i], 20);
    *fields[i] = LabelAt(engine, names[i], panel, Vec2(0.0f, 0.5f), Vec2(190.0f, y), Vec2(110.0f, 30.0f), "0", 20);
  }
  // Developer mode is read once, here; the panel is built either way.
  panel->SetActive(game::DeveloperMode::enabled);
}

}  // namespace

void BuildDrivingControls(platform::Engine& engine, game::GameManager& gm, GameObject* canvas, GameObject* hideable) {
  // Comes before BuildWheelLayout, which gives its image the wheel sprite.
  RegisterSteeringWheelArt(engine);
  GameObject* driving = engine.CreateGameObject("Kemudi");
  auto* gears = driving->AddComponent<game::Transmisi>();
  auto* keys = driving->AddComponent<game::DesktopDriving>();
  keys->transmisi = gears;

  keys->brakePedal = HeldControl(engine, "TombolRem", hideable, Vec2(1.0f, 0.0f), Vec2(-209.0f, 81.0f), Vec2(130.0f, 150.0f),
                                 "Brake", kPedalGrey, game::GameInput::VehicleBrake, 1.0f);
  BuildGearGroups(engine, hideable, *gears, *keys);
  BuildGearColumn(engine, hideable, *gears, *keys);

  // The steering layouts (wheel, buttons; tilt shows neither), one at a time.
  GameObject* setir = View(Stretched(engine, "KontrolSetir", hideable), "Steering");
  // Filled in by BuildWheelLayout; keys and the wheel's arrows then refer to the same widget.
  game::Setir* wheel = nullptr;
  BuildWheelLayout(engine, setir, wheel, *keys);
  keys->wheel = wheel;
  gm.KontrolSetir = setir;
  GameObject* tombol = View(Stretched(engine, "KontrolTombol", hideable), "Steering");
  BuildButtonLayout(engine, tombol, *keys);
  // Both layouts are still active at this point. The manager receives each as a whole group, so
  // one switch shows or hides all of its controls.
  gm.KontrolTombol = tombol;

  // The parking lamp beside the handbrake.
  GameObject* lamp = LightPanel(engine, "IndParkir", canvas, Vec2(1.0f, 0.0f), Vec2(-280.0f, 246.0f), Vec2(52.0f, 52.0f), "(P)", 20);
  // The lamp only indicates, so it must not take presses beside the handbrake.
  lamp->GetComponent<ui::Image>()->raycastTarget = false;
  gears->IndParkir = lamp->GetComponent<ui::Image>();
  gears->warningGear = Warning(engine, "WarningGear", canvas, 70.0f, "Shift to D or R to drive");
  gears->warningBrake = Warning(engine, "WarningBrake", canvas, 0.0f, "Release the handbrake to drive");
  BuildReadout(engine, canvas, driving);
}

}  // namespace content
