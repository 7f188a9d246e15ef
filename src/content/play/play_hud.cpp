#include "content/play/play_hud.hpp"
#include "content/play/play_music_ui.hpp"

#include "content/play/cabin_buttons.hpp"
#include "content/play/play_controls.hpp"
#include "content/ui_builder.hpp"

#include <functional>

#include "controls/snd_player.hpp"
#include "drive/memori_manager.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
namespace ui = platform::ui;

const Color kPanel(0.05f, 0.07f, 0.10f, 0.78f);
const Color kLinkButton(0.16f, 0.45f, 0.75f, 0.85f);

// HUD labels are white unless told otherwise.
ui::Text* Label(platform::Engine& engine, GameObject* parent, const char* name, const char* text, float size,
                ui::TextAnchor alignment = ui::TextAnchor::kMiddleCenter) {
  return content::Label(engine, parent, name, text, size, kUiWhite, alignment);
}

// A small corner under the steering for diagnostics: the device's memory as "RAM 24099 MB".
void BuildDiagnostics(platform::Engine& engine, GameObject* canvas) {
  GameObject* corner = Control(engine, "Diagnostik", canvas, Vec2(0.0f, 0.0f), Vec2(63.0f, 13.0f), Vec2(110.0f, 20.0f));
  Box(corner, Color(0.0f, 0.0f, 0.0f, 0.35f))->raycastTarget = false;
  const Color dim(1.0f, 1.0f, 1.0f, 0.8f);
  auto* caption = LabelAt(engine, "MemoriCaption", corner, Vec2(0.0f, 0.5f), Vec2(21.0f, 0.0f), Vec2(30.0f, 20.0f), "RAM", 12);
  auto* memory = LabelAt(engine, "Memori", corner, Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(44.0f, 20.0f), "", 12);
  auto* unit = LabelAt(engine, "MemoriUnit", corner, Vec2(0.0f, 0.5f), Vec2(92.0f, 0.0f), Vec2(24.0f, 20.0f), "MB", 12);
  for (ui::Text* label : {caption, memory, unit}) label->color = dim;
  memory->gameObject().AddComponent<game::MemoriManager>()->memoriText = memory;
}

}  // namespace

