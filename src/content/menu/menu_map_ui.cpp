// The route map: a stylised island with the road running west to east through the eight
// cities, and two panels of city buttons over it: first the origin, then the destination.
#include <cmath>
#include <string>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "controls/snd_player.hpp"
#include "drive/city_names.hpp"
#include "garage/map_manager.hpp"
#include "garage/menu_manager.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/ui/button.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

constexpr int kCities = 8;
const Color kSea(0.16f, 0.38f, 0.60f, 1.0f);
const Color kLand(0.36f, 0.58f, 0.30f, 1.0f);
const Color kHills(0.30f, 0.50f, 0.26f, 1.0f);
const Color kSand(0.86f, 0.80f, 0.58f, 1.0f);
const Color kRoad(0.22f, 0.22f, 0.24f, 1.0f);

// Where city slot i + 1 lies on the map, from the map's middle (west on the left).
Vec2 CityPoint(int i) {
  static constexpr float kRise[kCities] = {-60.0f, 10.0f, -30.0f, 50.0f, 0.0f, -50.0f, 20.0f, -20.0f};
  return Vec2(-500.0f + 142.0f * static_cast<float>(i), kRise[i]);
}

// Where the button of city i sits: above the road for every other city, below for the rest.
Vec2 LabelPoint(int i) { return Vec2(CityPoint(i).x, i % 2 == 0 ? 140.0f : -140.0f); }

// A straight bar of `width` from a to b on `parent` (centred anchors).
void Bar(platform::Engine& engine, const char* name, GameObject* parent, Vec2 a, Vec2 b, float width, const Color& color) {
  const Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  GameObject* bar = Control(engine, name, parent, Vec2(0.5f), (a + b) * 0.5f, Vec2(length, width));
  bar->transform().SetLocalEulerAngles(platform::Vec3(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.2957795f));
  Box(bar, color)->raycastTarget = false;
}

void BuildMapPicture(platform::Engine& engine, GameObject* canvas) {
  Box(Stretched(engine, "Laut", canvas), kSea);
  GameObject* land = Control(engine, "Daratan", canvas, Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(1180.0f, 420.0f));
  Box(land, kLand)->raycastTarget = false;
  // A beach along the south coast and a river that the road bridges between the fourth and fifth city.
  Box(Control(engine, "Pantai", land, Vec2(0.5f, 0.0f), Vec2(0.0f, 10.0f), Vec2(1180.0f, 20.0f)), kSand)->raycastTarget = false;
  Box(Control(engine, "Hutan", land, Vec2(0.5f), Vec2(-290.0f, 0.0f), Vec2(60.0f, 40.0f)), kHills)->raycastTarget = false;
  Box(Control(engine, "Hutan", land, Vec2(0.5f), Vec2(290.0f, 60.0f), Vec2(60.0f, 40.0f)), kHills)->raycastTarget = false;
  Bar(engine, "Sungai", land, Vec2(-30.0f, 210.0f), Vec2(20.0f, -200.0f), 14.0f, kSea);
  for (int i = 0; i + 1 < kCities; ++i) {
    Bar(engine, "Jalan", land, CityPoint(i), CityPoint(i + 1), 16.0f, kRoad);
    Bar(engine, "Marka", land, CityPoint(i), CityPoint(i + 1), 2.0f, Color(0.95f, 0.85f, 0.3f, 1.0f));
  }
  // The road runs on past both ends of the map.
  Bar(engine, "Jalan", land, Vec2(-590.0f, CityPoint(0).y), CityPoint(0), 16.0f, kRoad);
  Bar(engine, "Jalan", land, CityPoint(kCities - 1), Vec2(590.0f, CityPoint(kCities - 1).y), 16.0f, kRoad);
  for (int i = 0; i < kCities; ++i) Bar(engine, "Penunjuk", land, CityPoint(i), LabelPoint(i), 3.0f, Color(1.0f, 1.0f, 1.0f, 0.8f));
  for (int i = 0; i < kCities; ++i) {
    GameObject* dot = Control(engine, "Titik", land, Vec2(0.5f), CityPoint(i), Vec2(22.0f, 22.0f));
    Box(dot, Color(1.0f))->raycastTarget = false;
    Box(Control(engine, "Inti", dot, Vec2(0.5f), Vec2(0.0f), Vec2(12.0f, 12.0f)), kMenuAccent)->raycastTarget = false;
  }
}

