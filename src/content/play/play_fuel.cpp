/*
 * Builds what the player sees and hears of the fuel tank and joins it to the FuelSystem and the
 * GameManager. BuildPlayFuel finds the HUD and popup canvases as the parents of two panels the
 * manager already holds, so those must exist first; without either canvas it logs an error and
 * builds nothing. It then creates the FuelSystem with its looping warning sound, and the builders
 * store their widgets in it, in the manager or in both. Button presses travel back through Refs
 * checked at the moment of the press.
 */
#include "content/play/play_fuel.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/modal_ui.hpp"
#include "content/shortfall_text.hpp"
#include "content/ui_builder.hpp"
#include "controls/blinker.hpp"
#include "controls/fuel_limit.hpp"
#include "controls/fuel_system.hpp"
#include "controls/snd_player.hpp"
#include "drive/developer_mode.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/focus_scope.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
namespace ui = platform::ui;

const Color kGaugeBack(0.05f, 0.07f, 0.10f, 0.72f);
const Color kPanelBack(0.07f, 0.09f, 0.13f, 0.94f);
const Color kAccent(0.98f, 0.66f, 0.10f, 1.0f);
const Color kEmptyAccent(0.85f, 0.15f, 0.12f, 1.0f);
const Color kUnlimited(0.35f, 0.90f, 0.45f, 1.0f);
// Marks the buttons that lead to a video, while kDecline marks those that refuse or leave. Keep
// the pairing when adding a button, as the panels rely on it to tell the two apart.
const Color kAdButton(0.55f, 0.30f, 0.75f, 1.0f);
const Color kDecline(0.30f, 0.32f, 0.36f, 1.0f);

// Leaves ample room for the tone: its highest part, 4200 Hz, is well under half this rate, 11025
// Hz.
constexpr int kWarningRate = 22050;

// Two short 1.4 kHz beeps and a pause, 1.2 s in all, made to loop.
std::shared_ptr<platform::AudioClip> SynthWarning() {
  constexpr float kLength = 1.2f;
  // 1.2 s at 22050 samples a second gives 26460 samples.
  std::vector<float> samples(static_cast<std::size_t>(kWarningRate * kLength));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kWarningRate;
    // Stays 0 outside the beeps. They run from 0 to 0.14 s and from 0.22 to 0.36 s, so they never
    // overlap and the remaining 0.84 s is the pause before the loop repeats.
    float envelope = 0.0f;
    for (const float start : {0.0f, 0.22f}) {
      const float u = t - start;
      // Each beep rises and falls over 8 ms, which avoids the click of a tone cut off abruptly. At
      // u = 0.004 the envelope is 0.5, in the middle it is capped at 1, and at u = 0.136 it is
      // back to about 0.5.
      if (u >= 0.0f && u < 0.14f) envelope = std::min({1.0f, u / 0.008f, (0.14f - u) / 0.008f});
    }
    const float w = 2.0f * std::numbers::pi_v<float> * 1400.0f * t;
    // A third harmonic at a quarter strength sharpens the tone. The sum cannot pass 0.35 × 1.25 =
    // 0.4375, so the samples stay clear of clipping at 1.
    samples[i] = 0.35f * envelope * (std::sin(w) + 0.25f * std::sin(3.0f * w));
  }
  return platform::AudioClip::FromFloats("FuelWarning", kWarningRate, 1, samples);
}

