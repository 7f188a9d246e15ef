#pragma once

// A question with two answers on a panel of its own: Ask() shows the panel with the question
// and the caption of the confirming button; only that button runs the action, Cancel (the
// focused answer) just closes the panel. One per scene serves every question of the scene.

#include <functional>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/text.hpp"

namespace platform::ui {

class ConfirmPanel : public Behaviour {
 public:
  Ref<Text> question;
  Ref<Text> confirmCaption;
  Ref<Text> cancelCaption;
  Ref<Button> cancelButton;
  Ref<Button> confirmButton;
  /// The panel's focus scope: Cancel focused first and answering Escape.
  Ref<FocusScope> scope;

  /// Shows the panel asking `text`; `onConfirm` runs once, only if the confirming button
  /// (captioned `confirmText`) is pressed; the cancelling one is captioned `cancelText`. A
  /// question asked while one is open replaces it.
  void Ask(const std::string& text, const std::string& confirmText, std::function<void()> onConfirm,
           const std::string& cancelText = "Cancel");
  /// Closes the panel without acting.
  void Cancel();
  /// Closes the panel and runs the action.
  void Confirm();
  /// Whether a question is open.
  bool asking() const;

 private:
  std::function<void()> on_confirm_;
};

}  // namespace platform::ui
