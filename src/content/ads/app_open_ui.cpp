#include "content/ads/app_open_ui.hpp"

#include <cctype>
#include <string>

#include "ads/app_open_show.hpp"
#include "content/ui_builder.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec2;

const platform::Color kSplashBackdrop(0.05f, 0.06f, 0.09f, 1.0f);
const platform::Color kSplashAccent(0.98f, 0.66f, 0.10f, 1.0f);

}  // namespace

void BuildAppOpenSplash(platform::Engine& engine, const char* productName) {
  // The splash belongs to the first menu of the process and goes with it; later menus get none.
  platform::ui::Image* image = nullptr;
  platform::ui::CanvasGroup* group = nullptr;
  if (!game::AppOpenShow::instance) {
    GameObject* canvas = engine.CreateGameObject("CanvasSplash");
    // Over every menu screen, under the house ads.
    canvas->AddComponent<platform::ui::Canvas>()->sortingOrder = 90;
    GameObject* splash = Stretched(engine, "SplashScreen", canvas);
    image = Box(splash, kSplashBackdrop);
    // The splash shows the game while the menu starts under it; it does not hold the touches.
    image->raycastTarget = false;
    group = splash->AddComponent<platform::ui::CanvasGroup>();

    GameObject* logo = Control(engine, "Logo", splash, Vec2(0.5f), Vec2(0.0f, 20.0f), Vec2(900.0f, 220.0f));
    auto* grow = logo->AddComponent<game::SplashScreen>();
    logo->transform().SetLocalScale(platform::Vec3(0.85f));
    grow->targetScale = platform::Vec3(1.0f);
    grow->transitionSpeed = 0.05f;
    std::string title = productName;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Label(engine, Control(engine, "Judul", logo, Vec2(0.5f), Vec2(0.0f, 30.0f), Vec2(900.0f, 110.0f)), "Text", title.c_str(),
          84, kUiWhite)
        ->raycastTarget = false;
    Box(Control(engine, "Garis", logo, Vec2(0.5f), Vec2(0.0f, -40.0f), Vec2(420.0f, 8.0f)), kSplashAccent)->raycastTarget =
        false;
    Label(engine, Control(engine, "Sub", logo, Vec2(0.5f), Vec2(0.0f, -85.0f), Vec2(900.0f, 50.0f)), "Text",
          "Eight cities. One long road.", 30, kUiWhite)
        ->raycastTarget = false;
  }

  // A copy made when the menu loads again asks for an ad and goes at once.
  auto* show = engine.CreateGameObject("AppOpen")->AddComponent<game::AppOpenShow>();
  show->SplashScreen = image;
  show->splashGroup = group;
}

}  // namespace content
