/*
 * Builds the demo's canvas: a panel with a button, a slider and a loading bar at the top left, and
 * the minimap picture at the top right. The caller's hooks become listeners of the button and the
 * slider. The loading bar's fill image is returned so that the caller can animate it.
 */
#include "content/demo/demo_ui.hpp"

#include "content/ui_builder.hpp"

#include "platform/math/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
namespace ui = platform::ui;

}  // namespace

ui::Image* BuildDemoUi(platform::Engine& engine, const DemoUiHooks& hooks) {
  engine.CreateGameObject("EventSystem")->AddComponent<ui::EventSystem>();
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<ui::Canvas>();

  // Panel in the top-left corner.
  GameObject* panel = Control(engine, "PanelDemo", canvas, Vec2(0, 1), Vec2(190, -150), Vec2(340, 260));
  Box(panel, Color(0.05f, 0.07f, 0.10f, 0.72f));
  GameObject* title = Control(engine, "Judul", panel, Vec2(0.5f, 1), Vec2(0, -28), Vec2(320, 40));
  Label(engine, title, "Text", "Demo", 28, platform::math::kWhite);

  GameObject* button = Control(engine, "TombolDemo", panel, Vec2(0.5f, 1), Vec2(0, -82), Vec2(220, 48));
  Box(button, platform::math::ColorFromHex(0x2E7D32));
  auto* click = button->AddComponent<ui::Button>();
  click->pressedColor = Color(0.6f, 0.6f, 0.6f, 1);
  // An unset hook adds no listener; the button then still shows its pressed colour but triggers
  // nothing.
  if (hooks.onClick) click->AddListener(hooks.onClick);
  Label(engine, button, "Text", "Klik", 22, platform::math::kWhite);

  GameObject* slider_object = Control(engine, "SliderDemo", panel, Vec2(0.5f, 1), Vec2(0, -140), Vec2(260, 22));
  Box(slider_object, Color(0.25f, 0.27f, 0.30f, 1));
  GameObject* fill = engine.CreateGameObject("Fill", &slider_object->transform());
  auto* fill_rect = fill->AddComponent<ui::RectTransform>();
  fill_rect->Stretch();
  // Fill and handle lie over the slider's own box, so both are left out of hit testing and a press
  // reaches the slider itself.
  Box(fill, platform::math::ColorFromHex(0x42A5F5))->raycastTarget = false;
  GameObject* handle = engine.CreateGameObject("Handle", &slider_object->transform());
  auto* handle_rect = handle->AddComponent<ui::RectTransform>();
  handle_rect->Place(Vec2(0.5f, 0.5f), Vec2(0), Vec2(26, 34));
  Box(handle, platform::math::kWhite)->raycastTarget = false;
  auto* slider = slider_object->AddComponent<ui::Slider>();
  slider->fillRect = fill_rect;
  slider->handleRect = handle_rect;
  // Set without notifying, and before the listener is added, so building the UI does not run the
  // hook. The sky already has the exposure that matches 0.7.
  slider->SetValueWithoutNotify(0.7f);
  if (hooks.onSlider) slider->AddListener(hooks.onSlider);

  GameObject* loading_label = Control(engine, "LabelLoading", panel, Vec2(0.5f, 1), Vec2(0, -182), Vec2(320, 30));
  Label(engine, loading_label, "Text", "Loading...", 18, Color(0.85f, 0.88f, 0.92f, 1));
  GameObject* bar_back = Control(engine, "LoadingBar", panel, Vec2(0.5f, 1), Vec2(0, -222), Vec2(300, 24));
  Box(bar_back, Color(0.15f, 0.15f, 0.17f, 1));
  GameObject* bar_fill = engine.CreateGameObject("LoadingFill", &bar_back->transform());
  bar_fill->AddComponent<ui::RectTransform>()->Stretch();
  ui::Image* bar = Box(bar_fill, platform::math::ColorFromHex(0xFFB300));
  // The fill image covers the whole bar, and its fill amount decides how much shows from the left.
  // DemoMotion starts at 0.6 and wraps to 0 after 2.4 seconds.
  bar->fillMethod = ui::FillMethod::kHorizontal;
  bar->fillOrigin = ui::FillOrigin::kLeft;
  bar->raycastTarget = false;

  // The minimap camera's picture in the top-right corner.
  GameObject* frame = Control(engine, "Minimap", canvas, Vec2(1, 1), Vec2(-120, -120), Vec2(212, 212));
  Box(frame, Color(0.05f, 0.07f, 0.10f, 0.8f));
  GameObject* map = Control(engine, "MinimapView", frame, Vec2(0.5f, 0.5f), Vec2(0), Vec2(200, 200));
  // White leaves the picture's colours unchanged. At 200 units inside a frame of 212, it keeps a
  // border of 6 on each side.
  ui::Image* view = Box(map, platform::math::kWhite);
  view->sprite = "Demo/Minimap";
  view->raycastTarget = false;
  return bar;
}

}  // namespace content
