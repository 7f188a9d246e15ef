#include "content/play/play_popups.hpp"

#include "content/modal_ui.hpp"
#include "content/save_notice.hpp"
#include "content/shortfall_text.hpp"
#include "content/ui_builder.hpp"
#include "controls/button_key.hpp"
#include "drive/finish_manager.hpp"
#include "drive/tile_prompt.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_scope.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

const Color kTakeWage(0.18f, 0.62f, 0.30f, 1.0f);

platform::ui::Button* ButtonOf(GameObject* object) { return object->GetComponent<platform::ui::Button>(); }

}  // namespace

void BuildPlayPopups(platform::Engine& engine, game::GameManager& gm) {
  GameObject* canvas = engine.CreateGameObject("CanvasPopup");
  // Over the HUD and the loading screen, under the pause panel (which cannot open under a modal).
  canvas->AddComponent<platform::ui::Canvas>()->sortingOrder = 12;
  const platform::Ref<game::GameManager> manager = &gm;

  // The next-tile prompt: the screen is faded out behind it; the vehicle is not stopped.
  const ModalParts prompt = ModalScreen(engine, "PanelLoadingMap", canvas, Vec2(520.0f, 240.0f), "Next map?");
  GameObject* next = ButtonAt(engine, "TombolNextMap", prompt.panel, Vec2(0.5f, 0.0f), Vec2(0.0f, 60.0f), Vec2(240.0f, kTouchMin), "Continue",
                              [manager] {
                                if (game::GameManager* m = manager.get()) m->TombolNextMap();
                              });
  next->AddComponent<game::ButtonKey>();
  // Under the question: where the player is on the route and which city comes next.
  GameObject* where = Control(engine, "Posisi", prompt.panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -88.0f), Vec2(480.0f, 36.0f));
  auto* line = prompt.screen->AddComponent<game::TilePrompt>();
  line->gameManager = &gm;
  line->line = Label(engine, where, "Text", "", 20, Color(0.98f, 0.82f, 0.45f, 1.0f));
  prompt.screen->GetComponent<platform::ui::FocusScope>()->firstFocus = {ButtonOf(next)};
  gm.PanelLoadingMap = prompt.screen;

  // The arrival panel: the drive goes on under it with the inputs held at 0 (not paused).
  const ModalParts finish = ModalScreen(engine, "PanelFinish", canvas, Vec2(600.0f, 320.0f), "Arrived!");
  GameObject* wage = Control(engine, "Gaji", finish.panel, Vec2(0.5f, 0.5f), Vec2(0.0f, 20.0f), Vec2(400.0f, 60.0f));
  auto* finish_manager = finish.screen->AddComponent<game::FinishManager>();
  finish_manager->gameManager = &gm;
  finish_manager->gaji = Label(engine, wage, "Text", "0", 40, kUiWhite);
  GameObject* take = ButtonAt(engine, "TombolFinishNo", finish.panel, Vec2(0.5f, 0.0f), Vec2(-140.0f, 60.0f), Vec2(240.0f, kTouchMin),
                              "Take wage", [manager] {
                                if (game::GameManager* m = manager.get()) m->TombolFinishNo();
                              }, kTakeWage);
  take->AddComponent<game::ButtonKey>();
  ButtonAt(engine, "TombolFinishYes", finish.panel, Vec2(0.5f, 0.0f), Vec2(140.0f, 60.0f), Vec2(240.0f, kTouchMin), "Ad: wage x3", [manager] {
    if (game::GameManager* m = manager.get()) m->TombolFinishYes();
  });
  finish.screen->GetComponent<platform::ui::FocusScope>()->firstFocus = {ButtonOf(take)};
  gm.PanelFinish = finish.screen;

  // The paid rescue refused: how much is missing.
  const ModalParts shop = WarningModal(engine, "Shop", canvas, "Not enough money", "A crane rescue costs 200.", true);
  auto* shortfall = shop.screen->AddComponent<ShortfallText>();
  shortfall->text = shop.heading;
  shortfall->price = [] { return static_cast<long long>(game::GameManager::kRescuePrice); };
  gm.Shop = shop.screen;

  gm.WarningConnection =
      WarningModal(engine, "WarningConnection", canvas, "No ad available", "No video is available right now. Please try again later.", true)
          .screen;
  gm.WarningBrowser = WarningModal(engine, "WarningBrowser", canvas, "Could not open the browser", "", true).screen;
  BuildSaveNotice(engine, canvas, true);
}

}  // namespace content