// Goes up one level only, so the child must lie directly on the canvas wanted. Returns null when
// the Ref is empty or the object has no parent, which BuildPlayFuel checks.
GameObject* CanvasOf(const platform::Ref<GameObject>& child) {
  GameObject* object = child.get();
  platform::Transform* parent = object ? object->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

// Beside the HUD and under its screen fade: a tile change darkens it with the rest.
void UnderTheFade(GameObject* panel, GameObject* hud) {
  // Taking the fade's index pushes the fade one place up: with the fade at 5, a new panel moves to
  // 5 and the fade to 6. This counts on the panel being a child of hud that still stands after the
  // fade, so call it right after creating the panel. With no ScreenFade the panel stays where it
  // is.
  platform::Transform* fade = hud->transform().Find("ScreenFade");
  if (fade) panel->transform().SetSiblingIndex(fade->GetSiblingIndex());
}

// A panel with an accent bar along its top and a heading.
GameObject* Panel(platform::Engine& engine, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                  const char* title, const Color& accent) {
  GameObject* panel = Control(engine, name, parent, anchor, position, size);
  Box(panel, kPanelBack);
  // The bar is 6 high and centred 3 below the panel's top, so it ends flush with the edge.
  Box(Control(engine, "Heading", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -3.0f), Vec2(size.x, 6.0f)), accent)->raycastTarget = false;
  Label(engine, Control(engine, "Judul", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -30.0f), Vec2(size.x - 30.0f, 36.0f)), "Text", title, 24,
        kUiWhite);
  return panel;
}

// The gauge under the camera buttons: the pump icon, the level in three digits (blinking while
// low) or "UNLIMITED", and the button that opens the unlimited-fuel offer.
void BuildGauge(platform::Engine& engine, game::FuelSystem& fuel, GameObject* hud) {
  GameObject* gauge = Control(engine, "PanelBBM", hud, Vec2(0.0f, 1.0f), Vec2(297.0f, -291.0f), Vec2(170.0f, 50.0f));
  // The gauge catches presses only when the developer button below needs them; otherwise they go
  // through to what lies beneath.
  Box(gauge, kGaugeBack)->raycastTarget = game::DeveloperMode::enabled;
  UnderTheFade(gauge, hud);
  if (game::DeveloperMode::enabled) {
    // With the developer keys on, a press on the gauge takes 20 units from the tank: the low
    // levels can be tried without a long drive.
    const platform::Ref<game::FuelSystem> tank = &fuel;
    gauge->AddComponent<ui::Button>()->AddListener([tank] {
      if (game::FuelSystem* f = tank.get()) {
        // The floor keeps the level from going negative: a tank holding 12 drops to 0, not to -8.
        f->current = std::fmax(0.0f, f->current - 20.0f);
        platform::Log::Info("Developer: the fuel tank holds {:.1f}", f->current);
      }
    });
  }

  GameObject* icon = Control(engine, "fuelIcon", gauge, Vec2(0.0f, 0.5f), Vec2(22.0f, -2.0f), Vec2(20.0f, 28.0f));
  // The pump is this body with three small boxes as its children. The fuel system gets only the
  // body's image, so recolouring that image leaves the screen, hose and nozzle as they are.
  fuel.fuelIcon = Box(icon, kUiWhite);
  fuel.fuelIcon->raycastTarget = false;
  Box(Control(engine, "Layar", icon, Vec2(0.5f, 1.0f), Vec2(0.0f, -7.0f), Vec2(12.0f, 8.0f)), Color(0.1f, 0.12f, 0.15f, 1.0f))
      ->raycastTarget = false;
  Box(Control(engine, "Selang", icon, Vec2(1.0f, 0.5f), Vec2(4.0f, 2.0f), Vec2(3.0f, 16.0f)), kUiWhite)->raycastTarget = false;
  Box(Control(engine, "Nosel", icon, Vec2(1.0f, 1.0f), Vec2(3.0f, -3.0f), Vec2(7.0f, 3.0f)), kUiWhite)->raycastTarget = false;

  // Groups the digits and their caption, so that both can be hidden at once through fuel.fuelText.
  // The similarly named fuel.fuelTxt is just the label with the number.
  GameObject* level = Control(engine, "fuelText", gauge, Vec2(0.0f, 0.5f), Vec2(106.0f, 0.0f), Vec2(120.0f, 44.0f));
  GameObject* digits = Control(engine, "fuelTxt", level, Vec2(0.0f, 0.5f), Vec2(30.0f, 0.0f), Vec2(66.0f, 40.0f));
  fuel.fuelTxt = Label(engine, digits, "Text", "150", 28, kUiWhite);
  // The blinker flashes the digits' label, under the object that carries it.
  auto* blinker = digits->AddComponent<game::Blinker>();
  // The blinker sits one level above its label, so the label's object can be switched off without
  // switching off the blinker with it.
  blinker->flashing_Label = &fuel.fuelTxt->gameObject();
  blinker->waktu = 0.4f;
  auto* caption = LabelAt(engine, "Caption", level, Vec2(0.0f, 0.5f), Vec2(90.0f, 0.0f), Vec2(44.0f, 20.0f), "FUEL", 12);
  caption->alignment = ui::TextAnchor::kMiddleCenter;
  caption->color = Color(1.0f, 1.0f, 1.0f, 0.7f);
  fuel.fuelText = level;

  GameObject* unlimited = Control(engine, "fuelUnlimitedIcon", gauge, Vec2(0.0f, 0.5f), Vec2(100.0f, 0.0f), Vec2(120.0f, 40.0f));
  Label(engine, unlimited, "Text", "UNLIMITED", 18, kUnlimited);
  // Covers nearly the same place as the level group, so one of the two has to be hidden; the drive
  // starts with the digits showing.
  unlimited->SetActive(false);
  fuel.fuelUnlimitedIcon = unlimited;

  const platform::Ref<game::FuelSystem> tank = &fuel;
  // A child of the HUD rather than of the gauge, so hiding the gauge would leave it in view. Its
  // left edge, at 390, is 8 past the gauge's right edge at 382.
  GameObject* offer = ButtonAt(engine, "ButtonFuelUnlimited", hud, Vec2(0.0f, 1.0f), Vec2(475.0f, -304.0f), Vec2(170.0f, 80.0f),
                               "Fuel: unlimited (Ad)", [tank] {
                                 if (game::FuelSystem* f = tank.get()) f->TombolFuelUnlimited();
                               }, kAdButton);
  // Relies on ButtonAt naming its caption child "Text"; the result is not checked, so a renamed
  // child would crash here.
  offer->transform().Find("Text")->gameObject().GetComponent<ui::Text>()->fontSize = 15;
  UnderTheFade(offer, hud);
  fuel.ButtonFuelUnlimited = offer;
}

