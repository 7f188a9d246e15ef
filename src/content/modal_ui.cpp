/*
 * Builds popups as a hidden tree: a full-screen shade holding the modal, canvas group and focus
 * scope, with the visible panel as its child. ModalScreen makes the shared frame and returns its
 * parts; WarningModal takes that frame and adds a timeout, a message and one button. Callers show
 * the result by activating the screen object.
 */
#include "content/modal_ui.hpp"

#include <string>

#include "content/ui_builder.hpp"
#include "controls/snd_player.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/focus_scope.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

const Color kModalShade(0.0f, 0.0f, 0.0f, 0.6f);
const Color kModalPanel(0.07f, 0.09f, 0.13f, 1.0f);
const Color kModalAccent(0.98f, 0.66f, 0.10f, 1.0f);
const Color kModalOk(0.16f, 0.45f, 0.75f, 1.0f);

}  // namespace

ModalParts ModalScreen(platform::Engine& engine, const char* name, GameObject* canvas, Vec2 size, const char* title) {
  ModalParts parts;
  parts.screen = Stretched(engine, name, canvas);
  Box(parts.screen, kModalShade);  // takes the touches meant for what lies under it
  parts.screen->AddComponent<platform::ui::CanvasGroup>();
  parts.panel = Control(engine, "Panel", parts.screen, Vec2(0.5f), Vec2(0.0f), size);
  Box(parts.panel, kModalPanel);
  // The accent bar lies along the panel's top edge and is left out of raycasts, being decoration
  // only.
  Box(Control(engine, "Heading", parts.panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -4.0f), Vec2(size.x, 8.0f)), kModalAccent)
      ->raycastTarget = false;
  GameObject* heading = Control(engine, "Judul", parts.panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -44.0f), Vec2(size.x - 40.0f, 50.0f));
  parts.heading = Label(engine, heading, "Text", title, 28, kUiWhite);
  parts.modal = parts.screen->AddComponent<platform::ui::Modal>();
  parts.screen->AddComponent<platform::ui::FocusScope>();
  // Hidden from the start, so building a popup never shows it; activating this one object brings
  // up the shade and panel together.
  parts.screen->SetActive(false);
  return parts;
}

ModalParts WarningModal(platform::Engine& engine, const char* name, GameObject* canvas, const char* title, const char* message,
                        bool pausesGame) {
  ModalParts parts = ModalScreen(engine, name, canvas, Vec2(560.0f, 240.0f), title);
  parts.modal->closeAfter = kWarningSeconds;
  parts.modal->pausesGame = pausesGame;
  // The pointer is tested before its first character, so null and "" both mean no message line.
  if (message && *message) {
    Label(engine, Control(engine, "Pesan", parts.panel, Vec2(0.5f), Vec2(0.0f, 10.0f), Vec2(500.0f, 70.0f)), "Text", message, 22,
          kUiWhite);
  }
  const platform::Ref<platform::ui::Modal> shown = parts.modal;
  // Shared by OK and the scope's cancel, so both ways out click and close alike.
  const auto close = [shown] {
    game::SndPlayer::playClick();
    if (platform::ui::Modal* m = shown.get()) m->Close();
  };
  // The name is derived from the popup's, so "PanelX" gets "TutupPanelX". The temporary string
  // lives until the whole call has ended, which keeps c_str() valid throughout it.
  GameObject* ok = ButtonAt(engine, (std::string("Tutup") + name).c_str(), parts.panel, Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f),
                            Vec2(200.0f, kTouchMin), "OK", close, kModalOk);
  // Relies on ModalScreen having added the scope; the result is used without a test.
  auto* scope = parts.screen->GetComponent<platform::ui::FocusScope>();
  scope->firstFocus = {ok->GetComponent<platform::ui::Button>()};
  scope->onCancel = close;
  return parts;
}

}  // namespace content
