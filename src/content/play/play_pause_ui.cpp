// The pause panel and the settings panel of a drive, on a canvas of their own over the HUD.
#include "content/play/play_pause_ui.hpp"

#include <string>
#include <vector>

#include "content/confirm_panel_ui.hpp"
#include "content/menu/setting_highlight.hpp"
#include "content/ui_builder.hpp"
#include "drive/pause_menu.hpp"
#include "platform/input/focus_navigator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/modal.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

const Color kPauseShade(0.0f, 0.0f, 0.0f, 0.5f);
const Color kPausePanel(0.05f, 0.07f, 0.10f, 0.92f);
// Serves both as a choice button's starting colour and as the highlight's normal colour, so
// unchosen buttons look the same before and after the highlight first runs.
const Color kPauseChoice(0.25f, 0.28f, 0.33f, 1.0f);

// Builds a hidden full-screen shade with a titled panel in its middle. It returns the inner panel,
// so callers can place buttons on it; the screen to show or hide is that panel's parent.
GameObject* PauseScreen(platform::Engine& engine, GameObject* canvas, const char* name, Vec2 size, const char* title) {
  GameObject* screen = View(Stretched(engine, name, canvas));
  Box(screen, kPauseShade);
  GameObject* panel = Control(engine, "Panel", screen, Vec2(0.5f), Vec2(0.0f), size);
  Box(panel, kPausePanel);
  GameObject* heading = Control(engine, "Judul", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -44.0f), Vec2(size.x - 40.0f, 50.0f));
  content::Label(engine, heading, "Text", title, 32, kUiWhite);
  screen->SetActive(false);
  return panel;
}

// One button of a setting row: name becomes part of the object's name, caption is the visible
// text, and value is what gets passed to Choose and matched by the highlight.
struct PauseChoice {
  const char* name;
  const char* caption;
  const char* value;
};

// One setting group: its name over a row of buttons, the stored choice marked.
void SettingRow(platform::Engine& engine, GameObject* panel, const platform::Ref<game::PauseMenu>& menu, float y, const char* title,
                const char* key, const char* fallback, const std::vector<PauseChoice>& choices) {
  GameObject* label = Control(engine, "JudulPengaturan", panel, Vec2(0.5f), Vec2(0.0f, y + 62.0f), Vec2(600.0f, 36.0f));
  content::Label(engine, label, "Text", title, 24, Color(0.98f, 0.66f, 0.10f, 1.0f));
  GameObject* row = Control(engine, (std::string("Pilihan") + key).c_str(), panel, Vec2(0.5f), Vec2(0.0f, y), Vec2(960.0f, kTouchMin));
  auto* highlight = row->AddComponent<SettingHighlight>();
  // The row is used while the drive is paused, so its highlight has to keep running then to follow
  // a new choice.
  highlight->runWhilePaused = true;
  highlight->key = key;
  // Every caller passes a fallback that is also the value of one of its choices, such as "Medium"
  // for Traffic; keep it so when values change.
  highlight->fallback = fallback;
  highlight->normal = kPauseChoice;
  highlight->chosen = kUiButton;
  // Six choices at 150 with gaps of 10 take 950 of the row's 960 units; a seventh would not fit.
  // Rows of up to three use the wider 220.
  const float width = choices.size() > 3 ? 150.0f : 220.0f;
  const float step = width + 10.0f;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // Centres the buttons on the row: three choices with step 230 land at -230, 0 and 230, six
    // with step 160 run from -400 to 400.
    const float x = step * (static_cast<float>(i) - 0.5f * static_cast<float>(choices.size() - 1));
    // The click handler outlives this call and its list of choices, so it keeps its own copies of
    // key and value.
    const std::string k = key;
    const std::string v = choices[i].value;
    // Named apart from the drive's own objects of the same words (the traffic set-ups).
    const std::string name = std::string("Jeda") + choices[i].name;
    GameObject* button = ButtonAt(engine, name.c_str(), row, Vec2(0.5f), Vec2(x, 0.0f), Vec2(width, kTouchMin), choices[i].caption,
                                  [menu, k, v] {
                                    if (game::PauseMenu* m = menu.get()) m->Choose(k, v);
                                  }, kPauseChoice);
    // The highlight gets the same value string that the button passes to Choose, so the marked
    // button and the stored choice are compared on equal text.
    highlight->options.emplace_back(v, button->GetComponent<platform::ui::Image>());
  }
}

}  // namespace