// One city button above or below its dot; returns the button, its label in `label`.
platform::ui::Button* CityButton(platform::Engine& engine, GameObject* panel, const std::string& name, int i,
                                 platform::Ref<platform::ui::Text>& label, std::function<void()> onClick) {
  GameObject* object = Control(engine, name.c_str(), panel, Vec2(0.5f), LabelPoint(i), Vec2(134.0f, kTouchMin));
  Box(object, kUiButton);
  auto* button = object->AddComponent<platform::ui::Button>();
  button->AddListener(std::move(onClick));
  label = Label(engine, object, "Text", "", 18, kUiWhite);
  return button;
}

GameObject* StepPanel(platform::Engine& engine, GameObject* canvas, const char* name, const char* title) {
  // Each step is a screen of its own, its controls in the safe area.
  GameObject* panel = View(Stretched(engine, name, canvas));
  panel->AddComponent<platform::ui::SafeArea>();
  GameObject* band = Control(engine, "PanelJudul", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -45.0f), Vec2(620.0f, 64.0f));
  Box(band, kMenuPanel);
  Label(engine, band, "Text", title, 30, kUiWhite);
  return panel;
}

}  // namespace

void BuildMapScreen(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* canvas = View(MenuCanvas(engine, "CanvasMap", 3));
  BuildMapPicture(engine, canvas);
  GameObject* origin = StepPanel(engine, canvas, "PanelOrigin", "Where does the trip start?");
  GameObject* destination = StepPanel(engine, canvas, "PanelDestination", "Where does it end?");
  GameObject* land_origin = Control(engine, "Kota", origin, Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(1180.0f, 420.0f));
  GameObject* land_destination = Control(engine, "Kota", destination, Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(1180.0f, 420.0f));

  auto* map = canvas->AddComponent<game::MapManager>();
  map->menuManager = &menu;
  map->PanelOrigin = origin;
  map->PanelDestination = destination;
  const auto names = game::CityNames::Load(platform::AssetsFolder() / "cities.json");
  std::string* fields[kCities] = {&map->Satu, &map->Dua, &map->Tiga, &map->Empat, &map->Lima, &map->Enam, &map->Tujuh, &map->Delapan};
  const platform::Ref<game::MapManager> target = map;
  for (int i = 0; i < kCities; ++i) {
    *fields[i] = names ? (*names)[static_cast<std::size_t>(i)] : "City " + std::to_string(i + 1);
    const int slot = i + 1;
    CityButton(engine, land_origin, "Origin" + std::to_string(slot), i, map->Kota[static_cast<std::size_t>(i)], [target, slot] {
      if (game::MapManager* m = target.get()) m->TombolOrigin(slot);
    });
    map->Destination[static_cast<std::size_t>(i)] =
        CityButton(engine, land_destination, "Destination" + std::to_string(slot), i, map->KotaDestination[static_cast<std::size_t>(i)],
                   [target, slot] {
                     if (game::MapManager* m = target.get()) m->TombolDestination(slot);
                   });
  }

  MenuButton(engine, menu, "KembaliMap", origin, Vec2(0.0f, 0.0f), Vec2(120.0f, 50.0f), Vec2(200.0f, kTouchMin), "Back",
             &game::MenuManager::TombolGarage, kMenuGreen);
  const platform::Ref<GameObject> origin_ref = origin;
  const platform::Ref<GameObject> destination_ref = destination;
  const auto back_to_origin = [origin_ref, destination_ref] {
    game::SndPlayer::playClick();
    if (destination_ref) destination_ref->SetActive(false);
    if (origin_ref) origin_ref->SetActive(true);
  };
  ButtonAt(engine, "KembaliOrigin", destination, Vec2(0.0f, 0.0f), Vec2(120.0f, 50.0f), Vec2(200.0f, kTouchMin), "Back", back_to_origin,
           kMenuGreen);
  KeyScope(origin, menu, &game::MenuManager::TombolGarage);
  KeyScope(destination, back_to_origin);
  destination->SetActive(false);
  canvas->SetActive(false);
  menu.CanvasMap = canvas;
}

}  // namespace content
