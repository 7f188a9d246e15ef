// The garage screen over the showroom: money and title at the top, the settings and reset
// buttons at the top right, browsing arrows at the sides, the vehicle's name and price with
// the play or buy button at the bottom, and the outside links at the bottom left, each
// hanging from its edge or corner of the safe area.
#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/menu/showroom_arrows.hpp"
#include "garage/menu_manager.hpp"
#include "platform/ui/focus_scope.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec2;

void BuildTopBar(platform::Engine& engine, game::MenuManager& menu, GameObject* canvas) {
  GameObject* purse = Control(engine, "PanelUang", canvas, Vec2(0.0f, 1.0f), Vec2(166.0f, -48.0f), Vec2(320.0f, 88.0f));
  Box(purse, kMenuPanel);
  GameObject* coin = Control(engine, "Koin", purse, Vec2(0.0f, 0.5f), Vec2(30.0f, 0.0f), Vec2(36.0f, 36.0f));
  Box(coin, kMenuAccent)->raycastTarget = false;
  Label(engine, coin, "Text", "$", 24, platform::Color(0.2f, 0.12f, 0.0f, 1.0f));
  menu.Uang = LabelAt(engine, "Uang", purse, Vec2(0.0f, 0.5f), Vec2(150.0f, 0.0f), Vec2(170.0f, 50.0f), "0", 32);
  MenuButton(engine, menu, "FreeMoney", purse, Vec2(1.0f, 0.5f), Vec2(-44.0f, 0.0f), Vec2(80.0f, 80.0f), "+",
             &game::MenuManager::FreeMoney, kMenuGreen);

  GameObject* title = Control(engine, "Judul", canvas, Vec2(0.5f, 1.0f), Vec2(0.0f, -118.0f), Vec2(640.0f, 70.0f));
  menu.Judul = Label(engine, title, "Text", "", 46, kUiWhite);

  MenuButton(engine, menu, "TombolControl", canvas, Vec2(1.0f, 1.0f), Vec2(-520.0f, -48.0f), Vec2(130.0f, 80.0f), "Controls",
             &game::MenuManager::TombolControl);
  MenuButton(engine, menu, "TombolGraphic", canvas, Vec2(1.0f, 1.0f), Vec2(-380.0f, -48.0f), Vec2(130.0f, 80.0f), "Graphics",
             &game::MenuManager::TombolGraphic);
  MenuButton(engine, menu, "TombolTraffic", canvas, Vec2(1.0f, 1.0f), Vec2(-240.0f, -48.0f), Vec2(130.0f, 80.0f), "Traffic",
             &game::MenuManager::TombolTraffic);
  MenuButton(engine, menu, "Hapus", canvas, Vec2(1.0f, 1.0f), Vec2(-100.0f, -48.0f), Vec2(130.0f, 80.0f), "Reset",
             &game::MenuManager::TombolHapus, platform::Color(0.62f, 0.18f, 0.16f, 1.0f));
}

void BuildShowroomControls(platform::Engine& engine, game::MenuManager& menu, GameObject* canvas) {
  GameObject* prev = MenuButton(engine, menu, "PrevCar", canvas, Vec2(0.0f, 0.5f), Vec2(70.0f, 30.0f), Vec2(90.0f, 120.0f), "<",
                                &game::MenuManager::PrevCar, kMenuGrey);
  GameObject* next = MenuButton(engine, menu, "NextCar", canvas, Vec2(1.0f, 0.5f), Vec2(-70.0f, 30.0f), Vec2(90.0f, 120.0f), ">",
                                &game::MenuManager::NextCar, kMenuGrey);
  auto* arrows = canvas->transform().parent()->gameObject().AddComponent<ShowroomArrows>();
  arrows->menu = &menu;
  arrows->prev = prev->GetComponent<platform::ui::Button>();
  arrows->next = next->GetComponent<platform::ui::Button>();

  GameObject* plate = Control(engine, "PanelKendaraan", canvas, Vec2(0.5f, 0.0f), Vec2(0.0f, 156.0f), Vec2(460.0f, 110.0f));
  Box(plate, kMenuPanel);
  GameObject* name = Control(engine, "NamaKendaraan", plate, Vec2(0.5f, 1.0f), Vec2(0.0f, -32.0f), Vec2(440.0f, 50.0f));
  menu.vehicleNameText = Label(engine, name, "Text", "", 36, kUiWhite);
  GameObject* price = Control(engine, "HargaKendaraan", plate, Vec2(0.5f, 0.0f), Vec2(0.0f, 28.0f), Vec2(440.0f, 40.0f));
  menu.vehiclePriceText = Label(engine, price, "Text", "", 28, kMenuAccent);

  // Play for an owned vehicle, Buy for another: one at a time in the same place.
  menu.Play = View(MenuButton(engine, menu, "Play", canvas, Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f), Vec2(260.0f, 80.0f), "Play",
                              &game::MenuManager::SelectCar, kMenuGreen), "PlayOrBuy");
  menu.Buy = View(MenuButton(engine, menu, "Buy", canvas, Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f), Vec2(260.0f, 80.0f), "Buy",
                             &game::MenuManager::BuyCar, platform::Color(0.85f, 0.50f, 0.05f, 1.0f)), "PlayOrBuy");
}

void BuildLinks(platform::Engine& engine, game::MenuManager& menu, GameObject* canvas) {
  struct Link {
    const char* name;
    const char* caption;
    MenuHandler handler;
  };
  const Link links[] = {{"TombolInstagram", "Photos", &game::MenuManager::TombolInstagram},
                        {"TombolYoutube", "Videos", &game::MenuManager::TombolYoutube},
                        {"TombolWebsite", "Website", &game::MenuManager::TombolWebsite},
                        {"TombolMore", "More games", &game::MenuManager::TombolMore},
                        {"TombolRate", "Rate", &game::MenuManager::TombolRate}};
  // Two columns in the bottom-left corner, under the browsing arrow; Rate, alone in the bottom
  // row, in the right column next to Play, under More games.
  for (int i = 0; i < 5; ++i) {
    const int column = i == 4 ? 1 : i % 2;
    const Vec2 at(71.0f + 136.0f * static_cast<float>(column), 214.0f - 84.0f * static_cast<float>(i / 2));
    MenuButton(engine, menu, links[i].name, canvas, Vec2(0.0f, 0.0f), at, Vec2(130.0f, 80.0f), links[i].caption, links[i].handler,
               kMenuGrey);
  }
}

}  // namespace

void BuildGarageScreen(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* canvas = View(MenuCanvas(engine, "CanvasGarage", 0));
  GameObject* safe = SafeRegion(engine, canvas);
  BuildTopBar(engine, menu, safe);
  BuildShowroomControls(engine, menu, safe);
  BuildLinks(engine, menu, safe);
  // Keys start on Play (or Buy); Escape asks before quitting.
  auto* scope = canvas->AddComponent<platform::ui::FocusScope>();
  scope->firstFocus = {menu.Play->GetComponent<platform::ui::Button>(), menu.Buy->GetComponent<platform::ui::Button>()};
  const platform::Ref<game::MenuManager> target = &menu;
  scope->onCancel = [target] {
    if (game::MenuManager* m = target.get()) m->TombolKeluar();
  };
  menu.CanvasGarage = canvas;
}

}  // namespace content
