// The loading screen with its bar, and the black overlay that the menu opens under and fades away.
#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "garage/menu_manager.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

void BuildLoadingScreen(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* loading = View(MenuCanvas(engine, "CanvasLoading", 20));
  Box(Stretched(engine, "Latar", loading), Color(0.06f, 0.08f, 0.12f, 1.0f));
  MenuText(engine, "TextLoading", loading, Vec2(0.0f, 30.0f), Vec2(600.0f, 50.0f), "Loading...", 30);
  GameObject* back = Control(engine, "LoadingBarBack", loading, Vec2(0.5f), Vec2(0.0f, -30.0f), Vec2(680.0f, 30.0f));
  Box(back, Color(0.18f, 0.18f, 0.2f, 1.0f));
  menu.loadingBar = Box(Stretched(engine, "LoadingBar", back), kMenuAccent);
  menu.loadingBar->fillMethod = platform::ui::FillMethod::kHorizontal;
  menu.loadingBar->fillOrigin = platform::ui::FillOrigin::kLeft;
  menu.loadingBar->raycastTarget = false;
  menu.loadingBar->SetFillAmount(0.0f);
  loading->SetActive(false);
  menu.CanvasLoading = loading;

  // Authored clear: the menu start makes it opaque and fades it away.
  GameObject* fade = MenuCanvas(engine, "CanvasFade", 30);
  menu.screenFade = Box(Stretched(engine, "ScreenFade", fade), Color(0.0f, 0.0f, 0.0f, 0.0f));
  menu.screenFade->raycastTarget = false;
}

}  // namespace content
