#pragma once

// The popups of both scenes: a modal (a dim full-screen backdrop that takes every touch, under
// an opaque panel with a heading) and the warning built on it, which closes with its OK
// button, Return, Escape or by itself after a few seconds.

#include "platform/engine/engine.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/modal.hpp"
#include "platform/ui/text.hpp"

namespace content {

/// Seconds a warning stays up when nobody answers it.
inline constexpr float kWarningSeconds = 3.0f;

struct ModalParts {
  platform::GameObject* screen = nullptr;  // named as asked: the object shown and hidden
  platform::GameObject* panel = nullptr;
  platform::ui::Text* heading = nullptr;
  platform::ui::Modal* modal = nullptr;
};

/// A hidden modal named `name` on `canvas` with an opaque panel of `size` headed `title`; it
/// has a focus scope, to which the caller adds its buttons' first focus and Escape.
ModalParts ModalScreen(platform::Engine& engine, const char* name, platform::GameObject* canvas, platform::Vec2 size,
                       const char* title);

/// A hidden warning named `name`: `title`, a line of `message` (none when empty) and OK, which
/// is focused. `pausesGame` holds a drive still while it shows.
ModalParts WarningModal(platform::Engine& engine, const char* name, platform::GameObject* canvas, const char* title,
                        const char* message, bool pausesGame);

}  // namespace content