void BuildPlayHud(platform::Engine& engine, game::GameManager& gm) {
  engine.CreateGameObject("EventSystem")->AddComponent<ui::EventSystem>();
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // Everything but the fade hangs from the edges and corners of the safe area.
  GameObject* safe = SafeRegion(engine, canvas);

  // Top bar across the top edge: money, wage and route from the left, the buttons that stay
  // during the drive from the right.
  GameObject* top = Control(engine, "PanelTopMenu", safe, Vec2(0.5f, 1.0f), Vec2(0.0f), Vec2(0.0f, 88.0f));
  if (auto* bar = top->GetComponent<ui::RectTransform>()) {
    bar->anchorMin = Vec2(0.0f, 1.0f);
    bar->anchorMax = Vec2(1.0f, 1.0f);
    bar->pivot = Vec2(0.5f, 1.0f);
  }
  Box(top, kPanel);
  gm.PanelTopMenu = top;
  gm.Uang = LabelAt(engine, "Uang", top, Vec2(0.0f, 0.5f), Vec2(110.0f, 16.0f), Vec2(200.0f, 36.0f), "0", 28);
  gm.gaji = LabelAt(engine, "gaji", top, Vec2(0.0f, 0.5f), Vec2(110.0f, -20.0f), Vec2(200.0f, 30.0f), "0", 20);
  gm.Origin = LabelAt(engine, "Origin", top, Vec2(0.0f, 0.5f), Vec2(305.0f, 0.0f), Vec2(180.0f, 36.0f), "", 24);
  LabelAt(engine, "Panah", top, Vec2(0.0f, 0.5f), Vec2(410.0f, 0.0f), Vec2(30.0f, 36.0f), "->", 24);
  gm.Destination = LabelAt(engine, "Destination", top, Vec2(0.0f, 0.5f), Vec2(535.0f, 0.0f), Vec2(220.0f, 36.0f), "", 24);
  // The hide button says what a press does: "Show" while the controls are hidden.
  GameObject* hide = ButtonAt(engine, "TombolSembunyi", top, Vec2(1.0f, 0.5f), Vec2(-472.0f, 0.0f), Vec2(100.0f, 80.0f), "Hide", {});
  const platform::Ref<ui::Text> hide_caption(hide->transform().Find("Text")->gameObject().GetComponent<ui::Text>());
  hide->GetComponent<ui::Button>()->AddListener([&gm, hide_caption] {
    gm.SembunyiKontrol();
    if (ui::Text* caption = hide_caption.get()) caption->text = gm.isKontrol ? "Show" : "Hide";
  });
  ButtonAt(engine, "TombolTeleportBayar", top, Vec2(1.0f, 0.5f), Vec2(-346.0f, 0.0f), Vec2(140.0f, 80.0f), "Crane 200", [&gm] { gm.teleportPlayerPay(); });
  ButtonAt(engine, "TombolTeleport", top, Vec2(1.0f, 0.5f), Vec2(-195.0f, 0.0f), Vec2(150.0f, 80.0f), "Crane (Ad)", [&gm] { gm.TombolTeleport(); });
  ButtonAt(engine, "TombolHome", top, Vec2(1.0f, 0.5f), Vec2(-59.0f, 0.0f), Vec2(110.0f, 80.0f), "Home", [&gm] { gm.TombolHome(); });
  // The outside pages hang under the top bar's left end: away from the road and from the
  // thumbs on the steering and the pedals.
  ButtonAt(engine, "TombolInstagram", top, Vec2(0.0f, 0.0f), Vec2(52.0f, -44.0f), Vec2(96.0f, 80.0f), "Photos",
           [&gm] { gm.TombolInstagram(); }, kLinkButton);
  ButtonAt(engine, "TombolYoutube", top, Vec2(0.0f, 0.0f), Vec2(154.0f, -44.0f), Vec2(96.0f, 80.0f), "Videos",
           [&gm] { gm.TombolYoutube(); }, kLinkButton);
  BuildDiagnostics(engine, safe);
  BuildPlayMusic(engine, safe, top);

  // Driving controls: the group the hide button fades, with the two layouts and the context buttons.
  GameObject* kontrol = Stretched(engine, "PanelKontrol", safe);
  gm.PanelKontrol = kontrol;
  GameObject* hideable = Stretched(engine, "PanelSembunyi", kontrol);
  gm.PanelSembunyi = hideable->AddComponent<ui::CanvasGroup>();
  BuildDrivingControls(engine, gm, safe, hideable);
  BuildCabinButtons(engine, gm, hideable);
  // Context buttons of stop, cargo, ferry and fuel zones; shown while the vehicle stands in one.
  // A row at the bottom middle over the look buttons, between the steering and the pedals;
  // each is checked by the layout audit as if shown, so any two may show at once.
  const char* context[4] = {"ButtonBukaPintu", "ButtonPickup", "ButtonKapal", "ButtonFuel"};
  const char* captions[4] = {"Door", "Load", "Ferry", "Fuel"};
  GameObject* buttons[4];
  for (int i = 0; i < 4; ++i) {
    buttons[i] = ButtonAt(engine, context[i], kontrol, Vec2(0.5f, 0.0f), Vec2(-225.0f + 150.0f * i, 136.0f), Vec2(140.0f, 80.0f), captions[i], {});
    View(buttons[i], context[i]);
    buttons[i]->SetActive(false);
  }
  gm.ButtonBukaPintu = buttons[0];
  gm.ButtonPickup = buttons[1];
  gm.ButtonKapal = buttons[2];
  gm.ButtonFuel = buttons[3];

  // The black overlay lies over the world and the HUD, under the prompts and panels.
  GameObject* fade = Stretched(engine, "ScreenFade", canvas);
  gm.screenFade = Box(fade, Color(0.0f, 0.0f, 0.0f, 1.0f));
  gm.screenFade->raycastTarget = false;

  // The loading screen covers everything while a tile loads.
  GameObject* loading = View(engine.CreateGameObject("CanvasLoading"));
  loading->AddComponent<ui::Canvas>()->sortingOrder = 10;
  Box(Stretched(engine, "Latar", loading), Color(0.08f, 0.10f, 0.14f, 1.0f));
  GameObject* caption = Control(engine, "TextLoading", loading, Vec2(0.5f), Vec2(0.0f, 40.0f), Vec2(600.0f, 50.0f));
  Label(engine, caption, "Text", "Loading...", 30);
  GameObject* bar_back = Control(engine, "LoadingBarBack", loading, Vec2(0.5f), Vec2(0.0f, -20.0f), Vec2(640.0f, 28.0f));
  Box(bar_back, Color(0.18f, 0.18f, 0.2f, 1.0f));
  GameObject* bar = Stretched(engine, "LoadingBar", bar_back);
  gm.loadingBar = Box(bar, Color(1.0f, 0.7f, 0.0f, 1.0f));
  gm.loadingBar->fillMethod = ui::FillMethod::kHorizontal;
  gm.loadingBar->fillOrigin = ui::FillOrigin::kLeft;
  gm.loadingBar->raycastTarget = false;
  gm.loadingBar->SetFillAmount(0.0f);
  loading->SetActive(false);
  gm.CanvasLoading = loading;
}

}  // namespace content
