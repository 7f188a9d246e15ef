// The body-kit tabs of the customisation screen: a column of seven tab buttons at the right
// edge, one row of part cards per category under the vehicle (name, price, lock mark), the
// purchase dialog with the money display, and the camber panel with its three sliders.
#include <array>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/ui_sounds.hpp"
#include "content/vehicles/vehicle_kits.hpp"
#include "garage/camber_manager.hpp"
#include "garage/custom_car.hpp"
#include "garage/kit_selection.hpp"
#include "garage/menu_manager.hpp"
#include "garage/t_money.hpp"
#include "garage/t_shop.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/slider.hpp"

namespace content {

using game::ItemType;
using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// What the garage sells, per category: the item names and prices (item 0 is what every vehicle
// comes with, owned from the first run).
struct KitCatalogue {
  ItemType type;
  const char* tab;
  const char* title;
  std::vector<const char*> names;
  std::vector<int> prices;
};

const std::array<KitCatalogue, 5>& Catalogue() {
  static const std::array<KitCatalogue, 5> kits{{
      {ItemType::FrontBumper, "Front", "Front bumper", {"Factory", "Sport", "Push guard"}, {0, 1500, 2500}},
      {ItemType::RearBumper, "Rear", "Rear bumper", {"Factory", "Diffuser", "Step and hitch"}, {0, 1200, 1800}},
      {ItemType::SideSkirt, "Skirts", "Side skirts", {"None", "Chrome sill", "Aero skirt"}, {0, 900, 1600}},
      {ItemType::Spoiler, "Spoiler", "Spoiler", {"None", "Roof lip", "Wing"}, {0, 1400, 3000}},
      {ItemType::Rims, "Rims", "Rims", {"Steel", "Five spoke", "Fine mesh", "Deep dish"}, {0, 1000, 2000, 3500}},
  }};
  return kits;
}

// The tabs of the custom screen: one shown at a time, so the layout audit compares none of them
// with another.
constexpr const char* kTabGroup = "CustomTabs";
constexpr float kCardWidth = 190.0f;
constexpr float kCardGap = 8.0f;

// A strip along the bottom left, under the vehicle, with its heading: the parts of a category
// as a row of cards, so that the whole vehicle stays in view above them.
GameObject* KitPanel(platform::Engine& engine, const char* name, GameObject* safe, const char* title) {
  GameObject* panel = View(Control(engine, name, safe, Vec2(0.0f), Vec2(425.0f, 190.0f), Vec2(810.0f, 150.0f)), kTabGroup);
  Box(panel, kMenuPanel);
  LabelAt(engine, "JudulKit", panel, Vec2(0.0f, 1.0f), Vec2(210.0f, -24.0f), Vec2(400.0f, 36.0f), title, 24);
  panel->SetActive(false);
  return panel;
}

// One category's cards: each calls `select` with its index and carries its name, the price
// text and the lock mark the shop keeps.
template <typename Selection>
void BuildList(platform::Engine& engine, const KitCatalogue& kit, GameObject* panel, Selection* list, void (Selection::*select)(int),
               std::vector<platform::Ref<GameObject>>& locks, std::vector<platform::Ref<platform::ui::Text>>& priceTexts) {
  const platform::Ref<Selection> target = list;
  for (std::size_t i = 0; i < kit.names.size(); ++i) {
    const int id = static_cast<int>(i);
    const Vec2 at(12.0f + kCardWidth * 0.5f + static_cast<float>(i) * (kCardWidth + kCardGap), 52.0f);
    GameObject* card = ButtonAt(engine, (std::string("Kit") + kit.tab + std::to_string(i)).c_str(), panel, Vec2(0.0f), at,
                                Vec2(kCardWidth, kTouchMin), "", [target, select, id] {
                                  if (Selection* s = target.get()) (s->*select)(id);
                                },
                                kMenuGrey);
    LabelAt(engine, "Nama", card, Vec2(0.0f, 0.5f), Vec2(90.0f, 16.0f), Vec2(170.0f, 30.0f), kit.names[i], 20);
    auto* price = LabelAt(engine, "Harga", card, Vec2(0.0f, 0.5f), Vec2(60.0f, -18.0f), Vec2(110.0f, 30.0f), "", 18);
    price->color = kMenuAccent;
    priceTexts.emplace_back(price);
    GameObject* lock = Control(engine, "Kunci", card, Vec2(1.0f, 0.5f), Vec2(-44.0f, -18.0f), Vec2(78.0f, 24.0f));
    Box(lock, Color(0.55f, 0.12f, 0.1f, 1.0f))->raycastTarget = false;
    Label(engine, lock, "Text", "LOCKED", 13, kUiWhite);
    locks.emplace_back(lock);
  }
}

// The purchase dialog, at the bottom right where the livery offer sits on its own tab.
GameObject* BuildShopWindow(platform::Engine& engine, GameObject* safe, game::T_Shop& shop) {
  GameObject* window = View(Control(engine, "KitShop", safe, Vec2(1.0f, 0.0f), Vec2(-290.0f, 150.0f), Vec2(300.0f, 180.0f)));
  Box(window, kMenuPanel);
  MenuText(engine, "KitOffer", window, Vec2(0.0f, 55.0f), Vec2(280.0f, 40.0f), "Buy this part?", 22);
  const platform::Ref<game::T_Shop> target = &shop;
  ButtonAt(engine, "BuyItem", window, Vec2(0.5f), Vec2(-60.0f, -25.0f), Vec2(120.0f, kTouchMin), "Buy", [target] {
    if (game::T_Shop* s = target.get()) s->BuyItem();
  }, kMenuGreen);
  ButtonAt(engine, "TutupKitShop", window, Vec2(0.5f), Vec2(68.0f, -25.0f), Vec2(120.0f, kTouchMin), "Not now", [target] {
    if (game::T_Shop* s = target.get()) s->ShowWindow(false);
  }, kMenuGrey);
  window->SetActive(false);
  return window;
}

// A labelled slider of the camber panel over `range`, its value shown beside the label.
platform::ui::Slider* CamberSlider(platform::Engine& engine, const char* name, GameObject* panel, float y, const char* caption,
                                   float low, float high, const char* unit) {
  auto* label = LabelAt(engine, (std::string(name) + "Label").c_str(), panel, Vec2(0.5f), Vec2(-40.0f, y + 50.0f),
                        Vec2(320.0f, 30.0f), caption, 20);
  auto* value = LabelAt(engine, (std::string(name) + "Value").c_str(), panel, Vec2(0.5f), Vec2(150.0f, y + 50.0f),
                        Vec2(100.0f, 30.0f), "0", 20);
  value->alignment = platform::ui::TextAnchor::kMiddleRight;
  label->raycastTarget = false;
  value->raycastTarget = false;
  GameObject* track = Control(engine, name, panel, Vec2(0.5f), Vec2(0.0f, y), Vec2(380.0f, kTouchMin));
  Box(track, kMenuGrey);
  auto* slider = track->AddComponent<platform::ui::Slider>();
  slider->SetRange(low, high);
  GameObject* handle = Control(engine, "Handle", track, Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(16.0f, kTouchMin + 8.0f));
  Box(handle, kMenuAccent)->raycastTarget = false;
  slider->handleRect = handle->GetComponent<platform::ui::RectTransform>();
  const platform::Ref<platform::ui::Text> shown = value;
  const std::string suffix = unit;
  auto show = [shown, suffix](float v) {
    if (platform::ui::Text* t = shown.get()) t->text = fmt::format("{:.1f}{}", v, suffix);
  };
  slider->AddListener(show);
  show(0.0f);
  return slider;
}

GameObject* BuildCamberPanel(platform::Engine& engine, game::MenuManager& menu, GameObject* safe) {
  GameObject* panel =
      View(Control(engine, "PanelCamber", safe, Vec2(0.0f, 0.5f), Vec2(230.0f, 0.0f), Vec2(440.0f, 690.0f)), kTabGroup);
  Box(panel, kMenuPanel);
  MenuText(engine, "JudulKit", panel, Vec2(0.0f, 310.0f), Vec2(400.0f, 40.0f), "Camber and height", 28);
  panel->SetActive(false);
  auto* camber = panel->AddComponent<game::CamberManager>();
  camber->menuManager = &menu;
  camber->frontChamberSlider = CamberSlider(engine, "FrontCamber", panel, 170.0f, "Front camber", -10.0f, 10.0f, " deg");
  camber->rearChamberSlider = CamberSlider(engine, "RearCamber", panel, 30.0f, "Rear camber", -10.0f, 10.0f, " deg");
  camber->airSusSlider = CamberSlider(engine, "AirSusSlider", panel, -110.0f, "Ride height", -0.15f, 0.1f, " m");
  const platform::Ref<game::CamberManager> target = camber;
  ButtonAt(engine, "SaveCamber", panel, Vec2(0.5f), Vec2(0.0f, -260.0f), Vec2(300.0f, kTouchMin), "Save", [target] {
    if (game::CamberManager* c = target.get()) c->SaveCamber();
  }, kMenuGreen);
  return panel;
}

}  // namespace

