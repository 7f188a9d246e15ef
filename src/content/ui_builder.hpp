#pragma once

// Small helpers for building screens in code: a control placed on its parent, one
// stretched over it, a coloured box and a text label.
//
// Where things go on every screen shape: a canvas is at least 1280×720 units (4:3 gives
// 1280×960, 21:9 about 1680×720), so a layout that fits 1280×720 fits everywhere when each
// control hangs from the edge or corner it belongs to (Control's anchor, its position measured
// from there) rather than from the middle. Controls go on the canvas's SafeRegion, clear of the
// phone's cut-outs; only backdrops and fades that cover the whole screen go on the canvas. A
// control that takes touches is at least kTouchMin units on each side (ButtonAt sees to it), and
// a part that comes and goes on its own (a panel that folds, a context button) is marked with
// View so that the layout audit of the run report checks it shown.

#include "platform/engine/engine.hpp"
#include "platform/math/vector.hpp"
#include <functional>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_audit.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/text.hpp"

namespace content {

inline const platform::Color kUiWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const platform::Color kUiButton(0.16f, 0.45f, 0.75f, 1.0f);
/// The pressed tint of a dark button: brighter (the screen clips at white).
inline const platform::Color kUiPressedDark(1.7f, 1.7f, 1.7f, 1.15f);

/// The short side of every control that takes touches, canvas units: 7 mm on a 6.5-inch 21:9
/// phone, the narrowest in millimetres per unit of the landscape phones (a 20:9 one gives 7.5 mm).
inline constexpr float kTouchMin = 80.0f;

/// A control named `name` under `parent`, placed at `position` from `anchor`, of `size` (canvas units).
inline platform::GameObject* Control(platform::Engine& engine, const char* name, platform::GameObject* parent,
                                     platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size) {
  platform::GameObject* object = engine.CreateGameObject(name, &parent->transform());
  object->AddComponent<platform::ui::RectTransform>()->Place(anchor, position, size);
  return object;
}

/// A control named `name` that covers all of `parent`.
inline platform::GameObject* Stretched(platform::Engine& engine, const char* name, platform::GameObject* parent) {
  platform::GameObject* object = engine.CreateGameObject(name, &parent->transform());
  object->AddComponent<platform::ui::RectTransform>()->Stretch();
  return object;
}

/// The part of `canvas` clear of the screen's cut-outs, named "SafeArea": controls anchored to
/// its edges and corners stay in view on every phone.
inline platform::GameObject* SafeRegion(platform::Engine& engine, platform::GameObject* canvas) {
  platform::GameObject* object = Stretched(engine, "SafeArea", canvas);
  object->AddComponent<platform::ui::SafeArea>();
  return object;
}

/// Marks `object` for the layout audit: with no group, a screen or panel shown on its own over the
/// rest; with a group, a part that comes and goes by itself, never shown with another of its group.
inline platform::GameObject* View(platform::GameObject* object, const char* group = "") {
  object->AddComponent<platform::ui::LayoutView>()->group = group;
  return object;
}

/// Fills a control with a colour.
inline platform::ui::Image* Box(platform::GameObject* object, const platform::Color& color) {
  auto* image = object->AddComponent<platform::ui::Image>();
  image->color = color;
  return image;
}

/// A text label named `name` covering `parent`.
inline platform::ui::Text* Label(platform::Engine& engine, platform::GameObject* parent, const char* name,
                                 const char* text, float size, const platform::Color& color,
                                 platform::ui::TextAnchor alignment = platform::ui::TextAnchor::kMiddleCenter) {
  auto* label = Stretched(engine, name, parent)->AddComponent<platform::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  return label;
}

/// A left-aligned white text control named `name` under `parent`.
inline platform::ui::Text* LabelAt(platform::Engine& engine, const char* name, platform::GameObject* parent,
                                   platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size, const char* text,
                                   float fontSize) {
  auto* label = Control(engine, name, parent, anchor, position, size)->AddComponent<platform::ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = kUiWhite;
  label->alignment = platform::ui::TextAnchor::kMiddleLeft;
  return label;
}

/// A button named `name` with a caption, calling `onClick` when clicked; at least kTouchMin on each side.
inline platform::GameObject* ButtonAt(platform::Engine& engine, const char* name, platform::GameObject* parent,
                                      platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                                      const char* caption, std::function<void()> onClick,
                                      const platform::Color& color = kUiButton) {
  platform::GameObject* object = Control(engine, name, parent, anchor, position, glm::max(size, platform::Vec2(kTouchMin)));
  Box(object, color);
  auto* button = object->AddComponent<platform::ui::Button>();
  // Pressed, a light button darkens and a dark one lights up (the tint multiplies its colour),
  // so every button shows the finger on it.
  if (color.r + color.g + color.b < 1.2f) button->pressedColor = kUiPressedDark;
  if (onClick) button->AddListener(std::move(onClick));
  Label(engine, object, "Text", caption, 20, kUiWhite);
  return object;
}

}  // namespace content