// The refill offer at 140 and at 20 units: the level, a countdown to the free fill-up video,
// and the way to decline it.
void BuildLimitPanel(platform::Engine& engine, game::GameManager& gm, game::FuelSystem& fuel, GameObject* hud) {
  // The texts "150" and "5" given to the labels below are just starting values; the level label
  // goes to the FuelSystem and the countdown label to the FuelLimit.
  GameObject* panel = Panel(engine, "PanelFuelLimit", hud, Vec2(0.5f, 1.0f), Vec2(0.0f, -300.0f), Vec2(460.0f, 190.0f),
                            "Running low on fuel", kAccent);
  UnderTheFade(panel, hud);
  auto* left = LabelAt(engine, "CaptionSisa", panel, Vec2(0.5f, 1.0f), Vec2(-40.0f, -70.0f), Vec2(160.0f, 28.0f), "Fuel left:", 20);
  left->alignment = ui::TextAnchor::kMiddleRight;
  fuel.fuelSisa = LabelAt(engine, "fuelSisa", panel, Vec2(0.5f, 1.0f), Vec2(85.0f, -70.0f), Vec2(80.0f, 28.0f), "150", 22);
  fuel.fuelSisa->color = kAccent;
  auto* wait = LabelAt(engine, "CaptionCountdown", panel, Vec2(0.5f, 1.0f), Vec2(-20.0f, -104.0f), Vec2(330.0f, 28.0f),
                       "A free fill-up video starts in", 18);
  wait->alignment = ui::TextAnchor::kMiddleRight;
  auto* countdown =
      LabelAt(engine, "countdownTxt", panel, Vec2(0.5f, 1.0f), Vec2(175.0f, -104.0f), Vec2(30.0f, 28.0f), "5", 22);
  countdown->alignment = ui::TextAnchor::kMiddleCenter;
  const platform::Ref<GameObject> shown = panel;
  ButtonAt(engine, "TutupFuelLimit", panel, Vec2(0.5f, 0.0f), Vec2(0.0f, 34.0f), Vec2(200.0f, 48.0f), "No thanks",
           [shown] {
             game::SndPlayer::playClick();
             // Declining deactivates the panel without destroying it, so the same panel can be
             // shown for the next offer.
             if (GameObject* p = shown.get()) p->SetActive(false);
           },
           kDecline);
  // Sits on the panel itself, so hiding the panel switches the countdown's component off as well.
  auto* limit = panel->AddComponent<game::FuelLimit>();
  limit->gameManager = &gm.gameObject();
  limit->countdownTxt = countdown;
  panel->SetActive(false);
  // The manager and the fuel system both refer to this one panel, so a replacement has to be set
  // in both.
  gm.PanelFuelLimit = panel;
  fuel.PanelFuelLimit = panel;
}

