#include "platform/ui/confirm_panel.hpp"

#include "platform/engine/game_object.hpp"

namespace platform::ui {

void ConfirmPanel::Ask(const std::string& text, const std::string& confirmText, std::function<void()> onConfirm,
                       const std::string& cancelText) {
  if (Text* t = question.get()) t->text = text;
  if (Text* t = confirmCaption.get()) t->text = confirmText;
  if (Text* t = cancelCaption.get()) t->text = cancelText;
  on_confirm_ = std::move(onConfirm);
  if (FocusScope* s = scope.get()) s->firstFocus = {cancelButton};
  // Shown again even when already open, so the scope comes on top afresh with Cancel focused.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void ConfirmPanel::Cancel() {
  on_confirm_ = nullptr;
  gameObject().SetActive(false);
}

void ConfirmPanel::Confirm() {
  if (!asking()) return;
  // Taken before closing: the action may ask the next question.
  std::function<void()> action = std::move(on_confirm_);
  on_confirm_ = nullptr;
  gameObject().SetActive(false);
  if (action) action();
}

bool ConfirmPanel::asking() const { return gameObject().activeInHierarchy(); }

}  // namespace platform::ui