// Creates the pause menu component on its own canvas, links it with the drive controller in both
// directions, then hands it the pause, settings and confirmation panels. The handlers hold Refs
// and check them on each call, so they do nothing once the menu or the controller is gone.
void BuildPausePanel(platform::Engine& engine, game::GameManager& gm) {
  engine.CreateGameObject("FocusNavigator")->AddComponent<platform::ui::FocusNavigator>();
  GameObject* canvas = engine.CreateGameObject("CanvasPause");
  // Order 15 puts these panels above the loading screen (10) and the popups (12).
  canvas->AddComponent<platform::ui::Canvas>()->sortingOrder = 15;
  auto* pause = canvas->AddComponent<game::PauseMenu>();
  pause->gameManager = &gm;
  gm.pauseMenu = pause;
  const platform::Ref<game::PauseMenu> menu = pause;
  const platform::Ref<game::GameManager> manager = &gm;

  // The HUD answers Escape only: the arrows steer while driving.
  auto* hud_keys = canvas->AddComponent<platform::ui::FocusScope>();
  // This scope sits on the canvas itself, which is not hidden here, while the pause and settings
  // screens each carry a scope of their own with a different cancel action.
  hud_keys->navigable = false;
  hud_keys->onCancel = [manager] {
    if (game::GameManager* m = manager.get()) m->TombolPause();
  };

  GameObject* panel = PauseScreen(engine, canvas, "PanelPause", Vec2(460.0f, 400.0f), "Paused");
  // Shared by the Resume button and the screen's cancel action, so Escape on the pause panel does
  // exactly what the button does.
  const auto resume = [menu] {
    if (game::PauseMenu* m = menu.get()) m->Resume();
  };
  ButtonAt(engine, "TombolResume", panel, Vec2(0.5f), Vec2(0.0f, 80.0f), Vec2(300.0f, kTouchMin), "Resume", resume,
           Color(0.18f, 0.62f, 0.30f, 1.0f));
  ButtonAt(engine, "TombolPengaturan", panel, Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(300.0f, kTouchMin), "Settings", [menu] {
    if (game::PauseMenu* m = menu.get()) m->OpenSettings();
  });
  ButtonAt(engine, "TombolKeMenu", panel, Vec2(0.5f), Vec2(0.0f, -100.0f), Vec2(300.0f, kTouchMin), "Back to menu", [menu] {
    if (game::PauseMenu* m = menu.get()) m->BackToMenu();
  }, Color(0.62f, 0.18f, 0.16f, 1.0f));
  // PauseScreen returned the inner panel; the menu needs its parent, so that showing or hiding it
  // takes the shade and the panel together.
  GameObject* pause_screen = &panel->transform().parent()->gameObject();
  pause_screen->AddComponent<platform::ui::FocusScope>()->onCancel = resume;
  pause->PanelPause = pause_screen;

  GameObject* settings = PauseScreen(engine, canvas, "PanelPengaturan", Vec2(1000.0f, 560.0f), "Settings");
  // Rows are 120 apart, and each row's title is centred 62 above its buttons. For the top row that
  // is 192, reaching up to 210, just under the screen's heading, whose lower edge is at 211;
  // moving this row up would make them overlap.
  SettingRow(engine, settings, menu, 130.0f, "Steering", "Setir", "Setir",
             {{"KontrolSetir", "Steering wheel", "Setir"}, {"KontrolTombol", "Buttons", "Tombol"}, {"KontrolTilt", "Tilt", "Tilt"}});
  SettingRow(engine, settings, menu, 10.0f, "Graphics", "Graphic", "Simple",
             {{"GraphicFastest", "Fastest", "Fastest"}, {"GraphicFast", "Fast", "Fast"}, {"GraphicSimple", "Simple", "Simple"},
              {"GraphicGood", "Good", "Good"}, {"GraphicBeautiful", "Beautiful", "Beautiful"}, {"GraphicFantastic", "Fantastic", "Fantastic"}});
  SettingRow(engine, settings, menu, -110.0f, "Traffic", "Traffic", "Medium",
             {{"TrafficLow", "Low", "Low"}, {"TrafficMedium", "Medium", "Medium"}, {"TrafficHigh", "High", "High"}});
  // Cancelling here closes only the settings through CloseSettings, whereas cancelling on the
  // pause panel resumes the drive.
  const auto close_settings = [menu] {
    if (game::PauseMenu* m = menu.get()) m->CloseSettings();
  };
  ButtonAt(engine, "KembaliPengaturan", settings, Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f), Vec2(220.0f, kTouchMin), "Back", close_settings,
           Color(0.18f, 0.62f, 0.30f, 1.0f));
  GameObject* settings_screen = &settings->transform().parent()->gameObject();
  settings_screen->AddComponent<platform::ui::FocusScope>()->onCancel = close_settings;
  pause->PanelSettings = settings_screen;

  // A question in a drive (Back to menu, Home) holds the drive still while it waits.
  pause->confirmPanel = BuildConfirmPanel(engine, canvas);
  // The Modal is optional here, but the confirmation panel itself must exist, since it is
  // dereferenced unchecked. It is built last on this canvas, after both screens, so it comes later
  // in the sibling order and draws over them.
  if (auto* modal = pause->confirmPanel->GetComponent<platform::ui::Modal>()) modal->pausesGame = true;
}

}  // namespace content