// The dry tank: the controls are gone; unlimited fuel for an ad brings them back.
void BuildEmptyPanel(platform::Engine& engine, game::GameManager& gm, game::FuelSystem& fuel, GameObject* hud) {
  GameObject* panel = Panel(engine, "PanelFuelEmpty", hud, Vec2(0.5f, 0.5f), Vec2(0.0f, 20.0f), Vec2(520.0f, 220.0f),
                            "Out of fuel", kEmptyAccent);
  UnderTheFade(panel, hud);
  Label(engine, Control(engine, "Pesan", panel, Vec2(0.5f), Vec2(0.0f, 10.0f), Vec2(480.0f, 60.0f)), "Text",
        "The tank is empty. Watch a video for unlimited fuel.", 19, kUiWhite);
  // Both buttons only pass the press to the manager; neither handler hides the panel itself.
  const platform::Ref<game::GameManager> manager = &gm;
  ButtonAt(engine, "TombolUnlimitedBBM", panel, Vec2(0.5f, 0.0f), Vec2(-115.0f, 40.0f), Vec2(210.0f, 54.0f), "Ad: unlimited fuel",
           [manager] {
             if (game::GameManager* m = manager.get()) m->TombolUnlimitedBBM();
           },
           kAdButton);
  ButtonAt(engine, "TombolHomeBBM", panel, Vec2(0.5f, 0.0f), Vec2(115.0f, 40.0f), Vec2(210.0f, 54.0f), "Back to menu",
           [manager] {
             if (game::GameManager* m = manager.get()) m->TombolHome();
           },
           kDecline);
  panel->SetActive(false);
  // Unlike the limit panel, this one is handed to the fuel system alone.
  fuel.PanelFuelEmpty = panel;
}

