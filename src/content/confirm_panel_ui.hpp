#pragma once

#include "platform/engine/engine.hpp"
#include "platform/ui/confirm_panel.hpp"

namespace content {

/// The scene's one confirmation panel, over everything on `canvas`: a shade, the question,
/// "Cancel" (focused, and what Escape answers) and the confirming button. Built hidden.
/// Its buttons are "KonfirmasiBatal" and "KonfirmasiYa".
platform::ui::ConfirmPanel* BuildConfirmPanel(platform::Engine& engine, platform::GameObject* canvas);

}  // namespace content
