// The rim paint panel of the customisation screen: a colour square with a hue strip under it,
// a row of ready colours for keys and pads, and a way back.
#include <array>
#include <memory>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "garage/menu_manager.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/color_picker.hpp"
#include "platform/ui/slider.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

constexpr const char* kHueStrip = "UI/HueStrip";
constexpr const char* kWhiteToClear = "UI/WhiteToClear";
constexpr const char* kClearToBlack = "UI/ClearToBlack";

// A small picture whose every pixel is `colour(x, y)` (x, y in 0..1, y up).
template <typename F>
std::shared_ptr<platform::Texture> Gradient(const char* name, int width, int height, F colour) {
  // Four bytes per pixel, rows stored top first; the cast makes the product a size_t before it can
  // overflow an int.
  platform::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Samples at pixel centres, so neither coordinate reaches 0 or 1 exactly: in a 256 wide
      // strip x runs from about 0.002 to 0.998. Row 0 is the top, hence the flip; at height 128 it
      // gets y of about 0.996.
      const Color c = colour((static_cast<float>(x) + 0.5f) / width, 1.0f - (static_cast<float>(y) + 0.5f) / height);
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // The clamp keeps the product within a byte, as converting a larger float would be
      // undefined. Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5, stored as 128.
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  return std::make_shared<platform::Texture>(name, std::move(image));
}

// Ties each art name to a maker, so the sprites below can refer to pictures that exist only in
// code. It has to run before the panel's images ask for those names.
void RegisterPickerArt(platform::Resources& resources) {
  resources.RegisterTextureMaker(kHueStrip, [] {
    return Gradient(kHueStrip, 256, 4, [](float x, float) { return platform::ui::ColorPicker::FromHsv(x, 1.0f, 1.0f); });
  });
  // Opaque at the left and clear at the right, so laid over the plain hue it turns x into
  // saturation.
  resources.RegisterTextureMaker(kWhiteToClear, [] {
    return Gradient(kWhiteToClear, 128, 4, [](float x, float) { return Color(1.0f, 1.0f, 1.0f, 1.0f - x); });
  });
  // Opaque at the bottom and clear at the top, which turns y into brightness. Over pure red at x
  // 0.25, y 0.5, the white layer gives (1, 0.75, 0.75) and this one halves it to (0.5, 0.375,
  // 0.375): saturation 0.25, brightness 0.5.
  resources.RegisterTextureMaker(kClearToBlack, [] {
    return Gradient(kClearToBlack, 4, 128, [](float, float y) { return Color(0.0f, 0.0f, 0.0f, 1.0f - y); });
  });
}

// Adds a layer filling its parent. It ignores raycasts, so a press on it still lands on the
// control underneath.
platform::ui::Image* Picture(platform::Engine& engine, const char* name, GameObject* parent, const char* sprite) {
  platform::ui::Image* image = Box(Stretched(engine, name, parent), Color(1.0f));
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

}  // namespace

GameObject* BuildRimPaintPanel(platform::Engine& engine, game::MenuManager& menu, GameObject* safe) {
  RegisterPickerArt(platform::Resources::Of(engine));
  // At the top right, left of the tab column and clear of the livery offer below it.
  GameObject* panel = View(Control(engine, "PanelRims", safe, Vec2(1.0f), Vec2(-320.0f, -245.0f), Vec2(360.0f, 470.0f)));
  Box(panel, kMenuPanel);
  MenuText(engine, "JudulRims", panel, Vec2(0.0f, 212.0f), Vec2(320.0f, 36.0f), "Rim colour", 24);

  GameObject* square = Control(engine, "RimColourSquare", panel, Vec2(0.5f), Vec2(0.0f, 110.0f), Vec2(320.0f, 150.0f));
  auto* picker = square->AddComponent<platform::ui::ColorPicker>();
  // The square's own background is the bottom layer, the plain hue. The white fade goes over it
  // and the black one last; swapped, the bottom left corner would come out white instead of black.
  picker->hueImage = Box(square, Color(1.0f));
  picker->pressedColor = Color(1.0f);
  Picture(engine, "Putih", square, kWhiteToClear);
  Picture(engine, "Hitam", square, kClearToBlack);
  GameObject* marker = Control(engine, "Penanda", square, Vec2(0.0f), Vec2(0.0f), Vec2(16.0f, 16.0f));
  Box(marker, kUiWhite)->raycastTarget = false;
  picker->marker = marker->GetComponent<platform::ui::RectTransform>();
  menu.picker = picker;

  GameObject* strip = Control(engine, "RimHue", panel, Vec2(0.5f), Vec2(0.0f, -9.0f), Vec2(320.0f, kTouchMin));
  auto* hue_image = Box(strip, Color(1.0f));
  hue_image->sprite = kHueStrip;
  auto* hue = strip->AddComponent<platform::ui::Slider>();
  hue->pressedColor = Color(1.0f);
  GameObject* handle = Control(engine, "Handle", strip, Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(10.0f, kTouchMin + 8.0f));
  Box(handle, kUiWhite)->raycastTarget = false;
  hue->handleRect = handle->GetComponent<platform::ui::RectTransform>();
  // The callbacks below hold this reference and test it at each use, so they do nothing once the
  // picker is gone.
  const platform::Ref<platform::ui::ColorPicker> target = picker;
  hue->AddListener([target](float value) {
    if (platform::ui::ColorPicker* p = target.get()) p->SetHue(value);
  });

  // Ready colours: (hue, saturation, brightness), for hands on keys or a pad.
  constexpr std::array<std::array<float, 3>, 4> kReady{{{0.0f, 0.0f, 0.78f}, {0.0f, 0.0f, 0.12f}, {0.0f, 0.9f, 0.85f}, {0.14f, 0.85f, 0.95f}}};
  // Centres fall at -126, -42, 42 and 126, even about the middle of the panel.
  for (std::size_t i = 0; i < kReady.size(); ++i) {
    // The names are copied again in the capture list because structured bindings cannot be
    // captured directly before C++20.
    const auto [h, s, v] = kReady[i];
    ButtonAt(engine, "RimReady", panel, Vec2(0.5f), Vec2(-126.0f + static_cast<float>(i) * 84.0f, -97.0f),
             Vec2(kTouchMin, kTouchMin), "", [target, h = h, s = s, v = v] {
               if (platform::ui::ColorPicker* p = target.get()) {
                 // All three components are replaced. The two greys have saturation 0 but still
                 // put the hue back to 0.
                 p->SetHue(h);
                 p->SetSaturationBrightness(s, v);
               }
             },
             platform::ui::ColorPicker::FromHsv(h, s, v));
  }
  ButtonAt(engine, "TutupRims", panel, Vec2(0.5f), Vec2(0.0f, -185.0f), Vec2(200.0f, kTouchMin), "Done",
           [panel_ref = platform::Ref<GameObject>(panel)] {
             if (GameObject* p = panel_ref.get()) p->SetActive(false);
           },
           kMenuGreen);
  // Starts hidden; the caller shows it through the returned pointer, and Done only hides it again,
  // so the controls are kept between visits.
  panel->SetActive(false);
  return panel;
}

}  // namespace content