// The unlimited-fuel offer (a popup that holds the drive still) and the fill-up shop.
void BuildFuelPopups(platform::Engine& engine, game::GameManager& gm, game::FuelSystem& fuel, GameObject* popups) {
  const ModalParts offer = ModalScreen(engine, "PanelFuelUnlimited", popups, Vec2(560.0f, 250.0f), "Unlimited fuel");
  // The game is held while this popup is open, so every way out of it has to close the screen.
  offer.modal->pausesGame = true;
  Label(engine, Control(engine, "Pesan", offer.panel, Vec2(0.5f), Vec2(0.0f, 16.0f), Vec2(520.0f, 60.0f)), "Text",
        "Watch a video: the tank stays full for the rest of this drive.", 19, kUiWhite);
  const platform::Ref<game::GameManager> manager = &gm;
  const platform::Ref<game::FuelSystem> tank = &fuel;
  GameObject* watch = ButtonAt(engine, "TombolUnlimitedBBMOffer", offer.panel, Vec2(0.5f, 0.0f), Vec2(-120.0f, 50.0f),
                               Vec2(210.0f, 58.0f), "Watch (Ad)",
                               [manager, tank] {
                                 if (game::FuelSystem* f = tank.get()) {
                                   // The field is read at the press, not when the handler is made,
                                   // because it is set further down. The popup closes before the
                                   // manager gets the request, so its pause is not left standing
                                   // behind the video.
                                   if (f->PanelFuelUnlimited) f->PanelFuelUnlimited->SetActive(false);
                                 }
                                 if (game::GameManager* m = manager.get()) m->TombolUnlimitedBBM();
                               },
                               kAdButton);
  // Shared by the Cancel button and the focus scope, so leaving by button or by the cancel action
  // runs the same code.
  const auto cancel = [tank] {
    if (game::FuelSystem* f = tank.get()) f->TombolCancelFuelUnlimited();
  };
  GameObject* no = ButtonAt(engine, "TombolCancelFuelUnlimited", offer.panel, Vec2(0.5f, 0.0f), Vec2(120.0f, 50.0f),
                            Vec2(210.0f, 58.0f), "Cancel", cancel, kDecline);
  // Expects ModalScreen to have put a FocusScope on its screen; the result is used unchecked. The
  // watch button comes first in the focus list and Cancel second.
  auto* scope = offer.screen->GetComponent<ui::FocusScope>();
  scope->firstFocus = {watch->GetComponent<ui::Button>(), no->GetComponent<ui::Button>()};
  scope->onCancel = cancel;
  // The whole screen is stored, not just its inner panel, so switching it off takes all of the
  // popup away.
  fuel.PanelFuelUnlimited = offer.screen;

  const ModalParts shop =
      WarningModal(engine, "ShopBBM", popups, "Not enough money", "A fill-up costs 1 for each unit the tank takes.", true);
  auto* shortfall = shop.screen->AddComponent<ShortfallText>();
  shortfall->text = shop.heading;
  // Worked out when the text asks for it, so it follows the tank's level at that time. Rounding up
  // keeps the quoted price from falling below the cost: 119.2 is shown as 120. Without a fuel
  // system the price is 0.
  shortfall->price = [tank] {
    const game::FuelSystem* f = tank.get();
    return f ? static_cast<long long>(std::ceil(game::GameManager::RefuelCost(f->current))) : 0LL;
  };
  gm.ShopBBM = shop.screen;
}

}  // namespace

std::shared_ptr<const platform::AudioClip> FuelWarningClip(platform::Engine& engine) {
  // The clip is synthesised at the first request and kept under this key; later calls get the
  // stored one.
  return engine.assets().GetOrCreate<platform::AudioClip>("Fuel/Warning", SynthWarning);
}

void BuildPlayFuel(platform::Engine& engine, game::GameManager& gm) {
  GameObject* hud = CanvasOf(gm.PanelTopMenu);
  GameObject* popups = CanvasOf(gm.PanelFinish);
  // Checked before anything is created, so a failed build leaves no half-connected FuelSystem and
  // gm.fuelSystem is not touched.
  if (!hud || !popups) {
    platform::Log::Error("The drive's HUD or popups are missing; the fuel gauge and its panels are left out");
    return;
  }
  GameObject* holder = engine.CreateGameObject("FuelSystem");
  auto* warning = holder->AddComponent<platform::AudioSource>();
  warning->clip = FuelWarningClip(engine);
  // The clip carries its own pause, so plain looping gives the repeated double beep. Nothing is
  // started here; the source is handed to the fuel system.
  warning->loop = true;
  warning->volume = 0.45f;
  auto* fuel = holder->AddComponent<game::FuelSystem>();
  fuel->audioSource = warning;
  fuel->PanelKontrol = gm.PanelKontrol;
  gm.fuelSystem = fuel;

  // The context button of the station zones buys the fill-up.
  if (GameObject* button = gm.ButtonFuel.get()) {
    const platform::Ref<game::GameManager> manager = &gm;
    button->GetComponent<ui::Button>()->AddListener([manager] {
      if (game::GameManager* m = manager.get()) m->TombolIsiBBM();
    });
  }
  // Order matters for stacking: each HUD piece is put directly under the fade and so above the
  // ones before it, which leaves the empty-tank panel over the limit panel and the gauge.
  BuildGauge(engine, *fuel, hud);
  BuildLimitPanel(engine, gm, *fuel, hud);
  BuildEmptyPanel(engine, gm, *fuel, hud);
  BuildFuelPopups(engine, gm, *fuel, popups);
}

}  // namespace content