void BuildKitTabs(platform::Engine& engine, game::MenuManager& menu, GameObject* canvas, GameObject* safe, GameObject* liveryTab) {
  // The money the parts are paid from, at the top (the offer panel when it is short is the menu's shop).
  GameObject* purse = Control(engine, "KitMoney", safe, Vec2(0.5f, 1.0f), Vec2(-20.0f, -40.0f), Vec2(260.0f, 40.0f));
  auto* money = purse->AddComponent<game::T_Money>();
  money->totalMoneyText = Label(engine, purse, "Text", "", 24, kMenuAccent);
  money->totalMoneyText->raycastTarget = false;
  auto* source = purse->AddComponent<platform::AudioSource>();
  money->audioSource = source;
  money->buyClip = ClickClip(engine);
  money->errorClip = BeepClip(engine);

  GameObject* shop_object = engine.CreateGameObject("T_Shop", &safe->transform());
  auto* shop = shop_object->AddComponent<game::T_Shop>();
  shop->tMoney = money;
  shop->shopWindow = BuildShopWindow(engine, safe, *shop);

  auto* tabs = canvas->AddComponent<game::CustomCar>();
  tabs->Livery = liveryTab;
  tabs->shopWindow = shop->shopWindow;
  for (const KitCatalogue& kit : Catalogue()) {
    GameObject* panel = KitPanel(engine, (std::string("Panel") + kit.tab).c_str(), safe, kit.title);
    switch (kit.type) {
      case ItemType::FrontBumper: {
        auto* list = panel->AddComponent<game::T_FrontBumperSelection>();
        BuildList(engine, kit, panel, list, &game::T_FrontBumperSelection::SelectFrontBumper, shop->FrontBumperLocks,
                  shop->FrontBumperPriceTexts);
        shop->FrontBumperPrice = kit.prices;
        tabs->FrontBumper = panel;
        break;
      }
      case ItemType::RearBumper: {
        auto* list = panel->AddComponent<game::T_RearBumperSelection>();
        BuildList(engine, kit, panel, list, &game::T_RearBumperSelection::SelectRearBumper, shop->RearBumperLocks,
                  shop->RearBumperPriceTexts);
        shop->RearBumperPrice = kit.prices;
        tabs->RearBumper = panel;
        break;
      }
      case ItemType::SideSkirt: {
        auto* list = panel->AddComponent<game::T_SideSkirtSelection>();
        BuildList(engine, kit, panel, list, &game::T_SideSkirtSelection::SelectSideSkirt, shop->SideSkirtLocks,
                  shop->SideSkirtPriceTexts);
        shop->SideSkirtPrice = kit.prices;
        tabs->SideSkirt = panel;
        break;
      }
      case ItemType::Rims: {
        auto* list = panel->AddComponent<game::T_RingSelection>();
        BuildList(engine, kit, panel, list, &game::T_RingSelection::SelectRing, shop->RimsLocks, shop->RimsPriceTexts);
        shop->RimsPrice = kit.prices;
        tabs->Rims = panel;
        break;
      }
      case ItemType::Spoiler: {
        auto* list = panel->AddComponent<game::T_SpoilerSelection>();
        BuildList(engine, kit, panel, list, &game::T_SpoilerSelection::SelectSpoiler, shop->SpoilerLocks,
                  shop->SpoilerPriceTexts);
        shop->SpoilerPrice = kit.prices;
        tabs->Spoiler = panel;
        break;
      }
    }
  }
  tabs->Camber = BuildCamberPanel(engine, menu, safe);

  // The tab column at the right edge, in the order of the tabs.
  using Handler = void (game::CustomCar::*)();
  const std::array<std::pair<const char*, Handler>, 7> buttons{{
      {"Livery", &game::CustomCar::TombolLivery},
      {"Front", &game::CustomCar::TombolFrontBumper},
      {"Rear", &game::CustomCar::TombolRearBumper},
      {"Skirts", &game::CustomCar::TombolSideSkirt},
      {"Spoiler", &game::CustomCar::TombolSpoiler},
      {"Rims", &game::CustomCar::TombolRims},
      {"Camber", &game::CustomCar::TombolCamber},
  }};
  const platform::Ref<game::CustomCar> target = tabs;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto [caption, handler] = buttons[i];
    ButtonAt(engine, (std::string("Tab") + caption).c_str(), safe, Vec2(1.0f, 0.5f),
             Vec2(-65.0f, 258.0f - static_cast<float>(i) * 86.0f), Vec2(110.0f, kTouchMin), caption,
             [target, handler = handler] {
               if (game::CustomCar* t = target.get()) (t->*handler)();
             });
  }
}

}  // namespace content
