/*
 * Builds the confirmation dialog on a modal screen and ties both buttons and the cancel action of
 * the focus scope to one ConfirmPanel component. The component is added before the buttons because
 * their handlers capture a reference to it; afterwards it receives the buttons, their captions and
 * the scope. The question starts as empty text.
 */
#include "content/confirm_panel_ui.hpp"

#include "content/modal_ui.hpp"
#include "content/ui_builder.hpp"
#include "controls/snd_player.hpp"
#include "platform/ui/focus_scope.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

platform::ui::ConfirmPanel* BuildConfirmPanel(platform::Engine& engine, GameObject* canvas) {
  const ModalParts parts = ModalScreen(engine, "Konfirmasi", canvas, Vec2(600.0f, 250.0f), "");
  GameObject* panel = parts.panel;
  GameObject* question = Control(engine, "Pertanyaan", panel, Vec2(0.5f), Vec2(0.0f, 40.0f), Vec2(540.0f, 80.0f));

  auto* confirm = parts.screen->AddComponent<platform::ui::ConfirmPanel>();
  confirm->question = Label(engine, question, "Text", "", 30, kUiWhite);
  // The handlers share this Ref and test it before use; once it is empty, a press plays the click
  // sound and does nothing more.
  const platform::Ref<platform::ui::ConfirmPanel> target = confirm;
  // The buttons sit 260 apart and are 220 wide, which leaves a gap of 40 between them.
  GameObject* cancel = ButtonAt(engine, "KonfirmasiBatal", panel, Vec2(0.5f, 0.0f), Vec2(-130.0f, 55.0f), Vec2(220.0f, kTouchMin), "Cancel",
                                [target] {
                                  game::SndPlayer::playClick();
                                  if (target) target->Cancel();
                                }, Color(0.25f, 0.28f, 0.33f, 1.0f));
  GameObject* yes = ButtonAt(engine, "KonfirmasiYa", panel, Vec2(0.5f, 0.0f), Vec2(130.0f, 55.0f), Vec2(220.0f, kTouchMin), "OK",
                             [target] {
                               game::SndPlayer::playClick();
                               if (target) target->Confirm();
                             }, Color(0.62f, 0.18f, 0.16f, 1.0f));
  confirm->cancelButton = cancel->GetComponent<platform::ui::Button>();
  confirm->confirmButton = yes->GetComponent<platform::ui::Button>();
  confirm->confirmCaption = yes->GetComponentInChildren<platform::ui::Text>(true);
  confirm->cancelCaption = cancel->GetComponentInChildren<platform::ui::Text>(true);

  // ModalScreen must have put a FocusScope on the screen object, because the pointer is used
  // directly.
  auto* scope = parts.screen->GetComponent<platform::ui::FocusScope>();
  scope->firstFocus = {confirm->cancelButton};
  scope->onCancel = [target] {
    game::SndPlayer::playClick();
    if (target) target->Cancel();
  };
  confirm->scope = scope;
  return confirm;
}

}  // namespace content
