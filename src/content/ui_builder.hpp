#pragma once

// Small helpers for building screens in code: a control placed on its parent, one
// stretched over it, a coloured box and a text label.

#include "platform/engine/engine.hpp"
#include "platform/math/vector.hpp"
#include <functional>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

inline const platform::Color kUiWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const platform::Color kUiButton(0.16f, 0.45f, 0.75f, 1.0f);
/// The pressed tint of a dark button: brighter (the screen clips at white).
inline const platform::Color kUiPressedDark(1.7f, 1.7f, 1.7f, 1.15f);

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

/// A button named `name` with a caption, calling `onClick` when clicked.
inline platform::GameObject* ButtonAt(platform::Engine& engine, const char* name, platform::GameObject* parent,
                                      platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                                      const char* caption, std::function<void()> onClick,
                                      const platform::Color& color = kUiButton) {
  platform::GameObject* object = Control(engine, name, parent, anchor, position, size);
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
