#include "content/confirm_panel_ui.hpp"

#include "content/ui_builder.hpp"
#include "controls/snd_player.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

platform::ui::ConfirmPanel* BuildConfirmPanel(platform::Engine& engine, GameObject* canvas) {
  GameObject* screen = Stretched(engine, "Konfirmasi", canvas);
  Box(screen, Color(0.0f, 0.0f, 0.0f, 0.55f));
  GameObject* panel = Control(engine, "Panel", screen, Vec2(0.5f), Vec2(0.0f), Vec2(560.0f, 250.0f));
  Box(panel, Color(0.06f, 0.08f, 0.12f, 0.95f));
  Box(Control(engine, "Heading", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -4.0f), Vec2(560.0f, 8.0f)), Color(0.98f, 0.66f, 0.10f, 1.0f))
      ->raycastTarget = false;
  GameObject* question = Control(engine, "Pertanyaan", panel, Vec2(0.5f), Vec2(0.0f, 40.0f), Vec2(500.0f, 80.0f));

  auto* confirm = screen->AddComponent<platform::ui::ConfirmPanel>();
  confirm->question = Label(engine, question, "Text", "", 30, kUiWhite);
  const platform::Ref<platform::ui::ConfirmPanel> target = confirm;
  GameObject* cancel = ButtonAt(engine, "KonfirmasiBatal", panel, Vec2(0.5f, 0.0f), Vec2(-130.0f, 55.0f), Vec2(220.0f, 64.0f), "Cancel",
                                [target] {
                                  game::SndPlayer::playClick();
                                  if (target) target->Cancel();
                                }, Color(0.25f, 0.28f, 0.33f, 1.0f));
  GameObject* yes = ButtonAt(engine, "KonfirmasiYa", panel, Vec2(0.5f, 0.0f), Vec2(130.0f, 55.0f), Vec2(220.0f, 64.0f), "OK",
                             [target] {
                               game::SndPlayer::playClick();
                               if (target) target->Confirm();
                             }, Color(0.62f, 0.18f, 0.16f, 1.0f));
  confirm->cancelButton = cancel->GetComponent<platform::ui::Button>();
  confirm->confirmButton = yes->GetComponent<platform::ui::Button>();
  confirm->confirmCaption = yes->GetComponentInChildren<platform::ui::Text>();

  auto* scope = screen->AddComponent<platform::ui::FocusScope>();
  scope->firstFocus = {confirm->cancelButton};
  scope->onCancel = [target] {
    game::SndPlayer::playClick();
    if (target) target->Cancel();
  };
  confirm->scope = scope;
  screen->SetActive(false);
  return confirm;
}

}  // namespace content
