#pragma once

// The look shared by the menu's screens: a full-screen canvas per screen, framed panels with
// a heading, and the colours of the garage.

#include "content/ui_builder.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_scope.hpp"

namespace content {

inline const platform::Color kMenuPanel(0.06f, 0.08f, 0.12f, 0.86f);
inline const platform::Color kMenuShade(0.0f, 0.0f, 0.0f, 0.45f);
inline const platform::Color kMenuAccent(0.98f, 0.66f, 0.10f, 1.0f);
inline const platform::Color kMenuGreen(0.18f, 0.62f, 0.30f, 1.0f);
inline const platform::Color kMenuGrey(0.25f, 0.28f, 0.33f, 1.0f);

/// A root canvas named `name` drawn in `sortingOrder`.
inline platform::GameObject* MenuCanvas(platform::Engine& engine, const char* name, int sortingOrder) {
  platform::GameObject* object = engine.CreateGameObject(name);
  object->AddComponent<platform::ui::Canvas>()->sortingOrder = sortingOrder;
  return object;
}

/// A framed panel of `size` at the middle of `parent`, with a heading.
inline platform::GameObject* MenuPanel(platform::Engine& engine, const char* name, platform::GameObject* parent,
                                       platform::Vec2 size, const char* title) {
  platform::GameObject* panel = Control(engine, name, parent, platform::Vec2(0.5f), platform::Vec2(0.0f), size);
  Box(panel, kMenuPanel);
  platform::GameObject* band = Control(engine, "Heading", panel, platform::Vec2(0.5f, 1.0f),
                                       platform::Vec2(0.0f, -4.0f), platform::Vec2(size.x, 8.0f));
  Box(band, kMenuAccent)->raycastTarget = false;
  platform::GameObject* heading = Control(engine, "Judul", panel, platform::Vec2(0.5f, 1.0f),
                                          platform::Vec2(0.0f, -44.0f), platform::Vec2(size.x - 40.0f, 50.0f));
  Label(engine, heading, "Text", title, 30, kUiWhite);
  return panel;
}

/// A line of text at `position` from the middle of `parent`.
inline platform::ui::Text* MenuText(platform::Engine& engine, const char* name, platform::GameObject* parent,
                                    platform::Vec2 position, platform::Vec2 size, const char* text, float fontSize) {
  return Label(engine, Control(engine, name, parent, platform::Vec2(0.5f), position, size), "Text", text, fontSize, kUiWhite);
}

/// A handler of the menu controller without arguments.
using MenuHandler = void (game::MenuManager::*)();

/// A button that calls one handler of the menu while the menu exists.
inline platform::GameObject* MenuButton(platform::Engine& engine, game::MenuManager& menu, const char* name,
                                        platform::GameObject* parent, platform::Vec2 anchor, platform::Vec2 position,
                                        platform::Vec2 size, const char* caption, MenuHandler handler,
                                        const platform::Color& color = kUiButton) {
  const platform::Ref<game::MenuManager> target = &menu;
  return ButtonAt(engine, name, parent, anchor, position, size, caption, [target, handler] {
    if (game::MenuManager* m = target.get()) (m->*handler)();
  }, color);
}

/// Lets the keys reach the buttons of `screen`; Escape there calls `back`.
inline platform::ui::FocusScope* KeyScope(platform::GameObject* screen, std::function<void()> back) {
  auto* scope = screen->AddComponent<platform::ui::FocusScope>();
  scope->onCancel = std::move(back);
  return scope;
}

/// The same, Escape calling one handler of the menu.
inline platform::ui::FocusScope* KeyScope(platform::GameObject* screen, game::MenuManager& menu, MenuHandler back) {
  const platform::Ref<game::MenuManager> target = &menu;
  return KeyScope(screen, [target, back] {
    if (game::MenuManager* m = target.get()) (m->*back)();
  });
}

}  // namespace content
