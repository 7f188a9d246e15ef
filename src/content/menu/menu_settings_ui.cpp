// The settings panels: control mode, graphics level and traffic density, each a screen of
// its own over the showroom with a way back to the garage. The stored choice is marked.
#include <functional>
#include <string>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/menu/setting_highlight.hpp"
#include "garage/menu_manager.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec2;

// Pressing a button runs only `press`, and `value` goes only to the highlight, so the two must
// mean the same setting; nothing here checks that they agree.
struct SettingChoice {
  const char* name;     // the button's object name
  const char* caption;  // what the player reads
  std::string value;    // what the button stores
  std::function<void(game::MenuManager&)> press;
};

// Builds one panel and returns it hidden, for the menu controller to keep. `choices` must not be
// empty: zero columns would make the row count below divide by zero.
GameObject* SettingsPanel(platform::Engine& engine, game::MenuManager& menu, GameObject* canvas, const char* name,
                          const char* title, const char* key, const char* fallback, const std::vector<SettingChoice>& choices) {
  GameObject* screen = View(Stretched(engine, name, canvas));
  Box(screen, kMenuShade);
  // At most three buttons stand in a row and the row count rounds up: six choices give 3 columns
  // and (6 + 3 - 1) / 3 = 2 rows.
  const int columns = choices.size() > 3 ? 3 : static_cast<int>(choices.size());
  const int rows = (static_cast<int>(choices.size()) + columns - 1) / columns;
  // The panel grows with the grid: 3 columns and 2 rows make it 810 by 380.
  const Vec2 size(120.0f + 230.0f * static_cast<float>(columns), 200.0f + 90.0f * static_cast<float>(rows));
  GameObject* panel = MenuPanel(engine, "Panel", screen, size, title);

  auto* highlight = panel->AddComponent<SettingHighlight>();
  highlight->key = key;
  highlight->fallback = fallback;
  highlight->normal = kMenuGrey;
  highlight->chosen = kUiButton;
  const platform::Ref<game::MenuManager> target = &menu;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Columns are centred on the panel and rows go down from 120 below its top edge. In the 810 by
    // 380 panel the columns lie at -230, 0 and 230, the rows at 70 and -20. The last row always
    // ends up 120 above the Back button, because the height grows by the same 90 per row.
    const Vec2 at(230.0f * (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)),
                  size.y * 0.5f - 120.0f - 90.0f * static_cast<float>(row));
    // The handler is copied because `choices` may be a temporary of the caller, gone long before
    // the button is pressed.
    const auto press = choices[i].press;
    GameObject* button = ButtonAt(engine, choices[i].name, panel, Vec2(0.5f, 0.5f), at, Vec2(210.0f, kTouchMin), choices[i].caption,
                                  [target, press] {
                                    if (game::MenuManager* m = target.get()) press(*m);
                                  }, kMenuGrey);
    highlight->options.emplace_back(choices[i].value, button->GetComponent<platform::ui::Image>());
  }
  MenuButton(engine, menu, (std::string("Kembali") + name).c_str(), panel, Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f),
             Vec2(200.0f, kTouchMin), "Back", &game::MenuManager::TombolGarage, kMenuGreen);
  // Escape calls the same handler as the Back button; change both together.
  KeyScope(screen, menu, &game::MenuManager::TombolGarage);
  screen->SetActive(false);
  return screen;
}

// The six graphics levels, fastest first, as the drive reads them.
std::vector<SettingChoice> GraphicChoices() {
  struct Level {
    const char* name;
    const char* value;
  };
  static constexpr Level kLevels[] = {{"GraphicFastest", "Fastest"}, {"GraphicFast", "Fast"}, {"GraphicSimple", "Simple"},
                                      {"GraphicGood", "Good"}, {"GraphicBeautiful", "Beautiful"}, {"GraphicFantastic", "Fantastic"}};
  std::vector<SettingChoice> choices;
  for (const Level& level : kLevels) {
    const std::string value = level.value;
    // The name and caption pointers stay valid after the return because they point at string
    // literals; the handler keeps its own copy of the value.
    choices.push_back({level.name, level.value, value, [value](game::MenuManager& m) { m.PilihGraphic(value); }});
  }
  return choices;
}

}  // namespace

void BuildSettingsPanels(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* canvas = MenuCanvas(engine, "CanvasSettings", 1);
  // After the title come the key and then the fallback; for the controls both happen to be the
  // same word, "Setir".
  menu.PanelControl = SettingsPanel(engine, menu, canvas, "PanelControl", "Controls", "Setir", "Setir",
                                    {{"KontrolSetir", "Steering wheel", "Setir", [](game::MenuManager& m) { m.KontrolSetir(); }},
                                     {"KontrolTombol", "Buttons", "Tombol", [](game::MenuManager& m) { m.KontrolTombol(); }},
                                     {"KontrolTilt", "Tilt", "Tilt", [](game::MenuManager& m) { m.KontrolTilt(); }}});

  menu.PanelGraphic = SettingsPanel(engine, menu, canvas, "PanelGraphic", "Graphics", "Graphic", "Simple", GraphicChoices());

  menu.PanelTraffic = SettingsPanel(engine, menu, canvas, "PanelTraffic", "Traffic", "Traffic", "Medium",
                                    {{"TrafficLow", "Low", "Low", [](game::MenuManager& m) { m.TrafficLow(); }},
                                     {"TrafficMedium", "Medium", "Medium", [](game::MenuManager& m) { m.TrafficMedium(); }},
                                     {"TrafficHigh", "High", "High", [](game::MenuManager& m) { m.TrafficHigh(); }}});
}

}  // namespace content
